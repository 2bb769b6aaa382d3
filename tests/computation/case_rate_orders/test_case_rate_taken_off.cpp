// A case rate taken off ("NONE") or taken back in the case-rate windows: what the claim asks and
// stores then, saved or not, in this opening or a later one, after a slashing or another step.

#include "../case_rate_walks/TakeBackWalk.h"

namespace case_rate_orders {

// Found in review: a case rate taken off ("NONE") left its spread and its fee part on a claim that
// then held none, and the next opening capped the doctors again, so an untouched save stored new
// fees (1000073: 5,544.00 / 1,656.00 saved, 30,408.12 / 9,122.44 after). Taken off, the claim asks
// the rates of a claim without a case rate, held to what is eligible (1000093's drugs at most the
// 3,712.50 of its member type), its surgeon and anaesthetist the caps of such a claim; reopened it
// shows what it stored, and its untouched save stores nothing new.
TEST(CaseRateOrders, ACaseRateTakenOffLeavesTheSharesAndFeesOfAClaimWithoutOne) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    struct Case {
        const char* idNum;
        int row;         // a grid row with its ceiling under the rates
        double ceiling;  // what the rates give that row at most
        const char* fees;  // the surgeon's and anaesthetist's fees of a claim without a case rate
    };
    for (const Case c : {Case{"1000093", 2, 3712.50, ""}, Case{"1000073", 0, 0, "30408.12 9122.44"}}) {
        SCOPED_TRACE(c.idNum);
        const Claim claim{QString::fromLatin1(c.idNum), false};
        ASSERT_TRUE(opened(s, claim));
        ASSERT_TRUE(s.window->caseRatesDriveGrid());
        const QString caseRateFees = storedFees(s.db(), claim.idNum);
        ASSERT_TRUE(chooseNone(*s.window, 0));
        ASSERT_FALSE(s.window->caseRatesDriveGrid());
        if (c.row > 0) {
            EXPECT_LE(cellAmount(s.window->grid()->TextMatrix(c.row, 2)), c.ceiling + 0.005);
        }
        ui::EntryGrid* g = s.window->doctors();
        if (*c.fees) {
            const QStringList fees = QString::fromLatin1(c.fees).split(u' ');
            EXPECT_EQ(s.window->doctors()->TextMatrix(doctorRow(g, QStringLiteral("S")), 3), fees[0]);
            EXPECT_EQ(s.window->doctors()->TextMatrix(doctorRow(g, QStringLiteral("A")), 3), fees[1]);
        }
        ASSERT_TRUE(s.window->save()->isEnabled());
        s.window->save()->click();
        ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
        s.close();
        const QString stored = storedComputation(s.db(), claim.idNum);
        const QString fees = storedFees(s.db(), claim.idNum);
        if (*c.fees) {
            EXPECT_NE(fees.toStdString(), caseRateFees.toStdString());
        }
        ASSERT_TRUE(opened(s, claim));
        s.checkReopened();
        ASSERT_TRUE(s.window->save()->isEnabled());
        s.window->save()->click();
        ASSERT_FALSE(storedComputation(s.db(), claim.idNum).isEmpty());
        s.close();
        EXPECT_EQ(storedComputation(s.db(), claim.idNum).toStdString(), stored.toStdString());
        EXPECT_EQ(storedFees(s.db(), claim.idNum).toStdString(), fees.toStdString());
    }
}

