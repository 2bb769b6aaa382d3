// The four computation windows before the case rates, driven through generated orders of a
// clerk's steps at four sites, the slashing worked in the slashing window itself. After every
// step: no share is above its bill or, where the hospital slashes and a slashing left an eligible
// amount, above what is eligible; a credit memo that stands keeps every share at 0.00; a change
// made and taken back (a slashing, the credit memo, a package, the days, the member type, the
// operation class) leaves the figures of before; no other claim's row moves, and a window closed
// unsaved stores nothing of its claim. A save stores what the window showed and posts it to the
// bill, no amount both as the insurer's share and as its credit memo's; the reopened window shows
// what is stored.

#include <QApplication>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "OlderWindows.h"
#include "SlashingClerk.h"
#include "platform/ui/Dialogs.h"
#include "shared/ClaimLookups.h"
#include "support/Property.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/state.h>

namespace {

using namespace older_test;

// A clerk who goes on: Yes to every question (the credit memo's too), Ok to every notice, but who
// keeps the stored amounts where the window offers to compute a saved claim again; the slashing
// window he works as the step that opened it says.
class GoingOn : public ui::Responder {
  public:
    ui::Answer message(const ui::MessageRequest& r) override {
        if (r.buttons == ui::Buttons::Ok) return ui::Answer::Ok;
        if (r.text.startsWith(QLatin1String("Do you want to compute under "))) return ui::Answer::No;
        return ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override { return hands.showModal(d).value_or(QDialog::Rejected); }
    slashing_clerk::SlashingHands hands;
};

// A credit memo number as the hospital's accounting issues them.
const QString kMemoNumber = QStringLiteral("CM-2010-0412");

// The texts of the computation grid's figures: the bill, the insurer's and the patient's shares of
// every row, the TOTAL row too.
QStringList figures(QDialog& w) {
    auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
    QStringList out;
    for (int row = 1; row < grid->Rows(); ++row)
        for (int col = 1; col <= 3; ++col) out << QString::number(cellAmount(grid->TextMatrix(row, col)), 'f', 2);
    return out;
}

// Each doctor's code and insurer fee, in the grid's order.
QStringList fees(QDialog& w) {
    auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geDoctor"));
    QStringList out;
    for (int row = 1; row < grid->Rows(); ++row)
        if (!grid->TextMatrix(row, 0).trimmed().isEmpty())
            out << grid->TextMatrix(row, 0).trimmed() + u':' +
                       QString::number(cellAmount(grid->TextMatrix(row, 3)), 'f', 2);
    return out;
}

// Fails, naming the rows that came and went, where a claim's rows are not as they were.
void sameRows(const QStringList& now, const QStringList& before, const QString& claim) {
    if (now == before) return;
    QStringList moved;
    for (const QString& row : before)
        if (!now.contains(row)) moved << QStringLiteral("was ") + row;
    for (const QString& row : now)
        if (!before.contains(row)) moved << QStringLiteral("now ") + row;
    RC_FAIL(QStringLiteral("the rows of %1 moved: %2").arg(claim, moved.join(QStringLiteral("; "))).toStdString());
}

const char* const kClassNames[] = {"optMinor", "optMedium", "optMajor"};

// The site, the window and its two claims, and what the opening found stored.
struct Desk {
    int window = 0;  // index into olderWindows()
    std::unique_ptr<OlderFixture> fixture;
    QDialog* w = nullptr;  // the window, while it is open
    QString shown;         // the claim it shows
    std::array<QString, 2> claims;
    GoingOn clerk;
    std::vector<std::pair<QString, QString>> claimTables;  // (database, table) of every table keyed by claim
    std::map<QString, QStringList> atOpening;               // every claim's rows as the opening found them
    bool typed = false;  // the clerk typed a share in this opening
    bool typedFee = false;  // ... or a doctor's fee
    // Each claim's saves in the walk, whether a share or fee typed was among what they stored, and
    // the days the last one stood on (the days are not stored with the claim).
    std::map<QString, int> saves;
    std::map<QString, bool> typedSaved;
    std::map<QString, QString> daysAtSave;

    // A failed step ends the walk with the window open: it closes before its hospital goes.
    ~Desk() {
        if (w != nullptr && w->isVisible()) older().closeQuietly(*w);
    }

    const Older& older() const { return olderWindows()[static_cast<std::size_t>(window)]; }
    bool inPatient() const { return window < 2; }
    bool second() const { return window == 1 || window == 3; }
    OlderFixture& f() { return *fixture; }

    // A control the clerk can use now: shown and enabled.
    template <class T>
    T* control(const char* name) {
        if (w == nullptr || !w->isVisible()) return nullptr;
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        return c != nullptr && c->isVisibleTo(w) && c->isEnabled() ? c : nullptr;
    }

    void findClaimTables() {
        for (const char* base : {"Medicare", "Patient_Data", "Billing", "Build_File", "Station", "Inventory"}) {
            const db::Recordset rs = f().db().query(
                QStringLiteral("SELECT m.name FROM %1.sqlite_schema m WHERE m.type = 'table' AND EXISTS (SELECT 1 "
                               "FROM pragma_table_info(m.name, ?) WHERE lower(name) = 'idnum') ORDER BY m.name")
                    .arg(QLatin1String(base)),
                {QString::fromLatin1(base)});
            for (int r = 0; r < rs.recordCount(); ++r) claimTables.emplace_back(base, rs.at(r, 0).toText());
        }
        RC_ASSERT(claimTables.size() > 20u);
    }

    // Every row the claim has in every table, copied under another number (a table's own row number
    // left to the table).
    void copyClaim(const QString& claim, const QString& copy) {
        for (const auto& [base, table] : claimTables) {
            const db::Recordset columns =
                f().db().query(QStringLiteral("SELECT name, pk, upper(type) FROM pragma_table_info(?, ?)"), {table, base});
            QStringList names, values;
            for (int c = 0; c < columns.recordCount(); ++c) {
                const QString name = columns.at(c, 0).toText();
                if (columns.at(c, 1).toInt() == 1 && columns.at(c, 2).toText() == QLatin1String("INTEGER")) continue;
                names << QStringLiteral("\"%1\"").arg(name);
                values << (name.compare(QLatin1String("IDNum"), Qt::CaseInsensitive) == 0 ? QStringLiteral("?1")
                                                                                         : names.last());
            }
            f().db().execute(QStringLiteral("INSERT INTO %1.\"%2\" (%3) SELECT %4 FROM %1.\"%2\" WHERE IDNum = ?2")
                                 .arg(base, table, names.join(u','), values.join(u',')),
                             {copy, claim});
        }
    }

    // Every row of every table that holds the claim's rows, all columns; the slashing's work tables
    // (the clerk's copy and what it leaves eligible) apart with `slashing` false: a slashing stays
    // when the window closes unsaved.
    QStringList stored(const QString& claim, bool slashing = true) {
        QStringList out;
        for (const auto& [base, table] : claimTables) {
            if (!slashing && table.contains(QLatin1String("Compensable"), Qt::CaseInsensitive)) continue;
            const db::Recordset rs = f().db().query(
                QStringLiteral("SELECT * FROM %1.\"%2\" WHERE IDNum = ? ORDER BY rowid").arg(base, table), {claim});
            for (int r = 0; r < rs.recordCount(); ++r) {
                QStringList values{table};
                for (int c = 0; c < rs.columnCount(); ++c) values << rs.at(r, c).toText();
                out << values.join(u'|');
            }
        }
        return out;
    }

    // The clerk presses Close and answers Yes to whether to leave: the window closes unsaved and
    // nothing of its claim is stored but the slashing.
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
            sameRows(stored(shown, false), atOpening[shown], shown);
        }
        w = nullptr;
    }

    void open(const QString& claim) {
        close();
        for (const QString& c : claims) atOpening[c] = stored(c, c != claim);
        w = &older().openOn(f(), claim);
        shown = claim;
        typed = false;
        typedFee = false;
        if (!w->isVisible()) w = nullptr;
    }

