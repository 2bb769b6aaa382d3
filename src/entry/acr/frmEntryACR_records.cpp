// Reading and storing the case-rate window's own parts: the confinement record, the paid-by codes
// and outside purchases, the case-rate codes, the second package and each diagnosis's details.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

#include "entry/common/ConfinementRecord.h"
#include "entry/common/EntryHelpers.h"
#include "entry/common/GridColumns.h"
#include "entry/common/entry_store.h"
#include "frmEntryACR.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"
#include "shared/Money.h"

namespace entry {

using namespace helpers;

// Sets up the nine columns shared by both diagnosis grids. The other methods address them by
// number: 1 and 2 diagnosis and ICD-10 code, 3 to 5 the details, 6 to 8 the Left, Right and Both
// marks. A column added or moved here must therefore be followed in GetDiagnosisLaterality,
// saveDiagnosisDetails and geDx_CellChanged, and in the widths list.
void frmEntryACR::layoutDiagnosisColumns() {
    ui::EntryGrid& g = *geDx;
    g.setHeader(QStringLiteral(
        "<No. |<Final Diagnosis |<ICD-10 Code |<RVS Code |<Related Procedures |<Date of Operation "
        "|<Left |<Right |<Both"));
    // The designed widths, grown or shrunk alike to the grid's width: every column in view.
    const std::vector<int> widths = {500, 8000, 1500, 1500, 5000, 1500, 700, 700, 700};
    spreadColumns(g, {.twips = widths, .fill = 1});
    for (int c = 6; c <= 8; ++c) g.setLockColumn(c, true);
    for (int c = 1; c <= 6; ++c) g.setColumnKind(c, ui::EntryGrid::CodeOrText);
    // The second grid takes its heading from the first and the same widths, so the two cannot
    // drift apart.
    geDx2->setCols(9);
    geDx2->setRows(6);
    geDx2->setHeader(g.Header());
    spreadColumns(*geDx2, {.twips = widths, .fill = 1});
}

void frmEntryACR::loadGenerationParts() {
    GetICDRVSInfo();
    LoadConfinementInfo();
}

void frmEntryACR::loadDiagnosisDetails(const QString& idNum, const QString& diagId, int row) {
    GetDiagnosisLaterality(idNum, diagId, row);
}

// Fills columns 3 to 5 of a row from the stored details and leaves the row untouched when there
// are none. It sets a laterality mark but clears none, so it counts on columns 6 to 8 of that row
// being blank beforehand.
void frmEntryACR::GetDiagnosisLaterality(const QString& idNum, const QString& diagId, int row) {
    store::DiagnosisDetails d;
    if (!store::diagnosisDetails(idNum, diagId, &d)) return;
    geDx->setTextMatrix(row, 3, d.rvsCode);
    geDx->setTextMatrix(row, 4, d.relatedOperation);
    geDx->setTextMatrix(row, 5, d.dateOfOperation);
    // A stored "R" gives column 7. Column 0 holds the row number and so can stand for "no mark",
    // which is what an empty or unknown laterality gets.
    const int column = d.laterality == QLatin1String("L")   ? 6
                       : d.laterality == QLatin1String("R") ? 7
                       : d.laterality == QLatin1String("B") ? 8
                                                            : 0;
    if (column > 0) geDx->setTextMatrix(row, column, QStringLiteral("X"));
}

namespace {

// The block as the clerk sees it, the admission number aside.
QStringList blockText(const ConfinementRecord& r) {
    QStringList texts;
    const db::Params params = r.toParams();
    // Starts at 1 because toParams puts the admission number first; if that order changed, the
    // comparison in SaveConfinementInfo would include the wrong value.
    for (std::size_t i = 1; i < params.size(); ++i) texts << params[i].toText();
    return texts;
}

}  // namespace

// Every box of the record shows the opened claim's: a claim with none stored opens as the window
// first opens (nothing ticked, dated or typed), never with what the claim shown before left.
void frmEntryACR::LoadConfinementInfo() {
    ConfinementRecord r;
    // With no row returned, fromRecordset leaves r as constructed, and those initial values are
    // what the boxes below then show.
    const bool found = r.fromRecordset(shared::app().db().call(
        QStringLiteral("Medicare..Medic_GetConfinementInfo"), {IdNum().trimmed()}));
    // A stored claim that holds no record shows no disposition and no accommodation, as its Form II
    // and its eClaims file read it: the insurer is told only what a clerk chose. A new claim starts
    // from the window's own choices (Improved, Private).
    confinementNone_ = !found && store::claimEntered(IdNum());
    if (confinementNone_) r.PatientDisposition = r.AccomodationType = QChar();
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted while each button is set. A chosen value of -1 matches no index and leaves the whole
    // group unticked.
    const auto choose = [](auto& options, int chosen) {
        for (int i = 0; i < static_cast<int>(options.size()); ++i) {
            options[i]->setAutoExclusive(false);
            options[i]->setChecked(i == chosen);
            options[i]->setAutoExclusive(true);
        }
    };
    optReferred[r.isPatientReferred ? 0 : 1]->setChecked(true);
    // The letter's position is the button's index: "H" gives 2. A letter outside the five, "T"
    // included, gives -1 and falls to button 5; a null one ticks nothing.
    const int d = QStringLiteral("IRHAE").indexOf(r.PatientDisposition);
    choose(optDisposition, r.PatientDisposition.isNull() ? -1 : d >= 0 ? d : 5);
    choose(optAccomodation, r.AccomodationType.isNull() ? -1 : r.AccomodationType == QLatin1Char('P') ? 0 : 1);
    for (int i = 0; i < 8; ++i) chkProcedure[i]->setChecked(r.procedures[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 9; ++i) chkEssentialNBCare[i]->setChecked(r.essentialNewborn[static_cast<std::size_t>(i)]);
    // Both buttons are cleared first because the stored value may be neither "I" nor "M", in which
    // case none may stay ticked from the claim shown before.
    for (QRadioButton* o : optTBDots) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    if (r.TBDotsPackge == QLatin1String("I"))
        optTBDots[0]->setChecked(true);
    else if (r.TBDotsPackge == QLatin1String("M"))
        optTBDots[1]->setChecked(true);
    for (int i = 0; i < 3; ++i) chkNewbornCP[i]->setChecked(r.newbornCare[static_cast<std::size_t>(i)]);
    txtReferringHCI->setText(r.NameOfReferralHCI);
    txtReferringHCIAddress->setText(r.ReferralAddress);
    txtReferralReason->setText(r.ReferralReason);
    for (int i = 0; i < 8; ++i) txtProcedures[i]->setText(r.procedureDates[static_cast<std::size_t>(i)]);
    txtZBenefit->setText(r.ZBPCode);
    // A date picker cannot be empty, so its minimum date stands for "no date";
    // confinementFromWindow turns it back into an invalid date. The two sides must keep the same
    // convention.
    for (int i = 0; i < 5; ++i) {
        const QDate date = r.animalBite[static_cast<std::size_t>(i)];
        dpABPackage[i]->setDate(date.isValid() ? date : dpABPackage[i]->minimumDate());
    }
    for (int i = 0; i < 4; ++i) {
        const QDate date = r.prenatal[static_cast<std::size_t>(i)];
        dpMCPPackage[i]->setDate(date.isValid() ? date : dpMCPPackage[i]->minimumDate());
    }
    txtLaboratoryNumber->setText(r.LaboratoryNumber);

    // Who pays and what was bought outside: each box exactly as stored (a box the code leaves
    // unticked is cleared), so the untouched save writes the stored code back.
    const QString id = IdNum();
    // Set by the PaidBy read and used for both amounts further down: while it is false they stay
    // blank instead of showing a zero that nobody typed.
    bool entered = false;
    const QString paidBy = store::readClaimChoice(id, QStringLiteral("PaidBy"), &entered).toText();
    const QString docPaidBy = store::readClaimChoice(id, QStringLiteral("DocPaidBy")).toText();
    const auto tick = [](const QString& code, std::array<QCheckBox*, 3>& boxes) {
        const std::array<bool, 3> ticked = readThreeLetterCode(code, kPaidByLetters);
        for (std::size_t i = 0; i < 3; ++i) boxes[i]->setChecked(ticked[i]);
    };
    tick(paidBy, optPaidBy);
    tick(docPaidBy, optDocPaidBy);
    txtTotalDrugs->setText(
        entered ? plain(store::readClaimChoice(id, QStringLiteral("DrugsOutside")).toDouble()) : QString());
    txtTotalLab->setText(entered ? plain(store::readClaimChoice(id, QStringLiteral("LabOutside")).toDouble())
                                 : QString());
    // Must come after every control of the record is filled. The snapshot is read back through the
    // window, not taken from r, so that SaveConfinementInfo later compares two texts made the same
    // way and sees only what was changed in the window.
    confinementShown_ = blockText(confinementFromWindow());
}

void frmEntryACR::GetICDRVSInfo() {
    store::CaseRateCodes codes;
    if (!store::caseRateCodes(IdNum(), &codes)) return;
    txtICDFirst->setText(codes.first);
    txtICDSecond->setText(codes.second);
}

void frmEntryACR::saveDiagnosisDetails() {
    const QString id = txtPatInfo[0]->text().trimmed();
    // Row 0 is the heading. The grid's row number goes to the store with the details, so a skipped
    // row leaves a gap: with rows 1 and 3 filled, the numbers passed are 1 and 3.
    for (int r = 1; r < geDx->Rows(); ++r) {
        store::DiagnosisDetails d{QString(), geDx->TextMatrix(r, 3), geDx->TextMatrix(r, 4),
                                  geDx->TextMatrix(r, 5)};
        // A date of operation or a laterality mark alone does not make a row count as filled; such
        // a row is not stored.
        if (geDx->TextMatrix(r, 1).isEmpty() && geDx->TextMatrix(r, 2).isEmpty() && d.rvsCode.isEmpty() &&
            d.relatedOperation.isEmpty())
            continue;
        // Columns 6, 7 and 8 become "L", "R" and "B", the reverse of GetDiagnosisLaterality. The
        // first mark found wins, and a row without one keeps an empty laterality.
        for (int c = 6; c <= 8; ++c)
            if (geDx->TextMatrix(r, c) == QLatin1String("X")) {
                d.laterality = QString(QStringLiteral("LRB").at(c - 6));
                break;
            }
        store::saveDiagnosisDetails(id, r, d);
    }
}

void frmEntryACR::saveGenerationParts(bool) {
    SaveConfinementInfo();
    store::setCaseRateCodes(IdNum(), txtICDFirst->text().trimmed(), txtICDSecond->text().trimmed());
}

// The reverse of LoadConfinementInfo: builds a record from the controls alone. It serves both the
// snapshot taken after loading and the save, so a control added to one of the two methods has to
// be added to the other, or its value is lost on the next save.
ConfinementRecord frmEntryACR::confinementFromWindow() const {
    ConfinementRecord r;
    r.IdNum = txtPatInfo[0]->text();
    r.isPatientReferred = optReferred[0]->isChecked();
    r.NameOfReferralHCI = txtReferringHCI->text();
    r.ReferralAddress = txtReferringHCIAddress->text();
    r.ReferralReason = txtReferralReason->text();
    // None chosen (a stored claim without a record) is stored as none, never as a choice.
    r.PatientDisposition = optDisposition[5]->isChecked() ? QLatin1Char('T') : QChar();
    // Runs after button 5 has been tested and overrides that result if one of the first five is
    // ticked; button 3, for example, gives "A".
    for (int i = 0; i < 5; ++i)
        if (optDisposition[i]->isChecked()) r.PatientDisposition = QStringLiteral("IRHAE").at(i);
    r.AccomodationType = optAccomodation[0]->isChecked()   ? QLatin1Char('P')
                         : optAccomodation[1]->isChecked() ? QLatin1Char('N')
                                                           : QChar();
    for (int i = 0; i < 8; ++i) {
        r.procedures[static_cast<std::size_t>(i)] = chkProcedure[i]->isChecked();
        r.procedureDates[static_cast<std::size_t>(i)] = txtProcedures[i]->text();
    }
    r.ZBPCode = txtZBenefit->text();
    // A picker at its minimum date yields an invalid QDate, which toParams sends as a null. The
    // minimum itself can therefore not be stored as a real date.
    for (int i = 0; i < 5; ++i)
        r.animalBite[static_cast<std::size_t>(i)] =
            dpABPackage[i]->date() == dpABPackage[i]->minimumDate() ? QDate() : dpABPackage[i]->date();
    for (int i = 0; i < 4; ++i)
        r.prenatal[static_cast<std::size_t>(i)] =
            dpMCPPackage[i]->date() == dpMCPPackage[i]->minimumDate() ? QDate() : dpMCPPackage[i]->date();
    for (int i = 0; i < 9; ++i)
        r.essentialNewborn[static_cast<std::size_t>(i)] = chkEssentialNBCare[i]->isChecked();
    r.TBDotsPackge = optTBDots[0]->isChecked()   ? QStringLiteral("I")
                     : optTBDots[1]->isChecked() ? QStringLiteral("M")
                                                 : QString();
    for (int i = 0; i < 3; ++i) r.newbornCare[static_cast<std::size_t>(i)] = chkNewbornCP[i]->isChecked();
    r.LaboratoryNumber = txtLaboratoryNumber->text();
    return r;
}

// Stores the confinement record under a condition, but the paid-by codes and outside amounts on
// every call, since the snapshot does not cover those.
void frmEntryACR::SaveConfinementInfo() {
    const ConfinementRecord block = confinementFromWindow();
    // A stored claim that had no record gets one only if something in the block differs from what
    // was shown after loading. Without this test, merely saving such a claim again would create a
    // record for it. In every other case the record is written, changed or not.
    if (!confinementNone_ || blockText(block) != confinementShown_)
        shared::app().db().call(QStringLiteral("Medicare..Medic_SaveConfinementInfo"), block.toParams());
    auto code = [](const std::array<QCheckBox*, 3>& boxes) {
        return threeLetterCode({boxes[0]->isChecked(), boxes[1]->isChecked(), boxes[2]->isChecked()},
                               kPaidByLetters);
    };
    store::writeClaimChoices(txtPatInfo[0]->text(),
                             {{QStringLiteral("PaidBy"), code(optPaidBy)},
                              {QStringLiteral("DocPaidBy"), code(optDocPaidBy)},
                              {QStringLiteral("DrugsOutside"), shared::parseAmount(txtTotalDrugs->text())},
                              {QStringLiteral("LabOutside"), shared::parseAmount(txtTotalLab->text())}});
}

// Keeps at most one of the Left, Right and Both marks in a row, as only one laterality is stored
// for it. With Left marked, choosing Right clears column 6 and marks column 7; choosing Right
// again leaves the row without a mark.
void frmEntryACR::geDx_CellChanged() {
    ui::EntryGrid& g = *geDx;
    // Taken before the loop, because setCol moves the grid's current column and g.Col() would no
    // longer tell which one was chosen.
    const int clicked = g.Col();
    if (clicked < 6 || clicked > 8) return;
    const int row = g.Row();
    for (int c = 6; c <= 8; ++c) {
        g.setCol(c);
        if (c == clicked)
            g.setTextMatrix(row, c,
                            g.TextMatrix(row, c) == QLatin1String("X") ? QString() : QStringLiteral("X"));
        else
            g.setTextMatrix(row, c, QString());
    }
}

}  // namespace entry
