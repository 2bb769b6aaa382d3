#pragma once

// What the case-rate orders' tests share: the clerk's answers, the two case-rate windows seen through
// the controls a clerk uses, the claim under test with the checks that hold after every step (Sut),
// the steps of the generated orders and the walks over them (holdInEveryOrder, takenBackInEveryOrder),
// the claim's untouched twin, and the readers of what a claim stores.
//
// The case-rate computation windows, in- and out-patient, driven by generated sequences of the
// steps a clerk can take in them on the demo hospital of a site: pick what a case rate's list
// shows, choose a row of the look-up (typing a repetition where the row may repeat), click into
// the grid and leave it, retype a share as it stands or type another, change the member type, the
// days or the operation class, tick Credit Memo, slash in the slashing window (an item cut, or one
// cut before given back; with Refresh ticked or not), save, close without saving, open another
// claim. After every step and every save it checks what holds in any order.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "SiteDemo.h"
#include "SlashingClerk.h"
#include "support/ClerkReach.h"
#include "support/DistributedItems.h"
#include "adjustments/ItemGrid.h"
#include "adjustments/frmPHICAmountNew.h"
#include "adjustments/frmNewSlashing.h"
#include "adjustments/frmSlashing.h"
#include "adjustments/frmSlashingNew.h"
#include "computation/CaseRateLists.h"
#include "computation/ComputationOpenings.h"
#include "computation/ComputationRules.h"
#include "computation/computation_store.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/CaseRateAmounts.h"
#include "shared/ClaimLookups.h"
#include "shared/clsNewRates.h"
#include "support/Property.h"
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/state.h>
#include <sqlite3.h>

namespace case_rate_orders {

using computation::cellAmount;
namespace caserates = computation::caserates;
using computation_tests::SiteDemo;

// The clerk's answers: Yes to every question (the credit memo, a days warning), Ok to a notice;
// the case-rate look-up and the slashing window are worked by the step that opened them. In the
// slashing window the clerk works on his own copy of the items, not another clerk's.
class Clerk : public ui::Responder {
  public:
    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        if (r.buttons == ui::Buttons::Ok) return ui::Answer::Ok;
        if (r.text.startsWith(QLatin1String("Items already been post by"))) return ui::Answer::No;
        // The distribution saved: no print of it.
        if (r.text.startsWith(QLatin1String("Successfully saved"))) return ui::Answer::No;
        if (keepsStoredAmounts && r.text.startsWith(QLatin1String("Do you want to compute under ")))
            return ui::Answer::No;
        return ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        if (const auto slashed = hands.showModal(d)) return *slashed;
        if (d.objectName() == QLatin1String("frmPHICAmountNew") && distributes) {
            // The clerk distributes the insurer's share over the items and saves it.
            auto& w = static_cast<adjustments::frmPHICAmountNew&>(d);
            d.show();
            QApplication::processEvents();
            if (w.cmdDistribute->isEnabled()) w.cmdDistribute->click();
            if (w.cmdSave->isEnabled()) w.cmdSave->click();
            if (d.isVisible()) d.hide();
            return QDialog::Accepted;
        }
        if (d.objectName() != QLatin1String("frmLookUp") || !lookUp) return QDialog::Rejected;
        d.setResult(QDialog::Rejected);
        d.show();
        QApplication::processEvents();
        lookUp(static_cast<computation::frmLookUp&>(d));
        if (d.isVisible()) d.hide();
        return d.result();
    }
    QStringList told;
    std::function<void(computation::frmLookUp&)> lookUp;
    bool distributes = false;  // the distribution window opened is worked, else closed
    slashing_clerk::SlashingHands hands;
    // Where the window offers to compute a saved claim under another case type, he keeps the
    // stored amounts.
    bool keepsStoredAmounts = false;
};

class Window;
inline void typeShare(Window& w, int row, double figure);

// One of the two windows, seen through the controls the steps use.
class Window {
  public:
    virtual ~Window() = default;
    virtual bool open(const QString& idNum) = 0;
    // The clerk presses Close and answers Yes to whether to leave.
    void closeWithoutSaving() {
        close()->click();
        QApplication::processEvents();
    }
    virtual QPushButton* close() = 0;
    virtual QPushButton* slashing() = 0;
    virtual QPushButton* distribute() = 0;
    virtual QCheckBox* refresh() = 0;
    virtual bool saved() const = 0;
    virtual QDialog& dialog() = 0;
    virtual QComboBox* names(int slot) = 0;
    virtual QComboBox* ids(int slot) = 0;
    virtual QPushButton* lookUp(int slot) = 0;
    virtual ui::EntryGrid* grid() = 0;
    // The doctors' grid: code, name, actual fee and the insurer's fee in columns 0 to 3.
    virtual ui::EntryGrid* doctors() = 0;
    virtual int rows() const = 0;
    virtual QPushButton* save() = 0;
    // A control outside the grid the clerk can always click.
    virtual QWidget* outside() = 0;
    virtual QCheckBox* creditMemo() = 0;
    virtual QLineEdit* creditMemoNumber() = 0;
    virtual QComboBox* memberType() = 0;
    // The case type option checked (ordinary, intensive, catastrophic, D), -1 none.
    virtual int caseOption() const = 0;
    virtual std::array<int, 2> multipliers() const = 0;
    // The code each case rate is sent with and the amount its box shows.
    virtual std::array<QString, 2> codes() const = 0;
    virtual std::array<QString, 2> amounts() = 0;
    virtual bool caseRatesDriveGrid() const = 0;
    // Whether the window's Cataract option shows "Yes".
    virtual bool cataract() const = 0;
    // The in-patient window's days and operation class; none out-patient.
    virtual QLineEdit* days() { return nullptr; }
    virtual QToolButton* daysUp() { return nullptr; }
    virtual QToolButton* daysDown() { return nullptr; }
    virtual QRadioButton* operation(int) { return nullptr; }
    // The in-patient window's cataract option ("Yes" or "No") and Part 3 and 4; none out-patient.
    virtual QRadioButton* cataractOption(bool) { return nullptr; }
    virtual QPushButton* part34() { return nullptr; }
};

template <class W>
class WindowOf : public Window {
  public:
    static constexpr bool inPatient = std::is_same_v<W, computation::frmMedComputationACR>;
    W& w() const { return W::instance(); }
    bool open(const QString& idNum) override {
        w().setIdNum(idNum);
        if (!w().Open()) return false;
        w().show();
        w().activateWindow();
        QApplication::processEvents();
        return true;
    }
    QPushButton* close() override {
        if constexpr (inPatient)
            return w().cmdClose;
        else
            return w().cmdCancel;
    }
    QPushButton* slashing() override { return w().cmdSlashing; }
    QPushButton* distribute() override { return w().cmdDistribute; }
    QCheckBox* refresh() override {
        if constexpr (inPatient)
            return w().ChkRecompute;
        else
            return w().chkRecompute;
    }
    bool saved() const override { return w().SavedEntry(); }
    QDialog& dialog() override { return w(); }
    QComboBox* names(int slot) override {
        if constexpr (inPatient)
            return w().cmbpackage[slot];
        else
            return w().cmbPackage[slot];
    }
    QComboBox* ids(int slot) override { return w().cmbPackageID[slot]; }
    QPushButton* lookUp(int slot) override { return w().cmdLookPackage[slot]; }
    ui::EntryGrid* grid() override { return w().geCompute; }
    ui::EntryGrid* doctors() override { return w().geDoctor; }
    int rows() const override { return inPatient ? 4 : 3; }
    QPushButton* save() override { return w().cmdSave; }
    QWidget* outside() override {
        if constexpr (inPatient)
            return w().cmdCalculator;
        else
            return w().cmdCharges;
    }
    QCheckBox* creditMemo() override { return w().chkCM; }
    QLineEdit* creditMemoNumber() override { return w().txtCM; }
    QComboBox* memberType() override { return w().cmbType; }
    int caseOption() const override {
        const QRadioButton* options[] = {w().optOrdinary, w().optIntensive, w().optCatastrophic, w().optD};
        for (int k = 0; k < 4; ++k)
            if (options[k] != nullptr && options[k]->isChecked()) return k;
        return -1;
    }
    std::array<int, 2> multipliers() const override {
        return {w().FirstProcMultiplier(), w().SecondProcMultiplier()};
    }
    std::array<QString, 2> codes() const override { return {w().FirstICDRVS(), w().SecondICDRVS()}; }
    std::array<QString, 2> amounts() override {
        return {w().txtTotalPackageAmount[0]->currentText(), w().txtTotalPackageAmount[1]->currentText()};
    }
    bool caseRatesDriveGrid() const override { return w().caseRatesDriveGrid(); }
    bool cataract() const override { return w().optCataract[0]->isChecked(); }
    QLineEdit* days() override {
        if constexpr (inPatient) return w().txtDays;
        return nullptr;
    }
    QToolButton* daysUp() override {
        if constexpr (inPatient) return w().UpDownUp;
        return nullptr;
    }
    QToolButton* daysDown() override {
        if constexpr (inPatient) return w().UpDownDown;
        return nullptr;
    }
    QRadioButton* operation(int k) override {
        if constexpr (inPatient) return k == 0 ? w().optMajor : k == 1 ? w().optMedium : w().optMinor;
        return nullptr;
    }
    QRadioButton* cataractOption(bool yes) override {
        if constexpr (inPatient) return w().optCataract[yes ? 0 : 1];
        return nullptr;
    }
    QPushButton* part34() override {
        if constexpr (inPatient) return w().cmdPrint34;
        return nullptr;
    }
};

// Types `text` into a cell of a grid as the clerk does, key by key, presses Enter and leaves the
// grid for `outside`.
inline void typeIntoCell(ui::EntryGrid* g, int row, int col, const QString& text, QWidget* outside) {
    g->setFocus();
    QApplication::processEvents();
    g->setRow(row);
    g->setCol(col);
    for (const QChar ch : text) {
        QWidget* target =
            g->isEditing() ? g->findChild<QLineEdit*>("entryGridEditor") : static_cast<QWidget*>(g);
        QTest::keyClicks(target, QString(ch));
    }
    if (auto* editor = g->findChild<QLineEdit*>("entryGridEditor"); editor && g->isEditing())
        QTest::keyClick(editor, Qt::Key_Return);
    outside->setFocus();
    QApplication::processEvents();
}

// Types a figure as the share of a grid row where the grid takes one, and leaves the grid.
inline void typeShare(Window& w, int row, double figure) {
    ui::EntryGrid* g = w.grid();
    if (!g->isEnabled() || !g->AllowEdit()) return;
    typeIntoCell(g, row, 2, QString::number(figure, 'f', 2), w.outside());
}

// "NONE" chosen in a slot's list as the clerk's click chooses it; false where the list has none.
inline bool chooseNone(Window& w, int slot) {
    const int none = w.names(slot)->findText(QStringLiteral("NONE"));
    if (none < 0) return false;
    w.names(slot)->setCurrentIndex(none);
    emit w.names(slot)->activated(none);
    return true;
}

// A case-rate generation claim of the demo and the window that computes it.
struct Claim {
    QString idNum;
    bool outPatient = false;
};

// What a claim has stored of its computation, as text, and its share posted to its bill.
inline QString storedComputation(db::Connection& c, const QString& idNum) {
    const db::Recordset a = c.query(
        "SELECT ifnull(PackageID, 1) || '/' || ifnull(PackageIDSecondary, 1) || ' x' || "
        "max(ifnull(FirstMultiplier, 0), 1) || '/' || max(ifnull(SecondMultiplier, 0), 1) || ' rows ' || "
        "printf('%.2f/%.2f/%.2f/%.2f', ifnull(MedRoomBoard, 0), ifnull(MedDrug, 0), ifnull(MedOthers, 0), "
        "ifnull(MedOR, 0)) || ' patient ' || printf('%.2f/%.2f/%.2f/%.2f', ifnull(PatRoomBoard, 0), "
        "ifnull(PatDrug, 0), ifnull(PatOthers, 0), ifnull(PatOR, 0)) || ifnull((SELECT ' memo ' || "
        "printf('%.2f/%.2f/%.2f/%.2f', ifnull(RoomBoard, 0), ifnull(Drug, 0), ifnull(Others, 0), ifnull(OR_, 0)) "
        "FROM Medicare.tbMedCM M WHERE M.IdNum = A.IDNum), '') FROM Medicare.tbMedActual A WHERE IDNum = ?",
        {idNum});
    return a.isEmpty() ? QString() : a.at(0, 0).toText();
}

// The doctors' fees a claim stores, by doctor: "code:fee" in the grid's order.
inline QString storedFees(db::Connection& c, const QString& idNum) {
    return c
        .query("SELECT ifnull(group_concat(fee, ' '), '') FROM (SELECT trim(DocCode) || ':' || "
               "printf('%.2f', ifnull(MedicarePF, 0)) AS fee FROM Medicare.tbMedDoctors WHERE IDNum = ? AND "
               "trim(ifnull(DocCode, '')) <> '' ORDER BY rowid)",
               {idNum})
        .at(0, 0)
        .toText();
}

// The items a claim's share was distributed over, "revenue-code:amount" each.
inline QString distributedItems(db::Connection& c, const QString& idNum) {
    return c
        .query("SELECT ifnull(group_concat(item, ' '), '') FROM (SELECT trim(RevenueID) || '-' || trim(Code) || "
               "':' || printf('%.2f', ifnull(PHICAmount, 0)) AS item FROM Medicare.Medic_Compensable WHERE IDNum = "
               "? AND ifnull(isDistribute, 0) = 1 ORDER BY 1)",
               {idNum})
        .at(0, 0)
        .toText();
}

// What case rates ask at most, read from the package catalogue alone: the first case rate's
// amount less its professional fee and that fee; a second one's hospital and fee percentages of its
// amount (of its hospital fee, or of its professional fee, where the percentage is 100); each as
// often as the claim holds it where the package may repeat, once where it may not. No value where
// the first slot holds no case rate.
struct CaseRateParts {
    double hospital = 0;
    double fees = 0;
};
inline std::optional<CaseRateParts> catalogueParts(db::Connection& c, const std::array<QString, 2>& ids,
                                            const std::array<int, 2>& times) {
    if (!caserates::holdsCaseRate(ids[0].trimmed())) return std::nullopt;
    CaseRateParts parts;
    for (int k = 0; k < 2; ++k) {
        if (!caserates::holdsCaseRate(ids[k].trimmed())) continue;
        const db::Recordset p = c.query(
            "SELECT ifnull(Amount, 0), ifnull(PF, 0), ifnull(MedRoomBoard, 0), ifnull(HCIPercentage, 0), "
            "ifnull(PFPercentage, 0), ifnull(trim(canMultiple), '') NOT IN ('', '0') AND "
            "upper(trim(canMultiple)) <> 'FALSE' FROM Medicare.tbMedPackage WHERE PackageID = ?",
            {ids[k].trimmed()});
        if (p.isEmpty()) return std::nullopt;
        const double amount = p.at(0, 0).toDouble(), pf = p.at(0, 1).toDouble(), hci = p.at(0, 3).toDouble(),
                     pfPercent = p.at(0, 4).toDouble();
        const int n = p.at(0, 5).toBool() ? std::max(times[k], 1) : 1;
        if (k == 0) {
            parts.hospital += (amount - pf) * n;
            parts.fees += pf * n;
        } else {
            parts.hospital += (hci == 100 ? p.at(0, 2).toDouble() : amount) * hci / 100 * n;
            parts.fees += (pfPercent == 100 ? pf : amount) * pfPercent / 100 * n;
        }
    }
    return parts;
}

