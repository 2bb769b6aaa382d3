// Every date that claim Form II prints, read back from a filled form for each way a date can be
// stored: the form's own format, and for no date a blank or "n/a", never the stored text.

#include "ClaimPrintFixture.h"
#include "claimprint/Form2Claim.h"
#include "claimprint/Form2Fill.h"
#include "claimprint/Form2Print.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "shared/AppContext.h"

using namespace claimprint;

namespace {

using Form2Dates = ClaimPrintFixture;

// Claim 3001 (case rate, admitted 05/10/2014 14:15) filled into the case-rate form (or another
// claim into another template of the family) as one copy of the print run fills it.
std::map<int, QString> fillCaseRateClaim(shared::AppContext& ctx,
                                         const QString& form = QStringLiteral("NewClaimForm2ACR.rpt"),
                                         const QString& id = QStringLiteral("3001")) {
    EXPECT_TRUE(loadClaimRecord(id));
    ctx.state.CurrentIdNum = id;
    report::Report& r = openForm2Template(form);
    FillForm2PhysicianRow(r, 1);
    FillForm2SurgeonRow(r, 1);
    FillForm2AnesthesiologistRow(r, 1);
    LoadForm2ConfinementInfo(r, id);
    LoadForm2Fields(r, true, true);
    std::map<int, QString> shown;
    for (int p = 1; p <= 200; ++p) shown[p] = ClaimPrintFixture::position(r, p).toString();
    return shown;
}

}  // namespace

TEST_F(Form2Dates, EveryDatePositionPrintsInItsFormat) {
    const char* kDateColumns[] = {"ABPackageDayZero", "ABPackageDayThree", "ABPackageDaySeven",
                                  "ABPackageRIG",     "ABPackageOthers",   "MCPPackageFirst",
                                  "MCPPackageSecond", "MCPPackageThird",   "MCPPackageFourth"};
    const int kConfinementPositions[] = {133, 134, 135, 136, 137, 150, 151, 152, 153};
    db().execute("INSERT INTO Medicare.tbMedConfinementInfo (IDNum) VALUES ('3001')");
    db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = NULL WHERE IDNum = '3001'");
    db().execute("UPDATE Medicare.tbMedPatient SET Condition = 'E' WHERE IDNum = '3001'");
    db().execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, DatePerformed) VALUES ('3001', 'D2', "
        "'A', "
        "'2014-05-11 00:00:00')");
    db().execute(
        "INSERT INTO Station.tbNurseDischargeNotice (IDNum, OperationDate) VALUES ('3001', '2014-05-11 "
        "00:00:00')");

    const struct {
        const char* stored;  // every date of the claim stored so; null for none
        QString date;        // what a date box prints
        QString dashed;      // what a confinement date box prints
        QString time;        // the discharge time
        QString days;
        QString doctor;     // a doctor's date performed
        QString operation;  // a diagnosis's date of operation, typed as free text
    } cases[] = {
        {"2014-05-13 16:45:00", "05/13/2014", "05-13-2014", "04:45 PM", "3", "05/13/2014", "05/13/2014"},
        {"2014-05-13 00:30:00", "05/13/2014", "05-13-2014", "12:30 AM", "3", "05/13/2014", "05/13/2014"},
        // A discharge kept without its time prints none, on any day.
        {"2014-05-13", "05/13/2014", "05-13-2014", "", "3", "05/13/2014", "05/13/2014"},
        {"05/13/2014", "05/13/2014", "05-13-2014", "", "3", "05/13/2014", "05/13/2014"},
        {"2014-05-13 00:00:00", "05/13/2014", "05-13-2014", "", "3", "05/13/2014", "05/13/2014"},
        {"2014-05-10", "05/10/2014", "05-10-2014", "", "", "05/10/2014", "05/10/2014"},
        {nullptr, "", "", "", "", "n/a", ""},
        {"", "", "", "", "", "n/a", ""},
        {"1900-01-01 00:00:00", "", "", "", "", "n/a", ""},
        {"not a date", "", "", "", "", "n/a", "not a date"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored ? k.stored : "null");
        const db::Value stored = k.stored ? db::Value(QString::fromUtf8(k.stored)) : db::Value();
        db().execute("UPDATE Medicare.tbMedPatient SET DcrDate = ? WHERE IDNum = '3001'", {stored});
        db().execute(
            "UPDATE Medicare.tbMedDoctors SET DatePerformed = ? WHERE IDNum = '3001' AND DocCode = 'D3'",
            {stored});
        db().execute("UPDATE Patient_Data.tbMaster SET BirthDate = ? WHERE HospNum = 'H3'", {stored});
        db().execute(
            "UPDATE Medicare.tbMedDiagnosis SET DateOfOperation = ? WHERE IDNum = '3001' AND DiagID = '1'",
            {stored});
        for (const char* column : kDateColumns)
            db().execute(
                QStringLiteral("UPDATE Medicare.tbMedConfinementInfo SET %1 = ? WHERE IDNum = '3001'")
                    .arg(QLatin1String(column)),
                {stored});
        for (const bool performedDate : {true, false}) {
            context().settings.IsAllowShowPerformedDate = performedDate;
            const std::map<int, QString> shown = fillCaseRateClaim(context());
            EXPECT_EQ(shown.at(24), "05/10/2014");
            EXPECT_EQ(shown.at(26), "02:15 PM");
            EXPECT_EQ(shown.at(25), k.date);
            EXPECT_EQ(shown.at(27), k.time);
            EXPECT_EQ(shown.at(28), k.days);
            EXPECT_EQ(shown.at(29), k.date);  // the date of death of an expired patient
            EXPECT_EQ(shown.at(49), QDate::currentDate().toString("MM/dd/yyyy"));
            EXPECT_EQ(shown.at(98), k.date);  // the patient's birth date
            EXPECT_EQ(shown.at(99), k.doctor);
            EXPECT_EQ(shown.at(100), "05/11/2014");
            // The surgeon's own date, or the nurse's operation date.
            EXPECT_EQ(shown.at(93), performedDate ? k.date : "05/11/2014");
            EXPECT_EQ(shown.at(184), k.operation);
            for (int p : kConfinementPositions) EXPECT_EQ(shown.at(p), k.dashed) << p;
        }
    }
}

