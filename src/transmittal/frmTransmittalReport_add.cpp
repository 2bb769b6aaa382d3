// Adding claims to the batch, removing them and starting a new batch.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <cmath>

#include "TransmittalSite.h"
#include "frmForTransmittal.h"
#include "frmTransmittalReport.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "rights/SupervisorValidation.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimDischarge.h"
#include "shared/ClaimLookups.h"
#include "shared/HospitalComponents.h"
#include "shared/PickWidgets.h"
#include "transmittal_store.h"

namespace transmittal {

namespace {

// Puts claims in line for a transmittal, takes them out again and starts a new batch. A typed
// number goes through cmdAdd_Click, which checks it, settles whether a new batch begins and
// registers the claim at once through AddPatientToGrid. A claim clicked in the picker goes through
// AddForTransmittal, which checks it and notes its state but stores nothing; the hand-over
// registers it later. Both paths rely on the shared ClaimRecord(), which has to be loaded with the
// claim before its group or amounts are read. shown_ and picked_ remember the state each claim was
// seen in, and the store calls that write receive that state.
const QString kMessage = QStringLiteral("MESSAGE");

void inform(const QString& text) { ui::msgBox(text, ui::Buttons::Ok, kMessage, ui::Icon::Information); }

QString employee() { return shared::app().userSession().EmployeeCode(); }

const QString kWrongGroup =
    QStringLiteral("Record does not belong in this group or you have not entered data for member.");

}  // namespace

// With optAll[1] checked only numbers that pass isNumericIdNum get through, with optAll[2] only
// those that fail it; under the other options every number passes. The message is shown here, and
// both callers then return without clearing the entry, so the clerk can correct the number or the
// option.
bool frmTransmittalReport::kindMatches(const QString& number) {
    if (optAll[1]->isChecked() && !isNumericIdNum(number)) {
        ui::msgBox(QStringLiteral("You have selected an out-patient!"));
        return false;
    }
    if (optAll[2]->isChecked() && isNumericIdNum(number)) {
        ui::msgBox(QStringLiteral("You have selected an inpatient!"));
        return false;
    }
    return true;
}

// Tests the claim now in ClaimRecord(), not one it looks up, so Load must have succeeded for the
// same number first. It refuses silently; the callers show kWrongGroup. The order of the tests
// matters: the two site exemptions at the top return before the member number is looked at.
bool frmTransmittalReport::groupAccepts(const QString& number, bool typed) {
    // Type numbers count from 1 while the combo box counts from 0: the first entry gives "1", and
    // no selection (-1) gives "0".
    const QString typeNumber = QString::number(cmbType->currentIndex() + 1);
    if (atSite("DORQA") && (OptCancer[0]->isChecked() || OptCancer[2]->isChecked()) && optAll[0]->isChecked())
        return true;
    if (atSite("ZURB") && !typed) return true;
    // A claim without its member's number cannot be sent to the insurer: the group test refuses
    // it with the message that asks for the member's data.
    if (shared::ClaimRecord().Member.MemberNumber.trimmed().isEmpty()) return false;
    // At these two sites membership is decided by the operation group instead of the member type.
    // For ZURB only typed numbers get this far, since picked ones were accepted above.
    if (atSite("YEV") || atSite("ZURB")) return inOperationGroup(typeNumber, number);
    // The "ALL" entry lifts the type comparison for typed numbers only; a picked claim is still
    // compared with the type number.
    if (typed && cmbType->currentText().trimmed() == QLatin1String("ALL")) return true;
    return shared::ClaimRecord().Member.MemberType.trimmed() == typeNumber;
}

void frmTransmittalReport::cmdAdd_Click() {
    const QString number = txtAdmNum->text();
    const QString trimmed = number.trimmed();
    if (number.isEmpty()) return;
    picked_.forget(trimmed);  // typed, the claim is checked as it is now
    try {
        // Only a positive result counts as found, and it is shown to the clerk unchanged as the
        // line number.
        if (const int row = SearchFromList(trimmed); row > 0) {
            inform(trimmed + QStringLiteral(" is already in line number ") + QString::number(row) +
                   QStringLiteral("."));
            clearEntry();
            reload();
            clearEntry();
            return;
        }
        const QString tagDate = shared::GetTransmittalTagDate(trimmed);
        // A claim that already has a tag date may go in again only as a refiled one, so the check
        // box turns this refusal off.
        if (!tagDate.isEmpty() && !chkRefiled->isChecked()) {
            inform(QStringLiteral("Patients already transmitted.! ") + tagDate);
            if (atSite("QOR")) {
                const QString received = shared::GetPHICReceivedDate(trimmed);
                inform(QStringLiteral("Claims Received from DODARuzude.! ") +
                       (received.isEmpty() ? QStringLiteral("Not Yet") : received));
            }
            clearEntry();
            return;
        }
        if (!kindMatches(trimmed)) return;
        // Load fills the shared record that groupAccepts reads below, so it has to stay ahead of
        // that call.
        if (!shared::ClaimRecord().Load(trimmed)) {
            inform(QStringLiteral("Record not found!"));
            clearEntry();
            reload();
            clearEntry();
            return;
        }
        // Refused before a new batch is asked for: answering would empty the list for nothing.
        if (const QString why = refusalToWait(trimmed, chkRefiled->isChecked()); !why.isEmpty()) {
            inform(why);
            clearEntry();
            return;
        }
        const bool ruleB = atSite("DORQA") && (OptCancer[0]->isChecked() || OptCancer[2]->isChecked()) &&
                           optAll[0]->isChecked();
        if (!groupAccepts(number, true)) {
            inform(kWrongGroup);
            clearEntry();
            reload();
            clearEntry();
            return;
        }
        // Normally the question comes only while no batch state is set: after Yes the state is
        // "NEW" and later additions go through unasked, after No it is empty and the next addition
        // to a list with rows asks again. Under ruleB the state is ignored, and every addition to
        // a list with rows asks.
        const bool ask = ruleB ? blnListHasRows : (strBatchState.isEmpty() && blnListHasRows);
        if (!ask) {
            strBatchState = QStringLiteral("NEW");
        } else if (ui::msgBox(QStringLiteral("Do you want to create another batch?"), ui::Buttons::YesNo) ==
                   ui::Answer::Yes) {
            strBatchState = QStringLiteral("NEW");
            chkTransmitted->setChecked(false);
            setEmptyLayout(atSite("YARC"));
        } else {
            strBatchState.clear();
        }
        // Either answer leads here: Yes and No decide the batch state and the list, not whether
        // the claim is added. The call registers the claim without drawing a row; the reload after
        // it brings the claim onto the screen.
        AddPatientToGrid(number);
        reload();
        clearEntry();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("The claim was not added:\n") + e.describe(), ui::Buttons::Ok, kMessage,
                   ui::Icon::Critical);
    }
}

