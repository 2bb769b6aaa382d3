#pragma once

#include "PickDialog.h"

class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace shared {

// Finds a discharged patient's claim by the first letters of a name or number, within a range of
// discharge dates and, when asked, only among claims without payment. The chosen number is left
// in MemberNumber (empty when the user chose none). One instance, which keeps its properties.
class frmListPatients : public PickDialog {
    Q_OBJECT
  public:
    explicit frmListPatients(QWidget* parent = nullptr);
    static frmListPatients& instance();
    // "List of Patients", the caption unless the caller names the list otherwise.
    static QString DefaultCaption();

    const QString& Search() const { return search_; }
    void setSearch(const QString& value) { search_ = value; }
    // Kept for the caller; the list does not use it.
    const QString& ListOptions() const { return listOptions_; }
    void setListOptions(const QString& value) { listOptions_ = value; }
    // When set, names the first column ("<TypeName> # ") in place of the member number.
    const QString& TypeName() const { return typeName_; }
    void setTypeName(const QString& value) { typeName_ = value; }
    const QString& MemberNumber() const { return memberNumber_; }

    // Show() opens the dialog for a search and shows it modal. A list that cannot be read at the
    // opening throws db::DbError before anything is shown; later reloads say so in a message.
    void Form_Load() override;
    // Lists the claims for the search text, the dates and the payment choice.
    void LoadList();

    QGroupBox* fraSearch = nullptr;
    QCheckBox* chkDischarges = nullptr;
    QFrame* fraDates = nullptr;
    QDateEdit* dtpStart = nullptr;
    QLabel* lblTo = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QCheckBox* chkWithoutPayment = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

  public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void listChosen() override;
    bool searchBoxKey(int key) override;

  private:
    void buildUi();
    void reload();
    void formatGrid();
    void setColumnWidths();

    QString search_;
    QString listOptions_;
    QString typeName_;
    QString memberNumber_;
};

}  // namespace shared
