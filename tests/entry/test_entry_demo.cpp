/*
 * Builds a demo hospital in a test database, signs its billing clerk in, and opens the three
 * generations of entry window on claims found by query rather than by fixed number. Setup runs in
 * a strict order: fill the database, take its connection, register the procedures on it, move it
 * into the session, open and log in, then connect the shared components. After that, windows and
 * checks share the session's one connection, so a query sees what a window has just saved. The
 * first three tests compare grids with the number and kind of stored doctors, scripting a reply
 * where a doctor has no row. The last two check that different readers of a claim's discharge
 * agree.
 */
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTabWidget>

#include "EntryFixture.h"
#include "demo/DemoHospital.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/procedures.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "platform/hospital/PasswordScrambler.h"
#include "platform/ui/EntryGrid.h"
#include "reference/procedures.h"
#include "platform/db/Value.h"
#include "reportviewer/procedures.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimDischarge.h"
#include "shell/store.h"
#include "transmittal/eclaims_store.h"
#include "transmittal/procedures.h"
#include "shared/HospitalComponents.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

namespace {

// The demo hospital, its billing clerk signed in.
struct DemoClerk {
    // Members are destroyed in reverse order, so the scope holding the session goes before the
    // database it was signed in to.
    testing_support::TestDatabase database;
    shared::ContextScope scope;
    // A constructor cannot use the ASSERT macros, so success is kept here and each test asserts it
    // before touching db().
    bool signedIn = false;
    DemoClerk() {
        demo::DemoOptions options;
        options.today = QDate(2014, 3, 5);
        // The demo is written through database.db() first, because take() then hands the
        // connection over to the session.
        testing_support::buildDemoHospital(database.db(), options);
        auto connection = database.take();
        // Procedures go on while the connection is still held here; once it is moved into the
        // session below, this local must not be used again.
        shared::registerProcedures(connection->procedures());
        reportviewer::registerProcedures(connection->procedures());
        entry::registerEntryProcedures(connection->procedures());
        reference::registerReferenceProcedures(connection->procedures());
        scope.context().session = testing_support::makeSession(std::move(connection));
        scope.context().session->setPasswordDeptCode("8");
        // The && stops at a failed open, so the login is tried only on an open database.
        signedIn =
            scope.context().session->openDatabase() && scope.context().session->logIn("CLERK1", "clerk1");
        // Needs the open session's connection string, hence only after a successful login.
        if (signedIn) shared::connectHospitalComponents(db().connectionString());
    }
    // The reference belongs to the session in the scope and must not outlive this object.
    db::Connection& db() { return scope.context().db(); }
};

// Opens a window on a claim with sixteen doctors: every doctor has its row.
void loadFullGrid(entry::EntryWindow& w, const QString& id) {
    // The number has to be set before Form_Load, which fills the window from it.
    w.setIdNum(id);
    w.Form_Load();
    // Doctors the grid has no row for are gathered in unplacedDoctors, so an empty list together
    // with sixteen filled rows means none was left out.
    EXPECT_TRUE(w.unplacedDoctors.isEmpty());
    // Column 1 holds the doctor's code. Doctor rows count from 1, so row 0 is not checked.
    for (int row = 1; row <= 16; ++row) EXPECT_FALSE(w.geDoctors->TextMatrix(row, 1).isEmpty()) << row;
}

// The entry window on the demo hospital, signed in as its billing clerk.
TEST(EntryOnTheDemo, TheClaimWithSixteenDoctorsFillsTheWholeDoctorGrid) {
    DemoClerk clerk;
    ASSERT_TRUE(clerk.signedIn);
    db::Connection& c = clerk.db();
    const QString id = c.query("SELECT IDNum FROM Medicare.tbMedDoctors GROUP BY IDNum HAVING count(*) = 16")
                           .at(0, 0)
                           .toText();

    // Declared before the windows, so it is in place while they load and is destroyed after them.
    testing_support::ScriptedResponder responder;
    entry::frmEntryACR w;
    loadFullGrid(w, id);
    // The window as the clerk sees it, at the size it opens at.
    expectEveryTabShownWhole(w, QStringLiteral("frmEntryACR-demo"));

    // New claims: an admission, a hemodialysis visit and an emergency-room visit never entered.
    const struct {
        // Used in failure messages and the screenshot's file name, and it selects the extra
        // hemodialysis check below.
        const char* name;
        const char* sql;
    } fresh[] = {
        {"admission",
         "SELECT A.IDNum FROM Patient_Data.tbPatient A WHERE A.DcrDate IS NOT NULL AND NOT EXISTS "
         "(SELECT 1 FROM Medicare.tbMedPatient P WHERE P.IDNum = A.IDNum) LIMIT 1"},
        {"hemodialysis",
         "SELECT O.IDNum FROM Patient_Data.tbOutPatient O WHERE ifnull(O.HemoNum, '') <> '' AND NOT "
         "EXISTS (SELECT 1 FROM Medicare.tbMedPatient P WHERE P.IDNum = O.IDNum) LIMIT 1"},
        {"er",
         "SELECT O.IDNum FROM Patient_Data.tbOutPatient O WHERE ifnull(O.ERNum, '') <> '' AND NOT EXISTS "
         "(SELECT 1 FROM Medicare.tbMedPatient P WHERE P.IDNum = O.IDNum) LIMIT 1"},
    };
    for (const auto& f : fresh) {
        const db::Recordset rs = c.query(QString::fromLatin1(f.sql));
        // A kind of which the demo has no unclaimed case is skipped, not failed.
        if (rs.isEmpty()) continue;
        entry::frmEntryACR n;
        n.setIdNum(rs.at(0, 0).toText());
        n.Form_Load();
        EXPECT_EQ(n.txtPatInfo[0]->text(), rs.at(0, 0).toText()) << f.name;
        EXPECT_FALSE(n.txtPatInfo[2]->text().isEmpty()) << f.name;
        // Wrapped in QLatin1String so that the characters are compared; a bare == on two char
        // pointers would compare addresses.
        if (QLatin1String(f.name) == QLatin1String("hemodialysis")) {
            EXPECT_EQ(n.txtAdmDx->text(), "ESRD ON HD");
        }
        // The window is shown and its second tab chosen before the picture is taken, so the
        // picture has that tab in front.
        n.show();
        n.stMed->setCurrentIndex(1);
        testing_support::saveScreenshot(n,
                                        QStringLiteral("frmEntryACR-demo-new-%1").arg(QLatin1String(f.name)));
    }
}

// The second generation's window on the demo's claims between the two forms dates.
TEST(EntryOnTheDemo, TheSecondGenerationsClaimsOpenAsStored) {
    DemoClerk clerk;
    ASSERT_TRUE(clerk.signedIn);
    db::Connection& c = clerk.db();
    // The date that parts the first two generations: this test takes admissions on or after it,
    // the first generation's test those before it.
    const QString forms =
        c.query("SELECT FormsImplementationDate FROM Medicare.tbMedHospital").at(0, 0).toText();
    // Later claims would also meet the condition; the order by admission with LIMIT 1 takes the
    // earliest one.
    const QString full =
        c.query(
             "SELECT D.IDNum FROM Medicare.tbMedDoctors D JOIN Patient_Data.tbPatient A ON A.IDNum = D.IDNum "
             "WHERE A.AdmDate >= ? GROUP BY D.IDNum HAVING count(*) = 16 ORDER BY A.AdmDate LIMIT 1",
             {forms})
            .at(0, 0)
            .toText();
    testing_support::ScriptedResponder responder;
    {
        entry::frmEntry w;
        loadFullGrid(w, full);
        // Rows run from 0 to 31, so row 31 checked next is the last one and a full list reaches
        // the grid's end.
        EXPECT_EQ(w.geDx->Rows(), 32);
        EXPECT_EQ(w.geDx->TextMatrix(31, 2), "J18.9");
        expectEveryTabShownWhole(w, QStringLiteral("frmEntry-demo"));
    }
    // A fifth surgeon is named for the clerk and keeps its stored row.
    const QString fifth =
        c.query("SELECT IDNum FROM Medicare.tbMedDoctors WHERE DocType = 'S5'").at(0, 0).toText();
    {
        // Queued before the window exists, so the answer is waiting whenever the message comes up.
        responder.expectMessage("left out", ui::Answer::Ok);
        entry::frmEntry w;
        w.setIdNum(fifth);
        w.Form_Load();
        EXPECT_EQ(w.unplacedDoctors.size(), 1);
        // The doctor without a row does not push out those who have one: row 14 is still filled.
        EXPECT_EQ(w.geDoctors->TextMatrix(14, 1).isEmpty(), false);
        w.cmdSave_Click();
        EXPECT_TRUE(w.blnEntrySaved);
    }
    // Exactly 1: the save must neither drop the row of the doctor it could not show nor store it
    // twice.
    EXPECT_EQ(
        c.query("SELECT count(*) FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocType = 'S5'", {fifth})
            .at(0, 0)
            .toInt(),
        1);
    // O'BRIEN's claim, his footer and his member number with dashes.
    {
        entry::frmEntry w;
        // The doubled apostrophe is SQL's escape for a single one. Footer and name both carry an
        // apostrophe, so loading and saving must cope with quotes inside values.
        w.setIdNum(
            c.query("SELECT IDNum FROM Medicare.tbMedFooterRemarks WHERE FooterRemarks = 'Doctor''s note'")
                .at(0, 0)
                .toText());
        w.Form_Load();
        EXPECT_EQ(w.txtPatInfo[2]->text(), "O'BRIEN");
        EXPECT_EQ(w.txtMemNumber->text(), "07-000112233-4");
        EXPECT_EQ(w.txtMember[0]->text(), "O'BRIEN");
        // Printing has to leave the claim saved: the flag is checked with no separate click on
        // Save.
        w.cmdPrintClaim_Click();
        EXPECT_TRUE(w.blnEntrySaved);
    }
    // New admissions: with listed doctors, with an attending doctor only, with neither; and a
    // hemodialysis visit.
    const QString unclaimed = QStringLiteral(
        " NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient P WHERE P.IDNum = A.IDNum) AND A.AdmDate >= ? AND "
        "A.AdmDate < (SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital) ORDER BY A.AdmDate "
        "LIMIT 1");
    // Ends in AND, to be joined in front of the next condition. With NOT before it, only the
    // EXISTS is negated: "NOT EXISTS (...) AND ifnull(...) <> '' AND NOT EXISTS (...)". The piece
    // above starts with a space for the same joining, expects the patient table under the alias A
    // and takes one parameter, the forms date.
    const QString bills = QStringLiteral(
        "EXISTS (SELECT 1 FROM Billing.tbBillDailyBill B WHERE B.IDNum = A.IDNum AND B.RevenueID = 'FD') "
        "AND");
    const struct {
        QString sql;
        // These two flags set the bounds on filled rows below; a case with both false expects an
        // empty grid.
        bool listed, attending;
    } fresh[] = {
        {"SELECT A.IDNum FROM Patient_Data.tbPatient A WHERE " + bills + unclaimed, true, false},
        {"SELECT A.IDNum FROM Patient_Data.tbPatient A WHERE NOT " + bills +
             " ifnull(A.AttendingDoctor1, '') <> '' AND" + unclaimed,
         false, true},
        {"SELECT A.IDNum FROM Patient_Data.tbPatient A WHERE NOT " + bills +
             " ifnull(A.AttendingDoctor1, '') = '' AND" + unclaimed,
         false, false},
    };
    for (const auto& f : fresh) {
        const db::Recordset rs = c.query(f.sql, {forms});
        // Unlike the case rate window's test, a missing kind of admission fails here.
        ASSERT_FALSE(rs.isEmpty()) << f.sql.toStdString();
        entry::frmEntry n;
        n.setIdNum(rs.at(0, 0).toText());
        n.Form_Load();
        int filled = 0;
        for (int row = 1; row <= 16; ++row) filled += n.geDoctors->TextMatrix(row, 1).isEmpty() ? 0 : 1;
        // Listed doctors fill two rows or more; the attending doctor row 1 alone; neither none.
        const int least = f.listed ? 2 : f.attending ? 1 : 0;
        // Without listed doctors the upper bound equals the lower, so the two checks pin the count
        // exactly: 1 to 1 for an attending doctor, 0 to 0 for neither. With listed doctors it may
        // be 2 to 16.
        const int most = f.listed ? 16 : least;
        EXPECT_GE(filled, least);
        EXPECT_LE(filled, most);
    }
    // The visit table takes the alias A too, because the shared condition refers to A.IDNum and
    // A.AdmDate.
    const db::Recordset visit = c.query(
        "SELECT A.IDNum FROM Patient_Data.tbOutPatient A WHERE ifnull(A.HemoNum, '') <> '' AND" + unclaimed,
        {forms});
    ASSERT_FALSE(visit.isEmpty());
    entry::frmEntry hemo;
    hemo.setIdNum(visit.at(0, 0).toText());
    hemo.Form_Load();
    EXPECT_EQ(hemo.txtAdmDx->text(), "ESRD ON HD");
    // Column 2 of the diagnosis grid holds the code; the hemodialysis visit gets its first
    // diagnosis row filled as well as the admitting diagnosis.
    EXPECT_EQ(hemo.geDx->TextMatrix(1, 2), "N-18.0");
}

}  // namespace

