// Two workstations on one data folder: the slashing and over-medication windows of a claim at the
// first while another user works the same claim through the same window at the second. Nothing
// the second stored is lost: the first's save is refused with words, or stored beside it where
// they changed different rows; a user who declined to view another's posted items never changes
// them. An untouched save stores nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>
#include <type_traits>

#include <QtTest/QTest>

#include "AdjustmentsFixture.h"
#include "FakeOpener.h"
#include "adjustments/AllocationProcedures.h"
#include "adjustments/frmNewSlashing.h"
#include "adjustments/frmOverMedication.h"
#include "adjustments/frmOverMedicationNew.h"
#include "adjustments/frmSlashing.h"
#include "adjustments/frmSlashingInfo.h"
#include "adjustments/frmSlashingNew.h"
#include "computation/procedures.h"
#include "payments/frmReason.h"
#include "payments/procedures.h"
#include "platform/db/ShownRows.h"
#include "platform/ui/LetterTextEditor.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

namespace adjustments_test {
namespace {

using adjustments::frmNewSlashing;
using adjustments::frmOverMedication;
using adjustments::frmOverMedicationNew;
using adjustments::frmSlashing;
using adjustments::frmSlashingNew;
using testing_support::ScriptedResponder;

// What the windows' saves call beyond the adjustments' own procedures.
void registerMore(db::ProcedureRegistry& r) {
    adjustments::registerAllocationAdjustmentProcedures(r);
    computation::registerSaveProcedures(r);
    payments::registerPaymentProcedures(r);
}
void registerProcedures(db::ProcedureRegistry& r) {
    adjustments::registerAdjustmentProcedures(r);
    registerMore(r);
}

// The list's row of a bill line; the department window shows the reference in column 11.
int lineOf(QTableWidget* g, const QString& refNum, int refColumn = 9) {
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, refColumn) && g->item(r, refColumn)->text() == refNum) return r;
    return -1;
}
// Types into the over-medication editor over a line's cell and presses Enter.
void typeAllowance(frmOverMedicationNew& w, const QString& refNum, int column, const QString& text,
                   int refColumn = 9) {
    w.grdMedication->setCurrentCell(lineOf(w.grdMedication, refNum, refColumn), column);
    w.grdMedication_EnterCell();
    w.txtEntry->selectAll();
    QTest::keyClicks(w.txtEntry, text);
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
}

struct TwoWorkstations : ::testing::Test, AdjustmentsFixture {
    testing_support::SecondWorkstation second{context(), folder(), QStringLiteral("SUPER2"),
                                              registerProcedures};
    FakeOpener opener[2];
    // A box nobody expected fails the test instead of waiting for a person.
    ScriptedResponder unexpected;

    TwoWorkstations() {
        // The second design's hospital, where the pharmacy's window shares the claim's one copy.
        designAtBoth("2");
        registerMore(db().procedures());
        shared::PatientRecords().OpenConnection(db().connectionString());
        second.at([] { shared::PatientRecords().OpenConnection(shared::conn().connectionString()); });
    }
    ~TwoWorkstations() override { adjustments::openings() = {}; }

    // The workstation a step runs at: 0 the fixture's, 1 the second.
    int station() { return &shared::app() == &second.context() ? 1 : 0; }
    QString one(const QString& sql) {
        const db::Recordset rs = db().query(sql);
        return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
    }
    // The lines a user's slashing holds cut, by reference.
    QString cutLines(const char* user) {
        return db()
            .query(QStringLiteral("SELECT group_concat(RefNum, ',') FROM (SELECT DISTINCT RefNum FROM "
                                  "Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND UserID = ? AND "
                                  "isCompensable = 1 ORDER BY RefNum)"),
                   {QString::fromLatin1(user)})
            .at(0, 0)
            .toText();
    }

    // The lines of the claim's one copy cut, whoever's rows they are.
    QString claimCutLines() {
        return one(
            "SELECT group_concat(RefNum, ',') FROM (SELECT DISTINCT RefNum FROM "
            "Medicare.Medic_DumpCompensable "
            "WHERE IDNum = '1001' AND isCompensable = 1 ORDER BY RefNum)");
    }

