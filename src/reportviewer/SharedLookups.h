#pragma once

#include <QString>

// What the report windows read of the hospital system's session and claim record, in one place:
// the signatory the claim parts print and the log-on values of the report tables. The session
// has no server password and the claim record no signatory here, so both read as empty text.
namespace reportviewer::lookups {

// The claim record's current signatory (name and position) that the claim parts print.
QString SignatoryName();
QString SignatoryPosition();

// What the report tables log on with: the server, its password and the signed-in user's id.
QString ServerName();
QString ServerPassword();
QString SessionUserID();

// The footnotes last stored for a claim's statement of account; empty text when none.
QString StoredSOAFooter(const QString& IdNum);

}  // namespace reportviewer::lookups
