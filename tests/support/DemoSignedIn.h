#pragma once

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include "platform/db/Connection.h"
#include "shared/AppContext.h"

namespace testing_support {

// The demo hospital as scripts/demo.sh makes it, at a site, opened as the program opens it with its
// billing clerk signed in: the shared and report procedures registered and the hospital's options
// and details loaded. A test registers the procedures of the windows it opens on top.
class DemoSignedIn {
  public:
    // today: the day the demo is made as of (its claims spread over the three years before it);
    // by default the day the test runs. admissions: the demo's size; 0 keeps the demo's own.
    explicit DemoSignedIn(const QString& site, const QDate& today = {}, int admissions = 0);
    bool signedIn() const { return ok_; }
    db::Connection& db() { return scope_.context().db(); }
    shared::AppContext& context() { return scope_.context(); }
    // The demo's data folder, which a second workstation opens too.
    QString folder() const { return dir_.path(); }
    // The day the demo was made as of.
    QDate today;

  private:
    QTemporaryDir dir_;
    shared::ContextScope scope_;
    bool ok_ = false;
};

}  // namespace testing_support
