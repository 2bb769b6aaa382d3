#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <map>

#include "ReferenceFixture.h"
#include "demo/DemoHospital.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reference/PurgeCategories.h"
#include "reference/frmPurging.h"
#include "reference/purge_store.h"
#include "reportviewer/frmView3.h"
#include "reportviewer/procedures.h"
#include "shared/BillingLookups.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"

using namespace reference;
using reference_test::cell;
using reference_test::ReferenceFixture;
using testing_support::ScriptedResponder;

namespace {
struct Purging : ReferenceFixture {
    frmPurging& w = frmPurging::instance();
    void SetUp() override {
        c.executeScript(
            "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, AdmDate, DcrDate, "
            "ForPurging) "
            "VALUES ('1000001', 'H1', 'O''BRIEN', 'ANA', '2014-01-02 08:00:00', '2014-01-05 10:00:00', '0'), "
            "('1000002', 'H2', 'SANTOS', 'JOSE', '2014-01-03 08:00:00', '2014-01-06 10:00:00', NULL), "
            "('1000003', 'H3', 'REYES', 'PIA', '2014-01-03 08:00:00', '2014-01-07 10:00:00', '1');"
            "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) VALUES "
            "('1000001', 1000, 500, 0, 0), ('1000002', 1000, 0, 0, 0), ('1000003', 800, 0, 0, 0);"
            "INSERT INTO Medicare.tbMedPayment (IDNum, Amount) VALUES ('1000001', 1500), ('1000002', 1200), "
            "('1000003', 800);"
            "INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis) VALUES ('1000001', '1', "
            "'PNEUMONIA');");
        // Billing's stand-in posted each computation's insurer share to the bill.
        for (const char* id : {"1000001", "1000002", "1000003"}) shared::PostInsurerShareToBill(c, id);
        w.Form_Load();
        w.DTstart->setMaximumDate(QDate(2014, 12, 31));
        w.DTend->setMaximumDate(QDate(2014, 12, 31));
        w.DTstart->setDate(QDate(2014, 1, 1));
        w.DTend->setDate(QDate(2014, 1, 31));
    }
    void search(int position, const QString& name = {}) {
        w.cmbPurging->setCurrentIndex(position);
        w.txtName->setText(name);
        w.cmdSearch->click();
    }
};
}  // namespace

TEST_F(Purging, CategoriesListTheirClaims) {
    EXPECT_TRUE(w.cmdReport->isHidden());  // for the one employee only
    search(1);
    EXPECT_EQ(w.PurgeType(), 1);
    ASSERT_EQ(w.gridPurging->rowCount(), 2);
    EXPECT_EQ(cell(*w.gridPurging, 0, 1), "1000001");
    EXPECT_EQ(cell(*w.gridPurging, 0, 3), "O'BRIEN, ANA");
    EXPECT_EQ(cell(*w.gridPurging, 1, 0), "*");
    search(2);
    ASSERT_EQ(w.gridPurging->rowCount(), 1);
    EXPECT_EQ(cell(*w.gridPurging, 0, 1), "1000002");
    search(1, "O'B");
    EXPECT_EQ(w.gridPurging->rowCount(), 1);
    ScriptedResponder r;
    r.expectMessage("No record found.", ui::Answer::Ok, "Message");
    search(3);
    EXPECT_EQ(w.gridPurging->rowCount(), 0);
    reference_test::saveScreenshot(w, "frmPurging");
}

TEST_F(Purging, TaggingTogglesTheMark) {
    search(1);
    ScriptedResponder r;
    r.expectMessage("Are sure you want to Tag/Untaged this record for purging?", ui::Answer::No, "QUESTION");
    r.expectMessage("Cancelled");
    w.cmdTag->click();
    EXPECT_EQ(one("SELECT ForPurging FROM Medicare.tbMedPatient WHERE IDNum = '1000001'"), "0");
    r.expectMessage("Tag/Untaged", ui::Answer::Yes);
    w.cmdTag->click();
    EXPECT_EQ(cell(*w.gridPurging, 0, 0), "*");
    EXPECT_EQ(
        one("SELECT ForPurging || '|' || UpdateUserID FROM Medicare.tbMedPatient WHERE IDNum = '1000001'"),
        "1|CLERK1");
    r.expectMessage("Tag/Untaged", ui::Answer::Yes);
    QTest::keyClick(w.gridPurging, Qt::Key_Return);
    EXPECT_EQ(cell(*w.gridPurging, 0, 0), "");
    EXPECT_EQ(one("SELECT ForPurging FROM Medicare.tbMedPatient WHERE IDNum = '1000001'"), "0");
}

