// The four computation windows before the case rates, driven through generated orders of a
// clerk's steps at four sites. After every step: no share is above its bill or, where the hospital
// slashes and a slashing left an eligible amount, above what is eligible; a credit memo that stands
// keeps every share at 0.00; a save stores what the window showed and posts it to the bill; the
// reopened window shows what is stored; no other claim's rows move; a slashing down taken back
// gives the shares of before; no amount is both the insurer's share and its credit memo's.

#include <QApplication>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "OlderWindows.h"
#include "platform/ui/Dialogs.h"
#include "support/Property.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/state.h>

namespace {

using namespace older_test;

// A clerk who goes on: Yes to every question (the credit memo's too), Ok to every notice, but who
// keeps the stored amounts where the window offers to compute a saved claim again.
class GoingOn : public ui::Responder {
  public:
    ui::Answer message(const ui::MessageRequest& r) override {
        if (r.buttons == ui::Buttons::Ok) return ui::Answer::Ok;
        if (r.text.startsWith(QLatin1String("Do you want to compute under "))) return ui::Answer::No;
        return ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return QDialog::Rejected; }
};

const std::array<std::array<double, 4>, 4> kEligible{{
    {3000, 2000, 1000, 4000},  // the whole bill
    {1000, 800, 400, 500},     // a slashing that cut every category
    {3000, 300, 0, 4000},      // drugs cut, nothing of the others
    {200, 2000, 1000, 0},      // nothing of the O.R.
}};

// The site, the window and its two claims, and what a step left stored.
struct Desk {
    QString site;
    int window = 0;  // index into olderWindows()
    std::unique_ptr<OlderFixture> fixture;
    QDialog* w = nullptr;  // the window, while it is open
    QString shown;         // the claim it shows
    std::array<QString, 2> claims;
    std::array<double, 4> eligible{};     // what the last slashing of this opening left eligible
    std::map<QString, QStringList> rows;  // each claim's stored rows, as its last save left them

    // A failed step ends the walk with the window open: it closes before its hospital goes.
    ~Desk() {
        if (w != nullptr && w->isVisible()) older().closeQuietly(*w);
    }

    const Older& older() const { return olderWindows()[static_cast<std::size_t>(window)]; }
    bool inPatient() const { return window < 2; }
    bool second() const { return window == 1 || window == 3; }
    OlderFixture& f() { return *fixture; }

    template <class T>
    T* control(const char* name) {
        if (w == nullptr || !w->isVisible()) return nullptr;
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        return c != nullptr && c->isVisibleTo(w) && c->isEnabled() ? c : nullptr;
    }

    // The claim's stored rows: its computation, credit memo and the share posted to its bill.
    QStringList stored(const QString& claim) {
        QStringList out;
        const auto dump = [&](const QString& sql) {
            const db::Recordset rs = f().db().query(sql, {claim});
            for (int r = 0; r < rs.recordCount(); ++r) {
                QStringList values;
                for (int c = 0; c < rs.columnCount(); ++c) values << rs.at(r, c).toText();
                out << values.join(u'|');
            }
        };
        dump(QStringLiteral(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, "
            "PatOR, PackageID, OperationType, CaseType FROM Medicare.tbMedActual WHERE IDNum = ?"));
        dump(QStringLiteral(
            "SELECT CMNumber, RoomBoard, Drug, Others, OR_ FROM Medicare.tbMedCM WHERE IdNum = ?"));
        dump(QStringLiteral(
            "SELECT Amount FROM Billing.tbBillDailyBill WHERE IDNum = ? AND RevenueID = 'SS'"));
        dump(QStringLiteral(
            "SELECT Amount FROM Billing.tbBillOPDailyOut WHERE IDNum = ? AND RevenueID = 'SS'"));
        return out;
    }

    // The clerk presses Close and answers Yes to whether to leave: the window closes unsaved.
    void close() {
        if (w != nullptr && w->isVisible()) {
            auto* button = control<QPushButton>(inPatient() ? "cmdClose" : "cmdCancel");
            RC_ASSERT(button != nullptr);
            testing_support::ScriptedResponder asked;
            asked.expectMessage(QStringLiteral("Are you sure to exit this window?"), ui::Answer::Yes);
            button->click();
            QApplication::processEvents();
            RC_ASSERT(asked.allAnswered());
            RC_ASSERT(!w->isVisible());
        }
        w = nullptr;
    }

