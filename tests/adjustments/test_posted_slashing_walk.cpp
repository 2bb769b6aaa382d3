// Generated orders of what two billing users and the pharmacy do to one claim, at a hospital of
// each slashing design. SUPER2 slashes the claim in its computation window and posts it; then,
// in any order, he changes his slashing and saves again, while another billing user opens the
// slashing (straight, or from his own computation window with Refresh ticked or not), views the
// posted items or declines to, activates, tags and gives back lines, saves or closes unsaved and
// saves or leaves his computation, and the pharmacy refreshes and tags its items. After every
// step: no user's stored slashing moved unless he changed it himself (the one copy's pharmacy
// lines of the second design are the pharmacy's; where each user keeps a copy, the pharmacy's cut
// of its line reaches every copy, marked as its, and its give-back only the cuts it marked), the
// claim's stored shares ask for no more than the saving clerk's slashing leaves eligible, and
// every refusal is said while nothing of the slashing is yet deleted. The orders walk the fixture's
// claim and, at three sites' demos, a case-rate admission and a visit that nobody worked yet.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include <QtTest/QTest>

#include "AdjustmentsFixture.h"
#include "FakeOpener.h"
#include "adjustments/AllocationProcedures.h"
#include "adjustments/frmNewSlashing.h"
#include "adjustments/frmOverMedicationNew.h"
#include "adjustments/frmPHICAmountNew.h"
#include "adjustments/frmSlashing.h"
#include "adjustments/frmSlashingInfo.h"
#include "adjustments/frmSlashingNew.h"
#include "computation/computation_store.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/procedures.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/CompensableRows.h"
#include "shared/HospitalComponents.h"
#include "shell/Links.h"
#include "support/DemoSignedIn.h"
#include "support/DistributedItems.h"
#include "support/Property.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>
#include <rapidcheck/state.h>

namespace adjustments_test {
namespace {

using adjustments::frmNewSlashing;
using adjustments::frmSlashingNew;

void registerAll(db::ProcedureRegistry& r) {
    adjustments::registerAdjustmentProcedures(r);
    adjustments::registerAllocationAdjustmentProcedures(r);
    computation::registerProcedures(r);
}

// The claim a walk works and the bill lines its steps name by their place: up to three of the
// pharmacy's drug lines, then a line of the laboratory and others (the poster's first cut). The
// fixture's claim 1001 unless a walk over a site's demo chose another.
struct Walked {
    QString id = QStringLiteral("1001");
    bool outPatient = false;
    QStringList lines = {QStringLiteral("PH-1"), QStringLiteral("PH-2"), QStringLiteral("PH-3"),
                         QStringLiteral("LB-1")};
};
Walked walked;

// The bill line in a step's place; none (no row shows it) where the claim has fewer lines.
QString walkedLine(int place) { return walked.lines.value(place); }

// Every user's stored slashing of the claim, row by row: the copy's tag and allowances and the
// compensable item's tag and amount, each keyed by its table and bill line and, where each user
// keeps a copy, its user. The second design's one copy is the claim's: a line keeps its key while
// the user named on it changes, and a change of its cut is the named user's.
struct Row {
    QString user;
    bool pharmacy;
    QString value;
    QString cutBy;  // the pharmacy user whose cut a copy row holds
};
using Slashing = std::map<QString, Row>;

Slashing slashingOf(db::Connection& c, bool oneCopy) {
    const QString& id = walked.id;
    const db::Recordset rs = c.query(
        "SELECT ifnull(UserID, ''), 'copy ' || ifnull(RefNum, Code), ifnull(LocationID, '') = '20', "
        "ifnull(isCompensable, 0) || '/' || printf('%.2f/%.2f', ifnull(QtyAllowed, 0), ifnull(AmountAllowed, "
        "0)), ifnull(PharmacyCutBy, '') "
        "FROM Medicare.Medic_DumpCompensable WHERE IDNum = ?1 AND (RefNum IS NOT NULL OR SlashedDate IS "
        "NOT "
        "NULL) UNION ALL SELECT ifnull(UserID, ''), 'item ' || ifnull(RefNum, Code), ifnull(LocationID, '') "
        "= "
        "'20', ifnull(IsCompensable, 0) || '/' || printf('%.2f', ifnull(Amount, 0)), '' FROM "
        "Medicare.Medic_Compensable WHERE IDNum = ?1",
        {id});
    Slashing out;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString user = rs.at(r, 0).toText();
        Row& row = out[oneCopy ? rs.at(r, 1).toText() : user + u' ' + rs.at(r, 1).toText()];
        row.user = user;
        row.pharmacy = rs.at(r, 2).toBool();
        row.value += rs.at(r, 3).toText() + u' ';
        row.cutBy += rs.at(r, 4).toText();
    }
    return out;
}

const char* const kPharmacist = "PHARMA1";

// A user's answers: the posted items viewed or not as the step says, unsaved tags kept or let go
// as it says, the computation kept to the stored amounts where a window offers to compute again,
// every other question Yes (go on) and every notice OK. A slashing window shown is worked by
// `work`; every refusal said is checked by `refused` as it is said.
class Answers : public ui::Responder {
  public:
    bool views = false, keepsTags = false;
    std::function<void(adjustments::SlashingDialog&)> work;
    // A bill line whose quantity the user lowers to one in the over-medication window the
    // slashing window's Update Charges opens (-1: he leaves it as it is).
    int allow = -1;
    std::function<void(const QString&)> refused;
    QStringList told;
    // Whether the distribution window Distribute opens was distributed and saved.
    bool distributed = false;
    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        if (r.text.startsWith(QLatin1String("Successfully saved!"))) distributed = true;
        if (refused && (r.text.contains(QLatin1String("Nothing was saved")) ||
                        r.text.contains(QLatin1String("Nothing was deleted"))))
            refused(r.text);
        if (r.text.startsWith(QLatin1String("Items already been post by")))
            return views ? ui::Answer::Yes : ui::Answer::No;
        if (r.text.startsWith(QLatin1String("Changes have been made!")))
            return keepsTags ? ui::Answer::Yes : ui::Answer::No;
        if (r.text.startsWith(QLatin1String("Do you want to compute under "))) return ui::Answer::No;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int allowPart(adjustments::frmOverMedicationNew& w) const;
    int showModal(QDialog& d) override {
        if (auto* m = dynamic_cast<adjustments::frmOverMedicationNew*>(&d)) return allowPart(*m);
        if (auto* p = dynamic_cast<adjustments::frmPHICAmountNew*>(&d)) {
            // The insurer's amounts distributed as Distribute spreads them, and saved.
            d.show();
            QApplication::processEvents();
            if (p->cmdDistribute->isEnabled()) p->cmdDistribute->click();
            if (p->cmdSave->isEnabled()) p->cmdSave->click();
            QApplication::processEvents();
            d.hide();
            return QDialog::Rejected;
        }
        auto* slashing = dynamic_cast<adjustments::SlashingDialog*>(&d);
        if (!slashing || !work) return QDialog::Rejected;
        d.setResult(QDialog::Rejected);
        d.show();
        QApplication::processEvents();
        work(*slashing);
        if (d.isVisible()) d.hide();
        return d.result();
    }
};

// In an over-medication window: the row of the line (by the bill line in `keyColumn`) where the
// list shows it, its quantity typed down to one, and `store` pressed.
void allowOneOf(adjustments::frmOverMedicationNew& w, const QString& line, int keyColumn, QPushButton* store) {
    for (int r = 0; r < w.grdMedication->rowCount(); ++r) {
        const QTableWidgetItem* ref = w.grdMedication->item(r, keyColumn);
        if (!ref || ref->text() != line || w.grdMedication->isRowHidden(r)) continue;
        w.grdMedication->setCurrentCell(r, 7);
        w.grdMedication_EnterCell();
        if (!w.txtEntry->isVisible()) return;
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, QStringLiteral("1"));
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        if (store->isEnabled()) store->click();
        return;
    }
}

