#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace directfiling {
class frmDirect;
}

// Compares what a report drew with its reference in the fixtures (today's date read as <today>);
// MEDICARE_UPDATE_GOLDEN=1 writes the reference instead.
void expectGolden(const QStringList& dump, const QString& name);

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A signed-in clerk at a small hospital: direct filer "9000001D" (discharged, a member with an
// employer, two diagnoses, amounts and three doctors), "9000002D" still confined, admission "1001";
// doctors, zip codes, receipts; the procedures of the window registered. Claim Form II prints are
// recorded in place of printing.
class DirectFixture : public ::testing::Test {
  public:
    DirectFixture();
    ~DirectFixture() override;
    struct Form2Call {
        QString idNum;
        int formType = 0;
        bool hideDoctor = false;
        bool isPreprinted = false;
        bool isMaternityForm2 = false;
    };
    std::vector<Form2Call> printed;
    // Gives the program a folder holding the report templates, as the installed program has.
    void installReports();
    QString one(const QString& sql, const db::Params& params = {});
    db::Connection& db() { return signedIn_.db(); }
    shared::AppContext& context() { return signedIn_.context(); }
    QString folder() const { return signedIn_.folder(); }
    // Opens the window on a number as the main window does, without showing it.
    std::unique_ptr<directfiling::frmDirect> open(const QString& idNum);
    testing_support::ScriptedResponder responder_;

  private:
    testing_support::SignedIn signedIn_;
    std::unique_ptr<QTemporaryDir> programFolder_;
};