    void open(const QString& claim) {
        close();
        w = &older().openOn(f(), claim);
        shown = claim;
        eligible = {};  // no slashing yet in this opening
        if (!w->isVisible()) w = nullptr;
    }

    void slash(const std::array<double, 4>& amounts) {
        eligible = amounts;
        runSlashing(*w, [&] { writeEligible(f(), shown, amounts); });
    }

    // What holds after every step.
    void check() {
        for (const QString& claim : claims)
            if (claim != shown || w == nullptr) RC_ASSERT(stored(claim) == rows[claim]);
        if (w == nullptr || !w->isVisible()) return;
        const QStringList bills = column(*w, 1), shares = column(*w, 2), eligibleNow = column(*w, 4);
        const bool slashes = f().context().settings.isAllowSlashing;
        auto* memo = w->findChild<QCheckBox*>(QStringLiteral("chkCM"));
        const bool credited = second() && memo->isChecked();
        for (int r = 0; r < shares.size(); ++r) {
            const double share = cellAmount(shares[r]);
            RC_ASSERT(share >= 0);
            RC_ASSERT(share <= cellAmount(bills[r]) + 0.005);
            if (slashes && !eligibleNow[r].trimmed().isEmpty())
                RC_ASSERT(share <= cellAmount(eligibleNow[r]) + 0.005);
            if (credited) RC_ASSERT(shares[r] == QStringLiteral("0.00"));
        }
    }
};

struct Model {
    bool open = false;
};

using Step = rc::state::Command<Model, Desk>;

// Opens one of the two claims of the window's kind; the window open before closes unsaved. The
// window shows what is stored, held, where the hospital slashes, to what the last slashing left
// eligible (a slashing stays when the window closes unsaved).
struct Open : Step {
    int which = *rc::gen::inRange(0, 2);
    void apply(Model& m) const override { m.open = true; }
    void run(const Model&, Desk& d) const override {
        const QString claim = d.claims[static_cast<std::size_t>(which)];
        d.open(claim);
        if (d.w != nullptr && !d.rows[claim].isEmpty()) {
            const db::Recordset rs = d.f().db().query(
                "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = ?",
                {claim});
            const QStringList shares = column(*d.w, 2), eligible = column(*d.w, 4);
            const bool slashes = d.f().context().settings.isAllowSlashing;
            const int first = 4 - static_cast<int>(shares.size());
            for (int r = 0; r < shares.size(); ++r) {
                double shown = rs.at(0, first + r).toDouble();
                if (slashes && !eligible[r].trimmed().isEmpty()) shown = std::min(shown, cellAmount(eligible[r]));
                RC_ASSERT(std::abs(cellAmount(shares[r]) - shown) < 0.005);
            }
        }
        d.check();
    }
    void show(std::ostream& os) const override { os << "Open claim " << which; }
};

struct CloseUnsaved : Step {
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open); }
    void apply(Model& m) const override { m.open = false; }
    void run(const Model&, Desk& d) const override {
        d.close();
        d.check();
    }
    void show(std::ostream& os) const override { os << "Close without saving"; }
};

struct CaseType : Step {
    int option = *rc::gen::inRange(0, 4);
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open); }
    void run(const Model&, Desk& d) const override {
        static const char* names[] = {"optOrdinary", "optIntensive", "optCatastrophic", "optD"};
        if (auto* o = d.control<QRadioButton>(names[option])) o->click();
        d.check();
    }
    void show(std::ostream& os) const override { os << "Case type " << option; }
};

struct Package : Step {
    int index = *rc::gen::inRange(0, 8);
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open); }
    void run(const Model&, Desk& d) const override {
        auto* list = d.control<QComboBox>(d.inPatient() ? "cmbpackage0" : "cmbPackage0");
        if (list != nullptr && list->count() > 0) pickListRow(list, index % list->count());
        d.check();
    }
    void show(std::ostream& os) const override { os << "Package item " << index; }
};

struct TypeShare : Step {
    int row = *rc::gen::inRange(1, 5);
    QString amount = QString::fromLatin1(*rc::gen::element("0", "450", "1500", "2600", "99999"));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open); }
    void run(const Model&, Desk& d) const override {
        auto* grid = d.control<ui::EntryGrid>("geCompute");
        const int rows = d.inPatient() ? 4 : 3;
        if (grid != nullptr && grid->AllowEdit() && row <= rows && grid->isEditable(row, 2))
            typeInto(grid, row, 2, amount);
        d.check();
    }
    void show(std::ostream& os) const override { os << "Type " << amount.toStdString() << " in row " << row; }
};

