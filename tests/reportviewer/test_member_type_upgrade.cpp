// A claim an older release left with its member type on its computation alone, its own type
// blank or "0" (no type picked), reads as one type after the upgrade: the entry window opens on it, the payment reports
// and the transmittal lists list it under it. And a claim whose type is stored blank, 0 or with
// blanks around it reads as one type in every reader: its windows, the lists, the transmittal
// lists and the eClaims file.
#include <QComboBox>
#include <QDate>

#include "entry/acr/frmEntryACR.h"
#include "entry/common/procedures.h"
#include "platform/db/Connection.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/MemberLookups.h"
#include "shared/procedures.h"
#include "support/OlderSchema.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include "transmittal/procedures.h"
#include <gtest/gtest.h>

namespace {

// The admission numbers a recordset lists in a column.
QStringList listed(const db::Recordset& rs, const char* column) {
    QStringList ids;
    for (int r = 0; r < rs.recordCount(); ++r) ids << rs.at(r, column).toText().trimmed();
    ids.sort();
    return ids;
}

// Claims 1001-1003 of February, transmitted in T1 on 02/20/2014 and paid under OR100 in March,
// with their types stored as `types` says and each computed under `computed`.
void storeTransmittedClaims(db::Connection& c, const QStringList& types, const QList<db::Value>& computed) {
    c.executeScript(R"(
        INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES
            ('H0001', 'DELA CRUZ', 'MARIA'), ('H0002', 'SANTOS', 'PEDRO'), ('H0003', 'REYES', 'ANA');
        INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
            ('1001', 'H0001', '2014-02-10 08:30:00', '2014-02-13 10:00:00'),
            ('1002', 'H0002', '2014-02-11 08:30:00', '2014-02-14 10:00:00'),
            ('1003', 'H0003', '2014-02-12 08:30:00', '2014-02-15 10:00:00');
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, DcrDate, LastName, FirstName,
                                           TagTransmittal, TransDate, TransBatch, BatchType, TransmittalNum) VALUES
            ('1001', 'H0001', '2014-02-10 08:30:00', '2014-02-13 10:00:00', 'DELA CRUZ', 'MARIA',
             1, '2014-02-20 10:00:00', 1, 'O', 'T1'),
            ('1002', 'H0002', '2014-02-11 08:30:00', '2014-02-14 10:00:00', 'SANTOS', 'PEDRO',
             1, '2014-02-20 10:00:00', 1, 'O', 'T1'),
            ('1003', 'H0003', '2014-02-12 08:30:00', '2014-02-15 10:00:00', 'REYES', 'ANA',
             1, '2014-02-20 10:00:00', 1, 'O', 'T1');
        INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID) VALUES
            ('1001', 1200, 2500, 800, 1000, 'CLERK1'),
            ('1002', 1200, 2500, 800, 1000, 'CLERK1'),
            ('1003', 1200, 2500, 800, 1000, 'CLERK1');
        INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid, RoomBoardAmt) VALUES
            ('1001', 'OR100', 1, 882, 18, '2014-03-10', 900),
            ('1002', 'OR100', 2, 500, 0, '2014-03-10', 500),
            ('1003', 'OR100', 3, 700, 0, '2014-03-10', 700);
    )");
    const QStringList ids{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")};
    for (int i = 0; i < ids.size(); ++i) {
        c.execute("UPDATE Medicare.tbMedPatient SET MemberType = ? WHERE IDNum = ?", {types[i], ids[i]});
        c.execute("UPDATE Medicare.tbMedActual SET MemberType = ? WHERE IDNum = ?", {computed[i], ids[i]});
    }
}

}  // namespace

