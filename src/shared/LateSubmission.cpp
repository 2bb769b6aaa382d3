#include "LateSubmission.h"

#include "AppContext.h"
#include "platform/db/Connection.h"

namespace shared {

namespace {

// Runs a procedure and, on failure, throws the same error again naming this class as its
// source, so that a message shows where the failure was met.
db::Recordset callAs(const QString& procedure, const QString& idNum, const QString& source) {
    try {
        return app().db().call(procedure, {idNum.trimmed()});
    } catch (const db::DbError& e) {
        throw db::DbError(e.message(), e.statement(), source);
    }
}

}  // namespace

bool LateSubmission::IsLateSubmission(const QString& strIdNum) const {
    const db::Recordset rs = callAs(QStringLiteral("Medicare..Medic_LateSubmissionInfo"), strIdNum,
                                    QStringLiteral("LateSubmission.LateSubmission"));
    if (rs.isEmpty()) return false;
    const db::Value& mark = rs[QStringLiteral("LateSubmission")];
    return !mark.isNull() && (mark.isInteger() || mark.isReal()) && mark.toDouble() == 1.0;
}

bool LateSubmission::ComputationInBilling(const QString& strIdNum) const {
    return !callAs(QStringLiteral("Medicare..Medic_ComputationInBilling"), strIdNum,
                   QStringLiteral("LateSubmission"))
                .isEmpty();
}

void LateSubmission::UpdateLateSubmission(const QString& strIdNum, bool blnLateSubmission) const {
    app().db().call(QStringLiteral("Medicare..Medic_UpdateLateSubmission"),
                    {strIdNum.trimmed(), blnLateSubmission ? QStringLiteral("1") : QStringLiteral("0")});
}

}  // namespace shared
