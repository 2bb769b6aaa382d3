// Where the claim record keeps a claim: the claim header (tbMedPatient) with the member's
// relationship, the member and employer files, the diagnoses, the entered charges (tbMedClaim) and
// the claim's doctors. Claims the entry never saved fall back to the admission's own records.

#include <QLocale>
#include <QSet>
#include <cmath>
#include <utility>

#include "ClaimRecord.h"
#include "ClaimRelationship.h"
#include "platform/db/ClaimDoctors.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/DbError.h"
#include "platform/db/DoctorDates.h"

namespace hospital {

namespace {

const QString noDischarge = QStringLiteral("01/01/1900");

QString text(const db::Recordset& rs, const char* column) {
    return rs.at(0, QString::fromLatin1(column)).toText();
}

// The discharge text the record hands out: "mm/dd/yyyy hh:mm:ss", or the no-discharge date, also
// for a discharge stored as that date or earlier.
QString dischargeText(const QDateTime& dt) {
    return dt.isValid() && dt.date() > QDate(1900, 1, 1) ? dt.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"))
                                                         : noDischarge;
}

// A yes/no as stored: the entry writes 1 or 0, but a header written elsewhere may hold "Y"/"N",
// "true"/"false" or a number; what names no yes ("", "N", "0", anything else) is no.
bool storedYes(const db::Value& v) {
    if (v.isNull()) return false;
    const QString t = v.toText().trimmed().toUpper();
    if (t == QLatin1String("Y") || t == QLatin1String("YES") || t == QLatin1String("T") ||
        t == QLatin1String("TRUE"))
        return true;
    bool number = false;
    const double n = t.toDouble(&number);
    return number && n != 0;
}

// Reads the discharge text the window writes: "mm/dd/yyyy hh:mm:ss" or the general date form.
// The no-discharge date and empty text are no date.
QDateTime parseDischarge(const QString& raw) {
    const QString t = raw.trimmed();
    if (t.isEmpty()) return {};
    QDateTime dt = db::parseDateTime(t);
    if (!dt.isValid()) {
        for (const char* f : {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm"}) {
            dt = QLocale::c().toDateTime(t, QString::fromLatin1(f));
            if (dt.isValid()) break;
        }
    }
    if (!dt.isValid()) throw db::DbError(QStringLiteral("The discharge date \"%1\" is not a date").arg(raw));
    if (dt.date() == QDate(1900, 1, 1)) return {};
    return dt;
}

db::Value dateValue(const QDateTime& dt) {
    // The zero date of the old tools (30 December 1899) means no date as well.
    if (!dt.isValid() || dt.date() <= QDate(1899, 12, 30)) return db::Value();
    return db::Value(dt);
}

// Whole years from a birth date to a day, as the age box shows them.
QString yearsBetween(const QDateTime& birth, const QDateTime& day) {
    if (!birth.isValid() || !day.isValid()) return {};
    int years = day.date().year() - birth.date().year();
    if (QDate(day.date().year(), birth.date().month(), 1).addDays(birth.date().day() - 1) > day.date())
        --years;
    return QString::number(std::max(years, 0));
}

// "P" -> ('P', 1), "S3" -> ('S', 3); rank 0 for a type the record does not keep.
std::pair<QChar, int> doctorKind(const QString& docType) {
    const QString t = docType.trimmed().toUpper();
    if (t.isEmpty()) return {QChar(), 0};
    const QChar letter = t.at(0);
    if (letter != QLatin1Char('P') && letter != QLatin1Char('S') && letter != QLatin1Char('A'))
        return {QChar(), 0};
    if (t.size() == 1) return {letter, 1};
    bool ok = false;
    const int rank = t.mid(1).toInt(&ok);
    return ok && rank >= 2 && rank <= 9 ? std::pair{letter, rank} : std::pair{QChar(), 0};
}

QString docType(QChar letter, int rank) {
    return rank <= 1 ? QString(letter) : QString(letter) + QString::number(rank);
}

void fillMemberFrom(ClaimMember& m, const db::Recordset& rs) {
    m.MemberNumber = text(rs, "MemberNumber");
    m.LastName = text(rs, "LastName");
    m.FirstName = text(rs, "FirstName");
    m.MiddleName = text(rs, "MiddleName");
    m.Street = text(rs, "Street");
    m.Barangay = text(rs, "Barangay");
    m.ZipCode = text(rs, "ZipCode");
    m.BirthDate = db::dateTimeOrInvalid(rs["BirthDate"]);
    m.Town = text(rs, "Town");
    m.Province = text(rs, "Province");
    m.Employer.EmployerNumber = text(rs, "EmployerNum");
    m.Employer.EmployerName = text(rs, "EmployerName");
    m.Employer.EmployerAddress = text(rs, "EmployerAddress");
}

const QString memberSelect = QStringLiteral(
    "SELECT M.MemberNumber, ifnull(M.LastName, '') AS LastName, ifnull(M.FirstName, '') AS FirstName, "
    "ifnull(M.MiddleName, '') AS MiddleName, ifnull(M.Street, '') AS Street, "
    "ifnull(M.Barangay, '') AS Barangay, ifnull(M.ZipCode, '') AS ZipCode, M.BirthDate, "
    "ifnull(Z.Town, '') AS Town, ifnull(Z.Province, '') AS Province, "
    "ifnull(M.EmployerNum, '') AS EmployerNum, ifnull(E.EmployerName, '') AS EmployerName, "
    "ifnull(E.EmployerAddress, '') AS EmployerAddress "
    "FROM Medicare.tbMedMember M "
    "LEFT JOIN Medicare.tbMedZipCode Z ON Z.ZipCode = M.ZipCode "
    "LEFT JOIN Medicare.tbMedEmployer E ON E.EmployerNum = M.EmployerNum "
    "WHERE M.MemberNumber = ?");

// The type as the members' file keeps it: a number, or none.
db::Value memberTypeValue(const QString& type) {
    bool ok = false;
    const int n = type.trimmed().toInt(&ok);
    return ok ? db::Value(n) : db::Value();
}

// What a member box holds, as the members' file keeps it: blanks around an entry are not the
// clerk's change.
MemberEntries trimmedEntries(MemberEntries e) {
    for (QString* text : {&e.MemberNumber, &e.MemberType, &e.LastName, &e.FirstName, &e.MiddleName, &e.Street,
                          &e.Barangay, &e.ZipCode, &e.EmployerNumber, &e.EmployerName, &e.EmployerAddress})
        *text = text->trimmed();
    return e;
}

}  // namespace

MemberFilesShown memberFilesHold(db::Connection& c, const QString& memberNumber,
                                 const QString& employerNumber) {
    MemberFilesShown held;
    const QString member = memberNumber.trimmed();
    const QString employer = employerNumber.trimmed();
    const QString where = QStringLiteral("memberFilesHold");
    held.memberLooked = member;
    held.employerLooked = employer;
    if (!member.isEmpty()) {
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT ifnull(LastName, ''), ifnull(FirstName, ''), ifnull(MiddleName, ''), "
                           "ifnull(Street, ''), ifnull(Barangay, ''), ifnull(ZipCode, ''), "
                           "ifnull(EmployerNum, ''), ifnull(CAST(MemberType AS TEXT), ''), BirthDate "
                           "FROM Medicare.tbMedMember WHERE MemberNumber = ?"),
            {member}, where);
        if (!rs.isEmpty()) {
            held.member = member;
            MemberEntries& f = held.memberFiled;
            f.MemberNumber = member;
            f.LastName = rs.at(0, 0).toText().trimmed();
            f.FirstName = rs.at(0, 1).toText().trimmed();
            f.MiddleName = rs.at(0, 2).toText().trimmed();
            f.Street = rs.at(0, 3).toText().trimmed();
            f.Barangay = rs.at(0, 4).toText().trimmed();
            f.ZipCode = rs.at(0, 5).toText().trimmed();
            f.EmployerNumber = rs.at(0, 6).toText().trimmed();
            f.MemberType = rs.at(0, 7).toText().trimmed();
            f.BirthDate = db::dateTimeOrInvalid(rs.at(0, 8));
        }
    }
    if (!employer.isEmpty()) {
        const db::Recordset rs =
            c.query(QStringLiteral("SELECT ifnull(EmployerName, ''), ifnull(EmployerAddress, '') FROM "
                                   "Medicare.tbMedEmployer WHERE EmployerNum = ?"),
                    {employer}, where);
        if (!rs.isEmpty()) {
            held.employer = employer;
            held.employerFiled.EmployerNumber = employer;
            held.employerFiled.EmployerName = rs.at(0, 0).toText().trimmed();
            held.employerFiled.EmployerAddress = rs.at(0, 1).toText().trimmed();
        }
    }
    return held;
}

