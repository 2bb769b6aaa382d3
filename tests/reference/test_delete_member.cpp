#include <QGroupBox>
#include <QPushButton>

#include "ReferenceFixture.h"
#include "reference/frmDeleteMember.h"

using namespace reference;
using reference_test::cell;
using reference_test::ReferenceFixture;
using testing_support::ScriptedResponder;

namespace {
struct DeleteMember : ReferenceFixture {
    frmDeleteMember& w = frmDeleteMember::instance();
    void SetUp() override {
        c.executeScript(
            "INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName) VALUES ('190000001', "
            "'DELOS "
            "SANTOS', 'ANA'), ('190000002', 'DE''LEON', 'JOSE'), ('290000003', 'REYES', 'DENNIS');");
    }
};
}  // namespace

TEST_F(DeleteMember, SearchesAsTypedInCapitalsAndDeletesExactlyThePickedMember) {
    w.setDeleteType(true);
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), "Delete Member");
    EXPECT_EQ(w.flexMSHList->rowCount(), 0);
    reference_test::type(w.txtSearch, "de");
    EXPECT_EQ(w.txtSearch->text(), "DE");
    ASSERT_EQ(w.flexMSHList->rowCount(), 3);  // last names DE'LEON, DELOS SANTOS and first name DENNIS
    EXPECT_EQ(w.flexMSHList->horizontalHeaderItem(1)->text(), "Name of Member");
    reference_test::type(w.txtSearch, "'");
    ASSERT_EQ(w.flexMSHList->rowCount(), 1);
    EXPECT_EQ(cell(*w.flexMSHList, 0, 1), "DE'LEON, JOSE");

    ScriptedResponder r;
    r.expectMessage("Are you sure you want to delete this DodaRuzude member?", ui::Answer::No, "WARNING");
    w.cmdDelete->click();
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedMember"), 3);
    r.expectMessage("Are you sure you want to delete this DodaRuzude member?", ui::Answer::Yes, "WARNING");
    w.cmdDelete->click();
    EXPECT_EQ(one("SELECT group_concat(MemberNumber) FROM Medicare.tbMedMember"), "190000001,290000003");
    EXPECT_EQ(w.flexMSHList->rowCount(), 0);
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    reference_test::type(w.txtSearch, "\b\b\b");
    EXPECT_TRUE(w.cmdDelete->isEnabled());
    reference_test::saveScreenshot(w, "frmDeleteMember");
}

TEST_F(DeleteMember, EmployersWithoutTheirFileListNothing) {
    w.setDeleteType(false);
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), "Delete Employer");
    EXPECT_EQ(w.fraList->title(), "2. Select the employer you want to delete then click delete.");
    reference_test::type(w.txtSearch, "a");
    EXPECT_EQ(w.flexMSHList->rowCount(), 0);
    EXPECT_FALSE(w.cmdDelete->isEnabled());
}
