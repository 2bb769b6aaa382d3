// The report catalogue swept as a whole, at the demo's own site, ZEK, ZURB, GWA, QEL and ZQ: every entry of the
// report menu that the clerk may use is opened as the clerk opens it, its dialog generated at its
// own dates, and each report it asks for is read whole. What must hold for every report, a report
// added later among them without being named here:
// - it opens without an error;
// - where its dialog offers "View All Member Type", ticked it lists the rows of every type the
//   list offers and totals their sum, and so does a list the window shows of its own;
// - where it reads what the receipts took in or paid out (the postings, the doctors' payments,
//   the receipts' draws), its totals stay as they were after paid claims of each kind are purged
//   and a paid direct filer is deleted, each through the window that does it, and where it lists
//   them by receipt its amounts are the registers' for each receipt (and day) it lists, a column
//   of the doctors' payments on every line;
// - where it reads a claim's payments otherwise (a list of claims), the removals take the removed
//   claims' lines away and change no other line;
// - where a detail line spreads an amount over day or aging buckets, they add up to it;
// - where it reads who files a claim, it reads it by the one reading every reader uses;
// - where it reads the refunds, it lists a purged refunded claim and a purged claim whose
//   over-payment is still owed as it did before their purge, or did not list them for a reason
//   stated here.
// A data folder of an older release holding claims it purged prints, once upgraded, every report of
// the period as that release printed it after its purge.
// Each window is generated under every choice it offers, one at a time; every entry the clerk may
// choose opens a report or is listed with why not. At the sites whose dispatch rows, templates or
// report windows branch by site code, the entries reaching those branches are swept the same way.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "../PurgedDebitsOf2014.h"
#include "demo/DemoHospital.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/ui/Dialogs.h"
#include "reference/PurgeCategories.h"
#include "reference/frmPurging.h"
#include "reports/menu/ReportDispatch.h"
#include "reports/menu/frmReportList.h"
#include "reportviewer/ReportWindow.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView2.h"
#include "reportviewer/frmView3.h"
#include "rights/UserSetting.h"
#include "shared/AdditionalClass.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shell/Links.h"
#include "shell/ListModel.h"
#include "shell/Startup.h"
#include "shell/frmMedicare.h"
#include "shell/frmSplash.h"
#include "support/DemoCache.h"
#include "support/OlderSchema.h"
#include "support/PaymentColumns.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include "support/WalkingClerk.h"
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using older_release_rows::kPurgedDebitsOf2014;

// Reports the sweep names rather than fails, each with what it finds in them today.
const std::map<QString, const char*> kKnown = {
};

// The readers of what the receipts took in and paid out, purged claims' among them: a report whose
// statements read one of them sums payments, collections or withholding, and no removal of a
// claim moves its totals.
const std::set<QString> kReceiptReaders = {QStringLiteral("ReceiptPostings"),
                                           QStringLiteral("DoctorPayments"), QStringLiteral("ReceiptDraws")};

// The readers of one claim's own figures: its amount, paid figure and refunds, and the live rows
// of its payments that its paid figure adds up. A report that reads payments through these alone
// lists claims; a purge takes a claim off it.
const std::set<QString> kClaimReaders = {QStringLiteral("ClaimFigures"), QStringLiteral("PaymentFigures"),
                                         QStringLiteral("DoctorFeesPaid"), QStringLiteral("RemovedClaimRefunds")};

// The reader of the refunds of the claims removed: a report whose statements read it lists refunds,
// and keeps them through the removal of their claims.
const QString kRemovedRefunds = QStringLiteral("RemovedClaimRefunds");

// What the statements of a report read, since the watcher was last set.
struct Reads {
    bool receipts = false;  // a reader above
    bool payments = false;  // any payment: a claim's own among them
    bool own = false;       // a payment read outside every reader, a claim's or the receipts'
    bool refunds = false;   // the refunds of removed claims: a list of refunds
    bool doctors = false;   // the doctors' fee payments
    bool postings = false;  // the insurer's payments to the hospital
    bool claimFigures = false;  // a claim's own figures, by their one reader
    bool whoFiles = false;  // who files a claim, read by the statement itself
    QStringList whoFilesOwnWay;  // statements reading who files other than by its one reading
};
Reads reads;

using testing_support::paymentColumn;

int watchReads(void*, int action, const char* table, const char* column, const char*, const char* view) {
    if (action != SQLITE_READ || !table) return SQLITE_OK;
    const QString v = view ? QString::fromUtf8(view) : QString();
    const QString t = QString::fromUtf8(table), c = column ? QString::fromUtf8(column) : QString();
    if (kReceiptReaders.count(v)) reads.receipts = true;
    if (v == QLatin1String("DoctorPayments")) reads.doctors = true;
    if (v == QLatin1String("ReceiptPostings") || v == QLatin1String("ReceiptDraws")) reads.postings = true;
    if (v == kRemovedRefunds) reads.refunds = true;
    if (v == QLatin1String("ClaimFigures") || v == QLatin1String("ClaimAmounts")) reads.claimFigures = true;
    if (!view && t.compare(QLatin1String("tbMedActual"), Qt::CaseInsensitive) == 0 &&
        c.compare(QLatin1String("isPTB"), Qt::CaseInsensitive) == 0)
        reads.whoFiles = true;
    if (!paymentColumn(t, c)) return SQLITE_OK;
    reads.payments = true;
    if (!kReceiptReaders.count(v) && !kClaimReaders.count(v)) reads.own = true;
    return SQLITE_OK;
}

// Whether a report sums what the receipts took in or paid out (payments, collections,
// withholding): it reads them through their readers, or reads a payment its own way. A report that
// reads payments only through one claim's figures is a list of claims.
bool sumsMoney(const Reads& r) { return r.receipts || r.own; }

// A statement that reads who files a claim other than by its one reading.
int watchWhoFiles(unsigned type, void*, void* statement, void*) {
    if (type != SQLITE_TRACE_STMT) return 0;
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (!sql) return 0;
    const QString text = QString::fromUtf8(sql);
    if (testing_support::readsWhoFilesOwnWay(text) &&
        !reads.whoFilesOwnWay.contains(text.simplified().left(160)))
        reads.whoFilesOwnWay << text.simplified().left(160);
    return 0;
}

// Sets the watcher afresh: every statement is read again when next run, those kept ready too.
void watch() {
    reads = {};
    sqlite3_set_authorizer(shared::app().db().handle(), watchReads, nullptr);
    sqlite3_trace_v2(shared::app().db().handle(), SQLITE_TRACE_STMT, watchWhoFiles, nullptr);
}

qint64 centavos(double v) { return std::llround(v * 100); }

// One report as a run of the sweep read it: what each detail line prints and the numeric totals.
struct ReportRun {
    QString report;  // window, code and type, template
    QString entry;   // the menu entry that asked for it
    Reads reads;
    QDate from, until;  // the period the report was asked for; invalid where it names none
    QString error;
    bool picked = false;  // of a row picked from a list: one claim's, not the list's
    QString file;         // the template's path
    std::multiset<QString> rows;
    std::vector<std::vector<QVariant>> values;  // each detail line's values, in the band's order
    std::map<QString, qint64> totals;           // by details column ("F3") and report total ("S1"), centavos
    int bucketLines = 0;         // detail lines whose day or aging buckets were added up
    QStringList bucketsAstray;   // lines whose buckets do not add up to the amount they spread
};

QString printed(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
            return QString::number(centavos(v.toDouble()));
        case QMetaType::QDateTime:
            return v.toDateTime().toString(Qt::ISODate);
        case QMetaType::QDate:
            return v.toDate().toString(Qt::ISODate);
        default:
            return v.toString().trimmed();
    }
}

bool numeric(const QVariant& v) {
    const int t = v.typeId();
    return t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int || t == QMetaType::LongLong;
}

// The day or aging buckets a template's detail line spreads an amount over: its record's columns
// named by days ("Days0To30", "Days30", "Over365"), which spread its "Balance", and its formulas
// "if {days} ... then {amount} else 0" over one column of days, which spread that amount. Each
// line's buckets add up to the amount: a line in none of them, or in two, is money lost or counted
// twice.
struct Buckets {
    QStringList columns;
    std::map<QString, std::vector<size_t>> formulas;  // amount -> its bucket formulas among the details' objects
};

