#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace payments::followup {

// "List of Previous Confinements": the confinements of this year that already used the insurer's
// benefits, the patient's own and those of the member's other dependents, with the days consumed
// and still available. Opened from the computation windows; it only reads.
class frmBenefitList : public QDialog {
    Q_OBJECT
  public:
    explicit frmBenefitList(QWidget* parent = nullptr);
    static frmBenefitList& instance();

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }
    QString HospNum() const { return hospNum_; }
    void setHospNum(const QString& value) { hospNum_ = value; }
    QString MemberNum() const { return memberNum_; }
    void setMemberNum(const QString& value) { memberNum_ = value; }

    QTableWidget* grdBenefits = nullptr;
    QLineEdit* txtFirstCR = nullptr;
    QLineEdit* txtSecondCR = nullptr;
    QLineEdit* txtConsumed = nullptr;
    QLineEdit* txtAvailable = nullptr;
    QTableWidget* grdOtherBenefits = nullptr;
    QLineEdit* txtOtherFirstCR = nullptr;
    QLineEdit* txtOtherSecondCR = nullptr;
    QLineEdit* txtOtherConsumed = nullptr;
    QLineEdit* txtOtherAvailable = nullptr;
    QWidget* fraOther = nullptr;
    QPushButton* cmdClose = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct Side {
        QTableWidget* grid;
        QLineEdit* firstCR;
        QLineEdit* secondCR;
        QLineEdit* consumed;
        QLineEdit* available;
    };
    void buildUi();
    QWidget* buildSide(const QString& caption, const char* suffix, Side& side);
    void showCaseRates(const Side& side);
    void load();

    QString idNum_;
    QString hospNum_;
    QString memberNum_;
    Side own_{};
    Side other_{};
};

}  // namespace payments::followup