void MemberFilesShown::takeEmployer(const MemberFilesShown& held) {
    employer = held.employer;
    employerLooked = held.employerLooked;
    employerFiled = held.employerFiled;
}

void MemberFilesShown::takeMemberNotOnFile(const QString& number) {
    member.clear();
    memberLooked = number.trimmed();
    memberFiled = {};
}

MemberRemovedError::MemberRemovedError(bool employer, const QString& number)
    : MemberFilesError(
          employer ? QStringLiteral("Employer %1 was removed by another clerk since this window showed "
                                    "it: nothing was saved. Save again to enter the employer anew as "
                                    "the boxes show it, or pick another employer.")
                         .arg(number.trimmed())
                   : QStringLiteral("Member %1 was removed by another clerk since this window showed "
                                    "him: nothing was saved. Save again to enter the member anew as "
                                    "the boxes show him, or pick another member.")
                         .arg(number.trimmed())),
      employer_(employer) {}

void MemberRemovedError::forgetShown(MemberEntries& shown, MemberFilesShown& onFile) const {
    if (employer_) {
        shown.EmployerNumber.clear();
        shown.EmployerName.clear();
        shown.EmployerAddress.clear();
        onFile.employer.clear();
        onFile.employerLooked.clear();
        onFile.employerFiled = {};
    } else {
        shown.MemberNumber.clear();
        onFile.member.clear();
        onFile.memberLooked.clear();
        onFile.memberFiled = {};
    }
}

namespace {

// The words of a refusal naming each field another clerk changed, with what it holds now.
QString memberChangedWords(const std::vector<MemberChangedError::Field>& fields) {
    QStringList named;
    for (const MemberChangedError::Field& f : fields) {
        const QString now =
            f.entry
                ? f.stored
                : (f.storedDate.isValid() ? f.storedDate.toString(QStringLiteral("MM/dd/yyyy")) : QString());
        named << QStringLiteral("%1 %2's %3 (now %4)")
                     .arg(f.employer ? QStringLiteral("employer") : QStringLiteral("member"), f.number,
                          f.name,
                          now.isEmpty() ? QStringLiteral("empty") : QStringLiteral("\"%1\"").arg(now));
    }
    QString list = named.join(QStringLiteral(", "));
    if (named.size() > 1) {
        const qsizetype lastComma = list.lastIndexOf(QStringLiteral(", "));
        list.replace(lastComma, 2, QStringLiteral(" and "));
    }
    return QStringLiteral(
               "Another clerk changed %1 since this window showed %2: nothing was saved. Your entries "
               "are still in the boxes: save again to store them in place of what he stored, or "
               "change them.")
        .arg(list, fields.size() > 1 ? QStringLiteral("them") : QStringLiteral("it"));
}

// A day as the files keep it: none for an invalid date or the old tools' zero date.
QDate storedDay(const QDateTime& dt) {
    return dt.isValid() && dt.date() > QDate(1899, 12, 30) ? dt.date() : QDate();
}

}  // namespace

MemberChangedError::MemberChangedError(std::vector<Field> fields, MemberFilesShown held)
    : MemberFilesError(memberChangedWords(fields)), fields_(std::move(fields)), held_(std::move(held)) {}

void MemberChangedError::forgetShown(MemberEntries& shown, MemberFilesShown& onFile) const {
    for (const Field& f : fields_) {
        // One the window did not show from the files is shown from them now, as they hold him.
        QString& number = f.employer ? onFile.employer : onFile.member;
        QString& looked = f.employer ? onFile.employerLooked : onFile.memberLooked;
        if (number.trimmed() != f.number || looked.trimmed() != f.number) {
            number = f.number;
            looked = f.number;
            if (f.employer)
                onFile.employerFiled = held_.employerFiled;
            else
                onFile.memberFiled = held_.memberFiled;
        }
    }
    for (const Field& f : fields_) {
        MemberEntries& filed = f.employer ? onFile.employerFiled : onFile.memberFiled;
        if (f.entry) {
            shown.*(f.entry) = f.stored;
            filed.*(f.entry) = f.stored;
        } else {
            shown.BirthDate = f.storedDate;
            filed.BirthDate = f.storedDate;
        }
    }
}

