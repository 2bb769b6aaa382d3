// The insurer's shares of the case-rate windows: a share typed, a case rate picked or taken back
// around a slashing, each held to what the case rates and the clerk's slashing leave eligible.

#include "../case_rate_walks/UntouchedTwin.h"

namespace case_rate_orders {

// Found in generated orders: a share typed under a case rate is held to what the other rows leave
// of the case rates' hospital part, in either window: the claim asks no more than its case rates.
// Found in review: the figure typed was dropped without a word; the clerk is told what was held.
TEST(CaseRateOrders, AShareTypedUnderACaseRateIsHeldToWhatTheOtherRowsLeaveOfIt) {
    OpenedDemo d("");
    const ui::ResponderScope answering(d.s.clerk);
    std::array<int, 2> tried{};  // in- and out-patient claims
    int told = 0;                // figures held by the case rates
    for (const Claim& claim : d.s.claims) {
        if (tried[claim.outPatient] == 3) continue;
        d.s.open(claim);
        if (!d.s.window || !d.s.window->caseRatesDriveGrid() || !d.s.window->grid()->AllowEdit()) {
            d.s.close();
            continue;
        }
        ++tried[claim.outPatient];
        SCOPED_TRACE(claim.idNum.toStdString());
        const auto part = computation::store::caseRateHospitalPart(
            {d.s.window->ids(0)->currentText(), d.s.window->ids(1)->currentText()},
            d.s.window->multipliers());
        ASSERT_TRUE(part.has_value());
        const auto asked = [&] { return sharesAsked(*d.s.window); };
        const double bill = cellAmount(d.s.window->grid()->TextMatrix(1, 1));
        d.s.clerk.told.clear();
        typeShare(*d.s.window, 1, bill);
        EXPECT_LE(asked(), *part + 0.005);
        const double held = cellAmount(d.s.window->grid()->TextMatrix(1, 2));
        EXPECT_LE(held, bill + 0.005);
        // Held by the case rates, the figure typed is not dropped without a word.
        if (held < bill - 0.005) {
            EXPECT_TRUE(
                d.s.clerk.told.join(u'|').contains(QStringLiteral("more than the hospital part of the "
                                                                  "claim's case rates")))
                << d.s.clerk.told.join(u'|').toStdString();
            ++told;
        }
        d.s.close();
    }
    EXPECT_EQ(tried, (std::array<int, 2>{3, 3}));
    EXPECT_GT(told, 0);
}

// Found in generated orders (a share typed, saved, and the claim saved again in a later opening):
// a share the clerk typed under a case rate is his choice, kept by the saves after it. Opened
// again, the window shows it, and an untouched save stores nothing new, in either window.
TEST(CaseRateOrders, AShareTypedUnderACaseRateAndSavedStaysThroughAnUntouchedSave) {
    for (const char* site : {""}) {
        SCOPED_TRACE(site);
        OpenedDemo d(site);
        const ui::ResponderScope answering(d.s.clerk);
        std::array<int, 2> tried{};  // in- and out-patient claims
        for (const Claim& claim : d.s.claims) {
            if (tried[claim.outPatient] == 1) continue;
            d.s.open(claim);
            if (!d.s.window || !d.s.window->caseRatesDriveGrid() || !d.s.window->grid()->AllowEdit() ||
                d.s.window->creditMemo()->isChecked() ||
                cellAmount(d.s.window->grid()->TextMatrix(1, 1)) <= 0) {
                d.s.close();
                continue;
            }
            SCOPED_TRACE(claim.idNum.toStdString());
            // A tenth of the bill, or what the other rows leave of the case rates where that is less.
            typeShare(*d.s.window, 1, cellAmount(d.s.window->grid()->TextMatrix(1, 1)) / 10);
            const double typed = cellAmount(d.s.window->grid()->TextMatrix(1, 2));
            if (!d.s.window->save()->isEnabled()) {
                d.s.close();
                continue;
            }
            ++tried[claim.outPatient];
            d.s.window->save()->click();
            ASSERT_TRUE(d.s.window->saved()) << d.s.clerk.told.join(u'|').toStdString();
            d.s.close();
            const QString stored = storedComputation(d.demo.db(), claim.idNum);
            d.s.open(claim);
            ASSERT_NE(d.s.window, nullptr);
            EXPECT_NEAR(cellAmount(d.s.window->grid()->TextMatrix(1, 2)), typed, 0.005);
            ASSERT_TRUE(d.s.window->save()->isEnabled());
            d.s.window->save()->click();
            ASSERT_TRUE(d.s.window->saved());
            EXPECT_EQ(storedComputation(d.demo.db(), claim.idNum), stored);
            d.s.close();
        }
        EXPECT_EQ(tried, (std::array<int, 2>{1, 1}));
    }
}

// Found in generated orders: a case rate picked after a slashing (in this opening or stored before)
// is spread over what the slashing left eligible, not over the bill, as a slashing after the pick
// spreads it; no row asks more than is eligible of it. At ZQ the case rate's own split by category
// is placed so too. The claim is the one the walk found, or the first after it that a slashing
// reaches and no memo credits.
TEST(CaseRateOrders, ACaseRatePickedAfterASlashingIsSpreadOverWhatIsEligible) {
    struct Case {
        const char* site;
        const char* idNum;
        int item;    // the item the slashing tags
        int listAt;  // the entry of the first case rate's list then picked
    };
    for (const Case c : {Case{"ZQ", "1000120", 0, 0}, Case{"ZURB", "1000226", 1, 1}}) {
        SCOPED_TRACE(std::string(c.site) + " " + c.idNum);
        OpenedDemo d(c.site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        auto claim = std::find_if(s.claims.begin(), s.claims.end(),
                                  [&](const Claim& k) { return k.idNum == QLatin1String(c.idNum); });
        bool slashed = false;
        for (; claim != s.claims.end() && !slashed; ++claim) {
            s.open(*claim);
            ASSERT_NE(s.window, nullptr);
            if (s.window->creditMemo()->isChecked() || !s.window->names(0)->isEnabled()) continue;
            // The slashing, where the window offers it; the clerk's slashing stored before stands.
            s.clerk.hands.tag(s.window->slashing(), c.item);
            for (int r = 1; r <= s.window->rows(); ++r) slashed = slashed || s.storedEligible(r).has_value();
        }
        ASSERT_TRUE(slashed);
        QComboBox* list = s.window->names(0);
        ASSERT_TRUE(list->isEnabled() && list->count() > 0);
        // The entry the walk picked, or the first after it that holds a case rate.
        for (int n = 0; n < list->count() && !s.window->caseRatesDriveGrid(); ++n) {
            const int k = (c.listAt + n) % list->count();
            list->setCurrentIndex(k);
            emit list->activated(k);
        }
        ASSERT_TRUE(s.window->caseRatesDriveGrid());
        expectSharesWithinEligible(s);
        s.close();
    }
}

// Found in generated orders (seed 31 at ZURB, with the slashing window opened for real): an item
// of 1000071 cut, then the look-up's first row (no case rate) chosen, brought back its saved drugs
// of 20,002.78 where the slashing left 18,365.71 eligible. The saved shares a claim without a case
// rate takes back are held to what the clerk's slashing left eligible.
TEST(CaseRateOrders, SavedSharesTakenBackWithoutACaseRateAskNoMoreThanTheSlashingLeftEligible) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    s.open({QStringLiteral("1000071"), false});
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 1));
    s.slashed = true;
    s.clerk.lookUp = [](computation::frmLookUp& look) {
        look.flxPackage->setCurrentCell(0, 2);
        look.flxPackage_Click();
        look.cmdOptions[1]->click();
        if (look.isVisible()) look.cmdOptions[0]->click();
    };
    ASSERT_TRUE(s.window->lookUp(0)->isEnabled());
    s.window->lookUp(0)->click();
    s.clerk.lookUp = nullptr;
    EXPECT_TRUE(expectSharesWithinEligible(s));
    s.close();
}

