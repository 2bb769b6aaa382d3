#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace reference {

// The search list of the relative value scale: the entries that match SearchString; the clerk
// picks one and RVS holds its code (empty when none was picked).
class frmRVSSearch : public QDialog {
    Q_OBJECT
  public:
    explicit frmRVSSearch(QWidget* parent = nullptr);
    static frmRVSSearch& instance();

    const QString& RVS() const { return rvs_; }
    void setRVS(const QString& value) { rvs_ = value; }
    const QString& SearchString() const { return searchString_; }
    void setSearchString(const QString& value) { searchString_ = value; }

    int Show();
    void Form_Load();

    QTableWidget* flexMSH = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;

  public slots:
    void cmdOK_Click();
    void cmdClose_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

  private:
    QString rvs_;
    QString searchString_;
};

}  // namespace reference
