/*
 * Takes a report window from request to displayed report. Becoming visible triggers Form_Load,
 * whose buildAndShow lets the derived window's runBranch open a template into Report and fill it,
 * then logs the tables on, hands the report to the viewer, offers exports and shows or prints the
 * pages. A std::exception on the way comes back as text, so it is told once the busy pointer is
 * gone. Report, the engine and the sub-report pointers last for one load, while shownReport_ keeps
 * the displayed report alive until the next one. A branch must open its template before asking for
 * sub-reports.
 */
#include "ReportWindow.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "ArrowWhileAsking.h"
#include "ReportGlobals.h"
#include "SharedLookups.h"
#include "platform/db/DbError.h"
#include "platform/db/MemberTypeName.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Formatting.h"
#include "platform/report/Report.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/Format.h"

namespace reportviewer {

namespace {

// The busy pointer for the length of a load, put back however the load ends.
class WaitCursor {
  public:
    WaitCursor() {
        // Without a QGuiApplication there is no pointer to change; active_ records whether one was
        // set, so the destructor restores only what this object put there.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            active_ = true;
        }
    }
    ~WaitCursor() {
        if (active_) QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the pointer a second time, undoing an override it never made.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    bool active_ = false;
};

QString reportsFolder() { return QDir(shared::app().programFolder).filePath(QStringLiteral("Reports")); }

}  // namespace

void installReportFormatting() {
    report::setValueFormatter([](const QVariant& value, const QString& pattern) -> QString {
        // Values without a pattern, and types other than dates and numbers (text, for one), take
        // the engine's plain form.
        if (pattern.isEmpty()) return report::plainFormat(value, pattern);
        switch (value.typeId()) {
            case QMetaType::QDate:
                return shared::formatDate(value.toDate(), pattern);
            case QMetaType::QDateTime:
                return shared::formatDate(value.toDateTime(), pattern);
            case QMetaType::Double:
            case QMetaType::Float:
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                return shared::formatNumber(value.toDouble(), pattern);
            default:
                return report::plainFormat(value, pattern);
        }
    });
}

ReportWindow::ReportWindow(const QString& objectName, const QString& designCaption, QWidget* parent)
    : QDialog(parent), logOnDatabase_(QStringLiteral("Medicare")), designCaption_(designCaption) {
    setObjectName(objectName);
    installReportFormatting();
    buildUi();
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::buildUi() {
    setWindowTitle(designCaption_);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The viewer fills the whole inner area, whatever the window's size.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CRViewer1 = new report::CRViewer(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    // What fails after the load (a later row, a later page, the print button) is told as a failed
    // load is.
    CRViewer1->setFailureTeller([this](const QString& description) { showLoadError(description); });
    layout->addWidget(CRViewer1);
    resize(960, 720);
}

void ReportWindow::widenToShowWholePage() {
    // A landscape list is wider than the window's first size at 100 %: its last columns (the
    // balance, the totals) would open out of sight. The window takes the page's width, as far as
    // the screen allows.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen to ask, the present width becomes the limit, so the window is not widened.
    const int available = s ? s->availableGeometry().width() : width();
    const int frame = frameGeometry().width() - geometry().width();
    // resize() takes the inner width, so the frame is subtracted first. A 1400-pixel page on a
    // 1280-pixel screen with a 16-pixel frame gives min(1400, 1264) = 1264; the window grows from
    // 960 to that, and is never narrowed here.
    const int wanted = std::min(CRViewer1->wholePageWidth(), available - frame);
    if (wanted > width()) resize(wanted, height());
}

void ReportWindow::setCaptionName(const QVariant& value) {
    // An invalid QVariant passes this test and is stored as empty text; the test precedes the
    // assignment so that a refused value changes nothing.
    if (value.isValid() && !value.canConvert<QString>())
        throw std::invalid_argument("CaptionName takes a value that has a text form");
    CaptionName_ = value.toString();
}

void ReportWindow::setRefiled(const QVariant& value) {
    // Text is parsed here because QVariant::toBool takes nearly every non-empty text as true,
    // "0.0" included. Here "0.0" gives False, " 2 " gives True, and empty text, being neither
    // number nor word, throws.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        bool isNumber = false;
        const double number = text.toDouble(&isNumber);
        if (isNumber) {
            Refiled_ = number != 0;
        } else if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            Refiled_ = true;
        } else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            Refiled_ = false;
        } else {
            throw std::invalid_argument("Refiled takes True, False or a number");
        }
        return;
    }
    // A value never given (Empty) reads as False.
    if (!value.isValid()) {
        Refiled_ = false;
        return;
    }
    if (!value.canConvert<bool>()) throw std::invalid_argument("Refiled takes True, False or a number");
    Refiled_ = value.toBool();
}

