#include "Report.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "Layout.h"
#include "PagePainter.h"
#include "ReportError.h"
#include "Template.h"
#include "WorkbookWriter.h"
#include "platform/files/WholeFile.h"
#include "platform/ui/Dialogs.h"

namespace report {

Report::Report(std::shared_ptr<const Template> tmpl, db::Connection& connection)
    : template_(std::move(tmpl)), connection_(connection) {
    for (const ParameterDef& p : template_->parameters)
        parameters_.emplace_back(p.name, p.type, p.defaultValue, template_->path);
    for (const FormulaDef& f : template_->formulas) formulas_.emplace_back(f.name, f.text, f.expr);
    for (const TableDef& t : template_->tables) tables_.emplace_back(t.name, t.location);
    for (const auto& sub : template_->subreports)
        subreports_.push_back(std::make_unique<Report>(sub, connection));
}

Report::~Report() = default;

QString Report::fileName() const { return template_->path; }
QString Report::name() const { return template_->name; }
QString Report::printName() const {
    return printName_.trimmed().isEmpty() ? QFileInfo(fileName()).completeBaseName() : printName_.trimmed();
}
void Report::setHeaderName(const QString& text) {
    headerName_ = text;
    invalidate();
}
void Report::setHeaderAddress(const QString& text) {
    headerAddress_ = text;
    invalidate();
}
void Report::setReportDate(const QDate& date) {
    reportDate_ = date;
    invalidate();
}

QString Report::inputsKey() const {
    // Parameter fields and tables are filled through references the report hands out, so what
    // the rendered document was made from is compared when it is next used.
    QString key = headerName_ + QLatin1Char('\x1f') + headerAddress_ + QLatin1Char('\x1f') +
                  reportDate_.toString(Qt::ISODate);
    for (const ParameterField& p : parameters_)
        key += QLatin1Char('\x1f') + (p.hasCurrentValue() ? QStringLiteral("=") + p.currentValue().toString()
                                                          : QStringLiteral("-"));
    for (const FormulaField& f : formulas_) key += QLatin1Char('\x1d') + f.Text();
    for (const DatabaseTable& t : tables_)
        key += QLatin1Char('\x1f') + t.Location() + QLatin1Char('@') + t.logOnDatabase();
    for (const auto& sub : subreports_) key += QLatin1Char('\x1e') + sub->inputsKey();
    return key;
}

ParameterField* Report::parameter(const QString& name) {
    const QString wanted = name.trimmed();
    for (ParameterField& p : parameters_)
        if (p.ParameterFieldName().trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

void Report::setParameterValue(const QString& name, const QVariant& value) {
    ParameterField* p = parameter(name);
    if (!p) throw ReportError(QStringLiteral("%1 has no parameter %2.").arg(fileName(), name), fileName());
    p->AddCurrentValue(value);
}

void Report::setParameterValue(int position, const QVariant& value) {
    if (position < 0 || position >= static_cast<int>(parameters_.size()))
        throw ReportError(
            QStringLiteral("%1 has no parameter at position %2.").arg(fileName()).arg(position + 1),
            fileName());
    parameters_[position].AddCurrentValue(value);
}

void FormulaField::setText(const QString& text, const QString& file) {
    try {
        expr_ = Expr::parse(text);
    } catch (const ExprError& e) {
        throw ReportError(
            QStringLiteral("%1: the formula {@%2} cannot be read: %3").arg(file, name_, e.message()), file);
    }
    text_ = text;
}

FormulaField* Report::formulaField(const QString& name) {
    QString wanted = name.trimmed();
    if (wanted.startsWith(QLatin1String("{@")) && wanted.endsWith(QLatin1Char('}')))
        wanted = wanted.mid(2, wanted.size() - 3);
    for (FormulaField& f : formulas_)
        if (f.Name().compare(wanted, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

void Report::setFormulaText(const QString& name, const QString& text) {
    FormulaField* f = formulaField(name);
    if (!f) throw ReportError(QStringLiteral("%1 has no formula %2.").arg(fileName(), name), fileName());
    f->setText(text, fileName());
}

Report& Report::OpenSubreport(const QString& name) {
    for (auto& sub : subreports_)
        if (sub->name().compare(name.trimmed(), Qt::CaseInsensitive) == 0) return *sub;
    throw ReportError(QStringLiteral("%1 has no sub-report %2.").arg(fileName(), name), fileName());
}

QStringList Report::subreportNames() const {
    QStringList names;
    for (const auto& sub : subreports_) names << sub->name();
    return names;
}

void Report::Export(bool prompt) {
    if (prompt) {
        const auto answer = ui::inputBox(QStringLiteral("Export the report to the file:"),
                                         QStringLiteral("Export"), exportOptions_.DiskFileName);
        if (!answer) return;
        exportOptions_.DiskFileName = answer->trimmed();
    }
    if (exportOptions_.DestinationType != ExportOptions::DiskFile)
        throw ReportError(
            QStringLiteral("%1: export destination %2 is not supported; only 1 (a disk file) is.")
                .arg(fileName())
                .arg(exportOptions_.DestinationType),
            fileName());
    if (exportOptions_.FormatType != ExportOptions::ExcelWorkbook)
        throw ReportError(
            QStringLiteral("%1: export format %2 is not supported; only 29 (an Excel workbook) is.")
                .arg(fileName())
                .arg(exportOptions_.FormatType),
            fileName());
    if (exportOptions_.DiskFileName.trimmed().isEmpty())
        throw ReportError(QStringLiteral("%1: no file name to export to.").arg(fileName()), fileName());
    writeWorkbook(*this, exportOptions_.DiskFileName);
}

QSizeF Report::pageSize() const { return template_->pageSize; }

Layout& Report::layout() {
    const QString key = inputsKey();
    if (layout_ && key != layoutKey_) invalidate();
    if (!layout_) {
        layout_ = std::make_unique<Layout>(*this);
        layoutKey_ = key;
    }
    return *layout_;
}

int Report::pageCount() {
    layout().finish();
    return layout_->pagesLaidOut();
}

bool Report::isPageCountKnown() const { return layout_ && layout_->done(); }

int Report::pagesLaidOut() const { return layout_ ? layout_->pagesLaidOut() : 0; }

bool Report::hasPage(int index) { return index >= 0 && layout().ensurePage(index); }

const Page& Report::page(int index) {
    if (index < 0 || !layout().ensurePage(index))
        throw ReportError(QStringLiteral("%1 has no page %2.").arg(fileName()).arg(index + 1), fileName());
    return layout_->page(index);
}

static bool needsTotal(const Page& page) {
    for (const DrawItem& item : page.items)
        if (item.totalPages) return true;
    return false;
}

void Report::paintPage(QPainter& painter, int index, bool countSoFar, const QRectF* visible) {
    const Page& p = page(index);
    QString total;
    if (needsTotal(p)) {
        if (countSoFar && !isPageCountKnown())
            total = QStringLiteral("%1+").arg(pagesLaidOut());
        else
            total = QString::number(pageCount());
    }
    if (!paintCache_) paintCache_ = std::make_unique<PaintCache>();
    report::paintPage(painter, layout_->page(index), total, paintCache_.get(), nullptr, visible);
}

bool Report::layOutMore(int pages) {
    if (isPageCountKnown()) return false;
    layout().ensurePage(pagesLaidOut() + std::max(1, pages) - 1);
    return !isPageCountKnown();
}

bool Report::readAhead(int records) { return layout().readAhead(records); }

int Report::layoutRestarts() const { return layout_ ? layout_->restarts() : 0; }

void Report::dropUnfinishedLayout() {
    if (layout_ && !layout_->done()) invalidate();
}

void Report::refresh() { invalidate(); }

namespace {

// Lays out a report's pages on a thread of its own, and shapes their texts, handing each page on
// as soon as it is complete, so that the PDF writer paints one page while the next is laid out.
// The layout must not start over meanwhile (Layout::mayStartOver). Stops, and waits for the
// thread, when it goes.
class PdfPageFeed {
  public:
    struct Fed {
        const Page* page = nullptr;  // null past the last page
        ShapedPage shaped;
    };

    PdfPageFeed(Layout& layout, const QString& file, int dpi, Qt::LayoutDirection direction)
        : layout_(layout), file_(file), dpi_(dpi), direction_(direction), restarts_(layout.restarts()) {
        worker_ = std::thread([this] { run(); });
    }
    ~PdfPageFeed() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        worker_.join();
    }
    PdfPageFeed(const PdfPageFeed&) = delete;
    PdfPageFeed& operator=(const PdfPageFeed&) = delete;

    // The page at index, once it is laid out, with its texts shaped; each is taken once, in
    // order. Throws what stopped the layout.
    Fed take(int index) {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return index < static_cast<int>(pages_.size()) || finished_; });
        if (index < static_cast<int>(pages_.size())) {
            taken_ = std::max(taken_, index + 1);
            return std::move(pages_[index]);
        }
        if (failure_) std::rethrow_exception(failure_);
        return {};
    }
    // The number of pages, once every page is laid out. Throws what stopped the layout.
    int pageCount() {
        std::unique_lock lock(mutex_);
        waitingForCount_ = true;
        ready_.wait(lock, [&] { return finished_; });
        if (failure_) std::rethrow_exception(failure_);
        return static_cast<int>(pages_.size());
    }

  private:
    void run() {
        std::exception_ptr failure;
        try {
            TextShaper shaper(dpi_, direction_);  // this thread's: it goes before the thread does
            layOut(shaper);
            {
                std::lock_guard lock(mutex_);
                finished_ = true;
                ready_.notify_one();
            }
            shapeAhead(shaper);
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lock(mutex_);
        if (finished_) return;  // what could not be shaped ahead is shaped by the writer
        failure_ = failure;
        finished_ = true;
        ready_.notify_one();
    }

    void layOut(TextShaper& shaper) {
        for (int i = 0;; ++i) {
            {
                std::lock_guard lock(mutex_);
                if (stop_) return;
            }
            if (!layout_.ensurePage(i)) return;
            if (layout_.restarts() != restarts_)
                throw ReportError(
                    QStringLiteral("%1: the pages were laid out afresh while they were written.").arg(file_),
                    file_);
            // The texts are shaped here only while the writer has pages enough to paint, not
            // while it waits for the page count: shaped by either thread they are drawn alike.
            bool ahead = false;
            {
                std::lock_guard lock(mutex_);
                ahead = static_cast<int>(pages_.size()) - taken_ >= kPagesAhead && !waitingForCount_;
            }
            const Page& page = layout_.page(i);
            Fed fed{&page, ahead ? shaper.shape(page) : ShapedPage()};
            std::lock_guard lock(mutex_);
            pages_.push_back(std::move(fed));
            ready_.notify_one();
        }
    }

    // Every page laid out: the texts of the pages the writer has not reached are shaped, a page
    // ahead of it.
    void shapeAhead(TextShaper& shaper) {
        for (int j = 0;; ++j) {
            const Page* page = nullptr;
            {
                std::lock_guard lock(mutex_);
                if (stop_) return;
                j = std::max(j, taken_ + 1);
                while (j < static_cast<int>(pages_.size()) && !pages_[j].shaped.items.empty()) ++j;
                if (j >= static_cast<int>(pages_.size())) return;
                page = pages_[j].page;
            }
            ShapedPage shaped = shaper.shape(*page);
            std::lock_guard lock(mutex_);
            if (j >= taken_) pages_[j].shaped = std::move(shaped);
        }
    }

    Layout& layout_;
    const QString file_;
    const int dpi_;
    const Qt::LayoutDirection direction_;
    const int restarts_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<Fed> pages_;
    int taken_ = 0;  // pages taken by the writer
    static constexpr int kPagesAhead = 4;
    bool waitingForCount_ = false;
    bool finished_ = false;  // every page laid out, or the layout failed
    bool stop_ = false;
    std::exception_ptr failure_;
    std::thread worker_;  // last: it starts once the rest is made
};

}  // namespace

void Report::writePdf(const QString& path, int from, int to) {
    // Written whole or not at all: a report that fails halfway, or a disk that fills up under it,
    // leaves an earlier file as it was.
    files::WholeFile file(path);
    const auto cannotWrite = [&] {
        return ReportError(
            QStringLiteral("%1: the PDF file %2 cannot be written: %3.").arg(fileName(), path, file.why()),
            fileName());
    };
    if (!file.open()) throw cannotWrite();
    try {
        writePdf(file, from, to);
    } catch (const ReportError&) {
        if (file.failed()) throw cannotWrite();
        throw;
    }
    if (!file.commit()) throw cannotWrite();
}

void Report::writePdf(QIODevice& device, int from, int to) {
    Layout& layout = this->layout();
    // Records found out of their groups' order would make the pages be laid out afresh, after
    // some were painted: such a report is read whole first.
    if (layout.mayStartOver()) layout.readAll();
    keepPdfBuffersInHeap();
    const auto cannotMake = [&] {
        return ReportError(QStringLiteral("%1: the PDF cannot be made.").arg(fileName()), fileName());
    };
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("Medicare claims"));
    writer.setTitle(printName());
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(pageSize(), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) throw cannotMake();
    const double scale = writer.resolution() / 72.0;
    painter.scale(scale, scale);
    PaintCache cache;
    try {
        PdfPageFeed feed(layout, fileName(), writer.logicalDpiY(), painter.layoutDirection());
        QString totalText;  // known once every page is
        bool painted = false;
        for (int i = 0; i < to; ++i) {
            const PdfPageFeed::Fed fed = feed.take(i);
            if (!fed.page) break;
            if (i + 1 < from) continue;
            if (totalText.isEmpty() && needsTotal(*fed.page)) totalText = QString::number(feed.pageCount());
            if (painted) writer.newPage();
            painted = true;
            report::paintPage(painter, *fed.page, totalText, &cache, &fed.shaped);
        }
    } catch (...) {
        painter.end();
        throw;
    }
    if (!painter.end()) throw cannotMake();
}

QStringList Report::dumpText() {
    const int total = pageCount();
    QStringList out;
    for (int i = 0; i < total; ++i) {
        out << QStringLiteral("=== Page %1 ===").arg(i + 1);
        out << dumpPage(layout_->page(i), QString::number(total));
    }
    return out;
}

std::vector<Report::GroupEntry> Report::groupTree() { return layout().groupEntries(); }

int Report::pageOfGroup(int entry) { return layout().pageOfGroup(entry); }

void Report::invalidate() {
    paintCache_.reset();
    layout_.reset();
}

}  // namespace report
