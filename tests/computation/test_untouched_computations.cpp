// Every computed claim of the demo hospital, at its own site, at ZEK and at GWA, opened in its own
// computation window after another claim and saved untouched, stores nothing new: every stored row
// of the claim stays as it was, but for the columns named below, each with why.

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <optional>

#include "adjustments/AllocationProcedures.h"
#include "adjustments/procedures.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/outpatient_first/frmMedComputationOP.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "computation/procedures.h"
#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/CompensableRows.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/LateSubmission.h"
#include "shared/procedures.h"
#include "support/ClaimSnapshot.h"
#include "support/DemoSignedIn.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace {

// Answers every question as a clerk who goes on would (Yes, Ok), but keeps the stored amounts
// where the window offers to compute the claim again (a recompute is a change); keeps what was
// said, and closes every window the computation opens.
class Clerk : public ui::Responder {
  public:
    QStringList messages;
    ui::Answer message(const ui::MessageRequest& r) override {
        messages << r.text;
        if (r.buttons == ui::Buttons::Ok) return ui::Answer::Ok;
        if (r.text.startsWith(QLatin1String("Do you want to compute under "))) return ui::Answer::No;
        return ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return QDialog::Rejected; }
};

// The demo hospital at a site, its billing clerk signed in, with what the computation windows
// read loaded.
class SweptDemo : public testing_support::DemoSignedIn {
  public:
    explicit SweptDemo(const QString& site, const QDate& day = {}) : DemoSignedIn(site, day) {
        db::Connection& c = db();
        computation::registerProcedures(c.procedures());
        adjustments::registerAdjustmentProcedures(c.procedures());
        adjustments::registerAllocationAdjustmentProcedures(c.procedures());
        shared::ClaimRecord().Connect(c.connectionString());
        shared::LoadHospitalCode();
        shared::LoadBuildFileSetting();
        // The supervisor's sign-off has tests of its own.
        context().settings.isAllowUserVerification = false;
        responder_.emplace(clerk);
    }
    // Signs another of the demo's clerks in as the program does (billing's log-ins; his password
    // is his code in small letters), with the hospital's options loaded again as a sign-in does.
    bool signIn(const QString& employee) {
        context().session->setPasswordDeptCode(QStringLiteral("8"));
        if (!context().session->logIn(employee, employee.toLower())) return false;
        shared::connectHospitalComponents(db().connectionString());
        shared::ClaimRecord().Connect(db().connectionString());
        shared::LoadHospitalCode();
        shared::LoadHospitalInfo();
        shared::LoadHospitalOptions();
        shared::LoadBuildFileSetting();
        context().settings.isAllowUserVerification = false;
        return true;
    }
    Clerk clerk;

  private:
    std::optional<ui::ResponderScope> responder_;
};

// What an untouched save of a computation may write over, each with why; nothing else of the
// claim may change.
void nameWhatASaveMayWrite(testing_support::ClaimSnapshots& s) {
    s.ignore("tbMedActual.UserID", "who saved the computation");
    s.ignore("tbMedActual.SlashingUserID",
             "whose posted slashing another user's save stood on (held below: the posted slashing stays)");
    s.ignore("tbMedActual.ComputedDate", "when the computation was saved");
    s.ignore("tbMedActualDoctor.UserID", "who saved the doctors' fees");
    s.ignore("tbMedActualDoctor.SavedDate", "when the doctors' fees were saved");
    s.ignore("tbMedLateSubmission.UpdateDate", "when the late-submission mark was saved");
    s.ignore("Medic_Compensable.UserID", "who saved the computation over the slashed items");
    s.ignore("tbMedSOA.UserID", "who rebuilt the statement of account");
    s.ignore("tbMedCM.CMDate", "when the credit memo was saved");
    s.ignore("tbMedCM.UserID", "who saved the credit memo");
    s.ignore("tbBillDailyBill.TransDate", "when the insurer's share was posted to the bill");
    s.ignore("tbBillOPDailyOut.TransDate", "when the insurer's share was posted to the bill");
    s.ignore("tbMedComputedLog.*", "the computation's log: a line per save");
    s.ignore("tbMedLogs.*", "the action log");
    // The save gives the account's adjustment permission back, as every save of a computation does.
    s.ignore("tbPatient.isAdjust", "a save closes the account to adjustments again");
    s.ignore("tbOutPatient.isAdjust", "a save closes the account to adjustments again");
    s.ignore("tbMedActual_Package.UserID", "who saved the split case rates");
    s.ignore("tbMedActual_Package.ComputedDate", "when the split case rates were saved");
    s.ignore("tbMedActualDoctor_Package.UserID", "who saved the doctors' split fees");
}

