/*
 * Checks which values land at which positions of Form II, and which windows a print run opens,
 * under different site codes and settings. Some tests change database rows, load the claim, fill a
 * template and read the result with position(); others queue the expected windows on the responder
 * and then start the run. Loading the claim and setting CurrentIdNum come before the fill
 * functions, which are handed only the report and a few arguments and take the rest from shared
 * state.
 */
#include <QPushButton>

#include "ClaimPrintFixture.h"
#include "claimprint/Form2Claim.h"
#include "claimprint/Form2Fill.h"
#include "claimprint/Form2Print.h"
#include "claimprint/frmForm2.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"

using namespace claimprint;

using Form2Rows = ClaimPrintFixture;

namespace {

// The first doctors of claim 2001 (second generation) filled into a fresh report at a site.
report::Report& fillRows(shared::AppContext& ctx, const QString& site) {
    // The site is set before the claim is loaded and the rows are filled, so each step sees the
    // same site. The load uses EXPECT because a function that returns a value cannot use ASSERT.
    ctx.settings.SiteCode = site;
    EXPECT_TRUE(loadClaimRecord("2001"));
    ctx.state.CurrentIdNum = "2001";
    report::Report& r = openForm2Template("NewClaimForm2.rpt");
    FillForm2PhysicianRow(r, 1);
    FillForm2SurgeonRow(r, 1);
    FillForm2AnesthesiologistRow(r, 1);
    return r;
}

}  // namespace

TEST_F(Form2Rows, ServicesAtQorAndTheDateRule) {
    struct Case {
        QString site;
        int length;
        QString expected;
    };
    // The limit at QOR lies between 110 and 111 characters. The ZZ case shows that even 300
    // characters print in full at another site.
    const Case cases[] = {{"QOR", 110, "as stored"}, {"QOR", 111, "SEE ATTACHED"}, {"ZZ", 300, "as stored"}};
    for (const Case& c : cases) {
        // The four added spaces make the stored text 114 characters in the first case, yet it must
        // still print. So the length is judged without the outer spaces, while the printed text
        // keeps them.
        const QString services = "  " + QString(c.length, QLatin1Char('x')) + "  ";
        db().execute(
            "UPDATE Medicare.tbMedDoctors SET ServicePerformed = ? WHERE IDNum = '2001' AND DocCode = 'D1'",
            {services});
        report::Report& r = fillRows(context(), c.site);
        EXPECT_EQ(position(r, 56).toString(), c.expected == "as stored" ? services : c.expected) << c.length;
        // The third case expects false right after the second set it to true, so the mark must not
        // stay on from one claim to the next.
        EXPECT_EQ(context().state.form2.Form2ServicesAttached, c.expected == "SEE ATTACHED");
    }
    // 1900-01-01 stands for no date and prints n/a, while the very next day is a real date and
    // prints as one.
    for (const auto& [stored, printed] : std::vector<std::pair<QString, QString>>{
             {"1900-01-01 00:00:00", "n/a"}, {"1900-01-02 00:00:00", "01/02/1900"}, {"", "n/a"}}) {
        // nullif stores the empty text as a database null, so the last case covers a date that is
        // missing altogether.
        db().execute(
            "UPDATE Medicare.tbMedDoctors SET DatePerformed = nullif(?, '') WHERE IDNum = '2001' AND DocCode "
            "= 'D3'",
            {stored});
        EXPECT_EQ(position(fillRows(context(), "ZZ"), 99).toString(), printed) << stored.toStdString();
    }
}

TEST_F(Form2Rows, NetPatientFeeAtKelvBeforeTheFormsDate) {
    // The net fee expected below is 5000 actual, less 3000 Medicare, less 1000 HMO, less 1500 from
    // the daily bill, which makes -500. A negative result is printed as it is, not raised to zero.
    db().execute("UPDATE Medicare.tbMedDoctors SET ActualPF = 5000, MedicarePF = 3000 WHERE IDNum = '1001'");
    db().execute(
        "INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, ItemID, RevenueID, HMO) VALUES ('1001', 'D1', "
        "'MD', 1000)");
    db().execute(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount) VALUES ('1001', 'FD', 'D1', "
        "1500)");
    context().settings.SiteCode = "KELV";
    ASSERT_TRUE(loadClaimRecord("1001"));
    context().state.CurrentIdNum = "1001";
    report::Report& r = openForm2Template("NewClaimWithICD.rpt");
    FillForm2PhysicianRow(r, 1);
    FillForm2SurgeonRow(r, 1);
    EXPECT_EQ(position(r, 59).toString(), "-500.00");
    // Positions 120 and 121 show the two deductions taken from the doctor's fee: the HMO share and
    // the amount billed under FD.
    EXPECT_EQ(position(r, 120).toString(), "1,000.00");
    EXPECT_EQ(position(r, 121).toString(), "1,500.00");
    EXPECT_EQ(position(r, 122).toString(), "0.00");  // no surgeon
}

TEST_F(Form2Rows, KelvRunRebuildsTheWorkTablesAndCountsThePrint) {
    context().settings.SiteCode = "KELV";
    // The windows are queued before the run because it opens them while it works. The request is
    // read inside the callback, as frmView is a shared instance and its values are sure to be this
    // run's only while it is shown.
    responder_.expectModal("frmViewForm2", {}).expectModal("frmView", [](QDialog&) {
        auto& v = reportviewer::frmView::instance();
        EXPECT_EQ(v.WhatReport(), 61);
        EXPECT_EQ(v.UserID(), "CLERK1");
        EXPECT_EQ(v.TotalPF(), "");
    });
    runPrintClaimForm2("3002", 3, 0);
    // The second run meets the work tables left by the first, so it shows that rebuilding them
    // copes with tables that already exist.
    responder_.expectModal("frmViewForm2", {}).expectModal("frmView", {});
    runPrintClaimForm2("3002", 3, 0);
    EXPECT_EQ(
        db().query("SELECT CountPrinting FROM Medicare.tbMedActual WHERE IDNum = '3002'")["CountPrinting"]
            .toInt(),
        2);
}

