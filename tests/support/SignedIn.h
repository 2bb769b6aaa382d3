#pragma once

#include <QTemporaryDir>
#include <functional>
#include <memory>

class QDialog;

#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "support/TestDatabase.h"

namespace testing_support {

// A fresh program context over a fresh data folder, with one user signed in: what a test of the
// shared services starts from.
class SignedIn {
  public:
    // The fixture's user, in department "8".
    static constexpr const char* kEmployee = "CLERK1";
    static constexpr const char* kPassword = "clerk1";

    SignedIn();
    shared::AppContext& context() { return scope_.context(); }
    db::Connection& db() { return context().db(); }
    QString folder() const { return database_.folder(); }

    // Adds a log-in (with the program's scrambler) and the employee's file row.
    static void addUser(db::Connection& c, const QString& code, const QString& password,
                        const QString& department, const QString& right1 = {}, const QString& right2 = {},
                        bool checkUserSettings = false);

  private:
    TestDatabase database_;
    shared::ContextScope scope_;
};

// A second workstation on the data folder of a signed-in program: a program of its own (context
// and connection) with the first one's hospital settings, its billing clerk signed in, and the
// procedures `registerProcedures` adds. Its clerk's steps run in it through at(). It opens the
// folder through a link of its own: the hospital-system components of a program find its
// connection by the folder's path, and two programs in one test process would otherwise share
// the latest one.
class SecondWorkstation {
  public:
    SecondWorkstation(const shared::AppContext& first, const QString& folder, const QString& employee,
                      const std::function<void(db::ProcedureRegistry&)>& registerProcedures);
    template <class Step>
    decltype(auto) at(Step&& step) {
        shared::UseContext use(context_);
        return step();
    }
    shared::AppContext& context() { return context_; }

  private:
    QTemporaryDir mount_;
    shared::AppContext context_;
};

// Types a code and password into the log-in dialog and presses OK.
std::function<void(QDialog&)> typeLogIn(const QString& code, const QString& password);

// Signs a billing employee in on a connection made elsewhere (a demo hospital), as start-up does:
// the session, its log-in and the hospital-system components. False when the log-in fails.
bool signInOver(shared::AppContext& context, std::unique_ptr<db::Connection> connection, const QString& code,
                const QString& password);

// Copies the report templates of a folder into the Reports folder of a program folder.
void copyReportTemplates(const QString& from, const QString& programFolder);

// A session over a connection made elsewhere, scrambling as the program does.
std::unique_ptr<hospital::UserSession> makeSession(std::unique_ptr<db::Connection> connection);

}  // namespace testing_support
