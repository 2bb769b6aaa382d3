#pragma once

// An item of a claim's drugs cut in the slashing window, the computation saved, and the item
// given back at the next opening.

#include "UntouchedTwin.h"

namespace case_rate_orders {

// The tables of the steps below: a claim without a case rate in each window, and the item of its
// drugs the clerk cuts.
struct GivenBack {
    const char* idNum;
    bool outPatient;
    int item;
    int drugsRow;  // the drugs' row of the window's grid
};
const GivenBack kGivenBack[] = {{"1000162", false, 1, 2}, {"5000040B", true, 0, 1}};

// The claim opened by the clerk who saved it, its untouched twin made; an item cut in his slashing
// and the computation saved; then, opened again, the item given back in the slashing (which stores
// it at once) and the window closed without a save. `between` runs after the cut, before the save.
inline void cutSaveAndGiveBack(Sut& s, const GivenBack& c, const std::function<void()>& between = {}) {
    const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
    ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, claim));
    const QString uncut = itemsCut(s);
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
    ASSERT_NE(itemsCut(s), uncut);
    if (between) between();
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
    ASSERT_EQ(itemsCut(s), uncut);
    s.close();
}

}  // namespace case_rate_orders