    // The slashing window: the item at `at` of what it lists tagged (negative: none), Refresh
    // ticked first with `refresh`. False where Slashing is off: nothing done.
    bool slash(int at, bool refresh = false) {
        auto* button = control<QPushButton>("cmdSlashing");
        if (button == nullptr) return false;
        if (refresh)
            if (auto* box = control<QCheckBox>(inPatient() ? "ChkRecompute" : "chkRecompute"))
                if (!box->isChecked()) box->click();
        return clerk.hands.tag(button, at);
    }

    // What the signed-in clerk's stored slashing leaves eligible of each category row the window
    // shows (room and board first where it has one).
    std::vector<std::optional<double>> storedEligible(int n) {
        std::vector<std::optional<double>> out;
        for (int r = 0; r < n; ++r)
            out.push_back(slashing_clerk::eligibleLeft(f().db(), shown, 5 - n + r,
                                                       f().context().userSession().EmployeeCode()));
        return out;
    }

    // What holds after every step.
    void check() {
        for (const QString& claim : claims)
            if (claim != shown || w == nullptr) sameRows(stored(claim, claim != shown), atOpening[claim], claim);
        if (w == nullptr || !w->isVisible()) return;
        const QStringList bills = column(*w, 1), shares = column(*w, 2);
        const auto eligibleNow = storedEligible(static_cast<int>(shares.size()));
        const bool slashes = f().context().settings.isAllowSlashing;
        auto* memo = w->findChild<QCheckBox*>(QStringLiteral("chkCM"));
        const bool credited = second() && memo->isChecked();
        for (int r = 0; r < shares.size(); ++r) {
            const double share = cellAmount(shares[r]);
            RC_ASSERT(share >= 0);
            RC_ASSERT(share <= cellAmount(bills[r]) + 0.005);
            if (slashes && eligibleNow[static_cast<std::size_t>(r)])
                RC_ASSERT(share <= *eligibleNow[static_cast<std::size_t>(r)] + 0.005);
            if (credited) RC_ASSERT(shares[r] == QStringLiteral("0.00"));
        }
        // A credited claim asks the insurer for no doctor's fee either; no fee asks more than its
        // doctor billed.
        auto* doctors = w->findChild<ui::EntryGrid*>(QStringLiteral("geDoctor"));
        for (int r = 1; r < doctors->Rows(); ++r) {
            const double fee = cellAmount(doctors->TextMatrix(r, 3)), actual = cellAmount(doctors->TextMatrix(r, 2));
            if (credited) RC_ASSERT(fee == 0);
            if (actual > 0) RC_ASSERT(fee <= actual + 0.005);
        }
    }

    // A change made and taken back: the figures of before, and what holds after every step. A
    // change that works the shares out again from the rates (`fromRates`) gives back the figures of
    // before only where no share the clerk typed stood in them: the rates do not know it.
    void takenBack(const std::function<bool()>& change, const std::function<bool()>& back, bool fromRates) {
        if (w == nullptr) return;
        const QStringList before = figures(*w) + fees(*w);
        if (!change()) return check();
        check();
        if (!back()) return check();
        // Where the patient's share does not follow a share the clerk types (the second
        // generation, unless the hospital has it worked out), a share typed and saved in an earlier
        // opening stands in the saved figures beside the patient's share he left with it: a step
        // that shows the saved figures again gives that patient's share, not what a slashing of this
        // opening worked out for him. The bills and the insurer's shares come back all the same.
        const bool clerksPatientShare =
            fromRates && second() && !f().context().settings.isAllowPatientAutomaticCompute && typedSaved[shown];
        const auto compared = [clerksPatientShare](QStringList all) {
            if (clerksPatientShare)
                for (int k = 2; k < all.size(); k += 3) all[k].clear();
            return all;
        };
        const QStringList after = figures(*w);
        const QStringList beforeFigures = before.mid(0, after.size());
        if ((!fromRates || !typed) &&
            (compared(after) != compared(beforeFigures) || fees(*w) != before.mid(after.size())))
            RC_FAIL(QStringLiteral("taken back: %1, before: %2")
                        .arg((after + fees(*w)).join(u' '), before.join(u' '))
                        .toStdString());
        check();
    }

    // The reopened window shows what is stored: each category's bill and shares (the insurer's
    // held, where the hospital slashes, to what is now eligible, the patient carrying the rest),
    // the case type, the operation class, the member type, the package and the credit memo. A
    // share saved over a slashing that has changed since (an item tagged again after the save) is
    // worked out again at the opening over the slashing standing: it is held to what is eligible
    // now, the patient carrying the rest, and not to the stored figure.
    void checkShowsStored() {
        const db::Recordset rs = f().db().query(
            "SELECT HBRoomBoard, HBDrug, HBOthers, HBOR, MedRoomBoard, MedDrug, MedOthers, MedOR, PatRoomBoard, "
            "PatDrug, PatOthers, PatOR, ifnull(CaseType, ''), ifnull(OperationType, ''), ifnull(PackageID, 1), "
            "(SELECT ifnull(max(CMNumber), '') FROM Medicare.tbMedCM WHERE IdNum = ?1), (SELECT MemberType FROM "
            "Medicare.tbMedPatient WHERE IDNum = ?1), ShareBasisRoomBoard, ShareBasisDrug, ShareBasisOthers, "
            "ShareBasisOR FROM Medicare.tbMedActual WHERE IDNum = ?1",
            {shown});
        if (rs.recordCount() == 0) return;
        const QStringList bills = column(*w, 1), shares = column(*w, 2), patient = column(*w, 3);
        const auto eligible = storedEligible(static_cast<int>(shares.size()));
        const bool slashes = f().context().settings.isAllowSlashing;
        const int first = 4 - static_cast<int>(shares.size());
        for (int r = 0; r < shares.size(); ++r) {
            const double bill = rs.at(0, first + r).toDouble();
            double share = rs.at(0, 4 + first + r).toDouble();
            double rest = rs.at(0, 8 + first + r).toDouble();
            const auto kept = eligible[static_cast<std::size_t>(r)];
            if (slashes && kept && *kept < share) {
                share = *kept;
                rest = bill - share;
            }
            RC_ASSERT(std::abs(cellAmount(bills[r]) - bill) < 0.005);
            const db::Value& basis = rs.at(0, 17 + first + r);
            const bool workedOutAgain = slashes && kept && !basis.isNull() && rs.at(0, 15).toText().trimmed().isEmpty() &&
                                        std::abs(basis.toDouble() - *kept) >= 0.005;
            if (workedOutAgain) {
                RC_ASSERT(cellAmount(shares[r]) <= *kept + 0.005);
                RC_ASSERT(std::abs(cellAmount(patient[r]) - (bill - cellAmount(shares[r]))) < 0.005);
                continue;
            }
            RC_ASSERT(std::abs(cellAmount(shares[r]) - share) < 0.005);
            RC_ASSERT(std::abs(cellAmount(patient[r]) - rest) < 0.005);
        }
        static const char* letters = "OICD";
        static const char* cases[] = {"optOrdinary", "optIntensive", "optCatastrophic", "optD"};
        for (int k = 0; k < 4; ++k)
            if (rs.at(0, 12).toText() == QChar::fromLatin1(letters[k]))
                RC_ASSERT(w->findChild<QRadioButton*>(QString::fromLatin1(cases[k]))->isChecked());
        if (second() && inPatient()) {
            static const char* classes[] = {"optMinor", "optMedium", "optMajor"};
            for (int k = 0; k < 3; ++k)
                RC_ASSERT(w->findChild<QRadioButton*>(QString::fromLatin1(classes[k]))->isChecked() ==
                          (rs.at(0, 13).toText() == QString::number(k + 1)));
        }
        auto* types = w->findChild<QComboBox*>(QStringLiteral("cmbType"));
        RC_ASSERT(QString::number(types->currentIndex() + 1) == rs.at(0, 16).toText().trimmed());
        // Each doctor's insurer fee as stored.
        auto* doctors = w->findChild<ui::EntryGrid*>(QStringLiteral("geDoctor"));
        const db::Recordset fees = f().db().query(
            "SELECT DocCode, ifnull(MedicarePF, 0) FROM Medicare.tbMedDoctors WHERE IDNum = ?", {shown});
        for (int k = 0; k < fees.recordCount(); ++k)
            for (int r = 1; r < doctors->Rows(); ++r)
                if (doctors->TextMatrix(r, 0).trimmed() == fees.at(k, 0).toText().trimmed())
                    RC_ASSERT(std::abs(cellAmount(doctors->TextMatrix(r, 3)) - fees.at(k, 1).toDouble()) < 0.005);
        if (second()) {
            auto* ids = w->findChild<QComboBox*>(QStringLiteral("cmbPackageID0"));
            RC_ASSERT(ids->currentText().trimmed() == rs.at(0, 14).toText().trimmed());
            const QString memo = rs.at(0, 15).toText().trimmed();
            RC_ASSERT(w->findChild<QCheckBox*>(QStringLiteral("chkCM"))->isChecked() == !memo.isEmpty());
            RC_ASSERT(w->findChild<QLineEdit*>(QStringLiteral("txtCM"))->text().trimmed() == memo);
        }
    }

