/*
 * Fills the numbered parameters of a Form II report from the shared claim record, the application
 * state and database look-ups. LoadForm2Fields takes the claim in hand, makes its number the
 * current one and writes names, stay, charges and diagnoses, then the fields that depend on
 * layout, site and admission date. The row functions write one doctor block per call and rely on
 * that current number, except the cardiologist's, which is given its own. Several positions serve
 * more than one purpose, so the order of calls decides which value stays. The fills also leave
 * fees, totals and diagnosis texts in the application state.
 */
#include "Form2Fill.h"

#include <QDate>

#include "Form2Claim.h"
#include "Form2Lookups.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/report/Report.h"
#include "shared/ActionLog.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimCaseRates.h"
#include "shared/ClaimLookups.h"
#include "shared/DoctorLookups.h"
#include "shared/Format.h"
#include "shared/Money.h"
#include "shared/TextHelpers.h"
#include "shared/clsAnesthesiologist.h"
#include "shared/clsCardiologist.h"
#include "shared/clsPhysician.h"

namespace claimprint {

namespace {

shared::Form2PrintState& st() { return shared::app().state.form2; }
const QString kNA = QStringLiteral("n/a");
const QString kMoney = QStringLiteral("##,###,##0.00");
const QString kMoneyWide = QStringLiteral("###,###,##0.00");

QString money(double v) { return shared::formatNumber(v, kMoney); }
// Sums are kept as currency: four decimals.
double currency(double v) { return shared::roundMoney(v, 4); }

// Without a valid setting date both isBefore and isFrom answer false, so "not before" is not the
// same as "from": a form generation whose date is not set has neither begun nor is it still to
// come.
bool isBefore(const QDate& date, const QDateTime& setting) {
    return setting.isValid() && date < setting.date();
}
bool isFrom(const QDate& date, const QDateTime& setting) {
    return setting.isValid() && date >= setting.date();
}

// The codes are compared exactly and untrimmed, so a code of blanks counts as a doctor.
bool noDoctorCode(const QString& code) {
    return code == QLatin1String("37M") || code == QLatin1String("36M") || code.isEmpty();
}

enum class Kind { Physician, Surgeon, Anesthesiologist };

// A block is seven positions from first: name, two identity texts, services, actual fee, insurer's
// share and patient's share. The three blocks follow each other without a gap: 53 to 59, 60 to 66
// and 67 to 73.
struct RowPlan {
    int first;         // block field 1
    int datePos;       // date performed
    int hmoPos;        // site KELV HMO amount; billed fee follows
    const char* type;  // fee look-up kind
};

// The reference points into the shared claim record, so it must not be kept across the loading of
// another claim.
const std::vector<Form2Doctor>& doctors(Kind k) {
    const Form2Claim& c = claimRecord();
    return k == Kind::Physician ? c.Physicians : k == Kind::Surgeon ? c.Surgeons : c.Anesthesiologists;
}

double& pfOf(Kind k) {
    auto& s = shared::app().state;
    return k == Kind::Physician ? s.Form2PhysicianPF
           : k == Kind::Surgeon ? s.Form2SurgeonPF
                                : s.Form2AnesthesiologistPF;
}

// Has to run after one of the three fees is changed directly, since the total is stored and not
// derived when read.
void recomputeTotalPF() {
    auto& s = shared::app().state;
    s.Form2TotalPF = currency(s.Form2PhysicianPF + s.Form2SurgeonPF + s.Form2AnesthesiologistPF);
}

// Services text with the long-text rule of site QOR.
QString servicesText(const QString& services, const QDate& admission) {
    if (!shared::atSite("QOR")) return services;
    // The trimmed length decides, though a text that fits is returned untrimmed. Over 137
    // characters it is attached whatever the admission date; 111 to 137 only from the forms date
    // on. A text of 120 characters therefore prints in full on an older claim and as "SEE
    // ATTACHED" on a newer one.
    const int length = services.trimmed().size();
    if (length > 137 || (length > 110 && isFrom(admission, shared::app().settings.FormsImplementationDate))) {
        st().Form2ServicesAttached = true;
        return QStringLiteral("SEE ATTACHED");
    }
    return services;
}

// Writes the block of one doctor. The index counts from 1 and must not be lower, because
// list[index - 1] is read without a lower check. There are three outcomes: an index past the list
// and an entry without a doctor code both go through noDoctor, and any other entry prints its
// fees.
void fillRow(report::Report& r, Kind kind, int index) {
    const RowPlan plan = kind == Kind::Physician ? RowPlan{53, 109, 120, "P"}
                         : kind == Kind::Surgeon ? RowPlan{60, 99, 122, "S"}
                                                 : RowPlan{67, 100, 124, "A"};
    auto& settings = shared::app().settings;
    auto& state = shared::app().state;
    // A physician row lowers the flag and a later surgeon or anesthesiologist row can raise it
    // again, so the flag must be read before the next physician row is filled.
    if (kind == Kind::Physician) st().Form2ServicesAttached = false;
    // Throws PrintError when the claim has no admission date, before any position of the row is
    // set.
    const QDate admission = form2AdmissionDate(state.CurrentIdNum);
    const bool beforeForms = isBefore(admission, settings.FormsImplementationDate);
    const bool beforeEither = beforeForms || isBefore(admission, settings.ACRFormsImplementationDate);
    const Form2Claim& claim = claimRecord();
    const auto& list = doctors(kind);

    // Overwrites the whole block so that nothing of a previously filled row stays on the form.
    // pastEnd tells an index beyond the list from an entry without a doctor; only the former
    // blanks the surgeon's operation date at 93.
    const auto noDoctor = [&](bool pastEnd) {
        for (int p = plan.first; p < plan.first + 7; ++p) setPosition(r, p, kNA);
        if (kind == Kind::Physician) {
            if (shared::atSite("QOR") && !beforeForms) setPosition(r, 109, kNA);
        } else {
            setPosition(r, plan.datePos, kNA);
            if (kind == Kind::Surgeon && pastEnd && settings.isAllowOperationDate)
                setPosition(r, 93, QString());
        }
        if (shared::atSite("KELV") && beforeForms) {
            setPosition(r, plan.hmoPos, QStringLiteral("0.00"));
            setPosition(r, plan.hmoPos + 1, QStringLiteral("0.00"));
        }
    };

    // The index is held against all three lists, not just the one being filled. For surgeon row 2
    // of a claim with one surgeon, one anesthesiologist and two physicians, the surgeon and
    // anesthesiologist fees are cleared and the physician fee stays. The total is cleared by a
    // physician row alone.
    if (index > static_cast<int>(list.size())) {
        if (kind == Kind::Physician) state.Form2TotalPF = 0;
        if (index > static_cast<int>(claim.Anesthesiologists.size())) state.Form2AnesthesiologistPF = 0;
        if (index > static_cast<int>(claim.Surgeons.size())) state.Form2SurgeonPF = 0;
        if (index > static_cast<int>(claim.Physicians.size())) state.Form2PhysicianPF = 0;
        noDoctor(true);
        return;
    }
    const Form2Doctor& d = list[index - 1];
    if (noDoctorCode(d.DoctorCode)) {
        // A block without a doctor claims no fee.
        pfOf(kind) = 0;
        recomputeTotalPF();
        noDoctor(false);
        return;
    }
    // A physician row clears all three fees and the total, the other kinds just their own fee.
    // Physician rows therefore have to be filled before the surgeon and anesthesiologist rows, or
    // they wipe what those left in the state.
    if (kind == Kind::Physician) {
        state.Form2TotalPF = 0;
        state.Form2AnesthesiologistPF = 0;
        state.Form2SurgeonPF = 0;
        state.Form2PhysicianPF = 0;
    } else {
        pfOf(kind) = 0;
    }
    shared::LoadDoctorMedicarePF(d.DoctorCode, QLatin1String(plan.type));
    setPosition(r, plan.first, d.DoctorName);
    // The second identity text comes before the first in the block; keep the crossed order.
    setPosition(r, plan.first + 1, d.IdentityText2);
    setPosition(r, plan.first + 2, d.IdentityText1);
    setPosition(r, plan.first + 3, servicesText(d.ServicesPerformed, admission));
    setPosition(r, plan.first + 4, money(d.ActualPF));
    setPosition(r, plan.first + 5, money(d.InsurerPF));

    if (kind == Kind::Physician) {
        // This date comes from the physician list of the current claim, not from the claim record.
        // Elsewhere, or before either forms date, position 109 is left as it was.
        if (shared::atSite("QOR") && !beforeEither) {
            auto& list5 = shared::clsPhysician::instance();
            list5.setIdNum(state.CurrentIdNum);
            setPosition(r, 109, list5.LoadPhysicianInfo() ? doctorDateText(list5.DatePeformed(index)) : kNA);
        }
    } else if (kind == Kind::Surgeon) {
        setPosition(r, plan.datePos, doctorDateText(d.DatePerformed));
    } else {
        // The date is looked for in three steps: the anesthesiologist list of the current claim,
        // then the surgeon with the same index, since the two share an operation, then "n/a". The
        // DatePerformed held in the claim's own anesthesiologist entry is not consulted.
        auto& anes = shared::clsAnesthesiologist::instance();
        anes.setIdNum(state.CurrentIdNum);
        if (anes.LoadAnesInfo())
            setPosition(r, plan.datePos, doctorDateText(anes.DatePeformed(index)));
        else if (index <= static_cast<int>(claim.Surgeons.size()))
            setPosition(r, plan.datePos, doctorDateText(claim.Surgeons[index - 1].DatePerformed));
        else
            setPosition(r, plan.datePos, kNA);
    }

    // Physicians print the net layout while the admission is before either of the two forms dates,
    // the other kinds only while it is before the first one.
    const bool kelvNet = shared::atSite("KELV") && (kind == Kind::Physician ? beforeEither : beforeForms);
    if (kelvNet) {
        const double hmo = shared::GetDoctorHMOAmount(state.CurrentIdNum, d.DoctorCode);
        const double billed = shared::GetDoctorBilledFee(state.CurrentIdNum, d.DoctorCode);
        auto& s = st();
        (kind == Kind::Physician ? s.Form2PhysicianHMO
         : kind == Kind::Surgeon ? s.Form2SurgeonHMO
                                 : s.Form2AnesthesiologistHMO) = hmo;
        (kind == Kind::Physician ? s.Form2PhysicianBilledFee
         : kind == Kind::Surgeon ? s.Form2SurgeonBilledFee
                                 : s.Form2AnesthesiologistBilledFee) = billed;
        // The patient's share is worked out here instead of taken from PatientPF: an actual fee of
        // 10,000 with 2,000 HMO, 1,000 billed and 3,000 from the insurer leaves 4,000.
        const double net = currency(d.ActualPF - (currency(hmo + billed) + d.InsurerPF));
        setPosition(r, plan.first + 6, money(net));
        setPosition(r, plan.hmoPos, money(hmo));
        setPosition(r, plan.hmoPos + 1, money(billed));
    } else {
        setPosition(r, plan.first + 6, money(d.PatientPF));
    }

    // Position 94 is one label for the whole form, written again by each physician row that has a
    // doctor, so the last such row decides: rows 1 and 2 leave "Medical Fee", row 3 and later
    // "Referral Date".
    if (kind == Kind::Physician && shared::atSite("QEL"))
        setPosition(r, 94, index <= 2 ? QStringLiteral("Medical Fee") : QStringLiteral("Referral Date"));
    if (kind == Kind::Surgeon && !shared::atSite("QOR")) {
        setPosition(r, 93,
                    settings.IsAllowShowPerformedDate ? formDateText(d.AssignedDatePerformed)
                                                      : shared::GetOperationDate(claim.IdNum, d.DoctorCode));
    }
}

QString amountOf(const db::Value& v) { return v.toText(); }

// Whole years of age on a day (0 before the first birthday).
int wholeYears(const QDate& born, const QDate& on) {
    // Someone born on June 15, 2020 and admitted on June 14, 2021 starts at 1 and drops to 0, as
    // the birthday is still a day away. A day before the birth can give a negative number, which
    // the caller's test for at least one year treats like 0.
    int years = on.year() - born.year();
    if (on.month() < born.month() || (on.month() == born.month() && on.day() < born.day())) --years;
    return years;
}

// A date, or none for 01/01/1900 and earlier, which the older tools wrote for none.
QDateTime form2RealDate(const QDateTime& date) {
    return date.isValid() && date.date() > QDate(1900, 1, 1) ? date : QDateTime();
}

// The patient's birth date as the fill keeps it ("mm/dd/yyyy"). One that the hospital's records
// hold as something other than a date, or as the blank date, counts as none, as an empty one does.
QString patientBirthDate(const QString& hospNum) {
    // The result is also kept in the application state, where LoadForm2Fields later takes position
    // 98 from. That is why some callers ignore the return value, and why each age branch has to
    // make this call: otherwise the birth date of an earlier patient would print.
    QString birth;
    try {
        birth = shared::GetBirthDate(hospNum);
    } catch (const db::ConversionError&) {
    }
    birth = formDateText(db::parseDateTime(birth));
    shared::app().state.PatientBirthDate = birth;
    return birth;
}

}  // namespace

// Positions count from 1 as on the form, report parameters from 0: position 1 is parameter 0 and
// position 200 is parameter 199.
void setPosition(report::Report& report, int position, const QVariant& value) {
    report.setParameterValue(position - 1, value);
}

// Callers can rely on a valid date, because a missing or unreadable one throws. The choice of form
// generation rests on this date, so there is no sensible default to go on with.
QDate form2AdmissionDate(const QString& IdNum) {
    const QString text = shared::GetAdmissionDate(IdNum).trimmed();
    const QDate date = db::parseDateTime(text).date();
    if (!date.isValid())
        throw PrintError(
            QStringLiteral("The admission date of claim %1 cannot be found.").arg(IdNum.trimmed()));
    return date;
}

bool isFromFormsDate(const QDate& admission) {
    return isFrom(admission, shared::app().settings.FormsImplementationDate);
}
bool isFromCaseRateDate(const QDate& admission) {
    return isFrom(admission, shared::app().settings.ACRFormsImplementationDate);
}

QString formDateText(const QDateTime& date) {
    return shared::formatDate(form2RealDate(date), QStringLiteral("MM/dd/yyyy"));
}

QString doctorDateText(const QDateTime& date) {
    const QString text = formDateText(date);
    return text.isEmpty() ? kNA : text;
}

// A text that is no date prints as it is stored, so a remark typed in place of a date is not lost.
// One that does parse follows the blank-date rule of formDateText.
QString operationDateText(const QString& stored) {
    const QDateTime date = db::parseDateTime(stored);
    return date.isValid() ? formDateText(date) : stored;
}

void FillForm2PhysicianRow(report::Report& report, int index) { fillRow(report, Kind::Physician, index); }
void FillForm2SurgeonRow(report::Report& report, int index) { fillRow(report, Kind::Surgeon, index); }
void FillForm2AnesthesiologistRow(report::Report& report, int index) {
    fillRow(report, Kind::Anesthesiologist, index);
}

// Reads the cardiologist list of the given claim, not the claim record or the current claim
// number. Unlike fillRow it checks the index at both ends, and a failed load, an index out of
// range or an entry without a doctor all end in "n/a" across the block.
void FillForm2CardiologistRow(report::Report& r, int index, const QString& IdNum) {
    auto& list = shared::clsCardiologist::instance();
    list.setIdNum(IdNum);
    const bool found = list.LoadCardioInfo();
    if (found && index >= 1 && index <= list.count() && !noDoctorCode(list.DocCode(index))) {
        setPosition(r, 101, list.DocName(index));
        setPosition(r, 102, list.PHICNumber(index));
        const QString services = list.ServicePerformed(index);
        // The limit of 110 applies here whatever the admission date. The flag is only raised, and
        // a physician row lowers it, so this row has to come after the physician rows for the mark
        // to last.
        if (services.trimmed().size() > 110 && shared::atSite("QOR")) {
            setPosition(r, 103, QStringLiteral("SEE ATTACHED"));
            st().Form2ServicesAttached = true;
        } else {
            setPosition(r, 103, services);
        }
        setPosition(r, 104, money(list.ActualPF(index)));
        setPosition(r, 105, money(list.MedicarePF(index)));
        setPosition(r, 106, money(list.PatientPF(index)));
        setPosition(r, 107, doctorDateText(list.DatePeformed(index)));
        return;
    }
    for (int p = 101; p <= 107; ++p) setPosition(r, p, kNA);
}

void LoadForm2ConfinementInfo(report::Report& r, const QString& IdNum) {
    const db::Recordset rs =
        shared::app().db().call(QStringLiteral("Medicare..Medic_GetConfinementInfo"), {IdNum.trimmed()});
    // Without a record, positions 110 to 153 keep what they had. LoadForm2Fields and the site KELV
    // doctor rows use some of the same numbers for other values, so the order of the calls matters
    // where both are used.
    if (rs.isEmpty()) return;
    enum K { T, F, D };
    struct Col {
        int pos;
        const char* name;
        K kind;
    };
    // Each entry names its own position, so the order of the entries carries no meaning; together
    // they cover 110 to 153. The kind picks the conversion below: text as it is, a flag as a
    // boolean, a date as text with dashes, so that 05/01/2020 prints as 05-01-2020.
    static const Col cols[] = {{110, "PatientDisposition", T},
                               {111, "isPatientReferred", F},
                               {112, "NameOfReferralHCI", T},
                               {113, "ReferralAddress", T},
                               {114, "ReferralReason", T},
                               {115, "AccomodationType", T},
                               {116, "isHemoProcedure", F},
                               {117, "isPDProcedure", F},
                               {118, "isRLINACProcedure", F},
                               {119, "isRCOBALTProcedure", F},
                               {120, "isBTProcedure", F},
                               {121, "isBrachyProcedure", F},
                               {122, "isChemoProcedure", F},
                               {123, "isSDProcedure", F},
                               {124, "HemoProcedureDates", T},
                               {125, "PDProcedureDates", T},
                               {126, "RLINACProcedureDates", T},
                               {127, "RCOBALTProcedureDates", T},
                               {128, "BTProcedureDates", T},
                               {129, "BrachyProcedureDates", T},
                               {130, "ChemoProcedureDates", T},
                               {131, "SDProcedureDates", T},
                               {132, "ZBPCode", T},
                               {133, "ABPackageDayZero", D},
                               {134, "ABPackageDayThree", D},
                               {135, "ABPackageDaySeven", D},
                               {136, "ABPackageRIG", D},
                               {137, "ABPackageOthers", D},
                               {150, "MCPPackageFirst", D},
                               {151, "MCPPackageSecond", D},
                               {152, "MCPPackageThird", D},
                               {153, "MCPPackageFourth", D},
                               {138, "ENewbornCareIDON", T},
                               {139, "ENewbornCareEStSC", T},
                               {140, "ENewbornCareTCC", T},
                               {141, "ENewbornCareEP", T},
                               {142, "ENewbornCareWotN", T},
                               {143, "ENewbornCareVkA", T},
                               {144, "ENewbornCareBCGV", T},
                               {145, "ENewbornCareNsoMBfEBFI", T},
                               {146, "ENewbornCareHepaB", T},
                               {147, "TBDotsPackge", T},
                               {148, "NewbornCarePackge", T},
                               {149, "LaboratoryNumber", T}};
    for (const Col& c : cols) {
        const db::Value& v = rs[QLatin1String(c.name)];
        if (c.kind == F)
            setPosition(r, c.pos, v.toBool());
        else if (c.kind == D)
            setPosition(r, c.pos, amountOf(v).replace(QLatin1Char('/'), QLatin1Char('-')));
        else
            setPosition(r, c.pos, v.toText());
    }
}

// The claim must already be in claimRecord(). Without newFormat the fill ends after position 51.
// The later returns split the new layouts by site and admission date, so a field added near the
// end reaches only some of the forms. hideDoctor is merely passed on to the report, for site ZURB.
void LoadForm2Fields(report::Report& r, bool newFormat, bool hideDoctor) {
    auto& settings = shared::app().settings;
    auto& state = shared::app().state;
    auto& s = st();
    const Form2Claim& c = claimRecord();

    // 1. Membership.
    const QString memberType = c.Member.MemberType.trimmed();
    // An empty member type counts as type 1, while one that is not a number becomes 0, as toInt
    // gives 0 on failure.
    const QString membership =
        GetMembershipName(memberType.isEmpty() ? short(1) : static_cast<short>(memberType.toInt()));
    // 2. Hospital and patient names.
    const QString hospital[] = {c.Hospital.AccreditationNumber,
                                c.Hospital.Category,
                                c.Hospital.HospitalName,
                                c.Hospital.Street,
                                c.Hospital.Barangay,
                                c.Hospital.Municipality,
                                c.Hospital.Province,
                                c.Hospital.ZipCode};
    for (int i = 0; i < 8; ++i) setPosition(r, i + 1, hospital[i]);
    setPosition(r, 18, c.LastName.trimmed());
    setPosition(r, 19, c.FirstName);
    setPosition(r, 20, c.MiddleName);
    setPosition(r, 22, c.Sex);
    // 3. The claim in hand.
    state.CurrentIdNum = c.IdNum;
    // This throws when there is no admission date; by then the names are already written and the
    // current claim number has changed.
    const QDate admission = form2AdmissionDate(state.CurrentIdNum);
    const QString admissionText = shared::formatDate(admission, QStringLiteral("MM/dd/yyyy"));
    // 4. Age.
    const QString age = c.Age;
    bool numeric = false;
    const double ageNumber = age.trimmed().toDouble(&numeric);
    // This site prints whole years or 0: "8M" and any other text that is not a number give 0, "45"
    // prints as it is.
    if (shared::atSite("BESK")) {
        patientBirthDate(c.HospNum);
        if (age.contains(QLatin1Char('D')) || age.contains(QLatin1Char('M')) || !numeric)
            setPosition(r, 21, 0);
        else
            setPosition(r, 21, age);
    } else if (numeric && ageNumber != 0) {
        patientBirthDate(c.HospNum);
        setPosition(r, 21, age);
    } else {
        // Without an age in years the form prints the months past the year, which only an infant
        // has. The birth date is the hospital's, or the member's own when the patient is the
        // member (a direct filer has no hospital record). An older patient prints his years; a
        // patient without a birth date prints the age as the claim holds it.
        QString birth = patientBirthDate(c.HospNum);
        QDate born = db::parseDateTime(birth).date();
        // The member's date serves the age alone. It is not stored in the state, so position 98
        // stays empty when the hospital has no birth date.
        if (!born.isValid() && c.Relationship.trimmed().isEmpty())
            born = form2RealDate(c.Member.BirthDate).date();
        if (!born.isValid()) {
            setPosition(r, 21, age);
        } else if (const int years = wholeYears(born, admission); years >= 1) {
            setPosition(r, 21, QString::number(years));
        } else {
            // Rebuilt from born, because the date may be the member's and not the text looked up
            // above. A child born on 03/10/2020 and admitted on 01/05/2021 has no full year yet
            // and prints months.
            birth = formDateText(QDateTime(born, QTime(0, 0)));
            setPosition(r, 21, GetAgeInMonthsText(birth, admissionText));
        }
    }
    // 5. Member.
    const QString member[] = {c.Member.LastName,     c.Member.FirstName, c.Member.MiddleName,
                              c.Member.MemberNumber, c.Member.Street,    c.Member.Barangay,
                              c.Member.Town,         c.Member.Province,  c.Member.ZipCode};
    for (int i = 0; i < 9; ++i) setPosition(r, 9 + i, member[i]);
    // 6. Confinement.
    setPosition(r, 23, c.AdmittingDiagnosis.left(254));
    const QDateTime admitted = form2RealDate(c.AdmissionDate);
    const QDateTime discharge = form2RealDate(db::parseDateTime(c.DischargeDate));
    // A form never shows a discharge before its admission: one dated before the admission prints
    // none. A stay's time kept as midnight is its date alone: the admission's and the discharge's
    // alike print no time, on every form, rather than a "12:00 AM" nobody recorded.
    const QDateTime dischargeShown = discharge.isValid() && admitted.isValid() && discharge < admitted &&
                                             discharge.date() < admitted.date()
                                         ? QDateTime()
                                         : discharge;
    const auto timeText = [](const QDateTime& t) {
        return t.isValid() && t.time() != QTime(0, 0) ? shared::formatDate(t, QStringLiteral("hh:mm AM/PM"))
                                                      : QString();
    };
    setPosition(r, 24, formDateText(admitted));
    setPosition(r, 25, formDateText(dischargeShown));
    setPosition(r, 26, timeText(admitted));
    // A discharge earlier on the admission day keeps its date but loses its time. Admitted at 2:00
    // PM and discharged at 9:00 AM of the same day, the form shows the date alone.
    setPosition(r, 27, dischargeShown < admitted ? QString() : timeText(dischargeShown));
    // For an expired patient the discharge date doubles as the date of death. It is taken as
    // stored, so it prints even where position 25 was left blank for being before the admission.
    setPosition(r, 29, c.Condition == QLatin1String("E") ? formDateText(discharge) : kNA);
    const bool cashMeds = settings.isAllowCashMeds && shared::IsCashMedsClaim(state.CurrentIdNum);
    QString days;
    const bool outPatient = !hospital::isAdmissionNumber(state.CurrentIdNum);
    // The first rule that applies wins: 0 for an out-patient at site QEL, then a number of days
    // entered for the claim, then the difference of the dates. May 1 to May 4 gives 3; a stay
    // within one day prints nothing rather than 0.
    if (shared::atSite("QEL") && outPatient) {
        days = QStringLiteral("0");
    } else if (settings.IsAllowEditPatientDays && GetClaimPatientDays(state.CurrentIdNum) > 0) {
        days = QString::number(GetClaimPatientDays(state.CurrentIdNum));
    } else if (admitted.isValid() && discharge.isValid()) {
        const qint64 d = admitted.date().daysTo(discharge.date());
        days = d == 0 ? QString() : QString::number(d);
    }
    setPosition(r, 28, days);
    // 7. Charges.
    const auto& a = c.ClaimAmounts;
    // The five charge categories take five positions per column: actual charges at 30 to 34, the
    // hospital's claim at 35 to 39 and the patient's at 40 to 44, with the column totals at 45, 46
    // and 47.
    for (int i = 0; i < 5; ++i) setPosition(r, 30 + i, shared::formatNumber(a[i].Actual, kMoneyWide));
    double actual = 0, hospitalClaim = 0, patientClaim = 0;
    for (int i = 0; i < 5; ++i) {
        actual = currency(actual + a[i].Actual);
        hospitalClaim = currency(hospitalClaim + a[i].HospitalClaim);
        patientClaim = currency(patientClaim + a[i].PatientClaim);
    }
    double total = actual;
    // Only the printed total of the actual charges changes here, by the first site rule that fits;
    // the five lines above it stay, so they need not add up to it. At site QOR with cash
    // medicines, 12,000 in all with 1,500 bought outside prints 10,500. A missing temporary total
    // counts as 0.
    if (shared::atSite("FENQAT") && s.isMaternityForm2) {
        const auto temp = shared::GetTempActualTotal(state.CurrentIdNum, QStringLiteral("5"));
        total = currency(actual - (temp ? shared::parseAmount(*temp) : 0.0));
    } else if (shared::atSite("QOR") && cashMeds && isFromFormsDate(admission)) {
        total = currency(actual - a[4].Actual);
    } else if ((shared::atSite("DORQA") || shared::atSite("KELV")) &&
               shared::HasPackage(state.CurrentIdNum)) {
        total = currency(actual + GetTotalActualPF(state.CurrentIdNum));
    } else if (shared::atSite("ZEK") && shared::HasPackage(state.CurrentIdNum)) {
        total = currency(actual + GetTotalPFWithBilledMD(state.CurrentIdNum));
    }
    setPosition(r, 45, money(total));
    for (int i = 0; i < 5; ++i) setPosition(r, 35 + i, money(a[i].HospitalClaim));
    // The packages the claim asks for: on a case-rate form the case rates whose codes it prints, each
    // as often as it may be claimed, not the first package's list price alone; a direct filer's
    // too, whose lines above are its own charges. The lines above stay the hospital's share.
    const bool asksPackages = isFromCaseRateDate(admission)
                                  ? !shared::claimCaseRates(shared::conn(), state.CurrentIdNum).empty()
                                  : shared::HasPackage(state.CurrentIdNum);
    if (asksPackages) {
        s.Form2PackageAmount = shared::GetClaimedPackageAmount(state.CurrentIdNum);
        setPosition(r, 46, money(s.Form2PackageAmount));
    } else {
        setPosition(r, 46, money(hospitalClaim));
    }
    // Site KELV is left out because its patient shares are printed net of HMO and discounts, in
    // the last part of this function.
    if (!shared::atSite("KELV")) {
        for (int i = 0; i < 5; ++i) setPosition(r, 40 + i, money(a[i].PatientClaim));
        setPosition(r, 47, money(patientClaim));
    }
    // Read back from its printed text, so that the state holds the same two-decimal figure the
    // form shows and not the four-decimal sum.
    s.Form2PatientClaimTotal = shared::parseAmount(money(patientClaim));
    // 8. Signatory and date.
    setPosition(r, 48,
                settings.isAllowSignatoryUserAccount ? shared::app().userSession().EmployeeName()
                                                     : c.Signatory.SignatoryName);
    // The day of printing, not a date of the claim.
    setPosition(r, 49, shared::formatDate(QDate::currentDate(), QStringLiteral("mm/dd/yyyy")));
    setPosition(r, 50, c.Signatory.SignatoryPosition);
    // 9. Diagnoses: the claim in hand only, so nothing of an earlier claim prints.
    const bool caseRate = isFromCaseRateDate(admission);
    // Counts every diagnosis, though no more than 14 texts and codes are kept below.
    s.Form2DiagnosisCount = static_cast<short>(c.Diagnoses.size());
    // These lists live in the application state and outlast a print. Entries count from 1, and
    // without the clearing a claim with two diagnoses would still show the third of the claim
    // before it.
    for (int i = 1; i <= 20; ++i) {
        s.Diag[i].clear();
        s.ICD[i].clear();
    }
    for (int i = 1; i <= 10; ++i) {
        s.Laterality[i].clear();
        s.RelatedOperation[i].clear();
        s.DiagRVSCode[i].clear();
        s.DateOfOperation[i].clear();
    }
    QString joined;
    for (int i = 1; i <= static_cast<int>(c.Diagnoses.size()); ++i) {
        const Form2Diagnosis& d = c.Diagnoses[i - 1];
        // Every diagnosis adds to the joined text, also those past the fourteenth, with nothing
        // put between them. Position 51 then takes the first 250 characters.
        joined += d.DiagnosisText;
        if (i <= 14) {
            s.Diag[i] = d.DiagnosisText;
            s.ICD[i] = d.IcdCode;
        }
        if (caseRate)
            LoadDiagnosisOperation(state.CurrentIdNum, QString::number(d.DiagID), static_cast<short>(i));
    }
    if (caseRate) LoadCaseRateCodes(state.CurrentIdNum);
    // 10.
    setPosition(r, 51, joined.left(250));
    if (!newFormat) return;

    // The new layouts.
    for (int i = 1; i <= 5; ++i) {
        // The first five diagnoses go to 74 to 78 and their codes to 79 to 83. The sixth and
        // seventh have places of their own at 87 to 90, so the loop cannot simply be lengthened.
        setPosition(r, 73 + i, s.Diag[i]);
        setPosition(r, 78 + i, s.ICD[i]);
    }
    setPosition(r, 89, s.ICD[6]);
    setPosition(r, 90, s.ICD[7]);
    setPosition(r, 87, s.Diag[6]);
    setPosition(r, 88, s.Diag[7]);
    setPosition(r, 52, c.CaseType.isEmpty() ? QStringLiteral("O") : c.CaseType);
    if (caseRate) {
        setPosition(r, 197, s.Diag[8]);
        setPosition(r, 198, s.Diag[9]);
        setPosition(r, 199, s.ICD[8]);
        setPosition(r, 200, s.ICD[9]);
        // Four runs of nine positions, each starting ten after the one before: 154, 164, 174 and
        // 184. Slot 10 of each list is cleared above but not printed.
        for (int i = 1; i <= 9; ++i) {
            setPosition(r, 153 + i, s.Laterality[i]);
            setPosition(r, 163 + i, s.RelatedOperation[i]);
            setPosition(r, 173 + i, s.DiagRVSCode[i]);
            setPosition(r, 183 + i, operationDateText(s.DateOfOperation[i]));
        }
        setPosition(r, 194, s.Form2FirstICDRVS);
        setPosition(r, 195, s.Form2SecondICDRVS);
    }
    setPosition(r, 86, state.CurrentIdNum);
    setPosition(r, 91, static_cast<double>(c.Diagnoses.size()));
    const bool fromForms = isFromFormsDate(admission);
    if (fromForms || !shared::atSite("DORQA")) setPosition(r, 92, membership);
    // Surgeon rows may write an operation date to this same position, so whichever call comes
    // later decides what it shows.
    if (settings.isAllowCashMeds) setPosition(r, 93, cashMeds);
    // Cleared first so that a look-up that finds nothing leaves them empty instead of printing the
    // codes of the previous claim.
    s.ClaimRVS.clear();
    s.ClaimIllnessCode.clear();
    LoadRVSAndIllnessCode(state.CurrentIdNum);
    if (!shared::atSite("KELV") || fromForms) {
        setPosition(r, 95, s.ClaimRVS);
        setPosition(r, 96, s.ClaimIllnessCode);
        setPosition(r, 97, shared::GetUserInitial().trimmed());
        setPosition(r, 98, state.PatientBirthDate.trimmed());
        // Past this point come only claims admitted from the forms date on for which the case-rate
        // date is not reached or not set.
        if (!fromForms || caseRate) return;
        if (shared::atSite("ZURB")) {
            // Positions 111 to 121 carry other values here than the ones LoadForm2ConfinementInfo
            // writes under the same numbers.
            const QString id = state.CurrentIdNum;
            setPosition(r, 111, shared::GetPayServiceOption());
            setPosition(r, 112, shared::GetPayToOption());
            setPosition(r, 113, shared::HasHemoNumber(id));
            setPosition(r, 114, GetBloodComponentTag(id));
            setPosition(r, 115, shared::GetERTag(id));
            setPosition(r, 116, shared::GetPackageName(id));
            setPosition(r, 117, HasEAOrECCharges(id));
            setPosition(r, 118, shared::GetTransDates());
            setPosition(r, 119, hideDoctor);
            setPosition(r, 120, GetSessionsText(id));
            setPosition(r, 121, GetBloodBagsText(id));
        }
        setPosition(r, 108, shared::HasPackage(state.CurrentIdNum));
        // Replaces the user's initials written to 97 above, so this has to stay the later of the
        // two.
        setPosition(r, 97, GetRoomClass(state.CurrentIdNum).trimmed());
        return;
    }
    // Site KELV, first generation.
    setPosition(r, 197, s.Diag[8]);
    setPosition(r, 198, s.Diag[9]);
    // Diagnoses 10 to 14 go to 96 to 100 and their codes to 103 to 107, which is why 14 are kept.
    // Surgeon and anesthesiologist rows write their dates to 99 and 100, and a cardiologist row
    // writes 101 to 107, so a call made later replaces these.
    for (int i = 0; i < 5; ++i) setPosition(r, 96 + i, s.Diag[10 + i]);
    setPosition(r, 199, s.ICD[8]);
    setPosition(r, 200, s.ICD[9]);
    for (int i = 0; i < 5; ++i) setPosition(r, 103 + i, s.ICD[10 + i]);
    // Both totals are running sums in the shared state and must start from 0, or a second print
    // would add to the first. The amounts by category go to 110 to 113 with their total at 114,
    // the discounts to 115 to 118 with theirs at 119.
    s.Form2HMOTotal = 0;
    s.Form2DiscountTotal = 0;
    for (int g = 1; g <= 4; ++g) {
        s.Form2HMOAmount[g] = shared::GetHMOAmount(state.CurrentIdNum, QString::number(g));
        s.Form2HMOTotal = currency(s.Form2HMOTotal + s.Form2HMOAmount[g]);
        setPosition(r, 109 + g, money(s.Form2HMOAmount[g]));
    }
    setPosition(r, 114, money(s.Form2HMOTotal));
    for (int g = 1; g <= 4; ++g) {
        s.Form2DiscountAmount[g] = shared::GetDiscountAmount(state.CurrentIdNum, QString::number(g));
        s.Form2DiscountTotal = currency(s.Form2DiscountTotal + s.Form2DiscountAmount[g]);
        setPosition(r, 114 + g, money(s.Form2DiscountAmount[g]));
    }
    setPosition(r, 119, money(s.Form2DiscountTotal));
    // The patient's share net of both deductions: a claim of 5,000 with a discount of 500 and
    // 1,500 from the HMO prints 3,000.
    for (int g = 1; g <= 4; ++g)
        setPosition(
            r, 39 + g,
            money(currency(a[g - 1].PatientClaim - (s.Form2DiscountAmount[g] + s.Form2HMOAmount[g]))));
    // The fifth category, bought outside, has no HMO or discount amount, so it prints in full. It
    // is still part of patientClaim, which keeps the total below equal to the sum of the five
    // lines.
    setPosition(r, 44, money(a[4].PatientClaim));
    setPosition(r, 47, money(currency(patientClaim - (s.Form2HMOTotal + s.Form2DiscountTotal))));
}

}  // namespace claimprint