// Found in review: a case rate taken off ("NONE"), then any step that works the shares out again
// (a day more and back, another member type and back, Intensive and back to Ordinary) brought back
// the spread the claim was saved with, and Save stored it on a claim with no case rate (1000073's
// O.R. 14,112.00 where the rates give 7,500.00; 1000093's drugs 10,080.00 where they give at most
// 3,712.50; 8100020B's others 3,000.00 where they give 2,700.00). Once the case rate is off, the
// saved shares are not the claim's: each later step gives what "NONE" alone gave for the same
// choices, and that is what Save stores.
TEST(CaseRateOrders, ACaseRateTakenOffStaysOffThroughEveryRecomputeOfTheShares) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    enum How { Days, MemberType, CaseType };
    struct Case {
        const char* idNum;
        bool outPatient;
        How how;
    };
    const Case cases[] = {{"1000073", false, Days},       {"1000073", false, MemberType},
                          {"1000073", false, CaseType},   {"1000093", false, Days},
                          {"1000093", false, MemberType}, {"8100020B", true, MemberType}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.idNum) + " step " + std::to_string(c.how));
        asMade.restore();
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        ASSERT_TRUE(opened(s, claim));
        ASSERT_TRUE(s.window->caseRatesDriveGrid());
        const QString spread = s.rowsShown();
        ASSERT_TRUE(chooseNone(*s.window, 0));
        ASSERT_FALSE(s.window->caseRatesDriveGrid());
        const QString withoutCaseRate = s.rowsShown();
        ASSERT_NE(withoutCaseRate.toStdString(), spread.toStdString());
        switch (c.how) {
            case Days:
                s.window->daysUp()->click();
                s.window->daysDown()->click();
                break;
            case MemberType: {
                QComboBox* type = s.window->memberType();
                ASSERT_GT(type->count(), 1);
                const int was = type->currentIndex();
                type->setCurrentIndex((was + 1) % type->count());
                type->setCurrentIndex(was);
                break;
            }
            case CaseType: {
                auto* intensive = s.window->dialog().findChild<QRadioButton*>(QStringLiteral("optIntensive"));
                auto* ordinary = s.window->dialog().findChild<QRadioButton*>(QStringLiteral("optOrdinary"));
                ASSERT_TRUE(ordinary->isChecked());
                intensive->click();
                ordinary->click();
                break;
            }
        }
        EXPECT_EQ(s.rowsShown().toStdString(), withoutCaseRate.toStdString());
        ASSERT_TRUE(s.window->save()->isEnabled());
        s.window->save()->click();
        ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
        s.close();
        const db::Recordset a = s.db().query(
            "SELECT ifnull(PackageID, 1), MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE "
            "IDNum = ?",
            {claim.idNum});
        EXPECT_FALSE(caserates::holdsCaseRate(a.at(0, 0).toText()));
        const QStringList shown = withoutCaseRate.split(u' ');
        for (int r = 1; r <= static_cast<int>(shown.size()); ++r)
            EXPECT_NEAR(a.at(0, r + 4 - static_cast<int>(shown.size())).toDouble(),
                        cellAmount(shown[r - 1].split(u'/')[1]), 0.005)
                << "row " << r;
    }
}

// The same road with the member type changed while the case rate still holds: where the type has no
// operation-room bands of its own the rates left that row as it stood, and "NONE" then showed and
// stored the case rate's O.R. spread (1000073: 14,112.00). Both orders store the same, and not the
// spread: what such a type gives the operating room, which is nothing.
TEST(CaseRateOrders, ACaseRateTakenOffAfterAMemberTypeStoresWhatTheOtherOrderStores) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const Claim claim{QStringLiteral("1000073"), false};
    const auto stored = [&] {
        return s.db()
            .query("SELECT printf('%s %.2f %.2f %.2f %.2f', ifnull(PackageID, 1), MedRoomBoard, MedDrug, MedOthers, "
                   "MedOR) FROM Medicare.tbMedActual WHERE IDNum = ?",
                   {claim.idNum})
            .at(0, 0)
            .toText()
            .toStdString();
    };
    const double spreadOR = s.db()
                                .query("SELECT MedOR FROM Medicare.tbMedActual WHERE IDNum = ?", {claim.idNum})
                                .at(0, 0)
                                .toDouble();
    std::array<std::string, 2> byOrder;
    for (const bool typeFirst : {true, false}) {
        SCOPED_TRACE(typeFirst ? "member type, then NONE" : "NONE, then member type");
        asMade.restore();
        ASSERT_TRUE(opened(s, claim));
        ASSERT_TRUE(s.window->caseRatesDriveGrid());
        QComboBox* type = s.window->memberType();
        ASSERT_GT(type->count(), 3);
        const int other = (type->currentIndex() + 3) % type->count();
        for (int step = 0; step < 2; ++step)
            if ((step == 0) == typeFirst) {
                type->setCurrentIndex(other);
            } else {
                ASSERT_TRUE(chooseNone(*s.window, 0));
            }
        EXPECT_GT(std::abs(cellAmount(s.window->grid()->TextMatrix(4, 2)) - spreadOR), 0.005) << s.rowsShown().toStdString();
        ASSERT_TRUE(s.window->save()->isEnabled());
        s.window->save()->click();
        ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
        s.close();
        byOrder[typeFirst ? 0 : 1] = stored();
    }
    EXPECT_EQ(byOrder[0], byOrder[1]);
}

