#pragma once

#include <QString>
#include <QStringList>

namespace reports::store {

// Prepares the list of the day's discharges ("MM/dd/yyyy") that the discharge report shows.
void prepareDailyDischarges(const QString& day);

// The operating-room sections as the section list shows them: code, " - ", name.
QStringList operatingRoomSections();

// The names of the program's users, for "prepared by" and "checked by".
QStringList medicareUsers();

// The company accounts as the account lists show them: for the refundable patients the name in
// the first 100 characters and the account in the last 10; for the underpayment summary those
// with underpaid claims discharged in a period ("MM/dd/yyyy"; empty dates for every period); for
// the financial reports the account in the last 15 characters.
QStringList medicareCompanies();
QStringList medicareCompaniesWithUnderpayment(const QString& start, const QString& end);
QStringList companies();

// A patient's name ("LAST, FIRST MIDDLE") by hospital number; empty text when there is none.
QString patientName(const QString& hospNum);

}  // namespace reports::store
