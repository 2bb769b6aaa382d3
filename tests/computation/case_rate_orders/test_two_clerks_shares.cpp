// Two clerks on one claim of the case-rate windows: each clerk's own slashing, another's
// distribution or slashing standing, and what each one's save stores.

#include "../case_rate_walks/TakeBackWalk.h"

namespace case_rate_orders {

// Found in generated orders (seed 20261214, ten times the count: "Save" alone): a case rate is
// spread over what the claim's posted slashing leaves eligible, whoever picks it. The demo's
// 1000197 was computed and slashed by SUPER1 (an item of others cut): the billing clerk, who has no
// slashing of his own on it, keeps SUPER1's spread through his untouched save, and his own fresh
// pick (the case rate picked again in its list) after that save spreads over SUPER1's slashing still
// (his save made him the claim's saver, not its slashing's: over the bill it asked for the cut
// item); SUPER1's fresh pick gives what is stored. Taken off and picked back, the case rate gives
// back the spread it stood with, for either clerk.
TEST(CaseRateOrders, AFreshPickSpreadsOverThePostedSlashingWhoeverSaved) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000197"), false};
    const QString stored = storedComputation(s.db(), claim.idNum);
    ASSERT_TRUE(stored.contains(QLatin1String("rows 2350.00/2550.00/100.00/0.00"))) << stored.toStdString();
    const auto pickAgainAndSave = [&](bool takenOffFirst) {
        s.open(claim);
        EXPECT_NE(s.window, nullptr);
        if (!s.window) return QString();
        const QString id = s.window->ids(0)->currentText().trimmed();
        if (takenOffFirst) chooseNone(*s.window, 0);
        EXPECT_TRUE(s.pick(0, id, 1));
        EXPECT_TRUE(s.window->save()->isEnabled());
        s.window->save()->click();
        EXPECT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
        s.close();
        return storedComputation(s.db(), claim.idNum);
    };
    DemoAsMade asMade(s.db());
    s.signInAs(QStringLiteral("SUPER1"));
    ASSERT_EQ(s.signedIn, QLatin1String("SUPER1"));
    EXPECT_EQ(pickAgainAndSave(false).toStdString(), stored.toStdString());
    asMade.restore();
    EXPECT_EQ(pickAgainAndSave(true).toStdString(), stored.toStdString());
    asMade.restore();
    s.signInAs(QStringLiteral("CLERK1"));
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.window->save()->isEnabled());
    s.window->save()->click();
    ASSERT_TRUE(s.window->saved());
    s.close();
    EXPECT_EQ(storedComputation(s.db(), claim.idNum).toStdString(), stored.toStdString());
    EXPECT_EQ(pickAgainAndSave(true).toStdString(), stored.toStdString());
    EXPECT_EQ(pickAgainAndSave(false).toStdString(), stored.toStdString());
}