// Every other claim's computation, to tell that a step moved nothing of theirs.
inline QString otherClaims(db::Connection& c, const QString& idNum) {
    return c
        .query(
            "SELECT count(*) || ':' || total(ifnull(MedRoomBoard, 0) + ifnull(MedDrug, 0) + "
            "ifnull(MedOthers, 0) "
            "+ ifnull(MedOR, 0)) || ':' || total(length(ifnull(PackageID, '')) * rowid) || ':' || "
            "total(ifnull(FirstMultiplier, 0) * rowid) FROM Medicare.tbMedActual WHERE IDNum <> ?",
            {idNum})
        .at(0, 0)
        .toText();
}

struct Sut {
    SiteDemo* demo = nullptr;
    std::vector<Claim> claims;
    std::unique_ptr<Window> in, out;
    Window* window = nullptr;  // the window open, if any
    Claim claim;
    Clerk clerk;
    QString storedAtOpening, othersAtOpening;
    QString signedIn = QStringLiteral("CLERK1");  // the clerk at the windows
    // The window reads the slashing the stored figures were spread over: the clerk who saved them
    // opened the claim, or no other clerk's slashing stands on it, or he slashed in this opening.
    // A clerk's eligible amounts are those of his own slashing; another's figures, kept by his
    // untouched save, are not what his own fresh window gives.
    bool sameSlashing = true;
    bool slashed = false;  // the clerk slashed in this opening
    bool typed = false;    // the clerk typed a share in this opening: a choice of his own
    // Claims whose stored computation holds a share a clerk typed and saved, in any opening: the
    // saves after it keep that share (an untouched save stores nothing new), and no pick gives it.
    std::set<QString> typedAndSaved;
    // This sequence's saves and slashings, by claim, and beside each claim opened an untouched copy
    // of it as the sequence found it, for a fresh window given only the final choices.
    std::map<QString, int> saves;
    // The slashings of this sequence by claim (the item tagged, Refresh ticked first), and the
    // claims another clerk than the one who saves them slashed.
    struct Slashing {
        int at = 0;
        bool refresh = false;
        QString by;
    };
    std::map<QString, std::vector<Slashing>> slashings;
    std::map<QString, QString> copies;
    bool copying = false;  // the generated orders copy the claims they open; the named cases not
    int freshCompared = 0;  // saves held to a fresh window on the claim's copy
    // The operation class the clerk clicked in this opening (-1 none).
    int classClicked = -1;
    // What copies a claim's rows, table by table, under another number.
    QStringList copyStatements;

    db::Connection& db() { return demo->db(); }

    // A new sequence: nothing saved, slashed or copied yet.
    void startSequence() {
        typedAndSaved.clear();
        keptAnothersSpread.clear();
        saves.clear();
        slashings.clear();
        copies.clear();
    }

    // Every row the claim has in every table, copied under an unused number of the same form, in
    // one transaction.
    void copyClaim(const QString& idNum) {
        if (copyStatements.empty()) {
            const db::Recordset bases = db().query(QStringLiteral("PRAGMA database_list"));
            for (int b = 0; b < bases.recordCount(); ++b) {
                const QString base = bases.at(b, QStringLiteral("name")).toText();
                if (base == QLatin1String("temp")) continue;
                const db::Recordset rs = db().query(
                    QStringLiteral("SELECT m.name FROM \"%1\".sqlite_schema m WHERE m.type = 'table' AND EXISTS "
                                   "(SELECT 1 FROM pragma_table_info(m.name, ?) WHERE lower(name) = 'idnum') ORDER BY "
                                   "m.name")
                        .arg(base),
                    {base});
                for (int r = 0; r < rs.recordCount(); ++r) {
                    const QString table = rs.at(r, 0).toText();
                    const db::Recordset columns = db().query(
                        QStringLiteral("SELECT name, pk, upper(type) FROM pragma_table_info(?, ?)"), {table, base});
                    QStringList names, values;
                    for (int c = 0; c < columns.recordCount(); ++c) {
                        const QString name = columns.at(c, 0).toText();
                        if (columns.at(c, 1).toInt() == 1 && columns.at(c, 2).toText() == QLatin1String("INTEGER"))
                            continue;
                        names << QStringLiteral("\"%1\"").arg(name);
                        values << (name.compare(QLatin1String("IDNum"), Qt::CaseInsensitive) == 0 ? QStringLiteral("?1")
                                                                                                 : names.last());
                    }
                    copyStatements << QStringLiteral("INSERT INTO \"%1\".\"%2\" (%3) SELECT %4 FROM \"%1\".\"%2\" "
                                                     "WHERE IDNum = ?2")
                                          .arg(base, table, names.join(u','), values.join(u','));
                }
            }
        }
        QString copy;
        for (const QChar first : QStringLiteral("6432")) {
            const QString candidate = first + idNum.mid(1);
            if (db().query("SELECT 1 FROM Medicare.tbMedPatient WHERE IDNum = ?1 UNION ALL SELECT 1 FROM "
                           "Patient_Data.tbPatient WHERE IDNum = ?1 UNION ALL SELECT 1 FROM Patient_Data.tbOutPatient "
                           "WHERE IDNum = ?1",
                           {candidate})
                    .isEmpty()) {
                copy = candidate;
                break;
            }
        }
        if (copy.isEmpty()) return;
        db::Transaction t(db());
        for (const QString& statement : copyStatements) db().execute(statement, {copy, idNum});
        t.commit();
        copies[idNum] = copy;
    }

    // The claim opened, with an untouched copy of it made first (its twin).
    void openWithTwin(const Claim& c) {
        copying = true;
        open(c);
        copying = false;
    }

    void open(const Claim& c) {
        claim = c;
        window = c.outPatient ? out.get() : in.get();
        if (copying && copies.count(c.idNum) == 0 && saves.count(c.idNum) == 0) copyClaim(c.idNum);
        classClicked = -1;
        storedAtOpening = storedComputation(db(), c.idNum);
        othersAtOpening = otherClaims(db(), c.idNum);
        slashed = typed = false;
        sameSlashing =
            db().query("SELECT ifnull((SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = ?1), '') = ?2 OR "
                       "NOT EXISTS (SELECT 1 FROM Medicare.Medic_Compensable WHERE IDNum = ?1 AND UserID <> ?2)",
                       {c.idNum, signedIn})
                .at(0, 0)
                .toBool();
        if (!window->open(c.idNum)) window = nullptr;
        for (auto& slot : stoodWith) slot.clear();
        noteRepetitions();
    }

    // The repetitions each slot's packages last stood with in this opening: a package picked back
    // in its list stands with them again, any other with one.
    std::array<std::map<QString, int>, 2> stoodWith;
    // Picks entry `k` of a slot's list, as the clerk's click does.
    void pickInList(int slot, int k) {
        QComboBox* list = window->names(slot);
        const QString id = window->ids(slot)->itemText(k).trimmed();
        const QString before = window->ids(slot)->currentText().trimmed();
        list->setCurrentIndex(k);
        emit list->activated(k);
        // A package picked back stands with the repetitions it stood with, a new pick with one (the
        // one standing picked again is a new pick of it).
        if (computation::caserates::holdsCaseRate(id) && id != before &&
            window->ids(slot)->currentText().trimmed() == id) {
            const auto stood = stoodWith[slot].find(id);
            const int times = stood == stoodWith[slot].end() ? 1 : stood->second;
            if (window->multipliers()[slot] != times)
                RC_FAIL(QStringLiteral("%1's package %2 picked in list %3 stands x%4; it stood x%5 before")
                            .arg(claim.idNum, id)
                            .arg(slot + 1)
                            .arg(window->multipliers()[slot])
                            .arg(times)
                            .toStdString());
        }
        checkWindow();
    }
    void noteRepetitions() {
        if (!window) return;
        for (int k = 0; k < 2; ++k) {
            const QString id = window->ids(k)->currentText().trimmed();
            if (computation::caserates::holdsCaseRate(id)) stoodWith[k][id] = window->multipliers()[k];
        }
    }

    // Signs `clerk` in at the windows where he signs in here; the billing clerk otherwise.
    void signInAs(const QString& who) {
        if (who == signedIn) return;
        if (demo->signIn(who)) {
            signedIn = who;
        } else if (signedIn != QLatin1String("CLERK1")) {
            RC_ASSERT(demo->signIn(QStringLiteral("CLERK1")));
            signedIn = QStringLiteral("CLERK1");
        }
    }

    void close() {
        if (window && window->dialog().isVisible()) {
            window->closeWithoutSaving();
            RC_ASSERT(!window->dialog().isVisible());
        }
        window = nullptr;
    }

    // The bill, insurer and patient cells of the rows, for a failure's message.
    QString rowsShown() {
        QStringList rows;
        for (int r = 1; r <= window->rows(); ++r)
            rows << window->grid()->TextMatrix(r, 1) + "/" + window->grid()->TextMatrix(r, 2) + "/" +
                        window->grid()->TextMatrix(r, 3) + "/" + window->grid()->TextMatrix(r, 4);
        return rows.join(QStringLiteral(" "));
    }

    // What the clerk's stored slashing leaves eligible of a grid row's category.
    std::optional<double> storedEligible(int row) {
        return slashing_clerk::eligibleLeft(db(), claim.idNum, row + 4 - window->rows(), signedIn);
    }

    // What holds after every step while the window is open: no share above its bill or above what
    // the slashing left eligible, no patient share below nothing, and a claim under case rates
    // asking no more than their hospital part.
    void checkWindow() {
        if (!window) return;
        ui::EntryGrid* g = window->grid();
        double total = 0;
        for (int r = 1; r <= window->rows(); ++r) {
            const double bill = cellAmount(g->TextMatrix(r, 1));
            const double share = cellAmount(g->TextMatrix(r, 2));
            RC_ASSERT(share <= bill + 0.005);
            if (const auto eligible = slashed ? storedEligible(r) : std::nullopt; eligible && share > *eligible + 0.005)
                RC_FAIL(QStringLiteral("%1 row %2 asks %3 where %4 is eligible; rows %5")
                            .arg(claim.idNum)
                            .arg(r)
                            .arg(share, 0, 'f', 2)
                            .arg(*eligible, 0, 'f', 2)
                            .arg(rowsShown())
                            .toStdString());
            RC_ASSERT(cellAmount(g->TextMatrix(r, 3)) >= -0.005);
            total += share;
        }
        const auto parts =
            catalogueParts(db(), {window->ids(0)->currentText(), window->ids(1)->currentText()}, window->multipliers());
        if (window->caseRatesDriveGrid()) {
            const auto part = parts ? std::optional<double>(parts->hospital) : std::nullopt;
            if (part && total > *part + 0.005)
                RC_FAIL(QStringLiteral(
                            "%1 asks %2 under case rates %3/%4 x%5/%6, whose hospital part is %7; rows %8")
                            .arg(claim.idNum)
                            .arg(total, 0, 'f', 2)
                            .arg(window->ids(0)->currentText(), window->ids(1)->currentText())
                            .arg(window->multipliers()[0])
                            .arg(window->multipliers()[1])
                            .arg(*part, 0, 'f', 2)
                            .arg(rowsShown())
                            .toStdString());
        }
        if (window->caseRatesDriveGrid()) {
            // The doctors ask no more than the case rates' fee part.
            const auto part = parts ? std::optional<double>(parts->fees) : std::nullopt;
            ui::EntryGrid* d = window->doctors();
            double fees = 0;
            for (int r = 1; r < d->Rows(); ++r)
                if (!d->TextMatrix(r, 0).trimmed().isEmpty()) fees += cellAmount(d->TextMatrix(r, 3));
            if (part && fees > *part + 0.005)
                RC_FAIL(QStringLiteral("%1's doctors ask %2 where the case rates' fee part is %3")
                            .arg(claim.idNum)
                            .arg(fees, 0, 'f', 2)
                            .arg(*part, 0, 'f', 2)
                            .toStdString());
        }
        // Without a case rate, drugs and others ask no more than the rates of the case type shown give
        // them, for the member type the window computes under and the rates' date of the admission (a
        // share the clerk typed is his choice, held by the checks above). A row showing the claim's
        // saved share is the saved computation, which the window shows for the case type it was saved
        // under whatever member type is chosen since: the rates did not work it out.
        if (!window->caseRatesDriveGrid() && !typed && typedAndSaved.count(claim.idNum) == 0)
            if (const auto ceilings = ratesCeilings())
                for (int k = 0; k < 2; ++k) {
                    const int r = k + window->rows() - 2;
                    const double share = cellAmount(g->TextMatrix(r, 2)), ceiling = (*ceilings)[k];
                    if (share > ceiling + 0.005 && !showsSavedShare(k, share))
                        RC_FAIL(QStringLiteral("%1 without a case rate asks %2 of row %3, where the rates give "
                                               "at most %4; rows %5")
                                    .arg(claim.idNum)
                                    .arg(share, 0, 'f', 2)
                                    .arg(r)
                                    .arg(ceiling, 0, 'f', 2)
                                    .arg(rowsShown())
                                    .toStdString());
                }
        // A second case rate is chosen only beside a first: while the first is none, the second is
        // kept out of reach (and asks nothing: the checks above read the first alone).
        if (!computation::caserates::holdsCaseRate(window->ids(0)->currentText()))
            RC_ASSERT(!window->names(1)->isEnabled() && !window->lookUp(1)->isEnabled());
        RC_ASSERT(otherClaims(db(), claim.idNum) == othersAtOpening);
        noteRepetitions();
    }

    // Whether `share` is the claim's saved share of drugs (k 0) or others (k 1): the one its computation
    // stores, or, saved under a credit memo, the one the memo credited (what the save would have
    // stored without it, which taking the memo back shows).
    bool showsSavedShare(int k, double share) {
        const db::Recordset saved = db().query(
            "SELECT CASE ? WHEN 0 THEN ifnull(MedDrug, 0) ELSE ifnull(MedOthers, 0) END FROM Medicare.tbMedActual "
            "WHERE IDNum = ? UNION ALL SELECT CASE ? WHEN 0 THEN ifnull(Drug, 0) ELSE ifnull(Others, 0) END "
            "FROM Medicare.tbMedCM WHERE IdNum = ?",
            {k, claim.idNum, k, claim.idNum});
        for (int i = 0; i < saved.recordCount(); ++i)
            if (std::abs(saved.at(i, 0).toDouble() - share) < 0.005) return true;
        return false;
    }

