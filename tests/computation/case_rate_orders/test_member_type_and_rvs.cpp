// The member type, the RUV and the RVS in the case-rate windows: changed and taken back, and what
// the operating room and the other rows are given for them.

#include "../CaseRateWalks.h"

namespace case_rate_orders {

// Found in generated orders (seed 20261214 at GWA, ten times the count: "Slash(item 0)",
// "ChangeMemberType(0)", both taken back): 1000275, whose member type has no operation-room bands,
// stored an O.R. share of 8,975.85 after the first member type was chosen and taken back, where
// saved untouched it stores none. A member type without bands of its own gives the operating room
// nothing, whatever member type worked it out before.
TEST(CaseRateOrders, AMemberTypeTakenBackGivesTheOperatingRoomWhatAnUntouchedSaveGivesIt) {
    QStringList stored;
    for (const bool changed : {false, true}) {
        OpenedDemo d("GWA");
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        s.open({QStringLiteral("1000275"), false});
        ASSERT_NE(s.window, nullptr);
        if (changed) {
            // The slashing gives the rates what is eligible, and its item tagged again gives it back.
            ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 0));
            const QString before = s.rowsShown();
            QComboBox* type = s.window->memberType();
            const int was = type->currentIndex();
            ASSERT_NE(was, 0);
            type->setCurrentIndex(0);
            ASSERT_NE(s.rowsShown().toStdString(), before.toStdString());
            type->setCurrentIndex(was);
            EXPECT_EQ(s.rowsShown().toStdString(), before.toStdString());
            ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 0));
        }
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        stored << storedComputation(s.db(), QStringLiteral("1000275"));
    }
    EXPECT_EQ(stored.value(1).toStdString(), stored.value(0).toStdString());
}

