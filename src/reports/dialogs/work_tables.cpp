/*
 * Runs the Medicare database procedures that fill and clear one user's report rows, and reads one
 * census figure. A UserWorkRows object ties fills to a single deleting procedure, which runs
 * through release() or, when release() was never called, through the destructor.
 */
#include "work_tables.h"

#include <cmath>

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"

namespace reports {

UserWorkRows::UserWorkRows(QString deleteProcedure, QString user)
    : deleteProcedure_(std::move(deleteProcedure)), user_(std::move(user)) {}

// A destructor must not throw, so a failed delete is shown here instead of being passed on.
UserWorkRows::~UserWorkRows() {
    if (released_) return;
    try {
        release();
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

void UserWorkRows::fill(const QString& procedure, const db::Params& args) {
    shared::conn().call(QStringLiteral("Medicare..") + procedure, args);
}

void UserWorkRows::release() {
    // Set before the call: if the delete throws, the caller gets the error and the destructor does
    // not try again.
    released_ = true;
    shared::conn().call(QStringLiteral("Medicare..") + deleteProcedure_, {user_});
}

void fillLogbook(int kind, const QString& start, const QString& end, const QString& user) {
    db::Connection& c = shared::conn();
    db::Transaction t(c);
    switch (kind) {
        case 1:
            c.call(QStringLiteral("Medicare..MedicRep_DeleteLabLogBook"), {user});
            c.call(QStringLiteral("Medicare..MedicRep_LabLogBook"), {start, end, user});
            break;
        case 2:
            c.call(QStringLiteral("Medicare..MedicRep_DeleteXrayLogBook"), {user});
            c.call(QStringLiteral("Medicare..MedicRep_XrayLogBook"), {start, end, user});
            break;
        case 3:
            c.call(QStringLiteral("Medicare..MedicRep_OrLogBook"), {start, end, user});
            break;
        default:
            // An unknown kind leaves before any procedure runs and without a commit.
            return;
    }
    t.commit();
}

QString remainingPreviousMonth(const QString& date) {
    const db::Recordset rs =
        shared::conn().call(QStringLiteral("Medicare..Medic_GetRemainingPreviousMonth"), {date});
    if (rs.isEmpty()) return QStringLiteral("0");
    // Rounded to a whole number, halves away from zero: 2.5 gives "3".
    return QString::number(std::llround(rs[QStringLiteral("No. PrevMonth")].toDouble()));
}

}  // namespace reports
