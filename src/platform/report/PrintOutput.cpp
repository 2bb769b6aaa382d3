#include "PrintOutput.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <system_error>

#include "PagePainter.h"
#include "Report.h"
#include "ReportError.h"
#include "platform/files/WholeFile.h"
#include "platform/ui/Dialogs.h"
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Gives the finished PDF at `pending` the first "<base>-<n>.pdf" that no file holds, without ever
// replacing one: another workstation printing the same template into a shared folder may take a
// number between the look and the taking, and then the next is tried. A hard link is made only
// when the name is free; where the folder's file system has none, the name is first created
// exclusively and the PDF renamed over that empty file of its own.
QString claimNumberedName(const QString& pending, const QString& folder, const QString& base) {
    const QByteArray from = QFile::encodeName(pending);
    bool linking = true;
    for (int n = 1;; ++n) {
        const QString path = QDir(folder).filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n));
        if (QFileInfo::exists(path)) continue;
        const QByteArray to = QFile::encodeName(path);
        int failed = 0;
        if (linking) {
            if (::link(from.constData(), to.constData()) == 0) {
                ::unlink(from.constData());
                return path;
            }
            failed = errno;
            if (failed == EPERM || failed == EOPNOTSUPP || failed == ENOSYS || failed == EXDEV) {
                linking = false;
                failed = 0;
            }
        }
        if (!linking) {
            const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) {
                ::close(fd);
                if (::rename(from.constData(), to.constData()) == 0) return path;
                failed = errno;
                ::unlink(to.constData());
            } else {
                failed = errno;
            }
        }
        if (failed == EEXIST) continue;
        throw std::system_error(failed, std::generic_category());
    }
}

// A print stopped before its PDF took its number (a program killed, a folder that turned
// read-only under it) leaves the PDF under its hidden name. Prints hold their folder shared while
// they write into it; a print that finds no other print holding it removes what stopped prints of
// this account left there. The hold goes with the process, also when it is killed, and holds
// between workstations where the folder's file system carries locks; where it carries none, nothing
// is removed. A file is left a minute, the time a print takes from its PDF's hidden name to its
// number many times over, in case a file system says it carries locks between workstations and
// does not.
class PrintFolderHold {
  public:
    explicit PrintFolderHold(const QString& folder)
        : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) return;
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) removeStoppedPrints(folder);
        // Another print removing leftovers holds the folder for a moment only; a program that
        // holds it longer does not stop the print, which then goes on without the hold.
        for (int tries = 0; tries < 1000; ++tries) {
            if (::flock(fd_, LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
            ::usleep(5 * 1000);
        }
    }
    ~PrintFolderHold() {
        if (fd_ >= 0) ::close(fd_);
    }
    PrintFolderHold(const PrintFolderHold&) = delete;
    PrintFolderHold& operator=(const PrintFolderHold&) = delete;

  private:
    static void removeStoppedPrints(const QString& folder) {
        static const QRegularExpression stopped(QStringLiteral("^\\..*\\.printing-\\d+-[0-9a-f]{16}"));
        const QDir dir(folder);
        const QDateTime aMinuteAgo = QDateTime::currentDateTime().addSecs(-60);
        for (const QString& name :
             dir.entryList({QStringLiteral(".*.printing-*")}, QDir::Files | QDir::Hidden | QDir::System)) {
            if (!stopped.match(name).hasMatch()) continue;
            const QFileInfo info(dir.filePath(name));
            if (!info.isSymLink() && info.ownerId() == ::geteuid() && info.lastModified() < aMinuteAgo)
                QFile::remove(info.filePath());
        }
    }

    int fd_;
};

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
    const PrintFolderHold hold(made);
    // Laid out whole under a hidden name of this print's own, which no print service takes for a
    // PDF: only a finished PDF takes a number.
    const QString pending =
        dir.filePath(QStringLiteral(".%1.printing-%2-%3")
                         .arg(base)
                         .arg(QCoreApplication::applicationPid())
                         .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')));
    // The hidden name means nothing to the clerk: the folder is named instead.
    const auto cannotWrite = [&](const QString& why) {
        return ReportError(QStringLiteral("%1: the PDF cannot be written into the print folder %2: %3.")
                               .arg(report.fileName(), made, why),
                           report.fileName());
    };
    {
        files::WholeFile file(pending);
        // The file has its access from the moment it exists: an account that opened it meanwhile
        // would go on reading what is written into it.
        const mode_t mask = ::umask(pdfMask(folder));
        const bool opened = file.open();
        ::umask(mask);
        if (!opened) throw cannotWrite(file.why());
        try {
            report.writePdf(file);
        } catch (const ReportError&) {
            if (file.failed()) throw cannotWrite(file.why());
            throw;
        }
        // A disk that fills up under the PDF fails it here: nothing is left and no number taken.
        if (!file.commit()) throw cannotWrite(file.why());
    }
    try {
        return claimNumberedName(pending, made, base);
    } catch (const std::system_error& e) {
        QFile::remove(pending);
        throw cannotWrite(
            files::describeWriteError(e.code().value(), QString::fromLocal8Bit(e.code().message().c_str())));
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
    // A PDF file chosen in the dialog is written as a print folder's is, whole or not at all: the
    // printer's own PDF output writes in place and never says the disk filled up under it.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        report.writePdf(printer.outputFileName(), from, to);
        return QString();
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
    // The print system is handed the pages at the end: one it could not take is not printed.
    if (!painter.end())
        throw ReportError(QStringLiteral("%1: the printer %2 did not take the print.")
                              .arg(report.fileName(), printer.printerName()),
                          report.fileName());
    return QString();
}

}  // namespace report
