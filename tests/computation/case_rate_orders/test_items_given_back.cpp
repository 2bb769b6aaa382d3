// An item cut in the slashing window and given back, in this opening or after a save: the claim
// asks and stores what it did before the cut, as its untouched twin does.

#include "../case_rate_walks/ItemGivenBack.h"

namespace case_rate_orders {

// The bills and the shares of the grid's rows and TOTAL.
QStringList gridFigures(Sut& s) {
    QStringList out;
    ui::EntryGrid* g = s.window->grid();
    for (int row = 1; row <= s.window->rows() + 1; ++row)
        for (int col = 1; col <= 3; ++col) out << QString::number(cellAmount(g->TextMatrix(row, col)), 'f', 2);
    return out;
}

// A claim without a case rate saved with a drugs share typed below the rates' figure, opened again,
// another case type chosen and the stored amounts kept rather than computed under it, an item of
// drugs cut (the drugs eligible stay above the share): the slashing holds the figures the clerk
// kept to what it leaves eligible, and does not work drugs and others out under the case type he
// declined. A step that shows the saved computation again (in-patient a day more and one less,
// out-patient another member type and back) gives the figures of before, and so does the item
// given back in the slashing (the figures before the cut).
TEST(CaseRateOrders, ASlashingKeepsTheStoredAmountsTheClerkKeptUnderAnotherCaseType) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    s.clerk.keepsStoredAmounts = true;
    for (const GivenBack& c : kGivenBack) {
        SCOPED_TRACE(c.idNum);
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        signInAsSaver(s, claim.idNum);
        // Saved with a drugs share below what the rates give, so that the rates' figure shows.
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        typeShare(*s.window, c.drugsRow, 100);
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        static const char* const names[] = {"optOrdinary", "optIntensive", "optCatastrophic", "optD"};
        auto* other = s.window->dialog().findChild<QRadioButton*>(
            QLatin1String(names[s.window->caseOption() == 1 ? 0 : 1]));
        ASSERT_TRUE(other != nullptr && other->isVisible() && other->isEnabled());
        const QStringList stored = gridFigures(s);
        other->click();
        ASSERT_EQ(gridFigures(s), stored) << "the stored amounts were not kept";
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        const QStringList cut = gridFigures(s);
        const int drugs = (c.drugsRow - 1) * 3;
        EXPECT_LE(cellAmount(cut[drugs + 1]), cellAmount(stored[drugs + 1]) + 0.005);
        EXPECT_EQ(cut.mid(drugs + 3, 3), stored.mid(drugs + 3, 3)) << "others moved";
        if (c.outPatient) {
            QComboBox* types = s.window->memberType();
            ASSERT_TRUE(types->isEnabled() && types->count() > 1);
            const int was = types->currentIndex();
            types->setCurrentIndex(was == 0 ? 1 : 0);
            types->setCurrentIndex(was);
        } else {
            ASSERT_TRUE(s.window->daysUp()->isEnabled() && s.window->daysDown()->isEnabled());
            s.window->daysUp()->click();
            s.window->daysDown()->click();
        }
        EXPECT_EQ(gridFigures(s).join(u' ').toStdString(), cut.join(u' ').toStdString());
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        EXPECT_EQ(gridFigures(s).join(u' ').toStdString(), stored.join(u' ').toStdString());
        s.close();
    }
}

