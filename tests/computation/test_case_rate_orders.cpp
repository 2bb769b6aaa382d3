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
namespace {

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
void typeShare(Window& w, int row, double figure);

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
void typeIntoCell(ui::EntryGrid* g, int row, int col, const QString& text, QWidget* outside) {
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
void typeShare(Window& w, int row, double figure) {
    ui::EntryGrid* g = w.grid();
    if (!g->isEnabled() || !g->AllowEdit()) return;
    typeIntoCell(g, row, 2, QString::number(figure, 'f', 2), w.outside());
}

// "NONE" chosen in a slot's list as the clerk's click chooses it; false where the list has none.
bool chooseNone(Window& w, int slot) {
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
QString storedComputation(db::Connection& c, const QString& idNum) {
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
QString storedFees(db::Connection& c, const QString& idNum) {
    return c
        .query("SELECT ifnull(group_concat(fee, ' '), '') FROM (SELECT trim(DocCode) || ':' || "
               "printf('%.2f', ifnull(MedicarePF, 0)) AS fee FROM Medicare.tbMedDoctors WHERE IDNum = ? AND "
               "trim(ifnull(DocCode, '')) <> '' ORDER BY rowid)",
               {idNum})
        .at(0, 0)
        .toText();
}

// The items a claim's share was distributed over, "revenue-code:amount" each.
QString distributedItems(db::Connection& c, const QString& idNum) {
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
std::optional<CaseRateParts> catalogueParts(db::Connection& c, const std::array<QString, 2>& ids,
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
QString otherClaims(db::Connection& c, const QString& idNum) {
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
bool saveAsClerk(Sut& s) {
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
bool pickNone(Sut& s, int slot, bool byLookUp) {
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
std::vector<Claim> caseRateClaims(db::Connection& c) {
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

// Runs `sequence(s, first)` as a property over the site's demo: before each sequence the demo is
// put back as made, the billing clerk signed in and nothing of the sequence before kept; `first`
// draws the claim it starts on.
template <class Sequence>
void overTheDemo(const char* site, int ciCount, Sequence&& sequence) {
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

void holdInEveryOrder(const char* site, int ciCount) {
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

}  // namespace

// No row of the grid asks more than the clerk's stored slashing leaves eligible of it; whether any
// row has a slashing.
bool expectSharesWithinEligible(Sut& s) {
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
double sharesAsked(Window& w) {
    double total = 0;
    for (int r = 1; r <= w.rows(); ++r) total += cellAmount(w.grid()->TextMatrix(r, 2));
    return total;
}

// Found in generated orders: a claim whose credit memo was stored before (ticked as the window
// opens) asks nothing that its memo credits, whatever case rate the clerk picks through the look-up
// and whatever a slashing leaves eligible after it; its save stores shares of nothing. At ZURB, the
// one site whose windows make credit memos.
TEST(CaseRateOrders, AClaimWithAStoredCreditMemoAsksNothingOfANewCaseRateOrASlashing) {
    OpenedDemo d("ZURB");
    const ui::ResponderScope answering(d.s.clerk);
    const QString credited =
        d.demo.db()
            .query(
                "SELECT min(A.IDNum) FROM Medicare.tbMedActual A JOIN Medicare.tbMedCM M ON "
                "M.IdNum = A.IDNum JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum WHERE "
                "A.PackageID > 1 AND trim(ifnull(M.CMNumber, '')) <> '' AND (ifnull("
                "P.InvoiceNumber, '') = '' OR ifnull(P.isAdjust, 1) = 1) AND P.AdmDate >= "
                "(SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital)")
            .at(0, 0)
            .toText();
    ASSERT_FALSE(credited.isEmpty());
    d.s.open({credited, false});
    ASSERT_NE(d.s.window, nullptr);
    ASSERT_TRUE(d.s.window->creditMemo()->isChecked());
    const auto asked = [&] { return sharesAsked(*d.s.window); };
    ASSERT_DOUBLE_EQ(asked(), 0);
    // In the list, each case rate in turn until one the hospital slashes under.
    QComboBox* list = d.s.window->names(0);
    for (int k = 0; k < list->count() && !d.s.window->slashing()->isEnabled(); ++k) {
        if (!caserates::holdsCaseRate(d.s.window->ids(0)->itemText(k))) continue;
        list->setCurrentIndex(k);
        emit list->activated(k);
        EXPECT_DOUBLE_EQ(asked(), 0) << d.s.window->ids(0)->itemText(k).toStdString();
    }
    ASSERT_TRUE(d.s.window->slashing()->isEnabled());
    for (const int item : {1, 1}) {  // an item cut, then given back
        EXPECT_TRUE(d.s.clerk.hands.tag(d.s.window->slashing(), item));
        EXPECT_DOUBLE_EQ(asked(), 0);
    }
    // Then another found by its code through the look-up, and saved.
    ASSERT_TRUE(d.s.pick(0, QStringLiteral("3"), 1, true));
    EXPECT_DOUBLE_EQ(asked(), 0);
    ASSERT_TRUE(d.s.window->save()->isEnabled());
    const QString picked = d.s.window->ids(0)->currentText().trimmed();
    d.s.window->save()->click();
    const db::Recordset stored = d.demo.db().query(
        "SELECT PackageID, MedRoomBoard + MedDrug + MedOthers + MedOR, (SELECT RoomBoard + Drug + Others + "
        "OR_ FROM "
        "Medicare.tbMedCM WHERE IdNum = ?1) FROM Medicare.tbMedActual WHERE IDNum = ?1",
        {credited});
    EXPECT_EQ(stored.at(0, 0).toText(), picked) << d.s.clerk.told.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(stored.at(0, 1).toDouble(), 0);
    EXPECT_GT(stored.at(0, 2).toDouble(), 0);
    d.s.close();
}

// Found in generated orders: a share typed under a case rate is held to what the other rows leave
// of the case rates' hospital part, in either window: the claim asks no more than its case rates.
// Found in review: the figure typed was dropped without a word; the clerk is told what was held.
TEST(CaseRateOrders, AShareTypedUnderACaseRateIsHeldToWhatTheOtherRowsLeaveOfIt) {
    OpenedDemo d("");
    const ui::ResponderScope answering(d.s.clerk);
    std::array<int, 2> tried{};  // in- and out-patient claims
    int told = 0;                // figures held by the case rates
    for (const Claim& claim : d.s.claims) {
        if (tried[claim.outPatient] == 3) continue;
        d.s.open(claim);
        if (!d.s.window || !d.s.window->caseRatesDriveGrid() || !d.s.window->grid()->AllowEdit()) {
            d.s.close();
            continue;
        }
        ++tried[claim.outPatient];
        SCOPED_TRACE(claim.idNum.toStdString());
        const auto part = computation::store::caseRateHospitalPart(
            {d.s.window->ids(0)->currentText(), d.s.window->ids(1)->currentText()},
            d.s.window->multipliers());
        ASSERT_TRUE(part.has_value());
        const auto asked = [&] { return sharesAsked(*d.s.window); };
        const double bill = cellAmount(d.s.window->grid()->TextMatrix(1, 1));
        d.s.clerk.told.clear();
        typeShare(*d.s.window, 1, bill);
        EXPECT_LE(asked(), *part + 0.005);
        const double held = cellAmount(d.s.window->grid()->TextMatrix(1, 2));
        EXPECT_LE(held, bill + 0.005);
        // Held by the case rates, the figure typed is not dropped without a word.
        if (held < bill - 0.005) {
            EXPECT_TRUE(
                d.s.clerk.told.join(u'|').contains(QStringLiteral("more than the hospital part of the "
                                                                  "claim's case rates")))
                << d.s.clerk.told.join(u'|').toStdString();
            ++told;
        }
        d.s.close();
    }
    EXPECT_EQ(tried, (std::array<int, 2>{3, 3}));
    EXPECT_GT(told, 0);
}

// Found in generated orders (a share typed, saved, and the claim saved again in a later opening):
// a share the clerk typed under a case rate is his choice, kept by the saves after it. Opened
// again, the window shows it, and an untouched save stores nothing new, in either window.
TEST(CaseRateOrders, AShareTypedUnderACaseRateAndSavedStaysThroughAnUntouchedSave) {
    for (const char* site : {""}) {
        SCOPED_TRACE(site);
        OpenedDemo d(site);
        const ui::ResponderScope answering(d.s.clerk);
        std::array<int, 2> tried{};  // in- and out-patient claims
        for (const Claim& claim : d.s.claims) {
            if (tried[claim.outPatient] == 1) continue;
            d.s.open(claim);
            if (!d.s.window || !d.s.window->caseRatesDriveGrid() || !d.s.window->grid()->AllowEdit() ||
                d.s.window->creditMemo()->isChecked() ||
                cellAmount(d.s.window->grid()->TextMatrix(1, 1)) <= 0) {
                d.s.close();
                continue;
            }
            SCOPED_TRACE(claim.idNum.toStdString());
            // A tenth of the bill, or what the other rows leave of the case rates where that is less.
            typeShare(*d.s.window, 1, cellAmount(d.s.window->grid()->TextMatrix(1, 1)) / 10);
            const double typed = cellAmount(d.s.window->grid()->TextMatrix(1, 2));
            if (!d.s.window->save()->isEnabled()) {
                d.s.close();
                continue;
            }
            ++tried[claim.outPatient];
            d.s.window->save()->click();
            ASSERT_TRUE(d.s.window->saved()) << d.s.clerk.told.join(u'|').toStdString();
            d.s.close();
            const QString stored = storedComputation(d.demo.db(), claim.idNum);
            d.s.open(claim);
            ASSERT_NE(d.s.window, nullptr);
            EXPECT_NEAR(cellAmount(d.s.window->grid()->TextMatrix(1, 2)), typed, 0.005);
            ASSERT_TRUE(d.s.window->save()->isEnabled());
            d.s.window->save()->click();
            ASSERT_TRUE(d.s.window->saved());
            EXPECT_EQ(storedComputation(d.demo.db(), claim.idNum), stored);
            d.s.close();
        }
        EXPECT_EQ(tried, (std::array<int, 2>{1, 1}));
    }
}

// Found in generated orders: a case rate picked after a slashing (in this opening or stored before)
// is spread over what the slashing left eligible, not over the bill, as a slashing after the pick
// spreads it; no row asks more than is eligible of it. At ZQ the case rate's own split by category
// is placed so too. The claim is the one the walk found, or the first after it that a slashing
// reaches and no memo credits.
TEST(CaseRateOrders, ACaseRatePickedAfterASlashingIsSpreadOverWhatIsEligible) {
    struct Case {
        const char* site;
        const char* idNum;
        int item;    // the item the slashing tags
        int listAt;  // the entry of the first case rate's list then picked
    };
    for (const Case c : {Case{"ZQ", "1000120", 0, 0}, Case{"ZURB", "1000226", 1, 1}}) {
        SCOPED_TRACE(std::string(c.site) + " " + c.idNum);
        OpenedDemo d(c.site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        auto claim = std::find_if(s.claims.begin(), s.claims.end(),
                                  [&](const Claim& k) { return k.idNum == QLatin1String(c.idNum); });
        bool slashed = false;
        for (; claim != s.claims.end() && !slashed; ++claim) {
            s.open(*claim);
            ASSERT_NE(s.window, nullptr);
            if (s.window->creditMemo()->isChecked() || !s.window->names(0)->isEnabled()) continue;
            // The slashing, where the window offers it; the clerk's slashing stored before stands.
            s.clerk.hands.tag(s.window->slashing(), c.item);
            for (int r = 1; r <= s.window->rows(); ++r) slashed = slashed || s.storedEligible(r).has_value();
        }
        ASSERT_TRUE(slashed);
        QComboBox* list = s.window->names(0);
        ASSERT_TRUE(list->isEnabled() && list->count() > 0);
        // The entry the walk picked, or the first after it that holds a case rate.
        for (int n = 0; n < list->count() && !s.window->caseRatesDriveGrid(); ++n) {
            const int k = (c.listAt + n) % list->count();
            list->setCurrentIndex(k);
            emit list->activated(k);
        }
        ASSERT_TRUE(s.window->caseRatesDriveGrid());
        expectSharesWithinEligible(s);
        s.close();
    }
}

// Found in generated orders (seed 20261214, ten times the count: "Save" alone): a case rate is
// spread over what the signed-in clerk's own slashing left eligible. The demo's 1000197 was
// computed and slashed by SUPER1 (an item of others cut): the billing clerk, who has no slashing of
// his own on it, keeps SUPER1's spread through his untouched save, and his own fresh pick (the case
// rate picked again in its list) spreads over the bill; SUPER1's fresh pick gives what is stored.
// Taken off and picked back, the case rate gives back the spread it stood with, for either clerk.
TEST(CaseRateOrders, AFreshPickSpreadsOverTheSigningInClerksOwnSlashing) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000197"), false};
    const QString stored = storedComputation(s.db(), claim.idNum);
    ASSERT_TRUE(stored.contains(QLatin1String("rows 2350.00/2550.00/100.00/0.00"))) << stored.toStdString();
    const auto pickAgainAndSave = [&](bool takenOffFirst) {
        s.open(claim);
        EXPECT_NE(s.window, nullptr);
        if (!s.window) return QString();
        const QString id = s.window->ids(0)->currentText().trimmed();
        if (takenOffFirst) chooseNone(*s.window, 0);
        EXPECT_TRUE(s.pick(0, id, 1));
        EXPECT_TRUE(s.window->save()->isEnabled());
        s.window->save()->click();
        EXPECT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
        s.close();
        return storedComputation(s.db(), claim.idNum);
    };
    DemoAsMade asMade(s.db());
    s.signInAs(QStringLiteral("SUPER1"));
    ASSERT_EQ(s.signedIn, QLatin1String("SUPER1"));
    EXPECT_EQ(pickAgainAndSave(false).toStdString(), stored.toStdString());
    asMade.restore();
    EXPECT_EQ(pickAgainAndSave(true).toStdString(), stored.toStdString());
    asMade.restore();
    s.signInAs(QStringLiteral("CLERK1"));
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.window->save()->isEnabled());
    s.window->save()->click();
    ASSERT_TRUE(s.window->saved());
    s.close();
    EXPECT_EQ(storedComputation(s.db(), claim.idNum).toStdString(), stored.toStdString());
    EXPECT_EQ(pickAgainAndSave(true).toStdString(), stored.toStdString());
    EXPECT_TRUE(pickAgainAndSave(false).contains(QLatin1String("rows 2300.00/2550.00/150.00/0.00")));
}

// Seen on the demo at two workstations (1000002 in the older windows): SUPER1 cuts OMEPRAZOLE and
// saves; the billing clerk opens the claim's slashing, declines to view SUPER1's items and works his
// own copy (ACTIVATE, a tag of his), and leaves without saving. SUPER1's tag stands (before, the
// clerk's ACTIVATE took it: the drugs eligible again in full), and SUPER1's save gives what he
// saved. The claim is the first in-patient one of the case-rate windows billed OMEPRAZOLE.
TEST(CaseRateOrders, AClerkWhoDeclinesToViewAnothersSlashingLeavesItStanding) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const auto tagDescribed = [](const QString& what) {
        return [what](adjustments::frmSlashing& w) {
            slashing_clerk::activate(w);
            int at = -1;
            for (int r = 1; r <= slashing_clerk::listedItems(w); ++r)
                if (w.grdCompensable->TextMatrix(r, adjustments::colDescription).contains(what)) at = r - 1;
            slashing_clerk::tagAndClose(w, at);
        };
    };
    const auto billed = [&](const Claim& k) {
        return !s.db()
                    .query(
                        "SELECT 1 FROM Billing.tbBillDailyBill B JOIN Build_File.tbcoChargeItem I ON "
                        "I.ItemCode = B.ItemID AND I.RevenueID = B.RevenueID WHERE B.IDNum = ? AND "
                        "I.Description LIKE 'OMEPRAZOLE%'",
                        {k.idNum})
                    .isEmpty();
    };
    s.signInAs(QStringLiteral("SUPER1"));
    ASSERT_EQ(s.signedIn, QLatin1String("SUPER1"));
    // The first such claim whose window offers the slashing as it opens.
    auto claim = s.claims.begin();
    for (; claim != s.claims.end(); ++claim) {
        if (claim->outPatient || !billed(*claim)) continue;
        s.open(*claim);
        ASSERT_NE(s.window, nullptr);
        if (s.window->slashing()->isEnabled() && !s.window->creditMemo()->isChecked()) break;
        s.close();
    }
    ASSERT_NE(claim, s.claims.end());
    // SUPER1's drugs: what his slashing leaves eligible, and the items it cuts.
    const auto drugsLeft = [&] {
        const auto left = slashing_clerk::eligibleLeft(s.db(), claim->idNum, 2, "SUPER1");
        return (left ? QString::number(*left, 'f', 2) : QStringLiteral("none")) + " cut " +
               s.db()
                   .query(
                       "SELECT count(*) FROM Medicare.Medic_Compensable WHERE IDNum = ? AND UserID = "
                       "'SUPER1' AND Position = '2' AND IsCompensable = 1",
                       {claim->idNum})
                   .at(0, 0)
                   .toText();
    };
    ASSERT_TRUE(s.clerk.hands.slash(s.window->slashing(), tagDescribed(QStringLiteral("OMEPRAZOLE"))));
    ASSERT_TRUE(s.window->save()->isEnabled());
    s.window->save()->click();
    ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
    s.close();
    const QString stored = storedComputation(s.db(), claim->idNum);
    const QString left = drugsLeft();
    ASSERT_FALSE(left.endsWith(QLatin1String(" cut 0"))) << left.toStdString();

    s.signInAs(QStringLiteral("CLERK1"));
    s.open(*claim);
    ASSERT_NE(s.window, nullptr);
    s.clerk.told.clear();
    ASSERT_TRUE(s.clerk.hands.slash(s.window->slashing(), tagDescribed(QStringLiteral("PARACETAMOL"))));
    EXPECT_TRUE(s.clerk.told.join(u'|').contains(QLatin1String("Items already been post by")));
    s.close();
    EXPECT_EQ(drugsLeft().toStdString(), left.toStdString());

    s.signInAs(QStringLiteral("SUPER1"));
    s.open(*claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.window->save()->isEnabled());
    s.window->save()->click();
    ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
    s.close();
    EXPECT_EQ(storedComputation(s.db(), claim->idNum).toStdString(), stored.toStdString());
}

// Found in generated orders (seed 31 at ZURB: 1000324's drugs 380.00 where a fresh window gives
// 504.00): items cut, Credit Memo ticked, the items given back under the memo and the memo taken
// back. Taken back, the memo gives the shares of the slashing standing then, the one made under
// it included: the claim asks what it asked before the items were cut, and saves that. The claim
// is the first in-patient one from 1000226 on whose slashing moves its shares.
TEST(CaseRateOrders, ACreditMemoTakenBackGivesTheSharesOfTheSlashingMadeUnderIt) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    // The insurer's and the patient's shares of the rows.
    const auto shares = [&s] {
        QStringList rows;
        for (int r = 1; r <= s.window->rows(); ++r)
            rows << s.window->grid()->TextMatrix(r, 2) + "/" + s.window->grid()->TextMatrix(r, 3);
        return rows.join(u' ');
    };
    QString before;
    std::vector<int> cut;  // the items cut, until the shares move
    for (const Claim& claim : s.claims) {
        if (claim.outPatient || claim.idNum < QLatin1String("1000226")) continue;
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        if (!s.window->caseRatesDriveGrid() || s.window->creditMemo()->isChecked()) {
            s.close();
            continue;
        }
        // The slashing is reached as the clerk reaches it here: the case rate taken off, a case
        // type picked, and the case rate picked again.
        if (!s.window->slashing()->isEnabled()) {
            const QString id = s.window->ids(0)->currentText().trimmed();
            chooseNone(*s.window, 0);
            computation::frmMedComputationACR::instance().optIntensive->click();
            computation::frmMedComputationACR::instance().optOrdinary->click();
            ASSERT_TRUE(s.pick(0, id, 1));
        }
        before = shares();
        cut.clear();
        for (int k = 0; k < 6 && s.window->slashing()->isEnabled(); ++k) {
            ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), k));
            cut.push_back(k);
            if (shares() != before) break;
        }
        if (!cut.empty() && shares() != before) break;
        s.close();
    }
    ASSERT_TRUE(s.window != nullptr && shares() != before);
    SCOPED_TRACE(s.claim.idNum.toStdString());
    s.window->creditMemo()->click();
    ASSERT_TRUE(s.window->creditMemo()->isChecked());
    for (int k : cut) ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), k));  // given back under the memo
    s.window->creditMemo()->click();
    ASSERT_FALSE(s.window->creditMemo()->isChecked());
    EXPECT_EQ(shares().toStdString(), before.toStdString());
    ASSERT_TRUE(s.window->save()->isEnabled());
    s.window->save()->click();
    ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
    s.close();
}

// Found in review: with "NONE" heading the first case rate's list, the seventh row was taken for the
// cataract package, so DIABETES MELLITUS picked again was saved as a cataract claim. The cataract
// option follows the seventh package the list offers, in either window, and a case rate taken off
// and picked again stores the flag of before.
TEST(CaseRateOrders, TheCataractOptionFollowsTheSeventhPackageNotTheSeventhRow) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    std::array<int, 2> tried{};  // in- and out-patient claims
    for (const Claim& claim : s.claims) {
        if (tried[claim.outPatient] == 1) continue;
        s.open(claim);
        if (!s.window || s.window->creditMemo()->isChecked() || !s.window->names(0)->isEnabled()) {
            s.close();
            continue;
        }
        ++tried[claim.outPatient];
        SCOPED_TRACE(claim.idNum.toStdString());
        QComboBox* list = s.window->names(0);
        int packages = 0;  // the packages the list offers before the entry
        bool seventhSeen = false;
        for (int k = 0; k < list->count(); ++k) {
            const QString id = s.window->ids(0)->itemText(k).trimmed();
            if (!caserates::holdsCaseRate(id)) continue;
            ++packages;
            if (id == s.window->ids(1)->currentText().trimmed()) continue;  // the second's: refused
            list->setCurrentIndex(k);
            emit list->activated(k);
            EXPECT_EQ(s.window->cataract(), packages == 7) << "package " << id.toStdString();
            seventhSeen = seventhSeen || packages == 7;
        }
        EXPECT_TRUE(seventhSeen);
        s.close();
    }
    EXPECT_EQ(tried, (std::array<int, 2>{1, 1}));
    // A claim stored under the package of the seventh row, taken off and picked again, saved.
    const QString stored = s.db()
                               .query("SELECT min(A.IDNum) FROM Medicare.tbMedActual A JOIN Patient_Data.tbPatient P "
                                      "ON P.IDNum = A.IDNum WHERE A.PackageID = 7 AND ifnull(A.isCataract, 0) = 0 "
                                      "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedCM M WHERE M.IdNum = A.IDNum)")
                               .at(0, 0)
                               .toText();
    ASSERT_FALSE(stored.isEmpty());
    s.open({stored, false});
    ASSERT_NE(s.window, nullptr);
    chooseNone(*s.window, 0);
    ASSERT_TRUE(s.pick(0, QStringLiteral("7"), 1));
    EXPECT_FALSE(s.window->cataract());
    if (s.window->save()->isEnabled()) {
        s.window->save()->click();
        EXPECT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
        EXPECT_EQ(s.db().query("SELECT isCataract FROM Medicare.tbMedActual WHERE IDNum = ?", {stored}).at(0, 0).toInt(),
                  0);
    }
    s.close();
}

// Found in generated orders (seed 31 at ZURB, with the slashing window opened for real): an item
// of 1000071 cut, then the look-up's first row (no case rate) chosen, brought back its saved drugs
// of 20,002.78 where the slashing left 18,365.71 eligible. The saved shares a claim without a case
// rate takes back are held to what the clerk's slashing left eligible.
TEST(CaseRateOrders, SavedSharesTakenBackWithoutACaseRateAskNoMoreThanTheSlashingLeftEligible) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    s.open({QStringLiteral("1000071"), false});
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 1));
    s.slashed = true;
    s.clerk.lookUp = [](computation::frmLookUp& look) {
        look.flxPackage->setCurrentCell(0, 2);
        look.flxPackage_Click();
        look.cmdOptions[1]->click();
        if (look.isVisible()) look.cmdOptions[0]->click();
    };
    ASSERT_TRUE(s.window->lookUp(0)->isEnabled());
    s.window->lookUp(0)->click();
    s.clerk.lookUp = nullptr;
    EXPECT_TRUE(expectSharesWithinEligible(s));
    s.close();
}

// The grid's row of the first doctor tagged `tag`, 0 where none is.
int doctorRow(ui::EntryGrid* g, const QString& tag) {
    for (int r = 1; r < g->Rows(); ++r)
        if (!g->TextMatrix(r, 0).trimmed().isEmpty() && g->TextMatrix(r, 4).trimmed() == tag) return r;
    return 0;
}

// Found in review: a surgeon's fee the clerk typed (3,000.00 for 1000073, below the case rate's
// 5,544.00 and his own 30,408.12) went back to the case rate's fee at the return from another
// window and at the next opening, so that an untouched save stored another fee. A fee typed within
// its ceiling stays through both, and the untouched save stores nothing new.
TEST(CaseRateOrders, ADoctorsFeeTypedStaysThroughAReturnFromAnotherWindowAndAReopening) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000073"), false};
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ui::EntryGrid* g = s.window->doctors();
    const int surgeon = doctorRow(g, QStringLiteral("S"));
    ASSERT_GT(surgeon, 0);
    ASSERT_GT(cellAmount(g->TextMatrix(surgeon, 3)), 3000);
    typeIntoCell(g, surgeon, 3, QStringLiteral("3000"), s.window->outside());
    ASSERT_NEAR(cellAmount(g->TextMatrix(surgeon, 3)), 3000, 0.005);
    // Another window opened from this one and closed: the window is active again.
    QPushButton* charges = computation::frmMedComputationACR::instance().cmdCharges;
    ASSERT_TRUE(charges->isEnabled());
    charges->click();
    QApplication::processEvents();
    EXPECT_NEAR(cellAmount(g->TextMatrix(surgeon, 3)), 3000, 0.005);
    ASSERT_TRUE(s.window->save()->isEnabled());
    s.window->save()->click();
    ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
    s.close();
    const QString fees = storedFees(s.db(), claim.idNum);
    EXPECT_TRUE(fees.contains(QLatin1String(":3000.00"))) << fees.toStdString();
    const QString stored = storedComputation(s.db(), claim.idNum);
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    EXPECT_NEAR(cellAmount(s.window->doctors()->TextMatrix(surgeon, 3)), 3000, 0.005);
    ASSERT_TRUE(s.window->save()->isEnabled());
    s.window->save()->click();
    ASSERT_TRUE(s.window->saved());
    s.close();
    EXPECT_EQ(storedFees(s.db(), claim.idNum).toStdString(), fees.toStdString());
    EXPECT_EQ(storedComputation(s.db(), claim.idNum).toStdString(), stored.toStdString());
}