// In the over-medication window: the line's quantity typed down to one and stored, the window
// closed. The window of the user's own copy lists by category: the drugs are listed first and its
// Update stores. The window of the claim's lines shows those of the user's department; Update
// stores and closes it.
int Answers::allowPart(adjustments::frmOverMedicationNew& w) const {
    w.show();
    QApplication::processEvents();
    if (allow >= 0 && w.objectName() == QLatin1String("frmOverMedication")) {
        allowOneOf(w, walkedLine(allow), 11, w.cmdUpdate);
    } else if (allow >= 0 && w.optSearch[2] && w.cmdSave && w.optSearch[2]->isEnabled()) {
        w.optSearch[2]->click();
        allowOneOf(w, walkedLine(allow), 9, w.cmdSave);
    }
    w.hide();
    return QDialog::Rejected;
}

// What a user does in a slashing window once it shows: ACTIVATE where it is offered, the lines
// tagged in turn where the list takes clicks (a line tagged twice is given back), a drug line
// allowed in part through Update Charges where it is offered, Save where the
// window has one and the step saves, then its Close (the close box where Close is off).
struct SlashingWork {
    std::vector<int> tags;
    bool save = false;
    int allow = -1;  // a line allowed in part through Update Charges

    void operator()(adjustments::SlashingDialog& w) const {
        if (w.cmdActivate->isVisibleTo(&w) && w.cmdActivate->isEnabled()) w.cmdActivate->click();
        for (const int line : tags) {
            const int row = rowOf(*w.grdCompensable, walkedLine(line));
            if (row < 1 || !w.fraCompensable->isEnabled() || !w.grdCompensable->isEnabled()) continue;
            if (w.grdCompensable->isItemRowHidden(row)) continue;
            w.grdCompensable->setFocus();
            tagRow(w, walkedLine(line));
        }
        auto* update = w.findChild<QAbstractButton*>(QStringLiteral("cmdUpdate"));
        if (allow >= 0 && update && update->isVisibleTo(&w) && update->isEnabled() &&
            update->parentWidget()->isEnabled())
            update->click();
        if (auto* n = dynamic_cast<frmNewSlashing*>(&w);
            n && save && n->cmdSave->isEnabled() && n->cmdSave->isVisibleTo(n))
            n->cmdSave->click();
        auto* close = w.findChild<QAbstractButton*>(QStringLiteral("cmdExit"));
        if (close && close->isVisibleTo(&w) && close->isEnabled())
            close->click();
        else
            w.reject();
    }
    void show(std::ostream& os) const {
        os << ", tags";
        for (const int line : tags) os << ' ' << walkedLine(line).toStdString();
        if (tags.empty()) os << " nothing";
        if (allow >= 0) os << ", allows one of " << walkedLine(allow).toStdString();
        os << (save ? ", saves the slashing" : ", closes it");
    }
};