    // The drugs and others rates of the case type the window shows (none chosen: no ceiling), of the
    // member type it computes under and of the rates' date of the admission; at ZURB an emergency
    // claim may read the rates of the day, so the larger of the two dates' holds there.
    std::optional<std::array<double, 2>> ratesCeilings() {
        const int option = window->caseOption();
        if (option < 0) return std::nullopt;
        const QString letter = computation::caseTypeOfOption(option).letter;
        const int picked = window->memberType()->currentIndex();
        const QString stored =
            db().query("SELECT ifnull(MemberType, '') FROM Medicare.tbMedPatient WHERE IDNum = ?", {claim.idNum})
                .at(0, 0)
                .toText();
        const QString admitted =
            db().query(claim.outPatient ? "SELECT AdmDate FROM Patient_Data.tbOutPatient WHERE IDNum = ?"
                                        : "SELECT AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ?",
                       {claim.idNum})
                .at(0, 0)
                .toText();
        QStringList dates{admitted};
        if (shared::atSite("ZURB") && !claim.outPatient) dates << db().now().toString(Qt::ISODate);
        std::optional<std::array<double, 2>> most;
        for (const QString& date : dates) {
            QString memberType = picked >= 0 ? QString::number(picked + 1) : stored;
            shared::clsNewRates rates(db());
            if (!rates.LoadNewRates(letter, memberType, shared::GetRatesAppliedDate(db(), date))) continue;
            most = std::array<double, 2>{std::max(most ? (*most)[0] : 0.0, rates.DrugRates()),
                                         std::max(most ? (*most)[1] : 0.0, rates.OtherRates())};
        }
        return most;
    }

    // The case rates the window now holds and what the clerk did that they are spread by.
    struct Choices {
        std::array<QString, 2> ids;
        std::array<int, 2> times{1, 1};
        bool slashed = false;
        bool credited = false;
        bool typed = false;
        bool sameSlashing = true;
        int memberType = -1;
        QString days;
        int operationClass = -1;
    };
    Choices choices() const {
        return {{window->ids(0)->currentText().trimmed(), window->ids(1)->currentText().trimmed()},
                window->multipliers(),
                slashed,
                window->creditMemo()->isChecked(),
                typed,
                sameSlashing,
                window->memberType()->currentIndex(),
                window->days() ? window->days()->text() : QString(),
                classClicked};
    }
    // Claims whose stored figures a clerk's save kept from another clerk's slashing.
    std::set<QString> keptAnothersSpread;

    // Picks package `id` into a slot as the clerk does: in its list where it is claimed once, in
    // the look-up with its repetitions typed where it repeats (or where the clerk looks it up).
    // False where neither shows it.
    // By look-up, the row found by `code` where one is given and the look-up shows it.
    bool pick(int slot, const QString& id, int times, bool byLookUp = false, const QString& code = {}) {
        if (times == 1 && !byLookUp) {
            QComboBox* list = window->names(slot);
            const int k = window->ids(slot)->findText(id);
            if (!list->isEnabled() || k < 0 || k >= list->count()) return false;
            list->setCurrentIndex(k);
            emit list->activated(k);
        } else {
            if (!window->lookUp(slot)->isEnabled()) return false;
            clerk.lookUp = [id, times, code](computation::frmLookUp& look) {
                const auto found = [&](int r) {
                    const QTableWidgetItem* by = look.flxPackage->item(r, 1);
                    return code.isEmpty() || (by && by->text().trimmed() == code.trimmed());
                };
                int row = -1;
                for (int r = 0; r < look.flxPackage->rowCount() && (row < 0 || !found(row)); ++r)
                    if (look.flxPackage->item(r, 0) && look.flxPackage->item(r, 0)->text().trimmed() == id &&
                        (row < 0 || found(r)))
                        row = r;
                if (row >= 0) {
                    look.flxPackage->setCurrentCell(row, 2);
                    look.flxPackage_Click();
                    if (look.txtRepitition->isEnabled()) look.txtRepitition->setText(QString::number(times));
                    look.cmdOptions[1]->click();
                }
                if (look.isVisible()) look.cmdOptions[0]->click();
            };
            window->lookUp(slot)->click();
            clerk.lookUp = nullptr;
        }
        return window->ids(slot)->currentText().trimmed() == id && window->multipliers()[slot] == times;
    }

    // A fresh window on the claim's untouched copy (the claim as this sequence found it), given
    // only the final choices (member type, days, operation class, case rates with their
    // repetitions, the clerk's slashings of the sequence worked again in its slashing window, credit
    // memo), stores what the walk stored, shares and doctors' fees: nothing of a step taken back
    // stays in the figures. Held at a claim's first save in the sequence (a later opening shows the
    // saved figures, which the copy has not), where one clerk slashed it. A share the clerk typed is
    // a choice no pick gives back, in this opening or saved in an earlier one (a later save rightly
    // keeps it): such a walk is held by the other checks.
    void checkFresh(const Choices& c, const QString& stored) {
        if (!c.sameSlashing) keptAnothersSpread.insert(claim.idNum);
        if (!window || c.typed || typedAndSaved.count(claim.idNum) > 0 || keptAnothersSpread.count(claim.idNum) > 0 ||
            saves[claim.idNum] != 1 || copies.count(claim.idNum) == 0)
            return;
        const std::vector<Slashing> cuts = slashings[claim.idNum];
        for (const Slashing& cut : cuts)
            if (cut.by != signedIn) return;
        const QString fees = storedFees(db(), claim.idNum);
        const Claim walked = claim;
        close();
        window = walked.outPatient ? out.get() : in.get();
        const QString copy = copies[walked.idNum];
        RC_ASSERT(window->open(copy));
        const auto reopenWalked = [&] {
            close();
            open(walked);
        };
        if (c.memberType >= 0 && window->memberType()->isEnabled() && window->memberType()->currentIndex() != c.memberType)
            window->memberType()->setCurrentIndex(c.memberType);
        if (QLineEdit* days = window->days())
            for (int n = 0; n < 60 && days->text() != c.days; ++n) {
                const bool up = days->text().toInt() < c.days.toInt();
                QToolButton* b = up ? window->daysUp() : window->daysDown();
                if (!b || !b->isEnabled()) break;
                b->click();
            }
        if (c.operationClass >= 0)
            if (QRadioButton* o = window->operation(c.operationClass); o && o->isEnabled() && o->isVisible())
                o->click();
        const bool shown = window->ids(0)->currentText().trimmed() == c.ids[0] &&
                           window->ids(1)->currentText().trimmed() == c.ids[1] &&
                           (!caserates::holdsCaseRate(c.ids[0]) || window->multipliers()[0] == c.times[0]) &&
                           (!caserates::holdsCaseRate(c.ids[1]) || window->multipliers()[1] == c.times[1]);
        if (!shown) {
            if (!window->names(0)->isEnabled() || !chooseNone(*window, 0)) return reopenWalked();
            if (caserates::holdsCaseRate(c.ids[0]) && !pick(0, c.ids[0], c.times[0])) return reopenWalked();
            if (caserates::holdsCaseRate(c.ids[1]) && !pick(1, c.ids[1], c.times[1])) return reopenWalked();
        }
        for (const Slashing& cut : cuts) {
            if (!window->slashing()->isEnabled()) return reopenWalked();
            QCheckBox* again = window->refresh();
            if (cut.refresh && again->isVisible() && again->isEnabled() && !again->isChecked()) again->click();
            if (!clerk.hands.tag(window->slashing(), cut.at)) return reopenWalked();
        }
        QCheckBox* memo = window->creditMemo();
        if (memo->isChecked() != c.credited) {
            if (!memo->isVisible() || !memo->isEnabled()) return reopenWalked();
            memo->click();
            if (memo->isChecked() && window->creditMemoNumber()->text().isEmpty())
                window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
        }
        if (!window->save()->isEnabled()) return reopenWalked();
        window->save()->click();
        QApplication::processEvents();
        if (!window->saved()) return reopenWalked();
        const QString fresh = storedComputation(db(), copy);
        const QString freshFees = storedFees(db(), copy);
        // Each doctor's fee, whatever order the rows were written in.
        const auto byDoctor = [](const QString& text) {
            QStringList each = text.split(u' ', Qt::SkipEmptyParts);
            each.sort();
            return each;
        };
        ++freshCompared;
        if (fresh != stored || byDoctor(freshFees) != byDoctor(fees))
            RC_FAIL(QStringLiteral("%1 was stored as %2, doctors' fees %3; a fresh window on its untouched copy "
                                   "given its final choices stores %4, doctors' fees %5")
                        .arg(walked.idNum, stored, fees, fresh, freshFees)
                        .toStdString());
        reopenWalked();
    }

    // The window opened again shows the case rates, their codes, repetitions and amounts and the
    // doctors' fees as stored.
    void checkReopened() {
        const db::Recordset a = db().query(
            QStringLiteral("SELECT ifnull(CAST(PackageID AS TEXT), '1'), ifnull(CAST(PackageIDSecondary AS TEXT), "
                           "'1'), %1, %2, trim(ifnull(FirstICDRVS, '')), trim(ifnull(SecondICDRVS, '')), "
                           "FirstICDRVSAmount, SecondICDRVSAmount FROM Medicare.tbMedActual A WHERE IDNum = ?")
                .arg(shared::claimedMultiplierSql(QStringLiteral("A"), 0),
                     shared::claimedMultiplierSql(QStringLiteral("A"), 1)),
            {claim.idNum});
        RC_ASSERT(!a.isEmpty());
        const bool first = caserates::holdsCaseRate(a.at(0, 0).toText());
        std::array<QString, 2> stored{a.at(0, 0).toText().trimmed(), a.at(0, 1).toText().trimmed()};
        for (int k = 0; k < 2; ++k) {
            const bool holds = caserates::holdsCaseRate(stored[k]) && (k == 0 || first);
            const QString shown = window->ids(k)->currentText().trimmed();
            const QString what = QStringLiteral("%1 case rate %2 stored %3 x%4 code '%5' amount %6; shown %7 x%8 code "
                                                "'%9' amount %10")
                                     .arg(claim.idNum)
                                     .arg(k + 1)
                                     .arg(stored[k])
                                     .arg(a.at(0, 2 + k).toInt())
                                     .arg(a.at(0, 4 + k).toText())
                                     .arg(a.at(0, 6 + k).toText())
                                     .arg(shown)
                                     .arg(window->multipliers()[k])
                                     .arg(window->codes()[k].trimmed())
                                     .arg(window->amounts()[k]);
            if (caserates::holdsCaseRate(shown) != holds || (holds && shown != stored[k]))
                RC_FAIL(what.toStdString());
            if (!holds) continue;
            if (window->multipliers()[k] != a.at(0, 2 + k).toInt() ||
                window->codes()[k].trimmed() != a.at(0, 4 + k).toText() ||
                (!a.at(0, 6 + k).isNull() &&
                 std::abs(cellAmount(window->amounts()[k]) - a.at(0, 6 + k).toDouble()) >= 0.005))
                RC_FAIL(what.toStdString());
        }
        const db::Recordset d = db().query(
            "SELECT group_concat(fee, ' ') FROM (SELECT trim(DocCode) || ':' || printf('%.2f', ifnull(MedicarePF, 0)) "
            "AS fee FROM Medicare.tbMedDoctors WHERE IDNum = ? AND trim(ifnull(DocCode, '')) <> '' ORDER BY 1)",
            {claim.idNum});
        QStringList shownFees;
        ui::EntryGrid* g = window->doctors();
        for (int r = 1; r < g->Rows(); ++r)
            if (!g->TextMatrix(r, 0).trimmed().isEmpty())
                shownFees << g->TextMatrix(r, 0).trimmed() + ":" +
                                 QString::number(cellAmount(g->TextMatrix(r, 3)), 'f', 2);
        shownFees.sort();
        if (shownFees.join(u' ') != d.at(0, 0).toText())
            RC_FAIL(QStringLiteral("%1's doctors' fees stored %2, shown %3")
                        .arg(claim.idNum, d.at(0, 0).toText(), shownFees.join(u' '))
                        .toStdString());
    }

    // After a save: the bill's 'SS' is the saved share (for a claim the hospital files), the
    // window opened again shows what is stored, and saved again untouched stores nothing new.
    void checkSaved() {
        const QString stored = storedComputation(db(), claim.idNum);
        RC_ASSERT(!stored.isEmpty());
        RC_ASSERT(otherClaims(db(), claim.idNum) == othersAtOpening);
        const db::Recordset filed =
            db().query(QStringLiteral("SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = ? AND %1")
                           .arg(shared::hospitalFilesClaimSql(QStringLiteral("tbMedActual"))),
                       {claim.idNum});
        const double posted = shared::GetPostedInsurerShare(db(), claim.idNum);
        const double share = filed.at(0, 0).toInt() > 0 ? shared::GetComputedInsurerShare(claim.idNum) : 0.0;
        RC_ASSERT(std::abs(posted - share) < 0.005);
        // A claim stored under case rates asks no more than the catalogue gives them, as often as
        // it stores them; its doctors no more than their fee part.
        const db::Recordset held = db().query(
            QStringLiteral("SELECT ifnull(CAST(PackageID AS TEXT), '1'), ifnull(CAST(PackageIDSecondary AS TEXT), "
                           "'1'), %1, %2, ifnull(MedRoomBoard, 0) + ifnull(MedDrug, 0) + ifnull(MedOthers, 0) + "
                           "ifnull(MedOR, 0), (SELECT total(MedicarePF) FROM Medicare.tbMedDoctors D WHERE "
                           "D.IDNum = A.IDNum) FROM Medicare.tbMedActual A WHERE IDNum = ?")
                .arg(shared::claimedMultiplierSql(QStringLiteral("A"), 0),
                     shared::claimedMultiplierSql(QStringLiteral("A"), 1)),
            {claim.idNum});
        if (const auto parts = catalogueParts(db(), {held.at(0, 0).toText(), held.at(0, 1).toText()},
                                              {held.at(0, 2).toInt(), held.at(0, 3).toInt()});
            parts && computation::caserates::admittedAfterBenefits(claim.idNum)) {
            if (held.at(0, 4).toDouble() > parts->hospital + 0.005 || held.at(0, 5).toDouble() > parts->fees + 0.005)
                RC_FAIL(QStringLiteral("%1 stores %2 and doctors' fees %3 under case rates %4/%5 whose parts are "
                                       "%6 and %7")
                            .arg(claim.idNum)
                            .arg(held.at(0, 4).toDouble(), 0, 'f', 2)
                            .arg(held.at(0, 5).toDouble(), 0, 'f', 2)
                            .arg(held.at(0, 0).toText(), held.at(0, 1).toText())
                            .arg(parts->hospital, 0, 'f', 2)
                            .arg(parts->fees, 0, 'f', 2)
                            .toStdString());
        }
        const QString fees = storedFees(db(), claim.idNum);
        open(claim);
        RC_ASSERT(window != nullptr);
        const db::Recordset a = db().query(
            "SELECT ifnull(MedRoomBoard, 0), ifnull(MedDrug, 0), ifnull(MedOthers, 0), ifnull(MedOR, 0) FROM "
            "Medicare.tbMedActual WHERE IDNum = ?",
            {claim.idNum});
        for (int r = 1; r <= window->rows(); ++r)
            RC_ASSERT(std::abs(cellAmount(window->grid()->TextMatrix(r, 2)) -
                               a.at(0, r + 4 - window->rows() - 1).toDouble()) < 0.005);
        checkReopened();
        if (window->save()->isEnabled()) {
            window->save()->click();
            QApplication::processEvents();
            if (window->saved()) {
                RC_ASSERT(storedComputation(db(), claim.idNum) == stored);
                if (storedFees(db(), claim.idNum) != fees)
                    RC_FAIL(QStringLiteral("%1's doctors' fees stored %2; saved again untouched %3")
                                .arg(claim.idNum, fees, storedFees(db(), claim.idNum))
                                .toStdString());
            }
            close();
            open(claim);
        }
    }
};

