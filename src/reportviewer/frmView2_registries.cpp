// The registries and ledgers of the second report window: the patients with a tracking number,
// the unclaimed refunds, the treatment ledgers, the daily deductions and the admission registry.

#include <stdexcept>

#include "frmView2.h"
#include "platform/report/Report.h"

namespace reportviewer {

void frmView2::loadRegistries(int code) {
    const QString start = StartDate();
    const QString end = EndDate();
    switch (code) {
        case 17: {
            setWindowTitle(QStringLiteral("Patient List With Tracking Number"));
            report::Report& report = openTemplate(QStringLiteral("CEWSPatientList.rpt"));
            setHeader(report);
            fillByName(report, {{QStringLiteral("@STARTDATE"), start},
                                {QStringLiteral("@ENDDATE"), end},
                                {QStringLiteral("@MEMBERTYPE"), MedicType()},
                                {QStringLiteral("AGENCY"), Agency()}});
            break;
        }
        case 18: {
            setWindowTitle(Title());
            report::Report& report = openTemplate(QStringLiteral("RUR.rpt"));
            setHeader(report);
            fillByName(report, {{QStringLiteral("@STRSTARTDATE"), start},
                                {QStringLiteral("@STRENDDATE"), end},
                                {QStringLiteral("@MEMBERTYPE"), MedicType()}});
            break;
        }
        case 19: {
            // The ledger type is read as a number: 2 and 3 are their own ledgers, every other
            // number the hemodialysis ledger; a type that is no number opens nothing.
            bool isNumber = false;
            const double type = strtype.trimmed().toDouble(&isNumber);
            if (!isNumber)
                throw std::runtime_error(
                    QStringLiteral("The ledger type \"%1\" is not a number.").arg(strtype).toStdString());
            if (type == 2) {
                setWindowTitle(QStringLiteral("RADIOTHERAPY PATIENT LEDGER"));
                strtype = QStringLiteral("2");
            } else if (type == 3) {
                setWindowTitle(QStringLiteral("CHEMOTHERAPY PATIENT LEDGER"));
                strtype = QStringLiteral("3");
            } else {
                setWindowTitle(QStringLiteral("HEMODIALYSIS PATIENT LEDGER"));
                strtype = QStringLiteral("1");
            }
            report::Report& report = openTemplate(QStringLiteral("MedicHemoReport.rpt"));
            setHeader(report);
            fillByName(report, {{QStringLiteral("@IDNUM"), IdNum()},
                                {QStringLiteral("@TYPE"), strtype},
                                {QStringLiteral("@STARTDATE"), start},
                                {QStringLiteral("@ENDDATE"), end}});
            break;
        }
        case 31: {
            setWindowTitle(QStringLiteral("Medicare Deductions/Claims Report"));
            report::Report& report = openTemplate(QStringLiteral("DailyMedicare.rpt"));
            setHeader(report);
            fillByName(report, {{QStringLiteral("USERID"), UserID()},
                                {QStringLiteral("STARTDATE"), start},
                                {QStringLiteral("ENDDATE"), end}});
            break;
        }
        case 33:
            setWindowTitle(QStringLiteral("PATIENT ADMISSION REGISTRY"));
            // The registry is laid out by each site; it carries its own heading.
            fillByName(openSiteTemplate(PatientType() == QLatin1String("O")
                                            ? QStringLiteral("PxAdmissionRegistryOut.rpt")
                                            : QStringLiteral("PxAdmissionRegistry.rpt")),
                       {{QStringLiteral("@STARTDATE"), start},
                        {QStringLiteral("@ENDDATE"), end},
                        {QStringLiteral("@PATIENTTYPE"), PatientType()}});
            break;
        default:
            break;
    }
}

}  // namespace reportviewer
