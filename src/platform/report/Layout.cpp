/*
 * Flows a report's bands onto pages, one band instance per step, and keeps the pages in pages_.
 * place decides on page breaks, build turns a band into draw items relative to the band's corner,
 * and put moves them to the running height y_. ensurePage, finish and pageOfGroup drive the steps
 * and lay out only as far as they need. Steps and reads run inside guarded, which starts the
 * layout over when the data signals a new order and remembers a failure for later calls. Instances
 * must be placed in index order, since y_, fresh_, pendingBreak_ and openHeaders_ carry over from
 * one to the next.
 */
#include "Layout.h"

#include <QStringList>
#include <cmath>

#include "Barcode.h"
#include "DateValue.h"
#include "Formatting.h"
#include "ReportError.h"
#include "platform/db/Value.h"

namespace report {

namespace {

// Reads a value the way its format pattern wants it: a date pattern reads stored date texts as
// dates, a number pattern reads numeric texts as numbers.
QVariant typed(const QVariant& v, const QString& pattern) {
    if (v.typeId() != QMetaType::QString || pattern.isEmpty()) return v;
    const QString t = v.toString().trimmed();
    // A blank text under a pattern becomes null, which addText draws as an empty text.
    if (t.isEmpty()) return QVariant();
    if (isDatePattern(pattern)) {
        const QDateTime dt = parseDateText(t);
        // A text that does not parse is kept, so it is drawn as stored instead of vanishing.
        return dt.isValid() ? QVariant(dt) : v;
    }
    QString digits = t;
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const double d = digits.toDouble(&ok);
    return ok ? QVariant(d) : v;
}

// Fills each line with words for as long as they fit. Blanks between words survive, as the split
// keeps empty parts, but leading ones are dropped: an empty line is simply replaced by the next
// word. An empty paragraph still yields one empty line, so blank lines keep their height.
QStringList wrapText(const QString& text, const QFontMetricsF& fm, double width) {
    QStringList out;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        const QStringList words = paragraph.split(QLatin1Char(' '));
        QString line;
        for (const QString& w : words) {
            const QString candidate = line.isEmpty() ? w : line + QLatin1Char(' ') + w;
            if (line.isEmpty() || fm.horizontalAdvance(candidate) <= width) {
                line = candidate;
                continue;
            }
            out << line;
            line = w;
        }
        // A single word wider than the object is broken where it must be.
        while (fm.horizontalAdvance(line) > width && line.size() > 1) {
            int fit = line.size() - 1;
            while (fit > 1 && fm.horizontalAdvance(line.left(fit)) > width) --fit;
            out << line.left(fit);
            line = line.mid(fit);
        }
        out << line;
    }
    return out;
}

}  // namespace

Layout::Layout(Report& report) : report_(report), t_(report.templ()) {
    // Text is measured at 72 dots per inch, so that one dot is one point.
    measureDevice_ = QImage(1, 1, QImage::Format_RGB32);
    // 72 / 0.0254 rounds to 2835 dots per metre.
    measureDevice_.setDotsPerMeterX(std::lround(72 / 0.0254));
    measureDevice_.setDotsPerMeterY(std::lround(72 / 0.0254));
    data_ = std::make_unique<ReportData>(report, QHash<QString, QVariant>{}, true);
    // One slot per group level, holding the instance index of its open header, or -1 while the
    // level has none.
    openHeaders_.assign(t_.groups.size(), -1);
}

Layout::~Layout() = default;

// Runs one piece of work. A Reordered signal resets the layout and returns normally with the work
// undone, which is why callers loop until their own condition holds. Other standard exceptions are
// kept as a ReportError, and each later call throws it again without running its work, so a
// half-placed page is never continued.
template <typename Work>
void Layout::guarded(const Work& work) {
    if (failure_) throw *failure_;
    try {
        work();
    } catch (const ReportData::Reordered&) {
        restart();
    } catch (const ReportError& e) {
        failure_ = e;
        throw;
    } catch (const std::exception& e) {
        failure_ = ReportError(QString::fromUtf8(e.what()), t_.path);
        throw *failure_;
    }
}