// A refusal a save must give whatever the window shows: an endorsed account is closed to any
// change. A case rate whose doctors ask more than its fee part is held by the case-rate sweep.
bool refusedByRule(const QStringList& told) {
    for (const QString& m : told)
        if (m.contains(QLatin1String("already been endorsed")) ||
            m.contains(QLatin1String("more than the professional fee of the claim's case rates")))
            return true;
    return false;
}

// Where the hospital slashes, each clerk slashes a claim in his own copy (the in-patient windows
// look for the statement of account of a claim under a package) and the window opens with Save
// waiting for the signed-in clerk's. A claim another clerk slashed is saved by him: he is signed
// in for it, the clerk who saved the computation where he is among them. Answers why the claim's
// window waits for a slashing (a claim never slashed is saved after its slashing), or nothing once
// its clerk is signed in.
QString signInForSlashing(SweptDemo& demo, const QString& idNum, bool outPatient) {
    if (!demo.context().settings.isAllowSlashing) return {};
    const db::Recordset rs = demo.db().query(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM Medicare.Medic_Compensable WHERE IDNum = ?1), "
                       "ifnull((SELECT PackageID FROM Medicare.tbMedActual WHERE IDNum = ?1), 1) > 1, "
                       "ifnull((SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = ?1), '')"),
        {idNum});
    if (!rs.at(0, 0).toBool()) return QStringLiteral("never slashed");
    const db::Recordset clerks = demo.db().query(
        rs.at(0, 1).toBool() && !outPatient
            ? QStringLiteral("SELECT DISTINCT UserID FROM Medicare.tbMedSOA WHERE IDNum = ? ORDER BY UserID")
            : QStringLiteral(
                  "SELECT DISTINCT UserID FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND ") +
                  shared::slashingCopyRows() + QStringLiteral(" ORDER BY UserID"),
        {idNum});
    QStringList slashedBy;
    for (int r = 0; r < clerks.recordCount(); ++r) slashedBy << clerks.at(r, 0).toText();
    if (slashedBy.isEmpty()) return QStringLiteral("slashed, but no clerk's slashing is stored");
    const QString signedIn = demo.context().userSession().EmployeeCode();
    if (slashedBy.contains(signedIn)) return {};
    const QString saver = rs.at(0, 2).toText();
    const QString clerk = slashedBy.contains(saver) ? saver : slashedBy.first();
    if (!demo.signIn(clerk)) return QStringLiteral("slashed by %1, who cannot sign in").arg(clerk);
    return {};
}

// Whether a claim is stored with a case rate of an amount, as the case-rate window shows one.
bool hasCaseRateAmount(SweptDemo& demo, const QString& idNum) {
    return demo.db()
        .query(QStringLiteral("SELECT ifnull(PackageID, 1) > 1 AND ifnull(FirstICDRVSAmount, 0) > 0 FROM "
                              "Medicare.tbMedActual WHERE IDNum = ?"),
               {idNum})
        .at(0, 0)
        .toBool();
}

enum class Window { First, FirstOP, Second, SecondOP, CaseRate, CaseRateOP };