// The cut made, saved and given back by the clerk who saved the claim; at the next opening one
// step that shows the saved computation again (another case type, another member type, a day more
// and one less) and a save, on the claim and on its twin, never cut, alike. The step showed the
// rows the opening had worked out again over the uncut items worked out afresh under the choices
// now standing, where the twin shows its saved computation: 1000071's drugs 17,500.00 against the
// twin's 3,375.00 under case type C; 1000145's room 1,575.00 against 1,500.00 and 5000045B's drugs
// 3,375.00 against 3,712.50 under another member type. Shown again, those rows show what the
// opening worked out: the claim stores what its twin stores, fees included. 1000172's room after a
// day more and one less (the days go from 0 to 1 and stay there) is the case where the claim had
// no computation stored until its cut was saved.
TEST(CaseRateOrders, AStepShowingTheSavedComputationAfterACutGivenBackStoresWhatTheTwinStores) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const auto anotherCaseType = [](Sut& sut) {
        static const char* const names[] = {"optOrdinary", "optIntensive", "optCatastrophic", "optD"};
        auto* o = sut.window->dialog().findChild<QRadioButton*>(
            QLatin1String(names[sut.window->caseOption() == 2 ? 0 : 2]));
        if (!o || !o->isVisible() || !o->isEnabled()) return false;
        o->click();
        return true;
    };
    const auto anotherMemberType = [](Sut& sut) {
        QComboBox* types = sut.window->memberType();
        if (!types->isEnabled() || types->count() < 2) return false;
        types->setCurrentIndex(types->currentIndex() == 0 ? 1 : 0);
        return true;
    };
    const auto aDayMoreAndOneLess = [](Sut& sut) {
        QToolButton* up = sut.window->daysUp();
        QToolButton* down = sut.window->daysDown();
        if (!up || !down || !up->isEnabled() || !down->isEnabled()) return false;
        up->click();
        down->click();
        return true;
    };
    struct Case {
        GivenBack given;
        const char* name;
        std::function<bool(Sut&)> step;
    };
    const Case cases[] = {{{"1000071", false, 1, 2}, "another case type", anotherCaseType},
                          {{"1000145", false, 1, 2}, "another member type", anotherMemberType},
                          {{"5000045B", true, 0, 1}, "another member type", anotherMemberType},
                          {{"1000172", false, 1, 2}, "a day more and one less", aDayMoreAndOneLess}};
    const auto stored = [&](const QString& idNum) {
        QStringList fees = storedFees(s.db(), idNum).split(u' ', Qt::SkipEmptyParts);
        fees.sort();
        return (storedComputation(s.db(), idNum) + QStringLiteral(" fees ") + fees.join(u' ')).toStdString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.given.idNum) + ": " + c.name);
        asMade.restore();
        s.startSequence();
        s.signInAs(QStringLiteral("CLERK1"));
        ASSERT_NO_FATAL_FAILURE(cutSaveAndGiveBack(s, c.given));
        const Claim claim{QString::fromLatin1(c.given.idNum), c.given.outPatient};
        const Claim twin{s.copies[claim.idNum], c.given.outPatient};
        // Where the claim had no computation stored before its cut was saved (1000172), the twin is
        // saved untouched too: a step shows stored amounts only where there are some.
        if (storedComputation(s.db(), twin.idNum).isEmpty()) {
            s.open(twin);
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
        }
        for (const Claim& k : {claim, twin}) {
            s.open(k);
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(c.step(s)) << "the step was not taken";
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
        }
        EXPECT_EQ(stored(claim.idNum), stored(twin.idNum));
    }
}

// Found by the take-back walk (ten times the count, at DORQA, DEMO and ZQ): 1000162's drugs cut in
// the slashing and the computation saved (183.43 insurer / 198.24 patient), the item given back
// at a later opening and the window closed without a save: the next opening showed the saved
// 183.43 beside an eligible 381.67, and its untouched save stored it, asking the insurer 198.24
// less than the slashing allows. The share the window worked out over a slashing changed since is
// worked out again at the opening, as the slashing window's return works it out, in either window:
// the claim stores what its twin, never cut, stores.
TEST(CaseRateOrders, AShareWorkedOutOverACutGivenBackAfterItsSaveIsWorkedOutAgainAtTheNextOpening) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    for (const GivenBack& c : kGivenBack) {
        SCOPED_TRACE(c.idNum);
        ASSERT_NO_FATAL_FAILURE(cutSaveAndGiveBack(s, c));
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        const QString cut = storedComputation(s.db(), claim.idNum);
        const QString twin = untouchedSave(s, {s.copies[claim.idNum], c.outPatient});
        ASSERT_NE(cut.toStdString(), twin.toStdString()) << "the cut changed no share";
        EXPECT_EQ(untouchedSave(s, claim).toStdString(), twin.toStdString());
    }
}

