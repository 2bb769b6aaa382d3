#pragma once

#include <QDate>
#include <optional>

namespace hospital {

// A person's age on a day, the one rule of every window and of the age function: whole years
// completed, else whole months, else days. Unset when a date is invalid or the birth is after
// the day.
struct Age {
    int years = 0;
    int months = 0;
    qint64 days = 0;
};
std::optional<Age> ageOn(const QDate& birth, const QDate& day);

}  // namespace hospital
