/*
 * Answers questions about one admission, registration or direct filing, mostly as display text
 * that is empty when no row is found. Its core is the choice between the hospital's discharge and
 * the one saved with the claim: entryWindowFor sorts an admission day into a window,
 * storedDischargeKept turns site and window into a rule, and admissionDischarge applies it for
 * GetClaimDischargeDate. claimDischargeRuleSql expresses the rule in SQL with the values of
 * claimDischargeParams, so a change to one must be carried to the other. LoadDischargeDate and
 * GetBirthDate also leave their result in app().state.
 */
#include "AdmissionLookups.h"

#include <QDate>

#include "AppContext.h"
#include "ClaimDates.h"
#include "Format.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/hospital/AdmissionNumber.h"

namespace shared {

namespace {

// The table that holds an admission number by the in-patient / out-patient rule: a last digit
// is an admission, everything else (a direct filer too) a registration.
QString admissionTable(const QString& idNum) {
    return hospital::isAdmissionNumber(idNum) ? QStringLiteral("Patient_Data.tbPatient")
                                              : QStringLiteral("Patient_Data.tbOutPatient");
}

// A null date the way the discharge look-up compares it: the first day of 1900.
QDateTime orEpoch(const QDateTime& value) {
    return value.isValid() ? value : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

}  // namespace

// The last letter picks the table: "B" reads the out-patients, "D" the claims table, and anything
// else the in-patients. This differs from admissionTable, which sends a direct filer to the
// out-patient table.
QString GetAdmissionDate(const QString& IdNum) {
    QString table = QStringLiteral("Patient_Data.tbPatient");
    if (IdNum.endsWith(QLatin1Char('B')))
        table = QStringLiteral("Patient_Data.tbOutPatient");
    else if (IdNum.endsWith(QLatin1Char('D')))
        table = QStringLiteral("Medicare.tbMedPatient");
    const db::Recordset rs = conn().query(QStringLiteral("SELECT AdmDate FROM %1 WHERE IDNum = ?").arg(table),
                                          {IdNum}, QStringLiteral("GetAdmissionDate"));
    if (rs.isEmpty()) return {};
    return formatDate(rs[QStringLiteral("AdmDate")].toDateTime(), QStringLiteral("MM/dd/yyyy"));
}

// An admission needs a discharge strictly later than its admission time. A registration is
// compared with the start of its day: admitted at 10:00 and discharged at 08:00 on the same day
// passes for a registration and fails for an admission.
bool IsDischargeAfterAdmission(const QString& IdNum, const QDateTime& discharge, const QDateTime& admission) {
    if (hospital::isAdmissionNumber(IdNum)) return discharge > admission;
    return discharge >= QDateTime(admission.date(), QTime(0, 0));
}

QString GetDischargeDate(const QString& IdNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT AdmDate, DcrDate FROM %1 WHERE IDNum = ?").arg(admissionTable(IdNum)), {IdNum},
        QStringLiteral("GetDischargeDate"));
    if (rs.isEmpty()) return {};
    // A patient not yet discharged has no discharge date, also when the admission date is
    // missing too: the day-start comparison of a registration would otherwise pass 1/1/1900.
    const QDateTime discharged = rs[QStringLiteral("DcrDate")].toDateTime();
    if (!discharged.isValid()) return {};
    // With no admission date the comparison runs against 1/1/1900, so a real discharge still
    // passes.
    const QDateTime admitted = orEpoch(rs[QStringLiteral("AdmDate")].toDateTime());
    return IsDischargeAfterAdmission(IdNum, discharged, admitted) ? generalDate(discharged) : QString();
}

// The shared text is cleared before the query, so an unknown number, or a query that throws, does
// not leave the previous patient's discharge there. Unlike GetDischargeDate, this does not compare
// the discharge with the admission.
QString LoadDischargeDate(const QString& IdNum) {
    app().state.DcrDate.clear();
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT DcrDate FROM %1 WHERE IDNum = ?").arg(admissionTable(IdNum)),
                     {IdNum}, QStringLiteral("LoadDischargeDate"));
    if (rs.isEmpty()) return {};
    app().state.DcrDate = generalDate(rs[QStringLiteral("DcrDate")].toDateTime());
    return app().state.DcrDate;
}

