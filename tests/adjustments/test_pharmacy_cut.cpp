// Where each user keeps a copy of a claim's items, a cut the pharmacy makes of one of its lines in
// its slashing entry is the claim's: every copy that holds the line takes it, and each user's
// compensable items (what his computation reads as eligible) follow. The pharmacy's give-back
// restores only the cuts it made, each to what the copy allowed before the cut; a cut a billing
// clerk made himself stays his.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "AdjustmentsFixture.h"
#include "SlashingHands.h"
#include "adjustments/compensable_store.h"
#include "adjustments/frmOverMedicationNew.h"
#include "adjustments/frmSlashing.h"
#include "adjustments/frmSlashingInfo.h"
#include "adjustments/frmSlashingNew.h"
#include "computation/computation_store.h"
#include "platform/db/ClaimStamp.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include <gtest/gtest.h>

namespace adjustments_test {
namespace {

using adjustments::frmSlashingNew;

// Every question answered No, every notice OK; the pharmacy's slashing window, once shown, is
// activated and the lines in `lines` tagged in turn.
class PharmacyHands : public AnswersNo {
  public:
    QStringList lines;
    int showModal(QDialog& d) override {
        if (d.objectName() != QLatin1String("frmSlashingNew")) return QDialog::Rejected;
        auto& w = frmSlashingNew::instance();
        if (w.cmdActivate->isVisibleTo(&w) && w.cmdActivate->isEnabled()) w.cmdActivate->click();
        for (const QString& line : lines) tagRow(w, line);
        return QDialog::Rejected;
    }
};

struct PharmacyCut : ::testing::Test, AdjustmentsFixture {
    PharmacyCut() {
        context().settings.SlashingForm = QStringLiteral("1");
        context().settings.isAllowUserVerification = false;
        shared::PatientRecords().OpenConnection(db().connectionString());
    }
    // The pharmacy's entry on the claim: SLASHING, then `lines` tagged in its slashing window.
    void pharmacyTags(const QStringList& lines) {
        PharmacyHands hands;
        hands.lines = lines;
        const ui::ResponderScope scope(hands);
        auto& entry = adjustments::frmSlashingInfo::instance();
        entry.setIdNum(QStringLiteral("1001"));
        entry.Form_Load();
        entry.ChkRecompute->setChecked(false);
        entry.cmdSlashing->click();
    }
    // A user's copy row of a line (cut mark, allowed amount) and his compensable item of it.
    std::string line(const char* user, const char* refNum) {
        const db::Recordset rs = db().query(
            "SELECT (SELECT isCompensable || '/' || printf('%.2f', AmountAllowed) FROM "
            "Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND UserID = ?1 AND RefNum = ?2), (SELECT "
            "IsCompensable || '/' || printf('%.2f', Amount) FROM Medicare.Medic_Compensable WHERE IDNum = '1001' "
            "AND UserID = ?1 AND RefNum = ?2)",
            {QString::fromLatin1(user), QString::fromLatin1(refNum)});
        return (rs.at(0, 0).toText() + u' ' + rs.at(0, 1).toText()).toStdString();
    }
    std::string drugsEligibleFor(const char* user) {
        const auto total = computation::store::eligibleAfterSlashing(db(), QStringLiteral("1001"),
                                                                     QStringLiteral("2"), QString::fromLatin1(user));
        return total ? QString::number(*total, 'f', 2).toStdString() : std::string("none");
    }
    // A billing clerk's own copy, made and rebuilt as his slashing window's ACTIVATE does.
    void copyOf(const char* user) {
        activate(QString::fromLatin1(user));
        db().call(QStringLiteral("Medicare..Medic_AutoComputeCompensable"), {"1001", user});
    }
};

TEST_F(PharmacyCut, ACutReachesEveryCopyAndTheGiveBackOnlyThePharmacysCuts) {
    copyOf("SUPER2");
    copyOf("HEAD1");
    // SUPER2 cut the second drug line himself.
    db().execute("UPDATE Medicare.Medic_DumpCompensable SET isCompensable = 1, QtyAllowed = 0, AmountAllowed = 0 "
                 "WHERE IDNum = '1001' AND UserID = 'SUPER2' AND RefNum = 'PH-2'");
    db().call(QStringLiteral("Medicare..Medic_AutoComputeCompensable"), {"1001", "SUPER2"});

    // The pharmacy cuts both drug lines: every copy holds them cut, and what each clerk's
    // computation reads as eligible of the drugs is the syrup alone.
    pharmacyTags({QStringLiteral("PH-1"), QStringLiteral("PH-2")});
    for (const char* user : {"SUPER2", "HEAD1"}) {
        SCOPED_TRACE(user);
        EXPECT_EQ(line(user, "PH-1"), "1/0.00 1/1500.00");
        EXPECT_EQ(line(user, "PH-2"), "1/0.00 1/250.00");
        EXPECT_EQ(drugsEligibleFor(user), "500.00");
    }
    // A clerk who makes his copy after the cut takes it as the pharmacy left it.
    copyOf("ADMIN");
    EXPECT_EQ(line("ADMIN", "PH-1"), "1/0.00 1/1500.00");
    EXPECT_EQ(drugsEligibleFor("ADMIN"), "500.00");

    // The pharmacy gives both lines back: its own cuts go, SUPER2's own cut of PH-2 stays.
    pharmacyTags({QStringLiteral("PH-1"), QStringLiteral("PH-2")});
    EXPECT_EQ(line("HEAD1", "PH-1"), "0/1500.00 0/1500.00");
    EXPECT_EQ(line("HEAD1", "PH-2"), "0/250.00 0/250.00");
    EXPECT_EQ(line("ADMIN", "PH-1"), "0/1500.00 0/1500.00");
    EXPECT_EQ(line("SUPER2", "PH-1"), "0/1500.00 0/1500.00");
    EXPECT_EQ(line("SUPER2", "PH-2"), "1/0.00 1/250.00");
    EXPECT_EQ(drugsEligibleFor("SUPER2"), "2000.00");
}

// A billing clerk's allowance of the pharmacy's line PH-1 (3 units, 1,500.00) in his own copy; the
// pharmacy (one user, or another of the pharmacy at his own workstation) cuts the line and the
// line is given back: by the pharmacy, or by the clerk's own tag in his slashing window. What the
// clerk allowed before the cut stands again, and his eligible drugs with it.
struct GiveBackCase {
    const char* name;
    const char* allowedQuantity;  // typed in the clerk's over-medication window; none: the whole line
    const char* givenBackBy;      // "PHARMA1" (who cut it), "PHARMA2", or "CLERK1" (the clerk's own tag)
    const char* lineAfter;        // the clerk's copy row: cut mark, allowed quantity and amount
    const char* drugsEligible;    // for the clerk, after the give-back
};

// Two pharmacy users, each at his own workstation, and the billing clerk's own slashing window.
class PharmacyUsers : public PharmacyCut {
  protected:
    testing_support::SecondWorkstation pharma1{context(), folder(), QStringLiteral("PHARMA1"),
                                               adjustments::registerAdjustmentProcedures};
    testing_support::SecondWorkstation pharma2{context(), folder(), QStringLiteral("PHARMA2"),
                                               adjustments::registerAdjustmentProcedures};
    FakeOpener opener;

