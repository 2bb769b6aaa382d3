#include "UserSession.h"

#include "Component.h"
#include "LoginDialog.h"
#include "platform/ui/Dialogs.h"

namespace hospital {

UserSession::UserSession(ConnectionOpener openConnection, Scrambler scramble)
    : openConnection_(std::move(openConnection)), scramble_(std::move(scramble)) {}

UserSession::~UserSession() {
    if (connection_) OpenConnections::remove(*connection_);
}

db::Connection& UserSession::SQLConnection() {
    if (!connection_) throw db::DbError(QStringLiteral("The hospital databases are not open"));
    return *connection_;
}

bool UserSession::openDatabase() {
    if (connection_) return true;
    try {
        connection_ = openConnection_();
        // The hospital-system components find the databases through the connection string.
        if (connection_) OpenConnections::add(*connection_);
        return connection_ != nullptr;
    } catch (const db::DbError& e) {
        ui::msgBox(e.describe(), ui::Buttons::Ok, QStringLiteral("ERROR"), ui::Icon::Critical);
        return false;
    }
}

void UserSession::ShowMain() {
    connected_ = false;
    if (!openDatabase()) return;
    LoginDialog dialog(*this);
    ui::showModal(dialog);
}

bool UserSession::logIn(const QString& employeeCode, const QString& password) {
    if (!connection_) return false;
    const QString code = employeeCode.trimmed();
    if (code.isEmpty()) return false;
    QString sql = QStringLiteral(
        "SELECT m.EmployeeID, m.LastName, m.FirstName, m.MiddleName, m.Right_Code1, m.Right_Code2, "
        "m.CheckUserSettings, p.Initial AS Initial "
        "FROM Password.tbPasswordMain m LEFT JOIN Password.tbPasswordMaster p ON p.EmployeeID = m.EmployeeID "
        "WHERE m.EmployeeID = ? AND m.Password = ?");
    db::Params params{code, scramble_(password)};
    if (!passwordDeptCode_.isEmpty()) {
        sql += QStringLiteral(" AND m.DepartmentID = ?");
        params.emplace_back(passwordDeptCode_);
    }
    const db::Recordset rs = connection_->query(sql, params, QStringLiteral("UserSession.logIn"));
    if (rs.isEmpty()) return false;
    employeeCode_ = rs[QStringLiteral("EmployeeID")].toText();
    initial_ = rs[QStringLiteral("Initial")].toText();
    const QString first = rs[QStringLiteral("FirstName")].toText().trimmed();
    const QString last = rs[QStringLiteral("LastName")].toText().trimmed();
    employeeName_ = (first + QLatin1Char(' ') + last).trimmed();
    checkUserSettings_ = rs[QStringLiteral("CheckUserSettings")].toBool();
    rightCode1_ = rs[QStringLiteral("Right_Code1")].toText().trimmed();
    rightCode2_ = rs[QStringLiteral("Right_Code2")].toText().trimmed();
    connected_ = true;
    return true;
}

bool UserSession::Have_Rights(const QString& rightCode) const {
    if (!connected_ || rightCode.trimmed().isEmpty()) return false;
    const QString code = rightCode.trimmed();
    return rightCode1_.compare(code, Qt::CaseInsensitive) == 0 ||
           rightCode2_.compare(code, Qt::CaseInsensitive) == 0;
}

}  // namespace hospital