// What stays as stored: a drugs share the clerk typed under the cut (below what it left eligible)
// is his, and the item given back leaves it as typed; a computation stored without the marks of
// what its shares were worked out against (an older release's) is shown and saved as stored.
TEST(CaseRateOrders, ATypedShareAndAComputationStoredWithoutMarksStayAsStoredWhenAnItemIsGivenBack) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    {
        const GivenBack& c = kGivenBack[0];
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        double typed = 0;
        ASSERT_NO_FATAL_FAILURE(cutSaveAndGiveBack(s, c, [&] {
            typed = std::floor(cellAmount(s.window->grid()->TextMatrix(c.drugsRow, 2)) / 2);
            typeShare(*s.window, c.drugsRow, typed);
            ASSERT_EQ(cellAmount(s.window->grid()->TextMatrix(c.drugsRow, 2)), typed);
        }));
        const QString stored = storedComputation(s.db(), claim.idNum);
        EXPECT_EQ(untouchedSave(s, claim).toStdString(), stored.toStdString());
        EXPECT_EQ(s.db().query("SELECT MedDrug FROM Medicare.tbMedActual WHERE IDNum = ?", {claim.idNum}).at(0, 0).toDouble(),
                  typed);
    }
    // The twins, never cut (the typed claim's made beside it): cut now and saved, their marks then taken off as an older release
    // stored them; the item given back leaves the saved shares as stored.
    for (const GivenBack& c : kGivenBack) {
        SCOPED_TRACE(c.idNum);
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        signInAsSaver(s, claim.idNum);
        if (s.copies.count(claim.idNum) == 0) {
            s.openWithTwin(claim);
            s.close();
        }
        const Claim twin{s.copies[claim.idNum], c.outPatient};
        s.open(twin);
        ASSERT_NE(s.window, nullptr);
        const QString uncut = itemsCut(s);
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        ASSERT_TRUE(saveAsClerk(s));
        s.close();
        ASSERT_TRUE(s.db().query("SELECT ShareBasisDrug IS NOT NULL FROM Medicare.tbMedActual WHERE IDNum = ?",
                                 {twin.idNum}).at(0, 0).toBool());
        s.db().execute("UPDATE Medicare.tbMedActual SET ShareBasisRoomBoard = NULL, ShareBasisDrug = NULL, "
                       "ShareBasisOthers = NULL, ShareBasisOR = NULL WHERE IDNum = ?",
                       {twin.idNum});
        const QString stored = storedComputation(s.db(), twin.idNum);
        s.open(twin);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        ASSERT_EQ(itemsCut(s), uncut);
        s.close();
        EXPECT_EQ(untouchedSave(s, twin).toStdString(), stored.toStdString());
    }
}

