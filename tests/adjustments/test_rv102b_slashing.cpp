// Two workstations on one data folder, the slashing and over-medication windows of one claim:
// what another user stored while a window was open is still stored after that window's save, or
// the save is refused with words; a pharmacy user slashes the pharmacy's lines of a claim billing
// posted.
#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <QtTest/QTest>

#include "AdjustmentsFixture.h"
#include "FakeOpener.h"
#include "adjustments/AllocationProcedures.h"
#include "adjustments/frmNewSlashing.h"
#include "adjustments/frmOverMedication.h"
#include "adjustments/frmOverMedicationNew.h"
#include "adjustments/frmSlashingNew.h"
#include "computation/procedures.h"
#include "payments/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace adjustments_test {
namespace second_users_copies {

using adjustments::frmNewSlashing;
using adjustments::frmOverMedication;
using adjustments::frmOverMedicationNew;
using adjustments::frmSlashingNew;

void registerMore(db::ProcedureRegistry& r) {
    adjustments::registerAllocationAdjustmentProcedures(r);
    computation::registerSaveProcedures(r);
    payments::registerPaymentProcedures(r);
}
void registerAll(db::ProcedureRegistry& r) {
    adjustments::registerAdjustmentProcedures(r);
    registerMore(r);
}

// Answers every box as the clerk would (Yes to a question, OK to the rest) and keeps what was said;
// a modal window is driven by `modal` when one is given.
struct Answers : ui::Responder {
    QStringList said;
    std::function<void(QDialog&)> modal;
    ui::ResponderScope scope{*this};
    ui::Answer message(const ui::MessageRequest& request) override {
        said << request.text;
        if (request.text.contains(QLatin1String("Items already been post by")) &&
            request.buttons == ui::Buttons::YesNo)
            return ui::Answer::No;  // the clerk declines to view
        return request.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& dialog) override {
        if (modal) modal(dialog);
        return dialog.result();
    }
    bool saidAny(const char* part) const {
        for (const QString& s : said)
            if (s.contains(QLatin1String(part))) return true;
        return false;
    }
};

struct SlashingAtTwoStations : ::testing::Test, AdjustmentsFixture {
    testing_support::SecondWorkstation second{context(), folder(), QStringLiteral("SUPER2"), registerAll};
    FakeOpener opener[2];

    SlashingAtTwoStations() {
        registerMore(db().procedures());
        shared::PatientRecords().OpenConnection(db().connectionString());
        second.at([] { shared::PatientRecords().OpenConnection(shared::conn().connectionString()); });
    }
    ~SlashingAtTwoStations() override { adjustments::openings() = {}; }

    int station() { return &shared::app() == &second.context() ? 1 : 0; }
    QString one(const QString& sql) {
        const db::Recordset rs = db().query(sql);
        return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
    }
    // The allowed amount of a line in a user's copy, as a plain number.
    std::string allowed(const char* user, const char* refNum) {
        return QString::number(one(QStringLiteral("SELECT AmountAllowed FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001' "
                                  "AND UserID = '%1' AND RefNum = '%2'")
                       .arg(QLatin1String(user), QLatin1String(refNum)))
                                   .toDouble())
            .toStdString();
    }
    frmOverMedicationNew& openOwnOverMedication() {
        frmOverMedicationNew& w = frmOverMedicationNew::instance();
        w.setUserID(shared::app().userSession().EmployeeCode());
        w.setIdNum(QStringLiteral("1001"));
        w.Form_Load();
        return w;
    }
    frmOverMedication& openPharmacyOverMedication() {
        frmOverMedication& w = frmOverMedication::instance();
        w.setDepartment(QStringLiteral("PHARMA"));
        w.setIdNum(QStringLiteral("1001"));
        w.Form_Load();
        return w;
    }
    frmSlashingNew& openSlashingNew(const char* department) {
        frmSlashingNew& w = frmSlashingNew::instance();
        requestClaim(w, QLatin1String(department) == QLatin1String("PHARMA") ? nullptr : &opener[station()]);
        w.setDepartment(QString::fromLatin1(department));
        w.setRefreshed(false);
        w.Form_Load();
        return w;
    }
};

int lineOf(QTableWidget* g, const QString& refNum, int refColumn) {
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, refColumn) && g->item(r, refColumn)->text() == refNum) return r;
    return -1;
}
void typeAllowance(frmOverMedicationNew& w, const QString& refNum, const QString& text, int refColumn) {
    w.grdMedication->setCurrentCell(lineOf(w.grdMedication, refNum, refColumn), 8);
    w.grdMedication_EnterCell();
    w.txtEntry->selectAll();
    QTest::keyClicks(w.txtEntry, text);
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
}

