// The second report window's reports as they print from a small hospital, by group, checked
// against their reference dumps.
#include <QDir>
#include <QFile>
#include <algorithm>
#include <vector>

#include "ReportFixture.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView2.h"
#include "shared/BillingLookups.h"
#include "support/Golden.h"

using reportviewer::frmView2;

namespace {

// February 2014 at the fixture hospital: claim 1001 (member type 1, a package claim) transmitted,
// received and paid in part under OR-5001, above its package; claim 1002 of O'BRIEN (type 2) transmitted and
// returned, unpaid; claim 1003 (type 2), a package claim paid above its package (its hospital share and its
// doctor's fee, both paid under the OR "OR'7001"), part of the payment not spread over the categories and
// part of the over-payment refunded; O'BRIEN's hemodialysis visit 2002B (type 2) unpaid.
const char* kView2Hospital = R"(
INSERT OR REPLACE INTO Medicare.tbmedtype (code, Name) VALUES (1, 'EMPLOYED'), (2, 'INDIGENT');
INSERT INTO Medicare.tbAdmPHICTable (PHICCode, PHICDescription, status, Sequence, Member)
    VALUES ('E', 'EMPLOYED PRIVATE', '1', 1, 1), ('I', 'INDIGENT', '1', 2, 1);
INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount) VALUES (5, 'APPENDECTOMY', 24000), (6, 'CATARACT', 3500);
UPDATE Medicare.tbMedActual SET PackageID = 6 WHERE IDNum = '1001';
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) VALUES
    ('H0002', 'O''BRIEN', 'PATRICK', 'LIM', 'M'), ('H0003', 'SANTOS', 'PEDRO', 'CRUZ', 'M');
UPDATE Patient_Data.tbPatient SET MedicareType = 'E' WHERE IDNum = '1001';
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum, MedicareType) VALUES
    ('1002', 'H0002', '2014-02-03 07:00:00', '2014-02-07 11:00:00', '305-B', '', 'I'),
    ('1003', 'H0003', '2014-02-15 22:10:00', '2014-02-18 09:00:00', '210-A', 'ACME-01', 'I');
INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, HemoNum, IsHemodialysis, MedicareType)
    VALUES ('2002B', 'H0002', '2014-02-12 06:00:00', '2014-02-12 11:00:00', 'HD-01', 1, 'I');
UPDATE Medicare.tbMedPatient SET MemberType = '1', MemberNumber = '19-000111222-3', TrackingNumber = 'TRK1001',
    TransDate = '2014-02-15 00:00:00', TransmittalNum = 'T-0001', PHICReceived = '2014-02-25 00:00:00',
    isForm2Printed = 1 WHERE IDNum = '1001';
INSERT INTO Medicare.tbMedPatient (IDNum, MemberType, MemberNumber, TransDate, TransmittalNum, isTagRTH, RTHDate,
                                   RTHRemarks, TrackingNumber, isForm2Printed, TotalRefunded, isRefunded) VALUES
    ('1002', '2', '02-000333444-5', '2014-02-20 00:00:00', 'T-0002', 1, '2014-02-28 00:00:00',
     'MEMBER''S SIGNATURE MISSING', '', 0, NULL, NULL),
    ('1003', '2', '02-000555666-7', '2014-02-20 00:00:00', 'T-0002', NULL, NULL, NULL, 'TRK1003', 1, 1000, 1),
    ('2002B', '2', '02-000333444-5', NULL, NULL, NULL, NULL, NULL, 'TRK2002', 0, NULL, NULL);
INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, PackageID) VALUES
    ('1002', 3000, 1000, 0, 0, 1), ('1003', 6000, 4000, 3000, 2000, 5), ('2002B', 0, 0, 2600, 0, 1);
INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF, OrNumber, Payment, DatePaid, WTax, Net)
    VALUES ('1003', 'D001', 'S', 9000, 7200, 'OR''7001', 7200, '2014-03-03 00:00:00', 720, 6480),
           ('2002B', 'D002', 'P', 500, 350, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, DatePaid, Tax, RoomBoardAmt, DrugAmt,
                                   OthersAmt, ORAmt, APVNum, EmployeeID) VALUES
    ('1001', 'OR-5001', 1, 4000, '2014-02-27 00:00:00', 100, 1200, 2500, 400, 0, 'APV-77', 'CLERK1'),
    ('1003', 'OR''7001', 1, 17640, '2014-03-03 00:00:00', 360, 10000, 5000, 2000, 0, 'APV''80', 'CLERK1');