// The clerk changes the RUV (the RVS label double-clicked and answered Yes, or another RVS picked
// with the RVS button): where the rates give the shares, the O.R. share is worked out again under
// the new RUV at once, so the claim stores one O.R. share for one set of choices, whether a member
// type was changed and taken back before or after. No other row moves, and an O.R. share the clerk
// typed stays his. Claims showing an RUV have it deleted; claims without one (nothing proposed for
// them, so the pick stands) have an RVS picked.
TEST(CaseRateOrders, AnRuvChangedBeforeOrAfterAMemberTypeTakenBackStoresOneOperatingRoomShare) {
    const auto storedRuv = [](db::Connection& c, const QString& idNum) {
        const db::Recordset a = c.query(
            "SELECT ifnull(RUV, 0) || ' ' || trim(ifnull(RVS, '')) FROM Medicare.tbMedActual WHERE IDNum = ?", {idNum});
        return a.isEmpty() ? QString() : a.at(0, 0).toText();
    };
    for (const char* site : {"", "GWA"}) {
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        DemoAsMade asMade(s.db());
        // An RVS of 40 units: another operating-room band than no RUV's.
        computation::openings().rvsPicker = [](QString& code, double& points) {
            code = QStringLiteral("47600");
            points = 40;
            return true;
        };
        std::map<std::pair<bool, bool>, int> walked;  // by (out-patient, RUV deleted)
        for (const Claim& claim : s.claims) {
            asMade.restore();
            s.open(claim);
            if (!s.window) continue;
            const int orRow = s.window->rows();
            const bool deleted =
                !s.window->dialog().findChild<QLabel*>(QStringLiteral("lblRUV"))->text().trimmed().isEmpty();
            // A claim never computed, of the first member type (one with operating-room rates), an
            // ordinary case with an O.R. bill.
            const bool fits = !computation::store::computationExists(claim.idNum) &&
                              s.window->memberType()->count() >= 5 && s.window->memberType()->currentIndex() == 0 &&
                              !s.window->caseRatesDriveGrid() && s.window->caseOption() == 0 &&
                              cellAmount(s.window->grid()->TextMatrix(orRow, 1)) > 0;
            s.close();
            if (!fits || walked[{claim.outPatient, deleted}] >= 3) continue;
            const std::string name = std::string(site) + " " + claim.idNum.toStdString();
            const auto opened = [&] {
                asMade.restore();
                s.clerk.told.clear();
                s.open(claim);
                // The slashing confirmed as it stands, so that each step works the shares out.
                if (s.window && s.window->slashing()->isEnabled()) s.clerk.hands.tag(s.window->slashing(), -1);
            };
            const auto changeRuv = [&] {
                if (deleted)
                    QTest::mouseDClick(s.window->dialog().findChild<QLabel*>(QStringLiteral("lblRVS")), Qt::LeftButton);
                else
                    s.window->dialog().findChild<QPushButton*>(QStringLiteral("cmdRUV"))->click();
            };
            const auto otherRows = [&] {
                QStringList rows;
                for (int r = 1; r < orRow; ++r)
                    rows << s.window->grid()->TextMatrix(r, 2) + "/" + s.window->grid()->TextMatrix(r, 3);
                return rows.join(u' ').toStdString();
            };
            std::array<QString, 2> stored, shown;
            bool endorsed = false;
            for (const bool ruvFirst : {true, false}) {
                opened();
                ASSERT_NE(s.window, nullptr) << name;
                if (ruvFirst) changeRuv();
                s.window->memberType()->setCurrentIndex(3);
                s.window->memberType()->setCurrentIndex(0);
                if (!ruvFirst) {
                    const std::string before = otherRows();
                    changeRuv();
                    EXPECT_EQ(otherRows(), before) << name << ": the RUV moved another row";
                }
                shown[ruvFirst ? 0 : 1] = s.rowsShown();
                const bool saved = saveAsClerk(s);
                // An endorsed account takes no save at all: nothing to compare.
                endorsed = !saved && s.clerk.told.join(u'|').contains(QLatin1String("already been endorsed"));
                if (endorsed) break;
                ASSERT_TRUE(saved) << name << ": " << s.clerk.told.join(u'|').toStdString();
                s.close();
                stored[ruvFirst ? 0 : 1] = storedComputation(s.db(), claim.idNum) + " RUV " + storedRuv(s.db(), claim.idNum);
            }
            if (endorsed) {
                s.close();
                continue;
            }
            ++walked[{claim.outPatient, deleted}];
            EXPECT_EQ(stored[1].toStdString(), stored[0].toStdString())
                << name << (deleted ? ": RUV deleted" : ": RVS picked") << " after the member type, shown "
                << shown[1].toStdString() << "; before it, shown " << shown[0].toStdString();
            // A share the clerk typed in the O.R. row is his: a new RUV leaves it.
            opened();
            ASSERT_NE(s.window, nullptr) << name;
            typeShare(*s.window, orRow, 1);
            const QString typed = s.window->grid()->TextMatrix(orRow, 2);
            ASSERT_EQ(cellAmount(typed), 1) << name;
            changeRuv();
            EXPECT_EQ(s.window->grid()->TextMatrix(orRow, 2).toStdString(), typed.toStdString()) << name;
            s.close();
        }
        for (const auto& [kind, count] : walked)
            std::cout << site << (kind.first ? " out-patient" : " in-patient") << (kind.second ? " RUV deleted: " : " RVS picked: ")
                      << count << std::endl;
        EXPECT_GT((walked[{false, true}]), 0) << site;
        EXPECT_GT((walked[{false, false}]), 0) << site;
    }
}