    // A window on `fresh`, the untouched copy of `claim`, given the final choices the walk saved
    // `claim` with (member type, case type, days, operation class, package, credit memo) and saved.
    void giveFinalChoices(const QString& claim, const QString& fresh) {
        const db::Recordset rs = f().db().query(
            "SELECT ifnull(CaseType, ''), ifnull(OperationType, ''), ifnull(PackageID, 1), (SELECT ifnull(max(CMNumber), "
            "'') FROM Medicare.tbMedCM WHERE IdNum = ?1), (SELECT MemberType FROM Medicare.tbMedPatient WHERE IDNum = "
            "?1) FROM Medicare.tbMedActual WHERE IDNum = ?1",
            {claim});
        RC_ASSERT(rs.recordCount() == 1);
        open(fresh);
        RC_ASSERT(w != nullptr);
        if (auto* types = control<QComboBox>("cmbType")) {
            const int type = rs.at(0, 4).toText().trimmed().toInt() - 1;
            if (type >= 0 && type < types->count() && type != types->currentIndex()) pickListRow(types, type);
        }
        static const char* letters = "OICD";
        static const char* cases[] = {"optOrdinary", "optIntensive", "optCatastrophic", "optD"};
        for (int k = 0; k < 4; ++k)
            if (rs.at(0, 0).toText() == QChar::fromLatin1(letters[k]))
                if (auto* o = control<QRadioButton>(cases[k]); o != nullptr && !o->isChecked()) o->click();
        if (auto* days = control<QLineEdit>("txtDays")) {
            const int want = daysAtSave[claim].toInt();
            for (int n = 0; n < 60 && days->text().toInt() != want; ++n) {
                auto* b = control<QToolButton>(want > days->text().toInt() ? "UpDownUp" : "UpDownDown");
                if (b == nullptr) break;
                b->click();
            }
        }
        const int operation = rs.at(0, 1).toText().trimmed().toInt();
        if (operation >= 1 && operation <= 3)
            if (auto* o = control<QRadioButton>(kClassNames[operation - 1]); o != nullptr && !o->isChecked())
                o->click();
        if (second())
            if (auto* list = control<QComboBox>(inPatient() ? "cmbpackage0" : "cmbPackage0")) {
                auto* ids = w->findChild<QComboBox*>(QStringLiteral("cmbPackageID0"));
                const QString package = rs.at(0, 2).toText().trimmed();
                const int at = ids->findText(package);
                if (at >= 0 && ids->currentText().trimmed() != package) pickListRow(list, at);
            }
        if (!rs.at(0, 3).toText().trimmed().isEmpty())
            if (auto* memo = control<QCheckBox>("chkCM"); memo != nullptr && !memo->isChecked()) {
                memo->click();
                if (memo->isChecked()) QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("txtCM")), rs.at(0, 3).toText());
            }
        auto* save = control<QPushButton>("cmdSave");
        if (save == nullptr) RC_FAIL(QStringLiteral("%1: no Save in the fresh window").arg(claim).toStdString());
        save->click();
        QApplication::processEvents();
        RC_ASSERT(!w->isVisible());
        w = nullptr;
    }
};

// What a save of the claim stored: its shares, package, choices and late code, its memo's number
// and amounts, each doctor's insurer fee, and the insurer share posted to the bill.
QStringList savedClaim(Desk& d, const QString& claim) {
    const QString bill = d.inPatient() ? QStringLiteral("Billing.tbBillDailyBill")
                                       : QStringLiteral("Billing.tbBillOPDailyOut");
    const db::Recordset rs = d.f().db().query(
        QStringLiteral(
            "SELECT 'shares', MedRoomBoard, MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, PatOR, "
            "ifnull(PackageID, 1), ifnull(CaseType, ''), ifnull(OperationType, ''), ifnull(LateSubmission, '') "
            "FROM Medicare.tbMedActual WHERE IDNum = ?1 UNION ALL SELECT 'memo', CMNumber, RoomBoard, Drug, Others, "
            "OR_, '', '', '', '', '', '', '' FROM Medicare.tbMedCM WHERE IdNum = ?1 UNION ALL SELECT 'doctor', "
            "DocCode, ifnull(MedicarePF, 0), '', '', '', '', '', '', '', '', '', '' FROM Medicare.tbMedDoctors "
            "WHERE IDNum = ?1 UNION ALL SELECT 'posted', ifnull(sum(Amount), 0), '', '', '', '', '', '', '', '', '', "
            "'', '' FROM %1 WHERE IDNum = ?1 AND RevenueID = 'SS'")
            .arg(bill),
        {claim});
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList values;
        for (int c = 0; c < rs.columnCount(); ++c) {
            const db::Value& v = rs.at(r, c);
            bool number = false;
            const double amount = v.toText().toDouble(&number);
            values << (number ? QString::number(amount, 'f', 2) : v.toText().trimmed());
        }
        out << values.join(u'|');
    }
    return out;
}

using Step = rc::state::Command<bool, Desk>;

// Opens one of the two claims of the window's kind; the window open before closes unsaved. The
// window shows what is stored.
struct Open : Step {
    int which = *testsupport::pick(0, 2);
    void run(const bool&, Desk& d) const override {
        d.open(d.claims[static_cast<std::size_t>(which)]);
        if (d.w != nullptr) d.checkShowsStored();
        d.check();
    }
    void show(std::ostream& os) const override { os << "Open claim " << which; }
};

struct CloseUnsaved : Step {
    void run(const bool&, Desk& d) const override {
        d.close();
        d.check();
    }
    void show(std::ostream& os) const override { os << "Close without saving"; }
};

struct CaseType : Step {
    int option = *testsupport::pick(0, 4);
    void run(const bool&, Desk& d) const override {
        static const char* names[] = {"optOrdinary", "optIntensive", "optCatastrophic", "optD"};
        if (auto* o = d.control<QRadioButton>(names[option])) o->click();
        d.check();
    }
    void show(std::ostream& os) const override { os << "Case type " << option; }
};

// The package list of a second-generation window, where the clerk can use it.
QComboBox* packageList(Desk& d) {
    auto* list = d.control<QComboBox>(d.inPatient() ? "cmbpackage0" : "cmbPackage0");
    return list != nullptr && list->count() > 0 ? list : nullptr;
}

struct Package : Step {
    int index = *testsupport::pick(0, 8);
    void run(const bool&, Desk& d) const override {
        if (auto* list = packageList(d)) pickListRow(list, index % list->count());
        d.check();
    }
    void show(std::ostream& os) const override { os << "Package item " << index; }
};

