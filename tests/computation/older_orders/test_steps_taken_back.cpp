// A step of the older windows taken back (a member type, a day), in orders the generated walks found:
// after another case type, a slashing or an operation class chosen, it gives the figures of before.

#include "OlderDesk.h"

using namespace older_orders;

namespace older_steps_taken_back {

// A day less and a day more (`days`), or another member type and the one before, as one change
// taken back: the figures of before, and what holds after every step.
void aDayOrAMemberTypeTakenBack(Desk& d, bool days) {
    const auto press = [&](const char* button) {
        auto* b = d.control<QToolButton>(button);
        RC_ASSERT(b != nullptr);
        b->click();
        return true;
    };
    auto* types = d.control<QComboBox>("cmbType");
    RC_ASSERT(days || (types != nullptr && types->count() > 1));
    const int type = days ? 0 : types->currentIndex();
    d.takenBack(
        [&] {
            if (days) return press("UpDownDown");
            pickListRow(types, type == 0 ? 1 : 0);
            return true;
        },
        [&] {
            if (days) return press("UpDownUp");
            pickListRow(types, type);
            return true;
        },
        true);
}

}  // namespace older_steps_taken_back

using older_steps_taken_back::aDayOrAMemberTypeTakenBack;

// Found in generated orders (ZQ, the second-generation out-patient window): under a case type
// without rates the figures worked out at the opening stand; another member type, without rates
// there too, shows what a window opened under it shows (nothing saved: no shares), and the member
// type taken back showed no shares either where 2,000.00 and 800.00 stood before. Taken back at
// once, nothing else changed, it gives back the figures of before, in each older window.
TEST(OlderOrders, AMemberTypeTakenBackUnderACaseTypeWithoutRatesGivesTheFiguresOfBefore) {
    for (const int window : {0, 1, 2, 3}) {
        SCOPED_TRACE(olderWindows()[static_cast<std::size_t>(window)].name);
        testsupport::checkProperty(1, 1, [window] {
            Desk d;
            prepare(d, QStringLiteral("ZQ"), window, false);
            ui::ResponderScope answers(d.clerk);
            d.openFirst();
            auto* catastrophic = d.control<QRadioButton>("optCatastrophic");
            RC_ASSERT(catastrophic != nullptr);
            catastrophic->click();
            d.check();
            auto* types = d.control<QComboBox>("cmbType");
            RC_ASSERT(types != nullptr && types->count() > 1);
            const int before = types->currentIndex();
            const QStringList shares = column(*d.w, 2);
            d.takenBack(
                [&] {
                    pickListRow(types, before == 1 ? 0 : 1);
                    RC_ASSERT(column(*d.w, 2) != shares);
                    return true;
                },
                [&] {
                    pickListRow(types, before);
                    return true;
                },
                true);
            d.close();
        });
    }
}

// Found in generated orders (ZURB, the hospital slashing, the first-generation in-patient window):
// a claim saved after a slashing given back, opened again, another case type chosen (catastrophic)
// and the saved figures kept rather than computed under it, then a slashing: drugs and others
// followed that case type's rates, 0.00. A day less and back then showed the saved 2,000.00 and
// 1,000.00 again, undoing what the slashing worked out (the first-generation out-patient window
// the same by a member type and back: 0.00 then 700.00). A slashing holds the figures the clerk
// kept to what it leaves eligible, as it holds a share he chose, and a step taken back gives the
// figures of before: each older window, by a day and by a member type. Where the slashing gives
// back what the claim was saved cut over (ZQ: others cut at the save, Refresh ticked under
// intensive), the share is worked out again, as the step showing the saved computation works it
// out: 1,000.00, not the 0.00 saved.
TEST(OlderOrders, AStepTakenBackAfterASlashingUnderAnotherCaseTypeGivesTheFiguresOfBefore) {
    struct Case {
        const char* site;
        int window;
        int savedCut;          // the item cut when the claim was saved; none: one cut and given back
        const char* caseType;  // chosen at the next opening
        bool days;             // else another member type and back
    };
    const Case cases[] = {
        {"ZURB", 0, -1, "optCatastrophic", true},  {"ZURB", 1, -1, "optCatastrophic", true},
        {"ZURB", 0, -1, "optCatastrophic", false}, {"ZURB", 1, -1, "optCatastrophic", false},
        {"ZURB", 2, -1, "optCatastrophic", false}, {"ZURB", 3, -1, "optCatastrophic", false},
        {"ZQ", 0, 3, "optIntensive", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + olderWindows()[static_cast<std::size_t>(c.window)].name +
                     (c.days ? " days" : " member type"));
        testsupport::checkProperty(1, 1, [c] {
            Desk d;
            prepare(d, QString::fromLatin1(c.site), c.window, true);
            const slashing_clerk::SlashingWindowOpens slashingWindow;
            ui::ResponderScope answers(d.clerk);
            d.openFirst();
            if (!d.slash(-1)) {
                auto* ordinary = d.control<QRadioButton>("optOrdinary");
                RC_ASSERT(ordinary != nullptr);
                ordinary->click();
                RC_ASSERT(d.slash(-1));
            }
            if (c.savedCut >= 0) {
                RC_ASSERT(d.slash(c.savedCut));
            } else {
                RC_ASSERT(d.slash(0));
                RC_ASSERT(d.slash(0));
            }
            d.saveAndClose();
            d.openFirst();
            auto* other = d.control<QRadioButton>(c.caseType);
            RC_ASSERT(other != nullptr);
            other->click();
            d.check();
            RC_ASSERT(d.slash(0, true));
            d.check();
            aDayOrAMemberTypeTakenBack(d, c.days);
            d.close();
        });
    }
}

// Found in generated orders (ZURB, the second-generation in-patient window): a claim saved with the
// rates' O.R. (1,500.00), opened again, the minor operation class chosen (1,200.00), then another
// member type and back: the step showed the saved computation again, O.R. 1,500.00 beside the
// minor class, and a save would have stored that. A step that shows the saved computation
// again holds the O.R. to the class the clerk chose: by a member type and by a day.
TEST(OlderOrders, AStepShowingTheSavedComputationKeepsTheOperationClassChosen) {
    for (const bool days : {false, true}) {
        SCOPED_TRACE(days ? "days" : "member type");
        testsupport::checkProperty(1, 1, [days] {
            Desk d;
            prepare(d, QStringLiteral("ZURB"), 1, false);
            ui::ResponderScope answers(d.clerk);
            d.openFirst();
            d.saveAndClose();
            d.openFirst();
            auto* minor = d.control<QRadioButton>("optMinor");
            RC_ASSERT(minor != nullptr && !minor->isChecked());
            minor->click();
            d.check();
            auto* types = d.control<QComboBox>("cmbType");
            RC_ASSERT(types != nullptr && types->count() > 1);
            aDayOrAMemberTypeTakenBack(d, days);
            d.close();
        });
    }
}