// Found in generated orders (seed 31 at ZURB, 250 sequences of 60: "Slash(item 2)", "TypeShare(row
// 2, 4/10 of its bill)"): on 1000071, which holds no case rate, drugs typed at 10,668.15 stayed where
// the slashing left 8,317.97 eligible. A share typed on a claim without a case rate is held to what
// the clerk's slashing leaves eligible, as under a case rate; and a share standing before a slashing
// is held to what it then leaves.
TEST(CaseRateOrders, AShareTypedWithoutACaseRateIsHeldToWhatTheSlashingLeftEligible) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    s.open({QStringLiteral("1000071"), false});
    ASSERT_NE(s.window, nullptr);
    ASSERT_FALSE(s.window->caseRatesDriveGrid());
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 2));
    const auto eligible = s.storedEligible(2);
    ASSERT_TRUE(eligible.has_value());
    const double bill = cellAmount(s.window->grid()->TextMatrix(2, 1));
    ASSERT_GT(bill * 0.4, *eligible);
    typeShare(*s.window, 2, bill * 0.4);
    EXPECT_NEAR(cellAmount(s.window->grid()->TextMatrix(2, 2)), *eligible, 0.005) << s.rowsShown().toStdString();
    // Typed within what is eligible, a share stays as typed.
    typeShare(*s.window, 2, *eligible / 2);
    EXPECT_NEAR(cellAmount(s.window->grid()->TextMatrix(2, 2)), std::round(*eligible / 2 * 100) / 100, 0.005);
    s.close();
}

