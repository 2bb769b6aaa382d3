/*
 * Turns an XML report template into a Template tree, checking elements and attributes as it goes
 * so that a mistake fails with file and line. One Reader walks one file: readReport hands each
 * section to its own method, bands lead to readObject, and a sub-report starts a nested Reader.
 * The methods share one forward-only XML stream, so attributes must be taken before text or child
 * elements, and each method must leave the stream on its element's end tag. Files read are
 * recorded with their bytes, which keptTemplate compares to decide whether an earlier result still
 * stands.
 */
#include "TemplateParser.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <mutex>

#include "ReportError.h"

namespace report {

namespace {

// The main report has depth 0 and each sub-report one more than its parent, so a chain may reach
// depth 4; a template at depth 4 that embeds another one fails.
constexpr int kMaxSubreportDepth = 4;

// A file a template was read from (itself, a sub-report, a picture) with the bytes read.
struct SourceFile {
    // The path the file was opened by, since bytesNow opens it again by the same text.
    QString path;
    // Compared whole, so a change that leaves the file's size and time alone is still noticed.
    QByteArray bytes;
};
using SourceFiles = std::vector<SourceFile>;

// The bytes of a file as it is now; a null array when it cannot be read.
QByteArray bytesNow(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.readAll();
    // An empty file reads as an empty array, never as a null one.
    if (bytes.isNull()) bytes = QByteArray("", 0);
    return bytes;
}

// Portrait size in points; readPage swaps the sides for landscape.
struct PaperSize {
    const char* name;
    double width;
    double height;
};
// Inches times 72: Legal, 8.5 by 14 inches, is 612 by 1008. readPage's error message lists these
// names by hand, so a new row must be added there too.
constexpr PaperSize kPapers[] = {
    {"Letter", 612, 792}, {"Legal", 612, 1008}, {"A4", 595.276, 841.89}, {"Folio", 612, 936}};

// Declared ahead because Reader::read calls it and its body comes after the class.
void collectTotalPages(Template& t);

// One template file being read. Every element checks its attributes against what it may hold, so
// that a misspelt attribute is an error at open time, not a silently missing setting.
class Reader {
  public:
    // openFiles holds the absolute paths of this file and of those embedding it. sources is shared
    // with the nested readers and must not be null, for read() adds to it unconditionally.
    Reader(const QString& path, int depth, QSet<QString> openFiles, SourceFiles* sources)
        : path_(path), depth_(depth), open_(std::move(openFiles)), sources_(sources) {}

    // Good for one call per Reader, since sawRoot_ and the stream are not reset. A folder gets the
    // same message as a missing file, because the test is for a regular file.
    std::shared_ptr<Template> read() {
        QFile file(path_);
        if (!QFileInfo(path_).isFile())
            throw ReportError(QStringLiteral("The report template %1 does not exist.").arg(path_), path_);
        if (!file.open(QIODevice::ReadOnly))
            throw ReportError(
                QStringLiteral("The report template %1 cannot be read: %2").arg(path_, file.errorString()),
                path_);
        // Read whole first, so that a kept template can tell whether its file has changed since.
        QByteArray bytes = file.readAll();
        if (bytes.isNull()) bytes = QByteArray("", 0);
        // Recorded before parsing, so a parent's list holds each sub-report file from the moment
        // it is read, ahead of the pictures and sub-reports found inside it.
        sources_->push_back({path_, bytes});
        // The stream reads from this local buffer, which in turn reads from the local bytes, so x_
        // must not be used once read() has returned.
        QBuffer text(&bytes);
        text.open(QIODevice::ReadOnly);
        t_ = std::make_shared<Template>();
        // Kept as the caller wrote it, while cycle checks use the absolute path.
        t_->path = path_;
        t_->name = QFileInfo(path_).fileName();
        // The root of the style chain: the report, then the band, then the object each lay their
        // own attributes over it, so every style has a font even when the template sets none.
        auto base = std::make_shared<TextStyle>();
        base->font = QFont(QStringLiteral("DejaVu Sans"));
        base->font.setPointSizeF(9);
        t_->defaultStyle = base;

        x_.setDevice(&text);
        while (!x_.atEnd()) {
            x_.readNext();
            if (x_.isStartElement()) {
                if (x_.name() != QLatin1String("report"))
                    fail(QStringLiteral("the root element must be <report>, not <%1>").arg(x_.name()));
                readReport();
            }
        }
        // Malformed XML makes the inner element loops end early as if their elements were closed,
        // leaving a half-filled template. This test keeps that from being returned, and comes
        // before the root test so that the parser's own message wins.
        if (x_.hasError()) fail(x_.errorString());
        if (!sawRoot_) fail(QStringLiteral("no <report> element"));
        collectTotalPages(*t_);
        return t_;
    }

  private:
    // A negative line means where the stream stands now. Callers that have already read on pass a
    // line they saved earlier. Because it never returns, functions such as flag() can end with it
    // and need no value after it.
    [[noreturn]] void fail(const QString& what, qint64 line = -1) const {
        const qint64 l = line >= 0 ? line : x_.lineNumber();
        throw ReportError(QStringLiteral("%1, line %2: %3").arg(path_).arg(l).arg(what), path_);
    }