// Found in review: a case rate taken off ("NONE") left its spread and its fee part on a claim that
// then held none, and the next opening capped the doctors again, so an untouched save stored new
// fees (1000073: 5,544.00 / 1,656.00 saved, 30,408.12 / 9,122.44 after). Taken off, the claim asks
// the rates of a claim without a case rate, held to what is eligible (1000093's drugs at most the
// 3,712.50 of its member type), its surgeon and anaesthetist the caps of such a claim; reopened it
// shows what it stored, and its untouched save stores nothing new.
TEST(CaseRateOrders, ACaseRateTakenOffLeavesTheSharesAndFeesOfAClaimWithoutOne) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    struct Case {
        const char* idNum;
        int row;         // a grid row with its ceiling under the rates
        double ceiling;  // what the rates give that row at most
        const char* fees;  // the surgeon's and anaesthetist's fees of a claim without a case rate
    };
    for (const Case c : {Case{"1000093", 2, 3712.50, ""}, Case{"1000073", 0, 0, "30408.12 9122.44"}}) {
        SCOPED_TRACE(c.idNum);
        const Claim claim{QString::fromLatin1(c.idNum), false};
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(s.window->caseRatesDriveGrid());
        const QString caseRateFees = storedFees(s.db(), claim.idNum);
        ASSERT_TRUE(chooseNone(*s.window, 0));
        ASSERT_FALSE(s.window->caseRatesDriveGrid());
        if (c.row > 0) {
            EXPECT_LE(cellAmount(s.window->grid()->TextMatrix(c.row, 2)), c.ceiling + 0.005);
        }
        ui::EntryGrid* g = s.window->doctors();
        if (*c.fees) {
            const QStringList fees = QString::fromLatin1(c.fees).split(u' ');
            EXPECT_EQ(s.window->doctors()->TextMatrix(doctorRow(g, QStringLiteral("S")), 3), fees[0]);
            EXPECT_EQ(s.window->doctors()->TextMatrix(doctorRow(g, QStringLiteral("A")), 3), fees[1]);
        }
        ASSERT_TRUE(s.window->save()->isEnabled());
        s.window->save()->click();
        ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
        s.close();
        const QString stored = storedComputation(s.db(), claim.idNum);
        const QString fees = storedFees(s.db(), claim.idNum);
        if (*c.fees) {
            EXPECT_NE(fees.toStdString(), caseRateFees.toStdString());
        }
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        s.checkReopened();
        ASSERT_TRUE(s.window->save()->isEnabled());
        s.window->save()->click();
        ASSERT_FALSE(storedComputation(s.db(), claim.idNum).isEmpty());
        s.close();
        EXPECT_EQ(storedComputation(s.db(), claim.idNum).toStdString(), stored.toStdString());
        EXPECT_EQ(storedFees(s.db(), claim.idNum).toStdString(), fees.toStdString());
    }
}

// Found in review: a case rate taken off ("NONE"), then any step that works the shares out again
// (a day more and back, another member type and back, Intensive and back to Ordinary) brought back
// the spread the claim was saved with, and Save stored it on a claim with no case rate (1000073's
// O.R. 14,112.00 where the rates give 7,500.00; 1000093's drugs 10,080.00 where they give at most
// 3,712.50; 8100020B's others 3,000.00 where they give 2,700.00). Once the case rate is off, the
// saved shares are not the claim's: each later step gives what "NONE" alone gave for the same
// choices, and that is what Save stores.
TEST(CaseRateOrders, ACaseRateTakenOffStaysOffThroughEveryRecomputeOfTheShares) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    enum How { Days, MemberType, CaseType };
    struct Case {
        const char* idNum;
        bool outPatient;
        How how;
    };
    const Case cases[] = {{"1000073", false, Days},       {"1000073", false, MemberType},
                          {"1000073", false, CaseType},   {"1000093", false, Days},
                          {"1000093", false, MemberType}, {"8100020B", true, MemberType}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.idNum) + " step " + std::to_string(c.how));
        asMade.restore();
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(s.window->caseRatesDriveGrid());
        const QString spread = s.rowsShown();
        ASSERT_TRUE(chooseNone(*s.window, 0));
        ASSERT_FALSE(s.window->caseRatesDriveGrid());
        const QString withoutCaseRate = s.rowsShown();
        ASSERT_NE(withoutCaseRate.toStdString(), spread.toStdString());
        switch (c.how) {
            case Days:
                s.window->daysUp()->click();
                s.window->daysDown()->click();
                break;
            case MemberType: {
                QComboBox* type = s.window->memberType();
                ASSERT_GT(type->count(), 1);
                const int was = type->currentIndex();
                type->setCurrentIndex((was + 1) % type->count());
                type->setCurrentIndex(was);
                break;
            }
            case CaseType: {
                auto* intensive = s.window->dialog().findChild<QRadioButton*>(QStringLiteral("optIntensive"));
                auto* ordinary = s.window->dialog().findChild<QRadioButton*>(QStringLiteral("optOrdinary"));
                ASSERT_TRUE(ordinary->isChecked());
                intensive->click();
                ordinary->click();
                break;
            }
        }
        EXPECT_EQ(s.rowsShown().toStdString(), withoutCaseRate.toStdString());
        ASSERT_TRUE(s.window->save()->isEnabled());
        s.window->save()->click();
        ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
        s.close();
        const db::Recordset a = s.db().query(
            "SELECT ifnull(PackageID, 1), MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE "
            "IDNum = ?",
            {claim.idNum});
        EXPECT_FALSE(caserates::holdsCaseRate(a.at(0, 0).toText()));
        const QStringList shown = withoutCaseRate.split(u' ');
        for (int r = 1; r <= static_cast<int>(shown.size()); ++r)
            EXPECT_NEAR(a.at(0, r + 4 - static_cast<int>(shown.size())).toDouble(),
                        cellAmount(shown[r - 1].split(u'/')[1]), 0.005)
                << "row " << r;
    }
}

// The same road with the member type changed while the case rate still holds: where the type has no
// operation-room bands of its own the rates left that row as it stood, and "NONE" then showed and
// stored the case rate's O.R. spread (1000073: 14,112.00). Both orders store the same, and not the
// spread: what such a type gives the operating room, which is nothing.
TEST(CaseRateOrders, ACaseRateTakenOffAfterAMemberTypeStoresWhatTheOtherOrderStores) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const Claim claim{QStringLiteral("1000073"), false};
    const auto stored = [&] {
        return s.db()
            .query("SELECT printf('%s %.2f %.2f %.2f %.2f', ifnull(PackageID, 1), MedRoomBoard, MedDrug, MedOthers, "
                   "MedOR) FROM Medicare.tbMedActual WHERE IDNum = ?",
                   {claim.idNum})
            .at(0, 0)
            .toText()
            .toStdString();
    };
    const double spreadOR = s.db()
                                .query("SELECT MedOR FROM Medicare.tbMedActual WHERE IDNum = ?", {claim.idNum})
                                .at(0, 0)
                                .toDouble();
    std::array<std::string, 2> byOrder;
    for (const bool typeFirst : {true, false}) {
        SCOPED_TRACE(typeFirst ? "member type, then NONE" : "NONE, then member type");
        asMade.restore();
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(s.window->caseRatesDriveGrid());
        QComboBox* type = s.window->memberType();
        ASSERT_GT(type->count(), 3);
        const int other = (type->currentIndex() + 3) % type->count();
        for (int step = 0; step < 2; ++step)
            if ((step == 0) == typeFirst) {
                type->setCurrentIndex(other);
            } else {
                ASSERT_TRUE(chooseNone(*s.window, 0));
            }
        EXPECT_GT(std::abs(cellAmount(s.window->grid()->TextMatrix(4, 2)) - spreadOR), 0.005) << s.rowsShown().toStdString();
        ASSERT_TRUE(s.window->save()->isEnabled());
        s.window->save()->click();
        ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
        s.close();
        byOrder[typeFirst ? 0 : 1] = stored();
    }
    EXPECT_EQ(byOrder[0], byOrder[1]);
}

// What a claim's credit memo records, as text; empty where it has none.
QString storedMemo(db::Connection& c, const QString& idNum) {
    const db::Recordset m = c.query(
        "SELECT printf('%.2f/%.2f/%.2f/%.2f', ifnull(RoomBoard, 0), ifnull(Drug, 0), ifnull(Others, 0), "
        "ifnull(OR_, 0)) FROM Medicare.tbMedCM WHERE IdNum = ?",
        {idNum});
    return m.isEmpty() ? QString() : m.at(0, 0).toText();
}

// Found in review: a case rate chosen after Credit Memo was ticked saved a memo of the old case
// rate's shares (1000073 at ZURB: 16,800.00 credited under PNEUMONIA's 10,500.00); and a case rate
// picked, then "NONE", under a memo stored before recorded a memo of nothing (1000071). A pick under
// a standing memo is worked out beneath it, and the memo credits what it then gives: the same final
// choices store the same memo in either order, and a case rate taken back leaves the memo of before.
TEST(CaseRateOrders, ACaseRatePickedUnderACreditMemoIsWhatTheMemoCredits) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const Claim claim{QStringLiteral("1000073"), false};
    const auto tickMemo = [&] {
        ASSERT_TRUE(s.window->creditMemo()->isEnabled());
        s.window->creditMemo()->click();
        ASSERT_TRUE(s.window->creditMemo()->isChecked());
        s.window->creditMemoNumber()->setText(QStringLiteral("CM-TEST"));
    };
    const auto save = [&] {
        ASSERT_TRUE(s.window->save()->isEnabled());
        s.window->save()->click();
        ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
        s.close();
    };
    std::array<QString, 2> memos;  // the memo picked first, and ticked first
    for (int order = 0; order < 2; ++order) {
        asMade.restore();
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        ASSERT_NE(s.window->ids(0)->currentText().trimmed(), QLatin1String("2"));
        if (order == 1) tickMemo();
        ASSERT_TRUE(s.pick(0, QStringLiteral("2"), 1, true));
        if (order == 0) tickMemo();
        save();
        memos[order] = storedMemo(s.db(), claim.idNum);
    }
    EXPECT_FALSE(memos[0].isEmpty());
    EXPECT_EQ(memos[1].toStdString(), memos[0].toStdString());
    double credited = 0;
    for (const QString& part : memos[1].split(u'/')) credited += part.toDouble();
    const auto parts = catalogueParts(s.db(), {QStringLiteral("2"), QStringLiteral("1")}, {1, 1});
    ASSERT_TRUE(parts.has_value());
    EXPECT_LE(credited, parts->hospital + 0.005);
    EXPECT_GT(credited, 0);

    // A memo stored before: a case rate picked, then none, leaves the memo it recorded.
    asMade.restore();
    const Claim plain{QStringLiteral("1000071"), false};
    s.open(plain);
    ASSERT_NE(s.window, nullptr);
    ASSERT_FALSE(s.window->caseRatesDriveGrid());
    tickMemo();
    save();
    const QString before = storedMemo(s.db(), plain.idNum);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_NE(before, QLatin1String("0.00/0.00/0.00/0.00"));
    s.open(plain);
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.window->creditMemo()->isChecked());
    ASSERT_TRUE(s.pick(0, QStringLiteral("2"), 1));
    chooseNone(*s.window, 0);
    save();
    EXPECT_EQ(storedMemo(s.db(), plain.idNum).toStdString(), before.toStdString());
}

// Found in generated orders (seed 31 at ZURB, 250 sequences of 60: "Slash(item 2)", "TypeShare(row
// 2, 4/10 of its bill)"): on 1000071, which holds no case rate, drugs typed at 10,668.15 stayed where
// the slashing left 8,317.97 eligible. A share typed on a claim without a case rate is held to what
// the clerk's slashing leaves eligible, as under a case rate; and a share standing before a slashing
// is held to what it then leaves.
TEST(CaseRateOrders, AShareTypedWithoutACaseRateIsHeldToWhatTheSlashingLeftEligible) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    s.open({QStringLiteral("1000071"), false});
    ASSERT_NE(s.window, nullptr);
    ASSERT_FALSE(s.window->caseRatesDriveGrid());
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 2));
    const auto eligible = s.storedEligible(2);
    ASSERT_TRUE(eligible.has_value());
    const double bill = cellAmount(s.window->grid()->TextMatrix(2, 1));
    ASSERT_GT(bill * 0.4, *eligible);
    typeShare(*s.window, 2, bill * 0.4);
    EXPECT_NEAR(cellAmount(s.window->grid()->TextMatrix(2, 2)), *eligible, 0.005) << s.rowsShown().toStdString();
    // Typed within what is eligible, a share stays as typed.
    typeShare(*s.window, 2, *eligible / 2);
    EXPECT_NEAR(cellAmount(s.window->grid()->TextMatrix(2, 2)), std::round(*eligible / 2 * 100) / 100, 0.005);
    s.close();
}

// Found in review: 5000123B, a registration of the case-rate generation not yet computed, shows
// its case rate's others as 0.00 once an item is tagged a second time. Before a first computation
// each press of Slashing makes the clerk's copy again from the bill but for the lines he cut, which
// it lists cut: the second tag gives the item back, and the case rate is spread again as before the
// cut; a slashing left as it stands changes nothing.
TEST(CaseRateOrders, BeforeAFirstComputationEachSlashingStartsFromTheBill) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    s.open({QStringLiteral("5000123B"), true});
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), -1));  // nothing cut
    const QString whole = s.rowsShown();
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 0));
    const QString cut = s.rowsShown();
    EXPECT_NE(cut.toStdString(), whole.toStdString());
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), -1));
    EXPECT_EQ(s.rowsShown().toStdString(), cut.toStdString());
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 0));
    EXPECT_EQ(s.rowsShown().toStdString(), whole.toStdString());
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), -1));
    EXPECT_EQ(s.rowsShown().toStdString(), whole.toStdString());
    s.close();
}

// Found in generated orders (seed 31 at ZURB, 250 sequences of 60: "CloseAndOpen(481)", "Slash(item
// 0)", "CaseType(0, 1)"): 5000040B's saved drugs of 68.45 came back with the member type changed
// after the clerk's slashing left nothing of them eligible. Saved shares shown again by a clerk's
// step ask no more than his slashing leaves eligible. The claim's own clerk slashes it: another
// clerk may only view the slashing it was posted over.
TEST(CaseRateOrders, SavedSharesShownAgainByAMemberTypeAskNoMoreThanTheSlashingLeftEligible) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    s.signInAs(d.demo.db()
                   .query("SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = '5000040B'")
                   .at(0, 0)
                   .toText());
    s.open({QStringLiteral("5000040B"), true});
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 0));
    s.slashed = true;
    QComboBox* type = s.window->memberType();
    ASSERT_TRUE(type->isEnabled() && type->count() > 1);
    type->setCurrentIndex(1);
    EXPECT_TRUE(expectSharesWithinEligible(s));
    s.close();
}

// Found in generated orders (seed 20261214 at GWA, ten times the count: "Slash(item 0)",
// "ChangeMemberType(0)", both taken back): 1000275, whose member type has no operation-room bands,
// stored an O.R. share of 8,975.85 after the first member type was chosen and taken back, where
// saved untouched it stores none. A member type without bands of its own gives the operating room
// nothing, whatever member type worked it out before.
TEST(CaseRateOrders, AMemberTypeTakenBackGivesTheOperatingRoomWhatAnUntouchedSaveGivesIt) {
    QStringList stored;
    for (const bool changed : {false, true}) {
        OpenedDemo d("GWA");
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        s.open({QStringLiteral("1000275"), false});
        ASSERT_NE(s.window, nullptr);
        if (changed) {
            // The slashing gives the rates what is eligible, and its item tagged again gives it back.
            ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 0));
            const QString before = s.rowsShown();
            QComboBox* type = s.window->memberType();
            const int was = type->currentIndex();
            ASSERT_NE(was, 0);
            type->setCurrentIndex(0);
            ASSERT_NE(s.rowsShown().toStdString(), before.toStdString());
            type->setCurrentIndex(was);
            EXPECT_EQ(s.rowsShown().toStdString(), before.toStdString());
            ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 0));
        }
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        stored << storedComputation(s.db(), QStringLiteral("1000275"));
    }
    EXPECT_EQ(stored.value(1).toStdString(), stored.value(0).toStdString());
}

// The clerk changes the RUV (the RVS label double-clicked and answered Yes, or another RVS picked
// with the RVS button): where the rates give the shares, the O.R. share is worked out again under
// the new RUV at once, so the claim stores one O.R. share for one set of choices, whether a member
// type was changed and taken back before or after. No other row moves, and an O.R. share the clerk
// typed stays his. Claims showing an RUV have it deleted; claims without one (nothing proposed for
// them, so the pick stands) have an RVS picked.
TEST(CaseRateOrders, AnRuvChangedBeforeOrAfterAMemberTypeTakenBackStoresOneOperatingRoomShare) {
    const auto storedRuv = [](db::Connection& c, const QString& idNum) {
        const db::Recordset a = c.query(
            "SELECT ifnull(RUV, 0) || ' ' || trim(ifnull(RVS, '')) FROM Medicare.tbMedActual WHERE IDNum = ?", {idNum});
        return a.isEmpty() ? QString() : a.at(0, 0).toText();
    };
    for (const char* site : {"", "GWA"}) {
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        DemoAsMade asMade(s.db());
        // An RVS of 40 units: another operating-room band than no RUV's.
        computation::openings().rvsPicker = [](QString& code, double& points) {
            code = QStringLiteral("47600");
            points = 40;
            return true;
        };
        std::map<std::pair<bool, bool>, int> walked;  // by (out-patient, RUV deleted)
        for (const Claim& claim : s.claims) {
            asMade.restore();
            s.open(claim);
            if (!s.window) continue;
            const int orRow = s.window->rows();
            const bool deleted =
                !s.window->dialog().findChild<QLabel*>(QStringLiteral("lblRUV"))->text().trimmed().isEmpty();
            // A claim never computed, of the first member type (one with operating-room rates), an
            // ordinary case with an O.R. bill.
            const bool fits = !computation::store::computationExists(claim.idNum) &&
                              s.window->memberType()->count() >= 5 && s.window->memberType()->currentIndex() == 0 &&
                              !s.window->caseRatesDriveGrid() && s.window->caseOption() == 0 &&
                              cellAmount(s.window->grid()->TextMatrix(orRow, 1)) > 0;
            s.close();
            if (!fits || walked[{claim.outPatient, deleted}] >= 3) continue;
            const std::string name = std::string(site) + " " + claim.idNum.toStdString();
            const auto opened = [&] {
                asMade.restore();
                s.clerk.told.clear();
                s.open(claim);
                // The slashing confirmed as it stands, so that each step works the shares out.
                if (s.window && s.window->slashing()->isEnabled()) s.clerk.hands.tag(s.window->slashing(), -1);
            };
            const auto changeRuv = [&] {
                if (deleted)
                    QTest::mouseDClick(s.window->dialog().findChild<QLabel*>(QStringLiteral("lblRVS")), Qt::LeftButton);
                else
                    s.window->dialog().findChild<QPushButton*>(QStringLiteral("cmdRUV"))->click();
            };
            const auto otherRows = [&] {
                QStringList rows;
                for (int r = 1; r < orRow; ++r)
                    rows << s.window->grid()->TextMatrix(r, 2) + "/" + s.window->grid()->TextMatrix(r, 3);
                return rows.join(u' ').toStdString();
            };
            std::array<QString, 2> stored, shown;
            bool endorsed = false;
            for (const bool ruvFirst : {true, false}) {
                opened();
                ASSERT_NE(s.window, nullptr) << name;
                if (ruvFirst) changeRuv();
                s.window->memberType()->setCurrentIndex(3);
                s.window->memberType()->setCurrentIndex(0);
                if (!ruvFirst) {
                    const std::string before = otherRows();
                    changeRuv();
                    EXPECT_EQ(otherRows(), before) << name << ": the RUV moved another row";
                }
                shown[ruvFirst ? 0 : 1] = s.rowsShown();
                const bool saved = saveAsClerk(s);
                // An endorsed account takes no save at all: nothing to compare.
                endorsed = !saved && s.clerk.told.join(u'|').contains(QLatin1String("already been endorsed"));
                if (endorsed) break;
                ASSERT_TRUE(saved) << name << ": " << s.clerk.told.join(u'|').toStdString();
                s.close();
                stored[ruvFirst ? 0 : 1] = storedComputation(s.db(), claim.idNum) + " RUV " + storedRuv(s.db(), claim.idNum);
            }
            if (endorsed) {
                s.close();
                continue;
            }
            ++walked[{claim.outPatient, deleted}];
            EXPECT_EQ(stored[1].toStdString(), stored[0].toStdString())
                << name << (deleted ? ": RUV deleted" : ": RVS picked") << " after the member type, shown "
                << shown[1].toStdString() << "; before it, shown " << shown[0].toStdString();
            // A share the clerk typed in the O.R. row is his: a new RUV leaves it.
            opened();
            ASSERT_NE(s.window, nullptr) << name;
            typeShare(*s.window, orRow, 1);
            const QString typed = s.window->grid()->TextMatrix(orRow, 2);
            ASSERT_EQ(cellAmount(typed), 1) << name;
            changeRuv();
            EXPECT_EQ(s.window->grid()->TextMatrix(orRow, 2).toStdString(), typed.toStdString()) << name;
            s.close();
        }
        for (const auto& [kind, count] : walked)
            std::cout << site << (kind.first ? " out-patient" : " in-patient") << (kind.second ? " RUV deleted: " : " RVS picked: ")
                      << count << std::endl;
        EXPECT_GT((walked[{false, true}]), 0) << site;
        EXPECT_GT((walked[{false, false}]), 0) << site;
    }
}

// Signs in the clerk who saved the claim, where one did.
void signInAsSaver(Sut& s, const QString& idNum) {
    const db::Recordset saver =
        s.db().query("SELECT ifnull(UserID, '') FROM Medicare.tbMedActual WHERE IDNum = ?", {idNum});
    if (!saver.isEmpty() && !saver.at(0, 0).toText().isEmpty()) s.signInAs(saver.at(0, 0).toText());
}

// An RVS the clerk picks with the RVS button stands over the one the claim proposes: the return to
// the window after the picker used to put the proposed code and units back, so the pick never stood
// and the save stored the proposal. In-patient claims whose entry proposes an RVS, saved or not; an
// out-patient visit proposing the code of the case rate it was saved under.
TEST(CaseRateOrders, AnRvsPickedOverTheClaimsProposedOneStandsAndIsSaved) {
    const auto picker = [](QString& code, double& points) {
        code = QStringLiteral("47600");
        points = 40;
        return true;
    };
    const auto labels = [](Sut& s) {
        return (s.window->dialog().findChild<QLabel*>(QStringLiteral("lblRVS"))->text().trimmed() + u'/' +
                s.window->dialog().findChild<QLabel*>(QStringLiteral("lblRUV"))->text().trimmed())
            .toStdString();
    };
    const auto stored = [](Sut& s, const QString& idNum) {
        return s.db()
            .query("SELECT trim(ifnull(RVS, '')) || '/' || ifnull(RUV, 0) FROM Medicare.tbMedActual WHERE IDNum = ?",
                   {idNum})
            .at(0, 0)
            .toText()
            .toStdString();
    };
    const auto pickAndSave = [&](Sut& s, const Claim& claim) {
        s.window->dialog().findChild<QPushButton*>(QStringLiteral("cmdRUV"))->click();
        EXPECT_EQ(labels(s), "47600/40") << claim.idNum.toStdString();
        if (!saveAsClerk(s)) {
            // An endorsed account takes no save: nothing stored to read.
            EXPECT_TRUE(s.clerk.told.join(u'|').contains(QLatin1String("already been endorsed")))
                << claim.idNum.toStdString() << ": " << s.clerk.told.join(u'|').toStdString();
            s.close();
            return false;
        }
        s.close();
        EXPECT_EQ(stored(s, claim.idNum), "47600/40.0") << claim.idNum.toStdString();
        return true;
    };
    std::map<bool, int> walked;  // in-patient claims by whether a computation was stored
    for (const char* site : {"", "GWA"}) {
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        DemoAsMade asMade(s.db());
        computation::openings().rvsPicker = picker;
        for (const Claim& claim : s.claims) {
            if (claim.outPatient) continue;
            asMade.restore();
            s.clerk.told.clear();
            s.open(claim);
            if (!s.window) continue;
            const bool saved = computation::store::computationExists(claim.idNum);
            const QString proposed = s.window->dialog().findChild<QLabel*>(QStringLiteral("lblRVS"))->text().trimmed();
            if (proposed.isEmpty() || proposed == QLatin1String("47600") || walked[saved] >= 2) {
                s.close();
                continue;
            }
            if (pickAndSave(s, claim)) ++walked[saved];
        }
    }
    EXPECT_GT(walked[false], 0);
    EXPECT_GT(walked[true], 0);

    OpenedDemo d("ZQ");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    computation::openings().rvsPicker = picker;
    const Claim claim{QStringLiteral("5000145B"), true};
    signInAsSaver(s, claim.idNum);
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.pick(0, QStringLiteral("41"), 1, true, QStringLiteral("60240")));
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_EQ(labels(s), "60240/250");
    EXPECT_TRUE(pickAndSave(s, claim));
}

// Found in generated orders (seed 20261214 at ZQ and GWA, 150 walks: "ChangeMemberType(0)"): the
// visit 5000045B, saved without a case rate, keeps its saved drugs share when another member type is
// chosen, above what that type's rates give: the window shows a saved computation for the case type
// it was saved under whatever the member type, and works the shares out again only when the clerk
// chooses another case type and answers Yes. The walks' check holds the rates to shares they work out.
TEST(CaseRateOrders, AVisitSavedWithoutACaseRateKeepsItsSavedSharesThroughAMemberTypeChange) {
    for (const char* site : {"ZQ", "GWA"}) {
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        s.open({QStringLiteral("5000045B"), true});
        ASSERT_NE(s.window, nullptr) << site;
        ASSERT_FALSE(s.window->caseRatesDriveGrid()) << site;
        const QString shown = s.rowsShown();
        QComboBox* type = s.window->memberType();
        ASSERT_TRUE(type->isEnabled() && type->count() > 1) << site;
        for (int t = 0; t < type->count(); ++t) {
            if (t == type->currentIndex()) continue;
            type->setCurrentIndex(t);
            EXPECT_EQ(s.rowsShown().toStdString(), shown.toStdString()) << site << " member type " << t;
            try {
                s.checkWindow();
            } catch (const rc::detail::CaseResult& failed) {
                ADD_FAILURE() << site << " member type " << t << ": " << failed.description;
            }
        }
        s.close();
    }
}

