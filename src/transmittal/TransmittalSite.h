#pragma once

#include <QDate>
#include <QString>

#include "shared/AppContext.h"

namespace transmittal {

// The hospital's site code, which switches the transmittal windows' per-site behaviour.
inline const QString& currentSite() { return shared::app().settings.SiteCode; }
inline bool atSite(const char* code) { return currentSite() == QLatin1String(code); }
// Today for the transmittal windows: the server's date read at start-up.
inline QDate serverToday() {
    const QDateTime server = shared::app().settings.ServerDate;
    return server.isValid() ? server.date() : QDate::currentDate();
}

}  // namespace transmittal