Buckets bucketsOf(const QString& file, const report::Template& t) {
    static std::map<QString, Buckets> known;
    if (const auto found = known.find(file); found != known.end()) return found->second;
    Buckets b;
    QFile f(file);
    const QString text = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    static const QRegularExpression detailsBand(QStringLiteral(R"(<details\b[^>]*>(.*?)</details>)"),
                                                QRegularExpression::DotMatchesEverythingOption);
    const QString details = detailsBand.match(text).captured(1);
    static const QRegularExpression dayColumn(QStringLiteral(R"re(<field\b[^>]*\bname="(Days\d+(?:To\d+)?|Over\d+)")re"));
    for (auto d = dayColumn.globalMatch(details); d.hasNext();) b.columns << d.next().captured(1);
    if (b.columns.size() < 2) b.columns.clear();
    // The details' formulas in their order, as the template's objects hold them.
    std::vector<size_t> formulaObjects;
    for (size_t i = 0; i < t.details.objects.size(); ++i)
        if (t.details.objects[i].kind == report::ObjectDef::Formula) formulaObjects.push_back(i);
    static const QRegularExpression formula(QStringLiteral(R"(<formula\b[^>]*>(.*?)</formula>)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression bucket(
        QStringLiteral(R"(^\s*if\s+(.*\{(\w+)\}.*)\s+then\s+\{(\w+)\}\s+else\s+0\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression name(QStringLiteral(R"(\{(\w+)\})"));
    std::map<QString, std::vector<size_t>> byAmount;
    std::map<QString, QSet<QString>> daysOf;
    size_t k = 0;
    for (auto m = formula.globalMatch(details); m.hasNext(); ++k) {
        const QRegularExpressionMatch is = bucket.match(m.next().captured(1));
        if (!is.hasMatch() || k >= formulaObjects.size()) continue;
        QSet<QString> named;
        for (auto n = name.globalMatch(is.captured(1)); n.hasNext();) named.insert(n.next().captured(1));
        if (named.size() != 1) continue;
        byAmount[is.captured(3)].push_back(formulaObjects[k]);
        daysOf[is.captured(3)] += named;
    }
    for (const auto& [amount, objects] : byAmount)
        if (objects.size() >= 2 && daysOf[amount].size() == 1) b.formulas[amount] = objects;
    return known[file] = b;
}

// Adds up each detail line's buckets against the amount they spread.
void addUpBuckets(report::ReportData& data, ReportRun& run) {
    const Buckets b = bucketsOf(run.file, data.templ());
    if (b.columns.isEmpty() && b.formulas.empty()) return;
    for (int row = 0; row < data.rowCount(); ++row) {
        try {
            if (!b.columns.isEmpty()) {
                qint64 spread = 0;
                for (const QString& c : b.columns) spread += centavos(data.field(row, c).toDouble());
                const qint64 amount = centavos(data.field(row, QStringLiteral("Balance")).toDouble());
                if (spread != amount)
                    run.bucketsAstray << QStringLiteral("line %1: %2 in %3, Balance %4")
                                             .arg(row + 1)
                                             .arg(spread)
                                             .arg(b.columns.join(QLatin1Char('+')))
                                             .arg(amount);
            }
            for (const auto& [amount, objects] : b.formulas) {
                qint64 spread = 0;
                for (const size_t i : objects)
                    spread += centavos(data.eval(*data.templ().details.objects[i].value, row, nullptr).toDouble());
                const qint64 whole = centavos(data.field(row, amount).toDouble());
                if (spread != whole)
                    run.bucketsAstray << QStringLiteral("line %1: %2 in the buckets of %3 %4")
                                             .arg(row + 1)
                                             .arg(spread)
                                             .arg(amount)
                                             .arg(whole);
            }
            ++run.bucketLines;
        } catch (const std::exception& e) {
            run.bucketsAstray << QStringLiteral("line %1: %2").arg(row + 1).arg(QString::fromUtf8(e.what()));
        }
    }
}

// Reads a report's records whole: each detail line as its printed values, and the sums of its
// numeric detail columns and of its report-wide totals.
void readReport(report::Report& shown, ReportRun& run) {
    report::ReportData data(shown);
    data.readAll();
    const report::Template& t = data.templ();
    for (int row = 0; row < data.rowCount(); ++row) {
        QStringList line;
        std::vector<QVariant>& values = run.values.emplace_back();
        for (size_t i = 0; i < t.details.objects.size(); ++i) {
            const report::ObjectDef& o = t.details.objects[i];
            if ((o.kind != report::ObjectDef::Field && o.kind != report::ObjectDef::Formula) || !o.value)
                continue;
            QVariant v;
            try {
                v = data.eval(*o.value, row, nullptr);
            } catch (const std::exception&) {
                // A value that needs its page: left out.
            }
            values.push_back(v);
            line << printed(v);
            if (numeric(v)) run.totals[QStringLiteral("F%1").arg(i)] += centavos(v.toDouble());
        }
        run.rows.insert(line.join(QLatin1Char('|')));
    }
    addUpBuckets(data, run);
    // Report-wide totals by their order among themselves: an every-type sibling template may sum
    // its groups first, so that the same total stands at another place among all its summaries.
    int reportTotals = 0;
    for (size_t i = 0; i < t.summaries.size(); ++i) {
        const report::SummaryDef& s = t.summaries[i];
        if (s.function != report::ObjectDef::Sum || s.scope != report::ObjectDef::ReportScope) continue;
        run.totals[QStringLiteral("S%1").arg(reportTotals++)] =
            centavos(data.summary(static_cast<int>(i), 0, nullptr).toDouble());
    }
}

// What the clerk sets before one press of a window's button, apart from the window's own defaults.
struct Press {
    Press(QString pressed, QString runTag = {}, int memberType = -1, bool all = false, QString choice = {},
          int choiceValue = -1)
        : button(std::move(pressed)),
          tag(std::move(runTag)),
          type(memberType),
          viewAll(all),
          control(std::move(choice)),
          value(choiceValue) {}
    QString button;  // the button pressed
    QString tag;     // where its reports are kept: see tags below
    int type;        // the member type picked from the list, where the window offers to view all
    bool viewAll;
    QString control;  // the one choice set apart from its default; empty for none
    int value;        // the list's item; for an option or a box, 1
};

// A run's tag: "" where the window has no member-type box, "ALL" with the box ticked, a member
// type's name with that type picked, "choice ..." with one of the window's other choices set (every
// member type ticked where the window has the box) or another of its buttons pressed.
const QLatin1String kChoice("choice ");
bool isChoiceTag(const QString& tag) { return tag.startsWith(kChoice); }
bool isTypeTag(const QString& tag) {
    return !tag.isEmpty() && tag != QLatin1String("ALL") && !isChoiceTag(tag);
}

// The walking clerk (tests/support) who generates each window the menu shows, as often as the
// window's choices ask: once per member type its list offers and then with "View All Member Type"
// ticked where it offers the box, else once; then once per other choice it shows (each option,
// each box toggled, each item of its own fixed lists), one at a time from the window's defaults;
// then once per further generating button. A window that closes after its report is opened again
// from the menu for the presses left. Where the window prints through "Print" (a list of claims,
// a generated summary), the clerk picks the list's first row and prints; in a window a press
// opens in turn, the clerk only does that. Every report window asked for is read, not shown.
class SweepingClerk : public testing_support::WalkingClerk {
  public:
    QString tag;          // the tag of the press running
    bool picked = false;  // whether the report running is of a row the clerk picked from a list
    QString receipt;      // typed where a window asks for a receipt before it generates
    // The period picked in every window that takes one (its "dpStart" and "dpEnd"); where none is
    // given, the window's own dates.
    QDate periodFrom, periodTo;
    std::function<void(reportviewer::ReportWindow&)> read;
    // A list a window with "View All Member Type" shows of its own, read as a report's lines.
    std::function<void(ReportRun)> keep;

    // A menu entry begins: its window's presses are planned when it first opens.
    void beginEntry() {
        plan_.clear();
        defaults_.clear();
        next_ = 0;
        planned_ = false;
    }
    // Whether the window closed with presses left, so that the entry is chosen again.
    bool unfinished() const { return planned_ && next_ < plan_.size(); }

    int showModal(QDialog& d) override {
        if (auto* view = qobject_cast<reportviewer::ReportWindow*>(&d)) {
            read(*view);
            return QDialog::Rejected;
        }
        d.show();
        if (depth_++ == 0)
            pressAll(d);
        else
            printPicked(d);
        --depth_;
        d.hide();
        return QDialog::Rejected;
    }

  private:
    static QString firstButton(QDialog& d) {
        for (const char* name : {"cmdGenerate", "cmdGenerate_0", "cmdOptions_0", "cmdSearch"})
            if (auto* b = d.findChild<QPushButton*>(name); b && b->isVisibleTo(&d))
                return QLatin1String(name);
        return {};
    }
    QCheckBox* viewAll(QDialog& d) const {
        return box_ ? d.findChild<QCheckBox*>(QStringLiteral("chkViewAll")) : nullptr;
    }

    std::vector<Press> planFor(QDialog& d) {
        std::vector<Press> plan;
        const QString button = firstButton(d);
        if (button.isEmpty()) return plan;
        auto* all = d.findChild<QCheckBox*>(QStringLiteral("chkViewAll"));
        auto* types = d.findChild<QComboBox*>(QStringLiteral("cmbType"));
        box_ = all && all->isVisibleTo(&d) && all->isEnabled() && types && types->count() > 0;
        if (box_) {
            for (int i = 0; i < types->count(); ++i) plan.push_back({button, types->itemText(i), i});
            plan.push_back({button, QStringLiteral("ALL"), -1, true});
        } else {
            plan.push_back({button});
        }
        const auto choice = [&](const QString& control, const QString& text, int value) {
            plan.push_back({button, kChoice + control + '=' + text, -1, box_, control, value});
        };
        for (QWidget* w : d.findChildren<QWidget*>()) {
            const QString name = w->objectName();
            if (name.isEmpty() || !w->isVisibleTo(&d) || !w->isEnabled()) continue;
            if (auto* option = qobject_cast<QRadioButton*>(w)) {
                defaults_[name] = option->isChecked();
                if (!option->isChecked()) choice(name, option->text(), 1);
            } else if (auto* tick = qobject_cast<QCheckBox*>(w); tick && tick != all) {
                defaults_[name] = tick->isChecked();
                choice(name, tick->isChecked() ? QStringLiteral("cleared") : QStringLiteral("ticked"), 1);
            } else if (auto* list = qobject_cast<QComboBox*>(w)) {
                // The window's own fixed lists ("cmb"); a look-up of the data ("cbo": a company, a
                // signer) names what the statement reads, not how.
                if (!name.startsWith(QLatin1String("cmb")) || (box_ && list == types)) continue;
                defaults_[name] = list->currentIndex();
                for (int i = 0; i < list->count(); ++i)
                    if (i != list->currentIndex()) choice(name, list->itemText(i), i);
            }
        }
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->objectName().startsWith(QLatin1String("cmdGenerate_")) && b->objectName() != button &&
                b->isVisibleTo(&d))
                plan.push_back({b->objectName(), kChoice + b->objectName()});
        return plan;
    }

    static void set(QDialog& d, const QString& control, int value) {
        if (auto* list = d.findChild<QComboBox*>(control)) {
            list->setCurrentIndex(value);
            emit list->activated(value);
        } else if (auto* b = d.findChild<QAbstractButton*>(control); b && b->isEnabled()) {
            b->click();
        }
    }

    void restoreDefaults(QDialog& d) {
        for (const auto& [control, value] : defaults_) {
            if (auto* list = d.findChild<QComboBox*>(control)) {
                if (list->currentIndex() != value) set(d, control, value);
            } else if (auto* b = d.findChild<QAbstractButton*>(control)) {
                // An option is set back by picking the one that was picked; a box by clicking it.
                if (b->isChecked() != static_cast<bool>(value) && (value || !qobject_cast<QRadioButton*>(b)))
                    set(d, control, 1);
            }
        }
        if (QCheckBox* all = viewAll(d)) all->setChecked(false);
    }

    void pressAll(QDialog& d) {
        if (!planned_) {
            plan_ = planFor(d);
            planned_ = true;
        }
        while (next_ < plan_.size() && d.isVisible()) press(d, plan_[next_++]);
        restoreDefaults(d);
        tag.clear();
    }

    void press(QDialog& d, const Press& p) {
        restoreDefaults(d);
        if (QCheckBox* all = viewAll(d)) {
            if (p.type >= 0) d.findChild<QComboBox*>(QStringLiteral("cmbType"))->setCurrentIndex(p.type);
            all->setChecked(p.viewAll);
        }
        if (!p.control.isEmpty()) set(d, p.control, p.value);
        if (periodFrom.isValid())
            for (QDateEdit* picker : d.findChildren<QDateEdit*>())
                if (picker->isVisibleTo(&d) && picker->isEnabled()) {
                    if (picker->objectName() == QLatin1String("dpStart")) picker->setDate(periodFrom);
                    if (picker->objectName() == QLatin1String("dpEnd")) picker->setDate(periodTo);
                }
        auto* button = d.findChild<QPushButton*>(p.button);
        if (button && !button->isEnabled()) typeReceipt(d, *button);
        if (!button || !button->isEnabled()) return;
        tag = p.tag;
        watch();
        button->click();
        if (d.isVisible()) printPicked(d);
    }

    // A window that waits for a receipt number: one the demo holds, typed in its empty box.
    void typeReceipt(QDialog& d, QPushButton& button) {
        for (QLineEdit* box : d.findChildren<QLineEdit*>()) {
            if (!box->isVisibleTo(&d) || !box->isEnabled() || box->isReadOnly() || !box->text().isEmpty())
                continue;
            QTest::keyClicks(box, receipt);
            if (button.isEnabled()) return;
            box->clear();
        }
    }

    // What a list of the window shows, each row's visible cells, a figure's total by column.
    static ReportRun listRun(QDialog& d, QTableWidget& list) {
        ReportRun run;
        run.report = d.objectName() + QStringLiteral(" list ") + list.objectName();
        for (int r = 0; r < list.rowCount(); ++r) {
            QStringList line;
            std::vector<QVariant>& values = run.values.emplace_back();
            for (int c = 0; c < list.columnCount(); ++c) {
                if (list.isColumnHidden(c)) continue;
                const QString text = list.item(r, c) ? list.item(r, c)->text().trimmed() : QString();
                bool figure = false;
                const double v = QString(text).remove(QLatin1Char(',')).toDouble(&figure);
                values.push_back(figure && text.contains(QLatin1Char('.')) ? QVariant(v) : QVariant(text));
                line << printed(values.back());
                if (figure && text.contains(QLatin1Char('.')))
                    run.totals[QStringLiteral("F%1").arg(c)] += centavos(v);
            }
            run.rows.insert(line.join(QLatin1Char('|')));
        }
        return run;
    }

    // A window that prints through "Print": the first row of each list it shows picked, then Print.
    // Where the window offers "View All Member Type", what each list shows is read first.
    void printPicked(QDialog& d) {
        auto* print = d.findChild<QPushButton*>(QStringLiteral("cmdPrint"));
        if (!print || !print->isVisibleTo(&d) || !print->isEnabled()) return;
        if (box_ && keep)
            for (QTableWidget* list : d.findChildren<QTableWidget*>())
                if (list->isVisibleTo(&d)) keep(listRun(d, *list));
        for (QTableWidget* list : d.findChildren<QTableWidget*>()) {
            if (!list->isVisibleTo(&d) || !list->isEnabled() || list->rowCount() == 0) continue;
            int column = 0;
            while (column < list->columnCount() && list->isColumnHidden(column)) ++column;
            list->scrollToTop();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(0, column)).center());
            picked = true;
        }
        print->click();
        picked = false;
    }

    std::vector<Press> plan_;
    std::map<QString, int> defaults_;
    size_t next_ = 0;
    bool planned_ = false;
    bool box_ = false;
    int depth_ = 0;
};

// What a report's lines print beside their amounts, each line's once.
std::set<QString> textsOf(const ReportRun& run) {
    std::set<QString> out;
    for (const auto& line : run.values) {
        QStringList texts;
        for (const QVariant& v : line)
            if (!numeric(v)) texts << printed(v);
        out.insert(texts.join(QLatin1Char('|')));
    }
    return out;
}

// The runs of one walk of the menu, by menu entry, then member type ("" where there is no box),
// in the order the reports were asked for.
using Walk = std::map<QString, std::map<QString, std::vector<ReportRun>>>;

QString knownAs(const ReportRun& run) {
    for (const auto& [name, why] : kKnown)
        if (run.entry == name || run.report.endsWith(QLatin1Char(' ') + name)) return name;
    return {};
}

// A run's reports of the window's own lists: those of a row the clerk picked are one claim's.
std::vector<ReportRun> listed(const std::vector<ReportRun>& runs) {
    std::vector<ReportRun> out;
    for (const ReportRun& run : runs)
        if (!run.picked) out.push_back(run);
    return out;
}

// Entries of the dispatch table that no menu shows, whatever the hospital's settings, each with why.
const std::map<QString, const char*> kNeverOnTheMenu = {
    {QStringLiteral("mnuARMTYORIG"),
     "the receivables' yearly entry of the first release, hidden by design beside its \"Yearly (NEW)\": no "
     "clerk reaches it"},
};

// Entries the clerk may choose that open no report window, each with why.
const std::map<QString, const char*> kOpensNoReportWindow = {
    {QStringLiteral("mnuBFOF"), "prints the blank form straight to the printer"},
    {QStringLiteral("mnuBlankForm4"), "prints the blank form straight to the printer"},
    {QStringLiteral("mnuDocPatientWithPhicPerDoc"),
     "generates only for a doctor picked from the physicians' roster, which the clerk of the sweep does not "
     "pick"},
};

// Every entry the clerk chose opened at least one report window, or is listed with why not: the
// entries that open none, one a line.
QString entriesOpeningNoReport(const Walk& walked) {
    QStringList out;
    for (const auto& [entry, byTag] : walked) {
        size_t reports = 0;
        for (const auto& [tag, runs] : byTag) reports += runs.size();
        if (reports == 0 && !kOpensNoReportWindow.count(entry)) out << entry;
    }
    return out.join(QLatin1Char('\n'));
}

// Entries with "View All Member Type" whose demo shows no row for any type, each with why: the
// comparison of the ticked run with every type's proves nothing for them.
const std::map<QString, const char*> kNoRowsOfAnyType = {};

// Where a window offers "View All Member Type", the ticked run opens as many reports as a type's
// run, and each of them shows rows for at least one type on the demo, else the entry is listed
// above with why: the entries where the comparison would hold with nothing compared.
QString memberTypeComparisonsWithoutRows(const Walk& walked) {
    QStringList out;
    for (const auto& [entry, byTag] : walked) {
        if (!byTag.count(QStringLiteral("ALL")) || kNoRowsOfAnyType.count(entry)) continue;
        const std::vector<ReportRun> all = listed(byTag.at(QStringLiteral("ALL")));
        size_t most = 0;
        for (const auto& [tag, runs] : byTag)
            if (isTypeTag(tag)) most = std::max(most, listed(runs).size());
        if (all.empty() && most == 0) {
            // A window that lists the claims of each type and prints the one picked: its prints
            // show the rows of a claim of the list.
            bool rows = false;
            for (const auto& [tag, runs] : byTag)
                for (const ReportRun& run : runs) rows = rows || !run.rows.empty();
            if (!rows)
                out << QStringLiteral("%1: prints no row of a claim picked from any type's list").arg(entry);
            continue;
        }
        if (all.size() != most) {
            out << QStringLiteral("%1: ticked opens %2 reports, a type's %3")
                       .arg(entry)
                       .arg(all.size())
                       .arg(most);
            continue;
        }
        for (size_t i = 0; i < all.size(); ++i) {
            bool rows = !all[i].rows.empty();
            for (const auto& [tag, runs] : byTag)
                if (isTypeTag(tag) && i < listed(runs).size()) rows = rows || !listed(runs)[i].rows.empty();
            if (!rows) out << QStringLiteral("%1: %2 shows no row for any type").arg(entry, all[i].report);
        }
    }
    return out.join(QLatin1Char('\n'));
}

// What differs between two totals, named.
QString differences(const std::map<QString, qint64>& a, const std::map<QString, qint64>& b) {
    QStringList out;
    std::set<QString> keys;
    for (const auto& [k, v] : a) keys.insert(k);
    for (const auto& [k, v] : b) keys.insert(k);
    for (const QString& k : keys) {
        const qint64 x = a.count(k) ? a.at(k) : 0, y = b.count(k) ? b.at(k) : 0;
        if (x != y) out << QStringLiteral("%1 %2 against %3").arg(k).arg(x).arg(y);
    }
    return out.join(QStringLiteral(", "));
}

