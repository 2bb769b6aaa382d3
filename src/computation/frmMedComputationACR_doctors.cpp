// The doctors' professional-fee grid: its layout, the doctor look-up, the accreditation reminder,
// the specialization, the Doctors menu of role tags, the fee caps and the fee total.

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "frmMedComputationACR.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"
#include "shared/DoctorLookups.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/LeadingNumber.h"

namespace computation {

namespace {
bool siteIs(const char* site) { return shared::app().settings.SiteCode == QLatin1String(site); }
const QString kFee = QStringLiteral("########0.00");
bool isDoctor(const QString& code) { return shared::DoctorSearch().Find(code); }
}  // namespace

// Column 0 holds the doctor's code, 1 the name, 2 the actual fee, 3 the Medicare fee, 4 the role
// tag and 5, of zero width, a working copy of a fee. Row 0 is the heading, so doctors start at row
// 1, as the loops below assume.
void frmMedComputationACR::InitGridDoctor() {
    geDoctor->setCols(6);
    geDoctor->setRows(2);
    geDoctor->setHeader(QStringLiteral("<Code |<Doctor's Name |>Actual |>Medicare |"));
    for (int c = 0; c < 6; ++c)
        for (int r = 1; r < 2; ++r) geDoctor->setTextMatrix(r, c, QString());
    geDoctor->setColumnMaxLength(0, 15);
    geDoctor->setColumnMaxLength(2, 8);
    geDoctor->setColumnMaxLength(3, 8);
    // The widths share out the grid in twips: a grid 6000 wide gives w = 1125, so the columns take
    // 775, 2250, 1125, 1125 and 500, or 5775 in all, which leaves 225 spare.
    const int w = static_cast<int>(std::lround(geDoctor->WidthTwips() / 5.0 - 75));
    geDoctor->setColWidth(2, w);
    geDoctor->setColWidth(0, w - 350);
    geDoctor->setColWidth(1, 2 * w);
    geDoctor->setColWidth(3, w);
    geDoctor->setColWidth(4, 500);
    geDoctor->setColWidth(5, 0);
    geDoctor->setColumnKind(0, ui::EntryGrid::CodeOrText);
    geDoctor->setColumnKind(2, ui::EntryGrid::Amount);
    geDoctor->setColumnKind(3, ui::EntryGrid::Amount);
    geDoctor->setLockColumn(1, true);
    // The same setting that opens the actual fee for typing also lets Enter fill an empty one from
    // the Medicare fee.
    geDoctor->setLockColumn(2, !shared::app().settings.isAllowUpdateDoctorPF);
    geDoctor->setLockColumn(4, true);
    geDoctor->setLockColumn(5, true);
    geDoctor->setLookupColumn(0);
    geDoctor->setFixedCols(0);
}

// Fills the grid's current row, so callers must have that row selected. Find loads the match into
// the shared search object, which is read straight after; an unknown code leaves the row as it
// was.
void frmMedComputationACR::fillDoctorRow(const QString& code) {
    hospital::DoctorSearch& search = shared::DoctorSearch();
    if (!search.Find(code)) return;
    const int r = geDoctor->Row();
    const QString found = search.DoctorCode;
    geDoctor->setCellText(found);
    geDoctor->setTextMatrix(r, 0, found);
    geDoctor->setTextMatrix(r, 1, search.DoctorName);
    geDoctor->setTextMatrix(r, 2, shared::formatNumber(shared::GetDoctorPF(idNum_, found, 1), kFee));
    geDoctor->setTextMatrix(r, 3, shared::formatNumber(shared::GetDoctorPF(idNum_, found, 2), kFee));
}

// The total is summed over column 3, the Medicare fees, so it has to be refreshed after that
// column changes.
void frmMedComputationACR::refreshPFTotal() {
    txtTotalActualPF->setText(shared::formatNumber(SumDoctorsMedicarePF(), QStringLiteral("#######0.00")));
}

// Only Enter (13) works on the row, but the total is refreshed after any key.
void frmMedComputationACR::geDoctor_KeyPressed(int& keyCode) {
    if (keyCode == 13) {
        const int r = geDoctor->Row();
        if (geDoctor->Col() == 0) {
            const QString text = geDoctor->CellText().trimmed();
            if (text.isEmpty()) {
                // Enter on an empty code takes the rest of the row with it, so no name, fee or tag
                // is left without a doctor.
                for (int c = 1; c < geDoctor->Cols(); ++c) geDoctor->setTextMatrix(r, c, QString());
                geDoctor->setCol(1);
            } else {
                QString code = text;
                // Text that is no doctor's code opens the picker. Its answer is checked again, so
                // a pick that yields no known doctor changes nothing in the row.
                if (!isDoctor(code)) code = pickDoctor(code);
                if (isDoctor(code)) {
                    fillDoctorRow(code);
                    // Keeps the actual fee as looked up before a later step can replace column 2.
                    geDoctor->setTextMatrix(r, 5, geDoctor->TextMatrix(r, 2));
                }
            }
        }
        // The test is for an empty cell, not for a fee of zero: a cell reading 0.00 is left alone
        // here.
        if (geDoctor->TextMatrix(r, 2).isEmpty() && shared::app().settings.isAllowUpdateDoctorPF) {
            geDoctor->setTextMatrix(r, 2, geDoctor->TextMatrix(r, 3));
            if (siteIs("FENQAT")) {
                geDoctor->setTextMatrix(r, 5, geDoctor->TextMatrix(r, 2));
                // For this site column 2 becomes the sum of columns 5 and 3. With a Medicare fee
                // of 500.00 and an empty actual fee, columns 2 and 5 first become 500.00, then
                // column 2 becomes 1000.00.
                geDoctor->setTextMatrix(
                    r, 2,
                    shared::formatNumber(shared::leadingNumber(geDoctor->TextMatrix(r, 5)) +
                                             shared::leadingNumber(geDoctor->TextMatrix(r, 3)),
                                         QStringLiteral("#######0.00")));
            }
        }
        accreditationReminder(r);
    }
    refreshPFTotal();
}

void frmMedComputationACR::geDoctor_LookupRequested() {
    const int r = geDoctor->Row();
    // An empty edit cell over a code still stored in the row means the code was just erased: the
    // row's other columns are cleared instead of opening the picker.
    if (geDoctor->CellText().isEmpty() && !geDoctor->TextMatrix(r, 0).isEmpty()) {
        for (int c = 1; c < geDoctor->Cols(); ++c) geDoctor->setTextMatrix(r, c, QString());
        geDoctor->setCol(1);
    } else {
        const QString code = pickDoctor(QString());
        if (isDoctor(code)) fillDoctorRow(code);
    }
    ApplyRUVFeeCaps();
}

void frmMedComputationACR::geDoctor_CellLeft() {
    if (geDoctor->Col() == 0 && !geDoctor->CellText().trimmed().isEmpty()) {
        const int r = geDoctor->Row();
        QString code = geDoctor->CellText().trimmed();
        if (!isDoctor(code)) code = pickDoctor(code);
        // No code came back from the picker, so the cursor goes to the name column of the same
        // row.
        if (code.isEmpty()) {
            geDoctor->setRow(r);
            geDoctor->setCol(1);
        } else if (isDoctor(code)) {
            fillDoctorRow(code);
        }
    }
    refreshPFTotal();
}

void frmMedComputationACR::geDoctor_CellChanged() {
    const int r = geDoctor->Row();
    const QString code = r >= 1 ? geDoctor->TextMatrix(r, 0).trimmed() : QString();
    // The specialization panel shows only while the cursor is on the code column of a doctor row
    // that has a code; the heading row counts as having none.
    if (geDoctor->Col() != 0 || code.isEmpty()) {
        fraDocSpec->setVisible(false);
        return;
    }
    const QString pmcc = shared::GetDoctorPMCC(code);
    QFont f = lblDocSpec->font();
    if (pmcc.isEmpty()) {
        f.setPointSize(9);
        lblDocSpec->setText(QStringLiteral("No Doctor's Specialization! Contact EDP for more assistance!"));
    } else {
        f.setPointSize(12);
        lblDocSpec->setText(QStringLiteral("Specialization Code: ") + pmcc);
    }
    lblDocSpec->setFont(f);
    fraDocSpec->setVisible(true);
    fraDocSpec->raise();
}

void frmMedComputationACR::accreditationReminder(int row) {
    const QString code = geDoctor->TextMatrix(row, 0).trimmed();
    if (code.isEmpty()) return;
    const QString expiry = shared::GetDoctorPHICExpiry(code);
    // The rule returns the middle of the sentence, placed between the doctor's name and the expiry
    // date, or nothing when no reminder is due.
    const auto ending = expiryReminderEnding(expiry, QDate::currentDate(), shared::GetDaysToPromptPFExpiry());
    if (!ending) return;
    ui::msgBox(QStringLiteral("DodaRuzude Acrreditation License for Dr. ") +
                   geDoctor->TextMatrix(row, 1).trimmed() + *ending + expiry,
               ui::Buttons::Ok, QStringLiteral("REMINDERS!!"), ui::Icon::Exclamation);
}

void frmMedComputationACR::geDoctor_MouseClick(int button, int row, int) {
    if (button != 2 || row < 1 || geDoctor->TextMatrix(row, 1).isEmpty()) return;
    const QString tag = geDoctor->TextMatrix(row, 4);
    for (QAction* a : mnuDoctors->actions()) {
        const QString itemTag = a->data().toString();
        // Ticks the item matching the row's present tag and unticks the other checkable ones,
        // since one menu serves every row.
        if (isCheckableTag(itemTag)) a->setChecked(itemTag == tag);
        if (siteIs("KELV") && QStringList{"RT", "PR", "ECG", "RR", "ROD", "2D"}.contains(itemTag))
            a->setVisible(true);
    }
    popupMenu(*mnuDoctors, QCursor::pos());
    // The caps follow the menu because the role tag in column 4 is one of their inputs.
    ApplyRUVFeeCaps();
    const int r = geDoctor->Row();
    // Rows 1 to 31 map to entries 0 to 30 of the remembered fees; a later row must not index them,
    // and its own fee then counts as 0.
    const bool remembered = r >= 1 && r <= 31;
    if (shared::leadingNumber(geDoctor->TextMatrix(r, 2)) == 0) {
        if (siteIs("FENQAT")) geDoctor->setTextMatrix(r, 5, geDoctor->TextMatrix(r, 2));
        geDoctor->setTextMatrix(r, 2, geDoctor->TextMatrix(r, 3));
        if (remembered) dblCopiedActualPF[r - 1] = shared::leadingNumber(geDoctor->TextMatrix(r, 3));
    } else if (siteIs("FENQAT")) {
        // The doctor's own fee is the loaded one, or the copied one where that is zero. Adding to
        // it rather than to column 2 keeps repeated menu use from piling up: own 300 and Medicare
        // 500 give 800 each time, not 1300 the second time.
        const double own = !remembered                     ? 0.0
                           : dblLoadedActualPF[r - 1] != 0 ? dblLoadedActualPF[r - 1]
                                                           : dblCopiedActualPF[r - 1];
        geDoctor->setTextMatrix(r, 5, shared::plainNumber(own));
        // The combined fee keeps its cents.
        geDoctor->setTextMatrix(r, 2,
                                shared::formatNumber(shared::leadingNumber(geDoctor->TextMatrix(r, 3)) + own,
                                                     QStringLiteral("#######0.00")));
    }
}

void frmMedComputationACR::mnuDoctor_Click(const QString& tag) {
    const int r = geDoctor->Row();
    if (r < 1) return;
    // The decision weighs the new tag against the row's present one and, through the callback, the
    // tags of the other rows. A refused tag leaves the row untouched, with a message only if there
    // is one.
    const TagDecision d = decideTag(tag, geDoctor->TextMatrix(r, 4),
                                    [this, r](const QString& t) { return CheckDoctorTag(t, r); });
    if (!d.accepted) {
        if (!d.message.isEmpty()) ui::msgBox(d.message);
        return;
    }
    geDoctor->setTextMatrix(r, 4, tag);
    if (siteIs("FENQAT"))
        if (const auto fee = fixedTagFee(tag, txtDays->text(), lblRUV->text()))
            geDoctor->setTextMatrix(r, 3, shared::formatNumber(*fee, QStringLiteral("0.00")));
}

bool frmMedComputationACR::CheckDoctorTag(const QString& tag, int row) const {
    std::vector<QString> tags;
    for (int r = 1; r < geDoctor->Rows(); ++r) tags.push_back(geDoctor->TextMatrix(r, 4));
    return isDoctorTypeTagged(tags, tag, row);
}

void frmMedComputationACR::ApplyRUVFeeCaps() {
    const double fee = store::ruvFee(lblRUV->text().trimmed()).value_or(0.0);
    std::vector<FeeRow> rows;
    for (int r = 1; r < geDoctor->Rows(); ++r)
        rows.push_back({geDoctor->TextMatrix(r, 4), geDoctor->TextMatrix(r, 1), geDoctor->TextMatrix(r, 2),
                        geDoctor->TextMatrix(r, 3)});
    // Works on copies whose entry 0 is grid row 1. Only the Medicare fee is written back, so the
    // order and number of rows must stay the same.
    applyRuvFeeCaps(rows, fee, shared::app().settings.SiteCode);
    for (int r = 1; r < geDoctor->Rows(); ++r) geDoctor->setTextMatrix(r, 3, rows[r - 1].medicare);
}

bool frmMedComputationACR::LoadAutomaticRUV(const QString& idNum) {
    const auto proposed = store::automaticRuv(idNum);
    if (!proposed) return false;
    lblRVS->setText(QStringLiteral(" ") + proposed->first);
    // The label must be set before the caps are applied, as they read the RUV from it; the leading
    // space is trimmed there.
    setLabelRuv(proposed->second.isEmpty() ? QString() : QStringLiteral(" ") + proposed->second);
    ApplyRUVFeeCaps();
    return true;
}

double frmMedComputationACR::SumDoctorsMedicarePF() const {
    std::vector<QString> cells;
    for (int r = 1; r < geDoctor->Rows(); ++r) cells.push_back(geDoctor->TextMatrix(r, 3));
    return sumMedicareFees(cells);
}

void frmMedComputationACR::cmdAdd_Click() {
    if (geDoctor->Rows() == 2 && geDoctor->TextMatrix(1, 0).isEmpty()) {
        ui::msgBox(QStringLiteral("Please enter at least one doctor."), ui::Buttons::Ok,
                   QStringLiteral("TITLE"), ui::Icon::Information);
        return;
    }
    const int last = geDoctor->Rows() - 1;
    // A blank last row is reused rather than followed by another, so repeated clicks add no run of
    // empty rows.
    if (geDoctor->TextMatrix(last, 0).isEmpty()) return;
    geDoctor->setRows(geDoctor->Rows() + 1);
    geDoctor->setRow(geDoctor->Rows() - 1);
    geDoctor->setCol(0);
    geDoctor->setFocus();
}

}  // namespace computation
