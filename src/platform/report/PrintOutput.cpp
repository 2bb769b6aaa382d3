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

namespace report {

namespace {

QString& folderSetting() {
    static QString folder = qEnvironmentVariable("MEDICARE_PRINT_FOLDER");
    return folder;
}

QString printToFolder(Report& report, const QString& folder) {
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        throw ReportError(QStringLiteral("The print folder %1 cannot be made.").arg(folder),
                          report.fileName());
    const QString base = QFileInfo(report.fileName()).completeBaseName();
    for (int n = 1;; ++n) {
        const QString path = dir.filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n));
        if (!QFileInfo::exists(path)) {
            report.writePdf(path);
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
    printer.setDocName(QFileInfo(report.fileName()).completeBaseName());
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