// Found in review: the demo stored its case-rate generation's claims without a case rate at fixed
// fractions of their bills (1000071's drugs 20,002.78 against the 3,375.00 of its member type), so a
// slashing with nothing tagged, the step that turns Save on, moved them; and it stored the
// hemodialysis session 8100020B's doctor at 350.00, where the case rate's doctors' part gives him his
// 500.00. The demo stores its claims as their window computes them: a slashing with nothing tagged
// (and, under a case rate, the case rate taken off and picked again) and a save store no new share or
// doctor's fee, in either window.
void expectDemoClaimsStoredAsTheirWindowComputesThem(const char* site) {
    OpenedDemo d(site);
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    std::vector<Claim> claims = s.claims;
    // The hemodialysis session first among the out-patient claims with a case rate.
    std::stable_partition(claims.begin(), claims.end(),
                          [](const Claim& c) { return c.idNum == QLatin1String("8100020B"); });
    std::array<std::array<int, 2>, 2> tried{};  // [out-patient][with a case rate]
    const std::array<int, 2> wanted{2, 1};
    bool sessionTried = false;
    for (const Claim& claim : claims) {
        const db::Recordset a = s.db().query(
            "SELECT ifnull(PackageID, 1) > 1, ifnull(PackageIDSecondary, 1) <= 1 AND "
            "ifnull(FirstMultiplier, 1) <= 1 AND UserID = 'CLERK1' AND NOT EXISTS (SELECT 1 FROM "
            "Medicare.tbMedCM M WHERE M.IdNum = A.IDNum), ifnull(PackageID, 1) FROM Medicare.tbMedActual A "
            "WHERE IDNum = ?",
            {claim.idNum});
        if (a.isEmpty() || !a.at(0, 1).toBool()) continue;
        const bool caseRate = a.at(0, 0).toBool();
        int& count = tried[claim.outPatient][caseRate];
        if (count == wanted[caseRate]) continue;
        const QString stored = storedComputation(s.db(), claim.idNum);
        const QString fees = storedFees(s.db(), claim.idNum);
        s.open(claim);
        if (!s.window) {
            s.close();
            continue;
        }
        SCOPED_TRACE(claim.idNum.toStdString());
        if (caseRate) {
            const QString package = a.at(0, 2).toText();
            if (!s.pick(0, QStringLiteral("1"), 1) || !s.pick(0, package, 1)) {
                s.close();
                continue;
            }
        }
        if (s.window->slashing()->isEnabled()) {
            ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), -1));
        }
        if (!s.window->save()->isEnabled()) {
            s.close();
            continue;
        }
        ++count;
        sessionTried = sessionTried || claim.idNum == QLatin1String("8100020B");
        s.window->save()->click();
        ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
        s.close();
        EXPECT_EQ(storedComputation(s.db(), claim.idNum).toStdString(), stored.toStdString());
        EXPECT_EQ(storedFees(s.db(), claim.idNum).toStdString(), fees.toStdString());
    }
    EXPECT_EQ(tried, (std::array<std::array<int, 2>, 2>{{{2, 1}, {2, 1}}}));
    EXPECT_TRUE(sessionTried);
}

TEST(CaseRateOrders, ADemoClaimWithoutACaseRateIsStoredAsItsWindowComputesIt) {
    expectDemoClaimsStoredAsTheirWindowComputesThem("");
}

TEST(CaseRateOrders, ADemoClaimIsStoredAsItsWindowComputesItAtZURB) {
    expectDemoClaimsStoredAsTheirWindowComputesThem("ZURB");
}

// A computation window of the demo named by its class, opened on a claim as the main window opens
// it; none where it does not open.
QDialog* openComputation(const QString& kind, const QString& idNum) {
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
void saveAndClose(QDialog& w, Clerk& clerk) {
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
void typeFee(QDialog& w, int row, const QString& figure) {
    typeIntoCell(w.findChild<ui::EntryGrid*>(QStringLiteral("geDoctor")), row, 3, figure,
                 w.findChild<QPushButton*>(QStringLiteral("cmdCharges")));
}

// The doctors' insurer fees as a window's grid shows them, as storedFees reads the stored ones.
QString gridFees(QDialog& w) {
    auto* g = w.findChild<ui::EntryGrid*>(QStringLiteral("geDoctor"));
    QStringList fees;
    for (int r = 1; r < g->Rows(); ++r)
        if (!g->TextMatrix(r, 0).trimmed().isEmpty())
            fees << g->TextMatrix(r, 0).trimmed() + u':' + QString::number(cellAmount(g->TextMatrix(r, 3)), 'f', 2);
    return fees.join(u' ');
}

// Found in review (ZURB): a credit memo saved, then taken back at a later opening, stored the doctors'
// fees 0.00 under a case rate (1000073's surgeon 5,544.00 and anaesthetist 1,656.00 lost; 8100020B's
// physician 500.00), and a memo the demo stored (1000292) gave back the case rate's hospital part but
// nothing of its fee part. The older windows lost what their caps do not rebuild: 8100009B's and
// 5000020B's physician, 1000059's anaesthetist (3,008.20), and a fee the clerk typed before the memo
// came back as the caps' figure. Taken back, the memo gives the fees of before it, in every window
// with one; a memo stored before its fees were recorded gives what the claim's rules give.
TEST(CaseRateOrders, ACreditMemoTakenBackAtALaterOpeningGivesTheDoctorsTheirFeesAgain) {
    OpenedDemo d("ZURB");
    const ui::ResponderScope answering(d.s.clerk);
    db::Connection& c = d.demo.db();
    struct Case {
        const char* window;
        const char* idNum;
        const char* typed = nullptr;  // a surgeon's fee the clerk typed and saved before the memo
        bool recorded = true;         // false: the memo stored before its fees were recorded
        bool savesAgain = true;       // false: the memo's save closed the account's adjustment
    };
    for (const Case k : {Case{"frmMedComputationACR", "1000073"}, Case{"frmMedComputationACR", "1000109"},
                         Case{"frmMedComputationOPACR", "8100020B"}, Case{"frmMedComputationNew", "1000032"},
                         Case{"frmMedComputationACR", "1000073", "3000"}, Case{"frmMedComputationOPACR", "8100020B", "300"},
                         Case{"frmMedComputationNew", "1000032", "3000"}, Case{"frmMedComputationOPNew", "8100009B"},
                         Case{"frmMedComputationOPNew", "5000020B"}, Case{"frmMedComputationNew", "1000059", nullptr, true, false},
                         Case{"frmMedComputationACR", "1000109", nullptr, false}}) {
        const QString idNum = QString::fromLatin1(k.idNum), kind = QString::fromLatin1(k.window);
        SCOPED_TRACE(idNum.toStdString() + (k.typed ? " typed" : "") + (k.recorded ? "" : " stored before"));
        if (k.typed) {
            QDialog* w = openComputation(kind, idNum);
            ASSERT_NE(w, nullptr);
            typeFee(*w, 1, QString::fromLatin1(k.typed));
            saveAndClose(*w, d.s.clerk);
            ASSERT_TRUE(storedFees(c, idNum).contains(QString::number(QString::fromLatin1(k.typed).toDouble(), 'f', 2)))
                << storedFees(c, idNum).toStdString();
        }
        const QString before = storedFees(c, idNum);
        ASSERT_TRUE(before.contains(QRegularExpression(QStringLiteral(":[1-9]")))) << before.toStdString();
        QDialog* w = openComputation(kind, idNum);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(gridFees(*w).toStdString(), before.toStdString());
        auto* memo = w->findChild<QCheckBox*>(QStringLiteral("chkCM"));
        ASSERT_FALSE(memo->isChecked());
        memo->click();
        ASSERT_TRUE(memo->isChecked());
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("txtCM")), QStringLiteral("CM-TEST"));
        saveAndClose(*w, d.s.clerk);
        EXPECT_FALSE(storedFees(c, idNum).contains(QRegularExpression(QStringLiteral(":[1-9]"))))
            << storedFees(c, idNum).toStdString();
        if (!k.recorded) c.execute("DELETE FROM Medicare.tbMedCMDoctor WHERE IdNum = ?", {idNum});
        w = openComputation(kind, idNum);
        ASSERT_NE(w, nullptr);
        memo = w->findChild<QCheckBox*>(QStringLiteral("chkCM"));
        ASSERT_TRUE(memo->isChecked());
        memo->click();
        EXPECT_EQ(gridFees(*w).toStdString(), before.toStdString());
        saveAndClose(*w, d.s.clerk);
        if (k.savesAgain) {
            EXPECT_EQ(storedFees(c, idNum).toStdString(), before.toStdString())
                << d.s.clerk.told.join(u'|').toStdString();
        }
    }
    // A case rate picked under the memo, saved; the memo taken back at the next opening: the fee part
    // of the case rate picked is spread over the doctors (1000073 under HERNIORRHAPHY's 6,300.00).
    const double picked = [&] {
        const auto part = catalogueParts(c, {QStringLiteral("15"), QStringLiteral("1")}, {1, 1});
        return part ? part->fees : 0.0;
    }();
    ASSERT_GT(picked, 0);
    const Claim reopened{QStringLiteral("1000073"), false};
    d.s.open(reopened);
    ASSERT_NE(d.s.window, nullptr);
    d.s.window->creditMemo()->click();
    ASSERT_TRUE(d.s.window->creditMemo()->isChecked());
    ASSERT_TRUE(d.s.pick(0, QStringLiteral("15"), 1, true));
    QTest::keyClicks(d.s.window->creditMemoNumber(), QStringLiteral("CM-TEST"));
    saveAndClose(d.s.window->dialog(), d.s.clerk);
    d.s.open(reopened);
    ASSERT_NE(d.s.window, nullptr);
    ASSERT_TRUE(d.s.window->creditMemo()->isChecked());
    d.s.window->creditMemo()->click();
    saveAndClose(d.s.window->dialog(), d.s.clerk);
    d.s.window = nullptr;
    const auto storedTotal = [&](const QString& idNum) {
        double total = 0;
        for (const QString& fee : storedFees(c, idNum).split(u' ')) total += fee.section(u':', 1).toDouble();
        return total;
    };
    EXPECT_NEAR(storedTotal(reopened.idNum), picked, 0.005) << storedFees(c, reopened.idNum).toStdString();

    // A memo the demo stored: its case rate's fee part is spread over the doctors again.
    const QString stored = QStringLiteral("1000292");
    const db::Recordset ids =
        c.query("SELECT PackageID, ifnull(PackageIDSecondary, 1), max(ifnull(FirstMultiplier, 0), 1), "
                "max(ifnull(SecondMultiplier, 0), 1) FROM Medicare.tbMedActual WHERE IDNum = ?",
                {stored});
    const auto parts = catalogueParts(c, {ids.at(0, 0).toText(), ids.at(0, 1).toText()},
                                      {ids.at(0, 2).toInt(), ids.at(0, 3).toInt()});
    ASSERT_TRUE(parts.has_value());
    ASSERT_GT(parts->fees, 0);
    QDialog* w = openComputation(QStringLiteral("frmMedComputationACR"), stored);
    ASSERT_NE(w, nullptr);
    auto* memo = w->findChild<QCheckBox*>(QStringLiteral("chkCM"));
    ASSERT_TRUE(memo->isChecked());
    memo->click();
    saveAndClose(*w, d.s.clerk);
    EXPECT_NEAR(storedTotal(stored), parts->fees, 0.005) << storedFees(c, stored).toStdString();
}

// Found in review: a doctor's insurer fee typed above what he billed was saved and kept at every
// reopening (1000032's surgeon 99,999.00 against 15,961.94). A fee is held to the doctor's bill
// wherever it is typed, as a share typed above its bill is held to it (under case rates, to what the
// other doctors leave of their fee part where that is less); one within it stays as typed.
TEST(DoctorFees, AFeeTypedAboveWhatTheDoctorBilledIsHeldToTheBillInEveryWindow) {
    OpenedDemo d("ZURB");
    const ui::ResponderScope answering(d.s.clerk);
    db::Connection& c = d.demo.db();
    struct Case {
        const char* window;
        const char* idNum;
        bool saves;  // whether the claim can be saved here (not under a case rate's fee part)
    };
    for (const Case k : {Case{"frmMedComputationNew", "1000032", true}, Case{"frmMedComputationOPNew", "8100009B", true},
                         Case{"frmMedComputationACR", "1000073", false},
                         Case{"frmMedComputationOPACR", "8100020B", false}}) {
        const QString idNum = QString::fromLatin1(k.idNum);
        SCOPED_TRACE(idNum.toStdString());
        QDialog* w = openComputation(QString::fromLatin1(k.window), idNum);
        ASSERT_NE(w, nullptr);
        auto* g = w->findChild<ui::EntryGrid*>(QStringLiteral("geDoctor"));
        ASSERT_GT(g->Rows(), 1);
        const QString code = g->TextMatrix(1, 0).trimmed();
        const double actual = cellAmount(g->TextMatrix(1, 2));
        ASSERT_GT(actual, 1);
        std::optional<double> part;
        if (w == &computation::frmMedComputationACR::instance())
            part = computation::frmMedComputationACR::instance().caseRateFeeLimit();
        else if (w == &computation::frmMedComputationOPACR::instance())
            part = computation::frmMedComputationOPACR::instance().caseRateFeeLimit();
        EXPECT_EQ(part.has_value(), !k.saves);
        double others = 0;
        for (int r = 2; r < g->Rows(); ++r)
            if (!g->TextMatrix(r, 0).trimmed().isEmpty()) others += cellAmount(g->TextMatrix(r, 3));
        const double ceiling = part ? std::min(actual, std::max(*part - others, 0.0)) : actual;
        typeFee(*w, 1, QStringLiteral("99999"));
        EXPECT_NEAR(cellAmount(g->TextMatrix(1, 3)), ceiling, 0.005);
        const QString within = QString::number(std::floor(ceiling / 2), 'f', 2);
        typeFee(*w, 1, within);
        EXPECT_EQ(g->TextMatrix(1, 3), within);
        if (!k.saves) {
            for (const char* name : {"cmdClose", "cmdCancel"})
                if (auto* close = w->findChild<QPushButton*>(QString::fromLatin1(name)); close && w->isVisible())
                    close->click();
            QApplication::processEvents();
            continue;
        }
        typeFee(*w, 1, QStringLiteral("99999"));
        saveAndClose(*w, d.s.clerk);
        EXPECT_TRUE(storedFees(c, idNum).contains(code + u':' + QString::number(actual, 'f', 2)))
            << storedFees(c, idNum).toStdString();
    }
}

// Found in generated orders (seed 909 at ZURB, 250 sequences of 100: "CloseAndOpen(190)",
// "Slash(item 0, refreshed)", "CreditMemo", "Save"): 1000350, which holds no case rate, credited
// and saved, opened again with the caps' doctors' fees (36,316.20 / 10,894.86) beside its stored
// memo. Credited, it asks no doctor's fee when stored or shown again.
TEST(CaseRateOrders, AClaimWithoutACaseRateCreditedAfterASlashingOpensWithNoDoctorsFee) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000350"), false};
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_FALSE(s.window->caseRatesDriveGrid());
    ASSERT_TRUE(s.window->slashing()->isEnabled());
    if (!s.window->refresh()->isChecked()) s.window->refresh()->click();
    s.clerk.hands.tag(s.window->slashing(), 0);
    s.window->creditMemo()->click();
    ASSERT_TRUE(s.window->creditMemo()->isChecked());
    QTest::keyClicks(s.window->creditMemoNumber(), QStringLiteral("CM-PROP"));
    s.window->save()->click();
    ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
    s.close();
    const QString fees = storedFees(s.db(), claim.idNum);
    EXPECT_FALSE(fees.contains(QRegularExpression(QStringLiteral(":[1-9]")))) << fees.toStdString();
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ui::EntryGrid* g = s.window->doctors();
    for (int r = 1; r < g->Rows(); ++r) EXPECT_EQ(cellAmount(g->TextMatrix(r, 3)), 0) << r;
    s.close();
}

// The fees a claim keeps beside its case rate, for its doctors without one, "doctor:fee" each.
QString keptFees(db::Connection& c, const QString& idNum) {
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
QString storedClaim(db::Connection& c, const QString& idNum) {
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
QString freshCaseRateFees(db::Connection& c, const QString& idNum) {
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
void untouchedSaveThenReopen(Sut& s, DemoAsMade& asMade, const Claim& claim, QString& untouched) {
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
QStringList otherCaseRates(Sut& s, int slot) {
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

// Found in review: a case rate picked and taken back ("NONE" after a pick on a claim without one,
// the case rate of before picked back after another, in either slot, by list or look-up) stored
// the doctors' insurer fees 0.00 (8000022's 2,400.00, 1000071's 1,028.64, 5000153B's 1,557.25,
// 1000162's 789.44, 5000138B's 194.31), set 1000273's cataract option, and "NONE" in the first slot
// emptied the second case rate, so that the first picked back asked for the first alone (1000200's
// room and board 10,800.00 -> 6,300.00). Taken back, every change leaves what an untouched save
// stores: shares, fees, options, case rates and their codes.
TEST(CaseRateOrders, ACaseRatePickedAndTakenBackStoresWhatAnUntouchedSaveStores) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    struct Case {
        const char* idNum;
        int slot;
        bool toNone;  // the change is "NONE" (else another case rate, `changes` times)
        int changes;
        bool byLookUp;
    };
    for (const Case c : {Case{"8000022", 0, false, 1, false}, Case{"1000071", 0, false, 1, true},
                         Case{"5000153B", 0, false, 1, false}, Case{"1000162", 0, false, 2, false},
                         Case{"5000138B", 0, false, 2, true}, Case{"1000273", 0, false, 1, false},
                         Case{"1000130", 0, false, 1, false}, Case{"1000273", 0, false, 1, true},
                         Case{"1000200", 0, true, 1, false}, Case{"1000200", 0, true, 1, true},
                         Case{"1000200", 1, false, 1, true}, Case{"1000200", 1, true, 1, false},
                         Case{"1000265", 0, false, 1, false}}) {
        const QString idNum = QString::fromLatin1(c.idNum);
        SCOPED_TRACE(std::string(c.idNum) + " slot " + std::to_string(c.slot) +
                     (c.toNone ? " NONE" : " another") + (c.byLookUp ? " by look-up" : " in the list"));
        const Claim claim{idNum, idNum.endsWith(u'B')};
        QString untouched;
        ASSERT_NO_FATAL_FAILURE(untouchedSaveThenReopen(s, asMade, claim, untouched));
        const QString original = s.window->ids(c.slot)->currentText().trimmed();
        const int times = s.window->multipliers()[c.slot];
        if (c.toNone) {
            pickNone(s, c.slot, c.byLookUp);
            ASSERT_FALSE(caserates::holdsCaseRate(s.window->ids(c.slot)->currentText()));
        } else {
            const QStringList others = otherCaseRates(s, c.slot);
            ASSERT_GE(others.size(), c.changes);
            for (int k = 0; k < c.changes; ++k) ASSERT_TRUE(s.pick(c.slot, others[k], 1, c.byLookUp));
        }
        if (caserates::holdsCaseRate(original))
            ASSERT_TRUE(s.pick(c.slot, original, times, c.byLookUp || times > 1));
        else
            pickNone(s, c.slot, c.byLookUp);
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        EXPECT_EQ(storedClaim(s.db(), idNum).toStdString(), untouched.toStdString());
    }
    // Saved with the first case rate "NONE", the claim stores no second case rate.
    asMade.restore();
    s.open({QStringLiteral("1000200"), false});
    ASSERT_NE(s.window, nullptr);
    pickNone(s, 0, false);
    EXPECT_FALSE(s.window->names(1)->isEnabled());
    EXPECT_FALSE(s.window->lookUp(1)->isEnabled());
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    EXPECT_EQ(s.db()
                  .query("SELECT ifnull(PackageID, 1) || '/' || ifnull(PackageIDSecondary, 1) || '/' || "
                         "trim(ifnull(SecondICDRVS, '')) FROM Medicare.tbMedActual WHERE IDNum = '1000200'")
                  .at(0, 0)
                  .toText()
                  .toStdString(),
              "1/1/");
}

// Slashing, Part 3 and 4 and Save as the clerk finds them: enabled ("1") or not ("0").
std::string commandsShown(Sut& s) {
    std::string out;
    for (const QPushButton* b : {s.window->slashing(), s.window->part34(), s.window->save()})
        out += b->isEnabled() ? '1' : '0';
    return out;
}

// Found in review: the cataract option set its commands from the option alone, so that "Yes" and
// then "No" again left Save waiting for a slashing on a claim whose case rate had it ready (or the
// reverse). Set back, the option gives back the commands of before it, whatever the clerk did
// between (the option clicked to and fro, a case rate changed and picked back, which shows the
// option as the clerk left it), and the save stores what an untouched save stores.
TEST(CaseRateOrders, ACataractOptionSetBackGivesBackTheCommandsOfBefore) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    struct Case {
        const char* idNum;
        int rounds;          // the option changed and set back, so many times
        bool caseRateBetween;  // another case rate picked and the claim's own picked back between
    };
    for (const Case c : {Case{"1000162", 1, false}, Case{"1000162", 2, true}, Case{"1000273", 1, true},
                         Case{"8000022", 1, false}, Case{"1000200", 2, false}}) {
        const QString idNum = QString::fromLatin1(c.idNum);
        SCOPED_TRACE(std::string(c.idNum) + " x" + std::to_string(c.rounds) +
                     (c.caseRateBetween ? " with a case rate picked back between" : ""));
        const Claim claim{idNum, false};
        QString untouched;
        ASSERT_NO_FATAL_FAILURE(untouchedSaveThenReopen(s, asMade, claim, untouched));
        const bool yes = s.window->cataract();
        const std::string before = commandsShown(s);
        for (int round = 0; round < c.rounds; ++round) {
            s.window->cataractOption(!yes)->click();
            if (c.caseRateBetween && caserates::holdsCaseRate(s.window->ids(0)->currentText())) {
                const QString original = s.window->ids(0)->currentText().trimmed();
                const int times = s.window->multipliers()[0];
                const QStringList others = otherCaseRates(s, 0);
                ASSERT_FALSE(others.isEmpty());
                ASSERT_TRUE(s.pick(0, others[0], 1, false));
                ASSERT_TRUE(s.pick(0, original, times, times > 1));
                EXPECT_EQ(s.window->cataract(), !yes);
            }
            s.window->cataractOption(yes)->click();
            EXPECT_EQ(commandsShown(s), before) << "round " << round + 1;
        }
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        EXPECT_EQ(storedClaim(s.db(), idNum).toStdString(), untouched.toStdString());
    }
}

// Found in generated orders (seed 20261214 at ZQ, ten times the count: "ChangeCaseRate(0, entry 6
// x1, in the list)", "ChangeCataract", "Slash(item 0)", "ChangeCataract", taken back): on 7900009
// the option changed, a slashing made (Save ready), the option set back and then set again as the
// clerk had it: Slashing stayed on but Part 3 and 4 and Save went off, waiting for the slashing
// already made. A set-back is the clerk's change too: set back in its turn, it gives back the
// commands of before it.
TEST(CaseRateOrders, ACataractOptionSetBackAfterASlashingCanBeSetBackInItsTurn) {
    OpenedDemo d("ZQ");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const auto claim = std::find_if(s.claims.begin(), s.claims.end(),
                                    [](const Claim& c) { return c.idNum == QLatin1String("7900009"); });
    ASSERT_NE(claim, s.claims.end());
    s.open(*claim);
    ASSERT_NE(s.window, nullptr);
    const QStringList others = otherCaseRates(s, 0);
    ASSERT_FALSE(others.isEmpty());
    ASSERT_TRUE(s.pick(0, others[6 % others.size()], 1));
    const bool yes = s.window->cataract();
    s.window->cataractOption(!yes)->click();
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 0));
    ASSERT_EQ(s.window->cataract(), !yes);
    const std::string slashed = commandsShown(s);
    s.window->cataractOption(yes)->click();
    const std::string setBack = commandsShown(s);
    s.window->cataractOption(!yes)->click();
    EXPECT_EQ(commandsShown(s), slashed);
    s.window->cataractOption(yes)->click();
    EXPECT_EQ(commandsShown(s), setBack);
    s.close();
}

// Distribute pressed as the clerk presses it: the computation saved, the window left open.
bool distributeAsClerk(Sut& s) {
    QPushButton* b = s.window->distribute();
    if (!b->isVisible() || !b->isEnabled()) return false;
    s.clerk.distributes = true;
    b->click();
    QApplication::processEvents();
    s.clerk.distributes = false;
    return true;
}

QString storedCaseRates(Sut& s, const QString& idNum) {
    return s.db()
        .query("SELECT ifnull(PackageID, 1) || '/' || ifnull(PackageIDSecondary, 1) FROM Medicare.tbMedActual "
               "WHERE IDNum = ?",
               {idNum})
        .at(0, 0)
        .toText();
}

// The claim stored as the window shows it: saved and opened again (`reopened`), or by Distribute,
// the window left open.
void storeAsItStands(Sut& s, const Claim& claim, bool reopened) {
    if (reopened) {
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
    } else {
        ASSERT_TRUE(distributeAsClerk(s));
    }
}

// Found in review: a claim saved under a case rate (5000153B under PNEUMONIA by look-up at DORQA)
// could not save that case rate taken off: Save waited for a slashing the save had already posted.
// A claim with a stored computation saves its case rate taken back, reopened or in the opening
// that saved it; one never computed (1000130) still waits for the slashing that works it out, and
// so does a visit never slashed, reopened (5000153B), whose rates would find nothing eligible: the
// clerk is told so, and once he has slashed it saves.
TEST(CaseRateOrders, ACaseRateTakenOffIsSavedWhereTheClaimHoldsAComputation) {
    OpenedDemo d("DORQA");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    struct Case {
        const char* idNum;
        bool reopened;  // else saved by Distribute, the window left open
    };
    for (const Case c : {Case{"5000153B", true}, Case{"8000022", true}, Case{"8000022", false}}) {
        const Claim claim{QString::fromLatin1(c.idNum), QString::fromLatin1(c.idNum).endsWith(u'B')};
        for (const bool byLookUp : {false, true}) {
            SCOPED_TRACE(std::string(c.idNum) + (byLookUp ? " by look-up" : " in the list") +
                         (c.reopened ? ", reopened" : ", distributed in the same opening"));
            asMade.restore();
            s.open(claim);
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(s.pick(0, QStringLiteral("2"), 1, true));
            ASSERT_NO_FATAL_FAILURE(storeAsItStands(s, claim, c.reopened));
            ASSERT_EQ(storedCaseRates(s, claim.idNum).toStdString(), "2/1");
            s.clerk.told.clear();
            pickNone(s, 0, byLookUp);
            ASSERT_FALSE(caserates::holdsCaseRate(s.window->ids(0)->currentText()));
            const bool neverSlashed = claim.outPatient && c.reopened;
            EXPECT_EQ(s.window->save()->isEnabled(), !neverSlashed);
            if (neverSlashed) {
                EXPECT_TRUE(s.clerk.told.join(u'|').contains(QStringLiteral("Click Slashing, then Save")));
            }
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
            EXPECT_EQ(storedCaseRates(s, claim.idNum).toStdString(), "1/1");
        }
    }
    OpenedDemo demo("");
    const ui::ResponderScope answeringHere(demo.s.clerk);
    demo.s.open({QStringLiteral("1000130"), false});
    ASSERT_NE(demo.s.window, nullptr);
    ASSERT_TRUE(demo.s.pick(0, otherCaseRates(demo.s, 0).value(0), 1, true));
    pickNone(demo.s, 0, false);
    EXPECT_FALSE(demo.s.window->save()->isEnabled());
    EXPECT_TRUE(demo.s.window->slashing()->isEnabled());
    demo.s.close();
}

// The doctors' insurer fees a window shows, by doctor: "code:fee" in the grid's order.
QString feesShown(Sut& s) { return gridFees(s.window->dialog()); }

int feesKeptBesideTheCaseRate(db::Connection& c, const QString& idNum) {
    return c.query("SELECT count(*) FROM Medicare.tbMedCaseRateDoctor WHERE IdNum = ?", {idNum}).at(0, 0).toInt();
}

// A claim opened without a case rate, given one (found by its code) and saved, then opened again
// with its case rate taken off ("NONE", in the list or by look-up): the window as the clerk then
// finds it. `before` takes the doctors' fees the claim showed before the case rate.
void savedUnderACaseRateThenTakenOff(Sut& s, const Claim& claim, bool byLookUp, QString& before) {
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_FALSE(caserates::holdsCaseRate(s.window->ids(0)->currentText()));
    before = feesShown(s);
    ASSERT_TRUE(s.pick(0, otherCaseRates(s, 0).value(0), 1, true));
    ASSERT_NE(feesShown(s).toStdString(), before.toStdString());
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    EXPECT_GT(feesKeptBesideTheCaseRate(s.db(), claim.idNum), 0);
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    s.clerk.told.clear();
    pickNone(s, 0, byLookUp);
    ASSERT_FALSE(caserates::holdsCaseRate(s.window->ids(0)->currentText()));
}

// Found in review: a claim saved under a case rate and opened again, then "NONE": each doctor's
// insurer fee came back 0.00 (8000022's physician, 2,400.00 before the case rate; 1000071 and
// 5000153B alike), where within one opening it came back: nothing stored kept the fees of before.
// The save keeps them beside the case rate it stores; taken off at a later opening, by list or
// look-up, the case rate gives them back, the claim then stores what its untouched save stores, and
// nothing is kept beside no case rate.
TEST(CaseRateOrders, ACaseRateSavedAndTakenOffAtALaterOpeningGivesBackTheFeesOfBefore) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    for (const char* id : {"8000022", "1000071", "5000153B"}) {
        const QString idNum = QString::fromLatin1(id);
        const Claim claim{idNum, idNum.endsWith(u'B')};
        asMade.restore();
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        const QString untouched = storedClaim(s.db(), idNum);
        const QString untouchedFees = storedFees(s.db(), idNum);
        for (const bool byLookUp : {false, true}) {
            SCOPED_TRACE(std::string(id) + (byLookUp ? " NONE by look-up" : " NONE in the list"));
            asMade.restore();
            QString before;
            savedUnderACaseRateThenTakenOff(s, claim, byLookUp, before);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(before.contains(QRegularExpression(QStringLiteral(":[1-9]")))) << before.toStdString();
            EXPECT_EQ(feesShown(s).toStdString(), before.toStdString());
            // The visit was never slashed: its shares wait for the slashing (below), its fees do not.
            const bool waits = !s.window->save()->isEnabled();
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
            if (waits)
                EXPECT_EQ(storedFees(s.db(), idNum).toStdString(), untouchedFees.toStdString());
            else
                EXPECT_EQ(storedClaim(s.db(), idNum).toStdString(), untouched.toStdString());
            EXPECT_EQ(feesKeptBesideTheCaseRate(s.db(), idNum), 0);
        }
    }
}

