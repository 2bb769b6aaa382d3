// The claim statement and claim parts as they print, checked against their reference dumps.
#include <QDir>
#include <QFile>
#include <QTextStream>

#include "ReportFixture.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "support/Golden.h"
#include "support/Screenshot.h"

using reportviewer::frmView;

namespace {

void expectGolden(report::Report& report, const QString& name) {
    testing_support::expectGolden(report.dumpText(), REPORTVIEWER_GOLDEN_DIR, name);
}

}  // namespace

class ClaimReportsTest : public ReportFixture {
  protected:
    // What the charges buttons do before they request the statement.
    void prepareCharges(const QString& idNum) {
        db().call("Medicare..Medic_ChargesClearTable", {idNum, "CLERK1"});
        db().call(idNum.endsWith('B') ? "Medicare..Medic_ChargesPatientOP" : "Medicare..Medic_ChargesPatient",
                  {idNum, "CLERK1"});
    }
    // Code 2 for the fixture claim, with every property its sites read.
    static void requestClaimParts(frmView& w) {
        w.setWhatReport(2);
        w.setIdNum("1001");
        w.setUserID("CLERK1");
        w.setPatientName("DELA CRUZ, MARIA S.");
        w.setTotalDeduction("5,500.00");
        w.setTotalPF("5,200.00");
        w.setHospNum("H0001");
        w.setRoomID("201-A");
    }

    void print(frmView& w, const QString& screenshot) {
        w.setDirect(true);
        request(w, [screenshot](QDialog& d) { testing_support::saveScreenshot(d, screenshot); });
        // Beside the screenshot, the printed pages, for a developer to look at.
        const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        if (!folder.isEmpty() && shown(w)) shown(w)->writePdf(QDir(folder).filePath(screenshot + ".pdf"));
    }
};

TEST_F(ClaimReportsTest, TheChargesWorkTableHoldsTheClaimsChargesForOneUser) {
    prepareCharges("1001");
    prepareCharges("1001");  // filling again replaces, never doubles
    EXPECT_EQ(db().query("SELECT count(*) AS n FROM Medicare.tbMedChargesWork WHERE UserID = 'CLERK1'")["n"]
                  .toInt(),
              7);  // the insurer's share line is no charge
    prepareCharges("2001B");
    EXPECT_EQ(db().query("SELECT sum(Amount) AS s FROM Medicare.tbMedChargesWork WHERE IDNum = '2001B'")["s"]
                  .toDouble(),
              165.0);
    db().call("Medicare..Medic_ChargesClearTable", {"1001", "CLERK1"});
    EXPECT_EQ(db().query("SELECT count(*) AS n FROM Medicare.tbMedChargesWork")["n"].toInt(), 2);
}

TEST_F(ClaimReportsTest, StatementOfAccountsPrints) {
    prepareCharges("1001");
    frmView w;
    w.setWhatReport(1);
    w.setIdNum("1001");
    w.setUserID("CLERK1");
    print(w, "frmView-statement-of-accounts");
    EXPECT_EQ(printed(), QStringList{"Charges-1.pdf"});
    ASSERT_NE(shown(w), nullptr);
    expectGolden(*shown(w), "charges-1001.txt");
}

// Particulars name the item: a code the hospital's catalogues know prints its name, a doctor's
// fee its doctor; a code no catalogue knows prints as billed.
TEST_F(ClaimReportsTest, TheParticularsNameTheItem) {
    db().executeScript(R"(
        INSERT INTO Build_File.tbcoChargeItem (Department, ItemCode, Description, RevenueID, ItemKind)
            VALUES ('INV', '10311', 'SODIUM CHLORIDE 0.9% 1L', 'PH', 'D');
        INSERT INTO Billing.tbBillExamListing (ItemID, RevenueID, Description) VALUES ('301', 'XR', 'CHEST X-RAY PA');
        INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount) VALUES
            ('1001', '2014-02-12 09:00:00', 'PH-240', 'PH', '10311', 2, 180),
            ('1001', '2014-02-12 10:00:00', 'XR-050', 'XR', '301', 1, 450),
            ('1001', '2014-02-12 11:00:00', 'PH-241', 'PH', '99999', 1, 10);
    )");
    prepareCharges("1001");
    const auto particulars = [&](const char* ref) {
        return db()
            .query("SELECT Particulars FROM Medicare.tbMedChargesWork WHERE RefNum = ? AND UserID = 'CLERK1'",
                   {QString::fromLatin1(ref)})
            .at(0, 0)
            .toText();
    };
    EXPECT_EQ(particulars("PH-240"), "SODIUM CHLORIDE 0.9% 1L");
    EXPECT_EQ(particulars("XR-050"), "CHEST X-RAY PA");
    EXPECT_EQ(particulars("PH-241"), "99999");
    EXPECT_EQ(particulars("PH-201"), "CEFTRIAXONE 1G");
}

