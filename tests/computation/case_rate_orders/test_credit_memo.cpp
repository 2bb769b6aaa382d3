// The credit memo in the case-rate windows: a memo ticked, stored, taken back, under another
// case rate, beneath a slashing or a distribution, and seen by a second clerk.

#include "../case_rate_walks/TakeBackWalk.h"

namespace case_rate_orders {

// Found in generated orders: a claim whose credit memo was stored before (ticked as the window
// opens) asks nothing that its memo credits, whatever case rate the clerk picks through the look-up
// and whatever a slashing leaves eligible after it; its save stores shares of nothing. At ZURB, the
// one site whose windows make credit memos.
TEST(CaseRateOrders, AClaimWithAStoredCreditMemoAsksNothingOfANewCaseRateOrASlashing) {
    OpenedDemo d("ZURB");
    const ui::ResponderScope answering(d.s.clerk);
    const QString credited =
        d.demo.db()
            .query(
                "SELECT min(A.IDNum) FROM Medicare.tbMedActual A JOIN Medicare.tbMedCM M ON "
                "M.IdNum = A.IDNum JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum WHERE "
                "A.PackageID > 1 AND trim(ifnull(M.CMNumber, '')) <> '' AND (ifnull("
                "P.InvoiceNumber, '') = '' OR ifnull(P.isAdjust, 1) = 1) AND P.AdmDate >= "
                "(SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital)")
            .at(0, 0)
            .toText();
    ASSERT_FALSE(credited.isEmpty());
    ASSERT_TRUE(opened(d.s, {credited, false}));
    ASSERT_TRUE(d.s.window->creditMemo()->isChecked());
    const auto asked = [&] { return sharesAsked(*d.s.window); };
    ASSERT_DOUBLE_EQ(asked(), 0);
    // In the list, each case rate in turn until one the hospital slashes under.
    QComboBox* list = d.s.window->names(0);
    for (int k = 0; k < list->count() && !d.s.window->slashing()->isEnabled(); ++k) {
        if (!caserates::holdsCaseRate(d.s.window->ids(0)->itemText(k))) continue;
        list->setCurrentIndex(k);
        emit list->activated(k);
        EXPECT_DOUBLE_EQ(asked(), 0) << d.s.window->ids(0)->itemText(k).toStdString();
    }
    ASSERT_TRUE(d.s.window->slashing()->isEnabled());
    for (const int item : {1, 1}) {  // an item cut, then given back
        EXPECT_TRUE(d.s.clerk.hands.tag(d.s.window->slashing(), item));
        EXPECT_DOUBLE_EQ(asked(), 0);
    }
    // Then another found by its code through the look-up, and saved.
    ASSERT_TRUE(d.s.pick(0, QStringLiteral("3"), 1, true));
    EXPECT_DOUBLE_EQ(asked(), 0);
    ASSERT_TRUE(d.s.window->save()->isEnabled());
    const QString picked = d.s.window->ids(0)->currentText().trimmed();
    d.s.window->save()->click();
    const db::Recordset stored = d.demo.db().query(
        "SELECT PackageID, MedRoomBoard + MedDrug + MedOthers + MedOR, (SELECT RoomBoard + Drug + Others + "
        "OR_ FROM "
        "Medicare.tbMedCM WHERE IdNum = ?1) FROM Medicare.tbMedActual WHERE IDNum = ?1",
        {credited});
    EXPECT_EQ(stored.at(0, 0).toText(), picked) << d.s.clerk.told.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(stored.at(0, 1).toDouble(), 0);
    EXPECT_GT(stored.at(0, 2).toDouble(), 0);
    d.s.close();
}

// Found in generated orders (seed 31 at ZURB: 1000324's drugs 380.00 where a fresh window gives
// 504.00): items cut, Credit Memo ticked, the items given back under the memo and the memo taken
// back. Taken back, the memo gives the shares of the slashing standing then, the one made under
// it included: the claim asks what it asked before the items were cut, and saves that. The claim
// is the first in-patient one from 1000226 on whose slashing moves its shares.
TEST(CaseRateOrders, ACreditMemoTakenBackGivesTheSharesOfTheSlashingMadeUnderIt) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    // The insurer's and the patient's shares of the rows.
    const auto shares = [&s] {
        QStringList rows;
        for (int r = 1; r <= s.window->rows(); ++r)
            rows << s.window->grid()->TextMatrix(r, 2) + "/" + s.window->grid()->TextMatrix(r, 3);
        return rows.join(u' ');
    };
    QString before;
    std::vector<int> cut;  // the items cut, until the shares move
    for (const Claim& claim : s.claims) {
        if (claim.outPatient || claim.idNum < QLatin1String("1000226")) continue;
        ASSERT_TRUE(opened(s, claim));
        if (!s.window->caseRatesDriveGrid() || s.window->creditMemo()->isChecked()) {
            s.close();
            continue;
        }
        // The slashing is reached as the clerk reaches it here: the case rate taken off, a case
        // type picked, and the case rate picked again.
        if (!s.window->slashing()->isEnabled()) {
            const QString id = s.window->ids(0)->currentText().trimmed();
            chooseNone(*s.window, 0);
            computation::frmMedComputationACR::instance().optIntensive->click();
            computation::frmMedComputationACR::instance().optOrdinary->click();
            ASSERT_TRUE(s.pick(0, id, 1));
        }
        before = shares();
        cut.clear();
        for (int k = 0; k < 6 && s.window->slashing()->isEnabled(); ++k) {
            ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), k));
            cut.push_back(k);
            if (shares() != before) break;
        }
        if (!cut.empty() && shares() != before) break;
        s.close();
    }
    ASSERT_TRUE(s.window != nullptr && shares() != before);
    SCOPED_TRACE(s.claim.idNum.toStdString());
    s.window->creditMemo()->click();
    ASSERT_TRUE(s.window->creditMemo()->isChecked());
    for (int k : cut) ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), k));  // given back under the memo
    s.window->creditMemo()->click();
    ASSERT_FALSE(s.window->creditMemo()->isChecked());
    EXPECT_EQ(shares().toStdString(), before.toStdString());
    ASSERT_TRUE(s.window->save()->isEnabled());
    s.window->save()->click();
    ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
    s.close();
}