void saveMemberChanges(db::Connection& c, const MemberEntries& entered, const MemberEntries& shownEntered,
                       const MemberFilesShown& shownOnFile, const QString& where) {
    const MemberEntries now = trimmedEntries(entered);
    const MemberEntries shown = trimmedEntries(shownEntered);
    const QString number = now.MemberNumber;
    if (number.isEmpty()) return;
    const QString employer = now.EmployerNumber;
    // Looked at inside the save's transaction, which a member delete's waits for (or the reverse).
    const MemberFilesShown held = memberFilesHold(c, number, employer);
    if (!shownOnFile.member.isEmpty() && number == shownOnFile.member.trimmed() && held.member.isEmpty())
        throw MemberRemovedError(false, number);
    if (!employer.isEmpty() && employer == shownOnFile.employer.trimmed() && held.employer.isEmpty())
        throw MemberRemovedError(true, employer);
    if (now == shown) return;
    const bool onFile = !held.member.isEmpty();
    const bool employerOnFile = !held.employer.isEmpty();
    const MemberEntries& stored = held.memberFiled;

    // A field the clerk changed of a member (or employer) on file is judged against what the window
    // showed of him: where another clerk stored another value since, the save is refused, naming
    // the field; where he stored just what the clerk typed, there is nothing to write. A field the
    // clerk left as shown is not written, so another clerk's change to it stays. What the window
    // showed: what the files held when it looked him up; nothing, where its look-up found him not
    // on file (another clerk filed him since, and what he filed is as much a change since as an
    // entry he changed); what the boxes showed, where the window never looked his number up (typed
    // without its look-up, the boxes still show the one before): the files' record of him was never
    // shown, and a field the clerk changed is not written over it unseen.
    const auto shownThen = [&](const QString& num, const QString& shownNum, const QString& looked,
                               const MemberEntries& filed) {
        if (num != looked.trimmed()) return shown;
        return num == shownNum.trimmed() ? filed : MemberEntries{};
    };
    const MemberEntries memberThen =
        shownThen(number, shownOnFile.member, shownOnFile.memberLooked, shownOnFile.memberFiled);
    const MemberEntries employerThen =
        shownThen(employer, shownOnFile.employer, shownOnFile.employerLooked, shownOnFile.employerFiled);
    // Where the window showed this member, an entry goes into the file only where the file still
    // holds what the box showed: a window showing the claim's own member (the employer or type he
    // was filed with, since changed) must not write over his current record, which it never
    // showed. A member whose number the clerk typed in takes what was typed for him; a box left
    // empty empties nothing of his, and is no change of him to judge.
    const bool showedThisMember = shown.MemberNumber == number;
    using Field = MemberChangedError::Field;
    std::vector<Field> clashes;
    struct TextField {
        QString MemberEntries::*entry;
        const char* column;
        const char* name;
    };
    static const TextField memberFields[] = {
        {&MemberEntries::LastName, "LastName", "last name"},
        {&MemberEntries::FirstName, "FirstName", "first name"},
        {&MemberEntries::MiddleName, "MiddleName", "middle name"},
        {&MemberEntries::Street, "Street", "street"},
        {&MemberEntries::Barangay, "Barangay", "barangay"},
        {&MemberEntries::ZipCode, "ZipCode", "zip code"},
        {&MemberEntries::EmployerNumber, "EmployerNum", "employer number"},
    };
    // Whether another clerk changed the field since, for a field the clerk changed: the files hold
    // neither what they held when the window showed it nor what the clerk typed.
    const auto textClash = [](const MemberEntries& storedNow, const MemberEntries& filedThen,
                              QString MemberEntries::*entry, const QString& typed) {
        return storedNow.*entry != typed && storedNow.*entry != filedThen.*entry;
    };
    const bool typeChanged = now.MemberType != shown.MemberType;
    const bool birthChanged = now.BirthDate != shown.BirthDate;
    if (onFile) {
        const MemberEntries& then = memberThen;
        for (const TextField& f : memberFields)
            if (now.*f.entry != shown.*f.entry && (showedThisMember || !(now.*f.entry).isEmpty()) &&
                textClash(stored, then, f.entry, now.*f.entry))
                clashes.push_back({false, number, QLatin1String(f.name), f.entry, stored.*f.entry, {}});
        if (typeChanged && memberTypeValue(stored.MemberType) != memberTypeValue(now.MemberType) &&
            memberTypeValue(stored.MemberType) != memberTypeValue(then.MemberType))
            clashes.push_back({false,
                               number,
                               QStringLiteral("member type"),
                               &MemberEntries::MemberType,
                               stored.MemberType,
                               {}});
        if (birthChanged && storedDay(stored.BirthDate) != storedDay(now.BirthDate) &&
            storedDay(stored.BirthDate) != storedDay(then.BirthDate))
            clashes.push_back({false, number, QStringLiteral("birth date"), nullptr, {}, stored.BirthDate});
    }
    const bool nameChanged = now.EmployerName != shown.EmployerName;
    const bool addressChanged = now.EmployerAddress != shown.EmployerAddress;
    // A name or address left empty for another employer than the one shown is no change of him.
    const bool sameEmployer = employer == shown.EmployerNumber;
    if (employerOnFile) {
        const MemberEntries& then = employerThen;
        const MemberEntries& storedEmployer = held.employerFiled;
        if (nameChanged && (sameEmployer || !now.EmployerName.isEmpty()) &&
            textClash(storedEmployer, then, &MemberEntries::EmployerName, now.EmployerName))
            clashes.push_back({true,
                               employer,
                               QStringLiteral("name"),
                               &MemberEntries::EmployerName,
                               storedEmployer.EmployerName,
                               {}});
        if (addressChanged && (sameEmployer || !now.EmployerAddress.isEmpty()) &&
            textClash(storedEmployer, then, &MemberEntries::EmployerAddress, now.EmployerAddress))
            clashes.push_back({true,
                               employer,
                               QStringLiteral("address"),
                               &MemberEntries::EmployerAddress,
                               storedEmployer.EmployerAddress,
                               {}});
    }
    if (!clashes.empty()) throw MemberChangedError(std::move(clashes), held);

    if (!onFile) {
        c.execute(
            QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, "
                           "MiddleName, Street, Barangay, ZipCode, BirthDate, EmployerNum) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {number, memberTypeValue(now.MemberType), now.LastName, now.FirstName, now.MiddleName, now.Street,
             now.Barangay, now.ZipCode, dateValue(now.BirthDate), employer},
            where);
    } else {
        QStringList sets;
        db::Params values;
        const auto set = [&](const char* column, const db::Value& value, bool changed) {
            if (!changed) return;
            sets << QStringLiteral("%1 = ?").arg(QLatin1String(column));
            values.push_back(value);
        };
        // Another clerk's change since to what the clerk changed was refused above.
        const auto setText = [&](const char* column, QString MemberEntries::*entry) {
            const QString& value = now.*entry;
            const QString& was = shown.*entry;
            const bool overwrites = showedThisMember || value.isEmpty();
            set(column, value,
                value != was && value != stored.*entry && (!overwrites || stored.*entry == was));
        };
        set("MemberType", memberTypeValue(now.MemberType),
            typeChanged && (!showedThisMember ||
                            memberTypeValue(stored.MemberType) == memberTypeValue(shown.MemberType)));
        for (const TextField& f : memberFields)
            if (f.entry != &MemberEntries::EmployerNumber) setText(f.column, f.entry);
        set("BirthDate", dateValue(now.BirthDate),
            birthChanged && (!showedThisMember || stored.BirthDate == shown.BirthDate));
        setText("EmployerNum", &MemberEntries::EmployerNumber);
        if (!sets.isEmpty()) {
            values.push_back(number);
            c.execute(QStringLiteral("UPDATE Medicare.tbMedMember SET %1 WHERE MemberNumber = ?")
                          .arg(sets.join(QStringLiteral(", "))),
                      values, where);
        }
    }
    // The employer: his name and address as the clerk changed them; one not on file is added. A
    // number typed without its look-up links the member to that employer and renames nothing: the
    // name and address boxes still hold what was shown for the one before, so a new employer takes
    // only a name and address the clerk typed for him (as the look-up clears them for a number not
    // on file), never the previous employer's.
    if (employer.isEmpty()) return;
    if (sameEmployer && !nameChanged && !addressChanged) return;
    if (!employerOnFile) {
        c.execute(
            QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                           "VALUES (?, ?, ?)"),
            {employer, sameEmployer || nameChanged ? now.EmployerName : QString(),
             sameEmployer || addressChanged ? now.EmployerAddress : QString()},
            where);
        return;
    }
    // Another employer picked or typed shows his own record, or what the clerk typed for him: an
    // entry left empty is no name.
    const MemberEntries& storedEmployer = held.employerFiled;
    if (nameChanged && (sameEmployer || !now.EmployerName.isEmpty()) &&
        now.EmployerName != storedEmployer.EmployerName)
        c.execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET EmployerName = ? WHERE EmployerNum = ?"),
                  {now.EmployerName, employer}, where);
    if (addressChanged && (sameEmployer || !now.EmployerAddress.isEmpty()) &&
        now.EmployerAddress != storedEmployer.EmployerAddress)
        c.execute(
            QStringLiteral("UPDATE Medicare.tbMedEmployer SET EmployerAddress = ? WHERE EmployerNum = ?"),
            {now.EmployerAddress, employer}, where);
}