TEST_F(ClaimReportsTest, AStatementWithAnEmptyWorkTableShowsNoCharges) {
    frmView w;
    w.setWhatReport(1);
    w.setIdNum("1001");
    w.setUserID("CLERK1");
    request(w);
    ASSERT_NE(shown(w), nullptr);
    const QString text = shown(w)->dumpText().join('\n');
    EXPECT_FALSE(text.contains("CEFTRIAXONE"));
    EXPECT_TRUE(text.contains("STATEMENT OF ACCOUNT"));
}

TEST_F(ClaimReportsTest, PartsTwoAndThreePrint) {
    frmView w;
    requestClaimParts(w);
    print(w, "frmView-form-2-and-3");
    EXPECT_EQ(printed(), QStringList{"Part2And3-1.pdf"});
    ASSERT_NE(shown(w), nullptr);
    expectGolden(*shown(w), "claim-form2-new-1001.txt");
}

TEST_F(ClaimReportsTest, PartsThreeAndFourPrint) {
    context().settings.FormsImplementationDate = QDateTime(QDate(2014, 6, 1), QTime(0, 0));
    context().settings.SiteCode = "QEL";
    frmView w;
    requestClaimParts(w);
    print(w, "frmView-form-3-and-4");
    EXPECT_EQ(printed(), QStringList{"Part3And4-1.pdf"});
    ASSERT_NE(shown(w), nullptr);
    expectGolden(*shown(w), "claim-form2-old-1001.txt");
}

TEST_F(ClaimReportsTest, TheClaimPartsShowTheChargesTheClaimWasComputedOn) {
    // A direct filer has no bill and no admission record: the claim keeps its dates and the
    // actual charges it was computed on.
    db().execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, AdmDate, DcrDate) "
        "VALUES ('3001D', '2014-03-02 07:00:00', '2014-03-04 12:00:00')");
    db().execute(
        "INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR) "
        "VALUES ('3001D', 3000, 1500.25, 700, NULL)");
    db().execute(
        "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) "
        "VALUES ('3001D', 1200, 1000, 500, 0)");
    frmView w;
    w.setWhatReport(2);
    w.setIdNum("3001D");
    request(w);
    ASSERT_NE(shown(w), nullptr);
    const QString text = shown(w)->dumpText().join('\n');
    EXPECT_TRUE(text.contains("Confinement: | 03/02/2014 to 03/04/2014")) << text.toStdString();
    EXPECT_TRUE(text.contains("Room and Board | 3,000.00 | 1,200.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("Operating Room | 0.00 | 0.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("TOTAL | 5,200.25 | 2,700.00")) << text.toStdString();
}

TEST_F(ClaimReportsTest, TheClaimPartsOfADirectFilerPrintWhatItAsksAndEachDoctorsNumberAsFormTwo) {
    // A direct filer keeps no computation: the insurer's share of each charge is the hospital-claim
    // line its clerk typed, as its Form II, its payment list and its eClaims file read it. Its doctor
    // is printed under the accreditation number his claim keeps, which his file has changed since.
    db().executeScript(R"(
INSERT INTO Medicare.tbMedPatient (IDNum, AdmDate, DcrDate)
    VALUES ('3002D', '2014-03-02 07:00:00', '2014-03-04 12:00:00');
INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR,
    HospitalClaimRoomBoard, HospitalClaimDrug, HospitalClaimOthers, HospitalClaimOR)
    VALUES ('3002D', 3000, 1500.25, 700, 0, 2500, 1200.75, 700, 0);
INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName, DodaRuzudeNum)
    VALUES ('D005', 'REYES', 'ANA', '', '1100-0999999-9');
INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF, IdentityText1)
    VALUES ('3002D', 'D005', 'P1', 2000, 1500, '1101-7221739-6');
)",
                       "direct filer");
    frmView w;
    w.setWhatReport(2);
    w.setIdNum("3002D");
    request(w);
    ASSERT_NE(shown(w), nullptr);
    const QString text = shown(w)->dumpText().join('\n');
    EXPECT_TRUE(text.contains("Room and Board | 3,000.00 | 2,500.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("Drugs and Medicines | 1,500.25 | 1,200.75")) << text.toStdString();
    EXPECT_TRUE(text.contains("TOTAL | 5,200.25 | 4,400.75")) << text.toStdString();
    EXPECT_TRUE(text.contains("1101-7221739-6")) << text.toStdString();
    EXPECT_FALSE(text.contains("1100-0999999-9")) << text.toStdString();
}

// The claim parts and the confinement information beside them print the stay every other reader
// of the claim reads (its Form II, the lists, the eClaims file): at a site that keeps the claim's
// own discharge, the one the claim stores, not the hospital's later correction; elsewhere, and
// where the claim stores the "no discharge" mark, the hospital's.
TEST_F(ClaimReportsTest, TheClaimPartsPrintTheStayEveryOtherReaderReads) {
    struct Case {
        const char* site;
        const char* stored;  // the discharge claim 1001 stores
        const char* printed;
    };
    // The hospital's record: admitted 02/10/2014 08:30, discharged 02/13/2014 10:00.
    for (const Case& k : {Case{"JALP", "2014-02-12 16:00:00", "2014-02-12 16:00"},
                          Case{"QEL", "2014-02-12 16:00:00", "2014-02-13 10:00"},
                          Case{"JALP", "1900-01-01 00:00:00", "2014-02-13 10:00"}}) {
        SCOPED_TRACE(std::string(k.site) + " " + k.stored);
        context().settings.SiteCode = QString::fromLatin1(k.site);
        db().execute("UPDATE Medicare.tbMedPatient SET DcrDate = ? WHERE IDNum = '1001'",
                     {QString::fromLatin1(k.stored)});
        const QString reader =
            db().query(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient H WHERE H.IDNum = '1001'")
                           .arg(db::claimDischargeSql(QStringLiteral("H"))))
                .at(0, 0)
                .toDateTime()
                .toString("yyyy-MM-dd HH:mm");
        EXPECT_EQ(reader, k.printed);
        const db::Recordset parts = db().call("Medicare..MedicRep_ClaimParts", {"1001"});
        ASSERT_GT(parts.recordCount(), 4);
        for (int r = 0; r < parts.recordCount(); ++r) {
            EXPECT_EQ(parts.at(r, QStringLiteral("DcrDate")).toDateTime().toString("yyyy-MM-dd HH:mm"),
                      k.printed);
            EXPECT_EQ(parts.at(r, QStringLiteral("AdmDate")).toDateTime().toString("yyyy-MM-dd HH:mm"),
                      "2014-02-10 08:30");
        }
        // The confinement information some sites print beside them alike.
        const db::Recordset info = db().call("Medicare..MedicRep_AddInfo_Part34", {"1001"});
        ASSERT_EQ(info.recordCount(), 1);
        EXPECT_EQ(info.at(0, QStringLiteral("DCRDate")).toDateTime().toString("yyyy-MM-dd HH:mm"), k.printed);
    }
}

class CaseRatePartsTest : public ClaimReportsTest {
  protected:
    // The fixture claim computed under two case rates, with a fourth doctor who prints on the
    // second copy of the form.
    CaseRatePartsTest() {
        db().executeScript(R"(
INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, Status, isACR) VALUES
    (101, 'PNEUMONIA', 15000, 4500, 1, 1), (202, 'CHOLECYSTECTOMY', 31000, 9600, 1, 1);
INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, CaseType, PackageID)
    VALUES ('J18.9', 'Pneumonia, unspecified organism', 'PNEUMONIA', 101);
INSERT INTO Medicare.tbMed_Procedures (RVSCode, Description, PackageID)
    VALUES ('47562', 'Laparoscopic cholecystectomy', 202);
UPDATE Medicare.tbMedActual SET PackageID = 101, PackageIDSecondary = 202, FirstICDRVS = 'J18.9',
    SecondICDRVS = '47562', FirstICDRVSAmount = 15000, SecondICDRVSAmount = 15500,
    HBRoomBoard = 4500, HBDrug = 2695.5, HBOthers = 1190, HBOR = 2500,
    MedRoomBoard = 4500, MedDrug = 2695.5, MedOthers = 1190, MedOR = 2500 WHERE IDNum = '1001';
INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName, DodaRuzudeNum) VALUES
    ('D003', 'GARCIA', 'LUIS', '', '1100-0111111-2'), ('D004', 'TAN', 'ROSA', 'LIM', '1100-0222222-3');
INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES
    ('1001', 'D003', 'A', 2500, 1500), ('1001', 'D004', 'P2', 1000, 800);
)",
                           "case-rate claim");
    }
    static void requestCopy(frmView& w, const char* physician, const char* surgeon,
                            const char* anesthesiologist) {
        w.setWhatReport(73);
        w.setIdNum("1001");
        w.setDocCount(physician);
        w.setSurCount(surgeon);
        w.setAnecount(anesthesiologist);
    }
};

