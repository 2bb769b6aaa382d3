/*
 * Shows or prints the report waiting in ViewerReport, tied to the window's visibility. Becoming
 * visible loads the report through Form_Load, which also fits the zoom to the page; hiding
 * releases it everywhere. The same window can therefore be shown again later with another report.
 */
#include "BareReportViewer.h"

#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "ReportGlobals.h"
#include "ReportWindow.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Dialogs.h"

namespace reportviewer {

BareReportViewer::BareReportViewer(const QString& objectName, QWidget* parent) : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    installReportFormatting();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CRViewer1 = new report::CRViewer(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    // A failure on a later page reads as one on the first.
    CRViewer1->setFailureTeller(
        [](const QString& description) { ui::msgBox(description, ui::Buttons::Ok, {}, ui::Icon::Critical); });
    layout->addWidget(CRViewer1);
    resize(960, 720);
}

BareReportViewer::~BareReportViewer() = default;

void BareReportViewer::setVisible(bool visible) {
    if (visible && !loaded_) {
        // Set before loading, so that a second show request during the load does not load or print
        // twice.
        loaded_ = true;
        Form_Load();
    }
    QDialog::setVisible(visible);
    if (!visible && loaded_) {
        loaded_ = false;
        // The viewer holds a plain pointer, so it lets go before the shared pointers that keep the
        // report alive are reset.
        CRViewer1->setReportSource(nullptr);
        shown_.reset();
        ViewerReport().reset();
    }
}

void BareReportViewer::Form_Load() {
    // A shared copy keeps the report alive for this window even if ViewerReport is given another
    // one meanwhile.
    shown_ = ViewerReport();
    CRViewer1->setReportSource(shown_.get());
    CRViewer1->setShowGroupTree(showGroupTree_);
    // Nothing to show: the window opens with an empty viewer.
    if (!shown_) return;
    try {
        fitPageWidth();
        if (directPrint_)
            CRViewer1->PrintReport();
        else
            CRViewer1->ViewReport();
    } catch (const std::exception& e) {
        // The failure ends here, so the window still opens after the message.
        ui::msgBox(report::describeFailure(e), ui::Buttons::Ok, {}, ui::Icon::Critical);
    }
}

void BareReportViewer::fitPageWidth() {
    const double pagePoints = shown_->pageSize().width();
    if (pagePoints <= 0) return;
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    // The window is not laid out yet: its own width, less the group tree and the scroll bar.
    const double available = std::max(200, width() - (showGroupTree_ ? 180 : 0) - 48);
    // Points become pixels at 72 to the inch. A page 612 points wide at 96 dpi takes 816 pixels; a
    // 960 pixel window without the tree leaves 912, so the zoom is 111 percent.
    const int percent = static_cast<int>(available * 100.0 / (pagePoints * dpi / 72.0));
    CRViewer1->setZoom(std::clamp(percent, 25, 400));
}

}  // namespace reportviewer