// Another package picked, then the one the list showed before picked again.
struct PackageTakenBack : Step {
    int index = *testsupport::pick(0, 8);
    void run(const bool&, Desk& d) const override {
        auto* list = packageList(d);
        if (list == nullptr || list->currentIndex() < 0) return d.check();
        const int before = list->currentIndex(), other = index % list->count();
        if (other == before) return d.check();
        d.takenBack(
            [&] {
                pickListRow(list, other);
                return true;
            },
            [&] {
                if (packageList(d) == nullptr) return false;
                pickListRow(list, before);
                return true;
            },
            true);
    }
    void show(std::ostream& os) const override { os << "Package item " << index << ", then back"; }
};

struct TypeShare : Step {
    int row = *testsupport::pick(1, 5);
    QString amount = QString::fromLatin1(*rc::gen::element("0", "450", "1500", "2600", "99999"));
    void run(const bool&, Desk& d) const override {
        auto* grid = d.control<ui::EntryGrid>("geCompute");
        const int rows = d.inPatient() ? 4 : 3;
        if (grid != nullptr && grid->AllowEdit() && row <= rows && grid->isEditable(row, 2)) {
            typeInto(grid, row, 2, amount);
            d.typed = true;
        }
        d.check();
    }
    void show(std::ostream& os) const override { os << "Type " << amount.toStdString() << " in row " << row; }
};

// A doctor's insurer fee typed over, where the doctors' grid takes typing.
struct TypeDoctorFee : Step {
    QString amount = QString::fromLatin1(*rc::gen::element("0", "250", "4000"));
    void run(const bool&, Desk& d) const override {
        auto* grid = d.control<ui::EntryGrid>("geDoctor");
        if (grid != nullptr && grid->AllowEdit() && grid->Rows() > 1 && !grid->TextMatrix(1, 0).isEmpty() &&
            grid->isEditable(1, 3)) {
            typeInto(grid, 1, 3, amount);
            d.typedFee = true;
        }
        d.check();
    }
    void show(std::ostream& os) const override { os << "Type " << amount.toStdString() << " as the doctor's fee"; }
};

const char* const kClasses[] = {"optMinor", "optMedium", "optMajor"};

struct OperationClass : Step {
    int option = *testsupport::pick(0, 3);
    void run(const bool&, Desk& d) const override {
        if (auto* o = d.control<QRadioButton>(kClasses[option])) o->click();
        d.check();
    }
    void show(std::ostream& os) const override { os << "Operation class " << option; }
};

// Another operation class chosen, then the one chosen before.
struct OperationClassTakenBack : Step {
    int option = *testsupport::pick(0, 3);
    void run(const bool&, Desk& d) const override {
        QRadioButton* before = nullptr;
        for (const char* name : kClasses)
            if (auto* o = d.control<QRadioButton>(name); o != nullptr && o->isChecked()) before = o;
        auto* other = d.control<QRadioButton>(kClasses[option]);
        if (before == nullptr || other == nullptr || other == before) return d.check();
        d.takenBack(
            [&] {
                other->click();
                return true;
            },
            [&] {
                if (!before->isEnabled()) return false;
                before->click();
                return true;
            },
            true);
    }
    void show(std::ostream& os) const override { os << "Operation class " << option << ", then back"; }
};

// Ticks the credit memo (the clerk confirms it and types its number) or unticks it.
bool tickCreditMemo(Desk& d, bool tick) {
    auto* memo = d.control<QCheckBox>("chkCM");
    if (memo == nullptr || memo->isChecked() == tick) return false;
    memo->click();
    if (tick && memo->isChecked())
        QTest::keyClicks(d.w->findChild<QLineEdit*>(QStringLiteral("txtCM")), kMemoNumber);
    return true;
}

struct CreditMemo : Step {
    bool tick = *rc::gen::arbitrary<bool>();
    void run(const bool&, Desk& d) const override {
        tickCreditMemo(d, tick);
        d.check();
    }
    void show(std::ostream& os) const override { os << (tick ? "Tick" : "Untick") << " the credit memo"; }
};

// The credit memo ticked and unticked, or unticked and ticked again.
struct CreditMemoTakenBack : Step {
    void run(const bool&, Desk& d) const override {
        auto* memo = d.control<QCheckBox>("chkCM");
        if (memo == nullptr) return d.check();
        const bool ticked = memo->isChecked();
        d.takenBack([&] { return tickCreditMemo(d, !ticked); }, [&] { return tickCreditMemo(d, ticked); }, false);
    }
    void show(std::ostream& os) const override { os << "The credit memo changed, then back"; }
};

// In the slashing window the clerk tags an item: one not cut is cut (less eligible), one cut
// before is given back (more eligible).
struct Slash : Step {
    int item = *testsupport::pick(0, 6);
    bool refresh = *rc::gen::weightedElement<bool>({{4, false}, {1, true}});
    void run(const bool&, Desk& d) const override {
        d.slash(item, refresh);
        d.check();
    }
    void show(std::ostream& os) const override {
        os << (refresh ? "Refresh and slash" : "Slash") << ", item " << item << " tagged";
    }
};

// A slashing run as it stands, then an item tagged and tagged back in the slashing window.
// The out-patient windows start the clerk's slashing over at each Slashing before a first
// computation: the item tagged again is cut again, so nothing is given back to compare.
struct SlashTakenBack : Step {
    int item = *testsupport::pick(0, 6);
    void run(const bool&, Desk& d) const override {
        if (!d.slash(-1)) return d.check();
        if (!d.inPatient() && !shared::SavedComputationExists(d.shown)) {
            for (int k = 0; k < 2 && d.slash(item); ++k) d.check();
            return d.check();
        }
        d.takenBack([&] { return d.slash(item); }, [&] { return d.slash(item); }, false);
    }
    void show(std::ostream& os) const override { os << "Slash item " << item << ", then back"; }
};

// The package taken off: the list's row of no package ("NONE") picked.
struct PackageOff : Step {
    void run(const bool&, Desk& d) const override {
        if (auto* list = packageList(d)) {
            const int none = list->findText(QStringLiteral("NONE"));
            if (none >= 0 && none != list->currentIndex()) pickListRow(list, none);
        }
        d.check();
    }
    void show(std::ostream& os) const override { os << "Take the package off"; }
};

// Processing FP, where the window offers it.
struct FP : Step {
    void run(const bool&, Desk& d) const override {
        if (auto* o = d.control<QRadioButton>("optFP"); o != nullptr && !o->isChecked()) o->click();
        d.check();
    }
    void show(std::ostream& os) const override { os << "FP"; }
};

const char* dayButton(bool up) { return up ? "UpDownUp" : "UpDownDown"; }

struct Days : Step {
    bool up = *rc::gen::arbitrary<bool>();
    void run(const bool&, Desk& d) const override {
        if (auto* b = d.control<QToolButton>(dayButton(up))) b->click();
        d.check();
    }
    void show(std::ostream& os) const override { os << "A day " << (up ? "more" : "less"); }
};

// A day more, then a day less (or the other way round).
struct DaysTakenBack : Step {
    bool up = *rc::gen::arbitrary<bool>();
    void run(const bool&, Desk& d) const override {
        auto* days = d.control<QLineEdit>("txtDays");
        const auto press = [&](bool more) {
            auto* b = d.control<QToolButton>(dayButton(more));
            if (b == nullptr) return false;
            const QString was = days->text();
            b->click();
            return days->text() != was;
        };
        if (days == nullptr) return d.check();
        d.takenBack([&] { return press(up); }, [&] { return press(!up); }, true);
    }
    void show(std::ostream& os) const override { os << "A day " << (up ? "more" : "less") << ", then back"; }
};

struct MemberType : Step {
    int index = *testsupport::pick(0, 6);
    void run(const bool&, Desk& d) const override {
        auto* types = d.control<QComboBox>("cmbType");
        if (types != nullptr && types->count() > 0) pickListRow(types, index % types->count());
        d.check();
    }
    void show(std::ostream& os) const override { os << "Member type item " << index; }
};

