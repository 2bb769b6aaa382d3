// The demo hospital's claims and slashings, each held to what its own window stores: a sweep over
// every claim or slashing of a site's demo.

#include "../CaseRateWalks.h"

namespace case_rate_orders {

// Found in review: the demo stored its case-rate generation's claims without a case rate at fixed
// fractions of their bills (1000071's drugs 20,002.78 against the 3,375.00 of its member type), so a
// slashing with nothing tagged, the step that turns Save on, moved them; and it stored the
// hemodialysis session 8100020B's doctor at 350.00, where the case rate's doctors' part gives him his
// 500.00. The demo stores its claims as their window computes them: a slashing with nothing tagged
// (and, under a case rate, the case rate taken off and picked again) and a save store no new share or
// doctor's fee, in either window.
void expectDemoClaimsStoredAsTheirWindowComputesThem(const char* site) {
    OpenedDemo d(site);
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    std::vector<Claim> claims = s.claims;
    // The hemodialysis session first among the out-patient claims with a case rate.
    std::stable_partition(claims.begin(), claims.end(),
                          [](const Claim& c) { return c.idNum == QLatin1String("8100020B"); });
    std::array<std::array<int, 2>, 2> tried{};  // [out-patient][with a case rate]
    const std::array<int, 2> wanted{2, 1};
    bool sessionTried = false;
    for (const Claim& claim : claims) {
        const db::Recordset a = s.db().query(
            "SELECT ifnull(PackageID, 1) > 1, ifnull(PackageIDSecondary, 1) <= 1 AND "
            "ifnull(FirstMultiplier, 1) <= 1 AND UserID = 'CLERK1' AND NOT EXISTS (SELECT 1 FROM "
            "Medicare.tbMedCM M WHERE M.IdNum = A.IDNum), ifnull(PackageID, 1) FROM Medicare.tbMedActual A "
            "WHERE IDNum = ?",
            {claim.idNum});
        if (a.isEmpty() || !a.at(0, 1).toBool()) continue;
        const bool caseRate = a.at(0, 0).toBool();
        int& count = tried[claim.outPatient][caseRate];
        if (count == wanted[caseRate]) continue;
        const QString stored = storedComputation(s.db(), claim.idNum);
        const QString fees = storedFees(s.db(), claim.idNum);
        s.open(claim);
        if (!s.window) {
            s.close();
            continue;
        }
        SCOPED_TRACE(claim.idNum.toStdString());
        if (caseRate) {
            const QString package = a.at(0, 2).toText();
            if (!s.pick(0, QStringLiteral("1"), 1) || !s.pick(0, package, 1)) {
                s.close();
                continue;
            }
        }
        if (s.window->slashing()->isEnabled()) {
            ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), -1));
        }
        if (!s.window->save()->isEnabled()) {
            s.close();
            continue;
        }
        ++count;
        sessionTried = sessionTried || claim.idNum == QLatin1String("8100020B");
        s.window->save()->click();
        ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
        s.close();
        EXPECT_EQ(storedComputation(s.db(), claim.idNum).toStdString(), stored.toStdString());
        EXPECT_EQ(storedFees(s.db(), claim.idNum).toStdString(), fees.toStdString());
    }
    EXPECT_EQ(tried, (std::array<std::array<int, 2>, 2>{{{2, 1}, {2, 1}}}));
    EXPECT_TRUE(sessionTried);
}

class ADemoClaimIsStoredAsItsWindowComputesIt : public ::testing::TestWithParam<const char*> {};

TEST_P(ADemoClaimIsStoredAsItsWindowComputesIt, At) { expectDemoClaimsStoredAsTheirWindowComputesThem(GetParam()); }

INSTANTIATE_TEST_SUITE_P(CaseRateOrders, ADemoClaimIsStoredAsItsWindowComputesIt, ::testing::Values("", "ZURB"),
                         siteOfRow);

// A clerk's slashing of a claim as stored: each line of his copy (its tag and allowances) and
// each of his items (cut, what it counts, what was distributed over it), by line.
struct StoredSlashing {
    std::map<QString, QString> copy, items;
};

// One clerk's, or with no clerk the whole claim's, each line then named with its clerk.
StoredSlashing storedSlashing(db::Connection& c, const QString& idNum, const QString& user) {
    StoredSlashing out;
    const db::Recordset rs = c.query(
        "SELECT 'copy', ifnull(Code, '') || '/' || ifnull(RevenueID, '') || '/' || ifnull(RefNum, ''), "
        "ifnull(isCompensable, 0) || ',' || printf('%.2f,%.2f', ifnull(QtyAllowed, 0), ifnull(AmountAllowed, 0)), "
        "ifnull(UserID, '') FROM Medicare.Medic_DumpCompensable WHERE IDNum = ?1 AND (?2 = '' OR UserID = ?2) AND "
        "(RefNum IS NOT NULL OR SlashedDate IS NOT NULL) UNION ALL SELECT 'item', ifnull(Code, '') || '/' || "
        "ifnull(RevenueID, '') || '/' || ifnull(RefNum, ''), ifnull(IsCompensable, 0) || ',' || "
        "printf('%.2f,%.2f', ifnull(Amount, 0), ifnull(PHICAmount, 0)) || ',' || ifnull(isDistribute, 0), "
        "ifnull(UserID, '') FROM Medicare.Medic_Compensable WHERE IDNum = ?1 AND (?2 = '' OR UserID = ?2)",
        {idNum, user});
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString line = rs.at(r, 1).toText() + (user.isEmpty() ? u'/' + rs.at(r, 3).toText() : QString());
        (rs.at(r, 0).toText() == QLatin1String("copy") ? out.copy : out.items)[line] += rs.at(r, 2).toText() + u' ';
    }
    return out;
}