    // The first design's window on the claim at this workstation, loaded.
    frmSlashing& openSlashing() {
        frmSlashing& w = frmSlashing::instance();
        requestClaim(w, &opener[station()]);
        w.Form_Load();
        return w;
    }
    frmSlashingNew& openSlashingNew() {
        frmSlashingNew& w = frmSlashingNew::instance();
        requestClaim(w, &opener[station()]);
        w.setDepartment(QStringLiteral("BILLING"));
        w.setRefreshed(false);
        w.Form_Load();
        return w;
    }
    // The pharmacy's slashing of the claim, opened from the pharmacy's entry: no computation
    // window to write back into.
    frmSlashingNew& openPharmacySlashing() {
        frmSlashingNew& w = frmSlashingNew::instance();
        requestClaim(w, nullptr);
        w.setDepartment(QStringLiteral("PHARMA"));
        w.setRefreshed(false);
        w.Form_Load();
        return w;
    }
    // The hospital's slashing design at both workstations.
    void designAtBoth(const char* form) {
        shared::app().settings.SlashingForm = QString::fromLatin1(form);
        second.at([form] { shared::app().settings.SlashingForm = QString::fromLatin1(form); });
    }
    // The claim's case type the pharmacy's entry stored; empty when none.
    QString caseType() { return one("SELECT CaseType FROM Medicare.tbMedPatientCase WHERE IDNum = '1001'"); }
    // The pharmacy's entry at this workstation: case D chosen, "&Refresh Slashed Item" ticked,
    // SLASHING pressed; its slashing window (where it opens) is closed untouched. `refusal`: the
    // words it is refused with, where it is.
    void pharmacyRefreshes(const char* refusal) {
        auto& w = adjustments::frmSlashingInfo::instance();
        w.setIdNum(QStringLiteral("1001"));
        w.Form_Load();
        w.optD->setChecked(true);
        w.ChkRecompute->setChecked(true);
        ScriptedResponder r;
        if (refusal)
            r.expectMessage(refusal, ui::Answer::Ok, "Slashing Message");
        else
            r.expectModal("frmSlashingNew", [](QDialog&) { frmSlashingNew::instance().reject(); });
        w.cmdSlashing->click();
        EXPECT_TRUE(r.allAnswered());
    }
    // The third design's window on the claim at this workstation, loaded.
    frmNewSlashing& openNewSlashing() {
        frmNewSlashing& w = frmNewSlashing::instance();
        requestClaim(w, &opener[station()]);
        w.Form_Load();
        return w;
    }
    // The third design's window: the user's copy activated, the laboratory cut and saved; the
    // window is left open.
    frmNewSlashing& openNewSlashingCutAndSaved() {
        frmNewSlashing& w = openNewSlashingActivated();
        tagRow(w, "LB-1");
        ScriptedResponder r;
        r.expectMessage("Data saved successfully!");
        w.cmdSave->click();
        return w;
    }
    // A window's ACTIVATE is refused with the words of a posted slashing its user declined to view;
    // the window stays before activation and is left by its close box.
    template <class Window>
    static void activationRefused(Window& w) {
        ScriptedResponder r;
        r.expectMessage("and you chose not to view them: they cannot be changed here");
        w.cmdActivate->click();
        EXPECT_FALSE(w.fraCompensable->isEnabled());
        w.reject();
    }
    // The third design's window on the signed-in user's own copy, activated.
    frmNewSlashing& openNewSlashingActivated() {
        frmNewSlashing& w = frmNewSlashing::instance();
        requestClaim(w, &opener[station()]);
        w.Form_Load();
        w.cmdActivate->click();
        return w;
    }
    // The pharmacy's over-medication window sets a pharmacy line's allowed amount in every copy.
    void pharmacyAllows(const char* refNum, const char* amount) {
        frmOverMedication& w = openPharmacyOverMedication();
        typeAllowance(w, refNum, 8, amount, 11);
        w.cmdUpdate->click();
        w.close();
    }
    // A user's copy of the pharmacy's lines: each line's cut mark and allowed amount.
    QString pharmacyLines(const char* user) {
        return one(
            QStringLiteral("SELECT group_concat(RefNum || '=' || isCompensable || '/' || AmountAllowed, ',') "
                           "FROM (SELECT RefNum, isCompensable, AmountAllowed FROM "
                           "Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND UserID = '%1' AND "
                           "RefNum IN ('PH-1', 'PH-2') ORDER BY RefNum)")
                .arg(QLatin1String(user)));
    }
    // Activates a slashing window's list, cuts one line and leaves the window.
    template <class Window>
    static void cutAndExit(Window& w, const char* refNum) {
        w.cmdActivate->click();
        tagRow(w, refNum);
        w.cmdExit->click();
    }
    // The user at the second workstation slashes the claim (activates his list, cuts the
    // laboratory) and his computation is saved: his items are posted.
    template <class Window>
    void postedAtSecond(Window& (TwoWorkstations::*open)()) {
        second.at([&] {
            if constexpr (std::is_same_v<Window, frmNewSlashing>)
                (this->*open)().reject();
            else
                cutAndExit((this->*open)(), "LB-1");
            shared::conn().execute(
                "INSERT INTO Medicare.tbMedActual (IDNum, UserID) VALUES ('1001', 'SUPER2')");
        });
    }
    // The second user's slashing is posted through one window; the first then opens a window on
    // the claim and declines to view the items posted.
    template <class Posted, class Window>
    Window& declinesPostedAtSecond(Posted& (TwoWorkstations::*posted)(), Window& (TwoWorkstations::*open)()) {
        postedAtSecond(posted);
        ScriptedResponder r;
        r.expectMessage("Items already been post by", ui::Answer::No);
        return (this->*open)();
    }
    // The lines each user's slashing holds cut: the second's, then the first's.
    QString bothUsersCutLines() { return cutLines("SUPER2") + " / " + cutLines("CLERK1"); }
    // Both users' copies of the claim, the later activated last.
    void bothActivate(const char* earlier, const char* later) {
        activate(QString::fromLatin1(earlier));
        activate(QString::fromLatin1(later));
    }
    // Each user's allowed amount of a line, by user.
    QString allowancesByUser(const char* refNum) {
        return one(
            QStringLiteral("SELECT group_concat(UserID || '=' || AmountAllowed, ',') FROM (SELECT UserID, "
                           "AmountAllowed FROM Medicare.Medic_DumpCompensable WHERE RefNum = '%1' ORDER BY "
                           "UserID)")
                .arg(QLatin1String(refNum)));
    }
    // Allows an amount of a line in the user's own over-medication window and updates.
    static void allowsInOwnCopy(frmOverMedicationNew& w, const char* refNum, const char* amount) {
        typeAllowance(w, refNum, 8, amount);
        w.cmdUpdate->click();
    }
    // The pharmacy's window, opened before another changed the line, is refused its Update.
    static void pharmacyUpdateRefused(const char* refNum, const char* amount) {
        frmOverMedication& w = frmOverMedication::instance();
        typeAllowance(w, refNum, 8, amount, 11);
        ScriptedResponder r;
        r.expectMessage("This claim was changed by another clerk since the window opened");
        w.cmdUpdate->click();
        w.close();
    }
    // The over-medication window on the signed-in user's copy of the claim.
    frmOverMedicationNew& openOverMedication() {
        frmOverMedicationNew& w = frmOverMedicationNew::instance();
        w.setUserID(shared::app().userSession().EmployeeCode());
        w.setIdNum(QStringLiteral("1001"));
        w.Form_Load();
        return w;
    }
    // The pharmacy's over-medication window, which writes a line's allowances into every copy.
    frmOverMedication& openPharmacyOverMedication() {
        frmOverMedication& w = frmOverMedication::instance();
        w.setDepartment(QStringLiteral("PHARMA"));
        w.setIdNum(QStringLiteral("1001"));
        w.Form_Load();
        return w;
    }
    // The underpayment letter of the claim with its first format chosen.
    payments::followup::frmReason& openReasons() {
        auto& w = payments::followup::frmReason::instance();
        w.setIdNum(QStringLiteral("1001"));
        w.show();
        w.cmbFormat->setCurrentIndex(0);
        return w;
    }
};