// What a claim's credit memo records, as text; empty where it has none.
QString storedMemo(db::Connection& c, const QString& idNum) {
    const db::Recordset m = c.query(
        "SELECT printf('%.2f/%.2f/%.2f/%.2f', ifnull(RoomBoard, 0), ifnull(Drug, 0), ifnull(Others, 0), "
        "ifnull(OR_, 0)) FROM Medicare.tbMedCM WHERE IdNum = ?",
        {idNum});
    return m.isEmpty() ? QString() : m.at(0, 0).toText();
}

// Found in review: a case rate chosen after Credit Memo was ticked saved a memo of the old case
// rate's shares (1000073 at ZURB: 16,800.00 credited under PNEUMONIA's 10,500.00); and a case rate
// picked, then "NONE", under a memo stored before recorded a memo of nothing (1000071). A pick under
// a standing memo is worked out beneath it, and the memo credits what it then gives: the same final
// choices store the same memo in either order, and a case rate taken back leaves the memo of before.
TEST(CaseRateOrders, ACaseRatePickedUnderACreditMemoIsWhatTheMemoCredits) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const Claim claim{QStringLiteral("1000073"), false};
    const auto tickMemo = [&] {
        ASSERT_TRUE(s.window->creditMemo()->isEnabled());
        s.window->creditMemo()->click();
        ASSERT_TRUE(s.window->creditMemo()->isChecked());
        s.window->creditMemoNumber()->setText(QStringLiteral("CM-TEST"));
    };
    const auto save = [&] {
        ASSERT_TRUE(s.window->save()->isEnabled());
        s.window->save()->click();
        ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
        s.close();
    };
    std::array<QString, 2> memos;  // the memo picked first, and ticked first
    for (int order = 0; order < 2; ++order) {
        asMade.restore();
        ASSERT_TRUE(opened(s, claim));
        ASSERT_NE(s.window->ids(0)->currentText().trimmed(), QLatin1String("2"));
        if (order == 1) tickMemo();
        ASSERT_TRUE(s.pick(0, QStringLiteral("2"), 1, true));
        if (order == 0) tickMemo();
        save();
        memos[order] = storedMemo(s.db(), claim.idNum);
    }
    EXPECT_FALSE(memos[0].isEmpty());
    EXPECT_EQ(memos[1].toStdString(), memos[0].toStdString());
    double credited = 0;
    for (const QString& part : memos[1].split(u'/')) credited += part.toDouble();
    const auto parts = catalogueParts(s.db(), {QStringLiteral("2"), QStringLiteral("1")}, {1, 1});
    ASSERT_TRUE(parts.has_value());
    EXPECT_LE(credited, parts->hospital + 0.005);
    EXPECT_GT(credited, 0);

    // A memo stored before: a case rate picked, then none, leaves the memo it recorded.
    asMade.restore();
    const Claim plain{QStringLiteral("1000071"), false};
    ASSERT_TRUE(opened(s, plain));
    ASSERT_FALSE(s.window->caseRatesDriveGrid());
    tickMemo();
    save();
    const QString before = storedMemo(s.db(), plain.idNum);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_NE(before, QLatin1String("0.00/0.00/0.00/0.00"));
    ASSERT_TRUE(opened(s, plain));
    ASSERT_TRUE(s.window->creditMemo()->isChecked());
    ASSERT_TRUE(s.pick(0, QStringLiteral("2"), 1));
    chooseNone(*s.window, 0);
    save();
    EXPECT_EQ(storedMemo(s.db(), plain.idNum).toStdString(), before.toStdString());
}

