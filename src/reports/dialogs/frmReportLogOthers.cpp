/*
 * Requests a detailed or a summary logbook, the summary with a count carried over from the
 * previous month. load() proposes that count and renews it when the start date changes.
 * cmdGenerate_Click() checks the count before it touches the shared frmView, then sends the
 * settings itself instead of using requestLogbook().
 */
#include "frmReportLogOthers.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogRules.h"
#include "ReportRequest.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "work_tables.h"

namespace reports {

frmReportLogOthers::frmReportLogOthers()
    : frmReportLog(DialogShape{"frmReportLogOthers", "Medicare Logbook", 5400, 6120, 4095}) {}

void frmReportLogOthers::buildUi(QDialog& w, QVBoxLayout& layout) {
    addPeriodFrame(layout, QStringLiteral("&Report Period"));
    addStartingNumber(layout)->setObjectName(QStringLiteral("Frame1_0"));
    auto* previous = new QGroupBox(QStringLiteral("&Previous Month"), &w);
    previous->setObjectName(QStringLiteral("Frame1_1"));
    txtPrevious = new QLineEdit(previous);
    txtPrevious->setObjectName(QStringLiteral("txtPrevious"));
    (new QVBoxLayout(previous))->addWidget(txtPrevious);
    layout.addWidget(previous);
    addButtons(layout, QStringLiteral("Generate"));
    QObject::connect(cmdGenerate, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
    addDescriptionFrame(layout);
}

QString frmReportLogOthers::GetRemainingPreviousMonth(const QString& date) const {
    return remainingPreviousMonth(date);
}

void frmReportLogOthers::load() {
    // The first proposal is based on the workstation's date; later ones use the start date.
    txtPrevious->setText(GetRemainingPreviousMonth(reportDateText(shared::workstationDate())));
    // A new start date brings its own count, replacing what the clerk typed.
    QObject::connect(dpStart, &QDateEdit::dateChanged, window_.data(), [this](const QDate& date) {
        generating([&] { txtPrevious->setText(GetRemainingPreviousMonth(reportDateText(date))); });
    });
}

void frmReportLogOthers::cmdGenerate_Click() {
    // Stays empty for the detailed logbook, which neither checks nor sends the count.
    std::optional<int> previous;
    if (ReportType_ != 1) {
        // The summary prints the count as a 16-bit whole number: anything else is named, not sent.
        previous = previousMonthCount(txtPrevious->text());
        if (!previous) {
            ui::msgBox(QStringLiteral("Previous Month must be a whole number from 0 to 32767: \"%1\".")
                           .arg(txtPrevious->text()),
                       ui::Buttons::Ok, QStringLiteral("Message"), ui::Icon::Exclamation);
            // The rejected text stays in the box for correction, and nothing has been sent to the
            // view yet.
            txtPrevious->setFocus();
            return;
        }
    }
    generating([this, previous] {
        auto& view = reportviewer::frmView::instance();
        if (ReportType_ == 1) {
            view.setWhatReport(25);
        } else {
            view.setWhatReport(26);
            // The dereference relies on the check above: whenever ReportType_ is not 1, an empty
            // count has already ended the method.
            view.setPreviousMonth(*previous);
        }
        // Fixed at 1 for both kinds, unlike requestLogbook(), which sends ReportType_. Here the
        // codes 25 and 26 tell detailed from summary.
        view.setReportType(1);
        const QString start = takeStartingNumber();
        view.setStartDate(startDate());
        view.setEndDate(endDate());
        view.setStartCount(start);
        view.setSignatory(shared::ClaimRecord().Signatory().SignatoryName.toUpper());
        requestReport(view);
    });
}

}  // namespace reports