// Found in review: a case rate picked and taken back ("NONE" after a pick on a claim without one,
// the case rate of before picked back after another, in either slot, by list or look-up) stored
// the doctors' insurer fees 0.00 (8000022's 2,400.00, 1000071's 1,028.64, 5000153B's 1,557.25,
// 1000162's 789.44, 5000138B's 194.31), set 1000273's cataract option, and "NONE" in the first slot
// emptied the second case rate, so that the first picked back asked for the first alone (1000200's
// room and board 10,800.00 -> 6,300.00). Taken back, every change leaves what an untouched save
// stores: shares, fees, options, case rates and their codes.
TEST(CaseRateOrders, ACaseRatePickedAndTakenBackStoresWhatAnUntouchedSaveStores) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    struct Case {
        const char* idNum;
        int slot;
        bool toNone;  // the change is "NONE" (else another case rate, `changes` times)
        int changes;
        bool byLookUp;
    };
    for (const Case c : {Case{"8000022", 0, false, 1, false}, Case{"1000071", 0, false, 1, true},
                         Case{"5000153B", 0, false, 1, false}, Case{"1000162", 0, false, 2, false},
                         Case{"5000138B", 0, false, 2, true}, Case{"1000273", 0, false, 1, false},
                         Case{"1000130", 0, false, 1, false}, Case{"1000273", 0, false, 1, true},
                         Case{"1000200", 0, true, 1, false}, Case{"1000200", 0, true, 1, true},
                         Case{"1000200", 1, false, 1, true}, Case{"1000200", 1, true, 1, false},
                         Case{"1000265", 0, false, 1, false}}) {
        const QString idNum = QString::fromLatin1(c.idNum);
        SCOPED_TRACE(std::string(c.idNum) + " slot " + std::to_string(c.slot) +
                     (c.toNone ? " NONE" : " another") + (c.byLookUp ? " by look-up" : " in the list"));
        const Claim claim{idNum, idNum.endsWith(u'B')};
        QString untouched;
        ASSERT_NO_FATAL_FAILURE(untouchedSaveThenReopen(s, asMade, claim, untouched));
        const QString original = s.window->ids(c.slot)->currentText().trimmed();
        const int times = s.window->multipliers()[c.slot];
        if (c.toNone) {
            pickNone(s, c.slot, c.byLookUp);
            ASSERT_FALSE(caserates::holdsCaseRate(s.window->ids(c.slot)->currentText()));
        } else {
            const QStringList others = otherCaseRates(s, c.slot);
            ASSERT_GE(others.size(), c.changes);
            for (int k = 0; k < c.changes; ++k) ASSERT_TRUE(s.pick(c.slot, others[k], 1, c.byLookUp));
        }
        if (caserates::holdsCaseRate(original))
            ASSERT_TRUE(s.pick(c.slot, original, times, c.byLookUp || times > 1));
        else
            pickNone(s, c.slot, c.byLookUp);
        ASSERT_TRUE(savedAndClosed(s));
        EXPECT_EQ(storedClaim(s.db(), idNum).toStdString(), untouched.toStdString());
    }
    // Saved with the first case rate "NONE", the claim stores no second case rate.
    asMade.restore();
    ASSERT_TRUE(opened(s, {QStringLiteral("1000200"), false}));
    pickNone(s, 0, false);
    EXPECT_FALSE(s.window->names(1)->isEnabled());
    EXPECT_FALSE(s.window->lookUp(1)->isEnabled());
    ASSERT_TRUE(savedAndClosed(s));
    EXPECT_EQ(s.db()
                  .query("SELECT ifnull(PackageID, 1) || '/' || ifnull(PackageIDSecondary, 1) || '/' || "
                         "trim(ifnull(SecondICDRVS, '')) FROM Medicare.tbMedActual WHERE IDNum = '1000200'")
                  .at(0, 0)
                  .toText()
                  .toStdString(),
              "1/1/");
}