// Puts back the state that step builds up. The data and the text measurements stay: the row order
// has no effect on how wide a text is.
void Layout::restart() {
    // The data is sorted now; what was placed from it before is placed again.
    ++restarts_;
    pages_.clear();
    cursor_ = 0;
    done_ = false;
    fresh_ = true;
    pendingBreak_ = false;
    y_ = 0;
    bottom_ = 0;
    nextRow_ = -1;
    lastRow_ = -1;
    pageState_ = PageState();
    openHeaders_.assign(t_.groups.size(), -1);
    entryPage_.clear();
}

// Waits for two pages more than the index because the newest page is still being filled. For index
// 0 it steps until two pages exist: opening the second has closed the first, footer included. A
// report that ends earlier stops the loop through done_.
bool Layout::ensurePage(int index) {
    while (!done_ && static_cast<int>(pages_.size()) < index + 2) guarded([this] { step(); });
    return index >= 0 && index < pagesLaidOut();
}

void Layout::finish() {
    while (!done_) guarded([this] { step(); });
}

const std::vector<Report::GroupEntry>& Layout::groupEntries() {
    readAll();
    return data_->groupEntries();
}

// Loops because a reorder ends the guarded call before the reading is finished.
void Layout::readAll() {
    while (!data_->complete()) guarded([this] { data_->readAll(); });
}

// Tells whether pages already laid out may still be discarded: rows are left to read and at least
// one group wants an order other than Original.
bool Layout::mayStartOver() const {
    if (data_->complete()) return false;
    return std::any_of(t_.groups.begin(), t_.groups.end(),
                       [](const GroupDef& g) { return g.order != GroupDef::Original; });
}

// Answers true while rows remain to be read after this call.
bool Layout::readAhead(int rows) {
    if (!data_->complete()) guarded([this, rows] { data_->readMore(rows); });
    return !data_->complete();
}

// Reads all the data first, to know which entries exist, then steps until the entry's header has
// been placed. The test is made afresh after each step because a restart empties entryPage_. Gives
// -1 for an index out of range or an entry the layout never reached.
int Layout::pageOfGroup(int entry) {
    if (entry < 0) return -1;
    if (entry >= static_cast<int>(groupEntries().size())) return -1;
    const auto placed = [&] { return entry < static_cast<int>(entryPage_.size()) && entryPage_[entry] >= 0; };
    while (!done_ && !placed()) guarded([this] { step(); });
    return placed() ? entryPage_[entry] : -1;
}

// Places the instance at cursor_. Instance 0 must exist, as it is read without a test; the first
// page is therefore opened without its header, which follows once that instance is placed.
void Layout::step() {
    if (cursor_ == 0) {
        openPage(false);
        place(*data_, *data_->instance(0), 0, 0, 0);  // the report header comes above the first page header
        ++cursor_;
        placePageHeader();
        return;
    }
    if (const auto bi = data_->instance(cursor_)) {
        place(*data_, *bi, static_cast<int>(cursor_), 0, 0);
        ++cursor_;
        return;
    }
    // No newPage follows the last band, so the last page gets its footer here.
    closePage();
    done_ = true;
}

// Keyed by the style's address, so a style must stay alive and unchanged once measured. The copies
// made by aligned meet this, being held in its caches.
Layout::Measure& Layout::metrics(const TextStyle& style) {
    auto it = metrics_.find(&style);
    if (it == metrics_.end()) {
        QFont f = style.font;
        // Hinting would round advances to whole dots, which at 72 dots per inch are whole points;
        // without it widths stay fractional.
        f.setHintingPreference(QFont::PreferNoHinting);
        it = metrics_.insert(&style, std::make_shared<Measure>(f, &measureDevice_));
    }
    return **it;
}

Layout::Measure::Measure(const QFont& font, QPaintDevice* device)
    : fm(font, device), maxWidth(fm.maxWidth()), slack(fm.height() / 10) {
    // -1 marks a letter not measured yet; surelyFits fills it in on first use.
    latin.fill(-1);
}

// False means only that the fit is not proven. With advances of 6 and a slack of 1.2, three
// letters count as 21.6: they surely fit a width of 25, but for 20 the caller must measure them,
// although they may take just 18.
bool Layout::Measure::surelyFits(const QString& text, double width) {
    // Shaping a Latin text only narrows it (ligatures, kerning), but for the rare pair kerned
    // apart, never by as much as a tenth of an em: the letters' advances with that much more for
    // each bound the text's width without shaping it.
    double most = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Line breaks fall below 0x20, so a text of several lines is refused here and goes on to
        // wrapText when it may grow.
        if (u < 0x20 || u > 0xff) return false;
        if (latin[u] < 0) latin[u] = fm.horizontalAdvance(c);
        most += latin[u] + slack;
        if (most > width) return false;
    }
    return true;
}