// Found in review: a claim never computed opens with no room-and-board or O.R. share (its bill
// carries the case-rate fee, which clears every share, or nothing of it is eligible before the
// slashing), and confirming the slashing, which readies its save, worked out drugs and others
// alone: saved untouched it stored both 0.00, where the member type changed and back, or a case
// rate picked and taken off, gave the rates' (1000191: 11,250.00 and 9,000.00; 1000140 at GWA:
// room and board 1,500.00). Saved untouched or after such a step, the claim stores one set of
// figures, the rates'.
TEST(CaseRateOrders, AClaimNeverComputedSavesTheRatesSharesHoweverReached) {
    enum class Step { MemberTypeAndBack, CaseRateAndNoneInTheList, CaseRateAndNoneByLookUp };
    struct Case {
        const char* idNum;
        Step step;
        bool billedFee = false;
    };
    struct Site {
        const char* site;
        std::vector<Case> cases;
    };
    for (const Site& at :
         {Site{"",
               {{"1000191", Step::MemberTypeAndBack, true},
                {"1000191", Step::CaseRateAndNoneInTheList, true},
                {"5000046B", Step::MemberTypeAndBack},
                {"5000046B", Step::CaseRateAndNoneByLookUp}}},
          Site{"GWA", {{"1000140", Step::CaseRateAndNoneByLookUp}, {"1000140", Step::MemberTypeAndBack}}}}) {
        OpenedDemo d(at.site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        DemoAsMade asMade(s.db());
        for (const Case& c : at.cases) {
            asMade.restore();
            const QString idNum = QString::fromLatin1(c.idNum);
            SCOPED_TRACE(std::string(at.site) + " " + c.idNum + " step " + std::to_string(static_cast<int>(c.step)));
            const Claim claim{idNum, idNum.endsWith(u'B')};
            // The fault's shape: never computed (1000191's bill carries the case-rate fee).
            ASSERT_TRUE(storedComputation(s.db(), idNum).isEmpty());
            if (c.billedFee) ASSERT_GT(shared::GetBilledCFAmount(idNum), 0);
            QString untouched;
            ASSERT_NO_FATAL_FAILURE(untouchedSaveThenReopen(s, asMade, claim, untouched));
            // Saved untouched, an admission asks the rates' room and board, not the cleared 0.00.
            if (!claim.outPatient)
                EXPECT_FALSE(untouched.contains(QStringLiteral(" rows 0.00/"))) << untouched.toStdString();
            switch (c.step) {
                case Step::MemberTypeAndBack: {
                    QComboBox* type = s.window->memberType();
                    ASSERT_TRUE(type->isEnabled());
                    ASSERT_GE(type->count(), 2);
                    const int was = type->currentIndex();
                    type->setCurrentIndex((was + 1) % type->count());
                    type->setCurrentIndex(was);
                    break;
                }
                case Step::CaseRateAndNoneInTheList:
                case Step::CaseRateAndNoneByLookUp: {
                    const bool byLookUp = c.step == Step::CaseRateAndNoneByLookUp;
                    const QStringList others = otherCaseRates(s, 0);
                    ASSERT_FALSE(others.isEmpty());
                    ASSERT_TRUE(s.pick(0, others[0], 1, byLookUp));
                    ASSERT_TRUE(pickNone(s, 0, byLookUp));
                    break;
                }
            }
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
            EXPECT_EQ(storedClaim(s.db(), idNum).toStdString(), untouched.toStdString());
        }
    }
}

// Found in generated orders (seed 20261214, ten times the count: "ChangeCataract", "SaveBetween"):
// on a claim never computed, the cataract option "Yes" readies Save without the slashing that works
// out the shares still waiting for the rates, and the save stored room and board and O.R. 0.00
// (1000350 at ZURB, where slashed and saved untouched it stores 1,800.00 and 9,000.00; 1000264 at
// GWA, room and board 1,800.00). Saved after "Yes", the claim stores the rates' shares.
TEST(CaseRateOrders, ACataractOptionThatReadiesTheSaveWorksOutTheSharesStillWaiting) {
    for (const auto& [site, id] : {std::pair{"ZURB", "1000350"}, std::pair{"GWA", "1000264"}}) {
        SCOPED_TRACE(std::string(site) + " " + id);
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        DemoAsMade asMade(s.db());
        const Claim claim{QString::fromLatin1(id), false};
        ASSERT_TRUE(storedComputation(s.db(), claim.idNum).isEmpty());
        QString untouched;
        ASSERT_NO_FATAL_FAILURE(untouchedSaveThenReopen(s, asMade, claim, untouched));
        const QString rates = untouched.section(QStringLiteral(" fees "), 0, 0);
        ASSERT_FALSE(rates.contains(QStringLiteral(" rows 0.00/"))) << rates.toStdString();
        QRadioButton* yes = s.window->cataractOption(true);
        ASSERT_TRUE(yes != nullptr && yes->isEnabled());
        yes->click();
        ASSERT_TRUE(s.window->save()->isEnabled());
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        EXPECT_EQ(storedComputation(s.db(), claim.idNum).toStdString(), rates.toStdString());
    }
}

// Found in review: a visit never slashed, saved under a case rate and opened again, then "NONE":
// the rates found nothing eligible and Save stored shares of 0.00 (5000153B: drugs 4,050.00 and
// others 750.00 saved untouched). Save waits for the slashing, and the clerk is told so; the
// slashing made, the shares are the rates' again.
TEST(CaseRateOrders, ACaseRateSavedAndTakenOffLaterWaitsForTheSlashingOfAClaimNeverSlashed) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const Claim claim{QStringLiteral("5000153B"), true};
    for (const bool byLookUp : {false, true}) {
        SCOPED_TRACE(byLookUp ? "NONE by look-up" : "NONE in the list");
        asMade.restore();
        QString before;
        savedUnderACaseRateThenTakenOff(s, claim, byLookUp, before);
        if (HasFatalFailure()) return;
        EXPECT_FALSE(s.window->save()->isEnabled());
        EXPECT_TRUE(s.window->slashing()->isEnabled());
        EXPECT_TRUE(s.clerk.told.join(u'|').contains(QStringLiteral("Click Slashing, then Save")))
            << s.clerk.told.join(u'|').toStdString();
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        const QString stored = storedComputation(s.db(), claim.idNum);
        EXPECT_FALSE(stored.contains(QStringLiteral("rows 0.00/0.00/0.00/0.00"))) << stored.toStdString();
    }
}

// Found in generated orders (seed 20261214 at GWA, ten times the count: "ChangeCaseRate(0, entry 0
// x2, in the list)", "SaveBetween", taken back): an admission never slashed, saved under a case rate
// and opened again, then "NONE": Save stayed on and stored every share 0.00 (1000264: room and board
// 1,800.00, drugs 4,050.00 and others 2,700.00 saved untouched). As a visit does, Save waits for the
// slashing with words; the slashing made, the shares are the rates' again.
TEST(CaseRateOrders, AnAdmissionSavedUnderACaseRateAndTakenOffLaterWaitsForItsSlashing) {
    OpenedDemo d("GWA");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const Claim claim{QStringLiteral("1000264"), false};
    QString untouched;
    ASSERT_NO_FATAL_FAILURE(untouchedSaveThenReopen(s, asMade, claim, untouched));
    s.close();
    for (const bool byLookUp : {false, true}) {
        SCOPED_TRACE(byLookUp ? "NONE by look-up" : "NONE in the list");
        asMade.restore();
        QString before;
        savedUnderACaseRateThenTakenOff(s, claim, byLookUp, before);
        if (HasFatalFailure()) return;
        EXPECT_FALSE(s.window->save()->isEnabled());
        EXPECT_TRUE(s.clerk.told.join(u'|').contains(QStringLiteral("Click Slashing, then Save")))
            << s.clerk.told.join(u'|').toStdString();
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        EXPECT_EQ(storedComputation(s.db(), claim.idNum).toStdString(),
                  untouched.section(QStringLiteral(" fees "), 0, 0).toStdString());
    }
}

// Found in generated orders (seed 20261214 at ZQ, ten times the count: "ChangeCaseRate(0, NONE, in
// the list)", "SaveBetween", the case rate picked back): 1000310 stored isCataract 1 where its
// untouched save stores 0. Within one opening the option comes back as it stood; once "NONE" is
// saved, that option went with the save, and the package picked at a later opening sets the option
// as any pick of it does (the seventh package answers "Yes").
TEST(CaseRateOrders, APackagePickedBackAfterASavedNoneSetsTheCataractOptionAsAnyPickDoes) {
    OpenedDemo d("ZQ");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000310"), false};
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    const QString id = s.window->ids(0)->currentText().trimmed();
    const QString code = s.window->codes()[0];
    ASSERT_TRUE(caserates::holdsCaseRate(id));
    ASSERT_FALSE(s.window->cataract());
    ASSERT_TRUE(pickNone(s, 0, false));
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.pick(0, id, 1, true, code));
    QComboBox* ids = s.window->ids(0);
    int packages = 0;
    for (int k = 0; k <= ids->findText(ids->currentText()); ++k)
        if (caserates::holdsCaseRate(ids->itemText(k).trimmed())) ++packages;
    EXPECT_EQ(s.window->cataract(), packages == 7);
    EXPECT_TRUE(s.window->cataract()) << "package " << id.toStdString();
    s.close();
}

// Found in review: with the first case rate "NONE", the second kept aside refused its package in
// the first slot ("Already pick as second Case Rate!") while the second slot was out of reach; and
// after a save with the first "NONE" (storing no second), the first picked back in the same opening
// brought the kept second back with it (1000200: 6/9 saved, where the claim reopened saves 6/1).
// The first slot takes the kept second's package, the second giving way; and what a save stored
// is what the window keeps.
TEST(CaseRateOrders, TheSecondKeptAsideGivesWayToTheFirstAndToASave) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const Claim claim{QStringLiteral("1000200"), false};
    for (const bool byLookUp : {false, true}) {
        SCOPED_TRACE(byLookUp ? "by look-up" : "in the list");
        asMade.restore();
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        const QString second = s.window->ids(1)->currentText().trimmed();
        ASSERT_TRUE(caserates::holdsCaseRate(second));
        pickNone(s, 0, byLookUp);
        s.clerk.told.clear();
        EXPECT_TRUE(s.pick(0, second, 1, byLookUp)) << s.clerk.told.join(u'|').toStdString();
        EXPECT_FALSE(caserates::holdsCaseRate(s.window->ids(1)->currentText()));
        EXPECT_TRUE(s.window->names(1)->isEnabled());
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        EXPECT_EQ(storedCaseRates(s, claim.idNum).toStdString(), (second + "/1").toStdString());
    }
    // The first taken off and saved, then picked back: in the opening that saved (by Distribute)
    // and in a later one, the claim stores the same.
    QStringList stored;
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "reopened" : "same opening");
        asMade.restore();
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        const QString first = s.window->ids(0)->currentText().trimmed();
        const int times = s.window->multipliers()[0];
        pickNone(s, 0, false);
        ASSERT_NO_FATAL_FAILURE(storeAsItStands(s, claim, reopened));
        ASSERT_EQ(storedCaseRates(s, claim.idNum).toStdString(), "1/1");
        EXPECT_FALSE(caserates::holdsCaseRate(s.window->ids(1)->currentText()));
        ASSERT_TRUE(s.pick(0, first, times, true));
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        stored << storedCaseRates(s, claim.idNum);
    }
    EXPECT_EQ(stored.value(0).toStdString(), stored.value(1).toStdString());
    EXPECT_TRUE(stored.value(0).endsWith(QStringLiteral("/1"))) << stored.value(0).toStdString();
}

// The items the clerk's slashing cuts on a claim, "revenue-code" each.
QString itemsCut(Sut& s) {
    return s.db()
        .query("SELECT ifnull(group_concat(item, ' '), '') FROM (SELECT trim(RevenueID) || '-' || trim(Code) AS item "
               "FROM Medicare.Medic_Compensable WHERE IDNum = ? AND UserID = ? AND IsCompensable = 1 ORDER BY 1)",
               {s.claim.idNum, s.signedIn})
        .at(0, 0)
        .toText();
}

// The doctor rows of the doctors' grid, in its order.
std::vector<int> doctorRows(ui::EntryGrid* g) {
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
        const QString clerk = !another                                  ? s.signedIn
                              : s.signedIn == QLatin1String("SUPER1") ? QStringLiteral("CLERK1")
                                                                        : QStringLiteral("SUPER1");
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
std::size_t siteShift(const char* site) {
    std::size_t shift = 0;
    for (const char* c = site; *c; ++c) shift = shift * 31 + static_cast<unsigned char>(*c);
    return shift;
}

// Generated walks of one claim each (its case rates changed in either slot by list or look-up,
// "NONE" among them; the cataract option, a doctor's fee, a slashing, the member type and the
// credit memo changed between; Distribute between, by the walk's clerk or another; each change
// taken back, last first): every save after the changes are taken back, and one at the walk's end,
// stores what an untouched save of the claim stores.
void takenBackInEveryOrder(const char* site, int ciCount) {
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

TEST(CaseRateOrders, TakenBackInEveryOrderAtDEMO) { takenBackInEveryOrder("", 15); }
TEST(CaseRateOrders, TakenBackInEveryOrderAtZURB) { takenBackInEveryOrder("ZURB", 15); }
TEST(CaseRateOrders, TakenBackInEveryOrderAtZQ) { takenBackInEveryOrder("ZQ", 15); }
TEST(CaseRateOrders, TakenBackInEveryOrderAtGWA) { takenBackInEveryOrder("GWA", 15); }
TEST(CaseRateOrders, TakenBackInEveryOrderAtDORQA) { takenBackInEveryOrder("DORQA", 15); }

// Found in generated orders (seed 20261214 at ZURB: "ChangeCaseRate(0, entry 0 x1, in the list)",
// "TypeDoctorsFee(doctor 0, insurer's 2/10 of his actual)"): 1000379's doctors asked 9,087.02 under a
// case rate whose fee part is 9,000.00. A fee typed under case rates is held to what the other
// doctors leave of their fee part, and the clerk is told; one within it stays as typed.
TEST(CaseRateOrders, AFeeTypedUnderACaseRateIsHeldToWhatTheOtherDoctorsLeaveOfItsFeePart) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    s.open({QStringLiteral("1000379"), false});
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.pick(0, otherCaseRates(s, 0).value(0), 1));
    const auto part = computation::store::caseRateFeePart(
        {s.window->ids(0)->currentText(), s.window->ids(1)->currentText()}, s.window->multipliers());
    ASSERT_TRUE(part.has_value());
    ui::EntryGrid* g = s.window->doctors();
    const std::vector<int> rows = doctorRows(g);
    ASSERT_GT(rows.size(), 1u);
    const auto fees = [&] {
        double total = 0;
        for (const int r : rows) total += cellAmount(g->TextMatrix(r, 3));
        return total;
    };
    const double actual = cellAmount(g->TextMatrix(rows[0], 2));
    ASSERT_GT(actual * 0.2 + fees() - cellAmount(g->TextMatrix(rows[0], 3)), *part + 0.005);
    s.clerk.told.clear();
    typeIntoCell(g, rows[0], 3, QString::number(actual * 0.2, 'f', 2), s.window->outside());
    EXPECT_NEAR(fees(), *part, 0.005);
    EXPECT_TRUE(s.clerk.told.join(u'|').contains(QStringLiteral("more than the professional-fee part")))
        << s.clerk.told.join(u'|').toStdString();
    const QString within = QString::number(std::floor(cellAmount(g->TextMatrix(rows[0], 3)) / 2), 'f', 2);
    typeIntoCell(g, rows[0], 3, within, s.window->outside());
    EXPECT_EQ(g->TextMatrix(rows[0], 3).toStdString(), within.toStdString());
    s.close();
}

// A named walk over the demo's 1000200 and its twin: `steps` drives it (its failed checks fail the
// test with their words), then the claim, every change taken back, is saved and held to its twin
// once.
void walkOf1000200(const std::function<void(TakingBack&)>& steps) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000200"), false};
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_EQ(s.copies.count(claim.idNum), 1u);
    TakingBack k{s};
    try {
        steps(k);
        if (::testing::Test::HasFatalFailure()) return;
        k.saveAndCompare();
    } catch (const rc::detail::CaseResult& failed) {
        FAIL() << failed.description;
    }
    EXPECT_EQ(k.compared, 1);
    s.close();
}

// Found in review: a share distributed over its items, then the case rates changed and taken back
// in either slot, by list and look-up ("NONE" in the first slot among them), and saved: the claim
// stores what its twin, distributed and saved untouched, stores, its items included.
TEST(CaseRateOrders, DistributedThenChangedAndTakenBackStoresWhatAnUntouchedSaveStores) {
    walkOf1000200([](TakingBack& k) {
        Sut& s = k.s;
        ASSERT_TRUE(k.distribute());
        k.distributors << s.signedIn;
        ASSERT_GT(
            s.db()
                .query("SELECT count(*) FROM Medicare.Medic_Compensable WHERE IDNum = ? AND isDistribute = 1",
                       {s.claim.idNum})
                .at(0, 0)
                .toInt(),
            0);
        for (const auto& [slot, toNone, byLookUp] :
             {std::tuple{0, true, false}, std::tuple{1, false, true}, std::tuple{0, false, true}}) {
            const TakingBack::Taken was = k.standing(slot);
            if (toNone)
                pickNone(s, slot, byLookUp);
            else
                ASSERT_TRUE(s.pick(slot, otherCaseRates(s, slot).value(0), 1, byLookUp));
            ASSERT_NE(s.window->ids(slot)->currentText().trimmed(), was.id);
            k.push(was);
            ASSERT_TRUE(k.takeBack(!byLookUp));
        }
    });
}

// A share distributed over its items, then both case rates changed, the second while the first's
// change stands, and taken back last first: the claim stores what its twin, distributed and saved
// untouched, stores, its items included.
TEST(CaseRateOrders, DistributedThenBothSlotsChangedAndTakenBackKeepsTheItems) {
    walkOf1000200([](TakingBack& k) {
        Sut& s = k.s;
        ASSERT_TRUE(k.distribute());
        k.distributors << s.signedIn;
        for (const auto& [slot, byLookUp] : {std::pair{0, true}, std::pair{1, false}}) {
            k.changes.push_back(k.standing(slot));
            ASSERT_TRUE(s.pick(slot, otherCaseRates(s, slot).value(0), 1, byLookUp));
            ASSERT_NE(s.window->ids(slot)->currentText().trimmed(), k.changes.back().id);
        }
        ASSERT_TRUE(k.takeBack(false));
        ASSERT_TRUE(k.takeBack(true));
    });
}

// Two clerks distributing: another clerk opens the claim, saves it and distributes its share, then
// the clerk who computed it changes a case rate, takes it back and saves: the claim stores what its
// twin, distributed so by the other clerk and saved untouched, stores, its items included.
TEST(CaseRateOrders, DistributedByAnotherClerkThenChangedAndTakenBackKeepsTheItems) {
    walkOf1000200([](TakingBack& k) {
        Sut& s = k.s;
        const QString walker = s.signedIn;
        ASSERT_TRUE(k.distributeAs(QStringLiteral("SUPER1")));
        k.distributors << QStringLiteral("SUPER1");
        ASSERT_EQ(s.signedIn, walker);
        k.changes.push_back(k.standing(0));
        ASSERT_TRUE(s.pick(0, otherCaseRates(s, 0).value(0), 1, true));
        ASSERT_TRUE(k.takeBack(false));
    });
}

// Found in review: a share distributed over its items, then the slashing confirmed as it stood
// and the claim saved: the slashing rebuilt the items without what was distributed over them. A
// category whose share the slashing left as it was keeps its distribution.
TEST(CaseRateOrders, ASlashingConfirmedAfterDistributeKeepsTheItemsOfSharesItLeft) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("8000022"), false};
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(distributeAsClerk(s));
    const QString items = distributedItems(s.db(), claim.idNum);
    const QString shares = storedComputation(s.db(), claim.idNum);
    ASSERT_FALSE(items.isEmpty());
    ASSERT_TRUE(s.window->slashing()->isEnabled());
    s.clerk.hands.tag(s.window->slashing(), -1);
    ASSERT_TRUE(s.window->save()->isEnabled());
    s.window->save()->click();
    QApplication::processEvents();
    ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
    s.close();
    ASSERT_EQ(storedComputation(s.db(), claim.idNum).toStdString(), shares.toStdString());
    EXPECT_EQ(distributedItems(s.db(), claim.idNum).toStdString(), items.toStdString());
    EXPECT_TRUE(testing_support::itemsAboveTheirShares(s.db(), claim.idNum).isEmpty());
}

// Found in generated orders (seed 20261214, 150 walks: "Distribute", "Slash(item 1)", taken back):
// 1000071's drugs share, distributed over PH-10102, was distributed over nothing once the item cut
// was given back. Cut, the item's part goes to the items left; given back, it takes it again, and
// the claim saved stores what its twin, distributed and saved untouched, stores, its items included.
TEST(CaseRateOrders, DistributedThenAnItemCutAndGivenBackStoresWhatAnUntouchedSaveStores) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000071"), false};
    signInAsSaver(s, claim.idNum);
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
    TakingBack k{s};
    try {
        ASSERT_TRUE(k.distribute());
        k.distributors << s.signedIn;
        const QString distributed = distributedItems(s.db(), claim.idNum);
        TakingBack::Taken was;
        was.kind = TakingBack::Kind::Slash;
        was.item = 1;
        was.cut = itemsCut(s);
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), was.item));
        ASSERT_NE(itemsCut(s), was.cut);
        s.slashed = true;
        k.push(was);
        ASSERT_TRUE(k.takeBack(false));
        EXPECT_EQ(distributedItems(s.db(), claim.idNum).toStdString(), distributed.toStdString());
        k.saveAndCompare();
    } catch (const rc::detail::CaseResult& failed) {
        FAIL() << failed.description;
    }
    EXPECT_EQ(k.compared, 1);
    s.close();
}

