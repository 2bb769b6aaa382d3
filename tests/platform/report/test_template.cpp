/*
 * Checks how templates are read, how parameters take their values, and how the formula language
 * and the totals compute. The template tests write small files or open fixture ones through the
 * engine, and expect faults in the template to be refused by OpenReport with a ReportError naming
 * the file. The expression tests need neither engine nor database: Expr::parse builds an
 * expression, and eval asks an EvalContext, here MapContext, for the names used in it. The last
 * test rewrites a template and its sub-report between openings, each step building on the files
 * the one before left behind.
 */
#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include "ReportFixture.h"
#include "platform/report/Expression.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportError.h"

using report::ParameterType;
using report::ReportError;

namespace {

QString minimal(const QString& body) {
    return QStringLiteral("<?xml version=\"1.0\"?>\n<report>\n%1\n</report>\n").arg(body);
}

struct BadTemplate {
    // Labels the case in a failure message.
    const char* name;
    QString text;
    QStringList expected;  // parts of the message, besides the file's path
};

}  // namespace

using TemplateTest = ReportFixture;

TEST_F(TemplateTest, AMissingTemplateIsNamed) {
    const QString path = tempPath(QStringLiteral("Nowhere.rpt"));
    try {
        engine().OpenReport(path);
        FAIL() << "opened a missing template";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.file(), path);
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("does not exist")));
    }
}

TEST_F(TemplateTest, AFaultyTemplateIsNamedWithItsLineAndWhatIsWrong) {
    const std::vector<BadTemplate> cases = {
        {"malformed XML",
         minimal(QStringLiteral("<details height=\"12\">\n<text>open\n</details>")),
         {"line 5"}},
        {"unknown object kind",
         minimal(QStringLiteral("<details>\n  <chart x=\"0\"/>\n</details>")),
         {"line 4", "unknown object kind <chart>"}},
        {"unknown attribute",
         minimal(QStringLiteral("<details>\n<field nme=\"Item\"/>\n</details>")),
         {"line 4", "no attribute \"nme\""}},
        {"bad formula",
         minimal(QStringLiteral("<details>\n<formula>Frobnicate({Item})</formula>\n</details>")),
         {"line 4", "unknown function Frobnicate"}},
        {"unclosed brace",
         minimal(QStringLiteral("<details>\n<formula>{Item &amp; \"x\"</formula>\n</details>")),
         {"line 4", "missing \"}\""}},
        {"wrong root", QStringLiteral("<?xml version=\"1.0\"?>\n<form/>\n"), {"line 2", "<report>"}},
        {"empty file", QString(), {"line"}},
        {"bad page size", minimal(QStringLiteral("<page size=\"Tabloid\"/>")), {"line 3", "Tabloid"}},
        {"bad parameter type",
         minimal(QStringLiteral("<parameters><parameter name=\"A\" type=\"money\"/></parameters>")),
         {"money"}},
        {"missing sub-report",
         minimal(QStringLiteral("<reportFooter>\n<subreport name=\"Gone.rpt\"/>\n</reportFooter>")),
         {"line 4", "Gone.rpt"}},
        {"procedure of an undeclared table",
         minimal(QStringLiteral("<data><procedure table=\"X\"/></data>")),
         {"table X"}},
    };
    for (const BadTemplate& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeTemplate(QStringLiteral("Bad.rpt"), c.text);
        try {
            engine().OpenReport(path);
            // Not FAIL, which would leave the test and skip the cases after this one.
            ADD_FAILURE() << "opened";
        } catch (const ReportError& e) {
            // This holds for the missing sub-report too: the fault is laid to the template that
            // embeds it, at the line that does so.
            EXPECT_EQ(e.file(), path);
            EXPECT_TRUE(e.message().startsWith(path)) << e.message().toStdString();
            for (const QString& part : c.expected)
                EXPECT_TRUE(e.message().contains(part)) << e.message().toStdString();
        }
    }
}

