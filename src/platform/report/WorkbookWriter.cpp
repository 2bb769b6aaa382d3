#include "WorkbookWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>

#include "PagePainter.h"
#include "Report.h"
#include "ReportData.h"
#include "ReportError.h"
#include "platform/files/WholeFile.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

namespace report {

namespace {

// The file the workbook library writes, which it reaches by a name: a file of the temporary
// folder that no name in the folder holds (made without one where the system can, else unlinked
// the moment it is made), the account's alone, reached through the process's own descriptor. So
// an export stopped at any point (a crash, a killed program) leaves nothing in the temporary
// folder: the file goes with the process.
class ScratchFile {
  public:
    ScratchFile() {
        const QByteArray folder = QFile::encodeName(QDir::tempPath());
        fd_ = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            QByteArray pattern = folder + "/medicare-workbook-XXXXXX";
            fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
            if (fd_ >= 0) ::unlink(pattern.constData());
        }
        if (fd_ < 0) why_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~ScratchFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    bool made() const { return fd_ >= 0; }
    QString why() const { return why_; }
    QByteArray name() const { return "/proc/self/fd/" + QByteArray::number(fd_); }
    // What the library wrote, whole; empty when it cannot be read back.
    QByteArray readAll() {
        QByteArray bytes;
        if (::lseek(fd_, 0, SEEK_SET) != 0) return {};
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n == 0) return bytes;
            if (n < 0) {
                if (errno == EINTR) continue;
                why_ = QString::fromLocal8Bit(std::strerror(errno));
                return {};
            }
            bytes.append(buffer, n);
        }
    }

  private:
    int fd_ = -1;
    QString why_;
};

struct Cell {
    int column = 0;
    QString text;
    QVariant value;
    QString pattern;
    bool bold = false;
};

QString excelNumberFormat(const QString& pattern) {
    static const QRegularExpression plain(QStringLiteral(R"(^[#,0]*0?(\.[0#]+)?$)"));
    if (!pattern.isEmpty() && plain.match(pattern).hasMatch()) return pattern;
    const int point = pattern.indexOf(QLatin1Char('.'));
    return point >= 0 ? QStringLiteral("#,##0.00") : QString();
}

QString excelDateFormat(const QString& pattern) {
    static const QRegularExpression plain(QStringLiteral(R"(^([ymdhsYMDHS/:\-., ]|AM/PM|am/pm)+$)"));
    if (!pattern.isEmpty() && plain.match(pattern).hasMatch()) {
        QString p = pattern;
        p.replace(QLatin1String("am/pm"), QLatin1String("AM/PM"));
        QString out;
        for (int i = 0; i < p.size(); ++i) {
            if (p.mid(i, 5) == QLatin1String("AM/PM")) {
                out += QLatin1String("AM/PM");
                i += 4;
            } else {
                out += p[i].toLower();
            }
        }
        return out;
    }
    return QStringLiteral("mm/dd/yyyy");
}

QString sheetName(const QString& base) {
    QString name = base;
    static const QRegularExpression bad(QStringLiteral(R"([\[\]:*?/\\'])"));
    name.remove(bad);
    name = name.left(31).trimmed();
    return name.isEmpty() ? QStringLiteral("Report") : name;
}

}  // namespace

