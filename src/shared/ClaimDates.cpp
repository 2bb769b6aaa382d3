#include "ClaimDates.h"

#include <algorithm>

#include "AdmissionLookups.h"
#include "AppContext.h"
#include "ClaimDischarge.h"
#include "Format.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "platform/hospital/AdmissionNumber.h"

namespace shared {

QString claimAdmissionSql(const QString& alias) { return db::claimAdmissionSql(alias); }

QString claimDischargeSql(const QString& alias) { return db::claimDischargeSql(alias); }

QDateTime visitDischarge(const QDateTime& claim, const QDateTime& hospital, const QDateTime& admitted) {
    const auto real = [&](const QDateTime& d) {
        return d.isValid() && d.date() > QDate(1900, 1, 1) && d >= admitted;
    };
    if (real(claim)) return claim;
    if (hospital.isValid() && hospital.date() > QDate(1900, 1, 1)) {
        const QDateTime recorded(std::max(hospital.date(), admitted.date()), hospital.time());
        if (recorded >= admitted) return recorded;
    }
    return admitted;
}

QDateTime claimDischarge(const QString& idNum, const QString& stored, const QDateTime& admitted) {
    const QDateTime own = stored.trimmed().isEmpty() ? QDateTime() : db::parseDateTime(stored);
    // Only a visit ends when it began; a direct filer, like an admission, has the discharge it was
    // filed with or none, as the lists read it.
    const QString id = idNum.trimmed();
    if (!hospital::isAdmissionNumber(id) && !id.endsWith(QLatin1Char('D')) && admitted.isValid()) {
        const QString recorded = LoadDischargeDate(id);
        return visitDischarge(own, recorded.isEmpty() ? QDateTime() : db::parseDateTime(recorded), admitted);
    }
    // An admission is discharged as its windows show it: by the site's rule over the hospital's
    // discharge (a date it corrects after filing reaches Form II), also where the claim keeps the
    // mark of none.
    if (hospital::isAdmissionNumber(id)) {
        const std::optional<QDateTime> d = admissionDischarge(id, own, admitted);
        if (d && d->isValid()) return *d;
    }
    if (!own.isValid() || own.date() <= QDate(1900, 1, 1)) return {};
    return own;
}

QString stayOrderRefusal(const QDateTime& admitted, const QDateTime& discharged, bool dischargeTimeShown) {
    const auto isDate = [](const QDateTime& d) { return d.isValid() && d.date() > QDate(1900, 1, 1); };
    if (!isDate(admitted) || !isDate(discharged)) return {};
    if (discharged.date() < admitted.date())
        return QStringLiteral("The discharge date %1 is before the admission date %2.")
            .arg(discharged.date().toString(QStringLiteral("MM/dd/yyyy")),
                 admitted.date().toString(QStringLiteral("MM/dd/yyyy")));
    const QTime midnight(0, 0);
    if (discharged.date() > admitted.date() || admitted.time() == midnight ||
        (discharged.time() == midnight && !dischargeTimeShown) || discharged.time() >= admitted.time())
        return {};
    return QStringLiteral("The discharge time %1 is before the admission time %2 of the same day, %3.")
        .arg(discharged.time().toString(QStringLiteral("hh:mm AP")),
             admitted.time().toString(QStringLiteral("hh:mm AP")),
             admitted.date().toString(QStringLiteral("MM/dd/yyyy")));
}

namespace {

// The discharged claims as rows (the claim header's column `key` named `name`, Discharged, then
// `headerColumns` over the header's alias).
QString claimsDischargedSql(const QString& range, const QString& key, const QString& name,
                            const QString& headerColumns) {
    // The parts are disjoint: the claim's own date where its rule reads it (where a site's claim keeps
    // only its time of day, the rule's date in a part of its own; elsewhere an admission's date the
    // hospital corrected after filing, in a part of its own); else the admission's; else the visit's; else,
    // for a visit that records no discharge, the day it began (a visit always ends).
    // A claim without a date of its own takes its stay's: where such claims are few (the claim
    // windows fill the header's dates), they lead and each looks up its stay; where they are many
    // (claims kept before the windows filled them), the period's stays lead and each looks up its
    // claim. The choice is one count over the date's index, bounded, made once per statement;
    // either way the rows are the same.
    const QString fewWithoutDate = QStringLiteral(
        "(SELECT count(*) FROM (SELECT 1 FROM Medicare.tbMedPatient ClaimNoDate WHERE ClaimNoDate.DcrDate IS "
        "NULL LIMIT 5000)) < 5000");
    const QString admission = range.arg(QStringLiteral("StayA.DcrDate"));
    const QString visit = range.arg(QStringLiteral("StayO.DcrDate"));
    const QString noAdmissionDate = QStringLiteral(
        "(SELECT StayA2.DcrDate FROM Patient_Data.tbPatient StayA2 WHERE StayA2.IDNum = ClaimVis.IDNum) "
        "IS NULL");
    const auto columnsOf = [&headerColumns](const char* alias) {
        return headerColumns.isEmpty() ? QString() : headerColumns.arg(QLatin1String(alias));
    };
    const QString own = columnsOf("ClaimOwn"), ofAdmission = columnsOf("ClaimAdm"),
                  ofVisit = columnsOf("ClaimVis");
    return QStringLiteral(
               "SELECT ClaimOwn.{key} AS {name}, ClaimOwn.DcrDate AS Discharged%6 "
               "FROM Medicare.tbMedPatient ClaimOwn WHERE %1 AND {ownRule} IS ClaimOwn.DcrDate "
               "UNION ALL SELECT ClaimOwn.{key}, {ownRule}%6 FROM Medicare.tbMedPatient ClaimOwn WHERE "
               "dischargeTimeKeptBefore() IS NOT NULL AND ClaimOwn.DcrDate IS NOT NULL AND {ownRule} IS NOT "
               "ClaimOwn.DcrDate AND {inOwnRule} "
               "UNION ALL SELECT ClaimAdm.{key}, StayA.DcrDate%7 FROM Patient_Data.tbPatient StayA "
               "CROSS JOIN Medicare.tbMedPatient ClaimAdm ON ClaimAdm.IDNum = StayA.IDNum "
               "WHERE dischargeTimeKeptBefore() IS NULL AND %2 AND ClaimAdm.DcrDate IS NOT NULL AND "
               "{admRule} IS NOT ClaimAdm.DcrDate AND {admRule} = StayA.DcrDate "
               "UNION ALL SELECT ClaimAdm.{key}, StayA.DcrDate%7 FROM Medicare.tbMedPatient ClaimAdm "
               "CROSS JOIN Patient_Data.tbPatient StayA ON StayA.IDNum = ClaimAdm.IDNum "
               "WHERE ClaimAdm.DcrDate IS NULL AND %2 AND %4 "
               "UNION ALL SELECT ClaimAdm.{key}, StayA.DcrDate%7 FROM Patient_Data.tbPatient StayA "
               "CROSS JOIN Medicare.tbMedPatient ClaimAdm ON ClaimAdm.IDNum = StayA.IDNum "
               "WHERE %2 AND ClaimAdm.DcrDate IS NULL AND NOT %4 "
               "UNION ALL SELECT ClaimVis.{key}, StayO.DcrDate%8 FROM Medicare.tbMedPatient ClaimVis "
               "CROSS JOIN Patient_Data.tbOutPatient StayO ON StayO.IDNum = ClaimVis.IDNum "
               "WHERE ClaimVis.DcrDate IS NULL AND %3 AND %5 AND %4 "
               "UNION ALL SELECT ClaimVis.{key}, StayO.DcrDate%8 FROM Patient_Data.tbOutPatient StayO "
               "CROSS JOIN Medicare.tbMedPatient ClaimVis ON ClaimVis.IDNum = StayO.IDNum "
               "WHERE %3 AND ClaimVis.DcrDate IS NULL AND %5 AND NOT %4 "
               "UNION ALL SELECT ClaimVis.{key}, {began}%8 FROM Medicare.tbMedPatient ClaimVis "
               "CROSS JOIN Patient_Data.tbOutPatient StayO ON StayO.IDNum = ClaimVis.IDNum "
               "WHERE ClaimVis.DcrDate IS NULL AND StayO.DcrDate IS NULL AND {inBegan} AND %5 AND %4 "
               "UNION ALL SELECT ClaimVis.{key}, {began}%8 FROM Patient_Data.tbOutPatient StayO "
               "CROSS JOIN Medicare.tbMedPatient ClaimVis ON ClaimVis.IDNum = StayO.IDNum "
               "WHERE StayO.DcrDate IS NULL AND ClaimVis.DcrDate IS NULL AND {inBegan} AND %5 AND NOT %4")
        .arg(range.arg(QStringLiteral("ClaimOwn.DcrDate")), admission, visit, fewWithoutDate, noAdmissionDate,
             own, ofAdmission, ofVisit)
        .replace(QLatin1String("{inOwnRule}"), range.arg(QStringLiteral("{ownRule}")))
        .replace(QLatin1String("{ownRule}"), db::claimDischargeSql(QStringLiteral("ClaimOwn")))
        .replace(QLatin1String("{admRule}"), db::claimDischargeSql(QStringLiteral("ClaimAdm")))
        .replace(QLatin1String("{inBegan}"), range.arg(QStringLiteral("{began}")))
        .replace(QLatin1String("{began}"), QStringLiteral("coalesce(ClaimVis.AdmDate, StayO.AdmDate)"))
        .replace(QLatin1String("{key}"), key)
        .replace(QLatin1String("{name}"), name);
}

}  // namespace

QString claimsDischargedSql(const QString& range, const QString& headerColumns) {
    return claimsDischargedSql(range, QStringLiteral("IDNum"), QStringLiteral("IDNum"), headerColumns);
}

QString claimHeadersDischargedSql(const QString& range) {
    return claimsDischargedSql(range, QStringLiteral("rowid"), QStringLiteral("HeaderRow"), QString());
}

QString confinementText(const QDateTime& admission, const QDateTime& discharge) {
    const QString day = QStringLiteral("MM/dd/yyyy");
    const bool discharged = discharge.isValid() && discharge.date() != QDate(1900, 1, 1);
    return formatDate(admission, day) + u'-' + (discharged ? formatDate(discharge, day) : kNotYetDischarged);
}

}  // namespace shared
