#pragma once

// The four computation windows before the case rates, driven as a clerk drives them for the generated
// orders of his steps and the cases those orders found: the desk (a site's hospital, a window and its
// two claims), what it checks after every step, and what a save of a claim stored.

#include <QApplication>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "../OlderWindows.h"
#include "../SlashingClerk.h"
#include "computation/frmManualComputation.h"
#include "platform/db/ClaimStamp.h"
#include "platform/ui/Dialogs.h"
#include "shared/ClaimLookups.h"
#include "support/Property.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>
#include <rapidcheck.h>

namespace older_orders {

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
inline QStringList figures(QDialog& w) {
    auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
    QStringList out;
    for (int row = 1; row < grid->Rows(); ++row)
        for (int col = 1; col <= 3; ++col)
            out << QString::number(cellAmount(grid->TextMatrix(row, col)), 'f', 2);
    return out;
}

// Each doctor's code and insurer fee, in the grid's order.
inline QStringList fees(QDialog& w) {
    auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geDoctor"));
    QStringList out;
    for (int row = 1; row < grid->Rows(); ++row)
        if (!grid->TextMatrix(row, 0).trimmed().isEmpty())
            out << grid->TextMatrix(row, 0).trimmed() + u':' +
                       QString::number(cellAmount(grid->TextMatrix(row, 3)), 'f', 2);
    return out;
}

// Fails, naming the rows that came and went, where a claim's rows are not as they were.
inline void sameRows(const QStringList& now, const QStringList& before, const QString& claim) {
    if (now == before) return;
    QStringList moved;
    for (const QString& row : before)
        if (!now.contains(row)) moved << QStringLiteral("was ") + row;
    for (const QString& row : now)
        if (!before.contains(row)) moved << QStringLiteral("now ") + row;
    RC_FAIL(QStringLiteral("the rows of %1 moved: %2")
                .arg(claim, moved.join(QStringLiteral("; ")))
                .toStdString());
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
    std::map<QString, QStringList> atOpening;              // every claim's rows as the opening found them
    bool typed = false;                                    // the clerk typed a share in this opening
    bool typedFee = false;                                 // ... or a doctor's fee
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
        for (const char* base :
             {"Medicare", "Patient_Data", "Billing", "Build_File", "Station", "Inventory"}) {
            const db::Recordset rs = f().db().query(
                QStringLiteral(
                    "SELECT m.name FROM %1.sqlite_schema m WHERE m.type = 'table' AND EXISTS (SELECT 1 "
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
            const db::Recordset columns = f().db().query(
                QStringLiteral("SELECT name, pk, upper(type) FROM pragma_table_info(?, ?)"), {table, base});
            QStringList names, values;
            for (int c = 0; c < columns.recordCount(); ++c) {
                const QString name = columns.at(c, 0).toText();
                if (columns.at(c, 1).toInt() == 1 && columns.at(c, 2).toText() == QLatin1String("INTEGER"))
                    continue;
                names << QStringLiteral("\"%1\"").arg(name);
                values << (name.compare(QLatin1String("IDNum"), Qt::CaseInsensitive) == 0
                               ? QStringLiteral("?1")
                               : names.last());
            }
            f().db().execute(
                QStringLiteral("INSERT INTO %1.\"%2\" (%3) SELECT %4 FROM %1.\"%2\" WHERE IDNum = ?2")
                    .arg(base, table, names.join(u','), values.join(u',')),
                {copy, claim});
        }
    }

    // Every row of every table that holds the claim's rows, all columns; the slashing's work tables
    // (the clerk's copy and what it leaves eligible) and the statement of account, which follows
    // them, apart with `slashing` false: a slashing stays when the window closes unsaved.
    QStringList stored(const QString& claim, bool slashing = true) {
        QStringList out;
        for (const auto& [base, table] : claimTables) {
            if (!slashing && (table.contains(QLatin1String("Compensable"), Qt::CaseInsensitive) ||
                              table.compare(QLatin1String("tbMedSOA"), Qt::CaseInsensitive) == 0))
                continue;
            const db::Recordset rs = f().db().query(
                QStringLiteral("SELECT * FROM %1.\"%2\" WHERE IDNum = ? ORDER BY rowid").arg(base, table),
                {claim});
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

    // The window opened on the walk's first claim.
    void openFirst() {
        open(claims[0]);
        RC_ASSERT(w != nullptr);
    }

    // Save pressed, where it is on: the save closes the window.
    void saveAndClose() {
        auto* save = control<QPushButton>("cmdSave");
        RC_ASSERT(save != nullptr);
        save->click();
        QApplication::processEvents();
        RC_ASSERT(!w->isVisible());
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
            if (claim != shown || w == nullptr)
                sameRows(stored(claim, claim != shown), atOpening[claim], claim);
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
            const double fee = cellAmount(doctors->TextMatrix(r, 3)),
                         actual = cellAmount(doctors->TextMatrix(r, 2));
            if (credited) RC_ASSERT(fee == 0);
            if (actual > 0) RC_ASSERT(fee <= actual + 0.005);
        }
        saveReachable();
    }

    // From every state the clerk can reach Save: it is on, or what it waits for is his to do (the
    // slashing, the manual allocation, the case type not yet chosen).
    void saveReachable() {
        if (control<QPushButton>("cmdSave") != nullptr || control<QPushButton>("cmdSlashing") != nullptr ||
            control<QPushButton>("cmdManual") != nullptr)
            return;
        static const char* cases[] = {"optOrdinary", "optIntensive", "optCatastrophic", "optD"};
        bool chosen = false, offered = false;
        for (const char* name : cases) {
            auto* o = w->findChild<QRadioButton*>(QString::fromLatin1(name));
            chosen = chosen || o->isChecked();
            offered = offered || control<QRadioButton>(name) != nullptr;
        }
        if (offered && !chosen) return;
        QStringList commands;
        for (const char* name : {"cmdSave", "cmdSlashing", "cmdManual", "cmdPrint34"}) {
            auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
            commands << QStringLiteral("%1 %2").arg(QString::fromLatin1(name),
                                                 b == nullptr            ? QStringLiteral("none")
                                                 : !b->isVisibleTo(w)   ? QStringLiteral("hidden")
                                                 : b->isEnabled()       ? QStringLiteral("on")
                                                                        : QStringLiteral("off"));
        }
        RC_FAIL(QStringLiteral("%1: no road to Save (%2)").arg(shown, commands.join(u',')).toStdString());
    }

    // The manual allocation, where the window offers it: the clerk allocates as the window proposes
    // and closes it (with `allocating` false, closes it as it stands).
    bool allocate(bool allocating = true) {
        auto* manual = control<QPushButton>("cmdManual");
        if (manual == nullptr) return false;
        computation::openings().manualAllocation = [this, allocating](const computation::AllocationRequest& r) {
            if (allocating) allocateAsProposed(r);
            return true;
        };
        manual->click();
        computation::openings().manualAllocation = nullptr;
        QApplication::processEvents();
        return true;
    }

    // What the clerk allocates of the amount the window proposes: each billed item beside room and
    // board its amount, in the bill's order, until the amount is used up; his allocation of before
    // replaced, so that allocating again stores the same.
    void allocateAsProposed(const computation::AllocationRequest& r) {
        // Stored as the allocation window stores it: the computation that opened it goes on from its write.
        db::ClaimStamp own =
            db::takeClaimStamp(f().db(), r.IdNum, computation::frmManualComputation::instance().handedStamp());
        db::writeKeepingClaimStamp(f().db(), own, [&] { storeAllocation(r); });
    }
    void storeAllocation(const computation::AllocationRequest& r) {
        f().db().execute(
            "DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND RefNum IS NULL AND SlashedDate IS NULL",
            {r.IdNum});
        const db::Recordset items = f().db().query(
            QStringLiteral("SELECT RevenueID, ItemID, Amount FROM %1 WHERE IDNum = ? AND RevenueID <> 'RA' ORDER BY rowid")
                .arg(inPatient() ? QLatin1String("Billing.tbBillDailyBill") : QLatin1String("Billing.tbBillOPDailyOut")),
            {r.IdNum});
        double left = std::round(r.PackageAmount * 100) / 100;
        for (int k = 0; k < items.recordCount() && left >= 0.005; ++k) {
            const double amount = std::min(left, std::round(items.at(k, 2).toDouble() * 100) / 100);
            if (amount < 0.005) continue;
            f().db().execute(
                "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, Quantity, "
                "UserID) VALUES (?, ?, ?, '', ?, 0, ?)",
                {r.IdNum, items.at(k, 0).toText(), items.at(k, 1).toText(), amount,
                 f().context().userSession().EmployeeCode()});
            left -= amount;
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
        const bool clerksPatientShare = fromRates && second() &&
                                        !f().context().settings.isAllowPatientAutomaticCompute &&
                                        typedSaved[shown];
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
            "SELECT HBRoomBoard, HBDrug, HBOthers, HBOR, MedRoomBoard, MedDrug, MedOthers, MedOR, "
            "PatRoomBoard, "
            "PatDrug, PatOthers, PatOR, ifnull(CaseType, ''), ifnull(OperationType, ''), ifnull(PackageID, "
            "1), "
            "(SELECT ifnull(max(CMNumber), '') FROM Medicare.tbMedCM WHERE IdNum = ?1), (SELECT MemberType "
            "FROM "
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
            const bool workedOutAgain = slashes && kept && !basis.isNull() &&
                                        rs.at(0, 15).toText().trimmed().isEmpty() &&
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
                    RC_ASSERT(std::abs(cellAmount(doctors->TextMatrix(r, 3)) - fees.at(k, 1).toDouble()) <
                              0.005);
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
            "SELECT ifnull(CaseType, ''), ifnull(OperationType, ''), ifnull(PackageID, 1), (SELECT "
            "ifnull(max(CMNumber), "
            "'') FROM Medicare.tbMedCM WHERE IdNum = ?1), (SELECT MemberType FROM Medicare.tbMedPatient "
            "WHERE IDNum = "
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
                if (memo->isChecked())
                    QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("txtCM")), rs.at(0, 3).toText());
            }
        // At the site that allocates by hand the save may wait for the allocation, as in the walk.
        if (control<QPushButton>("cmdSave") == nullptr) allocate();
        auto* save = control<QPushButton>("cmdSave");
        if (save == nullptr)
            RC_FAIL(QStringLiteral("%1: no Save in the fresh window").arg(claim).toStdString());
        save->click();
        QApplication::processEvents();
        RC_ASSERT(!w->isVisible());
        w = nullptr;
    }
};

// What a save of the claim stored: its shares, package, choices and late code, its memo's number
// and amounts, each doctor's insurer fee, and the insurer share posted to the bill.
inline QStringList savedClaim(Desk& d, const QString& claim) {
    const QString bill = d.inPatient() ? QStringLiteral("Billing.tbBillDailyBill")
                                       : QStringLiteral("Billing.tbBillOPDailyOut");
    const db::Recordset rs =
        d.f().db().query(QStringLiteral("SELECT 'shares', MedRoomBoard, MedDrug, MedOthers, MedOR, "
                                        "PatRoomBoard, PatDrug, PatOthers, PatOR, "
                                        "ifnull(PackageID, 1), ifnull(CaseType, ''), ifnull(OperationType, "
                                        "''), ifnull(LateSubmission, '') "
                                        "FROM Medicare.tbMedActual WHERE IDNum = ?1 UNION ALL SELECT 'memo', "
                                        "CMNumber, RoomBoard, Drug, Others, "
                                        "OR_, '', '', '', '', '', '', '' FROM Medicare.tbMedCM WHERE IdNum = "
                                        "?1 UNION ALL SELECT 'doctor', "
                                        "DocCode, ifnull(MedicarePF, 0), '', '', '', '', '', '', '', '', '', "
                                        "'' FROM Medicare.tbMedDoctors "
                                        "WHERE IDNum = ?1 UNION ALL SELECT 'posted', ifnull(sum(Amount), 0), "
                                        "'', '', '', '', '', '', '', '', '', "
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

// The package list of a second-generation window, where the clerk can use it.
inline QComboBox* packageList(Desk& d) {
    auto* list = d.control<QComboBox>(d.inPatient() ? "cmbpackage0" : "cmbPackage0");
    return list != nullptr && list->count() > 0 ? list : nullptr;
}

// One generated order at one site in one window: a fresh hospital, a second claim of the window's
// kind billed as the first, and the steps.
inline void prepare(Desk& d, const QString& site, int window, bool slashes) {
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

// The claim saved under the list's first package and opened again; returns the package's spread of
// the insurer's column as it was saved.
inline QStringList savedUnderAPackage(Desk& d) {
    d.openFirst();
    auto* list = packageList(d);
    RC_ASSERT(list != nullptr);
    pickListRow(list, 1);
    const QStringList spread = column(*d.w, 2);
    d.saveAndClose();
    d.openFirst();
    return spread;
}

// The list's first package picked (the figures change), then "NONE": the figures of `before` come
// back. `checked`: what holds after every step is checked once the package is off.
inline void aPackagePickedAndTakenOff(Desk& d, const QStringList& before, bool checked) {
    auto* list = packageList(d);
    RC_ASSERT(list != nullptr);
    pickListRow(list, 1);
    RC_ASSERT(figures(*d.w) != before);
    pickListRow(list, list->findText(QStringLiteral("NONE")));
    if (checked) d.check();
    if (figures(*d.w) != before)
        RC_FAIL(QStringLiteral("taken back: %1, before: %2")
                    .arg(figures(*d.w).join(u' '), before.join(u' '))
                    .toStdString());
}

// Three packages more beside the fixture's, so that the list offers a seventh: the cataract package.
inline void sevenPackages(Desk& d) {
    d.f().db().executeScript(R"(
        INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, MedDrugs, MedOthers,
          MedOR, Status, isACR, IsAllowSlashing, isZBenefit) VALUES
          (31, 'HERNIA', 5000, 1000, 0, 2000, 1000, 1000, 1, 0, 0, 0),
          (32, 'MALARIA', 5000, 1000, 0, 2000, 1000, 1000, 1, 0, 1, 0),
          (33, 'TONSILLECTOMY', 5000, 1000, 0, 2000, 1000, 1000, 1, 0, 0, 0),
          (34, 'CATARACT', 5000, 1000, 0, 2000, 1000, 1000, 1, 0, 0, 0);
    )");
}

// The insurer shares the window shows, as amounts.
inline QStringList sharesShown(Desk& d) {
    QStringList out;
    for (const QString& share : column(*d.w, 2)) out << QString::number(cellAmount(share), 'f', 2);
    return out;
}

}  // namespace older_orders
