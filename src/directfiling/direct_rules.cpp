/*
 * Turns plain values into the codes, captions, date texts and grid positions of the claim window,
 * without a database or any state kept between calls. A waiver's option index goes through
 * waiverKindOf, whose kind then selects both the codes of waiverKindInfo and the date text of
 * waiverTransDate. Doctor positions come from one table of rows per kind, which doctorRow indexes.
 */
#include "directfiling/direct_rules.h"

#include "entry/common/EntryRules.h"

namespace directfiling {

// The dates are neither sorted nor freed of duplicates, so the caller's order is what prints.
// January 3, 5 and 9 of 2024 give "01/03, 01/05 & 01/09/2024".
QString treatmentDatesText(const QList<QDate>& dates) {
    const QString full = QStringLiteral("MM/dd/yyyy");
    if (dates.isEmpty()) return {};
    if (dates.size() == 1) return dates.first().toString(full);
    QStringList firsts;
    for (int i = 0; i + 1 < dates.size(); ++i) firsts << dates.at(i).toString(QStringLiteral("MM/dd"));
    return firsts.join(QStringLiteral(", ")) + QStringLiteral(" & ") + dates.last().toString(full);
}

// The form type depends on both answers: TB-DOTS gives 8 on pre-printed stock and 7 otherwise, the
// ordinary form 4 and 3.
Form2Choice form2Choice(bool preprinted, bool tbDots) {
    if (preprinted) return {true, tbDots ? 8 : 4};
    return {false, tbDots ? 7 : 3};
}

WaiverKind waiverKindOf(int index) {
    switch (index) {
        case 0:
            return WaiverKind::Confinement;
        case 1:
            return WaiverKind::Chemotherapy;
        case 2:
            return WaiverKind::Capd;
        default:
            return WaiverKind::OtherOpd;
    }
}

WaiverKindInfo waiverKindInfo(WaiverKind kind) {
    switch (kind) {
        case WaiverKind::Confinement:
            return {QStringLiteral("CO"), 1, false, false};
        case WaiverKind::Chemotherapy:
            return {QStringLiteral("CH"), 2, false, true};
        case WaiverKind::Capd:
            return {QStringLiteral("CA"), 3, false, true};
        case WaiverKind::OtherOpd:
            break;
    }
    // Stands after the switch so that every path returns a value; OtherOpd breaks out to it. It is
    // the one kind that shows the examinations.
    return {QStringLiteral("OPD"), 4, true, true};
}

QString waiverTransDate(WaiverKind kind, const QDate& admitted, const QDate& discharged,
                        const QList<QDate>& treatmentDates) {
    if (kind != WaiverKind::Confinement) return treatmentDatesText(treatmentDates);
    const QString f = QStringLiteral("MM/dd/yyyy");
    // A stay not yet ended (an invalid discharge) has its admission alone.
    if (!discharged.isValid()) return admitted.toString(f);
    return admitted.toString(f) + QStringLiteral(" - ") + discharged.toString(f);
}

// The caption is filled even for a frame that stays hidden. The type must match exactly, case and
// blanks included.
CategoryFrame categoryFrame(const QString& memberType, const QString& listText) {
    CategoryFrame frame;
    frame.caption = listText + QStringLiteral(" - Transmittal Category");
    if (memberType == QLatin1String("SSS")) {
        frame.visible = true;
        frame.thirdCaption = QStringLiteral("Self Employed");
    } else if (memberType == QLatin1String("GSIS")) {
        frame.visible = true;
        frame.thirdCaption = QStringLiteral("Indigent");
    }
    return frame;
}

// An invalid date on either side counts as 0 days, the same result as a discharge on the day of
// admission.
int daysBetween(const QDate& admitted, const QDate& discharged) {
    if (!admitted.isValid() || !discharged.isValid()) return 0;
    return static_cast<int>(admitted.daysTo(discharged));
}

QList<int> doctorRows(DirectDoctorKind kind) {
    switch (kind) {
        case DirectDoctorKind::Physician:
            return {1, 4};
        case DirectDoctorKind::Surgeon:
            return {2, 5, 7, 9};
        case DirectDoctorKind::Anesthesiologist:
            break;
    }
    return {3, 6, 8, 10};
}

// k counts from 1 while the list counts from 0: the third surgeon is rows.at(2), row 7. A third
// physician is past the two rows of that kind and gives 0.
int doctorRow(DirectDoctorKind kind, int k) {
    const QList<int> rows = doctorRows(kind);
    return k >= 1 && k <= rows.size() ? rows.at(k - 1) : 0;
}

// With 5 types, "3" gives position 2, while "9" falls back to position 0 instead of pointing past
// the list.
int memberTypeIndex(const QString& memberType, int count) {
    const int n = static_cast<int>(entry::leadingNumber(memberType));
    if (n <= 0 || n > count) return 0;
    return n - 1;
}

}  // namespace directfiling
