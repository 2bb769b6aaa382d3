#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "shared/AppContext.h"

namespace testing_support {

// The programs of a test (one per workstation) put back as they stood once started and signed in:
// every single-instance window and shared class dropped and made anew on next use, the working
// values handed between windows emptied, the hospital settings and clock as they were, the
// hospital-system components connected again, and the program-wide windows (the print and report
// windows every workstation of the process shares) closed. With FolderAsMade, each run of
// generated steps then starts from a program as fresh as its folder, so that a run played again
// alone (a shrink) does what it did in the sequence.
//
// `startUp` runs in each program after it is put back, as that program's start-up did after the
// sign-in (the main window told of the clerk signed in, say). Restart with no window of the
// programs open.
class ProgramAsStarted {
  public:
    ProgramAsStarted(std::vector<shared::AppContext*> programs, std::function<void()> startUp = {});
    void restart();

  private:
    struct Kept {
        shared::AppContext* program;
        shared::HospitalSettings settings;
        QString programFolder;
        std::function<QDate()> workstationClock;
    };
    std::vector<Kept> kept_;
    std::function<void()> startUp_;
};

}  // namespace testing_support
