// What Save waits for in the case-rate windows, and what a pick taken back or made again leaves.

#include "../CaseRateWalks.h"

namespace case_rate_orders {

// Found in review: at QEL the claim's own case rate looked up again zeroes every share and turns
// Save off (the clerk allocates by hand); a second case rate then picked and "NONE" put back, or
// another first case rate and his own back, gave back the zeroed shares but left Save on, and the
// save stored 0.00 in every row (1000112 asked 21,344.55 before). The case rate looked up then
// picked again in its list showed the rates' spread again in the in-patient window (1000112) where
// the out-patient one kept the look-up's zeros. Each row: a claim, the road taken; after it the
// window is as after the look-up, Save off and the manual allocation on. Generated at QEL (1000387, no case rate): a case
// rate picked in the list and taken back by the look-up ("NONE") gave back the shares of before but
// left Save off, waiting for an allocation of no case rate, with nothing said; taken back, the
// window is as it opened.
TEST(CaseRateOrders, AtTheSiteThatAllocatesByHandAPickTakenBackLeavesSaveWaitingForTheAllocation) {
    OpenedDemo d("QEL");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    enum class Road { SecondAndNone, AnotherFirstAndBack, OwnPickedAgain, ChangedInTheListLookedUpBack };
    struct Row {
        const char* idNum;
        bool outPatient;
        Road road;
    };
    for (const Row row : {Row{"1000112", false, Road::SecondAndNone}, Row{"1000112", false, Road::AnotherFirstAndBack},
                          Row{"1000357", false, Road::SecondAndNone}, Row{"1000073", false, Road::AnotherFirstAndBack},
                          Row{"8100020B", true, Road::SecondAndNone}, Row{"8100020B", true, Road::AnotherFirstAndBack},
                          Row{"1000112", false, Road::OwnPickedAgain}, Row{"8100020B", true, Road::OwnPickedAgain},
                          Row{"1000387", false, Road::ChangedInTheListLookedUpBack}}) {
        static const char* roads[] = {" second and NONE", " another first and back", " its own picked again",
                                      " changed in the list and looked up back"};
        SCOPED_TRACE(std::string(row.idNum) + roads[static_cast<int>(row.road)]);
        asMade.restore();
        const Claim claim{QString::fromLatin1(row.idNum), row.outPatient};
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        const QString own = s.window->ids(0)->currentText().trimmed();
        if (row.road == Road::ChangedInTheListLookedUpBack) {
            ASSERT_FALSE(caserates::holdsCaseRate(own));
            const QString opened = s.rowsShown();
            const bool saveOn = s.window->save()->isEnabled();
            const QStringList others = otherCaseRates(s, 0);
            ASSERT_FALSE(others.isEmpty());
            ASSERT_TRUE(s.pick(0, others.first(), 1));
            ASSERT_TRUE(pickNone(s, 0, true));
            EXPECT_EQ(s.rowsShown().toStdString(), opened.toStdString());
            EXPECT_EQ(s.window->save()->isEnabled(), saveOn);
            s.close();
            continue;
        }
        ASSERT_TRUE(caserates::holdsCaseRate(own));
        ASSERT_TRUE(s.pick(0, own, s.window->multipliers()[0], true));
        const QString zeroed = s.rowsShown();
        ASSERT_NEAR(sharesAsked(*s.window), 0, 0.005) << zeroed.toStdString();
        ASSERT_FALSE(s.window->save()->isEnabled());
        QPushButton* manual = s.window->dialog().findChild<QPushButton*>(QStringLiteral("cmdManual"));
        ASSERT_TRUE(manual->isEnabled());
        if (row.road == Road::OwnPickedAgain) {
            const int k = s.window->ids(0)->findText(own);
            ASSERT_GE(k, 0);
            s.window->names(0)->setCurrentIndex(k);
            emit s.window->names(0)->activated(k);
        } else {
            const int slot = row.road == Road::SecondAndNone ? 1 : 0;
            const QStringList others = otherCaseRates(s, slot);
            ASSERT_FALSE(others.isEmpty());
            ASSERT_TRUE(s.pick(slot, others.first(), 1));
            if (row.road == Road::SecondAndNone)
                ASSERT_TRUE(chooseNone(*s.window, 1));
            else
                ASSERT_TRUE(s.pick(0, own, 1));
        }
        EXPECT_EQ(s.rowsShown().toStdString(), zeroed.toStdString());
        EXPECT_FALSE(s.window->save()->isEnabled());
        EXPECT_TRUE(manual->isEnabled());
        s.close();
    }
}

// Found in review: the case rate a slot holds, picked again in its list, stood once: 3101
// DEBRIDEMENT x2 asked 3,000.00 in place of 6,000.00, and the share, the doctors' fees and what the
// save stores followed without a word. Picked again it keeps its repetitions (spread afresh with
// them, it asks what it asked); only the look-up's repetitions or another case rate set them. Each
// row: a claim and a slot whose case rate repeats, set to stand twice by the look-up where it
// stands once.
TEST(CaseRateOrders, ACaseRatePickedAgainInItsListKeepsItsRepetitions) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const auto repeats = [&s](const QString& id) {
        return s.db()
            .query(
                "SELECT ifnull(trim(canMultiple), '') NOT IN ('', '0') AND upper(trim(canMultiple)) <> "
                "'FALSE' "
                "FROM Medicare.tbMedPackage WHERE PackageID = ?",
                {id})
            .at(0, 0)
            .toBool();
    };
    // The first in- and out-patient claims of the demo whose first case rate repeats, and the first
    // whose second does.
    struct Row {
        Claim claim;
        int slot;
    };
    std::vector<Row> rows;
    for (const bool outPatient : {false, true})
        for (const int slot : {0, 1})
            for (const Claim& c : s.claims) {
                if (c.outPatient != outPatient) continue;
                const db::Recordset a = s.db().query(
                    "SELECT ifnull(CAST(PackageID AS TEXT), '1'), ifnull(CAST(PackageIDSecondary AS TEXT), "
                    "'1') "
                    "FROM Medicare.tbMedActual WHERE IDNum = ?",
                    {c.idNum});
                if (a.isEmpty() || !caserates::holdsCaseRate(a.at(0, 0).toText())) continue;
                const QString id = a.at(0, slot).toText().trimmed();
                if (!caserates::holdsCaseRate(id) || !repeats(id)) continue;
                rows.push_back({c, slot});
                break;
            }
    ASSERT_GE(rows.size(), 2u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.claim.idNum.toStdString() + " case rate " + std::to_string(row.slot + 1));
        asMade.restore();
        s.open(row.claim);
        ASSERT_NE(s.window, nullptr);
        const QString id = s.window->ids(row.slot)->currentText().trimmed();
        if (s.window->multipliers()[row.slot] < 2) {
            ASSERT_TRUE(s.pick(row.slot, id, 2, true));
        }
        const int times = s.window->multipliers()[row.slot];
        ASSERT_GE(times, 2);
        const QString shown = s.rowsShown(), fees = feesShown(s);
        const std::array<QString, 2> amounts = s.window->amounts();
        const int k = s.window->ids(row.slot)->findText(id);
        ASSERT_GE(k, 0);
        s.window->names(row.slot)->setCurrentIndex(k);
        emit s.window->names(row.slot)->activated(k);
        EXPECT_EQ(s.window->multipliers()[row.slot], times);
        EXPECT_EQ(s.rowsShown().toStdString(), shown.toStdString());
        EXPECT_EQ(feesShown(s).toStdString(), fees.toStdString());
        EXPECT_EQ(s.window->amounts(), amounts);
        s.close();
    }
}

