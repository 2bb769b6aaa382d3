#pragma once

// The program's context over the demo's connection, for the demo writers that store through the
// program's own saves.

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/hospital/Component.h"
#include "platform/hospital/UserSession.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "payments/procedures.h"

namespace demo {

// The program's context over the demo's connection: the stores run their statements inside the
// demo's one transaction, with the hospital's code and site as the program reads them at sign-in.
class StoresOnTheDemo {
  public:
    explicit StoresOnTheDemo(db::Connection& conn) : conn_(conn), procedures_(conn.procedures()) {
        // The statements the payment store runs, where the demo's connection lacks them, for as
        // long as it posts: whoever opened the connection registers his own afterwards.
        if (!conn.procedures().find(QStringLiteral("Medicare.Medic_UpdatePaymentRoomDrugOthers")))
            shared::registerProcedures(conn.procedures());
        if (!conn.procedures().find(QStringLiteral("Medicare.Medic_InsertPayment")))
            payments::registerPaymentProcedures(conn.procedures());
        shared::AppContext& app = scope_.context();
        app.session = std::make_unique<hospital::UserSession>(
            [&conn] { return std::unique_ptr<db::Connection>(&conn); }, [](const QString&) { return QString(); });
        app.session->openDatabase();
        try {
            // The claim record posts a payment at every site but ZEK, as the program connects it.
            if (!shared::ClaimRecord().Connect(conn.connectionString()))
                throw db::DbError(QStringLiteral("The claim record could not be connected to the demo's databases"));
            shared::LoadHospitalCode();
            shared::LoadServerDate();
            shared::LoadHospitalInfo();
        } catch (...) {
            letGo();
            throw;
        }
    }
    ~StoresOnTheDemo() { letGo(); }
    StoresOnTheDemo(const StoresOnTheDemo&) = delete;
    StoresOnTheDemo& operator=(const StoresOnTheDemo&) = delete;

  private:
    // The connection stays the demo's: the session is let go without closing it (a session closes
    // the connection it holds), its few bytes left behind once per demo.
    void letGo() {
        hospital::OpenConnections::remove(conn_);
        (void)scope_.context().session.release();
        conn_.procedures() = procedures_;
    }
    db::Connection& conn_;
    const db::ProcedureRegistry procedures_;
    shared::ContextScope scope_;
};

}  // namespace demo
