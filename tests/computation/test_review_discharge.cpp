#include <QLabel>
#include <QLineEdit>

#include "CaseRateWindowFixture.h"
#include "computation/frmMedComputationACR.h"
#include "entry/common/EntryRules.h"
#include "shared/AdmissionLookups.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

// The hospital corrected 1001's discharge to 03/05 10:00 after the claim was saved with 03/03 16:30.
// Where the clerk sets the discharge the entry window shows and keeps the stored 03/03; elsewhere it
// shows the hospital's 03/05. The computation window counts the stay to the discharge the entry
// shows, at every site.
TEST(ReviewDischarge, AtTheDefaultSiteTheComputationCountsToAnotherDischargeThanTheEntryShows) {
    struct Case {
        const char* site;
        bool keepsStored;
        const char* days;
        const char* shown;
    };
    for (const Case& c : {Case{"", false, "4", " 03/05/2024 10:00:00 AM"},
                          Case{"GWA", true, "2", " 03/03/2024 04:30:00 PM"},
                          Case{"KELV", true, "2", " 03/03/2024 04:30:00 PM"},
                          Case{"YUB", true, "2", " 03/03/2024 04:30:00 PM"},
                          Case{"JALP", true, "2", " 03/03/2024 04:30:00 PM"}}) {
        SCOPED_TRACE(c.site);
        computation_test::CaseRateWindowFixture f;
        f.context().settings.SiteCode = c.site;
        f.db().execute("UPDATE Medicare.tbMedPatient SET AdmDate = '2024-03-01 08:00:00', "
                       "DcrDate = '2024-03-03 16:30:00' WHERE IDNum = '1001'");
        // What the entry window starts from for this claim at this site.
        const QString hospital = shared::LoadDischargeDate("1001");
        ASSERT_FALSE(hospital.isEmpty());
        const entry::DischargeStart start = entry::storedDischargeStart(
            hospital, "2024-03-03 16:30:00", QDateTime(QDate(2024, 3, 1), QTime(8, 0)), c.keepsStored);
        EXPECT_EQ(start, c.keepsStored ? entry::DischargeStart::Claim : entry::DischargeStart::Hospital);

        testing_support::ScriptedResponder r;
        auto& w = f.open();
        EXPECT_EQ(w.txtDays->text(), c.days);
        EXPECT_EQ(w.lblPatInfo[2]->text(), c.shown);
        w.blnCloseWithoutPrompt = true;
        w.close();
    }
}