TEST_F(Purging, DeletingRemovesMarkedClaimsWhole) {
    search(1);
    w.gridPurging->setCurrentCell(0, 0);  // unmarked: nothing happens, nothing is asked
    ScriptedResponder r;
    w.cmdDelete->click();
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedPatient"), 3);

    w.gridPurging->setCurrentCell(1, 0);
    r.expectMessage("Permanently delete this record?", ui::Answer::Yes, "Message");
    r.expectMessage("REYES, PIA was successfully deleted");
    w.cmdDelete->click();
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1000003'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = '1000003'"), 0);
    EXPECT_EQ(w.gridPurging->rowCount(), 1);

    r.expectMessage("Permanently delete this all marked record?", ui::Answer::Yes);
    r.expectMessage("0  Record Deleted!", ui::Answer::Ok, "Message");
    w.cmdDeleteAll->click();
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedPatient"), 2);
}

TEST_F(Purging, AClaimWhoseHeaderKeepsNoNameOrStayIsListedAndFoundByItsPatient) {
    c.executeScript(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H4', 'CRUZ', 'LEA');"
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('1000004', 'H4', "
        "'2014-01-08 08:00:00', '2014-01-09 10:00:00');"
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1000004', 'H4');"
        "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard) VALUES ('1000004', 900);"
        "INSERT INTO Medicare.tbMedPayment (IDNum, Amount) VALUES ('1000004', 900);");
    shared::PostInsurerShareToBill(c, "1000004");
    search(1, "CRU");
    ASSERT_EQ(w.gridPurging->rowCount(), 1);
    EXPECT_EQ(cell(*w.gridPurging, 0, 1), "1000004");
    EXPECT_EQ(cell(*w.gridPurging, 0, 3), "CRUZ, LEA");
    EXPECT_EQ(cell(*w.gridPurging, 0, 4), "2014-01-08 - 2014-01-09");
}

// Two clerks at once: the list was read before another clerk unmarked a claim. The purge keeps
// that claim, and the messages count and name only what was deleted, and name what was kept.
TEST_F(Purging, AClaimAnotherClerkUnmarkedIsKeptAndTheMessagesSaySo) {
    c.execute("UPDATE Medicare.tbMedPatient SET ForPurging = '1'");
    search(0);
    ASSERT_EQ(w.gridPurging->rowCount(), 3);  // O'BRIEN, REYES, SANTOS
    const auto other = db::Connection::open(fixture.folder());
    const auto unmark = [&](const char* idNum) {
        other->execute(
            "UPDATE Medicare.tbMedPatient SET ForPurging = '0', UpdateUserID = 'CLERK2' WHERE IDNum = ?",
            {QString::fromLatin1(idNum)});
    };

    unmark("1000001");
    w.gridPurging->setCurrentCell(0, 0);
    ScriptedResponder r;
    r.expectMessage("Permanently delete this record?", ui::Answer::Yes, "Message");
    r.expectMessage(
        "O'BRIEN, ANA was not deleted: it is no longer marked for purging (another user unmarked it).");
    w.cmdDelete->click();
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1000001'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = '1000001'"), 1);
    ASSERT_EQ(w.gridPurging->rowCount(), 2);  // searched again: REYES, SANTOS

    unmark("1000002");
    r.expectMessage("Permanently delete this all marked record?", ui::Answer::Yes);
    r.expectMessage(
        "1  Record Deleted!\nSANTOS, JOSE (1000002) was not deleted: it is no longer marked for purging "
        "(another user unmarked it).",
        ui::Answer::Ok, "Message");
    r.expectMessage("No record found.");
    w.cmdDeleteAll->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1000003'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1000002'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedLogs WHERE Action LIKE 'Purged claim%'"), 1);
}

// Two clerks at once: the supervisor's list was read, then another clerk, at his own workstation,
// refiled a returned claim (unpaid, it waits for the insurer), changed a claim, or took back the
// insurer's payment of a claim the FULLY PAID list showed (which the supervisor tagged after). Delete
// and Delete All judge each claim again inside the purge, against the list as it was read: they keep
// it and say why; a claim nobody touched goes as before. A refiled claim is on no list to be purged
// until it is paid.
TEST_F(Purging, AClaimRefiledOrChangedSinceTheListWasReadIsKeptWithWords) {
    c.executeScript(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, AdmDate, DcrDate, isTagRTH, "
        "RTHDate) VALUES ('1000285', 'H285', 'LIM', 'ROY', '2014-01-04 08:00:00', '2014-01-08 10:00:00', 1, "
        "'2014-02-01 00:00:00');"
        "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug) VALUES ('1000285', 9000, 2900);");
    shared::PostInsurerShareToBill(c, "1000285");
    const char* refile =
        "UPDATE Medicare.tbMedPatient SET TagRefiled = 1, RefiledDate = '2014-02-10 09:00:00', RefiledBatch "
        "= "
        "9002 WHERE IDNum = '1000285'";
    const char* rediagnose =
        "UPDATE Medicare.tbMedDiagnosis SET Diagnosis = Diagnosis || ' +' WHERE IDNum = '1000001'";
    const char* unpay = "DELETE FROM Medicare.tbMedPayment WHERE IDNum = '1000001'";
    const char* refiled = "it was refiled and waits for the insurer: it may be purged once it is paid.";
    const char* changed = "another clerk changed it since the list was read (search again to see it).";
    const char* notListed =
        "another clerk changed it since the list was read and it no longer belongs to this list (search "
        "again to see it).";
    const struct {
        const char* idNum;
        const char* otherClerk;  // his change at his workstation; none for a claim nobody touched
        bool all;                // Delete All, else Delete
        const char* why;         // none: deleted
        int list = 0;            // the list searched: ALL ITEMS MARKED, else FULLY PAID (the claim unmarked)
    } cases[] = {
        {"1000285", refile, false, refiled},     {"1000285", refile, true, refiled},
        {"1000001", rediagnose, false, changed}, {"1000001", rediagnose, true, changed},
        {"1000003", nullptr, false, nullptr},    {"1000002", nullptr, true, nullptr},
        {"1000001", unpay, false, notListed, 1}, {"1000001", unpay, true, notListed, 1},
    };
    const auto other = db::Connection::open(fixture.folder());
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.idNum) + (k.all ? " Delete All" : " Delete"));
        const QString idNum = QString::fromLatin1(k.idNum);
        // Returned, not yet refiled; 1000001 fully paid; only this claim marked, or none for the
        // supervisor to tag.
        c.execute(
            "UPDATE Medicare.tbMedPatient SET TagRefiled = NULL, RefiledDate = NULL WHERE IDNum = '1000285'");
        c.execute(
            "INSERT INTO Medicare.tbMedPayment (IDNum, Amount) SELECT '1000001', 1500 WHERE NOT EXISTS "
            "(SELECT 1 FROM Medicare.tbMedPayment WHERE IDNum = '1000001')");
        c.execute("UPDATE Medicare.tbMedPatient SET ForPurging = CASE WHEN IDNum = ? THEN '1' ELSE '0' END",
                  {k.list == 0 ? idNum : QString()});
        search(k.list);
        ASSERT_EQ(w.gridPurging->rowCount(), 1);
        const QString name = cell(*w.gridPurging, 0, 3);
        if (k.otherClerk) other->execute(QString::fromLatin1(k.otherClerk));
        w.gridPurging->setCurrentCell(0, 0);
        ScriptedResponder r;
        if (k.list != 0) {
            r.expectMessage("Are sure you want to Tag/Untaged this record for purging?", ui::Answer::Yes);
            w.cmdTag->click();
            ASSERT_EQ(cell(*w.gridPurging, 0, 0), "*");
        }
        if (k.all) {
            r.expectMessage("Permanently delete this all marked record?", ui::Answer::Yes);
            r.expectMessage(k.why
                                ? "0  Record Deleted!\n" + name + " (" + idNum + ") was not deleted: " + k.why
                                : QStringLiteral("1  Record Deleted!"),
                            ui::Answer::Ok, "Message");
        } else {
            r.expectMessage("Permanently delete this record?", ui::Answer::Yes);
            r.expectMessage(k.why ? name + " was not deleted: " + k.why : name + " was successfully deleted");
        }
        // Searched again: the refiled claim, a purged one and one no longer fully paid are on no
        // list; a changed one is listed as it is now.
        if (k.otherClerk != rediagnose) r.expectMessage("No record found.");
        k.all ? w.cmdDeleteAll->click() : w.cmdDelete->click();
        EXPECT_TRUE(r.allAnswered());
        EXPECT_EQ(w.gridPurging->rowCount(), k.otherClerk == rediagnose ? 1 : 0);
        for (const char* table : {"tbMedPatient", "tbMedActual"})
            EXPECT_EQ(count(QString("SELECT count(*) FROM Medicare.%1 WHERE IDNum = ?").arg(table), {idNum}),
                      k.why ? 1 : 0)
                << table;
    }
    // Paid, the refiled claim is listed again and purged.
    other->execute(refile);
    other->execute(
        "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, Amount) VALUES ('1000285', 'OR9', 11900)");
    c.execute(
        "UPDATE Medicare.tbMedPatient SET ForPurging = CASE WHEN IDNum = '1000285' THEN '1' ELSE '0' END");
    search(0);
    ASSERT_EQ(w.gridPurging->rowCount(), 1);
    ScriptedResponder r;
    r.expectMessage("Permanently delete this all marked record?", ui::Answer::Yes);
    r.expectMessage("1  Record Deleted!", ui::Answer::Ok, "Message");
    r.expectMessage("No record found.");
    w.cmdDeleteAll->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1000285'"), 0);
}

