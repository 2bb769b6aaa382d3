// A claim saved while its patient was still confined keeps the record's mark of no discharge
// (01/01/1900) in its header; the hospital discharges him later. The claim's windows then show the
// hospital's discharge, and the lists by discharge day must list the claim on that day.
#include "ReportFixture.h"
#include "platform/db/Connection.h"
#include "shared/procedures.h"

namespace {

// Seeds two stays of one patient that the hospital ended on 02/10/2014 and checks that four report
// procedures place both claims on that day, although neither claim header holds it. The
// constructor registers the procedures if needed and inserts the rows before the test body runs.
// The test then calls each procedure for that one-day period and looks for the claims with
// listed(), or adds up the counts where the result is grouped.
class SavedWhileConfined : public ReportFixture {
  protected:
    SavedWhileConfined() {
        // The presence of this one procedure stands for the whole set, so registration runs only
        // when it is missing.
        if (!db().procedures().contains(QStringLiteral("Medicare.MedicRep_PatientsWithClaims")))
            shared::registerProcedures(db().procedures());
        // The discharge is at 23:59, so a period ending on 02/10 must take in the whole day and
        // not stop at its midnight. 7002 gets no tbMedActual row, yet it has to be listed and
        // counted like 7001.
        db().executeScript(R"(
            INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H7001', 'RIVERA', 'ANA');
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate)
                VALUES ('7001', 'H7001', '2014-02-01 08:00:00', '2014-02-10 23:59:00');
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType, AdmDate, DcrDate)
                VALUES ('7001', 'H7001', '1', '2014-02-01 08:00:00', '1900-01-01 00:00:00');
            INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard) VALUES ('7001', 500);
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate)
                VALUES ('7002', 'H7001', '2014-02-01 08:00:00', '2014-02-10 23:59:00');
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType, AdmDate, DcrDate)
                VALUES ('7002', 'H7001', '1', '2014-02-01 08:00:00', NULL);
        )");
    }
    // Accepts the claim number in either of the first two columns, trimmed, so one helper serves
    // several procedures. An empty result gives false.
    static bool listed(const db::Recordset& rs, const char* id) {
        const QString claim = QLatin1String(id);
        for (int r = 0; r < rs.recordCount(); ++r)
            if (rs.at(r, 0).toText().trimmed() == claim || rs.at(r, 1).toText().trimmed() == claim)
                return true;
        return false;
    }
};

// 7001's header holds the mark of no discharge; 7002's holds none at all (listed either way).
TEST_F(SavedWhileConfined, AClaimSavedBeforeTheDischargeIsListedOnTheHospitalsDischargeDay) {
    const db::Recordset withClaims = db().call(QStringLiteral("Medicare..MedicRep_PatientsWithClaims"),
                                               {QStringLiteral("2014-02-10"), QStringLiteral("2014-02-10")});
    // The day is passed as MM/dd/yyyy here and as ISO text above; both forms have to select the
    // same day.
    const db::Recordset picker = db().call(QStringLiteral("Medicare..Medic_ListPatients_ByDischarges"),
                                           {QString(), QStringLiteral("02/10/2014"), QStringLiteral("02/10/2014"), 1});
    for (const char* id : {"7002", "7001"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(listed(withClaims, id)) << "patients with claims";
        EXPECT_TRUE(listed(picker, id)) << "patient picker by discharges";
    }
    const db::Recordset logbook = db().call(QStringLiteral("Medicare..MedicRep_LogBookList"),
                                            {QStringLiteral("02/10/2014"), QStringLiteral("02/10/2014"),
                                             QStringLiteral("CLERK1"), QString()});
    EXPECT_TRUE(logbook.recordCount() >= 2 && listed(logbook, "7001")) << "insurer logbook";
    const db::Recordset yearly = db().call(QStringLiteral("Medicare..Medic_YearlyClassification"),
                                           {QStringLiteral("02/10/2014"), QStringLiteral("02/10/2014")});
    // The yearly result carries counts and no claim numbers, so the rows are summed: 7001 and 7002
    // make 2.
    int claims = 0;
    for (int r = 0; r < yearly.recordCount(); ++r) claims += yearly.at(r, QStringLiteral("Claims")).toInt();
    EXPECT_EQ(claims, 2) << "yearly classification";
}

}  // namespace