SlashingWork anySlashingWork() {
    SlashingWork work;
    work.tags = *rc::gen::container<std::vector<int>>(*testsupport::pick(0, 4), testsupport::pick(0, 4));
    work.save = *rc::gen::arbitrary<bool>();
    work.allow = *testsupport::pick(-1, 3);  // a pharmacy line, or none
    return work;
}

// Where a walk runs: the fixture's small hospital with its claim 1001, or a site's demo.
struct WalkSite {
    virtual ~WalkSite() = default;
    virtual db::Connection& db() = 0;
    virtual shared::AppContext& context() = 0;
    virtual QString folder() = 0;
};

// The fixture's hospital; `older`: its claim is of before the case rates.
struct FixtureHospital : WalkSite, AdjustmentsFixture {
    explicit FixtureHospital(bool older) {
        seedComputationOfTheClaim();
        db().execute("UPDATE Medicare.tbMedHospital SET ACRFormsImplementationDate = ?",
                     {older ? QStringLiteral("2025-01-01") : QStringLiteral("2020-01-01")});
    }
    db::Connection& db() override { return AdjustmentsFixture::db(); }
    shared::AppContext& context() override { return AdjustmentsFixture::context(); }
    QString folder() override { return AdjustmentsFixture::folder(); }
};

// A site's demo as it was made, its billing clerk (CLERK1) signed in.
struct SiteDemo : WalkSite {
    explicit SiteDemo(const char* site) : demo(QString::fromLatin1(site)) {
        adjustments::openings() = {};
        registerAll(demo.db().procedures());
    }
    ~SiteDemo() override { adjustments::openings() = {}; }
    db::Connection& db() override { return demo.db(); }
    shared::AppContext& context() override { return demo.context(); }
    QString folder() override { return demo.folder(); }
    testing_support::DemoSignedIn demo;
};

// The demo's case-rate admission (or visit) that nobody computed or slashed yet, with a drug line
// of the pharmacy and a line of the laboratory and others as its window lists them: the first
// from `from` on, in the demo's order. Its lines in the walk's places.
std::optional<Walked> unworkedClaim(db::Connection& c, bool outPatient, int from) {
    const db::Recordset rs = c.query(
        "SELECT M.IDNum FROM Medicare.tbMedPatient M LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = M.IDNum "
        "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = M.IDNum WHERE substr(M.IDNum, -1) <> 'D' AND "
        "CASE WHEN ?1 THEN P.IDNum IS NULL AND O.IDNum IS NOT NULL ELSE P.IDNum IS NOT NULL END AND "
        "coalesce(P.AdmDate, O.AdmDate) >= (SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital) AND "
        "ifnull(P.InvoiceNumber, '') = '' AND "
        "NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = M.IDNum) AND "
        "NOT EXISTS (SELECT 1 FROM Medicare.Medic_DumpCompensable K WHERE K.IDNum = M.IDNum) AND "
        "NOT EXISTS (SELECT 1 FROM Medicare.Medic_Compensable K WHERE K.IDNum = M.IDNum) ORDER BY M.IDNum",
        {outPatient ? 1 : 0});
    for (int n = 0; n < rs.recordCount(); ++n) {
        Walked w;
        w.id = rs.at((from + n) % rs.recordCount(), 0).toText();
        w.outPatient = outPatient;
        const db::Recordset items = c.call(QStringLiteral("Medicare..Medic_GetCompensable"), {w.id, "SUPER2"});
        QStringList drugs, others, seen, twice;
        for (int r = 0; r < items.recordCount(); ++r) {
            const QString ref = items.at(r, 11).toText();
            (seen.contains(ref) ? twice : seen) << ref;
        }
        for (int r = 0; r < items.recordCount(); ++r) {
            const QString ref = items.at(r, 11).toText();
            if (ref.isEmpty() || twice.contains(ref)) continue;
            const QString position = items.at(r, 6).toText().trimmed();
            if (position == QLatin1String("2") && items.at(r, 10).toText() == QLatin1String("20"))
                drugs << ref;
            else if (position == QLatin1String("3"))
                others << ref;
        }
        if (drugs.isEmpty() || others.isEmpty()) continue;
        w.lines = drugs.mid(0, 3);
        while (w.lines.size() < 3) w.lines << QString();
        w.lines << others.front();
        return w;
    }
    return std::nullopt;
}

struct Desk {
    std::unique_ptr<WalkSite> hospital;
    db::Connection& db() { return hospital->db(); }
    shared::AppContext& context() { return hospital->context(); }
    QString folder() { return hospital->folder(); }
    QString form;
    bool older;  // the claim is of before the case rates: the second generation's window computes it
    testing_support::SecondWorkstation super2{context(), folder(), QStringLiteral("SUPER2"), registerAll};
    // The pharmacy's own workstation and user, apart from both billing users.
    testing_support::SecondWorkstation pharmacist{context(), folder(), QString::fromLatin1(kPharmacist),
                                                  registerAll};
    FakeOpener opener;
    // Every user's slashing as the step found it, and what the last step's user was told.
    Slashing before;
    QStringList told;
    // The claim's stored computation as last seen: the shares are checked as a save stores them
    // (a user's tags after his save, and the pharmacy's, reach them with the next save).
    QString storedComputation;
    std::string refusedLate;