// The categories that judge what a claim was paid take a case-rate claim's whole package: the
// hospital's share (on the bill) with the doctors' case-rate fees, against the insurer's payments
// with the doctors' fee payments. The list and purgeCategory agree.
TEST_F(Purging, CategoriesJudgeACaseRateClaimByItsWholePackage) {
    c.executeScript(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, AdmDate, DcrDate) VALUES "
        "('1000005', 'H5', 'DIAZ', 'LUZ', '2014-01-10 08:00:00', '2014-01-12 10:00:00');"
        "INSERT INTO Medicare.tbMedActual (IDNum, PackageID, MedRoomBoard) VALUES ('1000005', 2, 8000);"
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, MedicarePF) VALUES ('1000005', 'D1', "
        "'P', "
        "1000);");
    shared::PostInsurerShareToBill(c, "1000005");
    const struct {
        double insurer;
        double doctor;
        int returned;
        PurgeCategory category;
    } cases[] = {
        {8000, 0, 0, PurgeCategory::UnderPaid},  // the hospital's share paid, the doctor's fee owed
        {8000, 1000, 0, PurgeCategory::FullyPaid},
        {8000, 1200, 0, PurgeCategory::Refundable},
        {8500, 0, 0, PurgeCategory::UnderPaid},  // over the hospital's share, short of the package
        {0, 0, 1, PurgeCategory::Disapproved},
        {0, 500, 1, PurgeCategory::UnderPaid},  // the doctor was paid: not unpaid
        {0, 0, 0, PurgeCategory::None},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(QString("insurer %1, doctor %2").arg(k.insurer).arg(k.doctor).toStdString());
        c.execute("DELETE FROM Medicare.tbMedPayment WHERE IDNum = '1000005'");
        if (k.insurer > 0)
            c.execute(
                "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, Amount) VALUES ('1000005', 'OR5', ?)",
                {k.insurer});
        c.execute("UPDATE Medicare.tbMedDoctors SET Payment = ? WHERE IDNum = '1000005'", {k.doctor});
        c.execute("UPDATE Medicare.tbMedPatient SET isTagRTH = ? WHERE IDNum = '1000005'", {k.returned});
        EXPECT_EQ(purgeCategory(c, "1000005"), k.category);
        for (int type = 1; type <= 4; ++type) {
            const db::Recordset listed =
                claimsForPurging(QDate(2014, 1, 1), QDate(2014, 1, 31), type, QStringLiteral("DIAZ"));
            EXPECT_EQ(listed.recordCount(), type == static_cast<int>(k.category) ? 1 : 0)
                << "category " << type;
        }
    }
}