// Found in review: a claim saved under a case rate (5000153B under PNEUMONIA by look-up at DORQA)
// could not save that case rate taken off: Save waited for a slashing the save had already posted.
// A claim with a stored computation saves its case rate taken back, reopened or in the opening
// that saved it; one never computed (1000130) still waits for the slashing that works it out, and
// so does a visit no clerk slashed, reopened, whose rates would find nothing eligible: the clerk is
// told so, and once he has slashed it saves. (5000153B stands on SUPER1's posted slashing, which
// the billing clerk's save reads: it saves.)
TEST(CaseRateOrders, ACaseRateTakenOffIsSavedWhereTheClaimHoldsAComputation) {
    OpenedDemo d("DORQA");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    struct Case {
        const char* idNum;
        bool reopened;  // else saved by Distribute, the window left open
    };
    for (const Case c : {Case{"5000153B", true}, Case{"8000022", true}, Case{"8000022", false}}) {
        const Claim claim{QString::fromLatin1(c.idNum), QString::fromLatin1(c.idNum).endsWith(u'B')};
        for (const bool byLookUp : {false, true}) {
            SCOPED_TRACE(std::string(c.idNum) + (byLookUp ? " by look-up" : " in the list") +
                         (c.reopened ? ", reopened" : ", distributed in the same opening"));
            asMade.restore();
            ASSERT_TRUE(opened(s, claim));
            ASSERT_TRUE(s.pick(0, QStringLiteral("2"), 1, true));
            ASSERT_NO_FATAL_FAILURE(storeAsItStands(s, claim, c.reopened));
            ASSERT_EQ(storedCaseRates(s, claim.idNum).toStdString(), "2/1");
            s.clerk.told.clear();
            pickNone(s, 0, byLookUp);
            ASSERT_FALSE(caserates::holdsCaseRate(s.window->ids(0)->currentText()));
            const bool neverSlashed =
                claim.outPatient && c.reopened &&
                s.db().query("SELECT 1 FROM Medicare.Medic_Compensable WHERE IDNum = ?", {claim.idNum}).isEmpty();
            EXPECT_EQ(s.window->save()->isEnabled(), !neverSlashed);
            if (neverSlashed) {
                EXPECT_TRUE(s.clerk.told.join(u'|').contains(QStringLiteral("Click Slashing, then Save")));
            }
            ASSERT_TRUE(savedAndClosed(s));
            EXPECT_EQ(storedCaseRates(s, claim.idNum).toStdString(), "1/1");
        }
    }
    OpenedDemo demo("");
    const ui::ResponderScope answeringHere(demo.s.clerk);
    demo.s.open({QStringLiteral("1000130"), false});
    ASSERT_NE(demo.s.window, nullptr);
    ASSERT_TRUE(demo.s.pick(0, otherCaseRates(demo.s, 0).value(0), 1, true));
    pickNone(demo.s, 0, false);
    EXPECT_FALSE(demo.s.window->save()->isEnabled());
    EXPECT_TRUE(demo.s.window->slashing()->isEnabled());
    demo.s.close();
}