// The first generation's window on the demo's claims before the forms date.
TEST(EntryOnTheDemo, TheFirstGenerationsClaimsAndAdmissionsOpen) {
    DemoClerk clerk;
    ASSERT_TRUE(clerk.signedIn);
    db::Connection& c = clerk.db();
    const QString forms =
        c.query("SELECT FormsImplementationDate FROM Medicare.tbMedHospital").at(0, 0).toText();
    // Binds the forms date to one placeholder, so each query passed in must hold exactly one.
    // Those that do not depend on the date carry "? <> ''" just to use it up. Returns the first
    // cell of the first row.
    auto before = [&](const char* sql) {
        return c.query(QString::fromLatin1(sql), {forms}).at(0, 0).toText();
    };
    testing_support::ScriptedResponder responder;
    {
        // Five doctors of each kind and nineteen diagnoses.
        entry::frmOldEntry w;
        w.setIdNum(
            before("SELECT D.IDNum FROM Medicare.tbMedDoctors D JOIN Patient_Data.tbPatient A ON "
                   "A.IDNum = D.IDNum WHERE A.AdmDate < ? GROUP BY D.IDNum HAVING count(*) = 15"));
        w.resize(884, 702);
        w.Form_Load();
        EXPECT_TRUE(w.unplacedDoctors.isEmpty());
        // This grid is checked over fifteen rows, against sixteen in the later two windows.
        for (int row = 1; row <= 15; ++row) EXPECT_FALSE(w.geDoctors->TextMatrix(row, 1).isEmpty()) << row;
        // Column 1 holds the description and column 2 the code; the nineteenth diagnosis must
        // arrive with both.
        EXPECT_EQ(w.geDx->TextMatrix(19, 1), "PNEUMONIA, MODERATE RISK (19)");
        EXPECT_EQ(w.geDx->TextMatrix(19, 2), "J18.9");
        expectEveryTabShownWhole(w, QStringLiteral("frmOldEntry-demo"));
    }
    {
        // A sixth physician is named for the clerk and stays stored.
        const QString id = before(
            "SELECT D.IDNum FROM Medicare.tbMedDoctors D JOIN Medicare.tbMedPatient P ON P.IDNum = D.IDNum "
            "JOIN Patient_Data.tbPatient A ON A.IDNum = D.IDNum WHERE A.AdmDate < ? AND D.DocType = 'P6'");
        responder.expectMessage("left out");
        entry::frmOldEntry w;
        w.setIdNum(id);
        w.Form_Load();
        EXPECT_EQ(w.unplacedDoctors.size(), 1);
        // Physicians take rows 1, 4, 7, 10 and 13, as the "six physicians" case below shows, so
        // row 13 is the fifth one's and a sixth has nowhere to go.
        EXPECT_EQ(w.geDoctors->TextMatrix(13, 1).isEmpty(), false);
        w.cmdSave_Click();
        EXPECT_TRUE(w.blnEntrySaved);
        // P5 was shown and P6 was not; a count of 2 means the save kept both.
        EXPECT_EQ(
            c.query("SELECT count(*) FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocType IN ('P5', 'P6')",
                    {id})
                .at(0, 0)
                .toInt(),
            2);
    }
    const struct {
        const char* name;
        const char* sql;
        QList<int> rows;  // the doctor rows filled
    } fresh[] = {
        {"ranked surgeons",
         "SELECT IDNum FROM Medicare.tbMedDoctors WHERE DocType = 'S' AND ? <> '' GROUP BY IDNum HAVING "
         "count(*) = 4",
         {2, 11}},
        {"six physicians",
         "SELECT D.IDNum FROM Medicare.tbMedDoctors D WHERE ? <> '' AND NOT EXISTS (SELECT 1 FROM "
         "Medicare.tbMedPatient P WHERE P.IDNum = D.IDNum) GROUP BY D.IDNum HAVING count(*) = 6",
         {1, 4, 7, 10, 13}},
        {"visit with a second surgeon",
         "SELECT IDNum FROM Medicare.tbMedDoctors WHERE DocType = 'S2' AND IDNum LIKE '%B' AND "
         "ifnull(ServicePerformed, '') <> 'HEMODIALYSIS' AND ? <> ''",
         {1}},
        {"neither listed nor attending",
         "SELECT A.IDNum FROM Patient_Data.tbPatient A WHERE A.AdmDate < ? AND A.DcrDate IS NOT NULL AND "
         "A.AttendingDoctor1 IS NULL AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient P WHERE P.IDNum = "
         "A.IDNum) AND NOT EXISTS (SELECT 1 FROM Billing.tbBillDailyBill B WHERE B.IDNum = A.IDNum AND "
         "B.RevenueID = 'FD') ORDER BY A.AdmDate DESC LIMIT 1",
         {}},
    };
    for (const auto& f : fresh) {
        const QString id = before(f.sql);
        ASSERT_FALSE(id.isEmpty()) << f.name;
        // The length of the expected rows stands for "some doctor has no row": ranked surgeons (2
        // rows for four doctors) and six physicians (5 rows). A new case expecting 2 or 5 rows
        // would queue this message too, and if it never appeared the check at the test's end would
        // fail.
        if (f.rows.size() == 5 || f.rows.size() == 2)
            responder.expectMessage("left out");  // no row of theirs
        entry::frmOldEntry w;
        w.setIdNum(id);
        w.Form_Load();
        QList<int> filled;
        for (int row = 1; row <= 15; ++row)
            if (!w.geDoctors->TextMatrix(row, 1).isEmpty()) filled << row;
        // The rows were gathered in ascending order, so comparing the lists catches a doctor on
        // the wrong row as well as a missing one.
        EXPECT_EQ(filled, f.rows) << f.name;
    }
    // A visit claimed without diagnoses shows none, as its Form II and its eClaims file read it:
    // its findings are not put on the claim unseen.
    entry::frmOldEntry visit;
    visit.setIdNum(
        before("SELECT P.IDNum FROM Medicare.tbMedPatient P JOIN Patient_Data.tbOutPatientHistory H ON "
               "H.IDNum = P.IDNum WHERE H.Findings = 'AMOEBIASIS; MILD DEHYDRATION' AND ? <> ''"));
    visit.Form_Load();
    // The findings name two conditions, so the first two rows are where they would show.
    EXPECT_EQ(visit.geDx->TextMatrix(1, 1), "");
    EXPECT_EQ(visit.geDx->TextMatrix(2, 1), "");
    // The "left out" messages queued above must all have come up; one that never appeared fails
    // here.
    EXPECT_TRUE(responder.allAnswered());
}

