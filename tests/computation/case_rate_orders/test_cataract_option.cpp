// The cataract option of the in-patient case-rate window: which package sets it, and the option
// set back, saved, or taken back with a case rate, a slashing or a credit memo.

#include "../case_rate_walks/UntouchedTwin.h"

namespace case_rate_orders {

// Found in review: with "NONE" heading the first case rate's list, the seventh row was taken for the
// cataract package, so DIABETES MELLITUS picked again was saved as a cataract claim. The cataract
// option follows the seventh package the list offers, in either window, and a case rate taken off
// and picked again stores the flag of before.
TEST(CaseRateOrders, TheCataractOptionFollowsTheSeventhPackageNotTheSeventhRow) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    std::array<int, 2> tried{};  // in- and out-patient claims
    for (const Claim& claim : s.claims) {
        if (tried[claim.outPatient] == 1) continue;
        s.open(claim);
        if (!s.window || s.window->creditMemo()->isChecked() || !s.window->names(0)->isEnabled()) {
            s.close();
            continue;
        }
        ++tried[claim.outPatient];
        SCOPED_TRACE(claim.idNum.toStdString());
        QComboBox* list = s.window->names(0);
        int packages = 0;  // the packages the list offers before the entry
        bool seventhSeen = false;
        for (int k = 0; k < list->count(); ++k) {
            const QString id = s.window->ids(0)->itemText(k).trimmed();
            if (!caserates::holdsCaseRate(id)) continue;
            ++packages;
            if (id == s.window->ids(1)->currentText().trimmed()) continue;  // the second's: refused
            list->setCurrentIndex(k);
            emit list->activated(k);
            EXPECT_EQ(s.window->cataract(), packages == 7) << "package " << id.toStdString();
            seventhSeen = seventhSeen || packages == 7;
        }
        EXPECT_TRUE(seventhSeen);
        s.close();
    }
    EXPECT_EQ(tried, (std::array<int, 2>{1, 1}));
    // A claim stored under the package of the seventh row, taken off and picked again, saved.
    const QString stored = s.db()
                               .query("SELECT min(A.IDNum) FROM Medicare.tbMedActual A JOIN Patient_Data.tbPatient P "
                                      "ON P.IDNum = A.IDNum WHERE A.PackageID = 7 AND ifnull(A.isCataract, 0) = 0 "
                                      "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedCM M WHERE M.IdNum = A.IDNum)")
                               .at(0, 0)
                               .toText();
    ASSERT_FALSE(stored.isEmpty());
    s.open({stored, false});
    ASSERT_NE(s.window, nullptr);
    chooseNone(*s.window, 0);
    ASSERT_TRUE(s.pick(0, QStringLiteral("7"), 1));
    EXPECT_FALSE(s.window->cataract());
    if (s.window->save()->isEnabled()) {
        s.window->save()->click();
        EXPECT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
        EXPECT_EQ(s.db().query("SELECT isCataract FROM Medicare.tbMedActual WHERE IDNum = ?", {stored}).at(0, 0).toInt(),
                  0);
    }
    s.close();
}

