// A period's discharged claims: the claim's own date, else its admission's, else its visit's,
// found the same whether the claims without a date of their own are few or many.

#include <QRegularExpression>

#include "shared/ClaimDates.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using testing_support::SignedIn;

namespace {

QStringList dischargedInMarch(db::Connection& c) {
    const QString sql =
        QStringLiteral("SELECT IDNum || ' ' || Discharged FROM (%1) ORDER BY IDNum")
            .arg(shared::claimsDischargedSql(QStringLiteral("%1 >= ?1 AND %1 < date(?2, '+1 day')")));
    const db::Recordset rs = c.query(sql, {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")});
    QStringList rows;
    for (int r = 0; r < rs.recordCount(); ++r) rows << rs.at(r, 0).toText();
    return rows;
}

QStringList planOf(db::Connection& c) {
    const db::Recordset rs =
        c.query(QStringLiteral("EXPLAIN QUERY PLAN %1")
                    .arg(shared::claimsDischargedSql(QStringLiteral("%1 >= ?1 AND %1 < date(?2, '+1 day')"))),
                {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")});
    QStringList plan;
    for (int r = 0; r < rs.recordCount(); ++r) plan << rs.at(r, rs.columns().size() - 1).toText();
    return plan;
}

}  // namespace

TEST(ClaimDates, APeriodsClaimsAreTheSameWhetherClaimsWithoutADateAreFewOrMany) {
    SignedIn s;
    auto& c = s.db();
    c.execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, DcrDate) VALUES "
        "('A1', '2024-03-10 09:00:00'), "  // its own date
        "('A2', '2023-01-01 09:00:00'), "  // a date of its own before its stay began is none: the admission's
        "('A3', NULL), ('A4B', NULL), ('A5', NULL), ('A6B', NULL), ('A7', NULL), "
        "('A8', NULL)");
    c.execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
        "('A2', 'H1', '2024-03-01 08:00:00', '2024-03-05 09:00:00'), "
        "('A3', 'H1', '2024-03-10 08:00:00', '2024-03-15 09:00:00'), "
        "('A5', 'H1', '2022-01-01 08:00:00', '2022-01-02 09:00:00'), "  // the admission's date wins
        "('A6B', 'H1', '2024-03-01 08:00:00', NULL), "
        "('A8', 'H1', '2024-03-30 08:00:00', '2024-03-31 23:30:00')");  // the last day is in
    c.execute(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
        "('A4B', 'H1', '2024-03-20 08:00:00', '2024-03-20 11:00:00'), "
        "('A5', 'H1', '2024-03-21 08:00:00', '2024-03-21 11:00:00'), "
        "('A6B', 'H1', '2024-03-22 08:00:00', '2024-03-22 11:00:00')");
    const QStringList expected{"A1 2024-03-10 09:00:00",  "A2 2024-03-05 09:00:00",
                               "A3 2024-03-15 09:00:00",  "A4B 2024-03-20 11:00:00",
                               "A6B 2024-03-22 11:00:00", "A8 2024-03-31 23:30:00"};
    EXPECT_EQ(dischargedInMarch(c), expected);

    // Thousands of claims kept without a date (an older hospital's): the stays lead instead.
    c.execute(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 6000) "
        "INSERT INTO Medicare.tbMedPatient (IDNum) SELECT 'Z' || k FROM n");
    EXPECT_EQ(dischargedInMarch(c), expected);

    // Either way the stays and claims are read through their indexes.
    for (const QString& step : planOf(c))
        EXPECT_FALSE(step.contains(QRegularExpression(
            QStringLiteral("^SCAN (Patient_Data\\.|Medicare\\.)?(tbPatient|tbOutPatient|tbMedPatient)\\b"))))
            << step.toStdString();
}

// A claim stored with the time of day it was discharged is in the period of its discharge's day,
// once: at 08:00 on the period's first and last day in, midnight after its last day out.
TEST(ClaimDates, AClaimDischargedAtATimeOfDayIsInItsDaysPeriodOnce) {
    SignedIn s;
    auto& c = s.db();
    c.execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, DcrDate) VALUES ('F1', '2024-03-01 08:00:00'), "
        "('L1', '2024-03-31 08:00:00'), ('L2', '2024-03-31 23:59:00'), ('B1', '2024-02-29 23:59:00'), "
        "('N1', '2024-04-01 00:00:00')");
    c.execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
        "('L1', 'H1', '2024-03-30 08:00:00', '2024-03-31 08:00:00')");
    const QStringList expected{"F1 2024-03-01 08:00:00", "L1 2024-03-31 08:00:00", "L2 2024-03-31 23:59:00"};
    EXPECT_EQ(dischargedInMarch(c), expected);
}

namespace {

// A stay never ends before it begins: a discharge dated before the admission, or on its day at an
// earlier hour, is refused; a time kept as midnight is the date alone and is not held to the
// other's hour; a date on or before 01/01/1900 is none.
TEST(StayOrder, ADischargeBeforeTheAdmissionIsRefusedToTheMinute) {
    const QDateTime admitted(QDate(2024, 3, 5), QTime(10, 0));
    const struct {
        QDateTime admitted;
        QDateTime discharged;
        const char* told;  // empty: in order
    } cases[] = {
        {admitted, QDateTime(QDate(2024, 2, 4), QTime(11, 0)),
         "The discharge date 02/04/2024 is before the admission date 03/05/2024."},
        {admitted, QDateTime(QDate(2024, 3, 5), QTime(8, 30)),
         "The discharge time 08:30 AM is before the admission time 10:00 AM of the same day, 03/05/2024."},
        {admitted, QDateTime(QDate(2024, 3, 5), QTime(10, 0)), ""},
        {admitted, QDateTime(QDate(2024, 3, 6), QTime(8, 0)), ""},
        {admitted, QDateTime(QDate(2024, 3, 5), QTime(0, 0)), ""},  // discharged that day, no time kept
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), QDateTime(QDate(2024, 3, 5), QTime(8, 0)), ""},
        {admitted, QDateTime(QDate(1900, 1, 1), QTime(0, 0)), ""},  // not yet discharged
        {admitted, QDateTime(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shared::stayOrderRefusal(c.admitted, c.discharged), QString::fromLatin1(c.told))
            << c.discharged.toString(Qt::ISODate).toStdString();
}

// A window that stores its time picker's discharge holds its midnight to the admission's hour: a
// visit admitted at 16:39 is not discharged at 00:00 of its day.
TEST(StayOrder, AShownDischargeTimeOfMidnightIsATime) {
    const QDateTime admitted(QDate(2024, 2, 10), QTime(16, 39, 39));
    const QDateTime midnight(QDate(2024, 2, 10), QTime(0, 0));
    EXPECT_EQ(shared::stayOrderRefusal(admitted, midnight), QString());
    EXPECT_EQ(
        shared::stayOrderRefusal(admitted, midnight, true),
        "The discharge time 12:00 AM is before the admission time 04:39 PM of the same day, 02/10/2024.");
    EXPECT_EQ(shared::stayOrderRefusal(admitted, admitted, true), QString());
    EXPECT_EQ(shared::stayOrderRefusal(QDateTime(QDate(2024, 2, 10), QTime(0, 0)), midnight, true),
              QString());
    EXPECT_EQ(shared::stayOrderRefusal(admitted, QDateTime(QDate(2024, 2, 11), QTime(0, 0)), true),
              QString());
}

}  // namespace