    // Must run while the stream is on the start tag, for the attributes are gone after the next
    // read. Names are matched with their case, so "Height" is refused where "height" is allowed,
    // and an empty list refuses every attribute.
    void allow(std::initializer_list<const char*> names) {
        for (const QXmlStreamAttribute& a : x_.attributes()) {
            bool ok = false;
            for (const char* n : names)
                if (a.name() == QLatin1String(n)) ok = true;
            if (!ok) fail(QStringLiteral("<%1> has no attribute \"%2\"").arg(x_.name(), a.name()));
        }
    }
    // The fallback stands in only for an absent attribute. One written as empty gives an empty
    // string: a page with size="" fails as an unknown size and does not become Letter.
    QString attr(const char* name, const QString& fallback = {}) const {
        const QXmlStreamAttributes a = x_.attributes();
        return a.hasAttribute(QLatin1String(name)) ? a.value(QLatin1String(name)).toString() : fallback;
    }
    bool has(const char* name) const { return x_.attributes().hasAttribute(QLatin1String(name)); }
    // Asks only that the attribute be there; an empty value passes and is left to the caller.
    QString required(const char* name) {
        if (!has(name))
            fail(QStringLiteral("<%1> needs the attribute \"%2\"").arg(x_.name(), QLatin1String(name)));
        return attr(name);
    }
    // The result is in points, and so is the fallback, which is returned unconverted. parseLength
    // refuses negative numbers, so positions as well as sizes start at 0.
    double length(const char* name, double fallback = 0) {
        if (!has(name)) return fallback;
        double v = 0;
        if (!parseLength(attr(name), &v))
            fail(QStringLiteral("\"%1\" is not a length (%2)").arg(attr(name), QLatin1String(name)));
        return v;
    }
    // Case and outer spaces do not matter, so " Yes " is true, but any other word, "on" for
    // instance, is an error and does not become the fallback.
    bool flag(const char* name, bool fallback = false) {
        if (!has(name)) return fallback;
        const QString v = attr(name).trimmed().toLower();
        if (v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("1")) return true;
        if (v == QLatin1String("false") || v == QLatin1String("no") || v == QLatin1String("0")) return false;
        fail(QStringLiteral("\"%1\" is not true or false (%2)").arg(attr(name), QLatin1String(name)));
    }
    // Parses at open time, so a bad formula is reported before any data is read. Only a formula
    // object in a band passes a summary hook; the other callers leave it empty.
    std::shared_ptr<const Expr> expr(const QString& text, qint64 line = -1,
                                     const Expr::SummaryHook& summaries = {}) {
        try {
            return Expr::parse(text, summaries);
        } catch (const ExprError& e) {
            // The parser counts characters from 0 and the message from 1, so position 0 is shown
            // as character 1.
            fail(QStringLiteral("in the formula \"%1\": %2 at character %3")
                     .arg(text, e.message())
                     .arg(e.position() + 1),
                 line);
        }
    }
    // Leaves the stream on the end tag, so attributes and the line number must be taken before the
    // call. A child element inside the text puts the stream in error, which read() reports at the
    // end if no other check fails first.
    QString readText() { return x_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement); }
    // Fails in spite of its name and never returns, so callers need no branch for going on after
    // it.
    void skipUnknown(const QString& where) {
        fail(QStringLiteral("unknown element <%1> in <%2>").arg(x_.name(), where));
    }

    // Font, colour and alignment attributes, over an inherited style.
    static constexpr const char* kStyleAttrs[] = {"font",      "size",  "bold",  "italic",
                                                  "underline", "color", "align", "valign"};
    // Gives back the parent itself when the element sets nothing, so plain objects share one
    // style. Otherwise it changes a copy, because the parent is still in use by other bands and
    // objects. The parent must not be null.
    std::shared_ptr<const TextStyle> style(const std::shared_ptr<const TextStyle>& parent,
                                           bool* alignSet = nullptr) {
        bool any = false;
        for (const char* n : kStyleAttrs) any = any || has(n);
        // Tells only of an align written on this element, which the returned style cannot show
        // because it also carries inherited alignment.
        if (alignSet) *alignSet = has("align");
        if (!any) return parent;
        auto s = std::make_shared<TextStyle>(*parent);
        if (has("font")) s->font.setFamily(attr("font"));
        // The size must be above 0 and at most 400 points; 0 and 400.5 both fail.
        if (has("size")) {
            bool ok = false;
            const double size = attr("size").toDouble(&ok);
            if (!ok || size <= 0 || size > 400)
                fail(QStringLiteral("\"%1\" is not a font size").arg(attr("size")));
            s->font.setPointSizeF(size);
        }
        if (has("bold")) s->font.setBold(flag("bold"));
        if (has("italic")) s->font.setItalic(flag("italic"));
        if (has("underline")) s->font.setUnderline(flag("underline"));
        if (has("color")) {
            const QColor c = QColor::fromString(attr("color"));
            if (!c.isValid()) fail(QStringLiteral("\"%1\" is not a colour").arg(attr("color")));
            s->color = c;
        }
        // Split in two so that setting one direction keeps the other: valign="bottom" over left
        // and top gives left and bottom.
        int h = s->alignment & Qt::AlignHorizontal_Mask, v = s->alignment & Qt::AlignVertical_Mask;
        if (has("align")) {
            const QString a = attr("align").toLower();
            if (a == QLatin1String("left"))
                h = Qt::AlignLeft;
            else if (a == QLatin1String("center") || a == QLatin1String("centre"))
                h = Qt::AlignHCenter;
            else if (a == QLatin1String("right"))
                h = Qt::AlignRight;
            else if (a == QLatin1String("justify"))
                h = Qt::AlignJustify;
            else
                fail(QStringLiteral("\"%1\" is not an alignment (left, center, right, justify)")
                         .arg(attr("align")));
        }
        if (has("valign")) {
            const QString a = attr("valign").toLower();
            if (a == QLatin1String("top"))
                v = Qt::AlignTop;
            else if (a == QLatin1String("middle") || a == QLatin1String("center"))
                v = Qt::AlignVCenter;
            else if (a == QLatin1String("bottom"))
                v = Qt::AlignBottom;
            else
                fail(QStringLiteral("\"%1\" is not a vertical alignment (top, middle, bottom)")
                         .arg(attr("valign")));
        }
        s->alignment = h | v;
        return s;
    }

