// The second case rate kept aside while the first is "NONE": what it asks, and how it gives way
// to the first, to the clerk's own second and to a save.

#include "../case_rate_walks/UntouchedTwin.h"

namespace case_rate_orders {

// Found in review: with the first case rate "NONE", the second kept aside refused its package in
// the first slot ("Already pick as second Case Rate!") while the second slot was out of reach; and
// after a save with the first "NONE" (storing no second), the first picked back in the same opening
// brought the kept second back with it (1000200: 6/9 saved, where the claim reopened saves 6/1).
// The first slot takes the kept second's package, the second giving way; and what a save stored
// is what the window keeps.
TEST(CaseRateOrders, TheSecondKeptAsideGivesWayToTheFirstAndToASave) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const Claim claim{QStringLiteral("1000200"), false};
    for (const bool byLookUp : {false, true}) {
        SCOPED_TRACE(byLookUp ? "by look-up" : "in the list");
        asMade.restore();
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        const QString second = s.window->ids(1)->currentText().trimmed();
        ASSERT_TRUE(caserates::holdsCaseRate(second));
        pickNone(s, 0, byLookUp);
        s.clerk.told.clear();
        EXPECT_TRUE(s.pick(0, second, 1, byLookUp)) << s.clerk.told.join(u'|').toStdString();
        EXPECT_FALSE(caserates::holdsCaseRate(s.window->ids(1)->currentText()));
        EXPECT_TRUE(s.window->names(1)->isEnabled());
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        EXPECT_EQ(storedCaseRates(s, claim.idNum).toStdString(), (second + "/1").toStdString());
    }
    // The first taken off and saved, then picked back: in the opening that saved (by Distribute)
    // and in a later one, the claim stores the same.
    QStringList stored;
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "reopened" : "same opening");
        asMade.restore();
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        const QString first = s.window->ids(0)->currentText().trimmed();
        const int times = s.window->multipliers()[0];
        pickNone(s, 0, false);
        ASSERT_NO_FATAL_FAILURE(storeAsItStands(s, claim, reopened));
        ASSERT_EQ(storedCaseRates(s, claim.idNum).toStdString(), "1/1");
        EXPECT_FALSE(caserates::holdsCaseRate(s.window->ids(1)->currentText()));
        ASSERT_TRUE(s.pick(0, first, times, true));
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        stored << storedCaseRates(s, claim.idNum);
    }
    EXPECT_EQ(stored.value(0).toStdString(), stored.value(1).toStdString());
    EXPECT_TRUE(stored.value(0).endsWith(QStringLiteral("/1"))) << stored.value(0).toStdString();
}

// With the first case rate "NONE" the second is kept aside, and the first slot may take its package:
// the second gives way, so that the claim holds each package once. The first put back, to its own
// case rate at once or by way of "NONE", gives the second back as it stood, with its code and
// repetitions, though the clerk never touched it: the claim stores what an untouched save stores.
// (1000200, 6/9, stored 6/1 with room and board 4,473.00 and a fee of 2,700.00 where an untouched
// save stores 6/9, 7,668.00 and 7,200.00.)
TEST(CaseRateOrders, TheFirstPutBackAfterTakingTheKeptSecondsPackageGivesTheSecondBack) {
    struct Case {
        const char* site;
        const char* idNum;
        bool outPatient;
    };
    // The demo holds no visit with two case rates: 5000140B is given a second (by look-up, with its
    // code) and saved first.
    const std::vector<Case> cases{
        {"", "1000200", false},     {"", "1000265", false},      {"", "1000379", false},
        {"", "5000140B", true},     {"ZQ", "1000200", false},    {"GWA", "1000265", false},
        {"ZURB", "1000379", false}, {"DORQA", "5000140B", true}, {"DORQA", "1000200", false}};
    std::unique_ptr<OpenedDemo> d;
    std::string site = "none";
    for (const Case& c : cases) {
        if (site != c.site) {
            d.reset();
            d = std::make_unique<OpenedDemo>(c.site);
            site = c.site;
        }
        Sut& s = d->s;
        const ui::ResponderScope answering(s.clerk);
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        SCOPED_TRACE(std::string(*c.site ? c.site : "DEMO") + " " + c.idNum);
        if (c.outPatient) {
            s.open(claim);
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(caserates::holdsCaseRate(s.window->ids(0)->currentText()));
            const QStringList others = otherCaseRates(s, 1);
            ASSERT_FALSE(others.isEmpty());
            ASSERT_TRUE(s.pick(1, others[0], 1, true));
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
        }
        s.openWithTwin(claim);
        ASSERT_NE(s.window, nullptr);
        s.close();
        const Claim twin{s.copies[claim.idNum], claim.outPatient};
        s.open(twin);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        const QString untouched = storedClaim(s.db(), twin.idNum);
        for (const bool byLookUp : {false, true})
            for (const bool viaNone : {false, true}) {
                SCOPED_TRACE(std::string(byLookUp ? "by look-up" : "in the list") +
                             (viaNone ? ", by way of NONE" : ""));
                const Claim walked{copyOfClaim(s, twin.idNum), claim.outPatient};
                s.open(walked);
                ASSERT_NE(s.window, nullptr);
                const QString first = s.window->ids(0)->currentText().trimmed();
                const QString second = s.window->ids(1)->currentText().trimmed();
                const int times = s.window->multipliers()[0];
                const QString code = s.window->codes()[0];
                ASSERT_TRUE(caserates::holdsCaseRate(first) && caserates::holdsCaseRate(second));
                ASSERT_TRUE(pickNone(s, 0, byLookUp));
                ASSERT_TRUE(s.pick(0, second, 1, byLookUp));
                EXPECT_FALSE(caserates::holdsCaseRate(s.window->ids(1)->currentText()));
                if (viaNone) {
                    ASSERT_TRUE(pickNone(s, 0, byLookUp));
                    // Kept aside again, asking nothing, while the first is none.
                    EXPECT_EQ(s.window->ids(1)->currentText().trimmed().toStdString(), second.toStdString());
                    EXPECT_FALSE(s.window->names(1)->isEnabled());
                }
                ASSERT_TRUE(s.pick(0, first, times, byLookUp || times > 1, code));
                EXPECT_EQ(s.window->ids(1)->currentText().trimmed().toStdString(), second.toStdString());
                EXPECT_TRUE(s.window->names(1)->isEnabled());
                ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
                s.close();
                EXPECT_EQ(storedClaim(s.db(), walked.idNum).toStdString(), untouched.toStdString());
            }
    }
}

