#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/db/Connection.h"

namespace hospital {

// The hospital system's session: the log-in, the signed-in user's identity and the program's one
// database connection.
class UserSession {
  public:
    using ConnectionOpener = std::function<std::unique_ptr<db::Connection>()>;
    using Scrambler = std::function<QString(const QString& plain)>;

    // openConnection opens the hospital databases (and may throw db::DbError); scramble gives the
    // stored form of a typed password.
    UserSession(ConnectionOpener openConnection, Scrambler scramble);
    ~UserSession();

    const QString& PasswordDeptCode() const { return passwordDeptCode_; }
    void setPasswordDeptCode(const QString& code) { passwordDeptCode_ = code; }

    // Opens the databases and shows the log-in dialog modal; Connected() tells how it ended. A
    // data folder that cannot be opened is reported once and the log-in is not shown.
    void ShowMain();
    bool Connected() const { return connected_; }

    // The program's connection; throws db::DbError before the databases were opened.
    db::Connection& SQLConnection();
    bool hasConnection() const { return connection_ != nullptr; }

    const QString& EmployeeCode() const { return employeeCode_; }
    const QString& Initial() const { return initial_; }
    const QString& EmployeeName() const { return employeeName_; }
    // Whether the user may open the user-rights editor.
    bool CheckUserSettings() const { return checkUserSettings_; }
    // Whether the user holds the right of that code ("A" administrator, "S" supervisor).
    bool Have_Rights(const QString& rightCode) const;

    // Opens the databases if they are not open yet; false (after one message) when they cannot be.
    bool openDatabase();
    // Checks a typed employee code and password against the log-ins of PasswordDeptCode; on a
    // match the session holds that user and is connected. A password the scrambler cannot hold
    // (it answers empty text) never matches. A database error is thrown as db::DbError naming
    // the password file.
    bool logIn(const QString& employeeCode, const QString& password);
    // Whether anyone at all can sign in: the password file holds a log-in of PasswordDeptCode.
    bool hasUsers();
    // The full path of the password file, for messages.
    QString passwordFile() const;

  private:
    ConnectionOpener openConnection_;
    Scrambler scramble_;
    std::unique_ptr<db::Connection> connection_;
    QString passwordDeptCode_;
    bool connected_ = false;
    QString employeeCode_;
    QString initial_;
    QString employeeName_;
    bool checkUserSettings_ = false;
    QString rightCode1_;
    QString rightCode2_;
};

}  // namespace hospital
