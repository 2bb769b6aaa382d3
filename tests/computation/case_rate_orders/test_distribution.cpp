// A share distributed over a claim's items (Distribute), then the case rates, a slashing or a
// credit memo changed and taken back: the items keep what an untouched save gives them.

#include "../case_rate_walks/ItemGivenBack.h"
#include "../case_rate_walks/TakeBackWalk.h"

namespace case_rate_orders {

// A named walk over the demo's 1000200 and its twin: `steps` drives it (its failed checks fail the
// test with their words), then the claim, every change taken back, is saved and held to its twin
// once.
void walkOf1000200(const std::function<void(TakingBack&)>& steps) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000200"), false};
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_EQ(s.copies.count(claim.idNum), 1u);
    walkTakingBack(s, 1, [&steps](TakingBack& k) {
        steps(k);
        if (::testing::Test::HasFatalFailure()) return;
        k.saveAndCompare();
    });
}

// Found in review: a share distributed over its items, then the case rates changed and taken back
// in either slot, by list and look-up ("NONE" in the first slot among them), and saved: the claim
// stores what its twin, distributed and saved untouched, stores, its items included.
TEST(CaseRateOrders, DistributedThenChangedAndTakenBackStoresWhatAnUntouchedSaveStores) {
    walkOf1000200([](TakingBack& k) {
        Sut& s = k.s;
        ASSERT_TRUE(k.distribute());
        k.distributors << s.signedIn;
        ASSERT_GT(
            s.db()
                .query("SELECT count(*) FROM Medicare.Medic_Compensable WHERE IDNum = ? AND isDistribute = 1",
                       {s.claim.idNum})
                .at(0, 0)
                .toInt(),
            0);
        for (const auto& [slot, toNone, byLookUp] :
             {std::tuple{0, true, false}, std::tuple{1, false, true}, std::tuple{0, false, true}}) {
            const TakingBack::Taken was = k.standing(slot);
            if (toNone)
                pickNone(s, slot, byLookUp);
            else
                ASSERT_TRUE(s.pick(slot, otherCaseRates(s, slot).value(0), 1, byLookUp));
            ASSERT_NE(s.window->ids(slot)->currentText().trimmed(), was.id);
            k.push(was);
            ASSERT_TRUE(k.takeBack(!byLookUp));
        }
    });
}

// A share distributed over its items, then both case rates changed, the second while the first's
// change stands, and taken back last first: the claim stores what its twin, distributed and saved
// untouched, stores, its items included.
TEST(CaseRateOrders, DistributedThenBothSlotsChangedAndTakenBackKeepsTheItems) {
    walkOf1000200([](TakingBack& k) {
        Sut& s = k.s;
        ASSERT_TRUE(k.distribute());
        k.distributors << s.signedIn;
        for (const auto& [slot, byLookUp] : {std::pair{0, true}, std::pair{1, false}}) {
            k.changes.push_back(k.standing(slot));
            ASSERT_TRUE(s.pick(slot, otherCaseRates(s, slot).value(0), 1, byLookUp));
            ASSERT_NE(s.window->ids(slot)->currentText().trimmed(), k.changes.back().id);
        }
        ASSERT_TRUE(k.takeBack(false));
        ASSERT_TRUE(k.takeBack(true));
    });
}

// Two clerks distributing: another clerk opens the claim, saves it and distributes its share, then
// the clerk who computed it changes a case rate, takes it back and saves: the claim stores what its
// twin, distributed so by the other clerk and saved untouched, stores, its items included.
TEST(CaseRateOrders, DistributedByAnotherClerkThenChangedAndTakenBackKeepsTheItems) {
    walkOf1000200([](TakingBack& k) {
        Sut& s = k.s;
        const QString walker = s.signedIn;
        ASSERT_TRUE(k.distributeAs(QStringLiteral("SUPER1")));
        k.distributors << QStringLiteral("SUPER1");
        ASSERT_EQ(s.signedIn, walker);
        k.changes.push_back(k.standing(0));
        ASSERT_TRUE(s.pick(0, otherCaseRates(s, 0).value(0), 1, true));
        ASSERT_TRUE(k.takeBack(false));
    });
}

// Found in review: a share distributed over its items, then the slashing confirmed as it stood
// and the claim saved: the slashing rebuilt the items without what was distributed over them. A
// category whose share the slashing left as it was keeps its distribution.
TEST(CaseRateOrders, ASlashingConfirmedAfterDistributeKeepsTheItemsOfSharesItLeft) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("8000022"), false};
    ASSERT_TRUE(opened(s, claim));
    ASSERT_TRUE(distributeAsClerk(s));
    const QString items = distributedItems(s.db(), claim.idNum);
    const QString shares = storedComputation(s.db(), claim.idNum);
    ASSERT_FALSE(items.isEmpty());
    ASSERT_TRUE(s.window->slashing()->isEnabled());
    s.clerk.hands.tag(s.window->slashing(), -1);
    ASSERT_TRUE(s.window->save()->isEnabled());
    s.window->save()->click();
    QApplication::processEvents();
    ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
    s.close();
    ASSERT_EQ(storedComputation(s.db(), claim.idNum).toStdString(), shares.toStdString());
    EXPECT_EQ(distributedItems(s.db(), claim.idNum).toStdString(), items.toStdString());
    EXPECT_TRUE(testing_support::itemsAboveTheirShares(s.db(), claim.idNum).isEmpty());
}

