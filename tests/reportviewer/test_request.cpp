// The request properties of the report windows and how long they hold.
#include <QDir>
#include <QRect>

#include "ReportFixture.h"
#include "platform/report/Report.h"
#include "platform/report/ReportEngine.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView2.h"
#include "reportviewer/frmView3.h"

using reportviewer::frmView;

// Drives the report windows through their request properties and checks what a window keeps, what
// it prints, and which parameters it hands to the report template. Most cases write properties on
// a fresh frmView, run it through the fixture's request(), and then read the report that shown()
// returns. That order matters: the properties have to be written before the request, and shown()
// is asserted non-null before it is dereferenced. Two things outlive a single step here: the
// properties of a window used for several requests, and the report held by Form2Report().
TEST(RequestProperties, StartEmptyAndConvertAsWritten) {
    frmView w;
    EXPECT_EQ(w.WhatReport(), 0);
    EXPECT_EQ(w.IdNum(), "");
    EXPECT_FALSE(w.Direct());
    EXPECT_EQ(w.ReportOption(), 0);  // never written

    w.setReportOption(1);
    EXPECT_EQ(w.ReportOption(), 1);
    // The setters take values of other types and convert them: the number 5 is kept as the text
    // "5", while 0 and "True" below become Booleans.
    w.setCaptionName(5);
    EXPECT_EQ(w.CaptionName(), "5");
    w.setRefiled(0);
    EXPECT_FALSE(w.Refiled());
    w.setRefiled(QStringLiteral("True"));
    EXPECT_TRUE(w.Refiled());
    // A value that is no Boolean, or has no text, is refused and the property keeps its value.
    EXPECT_THROW(w.setRefiled(QStringLiteral("maybe")), std::invalid_argument);
    EXPECT_TRUE(w.Refiled());
    w.setRefiled(QVariant());  // a value never given reads as False
    EXPECT_FALSE(w.Refiled());
    EXPECT_THROW(w.setCaptionName(QRect(0, 0, 1, 1)), std::invalid_argument);
    EXPECT_EQ(w.CaptionName(), "5");
}

TEST(RequestProperties, DesignCaptions) {
    // These are the titles before any report is opened. A summarized statement of account replaces
    // frmView's title, and a refused one leaves "Form1" in place.
    EXPECT_EQ(frmView().windowTitle(), "Form1");
    EXPECT_EQ(reportviewer::frmView2().windowTitle(), "Form1");
    EXPECT_EQ(reportviewer::frmView3().windowTitle(), "frmView");
}

using RequestTest = ReportFixture;

TEST_F(RequestTest, PropertiesKeepTheirValuesFromOneRequestToTheNext) {
    frmView w;
    w.setIdNum("1001");
    w.setUserID("CLERK1");
    w.setPatientName("DELA CRUZ, MARIA");
    w.setTotalPF("5,200.00");
    w.setWhatReport(1);
    request(w);
    ASSERT_NE(shown(w), nullptr);
    EXPECT_EQ(parameterValues(*shown(w)).value("@strIDNum"), "1001");

    // The next requester writes the code alone: the claim of the last request is still there.
    w.setWhatReport(2);
    // Only the code differs from the first request, so the patient name and fee total in the
    // second report can only come from properties written before the first one.
    request(w);
    EXPECT_EQ(w.IdNum(), "1001");
    EXPECT_EQ(w.UserID(), "CLERK1");
    ASSERT_NE(shown(w), nullptr);
    const auto values = parameterValues(*shown(w));
    EXPECT_EQ(values.value("PatientName"), "DELA CRUZ, MARIA");
    EXPECT_EQ(values.value("TotalPF"), "5,200.00");
}

TEST_F(RequestTest, DirectPrintsOnlyTheRequestThatAskedForIt) {
    frmView w;
    w.setIdNum("1001");
    w.setUserID("CLERK1");
    w.setWhatReport(1);
    w.setDirect(true);
    request(w);
    EXPECT_EQ(printed(), QStringList{"Charges-1.pdf"});
    ASSERT_NE(shown(w), nullptr);  // printed and shown
    // The request itself puts Direct back to false, unlike IdNum and UserID, which survive a
    // request. A caller has to set Direct again for each report it wants printed.
    EXPECT_FALSE(w.Direct());

    request(w);  // Direct not written again: shown, not printed
    // The list still holds the one file of the first request; a second printing would show here as
    // another entry.
    EXPECT_EQ(printed(), QStringList{"Charges-1.pdf"});
    EXPECT_NE(shown(w), nullptr);
}

TEST_F(RequestTest, TheViewerFillsTheWindowAfterAResize) {
    frmView w;
    w.setWhatReport(1);
    // The check runs in the callback, while the dialog is handed over by the request. The cast is
    // unchecked and holds only because that dialog is the frmView given to request().
    request(w, [](QDialog& d) {
        d.resize(700, 500);
        auto& window = static_cast<frmView&>(d);
        // geometry() is in the parent's coordinates and rect() starts at 0,0, so equality means
        // the viewer sits in the corner and has the full size of the window.
        EXPECT_EQ(window.CRViewer1->geometry(), window.rect());
    });
}

TEST_F(RequestTest, ClosingAnyReportWindowReleasesTheClaimForm2Report) {
    // Form2Report() returns a reference to a holder shared beyond one window. It is filled first,
    // so that finding it null at the end shows a release and not a holder that was empty all
    // along.
    reportviewer::Form2Report() =
        report::ReportEngine(db()).OpenReport(QDir(programFolder()).filePath("Reports/Charges.rpt"));
    reportviewer::frmView3 w;
    w.setWhatReport(30);  // whichever report, even one that fails
    // The window and the message are announced before showModal(), because both come up while that
    // call is running.
    responder_.expectModal("frmView3", {}).expectMessage("Unable to open the report!");
    ui::showModal(w);
    EXPECT_EQ(reportviewer::Form2Report(), nullptr);
}

