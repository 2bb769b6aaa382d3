// The statement of account of a claim as a patient's ledger (code 21), from the hospital's
// billing records, with the footnotes the user confirms just before it prints.
#include "ArrowWhileAsking.h"
#include "ReportGlobals.h"
#include "SharedLookups.h"
#include "frmView.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "shared/AppContext.h"

namespace reportviewer {

void frmView::loadPatientLedger() {
    // Every table of the ledger and of its two sub-reports reads the billing database.
    logOnDatabase_ = QStringLiteral("BILLING");
    QString footer;
    {
        ArrowWhileAsking asking;
        footer = SOAFooterPrompt() ? SOAFooterPrompt()(IdNum()) : lookups::StoredSOAFooter(IdNum());
    }
    const db::Recordset info =
        shared::app().db().call(QStringLiteral("Medicare..Medic_GetPatientInfoForSOA"), {IdNum()});
    // An admission the billing records do not know has no ledger: the frame reports no report.
    if (info.isEmpty()) return;
    const QString accountNum = info["AccountNum"].toText();
    setWindowTitle(QStringLiteral("Statement of Account Patients Ledger"));
    const QString file = ReportType() == 1   ? QStringLiteral("SOACompleteSummarized.rpt")
                         : ReportType() == 2 ? QStringLiteral("SOA_CompleteDepartmental.rpt")
                                             : QStringLiteral("SOACompleteMedicare.rpt");
    report::Report& main = openTemplate(file);
    setHeader(main);
    const auto column = [&info](const char* name) { return info[name].toText(); };
    Values values = statementParticulars(info);
    values.insert(values.end(), {{QStringLiteral("@IDNUM"), IdNum()},
                                 {QStringLiteral("IDNUM"), IdNum()},
                                 {QStringLiteral("HOSPADD"), column("HospAdd")},
                                 {QStringLiteral("ROOM"), column("Room")},
                                 {QStringLiteral("RATE"), column("RoomRate")},
                                 {QStringLiteral("USERNAME"), shared::app().userSession().EmployeeName()},
                                 {QStringLiteral("FOOTER"), footer},
                                 {QStringLiteral("BILLNGDATE"), column("Billingdate")},
                                 {QStringLiteral("BILLINGTIME"), column("BillingTime")}});
    fillByName(main, values);
    for (const QString& name : {QStringLiteral("HospitalBill.rpt"), QStringLiteral("MedicalFee.rpt")})
        fillByName(openSubreport(name),
                   {{QStringLiteral("@IDNUM"), IdNum()}, {QStringLiteral("@ACCOUNTNUM"), accountNum}});
}

}  // namespace reportviewer
