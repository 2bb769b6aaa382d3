#include "DemoPictures.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <exception>
#include <functional>

#include "DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/ReportGlobals.h"
#include "rights/UserSetting.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shell/DispatchRules.h"
#include "shell/Links.h"
#include "shell/ListModel.h"
#include "shell/Startup.h"
#include "shell/frmMedicare.h"
#include "shell/frmSplash.h"

namespace demo {

namespace {

// The tabs of the main window the road passes.
constexpr int kComputedTab = 3;
constexpr int kPostedTab = 4;
// The main window's size in its picture: the clerks' smallest screen, less the title bar and
// the desktop's panel.
constexpr int kMainWidth = 1280;
constexpr int kMainHeight = 660;

const char* const kMainWindow = "main-window.png";
const char* const kComputation = "computation-window.png";
const char* const kEntry = "entry-window.png";
const char* const kForm2 = "form2-page.png";

// Lets the window lay itself out and read what it reads while idle.
void settle(int milliseconds = 300) {
    QElapsedTimer timer;
    timer.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    } while (timer.elapsed() < milliseconds);
}

QString save(QImage image, const QString& path, int width) {
    if (image.isNull()) return QStringLiteral("nothing was drawn");
    if (image.width() > width) image = image.scaledToWidth(width, Qt::SmoothTransformation);
    // A window or a page shows few colours: a palette of 256 keeps the file small and the text
    // sharp.
    image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::PreferDither);
    if (!image.save(path, "PNG")) return QStringLiteral("%1 could not be written").arg(path);
    return {};
}

// The clerk of the pictures: opens each window the road asks for, lets the photographer take it
// and closes it again; answers every question No (nothing is saved or printed), every message OK.
class Photographer : public ui::Responder {
  public:
    QStringList messages;
    QStringList shown;
    // Takes the first window shown while it is set; answers the problem, empty when taken.
    std::function<QString(QDialog&)> take;
    QString taken;    // the object name of the window taken
    QString problem;  // what take answered

    ui::Answer message(const ui::MessageRequest& r) override {
        messages << (r.title.isEmpty() ? r.text : r.title + QStringLiteral(": ") + r.text);
        switch (r.buttons) {
            case ui::Buttons::YesNo:
            case ui::Buttons::YesNoCancel:
                return ui::Answer::No;
            case ui::Buttons::RetryCancel:
            case ui::Buttons::OkCancel:
                return ui::Answer::Cancel;
            default:
                return ui::Answer::Ok;
        }
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        shown << d.objectName();
        if (take && taken.isEmpty()) {
            taken = d.objectName();
            d.show();
            settle();
            problem = take(d);
        }
        d.hide();
        return QDialog::Rejected;
    }
    void expect(std::function<QString(QDialog&)> f) {
        take = std::move(f);
        taken.clear();
        problem.clear();
        messages.clear();
        shown.clear();
    }
};

// Signs a user in on the hospital of a data folder as the program's start does after its log-in
// window: the hospital-system components, the settings, the menu rights, the main window.
QString signIn(const QString& dataFolder, const QString& programFolder, const QString& code,
               const QString& password) {
    auto& context = shared::app();
    context.programFolder = programFolder;
    context.session = shell::makeSession(dataFolder);
    auto& session = *context.session;
    session.setPasswordDeptCode(QStringLiteral("8"));
    if (!session.openDatabase())
        return QStringLiteral("the hospital of %1 could not be opened").arg(dataFolder);
    if (!session.logIn(code, password)) return QStringLiteral("%1 could not sign in").arg(code);
    session.SQLConnection().setDefaultDatabase(QStringLiteral("Medicare"));
    session.SQLConnection().setCommandTimeout(120);
    shell::wireSessionComponents(session, programFolder);
    shell::frmSplash splash;
    splash.setDataFolder(dataFolder);
    splash.Form_Load();
    if (!shell::ConnectComponents(splash))
        return QStringLiteral("the hospital-system components did not connect");
    shell::LoadSettings();
    shell::frmMedicare::connectRights();
    rights::Setting().runSequence();
    shell::installLinks();
    shell::frmMedicare::instance().EnableDisableOptions(0);
    return {};
}

void search(shell::frmMedicare& w, int tab, const QString& text) {
    w.ssTabMed->setCurrentIndex(tab);
    w.txtSearch[static_cast<size_t>(tab)]->setText(text);
    w.cmdSearch_Click(tab);
}

void pick(shell::frmMedicare& w, int tab, int row) {
    w.flexMSHList[static_cast<size_t>(tab)]->setCurrentIndex(w.listModel(tab).index(row, 0));
    w.flexMSHList_Click(tab);
}

