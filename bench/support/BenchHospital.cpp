#include "BenchHospital.h"

#include <QApplication>

#include "demo/DemoHospital.h"
#include "platform/hospital/PasswordScrambler.h"
#include "shared/HospitalComponents.h"
#include "shared/procedures.h"
#include <benchmark/benchmark.h>

namespace bench {

QuietResponder& quiet() {
    static QuietResponder r;
    return r;
}

DemoHospital::DemoHospital(const std::function<void(db::Connection&)>& addClaim,
                           const std::function<void(db::ProcedureRegistry&)>& registerProcedures) {
    {
        auto conn = db::Connection::create(dir_.path());
        demo::DemoOptions options;
        options.admissions = 100000;
        demo::buildDemoHospital(*conn, options);
        db::Transaction t(*conn);
        addClaim(*conn);
        t.commit();
    }
    scope_ = std::make_unique<shared::ContextScope>();
    const QString folder = dir_.path();
    auto& ctx = scope_->context();
    ctx.session = std::make_unique<hospital::UserSession>(
        [folder, registerProcedures] {
            auto c = db::Connection::open(folder);
            shared::registerProcedures(c->procedures());
            registerProcedures(c->procedures());
            return c;
        },
        [](const QString& plain) { return hospital::EncryptDecrypt("E", hospital::ScramblerKey, plain); });
    ctx.session->setPasswordDeptCode("8");
    ctx.session->openDatabase();
    ctx.session->logIn("CLERK1", "clerk1");
    shared::connectHospitalComponents(ctx.db().connectionString());
}

void addAdmission(db::Connection& c, const QString& idNum, bool asClaim) {
    c.execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) "
        "SELECT ?, HospNum, '2024-03-01 08:00:00', '2024-03-08 10:00:00', '880001' FROM "
        "Patient_Data.tbMaster LIMIT 1",
        {idNum});
    if (asClaim)
        c.execute(
            "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) SELECT IDNum, HospNum, '1' "
            "FROM Patient_Data.tbPatient WHERE IDNum = ?",
            {idNum});
}

int runBenchmarks(int argc, char** argv, ui::Answer answer) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quiet().answer = answer;
    ui::ResponderScope scope(quiet());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
