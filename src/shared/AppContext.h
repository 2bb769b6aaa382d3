#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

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
    // The changeable settings as this program last read them stored (ReadHospitalOptions); none
    // until the first reading.
    std::optional<HospitalSettings> settingsAsRead;
    ProgramState state;
    QString programFolder;
    // The workstation's calendar, where the report requests take their default dates from; the
    // system date when unset. A test sets it to walk a chosen day.
    std::function<QDate()> workstationClock;

    // The session's connection: where every statement of the program runs.
    db::Connection& db() const;
    hospital::UserSession& userSession() const;
};

// The current context.
AppContext& app();

// The current context's connection: the one every store of the program runs its statements on.
inline db::Connection& conn() { return app().db(); }

// The hospital's site code, which switches per-site behaviour, and whether it is one of the codes.
inline const QString& siteCode() { return app().settings.SiteCode; }
inline bool atSite(const char* code) { return siteCode() == QLatin1String(code); }
inline bool atSite(std::initializer_list<const char*> codes) {
    for (const char* code : codes)
        if (atSite(code)) return true;
    return false;
}

// The workstation's date: the day the report dialogs open on.
inline QDate workstationDate() {
    const AppContext& c = app();
    return c.workstationClock ? c.workstationClock() : QDate::currentDate();
}

// The signed-in employee's code, under which the program logs and stores a user's work.
inline const QString& employeeCode() { return app().userSession().EmployeeCode(); }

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

// Makes an existing context current for the life of the scope, then restores the one before: a
// test's second workstation on the same data folder, each clerk's steps run in his own program.
class UseContext {
  public:
    explicit UseContext(AppContext& context);
    ~UseContext();
    UseContext(const UseContext&) = delete;
    UseContext& operator=(const UseContext&) = delete;

  private:
    AppContext* previous_;
};

}  // namespace shared