// Found in review (ZURB): a credit memo saved, then taken back at a later opening, stored the doctors'
// fees 0.00 under a case rate (1000073's surgeon 5,544.00 and anaesthetist 1,656.00 lost; 8100020B's
// physician 500.00), and a memo the demo stored (1000292) gave back the case rate's hospital part but
// nothing of its fee part. The older windows lost what their caps do not rebuild: 8100009B's and
// 5000020B's physician, 1000059's anaesthetist (3,008.20), and a fee the clerk typed before the memo
// came back as the caps' figure. Taken back, the memo gives the fees of before it, in every window
// with one; a memo stored before its fees were recorded gives what the claim's rules give.
TEST(CaseRateOrders, ACreditMemoTakenBackAtALaterOpeningGivesTheDoctorsTheirFeesAgain) {
    OpenedDemo d("ZURB");
    const ui::ResponderScope answering(d.s.clerk);
    db::Connection& c = d.demo.db();
    struct Case {
        const char* window;
        const char* idNum;
        const char* typed = nullptr;  // a surgeon's fee the clerk typed and saved before the memo
        bool recorded = true;         // false: the memo stored before its fees were recorded
        bool savesAgain = true;       // false: the memo's save closed the account's adjustment
    };
    for (const Case k : {Case{"frmMedComputationACR", "1000073"}, Case{"frmMedComputationACR", "1000109"},
                         Case{"frmMedComputationOPACR", "8100020B"}, Case{"frmMedComputationNew", "1000032"},
                         Case{"frmMedComputationACR", "1000073", "3000"}, Case{"frmMedComputationOPACR", "8100020B", "300"},
                         Case{"frmMedComputationNew", "1000032", "3000"}, Case{"frmMedComputationOPNew", "8100009B"},
                         Case{"frmMedComputationOPNew", "5000020B"}, Case{"frmMedComputationNew", "1000059", nullptr, true, false},
                         Case{"frmMedComputationACR", "1000109", nullptr, false}}) {
        const QString idNum = QString::fromLatin1(k.idNum), kind = QString::fromLatin1(k.window);
        SCOPED_TRACE(idNum.toStdString() + (k.typed ? " typed" : "") + (k.recorded ? "" : " stored before"));
        if (k.typed) {
            QDialog* w = openComputation(kind, idNum);
            ASSERT_NE(w, nullptr);
            typeFee(*w, 1, QString::fromLatin1(k.typed));
            saveAndClose(*w, d.s.clerk);
            ASSERT_TRUE(storedFees(c, idNum).contains(QString::number(QString::fromLatin1(k.typed).toDouble(), 'f', 2)))
                << storedFees(c, idNum).toStdString();
        }
        const QString before = storedFees(c, idNum);
        ASSERT_TRUE(before.contains(QRegularExpression(QStringLiteral(":[1-9]")))) << before.toStdString();
        QDialog* w = openComputation(kind, idNum);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(gridFees(*w).toStdString(), before.toStdString());
        auto* memo = w->findChild<QCheckBox*>(QStringLiteral("chkCM"));
        ASSERT_FALSE(memo->isChecked());
        memo->click();
        ASSERT_TRUE(memo->isChecked());
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("txtCM")), QStringLiteral("CM-TEST"));
        saveAndClose(*w, d.s.clerk);
        EXPECT_FALSE(storedFees(c, idNum).contains(QRegularExpression(QStringLiteral(":[1-9]"))))
            << storedFees(c, idNum).toStdString();
        if (!k.recorded) c.execute("DELETE FROM Medicare.tbMedCMDoctor WHERE IdNum = ?", {idNum});
        w = openComputation(kind, idNum);
        ASSERT_NE(w, nullptr);
        memo = w->findChild<QCheckBox*>(QStringLiteral("chkCM"));
        ASSERT_TRUE(memo->isChecked());
        memo->click();
        EXPECT_EQ(gridFees(*w).toStdString(), before.toStdString());
        saveAndClose(*w, d.s.clerk);
        if (k.savesAgain) {
            EXPECT_EQ(storedFees(c, idNum).toStdString(), before.toStdString())
                << d.s.clerk.told.join(u'|').toStdString();
        }
    }
    // A case rate picked under the memo, saved; the memo taken back at the next opening: the fee part
    // of the case rate picked is spread over the doctors (1000073 under HERNIORRHAPHY's 6,300.00).
    const double picked = [&] {
        const auto part = catalogueParts(c, {QStringLiteral("15"), QStringLiteral("1")}, {1, 1});
        return part ? part->fees : 0.0;
    }();
    ASSERT_GT(picked, 0);
    const Claim reopened{QStringLiteral("1000073"), false};
    ASSERT_TRUE(opened(d.s, reopened));
    d.s.window->creditMemo()->click();
    ASSERT_TRUE(d.s.window->creditMemo()->isChecked());
    ASSERT_TRUE(d.s.pick(0, QStringLiteral("15"), 1, true));
    QTest::keyClicks(d.s.window->creditMemoNumber(), QStringLiteral("CM-TEST"));
    saveAndClose(d.s.window->dialog(), d.s.clerk);
    ASSERT_TRUE(opened(d.s, reopened));
    ASSERT_TRUE(d.s.window->creditMemo()->isChecked());
    d.s.window->creditMemo()->click();
    saveAndClose(d.s.window->dialog(), d.s.clerk);
    d.s.window = nullptr;
    const auto storedTotal = [&](const QString& idNum) {
        double total = 0;
        for (const QString& fee : storedFees(c, idNum).split(u' ')) total += fee.section(u':', 1).toDouble();
        return total;
    };
    EXPECT_NEAR(storedTotal(reopened.idNum), picked, 0.005) << storedFees(c, reopened.idNum).toStdString();

    // A memo the demo stored: its case rate's fee part is spread over the doctors again.
    const QString stored = QStringLiteral("1000292");
    const db::Recordset ids =
        c.query("SELECT PackageID, ifnull(PackageIDSecondary, 1), max(ifnull(FirstMultiplier, 0), 1), "
                "max(ifnull(SecondMultiplier, 0), 1) FROM Medicare.tbMedActual WHERE IDNum = ?",
                {stored});
    const auto parts = catalogueParts(c, {ids.at(0, 0).toText(), ids.at(0, 1).toText()},
                                      {ids.at(0, 2).toInt(), ids.at(0, 3).toInt()});
    ASSERT_TRUE(parts.has_value());
    ASSERT_GT(parts->fees, 0);
    QDialog* w = openComputation(QStringLiteral("frmMedComputationACR"), stored);
    ASSERT_NE(w, nullptr);
    auto* memo = w->findChild<QCheckBox*>(QStringLiteral("chkCM"));
    ASSERT_TRUE(memo->isChecked());
    memo->click();
    saveAndClose(*w, d.s.clerk);
    EXPECT_NEAR(storedTotal(stored), parts->fees, 0.005) << storedFees(c, stored).toStdString();
}

