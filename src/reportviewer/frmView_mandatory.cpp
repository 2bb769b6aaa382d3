// The mandatory monthly hospital report the hospital files with the insurer, in its front portion
// (code 14) and its back portion (code 15), and the yearly classification of the insurer's claims
// for the health department (code 20).
#include "MandatoryReportRules.h"
#include "frmView.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"

namespace reportviewer {

void frmView::loadMandatoryFront() {
    setWindowTitle(QStringLiteral("Mandatory Monthly Hospital Report (Front Portion)"));
    // The period's first day goes to the template as a date; a text that is none stops here,
    // before anything is opened.
    const QDate start = mandatoryStartDate(StartDate());
    if (!start.isValid())
        throw report::ReportError(
            QStringLiteral(
                "The start of the period, \"%1\", is no date: the mandatory report is not printed.")
                .arg(StartDate()));
    report::Report& main = openTemplate(ReportOption() == 1 ? QStringLiteral("MandatoryReportNewFrontNew.rpt")
                                                            : QStringLiteral("MandatoryReportNewFront.rpt"));
    setHeader(main);
    const hospital::ClaimHospital& hospital = shared::ClaimRecord().Hospital();
    Values values{
        {QStringLiteral("@STARTDATE"), start},
        {QStringLiteral("ENCODER"), shared::GetUserName(shared::app().userSession().EmployeeCode())},
        {QStringLiteral("SIGNATORY"), shared::ClaimRecord().Signatory().SignatoryName.toUpper()},
        {QStringLiteral("MONTH"), Month()},
        {QStringLiteral("ACCREDITATIONNO"), hospital.AccreditationNumber},
        {QStringLiteral("HOSPITALNAME"), hospital.HospitalName},
        {QStringLiteral("STREET"), hospital.Street},
        {QStringLiteral("MUNICIPALITY"), hospital.Municipality},
        {QStringLiteral("PROVINCE"), hospital.Province},
        {QStringLiteral("ZIPCODE"), hospital.ZipCode},
        // No region is stored with the hospital.
        {QStringLiteral("REGION"), QStringLiteral("XI")},
        {QStringLiteral("DOHAUTHORIZEDBEDS"), shared::GetAuthorizedBeds()},
        {QStringLiteral("PHICACCREDITEDBEDS"), hospital.Beds}};
    // A category outside 1 to 4 leaves the field without a value.
    const QString level = mandatoryHospitalLevel(hospital.Category);
    if (!level.isEmpty()) values.emplace_back(QStringLiteral("CATEGORY"), level);
    fillByName(main, values);
}

void frmView::loadMandatoryBack() {
    setWindowTitle(QStringLiteral("Mandatory Monthly Hospital Report (Back Portion)"));
    report::Report& main = openTemplate(QStringLiteral("MandatoryReportBackNEW.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@STARTDATE"), StartDate()},
                      {QStringLiteral("@ENDDATE"), EndDate()},
                      {QStringLiteral("ADMINISTRATOR"), Title()}});
    for (const char* name :
         {"Top10CausesofConfinemet.rpt", "Top10Procedures.rpt", "SurgicalSterilization.rpt",
          "ObstetricalProcedure.rpt", "CeasarianSection.rpt", "MortalityCensus.rpt", "Top5Referrals.rpt"})
        fillByName(openSubreport(QLatin1String(name)),
                   {{QStringLiteral("@STARTDATE"), StartDate()}, {QStringLiteral("@ENDDATE"), EndDate()}});
    CRViewer1->setShowGroupTree(false);
}

void frmView::loadDOHReport() {
    setWindowTitle(QStringLiteral("DOH REPORT"));
    report::Report& main = openTemplate(QStringLiteral("MedicareYearlyClassification.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@STARTDATE"), StartDate()},
                      {QStringLiteral("@ENDDATE"), EndDate()},
                      {QStringLiteral("PREPAREDBY"), shared::app().userSession().EmployeeName()}});
}

}  // namespace reportviewer
