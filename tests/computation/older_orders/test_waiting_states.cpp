// What Save waits for in the second-generation windows at the site that allocates by hand and where
// a package's cataract answer works the shares out: one table, a row a departure found, each run in
// the in- and out-patient sibling.

#include "OlderDesk.h"

using namespace older_orders;

namespace {

// The commands as the clerk sees them: Slashing, Part 3 and 4, Save, Manual Allocation (1 on and
// shown, 0 not).
QString commandsShown(Desk& d) {
    QString out;
    for (const char* name : {"cmdSlashing", "cmdPrint34", "cmdSave", "cmdManual"})
        out += d.control<QPushButton>(name) != nullptr ? u'1' : u'0';
    return out;
}

// Picks the package the list names `name` (or, with a number, the list's row).
void pickPackage(Desk& d, const QString& name) {
    auto* list = packageList(d);
    RC_ASSERT(list != nullptr);
    bool row = false;
    const int at = name.toInt(&row);
    const int k = row ? at : list->findText(name);
    RC_ASSERT(k >= 0 && k < list->count());
    pickListRow(list, k);
    d.check();
}

// The TOTAL row adds up the rows above it, in every column.
void totalsAddUp(Desk& d) {
    auto* grid = d.w->findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
    const int total = grid->Rows() - 1;
    for (int c = 1; c <= 3; ++c) {
        double sum = 0;
        for (int r = 1; r < total; ++r) sum += cellAmount(grid->TextMatrix(r, c));
        if (std::abs(cellAmount(grid->TextMatrix(total, c)) - sum) >= 0.005)
            RC_FAIL(QStringLiteral("column %1 totals %2 where its rows add up to %3")
                        .arg(c)
                        .arg(grid->TextMatrix(total, c))
                        .arg(sum, 0, 'f', 2)
                        .toStdString());
    }
}

enum class Departure {
    // At QEL where the hospital does not slash: a package asking its slashing, or none, left Save
    // and the manual allocation off with Slashing hidden; Save is on, or the manual allocation
    // readies it, and the save stores what the window shows.
    NoSlashingAtQelEveryPackageReachesSave,
    // At QEL a package without a slashing waits for the clerk's allocation (its shares cleared);
    // its cataract answer ("No") turned Save on over the cleared shares.
    AtQelTheCataractAnswerLeavesTheAllocationAwaited,
    // At QEL the cataract package picked and taken off ("NONE"): the window as before the package,
    // its figures and what Save waits for alike.
    AtQelTheCataractPackageTakenOffLeavesTheWindowAsBefore,
    // No package, the cataract package, no package again (the generated order's repro): the room
    // and board as before (it showed 3,000.00 where 0.00 stood).
    AtQelNoneCataractNoneGivesTheFiguresOfBefore,
    // The cataract package's answer works the waiting shares out: the TOTAL row follows them.
    TheTotalRowFollowsTheCataractPick,
    // At QEL the cataract package, its allocation closed with nothing allocated, then another member
    // type and the first back: the rates' shares came where the allocation's zeros stood, and Save
    // came on over them. Nothing allocated, the window waits for the allocation through the member
    // type's change and back, its figures and commands as they stood; allocated, Save comes on.
    AtQelTheCataractPackageLeftUnallocatedWaitsThroughAMemberType,
    // The ten-times walk's repro: the cataract package allocated, then another member type and the
    // first back: the rates' shares (2,000.00 / 1,000.00 / 1,500.00) replaced the allocation's spread
    // (290.00 / 140.00 / 570.00). The allocation's spread stands through the member type and back.
    AtQelTheCataractPackageAllocatedKeepsItsSpreadThroughAMemberType,
    // The cataract package allocated, then another package and the cataract back (its allocation's
    // spread given back), then another member type and the first back: the take-back gave back the
    // shares but not that they were the allocation's, so the member type worked the rates out over
    // them. The spread stands through the member type as it does without the take-back.
    AtQelAnAllocatedPackageTakenBackKeepsItsSpreadThroughAMemberType,
    // The ten-times walk's repro: the cataract package (its answer works the waiting shares out),
    // then another package and the cataract back: 0.00 / 0.00 where the cataract's worked-out
    // figures stood. Picked back, the cataract package gives back what it showed.
    AtQelTheCataractPackageTakenBackGivesBackItsWorkedOutShares,
    // Found in review: at ZQ where the hospital does not slash, a package that asks its slashing
    // and gives no share per category (DENGUE, 6,000.00) left every share at 0.00 with Save on, and
    // the save stored 0.00 and posted nothing, where the demo's own site spreads it (1,500.00 /
    // 1,000.00 / 500.00 / 2,000.00). No slashing can come to work the shares out: with Save on, no
    // billed row is left at 0.00 by the package, picked once, after "NONE" or twice, and the save
    // stores it.
    NoSlashingAPackageAskingItsSlashingGivesItsShare,
};

struct Row {
    const char* name;
    Departure departure;
    const char* site;
    bool slashes;
};

class SecondWindowWaits : public ::testing::TestWithParam<Row> {};


TEST_P(SecondWindowWaits, InBothSiblings) {
    const Row row = GetParam();
    for (const int window : {1, 3}) {
        SCOPED_TRACE(olderWindows()[static_cast<std::size_t>(window)].name);
        testsupport::checkProperty(1, 1, [&] {
            Desk d;
            prepare(d, QString::fromLatin1(row.site), window, row.slashes);
            sevenPackages(d);
            const slashing_clerk::SlashingWindowOpens slashingWindow;
            ui::ResponderScope answers(d.clerk);
            d.openFirst();
            ordinaryCase(*d.w);
            d.check();
            switch (row.departure) {
                case Departure::NoSlashingAtQelEveryPackageReachesSave:
                    for (const char* pick : {"DENGUE", "NONE"}) {
                        pickPackage(d, QString::fromLatin1(pick));
                        if (d.control<QPushButton>("cmdSave") == nullptr) RC_ASSERT(d.allocate());
                        if (d.control<QPushButton>("cmdSave") == nullptr)
                            RC_FAIL(QStringLiteral("after %1 no road to Save: %2")
                                        .arg(QString::fromLatin1(pick), commandsShown(d))
                                        .toStdString());
                    }
                    {
                        const auto amounts = [&d] { return sharesShown(d); };
                        const QStringList shown = amounts();
                        d.saveAndClose();
                        d.openFirst();
                        if (amounts() != shown)
                            RC_FAIL(QStringLiteral("saved: %1, reopened: %2, stored: %3")
                                        .arg(shown.join(u' '), amounts().join(u' '),
                                             savedClaim(d, d.claims[0]).join(u' '))
                                        .toStdString());
                    }
                    break;
                case Departure::AtQelTheCataractAnswerLeavesTheAllocationAwaited:
                    pickPackage(d, QStringLiteral("CIRCUMCISION"));
                    if (commandsShown(d) != QStringLiteral("0001"))
                        RC_FAIL(("waiting for the allocation the commands are " + commandsShown(d)).toStdString());
                    RC_ASSERT(d.allocate());
                    RC_ASSERT(d.control<QPushButton>("cmdSave") != nullptr);
                    break;
                case Departure::AtQelTheCataractPackageTakenOffLeavesTheWindowAsBefore:
                case Departure::AtQelNoneCataractNoneGivesTheFiguresOfBefore: {
                    if (row.departure == Departure::AtQelNoneCataractNoneGivesTheFiguresOfBefore)
                        pickPackage(d, QStringLiteral("NONE"));
                    const QStringList before = figures(*d.w);
                    const QString commands = commandsShown(d);
                    pickPackage(d, QStringLiteral("6"));
                    pickPackage(d, QStringLiteral("NONE"));
                    if (figures(*d.w) != before || commandsShown(d) != commands)
                        RC_FAIL(QStringLiteral("taken off: %1 (%2), before: %3 (%4)")
                                    .arg(figures(*d.w).join(u' '), commandsShown(d), before.join(u' '), commands)
                                    .toStdString());
                    break;
                }
                case Departure::AtQelTheCataractPackageLeftUnallocatedWaitsThroughAMemberType:
                case Departure::AtQelTheCataractPackageAllocatedKeepsItsSpreadThroughAMemberType:
                case Departure::AtQelAnAllocatedPackageTakenBackKeepsItsSpreadThroughAMemberType: {
                    const bool allocating =
                        row.departure != Departure::AtQelTheCataractPackageLeftUnallocatedWaitsThroughAMemberType;
                    pickPackage(d, QStringLiteral("6"));
                    RC_ASSERT(d.allocate(allocating));
                    d.check();
                    if (row.departure == Departure::AtQelAnAllocatedPackageTakenBackKeepsItsSpreadThroughAMemberType) {
                        const QStringList spread = figures(*d.w);
                        pickPackage(d, QStringLiteral("CIRCUMCISION"));
                        pickPackage(d, QStringLiteral("6"));
                        if (figures(*d.w) != spread)
                            RC_FAIL(QStringLiteral("taken back: %1, allocated: %2")
                                        .arg(figures(*d.w).join(u' '), spread.join(u' '))
                                        .toStdString());
                    }
                    if ((d.control<QPushButton>("cmdSave") != nullptr) != allocating)
                        RC_FAIL(((allocating ? "allocated" : "nothing allocated") + QStringLiteral(", the commands are ") +
                                 commandsShown(d))
                                    .toStdString());
                    const QStringList before = figures(*d.w);
                    const QString commands = commandsShown(d);
                    auto* types = d.control<QComboBox>("cmbType");
                    RC_ASSERT(types != nullptr && types->count() > 1);
                    const int type = types->currentIndex();
                    pickListRow(types, type == 0 ? 1 : 0);
                    d.check();
                    pickListRow(types, type);
                    d.check();
                    if (figures(*d.w) != before || commandsShown(d) != commands)
                        RC_FAIL(QStringLiteral("member type back: %1 (%2), before: %3 (%4)")
                                    .arg(figures(*d.w).join(u' '), commandsShown(d), before.join(u' '), commands)
                                    .toStdString());
                    if (!allocating) RC_ASSERT(d.allocate());
                    RC_ASSERT(d.control<QPushButton>("cmdSave") != nullptr);
                    break;
                }
                case Departure::AtQelTheCataractPackageTakenBackGivesBackItsWorkedOutShares: {
                    pickPackage(d, QStringLiteral("6"));
                    const QStringList cataract = figures(*d.w);
                    const QString commands = commandsShown(d);
                    pickPackage(d, QStringLiteral("CIRCUMCISION"));
                    pickPackage(d, QStringLiteral("6"));
                    if (figures(*d.w) != cataract || commandsShown(d) != commands)
                        RC_FAIL(QStringLiteral("picked back: %1 (%2), the cataract package: %3 (%4)")
                                    .arg(figures(*d.w).join(u' '), commandsShown(d), cataract.join(u' '), commands)
                                    .toStdString());
                    break;
                }
                case Departure::NoSlashingAPackageAskingItsSlashingGivesItsShare: {
                    for (const char* pick : {"DENGUE", "NONE", "DENGUE", "DENGUE"}) {
                        pickPackage(d, QString::fromLatin1(pick));
                        const QStringList bills = column(*d.w, 1), shares = sharesShown(d);
                        if (d.control<QPushButton>("cmdSave") == nullptr) RC_FAIL(("after " + std::string(pick) + " " + commandsShown(d).toStdString()));
                        // "NONE" gives the rates' shares, which may leave a row at 0.00.
                        for (int r = 0; r < shares.size() && *pick != 'N'; ++r)
                            if (cellAmount(bills[r]) > 0 && cellAmount(shares[r]) < 0.005)
                                RC_FAIL(QStringLiteral("after %1 Save is on over shares %2 of bills %3")
                                            .arg(QString::fromLatin1(pick), shares.join(u' '), bills.join(u' '))
                                            .toStdString());
                    }
                    d.saveAndClose();
                    const QStringList saved = savedClaim(d, d.claims[0]);
                    if (saved.isEmpty() || saved.last() == QStringLiteral("posted|0.00|||||||||||"))
                        RC_FAIL(("saved " + saved.join(u' ')).toStdString());
                    d.openFirst();
                    break;
                }
                case Departure::TheTotalRowFollowsTheCataractPick:
                    pickPackage(d, QStringLiteral("6"));
                    RC_ASSERT(d.w->findChild<QRadioButton*>(QStringLiteral("optCataract0"))->isChecked());
                    totalsAddUp(d);
                    break;
            }
            d.close();
        });
    }
}

INSTANTIATE_TEST_SUITE_P(
    OlderOrders, SecondWindowWaits,
    ::testing::Values(
        Row{"NoSlashingAtQelEveryPackageReachesSave", Departure::NoSlashingAtQelEveryPackageReachesSave, "QEL", false},
        Row{"AtQelTheCataractAnswerLeavesTheAllocationAwaited",
            Departure::AtQelTheCataractAnswerLeavesTheAllocationAwaited, "QEL", false},
        Row{"AtQelTheCataractPackageTakenOffLeavesTheWindowAsBefore",
            Departure::AtQelTheCataractPackageTakenOffLeavesTheWindowAsBefore, "QEL", true},
        Row{"AtQelNoneCataractNoneGivesTheFiguresOfBefore", Departure::AtQelNoneCataractNoneGivesTheFiguresOfBefore,
            "QEL", true},
        Row{"AtQelWithoutSlashingNoneCataractNoneGivesTheFiguresOfBefore",
            Departure::AtQelNoneCataractNoneGivesTheFiguresOfBefore, "QEL", false},
        Row{"AtQelTheCataractPackageLeftUnallocatedWaitsThroughAMemberType",
            Departure::AtQelTheCataractPackageLeftUnallocatedWaitsThroughAMemberType, "QEL", true},
        Row{"AtQelWithoutSlashingTheCataractPackageLeftUnallocatedWaitsThroughAMemberType",
            Departure::AtQelTheCataractPackageLeftUnallocatedWaitsThroughAMemberType, "QEL", false},
        Row{"AtQelWithoutSlashingTheCataractPackageAllocatedKeepsItsSpreadThroughAMemberType",
            Departure::AtQelTheCataractPackageAllocatedKeepsItsSpreadThroughAMemberType, "QEL", false},
        Row{"AtQelWithoutSlashingAnAllocatedPackageTakenBackKeepsItsSpreadThroughAMemberType",
            Departure::AtQelAnAllocatedPackageTakenBackKeepsItsSpreadThroughAMemberType, "QEL", false},
        Row{"AtQelTheCataractPackageTakenBackGivesBackItsWorkedOutShares",
            Departure::AtQelTheCataractPackageTakenBackGivesBackItsWorkedOutShares, "QEL", true},
        Row{"TheTotalRowFollowsTheCataractPickAtZQ", Departure::TheTotalRowFollowsTheCataractPick, "ZQ", true},
        Row{"TheTotalRowFollowsTheCataractPickAtQel", Departure::TheTotalRowFollowsTheCataractPick, "QEL", true},
        Row{"AtZqWithoutSlashingAPackageAskingItsSlashingGivesItsShare",
            Departure::NoSlashingAPackageAskingItsSlashingGivesItsShare, "ZQ", false},
        Row{"AtDemoWithoutSlashingAPackageAskingItsSlashingGivesItsShare",
            Departure::NoSlashingAPackageAskingItsSlashingGivesItsShare, "", false}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