// The insurer's share of a claim's category (2 drugs, 3 others, 4 O.R.) as stored, and what its
// statement of account carries of that category.
std::pair<double, double> shareAndStatement(db::Connection& c, const QString& idNum, int category) {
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

// Found in generated orders (seed 20261214 at ZURB, ten times the count: "DistributeByAnother",
// "ChangeCataract", "SaveBetween"): SUPER1 saved 1000162 over a slashing of his own and distributed
// its others share, 1,684.64; the clerk who computed it, whose slashing leaves 1,610.00 of others
// eligible, saved it untouched and kept 1,684.64, while its statement of account was then built from
// his copy of the items: share and items 74.64 apart. A clerk's save holds the shares to what his own
// slashing leaves eligible, and the items they were distributed over follow: the untouched save
// stores what the cataract option changed, saved and set back stores.
TEST(CaseRateOrders, ASaveOfAClaimAnotherClerkPostedAsksNoMoreThanTheSaversOwnSlashingLeaves) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000162"), false};
    ASSERT_TRUE(computation::store::computationExists(claim.idNum));
    signInAsSaver(s, claim.idNum);
    const QString clerk = s.signedIn;
    const QString other = clerk == QLatin1String("SUPER1") ? QStringLiteral("CLERK1") : QStringLiteral("SUPER1");
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
    TakingBack k{s};
    try {
        ASSERT_TRUE(k.distributeAs(other));
        k.distributors << other;
        TakingBack::Taken was;
        was.cataract = true;
        was.yes = s.window->cataract();
        was.opening = k.reopenings;
        was.before = commandsShown(s);
        QRadioButton* option = s.window->cataractOption(!was.yes);
        ASSERT_NE(option, nullptr);
        ASSERT_TRUE(testing_support::pressEnabled(*option));
        was.after = commandsShown(s);
        was.stamp = k.stamp + 1;
        k.push(was);
        ASSERT_TRUE(k.save("a save between the change and its take-back"));
        k.savedNow();
        k.savedBetween = true;
        k.reopen();
        ASSERT_TRUE(k.takeBack(false));
        k.saveAndCompare();
    } catch (const rc::detail::CaseResult& failed) {
        ADD_FAILURE() << failed.description;
    }
    EXPECT_EQ(k.compared, 1);
    s.close();
    // The twin: distributed by the other clerk, saved untouched by the clerk.
    const QString twin = s.copies[claim.idNum];
    const auto eligible = slashing_clerk::eligibleLeft(s.db(), twin, 3, clerk);
    ASSERT_TRUE(eligible.has_value());
    const auto [share, statement] = shareAndStatement(s.db(), twin, 3);
    EXPECT_LE(share, *eligible + 0.005);
    EXPECT_NEAR(statement, share, 0.005);
    EXPECT_EQ(testing_support::itemsAboveTheirShares(s.db(), twin), QStringList());
}

// Found in generated orders (seed 20261214 at ZQ, ten times the count: "DistributeByAnother" alone):
// 1000251 is an endorsed account opened for one adjustment, with Hosp Claim "No", so no statement of
// account stands and Distribute stays off for SUPER1. His save before it stored the claim and used
// the adjustment: the clerk's save after it is refused as endorsed, rightly, and so is the twin's
// once SUPER1 has opened and saved it the same way. The walk counts that save as a save between and
// gives the twin the same opening, as it does a Distribute.
TEST(CaseRateOrders, AnotherClerksSaveWhereDistributeStaysOffUsesTheAccountsOneAdjustment) {
    OpenedDemo d("ZQ");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000251"), false};
    const auto permission = [&s](const QString& idNum) {
        return s.db()
            .query("SELECT (ifnull(InvoiceNumber, '') <> '') || '/' || ifnull(isAdjust, '-') FROM "
                   "Patient_Data.tbPatient WHERE IDNum = ?",
                   {idNum})
            .at(0, 0)
            .toText();
    };
    ASSERT_EQ(permission(claim.idNum), QStringLiteral("1/1"));
    ASSERT_TRUE(computation::store::computationExists(claim.idNum));
    signInAsSaver(s, claim.idNum);
    const QString clerk = s.signedIn;
    const QString other = clerk == QLatin1String("SUPER1") ? QStringLiteral("CLERK1") : QStringLiteral("SUPER1");
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
    TakingBack k{s};
    try {
        k.distributeBy(true);
        EXPECT_EQ(k.distributions, 0);
        EXPECT_EQ(k.savedByAnother, 1);
        EXPECT_EQ(k.distributors, QStringList{other});
        EXPECT_EQ(permission(claim.idNum), QStringLiteral("1/0"));
        k.saveAndCompare();
    } catch (const rc::detail::CaseResult& failed) {
        ADD_FAILURE() << failed.description;
    }
    EXPECT_TRUE(s.clerk.told.join(u'|').contains(QLatin1String("already been endorsed")))
        << s.clerk.told.join(u'|').toStdString();
    s.close();
    // The twin, opened by the other clerk as the walk opens it: his save uses its adjustment too.
    const Claim twin{s.copies[claim.idNum], false};
    ASSERT_EQ(permission(twin.idNum), QStringLiteral("1/1"));
    s.signInAs(other);
    ASSERT_EQ(s.signedIn, other);
    s.open(twin);
    ASSERT_NE(s.window, nullptr);
    EXPECT_FALSE(k.distributeOnOpening());
    EXPECT_TRUE(k.savedOnOpening);
    s.close();
    s.signInAs(clerk);
    s.open(twin);
    ASSERT_NE(s.window, nullptr);
    s.clerk.told.clear();
    EXPECT_FALSE(saveAsClerk(s));
    EXPECT_TRUE(s.clerk.told.join(u'|').contains(QLatin1String("already been endorsed")));
    s.close();
}

// Seen beside the orders above, with another clerk's slashing in place of his Distribute: SUPER1
// opened a claim the billing clerk had slashed and saved, declined to view the clerk's items, ran
// his own slashing untouched and saved; the clerk's untouched save then kept SUPER1's shares, above
// what his own slashing leaves eligible (5000040B, a visit: drugs 91.26 where his slashing cut every
// drug; 1000162: others 1,684.64 against 1,610.00). SUPER1, refused the slashing he declined to view,
// saves what the clerk's slashing leaves eligible; in either window the clerk's untouched save then
// stores what his own save stored.
TEST(CaseRateOrders, AnUntouchedSaveAfterAnotherClerksSlashingStoresWhatTheClerksOwnSlashingGives) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    struct Case {
        const char* idNum;
        bool outPatient;
        int cut;  // the item the billing clerk tags in his slashing, -1 none
    };
    for (const Case& c : {Case{"1000162", false, -1}, Case{"5000040B", true, 0}}) {
        SCOPED_TRACE(c.idNum);
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        const auto slashAndSave = [&](const QString& clerk, int at) {
            s.signInAs(clerk);
            ASSERT_EQ(s.signedIn, clerk);
            s.open(claim);
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), at));
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
        };
        ASSERT_NO_FATAL_FAILURE(slashAndSave(QStringLiteral("CLERK1"), c.cut));
        const QString own = storedComputation(s.db(), claim.idNum);
        ASSERT_NO_FATAL_FAILURE(slashAndSave(QStringLiteral("SUPER1"), -1));
        EXPECT_EQ(storedComputation(s.db(), claim.idNum).toStdString(), own.toStdString());
        s.signInAs(QStringLiteral("CLERK1"));
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        EXPECT_EQ(storedComputation(s.db(), claim.idNum).toStdString(), own.toStdString());
        for (int category = 2; category <= 4; ++category)
            if (const auto eligible = slashing_clerk::eligibleLeft(s.db(), claim.idNum, category, s.signedIn))
                EXPECT_LE(shareAndStatement(s.db(), claim.idNum, category).first, *eligible + 0.005) << category;
    }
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
void cutSaveAndGiveBack(Sut& s, const GivenBack& c, const std::function<void()>& between = {}) {
    const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
    signInAsSaver(s, claim.idNum);
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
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

// The bills and the shares of the grid's rows and TOTAL.
QStringList gridFigures(Sut& s) {
    QStringList out;
    ui::EntryGrid* g = s.window->grid();
    for (int row = 1; row <= s.window->rows() + 1; ++row)
        for (int col = 1; col <= 3; ++col) out << QString::number(cellAmount(g->TextMatrix(row, col)), 'f', 2);
    return out;
}

// A claim without a case rate saved with a drugs share typed below the rates' figure, opened again,
// another case type chosen and the stored amounts kept rather than computed under it, an item of
// drugs cut (the drugs eligible stay above the share): the slashing holds the figures the clerk
// kept to what it leaves eligible, and does not work drugs and others out under the case type he
// declined. A step that shows the saved computation again (in-patient a day more and one less,
// out-patient another member type and back) gives the figures of before, and so does the item
// given back in the slashing (the figures before the cut).
TEST(CaseRateOrders, ASlashingKeepsTheStoredAmountsTheClerkKeptUnderAnotherCaseType) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    s.clerk.keepsStoredAmounts = true;
    for (const GivenBack& c : kGivenBack) {
        SCOPED_TRACE(c.idNum);
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        signInAsSaver(s, claim.idNum);
        // Saved with a drugs share below what the rates give, so that the rates' figure shows.
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        typeShare(*s.window, c.drugsRow, 100);
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        static const char* const names[] = {"optOrdinary", "optIntensive", "optCatastrophic", "optD"};
        auto* other = s.window->dialog().findChild<QRadioButton*>(
            QLatin1String(names[s.window->caseOption() == 1 ? 0 : 1]));
        ASSERT_TRUE(other != nullptr && other->isVisible() && other->isEnabled());
        const QStringList stored = gridFigures(s);
        other->click();
        ASSERT_EQ(gridFigures(s), stored) << "the stored amounts were not kept";
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        const QStringList cut = gridFigures(s);
        const int drugs = (c.drugsRow - 1) * 3;
        EXPECT_LE(cellAmount(cut[drugs + 1]), cellAmount(stored[drugs + 1]) + 0.005);
        EXPECT_EQ(cut.mid(drugs + 3, 3), stored.mid(drugs + 3, 3)) << "others moved";
        if (c.outPatient) {
            QComboBox* types = s.window->memberType();
            ASSERT_TRUE(types->isEnabled() && types->count() > 1);
            const int was = types->currentIndex();
            types->setCurrentIndex(was == 0 ? 1 : 0);
            types->setCurrentIndex(was);
        } else {
            ASSERT_TRUE(s.window->daysUp()->isEnabled() && s.window->daysDown()->isEnabled());
            s.window->daysUp()->click();
            s.window->daysDown()->click();
        }
        EXPECT_EQ(gridFigures(s).join(u' ').toStdString(), cut.join(u' ').toStdString());
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        EXPECT_EQ(gridFigures(s).join(u' ').toStdString(), stored.join(u' ').toStdString());
        s.close();
    }
}

// At a hospital of the third slashing form the save always builds the statement of account as for
// a claim never distributed: after Distribute an untouched save printed 1000082's drugs at their
// bills, 16,850.86 against a share of 882.00, while the items carried the share. The statement
// reads the items' distributed amounts whichever way the save builds it.
TEST(CaseRateOrders, AtTheThirdSlashingFormASaveAfterDistributeKeepsTheStatementOnTheDistributedItems) {
    for (const Claim& claim : {Claim{QStringLiteral("1000082"), false}, Claim{QStringLiteral("5000045B"), true}}) {
        SCOPED_TRACE(claim.idNum.toStdString());
        OpenedDemo d("");
        Sut& s = d.s;
        s.db().execute("UPDATE Medicare.tbMedHospital SET SlashingForm = '3'");
        ASSERT_TRUE(d.demo.signIn(QStringLiteral("CLERK1")));
        ASSERT_EQ(shared::app().settings.SlashingForm, QStringLiteral("3"));
        const ui::ResponderScope answering(s.clerk);
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(distributeAsClerk(s));
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        ASSERT_FALSE(distributedItems(s.db(), claim.idNum).isEmpty());
        for (int category = 2; category <= 4; ++category) {
            const auto [share, statement] = shareAndStatement(s.db(), claim.idNum, category);
            EXPECT_NEAR(statement, share, 0.005) << "category " << category;
        }
    }
}

// Saved untouched at a fresh opening: what the claim then stores.
QString untouchedSave(Sut& s, const Claim& claim) {
    s.open(claim);
    if (!s.window) return QStringLiteral("not opened");
    if (!saveAsClerk(s)) return QStringLiteral("not saved: ") + s.clerk.told.join(u'|');
    s.close();
    return storedComputation(s.db(), claim.idNum);
}

// The claim's twin, never touched, opened and saved as it stands: what the claim stores saved untouched.
QString twinSavedUntouched(Sut& s, const Claim& claim) {
    const Claim twin{s.copies[claim.idNum], claim.outPatient};
    s.open(twin);
    if (!s.window) return QStringLiteral("not opened");
    if (!saveAsClerk(s)) return QStringLiteral("not saved: ") + s.clerk.told.join(u'|');
    s.close();
    return storedClaim(s.db(), twin.idNum);
}

// The cut made, saved and given back by the clerk who saved the claim; at the next opening one
// step that shows the saved computation again (another case type, another member type, a day more
// and one less) and a save, on the claim and on its twin, never cut, alike. The step showed the
// rows the opening had worked out again over the uncut items worked out afresh under the choices
// now standing, where the twin shows its saved computation: 1000071's drugs 17,500.00 against the
// twin's 3,375.00 under case type C; 1000145's room 1,575.00 against 1,500.00 and 5000045B's drugs
// 3,375.00 against 3,712.50 under another member type. Shown again, those rows show what the
// opening worked out: the claim stores what its twin stores, fees included. 1000172's room after a
// day more and one less (the days go from 0 to 1 and stay there) is the case where the claim had
// no computation stored until its cut was saved.
TEST(CaseRateOrders, AStepShowingTheSavedComputationAfterACutGivenBackStoresWhatTheTwinStores) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const auto anotherCaseType = [](Sut& s) {
        static const char* const names[] = {"optOrdinary", "optIntensive", "optCatastrophic", "optD"};
        auto* o = s.window->dialog().findChild<QRadioButton*>(
            QLatin1String(names[s.window->caseOption() == 2 ? 0 : 2]));
        if (!o || !o->isVisible() || !o->isEnabled()) return false;
        o->click();
        return true;
    };
    const auto anotherMemberType = [](Sut& s) {
        QComboBox* types = s.window->memberType();
        if (!types->isEnabled() || types->count() < 2) return false;
        types->setCurrentIndex(types->currentIndex() == 0 ? 1 : 0);
        return true;
    };
    const auto aDayMoreAndOneLess = [](Sut& s) {
        QToolButton* up = s.window->daysUp();
        QToolButton* down = s.window->daysDown();
        if (!up || !down || !up->isEnabled() || !down->isEnabled()) return false;
        up->click();
        down->click();
        return true;
    };
    struct Case {
        GivenBack given;
        const char* name;
        std::function<bool(Sut&)> step;
    };
    const Case cases[] = {{{"1000071", false, 1, 2}, "another case type", anotherCaseType},
                          {{"1000145", false, 1, 2}, "another member type", anotherMemberType},
                          {{"5000045B", true, 0, 1}, "another member type", anotherMemberType},
                          {{"1000172", false, 1, 2}, "a day more and one less", aDayMoreAndOneLess}};
    const auto stored = [&](const QString& idNum) {
        QStringList fees = storedFees(s.db(), idNum).split(u' ', Qt::SkipEmptyParts);
        fees.sort();
        return (storedComputation(s.db(), idNum) + QStringLiteral(" fees ") + fees.join(u' ')).toStdString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.given.idNum) + ": " + c.name);
        asMade.restore();
        s.startSequence();
        s.signInAs(QStringLiteral("CLERK1"));
        ASSERT_NO_FATAL_FAILURE(cutSaveAndGiveBack(s, c.given));
        const Claim claim{QString::fromLatin1(c.given.idNum), c.given.outPatient};
        const Claim twin{s.copies[claim.idNum], c.given.outPatient};
        // Where the claim had no computation stored before its cut was saved (1000172), the twin is
        // saved untouched too: a step shows stored amounts only where there are some.
        if (storedComputation(s.db(), twin.idNum).isEmpty()) {
            s.open(twin);
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
        }
        for (const Claim& k : {claim, twin}) {
            s.open(k);
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(c.step(s)) << "the step was not taken";
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
        }
        EXPECT_EQ(stored(claim.idNum), stored(twin.idNum));
    }
}

// Found by the take-back walk (ten times the count, at DORQA, DEMO and ZQ): 1000162's drugs cut in
// the slashing and the computation saved (183.43 insurer / 198.24 patient), the item given back
// at a later opening and the window closed without a save: the next opening showed the saved
// 183.43 beside an eligible 381.67, and its untouched save stored it, asking the insurer 198.24
// less than the slashing allows. The share the window worked out over a slashing changed since is
// worked out again at the opening, as the slashing window's return works it out, in either window:
// the claim stores what its twin, never cut, stores.
TEST(CaseRateOrders, AShareWorkedOutOverACutGivenBackAfterItsSaveIsWorkedOutAgainAtTheNextOpening) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    for (const GivenBack& c : kGivenBack) {
        SCOPED_TRACE(c.idNum);
        ASSERT_NO_FATAL_FAILURE(cutSaveAndGiveBack(s, c));
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        const QString cut = storedComputation(s.db(), claim.idNum);
        const QString twin = untouchedSave(s, {s.copies[claim.idNum], c.outPatient});
        ASSERT_NE(cut.toStdString(), twin.toStdString()) << "the cut changed no share";
        EXPECT_EQ(untouchedSave(s, claim).toStdString(), twin.toStdString());
    }
}

// What stays as stored: a drugs share the clerk typed under the cut (below what it left eligible)
// is his, and the item given back leaves it as typed; a computation stored without the marks of
// what its shares were worked out against (an older release's) is shown and saved as stored.
TEST(CaseRateOrders, ATypedShareAndAComputationStoredWithoutMarksStayAsStoredWhenAnItemIsGivenBack) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    {
        const GivenBack& c = kGivenBack[0];
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        double typed = 0;
        ASSERT_NO_FATAL_FAILURE(cutSaveAndGiveBack(s, c, [&] {
            typed = std::floor(cellAmount(s.window->grid()->TextMatrix(c.drugsRow, 2)) / 2);
            typeShare(*s.window, c.drugsRow, typed);
            ASSERT_EQ(cellAmount(s.window->grid()->TextMatrix(c.drugsRow, 2)), typed);
        }));
        const QString stored = storedComputation(s.db(), claim.idNum);
        EXPECT_EQ(untouchedSave(s, claim).toStdString(), stored.toStdString());
        EXPECT_EQ(s.db().query("SELECT MedDrug FROM Medicare.tbMedActual WHERE IDNum = ?", {claim.idNum}).at(0, 0).toDouble(),
                  typed);
    }
    // The twins, never cut (the typed claim's made beside it): cut now and saved, their marks then taken off as an older release
    // stored them; the item given back leaves the saved shares as stored.
    for (const GivenBack& c : kGivenBack) {
        SCOPED_TRACE(c.idNum);
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        signInAsSaver(s, claim.idNum);
        if (s.copies.count(claim.idNum) == 0) {
            s.openWithTwin(claim);
            s.close();
        }
        const Claim twin{s.copies[claim.idNum], c.outPatient};
        s.open(twin);
        ASSERT_NE(s.window, nullptr);
        const QString uncut = itemsCut(s);
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        ASSERT_TRUE(saveAsClerk(s));
        s.close();
        ASSERT_TRUE(s.db().query("SELECT ShareBasisDrug IS NOT NULL FROM Medicare.tbMedActual WHERE IDNum = ?",
                                 {twin.idNum}).at(0, 0).toBool());
        s.db().execute("UPDATE Medicare.tbMedActual SET ShareBasisRoomBoard = NULL, ShareBasisDrug = NULL, "
                       "ShareBasisOthers = NULL, ShareBasisOR = NULL WHERE IDNum = ?",
                       {twin.idNum});
        const QString stored = storedComputation(s.db(), twin.idNum);
        s.open(twin);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        ASSERT_EQ(itemsCut(s), uncut);
        s.close();
        EXPECT_EQ(untouchedSave(s, twin).toStdString(), stored.toStdString());
    }
}

// Found in generated orders (ZQ, ten times the count: "ChangeCaseRate(0, entry 28 x3)",
// "SaveBetween", taken back): 5000145B, a visit without a case rate or RVS code, whose operating room
// the untouched save gives the patient. Saved under case rate 41 (found by RVS 60240), it opens
// again showing that code's 250 units. Taken back, the rates read those units and gave the insurer
// the O.R., 2,337.26, and the save stored them beside it. The units came with the case rate: they
// go with it, come back with it picked back, and the save stores what an untouched save stores.
TEST(CaseRateOrders, ACaseRateSavedAndTakenBackGivesTheOperatingRoomWhatAnUntouchedSaveGivesIt) {
    OpenedDemo d("ZQ");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("5000145B"), true};
    signInAsSaver(s, claim.idNum);
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
    const auto labels = [&s] {
        return (s.window->dialog().findChild<QLabel*>(QStringLiteral("lblRVS"))->text().trimmed() + u'/' +
               s.window->dialog().findChild<QLabel*>(QStringLiteral("lblRUV"))->text().trimmed())
            .toStdString();
    };
    const auto storedRuv = [&s](const QString& idNum) {
        return s.db()
            .query("SELECT trim(ifnull(RVS, '')) || '/' || ifnull(RUV, 0) FROM Medicare.tbMedActual WHERE IDNum = ?",
                   {idNum})
            .at(0, 0)
            .toText();
    };
    const QString package = QStringLiteral("41");
    TakingBack k{s};
    try {
        const TakingBack::Taken was = k.standing(0);
        ASSERT_FALSE(caserates::holdsCaseRate(was.id));
        ASSERT_EQ(labels(), "/");
        // Three typed in the look-up, as the walk typed them; the package takes one.
        s.pick(0, package, 3, true);
        ASSERT_EQ(s.window->ids(0)->currentText().trimmed(), package);
        k.push(was);
        ASSERT_TRUE(k.save("a save between the change and its take-back"));
        k.savedNow();
        k.savedBetween = true;
        k.reopen();
        ASSERT_EQ(s.window->ids(0)->currentText().trimmed(), package);
        ASSERT_EQ(labels(), "60240/250");
        ASSERT_TRUE(k.takeBack(false));
        EXPECT_EQ(labels(), "/");
        // Picked back by look-up it brings its units again; "NONE" in the list takes them away.
        const TakingBack::Taken none = k.standing(0);
        ASSERT_TRUE(s.pick(0, package, 1, true, QStringLiteral("60240")));
        k.push(none);
        EXPECT_EQ(labels(), "60240/250");
        ASSERT_TRUE(k.takeBack(false));
        EXPECT_EQ(labels(), "/");
        k.saveAndCompare();
    } catch (const rc::detail::CaseResult& failed) {
        ADD_FAILURE() << failed.description;
    }
    EXPECT_EQ(k.compared, 1);
    s.close();
    EXPECT_EQ(storedRuv(claim.idNum).toStdString(), storedRuv(s.copies[claim.idNum]).toStdString());
}

// Found in generated orders (ZQ, ten times the count: "ChangeCaseRate(0, entry 0 x1, in the list)"
// twice, both taken back): 5000189B's ten doctors hold 46.12 each under case rate 12 x2. Changed to
// another case rate and then to a third, then picked back last first, the doctors were given the
// fee part spread afresh (140.00 to 260.00), since only the last change's fees were kept. Every
// change of this opening keeps the fees of before it: picked back, the claim stores what an
// untouched save stores.
TEST(CaseRateOrders, TwoCaseRateChangesTakenBackGiveTheDoctorsTheFeesOfBefore) {
    OpenedDemo d("ZQ");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("5000189B"), true};
    signInAsSaver(s, claim.idNum);
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
    TakingBack k{s};
    try {
        for (int change = 0; change < 2; ++change) {
            const TakingBack::Taken was = k.standing(0);
            const QString other = otherCaseRates(s, 0).value(0);
            ASSERT_TRUE(s.pick(0, other, 1));
            k.push(was);
        }
        ASSERT_TRUE(k.takeBack(false));
        ASSERT_TRUE(k.takeBack(false));
        k.saveAndCompare();
    } catch (const rc::detail::CaseResult& failed) {
        ADD_FAILURE() << failed.description;
    }
    EXPECT_EQ(k.compared, 1);
    s.close();
}

TEST(CaseRateOrders, HoldInEveryOrderAtDEMO) { holdInEveryOrder("", 12); }
TEST(CaseRateOrders, HoldInEveryOrderAtZQ) { holdInEveryOrder("ZQ", 12); }
TEST(CaseRateOrders, HoldInEveryOrderAtGWA) { holdInEveryOrder("GWA", 12); }
TEST(CaseRateOrders, HoldInEveryOrderAtZURB) { holdInEveryOrder("ZURB", 12); }


// Seen in review: a clerk who did not save the claim, and has no slashing of his own on it, sees
// its shares as stored, spread over the saver's slashing. Its case rate taken off and picked back
// with the same repetitions spread the case rate afresh over the bill, and the save stored another
// spread than his untouched save (1000103: 3,213.00/5,523.00/1,764.00 against
// 3,339.00/5,743.50/1,417.50). Picked back, by its list or its look-up, the case rate gives back the
// shares it stood with, and Save stands as it stood.
TEST(CaseRateOrders, ACaseRatePickedBackByAClerkWhoDidNotSaveTheClaimStoresWhatHisUntouchedSaveStores) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    for (const char* id : {"1000103", "1000072"}) {
        const Claim claim{QString::fromLatin1(id), false};
        ASSERT_EQ(s.db()
                      .query("SELECT ifnull((SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = ?), '')",
                             {claim.idNum})
                      .at(0, 0)
                      .toText(),
                  QStringLiteral("SUPER1"));
        for (const bool byLookUp : {false, true}) {
            SCOPED_TRACE(std::string(id) + (byLookUp ? " by look-up" : " in the list"));
            std::array<QString, 2> stored;
            for (const bool walked : {false, true}) {
                asMade.restore();
                s.clerk.told.clear();
                s.signInAs(QStringLiteral("CLERK1"));
                s.open(claim);
                ASSERT_NE(s.window, nullptr);
                ASSERT_FALSE(s.sameSlashing);
                const bool saveAtOpening = s.window->save()->isEnabled();
                if (walked) {
                    const QString first = s.window->ids(0)->currentText().trimmed();
                    const int times = std::max(s.window->multipliers()[0], 1);
                    ASSERT_TRUE(pickNone(s, 0, byLookUp));
                    ASSERT_TRUE(s.pick(0, first, times, byLookUp));
                    EXPECT_EQ(s.window->save()->isEnabled(), saveAtOpening) << s.clerk.told.join(u'|').toStdString();
                }
                ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
                s.close();
                stored[walked ? 1 : 0] = storedComputation(s.db(), claim.idNum);
            }
            EXPECT_EQ(stored[1].toStdString(), stored[0].toStdString());
        }
    }
}