// The purge walked on the demo hospital: a supervisor marks three paid claims, lists them, deletes
// one alone and the rest with Delete All while another clerk unmarks one of them. Each patient's
// bill and statement of account read the same after as before: the insurer's share the insurer
// paid stays deducted.
TEST(DemoPurging, ThePurgeLeavesEachPatientsBillAndStatementAsBillingHasThem) {
    QTemporaryDir dir;
    {
        auto made = db::Connection::create(dir.path());
        demo::DemoOptions options;
        options.admissions = 120;
        options.today = QDate(2014, 3, 5);
        testing_support::buildDemoHospital(*made, options);
    }
    auto conn = db::Connection::open(dir.path());
    conn->setClock(testing_support::fixedNow);
    shared::registerProcedures(conn->procedures());
    registerReferenceProcedures(conn->procedures());
    reportviewer::registerProcedures(conn->procedures());
    shared::ContextScope scope;
    scope.context().session = testing_support::makeSession(std::move(conn));
    scope.context().session->setPasswordDeptCode("8");
    ASSERT_TRUE(scope.context().session->openDatabase());
    ASSERT_TRUE(scope.context().session->logIn("CLERK1", "clerk1"));
    scope.context().settings.isUserVerified = true;
    scope.context().settings.isAllowUserVerification = false;
    db::Connection& c = scope.context().db();

    // Three in-patient claims the insurer paid, whose share billing posted.
    const db::Recordset paid = c.query(
        "SELECT H.IDNum FROM Medicare.tbMedPatient H WHERE H.IDNum GLOB '*[0-9]' "
        "AND EXISTS (SELECT 1 FROM Medicare.tbMedPayment P WHERE P.IDNum = H.IDNum) "
        "AND EXISTS (SELECT 1 FROM Billing.tbBillDailyBill B WHERE B.IDNum = H.IDNum AND B.RevenueID = 'SS') "
        "ORDER BY H.IDNum LIMIT 3");
    ASSERT_EQ(paid.recordCount(), 3);
    QStringList claims;
    for (int i = 0; i < 3; ++i) claims << paid.at(i, 0).toText();
    // The bill's insurer share and the statement of account's hospital bill, line by line.
    const auto statement = [&](const QString& idNum) {
        QStringList lines{QString::number(shared::GetPostedInsurerShare(c, idNum), 'f', 2)};
        const db::Recordset bill = c.call("Billing..Medic_SOAHospitalBill", {idNum, QString()});
        for (int r = 0; r < bill.recordCount(); ++r) {
            QStringList cells;
            for (int k = 0; k < bill.columnCount(); ++k) cells << bill.at(r, k).toText();
            lines << cells.join('|');
        }
        return lines;
    };
    std::map<QString, QStringList> before;
    for (const QString& idNum : claims) {
        before[idNum] = statement(idNum);
        EXPECT_GT(shared::GetPostedInsurerShare(c, idNum), 0) << idNum.toStdString();
    }

    frmPurging& w = frmPurging::instance();
    w.Form_Load();
    ScriptedResponder r;
    const QStringList names = [&] {
        QStringList out;
        for (const QString& idNum : claims)
            out << c.query("SELECT PatientName FROM temp.ClaimPeople WHERE IDNum = ?", {idNum})
                       .at(0, 0)
                       .toText();
        return out;
    }();
    // Marked from the fully paid, under-paid or refundable lists, whichever lists each.
    for (const QString& idNum : claims) {
        const int category = static_cast<int>(purgeCategory(c, idNum));
        ASSERT_GE(category, 1) << idNum.toStdString();
        const QString discharged =
            c.query("SELECT substr(DcrDate, 1, 10) FROM temp.ClaimPeople WHERE IDNum = ?", {idNum})
                .at(0, 0)
                .toText();
        const QDate day = QDate::fromString(discharged, Qt::ISODate);
        w.DTstart->setDate(day);
        w.DTend->setDate(day);
        w.cmbPurging->setCurrentIndex(category);
        w.txtName->clear();
        w.cmdSearch->click();
        int row = -1;
        for (int i = 0; i < w.gridPurging->rowCount(); ++i)
            if (reference_test::cell(*w.gridPurging, i, 1) == idNum) row = i;
        ASSERT_GE(row, 0) << idNum.toStdString();
        w.gridPurging->setCurrentCell(row, 0);
        r.expectMessage("Tag/Untaged", ui::Answer::Yes);
        w.cmdTag->click();
        EXPECT_EQ(reference_test::cell(*w.gridPurging, row, 0), "*");
    }
    // Every receipt's use before the purge: what the demo's postings drew on each.
    const auto receiptUse = [&] {
        std::map<QString, double> use;
        const db::Recordset receipts = c.query(
            "SELECT ORNumber FROM Medicare.tbMedPayment UNION SELECT ORNumber FROM Medicare.tbMedDoctors "
            "WHERE trim(ifnull(ORNumber, '')) <> ''");
        for (int i = 0; i < receipts.recordCount(); ++i)
            use[receipts.at(i, 0).toText()] = shared::GetORAmountUsed(receipts.at(i, 0).toText(), {});
        return use;
    };
    const std::map<QString, double> useBefore = receiptUse();
    // The marked list, in name order.
    w.cmbPurging->setCurrentIndex(0);
    w.cmdSearch->click();
    ASSERT_EQ(w.gridPurging->rowCount(), 3);

    // Delete one.
    int first = -1;
    for (int i = 0; i < 3; ++i)
        if (reference_test::cell(*w.gridPurging, i, 1) == claims[0]) first = i;
    w.gridPurging->setCurrentCell(first, 0);
    r.expectMessage("Permanently delete this record?", ui::Answer::Yes);
    r.expectMessage(names[0] + " was successfully deleted");
    w.cmdDelete->click();
    ASSERT_EQ(w.gridPurging->rowCount(), 2);

    // Another clerk unmarks the second meanwhile; Delete All deletes the third alone.
    auto other = db::Connection::open(dir.path());
    other->execute("UPDATE Medicare.tbMedPatient SET ForPurging = '0' WHERE IDNum = ?", {claims[1]});
    r.expectMessage("Permanently delete this all marked record?", ui::Answer::Yes);
    r.expectMessage("1  Record Deleted!\n" + names[1] + " (" + claims[1] +
                    ") was not deleted: it is no longer marked for purging");
    r.expectMessage("No record found.");
    w.cmdDeleteAll->click();
    EXPECT_TRUE(r.allAnswered());

    for (const QString& idNum : claims) {
        SCOPED_TRACE(idNum.toStdString());
        const bool kept = idNum == claims[1];
        EXPECT_EQ(
            c.query("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = ?", {idNum}).at(0, 0).toInt(),
            kept ? 1 : 0);
        EXPECT_EQ(
            c.query("SELECT count(*) FROM Medicare.tbMedPayment WHERE IDNum = ?", {idNum}).at(0, 0).toInt() >
                0,
            kept);
        EXPECT_EQ(statement(idNum), before[idNum]);
    }
    // A purge gives no receipt back what the purged claims drew on it.
    const std::map<QString, double> useAfter = receiptUse();
    for (const auto& [receipt, use] : useBefore) {
        SCOPED_TRACE(receipt.toStdString());
        const auto found = useAfter.find(receipt);
        EXPECT_DOUBLE_EQ(found == useAfter.end() ? shared::GetORAmountUsed(receipt, {}) : found->second, use);
    }
}