    // Entered on the root's start tag. The root flag is set first, so that read() can tell a
    // document without a report element from one whose report is empty.
    void readReport() {
        sawRoot_ = true;
        allow(
            {"title", "version", "font", "size", "bold", "italic", "underline", "color", "align", "valign"});
        // Has to come before the loop: the root's attributes are lost once the stream moves on,
        // and each band starts from this style as it is read.
        t_->defaultStyle = style(t_->defaultStyle);
        // Sections are handled in the order they are written, and some lean on earlier ones: a
        // procedure can name only a table already read, and details must follow the groups. The
        // details band gets the innermost group as its default summary scope: with two groups that
        // is level 1, with none it is -1, the report.
        while (x_.readNextStartElement()) {
            const auto n = x_.name();
            if (n == QLatin1String("page"))
                readPage();
            else if (n == QLatin1String("parameters"))
                readParameters();
            else if (n == QLatin1String("tables"))
                readTables();
            else if (n == QLatin1String("data"))
                readData();
            else if (n == QLatin1String("formulas"))
                readFormulas();
            else if (n == QLatin1String("reportHeader"))
                readBand(t_->reportHeader, -1);
            else if (n == QLatin1String("pageHeader"))
                readBand(t_->pageHeader, -1);
            else if (n == QLatin1String("details"))
                readBand(t_->details, static_cast<int>(t_->groups.size()) - 1);
            else if (n == QLatin1String("pageFooter"))
                readBand(t_->pageFooter, -2);
            else if (n == QLatin1String("reportFooter"))
                readBand(t_->reportFooter, -1);
            else if (n == QLatin1String("group"))
                readGroup();
            else
                skipUnknown(QStringLiteral("report"));
        }
    }

    // Without a page element the Template's own defaults hold: Letter portrait with margins of 36
    // points.
    void readPage() {
        allow({"size", "orientation", "width", "height", "margins", "marginTop", "marginRight",
               "marginBottom", "marginLeft"});
        const QString size = attr("size", QStringLiteral("Letter"));
        QSizeF page;
        // The sides of a custom page default to 0, so leaving one out fails the 72 point minimum
        // just as a page that is too small does.
        if (size.compare(QLatin1String("custom"), Qt::CaseInsensitive) == 0) {
            page = QSizeF(length("width"), length("height"));
            if (page.width() < 72 || page.height() < 72)
                fail(QStringLiteral("a custom page needs a width and a height of at least 1in"));
        } else {
            bool found = false;
            for (const PaperSize& p : kPapers)
                if (size.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0) {
                    page = QSizeF(p.width, p.height);
                    found = true;
                }
            if (!found)
                fail(
                    QStringLiteral("\"%1\" is not a page size (Letter, Legal, A4, Folio, custom)").arg(size));
        }
        // Landscape swaps the sides whatever they are: Letter becomes 792 by 612, and a custom
        // page of 5in by 7in becomes 504 by 360.
        const QString orientation = attr("orientation", QStringLiteral("portrait")).toLower();
        if (orientation == QLatin1String("landscape"))
            page.transpose();
        else if (orientation != QLatin1String("portrait"))
            fail(QStringLiteral("\"%1\" is not an orientation (portrait, landscape)").arg(orientation));
        t_->pageSize = page;
        if (has("margins")) {
            // Spaces separate the lengths, so a unit must touch its number here: "1in 0.5in" is
            // two lengths, while "1 in" splits into "1" and a bare unit that fails.
            const QStringList parts = attr("margins").split(QLatin1Char(' '), Qt::SkipEmptyParts);
            std::vector<double> m;
            for (const QString& p : parts) {
                double v = 0;
                if (!parseLength(p, &v)) fail(QStringLiteral("\"%1\" is not a length (margins)").arg(p));
                m.push_back(v);
            }
            // QMarginsF takes left, top, right, bottom, whereas the template writes top, right,
            // bottom, left. "1in 0.5in" therefore gives 72 at top and bottom and 36 at the sides.
            if (m.size() == 1)
                t_->margins = QMarginsF(m[0], m[0], m[0], m[0]);
            else if (m.size() == 2)
                t_->margins = QMarginsF(m[1], m[0], m[1], m[0]);
            else if (m.size() == 4)
                t_->margins = QMarginsF(m[3], m[0], m[1], m[2]);
            else
                fail(QStringLiteral("margins takes 1, 2 or 4 lengths (top right bottom left)"));
        }
        // Single sides are laid over what margins set, or over the defaults, so they must come
        // after it: margins="0.5in" with marginLeft="1in" leaves 36 everywhere but 72 on the left.
        t_->margins.setTop(length("marginTop", t_->margins.top()));
        t_->margins.setRight(length("marginRight", t_->margins.right()));
        t_->margins.setBottom(length("marginBottom", t_->margins.bottom()));
        t_->margins.setLeft(length("marginLeft", t_->margins.left()));
        // Tested last, against the page as already turned. Margins that use up exactly the whole
        // side are refused too: 306 and 306 on a width of 612 leave nothing.
        if (t_->margins.left() + t_->margins.right() >= page.width() ||
            t_->margins.top() + t_->margins.bottom() >= page.height())
            fail(QStringLiteral("the margins leave no room on the page"));
        // Moves to this element's end tag, so that the caller's loop goes on with the next
        // sibling.
        x_.skipCurrentElement();
    }