    // On the fixture's claim 1001, or on `claim` of a site's demo (a case-rate claim).
    Desk(const QString& design, bool olderClaim, std::unique_ptr<WalkSite> at = nullptr, Walked claim = {})
        : hospital(at ? std::move(at) : std::make_unique<FixtureHospital>(olderClaim)),
          form(design),
          older(olderClaim) {
        walked = std::move(claim);
        for (auto* c : {&context(), &super2.context(), &pharmacist.context()}) {
            c->settings.SlashingForm = form;
            c->settings.isAllowUserVerification = false;
            c->settings.isAllowSlashing = true;
            c->settings.isAllowUpdateSlashingCharges = true;
            // The computation windows offer Distribute.
            c->settings.isAllowDistributeSlashing = true;
        }
        // At each workstation the computation windows open the slashing window the hospital's
        // design names, as the program links them.
        shell::installLinks();
        for (auto* w : {&super2, &pharmacist})
            w->at([] {
                shared::PatientRecords().OpenConnection(shared::conn().connectionString());
                shared::ClaimRecord().Connect(shared::conn().connectionString());
                shell::installLinks();
            });
    }

    bool oneCopy() const { return form == QLatin1String("2"); }

    // The design's billing window on the claim at this workstation, loaded, as opened from a
    // computation window.
    adjustments::SlashingDialog& billingWindow() {
        if (oneCopy()) {
            auto& w = frmSlashingNew::instance();
            requestClaim(w, &opener, walked.id);
            if (walked.outPatient) w.setPatientType(QStringLiteral("OUTPATIENT"));
            w.setDepartment(QStringLiteral("BILLING"));
            w.setRefreshed(false);
            w.Form_Load();
            return w;
        }
        adjustments::SlashingDialog& w =
            form == QLatin1String("3") ? static_cast<adjustments::SlashingDialog&>(frmNewSlashing::instance())
                                       : adjustments::frmSlashing::instance();
        requestClaim(w, &opener, walked.id);
        if (walked.outPatient) w.setPatientType(QStringLiteral("OUTPATIENT"));
        w.Form_Load();
        return w;
    }

    template <class W>
    static bool openShown() {
        W& w = W::instance();
        w.setIdNum(walked.id);
        if (!w.Open()) return false;
        w.show();
        QApplication::processEvents();
        return true;
    }
    // Clicks the claim's case type, the one it holds or else ordinary, as the clerk does to turn on
    // what waits for it.
    template <class W>
    static void clickCaseType(W& w) {
        QRadioButton* chosen = w.optOrdinary;
        for (QRadioButton* o : {w.optOrdinary, w.optIntensive, w.optCatastrophic})
            if (o->isChecked()) chosen = o;
        if (chosen->isEnabled() && chosen->isVisible()) chosen->click();
        QApplication::processEvents();
    }
    template <class W>
    static void closeUnsaved() {
        W& w = W::instance();
        if (!w.isVisible()) return;
        if constexpr (requires { w.blnCloseWithoutPrompt; })
            w.blnCloseWithoutPrompt = true;
        else
            w.SkipExitPrompt = true;
        w.close();
        QApplication::processEvents();
    }
    // The claim's computation window at this workstation: Refresh ticked where the step says and
    // the box is on, Slashing pressed where the clerk can press it (the claim's case type clicked
    // again where it opens off), the slashing window worked by the answers, then the computation
    // saved or closed unsaved. Where Save stays off after the slashing (the second design turns it
    // on as the claim opens over the clerk's slashing) the clerk opens the claim again to save.
    template <class W>
    void inComputation(bool refresh, bool save) {
        W& w = W::instance();
        if (!openShown<W>()) return;
        if (!w.cmdSlashing->isEnabled()) clickCaseType(w);
        if (w.cmdSlashing->isVisible() && w.cmdSlashing->isEnabled()) {
            QCheckBox* box = nullptr;
            if constexpr (requires { w.ChkRecompute; })
                box = w.ChkRecompute;
            else
                box = w.chkRecompute;
            if (refresh && box->isEnabled() && box->isVisible()) box->setChecked(true);
            w.cmdSlashing->click();
            QApplication::processEvents();
        }
        if (save && w.isVisible() && !w.cmdSave->isEnabled()) {
            closeUnsaved<W>();
            if (!openShown<W>()) return;
            if (!w.cmdSave->isEnabled()) clickCaseType(w);
        }
        if (save && w.isVisible() && w.cmdSave->isEnabled()) {
            w.cmdSave->click();
            QApplication::processEvents();
        }
        closeUnsaved<W>();
    }
    void inComputation(bool refresh, bool save) {
        if (walked.outPatient)
            inComputation<computation::frmMedComputationOPACR>(refresh, save);
        else if (older)
            inComputation<computation::frmMedComputationNew>(refresh, save);
        else
            inComputation<computation::frmMedComputationACR>(refresh, save);
    }
    // The claim's computation window at this workstation: Distribute pressed where the clerk can
    // press it (the claim's case type clicked again where it opens off); it saves the computation
    // and opens the distribution window, which the answers work; then the window closes.
    template <class W>
    void distributeInComputation() {
        W& w = W::instance();
        if (!openShown<W>()) return;
        if (!w.cmdDistribute->isEnabled()) clickCaseType(w);
        if (w.cmdDistribute->isVisible() && w.cmdDistribute->isEnabled()) {
            w.cmdDistribute->click();
            QApplication::processEvents();
        }
        closeUnsaved<W>();
    }
    void distributeInComputation() {
        if (walked.outPatient)
            distributeInComputation<computation::frmMedComputationOPACR>();
        else if (older)
            distributeInComputation<computation::frmMedComputationNew>();
        else
            distributeInComputation<computation::frmMedComputationACR>();
    }

