// The case-rate computation windows, in- and out-patient, driven by generated sequences of the
// steps a clerk can take in them on the demo hospital of a site: pick what a case rate's list
// shows, choose a row of the look-up (typing a repetition where the row may repeat), click into
// the grid and leave it, retype a share as it stands, change the member type, the days or the
// operation class, tick Credit Memo, save, close without saving, open another claim. After every
// step and every save it checks what holds in any order.

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include "SiteDemo.h"
#include "computation/CaseRateLists.h"
#include "computation/ComputationRules.h"
#include "computation/computation_store.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/BillingLookups.h"
#include "support/Property.h"
#include <gtest/gtest.h>

namespace case_rate_orders {
namespace {

using computation::cellAmount;
using computation_tests::SiteDemo;

// The clerk's answers: Yes to every question (the credit memo, a days warning), Ok to a notice;
// the case-rate look-up is worked by the step that opened it.
class Clerk : public ui::Responder {
  public:
    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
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
};

// One of the two windows, seen through the controls the steps use.
class Window {
  public:
    virtual ~Window() = default;
    virtual bool open(const QString& idNum) = 0;
    virtual void closeWithoutSaving() = 0;
    virtual bool saved() const = 0;
    virtual QDialog& dialog() = 0;
    virtual QComboBox* names(int slot) = 0;
    virtual QComboBox* ids(int slot) = 0;
    virtual QPushButton* lookUp(int slot) = 0;
    virtual ui::EntryGrid* grid() = 0;
    virtual int rows() const = 0;
    virtual QPushButton* save() = 0;
    // A control outside the grid the clerk can always click.
    virtual QWidget* outside() = 0;
    virtual QCheckBox* creditMemo() = 0;
    virtual QLineEdit* creditMemoNumber() = 0;
    virtual QComboBox* memberType() = 0;
    virtual std::array<int, 2> multipliers() const = 0;
    virtual bool caseRatesDriveGrid() const = 0;
    // The in-patient window's days and operation class; none out-patient.
    virtual QToolButton* daysUp() { return nullptr; }
    virtual QToolButton* daysDown() { return nullptr; }
    virtual QRadioButton* operation(int) { return nullptr; }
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
    void closeWithoutSaving() override {
        if constexpr (inPatient)
            w().blnCloseWithoutPrompt = true;
        else
            w().SkipExitPrompt = true;
        w().close();
        QApplication::processEvents();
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
    std::array<int, 2> multipliers() const override {
        return {w().FirstProcMultiplier(), w().SecondProcMultiplier()};
    }
    bool caseRatesDriveGrid() const override { return w().caseRatesDriveGrid(); }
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
};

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
        "ifnull(PatDrug, 0), ifnull(PatOthers, 0), ifnull(PatOR, 0)) FROM Medicare.tbMedActual WHERE IDNum = ?",
        {idNum});
    return a.isEmpty() ? QString() : a.at(0, 0).toText();
}

// Every other claim's computation, to tell that a step moved nothing of theirs.
QString otherClaims(db::Connection& c, const QString& idNum) {
    return c
        .query("SELECT count(*) || ':' || total(ifnull(MedRoomBoard, 0) + ifnull(MedDrug, 0) + ifnull(MedOthers, 0) "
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

    db::Connection& db() { return demo->db(); }

    void open(const Claim& c) {
        claim = c;
        window = c.outPatient ? out.get() : in.get();
        storedAtOpening = storedComputation(db(), c.idNum);
        othersAtOpening = otherClaims(db(), c.idNum);
        if (!window->open(c.idNum)) window = nullptr;
    }

    void close() {
        if (window && window->dialog().isVisible()) window->closeWithoutSaving();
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

    // What holds after every step while the window is open: no share above its bill, no patient
    // share below nothing, and a claim under case rates asking no more than their hospital part.
    void checkWindow() {
        if (!window) return;
        ui::EntryGrid* g = window->grid();
        double total = 0;
        for (int r = 1; r <= window->rows(); ++r) {
            const double bill = cellAmount(g->TextMatrix(r, 1));
            const double share = cellAmount(g->TextMatrix(r, 2));
            RC_ASSERT(share <= bill + 0.005);
            RC_ASSERT(cellAmount(g->TextMatrix(r, 3)) >= -0.005);
            total += share;
        }
        if (window->caseRatesDriveGrid()) {
            const auto part = computation::store::caseRateHospitalPart(
                {window->ids(0)->currentText(), window->ids(1)->currentText()}, window->multipliers());
            if (part && total > *part + 0.005)
                RC_FAIL(QStringLiteral("%1 asks %2 under case rates %3/%4 x%5/%6, whose hospital part is %7; rows %8")
                            .arg(claim.idNum)
                            .arg(total, 0, 'f', 2)
                            .arg(window->ids(0)->currentText(), window->ids(1)->currentText())
                            .arg(window->multipliers()[0])
                            .arg(window->multipliers()[1])
                            .arg(*part, 0, 'f', 2)
                            .arg(rowsShown())
                            .toStdString());
        }
        // No claim holds a second case rate without a first.
        RC_ASSERT(computation::caserates::holdsCaseRate(window->ids(0)->currentText()) ||
                  !computation::caserates::holdsCaseRate(window->ids(1)->currentText()));
        RC_ASSERT(otherClaims(db(), claim.idNum) == othersAtOpening);
    }

    // After a save: the bill's 'SS' is the saved share (for a claim the hospital files), the
    // window opened again shows what is stored, and saved again untouched stores nothing new.
    void checkSaved() {
        const QString stored = storedComputation(db(), claim.idNum);
        RC_ASSERT(!stored.isEmpty());
        RC_ASSERT(otherClaims(db(), claim.idNum) == othersAtOpening);
        const db::Recordset filed = db().query(
            QStringLiteral("SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = ? AND %1")
                .arg(shared::hospitalFilesClaimSql(QStringLiteral("tbMedActual"))),
            {claim.idNum});
        const double posted = shared::GetPostedInsurerShare(db(), claim.idNum);
        const double share = filed.at(0, 0).toInt() > 0 ? shared::GetComputedInsurerShare(claim.idNum) : 0.0;
        RC_ASSERT(std::abs(posted - share) < 0.005);
        open(claim);
        RC_ASSERT(window != nullptr);
        const db::Recordset a = db().query(
            "SELECT ifnull(MedRoomBoard, 0), ifnull(MedDrug, 0), ifnull(MedOthers, 0), ifnull(MedOR, 0) FROM "
            "Medicare.tbMedActual WHERE IDNum = ?",
            {claim.idNum});
        for (int r = 1; r <= window->rows(); ++r)
            RC_ASSERT(std::abs(cellAmount(window->grid()->TextMatrix(r, 2)) - a.at(0, r + 4 - window->rows() - 1).toDouble()) <
                      0.005);
        if (window->save()->isEnabled()) {
            window->save()->click();
            QApplication::processEvents();
            if (window->saved()) RC_ASSERT(storedComputation(db(), claim.idNum) == stored);
            close();
            open(claim);
        }
    }
};

using Step = rc::state::Command<bool, Sut>;

// Picks the entry at `at` of what a case rate's list shows, as the clerk's click does.
struct PickInList : Step {
    int slot = *rc::gen::inRange(0, 2);
    int at = *rc::gen::inRange(0, 60);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window) return;
        QComboBox* list = s.window->names(slot);
        if (!list->isEnabled() || list->count() == 0) return;
        const int k = at % list->count();
        list->setCurrentIndex(k);
        emit list->activated(k);
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "PickInList(" << slot << ", " << at << ")"; }
};

// Opens a case rate's look-up, takes row `at` of its full list (typing `times` where the row may
// repeat, or where it may not: the box is disabled then) and presses Select, or Cancel where the
// choice is refused.
struct LookUp : Step {
    int slot = *rc::gen::inRange(0, 2);
    int at = *rc::gen::inRange(0, 40);
    int times = *rc::gen::inRange(1, 4);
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
    int row = *rc::gen::inRange(1, 5);
    bool retype = *rc::gen::arbitrary<bool>();
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window) return;
        ui::EntryGrid* g = s.window->grid();
        g->setFocus();
        QApplication::processEvents();
        const int r = std::min(row, s.window->rows());
        if (retype && g->AllowEdit()) {
            g->setRow(r);
            g->setCol(2);
            const QString figure = QString::number(cellAmount(g->TextMatrix(r, 2)), 'f', 2);
            for (const QChar ch : figure) {
                QWidget* target = g->isEditing() ? g->findChild<QLineEdit*>("entryGridEditor") : static_cast<QWidget*>(g);
                QTest::keyClicks(target, QString(ch));
            }
            if (auto* editor = g->findChild<QLineEdit*>("entryGridEditor"); editor && g->isEditing())
                QTest::keyClick(editor, Qt::Key_Return);
        }
        s.window->outside()->setFocus();
        QApplication::processEvents();
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "IntoTheGrid(" << row << (retype ? ", retyped)" : ")"); }
};