// Stored blank, 0 (what a window that had no type picked stores) or with blanks around it: the
// claim's windows open it on type 1 (2 for " 2 "), and the payment lists, the transmittal lists
// and the eClaims file read it so: each type's list holds it once, and the ticked box no more.
TEST(EveryMemberType, AClaimWhoseTypeIsStoredBlankOrZeroReadsAsOneTypeInEveryReader) {
    testing_support::TestDatabase made;
    testing_support::SignedIn::addUser(made.db(), "CLERK1", "clerk1", "8");
    // 1002 was computed under type 3: the type on the claim stands whatever its computation says.
    storeTransmittedClaims(made.db(), {QStringLiteral(""), QStringLiteral("0"), QStringLiteral(" 2 ")},
                           {db::Value(), db::Value(3), db::Value(2)});
    const QString folder = made.folder();
    made.take().reset();

    shared::ContextScope scope;
    ASSERT_TRUE(testing_support::signInOver(scope.context(), db::Connection::open(folder), "CLERK1", "clerk1"));
    db::Connection& c = scope.context().db();
    shared::registerProcedures(c.procedures());
    reportviewer::registerProcedures(c.procedures());
    transmittal::registerTransmittalProcedures(c.procedures());
    entry::registerEntryProcedures(c.procedures());

    const struct {
        const char* idNum;
        short type;
    } claims[] = {{"1001", 1}, {"1002", 1}, {"1003", 2}};
    for (const auto& k : claims) {
        SCOPED_TRACE(k.idNum);
        EXPECT_EQ(shared::GetClaimMemberType(k.idNum), k.type);
        entry::frmEntryACR w;
        w.setIdNum(k.idNum);
        w.Form_Load();
        EXPECT_EQ(w.cmbType->currentIndex(), k.type - 1);
    }
    const db::Recordset file = c.call("Medicare..MedicRep_PatientXML", {QStringLiteral("T1"), QDate(2014, 2, 20)});
    QStringList sent;
    for (int r = 0; r < file.recordCount(); ++r)
        sent << file.at(r, "PxID").toText() + QLatin1Char('=') + file.at(r, "MembershipType").toText();
    sent.sort();
    EXPECT_EQ(sent.join(' ').toStdString(), "1001=1 1002=1 1003=2");

    const auto payments = [&](const QString& type) {
        return listed(c.call("Medicare..MedicRep_PaymentsOfPeriod",
                             {QStringLiteral("03/01/2014"), QStringLiteral("03/31/2014"), type, QString()}),
                      "IDNum")
            .join(' ')
            .toStdString();
    };
    const auto transmitted = [&](const QString& type) {
        return listed(c.call("MedicTransmittal_List", {QDate(2014, 2, 20), type, QStringLiteral("0"), 1,
                                                       QStringLiteral("O")}),
                      "Adm. #")
            .join(' ')
            .toStdString();
    };
    for (const auto& [type, expected] : std::initializer_list<std::pair<const char*, std::string>>{
             {"1", "1001 1002"}, {"2", "1003"}, {"3", ""}}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(payments(QString::fromLatin1(type)), expected);
        EXPECT_EQ(transmitted(QString::fromLatin1(type)), expected);
    }
    EXPECT_EQ(payments(QStringLiteral("0")), "1001 1002 1003");
}

