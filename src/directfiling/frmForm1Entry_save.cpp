// The member's Form 1 window: the save, the online member check and Refresh.

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "directfiling/form1_rules.h"
#include "directfiling/form1_store.h"
#include "directfiling/frmForm1Entry.h"
#include "entry/common/EntryHelpers.h"
#include "entry/common/OptionCodes.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "rights/SupervisorValidation.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/HospitalComponents.h"

namespace directfiling {

bool frmForm1Entry::SaveForm1() {
    // A Form 1 without its patient or its member cannot be stored: said before the supervisor is
    // asked.
    if (txtPatInfo[0]->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Search for the patient whose Form 1 this is first."), ui::Buttons::Ok,
                   QStringLiteral("Medicare"), ui::Icon::Exclamation);
        TextSearch->setFocus();
        return false;
    }
    if (txtMemNumber->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Enter the member's number. Nothing was saved."), ui::Buttons::Ok,
                   QStringLiteral("Medicare"), ui::Icon::Exclamation);
        txtMemNumber->setFocus();
        return false;
    }
    // A row the save cannot store is refused, never dropped while the window closes as saved.
    if (const QString why = otherHospitalRowWithoutHospitalRefusal(
            geList->Rows(), [this](int r, int c) { return geList->TextMatrix(r, c); });
        !why.isEmpty()) {
        ui::msgBox(why, ui::Buttons::Ok, QStringLiteral("Medicare"), ui::Icon::Exclamation);
        return false;
    }
    if (!rights::supervisorAllows(QStringLiteral("Save Form 1"))) return false;
    form1store::Form1 f;
    f.idNum = txtPatInfo[0]->text();
    f.hospNum = txtPatInfo[1]->text();
    f.member = memberNow();
    f.shown = memberShown_;
    f.shownOnFile = memberShownOnFile_;
    int relationship = -1;
    for (int i = 0; i < 4; ++i)
        if (optRelative[i]->isChecked()) relationship = i;
    f.relationship = entry::codes::relationshipCode(relationship);
    // A row typed here takes its grid position as its number, or, where rows stored without a
    // number stand above it (or one was deleted), the number after the highest the window shows:
    // its position may be a number a stored row holds.
    int highestShown = 0;
    for (const form1store::OtherHospitalRow& shown : otherHospitalsShown_)
        if (!shown.unnumbered) highestShown = std::max(highestShown, shown.orderNumber.trimmed().toInt());
    int typed = 0;
    for (int r = 1; r < geList->Rows(); ++r) {
        // Only a wholly empty row is left without a hospital here.
        if (geList->TextMatrix(r, 2).trimmed().isEmpty()) continue;
        form1store::OtherHospitalRow row;
        row.period = geList->TextMatrix(r, 1);
        row.hospitalName = geList->TextMatrix(r, 2);
        // An amount is read as Enter reads it, whether or not the clerk pressed Enter.
        for (int k = 0; k < 7; ++k) row.amounts[k] = amountCell(geList->TextMatrix(r, 3 + k));
        row.orderNumber = geList->TextMatrix(r, 11).trimmed().isEmpty()
                              ? QString::number(std::max(r, highestShown + ++typed))
                              : geList->TextMatrix(r, 11);
        f.otherHospitals.push_back({row, otherHospitalShown(r)});
    }
    if (!written([&] {
            try {
                form1store::saveForm1(f, shared::atSite("QOR"), loadedStamp_);
            } catch (const hospital::MemberFilesError& e) {
                e.forgetShown(memberShown_, memberShownOnFile_);
                throw;
            }
        }))
        return false;
    // The rows now stored keep their numbers for a deletion or a later save; the member as stored
    // is what a later save of this window compares with.
    markMemberShown(f.member);
    LoadOtherHospitalConfinements();
    return true;
}

void frmForm1Entry::cmdCheckMDR_Click() {
    if (!SaveForm1()) return;
    if (!shared::app().settings.ActivatePhase1) {
        close();
        return;
    }
    runOnlineCheck();
}

void frmForm1Entry::runOnlineCheck() {
    hospital::OnlineMemberCheck& check = entry::helpers::connected(shared::OnlineMemberCheck());
    check.Session = &shared::app().userSession();
    check.Reset();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fraWait->show();
    cmdCheckMDR->setEnabled(false);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    check.MemberNumber = checkMemberNumber(txtMemNumber->text());
    check.MemberDigits = checkMemberDigits(txtMemNumber->text());
    check.HospitalCode = shared::app().settings.HospitalCode;
    check.HospitalName = shared::ClaimRecord().Hospital().HospitalName;
    check.TotalActualCharges = 0;
    check.TotalClaim = 0;
    check.Mode = 0;
    // The hourglass, the wait frame and the button stay until the check returns, however it ends.
    struct Waiting {
        QWidget* frame;
        QWidget* button;
        ~Waiting() {
            frame->hide();
            button->setEnabled(true);
            QApplication::restoreOverrideCursor();
        }
    } waiting{fraWait, cmdCheckMDR};
    check.Check(txtPatInfo[0]->text().trimmed());
}

void frmForm1Entry::btnRefresh_Click() {
    if (!rights::supervisorAllows(QStringLiteral("Refresh Form 1"))) return;
    if (ui::msgBox(QStringLiteral("Are you sure?"), ui::Buttons::YesNo, QStringLiteral("WARNING"),
                   ui::Icon::None) != ui::Answer::Yes)
        return;
    // A Form 1 another clerk saved since the window opened is not the one the clerk chose to
    // remove: refused, and nothing deleted.
    if (!written([this] {
            db::writeIfClaimUnchanged(shared::conn(), loadedStamp_, [this] {
                shared::conn().call(QStringLiteral("Medicare..Medic_DeleteForm1Entry"),
                                    {txtPatInfo[0]->text().trimmed()});
            });
        }))
        return;
    close();
}

bool frmForm1Entry::written(const std::function<void()>& write) {
    try {
        write();
        return true;
    } catch (const db::ClaimChangedError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
    return false;
}

}  // namespace directfiling