int feesKeptBesideTheCaseRate(db::Connection& c, const QString& idNum) {
    return c.query("SELECT count(*) FROM Medicare.tbMedCaseRateDoctor WHERE IdNum = ?", {idNum}).at(0, 0).toInt();
}

// A claim opened without a case rate, given one (found by its code) and saved, then opened again
// with its case rate taken off ("NONE", in the list or by look-up): the window as the clerk then
// finds it. `before` takes the doctors' fees the claim showed before the case rate.
void savedUnderACaseRateThenTakenOff(Sut& s, const Claim& claim, bool byLookUp, QString& before) {
    ASSERT_TRUE(opened(s, claim));
    ASSERT_FALSE(caserates::holdsCaseRate(s.window->ids(0)->currentText()));
    before = feesShown(s);
    ASSERT_TRUE(s.pick(0, otherCaseRates(s, 0).value(0), 1, true));
    ASSERT_NE(feesShown(s).toStdString(), before.toStdString());
    ASSERT_TRUE(savedAndClosed(s));
    EXPECT_GT(feesKeptBesideTheCaseRate(s.db(), claim.idNum), 0);
    ASSERT_TRUE(opened(s, claim));
    s.clerk.told.clear();
    pickNone(s, 0, byLookUp);
    ASSERT_FALSE(caserates::holdsCaseRate(s.window->ids(0)->currentText()));
}

// Found in review: a claim saved under a case rate and opened again, then "NONE": each doctor's
// insurer fee came back 0.00 (8000022's physician, 2,400.00 before the case rate; 1000071 and
// 5000153B alike), where within one opening it came back: nothing stored kept the fees of before.
// The save keeps them beside the case rate it stores; taken off at a later opening, by list or
// look-up, the case rate gives them back, the claim then stores what its untouched save stores, and
// nothing is kept beside no case rate.
TEST(CaseRateOrders, ACaseRateSavedAndTakenOffAtALaterOpeningGivesBackTheFeesOfBefore) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    for (const char* id : {"8000022", "1000071", "5000153B"}) {
        const QString idNum = QString::fromLatin1(id);
        const Claim claim{idNum, idNum.endsWith(u'B')};
        asMade.restore();
        ASSERT_TRUE(opened(s, claim));
        ASSERT_TRUE(savedAndClosed(s));
        const QString untouched = storedClaim(s.db(), idNum);
        const QString untouchedFees = storedFees(s.db(), idNum);
        for (const bool byLookUp : {false, true}) {
            SCOPED_TRACE(std::string(id) + (byLookUp ? " NONE by look-up" : " NONE in the list"));
            asMade.restore();
            QString before;
            savedUnderACaseRateThenTakenOff(s, claim, byLookUp, before);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(before.contains(QRegularExpression(QStringLiteral(":[1-9]")))) << before.toStdString();
            EXPECT_EQ(feesShown(s).toStdString(), before.toStdString());
            // The visit was never slashed: its shares wait for the slashing (below), its fees do not.
            const bool waits = !s.window->save()->isEnabled();
            ASSERT_TRUE(savedAndClosed(s));
            if (waits)
                EXPECT_EQ(storedFees(s.db(), idNum).toStdString(), untouchedFees.toStdString());
            else
                EXPECT_EQ(storedClaim(s.db(), idNum).toStdString(), untouched.toStdString());
            EXPECT_EQ(feesKeptBesideTheCaseRate(s.db(), idNum), 0);
        }
    }
}

// A claim never slashed, saved under a case rate and opened again, then "NONE" (in the list or by
// look-up): Save waits for the slashing, and the clerk is told so; the slashing made, the shares are
// the rates' again.
// - A visit, found in review: the rates found nothing eligible and Save stored shares of 0.00
//   (5000153B: drugs 4,050.00 and others 750.00 saved untouched). Where another clerk slashed it
//   and posted that slashing (SUPER1 at the demo), the billing clerk's save reads that slashing:
//   Save stays on, and the shares are the rates' over what it leaves.
// - An admission, found in generated orders (seed 20261214 at GWA, ten times the count:
//   "ChangeCaseRate(0, entry 0 x2, in the list)", "SaveBetween", taken back): Save stayed on and
//   stored every share 0.00 (1000264: room and board 1,800.00, drugs 4,050.00 and others 2,700.00
//   saved untouched); the slashing made, it stores what its untouched save stores.
struct NeverSlashed {
    const char* name;
    const char* site;
    Claim claim;
    bool heldToUntouched;  // else held to storing some share
};