// Found in generated orders (seed 20261214, 150 walks: "Distribute", "Slash(item 1)", taken back):
// 1000071's drugs share, distributed over PH-10102, was distributed over nothing once the item cut
// was given back. Cut, the item's part goes to the items left; given back, it takes it again, and
// the claim saved stores what its twin, distributed and saved untouched, stores, its items included.
TEST(CaseRateOrders, DistributedThenAnItemCutAndGivenBackStoresWhatAnUntouchedSaveStores) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000071"), false};
    ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, claim));
    walkTakingBack(s, 1, [&](TakingBack& k) {
        ASSERT_TRUE(k.distribute());
        k.distributors << s.signedIn;
        const QString distributed = distributedItems(s.db(), claim.idNum);
        TakingBack::Taken was;
        was.kind = TakingBack::Kind::Slash;
        was.item = 1;
        was.cut = itemsCut(s);
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), was.item));
        ASSERT_NE(itemsCut(s), was.cut);
        s.slashed = true;
        k.push(was);
        ASSERT_TRUE(k.takeBack(false));
        EXPECT_EQ(distributedItems(s.db(), claim.idNum).toStdString(), distributed.toStdString());
        k.saveAndCompare();
    });
}

// At a hospital of the third slashing form the save always builds the statement of account as for
// a claim never distributed: after Distribute an untouched save printed 1000082's drugs at their
// bills, 16,850.86 against a share of 882.00, while the items carried the share. The statement
// reads the items' distributed amounts whichever way the save builds it.
TEST(CaseRateOrders, AtTheThirdSlashingFormASaveAfterDistributeKeepsTheStatementOnTheDistributedItems) {
    for (const Claim& claim : {Claim{QStringLiteral("1000082"), false}, Claim{QStringLiteral("5000045B"), true}}) {
        SCOPED_TRACE(claim.idNum.toStdString());
        OpenedDemo d("");
        Sut& s = d.s;
        s.db().execute("UPDATE Medicare.tbMedHospital SET SlashingForm = '3'");
        ASSERT_TRUE(d.demo.signIn(QStringLiteral("CLERK1")));
        ASSERT_EQ(shared::app().settings.SlashingForm, QStringLiteral("3"));
        const ui::ResponderScope answering(s.clerk);
        ASSERT_TRUE(opened(s, claim));
        ASSERT_TRUE(distributeAsClerk(s));
        ASSERT_TRUE(savedAndClosed(s));
        ASSERT_FALSE(distributedItems(s.db(), claim.idNum).isEmpty());
        for (int category = 2; category <= 4; ++category) {
            const auto [share, statement] = shareAndStatement(s.db(), claim.idNum, category);
            EXPECT_NEAR(statement, share, 0.005) << "category " << category;
        }
    }
}

// Found after the shares were worked out again at the opening: 5000040B distributed with its
// drugs item PH-10311 cut (the drugs share 0.00, so Distribute gave the drugs nothing and marked
// no drugs item) and saved, the cut given back at a later opening: the opening worked the drugs
// share out again (91.26) and an untouched save stored it, while PH-10311 carried nothing. A
// category Distribute gave nothing takes its share once a save moves it off 0.00: the items carry
// what the twin, never cut, distributed and saved, carries (PH-10311: 91.26), in either window.
TEST(CaseRateOrders, ADistributionOverACutGivenBackFollowsTheShareWorkedOutAgain) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    int walked = 0;
    for (const GivenBack& c : kGivenBack) {
        SCOPED_TRACE(c.idNum);
        asMade.restore();
        s.startSequence();
        s.signInAs(QStringLiteral("CLERK1"));
        bool distributed = false;
        ASSERT_NO_FATAL_FAILURE(cutSaveAndGiveBack(s, c, [&] { distributed = distributeAsClerk(s); }));
        if (!distributed) continue;
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        const Claim twin{s.copies[claim.idNum], c.outPatient};
        ASSERT_TRUE(opened(s, twin));
        ASSERT_TRUE(distributeAsClerk(s));
        ASSERT_TRUE(savedAndClosed(s));
        const QString stored = untouchedSave(s, claim);
        EXPECT_EQ(stored.toStdString(), storedComputation(s.db(), twin.idNum).toStdString());
        EXPECT_EQ(distributedItems(s.db(), claim.idNum).toStdString(), distributedItems(s.db(), twin.idNum).toStdString())
            << "told: " << s.clerk.told.join(u'|').toStdString();
        for (int category = 2; category <= 4; ++category) {
            const auto [share, statement] = shareAndStatement(s.db(), claim.idNum, category);
            EXPECT_NEAR(statement, share, 0.005) << "category " << category;
        }
        ++walked;
    }
    std::cout << "walked " << walked << "\n";
}