double Layout::Measure::width(const QString& text) {
    if (const auto it = widths.constFind(text); it != widths.cend()) return *it;
    // Most of what a long report measures is drawn once (codes, amounts); the texts that repeat
    // are soon measured again after a fresh start.
    if (widths.size() >= 50000) widths.clear();
    const double w = fm.horizontalAdvance(text);
    widths.insert(text, w);
    return w;
}

// A style that names a horizontal alignment is used as it is; otherwise numbers go right and the
// rest left. There is one cached copy per source style and side, so repeated calls return the same
// address and metrics finds its measurements again.
std::shared_ptr<const TextStyle> Layout::aligned(const std::shared_ptr<const TextStyle>& style,
                                                 bool numeric) {
    if (style->alignment & Qt::AlignHorizontal_Mask) return style;
    auto& cache = numeric ? alignedRight_ : alignedLeft_;
    auto it = cache.find(style.get());
    if (it == cache.end()) {
        auto s = std::make_shared<TextStyle>(*style);
        s->alignment |= numeric ? Qt::AlignRight : Qt::AlignLeft;
        if (!(s->alignment & Qt::AlignVertical_Mask)) s->alignment |= Qt::AlignTop;
        it = cache.insert(style.get(), s);
    }
    return *it;
}

// Adds one text item to the band. Fixed texts are taken as they are; values are first read by
// their pattern, and only those that are neither text nor boolean go through formatValue. The
// item's rectangle stays relative to the band until put moves it.
void Layout::addText(Built& b, const ObjectDef& o, const QVariant& raw, bool isValue) {
    DrawItem item;
    item.kind = DrawItem::Text;
    item.rect = o.rect;
    QVariant v = isValue ? typed(raw, o.pattern) : QVariant();
    bool numeric = false;
    if (!isValue) {
        item.text = raw.toString();
    } else if (!v.isValid() || v.isNull()) {
        item.text.clear();
    } else if (v.typeId() == QMetaType::QString) {
        item.text = v.toString();
    } else if (v.typeId() == QMetaType::Bool) {
        item.text = toText(v);
    } else {
        numeric = isNumeric(v);
        item.text = formatValue(v, o.pattern);
        item.value = v;
        item.pattern = o.pattern;
    }
    item.style = aligned(o.style, numeric);
    // Such a text still lacks its final page count, so the branch that measures and cuts below
    // leaves it alone.
    if (item.text.contains(QLatin1String(kTotalPagesMarker))) item.totalPages = true;
    Measure& measure = metrics(*item.style);
    const QFontMetricsF& fm = measure.fm;
    if (o.canGrow) {
        // A text that surely fits its box on one line is its own wrapping, unless it starts with
        // a blank: the wrapping drops those.
        qsizetype lineCount = 1;
        if (item.text.startsWith(QLatin1Char(' ')) || !measure.surelyFits(item.text, o.rect.width())) {
            const QStringList lines = wrapText(item.text, fm, o.rect.width());
            item.text = lines.join(QLatin1Char('\n'));
            lineCount = lines.size();
        }
        // Three lines of 12 points need 36: a box 20 high whose top is at 5 grows to end at 41,
        // and the band becomes at least 41 high.
        const double h = lineCount * fm.lineSpacing();
        if (h > item.rect.height()) item.rect.setHeight(h);
        b.height = std::max(b.height, item.rect.bottom());
    } else if (!item.totalPages && !item.text.isEmpty()) {
        const bool aligned = item.style->alignment & (Qt::AlignRight | Qt::AlignHCenter);
        // Short texts surely fit; only the others are measured (and the aligned ones, which are
        // placed by their width).
        if (aligned || (item.text.size() * measure.maxWidth > o.rect.width() &&
                        !measure.surelyFits(item.text, o.rect.width()))) {
            double advance = measure.width(item.text);
            // Half a point of overrun is tolerated before a text counts as cut.
            if (advance > o.rect.width() + 0.5) {
                item.cut = true;
                if (numeric) {
                    item.text = QStringLiteral("###");  // a cut amount would read as another amount
                } else {
                    // Drops letters from the end until the rest fits. The prefixes are measured
                    // directly, which keeps them out of the cache of widths.
                    int fit = item.text.size();
                    while (fit > 0 && fm.horizontalAdvance(item.text.left(fit)) > o.rect.width() + 0.5) --fit;
                    item.text.truncate(fit);
                }
                advance = fm.horizontalAdvance(item.text);
            }
            if (aligned) item.advance = advance;
        }
    }
    b.items.push_back(std::move(item));
}

