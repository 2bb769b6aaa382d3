/*
 * Checks how the hospital's stored options, codes, phases and switches reach the settings of the
 * signed-in context. Most tests store a row, call a loader and read the result through a reference
 * to those settings, so a later load shows in the same variable. Three cases are kept apart: a
 * null overwrites a setting with false, empty text or no date; a missing row leaves it alone; an
 * unreadable value throws and changes nothing. The lookups at the end return their values directly
 * and do not go through the settings.
 */
#include "shared/HospitalSettings.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using namespace shared;
using testing_support::SignedIn;

namespace {

// A settings row with every option column set: Booleans on, dates in 2013, texts named.
void insertHospitalRow(db::Connection& c) {
    // The third decimal is there to show rounding: LoadPCF is expected to give 500.46.
    c.execute("INSERT INTO Medicare.tbMedHospital (HospitalCode, PCF) VALUES ('H0001', 500.456)");
    // The columns come from the same list the tested code publishes, so a column added there gets
    // a value here too. One that is neither Boolean, date nor text needs its own line below, or it
    // is stored as 1.
    for (const QString& column : hospitalOptionColumns()) {
        db::Value v = 1;
        if (column.endsWith("ImplementationDate")) v = QDate(2013, 9, 1);
        // Each text carries its column's name, as in "Administrator text", so two columns read
        // into each other's fields would be noticed.
        if (column == "Administrator" || column == "AdminTitle" || column == "AccountNum")
            v = column + " text";
        if (column == "SlashingForm") v = "2";
        if (column == "AllowedPrintOutDiagnosis") v = 3;
        // A column name cannot be a bound parameter, so it is put into the statement, while the
        // value is bound. There is no WHERE because the table holds just the row inserted above.
        c.execute(QStringLiteral("UPDATE Medicare.tbMedHospital SET %1 = ?").arg(column), {v});
    }
}

}  // namespace

TEST(HospitalSettings, OptionsLoadEveryColumnAndReloadAtOnce) {
    SignedIn s;
    insertHospitalRow(s.db());
    LoadHospitalOptions();
    const auto& g = s.context().settings;
    EXPECT_EQ(g.Administrator, "Administrator text");
    EXPECT_EQ(g.AccountNum, "AccountNum text");
    EXPECT_TRUE(g.isAllowCashMeds);
    EXPECT_TRUE(g.isallowSplitCaserate);
    EXPECT_TRUE(g.EnablePrompt90DaysCF1);
    EXPECT_EQ(g.AllowedPrintOutDiagnosis, 3);
    EXPECT_EQ(g.SlashingForm, "2");
    // The column was given a date without a time, which reads back as midnight.
    EXPECT_EQ(g.ACRFormsImplementationDate, QDateTime(QDate(2013, 9, 1), QTime(0, 0)));
    EXPECT_EQ(g.isAllowShowAdmittedPHICPx_ImplementationDate.date(), QDate(2013, 9, 1));
    // Adding or removing an option column means changing this count as well.
    EXPECT_EQ(hospitalOptionColumns().size(), 51);

    // Loading again in the same session must pick up the new value, not one remembered from the
    // first load.
    s.db().execute("UPDATE Medicare.tbMedHospital SET SlashingForm = '3'");
    LoadHospitalOptions();
    EXPECT_EQ(g.SlashingForm, "3");
}

TEST(HospitalSettings, NullOptionsReadAsFalseEmptyOrNoDateAndLoadingGoesOn) {
    SignedIn s;
    insertHospitalRow(s.db());
    LoadHospitalOptions();
    // The nulls are stored after a full load, so the fields already hold true, "2" and a date. A
    // loader that skipped nulls would leave those old values standing.
    s.db().execute(
        "UPDATE Medicare.tbMedHospital SET isAllowCashMeds = NULL, SlashingForm = NULL, "
        "FormsImplementationDate = NULL, Administrator = NULL");
    LoadHospitalOptions();
    const auto& g = s.context().settings;
    EXPECT_FALSE(g.isAllowCashMeds);
    EXPECT_EQ(g.SlashingForm, "");
    EXPECT_FALSE(g.FormsImplementationDate.isValid());
    EXPECT_EQ(g.Administrator, "");
    EXPECT_TRUE(g.isallowSplitCaserate);  // the columns after the nulls were read too
}