TEST_F(TemplateTest, ASubreportThatEmbedsItselfIsRefused) {
    const QString path =
        writeTemplate(QStringLiteral("Loop.rpt"),
                      minimal(QStringLiteral("<reportFooter><subreport name=\"Loop.rpt\"/></reportFooter>")));
    // Reading the embedded template would lead back to the same file without end, so the loop has
    // to be caught on opening.
    EXPECT_THROW(engine().OpenReport(path), ReportError);
}

TEST_F(TemplateTest, ParametersComeInTheTemplatesOrderWithTypesAndDefaults) {
    auto r = engine().OpenReport(fixture(QStringLiteral("Lines.rpt")));
    auto& p = r->ParameterFields();
    // Stops the test here if the count is wrong, since the lines below index up to p[4].
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].ParameterFieldName(), QStringLiteral("@strIDNum"));
    EXPECT_EQ(p[1].ParameterFieldName(), QStringLiteral("@Discount"));
    EXPECT_EQ(p[1].type(), ParameterType::Number);
    EXPECT_EQ(p[2].type(), ParameterType::Boolean);
    EXPECT_EQ(p[3].type(), ParameterType::Date);
    // A declared default does not count as a current value: p[4] has one and still reports none,
    // while value() below falls back on it.
    for (const auto& f : p) EXPECT_FALSE(f.hasCurrentValue());
    // Not filled: the declared default, else the empty value of the type.
    EXPECT_EQ(p[0].value(), QVariant(QString()));
    EXPECT_EQ(p[1].value().toDouble(), 0.0);
    EXPECT_EQ(p[2].value(), QVariant(false));
    // The empty value of a date is an invalid QDateTime, not some early date.
    EXPECT_FALSE(p[3].value().toDateTime().isValid());
    EXPECT_EQ(p[4].value(), QVariant(QStringLiteral("NOBODY")));

    ASSERT_EQ(r->Tables().size(), 1u);
    EXPECT_EQ(r->Tables()[0].Location(), QStringLiteral("Medicare.dbo.tbRptLines"));
    EXPECT_EQ(r->subreportNames(), QStringList{QStringLiteral("LinesSummary.rpt")});
}

TEST_F(TemplateTest, ValuesAreConvertedToTheDeclaredType) {
    struct Case {
        ParameterType type;
        QVariant given;
        QVariant expected;
    };
    // A number is read from the front of a text, so "12.5abc" gives 12.5; an empty text gives 0
    // and grouping commas are passed over. Dates with slashes are month first: "03/05/2014" is 5
    // March. A date without a time becomes midnight, and the results are in UTC.
    const std::vector<Case> cases = {
        {ParameterType::Number, QStringLiteral("12.5abc"), 12.5},
        {ParameterType::Number, QStringLiteral(""), 0.0},
        {ParameterType::Number, QStringLiteral("1,250.75"), 1250.75},
        {ParameterType::Number, 7, 7.0},
        {ParameterType::Text, 12.5, QStringLiteral("12.5")},
        {ParameterType::Text, true, QStringLiteral("True")},
        {ParameterType::Boolean, QStringLiteral("True"), true},
        {ParameterType::Boolean, QStringLiteral("0"), false},
        {ParameterType::Boolean, 1, true},
        {ParameterType::Date, QStringLiteral("03/05/2014"),
         QDateTime(QDate(2014, 3, 5), QTime(0, 0), Qt::UTC)},
        {ParameterType::Date, QStringLiteral("2014-03-05 13:20:00"),
         QDateTime(QDate(2014, 3, 5), QTime(13, 20), Qt::UTC)},
        {ParameterType::Date, QDate(2014, 3, 5), QDateTime(QDate(2014, 3, 5), QTime(0, 0), Qt::UTC)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.toString().toStdString());
        report::ParameterField f(QStringLiteral("P"), c.type, {});
        f.AddCurrentValue(c.given);
        EXPECT_TRUE(f.hasCurrentValue());
        EXPECT_EQ(f.currentValue(), c.expected);
    }
    // The last argument is the template's name, which the field needs for its error message.
    report::ParameterField date(QStringLiteral("@AsOf"), ParameterType::Date, {}, QStringLiteral("X.rpt"));
    try {
        date.AddCurrentValue(QStringLiteral("next Tuesday"));
        FAIL() << "took a text that is no date";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("@AsOf")));
        EXPECT_TRUE(e.message().contains(QLatin1String("X.rpt")));
    }
    // The conversion fails before anything is stored, so the field still counts as unfilled.
    EXPECT_FALSE(date.hasCurrentValue());
}

