#pragma once

#include <QTemporaryDir>
#include <memory>

#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace entry {
class EntryWindow;
class frmEntryACR;
class frmEntry;
class frmOldEntry;
}  // namespace entry

// Shows the window at the size it opens at and looks at every tab as the clerk sees it on a
// 1366x768 screen: the window fits, no page scrolls and every grid shows all its columns.
// Saves a picture of each tab as <name>-tab<n> (MEDICARE_SCREENSHOTS).
void expectEveryTabShownWhole(entry::EntryWindow& w, const QString& name);

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A signed-in clerk at a small hospital: in-patient admission "1001" (SANTOS, discharged, two
// billed doctors), out-patient hemodialysis visit "2001B", a member with an employer, zip codes,
// doctors and case-rate packages; the entry procedures registered.
class EntryFixture : public ::testing::Test {
  public:
    EntryFixture();
    ~EntryFixture() override;
    // What claim Form II was asked to print, in place of printing it.
    struct Form2Call {
        QString idNum;
        int formType = 0;
        bool hideDoctor = false;
    };
    std::vector<Form2Call> printed;
    // Gives the program a folder holding the report templates, as the installed program has.
    void installReports();
    // Runs Print Charges; answers how many work rows of the clerk the report was shown with.
    int chargesRowsWhileShown(entry::EntryWindow& w, const QString& screenshot);
    // Admission "1002" (REYES, 1-3 May 2024), with attending doctor D2 and no doctor billed.
    void addAttendedAdmission();
    // The first column of the first row of a query, "<none>" without a row.
    QString one(const QString& sql, const db::Params& params = {});
    db::Connection& db() { return signedIn_.db(); }
    // The data folder, for a second workstation on it.
    QString folder() const { return signedIn_.folder(); }
    shared::AppContext& context() { return signedIn_.context(); }
    // Opens the entry window on an admission number, as the main window does (without showing).
    std::unique_ptr<entry::frmEntryACR> open(const QString& idNum);
    // The same for the window of the claims between the two forms dates.
    std::unique_ptr<entry::frmEntry> openSecond(const QString& idNum);
    // The same for the window of the claims before the forms date.
    std::unique_ptr<entry::frmOldEntry> openFirst(const QString& idNum);
    testing_support::ScriptedResponder responder_;

  private:
    testing_support::SignedIn signedIn_;
    std::unique_ptr<QTemporaryDir> programFolder_;
};
