// Generating the transmittal, the tentative letter, the eClaims hand-over and the letter itself.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "frmTransmittalNumEntry.h"
#include "frmTransmittalReport.h"
#include "frmXML.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/PickWidgets.h"
#include "transmittal_store.h"

namespace transmittal {

namespace {

bool siteIs(const char* code) { return shared::app().settings.SiteCode == QLatin1String(code); }

void tellNotGenerated(const QString& cause) {
    ui::msgBox(QStringLiteral("The transmittal was not generated; nothing of it was saved.\n\n") + cause,
               ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
}

}  // namespace

void frmTransmittalReport::letterProperties(bool tentative, const QString& letterNumber) {
    auto& view = reportviewer::frmView::instance();
    const TransmittalKind k = kind();
    const bool caseTypes = isCaseTypeSite(k.site);
    auto& types = shared::MemberTypeTable();
    auto& claim = shared::ClaimRecord();
    const QStringList ids = listedIdNums();
    view.setWhatReport(3);
    view.setStartCount(QString::number(letterCount(k.patientOption, ids)));
    if (!caseTypes) {
        view.setAddress1(types.OfficeAddress1());
        view.setAddress2(types.OfficeAddress2());
        view.setMedicType(types.SelectedTypeName().trimmed());
    } else {
        view.setCaseTypeName(cmbType->currentText().trimmed());
        view.setisHemo(chkHemo->isChecked());
        view.setisVoluntary(chkVoluntary->isChecked());
    }
    if (siteIs("DORQA")) {
        if (OptCancer[0]->isChecked())
            view.setMedicType(QStringLiteral("HEMODIALYSIS"));
        else if (OptCancer[2]->isChecked())
            view.setMedicType(QStringLiteral("CHEMOTHERAPY"));
    }
    view.setCaptionName(captionName(chkOutRight->isChecked(), shared::cellText(*flexMSHEntry, 0, 1)));
    if (!caseTypes)
        view.setTitle(QStringLiteral("Transmittal Letter (") + types.SelectedTypeName().trimmed() +
                      QStringLiteral(" Members)"));
    view.setUserID(shared::app().userSession().EmployeeCode());
    view.setSignatory(claim.Signatory().SignatoryName.toUpper());
    view.setOffCap(claim.Signatory().SignatoryPosition);
    view.setDateSigned(dpTransDate->date().toString(QStringLiteral("MM/dd/yyyy")));
    view.setDirect(chkDirect->isChecked());
    if (tentative) {
        // A preview: no number, no refiled mark, no patient type of its own.
        view.setTransmittalNum(QString());
        return;
    }
    view.setRefiled(chkRefiled->isChecked());
    view.setTransmittalNum(letterNumber.trimmed());
    view.setPatientType(QString::number(patientType(k)));
    view.setTrackingNumber(chkEClaims->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmTransmittalReport::cmdGenerate_Click() {
    const TransmittalKind k = kind();
    const QStringList ids = listedIdNums();
    const QString employee = shared::app().userSession().EmployeeCode();
    // The refusals come before anything is drawn or written.
    if ((k.patientOption == 1 && letterCount(2, ids) > 0) ||
        (k.patientOption == 2 && letterCount(1, ids) > 0)) {
        ui::msgBox(QStringLiteral("Data entered does not match"));
        return;
    }
    if (letterCount(0, ids) == 0) {
        ui::msgBox(QStringLiteral("There are not entries."), ui::Buttons::Ok, QStringLiteral("MESSAGE"),
                   ui::Icon::Information);
        txtAdmNum->setFocus();
        optTransType_Click(TransmittalListMode);
        return;
    }
    GenerationRequest request;
    request.kind = k;
    request.date = dpTransDate->date();
    request.employeeCode = employee;
    request.idNums = ids;
    request.newBatch = strBatchState == QLatin1String("NEW");
    request.listNumbered = listNumbered();
    request.allowIndexNumber = shared::app().settings.IsAllowIndexNumber;
    request.indexNumber = strIndexNumber;
    request.lastTransmittalNum = strTransmittalNum;
    if (!request.newBatch && !request.listNumbered)
        request.agreedToNumber = ui::msgBox(QStringLiteral("Do you want to create Transmittal Number?"),
                                            ui::Buttons::YesNo) == ui::Answer::Yes;
    GenerationResult result;
    try {
        if (!isCaseTypeSite(k.site)) shared::MemberTypeTable().Select(memberTypeNumber(k));
        result = generate(shared::conn(), request);
    } catch (const TransmittalRefused& e) {
        tellNotGenerated(e.message());
        return;
    } catch (const db::DbError& e) {
        tellNotGenerated(e.describe());
        return;
    }
    strIndexNumber = result.indexNumber;
    strTransmittalNum = result.lastTransmittalNum;
    if (result.several && !siteIs("HOBEX")) {
        handOverToBatch();
        return;
    }
    QString letterNumber = result.letterNumber;
    if (siteIs("KELV")) {
        auto& entry = frmTransmittalNumEntry::instance();
        entry.Show();
        letterNumber = entry.TransmittalNum();
    }
    letterProperties(false, letterNumber);
    ui::showModal(reportviewer::frmView::instance());
    try {
        shared::ClaimRecord().PrepareTransmittal(employee, request.date);
        if (siteIs("QOR")) recordQualityObjective(ids, shared::GetUserName(employee), request.date);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("The transmittal was saved, but its letter list could not be closed:\n") +
                       e.describe(),
                   ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Exclamation);
    }
    optTransType_Click(TransmittalListMode);
}

void frmTransmittalReport::cmdGenerateNew_Click() {
    const TransmittalKind k = kind();
    const QStringList ids = listedIdNums();
    if ((k.patientOption == 1 && letterCount(2, ids) > 0) ||
        (k.patientOption == 2 && letterCount(1, ids) > 0)) {
        ui::msgBox(QStringLiteral("Data entered does not match"));
        return;
    }
    if (letterCount(0, ids) == 0) {
        ui::msgBox(QStringLiteral("There are not entries."), ui::Buttons::Ok, QStringLiteral("MESSAGE"),
                   ui::Icon::Information);
        txtAdmNum->setFocus();
        return;
    }
    GenerationRequest request;
    request.kind = k;
    request.date = dpTransDate->date();
    request.employeeCode = shared::app().userSession().EmployeeCode();
    request.idNums = ids;
    try {
        if (!isCaseTypeSite(k.site)) shared::MemberTypeTable().Select(memberTypeNumber(k));
        // Every claim is put back as it was found once the letter is closed, also when the letter
        // or the tagging fails.
        TransmittalSnapshot snapshot(shared::conn(), ids);
        try {
            tagTentative(shared::conn(), request);
            letterProperties(true, QString());
            ui::showModal(reportviewer::frmView::instance());
        } catch (...) {
            snapshot.restore();
            throw;
        }
        snapshot.restore();
        shared::ClaimRecord().PrepareTransmittal(request.employeeCode, request.date);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("The tentative transmittal could not be printed:\n") + e.describe(),
                   ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    }
}

void frmTransmittalReport::handOverToBatch() {
    ui::msgBox(
        QStringLiteral("The claims were tagged. The date already holds several transmittals of this kind: "
                       "give them their number by batch."),
        ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
    blnCloseWithoutAsking = true;
    close();
}

void frmTransmittalReport::cmdGenerateXML_Click() {
    auto& xml = frmXML::instance();
    xml.setMedicType(cmbType->currentIndex());
    xml.setTransDate(dpTransDate->date());
    try {
        xml.Show();
    } catch (const db::DbError& e) {
        ui::msgBox(e.describe(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    }
}

}  // namespace transmittal
