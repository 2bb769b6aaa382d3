// The billing head's and the supervisors' password dialogs.

#include "RightsFixture.h"
#include "rights/frmDeletePassword.h"
#include "rights/frmPassword.h"
#include "support/Screenshot.h"

using testing_support::ScriptedResponder;

namespace {

struct PasswordTest : RightsFixture {
    // Shows the dialog, types each attempt and presses Enter; answers OKCharge.
    bool attempt(rights::PasswordDialog& dialog, const std::vector<std::pair<QString, QString>>& tries,
                 int refusals) {
        // The responder is scripted in full before Show(), because the typing runs inside the
        // modal handler while the dialog is up.
        ScriptedResponder r;
        r.expectModal(dialog.objectName(), [&](QDialog& d) {
            for (const auto& [user, password] : tries) {
                // A try that is accepted, or one refusal too many, closes the dialog, so the tries
                // left in the list are skipped instead of being typed into a hidden window.
                if (!d.isVisible()) break;
                dialog.txtUserID->clear();
                dialog.txtPassword->clear();
                type(d, "txtUserID", user);
                press(d, "txtUserID", Qt::Key_Return);
                type(d, "txtPassword", password);
                press(d, "txtPassword", Qt::Key_Return);
            }
        });
        for (int i = 0; i < refusals; ++i) r.expectMessage("Password not valid!", ui::Answer::Ok);
        dialog.Show();
        EXPECT_TRUE(r.allAnswered());
        return dialog.OKCharge();
    }
};

}  // namespace

TEST_F(PasswordTest, EachDialogAcceptsItsOwnDepartmentsWithRightsAAndSOnly) {
    struct Case {
        const char* user;
        const char* password;
        bool head;     // frmPassword
        bool delete_;  // frmDeletePassword
    };
    // Each failing row breaks one condition: NOHEAD has department 46 but lacks "A", NOCODE has
    // department 8 but lacks "S", and "HEADPW" differs from the stored password only in case. The
    // last row checks that quotes typed into the boxes are compared as plain text.
    const Case cases[] = {
        {"HEAD46", "headpw", true, false},
        {"SUP8", "sup8pw", false, true},
        {"IT00", "it00pw", false, true},
        {"NOHEAD", "nohead", false, false},
        {"NOCODE", "nocode", false, false},
        {"HEAD46", "HEADPW", false, false},
        {"x' OR '1'='1", "' OR '1'='1", false, false},
    };
    // Both dialogs are shared instances used again for every case, so a pass must not carry over:
    // HEAD46 is accepted by the first dialog, and SUP8 right after it must still be refused there.
    auto& head = rights::frmPassword::instance();
    auto& remove = rights::frmDeletePassword::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        EXPECT_EQ(attempt(head, {{c.user, c.password}}, c.head ? 0 : 1), c.head);
        EXPECT_EQ(attempt(remove, {{c.user, c.password}}, c.delete_ ? 0 : 1), c.delete_);
    }
}

TEST_F(PasswordTest, FourRefusalsCloseTheWindowAndTheFourthTryMaySucceed) {
    auto& head = rights::frmPassword::instance();
    // Five tries but four refusals: the fourth closes the window, so the right password in fifth
    // place is never typed and the result stays false.
    EXPECT_FALSE(attempt(
        head, {{"HEAD46", "a"}, {"HEAD46", "b"}, {"HEAD46", "c"}, {"HEAD46", "d"}, {"HEAD46", "headpw"}}, 4));
    EXPECT_TRUE(head.VerifyID().isEmpty());
    // Blanks around either text do not matter; the accepted id is kept trimmed.
    EXPECT_TRUE(
        attempt(head, {{"HEAD46", "a"}, {"HEAD46", "b"}, {"HEAD46", "c"}, {"  HEAD46 ", " headpw "}}, 3));
    EXPECT_EQ(head.VerifyID(), "HEAD46");
}

TEST_F(PasswordTest, EscapeEndsTheShowingWithoutAPassEvenAfterAnEarlierOne) {
    auto& head = rights::frmPassword::instance();
    ASSERT_TRUE(attempt(head, {{"HEAD46", "headpw"}}, 0));
    ScriptedResponder r;
    r.expectModal("frmPassword", [&](QDialog& d) {
        // The earlier pass must be gone as soon as the dialog is shown again. If it were cleared
        // only by a new try, Escape would leave OKCharge() true for a user who typed nothing.
        EXPECT_FALSE(head.OKCharge());
        EXPECT_TRUE(head.txtUserID->text().isEmpty());
        EXPECT_EQ(d.windowTitle(), "Password");
        testing_support::saveScreenshot(d, "frmPassword");
        press(d, "txtUserID", Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    head.Show();
    EXPECT_FALSE(head.OKCharge());
    EXPECT_TRUE(head.VerifyID().isEmpty());
}