// Found in review: at DORQA 5000049B, saved by another clerk over his slashing, opens with Save
// waiting for this clerk's own slashing; the case rate it holds picked again in its list turned Save
// on, and the save stored what was stored, over the other clerk's save, without a word. Picked
// again, a case rate leaves what Save waits for as it stood, and the window offers the road to it
// (Slashing). Each row: a claim another clerk saved under a case rate, in- and out-patient.
TEST(CaseRateOrders, ACaseRatePickedAgainOverAnotherClerksSaveLeavesSaveAsItStood) {
    OpenedDemo d("DORQA");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const auto savedByAnother = [&s](bool outPatient) {
        const db::Recordset rs = s.db().query(
            "SELECT IDNum FROM Medicare.tbMedActual WHERE UserID <> 'CLERK1' AND ifnull(PackageID, 1) NOT IN "
            "('', '1', 1) AND (substr(IDNum, -1) = 'B') = ? ORDER BY IDNum LIMIT 1",
            {outPatient});
        return rs.isEmpty() ? QString() : rs.at(0, 0).toText().trimmed();
    };
    for (const bool outPatient : {true, false}) {
        const QString idNum = outPatient ? QStringLiteral("5000049B") : savedByAnother(false);
        SCOPED_TRACE(idNum.toStdString());
        ASSERT_FALSE(idNum.isEmpty());
        asMade.restore();
        s.open(Claim{idNum, outPatient});
        ASSERT_NE(s.window, nullptr);
        const QString id = s.window->ids(0)->currentText().trimmed();
        ASSERT_TRUE(caserates::holdsCaseRate(id));
        const auto commands = [&s] {
            return std::string{s.window->slashing()->isEnabled() ? '1' : '0', s.window->save()->isEnabled() ? '1' : '0'};
        };
        // The bill and the two shares of every row.
        const auto shares = [&s] {
            QStringList out;
            for (int r = 1; r <= s.window->rows(); ++r)
                for (int c = 1; c <= 3; ++c)
                    out << QString::number(cellAmount(s.window->grid()->TextMatrix(r, c)), 'f', 2);
            return out.join(u' ').toStdString();
        };
        const std::string before = commands();
        const std::string shown = shares();
        const int k = s.window->ids(0)->findText(id);
        s.window->names(0)->setCurrentIndex(k);
        emit s.window->names(0)->activated(k);
        EXPECT_EQ(commands(), before);
        EXPECT_EQ(shares(), shown);
        // A road to Save: it is on, or the clerk's own slashing readies it.
        if (!s.window->save()->isEnabled()) {
            ASSERT_TRUE(s.window->slashing()->isEnabled());
            ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), -1));
            EXPECT_TRUE(s.window->save()->isEnabled());
        }
        s.close();
    }
}

}  // namespace case_rate_orders

