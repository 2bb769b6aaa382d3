// Generated orders of what two billing users and the pharmacy do to one claim, at a hospital of
// each slashing design. SUPER2 slashes the claim in its computation window and posts it; then,
// in any order, he changes his slashing and saves again, while another billing user opens the
// slashing (straight, or from his own computation window with Refresh ticked or not), views the
// posted items or declines to, activates, tags and gives back lines, saves or closes unsaved and
// saves or leaves his computation, and the pharmacy refreshes and tags its items. After every
// step: no user's stored slashing moved unless he changed it himself (the one copy's pharmacy
// lines of the second design are the pharmacy's), the claim's stored shares ask for no more than
// the saving clerk's slashing leaves eligible, and every refusal is said while nothing of the
// slashing is yet deleted.
#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <map>

#include <QtTest/QTest>

#include "AdjustmentsFixture.h"
#include "FakeOpener.h"
#include "adjustments/AllocationProcedures.h"
#include "adjustments/frmNewSlashing.h"
#include "adjustments/frmSlashing.h"
#include "adjustments/frmSlashingInfo.h"
#include "adjustments/frmSlashingNew.h"
#include "computation/ComputationOpenings.h"
#include "computation/computation_store.h"
#include "computation/frmMedComputationACR.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/procedures.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shell/Links.h"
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

// Every user's stored slashing of the claim, row by row: the copy's tag and allowances and the
// compensable item's tag and amount, each keyed by its user, table and bill line.
struct Row {
    QString user;
    bool pharmacy;
    QString value;
};
using Slashing = std::map<QString, Row>;

Slashing slashingOf(db::Connection& c) {
    const db::Recordset rs = c.query(
        "SELECT ifnull(UserID, ''), 'copy ' || ifnull(RefNum, Code), ifnull(LocationID, '') = '20', "
        "ifnull(isCompensable, 0) || '/' || printf('%.2f/%.2f', ifnull(QtyAllowed, 0), ifnull(AmountAllowed, 0)) "
        "FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND (RefNum IS NOT NULL OR SlashedDate IS NOT "
        "NULL) UNION ALL SELECT ifnull(UserID, ''), 'item ' || ifnull(RefNum, Code), ifnull(LocationID, '') = "
        "'20', ifnull(IsCompensable, 0) || '/' || printf('%.2f', ifnull(Amount, 0)) FROM "
        "Medicare.Medic_Compensable WHERE IDNum = '1001'");
    Slashing out;
    for (int r = 0; r < rs.recordCount(); ++r) {
        Row& row = out[rs.at(r, 0).toText() + u' ' + rs.at(r, 1).toText()];
        row.user = rs.at(r, 0).toText();
        row.pharmacy = rs.at(r, 2).toBool();
        row.value += rs.at(r, 3).toText() + u' ';
    }
    return out;
}

const char* const kLines[] = {"PH-1", "PH-2", "PH-3", "LB-1"};