// Ticked, "View All Member Type" lists every type's rows and totals the sum of every type's; a
// report the sweep names notes what differs in known instead.
void expectEveryTypeWhenTicked(const Walk& walked, QStringList& known) {
    for (const auto& [entry, byTag] : walked) {
        if (!byTag.count(QStringLiteral("ALL"))) continue;
        const std::vector<ReportRun> all = listed(byTag.at(QStringLiteral("ALL")));
        for (size_t i = 0; i < all.size(); ++i) {
            // The i-th report of each type's generation: the same report, or the one of one type
            // that the ticked box exchanges for its every-type sibling.
            std::multiset<QString> rows;
            std::set<QString> texts;
            std::map<QString, qint64> totals;
            for (const auto& [tag, typeRuns] : byTag) {
                if (!isTypeTag(tag)) continue;
                const std::vector<ReportRun> runs = listed(typeRuns);
                if (i >= runs.size()) continue;
                rows.insert(runs[i].rows.begin(), runs[i].rows.end());
                texts.merge(textsOf(runs[i]));
                for (const auto& [k, v] : runs[i].totals) totals[k] += v;
            }
            // A list holds every type's lines; a summary adds every type's up into its own.
            const bool holds =
                differences(totals, all[i].totals).isEmpty() &&
                (rows == all[i].rows || (rows.size() > all[i].rows.size() && texts == textsOf(all[i])));
            const QString name = entry + " " + all[i].report;
            if (!knownAs(all[i]).isEmpty()) {
                if (!holds) known << name + " (every member type)";
                continue;
            }
            EXPECT_TRUE(holds) << name.toStdString() << ": ticked " << all[i].rows.size()
                               << " rows, every type's " << rows.size() << "; "
                               << differences(all[i].totals, totals).toStdString();
        }
    }
}

// The registers of what the receipts took in and paid out: each posting on a receipt and a day,
// in centavos, under the figure it adds to. The postings credited their claims (gross), drew on the
// receipt (net) and withheld (tax); the doctors were paid (doctors), had withheld (doctors' tax)
// and were handed (doctors' net), those of a claim whose amount holds its doctors' fees apart
// (doctors held); and what a receipt drew in all (drawn: its net and its doctors).
struct Posting {
    QString figure, receipt, day;
    qint64 centavos;
    QString claim;  // the claim it was posted to
};
using Postings = std::vector<Posting>;

const char* const kFeesClaimed = "doctors' fees claimed";

// Read from the tables by the plain rules of the cashier's books, not through the views the
// reports read, so that a fault in those views' rules (the tax withheld, the day of a payment
// stored without one, what a receipt took in at each site) moves a report and not its register.
// At ZEK a posting's amount holds its tax; elsewhere the tax comes on top of it. A doctor's
// withholding is his payment less his net; he was paid on the day stored with his payment.
Postings readPostings(db::Connection& c) {
    Postings out;
    QString claim;
    const auto add = [&out, &claim](const char* figure, const QString& receipt, const QString& day, qint64 v) {
        out.push_back({QLatin1String(figure), receipt, day, v, claim});
    };
    const auto centavos = [](const db::Value& v) { return std::llround(v.toDouble() * 100); };
    const bool amountHoldsTax =
        c.query(QStringLiteral("SELECT trim(ClientName) FROM Patient_Data.tbHospitalInfo LIMIT 1"))
            .at(0, 0)
            .toText() == QLatin1String("ZEK");
    const db::Recordset postings = c.query(QStringLiteral(
        "SELECT trim(ORNumber), substr(DatePaid, 1, 10), Amount, Tax, trim(IDNum) FROM Medicare.tbMedPayment "
        "WHERE IDNum IN (SELECT IDNum FROM Medicare.tbMedPatient) "
        "UNION ALL SELECT trim(ORNumber), substr(DatePaid, 1, 10), Amount, Tax, trim(IDNum) "
        "FROM Medicare.tbMedPurgedPayment WHERE DocCode IS NULL"));
    for (int i = 0; i < postings.recordCount(); ++i) {
        const QString receipt = postings.at(i, 0).toText(), day = postings.at(i, 1).toText();
        claim = postings.at(i, 4).toText();
        const qint64 amount = centavos(postings.at(i, 2)), tax = centavos(postings.at(i, 3));
        const qint64 gross = amountHoldsTax ? amount : amount + tax, net = amountHoldsTax ? amount - tax : amount;
        add("gross", receipt, day, gross);
        add("net", receipt, day, net);
        add("tax", receipt, day, tax);
        add("drawn", receipt, day, net);
        add("gross and doctors", receipt, day, gross);
        add("gross and doctors held", receipt, day, gross);
    }
    // Whether a claim's amount holds its doctors' fees is the claim's own rule (what it filed),
    // kept on the purged claim's payments.
    const db::Recordset doctors = c.query(
        QStringLiteral("SELECT trim(D.OrNumber), trim(ifnull(D.DatePaid, '')), D.Payment, D.Net, %1, trim(D.IDNum), "
                       "D.MedicarePF FROM Medicare.tbMedDoctors D JOIN Medicare.tbMedPatient H ON H.IDNum = D.IDNum "
                       "UNION ALL SELECT trim(ORNumber), trim(ifnull(DatePaid, '')), Amount, Net, "
                       "ifnull(HeldDoctorsFees, 0), trim(IDNum), ClaimedPF FROM Medicare.tbMedPurgedPayment "
                       "WHERE DocCode IS NOT NULL")
            .arg(db::claimHoldsDoctorsFeesSql(QStringLiteral("H"))));
    for (int i = 0; i < doctors.recordCount(); ++i) {
        const qint64 paid = centavos(doctors.at(i, 2));
        if (paid == 0) continue;
        const QString receipt = doctors.at(i, 0).toText();
        const QString day = doctors.at(i, 1).toText().left(10);
        claim = doctors.at(i, 5).toText();
        const qint64 tax = doctors.at(i, 3).isNull() ? 0 : paid - centavos(doctors.at(i, 3));
        add("doctors", receipt, day, paid);
        add("doctors' tax", receipt, day, tax);
        add("doctors' net", receipt, day, paid - tax);
        // Beside each payment, the fee claimed of the doctor paid: a claim's figure, no money of
        // the receipt's, read only to tell a column of fees claimed from the doctors' payments.
        add(kFeesClaimed, receipt, day, std::llround(doctors.at(i, 6).toDouble() * 100));
        add("drawn", receipt, day, paid);
        add("gross and doctors", receipt, day, paid);
        if (doctors.at(i, 4).toInt() != 0) {
            add("doctors held", receipt, day, paid);
            add("gross and doctors held", receipt, day, paid);
        }
    }
    return out;
}

// The registers of the postings dated in a period (every posting where the period is no range),
// each figure in centavos by receipt, by day and by both: "figure|receipt" -> receipt -> centavos.
using Registers = std::map<QString, std::map<QString, qint64>>;

Registers registersOf(const Postings& postings, const QDate& from, const QDate& until,
                      const std::set<QString>* claims = nullptr) {
    Registers r;
    const bool dated = from.isValid() && until.isValid() && from <= until;
    const QString first = from.toString(Qt::ISODate), last = until.toString(Qt::ISODate);
    for (const Posting& p : postings) {
        if (dated && (p.day < first || p.day > last)) continue;
        if (claims && !claims->count(p.claim)) continue;
        r[p.figure + QStringLiteral("|receipt")][p.receipt] += p.centavos;
        r[p.figure + QStringLiteral("|day")][p.day] += p.centavos;
        r[p.figure + QStringLiteral("|both")][p.receipt + '|' + p.day] += p.centavos;
    }
    return r;
}

QString dayOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    if (v.typeId() != QMetaType::QString) return {};
    const QString text = v.toString().trimmed();
    for (const char* form : {"yyyy-MM-dd", "MM/dd/yyyy"})
        if (const QDate d = QDate::fromString(text.left(10), QLatin1String(form)); d.isValid())
            return d.toString(Qt::ISODate);
    return {};
}

// How a report of the receipts' money lists its lines: by receipt, by day, by both, or neither
// (-1 for a column it lacks).
struct ListedBy {
    int receipt = -1, day = -1;
    QString mode() const {
        return receipt >= 0 && day >= 0 ? QStringLiteral("both")
               : receipt >= 0           ? QStringLiteral("receipt")
               : day >= 0               ? QStringLiteral("day")
                                        : QString();
    }
};

// The first column whose every text is a receipt's number, and the first whose every value is a
// day.
ListedBy listedBy(const ReportRun& run, const std::set<QString>& receipts) {
    ListedBy by;
    if (run.values.empty()) return by;
    for (size_t j = 0; j < run.values.front().size(); ++j) {
        bool anyReceipt = false, allReceipts = true, anyDay = false, allDays = true;
        for (const auto& line : run.values) {
            const QVariant& v = line.at(j);
            const QString text = v.toString().trimmed();
            if (!text.isEmpty()) {
                anyReceipt = true;
                allReceipts = allReceipts && receipts.count(text);
            }
            if (v.isNull()) continue;
            anyDay = true;
            allDays = allDays && !dayOf(v).isEmpty();
        }
        if (by.receipt < 0 && anyReceipt && allReceipts) by.receipt = static_cast<int>(j);
        if (by.day < 0 && anyDay && allDays && by.receipt != static_cast<int>(j))
            by.day = static_cast<int>(j);
    }
    return by;
}

// The claims a report lists: the first column whose every text is a claim the postings were
// posted to; empty where it lists none.
std::set<QString> claimsListed(const ReportRun& run, const Postings& postings) {
    std::set<QString> posted;
    for (const Posting& p : postings) posted.insert(p.claim);
    for (size_t j = 0; j < run.values.front().size(); ++j) {
        std::set<QString> claims;
        bool all = true;
        for (const auto& line : run.values) {
            const QString text = numeric(line.at(j)) ? QString() : line.at(j).toString().trimmed();
            if (text.isEmpty()) continue;
            if (!posted.count(text)) {
                all = false;
                break;
            }
            claims.insert(text);
        }
        if (all && !claims.empty()) return claims;
    }
    return {};
}

// The registers of the claims a report lists, over its own period where every day it lists falls
// in it; empty where it lists no claim.
Registers registersOfClaimsListed(const ReportRun& run, const Postings& postings, bool inPeriod) {
    const std::set<QString> claims = claimsListed(run, postings);
    if (claims.empty()) return {};
    return inPeriod ? registersOf(postings, run.from, run.until, &claims) : registersOf(postings, {}, {}, &claims);
}

// A doctors' column is the doctors' payments on every line: a column of a report listing by
// receipt or day whose sum is the doctors' payments of a receipt or day it lists is them on every
// receipt or day it lists, by the register of its own period and of the claims it lists (a report
// of one kind of claim, a package's, lists those claims' doctors alone). A column that is them
// nowhere (a fee claimed, a payment's net) is another figure. What differs, when it does.
QString doctorsColumnDisagreement(const ReportRun& run, const ListedBy& by,
                                  const std::function<QString(const std::vector<QVariant>&)>& keyOf,
                                  const Postings& postings, const Registers& period, bool inPeriod) {
    const Registers ofClaims = registersOfClaimsListed(run, postings, inPeriod);
    const Registers& registers = ofClaims.empty() ? period : ofClaims;
    const auto found = registers.find(QStringLiteral("doctors|") + by.mode());
    const std::map<QString, qint64> none;
    const std::map<QString, qint64>& doctors = found == registers.end() ? none : found->second;
    for (size_t j = 0; j < run.values.front().size(); ++j) {
        std::map<QString, qint64> sums;
        for (const auto& line : run.values)
            if (numeric(line.at(j))) sums[keyOf(line)] += centavos(line.at(j).toDouble());
        // A column that is wholly another figure of the registers (the doctors' net where nothing was
        // withheld on one receipt, the fees claimed where a receipt paid each fee claimed) is that
        // figure.
        const bool another = std::any_of(registers.begin(), registers.end(), [&](const auto& figure) {
            if (!figure.first.endsWith(QLatin1Char('|') + by.mode())) return false;
            return std::all_of(sums.begin(), sums.end(), [&](const auto& sum) {
                const auto registered = figure.second.find(sum.first);
                return sum.second == (registered == figure.second.end() ? 0 : registered->second);
            });
        });
        // A report of the doctors' payments alone, over its own period, lists every receipt and day
        // its doctors were paid on: its column of their payments misses none (the package claims'
        // collection lists one kind of claim's doctors; the summaries of every doctor hold the days).
        const auto all = QFileInfo(run.file).fileName() == QLatin1String("PFCollectionPackage.rpt")
                             ? period.end()
                             : period.find(QStringLiteral("doctors|") + by.mode());
        const bool theirPayments = std::all_of(sums.begin(), sums.end(), [&](const auto& sum) {
            const auto registered = doctors.find(sum.first);
            return sum.second == (registered == doctors.end() ? 0 : registered->second);
        });
        if (run.reads.doctors && !run.reads.postings && inPeriod && all != period.end() && theirPayments &&
            !sums.empty())
            for (const auto& [key, paid] : all->second)
                if (paid != 0 && !sums.count(key))
                    return QStringLiteral("the doctors' payments in column %1 do not list %2, where they were paid %3")
                        .arg(j)
                        .arg(key)
                        .arg(paid);
        if (another) continue;
        // A report of the doctors' payments alone prints nothing but their figures: a column of
        // amounts that is none of them (a rate printed as pesos, a day's payments missed) is a fault.
        const bool amounts = std::any_of(sums.begin(), sums.end(), [](const auto& sum) { return sum.second != 0; });
        if (run.reads.doctors && !run.reads.postings && amounts) {
            QString lines;
            for (const auto& [key, sum] : sums) lines += QStringLiteral(" %1: %2").arg(key).arg(sum);
            return QStringLiteral("column %1 of a report of the doctors' payments is none of their figures:%2")
                .arg(j)
                .arg(lines);
        }
        QString matches, differs;
        for (const auto& [key, sum] : sums) {
            const auto registered = doctors.find(key);
            const qint64 paid = registered == doctors.end() ? 0 : registered->second;
            if (sum == paid && sum != 0)
                matches = key;
            else if (sum != paid)
                differs = QStringLiteral("%1 prints %2 where its doctors were paid %3").arg(key).arg(sum).arg(paid);
        }
        // A report of the doctors' payments alone, over its own period, lists every receipt and day
        // its doctors were paid on.

        if (!matches.isEmpty() && !differs.isEmpty())
            return QStringLiteral("the doctors' payments of %1 in column %2 are not them on every line: %3")
                .arg(matches)
                .arg(j)
                .arg(differs);
    }
    return {};
}