void ReportWindow::setVisible(bool visible) {
    // Showing the window loads it: the report is ready (or its failure told) before the window
    // appears. Hiding it (closing) unloads it.
    if (visible && !loaded_) {
        // Set before the load runs, so that a nested call to show the window while a message box
        // is open does not start a second load.
        loaded_ = true;
        Form_Load();
    }
    QDialog::setVisible(visible);
    if (!visible && loaded_) {
        loaded_ = false;
        Form_Unload();
    }
}

void ReportWindow::Form_Load() {
    std::optional<QString> failure;
    {
        // The inner scope ends this object's life before the failure is told; the message box
        // would otherwise appear under the busy pointer.
        WaitCursor busy;
        failure = buildAndShow();
    }
    // Told with the ordinary pointer back.
    if (failure) showLoadError(*failure);
    blnDirect = false;
    // Runs after a failed load too, so a half-filled report does not linger; a report on display
    // survives through shownReport_.
    Set_Nothing();
}

std::optional<QString> ReportWindow::buildAndShow() {
    setWindowTitle(designCaption_);
    // Undoes the database an earlier load's branch may have chosen; it has to precede runBranch,
    // which may choose another.
    logOnDatabase_ = QStringLiteral("Medicare");
    // A fresh load shows nothing of the last one until its own report is ready.
    CRViewer1->setReportSource(nullptr);
    // The viewer is given a bare pointer, so it is detached above before the last hold on the
    // report is dropped.
    shownReport_.reset();
    try {
        runBranch();
        if (!Report)
            throw report::ReportError(
                QStringLiteral("Report code %1 has no report to show.").arg(WhatReport()));
        // Logging on waits until runBranch is done, because the branch decides both logOnDatabase_
        // and which sub-reports are open.
        logOnTables(*Report, QStringLiteral("sa"));
        for (report::Report* sub : subReports_)
            if (sub) logOnTables(*sub, lookups::SessionUserID());
        shownReport_ = Report;
        CRViewer1->setReportSource(shownReport_.get());
        CRViewer1->setDisplaySwitch(report::CRViewer::DispatchStatusBar, true);
        CRViewer1->setDisplaySwitch(report::CRViewer::DispatchToolbar, true);
        // Needs Report still open, and comes before ViewReport: an export that throws goes to the
        // catch below, and the load ends without showing or printing.
        offerExports();
        CRViewer1->ViewReport();
        widenToShowWholePage();
        if (blnDirect) CRViewer1->PrintReport();
    } catch (const std::exception& e) {
        return report::describeFailure(e);
    }
    return std::nullopt;
}

// Goes further than Set_Nothing by releasing the shared Form II report as well; shownReport_ is
// left for the next load to replace.
void ReportWindow::Form_Unload() {
    Report.reset();
    crxApplication.reset();
    Form2Report().reset();
    subReports_.fill(nullptr);
}

void ReportWindow::Set_Nothing() {
    Report.reset();
    crxApplication.reset();
    subReports_.fill(nullptr);
}

QString ReportWindow::exportFolder() const { return shared::app().programFolder; }

report::Report& ReportWindow::openTemplate(const QString& fileName) {
    // One engine serves all templates opened in a load; Set_Nothing drops it, so the next load
    // creates a new one.
    if (!crxApplication) crxApplication = std::make_unique<report::ReportEngine>(shared::app().db());
    Report = crxApplication->OpenReport(QDir(reportsFolder()).filePath(fileName));
    // These pointers came from the report just replaced and must not be used after it.
    subReports_.fill(nullptr);
    return *Report;
}

report::Report& ReportWindow::openSiteTemplate(const QString& fileName) {
    const QString& site = shared::app().settings.SiteCode;
    // Site code "ZEK" and file "a.rpt" lead to Reports/ZEK/a.rpt; with no site code the path is
    // Reports/a.rpt.
    return openTemplate(site.isEmpty() ? fileName : site + QLatin1Char('/') + fileName);
}