// Seen on the demo at two workstations (1000002 in the older windows): SUPER1 cuts OMEPRAZOLE and
// saves; the billing clerk opens the claim's slashing, declines to view SUPER1's items and works his
// own copy (ACTIVATE, a tag of his), and leaves without saving. SUPER1's tag stands (before, the
// clerk's ACTIVATE took it: the drugs eligible again in full), and SUPER1's save gives what he
// saved. The claim is the first in-patient one of the case-rate windows billed OMEPRAZOLE.
TEST(CaseRateOrders, AClerkWhoDeclinesToViewAnothersSlashingLeavesItStanding) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const auto tagDescribed = [](const QString& what) {
        return [what](adjustments::frmSlashing& w) {
            slashing_clerk::activate(w);
            int at = -1;
            for (int r = 1; r <= slashing_clerk::listedItems(w); ++r)
                if (w.grdCompensable->TextMatrix(r, adjustments::colDescription).contains(what)) at = r - 1;
            slashing_clerk::tagAndClose(w, at);
        };
    };
    const auto billed = [&](const Claim& k) {
        return !s.db()
                    .query(
                        "SELECT 1 FROM Billing.tbBillDailyBill B JOIN Build_File.tbcoChargeItem I ON "
                        "I.ItemCode = B.ItemID AND I.RevenueID = B.RevenueID WHERE B.IDNum = ? AND "
                        "I.Description LIKE 'OMEPRAZOLE%'",
                        {k.idNum})
                    .isEmpty();
    };
    s.signInAs(QStringLiteral("SUPER1"));
    ASSERT_EQ(s.signedIn, QLatin1String("SUPER1"));
    // The first such claim whose window offers the slashing as it opens.
    auto claim = s.claims.begin();
    for (; claim != s.claims.end(); ++claim) {
        if (claim->outPatient || !billed(*claim)) continue;
        s.open(*claim);
        ASSERT_NE(s.window, nullptr);
        if (s.window->slashing()->isEnabled() && !s.window->creditMemo()->isChecked()) break;
        s.close();
    }
    ASSERT_NE(claim, s.claims.end());
    // SUPER1's drugs: what his slashing leaves eligible, and the items it cuts.
    const auto drugsLeft = [&] {
        const auto left = slashing_clerk::eligibleLeft(s.db(), claim->idNum, 2, "SUPER1");
        return (left ? QString::number(*left, 'f', 2) : QStringLiteral("none")) + " cut " +
               s.db()
                   .query(
                       "SELECT count(*) FROM Medicare.Medic_Compensable WHERE IDNum = ? AND UserID = "
                       "'SUPER1' AND Position = '2' AND IsCompensable = 1",
                       {claim->idNum})
                   .at(0, 0)
                   .toText();
    };
    ASSERT_TRUE(s.clerk.hands.slash(s.window->slashing(), tagDescribed(QStringLiteral("OMEPRAZOLE"))));
    ASSERT_TRUE(s.window->save()->isEnabled());
    s.window->save()->click();
    ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
    s.close();
    const QString stored = storedComputation(s.db(), claim->idNum);
    const QString left = drugsLeft();
    ASSERT_FALSE(left.endsWith(QLatin1String(" cut 0"))) << left.toStdString();

    s.signInAs(QStringLiteral("CLERK1"));
    s.open(*claim);
    ASSERT_NE(s.window, nullptr);
    s.clerk.told.clear();
    ASSERT_TRUE(s.clerk.hands.slash(s.window->slashing(), tagDescribed(QStringLiteral("PARACETAMOL"))));
    EXPECT_TRUE(s.clerk.told.join(u'|').contains(QLatin1String("Items already been post by")));
    s.close();
    EXPECT_EQ(drugsLeft().toStdString(), left.toStdString());

    s.signInAs(QStringLiteral("SUPER1"));
    s.open(*claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.window->save()->isEnabled());
    s.window->save()->click();
    ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
    s.close();
    EXPECT_EQ(storedComputation(s.db(), claim->idNum).toStdString(), stored.toStdString());
}

// Found in generated orders (seed 20261214 at ZURB, ten times the count: "DistributeByAnother",
// "ChangeCataract", "SaveBetween"): SUPER1 saved 1000162 over a slashing of his own and distributed
// its others share, 1,684.64; the clerk who computed it, whose slashing leaves 1,610.00 of others
// eligible, saved it untouched and kept 1,684.64, while its statement of account was then built from
// his copy of the items: share and items 74.64 apart. A clerk's save holds the shares to what his own
// slashing leaves eligible, and the items they were distributed over follow: the untouched save
// stores what the cataract option changed, saved and set back stores.
TEST(CaseRateOrders, ASaveOfAClaimAnotherClerkPostedAsksNoMoreThanTheSaversOwnSlashingLeaves) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000162"), false};
    ASSERT_TRUE(computation::store::computationExists(claim.idNum));
    ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, claim));
    const QString clerk = s.signedIn;
    const QString other = theOtherClerk(clerk);
    TakingBack k{s};
    try {
        ASSERT_TRUE(k.distributeAs(other));
        k.distributors << other;
        TakingBack::Taken was;
        was.cataract = true;
        was.yes = s.window->cataract();
        was.opening = k.reopenings;
        was.before = commandsShown(s);
        QRadioButton* option = s.window->cataractOption(!was.yes);
        ASSERT_NE(option, nullptr);
        ASSERT_TRUE(testing_support::pressEnabled(*option));
        was.after = commandsShown(s);
        was.stamp = k.stamp + 1;
        k.push(was);
        ASSERT_TRUE(k.save("a save between the change and its take-back"));
        k.savedNow();
        k.savedBetween = true;
        k.reopen();
        ASSERT_TRUE(k.takeBack(false));
        k.saveAndCompare();
    } catch (const rc::detail::CaseResult& failed) {
        ADD_FAILURE() << failed.description;
    }
    EXPECT_EQ(k.compared, 1);
    s.close();
    // The twin: distributed by the other clerk, saved untouched by the clerk.
    const QString twin = s.copies[claim.idNum];
    const auto eligible = slashing_clerk::eligibleLeft(s.db(), twin, 3, clerk);
    ASSERT_TRUE(eligible.has_value());
    const auto [share, statement] = shareAndStatement(s.db(), twin, 3);
    EXPECT_LE(share, *eligible + 0.005);
    EXPECT_NEAR(statement, share, 0.005);
    EXPECT_EQ(testing_support::itemsAboveTheirShares(s.db(), twin), QStringList());
}