// ---- Member and employer look-ups

void ClaimMember::reset() {
    MemberNumber.clear();
    MemberType.clear();
    LastName.clear();
    FirstName.clear();
    MiddleName.clear();
    Street.clear();
    Barangay.clear();
    ZipCode.clear();
    BirthDate = {};
    Town.clear();
    Province.clear();
    Employer.EmployerNumber.clear();
    Employer.EmployerName.clear();
    Employer.EmployerAddress.clear();
    Shown = {};
    ShownOnFile = {};
}

MemberEntries ClaimMember::Entries() const {
    return {MemberNumber,
            MemberType,
            LastName,
            FirstName,
            MiddleName,
            Street,
            Barangay,
            ZipCode,
            BirthDate,
            Employer.EmployerNumber,
            Employer.EmployerName,
            Employer.EmployerAddress};
}

bool ClaimMember::Find(const QString& memberNumber) {
    if (memberNumber.trimmed().isEmpty()) return false;
    const db::Recordset rs =
        owner_.db().query(memberSelect, {memberNumber.trimmed()}, QStringLiteral("ClaimRecord.Member.Find"));
    if (rs.isEmpty()) return false;
    const QString type = MemberType;
    fillMemberFrom(*this, rs);
    const int storedType = rs.hasColumn(QStringLiteral("MemberType")) ? rs["MemberType"].toInt() : 0;
    MemberType = storedType > 0 ? QString::number(storedType) : type;
    return true;
}

bool ClaimEmployer::Find(const QString& employerNumber) {
    if (employerNumber.trimmed().isEmpty()) return false;
    const db::Recordset rs = owner_.db().query(
        QStringLiteral("SELECT EmployerNum, ifnull(EmployerName, '') AS EmployerName, "
                       "ifnull(EmployerAddress, '') AS EmployerAddress FROM Medicare.tbMedEmployer "
                       "WHERE EmployerNum = ?"),
        {employerNumber.trimmed()}, QStringLiteral("ClaimRecord.Member.Employer.Find"));
    if (rs.isEmpty()) return false;
    EmployerNumber = text(rs, "EmployerNum");
    EmployerName = text(rs, "EmployerName");
    EmployerAddress = text(rs, "EmployerAddress");
    return true;
}

// ---- Charges

bool ClaimAmountSet::Load(const QString& idNum) {
    const db::Recordset rs = owner_.db().query(
        QStringLiteral(
            "SELECT ifnull(ActualRoomBoard, 0), ifnull(ActualDrug, 0), ifnull(ActualOthers, 0), "
            "ifnull(ActualOR, 0), ifnull(ActualOutside, 0), "
            "ifnull(HospitalClaimRoomBoard, 0), ifnull(HospitalClaimDrug, 0), "
            "ifnull(HospitalClaimOthers, 0), ifnull(HospitalClaimOR, 0), ifnull(HospitalClaimOutside, 0), "
            "ifnull(PatientClaimRoomBoard, 0), ifnull(PatientClaimDrug, 0), "
            "ifnull(PatientClaimOthers, 0), ifnull(PatientClaimOR, 0), ifnull(PatientClaimOutside, 0) "
            "FROM Medicare.tbMedClaim WHERE IDNum = ? AND HospitalClaimRoomBoard IS NOT NULL"),
        {idNum.trimmed()}, QStringLiteral("ClaimRecord.Charges.ClaimAmounts.Load"));
    if (rs.isEmpty()) return false;
    double* fields[] = {&ActualRoomAndBoard,
                        &ActualDrugs,
                        &ActualOthers,
                        &ActualOperatingRoom,
                        &ActualOutside,
                        &HospitalClaimRoomAndBoard,
                        &HospitalClaimDrugs,
                        &HospitalClaimOthers,
                        &HospitalClaimOperatingRoom,
                        &HospitalClaimOutside,
                        &PatientClaimRoomAndBoard,
                        &PatientClaimDrugs,
                        &PatientClaimOthers,
                        &PatientClaimOperatingRoom,
                        &PatientClaimOutside};
    for (int i = 0; i < 15; ++i) *fields[i] = rs.at(0, i).toDouble();
    return true;
}

bool ClaimSavedComputation::Load(const QString& idNum) {
    const db::Recordset rs = owner_.db().query(
        QStringLiteral(
            "SELECT ifnull(C.ActualRoomBoard, 0), ifnull(C.ActualDrug, 0), ifnull(C.ActualOthers, 0), "
            "ifnull(C.ActualOR, 0), ifnull(A.MedRoomBoard, 0), ifnull(A.MedDrug, 0), "
            "ifnull(A.MedOthers, 0), ifnull(A.MedOR, 0), ifnull(A.RUV, 0), ifnull(A.RVS, ''), "
            "A.PatRoomBoard, A.PatDrug, A.PatOthers, A.PatOR "
            "FROM Medicare.tbMedActual A LEFT JOIN Medicare.tbMedClaim C ON C.IDNum = A.IDNum "
            "WHERE A.IDNum = ?"),
        {idNum.trimmed()}, QStringLiteral("ClaimRecord.Charges.SavedComputation.Load"));
    if (rs.isEmpty()) return false;
    ActualRoomAndBoard = rs.at(0, 0).toDouble();
    ActualDrugs = rs.at(0, 1).toDouble();
    ActualOthers = rs.at(0, 2).toDouble();
    ActualOperatingRoom = rs.at(0, 3).toDouble();
    HospitalClaimRoomAndBoard = rs.at(0, 4).toDouble();
    HospitalClaimDrugs = rs.at(0, 5).toDouble();
    HospitalClaimOthers = rs.at(0, 6).toDouble();
    HospitalClaimOperatingRoom = rs.at(0, 7).toDouble();
    RUV = rs.at(0, 8).toDouble();
    RVS = rs.at(0, 9).toText();
    // The patient's shares as the computation saved them (the clerk may have typed them); the
    // bill less the insurer's share where a row holds none.
    const auto patient = [&rs](int column, double actual, double insurer) {
        const db::Value& v = rs.at(0, column);
        return v.isNull() ? actual - insurer : v.toDouble();
    };
    PatientClaimRoomAndBoard = patient(10, ActualRoomAndBoard, HospitalClaimRoomAndBoard);
    PatientClaimDrugs = patient(11, ActualDrugs, HospitalClaimDrugs);
    PatientClaimOthers = patient(12, ActualOthers, HospitalClaimOthers);
    PatientClaimOperatingRoom = patient(13, ActualOperatingRoom, HospitalClaimOperatingRoom);
    return true;
}