// A user's answers: the posted items viewed or not as the step says, unsaved tags kept or let go
// as it says, the computation kept to the stored amounts where a window offers to compute again,
// every other question Yes (go on) and every notice OK. A slashing window shown is worked by
// `work`; every refusal said is checked by `refused` as it is said.
class Answers : public ui::Responder {
  public:
    bool views = false, keepsTags = false;
    std::function<void(adjustments::SlashingDialog&)> work;
    std::function<void(const QString&)> refused;
    QStringList told;
    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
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
    int showModal(QDialog& d) override {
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

// What a user does in a slashing window once it shows: ACTIVATE where it is offered, the lines
// tagged in turn where the list takes clicks (a line tagged twice is given back), Save where the
// window has one and the step saves, then its Close (the close box where Close is off).
struct SlashingWork {
    std::vector<int> tags;
    bool save = false;

    void operator()(adjustments::SlashingDialog& w) const {
        if (w.cmdActivate->isVisibleTo(&w) && w.cmdActivate->isEnabled()) w.cmdActivate->click();
        for (const int line : tags) {
            const int row = rowOf(*w.grdCompensable, QString::fromLatin1(kLines[line]));
            if (row < 1 || !w.fraCompensable->isEnabled() || !w.grdCompensable->isEnabled()) continue;
            if (w.grdCompensable->isItemRowHidden(row)) continue;
            w.grdCompensable->setFocus();
            tagRow(w, QString::fromLatin1(kLines[line]));
        }
        if (auto* n = dynamic_cast<frmNewSlashing*>(&w); n && save && n->cmdSave->isEnabled() &&
                                                          n->cmdSave->isVisibleTo(n))
            n->cmdSave->click();
        auto* close = w.findChild<QAbstractButton*>(QStringLiteral("cmdExit"));
        if (close && close->isVisibleTo(&w) && close->isEnabled())
            close->click();
        else
            w.reject();
    }
    void show(std::ostream& os) const {
        os << ", tags";
        for (const int line : tags) os << ' ' << kLines[line];
        if (tags.empty()) os << " nothing";
        os << (save ? ", saves the slashing" : ", closes it");
    }
};

SlashingWork anySlashingWork() {
    SlashingWork work;
    work.tags = *rc::gen::container<std::vector<int>>(*rc::gen::inRange(0, 4), rc::gen::inRange(0, 4));
    work.save = *rc::gen::arbitrary<bool>();
    return work;
}

struct Desk : AdjustmentsFixture {
    QString form;
    bool older;  // the claim is of before the case rates: the second generation's window computes it
    testing_support::SecondWorkstation super2{context(), folder(), QStringLiteral("SUPER2"), registerAll};
    FakeOpener opener;
    // Every user's slashing as the step found it, and what the last step's user was told.
    Slashing before;
    QStringList told;
    std::string refusedLate;

    Desk(const QString& design, bool olderClaim) : form(design), older(olderClaim) {
        adjustments::registerAllocationAdjustmentProcedures(db().procedures());
        computation::registerProcedures(db().procedures());
        shared::PatientRecords().OpenConnection(db().connectionString());
        shared::ClaimRecord().Connect(db().connectionString());
        // What the computation windows read of the claim beside its bill: the member, the rates
        // and the case-rate packages, and the day the case rates began.
        db().executeScript(R"(
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('1001', 'H1', '1');
            INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, HCIPercentage, PFPercentage,
              isAllowSecondCR, Status, canMultiple, isACR, IsAllowSlashing, isZBenefit) VALUES
              (1, 'NONE', 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0);
            INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
              ('2000-01-01 00:00:00', '1', 'O', 800, 2500, 1500), ('2000-01-01 00:00:00', '1', 'I', 1000, 4000, 2000),
              ('2000-01-01 00:00:00', '1', 'C', 1200, 6000, 3000), ('2000-01-01 00:00:00', '1', 'D', 1500, 8000, 4000);
            INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES
              ('2000-01-01 00:00:00', '1', 0, 30, 1500), ('2000-01-01 00:00:00', '1', 31, 80, 3000);
        )");
        db().execute("UPDATE Medicare.tbMedHospital SET ACRFormsImplementationDate = ?",
                     {older ? QStringLiteral("2025-01-01") : QStringLiteral("2020-01-01")});
        for (auto* c : {&context(), &super2.context()}) {
            c->settings.SlashingForm = form;
            c->settings.isAllowUserVerification = false;
            c->settings.isAllowSlashing = true;
        }
        // At each workstation the computation windows open the slashing window the hospital's
        // design names, as the program links them.
        shell::installLinks();
        super2.at([] {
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
            requestClaim(w, &opener);
            w.setDepartment(QStringLiteral("BILLING"));
            w.setRefreshed(false);
            w.Form_Load();
            return w;
        }
        adjustments::SlashingDialog& w = form == QLatin1String("3")
                                             ? static_cast<adjustments::SlashingDialog&>(frmNewSlashing::instance())
                                             : adjustments::frmSlashing::instance();
        requestClaim(w, &opener);
        w.Form_Load();
        return w;
    }

    template <class W>
    static bool openShown() {
        W& w = W::instance();
        w.setIdNum(QStringLiteral("1001"));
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
        w.blnCloseWithoutPrompt = true;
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
            if (refresh && w.ChkRecompute->isEnabled() && w.ChkRecompute->isVisible())
                w.ChkRecompute->setChecked(true);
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
        if (older)
            inComputation<computation::frmMedComputationNew>(refresh, save);
        else
            inComputation<computation::frmMedComputationACR>(refresh, save);
    }

    // Starts a step: every user's slashing as it stands, and the answers' check that a refusal is
    // said while nothing of it is deleted.
    void startStep(Answers& a, const char* step) {
        before = slashingOf(db());
        refusedLate.clear();
        a.refused = [this, step](const QString& words) {
            const Slashing now = slashingOf(db());
            for (const auto& [key, row] : before)
                if (!now.count(key) && refusedLate.empty())
                    refusedLate = std::string(step) + ": \"" + words.toStdString() + "\" said after " +
                                  key.toStdString() + " was deleted";
        };
    }

    // After a step of `actor` (the pharmacy's where `pharmacy`): no other user's row moved, the
    // refusals were said in time, and the stored shares hold to the saver's slashing.
    void check(const char* step, const QString& actor, bool pharmacy = false) {
        if (!refusedLate.empty()) RC_FAIL(refusedLate);
        const Slashing now = slashingOf(db());
        QStringList moved;
        const auto others = [&](const Row& r) {
            return r.user != actor && !(oneCopy() && pharmacy && r.pharmacy);
        };
        for (const auto& [key, row] : before) {
            if (!others(row)) continue;
            const auto at = now.find(key);
            if (at == now.end())
                moved << key + QStringLiteral(" gone");
            else if (at->second.value != row.value)
                moved << key + u' ' + row.value + QStringLiteral("-> ") + at->second.value;
        }
        for (const auto& [key, row] : now)
            if (others(row) && !before.count(key)) moved << key + QStringLiteral(" added");
        if (!moved.isEmpty()) RC_FAIL(std::string(step) + ": " + moved.join(QStringLiteral("; ")).toStdString());
        checkShares(step);
    }

    void checkShares(const char* step) {
        const db::Recordset rs = db().query(
            "SELECT ifnull(UserID, ''), MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE "
            "IDNum = '1001'");
        if (rs.isEmpty()) return;
        const QString saver = rs.at(0, 0).toText();
        for (int k = 1; k <= 4; ++k) {
            const auto eligible =
                computation::store::eligibleAfterSlashing(db(), QStringLiteral("1001"), QString::number(k), saver);
            const double share = rs.at(0, k).toDouble();
            if (eligible && share > *eligible + 0.005)
                RC_FAIL(std::string(step) + ": category " + std::to_string(k) + " stores " +
                        std::to_string(share) + " where " + saver.toStdString() + "'s slashing leaves " +
                        std::to_string(*eligible));
        }
    }
};

using Step = rc::state::Command<bool, Desk>;

// Another billing user (CLERK1): the slashing opened straight or from his computation window
// (Refresh ticked or not), the posted items viewed or declined, his work in the slashing window,
// and his computation saved or left.
struct OtherUser : Step {
    bool views = *rc::gen::arbitrary<bool>();
    int road = *rc::gen::inRange(0, 3);  // 0 the slashing window, 1 the computation, 2 it with Refresh
    SlashingWork work = anySlashingWork();
    bool keepsTags = *rc::gen::arbitrary<bool>();
    bool savesComputation = *rc::gen::arbitrary<bool>();
    void run(const bool&, Desk& d) const override {
        Answers a;
        a.views = views;
        a.keepsTags = keepsTags;
        a.work = work;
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
        os << "Another user" << (road == 0 ? "" : road == 1 ? " in his computation" : " refreshes and")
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
    int line = *rc::gen::inRange(0, 4);
    void run(const bool&, Desk& d) const override {
        Answers a;
        a.work = [&](adjustments::SlashingDialog& shown) {
            if (shown.objectName() != QLatin1String("frmSlashingNew")) return;
            SlashingWork{{line}, false}(shown);
        };
        d.startStep(a, "the pharmacy");
        {
            const ui::ResponderScope scope(a);
            auto& entry = adjustments::frmSlashingInfo::instance();
            entry.setIdNum(QStringLiteral("1001"));
            entry.Form_Load();
            entry.ChkRecompute->setChecked(refresh);
            entry.cmdSlashing->click();
        }
        d.check("the pharmacy", QStringLiteral("CLERK1"), true);
    }
    void show(std::ostream& os) const override {
        os << "The pharmacy" << (refresh ? " refreshes and" : "") << " tags " << kLines[line];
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

TEST(PostedSlashingWalk, NoUserMovesAnotherUsersSlashingOrItsSharesInAnyOrder) {
    testsupport::checkProperty(12, 12, [] {
        const QString form = QString::fromLatin1(*rc::gen::element("1", "2", "3"));
        const bool older = *rc::gen::arbitrary<bool>();
        RC_TAG(form.toStdString() + (older ? " older window" : " case-rate window"));
        Desk d(form, older);
        // SUPER2 slashes the claim (the laboratory cut) in his computation window and posts it.
        Poster first;
        first.work = {{3}, true};
        first.refresh = false;
        first.run(false, d);
        // The second design turns Save on for a claim without a case rate only after its
        // distribution, which this walk does not drive: there the posted computation is its row.
        if (d.db().query("SELECT 1 FROM Medicare.tbMedActual WHERE IDNum = '1001'").isEmpty()) {
            if (!d.oneCopy()) RC_FAIL("SUPER2's computation was not saved: " + d.told.join(u'|').toStdString());
            d.db().execute("INSERT INTO Medicare.tbMedActual (IDNum, UserID) VALUES ('1001', 'SUPER2')");
        }
        rc::state::check(false, d,
                         rc::state::gen::execOneOfWithArgs<OtherUser, OtherUser, Pharmacy, Poster>());
    });
}

}  // namespace
}  // namespace adjustments_test
