#pragma once

#include <QString>

#include "platform/db/Value.h"

namespace reports {

// The rows a report procedure writes for one user into a work table, for a report that selects
// them by the user's code. A fill replaces the user's rows in one transaction and touches no
// other user's; the rows are deleted again when the report is done, or when anything on the way
// fails (a failure of that delete is told to the clerk).
class UserWorkRows {
  public:
    // deleteProcedure empties the user's rows ("MedicRep_DeleteDailyMedicare").
    UserWorkRows(QString deleteProcedure, QString user);
    ~UserWorkRows();
    UserWorkRows(const UserWorkRows&) = delete;
    UserWorkRows& operator=(const UserWorkRows&) = delete;

    // Runs a filling procedure of the Medicare database with its arguments.
    void fill(const QString& procedure, const db::Params& args);
    // Deletes the user's rows now; throws when that fails.
    void release();

  private:
    QString deleteProcedure_;
    QString user_;
    bool released_ = false;
};

// Replaces the user's rows of a logbook with the period's: the laboratory (1), X-ray (2) or
// operating-room (3) logbook. The earlier rows go and the new ones come in one transaction.
void fillLogbook(int kind, const QString& start, const QString& end, const QString& user);

// The number of patients still confined at the end of the month before a date ("MM/dd/yyyy"),
// as a whole number's text; "0" when there is none.
QString remainingPreviousMonth(const QString& date);

}  // namespace reports
