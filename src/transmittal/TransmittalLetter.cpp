/*
 * Copies a letter request, the selected member type, the signatory and the user session into the
 * shared report viewer, then opens it modally. The viewer is one shared instance, so a field
 * skipped here keeps what it held before.
 */
#include "TransmittalLetter.h"

#include "TransmittalRules.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"

namespace transmittal {

void showTransmittalLetter(const LetterRequest& r) {
    auto& view = reportviewer::frmView::instance();
    auto& types = shared::MemberTypeTable();
    auto& claim = shared::ClaimRecord();
    const auto& session = shared::app().userSession();
    // A negative option, the default, leaves the viewer's report option untouched.
    if (r.reportOption >= 0) view.setReportOption(r.reportOption);
    view.setWhatReport(3);
    view.setStartCount(QString::number(r.count));
    if (!r.caseTypeSite) {
        view.setAddress1(types.OfficeAddress1());
        view.setAddress2(types.OfficeAddress2());
        view.setMedicType(types.SelectedTypeName().trimmed());
    } else {
        view.setCaseTypeName(r.caseTypeName);
        view.setisHemo(r.hemo);
        view.setisVoluntary(r.voluntary);
    }
    // Must follow the member-type branch, because it overrides the type name set there; hemo wins
    // if both marks are set.
    if (shared::app().settings.SiteCode == QLatin1String("DORQA")) {
        if (r.hemoOption)
            view.setMedicType(QStringLiteral("HEMODIALYSIS"));
        else if (r.chemoOption)
            view.setMedicType(QStringLiteral("CHEMOTHERAPY"));
    }
    if (r.withCaption) view.setCaptionName(captionName(r.outright, r.firstIdNum));
    if (!r.caseTypeSite)
        view.setTitle(QStringLiteral("Transmittal Letter (") + types.SelectedTypeName().trimmed() +
                      QStringLiteral(" Members)"));
    if (r.withUserName) view.setUserName(session.EmployeeName());
    view.setUserID(session.EmployeeCode());
    view.setSignatory(claim.Signatory().SignatoryName.toUpper());
    view.setOffCap(claim.Signatory().SignatoryPosition);
    view.setDateSigned(r.date.toString(QStringLiteral("MM/dd/yyyy")));
    view.setDirect(r.direct);
    if (r.tentative) {
        // Cleared explicitly, since the shared viewer could still hold the number of an earlier
        // letter.
        view.setTransmittalNum(QString());
    } else {
        view.setRefiled(r.refiled);
        view.setTransmittalNum(r.transmittalNum.trimmed());
        view.setPatientType(QString::number(r.patientType));
        // Carries only whether this is an eClaims letter, as the text "True" or "False", not a
        // tracking number.
        view.setTrackingNumber(r.eClaims ? QStringLiteral("True") : QStringLiteral("False"));
    }
    ui::showModal(view);
}

}  // namespace transmittal