struct Race {
    const char* name;
    std::function<void(TwoWorkstations&)> firstOpens;
    std::function<void(TwoWorkstations&)> secondSaves;  // run at the second workstation
    std::function<void(TwoWorkstations&)> firstSaves;
    std::function<QString(TwoWorkstations&)> stored;  // what the rows hold afterwards
    const char* afterwards;
};

const Race kRaces[] = {
    // The second user's slashing is posted; the first declines to view it: his activation is
    // refused with words whether or not the second cut another line meanwhile, in every design.
    {"SlashingOfAUserWhoDeclinedToViewAnothersPostedItems",
     [](TwoWorkstations& t) {
         t.declinesPostedAtSecond(&TwoWorkstations::openSlashing, &TwoWorkstations::openSlashing);
     },
     [](TwoWorkstations& t) { TwoWorkstations::cutAndExit(t.openSlashing(), "PH-3"); },
     [](TwoWorkstations&) { TwoWorkstations::activationRefused(frmSlashing::instance()); },
     [](TwoWorkstations& t) { return t.bothUsersCutLines(); }, "LB-1,PH-3 / "},
    {"SlashingBesideAnothersPostedItemsNobodyChanged",
     [](TwoWorkstations& t) {
         t.declinesPostedAtSecond(&TwoWorkstations::openSlashing, &TwoWorkstations::openSlashing);
     },
     [](TwoWorkstations&) {},
     [](TwoWorkstations&) { TwoWorkstations::activationRefused(frmSlashing::instance()); },
     [](TwoWorkstations& t) { return t.bothUsersCutLines(); }, "LB-1 / "},
    {"NewSlashingOfAUserWhoDeclinedToViewAnothersPostedItems",
     [](TwoWorkstations& t) {
         t.declinesPostedAtSecond(&TwoWorkstations::openNewSlashingCutAndSaved,
                                  &TwoWorkstations::openNewSlashing);
     },
     [](TwoWorkstations&) {},
     [](TwoWorkstations&) { TwoWorkstations::activationRefused(frmNewSlashing::instance()); },
     [](TwoWorkstations& t) { return t.bothUsersCutLines(); }, "LB-1 / "},
    // The second design keeps one copy of the claim: a user who declined to view the items another
    // posted cannot activate it over them, nor so tag them unseen, whether or not the other changed
    // them meanwhile.
    {"SlashingNewOfAUserWhoDeclinedToViewAnothersPostedItems",
     [](TwoWorkstations& t) {
         t.declinesPostedAtSecond(&TwoWorkstations::openSlashingNew, &TwoWorkstations::openSlashingNew);
     },
     [](TwoWorkstations&) {},
     [](TwoWorkstations&) {
         frmSlashingNew& w = frmSlashingNew::instance();
         ScriptedResponder r;
         r.expectMessage("and you chose not to view them: they cannot be changed here");
         w.cmdActivate->click();
         EXPECT_FALSE(w.fraCompensable->isEnabled());
         w.reject();
     },
     [](TwoWorkstations& t) { return t.claimCutLines(); }, "LB-1"},
    {"SlashingNewChangedByTheUserWhoPostedIt",
     [](TwoWorkstations& t) {
         t.declinesPostedAtSecond(&TwoWorkstations::openSlashingNew, &TwoWorkstations::openSlashingNew);
     },
     [](TwoWorkstations& t) { TwoWorkstations::cutAndExit(t.openSlashingNew(), "PH-3"); },
     [](TwoWorkstations&) {
         frmSlashingNew& w = frmSlashingNew::instance();
         ScriptedResponder r;
         r.expectMessage("cannot be changed here");
         w.cmdActivate->click();
         w.reject();
     },
     [](TwoWorkstations& t) { return t.claimCutLines(); }, "LB-1,PH-3"},
    // The pharmacy slashes its own department's lines apart from the billing: declining to view the
    // billing's posted items, it activates without resetting them and cuts a pharmacy line.
    {"PharmacySlashingOfAClaimBillingPosted",
     [](TwoWorkstations& t) {
         t.declinesPostedAtSecond(&TwoWorkstations::openSlashingNew, &TwoWorkstations::openPharmacySlashing);
     },
     [](TwoWorkstations&) {},
     [](TwoWorkstations&) {
         frmSlashingNew& w = frmSlashingNew::instance();
         w.cmdActivate->click();
         EXPECT_TRUE(w.fraCompensable->isEnabled());
         tagRow(w, "PH-1");
         w.reject();
     },
     [](TwoWorkstations& t) { return t.claimCutLines(); }, "LB-1,PH-1"},
    // The pharmacy's "Refresh Slashed Item" renews the pharmacy's own rows: in the first design a
    // billing user's cut of a pharmacy line in his own copy stays; in the second, where the one
    // copy holds a pharmacy line another user cut, it is refused with words before anything is
    // stored (the case type it would store too).
    {"PharmacyRefreshBesideABillingUsersCutOfAPharmacyLine", [](TwoWorkstations& t) { t.designAtBoth("1"); },
     [](TwoWorkstations& t) { TwoWorkstations::cutAndExit(t.openSlashing(), "PH-1"); },
     [](TwoWorkstations& t) { t.pharmacyRefreshes(nullptr); },
     [](TwoWorkstations& t) { return t.pharmacyLines("SUPER2") + " / " + t.caseType(); },
     "PH-1=1/1500.0,PH-2=0/250.0 / D"},
    {"PharmacyRefreshOfTheOneCopyWithABillingUsersCut", [](TwoWorkstations& t) { t.designAtBoth("2"); },
     [](TwoWorkstations& t) { TwoWorkstations::cutAndExit(t.openSlashingNew(), "PH-1"); },
     [](TwoWorkstations& t) { t.pharmacyRefreshes("Pharmacy items of this claim are slashed by"); },
     [](TwoWorkstations& t) { return t.claimCutLines() + " / " + t.caseType(); }, "PH-1 / "},
    // Another pharmacy user allowed part of a line after the list showed it (his over-medication
    // window writes every copy's allowances): a cut here would write them over unseen.
    {"PharmacySlashingOfALineAllowedMeanwhile",
     [](TwoWorkstations& t) {
         t.declinesPostedAtSecond(&TwoWorkstations::openSlashingNew, &TwoWorkstations::openPharmacySlashing)
             .cmdActivate->click();
     },
     [](TwoWorkstations& t) { t.pharmacyAllows("PH-2", "100"); },
     [](TwoWorkstations&) {
         frmSlashingNew& w = frmSlashingNew::instance();
         ScriptedResponder r;
         r.expectMessage("was changed by another user since this window showed it: nothing was saved");
         tagRow(w, "PH-2");
         w.reject();
     },
     [](TwoWorkstations& t) {
         return t.claimCutLines() + " / " +
                t.one(
                    "SELECT group_concat(AmountAllowed, ',') FROM Medicare.Medic_DumpCompensable WHERE "
                    "RefNum = "
                    "'PH-2'");
     },
     "LB-1 / 100.0"},
    // Each user's allowances are of his own copy: two users' Updates of one line are both stored.
    {"OverMedicationSameLine",
     [](TwoWorkstations& t) {
         t.bothActivate("CLERK1", "SUPER2");
         t.openOverMedication();
     },
     [](TwoWorkstations& t) { TwoWorkstations::allowsInOwnCopy(t.openOverMedication(), "PH-2", "200"); },
     [](TwoWorkstations&) {
         TwoWorkstations::allowsInOwnCopy(frmOverMedicationNew::instance(), "PH-2", "100");
     },
     [](TwoWorkstations& t) { return t.allowancesByUser("PH-2"); }, "CLERK1=100.0,SUPER2=200.0"},
    // The pharmacy's window writes a line into every user's copy: the later Update of a line the
    // other changed is refused with words; a line only it changed is stored beside the other's.
    {"PharmacyOverMedicationSameLine",
     [](TwoWorkstations& t) {
         t.bothActivate("CLERK1", "SUPER2");
         t.openPharmacyOverMedication();
     },
     [](TwoWorkstations& t) {
         frmOverMedication& w = t.openPharmacyOverMedication();
         typeAllowance(w, "PH-2", 8, "200", 11);
         w.cmdUpdate->click();
     },
     [](TwoWorkstations&) { TwoWorkstations::pharmacyUpdateRefused("PH-2", "100"); },
     [](TwoWorkstations& t) { return t.allowancesByUser("PH-2"); }, "CLERK1=200.0,SUPER2=200.0"},
    // The pharmacy's window writes a line into every copy: an allowance another user set in his own
    // copy meanwhile is not written over.
    {"PharmacyOverMedicationOverAnAllowanceInAnothersCopy",
     [](TwoWorkstations& t) {
         t.bothActivate("SUPER2", "CLERK1");  // the pharmacy's window shows the latest copy: CLERK1's
         t.openPharmacyOverMedication();
     },
     [](TwoWorkstations& t) { TwoWorkstations::allowsInOwnCopy(t.openOverMedication(), "PH-2", "200"); },
     [](TwoWorkstations&) { TwoWorkstations::pharmacyUpdateRefused("PH-2", "100"); },
     [](TwoWorkstations& t) { return t.allowancesByUser("PH-2"); }, "CLERK1=250.0,SUPER2=200.0"},
    // The third design's Save writes the lines its user tagged, not the whole list: the pharmacy's
    // allowance of another line set meanwhile stays.
    {"NewSlashingSaveBesideThePharmacysAllowance", [](TwoWorkstations& t) { t.openNewSlashingActivated(); },
     [](TwoWorkstations& t) { t.pharmacyAllows("PH-1", "1000"); },
     [](TwoWorkstations&) {
         frmNewSlashing& w = frmNewSlashing::instance();
         tagRow(w, "PH-2");
         ScriptedResponder r;
         r.expectMessage("Data saved successfully!");
         w.cmdSave->click();
         w.cmdExit->click();
     },
     [](TwoWorkstations& t) { return t.pharmacyLines("CLERK1"); }, "PH-1=0/1000.0,PH-2=1/0.0"},
    // ... and a line the pharmacy changed meanwhile is not tagged over it: refused with words.
    {"NewSlashingSaveOfALineThePharmacyChanged", [](TwoWorkstations& t) { t.openNewSlashingActivated(); },
     [](TwoWorkstations& t) { t.pharmacyAllows("PH-1", "1000"); },
     [](TwoWorkstations&) {
         frmNewSlashing& w = frmNewSlashing::instance();
         tagRow(w, "PH-1");
         tagRow(w, "PH-2");
         ScriptedResponder r;
         r.expectMessage("was changed by another user since this window showed it: nothing was saved");
         w.cmdSave->click();
         r.expectMessage("Changes have been made", ui::Answer::No);
         w.cmdExit->click();
     },
     [](TwoWorkstations& t) { return t.pharmacyLines("CLERK1"); }, "PH-1=0/1000.0,PH-2=0/250.0"},
    // The letter formats are the hospital's, shared by every claim's letter.
    {"ReasonsDocumentFormatChangedByBoth",
     [](TwoWorkstations& t) {
         t.db().execute(
             "INSERT INTO Medicare.tbMedDefaultDocument (code, Description, Document) VALUES ('A', 'Case "
             "rate', "
             "'The claim was paid in part.')");
         t.openReasons();
     },
     [](TwoWorkstations& t) {
         auto& w = t.openReasons();
         w.txtLetter->setText("Dear Madam:\nThe case rate was paid in part.");
         ScriptedResponder r;
         r.expectMessage("Data successfuly saved.");
         w.cmdSaveFormat->click();
         w.close();
     },
     [](TwoWorkstations&) {
         auto& w = payments::followup::frmReason::instance();
         w.txtLetter->setText("Dear Sir:\nThe claim was paid in full.");
         ScriptedResponder r;
         r.expectMessage(db::shownRowChangedWords("The letter format A", false));
         w.cmdSaveFormat->click();
         w.close();
     },
     [](TwoWorkstations& t) {
         return t.one("SELECT Document FROM Medicare.tbMedDefaultDocument WHERE code = 'A'");
     },
     "Dear Madam:\nThe case rate was paid in part."},
};

