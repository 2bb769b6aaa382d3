#include "hospital_store.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"

namespace reference {

namespace {
std::optional<bool> switchOf(const db::Value& v) {
    if (v.isNull() || v.toText().trimmed().isEmpty()) return std::nullopt;
    return v.toInt() != 0;
}
db::Value switchValue(const std::optional<bool>& s) { return s ? db::Value(*s ? 1 : 0) : db::Value(); }
}  // namespace

std::optional<HospitalSettingsRow> loadHospitalSettings() {
    const db::Recordset rs = shared::app().db().query(
        QStringLiteral(
            "SELECT ifnull(PCF, 0) AS PCF, ifnull(AccountNum, '') AS AccountNum, "
            "ifnull(NewBornPackageID, '') AS PackageID, ifnull(Administrator, '') AS Administrator, "
            "ifnull(AdminTitle, '') AS AdminTitle, FormsImplementationDate, BenefitsImplementationDate, "
            "ActivatePhase1, ActivatePhase1_2, isAllowShowReportDescription, ifnull(MSSD, '') AS MSSD "
            "FROM Medicare.tbMedHospital LIMIT 1"),
        {}, QStringLiteral("frmHospInfo.Form_Load"));
    if (rs.isEmpty()) return std::nullopt;
    HospitalSettingsRow r;
    r.pcf = rs[QStringLiteral("PCF")].toDouble();
    r.accountNum = rs[QStringLiteral("AccountNum")].toText();
    r.newBornPackageId = rs[QStringLiteral("PackageID")].toText();
    r.administrator = rs[QStringLiteral("Administrator")].toText();
    r.adminTitle = rs[QStringLiteral("AdminTitle")].toText();
    r.formsDate = rs[QStringLiteral("FormsImplementationDate")].toDate();
    r.benefitsDate = rs[QStringLiteral("BenefitsImplementationDate")].toDate();
    r.activatePhase1 = switchOf(rs[QStringLiteral("ActivatePhase1")]);
    r.activatePhase1_2 = switchOf(rs[QStringLiteral("ActivatePhase1_2")]);
    r.showReportDescription = switchOf(rs[QStringLiteral("isAllowShowReportDescription")]);
    r.mssd = rs[QStringLiteral("MSSD")].toText();
    return r;
}

void saveHospitalSettings(const HospitalInfoSave& i) {
    const HospitalSettingsRow& s = i.settings;
    auto date = [](const QDate& d) {
        return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    };
    shared::app().db().call(QStringLiteral("Medic_UpdateHospitalInfo"),
                            {i.hospitalName, i.address, i.accreditation, i.beds, i.category, s.pcf,
                             s.accountNum, s.newBornPackageId, s.administrator, s.adminTitle,
                             date(s.formsDate), date(s.benefitsDate), switchValue(s.activatePhase1),
                             switchValue(s.activatePhase1_2), switchValue(s.showReportDescription), s.mssd});
}

}  // namespace reference
