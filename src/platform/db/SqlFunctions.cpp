#include "SqlFunctions.h"

#include <sqlite3.h>

#include "Connection.h"

namespace db {

namespace {

void isnullFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_value(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? argv[1] : argv[0]);
}

void getdateFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    const auto* connection = static_cast<const Connection*>(sqlite3_user_data(ctx));
    const QByteArray text = connection->now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    sqlite3_result_text(ctx, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

void registerSqlFunctions(Connection& connection) {
    sqlite3* db = connection.handle();
    sqlite3_create_function_v2(db, "isnull", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, isnullFunction, nullptr,
                               nullptr, nullptr);
    // getdate() is not deterministic: each statement reads the clock afresh.
    sqlite3_create_function_v2(db, "getdate", 0, SQLITE_UTF8, &connection, getdateFunction, nullptr, nullptr, nullptr);
}

}  // namespace db
