/*
 * Puts claims through other windows by working their widgets with simulated keys, clicks and
 * signals, mostly on windows fetched through instance(), so what one call leaves in a window is
 * still there for the next. The functions for a whole window share a course: load or show the
 * window, narrow its list to the claim, act on the matching row, then answer. Purging and refiling
 * take their answer from the database afterwards; receiving, reprinting and batch printing answer
 * from the row found and the button pressed. Claims are read through the connection of
 * shared::app(), so that must be set up first.
 */
#include "ClerkSteps.h"
#include "ClerkReach.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>

#include "claimprint/ReprintWindow.h"
#include "claimprint/procedures.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/EntryGrid.h"
#include "reference/frmPurging.h"
#include "shared/AppContext.h"
#include "shared/PickWidgets.h"
#include "platform/db/TransmittalCategory.h"
#include "transmittal/frmTransmittalByBatch.h"
#include "transmittal/frmTransmittalReport.h"
#include "transmittal/frmViewTransmittal.h"
#include "transmittal/transmittal_store.h"

namespace testing_support {

void typeOver(QLineEdit& box, const QString& text) {
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&box, Qt::Key_End, Qt::ShiftModifier);
    // Typing no characters would send no key and leave the selected text standing, so emptying the
    // box needs Delete.
    if (text.isEmpty())
        QTest::keyClick(&box, Qt::Key_Delete);
    else
        QTest::keyClicks(&box, text);
}

void typeIntoCell(ui::EntryGrid& grid, int row, int col, const QString& text) {
    grid.setRow(row);
    grid.setCol(col);
    if (text.isEmpty()) {
        QTest::keyClick(&grid, Qt::Key_Delete);
        return;
    }
    // Asked again before each key, because a key may open the editor: with "12", the "1" goes to
    // the grid and, if that starts editing, the "2" and the Enter go to the editor box.
    const auto target = [&grid]() -> QWidget* {
        if (grid.isEditing()) return grid.findChild<QLineEdit*>(QStringLiteral("entryGridEditor"));
        return &grid;
    };
    for (const QChar ch : text) QTest::keyClicks(target(), QString(ch));
    QTest::keyClick(target(), Qt::Key_Return);
}

void typeIntoCell(QTableWidget& grid, int row, int col, const QString& text) {
    QLineEdit* box = testing_support::openCellBox(grid, row, col);
    // Where no box opens, nothing is typed and the caller is not told.
    if (!box) return;
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    // The box commits and closes through a posted call.
    QCoreApplication::sendPostedEvents();
}

void pickDate(QDateEdit& picker, const QDate& day) {
    const auto step = [&picker](QDateTimeEdit::Section section, int by) {
        picker.setCurrentSection(section);
        for (int k = 0; k < std::abs(by); ++k) QTest::keyClick(&picker, by > 0 ? Qt::Key_Up : Qt::Key_Down);
    };
    // Each difference is taken from the date the step before left, and the day comes last because
    // a shorter month can pull it back. From 31 January 2024 to 15 February, the month step gives
    // 29 February, so the day steps down 14 times.
    step(QDateTimeEdit::YearSection, day.year() - picker.date().year());
    step(QDateTimeEdit::MonthSection, day.month() - picker.date().month());
    step(QDateTimeEdit::DaySection, day.day() - picker.date().day());
}

bool purgeInPurgingWindow(const QString& idNum) {
    reference::frmPurging& w = reference::frmPurging::instance();
    w.Form_Load();
    w.DTstart->setDate(QDate(1990, 1, 1));
    // Item 0 of the list is passed over; each other category is searched in turn until one shows
    // the claim.
    for (int category = 1; category < w.cmbPurging->count(); ++category) {
        w.cmbPurging->setCurrentIndex(category);
        w.txtName->clear();
        w.cmdSearch->click();
        for (int r = 0; r < w.gridPurging->rowCount(); ++r) {
            // Only the cell is trimmed, so idNum must come without spaces around it.
            if (shared::cellText(*w.gridPurging, r, 1).trimmed() != idNum) continue;
            w.gridPurging->setCurrentCell(r, 0);
            if (shared::cellText(*w.gridPurging, r, 0) != QLatin1String("*")) w.cmdTag->click();
            w.cmdDelete->click();
            // Leaves at the first matching row, so the loops do not go on over a list the deletion
            // may have changed.
            return !db::claimOnFile(shared::app().db(), idNum);
        }
    }
    return false;
}