class ACaseRateSavedAndTakenOffLaterWaitsForTheSlashing : public ::testing::TestWithParam<NeverSlashed> {};

TEST_P(ACaseRateSavedAndTakenOffLaterWaitsForTheSlashing, Of) {
    const NeverSlashed& c = GetParam();
    OpenedDemo d(c.site);
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    QString untouched;
    if (c.heldToUntouched) {
        ASSERT_NO_FATAL_FAILURE(untouchedSaveThenReopen(s, asMade, c.claim, untouched));
        s.close();
    }
    const bool postedSlashing =
        !s.db().query("SELECT 1 FROM Medicare.Medic_Compensable WHERE IDNum = ?", {c.claim.idNum}).isEmpty();
    for (const bool byLookUp : {false, true}) {
        SCOPED_TRACE(byLookUp ? "NONE by look-up" : "NONE in the list");
        asMade.restore();
        QString before;
        savedUnderACaseRateThenTakenOff(s, c.claim, byLookUp, before);
        if (HasFatalFailure()) return;
        EXPECT_EQ(s.window->save()->isEnabled(), postedSlashing);
        if (c.claim.outPatient) {
            EXPECT_TRUE(s.window->slashing()->isEnabled());
        }
        EXPECT_EQ(s.clerk.told.join(u'|').contains(QStringLiteral("Click Slashing, then Save")), !postedSlashing)
            << s.clerk.told.join(u'|').toStdString();
        ASSERT_TRUE(savedAndClosed(s));
        const QString stored = storedComputation(s.db(), c.claim.idNum);
        if (c.heldToUntouched) {
            EXPECT_EQ(stored.toStdString(), untouched.section(QStringLiteral(" fees "), 0, 0).toStdString());
        } else {
            EXPECT_FALSE(stored.contains(QStringLiteral("rows 0.00/0.00/0.00/0.00"))) << stored.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CaseRateOrders, ACaseRateSavedAndTakenOffLaterWaitsForTheSlashing,
                         ::testing::Values(NeverSlashed{"AVisit", "", {QStringLiteral("5000153B"), true}, false},
                                           NeverSlashed{"AnAdmissionAtGWA", "GWA", {QStringLiteral("1000264"), false},
                                                        true}),
                         [](const auto& row) { return std::string(row.param.name); });

// Found in generated orders (ZQ, ten times the count: "ChangeCaseRate(0, entry 28 x3)",
// "SaveBetween", taken back): 5000145B, a visit without a case rate or RVS code, whose operating room
// the untouched save gives the patient. Saved under case rate 41 (found by RVS 60240), it opens
// again showing that code's 250 units. Taken back, the rates read those units and gave the insurer
// the O.R., 2,337.26, and the save stored them beside it. The units came with the case rate: they
// go with it, come back with it picked back, and the save stores what an untouched save stores.
TEST(CaseRateOrders, ACaseRateSavedAndTakenBackGivesTheOperatingRoomWhatAnUntouchedSaveGivesIt) {
    OpenedDemo d("ZQ");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("5000145B"), true};
    ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, claim));
    const auto labels = [&s] {
        return (s.window->dialog().findChild<QLabel*>(QStringLiteral("lblRVS"))->text().trimmed() + u'/' +
               s.window->dialog().findChild<QLabel*>(QStringLiteral("lblRUV"))->text().trimmed())
            .toStdString();
    };
    const auto storedRuv = [&s](const QString& idNum) {
        return s.db()
            .query("SELECT trim(ifnull(RVS, '')) || '/' || ifnull(RUV, 0) FROM Medicare.tbMedActual WHERE IDNum = ?",
                   {idNum})
            .at(0, 0)
            .toText();
    };
    const QString package = QStringLiteral("41");
    TakingBack k{s};
    try {
        const TakingBack::Taken was = k.standing(0);
        ASSERT_FALSE(caserates::holdsCaseRate(was.id));
        ASSERT_EQ(labels(), "/");
        // Three typed in the look-up, as the walk typed them; the package takes one.
        s.pick(0, package, 3, true);
        ASSERT_EQ(s.window->ids(0)->currentText().trimmed(), package);
        k.push(was);
        ASSERT_TRUE(k.save("a save between the change and its take-back"));
        k.savedNow();
        k.savedBetween = true;
        k.reopen();
        ASSERT_EQ(s.window->ids(0)->currentText().trimmed(), package);
        ASSERT_EQ(labels(), "60240/250");
        ASSERT_TRUE(k.takeBack(false));
        EXPECT_EQ(labels(), "/");
        // Picked back by look-up it brings its units again; "NONE" in the list takes them away.
        const TakingBack::Taken none = k.standing(0);
        ASSERT_TRUE(s.pick(0, package, 1, true, QStringLiteral("60240")));
        k.push(none);
        EXPECT_EQ(labels(), "60240/250");
        ASSERT_TRUE(k.takeBack(false));
        EXPECT_EQ(labels(), "/");
        k.saveAndCompare();
    } catch (const rc::detail::CaseResult& failed) {
        ADD_FAILURE() << failed.description;
    }
    EXPECT_EQ(k.compared, 1);
    s.close();
    EXPECT_EQ(storedRuv(claim.idNum).toStdString(), storedRuv(s.copies[claim.idNum]).toStdString());
}

