#pragma once

#include <QString>
#include <QStringList>

namespace reports::store {

// Prepares the list of the day's discharges ("MM/dd/yyyy") that the discharge report shows.
void prepareDailyDischarges(const QString& day);

// The operating-room sections as the section list shows them: code, " - ", name.
QStringList operatingRoomSections();

}  // namespace reports::store
