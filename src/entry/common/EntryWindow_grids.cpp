// The three grids of the claim entry window: diagnosis codes and laterality, the doctor rows and
// their fees, the charges and their totals; and the buttons of those tabs.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "entry/common/DiagnosisGridRows.h"
#include "entry/common/DiagnosisSplitter.h"
#include "entry/common/DoctorCodeLookup.h"
#include "entry/common/EntryHelpers.h"
#include "entry/common/EntryLinks.h"
#include "entry/common/EntryRules.h"
#include "entry/common/EntryWindow.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimCaseRates.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"

namespace entry {

using namespace helpers;

// ---- Diagnosis grid

bool EntryWindow::validateDiagnosisCode(bool onEnter) {
    // Looks the code up only for a row that has a code but no diagnosis, so a diagnosis already in
    // the row is never written over. The result is true only when the finder accepted the code and
    // its description was placed.
    ui::EntryGrid& g = *geDx;
    const int row = g.Row();
    if (g.Col() != 2 || !g.TextMatrix(row, 1).trimmed().isEmpty() || g.TextMatrix(row, 2).trimmed().isEmpty())
        return false;
    hospital::DiagnosisCodeFinder& finder = shared::DiagnosisCodeFinder();
    if (!finder.ValidateICDCode(shared::app().db(), QStringLiteral("Diagnosis"),
                                g.TextMatrix(row, 2).toUpper()))
        return false;
    g.setTextMatrix(row, 1, finder.clsICD.Description);
    // Only Enter rewrites the code itself, so " j18.9 " becomes "J18.9". Leaving the cell fills
    // the description but keeps the code as typed.
    if (onEnter) g.setCellText(g.CellText().toUpper().trimmed());
    return true;
}

void EntryWindow::geDx_KeyPressed(int& key) {
    if (key == 13) validateDiagnosisCode(true);
}

void EntryWindow::geDx_CellLeft() { validateDiagnosisCode(false); }

void EntryWindow::cmdICDSearch_Click() {
    hospital::DiagnosisCodeFinder& finder = shared::DiagnosisCodeFinder();
    if (!finder.ValidateICDCode(shared::app().db(), QStringLiteral("Diagnosis"), QString())) return;
    // Row 0 is the header, so a cursor there or on no row sends the result to row 1.
    const int row = std::max(geDx->Row(), 1);
    geDx->setTextMatrix(row, 2, finder.clsICD.ICDCode);
    const db::Recordset rs =
        shared::app().db().call(QStringLiteral("Medicare..Medic_GetICDDescription"), {finder.clsICD.ICDCode});
    // A code the procedure has no description for empties the diagnosis cell, so the row never
    // pairs the new code with the text of the one before.
    geDx->setTextMatrix(row, 1, rs.isEmpty() ? QString() : rs.at(0, QStringLiteral("Description")).toText());
    geDx->setRow(5);
}

void EntryWindow::cmdMedDiag_Click() {
    const links::MedicalRecordsDiagnosis d = links::showMedicalRecordsDiagnosis(IdNum());
    if (profile_.medicalRecordsTakeAdmittingDiagnosis) txtAdmDx->setText(d.admittingDiagnosis);
    bool withCode = false;
    // The five codes of the records go in only when no row holds a code yet. A single code
    // anywhere in the grid keeps the whole set out, and the scan stops at the first one found.
    for (int r = 1; r < geDx->Rows() && !withCode; ++r) withCode = !geDx->TextMatrix(r, 2).isEmpty();
    if (!withCode)
        for (int r = 1; r <= 5; ++r) geDx->setTextMatrix(r, 2, d.ICD[r - 1]);
    DiagnosisGridRows rows = diagnosisRows();
    // QOR reads codes out of the text as well and remembers the outcome in isCodedDiagnosis, which
    // GetPatientHistory checks before it places codes of its own. YUB leaves the text unsplit, and
    // the other sites split it as plain text.
    if (shared::siteCode() == QLatin1String("QOR"))
        isCodedDiagnosis = SplitDiagnosisWithCodes(d.Diag1, rows, isCodedDiagnosis);
    else if (shared::siteCode() != QLatin1String("YUB"))
        SplitDiagnosisText(d.Diag1, rows);
    if (shared::siteCode() == QLatin1String("FENQAT")) GetPatientHistory();
}

void EntryWindow::Command1_Click() { links::showMedicalRecordsProcedures(IdNum()); }

void EntryWindow::cmdServicesEntry_Click() {
    // The services window's save is the clerk's own: the entry goes on from it (and from nobody else's).
    links::showDoctorServices(txtPatInfo[0]->text(), geDoctors, &loadedStamp_);
}

// ---- Doctor grid

void EntryWindow::clearDoctorRow(int row) { doctors::clearDoctorRow(*geDoctors, row); }

void EntryWindow::fillDoctorFromSearch(const QString& code) {
    doctors::fillDoctorFromSearch(*geDoctors, code);
}

// Works the fees on Enter only, by the column the cursor stands in: 3 is the actual fee, 4 the
// Medicare share and 5 the patient's share.
void EntryWindow::geDoctors_KeyPressed(int& key) {
    if (key != 13) return;
    ui::EntryGrid& g = *geDoctors;
    const int row = g.Row();
    const int col = g.Col();
    switch (col) {
        case 1:
            doctors::codeEntered(g);
            break;
        case 3: {
            if (!profile_.doctorFeeRules) break;
            // D stands when none of the first three case options is ticked; the second one ticked,
            // for example, gives B.
            QChar letter = QLatin1Char('D');
            for (int i = 0; i < 3; ++i)
                if (optCase[i]->isChecked()) {
                    letter = QLatin1Char("ABC"[i]);
                    break;
                }
            const double share =
                cappedInsurerFee(amountOf(g.TextMatrix(row, 3)), leadingNumber(txtDays->text()), letter);
            g.setTextMatrix(row, 4, money9(share));
            // Runs after the Medicare cell is written, as it does when the clerk enters that share
            // himself in column 4.
            workOutPatientFee(g, row);
            break;
        }
        case 4:
            if (!profile_.doctorFeeRules) break;
            workOutPatientFee(g, row);
            break;
        case 5:
            if (!profile_.doctorFeeRules) break;
            settlePatientFee(g, row, true);
            break;
        default:
            break;
    }
    // Comes after the switch so that it adds the shares as the fee rules left them: 1200 Medicare
    // and 300 patient make an actual fee of 1500.00. It applies at YUB even where the profile has
    // no fee rules.
    if (shared::siteCode() == QLatin1String("YUB") && (col == 4 || col == 5))
        g.setTextMatrix(row, 3,
                        shared::formatNumber(amountOf(g.TextMatrix(row, 4)) + amountOf(g.TextMatrix(row, 5)),
                                             QStringLiteral("######0.00")));
}

// Whether this window writes a doctor's bill from his Medicare and Patient fees when the clerk
// enters a patient fee; where it does not, the patient fee is held to what the bill leaves.
bool EntryWindow::feesMakeBill() const {
    return profile_.doctorFeeRules || shared::siteCode() == QLatin1String("YUB");
}

void EntryWindow::geDoctors_CellLeft() { doctors::codeLeft(*geDoctors); }

void EntryWindow::geDoctors_LookupRequested() { doctors::lookupRequested(*geDoctors); }

// The grid must be emptied before the doctors are listed again: placeDoctor refuses a row another
// doctor occupies, and fillDoctorRow keeps a Medicare fee or services text it finds there. The
// three records of placement are emptied too, because LoadDoctorInfo fills them anew.
void EntryWindow::cmdOrder_Click() {
    links::showDoctorTypes(IdNum(), &loadedStamp_);
    geDoctors->Clear();
    DoctorsGrid_Init();
    unplacedDoctors.clear();
    doctorsNotShown.clear();
    placedByWindow.clear();
    LoadDoctorInfo();
}

// ---- Charges grid and packages

void EntryWindow::geCharges_ValueChanged() {
    ui::EntryGrid& g = *geCharges;
    showTypedAmount(g, false);
    // A hospital-claim line asks no more than its actual charge.
    if (g.Col() == 1 || g.Col() == 2) shared::holdCellToBill(g, g.Row(), 1, 2);
    const auto& o = shared::app().settings;
    PatientClaimSwitches s;
    s.ptb = optPTBYes->isChecked();
    s.allowCashMeds = o.isAllowCashMeds;
    s.cashMedsTicked = chkCashMeds->isChecked();
    s.entryAutoCompute = o.isAllowEntryAutomaticCompute;
    s.directAutoCompute = o.isAllowDirectAutomaticCompute;
    // Each amount is rounded to two decimals through its text form before it is used, so the sums
    // work on the figures as shown.
    auto amount = [&g](int r, int c) {
        return leadingNumber(
            shared::formatNumber(amountOf(g.TextMatrix(r, c)), QStringLiteral("######0.00")));
    };
    // Patient claim is actual less hospital claim: 5000 and 3200 give 1800.00. Row 5 is left as it
    // is. This has to follow the hold on the hospital claim and precede the totals, which add
    // column 3 as well.
    if (recomputesPatientClaims(s))
        for (int r = 1; r <= 4; ++r)
            g.setTextMatrix(r, 3,
                            shared::formatNumber(amount(r, 1) - amount(r, 2), QStringLiteral("######0.00")));
    const int lastRow =
        profile_.cashMedsTotal && shared::siteCode() == QLatin1String("QOR") && chkCashMeds->isChecked() ? 4
                                                                                                         : 5;
    // With 1000, 500, 250, 0 and 100 in rows 1 to 5, row 6 shows 1850.00, or 1750.00 when row 5 is
    // left out.
    for (int c = 1; c <= 3; ++c) {
        double total = 0;
        for (int r = 1; r <= lastRow; ++r)
            total = leadingNumber(shared::formatNumber(total, QStringLiteral("0.00"))) + amount(r, c);
        g.setTextMatrix(6, c, shared::formatNumber(total, QStringLiteral("######0.00")));
    }
}

// The name list and the id list are filled in the same order, so one index means the same package
// in both. Equal indexes mean there is nothing to carry over, and no pick is recorded.
void EntryWindow::cmbpackage_Change(int index) {
    const int at = cmbpackage[index]->currentIndex();
    if (at == cmbPackageID[index]->currentIndex()) return;
    // The refusal comes before the pick is recorded, so a refused package never counts as the
    // clerk's choice. While a claim loads, neither step runs.
    if (!loading_ && refuseOtherSlotsPackage(index)) return;
    if (!loading_) packagePicked_[index] = true;
    // A package of the claim the catalogue has since retired has no row in the list: its id stays
    // shown until the clerk picks another.
    if (at < 0 && !packagePicked_[index]) return;
    cmbPackageID[index]->setCurrentIndex(at);
}

// One illness is claimed once: a slot's list does not take the package the other slot holds. The
// clerk is told so and the list shows the slot's own case rate again.
bool EntryWindow::refuseOtherSlotsPackage(int index) {
    // With a single package there is no other slot to compare with.
    if (profile_.packages < 2) return false;
    const int at = cmbpackage[index]->currentIndex();
    const QString picked =
        at >= 0 && at < cmbPackageID[index]->count() ? cmbPackageID[index]->itemText(at) : QString();
    // The other slot is judged by what a save would store for it, so a retired package it still
    // holds counts too. For slot 0 that is slot 1, and the reverse.
    if (!db::holdsCaseRate(picked) || picked.trimmed() != packageToStore(1 - index)) return false;
    {
        // The id list has not moved yet, so its index is still the slot's own package. Signals are
        // held because putting the name back is not a new pick.
        const QSignalBlocker quiet(cmbpackage[index]);
        cmbpackage[index]->setCurrentIndex(cmbPackageID[index]->currentIndex());
    }
    ui::msgBox(shared::samePackageMessage(index), ui::Buttons::Ok, {}, ui::Icon::Exclamation);
    return true;
}

// Carries the pick to the id list first, since the case options are then judged by the id that
// stands, which after a refusal is the former one.
void EntryWindow::cmbpackage_Click(int index) {
    cmbpackage_Change(index);
    const QDateTime admitted = readDateTime(shared::GetAdmissionDate(IdNum()));
    const QDateTime since = shared::app().settings.BenefitsImplementationDate;
    // An admission at or before the implementation date, or either date missing, leaves the case
    // options as they were.
    if (!admitted.isValid() || !since.isValid() || admitted <= since) return;
    // A case-rate package locks the case options; any other choice opens them again.
    fraCase->setEnabled(!db::holdsCaseRate(cmbPackageID[index]->currentText()));
}

void EntryWindow::chkFiled_Click() {
    // The tick is written at once, as 1 or 0, without waiting for Save.
    shared::app().db().call(QStringLiteral("Medicare..Medic_UpdatePatientFiledStatus"),
                            {IdNum(), chkFiled->isChecked() ? 1 : 0});
}

}  // namespace entry