INSERT INTO Medicare.tbMedRepPaymentStatus (UserID, IDNum, Status, PatientName, MemberType, AdmDate, DcrDate,
                                            HospitalClaim, Payments, Balance) VALUES
    ('CLERK1', '1002', 'N', 'O''BRIEN, PATRICK LIM', '2', '2014-02-03 07:00:00', '2014-02-07 11:00:00', 4000, 0, 4000),
    ('SUPER1', '1001', 'N', 'DELA CRUZ, MARIA SANTOS', '1', '2014-02-10 08:30:00', '2014-02-13 10:00:00', 5500, 0, 5500);
)";

// Loads the small hospital above over the base fixture and gives its tests one way to print a
// request. Each golden test joins what several requests print into one list and compares it with
// one reference file, so the labels, the order of the requests, the window titles and the page
// text all belong to the reference.
class View2GoldenTest : public ReportFixture {
  protected:
    View2GoldenTest() {
        // The base fixture is already constructed here, so its database is ready, and it must
        // already hold claim 1001, which the script updates. The script has to run before the
        // posting below, which works on the claims it inserts.
        db().executeScript(QString::fromUtf8(kView2Hospital), QStringLiteral("view2 fixture"));
        // Billing's stand-in posted each computation's insurer share to its bill when it was saved.
        for (const char* idNum : {"1001", "1002", "1003", "2002B"})
            shared::PostInsurerShareToBill(db(), QString::fromLatin1(idNum));
    }
    // The printed pages go to MEDICARE_SCREENSHOTS too, when it names a folder, to be looked at.
    ~View2GoldenTest() override {
        // This destructor runs before that of ReportFixture, since C++ destroys the derived part
        // first, so the fixture's members can still be used to find the printed files. An unset or
        // empty variable means nothing is copied.
        const QString keep = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        if (keep.isEmpty()) return;
        QDir().mkpath(keep);
        for (const QString& pdf : printed()) {
            // QFile::copy does not overwrite an existing file, so the copy kept from an earlier
            // run is removed first.
            QFile::remove(QDir(keep).filePath(pdf));
            QFile::copy(QDir(printFolder()).filePath(pdf), QDir(keep).filePath(pdf));
        }
    }

    // Requests one code of the second window and returns what its pages print, under a line
    // naming the request.
    QStringList print(const QString& label, int code, const std::function<void(frmView2&)>& setup = {}) {
        frmView2 w;
        w.setWhatReport(code);
        w.setStartDate("02/01/2014");
        w.setEndDate("02/28/2014");
        w.setDirect(true);
        // Comes after the defaults so that a request can replace them, for example with an end
        // date of 03/31/2014.
        if (setup) setup(w);
        responder_.expectModal("frmView2", {});
        // The answer is queued for these two codes alone, because they ask at both sites used by
        // this class's tests.
        if (code == 28 || code == 33)
            responder_.expectMessage("Do you wish to export the report?", ui::Answer::No);
        ui::showModal(w);
        // Built after the window was shown, so the title in brackets is the one the request gave
        // it, as in "##### claim form 1 (New Claim Form 1)".
        QStringList lines{QStringLiteral("##### ") + label + QStringLiteral(" (") + w.windowTitle() +
                          QStringLiteral(")")};
        report::Report* r = shown(w);
        // A missing report becomes a line of the dump, so the comparison with the reference points
        // to that request and the ones after it still print.
        if (!r) return lines << QStringLiteral("(no report)");
        return lines + r->dumpText();
    }
};

}  // namespace

TEST_F(View2GoldenTest, BlankAndClaimForms) {
    QStringList dump;
    dump += print("claim form 1", 1);
    dump += print("blank claim form 2", 2);
    dump += print("claim part V", 3);
    testing_support::expectGolden(dump, REPORTVIEWER_GOLDEN_DIR, "view2-forms.txt");
    // The names are in alphabetical order, not in that of the requests: the blank form is printed
    // second but listed first.
    EXPECT_EQ(printed(),
              QStringList({"BlankNewClaimForm2-1.pdf", "ClaimForm1-1.pdf", "ClaimNewPart5-1.pdf"}));
}

