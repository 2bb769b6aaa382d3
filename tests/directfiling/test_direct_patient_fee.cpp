// The direct filer's window stores a doctor's patient fee that is his bill less his Medicare fee,
// what Form II prints and what the eClaims file sends as the doctor's co-pay.

#include <QApplication>
#include <QTabWidget>

#include "DirectDemo.h"
#include "directfiling/frmDirect.h"
#include "platform/ui/EntryGrid.h"
#include "support/ClerkReach.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

namespace {

// Both steps must store the same patient fee, 2000.00 - 1500.00 = 500.00: the 9000.00 typed over
// it in the second step may not survive the save.
TEST(DirectPatientFee, TheStoredPatientFeeIsTheCoPayTheFileSends) {
    DirectDemo demo;
    ASSERT_TRUE(demo.signedIn);
    const QString id = demo.one(
        "SELECT P.IDNum FROM Medicare.tbMedPatient P WHERE P.IDNum LIKE '%D' AND EXISTS (SELECT 1 FROM "
        "Medicare.tbMedDoctors D WHERE D.IDNum = P.IDNum) ORDER BY P.IDNum LIMIT 1");
    ASSERT_FALSE(id.isEmpty());
    // What the clerk types last on the doctor's row, after his bill of 2,000.00 and Medicare fee of
    // 1,500.00.
    struct Step {
        const char* name;
        int column;
        const char* typed;
    };
    // The first step types the Medicare fee again, so that column 4 is the last one touched; the
    // second ends on column 5. The demo is shared, so the second window opens on what the first
    // one saved, and types the bill and the Medicare fee anew.
    for (const Step& step : {Step{"Medicare fee typed within the bill", 4, "1500.00"},
                             Step{"patient fee typed over", 5, "9000.00"}}) {
        SCOPED_TRACE(step.name);
        directfiling::frmDirect w;
        w.resize(1000, 720);
        testing_support::ScriptedResponder r;
        w.setIdNum(id);
        w.Form_Load();
        w.show();
        QApplication::processEvents();
        w.stMed->setCurrentIndex(3);
        ui::EntryGrid& g = *w.geDoctors;
        // Takes the first row below the heading that has a doctor's code and lets both fees be
        // typed. If there is none, row stays -1 and the assertion below stops the test.
        int row = -1;
        for (int i = 1; i < g.Rows() && row < 0; ++i)
            if (!g.TextMatrix(i, 1).trimmed().isEmpty() && g.isEditable(i, 3) && g.isEditable(i, 4)) row = i;
        ASSERT_GT(row, 0);
        const QString code = g.TextMatrix(row, 1).trimmed();
        ASSERT_TRUE(testing_support::typeIntoEditableCell(g, row, 3, "2000.00"));
        ASSERT_TRUE(testing_support::typeIntoEditableCell(g, row, 4, "1500.00"));
        ASSERT_TRUE(testing_support::typeIntoEditableCell(g, row, step.column, step.typed));
        // Read before the save, so a failure tells what the clerk saw and not what was stored.
        const QString shown = g.TextMatrix(row, 3).trimmed() + "/" + g.TextMatrix(row, 4).trimmed() + "/" +
                              g.TextMatrix(row, 5).trimmed();
        w.cmdSave_Click();
        ASSERT_TRUE(w.isSaved) << shown.toStdString();
        // The expected fee is worked out from the bill and Medicare fee as stored, never below
        // zero. Both sides are formatted to two decimals and compared as text, so a floating-point
        // remainder cannot fail the test.
        EXPECT_EQ(
            demo.one("SELECT printf('%.2f', PatientPF) FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocCode = ?",
                     {id, code}),
            demo.one("SELECT printf('%.2f', max(ActualPF - MedicarePF, 0)) FROM Medicare.tbMedDoctors WHERE "
                     "IDNum = ? AND DocCode = ?",
                     {id, code}))
            << id.toStdString() << " doctor " << code.toStdString() << ", grid showed " << shown.toStdString();
    }
}

}  // namespace