TEST_F(TemplateTest, ParametersAreFilledByNameOrByPosition) {
    auto r = engine().OpenReport(fixture(QStringLiteral("Lines.rpt")));
    r->setParameterValue(QStringLiteral("  @STRIDNUM "), QStringLiteral("1001"));  // trimmed, any case
    r->setParameterValue(1, QStringLiteral("10"));
    EXPECT_EQ(r->ParameterFields()[0].currentValue(), QVariant(QStringLiteral("1001")));
    EXPECT_EQ(r->ParameterFields()[1].currentValue(), QVariant(10.0));
    EXPECT_THROW(r->setParameterValue(QStringLiteral("@Nope"), 1), ReportError);
    // The template has five parameters, at 0 to 4, so 5 is the first position past the end.
    EXPECT_THROW(r->setParameterValue(5, 1), ReportError);
    EXPECT_THROW(r->setParameterValue(-1, 1), ReportError);

    // Sub-report names are matched in any case, like parameter names. The sub-report keeps its own
    // fields, two against the main report's five.
    report::Report& sub = r->OpenSubreport(QStringLiteral("linessummary.rpt"));
    EXPECT_EQ(sub.ParameterFields().size(), 2u);
    try {
        r->OpenSubreport(QStringLiteral("Other.rpt"));
        FAIL() << "opened a sub-report the template does not have";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("Other.rpt")));
    }
}

namespace {

// Fields, parameters and formulas of the expression tests.
class MapContext : public report::EvalContext {
  public:
    // A name that is not in the map gives a null QVariant, not an error.
    QVariant field(const QString& name) override { return fields.value(name); }
    // Parameters share the map with the fields under a leading "?", so a field and a parameter of
    // the same name stay apart. The name arrives without that mark.
    QVariant parameter(const QString& name) override { return fields.value(QLatin1Char('?') + name); }
    // Parses the formula's text at each call and evaluates it in this same context, so that its
    // own fields and parameters are found. {@Net} gives 1250.5 * (1 - 10 / 100) = 1125.45.
    QVariant formula(const QString& name) override {
        return report::Expr::parse(formulas.value(name))->eval(*this);
    }
    QVariant special(const QString& name) override {
        return name == QLatin1String("PageNumber") ? QVariant(3.0) : QVariant();
    }
    QHash<QString, QVariant> fields{{QStringLiteral("Amount"), 1250.5},
                                    {QStringLiteral("Qty"), 4},
                                    {QStringLiteral("Name"), QStringLiteral("Dela Cruz, Juan")},
                                    {QStringLiteral("Empty"), QVariant()},
                                    {QStringLiteral("When"), QStringLiteral("2014-03-05 08:00:00")},
                                    {QStringLiteral("?Rate"), 10.0}};
    QHash<QString, QString> formulas{
        {QStringLiteral("Net"), QStringLiteral("{Amount} * (1 - {?Rate} / 100)")}};
};

}  // namespace

