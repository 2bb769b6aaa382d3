// The direct filer's window asks no more of a bill than was billed: a hospital-claim line typed above
// its actual charge, or a doctor's Medicare fee above what he billed, is held to the bill as it is
// typed (a bill typed down takes the amount with it), as the computation windows hold a share; a
// figure within stays as typed; one stored above its bill before the rule is refused at the save.

#include <QTabWidget>

#include "DirectFixture.h"
#include "directfiling/frmDirect.h"
#include "platform/ui/EntryGrid.h"
#include "support/ClerkReach.h"
#include <gtest/gtest.h>

using directfiling::frmDirect;

TEST_F(DirectFixture, AHospitalClaimLineOrADoctorsFeeTypedAboveItsBillIsHeldToIt) {
    auto w = open("9000001D");
    w->show();
    struct Case {
        const char* what;
        int tab;
        ui::EntryGrid* grid;
        int row, bill, amount;
    };
    // Room and board (actual 3,000.00) and the surgeon D2 (billed 1,500.00).
    for (const Case& c : {Case{"room and board", 2, w->geCharges, 1, 1, 2},
                          Case{"surgeon's fee", 3, w->geDoctors, 2, 3, 4}}) {
        SCOPED_TRACE(c.what);
        w->stMed->setCurrentIndex(c.tab);
        ui::EntryGrid& g = *c.grid;
        // The bill as a held amount shows it.
        const QString bill = QString::number(g.TextMatrix(c.row, c.bill).toDouble(), 'f', 2);
        ASSERT_GT(bill.toDouble(), 1000);
        for (const auto& [typed, shown] :
             {std::pair{"9999999999.00", bill}, std::pair{"99,999.00", bill},
              std::pair{"1000.01", QStringLiteral("1000.01")}, std::pair{"0", QStringLiteral("0.00")}}) {
            SCOPED_TRACE(typed);
            ASSERT_TRUE(testing_support::typeIntoEditableCell(g, c.row, c.amount, typed));
            EXPECT_EQ(g.TextMatrix(c.row, c.amount), shown);
        }
        ASSERT_TRUE(testing_support::typeIntoEditableCell(g, c.row, c.amount, "99999"));
        // The bill typed down below the amount takes the amount with it.
        ASSERT_TRUE(testing_support::typeIntoEditableCell(g, c.row, c.bill, "1000"));
        EXPECT_EQ(g.TextMatrix(c.row, c.amount), "1000.00");
    }
    w->cmdSave_Click();
    EXPECT_TRUE(responder_.allAnswered());
    ASSERT_TRUE(w->isSaved);
    EXPECT_EQ(
        one("SELECT printf('%.2f/%.2f', ActualRoomBoard, HospitalClaimRoomBoard) FROM Medicare.tbMedClaim "
            "WHERE IDNum = '9000001D'"),
        "1000.00/1000.00");
    EXPECT_EQ(
        one("SELECT printf('%.2f/%.2f/%.2f', ActualPF, MedicarePF, PatientPF) FROM Medicare.tbMedDoctors "
            "WHERE IDNum = '9000001D' AND DocCode = 'D2'"),
        "1000.00/1000.00/0.00");
    w->hide();

    // Amounts an older save left above their bills: the save names each and stores nothing.
    for (const auto& [what, sql] :
         {std::pair{"Hospital Claim of a. Room and Board",
                    "UPDATE Medicare.tbMedClaim SET HospitalClaimRoomBoard = 99999 "
                    "WHERE IDNum = '9000001D'"},
          std::pair{"Medicare fee of",
                    "UPDATE Medicare.tbMedDoctors SET MedicarePF = 99999 WHERE IDNum = "
                    "'9000001D' AND DocCode = 'D2'"}}) {
        SCOPED_TRACE(what);
        db().execute(QString::fromLatin1(sql));
        const QString before = one("SELECT group_concat(MedicarePF) FROM Medicare.tbMedDoctors") + "|" +
                               one("SELECT HospitalClaimRoomBoard FROM Medicare.tbMedClaim");
        auto again = open("9000001D");
        again->show();
        responder_.expectMessage(what);
        again->cmdSave_Click();
        EXPECT_TRUE(responder_.allAnswered());
        EXPECT_FALSE(again->isSaved);
        EXPECT_EQ(one("SELECT group_concat(MedicarePF) FROM Medicare.tbMedDoctors") + "|" +
                      one("SELECT HospitalClaimRoomBoard FROM Medicare.tbMedClaim"),
                  before);
        again->hide();
        db().execute("UPDATE Medicare.tbMedClaim SET HospitalClaimRoomBoard = 1000 WHERE IDNum = '9000001D'");
        db().execute(
            "UPDATE Medicare.tbMedDoctors SET MedicarePF = 1000 WHERE IDNum = '9000001D' AND DocCode = 'D2'");
    }
}