// What a slashing confirmed untouched changed of the stored one: any item, any line of the copy.
QStringList slashingMoved(const StoredSlashing& before, const StoredSlashing& after) {
    QStringList moved;
    std::set<QString> lines;
    for (const auto* m : {&before.copy, &before.items, &after.copy, &after.items})
        for (const auto& [line, value] : *m) lines.insert(line);
    const auto of = [](const std::map<QString, QString>& m, const QString& line) {
        const auto found = m.find(line);
        return found == m.end() ? QStringLiteral("none") : found->second.trimmed();
    };
    for (const QString& line : lines) {
        const QString copyWas = of(before.copy, line), copyNow = of(after.copy, line);
        const QString itemWas = of(before.items, line), itemNow = of(after.items, line);
        if (itemWas != itemNow) moved << line + QStringLiteral(" item ") + itemWas + QStringLiteral(" -> ") + itemNow;
        if (copyWas != copyNow)
            moved << line + QStringLiteral(" copy ") + copyWas + QStringLiteral(" -> ") + copyNow;
    }
    return moved;
}

// Each slashing `slashings` lists (claim, clerk, case type, member type, in-patient) opened by its
// clerk, where he signs in here, through `open` and left untouched: what moved of it, a line for each
// claim and clerk that moved; `opened` counts those opened. With `wholeClaim` the claim's slashing of
// every clerk is compared, else the clerk's own.
QStringList slashingsMovedWhenOpened(Sut& s, const db::Recordset& slashings, bool wholeClaim,
                                     const std::function<void(int row)>& open, int& opened) {
    QStringList moved;
    for (int r = 0; r < slashings.recordCount(); ++r) {
        const QString idNum = slashings.at(r, 0).toText();
        const QString user = slashings.at(r, 1).toText();
        s.signInAs(user);
        if (s.signedIn != user) continue;
        const QString whose = wholeClaim ? QString() : user;
        const StoredSlashing before = storedSlashing(s.db(), idNum, whose);
        open(r);
        ++opened;
        const QStringList lines = slashingMoved(before, storedSlashing(s.db(), idNum, whose));
        if (!lines.isEmpty()) moved << idNum + u' ' + user + QStringLiteral(": ") + lines.join(QStringLiteral("; "));
    }
    return moved;
}

// Found in review: the demo stored clerks' slashings its slashing window does not store for the
// same tags (a ward cut, which the window cannot tag; items counted in full against a copy that cut
// them; a clerk's items with no copy of them), so a slashing confirmed untouched moved the claim's
// shares. Over the whole demo of each site, each clerk's slashing opened in the slashing window,
// activated and closed untouched, stores nothing new.
TEST(CaseRateOrders, EveryDemoSlashingIsWhatTheSlashingWindowStoresForItsTags) {
    for (const char* site : {"", "ZQ", "GWA", "ZURB", "DORQA"}) {
        SCOPED_TRACE(*site ? site : "DEMO");
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        if (!shared::app().settings.isAllowSlashing) continue;
        const db::Recordset slashings = s.db().query(
            "SELECT S.IDNum, S.UserID, ifnull(A.CaseType, ''), ifnull(A.MemberType, ''), "
            "EXISTS (SELECT 1 FROM Patient_Data.tbPatient P WHERE P.IDNum = S.IDNum) FROM (SELECT IDNum, UserID "
            "FROM Medicare.Medic_DumpCompensable WHERE RefNum IS NOT NULL OR SlashedDate IS NOT NULL UNION "
            "SELECT IDNum, UserID FROM Medicare.Medic_Compensable) S JOIN Medicare.tbMedActual A ON A.IDNum = "
            "S.IDNum WHERE ifnull(S.UserID, '') <> '' ORDER BY S.UserID, S.IDNum");
        ASSERT_GT(slashings.recordCount(), 20);
        int opened = 0;
        const QStringList moved = slashingsMovedWhenOpened(s, slashings, false, [&](int r) {
            auto& w = adjustments::frmSlashing::instance();
            w.setOpener(nullptr);
            w.setIdNum(slashings.at(r, 0).toText());
            w.setCaseType(slashings.at(r, 2).toText());
            w.setMedType(slashings.at(r, 3).toText());
            w.setPatientType(slashings.at(r, 4).toBool() ? QStringLiteral("INPATIENT") : QStringLiteral("OUTPATIENT"));
            w.setNewCircularPatient(true);
            s.clerk.hands.work = [](adjustments::frmSlashing& window) { slashing_clerk::tagAndClose(window, -1); };
            w.Show();
            s.clerk.hands.work = nullptr;
        }, opened);
        EXPECT_GT(opened, 20);
        EXPECT_EQ(moved.size(), 0) << moved.mid(0, 5).join(u'\n').toStdString();
    }
}