// The clerk presses Save, confirming his slashing untouched first where Save waits for it. The
// window's saved flag tells of any save in this opening (Distribute's too), so where it stood
// before, the save stored only if it closed the window, as a complete save does.
inline bool saveAsClerk(Sut& s) {
    if (!s.window->save()->isEnabled() && s.window->slashing()->isEnabled())
        s.clerk.hands.tag(s.window->slashing(), -1);
    if (!s.window->save()->isEnabled()) return false;
    const bool savedBefore = s.window->saved();
    s.window->save()->click();
    QApplication::processEvents();
    return s.window->saved() && (!savedBefore || !s.window->dialog().isVisible());
}

// "NONE" picked in a slot as the clerk picks it: in its list, or as the look-up's first row.
// False where the slot is out of reach.
inline bool pickNone(Sut& s, int slot, bool byLookUp) {
    if (!byLookUp) return s.window->names(slot)->isEnabled() && chooseNone(*s.window, slot);
    if (!s.window->lookUp(slot)->isEnabled()) return false;
    s.clerk.lookUp = [](computation::frmLookUp& look) {
        look.flxPackage->setCurrentCell(0, 2);
        look.flxPackage_Click();
        look.cmdOptions[1]->click();
        if (look.isVisible()) look.cmdOptions[0]->click();
    };
    s.window->lookUp(slot)->click();
    s.clerk.lookUp = nullptr;
    return true;
}

using Step = rc::state::Command<bool, Sut>;

// Picks the entry at `at` of what a case rate's list shows, as the clerk's click does.
struct PickInList : Step {
    int slot = *testsupport::pick(0, 2);
    int at = *testsupport::pick(0, 60);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window) return;
        QComboBox* list = s.window->names(slot);
        if (!list->isEnabled() || list->count() == 0) return;
        s.pickInList(slot, at % list->count());
    }
    void show(std::ostream& os) const override { os << "PickInList(" << slot << ", " << at << ")"; }
};

// Opens a case rate's look-up, takes row `at` of its full list (typing `times` where the row may
// repeat, or where it may not: the box is disabled then) and presses Select, or Cancel where the
// choice is refused.
struct LookUp : Step {
    int slot = *testsupport::pick(0, 2);
    int at = *testsupport::pick(0, 40);
    int times = *testsupport::pick(1, 4);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window || !s.window->lookUp(slot)->isEnabled()) return;
        const int row = at, repetitions = times;
        s.clerk.lookUp = [row, repetitions](computation::frmLookUp& look) {
            const int rows = look.flxPackage->rowCount();
            look.flxPackage->setCurrentCell(rows > 0 ? row % rows : 0, 2);
            look.flxPackage_Click();
            if (look.txtRepitition->isEnabled()) look.txtRepitition->setText(QString::number(repetitions));
            look.cmdOptions[1]->click();
            if (look.isVisible()) look.cmdOptions[0]->click();
        };
        s.window->lookUp(slot)->click();
        s.clerk.lookUp = nullptr;
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "LookUp(" << slot << ", row " << at << ", x" << times << ")";
    }
};

// Clicks into the grid and leaves it; with `retype`, types a Medicare share over as it stands.
struct IntoTheGrid : Step {
    int row = *testsupport::pick(1, 5);
    bool retype = *rc::gen::arbitrary<bool>();
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window) return;
        ui::EntryGrid* g = s.window->grid();
        g->setFocus();
        QApplication::processEvents();
        const int r = std::min(row, s.window->rows());
        if (retype && g->AllowEdit()) {
            typeIntoCell(g, r, 2, QString::number(cellAmount(g->TextMatrix(r, 2)), 'f', 2), s.window->outside());
        } else {
            s.window->outside()->setFocus();
            QApplication::processEvents();
        }
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "IntoTheGrid(" << row << (retype ? ", retyped)" : ")");
    }
};

// Changes the member type, the days or the operation class (what the window has of them).
struct CaseType : Step {
    int what = *testsupport::pick(0, 3);
    int at = *testsupport::pick(0, 8);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window) return;
        if (what == 0) {
            QComboBox* type = s.window->memberType();
            if (!type->isEnabled() || type->count() == 0) return;
            type->setCurrentIndex(at % type->count());
        } else if (what == 1) {
            QToolButton* b = at % 2 ? s.window->daysUp() : s.window->daysDown();
            if (!b || !b->isEnabled()) return;
            b->click();
        } else {
            QRadioButton* o = s.window->operation(at % 3);
            if (!o || !o->isEnabled() || !o->isVisible()) return;
            o->click();
            s.classClicked = at % 3;
        }
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "CaseType(" << what << ", " << at << ")"; }
};

// Ticks Credit Memo where the window shows it (the clerk answers Yes), or with `takeBack` unticks
// a memo that stands, ticked in this opening or stored before.
struct CreditMemo : Step {
    bool takeBack = *rc::gen::weightedElement<bool>({{2, false}, {1, true}});
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window) return;
        QCheckBox* cm = s.window->creditMemo();
        if (!cm->isVisible() || !cm->isEnabled() || cm->isChecked() != takeBack) return;
        cm->click();
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << (takeBack ? "CreditMemoTakenBack" : "CreditMemo"); }
};

// Slashes in the slashing window: the item at `at` of what it lists is cut, or given back where a
// slashing cut it before; with `refresh`, Refresh is ticked first (the clerk's copy is made again
// from the bill).
struct Slash : Step {
    int at = *testsupport::pick(0, 6);
    bool refresh = *rc::gen::weightedElement<bool>({{4, false}, {1, true}});
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window || !s.window->slashing()->isEnabled()) return;
        QCheckBox* again = s.window->refresh();
        if (refresh && again->isVisible() && again->isEnabled() && !again->isChecked()) again->click();
        const bool ticked = refresh && again->isChecked();
        if (s.clerk.hands.tag(s.window->slashing(), at))
            s.slashings[s.claim.idNum].push_back({at, ticked, s.signedIn});
        s.slashed = true;
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "Slash(item " << at << (refresh ? ", refreshed)" : ")");
    }
};

// Types a share into a row of the grid where it takes one: a part of the row's bill (up to more
// than the whole bill).
struct TypeShare : Step {
    int row = *testsupport::pick(1, 5);
    int tenths = *testsupport::pick(0, 13);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window) return;
        const int r = std::min(row, s.window->rows());
        typeShare(*s.window, r, cellAmount(s.window->grid()->TextMatrix(r, 1)) * tenths / 10.0);
        s.typed = true;
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "TypeShare(row " << row << ", " << tenths << "/10 of its bill)";
    }
};

// Presses Save where it is enabled (a ticked credit memo is given its number first).
struct Save : Step {
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window || !s.window->save()->isEnabled()) return;
        if (s.window->creditMemo()->isChecked() && s.window->creditMemoNumber()->text().isEmpty())
            s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
        const Sut::Choices chosen = s.choices();
        s.window->save()->click();
        QApplication::processEvents();
        if (!s.window->saved()) {
            // Refused with words: nothing of it was stored.
            RC_ASSERT(storedComputation(s.db(), s.claim.idNum) == s.storedAtOpening);
            s.checkWindow();
            return;
        }
        if (chosen.typed) s.typedAndSaved.insert(s.claim.idNum);
        ++s.saves[s.claim.idNum];
        s.close();
        const QString stored = storedComputation(s.db(), s.claim.idNum);
        s.checkSaved();
        s.checkFresh(chosen, stored);
    }
    void show(std::ostream& os) const override { os << "Save"; }
};

// Closes the window without saving: nothing of the claim moved; then opens claim `at`.
// With `bySaver`, the clerk who saved its computation opens it (where he signs in here), else
// the billing clerk.
struct CloseAndOpen : Step {
    int at = *testsupport::pick(0, 1000);
    bool bySaver = *rc::gen::arbitrary<bool>();
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        s.close();
        RC_ASSERT(storedComputation(s.db(), s.claim.idNum) == s.storedAtOpening);
        const Claim& next = s.claims[static_cast<std::size_t>(at) % s.claims.size()];
        const db::Recordset saver =
            s.db().query("SELECT ifnull(UserID, '') FROM Medicare.tbMedActual WHERE IDNum = ?", {next.idNum});
        s.signInAs(bySaver && !saver.isEmpty() && !saver.at(0, 0).toText().isEmpty() ? saver.at(0, 0).toText()
                                                                                      : QStringLiteral("CLERK1"));
        s.open(next);
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "CloseAndOpen(" << at << (bySaver ? ", by its saver)" : ")");
    }
};

// Opens a case rate's look-up and searches it as the clerk types: the code of row `at` of its full
// list typed into the search box, wholly or its first characters, under the kind of code it is;
// then takes the row of that code the list now shows (typing `times` where it may repeat) and
// presses Select, or Cancel where nothing fits or the choice is refused.
struct SearchLookUp : Step {
    int slot = *testsupport::pick(0, 2);
    int at = *testsupport::pick(0, 40);
    bool partly = *rc::gen::arbitrary<bool>();
    int times = *testsupport::pick(1, 4);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window || !s.window->lookUp(slot)->isEnabled()) return;
        const int row = at, repetitions = times;
        const bool part = partly;
        s.clerk.lookUp = [row, repetitions, part](computation::frmLookUp& look) {
            const int rows = look.flxPackage->rowCount();
            const auto code = [&look](int r) {
                return look.flxPackage->item(r, 1) ? look.flxPackage->item(r, 1)->text().trimmed() : QString();
            };
            const QString wanted = rows > 0 ? code(row % rows) : QString();
            if (!wanted.isEmpty()) {
                // An illness's code first; a procedure's where the illnesses have none such.
                for (int kind : {1, 2}) {
                    look.optSearchType[kind]->click();
                    look.txtSearch->setFocus();
                    look.txtSearch->selectAll();
                    QTest::keyClicks(look.txtSearch, part ? wanted.left(3) : wanted);
                    QApplication::processEvents();
                    int found = -1;
                    for (int r = 0; r < look.flxPackage->rowCount() && found < 0; ++r)
                        if (code(r) == wanted) found = r;
                    if (found < 0) continue;
                    look.flxPackage->setCurrentCell(found, 2);
                    look.flxPackage_Click();
                    if (look.txtRepitition->isEnabled()) look.txtRepitition->setText(QString::number(repetitions));
                    look.cmdOptions[1]->click();
                    break;
                }
            }
            if (look.isVisible()) look.cmdOptions[0]->click();
        };
        s.window->lookUp(slot)->click();
        s.clerk.lookUp = nullptr;
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "SearchLookUp(" << slot << ", row " << at << (partly ? ", partly" : ", wholly") << ", x" << times
           << ")";
    }
};

// The case-rate generation's claims of the site's demo, in- and out-patient, each with its bill.
inline std::vector<Claim> caseRateClaims(db::Connection& c) {
    const db::Recordset rs = c.query(
        "SELECT M.IDNum, P.IDNum IS NULL FROM Medicare.tbMedPatient M "
        "LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = M.IDNum "
        "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = M.IDNum "
        "WHERE substr(M.IDNum, -1) <> 'D' AND (P.IDNum IS NOT NULL OR O.IDNum IS NOT NULL) AND "
        "coalesce(P.AdmDate, O.AdmDate) >= (SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital) "
        "ORDER BY M.IDNum");
    std::vector<Claim> out;
    for (int r = 0; r < rs.recordCount(); ++r) out.push_back({rs.at(r, 0).toText(), rs.at(r, 1).toBool()});
    return out;
}

// Opens the site's demo with its billing clerk signed in, the two windows ready.
struct OpenedDemo {
    explicit OpenedDemo(const char* site, const char* slashingForm = "")
        : demo(QString::fromLatin1(site), QString::fromLatin1(slashingForm)) {
        EXPECT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
        s.demo = &demo;
        s.claims = caseRateClaims(demo.db());
        s.in = std::make_unique<WindowOf<computation::frmMedComputationACR>>();
        s.out = std::make_unique<WindowOf<computation::frmMedComputationOPACR>>();
    }
    SiteDemo demo;
    // The program's links, in the demo's context: the Slashing button opens the slashing window.
    slashing_clerk::SlashingWindowOpens slashingOpens;
    Sut s;
};

// The demo's databases as they stood before the first sequence, put back before each one: every
// sequence starts from the same demo, so that a failing sequence, its shrinking and RapidCheck's
// reproduce string replay alone, not only after the sequences that saved before it.
class DemoAsMade {
  public:
    explicit DemoAsMade(db::Connection& c) : c_(c) {
        const db::Recordset databases = c.query(QStringLiteral("PRAGMA database_list"));
        for (int d = 0; d < databases.recordCount(); ++d) {
            const QByteArray name = databases.at(d, QStringLiteral("name")).toText().toUtf8();
            if (name == "temp") continue;
            sqlite3* kept = nullptr;
            sqlite3_open(":memory:", &kept);
            kept_.push_back({name, kept});
            copy(kept, "main", c.handle(), name.constData());
        }
    }
    ~DemoAsMade() {
        for (auto& [name, kept] : kept_) sqlite3_close(kept);
    }
    DemoAsMade(const DemoAsMade&) = delete;
    DemoAsMade& operator=(const DemoAsMade&) = delete;
    void restore() {
        for (auto& [name, kept] : kept_) copy(c_.handle(), name.constData(), kept, "main");
    }