// Whether a report of the receipts' money that lists its lines by receipt, by day or by both
// agrees with the registers: one of its amounts (a column, or each line's amounts together, a line
// spreading one payment over its columns), summed by receipt, by day or by both, is a register's
// figure for every receipt or day it lists, the registers read over the report's own period where
// every day it lists falls in it. Lines by day alone are a payment register's when one of their
// amounts is a register's figure on a day they list (else the days are discharges or months, whose
// amounts are no register's). A report that lists neither agrees. What it lists, when it does
// not.
QString disagreementBy(const ReportRun& run, const Postings& postings, const ListedBy& by) {
    const QString mode = by.mode();
    if (mode.isEmpty()) return {};
    const auto keyOf = [&](const std::vector<QVariant>& line) {
        const QString receipt = by.receipt >= 0 ? line.at(by.receipt).toString().trimmed() : QString();
        const QString day = by.day >= 0 ? dayOf(line.at(by.day)) : QString();
        return mode == QLatin1String("both")      ? receipt + '|' + day
               : mode == QLatin1String("receipt") ? receipt
                                                  : day;
    };
    bool inPeriod = run.from.isValid() && run.until.isValid();
    if (by.day >= 0)
        for (const auto& line : run.values) {
            const QString day = dayOf(line.at(by.day));
            if (!day.isEmpty() &&
                (day < run.from.toString(Qt::ISODate) || day > run.until.toString(Qt::ISODate)))
                inPeriod = false;
        }
    const Registers registers =
        inPeriod ? registersOf(postings, run.from, run.until) : registersOf(postings, {}, {});
    // A report of one kind of claim (service patients, a package's) lists those claims' share of a
    // receipt or day.
    const Registers ofClaims = registersOfClaimsListed(run, postings, inPeriod);
    const size_t columns = run.values.front().size();
    bool agrees = false, anyDayMatches = false;
    for (size_t j = 0; j <= columns; ++j) {
        std::map<QString, qint64> sums;
        bool amounts = false;
        for (const auto& line : run.values) {
            for (size_t k = j == columns ? 0 : j; k < (j == columns ? columns : j + 1); ++k) {
                if (!numeric(line.at(k)) || (j == columns && line.at(k).typeId() != QMetaType::Double))
                    continue;
                amounts = true;
                sums[keyOf(line)] += centavos(line.at(k).toDouble());
            }
        }
        if (!amounts) continue;
        for (const Registers* read : {&registers, &ofClaims}) {
            for (const auto& [figure, byKey] : *read) {
                if (!figure.endsWith(QLatin1Char('|') + mode) || figure.startsWith(QLatin1String(kFeesClaimed)))
                    continue;
                bool differs = false, anything = false, somewhere = false;
                for (const auto& [key, sum] : sums) {
                    const auto found = byKey.find(key);
                    const qint64 registered = found == byKey.end() ? 0 : found->second;
                    anything = anything || sum != 0;
                    if (sum != registered)
                        differs = true;
                    else if (sum != 0)
                        somewhere = true;
                }
                anyDayMatches = anyDayMatches || somewhere;
                if (!differs && anything) agrees = true;
            }
        }
    }
    if (!agrees && !(mode == QLatin1String("day") && !anyDayMatches))
        return QStringLiteral("no amount of its lines is a register's figure by %1").arg(mode);
    return doctorsColumnDisagreement(run, by, keyOf, postings, registers, inPeriod);
}

// A report listing by receipt and by a day may print a stay's day (admitted, discharged) beside the
// receipt rather than the day paid: it agrees if its lines agree by receipt alone.
QString disagreement(const ReportRun& run, const Postings& postings, const std::set<QString>& receipts) {
    const ListedBy by = listedBy(run, receipts);
    const QString fault = disagreementBy(run, postings, by);
    if (fault.isEmpty() || by.mode() != QLatin1String("both")) return fault;
    // The doctors' payments alone are listed on the day each was paid.
    if (run.reads.doctors && !run.reads.postings) return fault;
    ListedBy byReceipt = by;
    byReceipt.day = -1;
    return disagreementBy(run, postings, byReceipt).isEmpty() ? QString() : fault;
}

// Whether a report's line names one of the removed claims (its number or name).
bool namesRemoved(const QString& line, const QStringList& removed) {
    for (const QString& field : line.split(QLatin1Char('|')))
        for (const QString& r : removed)
            if (!r.isEmpty() && (field == r || field.contains(r))) return true;
    return false;
}

// Whether any line of a report names one of the removed claims.
bool namesAny(const ReportRun& run, const QStringList& removed) {
    return std::any_of(run.rows.begin(), run.rows.end(),
                       [&](const QString& line) { return namesRemoved(line, removed); });
}

// What removing claims moved in a report that reads payments, given each removed claim's number
// and name: a report of the receipts' money keeps every total; a list of claims loses the removed
// claims' lines and changes no other line. Empty when it holds.
QString movedByTheRemovals(const ReportRun& was, const ReportRun& again, const QStringList& removed) {
    // A refund paid out stays on the refund lists: a list of refunds keeps its totals too.
    if (sumsMoney(was.reads) || was.reads.refunds) return differences(was.totals, again.totals);
    // A line that prints no text of its own (a group's band) names nothing to hold it to.
    const auto names = [&removed](const QString& line) {
        return line.split(QLatin1Char('|')).join(QString()).trimmed().isEmpty() || namesRemoved(line, removed);
    };
    QStringList out;
    std::multiset<QString> left = again.rows;
    for (const QString& line : was.rows) {
        const auto found = left.find(line);
        if (found != left.end()) {
            left.erase(found);
        } else if (!names(line)) {
            out << QStringLiteral("lost %1").arg(line);
        }
    }
    for (const QString& line : left) out << QStringLiteral("new %1").arg(line);
    return out.join(QStringLiteral(", "));
}

// The reports in a walk (of no member type, or of every type) that read the receipts' money
// through its readers and list it by receipt or by day, each checked against the registers of its
// own period (a report reading a few payments its own way lists them apart from any register, as
// the statement test lists why): each that disagrees,
// by its name (menu entry, member type and report) and run, with what it lists; `listing` counts
// those that list so.
std::map<std::pair<QString, const ReportRun*>, QString> registerDisagreements(const Walk& walked,
                                                                              db::Connection& c,
                                                                              int& listing) {
    const Postings postings = readPostings(c);
    std::set<QString> receipts;
    for (const Posting& p : postings) receipts.insert(p.receipt);
    std::map<std::pair<QString, const ReportRun*>, QString> out;
    for (const auto& [entry, byTag] : walked)
        for (const auto& [tag, runs] : byTag) {
            if (isTypeTag(tag)) continue;  // one member type's
            for (const ReportRun& run : runs) {
                if (!run.reads.receipts || run.picked) continue;
                const QString fault = disagreement(run, postings, receipts);
                if (qEnvironmentVariableIsSet("SWEEP_DEBUG"))
                    std::cout << "[ money ] " << entry.toStdString() << " " << run.report.toStdString() << " "
                              << listedBy(run, receipts).mode().toStdString() << " "
                              << run.from.toString(Qt::ISODate).toStdString() << ".."
                              << run.until.toString(Qt::ISODate).toStdString() << " "
                              << (fault.isEmpty() ? "agrees" : fault.toStdString()) << std::endl;
                if (!listedBy(run, receipts).mode().isEmpty() && fault.isEmpty()) ++listing;
                if (!fault.isEmpty()) out[{entry + " " + tag + " " + run.report, &run}] = fault;
            }
        }
    return out;
}

// A purged claim of a refund, as the refund lists are held to it: its number, its member type's
// name (as the dialogs' type lists name it), whether it was refunded or is still owed, and whether
// it holds a case rate.
struct RefundClaimFacts {
    QString id;
    QString typeName;
    bool refunded = false;
    bool caseRate = false;
    bool refundedInFull = false;  // nothing left to refund: paid no more than its amount and its refund
    bool paidShort = false;       // paid less than its amount
};

// What each report that reads the refunds holds, by its template: the refunded claims, the refunds
// still owed or both, of case-rate claims alone or of any; and why else it may not list a claim.
enum class RefundsHeld { Refunded, Owed, Both };
struct RefundList {
    RefundsHeld held;
    bool caseRateOnly;
    const char* otherwise;  // nullptr: no other reason
    bool paidShortOnly = false;
    bool firstTypeOnly = false;  // lists one member type: the first of its list unless another is picked
    bool summary = false;        // names no claim: held by its totals, which the removals may not move
};
const std::map<QString, RefundList> kRefundLists = {
    {QStringLiteral("PaymentRefund.rpt"), {RefundsHeld::Refunded, false, nullptr}},
    {QStringLiteral("ReportRefundablePerCompany.rpt"), {RefundsHeld::Owed, false, nullptr}},
    {QStringLiteral("ReportRefundablePersonal.rpt"), {RefundsHeld::Owed, false, nullptr}},
    {QStringLiteral("ReportRefundablePerCompanyRefunded.rpt"), {RefundsHeld::Refunded, false, nullptr}},
    {QStringLiteral("ReportRefundablePersonalRefunded.rpt"), {RefundsHeld::Refunded, false, nullptr}},
    {QStringLiteral("RUR.rpt"), {RefundsHeld::Both, false, nullptr, false, true}},
    {QStringLiteral("BreakDownOverPayment.rpt"), {RefundsHeld::Both, true, nullptr}},
    {QStringLiteral("BreakDownPackage.rpt"), {RefundsHeld::Both, true, nullptr}},
    {QStringLiteral("BreakDownDifferenceOnPackage.rpt"), {RefundsHeld::Both, true, nullptr, true}},
    {QStringLiteral("ClaimsRegisterSummary.rpt"), {RefundsHeld::Both, false, nullptr, false, false, true}},
    {QStringLiteral("MonthlyPHICReport.rpt"), {RefundsHeld::Both, false, nullptr, false, false, true}},
    {QStringLiteral("ReceivableTotal.rpt"), {RefundsHeld::Both, false, nullptr, false, false, true}},
};

// Why a report that reads the refunds, as the run asked for it (`tag`), does not list a purged
// claim of a refund; empty where no reason is stated, which fails. `again` is the same request
// after the removals; `firstType` the name of the first member type of the dialogs' lists.
QString whyNotOnTheRefundList(const ReportRun& run, const ReportRun& again, const QString& tag,
                              const RefundClaimFacts& claim, const QString& firstType) {
    // A member type asked for through the box or the window's own type list.
    const QString typeChoice = QStringLiteral("choice cmbType=");
    const QString type = isTypeTag(tag)                  ? tag.trimmed()
                         : tag.startsWith(typeChoice)    ? tag.mid(typeChoice.size()).trimmed()
                                                         : QString();
    if (!type.isEmpty() && type != QLatin1String("ALL") && type != claim.typeName)
        return QStringLiteral("asked for member type %1, the claim's is %2").arg(type, claim.typeName);
    const auto list = kRefundLists.find(QFileInfo(run.file).fileName());
    if (list == kRefundLists.end()) return {};
    const RefundList& l = list->second;
    if (claim.refunded && claim.refundedInFull && l.held == RefundsHeld::Owed)
        return QStringLiteral("lists the refunds still owed, the claim was refunded in full");
    if (!claim.refunded && l.held == RefundsHeld::Refunded) return QStringLiteral("lists the claims refunded");
    if (l.caseRateOnly && !claim.caseRate) return QStringLiteral("lists case-rate claims, the claim has none");
    if (l.paidShortOnly && !claim.paidShort)
        return QStringLiteral("lists the case-rate claims paid short of their package, the claim was not");
    if (l.firstTypeOnly && type.isEmpty() && claim.typeName != firstType)
        return QStringLiteral("lists the first member type of its list, %1; the claim's is %2")
            .arg(firstType, claim.typeName);
    if (l.summary && !run.totals.empty() && differences(run.totals, again.totals).isEmpty())
        return QStringLiteral("a summary that names no claim: its totals are held");
    return l.otherwise ? QLatin1String(l.otherwise) : QString();
}

// The claim of a payment kept by an older release's purge, with no discharge on record.
const QString kNoDischargeKept = QStringLiteral("0999001");

