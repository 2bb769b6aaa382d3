/*
 * Turns a maternity checklist into a flat row of texts and back, with no database access of its
 * own. Packing and unpacking rely on position alone: entry i of the packed row, name i in the
 * column list and index i in the unpacking code must mean the same field, so a change to one needs
 * the same change in the other two. Groups of boxes share one text, as a run of 0 and 1 for check
 * boxes or a semicolon list for typed ones. Since packing does not escape semicolons, the check
 * for them has to run before it.
 */
#include "directfiling/maternity_record.h"

namespace directfiling {

namespace {

// Used for both writing and reading, so a changed pattern would no longer match dates already
// stored with this one.
const QString kDate = QStringLiteral("MM/dd/yyyy");
const QString kDateTime = QStringLiteral("MM/dd/yyyy HH:mm:ss");

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// One character per box in array order, so true, false, true gives "101". Reordering the boxes
// would change the meaning of stored rows.
template <std::size_t N>
QString digits(const std::array<bool, N>& boxes) {
    QString text;
    for (bool b : boxes) text += flag(b);
    return text;
}

// Empty boxes still add their separator, which keeps the later ones in position: six empty boxes
// give ";;;;;".
template <std::size_t N>
QString list(const std::array<QString, N>& boxes) {
    QStringList parts;
    for (const QString& b : boxes) parts << b.trimmed();
    return parts.join(QLatin1Char(';'));
}

// Every box takes its element; the last box takes whatever follows, semicolons included.
template <std::size_t N>
void unlist(const QString& text, std::array<QString, N>& boxes) {
    const QStringList parts = text.split(QLatin1Char(';'));
    // With three boxes, "a;b;c;d" fills them with "a", "b" and "c;d". A text with too few parts
    // empties the remaining boxes instead of leaving their old content.
    for (std::size_t i = 0; i < N; ++i) {
        const auto k = static_cast<qsizetype>(i);
        if (i + 1 == N)
            boxes[i] = k < parts.size() ? parts.mid(k).join(QLatin1Char(';')) : QString();
        else
            boxes[i] = k < parts.size() ? parts.at(k) : QString();
    }
}

// Only "1" ticks a box. Any other character, or a text shorter than the array, clears it, so "01"
// on nine boxes ticks the second alone.
template <std::size_t N>
void undigits(const QString& text, std::array<bool, N>& boxes) {
    for (std::size_t i = 0; i < N; ++i)
        boxes[i] =
            static_cast<qsizetype>(i) < text.size() && text.at(static_cast<qsizetype>(i)) == QLatin1Char('1');
}

}  // namespace

const QStringList& maternityColumns() {
    static const QStringList columns{"PrenatalDate",
                                     "PrenatalVitalSigns",
                                     "PrenatalAscertain",
                                     "MenstrualHistLMP",
                                     "MenarcheAge",
                                     "ObstetricHist",
                                     "ObstetricRisk",
                                     "MedSurgRisk",
                                     "AdmDiagnosis",
                                     "BenefitsAvailment",
                                     "ExpectedDeliveryDate",
                                     "VisitDate",
                                     "AOG",
                                     "Weight",
                                     "CR",
                                     "RR",
                                     "BP",
                                     "Temperature",
                                     "DeliveryDate",
                                     "ObstetricIndex",
                                     "AOGbyLMP",
                                     "DeliveryManner",
                                     "Presentation",
                                     "FetalOutcome",
                                     "Sex",
                                     "BirthWeight",
                                     "APGARScore",
                                     "PostpartumDate",
                                     "DCRDate",
                                     "PostpartumCare",
                                     "PospartumRemarks"};
    return columns;
}

QStringList maternityListProblems(const MaternityChecklist& m) {
    QStringList problems;
    // The parameter is generic because the arrays differ in length. Box numbers in the answer
    // count from 1, not from the array index.
    auto check = [&](const char* name, const auto& boxes) {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].contains(QLatin1Char(';')))
                problems << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(i + 1);
    };
    check("Obstetric history", m.obstetricHist);
    check("Visit date", m.visitDate);
    check("AOG", m.aog);
    check("Weight", m.weight);
    check("Cardiac rate", m.cr);
    check("Respiratory rate", m.rr);
    check("Blood pressure", m.bp);
    check("Temperature", m.temperature);
    check("Postpartum remarks", m.postpartumRemarks);
    return problems;
}

