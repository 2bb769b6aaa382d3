#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>

#include "ReportFixture.h"
#include "platform/files/WholeFile.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportError.h"
#include "support/ScriptedResponder.h"
#include "support/SmallDisk.h"
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The files of a folder, hidden ones too.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

// Three workstations printing one template into one shared print folder at once, each its own
// report: every print takes a number of its own, and each PDF a clerk was told of holds his
// report, never another's written over it.
TEST_F(OutputTest, WorkstationsPrintingIntoOneFolderAtOnceNeverReplaceAnothersPdf) {
    const QString folder = tempPath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(folder));
    report::setPrintFolder(folder);
    // Reports of different lengths, so that a PDF's pages say whose it is. Laid out before the
    // workstations part, which then only paint and write.
    addLines(QStringLiteral("3001"), 150);
    addLines(QStringLiteral("3002"), 300);
    std::vector<std::unique_ptr<report::Report>> reports;
    std::vector<int> pages;
    for (const char* idNum : {"1001", "3001", "3002"}) {
        reports.push_back(openLines(QString::fromLatin1(idNum)));
        pages.push_back(reports.back()->pageCount());
    }
    ASSERT_TRUE(pages[0] < pages[1] && pages[1] < pages[2]);

    constexpr int kPrints = 10;
    const QByteArray go = QFile::encodeName(tempPath(QStringLiteral("go")));
    struct Workstation {
        pid_t pid = -1;
        int told = -1;  // what it says it printed, one path a line
    };
    std::vector<Workstation> workstations(reports.size());
    for (std::size_t i = 0; i < reports.size(); ++i) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipe[0]);
            while (::access(go.constData(), F_OK) != 0) ::usleep(200);
            try {
                for (int n = 0; n < kPrints; ++n) {
                    const QByteArray line = QFile::encodeName(report::printReport(*reports[i])) + '\n';
                    if (::write(pipe[1], line.constData(), size_t(line.size())) != line.size()) std::_Exit(2);
                }
            } catch (const ReportError& e) {
                std::fprintf(stderr, "%s\n", qPrintable(e.message()));
                std::_Exit(1);
            }
            std::_Exit(0);
        }
        ::close(pipe[1]);
        workstations[i] = {pid, pipe[0]};
    }
    QFile(tempPath(QStringLiteral("go"))).open(QIODevice::WriteOnly);

    QSet<QString> told;
    for (std::size_t i = 0; i < workstations.size(); ++i) {
        int status = 0;
        ::waitpid(workstations[i].pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "workstation " << i;
        QFile said;
        ASSERT_TRUE(said.open(workstations[i].told, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        const QStringList paths = QString::fromLocal8Bit(said.readAll()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(paths.size(), kPrints) << "workstation " << i;
        for (const QString& path : paths) {
            EXPECT_FALSE(told.contains(path)) << path.toStdString() << " was given to two prints";
            told.insert(path);
            EXPECT_EQ(pdfPages(path), pages[i]) << path.toStdString() << " holds another's report";
        }
    }
    EXPECT_EQ(told.size(), int(reports.size()) * kPrints);
    // Nothing but the numbered PDFs is left, and every number from 1 on is taken once.
    QStringList expected;
    for (int n = 1; n <= told.size(); ++n) expected << QStringLiteral("Lines-%1.pdf").arg(n);
    QStringList left = filesIn(folder);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

// A print that cannot be written (a full disk, a folder this account may not write in) leaves an
// earlier PDF as it was, takes no number and leaves no part of itself; the message names the
// print folder.
TEST_F(OutputTest, APrintThatCannotBeWrittenLeavesNothingBehindAndTakesNoNumber) {
    const QString folder = tempPath(QStringLiteral("printed"));
    report::setPrintFolder(folder);
    auto r = openLines();
    const QString earlier = report::printReport(*r);
    const auto digest = [&] { return testing_support::folderDigest(folder); };
    const QByteArray before = digest();
    const QString absolute = QDir(folder).absolutePath();
    const auto refused = [&](const std::function<void()>& spoil) {
        spoil();
        try {
            report::printReport(*r);
        } catch (const ReportError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            std::_Exit(e.message().contains("cannot be written into the print folder " + absolute) ? 0 : 3);
        }
        std::_Exit(1);
    };
    // The disk fills up under the PDF: no file may grow past a few bytes.
    EXPECT_EXIT(refused([] {
                    std::signal(SIGXFSZ, SIG_IGN);
                    const rlimit full{512, 512};
                    ::setrlimit(RLIMIT_FSIZE, &full);
                }),
                testing::ExitedWithCode(0), "the disk may be full");
    EXPECT_EQ(digest(), before);
    // A folder this account may only read (the administrator may write anywhere: an ordinary
    // account is taken, which reaches the folder but may not write in it).
    ASSERT_EQ(::chmod(QFile::encodeName(tempPath({})).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    EXPECT_EXIT(refused([] {
                    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
                }),
                testing::ExitedWithCode(0), "may not write there");
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    EXPECT_EQ(digest(), before);
    EXPECT_EQ(filesIn(folder), QStringList{QFileInfo(earlier).fileName()});
}

// A disk that fills up under a print (before its first byte, after 4,096 bytes, or when its PDF
// takes its number): the print fails naming the print folder as full, no file is left under any
// name, an earlier PDF stays as it was and the next print, once there is room, takes the number
// the failed one did not.
TEST_F(OutputTest, APrintOntoAFullDiskFailsNamingTheFolderAndTakesNoNumber) {
    struct Case {
        const char* name;
        qint64 left;  // bytes left once the earlier PDF is written
        int files;    // names the disk holds (0: no limit)
    };
    for (const Case& c : {Case{"full before the first byte", 0, 0}, Case{"full after 4,096 bytes", 4096, 0},
                          Case{"no room for the name", 1 << 20, 4}}) {
        SCOPED_TRACE(c.name);
        testing_support::SmallDisk disk(256 * 1024, c.files);
        if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
        const QString folder = disk.filePath(QStringLiteral("printed"));
        report::setPrintFolder(folder);
        auto r = openLines();
        const QString earlier = report::printReport(*r);
        ASSERT_GT(QFileInfo(earlier).size(), 4096);  // the PDF does not fit in what is left
        const QByteArray before = testing_support::folderDigest(folder);
        if (c.left < (1 << 20)) disk.leave(c.left);
        try {
            report::printReport(*r);
            ADD_FAILURE() << "reported printed";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains("cannot be written into the print folder " + folder +
                                             ": the disk is full (No space left on device)"))
                << e.message().toStdString();
        }
        EXPECT_EQ(filesIn(folder), QStringList{QFileInfo(earlier).fileName()});
        EXPECT_EQ(testing_support::folderDigest(folder), before);
        // Room again: the next print takes the number the failed one did not.
        disk.makeRoom();
        if (c.files) QFile::remove(earlier);
        EXPECT_EQ(QFileInfo(report::printReport(*r)).fileName(), c.files ? "Lines-1.pdf" : "Lines-2.pdf");
    }
}

// An export onto a full disk is an error naming the workbook and why; a workbook exported before
// under the name stays as it was, and nothing else is left.
// A PDF file chosen in the print dialog is written whole, of the pages chosen, or not at all.
TEST_F(OutputTest, APdfChosenInThePrintDialogIsWrittenWholeOrIsAnError) {
    report::setPrintFolder({});
    addLines(QStringLiteral("3003"), 150);
    auto r = openLines(QStringLiteral("3003"));
    ASSERT_GT(r->pageCount(), 2);
    const auto printTo = [&](const QString& path, int from, int to) {
        testing_support::ScriptedResponder responder;
        responder.expectModal(QStringLiteral("PrintDialog"), [&](QDialog& d) {
            // What the clerk chose, set once the dialog has taken its own fields over.
            QPrinter* printer = qobject_cast<QPrintDialog*>(&d)->printer();
            d.accept();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(from, to);
        });
        const auto printed = report::printReportIfConfirmed(*r, nullptr);
        EXPECT_TRUE(responder.allAnswered());
        return printed;
    };
    const QString chosen = tempPath(QStringLiteral("chosen.pdf"));
    EXPECT_TRUE(printTo(chosen, 2, 3).has_value());
    EXPECT_EQ(pdfPages(chosen), 2);

    testing_support::SmallDisk disk(256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    const QString onDisk = disk.filePath(QStringLiteral("chosen.pdf"));
    disk.leave(4096);
    try {
        printTo(onDisk, 1, r->pageCount());
        ADD_FAILURE() << "reported printed";
    } catch (const ReportError& e) {
        EXPECT_TRUE(QString(e.what()).contains(QStringLiteral("the disk is full"))) << e.what();
    }
    EXPECT_FALSE(QFileInfo::exists(onDisk));
}

TEST_F(OutputTest, AnExportOntoAFullDiskLeavesTheEarlierWorkbookAsItWas) {
    testing_support::SmallDisk disk(256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    const QString folder = disk.filePath(QStringLiteral("exported"));
    ASSERT_TRUE(QDir().mkdir(folder));
    auto r = openLines();
    r->exportOptions().DiskFileName = QDir(folder).filePath(QStringLiteral("Lines.xlsx"));
    r->exportOptions().DestinationType = 1;
    r->exportOptions().FormatType = 29;
    r->Export(false);
    const QByteArray before = testing_support::folderDigest(folder);
    disk.leave(0);
    try {
        r->Export(false);
        ADD_FAILURE() << "reported exported";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains("Lines.xlsx cannot be written: the disk is full"))
            << e.message().toStdString();
    }
    EXPECT_EQ(filesIn(folder), QStringList{"Lines.xlsx"});
    EXPECT_EQ(testing_support::folderDigest(folder), before);
}

// The workbook is put together in the temporary folder first: a full disk there is named as that
// folder's, as a full target is, and nothing takes the workbook's name.
TEST_F(OutputTest, AnExportWhoseTemporaryFolderIsFullNamesThatFolder) {
    testing_support::SmallDisk disk(256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    const QString scratch = disk.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkdir(scratch));
    auto r = openLines();
    addLines(QStringLiteral("1001"), 400);
    r->refresh();
    const QString target = tempPath(QStringLiteral("Lines.xlsx"));
    r->exportOptions().DiskFileName = target;
    r->exportOptions().DestinationType = 1;
    r->exportOptions().FormatType = 29;
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(scratch));
    disk.leave(0);
    try {
        r->Export(false);
        ADD_FAILURE() << "reported exported";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("the temporary folder %1: the disk is full")
                                             .arg(QDir::toNativeSeparators(scratch))))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("ZIP_ERRNO"))) << e.message().toStdString();
    }
    if (before.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", before);
    EXPECT_FALSE(QFileInfo::exists(target));
}

// Every write is checked, not only the first: a file whose disk fills up after some of it was
// written is never put in place, and a file of its name stays as it was.
TEST_F(OutputTest, AFileThatTheDiskCannotHoldWholeIsNeverPutInPlace) {
    testing_support::SmallDisk disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    const QString path = disk.filePath(QStringLiteral("file.xml"));
    const auto write = [&](qint64 size, int pieces) {
        files::WholeFile file(path);
        if (!file.open()) return file.why();
        const QByteArray piece(size / pieces, 'x');
        for (int i = 0; i < pieces; ++i) file.write(piece);
        return file.commit() ? QString() : file.why();
    };
    ASSERT_EQ(write(8192, 1), QString());
    disk.leave(4096);
    // In one piece and in many, smaller and larger than the file's buffer.
    for (const auto& [size, pieces] : {std::pair{qint64(8192), 1}, std::pair{qint64(8192), 64},
                                       std::pair{qint64(40000), 1}, std::pair{qint64(40000), 8}}) {
        EXPECT_EQ(write(size, pieces), "the disk is full (No space left on device)") << size << "/" << pieces;
        EXPECT_EQ(QFileInfo(path).size(), 8192);
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files), QStringList{"file.xml"});
    }
    EXPECT_EQ(write(4096, 4), QString());
    EXPECT_EQ(QFileInfo(path).size(), 4096);
}

