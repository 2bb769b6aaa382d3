#pragma once

#include <QDate>
#include <QString>

// The plain rules of the mandatory monthly report's front portion.
namespace reportviewer {

// The start of the period as the front portion reads it: the mandatory report window writes it as
// "yyyy/mm/dd", the older window as "mm/dd/yyyy"; the stored ISO forms are read too. An invalid
// date for a text that is none of them.
QDate mandatoryStartDate(const QString& text);

// The hospital's category as the front portion prints it: "1" to "4" give "Level 1" to "Level 4";
// anything else gives no text (the field is left without a value).
QString mandatoryHospitalLevel(const QString& category);

}  // namespace reportviewer