TEST(ExpressionTest, EvaluatesTheLanguage) {
    struct Case {
        const char* text;
        QVariant expected;
    };
    // Some rules the cases fix: null counts as 0 in a sum, an if without else gives null when it
    // fails, and texts compare without regard to case. Mid counts from 1, so 12 is the J of Juan.
    // Round takes halves away from zero, and gives 2.68 for 2.675 although the nearest double lies
    // slightly below it. Dates subtract to days: 1 March to 08:00 on 5 March is 4 + 8/24.
    const std::vector<Case> cases = {
        {"1 + 2 * 3", 7.0},
        {"(1 + 2) * 3", 9.0},
        {"-{Qty} + 10", 6.0},
        {"{Amount} * {Qty}", 5002.0},
        {"{@Net}", 1125.45},
        {"\"Page \" & PageNumber", QStringLiteral("Page 3")},
        {"'It''s ' & Left({Name}, 4)", QStringLiteral("It's Dela")},
        {"Mid({Name}, 12, 4)", QStringLiteral("Juan")},
        {"UpperCase(Right({Name}, 4)) & Len({Name})", QStringLiteral("JUAN15")},
        {"if {Qty} > 3 then \"many\" else \"few\"", QStringLiteral("many")},
        {"if {Qty} > 9 then \"many\"", QVariant()},
        {"IIf(IsNull({Empty}), \"none\", {Empty})", QStringLiteral("none")},
        {"{Empty} + 1", 1.0},
        {"Round(2.675, 2)", 2.68},
        {"Round(-2.5)", -3.0},
        {"{Qty} = 4 and not ({Name} = \"x\")", true},
        {"{Name} = \"DELA CRUZ, JUAN\"", true},
        {"{Qty} >= 5 or {Qty} <> 4", false},
        {"Year(CDate({When})) * 100 + Month(CDate({When}))", 201403.0},
        {"CDate({When}) - Date(2014, 3, 1)", 4 + 8.0 / 24},
        {"ToText({Amount}, \"#,##0.00\")", QStringLiteral("1,250.50")},
        {"Trim(\"  a b  \") & Replace(\"a-b\", \"-\", \"+\")", QStringLiteral("a ba+b")},
        {"Val(\"12.5\") + Abs(-1)", 13.5},
    };
    MapContext context;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QVariant v = report::Expr::parse(QString::fromUtf8(c.text))->eval(context);
        // Arithmetic may leave a tiny binary error, so numbers are compared with a tolerance;
        // texts, truth values and null must match exactly.
        if (c.expected.typeId() == QMetaType::Double)
            EXPECT_NEAR(v.toDouble(), c.expected.toDouble(), 1e-9);
        else
            EXPECT_EQ(v, c.expected);
    }
}

TEST(ExpressionTest, RefusesWhatItCannotRead) {
    struct Case {
        const char* text;
        int position;  // of the fault, 0-based
    };
    // Where the text ends too soon the position is its length: 3 for "1 +", 16 for the open else.
    // An unclosed brace is instead reported where it opens, while an unclosed quote is reported at
    // the end. Unknown names and a wrong number of arguments point at the start of the name.
    const std::vector<Case> cases = {
        {"1 +", 3},         {"{Amount", 0}, {"Foo(1)", 0},
        {"Amount", 0},      {"\"open", 5},  {"if 1 then 2 else", 16},
        {"Left(\"a\")", 0}, {"(1 + 2", 6},  {"system(\"rm\")", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // Parsing alone must refuse these; no context is given, so function names and argument
            // counts are checked without evaluating.
            report::Expr::parse(QString::fromUtf8(c.text));
            ADD_FAILURE() << "parsed";
        } catch (const report::ExprError& e) {
            EXPECT_EQ(e.position(), c.position) << e.message().toStdString();
        }
    }
    MapContext context;
    // This one parses well and fails in eval, where {Qty} is 4 and the divisor comes to 0.
    EXPECT_THROW(report::Expr::parse(QStringLiteral("{Amount} / ({Qty} - 4)"))->eval(context),
                 report::ExprError);
}

