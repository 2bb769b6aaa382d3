#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "reference/procedures.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace reference_test {

using testing_support::saveScreenshot;

// A signed-in clerk over a fresh data folder with the reference procedures, whom no supervisor
// validation stops unless a test says so.
struct ReferenceFixture : ::testing::Test {
    testing_support::SignedIn fixture;
    db::Connection& c = fixture.db();
    // A message box no test expected fails the test instead of waiting for a person.
    testing_support::ScriptedResponder unexpected;

    ReferenceFixture() {
        reference::registerReferenceProcedures(c.procedures());
        fixture.context().settings.isUserVerified = true;
        fixture.context().settings.isAllowUserVerification = false;
    }

    QString one(const QString& sql, const db::Params& params = {}) {
        const db::Recordset rs = c.query(sql, params);
        return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
    }
    long long count(const QString& sql, const db::Params& params = {}) {
        return c.query(sql, params).at(0, 0).toInt64();
    }
};

inline QString cell(const QTableWidget& g, int r, int col) {
    const QTableWidgetItem* i = g.item(r, col);
    return i ? i->text() : QString();
}

// Types into a box key by key, as the clerk would.
inline void type(QWidget* w, const QString& text) { QTest::keyClicks(w, text); }

}  // namespace reference_test