// A print stopped before its PDF took its number leaves the PDF under its hidden name: the next
// print into the folder removes it, unless a print still writing holds the folder.
TEST_F(OutputTest, APrintRemovesWhatStoppedPrintsLeftButNotWhatAPrintStillWrites) {
    const QString folder = tempPath(QStringLiteral("printed"));
    ASSERT_TRUE(QDir().mkpath(folder));
    report::setPrintFolder(folder);
    const QString left = QDir(folder).filePath(QStringLiteral(".Lines.printing-4242-0123456789abcdef"));
    const auto leave = [&] {
        QFile f(left);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 a whole PDF of a print that was killed");
        f.flush();
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    };
    leave();
    QFile own(QDir(folder).filePath(QStringLiteral(".notes")));  // not a print's: it stays
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    auto r = openLines();
    // Another print writing into the folder holds it: what lies there may be its own.
    const int held = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_SH), 0);
    report::printReport(*r);
    EXPECT_TRUE(QFile::exists(left));
    ::close(held);
    // A file of a print that has just written it may be of a print on another workstation whose
    // lock this one does not see.
    const QString recent = QDir(folder).filePath(QStringLiteral(".Lines.printing-4343-0123456789abcdef"));
    QFile(recent).open(QIODevice::WriteOnly);
    report::printReport(*r);
    EXPECT_EQ(filesIn(folder),
              (QStringList{".Lines.printing-4343-0123456789abcdef", ".notes", "Lines-1.pdf", "Lines-2.pdf"}));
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