class CatalogueSweep : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        demo::DemoOptions options;
        const QString site = QString::fromLatin1(GetParam());
        if (site != QLatin1String("DEMO")) options.site = site;
        // The server's clock and the workstation's calendar at the day the demo is made as of, so
        // that each dialog's own dates fall on its latest days.
        today_ = options.today;
        const QDate today = today_;
        database_.db().setClock([today] { return QDateTime(today, QTime(13, 20)); });
        shared::app().workstationClock = [today] { return today; };
        testing_support::buildDemoHospital(database_.db(), options);
        // A doctor's payment as the release before this one left it: paid under the insurer's
        // receipt but stored without its day, which no window of this one stores, then dated as
        // the upgrade dates it. The latest such payment of an admission, paid the day his receipt
        // was first posted for the hospital, so that the reports of the latest days must read it
        // on the day the upgrade gave it.
        database_.db().execute(QStringLiteral(
            "UPDATE Medicare.tbMedDoctors SET DatePaid = NULL WHERE (IDNum, DocCode) = (SELECT D.IDNum, "
            "D.DocCode FROM Medicare.tbMedDoctors D WHERE ifnull(D.Payment, 0) > 0 AND substr(D.IDNum, -1) <> 'D' "
            "AND substr(D.DatePaid, 1, 10) = (SELECT substr(min(P.DatePaid), 1, 10) FROM Medicare.tbMedPayment P "
            "WHERE P.ORNumber = D.OrNumber) ORDER BY D.DatePaid DESC, D.IDNum, D.DocCode LIMIT 1)"));
        ASSERT_EQ(database_.db()
                      .query(QStringLiteral("SELECT count(*) FROM Medicare.tbMedDoctors WHERE ifnull(Payment, 0) > 0 "
                                            "AND trim(ifnull(DatePaid, '')) = ''"))
                      .at(0, 0)
                      .toInt(),
                  1);
        testing_support::runUpgradeStep(database_.db(), QStringLiteral("Billing"), 882);
        ASSERT_EQ(database_.db()
                      .query(QStringLiteral("SELECT count(*) FROM Medicare.tbMedDoctors WHERE ifnull(Payment, 0) > 0 "
                                            "AND trim(ifnull(DatePaid, '')) = ''"))
                      .at(0, 0)
                      .toInt(),
                  0);
        // A claim's payment as a release before the purged claims' discharges were kept left it:
        // kept on the latest receipt, the day of its latest payment, and nothing kept of its claim,
        // so that the payment aging must place a payment whose claim has no discharge on record.
        database_.db().execute(
            QStringLiteral(
                "INSERT INTO Medicare.tbMedPurgedPayment (IDNum, ORNumber, PaymentOrder, DocCode, Amount, DatePaid, "
                "Tax, RoomBoardAmt, PatientName, MemberType, PurgedBy, PurgedOn) SELECT ?, P.ORNumber, 1, NULL, "
                "1234.56, P.DatePaid, 0, 1234.56, 'KEPT, POSTING', '1', 'SUPER1', P.DatePaid FROM "
                "Medicare.tbMedPayment P WHERE trim(ifnull(P.ORNumber, '')) <> '' ORDER BY P.DatePaid DESC, "
                "P.ORNumber LIMIT 1"),
            {kNoDischargeKept});
        // A hospital that shows the departmental receivable, so that every entry of the dispatch
        // table a setting can show is on the clerk's menu.
        database_.db().execute(QStringLiteral("UPDATE Medicare.tbMedSwitch SET KeyValue = 1 WHERE IDKey = '3'"));
        signIn(database_.take());
        ASSERT_EQ(shared::app().settings.SiteCode, site);
    }
    // Signed in over a data folder as the program signs in, the main window made, the menus'
    // rights loaded.
    void signIn(std::unique_ptr<db::Connection> connection) {
        shell::registerAllProcedures(*connection);
        if (!QFileInfo::exists(QDir(program_.path()).filePath(QStringLiteral("Reports"))))
            QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR),
                        QDir(program_.path()).filePath(QStringLiteral("Reports")));
        shared::app().programFolder = program_.path();
        auto& context = shared::app();
        context.session = testing_support::makeSession(std::move(connection));
        context.session->setPasswordDeptCode("8");
        context.session->openDatabase();
        ASSERT_TRUE(context.session->logIn("CLERK1", "clerk1"));
        db().setCommandTimeout(120);
        shared::CodeSearchDialog().setSearchMode(true);
        shared::CodeSearchDialog().Initialize_Classes();
        shared::CodeSearchDialog().setConnection(&context.session->SQLConnection());
        shared::CodeSearchDialog().Connect(db().connectionString());
        shell::LoadSettings();
        shell::frmSplash splash;
        splash.Form_Load();
        ASSERT_TRUE(shell::ConnectComponents(splash));
        shell::installLinks();
        shell::frmMedicare::connectRights();
        rights::Setting().runSequence();
        shell::frmMedicare::instance().EnableDisableOptions(0);
        context.settings.isAllowUserVerification = false;
    }
    void TearDown() override {
        sqlite3_set_authorizer(db().handle(), nullptr, nullptr);
        sqlite3_trace_v2(db().handle(), 0, nullptr, nullptr);
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    }
    db::Connection& db() { return shared::app().db(); }

    // Walks every entry of the report menu the clerk may use (of those chosen), in the menu's order.
    // Every entry chosen has its place in the walk, whether or not a report opened.
    Walk walk(const std::function<bool(const reports::DispatchRow&)>& chosen = {}) {
        Walk out;
        // A program just opened: the report windows hold no earlier request.
        for (reportviewer::ReportWindow* view : std::initializer_list<reportviewer::ReportWindow*>{
                 &reportviewer::frmView::instance(), &reportviewer::frmView2::instance(),
                 &reportviewer::frmView3::instance()})
            view->setReportType(0);
        SweepingClerk clerk;
        clerk.periodFrom = periodFrom_;
        clerk.periodTo = periodTo_;
        // The same receipt in every walk: a purge may take its latest posting's claim off file.
        if (receipt_.isEmpty()) receipt_ = aReceiptOfThisMonth();
        clerk.receipt = receipt_;
        ui::ResponderScope scope(clerk);
        QString entry;
        clerk.read = [&](reportviewer::ReportWindow& view) {
            ReportRun run;
            run.entry = entry;
            const qsizetype before = clerk.errors.size();
            try {
                view.Form_Load();
                report::Report* shown = view.CRViewer1->ReportSource();
                run.report = QStringLiteral("%1 %2/%3 %4")
                                 .arg(view.objectName())
                                 .arg(view.WhatReport())
                                 .arg(view.ReportType())
                                 .arg(shown ? shown->name() : QStringLiteral("(none)"));
                if (shown) {
                    run.file = shown->fileName();
                    readReport(*shown, run);
                }
                run.from = QDate::fromString(view.StartDate().trimmed(), QStringLiteral("MM/dd/yyyy"));
                run.until = QDate::fromString(view.EndDate().trimmed(), QStringLiteral("MM/dd/yyyy"));
            } catch (const std::exception& e) {
                run.error = QString::fromUtf8(e.what());
            }
            if (clerk.errors.size() > before)
                run.error += clerk.errors.mid(before).join(QStringLiteral(" | "));
            run.reads = reads;
            run.picked = clerk.picked;
            view.Set_Nothing();
            watch();  // the next report's reads are its own
            out[entry][clerk.tag].push_back(std::move(run));
        };
        clerk.keep = [&](ReportRun run) {
            run.entry = entry;
            out[entry][clerk.tag].push_back(std::move(run));
        };
        reports::frmReportList list;
        list.Form_Load();
        for (const reports::DispatchRow& row : reports::dispatchTable()) {
            entry = QLatin1String(row.menu);
            QAction* a = list.action(entry);
            if (!a || !a->isVisible() || !a->isEnabled() || (chosen && !chosen(row))) continue;
            out[entry];
            clerk.beginEntry();
            do a->trigger();
            while (clerk.unfinished());
        }
        list.Form_Unload();
        sqlite3_set_authorizer(db().handle(), nullptr, nullptr);
        sqlite3_trace_v2(db().handle(), 0, nullptr, nullptr);
        // No dialog told the clerk of an error either, whether or not it asked for a report.
        EXPECT_TRUE(clerk.errors.isEmpty()) << clerk.errors.join(QStringLiteral("\n---\n")).toStdString();
        return out;
    }

    // How many reports of a walk the money half held: those of the receipts' money listing by
    // receipt or day (checked against the registers), and those summing the receipts' money.
    struct MoneyCounts {
        int listing = 0, money = 0;
        int untouched = 0;  // reports that read payments and listed none of the removed claims
        int refunds = 0;    // lists of refunds that listed a purged claim's refund, refunded or owed
        int refundsAbsent = 0;  // lists of refunds on which one of them is not, each for a reason stated
        bool owedPurged = false;  // an over-paid claim whose refund is still owed was purged
    };
    // A purged claim of a refund, as the refund lists are held to it: its number, its member type's
    // name (as the dialogs' type lists name it) and whether it was refunded or is still owed.
    using RefundClaim = RefundClaimFacts;
    RefundClaim refundClaim(const QString& id, bool refunded) {
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT ifnull((SELECT T.Name FROM Medicare.tbmedtype T WHERE T.code = "
                           "CAST(claimMemberType(H.MemberType) AS INTEGER)), ''), %1, F.PaidCentavos <= "
                           "F.ClaimCentavos + F.RefundedCentavos, F.PaidCentavos < F.ClaimCentavos "
                           "FROM Medicare.tbMedPatient H JOIN temp.ClaimFigures F ON F.IDNum = H.IDNum "
                           "WHERE H.IDNum = ?")
                .arg(db::caseRateClaimSql(QStringLiteral("H"))),
            {id});
        if (rs.isEmpty()) return {id, QString(), refunded};
        return {id,   rs.at(0, 0).toText().trimmed(), refunded, rs.at(0, 1).toBool(), rs.at(0, 2).toBool(),
                rs.at(0, 3).toBool()};
    }
    // The money half of the sweep over a walk of the chosen entries (every entry where none is
    // chosen): the reports of the receipts' money that list by receipt or day agree with the
    // registers (`listing` counts them); a paid claim is purged and a paid direct filer deleted
    // through their windows, the same entries are walked again, and every report that reads
    // payments keeps its totals (the receipts' money) or loses only the removed claims' lines (a
    // list of claims), its registers agreeing still.
    void expectTheMoneyKept(const Walk& before, const std::function<bool(const reports::DispatchRow&)>& chosen,
                            QStringList& known, MoneyCounts& counts) {
        std::set<QString> paymentEntries;
        for (const auto& [entry, byTag] : before)
            for (const auto& [tag, runs] : byTag)
                for (const ReportRun& run : runs)
                    if (run.reads.payments || run.reads.receipts) paymentEntries.insert(entry);
        // A report of the receipts' money that lists by receipt or day agrees with the registers.
        const auto agreeWithTheRegisters = [&](const Walk& walked, const char* when) {
            int listed = 0;
            for (const auto& [name, fault] : registerDisagreements(walked, db(), listed)) {
                if (!knownAs(*name.second).isEmpty()) {
                    known << name.first + " (" + when + ": " + fault + ")";
                    continue;
                }
                ADD_FAILURE() << name.first.toStdString() << " " << when << ": " << fault.toStdString();
            }
            return listed;
        };
        counts.listing = agreeWithTheRegisters(before, "before the removals");
        std::cout << "[ catalogue ] " << GetParam() << ": " << counts.listing
                  << " reports of the receipts' money list by receipt or day and agree with the registers"
                  << std::endl;

        // Removed through their windows: a paid claim purged and a paid direct filer deleted.
        std::map<QString, QString> names;
        const db::Recordset people =
            db().query(QStringLiteral("SELECT IDNum, PatientName FROM temp.ClaimPeople"));
        for (int r = 0; r < people.recordCount(); ++r) names[people.at(r, 0).toText()] = people.at(r, 1).toText();
        // One claim of each kind a report of payments may be narrowed to, where the demo holds one
        // paid this month: any (its doctors paid first), a service patient's, an out-patient's, a
        // package claim's, one of a member type other than the first's.
        QStringList purgedClaims;
        const QString purged = purgeAPaidClaim();
        ASSERT_FALSE(purged.isEmpty()) << "a claim paid this month, purged through the purging window";
        purgedClaims << purged;
        for (const char* kind :
             {"EXISTS (SELECT 1 FROM Medicare.tbMedConfinementInfo F WHERE F.IDNum = P.IDNum AND "
              "F.AccomodationType = 'N')",
              "substr(P.IDNum, -1) = 'B'",
              "EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = P.IDNum AND "
              "trim(ifnull(A.PackageID, '1')) NOT IN ('', '0', '1'))",
              "claimMemberType(H.MemberType) <> '1'"}) {
            const QString another = purgeAPaidClaim(QLatin1String(kind));
            if (!another.isEmpty()) purgedClaims << another;
        }
        // A claim over-paid and refunded: its refund stays on every list of refunds. And one over-paid
        // whose refund is still owed: it stays owed on every list of refunds owed.
        std::vector<RefundClaim> refundClaims;
        const QString refundedKind = QStringLiteral("ifnull(H.isRefunded, 0) = 1");
        const QString owedKind = QStringLiteral(
            "ifnull(H.isRefunded, 0) = 0 AND EXISTS (SELECT 1 FROM temp.ClaimFigures F WHERE F.IDNum = H.IDNum "
            "AND F.PaidCentavos > F.ClaimCentavos)");
        for (const auto& [kind, refunded] : {std::pair{refundedKind, true}, std::pair{owedKind, false}}) {
            const QString id = nextPaidClaim(kind);
            if (id.isEmpty()) continue;
            const RefundClaim k = refundClaim(id, refunded);
            if (purgeAPaidClaim(kind) != id) continue;
            refundClaims.push_back(k);
            purgedClaims << id;
        }
        const QString refunded = refundClaims.empty() || !refundClaims.front().refunded ? QString()
                                                                                         : refundClaims.front().id;
        ASSERT_FALSE(refunded.isEmpty()) << "a refunded claim paid this month, purged through the purging window";
        counts.owedPurged = refundClaims.size() == 2;
        const QString deleted = deleteAPaidDirectFiler();
        ASSERT_FALSE(deleted.isEmpty()) << "a direct filer with a doctor paid, deleted from the main window";
        for (const QString& claim : purgedClaims + QStringList{deleted})
            EXPECT_TRUE(db().query(QStringLiteral("SELECT 1 FROM Medicare.tbMedPatient WHERE IDNum = ?"), {claim})
                            .isEmpty())
                << claim.toStdString();

        // A report of the receipts' money keeps its totals; any other report that reads a payment
        // lists the removed claims no longer and changes nothing else.
        // The whole menu again, in the same order: each report window keeps what its last request set.
        const Walk after = walk(chosen);
        QStringList removed{deleted, names[deleted]};
        for (const QString& claim : purgedClaims) removed << claim << names[claim];
        QStringList untouched;
        for (const auto& [entry, byTag] : before) {
            if (!paymentEntries.count(entry)) continue;
            for (const auto& [tag, runs] : byTag)
                for (size_t i = 0; i < runs.size(); ++i) {
                    const ReportRun& was = runs[i];
                    // A row picked from a list may be a removed claim's: the list itself is compared.
                    if (was.picked || (!was.reads.payments && !was.reads.receipts)) continue;
                    counts.money += sumsMoney(was.reads);
                    const QString name = entry + " " + tag + " " + was.report;
                    const auto e = after.find(entry);
                    const ReportRun* again = nullptr;
                    if (e != after.end() && e->second.count(tag) && i < e->second.at(tag).size())
                        again = &e->second.at(tag)[i];
                    ASSERT_TRUE(again && again->report == was.report) << name.toStdString() << " not asked again";
                    const QString moved = movedByTheRemovals(was, *again, removed);
                    if (!knownAs(was).isEmpty()) {
                        if (!moved.isEmpty()) known << name + " (after the removals)";
                        continue;
                    }
                    EXPECT_TRUE(moved.isEmpty())
                        << name.toStdString() << (sumsMoney(was.reads) ? " (the receipts' money)" : "")
                        << " after " << purgedClaims.join(QStringLiteral(", ")).toStdString()
                        << " were purged and " << deleted.toStdString() << " deleted: " << moved.toStdString();
                    // Every list of refunds lists each purged claim of a refund as it did before its
                    // purge, line for line, or did not list it before for a reason stated here.
                    if (was.reads.refunds)
                        for (const RefundClaim& k : refundClaims) {
                            const QStringList naming{k.id, names[k.id]};
                            // Its lines, the mark a purged claim's name takes aside.
                            const auto lines = [&](const ReportRun& run) {
                                QStringList out;
                                for (const QString& line : run.rows)
                                    if (namesRemoved(line, naming))
                                        out << QString(line).remove(QStringLiteral(" (PURGED)"));
                                out.sort();
                                return out.join(QLatin1Char('\n')).toStdString();
                            };
                            if (!lines(was).empty()) {
                                ++counts.refunds;
                                EXPECT_EQ(lines(*again), lines(was))
                                    << name.toStdString() << ": " << k.id.toStdString()
                                    << "'s refund once the claim was purged";
                                continue;
                            }
                            const QString why = whyNotOnTheRefundList(
                                was, *again, tag, k,
                                shared::MemberTypeTable().Types().Count() > 0
                                    ? shared::MemberTypeTable().Types().Item(1).TypeName.trimmed()
                                    : QString());
                            if (qEnvironmentVariableIsSet("SWEEP_DEBUG"))
                                std::cout << "[ refunds ] " << name.toStdString() << " " << k.id.toStdString()
                                          << (k.refunded ? " refunded" : " owed") << " "
                                          << QFileInfo(was.file).fileName().toStdString() << " "
                                          << was.from.toString(Qt::ISODate).toStdString() << ".."
                                          << was.until.toString(Qt::ISODate).toStdString() << ": "
                                          << (why.isEmpty() ? "NO REASON" : why.toStdString()) << std::endl;
                            EXPECT_FALSE(why.isEmpty())
                                << name.toStdString() << " lists " << (k.refunded ? "the refunded " : "the owed ")
                                << k.id.toStdString() << " neither before nor after its purge, for no reason stated";
                            ++counts.refundsAbsent;
                        }
                    // A report none of the removed claims was in holds with nothing removed from it.
                    if (!namesAny(was, removed) && !isTypeTag(tag) && !isChoiceTag(tag)) untouched << name;
                }
        }
        agreeWithTheRegisters(after, "after the removals");
        counts.untouched = static_cast<int>(untouched.size());
        for (const QString& name : untouched)
            std::cout << "[ untouched ] " << GetParam() << ": " << name.toStdString() << std::endl;
    }

    // The latest receipt the demo holds, as the cashier's register lists it.
    QString aReceiptOfThisMonth() {
        const db::Recordset r = db().query(QStringLiteral(
            "SELECT trim(ORNumber) FROM Medicare.tbMedPayment WHERE trim(ifnull(ORNumber, '')) <> '' "
            "ORDER BY DatePaid DESC, ORNumber LIMIT 1"));
        return r.isEmpty() ? QString() : r.at(0, 0).toText();
    }

    // A paid claim whose payment the dialogs' own dates cover (this month's), purged through the
    // purging window as a clerk does: marked from its category's list, then deleted from the list
    // of marked claims.
    // `kind` narrows the claims (SQL over the payment P and the claim's header H); the claims
    // already purged are not on file.
    QString nextPaidClaim(const QString& kind = QStringLiteral("1")) {
        const db::Recordset paid = db().query(
            QStringLiteral(
                "SELECT P.IDNum FROM Medicare.tbMedPayment P JOIN temp.ClaimPeople C ON C.IDNum = "
                "P.IDNum JOIN Medicare.tbMedPatient H ON H.IDNum = P.IDNum WHERE substr(P.IDNum, -1) <> 'D' "
                "AND P.DatePaid >= ? AND C.DcrDate IS NOT NULL AND (%1) "
                "ORDER BY EXISTS (SELECT 1 FROM Medicare.tbMedDoctors D WHERE D.IDNum = P.IDNum "
                "AND ifnull(D.Payment, 0) > 0) DESC, P.DatePaid DESC, P.IDNum LIMIT 1")
                .arg(kind),
            {QDate(today_.year(), today_.month(), 1).toString(Qt::ISODate)});
        return paid.isEmpty() ? QString() : paid.at(0, 0).toText();
    }
    QString purgeAPaidClaim(const QString& kind = QStringLiteral("1")) {
        const db::Recordset paid = db().query(
            QStringLiteral(
                "SELECT P.IDNum FROM Medicare.tbMedPayment P JOIN temp.ClaimPeople C ON C.IDNum = "
                "P.IDNum JOIN Medicare.tbMedPatient H ON H.IDNum = P.IDNum WHERE substr(P.IDNum, -1) <> 'D' "
                "AND P.DatePaid >= ? AND C.DcrDate IS NOT NULL AND (%1) "
                "ORDER BY EXISTS (SELECT 1 FROM Medicare.tbMedDoctors D WHERE D.IDNum = P.IDNum "
                "AND ifnull(D.Payment, 0) > 0) DESC, P.DatePaid DESC, P.IDNum LIMIT 1")
                .arg(kind),
            {QDate(today_.year(), today_.month(), 1).toString(Qt::ISODate)});
        if (paid.isEmpty()) return {};
        const QString claim = paid.at(0, 0).toText();
        const int category = static_cast<int>(reference::purgeCategory(db(), claim));
        if (category < 1) return {};
        reference::frmPurging& w = reference::frmPurging::instance();
        w.Form_Load();
        const auto find = [&] {
            for (int i = 0; i < w.gridPurging->rowCount(); ++i)
                if (w.gridPurging->item(i, 1) && w.gridPurging->item(i, 1)->text() == claim) return i;
            return -1;
        };
        testing_support::ScriptedResponder r;
        // Every claim of its category discharged up to today (the latest day the window takes).
        w.DTstart->setDate(QDate(2000, 1, 1));
        w.cmbPurging->setCurrentIndex(category);
        w.txtName->clear();
        w.cmdSearch->click();
        if (find() < 0) return {};
        w.gridPurging->setCurrentCell(find(), 0);
        r.expectMessage(QStringLiteral("Tag/Untaged"), ui::Answer::Yes);
        w.cmdTag->click();
        w.cmbPurging->setCurrentIndex(0);
        w.cmdSearch->click();
        if (find() < 0) return {};
        w.gridPurging->setCurrentCell(find(), 0);
        r.expectMessage(QStringLiteral("Permanently delete this record?"), ui::Answer::Yes);
        r.expectMessage(QStringLiteral("was successfully deleted"));
        r.expectMessage(QStringLiteral("No record found."));  // nothing else was marked
        w.cmdDelete->click();
        EXPECT_TRUE(r.allAnswered());
        return claim;
    }

    // A direct filer's doctor paid under a receipt of this month, as the doctors' payment store
    // writes it: no window posts a payment for a direct filer, but stored data may hold one.
    QString payADirectFilersDoctor() {
        const db::Recordset receipt = db().query(
            QStringLiteral(
                "SELECT ORNumber, substr(min(DatePaid), 1, 10) FROM Medicare.tbMedPayment GROUP BY ORNumber "
                "HAVING min(DatePaid) >= ? ORDER BY 2 DESC, 1 LIMIT 1"),
            {QDate(today_.year(), today_.month(), 1).toString(Qt::ISODate)});
        const db::Recordset direct =
            db().query(QStringLiteral("SELECT D.IDNum, D.DocCode FROM Medicare.tbMedDoctors D JOIN "
                                      "Medicare.tbMedPatient H ON H.IDNum = D.IDNum "
                                      "WHERE substr(D.IDNum, -1) = 'D' AND ifnull(D.Payment, 0) = 0 ORDER BY "
                                      "D.IDNum DESC, D.rowid LIMIT 1"));
        if (receipt.isEmpty() || direct.isEmpty()) return {};
        const QString day =
            QDate::fromString(receipt.at(0, 1).toText(), Qt::ISODate).toString(QStringLiteral("MM/dd/yyyy"));
        if (!shared::AdditionalClass().SavePaymentDoctor(direct.at(0, 0).toText(), receipt.at(0, 0).toText(),
                                                         direct.at(0, 1).toText(), 1000, day, 10, 900,
                                                         QStringLiteral("CLERK1")))
            return {};
        return direct.at(0, 0).toText();
    }

    // A direct filer whose doctor was paid, deleted from the main window's list of direct filers
    // as a clerk does: the list of direct filers, the filer picked, a double click, Yes.
    QString deleteAPaidDirectFiler() {
        const db::Recordset paid =
            db().query(QStringLiteral("SELECT D.IDNum FROM Medicare.tbMedDoctors D JOIN "
                                      "Medicare.tbMedPatient H ON H.IDNum = D.IDNum WHERE "
                                      "substr(D.IDNum, -1) = 'D' AND ifnull(D.Payment, 0) > 0 ORDER BY "
                                      "D.DatePaid DESC, D.IDNum LIMIT 1"));
        if (paid.isEmpty()) return {};
        const QString filer = paid.at(0, 0).toText();
        shell::frmMedicare& w = shell::frmMedicare::instance();
        w.ssTabMed->setCurrentIndex(4);
        w.optPT[2]->click();
        w.txtSearch[4]->setText(QString());
        w.cmdSearch_Click(4);
        const shell::ListModel& m = w.listModel(4);
        for (int row = 0; row < m.resultRows(); ++row) {
            if (m.text(row, 4) != filer) continue;
            w.flexMSHList[4]->setCurrentIndex(m.index(row, 0));
            w.flexMSHList_Click(4);
            testing_support::ScriptedResponder r;
            r.expectMessage(QStringLiteral("Are you sure you want to delete this record?"), ui::Answer::Yes);
            w.flexMSHList_DblClick(4);
            EXPECT_TRUE(r.allAnswered());
            return filer;
        }
        return {};
    }

    QDate today_;
    QDate periodFrom_, periodTo_;  // the period the clerk picks in every window; none: their own
    QString receipt_;
    testing_support::TestDatabase database_;
    shared::ContextScope context_;
    QTemporaryDir program_;
};

