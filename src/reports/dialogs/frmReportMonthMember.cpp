/*
 * Requests a report over a range of months for one member type. The choices go from the dialog
 * into the shared frmView2, which is then asked for report 16. The period is sent as months, not
 * as days.
 */
#include "frmReportMonthMember.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ReportRequest.h"
#include "frmReportOR.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView2.h"

namespace reports {

frmReportMonthMember::frmReportMonthMember()
    : NumberedReportDialog({"frmReportMonthMember", "Monthly Receivable", 5400, 4755, 3315}) {}

void frmReportMonthMember::buildUi(QDialog& w, QVBoxLayout& layout) {
    addMemberTypeFrame(layout, QStringLiteral("Frame3"), QStringLiteral("Type"), false);
    addPeriodFrame(layout, QStringLiteral("&Report Period"));
    addStartingNumber(layout)->setObjectName(QStringLiteral("Frame1"));
    auto* frame2 = new QGroupBox(&w);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* animation = new QLabel(frame2);
    animation->setObjectName(QStringLiteral("Animation1"));
    (new QVBoxLayout(frame2))->addWidget(animation);
    layout.addWidget(frame2);
    addButtons(layout, QStringLiteral("&Generate"));
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate_0"));
    cmdGeneratePart2 = new QPushButton(QStringLiteral("Generate Part &2"), &w);
    cmdGeneratePart2->setObjectName(QStringLiteral("cmdGenerate_1"));
    // Puts the second button in the row that addButtons has just added, found as the last item of
    // the layout. This must therefore come before addDescriptionFrame adds to the layout.
    layout.itemAt(layout.count() - 1)->layout()->addWidget(cmdGeneratePart2);
    QObject::connect(cmdGenerate, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
    QObject::connect(cmdGeneratePart2, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
    addDescriptionFrame(layout);
}

void frmReportMonthMember::load() {
    // The label is found by the name given in buildUi() and dereferenced at once, so that name
    // must match.
    loadAnimationClip(*window_->findChild<QLabel*>(QStringLiteral("Animation1")));
}

void frmReportMonthMember::cmdGenerate_Click() {
    // Without a member type the method ends before the view is touched.
    if (!haveMemberType()) return;
    const QString agency = memberTypeName();
    generating([&] {
        auto& view = reportviewer::frmView2::instance();
        view.setWhatReport(16);
        // The day is dropped: 15 March 2024 is sent as "03/2024". Two dates within one month
        // therefore request that same month as start and end.
        view.setStartDate(dpStart->date().toString(QStringLiteral("MM/yyyy")));
        view.setEndDate(dpEnd->date().toString(QStringLiteral("MM/yyyy")));
        view.setMedicType(memberTypePosition());
        view.setAgency(agency);
        requestReport(view);
    });
}

}  // namespace reports
