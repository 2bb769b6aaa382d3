#include "ReportTargets.h"

#include <optional>
#include <stdexcept>

#include "claimprint/Form2Print.h"
#include "payments/frmMedPaymentByPatient.h"
#include "payments/frmORList.h"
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
#include "transmittal/frmGenerateQO.h"

namespace reports {

namespace {

reportviewer::ReportWindow* reportWindowNamed(const QString& name) {
    if (name == QLatin1String("frmView")) return &reportviewer::frmView::instance();
    if (name == QLatin1String("frmView2")) return &reportviewer::frmView2::instance();
    if (name == QLatin1String("frmView3")) return &reportviewer::frmView3::instance();
    return nullptr;
}

}  // namespace

void ReportTargets::set(const QString& target, const QString& key, const QVariant& value) {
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
    if (target == QLatin1String("frmORList")) {
        auto& list = payments::frmORList::instance();
        if (key == QLatin1String("DescriptionType")) return list.setDescriptionType(value.toInt());
        if (key == QLatin1String("ReportType")) return list.setReportType(value.toInt());
    }
    if (target == QLatin1String("frmMedPaymentByPatient")) {
        auto& list = payments::frmMedPaymentByPatient::instance();
        if (key == QLatin1String("ReportType")) return list.setReportType(value.toString());
        if (key == QLatin1String("FromReport")) return list.setFromReport(value.toBool());
    }
    throw std::invalid_argument(QStringLiteral("%1 has no request value %2").arg(target, key).toStdString());
}

void ReportTargets::show(const QString& target) {
    try {
        if (target == QLatin1String("PrintBlankForm")) {
            claimprint::PrintBlankForm(blankForm_);
        } else if (ReportDialog* dialog = findReportDialog(target)) {
            dialog->Show();
        } else if (target == QLatin1String("frmMonthlySummary")) {
            frmMonthlySummary::Show();
        } else if (target == QLatin1String("frmORList")) {
            ui::showModal(payments::frmORList::instance());
        } else if (target == QLatin1String("frmMedPaymentByPatient")) {
            ui::showModal(payments::frmMedPaymentByPatient::instance());
        } else if (target == QLatin1String("frmGenerateQO")) {
            transmittal::frmGenerateQO::instance().Show();
        } else if (reportviewer::ReportWindow* view = reportWindowNamed(target)) {
            std::optional<shared::WaitCursor> wait;
            if (hourglass_) wait.emplace();
            hourglass_ = false;
            ui::showModal(*view);
        } else {
            throw std::invalid_argument(QStringLiteral("No window %1 to show").arg(target).toStdString());
        }
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

}  // namespace reports
