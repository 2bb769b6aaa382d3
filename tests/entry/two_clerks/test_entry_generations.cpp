// The entry window of every generation at two workstations: a stale window is refused and stores
// nothing, and a claim another clerk paid and purged is neither opened nor filed again.

#include "TwoClerks.h"

namespace two_clerks::entry_generations {

// The entry window of each generation: opened on the claim at the workstation it runs at, and
// shown as the program shows it.
struct Generation {
    const char* name;
    std::function<std::unique_ptr<entry::EntryWindow>(TwoClerks&)> open;
    std::function<int()> show;
};

const std::vector<Generation>& generations() {
    static const std::vector<Generation> all = {
        {"case rate", [](TwoClerks& f) { return std::unique_ptr<entry::EntryWindow>(f.open(kClaim)); },
         [] { return entry::frmEntryACR::showFor(kClaim); }},
        {"second", [](TwoClerks& f) { return std::unique_ptr<entry::EntryWindow>(f.openSecond(kClaim)); },
         [] { return entry::frmEntry::showFor(kClaim); }},
        {"first", [](TwoClerks& f) { return std::unique_ptr<entry::EntryWindow>(f.openFirst(kClaim)); },
         [] { return entry::frmOldEntry::showFor(kClaim); }}};
    return all;
}

// The first clerk saves his typing; the second, whose window opened before and who typed
// nothing, presses Save: refused, and the first clerk's footer, admitting diagnosis and
// diagnosis stay. In every generation of the entry.
TEST_F(TwoClerks, AStaleWindowOfEveryGenerationIsRefusedAndStoresNothing) {
    entered();
    for (const Generation& generation : generations()) {
        const char* name = generation.name;
        SCOPED_TRACE(name);
        const auto opener = [&] { return generation.open(*this); };
        auto first = opener();
        auto stale = second_.at(opener);
        typeOver(*first->txtFooter, QStringLiteral("CLAIM FILED LATE: %1").arg(QLatin1String(name)));
        typeOver(*first->txtAdmDx, QStringLiteral("DENGUE"));
        typeIntoCell(*first->geDx, 3, 1, QStringLiteral("ANEMIA"));
        first->cmdSave_Click();
        ASSERT_TRUE(first->blnEntrySaved);
        const db::ClaimStamp before = stored();

        SaidResponder r;
        ui::ResponderScope scope(r);
        second_.at([&] { stale->cmdSave_Click(); });
        ASSERT_EQ(r.said.size(), 1);
        EXPECT_EQ(r.said[0], db::claimChangedWords());
        EXPECT_FALSE(stale->blnEntrySaved);
        EXPECT_TRUE(same(stored(), before));
        EXPECT_EQ(one("SELECT FooterRemarks FROM Medicare.tbMedFooterRemarks WHERE IDNum = '1001'"),
                  QStringLiteral("CLAIM FILED LATE: %1").arg(QLatin1String(name)));
        EXPECT_EQ(one("SELECT AdmittingDiagnosis FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "DENGUE");
        EXPECT_EQ(one("SELECT Diagnosis FROM Medicare.tbMedDiagnosis WHERE IDNum = '1001' AND DiagID = '3'"),
                  "ANEMIA");

        // Reopened, the second clerk sees the change and saves his own.
        auto fresh = second_.at(opener);
        EXPECT_EQ(fresh->txtAdmDx->text(), "DENGUE");
        typeOver(*fresh->txtAdmDx, QStringLiteral("FEVER"));
        second_.at([&] { fresh->cmdSave_Click(); });
        EXPECT_TRUE(fresh->blnEntrySaved);
        EXPECT_EQ(one("SELECT AdmittingDiagnosis FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "FEVER");
    }
}

// A claim another clerk paid and purged, then opened from a list read before the purge: every
// window that opens a claim says it was removed and stores nothing, so the claim is not filed
// again beside its kept debit. As the program opens it (shown: it closes at once) and as a window
// left on the screen would save it.
TEST_F(TwoClerks, AClaimPaidAndPurgedIsNotOpenedAndNotFiledAgain) {
    shell::installLinks();
    entered();
    purgedByTheSecondClerk();
    const db::ClaimStamp purged = stored();
    ASSERT_FALSE(purged.onFile);
    const QString kept =
        QStringLiteral("SELECT count(*) FROM Medicare.tbMedPurgedClaim WHERE IDNum = '1001'");
    ASSERT_EQ(one(kept), "1");
    const QString notOpened = db::claimRemovedWords(QStringLiteral("it was not opened."));
    for (const Generation& generation : generations()) {
        SCOPED_TRACE(generation.name);
        InsideResponder r;
        ui::ResponderScope scope(r);
        bool closed = false;
        r.inside = [&](QDialog& d) { closed = !d.isVisible(); };
        EXPECT_EQ(generation.show(), QDialog::Rejected);
        EXPECT_TRUE(closed);
        EXPECT_EQ(r.said, QStringList{notOpened});

        r.said.clear();
        auto w = generation.open(*this);
        w->cmdSave->click();
        EXPECT_EQ(r.said, (QStringList{notOpened, db::claimRemovedWords()}));
        EXPECT_FALSE(w->blnEntrySaved);
        EXPECT_TRUE(same(stored(), purged));
        EXPECT_EQ(one(kept), "1");
    }
    // The computation's manual allocation, opened from a computation window left open.
    SaidResponder r;
    ui::ResponderScope scope(r);
    computation::openings().manualAllocation(
        {QStringLiteral("PNEUMONIA I"), {}, 32000, QStringLiteral("PNEUMONIA I"), kClaim});
    EXPECT_EQ(r.said, QStringList{db::claimRemovedWords(QStringLiteral("its allocation was not opened."))});
    EXPECT_TRUE(same(stored(), purged));
}

}  // namespace two_clerks::entry_generations
