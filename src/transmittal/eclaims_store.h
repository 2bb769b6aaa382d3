#pragma once

#include <QByteArray>
#include <QString>

#include "platform/db/Recordset.h"
#include "transmittal_store.h"

namespace transmittal {

// The transmittal numbers of case-rate claims tagged on a date for a member type (at the case-type
// sites, for the case type at that position + 1), each once.
db::Recordset eClaimsTransmittals(const QDate& date, int typeNumber, const QString& site);
// The claims of a transmittal: admission number and patient name.
db::Recordset eClaimsPatients(const TransmittalPick& pick);

struct EClaimsFile {
    QString path;
    QString number;
};

// Writes the eClaims file of a transmittal into the program's folder as XML<number>.xml, after
// its 18-character number, and advances the file counter (four digits: 9999 is followed by 0).
// The counter is advanced and committed before the file is put in place, so that a number is
// never given to two files on any number of workstations; a file stopped after that leaves its
// number unused. The file is written whole or not at all, readable by its owner alone, and never
// over a file already there. Throws EClaimsError (no claims, a claim without its member's number,
// an unusable counter, a value the file cannot carry, a folder that cannot be written; the
// counter is then unchanged, except when the file itself fails after its number was given) or
// db::DbError (the counter unchanged).
EClaimsFile writeEClaimsFile(const QString& programFolder, const TransmittalPick& pick);
// What writeEClaimsFile would put in the transmittal's file under the number given, read as it
// reads it; no file is written and no number taken. Throws as writeEClaimsFile does for the claims.
QByteArray eClaimsDocument(const TransmittalPick& pick, const QString& fileNumber);
// The transmittal of the number sent on the latest day it was sent on, of every type.
inline EClaimsFile writeEClaimsFile(const QString& programFolder, const QString& transmittalNum) {
    return writeEClaimsFile(programFolder, TransmittalPick{transmittalNum, {}});
}

// Writes the Patient XML file of a transmittal's claims, TransmitalXML.xml in the program's folder,
// whole or not at all and readable by its owner alone; answers its path. Throws EClaimsError (no claims, a
// value the file cannot carry, a folder that cannot be written) or db::DbError.
QString writePatientXmlFile(const QString& programFolder, const TransmittalPick& pick);
inline QString writePatientXmlFile(const QString& programFolder, const QString& transmittalNum) {
    return writePatientXmlFile(programFolder, TransmittalPick{transmittalNum, {}});
}

// The main window's "Patient XML File": asks for the transmittal, writes its file and tells the
// clerk what came of it.
void InitializeXML();

}  // namespace transmittal
