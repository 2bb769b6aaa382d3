// Where the hospital does not slash, nothing the clerk picks leaves Save waiting for a slashing
// that cannot come: every older window can save what it shows.

#include "OlderDesk.h"

using namespace older_orders;

// Found in review: in the second-generation in-patient window of a hospital that does not slash
// (the demo's own site, ZQ), a package whose slashing flag is set, or "NONE" after it, turned Save
// and Part 3 and 4 off with Slashing hidden: the claim could not be saved in that window at all.
// The out-patient sibling kept Save on. Each row: a window, a site, a package picked (by name) and
// then "NONE"; Save is on after each pick, no billed row is left at 0.00 by the package, and the
// save stores what the window shows.
TEST(OlderOrders, WhereTheHospitalDoesNotSlashEveryPackagePickLeavesSaveOn) {
    struct Row {
        int window;
        const char* site;
        const char* package;
    };
    for (const Row row : {Row{1, "", "DENGUE"}, Row{1, "ZQ", "DENGUE"}, Row{3, "", "DENGUE"},
                          Row{3, "ZQ", "DENGUE"}, Row{1, "", "CIRCUMCISION"}, Row{3, "", "CIRCUMCISION"}}) {
        SCOPED_TRACE(std::string(olderWindows()[static_cast<std::size_t>(row.window)].name) + " at " +
                     (*row.site ? row.site : "DEMO") + " " + row.package);
        testsupport::checkProperty(1, 1, [row] {
            Desk d;
            prepare(d, QString::fromLatin1(row.site), row.window, false);
            ui::ResponderScope answers(d.clerk);
            d.openFirst();
            RC_ASSERT(d.w != nullptr);
            ordinaryCase(*d.w);
            auto* list = packageList(d);
            RC_ASSERT(list != nullptr);
            auto* save = d.w->findChild<QPushButton*>(QStringLiteral("cmdSave"));
            auto* part34 = d.w->findChild<QPushButton*>(QStringLiteral("cmdPrint34"));
            for (const char* pick : {row.package, "NONE", row.package}) {
                const int at = list->findText(QString::fromLatin1(pick));
                RC_ASSERT(at >= 0);
                pickListRow(list, at);
                d.check();
                if (!save->isEnabled() || (part34 != nullptr && !part34->isEnabled()))
                    RC_FAIL(QStringLiteral("after %1 Save is %2 and Part 3 and 4 %3, Slashing hidden")
                                .arg(QString::fromLatin1(pick), save->isEnabled() ? "on" : "off",
                                     part34 != nullptr && part34->isEnabled() ? "on" : "off")
                                .toStdString());
            }
            const auto amounts = [&d] { return sharesShown(d); };
            const QStringList shown = amounts(), bills = column(*d.w, 1);
            // The package gives a share of every billed row (at ZQ too, where it gives no amount
            // per category): none is left at 0.00 for the save to store.
            for (int r = 0; r < shown.size() && r < bills.size(); ++r)
                if (cellAmount(bills[r]) > 0 && cellAmount(shown[r]) < 0.005)
                    RC_FAIL(QStringLiteral("shares %1 of bills %2").arg(shown.join(u' '), bills.join(u' ')).toStdString());
            d.saveAndClose();
            d.openFirst();
            if (amounts() != shown)
                RC_FAIL(
                    QStringLiteral("saved: %1, reopened: %2, stored: %3")
                        .arg(shown.join(u' '), amounts().join(u' '), savedClaim(d, d.claims[0]).join(u' '))
                        .toStdString());
            d.close();
        });
    }
}