// Found in review: 5000123B, a registration of the case-rate generation not yet computed, shows
// its case rate's others as 0.00 once an item is tagged a second time. Before a first computation
// each press of Slashing makes the clerk's copy again from the bill but for the lines he cut, which
// it lists cut: the second tag gives the item back, and the case rate is spread again as before the
// cut; a slashing left as it stands changes nothing.
TEST(CaseRateOrders, BeforeAFirstComputationEachSlashingStartsFromTheBill) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    s.open({QStringLiteral("5000123B"), true});
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), -1));  // nothing cut
    const QString whole = s.rowsShown();
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 0));
    const QString cut = s.rowsShown();
    EXPECT_NE(cut.toStdString(), whole.toStdString());
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), -1));
    EXPECT_EQ(s.rowsShown().toStdString(), cut.toStdString());
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 0));
    EXPECT_EQ(s.rowsShown().toStdString(), whole.toStdString());
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), -1));
    EXPECT_EQ(s.rowsShown().toStdString(), whole.toStdString());
    s.close();
}

// Found in generated orders (seed 31 at ZURB, 250 sequences of 60: "CloseAndOpen(481)", "Slash(item
// 0)", "CaseType(0, 1)"): 5000040B's saved drugs of 68.45 came back with the member type changed
// after the clerk's slashing left nothing of them eligible. Saved shares shown again by a clerk's
// step ask no more than his slashing leaves eligible. The claim's own clerk slashes it: another
// clerk may only view the slashing it was posted over.
TEST(CaseRateOrders, SavedSharesShownAgainByAMemberTypeAskNoMoreThanTheSlashingLeftEligible) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    s.signInAs(d.demo.db()
                   .query("SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = '5000040B'")
                   .at(0, 0)
                   .toText());
    s.open({QStringLiteral("5000040B"), true});
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 0));
    s.slashed = true;
    QComboBox* type = s.window->memberType();
    ASSERT_TRUE(type->isEnabled() && type->count() > 1);
    type->setCurrentIndex(1);
    EXPECT_TRUE(expectSharesWithinEligible(s));
    s.close();
}

