// Fees typed on a doctor's row with no code, in the entry window of every generation: the save names
// the row and stores nothing, never drops the fees; a row that showed a doctor at opening and whose
// code the clerk cleared still takes that doctor off. A doctor the clerk replaces takes his
// out-patient service dates with him, so that Form II prints only the dates of the doctors on the
// claim.

#include <QLineEdit>
#include <QTabWidget>
#include <functional>

#include <QtTest/QTest>

#include "EntryFixture.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "support/ClerkReach.h"
#include <gtest/gtest.h>

namespace {

class EntryDoctorRowsTest : public EntryFixture {
  protected:
    std::vector<std::pair<const char*, std::function<std::unique_ptr<entry::EntryWindow>()>>> generations() {
        return {{"case rate", [this] { return std::unique_ptr<entry::EntryWindow>(open("1001")); }},
                {"second", [this] { return std::unique_ptr<entry::EntryWindow>(openSecond("1001")); }},
                {"first", [this] { return std::unique_ptr<entry::EntryWindow>(openFirst("1001")); }}};
    }
    QString stored() {
        return one("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1001'") + "|" +
               one("SELECT ifnull(group_concat(DocCode || ':' || ifnull(ActualPF, 0), ' '), '') FROM "
                   "(SELECT * FROM Medicare.tbMedDoctors WHERE IDNum = '1001' ORDER BY DocCode)");
    }
};

TEST_F(EntryDoctorRowsTest, FeesOnARowWithoutACodeAreRefusedWithWordsInEveryGeneration) {
    for (const auto& [name, openWindow] : generations()) {
        SCOPED_TRACE(name);
        const QString before = stored();
        auto w = openWindow();
        w->show();
        w->stMed->setCurrentIndex(3);
        ui::EntryGrid& g = *w->geDoctors;
        // The first row the grid shows empty, where the clerk can type a fee.
        int row = -1;
        for (int r = 1; r < g.Rows() && row < 0; ++r)
            if (g.TextMatrix(r, 1).trimmed().isEmpty() && g.TextMatrix(r, 2).trimmed().isEmpty() &&
                !g.isRowHidden(r) && g.isEditable(r, 3))
                row = r;
        ASSERT_GT(row, 0);
        ASSERT_TRUE(testing_support::typeIntoEditableCell(g, row, 3, "900.00"));
        responder_.expectMessage("has no doctor's code but shows an Actual fee (\"900.00\")");
        w->cmdSave_Click();
        EXPECT_TRUE(responder_.allAnswered());
        EXPECT_FALSE(w->blnEntrySaved);
        EXPECT_EQ(g.TextMatrix(row, 3).trimmed(), "900.00");
        EXPECT_EQ(stored(), before);

        // The fees taken back (the window carried the Actual fee on), the claim saves; a shown doctor
        // whose code is cleared leaves it.
        for (int col = 3; col <= 5; ++col) {
            if (g.isEditable(row, col)) {
                ASSERT_TRUE(testing_support::typeIntoEditableCell(g, row, col, ""));
            }
        }
        int shown = -1;
        for (int r = 1; r < g.Rows() && shown < 0; ++r)
            if (!g.TextMatrix(r, 1).trimmed().isEmpty() && r != 1) shown = r;
        ASSERT_GT(shown, 0);
        const QString gone = g.TextMatrix(shown, 1).trimmed();
        // The code cleared in its cell's box as the clerk does it: the cell double-clicked (its code
        // selected), Delete, Enter.
        ASSERT_TRUE(testing_support::doubleClickShownCell(g, shown, 1));
        auto* editor = g.findChild<QLineEdit*>("entryGridEditor");
        ASSERT_TRUE(editor && g.isEditing());
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(g.TextMatrix(shown, 1).trimmed().isEmpty());
        w->cmdSave_Click();
        EXPECT_TRUE(responder_.allAnswered());
        EXPECT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(
            one("SELECT count(*) FROM Medicare.tbMedDoctors WHERE IDNum = '1001' AND DocCode = ?", {gone}),
            "0");
        w->hide();
        db().execute("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = '1001'");
        db().execute("DELETE FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
    }
}

// A doctor the clerk replaces in the grid leaves the claim with his service dates: the services
// window has no tab for him, so dates left behind would print on Form II as the claim's first and
// last out-patient visits. The doctor kept keeps his dates.
TEST_F(EntryDoctorRowsTest, AReplacedDoctorsServiceDatesLeaveWithHimInEveryGeneration) {
    for (const auto& [name, openWindow] : generations()) {
        SCOPED_TRACE(name);
        {
            auto w = openWindow();
            w->show();
            w->cmdSave_Click();
            ASSERT_TRUE(w->blnEntrySaved);
            w->hide();
        }
        ASSERT_EQ(one("SELECT group_concat(DocCode, ' ') FROM (SELECT DocCode FROM Medicare.tbMedDoctors "
                      "WHERE IDNum = '1001' ORDER BY DocCode)"),
                  "D1 D2");
        // The dates as the services window stores them: D2's lie outside D1's.
        db().execute(
            "INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum, DateDischarges, GroupNum) "
            "VALUES ('1001', 'D1', 1, '2024-03-02 00:00:00', 1), ('1001', 'D1', 2, '2024-03-04 00:00:00', "
            "1), "
            "('1001', 'D2', 1, '2024-03-01 00:00:00', 1), ('1001', 'D2', 2, '2024-03-10 00:00:00', 1)");
        ASSERT_EQ(shared::GetFirstOutDischargeDate("1001"), "3/1/2024");

        auto w = openWindow();
        w->show();
        w->stMed->setCurrentIndex(3);
        ui::EntryGrid& g = *w->geDoctors;
        int row = -1;
        for (int r = 1; r < g.Rows() && row < 0; ++r)
            if (g.TextMatrix(r, 1).trimmed() == "D2") row = r;
        ASSERT_GT(row, 0);
        // The code replaced in its cell's box: the cell double-clicked (its code selected), the new
        // code typed over it, Enter.
        ASSERT_TRUE(testing_support::doubleClickShownCell(g, row, 1));
        auto* editor = g.findChild<QLineEdit*>("entryGridEditor");
        ASSERT_TRUE(editor && g.isEditing());
        QTest::keyClicks(editor, "D3");
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_EQ(g.TextMatrix(row, 1).trimmed(), "D3");
        w->cmdSave_Click();
        EXPECT_TRUE(responder_.allAnswered());
        EXPECT_TRUE(w->blnEntrySaved);
        w->hide();
        EXPECT_EQ(one("SELECT group_concat(DocID || ':' || date(DateDischarges), ' ') FROM (SELECT * FROM "
                      "Medicare.tbMedicOutDischarges WHERE IDNum = '1001' ORDER BY DocID, OrderNum)"),
                  "D1:2024-03-02 D1:2024-03-04");
        // What Form II prints as the first and last out-patient dates.
        EXPECT_EQ(shared::GetFirstOutDischargeDate("1001"), "3/2/2024");
        EXPECT_EQ(shared::GetLastOutDischargeDate("1001"), "3/4/2024");

        db().execute("DELETE FROM Medicare.tbMedicOutDischarges WHERE IDNum = '1001'");
        db().execute("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = '1001'");
        db().execute("DELETE FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
    }
}

}  // namespace
