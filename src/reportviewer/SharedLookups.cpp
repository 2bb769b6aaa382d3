/*
 * Supplies the report windows with session values, claim signatories and stored footnotes, reading
 * them afresh from the application state, claim record or database at each call. The
 * admission-date helpers build on each other: admissionDate parses the text, and
 * claimPartSignatory tests the result through onOrAfter.
 */
#include "SharedLookups.h"

#include <stdexcept>

#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"

using shared::conn;

namespace reportviewer::lookups {

QString SignatoryName() { return shared::ClaimRecord().Signatory().SignatoryName; }
QString SignatoryPosition() { return shared::ClaimRecord().Signatory().SignatoryPosition; }

QDate admissionDate(const QString& text, const QString& idNum) {
    if (text.trimmed().isEmpty())
        throw std::runtime_error(
            QStringLiteral("The admission date of claim %1 cannot be found.").arg(idNum).toStdString());
    // The text must fit month/day/year and be a real day: "02/30/2024" fits the pattern but gives
    // an invalid date and throws below.
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid())
        throw std::runtime_error(QStringLiteral("The admission date \"%1\" of claim %2 is not a date.")
                                     .arg(text, idNum)
                                     .toStdString());
    return date;
}

bool onOrAfter(const QDate& date, const QDateTime& implementation) {
    // Only the day counts: with an implementation time of 10:00 on 1 March, an admission on 1
    // March already qualifies.
    return !implementation.isValid() || date >= implementation.date();
}

std::vector<std::pair<QString, QVariant>> claimPartSignatory(const QDate& admitted) {
    const auto& settings = shared::app().settings;
    // Both conditions must hold; the empty list makes fillByName leave the two parameters alone
    // instead of setting them to empty text.
    if (!onOrAfter(admitted, settings.FormsImplementationDate) || !settings.IsAllowPart23Signatory) return {};
    return {{QStringLiteral("SIGNATORY"), SignatoryName()},
            {QStringLiteral("CAPACITY"), SignatoryPosition()}};
}

QString ServerName() { return conn().dataFolder(); }
QString ServerPassword() { return {}; }
QString SessionUserID() { return shared::app().userSession().EmployeeCode(); }

QString StoredSOAFooter(const QString& IdNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT ifnull(SOAFooter, '') AS SOAFooter FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {IdNum.trimmed()}, QStringLiteral("Statement of account footnotes"));
    // No row for the claim and a NULL footnote both end as empty text, so callers cannot tell them
    // apart.
    return rs.isEmpty() ? QString() : rs[QStringLiteral("SOAFooter")].toText();
}

}  // namespace reportviewer::lookups