// Found in generated orders (ZQ, ten times the count: "ChangeCaseRate(0, entry 0 x1, in the list)"
// twice, both taken back): 5000189B's ten doctors hold 46.12 each under case rate 12 x2. Changed to
// another case rate and then to a third, then picked back last first, the doctors were given the
// fee part spread afresh (140.00 to 260.00), since only the last change's fees were kept. Every
// change of this opening keeps the fees of before it: picked back, the claim stores what an
// untouched save stores.
TEST(CaseRateOrders, TwoCaseRateChangesTakenBackGiveTheDoctorsTheFeesOfBefore) {
    OpenedDemo d("ZQ");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("5000189B"), true};
    ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, claim));
    TakingBack k{s};
    try {
        for (int change = 0; change < 2; ++change) {
            const TakingBack::Taken was = k.standing(0);
            const QString other = otherCaseRates(s, 0).value(0);
            ASSERT_TRUE(s.pick(0, other, 1));
            k.push(was);
        }
        ASSERT_TRUE(k.takeBack(false));
        ASSERT_TRUE(k.takeBack(false));
        k.saveAndCompare();
    } catch (const rc::detail::CaseResult& failed) {
        ADD_FAILURE() << failed.description;
    }
    EXPECT_EQ(k.compared, 1);
    s.close();
}