struct OperationClass : Step {
    int option = *rc::gen::inRange(0, 3);
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open); }
    void run(const Model&, Desk& d) const override {
        static const char* names[] = {"optMinor", "optMedium", "optMajor"};
        if (auto* o = d.control<QRadioButton>(names[option])) o->click();
        d.check();
    }
    void show(std::ostream& os) const override { os << "Operation class " << option; }
};

struct CreditMemo : Step {
    bool tick = *rc::gen::arbitrary<bool>();
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open); }
    void run(const Model&, Desk& d) const override {
        auto* memo = d.control<QCheckBox>("chkCM");
        if (memo != nullptr && memo->isChecked() != tick) {
            memo->click();
            if (tick && memo->isChecked())
                QTest::keyClicks(d.w->findChild<QLineEdit*>(QStringLiteral("txtCM")), QStringLiteral("CM-1"));
        }
        d.check();
    }
    void show(std::ostream& os) const override { os << (tick ? "Tick" : "Untick") << " the credit memo"; }
};

struct Slash : Step {
    int which = *rc::gen::inRange(0, static_cast<int>(kEligible.size()));
    bool refresh = *rc::gen::arbitrary<bool>();
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open); }
    void run(const Model&, Desk& d) const override {
        if (d.control<QPushButton>("cmdSlashing") == nullptr) return d.check();
        if (refresh)
            if (auto* box = d.control<QCheckBox>(d.inPatient() ? "ChkRecompute" : "chkRecompute"))
                if (!box->isChecked()) box->click();
        d.slash(kEligible[static_cast<std::size_t>(which)]);
        d.check();
    }
    void show(std::ostream& os) const override {
        os << (refresh ? "Refresh and slash" : "Slash") << " leaving eligible set " << which;
    }
};

// A slashing with less eligible, taken back by a slashing with what was eligible before: the
// shares of before.
struct SlashTakenBack : Step {
    int which = *rc::gen::inRange(0, static_cast<int>(kEligible.size()));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open); }
    void run(const Model&, Desk& d) const override {
        if (d.control<QPushButton>("cmdSlashing") == nullptr) return d.check();
        const std::array<double, 4> before = d.eligible;
        if (before == std::array<double, 4>{}) return d.check();  // never slashed in this opening
        const QStringList shares = column(*d.w, 2);
        d.slash(kEligible[static_cast<std::size_t>(which)]);
        d.check();
        d.slash(before);
        RC_ASSERT(column(*d.w, 2) == shares);
        d.check();
    }
    void show(std::ostream& os) const override {
        os << "Slash leaving eligible set " << which << ", then back";
    }
};

struct Days : Step {
    bool up = *rc::gen::arbitrary<bool>();
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open); }
    void run(const Model&, Desk& d) const override {
        if (auto* b = d.control<QToolButton>(up ? "UpDownUp" : "UpDownDown")) b->click();
        d.check();
    }
    void show(std::ostream& os) const override { os << "A day " << (up ? "more" : "less"); }
};

struct MemberType : Step {
    int index = *rc::gen::inRange(0, 6);
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open); }
    void run(const Model&, Desk& d) const override {
        auto* types = d.control<QComboBox>("cmbType");
        if (types != nullptr && types->count() > 0) pickListRow(types, index % types->count());
        d.check();
    }
    void show(std::ostream& os) const override { os << "Member type item " << index; }
};

