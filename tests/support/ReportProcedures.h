#pragma once

#include "claimprint/procedures.h"
#include "payments/procedures.h"
#include "platform/db/Connection.h"
#include "reports/dialogs/procedures.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "reports/mandatory/procedures_mandatory.h"
#include "reports/summary/procedures_summary.h"
#include "reportviewer/procedures.h"
#include "shared/procedures.h"
#include "transmittal/procedures.h"

namespace testing_support {

// Every procedure the report windows and their dialogs call, as the program registers them when a
// clerk opens the reports.
inline void registerEveryReportProcedure(db::Connection& c) {
    shared::registerProcedures(c.procedures());
    reportviewer::registerProcedures(c.procedures());
    claimprint::registerClaimPrintProcedures(c.procedures());
    payments::registerPaymentProcedures(c.procedures());
    transmittal::registerTransmittalProcedures(c.procedures());
    reports::registerReportProcedures(c.procedures());
    reports::registerMandatoryProcedures(c.procedures());
    reports::registerWorkTableProcedures(c.procedures());
    reports::registerSummaryProcedures(c.procedures());
}

}  // namespace testing_support
