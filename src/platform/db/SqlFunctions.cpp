#include "SqlFunctions.h"

#include "ClaimPeople.h"
#include "Connection.h"
#include "MemberTypeName.h"
#include "TransmittalCategory.h"
#include <sqlite3.h>

namespace db {

namespace {

void getdateFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    const auto* connection = static_cast<const Connection*>(sqlite3_user_data(ctx));
    const QByteArray text = connection->now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    sqlite3_result_text(ctx, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// askedMemberType(sent): the member type a report is asked for (db::askedMemberType), NULL for
// every type, so that a template's query reads "every type" as its procedures do.
void askedMemberTypeFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray type = askedMemberType(text ? QString::fromUtf8(text) : QString()).toUtf8();
    if (type.isEmpty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, type.constData(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
}

// claimMemberType(stored): a claim's member type as every list reads it (db::claimMemberType).
void claimMemberTypeFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray type = claimMemberType(text ? QString::fromUtf8(text) : QString()).toUtf8();
    sqlite3_result_text(ctx, type.constData(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
}

// transmittalCategory(code, stored): the transmittal category of a claim of that member-type code
// (db::transmittalCategory of the type's name in the windows' list).
void transmittalCategoryFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto text = [argv](int i) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        return t ? QString::fromUtf8(t) : QString();
    };
    const QByteArray category = transmittalCategory(categoryMemberTypeName(text(0)), text(1)).toUtf8();
    sqlite3_result_text(ctx, category.constData(), static_cast<int>(category.size()), SQLITE_TRANSIENT);
}

// claimBalanceCentavos(claim, paid, refunded): what is left of a claim (db::claimBalanceCentavos).
void claimBalanceFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_int64(ctx, claimBalanceCentavos(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]),
                                                   sqlite3_value_int64(argv[2])));
}

// dischargeTimeKeptBefore(): the day (ISO text) before which an admission's claim keeps only the
// time of day of its stored discharge (db::dischargeTimeKeptBefore), NULL where none does. Marked
// deterministic so that a statement asks it once, not row by row; every statement asks it afresh.
void dischargeTimeKeptBeforeFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    const QDate day = dischargeTimeKeptBefore();
    if (!day.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray text = day.toString(Qt::ISODate).toUtf8();
    sqlite3_result_text(ctx, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// storedDischargeKept(admission): how much of an admission's stored discharge stands for a stay
// that began then (db::storedDischargeKept).
void storedDischargeKeptFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QDate day = text ? QDate::fromString(QString::fromUtf8(text).left(10), Qt::ISODate) : QDate();
    sqlite3_result_int(ctx, storedDischargeKept(day));
}

}  // namespace

void registerSqlFunctions(Connection& connection) {
    sqlite3* db = connection.handle();
    // getdate() is not deterministic: each statement reads the clock afresh.
    sqlite3_create_function_v2(db, "getdate", 0, SQLITE_UTF8, &connection, getdateFunction, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "askedMemberType", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               askedMemberTypeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "claimMemberType", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               claimMemberTypeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "transmittalCategory", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               transmittalCategoryFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "claimBalanceCentavos", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               claimBalanceFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "dischargeTimeKeptBefore", 0, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               dischargeTimeKeptBeforeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "storedDischargeKept", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               storedDischargeKeptFunction, nullptr, nullptr, nullptr);
}

}  // namespace db
