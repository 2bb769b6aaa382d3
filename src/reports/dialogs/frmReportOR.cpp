/*
 * Runs the dialog that asks for report 65 for one date and one operating-room section. The report
 * window is sent only the report number; the date and section are fetched through a callback that
 * the constructor registers and the destructor clears. Generating therefore stores both choices in
 * the dialog first and requests the report last. The combo is filled, and Generate acts, for
 * report type 1 alone.
 */
#include "frmReportOR.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogRules.h"
#include "ReportRequest.h"
#include "platform/ui/Dialogs.h"
#include "report_store.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"

namespace reports {

// The movie is created as a child of the label, so it is freed with it, even when the clip turns
// out to be unreadable. Hiding the label's parent takes the whole frame out of view, not just the
// label.
void loadAnimationClip(QLabel& animation) {
    const QString clip = QDir(shared::app().programFolder).filePath(QStringLiteral("i_icon.avi"));
    auto* movie = QFileInfo::exists(clip) ? new QMovie(clip, QByteArray(), &animation) : nullptr;
    if (movie && movie->isValid()) {
        animation.setMovie(movie);
        movie->start();
        return;
    }
    // A clip that is missing, or that no player here reads, leaves no empty frame behind.
    if (animation.parentWidget()) animation.parentWidget()->hide();
}

// The callback captures this and reads the members at the time of the call, so it returns whatever
// the last Generate stored.
frmReportOR::frmReportOR() : NumberedReportDialog({"frmReportOR", "Operations", 5400, 4095, 2790}) {
    reportviewer::OperatingRoomReadback() = [this] {
        return reportviewer::OperatingRoomChoice{ReportDate_, SectionID_};
    };
}

// The callback holds a pointer to this dialog and must not outlive it.
frmReportOR::~frmReportOR() { reportviewer::OperatingRoomReadback() = nullptr; }

void frmReportOR::buildUi(QDialog& w, QVBoxLayout& layout) {
    auto* frame1 = new QGroupBox(QStringLiteral("Option"), &w);
    frame1->setObjectName(QStringLiteral("Frame1"));
    cmbOption = new QComboBox(frame1);
    cmbOption->setObjectName(QStringLiteral("cmbOption"));
    (new QVBoxLayout(frame1))->addWidget(cmbOption);
    layout.addWidget(frame1);
    auto* row = new QHBoxLayout;
    auto* period = new QGroupBox(QStringLiteral("&Report Period"), &w);
    period->setObjectName(QStringLiteral("Period"));
    auto* periodRow = new QHBoxLayout(period);
    periodRow->addWidget(new QLabel(QStringLiteral("From"), period));
    dtDate = new QDateEdit(period);
    dtDate->setObjectName(QStringLiteral("dtDate"));
    dtDate->setCalendarPopup(true);
    dtDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    periodRow->addWidget(dtDate, 1);
    row->addWidget(period, 1);
    auto* frame2 = new QGroupBox(&w);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* animation = new QLabel(frame2);
    animation->setObjectName(QStringLiteral("Animation1"));
    (new QVBoxLayout(frame2))->addWidget(animation);
    row->addWidget(frame2);
    layout.addLayout(row);
    addButtons(layout, QStringLiteral("&Generate Report"));
    QObject::connect(cmdGenerate, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
    addDescriptionFrame(layout);
}

void frmReportOR::load() {
    dtDate->setDate(shared::workstationDate());
    if (ReportType_ == 1) {
        window_->setWindowTitle(QStringLiteral("Operations"));
        LoadOptionCombo();
    }
    loadAnimationClip(*window_->findChild<QLabel*>(QStringLiteral("Animation1")));
}

// With no sections the combo stays empty, and the section sent is then an empty text.
void frmReportOR::LoadOptionCombo() {
    const QStringList sections = store::operatingRoomSections();
    cmbOption->addItems(sections);
    if (!sections.isEmpty()) cmbOption->setCurrentIndex(0);
}

void frmReportOR::cmdGenerate_Click() {
    if (ReportType_ != 1) return;
    generating([this] {
        // Both members are set before requestReport because the report reads them back through the
        // callback.
        ReportDate_ = reportDateText(dtDate->date());
        // The section is the first two characters of the entry without blanks: "1 Main" gives "1 "
        // and then "1", while "12 Main" gives "12".
        SectionID_ = cmbOption->currentText().left(2).trimmed();
        auto& view = reportviewer::frmView::instance();
        view.setWhatReport(65);
        requestReport(view);
    });
}

}  // namespace reports
