// A share the clerk typed in an older window, in orders the generated walks found: it stays through a
// package picked and taken off, and a slashing that changes no saved share keeps the patient's share
// saved beside it.

#include "OlderDesk.h"

using namespace older_orders;

namespace older_typed_shares {

// A claim of a second-generation window saved with a share the clerk typed, the patient's share
// beside it left as it stood (it does not follow a typed share here), opened again on `d.w`.
// Where the save waits for a slashing, one that tags nothing comes first. Returns the figures saved.
QStringList savedWithTypedShare(Desk& d, int row, const QString& amount, int package) {
    d.openFirst();
    if (package >= 0) {
        auto* list = packageList(d);
        RC_ASSERT(list != nullptr);
        pickListRow(list, package % list->count());
    }
    if (d.control<QPushButton>("cmdSave") == nullptr) RC_ASSERT(d.slash(-1));
    auto* grid = d.control<ui::EntryGrid>("geCompute");
    RC_ASSERT(grid != nullptr && grid->isEditable(row, 2));
    typeInto(grid, row, 2, amount);
    const QStringList typed = figures(*d.w);
    RC_ASSERT(std::abs(cellAmount(grid->TextMatrix(row, 1)) - cellAmount(grid->TextMatrix(row, 2)) -
                       cellAmount(grid->TextMatrix(row, 3))) > 0.005);
    d.saveAndClose();
    d.openFirst();
    d.checkShowsStored();
    RC_ASSERT(figures(*d.w) == typed);
    return typed;
}

// Found in generated orders (the demo's site, the hospital slashing, the second-generation
// in-patient window): a package picked, 450.00 typed as room and board's share and saved stored
// the patient's share beside it as it stood, 2,100.00 of the 3,000.00 bill. The claim opened again
// waits for a slashing; one that tagged nothing left every share as saved, yet the patient's share
// was worked out again, and the untouched save stored 2,550.00. A slashing that leaves a saved
// share as it was leaves the patient's share saved beside it: an untouched save stores nothing

}  // namespace older_typed_shares

using older_typed_shares::savedWithTypedShare;

// Found in generated orders (the demo's site, the hospital slashing, the second-generation
// in-patient window): a package picked, 450.00 typed as room and board's share and saved stored
// the patient's share beside it as it stood, 2,100.00 of the 3,000.00 bill. The claim opened again
// waits for a slashing; one that tagged nothing left every share as saved, yet the patient's share
// was worked out again, and the untouched save stored 2,550.00. A slashing that leaves a saved
// share as it was leaves the patient's share saved beside it: an untouched save stores nothing
// new. The out-patient window of the generation, where the clerk runs such a slashing, the same.
TEST(OlderOrders, ASlashingThatChangesNoSavedShareKeepsThePatientShareSavedBesideIt) {
    for (const int window : {1, 3}) {
        SCOPED_TRACE(olderWindows()[static_cast<std::size_t>(window)].name);
        testsupport::checkProperty(1, 1, [window] {
            Desk d;
            prepare(d, QString(), window, true);
            const slashing_clerk::SlashingWindowOpens slashingWindow;
            ui::ResponderScope answers(d.clerk);
            const QStringList typed = savedWithTypedShare(d, 1, QStringLiteral("450"), 4);
            const QStringList saved = savedClaim(d, d.claims[0]);
            RC_ASSERT(d.slash(-1));
            if (figures(*d.w) != typed)
                RC_FAIL(QStringLiteral("after a slashing that tagged nothing: %1, saved: %2")
                            .arg(figures(*d.w).join(u' '), typed.join(u' '))
                            .toStdString());
            d.saveAndClose();
            if (savedClaim(d, d.claims[0]) != saved)
                RC_FAIL(QStringLiteral("saved untouched: %1, saved before: %2")
                            .arg(savedClaim(d, d.claims[0]).join(u' '), saved.join(u' '))
                            .toStdString());
        });
    }
}

// On a claim without a package, a share the clerk typed stays through a package picked and taken
// off again at once: the window gives back the figures of before the pick, and the save stores
// them. Showing the saved (else the rates') shares again dropped the typing: the out-patient
// window's drugs typed 450.00 came back as the rates' 2,000.00.
TEST(OlderOrders, AShareTypedWithoutAPackageStaysThroughAPackagePickedAndTakenOff) {
    for (const char* site : {"", "ZQ", "GWA", "ZURB"})
        for (const int window : {1, 3}) {
            SCOPED_TRACE(std::string("site ") + site + ", window " +
                         olderWindows()[static_cast<std::size_t>(window)].name);
            testsupport::checkProperty(1, 1, [site, window] {
                Desk d;
                prepare(d, QString::fromLatin1(site), window, false);
                ui::ResponderScope answers(d.clerk);
                d.openFirst();
                auto* grid = d.control<ui::EntryGrid>("geCompute");
                RC_ASSERT(grid != nullptr && grid->isEditable(1, 2));
                typeInto(grid, 1, 2, QStringLiteral("450"));
                const QStringList before = figures(*d.w);
                aPackagePickedAndTakenOff(d, before, false);
                // Saved where the window offers Save again ("NONE" leaves the in-patient window's
                // commands to the slashing): the claim stores the figures shown.
                auto* save = d.control<QPushButton>("cmdSave");
                if (save == nullptr) return d.close();
                d.saveAndClose();
                d.openFirst();
                d.checkShowsStored();
                RC_ASSERT(figures(*d.w) == before);
                d.close();
            });
        }
}
