// The supervisor validation that guards sensitive actions.

#include "RightsFixture.h"
#include "rights/SupervisorValidation.h"
#include "rights/frmTransaction_UserValidation.h"
#include "support/Screenshot.h"

using testing_support::ScriptedResponder;

namespace {

// Both flags are on before each test: isAllowUserVerification so that the dialog is asked for at
// all, and isUserVerified as a leftover success, so that a refusal also has to clear it.
struct ValidationTest : RightsFixture {
    void SetUp() override {
        RightsFixture::SetUp();
        s.context().settings.isAllowUserVerification = true;
        s.context().settings.isUserVerified = true;
    }
    int logRows() { return count("SELECT count(*) FROM Medicare.tbMedLogs"); }
};

}  // namespace

TEST_F(ValidationTest, OnlyASupervisorOfBillingOrITWithRightsAAndSPassesAndTheActionIsLogged) {
    struct Case {
        const char* user;
        const char* password;
        bool passes;
    };
    const Case cases[] = {
        {"SUP8", "sup8pw", true},
        {"IT00", "it00pw", true},
        {"SUP8 ", "sup8pw", true},    // a trailing blank is kept, and logged
        {"HEAD46", "headpw", false},  // the billing head's department is not accepted here
        {"NOCODE", "nocode", false},
        {"SUP8", "SUP8PW", false},
        {"SUP8", "", false},
        {"", "", false},
        {"SUP8\" OR 1=1 --", "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        // All cases share one database. Without this the log row of an earlier passing case would
        // still be counted, and the next recordCount check would see 2 instead of 1.
        s.db().execute("DELETE FROM Medicare.tbMedLogs");
        ScriptedResponder r;
        // The script is registered before supervisorAllows is called, because the dialog opens
        // inside that call and the lambda runs while it is open.
        r.expectModal("frmTransaction_UserValidation", [&](QDialog& d) {
            type(d, "txtUserID", c.user);
            press(d, "txtUserID", Qt::Key_Return);  // moves on, checks nothing
            EXPECT_TRUE(d.isVisible());
            type(d, "txtAccessCode", c.password);
            // The message is announced just before the Return that triggers the check, and only
            // where a refusal is due. Either way the dialog is gone afterwards, so a wrong
            // password gives no second try in the same dialog.
            if (!c.passes) r.expectMessage("Unauthorized User on this department", ui::Answer::Ok, "Message");
            press(d, "txtAccessCode", Qt::Key_Return);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(rights::supervisorAllows("Save Doctor's Payment"), c.passes);
        // The flag must follow the result in both directions. HEAD46 comes right after a passing
        // case, so it starts with the flag at true and has to bring it down to false.
        EXPECT_EQ(s.context().settings.isUserVerified, c.passes);
        EXPECT_TRUE(r.allAnswered());
        if (c.passes) {
            const db::Recordset log =
                s.db().query("SELECT EmployeeID, Action, LogDate FROM Medicare.tbMedLogs");
            ASSERT_EQ(log.recordCount(), 1);
            // For the third case this compares with "SUP8 " including its blank, so trimming the
            // user before logging would fail here.
            EXPECT_EQ(log.at(0, 0).toText(), c.user);
            EXPECT_EQ(log.at(0, 1).toText(), "Save Doctor's Payment");
            // Just the start is compared, so anything finer than a second after the fixed server
            // time does not matter.
            EXPECT_TRUE(log.at(0, 2).toText().startsWith("2014-03-05 13:20:00"));
        } else {
            EXPECT_EQ(logRows(), 0);
        }
    }
}

TEST_F(ValidationTest, ClosingWithoutACheckRefusesTheActionWhateverCameBefore) {
    ScriptedResponder r;
    r.expectModal("frmTransaction_UserValidation", [](QDialog& d) {
        type(d, "txtUserID", "SUP8");
        type(d, "txtAccessCode", "sup8pw");
        // User and password are both right here, so the refusal shows that typing them is not
        // enough: the check has to be triggered, and Escape leaves without it.
        press(d, "txtAccessCode", Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(rights::supervisorAllows("Delete Member"));
    // Closed by other means, after an earlier success.
    s.context().settings.isUserVerified = true;
    r.expectModal("frmTransaction_UserValidation", {});
    EXPECT_FALSE(rights::supervisorAllows("Delete Member"));
    EXPECT_FALSE(s.context().settings.isUserVerified);
    EXPECT_EQ(logRows(), 0);
    // The action text handed to supervisorAllows can still be read from the shared instance after
    // the dialog has closed.
    EXPECT_EQ(rights::frmTransaction_UserValidation::instance().Remarks(), "Delete Member");
}

TEST_F(ValidationTest, TheApostropheKeyIsDiscardedAndAPastedOneIsLookedUpAsText) {
    ScriptedResponder r;
    r.expectModal("frmTransaction_UserValidation", [&](QDialog& d) {
        auto& w = static_cast<rights::frmTransaction_UserValidation&>(d);
        EXPECT_TRUE(w.txtUserID->text().isEmpty());
        EXPECT_FALSE(w.cmdOK->isVisible());
        EXPECT_EQ(w.height(), 167);
        testing_support::saveScreenshot(w, "frmTransaction_UserValidation");
        // Typed key by key, so the apostrophe passes through the key handling and is dropped
        // there: SU'P8 becomes SUP8.
        type(d, "txtUserID", "SU'P8");
        EXPECT_EQ(w.txtUserID->text(), "SUP8");
        // setText goes round the key handling, as a paste does, so the quotes stay in both fields
        // and reach the look-up. They must be compared as plain text there: spliced into a
        // statement, the condition would hold for every row.
        w.txtUserID->setText("SUP8' OR '1'='1");
        w.txtAccessCode->setText("' OR '1'='1");
        r.expectMessage("Unauthorized User on this department");
        // The button is not visible, but click() still works on it, so the check is reached here
        // without a Return in the password field.
        w.cmdOK->click();
    });
    EXPECT_FALSE(rights::supervisorAllows("Tag Selected"));
}

TEST_F(ValidationTest, AnActionWhoseLogRowCannotBeWrittenDoesNotRun) {
    // The trigger makes every insert into the log fail with the text that the message box has to
    // show. User and password are valid, so the failed log write is the one reason left for the
    // refusal.
    s.db().execute(
        "CREATE TEMP TRIGGER refuseLog BEFORE INSERT ON Medicare.tbMedLogs "
        "BEGIN SELECT RAISE(ABORT, 'log is full'); END");
    ScriptedResponder r;
    r.expectModal("frmTransaction_UserValidation", [&](QDialog& d) {
        type(d, "txtUserID", "SUP8");
        type(d, "txtAccessCode", "sup8pw");
        r.expectMessage("log is full", ui::Answer::Ok, "ERROR");
        // This is the keypad's Enter, where the first test presses Return; the password field has
        // to take both.
        press(d, "txtAccessCode", Qt::Key_Enter);
    });
    EXPECT_FALSE(rights::supervisorAllows("Save Form 1"));
    EXPECT_TRUE(r.allAnswered());
}

TEST_F(ValidationTest, WithoutTheHospitalsSwitchNoDialogIsShownAndEveryActionRuns) {
    s.context().settings.isAllowUserVerification = false;
    ScriptedResponder r;  // fails on any window
    EXPECT_TRUE(rights::supervisorAllows("IP Computation - Save"));
    // With the switch off the action is allowed without a supervisor, and so no log row is written
    // for it either.
    EXPECT_EQ(logRows(), 0);
}
