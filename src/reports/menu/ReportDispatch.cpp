/*
 * Turns the name of a report menu entry into the window or action it opens, with the settings that
 * target needs first. The knowledge sits in one constant table; the functions below only look a
 * row up, decide which of its two branches applies and play that branch against a DispatchTargets
 * object. A caller finds the row with findDispatchRow, checks it for null, and passes it to
 * dispatch, which asks dispatchConditionHolds for the branch, sets the values in order and shows
 * the target last. Nothing here knows the windows themselves: targets, keys and values are plain
 * data handed on.
 */
#include "ReportDispatch.h"

#include <QHash>

#include "shared/AppContext.h"

namespace reports {

namespace {

using DispatchIf = DispatchCondition;

// clang-format off
const std::vector<DispatchRow> kDispatchTable{
    {"mnuDailyMedCensusIP", DispatchIf::None, "", "", {}, "frmReportDate", {{"ReportType", QStringLiteral("D")}}},
    {"mnuDailyMedCensusOP", DispatchIf::None, "", "", {}, "frmReportDate", {{"ReportType", QStringLiteral("E")}}},
    {"mnuDedInpatient", DispatchIf::None, "", "", {}, "frmReportOthersNew", {{"DescriptionType", 20}, {"ReportType", 3}}},
    {"mnuDedOutPatient", DispatchIf::None, "", "", {}, "frmReportOthersNew", {{"DescriptionType", 21}, {"ReportType", 4}}},
    {"mnuMedDedClaims", DispatchIf::None, "", "", {}, "frmReportOthersNew", {{"ReportType", 1}}},
    {"mnuDedSummaryInPatient", DispatchIf::None, "", "", {}, "frmReportOthersNew", {{"DescriptionType", 24}, {"ReportType", 5}}},
    {"mnuDedSummaryOutPatient", DispatchIf::None, "", "", {}, "frmReportOthersNew", {{"DescriptionType", 25}, {"ReportType", 6}}},
    {"mnuMedDedSummary", DispatchIf::None, "", "", {}, "frmReportOthersNew", {{"ReportType", 2}}},
    {"mnuPaymentSummaryPHIC", DispatchIf::Site, "GWA", "frmReportOthersNew", {{"ReportType", 7}}, "frmReportOthers", {{"DescriptionType", 27}, {"ReportType", 10}}},
    {"mnuWithHoldingTax", DispatchIf::None, "", "", {}, "frmReport", {{"DescriptionType", 174}, {"ReportType", 20}}},
    {"mnuDifferenceOnPackage", DispatchIf::None, "", "", {}, "frmReport", {{"DescriptionType", 175}, {"ReportType", 19}}},
    {"mnuPackagePayment", DispatchIf::None, "", "", {}, "frmReport", {{"DescriptionType", 176}, {"ReportType", 18}}},
    {"mnuOverPayment", DispatchIf::None, "", "", {}, "frmReport", {{"DescriptionType", 177}, {"ReportType", 17}}},
    {"mnuPaymentSum", DispatchIf::None, "", "", {}, "frmReportOthers", {{"DescriptionType", 139}, {"ReportType", 21}}},
    {"mnuPS", DispatchIf::Site, "QEL", "frmReport", {{"ReportType", 12}}, "frmReportOthers", {{"ReportType", 5}}},
    {"mnuPaymentSumByOR", DispatchIf::None, "", "", {}, "frmOREntry", {{"ReportType", 1}}},
    {"mnuPaymentCollection", DispatchIf::None, "", "", {}, "frmReport", {{"DescriptionType", 164}, {"ReportType", 14}}},
    {"mnuPaymentRegister", DispatchIf::None, "", "", {}, "frmORList", {{"DescriptionType", 29}, {"ReportType", 2}}},
    {"mnuClaimsRegisterSummary", DispatchIf::None, "", "", {}, "frmReportMonthMember", {}},
    {"mnuSkedperOR", DispatchIf::None, "", "", {}, "frmORList", {{"DescriptionType", 30}, {"ReportType", 3}}},
    {"mnuDMD", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 4}}},
    {"mnuUnderPaid", DispatchIf::Site, "QOR", "frmReportWPatienttype", {{"ReportType", QStringLiteral("2")}, {"isUpdated", false}}, "frmReport", {{"DescriptionType", 34}, {"ReportType", 1}, {"isUpdated", false}}},
    {"mnuOverPaidClaims", DispatchIf::Site, "QOR", "frmReportWPatienttype", {{"ReportType", QStringLiteral("4")}, {"isUpdated", false}}, "frmReport", {{"DescriptionType", 35}, {"ReportType", 2}, {"isUpdated", false}}},
    {"mnuFullyPaid", DispatchIf::Site, "QOR", "frmReportWPatienttype", {{"ReportType", QStringLiteral("3")}, {"isUpdated", false}}, "frmReport", {{"DescriptionType", 36}, {"ReportType", 3}, {"isUpdated", false}}},
    {"mnuUnpaid", DispatchIf::Site, "QOR", "frmReportWPatienttype", {{"ReportType", QStringLiteral("1")}, {"isUpdated", false}}, "frmReport", {{"DescriptionType", 37}, {"ReportType", 4}, {"isUpdated", false}}},
    {"mnuUnpaidClaimsNewFormat", DispatchIf::None, "", "", {}, "frmReportOthersNew", {{"ReportType", 14}}},
    {"mnuUnderpaidUpdated", DispatchIf::None, "", "", {}, "frmReport", {{"DescriptionType", 39}, {"ReportType", 1}, {"isUpdated", true}}},
    {"mnuOverPaidUpdated", DispatchIf::None, "", "", {}, "frmReport", {{"DescriptionType", 40}, {"ReportType", 2}, {"isUpdated", true}}},
    {"mnuFullyPaidUpdated", DispatchIf::None, "", "", {}, "frmReport", {{"DescriptionType", 41}, {"ReportType", 3}, {"isUpdated", true}}},
    {"mnuUpaidUpdated", DispatchIf::None, "", "", {}, "frmReport", {{"DescriptionType", 42}, {"ReportType", 4}, {"isUpdated", true}}},
    {"mnuTotalMedRec", DispatchIf::None, "", "", {}, "frmReport", {{"DescriptionType", 39}, {"ReportType", 21}, {"isUpdated", true}}},
    {"mnuPMCUnpaid", DispatchIf::None, "", "", {}, "frmReportNew", {}},
    {"mnuPMCUnpaidbyYear", DispatchIf::None, "", "", {}, "frmReportByYearNew", {}},
    {"mnuMedicpaymentUnpaid", DispatchIf::None, "", "", {}, "frmReportWPatienttype", {{"ReportType", QStringLiteral("5")}, {"isUpdated", false}}},
    {"mnuMedicpaymentOverpaid", DispatchIf::None, "", "", {}, "frmReportWPatienttype", {{"ReportType", QStringLiteral("6")}, {"isUpdated", false}}},
    {"mnuMedicpaymentFullypaid", DispatchIf::None, "", "", {}, "frmReportWPatienttype", {{"ReportType", QStringLiteral("7")}, {"isUpdated", false}}},
    {"mnuMedicPaymentByPxIndividualUnderpaid", DispatchIf::None, "", "", {}, "frmMedPaymentByPatient", {{"ReportType", QStringLiteral("4")}, {"FromReport", false}}},
    {"mnuMedicPaymentByPxIndividualOverpaid", DispatchIf::None, "", "", {}, "frmMedPaymentByPatient", {{"ReportType", QStringLiteral("5")}, {"FromReport", false}}},
    {"mnuMedicPaymentByPxIndividualFullypaid", DispatchIf::None, "", "", {}, "frmMedPaymentByPatient", {{"ReportType", QStringLiteral("6")}, {"FromReport", false}}},
    {"mnuMedicPaymentByPxCompanyUnderpaid", DispatchIf::None, "", "", {}, "frmMedPaymentByPatient", {{"ReportType", QStringLiteral("7")}, {"FromReport", false}}},
    {"mnuMedicPaymentByPxCompanyOverpaid", DispatchIf::None, "", "", {}, "frmMedPaymentByPatient", {{"ReportType", QStringLiteral("8")}, {"FromReport", false}}},
    {"mnuMedicPaymentByPxCompanyFullypaid", DispatchIf::None, "", "", {}, "frmMedPaymentByPatient", {{"ReportType", QStringLiteral("9")}, {"FromReport", false}}},
    {"mnuMedicPaymentByPxUnpaid", DispatchIf::None, "", "", {}, "frmMedPaymentByPatient", {{"ReportType", QStringLiteral("1")}, {"FromReport", false}}},
    {"mnuMedicPaymentByPxOverpaid", DispatchIf::None, "", "", {}, "frmMedPaymentByPatient", {{"ReportType", QStringLiteral("2")}, {"FromReport", false}}},
    {"mnuMedicPaymentByPxFullypaid", DispatchIf::None, "", "", {}, "frmMedPaymentByPatient", {{"ReportType", QStringLiteral("3")}, {"FromReport", false}}},
    {"mnuMedicpaymentbyIndividuaUnderpaid", DispatchIf::None, "", "", {}, "frmReportWPatienttype", {{"ReportType", QStringLiteral("8")}, {"isUpdated", false}}},
    {"mnuMedicpaymentbyIndividualOverpaid", DispatchIf::None, "", "", {}, "frmReportWPatienttype", {{"ReportType", QStringLiteral("9")}, {"isUpdated", false}}},
    {"mnuMedicpaymentbyIndividualFullypaid", DispatchIf::None, "", "", {}, "frmReportWPatienttype", {{"ReportType", QStringLiteral("10")}, {"isUpdated", false}}},
    {"mnuMedicpaymentbyCompanyUnderpaid", DispatchIf::None, "", "", {}, "frmReportWPatienttype", {{"ReportType", QStringLiteral("11")}, {"isUpdated", false}}},
    {"mnuMedicpaymentbyCompanyOverpaid", DispatchIf::None, "", "", {}, "frmReportWPatienttype", {{"ReportType", QStringLiteral("12")}, {"isUpdated", false}}},
    {"mnuMedicpaymentbyCompanyFullypaid", DispatchIf::None, "", "", {}, "frmReportWPatienttype", {{"ReportType", QStringLiteral("13")}, {"isUpdated", false}}},
    {"mnuARMTY", DispatchIf::None, "", "", {}, "frmReportOthersNew", {{"ReportType", 15}}},
    {"mnuARMTYORIG", DispatchIf::None, "", "", {}, "frmReportByYear", {{"DescriptionType", 73}, {"ReportType", 1}}},
    {"mnuAgingDateRange", DispatchIf::None, "", "", {}, "frmReportOthers1", {{"ReportType", 1}}},
    {"mnuARAPY", DispatchIf::None, "", "", {}, "frmReportAllYear", {{"DescriptionType", 75}, {"ReportType", 1}}},
    {"mnuYearlyGroupedAging", DispatchIf::None, "", "", {}, "frmReportAllYear", {{"ReportType", 3}}},
    {"mnuYearlyAgingSummary", DispatchIf::None, "", "", {}, "frmReportAllYear", {{"ReportType", 4}}},
    {"mnuARTDMemberType", DispatchIf::None, "", "", {}, "frmReportByYear", {{"ReportType", 2}}},
    {"mnuARTDAPYearly", DispatchIf::None, "", "", {}, "frmReportAllYear", {{"ReportType", 5}}},
    {"mnuARTDAPYearlyGrouped", DispatchIf::None, "", "", {}, "frmReportAllYear", {{"ReportType", 6}}},
    {"mnuARTDAPYearlySummary", DispatchIf::None, "", "", {}, "frmReportAllYear", {{"ReportType", 7}}},
    {"mnuPHICLapsingSummary", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 19}}},
    {"mnuPHICLapsingDetailed", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 20}}},
    {"mnuDenied", DispatchIf::None, "", "", {}, "frmReport", {{"DescriptionType", 84}, {"ReportType", 6}, {"Caption", QStringLiteral("DENIED CLAIMS")}, {"chkViewAll.Enabled", true}}},
    {"mnuRefund", DispatchIf::None, "", "", {}, "frmReport", {{"ReportType", 7}}},
    {"mnuBFNF", DispatchIf::FormsDate, "", "frmView2", {{"WhatReport", 2}}, "PrintBlankForm", {{"Form", 2}}},
    {"mnuBFOF", DispatchIf::None, "", "", {}, "PrintBlankForm", {{"Form", 1}}},
    {"mnuHemoCF2", DispatchIf::None, "", "", {}, "frmView3", {{"WhatReport", 19}}},
    {"mnuBlankForm4", DispatchIf::None, "", "", {}, "PrintBlankForm", {{"Form", 3}}},
    {"mnuBlankForm1", DispatchIf::None, "", "", {}, "frmView2", {{"WhatReport", 1}}},
    {"mnuRefundCompany", DispatchIf::None, "", "", {}, "frmReportCompany", {{"ReportType", 1}}},
    {"mnuSummPHICUnderpaid", DispatchIf::None, "", "", {}, "frmReportCompany", {{"ReportType", 2}}},
    {"mnuDetailTransmittalRep", DispatchIf::None, "", "", {}, "frmReportByMonth", {{"DescriptionType", 93}, {"ReportType", 1}}},
    {"mnuSummaryTransmittalRep", DispatchIf::None, "", "", {}, "frmReportByMonth", {{"DescriptionType", 94}, {"ReportType", 2}}},
    {"mnuMonthlyTransmittalList", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 18}}},
    {"mnuClassOfMedicareClaims", DispatchIf::None, "", "", {}, "frmReportOthers", {{"DescriptionType", 155}, {"ReportType", 26}}},
    {"mnuDMCIP", DispatchIf::None, "", "", {}, "frmReportDate", {{"DescriptionType", 141}, {"ReportType", QStringLiteral("D")}}},
    {"mnuDMCOP", DispatchIf::None, "", "", {}, "frmReportDate", {{"DescriptionType", 142}, {"ReportType", QStringLiteral("E")}}},
    {"mnuDocReceivable", DispatchIf::None, "", "", {}, "frmReportRangeWithDoc", {{"frmPatientType.Visible", true}, {"Caption", QStringLiteral("Doctors Receivables")}, {"IsReceivable", true}, {"frmMemberType.Visible", true}, {"ReportType", 1}, {"txtDoctorID.Enabled", false}, {"cmdDoctor.Enabled", false}, {"chkPerDoctor.Visible", true}}},
    {"mnuMachineFee", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 42}}},
    {"mnuPFPackage", DispatchIf::None, "", "", {}, "frmReportOthers", {{"DescriptionType", 178}, {"ReportType", 30}}},
    {"mnuPaymentSumDoc", DispatchIf::None, "", "", {}, "frmReportOthers1", {{"ReportType", 2}}},
    {"mnuDoctorsAll", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 23}}},
    {"mnuSortedbyDay", DispatchIf::None, "", "", {}, "frmReportOthers", {{"DescriptionType", 152}, {"ReportType", 24}}},
    {"mnuSortedbyDayDirectFiler", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 32}}},
    {"mnuSortedbyDoctor", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 25}}},
    {"mnuSummDodaruzude", DispatchIf::None, "", "", {}, "frmReport", {{"DescriptionType", 157}, {"ReportType", 13}}},
    {"mnuTotalRec", DispatchIf::None, "", "", {}, "frmReport", {{"DescriptionType", 149}, {"ReportType", 9}}},
    {"mnuGeneralLedger", DispatchIf::None, "", "", {}, "frmReport", {{"DescriptionType", 150}, {"ReportType", 10}}},
    {"mnuDOHYearly", DispatchIf::None, "", "", {}, "frmReportAllYear", {{"DescriptionType", 97}, {"ReportType", 2}}},
    {"mnuPHICLicensing", DispatchIf::None, "", "", {}, "frmReportOthers", {{"DescriptionType", 98}, {"ReportType", 9}}},
    {"mnuDocPatientWithPhic", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 8}}},
    {"mnuDocPatientWithPhicPerDoc", DispatchIf::None, "", "", {}, "frmReportRangeWithDoc", {{"DescriptionType", 100}, {"IsReceivable", false}, {"ReportType", 1}}},
    {"mnuMonthlyPHICReport", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 27}}},
    {"mnuMonthlyPDPS", DispatchIf::None, "", "", {}, "frmReportByMonth", {{"ReportType", 4}}},
    {"mnuQaulity", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 11}}},
    {"mnuClaimStatus", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 12}}},
    {"mnuCF2Tracking", DispatchIf::None, "", "", {}, "frmReportOthersNew", {{"ReportType", 13}}},
    {"mnuClaimsWithoutPayments", DispatchIf::None, "", "", {}, "frmView2", {{"WhatReport", 28}}},
    {"mnuCreditMemo", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 34}}},
    {"mnuSPO", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 37}}},
    {"mnuDetailsPHIC", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 38}}},
    {"mnuDetailsOnly", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 39}}},
    {"mnuSummaryPHIC", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 40}}},
    {"mnuRPA", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 36}}},
    {"mnuServicePatientsList", DispatchIf::None, "", "", {}, "frmView3", {{"WhatReport", 13}}},
    {"mnuServicePatients", DispatchIf::None, "", "", {}, "frmReportDate", {{"ReportType", QStringLiteral("F")}}},
    {"mnuACaseRate", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 43}, {"PatientType", 1}}},
    {"mnuADirectFiler", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 43}, {"PatientType", 2}}},
    {"mnuAZBenefit", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 43}, {"PatientType", 3}}},
    {"mnuAER", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 43}, {"PatientType", 4}}},
    {"mnuAHemo", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 43}, {"PatientType", 5}}},
    {"mnuPxAdmissionRegistry", DispatchIf::None, "", "", {}, "frmReportByMonth", {{"ReportType", 5}, {"PatientType", QStringLiteral("I")}}},
    {"mnuPxAdmissionRegistryOut", DispatchIf::None, "", "", {}, "frmReportByMonth", {{"ReportType", 5}, {"PatientType", QStringLiteral("O")}}},
    {"mnuNewPHICAdm", DispatchIf::Site, "QEL", "frmReportLogQEL", {{"ReportType", 1}}, "frmReportLogNew", {{"DescriptionType", 103}, {"ReportType", 1}}},
    {"mnuERLogbook", DispatchIf::None, "", "", {}, "frmReportLogNew", {{"ReportType", 2}}},
    {"mnuMedicareLogBook", DispatchIf::None, "", "", {}, "frmReportLogOthers", {{"ReportType", 1}}},
    {"mnuMedicareLogBookSum", DispatchIf::None, "", "", {}, "frmReportLogOthers", {{"ReportType", 2}}},
    {"mnuLabLogbook", DispatchIf::Site, "QEL", "frmReportLogQEL", {{"ReportType", 2}}, "frmReportLog", {{"ReportType", 1}}},
    {"mnuXrayLogBook", DispatchIf::None, "", "", {}, "frmReportLog", {{"ReportType", 2}}},
    {"mnuORLogbook", DispatchIf::None, "", "", {}, "frmReportLog", {{"ReportType", 3}}},
    {"mnuDailyClaims", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 6}}},
    {"mnuDailyClaimsLogbook", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 7}}},
    {"mnuHospConsultants", DispatchIf::None, "", "", {}, "frmView", {{"Hourglass", true}, {"WhatReport", 30}}},
    {"mnuSummary", DispatchIf::None, "", "", {}, "frmMonthlySummary", {}},
    {"mnuMonthlyOR", DispatchIf::None, "", "", {}, "frmReportOR", {{"ReportType", 1}}},
    {"mnulistHemo", DispatchIf::None, "", "", {}, "frmView", {{"ReportType", 1}, {"WhatReport", 40}}},
    {"mnuListChemo", DispatchIf::None, "", "", {}, "frmView", {{"ReportType", 3}, {"WhatReport", 40}}},
    {"mnulistRadio", DispatchIf::None, "", "", {}, "frmView", {{"ReportType", 2}, {"WhatReport", 40}}},
    {"mnuFiledMedClaimsIn", DispatchIf::None, "", "", {}, "frmReportDate", {{"ReportType", QStringLiteral("A")}}},
    {"mnuFiledMedClaimsOut", DispatchIf::None, "", "", {}, "frmReportDate", {{"ReportType", QStringLiteral("B")}}},
    {"mnuDailyDischarge", DispatchIf::None, "", "", {}, "frmReportDate", {{"DescriptionType", 127}, {"ReportType", QStringLiteral("C")}}},
    {"mnuUntaggedClaims", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 14}}},
    {"mnuUnprintedClaimOut", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 15}}},
    {"mnuUnprintedClaimIN", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 16}}},
    {"mnuUntransmittedClaimsIN", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 13}}},
    {"mnuUntransmittedClaimsOP", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 17}}},
    {"mnuUnReceivedClaims", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 28}}},
    {"mnuGenerateQO", DispatchIf::None, "", "", {}, "frmGenerateQO", {}},
    {"mnuMonthlyStatistical", DispatchIf::None, "", "", {}, "frmReportByMonth", {{"ReportType", 3}}},
    {"mnuBackLog", DispatchIf::None, "", "", {}, "frmReport", {{"ReportType", 15}}},
    {"mnuClaimsPayment", DispatchIf::None, "", "", {}, "frmReportOthersNew", {{"ReportType", 8}}},
    {"mnuUnpaidRep", DispatchIf::None, "", "", {}, "frmReportOthersNew", {{"ReportType", 9}}},
    {"mnuUnderPaidRep", DispatchIf::None, "", "", {}, "frmReportOthersNew", {{"ReportType", 10}}},
    {"mnuUnallocatedPayment", DispatchIf::None, "", "", {}, "frmReportOthersNew", {{"ReportType", 11}}},
    {"mnuUnclaimRefunds", DispatchIf::None, "", "", {}, "frmReportOthersNew", {{"DescriptionType", 171}, {"ReportType", 12}}},
    {"mnuDeptReceivable", DispatchIf::None, "", "", {}, "frmReportOthers", {{"ReportType", 44}, {"fraType.Visible", false}}},
    {"mnuEDLogs", DispatchIf::None, "", "", {}, "frmReportDate", {{"ReportType", QStringLiteral("G")}}},
};
// clang-format on

}  // namespace