namespace case_rate_orders {

// Found in review: at QEL a manual allocation closed with nothing allocated (the clerk left it as
// it stood, or only rows of 0.00 stood for the claim's items) turned Save on over the shares the
// look-up or the package had cleared for it, and the save stored 0.00: 1000072 1,333.20 / 1,476.30 /
// 190.50, 8100020B others 3,000.00. Nothing allocated, the window goes on waiting for the
// allocation and says so; an allocation of an amount spreads it and readies Save. Each row a
// sibling window that allocates by hand, brought to wait for the allocation as a clerk brings it.
TEST(CaseRateOrders, AnAllocationClosedWithNothingAllocatedLeavesSaveWaitingForIt) {
    OpenedDemo d("QEL");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    enum class Road { LookUpOwnCaseRate, Package };
    struct Row {
        const char* name;
        Road road;
        bool outPatient;
    };
    // An older claim of the second generation the demo computed, in- or out-patient.
    const auto olderClaim = [&s](bool outPatient) {
        const db::Recordset rs = s.db().query(
            "SELECT A.IDNum FROM Medicare.tbMedActual A LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum "
            "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum WHERE (P.IDNum IS NULL) = ? "
            "AND substr(A.IDNum, -1) <> 'D' AND coalesce(P.AdmDate, O.AdmDate) >= '2009-04-05' AND "
            "coalesce(P.AdmDate, O.AdmDate) < (SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital) "
            "ORDER BY A.rowid LIMIT 1",
            {outPatient});
        return rs.isEmpty() ? QString() : rs.at(0, 0).toText().trimmed();
    };
    for (const Row row : {Row{"in-patient case rate 1000072", Road::LookUpOwnCaseRate, false},
                          Row{"out-patient case rate 8100020B", Road::LookUpOwnCaseRate, true},
                          Row{"second-generation in-patient", Road::Package, false},
                          Row{"second-generation out-patient", Road::Package, true}}) {
        SCOPED_TRACE(row.name);
        asMade.restore();
        QDialog* w = nullptr;
        QString idNum;
        if (row.road == Road::LookUpOwnCaseRate) {
            idNum = QString::fromLatin1(row.outPatient ? "8100020B" : "1000072");
            s.open(Claim{idNum, row.outPatient});
            ASSERT_NE(s.window, nullptr);
            const QString own = s.window->ids(0)->currentText().trimmed();
            ASSERT_TRUE(caserates::holdsCaseRate(own));
            ASSERT_TRUE(s.pick(0, own, s.window->multipliers()[0], true));
            w = &s.window->dialog();
        } else {
            idNum = olderClaim(row.outPatient);
            ASSERT_FALSE(idNum.isEmpty());
            QComboBox* list = nullptr;
            if (row.outPatient) {
                auto& o = computation::frmMedComputationOPNew::instance();
                o.setIdNum(idNum);
                ASSERT_TRUE(o.Open());
                w = &o;
                list = o.cmbPackage[0];
            } else {
                auto& i = computation::frmMedComputationNew::instance();
                i.setIdNum(idNum);
                ASSERT_TRUE(i.Open());
                w = &i;
                list = i.cmbpackage[0];
            }
            w->show();
            QApplication::processEvents();
            // The list's largest package that asks no slashing: its shares wait for the allocation,
            // and it leaves an amount to allocate beside room and board.
            auto* ids = w->findChild<QComboBox*>(QStringLiteral("cmbPackageID0"));
            int k = -1;
            double largest = 0;
            for (int at = 0; at < ids->count(); ++at) {
                const db::Recordset p = s.db().query(
                    "SELECT ifnull(IsAllowSlashing, 0), ifnull(Amount, 0) FROM Medicare.tbMedPackage WHERE PackageID = ?",
                    {ids->itemText(at).trimmed()});
                if (ids->itemText(at).trimmed() == QLatin1String("1") || p.isEmpty() || p.at(0, 0).toBool()) continue;
                if (p.at(0, 1).toDouble() > largest) {
                    largest = p.at(0, 1).toDouble();
                    k = at;
                }
            }
            ASSERT_GE(k, 0);
            ASSERT_LT(k, list->count());
            list->setCurrentIndex(k);
            emit list->activated(k);
        }
        auto* grid = w->findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
        auto* save = w->findChild<QPushButton*>(QStringLiteral("cmdSave"));
        auto* manual = w->findChild<QPushButton*>(QStringLiteral("cmdManual"));
        const int rows = row.outPatient ? 3 : 4, first = row.outPatient ? 1 : 2;
        const auto shares = [&] {
            QStringList out;
            for (int r = 1; r <= rows; ++r) out << QString::number(cellAmount(grid->TextMatrix(r, 2)), 'f', 2);
            return out;
        };
        ASSERT_FALSE(save->isEnabled());
        ASSERT_TRUE(manual->isEnabled());
        const QStringList waiting = shares();
        // Closed as it stood, then with a row of 0.00 for an item: nothing allocated either way.
        const db::Recordset item = s.db().query(
            QStringLiteral("SELECT RevenueID, ItemID FROM %1 WHERE IDNum = ? AND RevenueID <> 'RA' ORDER BY rowid LIMIT 1")
                .arg(row.outPatient ? QLatin1String("Billing.tbBillOPDailyOut") : QLatin1String("Billing.tbBillDailyBill")),
            {idNum});
        ASSERT_FALSE(item.isEmpty());
        double asked = 0;
        for (const double amount : {-1.0, 0.0, 1000.0}) {
            SCOPED_TRACE(amount);
            computation::openings().manualAllocation = [&](const computation::AllocationRequest& request) {
                asked = request.PackageAmount;
                if (amount >= 0)
                    s.db().execute(
                        "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, "
                        "Quantity, UserID) VALUES (?, ?, ?, '', ?, 0, 'CLERK1')",
                        {idNum, item.at(0, 0).toText(), item.at(0, 1).toText(), amount});
                return true;
            };
            s.clerk.told.clear();
            manual->click();
            computation::openings().manualAllocation = nullptr;
            QApplication::processEvents();
            ASSERT_GT(asked, 0);
            if (amount < 0.005) {
                EXPECT_EQ(shares(), waiting);
                EXPECT_FALSE(save->isEnabled());
                EXPECT_TRUE(manual->isEnabled());
                EXPECT_TRUE(s.clerk.told.join(u' ').contains(QStringLiteral("Nothing is allocated")))
                    << s.clerk.told.join(u'|').toStdString();
            } else {
                double spread = 0;
                for (int r = first; r <= rows; ++r) spread += cellAmount(grid->TextMatrix(r, 2));
                EXPECT_NEAR(spread, std::min(amount, asked), 0.005) << shares().join(u' ').toStdString();
                EXPECT_TRUE(save->isEnabled());
            }
        }
        if (row.road == Road::LookUpOwnCaseRate) {
            s.close();
        } else {
            w->reject();
        }
    }
}

}  // namespace case_rate_orders