// Evaluates a band for one row into items. Nothing is put on a page, so heightOf and place can
// discard the result and build again. A suppressed band returns early with its flag set, before
// any object is evaluated.
Layout::Built Layout::build(ReportData& d, const BandInstance& bi) {
    Built b;
    const BandDef& band = *bi.band;
    if (!band.present) return b;
    if (band.suppress && toBool(d.eval(*band.suppress, bi.row, &pageState_))) {
        b.suppressed = true;
        return b;
    }
    b.height = band.height;
    b.items.reserve(band.objects.size());
    for (const ObjectDef& o : band.objects) {
        if (o.suppress && toBool(d.eval(*o.suppress, bi.row, &pageState_, o.line))) continue;
        switch (o.kind) {
            case ObjectDef::Text:
                addText(b, o, o.text, false);
                break;
            case ObjectDef::Field:
            case ObjectDef::Formula:
                addText(b, o, d.eval(*o.value, bi.row, &pageState_, o.line), true);
                break;
            case ObjectDef::Summary:
                addText(b, o, d.summary(o.summaryIndex, bi.row, &pageState_), true);
                break;
            case ObjectDef::Line:
            case ObjectDef::Box: {
                DrawItem item;
                item.kind = o.kind == ObjectDef::Line ? DrawItem::Line : DrawItem::Box;
                item.rect = o.rect;
                item.penWidth = o.penWidth;
                item.fill = o.fill;
                // Lines and boxes carry their pen colour in pattern, the member that holds the
                // format for values.
                item.pattern = o.penColor.name();
                b.items.push_back(std::move(item));
                break;
            }
            case ObjectDef::Picture: {
                DrawItem item;
                item.kind = DrawItem::Picture;
                item.rect = o.rect;
                item.image = std::make_shared<QImage>(o.image);
                b.items.push_back(std::move(item));
                break;
            }
            case ObjectDef::Barcode: {
                DrawItem item;
                item.kind = DrawItem::Barcode;
                item.rect = o.rect;
                item.text = toText(d.eval(*o.value, bi.row, &pageState_, o.line));
                item.style = aligned(o.style, false);
                item.penWidth = o.canGrow ? 1 : 0;  // 1: the readable text under the bars
                // The item's kind tells what image points to: bars here, a QImage for a picture.
                item.image = std::make_shared<BarcodeBars>(encodeCode128(item.text));
                b.items.push_back(std::move(item));
                break;
            }
            case ObjectDef::Subreport:
                // Only noted here; place flows sub-reports after the band is put, because they can
                // run over several pages.
                b.subreports.push_back(&o);
                break;
        }
    }
    return b;
}

// The height leaves out sub-reports, whose length is known only once they are placed.
double Layout::heightOf(ReportData& d, const BandInstance& bi) {
    // Only texts that can grow make a band taller than declared; a band without them is measured
    // without building its items.
    const BandDef& band = *bi.band;
    if (!band.present) return 0;
    for (const ObjectDef& o : band.objects)
        if (o.canGrow && (o.kind == ObjectDef::Text || o.kind == ObjectDef::Field ||
                          o.kind == ObjectDef::Formula || o.kind == ObjectDef::Summary))
            return build(d, bi).height;
    if (band.suppress && toBool(d.eval(*band.suppress, bi.row, &pageState_))) return 0;
    return band.height;
}