// Gives the rows as written, both branches included and with no condition evaluated, so a caller
// that walks them sees what a menu could open at another site as well as at this one. The
// reference stays good for the life of the program. The table is filled during static
// initialisation, so it must not be read from another file's static initialiser, which may run
// earlier.
const std::vector<DispatchRow>& dispatchTable() { return kDispatchTable; }

// Finds a row by the exact menu name, case included, and returns null for a name the table does
// not hold. The spelling in the table is what counts, however odd: \"mnulistHemo\" has a small l
// and \"mnuListChemo\" a capital one, so correcting a name here without changing the menu entry
// that uses it would make the lookup fail. The row belongs to the table; the caller neither owns
// nor frees it.
const DispatchRow* findDispatchRow(const QString& menu) {
    // Built once, on the first call, and shared by the later ones; the language makes that first
    // build safe when threads meet here. Since it is never rebuilt, it relies on the table being
    // constant and already filled at that moment.
    static const QHash<QString, const DispatchRow*> byMenu = [] {
        QHash<QString, const DispatchRow*> h;
        // The loop variable has to be a reference: the hash stores the row's address, and the
        // address of a loop copy would dangle after each turn. The pointers into the vector stay
        // valid because the constant vector never grows or moves its elements. Menu names must be
        // unique, since insert replaces an earlier entry with the same key, and of two rows with
        // one name only the later could be found.
        for (const DispatchRow& row : kDispatchTable) h.insert(QString::fromLatin1(row.menu), &row);
        return h;
    }();
    // value() leaves the hash unchanged for an unknown name, and the null it returns then is the
    // only sign that the menu has no row. dispatch takes a reference, so the null must be tested
    // before the pointer is dereferenced.
    return byMenu.value(menu, nullptr);
}