    // A parameter without a type is text, and one without a default keeps an invalid QVariant as
    // its default value.
    void readParameters() {
        allow({});
        while (x_.readNextStartElement()) {
            if (x_.name() != QLatin1String("parameter")) skipUnknown(QStringLiteral("parameters"));
            allow({"name", "type", "default"});
            ParameterDef p;
            p.name = required("name");
            const QString type = attr("type", QStringLiteral("text")).toLower();
            if (type == QLatin1String("text"))
                p.type = ParameterType::Text;
            else if (type == QLatin1String("number"))
                p.type = ParameterType::Number;
            else if (type == QLatin1String("boolean"))
                p.type = ParameterType::Boolean;
            else if (type == QLatin1String("date"))
                p.type = ParameterType::Date;
            else
                fail(
                    QStringLiteral("\"%1\" is not a parameter type (text, number, boolean, date)").arg(type));
            // Names are compared without case and outer spaces, the same way readSubreport matches
            // links to parameters, so a link cannot fit two of them.
            for (const ParameterDef& other : t_->parameters)
                if (other.name.trimmed().compare(p.name.trimmed(), Qt::CaseInsensitive) == 0)
                    fail(QStringLiteral("the parameter %1 is declared twice").arg(p.name));
            if (has("default")) {
                // Converted now so that a default that does not suit its type fails at open. The
                // error is thrown again through fail() to gain the line in this file.
                try {
                    p.defaultValue = ParameterField::convert(attr("default"), p.type, p.name, path_);
                } catch (const ReportError& e) {
                    fail(e.message());
                }
            }
            t_->parameters.push_back(p);
            x_.skipCurrentElement();
        }
    }

    void readTables() {
        allow({});
        while (x_.readNextStartElement()) {
            if (x_.name() != QLatin1String("table")) skipUnknown(QStringLiteral("tables"));
            allow({"name", "location"});
            TableDef t;
            t.name = required("name");
            // A table without a location is looked for under its own name, after a fixed database
            // and schema prefix.
            t.location = attr("location", QStringLiteral("Medicare.dbo.") + t.name);
            t_->tables.push_back(t);
            x_.skipCurrentElement();
        }
    }

    void readData() {
        allow({});
        while (x_.readNextStartElement()) {
            // The kind is set by the first child, so any second element here fails, whether or not
            // it is of the same kind. With no child the kind stays None.
            if (t_->data.kind != DataDef::None) fail(QStringLiteral("a report has one data source"));
            t_->data.line = static_cast<int>(x_.lineNumber());
            if (x_.name() == QLatin1String("query")) {
                allow({});
                t_->data.kind = DataDef::Query;
                // Kept as text with its references in place; nothing in it is checked here beyond
                // its not being blank.
                t_->data.sql = readText();
                if (t_->data.sql.trimmed().isEmpty()) fail(QStringLiteral("an empty <query>"));
            } else if (x_.name() == QLatin1String("procedure")) {
                allow({"name", "table"});
                t_->data.kind = DataDef::Procedure;
                t_->data.procedure = attr("name");
                t_->data.procedureTable = attr("table");
                // Equal emptiness means both were given or neither was, and both cases fail;
                // exactly one of the two gets through.
                if (t_->data.procedure.isEmpty() == t_->data.procedureTable.isEmpty())
                    fail(QStringLiteral("<procedure> needs either a name or a table"));
                if (!t_->data.procedureTable.isEmpty() && !findTable(t_->data.procedureTable))
                    fail(QStringLiteral("<procedure> names the table %1, which <tables> does not declare")
                             .arg(t_->data.procedureTable));
                while (x_.readNextStartElement()) {
                    if (x_.name() != QLatin1String("arg")) skipUnknown(QStringLiteral("procedure"));
                    allow({});
                    // Saved before the text is read, because afterwards the stream stands at the
                    // end tag and a formula of several lines would be reported at its last one.
                    const qint64 line = x_.lineNumber();
                    t_->data.args.push_back(expr(readText(), line));
                }
            } else {
                skipUnknown(QStringLiteral("data"));
            }
        }
    }

