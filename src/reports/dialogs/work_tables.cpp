#include "work_tables.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"

namespace reports {

UserWorkRows::UserWorkRows(QString deleteProcedure, QString user)
    : deleteProcedure_(std::move(deleteProcedure)), user_(std::move(user)) {}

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
    released_ = true;
    shared::conn().call(QStringLiteral("Medicare..") + deleteProcedure_, {user_});
}

}  // namespace reports