// A visit stored with no discharge of its own and none recorded by the hospital (the demo's
// transmitted 5000017B and the day's open visits) ends when it began, in every reader alike: the
// entry, the posted list, the lists of a period's discharges and the eClaims file. An untouched
// save of the entry stores that very discharge, and no reader shows anything else after it.
TEST(EntryOnTheDemo, AVisitWithoutADischargeReadsOneWayInEveryReaderBeforeAndAfterAnUntouchedSave) {
    testing_support::TestDatabase database;
    shared::ContextScope scope;
    testing_support::buildDemoHospital(database.db(), demo::DemoOptions{});
    auto connection = database.take();
    shared::registerProcedures(connection->procedures());
    reportviewer::registerProcedures(connection->procedures());
    entry::registerEntryProcedures(connection->procedures());
    reference::registerReferenceProcedures(connection->procedures());
    // Needed in addition to the clerk's usual procedures because this test also writes the eClaims
    // file.
    transmittal::registerTransmittalProcedures(connection->procedures());
    scope.context().session = testing_support::makeSession(std::move(connection));
    scope.context().session->setPasswordDeptCode("8");
    ASSERT_TRUE(scope.context().session->openDatabase() && scope.context().session->logIn("CLERK1", "clerk1"));
    shared::connectHospitalComponents(scope.context().db().connectionString());
    db::Connection& c = scope.context().db();

    // The join keeps visits only, and both discharge columns must be null: the claim's own and the
    // hospital's.
    const db::Recordset visits = c.query(
        "SELECT M.IDNum, ifnull(M.TransmittalNum, '') FROM Medicare.tbMedPatient M JOIN Patient_Data.tbOutPatient O "
        "ON O.IDNum = M.IDNum WHERE M.DcrDate IS NULL AND O.DcrDate IS NULL ORDER BY M.IDNum");
    // Without a visit the loop would not run and the test would pass having checked nothing.
    ASSERT_GE(visits.recordCount(), 1);
    bool transmitted = false;
    for (int v = 0; v < visits.recordCount(); ++v) {
        const QString id = visits.at(v, 0).toText();
        const QString transmittal = visits.at(v, 1).toText().trimmed();
        SCOPED_TRACE(id.toStdString());
        // What each reader shows of the visit's discharge, as text.
        const auto readers = [&] {
            // The order is fixed and the checks below index it: 0 the claim's discharge
            // expression, 1 the posted list, 2 the period's discharges, 3 the eClaims file,
            // present only when the visit has a transmittal number.
            QStringList read;
            read << c.query(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient H WHERE H.IDNum = ?")
                                .arg(shared::claimDischargeSql(QStringLiteral("H"))),
                            {id})
                        .at(0, 0)
                        .toText();
            const db::ListQuery posted = shell::store::postedListQuery(id, 0, 0, 0);
            const db::Recordset p = c.query(posted.rows.sql, posted.rows.params);
            // If the visit is missing from the list, this text takes the date's place and fails
            // the comparison, keeping the later entries at their positions.
            QString listed = QStringLiteral("not listed");
            for (int r = 0; r < p.recordCount(); ++r)
                if (p.at(r, "IdNum").toText().trimmed() == id) listed = p.at(r, "Discharged").toText();
            read << listed;
            // The inner %1 marks are left for claimsDischargedSql to fill with its discharge
            // expression. The parameters mix numbered and plain marks: after ?1 and ?2 the plain ?
            // counts as the third, so the two dates come first and the id last.
            const db::Recordset day =
                c.query(QStringLiteral("SELECT Discharged FROM (%1) WHERE IDNum = ?")
                            .arg(shared::claimsDischargedSql(QStringLiteral("%1 >= ?1 AND %1 < ?2"))),
                        {QStringLiteral("1990-01-01"), QStringLiteral("2100-01-01"), id});
            // Exactly one row is expected. None or a duplicate yields a text such as "0 rows" or
            // "2 rows", which cannot match the admission date.
            read << (day.recordCount() == 1 ? day.at(0, 0).toText() : QStringLiteral("%1 rows").arg(day.recordCount()));
            if (!transmittal.isEmpty()) {
                // The folder is deleted with this object; the file is declared after it and so is
                // closed first.
                QTemporaryDir folder;
                QFile file(transmittal::writeEClaimsFile(folder.path(), transmittal).path);
                EXPECT_TRUE(file.open(QIODevice::ReadOnly));
                // This attribute is cut out of the file's text, so the comparison before and after
                // the save rests on the rest of the content.
                static const QRegularExpression number(QStringLiteral("pHospitalTransmittalNo=\"[^\"]*\""));
                read << QString::fromUtf8(file.readAll()).remove(number);
            }
            return read;
        };
        entry::frmEntryACR w;
        w.setIdNum(id);
        w.Form_Load();
        // The window shows date and time in two separate boxes; joined, they are compared with the
        // admission to the full time, not just the day.
        const QDateTime shown(w.dtpDcr->date(), w.dpDcrTime->time());
        const QDateTime admitted = c.query("SELECT AdmDate FROM Patient_Data.tbOutPatient WHERE IDNum = ?", {id})
                                       .at(0, 0)
                                       .toDateTime();
        EXPECT_EQ(shown, admitted);
        // Read before the save, while the claim's own discharge is still null, so the readers must
        // work it out themselves.
        const QStringList before = readers();
        EXPECT_EQ(db::parseDateTime(before.at(0)), admitted);
        // The list shows the day alone, month first: an admission on 5 March 2014 reads 03/05/2014
        // here and 03-05-2014 in the file.
        EXPECT_EQ(before.at(1), admitted.toString(QStringLiteral("MM/dd/yyyy")));
        EXPECT_EQ(db::parseDateTime(before.at(2)), admitted);
        if (before.size() > 3) {
            transmitted = true;
            EXPECT_TRUE(before.at(3).contains(
                QStringLiteral("pDischargeDate=\"%1\"").arg(admitted.toString(QStringLiteral("MM-dd-yyyy")))));
        }
        // Nothing was typed, so whatever the save stores comes from what the window showed at
        // opening.
        w.cmdSave_Click();
        ASSERT_TRUE(w.blnEntrySaved);
        // The column was null before; it must now hold the admission's date and time.
        EXPECT_EQ(db::parseDateTime(
                      c.query("SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = ?", {id}).at(0, 0).toText()),
                  admitted);
        // Compares the whole lists, the file's text included, so a change anywhere else in the
        // file fails too.
        EXPECT_EQ(readers(), before);
    }
    // Makes sure at least one visit went through the eClaims file check, which is skipped for
    // visits without a transmittal number.
    EXPECT_TRUE(transmitted);
}