// An export stopped before its workbook takes its name (here the system stops it: the file it
// writes grows past the size the process may write) leaves nothing in the temporary folder, nor
// under the workbook's name.
TEST_F(OutputTest, AnExportStoppedBeforeItTakesItsNameLeavesNoCopyInTheTemporaryFolder) {
    const QString temporary = tempPath(QStringLiteral("temporary"));
    const QString exported = tempPath(QStringLiteral("exported"));
    ASSERT_TRUE(QDir().mkpath(temporary) && QDir().mkpath(exported));
    addLines(QStringLiteral("3001"), 300);
    auto r = openLines(QStringLiteral("3001"));
    r->exportOptions().DiskFileName = QDir(exported).filePath(QStringLiteral("Lines.xlsx"));
    r->exportOptions().DestinationType = 1;
    r->exportOptions().FormatType = 29;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("TMPDIR", QFile::encodeName(temporary).constData(), 1);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        try {
            r->Export(false);
        } catch (const ReportError&) {
            std::_Exit(1);
        }
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the export was not stopped";
    EXPECT_EQ(filesIn(temporary), QStringList{});
    EXPECT_EQ(filesIn(exported), QStringList{});
}

// The viewer draws only what may show in the part of the page in view: that part looks as it
// does when the whole page is drawn, its edges cutting through texts, lines and amounts.
TEST_F(OutputTest, APartOfAPageDrawnAloneLooksAsInTheWholePage) {
    auto r = openLines();
    const double scale = 1.5;  // 108 dots per inch
    const QSize size = (r->pageSize() * scale).toSize();
    const auto drawn = [&](const QRect* part) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (part) painter.setClipRect(*part);
        painter.scale(scale, scale);
        if (!part) {
            r->paintPage(painter, 0);
        } else {
            const QRectF visible(QPointF(part->topLeft()) / scale, QSizeF(part->size()) / scale);
            r->paintPage(painter, 0, false, &visible);
        }
        return image;
    };
    // Drawn once before, as a viewer has drawn a page before it scrolls: a text seen again is
    // drawn from the glyphs kept of it, which may differ from its first drawing by a shade.
    drawn(nullptr);
    const QImage whole = drawn(nullptr);
    for (const QRect& part :
         {QRect(0, 0, size.width() / 2, size.height() / 3), QRect(0, 101, size.width(), 37),
          QRect(size.width() / 3, 0, 45, size.height()), QRect(250, 140, 160, 300)}) {
        QImage blank(part.size(), QImage::Format_ARGB32);
        blank.fill(Qt::white);
        ASSERT_FALSE(whole.copy(part) == blank) << "a part that shows nothing tells nothing";
        const QImage alone = drawn(&part);
        EXPECT_TRUE(alone.copy(part) == whole.copy(part))
            << "the part at " << part.x() << "," << part.y() << " (" << part.width() << "x" << part.height()
            << ") differs";
    }
}
