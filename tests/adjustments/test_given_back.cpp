// An item cut in a stored slashing and given back in a slashing window counts its bill again: a
// cut leaves the line allowed nothing (quantity and amount 0), and the give-back must not leave
// those zeros as what the insurer is asked for. An allowance the clerk set in over-medication
// stays, where the window's tag is meant to change the flag only.
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <string>

#include <QtTest/QTest>

#include "AdjustmentsFixture.h"
#include "FakeOpener.h"
#include "adjustments/frmNewSlashing.h"
#include "adjustments/frmSlashing.h"
#include "adjustments/frmSlashingNew.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

namespace adjustments_test {
namespace {

using adjustments::frmNewSlashing;
using adjustments::frmSlashing;
using adjustments::frmSlashingNew;
using testing_support::ScriptedResponder;

struct GivenBack : ::testing::Test, AdjustmentsFixture {
    FakeOpener opener;
    ~GivenBack() override { adjustments::openings() = {}; }

    std::string one(const QString& sql) {
        const db::Recordset rs = db().query(sql);
        return rs.isEmpty() ? std::string("none") : rs.at(0, 0).toText().toStdString();
    }
    // A line of the clerk's copy: cut mark, allowed quantity and amount.
    std::string copyLine(const char* refNum) {
        return one(QStringLiteral("SELECT isCompensable || '/' || printf('%g', QtyAllowed) || '/' || "
                                  "printf('%.2f', AmountAllowed) FROM Medicare.Medic_DumpCompensable WHERE "
                                  "IDNum = '1001' AND RefNum = '%1'")
                       .arg(QLatin1String(refNum)));
    }
    // The line's compensable item as the statement of account and the shares read it.
    std::string compensableLine(const char* refNum) {
        return one(QStringLiteral("SELECT IsCompensable || '/' || printf('%.2f', Amount) FROM "
                                  "Medicare.Medic_Compensable WHERE IDNum = '1001' AND RefNum = '%1'")
                       .arg(QLatin1String(refNum)));
    }
    // The clerk's stored slashing holds the line with these tag and allowances.
    void stored(const char* refNum, int cut, double quantity, double amount) {
        db().execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET isCompensable = ?, QtyAllowed = ?, "
                                    "AmountAllowed = ? WHERE IDNum = '1001' AND RefNum = ?"),
                     {cut, quantity, amount, QString::fromLatin1(refNum)});
    }
};

// How each design is opened, activated and its tags kept.
struct Design {
    const char* name;
    bool perUser;  // whose copy it works on: the clerk's own, or the claim's one copy
    bool rebuilds;  // whether a tag rebuilds the compensable items at once
    std::function<void(FakeOpener&, const char*)> giveBack;  // activate, tag the line, keep, close
};

const Design kDesigns[] = {
    {"first design (SlashingForm 1 and others)", true, true,
     [](FakeOpener& opener, const char* refNum) {
         frmSlashing& w = frmSlashing::instance();
         requestClaim(w, &opener);
         w.Form_Load();
         w.cmdActivate->click();
         tagRow(w, QString::fromLatin1(refNum));
         w.cmdExit->click();
     }},
    {"second design (SlashingForm 2)", false, true,
     [](FakeOpener& opener, const char* refNum) {
         frmSlashingNew& w = frmSlashingNew::instance();
         requestClaim(w, &opener);
         w.setDepartment(QStringLiteral("BILLING"));
         w.setRefreshed(false);
         w.Form_Load();
         w.cmdActivate->click();
         tagRow(w, QString::fromLatin1(refNum));
         w.cmdExit->click();
     }},
    {"third design (SlashingForm 3)", true, false,
     [](FakeOpener& opener, const char* refNum) {
         frmNewSlashing& w = frmNewSlashing::instance();
         requestClaim(w, &opener);
         w.Form_Load();
         w.cmdActivate->click();
         tagRow(w, QString::fromLatin1(refNum));
         ScriptedResponder r;
         r.expectMessage(QStringLiteral("Data saved successfully!"));
         w.cmdSave->click();
         EXPECT_TRUE(r.allAnswered());
         w.closeWindow();
     }},
};

// The laboratory line (billed 1,000.00 for 1) stands cut in the stored slashing as a cut leaves
// it, allowed nothing; given back, it is allowed its bill again and counts 1,000.00.
TEST_F(GivenBack, AnItemCutInTheStoredSlashingComesBackWithItsBill) {
    for (const Design& d : kDesigns) {
        SCOPED_TRACE(d.name);
        db().execute("DELETE FROM Medicare.Medic_DumpCompensable");
        db().execute("DELETE FROM Medicare.Medic_Compensable");
        activate(QStringLiteral("CLERK1"), d.perUser);
        stored("LB-1", 1, 0, 0);
        d.giveBack(opener, "LB-1");
        EXPECT_EQ(copyLine("LB-1"), "0/1/1000.00");
        if (d.rebuilds) {
            EXPECT_EQ(compensableLine("LB-1"), "0/1000.00");
        }
    }
}

// A drug line the clerk allowed 900.00 of its 1,500.00 in over-medication, cut and given back in
// the first design, whose tag changes the cut mark only: the allowance the clerk set stays.
TEST_F(GivenBack, TheFirstDesignKeepsAnOverMedicationAllowanceOfAnItemGivenBack) {
    activate(QStringLiteral("CLERK1"));
    stored("PH-1", 1, 3, 900);
    kDesigns[0].giveBack(opener, "PH-1");
    EXPECT_EQ(copyLine("PH-1"), "0/3/900.00");
    EXPECT_EQ(compensableLine("PH-1"), "0/900.00");
}

}  // namespace
}  // namespace adjustments_test
