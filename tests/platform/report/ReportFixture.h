#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/report/ReportEngine.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

// A fresh hospital database holding the charge lines the fixture templates read, and an engine
// over it.
class ReportFixture : public ::testing::Test {
  public:
    // A template (or reference) of tests/fixtures/reports.
    static QString fixture(const QString& name);

  protected:
    ReportFixture();

    db::Connection& db() { return database_.db(); }
    QString dataFolder() const { return database_.folder(); }
    report::ReportEngine& engine() { return engine_; }
    // Writes a template into a temporary folder and answers its path.
    QString writeTemplate(const QString& name, const QString& text);
    QString tempPath(const QString& name) const { return temp_.filePath(name); }

    // Opens Lines.rpt for a claim.
    std::unique_ptr<report::Report> openLines(const QString& idNum = QStringLiteral("1001"));
    // Adds n lines to a claim, spread over three categories.
    void addLines(const QString& idNum, int n);

  private:
    testing_support::TestDatabase database_;
    report::ReportEngine engine_;
    QTemporaryDir temp_;
};

// The rows of one page of a text dump ("=== Page n ===" starts each page).
QStringList dumpPageRows(const QStringList& dump, int page);
