#pragma once

#include <QString>
#include <memory>

#include "HospitalSettings.h"
#include "ProgramState.h"
#include "platform/hospital/UserSession.h"

namespace shared {

// The program-wide state: the session with its connection, the hospital settings and the working
// values windows hand to each other. One context
// is current at a time; the program has one for its whole run, each test a fresh one.
class AppContext {
  public:
    AppContext();
    ~AppContext();

    std::unique_ptr<hospital::UserSession> session;
    HospitalSettings settings;
    ProgramState state;
    QString programFolder;

    // The session's connection: where every statement of the program runs.
    db::Connection& db() const;
    hospital::UserSession& userSession() const;
};

// The current context.
AppContext& app();

// The current context's connection: the one every store of the program runs its statements on.
inline db::Connection& conn() { return app().db(); }

// Makes a fresh context current for the life of the scope, then restores the one before.
class ContextScope {
  public:
    ContextScope();
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;
    AppContext& context() { return context_; }

  private:
    AppContext context_;
    AppContext* previous_;
};

}  // namespace shared