  private:
    static void copy(sqlite3* to, const char* toName, sqlite3* from, const char* fromName) {
        sqlite3_backup* b = sqlite3_backup_init(to, toName, from, fromName);
        if (b == nullptr) throw std::runtime_error(sqlite3_errmsg(to));
        sqlite3_backup_step(b, -1);
        if (sqlite3_backup_finish(b) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(to));
    }
    db::Connection& c_;
    std::vector<std::pair<QByteArray, sqlite3*>> kept_;
};

// A row of a table of sites named by its site's code; the demo's own site (no code) as DEMO.
inline std::string siteOfRow(const ::testing::TestParamInfo<const char*>& row) {
    return *row.param ? row.param : "DEMO";
}

// Runs `sequence(s, first)` as a property over the site's demo: before each sequence the demo is
// put back as made, the billing clerk signed in and nothing of the sequence before kept; `first`
// draws the claim it starts on.
template <class Sequence>
inline void overTheDemo(const char* site, int ciCount, Sequence&& sequence) {
    OpenedDemo d(site);
    Sut& s = d.s;
    ASSERT_GT(s.claims.size(), 20u);
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    testsupport::checkProperty(ciCount, 20, [&] {
        const int first = *testsupport::pick(0, 1000);
        s.close();
        asMade.restore();
        s.signInAs(QStringLiteral("CLERK1"));
        s.startSequence();
        sequence(s, first);
        s.close();
    });
}

inline void holdInEveryOrder(const char* site, int ciCount) {
    int fresh = 0;
    overTheDemo(site, ciCount, [&fresh](Sut& s, int first) {
        s.copying = true;
        s.open(s.claims[static_cast<std::size_t>(first) % s.claims.size()]);
        rc::state::check(
            false, s,
            rc::state::gen::execOneOfWithArgs<PickInList, LookUp, SearchLookUp, IntoTheGrid, TypeShare, CaseType,
                                              CreditMemo, Slash, Save, CloseAndOpen>());
        fresh = s.freshCompared;
    });
    std::cout << "[ property ] saves held to a fresh window on an untouched copy: " << fresh << std::endl;
}


// No row of the grid asks more than the clerk's stored slashing leaves eligible of it; whether any
// row has a slashing.
inline bool expectSharesWithinEligible(Sut& s) {
    bool slashed = false;
    for (int r = 1; r <= s.window->rows(); ++r) {
        const auto eligible = s.storedEligible(r);
        if (!eligible) continue;
        slashed = true;
        EXPECT_LE(cellAmount(s.window->grid()->TextMatrix(r, 2)), *eligible + 0.005)
            << "row " << r << ": " << s.rowsShown().toStdString();
    }
    return slashed;
}

// What the grid's rows ask of the insurer together.
inline double sharesAsked(Window& w) {
    double total = 0;
    for (int r = 1; r <= w.rows(); ++r) total += cellAmount(w.grid()->TextMatrix(r, 2));
    return total;
}

// The grid's row of the first doctor tagged `tag`, 0 where none is.
inline int doctorRow(ui::EntryGrid* g, const QString& tag) {
    for (int r = 1; r < g->Rows(); ++r)
        if (!g->TextMatrix(r, 0).trimmed().isEmpty() && g->TextMatrix(r, 4).trimmed() == tag) return r;
    return 0;
}

// Of the two clerks who slash and distribute at the demo, the one who is not `clerk`.
inline QString theOtherClerk(const QString& clerk) {
    return clerk == QLatin1String("SUPER1") ? QStringLiteral("CLERK1") : QStringLiteral("SUPER1");
}

// Signs in the clerk who saved the claim, where one did.
inline void signInAsSaver(Sut& s, const QString& idNum) {
    const db::Recordset saver =
        s.db().query("SELECT ifnull(UserID, '') FROM Medicare.tbMedActual WHERE IDNum = ?", {idNum});
    if (!saver.isEmpty() && !saver.at(0, 0).toText().isEmpty()) s.signInAs(saver.at(0, 0).toText());
}

// The claim opened by the clerk who saved it (where he signs in here), its untouched twin made first.
inline void openWithTwinBySaver(Sut& s, const Claim& claim) {
    signInAsSaver(s, claim.idNum);
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
}

// A computation window of the demo named by its class, opened on a claim as the main window opens
// it; none where it does not open.
inline QDialog* openComputation(const QString& kind, const QString& idNum) {
    const auto go = [&](auto& w) -> QDialog* {
        w.setIdNum(idNum);
        if (!w.Open()) return nullptr;
        w.show();
        w.activateWindow();
        QApplication::processEvents();
        return &w;
    };
    if (kind == QLatin1String("frmMedComputationACR")) return go(computation::frmMedComputationACR::instance());
    if (kind == QLatin1String("frmMedComputationOPACR")) return go(computation::frmMedComputationOPACR::instance());
    if (kind == QLatin1String("frmMedComputationNew")) return go(computation::frmMedComputationNew::instance());
    return go(computation::frmMedComputationOPNew::instance());
}

// The clerk presses Save, then Close (answering Yes to leaving). Where Save waits for the clerk's
// slashing, he confirms it untouched first.
inline void saveAndClose(QDialog& w, Clerk& clerk) {
    auto* save = w.findChild<QPushButton*>(QStringLiteral("cmdSave"));
    if (auto* slashing = w.findChild<QPushButton*>(QStringLiteral("cmdSlashing")); !save->isEnabled())
        clerk.hands.tag(slashing, -1);
    ASSERT_TRUE(save != nullptr && save->isEnabled());
    save->click();
    QApplication::processEvents();
    for (const char* name : {"cmdClose", "cmdCancel"})
        if (auto* close = w.findChild<QPushButton*>(QString::fromLatin1(name)); close && w.isVisible()) close->click();
    QApplication::processEvents();
}

// The clerk types a figure into a doctor's insurer fee cell and leaves the grid.
inline void typeFee(QDialog& w, int row, const QString& figure) {
    typeIntoCell(w.findChild<ui::EntryGrid*>(QStringLiteral("geDoctor")), row, 3, figure,
                 w.findChild<QPushButton*>(QStringLiteral("cmdCharges")));
}

// The doctors' insurer fees as a window's grid shows them, as storedFees reads the stored ones.
inline QString gridFees(QDialog& w) {
    auto* g = w.findChild<ui::EntryGrid*>(QStringLiteral("geDoctor"));
    QStringList fees;
    for (int r = 1; r < g->Rows(); ++r)
        if (!g->TextMatrix(r, 0).trimmed().isEmpty())
            fees << g->TextMatrix(r, 0).trimmed() + u':' + QString::number(cellAmount(g->TextMatrix(r, 3)), 'f', 2);
    return fees.join(u' ');
}

// The fees a claim keeps beside its case rate, for its doctors without one, "doctor:fee" each.
inline QString keptFees(db::Connection& c, const QString& idNum) {
    return c
        .query("SELECT ifnull(group_concat(fee, ' '), '') FROM (SELECT trim(DoctorID) || ':' || "
               "printf('%.2f', ifnull(MedicarePF, 0)) AS fee FROM Medicare.tbMedCaseRateDoctor WHERE IdNum = ? "
               "ORDER BY 1)",
               {idNum})
        .at(0, 0)
        .toText();
}

// What a claim stores that a change taken back must leave as an untouched save leaves it: its
// computation (case rates, repetitions, shares), each doctor's fees (actual and the insurer's) and
// those kept beside its case rate, its options and case-rate codes, the share posted to its bill,
// and what its share was distributed over, item by item.
inline QString storedClaim(db::Connection& c, const QString& idNum) {
    QStringList fees = storedFees(c, idNum).split(u' ', Qt::SkipEmptyParts);
    fees.sort();
    const QString doctors =
        c.query(
             "SELECT ifnull(group_concat(f, ' '), '') FROM (SELECT trim(DocCode) || ':' || printf('%.2f', "
             "ifnull(ActualPF, 0)) AS f FROM Medicare.tbMedDoctors WHERE IDNum = ? AND "
             "trim(ifnull(DocCode, '')) <> '' ORDER BY 1)",
             {idNum})
            .at(0, 0)
            .toText();
    fees << QStringLiteral("actual ") + doctors
         << QStringLiteral("posted ") + QString::number(shared::GetPostedInsurerShare(c, idNum), 'f', 2);
    const QString options =
        c.query(
             "SELECT ' options ' || ifnull(isCataract, 0) || '/' || ifnull(isMaximize, 0) || '/' || "
             "ifnull(isPTB, '') || '/' || ifnull(CaseType, '') || '/' || ifnull(OperationType, '') || ' "
             "codes ' || "
             "trim(ifnull(FirstICDRVS, '')) || '/' || trim(ifnull(SecondICDRVS, '')) || printf(' %.2f/%.2f', "
             "ifnull(FirstICDRVSAmount, 0), ifnull(SecondICDRVSAmount, 0)) FROM Medicare.tbMedActual WHERE "
             "IDNum = ?",
             {idNum})
            .at(0, 0)
            .toText();
    return storedComputation(c, idNum) + QStringLiteral(" fees ") + fees.join(u' ') + QStringLiteral(" kept ") +
           keptFees(c, idNum) + options + QStringLiteral(" items ") + distributedItems(c, idNum);
}

// The doctors' insurer fees a fresh pick of the claim's stored case rates gives them (their fee part
// spread over the actual fees), sorted as storedClaim lists them; empty without a case rate.
inline QString freshCaseRateFees(db::Connection& c, const QString& idNum) {
    const db::Recordset a = c.query(
        "SELECT ifnull(PackageID, 1), ifnull(PackageIDSecondary, 1), ifnull(FirstMultiplier, 1), "
        "ifnull(SecondMultiplier, 1) FROM Medicare.tbMedActual WHERE IDNum = ?",
        {idNum});
    if (a.isEmpty()) return {};
    const auto parts = catalogueParts(c, {a.at(0, 0).toText(), a.at(0, 1).toText()},
                                      {a.at(0, 2).toInt(), a.at(0, 3).toInt()});
    if (!parts) return {};
    const db::Recordset d = c.query(
        "SELECT trim(DocCode), ifnull(ActualPF, 0) FROM Medicare.tbMedDoctors WHERE IDNum = ? AND "
        "trim(ifnull(DocCode, '')) <> '' ORDER BY rowid",
        {idNum});
    std::vector<double> actuals;
    for (int r = 0; r < d.recordCount(); ++r) actuals.push_back(d.at(r, 1).toDouble());
    const std::vector<double> fees = computation::caseRateDoctorFees(actuals, parts->fees);
    QStringList out;
    for (int r = 0; r < d.recordCount() && r < static_cast<int>(fees.size()); ++r)
        out << d.at(r, 0).toText() + u':' + QString::number(fees[static_cast<std::size_t>(r)], 'f', 2);
    out.sort();
    return out.join(u' ');
}

// The claim saved untouched from the demo as made (what `untouched` takes), then the demo put back
// and the claim opened again for the change.
inline void untouchedSaveThenReopen(Sut& s, DemoAsMade& asMade, const Claim& claim, QString& untouched) {
    asMade.restore();
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    untouched = storedClaim(s.db(), claim.idNum);
    asMade.restore();
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
}

// The case rates a slot's list offers that neither slot now holds.
inline QStringList otherCaseRates(Sut& s, int slot) {
    QStringList out;
    QComboBox* ids = s.window->ids(slot);
    for (int k = 0; k < ids->count(); ++k) {
        const QString id = ids->itemText(k).trimmed();
        if (caserates::holdsCaseRate(id) && id != s.window->ids(0)->currentText().trimmed() &&
            id != s.window->ids(1)->currentText().trimmed())
            out << id;
    }
    return out;
}

// Slashing, Part 3 and 4 and Save as the clerk finds them: enabled ("1") or not ("0").
inline std::string commandsShown(Sut& s) {
    std::string out;
    for (const QPushButton* b : {s.window->slashing(), s.window->part34(), s.window->save()})
        out += b->isEnabled() ? '1' : '0';
    return out;
}

// Distribute pressed as the clerk presses it: the computation saved, the window left open.
inline bool distributeAsClerk(Sut& s) {
    QPushButton* b = s.window->distribute();
    if (!b->isVisible() || !b->isEnabled()) return false;
    s.clerk.distributes = true;
    b->click();
    QApplication::processEvents();
    s.clerk.distributes = false;
    return true;
}

inline QString storedCaseRates(Sut& s, const QString& idNum) {
    return s.db()
        .query("SELECT ifnull(PackageID, 1) || '/' || ifnull(PackageIDSecondary, 1) FROM Medicare.tbMedActual "
               "WHERE IDNum = ?",
               {idNum})
        .at(0, 0)
        .toText();
}

// The claim stored as the window shows it: saved and opened again (`reopened`), or by Distribute,
// the window left open.
inline void storeAsItStands(Sut& s, const Claim& claim, bool reopened) {
    if (reopened) {
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
    } else {
        ASSERT_TRUE(distributeAsClerk(s));
    }
}

// The items the clerk's slashing cuts on a claim, "revenue-code" each.
inline QString itemsCut(Sut& s) {
    return s.db()
        .query("SELECT ifnull(group_concat(item, ' '), '') FROM (SELECT trim(RevenueID) || '-' || trim(Code) AS item "
               "FROM Medicare.Medic_Compensable WHERE IDNum = ? AND UserID = ? AND IsCompensable = 1 ORDER BY 1)",
               {s.claim.idNum, s.signedIn})
        .at(0, 0)
        .toText();
}

// The doctor rows of the doctors' grid, in its order.
inline std::vector<int> doctorRows(ui::EntryGrid* g) {
    std::vector<int> rows;
    for (int r = 1; r < g->Rows(); ++r)
        if (!g->TextMatrix(r, 0).trimmed().isEmpty()) rows.push_back(r);
    return rows;
}