    // Sees only the tables read so far and ignores case; the first match wins. The pointer leads
    // into the vector, so it must not be kept while more tables may be added.
    const TableDef* findTable(const QString& name) const {
        for (const TableDef& t : t_->tables)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
        return nullptr;
    }

    void readFormulas() {
        allow({});
        while (x_.readNextStartElement()) {
            if (x_.name() != QLatin1String("formula")) skipUnknown(QStringLiteral("formulas"));
            allow({"name"});
            FormulaDef f;
            f.name = required("name");
            // The start tag's line, taken before readText moves the stream to the end tag.
            const qint64 line = x_.lineNumber();
            f.text = readText();
            f.expr = expr(f.text, line);
            t_->formulas.push_back(f);
        }
    }

    // The group's place in the vector is its level, so the order of the group elements is the
    // nesting: the first is level 0, the outermost.
    void readGroup() {
        allow({"on", "order", "keepTogether", "repeatHeader", "newPage"});
        GroupDef g;
        g.keyText = required("on");
        g.key = expr(g.keyText);
        const QString order = attr("order", QStringLiteral("ascending")).toLower();
        if (order == QLatin1String("ascending"))
            g.order = GroupDef::Ascending;
        else if (order == QLatin1String("descending"))
            g.order = GroupDef::Descending;
        else if (order == QLatin1String("original"))
            g.order = GroupDef::Original;
        else
            fail(QStringLiteral("\"%1\" is not a group order (ascending, descending, original)").arg(order));
        g.keepTogether = flag("keepTogether");
        g.repeatHeader = flag("repeatHeader");
        g.newPageBefore = flag("newPage");
        // The details band took its default summary scope from the number of groups at that
        // moment; a group added later would make that level wrong.
        if (t_->details.present) fail(QStringLiteral("groups come before <details>"));
        const int level = static_cast<int>(t_->groups.size());
        // Added before its bands are read, so that header and footer are filled in place and their
        // summaries get the final level. g is moved from here and must not be used below.
        t_->groups.push_back(std::move(g));
        while (x_.readNextStartElement()) {
            if (x_.name() == QLatin1String("groupHeader"))
                readBand(t_->groups[level].header, level);
            else if (x_.name() == QLatin1String("groupFooter"))
                readBand(t_->groups[level].footer, level);
            else
                skipUnknown(QStringLiteral("group"));
        }
    }

    // Keys are in lower case, so a name must be lowered before the lookup, as the summary element
    // does. Shared with the totals inside formula objects, so that both know the same functions.
    static const QHash<QString, ObjectDef::Function>& summaryFunctions() {
        static const QHash<QString, ObjectDef::Function> fns = {
            {QStringLiteral("sum"), ObjectDef::Sum},
            {QStringLiteral("count"), ObjectDef::Count},
            {QStringLiteral("min"), ObjectDef::Min},
            {QStringLiteral("max"), ObjectDef::Max},
            {QStringLiteral("average"), ObjectDef::Average}};
        return fns;
    }
    // Decodes the scope number that readBand passes down: 0 or more is a group level, -2 the page,
    // and -1 the report.
    static ObjectDef::Scope defaultScope(int scopeLevel) {
        return scopeLevel >= 0    ? ObjectDef::Group
               : scopeLevel == -2 ? ObjectDef::PageScope
                                  : ObjectDef::ReportScope;
    }

    // scopeLevel: the group a summary in this band totals by default (-1 the report, -2 the page).
    void readBand(BandDef& band, int scopeLevel) {
        // Guards against a band given twice, whose objects would otherwise be added to those of
        // the first.
        if (band.present) fail(QStringLiteral("<%1> appears twice").arg(x_.name()));
        allow({"height", "newPageBefore", "newPageAfter", "keepTogether", "suppress", "font", "size", "bold",
               "italic", "underline", "color", "align", "valign"});
        band.present = true;
        band.height = length("height", 0);
        band.newPageBefore = flag("newPageBefore");
        band.newPageAfter = flag("newPageAfter");
        band.keepTogether = flag("keepTogether", true);
        if (has("suppress")) band.suppress = expr(attr("suppress"));
        // Worked out before the loop, as the band's attributes are out of reach once its first
        // object is read.
        const auto bandStyle = style(t_->defaultStyle);
        while (x_.readNextStartElement()) readObject(band, bandStyle, scopeLevel);
    }