// A share the clerk typed under a case rate is his choice: the case rate taken off and picked back
// gives it back with the shares beside it, in either window, by the clerk who saved the claim too, and the save stores what the save of
// the typed share stores. A second change picked back first, then the first, gives them back too.
TEST(CaseRateOrders, AShareTypedUnderACaseRateComesBackWithTheCaseRatePickedBack) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    // The demo as made, the claim opened by the clerk who saved it (the billing clerk where none did).
    const auto openAsMade = [&](const Claim& claim) {
        asMade.restore();
        s.signInAs(QStringLiteral("CLERK1"));
        signInAsSaver(s, claim.idNum);
        s.open(claim);
    };
    std::array<int, 2> tried{};  // in- and out-patient claims
    for (const Claim& claim : s.claims) {
        if (tried[claim.outPatient] == 1) continue;
        openAsMade(claim);
        if (!s.window || !s.sameSlashing || !s.window->caseRatesDriveGrid() || !s.window->grid()->AllowEdit() ||
            s.window->creditMemo()->isChecked() || cellAmount(s.window->grid()->TextMatrix(1, 1)) <= 0 ||
            otherCaseRates(s, 0).isEmpty()) {
            s.close();
            continue;
        }
        SCOPED_TRACE(claim.idNum.toStdString());
        ++tried[claim.outPatient];
        // Untouched but for the share typed; then "NONE" and back; then another case rate and
        // "NONE" over it, each picked back last first.
        std::array<QString, 3> stored;
        for (int walk = 0; walk < 3; ++walk) {
            if (walk > 0) {
                openAsMade(claim);
                ASSERT_NE(s.window, nullptr);
            }
            const QString first = s.window->ids(0)->currentText().trimmed();
            const int times = std::max(s.window->multipliers()[0], 1);
            // A hundredth of the bill: another figure than the case rates spread over the row.
            typeShare(*s.window, 1, cellAmount(s.window->grid()->TextMatrix(1, 1)) / 100);
            if (walk == 1) {
                ASSERT_TRUE(pickNone(s, 0, false));
                ASSERT_TRUE(s.pick(0, first, times, times > 1));
            } else if (walk == 2) {
                const QString other = otherCaseRates(s, 0).front();
                ASSERT_TRUE(s.pick(0, other, 1, true));
                ASSERT_TRUE(pickNone(s, 0, false));
                ASSERT_TRUE(s.pick(0, other, 1, true));
                ASSERT_TRUE(s.pick(0, first, times, true));
            }
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
            stored[static_cast<std::size_t>(walk)] = storedComputation(s.db(), claim.idNum);
        }
        EXPECT_EQ(stored[1].toStdString(), stored[0].toStdString()) << "NONE, then picked back";
        EXPECT_EQ(stored[2].toStdString(), stored[0].toStdString()) << "another, NONE, each picked back";
    }
    EXPECT_EQ(tried, (std::array<int, 2>{1, 1}));
}

// Found after the shares were worked out again at the opening: 5000040B distributed with its
// drugs item PH-10311 cut (the drugs share 0.00, so Distribute gave the drugs nothing and marked
// no drugs item) and saved, the cut given back at a later opening: the opening worked the drugs
// share out again (91.26) and an untouched save stored it, while PH-10311 carried nothing. A
// category Distribute gave nothing takes its share once a save moves it off 0.00: the items carry
// what the twin, never cut, distributed and saved, carries (PH-10311: 91.26), in either window.
TEST(CaseRateOrders, ADistributionOverACutGivenBackFollowsTheShareWorkedOutAgain) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    int walked = 0;
    for (const GivenBack& c : kGivenBack) {
        SCOPED_TRACE(c.idNum);
        asMade.restore();
        s.startSequence();
        s.signInAs(QStringLiteral("CLERK1"));
        bool distributed = false;
        ASSERT_NO_FATAL_FAILURE(cutSaveAndGiveBack(s, c, [&] { distributed = distributeAsClerk(s); }));
        if (!distributed) continue;
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        const Claim twin{s.copies[claim.idNum], c.outPatient};
        s.open(twin);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(distributeAsClerk(s));
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        const QString stored = untouchedSave(s, claim);
        EXPECT_EQ(stored.toStdString(), storedComputation(s.db(), twin.idNum).toStdString());
        EXPECT_EQ(distributedItems(s.db(), claim.idNum).toStdString(), distributedItems(s.db(), twin.idNum).toStdString())
            << "told: " << s.clerk.told.join(u'|').toStdString();
        for (int category = 2; category <= 4; ++category) {
            const auto [share, statement] = shareAndStatement(s.db(), claim.idNum, category);
            EXPECT_NEAR(statement, share, 0.005) << "category " << category;
        }
        ++walked;
    }
    std::cout << "walked " << walked << "\n";
}

// Found cutting each item of the demo's claims in turn: 8000003's others cut and saved (the save
// holds the share to what the cut left, 2,500.00 -> 1,550.00), then given back at a later opening.
// The claim's choices give no rates, so neither the return from the slashing nor the next opening
// could work the share out again, and the share before the hold was lost with the save: the claim
// kept 1,550.00 where its twin, never cut, stores 2,500.00 (out-patient 8100001B's drugs: 0.00, not
// 650.00; 30 of the 62 cuts of the demo's 2009 claims). The save keeps the share of before the hold
// beside its mark, and the item given back gives it back, held to what is then eligible: the claim
// stores what its twin stores, marks too, in either window. So it does where an untouched save
// stood between the cut and the give-back, and where a second cut stays standing (held to what that
// leaves, as the twin cut there alone).
TEST(CaseRateOrders, AShareTheWindowCannotWorkOutAgainIsGivenBackWithTheItemCutBeforeItsSave) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    // The given-back category's mark and share, and "held" where a share kept from before a hold
    // stands beside them.
    const auto marks = [&s](const QString& idNum, const char* category) {
        return s.db()
            .query(QStringLiteral("SELECT printf('%.2f %.2f', ShareBasis%1, Med%1) || CASE WHEN "
                                  "coalesce(ShareBeforeHoldRoomBoard, ShareBeforeHoldDrug, ShareBeforeHoldOthers, "
                                  "ShareBeforeHoldOR) IS NULL THEN '' ELSE ' held' END FROM Medicare.tbMedActual "
                                  "WHERE IDNum = ?")
                       .arg(QLatin1String(category)),
                   {idNum})
            .at(0, 0)
            .toText()
            .split(u' ');
    };
    struct Case {
        GivenBack given;
        const char* category;  // its column's name
        int row;               // its row of the window's grid
        bool savedWhileCut;  // an untouched save between the cut's save and the give-back
        int standing;        // an item cut beside it and left cut (the twin cut there alone), -1 none
        bool anotherBetween = false;  // that save by a clerk with no slashing of his own
    };
    const Case cases[] = {
        {{"8000003", false, 5, 2}, "Others", 3, false, -1},
        {{"8100001B", true, 0, 1}, "Drug", 1, false, -1},
        {{"8000003", false, 5, 2}, "Others", 3, true, -1},
        {{"8000003", false, 5, 2}, "Others", 3, false, 6},
        {{"8100001B", true, 0, 1}, "Drug", 1, true, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.given.idNum) + (c.savedWhileCut ? ", saved while cut" : "") +
                     (c.anotherBetween ? " by another clerk" : "") + (c.standing >= 0 ? ", another cut standing" : ""));
        asMade.restore();
        s.startSequence();
        s.signInAs(QStringLiteral("CLERK1"));
        const Claim claim{QString::fromLatin1(c.given.idNum), c.given.outPatient};
        const auto tagged = [&](const Claim& k, std::initializer_list<int> items, bool save) {
            s.open(k);
            ASSERT_NE(s.window, nullptr);
            for (int item : items) ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), item));
            if (save) ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
        };
        signInAsSaver(s, claim.idNum);
        s.openWithTwin(claim);
        s.close();
        const Claim twin{s.copies[claim.idNum], c.given.outPatient};
        if (c.standing >= 0)
            ASSERT_NO_FATAL_FAILURE(tagged(claim, {c.given.item, c.standing}, true));
        else
            ASSERT_NO_FATAL_FAILURE(tagged(claim, {c.given.item}, true));
        const QString cut = storedComputation(s.db(), claim.idNum);
        if (c.savedWhileCut) {
            const QString saver = s.signedIn;
            if (c.anotherBetween)
                s.signInAs(saver == QLatin1String("SUPER1") ? QStringLiteral("CLERK1") : QStringLiteral("SUPER1"));
            // His own slashing, run for the save, cuts nothing: the share his save stores is held
            // to nothing of the saver's cut.
            const QString between = untouchedSave(s, claim);
            ASSERT_NE(between.left(10).toStdString(), "not saved:");
            if (!c.anotherBetween) ASSERT_EQ(between.toStdString(), cut.toStdString());
            ASSERT_EQ(itemsCut(s).isEmpty(), c.anotherBetween) << "his own slashing";
            s.signInAs(saver);
        }
        ASSERT_NO_FATAL_FAILURE(tagged(claim, {c.given.item}, false));
        if (c.standing >= 0) ASSERT_NO_FATAL_FAILURE(tagged(twin, {c.standing}, true));
        const QString twinStores = untouchedSave(s, twin);
        ASSERT_NE(cut.toStdString(), twinStores.toStdString()) << "the cut changed no share";
        EXPECT_EQ(untouchedSave(s, claim).toStdString(), twinStores.toStdString());
        // Marked with what is eligible now; the share of before the hold is kept only while a cut
        // still holds it. Saved again, it stands.
        const QStringList mark = marks(claim.idNum, c.category);
        ASSERT_EQ(mark.size(), c.standing >= 0 ? 3 : 2) << mark.join(u' ').toStdString();
        EXPECT_EQ(mark[0].toStdString(), mark[1].toStdString());
        EXPECT_EQ(untouchedSave(s, claim).toStdString(), twinStores.toStdString());
    }
    // Cut and given back within one opening, then saved: the case-rate windows, which work neither
    // share out from rates, left it cut (0.00; 1,550.00) and marked it as worked out over the
    // uncut items, so no later opening could give it back. It comes back before the save.
    for (const Case& c : {cases[0], cases[1]}) {
        SCOPED_TRACE(std::string(c.given.idNum) + ", given back in the same opening");
        asMade.restore();
        s.startSequence();
        s.signInAs(QStringLiteral("CLERK1"));
        const Claim claim{QString::fromLatin1(c.given.idNum), c.given.outPatient};
        signInAsSaver(s, claim.idNum);
        s.openWithTwin(claim);
        ASSERT_NE(s.window, nullptr);
        const QString shown = s.window->grid()->TextMatrix(c.row, 2);
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.given.item));
        ASSERT_NE(s.window->grid()->TextMatrix(c.row, 2), shown);
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.given.item));
        EXPECT_EQ(s.window->grid()->TextMatrix(c.row, 2), shown);
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        const QString stored = storedComputation(s.db(), claim.idNum);
        EXPECT_EQ(stored.toStdString(), untouchedSave(s, {s.copies[claim.idNum], c.given.outPatient}).toStdString());
        EXPECT_EQ(untouchedSave(s, claim).toStdString(), stored.toStdString());
    }
}

// The cut made, saved and given back by the clerk who saved the claim; at the next opening he
// takes a step, or takes one and takes it back (another member type, each in turn; a day more and
// one less; a case rate picked and "NONE" again; another member type and back; a credit memo ticked
// and unticked) and saves. Each step but the memo shows the saved computation again, and showed it
// still cut in place of what the opening worked out (1000162: drugs 183.43 against the twin's
// 381.67; 5000040B: 0.00 against 91.26), at DEMO and ZURB alike. Shown again, the share is worked
// out again as at the opening: the claim, no longer cut, stores what its twin, never cut, stores
// after the same steps.
void stepTakenBackAfterACutGivenBack(const char* site) {
    OpenedDemo d(site);
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    struct Walk {
        std::string name;
        std::function<bool(Sut&)> step;
    };
    std::vector<Walk> walks;
    for (int type = 0; type < 8; ++type)
        walks.push_back({"member type " + std::to_string(type) + " chosen", [type](Sut& s) {
                             QComboBox* types = s.window->memberType();
                             if (!types->isEnabled() || type >= types->count()) return false;
                             types->setCurrentIndex(type);
                             return true;
                         }});
    walks.insert(walks.end(), {
        {"a day more and one less",
         [](Sut& s) {
             QToolButton* up = s.window->daysUp();
             QToolButton* down = s.window->daysDown();
             if (!up || !down || !up->isEnabled() || !down->isEnabled()) return false;
             up->click();
             down->click();
             return true;
         }},
        {"a case rate picked and NONE again",
         [](Sut& s) {
             const QStringList others = otherCaseRates(s, 0);
             if (others.isEmpty() || !s.pick(0, others.front(), 1)) return false;
             return pickNone(s, 0, false);
         }},
        {"another member type and back",
         [](Sut& s) {
             QComboBox* types = s.window->memberType();
             if (!types->isEnabled() || types->count() < 2) return false;
             const int was = types->currentIndex();
             types->setCurrentIndex(was == 0 ? 1 : 0);
             types->setCurrentIndex(was);
             return true;
         }},
        {"a credit memo ticked and unticked",
         [](Sut& s) {
             QCheckBox* memo = s.window->creditMemo();
             if (!memo->isVisible() || !memo->isEnabled() || memo->isChecked()) return false;
             memo->click();
             if (!memo->isChecked()) return false;
             if (s.window->creditMemoNumber()->text().isEmpty())
                 s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
             memo->click();
             return !memo->isChecked();
         }},
    });
    for (const GivenBack& c : kGivenBack) {
        for (const Walk& w : walks) {
            SCOPED_TRACE(std::string(site) + " " + c.idNum + ": " + w.name);
            asMade.restore();
            s.startSequence();
            s.signInAs(QStringLiteral("CLERK1"));
            ASSERT_NO_FATAL_FAILURE(cutSaveAndGiveBack(s, c));
            const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
            const Claim twin{s.copies[claim.idNum], c.outPatient};
            std::array<QString, 2> stored;
            for (const Claim& k : {claim, twin}) {
                s.open(k);
                ASSERT_NE(s.window, nullptr);
                if (!w.step(s)) {
                    s.close();
                    break;
                }
                ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
                s.close();
                stored[k.idNum == claim.idNum ? 0 : 1] = storedComputation(s.db(), k.idNum);
            }
            if (stored[1].isEmpty()) {
                std::cout << site << " " << c.idNum << ": " << w.name << " not walked\n";
                continue;
            }
            EXPECT_EQ(stored[0].toStdString(), stored[1].toStdString());
        }
    }
}

TEST(CaseRateOrders, AStepTakenBackAfterACutGivenBackStoresWhatTheTwinStores) {
    for (const char* site : {"", "ZURB"}) stepTakenBackAfterACutGivenBack(site);
}

// In the slashing window: tags every item of category `position` (cut, or given back where cut)
// and closes. The number tagged.
int tagCategory(slashing_clerk::SlashingHands& hands, QPushButton* button, int position) {
    int tagged = 0;
    hands.slash(button, [&](adjustments::frmSlashing& w) {
        slashing_clerk::activate(w);
        const int items = slashing_clerk::listedItems(w);
        for (int r = 1; r <= items && w.fraCompensable->isEnabled(); ++r) {
            if (w.grdCompensable->TextMatrix(r, adjustments::colPosition).trimmed() != QString::number(position))
                continue;
            w.grdCompensable->setFocus();
            w.grdCompensable->setRow(r);
            QTest::keyClick(w.grdCompensable, Qt::Key_Space);
            ++tagged;
        }
        if (w.cmdExit->isEnabled()) w.cmdExit->click();
    });
    return tagged;
}

// Every item of category `position` of the claim cut by the clerk who saves it (its share 0.00),
// the claim distributed and saved, the items given back at a later opening; its twin, never cut,
// distributed and saved. The twin, for an untouched save of the claim to be held to; or what could
// not be done, as `why`.
std::optional<Claim> cutUnderDistributeAndGiveBack(Sut& s, DemoAsMade& asMade, const Claim& claim, int position,
                                                   std::string& why) {
    asMade.restore();
    s.startSequence();
    s.signInAs(QStringLiteral("CLERK1"));
    signInAsSaver(s, claim.idNum);
    s.openWithTwin(claim);
    if (!s.window) return why = "not opened", std::nullopt;
    const QString uncut = itemsCut(s);
    if (tagCategory(s.clerk.hands, s.window->slashing(), position) == 0) return why = "nothing cut", std::nullopt;
    if (!distributeAsClerk(s)) return why = "not distributed", std::nullopt;
    if (!saveAsClerk(s)) return why = "not saved: " + s.clerk.told.join(u'|').toStdString(), std::nullopt;
    s.close();
    s.open(claim);
    if (!s.window || tagCategory(s.clerk.hands, s.window->slashing(), position) == 0 || itemsCut(s) != uncut)
        return why = "not given back", std::nullopt;
    s.close();
    const Claim twin{s.copies[claim.idNum], claim.outPatient};
    s.open(twin);
    if (!s.window || !distributeAsClerk(s) || !saveAsClerk(s)) return why = "the twin not distributed", std::nullopt;
    s.close();
    return twin;
}

// A visit whose every item is of one category, all cut when the clerk distributed: Distribute had
// no item to give anything, yet the clerk distributed the claim. Given back, the share an untouched
// save works out again is spread over the items as over the twin's, never cut.
TEST(CaseRateOrders, AClaimWhoseEveryItemWasCutWhenDistributedTakesItsShareOnceGivenBack) {
    struct Case {
        const char* idNum;
        int position;
    };
    for (const char* site : {"", "ZQ", "ZURB"}) {
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        DemoAsMade asMade(s.db());
        for (const Case& c : {Case{"5000109B", 3}, Case{"5000138B", 3}, Case{"5000139B", 2}, Case{"5000146B", 2},
                              Case{"8100019B", 3}}) {
            SCOPED_TRACE(std::string(*site ? site : "DEMO") + " " + c.idNum + " category " +
                         std::to_string(c.position));
            const Claim claim{QString::fromLatin1(c.idNum), true};
            std::string why;
            const std::optional<Claim> twin = cutUnderDistributeAndGiveBack(s, asMade, claim, c.position, why);
            if (!twin) {
                ADD_FAILURE() << why;
                s.close();
                continue;
            }
            EXPECT_EQ(untouchedSave(s, claim).toStdString(), storedComputation(s.db(), twin->idNum).toStdString());
            EXPECT_EQ(distributedItems(s.db(), claim.idNum).toStdString(),
                      distributedItems(s.db(), twin->idNum).toStdString());
        }
    }
}

// A category cut in full under Distribute and given back: once the untouched save has spread the
// share again, the statement of account carries each category's share, as the twin's does, in the
// category given back and in those never cut.
TEST(CaseRateOrders, TheStatementOfAccountEqualsTheSharesAfterACategoryCutUnderDistributeIsGivenBack) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    struct Case {
        const char* idNum;
        bool outPatient;
        int position;
    };
    for (const Case& c : {Case{"1000071", false, 2}, Case{"1000378", false, 2}, Case{"1000387", false, 2},
                          Case{"1000387", false, 3}, Case{"1000390", false, 2}, Case{"1000390", false, 3},
                          Case{"8000022", false, 3}, Case{"8000022", false, 2}, Case{"8100019B", true, 3}}) {
        SCOPED_TRACE(c.idNum);
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        std::string why;
        const std::optional<Claim> twin = cutUnderDistributeAndGiveBack(s, asMade, claim, c.position, why);
        if (!twin) {
            ADD_FAILURE() << why;
            s.close();
            continue;
        }
        EXPECT_EQ(untouchedSave(s, claim).toStdString(), storedComputation(s.db(), twin->idNum).toStdString());
        for (int category = 2; category <= 4; ++category) {
            const auto [share, statement] = shareAndStatement(s.db(), claim.idNum, category);
            const auto [twinShare, twinStatement] = shareAndStatement(s.db(), twin->idNum, category);
            EXPECT_NEAR(twinStatement, twinShare, 0.005) << "the twin, category " << category;
            EXPECT_NEAR(statement, share, 0.005) << "category " << category;
        }
    }
}

// Found in review: CLERK1 distributed a claim's share over its items (1000071 at the demo's own site:
// drugs 3,375.00 spread); SUPER1 then opened it, declined to view CLERK1's items in the slashing his
// Save waits for, and saved untouched. The shares stayed, but the statement of account was made from
// his own copy of the items, which carries no distribution (drugs 26,670.37 against a share of
// 3,375.00), and nothing told him; the same in the out-patient window (5000153B: drugs 5,569.72
// against 4,050.00). Either the statement keeps the distribution within the shares, or
// the saver is told Distribute must be run again; the clerk who distributed, saving again, is told
// nothing, and his statement keeps within the shares.
TEST(CaseRateOrders, AnotherClerksSaveAfterDistributeKeepsTheDistributionOrSaysSo) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const auto told = [&] { return s.clerk.told.join(u'|'); };
    const auto statementWithinShares = [&](const QString& idNum) {
        bool within = true;
        for (int category = 2; category <= 4; ++category) {
            const auto [share, statement] = shareAndStatement(s.db(), idNum, category);
            within = within && statement <= share + 0.005;
        }
        return within;
    };
    for (const Claim& claim : {Claim{QStringLiteral("1000071"), false}, Claim{QStringLiteral("5000153B"), true}}) {
        SCOPED_TRACE(claim.idNum.toStdString());
        asMade.restore();
        s.startSequence();
        s.signInAs(QStringLiteral("CLERK1"));
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        // Distribute waits for a slashing where the opening gave none.
        if (!s.window->distribute()->isEnabled()) s.clerk.hands.tag(s.window->slashing(), -1);
        ASSERT_TRUE(distributeAsClerk(s));
        const QString spread = distributedItems(s.db(), claim.idNum);
        ASSERT_FALSE(spread.isEmpty());
        const QString shares = storedComputation(s.db(), claim.idNum);
        s.close();
        ASSERT_TRUE(statementWithinShares(claim.idNum));

        s.signInAs(QStringLiteral("SUPER1"));
        ASSERT_EQ(s.signedIn, QStringLiteral("SUPER1"));
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        s.clerk.told.clear();
        ASSERT_TRUE(saveAsClerk(s)) << told().toStdString();
        s.close();
        ASSERT_EQ(storedComputation(s.db(), claim.idNum), shares);
        if (!told().contains(QLatin1String("Distribute must be run again"))) {
            EXPECT_TRUE(statementWithinShares(claim.idNum)) << "told: " << told().toStdString();
        }

        // The clerk who distributed saves again: his copy carries the distribution, nothing to tell.
        s.signInAs(QStringLiteral("CLERK1"));
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        s.clerk.told.clear();
        ASSERT_TRUE(saveAsClerk(s)) << told().toStdString();
        s.close();
        EXPECT_FALSE(told().contains(QLatin1String("Distribute"))) << told().toStdString();
        EXPECT_TRUE(statementWithinShares(claim.idNum));
    }
}

// 1000082 holds laboratory item 209 (billed 3,000.00) cut in the demo's stored slashing, which
// allows a cut item nothing. Another case type clicked turns Slashing on under the case rate; the
// item given back in the slashing window counts its bill again, so the others the slashing leaves
// eligible are the 6,720.00 of the items not cut.
TEST(CaseRateOrders, AnItemCutInTheStoredSlashingComesBackWithItsBillWhenGivenBack) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000082"), false};
    const auto item = [&] {
        return s.db()
            .query("SELECT printf('%.2f', Amount) || '/' || IsCompensable FROM Medicare.Medic_Compensable WHERE "
                   "IDNum = ? AND Code = '209'",
                   {claim.idNum})
            .at(0, 0)
            .toText()
            .toStdString();
    };
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_EQ(item(), "3000.00/1");
    static const char* const names[] = {"optOrdinary", "optIntensive", "optCatastrophic", "optD"};
    auto* other = s.window->dialog().findChild<QRadioButton*>(
        QLatin1String(names[s.window->caseOption() == 1 ? 0 : 1]));
    ASSERT_TRUE(other != nullptr && other->isVisible() && other->isEnabled());
    other->click();
    ASSERT_TRUE(s.clerk.hands.slash(s.window->slashing(), [](adjustments::frmSlashing& w) {
        slashing_clerk::tagCodeAndClose(w, QStringLiteral("209"));
    }));
    EXPECT_EQ(item(), "3000.00/0");
    const auto eligible = slashing_clerk::eligibleLeft(s.db(), claim.idNum, 3, s.signedIn);
    ASSERT_TRUE(eligible.has_value());
    EXPECT_NEAR(*eligible, 6720.0, 0.005);
    s.close();
}

// Found by the take-back walk (seed 11 at ZURB, 100 sequences of 80: "ChangeCreditMemo",
// "ChangeCataract", each taken back, last first): 1000356 (no case rate) with Credit Memo ticked,
// the cataract option set "Yes" and back to "No", and the memo unticked stored room and board 0.00
// where an untouched save stores 3,960.00; while the memo stood, "Yes" showed insurer shares.
TEST(CaseRateOrders, ACataractOptionSetBackUnderACreditMemoTakenBackStoresWhatAnUntouchedSaveStores) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000356"), false};
    signInAsSaver(s, claim.idNum);
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
    QCheckBox* memo = s.window->creditMemo();
    ASSERT_TRUE(memo->isVisible() && memo->isEnabled() && !memo->isChecked());
    memo->click();
    ASSERT_TRUE(memo->isChecked());
    s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
    ASSERT_FALSE(s.window->cataract());
    ASSERT_TRUE(s.window->cataractOption(true)->isEnabled());
    const auto credited = [&] {
        for (int r = 1; r <= s.window->rows(); ++r)
            EXPECT_EQ(s.window->grid()->TextMatrix(r, 2).toStdString(), "0.00") << "row " << r;
    };
    s.window->cataractOption(true)->click();
    credited();
    s.window->cataractOption(false)->click();
    credited();
    memo->click();
    ASSERT_FALSE(memo->isChecked());
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    const QString walked = storedClaim(s.db(), claim.idNum);
    EXPECT_EQ(walked.toStdString(), twinSavedUntouched(s, claim).toStdString());
}

// An item cut and given back in the same opening of a claim without a case rate, never computed,
// leaves each category's share as the claim's untouched twin saved stores it. Before a first
// computation the out-patient windows make the clerk's copy of the items again at each Slashing: an
// item cut in the first and given back in the second counted nothing eligible, so 5000079B's X-ray
// XR-303 (4,500.00) left others at 1,851.01 where the rates give 2,250.00, and ZURB's 5000046B its
// drugs at 171.69 against 588.50. The in-patient window keeps the copy; its cases hold it so.
TEST(CaseRateOrders, AnItemCutAndGivenBackStoresTheShareAnUntouchedSaveStores) {
    struct Case {
        const char* site;
        const char* idNum;
        bool outPatient;
        int item;           // the row of the slashing grid tagged twice
        const char* code;   // the item it cuts
        int row;            // the category row it cuts
        const char* share;  // the row's share an untouched save stores
    };
    for (const Case& c : {Case{"", "5000079B", true, 5, "XR-303", 2, "2250.00"},
                          Case{"DORQA", "5000079B", true, 5, "XR-303", 2, "2250.00"},
                          Case{"ZURB", "5000046B", true, 1, "PH-OPDRUG1", 1, "588.50"},
                          Case{"", "1000074", false, 1, "PH-10115", 2, "3375.00"}}) {
        const char* site = c.site;
        SCOPED_TRACE(std::string(*site ? site : "DEMO") + " " + c.idNum);
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        const db::Recordset saver = s.db().query(
            "SELECT ifnull(UserID, '') FROM Medicare.tbMedActual WHERE IDNum = ?", {claim.idNum});
        s.signInAs(!saver.isEmpty() && !saver.at(0, 0).toText().isEmpty() ? saver.at(0, 0).toText()
                                                                          : QStringLiteral("CLERK1"));
        s.openWithTwin(claim);
        ASSERT_NE(s.window, nullptr);
        ASSERT_EQ(itemsCut(s).toStdString(), "");
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        ASSERT_EQ(itemsCut(s).toStdString(), c.code);
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        ASSERT_EQ(itemsCut(s).toStdString(), "");
        EXPECT_EQ(s.window->grid()->TextMatrix(c.row, 2).toStdString(), c.share)
            << s.rowsShown().toStdString();
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        const QString walked = storedClaim(s.db(), claim.idNum);
        EXPECT_EQ(walked.toStdString(), twinSavedUntouched(s, claim).toStdString());
    }
}