bool frmTransmittalReport::isAdded(const QString& idNum) const { return isWaiting(idNum); }

// Registers the claim as waiting and then chooses the list that will show it; no grid cell is
// written here. A TransmittalRefused is reported on the spot, while a db::DbError passes through
// to the caller, which must catch it.
void frmTransmittalReport::AddPatientToGrid(const QString& idNum) {
    auto& claim = shared::ClaimRecord();
    // The claim and its admission date are read before anything is written.
    if (!claim.Load(idNum.trimmed())) {
        inform(QStringLiteral("Record not found!"));
        clearEntry();
        return;
    }
    const QString admitted = shared::GetAdmissionDate(idNum.trimmed());
    if (admitted.isEmpty()) {
        inform(QStringLiteral("The admission date of claim %1 cannot be found; the claim was not added.")
                   .arg(idNum.trimmed()));
        clearEntry();
        return;
    }
    if (isAdded(idNum)) {
        inform(QStringLiteral("Patient is already added."));
        clearEntry();
        return;
    }
    const auto facts = claimFacts(idNum);
    WaitingClaim waiting;
    waiting.idNum = idNum;
    waiting.patientName = claimPatientName(idNum);
    // A claim without facts is still registered, with default ones, and those defaults also steer
    // the choice of list below.
    waiting.facts = facts.value_or(ClaimFacts{});
    waiting.refiled = chkRefiled->isChecked();
    waiting.typeNumber = QString::number(cmbType->currentIndex() + 1);
    waiting.hemo = waitsAsHemodialysis(idNum);
    try {
        // For a picked claim this is the state noted at the click, which lets registerWaiting
        // refuse a claim changed since then. The note is forgotten only after the call has used
        // it, so a refusal leaves it in place. shown_ then takes the stored state, which a later
        // delete works from.
        const ShownTransmittal* picked = picked_.find(idNum);
        const ShownTransmittal stored = registerWaiting(waiting, employee(), picked);
        picked_.forget(idNum);
        shown_.note(stored);
    } catch (const TransmittalRefused& e) {
        inform(e.message());
        clearEntry();
        return;
    }
    const QDate admission = QDate::fromString(admitted, QStringLiteral("MM/dd/yyyy"));
    // The date comparison is strict: with an implementation date of 06/01/2020, an admission on
    // 05/31/2020 counts as before it and one on 06/01/2020 does not.
    const ListChoice choice =
        listAfterAdd(admission < shared::app().settings.ACRFormsImplementationDate.date(),
                     waiting.facts.PackageID, waiting.facts.CaseType, OptCaseType[3]->isChecked());
    switch (choice.option) {
        case ListChoice::Option::FeeForService:
            selectTransType(1);
            break;
        case ListChoice::Option::CaseRate:
            selectTransType(2);
            break;
        case ListChoice::Option::AllCaseRate:
            // Only the mode is set, without running an option's click handling as the other cases
            // do; a later reload lists by it.
            TransmittalListMode = 3;
            break;
        case ListChoice::Option::Medical:
            selectCaseType(0);
            break;
        case ListChoice::Option::Procedural:
            selectCaseType(1);
            break;
    }
    // A claim of the case-rate forms is numbered as a case-rate transmittal where fee-for-service
    // and case-rate claims are numbered apart; the switch only names the counter, the list stays.
    if (choice.option != ListChoice::Option::FeeForService && choice.option != ListChoice::Option::CaseRate)
        optTransType[2]->setChecked(true);
}

