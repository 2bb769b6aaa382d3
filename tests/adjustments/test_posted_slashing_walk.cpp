// Generated orders of what another user does to a claim whose slashing SUPER2 posted, at a
// hospital of the second or third slashing design: he views the posted items, declines to view
// them and activates and tags, or is the pharmacy and refreshes its items, while SUPER2 now and
// then changes his own slashing. After every step SUPER2's slashing is what he left it: no other
// user's step moved a line of it (in the second design the one copy's pharmacy lines are the
// pharmacy's own).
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
#include "adjustments/frmSlashingInfo.h"
#include "adjustments/frmSlashingNew.h"
#include "computation/procedures.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "support/Property.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>
#include <rapidcheck/state.h>

namespace adjustments_test {
namespace {

using adjustments::frmNewSlashing;
using adjustments::frmSlashingNew;

// What the windows' saves call beyond the adjustments' own procedures.
void registerSaves(db::ProcedureRegistry& r) {
    adjustments::registerAllocationAdjustmentProcedures(r);
    computation::registerSaveProcedures(r);
}
void registerAll(db::ProcedureRegistry& r) {
    adjustments::registerAdjustmentProcedures(r);
    registerSaves(r);
}

// Answers the posted-items question as the step says, every other question No and every notice
// OK, and records what was said; a slashing window shown is worked by `work`.
class Answers : public ui::Responder {
  public:
    bool views = false;
    std::function<void(QDialog&)> work;
    QStringList told;
    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        if (r.text.startsWith(QLatin1String("Items already been post by")))
            return views ? ui::Answer::Yes : ui::Answer::No;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::No;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        if (!work) return QDialog::Rejected;
        work(d);
        return QDialog::Rejected;
    }
};

const char* const kLines[] = {"PH-1", "PH-2", "PH-3", "LB-1"};

struct Desk : AdjustmentsFixture {
    QString form;
    testing_support::SecondWorkstation super2{context(), folder(), QStringLiteral("SUPER2"), registerAll};
    FakeOpener opener;
    QStringList told;
    // SUPER2's slashing as he last left it.
    std::map<QString, QString> posted;

    explicit Desk(const QString& design) : form(design) {
        registerSaves(db().procedures());
        shared::PatientRecords().OpenConnection(db().connectionString());
        for (auto* c : {&context(), &super2.context()}) {
            c->settings.SlashingForm = form;
            c->settings.isAllowUserVerification = false;
        }
        super2.at([] { shared::PatientRecords().OpenConnection(shared::conn().connectionString()); });
    }

    bool oneCopy() const { return form == QLatin1String("2"); }

    // SUPER2's rows of the claim, line by line: the one copy's pharmacy lines, which are the
    // pharmacy's to slash and renew, left out.
    std::map<QString, QString> super2Slashing() {
        const db::Recordset rs = db().query(
            "SELECT 'copy ' || RefNum, isCompensable || '/' || QtyAllowed || '/' || AmountAllowed FROM "
            "Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND UserID = 'SUPER2' AND NOT (?1 AND "
            "LocationID = '20') UNION ALL SELECT 'item ' || RefNum, "
            "IsCompensable || '/' || Amount FROM Medicare.Medic_Compensable WHERE IDNum = '1001' AND UserID "
            "= "
            "'SUPER2' AND NOT (?1 AND LocationID = '20')",
            {oneCopy() ? 1 : 0});
        std::map<QString, QString> out;
        for (int r = 0; r < rs.recordCount(); ++r) out[rs.at(r, 0).toText()] += rs.at(r, 1).toText() + u' ';
        return out;
    }