// A second set aside for the first taking its package stands again only while the clerk has not
// decided the second slot himself or saved: a case rate he gives the second slot stands when the
// first is put back ("NONE" given it after, taking that pick back, gives the one set aside back);
// a save with the first holding the second's package stores no second, and the first put back
// after it, in that opening or a later one, asks for the first alone.
TEST(CaseRateOrders, TheSecondSetAsideForTheFirstGivesWayToTheClerksOwnSecondAndToASave) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const Claim claim{QStringLiteral("1000200"), false};
    for (const bool byLookUp : {false, true})
        for (const int walk : {0, 1, 2, 3}) {
            const bool ownSecond = walk < 2;
            SCOPED_TRACE(std::string(byLookUp ? "by look-up, " : "in the list, ") +
                         (walk == 0   ? "a second of the clerk's"
                          : walk == 1 ? "a second of the clerk's taken back"
                          : walk == 2 ? "saved by Distribute"
                                      : "saved and reopened"));
            asMade.restore();
            s.open(claim);
            ASSERT_NE(s.window, nullptr);
            const QString first = s.window->ids(0)->currentText().trimmed();
            const QString second = s.window->ids(1)->currentText().trimmed();
            const int times = s.window->multipliers()[0];
            const QString code = s.window->codes()[0];
            ASSERT_TRUE(pickNone(s, 0, byLookUp));
            ASSERT_TRUE(s.pick(0, second, 1, byLookUp));
            QString expected = QStringLiteral("1");
            if (ownSecond) {
                QStringList others = otherCaseRates(s, 1);
                others.removeAll(first);
                ASSERT_FALSE(others.isEmpty());
                // By look-up, with the code it is found by: a pick without one is refused on Save.
                ASSERT_TRUE(s.pick(1, others[0], 1, true));
                expected = others[0];
                if (walk == 1) {
                    ASSERT_TRUE(pickNone(s, 1, byLookUp));
                    expected = second;
                }
            } else {
                ASSERT_NO_FATAL_FAILURE(storeAsItStands(s, claim, walk == 3));
                ASSERT_EQ(storedCaseRates(s, claim.idNum).toStdString(), (second + "/1").toStdString());
            }
            ASSERT_TRUE(s.pick(0, first, times, byLookUp || times > 1, code));
            const QString shown = s.window->ids(1)->currentText().trimmed();
            EXPECT_EQ((caserates::holdsCaseRate(shown) ? shown : QStringLiteral("1")).toStdString(),
                      expected.toStdString());
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
            EXPECT_EQ(storedCaseRates(s, claim.idNum).toStdString(), (first + u'/' + expected).toStdString());
        }
}

// With the first case rate "NONE" the second is kept aside asking nothing: the grid and the doctors
// show what they show with both slots "NONE".
TEST(CaseRateOrders, ASecondKeptAsideWhileTheFirstIsNoneAsksNothing) {
    for (const char* site : {"", "DORQA"}) {
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        for (const bool byLookUp : {false, true}) {
            SCOPED_TRACE(std::string(site) + (byLookUp ? " by look-up" : " in the list"));
            const Claim claim{QStringLiteral("1000200"), false};
            signInAsSaver(s, claim.idNum);
            s.open(claim);
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(caserates::holdsCaseRate(s.window->ids(1)->currentText()));
            ASSERT_TRUE(pickNone(s, 1, byLookUp));
            ASSERT_TRUE(pickNone(s, 0, byLookUp));
            const QString both = s.rowsShown() + " | " + feesShown(s);
            s.close();
            s.open(claim);
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(pickNone(s, 0, byLookUp));
            ASSERT_TRUE(caserates::holdsCaseRate(s.window->ids(1)->currentText()));
            EXPECT_EQ((s.rowsShown() + " | " + feesShown(s)).toStdString(), both.toStdString());
            s.close();
        }
    }
}

}  // namespace case_rate_orders