// Handles one click in the picker, taking the number from txtAdmNum, which must be filled
// beforehand. The checks resemble those of cmdAdd_Click, but no batch question is asked and
// nothing is registered.
void frmTransmittalReport::AddForTransmittal() {
    blnAddForTransmittal = true;
    const QString trimmed = txtAdmNum->text().trimmed();
    // The claim's state is noted before the checks read it: a transmittal another clerk stores
    // after them is then refused where this window writes, never taken as what it showed.
    const ShownTransmittal noted = shownTransmittal(shared::conn(), trimmed);
    if (const int row = SearchFromList(trimmed); row > 0) {
        inform(trimmed + QStringLiteral(" is already in line number ") + QString::number(row) +
               QStringLiteral("."));
        txtAdmNum->clear();
        return;
    }
    const QString tagDate = shared::GetTransmittalTagDate(trimmed);
    if (!tagDate.isEmpty() && !chkRefiled->isChecked()) {
        inform(QStringLiteral("Patients already transmitted.! ") + tagDate);
        txtAdmNum->clear();
        blnAddForTransmittal = false;
        return;
    }
    if (!kindMatches(trimmed)) {
        blnAddForTransmittal = false;
        return;
    }
    auto& claim = shared::ClaimRecord();
    if (!claim.Load(trimmed)) {
        inform(QStringLiteral("Record not found!"));
        txtAdmNum->clear();
        blnAddForTransmittal = false;
        return;
    }
    if (!groupAccepts(trimmed, false)) {
        inform(kWrongGroup);
        blnAddForTransmittal = false;
        txtAdmNum->clear();
        return;
    }
    if (const QString why = refusalToWait(trimmed, chkRefiled->isChecked()); !why.isEmpty()) {
        inform(why);
        blnAddForTransmittal = false;
        txtAdmNum->clear();
        return;
    }
    // Noted ahead of the ZURB return, so the hand-over finds the state at that site too, where no
    // grid row is written.
    picked_.note(noted);
    if (atSite("ZURB")) return;  // its row is written when the picker hands the claim over
    const auto put = [&](int row, int column, const QString& text) {
        // Layouts differ in their number of columns, so a value for a column the grid lacks is
        // dropped. The item is created only when it will be placed, because the table takes
        // ownership of it in setItem.
        if (column < flexMSHEntry->columnCount())
            flexMSHEntry->setItem(row, column, new QTableWidgetItem(text));
    };
    int row = flexMSHEntry->currentRow();
    // The button's caption serves as the mode: "&Add" appends, any other caption overwrites the
    // current row. Without a current row the claim is appended as well.
    const bool adding = cmdAdd->text() == QLatin1String("&Add") || row < 0;
    // The grid's last row is kept blank for the next claim. With 4 rows the claim goes into row 3,
    // the grid then grows to 5 and the cursor moves to row 4.
    if (adding) row = flexMSHEntry->rowCount() - 1;
    put(row, 1, claim.IdNum);
    shown_.note(noted);
    put(row, 2, claimPatientName(claim.IdNum));
    if (atSite("YARC")) {
        put(row, 3,
            claim.Member.LastName + QStringLiteral(", ") + claim.Member.FirstName + QLatin1Char(' ') +
                claim.Member.MiddleName);
        const QDateTime discharged =
            shared::claimDischarge(claim.IdNum, claim.DischargeDate, claim.AdmissionDate);
        put(row, 5,
            claim.AdmissionDate.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" - ") +
                discharged.toString(QStringLiteral("MM/dd/yyyy")));
        // ClaimAmount reads the same shared record that was loaded above. The format keeps up to
        // 15 significant digits and drops trailing zeros, so 1600.50 appears as 1600.5.
        put(row, 6, QString::number(ClaimAmount(), 'g', 15));
    }
    if (adding) {
        flexMSHEntry->setRowCount(flexMSHEntry->rowCount() + 1);
        numberGridRows(*flexMSHEntry);
        flexMSHEntry->setCurrentCell(flexMSHEntry->rowCount() - 1, 1);
    }
    txtAdmNum->clear();
}

