#pragma once

#include <QApplication>
#include <QLabel>
#include <QString>

#include "shared/AppContext.h"
#include "shared/Format.h"
#include "shared/HospitalSettings.h"
#include "shared/Money.h"

// What the entry windows' steps share: the options, the amount formats and the busy
// pointer.
namespace entry::helpers {

inline const shared::HospitalSettings& options() { return shared::app().settings; }

// Amounts as the grids show them: two decimals, no grouping; or as stored, without fixed decimals.
inline QString money(double v) { return shared::formatNumber(v, QStringLiteral("########0.00")); }
inline QString money9(double v) { return shared::formatNumber(v, QStringLiteral("#########0.00")); }
inline QString plain(double v) { return shared::plainNumber(v); }
// A currency amount: four decimals.
inline double currency(double v) { return shared::roundMoney(v, 4); }

template <class T>
T& connected(T& component) {
    if (!component.isConnected()) component.Connect(shared::app().db().connectionString());
    return component;
}

// The hourglass and a status text for the length of a step; both restored however it ends.
class BusyScope {
  public:
    BusyScope(QLabel* status, const QString& text) : status_(status) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        status_->setText(text);
    }
    ~BusyScope() {
        QApplication::restoreOverrideCursor();
        status_->clear();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    QLabel* status_;
};

}  // namespace entry::helpers