// Changes the member type, the days or the operation class (what the window has of them).
struct CaseType : Step {
    int what = *rc::gen::inRange(0, 3);
    int at = *rc::gen::inRange(0, 8);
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
        }
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "CaseType(" << what << ", " << at << ")"; }
};

// Ticks Credit Memo where the window shows it (the clerk answers Yes).
struct CreditMemo : Step {
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window) return;
        QCheckBox* cm = s.window->creditMemo();
        if (!cm->isVisible() || !cm->isEnabled() || cm->isChecked()) return;
        cm->click();
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "CreditMemo"; }
};

// Presses Save where it is enabled (a ticked credit memo is given its number first).
struct Save : Step {
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window || !s.window->save()->isEnabled()) return;
        if (s.window->creditMemo()->isChecked() && s.window->creditMemoNumber()->text().isEmpty())
            s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
        s.window->save()->click();
        QApplication::processEvents();
        if (!s.window->saved()) {
            // Refused with words: nothing of it was stored.
            RC_ASSERT(storedComputation(s.db(), s.claim.idNum) == s.storedAtOpening);
            s.checkWindow();
            return;
        }
        s.close();
        s.checkSaved();
    }
    void show(std::ostream& os) const override { os << "Save"; }
};

// Closes the window without saving: nothing of the claim moved; then opens claim `at`.
struct CloseAndOpen : Step {
    int at = *rc::gen::inRange(0, 1000);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        s.close();
        RC_ASSERT(storedComputation(s.db(), s.claim.idNum) == s.storedAtOpening);
        s.open(s.claims[static_cast<std::size_t>(at) % s.claims.size()]);
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "CloseAndOpen(" << at << ")"; }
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
    explicit OpenedDemo(const char* site) : demo(QString::fromLatin1(site)) {
        EXPECT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
        s.demo = &demo;
        s.claims = caseRateClaims(demo.db());
        s.in = std::make_unique<WindowOf<computation::frmMedComputationACR>>();
        s.out = std::make_unique<WindowOf<computation::frmMedComputationOPACR>>();
    }
    SiteDemo demo;
    Sut s;
};