// The rule depends on both site and window. GWA keeps the time of day in the first window and the
// whole discharge later, JALP keeps the whole in both, ZQ only in the first, KELV and YUB only
// later. Any other site keeps none.
StoredDischarge storedDischargeKept(const QString& site, bool firstEntry) {
    if (firstEntry) {
        if (site == QLatin1String("GWA")) return StoredDischarge::TimeOfDay;
        return site == QLatin1String("ZQ") || site == QLatin1String("JALP") ? StoredDischarge::Whole
                                                                            : StoredDischarge::None;
    }
    return site == QLatin1String("GWA") || site == QLatin1String("JALP") || site == QLatin1String("KELV") ||
                   site == QLatin1String("YUB")
               ? StoredDischarge::Whole
               : StoredDischarge::None;
}

// Joins the hospital's day with the claim's time. Hospital 5 March 14:00 and stored 4 March 09:30
// give 5 March 09:30. If the patient was admitted on 5 March at 11:00, that would end the stay
// before it began, so the hospital's 14:00 is used.
QDateTime dischargeAtStoredTime(const QDateTime& hospital, const QDateTime& stored,
                                const QDateTime& admitted) {
    const QDateTime at(hospital.date(), stored.time());
    return admitted.isValid() && at < admitted ? hospital : at;
}

// The case-rate day is tested first, because an admission after both days would also pass the
// second test. The implementation day itself belongs to the new window: with days of 1 June and 1
// October, 31 May gives OldEntry, 1 June gives Entry and 1 October gives EntryACR. A day that is
// not set is passed over.
std::optional<EntryWindow> entryWindowFor(const QDate& admission, const QDate& formsImplementation,
                                          const QDate& acrFormsImplementation) {
    if (!admission.isValid()) return std::nullopt;
    if (acrFormsImplementation.isValid() && admission >= acrFormsImplementation) return EntryWindow::EntryACR;
    if (formsImplementation.isValid() && admission >= formsImplementation) return EntryWindow::Entry;
    return EntryWindow::OldEntry;
}

// Gives the day before which claims keep their stored discharge time, that day itself excluded. An
// invalid date means that the site keeps no time of day in the first window.
QDate dischargeTimeKeptBefore(const QString& site, const QDate& formsImplementation,
                              const QDate& acrFormsImplementation) {
    if (storedDischargeKept(site, true) != StoredDischarge::TimeOfDay) return {};
    // A claim is the first window's when admitted before every implementation day that is set.
    QDate before(9999, 12, 31);
    // The earlier of the days that are set wins, since reaching either one takes a claim out of
    // the first window. With neither set, the year 9999 stays as a bound that takes in every
    // ordinary admission.
    for (const QDate& d : {formsImplementation, acrFormsImplementation})
        if (d.isValid() && d < before) before = d;
    return before;
}

namespace {
// The lists' and files' SQL (db::claimDischargeSql, the view temp.ClaimPeople) ask the rule of the
// context in use when they run, as the windows do.
const bool storedDischargeRuleSet = [] {
    // This runs while static objects are initialised, so it may only register the function. The
    // settings are read inside the lambda, when a query asks. The rule crosses over as a plain
    // integer, so the numbering of StoredDischarge is part of the agreement with the database
    // layer.
    db::setStoredDischargeRule([](const QDate& hospitalAdmission) {
        return static_cast<int>(storedDischargeKept(siteCode(), firstEntryClaim(hospitalAdmission)));
    });
    return true;
}();
// Registered in the same way. The bound is worked out anew at each call, so changed settings take
// effect without registering again.
const bool dischargeTimeRuleSet = [] {
    db::setDischargeTimeRule([] {
        const HospitalSettings& s = app().settings;
        return dischargeTimeKeptBefore(siteCode(), s.FormsImplementationDate.date(),
                                       s.ACRFormsImplementationDate.date());
    });
    return true;
}();
}  // namespace

