#include "SharedLookups.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"

namespace reportviewer::lookups {

namespace {

db::Connection& conn() { return shared::app().db(); }

}  // namespace

QString SignatoryName() { return {}; }
QString SignatoryPosition() { return {}; }

QString ServerName() { return conn().dataFolder(); }
QString ServerPassword() { return {}; }
QString SessionUserID() { return shared::app().userSession().EmployeeCode(); }

}  // namespace reportviewer::lookups