void ReportWindow::setHeader(report::Report& report) {
    report.setHeaderName(shared::app().settings.HospitalName);
    report.setHeaderAddress(shared::app().settings.HospitalAddress);
}

report::Report& ReportWindow::openSubreport(const QString& name) {
    if (!Report)
        throw report::ReportError(
            QStringLiteral("No report is open to take the sub-report %1 from.").arg(name));
    // Slots fill from the front and are not freed singly, so the eighth sub-report of one template
    // finds none and throws. The slots own nothing, which is why they are cleared along with
    // Report.
    for (auto& slot : subReports_) {
        if (!slot) {
            slot = &Report->OpenSubreport(name);
            return *slot;
        }
    }
    throw report::ReportError(QStringLiteral("A report window holds at most seven sub-reports."),
                              Report->fileName());
}

QString ReportWindow::parameterKey(const QString& declaredName) { return declaredName.trimmed().toUpper(); }

void ReportWindow::fillByName(report::Report& report, const Values& values) {
    for (report::ParameterField& field : report.ParameterFields()) {
        const QString key = parameterKey(field.ParameterFieldName());
        // A field declared as " IdNum " is compared as "IDNUM", so a name written here in lower
        // case would never match. If a name is listed twice the first value wins, and a field
        // without a match is left untouched.
        for (const auto& [name, value] : values) {
            if (key == name) {
                field.AddCurrentValue(value);
                break;
            }
        }
    }
}

void ReportWindow::logOnTables(report::Report& report, const QString& user) {
    for (report::DatabaseTable& table : report.Tables()) {
        const QString location = table.Location();
        const int dot = location.indexOf(QLatin1Char('.'));
        if (dot < 0)
            throw report::ReportError(
                QStringLiteral("The table %1 has the location \"%2\", which names no database.")
                    .arg(table.Name(), location),
                report.fileName());
        // mid(dot) keeps the dot: with logOnDatabase_ "Medicare", a location "Billing.tbItems"
        // becomes "Medicare.tbItems". Whatever database the template names is replaced, and only
        // the part from the first dot on is kept.
        table.setLocation(logOnDatabase_ + location.mid(dot));
        table.SetLogOnInfo(lookups::ServerName(), logOnDatabase_, user, lookups::ServerPassword());
    }
}

void ReportWindow::OfferReportExport(bool& offer, const QString& stem) {
    // Clears the caller's flag on every way out, including a "No" and an export that throws, so
    // one request makes its offer once.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{offer};
    if (!offer || !Report) return;
    {
        ArrowWhileAsking asking;
        if (ui::msgBox(QStringLiteral("Do you wish to export the report?"), ui::Buttons::YesNo,
                       QStringLiteral("Export Report to Disk"), ui::Icon::None) != ui::Answer::Yes)
            return;
    }
    // A workbook the spreadsheet programs of today open as it is: the .xlsx form of the Excel
    // export, with the caption and the date in its name.
    const QString fileName = stem + shared::formatDate(shared::app().db().now(), QStringLiteral("MMddyyyy")) +
                             QStringLiteral(".xlsx");
    // An empty folder leaves a bare file name, which resolves against the current working folder.
    const QString folder = exportFolder();
    const QString path = folder.isEmpty() ? fileName : QDir(folder).filePath(fileName);
    report::ExportOptions& options = Report->exportOptions();
    // The destination, format and path must be in place before Export, which reads them from the
    // report's options.
    options.DiskFileName = path;
    options.DestinationType = report::ExportOptions::DiskFile;
    options.FormatType = report::ExportOptions::ExcelWorkbook;
    Report->Export(false);
    ArrowWhileAsking told;
    ui::msgBox(QStringLiteral("Report was successfully exported to ") + QDir::toNativeSeparators(path),
               ui::Buttons::Ok, QStringLiteral("Information"), ui::Icon::Information);
}

QString ReportWindow::askedMemberType() const {
    // The agency is tested first, so " all " with member type "3" still means every type;
    // otherwise the code alone decides.
    if (Agency().trimmed().compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0) return {};
    return db::askedMemberType(MedicType());
}

}  // namespace reportviewer
