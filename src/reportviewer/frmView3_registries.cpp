// Codes 5 to 8, 20 and 22 of the third report window: operations, membership categories,
// availments per type and the action log. The templates read their rows through the procedures
// of procedures_view3.cpp.

#include "frmView3.h"
#include "platform/report/Report.h"

namespace reportviewer {

void frmView3::loadMembership() {
    // The three membership reports go under the menu's own words, not under the operations
    // report's caption that they used to carry over.
    static const char* const files[3] = {"Membership.rpt", "MembershipDetails.rpt", "MembershipSumm.rpt"};
    report::Report& report =
        openCaptioned(QStringLiteral("Summary of PHIC Patients Based on Membership Category"),
                      QLatin1String(files[WhatReport() - 6]));
    Values values = period();
    values.push_back({QStringLiteral("@TYPE"), ReportType()});
    fillByName(report, values);
    if (WhatReport() == 6) fillByName(openSubreport(QStringLiteral("MemberSummary.rpt")), values);
}

void frmView3::loadAvailments() {
    report::Report& report = openCaptioned(QStringLiteral("Availments per Patient Type"),
                                           QStringLiteral("ListOfPatientsPerAvailment.rpt"));
    setHeader(report);
    Values values = period();
    values.push_back({QStringLiteral("@TYPE"), PatientType()});
    fillByName(report, values);
}

void frmView3::loadTransactionLogs() {
    report::Report& report = openCaptioned(QStringLiteral("DodaRuzude Transaction Logs"),
                                           QStringLiteral("rptTransactionLogs.rpt"));
    setHeader(report);
    fillByName(report, {{QStringLiteral("@DATE"), StartDate()}});
}

}  // namespace reportviewer