// Save: what the window showed is stored, and its sum posted to the bill.
struct Save : Step {
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open); }
    void apply(Model& m) const override { m.open = false; }
    void run(const Model&, Desk& d) const override {
        auto* save = d.control<QPushButton>("cmdSave");
        if (save == nullptr) return d.check();
        const QStringList shares = column(*d.w, 2);
        save->click();
        QApplication::processEvents();
        if (d.w->isVisible()) return d.check();  // refused: nothing stored
        d.w = nullptr;
        const QString claim = d.shown;
        const db::Recordset rs = d.f().db().query(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = ?",
            {claim});
        RC_ASSERT(rs.recordCount() == 1);
        const int first = 4 - static_cast<int>(shares.size());
        double total = 0;
        for (int r = 0; r < shares.size(); ++r) {
            RC_ASSERT(std::abs(rs.at(0, first + r).toDouble() - cellAmount(shares[r])) < 0.005);
            total += rs.at(0, first + r).toDouble();
        }
        const db::Recordset posted = d.f().db().query(
            QStringLiteral("SELECT ifnull(sum(Amount), 0) FROM %1 WHERE IDNum = ? AND RevenueID = 'SS'")
                .arg(d.inPatient() ? QStringLiteral("Billing.tbBillDailyBill")
                                   : QStringLiteral("Billing.tbBillOPDailyOut")),
            {claim});
        RC_ASSERT(std::abs(posted.at(0, 0).toDouble() - total) < 0.005);
        // No amount is both the insurer's share and credited by the claim's memo.
        const db::Recordset memo = d.f().db().query(
            "SELECT M.RoomBoard, M.Drug, M.Others, M.OR_, A.MedRoomBoard, A.MedDrug, A.MedOthers, A.MedOR "
            "FROM Medicare.tbMedCM M JOIN Medicare.tbMedActual A ON A.IDNum = M.IdNum WHERE M.IdNum = ?",
            {claim});
        for (int r = 0; r < memo.recordCount(); ++r)
            for (int c = 0; c < 4; ++c)
                if (memo.at(r, c).toDouble() > 0) RC_ASSERT(memo.at(r, c + 4).toDouble() == 0);
        d.rows[claim] = d.stored(claim);
        d.check();
    }
    void show(std::ostream& os) const override { os << "Save"; }
};

// One generated order at one site in one window: a fresh hospital, a second claim of the window's
// kind billed as the first, and the steps.
void walk(const QString& site, int window, bool slashes) {
    Desk d;
    d.site = site;
    d.window = window;
    d.fixture = std::make_unique<OlderFixture>();
    OlderFixture& f = d.f();
    f.context().settings.SiteCode = site;
    f.context().settings.isAllowSlashing = slashes;
    f.context().settings.SlashingForm = "1";
    f.db().executeScript(R"(
        INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum)
          SELECT '1002', HospNum, AdmDate, DcrDate, RoomID, AccountNum FROM Patient_Data.tbPatient WHERE IDNum = '1001';
        INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount)
          SELECT '1002', RevenueID, ItemID, Amount FROM Billing.tbBillDailyBill WHERE IDNum = '1001';
        INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, AccountNum, BillingDate)
          SELECT '7002B', HospNum, AdmDate, AccountNum, BillingDate FROM Patient_Data.tbOutPatient WHERE IDNum = '7001B';
        INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount)
          SELECT '7002B', RevenueID, ItemID, Amount FROM Billing.tbBillOPDailyOut WHERE IDNum = '7001B';
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('1002', 'H1', '1'), ('7002B', 'H1', '1');
    )");
    d.claims = d.inPatient() ? std::array<QString, 2>{QStringLiteral("1001"), QStringLiteral("1002")}
                             : std::array<QString, 2>{QStringLiteral("7001B"), QStringLiteral("7002B")};
    for (const QString& claim : d.claims) d.rows[claim] = d.stored(claim);
    GoingOn clerk;
    ui::ResponderScope answers(clerk);
    rc::state::check(
        Model{}, d,
        rc::state::gen::execOneOfWithArgs<Open, CloseUnsaved, CaseType, Package, TypeShare, OperationClass,
                                          CreditMemo, Slash, SlashTakenBack, Days, MemberType, Save>());
    d.close();
}

}  // namespace

// Each generated order runs at one of the four sites (the demo's own, ZQ, GWA, ZURB with its credit
// memo and operation class), where the hospital slashes or not, in one of the four older windows.
TEST(OlderOrders, TheOlderWindowsHoldTheirRulesInEveryOrderOfAClerksSteps) {
    testsupport::checkProperty(60, 25, [] {
        const QString site = QString::fromLatin1(*rc::gen::element("", "ZQ", "GWA", "ZURB"));
        const int window = *rc::gen::inRange(0, 4);
        const bool slashes = *rc::gen::arbitrary<bool>();
        RC_TAG(site.isEmpty() ? std::string("DEMO") : site.toStdString(), window, slashes);
        walk(site, window, slashes);
    });
}