// Answers whether the row's first branch, whenTarget with whenSteps, applies; false means target
// with steps. It only reads the settings and changes nothing, so it can be asked without opening a
// window. A new kind of condition needs its own case here, or its rows would fall through to the
// final return and use their second branch.
bool dispatchConditionHolds(const DispatchRow& row) {
    // The settings are looked up on each call and no answer is kept, so the branch follows
    // whatever they hold when the menu is chosen. They must therefore be loaded before a
    // conditional row is dispatched.
    const shared::HospitalSettings& s = shared::app().settings;
    switch (row.condition) {
        case DispatchCondition::None:
            // False here does not mean that the menu is disabled. An unconditional row leaves
            // whenTarget and whenSteps empty and carries its real data in target and steps, so
            // answering true would set nothing and show a target with an empty name.
            return false;
        case DispatchCondition::Site:
            // The site code must equal the row's code exactly, in the same case and without blanks
            // around it. For mnuPS, a site code of QEL opens frmReport with ReportType 12, while
            // any other code opens frmReportOthers with ReportType 5. A row can name one site
            // only; a second special site for the same menu would need more than a new table
            // entry, because menu names must stay unique.
            return s.SiteCode == QLatin1String(row.site);
        // Only the days are compared, and the implementation day itself counts as reached: 08:00
        // on that day already satisfies a setting of 17:00 the same day. In the table this decides
        // mnuBFNF, which goes to frmView2 with WhatReport 2 from that day on and to PrintBlankForm
        // with Form 2 before it.
        case DispatchCondition::FormsDate:
            // The server's clock as read at start-up, not the workstation's.
            return s.ServerDate.date() >= s.FormsImplementationDate.date();
    }
    // Reached only if the condition holds a value outside the cases above. The row then behaves
    // like an unconditional one and uses target and steps, which every row of the table fills.
    return false;
}

