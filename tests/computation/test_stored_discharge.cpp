#include <QDateEdit>
#include <QDir>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <map>
#include <tuple>

#include "CaseRateWindowFixture.h"
#include "adjustments/frmSlashingInfo.h"
#include "adjustments/procedures.h"
#include "computation/frmMedComputationACR.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/procedures.h"
#include "entry/first/frmOldEntry.h"
#include "payments/frmDeferredClaims.h"
#include "payments/frmPaymentBatchEntry.h"
#include "payments/procedures.h"
#include "platform/db/ClaimPeople.h"
#include "platform/hospital/ClaimRecord.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Dialogs.h"
#include "reference/frmDoctorType.h"
#include "reference/procedures.h"
#include "shared/AdmissionLookups.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimDischarge.h"
#include "shared/HospitalComponents.h"
#include "shared/MemberLookups.h"
#include "shared/procedures.h"
#include "shell/procedures.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

namespace {

// Patient H1 in March 2024: the hospital corrected 1001's discharge to 03/05 10:00 after its claim
// was filed with 03/03 16:30 (2 days where the hospital counts 4). An earlier stay of the year,
// 0901, was filed with 01/15 09:00 (5 days) where the hospital records 01/20 (10 days); one of
// December, 0801, counts in no figure of this year. Both were computed, so the window lists them.
class StoredDischargeFixture : public computation_test::CaseRateWindowFixture {
  public:
    StoredDischargeFixture() {
        entry::registerEntryProcedures(db().procedures());
        db().setClock([] { return QDateTime(QDate(2024, 3, 20), QTime(9, 0)); });
        db().executeScript(R"(
            UPDATE Medicare.tbMedPatient SET AdmDate = '2024-03-01 08:00:00', DcrDate = '2024-03-03 16:30:00'
              WHERE IDNum = '1001';
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
              ('0901', 'H1', '2024-01-10 08:00:00', '2024-01-20 10:00:00'),
              ('0801', 'H1', '2023-12-05 08:00:00', '2023-12-09 10:00:00');
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType, AdmDate, DcrDate) VALUES
              ('0901', 'H1', '1', '2024-01-10 08:00:00', '2024-01-15 09:00:00'),
              ('0801', 'H1', '1', '2023-12-05 08:00:00', '2023-12-07 09:00:00');
            INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) VALUES
              ('0901', 1000, 500, 0, 0), ('0801', 800, 0, 0, 0);
        )");
    }
    // The claims of the case-rate windows (admitted after their forms), or those of the first entry
    // window (admitted before the forms, computed in the second window).
    void laterWindows() {
        context().settings.FormsImplementationDate = QDateTime(QDate(2010, 1, 1), QTime(0, 0));
        context().settings.ACRFormsImplementationDate = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    }
    void firstWindows() {
        context().settings.FormsImplementationDate = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
        context().settings.ACRFormsImplementationDate = {};
    }
};

struct Site {
    const char* site;
    bool keepsStored;
};

// Loads claim 1001 into an entry window, then opens its computation: both show the stay to the
// discharge the site keeps (03/03, 2 days) or to the hospital's (03/05, 4 days).
template <class Entry, class Open>
auto& entryThenComputation(Entry& entry, const Site& c, Open open) {
    entry.setIdNum(QStringLiteral("1001"));
    entry.Form_Load();
    EXPECT_EQ(entry.dtpDcr->date(), c.keepsStored ? QDate(2024, 3, 3) : QDate(2024, 3, 5));
    EXPECT_EQ(entry.txtDays->text(), c.keepsStored ? "2" : "4");
    auto& w = open();
    EXPECT_EQ(w.txtDays->text(), c.keepsStored ? "2" : "4");
    return w;
}

}  // namespace