// An admission without a valid date has no window and is counted here as a first-window claim.
bool firstEntryClaim(const QDate& admission) {
    const HospitalSettings& s = app().settings;
    return entryWindowFor(admission, s.FormsImplementationDate.date(), s.ACRFormsImplementationDate.date())
               .value_or(EntryWindow::OldEntry) == EntryWindow::OldEntry;
}

// There are three kinds of answer: nullopt when the hospital has no such admission, an invalid
// date when the admission has no usable discharge, and otherwise the discharge to show. Callers
// must tell the first two apart.
std::optional<QDateTime> admissionDischarge(const QString& IdNum, const QDateTime& stored,
                                            const QDateTime& claimAdmitted) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT AdmDate, DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                     {IdNum.trimmed()}, QStringLiteral("admissionDischarge"));
    if (rs.isEmpty()) return std::nullopt;
    const QDateTime hospitalAdmitted = rs[QStringLiteral("AdmDate")].toDateTime();
    const QDateTime hospital = rs[QStringLiteral("DcrDate")].toDateTime();
    // The claim's own admission time comes before the hospital's, because the stored discharge was
    // saved along with it.
    const QDateTime admitted = claimAdmitted.isValid() ? claimAdmitted : hospitalAdmitted;
    // A stored discharge counts only when it lies after 1 January 1900, the day that stands for a
    // null date, and not before the admission. A discharge at the very moment of admission is
    // accepted here, while the hospital's must be strictly later than its admission.
    const bool storedIsReal = stored.isValid() && stored.date() > QDate(1900, 1, 1) &&
                              (!admitted.isValid() || stored >= admitted);
    const bool hospitalIsReal = hospital.isValid() && hospital > orEpoch(hospitalAdmitted);
    // The window follows from the hospital's admission day, even when the claim carries a
    // different one.
    const StoredDischarge kept = storedDischargeKept(siteCode(), firstEntryClaim(hospitalAdmitted.date()));
    // A patient the hospital still counts as confined: the entry shows the discharge the claim
    // was saved with, so the stay is counted to it rather than to today.
    if (storedIsReal && (kept == StoredDischarge::Whole || !hospitalIsReal)) return stored;
    // The hospital's discharge is known to be real at this point, because the line above has
    // already returned the stored one otherwise. Its day can therefore be combined with the stored
    // time.
    if (storedIsReal && kept == StoredDischarge::TimeOfDay)
        return dischargeAtStoredTime(hospital, stored, admitted);
    return hospitalIsReal ? hospital : QDateTime();
}