// Found in review: a claim never computed opens with no room-and-board or O.R. share (its bill
// carries the case-rate fee, which clears every share, or nothing of it is eligible before the
// slashing), and confirming the slashing, which readies its save, worked out drugs and others
// alone: saved untouched it stored both 0.00, where the member type changed and back, or a case
// rate picked and taken off, gave the rates' (1000191: 11,250.00 and 9,000.00; 1000140 at GWA:
// room and board 1,500.00). Saved untouched or after such a step, the claim stores one set of
// figures, the rates'.
TEST(CaseRateOrders, AClaimNeverComputedSavesTheRatesSharesHoweverReached) {
    enum class Reached { MemberTypeAndBack, CaseRateAndNoneInTheList, CaseRateAndNoneByLookUp };
    struct Case {
        const char* idNum;
        Reached step;
        bool billedFee = false;
    };
    struct Site {
        const char* site;
        std::vector<Case> cases;
    };
    for (const Site& at :
         {Site{"",
               {{"1000191", Reached::MemberTypeAndBack, true},
                {"1000191", Reached::CaseRateAndNoneInTheList, true},
                {"5000046B", Reached::MemberTypeAndBack},
                {"5000046B", Reached::CaseRateAndNoneByLookUp}}},
          Site{"GWA", {{"1000140", Reached::CaseRateAndNoneByLookUp}, {"1000140", Reached::MemberTypeAndBack}}}}) {
        OpenedDemo d(at.site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        DemoAsMade asMade(s.db());
        for (const Case& c : at.cases) {
            asMade.restore();
            const QString idNum = QString::fromLatin1(c.idNum);
            SCOPED_TRACE(std::string(at.site) + " " + c.idNum + " step " + std::to_string(static_cast<int>(c.step)));
            const Claim claim{idNum, idNum.endsWith(u'B')};
            // The fault's shape: never computed (1000191's bill carries the case-rate fee).
            ASSERT_TRUE(storedComputation(s.db(), idNum).isEmpty());
            if (c.billedFee) {
                ASSERT_GT(shared::GetBilledCFAmount(idNum), 0);
            }
            QString untouched;
            ASSERT_NO_FATAL_FAILURE(untouchedSaveThenReopen(s, asMade, claim, untouched));
            // Saved untouched, an admission asks the rates' room and board, not the cleared 0.00.
            if (!claim.outPatient) {
                EXPECT_FALSE(untouched.contains(QStringLiteral(" rows 0.00/"))) << untouched.toStdString();
            }
            switch (c.step) {
                case Reached::MemberTypeAndBack: {
                    QComboBox* type = s.window->memberType();
                    ASSERT_TRUE(type->isEnabled());
                    ASSERT_GE(type->count(), 2);
                    const int was = type->currentIndex();
                    type->setCurrentIndex((was + 1) % type->count());
                    type->setCurrentIndex(was);
                    break;
                }
                case Reached::CaseRateAndNoneInTheList:
                case Reached::CaseRateAndNoneByLookUp: {
                    const bool byLookUp = c.step == Reached::CaseRateAndNoneByLookUp;
                    const QStringList others = otherCaseRates(s, 0);
                    ASSERT_FALSE(others.isEmpty());
                    ASSERT_TRUE(s.pick(0, others[0], 1, byLookUp));
                    ASSERT_TRUE(pickNone(s, 0, byLookUp));
                    break;
                }
            }
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
            EXPECT_EQ(storedClaim(s.db(), idNum).toStdString(), untouched.toStdString());
        }
    }
}

// A share the clerk typed under a case rate is his choice: the case rate taken off and picked back
// gives it back with the shares beside it, in either window, by the clerk who saved the claim too, and the save stores what the save of
// the typed share stores. A second change picked back first, then the first, gives them back too.
TEST(CaseRateOrders, AShareTypedUnderACaseRateComesBackWithTheCaseRatePickedBack) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    // The demo as made, the claim opened by the clerk who saved it (the billing clerk where none did).
    const auto openAsMade = [&](const Claim& claim) {
        asMade.restore();
        s.signInAs(QStringLiteral("CLERK1"));
        signInAsSaver(s, claim.idNum);
        s.open(claim);
    };
    std::array<int, 2> tried{};  // in- and out-patient claims
    for (const Claim& claim : s.claims) {
        if (tried[claim.outPatient] == 1) continue;
        openAsMade(claim);
        if (!s.window || !s.sameSlashing || !s.window->caseRatesDriveGrid() || !s.window->grid()->AllowEdit() ||
            s.window->creditMemo()->isChecked() || cellAmount(s.window->grid()->TextMatrix(1, 1)) <= 0 ||
            otherCaseRates(s, 0).isEmpty()) {
            s.close();
            continue;
        }
        SCOPED_TRACE(claim.idNum.toStdString());
        ++tried[claim.outPatient];
        // Untouched but for the share typed; then "NONE" and back; then another case rate and
        // "NONE" over it, each picked back last first.
        std::array<QString, 3> stored;
        for (int walk = 0; walk < 3; ++walk) {
            if (walk > 0) {
                openAsMade(claim);
                ASSERT_NE(s.window, nullptr);
            }
            const QString first = s.window->ids(0)->currentText().trimmed();
            const int times = std::max(s.window->multipliers()[0], 1);
            // A hundredth of the bill: another figure than the case rates spread over the row.
            typeShare(*s.window, 1, cellAmount(s.window->grid()->TextMatrix(1, 1)) / 100);
            if (walk == 1) {
                ASSERT_TRUE(pickNone(s, 0, false));
                ASSERT_TRUE(s.pick(0, first, times, times > 1));
            } else if (walk == 2) {
                const QString other = otherCaseRates(s, 0).front();
                ASSERT_TRUE(s.pick(0, other, 1, true));
                ASSERT_TRUE(pickNone(s, 0, false));
                ASSERT_TRUE(s.pick(0, other, 1, true));
                ASSERT_TRUE(s.pick(0, first, times, true));
            }
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
            stored[static_cast<std::size_t>(walk)] = storedComputation(s.db(), claim.idNum);
        }
        EXPECT_EQ(stored[1].toStdString(), stored[0].toStdString()) << "NONE, then picked back";
        EXPECT_EQ(stored[2].toStdString(), stored[0].toStdString()) << "another, NONE, each picked back";
    }
    EXPECT_EQ(tried, (std::array<int, 2>{1, 1}));
}