// Where the clerk sets the discharge the claim is shown, computed and counted to the 03/03 it was
// filed with; elsewhere to the hospital's 03/05. The year's consumed days count every stay of the
// year the same way its own claim shows it, so that a stay is counted once, to one discharge, and
// the days still available follow.
TEST(StoredDischarge, TheEntryTheComputationAndTheYearsConsumedDaysReadOneDischarge) {
    for (const Site& c : {Site{"GWA", true}, Site{"KELV", true}, Site{"YUB", true}, Site{"JALP", true},
                          Site{"", false}, Site{"ZQ", false}}) {
        SCOPED_TRACE(c.site);
        StoredDischargeFixture f;
        f.laterWindows();
        f.context().settings.SiteCode = c.site;
        testing_support::ScriptedResponder r;

        entry::frmEntryACR entry;
        auto& w = entryThenComputation(entry, c, [&]() -> auto& { return f.open(); });
        EXPECT_EQ(w.lblPatInfo[2]->text(),
                  c.keepsStored ? " 03/03/2024 04:30:00 PM" : " 03/05/2024 10:00:00 AM");
        // 0901's stay, 5 filed or 10 by the hospital, of 45: the claim computed is not among the
        // days already consumed.
        EXPECT_EQ(w.txtConsumed->text(), c.keepsStored ? "5" : "10");
        EXPECT_EQ(w.txtAvailable->text(), c.keepsStored ? "40" : "35");
        // The earlier confinement the window lists, with its days.
        ASSERT_GE(w.grdBenefits->rowCount(), 1);
        EXPECT_EQ(w.grdBenefits->item(0, 1)->text(),
                  c.keepsStored ? "01/10/2024 - 01/15/2024" : "01/10/2024 - 01/20/2024");
        EXPECT_EQ(w.grdBenefits->item(0, 6)->text(), c.keepsStored ? "5" : "10");
        w.blnCloseWithoutPrompt = true;
        w.close();
    }
}

// A claim of the first entry window keeps its filed discharge at ZQ and JALP; at KELV and YUB that
// window shows the hospital's, and at GWA, where it lets the clerk set the time but not the date, the
// hospital's date (03/05, 01/20) at the time filed. The computation and the count of the year's days
// (the 45-day check of the second window) follow it.
TEST(StoredDischarge, AClaimOfTheFirstEntryWindowIsCountedToTheDischargeThatWindowShows) {
    for (const Site& c : {Site{"ZQ", true}, Site{"GWA", false}, Site{"JALP", true}, Site{"KELV", false},
                          Site{"YUB", false}, Site{"", false}}) {
        SCOPED_TRACE(c.site);
        StoredDischargeFixture f;
        f.firstWindows();
        f.context().settings.SiteCode = c.site;
        testing_support::ScriptedResponder r;

        entry::frmOldEntry entry;
        auto& w = entryThenComputation(entry, c, [&]() -> auto& {
            return f.openWindow<computation::frmMedComputationNew>(QStringLiteral("1001"));
        });
        w.blnCloseWithoutPrompt = true;
        w.close();
        EXPECT_EQ(shared::GetConfinementDaysUsed(QStringLiteral("H1"), QString(), false),
                  c.keepsStored ? 7 : 14);
    }
}

// The slashing window, the returned-claim window and the payment entry (its patient looked up with
// "No Deductions" ticked) show the claim's stay as its computation does.
TEST(StoredDischarge, TheSlashingReturnAndPaymentWindowsShowTheDischargeTheClaimShows) {
    // (GWA, ZURB and DORQA post an insurer's receipt otherwise: their payment entry is walked apart.)
    for (const Site& c :
         {Site{"JALP", true}, Site{"", false}, Site{"ZQ", false}, Site{"QEL", false}, Site{"ZEK", false}}) {
        SCOPED_TRACE(c.site);
        StoredDischargeFixture f;
        f.laterWindows();
        f.context().settings.SiteCode = c.site;
        adjustments::registerAdjustmentProcedures(f.db().procedures());
        payments::registerPaymentProcedures(f.db().procedures());
        // The insurer's receipt the payment entry posts under.
        f.db().execute("INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount) VALUES "
                       "('OR100', '2024-03-15 10:00:00', 'CP', 'PHIC', 100000)");
        testing_support::ScriptedResponder r;
        QString slashing, returned, paid;
        r.expectModal("frmSlashingInfo", [&](QDialog& d) {
            slashing = adjustments::frmSlashingInfo::instance().lblPatInfo[2]->text();
            d.reject();
        });
        auto& info = adjustments::frmSlashingInfo::instance();
        info.setIdNum(QStringLiteral("1001"));
        info.Show();
        r.expectModal("frmDeferredClaims", [&](QDialog& d) {
            returned = payments::followup::frmDeferredClaims::instance().lblDcrDate->text();
            d.reject();
        });
        auto& deferred = payments::followup::frmDeferredClaims::instance();
        deferred.setIdNum(QStringLiteral("1001"));
        ui::showModal(deferred);
        r.expectModal("frmPaymentBatchEntry", [&](QDialog& d) {
            auto& entry = payments::frmPaymentBatchEntry::instance();
            QTest::keyClicks(entry.txtPayment, QStringLiteral("OR100"));
            r.expectMessage("make sure that the ORNumber", ui::Answer::Yes);
            QTest::keyClick(entry.txtPayment, Qt::Key_Return);
            entry.chkRefunded->click();
            QTest::keyClicks(entry.txtSearch, QStringLiteral("1001"));
            QTest::keyClick(entry.txtSearch, Qt::Key_Return);
            paid = entry.lblPatInfo[2]->text();
            d.reject();
        });
        ui::showModal(payments::frmPaymentBatchEntry::instance());
        EXPECT_EQ(slashing, c.keepsStored ? " 03/03/2024 04:30:00 PM" : " 03/05/2024 10:00:00 AM");
        EXPECT_EQ(returned, c.keepsStored ? " 03/03/2024" : " 03/05/2024");
        EXPECT_EQ(paid, c.keepsStored ? " 03/01/2024-03/03/2024" : " 03/01/2024-03/05/2024");
        EXPECT_TRUE(r.allAnswered());
    }
}