    // After a distribution saved, where the claim keeps one copy: the statement of account lists
    // every line the copy keeps for the insurer, whoever's user the line is under, each with the
    // insurer amount distributed over it.
    void checkStatement(const char* step) {
        if (!oneCopy()) return;
        const db::Recordset rs = db().query(
            "SELECT (SELECT group_concat(K, ' ') FROM (SELECT C.Code || '=' || printf('%.2f', CASE WHEN "
            "ifnull(C.isDistribute, 0) <> 0 THEN ifnull(C.PHICAmount, 0) ELSE C.Amount END) AS K FROM "
            "Medicare.Medic_Compensable C WHERE C.IDNum = ?1 AND C.IsCompensable = 0 ORDER BY K)), (SELECT "
            "group_concat(K, ' ') FROM (SELECT S.ItemID || '=' || printf('%.2f', S.PhicAmount) AS K FROM "
            "Medicare.tbMedSOA S WHERE S.IDNum = ?1 ORDER BY K))",
            {walked.id});
        if (rs.at(0, 0).toText() != rs.at(0, 1).toText())
            RC_FAIL(std::string(step) + ": the copy keeps " + rs.at(0, 0).toText().toStdString() +
                    ", the statement lists " + rs.at(0, 1).toText().toStdString());
        const QStringList above = testing_support::itemsAboveTheirShares(db(), walked.id);
        if (!above.isEmpty()) RC_FAIL(std::string(step) + ": " + above.join(u'|').toStdString());
    }

    // Starts a step: every user's slashing as it stands, and the answers' check that a refusal is
    // said while nothing of it is deleted.
    void startStep(Answers& a, const char* step) {
        before = slashingOf(db(), oneCopy());
        refusedLate.clear();
        a.refused = [this, step](const QString& words) {
            const Slashing now = slashingOf(db(), oneCopy());
            for (const auto& [key, row] : before)
                if (!now.count(key) && refusedLate.empty())
                    refusedLate = std::string(step) + ": \"" + words.toStdString() + "\" said after " +
                                  key.toStdString() + " was deleted";
        };
    }

    // After a step of `actor` (the pharmacy's where `pharmacy`): no other user's row moved, the
    // refusals were said in time, and shares the step saved hold to the saver's slashing.
    void check(const char* step, const QString& actor, bool pharmacy = false) {
        if (!refusedLate.empty()) RC_FAIL(refusedLate);
        const Slashing now = slashingOf(db(), oneCopy());
        QStringList moved;
        const auto others = [&](const Row& r) {
            return r.user != actor && !(oneCopy() && pharmacy && r.pharmacy);
        };
        // Where each user keeps a copy, the pharmacy's step may cut a pharmacy line of another
        // user's copy, marking the cut as its own, or give back a cut it marked; that user's
        // compensable item of the line follows his copy.
        const auto pharmacyMoved = [&](const QString& key, const Row& was) {
            if (!pharmacy || oneCopy() || !was.pharmacy) return false;
            QString copyKey = key;
            copyKey.replace(QStringLiteral(" item "), QStringLiteral(" copy "));
            const auto b = before.find(copyKey);
            const auto a = now.find(copyKey);
            if (b == before.end() || a == now.end() || a->second.value == b->second.value) return false;
            const bool cut = a->second.value.startsWith(u'1') && a->second.cutBy == actor;
            const bool givenBack =
                b->second.cutBy == actor && a->second.value.startsWith(u'0') && a->second.cutBy.isEmpty();
            // Its allowance of part of its line (Update Charges, whose window lists the claim's
            // lines) reaches every copy of the line, the tag kept.
            const bool allowed =
                a->second.value.at(0) == b->second.value.at(0) && a->second.cutBy == b->second.cutBy;
            return cut || givenBack || allowed;
        };
        for (const auto& [key, row] : before) {
            if (!others(row)) continue;
            const auto at = now.find(key);
            if (at == now.end())
                moved << key + QStringLiteral(" gone");
            else if (at->second.value != row.value && !pharmacyMoved(key, row))
                moved << key + u' ' + row.value + QStringLiteral("-> ") + at->second.value;
        }
        for (const auto& [key, row] : now)
            if (others(row) && !before.count(key)) moved << key + QStringLiteral(" added");
        if (!moved.isEmpty())
            RC_FAIL(std::string(step) + ": " + moved.join(QStringLiteral("; ")).toStdString());
        // The statement of account follows the items every step moved.
        if (const QStringList apart =
                testing_support::statementApartFromItems(db(), walked.id, oneCopy());
            !apart.isEmpty())
            RC_FAIL(std::string(step) + ": " + apart.join(QStringLiteral("; ")).toStdString());
        checkShares(step);
    }

