#include "PrintOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "PagePainter.h"
#include "Report.h"
#include "ReportError.h"
#include "platform/ui/Dialogs.h"
#include <sys/stat.h>

namespace report {

namespace {

QString& folderSetting() {
    static QString folder = qEnvironmentVariable("MEDICARE_PRINT_FOLDER");
    return folder;
}

// A printed report holds patients' data: a print folder made here is its owner's alone, and a
// PDF gives its owner read and write, the folder's group what the folder gives that group (a
// folder prepared for the clerks, or for a print service, shares them so), and every other
// account nothing, whatever the account's umask would give.
mode_t pdfMask(const QString& folder) {
    const QFileDevice::Permissions dir = QFileInfo(folder).permissions();
    mode_t mask = 077;
    if (dir & QFileDevice::ReadGroup) mask &= ~mode_t(040);
    if (dir & QFileDevice::WriteGroup) mask &= ~mode_t(020);
    return mask;
}

QString printToFolder(Report& report, const QString& folder) {
    QDir dir(folder);
    const QString made = QDir(folder).absolutePath();
    if (!dir.exists() &&
        !(QDir().mkpath(QFileInfo(made).absolutePath()) &&
          QDir().mkdir(made, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)))
        throw ReportError(QStringLiteral("The print folder %1 cannot be made.").arg(folder),
                          report.fileName());
    // A name may hold what a file name must not: a slash becomes a dash.
    QString base = report.printName();
    base.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    for (int n = 1;; ++n) {
        const QString path = dir.filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n));
        if (!QFileInfo::exists(path)) {
            // The file has its access from the moment it exists: an account that opened it
            // meanwhile would go on reading what is written into it.
            const mode_t mask = ::umask(pdfMask(folder));
            try {
                report.writePdf(path);
            } catch (...) {
                ::umask(mask);
                throw;
            }
            ::umask(mask);
            return path;
        }
    }
}

}  // namespace

void setPrintFolder(const QString& folder) { folderSetting() = folder; }

QString printFolder() { return folderSetting(); }

QString printReport(Report& report, QWidget* parent) {
    return printReportIfConfirmed(report, parent).value_or(QString());
}

std::optional<QString> printReportIfConfirmed(Report& report, QWidget* parent) {
    if (!printFolder().isEmpty()) return printToFolder(report, printFolder());

    const int total = report.pageCount();
    QPrinter printer(QPrinter::HighResolution);
    const QSizeF size = report.pageSize();
    printer.setPageLayout(QPageLayout(QPageSize(size, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
    printer.setDocName(report.printName());
    printer.setFromTo(1, total);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setMinMax(1, total);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (ui::showModal(dialog) != QDialog::Accepted) return std::nullopt;

    int from = 1, to = total;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(total, printer.toPage() > 0 ? printer.toPage() : total);
    }
    keepPdfBuffersInHeap();  // the print system is given a PDF too
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("The printer %1 cannot be used.").arg(printer.printerName()),
                          report.fileName());
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const double scale = std::min(paper.width() / size.width(), paper.height() / size.height());
    painter.scale(scale, scale);
    // Copies are the print system's to make (QPrinter::copyCount).
    for (int i = from - 1; i < to; ++i) {
        if (i > from - 1) printer.newPage();
        report.paintPage(painter, i);
    }
    painter.end();
    return QString();
}

}  // namespace report
