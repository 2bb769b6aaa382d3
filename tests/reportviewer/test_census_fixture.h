#pragma once

#include <QStringList>
#include <functional>

#include "ReportFixture.h"

namespace reportviewer {
class frmView;
}

// The report fixture with a month of claims (March 2014): an in-patient O'BRIEN of the company
// O'NEIL TRADING paid above his claim, a patient still confined, an out-patient visit and a direct
// filer left unpaid, an operation, laboratory work, doctors' payments, a saved statistics record,
// and payment-status work rows of the signed-in clerk and of another user.
class CensusFixture : public ReportFixture {
  public:
    CensusFixture();

    // Requests a code of the first report window and returns the printed pages of the report it
    // shows, after a line naming the request (empty when nothing was shown).
    QStringList printed(int code, int reportType, const std::function<void(reportviewer::frmView&)>& setup);
    // The same request, for the window itself.
    void run(reportviewer::frmView& w, int code, int reportType,
             const std::function<void(reportviewer::frmView&)>& setup);
};
