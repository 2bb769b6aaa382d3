#pragma once

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "Expression.h"
#include "Page.h"
#include "ParameterField.h"

namespace report {

// A template file as parsed: everything in points (1/72 inch) from the top left of its band.

struct ObjectDef {
    enum Kind { Text, Field, Formula, Summary, Picture, Barcode, Line, Box, Subreport };
    Kind kind = Text;
    int line = 0;  // where the template declares it, for messages
    QRectF rect;   // for a line: from (x, y) to (x2, y2)
    std::shared_ptr<const TextStyle> style;
    QString text;                       // a text object's text
    std::shared_ptr<const Expr> value;  // field, formula, barcode: the value shown
    QString pattern;                    // format pattern
    bool canGrow = false;
    std::shared_ptr<const Expr> suppress;  // hidden when true
    // Summary.
    enum Function { Sum, Count, Min, Max, Average };
    Function function = Sum;
    enum Scope { Group, ReportScope, PageScope };
    Scope scope = Group;
    int groupLevel = -1;  // the group a Group summary totals (filled from the band)
    int summaryIndex = -1;
    // Line and box.
    double penWidth = 0.5;
    QColor fill;
    QColor penColor = Qt::black;
    // Picture.
    QImage image;
    // Sub-report.
    QString subreport;  // its name ("ChargesSummary.rpt")
    struct Link {
        QString parameter;
        std::shared_ptr<const Expr> value;
    };
    std::vector<Link> links;
};

struct BandDef {
    double height = 0;
    bool keepTogether = true;
    bool newPageBefore = false;
    bool newPageAfter = false;
    std::shared_ptr<const Expr> suppress;
    std::vector<ObjectDef> objects;
    bool present = false;
};

struct GroupDef {
    std::shared_ptr<const Expr> key;
    QString keyText;  // as declared, for messages
    enum Order { Ascending, Descending, Original };
    Order order = Ascending;
    bool keepTogether = false;
    bool repeatHeader = false;
    bool newPageBefore = false;
    BandDef header;
    BandDef footer;
};

struct SummaryDef {
    ObjectDef::Function function = ObjectDef::Sum;
    std::shared_ptr<const Expr> value;
    ObjectDef::Scope scope = ObjectDef::Group;
    int groupLevel = -1;
};

struct ParameterDef {
    QString name;
    ParameterType type = ParameterType::Text;
    QVariant defaultValue;
};

struct TableDef {
    QString name;
    QString location;
};

struct DataDef {
    enum Kind { None, Query, Procedure };
    Kind kind = None;
    QString sql;             // Query: text with {Table} and {?Parameter} references
    QString procedure;       // Procedure: its name, or the table naming it
    QString procedureTable;  // the table whose location names the procedure
    std::vector<std::shared_ptr<const Expr>> args;
    int line = 0;
};

struct FormulaDef {
    QString name;
    std::shared_ptr<const Expr> expr;
    QString text;  // as the template writes it
};

struct Template {
    QString path;
    QString name;               // file name
    QSizeF pageSize{612, 792};  // Letter portrait
    QMarginsF margins{36, 36, 36, 36};
    std::vector<ParameterDef> parameters;
    std::vector<TableDef> tables;
    DataDef data;
    std::vector<FormulaDef> formulas;
    std::vector<SummaryDef> summaries;
    BandDef reportHeader, pageHeader, details, pageFooter, reportFooter;
    std::vector<GroupDef> groups;  // outermost first
    std::vector<std::shared_ptr<const Template>> subreports;
    std::shared_ptr<const TextStyle> defaultStyle;
    bool usesTotalPages = false;
};

}  // namespace report