// The pharmacy's over-medication window writes a line into every user's copy. Its check passes
// when any one copy still holds what it showed, so an allowance another user set in his own copy
// meanwhile is written over without a word.
TEST_F(SlashingAtTwoStations, PharmacyOverMedicationKeepsAnAllowanceAnotherUserSetInHisCopy) {
    activate(QStringLiteral("SUPER2"));
    activate(QStringLiteral("CLERK1"));  // the pharmacy window shows the latest copy: CLERK1's
    Answers answers;
    frmOverMedication& pharmacy = openPharmacyOverMedication();
    second.at([&] {
        frmOverMedicationNew& own = openOwnOverMedication();
        typeAllowance(own, "PH-2", "200", 9);
        own.cmdUpdate->click();
    });
    ASSERT_EQ(allowed("SUPER2", "PH-2"), "200");
    typeAllowance(pharmacy, "PH-2", "100", 11);
    pharmacy.cmdUpdate->click();
    pharmacy.close();
    // Refused with words (nothing stored), or stored beside SUPER2's: his 200 stays either way.
    EXPECT_EQ(allowed("SUPER2", "PH-2"), "200") << answers.said.join(" | ").toStdString();
}

// The third design's Save writes every listed line's allowances from its list: an allowance the
// pharmacy set in this user's copy after the list was shown goes back to the billed amount.
TEST_F(SlashingAtTwoStations, NewSlashingSaveKeepsThePharmacysAllowanceSetMeanwhile) {
    Answers answers;
    frmNewSlashing& w = frmNewSlashing::instance();
    requestClaim(w, &opener[0]);
    answers.modal = [&](QDialog&) {
        w.cmdActivate->click();
        ASSERT_EQ(allowed("CLERK1", "PH-1"), "1500");
        second.at([&] {
            frmOverMedication& pharmacy = openPharmacyOverMedication();
            typeAllowance(pharmacy, "PH-1", "1000", 11);
            pharmacy.cmdUpdate->click();
            pharmacy.close();
        });
        ASSERT_EQ(allowed("CLERK1", "PH-1"), "1000");
        tagRow(w, "PH-2");
        w.cmdSave->click();
        w.cmdExit->click();
    };
    w.Show();
    EXPECT_EQ(allowed("CLERK1", "PH-1"), "1000") << answers.said.join(" | ").toStdString();
}

// The pharmacy slashing entry opens the second design for the pharmacy "independently of the
// benefit computation"; a user who answers No to the viewing question works "as for False" (no
// saved computation). Billing posted its slashing (laboratory cut); the pharmacy declines to view
// it, activates and cuts a pharmacy line: both cuts stand.
TEST_F(SlashingAtTwoStations, PharmacySlashesTheClaimBillingPosted) {
    second.at([&] {
        frmSlashingNew& billing = openSlashingNew("BILLING");
        billing.cmdActivate->click();
        tagRow(billing, "LB-1");
        billing.cmdExit->click();
        shared::conn().execute("INSERT INTO Medicare.tbMedActual (IDNum, UserID) VALUES ('1001', 'SUPER2')");
    });
    Answers answers;
    frmSlashingNew& pharmacy = openSlashingNew("PHARMA");
    ASSERT_TRUE(answers.saidAny("Items already been post by"));
    pharmacy.cmdActivate->click();
    EXPECT_FALSE(answers.saidAny("cannot be changed here")) << answers.said.join(" | ").toStdString();
    EXPECT_TRUE(pharmacy.fraCompensable->isEnabled());
    tagRow(pharmacy, "PH-1");
    pharmacy.reject();
    EXPECT_EQ(one("SELECT group_concat(RefNum, ',') FROM (SELECT DISTINCT RefNum FROM "
                  "Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND isCompensable = 1 ORDER BY RefNum)")
                  .toStdString(),
              "LB-1,PH-1");
}

}  // namespace second_users_copies
}  // namespace adjustments_test