TEST_F(CaseRatePartsTest, PartsThreeAndFourOfACaseRateClaimPrint) {
    frmView w;
    requestCopy(w, "1", "2", "3");
    print(w, "frmView-case-rate-parts");
    EXPECT_EQ(w.windowTitle(), "Form 3 and 4");
    EXPECT_EQ(printed(), QStringList{"Part3And4ACR-1.pdf"});
    ASSERT_NE(shown(w), nullptr);
    expectGolden(*shown(w), "claim-part34-acr-1001.txt");
}

TEST_F(CaseRatePartsTest, EachCopyNamesTheDoctorsAtItsPlaces) {
    frmView w;
    requestCopy(w, "4", "5", "6");
    request(w);
    ASSERT_NE(shown(w), nullptr);
    const QString text = shown(w)->dumpText().join('\n');
    EXPECT_TRUE(text.contains("ROSA L. TAN")) << text.toStdString();
    EXPECT_FALSE(text.contains("JOSE M. REYES")) << text.toStdString();
    EXPECT_TRUE(text.contains("TOTAL PROFESSIONAL FEES | 1,000.00 | 800.00")) << text.toStdString();
    // The case rates and the hospital share print on every copy.
    EXPECT_TRUE(text.contains("Laparoscopic cholecystectomy")) << text.toStdString();
    EXPECT_TRUE(text.contains("TOTAL HOSPITAL SHARE | 10,885.50 | 10,885.50")) << text.toStdString();
}

TEST_F(CaseRatePartsTest, AClaimSavedWithoutTheAmountsShowsItsCaseRateBoxAmounts) {
    // The first case rate, one that may repeat, claimed twice, less its fee part; the second at its
    // hospital percentage: what the computation's case-rate boxes show, never the whole package.
    db().execute(
        "UPDATE Medicare.tbMedPackage SET HCIPercentage = 35, PFPercentage = 15 WHERE PackageID = 202");
    db().execute("UPDATE Medicare.tbMedPackage SET canMultiple = 1 WHERE PackageID = "
                 "(SELECT PackageID FROM Medicare.tbMedActual WHERE IDNum = '1001')");
    db().execute(
        "UPDATE Medicare.tbMedActual SET FirstICDRVSAmount = NULL, SecondICDRVSAmount = NULL, "
        "FirstMultiplier = 2 WHERE IDNum = '1001'");
    frmView w;
    requestCopy(w, "1", "2", "3");
    request(w);
    ASSERT_NE(shown(w), nullptr);
    const QString text = shown(w)->dumpText().join('\n');
    EXPECT_TRUE(text.contains("Pneumonia, unspecified organism | 21,000.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("Laparoscopic cholecystectomy | 10,850.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("TOTAL CASE RATE | 31,850.00")) << text.toStdString();
}
