#pragma once

#include <QDialog>
#include <functional>

#include "platform/db/Recordset.h"

class QLineEdit;
class QTableWidget;
class QPushButton;

namespace hospital {

// The hospital system's pick list: a search box over a list of rows; OK (Enter, double click)
// picks the current row's first column, Cancel (Esc) picks nothing. Every change of the search
// text asks the search again.
class PickListDialog : public QDialog {
    Q_OBJECT
  public:
    using Search = std::function<db::Recordset(const QString& text)>;
    PickListDialog(const QString& objectName, const QString& caption, const QStringList& headers,
                   Search search, QWidget* parent = nullptr);

    void setSearchText(const QString& text);
    // The first column of the picked row; empty text when cancelled or nothing was listed.
    QString picked() const { return picked_; }
    // Shows the dialog through the program's modal seam and answers the pick.
    QString pick(const QString& searchText);

    QLineEdit* txtSearch = nullptr;
    QTableWidget* grdList = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

  private:
    void refresh();
    void accept() override;
    Search search_;
    QString picked_;
};

}  // namespace hospital