double frmTransmittalReport::ClaimAmount() const {
    const auto& a = shared::ClaimRecord().Charges.ClaimAmounts;
    // Each amount to the centavo, summed in whole centavos.
    qint64 cents = 0;
    // Whole centavos keep binary fractions from piling up: 0.10 and 0.20 become 10 and 20, giving
    // exactly 30 and so 0.3, where adding the doubles gives 0.30000000000000004. llround takes
    // halves away from zero.
    for (double v : {a.HospitalClaimRoomAndBoard, a.HospitalClaimDrugs, a.HospitalClaimOthers,
                     a.HospitalClaimOperatingRoom})
        cents += std::llround(v * 100.0);
    return static_cast<double>(cents) / 100.0;
}

void frmTransmittalReport::cmdDelete_Click() {
    const int row = flexMSHEntry->currentRow();
    // The last row is the blank one for the next claim and cannot be deleted: with 4 rows only
    // rows 0 to 2 qualify. A current row of -1 means nothing is selected.
    if (row < 0 || row >= flexMSHEntry->rowCount() - 1) return;
    if (!rights::supervisorAllows(QStringLiteral("Delete patient for transmittal"))) return;
    if (ui::msgBox(QStringLiteral("Are you sure to delete?"), ui::Buttons::YesNo, kMessage,
                   ui::Icon::Question) != ui::Answer::Yes)
        return;
    try {
        // The list shows the claim as transmitted or as waiting: only that is undone.
        const QString idNum = shared::cellText(*flexMSHEntry, row, 1).trimmed();
        removeFromBatch(shown_.of(shared::conn(), idNum), chkRefiled->isChecked(), employee(),
                        transmittedRows_.contains(idNum) ? ListedAs::Transmitted : ListedAs::Waiting);
    } catch (const TransmittalRefused& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, kMessage, ui::Icon::Exclamation);
        return;
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("The claim was not deleted:\n") + e.describe(), ui::Buttons::Ok, kMessage,
                   ui::Icon::Critical);
        return;
    }
    // Reached only once the store has accepted the removal, so a refusal or database error leaves
    // the grid as it was. The number must be read before removeRow discards the cell. Dropping it
    // here keeps a claim put in line again later from being deleted as a transmitted one.
    transmittedRows_.removeAll(shared::cellText(*flexMSHEntry, row, 1).trimmed());
    flexMSHEntry->removeRow(row);
    numberGridRows(*flexMSHEntry);
}

// Takes the same three steps as a Yes in cmdAdd_Click, but behind a supervisor's approval. With
// the state at "NEW", the next typed claim is normally added without the batch question.
void frmTransmittalReport::cmdClear_Click() {
    if (!rights::supervisorAllows(QStringLiteral("Created another batch for transmittal"))) return;
    if (ui::msgBox(QStringLiteral("Do you want enter another batch? Yes/No"), ui::Buttons::YesNo) !=
        ui::Answer::Yes)
        return;
    strBatchState = QStringLiteral("NEW");
    chkTransmitted->setChecked(false);
    setEmptyLayout(atSite("YARC"));
}

void frmTransmittalReport::cmdForTransmittal_Click() {
    const TransmittalKind k = kind();
    // Puts AddForTransmittal into append mode, so picked claims do not overwrite the current row.
    cmdAdd->setText(QStringLiteral("&Add"));
    // The picker is one shared instance that may still hold the filters of an earlier opening, so
    // they are set again before each Show. The type number goes in as a case type or as a member
    // type, depending on the site.
    auto& picker = frmForTransmittal::instance();
    picker.setRefiled(chkRefiled->isChecked());
    picker.setPatientType(TransmittalListMode);
    const QString typeNumber = memberTypeNumber(k);
    if (isCaseTypeSite(k.site)) {
        picker.setCaseType(typeNumber);
        picker.setCaseTypeName(cmbType->currentText().trimmed());
        picker.setisHemo(chkHemo->isChecked());
        picker.setisVoluntary(chkVoluntary->isChecked());
    } else {
        picker.setMemberSubType(memberSubType(k));
        picker.setMemberType(typeNumber);
    }
    // The picker adds claims through this window, so it must have the pointer before it is shown.
    picker.setTransmittal(this);
    try {
        picker.Show();
    } catch (const db::DbError& e) {
        ui::msgBox(e.describe(), ui::Buttons::Ok, kMessage, ui::Icon::Critical);
    }
}

}  // namespace transmittal