// Found in generated orders (seed 909 at ZURB, 250 sequences of 100: "CloseAndOpen(190)",
// "Slash(item 0, refreshed)", "CreditMemo", "Save"): 1000350, which holds no case rate, credited
// and saved, opened again with the caps' doctors' fees (36,316.20 / 10,894.86) beside its stored
// memo. Credited, it asks no doctor's fee when stored or shown again.
TEST(CaseRateOrders, AClaimWithoutACaseRateCreditedAfterASlashingOpensWithNoDoctorsFee) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000350"), false};
    ASSERT_TRUE(opened(s, claim));
    ASSERT_FALSE(s.window->caseRatesDriveGrid());
    ASSERT_TRUE(s.window->slashing()->isEnabled());
    if (!s.window->refresh()->isChecked()) s.window->refresh()->click();
    s.clerk.hands.tag(s.window->slashing(), 0);
    s.window->creditMemo()->click();
    ASSERT_TRUE(s.window->creditMemo()->isChecked());
    QTest::keyClicks(s.window->creditMemoNumber(), QStringLiteral("CM-PROP"));
    s.window->save()->click();
    ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
    s.close();
    const QString fees = storedFees(s.db(), claim.idNum);
    EXPECT_FALSE(fees.contains(QRegularExpression(QStringLiteral(":[1-9]")))) << fees.toStdString();
    ASSERT_TRUE(opened(s, claim));
    ui::EntryGrid* g = s.window->doctors();
    for (int r = 1; r < g->Rows(); ++r) EXPECT_EQ(cellAmount(g->TextMatrix(r, 3)), 0) << r;
    s.close();
}