TEST_P(CatalogueSweep, EveryReportOpensViewsEveryMemberTypeAndKeepsItsMoneyWhateverRemovesAClaim) {
    ASSERT_FALSE(payADirectFilersDoctor().isEmpty()) << "a direct filer, and a receipt of this month";
    const Walk before = walk();

    // Every report the menu reaches opens without an error.
    std::set<QString> reached, paymentEntries, bucketEntries, whoFilesEntries, claimFigureReports;
    int memberTypeEntries = 0, receiptReports = 0;
    for (const auto& [entry, byTag] : before) {
        if (byTag.count(QStringLiteral("ALL"))) ++memberTypeEntries;
        for (const auto& [tag, runs] : byTag)
            for (const ReportRun& run : runs) {
                reached.insert(run.report);
                EXPECT_TRUE(run.error.isEmpty())
                    << entry.toStdString() << " " << tag.toStdString() << ": " << run.report.toStdString()
                    << ": " << run.error.toStdString();
                if (run.reads.payments || run.reads.receipts) paymentEntries.insert(entry);
                receiptReports += sumsMoney(run.reads);
                // A line's day or aging buckets add up to the amount they spread.
                EXPECT_TRUE(run.bucketsAstray.isEmpty())
                    << entry.toStdString() << " " << tag.toStdString() << ": " << run.report.toStdString() << ": "
                    << run.bucketsAstray.mid(0, 5).join(QStringLiteral("; ")).toStdString();
                if (run.bucketLines > 0) bucketEntries.insert(entry);
                // Who files a claim is read by its one reading, or not at all.
                EXPECT_TRUE(run.reads.whoFilesOwnWay.isEmpty())
                    << entry.toStdString() << " " << tag.toStdString() << ": " << run.report.toStdString()
                    << " reads who files its own way: "
                    << run.reads.whoFilesOwnWay.join(QStringLiteral("; ")).toStdString();
                if (run.reads.whoFiles) whoFilesEntries.insert(entry);
                // What a claim asks is read through its one reader: the monthly transmittal report
                // and the licensing report among them, which print it for every claim.
                const QString file = QFileInfo(run.file).fileName();
                if (!run.file.isEmpty() && !testing_support::templatesAddingSharesThemselves().count(file)) {
                    QFile text(run.file);
                    EXPECT_TRUE(text.open(QIODevice::ReadOnly) &&
                                !testing_support::worksClaimAmountOwnWay(QString::fromUtf8(text.readAll())))
                        << entry.toStdString() << " " << tag.toStdString() << ": " << run.report.toStdString()
                        << " adds a claim's shares up itself";
                }
                if (file.startsWith(QLatin1String("MonthlyTransmittal")) ||
                    file == QLatin1String("PHICLicensingReport.rpt")) {
                    claimFigureReports.insert(file);
                    EXPECT_TRUE(run.reads.claimFigures)
                        << entry.toStdString() << " " << tag.toStdString() << ": " << run.report.toStdString()
                        << " prints what each claim asks without its one reader";
                }
            }
    }
    // The payment aging and the claims' aging are among the reports whose buckets were added up,
    // and the hospital's possible charges among those that read who files.
    if (before.count(QStringLiteral("mnuClaimsPayment"))) {
        EXPECT_TRUE(bucketEntries.count(QStringLiteral("mnuClaimsPayment")));
        // Among its lines the payment whose claim has no discharge on record.
        bool listed = false;
        for (const auto& [tag, runs] : before.at(QStringLiteral("mnuClaimsPayment")))
            for (const ReportRun& run : runs)
                for (const QString& line : run.rows) listed = listed || line.contains(kNoDischargeKept);
        EXPECT_TRUE(listed) << "the payment aging lists the payment of a claim with no discharge on record";
    }
    EXPECT_GE(bucketEntries.size(), 2u);
    // The monthly transmittal report's three templates and the licensing report were among them.
    EXPECT_EQ(claimFigureReports.size(), 4u) << GetParam();
    if (before.count(QStringLiteral("mnuPossibleMed"))) {
        EXPECT_TRUE(whoFilesEntries.count(QStringLiteral("mnuPossibleMed")));
    }
    std::cout << "[ catalogue ] " << GetParam() << ": " << bucketEntries.size()
              << " entries whose day or aging buckets were added up line by line, " << whoFilesEntries.size()
              << " entries reading who files" << std::endl;
    // Every entry of the dispatch table is walked: one the clerk's menu does not offer here fails,
    // so that no report the table reaches is left out of the sweep unnamed.
    std::set<QString> table;
    for (const reports::DispatchRow& row : reports::dispatchTable()) table.insert(QLatin1String(row.menu));
    QStringList unswept;
    for (const QString& entry : table)
        if (!before.count(entry) && !kNeverOnTheMenu.count(entry)) unswept << entry;
    for (const auto& [entry, why] : kNeverOnTheMenu)
        EXPECT_FALSE(before.count(entry)) << entry.toStdString() << " (" << why << ") is swept now: take it off";
    EXPECT_TRUE(unswept.isEmpty()) << "entries of the dispatch table not swept at " << GetParam() << ": "
                                   << unswept.join(QStringLiteral(", ")).toStdString();
    std::cout << "[ catalogue ] " << GetParam() << ": " << table.size() << " entries in the dispatch table, "
              << std::count_if(table.begin(), table.end(), [&](const QString& e) { return before.count(e) > 0; })
              << " swept, " << kNeverOnTheMenu.size() << " on no menu" << std::endl;
    std::cout << "[ catalogue ] " << GetParam() << ": " << reached.size() << " reports from " << before.size()
              << " menu entries; " << memberTypeEntries << " entries with \"View All Member Type\"; "
              << paymentEntries.size() << " entries reading payments, " << receiptReports
              << " reports summing the receipts' money" << std::endl;
    RecordProperty("reports", static_cast<int>(reached.size()));
    EXPECT_GT(reached.size(), 100u);
    EXPECT_GT(memberTypeEntries, 10);
    EXPECT_GT(receiptReports, 10);
    EXPECT_TRUE(entriesOpeningNoReport(before).isEmpty()) << entriesOpeningNoReport(before).toStdString();
    EXPECT_TRUE(memberTypeComparisonsWithoutRows(before).isEmpty())
        << memberTypeComparisonsWithoutRows(before).toStdString();

    // Ticked, every type's rows and the sum of every type's totals.
    QStringList known;
    expectEveryTypeWhenTicked(before, known);

    MoneyCounts counts;
    expectTheMoneyKept(before, {}, known, counts);
    std::cout << "[ catalogue ] " << GetParam() << ": " << counts.refunds
              << " lists of refunds listed a purged claim's refund as before its purge, " << counts.refundsAbsent
              << " listed one of them neither before nor after, each for its reason" << std::endl;
    EXPECT_GT(counts.listing, 5);
    EXPECT_GT(counts.money, 10);
    EXPECT_GT(counts.refunds, 0);
    EXPECT_TRUE(counts.owedPurged) << "an over-paid claim whose refund is still owed, paid this month, purged";
    for (const QString& k : known) std::cout << "[ known     ] " << k.toStdString() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Sites, CatalogueSweep, ::testing::Values("DEMO", "ZEK", "ZURB", "GWA", "QEL", "ZQ"),
                         [](const ::testing::TestParamInfo<const char*>& site) {
                             return std::string(site.param);
                         });