// One claim walked through changes a clerk can take back (its case rates, the cataract option, a
// doctor's fee, a slashing, the member type, the credit memo), each taken back: the changes
// standing, last first, and whether a clerk distributed since the claim was last held to its
// untouched twin.
struct TakingBack {
    explicit TakingBack(Sut& sut) : s(sut) {}
    Sut& s;
    enum class Kind { CaseRate, Cataract, Fee, Slash, MemberType, Memo };
    struct Taken {
        int slot = 0;
        QString id;  // the case rate the slot held before, none ("1") or a package
        int times = 1;
        QString code;  // the code it was found by
        // Or the cataract option changed from `yes` in the opening `opening`, the commands before
        // and after the change.
        bool cataract = false;
        bool yes = false;
        int opening = 0;
        int stamp = 0;  // the walk's count of changes and take-backs when it was made
        std::string before{}, after{};
        Kind kind = Kind::CaseRate;
        // A doctor's fee typed: the doctors' rows, codes, actual and insurer fees before (a case
        // rate picked since spreads its fee part by the actual fees, each doctor's moving).
        std::vector<int> rows{};
        QStringList doctors{}, actuals{}, fees{};
        // An item tagged in the slashing window, and the items cut before.
        int item = 0;
        QString cut{};
        // The member type chosen before; the credit memo ticked before, and for one ticked, the case
        // rates that stood then (the doctors' rows and fees in `rows`, `doctors`, `actuals`, `fees`).
        int memberType = -1;
        bool memo = false;
        QString caseRates{};
    };
    // Both slots' case rates and repetitions as the window holds them.
    QString caseRatesStanding() const {
        return s.window->ids(0)->currentText().trimmed() + u'x' + QString::number(s.window->multipliers()[0]) +
               u'/' + s.window->ids(1)->currentText().trimmed() + u'x' + QString::number(s.window->multipliers()[1]);
    }
    // The case rate a slot holds now, as a change of it is taken back to.
    Taken standing(int slot) const {
        return {slot, s.window->ids(slot)->currentText().trimmed(), s.window->multipliers()[slot],
                s.window->codes()[static_cast<std::size_t>(slot)]};
    }
    std::vector<Taken> changes;
    // How many of `changes` a save stored: closing without a save drops those after them, but a
    // slashing, which its own window stores.
    std::size_t saved = 0;
    // Saved changes taken back since the last save, last taken first: closing without a save leaves
    // them stored, so they stand again (a slashing taken back is stored by its own window).
    std::vector<Taken> undoneSaved;
    // A save between stored a change: an account endorsed by that save refuses every later one.
    bool savedBetween = false;
    // The clerks who distributed since the last comparison, in order: the twin is distributed by them.
    QStringList distributors;
    // Those of them whose turn only saved the claim, Distribute staying off for them (a case-rate
    // claim under a credit memo has no statement of account to distribute): on the twin they save
    // it so too, and do not distribute what nobody distributed on the claim.
    std::set<qsizetype> onlySaved;
    // A change no step could take back: the claim is not held to its twin at the walk's end.
    bool stuck = false;
    // Of them a slashing ("Yes" set back turns Slashing off): the items cut no longer follow the
    // take-backs after it, which are run all the same but not held to the items cut before them.
    bool slashingLeft = false;
    int compared = 0, distributions = 0, byAnother = 0, savesBetween = 0, reopenings = 0;
    // Openings by another clerk whose save stored the claim while Distribute stayed off for him.
    int savedByAnother = 0;
    // The latest distributeOnOpening stored the claim by a save of its own before Distribute.
    bool savedOnOpening = false;
    // A save between stored a first case rate changed: picked back at a later opening, the package
    // sets the cataract option as any pick of it does (the seventh package answers "Yes"), since the
    // option the clerk had before the change went with that save. From then on the walked claim's
    // cataract option is its own, not its twin's.
    bool cataractFromPick = false;
    // A save between stored the claim without a first case rate: the doctors' fees it stored are
    // the claim's own without one, and a case rate picked back at a later opening keeps them beside
    // it. From then on the fees the walked claim keeps beside its case rate are its own, not its
    // twin's.
    bool keptFromSave = false;
    // A save between stored a case rate changed: the fees the doctors held under the claim's own
    // case rates went with that save (a claim keeps no fees of case rates it no longer stores), so
    // picked back at a later opening those case rates spread their fee part over the doctors as any
    // fresh pick of them does. From then on the walked claim's doctors hold the twin's fees or that
    // spread.
    bool feesFromPick = false;
    int freshFees = 0;  // comparisons that took a fresh pick's fees for the twin's
    // A save between stored a member type changed: the claim's shares are those that save worked
    // out under it, and a saved claim shows its saved computation whatever the member type (only
    // another case type, answered Yes, works them out again), so taking the type back at a later
    // opening keeps them. The walked claim is no longer held to its twin.
    bool sharesOfAnotherType = false;
    // Cataract options set back, and of them those whose commands were held to the ones of before.
    int cataractsBack = 0, cataractCommandsHeld = 0;
    // Fees, slashings, member types and credit memos taken back.
    int feesBack = 0, slashingsBack = 0, memberTypesBack = 0, memosBack = 0;
    // Repetitions of a case rate held typed again in its look-up.
    int repetitionsChanged = 0;
    // Case rates of more than one repetition picked back in their lists.
    int repeatsBackInList = 0;

    // The claim opened again as the clerk opens it from the list.
    void reopen() {
        const Claim walked = s.claim;
        s.close();
        s.open(walked);
        RC_ASSERT(s.window != nullptr);
        ++reopenings;
    }

    // Closed without a save (or after one): what was not saved is gone, a slashing stays, but on a
    // claim still never computed, whose opening clears the clerk's slashing: it starts again from
    // the bill.
    void dropUnsaved() {
        std::vector<Taken> kept, slashings;
        const bool slashingCleared = storedComputation(s.db(), s.claim.idNum).isEmpty();
        for (std::size_t n = 0; n < changes.size(); ++n)
            if (n < saved)
                kept.push_back(changes[n]);
            else if (changes[n].kind == Kind::Slash && !slashingCleared)
                slashings.push_back(changes[n]);
        kept.insert(kept.end(), undoneSaved.rbegin(), undoneSaved.rend());
        saved = kept.size();
        kept.insert(kept.end(), slashings.begin(), slashings.end());
        changes = kept;
        undoneSaved.clear();
    }

    // After every save, the items a share was distributed over carry no more than its category's
    // share (nor an item more than its bill).
    void checkItems(const QString& idNum, const char* after) const {
        const QStringList over = testing_support::itemsAboveTheirShares(s.db(), idNum);
        if (!over.isEmpty())
            RC_FAIL(QStringLiteral("after %1: %2").arg(QLatin1String(after), over.join(QStringLiteral("; "))).toStdString());
    }
    bool save(const char* step) {
        const QString idNum = s.claim.idNum;
        const bool stored = saveAsClerk(s);
        checkItems(idNum, step);
        return stored;
    }

    // Distribute pressed as the clerk presses it: the computation saved, its share distributed.
    bool distribute() {
        const QString idNum = s.claim.idNum;
        const bool pressed = distributeAsClerk(s);
        checkItems(idNum, "Distribute");
        return pressed;
    }

    // Distribute pressed by a clerk who opened the claim: where it waits for his slashing, he
    // confirms the slashing untouched first; where it waits for his own save (another clerk saved
    // the claim), he saves and opens it again.
    bool distributeOnOpening(bool press = true) {
        savedOnOpening = false;
        if (!s.window) return false;
        if (!s.window->distribute()->isEnabled() && s.window->slashing()->isEnabled())
            s.clerk.hands.tag(s.window->slashing(), -1);
        if (!s.window->distribute()->isEnabled() && s.window->save()->isEnabled() && save("a save before Distribute")) {
            savedOnOpening = true;
            if (!press) return false;
            const Claim claim = s.claim;
            s.close();
            s.open(claim);
            if (!s.window) return false;
            if (!s.window->distribute()->isEnabled() && s.window->slashing()->isEnabled())
                s.clerk.hands.tag(s.window->slashing(), -1);
        }
        return press && distribute();
    }

    // The claim opened by `clerk` (where he signs in here), distributed, and closed; the clerk of the
    // walk opens it again. False where he does not sign in or Distribute is off; `savedOnOpening`
    // tells whether his save before Distribute stored the claim all the same.
    bool distributeAs(const QString& clerk) {
        const QString walker = s.signedIn;
        const Claim claim = s.claim;
        s.close();
        s.signInAs(clerk);
        savedOnOpening = false;
        bool pressed = false;
        if (s.signedIn == clerk) {
            s.open(claim);
            pressed = distributeOnOpening();
            s.close();
        }
        s.signInAs(walker);
        RC_ASSERT(s.signedIn == walker);
        s.open(claim);
        RC_ASSERT(s.window != nullptr);
        ++reopenings;
        return pressed;
    }

    // Distribute pressed on the claim as it stands, by the clerk of the walk or by another, counted
    // for the comparison: Distribute saves the computation, and so does the other clerk's save
    // before it where Distribute stays off for him (a claim without a statement of account of his).
    // An account whose one adjustment that save used refuses later saves; the twin is opened by the
    // same clerk so too.
    void distributeBy(bool another) {
        const QString clerk = another ? theOtherClerk(s.signedIn) : s.signedIn;
        savedOnOpening = false;
        const bool pressed = another ? distributeAs(clerk) : distribute();
        // The walker's window was closed unsaved for the other clerk: a saved change he had taken
        // back without a save stands again.
        if (another) dropUnsaved();
        if (pressed || savedOnOpening) {
            savedBetween = true;
            if (!pressed) onlySaved.insert(distributors.size());
            distributors << clerk;
        }
        if (pressed) {
            ++distributions;
            if (another) ++byAnother;
        } else if (savedOnOpening) {
            ++savedByAnother;
        }
    }

    // Changes made and taken back in this walk: a cataract option set back right after its change
    // (nothing made or taken back between) gives the commands of before it.
    int stamp = 0;
    void push(const Taken& t) {
        changes.push_back(t);
        ++stamp;
    }

    void taken() {
        ++stamp;
        if (changes.size() <= saved && changes.back().kind != Kind::Slash) undoneSaved.push_back(changes.back());
        changes.pop_back();
        saved = std::min(saved, changes.size());
        s.checkWindow();
    }

    // A save stored every change standing and every take-back.
    void savedNow() {
        saved = changes.size();
        undoneSaved.clear();
    }

    // The latest change taken back as the clerk does it: the case rate of before picked again (in
    // its list, or by look-up where asked or where it repeats) or "NONE"; the option, fee, member
    // type or memo set as it was; the item tagged again. False where it is out of reach (a second
    // case rate while the first is none, a box the window has turned off).
    bool takeBack(bool byLookUp) {
        const Taken t = changes.back();
        if (t.cataract) return takeBackCataract(t);
        switch (t.kind) {
            case Kind::Fee:
                return takeBackFee(t);
            case Kind::Slash:
                return takeBackSlash(t);
            case Kind::MemberType:
                return takeBackMemberType(t);
            case Kind::Memo:
                return takeBackMemo(t);
            default:
                break;
        }
        if (!s.window->names(t.slot)->isEnabled() && !s.window->lookUp(t.slot)->isEnabled()) return false;
        const auto back = [&] {
            const QString now = s.window->ids(t.slot)->currentText().trimmed();
            // Picked back with the code it was found by: a pick without one is refused on Save. A
            // case rate that stood without a code (picked in its list) comes back with a code of its
            // package, as any pick of it now gives.
            return caserates::holdsCaseRate(t.id)
                       ? now == t.id && s.window->multipliers()[t.slot] == t.times &&
                             (t.code.trimmed().isEmpty() ||
                              s.window->codes()[static_cast<std::size_t>(t.slot)].trimmed() ==
                                  t.code.trimmed())
                       : !caserates::holdsCaseRate(now);
        };
        for (const bool look : {byLookUp, !byLookUp}) {
            if (caserates::holdsCaseRate(t.id) && !look && t.times > 1) {
                // A repeated case rate picked back in its list stands with the repetitions it stood
                // with in this opening (pickInList holds it to them); where those are not the ones
                // taken back to, the look-up types them.
                const int k = s.window->ids(t.slot)->findText(t.id);
                if (s.window->names(t.slot)->isEnabled() && k >= 0) s.pickInList(t.slot, k);
                if (back()) ++repeatsBackInList;
            } else if (caserates::holdsCaseRate(t.id)) {
                s.pick(t.slot, t.id, t.times, look || t.times > 1, t.code);
            } else {
                pickNone(s, t.slot, look);
            }
            if (back()) break;
        }
        if (!back())
            RC_FAIL(QStringLiteral("%1: slot %2's %3 x%4 cannot be picked back; it shows %5")
                        .arg(s.claim.idNum)
                        .arg(t.slot + 1)
                        .arg(t.id)
                        .arg(t.times)
                        .arg(s.window->ids(t.slot)->currentText())
                        .toStdString());
        taken();
        return true;
    }

    // The cataract option set back as the clerk sets it: where nothing has set the commands since
    // the change in this opening, they are those of before it.
    bool takeBackCataract(const Taken& t) {
        QRadioButton* option = s.window->cataractOption(t.yes);
        if (option == nullptr || !option->isEnabled()) return false;
        const bool untouched = t.opening == reopenings && t.stamp == stamp && commandsShown(s) == t.after;
        option->click();
        RC_ASSERT(s.window->cataract() == t.yes);
        if (untouched && commandsShown(s) != t.before)
            RC_FAIL(QStringLiteral("%1: the cataract option set back shows the commands %2; before its change %3")
                        .arg(s.claim.idNum, QString::fromStdString(commandsShown(s)),
                             QString::fromStdString(t.before))
                        .toStdString());
        ++cataractsBack;
        if (untouched) ++cataractCommandsHeld;
        taken();
        return true;
    }

    // The doctor's actual and insurer fees typed again as they stood: the grid shows them so.
    // The doctors' actual fees typed again as they stood, then their insurer fees, those to come
    // down first (a fee typed under case rates is held to what the others leave of their fee part).
    bool takeBackFee(const Taken& t) {
        ui::EntryGrid* g = s.window->doctors();
        if (!g->isEnabled() || !g->AllowEdit() || doctorRows(g) != t.rows) return false;
        for (std::size_t n = 0; n < t.rows.size(); ++n)
            if (g->TextMatrix(t.rows[n], 0).trimmed() != t.doctors[n]) return false;
        const auto retype = [&](int col, const QStringList& figures, int direction) {
            for (std::size_t n = 0; n < t.rows.size(); ++n) {
                const double now = cellAmount(g->TextMatrix(t.rows[n], col)), was = cellAmount(figures[n]);
                if (std::abs(now - was) >= 0.005 && (direction == 0 || (now > was) == (direction < 0)))
                    typeIntoCell(g, t.rows[n], col, QString::number(was, 'f', 2), s.window->outside());
            }
        };
        retype(2, t.actuals, 0);
        retype(3, t.fees, -1);
        retype(3, t.fees, 1);
        QStringList shown, was;
        for (std::size_t n = 0; n < t.rows.size(); ++n) {
            shown << g->TextMatrix(t.rows[n], 2) + u'/' + g->TextMatrix(t.rows[n], 3);
            was << t.actuals[n] + u'/' + t.fees[n];
        }
        bool back = true;
        for (std::size_t n = 0; n < t.rows.size(); ++n)
            back = back && std::abs(cellAmount(g->TextMatrix(t.rows[n], 2)) - cellAmount(t.actuals[n])) < 0.005 &&
                   std::abs(cellAmount(g->TextMatrix(t.rows[n], 3)) - cellAmount(t.fees[n])) < 0.005;
        if (!back)
            RC_FAIL(QStringLiteral("%1: the doctors' fees typed back as %2 show %3")
                        .arg(s.claim.idNum, was.join(u' '), shown.join(u' '))
                        .toStdString());
        ++feesBack;
        taken();
        return true;
    }