    PharmacyUsers() {
        adjustments::registerAllocationAdjustmentProcedures(db().procedures());
        for (auto* w : {&pharma1, &pharma2}) {
            w->context().settings = context().settings;
            w->at([] { shared::PatientRecords().OpenConnection(shared::conn().connectionString()); });
        }
    }
    // The clerk's own slashing window (first design): ACTIVATE, then `refNum` tagged (none: nothing).
    void clerkTags(const QString& refNum) {
        PharmacyHands hands;
        const ui::ResponderScope scope(hands);
        auto& w = adjustments::frmSlashing::instance();
        requestClaim(w, &opener);
        w.Form_Load();
        w.cmdActivate->click();
        if (!refNum.isEmpty()) tagRow(w, refNum);
        w.cmdExit->click();
    }
    // The pharmacy's entry on the claim at a workstation: the refresh box as asked, SLASHING.
    void pharmacySlashes(testing_support::SecondWorkstation& at, bool refresh, SlashingHands& hands) {
        at.at([&] {
            const ui::ResponderScope scope(hands);
            auto& entry = adjustments::frmSlashingInfo::instance();
            entry.setIdNum(QStringLiteral("1001"));
            entry.Form_Load();
            entry.ChkRecompute->setChecked(refresh);
            entry.cmdSlashing->click();
        });
    }
    // A user's copy row of a line: cut mark and allowed amount ("none" without a copy).
    std::string copyLine(const char* user, const char* refNum = "PH-1") {
        const db::Recordset rs = db().query(
            "SELECT isCompensable || '/' || printf('%.2f', AmountAllowed) FROM Medicare.Medic_DumpCompensable "
            "WHERE IDNum = '1001' AND UserID = ?1 AND RefNum = ?2",
            {QString::fromLatin1(user), QString::fromLatin1(refNum)});
        return rs.isEmpty() ? std::string("none") : rs.at(0, 0).toText().toStdString();
    }
};

// PHARMA1 cuts PH-1 (it reaches every copy); PHARMA2 ticks "Refresh Slashed Item" and opens the
// slashing, tagging nothing, which gives back every pharmacy user's cut. No copy keeps PH-1 as cut
// (PHARMA1's own among them), PHARMA1's list shows it billed again, and what each user's
// computation reads as eligible of the drugs agrees with his copy.
TEST_F(PharmacyUsers, ARefreshThatGivesBackAnothersCutLeavesNoCopyOrListShowingItCut) {
    clerkTags(QString());  // the clerk's copy, made by ACTIVATE
    {
        SlashingHands cut;
        cut.lines = {QStringLiteral("PH-1")};
        pharmacySlashes(pharma1, false, cut);
    }
    ASSERT_EQ(copyLine("CLERK1"), "1/0.00") << "PHARMA1's cut reached the clerk's copy";
    const std::string pharma1Before = copyLine("PHARMA1");
    SlashingHands refresh;
    pharmacySlashes(pharma2, true, refresh);
    EXPECT_EQ(copyLine("CLERK1"), "0/1500.00");
    EXPECT_NE(copyLine("PHARMA1").substr(0, 2), "1/") << "PHARMA1's own copy before: " << pharma1Before;

    SlashingHands look;
    look.watched = QStringLiteral("PH-1");
    pharmacySlashes(pharma1, false, look);
    ASSERT_TRUE(look.shownCut.has_value()) << look.told.join(u'|').toStdString();
    EXPECT_FALSE(*look.shownCut) << "PHARMA1's list still shows PH-1 cut; his copy: " << copyLine("PHARMA1");
    for (const char* user : {"CLERK1", "PHARMA1", "PHARMA2"}) {
        SCOPED_TRACE(user);
        const std::string row = copyLine(user);
        if (row == "none") continue;
        EXPECT_EQ(drugsEligibleFor(user), "2250.00") << "copy row " << row;
    }
}

class PharmacyGiveBack : public PharmacyUsers, public ::testing::WithParamInterface<GiveBackCase> {
  protected:
    void pharmacyTagsAt(testing_support::SecondWorkstation& at) {
        at.at([&] { pharmacyTags({QStringLiteral("PH-1")}); });
    }
    std::string clerksLine() {
        return db()
            .query(
                "SELECT isCompensable || '/' || printf('%.2f/%.2f', QtyAllowed, AmountAllowed) FROM "
                "Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND UserID = 'CLERK1' AND "
                "RefNum = 'PH-1'")
            .at(0, 0)
            .toText()
            .toStdString();
    }
    // The clerk's over-medication window on his copy: the quantity typed for PH-1, then "&Update";
    // his slashing window's Update Charges rebuilds his items after it.
    void clerkAllows(const QString& quantity) {
        PharmacyHands hands;
        const ui::ResponderScope scope(hands);
        allowInOverMedication(QStringLiteral("PH-1"), quantity);
        adjustments::frmOverMedicationNew::instance().close();
        adjustments::store::rebuildForUser(QStringLiteral("1001"), QStringLiteral("CLERK1"));
    }
};

TEST_P(PharmacyGiveBack, RestoresWhatTheClerkAllowedBeforeTheCut) {
    const GiveBackCase& k = GetParam();
    copyOf("CLERK1");
    if (*k.allowedQuantity) clerkAllows(QString::fromLatin1(k.allowedQuantity));
    const std::string allowed = clerksLine();
    pharmacyTagsAt(pharma1);
    ASSERT_EQ(clerksLine(), "1/0.00/0.00") << "the pharmacy's cut reached the clerk's copy";
    ASSERT_EQ(drugsEligibleFor("CLERK1"), "750.00");
    const std::string by = k.givenBackBy;
    if (by == "CLERK1")
        clerkTags(QStringLiteral("PH-1"));
    else
        pharmacyTagsAt(by == "PHARMA1" ? pharma1 : pharma2);
    EXPECT_EQ(clerksLine(), k.lineAfter);
    EXPECT_EQ(clerksLine(), allowed);
    EXPECT_EQ(drugsEligibleFor("CLERK1"), k.drugsEligible);
}

// The clerk's slashing window opened on his copy before the pharmacy cut PH-1 there still lists
// the line as it stood: his tag of it is refused with the words of a changed claim, as the second
// design's tag of the same copy is, and the cut stays the pharmacy's, which its give-back restores.
class StaleClerkWindow : public PharmacyGiveBack {};

TEST_F(StaleClerkWindow, ATagOverThePharmacysCutTheWindowNeverShowedIsRefusedAndTheCutStaysThePharmacys) {
    const auto cutBy = [this] {
        return db()
            .query("SELECT ifnull(PharmacyCutBy, '-') FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001' "
                   "AND UserID = 'CLERK1' AND RefNum = 'PH-1'")
            .at(0, 0)
            .toText()
            .toStdString();
    };
    auto& w = adjustments::frmSlashing::instance();
    PharmacyHands clerk;
    {
        const ui::ResponderScope scope(clerk);
        requestClaim(w, &opener);
        w.Form_Load();
        w.cmdActivate->click();
    }
    const std::string before = clerksLine();
    ASSERT_EQ(before.substr(0, 2), "0/") << before;
    pharmacyTagsAt(pharma1);
    const std::string cut = clerksLine();
    ASSERT_EQ(cut, "1/0.00/0.00") << "the pharmacy's cut reached the clerk's copy";
    ASSERT_EQ(cutBy(), "PHARMA1");
    {
        const ui::ResponderScope scope(clerk);
        tagRow(w, QStringLiteral("PH-1"));
        EXPECT_TRUE(std::any_of(clerk.told.begin(), clerk.told.end(),
                                [](const QString& s) { return s.contains(db::claimChangedWords()); }))
            << clerk.told.join(" | ").toStdString();
        EXPECT_EQ(clerksLine(), cut);
        EXPECT_EQ(cutBy(), "PHARMA1");
        w.cmdExit->click();
    }
    pharmacyTagsAt(pharma1);
    EXPECT_EQ(clerksLine(), before);
}

INSTANTIATE_TEST_SUITE_P(
    PharmacyCut, PharmacyGiveBack,
    ::testing::Values(
        GiveBackCase{"APartAllowanceByThePharmacyUserWhoCut", "1", "PHARMA1", "0/1.00/500.00", "1250.00"},
        GiveBackCase{"APartAllowanceByAnotherPharmacyUser", "1", "PHARMA2", "0/1.00/500.00", "1250.00"},
        GiveBackCase{"AWholeLineByAnotherPharmacyUser", "", "PHARMA2", "0/3.00/1500.00", "2250.00"},
        GiveBackCase{"APartAllowanceByTheClerksOwnTag", "1", "CLERK1", "0/1.00/500.00", "1250.00"}),
    [](const ::testing::TestParamInfo<GiveBackCase>& row) { return std::string(row.param.name); });

// Where each user keeps a copy of a claim's items, the pharmacy slashes its lines as a department:
// one pharmacy user's cut reaches every copy, and another pharmacy user's tag gives it back. The
// pharmacy's "Refresh Slashed Item" renews the pharmacy's slashing: whoever of the pharmacy ticks
// it, the list he then works on shows each pharmacy line as the claim holds it, so that no tag of
// his gives back another pharmacy user's cut he was never shown. A billing clerk's own cut stays.
struct PharmacyRefreshCase {
    const char* name;
    const char* refreshedBy;  // the pharmacy user who ticks "Refresh Slashed Item": "PHARMA1" cut the line
};

class PharmacyRefreshOfAnothersCut : public PharmacyUsers, public ::testing::WithParamInterface<PharmacyRefreshCase> {
  protected:
    std::string clerksLine(const char* refNum = "PH-1") { return copyLine("CLERK1", refNum); }
};

// CLERK1 cuts PH-2 himself; PHARMA1 cuts PH-1 (it reaches CLERK1's copy, marked as the pharmacy's
// cut). A pharmacy user then ticks "Refresh Slashed Item" and opens the slashing: the pharmacy's
// slashed items are renewed, whichever pharmacy user cut them, as a pharmacy user's tag already
// gives back any pharmacy user's cut; the clerk's own cut of PH-2 stays. The clerk's copy holds
// PH-1 as billed again, and the list shows it so. Pressing the line twice (nothing changed of what
// he saw) then leaves the claim as it stood.
TEST_P(PharmacyRefreshOfAnothersCut, RenewsThePharmacysCutsAndUndoesNoCutUnseen) {
    const PharmacyRefreshCase& k = GetParam();
    clerkTags(QStringLiteral("PH-2"));  // his copy made by ACTIVATE, and his own cut
    {
        SlashingHands cut;
        cut.lines = {QStringLiteral("PH-1")};
        pharmacySlashes(pharma1, false, cut);
    }
    ASSERT_EQ(clerksLine(), "1/0.00") << "PHARMA1's cut reached the clerk's copy";
    const std::string own = clerksLine("PH-2");
    ASSERT_EQ(own.substr(0, 2), "1/") << "the clerk's own cut";
    auto& at = std::string(k.refreshedBy) == "PHARMA1" ? pharma1 : pharma2;

    SlashingHands look;
    look.watched = QStringLiteral("PH-1");
    pharmacySlashes(at, true, look);
    ASSERT_TRUE(look.shownCut.has_value()) << look.told.join(u'|').toStdString();
    EXPECT_EQ(clerksLine(), "0/1500.00") << "the pharmacy's cut renewed by " << k.refreshedBy << "'s refresh";
    EXPECT_EQ(clerksLine("PH-2"), own) << "a billing clerk's own cut is never the pharmacy's to renew";
    EXPECT_FALSE(*look.shownCut) << "the refreshed pharmacy list shows PH-1 cut";
    EXPECT_EQ(*look.shownCut, clerksLine().rfind("1/", 0) == 0)
        << "the list shows PH-1 as the clerk's copy holds it: " << clerksLine();

    const std::string before = clerksLine();
    SlashingHands twice;
    twice.lines = {QStringLiteral("PH-1"), QStringLiteral("PH-1")};
    pharmacySlashes(at, false, twice);
    EXPECT_EQ(clerksLine(), before) << "a cut and its give-back by " << k.refreshedBy
                                    << " changed what the clerk's copy held";
}

INSTANTIATE_TEST_SUITE_P(Department, PharmacyRefreshOfAnothersCut,
                         ::testing::Values(PharmacyRefreshCase{"ByThePharmacyUserWhoCut", "PHARMA1"},
                                           PharmacyRefreshCase{"ByAnotherPharmacyUser", "PHARMA2"}),
                         [](const ::testing::TestParamInfo<PharmacyRefreshCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace adjustments_test
