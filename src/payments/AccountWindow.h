#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace payments::followup {

// What sets the member's and the patient's account windows apart.
struct AccountProfile {
    QString caption;
    QStringList searchItems;   // the kinds of search; the third finds by the number itself
    QStringList listHeaders;   // the confinement list's columns, with their alignment marks
    std::vector<int> widths;   // in twips; 0 hides a column
    QString searchProcedure;   // picks: text shown, key
    QString accountProcedure;  // confinements of a key from a start date
    bool member = false;       // the member's days and warning, else the patient's
    int dateColumn = 3;        // the date the warning names, of the list's last row
};

// The account search that the member's and the patient's windows share: a search box with a pick
// list, the confinements from a start date, the days used after "TOTAL:" and the warning once the
// yearly allowance is used up.
class AccountWindow : public QDialog {
    Q_OBJECT
  public:
    AccountWindow(AccountProfile profile, QWidget* parent);

    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QDateEdit* dtpStartDate = nullptr;
    QTableWidget* grdSearch = nullptr;
    QTableWidget* grdAccountList = nullptr;
    QLabel* lblTotal = nullptr;

    // The key of the account last searched (member or hospital number).
    QString currentKey() const { return key_; }

  public slots:
    void cmdSearch_Click();
    void pick(int row);
    // Lists the account of a key from the start date, counts its days and warns at the limit.
    void searchAccount(const QString& key);

  protected:
    // The start date as the account procedures take it.
    QString startDateText() const;
    QHBoxLayout* buttonRow = nullptr;

  private:
    void buildUi();
    AccountProfile profile_;
    QString key_;
};

}  // namespace payments::followup