TEST(HospitalSettings, AnUnreadableOptionLeavesEveryOptionAsItWas) {
    SignedIn s;
    insertHospitalRow(s.db());
    LoadHospitalOptions();
    // SlashingForm gets a readable new value in the same row as the unreadable one. That it stays
    // "2" shows that nothing is copied until the whole row has been read.
    s.db().execute("UPDATE Medicare.tbMedHospital SET SlashingForm = '1', isAllowSlashing = 'maybe'");
    EXPECT_THROW(LoadHospitalOptions(), db::DbError);
    EXPECT_EQ(s.context().settings.SlashingForm, "2");
}

TEST(HospitalSettings, NoRowLeavesEverySettingAsItWas) {
    SignedIn s;
    auto& g = s.context().settings;
    // These differ from what an untouched setting would hold, so a loader that reset its fields
    // when it found no row would be caught.
    g.HospitalCode = "KEPT";
    g.SlashingForm = "2";
    g.SiteCode = "ZQ";
    g.ActivatePhase1 = true;
    g.isAllowUserVerification = true;
    LoadHospitalCode();
    LoadHospitalOptions();
    LoadHospitalInfo();
    LoadPhaseSettings();
    LoadBuildFileSetting();
    EXPECT_EQ(g.HospitalCode, "KEPT");
    EXPECT_EQ(g.SlashingForm, "2");
    EXPECT_EQ(g.SiteCode, "ZQ");
    EXPECT_TRUE(g.ActivatePhase1);
    EXPECT_TRUE(g.isAllowUserVerification);
    EXPECT_TRUE(g.isUserVerified);  // set even without a row
}

TEST(HospitalSettings, CodesNamesSwitchesAndPhases) {
    SignedIn s;
    auto& c = s.db();
    // Here a row exists but its code is null, so the setting becomes empty; with no row at all it
    // would keep its old value.
    c.execute("INSERT INTO Medicare.tbMedHospital (HospitalCode) VALUES (NULL)");
    c.execute(
        "INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName) VALUES ('ST. LUKE''S', "
        "NULL, 'ZQ')");
    c.execute("INSERT INTO Build_File.tbcoBuildFileSetting VALUES (1)");
    LoadHospitalCode();
    LoadHospitalInfo();
    LoadBuildFileSetting();
    LoadPhaseSettings();
    const auto& g = s.context().settings;
    EXPECT_EQ(g.HospitalCode, "");
    EXPECT_EQ(g.HospitalName, "ST. LUKE'S");
    EXPECT_EQ(g.HospitalAddress, "");
    EXPECT_EQ(g.SiteCode, "ZQ");
    EXPECT_TRUE(g.isAllowUserVerification);
    EXPECT_FALSE(g.ActivatePhase1);  // all four null
    EXPECT_FALSE(g.ActivatePhase1_2);
    EXPECT_FALSE(g.ActivatePhase2);
    EXPECT_FALSE(g.isAllowShowReportDescription);
    // Two of the four switches are turned on, and ActivatePhase1 has to stay off, as each has its
    // own column.
    c.execute("UPDATE Medicare.tbMedHospital SET ActivatePhase1_2 = 1, isAllowShowReportDescription = 1");
    LoadPhaseSettings();
    EXPECT_TRUE(g.ActivatePhase1_2);
    EXPECT_TRUE(g.isAllowShowReportDescription);
    EXPECT_FALSE(g.ActivatePhase1);
}