// Found in review: the cataract option set its commands from the option alone, so that "Yes" and
// then "No" again left Save waiting for a slashing on a claim whose case rate had it ready (or the
// reverse). Set back, the option gives back the commands of before it, whatever the clerk did
// between (the option clicked to and fro, a case rate changed and picked back, which shows the
// option as the clerk left it), and the save stores what an untouched save stores.
TEST(CaseRateOrders, ACataractOptionSetBackGivesBackTheCommandsOfBefore) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    struct Case {
        const char* idNum;
        int rounds;          // the option changed and set back, so many times
        bool caseRateBetween;  // another case rate picked and the claim's own picked back between
    };
    for (const Case c : {Case{"1000162", 1, false}, Case{"1000162", 2, true}, Case{"1000273", 1, true},
                         Case{"8000022", 1, false}, Case{"1000200", 2, false}}) {
        const QString idNum = QString::fromLatin1(c.idNum);
        SCOPED_TRACE(std::string(c.idNum) + " x" + std::to_string(c.rounds) +
                     (c.caseRateBetween ? " with a case rate picked back between" : ""));
        const Claim claim{idNum, false};
        QString untouched;
        ASSERT_NO_FATAL_FAILURE(untouchedSaveThenReopen(s, asMade, claim, untouched));
        const bool yes = s.window->cataract();
        const std::string before = commandsShown(s);
        for (int round = 0; round < c.rounds; ++round) {
            s.window->cataractOption(!yes)->click();
            if (c.caseRateBetween && caserates::holdsCaseRate(s.window->ids(0)->currentText())) {
                const QString original = s.window->ids(0)->currentText().trimmed();
                const int times = s.window->multipliers()[0];
                const QStringList others = otherCaseRates(s, 0);
                ASSERT_FALSE(others.isEmpty());
                ASSERT_TRUE(s.pick(0, others[0], 1, false));
                ASSERT_TRUE(s.pick(0, original, times, times > 1));
                EXPECT_EQ(s.window->cataract(), !yes);
            }
            s.window->cataractOption(yes)->click();
            EXPECT_EQ(commandsShown(s), before) << "round " << round + 1;
        }
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        EXPECT_EQ(storedClaim(s.db(), idNum).toStdString(), untouched.toStdString());
    }
}

// Found in generated orders (seed 20261214 at ZQ, ten times the count: "ChangeCaseRate(0, entry 6
// x1, in the list)", "ChangeCataract", "Slash(item 0)", "ChangeCataract", taken back): on 7900009
// the option changed, a slashing made (Save ready), the option set back and then set again as the
// clerk had it: Slashing stayed on but Part 3 and 4 and Save went off, waiting for the slashing
// already made. A set-back is the clerk's change too: set back in its turn, it gives back the
// commands of before it.
TEST(CaseRateOrders, ACataractOptionSetBackAfterASlashingCanBeSetBackInItsTurn) {
    OpenedDemo d("ZQ");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const auto claim = std::find_if(s.claims.begin(), s.claims.end(),
                                    [](const Claim& c) { return c.idNum == QLatin1String("7900009"); });
    ASSERT_NE(claim, s.claims.end());
    s.open(*claim);
    ASSERT_NE(s.window, nullptr);
    const QStringList others = otherCaseRates(s, 0);
    ASSERT_FALSE(others.isEmpty());
    ASSERT_TRUE(s.pick(0, others[6 % others.size()], 1));
    const bool yes = s.window->cataract();
    s.window->cataractOption(!yes)->click();
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 0));
    ASSERT_EQ(s.window->cataract(), !yes);
    const std::string slashed = commandsShown(s);
    s.window->cataractOption(yes)->click();
    const std::string setBack = commandsShown(s);
    s.window->cataractOption(!yes)->click();
    EXPECT_EQ(commandsShown(s), slashed);
    s.window->cataractOption(yes)->click();
    EXPECT_EQ(commandsShown(s), setBack);
    s.close();
}

// Found in generated orders (seed 20261214, ten times the count: "ChangeCataract", "SaveBetween"):
// on a claim never computed, the cataract option "Yes" readies Save without the slashing that works
// out the shares still waiting for the rates, and the save stored room and board and O.R. 0.00
// (1000350 at ZURB, where slashed and saved untouched it stores 1,800.00 and 9,000.00; 1000264 at
// GWA, room and board 1,800.00). Saved after "Yes", the claim stores the rates' shares.
TEST(CaseRateOrders, ACataractOptionThatReadiesTheSaveWorksOutTheSharesStillWaiting) {
    for (const auto& [site, id] : {std::pair{"ZURB", "1000350"}, std::pair{"GWA", "1000264"}}) {
        SCOPED_TRACE(std::string(site) + " " + id);
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        DemoAsMade asMade(s.db());
        const Claim claim{QString::fromLatin1(id), false};
        ASSERT_TRUE(storedComputation(s.db(), claim.idNum).isEmpty());
        QString untouched;
        ASSERT_NO_FATAL_FAILURE(untouchedSaveThenReopen(s, asMade, claim, untouched));
        const QString rates = untouched.section(QStringLiteral(" fees "), 0, 0);
        ASSERT_FALSE(rates.contains(QStringLiteral(" rows 0.00/"))) << rates.toStdString();
        QRadioButton* yes = s.window->cataractOption(true);
        ASSERT_TRUE(yes != nullptr && yes->isEnabled());
        yes->click();
        ASSERT_TRUE(s.window->save()->isEnabled());
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        EXPECT_EQ(storedComputation(s.db(), claim.idNum).toStdString(), rates.toStdString());
    }
}

