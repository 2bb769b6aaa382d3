#include "mandatory_store.h"

#include <QHash>

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shared/AppContext.h"

namespace reports::mandatory_store {

namespace {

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

std::vector<FigureRow> surgicalOutput(const QString& start, const QString& end) {
    return figures(QStringLiteral("Medic_GetSurgicalOutput"), QStringLiteral("SurgicalDesc"), start, end);
}

std::vector<FigureRow> mortalityCensus(const QString& start, const QString& end) {
    return figures(QStringLiteral("Medic_GetMortalityCensus"), QStringLiteral("ICDDiagnosis"), start, end);
}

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
    const db::Recordset rs = shared::conn().query(
        QStringLiteral("SELECT count(*) FROM Medicare.tbMedStatisticsReport "
                       "WHERE StartDate = ? AND EndDate = ? AND TransType = 'B'"),
        {s.toString(Qt::ISODate), e.toString(Qt::ISODate)}, QStringLiteral("hasSavedRecord"));
    return rs.at(0, 0).toInt64() > 0;
}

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

void saveRecord(const QString& start, const QString& end, const std::vector<SavedRow>& rows) {
    db::Connection& c = shared::conn();
    QString step = QStringLiteral("removing the period's earlier record");
    try {
        db::Transaction t(c);
        const QDate s = db::parseDate(start);
        const QDate e = db::parseDate(end);
        c.execute(
            QStringLiteral("DELETE FROM Medicare.tbMedStatisticsReport WHERE StartDate = ? AND EndDate = ?"),
            {s.toString(Qt::ISODate), e.toString(Qt::ISODate)}, QStringLiteral("saveRecord"));
        QHash<QString, int> numbers;
        for (const SavedRow& row : rows) {
            const int number = ++numbers[row.letter];
            step = QStringLiteral("saving row %1 of section %2").arg(number).arg(row.letter);
            c.call(QStringLiteral("Medicare..Medic_SaveMandatoryData"),
                   {start, end, row.letter, row.figures.description, row.figures.nhip, row.figures.nonnhip,
                    number});
        }
        step = QStringLiteral("committing the record");
        t.commit();
    } catch (const db::DbError& e) {
        throw db::DbError(
            QStringLiteral("The mandatory report was not saved (%1); the period's earlier record is kept. %2")
                .arg(step, e.message()),
            e.statement(), e.where());
    }
}

}  // namespace reports::mandatory_store
