/*
 * Runs the monthly summary dialog: it fetches a month's patient figures, lets the clerk correct
 * them and sends them to the report viewer. Generate resets the boxes, fills them from five
 * sections of the store and adds up the discharges. Enter in the previous-month box works out the
 * patients remaining, and Print copies the boxes into the shared summary object before asking for
 * the report. The boxes themselves hold the figures between these steps, so a correction by the
 * clerk is what later sums and the print use. Picking another date clears them and turns Print
 * off.
 */
#include "frmMonthlySummary.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "SummaryRules.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "reports/dialogs/ReportRequest.h"
#include "reportviewer/clsSummary.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "summary_store.h"

namespace reports {

namespace {

// The whole number of a summary box, or none after telling the clerk which box holds none.
std::optional<long long> boxFigure(const QLineEdit* box, const QString& name) {
    // The callers stop at the first box that yields none, so the clerk gets one message at a time.
    const std::optional<long long> figure = summaryFigure(box->text());
    if (!figure)
        ui::msgBox(QStringLiteral("%1 holds no number: \"%2\".").arg(name, box->text()), ui::Buttons::Ok,
                   QStringLiteral("Message"), ui::Icon::Exclamation);
    return figure;
}

}  // namespace

frmMonthlySummary::frmMonthlySummary(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMonthlySummary"));
    buildUi();
}

void frmMonthlySummary::buildUi() {
    setWindowTitle(QString());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto box = [&](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto label = [&](const char* name, const char* caption) {
        auto* l = new QLabel(QLatin1String(caption), this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    dtDate = new QDateEdit(this);
    dtDate->setObjectName(QStringLiteral("dtDate"));
    // Only month and year are shown, but the picker still holds a full date, and its day goes
    // along when Generate passes the date to the store.
    dtDate->setDisplayFormat(QStringLiteral("MM/yyyy"));
    dtDate->setCalendarPopup(true);
    QFont title = font();
    title.setBold(true);
    QLabel* lblTitle = label("lblTitle", "Summary of Activities for the Month");
    lblTitle->setFont(title);
    grid->addWidget(lblTitle, 0, 0, 1, 2);
    grid->addWidget(dtDate, 0, 2);
    txtPrevMo = box("txtPrevMo");
    txtAdmitted = box("txtAdmitted");
    txtNHIP = box("txtNHIP");
    txtDischaged = box("txtDischaged");
    txtTotalDischaged = box("txtTotalDischaged");
    txtRemaining = box("txtRemaining");
    txtDirector = box("txtDirector");
    for (QLineEdit* figure : {txtPrevMo, txtAdmitted, txtNHIP, txtDischaged, txtTotalDischaged, txtRemaining})
        figure->setMaximumWidth(90);
    txtDirector->setMinimumWidth(240);
    grid->addWidget(label("lblFirst", "Number of Patients Remaining Forwarded From Previous month :"), 1, 0,
                    1, 2);
    grid->addWidget(txtPrevMo, 1, 2);
    grid->addWidget(label("Label1", "Number of Patients Admitted For The Month:"), 2, 0, 1, 2);
    grid->addWidget(txtAdmitted, 2, 2);
    grid->addWidget(label("Label2", "Number of Patients Discharge For The Month:"), 3, 0, 1, 2);
    grid->addWidget(label("Label3", "A. NHIP "), 4, 0);
    grid->addWidget(label("Label5_0", "TOTAL"), 4, 1);
    grid->addWidget(txtNHIP, 4, 2);
    grid->addWidget(label("Label4", "B. NON - NHIP"), 5, 0);
    grid->addWidget(label("Label5_18", "NN"), 5, 1);
    grid->addWidget(txtDischaged, 5, 2);
    grid->addWidget(label("Label6", "Number of Patients Discharge For The Month:"), 6, 0, 1, 2);
    grid->addWidget(txtTotalDischaged, 6, 2);
    grid->addWidget(
        label("Label7", "Number of Patients Remaining To Be Forwarded To The Succceeding Month :"), 7, 0, 1,
        2);
    grid->addWidget(txtRemaining, 7, 2);
    Label8 = label("Label8", "Medical Director:");
    grid->addWidget(Label8, 8, 0, 1, 2);
    grid->addWidget(txtDirector, 8, 2);
    grid->setColumnMinimumWidth(0, 40);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    auto* row = new QHBoxLayout;
    progBar1 = new QProgressBar(this);
    progBar1->setObjectName(QStringLiteral("progBar1"));
    progBar1->setValue(0);
    row->addWidget(progBar1, 1);
    cmdGenerate = new QPushButton(QStringLiteral("&Generate"), this);
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    // Print stays off until Generate has run, and goes off again when the date changes.
    cmdPrint->setEnabled(false);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // No button answers Enter: in a box Enter would otherwise press Generate, which clears the
    // figures and fetches them again over the ones the clerk corrected.
    for (QPushButton* button : {cmdGenerate, cmdPrint, cmdExit}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    layout->addLayout(row);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmMonthlySummary::cmdGenerate_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMonthlySummary::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in this box computes the remaining patients. It does not reach a button, since none of
    // them is an auto-default.
    ui::onEnter(txtPrevMo, [this] { txtPrevMo_Enter(); });
    // A new month needs a new Generate before it can print.
    // The picker also reports its date on Enter, unchanged: only a new date clears the figures.
    connect(dtDate, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (date == shownDate_) return;
        shownDate_ = date;
        ClearText();
        cmdPrint->setEnabled(false);
        progBar1->setValue(0);
    });
}

void frmMonthlySummary::keyPressEvent(QKeyEvent* event) {
    // A plain Escape is swallowed here, because QDialog would otherwise close the window and the
    // clerk's figures would be lost. Other keys keep their usual handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmMonthlySummary::Form_Load() {
    // Setting the first date must not run the date handler, which would clear the boxes as if the
    // clerk had picked a new month. shownDate_ is therefore set by hand, and the handler compares
    // later dates with it.
    const QSignalBlocker quiet(dtDate);
    dtDate->setDate(shared::workstationDate());
    shownDate_ = dtDate->date();
    // One site has a different title for the person who signs; only the label changes, and the
    // name still goes to the report as the director.
    if (shared::atSite("YARC")) Label8->setText(QStringLiteral("Hospital Administrator:"));
}

void frmMonthlySummary::Show() {
    frmMonthlySummary window;
    window.Form_Load();
    ui::showModal(window);
}

// The boxes get "0" rather than an empty text, so that a box no section fills still counts as a
// number in the sums. The director's name is left as typed, since it does not depend on the month.
void frmMonthlySummary::ClearText() {
    for (QLineEdit* b : {txtAdmitted, txtDischaged, txtPrevMo, txtRemaining, txtTotalDischaged, txtNHIP})
        b->setText(QStringLiteral("0"));
}

// Fills the boxes for the given date and tells whether the first section had any values. A DbError
// from the store passes through to the caller.
bool frmMonthlySummary::GenerateData(const QString& date) {
    // Every section is read before a box changes, so that a failure leaves the boxes as they were.
    std::vector<std::vector<db::Value>> sections;
    // Section s lands at index s - 1, so sections[0] holds the values for the NHIP box and
    // sections[1] to sections[4] those for the other boxes.
    for (int s = 1; s <= 5; ++s) sections.push_back(summary_store::monthlyActivity(date, s));
    const std::vector<db::Value>& members = sections[0];
    if (!members.empty()) {
        // The maximum is set to the number of values so that the bar moves one step per value. The
        // empty check above matters, because a maximum of 0 would turn the bar into a busy
        // indicator.
        progBar1->setMaximum(static_cast<int>(members.size()));
        for (std::size_t i = 0; i < members.size(); ++i) {
            progBar1->setValue(static_cast<int>(i + 1));
            // Each value overwrites the one before, so the box ends with the last of the section:
            // 1, 2, 3 leaves 3.
            txtNHIP->setText(members[i].toText());
        }
        progBar1->setValue(progBar1->maximum());
    }
    // The order of this array is the order of the sections: index 1 fills the admitted box, 2 the
    // NON-NHIP discharges, 3 the remaining patients and 4 the previous month. Moving an entry
    // would put figures in the wrong box.
    QLineEdit* const boxes[] = {txtAdmitted, txtDischaged, txtRemaining, txtPrevMo};
    // Only the first value of a section is used. An empty section leaves its box at the "0" that
    // ClearText put there.
    for (int s = 1; s < 5; ++s)
        if (!sections[s].empty()) boxes[s - 1]->setText(sections[s].front().toText());
    return !members.empty();
}

void frmMonthlySummary::cmdGenerate_Click() {
    // Clearing comes before the fetch, so after a failed one the boxes show zeros and not the
    // figures of an earlier run.
    ClearText();
    for (QPushButton* b : {cmdGenerate, cmdPrint, cmdExit}) b->setEnabled(false);
    bool found = false;
    try {
        // The store gets the date as text with month first, for example "03/15/2014".
        found = GenerateData(dtDate->date().toString(QStringLiteral("MM/dd/yyyy")));
    } catch (const db::DbError& e) {
        // The error is handled here so that control still reaches the last line, which turns the
        // buttons on again.
        shared::showDbError(e);
    }
    if (found) {
        const std::optional<long long> nhip = boxFigure(txtNHIP, QStringLiteral("The NHIP discharges"));
        // The second box is checked only when the first holds a number, which spares the clerk a
        // second message.
        const std::optional<long long> others =
            nhip ? boxFigure(txtDischaged, QStringLiteral("The NON-NHIP discharges")) : std::nullopt;
        if (nhip && others) {
            // The total is the sum of both kinds of discharge: 40 NHIP and 15 NON-NHIP give 55. If
            // either box holds no number, the total keeps its "0" and the finishing message is not
            // shown.
            txtTotalDischaged->setText(QString::number(*nhip + *others));
            ui::msgBox(QStringLiteral("Finished Processing..."), ui::Buttons::Ok, QStringLiteral("Message"),
                       ui::Icon::Information);
        }
    }
    for (QPushButton* b : {cmdGenerate, cmdPrint, cmdExit}) b->setEnabled(true);
}

// Works out the remaining patients from the boxes as they stand, after checking the three figures
// in turn; the first one without a number ends the work and leaves the remaining box unchanged.
void frmMonthlySummary::txtPrevMo_Enter() {
    const auto admitted = boxFigure(txtAdmitted, QStringLiteral("The patients admitted"));
    if (!admitted) return;
    const auto previous = boxFigure(txtPrevMo, QStringLiteral("The patients from the previous month"));
    if (!previous) return;
    const auto discharged = boxFigure(txtTotalDischaged, QStringLiteral("The patients discharged"));
    if (!discharged) return;
    // Patients admitted plus those carried over, less those discharged: 60 + 12 - 55 gives 17. The
    // result replaces whatever the box held, including the figure that Generate fetched.
    txtRemaining->setText(QString::number(*admitted + *previous - *discharged));
}

void frmMonthlySummary::cmdPrint_Click() {
    // The report takes its figures from this shared object, so all of them are set before the
    // report is requested. They are passed as the text in the boxes, which keeps the clerk's
    // corrections.
    reportviewer::clsSummary& summary = reportviewer::Summary();
    summary.setMonth(summaryMonth(dtDate->date()));
    summary.setPrevMonth(txtPrevMo->text());
    summary.setAdmitted(txtAdmitted->text());
    summary.setNHIP(txtNHIP->text());
    // This is the NON-NHIP box alone; the sum of both kinds goes separately as the total
    // discharges.
    summary.setDischarged(txtDischaged->text());
    summary.setRemaining(txtRemaining->text());
    summary.setDirector(txtDirector->text());
    summary.setTotalDischarges(txtTotalDischaged->text());
    auto& view = reportviewer::frmView::instance();
    // The viewer is a shared window, so the report number has to be set again for each print,
    // before the request.
    view.setWhatReport(35);
    requestReport(view);
}

}  // namespace reports
