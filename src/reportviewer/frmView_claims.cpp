// The claim documents of the first report window: the statement of charges (code 1), the claim
// parts that go with claim Form II (codes 2 and 8) and their parameter fill.
#include <QDate>
#include <stdexcept>

#include "SharedLookups.h"
#include "frmView.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"

namespace reportviewer {

using lookups::admissionDate;
using lookups::onOrAfter;

// Fills the statement of charges and the claim parts by name, from the request's own fields, the
// site's settings and one stored procedure. loadClaimParts picks caption and template from the
// admission date and the site code, then leaves the fill to setReportParameter, which works on the
// Report member and therefore needs openTemplate to have run first. readConfinementInfo supplies
// the texts of the stay; the loaders call it at certain sites only and otherwise pass on a default
// ConfinementInfo. It returns that same default when the procedure finds no row, so callers need
// no check of their own.
frmView::ConfinementInfo frmView::readConfinementInfo() const {
    ConfinementInfo info;
    // The procedure gets the claim number without surrounding blanks, while the report parameters
    // take IdNum() as it stands.
    const db::Recordset rs =
        shared::app().db().call(QStringLiteral("Medicare..MedicRep_AddInfo_Part34"), {IdNum().trimmed()});
    if (rs.isEmpty()) return info;
    const QString pattern = QStringLiteral("MM/dd/yyyy hh:mm am/pm");
    info.confinement = rs["Confinement"].toText();
    // The account number travels as company from here on and reaches the templates as ACCOUNTNUM.
    info.company = rs["AccountNumber"].toText();
    // The clerk reads "03/07/2015 02:05 pm": the am/pm mark in lower case.
    info.admitted = shared::formatDate(rs["AdmDate"].toDateTime(), pattern).toLower();
    // Lower-casing the whole text changes the am/pm mark alone, since the rest of the pattern is
    // digits and separators.
    info.discharged = shared::formatDate(rs["DCRDate"].toDateTime(), pattern).toLower();
    return info;
}

void frmView::loadStatementOfAccounts() {
    setWindowTitle(QStringLiteral("Statement of Accounts"));
    report::Report& main = openTemplate(QStringLiteral("Charges.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("IDNUM"), IdNum()},
                      {QStringLiteral("@STRIDNUM"), IdNum()},
                      {QStringLiteral("USERID"), UserID()},
                      {QStringLiteral("@STRUSERID"), UserID()}});
    // The summary is a sub-report with parameters of its own, so the header and the fill are
    // repeated for it. It takes only the two "@" names.
    report::Report& summary = openSubreport(QStringLiteral("ChargesSummary.rpt"));
    setHeader(summary);
    fillByName(summary, {{QStringLiteral("@STRIDNUM"), IdNum()}, {QStringLiteral("@STRUSERID"), UserID()}});
}

void frmView::loadClaimParts() {
    ConfinementInfo info;
    // ZURB later uses only the confinement of what is read here; QEL and ZQ use the account and
    // both dates as well.
    if (shared::atSite({"QEL", "ZURB", "ZQ"})) info = readConfinementInfo();
    // The text is kept beside the parsed date because setReportParameter parses it again. Passing
    // the same text on keeps the choice of template and the choice of signatory on one admission
    // date.
    const QString admText = shared::GetAdmissionDate(IdNum());
    const QDate admitted = admissionDate(admText, IdNum());

    QString caption = QStringLiteral("Form 2 and 3");
    QString file = QStringLiteral("Part2And3.rpt");
    // ZQ takes Forms 3 and 4 whatever the date. Elsewhere the date decides: with forms starting on
    // 1 March, an admission of 28 February gets Part3And4.rpt and one of 1 March gets
    // Part2And3.rpt.
    if (!onOrAfter(admitted, shared::app().settings.FormsImplementationDate) ||
        shared::siteCode() == QLatin1String("ZQ")) {
        caption = QStringLiteral("Form 3 and 4");
        file = QStringLiteral("Part3And4.rpt");
    } else if (shared::siteCode() == QLatin1String("KELV")) {
        // Reached only for admissions under the later forms. Without a package the claim takes the
        // _OLD file; with one, ReportType() 1 takes the newborn file and any other type keeps
        // Part2And3.rpt.
        if (!shared::HasPackage(IdNum()))
            file = QStringLiteral("Part2And3_OLD.rpt");
        else if (ReportType() == 1)
            file = QStringLiteral("Part3And4NewBorn.rpt");
    }
    setWindowTitle(caption);
    openTemplate(file);
    // The closing true asks for the long parameter set, whichever template was chosen above; code
    // 73 passes false for the short one.
    setReportParameter(admText, info.confinement, info.admitted, info.discharged, info.company, true);
}

void frmView::loadClaimPartsOldFormat() {
    ConfinementInfo info;
    // One flag governs both the lookup and the extra parameters below, so the stay's texts are
    // sent only where they were read.
    const bool qel = shared::siteCode() == QLatin1String("QEL");
    if (qel) info = readConfinementInfo();
    setWindowTitle(QStringLiteral("Form 3 and 4 (Old Format)"));
    report::Report& main = openTemplate(QStringLiteral("Part3And4_Old.rpt"));
    setHeader(main);
    Values values{{QStringLiteral("@STRIDNUM"), IdNum()},
                  {QStringLiteral("@STRUSERID"), UserID()},
                  {QStringLiteral("PATIENTNAME"), PatientName()},
                  {QStringLiteral("IDNUM"), IdNum()}};
    if (qel) {
        values.insert(values.end(), {{QStringLiteral("HOSPNUMBER"), HospNum()},
                                     {QStringLiteral("ROOMID"), RoomID()},
                                     {QStringLiteral("ACCOUNTNUM"), info.company},
                                     {QStringLiteral("CONFINEMENT"), info.confinement},
                                     {QStringLiteral("ADMDATE"), info.admitted},
                                     {QStringLiteral("DCRDATE"), info.discharged},
                                     {QStringLiteral("TOTALDEDUCTION"), TotalDeduction()},
                                     {QStringLiteral("TOTALPF"), TotalPF()}});
    }
    fillByName(main, values);
}

// Fills the claim-part template already open in Report. With strOldForm false it sends four values
// and returns; with true it gathers one list (common values, the site's additions, the signatory)
// and sends it in a single fill at the end.
void frmView::setReportParameter(const QString& strAdmDate, const QString& strTempConfinement,
                                 const QString& strTempAdm, const QString& strTempDcr,
                                 const QString& strTempCompany, bool strOldForm) {
    // Report is dereferenced from here on, so a call made before a template is open must stop at
    // this point.
    if (!Report)
        throw report::ReportError(
            QStringLiteral("No claim-part template is open to fill for claim %1.").arg(IdNum()));
    setHeader(*Report);
    // The short set is the claim number and the counts of physicians, surgeons and
    // anesthesiologists; neither the admission date nor the site plays a part in it.
    if (!strOldForm) {
        fillByName(*Report, {{QStringLiteral("@IDNUM"), IdNum()},
                             {QStringLiteral("@PHYSICIANPOSITION"), DocCount()},
                             {QStringLiteral("@SURGEONPOSITION"), SurCount()},
                             {QStringLiteral("@ANESTHESIOLOGISTPOSITION"), Anecount()}});
        return;
    }

    const auto& settings = shared::app().settings;
    const bool newForm = onOrAfter(admissionDate(strAdmDate, IdNum()), settings.FormsImplementationDate);
    Values values{{QStringLiteral("@STRIDNUM"), IdNum()},
                  {QStringLiteral("@STRUSERID"), UserID()},
                  {QStringLiteral("PATIENTNAME"), PatientName()},
                  {QStringLiteral("IDNUM"), IdNum()},
                  {QStringLiteral("TOTALDEDUCTION"), TotalDeduction()},
                  {QStringLiteral("TOTALPF"), TotalPF()}};
    // The lambda appends to the local list by reference, so each site block below extends the
    // common values in place.
    const auto add = [&values](std::initializer_list<std::pair<QString, QVariant>> more) {
        values.insert(values.end(), more);
    };
    if (shared::siteCode() == QLatin1String("ZQ")) {
        // The templates print ACCOUNTNUM as the account the bill is charged to, at ZQ as anywhere.
        add({{QStringLiteral("HOSPNUMBER"), HospNum()},
             {QStringLiteral("ROOMID"), RoomID()},
             {QStringLiteral("ACCOUNTNUM"), strTempCompany},
             {QStringLiteral("ADMDATE"), strTempAdm},
             {QStringLiteral("DCRDATE"), strTempDcr},
             {QStringLiteral("CONFINEMENT"), strTempConfinement}});
    }
    // No site code appears in two of these tests, so a site gets at most one block of additions,
    // and a site named in none gets the common values and the signatory.
    if (shared::atSite({"HOBEX", "QEL"})) {
        add({{QStringLiteral("HOSPNUMBER"), HospNum()},
             {QStringLiteral("ROOMID"), RoomID()},
             {QStringLiteral("ACCOUNTNUM"), strTempCompany},
             {QStringLiteral("CONFINEMENT"), strTempConfinement},
             {QStringLiteral("ADMDATE"), strTempAdm},
             {QStringLiteral("DCRDATE"), strTempDcr}});
    }
    if (shared::siteCode() == QLatin1String("VOQT"))
        add({{QStringLiteral("USERNAME"), shared::app().userSession().EmployeeName()}});
    if (shared::siteCode() == QLatin1String("ZURB"))
        add({{QStringLiteral("CONFINEMENT"), strTempConfinement}});
    // GROV gets the account and confinement but no stay dates, and is the one site here that
    // receives the two benefit amounts.
    if (shared::siteCode() == QLatin1String("GROV")) {
        add({{QStringLiteral("HOSPNUMBER"), HospNum()},
             {QStringLiteral("ROOMID"), RoomID()},
             {QStringLiteral("ACCOUNTNUM"), strTempCompany},
             {QStringLiteral("CONFINEMENT"), strTempConfinement},
             {QStringLiteral("BENEFITDRUG"), BenefitDrug()},
             {QStringLiteral("BENEFITOTHERS"), BenefitOthers()}});
    }
    // The signatory follows from the admission date, not from today's, and is added at every site
    // that takes the long set.
    const Values signatory = lookups::claimPartSignatory(admissionDate(strAdmDate, IdNum()));
    values.insert(values.end(), signatory.begin(), signatory.end());
    if (newForm && shared::siteCode() == QLatin1String("QOR")) {
        // Looked up only when the template asks for them.
        bool wantsCashMeds = false;
        // One matching field is enough: the flag stays set once raised, and both values are then
        // looked up and sent together.
        for (const auto& field : Report->ParameterFields()) {
            const QString key = parameterKey(field.ParameterFieldName());
            wantsCashMeds =
                wantsCashMeds || key == QLatin1String("ISCASHMEDS") || key == QLatin1String("TOTALCASHMEDS");
        }
        if (wantsCashMeds) {
            add({{QStringLiteral("ISCASHMEDS"), shared::IsCashMedsClaim(IdNum())},
                 {QStringLiteral("TOTALCASHMEDS"), shared::GetActualOutside(IdNum())}});
        }
    }
    fillByName(*Report, values);
}

}  // namespace reportviewer
