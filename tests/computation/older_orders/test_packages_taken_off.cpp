// A package of the second-generation windows picked and taken off again, in orders the generated
// walks found: the window gives back the figures of before, whatever step works the shares out next.

#include "OlderDesk.h"

using namespace older_orders;

// Found in generated orders (the second-generation in-patient window, no slashing): a claim saved
// under a package, opened again, the package taken off and a day less showed the package's saved
// spread (900.00 / 600.00 / 300.00 / 1,200.00, each 0.3 of its bill) on a claim with no package,
// where a package picked and taken back gave the rates' 2,400.00 / 2,000.00 / 1,000.00 / 1,500.00.
// Once the package is off, every later step gives the rates' shares for the choices standing.
TEST(OlderOrders, APackageTakenOffThenADayLessGivesTheRatesNotTheSavedSpread) {
    testsupport::checkProperty(1, 1, [] {
        Desk d;
        prepare(d, QString(), 1, false);
        ui::ResponderScope answers(d.clerk);
        const QStringList spread = savedUnderAPackage(d);
        RC_ASSERT(column(*d.w, 2) == spread);
        auto* list = packageList(d);
        pickListRow(list, list->findText(QStringLiteral("NONE")));
        const QStringList withoutPackage = column(*d.w, 2);
        RC_ASSERT(withoutPackage != spread);
        d.control<QToolButton>("UpDownDown")->click();
        d.check();
        const QStringList dayLess = figures(*d.w);
        pickListRow(list, 1);
        pickListRow(list, list->findText(QStringLiteral("NONE")));
        if (figures(*d.w) != dayLess)
            RC_FAIL(QStringLiteral("taken back: %1, before: %2")
                        .arg(figures(*d.w).join(u' '), dayLess.join(u' '))
                        .toStdString());
        d.control<QToolButton>("UpDownUp")->click();
        RC_ASSERT(column(*d.w, 2) == withoutPackage);
        d.close();
    });
}

// The same road in both second-generation windows and by each step that works the shares out
// again (a day more and back, another member type and back; the out-patient window has no days):
// after the package is taken off, the step and its taking back give what "NONE" gave, and Save
// stores that on a claim with no package (8100010B at the demo stored its package's O.R. 2,720.00
// after a member type and back).
TEST(OlderOrders, APackageTakenOffStaysOffThroughEveryRecomputeOfTheShares) {
    struct Case {
        int window;
        bool days;  // else the member type
    };
    for (const Case c : {Case{1, true}, Case{1, false}, Case{3, false}}) {
        SCOPED_TRACE(std::string(olderWindows()[static_cast<std::size_t>(c.window)].name) +
                     (c.days ? " days" : " member type"));
        testsupport::checkProperty(1, 1, [c] {
            Desk d;
            prepare(d, QString(), c.window, false);
            ui::ResponderScope answers(d.clerk);
            const QStringList spread = savedUnderAPackage(d);
            auto* list = packageList(d);
            pickListRow(list, list->findText(QStringLiteral("NONE")));
            const QStringList withoutPackage = column(*d.w, 2);
            RC_ASSERT(withoutPackage != spread);
            if (c.days) {
                d.control<QToolButton>("UpDownUp")->click();
                d.control<QToolButton>("UpDownDown")->click();
            } else {
                auto* types = d.control<QComboBox>("cmbType");
                RC_ASSERT(types != nullptr && types->count() > 1);
                const int was = types->currentIndex();
                pickListRow(types, (was + 1) % types->count());
                pickListRow(types, was);
            }
            d.check();
            if (column(*d.w, 2) != withoutPackage)
                RC_FAIL(QStringLiteral("after the step and back: %1; with the package taken off: %2")
                            .arg(column(*d.w, 2).join(u' '), withoutPackage.join(u' '))
                            .toStdString());
            // Where the clerk can save here (the in-patient window of this hospital waits for a
            // slashing it does not offer once the package is off), the save stores what "NONE" gave.
            auto* save = d.control<QPushButton>("cmdSave");
            RC_ASSERT(save != nullptr || c.window == 1);
            if (save == nullptr) return d.close();
            d.saveAndClose();
            const db::Recordset rs = d.f().db().query(
                "SELECT ifnull(PackageID, 1), MedRoomBoard, MedDrug, MedOthers, MedOR FROM "
                "Medicare.tbMedActual "
                "WHERE IDNum = ?",
                {d.claims[0]});
            RC_ASSERT(rs.at(0, 0).toText().trimmed() == QStringLiteral("1"));
            const int first = 4 - static_cast<int>(withoutPackage.size());
            for (int r = 0; r < withoutPackage.size(); ++r)
                RC_ASSERT(std::abs(rs.at(0, 1 + first + r).toDouble() - cellAmount(withoutPackage[r])) <
                          0.005);
        });
    }
}

// Found in generated orders (ZURB, a claim not yet saved): under a case type without rates of its
// own, a package picked and taken off again left the package's spread (0.3 of each bill) on a claim
// with no package, since no rates replaced it. A change taken back gives the figures of before.
TEST(OlderOrders, APackagePickedAndTakenOffUnderACaseTypeWithoutRatesGivesTheFiguresOfBefore) {
    for (const int window : {1, 3}) {
        SCOPED_TRACE(olderWindows()[static_cast<std::size_t>(window)].name);
        testsupport::checkProperty(1, 1, [window] {
            Desk d;
            prepare(d, QStringLiteral("ZURB"), window, false);
            ui::ResponderScope answers(d.clerk);
            d.openFirst();
            auto* catastrophic = d.control<QRadioButton>("optCatastrophic");
            RC_ASSERT(catastrophic != nullptr || window == 3);
            if (catastrophic != nullptr) catastrophic->click();
            aPackagePickedAndTakenOff(d, figures(*d.w), true);
            d.close();
        });
    }
}