// On a claim without a case rate, a share the clerk typed stays through a case rate picked and
// taken off again ("NONE" in the list or the look-up): the window gives back the shares of before
// the pick, not the claim's saved ones, and the save stores what a save of the typing alone stores.
// Showing the saved share again dropped the typing: 1000071's drugs typed 1,687.00 stored 3,375.00
// (posted 5,695.00 against 4,007.00); 1000162's typed 190.00 stored 381.67; the out-patient
// 5000153B's typed 2,025.00 stored 4,050.00.
TEST(CaseRateOrders, AShareTypedWithoutACaseRateStaysThroughACaseRatePickedAndTakenBack) {
    for (const char* site : {"", "ZQ", "GWA", "ZURB", "DORQA"}) {
        SCOPED_TRACE(std::string("site ") + site);
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        struct Case {
            const char* idNum;
            bool outPatient;
            double typed;  // the drugs share
        };
        for (const Case& c : {Case{"1000071", false, 1687.00}, Case{"1000162", false, 190.00},
                              Case{"5000153B", true, 2025.00}}) {
            const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
            const int drugs = c.outPatient ? 1 : 2;
            const db::Recordset saver =
                s.db().query("SELECT ifnull(UserID, '') FROM Medicare.tbMedActual WHERE IDNum = ?", {claim.idNum});
            s.signInAs(!saver.isEmpty() && !saver.at(0, 0).toText().isEmpty() ? saver.at(0, 0).toText()
                                                                              : QStringLiteral("CLERK1"));
            s.copyClaim(claim.idNum);  // readies the copies of its rows, before any opening
            // Typed and saved: what the walks are held to.
            const Claim typedOnly{copyOfClaim(s, claim.idNum), c.outPatient};
            s.open(typedOnly);
            ASSERT_NE(s.window, nullptr);
            typeShare(*s.window, drugs, c.typed);
            ASSERT_EQ(cellAmount(s.window->grid()->TextMatrix(drugs, 2)), c.typed);
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
            const QString expected = storedClaim(s.db(), typedOnly.idNum);
            for (const bool byLookUp : {false, true}) {
                SCOPED_TRACE(std::string(c.idNum) + (byLookUp ? " by look-up" : " in the list"));
                const Claim walked{copyOfClaim(s, claim.idNum), c.outPatient};
                s.open(walked);
                ASSERT_NE(s.window, nullptr);
                ASSERT_FALSE(caserates::holdsCaseRate(s.window->ids(0)->currentText()));
                typeShare(*s.window, drugs, c.typed);
                const QStringList others = otherCaseRates(s, 0);
                ASSERT_FALSE(others.isEmpty());
                ASSERT_TRUE(s.pick(0, others[0], 1, byLookUp));
                ASSERT_TRUE(pickNone(s, 0, byLookUp));
                EXPECT_NEAR(cellAmount(s.window->grid()->TextMatrix(drugs, 2)), c.typed, 0.005);
                ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
                s.close();
                EXPECT_EQ(storedClaim(s.db(), walked.idNum).toStdString(), expected.toStdString());
            }
        }
    }
}

}  // namespace case_rate_orders
