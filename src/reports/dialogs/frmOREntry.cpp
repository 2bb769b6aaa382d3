/*
 * Asks for a receipt number and sends it to frmView2 as report 15. Both buttons meet in
 * cmdOptions_Click, index 0 for OK and 1 for Cancel. OK starts disabled and is enabled by the
 * first text that is more than blanks.
 */
#include "frmOREntry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ReportRequest.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView2.h"

namespace reports {

frmOREntry::frmOREntry() : ReportDialog({"frmOREntry", "OR Number", 4500, 1500, 1500, /*escCloses=*/false}) {}

bool frmOREntry::setOwnRequest(const QString& key, const QVariant& value) {
    if (key != QLatin1String("ReportType")) return false;
    // Text that is no number converts to 0, and OK then does nothing, since only type 1 has a
    // report.
    setReportType(value.toInt());
    return true;
}

void frmOREntry::buildUi(QDialog& w, QVBoxLayout& layout) {
    layout.addWidget(new QLabel(QStringLiteral("Enter OR Number"), &w));
    txtORNumber = new QLineEdit(&w);
    txtORNumber->setObjectName(QStringLiteral("txtORNumber"));
    layout.addWidget(txtORNumber);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), &w);
    cmdOK->setObjectName(QStringLiteral("cmdOptions_0"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), &w);
    cmdCancel->setObjectName(QStringLiteral("cmdOptions_1"));
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    layout.addLayout(row);
    QObject::connect(cmdOK, &QPushButton::clicked, &w, [this] { cmdOptions_Click(0); });
    QObject::connect(cmdCancel, &QPushButton::clicked, &w, [this] { cmdOptions_Click(1); });
    // Once a receipt number has been typed, OK stays available.
    QObject::connect(txtORNumber, &QLineEdit::textChanged, &w, [this](const QString& text) {
        if (!text.trimmed().isEmpty()) cmdOK->setEnabled(true);
    });
}

// Runs after buildUi, which makes the button; each opening builds a new window, so OK starts
// disabled every time.
void frmOREntry::load() { cmdOK->setEnabled(false); }

void frmOREntry::cmdOptions_Click(int index) {
    if (index == 1) {
        window_->reject();
        return;
    }
    if (ReportType_ != 1) return;
    auto& view = reportviewer::frmView2::instance();
    view.setWhatReport(15);
    view.setORNumber(txtORNumber->text().trimmed());
    requestReport(view);
    // Reached once the report request returns, so the dialog stays behind the report and closes
    // after it.
    window_->accept();
}

}  // namespace reports
