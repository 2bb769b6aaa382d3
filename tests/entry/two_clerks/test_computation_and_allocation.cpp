// The computation and its manual allocation at two workstations: a claim another clerk removed is
// not opened, and an allocation saved again after his purge puts nothing back.

#include "TwoClerks.h"

namespace two_clerks {

// A claim another clerk purged after the clerk's list showed it is not opened in the computation
// as a new claim: he is told it was removed and nothing is stored. An admission never entered
// still opens.
TEST(TwoClerksWindows, TheComputationDoesNotOpenAClaimAnotherClerkRemoved) {
    TwoClerksOrders f;
    f.entered();
    f.addAttendedAdmission();
    f.purgedByTheSecondClerk();
    auto& w = computation::frmMedComputationACR::instance();
    SaidResponder r;
    ui::ResponderScope scope(r);
    w.setIdNum(kClaim);
    EXPECT_FALSE(w.Open());
    EXPECT_EQ(r.said, QStringList{db::claimRemovedWords(QStringLiteral("its computation was not opened."))});
    EXPECT_FALSE(db::claimOnFile(f.db(), kClaim));

    r.said.clear();
    w.setIdNum(QStringLiteral("1002"));
    EXPECT_TRUE(w.Open()) << r.said.join(" | ").toStdString();
}

// At QEL a case rate picked through the look-up offers the manual allocation: pressing it opens the
// allocation on the claim's items, and closing it by its close box stores nothing: Save goes on
// waiting for the allocation.
TEST(TwoClerksWindows, AtQelTheManualAllocationOpensOverACaseRatePickedThroughTheLookUp) {
    TwoClerksOrders f;
    f.entered();
    f.prepareAllocationAndForm1();
    const std::map<QString, long long> stored = f.allocations();
    lookedUpAtQel(f);
    f.atClerk(0, [&] {
        auto& w = computation::frmMedComputationACR::instance();
        ASSERT_TRUE(w.cmdManual->isVisible());
        ASSERT_TRUE(w.cmdManual->isEnabled());
        class ClosesAtOnce : public SaidResponder {
          public:
            int showModal(QDialog& dialog) override {
                auto* a = dynamic_cast<computation::frmManualComputation*>(&dialog);
                if (!a) return QDialog::Rejected;
                dialog.show();
                QApplication::processEvents();
                opened = true;
                rows = a->grdManualAllocation->rowCount();
                a->reject();
                if (dialog.isVisible()) dialog.hide();
                return QDialog::Rejected;
            }
            bool opened = false;
            int rows = 0;
        } r;
        {
            ui::ResponderScope scope(r);
            w.cmdManual->click();
        }
        EXPECT_TRUE(r.opened);
        EXPECT_GT(r.rows, 0);
        // Nothing allocated: the window says only that its shares still wait for the allocation.
        ASSERT_EQ(r.said.size(), 1) << r.said.join(" | ").toStdString();
        EXPECT_TRUE(r.said.front().startsWith(QStringLiteral("Nothing is allocated"))) << r.said.front().toStdString();
        EXPECT_FALSE(w.cmdSave->isEnabled());
        w.blnCloseWithoutPrompt = true;
        w.close();
    });
    EXPECT_EQ(f.allocations(), stored);
}

// Found by the generated orders: a clerk allocates 500.00 to the first operating-room item and
// saves; another clerk purges the paid claim, and its allocation goes with it. The first clerk
// saves again from his open allocation: refused with words, and nothing comes back.
TEST(TwoClerksWindows, AnAllocationSavedAgainAfterAnotherClerkPurgedTheClaimPutsNothingBack) {
    TwoClerksOrders f;
    f.entered();
    f.prepareAllocationAndForm1();
    lookedUpAtQel(f);
    f.atClerk(0, [&] {
        auto& w = computation::frmMedComputationACR::instance();
        ASSERT_TRUE(w.cmdManual->isEnabled());
        QStringList firstSave, secondSave;
        std::map<QString, long long> allocatedFirst, allocatedAfterPurge;
        InsideResponder r;
        r.inside = [&](QDialog& dialog) {
            auto& a = dynamic_cast<computation::frmManualComputation&>(dialog);
            QTableWidget& grid = *a.grdManualAllocation;
            ASSERT_EQ(grid.rowCount(), 2);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                              grid.visualRect(grid.model()->index(0, 3)).center());
            QTest::keyClicks(a.txtPHICAmount, QStringLiteral("500"));
            a.cmdSave->click();
            firstSave = std::exchange(r.said, {});
            allocatedFirst = f.allocations();
            f.purgedByTheSecondClerk();
            allocatedAfterPurge = f.allocations();
            a.cmdSave->click();
            secondSave = std::exchange(r.said, {});
            a.reject();
        };
        {
            ui::ResponderScope scope(r);
            w.cmdManual->click();
        }
        EXPECT_TRUE(firstSave.isEmpty()) << firstSave.join(" | ").toStdString();
        EXPECT_EQ(allocatedFirst, (std::map<QString, long long>{{QStringLiteral("O1"), 50000}}));
        EXPECT_TRUE(allocatedAfterPurge.empty());
        EXPECT_TRUE(saidChangedOrRemoved(secondSave)) << secondSave.join(" | ").toStdString();
        w.blnCloseWithoutPrompt = true;
        w.close();
    });
    EXPECT_TRUE(f.allocations().empty());
    EXPECT_FALSE(db::claimOnFile(f.db(), kClaim));
}

}  // namespace two_clerks