// Found in generated orders (seed 20261214 at ZQ, ten times the count: "DistributeByAnother" alone):
// 1000251 is an endorsed account opened for one adjustment, with Hosp Claim "No", so no statement of
// account stands and Distribute stays off for SUPER1. His save before it stored the claim and used
// the adjustment: the clerk's save after it is refused as endorsed, rightly, and so is the twin's
// once SUPER1 has opened and saved it the same way. The walk counts that save as a save between and
// gives the twin the same opening, as it does a Distribute.
TEST(CaseRateOrders, AnotherClerksSaveWhereDistributeStaysOffUsesTheAccountsOneAdjustment) {
    OpenedDemo d("ZQ");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000251"), false};
    const auto permission = [&s](const QString& idNum) {
        return s.db()
            .query("SELECT (ifnull(InvoiceNumber, '') <> '') || '/' || ifnull(isAdjust, '-') FROM "
                   "Patient_Data.tbPatient WHERE IDNum = ?",
                   {idNum})
            .at(0, 0)
            .toText();
    };
    ASSERT_EQ(permission(claim.idNum), QStringLiteral("1/1"));
    ASSERT_TRUE(computation::store::computationExists(claim.idNum));
    ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, claim));
    const QString clerk = s.signedIn;
    const QString other = theOtherClerk(clerk);
    TakingBack k{s};
    try {
        k.distributeBy(true);
        EXPECT_EQ(k.distributions, 0);
        EXPECT_EQ(k.savedByAnother, 1);
        EXPECT_EQ(k.distributors, QStringList{other});
        EXPECT_EQ(permission(claim.idNum), QStringLiteral("1/0"));
        k.saveAndCompare();
    } catch (const rc::detail::CaseResult& failed) {
        ADD_FAILURE() << failed.description;
    }
    EXPECT_TRUE(s.clerk.told.join(u'|').contains(QLatin1String("already been endorsed")))
        << s.clerk.told.join(u'|').toStdString();
    s.close();
    // The twin, opened by the other clerk as the walk opens it: his save uses its adjustment too.
    const Claim twin{s.copies[claim.idNum], false};
    ASSERT_EQ(permission(twin.idNum), QStringLiteral("1/1"));
    s.signInAs(other);
    ASSERT_EQ(s.signedIn, other);
    s.open(twin);
    ASSERT_NE(s.window, nullptr);
    EXPECT_FALSE(k.distributeOnOpening());
    EXPECT_TRUE(k.savedOnOpening);
    s.close();
    s.signInAs(clerk);
    s.open(twin);
    ASSERT_NE(s.window, nullptr);
    s.clerk.told.clear();
    EXPECT_FALSE(saveAsClerk(s));
    EXPECT_TRUE(s.clerk.told.join(u'|').contains(QLatin1String("already been endorsed")));
    s.close();
}

// Seen beside the orders above, with another clerk's slashing in place of his Distribute: SUPER1
// opened a claim the billing clerk had slashed and saved, declined to view the clerk's items, ran
// his own slashing untouched and saved; the clerk's untouched save then kept SUPER1's shares, above
// what his own slashing leaves eligible (5000040B, a visit: drugs 91.26 where his slashing cut every
// drug; 1000162: others 1,684.64 against 1,610.00). SUPER1, refused the slashing he declined to view,
// saves what the clerk's slashing leaves eligible; in either window the clerk's untouched save then
// stores what his own save stored.
TEST(CaseRateOrders, AnUntouchedSaveAfterAnotherClerksSlashingStoresWhatTheClerksOwnSlashingGives) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    struct Case {
        const char* idNum;
        bool outPatient;
        int cut;  // the item the billing clerk tags in his slashing, -1 none
    };
    for (const Case& c : {Case{"1000162", false, -1}, Case{"5000040B", true, 0}}) {
        SCOPED_TRACE(c.idNum);
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        const auto slashAndSave = [&](const QString& clerk, int at) {
            s.signInAs(clerk);
            ASSERT_EQ(s.signedIn, clerk);
            s.open(claim);
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), at));
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
        };
        ASSERT_NO_FATAL_FAILURE(slashAndSave(QStringLiteral("CLERK1"), c.cut));
        const QString own = storedComputation(s.db(), claim.idNum);
        ASSERT_NO_FATAL_FAILURE(slashAndSave(QStringLiteral("SUPER1"), -1));
        EXPECT_EQ(storedComputation(s.db(), claim.idNum).toStdString(), own.toStdString());
        s.signInAs(QStringLiteral("CLERK1"));
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        EXPECT_EQ(storedComputation(s.db(), claim.idNum).toStdString(), own.toStdString());
        for (int category = 2; category <= 4; ++category)
            if (const auto eligible = slashing_clerk::eligibleLeft(s.db(), claim.idNum, category, s.signedIn)) {
                EXPECT_LE(shareAndStatement(s.db(), claim.idNum, category).first, *eligible + 0.005) << category;
            }
    }
}