TEST_F(View2GoldenTest, ReceivablesPaymentsAndPackages) {
    // This helper and the next return a setup that changes a single field and keep their argument
    // by value, so the setup stays valid when print calls it.
    const auto type = [](int t) { return [t](frmView2& w) { w.setReportType(t); }; };
    const auto medicType = [](const char* m) { return [m](frmView2& w) { w.setMedicType(m); }; };
    QStringList dump;
    dump += print("unreceived claims", 5, [](frmView2& w) { w.setTitle("UNRECEIVED CLAIMS"); });
    dump += print("unpaid (the user's own rows)", 6, [](frmView2& w) {
        w.setReportType(4);
        w.setAgency("INDIGENT");
    });
    dump += print("underpaid of type 1", 8, [](frmView2& w) {
        w.setAgency("EMPLOYED");
        w.setMedicType("1");
    });
    dump += print("underpaid of every type", 8, [](frmView2& w) { w.setAgency("ALL"); });
    dump += print("claims in progress", 9, [](frmView2& w) { w.setAgency("ALL"); });
    dump += print("payment aging", 10, [](frmView2& w) {
        w.setTitle("PAYMENT AGING");
        // Receipt OR'7001 is dated 3 March 2014, after the default end of 28 February. The
        // requests meant to take in that payment, here and below, therefore extend the period to
        // the end of March.
        w.setEndDate("03/31/2014");
    });
    dump += print("unpaid by discharge", 11, type(1));
    dump += print("underpaid by discharge", 11, type(2));
    // Claim 1003 was paid 17640 with a tax of 360, 18000 in all, but its category amounts are
    // 10000 + 5000 + 2000 = 17000, which leaves 1000 not spread. Claim 1001 leaves nothing over:
    // 4000 + 100 equals 1200 + 2500 + 400.
    dump += print("unallocated", 11, [](frmView2& w) {
        w.setReportType(3);
        w.setEndDate("03/31/2014");
    });
    dump += print("monthly PHIC", 12);
    dump += print("deduction and payment", 14, [](frmView2& w) { w.setEndDate("03/31/2014"); });
    dump += print("payments of an OR", 15, [](frmView2& w) { w.setORNumber("OR'7001"); });
    dump += print("claims register", 16, [](frmView2& w) {
        // Code 16 takes months, and the same month twice asks for February alone.
        w.setStartDate("02/2014");
        w.setEndDate("02/2014");
        w.setAgency("ALL MEMBER TYPES");
    });
    dump += print("PF collection", 20, [](frmView2& w) { w.setEndDate("03/31/2014"); });
    // The fixture holds two claims paid above their package. Claim 1001 got 4000 + 100 = 4100
    // against 3500, 600 above. Claim 1003 got 18000 for the hospital and 7200 for the doctor,
    // 25200 against 24000, which is 1200 above, and 1000 is recorded as refunded.
    dump += print("package overpayment", 22);
    dump += print("package payment of type 2", 23, medicType("2"));
    dump += print("package difference", 24);
    dump += print("withholding tax", 25, [](frmView2& w) { w.setEndDate("03/31/2014"); });
    dump += print("no printed CF2", 27);
    dump += print("claims without payments", 28);
    dump += print("machine fees", 32);
    testing_support::expectGolden(dump, REPORTVIEWER_GOLDEN_DIR, "view2-receivables.txt");
}

TEST_F(View2GoldenTest, RegistriesAndLedgers) {
    // Code 33 looks for its template in the site's own folder, so both registry requests need a
    // site that has one.
    shared::app().settings.SiteCode = "ZQ";
    QStringList dump;
    dump += print("tracking numbers", 17);
    dump += print("unclaimed refunds", 18, [](frmView2& w) { w.setTitle("REPORT ON UNCLAIMED REFUNDS"); });
    // 1002 is the in-patient stay, while the hemodialysis visit is 2002B; both carry hospital
    // number H0002. The ledger is thus requested through another admission of the same patient.
    dump += print("hemodialysis ledger of O'BRIEN", 19, [](frmView2& w) {
        w.setIdNum("1002");
        w.strtype = "1";
    });
    dump += print("admission registry", 33, [](frmView2& w) { w.setPatientType("I"); });
    dump += print("out-patient registry", 33, [](frmView2& w) { w.setPatientType("O"); });
    testing_support::expectGolden(dump, REPORTVIEWER_GOLDEN_DIR, "view2-registries.txt");
}

