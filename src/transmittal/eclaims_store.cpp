#include "eclaims_store.h"

#include <QDir>
#include <QSaveFile>

#include "EClaimsXml.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"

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
        QStringLiteral(
            "SELECT A.IDNum AS [Admission #], B.LastName || ', ' || B.FirstName || ' ' || "
            "substr(B.MiddleName, 1, 1) AS Patient FROM Medicare.tbMedPatient A LEFT JOIN "
            "Patient_Data.tbMaster B ON A.HospNum = B.HospNum WHERE A.TransmittalNum = ? ORDER BY A.IDNum"),
        {transmittalNum}, QStringLiteral("LoadTransmittalPatients"));
}

EClaimsFile writeEClaimsFile(const QString& programFolder, const QString& transmittalNum) {
    db::Connection& c = shared::conn();
    db::Transaction t(c);
    const db::Recordset counter = c.query(QStringLiteral("SELECT XMLNum FROM Medicare.tbMedIndexNumber"), {},
                                          QStringLiteral("GetXMLNumber"));
    bool ok = false;
    const int xmlNum = counter.recordCount() == 1 ? counter.at(0, 0).toText().trimmed().toInt(&ok) : 0;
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
    EClaimsFile file;
    file.number = xmlFileNumber(c.now().date(), xmlNum);
    const QString folder = QDir(programFolder).filePath(QStringLiteral("XML"));
    file.path = QDir(folder).filePath(QStringLiteral("XML%1.xml").arg(file.number));
    if (!QDir().mkpath(folder))
        throw EClaimsError(
            QStringLiteral("The folder %1 cannot be made; no eClaims file was written.").arg(folder));
    QSaveFile out(file.path);
    if (!out.open(QIODevice::WriteOnly))
        throw EClaimsError(
            QStringLiteral("The file %1 cannot be written: %2").arg(file.path, out.errorString()));
    writeEClaimsDocument(out, file.number, claims, [&c](const QString& pxId, int code) {
        return c.call(QStringLiteral("Medicare..MedicRep_PatientXML_Multiple"),
                      {pxId, QString::number(code)});
    });
    c.execute(QStringLiteral("UPDATE Medicare.tbMedIndexNumber SET XMLNum = ?"),
              {QString::number(xmlNum + 1)}, QStringLiteral("GenerateXMLFile"));
    if (!out.commit())
        throw EClaimsError(
            QStringLiteral("The file %1 cannot be written: %2").arg(file.path, out.errorString()));
    t.commit();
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