// An RVS the clerk picks with the RVS button stands over the one the claim proposes: the return to
// the window after the picker used to put the proposed code and units back, so the pick never stood
// and the save stored the proposal. In-patient claims whose entry proposes an RVS, saved or not; an
// out-patient visit proposing the code of the case rate it was saved under.
TEST(CaseRateOrders, AnRvsPickedOverTheClaimsProposedOneStandsAndIsSaved) {
    const auto picker = [](QString& code, double& points) {
        code = QStringLiteral("47600");
        points = 40;
        return true;
    };
    const auto labels = [](Sut& s) {
        return (s.window->dialog().findChild<QLabel*>(QStringLiteral("lblRVS"))->text().trimmed() + u'/' +
                s.window->dialog().findChild<QLabel*>(QStringLiteral("lblRUV"))->text().trimmed())
            .toStdString();
    };
    const auto stored = [](Sut& s, const QString& idNum) {
        return s.db()
            .query("SELECT trim(ifnull(RVS, '')) || '/' || ifnull(RUV, 0) FROM Medicare.tbMedActual WHERE IDNum = ?",
                   {idNum})
            .at(0, 0)
            .toText()
            .toStdString();
    };
    const auto pickAndSave = [&](Sut& s, const Claim& claim) {
        s.window->dialog().findChild<QPushButton*>(QStringLiteral("cmdRUV"))->click();
        EXPECT_EQ(labels(s), "47600/40") << claim.idNum.toStdString();
        if (!saveAsClerk(s)) {
            // An endorsed account takes no save: nothing stored to read.
            EXPECT_TRUE(s.clerk.told.join(u'|').contains(QLatin1String("already been endorsed")))
                << claim.idNum.toStdString() << ": " << s.clerk.told.join(u'|').toStdString();
            s.close();
            return false;
        }
        s.close();
        EXPECT_EQ(stored(s, claim.idNum), "47600/40.0") << claim.idNum.toStdString();
        return true;
    };
    std::map<bool, int> walked;  // in-patient claims by whether a computation was stored
    for (const char* site : {"", "GWA"}) {
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        DemoAsMade asMade(s.db());
        computation::openings().rvsPicker = picker;
        for (const Claim& claim : s.claims) {
            if (claim.outPatient) continue;
            asMade.restore();
            s.clerk.told.clear();
            s.open(claim);
            if (!s.window) continue;
            const bool saved = computation::store::computationExists(claim.idNum);
            const QString proposed = s.window->dialog().findChild<QLabel*>(QStringLiteral("lblRVS"))->text().trimmed();
            if (proposed.isEmpty() || proposed == QLatin1String("47600") || walked[saved] >= 2) {
                s.close();
                continue;
            }
            if (pickAndSave(s, claim)) ++walked[saved];
        }
    }
    EXPECT_GT(walked[false], 0);
    EXPECT_GT(walked[true], 0);

    OpenedDemo d("ZQ");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    computation::openings().rvsPicker = picker;
    const Claim claim{QStringLiteral("5000145B"), true};
    signInAsSaver(s, claim.idNum);
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.pick(0, QStringLiteral("41"), 1, true, QStringLiteral("60240")));
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_EQ(labels(s), "60240/250");
    EXPECT_TRUE(pickAndSave(s, claim));
}

// Found in generated orders (seed 20261214 at ZQ and GWA, 150 walks: "ChangeMemberType(0)"): the
// visit 5000045B, saved without a case rate, keeps its saved drugs share when another member type is
// chosen, above what that type's rates give: the window shows a saved computation for the case type
// it was saved under whatever the member type, and works the shares out again only when the clerk
// chooses another case type and answers Yes. The walks' check holds the rates to shares they work out.
TEST(CaseRateOrders, AVisitSavedWithoutACaseRateKeepsItsSavedSharesThroughAMemberTypeChange) {
    for (const char* site : {"ZQ", "GWA"}) {
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        s.open({QStringLiteral("5000045B"), true});
        ASSERT_NE(s.window, nullptr) << site;
        ASSERT_FALSE(s.window->caseRatesDriveGrid()) << site;
        const QString shown = s.rowsShown();
        QComboBox* type = s.window->memberType();
        ASSERT_TRUE(type->isEnabled() && type->count() > 1) << site;
        for (int t = 0; t < type->count(); ++t) {
            if (t == type->currentIndex()) continue;
            type->setCurrentIndex(t);
            EXPECT_EQ(s.rowsShown().toStdString(), shown.toStdString()) << site << " member type " << t;
            try {
                s.checkWindow();
            } catch (const rc::detail::CaseResult& failed) {
                ADD_FAILURE() << site << " member type " << t << ": " << failed.description;
            }
        }
        s.close();
    }
}

}  // namespace case_rate_orders
