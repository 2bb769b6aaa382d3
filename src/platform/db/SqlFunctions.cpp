#include "SqlFunctions.h"

#include "Connection.h"
#include <sqlite3.h>

namespace db {

namespace {

void getdateFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    const auto* connection = static_cast<const Connection*>(sqlite3_user_data(ctx));
    const QByteArray text = connection->now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    sqlite3_result_text(ctx, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

void registerSqlFunctions(Connection& connection) {
    sqlite3* db = connection.handle();
    // getdate() is not deterministic: each statement reads the clock afresh.
    sqlite3_create_function_v2(db, "getdate", 0, SQLITE_UTF8, &connection, getdateFunction, nullptr, nullptr,
                               nullptr);
}

}  // namespace db