// The claim the road follows: an in-patient claim of the case-rate forms on the computed list that
// is on file too, so that every window of the road shows it. Its row on the computed list, or -1.
int roadClaim(shell::frmMedicare& w, QString& idNum) {
    search(w, kComputedTab, QString());
    const shell::ListModel& computed = w.listModel(kComputedTab);
    const QDate caseRateForms = shared::app().settings.ACRFormsImplementationDate.date();
    db::Connection& db = shared::app().db();
    for (int row = 0; row < computed.resultRows(); ++row) {
        const QString id = computed.text(row, 1).trimmed();
        if (!shell::rules::isNumericIdNum(id)) continue;
        const QDate admitted = QDate::fromString(shared::GetAdmissionDate(id), QStringLiteral("MM/dd/yyyy"));
        if (shell::rules::computationGeneration(admitted, caseRateForms) !=
            shell::rules::Generation::CaseRate)
            continue;
        if (db.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedPatient WHERE IDNum = ?"), {id}).isEmpty())
            continue;
        idNum = id;
        return row;
    }
    return -1;
}

// Draws the first page of the Form II report that the print prepared, as the report engine
// prints it, width pixels wide.
QImage form2Page(int width) {
    const auto& report = reportviewer::Form2Report();
    if (!report) return {};
    const QSizeF points = report->pageSize();
    if (points.width() <= 0 || points.height() <= 0) return {};
    const double scale = width / points.width();
    QImage image(QSize(width, qRound(points.height() * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    report->paintPage(painter, 0);
    return image;
}

// Runs one step of the road: opens a window through the main window's action and takes its
// picture when the expected window opens.
void step(Photographer& clerk, shell::frmMedicare& w, const char* action, const QString& window,
          Picture& picture, const std::function<QString(QDialog&)>& take) {
    picture.window = window;
    clerk.expect([&](QDialog& d) -> QString {
        picture.title = d.windowTitle();
        if (d.objectName() != window) return {};
        return take(d);
    });
    QAction* a = w.action(QString::fromLatin1(action));
    if (!a) {
        picture.problem = QStringLiteral("the main window has no %1").arg(QString::fromLatin1(action));
    } else if (!a->isEnabled()) {
        picture.problem = QStringLiteral("%1 is not enabled for the clerk").arg(a->text());
    } else {
        a->trigger();
        if (clerk.taken.isEmpty())
            picture.problem = QStringLiteral("%1 opened no window").arg(a->text());
        else if (clerk.taken != window)
            picture.problem = QStringLiteral("%1 opened %2, not %3").arg(a->text(), clerk.taken, window);
        else
            picture.problem = clerk.problem;
    }
    if (!picture.problem.isEmpty() && !clerk.messages.isEmpty())
        picture.problem +=
            QStringLiteral(" (the program said: %1)").arg(clerk.messages.join(QStringLiteral("; ")));
    clerk.take = nullptr;
}

}  // namespace

QStringList pictureFiles() {
    return {QString::fromLatin1(kMainWindow), QString::fromLatin1(kComputation), QString::fromLatin1(kEntry),
            QString::fromLatin1(kForm2)};
}

std::vector<Picture> makePictures(const QString& folder, const PictureOptions& options) {
    std::vector<Picture> pictures;
    for (const QString& file : pictureFiles()) pictures.push_back(Picture{file, {}, {}, {}});
    const auto failAll = [&](const QString& why) {
        for (Picture& p : pictures)
            if (p.problem.isEmpty()) p.problem = why;
        return pictures;
    };
    const QDir out(folder);
    const auto path = [&](const char* file) { return out.filePath(QString::fromLatin1(file)); };

    QTemporaryDir work;
    if (!work.isValid()) return failAll(QStringLiteral("no temporary folder could be made"));
    const QString dataFolder = QDir(work.path()).filePath(QStringLiteral("hospital"));
    const QString programFolder = QDir(work.path()).filePath(QStringLiteral("program"));
    // The program reads its report templates from the Reports folder beside it.
    QDir().mkpath(programFolder);
    if (!QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR),
                     QDir(programFolder).filePath(QStringLiteral("Reports"))))
        return failAll(
            QStringLiteral("the report templates of %1 could not be reached").arg(MEDICARE_REPORTS_DIR));

    shared::ContextScope scope;
    Photographer clerk;
    const ui::ResponderScope answering(clerk);
    try {
        DemoOptions demoOptions;
        demoOptions.admissions = options.admissions;
        makeDemoHospital(dataFolder, demoOptions);
        if (const QString why =
                signIn(dataFolder, programFolder, QStringLiteral("CLERK1"), QStringLiteral("clerk1"));
            !why.isEmpty())
            return failAll(why);

        shell::frmMedicare& w = shell::frmMedicare::instance();
        QString idNum;
        const int row = roadClaim(w, idNum);
        if (row < 0) return failAll(QStringLiteral("the computed list holds no case-rate claim on file"));

        // The main window, the claim picked on the computed list.
        w.resize(kMainWidth, kMainHeight);
        w.show();
        pick(w, kComputedTab, row);
        w.flexMSHList[kComputedTab]->scrollTo(w.listModel(kComputedTab).index(row, 0));
        settle(600);
        pictures[0].window = w.objectName();
        pictures[0].title = w.windowTitle();
        pictures[0].problem = save(w.grab().toImage(), path(kMainWindow), options.width);

        const auto grabWindow = [&](const char* file) {
            return [&, file](QDialog& d) { return save(d.grab().toImage(), path(file), options.width); };
        };
        step(clerk, w, "mnuAutomaticComputation", QStringLiteral("frmMedComputationACR"), pictures[1],
             grabWindow(kComputation));
        pick(w, kComputedTab, row);
        step(clerk, w, "mnuMedicareDataEntry", QStringLiteral("frmEntryACR"), pictures[2],
             grabWindow(kEntry));

        // Form II of the same claim, from the posted list (Standard Format: the form as printed on
        // plain paper, with its lines and captions).
        search(w, kPostedTab, idNum);
        if (w.listModel(kPostedTab).resultRows() < 1) {
            pictures[3].problem = QStringLiteral("claim %1 is not on the posted list").arg(idNum);
        } else {
            pick(w, kPostedTab, 0);
            step(clerk, w, "mnuSFNew", QStringLiteral("frmViewForm2"), pictures[3], [&](QDialog&) {
                const auto& report = reportviewer::Form2Report();
                if (report) pictures[3].title = report->name();
                return save(form2Page(options.width), path(kForm2), options.width);
            });
        }
        w.hide();
    } catch (const std::exception& e) {
        return failAll(QString::fromLocal8Bit(e.what()));
    }
    for (QWidget* top : QApplication::topLevelWidgets()) top->hide();
    return pictures;
}

}  // namespace demo