TEST_F(Form2Rows, PartVAfterTheChooserCarriesTheDeduction) {
    context().settings.isAllowPrintPartV = true;
    db().execute("UPDATE Medicare.tbMedActual SET isPTB = 'N' WHERE IDNum = '2001'");
    ASSERT_TRUE(loadClaimRecord("2001"));
    context().state.CurrentIdNum = "2001";
    auto& chooser = frmForm2::instance();
    // The chooser is a shared instance, so the test sets the form count and the preprinted choice
    // itself instead of relying on what an earlier test left.
    chooser.setFormCount(2);
    chooser.setPreprinted(false);
    chooser.show();
    QStringList request;
    responder_.expectModal("frmViewForm2", {}).expectModal("frmView", [&](QDialog&) {
        auto& v = reportviewer::frmView::instance();
        request << QString::number(v.WhatReport()) << v.MedicType() << v.Title() << v.TotalPF()
                << v.TotalDeduction();
    });
    // click() runs its handler before it returns, so both windows have come and gone and the
    // request is complete by the next line.
    chooser.cmdPart[0]->click();
    chooser.hide();
    // One comparison of the whole list covers the report code, the type, the title, the fee total
    // and the deduction, and a failure shows all five.
    EXPECT_EQ(request, (QStringList{"37", "2", "N", "5200", "3250"}));
}

TEST_F(Form2Rows, CaseRatePartsFollowTheClaimPrinted) {
    context().settings.isPart34onEntry = true;
    int closed = 0;
    QString printed;
    auto& links = form2Links();
    // form2Links() returns a shared object, so a copy is kept. The replacements refer to local
    // variables of this test and must be taken out before it ends.
    const Form2Links saved = links;
    links.closeEntryWindow = [&] { ++closed; };
    links.printCaseRateParts = [&](const QString& id) { printed = id; };
    // Only the Form II window is queued: with this setting the remaining parts go out through the
    // link, not through frmView.
    responder_.expectModal("frmViewForm2", {});
    runPrintClaimForm2("3002", 3, 0);
    links = saved;
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(printed, "3002");
}

TEST_F(Form2Rows, PartVLayoutIsNamedExactly) {
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(37);
    // The leading space is deliberate: the type is matched as given, without trimming, and an
    // unmatched one gives a message that quotes it exactly.
    view.setMedicType(" 1");
    responder_.expectMessage("Part V has no layout \" 1\"");
    view.Form_Load();
}

TEST_F(Form2Rows, SiteExtrasOfTheNewLayouts) {
    // Site KELV, first generation: the patient's claim less the HMO's share and the discount.
    db().executeScript(R"(
INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, LGRP) VALUES ('RA', 'Room and Board', 'R');
INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, ItemID, RevenueID, HMO) VALUES ('1001', 'WARD', 'RA', 200);
INSERT INTO Billing.tbBillDiscountDetailed (IDNum, ItemID, RevenueID, Discount) VALUES ('1001', 'WARD', 'RA', 50);
UPDATE Medicare.tbMedClaim SET PatientClaimRoomBoard = 1000, PatientClaimOutside = 80 WHERE IDNum = '1001';)");
    context().settings.SiteCode = "KELV";
    ASSERT_TRUE(loadClaimRecord("1001"));
    context().state.CurrentIdNum = "1001";
    report::Report& r = openForm2Template("NewClaimWithICD.rpt");
    LoadForm2Fields(r, true, false);
    // 1000 claimed for room and board, less 200 HMO and 50 discount, gives 750. The 80 at position
    // 44 stays whole because both deductions are booked under the room's revenue code.
    EXPECT_EQ(position(r, 40).toString(), "750.00");
    EXPECT_EQ(position(r, 44).toString(), "80.00");
    EXPECT_EQ(position(r, 110).toString(), "200.00");
    EXPECT_EQ(position(r, 115).toString(), "50.00");
    EXPECT_EQ(position(r, 97).toString(), "");  // diagnosis 11 of a claim with one

    // Site ZURB, second generation: the pay options, tags and counts, and the hide-doctor mark.
    context().settings.SiteCode = "ZURB";
    // The pay option comes from the shared state, not from the claim, so it must be set before the
    // fields are loaded.
    context().state.PayToOption = "Pay to the Doctor";
    ASSERT_TRUE(loadClaimRecord("2001"));
    report::Report& z = openForm2Template("NewClaimForm2.rpt");
    LoadForm2Fields(z, true, true);
    EXPECT_EQ(position(z, 112).toString(), "Pay to the Doctor");
    EXPECT_EQ(position(z, 119).toBool(), true);
    // The brackets and the unit print even when there is no count to put in front of them.
    EXPECT_EQ(position(z, 120).toString(), "( session/s)");
    EXPECT_EQ(position(z, 121).toString(), "( bag/s)");
    EXPECT_EQ(position(z, 97).toString(), "305");
    EXPECT_EQ(position(z, 52).toString(), "B");
}
