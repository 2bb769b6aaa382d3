#pragma once

#include <QDate>
#include <QString>

#include "platform/db/Recordset.h"

namespace shared {

// What the pick dialogs read from the database, on the session's connection. A database error is
// thrown as db::DbError.

// Claims of patients discharged from start to end (whole days) whose number or name starts with
// search; only those with no insurer payment yet when withoutPayment. Columns: the admission
// number, the patient's name, the confinement.
db::Recordset listPatientsByDischarges(const QString& search, const QDate& start, const QDate& end,
                                       bool withoutPayment);

// Admissions and registrations for the Form 1 patient search; searchNumber 1 to 9 chooses the
// field and the kind of patient. Columns: hospital number, name, admission number, admission and
// discharge dates, account number, patient type.
db::Recordset patientList(const QString& text, int searchNumber);

// The packages a code names (Description, code).
db::Recordset searchPackage(const QString& code);
// The statement the package search hands to the search-and-select dialog.
QString searchPackageQuery();

// Runs a caller's query in which "##" stands for the criteria. The criteria are bound as a value,
// never put into the statement's text: inside a quoted text every "##" is replaced and the whole
// text becomes one bound value; a bare "##" becomes a bound value of its own. A query that names
// a stored procedure ("Patient_Data..sp_Adm_SearchPackage '##'") calls it with its quoted
// arguments; any other query runs as a statement.
db::Recordset runCriteriaQuery(const QString& query, const QString& criteria);

}  // namespace shared