// A claim saved under a credit memo (its shares 0.00) is distributed by another clerk, who gives
// every item 0.00; the memo unticked at the next opening brings the shares back, and the items must
// take their parts of them, as the claim distributed without the memo carries them (5000109B's
// ER-601 500.00 and LB-207 300.00, not 0.00).
TEST(CaseRateOrders, ACreditMemoTakenBackAfterADistributionUnderItGivesTheItemsTheirShares) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("5000109B"), true};
    ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, claim));
    const QString walker = s.signedIn;
    const QString other = theOtherClerk(walker);
    const Claim twin{s.copies[claim.idNum], true};
    TakingBack k{s};
    try {
        QCheckBox* memo = s.window->creditMemo();
        ASSERT_TRUE(memo->isVisible() && memo->isEnabled() && !memo->isChecked());
        memo->click();
        s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
        ASSERT_TRUE(savedAndClosed(s));
        ASSERT_TRUE(distributedByAnotherThenReopened(k, other, walker, claim));
        memo = s.window->creditMemo();
        ASSERT_TRUE(memo->isChecked());
        memo->click();
        ASSERT_FALSE(memo->isChecked());
        ASSERT_TRUE(savedAndClosed(s));
        const QString walked = storedClaim(s.db(), claim.idNum);
        // The twin, distributed by the same clerk, saved untouched by the walker.
        ASSERT_TRUE(distributedByAnotherThenReopened(k, other, walker, twin));
        ASSERT_TRUE(savedAndClosed(s));
        EXPECT_EQ(walked.toStdString(), storedClaim(s.db(), twin.idNum).toStdString());
    } catch (const rc::detail::CaseResult& failed) {
        FAIL() << failed.description;
    }
}

// A case-rate claim saved under a credit memo keeps no statement of account, so another clerk who
// opens it finds Distribute off and only saves it. The memo taken back, the claim is held to a twin
// that clerk saved but did not distribute either (8000021 was held to one he distributed, its items
// carrying 4,095.00 and 1,680.00 that nobody spread over the claim's own).
TEST(CaseRateOrders, AClaimAnotherClerkCouldNotDistributeUnderAMemoIsHeldToATwinHeDidNotDistribute) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("8000021"), false};
    ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, claim));
    walkTakingBack(s, 1, [](TakingBack& k) {
        ChangeCreditMemo{}.run(true, k);
        ASSERT_EQ(k.changes.size(), 1u);
        SaveBetween{}.run(true, k);
        ASSERT_TRUE(k.takeBack(false));
        k.distributeBy(true);
        ASSERT_EQ(k.distributions, 0);
        ASSERT_EQ(k.savedByAnother, 1);
        ASSERT_TRUE(k.takeBack(false));
        k.saveAndCompare();
    });
}