// Found in generated orders (seed 20261214 at ZQ, ten times the count: "ChangeCaseRate(0, NONE, in
// the list)", "SaveBetween", the case rate picked back): 1000310 stored isCataract 1 where its
// untouched save stores 0. Within one opening the option comes back as it stood; once "NONE" is
// saved, that option went with the save, and the package picked at a later opening sets the option
// as any pick of it does (the seventh package answers "Yes").
TEST(CaseRateOrders, APackagePickedBackAfterASavedNoneSetsTheCataractOptionAsAnyPickDoes) {
    OpenedDemo d("ZQ");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000310"), false};
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    const QString id = s.window->ids(0)->currentText().trimmed();
    const QString code = s.window->codes()[0];
    ASSERT_TRUE(caserates::holdsCaseRate(id));
    ASSERT_FALSE(s.window->cataract());
    ASSERT_TRUE(pickNone(s, 0, false));
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.pick(0, id, 1, true, code));
    QComboBox* ids = s.window->ids(0);
    int packages = 0;
    for (int k = 0; k <= ids->findText(ids->currentText()); ++k)
        if (caserates::holdsCaseRate(ids->itemText(k).trimmed())) ++packages;
    EXPECT_EQ(s.window->cataract(), packages == 7);
    EXPECT_TRUE(s.window->cataract()) << "package " << id.toStdString();
    s.close();
}

// Found by the take-back walk (seed 11 at ZURB, 100 sequences of 80: "ChangeCreditMemo",
// "ChangeCataract", each taken back, last first): 1000356 (no case rate) with Credit Memo ticked,
// the cataract option set "Yes" and back to "No", and the memo unticked stored room and board 0.00
// where an untouched save stores 3,960.00; while the memo stood, "Yes" showed insurer shares.
TEST(CaseRateOrders, ACataractOptionSetBackUnderACreditMemoTakenBackStoresWhatAnUntouchedSaveStores) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000356"), false};
    ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, claim));
    QCheckBox* memo = s.window->creditMemo();
    ASSERT_TRUE(memo->isVisible() && memo->isEnabled() && !memo->isChecked());
    memo->click();
    ASSERT_TRUE(memo->isChecked());
    s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
    ASSERT_FALSE(s.window->cataract());
    ASSERT_TRUE(s.window->cataractOption(true)->isEnabled());
    const auto credited = [&] {
        for (int r = 1; r <= s.window->rows(); ++r)
            EXPECT_EQ(s.window->grid()->TextMatrix(r, 2).toStdString(), "0.00") << "row " << r;
    };
    s.window->cataractOption(true)->click();
    credited();
    s.window->cataractOption(false)->click();
    credited();
    memo->click();
    ASSERT_FALSE(memo->isChecked());
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    const QString walked = storedClaim(s.db(), claim.idNum);
    EXPECT_EQ(walked.toStdString(), twinSavedUntouched(s, claim).toStdString());
}