// Found cutting each item of the demo's claims in turn: 8000003's others cut and saved (the save
// holds the share to what the cut left, 2,500.00 -> 1,550.00), then given back at a later opening.
// The claim's choices give no rates, so neither the return from the slashing nor the next opening
// could work the share out again, and the share before the hold was lost with the save: the claim
// kept 1,550.00 where its twin, never cut, stores 2,500.00 (out-patient 8100001B's drugs: 0.00, not
// 650.00; 30 of the 62 cuts of the demo's 2009 claims). The save keeps the share of before the hold
// beside its mark, and the item given back gives it back, held to what is then eligible: the claim
// stores what its twin stores, marks too, in either window. So it does where an untouched save
// stood between the cut and the give-back, and where a second cut stays standing (held to what that
// leaves, as the twin cut there alone).
TEST(CaseRateOrders, AShareTheWindowCannotWorkOutAgainIsGivenBackWithTheItemCutBeforeItsSave) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    // The given-back category's mark and share, and "held" where a share kept from before a hold
    // stands beside them.
    const auto marks = [&s](const QString& idNum, const char* category) {
        return s.db()
            .query(QStringLiteral("SELECT printf('%.2f %.2f', ShareBasis%1, Med%1) || CASE WHEN "
                                  "coalesce(ShareBeforeHoldRoomBoard, ShareBeforeHoldDrug, ShareBeforeHoldOthers, "
                                  "ShareBeforeHoldOR) IS NULL THEN '' ELSE ' held' END FROM Medicare.tbMedActual "
                                  "WHERE IDNum = ?")
                       .arg(QLatin1String(category)),
                   {idNum})
            .at(0, 0)
            .toText()
            .split(u' ');
    };
    struct Case {
        GivenBack given;
        const char* category;  // its column's name
        int row;               // its row of the window's grid
        bool savedWhileCut;  // an untouched save between the cut's save and the give-back
        int standing;        // an item cut beside it and left cut (the twin cut there alone), -1 none
        bool anotherBetween = false;  // that save by a clerk with no slashing of his own
    };
    const Case cases[] = {
        {{"8000003", false, 5, 2}, "Others", 3, false, -1},
        {{"8100001B", true, 0, 1}, "Drug", 1, false, -1},
        {{"8000003", false, 5, 2}, "Others", 3, true, -1},
        {{"8000003", false, 5, 2}, "Others", 3, false, 6},
        {{"8100001B", true, 0, 1}, "Drug", 1, true, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.given.idNum) + (c.savedWhileCut ? ", saved while cut" : "") +
                     (c.anotherBetween ? " by another clerk" : "") + (c.standing >= 0 ? ", another cut standing" : ""));
        asMade.restore();
        s.startSequence();
        s.signInAs(QStringLiteral("CLERK1"));
        const Claim claim{QString::fromLatin1(c.given.idNum), c.given.outPatient};
        const auto tagged = [&](const Claim& k, std::initializer_list<int> items, bool save) {
            s.open(k);
            ASSERT_NE(s.window, nullptr);
            for (int item : items) ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), item));
            if (save) {
                ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            }
            s.close();
        };
        signInAsSaver(s, claim.idNum);
        s.openWithTwin(claim);
        s.close();
        const Claim twin{s.copies[claim.idNum], c.given.outPatient};
        if (c.standing >= 0)
            ASSERT_NO_FATAL_FAILURE(tagged(claim, {c.given.item, c.standing}, true));
        else
            ASSERT_NO_FATAL_FAILURE(tagged(claim, {c.given.item}, true));
        const QString cut = storedComputation(s.db(), claim.idNum);
        if (c.savedWhileCut) {
            const QString saver = s.signedIn;
            if (c.anotherBetween)
                s.signInAs(theOtherClerk(saver));
            // His own slashing, run for the save, cuts nothing: the share his save stores is held
            // to nothing of the saver's cut.
            const QString between = untouchedSave(s, claim);
            ASSERT_NE(between.left(10).toStdString(), "not saved:");
            if (!c.anotherBetween) {
                ASSERT_EQ(between.toStdString(), cut.toStdString());
            }
            ASSERT_EQ(itemsCut(s).isEmpty(), c.anotherBetween) << "his own slashing";
            s.signInAs(saver);
        }
        ASSERT_NO_FATAL_FAILURE(tagged(claim, {c.given.item}, false));
        if (c.standing >= 0) {
            ASSERT_NO_FATAL_FAILURE(tagged(twin, {c.standing}, true));
        }
        const QString twinStores = untouchedSave(s, twin);
        ASSERT_NE(cut.toStdString(), twinStores.toStdString()) << "the cut changed no share";
        EXPECT_EQ(untouchedSave(s, claim).toStdString(), twinStores.toStdString());
        // Marked with what is eligible now; the share of before the hold is kept only while a cut
        // still holds it. Saved again, it stands.
        const QStringList mark = marks(claim.idNum, c.category);
        ASSERT_EQ(mark.size(), c.standing >= 0 ? 3 : 2) << mark.join(u' ').toStdString();
        EXPECT_EQ(mark[0].toStdString(), mark[1].toStdString());
        EXPECT_EQ(untouchedSave(s, claim).toStdString(), twinStores.toStdString());
    }
    // Cut and given back within one opening, then saved: the case-rate windows, which work neither
    // share out from rates, left it cut (0.00; 1,550.00) and marked it as worked out over the
    // uncut items, so no later opening could give it back. It comes back before the save.
    for (const Case& c : {cases[0], cases[1]}) {
        SCOPED_TRACE(std::string(c.given.idNum) + ", given back in the same opening");
        asMade.restore();
        s.startSequence();
        s.signInAs(QStringLiteral("CLERK1"));
        const Claim claim{QString::fromLatin1(c.given.idNum), c.given.outPatient};
        ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, claim));
        const QString shown = s.window->grid()->TextMatrix(c.row, 2);
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.given.item));
        ASSERT_NE(s.window->grid()->TextMatrix(c.row, 2), shown);
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.given.item));
        EXPECT_EQ(s.window->grid()->TextMatrix(c.row, 2), shown);
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        const QString stored = storedComputation(s.db(), claim.idNum);
        EXPECT_EQ(stored.toStdString(), untouchedSave(s, {s.copies[claim.idNum], c.given.outPatient}).toStdString());
        EXPECT_EQ(untouchedSave(s, claim).toStdString(), stored.toStdString());
    }
}