class WindowsAtTwoWorkstations : public TwoWorkstations, public ::testing::WithParamInterface<int> {};

TEST_P(WindowsAtTwoWorkstations, NothingTheSecondStoredIsLost) {
    const Race& race = kRaces[GetParam()];
    race.firstOpens(*this);
    second.at([&] { race.secondSaves(*this); });
    race.firstSaves(*this);
    EXPECT_EQ(race.stored(*this), QString::fromUtf8(race.afterwards));
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowsAtTwoWorkstations,
                         ::testing::Range(0, static_cast<int>(std::size(kRaces))),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(kRaces[p.param].name);
                         });

// An untouched Update of the over-medication window and an untouched save of a letter format store
// nothing.
TEST_F(TwoWorkstations, UntouchedSavesStoreNothing) {
    activate(QStringLiteral("CLERK1"));
    db().execute(
        "INSERT INTO Medicare.tbMedDefaultDocument (code, Description, Document) VALUES ('A', 'Case rate', "
        "'Dear Sir:\r\nThe claim was paid in part.')");
    const QByteArray before = testing_support::folderDigest(folder());
    openOverMedication().cmdUpdate->click();
    auto& reasons = openReasons();
    {
        ScriptedResponder r;
        r.expectMessage("Data successfuly saved.");
        reasons.cmdSaveFormat->click();
    }
    reasons.close();
    EXPECT_EQ(testing_support::folderDigest(folder()), before);
}

