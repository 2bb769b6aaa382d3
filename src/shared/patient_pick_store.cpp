/*
 * Passes the pick dialogs' look-ups to the database on the session's connection. The fixed
 * look-ups each call one named procedure, while runCriteriaQuery takes query text and decides
 * between callProcedure and runStatement. Both of these read the text from left to right with
 * readQuoted and withCriteria, collect the values as parameters, and reach the database only once
 * the whole text has been read.
 */
#include "patient_pick_store.h"

#include <QRegularExpression>

#include "AppContext.h"
#include "Format.h"
#include "platform/db/Connection.h"

namespace shared {

db::Recordset listPatientsByDischarges(const QString& search, const QDate& start, const QDate& end,
                                       bool withoutPayment) {
    // The flag is sent inverted: withoutPayment true goes as 0, false as 1. Dates go as
    // month-first text, so 5 March 2024 is 03/05/2024.
    return app().db().call(QStringLiteral("Medicare..Medic_ListPatients_ByDischarges"),
                           {search, formatDate(start, QStringLiteral("MM/dd/yyyy")),
                            formatDate(end, QStringLiteral("MM/dd/yyyy")), withoutPayment ? 0 : 1});
}

db::Recordset patientList(const QString& text, int searchNumber) {
    return app().db().call(QStringLiteral("Medicare..Medic_GetPatientList"),
                           {text, QString::number(searchNumber)});
}

db::Recordset searchPackage(const QString& code) {
    return app().db().call(QStringLiteral("Patient_Data..sp_Adm_SearchPackage"), {code});
}

// Names the same procedure as searchPackage, in the form runCriteriaQuery reads: with criteria AB1
// the call gets the single argument AB1.
QString searchPackageQuery() { return QStringLiteral("Patient_Data..sp_Adm_SearchPackage '##'"); }

namespace {

const QString kCriteriaPlaceholder = QStringLiteral("##");
const QString kCriteriaQuerySource = QStringLiteral("runCriteriaQuery");

// Reads the quoted text that starts at pos (on its opening quote), a doubled quote standing for
// one; leaves pos after the closing quote.
QString readQuoted(const QString& query, qsizetype& pos) {
    QString text;
    for (++pos; pos < query.size(); ++pos) {
        if (query[pos] == QLatin1Char('\'')) {
            // Looks one character ahead to tell a doubled quote from the closing one: 'O''Neil'
            // gives O'Neil, and '' alone gives an empty text.
            if (pos + 1 < query.size() && query[pos + 1] == QLatin1Char('\'')) {
                text += QLatin1Char('\'');
                ++pos;
                continue;
            }
            ++pos;
            return text;
        }
        text += query[pos];
    }
    throw db::DbError(QStringLiteral("The query has a quote that is not closed"), query,
                      kCriteriaQuerySource);
}

// Every "##" of the caller's text becomes the criteria, once: criteria holding "##" stay as they are.
QString withCriteria(QString text, const QString& criteria) {
    return text.replace(kCriteriaPlaceholder, criteria);
}

// Splits the text from pos, just after the procedure's name, into arguments. With criteria AB, the
// rest " '##', 5" gives the two texts AB and 5.
db::Recordset callProcedure(const QString& query, const QString& name, qsizetype pos,
                            const QString& criteria) {
    db::Params args;
    while (pos < query.size()) {
        while (pos < query.size() && query[pos].isSpace()) ++pos;
        // Blanks after the name or after a last comma add no argument.
        if (pos >= query.size()) break;
        if (query[pos] == QLatin1Char('\'')) {
            args.emplace_back(withCriteria(readQuoted(query, pos), criteria));
        } else {
            // An unquoted argument runs to the next comma or the end and loses its outer blanks.
            const qsizetype comma = query.indexOf(QLatin1Char(','), pos);
            const qsizetype stop = comma < 0 ? query.size() : comma;
            args.emplace_back(withCriteria(query.mid(pos, stop - pos).trimmed(), criteria));
            pos = stop;
        }
        while (pos < query.size() && query[pos].isSpace()) ++pos;
        if (pos < query.size()) {
            // Only a quoted argument can lead here, as in 'a' 'b', because an unquoted one stops
            // at a comma or the end.
            if (query[pos] != QLatin1Char(','))
                throw db::DbError(QStringLiteral("The procedure's arguments are not separated by commas"),
                                  query, kCriteriaQuerySource);
            ++pos;
        }
    }
    return app().db().call(name, args);
}

// Rebuilds the statement with a ? for each value, adding parameters in the same order so that they
// match by position. With criteria AB, "n LIKE '##%' AND c = ##" becomes "n LIKE ? AND c = ?" with
// AB% and AB. Quoted texts without ## are bound too.
db::Recordset runStatement(const QString& query, const QString& criteria) {
    QString sql;
    db::Params params;
    for (qsizetype pos = 0; pos < query.size();) {
        if (query[pos] == QLatin1Char('\'')) {
            params.emplace_back(withCriteria(readQuoted(query, pos), criteria));
            sql += QStringLiteral("?");
        } else if (query.mid(pos, 2) == kCriteriaPlaceholder) {
            params.emplace_back(criteria);
            sql += QStringLiteral("?");
            pos += 2;
        } else {
            sql += query[pos++];
        }
    }
    return app().db().query(sql, params, kCriteriaQuerySource);
}

}  // namespace

db::Recordset runCriteriaQuery(const QString& query, const QString& criteria) {
    // The name must be followed by a blank or the end of the text, which the lookahead checks
    // without consuming it.
    static const QRegularExpression procedure(
        QStringLiteral(
            "^\\s*(?:exec(?:ute)?\\s+)?([A-Za-z_][A-Za-z0-9_]*(?:\\.\\.?[A-Za-z_][A-Za-z0-9_]*)*)(?=\\s|$)"),
        QRegularExpression::CaseInsensitiveOption);
    // A statement's first word also fits the name pattern, so these four are kept out. Another
    // single word followed by a blank is taken as a procedure's name.
    static const QRegularExpression statementWord(QStringLiteral("^(select|with|values|pragma)$"),
                                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = procedure.match(query);
    if (m.hasMatch() && !statementWord.match(m.captured(1)).hasMatch()) {
        // "Medicare.dbo.Medic_X" names the same procedure as "Medicare..Medic_X".
        QString name = m.captured(1);
        name.replace(QStringLiteral(".dbo."), QStringLiteral(".."), Qt::CaseInsensitive);
        // The position belongs to the query's text, so shortening the name above does not shift
        // where the arguments begin.
        return callProcedure(query, name, m.capturedEnd(0), criteria);
    }
    return runStatement(query, criteria);
}

}  // namespace shared