// Seen in review: a clerk who did not save the claim, and has no slashing of his own on it, sees
// its shares as stored, spread over the saver's slashing. Its case rate taken off and picked back
// with the same repetitions spread the case rate afresh over the bill, and the save stored another
// spread than his untouched save (1000103: 3,213.00/5,523.00/1,764.00 against
// 3,339.00/5,743.50/1,417.50). Picked back, by its list or its look-up, the case rate gives back the
// shares it stood with, and Save stands as it stood.
TEST(CaseRateOrders, ACaseRatePickedBackByAClerkWhoDidNotSaveTheClaimStoresWhatHisUntouchedSaveStores) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    for (const char* id : {"1000103", "1000072"}) {
        const Claim claim{QString::fromLatin1(id), false};
        ASSERT_EQ(s.db()
                      .query("SELECT ifnull((SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = ?), '')",
                             {claim.idNum})
                      .at(0, 0)
                      .toText(),
                  QStringLiteral("SUPER1"));
        for (const bool byLookUp : {false, true}) {
            SCOPED_TRACE(std::string(id) + (byLookUp ? " by look-up" : " in the list"));
            std::array<QString, 2> stored;
            for (const bool walked : {false, true}) {
                asMade.restore();
                s.clerk.told.clear();
                s.signInAs(QStringLiteral("CLERK1"));
                s.open(claim);
                ASSERT_NE(s.window, nullptr);
                const bool saveAtOpening = s.window->save()->isEnabled();
                if (walked) {
                    const QString first = s.window->ids(0)->currentText().trimmed();
                    const int times = std::max(s.window->multipliers()[0], 1);
                    ASSERT_TRUE(pickNone(s, 0, byLookUp));
                    ASSERT_TRUE(s.pick(0, first, times, byLookUp));
                    EXPECT_EQ(s.window->save()->isEnabled(), saveAtOpening) << s.clerk.told.join(u'|').toStdString();
                }
                ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
                s.close();
                stored[walked ? 1 : 0] = storedComputation(s.db(), claim.idNum);
            }
            EXPECT_EQ(stored[1].toStdString(), stored[0].toStdString());
        }
    }
}