// A slashing window held open while another user posts his slashing of the claim: its next cut is
// refused, and the clerk is told whose post stands (he was never asked whether to view it).
TEST_F(TwoWorkstations, ACutInAWindowHeldOpenAcrossAnothersPostNamesThePoster) {
    designAtBoth("1");
    frmSlashing& w = openSlashing();
    w.cmdActivate->click();
    ASSERT_TRUE(w.fraCompensable->isEnabled());
    postedAtSecond(&TwoWorkstations::openSlashing);
    const QString poster = shared::GetUserName(QStringLiteral("SUPER2"));
    ASSERT_FALSE(poster.trimmed().isEmpty());
    ScriptedResponder r;
    r.expectMessage(QStringLiteral("Items already been post by %1 after this window opened").arg(poster));
    tagRow(w, "PH-3");
    for (const ui::MessageRequest& m : r.messages())
        EXPECT_FALSE(m.text.contains(QStringLiteral("you chose not to view"))) << m.text.toStdString();
    w.reject();
    EXPECT_EQ(bothUsersCutLines(), QStringLiteral("LB-1 / "));
}

// The same window's Update Charges after the other user's post is refused before the
// over-medication window opens: no allowance is stored under words that say nothing was saved.
TEST_F(TwoWorkstations, UpdateChargesInAWindowHeldOpenAcrossAnothersPostStoresNoAllowance) {
    designAtBoth("1");
    shared::app().settings.isAllowUpdateSlashingCharges = true;
    frmSlashing& w = openSlashing();
    w.cmdActivate->click();
    ASSERT_FALSE(w.cmdUpdate->isHidden());
    postedAtSecond(&TwoWorkstations::openSlashing);
    const QString before = allowancesByUser("PH-2");
    bool opened = false;
    adjustments::openings().overMedicationNew = [&opened](const QString& userID, const QString& idNum) {
        opened = true;
        frmOverMedicationNew& o = frmOverMedicationNew::instance();
        o.setUserID(userID);
        o.setIdNum(idNum);
        o.Form_Load();
        allowsInOwnCopy(o, "PH-2", "100");
        return true;
    };
    ScriptedResponder r;
    r.expectMessage(QStringLiteral("Items already been post by %1 after this window opened")
                        .arg(shared::GetUserName(QStringLiteral("SUPER2"))));
    w.cmdUpdate->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_FALSE(opened);
    EXPECT_EQ(allowancesByUser("PH-2"), before);
    w.reject();
}