// A period without claims, or none at all, an unknown OR and an unknown admission print their
// headings and say there is nothing; an apostrophe in a number finds only its own rows.
TEST_F(View2GoldenTest, EmptyRequestsPrintTheirHeadingsAndSayNothingWasFound) {
    // The rows stand for the ways to find nothing: a period before the fixture's claims, no dates,
    // a month 13, an unknown or empty receipt, and no admission number. The long receipt text
    // reads like a condition, but it must be matched and printed as one value, or the claim paid
    // under OR'7001 would be listed.
    const struct {
        int code;
        std::function<void(frmView2&)> setup;
        const char* heading;
        const char* nothing;
    } cases[] = {
        {5, [](frmView2& w) { w.setStartDate("01/01/2013"), w.setEndDate("01/31/2013"); },
         "UNRECEIVED CLAIMS", "No records for this period."},
        {11, [](frmView2& w) { w.setStartDate(""), w.setEndDate(""); }, "UNPAID CLAIMS BY DISCHARGE DATE",
         "No records for this period."},
        {16, [](frmView2& w) { w.setStartDate("13/2014"), w.setEndDate(""); }, "CLAIMS REGISTER SUMMARY",
         "No records for this period."},
        {15, [](frmView2& w) { w.setORNumber("OR'7001' OR '1'='1"); },
         "Official Receipt No. OR'7001' OR '1'='1", "No records for this official receipt."},
        {15, [](frmView2& w) { w.setORNumber(""); }, "MONTHLY SUMMARY REPORT",
         "No records for this official receipt."},
        {19, [](frmView2& w) { w.setIdNum(""), w.strtype = "2"; }, "RADIOTHERAPY PATIENT LEDGER",
         "No records for this period."},
    };
    for (const auto& c : cases) {
        frmView2 w;
        w.setWhatReport(c.code);
        // Type 1 makes code 11 the unpaid report, whose heading the second row expects; none of
        // the setups changes it.
        w.setReportType(1);
        c.setup(w);
        request(w);
        ASSERT_NE(shown(w), nullptr) << c.code;
        const QString text = shown(w)->dumpText().join('\n');
        EXPECT_TRUE(text.contains(c.heading)) << c.code << text.toStdString();
        EXPECT_TRUE(text.contains(c.nothing)) << c.code << text.toStdString();
    }
}

// Each user's payment-status report shows the rows its own fill wrote, never another user's.
TEST_F(View2GoldenTest, ThePaymentStatusReportShowsTheRequestingUsersRowsOnly) {
    // The work table holds one row of CLERK1, for O'BRIEN, and one of SUPER1, for MARIA. Both
    // checks below are needed, since an empty report would pass the second one alone.
    for (int code : {6, 7}) {
        frmView2 w;
        w.setWhatReport(code);
        request(w);
        ASSERT_NE(shown(w), nullptr);
        const QString text = shown(w)->dumpText().join('\n');
        EXPECT_TRUE(text.contains("O'BRIEN, PATRICK LIM")) << text.toStdString();
        EXPECT_FALSE(text.contains("MARIA")) << text.toStdString();
    }
}

// "0", what the dialogs send when every member type is asked for, lists the claims of every type,
// as an empty member type does; a type's number lists that type's claims only.
TEST_F(View2GoldenTest, MemberTypeZeroListsEveryMemberType) {
    // Claim 1001 is of member type 1; 1002, 1003 and 2002B are of type 2. Type 1 must therefore
    // drop 2002B and 1003 from the tracking list, and type 2 must drop 1001 from the package
    // payments. Claim 1002, whose tracking number is empty, is named in neither list of the code
    // 17 rows.
    const struct {
        int code;
        const char* medicType;
        std::vector<const char*> listed, left;
    } cases[] = {
        {17, "0", {"2002B", "1001", "1003"}, {}},
        {17, "", {"2002B", "1001", "1003"}, {}},
        {17, "1", {"1001"}, {"2002B", "1003"}},
        {23, "0", {"1001", "1003"}, {}},
        {23, "2", {"1003"}, {"1001"}},
    };
    for (const auto& k : cases) {
        frmView2 w;
        w.setWhatReport(k.code);
        w.setStartDate("02/01/2014");
        w.setEndDate("02/28/2014");
        w.setMedicType(k.medicType);
        request(w);
        ASSERT_NE(shown(w), nullptr) << k.code;
        const QStringList lines = shown(w)->dumpText();
        // Matches the first column only: a row starts with its IDNum followed by " | ", so "1001"
        // is not found merely because a line contains TRK1001.
        const auto lists = [&](const char* idNum) {
            return std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                return line.startsWith(QLatin1String(idNum) + QStringLiteral(" | "));
            });
        };
        for (const char* id : k.listed)
            EXPECT_TRUE(lists(id)) << k.code << " type '" << k.medicType << "' " << id;
        for (const char* id : k.left)
            EXPECT_FALSE(lists(id)) << k.code << " type '" << k.medicType << "' " << id;
    }
}
