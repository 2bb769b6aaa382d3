// The case rate a slot holds, looked up again with the repetitions it stands with and selected: the
// save stores what an untouched save of the claim stores.

#include "../case_rate_walks/UntouchedTwin.h"

namespace case_rate_orders {

namespace {

struct LookedUpAgain {
    const char* name;
    const char* site;
    bool slashes;  // false: the hospital set not to slash, its demo's claims as the program stored them
    const char* idNum;  // empty: the first claim of its kind saved under a case rate, one a slashing cut first
    bool outPatient;
    int slot;
};

class ACaseRateLookedUpAgain : public ::testing::TestWithParam<LookedUpAgain> {};

}  // namespace

// Where the hospital slashes, a case rate looked up again is spread over what the claim's slashing
// left eligible, as the shares saved over it were. (Where it does not slash the look-up spreads it
// over the bills, as a fresh choice does: the stored split of a slashing kept from before may differ,
// the total the same.) Each row: a site, whether the hospital slashes, a claim and the slot looked up
// again.
TEST_P(ACaseRateLookedUpAgain, StoresWhatAnUntouchedSaveStores) {
    const LookedUpAgain row = GetParam();
    OpenedDemo d(row.site);
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    if (!row.slashes) s.db().execute("UPDATE Medicare.tbMedHospital SET isAllowSlashing = 0");
    QString idNum = QString::fromLatin1(row.idNum);
    if (idNum.isEmpty()) {
        const db::Recordset cut = s.db().query(
            "SELECT A.IDNum FROM Medicare.tbMedActual A WHERE ifnull(A.PackageID, 1) NOT IN ('', '1', 1) AND "
            "(substr(A.IDNum, -1) = 'B') = ? ORDER BY EXISTS (SELECT 1 FROM Medicare.Medic_Compensable C WHERE "
            "C.IDNum = A.IDNum AND ifnull(C.IsCompensable, 0) <> 0) DESC, A.IDNum LIMIT 1",
            {row.outPatient});
        ASSERT_FALSE(cut.isEmpty());
        idNum = cut.at(0, 0).toText().trimmed();
    }
    SCOPED_TRACE(idNum.toStdString());
    signInAsSaver(s, idNum);
    DemoAsMade asMade(s.db());
    const Claim claim{idNum, row.outPatient};
    QString untouched;
    ASSERT_NO_FATAL_FAILURE(untouchedSaveThenReopen(s, asMade, claim, untouched));
    const QString id = s.window->ids(row.slot)->currentText().trimmed();
    ASSERT_TRUE(caserates::holdsCaseRate(id)) << "slot " << row.slot << " holds " << id.toStdString();
    // The look-up's row of the case rate under the code the claim keeps for it.
    const QString code =
        s.db()
            .query(QStringLiteral("SELECT trim(ifnull(%1, '')) FROM Medicare.tbMedActual WHERE IDNum = ?")
                       .arg(row.slot == 0 ? QStringLiteral("FirstICDRVS") : QStringLiteral("SecondICDRVS")),
                   {claim.idNum})
            .at(0, 0)
            .toText();
    // The insurer's and the patient's share of every row.
    const auto shares = [&s] {
        QStringList out;
        for (int r = 1; r <= s.window->rows(); ++r)
            for (int c = 2; c <= 3; ++c)
                out << QString::number(cellAmount(s.window->grid()->TextMatrix(r, c)), 'f', 2);
        return out.join(u' ').toStdString();
    };
    const std::string shown = shares();
    ASSERT_TRUE(s.pick(row.slot, id, s.window->multipliers()[row.slot], true, code));
    EXPECT_EQ(shares(), shown);
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    EXPECT_EQ(storedClaim(s.db(), claim.idNum).toStdString(), untouched.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    CaseRateOrders, ACaseRateLookedUpAgain,
    ::testing::Values(LookedUpAgain{"Demo_1000257", "", true, "1000257", false, 0},
                      LookedUpAgain{"Demo_OutPatient", "", true, "", true, 0}),
    [](const ::testing::TestParamInfo<LookedUpAgain>& i) { return std::string(i.param.name); });

}  // namespace case_rate_orders