void ClaimSavedComputation::Save(const QString& idNum) {
    const QString id = idNum.trimmed();
    if (id.isEmpty())
        throw db::DbError(QStringLiteral("A computation cannot be saved without an admission number"));
    db::Connection& c = owner_.db();
    db::Transaction t(c);
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) "
                       "VALUES (?, ?, ?, ?, ?) ON CONFLICT (IDNum) DO UPDATE SET "
                       "MedRoomBoard = excluded.MedRoomBoard, MedDrug = excluded.MedDrug, "
                       "MedOthers = excluded.MedOthers, MedOR = excluded.MedOR, ShareBasisRoomBoard = NULL, "
                       "ShareBasisDrug = NULL, ShareBasisOthers = NULL, ShareBasisOR = NULL, "
                       "ShareBeforeHoldRoomBoard = NULL, ShareBeforeHoldDrug = NULL, "
                       "ShareBeforeHoldOthers = NULL, ShareBeforeHoldOR = NULL"),
        {id, HospitalClaimRoomAndBoard, HospitalClaimDrugs, HospitalClaimOthers, HospitalClaimOperatingRoom},
        QStringLiteral("ClaimRecord.Charges.SavedComputation.Save"));
    c.execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR) "
            "VALUES (?, ?, ?, ?, ?) ON CONFLICT (IDNum) DO UPDATE SET "
            "ActualRoomBoard = excluded.ActualRoomBoard, ActualDrug = excluded.ActualDrug, "
            "ActualOthers = excluded.ActualOthers, ActualOR = excluded.ActualOR"),
        {id, ActualRoomAndBoard, ActualDrugs, ActualOthers, ActualOperatingRoom},
        QStringLiteral("ClaimRecord.Charges.SavedComputation.Save"));
    t.commit();
}

// ---- The claim

void ClaimRecord::ClearClaim() {
    IdNum.clear();
    HospNum.clear();
    LastName.clear();
    FirstName.clear();
    MiddleName.clear();
    Street.clear();
    Barangay.clear();
    ZipCode.clear();
    Relationship.clear();
    RelationshipShown.reset();
    RelationshipMemberShown.reset();
    Condition.clear();
    CaseType.clear();
    Sex.clear();
    Age.clear();
    AdmissionDate = {};
    DischargeDate = noDischarge;
    IsPTB = false;
    Province.clear();
    DischargeTime.clear();
    Member.reset();
    User = {};
    Diagnoses.AdmittingDiagnosis.clear();
    Diagnoses.Items.Clear();
    Charges.ClaimAmounts = ClaimAmountSet(*this);
    Charges.SavedComputation = ClaimSavedComputation(*this);
    Doctors.Physicians.Clear();
    Doctors.Surgeons.Clear();
    Doctors.Anesthesiologists.Clear();
    DoctorPlacesSavedApart.clear();
    DoctorsKeptAsStored.clear();
    clearFollowUp();
}

bool ClaimRecord::LoadStoredDoctors(const QString& idNum) {
    Doctors.Physicians.Clear();
    Doctors.Surgeons.Clear();
    Doctors.Anesthesiologists.Clear();
    loadDoctors(idNum.trimmed());
    return Doctors.Physicians.Count() + Doctors.Surgeons.Count() + Doctors.Anesthesiologists.Count() > 0;
}

// The claim's doctors by kind and rank.
void ClaimRecord::loadDoctors(const QString& id) {
    db::Connection& c = db();
    const QString where = QStringLiteral("ClaimRecord.Load");
    const db::Recordset docs = c.query(
        QStringLiteral(
            "SELECT D.DocCode, ifnull(D.DocType, '') AS DocType, "
            "coalesce(D.DoctorName, trim(ifnull(B.LastName, '') || CASE WHEN ifnull(B.FirstName, '') = '' "
            "THEN '' ELSE ', ' || B.FirstName END || CASE WHEN ifnull(B.MiddleName, '') = '' THEN '' "
            "ELSE ' ' || B.MiddleName END)) AS DoctorName, "
            "ifnull(D.ServicePerformed, '') AS ServicePerformed, D.DatePerformed, "
            "ifnull(D.ActualPF, 0) AS ActualPF, ifnull(D.MedicarePF, 0) AS MedicarePF, "
            "coalesce(D.PatientPF, max(ifnull(D.ActualPF, 0) - ifnull(D.MedicarePF, 0), 0)) AS PatientPF, "
            "%1 AS IdentityText1, "
            "coalesce(D.IdentityText2, B.TinNumber, '') AS IdentityText2 "
            "FROM Medicare.tbMedDoctors D LEFT JOIN Build_File.tbcoDoctor B ON B.DoctorID = D.DocCode "
            "WHERE D.IDNum = ? ORDER BY D.rowid")
            .arg(db::doctorAccreditationSql(QStringLiteral("D"), QStringLiteral("B"))),
        {id}, where);
    struct Placed {
        int rank;
        ClaimDoctor doctor;
    };
    std::vector<Placed> kinds[3];
    for (int r = 0; r < docs.recordCount(); ++r) {
        const auto [letter, rank] = doctorKind(docs.at(r, "DocType").toText());
        if (rank == 0) continue;
        ClaimDoctor d;
        d.DoctorCode = docs.at(r, "DocCode").toText();
        d.DoctorName = docs.at(r, "DoctorName").toText();
        d.ServicesPerformed = docs.at(r, "ServicePerformed").toText();
        d.DatePerformed = db::dateTimeOrInvalid(docs.at(r, "DatePerformed"));
        d.ActualPF = docs.at(r, "ActualPF").toDouble();
        d.InsurerPF = docs.at(r, "MedicarePF").toDouble();
        d.PatientPF = docs.at(r, "PatientPF").toDouble();
        d.IdentityText1 = docs.at(r, "IdentityText1").toText();
        d.IdentityText2 = docs.at(r, "IdentityText2").toText();
        const int k = letter == QLatin1Char('P') ? 0 : letter == QLatin1Char('S') ? 1 : 2;
        kinds[k].push_back({rank, d});
    }
    ClaimDoctorList* lists[] = {&Doctors.Physicians, &Doctors.Surgeons, &Doctors.Anesthesiologists};
    for (int k = 0; k < 3; ++k) {
        std::stable_sort(kinds[k].begin(), kinds[k].end(),
                         [](const Placed& a, const Placed& b) { return a.rank < b.rank; });
        for (const Placed& p : kinds[k]) {
            // A rank entered twice keeps both doctors, the second after the first.
            const int position = std::max(p.rank, lists[k]->Count() + 1);
            while (lists[k]->Count() + 1 < position)
                lists[k]->AddItem(lists[k]->Count() + 1, {}, {}, {}, {}, 0, 0, 0, {}, {});
            lists[k]->AddItem(position, p.doctor.DoctorCode, p.doctor.DoctorName, p.doctor.ServicesPerformed,
                              p.doctor.DatePerformed, p.doctor.ActualPF, p.doctor.InsurerPF,
                              p.doctor.PatientPF, p.doctor.IdentityText1, p.doctor.IdentityText2);
        }
    }
}

