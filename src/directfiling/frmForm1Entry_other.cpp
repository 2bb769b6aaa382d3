// The member's Form 1 window: the member's confinements in other hospitals and his account.

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "directfiling/RecordsetTableModel.h"
#include "directfiling/form1_rules.h"
#include "directfiling/form1_store.h"
#include "directfiling/frmForm1Entry.h"
#include "entry/common/EntryHelpers.h"
#include "entry/common/MemberBoxes.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"

namespace directfiling {

namespace {

void numberRow(ui::EntryGrid& grid, int row) { grid.setTextMatrix(row, 0, QStringLiteral(" %1").arg(row)); }

}  // namespace

void frmForm1Entry::layoutOtherHospitalGrid() {
    geList->setCols(kOtherHospitalColumns);
    geList->setRows(2);
    geList->setFixedRows(1);
    geList->setFixedCols(1);
    geList->Clear();
    geList->setHeader(
        QStringLiteral("<|<Confinement Period |<Hospital Name |>Room and Board|>Drugs and Medicine "
                       "|>Xray/Labs/Others |>O.R. Fee |>Physician Fee |>Surgeon Fee |>Anes Fee|<|<"));
    const int widths[kOtherHospitalColumns] = {300,  2500, 3500, 1500, 1500, 1500,
                                               1500, 1500, 1500, 1500, 0,    0};
    const ColumnLocks locks = otherHospitalLocks();
    for (int c = 0; c < kOtherHospitalColumns; ++c) {
        geList->setColWidth(c, widths[c]);
        geList->setLockColumn(c, locks[c]);
        geList->setColumnKind(c, c >= 3 && c <= 9 ? ui::EntryGrid::Unsigned : ui::EntryGrid::FreeText);
    }
    // The period is typed through its mask: an empty one reads "  /  /    -  /  /    ".
    geList->setColumnInputMask(1, QStringLiteral("00/00/0000-00/00/0000; "));
}

void frmForm1Entry::LoadOtherHospitalConfinements() {
    const std::vector<form1store::OtherHospitalRow> rows =
        form1store::otherHospitalRows(txtMemNumber->text());
    otherHospitalsShown_ = rows;
    // The header and one empty row; the layout stays.
    geList->setRows(2);
    for (int c = 0; c < kOtherHospitalColumns; ++c) geList->setTextMatrix(1, c, QString());
    if (rows.empty()) return;
    geList->setRows(static_cast<int>(rows.size()) + 1);
    for (int i = 1; i <= static_cast<int>(rows.size()); ++i) {
        const form1store::OtherHospitalRow& row = rows[static_cast<std::size_t>(i - 1)];
        numberRow(*geList, i);
        geList->setTextMatrix(i, 1, row.period);
        geList->setTextMatrix(i, 2, row.hospitalName);
        for (int k = 0; k < 7; ++k) geList->setTextMatrix(i, 3 + k, row.amounts[k]);
        geList->setTextMatrix(i, 10, row.memberNumber);
        geList->setTextMatrix(i, 11, row.orderNumber);
    }
}

void frmForm1Entry::geList_Enter() {
    const int row = geList->Row();
    const int col = geList->Col();
    const QString text = geList->TextMatrix(row, col);
    if (col == 1) {
        geList->setTextMatrix(row, 1, text.toUpper());
        if (!CheckFormatDate(text)) {
            ui::msgBox(QStringLiteral("Invalid Date Format"), ui::Buttons::Ok, {}, ui::Icon::Information);
            return;
        }
    } else if (col == 2) {
        geList->setTextMatrix(row, 2, text.toUpper());
    } else if (col >= 3 && col <= 9) {
        geList->setTextMatrix(row, col, amountCell(text));
    }
    const int rows = geList->Rows();
    const bool nextNamed = row + 1 < rows && !geList->TextMatrix(row + 1, 2).isEmpty();
    const CellMove move = MoveToNextCell(row, col, rows, otherHospitalLocks(),
                                         !geList->TextMatrix(row, 2).isEmpty(), nextNamed);
    if (move.appended) {
        geList->setRows(rows + 1);
        numberRow(*geList, rows);
    }
    geList->setRow(move.row);
    geList->setCol(move.col);
}

std::optional<form1store::OtherHospitalRow> frmForm1Entry::otherHospitalShown(int row) const {
    if (geList->TextMatrix(row, 10).trimmed().isEmpty()) return std::nullopt;
    // The loaded rows stand at the top of the grid in the order they were loaded (rows typed here
    // come after them, and a deleted one leaves both): the row is the loaded row of its place
    // among them. A row stored without a number shows its position, which another row may hold as
    // its number.
    std::size_t loaded = 0;
    for (int r = 1; r < row; ++r)
        if (!geList->TextMatrix(r, 10).trimmed().isEmpty()) ++loaded;
    if (loaded < otherHospitalsShown_.size()) return otherHospitalsShown_[loaded];
    return std::nullopt;
}

void frmForm1Entry::cmdDelete_Click() {
    const int row = std::max(1, geList->Row());
    // A row the window loaded is deleted only as it was shown; a row typed here is only in the grid.
    if (const std::optional<form1store::OtherHospitalRow> shown = otherHospitalShown(row)) {
        if (!written([&] { form1store::deleteOtherHospitalRow(*shown); })) return;
        std::size_t loaded = 0;
        for (int r = 1; r < row; ++r)
            if (!geList->TextMatrix(r, 10).trimmed().isEmpty()) ++loaded;
        otherHospitalsShown_.erase(otherHospitalsShown_.begin() + static_cast<std::ptrdiff_t>(loaded));
        // The numbered rows below moved up in the table: their hidden numbers, and what the window
        // shows of them, follow. A row stored without a number took none with it.
        if (!shown->unnumbered) {
            const int order = shown->orderNumber.trimmed().toInt();
            for (form1store::OtherHospitalRow& r : otherHospitalsShown_)
                if (const int stored = r.orderNumber.trimmed().toInt(); !r.unnumbered && stored > order)
                    r.orderNumber = QString::number(stored - 1);
        }
        std::size_t next = loaded;
        for (int r = row + 1; r < geList->Rows(); ++r)
            if (!geList->TextMatrix(r, 10).trimmed().isEmpty() && next < otherHospitalsShown_.size())
                geList->setTextMatrix(r, 11, otherHospitalsShown_[next++].orderNumber);
    }
    if (geList->Rows() > 2) {
        geList->removeRow(row);
        for (int r = row; r < geList->Rows(); ++r) numberRow(*geList, r);
    } else {
        for (int c = 1; c <= 10; ++c) geList->setTextMatrix(row, c, QString());
    }
}

void frmForm1Entry::SearchMemberAccount(const QString& memberNumber) {
    memberAccount->setRecordset(
        shared::conn().call(QStringLiteral("Medicare..Medic_GetMemberAccount"), {memberNumber}));
}

void frmForm1Entry::cmdMemberNumber_Click() {
    if (!txtMemberNumber->text().isEmpty()) {
        SearchMemberAccount(txtMemberNumber->text());
        return;
    }
    const QString code = entry::memberTypeCodeAt(cmbType->currentIndex());
    const QString picked = entry::helpers::connected(shared::MemberPicker()).Pick(QString(), code);
    if (picked.isEmpty()) {
        cmdMemberNumber->setFocus();
        return;
    }
    SearchMemberAccount(picked);
    txtMemberNumber->setText(picked);
}

}  // namespace directfiling
