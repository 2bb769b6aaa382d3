/*
 * Looks up the insurer's benefit rates and operating-room rates by membership type and applied
 * date. LoadNewRates matches the applied date exactly, so a stay's own date has to go through
 * GetRatesAppliedDate first. The load fills the holder's fields, and the getters then read those
 * without a query. The free functions keep no state and answer from the tables directly, on the
 * program's connection or on one passed in. Dates are cut to the day before they reach SQL; a date
 * or RUV that cannot be read gives 0, false or empty text instead of an exception.
 */
#include "clsNewRates.h"

#include <stdexcept>

#include "AppContext.h"
#include "Format.h"
#include "platform/db/Connection.h"

namespace shared {

namespace {

// The four operating-room bands of relative unit values, in slot order from slot 1.
struct Band {
    double from;
    double to;
};
// GetORRate looks for a row whose FromRUV and ToRUV equal these limits, so a band stored with
// other limits is not found and its slot gets 0.
constexpr Band kBands[] = {{0, 30}, {31, 80}, {81, 200}, {201, 500}};

// The day of a date text as the rates tables are compared with it ("yyyy-MM-dd"); empty when the
// text is no date, which no applied date equals.
QString dayOf(const QString& date) {
    const QDateTime dt = db::parseDateTime(date);
    return dt.isValid() ? dt.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The rate of the band of a type that holds the RUV, by a statement that binds the type and the RUV.
QString rateByRUV(db::Connection& connection, const QString& sql, const QString& where, const QString& ruv,
                  const QString& type) {
    // Blank or non-numeric text leaves ok false and gives empty text without a query; " 45 " is
    // trimmed and looked up as 45.
    bool ok = false;
    const double value = ruv.trimmed().toDouble(&ok);
    if (!ok) return {};
    const db::Recordset rs = connection.query(sql, {type, value}, where);
    return rs.isEmpty() ? QString() : rs[QStringLiteral("RUVRate")].toText();
}

}  // namespace

// The program's connection is asked for at each use, not stored, so a default-made holder can
// exist before that connection is needed.
db::Connection& clsNewRates::db() const { return connection_ ? *connection_ : conn(); }

double clsNewRates::ORRates(int intORNum) const {
    // The range is tested while the slot is still signed: cast first, -1 would become a huge
    // index.
    if (intORNum < 0 || intORNum >= static_cast<int>(orRates_.size()))
        throw std::out_of_range(
            QStringLiteral("Operating-room rate %1 is out of range (0 to 5)").arg(intORNum).toStdString());
    return orRates_[static_cast<size_t>(intORNum)];
}

// The applied date plays no part here. A type whose rows for the case type all belong to other
// dates still counts as having rates, so LoadNewRates does not fall back to type "1" for it.
bool clsNewRates::RatesExist(const QString& memberType, const QString& caseType) const {
    return !db().query(QStringLiteral(
                           "SELECT 1 FROM Medicare.tbMedNewRates WHERE Type = ? AND Category = ? LIMIT 1"),
                       {memberType, caseType}, QStringLiteral("RatesExist"))
                .isEmpty();
}

// Counts the type's rows over all applied dates, so two generations of four bands give 8.
void clsNewRates::LoadORRatesCount(const QString& memberType) {
    const db::Recordset rs =
        db().query(QStringLiteral("SELECT count(*) AS Bands FROM Medicare.tbMedNewORRates WHERE Type = ?"),
                   {memberType}, QStringLiteral("LoadORRatesCount"));
    orRatesCount_ = rs.isEmpty() ? 0 : rs[QStringLiteral("Bands")].toInt();
}

// A result of 0 can mean a stored rate of 0, an empty rate, no matching row or an unreadable date;
// the caller cannot tell them apart.
double clsNewRates::GetORRate(double fromRUV, double toRUV, const QString& appliedDate) const {
    const QString day = dayOf(appliedDate);
    if (day.isEmpty()) return 0.0;
    // The band rates are the insurer's general ones (type "1") whatever the membership type.
    const db::Recordset rs = db().query(
        QStringLiteral("SELECT ifnull(RUVRate, 0) AS RUVRate FROM Medicare.tbMedNewORRates WHERE FromRUV = ? "
                       "AND ToRUV = ? AND Type = '1' AND date(AppliedDate) = ? ORDER BY rowid LIMIT 1"),
        {fromRUV, toRUV, day}, QStringLiteral("GetORRate"));
    return rs.isEmpty() ? 0.0 : rs[QStringLiteral("RUVRate")].toDouble();
}

bool clsNewRates::LoadNewRates(const QString& strCaseType, QString& strMemberType,
                               const QString& strAppliedDate) {
    // This has to come before the queries below, which use the type it may have replaced. The
    // parameter is a reference, so the caller's variable changes too.
    if (!RatesExist(strMemberType, strCaseType)) strMemberType = QStringLiteral("1");

    bool found = false;
    const QString day = dayOf(strAppliedDate);
    if (!day.isEmpty()) {
        const db::Recordset rs = db().query(
            QStringLiteral(
                "SELECT ifnull(RoomAndBoard, 0) AS RoomAndBoard, ifnull(Drugs, 0) AS Drugs, "
                "ifnull(Others, 0) AS Others FROM Medicare.tbMedNewRates "
                "WHERE Type = ? AND Category = ? AND date(AppliedDate) = ? ORDER BY rowid LIMIT 1"),
            {strMemberType, strCaseType, day}, QStringLiteral("LoadNewRates"));
        if (!rs.isEmpty()) {
            // All three values are read before any is stored, so a failure while reading cannot
            // leave the holder with a mix of old and new rates.
            const double roomAndBoard = rs[QStringLiteral("RoomAndBoard")].toDouble();
            const double drugs = rs[QStringLiteral("Drugs")].toDouble();
            const double others = rs[QStringLiteral("Others")].toDouble();
            roomAndBoard_ = roomAndBoard;
            drugs_ = drugs;
            others_ = others;
            found = true;
        }
    }

    LoadORRatesCount(strMemberType);
    // The bands are collected in a local array and stored at once, so a query that throws midway
    // leaves the former band rates whole. Slots are shifted by one: i = 2 reads 81 to 200 into
    // slot 3.
    std::array<double, 6> bands{};
    for (size_t i = 0; i < std::size(kBands); ++i)
        bands[i + 1] = GetORRate(kBands[i].from, kBands[i].to, strAppliedDate);
    orRates_ = bands;
    return found;
}

QString GetRatesAppliedDate(const QString& date) { return GetRatesAppliedDate(conn(), date); }

// The day itself counts. With rates applied on 1 January and 1 July, a stay on 30 June gets 1
// January and one on 1 July gets 1 July. Type and category are not looked at, so the date found
// may have no row for a given type.
QString GetRatesAppliedDate(db::Connection& connection, const QString& date) {
    const QString day = dayOf(date);
    if (day.isEmpty()) return {};
    const db::Recordset rs = connection.query(
        QStringLiteral("SELECT AppliedDate FROM Medicare.tbMedNewRates WHERE date(AppliedDate) <= ? "
                       "ORDER BY date(AppliedDate) DESC LIMIT 1"),
        {day}, QStringLiteral("GetRatesAppliedDate"));
    if (rs.isEmpty()) return {};
    return formatDate(rs[QStringLiteral("AppliedDate")].toDateTime(), QStringLiteral("MM/DD/YYYY"));
}

QString GetNewORRateByRUV(const QString& RUV, const QString& type, const QString& appliedDate) {
    return GetNewORRateByRUV(conn(), RUV, type, appliedDate);
}

// The IS comparison yields 1 for rows of the applied date and 0 for the rest, so sorting it
// descending puts that date first; the latest date and then the lowest rowid decide among the
// others. BETWEEN includes both limits: an RUV of 30 falls in 0 to 30, and 31 in 31 to 80.
QString GetNewORRateByRUV(db::Connection& connection, const QString& RUV, const QString& type,
                          const QString& appliedDate) {
    bool ok = false;
    const double value = RUV.trimmed().toDouble(&ok);
    if (!ok) return {};
    // The stay's own applied date answers, as it does for room, drugs and others; the current
    // rates only where that date has no band for the RUV.
    const db::Recordset rs = connection.query(
        QStringLiteral(
            "SELECT RUVRate FROM Medicare.tbMedNewORRates WHERE Type = ? AND ? BETWEEN FromRUV AND "
            "ToRUV ORDER BY date(AppliedDate) IS ? DESC, date(AppliedDate) DESC, rowid LIMIT 1"),
        {type, value, dayOf(appliedDate)}, QStringLiteral("GetNewORRateByRUV"));
    return rs.isEmpty() ? QString() : rs[QStringLiteral("RUVRate")].toText();
}

QString GetORRateByRUV(const QString& RUV, const QString& type) { return GetORRateByRUV(conn(), RUV, type); }

// This table is read without a date, so where several bands of the type hold the RUV, the lowest
// rowid decides.
QString GetORRateByRUV(db::Connection& connection, const QString& RUV, const QString& type) {
    return rateByRUV(connection,
                     QStringLiteral("SELECT RUVRate FROM Medicare.tbMedORRates WHERE Type = ? "
                                    "AND ? BETWEEN FromRUV AND ToRUV ORDER BY rowid LIMIT 1"),
                     QStringLiteral("GetORRateByRUV"), RUV, type);
}

// Users of this holder share its fields: a further LoadNewRates replaces the rates that an earlier
// caller may still be reading.
clsNewRates& clsNewRates::instance() { return app().state.instances.get<clsNewRates>(); }

}  // namespace shared
