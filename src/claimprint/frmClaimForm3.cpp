/*
 * Shows one claim's number, name and discharge date and sends either side of its form to the
 * shared report viewer. The caller sets the three values before showing the window; showEvent
 * copies them into the labels, and each print button passes the stored number on with a report
 * type for its side.
 */
#include "frmClaimForm3.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"

namespace claimprint {

frmClaimForm3::frmClaimForm3(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmClaimForm3"));
    buildUi();
}

// The QPointer turns null when the window is deleted, so a later call builds a new one. Deletion
// is tied to aboutToQuit because a widget must not outlive the application object.
frmClaimForm3& frmClaimForm3::instance() {
    static QPointer<frmClaimForm3> window;
    if (!window) {
        window = new frmClaimForm3();
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window.data(),
                         [] { delete window.data(); });
    }
    return *window;
}

// Label 0 is the title, 1 to 3 are captions and 4 to 6 the values, so grid row i pairs label 1 + i
// with 4 + i. The texts given to 4 to 6 are replaced on show.
void frmClaimForm3::buildUi() {
    setWindowTitle(QString());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const char* texts[] = {"Claim Form 3 Printing................",
                           "Admission No.:",
                           "Patient Name:",
                           "Date Discharged:",
                           "IDNum",
                           "Patient",
                           "DCR"};
    for (int i = 0; i < 7; ++i) {
        lblHeading[i] = new QLabel(QString::fromLatin1(texts[i]), this);
        lblHeading[i]->setObjectName(QStringLiteral("lblHeading_%1").arg(i));
    }
    QFont heading = lblHeading[0]->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    lblHeading[0]->setFont(heading);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading[0]);
    auto* shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(shape);
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(lblHeading[1 + i], i, 0);
        QFont bold = lblHeading[4 + i]->font();
        bold.setBold(true);
        lblHeading[4 + i]->setFont(bold);
        grid->addWidget(lblHeading[4 + i], i, 1);
    }
    grid->setColumnStretch(1, 1);
    layout->addWidget(shape);
    auto* buttons = new QHBoxLayout;
    const char* captions[] = {"Print Claim Form 3 Front", "Print Claim Form 3 Back"};
    for (int i = 0; i < 2; ++i) {
        cmdPrint[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdPrint[i]->setObjectName(QStringLiteral("cmdPrint_%1").arg(i));
        buttons->addWidget(cmdPrint[i]);
        connect(cmdPrint[i], &QPushButton::clicked, this, [this, i] { cmdPrint_Click(i); });
    }
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);
    resize(440, 200);
}

// The setters do not touch the labels, so a value changed while the window is open appears at the
// next show. The leading space is for display and is not stored.
void frmClaimForm3::showEvent(QShowEvent* event) {
    lblHeading[4]->setText(QLatin1Char(' ') + IdNum_);
    lblHeading[5]->setText(QLatin1Char(' ') + PatientName_);
    lblHeading[6]->setText(QLatin1Char(' ') + DCRDate_);
    QDialog::showEvent(event);
}

// Both sides use report code 64; the type tells them apart, 1 for index 0 (front) and 2 for index
// 1 (back). The number comes from the stored value, not from the label.
void frmClaimForm3::cmdPrint_Click(int index) {
    auto& view = reportviewer::frmView::instance();
    view.setReportType(index == 0 ? 1 : 2);
    view.setWhatReport(64);
    view.setIdNum(IdNum_.trimmed());
    ui::showModal(view);
}

}  // namespace claimprint
