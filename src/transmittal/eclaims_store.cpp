#include "eclaims_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "EClaimsXml.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "transmittal_store.h"

namespace transmittal {

db::Recordset eClaimsTransmittals(const QDate& date, int memberTypeNumber) {
    return shared::conn().query(
        QStringLiteral(
            "SELECT DISTINCT '' AS Mark, ifnull(A.TransmittalNum, '') AS TransNum FROM Medicare.tbMedPatient "
            "A "
            "JOIN Medicare.tbMedActual B ON A.IDNum = B.IDNum JOIN Medicare.tbMedPackage C ON "
            "B.PackageID = C.PackageID WHERE A.TransDate >= ? AND A.TransDate < ? AND A.MemberType = ? "
            "AND ifnull(A.TransmittalNum, '') <> '' AND C.CaseType <> '0' ORDER BY 2"),
        {date.toString(Qt::ISODate), date.addDays(1).toString(Qt::ISODate),
         QString::number(memberTypeNumber)},
        QStringLiteral("frmXML.Form_Load"));
}

db::Recordset eClaimsPatients(const QString& transmittalNum) {
    return shared::conn().query(
        QStringLiteral("SELECT A.IDNum AS [Admission #], %1 AS Patient FROM Medicare.tbMedPatient A WHERE "
                       "%2 ORDER BY A.IDNum")
            .arg(shared::claimPatientNameSql(QStringLiteral("A")), sentUnderNumberSql(QStringLiteral("A"))),
        {transmittalNum}, QStringLiteral("LoadTransmittalPatients"));
}

EClaimsFile writeEClaimsFile(const QString& programFolder, const QString& transmittalNum) {
    db::Connection& c = shared::conn();
    // The write lock is held from the counter's read to its advance: two clerks never take one
    // number.
    db::Transaction t(c);
    const db::Recordset counter = c.query(QStringLiteral("SELECT XMLNum FROM Medicare.tbMedIndexNumber"), {},
                                          QStringLiteral("GetXMLNumber"));
    bool ok = false;
    int xmlNum = counter.recordCount() == 1 ? counter.at(0, 0).toText().trimmed().toInt(&ok) : 0;
    if (counter.recordCount() != 1)
        throw EClaimsError(
            QStringLiteral("The counter table Medicare..tbMedIndexNumber must hold one row; no eClaims "
                           "file was written."));
    if (!ok || xmlNum < 0 || xmlNum > 9999)
        throw EClaimsError(
            QStringLiteral("The eClaims file counter Medicare..tbMedIndexNumber.XMLNum holds \"%1\", "
                           "not a number from 0 to 9999; no eClaims file was written.")
                .arg(counter.at(0, 0).toText()));
    const db::Recordset claims = c.call(QStringLiteral("Medicare..MedicRep_PatientXML"), {transmittalNum});
    if (claims.isEmpty())
        throw EClaimsError(
            QStringLiteral("Transmittal %1 has no claims; no eClaims file was written.").arg(transmittalNum));
    // The insurer matches every claim to its member: a claim without the member's number is not sent.
    QStringList withoutMember;
    for (int r = 0; r < claims.recordCount(); ++r)
        if (claims.at(r, QStringLiteral("MemberNumber")).toText().trimmed().isEmpty())
            withoutMember << claims.at(r, QStringLiteral("PxID")).toText().trimmed();
    if (!withoutMember.isEmpty())
        throw EClaimsError(QStringLiteral("The member's number (PIN) of claim %1 is not entered; no eClaims "
                                          "file was written. Enter the member's data of the claim first.")
                               .arg(withoutMember.join(QStringLiteral(", "))));
    EClaimsFile file;
    const QDate today = c.now().date();
    const auto pathOf = [&](int n) {
        return QDir(programFolder).filePath(QStringLiteral("XML%1.xml").arg(xmlFileNumber(today, n)));
    };
    // A file already under a number's name is never replaced: a run stopped between writing its
    // file and advancing the counter leaves one, and the number after it is taken instead.
    while (QFileInfo::exists(pathOf(xmlNum))) {
        if (++xmlNum > 9999)
            throw EClaimsError(
                QStringLiteral("Every eClaims file number of the day is taken in %1; no eClaims file was "
                               "written.")
                    .arg(programFolder));
    }
    file.number = xmlFileNumber(today, xmlNum);
    file.path = pathOf(xmlNum);
    QSaveFile out(file.path);
    if (!out.open(QIODevice::WriteOnly))
        throw EClaimsError(QStringLiteral("The file %1 cannot be written: %2; no eClaims file was written.")
                               .arg(file.path, out.errorString()));
    writeEClaimsDocument(out, file.number, claims, [&c](const QString& pxId, int code) {
        return c.call(QStringLiteral("Medicare..MedicRep_PatientXML_Multiple"),
                      {pxId, QString::number(code)});
    });
    if (!out.commit())
        throw EClaimsError(QStringLiteral("The file %1 cannot be written: %2; no eClaims file was written.")
                               .arg(file.path, out.errorString()));
    try {
        c.execute(QStringLiteral("UPDATE Medicare.tbMedIndexNumber SET XMLNum = ?"),
                  {QString::number(xmlNum + 1)}, QStringLiteral("GenerateXMLFile"));
        t.commit();
    } catch (...) {
        // The number was not given: its file goes too.
        QFile::remove(file.path);
        throw;
    }
    return file;
}

QString writePatientXmlFile(const QString& programFolder, const QString& transmittalNum) {
    db::Connection& c = shared::conn();
    const db::Recordset claims = c.call(QStringLiteral("Medicare..MedicRep_PatientXML"), {transmittalNum});
    if (claims.isEmpty())
        throw EClaimsError(QStringLiteral("Transmittal %1 has no claims; no Patient XML file was written.")
                               .arg(transmittalNum));
    const QString path = QDir(programFolder).filePath(QStringLiteral("TransmitalXML.xml"));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw EClaimsError(QStringLiteral("The file %1 cannot be written: %2").arg(path, out.errorString()));
    writePatientXmlDocument(out, claims, [&c](const QString& pxId, int code) {
        return c.call(QStringLiteral("Medicare..MedicRep_PatientXML_Multiple"),
                      {pxId, QString::number(code)});
    });
    if (!out.commit())
        throw EClaimsError(QStringLiteral("The file %1 cannot be written: %2").arg(path, out.errorString()));
    return path;
}

void InitializeXML() {
    const std::optional<QString> transmittal = ui::inputBox(
        QStringLiteral("Transmittal number of the claims to write:"), QStringLiteral("Patient XML File"));
    if (!transmittal || transmittal->trimmed().isEmpty()) return;
    try {
        writePatientXmlFile(shared::app().programFolder, transmittal->trimmed());
    } catch (const EClaimsError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("Transmittal Report"), ui::Icon::Critical);
        return;
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No Patient XML file was written:\n") + e.describe(), ui::Buttons::Ok,
                   QStringLiteral("Transmittal Report"), ui::Icon::Critical);
        return;
    }
    ui::msgBox(QStringLiteral("Record Saved !!!     "), ui::Buttons::Ok, QStringLiteral("Transmittal Report"),
               ui::Icon::Information);
}

}  // namespace transmittal
