#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "rights/procedures.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

// A signed-in clerk, the rights procedures, and log-ins of every kind the dialogs tell apart.
struct RightsFixture : ::testing::Test {
    testing_support::SignedIn s;

    void SetUp() override {
        rights::registerRightsProcedures(s.db().procedures());
        using testing_support::SignedIn;
        SignedIn::addUser(s.db(), "SUP8", "sup8pw", "8", "A", "S");     // billing supervisor
        SignedIn::addUser(s.db(), "IT00", "it00pw", "00", "A", "S");    // IT
        SignedIn::addUser(s.db(), "HEAD46", "headpw", "46", "A", "S");  // billing head
        SignedIn::addUser(s.db(), "NOCODE", "nocode", "8", "A", "");    // a department's clerk
        SignedIn::addUser(s.db(), "NOHEAD", "nohead", "46", "", "S");
    }

    int count(const QString& sql, const db::Params& params = {}) {
        return s.db().query(sql, params).at(0, 0).toInt();
    }

    // Types into a box as the user would, key by key.
    static void type(QWidget& dialog, const char* box, const QString& text) {
        auto* edit = dialog.findChild<QLineEdit*>(box);
        ASSERT_NE(edit, nullptr) << box;
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    static void press(QWidget& dialog, const char* box, Qt::Key key) {
        QTest::keyClick(dialog.findChild<QLineEdit*>(box), key);
    }
};
