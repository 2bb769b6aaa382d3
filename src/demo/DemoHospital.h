#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Connection;
class Recordset;
class Value;
}  // namespace db

namespace demo {

// What a demo hospital is made of. The same options give the same hospital, row for row.
struct DemoOptions {
    int admissions = 400;  // in-patient admissions; the other records scale with it
    quint32 seed = 20141;
    QDate today = QDate::currentDate();  // admissions spread over the three years before it
    QString site;                        // the hospital's site code; empty keeps the demo's own
    QString slashingForm;                // the slashing design "1", "2" or "3"; empty keeps the demo's own
};

// The largest demo that the generator accepts; far beyond what a benchmark or a trial needs.
inline constexpr int kMaxDemoAdmissions = 1'000'000;

// How many rows the demo wrote, by kind.
struct DemoSummary {
    int admissions = 0;
    int outPatients = 0;
    int patients = 0;
    int doctors = 0;
    long long charges = 0;  // bill lines of admissions and out-patient registrations
};

// Fills the hospital databases of a new data folder with a demo hospital: its information and
// options, switches, users, doctors, patients, admissions, out-patient registrations and their
// bills. Everything is written in one transaction. Throws std::invalid_argument for an
// admissions count outside 1..kMaxDemoAdmissions and db::DbError when the data cannot be stored;
// nothing is stored then.
DemoSummary buildDemoHospital(db::Connection& conn, const DemoOptions& options);

// The claims module's own records over the admissions already written: claims, members and
// their relationships, diagnoses, late-submission marks (DemoClaims.cpp).
void writeDemoClaims(db::Connection& conn, const DemoOptions& options);

// Money and rates over the admissions and claims already written: payments and receipts, doctor
// rates, benefit rates and OR rates by RUV band (DemoBilling.cpp).
void writeDemoBilling(db::Connection& conn, const DemoOptions& options);

// The menus the hospital offers and its employees' menu rights, the hospital's particulars for
// the claim forms and a few claims returned to the hospital (DemoShell.cpp).
void writeDemoShell(db::Connection& conn, const DemoOptions& options);

// The claim entry's records: zip codes, employers, entered claims, a claim with sixteen doctors
// (DemoEntry.cpp).
void writeDemoEntry(db::Connection& conn, const DemoOptions& options);

// The computation records over the claims: saved bills and shares, compensable items, credit
// memos, computation logs, case-rate charges, bill-closing dates, endorsed accounts
// (DemoComputation.cpp).
// The rows it adds are counted into the summary.
void writeDemoComputation(db::Connection& conn, const DemoOptions& options, DemoSummary& summary);

// What the claim form prints read: membership names, claim amounts, laboratory exams, stock-card
// and blood-bag lines, cardiologists and claims with many doctors or diagnoses (DemoClaimPrint.cpp).
// Answers the number of bill lines it added.
long long writeDemoClaimPrint(db::Connection& conn, const DemoOptions& options);
// The out-patient case-rate claims and the options' site and slashing design (DemoOutPatient.cpp);
// the bill lines it adds are counted into the summary.
void writeDemoOutPatient(db::Connection& conn, const DemoOptions& options, DemoSummary& summary);

// The second generation's claims and admissions, between the forms date and the case-rate forms
// date (DemoSecondEntry.cpp).
void writeDemoSecondEntry(db::Connection& conn, const DemoOptions& options);
// A stored claim's doctors, of the given types in order, from the doctors' list (replacing those
// it had); and its diagnoses 1 to count.
void writeDemoClaimDoctors(db::Connection& conn, const QString& id, const QStringList& types,
                           const db::Recordset& doctors);
void writeDemoClaimDiagnoses(db::Connection& conn, const QString& id, int count);
// Takes every doctor off claim `id` as every save of the program takes one off
// (db::takeDoctorOffClaim): his service dates on the claim go with him, and a doctor with a
// recorded payment stays.
void takeDemoDoctorsOffClaim(db::Connection& conn, const QString& id, const QString& where);

// The first generation's claims and admissions, before the forms date (DemoFirstEntry.cpp).
void writeDemoFirstEntry(db::Connection& conn, const DemoOptions& options);

// What the allocation windows read: listed examinations, allocations by hand, over-medication
// allowances and claims distributed before (DemoAllocation.cpp).
void writeDemoAllocation(db::Connection& conn, const DemoOptions& options);
// The examinations of the bills named in the exam listing and the results reported for most of
// them (DemoExams.cpp); after the allocation, whose listed items keep their insurer class.
void writeDemoExams(db::Connection& conn, const DemoOptions& options);

// The transmittals: the eClaims account, the insurer's offices, operations, index numbers, the
// counters, a date with two numbers of a kind, a waiting batch, refiled and TB-DOTS transmittals
// (DemoTransmittal.cpp).
void writeDemoTransmittals(db::Connection& conn, const DemoOptions& options);

// The insurer payments as the payment windows show them: the insurer's share on the claims' bills,
// the cashier's receipts of the OR picker, receipts unused and paying a large batch, equal
// payments, refunded and denied claims (DemoPayments.cpp). Answers the bill lines it added.
long long writeDemoPayments(db::Connection& conn, const DemoOptions& options);
// Makes the patient of an admission a newborn: a patient of his own (hospital number "N" and the
// admission's, name "BABY BOY" or "BABY GIRL" after his parent's) born on the admission's day, the
// claim a child's (DemoMandatory.cpp).
void makeDemoNewborn(db::Connection& conn, const QString& idNum);

// The insurer's share on the bill of every computed claim the hospital files, posted by billing's
// stand-in as the computation's save posts it (shared::PostInsurerShareToBill), the paid claims'
// payments keeping the difference each module chose from the share it wrote; runs last and
// answers the bill lines it posted (DemoPayments.cpp).
long long writeDemoLateInsurerShares(db::Connection& conn);

// The claim follow-up: letter formats and a saved letter, receipt dates, returned claims and
// petty cash vouchers, on the claims already made (DemoFollowup.cpp).
void writeDemoFollowup(db::Connection& conn, const DemoOptions& options);
// One doctor's service dates on a claim, in the order the services window lists them.
struct DemoServiceDates {
    QString idNum;
    QString doctor;
    QList<QDate> days;
    int patientType = 1;  // 1 hemodialysis, 2 chemotherapy, 3 other
};
// Stores the dates through the services window's own save (Medic_SaveOPServices) on the demo's
// today, so its rules hold for the demo as for a clerk: every demo writer of service dates calls
// it. The doctor must be on the stored claim first; a date the save refuses stops the demo with
// the save's words (DemoFollowup.cpp).
void saveDemoServiceDates(db::Connection& conn, const QDate& today, const QList<DemoServiceDates>& dates);
// Unpaid claims of every age paid in part, and most unpaid claims transmitted (DemoAging.cpp).
// Answers the bill lines it added.
long long writeDemoAging(db::Connection& conn, const DemoOptions& options);
// This morning's batch: two waiting claims discharged in the last year, employed members' first,
// then the latest, are transmitted at nine, so that the year's transmittals are never empty, on New Year's
// Day too. It runs last, over the claims as the other demo files leave them (DemoAging.cpp).
void writeDemoMorningTransmittal(db::Connection& conn, const DemoOptions& options);

// Every payment as the payment entry stores it, its split adding up to what it credits, under a
// receipt the cashier has booked: a receipt the demo posted under that the cashier lacks is booked
// for what was drawn on it (DemoPayments.cpp). Runs after every payment the demo wrote; answers the
// cashier's bill lines it added.
long long bookDemoReceiptsWithTheCashier(db::Connection& conn);

// The cashier's receipts kept as the site's own look-ups read them (DemoSiteReceipts.cpp): at
// ZURB numbered with an "N" at the end, at GWA entered as cash, at QUELAX under one payer code, at
// YEV and DORQA among the banked sums; at ZEK the payments are posted with their tax. Runs last, over every
// receipt the demo wrote.
void writeDemoSiteReceipts(db::Connection& conn, const DemoOptions& options);

// Every paid doctor's fee as the doctors' fee window writes it: W/Tax the doctor's withholding
// rate in per cent from the doctors' catalogue, NET the payment less that rate by the window's rule
// (payments::doctorNet). Runs last, over every doctor's payment the demo wrote (DemoPayments.cpp).
void writeDemoDoctorFees(db::Connection& conn);

// The member of every claim whose member number names none, written as the claim entry writes
// it with the claim (DemoClaimMembers.cpp). Runs last, over every claim the demo wrote.
void writeDemoClaimMembers(db::Connection& conn);

// The amounts each case rate of the case-rate claims was computed with, as the computation's save
// keeps them (DemoCaseRateAmounts.cpp). Runs last, over every computed claim the demo wrote.
void writeDemoCaseRateAmounts(db::Connection& conn);
// The split case-rate rows of the case-rate computations, where the hospital splits its case rates.
void writeDemoSplitCaseRates(db::Connection& conn);
// The demo's insurer payments, once final, posted through the payment windows' store with the
// corrections the demo means to show (DemoPaymentPosts.cpp); runs last.
void postDemoPaymentsThroughTheStores(db::Connection& conn);
// A refund of a claim the demo means. It is saved once the payments are final, as the payment
// list's refund panel saves it, on its day (the payment log dates it then), and no larger than what
// the insurer, as posted, then paid over the claim (DemoPaymentPosts.cpp).
struct DemoRefund {
    QString idNum;
    QDate date;
    double amount = 0;
    QString voucherNum;
    QString debitMemo;
    double doctors = 0;
};
void meanDemoRefund(db::Connection& conn, const DemoRefund& refund);
// The refunds meant so far, until they are saved: temp.demo_refunds (IDNum, Day "yyyy-MM-dd",
// Amount, VoucherNum, DebitMemo, Doctors), in the order meant (Seq).
void keepDemoRefundsMeant(db::Connection& conn);
// Runs `work` with the program's context over the demo's connection, so that it writes through the
// windows' own stores, inside the demo's transaction (DemoPaymentPosts.cpp).
void withTheProgramsStores(db::Connection& conn, const std::function<void()>& work);
// Whether the refund panel would take a refund of this much (no doctors' share) on the claim as it
// stands now.
bool demoRefundFits(db::Connection& conn, const QString& idNum, double amount);

// The second report window's rows of the current month (DemoView2.cpp): two case-rate admissions
// and a hemodialysis registration of a patient named with an apostrophe, beside the options'
// count. Answers the bill lines it added.
inline constexpr int kReportWindowAdmissions = 2;
inline constexpr int kReportWindowRegistrations = 1;
long long writeDemoView2(db::Connection& conn, const DemoOptions& options);

// The claims of the two older in-patient generations: the first's rates, admissions, claims and
// computations, and the second's packages (DemoLegacyInpatient.cpp). Its admissions come beside
// the options' count (they lie before the demo's three years); the bill lines it adds are counted
// into the summary.
// Beside the 13 claims: the earlier confinements of three of their patients and this year's
// stays of the three out-patients whose days used matter.
inline constexpr int kOlderInPatientAdmissions = 13 + 3 + 3;
void writeDemoLegacyInpatient(db::Connection& conn, const DemoOptions& options, DemoSummary& summary);

// The reports' descriptions, operating-room sections, a company and patient named with an
// apostrophe, last month's saved mandatory report and newborns (DemoReports.cpp).
void writeDemoReports(db::Connection& conn, const DemoOptions& options);
// The third report window's period reports: payment corrections, Z-benefit availments, the action log.
void writeDemoView3(db::Connection& conn, const DemoOptions& options);
// The Z-benefit availments among the case-rate claims, before their computations are worked out.
void writeDemoZBenefitAvailments(db::Connection& conn);

// Operations by operating-room section, today's laboratory work, doctors' payments, this month's
// statistics and a refund paid in part, for the census and payment reports (DemoCensus.cpp).
// Returns the bill lines it adds.
long long writeDemoCensus(db::Connection& conn, const DemoOptions& options);
// Today's mandatory report: this morning's discharges with a death, operations and newborns, and
// the figures saved for today's period (DemoMandatory.cpp).
void writeDemoMandatory(db::Connection& conn, const DemoOptions& options);

// Discounts, company cover and remarks on patient O'BRIEN's last claim, for its summarized statement
// of account (DemoSoa.cpp); runs after writeDemoReports, which names him.
void writeDemoSoa(db::Connection& conn);
// Today's admissions, emergency-room visits, discharges and operations of insurer patients, and
// claims of member type 5 in the last year (DemoLogbooks.cpp); before the reports' demo. The bill
// lines it adds are counted into the summary.
void writeDemoLogbooks(db::Connection& conn, const DemoOptions& options, DemoSummary& summary);

// The direct filers' claims, Form 1 history and maternity checklists (DemoDirectFiling.cpp); adds
// no admission.
void writeDemoDirectFiling(db::Connection& conn, const DemoOptions& options);

// The first generation's out-patient registrations, their claims and some computations
// (DemoLegacyOutPatient.cpp); registrations, not admissions, so the options' count is kept. The
// bill lines it adds are counted into the summary. Beside the nine registrations of both
// generations come nine copies in the states the window treats apart.
inline constexpr int kOlderOutPatientRegistrations = 9 + 9;
void writeDemoLegacyOutPatient(db::Connection& conn, const DemoOptions& options, DemoSummary& summary);
// The patients of their own that both older generations' demos give the claims whose histories
// matter: three in-patients and three out-patients.
inline constexpr int kOlderOwnPatients = 3 + 3;
// Payments of today for claims discharged today, in part, in full and above the claim, for the
// reports the dialogs open on today (DemoCatalogue.cpp).
void writeDemoCatalogue(db::Connection& conn, const DemoOptions& options);
// Five admissions of employed members discharged today, paid on personal and company accounts,
// one refunded and one denied, transmitted today; and an out-patient under radiotherapy
// (DemoCatalogue.cpp). Its admissions come beside the options' count; answers the bill lines it
// added.
inline constexpr int kCatalogueAdmissions = 5;
long long writeDemoCatalogueDay(db::Connection& conn, const DemoOptions& options);
// The second and third report windows' rows at their dialogs' default dates
// (DemoCatalogueView2.cpp, DemoCatalogueView3.cpp); the second answers the bill lines it added.
long long writeDemoCatalogueView2(db::Connection& conn, const DemoOptions& options);
void writeDemoCatalogueView3(db::Connection& conn, const DemoOptions& options);
// The second report window's own rows of today come beside the options' count: two confinements
// (one discharged today, one transmitted today) and this morning's hemodialysis visit.
inline constexpr int kCatalogueView2Admissions = 2;
inline constexpr int kCatalogueView2Registrations = 1;
// Makes a new data folder holding a demo hospital, whole or not at all: the hospital is made in
// a folder under a temporary name beside the target and moved into place only when complete, so
// a maker stopped half-way (even killed) never leaves a hospital without users or data behind.
// The target must not exist or be empty; anything else is refused (db::DataFolderError) and left
// as it was.
DemoSummary makeDemoHospital(const QString& folder, const DemoOptions& options);

// What a check of a data folder finds. Nothing in the folder is written.
struct HospitalCheck {
    enum class State {
        Complete,    // its seven files open, and it has users and a hospital
        Incomplete,  // `said` tells what is wrong, in plain words naming the file
        InUse,       // another program holds a file (a save going on): `said` names it
        // The program refuses the folder as it stands, though it may hold a whole hospital (a
        // newer version's files, access open to all or closed to this account, a stopped save for
        // the program to undo): `said` is the refusal. It is no broken folder to replace.
        Refused,
    };
    State state = State::Complete;
    QString said;
    QString upgradeDue;  // when the program would bring the files up to date on opening them
};
HospitalCheck checkHospital(const QString& folder);

// Saves a claim's credit memo as the computation's save stores it (through its own store), by
// `user` at `at`: the memo's number and the four insurer shares it takes (room and board, drugs,
// others, operating room). The doctors' fees it takes are recorded beside it once the claim's fees
// are final (writeDemoComputationsAsSaved).
void saveDemoCreditMemo(db::Connection& conn, const QString& idNum, const QString& number, const QString& user,
                        const QDateTime& at, const std::array<double, 4>& amounts);
// Whether a clerk of the options' site can make a credit memo: the computation windows show their
// Credit Memo box at ZURB alone, so the demo stores memos there and nowhere else.
bool demoSiteMakesCreditMemos(const DemoOptions& options);
// The computed claims as the program saves them, once every bill line is written
// (DemoShares.cpp): each with its bill by category, a claim with a case rate given its hospital
// share spread over its categories by their bills, the patient the rest; and the claims `idNums`
// distributed over their items as the distribution window does it, with their statements of
// account.
// The case rates' hospital share on a claim's rows as the case-rate windows lay it: at site ZQ each
// category's own amount (placed) up to its bill, the rest where bill is left; elsewhere the share
// spread over the bills in proportion (none when the spread changes nothing).
std::optional<std::vector<double>> caseRateRows(const std::vector<double>& bills, double hospital,
                                                const std::vector<double>& own, double unplaced, bool placed);
// The rows of an in-patient claim of one case rate (repeated once), its bills by category given.
std::vector<double> demoCaseRateRows(db::Connection& conn, const std::vector<double>& bills,
                                     const db::Value& packageId);
// The computed claims' shares as the computation's save stores them; only the claims whose credit
// memo was stored after their shares, when creditedOnly.
void writeComputedShares(db::Connection& conn, bool creditedOnly = false);
// The doctors' insurer fees of a claim computed under a package, worked out from its case rates'
// professional-fee part by the computation's own rule (DemoShares.cpp).
void writeCaseRateDoctorFees(db::Connection& conn, const QString& idNum);
// A doctor's fees on a claim stored through the computation's save of them (Medic_SaveDoctorPF),
// which works his patient's fee out from them; what was paid him stays.
void saveDemoDoctorFees(db::Connection& conn, const QString& idNum, const QString& code, const QString& type,
                        double actual, double insurer, const QString& user);
// The older generations' computed claims without a package, as their windows compute them from the
// rates: the insurer's share of each category held to what the saving clerk's slashing left
// eligible, the patient the rest of the bill.
void writeOlderComputedShares(db::Connection& conn);
// The older in-patient claims' surgeons' and anaesthetists' insurer fees as their windows cap them
// from the claim's automatic RVS each time they come up (DemoShares.cpp).
void writeOlderDoctorFeesAsCapped(db::Connection& conn);
void distributeDemoShares(db::Connection& conn, const QStringList& idNums);
// Each computed claim's slashing as the program keeps it: the slashing clerk's copy, the lines
// billed after it marked cut and the insurer's statement of account, as the computation's save
// writes them, and a case-rate claim's shares spread over what the slashing left eligible
// (DemoShares.cpp). Answers the bill lines it added (taken off, less).
long long writeDemoSlashingAsSaved(db::Connection& conn);
// The lines of the in- and out-patient bills (DemoPayments.cpp).
long long demoBillLines(db::Connection& conn);
// What the computation's save writes beside the shares (member type, doctors' actual fees, late
// mark, RVS), on the computed claims the demo wrote without it (DemoShares.cpp).
void writeDemoComputationsAsSaved(db::Connection& conn);
// Whether the demo hospital marks late submissions, which decides the late code a save writes
// (DemoShares.cpp).
bool demoAllowsLateSubmission(db::Connection& conn, const QString& where);

// The charge-item adjustments' records: bill-line locations, slashing copies, package charge
// lines, confirmed case types and endorsed registrations (DemoAdjustments.cpp).
void writeDemoAdjustments(db::Connection& conn, const DemoOptions& options);

}  // namespace demo