    // The item tagged again, given back; where the slashing starts from the bill each time (a claim
    // never computed), run again with nothing tagged: the items cut are those of before.
    bool takeBackSlash(const Taken& t) {
        if (!s.clerk.hands.tag(s.window->slashing(), t.item)) return false;
        if (itemsCut(s) != t.cut) s.clerk.hands.tag(s.window->slashing(), -1);
        if (itemsCut(s) != t.cut && !slashingLeft)
            RC_FAIL(QStringLiteral("%1: item %2 tagged back leaves cut '%3', where '%4' was cut before")
                        .arg(s.claim.idNum)
                        .arg(t.item)
                        .arg(itemsCut(s), t.cut)
                        .toStdString());
        ++slashingsBack;
        taken();
        return true;
    }

    bool takeBackMemberType(const Taken& t) {
        QComboBox* type = s.window->memberType();
        if (!type->isEnabled()) return false;
        type->setCurrentIndex(t.memberType);
        RC_ASSERT(type->currentIndex() == t.memberType);
        ++memberTypesBack;
        taken();
        return true;
    }

    bool takeBackMemo(const Taken& t) {
        QCheckBox* memo = s.window->creditMemo();
        if (!memo->isVisible() || !memo->isEnabled()) return false;
        memo->click();
        RC_ASSERT(memo->isChecked() == t.memo);
        if (memo->isChecked() && s.window->creditMemoNumber()->text().isEmpty())
            s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
        // A memo unticked with the case rates of its ticking standing again (every change made
        // beneath it taken back) gives the doctors the fees they had before it.
        ui::EntryGrid* g = s.window->doctors();
        if (!t.memo && t.caseRates == caseRatesStanding() && doctorRows(g) == t.rows) {
            QStringList shown, was;
            bool sameDoctors = true, same = true;
            for (std::size_t n = 0; n < t.rows.size(); ++n) {
                const int r = t.rows[n];
                sameDoctors = sameDoctors && g->TextMatrix(r, 0).trimmed() == t.doctors[n] &&
                              std::abs(cellAmount(g->TextMatrix(r, 2)) - cellAmount(t.actuals[n])) < 0.005;
                shown << t.doctors[n] + u':' + g->TextMatrix(r, 3);
                was << t.doctors[n] + u':' + t.fees[n];
                same = same && std::abs(cellAmount(g->TextMatrix(r, 3)) - cellAmount(t.fees[n])) < 0.005;
            }
            if (sameDoctors && !same)
                RC_FAIL(QStringLiteral("%1: Credit Memo unticked under the case rates %2 of its ticking gives the "
                                       "doctors %3; before it they had %4")
                            .arg(s.claim.idNum, t.caseRates, shown.join(u' '), was.join(u' '))
                            .toStdString());
        }
        ++memosBack;
        taken();
        return true;
    }

    // Every change taken back, the claim saved: it stores what its twin (a copy of it as the
    // sequence found it, distributed where and by whom the walk distributed) stores saved untouched.
    void saveAndCompare() {
        if (!changes.empty() || !s.window || stuck) return;
        if (sharesOfAnotherType) {
            if (save("the save of every change taken back")) savedNow();
            return;
        }
        const Claim walked = s.claim;
        const QString walker = s.signedIn;
        s.clerk.told.clear();
        const bool walkedSaved = save("the save of every change taken back");
        const QString told = s.clerk.told.join(u'|');
        const QString stored = walkedSaved ? storedClaim(s.db(), walked.idNum) : QString();
        if (walkedSaved) savedNow();
        if (!walkedSaved) RC_ASSERT(storedComputation(s.db(), walked.idNum) == s.storedAtOpening);
        if (!walkedSaved && savedBetween && told.contains(QStringLiteral("already been endorsed"))) return;
        s.close();
        const Claim twin{s.copies[walked.idNum], walked.outPatient};
        for (qsizetype n = 0; n < distributors.size(); ++n) {
            const QString& clerk = distributors[n];
            s.close();
            s.signInAs(clerk);
            RC_ASSERT(s.signedIn == clerk);
            s.open(twin);
            RC_ASSERT(s.window != nullptr);
            distributeOnOpening(onlySaved.count(n) == 0);
        }
        if (!s.window || s.signedIn != walker) {
            s.close();
            s.signInAs(walker);
            s.open(twin);
            RC_ASSERT(s.window != nullptr);
        }
        // The claim, every change taken back, saves where its twin saves untouched (a refusal with
        // words, an endorsed account, refuses both).
        if (save("the twin's untouched save") != walkedSaved)
            RC_FAIL(QStringLiteral("%1, its changes taken back, %2; its twin, untouched, %3; told %4")
                        .arg(walked.idNum, walkedSaved ? QStringLiteral("saved") : QStringLiteral("was not saved"),
                             walkedSaved ? QStringLiteral("was not") : QStringLiteral("saved"), told)
                        .toStdString());
        const QString untouched = walkedSaved ? storedClaim(s.db(), twin.idNum) : QString();
        s.close();
        s.open(walked);
        RC_ASSERT(s.window != nullptr);
        distributors.clear();
        onlySaved.clear();
        ++compared;
        const auto cataractAside = [this](QString claim) {
            static const QRegularExpression option(QStringLiteral(" options \\d/"));
            static const QRegularExpression kept(QStringLiteral(" kept .*? options "));
            if (keptFromSave) claim.replace(kept, QStringLiteral(" kept ? options "));
            return cataractFromPick ? claim.replace(option, QStringLiteral(" options ?/")) : claim;
        };
        // Fees a fresh pick of the stored case rates gives stand for the twin's once a save between
        // stored other case rates.
        QString walkedClaim = stored;
        static const QRegularExpression feesShown(QStringLiteral(" fees (.*?) actual "));
        if (const auto own = feesShown.match(stored), twins = feesShown.match(untouched);
            feesFromPick && own.hasMatch() && twins.hasMatch() && own.captured(1) == freshCaseRateFees(s.db(), walked.idNum))
            if (own.captured(1) != twins.captured(1)) {
                walkedClaim.replace(own.capturedStart(1), own.capturedLength(1), twins.captured(1));
                ++freshFees;
            }
        if (cataractAside(walkedClaim) != cataractAside(untouched))
            RC_FAIL(QStringLiteral("%1, its changes taken back, stored %2; saved untouched it stores %3")
                        .arg(walked.idNum, stored, untouched)
                        .toStdString());
    }
};

using TakingBackStep = rc::state::Command<bool, TakingBack>;

// A case rate changed in a slot, by its list or its look-up: another case rate than either slot
// holds (the entry at `at` of them), or "NONE".
struct ChangeCaseRate : TakingBackStep {
    int slot = *testsupport::pick(0, 2);
    int at = *testsupport::pick(0, 40);
    bool byLookUp = *rc::gen::arbitrary<bool>();
    bool toNone = *rc::gen::weightedElement<bool>({{3, false}, {1, true}});
    // Typed in the look-up; a package that may not repeat takes one.
    int times = *rc::gen::weightedElement<int>({{3, 1}, {1, 2}, {1, 3}});
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        auto& s = k.s;
        if (!s.window ||
            !(byLookUp ? s.window->lookUp(slot)->isEnabled() : s.window->names(slot)->isEnabled()))
            return;
        const TakingBack::Taken was = k.standing(slot);
        // "NONE" in the first slot sets the second aside, and a save then stores none: the second is
        // picked back after the first.
        const TakingBack::Taken second = k.standing(1);
        const bool asideToo = toNone && slot == 0 && caserates::holdsCaseRate(second.id);
        if (toNone) {
            if (!caserates::holdsCaseRate(was.id)) return;
            pickNone(s, slot, byLookUp);
        } else {
            const QStringList others = otherCaseRates(s, slot);
            if (others.isEmpty()) return;
            s.pick(slot, others[at % others.size()], times, byLookUp || times > 1);
        }
        if (s.window->ids(slot)->currentText().trimmed() != was.id ||
            s.window->multipliers()[slot] != was.times) {
            if (asideToo) k.push(second);
            k.push(was);
        }
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "ChangeCaseRate(" << slot << ", "
           << (toNone ? std::string("NONE") : "entry " + std::to_string(at) + " x" + std::to_string(times))
           << (byLookUp ? ", by look-up)" : ", in the list)");
    }
};

// The repetitions of the case rate a slot holds typed again in its look-up (the row of the code it
// was found by), where the package may repeat: another count than it holds.
struct ChangeRepetitions : TakingBackStep {
    int slot = *testsupport::pick(0, 2);
    int times = *rc::gen::weightedElement<int>({{1, 1}, {2, 2}, {2, 3}});
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        auto& s = k.s;
        if (!s.window || !s.window->lookUp(slot)->isEnabled()) return;
        const TakingBack::Taken was = k.standing(slot);
        if (!caserates::holdsCaseRate(was.id) || was.times == times) return;
        s.pick(slot, was.id, times, true, was.code);
        if (s.window->ids(slot)->currentText().trimmed() != was.id ||
            s.window->multipliers()[slot] != was.times ||
            s.window->codes()[static_cast<std::size_t>(slot)].trimmed() != was.code.trimmed()) {
            k.push(was);
            ++k.repetitionsChanged;
        }
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "ChangeRepetitions(" << slot << ", x" << times << ")";
    }
};

// The in-patient window's cataract option clicked to its other choice.
struct ChangeCataract : TakingBackStep {
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        auto& s = k.s;
        if (!s.window) return;
        const bool yes = s.window->cataract();
        QRadioButton* other = s.window->cataractOption(!yes);
        if (other == nullptr || !other->isEnabled()) return;
        TakingBack::Taken was;
        was.cataract = true;
        was.yes = yes;
        was.opening = k.reopenings;
        was.before = commandsShown(s);
        other->click();
        was.after = commandsShown(s);
        was.stamp = k.stamp + 1;
        k.push(was);
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "ChangeCataract"; }
};

// A fee typed into the doctors' grid where it takes one: the insurer's fee, or the actual fee, of
// the doctor at `at` of the rows it shows, a part of his actual fee (up to more than all of it).
struct TypeDoctorsFee : TakingBackStep {
    int at = *testsupport::pick(0, 6);
    bool actual = *rc::gen::arbitrary<bool>();
    int tenths = *testsupport::pick(1, 14);
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        auto& s = k.s;
        if (!s.window) return;
        ui::EntryGrid* g = s.window->doctors();
        const std::vector<int> rows = doctorRows(g);
        if (!g->isEnabled() || !g->AllowEdit() || rows.empty()) return;
        TakingBack::Taken was;
        was.kind = TakingBack::Kind::Fee;
        was.rows = rows;
        for (const int r : rows) {
            was.doctors << g->TextMatrix(r, 0).trimmed();
            was.actuals << g->TextMatrix(r, 2);
            was.fees << g->TextMatrix(r, 3);
        }
        const int row = rows[static_cast<std::size_t>(at) % rows.size()];
        const double billed = cellAmount(g->TextMatrix(row, 2));
        if (billed <= 0) return;
        typeIntoCell(g, row, actual ? 2 : 3, QString::number(billed * tenths / 10.0, 'f', 2), s.window->outside());
        for (std::size_t n = 0; n < rows.size(); ++n)
            if (std::abs(cellAmount(g->TextMatrix(rows[n], 2)) - cellAmount(was.actuals[n])) >= 0.005 ||
                std::abs(cellAmount(g->TextMatrix(rows[n], 3)) - cellAmount(was.fees[n])) >= 0.005) {
                k.push(was);
                break;
            }
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "TypeDoctorsFee(doctor " << at << (actual ? ", actual " : ", insurer's ") << tenths
           << "/10 of his actual)";
    }
};

// The item at `at` of what the slashing window lists tagged (cut, or given back where it was cut),
// where the window offers the slashing and no other clerk's slashing stands on the claim (one who
// distributed it saved it on his own): the clerk's own slashing gives his own window's figures, not
// what the other's untouched save keeps. On a distributed claim too: the items left take what a cut
// item carried, and it takes its part again when given back.
struct SlashBetween : TakingBackStep {
    int at = *testsupport::pick(0, 6);
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        auto& s = k.s;
        if (!s.window || !s.sameSlashing) return;
        TakingBack::Taken was;
        was.kind = TakingBack::Kind::Slash;
        was.item = at;
        was.cut = itemsCut(s);
        if (!s.clerk.hands.tag(s.window->slashing(), at)) return;
        s.slashed = true;
        if (itemsCut(s) != was.cut) k.push(was);
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "Slash(item " << at << ")"; }
};

// Another member type chosen, the one at `at` of the list, where the list is on.
struct ChangeMemberType : TakingBackStep {
    int at = *testsupport::pick(0, 8);
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        auto& s = k.s;
        if (!s.window) return;
        QComboBox* type = s.window->memberType();
        if (!type->isEnabled() || type->count() < 2 || at % type->count() == type->currentIndex()) return;
        TakingBack::Taken was;
        was.kind = TakingBack::Kind::MemberType;
        was.memberType = type->currentIndex();
        type->setCurrentIndex(at % type->count());
        k.push(was);
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "ChangeMemberType(" << at << ")"; }
};

// Credit Memo ticked (given its number) or, standing, unticked, where the window shows it on.
struct ChangeCreditMemo : TakingBackStep {
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        auto& s = k.s;
        if (!s.window) return;
        QCheckBox* memo = s.window->creditMemo();
        if (!memo->isVisible() || !memo->isEnabled()) return;
        TakingBack::Taken was;
        was.kind = TakingBack::Kind::Memo;
        was.memo = memo->isChecked();
        if (!was.memo) {
            ui::EntryGrid* g = s.window->doctors();
            was.caseRates = k.caseRatesStanding();
            was.rows = doctorRows(g);
            for (const int r : was.rows) {
                was.doctors << g->TextMatrix(r, 0).trimmed();
                was.actuals << g->TextMatrix(r, 2);
                was.fees << g->TextMatrix(r, 3);
            }
        }
        memo->click();
        if (memo->isChecked() == was.memo) return;
        if (memo->isChecked() && s.window->creditMemoNumber()->text().isEmpty())
            s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
        k.push(was);
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "ChangeCreditMemo"; }
};