// Every Form II template and generation prints the discharge time alike: none for a discharge
// kept as its date alone, the pre-printed and older layouts included.
TEST_F(Form2Dates, EveryTemplateAndGenerationPrintsNoTimeForADischargeKeptWithoutOne) {
    const std::pair<const char*, const char*> kPrints[] = {{"1001", "NewClaim.rpt"},
                                                           {"1001", "NewClaim_Old.rpt"},
                                                           {"2001", "NewClaimForm2_2.rpt"},
                                                           {"2001", "NewClaimForm2_Preprinted_2.rpt"},
                                                           {"2001", "NewClaimForm2.rpt"},
                                                           {"2001", "NewClaimForm2_Preprinted.rpt"},
                                                           {"3001", "NewClaimForm2ACR.rpt"},
                                                           {"3001", "NewClaimForm2_3.rpt"},
                                                           {"3001", "NewClaimForm2_Preprinted_3.rpt"},
                                                           {"3001", "NewClaimWithICD_PrePrinted.rpt"},
                                                           {"3001", "NewClaimMaternity_Preprinted.rpt"},
                                                           {"3001", "NewClaimTBDotsPreprinted.rpt"}};
    for (const char* time : {"00:00:00", "16:45:00"}) {
        // Three days after each claim's admission, at the time of the case.
        db().execute(
            "UPDATE Medicare.tbMedPatient SET DcrDate = (SELECT date(P.AdmDate, '+3 days') || ' ' || ? FROM "
            "Patient_Data.tbPatient P WHERE P.IDNum = tbMedPatient.IDNum)",
            {QString::fromLatin1(time)});
        // The hospital discharged each patient so too.
        db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = date(AdmDate, '+3 days') || ' ' || ?",
                     {QString::fromLatin1(time)});
        for (const auto& [id, form] : kPrints) {
            SCOPED_TRACE(std::string(id) + " " + form + " " + time);
            const std::map<int, QString> shown =
                fillCaseRateClaim(context(), QString::fromLatin1(form), QString::fromLatin1(id));
            EXPECT_FALSE(shown.at(25).isEmpty());
            EXPECT_EQ(shown.at(27), QString::fromLatin1(time) == "00:00:00" ? "" : "04:45 PM");
        }
    }
}

// The admission's time and the discharge's follow one rule: a time kept as midnight is the date
// alone and prints none; any other, a minute past midnight too, prints as the time of day.
TEST_F(Form2Dates, AdmissionAndDischargeTimesFollowOneRule) {
    for (const auto& [time, printed] : {std::pair<const char*, const char*>{"00:00:00", ""},
                                        {"00:01:00", "12:01 AM"},
                                        {"12:00:00", "12:00 PM"}}) {
        SCOPED_TRACE(time);
        db().execute(
            "UPDATE Medicare.tbMedPatient SET AdmDate = '2014-05-10 ' || ?1, DcrDate = '2014-05-13 ' || ?1 "
            "WHERE IDNum = '3001'",
            {QString::fromLatin1(time)});
        db().execute(
            "UPDATE Patient_Data.tbPatient SET AdmDate = '2014-05-10 ' || ?1, DcrDate = '2014-05-13 ' || ?1 "
            "WHERE IDNum = '3001'",
            {QString::fromLatin1(time)});
        const std::map<int, QString> shown = fillCaseRateClaim(context());
        EXPECT_EQ(shown.at(24), "05/10/2014");
        EXPECT_EQ(shown.at(26), printed);
        EXPECT_EQ(shown.at(27), printed);
    }
}

// A stay that ends before it begins prints no Form II from the print run, one copy or the page
// chooser's several (the main window's Form II and the entry windows' prints go through it): the
// clerk is told, and nothing is shown, printed or counted as printed.
TEST_F(Form2Dates, AStayEndingBeforeItBeginsPrintsNoForm) {
    const auto count = [this] {
        return db()
            .query("SELECT group_concat(ifnull(CountPrinting, 0)) FROM Medicare.tbMedActual")
            .at(0, 0)
            .toText();
    };
    const QString before = count();
    for (const char* id : {"3001", "2001"}) {
        SCOPED_TRACE(id);
        // Filed so, and the hospital's own record of the stay ends so too.
        for (const char* table : {"Medicare.tbMedPatient", "Patient_Data.tbPatient"})
            db().execute(QStringLiteral("UPDATE %1 SET DcrDate = '2012-01-02 09:00:00' WHERE IDNum = ?")
                             .arg(QLatin1String(table)),
                         {QString::fromLatin1(id)});
        responder_.expectMessage("The discharge date 01/02/2012 is before the admission date");
        PrintClaimForm2(QString::fromLatin1(id), 3, 0);
        EXPECT_TRUE(responder_.allAnswered());
        EXPECT_TRUE(printed().isEmpty());
        EXPECT_EQ(count(), before);
    }
}
