#include "support/PageFit.h"

#include <QFontMetricsF>
#include <QImage>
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

// The demo hospital's longest patient and doctor names, as its lists write them.
constexpr const char* kLongestPatientName = "DE LOS SANTOS, DIOSDADO MAGSAYSAY";
constexpr const char* kLongestDoctorName = "TOLENTINO, ROMMEL JR MERCADO";

// The longest values the columns that the reports print most can hold, by the column's name: a
// box of such a column that neither holds them nor grows cuts them.
struct LongValue {
    QStringList columns;
    QString text;
};

const std::vector<LongValue>& longValues() {
    static const std::vector<LongValue> values = [] {
        QString memberType;
        const hospital::MemberTypeTable types;
        for (int k = 1; k <= types.Types().Count(); ++k)
            if (types.Types().Item(k).TypeName.size() > memberType.size())
                memberType = types.Types().Item(k).TypeName;
        return std::vector<LongValue>{
            {{QStringLiteral("MemberTypeName"), QStringLiteral("MemberType")}, memberType},
            {{QStringLiteral("PatientName"), QStringLiteral("Patient"), QStringLiteral("PxName")},
             QString::fromUtf8(kLongestPatientName)},
            {{QStringLiteral("DoctorName"), QStringLiteral("Doctor")}, QString::fromUtf8(kLongestDoctorName)},
        };
    }();
    return values;
}

// The widest amount a box of this pattern may have to show.
QString largestAmount(const QString& pattern) { return report::formatValue(QVariant(999999999.99), pattern); }

// Below this a printed value is hard to read on paper; a box of data that cannot hold its values at
// this size wants a wider column, not a smaller font. (A pre-printed form's own fine-print captions
// are texts, not data, and keep the form's sizes.)
constexpr double kReadablePoints = 7;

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
            if (!o.canGrow && o.style && isData(o)) {
                QFont font = o.style->font;
                font.setHintingPreference(QFont::PreferNoHinting);
                const QFontMetricsF fm(font, &device);
                QStringList longest;
                if (isAmount(o)) longest << largestAmount(o.pattern);
                std::vector<QString> columns;
                if (o.kind == report::ObjectDef::Field && o.value) o.value->fields(columns);
                for (const LongValue& v : longValues())
                    if (columns.size() == 1 && v.columns.contains(columns.front(), Qt::CaseInsensitive))
                        longest << v.text;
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

QStringList pageFaults(report::Report& r) {
    QStringList faults = templateFaults(r.templ());
    const QRectF allowed = printArea(r.templ()).adjusted(-kSlack, -kSlack, kSlack, kSlack);
    for (int p = 0; p < r.pageCount(); ++p)
        for (const report::DrawItem& item : r.page(p).items) {
            const QRectF rect = item.rect.normalized();  // a line's rectangle is flat: no contains()
            if (rect.left() < allowed.left() || rect.right() > allowed.right() ||
                rect.top() < allowed.top() || rect.bottom() > allowed.bottom())
                faults
                    << QStringLiteral("page %1: \"%2\" drawn outside the margins").arg(p + 1).arg(item.text);
            if (item.kind == report::DrawItem::Text && item.text == QLatin1String("###") &&
                item.value.isValid())
                faults << QStringLiteral("page %1: %2 does not fit its box")
                              .arg(p + 1)
                              .arg(item.value.toString());
        }
    return faults;
}

}  // namespace testing_support