    // The design's billing window on the claim at this workstation, loaded.
    adjustments::SlashingDialog& billingWindow() {
        if (oneCopy()) {
            auto& w = frmSlashingNew::instance();
            requestClaim(w, &opener);
            w.setDepartment(QStringLiteral("BILLING"));
            w.setRefreshed(false);
            w.Form_Load();
            return w;
        }
        auto& w = frmNewSlashing::instance();
        requestClaim(w, &opener);
        w.Form_Load();
        return w;
    }
    // Tags a line where the list takes clicks; the third design stores its tags by Save.
    void tag(adjustments::SlashingDialog& w, const char* refNum) {
        const int row = rowOf(*w.grdCompensable, QString::fromLatin1(refNum));
        if (row < 1 || !w.fraCompensable->isEnabled()) return;
        tagRow(w, QString::fromLatin1(refNum));
        if (auto* n = dynamic_cast<frmNewSlashing*>(&w); n && n->cmdSave->isEnabled()) n->cmdSave->click();
    }
    static void activate(adjustments::SlashingDialog& w) {
        if (w.cmdActivate->isVisibleTo(&w) && w.cmdActivate->isEnabled()) w.cmdActivate->click();
    }
    // SUPER2 at his workstation activates where asked, tags a line and leaves; his slashing is
    // then what he left.
    void super2Tags(const char* refNum) {
        super2.at([&] {
            Answers a;
            const ui::ResponderScope scope(a);
            auto& w = billingWindow();
            activate(w);
            tag(w, refNum);
            w.reject();
            told = a.told;
        });
        posted = super2Slashing();
    }
    void check(const char* step) {
        const auto now = super2Slashing();
        if (now != posted) {
            QStringList moved;
            for (const auto& [line, value] : now)
                if (posted[line] != value)
                    moved << line + u' ' + posted[line] + QStringLiteral("-> ") + value;
            for (const auto& [line, value] : posted)
                if (!now.count(line)) moved << line + QStringLiteral(" gone");
            RC_FAIL(std::string(step) + ": " + moved.join(QStringLiteral("; ")).toStdString());
        }
    }
};

using Step = rc::state::Command<bool, Desk>;

// Another billing user opens the claim, views SUPER2's items or declines to, activates where
// offered, tags a line and leaves.
struct OtherUser : Step {
    bool views = *rc::gen::arbitrary<bool>();
    int line = *testsupport::pick(0, 4);
    void run(const bool&, Desk& d) const override {
        Answers a;
        a.views = views;
        const ui::ResponderScope scope(a);
        auto& w = d.billingWindow();
        Desk::activate(w);
        d.tag(w, kLines[line]);
        w.reject();
        d.check("another user");
    }
    void show(std::ostream& os) const override {
        os << "Another user " << (views ? "views" : "declines") << ", tags " << kLines[line];
    }
};

// The pharmacy's entry: Refresh Slashed Item ticked or not, SLASHING; in its slashing window it
// declines to view, activates and tags a line.
struct Pharmacy : Step {
    bool refresh = *rc::gen::arbitrary<bool>();
    int line = *testsupport::pick(0, 4);
    void run(const bool&, Desk& d) const override {
        Answers a;
        a.work = [&](QDialog& shown) {
            if (shown.objectName() != QLatin1String("frmSlashingNew")) return;
            auto& w = frmSlashingNew::instance();
            Desk::activate(w);
            d.tag(w, kLines[line]);
        };
        const ui::ResponderScope scope(a);
        auto& entry = adjustments::frmSlashingInfo::instance();
        entry.setIdNum(QStringLiteral("1001"));
        entry.Form_Load();
        entry.ChkRecompute->setChecked(refresh);
        entry.cmdSlashing->click();
        d.check("the pharmacy");
    }
    void show(std::ostream& os) const override {
        os << "The pharmacy" << (refresh ? " refreshes and" : "") << " tags " << kLines[line];
    }
};

// SUPER2 changes his own slashing: what he leaves is his.
struct Poster : Step {
    int line = *testsupport::pick(0, 4);
    void run(const bool&, Desk& d) const override { d.super2Tags(kLines[line]); }
    void show(std::ostream& os) const override { os << "SUPER2 tags " << kLines[line]; }
};

TEST(PostedSlashingWalk, NoOtherUserMovesAPostedSlashingInAnyOrder) {
    testsupport::checkProperty(12, 12, [] {
        const QString form = QString::fromLatin1(*rc::gen::element("2", "3"));
        Desk d(form);
        // SUPER2 slashes the claim (the laboratory cut) and his computation is posted.
        d.super2Tags("LB-1");
        d.db().execute("INSERT INTO Medicare.tbMedActual (IDNum, UserID) VALUES ('1001', 'SUPER2')");
        d.posted = d.super2Slashing();
        if (d.posted.empty()) RC_FAIL(d.told.join(u'|').toStdString());
        rc::state::check(false, d,
                         rc::state::gen::execOneOfWithArgs<OtherUser, OtherUser, Pharmacy, Poster>());
    });
}

}  // namespace
}  // namespace adjustments_test
