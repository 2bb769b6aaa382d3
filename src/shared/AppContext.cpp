/*
 * Keeps one pointer to the current context, which the scopes swap and put back; while it is null,
 * app() answers the program's own context, built on the first call.
 */
#include "AppContext.h"

#include "platform/db/DbError.h"

namespace shared {

namespace {
AppContext* current = nullptr;
}

AppContext::AppContext() = default;
AppContext::~AppContext() = default;

hospital::UserSession& AppContext::userSession() const {
    if (!session) throw db::DbError(QStringLiteral("No user is signed in"));
    return *session;
}

db::Connection& AppContext::db() const { return userSession().SQLConnection(); }

AppContext& app() {
    static AppContext program;
    return current ? *current : program;
}

// Scopes must end in the reverse order of their start, as each restores the pointer it found.
ContextScope::ContextScope() : previous_(current) { current = &context_; }
ContextScope::~ContextScope() { current = previous_; }

UseContext::UseContext(AppContext& context) : previous_(current) { current = &context; }
UseContext::~UseContext() { current = previous_; }

}  // namespace shared