// The report windows whose statements, captions or steps change by site code though the site
// keeps no template of its own for them, by site: the menu entries that reach them, each with
// what differs there. The sites of the sweep above reach them with the whole menu.
const std::map<QString, std::map<QString, const char*>> kWindowSiteBranches = {
    {QStringLiteral("YUB"),
     {{QStringLiteral("mnuMedicareLogBook"),
       "the logbook is prepared before it prints, and names its period without \"@\""},
      {QStringLiteral("mnuMedicareLogBookSum"),
       "the summary logbook is prepared before it prints, with its user, signer and discharges"}}},
    {QStringLiteral("HOBEX"), {{QStringLiteral("mnuMedicareLogBook"), "the logbook is prepared before it prints"}}},
    {QStringLiteral("QEL"),
     {{QStringLiteral("mnuMedicareLogBook"),
       "the logbook is prepared before it prints, and names its period without \"@\""},
      {QStringLiteral("mnuPaymentRegister"),
       "the register is asked for by date as well as by receipt, and by date is offered for export"},
      {QStringLiteral("mnuSkedperOR"), "the schedule is asked for by date as well as by receipt"}}},
    {QStringLiteral("YARC"),
     {{QStringLiteral("mnuSummary"), "the monthly summary's signer is captioned \"Hospital Administrator:\""}}},
    {QStringLiteral("YEV"),
     {{QStringLiteral("mnuMonthlyPHICReport"), "the second window's report of the month is offered for export"}}},
    {QStringLiteral("DORQA"),
     {{QStringLiteral("mnuSPO"), "the third window's report of code 5 is offered for export when asked as type 4"}}},
};

// The sites whose own branch of the menu is swept below.
const char* const kBranchSites[] = {"GWA", "QEL", "QOR", "YUB", "HOBEX", "YARC", "YEV", "DORQA"};

// The site codes the program tells apart (the hospital information's client name).
const char* const kSiteCodes[] = {"QOR", "QEL",  "ZURB", "FENQAT", "KELV", "ZQ",   "YEV",  "DORQA",
                                  "GWA", "YUB",  "VOQT", "VOQT-Revised", "JALP", "HOBEX", "ZEK",  "YARC",
                                  "QUELAX", "BESK", "OFRA", "ULK", "NEPT", "GROV", "MAVRE"};

// The sites the report windows name only in a claim's prints, which the clerk asks for from the
// claim lists and never from the report menu, each with where.
const std::map<QString, const char*> kSitesOfClaimPrintsAlone = {
    {QStringLiteral("KELV"), "a claim's parts, its attachments and its transmittal letter"},
    {QStringLiteral("ZQ"), "a claim's parts and attachments, and the new-born parts' confinement"},
    {QStringLiteral("VOQT"), "a claim's parts III and IV and its transmittal letter"},
    {QStringLiteral("GROV"), "a claim's parts"},
};

// The sites that the classes a report window includes name for a step of another window alone,
// which no report of the menu takes, each with where.
const std::map<QString, const char*> kSitesOfOtherWindowsAlone = {
    {QStringLiteral("QUELAX"),
     "the cashier's receipts the payment entry looks a receipt up in (payments' store, the billing "
     "look-ups), which the OR list includes but no report reads"},
    {QStringLiteral("JALP"),
     "the discharge a claim keeps (the admission look-ups), which the entry, computation, slashing "
     "and payment windows count a stay to; the report windows include the look-ups for other "
     "readings and no report reads a stay's discharge by it"},
    {QStringLiteral("VOQT-Revised"),
     "the counters a transmittal draws its number from (the transmittal rules), which the quality "
     "objectives window includes but no report draws"},
};

// Every site a report window, a report dialog or a window the report menu opens (with the classes
// it includes) branches on is swept: with the whole menu (ZEK,
// ZURB), with its own branch (below), or named above as a site of a claim's prints alone. A branch
// added for another site fails here until the site is swept, so that no site's reports are left
// out of the sweep unnamed.
TEST(CatalogueSites, EverySiteTheReportWindowsBranchOnIsSwept) {
    QStringList alternatives;
    for (const char* code : kSiteCodes) alternatives << QRegularExpression::escape(QLatin1String(code));
    const QRegularExpression named(QStringLiteral("\"(%1)\"").arg(alternatives.join(QLatin1Char('|'))));
    std::map<QString, QString> found;  // site -> a file naming it
    const QDir source(QStringLiteral(MEDICARE_PROGRAM_SOURCE_DIR));
    // The report windows and dialogs, and every window the dispatch table opens wherever it
    // lives, with the sources of the classes each includes: its lists, its stores, its rules.
    std::set<QString> files;
    for (const char* folder : {"reportviewer", "reports"}) {
        QDirIterator it(source.filePath(QLatin1String(folder)), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) files.insert(it.next());
    }
    std::set<QString> targets;
    for (const reports::DispatchRow& row : reports::dispatchTable())
        for (const char* target : {row.target, row.whenTarget})
            if (target && *target) targets.insert(QLatin1String(target));
    static const QRegularExpression included(QStringLiteral(R"re(#include "([\w/]+)\.h")re"));
    QDirIterator every(source.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (every.hasNext()) {
        const QString path = every.next();
        const QString base = QFileInfo(path).completeBaseName();
        if (!std::any_of(targets.begin(), targets.end(), [&](const QString& t) {
                return base == t || base.startsWith(t + QLatin1Char('_'));
            }))
            continue;
        files.insert(path);
        QFile window(path);
        ASSERT_TRUE(window.open(QIODevice::ReadOnly)) << path.toStdString();
        for (auto m = included.globalMatch(QString::fromUtf8(window.readAll())); m.hasNext();) {
            const QString header = m.next().captured(1);
            for (const QString& candidate : {source.filePath(header + QStringLiteral(".cpp")),
                                             QFileInfo(path).dir().filePath(header + QStringLiteral(".cpp"))})
                if (QFileInfo::exists(candidate)) files.insert(QFileInfo(candidate).canonicalFilePath());
        }
    }
    for (const QString& path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        for (auto m = named.globalMatch(QString::fromUtf8(file.readAll())); m.hasNext();)
            found.emplace(m.next().captured(1), source.relativeFilePath(path));
    }
    std::set<QString> swept{QStringLiteral("ZEK"), QStringLiteral("ZURB"), QStringLiteral("GWA"), QStringLiteral("QEL"),
                            QStringLiteral("ZQ")};
    for (const char* site : kBranchSites) swept.insert(QLatin1String(site));
    for (const auto& [site, file] : found)
        EXPECT_TRUE(swept.count(site) || kSitesOfClaimPrintsAlone.count(site) || kSitesOfOtherWindowsAlone.count(site))
            << site.toStdString() << " (named in " << file.toStdString() << ") is swept at no site";
    for (const auto& [site, where] : kSitesOfOtherWindowsAlone)
        EXPECT_TRUE(found.count(site)) << site.toStdString() << " (" << where << ") is named no more: take it off";
    for (const auto& [site, where] : kSitesOfClaimPrintsAlone)
        EXPECT_TRUE(found.count(site)) << site.toStdString() << " (" << where << ") is named no more: take it off";
    for (const auto& [site, entries] : kWindowSiteBranches)
        EXPECT_TRUE(swept.count(site)) << site.toStdString() << "'s window branches are not swept";
}

// The menu's reports that differ at a site of their own: the entries whose action the table gives
// another target there, the entries whose report windows branch there (above), and the entries
// that reach a template the site keeps in its own folder of the reports. Each is swept as the
// catalogue is (every type, every choice, the money through a purge and a delete), the rest of
// the menu is as at the sites above.
class CatalogueSiteBranches : public CatalogueSweep {
  protected:
    // The templates the site keeps beyond those every site keeps, by file name.
    static std::set<QString> ownTemplates() {
        const QDir reports(QStringLiteral(MEDICARE_REPORTS_DIR));
        const auto files = [&](const QString& site) {
            const QStringList names =
                QDir(reports.filePath(site)).entryList({QStringLiteral("*.rpt")}, QDir::Files);
            return std::set<QString>(names.begin(), names.end());
        };
        std::set<QString> out;
        const std::set<QString> everySite = files(QStringLiteral("DEMO"));
        for (const QString& file : files(QLatin1String(GetParam())))
            if (!everySite.count(file)) out.insert(file);
        return out;
    }
    // The file name of a run's template where it is one of the site's own.
    static QString ownTemplate(const ReportRun& run, const std::set<QString>& own) {
        const QFileInfo file(run.file);
        return file.dir().dirName() == QLatin1String(GetParam()) && own.count(file.fileName())
                   ? file.fileName()
                   : QString();
    }
};

TEST_P(CatalogueSiteBranches, EveryReportOfTheSitesOwnBranchOpensAndViewsEveryMemberType) {
    const QString site = QLatin1String(GetParam());
    ASSERT_FALSE(payADirectFilersDoctor().isEmpty()) << "a direct filer, and a receipt of this month";
    const auto windows = kWindowSiteBranches.find(site);
    const auto branches = [&](const reports::DispatchRow& row) {
        return (row.condition == reports::DispatchCondition::Site && site == QLatin1String(row.site)) ||
               (windows != kWindowSiteBranches.end() && windows->second.count(QLatin1String(row.menu)));
    };
    Walk walked = walk(branches);
    // Then the menu in its order, entry by entry, until every template of the site's own is read.
    const std::set<QString> own = ownTemplates();
    std::set<QString> left = own;
    const auto read = [&](const Walk& w) {
        for (const auto& [entry, byTag] : w)
            for (const auto& [tag, runs] : byTag)
                for (const ReportRun& run : runs) left.erase(ownTemplate(run, own));
    };
    read(walked);
    for (const reports::DispatchRow& row : reports::dispatchTable()) {
        if (left.empty()) break;
        if (walked.count(QLatin1String(row.menu))) continue;
        const Walk one = walk([&](const reports::DispatchRow& r) { return &r == &row; });
        read(one);
        for (const auto& [entry, byTag] : one)
            if (std::any_of(byTag.begin(), byTag.end(), [&](const auto& t) {
                    return std::any_of(t.second.begin(), t.second.end(), [&](const ReportRun& run) {
                        return !ownTemplate(run, own).isEmpty();
                    });
                }))
                walked[entry] = byTag;
    }
    EXPECT_TRUE(left.empty())
        << "the site's own templates no entry reads: "
        << QStringList(left.begin(), left.end()).join(QStringLiteral(", ")).toStdString();
    int reports = 0;
    for (const auto& [entry, byTag] : walked)
        for (const auto& [tag, runs] : byTag)
            for (const ReportRun& run : runs) {
                ++reports;
                EXPECT_TRUE(run.error.isEmpty())
                    << entry.toStdString() << " " << tag.toStdString() << ": " << run.report.toStdString()
                    << ": " << run.error.toStdString();
            }
    std::cout << "[ catalogue ] " << GetParam() << ": " << reports << " reports from " << walked.size()
              << " menu entries of the site's own branch" << std::endl;
    EXPECT_FALSE(walked.empty());
    EXPECT_TRUE(entriesOpeningNoReport(walked).isEmpty()) << entriesOpeningNoReport(walked).toStdString();
    EXPECT_TRUE(memberTypeComparisonsWithoutRows(walked).isEmpty())
        << memberTypeComparisonsWithoutRows(walked).toStdString();
    if (windows != kWindowSiteBranches.end()) {
        for (const auto& [entry, why] : windows->second)
            EXPECT_TRUE(walked.count(entry)) << entry.toStdString() << " (" << why << ") is not on the menu";
    }
    QStringList known;
    expectEveryTypeWhenTicked(walked, known);
    // The same entries again after a purge and a delete.
    MoneyCounts counts;
    expectTheMoneyKept(
        walked, [&](const reports::DispatchRow& row) { return walked.count(QLatin1String(row.menu)) > 0; }, known,
        counts);
    std::cout << "[ catalogue ] " << GetParam() << ": " << counts.money
              << " reports of the site's own branch sum the receipts' money" << std::endl;
    EXPECT_TRUE(known.isEmpty()) << known.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sites, CatalogueSiteBranches, ::testing::ValuesIn(kBranchSites),
                         [](const ::testing::TestParamInfo<const char*>& site) {
                             return std::string(site.param);
                         });

// The claims of February 2014 on file in a data folder of the previous release, paid under OR100
// in March, before that release's purge: in-patient 1001 (its header naming case "{case}", its
// computation "I"; transmitted, its doctor's fee claimed) and out-patient 2001B (its header naming
// its case "A" as its computation's "O" spells it) stay; in-patient 1002 (transmitted, its doctor
// paid under the receipt), out-patient 2002B and direct filer 3001D are purged below.
const char* const kClaimsOf2014 = R"(
    INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES
        ('H0001', 'DELA CRUZ', 'MARIA'), ('H0002', 'SANTOS', 'PEDRO'), ('H0003', 'LIM', 'ROSA'),
        ('H0004', 'TAN', 'JOSE'), ('H0005', 'REYES', 'ANA');
    INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
        ('1001', 'H0001', '2014-02-10 08:30:00', '2014-02-13 10:00:00'),
        ('1002', 'H0002', '2014-02-16 08:30:00', '2014-02-20 10:00:00');
    INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
        ('2001B', 'H0003', '2014-02-05 09:00:00', '2014-02-05 15:00:00'),
        ('2002B', 'H0004', '2014-02-07 09:00:00', '2014-02-07 15:00:00');
    INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES ('D001', 'REYES', 'JOSE');
    INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, DcrDate, MemberType, LastName, FirstName, CaseType,
                                       TagTransmittal, TransDate, TransmittalNum) VALUES
        ('1001', 'H0001', '2014-02-10 08:30:00', '2014-02-13 10:00:00', '1', 'DELA CRUZ', 'MARIA', '{case}', 1,
         '2014-02-20 09:00:00', 'T1'),
        ('2001B', 'H0003', '2014-02-05 09:00:00', '2014-02-05 15:00:00', '1', 'LIM', 'ROSA', 'A', 0, NULL, NULL),
        ('1002', 'H0002', '2014-02-16 08:30:00', '2014-02-20 10:00:00', '1', 'SANTOS', 'PEDRO', 'I', 1,
         '2014-02-25 09:00:00', 'T1'),
        ('2002B', 'H0004', '2014-02-07 09:00:00', '2014-02-07 15:00:00', '2', 'TAN', 'JOSE', 'A', 0, NULL, NULL),
        ('3001D', 'H0005', '2014-02-22 08:00:00', '2014-02-25 00:00:00', '1', 'REYES', 'ANA', 'I', 0, NULL, NULL);
    INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, PackageID, CaseType)
        VALUES ('1001', 1200, 2500, 800, 1000, 'CLERK1', '1', 'I'), ('2001B', 300, 200, 0, 0, 'CLERK1', '1', 'O'),
               ('1002', 1000, 1000, 400, 0, 'CLERK1', '1', 'I'), ('2002B', 500, 0, 0, 0, 'CLERK1', '1', 'O'),
               ('3001D', 2000, 1060, 0, 0, 'CLERK1', '1', 'I');
    INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF, Payment, OrNumber, DatePaid)
        VALUES ('1001', 'D001', 'P', 3000, 1200, NULL, NULL, NULL),
               ('1002', 'D001', 'P', 2000, 900, 655.87, 'OR100', '2014-03-10 00:00:00');
    INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount) VALUES
        ('1001', '2014-02-13 10:00:00', 'SS-001', 'SS', 'PHIC', 1, 5500),
        ('1002', '2014-02-20 10:00:00', 'SS-002', 'SS', 'PHIC', 1, 2400);
    INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount) VALUES
        ('2001B', '2014-02-05 15:00:00', 'SS-003', 'SS', 'PHIC', 1, 500),
        ('2002B', '2014-02-07 15:00:00', 'SS-004', 'SS', 'PHIC', 1, 500);
    INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid, RoomBoardAmt) VALUES
        ('1001', 'OR100', 1, 882, 18, '2014-03-10', 900), ('1002', 'OR100', 1, 2400, 0, '2014-03-10', 2400),
        ('2002B', 'OR100', 1, 500, 0, '2014-03-10', 500), ('3001D', 'OR100', 1, 3060, 0, '2014-03-10', 3060);
)";