void holdInEveryOrder(const char* site, int ciCount) {
    OpenedDemo d(site);
    Sut& s = d.s;
    ASSERT_GT(s.claims.size(), 20u);
    const ui::ResponderScope answering(s.clerk);
    testsupport::checkProperty(ciCount, 20, [&] {
        const int first = *rc::gen::inRange(0, 1000);
        s.close();
        s.open(s.claims[static_cast<std::size_t>(first) % s.claims.size()]);
        rc::state::check(false, s,
                         rc::state::gen::execOneOfWithArgs<PickInList, LookUp, IntoTheGrid, CaseType, CreditMemo,
                                                           Save, CloseAndOpen>());
        s.close();
    });
}

}  // namespace

// Found in generated orders: a claim whose credit memo was stored before (ticked as the window
// opens, its shares as saved) takes a case rate chosen through the look-up whole: the new case
// rate's share is spread, not the old one's kept.
TEST(CaseRateOrders, AClaimWithAStoredCreditMemoTakesANewCaseRateWhole) {
    OpenedDemo d("");
    const ui::ResponderScope answering(d.s.clerk);
    const QString credited = d.demo.db()
                                 .query("SELECT min(A.IDNum) FROM Medicare.tbMedActual A JOIN Medicare.tbMedCM M ON "
                                        "M.IdNum = A.IDNum JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum WHERE "
                                        "A.PackageID = 5 AND trim(ifnull(M.CMNumber, '')) <> ''")
                                 .at(0, 0)
                                 .toText();
    ASSERT_FALSE(credited.isEmpty());
    d.s.open({credited, false});
    ASSERT_NE(d.s.window, nullptr);
    d.s.clerk.lookUp = [](computation::frmLookUp& look) {
        for (int r = 0; r < look.flxPackage->rowCount(); ++r)
            if (look.flxPackage->item(r, 0) && look.flxPackage->item(r, 0)->text().trimmed() == "3") {
                look.flxPackage->setCurrentCell(r, 2);
                break;
            }
        look.cmdOptions[1]->click();
    };
    d.s.window->lookUp(0)->click();
    EXPECT_EQ(d.s.window->ids(0)->currentText(), "3");
    double total = 0;
    for (int r = 1; r <= 4; ++r) total += cellAmount(d.s.window->grid()->TextMatrix(r, 2));
    EXPECT_NEAR(total, *computation::store::caseRateHospitalPart({"3", "1"}, {1, 1}), 0.005);
    d.s.close();
}

TEST(CaseRateOrders, HoldInEveryOrderAtDEMO) { holdInEveryOrder("", 12); }
TEST(CaseRateOrders, HoldInEveryOrderAtZQ) { holdInEveryOrder("ZQ", 12); }
TEST(CaseRateOrders, HoldInEveryOrderAtGWA) { holdInEveryOrder("GWA", 12); }
TEST(CaseRateOrders, HoldInEveryOrderAtZURB) { holdInEveryOrder("ZURB", 12); }

}  // namespace case_rate_orders
