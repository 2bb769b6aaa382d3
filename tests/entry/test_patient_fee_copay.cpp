// After the clerk changes a doctor's Actual fee in the entry windows, the Patient fee is worked out
// again with the Medicare fee, so Form II (which prints the stored patient fee) and the eClaims file
// (which sends Actual less Medicare as the doctor's co-pay) read one figure for one doctor.

#include <QLineEdit>
#include <QTest>
#include <functional>

#include "EntryFixture.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "platform/ui/EntryGrid.h"
#include "support/ClerkReach.h"
#include <gtest/gtest.h>

namespace {

class PatientFeeCoPayTest : public EntryFixture {
  protected:
    std::vector<std::pair<const char*, std::function<std::unique_ptr<entry::EntryWindow>()>>> windows() {
        return {{"case rate", [this] { return std::unique_ptr<entry::EntryWindow>(open("1001")); }},
                {"second", [this] { return std::unique_ptr<entry::EntryWindow>(openSecond("1001")); }},
                {"first", [this] { return std::unique_ptr<entry::EntryWindow>(openFirst("1001")); }}};
    }
    static int billedRow(const ui::EntryGrid& g) {
        for (int r = 1; r < g.Rows(); ++r)
            if (!g.TextMatrix(r, 1).trimmed().isEmpty() && !g.isRowHidden(r) && g.isEditable(r, 3) &&
                g.isEditable(r, 4) && g.TextMatrix(r, 3).toDouble() > 0)
                return r;
        return -1;
    }
    void reset() {
        db().execute("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = '1001'");
        db().execute("DELETE FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
        db().execute("DELETE FROM Medicare.tbMedClaim WHERE IDNum = '1001'");
    }
};

TEST_F(PatientFeeCoPayTest, StoredPatientFeeIsWhatTheEClaimsFileSendsAsCoPay) {
    // What the clerk types last on the doctor's row, after his bill of 2,500.00 and Medicare fee of
    // 2,000.00: each is one way a clerk changes the row before he saves.
    struct Step {
        const char* name;
        int column;
        const char* typed;
        bool enter = true;  // else the clerk clicks the next cell, the Services box, without Enter
    };
    for (const Step& step : {Step{"bill corrected upwards, as on a late charge", 3, "3000.00"},
                             Step{"patient fee typed over", 5, "9000.00"},
                             Step{"patient fee typed over, then the next cell clicked", 5, "9000.00", false}}) {
        SCOPED_TRACE(step.name);
        for (const auto& [name, openWindow] : windows()) {
            SCOPED_TRACE(name);
            auto w = openWindow();
            w->show();
            w->stMed->setCurrentIndex(3);
            ui::EntryGrid& g = *w->geDoctors;
            const int row = billedRow(g);
            ASSERT_GT(row, 0);
            const QString code = g.TextMatrix(row, 1).trimmed();
            ASSERT_TRUE(testing_support::typeIntoEditableCell(g, row, 3, "2500.00"));
            ASSERT_TRUE(testing_support::typeIntoEditableCell(g, row, 4, "2000.00"));
            const QString before = QStringLiteral("%1/%2/%3").arg(g.TextMatrix(row, 3).trimmed(),
                                                                 g.TextMatrix(row, 4).trimmed(),
                                                                 g.TextMatrix(row, 5).trimmed());
            if (step.enter) {
                ASSERT_TRUE(testing_support::typeIntoEditableCell(g, row, step.column, step.typed));
            } else {
                ASSERT_TRUE(testing_support::clickShownCell(g, row, step.column));
                ASSERT_TRUE(g.isEditable(row, step.column));
                QTest::keyClicks(&g, QString::fromLatin1(step.typed).left(1));
                QTest::keyClicks(g.findChild<QLineEdit*>(QStringLiteral("entryGridEditor")),
                                 QString::fromLatin1(step.typed).mid(1));
                ASSERT_TRUE(testing_support::clickShownCell(g, row, 6));
            }
            const QString shown = QStringLiteral("%1/%2/%3").arg(g.TextMatrix(row, 3).trimmed(),
                                                                g.TextMatrix(row, 4).trimmed(),
                                                                g.TextMatrix(row, 5).trimmed());
            w->cmdSave_Click();
            ASSERT_TRUE(w->blnEntrySaved) << shown.toStdString();
            // Form II prints PatientPF; the eClaims file sends max(ActualPF - MedicarePF, 0).
            EXPECT_EQ(one("SELECT printf('%.2f', PatientPF) FROM Medicare.tbMedDoctors WHERE IDNum = '1001' "
                          "AND DocCode = ?",
                          {code}),
                      one("SELECT printf('%.2f', max(ActualPF - MedicarePF, 0)) FROM Medicare.tbMedDoctors "
                          "WHERE IDNum = '1001' AND DocCode = ?",
                          {code}))
                << "grid showed " << before.toStdString() << " then " << shown.toStdString();
            w->hide();
            reset();
        }
    }
}

}  // namespace