    void checkShares(const char* step) {
        const db::Recordset rs = db().query(
            "SELECT ifnull(UserID, ''), MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual "
            "WHERE IDNum = ?",
            {walked.id});
        if (rs.isEmpty()) return;
        QStringList stored;
        for (int k = 0; k < 5; ++k) stored << rs.at(0, k).toText();
        if (stored.join(u'/') == storedComputation) return;
        storedComputation = stored.join(u'/');
        const QString saver = rs.at(0, 0).toText();
        // SUPER2's slashing is the claim's posted one throughout (no other user's save takes it
        // over, and a copy another user activated before SUPER2 posted is a draft): whoever saves,
        // no share asks for more than it leaves, nor than the saver's reading of the claim gives.
        for (const QString& by : {QStringLiteral("SUPER2"), saver}) {
            if (by != saver && oneCopy()) continue;
            for (int k = 1; k <= 4; ++k) {
                const auto eligible = by == saver ? computation::store::eligibleAfterSlashing(
                                                        db(), walked.id, QString::number(k),
                                                        shared::standingSlashingUserOf(db(), walked.id, saver))
                                                  : slashedEligible(k, by);
                const double share = rs.at(0, k).toDouble();
                if (eligible && share > *eligible + 0.005)
                    RC_FAIL(std::string(step) + ": category " + std::to_string(k) + " stores " +
                            std::to_string(share) + " (saved by " + saver.toStdString() + ") where " +
                            by.toStdString() + "'s slashing leaves " + std::to_string(*eligible));
            }
        }
    }

    // What a user's compensable items leave eligible of a category; none where he has no item of it.
    std::optional<double> slashedEligible(int category, const QString& user) {
        const db::Recordset rs = db().query(
            "SELECT count(*), total(CASE WHEN ifnull(IsCompensable, 0) = 0 THEN Amount END) FROM "
            "Medicare.Medic_Compensable WHERE IDNum = ? AND Position = ? AND UserID = ?",
            {walked.id, QString::number(category), user});
        if (rs.at(0, 0).toInt() == 0) return std::nullopt;
        return rs.at(0, 1).toDouble();
    }
};

using Step = rc::state::Command<bool, Desk>;

// Another billing user (CLERK1): the slashing opened straight or from his computation window
// (Refresh ticked or not), the posted items viewed or declined, his work in the slashing window,
// and his computation saved or left.
struct OtherUser : Step {
    bool views = *rc::gen::arbitrary<bool>();
    int road = *testsupport::pick(0, 3);  // 0 the slashing window, 1 the computation, 2 it with Refresh
    SlashingWork work = anySlashingWork();
    bool keepsTags = *rc::gen::arbitrary<bool>();
    bool savesComputation = *rc::gen::arbitrary<bool>();
    void run(const bool&, Desk& d) const override {
        Answers a;
        a.views = views;
        a.keepsTags = keepsTags;
        a.work = work;
        a.allow = work.allow;
        d.startStep(a, "another user");
        {
            const ui::ResponderScope scope(a);
            if (road == 0) {
                auto& w = d.billingWindow();
                work(w);
            } else {
                d.inComputation(road == 2, savesComputation);
            }
        }
        d.check("another user", QStringLiteral("CLERK1"));
    }
    void show(std::ostream& os) const override {
        os << "Another user"
           << (road == 0   ? ""
               : road == 1 ? " in his computation"
                           : " refreshes and")
           << (views ? " views" : " declines");
        work.show(os);
        if (!keepsTags) os << " unsaved";
        if (road > 0) os << (savesComputation ? ", saves the computation" : ", leaves the computation");
    }
};

// The pharmacy's entry: Refresh Slashed Item ticked or not, SLASHING; in its slashing window it
// declines to view, activates and tags a line.
struct Pharmacy : Step {
    bool refresh = *rc::gen::arbitrary<bool>();
    int line = *testsupport::pick(0, 4);
    void run(const bool&, Desk& d) const override {
        Answers a;
        a.work = [&](adjustments::SlashingDialog& shown) {
            if (shown.objectName() != QLatin1String("frmSlashingNew")) return;
            SlashingWork{{line}, false}(shown);
        };
        d.startStep(a, "the pharmacy");
        d.pharmacist.at([&] {
            const ui::ResponderScope scope(a);
            auto& entry = adjustments::frmSlashingInfo::instance();
            entry.setIdNum(walked.id);
            entry.Form_Load();
            entry.ChkRecompute->setChecked(refresh);
            entry.cmdSlashing->click();
        });
        d.told = a.told;
        d.check("the pharmacy", QString::fromLatin1(kPharmacist), true);
    }
    void show(std::ostream& os) const override {
        os << "The pharmacy" << (refresh ? " refreshes and" : "") << " tags " << walkedLine(line).toStdString();
    }
};

