/*
 * Checks that a formula of an opened report can be listed, read and replaced by name, that the
 * replacement shows in the next dump without reaching the template file, and that a refused
 * replacement changes nothing.
 */
#include "ReportFixture.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

// The named formulas of a report, as a window reads and replaces them.
class FormulaFieldTest : public ReportFixture {};

TEST_F(FormulaFieldTest, AReplacedFormulaChangesWhatPrintsForThatReportOnly) {
    const QString path = writeTemplate(QStringLiteral("Options.rpt"), QStringLiteral(R"(<?xml version="1.0"?>
<report>
  <formulas>
    <formula name="Greeting">"Hello"</formula>
    <formula name="Options">false</formula>
  </formulas>
  <reportHeader height="20">
    <formula x="0" y="0" width="200" height="12">{@Greeting}</formula>
    <text x="0" y="14" width="200" height="12" suppress="not {@Options}">Shown when asked</text>
  </reportHeader>
</report>)"));
    auto r = engine().OpenReport(path);
    ASSERT_EQ(r->FormulaFields().size(), 2u);
    EXPECT_EQ(r->FormulaFields()[1].FormulaFieldName(), "{@Options}");
    EXPECT_EQ(r->FormulaFields()[1].Text(), "false");
    // The text is suppressed while "not {@Options}" is true, so false hides it and true prints it.
    EXPECT_FALSE(r->dumpText().join('\n').contains("Shown when asked"));

    r->setFormulaText(QStringLiteral("{@Options}"), QStringLiteral("true"));
    EXPECT_TRUE(r->dumpText().join('\n').contains("Shown when asked"));
    // Opened afresh from the same path, the report still has the template's own false.
    EXPECT_FALSE(engine().OpenReport(path)->dumpText().join('\n').contains("Shown when asked"));

    // A text that does not parse, or a formula the report lacks, is refused naming the file.
    try {
        // The name is taken here without the {@ } wrapping used above; both forms reach the same
        // formula.
        r->setFormulaText(QStringLiteral("Options"), QStringLiteral("BooleanVar x := true"));
        FAIL() << "accepted a formula that does not parse";
    } catch (const report::ReportError& e) {
        EXPECT_TRUE(e.message().contains("Options.rpt"));
    }
    // The refused text has not replaced the earlier one.
    EXPECT_EQ(r->formulaField(QStringLiteral("Options"))->Text(), "true");
    EXPECT_THROW(r->setFormulaText(QStringLiteral("{@Missing}"), QStringLiteral("true")),
                 report::ReportError);
}