// A direct filer stored without a discharge has none in every reader: the lists' reader and the one
// the claim form and the transmittal read a claim's discharge by (only a visit ends when it began).
TEST(EntryOnTheDemo, ADirectFilerWithoutADischargeReadsNoneInEveryReader) {
    testing_support::TestDatabase database;
    shared::ContextScope scope;
    testing_support::buildDemoHospital(database.db(), demo::DemoOptions{});
    auto connection = database.take();
    shared::registerProcedures(connection->procedures());
    scope.context().session = testing_support::makeSession(std::move(connection));
    scope.context().session->setPasswordDeptCode("8");
    ASSERT_TRUE(scope.context().session->openDatabase() && scope.context().session->logIn("CLERK1", "clerk1"));
    shared::connectHospitalComponents(scope.context().db().connectionString());
    db::Connection& c = scope.context().db();

    // Column 1 is the stored discharge as text, column 3 what the lists' SQL expression makes of
    // the same row. The %D in the LIKE pattern is untouched by arg(), which replaces only a
    // percent sign followed by a number.
    const db::Recordset filers = c.query(QStringLiteral("SELECT H.IDNum, ifnull(H.DcrDate, ''), H.AdmDate, %1 FROM "
                                                        "Medicare.tbMedPatient H WHERE H.IDNum LIKE '%D' ORDER BY H.IDNum")
                                             .arg(shared::claimDischargeSql(QStringLiteral("H"))));
    int withoutOne = 0;
    for (int r = 0; r < filers.recordCount(); ++r) {
        const QString id = filers.at(r, 0).toText();
        SCOPED_TRACE(id.toStdString());
        // The C++ reader gets the same stored discharge and admission as the SQL expression, so
        // both judge the same claim.
        const QDateTime read = shared::claimDischarge(id, filers.at(r, 1).toText(), filers.at(r, 2).toDateTime());
        const QString listed = filers.at(r, 3).toText();
        // Where the SQL expression gives nothing, the C++ reader must return an invalid date
        // instead of falling back on the admission; otherwise both must give the same moment.
        if (listed.isEmpty()) {
            ++withoutOne;
            EXPECT_FALSE(read.isValid()) << read.toString(Qt::ISODate).toStdString();
        } else {
            EXPECT_EQ(read, db::parseDateTime(listed));
        }
    }
    EXPECT_GE(withoutOne, 1);  // the demo's 9000002D
}
