/*
 * Carries out the report window's menu entries against the real dialogs and windows. A dispatch
 * calls set for each value and then show for the target. Values for a dialog or report window are
 * handed on at once to the object found by name, while the blank form's number and the hourglass
 * wait in this object until show uses them. The same object therefore has to receive an entry's
 * values and its show.
 */
#include "ReportTargets.h"

#include <optional>
#include <stdexcept>

#include "claimprint/Form2Print.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "reports/dialogs/ReportDialog.h"
#include "reports/dialogs/ReportDialogs.h"
#include "reports/dialogs/ReportRequest.h"
#include "reports/summary/frmMonthlySummary.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView2.h"
#include "reportviewer/frmView3.h"
#include "shared/ErrorBox.h"
#include "shared/PickWidgets.h"

namespace reports {

namespace {

// Null means the name is no report window. The callers rely on that to try this lookup after the
// others and to fall through when it fails.
reportviewer::ReportWindow* reportWindowNamed(const QString& name) {
    if (name == QLatin1String("frmView")) return &reportviewer::frmView::instance();
    if (name == QLatin1String("frmView2")) return &reportviewer::frmView2::instance();
    if (name == QLatin1String("frmView3")) return &reportviewer::frmView3::instance();
    return nullptr;
}

// The windows of the entries that this program does not have yet.
QString missingWindowText(const QString& target) {
    if (target == QLatin1String("frmORList")) return QStringLiteral("The list of official receipts");
    if (target == QLatin1String("frmMedPaymentByPatient")) return QStringLiteral("Payments by patient");
    if (target == QLatin1String("frmGenerateQO")) return QStringLiteral("The quality objective");
    if (target == QLatin1String("frmMonthlySummary"))
        return QStringLiteral("The monthly summary of activities");
    return QStringLiteral("The report dialog %1").arg(target);
}

}  // namespace

void ReportTargets::set(const QString& target, const QString& key, const QVariant& value) {
    // Tested before the target, so the hourglass is kept here for whichever target it comes with
    // and is never passed on as a request property.
    if (key == QLatin1String("Hourglass")) {
        hourglass_ = value.toBool();
        return;
    }
    if (target == QLatin1String("PrintBlankForm")) {
        blankForm_ = value.toInt();
        return;
    }
    if (ReportDialog* dialog = findReportDialog(target)) {
        dialog->setRequest(key, value);
        return;
    }
    if (reportviewer::ReportWindow* view = reportWindowNamed(target)) {
        if (key == QLatin1String("WhatReport")) return view->setWhatReport(value.toInt());
        if (key == QLatin1String("ReportType")) return view->setReportType(value.toInt());
    }
    // The request values of a window this program does not have go nowhere.
}

void ReportTargets::show(const QString& target) {
    try {
        if (target == QLatin1String("PrintBlankForm")) {
            claimprint::PrintBlankForm(blankForm_);
        } else if (ReportDialog* dialog = findReportDialog(target)) {
            dialog->Show();
        } else if (target == QLatin1String("frmMonthlySummary")) {
            frmMonthlySummary::Show();
        } else if (reportviewer::ReportWindow* view = reportWindowNamed(target)) {
            // The optional keeps the wait cursor alive until showModal returns, since it is
            // destroyed at the end of this branch. The flag is cleared before showing, so one
            // entry's hourglass does not carry over to the next report.
            std::optional<shared::WaitCursor> wait;
            if (hourglass_) wait.emplace();
            hourglass_ = false;
            ui::showModal(*view);
        } else {
            ui::msgBox(
                QStringLiteral("%1 is not available yet in this program.").arg(missingWindowText(target)),
                ui::Buttons::Ok, QStringLiteral("Message"), ui::Icon::Information);
        }
    } catch (const db::DbError& e) {
        // Reports the database error here, because show runs from a menu action's slot and Qt does
        // not support exceptions leaving a slot.
        shared::showDbError(e);
    }
}

}  // namespace reports
