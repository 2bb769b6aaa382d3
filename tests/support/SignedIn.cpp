/*
 * Signs users in to program contexts over connections made beforehand. Both sign-in routes keep
 * one order: the session takes the connection, gets its password department, opens the database
 * and logs in, and then the hospital components are pointed at the same connection string. The
 * fixture does this in its constructor, while the second workstation goes through signInOver() on
 * a connection opened over a linked folder. User rows are written before the log-in that reads
 * them.
 */
#include "SignedIn.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "platform/db/DbError.h"
#include "platform/hospital/PasswordScrambler.h"
#include "shared/HospitalComponents.h"
#include "shared/procedures.h"

namespace testing_support {

std::unique_ptr<hospital::UserSession> makeSession(std::unique_ptr<db::Connection> connection) {
    // A lambda holding the unique_ptr itself would be move-only, which std::function refuses, so
    // it shares a holder instead. The first call moves the connection out; a later call would get
    // null.
    auto held = std::make_shared<std::unique_ptr<db::Connection>>(std::move(connection));
    return std::make_unique<hospital::UserSession>(
        [held] { return std::move(*held); },
        [](const QString& plain) { return hospital::EncryptDecrypt("E", hospital::ScramblerKey, plain); });
}

std::function<void(QDialog&)> typeLogIn(const QString& code, const QString& password) {
    return [code, password](QDialog& d) {
        d.findChild<QLineEdit*>("txtEmployeeCode")->setText(code);
        d.findChild<QLineEdit*>("txtPassword")->setText(password);
        d.findChild<QPushButton*>("cmdOK")->click();
    };
}

void SignedIn::addUser(db::Connection& c, const QString& code, const QString& password,
                       const QString& department, const QString& right1, const QString& right2,
                       bool checkUserSettings) {
    // An employee row that already exists is kept as it is, so the names given here apply only to
    // a new one.
    c.execute(
        "INSERT OR IGNORE INTO Password.tbPasswordMaster (EmployeeID, LastName, FirstName, Initial) "
        "VALUES (?, ?, ?, ?)",
        {code, "DELA CRUZ", "JUAN", "JDC"});
    // The password is stored scrambled with the same mode and key that makeSession() gives the
    // session, so that a typed password can match it.
    c.execute(
        "INSERT INTO Password.tbPasswordMain (EmployeeID, DepartmentID, Password, LastName, FirstName, "
        "Right_Code1, Right_Code2, CheckUserSettings) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {code, department, hospital::EncryptDecrypt("E", hospital::ScramblerKey, password), "DELA CRUZ",
         "JUAN", right1, right2, checkUserSettings});
}

SignedIn::SignedIn() {
    auto connection = database_.take();
    shared::registerProcedures(connection->procedures());
    // The user is added while the connection is still held here; the next line moves it into the
    // session.
    addUser(*connection, kEmployee, kPassword, "8");
    context().session = makeSession(std::move(connection));
    context().session->setPasswordDeptCode("8");
    context().session->openDatabase();
    context().session->logIn(kEmployee, kPassword);
    // As start-up does, every hospital-system component works on the session's databases.
    shared::connectHospitalComponents(context().db().connectionString());
}

bool signInOver(shared::AppContext& context, std::unique_ptr<db::Connection> connection, const QString& code,
                const QString& password) {
    context.session = makeSession(std::move(connection));
    context.session->setPasswordDeptCode("8");
    context.session->openDatabase();
    // A failed log-in returns before the components are connected, but the new session stays in
    // the context.
    if (!context.session->logIn(code, password)) return false;
    shared::connectHospitalComponents(context.db().connectionString());
    return true;
}

SecondWorkstation::SecondWorkstation(const shared::AppContext& first, const QString& folder,
                                     const QString& employee,
                                     const std::function<void(db::ProcedureRegistry&)>& registerProcedures) {
    // The password follows from the code: an employee "CLERK2" gets "clerk2".
    const QString password = employee.toLower();
    SignedIn::addUser(first.db(), employee, password, QStringLiteral("8"));
    const QString link = QDir(mount_.path()).filePath(QStringLiteral("hospital"));
    if (!QFile::link(folder, link))
        throw db::DbError(QStringLiteral("The second workstation could not mount the data folder"));
    auto connection = db::Connection::open(link);
    shared::registerProcedures(connection->procedures());
    if (registerProcedures) registerProcedures(connection->procedures());
    context_.settings = first.settings;
    context_.programFolder = first.programFolder;
    // The new context is made current before the sign-in, so that it does not run in the first
    // program's.
    shared::UseContext use(context_);
    if (!signInOver(context_, std::move(connection), employee, password))
        throw db::DbError(QStringLiteral("The second workstation's clerk could not sign in"));
}

void copyReportTemplates(const QString& from, const QString& programFolder) {
    QDir(programFolder).mkpath(QStringLiteral("Reports"));
    // QFile::copy does not overwrite, so a template already in Reports stays.
    for (const QString& f : QDir(from).entryList({QStringLiteral("*.rpt")}))
        QFile::copy(QDir(from).filePath(f), QDir(programFolder).filePath(QStringLiteral("Reports/") + f));
}

}  // namespace testing_support