// Takes one of three ways by the kind of number: a registration combines visit and claim, a direct
// filer has only its claim, and an admission goes through admissionDischarge.
QString GetClaimDischargeDate(const QString& IdNum) {
    const QString id = IdNum.trimmed();
    if (!hospital::isAdmissionNumber(IdNum) && !id.endsWith(QLatin1Char('D'))) {
        // A visit ends as its claim shows it (the discharge the claim keeps, else the hospital's,
        // else its own beginning), as the entry, Form II and the lists read it.
        const db::Recordset visit = conn().query(
            QStringLiteral("SELECT O.AdmDate, O.DcrDate, M.AdmDate AS ClaimAdmitted, M.DcrDate AS ClaimDischarged "
                           "FROM Patient_Data.tbOutPatient O LEFT JOIN Medicare.tbMedPatient M ON M.IDNum = "
                           "O.IDNum WHERE O.IDNum = ?"),
            {id}, QStringLiteral("GetClaimDischargeDate"));
        if (visit.isEmpty()) return GetDischargeDate(IdNum);
        const QDateTime claimAdmitted = visit[QStringLiteral("ClaimAdmitted")].toDateTime();
        // The claim's admission is preferred and the visit's used in its place when the claim has
        // none or does not exist, which the LEFT JOIN shows as null.
        const QDateTime admitted =
            claimAdmitted.isValid() ? claimAdmitted : visit[QStringLiteral("AdmDate")].toDateTime();
        // Without any beginning there is nothing for visitDischarge to fall back on, so the
        // hospital's discharge alone is asked for.
        if (!admitted.isValid()) return GetDischargeDate(IdNum);
        return generalDate(visitDischarge(visit[QStringLiteral("ClaimDischarged")].toDateTime(),
                                          visit[QStringLiteral("DcrDate")].toDateTime(), admitted));
    }
    if (!hospital::isAdmissionNumber(IdNum)) {
        // A direct filer has the discharge it was filed with, or none.
        const db::Recordset filed =
            conn().query(QStringLiteral("SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = ?"), {id},
                         QStringLiteral("GetClaimDischargeDate"));
        const QDateTime own = filed.isEmpty() ? QDateTime() : filed[QStringLiteral("DcrDate")].toDateTime();
        return own.isValid() && own.date() > QDate(1900, 1, 1) ? generalDate(own) : QString();
    }
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT DcrDate, AdmDate FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                     {IdNum}, QStringLiteral("GetClaimDischargeDate"));
    // An admission without a claim row passes two invalid dates, which makes the stored discharge
    // unreal and leaves the decision to the hospital's dates.
    const std::optional<QDateTime> discharge =
        admissionDischarge(IdNum, rs.isEmpty() ? QDateTime() : rs[QStringLiteral("DcrDate")].toDateTime(),
                           rs.isEmpty() ? QDateTime() : rs[QStringLiteral("AdmDate")].toDateTime());
    if (!discharge) return GetDischargeDate(IdNum);
    // A set but invalid value means that the stay has no discharge, and it becomes an empty text
    // rather than a formatted null date.
    return discharge->isValid() ? generalDate(*discharge) : QString();
}

// Builds a CASE expression from two table aliases, the claim's row and the hospital stay's. It
// takes four consecutive parameters, starting at number first. With first = 3, ?3 is the
// first-window rule, ?4 the later rule, ?5 the forms' day and ?6 the case-rate forms' day, so the
// values of claimDischargeParams must be bound from that position in their given order.
QString claimDischargeRuleSql(const QString& claim, const QString& stay, int first) {
    // Parameters: what is kept of a first-window claim's discharge and of a later one's
    // (StoredDischarge), the forms' and the case-rate forms' implementation days (NULL when not set).
    const QString kept = QStringLiteral(
                             "(CASE WHEN (?%3 IS NULL OR date(%1.AdmDate) < ?%3) AND (?%4 IS NULL OR "
                             "date(%1.AdmDate) < ?%4) THEN ?%2 ELSE ?%5 END)")
                             .arg(stay)
                             .arg(first)
                             .arg(first + 2)
                             .arg(first + 3)
                             .arg(first + 1);
    // Takes the claim's admission before the stay's, as admissionDischarge does. julianday turns
    // both sides into numbers, so dates written with and without a time still compare by moment
    // and not as text.
    const QString admitted = QStringLiteral("julianday(coalesce(%1.AdmDate, %2.AdmDate))").arg(claim, stay);
    const QString real = QStringLiteral(
                             "(%1.DcrDate IS NOT NULL AND date(%1.DcrDate) > '1900-01-01' AND "
                             "julianday(%1.DcrDate) >= %2)")
                             .arg(claim, admitted);
    // The counterpart of dischargeAtStoredTime: the stay's day with the claim's time. The
    // expression below uses it only when it is not before the admission, and otherwise falls
    // through to the stay's discharge.
    const QString atStoredTime =
        QStringLiteral("(date(%1.DcrDate) || ' ' || time(%2.DcrDate))").arg(stay, claim);
    // The order of the branches matters. The first gives the claim's discharge when it is kept
    // whole or the hospital has no usable one, so the second can rely on the stay having a day to
    // combine with. A claim's discharge that is not real fails both and leaves the stay's.
    return QStringLiteral(
               "CASE WHEN %3 AND (%5 = %6 OR %2.DcrDate IS NULL OR julianday(%2.DcrDate) < "
               "julianday(%2.AdmDate)) THEN %1.DcrDate WHEN %3 AND %5 = %7 AND julianday(%8) >= %4 THEN %8 "
               "ELSE %2.DcrDate END")
        .arg(claim, stay, real, admitted, kept)
        .arg(static_cast<int>(StoredDischarge::Whole))
        .arg(static_cast<int>(StoredDischarge::TimeOfDay))
        .arg(atStoredTime);
}