    // Works in stages: find the kind, read the place and style that kinds share, narrow the
    // attributes to this kind, then read what is its own. The finished object is moved into the
    // band, so objects keep the order in which the template writes them.
    void readObject(BandDef& band, const std::shared_ptr<const TextStyle>& bandStyle, int scopeLevel) {
        ObjectDef o;
        o.line = static_cast<int>(x_.lineNumber());
        const QString kind = x_.name().toString();
        static const QHash<QString, ObjectDef::Kind> kinds = {
            {QStringLiteral("text"), ObjectDef::Text},
            {QStringLiteral("field"), ObjectDef::Field},
            {QStringLiteral("formula"), ObjectDef::Formula},
            {QStringLiteral("summary"), ObjectDef::Summary},
            {QStringLiteral("picture"), ObjectDef::Picture},
            {QStringLiteral("barcode"), ObjectDef::Barcode},
            {QStringLiteral("line"), ObjectDef::Line},
            {QStringLiteral("box"), ObjectDef::Box},
            {QStringLiteral("subreport"), ObjectDef::Subreport}};
        const auto it = kinds.constFind(kind);
        if (it == kinds.constEnd())
            fail(QStringLiteral(
                     "unknown object kind <%1> (text, field, formula, summary, picture, barcode, line, "
                     "box, subreport)")
                     .arg(kind));
        o.kind = *it;
        bool alignSet = false;
        switch (o.kind) {
            case ObjectDef::Line:
                allow({"x", "y", "x2", "y2", "width", "color", "suppress"});
                // The far end falls back to the near one, so x=10, y=5, x2=200 is a level line
                // from (10, 5) to (200, 5). When x2 is left of x the rectangle has a negative
                // width, and normalizing it could change which corners the line joins.
                o.rect = QRectF(QPointF(length("x"), length("y")),
                                QPointF(length("x2", length("x")), length("y2", length("y"))));
                o.penWidth = length("width", 0.5);
                if (has("color")) o.penColor = QColor::fromString(attr("color"));
                break;
            case ObjectDef::Box:
                allow({"x", "y", "width", "height", "border", "color", "fill", "suppress"});
                o.rect = QRectF(length("x"), length("y"), length("width"), length("height"));
                // A box's width attribute is its size, so its pen is set by border; on a line,
                // width is the pen.
                o.penWidth = length("border", 0.5);
                if (has("color")) o.penColor = QColor::fromString(attr("color"));
                if (has("fill")) {
                    o.fill = QColor::fromString(attr("fill"));
                    if (!o.fill.isValid()) fail(QStringLiteral("\"%1\" is not a colour").arg(attr("fill")));
                }
                break;
            default:
                // The union of what the remaining kinds may have. It catches misspelt names; the
                // check further down then refuses names that belong to another kind.
                allow({"x",      "y",         "width", "height", "suppress", "font",  "size",    "bold",
                       "italic", "underline", "color", "align",  "valign",   "name",  "format",  "canGrow",
                       "expr",   "function",  "of",    "scope",  "src",      "value", "showText"});
                // An object without a size is 72 points wide and 12 high, one inch by one short
                // line of text.
                o.rect = QRectF(length("x"), length("y"), length("width", 72), length("height", 12));
                o.style = style(bandStyle, &alignSet);
                o.canGrow = flag("canGrow");
                o.pattern = attr("format");
                break;
        }
        if (has("suppress")) o.suppress = expr(attr("suppress"));
        if (!alignSet && o.style) {
            // Numbers are right-aligned unless the object says otherwise; that is decided when
            // the value is known, so mark the horizontal alignment as unset.
            auto s = std::make_shared<TextStyle>(*o.style);
            // Clears only the horizontal bits, on a copy because the style may be shared with the
            // whole band; the vertical alignment stays. Lines and boxes have no style and skip
            // this.
            s->alignment &= ~Qt::AlignHorizontal_Mask;
            o.style = s;
        }
        // Refuses the attributes in all that this kind does not list as allowed. For example,
        // format on a barcode passes the wide check above and fails here.
        const auto only = [&](std::initializer_list<const char*> allowed,
                              std::initializer_list<const char*> all) {
            for (const char* a : all) {
                bool ok = false;
                for (const char* b : allowed)
                    if (qstrcmp(a, b) == 0) ok = true;
                if (!ok && has(a))
                    fail(QStringLiteral("<%1> has no attribute \"%2\"").arg(kind, QLatin1String(a)));
            }
        };
        // The attributes that only some kinds may have. One added to the wide list above for a
        // single kind must be added here as well, or the other kinds would accept it unnoticed.
        const auto specific = {"name", "format", "canGrow", "expr",  "function",
                               "of",   "scope",  "src",     "value", "showText"};
        switch (o.kind) {
            case ObjectDef::Text:
                only({"canGrow"}, specific);
                o.text = readText();
                return band.objects.push_back(std::move(o));
            case ObjectDef::Field: {
                only({"name", "format", "canGrow"}, specific);
                // Turns the name into formula text: "Amount" becomes "{Amount}" and "?Year"
                // becomes "{?Year}", while a name that Expr counts as special goes in without
                // braces. The ? and @ prefixes are tested first, so they are never taken for
                // special names.
                const QString name = required("name").trimmed();
                QString reference;
                if (name.startsWith(QLatin1Char('?')) || name.startsWith(QLatin1Char('@')))
                    reference = QLatin1Char('{') + name + QLatin1Char('}');
                else if (Expr::isSpecialName(name))
                    reference = name;
                else
                    reference = QLatin1Char('{') + name + QLatin1Char('}');
                o.value = expr(reference);
                break;
            }
            case ObjectDef::Formula: {
                only({"format", "canGrow", "expr"}, specific);
                const qint64 line = x_.lineNumber();
                const QString text = has("expr") ? attr("expr") : QString();
                // Read even when the expr attribute is used, because this is what moves the stream
                // to the end tag.
                const QString body = readText();
                // Sum({x}), Count({x}) ... total what a <summary> without a scope would total here.
                const auto totals = [&](const QString& function, std::shared_ptr<const Expr> of) {
                    // Called while the formula is being parsed, for a total found in it. The total
                    // gets its own SummaryDef, and the index returned is its place in the
                    // template's summaries, the same numbering that summary objects use.
                    SummaryDef s{summaryFunctions().value(function), std::move(of), defaultScope(scopeLevel),
                                 scopeLevel >= 0 ? scopeLevel : -1};
                    t_->summaries.push_back(s);
                    return static_cast<int>(t_->summaries.size()) - 1;
                };
                o.value = expr(text.isEmpty() ? body : text, line, totals);
                return band.objects.push_back(std::move(o));
            }
            case ObjectDef::Summary: {
                only({"format", "function", "of", "scope"}, specific);
                const QString fn = attr("function", QStringLiteral("sum")).toLower();
                const auto& fns = summaryFunctions();
                if (!fns.contains(fn))
                    fail(QStringLiteral("\"%1\" is not a summary function (sum, count, min, max, average)")
                             .arg(fn));
                o.function = fns.value(fn);
                o.value = expr(required("of"));
                const QString scope = attr("scope").toLower();
                // Without a scope the band decides: a group band totals its group, the page footer
                // the page, other bands outside groups the report. An explicit group scope needs a
                // band with a group level, which includes details once there are groups.
                if (scope.isEmpty()) {
                    o.scope = defaultScope(scopeLevel);
                    o.groupLevel = scopeLevel;
                } else if (scope == QLatin1String("report")) {
                    o.scope = ObjectDef::ReportScope;
                } else if (scope == QLatin1String("page")) {
                    o.scope = ObjectDef::PageScope;
                } else if (scope == QLatin1String("group")) {
                    if (scopeLevel < 0)
                        fail(QStringLiteral("a group summary belongs in a group header or footer"));
                    o.scope = ObjectDef::Group;
                    o.groupLevel = scopeLevel;
                } else {
                    fail(QStringLiteral("\"%1\" is not a summary scope (group, report, page)").arg(scope));
                }
                // The object's own level may be -1 or -2 when the scope came from the band, so the
                // definition takes it only for a group scope and has -1 otherwise.
                SummaryDef s{o.function, o.value, o.scope, o.scope == ObjectDef::Group ? o.groupLevel : -1};
                // Taken before the push, when the size is the index the new entry will get.
                o.summaryIndex = static_cast<int>(t_->summaries.size());
                t_->summaries.push_back(s);
                break;
            }
            case ObjectDef::Picture: {
                only({"src"}, specific);
                const QString src = required("src");
                // A relative picture path starts from the template's folder, not from the
                // program's working directory.
                const QString file = QFileInfo(src).isAbsolute() ? src : QFileInfo(path_).dir().filePath(src);
                if (!o.image.load(file)) fail(QStringLiteral("the picture %1 cannot be read").arg(file));
                // Listed as a source, so that a picture changed on disk makes keptTemplate read
                // the template again.
                sources_->push_back({file, bytesNow(file)});
                break;
            }
            case ObjectDef::Barcode:
                only({"value", "showText"}, specific);
                o.value = expr(required("value"));
                // Replaces the canGrow read earlier. A barcode may not write canGrow itself, so
                // the field is free to carry showText here, on unless switched off.
                o.canGrow = flag("showText", true);  // the human-readable line under the bars
                break;
            case ObjectDef::Subreport:
                only({"name"}, specific);
                o.subreport = required("name");
                readSubreport(o);
                return band.objects.push_back(std::move(o));
            default:
                break;
        }
        // For kinds whose children have not been read yet. Text, formula and subreport return
        // earlier because they already stand on their end tag; skipping from there would run on to
        // the end of the band and lose its remaining objects.
        x_.skipCurrentElement();
        band.objects.push_back(std::move(o));
    }

