/*
 * Builds a populated hospital database and a clerk's session on it for direct filing tests. The
 * constructor loads the data through the test database first, then takes its connection, registers
 * the procedures on it and moves it into the session held by the context scope. Login comes last,
 * and a failure there leaves the object built with signedIn false.
 */
#pragma once

#include <QDate>

#include "demo/DemoHospital.h"
#include "directfiling/procedures.h"
#include "entry/common/procedures.h"
#include "reportviewer/procedures.h"
#include "shared/HospitalComponents.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"

// The demo hospital, its billing clerk signed in.
struct DirectDemo {
    testing_support::TestDatabase database;
    shared::ContextScope scope;
    bool signedIn = false;
    DirectDemo() {
        demo::DemoOptions options;
        options.today = QDate(2014, 3, 5);
        testing_support::buildDemoHospital(database.db(), options);
        auto connection = database.take();
        shared::registerProcedures(connection->procedures());
        reportviewer::registerProcedures(connection->procedures());
        entry::registerEntryProcedures(connection->procedures());
        directfiling::registerAllDirectFilingProcedures(connection->procedures());
        scope.context().session = testing_support::makeSession(std::move(connection));
        scope.context().session->setPasswordDeptCode("8");
        // logIn is tried only if openDatabase succeeds, and the hospital components get connected
        // only after both.
        signedIn =
            scope.context().session->openDatabase() && scope.context().session->logIn("CLERK1", "clerk1");
        if (signedIn) shared::connectHospitalComponents(db().connectionString());
    }
    db::Connection& db() { return scope.context().db(); }
    // With no rows this gives a null QString, which compares equal to an empty one.
    QString one(const QString& sql, const db::Params& params = {}) {
        const db::Recordset rs = db().query(sql, params);
        return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
    }
};