// The order is fixed by claimDischargeRuleSql. Days go in as ISO text such as 2020-06-01, the form
// that SQLite's date() returns, so comparing the texts compares the days. A day that is not set
// goes in as null, which the SQL reads as no limit.
db::Params claimDischargeParams() {
    const HospitalSettings& s = app().settings;
    const auto day = [](const QDateTime& d) {
        return d.isValid() ? db::Value(d.date().toString(Qt::ISODate)) : db::Value();
    };
    return {static_cast<int>(storedDischargeKept(siteCode(), true)),
            static_cast<int>(storedDischargeKept(siteCode(), false)), day(s.FormsImplementationDate),
            day(s.ACRFormsImplementationDate)};
}

// Looks in both tables instead of judging by the last character, and takes the first row found.
QString GetAdmissionTime(const QString& IdNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ?1 "
                       "UNION ALL SELECT AdmDate FROM Patient_Data.tbOutPatient WHERE IDNum = ?1"),
        {IdNum}, QStringLiteral("GetAdmissionTime"));
    if (rs.isEmpty()) return {};
    return formatDate(rs[QStringLiteral("AdmDate")].toDateTime(), QStringLiteral("HH:MM:SS"));
}

QString GetOperationDate(const QString& IdNum, const QString& /*doctorCode*/) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT OperationDate FROM Station.tbNurseDischargeNotice WHERE IDNum = ?"), {IdNum},
        QStringLiteral("GetOperationDate"));
    if (rs.isEmpty()) return {};
    return formatDate(rs[QStringLiteral("OperationDate")].toDateTime(), QStringLiteral("MM/DD/YYYY"));
}

// A missing history row and a null diagnosis both give an empty text.
QString GetAdmittingDiagnosis(const QString& IdNum) {
    const db::Recordset rs = conn().query(QStringLiteral("SELECT ifnull(AdmDiagnosis, '') AS Diagnosis FROM "
                                                         "Patient_Data.tbPatientHistory WHERE IDNum = ?"),
                                          {IdNum.trimmed()}, QStringLiteral("GetAdmittingDiagnosis"));
    return rs.isEmpty() ? QString() : rs[QStringLiteral("Diagnosis")].toText();
}

QString GetPatientFullName(const QString& IdNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medicare..funcGetFullName"), {IdNum});
    return rs.isEmpty() ? QString() : rs[QStringLiteral("PatientName")].toText();
}

// Besides returning the date, this replaces the shared PatientBirthDate, so a call for another
// patient changes what later readers of that state see.
QString GetBirthDate(const QString& HospNum) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT BirthDate FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                     {HospNum}, QStringLiteral("GetBirthDate"));
    // An unknown patient leaves no birth date behind, so a form never prints the one before.
    app().state.PatientBirthDate =
        rs.isEmpty() ? QString()
                     : formatDate(rs[QStringLiteral("BirthDate")].toDateTime(), QStringLiteral("mm/dd/yyyy"));
    return app().state.PatientBirthDate;
}