const char* windowName(Window w) {
    switch (w) {
        case Window::First:
            return "frmMedComputation";
        case Window::FirstOP:
            return "frmMedComputationOP";
        case Window::Second:
            return "frmMedComputationNew";
        case Window::SecondOP:
            return "frmMedComputationOPNew";
        case Window::CaseRate:
            return "frmMedComputationACR";
        case Window::CaseRateOP:
            return "frmMedComputationOPACR";
    }
    return "";
}

// The computed claims of the demo, each with the window the main window opens it in: by its
// admission's date and whether it is an out-patient registration. A direct filer's claim is opened
// in no computation window: the lists the main window computes from hold the hospital's
// admissions and visits, and a direct filer's amounts are the ones entered in the direct-filing
// window, whose untouched save the entry sweep holds.
std::vector<std::pair<QString, Window>> computedClaims(SweptDemo& demo) {
    const QDate caseRates = demo.context().settings.ACRFormsImplementationDate.date();
    const db::Recordset rs = demo.db().query(QStringLiteral(
        "SELECT A.IDNum, coalesce(P.AdmDate, O.AdmDate), O.IDNum IS NOT NULL AND P.IDNum IS NULL "
        "FROM Medicare.tbMedActual A LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum "
        "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum "
        "WHERE substr(A.IDNum, -1) <> 'D' ORDER BY A.IDNum"));
    std::vector<std::pair<QString, Window>> claims;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QDate admitted = rs.at(r, 1).toDateTime().date();
        const bool outPatient = rs.at(r, 2).toBool();
        const Window w = admitted < QDate(2009, 4, 5)
                             ? (outPatient ? Window::FirstOP : Window::First)
                             : (caseRates.isValid() && admitted >= caseRates
                                    ? (outPatient ? Window::CaseRateOP : Window::CaseRate)
                                    : (outPatient ? Window::SecondOP : Window::Second));
        claims.emplace_back(rs.at(r, 0).toText(), w);
    }
    return claims;
}

// Opens a claim in a computation window as the main window does and shows it (the activation's
// checks run). Answers why it could not be saved untouched, or nothing.
template <class W>
std::optional<QString> openIn(const QString& idNum) {
    W& w = W::instance();
    w.setIdNum(idNum);
    if (!w.Open()) return QStringLiteral("did not open");
    w.show();
    QApplication::processEvents();
    if (!w.isVisible()) return QStringLiteral("closed as it opened");
    return std::nullopt;
}

template <class W>
void closeUnsaved() {
    W& w = W::instance();
    if (!w.isVisible()) return;
    if constexpr (std::is_base_of_v<computation::OutPatientComputationFrame, W>)
        w.SkipExitPrompt = true;
    else
        w.blnCloseWithoutPrompt = true;
    static_cast<QDialog&>(w).reject();
    w.hide();
}

template <class W>
std::optional<QString> saveUntouched() {
    W& w = W::instance();
    if (!w.cmdSave->isEnabled()) {
        closeUnsaved<W>();
        return QStringLiteral("Save is not enabled");
    }
    w.cmdSave->click();
    QApplication::processEvents();
    if (!w.SavedEntry()) {
        closeUnsaved<W>();
        return QStringLiteral("not saved");
    }
    if (w.isVisible()) {
        closeUnsaved<W>();
        return QStringLiteral("saved, but the window stayed open");
    }
    return std::nullopt;
}

template <class W>
std::optional<QString> openAfterAndSave(const QString& before, const QString& idNum) {
    if (!before.isEmpty() && !openIn<W>(before)) closeUnsaved<W>();
    if (auto refused = openIn<W>(idNum)) return refused;
    return saveUntouched<W>();
}

std::optional<QString> openAfterAndSave(Window w, const QString& before, const QString& idNum) {
    switch (w) {
        case Window::First:
            return openAfterAndSave<computation::frmMedComputation>(before, idNum);
        case Window::FirstOP:
            return openAfterAndSave<computation::frmMedComputationOP>(before, idNum);
        case Window::Second:
            return openAfterAndSave<computation::frmMedComputationNew>(before, idNum);
        case Window::SecondOP:
            return openAfterAndSave<computation::frmMedComputationOPNew>(before, idNum);
        case Window::CaseRate:
            return openAfterAndSave<computation::frmMedComputationACR>(before, idNum);
        case Window::CaseRateOP:
            return openAfterAndSave<computation::frmMedComputationOPACR>(before, idNum);
    }
    return QStringLiteral("no window");
}

}  // namespace