    // Reads the links first, since they are the element's children, and then the embedded
    // template. The line is saved at the start because the loop leaves the stream at the end tag.
    void readSubreport(ObjectDef& o) {
        const qint64 line = x_.lineNumber();
        while (x_.readNextStartElement()) {
            if (x_.name() != QLatin1String("link")) skipUnknown(QStringLiteral("subreport"));
            allow({"parameter", "value"});
            ObjectDef::Link link{required("parameter"), expr(required("value"))};
            o.links.push_back(std::move(link));
            x_.skipCurrentElement();
        }
        for (const auto& sub : t_->subreports)
            if (sub->name.compare(o.subreport, Qt::CaseInsensitive) == 0)
                return;  // embedded twice: one template
        // Resolved from the folder of the embedding template, so a nested sub-report is looked for
        // beside its own parent.
        const QString file = QFileInfo(path_).dir().filePath(o.subreport);
        const QString key = QFileInfo(file).absoluteFilePath();
        // open_ holds only the chain from the main report down to this file, so A embedding B
        // embedding A fails here, while two different parents may embed the same file.
        if (open_.contains(key))
            fail(QStringLiteral("the sub-report %1 embeds itself").arg(o.subreport), line);
        if (depth_ >= kMaxSubreportDepth) fail(QStringLiteral("sub-reports nest too deep"), line);
        // A copy, so that this branch's path does not stay in the set for the next sub-report of
        // the same parent.
        QSet<QString> open = open_;
        open.insert(key);
        std::shared_ptr<Template> sub;
        try {
            // The nested Reader adds to the same sources, so the main template's list covers the
            // whole tree. Its error is wrapped with this file and line, and a failure deep down
            // names each template on the way.
            sub = Reader(file, depth_ + 1, open, sources_).read();
        } catch (const ReportError& e) {
            fail(QStringLiteral("the sub-report %1 cannot be opened: %2").arg(o.subreport, e.message()),
                 line);
        }
        // read() set the bare file name. With "sub/Charges.rpt" that would be "Charges.rpt", and
        // the search above would not find the template when it is embedded a second time.
        sub->name = o.subreport;
        // A link to a parameter the sub-report does not declare fails at open, with case and outer
        // spaces ignored.
        for (const ObjectDef::Link& l : o.links) {
            bool found = false;
            for (const ParameterDef& p : sub->parameters)
                if (p.name.trimmed().compare(l.parameter.trimmed(), Qt::CaseInsensitive) == 0) found = true;
            if (!found)
                fail(QStringLiteral("the sub-report %1 has no parameter %2").arg(o.subreport, l.parameter),
                     line);
        }
        t_->subreports.push_back(sub);
    }