// Found in review: the cataract option saved "Yes" and set back at a later opening asks for the
// clerk's slashing, and the slashing window stored other items than the demo's for the same tags:
// 1000111 counted a drug its copy cut (room and board 9,450.00 where an untouched save stores
// 5,565.00), 1000158 gave back a ward no slashing window can cut.
TEST(CaseRateOrders, ACataractOptionSavedAndSetBackAtALaterOpeningStoresWhatAnUntouchedSaveStores) {
    struct Case {
        const char* site;
        const char* idNum;
        const char* clerk;
    };
    for (const Case& c : {Case{"", "1000111", "SUPER1"}, Case{"ZURB", "1000111", "SUPER1"},
                          Case{"GWA", "1000158", "CLERK1"}}) {
        SCOPED_TRACE(std::string(*c.site ? c.site : "DEMO") + " " + c.idNum);
        OpenedDemo d(c.site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        const Claim claim{QString::fromLatin1(c.idNum), false};
        s.signInAs(QString::fromLatin1(c.clerk));
        ASSERT_EQ(s.signedIn.toStdString(), c.clerk);
        s.openWithTwin(claim);
        ASSERT_NE(s.window, nullptr);
        ASSERT_FALSE(s.window->cataract());
        s.window->cataractOption(true)->click();
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(s.window->cataract());
        s.window->cataractOption(false)->click();
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        const QString walked = storedClaim(s.db(), claim.idNum);
        EXPECT_EQ(walked.toStdString(), twinSavedUntouched(s, claim).toStdString());
    }
}

// Found in review by the take-back walk (seed 2026 at DEMO, 100 sequences of 80: "ChangeCataract",
// "ChangeCaseRate(0, NONE, in the list)", "ChangeCataract", each taken back, last first): in one
// opening of 1000158 (package 5), the cataract option set "Yes", the case rate "NONE" (which answers
// "No"), the option "Yes" again, then the option "No", the package picked back and "No" leave Save waiting
// for a slashing its opening did not ask for; that slashing gives the ward (2,400.00), which the
// claim's items hold cut, back, and the save stores room and board 560.00 (3,920.00 drugs, 1,120.00
// others) where an untouched save stores 0.00 (4,368.00, 1,232.00).
TEST(CaseRateOrders, ACataractOptionAndACaseRateTakenBackInOneOpeningStoreWhatAnUntouchedSaveStores) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000158"), false};
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
    const QString package = s.window->ids(0)->currentText().trimmed();
    const QString code = s.window->codes()[0];
    ASSERT_EQ(package.toStdString(), "5");
    ASSERT_FALSE(s.window->cataract());
    s.window->cataractOption(true)->click();
    ASSERT_TRUE(pickNone(s, 0, false));
    ASSERT_FALSE(s.window->cataract());  // "NONE" answers "No"
    s.window->cataractOption(true)->click();
    // Each taken back, last first: "No", the package, and "No" as before the first change.
    s.window->cataractOption(false)->click();
    ASSERT_TRUE(s.pick(0, package, 1, false, code));
    s.window->cataractOption(false)->click();
    ASSERT_FALSE(s.window->cataract());
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    const QString walked = storedClaim(s.db(), claim.idNum);
    EXPECT_EQ(walked.toStdString(), twinSavedUntouched(s, claim).toStdString());
}

// Found by the take-back walk (ZQ, seed 2468) on 1000140: an item cut, the cataract option set
// "Yes" and saved; at the next opening the item given back, "No" and saved. "Yes" turns Slashing
// off, so the item cannot be cut again while "Yes" set back stands: the clerk gives it back first.
// Taken back so, every change leaves what an untouched save of the claim stores.
TEST(CaseRateOrders, AnItemCutAroundSavedCataractOptionsAndTakenBackStoresWhatAnUntouchedSaveStores) {
    OpenedDemo d("ZQ");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000140"), false};
    ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, claim));
    ASSERT_FALSE(s.window->cataract());
    const QString none = itemsCut(s);
    const auto tagAndSave = [&](bool yes) {
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 1));
        s.window->cataractOption(yes)->click();
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
    };
    tagAndSave(true);
    const QString cut = itemsCut(s);
    ASSERT_NE(cut.toStdString(), none.toStdString());
    tagAndSave(false);
    ASSERT_EQ(itemsCut(s).toStdString(), none.toStdString());
    // Taken back: the item cut again while "No" stands, "Yes", "No", and the item given back.
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 1));
    EXPECT_EQ(itemsCut(s).toStdString(), cut.toStdString());
    s.window->cataractOption(true)->click();
    s.window->cataractOption(false)->click();
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 1));
    EXPECT_EQ(itemsCut(s).toStdString(), none.toStdString());
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    const QString walked = storedClaim(s.db(), claim.idNum);
    EXPECT_EQ(walked.toStdString(), twinSavedUntouched(s, claim).toStdString());
}

}  // namespace case_rate_orders