TEST(UntouchedComputations, EveryComputedClaimSavedUntouchedInItsComputationWindowStoresNothingNew) {
    for (const QString& site : {QString(), QStringLiteral("ZEK"), QStringLiteral("GWA")}) {
        SCOPED_TRACE(site.isEmpty() ? "the demo's own site" : site.toStdString());
        SweptDemo demo(site);
        ASSERT_TRUE(demo.signedIn());
        testing_support::ClaimSnapshots snapshots(demo.db());
        nameWhatASaveMayWrite(snapshots);
        const auto claims = computedClaims(demo);
        ASSERT_GT(claims.size(), 100u);

        // Each window first holds the last claim it is to be given, then each claim after the one
        // before it of the same window.
        std::map<Window, QString> shownBefore;
        for (auto it = claims.rbegin(); it != claims.rend(); ++it)
            if (!shownBefore.count(it->second)) shownBefore[it->second] = it->first;

        QStringList changed, refused;
        std::map<Window, int> saved;
        for (const auto& [id, kind] : claims) {
            const testing_support::ClaimSnapshot before = snapshots.take(id);
            const auto postedSlashing = [&] {
                return demo.db()
                    .query("SELECT coalesce(nullif(SlashingUserID, ''), UserID, '') FROM Medicare.tbMedActual "
                           "WHERE IDNum = ?",
                           {id})
                    .at(0, 0)
                    .toText();
            };
            const QString postedBefore = postedSlashing();
            demo.clerk.messages.clear();
            const bool outPatient =
                kind == Window::FirstOP || kind == Window::SecondOP || kind == Window::CaseRateOP;
            const QString slashing = signInForSlashing(demo, id, outPatient);
            if (const auto why = openAfterAndSave(kind, shownBefore[kind], id)) {
                const bool caseRateWindow =
                    (kind == Window::CaseRate || kind == Window::CaseRateOP) && !hasCaseRateAmount(demo, id);
                const QString reason = !slashing.isEmpty()
                                           ? slashing
                                           : (caseRateWindow && *why == QLatin1String("Save is not enabled")
                                                  ? QStringLiteral("no case rate")
                                                  : *why);
                const QString line = QStringLiteral("%1 in %2: %3 (%4)")
                                         .arg(id, QLatin1String(windowName(kind)), reason,
                                              demo.clerk.messages.join(QStringLiteral(" | ")));
                if (!refusedByRule(demo.clerk.messages)) refused << line;
            } else {
                ++saved[kind];
            }
            shownBefore[kind] = id;
            if (postedSlashing() != postedBefore)
                changed << QStringLiteral("%1: the posted slashing %2 -> %3").arg(id, postedBefore, postedSlashing());
            for (const QString& d : snapshots.differences(before, snapshots.take(id))) {
                // A row of a table named whole (a log) shows with nothing of it compared.
                if (d.endsWith(QLatin1String(": added ")) || d.endsWith(QLatin1String(": removed ")))
                    continue;
                changed << d;
            }
        }
        EXPECT_EQ(refused.join('\n').toStdString(), "");
        EXPECT_EQ(changed.join('\n').toStdString(), "");
        for (const auto& [kind, count] : saved) std::printf("%s: %d saved\n", windowName(kind), count);
    }
}

