#pragma once

#include <QString>

// The shared look-ups the report windows need, behind one small seam: the program's own
// look-ups live with the shared services; until they are wired in here, the local versions in
// SharedLookups.cpp answer with the same meaning from the same tables.
namespace reportviewer::lookups {

// The claim's admission date as "MM/dd/yyyy" (admission, out-patient visit or direct filer, by
// the number's last character); empty when there is none.
QString GetAdmissionDate(const QString& idNum);
// Whether the claim's computation holds a case-rate package (PackageID above 1).
bool HasPackage(const QString& idNum);
// The claim's cash-medicines flag; false when the claim has no row.
bool IsCashMedsClaim(const QString& idNum);
// The claim's outside-charges amount as "#######.00" ("0" when the claim has no row).
QString GetActualOutside(const QString& idNum);
// The claim's insurer category; empty when none.
QString GetMedicareCategory(const QString& idNum);

// The claim record's current signatory (name and position) that the claim parts print.
QString SignatoryName();
QString SignatoryPosition();

// What the report tables log on with: the server, its password and the signed-in user's id.
QString ServerName();
QString ServerPassword();
QString SessionUserID();

}  // namespace reportviewer::lookups
