/*
 * Collects a period, an account, a report type and a format, and requests one of three financial
 * reports. load() fills the company list, and cmdGenerate_Click() maps ReportType_ to a report
 * code and writes the choices into the shared frmView before the request. The account is sent for
 * type 13 alone. The account itself is cut from the list entry by companyAccount, which the
 * company report dialog also uses.
 */
#include "frmReportFinancial.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ReportRequest.h"
#include "frmReportCompany.h"
#include "report_store.h"
#include "reportviewer/frmView.h"
#include "shared/PickWidgets.h"

namespace reports {

frmReportFinancial::frmReportFinancial()
    : NumberedReportDialog({"frmReportFinancial", "DATE RANGE", 8115, 3300, 3300}) {}

void frmReportFinancial::buildUi(QDialog& w, QVBoxLayout& layout) {
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    addPeriodFrame(*left, QStringLiteral("&Report Period"));
    // The cast is unchecked, so the period frame's layout must remain a QBoxLayout. Top to bottom
    // makes the frame fit the narrow left column.
    static_cast<QBoxLayout*>(Period->layout())->setDirection(QBoxLayout::TopToBottom);
    addButtons(*left, QStringLiteral("Generate Report"));
    left->addStretch(1);
    QObject::connect(cmdGenerate, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
    columns->addLayout(left);

    auto* right = new QVBoxLayout;
    // The parent must already have a layout, which is why each group box gets its own before its
    // first button. Radio buttons with the same parent exclude one another, so the three boxes
    // hold three independent choices.
    auto radio = [](QWidget* parent, const char* name, const char* caption) {
        auto* b = new QRadioButton(QLatin1String(caption), parent);
        b->setObjectName(QLatin1String(name));
        parent->layout()->addWidget(b);
        return b;
    };
    Frame1 = new QGroupBox(QStringLiteral("Choose Account"), &w);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    new QHBoxLayout(Frame1);
    optCompany = radio(Frame1, "optCompany", "Company");
    optPersonal = radio(Frame1, "optPersonal", "Personal");
    cboCompany = new QComboBox(Frame1);
    cboCompany->setObjectName(QStringLiteral("cboCompany"));
    Frame1->layout()->addWidget(cboCompany);
    static_cast<QHBoxLayout*>(Frame1->layout())->setStretchFactor(cboCompany, 1);
    optCompany->setChecked(true);
    // The list starts enabled to match optCompany, which is checked above; these handlers follow
    // the user's later clicks.
    QObject::connect(optCompany, &QRadioButton::clicked, &w, [this] { cboCompany->setEnabled(true); });
    QObject::connect(optPersonal, &QRadioButton::clicked, &w, [this] { cboCompany->setEnabled(false); });
    right->addWidget(Frame1);
    auto* frame2 = new QGroupBox(QStringLiteral("Report Type"), &w);
    frame2->setObjectName(QStringLiteral("Frame2"));
    new QHBoxLayout(frame2);
    optAll = radio(frame2, "optAll", "ALL");
    optPaid = radio(frame2, "optPaid", "Paid");
    optUnPaid = radio(frame2, "optUnPaid", "UnPaid/UnderPaid");
    optRefund = radio(frame2, "optRefund", "Refund");
    optAll->setChecked(true);
    right->addWidget(frame2);
    auto* frame3 = new QGroupBox(QStringLiteral("Report Format"), &w);
    frame3->setObjectName(QStringLiteral("Frame3"));
    new QHBoxLayout(frame3);
    OptOld = radio(frame3, "OptOld", "Old");
    OptNew = radio(frame3, "OptNew", "New");
    OptOld->setChecked(true);
    right->addWidget(frame3);
    columns->addLayout(right, 1);
    layout.addLayout(columns);
}

void frmReportFinancial::load() { LoadCompanyCombo(); }

void frmReportFinancial::LoadCompanyCombo() {
    shared::WaitCursor hourglass;
    cboCompany->clear();
    cboCompany->addItems(store::companies());
    // Leaves no company chosen, where filling the list would otherwise select the first.
    cboCompany->setCurrentIndex(-1);
}

void frmReportFinancial::cmdGenerate_Click() {
    // 11 gives 75, 12 gives 76 and 13 gives 77. Another type gives 0 and ends the method before
    // the shared view is touched.
    const int code = ReportType_ == 11 ? 75 : ReportType_ == 12 ? 76 : ReportType_ == 13 ? 77 : 0;
    if (!code) return;
    generating([&] {
        auto& view = reportviewer::frmView::instance();
        view.setWhatReport(code);
        view.setStartDate(startDate());
        view.setEndDate(endDate());
        view.setFinancialReportFormat(OptOld->isChecked() ? QStringLiteral("OLD") : QStringLiteral("NEW"));
        // One button of the group is checked from the start and they exclude one another, so
        // reaching the last case means that Refund is chosen.
        view.setFinanceReport(optAll->isChecked()      ? QStringLiteral("A")
                              : optUnPaid->isChecked() ? QStringLiteral("U")
                              : optPaid->isChecked()   ? QStringLiteral("P")
                                                       : QStringLiteral("R"));
        // The account column is read 15 characters wide here instead of the default 10. The word
        // PERSONAL takes the place of an account when the personal option is chosen.
        if (ReportType_ == 13)
            view.setCompanyID(optCompany->isChecked() ? companyAccount(cboCompany->currentText(), 15)
                                                      : QStringLiteral("PERSONAL"));
        requestReport(view);
    });
}

}  // namespace reports