// A patient the hospital still counts as confined whose claim was saved with a discharge: the entry
// window shows that discharge at every site, so the computation counts the stay, and the year's
// days, to it rather than to today.
TEST(StoredDischarge, AStayTheHospitalHasNotClosedIsCountedToTheDischargeItsClaimStores) {
    for (const char* site : {"", "ZQ", "GWA"}) {
        SCOPED_TRACE(site);
        StoredDischargeFixture f;
        f.laterWindows();
        f.context().settings.SiteCode = site;
        f.db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = NULL WHERE IDNum = '1001'");
        testing_support::ScriptedResponder r;

        entry::frmEntryACR entry;
        entry.setIdNum(QStringLiteral("1001"));
        entry.Form_Load();
        EXPECT_EQ(entry.dtpDcr->date(), QDate(2024, 3, 3));
        auto& w = f.open();
        EXPECT_EQ(w.txtDays->text(), entry.txtDays->text());
        EXPECT_EQ(w.txtDays->text(), "2");
        // 0901 counted as its own claim shows it: filed 01/15 where kept, the hospital's 01/20 elsewhere.
        EXPECT_EQ(w.txtConsumed->text(), QString(site) == "GWA" ? "5" : "10");
        w.blnCloseWithoutPrompt = true;
        w.close();
    }
}

