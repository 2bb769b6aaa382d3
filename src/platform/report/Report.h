#pragma once

#include <QDate>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <limits>
#include <memory>
#include <vector>

#include "DatabaseTable.h"
#include "ExportOptions.h"
#include "Expression.h"
#include "Page.h"
#include "ParameterField.h"

class QIODevice;
class QPainter;

namespace db {
class Connection;
}

namespace report {

struct Template;
class Layout;
class PaintCache;

// A named formula of a report, as the report's formula-field collection shows it: "{@Name}" and
// its text. Replacing the text changes the formula for this report only.
class FormulaField {
  public:
    FormulaField(const QString& name, const QString& text, std::shared_ptr<const Expr> expr)
        : name_(name), text_(text), expr_(std::move(expr)) {}
    // The name in braces, as formulas refer to it ("{@Options}").
    QString FormulaFieldName() const { return QStringLiteral("{@%1}").arg(name_); }
    QString Name() const { return name_; }
    QString Text() const { return text_; }
    // A text that does not parse throws ReportError naming the file and leaves the formula as it was.
    void setText(const QString& text, const QString& file = {});
    const std::shared_ptr<const Expr>& expr() const { return expr_; }

  private:
    QString name_;
    QString text_;
    std::shared_ptr<const Expr> expr_;
};

// An opened report template (or one of its sub-reports): its parameters, tables and header
// texts as the report windows fill them, and the document it renders to. The data is read when
// the report is first shown, printed or exported; pages are laid out as they are asked for, so
// the first page is ready long before the last.
class Report {
  public:
    Report(std::shared_ptr<const Template> tmpl, db::Connection& connection);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString fileName() const;  // the template file's path
    QString name() const;      // its file name, as sub-reports are named ("ChargesSummary.rpt")
    // What a print of it is named (a PDF's file name, the printer's document name): the template's
    // base name, unless a template that prints several lists is named after the one it prints.
    QString printName() const;
    void setPrintName(const QString& name) { printName_ = name; }

    void setHeaderName(const QString& text);
    QString HeaderName() const { return headerName_; }
    void setHeaderAddress(const QString& text);
    QString HeaderAddress() const { return headerAddress_; }
    void setReportDate(const QDate& date);
    QDate ReportDate() const { return reportDate_; }

    // In the template's order.
    std::vector<ParameterField>& ParameterFields() { return parameters_; }
    const std::vector<ParameterField>& ParameterFields() const { return parameters_; }
    // By name, without regard to case or surrounding blanks; nullptr when the template has none.
    ParameterField* parameter(const QString& name);
    // Fill a parameter by name or by position (0-based); throws ReportError when there is none.
    void setParameterValue(const QString& name, const QVariant& value);
    void setParameterValue(int position, const QVariant& value);

    // The named formulas in the template's order; formulaField gives one by its "{@Name}" or
    // "Name" (nullptr when there is none). Replacing a text takes effect at the next rendering.
    std::vector<FormulaField>& FormulaFields() { return formulas_; }
    FormulaField* formulaField(const QString& name);
    void setFormulaText(const QString& name, const QString& text);

    // A sub-report by the name the template stores it under; throws ReportError when none.
    Report& OpenSubreport(const QString& name);
    QStringList subreportNames() const;

    std::vector<DatabaseTable>& Tables() { return tables_; }
    const std::vector<DatabaseTable>& Tables() const { return tables_; }

    ExportOptions& exportOptions() { return exportOptions_; }
    // Writes the report as exportOptions() say. With prompt, asks for the file name first (an
    // answer of Cancel writes nothing). Throws ReportError.
    void Export(bool prompt = false);

    // Rendering. Reading the data or laying out a page throws ReportError.
    QSizeF pageSize() const;  // in points
    int pageCount();          // lays out every page
    bool isPageCountKnown() const;
    int pagesLaidOut() const;
    // Lays out pages up to index; false when the report has fewer pages.
    bool hasPage(int index);
    const Page& page(int index);
    // Paints a page in points: the painter's transform maps points to the device. A page that
    // shows the page count lays out every page first, unless countSoFar: then it shows the count
    // so far ("3+") until the last page is known (the viewer, which lays out the rest while idle).
    // With `visible` (in points), only what may show in that part of the page is drawn.
    void paintPage(QPainter& painter, int index, bool countSoFar = false, const QRectF* visible = nullptr);
    // Lays out up to pages more pages; false once every page is known.
    bool layOutMore(int pages);
    // Reads up to records more records of the data ahead of the pages laid out; false once every
    // record is read. The rest of a long report is read before it is laid out, so that its query
    // holds the database's read lock no longer than reading takes.
    bool readAhead(int records);
    // Changes when pages laid out before were laid out afresh: the records came out of their
    // groups' order only after the first pages were laid out from them.
    int layoutRestarts() const;
    // Lets go of a layout that is not complete, and with it of the query still being read (its
    // statement and the database's read lock); the pages are laid out again when asked for.
    void dropUnfinishedLayout();
    // Forgets the rendered document: the data is read again on the next use.
    void refresh();

    // Writes the report as a PDF, whole or not at all: a failed write (a full disk) leaves no file
    // and a file of the name as it was. Throws ReportError naming the file and why. `from` and `to`
    // (counted from 1) choose the pages written; by default every page.
    void writePdf(const QString& path, int from = 1, int to = std::numeric_limits<int>::max());
    // Writes the report's PDF into a device open for writing; the device's owner puts it in place.
    // Throws ReportError when the PDF cannot be made.
    void writePdf(QIODevice& device, int from = 1, int to = std::numeric_limits<int>::max());
    // What was drawn, page by page ("=== Page 1 ==="), one text line per row of items.
    QStringList dumpText();

    // The group headers in the order they appear: level (0 = outermost) and text.
    struct GroupEntry {
        int level = 0;
        QString text;
    };
    std::vector<GroupEntry> groupTree();
    // The page (0-based) that shows a group header of groupTree(); lays out as far as needed.
    int pageOfGroup(int entry);

    // Internal: the engine and the layout reach these.
    const Template& templ() const { return *template_; }
    db::Connection& connection() const { return connection_; }
    Layout& layout();

  private:
    void invalidate();
    QString inputsKey() const;

    std::shared_ptr<const Template> template_;
    db::Connection& connection_;
    QString headerName_;
    QString headerAddress_;
    QString printName_;
    QDate reportDate_;
    std::vector<ParameterField> parameters_;
    std::vector<FormulaField> formulas_;
    std::vector<DatabaseTable> tables_;
    std::vector<std::unique_ptr<Report>> subreports_;
    ExportOptions exportOptions_;
    std::unique_ptr<Layout> layout_;
    QString layoutKey_;
    std::unique_ptr<PaintCache> paintCache_;  // for layout_'s pages; goes with it
};

}  // namespace report
