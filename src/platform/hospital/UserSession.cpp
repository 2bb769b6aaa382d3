/*
 * Owns the database connection and the state of the signed-in user. ShowMain opens the databases,
 * then runs the log-in dialog on this session; logIn checks the typed entries and fills in the
 * user on a match. hasUsers and logIn answer false until a connection exists, while SQLConnection
 * throws. Both limit their search to the department code when one is set, so it has to be set
 * before they are called.
 */
#include "UserSession.h"

#include <QDir>

#include "Component.h"
#include "LoginDialog.h"
#include "platform/ui/Dialogs.h"

namespace hospital {

UserSession::UserSession(ConnectionOpener openConnection, Scrambler scramble)
    : openConnection_(std::move(openConnection)), scramble_(std::move(scramble)) {}

UserSession::~UserSession() {
    // Runs before the members are destroyed, so the connection is taken off the shared list while
    // it still exists.
    if (connection_) OpenConnections::remove(*connection_);
}

db::Connection& UserSession::SQLConnection() {
    if (!connection_) throw db::DbError(QStringLiteral("The hospital databases are not open"));
    return *connection_;
}

bool UserSession::openDatabase() {
    // Repeated calls keep the first connection and do not register it twice.
    if (connection_) return true;
    try {
        connection_ = openConnection_();
        // The hospital-system components find the databases through the connection string.
        if (connection_) OpenConnections::add(*connection_);
        // An opener that returns null gives false without a message; only a thrown DbError is
        // shown.
        return connection_ != nullptr;
    } catch (const db::DbError& e) {
        ui::msgBox({QStringLiteral("ERROR"), e.describe(), ui::Icon::Critical, ui::Buttons::Ok, e.details()});
        return false;
    }
}

QString UserSession::passwordFile() const {
    // Before the databases are open there is no data folder to build on, so only the bare file
    // name is given.
    if (!connection_) return db::Connection::fileName(QStringLiteral("Password"));
    return QDir(connection_->dataFolder()).filePath(db::Connection::fileName(QStringLiteral("Password")));
}

namespace {
// A failure while reading the log-ins, said in plain words with the file it concerns.
[[noreturn]] void rethrowNamingFile(const db::DbError& e, const QString& what, const QString& file) {
    // Keeps the statement and place of the first error, so the details survive the new wording.
    throw db::DbError(
        QStringLiteral("%1 could not be read from the password file \"%2\": %3").arg(what, file, e.message()),
        e.statement(), e.where());
}
}  // namespace

bool UserSession::hasUsers() {
    if (!connection_) return false;
    try {
        QString sql = QStringLiteral("SELECT count(*) FROM Password.tbPasswordMain");
        db::Params params;
        if (!passwordDeptCode_.isEmpty()) {
            sql += QStringLiteral(" WHERE DepartmentID = ?");
            params.emplace_back(passwordDeptCode_);
        }
        return connection_->query(sql, params, QStringLiteral("UserSession.hasUsers")).at(0, 0).toInt64() > 0;
    } catch (const db::DbError& e) {
        rethrowNamingFile(e, QStringLiteral("The users"), passwordFile());
    }
}

void UserSession::ShowMain() {
    // Reset first, so a failed opening or a cancelled dialog leaves the session not connected.
    connected_ = false;
    if (!openDatabase()) return;
    LoginDialog dialog(*this);
    ui::showModal(dialog);
}

bool UserSession::logIn(const QString& employeeCode, const QString& password) {
    if (!connection_) return false;
    const QString code = employeeCode.trimmed();
    if (code.isEmpty()) return false;
    const QString scrambled = scramble_(password);
    if (scrambled.isEmpty()) return false;  // a character the stored form cannot hold
    // The employee code matches in any letter case, the password only in its scrambled form. The
    // LEFT JOIN lets a user without a master row sign in too.
    QString sql = QStringLiteral(
        "SELECT m.EmployeeID, m.LastName, m.FirstName, m.MiddleName, m.Right_Code1, m.Right_Code2, "
        "m.CheckUserSettings, p.Initial AS Initial "
        "FROM Password.tbPasswordMain m LEFT JOIN Password.tbPasswordMaster p ON p.EmployeeID = m.EmployeeID "
        "WHERE m.EmployeeID = ? COLLATE NOCASE AND m.Password = ?");
    db::Params params{code, db::secret(scrambled)};
    if (!passwordDeptCode_.isEmpty()) {
        sql += QStringLiteral(" AND m.DepartmentID = ?");
        // Appended last because the placeholders are filled in order: code, password, department.
        params.emplace_back(passwordDeptCode_);
    }
    db::Recordset rs;
    try {
        rs = connection_->query(sql, params, QStringLiteral("UserSession.logIn"));
    } catch (const db::DbError& e) {
        rethrowNamingFile(e, QStringLiteral("The log-ins"), passwordFile());
    }
    if (rs.isEmpty()) return false;
    // Takes the code as stored, not as typed, so "ab1" becomes "AB1" if the file has it so.
    employeeCode_ = rs[QStringLiteral("EmployeeID")].toText();
    initial_ = rs[QStringLiteral("Initial")].toText();
    const QString first = rs[QStringLiteral("FirstName")].toText().trimmed();
    const QString last = rs[QStringLiteral("LastName")].toText().trimmed();
    // The outer trim removes the joining blank when the first or last name is missing.
    employeeName_ = (first + QLatin1Char(' ') + last).trimmed();
    checkUserSettings_ = rs[QStringLiteral("CheckUserSettings")].toBool();
    rightCode1_ = rs[QStringLiteral("Right_Code1")].toText().trimmed();
    rightCode2_ = rs[QStringLiteral("Right_Code2")].toText().trimmed();
    connected_ = true;
    return true;
}

bool UserSession::Have_Rights(const QString& rightCode) const {
    // A blank code is refused before comparing; otherwise it would equal an empty right slot and
    // grant the right.
    if (!connected_ || rightCode.trimmed().isEmpty()) return false;
    const QString code = rightCode.trimmed();
    return rightCode1_.compare(code, Qt::CaseInsensitive) == 0 ||
           rightCode2_.compare(code, Qt::CaseInsensitive) == 0;
}

}  // namespace hospital
