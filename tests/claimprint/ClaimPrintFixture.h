#pragma once

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace report {
class Report;
}

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A signed-in clerk at a hospital with claims of the three generations (forms date 09/01/2013,
// case-rate date 01/01/2014): "1001" first generation, "2001" second generation with two
// physicians, "3001" case rate with seven diagnoses and a tracking number, "3002" case rate with
// two diagnoses. The program folder holds the repository's templates; prints go to a folder.
class ClaimPrintFixture : public ::testing::Test {
  public:
    ClaimPrintFixture();
    ~ClaimPrintFixture() override;

    db::Connection& db() { return signedIn_.db(); }
    shared::AppContext& context() { return signedIn_.context(); }
    QString programFolder() const { return program_.path(); }
    QString printFolder() const;
    QStringList printed() const;

    // The 1-based position's value in a report.
    static QVariant position(report::Report& report, int pos);
    // Sets the "print tracking number" setting ("" removes it).
    static void setTrackingSetting(const QString& value);

    testing_support::ScriptedResponder responder_;

  private:
    testing_support::SignedIn signedIn_;
    QTemporaryDir program_;
    QTemporaryDir settings_;
};
