/*
 * Reads and saves the figures of the mandatory report. The hospital's own counts and the newborns
 * come from stored procedures and are read only, while the saved record lives in
 * tbMedStatisticsReport, one row per period, section letter and row number. A window calls
 * showRecord when it loads a period, keeps the ShownRecord, and hands it back to saveRecord with
 * its rows. That record is what a save is judged against, so saveRecord needs one filled by
 * showRecord.
 */
#include "mandatory_store.h"

#include <QHash>

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shared/AppContext.h"

namespace reports::mandatory_store {

namespace {

// Runs one procedure and keeps its row order, commonest first. The description column differs
// between procedures, so the caller names it, while PHIC and NONPHIC are common to them. A period
// with no figures gives an empty vector.
std::vector<FigureRow> figures(const QString& procedure, const QString& descriptionColumn,
                               const QString& start, const QString& end) {
    const db::Recordset rs = shared::conn().call(QStringLiteral("Medicare..") + procedure, {start, end});
    std::vector<FigureRow> rows;
    for (int i = 0; i < rs.recordCount(); ++i)
        rows.push_back({rs.at(i, descriptionColumn).toText(), rs.at(i, QStringLiteral("PHIC")).toInt64(),
                        rs.at(i, QStringLiteral("NONPHIC")).toInt64()});
    return rows;
}

}  // namespace

std::vector<FigureRow> causesOfConfinement(const QString& start, const QString& end) {
    return figures(QStringLiteral("Medic_GetCausesOfConfinement"), QStringLiteral("ICDDiagnosis"), start,
                   end);
}

// Each operation counts, so a discharge with two operations adds two to the counts.
std::vector<FigureRow> surgicalOutput(const QString& start, const QString& end) {
    return figures(QStringLiteral("Medic_GetSurgicalOutput"), QStringLiteral("SurgicalDesc"), start, end);
}

std::vector<FigureRow> mortalityCensus(const QString& start, const QString& end) {
    return figures(QStringLiteral("Medic_GetMortalityCensus"), QStringLiteral("ICDDiagnosis"), start, end);
}

// Rows come ordered by letter and row number, but the number itself is dropped: stored rows 1 and
// 3 of a letter arrive as its first and second.
std::vector<SavedRow> savedRecord(const QString& start, const QString& end) {
    const db::Recordset rs =
        shared::conn().call(QStringLiteral("Medicare..Medic_GetMandatoryReportData"), {start, end});
    std::vector<SavedRow> rows;
    for (int i = 0; i < rs.recordCount(); ++i)
        rows.push_back(
            {rs.at(i, QStringLiteral("TransType")).toText(),
             {rs.at(i, QStringLiteral("Description")).toText(), rs.at(i, QStringLiteral("NHIP")).toInt64(),
              rs.at(i, QStringLiteral("NONNHIP")).toInt64()}});
    return rows;
}

bool hasSavedRecord(const QString& start, const QString& end) {
    const QDate s = db::parseDate(start);
    const QDate e = db::parseDate(end);
    // Both dates must match exactly; an overlapping period does not count. An aggregate without
    // GROUP BY returns one row even when nothing matches, so reading cell (0, 0) needs no check.
    const db::Recordset rs = shared::conn().query(
        QStringLiteral("SELECT count(*) FROM Medicare.tbMedStatisticsReport "
                       "WHERE StartDate = ? AND EndDate = ? AND TransType = 'B'"),
        {s.toString(Qt::ISODate), e.toString(Qt::ISODate)}, QStringLiteral("hasSavedRecord"));
    return rs.at(0, 0).toInt64() > 0;
}

// The month is compared again here because the procedure, given a text that is no date, returns
// every month. An invalid day has year 0 and matches none of them. For 03/15/2024 the row with
// ReportMonth 2024-03-01 is taken.
std::optional<FigureRow> newborns(const QString& date) {
    const db::Recordset rs = shared::conn().call(QStringLiteral("Medicare..Medic_NewBornMandatory"), {date});
    const QDate day = db::parseDate(date);
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QDate month = db::parseDate(rs.at(i, QStringLiteral("ReportMonth")).toText());
        if (month.year() == day.year() && month.month() == day.month())
            return FigureRow{QString(), rs.at(i, QStringLiteral("NHIP")).toInt64(),
                             rs.at(i, QStringLiteral("NONNHIP")).toInt64()};
    }
    return std::nullopt;
}