// A save under a credit memo keeps what the memo's shares were worked out over, as a save without
// one does: Credit Memo ticked, an item cut, a save; at the next opening the item given back and the
// memo unticked store what an untouched save stores, whether a step between shows the saved
// computation again (another member type and back) or the window is closed unsaved and opened again
// on the slashing given back. A save that kept nothing left 1000356's drugs at 0.00 against 2,123.20.
TEST(CaseRateOrders, AnItemCutUnderASavedCreditMemoAndGivenBackStoresWhatAnUntouchedSaveStores) {
    enum class Between { Nothing, MemberType, Reopening };
    struct Case {
        const char* idNum;
        bool outPatient;
        int item;          // the row of the slashing grid tagged, cut then given back
        const char* code;  // the item it cuts
        Between between;   // after the item is given back
    };
    for (const Case& c : {Case{"1000356", false, 1, "PH-10047", Between::Nothing},
                          Case{"1000356", false, 1, "PH-10047", Between::MemberType},
                          Case{"1000356", false, 1, "PH-10047", Between::Reopening},
                          Case{"5000109B", true, 1, "LB-207", Between::MemberType},
                          Case{"5000109B", true, 1, "LB-207", Between::Reopening}}) {
        const char* step[] = {"", " with a member type between", " opened again between"};
        SCOPED_TRACE(std::string(c.idNum) + step[static_cast<int>(c.between)]);
        OpenedDemo d("ZURB");
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        const Claim walked{QString::fromLatin1(c.idNum), c.outPatient};
        ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, walked));
        const Claim twin{s.copies[walked.idNum], c.outPatient};
        QCheckBox* memo = s.window->creditMemo();
        ASSERT_TRUE(memo->isVisible() && memo->isEnabled() && !memo->isChecked());
        memo->click();
        ASSERT_TRUE(memo->isChecked());
        s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
        ASSERT_EQ(itemsCut(s).toStdString(), "");
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        ASSERT_EQ(itemsCut(s).toStdString(), c.code);
        ASSERT_TRUE(savedAndClosed(s));
        ASSERT_TRUE(opened(s, walked));
        ASSERT_TRUE(s.window->creditMemo()->isChecked());
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        ASSERT_EQ(itemsCut(s).toStdString(), "");
        if (c.between == Between::MemberType) {
            QComboBox* type = s.window->memberType();
            ASSERT_TRUE(type->isEnabled() && type->count() > 1);
            const int was = type->currentIndex();
            type->setCurrentIndex(was == 0 ? 1 : 0);
            type->setCurrentIndex(was);
        } else if (c.between == Between::Reopening) {
            s.close();
            ASSERT_TRUE(opened(s, walked));
            ASSERT_EQ(itemsCut(s).toStdString(), "");
        }
        ASSERT_TRUE(untickMemo(s));
        ASSERT_TRUE(savedAndClosed(s));
        ASSERT_TRUE(opened(s, twin));
        ASSERT_TRUE(savedAndClosed(s));
        EXPECT_EQ(storedClaim(s.db(), walked.idNum).toStdString(),
                  storedClaim(s.db(), twin.idNum).toStdString());
    }
}

// Found in generated orders (seed 31337 at ZURB): a doctor's fee typed, Credit Memo ticked, another
// case rate picked and saved under the memo; at the next opening the claim's case rate picked back
// and the memo unticked gave the doctor the case rate's spread (4,500.00), not the fee the clerk had
// typed before the memo (600.00): the save under the memo recorded no doctor's fee with it.
TEST(CaseRateOrders, AMemoUntickedAfterASaveUnderAnotherCaseRateGivesBackTheFeeTypedBeforeIt) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("8000014"), false};
    signInAsSaver(s, claim.idNum);
    ASSERT_TRUE(opened(s, claim));
    FeeBeforeMemo fee;
    ASSERT_TRUE(typeFeeBeforeMemo(s, fee));
    const auto& [first, code, row, typed] = fee;
    ui::EntryGrid* g = s.window->doctors();
    ASSERT_NEAR(cellAmount(g->TextMatrix(row, 3)), typed, 0.005) << feesShown(s).toStdString();
    ASSERT_TRUE(tickMemo(s));
    const QString other = otherCaseRates(s, 0).value(0);
    s.pick(0, other, 3, true);
    ASSERT_EQ(s.window->ids(0)->currentText().trimmed(), other);
    ASSERT_TRUE(savedAndClosed(s));
    ASSERT_TRUE(opened(s, claim));
    ASSERT_TRUE(s.pick(0, first, 1, false, code));
    ASSERT_EQ(s.window->ids(0)->currentText().trimmed(), first);
    s.window->creditMemo()->click();
    ASSERT_FALSE(s.window->creditMemo()->isChecked());
    g = s.window->doctors();
    EXPECT_NEAR(cellAmount(g->TextMatrix(row, 3)), typed, 0.005)
        << "case rate " << first.toStdString() << " (" << code.toStdString() << "), other " << other.toStdString()
        << "; fees " << feesShown(s).toStdString();
    s.close();
}

