// The slashing in the computation at two workstations: a computation opened before another clerk
// slashed or computed the claim neither slashes nor saves over his work, and a slashing before the
// case rate is picked leaves no manual allocation.

#include "TwoClerks.h"

namespace two_clerks {

// A computation window opened before another clerk slashed the claim neither slashes over his
// slashing nor saves figures worked out before it: both are refused with words and his slashing
// stays. Opened afresh, the window slashes and saves: its own slashing does not refuse its save.
TEST(TwoClerksWindows, AComputationOpenedBeforeAnotherClerksSlashingNeitherSlashesNorSavesOverIt) {
    TwoClerksSlashing f;
    f.entered();
    auto& stale = f.openComputation(0);
    // The second clerk's window is his own program's: he cuts the first item and leaves it unsaved.
    auto& other = f.openComputation(1);
    const SlashingClerk second = f.slashAndSave(1, other, false);
    EXPECT_FALSE(second.saidChanged()) << second.said.join(" | ").toStdString();
    const QString hisSlashing = f.slashing();
    ASSERT_TRUE(hisSlashing.contains(QStringLiteral(":1")))
        << hisSlashing.toStdString() << " / " << second.said.join(" | ").toStdString() << " / "
        << f.one(
                "SELECT group_concat(Code || ':' || ifnull(isCompensable, '-') || ':' || UserID, ' ') FROM "
                "Medicare.Medic_DumpCompensable WHERE IDNum = '1001'")
               .toStdString();
    const Held before = f.stampNow();

    const SlashingClerk first = f.slashAndSave(0, stale, true);
    EXPECT_TRUE(first.saidChanged()) << first.said.join(" | ").toStdString();
    EXPECT_EQ(f.slashing(), hisSlashing);
    EXPECT_EQ(f.computed(), "0");
    EXPECT_TRUE(same(f.stampNow(), before));

    auto& fresh = f.openComputation(0);
    const SlashingClerk again = f.slashAndSave(0, fresh, true);
    EXPECT_FALSE(again.saidChanged()) << again.said.join(" | ").toStdString();
    EXPECT_EQ(f.computed(), "1") << again.said.join(" | ").toStdString();
}

// Found by the generated orders: where the hospital slashes, a clerk opens the computation and
// slashes before he picks the case rate. His slashing copies the claim's operating-room items,
// cut or not, into his slashing copy (each dated): none of them is a manual allocation of the
// claim, and the claim's allocation stays as it was.
TEST(TwoClerksWindows, ASlashingBeforeTheCaseRateLeavesNoManualAllocation) {
    TwoClerksSlashing f;
    f.entered();
    f.prepareAllocationAndForm1();
    const std::map<QString, long long> allocated = f.allocations();
    auto& w = f.openComputation(1);
    const SlashingClerk r = f.slashAndSave(1, w, false);
    EXPECT_FALSE(r.saidChanged()) << r.said.join(" | ").toStdString();
    EXPECT_EQ(f.one("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND "
                    "RevenueID = 'OR' AND " +
                    shared::slashingCopyRows()),
              "2");
    EXPECT_EQ(f.one("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND " +
                    shared::allocationRows()),
              "0");
    EXPECT_EQ(f.allocations(), allocated);
}

// Found by the generated orders: a clerk opens the computation and, before he picks the case rate,
// another clerk computes the claim through the look-up and saves, posting its items. The first
// clerk's slashing in his window opened before that save stores nothing: he is told the items
// are another's and his slashing window is for viewing only.
TEST(TwoClerksWindows, ASlashingInAComputationOpenedBeforeAnotherClerksComputationStoresNothing) {
    TwoClerksSlashing f;
    f.entered();
    f.prepareAllocationAndForm1();
    auto& stale = f.openComputation(0);
    computeAt(f, 1, CaseRate::ByTheLookUp);
    ASSERT_EQ(f.computed(), "1");
    const Held before = f.stampNow();
    const SlashingClerk r = f.slashAndSave(0, stale, false);
    EXPECT_TRUE(saidChangedOrRemoved(r.said) || saidViewingOnly(r.said)) << r.said.join(" | ").toStdString();
    EXPECT_TRUE(same(f.stampNow(), before));
}

}  // namespace two_clerks