// A share typed without a case rate, a case rate picked, then a slashing (or, in-patient, another
// number of days) before "NONE": the shares of before the pick were held to what was eligible then,
// so "NONE" must not give back a share above what the slashing now leaves eligible.
TEST(CaseRateOrders, NoneAfterASlashingOrDaysSinceThePickAsksNoMoreThanIsEligible) {
    int slashed = 0;
    for (const char* site : {"", "ZURB", "ZQ"}) {
        SCOPED_TRACE(std::string("site ") + site);
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        DemoAsMade asMade(s.db());
        for (const auto& [idNum, outPatient] : {std::pair{"1000071", false}, std::pair{"5000153B", true}}) {
            for (const bool days : {false, true}) {
                if (days && outPatient) continue;
                for (const bool byLookUp : {false, true}) {
                    SCOPED_TRACE(std::string(idNum) + (days ? " days" : " slashing") +
                                 (byLookUp ? " by look-up" : " in the list"));
                    asMade.restore();
                    const Claim claim{QString::fromLatin1(idNum), outPatient};
                    signInAsSaver(s, claim.idNum);
                    ASSERT_TRUE(opened(s, claim));
                    ASSERT_FALSE(caserates::holdsCaseRate(s.window->ids(0)->currentText()));
                    const int drugs = outPatient ? 1 : 2;
                    typeShare(*s.window, drugs, cellAmount(s.window->grid()->TextMatrix(drugs, 1)));
                    const QString typed = s.rowsShown();
                    ASSERT_TRUE(s.pick(0, otherCaseRates(s, 0).value(0), 1, byLookUp));
                    if (days) {
                        ASSERT_NE(s.window->daysDown(), nullptr);
                        s.window->daysDown()->click();
                    } else {
                        if (!s.window->slashing()->isEnabled()) {
                            s.close();
                            continue;
                        }
                        ++slashed;
                        for (int item = 0; item < 4; ++item) s.clerk.hands.tag(s.window->slashing(), item);
                        s.slashed = true;
                    }
                    ASSERT_TRUE(pickNone(s, 0, byLookUp));
                    expectSharesWithinEligible(s);
                    EXPECT_LE(sharesAsked(*s.window), [&] {
                        double total = 0;
                        for (int r = 1; r <= s.window->rows(); ++r)
                            total += s.storedEligible(r).value_or(cellAmount(s.window->grid()->TextMatrix(r, 1)));
                        return total;
                    }() + 0.005) << "typed: " << typed.toStdString() << "; now " << s.rowsShown().toStdString();
                    s.close();
                }
            }
        }
    }
    EXPECT_GT(slashed, 0);
}

// A share typed without a case rate, a case rate picked, a slashing, then "NONE" and Save: the claim
// must store what the same typing and slashing without the case rate store.
TEST(CaseRateOrders, APickTakenBackAfterASlashingStoresWhatTheSlashingAloneStores) {
    int compared = 0;
    for (const char* site : {"", "ZQ", "ZURB"}) {
        SCOPED_TRACE(std::string("site ") + site);
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        for (const auto& [idNum, outPatient] : {std::pair{"1000071", false}, std::pair{"5000153B", true}}) {
            const Claim claim{QString::fromLatin1(idNum), outPatient};
            signInAsSaver(s, claim.idNum);
            s.copyClaim(claim.idNum);
            const int drugs = outPatient ? 1 : 2;
            const auto typeAll = [&] {
                typeShare(*s.window, drugs, cellAmount(s.window->grid()->TextMatrix(drugs, 1)));
            };
            const auto slash = [&] {
                for (int item = 0; item < 4; ++item) s.clerk.hands.tag(s.window->slashing(), item);
                s.slashed = true;
            };
            const Claim twin{copyOfClaim(s, claim.idNum), outPatient};
            ASSERT_TRUE(opened(s, twin));
            typeAll();
            slash();
            const QString twinShown = s.rowsShown();
            ASSERT_TRUE(savedAndClosed(s));
            const Claim walked{copyOfClaim(s, claim.idNum), outPatient};
            ASSERT_TRUE(opened(s, walked));
            typeAll();
            ASSERT_TRUE(s.pick(0, otherCaseRates(s, 0).value(0), 1, false));
            if (!s.window->slashing()->isEnabled()) {
                s.close();
                continue;
            }
            slash();
            ASSERT_TRUE(pickNone(s, 0, false));
            EXPECT_EQ(s.rowsShown().toStdString(), twinShown.toStdString()) << idNum;
            ASSERT_TRUE(savedAndClosed(s));
            EXPECT_EQ(storedClaim(s.db(), walked.idNum).toStdString(), storedClaim(s.db(), twin.idNum).toStdString())
                << idNum;
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

}  // namespace case_rate_orders