// A memo keeps the doctors' fees it took with the case rates they stood for, however the case rate
// changed beneath it and whenever it was saved (in the opening that ticked it, or a later one): at
// the next opening, the memo taken back under the case rate saved gives what taking it back gave
// before the save, and the first case rate picked back, before or after, gives back the fee typed
// before the memo.
TEST(CaseRateOrders, AMemoKeepsTheFeesBeneathItThroughASaveUnderAnotherCaseRate) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    struct Case {
        const char* idNum;
        bool changedLater;  // the memo saved first, the case rate changed at the next opening
    };
    for (const Case c : {Case{"8000014", true}, Case{"5000160B", false}, Case{"5000160B", true}}) {
        SCOPED_TRACE(std::string(c.idNum) + (c.changedLater ? " changed at a later opening" : ""));
        const Claim claim{QString::fromLatin1(c.idNum), QString::fromLatin1(c.idNum).endsWith(u'B')};
        FeeBeforeMemo fee;
        const QString &first = fee.first, &code = fee.code;
        const int& row = fee.row;
        const double& typed = fee.typed;
        QString other;
        // Fee typed, memo ticked, another case rate picked beneath it (saved between where asked).
        const auto beneath = [&] {
            asMade.restore();
            signInAsSaver(s, claim.idNum);
            ASSERT_TRUE(opened(s, claim));
            ASSERT_TRUE(typeFeeBeforeMemo(s, fee));
            ASSERT_TRUE(caserates::holdsCaseRate(first));
            ASSERT_GT(typed, 0);
            ui::EntryGrid* g = s.window->doctors();
            ASSERT_NEAR(cellAmount(g->TextMatrix(row, 3)), typed, 0.005) << feesShown(s).toStdString();
            ASSERT_TRUE(tickMemo(s));
            if (c.changedLater) {
                ASSERT_TRUE(savedAndClosed(s));
                ASSERT_TRUE(opened(s, claim));
                ASSERT_TRUE(s.window->creditMemo()->isChecked());
            }
            other = otherCaseRates(s, 0).value(0);
            ASSERT_TRUE(s.pick(0, other, 1, true));
            ASSERT_EQ(s.window->ids(0)->currentText().trimmed(), other);
        };
        const auto untick = [&] {
            s.window->creditMemo()->click();
            ASSERT_FALSE(s.window->creditMemo()->isChecked());
        };
        const auto savedAndOpened = [&] {
            ASSERT_TRUE(savedAndClosed(s));
            ASSERT_TRUE(opened(s, claim));
            ASSERT_EQ(s.window->ids(0)->currentText().trimmed(), other);
        };
        const auto typedStands = [&] {
            EXPECT_NEAR(cellAmount(s.window->doctors()->TextMatrix(row, 3)), typed, 0.005)
                << first.toStdString() << " (" << code.toStdString() << "), other " << other.toStdString()
                << "; fees " << feesShown(s).toStdString();
        };
        // Taken back before the save: what the other case rate gives.
        ASSERT_NO_FATAL_FAILURE(beneath());
        ASSERT_NO_FATAL_FAILURE(untick());
        const QString unsaved = feesShown(s);
        s.close();
        // Taken back after it, then the first case rate picked back.
        ASSERT_NO_FATAL_FAILURE(beneath());
        ASSERT_NO_FATAL_FAILURE(savedAndOpened());
        ASSERT_NO_FATAL_FAILURE(untick());
        EXPECT_EQ(feesShown(s).toStdString(), unsaved.toStdString());
        ASSERT_TRUE(s.pick(0, first, 1, true, code));
        typedStands();
        s.close();
        // The first case rate picked back beneath the memo, then the memo taken back.
        ASSERT_NO_FATAL_FAILURE(beneath());
        ASSERT_NO_FATAL_FAILURE(savedAndOpened());
        ASSERT_TRUE(s.pick(0, first, 1, true, code));
        ASSERT_NO_FATAL_FAILURE(untick());
        typedStands();
        s.close();
    }
}

// Another clerk distributes a claim saved under a credit memo (its shares 0.00: his items are given
// nothing) while the clerk who saved it has a slashing copy of his own; the memo taken back and
// saved, the other clerk's items must carry their parts of the shares again, as they do where he
// distributed the claim without the memo.
TEST(CaseRateOrders, AMemoTakenBackGivesAnotherClerksItemsTheirSharesBesideTheSaversOwnCopy) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("5000109B"), true};
    ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, claim));
    const QString walker = s.signedIn;
    const QString other = theOtherClerk(walker);
    const Claim twin{s.copies[claim.idNum], true};
    s.close();
    TakingBack k{s};
    try {
        for (const bool memo : {true, false}) {
            SCOPED_TRACE(memo ? "under a memo" : "the twin");
            const Claim c = memo ? claim : twin;
            s.signInAs(walker);
            ASSERT_TRUE(opened(s, c));
            ASSERT_TRUE(s.window->slashing()->isEnabled());
            s.clerk.hands.tag(s.window->slashing(), -1);  // his own copy, nothing cut
            if (memo) {
                ASSERT_TRUE(tickMemo(s));
            }
            ASSERT_TRUE(savedAndClosed(s));
            ASSERT_TRUE(distributedByAnotherThenReopened(k, other, walker, c));
            if (memo) {
                ASSERT_TRUE(untickMemo(s));
            }
            ASSERT_TRUE(savedAndClosed(s));
        }
        EXPECT_EQ(storedClaim(s.db(), claim.idNum).toStdString(), storedClaim(s.db(), twin.idNum).toStdString());
        EXPECT_TRUE(distributedItems(s.db(), twin.idNum).contains(QStringLiteral(":500.00")))
            << distributedItems(s.db(), twin.idNum).toStdString();
    } catch (const rc::detail::CaseResult& failed) {
        FAIL() << failed.description;
    }
}