// The service patients paid on a day, and their cover letter, read the same after one of them is
// purged: the insurer's payment stays drawn on its receipt, so the closed day's lines and totals
// stay as they were, the purged claim named and its stay printed as kept.
TEST(DemoPurging, TheServicePatientsOfADayReadTheSameAfterOneIsPurged) {
    QTemporaryDir dir;
    const QDate today(2026, 12, 14);
    {
        auto made = db::Connection::create(dir.path());
        demo::DemoOptions options;
        options.today = today;
        testing_support::buildDemoHospital(*made, options);
    }
    auto conn = db::Connection::open(dir.path());
    conn->setClock([today] { return QDateTime(today, QTime(13, 20)); });
    shared::registerProcedures(conn->procedures());
    registerReferenceProcedures(conn->procedures());
    reportviewer::registerProcedures(conn->procedures());
    shared::ContextScope scope;
    scope.context().workstationClock = [today] { return today; };
    scope.context().session = testing_support::makeSession(std::move(conn));
    scope.context().session->setPasswordDeptCode("8");
    ASSERT_TRUE(scope.context().session->openDatabase());
    ASSERT_TRUE(scope.context().session->logIn("CLERK1", "clerk1"));
    scope.context().settings.isUserVerified = true;
    scope.context().settings.isAllowUserVerification = false;
    QTemporaryDir program;
    QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR),
                QDir(program.path()).filePath(QStringLiteral("Reports")));
    scope.context().programFolder = program.path();
    db::Connection& c = scope.context().db();

    ScriptedResponder r;
    // The list of the day (code 12) and its cover letter (code 13, dated today), as shown.
    const auto shown = [&] {
        QStringList pages;
        for (int code : {12, 13}) {
            reportviewer::frmView3 v;
            v.setWhatReport(code);
            v.setStartDate(today.toString(QStringLiteral("MM/dd/yyyy")));
            v.setEndDate(today.toString(QStringLiteral("MM/dd/yyyy")));
            r.expectModal("frmView3", {});
            ui::showModal(v);
            report::Report* report = v.CRViewer1->ReportSource();
            if (!report) return QStringList{QStringLiteral("not shown")};
            pages << report->dumpText().join('\n');
        }
        return pages;
    };
    const QStringList before = shown();
    ASSERT_EQ(before.size(), 2);
    for (const QString& page : before) {
        // 1000350 (OR1200013, 20,305.21, tax 414.39), 1000376 (OR-TODAY-01, 4,416.33, 90.13) and
        // 1000380 (OR-U1000380, 13,884.29, no tax), paid on the day it went home.
        EXPECT_TRUE(page.contains("1000350") && page.contains("1000376") && page.contains("1000380"))
            << page.toStdString();
        EXPECT_TRUE(page.contains("20,305.21") && page.contains("4,416.33") && page.contains("13,884.29"))
            << page.toStdString();
        EXPECT_TRUE(page.contains("38,605.83") && page.contains("504.52")) << page.toStdString();
    }

    // 1000350 purged through the purging window: marked from its category's list, then deleted.
    const QString claim = QStringLiteral("1000350");
    frmPurging& w = frmPurging::instance();
    w.Form_Load();
    const auto find = [&] {
        for (int i = 0; i < w.gridPurging->rowCount(); ++i)
            if (reference_test::cell(*w.gridPurging, i, 1) == claim) return i;
        return -1;
    };
    w.DTstart->setDate(QDate(2000, 1, 1));
    w.cmbPurging->setCurrentIndex(static_cast<int>(purgeCategory(c, claim)));
    w.cmdSearch->click();
    ASSERT_GE(find(), 0);
    w.gridPurging->setCurrentCell(find(), 0);
    r.expectMessage("Tag/Untaged", ui::Answer::Yes);
    w.cmdTag->click();
    w.cmbPurging->setCurrentIndex(0);
    w.cmdSearch->click();
    ASSERT_GE(find(), 0);
    w.gridPurging->setCurrentCell(find(), 0);
    r.expectMessage("Permanently delete this record?", ui::Answer::Yes);
    r.expectMessage("was successfully deleted");
    r.expectMessage("No record found.");
    w.cmdDelete->click();
    ASSERT_TRUE(c.query("SELECT 1 FROM Medicare.tbMedPatient WHERE IDNum = ?", {claim}).isEmpty());

    const QStringList after = shown();
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0].toStdString(), before[0].toStdString());
    EXPECT_EQ(after[1].toStdString(), before[1].toStdString());
    EXPECT_TRUE(r.allAnswered());
}