// "0" means that no in-patient row exists, while an empty text means that the row has no account
// number. Registrations are not looked up here.
QString GetAccountNumber(const QString& IdNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT ifnull(AccountNum, '') AS AccNum FROM Patient_Data.tbPatient WHERE IDNum = ? LIMIT 1"),
        {IdNum}, QStringLiteral("GetAccountNumber"));
    return rs.isEmpty() ? QStringLiteral("0") : rs[QStringLiteral("AccNum")].toText();
}

// The age is counted to today by this computer's clock, not the server's. Both dates are passed as
// text.
QString GetAgeText(const QString& birthDate) {
    const QString today = formatDate(QDate::currentDate(), QStringLiteral("mm/dd/yyyy"));
    const db::Recordset rs = conn().call(QStringLiteral("Patient_Data..Fn_GetAge"), {birthDate, today});
    return rs.isEmpty() ? QString() : rs[QStringLiteral("Age")].toText();
}

// A null number and an empty one both count as having none.
bool HasHemoNumber(const QString& IdNum) {
    return !conn()
                .query(QStringLiteral("SELECT 1 FROM Patient_Data.tbOutPatient WHERE IDNum = ? "
                                      "AND ifnull(HemoNum, '') <> ''"),
                       {IdNum}, QStringLiteral("HasHemoNumber"))
                .isEmpty();
}

// Only the out-patient table is read, so a number found only among the in-patients gives an empty
// text.
QString GetERTag(const QString& IdNum) {
    const bool emergency =
        !conn()
             .query(QStringLiteral("SELECT 1 FROM Patient_Data.tbOutPatient WHERE IDNum = ? "
                                   "AND ifnull(ERNum, '') <> ''"),
                    {IdNum}, QStringLiteral("GetERTag"))
             .isEmpty();
    return emergency ? QStringLiteral("W/ ER") : QString();
}

bool IsHemodialysisPatient(const QString& IdNum) {
    return !conn()
                .query(QStringLiteral("SELECT IsHemodialysis FROM Patient_Data.tbOutPatient WHERE IDNum = ? "
                                      "AND IsHemodialysis = 1"),
                       {IdNum}, QStringLiteral("IsHemodialysisPatient"))
                .isEmpty();
}

bool OutDischargesExist(const QString& IdNum) {
    return !conn()
                .query(QStringLiteral("SELECT 1 FROM Medicare.tbMedicOutDischarges WHERE IDNum = ? LIMIT 1"),
                       {IdNum}, QStringLiteral("OutDischargesExist"))
                .isEmpty();
}

bool HasOutDischarges(const QString& IdNum) { return OutDischargesExist(IdNum); }

QString GetLastOutDischargeDate(const QString& IdNum) {
    // An aggregate such as max answers one row even when nothing matches, so the isEmpty test
    // below cannot detect an id without discharges. This check does.
    if (!OutDischargesExist(IdNum)) return {};
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT max(DateDischarges) AS Discharge FROM Medicare.tbMedicOutDischarges WHERE IDNum = ?"),
        {IdNum}, QStringLiteral("GetLastOutDischargeDate"));
    return rs.isEmpty() ? QString() : generalDate(rs[QStringLiteral("Discharge")].toDateTime());
}

// A row without a date counts as the present moment. With rows of 3 March and no date the answer
// is 3 March, and with a single undated row it is the server's current time.
QString GetFirstOutDischargeDate(const QString& IdNum) {
    if (!OutDischargesExist(IdNum)) return {};
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT min(ifnull(DateDischarges, getdate())) AS Admitted "
                                    "FROM Medicare.tbMedicOutDischarges WHERE IDNum = ?"),
                     {IdNum}, QStringLiteral("GetFirstOutDischargeDate"));
    return rs.isEmpty() ? QString() : generalDate(rs[QStringLiteral("Admitted")].toDateTime());
}

}  // namespace shared