namespace {

const QString kStatistics = QStringLiteral("Medicare.tbMedStatisticsReport");
// The order is relied on by position: key.at(2) is the letter and key.at(3) the row number, here
// and in the window.
const QStringList kKey = {QStringLiteral("StartDate"), QStringLiteral("EndDate"), QStringLiteral("TransType"),
                          QStringLiteral("RowNumber")};
// Same order as the values in `none` and as wanted.at(0) to wanted.at(2) in saveRecord.
const QStringList kFigures = {QStringLiteral("Description"), QStringLiteral("NHIP"),
                              QStringLiteral("NONNHIP")};

QString isoDay(const QString& day) { return db::parseDate(day).toString(Qt::ISODate); }

}  // namespace

ShownRecord showRecord(const QString& start, const QString& end, const std::vector<Section>& sections) {
    db::Connection& c = shared::conn();
    ShownRecord record{start, end, {}, {}};
    const db::Params none{QString(), 0, 0};
    for (const Section& section : sections)
        for (int number = 1; number <= section.rows; ++number) {
            const db::Params key{isoDay(start), isoDay(end), section.letter, number};
            // A missing row is shown with the same values as a stored row that is empty with zero
            // counts, so its existence is asked separately and kept at the same index as the row.
            const bool stored = !c.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedStatisticsReport WHERE "
                                                        "StartDate = ? AND EndDate = ? AND TransType = ? AND "
                                                        "RowNumber = ?"),
                                         key, QStringLiteral("showRecord"))
                                     .isEmpty();
            record.rows.push_back(
                db::showRow(c,
                            QStringLiteral("Row %1 of section %2 of the report saved for %3 - %4")
                                .arg(number)
                                .arg(section.letter, start, end),
                            kStatistics, kKey, key, kFigures, none));
            record.storedWhenShown.push_back(stored);
        }
    return record;
}

void saveRecord(ShownRecord& shown, const std::vector<SavedRow>& rows) {
    db::Connection& c = shared::conn();
    // Works on a copy, so a save that throws leaves `shown` as the window had it.
    std::vector<db::ShownRow> write = shown.rows;
    QHash<QString, int> numbers;
    for (const SavedRow& row : rows) {
        // Letters A, B, B become A1, B1, B2. A row whose letter and number were not shown matches
        // nothing and is skipped.
        const int number = ++numbers[row.letter];
        for (db::ShownRow& r : write)
            if (r.key.at(2).toText() == row.letter && r.key.at(3).toInt() == number) {
                r.want(QStringLiteral("Description"), row.figures.description);
                r.want(QStringLiteral("NHIP"), row.figures.nhip);
                r.want(QStringLiteral("NONNHIP"), row.figures.nonnhip);
            }
    }
    QString step = QStringLiteral("writing the rows changed");
    std::vector<db::RowOutcome> outcomes;
    try {
        outcomes = db::writeShownRows(c, write, [&] {
            // A row the period's record did not hold when the window read it, still not stored (left
            // empty): stored as the grid shows it, so that the record holds every row printed.
            for (std::size_t i = 0; i < write.size(); ++i) {
                if (shown.storedWhenShown[i]) continue;
                const db::ShownRow& r = write[i];
                // Asked again because the row may have been stored since it was shown; the
                // procedure below is a plain INSERT and would add a second one.
                if (!c.query(
                          QStringLiteral("SELECT 1 FROM Medicare.tbMedStatisticsReport WHERE StartDate = ? "
                                         "AND EndDate = ? AND TransType = ? AND RowNumber = ?"),
                          r.key, QStringLiteral("saveRecord"))
                         .isEmpty())
                    continue;
                step = QStringLiteral("saving row %1 of section %2")
                           .arg(r.key.at(3).toInt())
                           .arg(r.key.at(2).toText());
                c.call(QStringLiteral("Medicare..Medic_SaveMandatoryData"),
                       {shown.start, shown.end, r.key.at(2), r.wanted.at(0), r.wanted.at(1), r.wanted.at(2),
                        r.key.at(3)});
            }
            step = QStringLiteral("committing the record");
        });
    } catch (const db::RowChangedError&) {
        // Passed on unwrapped, so the caller can tell a refused save from a failed one.
        throw;
    } catch (const db::DbError& e) {
        throw db::DbError(
            QStringLiteral("The mandatory report was not saved (%1); the period's earlier record is kept. %2")
                .arg(step, e.message()),
            e.statement(), e.where());
    }
    // The window goes on from what it stored; a row another user stored meanwhile, which it left
    // untouched, stays judged against what the window read of it.
    for (std::size_t i = 0; i < write.size(); ++i)
        if (outcomes[i] != db::RowOutcome::KeptAnother) write[i].shown = write[i].wanted;
    shown.rows = std::move(write);
    // After a successful save each of these rows exists, so the next save does not try to insert
    // it again.
    shown.storedWhenShown.assign(shown.rows.size(), true);
}

}  // namespace reports::mandatory_store