// One claim, one discharge: after the hospital corrects 1001's discharge to 03/05 10:00, every
// reader of the claim's discharge (the entry window, the windows' look-up, the windows' SQL, Form II
// and the transmittal's date, the eClaims file's SQL, the report templates' view, the lists printed
// by discharge day and the transmittal letter) reads the same. At GWA a first-window claim is the hospital's
// day at the time filed (16:30); where the window lets the clerk set the date, or the first window keeps the
// filed one, the filed 03/03; everywhere else the hospital's corrected 03/05. A claim kept with the mark of
// no discharge (saved while the patient was confined) is read on the hospital's discharge at every site.
// A visit's claim is read on the discharge it keeps (else the hospital's, else the visit's beginning) and a
// direct filer's on the one it was filed with, by the windows' look-up as by the lists.
TEST(StoredDischarge, EveryReaderOfAClaimsDischargeReadsTheSameAfterTheHospitalCorrectsIt) {
    struct Row {
        const char* site;
        bool firstWindow;
        QDateTime expected;
        bool marked = false;  // the claim keeps 01/01/1900, the mark of no discharge
    };
    const QDateTime filed(QDate(2024, 3, 3), QTime(16, 30));
    const QDateTime hospital(QDate(2024, 3, 5), QTime(10, 0));
    for (const Row& c :
         {Row{"GWA", true, QDateTime(QDate(2024, 3, 5), QTime(16, 30))}, Row{"GWA", false, filed},
          Row{"ZQ", true, filed}, Row{"ZQ", false, hospital}, Row{"KELV", false, filed},
          Row{"", true, hospital}, Row{"", false, hospital}, Row{"QEL", true, hospital},
          Row{"QEL", false, hospital}, Row{"ZEK", true, hospital}, Row{"ZEK", false, hospital},
          Row{"ZURB", true, hospital}, Row{"ZURB", false, hospital}, Row{"DORQA", true, hospital},
          Row{"DORQA", false, hospital}, Row{"", false, hospital, true}, Row{"GWA", true, hospital, true},
          Row{"GWA", false, hospital, true}, Row{"ZQ", true, hospital, true}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2%3")
                         .arg(c.site, c.firstWindow ? "first" : "later", c.marked ? " marked" : "")
                         .toStdString());
        StoredDischargeFixture f;
        if (c.firstWindow)
            f.firstWindows();
        else
            f.laterWindows();
        f.context().settings.SiteCode = c.site;
        if (c.marked)
            f.db().execute(
                "UPDATE Medicare.tbMedPatient SET DcrDate = '1900-01-01 00:00:00' WHERE IDNum = '1001'");
        testing_support::ScriptedResponder r;
        const QString id = QStringLiteral("1001");

        std::unique_ptr<entry::EntryWindow> entry;
        if (c.firstWindow)
            entry = std::make_unique<entry::frmOldEntry>();
        else
            entry = std::make_unique<entry::frmEntryACR>();
        entry->setIdNum(id);
        entry->Form_Load();
        const auto sqlDischarge = [&](const QString& sql, const db::Params& params = {}) {
            const db::Recordset rs = f.db().query(sql, params);
            return rs.isEmpty() ? QDateTime() : rs.at(0, 0).toDateTime();
        };
        hospital::ClaimRecord& rec = shared::ClaimRecord();
        if (!rec.isConnected()) rec.Connect(f.db().connectionString());
        ASSERT_TRUE(rec.Load(id));

        const std::pair<const char*, QDateTime> readers[] = {
            {"entry window", QDateTime(entry->dtpDcr->date(), entry->dpDcrTime->time())},
            {"GetClaimDischargeDate", db::parseDateTime(shared::GetClaimDischargeDate(id))},
            {"claimDischargeRuleSql",
             sqlDischarge(QStringLiteral("SELECT %1 FROM Patient_Data.tbPatient P LEFT JOIN Medicare.tbMedPatient "
                                         "M ON M.IDNum = P.IDNum WHERE P.IDNum = '1001'")
                              .arg(shared::claimDischargeRuleSql(QStringLiteral("M"), QStringLiteral("P"), 1)),
                          shared::claimDischargeParams())},
            {"Form II / transmittal (claimDischarge)",
             shared::claimDischarge(rec.IdNum, rec.DischargeDate, rec.AdmissionDate)},
            {"eClaims file (claimDischargeSql)",
             sqlDischarge(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient A WHERE A.IDNum = '1001'")
                              .arg(db::claimDischargeSql(QStringLiteral("A"))))},
            {"registers by discharge day (claimsDischargedSql)",
             sqlDischarge(QStringLiteral("SELECT Discharged FROM (%1) WHERE IDNum = '1001'")
                              .arg(shared::claimsDischargedSql(QStringLiteral("%1 >= ?1 AND %1 < ?2"))),
                          {c.expected.date().toString(Qt::ISODate),
                           c.expected.date().addDays(1).toString(Qt::ISODate)})},
            {"temp.ClaimPeople",
             sqlDischarge(QStringLiteral("SELECT DcrDate FROM temp.ClaimPeople WHERE IDNum = '1001'"))},
        };
        for (const auto& [reader, read] : readers) EXPECT_EQ(read, c.expected) << reader;

        // The lists a clerk prints by discharge day, and the transmittal letter, list the claim on
        // that day and print it, and list it on no other: computed, untagged, unprinted, unpaid and
        // put on the clerk's letter.
        f.db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard) VALUES (?, 1000)"),
                       {id});
        f.db().execute(QStringLiteral("INSERT INTO Medicare.tbMedTransmittalLetter (UserID, IDNum, Refiled, "
                                      "SortOrder) VALUES ('CLERK1', ?, 0, 1)"),
                       {id});
        // And a visit stored without a discharge, which ends on the day it began.
        const QString visit = QStringLiteral("1001B");
        const QDateTime visited(QDate(2024, 3, 4), QTime(9, 0));
        f.db().executeScript(R"(
            INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES ('1001B', 'H1', '2024-03-04 09:00:00');
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('1001B', 'H1', '1');
            INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard) VALUES ('1001B', 500);
            INSERT INTO Medicare.tbMedTransmittalLetter (UserID, IDNum, Refiled, SortOrder) VALUES ('CLERK1', '1001B', 0, 2);
        )");
        // And a visit whose claim keeps the discharge it was filed with, 11:00, where the hospital's
        // record of the visit says 10:00: the entry shows the claim's, so every reader reads it; and
        // a direct filer, which has the discharge it was filed with.
        const QDateTime visitFiled(QDate(2024, 3, 4), QTime(11, 0));
        const QDateTime directFiled(QDate(2024, 3, 2), QTime(15, 0));
        f.db().executeScript(R"(
            INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('1002B', 'H1', '2024-03-04 09:00:00', '2024-03-04 10:00:00');
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType, AdmDate, DcrDate) VALUES
              ('1002B', 'H1', '1', '2024-03-04 09:00:00', '2024-03-04 11:00:00'),
              ('1003D', 'H1', '1', '2024-02-28 08:00:00', '2024-03-02 15:00:00');
        )");
        if (!f.db().procedures().contains(QStringLiteral("Medicare.Medic_GetDoctorType")))
            reference::registerReferenceProcedures(f.db().procedures());
        for (const auto& [v, expected] : {std::pair{visit, visited}, std::pair{QStringLiteral("1002B"), visitFiled},
                                          std::pair{QStringLiteral("1003D"), directFiled}}) {
            ASSERT_TRUE(rec.Load(v));
            // The doctors' order window, opened from the claim's entry.
            reference::frmDoctorType& order = reference::frmDoctorType::instance();
            order.setIdNum(v);
            order.Form_Load();
            const std::pair<const char*, QDateTime> visitReaders[] = {
                {"GetClaimDischargeDate (the computation windows)",
                 db::parseDateTime(shared::GetClaimDischargeDate(v))},
                {"doctors' order window", db::parseDateTime(order.txtDcrDate->text().trimmed())},
                {"Form II / entry window (claimDischarge)",
                 shared::claimDischarge(rec.IdNum, rec.DischargeDate, rec.AdmissionDate)},
                {"eClaims file (claimDischargeSql)",
                 sqlDischarge(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient A WHERE A.IDNum = ?")
                                  .arg(db::claimDischargeSql(QStringLiteral("A"))),
                              {v})},
                {"temp.ClaimPeople", sqlDischarge(QStringLiteral("SELECT DcrDate FROM temp.ClaimPeople WHERE IDNum = ?"), {v})},
            };
            for (const auto& [reader, read] : visitReaders)
                EXPECT_EQ(read.toString(Qt::ISODate), expected.toString(Qt::ISODate)) << v.toStdString() << ": " << reader;
        }
        const QDate day = c.expected.date();
        // The statements behind the printed lists and the warning at sign-in, as the program registers them.
        if (!f.db().procedures().contains(QStringLiteral("Medicare.MedicRep_PatientsWithClaims")))
            shared::registerProcedures(f.db().procedures());
        if (!f.db().procedures().contains(QStringLiteral("Medicare.Medic_CheckNearlyElapsedClaims")))
            shell::registerProcedures(f.db().procedures());
        // The nearly elapsed claims are those whose 60 days end within the next 15.
        f.db().setClock([day] { return QDateTime(day.addDays(50), QTime(9, 0)); });
        const auto print = [&](const char* file, const std::map<QString, QVariant>& asked) {
            report::ReportEngine engine(f.db());
            auto opened = engine.OpenReport(QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).filePath(QLatin1String(file)));
            for (const auto& [name, value] : asked) opened->setParameterValue(name, value);
            auto data = std::make_unique<report::ReportData>(*opened);
            data->readAll();
            return std::pair{std::move(opened), std::move(data)};
        };
        const auto period = [](const char* from, const char* to, const QDate& d,
                               std::map<QString, QVariant> more = {}) {
            more[QLatin1String(from)] = d;
            more[QLatin1String(to)] = d;
            return more;
        };
        struct Listed {
            const char* file;
            const char* discharge;
            bool byPeriod;  // asked for a period of discharges (else the letter or the days left)
            std::map<QString, QVariant> other;
        };
        const Listed lists[] = {
            {"UntaggedClaims.rpt", "DcrDate", true, {}},
            {"UnPrintedClaims.rpt", "DcrDate", true, {{QStringLiteral("@TYPE"), QStringLiteral("0")}}},
            {"UntransmittedClaims.rpt", "DcrDate", true, {{QStringLiteral("@TYPE"), QStringLiteral("0")}}},
            {"NotYetTransmitted.rpt", "Discharged", true, {}},
            {"NotYetTransmitted_byDoctor.rpt", "Discharged", true, {}},
            {"PHICLapsingDetailed.rpt", "DcrDate", true, {}},
            {"UnpaidCharges.rpt", "Discharged", true,
             {{QStringLiteral("@STRTYPE"), QStringLiteral("4")}, {QStringLiteral("@STRMEDTYPE"), QString()}}},
            {"NearlyElapsedClaims.rpt", "DcrDate", false, {}},
            {"ReportPHICPatientsWithClaims.rpt", "Discharged", true, {}},
            {"ReportPHICPatientsWithClaims_Formated.rpt", "Discharged", true, {}},
            {"LogBook.rpt", "DcrDate", true, {{QStringLiteral("@USERID"), QStringLiteral("CLERK1")}}},
            {"Transmittal3.rpt", "DcrDate", false, {{QStringLiteral("@STRUSERID"), QStringLiteral("CLERK1")}}},
            {"Transmittal3LongPaper.rpt", "DcrDate", false, {{QStringLiteral("@STRUSERID"), QStringLiteral("CLERK1")}}},
            {"Transmittal3Refiled.rpt", "DcrDate", false, {{QStringLiteral("@STRUSERID"), QStringLiteral("CLERK1")}}},
            {"TransmittalTBDots.rpt", "DcrDate", false, {{QStringLiteral("@STRUSERID"), QStringLiteral("CLERK1")}}},
        };
        for (const Listed& l : lists) {
            const bool strNamed = QLatin1String(l.file).startsWith(QLatin1String("Unpaid"));
            const char* from = strNamed ? "@STRSTARTDATE" : "@STARTDATE";
            const char* to = strNamed ? "@STRENDDATE" : "@ENDDATE";
            const auto listedOn = [&](const QDate& asked, const QString& claim) {
                const auto [shown, data] = print(l.file, l.byPeriod ? period(from, to, asked, l.other) : l.other);
                for (int row = 0; row < data->rowCount(); ++row)
                    if (data->field(row, QStringLiteral("IDNum")).toString().trimmed() == claim)
                        return db::parseDateTime(data->field(row, QLatin1String(l.discharge)).toString());
                return QDateTime();
            };
            EXPECT_EQ(listedOn(day, id), c.expected) << l.file;
            if (l.byPeriod && filed.date() != day) {
                EXPECT_FALSE(listedOn(filed.date(), id).isValid()) << l.file << " lists it on the day filed";
            }
            if (QLatin1String(l.file) != QLatin1String("NearlyElapsedClaims.rpt")) {
                EXPECT_EQ(listedOn(visited.date(), visit), visited) << l.file << " of a visit without a discharge";
            }
        }
        // The warning at sign-in names the claims the printed list of nearly elapsed claims names, with
        // the days it prints.
        {
            const auto [shown, printed] = print("NearlyElapsedClaims.rpt", {});
            std::map<QString, int> listed;
            for (int row = 0; row < printed->rowCount(); ++row)
                listed[printed->field(row, QStringLiteral("IDNum")).toString().trimmed()] =
                    printed->field(row, QStringLiteral("DaysLeft")).toInt();
            const db::Recordset warned =
                f.db().call(QStringLiteral("Medicare..Medic_CheckNearlyElapsedClaims"), {QString()});
            std::map<QString, int> warning;
            for (int row = 0; row < warned.recordCount(); ++row)
                warning[warned.at(row, 0).toText().trimmed()] = warned.at(row, 5).toText().toInt();
            EXPECT_EQ(warning, listed);
            EXPECT_EQ(warning[id], 10);
        }
        // The lists by the day the claim's 60 days end, and by kind of case: on that day alone.
        for (const QDate& asked : {day, filed.date()}) {
            const int expected = asked == day ? 1 : 0;
            const auto [s, lapsing] = print("PHICLapsingScheduler.rpt", period("@STARTDATE", "@ENDDATE", asked));
            int claims = 0;
            for (int row = 0; row < lapsing->rowCount(); ++row) {
                EXPECT_EQ(lapsing->field(row, QStringLiteral("Deadline")).toDate(), day.addDays(60));
                claims += lapsing->field(row, QStringLiteral("Claims")).toInt();
            }
            EXPECT_EQ(claims, expected) << "PHICLapsingScheduler.rpt " << asked.toString(Qt::ISODate).toStdString();
            for (const auto& [file, from, to] :
                 {std::tuple{"MedicareClaimsClassification.rpt", "@STRSTARTDATE", "@STRENDDATE"},
                  std::tuple{"MedicareYearlyClassification.rpt", "@STARTDATE", "@ENDDATE"}}) {
                const auto [k, kinds] = print(file, period(from, to, asked));
                claims = 0;
                for (int row = 0; row < kinds->rowCount(); ++row)
                    claims += kinds->field(row, QStringLiteral("Claims")).toInt();
                EXPECT_EQ(claims, expected) << file << " " << asked.toString(Qt::ISODate).toStdString();
            }
        }
    }
}
