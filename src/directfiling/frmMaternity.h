#pragma once

#include <QDialog>
#include <array>

#include "directfiling/maternity_record.h"
#include "platform/db/ClaimStamp.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;

namespace directfiling {

// "Maternity Care Package": the maternity checklist of one claim, saved after validation and
// printed after every save. The main window sets IdNum and shows it modal.
class frmMaternity : public QDialog {
    Q_OBJECT

  public:
    explicit frmMaternity(QWidget* parent = nullptr);
    ~frmMaternity() override;

    static int showFor(const QString& idNum, QWidget* parent = nullptr);

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& idNum) { idNum_ = idNum; }

    std::array<QLabel*, 4> lblPatInfo{};
    QTabWidget* SSTab1 = nullptr;
    QDateEdit* dtpPrenatalDate = nullptr;
    QCheckBox* chkVitalSigns = nullptr;
    QCheckBox* chkAscertain = nullptr;
    QDateEdit* dtpLMPDate = nullptr;
    QLineEdit* txtMenarcheAge = nullptr;
    std::array<QLineEdit*, 6> txtObstetricHist{};
    std::array<QCheckBox*, 9> chkObstetric{};
    std::array<QCheckBox*, 11> chkMedSurg{};
    QPlainTextEdit* txtAdmDiagnosis = nullptr;
    std::array<QRadioButton*, 2> optYesNo{};
    QDateEdit* dtpExpectedDeliveryDate = nullptr;
    std::array<QLineEdit*, 11> txtVisitDate{}, txtAOG{}, txtWeight{}, txtCR{}, txtRR{}, txtBP{},
        txtTemperature{};
    QDateEdit* dtpDeliveryDate = nullptr;
    QTimeEdit* dtpDeliveryTime = nullptr;
    QLineEdit* txtObstetricIndex = nullptr;
    QLineEdit* txtAOGbyLMP = nullptr;
    QLineEdit* txtDeliveryManner = nullptr;
    QLineEdit* txtPresentation = nullptr;
    QLineEdit* txtfetalOutcome = nullptr;
    QLineEdit* txtSex = nullptr;
    QLineEdit* txtBirthWeight = nullptr;
    QLineEdit* txtAPGARScore = nullptr;
    QDateEdit* dtpPostpartumDate = nullptr;
    QDateEdit* dtpDcrDate = nullptr;
    QTimeEdit* dtpDcrTime = nullptr;
    std::array<QCheckBox*, 7> chkPostPartum{};
    std::array<QLineEdit*, 7> txtPostPartumRemarks{};
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

    // The checklist as the controls hold it, and back.
    MaternityChecklist checklist() const;
    void showChecklist(const MaternityChecklist& m);

  public slots:
    void Form_Load();
    bool LoadMaternityInfo();
    bool SaveMaternityInfo();
    void cmdSave_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    QWidget* buildPrenatalTab();
    QWidget* buildFollowUpTab();
    QWidget* buildDeliveryTab();
    QWidget* buildPostpartumTab();
    void loadPatientHeader();
    // False, after naming the boxes, when the checklist holds what its stored lists cannot keep.
    bool checklistStorable();

    QString idNum_;
    // The claim as this window loaded it: a save does not write back over another clerk's.
    db::ClaimStamp loadedStamp_;
};

}  // namespace directfiling
