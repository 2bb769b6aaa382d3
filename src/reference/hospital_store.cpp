/*
 * Reads the two rows behind the hospital information window and later stores the edits made to
 * them. showHospital reads both as they stand, row() turns the settings row into typed fields, and
 * saveHospital lays the typed values over copies of the same two rows. The save therefore needs
 * the HospitalShown that the window opened with, not a fresh read, or a change by another user
 * would pass unnoticed. Columns are matched to values by position, through the two name lists and
 * the enum.
 */
#include "hospital_store.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"

namespace reference {

namespace {

// The order is shared with the values in showHospital and, for the first five, with the typed list
// in saveHospital; a name moved here must move there too.
const QStringList kParticulars = {
    QStringLiteral("HospitalName"), QStringLiteral("Address"),      QStringLiteral("AccreditationNumber"),
    QStringLiteral("Beds"),         QStringLiteral("Category"),     QStringLiteral("Street"),
    QStringLiteral("Barangay"),     QStringLiteral("Municipality"), QStringLiteral("Province"),
    QStringLiteral("ZipCode")};
const QStringList kSettings = {QStringLiteral("PCF"),
                               QStringLiteral("AccountNum"),
                               QStringLiteral("NewBornPackageID"),
                               QStringLiteral("Administrator"),
                               QStringLiteral("AdminTitle"),
                               QStringLiteral("FormsImplementationDate"),
                               QStringLiteral("BenefitsImplementationDate"),
                               QStringLiteral("ActivatePhase1"),
                               QStringLiteral("ActivatePhase1_2"),
                               QStringLiteral("isAllowShowReportDescription"),
                               QStringLiteral("MSSD")};
// Positions in kSettings and in the values read with it, counted from 0: Phase1 is 7 and picks
// "ActivatePhase1". A new column needs its name and its enumerator at the same place.
enum Setting {
    Pcf,
    Account,
    Package,
    Administrator,
    AdminTitle,
    FormsDate,
    BenefitsDate,
    Phase1,
    Phase1_2,
    ReportDescription,
    Mssd
};

// Keeps an unset switch apart from one turned off: null or blank gives no value, 0 gives false,
// any other number true.
std::optional<bool> switchOf(const db::Value& v) {
    if (v.isNull() || v.toText().trimmed().isEmpty()) return std::nullopt;
    return v.toInt() != 0;
}
db::Value switchValue(const std::optional<bool>& s) { return s ? db::Value(*s ? 1 : 0) : db::Value(); }
// The time is fixed at midnight, so 5 March 2024 becomes "2024-03-05 00:00:00"; an invalid date
// becomes null.
db::Value dateValue(const QDate& d) {
    return d.isValid() ? db::Value(d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"))
                       : db::Value();
}

}  // namespace

HospitalShown showHospital() {
    db::Connection& c = shared::app().db();
    // The particulars as the hospital system gives them now: its own row, or what it reads in
    // their place while it has none (stored as read once the clerk changes one of them).
    const hospital::ClaimHospital h = shared::ClaimRecord().Hospital();
    HospitalShown shown;
    shown.particulars =
        db::showRow(c, QStringLiteral("The hospital's particulars record"),
                    QStringLiteral("Medicare.tbMedHospitalProfile"), {}, {}, kParticulars,
                    db::Params{h.HospitalName, h.Address, h.AccreditationNumber, h.Beds, h.Category, h.Street,
                               h.Barangay, h.Municipality, h.Province, h.ZipCode});
    // Nothing stands in for missing settings, so one default value per column is passed.
    shown.settings = db::showRow(c, QStringLiteral("The hospital's settings record"),
                                 QStringLiteral("Medicare.tbMedHospital"), {}, {}, kSettings,
                                 db::Params(static_cast<std::size_t>(kSettings.size())));
    return shown;
}

std::optional<HospitalSettingsRow> HospitalShown::row() const {
    const db::Params& v = settings.shown;
    // The indexing below needs all eleven values, so a list of any other length ends here.
    if (v.size() != static_cast<std::size_t>(kSettings.size())) return std::nullopt;
    HospitalSettingsRow r;
    r.pcf = v[Pcf].toDouble();
    r.accountNum = v[Account].toText();
    r.newBornPackageId = v[Package].toText();
    r.administrator = v[Administrator].toText();
    r.adminTitle = v[AdminTitle].toText();
    // Only the day is kept; dateValue puts midnight back on saving.
    r.formsDate = db::dateTimeOrInvalid(v[FormsDate]).date();
    r.benefitsDate = db::dateTimeOrInvalid(v[BenefitsDate]).date();
    r.activatePhase1 = switchOf(v[Phase1]);
    r.activatePhase1_2 = switchOf(v[Phase1_2]);
    r.showReportDescription = switchOf(v[ReportDescription]);
    r.mssd = v[Mssd].toText();
    return r;
}

void saveHospital(const HospitalShown& shown, const HospitalInfoSave& i) {
    // The edits go into copies, so the caller still holds the values first shown if the save
    // throws.
    db::ShownRow particulars = shown.particulars;
    const db::Params typed{i.hospitalName, i.address, i.accreditation, i.beds, i.category};
    // The window shows and edits the first five; the address's parts go on as read.
    for (int k = 0; k < 5; ++k) particulars.want(kParticulars.at(k), typed[static_cast<std::size_t>(k)]);
    db::ShownRow settings = shown.settings;
    const HospitalSettingsRow& s = i.settings;
    settings.want(kSettings.at(Pcf), s.pcf);
    settings.want(kSettings.at(Account), s.accountNum);
    settings.want(kSettings.at(Package), s.newBornPackageId);
    settings.want(kSettings.at(Administrator), s.administrator);
    settings.want(kSettings.at(AdminTitle), s.adminTitle);
    // With the flag set, an invalid date is passed on as null; without it the column is not
    // touched at all.
    if (i.formsDateSet) settings.want(kSettings.at(FormsDate), dateValue(s.formsDate));
    if (i.benefitsDateSet) settings.want(kSettings.at(BenefitsDate), dateValue(s.benefitsDate));
    // Switches need no such flag, since one without a value goes back as the null it was read
    // from.
    settings.want(kSettings.at(Phase1), switchValue(s.activatePhase1));
    settings.want(kSettings.at(Phase1_2), switchValue(s.activatePhase1_2));
    settings.want(kSettings.at(ReportDescription), switchValue(s.showReportDescription));
    settings.want(kSettings.at(Mssd), s.mssd);
    db::writeShownRows(shared::app().db(), {particulars, settings});
}

}  // namespace reference