// Credit Memo ticked, a slot's case rate changed beneath it (another, or "NONE") and picked back,
// and the memo unticked, as one step of the clerk's (the memo in either order: unticked last, or
// before the case rate is picked back): the doctors have the fees of before the memo again, as
// typed or as the claim was stored with them.
struct CaseRateChangedUnderAMemo : TakingBackStep {
    int slot = *testsupport::pick(0, 2);
    int at = *testsupport::pick(0, 40);
    bool byLookUp = *rc::gen::arbitrary<bool>();
    bool toNone = *rc::gen::weightedElement<bool>({{3, false}, {1, true}});
    bool memoLast = *rc::gen::weightedElement<bool>({{3, true}, {1, false}});
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        auto& s = k.s;
        if (!s.window) return;
        QCheckBox* memo = s.window->creditMemo();
        if (!memo->isVisible() || !memo->isEnabled() || memo->isChecked()) return;
        const TakingBack::Taken was = k.standing(slot);
        if (!caserates::holdsCaseRate(was.id)) return;
        const QStringList others = otherCaseRates(s, slot);
        if (!toNone && others.isEmpty()) return;
        const QString caseRates = k.caseRatesStanding();
        ui::EntryGrid* g = s.window->doctors();
        const std::vector<int> rows = doctorRows(g);
        QStringList before;
        for (const int r : rows) before << g->TextMatrix(r, 0).trimmed() + u':' + g->TextMatrix(r, 3);
        memo->click();
        if (!memo->isChecked()) return;
        s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
        if (toNone)
            pickNone(s, slot, byLookUp);
        else
            s.pick(slot, others[at % others.size()], 1, byLookUp);
        const auto untick = [&] {
            if (memo->isChecked() && memo->isEnabled()) memo->click();
        };
        if (!memoLast) untick();
        s.pick(slot, was.id, was.times, byLookUp || was.times > 1, was.code);
        untick();
        RC_ASSERT(!memo->isChecked());
        if (k.caseRatesStanding() != caseRates)
            RC_FAIL(QStringLiteral("%1: the case rates %2 picked back under Credit Memo show %3")
                        .arg(s.claim.idNum, caseRates, k.caseRatesStanding())
                        .toStdString());
        QStringList after;
        for (const int r : doctorRows(g)) after << g->TextMatrix(r, 0).trimmed() + u':' + g->TextMatrix(r, 3);
        bool same = after.size() == before.size();
        for (qsizetype n = 0; same && n < after.size(); ++n)
            same = after[n].section(u':', 0, 0) == before[n].section(u':', 0, 0) &&
                   std::abs(cellAmount(after[n].section(u':', 1)) - cellAmount(before[n].section(u':', 1))) < 0.005;
        if (!same)
            RC_FAIL(QStringLiteral("%1: Credit Memo ticked, slot %2's case rate changed beneath it and picked back, "
                                   "unticked: the doctors have %3; before the memo %4")
                        .arg(s.claim.idNum)
                        .arg(slot + 1)
                        .arg(after.join(u' '), before.join(u' '))
                        .toStdString());
        ++k.memosBack;
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "CaseRateChangedUnderAMemo(" << slot << ", " << (toNone ? std::string("NONE") : "entry " + std::to_string(at))
           << (byLookUp ? ", by look-up" : ", in the list") << (memoLast ? ", memo unticked last)" : ", memo unticked first)");
    }
};

// The latest change standing taken back.
struct TakeBackCaseRate : TakingBackStep {
    bool byLookUp = *rc::gen::arbitrary<bool>();
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        if (k.s.window && !k.changes.empty()) k.takeBack(byLookUp);
    }
    void show(std::ostream& os) const override {
        os << "TakeBack(" << (byLookUp ? "by look-up)" : "in the list)");
    }
};

// Distribute pressed on the claim as it stands (no change standing), by the clerk of the walk or,
// with `byAnother`, by another clerk who opens the claim for it: its twin is distributed so too.
struct DistributeShare : TakingBackStep {
    bool byAnother = *rc::gen::weightedElement<bool>({{2, false}, {1, true}});
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        if (!k.s.window || !k.changes.empty()) return;
        k.distributeBy(byAnother);
        k.s.checkWindow();
    }
    void show(std::ostream& os) const override { os << (byAnother ? "DistributeByAnother" : "Distribute"); }
};

// Clicks into the charge grid and leaves it.
struct LeaveTheGrid : TakingBackStep {
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        if (!k.s.window) return;
        k.s.window->grid()->setFocus();
        QApplication::processEvents();
        k.s.window->outside()->setFocus();
        QApplication::processEvents();
        k.s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "LeaveTheGrid"; }
};

// Save pressed with changes standing, the claim opened again after it (the save closes the
// window): the changes are the claim's now, still to be taken back. A save refused with words (a
// case rate picked in its list without the code it was found by) stores nothing.
struct SaveBetween : TakingBackStep {
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        if (!k.s.window || k.changes.empty()) return;
        if (k.save("a save between a change and its take-back")) {
            for (const TakingBack::Taken& t : k.changes) {
                if (t.kind == TakingBack::Kind::CaseRate && !t.cataract && t.slot == 0) k.cataractFromPick = true;
                if (t.kind == TakingBack::Kind::CaseRate && !t.cataract) k.feesFromPick = true;
                if (t.kind == TakingBack::Kind::MemberType) k.sharesOfAnotherType = true;
            }
            if (!k.s.db()
                     .query("SELECT ifnull(PackageID, 1) > 1 FROM Medicare.tbMedActual WHERE IDNum = ?",
                            {k.s.claim.idNum})
                     .at(0, 0)
                     .toBool())
                k.keptFromSave = true;
            k.savedNow();
            k.savedBetween = true;
            ++k.savesBetween;
        }
        k.reopen();
        k.dropUnsaved();
        k.s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "SaveBetween"; }
};

// Closed without saving and opened again: the changes since the last save are gone with it.
struct CloseAndReopen : TakingBackStep {
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        if (!k.s.window) return;
        k.reopen();
        k.dropUnsaved();
        k.s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "CloseAndReopen"; }
};

// Save pressed once every change is taken back, held to the claim's untouched twin.
struct SaveTakenBack : TakingBackStep {
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override { k.saveAndCompare(); }
    void show(std::ostream& os) const override { os << "Save"; }
};

// Where a site's walks start in the demo's claims: the sites' demos hold the same claims, so each
// site walks from another place among them.
inline std::size_t siteShift(const char* site) {
    std::size_t shift = 0;
    for (const char* c = site; *c; ++c) shift = shift * 31 + static_cast<unsigned char>(*c);
    return shift;
}

// Generated walks of one claim each (its case rates changed in either slot by list or look-up,
// "NONE" among them; the cataract option, a doctor's fee, a slashing, the member type and the
// credit memo changed between; Distribute between, by the walk's clerk or another; each change
// taken back, last first): every save after the changes are taken back, and one at the walk's end,
// stores what an untouched save of the claim stores.
inline void takenBackInEveryOrder(const char* site, int ciCount) {
    const QLatin1String code(*site ? site : "DEMO");
    struct {
        int compared = 0, distributions = 0, byAnother = 0, savesBetween = 0, reopenings = 0, cataracts = 0,
            cataractsHeld = 0, fees = 0, slashings = 0, memberTypes = 0, memos = 0, uncompared = 0,
            repetitions = 0, repeatsInList = 0, savedByAnother = 0, freshFees = 0;
    } total;
    std::set<QString> walked;
    overTheDemo(site, ciCount, [&](Sut& s, int first) {
        RC_ASSERT(shared::siteCode() == code);
        // A claim opened by the clerk who saved it, where he signs in here, or one no other clerk's
        // slashing stands on: another's spread is his to give back, not this clerk's (a fresh pick
        // spreads over the signed-in clerk's own slashing).
        for (std::size_t n = 0; n < s.claims.size(); ++n) {
            const Claim& c = s.claims[(static_cast<std::size_t>(first) + siteShift(site) + n) % s.claims.size()];
            const db::Recordset saver = s.db().query(
                "SELECT ifnull(UserID, '') FROM Medicare.tbMedActual WHERE IDNum = ?", {c.idNum});
            s.signInAs(!saver.isEmpty() && !saver.at(0, 0).toText().isEmpty() ? saver.at(0, 0).toText()
                                                                              : QStringLiteral("CLERK1"));
            s.openWithTwin(c);
            if (s.window && s.sameSlashing) break;
            s.close();
        }
        RC_ASSERT(s.window != nullptr && s.copies.count(s.claim.idNum) > 0);
        walked.insert(s.claim.idNum);
        TakingBack k{s};
        rc::state::check(
            false, k,
            rc::state::gen::execOneOfWithArgs<
                ChangeCaseRate, ChangeCaseRate, ChangeRepetitions, ChangeCataract, TypeDoctorsFee,
                SlashBetween, ChangeMemberType, ChangeCreditMemo, CaseRateChangedUnderAMemo, TakeBackCaseRate,
                TakeBackCaseRate, DistributeShare, LeaveTheGrid, SaveBetween, CloseAndReopen, SaveTakenBack>());
        while (s.window && !k.changes.empty())
            if (!k.takeBack(false)) {
                k.stuck = true;
                if (k.changes.back().kind == TakingBack::Kind::Slash) k.slashingLeft = true;
                k.changes.pop_back();
            }
        k.saveAndCompare();
        total.compared += k.compared;
        total.distributions += k.distributions;
        total.byAnother += k.byAnother;
        total.savedByAnother += k.savedByAnother;
        total.savesBetween += k.savesBetween;
        total.reopenings += k.reopenings;
        total.cataracts += k.cataractsBack;
        total.cataractsHeld += k.cataractCommandsHeld;
        total.fees += k.feesBack;
        total.slashings += k.slashingsBack;
        total.memberTypes += k.memberTypesBack;
        total.memos += k.memosBack;
        total.repetitions += k.repetitionsChanged;
        total.repeatsInList += k.repeatsBackInList;
        total.uncompared += k.stuck ? 1 : 0;
        total.freshFees += k.freshFees;
    });
    std::cout << "[ property ] " << code.data() << ": " << walked.size()
              << " claims walked; saves held to an untouched twin: " << total.compared << ", after "
              << total.distributions << " distributions (" << total.byAnother << " by another clerk; "
              << total.savedByAnother << " saves by another clerk for whom Distribute stayed off), "
              << total.savesBetween << " saves between a change and its take-back, " << total.reopenings
              << " reopenings, " << total.cataracts << " cataract options set back (" << total.cataractsHeld
              << " held to the commands of before), " << total.fees << " fees, " << total.slashings
              << " slashings, " << total.memberTypes << " member types, " << total.memos
              << " credit memos and " << total.repetitions << " repetitions taken back ("
              << total.repeatsInList << " repeated case rates picked back in their lists); " << total.uncompared
              << " walks left a change no step could take back; " << total.freshFees
              << " saves whose doctors held a fresh pick's fees after a save between" << std::endl;
}

// The insurer's share of a claim's category (2 drugs, 3 others, 4 O.R.) as stored, and what its
// statement of account carries of that category.
inline std::pair<double, double> shareAndStatement(db::Connection& c, const QString& idNum, int category) {
    const char* share[] = {"MedDrug", "MedOthers", "MedOR"};
    const double stored =
        c.query(QStringLiteral("SELECT ifnull(%1, 0) FROM Medicare.tbMedActual WHERE IDNum = ?")
                    .arg(QLatin1String(share[category - 2])),
                {idNum})
            .at(0, 0)
            .toDouble();
    const double statement =
        c.query("SELECT round(total(S.PhicAmount), 2) FROM Medicare.tbMedSOA S WHERE S.IDNum = ?1 AND "
                "(SELECT C.Position FROM Medicare.Medic_Compensable C WHERE C.IDNum = S.IDNum AND "
                "C.RevenueID = S.RevenueID AND C.Code = S.ItemID LIMIT 1) = ?2",
                {idNum, QString::number(category)})
            .at(0, 0)
            .toDouble();
    return {stored, statement};
}

// The tables of the steps below: a claim without a case rate in each window, and the item of its
// drugs the clerk cuts.
struct GivenBack {
    const char* idNum;
    bool outPatient;
    int item;
    int drugsRow;  // the drugs' row of the window's grid
};
const GivenBack kGivenBack[] = {{"1000162", false, 1, 2}, {"5000040B", true, 0, 1}};

// The claim opened by the clerk who saved it, its untouched twin made; an item cut in his slashing
// and the computation saved; then, opened again, the item given back in the slashing (which stores
// it at once) and the window closed without a save. `between` runs after the cut, before the save.
inline void cutSaveAndGiveBack(Sut& s, const GivenBack& c, const std::function<void()>& between = {}) {
    const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
    ASSERT_NO_FATAL_FAILURE(openWithTwinBySaver(s, claim));
    const QString uncut = itemsCut(s);
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
    ASSERT_NE(itemsCut(s), uncut);
    if (between) between();
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
    ASSERT_EQ(itemsCut(s), uncut);
    s.close();
}

// Saved untouched at a fresh opening: what the claim then stores.
inline QString untouchedSave(Sut& s, const Claim& claim) {
    s.open(claim);
    if (!s.window) return QStringLiteral("not opened");
    if (!saveAsClerk(s)) return QStringLiteral("not saved: ") + s.clerk.told.join(u'|');
    s.close();
    return storedComputation(s.db(), claim.idNum);
}

// The claim's twin, never touched, opened and saved as it stands: what the claim stores saved untouched.
inline QString twinSavedUntouched(Sut& s, const Claim& claim) {
    const Claim twin{s.copies[claim.idNum], claim.outPatient};
    s.open(twin);
    if (!s.window) return QStringLiteral("not opened");
    if (!saveAsClerk(s)) return QStringLiteral("not saved: ") + s.clerk.told.join(u'|');
    s.close();
    return storedClaim(s.db(), twin.idNum);
}

// Another untouched copy of a claim (its rows in every table) under an unused number of the same
// form, beside the twin `Sut::copyClaim` makes: one per walk to hold to the twin.
inline QString copyOfClaim(Sut& s, const QString& idNum) {
    for (const QChar first : QStringLiteral("6432798"))
        for (const QChar second : QStringLiteral("0123456789")) {
            const QString candidate = QString(first) + second + idNum.mid(2);
            if (!s.db().query("SELECT 1 FROM Medicare.tbMedPatient WHERE IDNum = ?1 UNION ALL SELECT 1 FROM "
                              "Patient_Data.tbPatient WHERE IDNum = ?1 UNION ALL SELECT 1 FROM Patient_Data.tbOutPatient "
                              "WHERE IDNum = ?1",
                              {candidate})
                     .isEmpty())
                continue;
            db::Transaction t(s.db());
            for (const QString& statement : s.copyStatements) s.db().execute(statement, {candidate, idNum});
            t.commit();
            return candidate;
        }
    return {};
}

}  // namespace case_rate_orders
