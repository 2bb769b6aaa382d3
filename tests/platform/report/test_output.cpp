#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

#include "ReportFixture.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportError.h"
#include <sys/stat.h>

using report::ReportError;

namespace {

// The pages of a PDF as poppler counts them, or the PDF's own page objects when it is not here.
int pdfPages(const QString& path) {
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {path});
        p.waitForFinished();
        const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
        const auto m = pages.match(QString::fromUtf8(p.readAllStandardOutput()));
        if (m.hasMatch()) return m.captured(1).toInt();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return static_cast<int>(f.readAll().count("/Type /Page\n"));
}

// A PDF page as a PNG beside the screenshots, for a developer to look at.
void savePdfPicture(const QString& pdf, const QString& name) {
    const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
    if (folder.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) return;
    QDir().mkpath(folder);
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                       QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                       QStringLiteral("-singlefile"), pdf, QDir(folder).filePath(name)});
}

QString unzip(const QString& archive, const QString& member) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class OutputTest : public ReportFixture {
  protected:
    ~OutputTest() override { report::setPrintFolder({}); }
};

TEST_F(OutputTest, APdfHasEveryPage) {
    addLines(QStringLiteral("3003"), 150);
    auto r = openLines(QStringLiteral("3003"));
    const QString pdf = tempPath(QStringLiteral("lines.pdf"));
    r->writePdf(pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    EXPECT_GT(f.size(), 2000);
    EXPECT_EQ(pdfPages(pdf), r->pageCount());
    savePdfPicture(pdf, QStringLiteral("report-lines-pdf"));

    auto form = engine().OpenReport(fixture(QStringLiteral("Form.rpt")));
    db().procedures().add(QStringLiteral("Medicare.Rpt_Slip"), [](db::Connection&, const db::Params&) {
        db::Recordset rs;
        rs.setColumns({QStringLiteral("Room")});
        rs.addRow({QStringLiteral("W-204")});
        return rs;
    });
    form->setParameterValue(0, QStringLiteral("1001-A"));
    form->setParameterValue(1, QStringLiteral("DELA CRUZ, JUAN"));
    form->setParameterValue(
        3, QStringLiteral("Admitted for observation after a fall at home; discharged improved."));
    const QString formPdf = tempPath(QStringLiteral("form.pdf"));
    form->writePdf(formPdf);
    EXPECT_EQ(pdfPages(formPdf), 1);
    savePdfPicture(formPdf, QStringLiteral("report-form-pdf"));
}

TEST_F(OutputTest, APdfThatCannotBeWrittenIsAnError) {
    auto r = openLines();
    EXPECT_THROW(r->writePdf(tempPath(QStringLiteral("no/such/folder/x.pdf"))), ReportError);
}

TEST_F(OutputTest, ExportWritesAWorkbookOfTheRowsAsDrawn) {
    auto r = openLines();
    r->setParameterValue(QStringLiteral("@Discount"), 10);
    const QString file = tempPath(QStringLiteral("Statement of Accounts03052014.xls"));
    r->exportOptions().DiskFileName = file;
    r->exportOptions().DestinationType = 1;
    r->exportOptions().FormatType = 29;
    r->Export(false);
    ASSERT_TRUE(QFileInfo::exists(file));  // the caller's name, extension and all
    const QString sheet = unzip(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = unzip(file, QStringLiteral("xl/sharedStrings.xml"));
    ASSERT_FALSE(sheet.isEmpty());
    for (const char* text :
         {"Demo General Hospital", "Item", "Drugs", "Paracetamol 500mg", "Total Drugs", "Grand total"})
        EXPECT_TRUE(strings.contains(QLatin1String(text))) << text;
    EXPECT_FALSE(strings.contains(QLatin1String("Page 1 of")));  // page footers are left out
    // Amounts and totals are numbers; dates are date serials (3/1/2014 is 41699).
    EXPECT_TRUE(sheet.contains(QLatin1String("<v>3167.75</v>"))) << sheet.left(2000).toStdString();
    EXPECT_TRUE(sheet.contains(QLatin1String("<v>297.75</v>")));
    EXPECT_TRUE(sheet.contains(QLatin1String("<v>41699")));
    EXPECT_TRUE(sheet.contains(QLatin1String("<cols>")));
    // The detail row of the paracetamol: item, date, quantity, amount, net in five columns.
    const QRegularExpression rows(QStringLiteral("<row [^>]*>"));
    EXPECT_GE(sheet.count(rows), 18);
}

TEST_F(OutputTest, ExportRefusesWhatItCannotWrite) {
    auto r = openLines();
    r->exportOptions().DiskFileName = tempPath(QStringLiteral("x.xls"));
    r->exportOptions().FormatType = 31;
    EXPECT_THROW(r->Export(), ReportError);
    r->exportOptions().FormatType = 29;
    r->exportOptions().DestinationType = 2;
    EXPECT_THROW(r->Export(), ReportError);
    r->exportOptions().DestinationType = 1;
    r->exportOptions().DiskFileName = tempPath(QStringLiteral("no/such/folder/x.xls"));
    EXPECT_THROW(r->Export(), ReportError);
}

TEST_F(OutputTest, HeadlessPrintingWritesNumberedPdfs) {
    const QString folder = tempPath(QStringLiteral("printed"));
    report::setPrintFolder(folder);
    auto r = openLines();
    EXPECT_EQ(report::printReport(*r), QDir(folder).filePath(QStringLiteral("Lines-1.pdf")));
    EXPECT_EQ(report::printReport(*r), QDir(folder).filePath(QStringLiteral("Lines-2.pdf")));
    EXPECT_EQ(pdfPages(QDir(folder).filePath(QStringLiteral("Lines-2.pdf"))), 1);
}

// A printed report holds patients' data: under the usual umask, which lets every account read,
// the PDFs and a print folder made for them are the account's alone; a folder prepared for a
// group shares them with that group only.
TEST_F(OutputTest, PrintedPdfsGiveOtherAccountsNoAccess) {
    const mode_t mask = ::umask(022);
    const auto modeOf = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    auto r = openLines();
    const QString made = tempPath(QStringLiteral("made/printed"));
    report::setPrintFolder(made);
    const QString own = report::printReport(*r);
    EXPECT_EQ(modeOf(made), 0700);
    EXPECT_EQ(modeOf(own), 0600);

    const QString prepared = tempPath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(prepared));
    for (const auto& [folderMode, pdfMode] : {std::pair{0750, 0640}, std::pair{0770, 0660}}) {
        ASSERT_EQ(::chmod(QFile::encodeName(prepared).constData(), folderMode), 0);
        report::setPrintFolder(prepared);
        EXPECT_EQ(modeOf(report::printReport(*r)), pdfMode) << std::oct << folderMode;
    }
    EXPECT_EQ(::umask(mask), mode_t(022));  // the account's umask is given back
}

namespace {

// One-line texts as a report draws them: left, right and centred, bold and italic, a kerned pair,
// a letter no Latin font has, the page count; most of them twice, as the painter shapes a text
// again once it is seen the second time.
report::Page shaperPage() {
    const auto style = [](int alignment, bool bold, bool italic) {
        auto s = std::make_shared<report::TextStyle>();
        s->font = QFont(QStringLiteral("DejaVu Sans"));
        s->font.setPointSizeF(8);
        s->font.setBold(bold);
        s->font.setItalic(italic);
        s->alignment = alignment | Qt::AlignTop;
        return s;
    };
    const std::shared_ptr<const report::TextStyle> left = style(Qt::AlignLeft, false, false);
    const std::shared_ptr<const report::TextStyle> right = style(Qt::AlignRight, false, false);
    const std::shared_ptr<const report::TextStyle> centred = style(Qt::AlignHCenter, true, false);
    const std::shared_ptr<const report::TextStyle> italic = style(Qt::AlignLeft, false, true);
    report::Page page;
    double y = 20;
    const auto add = [&](const std::shared_ptr<const report::TextStyle>& s, const QString& text) {
        report::DrawItem item;
        item.rect = QRectF(20, y, 200, 12);
        item.text = text;
        item.style = s;
        if (s->alignment & (Qt::AlignRight | Qt::AlignHCenter)) item.advance = 6.0 * text.size();
        if (text.contains(QLatin1String(report::kTotalPagesMarker))) item.totalPages = true;
        page.items.push_back(item);
        y += 14;
    };
    for (int round = 0; round < 2; ++round) {
        add(left, QStringLiteral("AVAWAY To, WAY"));
        add(right, QStringLiteral("1,234.50"));
        add(centred, QStringLiteral("ADMISSION LOGBOOK"));
        add(italic, QStringLiteral("Admissions:"));
        add(left, QStringLiteral("NUÑEZ, MA. O'BRIEN  "));
        add(left, QStringLiteral("Page ") + QLatin1String(report::kTotalPagesMarker));
    }
    add(left, QStringLiteral("漢字"));
    return page;
}

// A page painted into a PDF, without its creation time.
QByteArray pdfOfPage(const report::Page& page, bool shapedAhead, int* shapedTexts) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        QPainter painter(&writer);
        painter.scale(writer.resolution() / 72.0, writer.resolution() / 72.0);
        report::ShapedPage shaped;
        if (shapedAhead) {
            report::TextShaper shaper(writer.logicalDpiY(), painter.layoutDirection());
            shaped = shaper.shape(page);
            *shapedTexts =
                static_cast<int>(std::count_if(shaped.items.begin(), shaped.items.end(),
                                               [](const auto& glyphs) { return glyphs != nullptr; }));
        }
        report::PaintCache cache;
        report::paintPage(painter, page, QStringLiteral("7"), &cache, shapedAhead ? &shaped : nullptr);
    }
    QByteArray pdf = buffer.data();
    const qsizetype at = pdf.indexOf("/CreationDate");
    if (at >= 0) pdf.remove(at, pdf.indexOf('\n', at) - at);
    return pdf;
}

}  // namespace

TEST(TextShaperTest, TextsShapedAheadArePaintedAsThePainterPaintsThem) {
    const report::Page page = shaperPage();
    int shapedTexts = 0;
    const QByteArray ahead = pdfOfPage(page, true, &shapedTexts);
    EXPECT_GE(shapedTexts, 8);  // the page count is not known ahead
    // Byte for byte: a PDF that differs would be too long to show.
    EXPECT_TRUE(ahead == pdfOfPage(page, false, nullptr)) << "texts shaped ahead are painted otherwise";
}