    QString path_;
    int depth_;
    QSet<QString> open_;
    // Not owned; belongs to whoever called parse().
    SourceFiles* sources_;
    QXmlStreamReader x_;
    // Created in read(), so the section methods must not run before it.
    std::shared_ptr<Template> t_;
    bool sawRoot_ = false;
};

// Runs once the whole file is read, since the page total may be used in any band. It looks at the
// values objects show and at the named formulas; a sub-report's template gets its own flag from
// its own read().
void collectTotalPages(Template& t) {
    const auto bandReads = [](const BandDef& b) {
        for (const ObjectDef& o : b.objects)
            if (o.value && o.value->readsTotalPages()) return true;
        return false;
    };
    bool any = bandReads(t.reportHeader) || bandReads(t.pageHeader) || bandReads(t.details) ||
               bandReads(t.pageFooter) || bandReads(t.reportFooter);
    for (const GroupDef& g : t.groups) any = any || bandReads(g.header) || bandReads(g.footer);
    // A named formula counts whether or not an object shows it.
    for (const FormulaDef& f : t.formulas) any = any || f.expr->readsTotalPages();
    t.usesTotalPages = any;
}

}  // namespace

// Converts to points: "1in", "25.4mm" and "2.54cm" are all 72, and a bare "10" is 10 points. Case
// and a space before the unit do not matter. On failure the target is left untouched.
bool parseLength(const QString& text, double* points) {
    QString t = text.trimmed().toLower();
    double factor = 1.0;
    if (t.endsWith(QLatin1String("pt")))
        t.chop(2);
    else if (t.endsWith(QLatin1String("in"))) {
        t.chop(2);
        factor = 72.0;
    } else if (t.endsWith(QLatin1String("mm"))) {
        t.chop(2);
        factor = 72.0 / 25.4;
    } else if (t.endsWith(QLatin1String("cm"))) {
        t.chop(2);
        factor = 72.0 / 2.54;
    }
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    // The limits apply to the number as written, before the unit is reckoned in.
    if (!ok || v < 0 || v > 100000) return false;
    *points = v * factor;
    return true;
}

namespace {

std::shared_ptr<const Template> parse(const QString& path, SourceFiles* sources) {
    // The main file itself opens the chain, in the absolute form readSubreport compares, so a
    // sub-report that embeds the main report is caught.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return Reader(path, 0, {absolute}, sources).read();
}

}  // namespace

// Reads the files afresh on each call and drops the recorded sources; it neither uses nor fills
// what keptTemplate keeps.
std::shared_ptr<const Template> parseTemplateFile(const QString& path) {
    SourceFiles sources;
    return parse(path, &sources);
}

// Returns the template kept for this path if its source files still read the same, else parses it
// again and keeps the new one. Callers may share one Template, which is why it is handed out as
// const.
std::shared_ptr<const Template> keptTemplate(const QString& path) {
    // The sources cover sub-reports and pictures as well, so a change in one of them also outdates
    // the main template.
    struct Kept {
        std::shared_ptr<const Template> tmpl;
        SourceFiles sources;
    };
    // Guards the table below, which is shared by all callers for the life of the program.
    static std::mutex mutex;
    static QHash<QString, Kept> kept;
    // Known by the path as written too: the template names itself by it (messages, file name).
    const QString key = path + QLatin1Char('\n') + QFileInfo(path).absoluteFilePath();
    {
        // Held while the sources are read and compared, since the iterator into the table must
        // stay valid until then.
        const std::lock_guard lock(mutex);
        if (const auto it = kept.constFind(key); it != kept.cend()) {
            const bool unchanged =
                std::all_of(it->sources.begin(), it->sources.end(),
                            [](const SourceFile& f) { return bytesNow(f.path) == f.bytes; });
            if (unchanged) return it->tmpl;
        }
    }
    // Read outside the lock: a template that cannot be read is not kept, and says why each time.
    SourceFiles sources;
    std::shared_ptr<const Template> tmpl = parse(path, &sources);
    const std::lock_guard lock(mutex);
    // Replaces an outdated entry; whoever still holds the old template keeps it alive through its
    // shared pointer. Two threads may parse the same file at once, in which case the later insert
    // stays and both results remain usable.
    kept.insert(key, Kept{tmpl, std::move(sources)});
    return tmpl;
}

}  // namespace report