// An over-medication window opened by Update Charges before the other user posts his slashing, and
// still open when he does: its Update is refused before anything is stored, in words naming the
// poster, and the slashing window behind it stores nothing either. Each design's window and its
// over-medication window, the line capped one the design's over-medication window lists.
struct HeldOpenCase {
    const char* form;
    const char* refNum;
};

class OverMedicationHeldOpen : public TwoWorkstations, public ::testing::WithParamInterface<HeldOpenCase> {};

TEST_P(OverMedicationHeldOpen, AcrossAnothersPostStoresNoAllowance) {
    const HeldOpenCase& k = GetParam();
    const QString form = QString::fromLatin1(k.form);
    const QString refNum = QString::fromLatin1(k.refNum);
    designAtBoth(k.form);
    shared::app().settings.isAllowUpdateSlashingCharges = true;
    second.at([] { shared::app().settings.isAllowUpdateSlashingCharges = true; });
    adjustments::SlashingDialog* w = nullptr;
    QAbstractButton* update = nullptr;
    if (form == QLatin1String("1")) {
        frmSlashing& s = openSlashing();
        s.cmdActivate->click();
        w = &s;
        update = s.cmdUpdate;
    } else if (form == QLatin1String("2")) {
        frmSlashingNew& s = openSlashingNew();
        s.cmdActivate->click();
        w = &s;
        update = s.cmdUpdate;
    } else {
        frmNewSlashing& s = openNewSlashingActivated();
        w = &s;
        update = s.cmdUpdate;
    }
    ASSERT_TRUE(update->isEnabled() && !update->isHidden());
    const auto allowances = [&] {
        return one(QStringLiteral(
                       "SELECT group_concat(UserID || '=' || QtyAllowed || '/' || AmountAllowed, ',') "
                       "FROM (SELECT UserID, QtyAllowed, AmountAllowed FROM Medicare.Medic_DumpCompensable "
                       "WHERE IDNum = '1001' AND RefNum = '%1' ORDER BY UserID)")
                       .arg(refNum));
    };
    QString before;
    bool opened = false;
    const auto heldOpen = [&](frmOverMedicationNew& o, int refColumn) {
        opened = true;
        o.Form_Load();
        // The other user posts his slashing while the window is open.
        if (form == QLatin1String("1"))
            postedAtSecond(&TwoWorkstations::openSlashing);
        else if (form == QLatin1String("2"))
            postedAtSecond(&TwoWorkstations::openSlashingNew);
        else
            second.at([&] {
                openNewSlashingCutAndSaved().reject();
                shared::conn().execute(
                    "INSERT INTO Medicare.tbMedActual (IDNum, UserID) VALUES ('1001', 'SUPER2')");
            });
        before = allowances();
        typeAllowance(o, refNum, 8, QStringLiteral("100"), refColumn);
        o.cmdUpdate->click();
        return true;
    };
    adjustments::openings().overMedicationNew = [&](const QString& userID, const QString& idNum) {
        frmOverMedicationNew& o = frmOverMedicationNew::instance();
        o.setUserID(userID);
        o.setIdNum(idNum);
        return heldOpen(o, 9);
    };
    adjustments::openings().overMedication = [&](const QString& department, const QString& idNum) {
        frmOverMedication& o = frmOverMedication::instance();
        o.setDepartment(department);
        o.setIdNum(idNum);
        return heldOpen(o, 11);
    };
    ScriptedResponder r;
    r.expectMessage(QStringLiteral("Items already been post by %1 after this window opened")
                        .arg(shared::GetUserName(QStringLiteral("SUPER2"))));
    update->click();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(allowances(), before);
    w->reject();
}

INSTANTIATE_TEST_SUITE_P(Designs, OverMedicationHeldOpen,
                         ::testing::Values(HeldOpenCase{"1", "PH-2"}, HeldOpenCase{"2", "OR-1"},
                                           HeldOpenCase{"3", "PH-2"}),
                         [](const ::testing::TestParamInfo<HeldOpenCase>& p) {
                             return std::string("Design") + p.param.form;
                         });


}  // namespace
}  // namespace adjustments_test