// The settings another workstation can change are read as stored at each reading: the options,
// the PCF and the phase switches alike. A row gone, or a value that cannot be read, leaves every
// setting as the program held it.
TEST(HospitalSettings, AReadingTakesWhatWasStoredSinceTheLastOne) {
    SignedIn s;
    insertHospitalRow(s.db());
    LoadPCF();
    LoadHospitalOptions();
    LoadPhaseSettings();
    const auto& g = s.context().settings;
    EXPECT_EQ(g.PCF, 500.46);
    // Changes values that the three loaders above read separately; the single ReadHospitalOptions
    // call below has to bring in all of them.
    s.db().execute(
        "UPDATE Medicare.tbMedHospital SET PCF = 900, AccountNum = 'HMO77', isAllowSlashing = 0, "
        "FormsImplementationDate = '2014-01-01 00:00:00', Administrator = 'JOSE P. LAUREL', "
        "ActivatePhase1_2 = 0");
    ReadHospitalOptions();
    EXPECT_EQ(g.PCF, 900.0);
    EXPECT_EQ(g.AccountNum, "HMO77");
    EXPECT_FALSE(g.isAllowSlashing);
    EXPECT_EQ(g.FormsImplementationDate.date(), QDate(2014, 1, 1));
    EXPECT_EQ(g.Administrator, "JOSE P. LAUREL");
    EXPECT_FALSE(g.ActivatePhase1_2);
    EXPECT_EQ(g.AdminTitle, "AdminTitle text");  // what nobody changed stays

    s.db().execute("UPDATE Medicare.tbMedHospital SET PCF = 950, isAllowSlashing = 'maybe'");
    // The new PCF of 950 can be read, yet it stays at 900, because the bad option beside it stops
    // the whole reading.
    EXPECT_THROW(ReadHospitalOptions(), db::DbError);
    EXPECT_EQ(g.PCF, 900.0);
    s.db().execute("DELETE FROM Medicare.tbMedHospital");
    // A missing row is no error, unlike an unreadable value: the call returns and the settings
    // keep what the last good reading gave.
    ReadHospitalOptions();
    EXPECT_EQ(g.PCF, 900.0);
    EXPECT_EQ(g.AccountNum, "HMO77");
}

TEST(HospitalSettings, ServerDateKeepsWholeSecondsOfTheServerClock) {
    SignedIn s;
    LoadServerDate();
    // QDateTime compares milliseconds too, so a leftover fraction of a second would make this
    // fail.
    EXPECT_EQ(s.context().settings.ServerDate, QDateTime(QDate(2014, 3, 5), QTime(13, 20, 0)));
}

TEST(HospitalSettings, SwitchesByKey) {
    SignedIn s;
    EXPECT_FALSE(GetSwitch("2"));  // empty table
    // One key for each outcome: 1 is on, null and 0 are off, and a key without a row, such as 9,
    // is off too. The doubled quote in the SQL stores the key O'K.
    s.db().execute("INSERT INTO Medicare.tbMedSwitch VALUES ('2', 1), ('3', NULL), ('4', 0), ('O''K', 1)");
    EXPECT_TRUE(GetSwitch("2"));
    EXPECT_FALSE(GetSwitch("3"));
    EXPECT_FALSE(GetSwitch("4"));
    EXPECT_FALSE(GetSwitch("9"));
    EXPECT_TRUE(GetSwitch("O'K"));
}

TEST(HospitalSettings, HospitalTextLookupsAndTheirDefaults) {
    SignedIn s;
    EXPECT_EQ(GetAuthorizedBeds(), "");
    EXPECT_EQ(GetDaysToPromptPFExpiry(), "");
    EXPECT_EQ(GetMSSD(), "");
    s.db().execute("INSERT INTO Medicare.tbMedHospital (HospitalCode) VALUES ('H1')");
    // A row that gives no values for these columns yields 300 beds and 30 days, while without a
    // row the same calls return empty text. MSSD is empty in both cases.
    EXPECT_EQ(GetAuthorizedBeds(), "300");
    EXPECT_EQ(GetDaysToPromptPFExpiry(), "30");
    EXPECT_EQ(GetMSSD(), "");
    s.db().execute(
        "UPDATE Medicare.tbMedHospital SET AuthorizedBeds = '150', DaysToPromptPFExpiry = '45', MSSD = 'X'");
    EXPECT_EQ(GetAuthorizedBeds(), "150");
    EXPECT_EQ(GetDaysToPromptPFExpiry(), "45");
    EXPECT_EQ(GetMSSD(), "X");
}

TEST(HospitalSettings, AnOptionTooLargeForItsFieldRaisesTheConversionErrorInsteadOfWrapping) {
    SignedIn s;
    insertHospitalRow(s.db());
    LoadHospitalOptions();
    // Copied by value, since a reference would follow any change the load made and the comparison
    // would prove nothing.
    const short before = s.context().settings.AllowedPrintOutDiagnosis;
    // The field is a short, which ends at 32,767, so 40000 does not fit. SlashingForm changes in
    // the same statement to show that the readable option is held back as well.
    s.db().execute("UPDATE Medicare.tbMedHospital SET SlashingForm = '1', AllowedPrintOutDiagnosis = 40000");
    EXPECT_THROW(LoadHospitalOptions(), db::ConversionError);  // not -25,536
    EXPECT_EQ(s.context().settings.AllowedPrintOutDiagnosis, before);
    EXPECT_EQ(s.context().settings.SlashingForm, "2");
}