// In the slashing window: tags every item of category `position` (cut, or given back where cut)
// and closes. The number tagged.
int tagCategory(slashing_clerk::SlashingHands& hands, QPushButton* button, int position) {
    int tagged = 0;
    hands.slash(button, [&](adjustments::frmSlashing& w) {
        slashing_clerk::activate(w);
        const int items = slashing_clerk::listedItems(w);
        for (int r = 1; r <= items && w.fraCompensable->isEnabled(); ++r) {
            if (w.grdCompensable->TextMatrix(r, adjustments::colPosition).trimmed() != QString::number(position))
                continue;
            w.grdCompensable->setFocus();
            w.grdCompensable->setRow(r);
            QTest::keyClick(w.grdCompensable, Qt::Key_Space);
            ++tagged;
        }
        if (w.cmdExit->isEnabled()) w.cmdExit->click();
    });
    return tagged;
}

// Every item of category `position` of the claim cut by the clerk who saves it (its share 0.00),
// the claim distributed and saved, the items given back at a later opening; its twin, never cut,
// distributed and saved. The twin, for an untouched save of the claim to be held to; or what could
// not be done, as `why`.
std::optional<Claim> cutUnderDistributeAndGiveBack(Sut& s, DemoAsMade& asMade, const Claim& claim, int position,
                                                   std::string& why) {
    asMade.restore();
    s.startSequence();
    s.signInAs(QStringLiteral("CLERK1"));
    signInAsSaver(s, claim.idNum);
    s.openWithTwin(claim);
    if (!s.window) return why = "not opened", std::nullopt;
    const QString uncut = itemsCut(s);
    if (tagCategory(s.clerk.hands, s.window->slashing(), position) == 0) return why = "nothing cut", std::nullopt;
    if (!distributeAsClerk(s)) return why = "not distributed", std::nullopt;
    if (!saveAsClerk(s)) return why = "not saved: " + s.clerk.told.join(u'|').toStdString(), std::nullopt;
    s.close();
    s.open(claim);
    if (!s.window || tagCategory(s.clerk.hands, s.window->slashing(), position) == 0 || itemsCut(s) != uncut)
        return why = "not given back", std::nullopt;
    s.close();
    const Claim twin{s.copies[claim.idNum], claim.outPatient};
    s.open(twin);
    if (!s.window || !distributeAsClerk(s) || !saveAsClerk(s)) return why = "the twin not distributed", std::nullopt;
    s.close();
    return twin;
}

// A visit whose every item is of one category, all cut when the clerk distributed: Distribute had
// no item to give anything, yet the clerk distributed the claim. Given back, the share an untouched
// save works out again is spread over the items as over the twin's, never cut.
TEST(CaseRateOrders, AClaimWhoseEveryItemWasCutWhenDistributedTakesItsShareOnceGivenBack) {
    struct Case {
        const char* idNum;
        int position;
    };
    for (const char* site : {"", "ZQ", "ZURB"}) {
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        DemoAsMade asMade(s.db());
        for (const Case& c : {Case{"5000109B", 3}, Case{"5000138B", 3}, Case{"5000139B", 2}, Case{"5000146B", 2},
                              Case{"8100019B", 3}}) {
            SCOPED_TRACE(std::string(*site ? site : "DEMO") + " " + c.idNum + " category " +
                         std::to_string(c.position));
            const Claim claim{QString::fromLatin1(c.idNum), true};
            std::string why;
            const std::optional<Claim> twin = cutUnderDistributeAndGiveBack(s, asMade, claim, c.position, why);
            if (!twin) {
                ADD_FAILURE() << why;
                s.close();
                continue;
            }
            EXPECT_EQ(untouchedSave(s, claim).toStdString(), storedComputation(s.db(), twin->idNum).toStdString());
            EXPECT_EQ(distributedItems(s.db(), claim.idNum).toStdString(),
                      distributedItems(s.db(), twin->idNum).toStdString());
        }
    }
}

