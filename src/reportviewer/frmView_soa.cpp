// The summarized statement of account of one claim (codes 57 and 58): the billing office prepares
// the claim's statement in the billing database, and the report reads it there, headed with the
// patient's particulars.
#include "SharedLookups.h"
#include "frmView.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "shared/AppContext.h"

namespace reportviewer {

namespace {

// Code 58's layouts by ReportType 1 to 5: the new and the plain layout, the new one on the
// pre-printed form, and the split-case-rate forms of the new and the plain layout.
struct SummarizedSOALayout {
    const char* file;
    bool split;
};
constexpr SummarizedSOALayout kSummarizedSOALayouts[] = {
    {"SOA_Summarized_Columns_PHIC_New.rpt", false},
    {"SOA_Summarized_Columns_PHIC.rpt", false},
    {"SOA_Summarized_Columns_PHIC_New_preprinted.rpt", false},
    {"SOA_Summarized_Columns_PHIC_New_SPLIT.rpt", true},
    {"SOA_Summarized_Columns_PHIC_SPLIT.rpt", true},
};

// A column the patient record leaves null prints as empty text.
QString textOrEmpty(const db::Value& v) { return v.isNull() ? QString() : v.toText(); }

}  // namespace

ReportWindow::Values frmView::statementParticulars(const db::Recordset& patient) {
    const auto column = [&patient](const char* name) { return textOrEmpty(patient[QLatin1String(name)]); };
    const QString accountNum = column("AccountNum");
    return {
        {QStringLiteral("@ACCOUNTNUM"), accountNum},       {QStringLiteral("ACCOUNTNUM"), accountNum},
        {QStringLiteral("PXNAME"), column("PatientName")}, {QStringLiteral("ADDRESS"), column("Address")},
        {QStringLiteral("COMPANY"), column("Company")},    {QStringLiteral("HOSPNUM"), column("HospNum")},
        {QStringLiteral("ADMDATE"), column("AdmDate")},    {QStringLiteral("DCRDATE"), column("DCRDate")},
        {QStringLiteral("ADMTIME"), column("AdmTIME")},    {QStringLiteral("DCRTIME"), column("DcrTIME")}};
}

void frmView::loadSummarizedSOA(int code) {
    const bool full = code == 58;
    // Nothing is written for a statement that cannot print: the layout and the patient record are
    // checked first.
    if (full && (ReportType() < 1 || ReportType() > 5))
        throw report::ReportError(
            QStringLiteral("Report type %1 has no summarized statement of account.").arg(ReportType()));
    const SummarizedSOALayout layout =
        full ? kSummarizedSOALayouts[ReportType() - 1] : kSummarizedSOALayouts[1];
    db::Connection& c = shared::app().db();
    const db::Recordset patient =
        c.call(QStringLiteral("Patient_Data..sp_adm_loadoutpatient_phic"), {IdNum()});
    if (patient.isEmpty())
        throw report::ReportError(
            QStringLiteral("Admission %1 has no patient record: its statement of account cannot be printed.")
                .arg(IdNum()));

    // Every table of the statement and of its footer reads the billing database.
    logOnDatabase_ = QStringLiteral("BILLING");
    const QString user = shared::app().userSession().EmployeeCode();
    {
        // The discounts, the HMO cover and the statement's lines are stored together or not at all.
        db::Transaction t(c);
        if (full) {
            c.call(QStringLiteral("Medicare..Medic_SaveDiscount"), {IdNum()});
            c.call(QStringLiteral("Medicare..Medic_SaveHMO"), {IdNum()});
        }
        c.call(layout.split ? QStringLiteral("BILLING..sp_DUMV_LoadSOA_PHIC_SPLIT")
                            : QStringLiteral("BILLING..sp_DUMV_LoadSOA"),
               {IdNum(), QString(), full ? QStringLiteral("Y") : QStringLiteral("N"), user});
        t.commit();
    }

    setWindowTitle(QStringLiteral("Summarized Statement Of Accounts"));
    report::Report& main = openTemplate(QString::fromLatin1(layout.file));
    setHeader(main);
    const auto column = [&patient](const char* name) { return textOrEmpty(patient[QLatin1String(name)]); };
    // Code 57 hands the credit limit over as the column holds it.
    const auto asIs = [&patient](const char* name) -> QVariant {
        const db::Value& v = patient[QLatin1String(name)];
        if (v.isNull()) return {};
        if (v.isInteger() || v.isReal()) return v.toDouble();
        return v.toText();
    };
    Values values = statementParticulars(patient);
    values.insert(values.end(), {{QStringLiteral("@IDNUM"), IdNum()},
                                 {QStringLiteral("AGE"), column("Age")},
                                 {QStringLiteral("ROOM"), column(full ? "RoomID" : "Room")},
                                 {QStringLiteral("RATE"), full ? column("RoomRate") : QString()},
                                 {QStringLiteral("REMARKS"), column("Remarks")},
                                 {QStringLiteral("FORWARDEDBALANCE"), 0},
                                 {QStringLiteral("@COMPLETE"), QStringLiteral("Y")},
                                 {QStringLiteral("@USERID"), user},
                                 {QStringLiteral("USER"), shared::app().userSession().EmployeeName()},
                                 {QStringLiteral("DOCTOR"), column(full ? "Doctor" : "doctorID1")},
                                 {QStringLiteral("GUARANTEE"),
                                  full ? QVariant(column("creditlimit")) : asIs("creditlimit")},
                                 {QStringLiteral("HOSPITALTIN"), QString()},
                                 {QStringLiteral("HOSPITALTELNO"), QString()},
                                 {QStringLiteral("CASETYPE"), full ? column("CaseType") : QString()}});
    if (full) {
        values.emplace_back(QStringLiteral("BILLINGDATE"), column("Billingdate"));
        values.emplace_back(QStringLiteral("RESPONSIBLEPERSON"), column("GuarantorName"));
    } else {
        values.emplace_back(QStringLiteral("HOSPADD"), shared::app().settings.HospitalAddress);
    }
    fillByName(main, values);
    fillByName(openSubreport(QStringLiteral("ReportFooter.rpt")), {{QStringLiteral("@IDNUM"), IdNum()}});
}

}  // namespace reportviewer
