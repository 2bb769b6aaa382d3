#include "eclaims_store.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "EClaimsXml.h"
#include "platform/db/Connection.h"
#include "platform/files/WholeFile.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "transmittal_store.h"
#include <sys/stat.h>

namespace transmittal {

db::Recordset eClaimsTransmittals(const QDate& date, int typeNumber, const QString& site) {
    // At the case-type sites the type is a case type: its transmittals are those of its operation
    // group, as the transmittal window numbers them, whatever the members' types.
    const bool byCaseType = isCaseTypeSite(site);
    db::Params params{date.toString(Qt::ISODate), date.addDays(1).toString(Qt::ISODate)};
    if (!byCaseType) params.push_back(QString::number(typeNumber));
    return shared::conn().query(
        QStringLiteral(
            "SELECT DISTINCT '' AS Mark, ifnull(A.TransmittalNum, '') AS TransNum FROM "
            "Medicare.tbMedPatient A JOIN Medicare.tbMedActual D ON A.IDNum = D.IDNum LEFT JOIN "
            "Medicare.tbMedClaim C ON C.IDNum = A.IDNum WHERE A.TransDate >= ? AND A.TransDate < ? "
            "AND %1 AND A.TagTransmittal = 1 AND ifnull(A.TransmittalNum, '') <> '' AND %2 "
            "ORDER BY 2")
            .arg(byCaseType ? operationGroupCondition(countGroup(typeNumber - 1))
                            : QStringLiteral("claimMemberType(A.MemberType) = ?"),
                 caseRateKindSql()),
        params, QStringLiteral("frmXML.Form_Load"));
}

db::Recordset eClaimsPatients(const TransmittalPick& pick) {
    db::Connection& c = shared::conn();
    const ClaimSelection sent = transmittalClaims(c, pick);
    return c.query(
        QStringLiteral("SELECT A.IDNum AS [Admission #], %1 AS Patient FROM Medicare.tbMedPatient A WHERE "
                       "A.IDNum IN (%2) ORDER BY A.IDNum")
            .arg(shared::claimPatientNameSql(QStringLiteral("A")), sent.sql),
        sent.params, QStringLiteral("LoadTransmittalPatients"));
}

namespace {

// The transmittal's claims as the eClaims procedure gives them, one row per claim.
db::Recordset claimsOf(db::Connection& c, const TransmittalPick& pick) {
    return c.call(QStringLiteral("Medicare..MedicRep_PatientXML"),
                  {pick.number, pick.date.isValid() ? db::Value(pick.date) : db::Value()});
}

}  // namespace

namespace {

// The next number of the counter: four digits, so file 9999 is followed by 0 (the date in the
// name keeps the days apart).
int nextXmlNum(int xmlNum) { return (xmlNum + 1) % 10000; }

// Puts a file in place whole or not at all, readable by its owner alone: it holds the insurer
// account's password and the members' numbers, names and birth dates. A file of that name is
// replaced, and takes the same access. A disk that fills up under it fails the file: nothing is
// left under its name.
void saveOwnersOnly(const QString& path, const QByteArray& bytes, const QString& notWritten) {
    files::WholeFile out(path);
    const auto failed = [&] {
        return EClaimsError(
            QStringLiteral("The file %1 cannot be written: %2%3").arg(path, out.why(), notWritten));
    };
    // The file is made under a name of its own beside its place and filled afterwards: it is its
    // owner's alone from the moment it exists, because an account that opened it while others
    // could would go on reading what is written into it. It would take the access of a file it
    // replaces, so that one is closed first.
    if (QFileInfo::exists(path))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const mode_t mask = ::umask(077);
    const bool opened = out.open();
    ::umask(mask);
    if (!opened || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        out.write(bytes) != bytes.size() || !out.commit())
        throw failed();
}

}  // namespace

namespace {

// The claims a transmittal's eClaims file carries, each with its member's number.
db::Recordset sentClaims(db::Connection& c, const TransmittalPick& pick) {
    const QString& transmittalNum = pick.number;
    const db::Recordset claims = claimsOf(c, pick);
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
    // The insurer pays a doctor by his accreditation number: a doctor without one, in the line the
    // file would send, is named before anything is written.
    QStringList withoutAccreditation;
    for (int r = 0; r < claims.recordCount(); ++r) {
        const QString pxId = claims.at(r, QStringLiteral("PxID")).toText().trimmed();
        const db::Recordset doctors =
            c.call(QStringLiteral("Medicare..MedicRep_PatientXML_Multiple"), {pxId, QStringLiteral("3")});
        for (int d = 0; d < doctors.recordCount(); ++d) {
            if (!doctors.at(d, QStringLiteral("DoctorAccreCode")).toText().trimmed().isEmpty()) continue;
            QStringList name{doctors.at(d, QStringLiteral("Doctorlastname")).toText().trimmed(),
                             doctors.at(d, QStringLiteral("DoctorFirstName")).toText().trimmed()};
            name.removeAll(QString());
            withoutAccreditation << QStringLiteral("%1 (doctor %2) of claim %3")
                                        .arg(name.join(QStringLiteral(", ")),
                                             doctors.at(d, QStringLiteral("DocCode")).toText().trimmed(),
                                             pxId);
        }
    }
    if (!withoutAccreditation.isEmpty())
        throw EClaimsError(
            QStringLiteral("The insurer accreditation number of %1 is not entered; no eClaims file "
                           "was written. Enter the doctor's accreditation number first.")
                .arg(withoutAccreditation.join(QStringLiteral("; "))));
    return claims;
}

void writeDocument(db::Connection& c, QByteArray& document, const QString& number, const db::Recordset& claims) {
    QBuffer out(&document);
    out.open(QIODevice::WriteOnly);
    writeEClaimsDocument(out, number, claims, [&c](const QString& pxId, int code) {
        return c.call(QStringLiteral("Medicare..MedicRep_PatientXML_Multiple"), {pxId, QString::number(code)});
    });
}

}  // namespace

QByteArray eClaimsDocument(const TransmittalPick& pick, const QString& fileNumber) {
    db::Connection& c = shared::conn();
    QByteArray document;
    writeDocument(c, document, fileNumber, sentClaims(c, pick));
    return document;
}

EClaimsFile writeEClaimsFile(const QString& programFolder, const TransmittalPick& pick) {
    db::Connection& c = shared::conn();
    const db::Recordset claims = sentClaims(c, pick);
    // A folder the file cannot go into is named before a number is given.
    const QFileInfo folder(programFolder);
    if (!folder.isDir() || !folder.isWritable())
        throw EClaimsError(QStringLiteral("The folder %1 cannot be written: it is not a folder this account "
                                          "may write in; no eClaims file was written.")
                               .arg(folder.absoluteFilePath()));
    EClaimsFile file;
    QByteArray document;
    {
        // The write lock is held from the counter's read to its advance: two clerks, on any
        // workstations, never take one number.
        db::Transaction t(c);
        const db::Recordset counter = c.query(QStringLiteral("SELECT XMLNum FROM Medicare.tbMedIndexNumber"),
                                              {}, QStringLiteral("GetXMLNumber"));
        if (counter.recordCount() != 1)
            throw EClaimsError(
                QStringLiteral("The counter table Medicare..tbMedIndexNumber must hold one row; no eClaims "
                               "file was written."));
        bool ok = false;
        int xmlNum = counter.at(0, 0).toText().trimmed().toInt(&ok);
        if (!ok || xmlNum < 0 || xmlNum > 9999)
            throw EClaimsError(
                QStringLiteral("The eClaims file counter Medicare..tbMedIndexNumber.XMLNum holds \"%1\", "
                               "not a number from 0 to 9999; no eClaims file was written.")
                    .arg(counter.at(0, 0).toText()));
        const QDate today = c.now().date();
        const auto pathOf = [&](int n) {
            return QDir(programFolder).filePath(QStringLiteral("XML%1.xml").arg(xmlFileNumber(today, n)));
        };
        // A file already under a number's name is never replaced (a counter set back by hand, a
        // program of before that wrote its file first): the number after it is taken instead.
        const int first = xmlNum;
        while (QFileInfo::exists(pathOf(xmlNum))) {
            xmlNum = nextXmlNum(xmlNum);
            if (xmlNum == first)
                throw EClaimsError(
                    QStringLiteral("Every eClaims file number of the day is taken in %1; no eClaims file was "
                                   "written.")
                        .arg(programFolder));
        }
        file.number = xmlFileNumber(today, xmlNum);
        file.path = pathOf(xmlNum);
        writeDocument(c, document, file.number, claims);
        // The number is given before its file exists: a program stopped in between leaves a
        // number without a file, never a file whose number another workstation takes again.
        c.execute(QStringLiteral("UPDATE Medicare.tbMedIndexNumber SET XMLNum = ?"),
                  {QString::number(nextXmlNum(xmlNum))}, QStringLiteral("GenerateXMLFile"));
        t.commit();
    }
    saveOwnersOnly(file.path, document,
                   QStringLiteral("; no eClaims file was written. Its number %1 is not used again: the "
                                  "next file takes the one after it.")
                       .arg(file.number));
    return file;
}

QString writePatientXmlFile(const QString& programFolder, const TransmittalPick& pick) {
    const QString& transmittalNum = pick.number;
    db::Connection& c = shared::conn();
    const db::Recordset claims = claimsOf(c, pick);
    if (claims.isEmpty())
        throw EClaimsError(QStringLiteral("Transmittal %1 has no claims; no Patient XML file was written.")
                               .arg(transmittalNum));
    const QString path = QDir(programFolder).filePath(QStringLiteral("TransmitalXML.xml"));
    QByteArray document;
    QBuffer out(&document);
    out.open(QIODevice::WriteOnly);
    writePatientXmlDocument(out, claims, [&c](const QString& pxId, int code) {
        return c.call(QStringLiteral("Medicare..MedicRep_PatientXML_Multiple"),
                      {pxId, QString::number(code)});
    });
    saveOwnersOnly(
        path, document,
        QStringLiteral("; no Patient XML file was written. A file written before keeps its place."));
    return path;
}

void InitializeXML() {
    const std::optional<QString> transmittal = ui::inputBox(
        QStringLiteral("Transmittal number of the claims to write:"), QStringLiteral("Patient XML File"));
    if (!transmittal || transmittal->trimmed().isEmpty()) return;
    TransmittalPick pick{transmittal->trimmed(), {}};
    // A number given on several days names several transmittals: the clerk says which one.
    const db::Recordset days = shared::conn().query(
        QStringLiteral("SELECT DISTINCT date(TransDate) FROM Medicare.tbMedPatient WHERE TransmittalNum = ? "
                       "AND TagTransmittal = 1 ORDER BY 1 DESC"),
        {pick.number}, QStringLiteral("InitializeXML"));
    if (days.recordCount() > 1) {
        QStringList shown;
        for (int r = 0; r < days.recordCount(); ++r)
            shown << days.at(r, 0).toDate().toString(QStringLiteral("MM/dd/yyyy"));
        const std::optional<QString> day = ui::inputBox(
            QStringLiteral("Transmittal %1 was sent on %2. Transmittal date (MM/dd/yyyy) of the claims to "
                           "write:")
                .arg(pick.number, shown.join(QStringLiteral(", "))),
            QStringLiteral("Patient XML File"), shown.first());
        if (!day) return;
        pick.date = QDate::fromString(day->trimmed(), QStringLiteral("MM/dd/yyyy"));
        if (!shown.contains(day->trimmed())) {
            ui::msgBox(QStringLiteral("Transmittal %1 was not sent on %2; no Patient XML file was written.")
                           .arg(pick.number, day->trimmed()),
                       ui::Buttons::Ok, QStringLiteral("Transmittal Report"), ui::Icon::Exclamation);
            return;
        }
    }
    try {
        writePatientXmlFile(shared::app().programFolder, pick);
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