// SUPER2 at his workstation changes his own slashing in his computation window and saves it.
struct Poster : Step {
    SlashingWork work = anySlashingWork();
    bool refresh = *rc::gen::arbitrary<bool>();
    void run(const bool&, Desk& d) const override {
        Answers a;
        a.keepsTags = true;
        a.work = work;
        a.allow = work.allow;
        d.startStep(a, "SUPER2");
        d.super2.at([&] {
            const ui::ResponderScope scope(a);
            d.inComputation(refresh, true);
        });
        d.told = a.told;
        d.check("SUPER2", QStringLiteral("SUPER2"));
    }
    void show(std::ostream& os) const override {
        os << "SUPER2" << (refresh ? " refreshes and" : "");
        work.show(os);
        os << ", saves the computation";
    }
};

// A billing user (SUPER2, who posted the claim, or CLERK1) presses Distribute in his computation
// window, then distributes the insurer's amounts and saves them.
struct Distributes : Step {
    bool poster = *rc::gen::arbitrary<bool>();
    void run(const bool&, Desk& d) const override {
        Answers a;
        a.views = true;
        a.keepsTags = true;
        const char* step = poster ? "SUPER2 distributes" : "another user distributes";
        d.startStep(a, step);
        if (poster)
            d.super2.at([&] {
                const ui::ResponderScope scope(a);
                d.distributeInComputation();
            });
        else {
            const ui::ResponderScope scope(a);
            d.distributeInComputation();
        }
        d.told = a.told;
        d.check(step, poster ? QStringLiteral("SUPER2") : QStringLiteral("CLERK1"));
        if (a.distributed) d.checkStatement(step);
    }
    void show(std::ostream& os) const override {
        os << (poster ? "SUPER2" : "Another user") << " distributes and saves the insurer's amounts";
    }
};

// Over-medication: SUPER2 in his computation window's slashing, or the pharmacy in its entry's,
// lowers a line's quantity to one through Update Charges and leaves the slashing; SUPER2 saves
// his computation.
struct AllowsPart : Step {
    bool pharmacy = *rc::gen::arbitrary<bool>();
    int line = *testsupport::pick(0, 4);
    void run(const bool&, Desk& d) const override {
        Answers a;
        a.keepsTags = true;
        a.allow = line;
        const SlashingWork work{{}, false, line};
        a.work = work;
        const char* step = pharmacy ? "the pharmacy allows part" : "SUPER2 allows part";
        d.startStep(a, step);
        if (pharmacy) {
            a.work = [&](adjustments::SlashingDialog& shown) {
                if (shown.objectName() == QLatin1String("frmSlashingNew")) work(shown);
            };
            d.pharmacist.at([&] {
                const ui::ResponderScope scope(a);
                auto& entry = adjustments::frmSlashingInfo::instance();
                entry.setIdNum(walked.id);
                entry.Form_Load();
                entry.ChkRecompute->setChecked(false);
                entry.cmdSlashing->click();
            });
        } else {
            d.super2.at([&] {
                const ui::ResponderScope scope(a);
                d.inComputation(false, true);
            });
        }
        d.told = a.told;
        d.check(step, pharmacy ? QString::fromLatin1(kPharmacist) : QStringLiteral("SUPER2"), pharmacy);
    }
    void show(std::ostream& os) const override {
        os << (pharmacy ? "The pharmacy" : "SUPER2") << " allows one of " << walkedLine(line).toStdString()
           << " through Update Charges";
    }
};

// The walk over the desk's claim: another user may first activate a draft, SUPER2 posts his cut
// of the claim's line of the laboratory and others, then the users' steps come in any order.
void walkPostedSlashing(Desk& d) {
    // Where each user keeps a copy, another user may have activated his own copy of the claim's
    // items before SUPER2 posted (his slashing window opened from his computation, left
    // unsaved): a draft once SUPER2 posts. (The one copy of the second design is the claim's.)
    if (!d.oneCopy() && *rc::gen::arbitrary<bool>()) {
        RC_TAG("another user activated before the post");
        OtherUser before;
        before.road = 1;
        before.work = {};
        before.keepsTags = false;
        before.savesComputation = false;
        before.run(false, d);
    }
    // SUPER2 slashes the claim (the laboratory cut) in his computation window and posts it.
    Poster first;
    first.work = {{3}, true};
    first.refresh = false;
    first.run(false, d);
    // The second design turns Save on only after a distribution: there SUPER2 posts the claim
    // through Distribute, which saves his computation first.
    if (d.oneCopy() && d.db().query("SELECT 1 FROM Medicare.tbMedActual WHERE IDNum = ?", {walked.id}).isEmpty()) {
        Distributes distributes;
        distributes.poster = true;
        distributes.run(false, d);
    }
    if (d.db().query("SELECT 1 FROM Medicare.tbMedActual WHERE IDNum = ?", {walked.id}).isEmpty())
        RC_FAIL("SUPER2's computation was not saved: " + d.told.join(u'|').toStdString());
    rc::state::check(false, d,
                     rc::state::gen::execOneOfWithArgs<OtherUser, OtherUser, Pharmacy, Poster, Distributes,
                                                       AllowsPart>());
}