// The previous release's purge of 1002, 2002B and 3001D: their payments and their doctors'
// payments kept on the receipt with the patient's name and member type, every other row of the
// claim deleted.
const char* const kPreviousReleasesPurge = R"(
    INSERT INTO Medicare.tbMedPurgedPayment (IDNum, ORNumber, PaymentOrder, DocCode, Amount, DatePaid, Tax,
                                             RoomBoardAmt, PatientName, MemberType, PurgedBy, PurgedOn)
        SELECT P.IDNum, P.ORNumber, P.PaymentOrder, NULL, P.Amount, P.DatePaid, P.Tax, P.RoomBoardAmt,
               H.LastName || ', ' || H.FirstName, H.MemberType, 'SUPER1', '2014-06-01 09:00:00'
          FROM Medicare.tbMedPayment P JOIN Medicare.tbMedPatient H ON H.IDNum = P.IDNum
         WHERE P.IDNum IN ('1002', '2002B', '3001D')
        UNION ALL
        SELECT D.IDNum, D.OrNumber, NULL, D.DocCode, D.Payment, D.DatePaid, 0, NULL,
               H.LastName || ', ' || H.FirstName, H.MemberType, 'SUPER1', '2014-06-01 09:00:00'
          FROM Medicare.tbMedDoctors D JOIN Medicare.tbMedPatient H ON H.IDNum = D.IDNum
         WHERE D.IDNum IN ('1002', '2002B', '3001D') AND ifnull(D.Payment, 0) <> 0;
    DELETE FROM Medicare.tbMedPayment WHERE IDNum IN ('1002', '2002B', '3001D');
    DELETE FROM Medicare.tbMedDoctors WHERE IDNum IN ('1002', '2002B', '3001D');
    DELETE FROM Medicare.tbMedActual WHERE IDNum IN ('1002', '2002B', '3001D');
    DELETE FROM Medicare.tbMedPatient WHERE IDNum IN ('1002', '2002B', '3001D');
)";

// The report catalogue over a data folder of the previous release holding claims it purged, read
// before and after the program's upgrade. That release's registers cannot run here, and this
// program's cannot read its folder as it stands (the readers of the removed claims read tables
// only the upgrade adds), so its reading after its purge is taken twice: by hand, for the month's
// counts and totals from the rows above; and whole, as the program reads the same rows stored by
// its own schema and purged the same way, with nothing the upgrade gives them. The upgraded folder
// must print every report of the period as that does, line for line.
class UpgradeFromThePreviousRelease : public CatalogueSweep {
  protected:
    void SetUp() override {
        today_ = QDate(2014, 3, 31);
        periodFrom_ = QDate(2014, 2, 1);
        periodTo_ = today_;
    }
    // Signed in over a data folder's connection as of the last day of March 2014, the catalogue
    // walked with the period February to March picked in every window that takes one.
    Walk walkOver(std::unique_ptr<db::Connection> connection) {
        const QDate today = today_;
        connection->setClock([today] { return QDateTime(today, QTime(13, 20)); });
        shared::app().workstationClock = [today] { return today; };
        // The hospital's menus, every one granted to its clerk, the departmental receivable shown.
        testing_support::SignedIn::addUser(*connection, QStringLiteral("CLERK1"), QStringLiteral("clerk1"),
                                           QStringLiteral("8"));
        for (int menu = 1; menu <= 225; ++menu) {
            connection->execute(QStringLiteral("INSERT INTO Medicare.tbMedMenu (MenuID, Status) VALUES (?, 1)"),
                                {QString::number(menu)});
            connection->execute(QStringLiteral("INSERT OR REPLACE INTO Medicare.tbMedUserSetting (EmployeeID, "
                                               "menuid, status) VALUES ('CLERK1', ?, 1)"),
                                {QString::number(menu)});
        }
        connection->execute(QStringLiteral("UPDATE Medicare.tbMedSwitch SET KeyValue = 1 WHERE IDKey = '3'"));
        signIn(std::move(connection));
        receipt_ = QStringLiteral("OR100");
        offTheMenu = registersOffTheMenu();
        return walk();
    }
    // The registers of the period that no entry of this site's menu prints, each line's values as
    // their statements read them: the admission registry (laid out for one site alone) and the list
    // of patients with a tracking number (its window is asked for by no entry).
    std::map<QString, QStringList> registersOffTheMenu() {
        const std::pair<const char*, db::Params> registers[] = {
            {"MedicRep_CEWSPatientList", {"02/01/2014", "03/31/2014", "0"}},
            {"MedicRep_AdmissionRegistry", {"02/01/2014", "03/31/2014", "I"}},
            {"MedicRep_AdmissionRegistry", {"02/01/2014", "03/31/2014", "O"}},
        };
        std::map<QString, QStringList> out;
        for (const auto& [procedure, args] : registers) {
            const db::Recordset rs = db().call(QStringLiteral("Medicare..") + QLatin1String(procedure), args);
            QStringList& lines = out[QLatin1String(procedure) + QLatin1Char(' ') + args.back().toText()];
            for (int r = 0; r < rs.recordCount(); ++r) {
                QStringList values;
                for (int col = 0; col < rs.columnCount(); ++col)
                    values << rs.columns().at(col) + QLatin1Char('=') + rs.at(r, col).toText();
                lines << values.join(QLatin1Char('|'));
            }
        }
        return out;
    }
    std::map<QString, QStringList> offTheMenu;  // of the folder walked last
};

TEST_P(UpgradeFromThePreviousRelease, EveryReportOfThePeriodPrintsAsBeforeWithThePurgedClaimsLeftOut) {
    // The release: the previous one (its schema before step 781) or the later one that kept the
    // purged claims' debit (before step 864).
    const int release = QString::fromLatin1(GetParam()).toInt();
    const QString claims = QString::fromLatin1(kClaimsOf2014);
    const QString purge =
        QLatin1String(kPreviousReleasesPurge) + QLatin1String(release >= 864 ? kPurgedDebitsOf2014 : "");
    // Before: the release's rows and purge, in a folder of this program.
    testing_support::TestDatabase before;
    before.db().executeScript(QString(claims).replace(QLatin1String("{case}"), QLatin1String("I")) + purge);
    // After: the same in a folder of the release (with the header of 1001 naming another case than
    // its computation, as that release could leave it), then opened by this program.
    testing_support::TestDatabase made(testing_support::schemaBefore(release));
    made.db().executeScript(QString(claims).replace(QLatin1String("{case}"), QLatin1String("C")) + purge);
    made.take().reset();
    std::unique_ptr<db::Connection> upgraded = db::Connection::open(made.folder());
    ASSERT_TRUE(upgraded->olderThan().isEmpty());

    const Walk was = walkOver(before.take());
    const std::map<QString, QStringList> wasOffTheMenu = offTheMenu;
    const Walk is = walkOver(std::move(upgraded));
    for (const auto& [name, lines] : wasOffTheMenu)
        EXPECT_EQ(offTheMenu.at(name).join('\n').toStdString(), lines.join('\n').toStdString()) << qPrintable(name);
    EXPECT_FALSE(wasOffTheMenu.at(QStringLiteral("MedicRep_AdmissionRegistry I")).isEmpty());
    EXPECT_EQ(is.size(), was.size());
    int compared = 0, ofThePeriod = 0;
    for (const auto& [entry, byTag] : was) {
        ASSERT_TRUE(is.count(entry)) << entry.toStdString() << " is not on the menu after the upgrade";
        for (const auto& [tag, runs] : byTag) {
            ASSERT_TRUE(is.at(entry).count(tag)) << entry.toStdString() << " " << tag.toStdString();
            const std::vector<ReportRun>& again = is.at(entry).at(tag);
            ASSERT_EQ(again.size(), runs.size()) << entry.toStdString() << " " << tag.toStdString();
            for (size_t i = 0; i < runs.size(); ++i) {
                const std::string name = (entry + " " + tag + " " + runs[i].report).toStdString();
                ++compared;
                ofThePeriod += runs[i].from.isValid() && runs[i].from <= periodFrom_;
                if (qEnvironmentVariableIsSet("SWEEP_DEBUG"))
                    std::cout << "[ upgrade   ] " << name << " " << runs[i].from.toString(Qt::ISODate).toStdString()
                              << ".." << runs[i].until.toString(Qt::ISODate).toStdString() << " "
                              << runs[i].rows.size() << " lines" << std::endl;
                EXPECT_EQ(again[i].report, runs[i].report) << name;
                EXPECT_EQ(again[i].error, runs[i].error) << name;
                const auto lines = [](const ReportRun& r) {
                    return QStringList(r.rows.begin(), r.rows.end()).join(QLatin1Char('\n')).toStdString();
                };
                EXPECT_EQ(lines(again[i]), lines(runs[i])) << name;
                EXPECT_TRUE(differences(runs[i].totals, again[i].totals).isEmpty())
                    << name << ": " << differences(runs[i].totals, again[i].totals).toStdString();
            }
        }
    }
    // Nor does a list of claims (a report reading the claims' payments, not the receipts' money nor
    // the refunds) name a claim the release purged, by its number or its patient, in either folder.
    const QStringList purged{QStringLiteral("1002"),          QStringLiteral("2002B"),
                             QStringLiteral("3001D"),         QStringLiteral("SANTOS, PEDRO"),
                             QStringLiteral("TAN, JOSE"),     QStringLiteral("REYES, ANA")};
    int listsOfClaims = 0;
    for (const Walk* w : {&was, &is})
        for (const auto& [entry, byTag] : *w)
            for (const auto& [tag, runs] : byTag)
                for (const ReportRun& run : runs) {
                    if (!run.reads.payments || sumsMoney(run.reads) || run.reads.refunds) continue;
                    ++listsOfClaims;
                    EXPECT_FALSE(namesAny(run, purged)) << (entry + " " + tag + " " + run.report).toStdString();
                }
    EXPECT_GT(listsOfClaims, 20);
    std::cout << "[ upgrade   ] " << compared << " reports compared, " << ofThePeriod
              << " of them over February and March 2014; " << listsOfClaims
              << " prints of lists of claims (both folders' walks) name no purged claim" << std::endl;
    EXPECT_GT(ofThePeriod, 20);

    // By hand, what the release printed of February after its purge: the claims left on file alone,
    // in-patient 1001 (transmitted, claiming 5,500.00, paid 900.00 with its tax, its doctor's fee
    // 1,200.00) and out-patient 2001B (claiming 500.00, unpaid), both of the first member type; no
    // claim of another type. Each line's figures in the order printed, its texts aside.
    const auto figures = [](const ReportRun& run) {
        std::vector<std::vector<qint64>> out;
        for (const auto& line : run.values) {
            std::vector<qint64>& f = out.emplace_back();
            for (const QVariant& v : line)
                if (numeric(v)) f.push_back(centavos(v.toDouble()));
        }
        return out;
    };
    // Nothing was refunded: the refund column prints 0.00 between the payments and the balance.
    const std::vector<qint64> monthly{200, 100, 100, 600000, 90000, 0, 510000, 120000};  // claims .. doctors' fees
    const std::vector<qint64> register16{200, 100, 0, 600000, 90000, 0, 510000};          // claims .. balance
    const struct {
        const char* entry;
        const char* tag;
        std::vector<std::vector<qint64>> lines;
    } byHand[] = {
        {"mnuMonthlyPHICReport", "", {monthly}},
        {"mnuMonthlyPHICReport", "choice cmbType=ALL", {monthly}},
        {"mnuClaimsRegisterSummary", "", {register16}},
        {"mnuClaimsRegisterSummary", "choice cmbType=GSIS", {}},
        {"mnuClaimsRegisterSummary", "choice cmbType=INDIGENT", {}},
        {"mnuClaimsRegisterSummary", "choice cmbType=LIFETIME", {}},
        {"mnuClaimsRegisterSummary", "choice cmbType=OWWA", {}},
    };
    for (const auto& expected : byHand) {
        const auto entry = is.find(QLatin1String(expected.entry));
        ASSERT_TRUE(entry != is.end() && entry->second.count(QLatin1String(expected.tag)) &&
                    entry->second.at(QLatin1String(expected.tag)).size() == 1)
            << expected.entry << " " << expected.tag << " was not printed once";
        EXPECT_EQ(figures(entry->second.at(QLatin1String(expected.tag)).front()), expected.lines)
            << expected.entry << " " << expected.tag;
    }

    // The header takes its computation's case, as a save would leave it.
    const auto caseOf = [&](const char* id) {
        return db().query(QStringLiteral("SELECT CaseType FROM Medicare.tbMedPatient WHERE IDNum = ?"), {id})
            .at(0, 0)
            .toText()
            .toStdString();
    };
    EXPECT_EQ(caseOf("1001"), "I");
    EXPECT_EQ(caseOf("2001B"), "A");
}

INSTANTIATE_TEST_SUITE_P(Folder, UpgradeFromThePreviousRelease, ::testing::Values("781", "864"),
                         [](const ::testing::TestParamInfo<const char*>& release) {
                             return std::string("SchemaBefore") + release.param;
                         });

}  // namespace