// A memo ticked and saved; at a later opening an item is cut beneath it and the claim saved with the
// memo; at the next the memo is taken back and the claim saved: it must store what the same cut
// stores on a claim never credited.
TEST(CaseRateOrders, AnItemCutBeneathASavedMemoThenTheMemoTakenBackStoresWhatTheCutAloneStores) {
    struct Case {
        const char* idNum;
        bool outPatient;
        int item;
    };
    for (const Case& c : {Case{"1000356", false, 1}, Case{"5000109B", true, 1}}) {
        SCOPED_TRACE(c.idNum);
        OpenedDemo d("ZURB");
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        const Claim walked{QString::fromLatin1(c.idNum), c.outPatient};
        ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, walked));
        const Claim twin{s.copies[walked.idNum], c.outPatient};
        ASSERT_TRUE(tickMemo(s));
        ASSERT_TRUE(savedAndClosed(s));
        ASSERT_TRUE(opened(s, walked));
        ASSERT_TRUE(s.window->creditMemo()->isChecked());
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        const QString cut = itemsCut(s);
        ASSERT_NE(cut.toStdString(), "");
        ASSERT_TRUE(savedAndClosed(s));
        ASSERT_TRUE(opened(s, walked));
        ASSERT_TRUE(untickMemo(s));
        ASSERT_TRUE(savedAndClosed(s));
        ASSERT_TRUE(opened(s, twin));
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        ASSERT_EQ(itemsCut(s).toStdString(), cut.toStdString());
        ASSERT_TRUE(savedAndClosed(s));
        EXPECT_EQ(storedClaim(s.db(), walked.idNum).toStdString(), storedClaim(s.db(), twin.idNum).toStdString());
    }
}

// A memo saved by one clerk over another case rate than its fees stood for: another clerk who opens
// the claim finds what its saver finds, the memo taken back under the case rate saved giving what
// that case rate gives and the first case rate picked back giving back the fee typed before the memo.
TEST(CaseRateOrders, AnotherClerkFindsTheMemosFeesAsItsSaverDoes) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    for (const char* idNum : {"8000014", "5000160B"}) {
        SCOPED_TRACE(idNum);
        asMade.restore();
        const Claim claim{QString::fromLatin1(idNum), QString::fromLatin1(idNum).endsWith(u'B')};
        signInAsSaver(s, claim.idNum);
        const QString walker = s.signedIn;
        const QString other = theOtherClerk(walker);
        ASSERT_TRUE(opened(s, claim));
        FeeBeforeMemo fee;
        ASSERT_TRUE(typeFeeBeforeMemo(s, fee));
        const auto& [first, code, row, typed] = fee;
        ASSERT_TRUE(tickMemo(s));
        const QString otherRate = otherCaseRates(s, 0).value(0);
        ASSERT_TRUE(s.pick(0, otherRate, 1, true));
        ASSERT_TRUE(savedAndClosed(s));
        QString byClerk[2][2];  // [clerk][unticked under the case rate saved, then the first picked back]
        for (const int k : {0, 1}) {
            s.signInAs(k == 0 ? walker : other);
            ASSERT_EQ(s.signedIn, k == 0 ? walker : other);
            ASSERT_TRUE(opened(s, claim));
            ASSERT_TRUE(untickMemo(s));
            byClerk[k][0] = feesShown(s);
            ASSERT_TRUE(s.pick(0, first, 1, true, code));
            byClerk[k][1] = feesShown(s);
            EXPECT_NEAR(cellAmount(s.window->doctors()->TextMatrix(row, 3)), typed, 0.005)
                << "clerk " << k << ": " << feesShown(s).toStdString();
            s.close();
        }
        EXPECT_EQ(byClerk[1][0].toStdString(), byClerk[0][0].toStdString());
        EXPECT_EQ(byClerk[1][1].toStdString(), byClerk[0][1].toStdString());
    }
}

}  // namespace case_rate_orders