// A site template may declare more parameters than a report code names: each code fills the ones
// it names and leaves the others without a value, and sets header texts only where it should.
TEST_F(RequestTest, EachCodeFillsOnlyTheParametersItNames) {
    // Each template declares all thirteen names, so a parameter a code does not name is there to
    // be left alone. For code 5 type 7, four are filled and nine must stay without a value.
    const QStringList declared = {
        "@STARTDATE",  "@ENDDATE",     "@STRMEMBERTYPE",  "@MEDTYPE",     "@MEMBERTYPE", "AGENCY",   "TITLE",
        "MEMBERTITLE", "HOSPITALNAME", "HOSPITALADDRESS", "@PATIENTTYPE", "@DOCTORID",   "ADMNUMBER"};
    // One request and its outcome: code and type choose the template, filled names the parameters
    // that must have a value, and header tells whether a header text is expected.
    const struct Case {
        int code;
        int type;
        const char* file;
        QStringList filled;
        bool header;
    } cases[] = {
        {5, 5, "AgingReportByRange.rpt", {"@STARTDATE", "@ENDDATE", "@STRMEMBERTYPE"}, true},
        {5,
         6,
         "PaymentDenied.rpt",
         {"@STARTDATE", "@ENDDATE", "AGENCY", "@MEDTYPE", "HOSPITALNAME", "HOSPITALADDRESS"},
         true},
        {5, 7, "PaymentRefund.rpt", {"@STARTDATE", "@ENDDATE", "AGENCY", "@MEDTYPE"}, true},
        {5, 9, "ReceivableTotal.rpt", {"@STARTDATE", "@ENDDATE", "@MEMBERTYPE", "TITLE"}, false},
        {5, 10, "General_Ledger.rpt", {"@STARTDATE", "@ENDDATE", "@MEMBERTYPE", "TITLE"}, false},
        {5,
         11,
         "DoctorsReceivable.rpt",
         {"@STARTDATE", "@ENDDATE", "@MEMBERTYPE", "@PATIENTTYPE", "@DOCTORID"},
         true},
        {5, 12, "PaymentSummary.rpt", {"@STARTDATE", "@ENDDATE", "@MEMBERTYPE", "MEMBERTITLE"}, false},
        {5, 13, "MedicareReportMonthlySummary.rpt", {"@STARTDATE", "@ENDDATE", "@MEMBERTYPE", "TITLE"}, true},
        {23, 0, "ReportReasonUnderpayment.rpt", {"ADMNUMBER"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("code %1 type %2").arg(c.code).arg(c.type).toStdString());
        writeTemplate(QString::fromLatin1(c.file), declared);
        frmView w;
        w.setWhatReport(c.code);
        w.setReportType(c.type);
        w.setStartDate("02/01/2014");
        w.setEndDate("02/28/2014");
        w.setMedicType("2");
        w.setAgency("ALL");
        w.setPatientName("I");
        w.setCompanyID("");
        w.setIdNum("1001");
        request(w);
        ASSERT_NE(shown(w), nullptr);
        QStringList filled;
        // Having a value is not the same as having text: with the agency "ALL", @MEMBERTYPE counts
        // as filled for types 9, 10, 12 and 13 although its text is empty.
        for (const auto& field : shown(w)->ParameterFields())
            if (field.hasCurrentValue()) filled << field.ParameterFieldName();
        QStringList expected = c.filled;
        // Both lists are sorted because the order of the template's parameters does not matter,
        // only which ones are filled.
        filled.sort();
        expected.sort();
        EXPECT_EQ(filled.join(' ').toStdString(), expected.join(' ').toStdString());
        EXPECT_EQ(shown(w)->HeaderName().isEmpty(), !c.header);
    }
}

// "View All Member Type" sends the agency "ALL" beside the combo's code: the receivable reports
// then read every member type (no member type), and the chosen type's code otherwise.
TEST_F(RequestTest, TheAgencyAllReadsEveryMemberTypeInTheReceivableReports) {
    const QStringList declared = {"@STARTDATE", "@ENDDATE", "@MEMBERTYPE", "TITLE", "MEMBERTITLE"};
    for (const int type : {9, 10, 12, 13}) {
        for (const char* agency : {"ALL", "SSS"}) {
            SCOPED_TRACE(QString("type %1, agency %2").arg(type).arg(agency).toStdString());
            // All four templates are written on each pass, so the loop need not know which type
            // opens which file.
            for (const char* file : {"ReceivableTotal.rpt", "General_Ledger.rpt", "PaymentSummary.rpt",
                                     "MedicareReportMonthlySummary.rpt"})
                writeTemplate(QString::fromLatin1(file), declared);
            frmView w;
            w.setWhatReport(5);
            w.setReportType(type);
            w.setStartDate("02/01/2014");
            w.setEndDate("02/28/2014");
            w.setMedicType("2");
            w.setAgency(QString::fromLatin1(agency));
            request(w);
            ASSERT_NE(shown(w), nullptr);
            // The member type code is "2" in both passes and only the agency changes: "ALL" must
            // give an empty @MEMBERTYPE, "SSS" must give "2".
            const QString expected =
                QLatin1String(agency) == QLatin1String("ALL") ? QString() : QStringLiteral("2");
            for (const auto& field : shown(w)->ParameterFields()) {
                if (field.ParameterFieldName() == QLatin1String("@MEMBERTYPE")) {
                    EXPECT_EQ(field.currentValue().toString(), expected);
                }
            }
        }
    }
}
