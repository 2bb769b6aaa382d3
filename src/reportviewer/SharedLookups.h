#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

// What the report windows read of the hospital system's session and claim record, in one place:
// the signatory the claim parts print and the log-on values of the report tables. The session
// has no server password and the claim record no signatory here, so both read as empty text.
namespace reportviewer::lookups {

// The claim record's current signatory (name and position) that the claim parts print.
QString SignatoryName();
QString SignatoryPosition();

// A claim's admission date from its "MM/dd/yyyy" text. An admission that cannot be found (empty
// text) or a text that is no date stops the load with a message that says so.
QDate admissionDate(const QString& text, const QString& idNum);
// On or after a date the hospital set (always, while it set none).
bool onOrAfter(const QDate& date, const QDateTime& implementation);
// The signatory and capacity that a claim's parts print: the claim record's signatory for an
// admission on the new forms (on or after the forms date) where the hospital prints one; nothing
// otherwise. Every report of the claim parts fills them by this one rule.
std::vector<std::pair<QString, QVariant>> claimPartSignatory(const QDate& admitted);

// What the report tables log on with: the server, its password and the signed-in user's id.
QString ServerName();
QString ServerPassword();
QString SessionUserID();

// The footnotes last stored for a claim's statement of account; empty text when none.
QString StoredSOAFooter(const QString& IdNum);

}  // namespace reportviewer::lookups