// Plays one branch of a row and never mixes the two. For mnuUnderPaid at site QOR it sets
// ReportType to the text \"2\" and isUpdated to false on frmReportWPatienttype, then shows it;
// elsewhere it sets DescriptionType 34, ReportType 1 and isUpdated false on frmReport and shows
// that. The steps of a branch must therefore be complete in themselves, since nothing is carried
// over from the other one.
void dispatch(const DispatchRow& row, DispatchTargets& targets) {
    // Asked once and kept, so that the target and its steps come from the same branch. Asking
    // again for the steps could pair one window with the other's settings if the answer changed in
    // between.
    const bool first = dispatchConditionHolds(row);
    // The target is a name, not an object; what it stands for is left to the DispatchTargets
    // implementation. It is not always a window's name: some rows use PrintBlankForm, so an
    // implementation has to recognise such names too.
    const QString target = QString::fromLatin1(first ? row.whenTarget : row.target);
    // Steps run in the order the row lists them, so a value that must be in place before another
    // belongs earlier in the row. A row may have no steps at all, as mnuSummary does; the loop
    // then does nothing and the target is shown with whatever values it already has.
    for (const DispatchStep& step : first ? row.whenSteps : row.steps)
        targets.set(target, QString::fromLatin1(step.key), step.value);
    // Comes after the steps, so the target already has its report type and other settings when it
    // appears. Showing it first would let it start with the values of an earlier use or with its
    // defaults.
    targets.show(target);
}

}  // namespace reports
