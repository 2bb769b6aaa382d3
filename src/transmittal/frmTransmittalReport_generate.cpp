// Generating the transmittal, the tentative letter, the eClaims hand-over and the letter itself.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "TransmittalLetter.h"
#include "TransmittalSite.h"
#include "frmTransmittalByBatch.h"
#include "frmTransmittalNumEntry.h"
#include "frmTransmittalReport.h"
#include "frmXML.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "shared/ActionLog.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/PickWidgets.h"
#include "transmittal_store.h"

namespace transmittal {

namespace {

// Both failure branches of cmdGenerate_Click end here, so a refused transmittal and a database
// error open with the same sentence and differ only in the cause.
void tellNotGenerated(const QString& cause) {
    ui::msgBox(QStringLiteral("The transmittal was not generated; nothing of it was saved.\n\n") + cause,
               ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
}

// The counter switch (1 fee-for-service, 2 case rate) that adding every listed claim would choose,
// 0 for an empty list, a claim not found or a list whose claims would choose differently.
int listedClaimsSwitch(const QStringList& ids) {
    // The comparison below is strict: with 03/01/2020 set, an admission on 02/29/2020 counts as
    // before the forms date and one on 03/01/2020 does not.
    const QDate forms = shared::app().settings.ACRFormsImplementationDate.date();
    int chosen = 0;
    for (const QString& id : ids) {
        // Blank numbers are skipped, so an empty row in the list neither chooses a counter nor
        // spoils the choice of the others.
        if (id.trimmed().isEmpty()) continue;
        const QDate admitted =
            QDate::fromString(shared::GetAdmissionDate(id.trimmed()), QStringLiteral("MM/dd/yyyy"));
        // One claim without a readable admission date ends the search with 0, even when the claims
        // before it agreed.
        if (!admitted.isValid()) return 0;
        const ClaimFacts facts = claimFacts(id.trimmed()).value_or(ClaimFacts{});
        const ListChoice choice = listAfterAdd(admitted < forms, facts.PackageID, facts.CaseType, false);
        const int option = choice.option == ListChoice::Option::FeeForService ? 1 : 2;
        // The first claim sets the choice and each later one must repeat it: 1, 1, 1 gives 1,
        // while 1, 1, 2 stops at the third claim and gives 0, which leaves the option buttons as
        // they are.
        if (chosen != 0 && chosen != option) return 0;
        chosen = option;
    }
    return chosen;
}

}  // namespace

// Gathers the letter's settings from the widgets at the moment of the call, so the grid and boxes
// must still hold the list that was tagged. The number is passed in because it differs by caller:
// a tentative letter has none, and one site types its own.
void frmTransmittalReport::showLetter(bool tentative, const QString& letterNumber) {
    const TransmittalKind k = kind();
    LetterRequest r;
    r.count = letterCount(k.patientOption, listedIdNums());
    r.caseTypeSite = isCaseTypeSite(k.site);
    r.caseTypeName = cmbType->currentText().trimmed();
    r.hemo = chkHemo->isChecked();
    r.voluntary = chkVoluntary->isChecked();
    r.hemoOption = OptCancer[0]->isChecked();
    r.chemoOption = OptCancer[2]->isChecked();
    r.outright = chkOutRight->isChecked();
    r.firstIdNum = shared::cellText(*flexMSHEntry, 0, 1);
    r.date = dpTransDate->date();
    r.direct = chkDirect->isChecked();
    r.tentative = tentative;
    r.refiled = chkRefiled->isChecked();
    r.transmittalNum = letterNumber;
    r.patientType = patientType(k);
    r.eClaims = chkEClaims->isChecked();
    showTransmittalLetter(r);
}

// Shared by the real and the tentative run, before either writes. For patient option 1 the list is
// refused as soon as letterCount finds a claim under option 2, and the other way round; for
// example, five claims of option 1 and one of option 2 are refused under option 1. Other options
// skip that test and need only a list that is not empty.
bool frmTransmittalReport::listAccepted(const TransmittalKind& k, const QStringList& ids) {
    if ((k.patientOption == 1 && letterCount(2, ids) > 0) ||
        (k.patientOption == 2 && letterCount(1, ids) > 0)) {
        ui::msgBox(QStringLiteral("Data entered does not match"));
        return false;
    }
    if (letterCount(0, ids) == 0) {
        ui::msgBox(QStringLiteral("There are not entries."), ui::Buttons::Ok, QStringLiteral("MESSAGE"),
                   ui::Icon::Information);
        txtAdmNum->setFocus();
        return false;
    }
    return true;
}

void frmTransmittalReport::cmdGenerate_Click() {
    const QStringList ids = listedIdNums();
    // Where fee-for-service and case-rate claims are numbered apart, the day's transmitted list (or
    // a list no addition has named a counter for) takes the counter that adding its claims would
    // choose, when they all choose the same: a claim tagged earlier under no number is numbered.
    const bool noSwitch = !optTransType[1]->isChecked() && !optTransType[2]->isChecked();
    if (atSite("VOQT-Revised") && (TransmittalListMode == 2 || noSwitch))
        if (const int chosen = listedClaimsSwitch(ids); chosen != 0)
            optTransType[static_cast<std::size_t>(chosen)]->setChecked(true);
    // Taken after the option buttons may have been changed above, so the request is built from the
    // final choice and not from the one the window had on entry.
    const TransmittalKind k = kind();
    const QString employee = shared::app().userSession().EmployeeCode();
    // The refusals come before anything is drawn or written.
    if (!listAccepted(k, ids)) {
        // An empty list and a mismatched one are both refused, but the mode's click handler is run
        // again only for the empty one; a mismatched list stays in the grid to be corrected.
        if (letterCount(0, ids) == 0) optTransType_Click(TransmittalListMode);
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
    // Carries what the window showed of its claims, so that the tagging can be held against it.
    request.shown = shown_;
    // The question is put only when the batch is not new and the list has no number yet. In the
    // other cases agreedToNumber keeps its default.
    if (!request.newBatch && !request.listNumbered)
        request.agreedToNumber = ui::msgBox(QStringLiteral("Do you want to create Transmittal Number?"),
                                            ui::Buttons::YesNo) == ui::Answer::Yes;
    GenerationResult result;
    try {
        // Selects the member type in the shared table before generate runs. It stands inside the
        // try because a database error here must also be reported as nothing generated.
        if (!isCaseTypeSite(k.site)) shared::MemberTypeTable().Select(memberTypeNumber(k));
        result = generate(shared::conn(), request);
    } catch (const TransmittalRefused& e) {
        tellNotGenerated(e.message());
        return;
    } catch (const db::DbError& e) {
        tellNotGenerated(e.describe());
        return;
    }
    // Copied back only after generate has succeeded: a refusal or error returns earlier and leaves
    // both strings as they were for the next attempt.
    strIndexNumber = result.indexNumber;
    strTransmittalNum = result.lastTransmittalNum;
    // When several transmittals result, the batch window takes over and the rest of this method is
    // skipped: no letter is shown, PrepareTransmittal is not called and the list is not refreshed
    // from here. One site goes on with a single letter even then.
    if (result.several && !atSite("HOBEX")) {
        handOverToBatch();
        return;
    }
    QString letterNumber = result.letterNumber;
    if (atSite("KELV")) {
        auto& entry = frmTransmittalNumEntry::instance();
        entry.Show();
        // At this site the number from the entry window replaces the generated one on the letter;
        // result itself is not changed.
        letterNumber = entry.TransmittalNum();
    }
    showLetter(false, letterNumber);
    // The claims are already stored at this point, so a failure is reported as a warning about the
    // letter list and does not undo the transmittal. If PrepareTransmittal throws, the quality
    // record is skipped too.
    try {
        shared::ClaimRecord().PrepareTransmittal(employee, request.date);
        if (atSite("QOR")) recordQualityObjective(ids, shared::GetUserName(employee), request.date);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("The transmittal was saved, but its letter list could not be closed:\n") +
                       e.describe(),
                   ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Exclamation);
    }
    optTransType_Click(TransmittalListMode);
}

// Prints a letter without keeping its transmittal: the claims are tagged, the letter is shown with
// an empty number, and the tags are taken back. The batch and numbering fields of the request stay
// at their defaults, and no number is asked for.
void frmTransmittalReport::cmdGenerateNew_Click() {
    const TransmittalKind k = kind();
    const QStringList ids = listedIdNums();
    if (!listAccepted(k, ids)) return;
    GenerationRequest request;
    request.kind = k;
    request.date = dpTransDate->date();
    request.employeeCode = shared::app().userSession().EmployeeCode();
    request.idNums = ids;
    request.shown = shown_;
    try {
        if (!isCaseTypeSite(k.site)) shared::MemberTypeTable().Select(memberTypeNumber(k));
        // Every claim is put back as it was found once the letter is closed, also when the letter
        // fails.
        TransmittalSnapshot snapshot(shared::conn(), ids);
        // Must come after the snapshot, which would otherwise record these tags as the earlier
        // state. What was written is kept so that restore can tell it from a change another clerk
        // made meanwhile.
        const std::vector<ShownTransmittal> tagged = tagClaims(shared::conn(), request);
        QStringList left;
        // Whatever showLetter throws, the claims are restored first and the exception then travels
        // on, so the handlers below still report a refusal or database error.
        try {
            showLetter(true, QString());
        } catch (...) {
            snapshot.restore(tagged);
            throw;
        }
        // Returns the claims that were not put back. If A, B and C were tagged and another clerk
        // changed B while the letter was open, the message names B.
        left = snapshot.restore(tagged);
        shared::ClaimRecord().PrepareTransmittal(request.employeeCode, request.date);
        if (!left.isEmpty())
            ui::msgBox(
                QStringLiteral("Another clerk transmitted or changed claim %1 while the tentative letter "
                               "was shown: it was left as he stored it. The other claims were put back.")
                    .arg(left.join(QStringLiteral(", "))),
                ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
    } catch (const TransmittalRefused& e) {
        ui::msgBox(QStringLiteral("The tentative transmittal could not be printed:\n") + e.message(),
                   ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("The tentative transmittal could not be printed:\n") + e.describe(),
                   ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    }
}

// Passes this window's choices to the batch window before closing itself, because the batch is
// shown only once this window is gone. The site decides which fields are filled: member type and
// subtype, or case type with its hemo and voluntary flags.
void frmTransmittalReport::handOverToBatch() {
    const TransmittalKind k = kind();
    auto& batch = frmTransmittalByBatch::instance();
    if (!isCaseTypeSite(k.site)) {
        batch.MedicType = cmbType->currentIndex();
        batch.TransMemType = memberSubType(k);
    } else {
        batch.CaseType = cmbType->currentIndex();
        batch.isHemo = chkHemo->isChecked();
        batch.isVoluntary = chkVoluntary->isChecked();
        batch.CaseTypeName = cmbType->currentText();
    }
    batch.TransDate = dpTransDate->date();
    batch.PatientType = patientType(k);
    batch.BatchType = generationBatchLetter(k);
    batch.DirectFile = chkDirect->isChecked();
    batch.OutRightDeduction = chkOutRight->isChecked();
    batch.Refiled = chkRefiled->isChecked() ? 1 : 0;
    batch.TrackingNumber = chkEClaims->isChecked();
    // The flag is true only around this close(), so a later close by the user is handled as usual.
    blnCloseWithoutAsking = true;
    close();
    blnCloseWithoutAsking = false;
    try {
        batch.Show();
    } catch (const db::DbError& e) {
        ui::msgBox(e.describe(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    }
}

// Hands over the type and date alone; the claims listed in the grid are not passed on.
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