bool ClaimRecord::Load(const QString& idNum) {
    ClearClaim();
    const QString id = idNum.trimmed();
    IdNum = id;
    if (id.isEmpty()) return false;
    db::Connection& c = db();
    const QString where = QStringLiteral("ClaimRecord.Load");
    const db::Recordset rs = c.query(
        QStringLiteral(
            "SELECT P.IDNum, ifnull(P.HospNum, '') AS HospNum, "
            "coalesce(P.LastName, T.LastName, '') AS LastName, coalesce(P.FirstName, T.FirstName, "
            "'') AS FirstName, "
            "coalesce(P.MiddleName, T.MiddleName, '') AS MiddleName, "
            "coalesce(P.Street, T.HouseStreet, '') AS Street, coalesce(P.Barangay, T.Barangay, '') "
            "AS Barangay, "
            "coalesce(P.ZipCode, T.ZipCode, '') AS ZipCode, "
            "coalesce(Z.Province, T.Province, '') AS Province, "
            "ifnull(R.Relationship, '') AS Relationship, "
            "coalesce(P.Condition, CASE WHEN A.Condition = '4' THEN 'E' ELSE 'D' END) AS Condition, "
            "coalesce(P.CaseType, C.CaseType, '') AS CaseType, coalesce(P.Sex, T.Sex, 'M') AS Sex, "
            "P.Age, T.BirthDate AS PatientBirthDate, "
            "coalesce(P.AdmDate, A.AdmDate, O.AdmDate) AS AdmDate, "
            "coalesce(P.DcrDate, A.DcrDate, O.DcrDate) AS DcrDate, "
            "coalesce(P.IsPTB, CASE WHEN C.IDNum IS NOT NULL AND NOT (%1) THEN 1 ELSE 0 END) AS IsPTB, "
            "ifnull(P.AdmittingDiagnosis, '') AS AdmittingDiagnosis, "
            "ifnull(P.MemberNumber, '') AS MemberNumber, claimMemberType(P.MemberType) AS MemberType, "
            "ifnull(P.EmployerNum, '') AS EmployerNum, ifnull(P.UserID, '') AS UserID "
            "FROM Medicare.tbMedPatient P "
            "LEFT JOIN Patient_Data.tbMaster T ON T.HospNum = P.HospNum "
            "LEFT JOIN Patient_Data.tbPatient A ON A.IDNum = P.IDNum "
            "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = P.IDNum "
            "LEFT JOIN Medicare.tbMedRelationship R ON R.IDNum = P.IDNum "
            "LEFT JOIN Medicare.tbMedActual C ON C.IDNum = P.IDNum "
            "LEFT JOIN Medicare.tbMedZipCode Z ON Z.ZipCode = coalesce(P.ZipCode, T.ZipCode) "
            "WHERE P.IDNum = ?")
            // A header without the answer takes its computation's: PTB "Yes" is the member's
            // claim, the computation's "Hosp Claim" No.
            .arg(db::hospitalFilesClaimSql(QStringLiteral("C"))),
        {id}, where);
    if (rs.isEmpty()) return false;

    IdNum = text(rs, "IDNum");
    HospNum = text(rs, "HospNum");
    LastName = text(rs, "LastName");
    FirstName = text(rs, "FirstName");
    MiddleName = text(rs, "MiddleName");
    Street = text(rs, "Street");
    Barangay = text(rs, "Barangay");
    ZipCode = text(rs, "ZipCode");
    Province = text(rs, "Province");
    Relationship = text(rs, "Relationship");
    Condition = text(rs, "Condition");
    CaseType = text(rs, "CaseType");
    Sex = text(rs, "Sex");
    AdmissionDate = db::dateTimeOrInvalid(rs["AdmDate"]);
    const QDateTime discharge = db::dateTimeOrInvalid(rs["DcrDate"]);
    DischargeDate = dischargeText(discharge);
    DischargeTime = DischargeDate == noDischarge ? QString() : discharge.toString(QStringLiteral("HH:mm:ss"));
    Age = rs["Age"].isNull() ? yearsBetween(db::dateTimeOrInvalid(rs["PatientBirthDate"]), AdmissionDate)
                             : text(rs, "Age");
    IsPTB = storedYes(rs["IsPTB"]);
    Diagnoses.AdmittingDiagnosis = text(rs, "AdmittingDiagnosis");
    User.EmployeeCode = text(rs, "UserID");

    // Member and employer as on file, with the claim's own member type and employer.
    const QString memberNumber = text(rs, "MemberNumber");
    const QString claimEmployer = text(rs, "EmployerNum");
    if (!memberNumber.isEmpty()) {
        const db::Recordset m = c.query(memberSelect, {memberNumber}, where);
        if (!m.isEmpty()) fillMemberFrom(Member, m);
    }
    Member.MemberNumber = memberNumber;
    Member.MemberType = text(rs, "MemberType").trimmed();
    // A claim kept without an age whose patient has no hospital record (a direct filer) takes it
    // from the member's birth date when the patient is the member.
    if (rs["Age"].isNull() && Age.isEmpty() && Relationship.trimmed().isEmpty())
        Age = yearsBetween(Member.BirthDate, AdmissionDate);
    // A claim filed without an employer keeps none: the member's employer now was not sent with
    // it, and an untouched save must not put it there.
    if (claimEmployer.isEmpty()) {
        Member.Employer.EmployerNumber.clear();
        Member.Employer.EmployerName.clear();
        Member.Employer.EmployerAddress.clear();
    } else if (claimEmployer != Member.Employer.EmployerNumber) {
        if (!Member.Employer.Find(claimEmployer)) {
            Member.Employer.EmployerNumber = claimEmployer;
            Member.Employer.EmployerName.clear();
            Member.Employer.EmployerAddress.clear();
        }
    }

    // Diagnoses by their number; a missing number keeps its place as an empty item.
    const db::Recordset dx = c.query(
        QStringLiteral("SELECT DiagID, ifnull(Diagnosis, '') AS Diagnosis, ifnull(ICDCode, '') AS ICDCode "
                       "FROM Medicare.tbMedDiagnosis WHERE IDNum = ? "
                       "ORDER BY CAST(DiagID AS INTEGER), DiagID"),
        {id}, where);
    for (int r = 0; r < dx.recordCount(); ++r) {
        bool ok = false;
        const int number = dx.at(r, "DiagID").toText().trimmed().toInt(&ok);
        const int position = ok && number > 0 ? number : Diagnoses.Items.Count() + 1;
        while (Diagnoses.Items.Count() + 1 < position)
            Diagnoses.Items.Add(Diagnoses.Items.Count() + 1, {}, {});
        ClaimDiagnosis& item = position <= Diagnoses.Items.Count() ? Diagnoses.Items.Item(position)
                                                                   : Diagnoses.Items.Add(position, {}, {});
        item.DiagnosisText = dx.at(r, "Diagnosis").toText();
        item.IcdCode = dx.at(r, "ICDCode").toText();
        item.DiagId = ok ? number : 0;
    }

    loadDoctors(id);

    if (!Charges.ClaimAmounts.Load(id)) Charges.ClaimAmounts = ClaimAmountSet(*this);
    if (!Charges.SavedComputation.Load(id)) Charges.SavedComputation = ClaimSavedComputation(*this);
    loadFollowUp(id);
    return true;
}