// A claim whose computation billing already holds shows its own late-submission mark, greyed out,
// in each generation's window, whatever the claim shown before it held; so its save stores that
// mark as it was.
TEST(UntouchedComputations, AComputationInBillingShowsItsOwnLateMarkAfterAnotherClaims) {
    SweptDemo demo{QString()};
    ASSERT_TRUE(demo.signedIn());
    std::map<Window, std::map<bool, QStringList>> byMark;  // window -> mark -> claims in billing
    const shared::LateSubmission late;
    for (const auto& [id, kind] : computedClaims(demo))
        if (late.ComputationInBilling(id)) byMark[kind][late.IsLateSubmission(id)] << id;
    int checked = 0;
    for (const auto& [kind, marks] : byMark) {
        if (!marks.count(true) || !marks.count(false)) continue;
        // Marked after unmarked, then unmarked after marked.
        const QStringList order = {marks.at(false).first(), marks.at(true).first(), marks.at(false).first()};
        for (const QString& id : order) {
            SCOPED_TRACE(id.toStdString() + " in " + windowName(kind));
            const auto shown = [&](auto& w) {
                w.setIdNum(id);
                ASSERT_TRUE(w.Open());
                EXPECT_FALSE(w.chkLate->isEnabled());
                EXPECT_EQ(w.chkLate->isChecked(), late.IsLateSubmission(id));
            };
            switch (kind) {
                case Window::First:
                    shown(computation::frmMedComputation::instance());
                    break;
                case Window::FirstOP:
                    shown(computation::frmMedComputationOP::instance());
                    break;
                case Window::Second:
                    shown(computation::frmMedComputationNew::instance());
                    break;
                case Window::SecondOP:
                    shown(computation::frmMedComputationOPNew::instance());
                    break;
                case Window::CaseRate:
                    shown(computation::frmMedComputationACR::instance());
                    break;
                case Window::CaseRateOP:
                    shown(computation::frmMedComputationOPACR::instance());
                    break;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// An out-patient registration of the older windows stored with the code 2 (its late mark set, or a
// claim the hospital does not file) keeps that code and its late mark through an untouched save,
// opened after another registration of its window. The demo is made as of a day whose three years
// hold second-generation registrations.
TEST(UntouchedComputations, TheLateRegistrationSavedUntouchedKeepsItsLateSubmissionCode) {
    for (const char* site : {"", "ZEK", "GWA"}) {
        SCOPED_TRACE(*site ? site : "the demo's own site");
        SweptDemo demo(QString::fromLatin1(site), QDate(2026, 12, 14));
        ASSERT_TRUE(demo.signedIn());
        const shared::LateSubmission late;
        const auto claims = computedClaims(demo);
        auto stored = [&](const QString& id) {
            return demo.db()
                .query(QStringLiteral("SELECT LateSubmission, upper(trim(ifnull(isPTB, 'Y'))) = 'N' FROM "
                                      "Medicare.tbMedActual WHERE IDNum = ?"),
                       {id});
        };
        QStringList saved;
        for (const auto& [id, kind] : claims) {
            if (kind != Window::FirstOP && kind != Window::SecondOP) continue;
            const bool lateMark = late.IsLateSubmission(id);
            if (!lateMark && !stored(id).at(0, 1).toBool()) continue;
            SCOPED_TRACE(id.toStdString());
            EXPECT_EQ(stored(id).at(0, 0).toText(), "2");
            // Another registration of the same window is shown first.
            QString before;
            for (const auto& [other, otherKind] : claims)
                if (otherKind == kind && other != id && !late.IsLateSubmission(other)) before = other;
            EXPECT_EQ(signInForSlashing(demo, id, true), QString());
            const auto refused = openAfterAndSave(kind, before, id);
            EXPECT_FALSE(refused.has_value()) << refused.value_or(QString()).toStdString();
            EXPECT_EQ(stored(id).at(0, 0).toText(), "2");
            EXPECT_EQ(late.IsLateSubmission(id), lateMark);
            saved << id;
        }
        EXPECT_FALSE(saved.isEmpty()) << "no older out-patient registration of the demo is stored with the code 2";
        std::printf("%s: %s\n", *site ? site : "DEMO", qPrintable(saved.join(' ')));
    }
}