// Moves the items out of b, shifting them by the left margin, the offset and y_, then advances y_
// by the band's height. The mark records their range: 3 items added to a page that has 12 get
// firstItem 12 and itemCount 3.
void Layout::put(Built& b, BandMark::Kind kind, int level, double xOffset) {
    Page& page = pages_.back();
    BandMark mark;
    mark.kind = kind;
    mark.level = level;
    mark.firstItem = static_cast<int>(page.items.size());
    mark.itemCount = static_cast<int>(b.items.size());
    const QPointF offset(t_.margins.left() + xOffset, y_);
    for (DrawItem& item : b.items) {
        item.rect.translate(offset);
        page.items.push_back(std::move(item));
    }
    page.bands.push_back(mark);
    y_ += b.height;
}

void Layout::openPage(bool withHeader) {
    // Read before the new page is added; a last page of 200 items reserves room for 225.
    const size_t lastSize = pages_.empty() ? 0 : pages_.back().items.size();
    pages_.emplace_back();
    pages_.back().items.reserve(lastSize + lastSize / 8);
    pageState_.pageNumber = static_cast<int>(pages_.size());
    pageState_.pageSummaries.clear();
    pageState_.accumulators.clear();
    y_ = t_.margins.top();
    const double footer = t_.pageFooter.present ? t_.pageFooter.height : 0;
    // Bands stop where the footer's strip begins: a height of 792, a bottom margin of 36 and a
    // footer of 20 give 736.
    bottom_ = t_.pageSize.height() - t_.margins.bottom() - footer;
    // Stays true until place puts a band with some height; page headers do not change it. The
    // break tests skip a fresh page, so a band taller than a page is placed anyway instead of
    // opening pages without end.
    fresh_ = true;
    if (withHeader) placePageHeader();
}

void Layout::placePageHeader() {
    // The page header is evaluated on the row of the band about to be placed.
    BandInstance ph{&t_.pageHeader, BandMark::PageHeader, 0, nextRow_};
    Built b = build(*data_, ph);
    if (!b.suppressed && t_.pageHeader.present) put(b, BandMark::PageHeader, 0, 0);
    // Open groups that ask for it show their header again on every page they continue on.
    for (size_t l = 0; l < openHeaders_.size(); ++l) {
        if (openHeaders_[l] < 0 || !t_.groups[l].repeatHeader) continue;
        BandInstance h = *data_->instance(openHeaders_[l]);
        // A repeated header is evaluated on the row where the page continues: a header of row 10
        // on a page starting at row 57 uses 57. Its own row stays when nextRow_ is lower or unset.
        h.row = std::max(h.row, nextRow_ >= 0 ? nextRow_ : h.row);
        Built hb = build(*data_, h);
        if (!hb.suppressed) put(hb, BandMark::GroupHeader, static_cast<int>(l), 0);
    }
}

void Layout::closePage() {
    if (pages_.empty() || !t_.pageFooter.present) return;
    // The footer reads the last row placed, not the one waiting for the next page.
    BandInstance pf{&t_.pageFooter, BandMark::PageFooter, 0, lastRow_};
    Built b = build(*data_, pf);
    if (b.suppressed) return;
    y_ = t_.pageSize.height() - t_.margins.bottom() - t_.pageFooter.height;
    put(b, BandMark::PageFooter, 0, 0);
}

// The footer must come first: openPage changes the page number and clears the page's totals, which
// the footer may read.
void Layout::newPage() {
    closePage();
    openPage(true);
}

