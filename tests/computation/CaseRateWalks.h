#pragma once

// What the case-rate orders' tests share: the clerk's answers, the two case-rate windows seen through
// the controls a clerk uses, the claim under test with the checks that hold after every step (Sut),
// the site's demo put back as made before each generated order, and the readers of what a claim
// stores. Beside it, by subject: the generated orders of a clerk's steps (case_rate_walks/HoldWalk.h),
// the changes taken back (case_rate_walks/TakeBackWalk.h), the claim's untouched twin
// (case_rate_walks/UntouchedTwin.h) and an item cut and given back (case_rate_walks/ItemGivenBack.h).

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
#include "shared/CompensableRows.h"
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
        // The distribution saved, or left as stored: no print of it.
        if (r.text.startsWith(QLatin1String("Successfully saved")) ||
            r.text.startsWith(QLatin1String("No amount was changed")))
            return ui::Answer::No;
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
        awaitingAllocation = false;
        claim = c;
        window = c.outPatient ? out.get() : in.get();
        if (copying && copies.count(c.idNum) == 0 && saves.count(c.idNum) == 0) copyClaim(c.idNum);
        classClicked = -1;
        storedAtOpening = storedComputation(db(), c.idNum);
        othersAtOpening = otherClaims(db(), c.idNum);
        slashed = typed = false;
        // Every clerk's window reads the claim's posted slashing where its items stand; the same as
        // the stored figures' where it reads them on his behalf.
        sameSlashing =
            db().query(QStringLiteral("SELECT ") + shared::standingSlashingUser(QStringLiteral("?1"), QStringLiteral("?2")) +
                           QStringLiteral(" = ") +
                           shared::standingSlashingUser(QStringLiteral("?1"), shared::postedSlashingUser(QStringLiteral("?1"))),
                       {c.idNum, signedIn})
                .at(0, 0)
                .toBool();
        if (!window->open(c.idNum)) window = nullptr;
        for (auto& slot : stoodWith) slot.clear();
        noteRepetitions();
    }

    // The look-up of the claim's own case rate zeroed every share and left Save waiting for the
    // clerk's allocation (the site that allocates by hand): while every share stands at 0.00 Save
    // stays off, whatever is picked and taken back.
    bool awaitingAllocation = false;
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
        if (awaitingAllocation && total >= 0.005) awaitingAllocation = false;
        if (awaitingAllocation && window->save()->isEnabled())
            RC_FAIL(
                QStringLiteral("%1's shares wait for the clerk's allocation (every one 0.00) but Save is on")
                    .arg(claim.idNum)
                    .toStdString());
        saveReachable();
        noteRepetitions();
    }

    // From every state the clerk can reach Save: it is on, or what it waits for is his to do (his
    // slashing, the manual allocation, a case rate picked in the list, where its shares wait for one).
    void saveReachable() {
        const auto usable = [this](QWidget* c) { return c != nullptr && c->isVisibleTo(&window->dialog()) && c->isEnabled(); };
        if (usable(window->save()) || usable(window->slashing()) ||
            usable(window->dialog().findChild<QPushButton*>(QStringLiteral("cmdManual"))) ||
            usable(window->names(0)))
            return;
        RC_FAIL(QStringLiteral("%1: no road to Save (commands %2, rows %3)")
                    .arg(claim.idNum, QString::fromStdString(commandsOf()), rowsShown())
                    .toStdString());
    }
    std::string commandsOf() {
        std::string out;
        for (const QPushButton* b : {window->slashing(), window->part34(), window->save()})
            out += b != nullptr && b->isEnabled() ? '1' : '0';
        return out;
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

// The doctors' insurer fees a window shows, by doctor: "code:fee" in the grid's order.
inline QString feesShown(Sut& s) { return gridFees(s.window->dialog()); }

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

}  // namespace case_rate_orders
