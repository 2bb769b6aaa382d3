#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The rules of the direct filer's claim window, apart from the window.
namespace directfiling {

// The treatment dates as one text, in list order: "mm/dd/yyyy" for one date; for more, every
// date but the last as "mm/dd" separated by ", ", then " & " and the last as "mm/dd/yyyy".
// Empty for none.
QString treatmentDatesText(const QList<QDate>& dates);

// Claim Form II of a direct filer: pre-printed stock or the printed form, the TB-DOTS form or
// the ordinary one.
struct Form2Choice {
    bool isPreprinted = false;
    int formType = 3;
};
Form2Choice form2Choice(bool preprinted, bool tbDots);

// The waiver kinds, in the order of their options.
enum class WaiverKind { Confinement = 0, Chemotherapy = 1, Capd = 2, OtherOpd = 3 };
struct WaiverKindInfo {
    QString code;    // "CO", "CH", "CA", "OPD"
    int reportType;  // 1 to 4
    bool showsExaminations;
    bool showsDates;  // the transaction date, the date list and Delete
};
// The kind of an option index; any index but 0 to 2 is the other out-patient kind.
WaiverKind waiverKindOf(int index);
WaiverKindInfo waiverKindInfo(WaiverKind kind);
// The transaction date a waiver prints: the confinement "mm/dd/yyyy - mm/dd/yyyy" of admission
// and discharge (the admission alone while the patient is still confined: an invalid discharge),
// the treatment dates for every other kind.
QString waiverTransDate(WaiverKind kind, const QDate& admitted, const QDate& discharged,
                        const QList<QDate>& treatmentDates);

// The transmittal category frame of a member type (shown at one site only): hidden unless the
// type is "SSS" or "GSIS"; its caption the list's text and " - Transmittal Category"; the third
// option reads "Self Employed" for SSS and "Indigent" for GSIS.
struct CategoryFrame {
    bool visible = false;
    QString caption;
    QString thirdCaption;
};
CategoryFrame categoryFrame(const QString& memberType, const QString& listText);
// The option shown for a stored category and the code stored for a chosen one are the claim's
// own reading (db::transmittalCategoryOption, db::transmittalCategoryCode).

// The calendar days from admission to discharge, times of day ignored; negative when the
// discharge lies before the admission.
int daysBetween(const QDate& admitted, const QDate& discharged);

// The doctor grid of the direct filer: physicians in rows 1 and 4, surgeons 2, 5, 7, 9,
// anesthesiologists 3, 6, 8, 10.
enum class DirectDoctorKind { Physician = 0, Surgeon = 1, Anesthesiologist = 2 };
// The rows of a kind, in order.
QList<int> doctorRows(DirectDoctorKind kind);
// The row of the k-th doctor (from 1) of a kind; 0 when the kind has no such row.
int doctorRow(DirectDoctorKind kind, int k);

// The list position of a stored member type ("1" is the first type): the first type for 0, an
// empty or non-numeric text and a type past the end of a list of `count` types.
int memberTypeIndex(const QString& memberType, int count);

}  // namespace directfiling