// Found in review: at ZQ, a claim admitted before the benefits date, the seventh package answers
// the cataract option "Yes", which works out the shares still waiting as a slashing that cuts
// nothing gives them; a later case type, a day more or less worked them out again, found nothing
// eligible (a cataract case is not slashed) and left them waiting, and Save stored 0.00 where
// another package and an untouched slashing give 3,000.00 / 2,000.00 / 1,000.00. While "Yes"
// stands every recompute works the waiting rows out as its click does. Each row: a window and the
// step after the cataract package; the shares are those of another package, a slashing that cuts
// nothing and the same step, and the save stores them. Stored under Ordinary and opened again,
// Intensive gives what it gives the other package (the out-patient claim's drugs and others went
// to 0.00 there).
TEST(OlderOrders, WhileTheCataractOptionStandsEveryRecomputeWorksOutTheWaitingShares) {
    enum Step { Intensive, DayMore, DayLess, IntensiveThenOrdinary };
    struct Row {
        int window;
        Step step;
    };
    for (const Row row : {Row{1, Intensive}, Row{1, DayMore}, Row{1, DayLess}, Row{1, IntensiveThenOrdinary},
                          Row{3, Intensive}, Row{3, IntensiveThenOrdinary}}) {
        const Older& o = olderWindows()[static_cast<std::size_t>(row.window)];
        SCOPED_TRACE(std::string(o.name) + " step " + std::to_string(row.step));
        const bool inPatient = row.window == 1;
        const int rows = inPatient ? 4 : 3;
        const auto opened = [&o](OlderFixture& f) -> QDialog& { return openedWithSevenPackages(f, o); };
        const auto pickRow = [&](QDialog& w, int at) {
            auto* list = w.findChild<QComboBox*>(inPatient ? QStringLiteral("cmbpackage0")
                                                           : QStringLiteral("cmbPackage0"));
            ASSERT_GT(list->count(), at);
            ASSERT_TRUE(list->isEnabled());
            pickListRow(list, at);
        };
        const auto step = [&](QDialog& w) {
            const auto click = [&w](const char* name) {
                auto* b = w.findChild<QAbstractButton*>(QString::fromLatin1(name));
                ASSERT_TRUE(b != nullptr && b->isEnabled()) << name;
                b->click();
            };
            switch (row.step) {
                case Intensive:
                    return click("optIntensive");
                case DayMore:
                    return click("UpDownUp");
                case DayLess:
                    return click("UpDownDown");
                case IntensiveThenOrdinary:
                    click("optIntensive");
                    return click("optOrdinary");
            }
        };
        const auto amounts = [&](QDialog& w) {
            auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
            QStringList out;
            for (int r = 1; r <= rows; ++r)
                out << QString::number(cellAmount(grid->TextMatrix(r, 2)), 'f', 2);
            return out;
        };
        testing_support::ScriptedResponder r;
        QStringList slashed, intensive;
        {
            OlderFixture f;
            QDialog& w = opened(f);
            pickRow(w, 5);
            slashTo(f, w, o, {3000, 2000, 1000, 4000});
            step(w);
            slashed = amounts(w);
            w.findChild<QRadioButton*>(QStringLiteral("optIntensive"))->click();
            intensive = amounts(w);
            o.closeQuietly(w);
        }
        OlderFixture f;
        QDialog& w = opened(f);
        pickRow(w, 6);
        ASSERT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("optCataract0"))->isChecked());
        step(w);
        EXPECT_EQ(amounts(w), slashed);
        saveOlder(w);
        EXPECT_NEAR(stored(f, o.claim, "MedDrug"), cellAmount(slashed[rows - 3]), 0.005);
        EXPECT_NEAR(stored(f, o.claim, "MedOthers"), cellAmount(slashed[rows - 2]), 0.005);
        if (row.step != IntensiveThenOrdinary || inPatient) continue;
        // The visit stored under Ordinary, opened again and computed under Intensive: the cataract
        // answer it was stored with stands, and Intensive works its shares out as the click did.
        QDialog& again = o.open(f);
        ASSERT_TRUE(again.findChild<QRadioButton*>(QStringLiteral("optCataract0"))->isChecked());
        r.expectMessage(QStringLiteral("Do you want to compute under "), ui::Answer::Yes);
        again.findChild<QRadioButton*>(QStringLiteral("optIntensive"))->click();
        EXPECT_EQ(amounts(again).mid(rows - 3, 2), intensive.mid(rows - 3, 2));
        EXPECT_TRUE(r.allAnswered());
        o.closeQuietly(again);
    }
}