// The cut made, saved and given back by the clerk who saved the claim; at the next opening he
// takes a step, or takes one and takes it back (another member type, each in turn; a day more and
// one less; a case rate picked and "NONE" again; another member type and back; a credit memo ticked
// and unticked) and saves. Each step but the memo shows the saved computation again, and showed it
// still cut in place of what the opening worked out (1000162: drugs 183.43 against the twin's
// 381.67; 5000040B: 0.00 against 91.26), at DEMO and ZURB alike. Shown again, the share is worked
// out again as at the opening: the claim, no longer cut, stores what its twin, never cut, stores
// after the same steps.
void stepTakenBackAfterACutGivenBack(const char* site) {
    OpenedDemo d(site);
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    struct Walk {
        std::string name;
        std::function<bool(Sut&)> step;
    };
    std::vector<Walk> walks;
    for (int type = 0; type < 8; ++type)
        walks.push_back({"member type " + std::to_string(type) + " chosen", [type](Sut& sut) {
                             QComboBox* types = sut.window->memberType();
                             if (!types->isEnabled() || type >= types->count()) return false;
                             types->setCurrentIndex(type);
                             return true;
                         }});
    walks.insert(walks.end(), {
        {"a day more and one less",
         [](Sut& sut) {
             QToolButton* up = sut.window->daysUp();
             QToolButton* down = sut.window->daysDown();
             if (!up || !down || !up->isEnabled() || !down->isEnabled()) return false;
             up->click();
             down->click();
             return true;
         }},
        {"a case rate picked and NONE again",
         [](Sut& sut) {
             const QStringList others = otherCaseRates(sut, 0);
             if (others.isEmpty() || !sut.pick(0, others.front(), 1)) return false;
             return pickNone(sut, 0, false);
         }},
        {"another member type and back",
         [](Sut& sut) {
             QComboBox* types = sut.window->memberType();
             if (!types->isEnabled() || types->count() < 2) return false;
             const int was = types->currentIndex();
             types->setCurrentIndex(was == 0 ? 1 : 0);
             types->setCurrentIndex(was);
             return true;
         }},
        {"a credit memo ticked and unticked",
         [](Sut& sut) {
             QCheckBox* memo = sut.window->creditMemo();
             if (!memo->isVisible() || !memo->isEnabled() || memo->isChecked()) return false;
             memo->click();
             if (!memo->isChecked()) return false;
             if (sut.window->creditMemoNumber()->text().isEmpty())
                 sut.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
             memo->click();
             return !memo->isChecked();
         }},
    });
    for (const GivenBack& c : kGivenBack) {
        for (const Walk& w : walks) {
            SCOPED_TRACE(std::string(site) + " " + c.idNum + ": " + w.name);
            asMade.restore();
            s.startSequence();
            s.signInAs(QStringLiteral("CLERK1"));
            ASSERT_NO_FATAL_FAILURE(cutSaveAndGiveBack(s, c));
            const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
            const Claim twin{s.copies[claim.idNum], c.outPatient};
            std::array<QString, 2> stored;
            for (const Claim& k : {claim, twin}) {
                s.open(k);
                ASSERT_NE(s.window, nullptr);
                if (!w.step(s)) {
                    s.close();
                    break;
                }
                ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
                s.close();
                stored[k.idNum == claim.idNum ? 0 : 1] = storedComputation(s.db(), k.idNum);
            }
            if (stored[1].isEmpty()) {
                std::cout << site << " " << c.idNum << ": " << w.name << " not walked\n";
                continue;
            }
            EXPECT_EQ(stored[0].toStdString(), stored[1].toStdString());
        }
    }
}

TEST(CaseRateOrders, AStepTakenBackAfterACutGivenBackStoresWhatTheTwinStores) {
    for (const char* site : {"", "ZURB"}) stepTakenBackAfterACutGivenBack(site);
}