// Sums of amounts are exact to the centavo however many there are; values with more decimals
// are summed with compensation.
TEST(AccumulatorTest, SumsAmountsExactly) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, int>> values;  // value, times
        double sum;
    };
    // Plain addition of doubles would miss several of these: 0.1 + 0.2 gives slightly more than
    // 0.3, and 1e16 + 1 rounds back to 1e16, so the last case would end at 0 instead of 1.
    const std::vector<Case> cases = {
        {"0.1 + 0.2", {{0.1, 1}, {0.2, 1}}, 0.3},
        {"100,000 centavos", {{0.01, 100000}}, 1000.0},
        {"large and small", {{12345678.91, 1}, {0.07, 1000}, {-12345678.91, 1}}, 70.0},
        {"debits and credits", {{1234.56, 3000}, {-1234.55, 3000}}, 30.0},
        {"more decimals", {{0.001, 1000}}, 1.0},
        {"beyond hundredths", {{1e16, 1}, {1.0, 1}, {-1e16, 1}}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        report::Accumulator a;
        long long n = 0;
        for (const auto& [value, times] : c.values)
            for (int i = 0; i < times; ++i, ++n) a.add(value);
        // Compared with EXPECT_EQ and no tolerance, because exactness is the point of the test.
        EXPECT_EQ(a.result(report::ObjectDef::Sum).toDouble(), c.sum);
        EXPECT_EQ(a.result(report::ObjectDef::Count).toDouble(), static_cast<double>(n));
        EXPECT_EQ(a.result(report::ObjectDef::Average).toDouble(), c.sum / static_cast<double>(n));
    }
    // Amounts may also arrive as text, and are converted before they are added.
    report::Accumulator text;
    for (const char* v : {"0.10", "0.20"}) text.add(QString::fromLatin1(v));
    text.add(QVariant());  // a null adds nothing
    EXPECT_EQ(text.result(report::ObjectDef::Sum).toDouble(), 0.3);
    // The null is left out of the count as well, so it would not pull an average down.
    EXPECT_EQ(text.count, 2);
}

TEST_F(TemplateTest, ATemplateOpenedAgainIsReadAgainWhereItsFilesChanged) {
    // The sub-report starts at y 14, just below the caption's band, so the dump lists the main
    // caption first and the part's after it.
    const auto main = [](const QString& caption) {
        return minimal(QStringLiteral("<reportHeader height=\"14\"><text width=\"200\">%1</text>"
                                      "<subreport name=\"Part.rpt\" y=\"14\"/></reportHeader>")
                           .arg(caption));
    };
    const auto part = [](const QString& caption) {
        return minimal(
            QStringLiteral("<reportHeader height=\"14\"><text width=\"200\">%1</text></reportHeader>")
                .arg(caption));
    };
    const QString path = writeTemplate(QStringLiteral("Main.rpt"), main(QStringLiteral("First")));
    writeTemplate(QStringLiteral("Part.rpt"), part(QStringLiteral("Part one")));
    // Opens the template afresh at each call, so what it returns reflects the files as they are at
    // that moment.
    const auto shown = [&] {
        return engine().OpenReport(path)->dumpText().join(QLatin1Char('|')).toStdString();
    };
    EXPECT_EQ(shown(), "=== Page 1 ===|First|Part one");
    // With both files untouched, a second opening must give the same result as the first.
    EXPECT_EQ(shown(), "=== Page 1 ===|First|Part one");
    // Rewritten at once with as many letters: told apart by what the files hold, not their times.
    writeTemplate(QStringLiteral("Main.rpt"), main(QStringLiteral("Fyrst")));
    EXPECT_EQ(shown(), "=== Page 1 ===|Fyrst|Part one");
    // Main.rpt stays as it was; the change in the embedded file alone must be noticed.
    writeTemplate(QStringLiteral("Part.rpt"), part(QStringLiteral("Part two")));
    EXPECT_EQ(shown(), "=== Page 1 ===|Fyrst|Part two");
    // A template spoilt since is refused, and opens again once mended.
    writeTemplate(QStringLiteral("Part.rpt"), part(QStringLiteral("<b>Part three")));
    EXPECT_THROW(engine().OpenReport(path), ReportError);
    writeTemplate(QStringLiteral("Part.rpt"), part(QStringLiteral("Part three")));
    EXPECT_EQ(shown(), "=== Page 1 ===|Fyrst|Part three");
    // The sub-report was read well a moment ago, but a file that is gone must be refused and not
    // served from the earlier reading.
    QFile::remove(tempPath(QStringLiteral("Part.rpt")));
    EXPECT_THROW(engine().OpenReport(path), ReportError);
}
