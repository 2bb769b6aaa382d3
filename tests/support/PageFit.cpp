#include "support/PageFit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>

#include "platform/hospital/MemberTypeTable.h"
#include "platform/report/Expression.h"
#include "platform/report/Formatting.h"
#include "platform/report/Report.h"
#include "platform/report/Template.h"

namespace testing_support {

namespace {

QRectF printArea(const report::Template& t) {
    return {t.margins.left(), t.margins.top(), t.pageSize.width() - t.margins.left() - t.margins.right(),
            t.pageSize.height() - t.margins.top() - t.margins.bottom()};
}

constexpr double kSlack = 0.05;  // points; rounding of lengths given in millimetres

// The demo hospital's longest values of the kinds below, as its lists and statements write them
// (the demo walk checks that it stores none longer).
constexpr const char* kLongestMember = "DE GUZMAN, MARK ANTHONY ZAMORA";
constexpr const char* kLongestMembership = "OVERSEAS FILIPINO WORKER - DEPENDENT";
constexpr const char* kLongestAddress = "156 MAHARLIKA HWY. BARANGAY 105 TONDO, MANILA METRO MANILA";

}  // namespace

const std::vector<LongValue>& demoLongestValues() {
    static const std::vector<LongValue> values = [] {
        QString memberType;
        const hospital::MemberTypeTable types;
        for (int k = 1; k <= types.Types().Count(); ++k)
            if (types.Types().Item(k).TypeName.size() > memberType.size())
                memberType = types.Types().Item(k).TypeName;
        return std::vector<LongValue>{
            {QStringLiteral("member type"),
             {QStringLiteral("MemberTypeName"), QStringLiteral("MemberType")},
             memberType},
            {QStringLiteral("patient"),
             {QStringLiteral("PatientName"), QStringLiteral("Patient"), QStringLiteral("PxName"),
              QStringLiteral("?PatientName"), QStringLiteral("?PxName")},
             QStringLiteral("DE LOS SANTOS, DIOSDADO MAGSAYSAY")},
            {QStringLiteral("doctor"),
             {QStringLiteral("DoctorName"), QStringLiteral("Doctor"), QStringLiteral("?Doctor")},
             QStringLiteral("TOLENTINO, ROMMEL JR MERCADO")},
            {QStringLiteral("member"),
             {QStringLiteral("MemberName"), QStringLiteral("Member"), QStringLiteral("?MemberName")},
             QString::fromUtf8(kLongestMember)},
            {QStringLiteral("membership"),
             {QStringLiteral("Membership"), QStringLiteral("Category"), QStringLiteral("MembershipName")},
             QString::fromUtf8(kLongestMembership)},
            {QStringLiteral("address"),
             {QStringLiteral("Address"), QStringLiteral("?Address"), QStringLiteral("PatientAddress")},
             QString::fromUtf8(kLongestAddress)},
        };
    }();
    return values;
}

namespace {

// The widest amount a box of this pattern may have to show.
QString largestAmount(const QString& pattern) { return report::formatValue(QVariant(999999999.99), pattern); }

// Below this a printed value is hard to read on paper; a box of data that cannot hold its values at
// this size wants a wider column, not a smaller font. (A pre-printed form's own fine-print captions
// are texts, not data, and keep the form's sizes.)
constexpr double kReadablePoints = 7;

// The least room between a column that wraps and the next one on its row.
constexpr double kGutter = 4;

bool isData(const report::ObjectDef& o) {
    return o.kind == report::ObjectDef::Field || o.kind == report::ObjectDef::Formula ||
           o.kind == report::ObjectDef::Summary;
}

// Amounts are written with thousands grouped; a bare "0.00" is a rate or a share.
bool isAmount(const report::ObjectDef& o) {
    return isData(o) && o.pattern.contains(QLatin1String("0.00")) && o.pattern.contains(QLatin1Char(','));
}

}  // namespace

QStringList templateFaults(const report::Template& t) {
    const QRectF area = printArea(t);
    QImage device(1, 1, QImage::Format_RGB32);  // the engine measures texts in points
    device.setDotsPerMeterX(std::lround(72 / 0.0254));
    device.setDotsPerMeterY(std::lround(72 / 0.0254));
    QStringList faults;
    const auto band = [&](const report::BandDef& b, const QString& name) {
        if (!b.present) return;
        if (b.height > area.height() + kSlack)
            faults << QStringLiteral("%1 is taller than the page").arg(name);
        for (const report::ObjectDef& o : b.objects) {
            if (o.kind == report::ObjectDef::Subreport) continue;
            const QRectF rect = o.rect.normalized();
            const QString where = QStringLiteral("%1, line %2").arg(name).arg(o.line);
            if (rect.left() < -kSlack || rect.right() > area.width() + kSlack)
                faults << where + QStringLiteral(": past the page's side");
            if (rect.bottom() > b.height + kSlack) faults << where + QStringLiteral(": below its band");
            if (isData(o) && o.style && o.style->font.pointSizeF() < kReadablePoints - kSlack)
                faults << where + QStringLiteral(": printed at %1 pt, too small to read")
                                      .arg(o.style->font.pointSizeF());
            if (o.style && isData(o)) {
                QFont font = o.style->font;
                font.setHintingPreference(QFont::PreferNoHinting);
                const QFontMetricsF fm(font, &device);
                QStringList longest;
                if (isAmount(o) && !o.canGrow) longest << largestAmount(o.pattern);
                std::vector<QString> columns;
                if ((o.kind == report::ObjectDef::Field || o.kind == report::ObjectDef::Formula) && o.value)
                    o.value->fields(columns);
                for (const LongValue& v : demoLongestValues())
                    if (columns.size() == 1 && v.columns.contains(columns.front(), Qt::CaseInsensitive)) {
                        // A box that grows wraps between words but breaks a word wider than itself.
                        if (!o.canGrow) {
                            longest << v.text;
                        } else {
                            for (const QString& word : v.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                                longest << word;
                        }
                    }
                for (const QString& text : longest)
                    if (fm.horizontalAdvance(text) > o.rect.width() + 0.5)
                        faults << where + QStringLiteral(": \"%1\" does not fit").arg(text);
            }
            if (o.kind == report::ObjectDef::Text && !o.canGrow && o.style) {
                QFont font = o.style->font;
                font.setHintingPreference(QFont::PreferNoHinting);
                const QFontMetricsF fm(font, &device);
                for (const QString& line : o.text.split(QLatin1Char('\n')))
                    if (fm.horizontalAdvance(line) > o.rect.width() + 0.5)
                        faults << where + QStringLiteral(": \"%1\" is cut").arg(line);
            }
        }
        // A column that wraps fills its box to the edge on its long lines: the next column of its row
        // keeps a gutter from it, or the two read as one.
        for (const report::ObjectDef& a : b.objects)
            for (const report::ObjectDef& next : b.objects) {
                if (&a == &next || !isData(a) || !a.canGrow || !a.style ||
                    (a.style->alignment & (Qt::AlignRight | Qt::AlignHCenter)) ||
                    (next.kind != report::ObjectDef::Text && !isData(next)))
                    continue;
                const bool sameLine =
                    a.rect.top() < next.rect.bottom() - kSlack && next.rect.top() < a.rect.bottom() - kSlack;
                const double gutter = next.rect.left() - a.rect.right();
                if (sameLine && gutter > -kSlack && gutter < kGutter - kSlack)
                    faults << QStringLiteral("%1, lines %2 and %3: columns %4 pt apart run together")
                                  .arg(name)
                                  .arg(a.line)
                                  .arg(next.line)
                                  .arg(gutter);
            }
        // The amounts of one printed line share one size, so that their digits line up and read
        // alike across the row.
        for (std::size_t i = 0; i < b.objects.size(); ++i)
            for (std::size_t j = i + 1; j < b.objects.size(); ++j) {
                const report::ObjectDef& a = b.objects[i];
                const report::ObjectDef& other = b.objects[j];
                if (!isAmount(a) || !isAmount(other) || !a.style || !other.style) continue;
                const bool sameLine = a.rect.top() < other.rect.bottom() - kSlack &&
                                      other.rect.top() < a.rect.bottom() - kSlack;
                if (sameLine &&
                    std::abs(a.style->font.pointSizeF() - other.style->font.pointSizeF()) > kSlack)
                    faults << QStringLiteral("%1, lines %2 and %3: amounts of one row at %4 and %5 pt")
                                  .arg(name)
                                  .arg(a.line)
                                  .arg(other.line)
                                  .arg(a.style->font.pointSizeF())
                                  .arg(other.style->font.pointSizeF());
            }
    };
    band(t.reportHeader, QStringLiteral("report header"));
    band(t.pageHeader, QStringLiteral("page header"));
    for (const report::GroupDef& g : t.groups) {
        band(g.header, QStringLiteral("group header"));
        band(g.footer, QStringLiteral("group footer"));
    }
    band(t.details, QStringLiteral("details"));
    band(t.reportFooter, QStringLiteral("report footer"));
    band(t.pageFooter, QStringLiteral("page footer"));
    return faults;
}

namespace {

// A column heading that names a member type ("Type", "Member Type", "Mem. Type").
bool namesAType(const QString& heading) {
    static const QRegularExpression re(QStringLiteral("^(mem(ber|\\.)?\\s*)?type$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(heading.simplified()).hasMatch();
}

// A member type's code rather than its name: a bare number.
bool isCode(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\d+$"));
    return re.match(text.trimmed()).hasMatch();
}

}  // namespace

QStringList pageFaults(report::Report& r) {
    QStringList faults = templateFaults(r.templ());
    const QRectF allowed = printArea(r.templ()).adjusted(-kSlack, -kSlack, kSlack, kSlack);
    for (int p = 0; p < r.pageCount(); ++p) {
        const report::Page& page = r.page(p);
        for (const report::DrawItem& item : page.items) {
            const QRectF rect = item.rect.normalized();  // a line's rectangle is flat: no contains()
            if (rect.left() < allowed.left() || rect.right() > allowed.right() ||
                rect.top() < allowed.top() || rect.bottom() > allowed.bottom())
                faults
                    << QStringLiteral("page %1: \"%2\" drawn outside the margins").arg(p + 1).arg(item.text);
            if (item.kind != report::DrawItem::Text || !item.cut) continue;
            if (item.text == QLatin1String("###") && item.value.isValid())
                faults << QStringLiteral("page %1: %2 does not fit its box")
                              .arg(p + 1)
                              .arg(item.value.toString());
            else
                faults << QStringLiteral("page %1: \"%2\" is cut").arg(p + 1).arg(item.text);
        }
        // What a details row prints under a heading naming the member type is the type's name.
        std::vector<const report::DrawItem*> typeHeadings;
        for (const report::BandMark& band : page.bands)
            if (band.kind != report::BandMark::Details)
                for (int i = band.firstItem; i < band.firstItem + band.itemCount; ++i)
                    if (page.items[i].kind == report::DrawItem::Text && namesAType(page.items[i].text))
                        typeHeadings.push_back(&page.items[i]);
        for (const report::BandMark& band : page.bands) {
            // A sub-report's rows stand under its own headings, not the main report's.
            if (band.kind != report::BandMark::Details || band.level != 0) continue;
            for (int i = band.firstItem; i < band.firstItem + band.itemCount; ++i) {
                const report::DrawItem& item = page.items[i];
                if (item.kind != report::DrawItem::Text || !isCode(item.text)) continue;
                for (const report::DrawItem* heading : typeHeadings)
                    if (heading->rect.top() < item.rect.top() &&
                        item.rect.center().x() > heading->rect.left() &&
                        item.rect.center().x() < heading->rect.right())
                        faults << QStringLiteral("page %1: the code \"%2\" under \"%3\"")
                                      .arg(p + 1)
                                      .arg(item.text, heading->text);
            }
        }
    }
    return faults;
}

}  // namespace testing_support