TEST(UpgradeFromThePreviousRelease, AClaimWhoseTypeWasKeptOnItsComputationReadsAsThatTypeEverywhere) {
    testing_support::TestDatabase made(testing_support::schemaBefore(869));
    testing_support::SignedIn::addUser(made.db(), "CLERK1", "clerk1", "8");
    // 1001: blank on the claim, type 3 on its computation; 1002: blank on both (type 1); 1003:
    // type 2 on the claim, which stands whatever its computation says; 1004: "0" on the claim (no
    // type picked, as blank), type 3 on its computation; 1005: "0" on both (type 1).
    made.db().executeScript(R"(
        INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES
            ('H0001', 'DELA CRUZ', 'MARIA'), ('H0002', 'SANTOS', 'PEDRO'), ('H0003', 'REYES', 'ANA'),
            ('H0004', 'LIM', 'ROSA'), ('H0005', 'TAN', 'LUIS');
        INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
            ('1001', 'H0001', '2014-02-10 08:30:00', '2014-02-13 10:00:00'),
            ('1002', 'H0002', '2014-02-11 08:30:00', '2014-02-14 10:00:00'),
            ('1003', 'H0003', '2014-02-12 08:30:00', '2014-02-15 10:00:00'),
            ('1004', 'H0004', '2014-02-12 08:30:00', '2014-02-15 10:00:00'),
            ('1005', 'H0005', '2014-02-12 08:30:00', '2014-02-15 10:00:00');
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, DcrDate, MemberType, LastName, FirstName,
                                           TagTransmittal, TransDate, TransBatch, BatchType, TransmittalNum) VALUES
            ('1001', 'H0001', '2014-02-10 08:30:00', '2014-02-13 10:00:00', '', 'DELA CRUZ', 'MARIA',
             1, '2014-02-20 10:00:00', 1, 'O', 'T1'),
            ('1002', 'H0002', '2014-02-11 08:30:00', '2014-02-14 10:00:00', NULL, 'SANTOS', 'PEDRO',
             1, '2014-02-20 10:00:00', 1, 'O', 'T1'),
            ('1003', 'H0003', '2014-02-12 08:30:00', '2014-02-15 10:00:00', '2', 'REYES', 'ANA',
             1, '2014-02-20 10:00:00', 1, 'O', 'T1'),
            ('1004', 'H0004', '2014-02-12 08:30:00', '2014-02-15 10:00:00', '0', 'LIM', 'ROSA',
             1, '2014-02-20 10:00:00', 1, 'O', 'T1'),
            ('1005', 'H0005', '2014-02-12 08:30:00', '2014-02-15 10:00:00', '0', 'TAN', 'LUIS',
             1, '2014-02-20 10:00:00', 1, 'O', 'T1');
        INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, MemberType) VALUES
            ('1001', 1200, 2500, 800, 1000, 'CLERK1', 3),
            ('1002', 1200, 2500, 800, 1000, 'CLERK1', NULL),
            ('1003', 1200, 2500, 800, 1000, 'CLERK1', 3),
            ('1004', 1200, 2500, 800, 1000, 'CLERK1', 3),
            ('1005', 1200, 2500, 800, 1000, 'CLERK1', 0);
        INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid, RoomBoardAmt) VALUES
            ('1001', 'OR100', 1, 882, 18, '2014-03-10', 900),
            ('1002', 'OR100', 2, 500, 0, '2014-03-10', 500),
            ('1003', 'OR100', 3, 700, 0, '2014-03-10', 700),
            ('1004', 'OR100', 4, 600, 0, '2014-03-10', 600),
            ('1005', 'OR100', 5, 400, 0, '2014-03-10', 400);
    )");
    const QString folder = made.folder();
    made.take().reset();

    shared::ContextScope scope;
    ASSERT_TRUE(testing_support::signInOver(scope.context(), db::Connection::open(folder), "CLERK1", "clerk1"));
    db::Connection& c = scope.context().db();
    shared::registerProcedures(c.procedures());
    reportviewer::registerProcedures(c.procedures());
    transmittal::registerTransmittalProcedures(c.procedures());
    entry::registerEntryProcedures(c.procedures());

    // The windows' reading.
    const struct {
        const char* idNum;
        short type;
    } claims[] = {{"1001", 3}, {"1002", 1}, {"1003", 2}, {"1004", 3}, {"1005", 1}};
    for (const auto& k : claims) EXPECT_EQ(shared::GetClaimMemberType(k.idNum), k.type) << k.idNum;
    {
        entry::frmEntryACR w;
        w.setIdNum("1001");
        w.Form_Load();
        EXPECT_EQ(w.cmbType->currentIndex(), 2);
    }

    // The payments of March by member type, and the transmittal of 02/20 by member type.
    for (const auto& [type, expected] : std::initializer_list<std::pair<const char*, QStringList>>{
             {"1", {"1002", "1005"}}, {"2", {"1003"}}, {"3", {"1001", "1004"}}}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(listed(c.call("Medicare..MedicRep_PaymentsOfPeriod",
                                {QStringLiteral("03/01/2014"), QStringLiteral("03/31/2014"), QString(type),
                                 QString()}),
                         "IDNum"),
                  expected);
        EXPECT_EQ(listed(c.call("MedicTransmittal_List", {QDate(2014, 2, 20), QString(type), QStringLiteral("0"),
                                                          1, QStringLiteral("O")}),
                         "Adm. #"),
                  expected);
    }
}
