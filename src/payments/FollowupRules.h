#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "payments/PaymentRules.h"

// The plain rules of the claim follow-up windows: the doctor tabs of the services window, the
// service dates, the underpayment letter's figures, the denial caption, the voucher's words and
// the yearly day allowance.
namespace payments::followup {

// The services window has nine doctor tabs.
constexpr int kDoctorTabs = 9;
// A doctor's date list holds at most 40 dates.
constexpr int kMaxServiceDates = 40;

// The doctors the services window shows, from the codes of the caller's first ten doctor rows.
struct DoctorTabs {
    QStringList codes;    // the doctors with a code, in the caller's order; tab k shows codes[k]
    QString leftOut;      // a tenth doctor, who has no tab; empty when there is none
    int visibleTabs = 1;  // "Doctor 1" shows even when the claim has no doctor
    bool banner = true;   // the banner shows while the tabs fit on one row (five or fewer)
};
DoctorTabs doctorTabs(const QStringList& callerCodes);

// A date row of a doctor's list may go when its date is empty, but the list keeps one row.
bool dateRowRemovable(int rowCount, const QString& dateText);

// A service date as typed ("MM/dd/yyyy", "M/d/yyyy" or "yyyy-MM-dd"); none for anything else,
// 02/30/2024 included.
std::optional<QDate> serviceDate(const QString& text);
// What is wrong with a service date as typed, or nothing: a text that is no date, a day after
// `today` (a visit not yet made would print on Form II as the claim's last out-patient day), or a
// day before `admitted`, the day the claim's visit or stay began (Form II would print a first
// out-patient day before the patient came); an invalid `admitted` checks no beginning.
QString serviceDateFault(const QString& text, const QDate& today, const QDate& admitted);
// What the clerk is told of a date of the services window that serviceDateFault refuses; tab and
// row counted from 1. Empty when the date may be stored.
QString serviceDateProblem(int tab, int row, const QString& text, const QDate& today, const QDate& admitted);

// The figures of the underpayment letter window: the payments status rule over the claim's total
// hospital claim and its payments, with the refund still owed (what was paid over the claim less
// what was refunded on it) shown as a positive amount.
struct LetterFigures {
    ClaimStatus status;
    QString claimText;     // " 900.00"
    QString paymentsText;  // " 650.00"
    bool printAllowed = true;
};
LetterFigures letterFigures(Money hospitalClaim, Money paid, Money refunded);

// The denial window's caption: the year two before today's, then " Downwards".
QString deniedCaption(const QDate& today);

// What the denial window's totals frame shows for the claims it lists: how many, and their
// hospital claims, payments and balances, summed in whole centavos over every claim listed.
struct DeniedTotals {
    int claims = 0;
    Money claim;
    Money payments;
    Money balance;
};

// The word of a member type on the voucher: "1" SSS, "2" GSIS, "3" OWWA, "4" INDIGENT.
QString memberTypeWord(const QString& memberType);
// The voucher's refund: at least two integer digits, no separators (0 "00.00", 5 "05.00").
QString voucherAmount(Money amount);
// A voucher pays out the refund recorded for its claim, and no more: an amount above `recorded`, or
// any amount where no refund is recorded, is refused, and `problem` says so.
bool voucherWithinRefund(Money amount, Money recorded, QString* problem = nullptr);

// The yearly allowance of confinement days: 90 for a hemodialysis out-patient's claim, else 45.
int dayLimit(bool hemodialysis);
// The days of a confinement list: the cells that read as numbers, each to a whole day.
int consumedDays(const QStringList& dayCells);
// What is left of the allowance, never below 0.
int daysAvailable(int limit, int consumed);
// What the member's other dependents may still use: nothing once the patient is above the limit.
int otherDaysAvailable(int limit, int ownConsumed, int othersConsumed);
// The warning of the account windows once the days used reach the limit; `since` is the date of
// the list's last row.
QString allowanceWarning(bool member, int limit, const QString& since);

}  // namespace payments::followup