// Another clerk distributed the claim over his own copy of its items; the clerk of the walk picks a
// case rate, saves (the shares shrink, and the other copy is spread within them), and takes it back
// at a later opening. The shares come back, and the other copy must be spread within them again:
// 1000378 kept its laboratory at 1,680.00 and its drugs at 210.00 (of 2,700.00 and 969.38).
void caseRateSavedAndTakenOffAfterAnotherDistributed(const char* site, const char* idNum) {
    SCOPED_TRACE(std::string(*site ? site : "DEMO") + " " + idNum);
    OpenedDemo d(site);
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QString::fromLatin1(idNum), false};
    signInAsSaver(s, claim.idNum);
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
    TakingBack k{s};
    try {
        k.distributeBy(true);
        ASSERT_EQ(k.distributions, 1);
        const TakingBack::Taken was = k.standing(0);
        ASSERT_TRUE(s.pick(0, otherCaseRates(s, 0).value(0), 1, true));
        k.push(was);
        ASSERT_TRUE(k.save("a save between a change and its take-back"));
        k.cataractFromPick = k.feesFromPick = true;
        k.savedNow();
        k.savedBetween = true;
        k.reopen();
        k.dropUnsaved();
        ASSERT_TRUE(k.takeBack(false));
        k.saveAndCompare();
    } catch (const rc::detail::CaseResult& failed) {
        FAIL() << failed.description;
    }
    EXPECT_EQ(k.compared, 1);
    s.close();
}
TEST(CaseRateOrders, DistributedByAnotherThenACaseRateSavedAndTakenOffKeepsTheItemsOfAnUntouchedSave) {
    caseRateSavedAndTakenOffAfterAnotherDistributed("DORQA", "1000378");
    caseRateSavedAndTakenOffAfterAnotherDistributed("", "7900009");
}

// Another clerk distributed the claim; the clerk of the walk cuts its item (the share drops to 0.00,
// and the other copy with it), saves, and gives the item back at a later opening: the other copy
// must carry the share again, as an untouched save leaves it (5000139B's drugs 0.00 of 1,998.13).
void itemCutSavedAndGivenBackAfterAnotherDistributed(const char* site, const char* idNum) {
    SCOPED_TRACE(std::string(site) + " " + idNum);
    OpenedDemo d(site);
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QString::fromLatin1(idNum), true};
    signInAsSaver(s, claim.idNum);
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
    TakingBack k{s};
    try {
        k.distributeBy(true);
        ASSERT_EQ(k.distributions, 1);
        k.saveAndCompare();
        ASSERT_EQ(k.compared, 1);
        TakingBack::Taken was;
        was.kind = TakingBack::Kind::Slash;
        was.item = 0;
        was.cut = itemsCut(s);
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 0));
        s.slashed = true;
        ASSERT_NE(itemsCut(s), was.cut);
        k.push(was);
        ASSERT_TRUE(k.save("a save between a change and its take-back"));
        k.keptFromSave = true;
        k.savedNow();
        k.savedBetween = true;
        k.reopen();
        k.dropUnsaved();
        ASSERT_TRUE(k.takeBack(false));
        ASSERT_EQ(itemsCut(s).toStdString(), was.cut.toStdString());
        k.saveAndCompare();
    } catch (const rc::detail::CaseResult& failed) {
        FAIL() << failed.description;
    }
    EXPECT_EQ(k.compared, 2);
    s.close();
}
TEST(CaseRateOrders, AnItemCutSavedAndGivenBackAfterADistributionKeepsTheItemsOfAnUntouchedSave) {
    itemCutSavedAndGivenBackAfterAnotherDistributed("ZQ", "5000139B");
    itemCutSavedAndGivenBackAfterAnotherDistributed("ZURB", "5000109B");
}

// A claim saved under a credit memo (its shares 0.00) is distributed by another clerk, who gives
// every item 0.00; the memo unticked at the next opening brings the shares back, and the items must
// take their parts of them, as the claim distributed without the memo carries them (5000109B's
// ER-601 500.00 and LB-207 300.00, not 0.00).
TEST(CaseRateOrders, ACreditMemoTakenBackAfterADistributionUnderItGivesTheItemsTheirShares) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("5000109B"), true};
    signInAsSaver(s, claim.idNum);
    const QString walker = s.signedIn;
    const QString other = walker == QLatin1String("SUPER1") ? QStringLiteral("CLERK1") : QStringLiteral("SUPER1");
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
    const Claim twin{s.copies[claim.idNum], true};
    TakingBack k{s};
    try {
        QCheckBox* memo = s.window->creditMemo();
        ASSERT_TRUE(memo->isVisible() && memo->isEnabled() && !memo->isChecked());
        memo->click();
        s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        s.signInAs(other);
        ASSERT_EQ(s.signedIn, other);
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(k.distributeOnOpening());
        s.close();
        s.signInAs(walker);
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        memo = s.window->creditMemo();
        ASSERT_TRUE(memo->isChecked());
        memo->click();
        ASSERT_FALSE(memo->isChecked());
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        const QString walked = storedClaim(s.db(), claim.idNum);
        // The twin, distributed by the same clerk, saved untouched by the walker.
        s.signInAs(other);
        s.open(twin);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(k.distributeOnOpening());
        s.close();
        s.signInAs(walker);
        s.open(twin);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        EXPECT_EQ(walked.toStdString(), storedClaim(s.db(), twin.idNum).toStdString());
    } catch (const rc::detail::CaseResult& failed) {
        FAIL() << failed.description;
    }
}

// A case-rate claim saved under a credit memo keeps no statement of account, so another clerk who
// opens it finds Distribute off and only saves it. The memo taken back, the claim is held to a twin
// that clerk saved but did not distribute either (8000021 was held to one he distributed, its items
// carrying 4,095.00 and 1,680.00 that nobody spread over the claim's own).
TEST(CaseRateOrders, AClaimAnotherClerkCouldNotDistributeUnderAMemoIsHeldToATwinHeDidNotDistribute) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("8000021"), false};
    signInAsSaver(s, claim.idNum);
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
    TakingBack k{s};
    try {
        ChangeCreditMemo{}.run(true, k);
        ASSERT_EQ(k.changes.size(), 1u);
        SaveBetween{}.run(true, k);
        ASSERT_TRUE(k.takeBack(false));
        k.distributeBy(true);
        ASSERT_EQ(k.distributions, 0);
        ASSERT_EQ(k.savedByAnother, 1);
        ASSERT_TRUE(k.takeBack(false));
        k.saveAndCompare();
    } catch (const rc::detail::CaseResult& failed) {
        FAIL() << failed.description;
    }
    EXPECT_EQ(k.compared, 1);
    s.close();
}

// A save under a credit memo keeps what the memo's shares were worked out over, as a save without
// one does: Credit Memo ticked, an item cut, a save; at the next opening the item given back and the
// memo unticked store what an untouched save stores, whether a step between shows the saved
// computation again (another member type and back) or the window is closed unsaved and opened again
// on the slashing given back. A save that kept nothing left 1000356's drugs at 0.00 against 2,123.20.
TEST(CaseRateOrders, AnItemCutUnderASavedCreditMemoAndGivenBackStoresWhatAnUntouchedSaveStores) {
    enum class Between { Nothing, MemberType, Reopening };
    struct Case {
        const char* idNum;
        bool outPatient;
        int item;          // the row of the slashing grid tagged, cut then given back
        const char* code;  // the item it cuts
        Between between;   // after the item is given back
    };
    for (const Case& c : {Case{"1000356", false, 1, "PH-10047", Between::Nothing},
                          Case{"1000356", false, 1, "PH-10047", Between::MemberType},
                          Case{"1000356", false, 1, "PH-10047", Between::Reopening},
                          Case{"5000109B", true, 1, "LB-207", Between::MemberType},
                          Case{"5000109B", true, 1, "LB-207", Between::Reopening}}) {
        const char* step[] = {"", " with a member type between", " opened again between"};
        SCOPED_TRACE(std::string(c.idNum) + step[static_cast<int>(c.between)]);
        OpenedDemo d("ZURB");
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        const Claim walked{QString::fromLatin1(c.idNum), c.outPatient};
        signInAsSaver(s, walked.idNum);
        s.openWithTwin(walked);
        const Claim twin{s.copies[walked.idNum], c.outPatient};
        ASSERT_NE(s.window, nullptr);
        QCheckBox* memo = s.window->creditMemo();
        ASSERT_TRUE(memo->isVisible() && memo->isEnabled() && !memo->isChecked());
        memo->click();
        ASSERT_TRUE(memo->isChecked());
        s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
        ASSERT_EQ(itemsCut(s).toStdString(), "");
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        ASSERT_EQ(itemsCut(s).toStdString(), c.code);
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        s.open(walked);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(s.window->creditMemo()->isChecked());
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        ASSERT_EQ(itemsCut(s).toStdString(), "");
        if (c.between == Between::MemberType) {
            QComboBox* type = s.window->memberType();
            ASSERT_TRUE(type->isEnabled() && type->count() > 1);
            const int was = type->currentIndex();
            type->setCurrentIndex(was == 0 ? 1 : 0);
            type->setCurrentIndex(was);
        } else if (c.between == Between::Reopening) {
            s.close();
            s.open(walked);
            ASSERT_NE(s.window, nullptr);
            ASSERT_EQ(itemsCut(s).toStdString(), "");
        }
        ASSERT_TRUE(s.window->creditMemo()->isChecked());
        s.window->creditMemo()->click();
        ASSERT_FALSE(s.window->creditMemo()->isChecked());
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        s.open(twin);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        EXPECT_EQ(storedClaim(s.db(), walked.idNum).toStdString(),
                  storedClaim(s.db(), twin.idNum).toStdString());
    }
}

// Another untouched copy of a claim (its rows in every table) under an unused number of the same
// form, beside the twin `Sut::copyClaim` makes: one per walk to hold to the twin.
QString copyOfClaim(Sut& s, const QString& idNum) {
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

// On a claim without a case rate, a share the clerk typed stays through a case rate picked and
// taken off again ("NONE" in the list or the look-up): the window gives back the shares of before
// the pick, not the claim's saved ones, and the save stores what a save of the typing alone stores.
// Showing the saved share again dropped the typing: 1000071's drugs typed 1,687.00 stored 3,375.00
// (posted 5,695.00 against 4,007.00); 1000162's typed 190.00 stored 381.67; the out-patient
// 5000153B's typed 2,025.00 stored 4,050.00.
TEST(CaseRateOrders, AShareTypedWithoutACaseRateStaysThroughACaseRatePickedAndTakenBack) {
    for (const char* site : {"", "ZQ", "GWA", "ZURB", "DORQA"}) {
        SCOPED_TRACE(std::string("site ") + site);
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        struct Case {
            const char* idNum;
            bool outPatient;
            double typed;  // the drugs share
        };
        for (const Case& c : {Case{"1000071", false, 1687.00}, Case{"1000162", false, 190.00},
                              Case{"5000153B", true, 2025.00}}) {
            const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
            const int drugs = c.outPatient ? 1 : 2;
            const db::Recordset saver =
                s.db().query("SELECT ifnull(UserID, '') FROM Medicare.tbMedActual WHERE IDNum = ?", {claim.idNum});
            s.signInAs(!saver.isEmpty() && !saver.at(0, 0).toText().isEmpty() ? saver.at(0, 0).toText()
                                                                              : QStringLiteral("CLERK1"));
            s.copyClaim(claim.idNum);  // readies the copies of its rows, before any opening
            // Typed and saved: what the walks are held to.
            const Claim typedOnly{copyOfClaim(s, claim.idNum), c.outPatient};
            s.open(typedOnly);
            ASSERT_NE(s.window, nullptr);
            typeShare(*s.window, drugs, c.typed);
            ASSERT_EQ(cellAmount(s.window->grid()->TextMatrix(drugs, 2)), c.typed);
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
            const QString expected = storedClaim(s.db(), typedOnly.idNum);
            for (const bool byLookUp : {false, true}) {
                SCOPED_TRACE(std::string(c.idNum) + (byLookUp ? " by look-up" : " in the list"));
                const Claim walked{copyOfClaim(s, claim.idNum), c.outPatient};
                s.open(walked);
                ASSERT_NE(s.window, nullptr);
                ASSERT_FALSE(caserates::holdsCaseRate(s.window->ids(0)->currentText()));
                typeShare(*s.window, drugs, c.typed);
                const QStringList others = otherCaseRates(s, 0);
                ASSERT_FALSE(others.isEmpty());
                ASSERT_TRUE(s.pick(0, others[0], 1, byLookUp));
                ASSERT_TRUE(pickNone(s, 0, byLookUp));
                EXPECT_NEAR(cellAmount(s.window->grid()->TextMatrix(drugs, 2)), c.typed, 0.005);
                ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
                s.close();
                EXPECT_EQ(storedClaim(s.db(), walked.idNum).toStdString(), expected.toStdString());
            }
        }
    }
}

// With the first case rate "NONE" the second is kept aside, and the first slot may take its package:
// the second gives way, so that the claim holds each package once. The first put back, to its own
// case rate at once or by way of "NONE", gives the second back as it stood, with its code and
// repetitions, though the clerk never touched it: the claim stores what an untouched save stores.
// (1000200, 6/9, stored 6/1 with room and board 4,473.00 and a fee of 2,700.00 where an untouched
// save stores 6/9, 7,668.00 and 7,200.00.)
TEST(CaseRateOrders, TheFirstPutBackAfterTakingTheKeptSecondsPackageGivesTheSecondBack) {
    struct Case {
        const char* site;
        const char* idNum;
        bool outPatient;
    };
    // The demo holds no visit with two case rates: 5000140B is given a second (by look-up, with its
    // code) and saved first.
    const std::vector<Case> cases{
        {"", "1000200", false},     {"", "1000265", false},      {"", "1000379", false},
        {"", "5000140B", true},     {"ZQ", "1000200", false},    {"GWA", "1000265", false},
        {"ZURB", "1000379", false}, {"DORQA", "5000140B", true}, {"DORQA", "1000200", false}};
    std::unique_ptr<OpenedDemo> d;
    std::string site = "none";
    for (const Case& c : cases) {
        if (site != c.site) {
            d.reset();
            d = std::make_unique<OpenedDemo>(c.site);
            site = c.site;
        }
        Sut& s = d->s;
        const ui::ResponderScope answering(s.clerk);
        const Claim claim{QString::fromLatin1(c.idNum), c.outPatient};
        SCOPED_TRACE(std::string(*c.site ? c.site : "DEMO") + " " + c.idNum);
        if (c.outPatient) {
            s.open(claim);
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(caserates::holdsCaseRate(s.window->ids(0)->currentText()));
            const QStringList others = otherCaseRates(s, 1);
            ASSERT_FALSE(others.isEmpty());
            ASSERT_TRUE(s.pick(1, others[0], 1, true));
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
        }
        s.openWithTwin(claim);
        ASSERT_NE(s.window, nullptr);
        s.close();
        const Claim twin{s.copies[claim.idNum], claim.outPatient};
        s.open(twin);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        const QString untouched = storedClaim(s.db(), twin.idNum);
        for (const bool byLookUp : {false, true})
            for (const bool viaNone : {false, true}) {
                SCOPED_TRACE(std::string(byLookUp ? "by look-up" : "in the list") +
                             (viaNone ? ", by way of NONE" : ""));
                const Claim walked{copyOfClaim(s, twin.idNum), claim.outPatient};
                s.open(walked);
                ASSERT_NE(s.window, nullptr);
                const QString first = s.window->ids(0)->currentText().trimmed();
                const QString second = s.window->ids(1)->currentText().trimmed();
                const int times = s.window->multipliers()[0];
                const QString code = s.window->codes()[0];
                ASSERT_TRUE(caserates::holdsCaseRate(first) && caserates::holdsCaseRate(second));
                ASSERT_TRUE(pickNone(s, 0, byLookUp));
                ASSERT_TRUE(s.pick(0, second, 1, byLookUp));
                EXPECT_FALSE(caserates::holdsCaseRate(s.window->ids(1)->currentText()));
                if (viaNone) {
                    ASSERT_TRUE(pickNone(s, 0, byLookUp));
                    // Kept aside again, asking nothing, while the first is none.
                    EXPECT_EQ(s.window->ids(1)->currentText().trimmed().toStdString(), second.toStdString());
                    EXPECT_FALSE(s.window->names(1)->isEnabled());
                }
                ASSERT_TRUE(s.pick(0, first, times, byLookUp || times > 1, code));
                EXPECT_EQ(s.window->ids(1)->currentText().trimmed().toStdString(), second.toStdString());
                EXPECT_TRUE(s.window->names(1)->isEnabled());
                ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
                s.close();
                EXPECT_EQ(storedClaim(s.db(), walked.idNum).toStdString(), untouched.toStdString());
            }
    }
}

// A second set aside for the first taking its package stands again only while the clerk has not
// decided the second slot himself or saved: a case rate he gives the second slot stands when the
// first is put back ("NONE" given it after, taking that pick back, gives the one set aside back);
// a save with the first holding the second's package stores no second, and the first put back
// after it, in that opening or a later one, asks for the first alone.
TEST(CaseRateOrders, TheSecondSetAsideForTheFirstGivesWayToTheClerksOwnSecondAndToASave) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    const Claim claim{QStringLiteral("1000200"), false};
    for (const bool byLookUp : {false, true})
        for (const int walk : {0, 1, 2, 3}) {
            const bool ownSecond = walk < 2;
            SCOPED_TRACE(std::string(byLookUp ? "by look-up, " : "in the list, ") +
                         (walk == 0   ? "a second of the clerk's"
                          : walk == 1 ? "a second of the clerk's taken back"
                          : walk == 2 ? "saved by Distribute"
                                      : "saved and reopened"));
            asMade.restore();
            s.open(claim);
            ASSERT_NE(s.window, nullptr);
            const QString first = s.window->ids(0)->currentText().trimmed();
            const QString second = s.window->ids(1)->currentText().trimmed();
            const int times = s.window->multipliers()[0];
            const QString code = s.window->codes()[0];
            ASSERT_TRUE(pickNone(s, 0, byLookUp));
            ASSERT_TRUE(s.pick(0, second, 1, byLookUp));
            QString expected = QStringLiteral("1");
            if (ownSecond) {
                QStringList others = otherCaseRates(s, 1);
                others.removeAll(first);
                ASSERT_FALSE(others.isEmpty());
                // By look-up, with the code it is found by: a pick without one is refused on Save.
                ASSERT_TRUE(s.pick(1, others[0], 1, true));
                expected = others[0];
                if (walk == 1) {
                    ASSERT_TRUE(pickNone(s, 1, byLookUp));
                    expected = second;
                }
            } else {
                ASSERT_NO_FATAL_FAILURE(storeAsItStands(s, claim, walk == 3));
                ASSERT_EQ(storedCaseRates(s, claim.idNum).toStdString(), (second + "/1").toStdString());
            }
            ASSERT_TRUE(s.pick(0, first, times, byLookUp || times > 1, code));
            const QString shown = s.window->ids(1)->currentText().trimmed();
            EXPECT_EQ((caserates::holdsCaseRate(shown) ? shown : QStringLiteral("1")).toStdString(),
                      expected.toStdString());
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
            EXPECT_EQ(storedCaseRates(s, claim.idNum).toStdString(), (first + u'/' + expected).toStdString());
        }
}

// Found in generated orders (seed 31337 at ZURB): a doctor's fee typed, Credit Memo ticked, another
// case rate picked and saved under the memo; at the next opening the claim's case rate picked back
// and the memo unticked gave the doctor the case rate's spread (4,500.00), not the fee the clerk had
// typed before the memo (600.00): the save under the memo recorded no doctor's fee with it.
TEST(CaseRateOrders, AMemoUntickedAfterASaveUnderAnotherCaseRateGivesBackTheFeeTypedBeforeIt) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("8000014"), false};
    signInAsSaver(s, claim.idNum);
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    const QString first = s.window->ids(0)->currentText().trimmed();
    const QString code = s.window->codes()[0];
    ui::EntryGrid* g = s.window->doctors();
    const std::vector<int> rows = doctorRows(g);
    ASSERT_FALSE(rows.empty());
    const int row = rows[0];
    const double typed = std::round(cellAmount(g->TextMatrix(row, 2))) / 10.0;
    typeIntoCell(g, row, 3, QString::number(typed, 'f', 2), s.window->outside());
    ASSERT_NEAR(cellAmount(g->TextMatrix(row, 3)), typed, 0.005) << feesShown(s).toStdString();
    s.window->creditMemo()->click();
    ASSERT_TRUE(s.window->creditMemo()->isChecked());
    s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
    const QString other = otherCaseRates(s, 0).value(0);
    s.pick(0, other, 3, true);
    ASSERT_EQ(s.window->ids(0)->currentText().trimmed(), other);
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.pick(0, first, 1, false, code));
    ASSERT_EQ(s.window->ids(0)->currentText().trimmed(), first);
    s.window->creditMemo()->click();
    ASSERT_FALSE(s.window->creditMemo()->isChecked());
    g = s.window->doctors();
    EXPECT_NEAR(cellAmount(g->TextMatrix(row, 3)), typed, 0.005)
        << "case rate " << first.toStdString() << " (" << code.toStdString() << "), other " << other.toStdString()
        << "; fees " << feesShown(s).toStdString();
    s.close();
}

// A memo keeps the doctors' fees it took with the case rates they stood for, however the case rate
// changed beneath it and whenever it was saved (in the opening that ticked it, or a later one): at
// the next opening, the memo taken back under the case rate saved gives what taking it back gave
// before the save, and the first case rate picked back, before or after, gives back the fee typed
// before the memo.
TEST(CaseRateOrders, AMemoKeepsTheFeesBeneathItThroughASaveUnderAnotherCaseRate) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    struct Case {
        const char* idNum;
        bool changedLater;  // the memo saved first, the case rate changed at the next opening
    };
    for (const Case c : {Case{"8000014", true}, Case{"5000160B", false}, Case{"5000160B", true}}) {
        SCOPED_TRACE(std::string(c.idNum) + (c.changedLater ? " changed at a later opening" : ""));
        const Claim claim{QString::fromLatin1(c.idNum), QString::fromLatin1(c.idNum).endsWith(u'B')};
        QString first, code, other;
        int row = 0;
        double typed = 0;
        // Fee typed, memo ticked, another case rate picked beneath it (saved between where asked).
        const auto beneath = [&] {
            asMade.restore();
            signInAsSaver(s, claim.idNum);
            s.open(claim);
            ASSERT_NE(s.window, nullptr);
            first = s.window->ids(0)->currentText().trimmed();
            ASSERT_TRUE(caserates::holdsCaseRate(first));
            code = s.window->codes()[0];
            ui::EntryGrid* g = s.window->doctors();
            const std::vector<int> rows = doctorRows(g);
            ASSERT_FALSE(rows.empty());
            row = rows[0];
            typed = std::round(cellAmount(g->TextMatrix(row, 2))) / 10.0;
            ASSERT_GT(typed, 0);
            typeIntoCell(g, row, 3, QString::number(typed, 'f', 2), s.window->outside());
            ASSERT_NEAR(cellAmount(g->TextMatrix(row, 3)), typed, 0.005) << feesShown(s).toStdString();
            s.window->creditMemo()->click();
            ASSERT_TRUE(s.window->creditMemo()->isChecked());
            s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
            if (c.changedLater) {
                ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
                s.close();
                s.open(claim);
                ASSERT_NE(s.window, nullptr);
                ASSERT_TRUE(s.window->creditMemo()->isChecked());
            }
            other = otherCaseRates(s, 0).value(0);
            ASSERT_TRUE(s.pick(0, other, 1, true));
            ASSERT_EQ(s.window->ids(0)->currentText().trimmed(), other);
        };
        const auto untick = [&] {
            s.window->creditMemo()->click();
            ASSERT_FALSE(s.window->creditMemo()->isChecked());
        };
        const auto savedAndOpened = [&] {
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
            s.open(claim);
            ASSERT_NE(s.window, nullptr);
            ASSERT_EQ(s.window->ids(0)->currentText().trimmed(), other);
        };
        const auto typedStands = [&] {
            EXPECT_NEAR(cellAmount(s.window->doctors()->TextMatrix(row, 3)), typed, 0.005)
                << first.toStdString() << " (" << code.toStdString() << "), other " << other.toStdString()
                << "; fees " << feesShown(s).toStdString();
        };
        // Taken back before the save: what the other case rate gives.
        ASSERT_NO_FATAL_FAILURE(beneath());
        ASSERT_NO_FATAL_FAILURE(untick());
        const QString unsaved = feesShown(s);
        s.close();
        // Taken back after it, then the first case rate picked back.
        ASSERT_NO_FATAL_FAILURE(beneath());
        ASSERT_NO_FATAL_FAILURE(savedAndOpened());
        ASSERT_NO_FATAL_FAILURE(untick());
        EXPECT_EQ(feesShown(s).toStdString(), unsaved.toStdString());
        ASSERT_TRUE(s.pick(0, first, 1, true, code));
        typedStands();
        s.close();
        // The first case rate picked back beneath the memo, then the memo taken back.
        ASSERT_NO_FATAL_FAILURE(beneath());
        ASSERT_NO_FATAL_FAILURE(savedAndOpened());
        ASSERT_TRUE(s.pick(0, first, 1, true, code));
        ASSERT_NO_FATAL_FAILURE(untick());
        typedStands();
        s.close();
    }
}