// A category cut in full under Distribute and given back: once the untouched save has spread the
// share again, the statement of account carries each category's share, as the twin's does, in the
// category given back and in those never cut.
TEST(CaseRateOrders, TheStatementOfAccountEqualsTheSharesAfterACategoryCutUnderDistributeIsGivenBack) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    struct Case {
        const char* idNum;
        bool outPatient;
        int position;
    };
    for (const Case& c : {Case{"1000071", false, 2}, Case{"1000378", false, 2}, Case{"1000387", false, 2},
                          Case{"1000387", false, 3}, Case{"1000390", false, 2}, Case{"1000390", false, 3},
                          Case{"8000022", false, 3}, Case{"8000022", false, 2}, Case{"8100019B", true, 3}}) {
        SCOPED_TRACE(c.idNum);
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        std::string why;
        const std::optional<Claim> twin = cutUnderDistributeAndGiveBack(s, asMade, claim, c.position, why);
        if (!twin) {
            ADD_FAILURE() << why;
            s.close();
            continue;
        }
        EXPECT_EQ(untouchedSave(s, claim).toStdString(), storedComputation(s.db(), twin->idNum).toStdString());
        for (int category = 2; category <= 4; ++category) {
            const auto [share, statement] = shareAndStatement(s.db(), claim.idNum, category);
            const auto [twinShare, twinStatement] = shareAndStatement(s.db(), twin->idNum, category);
            EXPECT_NEAR(twinStatement, twinShare, 0.005) << "the twin, category " << category;
            EXPECT_NEAR(statement, share, 0.005) << "category " << category;
        }
    }
}

// Another clerk distributed the claim over his own copy of its items; the clerk of the walk picks a
// case rate, saves (the shares shrink, and the other copy is spread within them), and takes it back
// at a later opening. The shares come back, and the other copy must be spread within them again:
// 1000378 kept its laboratory at 1,680.00 and its drugs at 210.00 (of 2,700.00 and 969.38).
void caseRateSavedAndTakenOffAfterAnotherDistributed(const char* site, const char* idNum) {
    SCOPED_TRACE(std::string(*site ? site : "DEMO") + " " + idNum);
    OpenedDemo d(site);
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QString::fromLatin1(idNum), false};
    ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, claim));
    walkTakingBack(s, 1, [&s](TakingBack& k) {
        k.distributeBy(true);
        ASSERT_EQ(k.distributions, 1);
        const TakingBack::Taken was = k.standing(0);
        ASSERT_TRUE(s.pick(0, otherCaseRates(s, 0).value(0), 1, true));
        k.push(was);
        ASSERT_TRUE(k.save("a save between a change and its take-back"));
        k.cataractFromPick = k.feesFromPick = true;
        k.savedNow();
        k.savedBetween = true;
        k.reopen();
        k.dropUnsaved();
        ASSERT_TRUE(k.takeBack(false));
        k.saveAndCompare();
    });
}

TEST(CaseRateOrders, DistributedByAnotherThenACaseRateSavedAndTakenOffKeepsTheItemsOfAnUntouchedSave) {
    for (const auto& [site, idNum] : {std::pair{"DORQA", "1000378"}, std::pair{"", "7900009"}})
        caseRateSavedAndTakenOffAfterAnotherDistributed(site, idNum);
}

// Another clerk distributed the claim; the clerk of the walk cuts its item (the share drops to 0.00,
// and the other copy with it), saves, and gives the item back at a later opening: the other copy
// must carry the share again, as an untouched save leaves it (5000139B's drugs 0.00 of 1,998.13).
void itemCutSavedAndGivenBackAfterAnotherDistributed(const char* site, const char* idNum) {
    SCOPED_TRACE(std::string(site) + " " + idNum);
    OpenedDemo d(site);
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QString::fromLatin1(idNum), true};
    ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, claim));
    walkTakingBack(s, 2, [&s](TakingBack& k) {
        k.distributeBy(true);
        ASSERT_EQ(k.distributions, 1);
        k.saveAndCompare();
        ASSERT_EQ(k.compared, 1);
        TakingBack::Taken was;
        was.kind = TakingBack::Kind::Slash;
        was.item = 0;
        was.cut = itemsCut(s);
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 0));
        s.slashed = true;
        ASSERT_NE(itemsCut(s), was.cut);
        k.push(was);
        ASSERT_TRUE(k.save("a save between a change and its take-back"));
        k.keptFromSave = true;
        k.savedNow();
        k.savedBetween = true;
        k.reopen();
        k.dropUnsaved();
        ASSERT_TRUE(k.takeBack(false));
        ASSERT_EQ(itemsCut(s).toStdString(), was.cut.toStdString());
        k.saveAndCompare();
    });
}

TEST(CaseRateOrders, AnItemCutSavedAndGivenBackAfterADistributionKeepsTheItemsOfAnUntouchedSave) {
    for (const auto& [site, idNum] : {std::pair{"ZQ", "5000139B"}, std::pair{"ZURB", "5000109B"}})
        itemCutSavedAndGivenBackAfterAnotherDistributed(site, idNum);
}

}  // namespace case_rate_orders