void saveRelationshipChanges(db::Connection& c, const QString& idNum, const QString& memberNumber,
                             const QString& relationship, const QString& shownNumber,
                             const std::optional<QString>& shownRelationship, const QString& where) {
    const QString number = memberNumber.trimmed();
    const bool onFile =
        !c.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedRelationship WHERE IDNum = ?"), {idNum}, where)
             .isEmpty();
    if (!onFile) {
        c.execute(QStringLiteral("INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) "
                                 "VALUES (?, ?, ?)"),
                  {idNum, number, relationship}, where);
        return;
    }
    if (number != shownNumber.trimmed())
        c.execute(QStringLiteral("UPDATE Medicare.tbMedRelationship SET MemberNumber = ? WHERE IDNum = ?"),
                  {number, idNum}, where);
    if (!shownRelationship || relationship != *shownRelationship)
        c.execute(QStringLiteral("UPDATE Medicare.tbMedRelationship SET Relationship = ? WHERE IDNum = ?"),
                  {relationship, idNum}, where);
}

void ClaimRecord::saveRelationshipChanges(db::Connection& c, const QString& id, bool claimWasStored,
                                          const QString& where) {
    // A claim stored without a relationship row keeps none unless the clerk changed its member or
    // relationship: what the window showed for it (another admission's relationship, the claim's
    // member number) is not the claim's, and an untouched save stores nothing new.
    const QString shownNumber = RelationshipMemberShown.value_or(Member.Shown.MemberNumber);
    if (claimWasStored && RelationshipShown && Relationship == *RelationshipShown &&
        Member.MemberNumber.trimmed() == shownNumber.trimmed() &&
        c.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedRelationship WHERE IDNum = ?"), {id}, where).isEmpty())
        return;
    hospital::saveRelationshipChanges(c, id, Member.MemberNumber, Relationship, shownNumber, RelationshipShown,
                                      where);
}

void ClaimRecord::Save() {
    PaidDoctorsKept.clear();
    const std::vector<db::DoctorPlace> apart = std::exchange(DoctorPlacesSavedApart, {});
    const QStringList keptAsStored = std::exchange(DoctorsKeptAsStored, {});
    QString id = IdNum.trimmed();
    if (id.isEmpty())
        throw db::DbError(QStringLiteral("A claim cannot be saved without an admission number"));
    const QString where = QStringLiteral("ClaimRecord.Save");

    // A doctor can stand on a claim once; saving a second row would overwrite the first.
    QSet<QString> codes;
    for (const ClaimDoctorList* list : {static_cast<const ClaimDoctorList*>(&Doctors.Physicians),
                                        static_cast<const ClaimDoctorList*>(&Doctors.Surgeons),
                                        static_cast<const ClaimDoctorList*>(&Doctors.Anesthesiologists)}) {
        for (const ClaimDoctor& d : *list) {
            const QString code = d.DoctorCode.trimmed().toUpper();
            if (code.isEmpty()) continue;
            if (codes.contains(code))
                throw db::DbError(QStringLiteral("Doctor %1 is entered more than once on the claim")
                                      .arg(d.DoctorCode.trimmed()));
            codes.insert(code);
        }
    }
    QStringList apartCodes;
    QSet<QString> apartTypes;
    for (const db::DoctorPlace& place : apart) {
        apartTypes.insert(place.type.trimmed().toUpper());
        const QString code = place.code.trimmed();
        if (code.isEmpty()) continue;
        if (codes.contains(code.toUpper()))
            throw db::DbError(QStringLiteral("Doctor %1 is entered more than once on the claim").arg(code));
        codes.insert(code.toUpper());
        apartCodes << code;
    }
    const QDateTime discharge = parseDischarge(DischargeDate);

    db::Connection& c = db();
    db::Transaction t(c);
    // A direct filer's new claim is filed under the next direct filer's number, without a
    // hospital number.
    const bool newDirectFiler = id == QLatin1String("NEW");
    if (newDirectFiler) id = nextDirectFilerNumber(c);
    const bool claimWasStored =
        !c.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedPatient WHERE IDNum = ?"), {id}, where).isEmpty();
    c.execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, Sex, "
            "AdmDate, "
            "DcrDate, MemberNumber, MemberType, EmployerNum, UserID, DateSaved, Street, Barangay, ZipCode, "
            "Age, "
            "Condition, CaseType, IsPTB, AdmittingDiagnosis) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate(), ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT (IDNum) DO UPDATE SET HospNum = excluded.HospNum, LastName = excluded.LastName, "
            "FirstName = excluded.FirstName, MiddleName = excluded.MiddleName, Sex = excluded.Sex, "
            "AdmDate = excluded.AdmDate, DcrDate = excluded.DcrDate, MemberNumber = excluded.MemberNumber, "
            "MemberType = excluded.MemberType, EmployerNum = excluded.EmployerNum, UserID = excluded.UserID, "
            "DateSaved = excluded.DateSaved, Street = excluded.Street, Barangay = excluded.Barangay, "
            "ZipCode = excluded.ZipCode, Age = excluded.Age, Condition = excluded.Condition, "
            "CaseType = CASE WHEN CaseType IS NULL AND ifnull(excluded.CaseType, '') = '' THEN NULL "
            "ELSE excluded.CaseType END, IsPTB = excluded.IsPTB, "
            "AdmittingDiagnosis = excluded.AdmittingDiagnosis"),
        {id,
         newDirectFiler ? db::Value() : db::Value(HospNum),
         LastName,
         FirstName,
         MiddleName,
         Sex,
         dateValue(AdmissionDate),
         dateValue(discharge),
         Member.MemberNumber.trimmed(),
         Member.MemberType.trimmed(),
         Member.Employer.EmployerNumber.trimmed(),
         User.EmployeeCode,
         Street,
         Barangay,
         ZipCode,
         Age,
         Condition,
         CaseType,
         IsPTB,
         Diagnoses.AdmittingDiagnosis},
        where);
    saveRelationshipChanges(c, id, claimWasStored, where);

    saveMemberChanges(c, Member.Entries(), Member.Shown, Member.ShownOnFile, where);

    // Diagnoses: one row per filled item under its position; an emptied item loses its row, and
    // so does every stored number past the list.
    for (int k = 1; k <= Diagnoses.Items.Count(); ++k) {
        ClaimDiagnosis& item = Diagnoses.Items.Item(k);
        if (item.DiagnosisText.trimmed().isEmpty() && item.IcdCode.trimmed().isEmpty()) {
            c.execute(QStringLiteral("DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = ? AND DiagID = ?"),
                      {id, QString::number(k)}, where);
            item.DiagId = 0;
            continue;
        }
        c.execute(
            QStringLiteral(
                "INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) VALUES (?, ?, ?, ?) "
                "ON CONFLICT (IDNum, DiagID) DO UPDATE SET Diagnosis = excluded.Diagnosis, "
                "ICDCode = excluded.ICDCode"),
            {id, QString::number(k), item.DiagnosisText, item.IcdCode}, where);
        item.DiagId = k;
    }
    c.execute(
        QStringLiteral("DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = ? AND CAST(DiagID AS INTEGER) > ?"),
        {id, Diagnoses.Items.Count()}, where);

    const ClaimAmountSet& a = Charges.ClaimAmounts;
    c.execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, "
            "ActualOutside, HospitalClaimRoomBoard, HospitalClaimDrug, HospitalClaimOthers, HospitalClaimOR, "
            "HospitalClaimOutside, PatientClaimRoomBoard, PatientClaimDrug, PatientClaimOthers, "
            "PatientClaimOR, "
            "PatientClaimOutside) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT (IDNum) DO UPDATE SET ActualRoomBoard = excluded.ActualRoomBoard, "
            "ActualDrug = excluded.ActualDrug, ActualOthers = excluded.ActualOthers, "
            "ActualOR = excluded.ActualOR, ActualOutside = excluded.ActualOutside, "
            "HospitalClaimRoomBoard = excluded.HospitalClaimRoomBoard, "
            "HospitalClaimDrug = excluded.HospitalClaimDrug, HospitalClaimOthers = "
            "excluded.HospitalClaimOthers, "
            "HospitalClaimOR = excluded.HospitalClaimOR, HospitalClaimOutside = "
            "excluded.HospitalClaimOutside, "
            "PatientClaimRoomBoard = excluded.PatientClaimRoomBoard, PatientClaimDrug = "
            "excluded.PatientClaimDrug, "
            "PatientClaimOthers = excluded.PatientClaimOthers, PatientClaimOR = excluded.PatientClaimOR, "
            "PatientClaimOutside = excluded.PatientClaimOutside"),
        {id, a.ActualRoomAndBoard, a.ActualDrugs, a.ActualOthers, a.ActualOperatingRoom, a.ActualOutside,
         a.HospitalClaimRoomAndBoard, a.HospitalClaimDrugs, a.HospitalClaimOthers,
         a.HospitalClaimOperatingRoom, a.HospitalClaimOutside, a.PatientClaimRoomAndBoard,
         a.PatientClaimDrugs, a.PatientClaimOthers, a.PatientClaimOperatingRoom, a.PatientClaimOutside},
        where);

    // Doctors: each filled item under its kind and rank; the payment columns of a doctor already
    // on the claim stay. Physicians, surgeons and anesthesiologists no longer on the claim go,
    // unless a payment is recorded for them; then they keep their place, which nobody else may take.
    const std::pair<QChar, const ClaimDoctorList*> lists[] = {{QLatin1Char('P'), &Doctors.Physicians},
                                                              {QLatin1Char('S'), &Doctors.Surgeons},
                                                              {QLatin1Char('A'), &Doctors.Anesthesiologists}};
    QStringList kept;
    std::vector<db::DoctorPlace> places;
    for (const auto& [letter, list] : lists) {
        for (int k = 1; k <= list->Count(); ++k) {
            const ClaimDoctor& d = list->Item(k);
            const QString code = d.DoctorCode.trimmed();
            if (code.isEmpty()) continue;
            kept << code;
            places.push_back({docType(letter, k), code});
            c.execute(
                QStringLiteral(
                    "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ServicePerformed, "
                    "DatePerformed, "
                    "ActualPF, MedicarePF, PatientPF, DoctorName, IdentityText1, IdentityText2) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (IDNum, DocCode) DO UPDATE SET "
                    "DocType = excluded.DocType, ServicePerformed = excluded.ServicePerformed, "
                    "DatePerformed = %1, ActualPF = excluded.ActualPF, "
                    "MedicarePF = excluded.MedicarePF, PatientPF = excluded.PatientPF, "
                    "DoctorName = excluded.DoctorName, IdentityText1 = excluded.IdentityText1, "
                    "IdentityText2 = excluded.IdentityText2")
                    .arg(db::performedDateOnUpsertSql()),
                {id, code, docType(letter, k), d.ServicesPerformed, dateValue(d.DatePerformed), d.ActualPF,
                 d.InsurerPF, d.PatientPF, d.DoctorName, d.IdentityText1, d.IdentityText2},
                where);
        }
    }
    // A doctor the caller places apart moves into his new place now, so that no place's own save
    // finds him still standing in his old one (a physician 3 made physician 4, a surgeon made
    // physician 3).
    for (const db::DoctorPlace& place : apart) {
        if (place.code.trimmed().isEmpty()) continue;
        c.execute(
            QStringLiteral("UPDATE Medicare.tbMedDoctors SET DocType = ? WHERE IDNum = ? AND DocCode = ?"),
            {place.type.trimmed(), id, place.code.trimmed()}, where);
    }
    kept << apartCodes;
    // Those the window never showed stay as they are: nobody took them off.
    for (const QString& code : keptAsStored)
        if (!code.trimmed().isEmpty()) kept << code.trimmed();
    std::vector<db::PaidDoctorKept> paidKept;
    const db::Recordset stored = c.query(
        QStringLiteral("SELECT DocCode, DocType FROM Medicare.tbMedDoctors WHERE IDNum = ?"), {id}, where);
    for (int r = 0; r < stored.recordCount(); ++r) {
        const QString type = stored.at(r, "DocType").toText().trimmed().toUpper();
        // The places saved apart take off their own doctors.
        if (doctorKind(type).second == 0 || apartTypes.contains(type)) continue;
        const QString code = stored.at(r, "DocCode").toText().trimmed();
        if (kept.contains(code, Qt::CaseInsensitive)) continue;
        db::takeDoctorOffClaim(c, id, stored.at(r, "DocCode").toText(), paidKept, where);
    }
    for (const db::DoctorPlace& place : places)
        db::refuseTakingAPaidDoctorsPlace(c, id, place.type, place.code, kept, where);
    t.commit();
    PaidDoctorsKept = std::move(paidKept);
    IdNum = id;
    if (newDirectFiler) HospNum.clear();
}

bool ClaimRecord::PrepareForPrint(const QString& idNum, const QString& employeeCode) {
    const bool found = Load(idNum);
    if (found) User.EmployeeCode = employeeCode;
    return found;
}

ClaimDoctor& ClaimDoctorList::AddItem(int position, const QString& code, const QString& name,
                                      const QString& services, const QDateTime& date, double actual,
                                      double insurer, double patient, const QString& identity1,
                                      const QString& identity2) {
    auto money = [this](double v) { return currency_ ? std::round(v * 10000.0) / 10000.0 : v; };
    ClaimDoctor d;
    d.DoctorCode = code;
    d.DoctorName = name;
    d.ServicesPerformed = services;
    d.DatePerformed = date;
    d.ActualPF = money(actual);
    d.InsurerPF = money(insurer);
    d.PatientPF = money(patient);
    d.IdentityText1 = identity1;
    d.IdentityText2 = identity2;
    d.SurgeonDate = d.AssignedDatePerformed = date;
    return insertAt(position, std::move(d));
}

}  // namespace hospital