void writeWorkbook(Report& report, const QString& path) {
    const int total = report.pageCount();

    // The report's rows: each band's text items, by the line they stand on.
    struct Row {
        std::vector<const DrawItem*> items;
    };
    std::vector<Row> rows;
    std::vector<double> lefts;
    for (int p = 0; p < total; ++p) {
        const Page& page = report.page(p);
        for (const BandMark& band : page.bands) {
            if (band.kind == BandMark::PageFooter) continue;
            if (band.kind == BandMark::PageHeader && p > 0) continue;
            std::map<long, Row> lines;
            for (int i = band.firstItem; i < band.firstItem + band.itemCount; ++i) {
                const DrawItem& item = page.items[i];
                if (item.kind != DrawItem::Text || item.text.isEmpty()) continue;
                lines[std::lround(item.rect.top())].items.push_back(&item);
                lefts.push_back(item.rect.left());
            }
            for (auto& [y, row] : lines) {
                std::sort(row.items.begin(), row.items.end(), [](const DrawItem* a, const DrawItem* b) {
                    return a->rect.left() < b->rect.left();
                });
                rows.push_back(std::move(row));
            }
        }
    }
    // Columns where the report's objects start; starts within a few points are one column.
    std::sort(lefts.begin(), lefts.end());
    std::vector<double> columns;
    for (double x : lefts)
        if (columns.empty() || x - columns.back() > 4.0) columns.push_back(x);
    const auto columnOf = [&](double x) {
        auto it = std::upper_bound(columns.begin(), columns.end(), x + 4.0);
        return std::max(0, static_cast<int>(it - columns.begin()) - 1);
    };

    // The workbook library writes in place, as far as it can: it is given a file of its own (above),
    // and the finished workbook is put in place whole, so that a disk that fills up leaves no cut
    // workbook under the name and an earlier one as it was.
    // The library's own scratch files (one per part of the workbook) go to the same temporary
    // folder, so that a full one is named as the folder it is.
    const QString scratchFolder = QDir::toNativeSeparators(QDir::tempPath());
    ScratchFile made;
    if (!made.made())
        throw ReportError(QStringLiteral("%1: the workbook %2 cannot be made: the temporary folder %3: %4")
                              .arg(report.fileName(), path, scratchFolder, made.why()),
                          report.fileName());
    const QByteArray file = made.name();
    QByteArray scratchPath = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options = {};
    options.tmpdir = scratchPath.data();
    lxw_workbook* workbook = workbook_new_opt(file.constData(), &options);
    if (!workbook)
        throw ReportError(QStringLiteral("%1: the workbook %2 cannot be made.").arg(report.fileName(), path),
                          report.fileName());
    lxw_worksheet* sheet = workbook_add_worksheet(
        workbook, sheetName(QFileInfo(report.fileName()).completeBaseName()).toUtf8().constData());
    QHash<QString, lxw_format*> formats;
    const auto format = [&](const QString& numFormat, bool bold) -> lxw_format* {
        const QString key = numFormat + (bold ? QStringLiteral("|b") : QString());
        if (key.isEmpty()) return nullptr;
        auto it = formats.find(key);
        if (it == formats.end()) {
            lxw_format* f = workbook_add_format(workbook);
            if (!numFormat.isEmpty()) format_set_num_format(f, numFormat.toUtf8().constData());
            if (bold) format_set_bold(f);
            it = formats.insert(key, f);
        }
        return *it;
    };
    std::vector<double> widths(columns.size(), 8.0);
    lxw_error error = LXW_NO_ERROR;
    lxw_row_t r = 0;
    for (const Row& row : rows) {
        int lastColumn = -1;
        for (const DrawItem* item : row.items) {
            int c = columnOf(item->rect.left());
            if (c <= lastColumn) c = lastColumn + 1;  // two objects in one column: the next one over
            lastColumn = c;
            if (c >= static_cast<int>(widths.size())) widths.resize(c + 1, 8.0);
            const bool bold = item->style && item->style->font.bold();
            const QString text = itemText(*item, QString::number(total));
            const QVariant& v = item->value;
            lxw_error e = LXW_NO_ERROR;
            if (isNumeric(v) && !item->totalPages) {
                e = worksheet_write_number(sheet, r, static_cast<lxw_col_t>(c), v.toDouble(),
                                           format(excelNumberFormat(item->pattern), bold));
            } else if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid()) {
                const QDateTime dt = v.toDateTime();
                lxw_datetime when = {dt.date().year(),   dt.date().month(),
                                     dt.date().day(),    dt.time().hour(),
                                     dt.time().minute(), static_cast<double>(dt.time().second())};
                e = worksheet_write_datetime(sheet, r, static_cast<lxw_col_t>(c), &when,
                                             format(excelDateFormat(item->pattern), bold));
            } else {
                e = worksheet_write_string(sheet, r, static_cast<lxw_col_t>(c), text.toUtf8().constData(),
                                           format(QString(), bold));
            }
            if (e != LXW_NO_ERROR && error == LXW_NO_ERROR) error = e;
            widths[c] = std::max(widths[c], std::min(60.0, text.size() * 1.1 + 2));
        }
        ++r;
    }
    for (size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), widths[c], nullptr);
    errno = 0;
    const lxw_error closed = workbook_close(workbook);
    const int closeErrno = errno;
    if (error == LXW_NO_ERROR) error = closed;
    // The library puts the workbook together in the temporary folder: a disk that fills up there
    // is told as a full target is, naming the folder, not as the library's code for it.
    if (error != LXW_NO_ERROR && (closeErrno == ENOSPC || closeErrno == EDQUOT))
        throw ReportError(
            QStringLiteral("%1: the workbook %2 cannot be written: the temporary folder %3: %4.")
                .arg(
                    report.fileName(), path, scratchFolder,
                    files::describeWriteError(closeErrno, QString::fromLocal8Bit(std::strerror(closeErrno)))),
            report.fileName());
    if (error != LXW_NO_ERROR)
        throw ReportError(QStringLiteral("%1: the workbook %2 cannot be written: %3")
                              .arg(report.fileName(), path, QString::fromUtf8(lxw_strerror(error))),
                          report.fileName());
    // The workbook holds the report's patients and amounts: it is its owner's alone from the
    // moment it is made, as the eClaims files beside it are, and a workbook of that name written
    // before is closed first.
    const QByteArray bytes = made.readAll();
    files::WholeFile out(path);
    if (QFileInfo::exists(path))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const mode_t mask = ::umask(077);
    const bool opened = out.open();
    ::umask(mask);
    if (bytes.isEmpty() || !opened || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        out.write(bytes) != bytes.size() || !out.commit())
        throw ReportError(QStringLiteral("%1: the workbook %2 cannot be written: %3.")
                              .arg(report.fileName(), path, bytes.isEmpty() ? made.why() : out.why()),
                          report.fileName());
}

}  // namespace report