TEST(PostedSlashingWalk, NoUserMovesAnotherUsersSlashingOrItsSharesInAnyOrder) {
    testsupport::checkProperty(12, 12, [] {
        const QString form = QString::fromLatin1(*rc::gen::element("1", "2", "3"));
        const bool older = *rc::gen::arbitrary<bool>();
        RC_TAG(form.toStdString() + (older ? " older window" : " case-rate window"));
        Desk d(form, older);
        walkPostedSlashing(d);
    });
}

// The same orders over a site's demo, on a case-rate admission or visit nobody worked yet, in
// each slashing design: a row a site and a kind of claim. (At the site that allocates by hand the
// poster's Save waits for his allocation, a step these orders do not take.)
class PostedSlashingWalkOnTheDemo : public ::testing::TestWithParam<std::tuple<const char*, bool>> {};

TEST_P(PostedSlashingWalkOnTheDemo, NoUserMovesAnotherUsersSlashingOrItsSharesInAnyOrder) {
    const auto [site, outPatient] = GetParam();
    testsupport::checkProperty(2, 12, [site = site, outPatient = outPatient] {
        const QString form = QString::fromLatin1(*rc::gen::element("1", "2", "3"));
        const int from = *testsupport::pick(0, 1000);
        auto demo = std::make_unique<SiteDemo>(site);
        RC_ASSERT(demo->demo.signedIn());
        const std::optional<Walked> claim = unworkedClaim(demo->db(), outPatient, from);
        RC_ASSERT(claim.has_value());
        std::cout << "[ walked   ] " << (*site ? site : "DEMO") << ' ' << claim->id.toStdString() << " lines "
                  << claim->lines.join(u' ').toStdString() << ", design " << form.toStdString() << std::endl;
        Desk d(form, false, std::move(demo), *claim);
        walkPostedSlashing(d);
    });
}

INSTANTIATE_TEST_SUITE_P(PostedSlashingWalk, PostedSlashingWalkOnTheDemo,
                         ::testing::Combine(::testing::Values("", "ZURB", "ZQ"), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, bool>>& row) {
                             const char* site = std::get<0>(row.param);
                             return std::string(*site ? site : "DEMO") +
                                    (std::get<1>(row.param) ? "Visit" : "Admission");
                         });

// Found by the orders above: another user, declining SUPER2's items, saves the computation over
// them (it then names him), and SUPER2 ticks Refresh and slashes his own claim again. His Refresh
// empties his copy, and his ACTIVATE, refused, left him neither the copy nor a word before the
// delete; now his items keep the slashing his, and he activates and cuts again.
TEST(PostedSlashingWalk, APosterRefreshesHisOwnSlashingAfterAnotherUserSavedOverIt) {
    testsupport::checkProperty(1, 1, [] {
        Desk d(QStringLiteral("1"), false);
        Poster first;
        first.work = {{3}, true, -1};
        first.refresh = false;
        first.run(false, d);
        OtherUser other;
        other.views = false;
        other.road = 1;
        other.work = {};
        other.keepsTags = false;
        other.savesComputation = true;
        other.run(false, d);
        RC_ASSERT(
            d.db().query("SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = '1001'").at(0, 0).toText() ==
            QStringLiteral("CLERK1"));
        Poster again;
        again.work = {{0}, true, -1};
        again.refresh = true;
        again.run(false, d);
        RC_ASSERT(!d.told.join(u'|').contains(QLatin1String("Nothing was saved")));
        RC_ASSERT(
            d.db()
                .query("SELECT isCompensable FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND "
                       "UserID = 'SUPER2' AND RefNum = 'PH-1'")
                .at(0, 0)
                .toInt() == 1);
    });
}

// Found by the orders above: where each user keeps a copy, the pharmacy, with a copy of its own,
// ticks Refresh over SUPER2's posted slashing. Its Refresh emptied its copy of the pharmacy lines,
// and its activation, finding each line in the billing users' copies, added none back: its tag
// was then refused with the lines already deleted. Now its activation gives its own copy back the
// lines it lacks, and the tag cuts the line in every copy.
TEST(PostedSlashingWalk, ThePharmacyRefreshesItsCopyOverAPostedSlashing) {
    testsupport::checkProperty(1, 1, [] {
        Desk d(QStringLiteral("1"), false);
        Pharmacy first;
        first.refresh = false;
        first.line = 1;
        first.run(false, d);
        Poster posts;
        posts.work = {{3}, true, -1};
        posts.refresh = false;
        posts.run(false, d);
        Pharmacy refreshes;
        refreshes.refresh = true;
        refreshes.line = 0;
        refreshes.run(false, d);
        RC_ASSERT(!d.told.join(u'|').contains(QLatin1String("Nothing was saved")));
        const db::Recordset cut = d.db().query(
            "SELECT UserID, isCompensable, ifnull(PharmacyCutBy, '') FROM Medicare.Medic_DumpCompensable "
            "WHERE IDNum = '1001' AND RefNum = 'PH-1' AND UserID IN ('PHARMA1', 'SUPER2') ORDER BY UserID");
        RC_ASSERT(cut.recordCount() == 2);
        for (int r = 0; r < 2; ++r) {
            RC_ASSERT(cut.at(r, 1).toInt() == 1);
            RC_ASSERT(cut.at(r, 2).toText() == QStringLiteral("PHARMA1"));
        }
    });
}

}  // namespace
}  // namespace adjustments_test
