#include "ClaimPeople.h"

namespace db {

namespace {

// "LAST, FIRST MIDDLE" of the name columns of `alias`, without a comma when either side is empty.
QString claimNameOfColumns(const QString& alias) {
    const QString last = QStringLiteral("trim(ifnull(%1.LastName, ''))").arg(alias);
    const QString rest =
        QStringLiteral("trim(trim(ifnull(%1.FirstName, '')) || ' ' || trim(ifnull(%1.MiddleName, '')))")
            .arg(alias);
    return QStringLiteral("%1 || CASE WHEN %1 = '' OR %2 = '' THEN '' ELSE ', ' END || %2").arg(last, rest);
}

QString claimDateSql(const QString& alias, const char* column) {
    return QStringLiteral(
               "coalesce(%1.%2, (SELECT ClaimStayA.%2 FROM Patient_Data.tbPatient ClaimStayA WHERE "
               "ClaimStayA.IDNum "
               "= %1.IDNum), (SELECT ClaimStayO.%2 FROM Patient_Data.tbOutPatient ClaimStayO WHERE "
               "ClaimStayO.IDNum = %1.IDNum))")
        .arg(alias, QLatin1String(column));
}

}  // namespace

QString noNameOnFile() { return QStringLiteral("(no name on file)"); }

QString claimPatientNameSql(const QString& header, const QString& hospNum) {
    const QString master =
        QStringLiteral("(SELECT nullif(%1, '') FROM Patient_Data.tbMaster NM WHERE NM.HospNum = %2)")
            .arg(claimNameOfColumns(QStringLiteral("NM")));
    // The admission's or visit's patient first; the header's own hospital number when the stay's
    // is not in the master file.
    const QString fromMaster =
        !hospNum.isEmpty()
            ? master.arg(hospNum)
            : QStringLiteral("coalesce(%1, %2)")
                  .arg(master.arg(
                           QStringLiteral(
                               "coalesce((SELECT NA.HospNum FROM Patient_Data.tbPatient NA WHERE NA.IDNum = "
                               "%1.IDNum), (SELECT NV.HospNum FROM Patient_Data.tbOutPatient NV WHERE "
                               "NV.IDNum = %1.IDNum))")
                               .arg(header)),
                       master.arg(header + QStringLiteral(".HospNum")));
    return QStringLiteral(
               "(CASE WHEN trim(ifnull(%1.LastName, '') || ifnull(%1.FirstName, '')) <> '' THEN %2 "
               "ELSE ifnull(%3, '%4') END)")
        .arg(header, claimNameOfColumns(header), fromMaster, noNameOnFile());
}

QString claimAdmissionSql(const QString& alias) { return claimDateSql(alias, "AdmDate"); }

QString claimDischargeSql(const QString& alias) { return claimDateSql(alias, "DcrDate"); }

QString claimPeopleViewSql() {
    return QStringLiteral(
               "CREATE TEMP VIEW IF NOT EXISTS ClaimPeople AS SELECT CP.IDNum AS IDNum, %1 AS PatientName, "
               "%2 AS AdmDate, %3 AS DcrDate FROM Medicare.tbMedPatient CP")
        .arg(claimPatientNameSql(QStringLiteral("CP")), claimAdmissionSql(QStringLiteral("CP")),
             claimDischargeSql(QStringLiteral("CP")));
}

}  // namespace db