// 1000082 holds laboratory item 209 (billed 3,000.00) cut in the demo's stored slashing, which
// allows a cut item nothing. Another case type clicked turns Slashing on under the case rate; the
// item given back in the slashing window counts its bill again, so the others the slashing leaves
// eligible are the 6,720.00 of the items not cut.
TEST(CaseRateOrders, AnItemCutInTheStoredSlashingComesBackWithItsBillWhenGivenBack) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000082"), false};
    const auto item = [&] {
        return s.db()
            .query("SELECT printf('%.2f', Amount) || '/' || IsCompensable FROM Medicare.Medic_Compensable WHERE "
                   "IDNum = ? AND Code = '209'",
                   {claim.idNum})
            .at(0, 0)
            .toText()
            .toStdString();
    };
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_EQ(item(), "3000.00/1");
    static const char* const names[] = {"optOrdinary", "optIntensive", "optCatastrophic", "optD"};
    auto* other = s.window->dialog().findChild<QRadioButton*>(
        QLatin1String(names[s.window->caseOption() == 1 ? 0 : 1]));
    ASSERT_TRUE(other != nullptr && other->isVisible() && other->isEnabled());
    other->click();
    ASSERT_TRUE(s.clerk.hands.slash(s.window->slashing(), [](adjustments::frmSlashing& w) {
        slashing_clerk::tagCodeAndClose(w, QStringLiteral("209"));
    }));
    EXPECT_EQ(item(), "3000.00/0");
    const auto eligible = slashing_clerk::eligibleLeft(s.db(), claim.idNum, 3, s.signedIn);
    ASSERT_TRUE(eligible.has_value());
    EXPECT_NEAR(*eligible, 6720.0, 0.005);
    s.close();
}

// An item cut and given back in the same opening of a claim without a case rate, never computed,
// leaves each category's share as the claim's untouched twin saved stores it. Before a first
// computation the out-patient windows make the clerk's copy of the items again at each Slashing: an
// item cut in the first and given back in the second counted nothing eligible, so 5000079B's X-ray
// XR-303 (4,500.00) left others at 1,851.01 where the rates give 2,250.00, and ZURB's 5000046B its
// drugs at 171.69 against 588.50. The in-patient window keeps the copy; its cases hold it so.
TEST(CaseRateOrders, AnItemCutAndGivenBackStoresTheShareAnUntouchedSaveStores) {
    struct Case {
        const char* site;
        const char* idNum;
        bool outPatient;
        int item;           // the row of the slashing grid tagged twice
        const char* code;   // the item it cuts
        int row;            // the category row it cuts
        const char* share;  // the row's share an untouched save stores
    };
    for (const Case& c : {Case{"", "5000079B", true, 5, "XR-303", 2, "2250.00"},
                          Case{"DORQA", "5000079B", true, 5, "XR-303", 2, "2250.00"},
                          Case{"ZURB", "5000046B", true, 1, "PH-OPDRUG1", 1, "588.50"},
                          Case{"", "1000074", false, 1, "PH-10115", 2, "3375.00"}}) {
        const char* site = c.site;
        SCOPED_TRACE(std::string(*site ? site : "DEMO") + " " + c.idNum);
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        const db::Recordset saver = s.db().query(
            "SELECT ifnull(UserID, '') FROM Medicare.tbMedActual WHERE IDNum = ?", {claim.idNum});
        s.signInAs(!saver.isEmpty() && !saver.at(0, 0).toText().isEmpty() ? saver.at(0, 0).toText()
                                                                          : QStringLiteral("CLERK1"));
        s.openWithTwin(claim);
        ASSERT_NE(s.window, nullptr);
        ASSERT_EQ(itemsCut(s).toStdString(), "");
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        ASSERT_EQ(itemsCut(s).toStdString(), c.code);
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        ASSERT_EQ(itemsCut(s).toStdString(), "");
        EXPECT_EQ(s.window->grid()->TextMatrix(c.row, 2).toStdString(), c.share)
            << s.rowsShown().toStdString();
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        const QString walked = storedClaim(s.db(), claim.idNum);
        EXPECT_EQ(walked.toStdString(), twinSavedUntouched(s, claim).toStdString());
    }
}

}  // namespace case_rate_orders