// Found in review: CLERK1 distributed a claim's share over its items (1000071 at the demo's own site:
// drugs 3,375.00 spread); SUPER1 then opened it, declined to view CLERK1's items in the slashing his
// Save waits for, and saved untouched. The shares stayed, but the statement of account was made from
// his own copy of the items, which carries no distribution (drugs 26,670.37 against a share of
// 3,375.00), and nothing told him; the same in the out-patient window (5000153B: drugs 5,569.72
// against 4,050.00). Either the statement keeps the distribution within the shares, or
// the saver is told Distribute must be run again; the clerk who distributed, saving again, is told
// nothing, and his statement keeps within the shares.
TEST(CaseRateOrders, AnotherClerksSaveAfterDistributeKeepsTheDistributionOrSaysSo) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const auto told = [&] { return s.clerk.told.join(u'|'); };
    const auto statementWithinShares = [&](const QString& idNum) {
        bool within = true;
        for (int category = 2; category <= 4; ++category) {
            const auto [share, statement] = shareAndStatement(s.db(), idNum, category);
            within = within && statement <= share + 0.005;
        }
        return within;
    };
    for (const Claim& claim : {Claim{QStringLiteral("1000071"), false}, Claim{QStringLiteral("5000153B"), true}}) {
        SCOPED_TRACE(claim.idNum.toStdString());
        asMade.restore();
        s.startSequence();
        s.signInAs(QStringLiteral("CLERK1"));
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        // Distribute waits for a slashing where the opening gave none.
        if (!s.window->distribute()->isEnabled()) s.clerk.hands.tag(s.window->slashing(), -1);
        ASSERT_TRUE(distributeAsClerk(s));
        const QString spread = distributedItems(s.db(), claim.idNum);
        ASSERT_FALSE(spread.isEmpty());
        const QString shares = storedComputation(s.db(), claim.idNum);
        s.close();
        ASSERT_TRUE(statementWithinShares(claim.idNum));

        s.signInAs(QStringLiteral("SUPER1"));
        ASSERT_EQ(s.signedIn, QStringLiteral("SUPER1"));
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        s.clerk.told.clear();
        ASSERT_TRUE(saveAsClerk(s)) << told().toStdString();
        s.close();
        ASSERT_EQ(storedComputation(s.db(), claim.idNum), shares);
        if (!told().contains(QLatin1String("Distribute must be run again"))) {
            EXPECT_TRUE(statementWithinShares(claim.idNum)) << "told: " << told().toStdString();
        }

        // The clerk who distributed saves again: his copy carries the distribution, nothing to tell.
        s.signInAs(QStringLiteral("CLERK1"));
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        s.clerk.told.clear();
        ASSERT_TRUE(saveAsClerk(s)) << told().toStdString();
        s.close();
        EXPECT_FALSE(told().contains(QLatin1String("Distribute"))) << told().toStdString();
        EXPECT_TRUE(statementWithinShares(claim.idNum));
    }
}

// Seen on the demo at two workstations (1000282, slashed and saved by CLERK1): SUPER1, who declined
// to view CLERK1's slashing, looks up another second case rate, saves, reopens and picks NONE back,
// and saves. His first save made him the claim's saver, and his second spread the case rate over no
// slashing (4,200.00 over the bill: 294.00 / 3,444.00 / 462.00) where the same road as CLERK1
// stores 1,200.00 / 511.80 / 2,050.00. Whoever takes the road, the shares are held to the posted
// slashing: both store the same, and no share above what CLERK1's slashing leaves eligible.
TEST(CaseRateOrders, AnotherClerksCaseRateTakenBackAcrossASaveKeepsToThePostedSlashing) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const Claim claim{QStringLiteral("1000282"), false};
    ASSERT_EQ(s.db()
                  .query("SELECT ifnull((SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = ?), '')", {claim.idNum})
                  .at(0, 0)
                  .toText(),
              QStringLiteral("CLERK1"));
    std::map<QString, QString> stored;
    for (const QString& clerk : {QStringLiteral("CLERK1"), QStringLiteral("SUPER1")}) {
        SCOPED_TRACE(clerk.toStdString());
        asMade.restore();
        s.clerk.told.clear();
        s.signInAs(clerk);
        ASSERT_EQ(s.signedIn, clerk);
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        const QString second = s.window->ids(1)->currentText().trimmed();
        QString other;
        for (int k = 0; k < s.window->ids(1)->count() && other.isEmpty(); ++k) {
            const QString id = s.window->ids(1)->itemText(k).trimmed();
            if (id != second && computation::caserates::holdsCaseRate(id)) other = id;
        }
        ASSERT_FALSE(other.isEmpty());
        ASSERT_TRUE(s.pick(1, other, 1, true)) << s.clerk.told.join(u'|').toStdString();
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(pickNone(s, 1, false));
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        stored[clerk] = storedComputation(s.db(), claim.idNum);
        for (int category : {2, 3}) {
            const auto eligible = slashing_clerk::eligibleLeft(s.db(), claim.idNum, category, QStringLiteral("CLERK1"));
            if (!eligible) continue;
            const double share =
                s.db()
                    .query(category == 2 ? "SELECT ifnull(MedDrug, 0) FROM Medicare.tbMedActual WHERE IDNum = ?"
                                         : "SELECT ifnull(MedOthers, 0) FROM Medicare.tbMedActual WHERE IDNum = ?",
                           {claim.idNum})
                    .at(0, 0)
                    .toDouble();
            EXPECT_LE(share, *eligible + 0.005) << "category " << category;
        }
    }
    EXPECT_EQ(stored[QStringLiteral("SUPER1")].toStdString(), stored[QStringLiteral("CLERK1")].toStdString());
}

}  // namespace case_rate_orders
