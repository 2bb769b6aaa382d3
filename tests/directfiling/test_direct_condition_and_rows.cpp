// The direct filer's window on the demo keeps what its sibling entry windows keep: a claim saved with
// neither Discharged nor Expired chosen opens without a condition and an untouched save keeps it so;
// fees typed on a doctor's row without a code are refused with words, never dropped.

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>

#include <QtTest/QTest>

#include "DirectDemo.h"
#include "directfiling/frmDirect.h"
#include "directfiling/procedures.h"
#include "entry/common/procedures.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/procedures.h"
#include "shared/HospitalComponents.h"
#include "shared/procedures.h"
#include "support/ClerkReach.h"
#include "support/DemoCache.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

namespace {

// The window opened on a number as the main window opens it, and shown.
void openOn(directfiling::frmDirect& w, const QString& idNum) {
    w.setIdNum(idNum);
    w.Form_Load();
    w.show();
    QApplication::processEvents();
}

QString conditionShown(const directfiling::frmDirect& w) {
    return w.optCondition[0]->isChecked()   ? QStringLiteral("D")
           : w.optCondition[1]->isChecked() ? QStringLiteral("E")
                                            : QStringLiteral("none");
}

// A new direct filer, and a living in-patient the demo has no claim for (admission 1000001), each
// opened after a claim the clerk saved Expired and saved with no condition chosen: stored without
// one, it opens without one, and saving it untouched (again and again) keeps it without one; its
// claim Form II would otherwise print the discharge as the day of death.
TEST(DirectCondition, AClaimSavedWithoutAConditionOpensWithoutOneAndAnUntouchedSaveKeepsIt) {
    DirectDemo demo;
    ASSERT_TRUE(demo.signedIn);
    testing_support::ScriptedResponder quiet;
    const QString expired =
        demo.one("SELECT IDNum FROM Medicare.tbMedPatient WHERE IDNum LIKE '%D' ORDER BY IDNum DESC LIMIT 1");
    ASSERT_FALSE(expired.isEmpty());
    ASSERT_EQ(demo.one("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1000001'"), "0");
    ASSERT_EQ(demo.one("SELECT count(*) FROM Patient_Data.tbPatient WHERE IDNum = '1000001'"), "1");
    const auto stored = [&](const QString& id) {
        return demo.one("SELECT quote(Condition) FROM Medicare.tbMedPatient WHERE IDNum = ?", {id});
    };
    for (const char* opened : {"NEW", "1000001"}) {
        SCOPED_TRACE(opened);
        directfiling::frmDirect w;
        w.resize(1000, 720);
        // The claim before: the clerk chose Expired and saved it.
        openOn(w, expired);
        ASSERT_TRUE(testing_support::pressEnabled(*w.optCondition[1]));
        w.cmdSave_Click();
        ASSERT_TRUE(w.isSaved);
        ASSERT_EQ(stored(expired), "'E'");

        openOn(w, QLatin1String(opened));
        EXPECT_EQ(conditionShown(w), "none");
        w.txtPatInfo[2]->setText(QStringLiteral("DELA PAZ"));
        w.cmdSave_Click();
        ASSERT_TRUE(w.isSaved);
        const QString id = w.IdNum().trimmed();
        ASSERT_NE(id, "NEW");
        EXPECT_EQ(stored(id), "''");
        for (int again = 1; again <= 2; ++again) {
            SCOPED_TRACE(again);
            openOn(w, expired);
            QApplication::processEvents();
            openOn(w, id);
            EXPECT_EQ(conditionShown(w), "none");
            w.cmdSave_Click();
            ASSERT_TRUE(w.isSaved);
            EXPECT_EQ(stored(id), "''");
        }
        w.hide();
    }
}

// Fees typed on a doctor's row whose code cell is empty (900.00 / 700.00 / 200.00 on Physician 2 of
// a demo direct filer): the save names the row and stores nothing, the window stays open with the
// fees; the row cleared (Enter on its empty code), the claim saves with its doctors as they were.
TEST(DirectDoctorRows, FeesOnARowWithoutACodeAreRefusedWithWordsNeverDropped) {
    DirectDemo demo;
    ASSERT_TRUE(demo.signedIn);
    // A direct filer with no second physician.
    const QString id = demo.one(
        "SELECT P.IDNum FROM Medicare.tbMedPatient P WHERE P.IDNum LIKE '%D' AND NOT EXISTS (SELECT 1 FROM "
        "Medicare.tbMedDoctors D WHERE D.IDNum = P.IDNum AND D.DocType = 'P2') ORDER BY P.IDNum LIMIT 1");
    ASSERT_FALSE(id.isEmpty());
    const auto doctors = [&] {
        return demo.one(
            "SELECT ifnull(group_concat(DocCode || ':' || DocType || ':' || ifnull(ActualPF, 0) || '/' || "
            "ifnull(MedicarePF, 0) || '/' || ifnull(PatientPF, 0), ' '), '') FROM (SELECT * FROM "
            "Medicare.tbMedDoctors WHERE IDNum = ? ORDER BY DocCode)",
            {id});
    };
    const auto stamp = [&] {
        return demo.one(
            "SELECT ifnull(DateSaved, '') || ifnull(UserID, '') FROM Medicare.tbMedPatient "
            "WHERE IDNum = ?",
            {id});
    };
    const QString before = doctors(), savedBefore = stamp();
    directfiling::frmDirect w;
    w.resize(1000, 720);
    testing_support::ScriptedResponder r;
    openOn(w, id);
    w.stMed->setCurrentIndex(3);
    ASSERT_TRUE(w.geDoctors->TextMatrix(4, 1).trimmed().isEmpty());
    const char* fees[] = {"900.00", "700.00", "200.00"};
    for (int col = 3; col <= 5; ++col)
        ASSERT_TRUE(
            testing_support::typeIntoEditableCell(*w.geDoctors, 4, col, QLatin1String(fees[col - 3])));
    r.expectMessage("Physician 2 has no doctor's code but shows an Actual fee (\"900.00\")");
    w.cmdSave_Click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_FALSE(w.isSaved);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geDoctors->TextMatrix(4, 3).trimmed(), "900.00");
    EXPECT_EQ(doctors(), before);
    EXPECT_EQ(stamp(), savedBefore);

    // Enter on the row's empty code clears it; the save then goes through, the doctors as stored.
    w.geDoctors->setRow(4);
    w.geDoctors->setCol(1);
    QTest::keyClick(w.geDoctors, Qt::Key_Return);
    EXPECT_TRUE(w.geDoctors->TextMatrix(4, 3).trimmed().isEmpty());
    w.cmdSave_Click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_TRUE(w.isSaved);
    EXPECT_EQ(doctors(), before);
}

}  // namespace
