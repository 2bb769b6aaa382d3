#pragma once

#include <QString>

#include "Component.h"

namespace hospital {

class UserSession;

// The hospital system's shell: told at start-up who is signed in and where the program lies.
class HostShell : public Component {
  public:
    UserSession* VantirUser() const { return user_; }
    void setVantirUser(UserSession* user) { user_ = user; }
    const QString& EXEPath() const { return exePath_; }
    void setEXEPath(const QString& folder) { exePath_ = folder; }

  private:
    UserSession* user_ = nullptr;
    QString exePath_;
};

}  // namespace hospital