// Another member type picked, then the one the list showed before.
struct MemberTypeTakenBack : Step {
    int index = *testsupport::pick(0, 6);
    void run(const bool&, Desk& d) const override {
        auto* types = d.control<QComboBox>("cmbType");
        if (types == nullptr || types->count() < 2 || types->currentIndex() < 0) return d.check();
        const int before = types->currentIndex(), other = index % types->count();
        if (other == before) return d.check();
        d.takenBack(
            [&] {
                pickListRow(types, other);
                return true;
            },
            [&] {
                if (d.control<QComboBox>("cmbType") == nullptr) return false;
                pickListRow(types, before);
                return true;
            },
            true);
    }
    void show(std::ostream& os) const override { os << "Member type item " << index << ", then back"; }
};

// Save, where it is on: what the window showed is stored and its sum posted to the bill. A save
// refused leaves the window open and nothing stored.
struct Save : Step {
    void run(const bool&, Desk& d) const override {
        auto* save = d.control<QPushButton>("cmdSave");
        if (save == nullptr) return d.check();
        const QStringList shares = column(*d.w, 2);
        auto* days = d.w->findChild<QLineEdit*>(QStringLiteral("txtDays"));
        const QString daysShown = days != nullptr ? days->text() : QString();
        save->click();
        QApplication::processEvents();
        if (d.w->isVisible()) return d.check();
        d.w = nullptr;
        const QString claim = d.shown;
        ++d.saves[claim];
        d.typedSaved[claim] = d.typedSaved[claim] || d.typed || d.typedFee;
        d.daysAtSave[claim] = daysShown;
        const db::Recordset rs = d.f().db().query(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = ?", {claim});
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
        d.atOpening[claim] = d.stored(claim, false);
        d.check();
    }
    void show(std::ostream& os) const override { os << "Save"; }
};

// A change the clerk can make and take back: false where the window does not let him (nothing done).
struct Change {
    std::function<bool()> make, back;
};

// The changes of the steps above by kind: a slashing with an item tagged, another case type,
// operation class, member type or package, a day more or less.
Change changeOf(Desk& d, int kind, int arg) {
    switch (kind) {
        case 0:
            return {[&d, arg] { return d.slash(arg); }, [&d, arg] { return d.slash(arg); }};
        case 1:
        case 2: {
            static const char* cases[] = {"optOrdinary", "optIntensive", "optCatastrophic", "optD"};
            const char* const* names = kind == 1 ? cases : kClasses;
            const int count = kind == 1 ? 4 : 3;
            auto before = std::make_shared<QString>();
            return {[&d, names, count, arg, before] {
                        for (int k = 0; k < count; ++k)
                            if (auto* o = d.control<QRadioButton>(names[k]); o != nullptr && o->isChecked())
                                *before = QString::fromLatin1(names[k]);
                        auto* other = d.control<QRadioButton>(names[arg % count]);
                        if (before->isEmpty() || other == nullptr || other->isChecked()) return false;
                        other->click();
                        return true;
                    },
                    [&d, before] {
                        auto* o = d.control<QRadioButton>(before->toLatin1().constData());
                        if (o == nullptr) return false;
                        o->click();
                        return true;
                    }};
        }
        case 3:
        case 4: {
            auto before = std::make_shared<int>(-1);
            auto list = [&d, kind] {
                return kind == 3 ? d.control<QComboBox>("cmbType") : packageList(d);
            };
            return {[list, arg, before] {
                        QComboBox* l = list();
                        if (l == nullptr || l->count() < 2 || l->currentIndex() < 0) return false;
                        *before = l->currentIndex();
                        const int other = arg % l->count();
                        if (other == *before) return false;
                        pickListRow(l, other);
                        return true;
                    },
                    [list, before] {
                        QComboBox* l = list();
                        if (l == nullptr) return false;
                        pickListRow(l, *before);
                        return true;
                    }};
        }
        default: {
            const auto press = [&d](bool more) {
                auto* days = d.control<QLineEdit>("txtDays");
                auto* b = d.control<QToolButton>(dayButton(more));
                if (days == nullptr || b == nullptr) return false;
                const QString was = days->text();
                b->click();
                return days->text() != was;
            };
            const bool up = arg % 2 == 0;
            return {[press, up] { return press(up); }, [press, up] { return press(!up); }};
        }
    }
}

// A change made under a credit memo, then the memo taken back: the figures the same change gives
// where no memo was ticked. The change is first made and taken back twice without the memo (the
// second time its figures are kept); where taking it back does not give the figures of before
// (a typed share the rates do not know), nothing is compared.
struct UnderTheMemo : Step {
    int kind = *testsupport::pick(0, 6);
    int arg = *testsupport::pick(0, 8);
    void run(const bool&, Desk& d) const override {
        auto* memo = d.control<QCheckBox>("chkCM");
        if (memo == nullptr || memo->isChecked()) return d.check();
        const Change change = changeOf(d, kind, arg);
        if (!change.make()) return d.check();
        d.check();
        if (!change.back()) return d.check();
        d.check();
        const QStringList before = figures(*d.w);
        if (!change.make()) return d.check();
        const QStringList changed = figures(*d.w);
        d.check();
        if (!change.back()) return d.check();
        d.check();
        if (figures(*d.w) != before || !tickCreditMemo(d, true)) return d.check();
        d.check();
        if (!change.make()) return d.check();
        d.check();
        if (!tickCreditMemo(d, false)) return d.check();
        if (figures(*d.w) != changed)
            RC_FAIL(QStringLiteral("taken back under the memo: %1, without it: %2")
                        .arg(figures(*d.w).join(u' '), changed.join(u' '))
                        .toStdString());
        d.check();
    }
    void show(std::ostream& os) const override {
        static const char* kinds[] = {"slash item", "case type", "operation class", "member type item",
                                      "package item", "a day"};
        os << "Under the credit memo: " << kinds[kind] << " " << arg << ", then the memo taken back";
    }
};

// One generated order at one site in one window: a fresh hospital, a second claim of the window's
// kind billed as the first, and the steps.
void prepare(Desk& d, const QString& site, int window, bool slashes) {
    d.window = window;
    d.fixture = std::make_unique<OlderFixture>();
    OlderFixture& f = d.f();
    f.context().settings.SiteCode = site;
    f.context().settings.isAllowSlashing = slashes;
    f.context().settings.SlashingForm = "1";
    // The registration's drugs in two items, so that a slashing can cut part of them.
    f.db().executeScript(R"(
        INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES ('7001B', 'PH', 'D2', 700);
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
    d.findClaimTables();
    // Beside each claim an untouched copy of it, for a fresh window given only the final choices.
    for (const auto& [claim, fresh] : {std::pair{"1001", "1003"}, std::pair{"1002", "1004"},
                                       std::pair{"7001B", "7003B"}, std::pair{"7002B", "7004B"}})
        d.copyClaim(QString::fromLatin1(claim), QString::fromLatin1(fresh));
    for (const QString& claim : d.claims) d.atOpening[claim] = d.stored(claim);
}

void walk(const QString& site, int window, bool slashes) {
    Desk d;
    prepare(d, site, window, slashes);
    const slashing_clerk::SlashingWindowOpens slashingWindow;
    ui::ResponderScope answers(d.clerk);
    // The walk starts in the window, opened on the first claim.
    d.open(d.claims[0]);
    // Open is listed twice: a clerk opens claims as often as he does anything else in them.
    rc::state::check(
        false, d,
        rc::state::gen::execOneOfWithArgs<Open, Open, CloseUnsaved, CaseType, Package, PackageTakenBack, TypeShare,
                                          TypeDoctorFee,
                                          OperationClass, OperationClassTakenBack, CreditMemo, CreditMemoTakenBack,
                                          Slash, SlashTakenBack, Days, DaysTakenBack, MemberType,
                                          MemberTypeTakenBack, PackageOff, FP, UnderTheMemo, Save>());
    d.close();
    // Each claim saved once, from its first opening on, with no share or fee typed, where the
    // hospital does not slash (a slashing is the clerk's, not a choice of the claim): a fresh window
    // on its untouched copy, given only the final choices, stores the same.
    if (!slashes)
        for (std::size_t k = 0; k < d.claims.size(); ++k) {
            const QString& claim = d.claims[k];
            if (d.saves[claim] != 1 || d.typedSaved[claim]) continue;
            const QString fresh = d.inPatient() ? QStringLiteral("100%1").arg(k + 3) : QStringLiteral("700%1B").arg(k + 3);
            d.giveFinalChoices(claim, fresh);
            if (savedClaim(d, fresh) != savedClaim(d, claim))
                RC_FAIL(QStringLiteral("%1 from a fresh window: %2, saved in the walk: %3")
                            .arg(claim, savedClaim(d, fresh).join(u' '), savedClaim(d, claim).join(u' '))
                            .toStdString());
        }
    // Each claim the walk saved, opened again and saved untouched (after the slashing the save waits
    // for, nothing tagged), stores nothing new. A slashing after its last save, which the slashing
    // window stores whether or not the computation is saved, may leave less eligible than a stored
    // share, or give back what the share was worked out without: the first untouched save holds
    // the share to it or works it out again, and from then on one stores nothing new. Whether a
    // stored share stood on another amount eligible than now, the claim then saved untouched.
    const auto saveUntouched = [&d](const QString& claim) {
        d.open(claim);
        RC_ASSERT(d.w != nullptr);
        d.checkShowsStored();
        const int n = static_cast<int>(column(*d.w, 2).size());
        const auto eligible = d.storedEligible(n);
        const db::Recordset rs = d.f().db().query(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR, ShareBasisRoomBoard, ShareBasisDrug, ShareBasisOthers, "
            "ShareBasisOR FROM Medicare.tbMedActual WHERE IDNum = ?",
            {claim});
        bool above = false;
        for (int r = 0; r < n; ++r) {
            const auto kept = eligible[static_cast<std::size_t>(r)];
            if (!d.f().context().settings.isAllowSlashing || !kept) continue;
            const db::Value& basis = rs.at(0, 8 - n + r);
            if (rs.at(0, 4 - n + r).toDouble() > *kept + 0.005 ||
                (!basis.isNull() && std::abs(basis.toDouble() - *kept) >= 0.005))
                above = true;
        }
        if (d.control<QPushButton>("cmdSave") == nullptr) d.slash(-1);
        auto* save = d.control<QPushButton>("cmdSave");
        RC_ASSERT(save != nullptr);
        save->click();
        QApplication::processEvents();
        RC_ASSERT(!d.w->isVisible());
        d.w = nullptr;
        return above;
    };
    for (const QString& claim : d.claims) {
        if (d.f().db().query("SELECT 1 FROM Medicare.tbMedActual WHERE IDNum = ?", {claim}).recordCount() == 0)
            continue;
        QStringList saved = savedClaim(d, claim);
        if (saveUntouched(claim)) {
            saved = savedClaim(d, claim);
            saveUntouched(claim);
        }
        if (savedClaim(d, claim) != saved)
            RC_FAIL(QStringLiteral("%1 saved untouched: %2, saved before: %3")
                        .arg(claim, savedClaim(d, claim).join(u' '), saved.join(u' '))
                        .toStdString());
    }
}

}  // namespace

// Found in generated orders (the second-generation in-patient window, no slashing): a claim saved
// under a package, opened again, the package taken off and a day less showed the package's saved
// spread (900.00 / 600.00 / 300.00 / 1,200.00, each 0.3 of its bill) on a claim with no package,
// where a package picked and taken back gave the rates' 2,400.00 / 2,000.00 / 1,000.00 / 1,500.00.
// Once the package is off, every later step gives the rates' shares for the choices standing.
TEST(OlderOrders, APackageTakenOffThenADayLessGivesTheRatesNotTheSavedSpread) {
    testsupport::checkProperty(1, 1, [] {
        Desk d;
        prepare(d, QString(), 1, false);
        ui::ResponderScope answers(d.clerk);
        d.open(d.claims[0]);
        RC_ASSERT(d.w != nullptr);
        auto* list = packageList(d);
        RC_ASSERT(list != nullptr);
        pickListRow(list, 1);
        const QStringList spread = column(*d.w, 2);
        auto* save = d.control<QPushButton>("cmdSave");
        RC_ASSERT(save != nullptr);
        save->click();
        QApplication::processEvents();
        RC_ASSERT(!d.w->isVisible());
        d.w = nullptr;
        d.open(d.claims[0]);
        RC_ASSERT(d.w != nullptr);
        RC_ASSERT(column(*d.w, 2) == spread);
        list = packageList(d);
        pickListRow(list, list->findText(QStringLiteral("NONE")));
        const QStringList withoutPackage = column(*d.w, 2);
        RC_ASSERT(withoutPackage != spread);
        d.control<QToolButton>("UpDownDown")->click();
        d.check();
        const QStringList dayLess = figures(*d.w);
        pickListRow(list, 1);
        pickListRow(list, list->findText(QStringLiteral("NONE")));
        if (figures(*d.w) != dayLess)
            RC_FAIL(QStringLiteral("taken back: %1, before: %2")
                        .arg(figures(*d.w).join(u' '), dayLess.join(u' '))
                        .toStdString());
        d.control<QToolButton>("UpDownUp")->click();
        RC_ASSERT(column(*d.w, 2) == withoutPackage);
        d.close();
    });
}

// The same road in both second-generation windows and by each step that works the shares out
// again (a day more and back, another member type and back; the out-patient window has no days):
// after the package is taken off, the step and its taking back give what "NONE" gave, and Save
// stores that on a claim with no package (8100010B at the demo stored its package's O.R. 2,720.00
// after a member type and back).
TEST(OlderOrders, APackageTakenOffStaysOffThroughEveryRecomputeOfTheShares) {
    struct Case {
        int window;
        bool days;  // else the member type
    };
    for (const Case c : {Case{1, true}, Case{1, false}, Case{3, false}}) {
        SCOPED_TRACE(std::to_string(c.window) + (c.days ? " days" : " member type"));
        testsupport::checkProperty(1, 1, [c] {
            Desk d;
            prepare(d, QString(), c.window, false);
            ui::ResponderScope answers(d.clerk);
            d.open(d.claims[0]);
            RC_ASSERT(d.w != nullptr);
            auto* list = packageList(d);
            RC_ASSERT(list != nullptr);
            pickListRow(list, 1);
            const QStringList spread = column(*d.w, 2);
            d.control<QPushButton>("cmdSave")->click();
            QApplication::processEvents();
            RC_ASSERT(!d.w->isVisible());
            d.w = nullptr;
            d.open(d.claims[0]);
            RC_ASSERT(d.w != nullptr);
            list = packageList(d);
            pickListRow(list, list->findText(QStringLiteral("NONE")));
            const QStringList withoutPackage = column(*d.w, 2);
            RC_ASSERT(withoutPackage != spread);
            if (c.days) {
                d.control<QToolButton>("UpDownUp")->click();
                d.control<QToolButton>("UpDownDown")->click();
            } else {
                auto* types = d.control<QComboBox>("cmbType");
                RC_ASSERT(types != nullptr && types->count() > 1);
                const int was = types->currentIndex();
                pickListRow(types, (was + 1) % types->count());
                pickListRow(types, was);
            }
            d.check();
            if (column(*d.w, 2) != withoutPackage)
                RC_FAIL(QStringLiteral("after the step and back: %1; with the package taken off: %2")
                            .arg(column(*d.w, 2).join(u' '), withoutPackage.join(u' '))
                            .toStdString());
            // Where the clerk can save here (the in-patient window of this hospital waits for a
            // slashing it does not offer once the package is off), the save stores what "NONE" gave.
            auto* save = d.control<QPushButton>("cmdSave");
            RC_ASSERT(save != nullptr || c.window == 1);
            if (save == nullptr) return d.close();
            save->click();
            QApplication::processEvents();
            RC_ASSERT(!d.w->isVisible());
            d.w = nullptr;
            const db::Recordset rs = d.f().db().query(
                "SELECT ifnull(PackageID, 1), MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual "
                "WHERE IDNum = ?",
                {d.claims[0]});
            RC_ASSERT(rs.at(0, 0).toText().trimmed() == QStringLiteral("1"));
            const int first = 4 - static_cast<int>(withoutPackage.size());
            for (int r = 0; r < withoutPackage.size(); ++r)
                RC_ASSERT(std::abs(rs.at(0, 1 + first + r).toDouble() - cellAmount(withoutPackage[r])) < 0.005);
        });
    }
}

// Found in generated orders (ZURB, a claim not yet saved): under a case type without rates of its
// own, a package picked and taken off again left the package's spread (0.3 of each bill) on a claim
// with no package, since no rates replaced it. A change taken back gives the figures of before.
TEST(OlderOrders, APackagePickedAndTakenOffUnderACaseTypeWithoutRatesGivesTheFiguresOfBefore) {
    for (const int window : {1, 3}) {
        SCOPED_TRACE(window);
        testsupport::checkProperty(1, 1, [window] {
            Desk d;
            prepare(d, QStringLiteral("ZURB"), window, false);
            ui::ResponderScope answers(d.clerk);
            d.open(d.claims[0]);
            RC_ASSERT(d.w != nullptr);
            auto* catastrophic = d.control<QRadioButton>("optCatastrophic");
            RC_ASSERT(catastrophic != nullptr || window == 3);
            if (catastrophic != nullptr) catastrophic->click();
            const QStringList before = figures(*d.w);
            auto* list = packageList(d);
            RC_ASSERT(list != nullptr);
            pickListRow(list, 1);
            RC_ASSERT(figures(*d.w) != before);
            pickListRow(list, list->findText(QStringLiteral("NONE")));
            d.check();
            if (figures(*d.w) != before)
                RC_FAIL(QStringLiteral("taken back: %1, before: %2")
                            .arg(figures(*d.w).join(u' '), before.join(u' '))
                            .toStdString());
            d.close();
        });
    }
}

// A claim of a second-generation window saved with a share the clerk typed, the patient's share
// beside it left as it stood (it does not follow a typed share here), opened again on `d.w`.
// Where the save waits for a slashing, one that tags nothing comes first. Returns the figures saved.
QStringList savedWithTypedShare(Desk& d, int row, const QString& amount, int package) {
    d.open(d.claims[0]);
    RC_ASSERT(d.w != nullptr);
    if (package >= 0) {
        auto* list = packageList(d);
        RC_ASSERT(list != nullptr);
        pickListRow(list, package % list->count());
    }
    if (d.control<QPushButton>("cmdSave") == nullptr) RC_ASSERT(d.slash(-1));
    auto* grid = d.control<ui::EntryGrid>("geCompute");
    RC_ASSERT(grid != nullptr && grid->isEditable(row, 2));
    typeInto(grid, row, 2, amount);
    const QStringList typed = figures(*d.w);
    RC_ASSERT(std::abs(cellAmount(grid->TextMatrix(row, 1)) - cellAmount(grid->TextMatrix(row, 2)) -
                       cellAmount(grid->TextMatrix(row, 3))) > 0.005);
    d.control<QPushButton>("cmdSave")->click();
    QApplication::processEvents();
    RC_ASSERT(!d.w->isVisible());
    d.w = nullptr;
    d.open(d.claims[0]);
    RC_ASSERT(d.w != nullptr);
    d.checkShowsStored();
    RC_ASSERT(figures(*d.w) == typed);
    return typed;
}

// Found in generated orders (the demo's site, the hospital slashing, the second-generation
// in-patient window): a package picked, 450.00 typed as room and board's share and saved stored
// the patient's share beside it as it stood, 2,100.00 of the 3,000.00 bill. The claim opened again
// waits for a slashing; one that tagged nothing left every share as saved, yet the patient's share
// was worked out again, and the untouched save stored 2,550.00. A slashing that leaves a saved
// share as it was leaves the patient's share saved beside it: an untouched save stores nothing
// new. The out-patient window of the generation, where the clerk runs such a slashing, the same.
TEST(OlderOrders, ASlashingThatChangesNoSavedShareKeepsThePatientShareSavedBesideIt) {
    for (const int window : {1, 3}) {
        SCOPED_TRACE(window);
        testsupport::checkProperty(1, 1, [window] {
            Desk d;
            prepare(d, QString(), window, true);
            const slashing_clerk::SlashingWindowOpens slashingWindow;
            ui::ResponderScope answers(d.clerk);
            const QStringList typed = savedWithTypedShare(d, 1, QStringLiteral("450"), 4);
            const QStringList saved = savedClaim(d, d.claims[0]);
            RC_ASSERT(d.slash(-1));
            if (figures(*d.w) != typed)
                RC_FAIL(QStringLiteral("after a slashing that tagged nothing: %1, saved: %2")
                            .arg(figures(*d.w).join(u' '), typed.join(u' '))
                            .toStdString());
            d.control<QPushButton>("cmdSave")->click();
            QApplication::processEvents();
            RC_ASSERT(!d.w->isVisible());
            d.w = nullptr;
            if (savedClaim(d, d.claims[0]) != saved)
                RC_FAIL(QStringLiteral("saved untouched: %1, saved before: %2")
                            .arg(savedClaim(d, d.claims[0]).join(u' '), saved.join(u' '))
                            .toStdString());
        });
    }
}

// Each generated order runs at one of the four sites (the demo's own, ZQ, GWA, ZURB with its credit
// memo and operation class), where the hospital slashes or not, in one of the four older windows.
TEST(OlderOrders, TheOlderWindowsHoldTheirRulesInEveryOrderOfAClerksSteps) {
    testsupport::checkProperty(60, 40, [] {
        const QString site = QString::fromLatin1(*rc::gen::element("", "ZQ", "GWA", "ZURB"));
        const int window = *testsupport::pick(0, 4);
        const bool slashes = *rc::gen::arbitrary<bool>();
        RC_TAG(site.isEmpty() ? std::string("DEMO") : site.toStdString(), window, slashes);
        walk(site, window, slashes);
    });
}

// Found in generated orders (ZQ, the second-generation out-patient window): under a case type
// without rates the figures worked out at the opening stand; another member type, without rates
// there too, shows what a window opened under it shows (nothing saved: no shares), and the member
// type taken back showed no shares either where 2,000.00 and 800.00 stood before. Taken back at
// once, nothing else changed, it gives back the figures of before, in each older window.
TEST(OlderOrders, AMemberTypeTakenBackUnderACaseTypeWithoutRatesGivesTheFiguresOfBefore) {
    for (const int window : {0, 1, 2, 3}) {
        SCOPED_TRACE(window);
        testsupport::checkProperty(1, 1, [window] {
            Desk d;
            prepare(d, QStringLiteral("ZQ"), window, false);
            ui::ResponderScope answers(d.clerk);
            d.open(d.claims[0]);
            RC_ASSERT(d.w != nullptr);
            auto* catastrophic = d.control<QRadioButton>("optCatastrophic");
            RC_ASSERT(catastrophic != nullptr);
            catastrophic->click();
            d.check();
            auto* types = d.control<QComboBox>("cmbType");
            RC_ASSERT(types != nullptr && types->count() > 1);
            const int before = types->currentIndex();
            const QStringList shares = column(*d.w, 2);
            d.takenBack(
                [&] {
                    pickListRow(types, before == 1 ? 0 : 1);
                    RC_ASSERT(column(*d.w, 2) != shares);
                    return true;
                },
                [&] {
                    pickListRow(types, before);
                    return true;
                },
                true);
            d.close();
        });
    }
}

// Found in generated orders (ZURB, the hospital slashing, the first-generation in-patient window):
// a claim saved after a slashing given back, opened again, another case type chosen (catastrophic)
// and the saved figures kept rather than computed under it, then a slashing: drugs and others
// followed that case type's rates, 0.00. A day less and back then showed the saved 2,000.00 and
// 1,000.00 again, undoing what the slashing worked out (the first-generation out-patient window
// the same by a member type and back: 0.00 then 700.00). A slashing holds the figures the clerk
// kept to what it leaves eligible, as it holds a share he chose, and a step taken back gives the
// figures of before: each older window, by a day and by a member type. Where the slashing gives
// back what the claim was saved cut over (ZQ: others cut at the save, Refresh ticked under
// intensive), the share is worked out again, as the step showing the saved computation works it
// out: 1,000.00, not the 0.00 saved.
TEST(OlderOrders, AStepTakenBackAfterASlashingUnderAnotherCaseTypeGivesTheFiguresOfBefore) {
    struct Case {
        const char* site;
        int window;
        int savedCut;          // the item cut when the claim was saved; none: one cut and given back
        const char* caseType;  // chosen at the next opening
        bool days;             // else another member type and back
    };
    const Case cases[] = {{"ZURB", 0, -1, "optCatastrophic", true},  {"ZURB", 1, -1, "optCatastrophic", true},
                          {"ZURB", 0, -1, "optCatastrophic", false}, {"ZURB", 1, -1, "optCatastrophic", false},
                          {"ZURB", 2, -1, "optCatastrophic", false}, {"ZURB", 3, -1, "optCatastrophic", false},
                          {"ZQ", 0, 3, "optIntensive", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + std::to_string(c.window) + (c.days ? " days" : " member type"));
        testsupport::checkProperty(1, 1, [c] {
            Desk d;
            prepare(d, QString::fromLatin1(c.site), c.window, true);
            const slashing_clerk::SlashingWindowOpens slashingWindow;
            ui::ResponderScope answers(d.clerk);
            d.open(d.claims[0]);
            RC_ASSERT(d.w != nullptr);
            if (!d.slash(-1)) {
                auto* ordinary = d.control<QRadioButton>("optOrdinary");
                RC_ASSERT(ordinary != nullptr);
                ordinary->click();
                RC_ASSERT(d.slash(-1));
            }
            if (c.savedCut >= 0) {
                RC_ASSERT(d.slash(c.savedCut));
            } else {
                RC_ASSERT(d.slash(0));
                RC_ASSERT(d.slash(0));
            }
            auto* save = d.control<QPushButton>("cmdSave");
            RC_ASSERT(save != nullptr);
            save->click();
            QApplication::processEvents();
            RC_ASSERT(!d.w->isVisible());
            d.w = nullptr;
            d.open(d.claims[0]);
            RC_ASSERT(d.w != nullptr);
            auto* other = d.control<QRadioButton>(c.caseType);
            RC_ASSERT(other != nullptr);
            other->click();
            d.check();
            RC_ASSERT(d.slash(0, true));
            d.check();
            const auto press = [&](const char* button) {
                auto* b = d.control<QToolButton>(button);
                RC_ASSERT(b != nullptr);
                b->click();
                return true;
            };
            auto* types = d.control<QComboBox>("cmbType");
            RC_ASSERT(c.days || (types != nullptr && types->count() > 1));
            const int type = c.days ? 0 : types->currentIndex();
            d.takenBack(
                [&] {
                    if (c.days) return press("UpDownDown");
                    pickListRow(types, type == 0 ? 1 : 0);
                    return true;
                },
                [&] {
                    if (c.days) return press("UpDownUp");
                    pickListRow(types, type);
                    return true;
                },
                true);
            d.close();
        });
    }
}

// Found in generated orders (ZURB, the second-generation in-patient window): a claim saved with the
// rates' O.R. (1,500.00), opened again, the minor operation class chosen (1,200.00), then another
// member type and back: the step showed the saved computation again, O.R. 1,500.00 beside the
// minor class, and a save would have stored that. A step that shows the saved computation
// again holds the O.R. to the class the clerk chose: by a member type and by a day.
TEST(OlderOrders, AStepShowingTheSavedComputationKeepsTheOperationClassChosen) {
    for (const bool days : {false, true}) {
        SCOPED_TRACE(days ? "days" : "member type");
        testsupport::checkProperty(1, 1, [days] {
            Desk d;
            prepare(d, QStringLiteral("ZURB"), 1, false);
            ui::ResponderScope answers(d.clerk);
            d.open(d.claims[0]);
            RC_ASSERT(d.w != nullptr);
            auto* save = d.control<QPushButton>("cmdSave");
            RC_ASSERT(save != nullptr);
            save->click();
            QApplication::processEvents();
            RC_ASSERT(!d.w->isVisible());
            d.w = nullptr;
            d.open(d.claims[0]);
            RC_ASSERT(d.w != nullptr);
            auto* minor = d.control<QRadioButton>("optMinor");
            RC_ASSERT(minor != nullptr && !minor->isChecked());
            minor->click();
            d.check();
            auto* types = d.control<QComboBox>("cmbType");
            RC_ASSERT(types != nullptr && types->count() > 1);
            const int type = types->currentIndex();
            const auto press = [&](const char* button) {
                auto* b = d.control<QToolButton>(button);
                RC_ASSERT(b != nullptr);
                b->click();
                return true;
            };
            d.takenBack(
                [&] {
                    if (days) return press("UpDownDown");
                    pickListRow(types, type == 0 ? 1 : 0);
                    return true;
                },
                [&] {
                    if (days) return press("UpDownUp");
                    pickListRow(types, type);
                    return true;
                },
                true);
            d.close();
        });
    }
}

// On a claim without a package, a share the clerk typed stays through a package picked and taken
// off again at once: the window gives back the figures of before the pick, and the save stores
// them. Showing the saved (else the rates') shares again dropped the typing: the out-patient
// window's drugs typed 450.00 came back as the rates' 2,000.00.
TEST(OlderOrders, AShareTypedWithoutAPackageStaysThroughAPackagePickedAndTakenOff) {
    for (const char* site : {"", "ZQ", "GWA", "ZURB"})
        for (const int window : {1, 3}) {
            SCOPED_TRACE(std::string("site ") + site + ", window " + std::to_string(window));
            testsupport::checkProperty(1, 1, [site, window] {
                Desk d;
                prepare(d, QString::fromLatin1(site), window, false);
                ui::ResponderScope answers(d.clerk);
                d.open(d.claims[0]);
                RC_ASSERT(d.w != nullptr);
                auto* grid = d.control<ui::EntryGrid>("geCompute");
                RC_ASSERT(grid != nullptr && grid->isEditable(1, 2));
                typeInto(grid, 1, 2, QStringLiteral("450"));
                const QStringList before = figures(*d.w);
                auto* list = packageList(d);
                RC_ASSERT(list != nullptr);
                pickListRow(list, 1);
                RC_ASSERT(figures(*d.w) != before);
                pickListRow(list, list->findText(QStringLiteral("NONE")));
                if (figures(*d.w) != before)
                    RC_FAIL(QStringLiteral("taken back: %1, before: %2")
                                .arg(figures(*d.w).join(u' '), before.join(u' '))
                                .toStdString());
                // Saved where the window offers Save again ("NONE" leaves the in-patient window's
                // commands to the slashing): the claim stores the figures shown.
                auto* save = d.control<QPushButton>("cmdSave");
                if (save == nullptr) return d.close();
                save->click();
                QApplication::processEvents();
                RC_ASSERT(!d.w->isVisible());
                d.w = nullptr;
                d.open(d.claims[0]);
                RC_ASSERT(d.w != nullptr);
                d.checkShowsStored();
                RC_ASSERT(figures(*d.w) == before);
                d.close();
            });
        }
}