// Places one instance, breaking the page first where the band, its group or the room left asks for
// it. Depth 0 is the main report. Deeper calls come from sub-reports and leave nextRow_, lastRow_,
// openHeaders_ and entryPage_ alone, since their rows and indexes belong to other data.
void Layout::place(ReportData& d, BandInstance bi, int index, double xOffset, int depth) {
    const BandDef& band = *bi.band;
    const bool main = depth == 0;
    // Set before any break below, so that a new page's header already sees this band's row.
    if (main && bi.row >= 0) nextRow_ = bi.row;
    // The group is closed before any break, or its header would be repeated above a footer
    // standing alone.
    if (main && bi.kind == BandMark::GroupFooter) openHeaders_[bi.level] = -1;

    // A break asked for after a band waits for the next one, so a report ending on such a band
    // gets no empty page. A report footer does not set it off.
    if (pendingBreak_ && bi.kind != BandMark::ReportFooter) {
        pendingBreak_ = false;
        if (!fresh_) newPage();
    }
    if (bi.kind == BandMark::GroupHeader && main) {
        const GroupDef& g = t_.groups[bi.level];
        if (g.newPageBefore && !fresh_) newPage();
        const double body = bottom_ - t_.margins.top();
        if (!fresh_ && g.keepTogether) {
            // The whole group on one page, when it fits on one: the bands up to its own footer
            // (the first footer of its level after it).
            double total = 0;
            for (int i = index; total <= body; ++i) {
                const auto next = d.instance(i);
                if (!next) break;
                total += heightOf(d, *next);
                if (i > index && next->kind == BandMark::GroupFooter && next->level == bi.level) break;
            }
            // With y_ at 500, bottom_ at 736 and a group of 300, the group would end at 800 and
            // moves to a new page. The loop above stops once the total passes the body's height,
            // so a long group is not measured whole; it just flows on.
            if (total <= body && y_ + total > bottom_) newPage();
        }
        if (!fresh_) {
            // Never a group header alone at the foot of a page.
            double need = heightOf(d, bi);
            if (const auto next = d.instance(index + 1)) need += heightOf(d, *next);
            // When header and next band together exceed the body, no page could hold both, and a
            // break would gain nothing.
            if (y_ + need > bottom_ && need <= body) newPage();
        }
    }
    if (band.present && band.newPageBefore && !fresh_) newPage();

    Built b = build(d, bi);
    if (!b.suppressed && band.present) {
        // The 0.01 absorbs rounding in summed heights, so a band that exactly fills the page stays
        // on it.
        if (y_ + b.height > bottom_ + 0.01 && !fresh_) {
            newPage();
            b = build(d, bi);  // again, for the new page's number and totals
        }
        const int pageIndex = static_cast<int>(pages_.size()) - 1;
        const double top = y_;
        const auto subreports = b.subreports;
        const double height = b.height;
        put(b, bi.kind, main ? bi.level : depth, xOffset);
        // A band without height leaves the page fresh, so a break asked for next does not leave an
        // empty page behind.
        if (height > 0) fresh_ = false;
        for (const ObjectDef* o : subreports) {
            // The sub-report flows from its object's place; what follows comes after the longer
            // of the band and the sub-report.
            QHash<QString, QVariant> linked;
            // Parameter names are handed over trimmed and in upper case: " custId " becomes
            // "CUSTID". The values come from the row of the enclosing band.
            for (const ObjectDef::Link& l : o->links)
                linked.insert(l.parameter.trimmed().toUpper(),
                              d.eval(*l.value, bi.row, &pageState_, o->line));
            ReportData sub(d.report().OpenSubreport(o->subreport), linked);
            const int startPage = static_cast<int>(pages_.size()) - 1;
            // Goes back up from the band's end to the object's own top within the band.
            y_ = top + o->rect.top();
            for (int i = 0; const auto si = sub.instance(i); ++i)
                place(sub, *si, i, xOffset + o->rect.left(), depth + 1);
            // Only on the same page does the band's end still mean anything; after a break y_
            // belongs to another page.
            if (static_cast<int>(pages_.size()) - 1 == startPage) y_ = std::max(y_, top + height);
            if (y_ > top + height) fresh_ = false;
        }
        (void)pageIndex;
    }
    if (bi.kind == BandMark::GroupHeader && main) {
        // Recorded after placing, so a break made for this header does not also repeat it on the
        // new page.
        openHeaders_[bi.level] = index;
        if (bi.groupEntry >= 0) {
            // Entries skipped by the growth hold -1, which pageOfGroup reads as not placed.
            if (static_cast<int>(entryPage_.size()) <= bi.groupEntry)
                entryPage_.resize(bi.groupEntry + 1, -1);
            entryPage_[bi.groupEntry] = static_cast<int>(pages_.size()) - 1;
        }
    }
    if (main && bi.kind == BandMark::Details && bi.row >= 0) {
        // Counted only once the band is placed: a row pushed to a new page goes into that page's
        // totals, not those of the page before. Rows of suppressed details count too.
        d.accumulatePage(pageState_, bi.row);
        lastRow_ = bi.row;
    }
    // A band carrying an earlier row must not move the page footer's row backwards.
    if (main && bi.row >= 0) lastRow_ = std::max(lastRow_, bi.row);
    if (band.present && band.newPageAfter && !b.suppressed) pendingBreak_ = true;
}

}  // namespace report