QStringList packMaternity(const MaternityChecklist& m) {
    // An invalid date becomes an empty text, which unpacking turns back into an invalid date.
    auto date = [](const QDate& d) { return d.isValid() ? d.toString(kDate) : QString(); };
    auto stamp = [](const QDateTime& d) { return d.isValid() ? d.toString(kDateTime) : QString(); };
    // A visit date goes as typed through its mask, blanks included; a blank mask as nothing.
    QStringList visits;
    // An untouched mask reads "  /  /  " and trims to "/  /", the value tested here. A partly
    // filled one such as "03/  /  " is stored untrimmed, so its blanks keep their places.
    for (const QString& v : m.visitDate) visits << (v.trimmed() == QLatin1String("/  /") ? QString() : v);
    return {date(m.prenatalDate),
            flag(m.vitalSigns),
            flag(m.ascertain),
            date(m.lmpDate),
            m.menarcheAge.trimmed(),
            list(m.obstetricHist),
            digits(m.obstetricRisk),
            digits(m.medSurgRisk),
            m.admDiagnosis.trimmed(),
            flag(m.benefitsAvailment),
            date(m.expectedDeliveryDate),
            visits.join(QLatin1Char(';')),
            list(m.aog),
            list(m.weight),
            list(m.cr),
            list(m.rr),
            list(m.bp),
            list(m.temperature),
            stamp(m.delivery),
            m.obstetricIndex.trimmed(),
            m.aogByLmp.trimmed(),
            m.deliveryManner.trimmed(),
            m.presentation.trimmed(),
            m.fetalOutcome.trimmed(),
            m.sex.trimmed(),
            m.birthWeight.trimmed(),
            m.apgarScore.trimmed(),
            date(m.postpartumDate),
            stamp(m.discharge),
            digits(m.postpartumCare),
            list(m.postpartumRemarks)};
}

QStringList unpackMaternity(const QStringList& values, MaternityChecklist* into) {
    QStringList unread;
    // A row shorter than expected reads as empty texts at its end, so those fields are cleared and
    // not reported.
    auto value = [&](int i) { return i < values.size() ? values.at(i) : QString(); };
    // There are three outcomes: empty text clears the target, readable text replaces it, and
    // unreadable text leaves it alone and reports the column name.
    auto date = [&](int i, QDate& target) {
        const QString text = value(i).trimmed();
        if (text.isEmpty()) {
            target = QDate();
            return;
        }
        QDate d = QDate::fromString(text, kDate);
        // Second try for ISO text: "2024-03-05T10:20:00" gives 5 March 2024 and its time is
        // dropped.
        if (!d.isValid()) d = QDateTime::fromString(text, Qt::ISODate).date();
        if (d.isValid())
            target = d;
        else
            unread << maternityColumns().at(i);
    };
    // Follows the same three outcomes as the date reader but keeps the time of day.
    auto stamp = [&](int i, QDateTime& target) {
        const QString text = value(i).trimmed();
        if (text.isEmpty()) {
            target = QDateTime();
            return;
        }
        QDateTime d = QDateTime::fromString(text, kDateTime);
        if (!d.isValid()) d = QDateTime::fromString(text, Qt::ISODate);
        if (d.isValid())
            target = d;
        else
            unread << maternityColumns().at(i);
    };
    // The pointer is used unchecked, so the caller must pass an existing checklist. Its prior
    // content matters, because unreadable dates keep it.
    MaternityChecklist& m = *into;
    date(0, m.prenatalDate);
    // Anything but "1" counts as unticked and is never reported as unread.
    m.vitalSigns = value(1).trimmed() == QLatin1String("1");
    m.ascertain = value(2).trimmed() == QLatin1String("1");
    date(3, m.lmpDate);
    m.menarcheAge = value(4).trimmed();
    unlist(value(5), m.obstetricHist);
    undigits(value(6), m.obstetricRisk);
    undigits(value(7), m.medSurgRisk);
    m.admDiagnosis = value(8).trimmed();
    m.benefitsAvailment = value(9).trimmed() == QLatin1String("1");
    date(10, m.expectedDeliveryDate);
    unlist(value(11), m.visitDate);
    unlist(value(12), m.aog);
    unlist(value(13), m.weight);
    unlist(value(14), m.cr);
    unlist(value(15), m.rr);
    unlist(value(16), m.bp);
    unlist(value(17), m.temperature);
    stamp(18, m.delivery);
    m.obstetricIndex = value(19).trimmed();
    m.aogByLmp = value(20).trimmed();
    m.deliveryManner = value(21).trimmed();
    m.presentation = value(22).trimmed();
    m.fetalOutcome = value(23).trimmed();
    m.sex = value(24).trimmed();
    m.birthWeight = value(25).trimmed();
    m.apgarScore = value(26).trimmed();
    date(27, m.postpartumDate);
    stamp(28, m.discharge);
    undigits(value(29), m.postpartumCare);
    unlist(value(30), m.postpartumRemarks);
    // By now all readable fields have been written, so a non-empty answer means a partial load,
    // not an untouched checklist.
    return unread;
}

}  // namespace directfiling
