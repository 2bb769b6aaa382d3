// The first report window's refund and underpayment lists (17, 18, 22), the doctors' patient
// lists and consultants (28, 30, 31) and the list of patients under a treatment (40).
#include "frmView.h"
#include "platform/report/Report.h"
#include "shared/AppContext.h"

namespace reportviewer {

// Opens the refund, underpayment, doctors' and treatment lists; each loader sets a title, opens
// one template, gives it the header and, save for the consultants' list, fills parameters by name.
// The callback held here is a single one shared by all windows, returned by reference so that
// other code can set it; loadDoctorsPatients asks it for the patient type under code 28 and takes
// INPATIENT when none is set. applyTreatmentType sets title and strtype together, so it must run
// before @TYPE is filled.
std::function<QString()>& frmView::reportOthersType() {
    static std::function<QString()> typeText;
    return typeText;
}

void frmView::loadRefundables(int code) {
    // Any code other than 17 is handled as the personal list.
    const bool perCompany = code == 17;
    setWindowTitle(perCompany ? QStringLiteral("Refundable Per Company")
                              : QStringLiteral("Refundable Personal"));
    const QString base = perCompany ? QStringLiteral("ReportRefundablePerCompany")
                                    : QStringLiteral("ReportRefundablePersonal");
    // The file name is put together from two parts: code 17 with ReportType() 2 opens
    // ReportRefundablePerCompanyRefunded.rpt, and with 1 ReportRefundablePerCompany.rpt.
    report::Report& main =
        openTemplate(base + (ReportType() == 1 ? QStringLiteral(".rpt") : QStringLiteral("Refunded.rpt")));
    setHeader(main);
    // CompanyID() holds an account number for the company list and a hospital number for the
    // personal one; only the parameter name tells them apart.
    fillByName(main, {{QStringLiteral("@STARTDATE"), StartDate()},
                      {QStringLiteral("@ENDDATE"), EndDate()},
                      {perCompany ? QStringLiteral("@ACCOUNTNUM") : QStringLiteral("@HOSPNUM"), CompanyID()},
                      {QStringLiteral("COMPANY"), Company()},
                      {QStringLiteral("PREPAREDBY"), PrepareBy()},
                      {QStringLiteral("CHECKEDBY"), CheckedBy()}});
}

void frmView::loadUnpaidUnderpayment() {
    setWindowTitle(QStringLiteral("PHIC UNDERPAYMENT"));
    report::Report& main = openTemplate(QStringLiteral("UnpaidPHICUnderPayment.rpt"));
    setHeader(main);
    // PrepareBy() and CheckedBy() fill USER and COLLECTIONOFFICER here, the same fields that the
    // refund lists send as PREPAREDBY and CHECKEDBY.
    fillByName(main, {{QStringLiteral("@ACCOUNTNUM"), CompanyID()},
                      {QStringLiteral("@STARTDATE"), StartDate()},
                      {QStringLiteral("@ENDDATE"), EndDate()},
                      {QStringLiteral("ADDRESS"), shared::app().settings.HospitalAddress},
                      {QStringLiteral("COMPANYNAME"), Company()},
                      {QStringLiteral("USER"), PrepareBy()},
                      {QStringLiteral("COLLECTIONOFFICER"), CheckedBy()}});
}

void frmView::loadDoctorsPatients(int code) {
    setWindowTitle(QStringLiteral("Doctors Patient With Dodaruzude"));
    QString file = QStringLiteral("DoctorsPatientWithDodaruzudePerDoctor.rpt");
    if (code == 28) {
        const QString type = reportOthersType() ? reportOthersType()() : QStringLiteral("INPATIENT");
        // The comparison is exact, capitals included, and whatever is neither ALL nor INPATIENT
        // gets the outpatient file.
        file = type == QLatin1String("ALL") ? QStringLiteral("DoctorsPatientWithDodaruzude.rpt")
               : type == QLatin1String("INPATIENT")
                   ? QStringLiteral("DoctorsPatientWithDodaruzudeInpatient.rpt")
                   : QStringLiteral("DoctorsPatientWithDodaruzudeOutpatient.rpt");
    }
    report::Report& main = openTemplate(file);
    setHeader(main);
    Values values{{QStringLiteral("@STARTDATE"), StartDate()}, {QStringLiteral("@ENDDATE"), EndDate()}};
    // Code 31 narrows the list to one doctor, whose id arrives in CompanyID().
    if (code == 31) values.push_back({QStringLiteral("@DOCTORID"), CompanyID()});
    fillByName(main, values);
}

void frmView::loadHospitalConsultants() {
    setWindowTitle(QStringLiteral("LIST OF HOSPITAL CONSULTANTS"));
    setHeader(openTemplate(QStringLiteral("ListOfHospiltalConsultants.rpt")));
}

void frmView::applyTreatmentType() {
    switch (ReportType()) {
        case 1:
            setWindowTitle(QStringLiteral("HEMODIALYSIS PATIENT LEDGER"));
            strtype = QStringLiteral("1");
            break;
        case 2:
            setWindowTitle(QStringLiteral("RADIOTHERAPY PATIENT LEDGER"));
            strtype = QStringLiteral("2");
            break;
        case 3:
            setWindowTitle(QStringLiteral("CHEMOTHERAPY PATIENT LEDGER"));
            strtype = QStringLiteral("3");
            break;
        // Other values change nothing: the title and strtype stay as they were before the call.
        default:
            break;
    }
}

void frmView::loadTreatmentPatients() {
    applyTreatmentType();
    report::Report& main = openTemplate(QStringLiteral("MedicHemoPatientReport.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@TYPE"), strtype}});
}

}  // namespace reportviewer