// Found in review: the cataract option saved "Yes" and set back at a later opening asks for the
// clerk's slashing, and the slashing window stored other items than the demo's for the same tags:
// 1000111 counted a drug its copy cut (room and board 9,450.00 where an untouched save stores
// 5,565.00), 1000158 gave back a ward no slashing window can cut.
TEST(CaseRateOrders, ACataractOptionSavedAndSetBackAtALaterOpeningStoresWhatAnUntouchedSaveStores) {
    struct Case {
        const char* site;
        const char* idNum;
        const char* clerk;
    };
    for (const Case& c : {Case{"", "1000111", "SUPER1"}, Case{"ZURB", "1000111", "SUPER1"},
                          Case{"GWA", "1000158", "CLERK1"}}) {
        SCOPED_TRACE(std::string(*c.site ? c.site : "DEMO") + " " + c.idNum);
        OpenedDemo d(c.site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        const Claim claim{QString::fromLatin1(c.idNum), false};
        s.signInAs(QString::fromLatin1(c.clerk));
        ASSERT_EQ(s.signedIn.toStdString(), c.clerk);
        s.openWithTwin(claim);
        ASSERT_NE(s.window, nullptr);
        ASSERT_FALSE(s.window->cataract());
        s.window->cataractOption(true)->click();
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(s.window->cataract());
        s.window->cataractOption(false)->click();
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        const QString walked = storedClaim(s.db(), claim.idNum);
        EXPECT_EQ(walked.toStdString(), twinSavedUntouched(s, claim).toStdString());
    }
}

// Found in review by the take-back walk (seed 2026 at DEMO, 100 sequences of 80: "ChangeCataract",
// "ChangeCaseRate(0, NONE, in the list)", "ChangeCataract", each taken back, last first): in one
// opening of 1000158 (package 5), the cataract option set "Yes", the case rate "NONE" (which answers
// "No"), the option "Yes" again, then the option "No", the package picked back and "No" leave Save waiting
// for a slashing its opening did not ask for; that slashing gives the ward (2,400.00), which the
// claim's items hold cut, back, and the save stores room and board 560.00 (3,920.00 drugs, 1,120.00
// others) where an untouched save stores 0.00 (4,368.00, 1,232.00).
TEST(CaseRateOrders, ACataractOptionAndACaseRateTakenBackInOneOpeningStoreWhatAnUntouchedSaveStores) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000158"), false};
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
    const QString package = s.window->ids(0)->currentText().trimmed();
    const QString code = s.window->codes()[0];
    ASSERT_EQ(package.toStdString(), "5");
    ASSERT_FALSE(s.window->cataract());
    s.window->cataractOption(true)->click();
    ASSERT_TRUE(pickNone(s, 0, false));
    ASSERT_FALSE(s.window->cataract());  // "NONE" answers "No"
    s.window->cataractOption(true)->click();
    // Each taken back, last first: "No", the package, and "No" as before the first change.
    s.window->cataractOption(false)->click();
    ASSERT_TRUE(s.pick(0, package, 1, false, code));
    s.window->cataractOption(false)->click();
    ASSERT_FALSE(s.window->cataract());
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    const QString walked = storedClaim(s.db(), claim.idNum);
    EXPECT_EQ(walked.toStdString(), twinSavedUntouched(s, claim).toStdString());
}


// A clerk's slashing of a claim as stored: each line of his copy (its tag and allowances) and
// each of his items (cut, what it counts, what was distributed over it), by line.
struct StoredSlashing {
    std::map<QString, QString> copy, items;
};
// One clerk's, or with no clerk the whole claim's, each line then named with its clerk.
StoredSlashing storedSlashing(db::Connection& c, const QString& idNum, const QString& user) {
    StoredSlashing out;
    const db::Recordset rs = c.query(
        "SELECT 'copy', ifnull(Code, '') || '/' || ifnull(RevenueID, '') || '/' || ifnull(RefNum, ''), "
        "ifnull(isCompensable, 0) || ',' || printf('%.2f,%.2f', ifnull(QtyAllowed, 0), ifnull(AmountAllowed, 0)), "
        "ifnull(UserID, '') FROM Medicare.Medic_DumpCompensable WHERE IDNum = ?1 AND (?2 = '' OR UserID = ?2) AND "
        "(RefNum IS NOT NULL OR SlashedDate IS NOT NULL) UNION ALL SELECT 'item', ifnull(Code, '') || '/' || "
        "ifnull(RevenueID, '') || '/' || ifnull(RefNum, ''), ifnull(IsCompensable, 0) || ',' || "
        "printf('%.2f,%.2f', ifnull(Amount, 0), ifnull(PHICAmount, 0)) || ',' || ifnull(isDistribute, 0), "
        "ifnull(UserID, '') FROM Medicare.Medic_Compensable WHERE IDNum = ?1 AND (?2 = '' OR UserID = ?2)",
        {idNum, user});
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString line = rs.at(r, 1).toText() + (user.isEmpty() ? u'/' + rs.at(r, 3).toText() : QString());
        (rs.at(r, 0).toText() == QLatin1String("copy") ? out.copy : out.items)[line] += rs.at(r, 2).toText() + u' ';
    }
    return out;
}

// What a slashing confirmed untouched changed of the stored one: any item, any line of the copy.
QStringList slashingMoved(const StoredSlashing& before, const StoredSlashing& after) {
    QStringList moved;
    std::set<QString> lines;
    for (const auto* m : {&before.copy, &before.items, &after.copy, &after.items})
        for (const auto& [line, value] : *m) lines.insert(line);
    const auto of = [](const std::map<QString, QString>& m, const QString& line) {
        const auto found = m.find(line);
        return found == m.end() ? QStringLiteral("none") : found->second.trimmed();
    };
    for (const QString& line : lines) {
        const QString copyWas = of(before.copy, line), copyNow = of(after.copy, line);
        const QString itemWas = of(before.items, line), itemNow = of(after.items, line);
        if (itemWas != itemNow) moved << line + QStringLiteral(" item ") + itemWas + QStringLiteral(" -> ") + itemNow;
        if (copyWas != copyNow)
            moved << line + QStringLiteral(" copy ") + copyWas + QStringLiteral(" -> ") + copyNow;
    }
    return moved;
}

// Found in review: the demo stored clerks' slashings its slashing window does not store for the
// same tags (a ward cut, which the window cannot tag; items counted in full against a copy that cut
// them; a clerk's items with no copy of them), so a slashing confirmed untouched moved the claim's
// shares. Over the whole demo of each site, each clerk's slashing opened in the slashing window,
// activated and closed untouched, stores nothing new.
TEST(CaseRateOrders, EveryDemoSlashingIsWhatTheSlashingWindowStoresForItsTags) {
    for (const char* site : {"", "ZQ", "GWA", "ZURB", "DORQA"}) {
        SCOPED_TRACE(*site ? site : "DEMO");
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        if (!shared::app().settings.isAllowSlashing) continue;
        const db::Recordset slashings = s.db().query(
            "SELECT S.IDNum, S.UserID, ifnull(A.CaseType, ''), ifnull(A.MemberType, ''), "
            "EXISTS (SELECT 1 FROM Patient_Data.tbPatient P WHERE P.IDNum = S.IDNum) FROM (SELECT IDNum, UserID "
            "FROM Medicare.Medic_DumpCompensable WHERE RefNum IS NOT NULL OR SlashedDate IS NOT NULL UNION "
            "SELECT IDNum, UserID FROM Medicare.Medic_Compensable) S JOIN Medicare.tbMedActual A ON A.IDNum = "
            "S.IDNum WHERE ifnull(S.UserID, '') <> '' ORDER BY S.UserID, S.IDNum");
        ASSERT_GT(slashings.recordCount(), 20);
        QStringList moved;
        int opened = 0;
        for (int r = 0; r < slashings.recordCount(); ++r) {
            const QString idNum = slashings.at(r, 0).toText();
            const QString user = slashings.at(r, 1).toText();
            s.signInAs(user);
            if (s.signedIn != user) continue;
            const StoredSlashing before = storedSlashing(s.db(), idNum, user);
            auto& w = adjustments::frmSlashing::instance();
            w.setOpener(nullptr);
            w.setIdNum(idNum);
            w.setCaseType(slashings.at(r, 2).toText());
            w.setMedType(slashings.at(r, 3).toText());
            w.setPatientType(slashings.at(r, 4).toBool() ? QStringLiteral("INPATIENT") : QStringLiteral("OUTPATIENT"));
            w.setNewCircularPatient(true);
            s.clerk.hands.work = [](adjustments::frmSlashing& opened) { slashing_clerk::tagAndClose(opened, -1); };
            w.Show();
            s.clerk.hands.work = nullptr;
            ++opened;
            const QStringList lines = slashingMoved(before, storedSlashing(s.db(), idNum, user));
            if (!lines.isEmpty()) moved << idNum + u' ' + user + QStringLiteral(": ") + lines.join(QStringLiteral("; "));
        }
        EXPECT_GT(opened, 20);
        EXPECT_EQ(moved.size(), 0) << moved.mid(0, 5).join(u'\n').toStdString();
    }
}

// The clerk works the slashing window of the other designs as `work` says; every other dialog as
// the case-rate clerk does.
class OtherDesignClerk : public Clerk {
  public:
    int showModal(QDialog& d) override {
        if (!work || (d.objectName() != QLatin1String("frmSlashingNew") &&
                      d.objectName() != QLatin1String("frmNewSlashing")))
            return Clerk::showModal(d);
        d.setResult(QDialog::Rejected);
        d.show();
        QApplication::processEvents();
        work(d);
        if (d.isVisible()) d.hide();
        return d.result();
    }
    std::function<void(QDialog&)> work;
};

// The same over the demo made for each other slashing design: under the design with one copy per
// claim ("2") the clerk who computed the claim opens it in its window, activates and closes, and
// nothing of the claim's copy or items moves; under the design whose window saves its tags ("3")
// each clerk opens his slashing, activates where the window asks and closes without a change.
TEST(CaseRateOrders, EveryDemoSlashingOfTheOtherDesignsIsWhatTheirWindowsStoreForItsTags) {
    struct Case {
        const char* site;
        const char* form;
    };
    for (const Case& c : {Case{"", "2"}, Case{"", "3"}, Case{"GWA", "2"}, Case{"GWA", "3"}}) {
        SCOPED_TRACE(std::string(*c.site ? c.site : "DEMO") + " design " + c.form);
        OpenedDemo d(c.site, c.form);
        Sut& s = d.s;
        OtherDesignClerk clerk;
        const ui::ResponderScope answering(clerk);
        ASSERT_EQ(shared::app().settings.SlashingForm.toStdString(), c.form);
        if (!shared::app().settings.isAllowSlashing) continue;
        const bool oneCopy = QLatin1String(c.form) == QLatin1String("2");
        const db::Recordset slashings = s.db().query(
            oneCopy ? "SELECT A.IDNum, A.UserID, ifnull(A.CaseType, ''), ifnull(A.MemberType, ''), EXISTS (SELECT 1 "
                      "FROM Patient_Data.tbPatient P WHERE P.IDNum = A.IDNum) FROM Medicare.tbMedActual A WHERE "
                      "ifnull(A.UserID, '') <> '' AND (EXISTS (SELECT 1 FROM Medicare.Medic_DumpCompensable K WHERE "
                      "K.IDNum = A.IDNum AND (K.RefNum IS NOT NULL OR K.SlashedDate IS NOT NULL)) OR EXISTS (SELECT 1 "
                      "FROM Medicare.Medic_Compensable C WHERE C.IDNum = A.IDNum)) ORDER BY A.UserID, A.IDNum"
                    : "SELECT S.IDNum, S.UserID, ifnull(A.CaseType, ''), ifnull(A.MemberType, ''), "
                      "EXISTS (SELECT 1 FROM Patient_Data.tbPatient P WHERE P.IDNum = S.IDNum) FROM (SELECT IDNum, "
                      "UserID FROM Medicare.Medic_DumpCompensable WHERE RefNum IS NOT NULL OR SlashedDate IS NOT NULL "
                      "UNION SELECT IDNum, UserID FROM Medicare.Medic_Compensable) S JOIN Medicare.tbMedActual A ON "
                      "A.IDNum = S.IDNum WHERE ifnull(S.UserID, '') <> '' ORDER BY S.UserID, S.IDNum");
        ASSERT_GT(slashings.recordCount(), 20);
        QStringList moved;
        int opened = 0;
        for (int r = 0; r < slashings.recordCount(); ++r) {
            const QString idNum = slashings.at(r, 0).toText();
            const QString user = slashings.at(r, 1).toText();
            s.signInAs(user);
            if (s.signedIn != user) continue;
            const QString whose = oneCopy ? QString() : user;
            const StoredSlashing before = storedSlashing(s.db(), idNum, whose);
            const auto request = [&](adjustments::SlashingDialog& w) {
                w.setOpener(nullptr);
                w.setIdNum(idNum);
                w.setCaseType(slashings.at(r, 2).toText());
                w.setMedType(slashings.at(r, 3).toText());
                w.setPatientType(slashings.at(r, 4).toBool() ? QStringLiteral("INPATIENT")
                                                             : QStringLiteral("OUTPATIENT"));
                w.setNewCircularPatient(true);
            };
            if (oneCopy) {
                auto& w = adjustments::frmSlashingNew::instance();
                request(w);
                w.setDepartment(QStringLiteral("BILLING"));
                w.setRefreshed(false);
                clerk.work = [&w](QDialog&) {
                    if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
                    if (w.cmdExit->isEnabled()) w.cmdExit->click();
                };
                w.Show();
            } else {
                auto& w = adjustments::frmNewSlashing::instance();
                request(w);
                clerk.work = [&w](QDialog&) {
                    if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
                    if (w.cmdExit->isEnabled()) w.cmdExit->click();
                };
                w.Show();
            }
            clerk.work = nullptr;
            ++opened;
            const QStringList lines = slashingMoved(before, storedSlashing(s.db(), idNum, whose));
            if (!lines.isEmpty()) moved << idNum + u' ' + user + QStringLiteral(": ") + lines.join(QStringLiteral("; "));
        }
        EXPECT_GT(opened, 20);
        EXPECT_EQ(moved.size(), 0) << moved.mid(0, 5).join(u'\n').toStdString();
    }
}

// A share typed without a case rate, a case rate picked, then a slashing (or, in-patient, another
// number of days) before "NONE": the shares of before the pick were held to what was eligible then,
// so "NONE" must not give back a share above what the slashing now leaves eligible.
TEST(CaseRateOrders, NoneAfterASlashingOrDaysSinceThePickAsksNoMoreThanIsEligible) {
    int slashed = 0;
    for (const char* site : {"", "ZURB", "ZQ"}) {
        SCOPED_TRACE(std::string("site ") + site);
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        DemoAsMade asMade(s.db());
        for (const auto& [idNum, outPatient] : {std::pair{"1000071", false}, std::pair{"5000153B", true}}) {
            for (const bool days : {false, true}) {
                if (days && outPatient) continue;
                for (const bool byLookUp : {false, true}) {
                    SCOPED_TRACE(std::string(idNum) + (days ? " days" : " slashing") +
                                 (byLookUp ? " by look-up" : " in the list"));
                    asMade.restore();
                    const Claim claim{QString::fromLatin1(idNum), outPatient};
                    signInAsSaver(s, claim.idNum);
                    s.open(claim);
                    ASSERT_NE(s.window, nullptr);
                    ASSERT_FALSE(caserates::holdsCaseRate(s.window->ids(0)->currentText()));
                    const int drugs = outPatient ? 1 : 2;
                    typeShare(*s.window, drugs, cellAmount(s.window->grid()->TextMatrix(drugs, 1)));
                    const QString typed = s.rowsShown();
                    ASSERT_TRUE(s.pick(0, otherCaseRates(s, 0).value(0), 1, byLookUp));
                    if (days) {
                        ASSERT_NE(s.window->daysDown(), nullptr);
                        s.window->daysDown()->click();
                    } else {
                        if (!s.window->slashing()->isEnabled()) {
                            s.close();
                            continue;
                        }
                        ++slashed;
                        for (int item = 0; item < 4; ++item) s.clerk.hands.tag(s.window->slashing(), item);
                        s.slashed = true;
                    }
                    ASSERT_TRUE(pickNone(s, 0, byLookUp));
                    expectSharesWithinEligible(s);
                    EXPECT_LE(sharesAsked(*s.window), [&] {
                        double total = 0;
                        for (int r = 1; r <= s.window->rows(); ++r)
                            total += s.storedEligible(r).value_or(cellAmount(s.window->grid()->TextMatrix(r, 1)));
                        return total;
                    }() + 0.005) << "typed: " << typed.toStdString() << "; now " << s.rowsShown().toStdString();
                    s.close();
                }
            }
        }
    }
    EXPECT_GT(slashed, 0);
}

// A share typed without a case rate, a case rate picked, a slashing, then "NONE" and Save: the claim
// must store what the same typing and slashing without the case rate store.
TEST(CaseRateOrders, APickTakenBackAfterASlashingStoresWhatTheSlashingAloneStores) {
    int compared = 0;
    for (const char* site : {"", "ZQ", "ZURB"}) {
        SCOPED_TRACE(std::string("site ") + site);
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        for (const auto& [idNum, outPatient] : {std::pair{"1000071", false}, std::pair{"5000153B", true}}) {
            const Claim claim{QString::fromLatin1(idNum), outPatient};
            signInAsSaver(s, claim.idNum);
            s.copyClaim(claim.idNum);
            const int drugs = outPatient ? 1 : 2;
            const auto typeAll = [&] {
                typeShare(*s.window, drugs, cellAmount(s.window->grid()->TextMatrix(drugs, 1)));
            };
            const auto slash = [&] {
                for (int item = 0; item < 4; ++item) s.clerk.hands.tag(s.window->slashing(), item);
                s.slashed = true;
            };
            const Claim twin{copyOfClaim(s, claim.idNum), outPatient};
            s.open(twin);
            ASSERT_NE(s.window, nullptr);
            typeAll();
            slash();
            const QString twinShown = s.rowsShown();
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
            const Claim walked{copyOfClaim(s, claim.idNum), outPatient};
            s.open(walked);
            ASSERT_NE(s.window, nullptr);
            typeAll();
            ASSERT_TRUE(s.pick(0, otherCaseRates(s, 0).value(0), 1, false));
            if (!s.window->slashing()->isEnabled()) {
                s.close();
                continue;
            }
            slash();
            ASSERT_TRUE(pickNone(s, 0, false));
            EXPECT_EQ(s.rowsShown().toStdString(), twinShown.toStdString()) << idNum;
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
            EXPECT_EQ(storedClaim(s.db(), walked.idNum).toStdString(), storedClaim(s.db(), twin.idNum).toStdString())
                << idNum;
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

// Another clerk distributes a claim saved under a credit memo (its shares 0.00: his items are given
// nothing) while the clerk who saved it has a slashing copy of his own; the memo taken back and
// saved, the other clerk's items must carry their parts of the shares again, as they do where he
// distributed the claim without the memo.
TEST(CaseRateOrders, AMemoTakenBackGivesAnotherClerksItemsTheirSharesBesideTheSaversOwnCopy) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("5000109B"), true};
    signInAsSaver(s, claim.idNum);
    const QString walker = s.signedIn;
    const QString other = walker == QLatin1String("SUPER1") ? QStringLiteral("CLERK1") : QStringLiteral("SUPER1");
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
    const Claim twin{s.copies[claim.idNum], true};
    s.close();
    TakingBack k{s};
    try {
        for (const bool memo : {true, false}) {
            SCOPED_TRACE(memo ? "under a memo" : "the twin");
            const Claim c = memo ? claim : twin;
            s.signInAs(walker);
            s.open(c);
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(s.window->slashing()->isEnabled());
            s.clerk.hands.tag(s.window->slashing(), -1);  // his own copy, nothing cut
            if (memo) {
                s.window->creditMemo()->click();
                ASSERT_TRUE(s.window->creditMemo()->isChecked());
                s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
            }
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
            s.signInAs(other);
            ASSERT_EQ(s.signedIn, other);
            s.open(c);
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(k.distributeOnOpening());
            s.close();
            s.signInAs(walker);
            s.open(c);
            ASSERT_NE(s.window, nullptr);
            if (memo) {
                ASSERT_TRUE(s.window->creditMemo()->isChecked());
                s.window->creditMemo()->click();
                ASSERT_FALSE(s.window->creditMemo()->isChecked());
            }
            ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
            s.close();
        }
        EXPECT_EQ(storedClaim(s.db(), claim.idNum).toStdString(), storedClaim(s.db(), twin.idNum).toStdString());
        EXPECT_TRUE(distributedItems(s.db(), twin.idNum).contains(QStringLiteral(":500.00")))
            << distributedItems(s.db(), twin.idNum).toStdString();
    } catch (const rc::detail::CaseResult& failed) {
        FAIL() << failed.description;
    }
}

// A memo ticked and saved; at a later opening an item is cut beneath it and the claim saved with the
// memo; at the next the memo is taken back and the claim saved: it must store what the same cut
// stores on a claim never credited.
TEST(CaseRateOrders, AnItemCutBeneathASavedMemoThenTheMemoTakenBackStoresWhatTheCutAloneStores) {
    struct Case {
        const char* idNum;
        bool outPatient;
        int item;
    };
    for (const Case& c : {Case{"1000356", false, 1}, Case{"5000109B", true, 1}}) {
        SCOPED_TRACE(c.idNum);
        OpenedDemo d("ZURB");
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        const Claim walked{QString::fromLatin1(c.idNum), c.outPatient};
        signInAsSaver(s, walked.idNum);
        s.openWithTwin(walked);
        const Claim twin{s.copies[walked.idNum], c.outPatient};
        ASSERT_NE(s.window, nullptr);
        s.window->creditMemo()->click();
        ASSERT_TRUE(s.window->creditMemo()->isChecked());
        s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        s.open(walked);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(s.window->creditMemo()->isChecked());
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        const QString cut = itemsCut(s);
        ASSERT_NE(cut.toStdString(), "");
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        s.open(walked);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(s.window->creditMemo()->isChecked());
        s.window->creditMemo()->click();
        ASSERT_FALSE(s.window->creditMemo()->isChecked());
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        s.open(twin);
        ASSERT_NE(s.window, nullptr);
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), c.item));
        ASSERT_EQ(itemsCut(s).toStdString(), cut.toStdString());
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        EXPECT_EQ(storedClaim(s.db(), walked.idNum).toStdString(), storedClaim(s.db(), twin.idNum).toStdString());
    }
}

// A memo saved by one clerk over another case rate than its fees stood for: another clerk who opens
// the claim finds what its saver finds, the memo taken back under the case rate saved giving what
// that case rate gives and the first case rate picked back giving back the fee typed before the memo.
TEST(CaseRateOrders, AnotherClerkFindsTheMemosFeesAsItsSaverDoes) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    DemoAsMade asMade(s.db());
    for (const char* idNum : {"8000014", "5000160B"}) {
        SCOPED_TRACE(idNum);
        asMade.restore();
        const Claim claim{QString::fromLatin1(idNum), QString::fromLatin1(idNum).endsWith(u'B')};
        signInAsSaver(s, claim.idNum);
        const QString walker = s.signedIn;
        const QString other = walker == QLatin1String("SUPER1") ? QStringLiteral("CLERK1") : QStringLiteral("SUPER1");
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
        const QString first = s.window->ids(0)->currentText().trimmed();
        const QString code = s.window->codes()[0];
        ui::EntryGrid* g = s.window->doctors();
        const std::vector<int> rows = doctorRows(g);
        ASSERT_FALSE(rows.empty());
        const int row = rows[0];
        const double typed = std::round(cellAmount(g->TextMatrix(row, 2))) / 10.0;
        typeIntoCell(g, row, 3, QString::number(typed, 'f', 2), s.window->outside());
        s.window->creditMemo()->click();
        ASSERT_TRUE(s.window->creditMemo()->isChecked());
        s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
        const QString otherRate = otherCaseRates(s, 0).value(0);
        ASSERT_TRUE(s.pick(0, otherRate, 1, true));
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        QString byClerk[2][2];  // [clerk][unticked under the case rate saved, then the first picked back]
        for (const int k : {0, 1}) {
            s.signInAs(k == 0 ? walker : other);
            ASSERT_EQ(s.signedIn, k == 0 ? walker : other);
            s.open(claim);
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(s.window->creditMemo()->isChecked());
            s.window->creditMemo()->click();
            ASSERT_FALSE(s.window->creditMemo()->isChecked());
            byClerk[k][0] = feesShown(s);
            ASSERT_TRUE(s.pick(0, first, 1, true, code));
            byClerk[k][1] = feesShown(s);
            EXPECT_NEAR(cellAmount(s.window->doctors()->TextMatrix(row, 3)), typed, 0.005)
                << "clerk " << k << ": " << feesShown(s).toStdString();
            s.close();
        }
        EXPECT_EQ(byClerk[1][0].toStdString(), byClerk[0][0].toStdString());
        EXPECT_EQ(byClerk[1][1].toStdString(), byClerk[0][1].toStdString());
    }
}

// With the first case rate "NONE" the second is kept aside asking nothing: the grid and the doctors
// show what they show with both slots "NONE".
TEST(CaseRateOrders, ASecondKeptAsideWhileTheFirstIsNoneAsksNothing) {
    for (const char* site : {"", "DORQA"}) {
        OpenedDemo d(site);
        Sut& s = d.s;
        const ui::ResponderScope answering(s.clerk);
        for (const bool byLookUp : {false, true}) {
            SCOPED_TRACE(std::string(site) + (byLookUp ? " by look-up" : " in the list"));
            const Claim claim{QStringLiteral("1000200"), false};
            signInAsSaver(s, claim.idNum);
            s.open(claim);
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(caserates::holdsCaseRate(s.window->ids(1)->currentText()));
            ASSERT_TRUE(pickNone(s, 1, byLookUp));
            ASSERT_TRUE(pickNone(s, 0, byLookUp));
            const QString both = s.rowsShown() + " | " + feesShown(s);
            s.close();
            s.open(claim);
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(pickNone(s, 0, byLookUp));
            ASSERT_TRUE(caserates::holdsCaseRate(s.window->ids(1)->currentText()));
            EXPECT_EQ((s.rowsShown() + " | " + feesShown(s)).toStdString(), both.toStdString());
            s.close();
        }
    }
}

// Found by the take-back walk (ZQ, seed 2468) on 1000140: an item cut, the cataract option set
// "Yes" and saved; at the next opening the item given back, "No" and saved. "Yes" turns Slashing
// off, so the item cannot be cut again while "Yes" set back stands: the clerk gives it back first.
// Taken back so, every change leaves what an untouched save of the claim stores.
TEST(CaseRateOrders, AnItemCutAroundSavedCataractOptionsAndTakenBackStoresWhatAnUntouchedSaveStores) {
    OpenedDemo d("ZQ");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000140"), false};
    signInAsSaver(s, claim.idNum);
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_FALSE(s.window->cataract());
    const QString none = itemsCut(s);
    const auto tagAndSave = [&](bool yes) {
        ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 1));
        s.window->cataractOption(yes)->click();
        ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
        s.close();
        s.open(claim);
        ASSERT_NE(s.window, nullptr);
    };
    tagAndSave(true);
    const QString cut = itemsCut(s);
    ASSERT_NE(cut.toStdString(), none.toStdString());
    tagAndSave(false);
    ASSERT_EQ(itemsCut(s).toStdString(), none.toStdString());
    // Taken back: the item cut again while "No" stands, "Yes", "No", and the item given back.
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 1));
    EXPECT_EQ(itemsCut(s).toStdString(), cut.toStdString());
    s.window->cataractOption(true)->click();
    s.window->cataractOption(false)->click();
    ASSERT_TRUE(s.clerk.hands.tag(s.window->slashing(), 1));
    EXPECT_EQ(itemsCut(s).toStdString(), none.toStdString());
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    const QString walked = storedClaim(s.db(), claim.idNum);
    EXPECT_EQ(walked.toStdString(), twinSavedUntouched(s, claim).toStdString());
}

}  // namespace case_rate_orders