// The clerk works the slashing window of the other designs as `work` says; every other dialog as
// the case-rate clerk does.
class OtherDesignClerk : public Clerk {
  public:
    int showModal(QDialog& d) override {
        if (!work || (d.objectName() != QLatin1String("frmSlashingNew") &&
                      d.objectName() != QLatin1String("frmNewSlashing")))
            return Clerk::showModal(d);
        d.setResult(QDialog::Rejected);
        d.show();
        QApplication::processEvents();
        work(d);
        if (d.isVisible()) d.hide();
        return d.result();
    }
    std::function<void(QDialog&)> work;
};

// The same over the demo made for each other slashing design: under the design with one copy per
// claim ("2") the clerk who computed the claim opens it in its window, activates and closes, and
// nothing of the claim's copy or items moves; under the design whose window saves its tags ("3")
// each clerk opens his slashing, activates where the window asks and closes without a change.
TEST(CaseRateOrders, EveryDemoSlashingOfTheOtherDesignsIsWhatTheirWindowsStoreForItsTags) {
    struct Case {
        const char* site;
        const char* form;
    };
    for (const Case& c : {Case{"", "2"}, Case{"", "3"}, Case{"GWA", "2"}, Case{"GWA", "3"}}) {
        SCOPED_TRACE(std::string(*c.site ? c.site : "DEMO") + " design " + c.form);
        OpenedDemo d(c.site, c.form);
        Sut& s = d.s;
        OtherDesignClerk clerk;
        const ui::ResponderScope answering(clerk);
        ASSERT_EQ(shared::app().settings.SlashingForm.toStdString(), c.form);
        if (!shared::app().settings.isAllowSlashing) continue;
        const bool oneCopy = QLatin1String(c.form) == QLatin1String("2");
        const db::Recordset slashings = s.db().query(
            oneCopy ? "SELECT A.IDNum, A.UserID, ifnull(A.CaseType, ''), ifnull(A.MemberType, ''), EXISTS (SELECT 1 "
                      "FROM Patient_Data.tbPatient P WHERE P.IDNum = A.IDNum) FROM Medicare.tbMedActual A WHERE "
                      "ifnull(A.UserID, '') <> '' AND (EXISTS (SELECT 1 FROM Medicare.Medic_DumpCompensable K WHERE "
                      "K.IDNum = A.IDNum AND (K.RefNum IS NOT NULL OR K.SlashedDate IS NOT NULL)) OR EXISTS (SELECT 1 "
                      "FROM Medicare.Medic_Compensable C WHERE C.IDNum = A.IDNum)) ORDER BY A.UserID, A.IDNum"
                    : "SELECT S.IDNum, S.UserID, ifnull(A.CaseType, ''), ifnull(A.MemberType, ''), "
                      "EXISTS (SELECT 1 FROM Patient_Data.tbPatient P WHERE P.IDNum = S.IDNum) FROM (SELECT IDNum, "
                      "UserID FROM Medicare.Medic_DumpCompensable WHERE RefNum IS NOT NULL OR SlashedDate IS NOT NULL "
                      "UNION SELECT IDNum, UserID FROM Medicare.Medic_Compensable) S JOIN Medicare.tbMedActual A ON "
                      "A.IDNum = S.IDNum WHERE ifnull(S.UserID, '') <> '' ORDER BY S.UserID, S.IDNum");
        ASSERT_GT(slashings.recordCount(), 20);
        int opened = 0;
        const QStringList moved = slashingsMovedWhenOpened(s, slashings, oneCopy, [&](int r) {
            const auto request = [&](adjustments::SlashingDialog& w) {
                w.setOpener(nullptr);
                w.setIdNum(slashings.at(r, 0).toText());
                w.setCaseType(slashings.at(r, 2).toText());
                w.setMedType(slashings.at(r, 3).toText());
                w.setPatientType(slashings.at(r, 4).toBool() ? QStringLiteral("INPATIENT")
                                                             : QStringLiteral("OUTPATIENT"));
                w.setNewCircularPatient(true);
            };
            if (oneCopy) {
                auto& w = adjustments::frmSlashingNew::instance();
                request(w);
                w.setDepartment(QStringLiteral("BILLING"));
                w.setRefreshed(false);
                clerk.work = [&w](QDialog&) {
                    if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
                    if (w.cmdExit->isEnabled()) w.cmdExit->click();
                };
                w.Show();
            } else {
                auto& w = adjustments::frmNewSlashing::instance();
                request(w);
                clerk.work = [&w](QDialog&) {
                    if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
                    if (w.cmdExit->isEnabled()) w.cmdExit->click();
                };
                w.Show();
            }
            clerk.work = nullptr;
        }, opened);
        EXPECT_GT(opened, 20);
        EXPECT_EQ(moved.size(), 0) << moved.mid(0, 5).join(u'\n').toStdString();
    }
}

}  // namespace case_rate_orders