bool refileInTransmittalWindow(const QString& idNum) {
    transmittal::frmTransmittalReport& w = transmittal::frmTransmittalReport::instance();
    w.Form_Load();
    // A click toggles the box, so it is pressed only when unticked.
    if (!w.chkRefiled->isChecked()) w.chkRefiled->click();
    const db::Recordset type = shared::app().db().query(
        QStringLiteral("SELECT CAST(ifnull(MemberType, '1') AS INTEGER) FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {idNum});
    // Stored types count from 1 and list items from 0: type 3 picks item 2. A NULL type counts as
    // 1, and one outside the list leaves the selection as it was.
    if (!type.isEmpty() && type.at(0, 0).toInt() >= 1 && type.at(0, 0).toInt() <= w.cmbType->count()) {
        // Picked from the list, as the clerk picks it.
        w.cmbType->setCurrentIndex(type.at(0, 0).toInt() - 1);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so it
        // is emitted by hand.
        emit w.cmbType->activated(type.at(0, 0).toInt() - 1);
    }
    // Refiled is what the claim holds afterwards, not what the window's list took: a refiling the
    // window did not generate stored nothing.
    const auto refiling = [&idNum] {
        const db::Recordset rs = shared::app().db().query(
            QStringLiteral("SELECT ifnull(TagRefiled, 0), ifnull(RefiledDate, ''), ifnull(RefiledNum, '') "
                           "FROM Medicare.tbMedPatient WHERE IDNum = ?"),
            {idNum});
        // An empty list means the claim has no row, which the final test tells apart from an
        // untagged claim.
        return rs.isEmpty() ? QStringList() : QStringList{rs.at(0, 0).toText(), rs.at(0, 1).toText(), rs.at(0, 2).toText()};
    };
    const QStringList before = refiling();
    typeOver(*w.txtAdmNum, idNum);
    w.cmdAdd->click();
    if (transmittal::isWaiting(idNum)) w.cmdGenerate->click();
    w.hide();
    const QStringList after = refiling();
    // A claim already refiled has the tag at "1" beforehand, so the tag alone proves nothing: the
    // date or number must differ too.
    return !after.isEmpty() && after.at(0) == QLatin1String("1") && after != before;
}

bool receiveInTaggingTab(const QString& idNum) {
    const db::Recordset claim = shared::app().db().query(
        QStringLiteral("SELECT date(CASE WHEN ifnull(TagRefiled, 0) = 1 THEN RefiledDate ELSE TransDate END), "
                       "CAST(ifnull(MemberType, '') AS INTEGER) FROM Medicare.tbMedPatient WHERE IDNum = ? AND "
                       "(TagTransmittal = 1 OR TagRefiled = 1)"),
        {idNum});
    // date() gives NULL for a missing or unreadable date, and then there is no day to search.
    if (claim.isEmpty() || claim.at(0, 0).isNull()) return false;
    transmittal::frmViewTransmittal& w = transmittal::frmViewTransmittal::instance();
    w.setViewType(QStringLiteral("Tagging"));
    w.Form_Load();
    const int type = claim.at(0, 1).toInt();
    // A NULL type becomes 0 here and ends the call, whereas refiling takes it as 1.
    if (type < 1 || type > w.cmbMedType3->count()) return false;
    pickDate(*w.dtpDate3, QDate::fromString(claim.at(0, 0).toText(), Qt::ISODate));
    w.cmbMedType3->setCurrentIndex(type - 1);
    emit w.cmbMedType3->activated(type - 1);
    w.cmdSearch3->click();
    if (!w.chkShow->isChecked()) w.chkShow->click();
    bool saved = false;
    for (int r = 0; r < w.grdPHICReceived->rowCount() && !saved; ++r) {
        const QTableWidgetItem* item = w.grdPHICReceived->item(r, 1);
        if (!item || item->text().trimmed() != idNum.trimmed()) continue;
        w.grdPHICReceived->scrollToItem(item);
        QTest::mouseClick(w.grdPHICReceived->viewport(), Qt::LeftButton, {},
                          w.grdPHICReceived->visualItemRect(item).center());
        // Save is pressed only if the click left this row selected; otherwise the answer stays
        // false.
        if (!w.isSelected(r)) break;
        w.cmdSave->click();
        saved = true;
    }
    w.hide();
    return saved;
}

namespace {

// Clicks the row of a table whose column holds the text; answers whether one did.
bool clickRow(QTableWidget& grid, int column, const QString& text) {
    for (int row = 0; row < grid.rowCount(); ++row) {
        const QTableWidgetItem* item = grid.item(row, column);
        if (!item || item->text().trimmed() != text.trimmed()) continue;
        // Scrolling comes first because the item's rectangle is in viewport coordinates, and a
        // click outside the visible part would miss the row.
        grid.scrollToItem(item);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(item).center());
        return true;
    }
    return false;
}

}  // namespace

bool reprintPartsThreeAndFour(const QString& idNum, bool filedClaimsWindow) {
    auto& procedures = shared::app().db().procedures();
    // The procedures stay registered on the connection, so a later call finds them and skips this.
    if (!procedures.contains(QStringLiteral("Medicare.Medic_GetComputedClaims")))
        claimprint::registerClaimPrintProcedures(procedures);
    // The cast gives both branches one type, since references to two sibling classes do not
    // convert to each other.
    claimprint::ReprintWindow& w = filedClaimsWindow
                                       ? static_cast<claimprint::ReprintWindow&>(claimprint::frmFiledClaimsPrint::instance())
                                       : claimprint::frmContinuousPrint::instance();
    w.show();
    typeOver(*w.txtSearch, idNum.trimmed());
    w.cmdSearch->click();
    const bool listed = clickRow(*w.grdPrint, 1, idNum);
    // Print is held back when no row matched, so a row left selected is not printed instead.
    if (listed) w.cmdPrint->click();
    w.hide();
    return listed;
}

bool printTransmittalBatch(const QString& idNum) {
    const db::Recordset claim = shared::app().db().query(
        QStringLiteral("SELECT date(TransDate), ifnull(TransBatch, 1), ifnull(BatchType, 'O'), "
                       "CAST(claimMemberType(MemberType) AS INTEGER), TransmittalNum, %1 FROM "
                       "Medicare.tbMedPatient P WHERE IDNum = ? AND TagTransmittal = 1 AND "
                       "trim(ifnull(TransmittalNum, '')) <> ''")
            .arg(db::transmittalCategorySql(QStringLiteral("P"))),
        {idNum.trimmed()});
    if (claim.isEmpty()) return false;
    transmittal::frmTransmittalByBatch& b = transmittal::frmTransmittalByBatch::instance();
    // What the transmittal window hands over for the claim's day and kind.
    b.MedicType = claim.at(0, 3).toInt() - 1;
    b.TransDate = QDate::fromString(claim.at(0, 0).toText(), Qt::ISODate);
    b.PatientType = claim.at(0, 1).toInt();
    b.BatchType = claim.at(0, 2).toText();
    // Follows from the batch type: "D" gives true, while a NULL type was read as "O" and gives
    // false.
    b.DirectFile = b.BatchType == QLatin1String("D");
    b.TransMemType = claim.at(0, 5).toText();
    b.Refiled = 0;
    b.Form_Load();
    b.show();
    b.tabTransmittal->setCurrentIndex(0);
    // The row is found by the claim's transmittal number, not by idNum, as the list is one of
    // batches.
    const bool listed = clickRow(*b.grdBatch, 1, claim.at(0, 4).toText());
    if (listed) b.cmdGenerate->click();
    b.hide();
    return listed;
}

}  // namespace testing_support
