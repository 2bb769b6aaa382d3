#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "ComputationFixture.h"
#include "SiteDemo.h"
#include "SlashingClerk.h"
#include "adjustments/AllocationProcedures.h"
#include "adjustments/frmPHICAmountNew.h"
#include "adjustments/frmSlashing.h"
#include "adjustments/procedures.h"
#include "computation/ComputationOpenings.h"
#include "computation/ComputationRules.h"
#include "computation/WindowParts.h"
#include "computation/computation_store.h"
#include "computation/frmMedComputationACR.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/outpatient_first/frmMedComputationOP.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "computation/procedures.h"
#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

using testing_support::ScriptedResponder;

namespace {

// Answers every notice of an opening Yes (go on), and records what it was told.
class GoingOn : public ui::Responder {
  public:
    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        if (const auto slashed = hands.showModal(d)) return *slashed;
        return QDialog::Rejected;
    }
    QStringList told;
    slashing_clerk::SlashingHands hands;  // the clerk's hands in the slashing window
};

// The demo hospital with its billing clerk signed in and the hospital's options loaded, as the
// program opens it.
class DemoRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        auto conn = db::Connection::create(dir_.path());
        conn->setClock(testing_support::fixedNow);
        demo::DemoOptions options;
        options.today = testing_support::fixedNow().date();
        testing_support::buildDemoHospital(*conn, options);
        shared::registerProcedures(conn->procedures());
        computation::registerProcedures(conn->procedures());
        reportviewer::registerProcedures(conn->procedures());
        adjustments::registerAdjustmentProcedures(conn->procedures());
        adjustments::registerAllocationAdjustmentProcedures(conn->procedures());
        scope_.context().session = testing_support::makeSession(std::move(conn));
        scope_.context().session->setPasswordDeptCode("8");
        ASSERT_TRUE(scope_.context().session->openDatabase());
        ASSERT_TRUE(scope_.context().session->logIn("CLERK1", "clerk1"));
        shared::connectHospitalComponents(db().connectionString());
        shared::ClaimRecord().Connect(db().connectionString());
        shared::LoadHospitalCode();
        shared::LoadHospitalOptions();
        shared::LoadBuildFileSetting();
        // The clerk's own checks are not what these tests are about.
        scope_.context().settings.isAllowUserVerification = false;
    }
    db::Connection& db() { return scope_.context().db(); }
    QStringList ids(const QString& sql) {
        const db::Recordset rs = db().query(sql);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) out << rs.at(r, 0).toText();
        return out;
    }

    QTemporaryDir dir_;
    shared::ContextScope scope_;
};

// What the demo stored for a claim with a case rate is what the computation window works out when
// the clerk who computed it takes the same case rate again: the hospital share spread over the
// four categories (where the hospital slashes, over what that clerk's slashing left eligible).
TEST_F(DemoRoad, ACaseRateClaimStoresWhatTheWindowComputes) {
    const QStringList claims =
        ids("SELECT A.IDNum FROM Medicare.tbMedActual A JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum "
            "JOIN Medicare.tbMedPackage K ON K.PackageID = A.PackageID AND K.isACR = 1 "
            "WHERE P.DcrDate IS NOT NULL ORDER BY A.rowid LIMIT 6");
    ASSERT_EQ(claims.size(), 6);
    for (const QString& idNum : claims) {
        const db::Recordset stored = db().query(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR, HBRoomBoard + HBDrug + HBOthers + HBOR, "
            "(SELECT Amount - PF FROM Medicare.tbMedPackage K WHERE K.PackageID = A.PackageID) "
            "FROM Medicare.tbMedActual A WHERE IDNum = ?",
            {idNum});
        const QString clerk = db().query("SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = ?", {idNum})
                                  .at(0, 0)
                                  .toText();
        ASSERT_TRUE(scope_.context().session->logIn(clerk, clerk.toLower())) << clerk.toStdString();
        GoingOn notices;  // the opening's own notices are not looked at here
        const ui::ResponderScope answering(notices);
        auto& w = computation::frmMedComputationACR::instance();
        w.setIdNum(idNum);
        if (!w.Open()) continue;
        w.show();
        QApplication::processEvents();
        double total = 0;
        for (int r = 1; r <= 4; ++r) {
            EXPECT_EQ(w.geCompute->TextMatrix(r, 2), computation::gridAmount(stored.at(0, r - 1).toDouble()))
                << idNum.toStdString() << " stored, row " << r;
            total += stored.at(0, r - 1).toDouble();
        }
        // Never more than the case rate's hospital share, nor than the bill.
        EXPECT_LE(total, std::min(stored.at(0, 4).toDouble(), stored.at(0, 5).toDouble()) + 0.005)
            << idNum.toStdString();
        // The clerk picks the same case rate in the list again: it is split afresh.
        const int at = w.cmbpackage[0]->findText(w.cmbpackage[0]->currentText());
        ASSERT_GE(at, 0) << idNum.toStdString();
        w.cmbpackage[0]->setCurrentIndex(at);
        emit w.cmbpackage[0]->activated(at);
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(w.geCompute->TextMatrix(r, 2), computation::gridAmount(stored.at(0, r - 1).toDouble()))
                << idNum.toStdString() << " computed, row " << r;
        w.blnCloseWithoutPrompt = true;
        w.close();
    }
}

namespace {

// Opens a claim in its computation window as the main window does, computes it afresh from the
// rates and the eligible amounts, and answers the insurer's and the patient's share of each
// category (room and board first; an out-patient registration has none).
template <class W>
std::vector<std::pair<double, double>> recomputed(const QString& idNum, int rows) {
    GoingOn notices;  // the opening's own notices are not looked at here
    const ui::ResponderScope answering(notices);
    auto& w = W::instance();
    w.setIdNum(idNum);
    std::vector<std::pair<double, double>> shares;
    if (!w.Open()) return shares;
    w.show();
    QApplication::processEvents();
    w.LoadTempAmounts(false);
    if (rows == 3) shares.emplace_back(0.0, 0.0);
    for (int r = 1; r <= rows; ++r)
        shares.emplace_back(computation::cellAmount(w.geCompute->TextMatrix(r, 2)),
                            computation::cellAmount(w.geCompute->TextMatrix(r, 3)));
    static_cast<QDialog&>(w).reject();
    return shares;
}

}  // namespace

// A clerk who computes one of the demo's older claims again in its own window (first or second
// generation, in- or out-patient) finds the shares the demo stored: the demo computed them by the
// windows' rules, from the rates of the claim's member type and date.
TEST_F(DemoRoad, AnOlderClaimRecomputedInItsWindowGivesItsStoredShares) {
    const db::Recordset claims = db().query(
        "SELECT A.IDNum, P.IDNum IS NULL, coalesce(P.AdmDate, O.AdmDate) < '2009-04-05', A.MedRoomBoard, "
        "A.PatRoomBoard, A.MedDrug, A.PatDrug, A.MedOthers, A.PatOthers, A.MedOR, A.PatOR "
        "FROM Medicare.tbMedActual A LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum "
        "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum "
        "WHERE ifnull(A.PackageID, 1) <= 1 AND A.UserID = 'CLERK1' AND substr(A.IDNum, -1) <> 'D' "
        "AND coalesce(P.AdmDate, O.AdmDate) < (SELECT ACRFormsImplementationDate FROM "
        "Medicare.tbMedHospital) "
        "ORDER BY A.rowid");
    std::map<std::pair<bool, bool>, int> sampled;  // (out-patient, first generation) -> claims
    for (int c = 0; c < claims.recordCount(); ++c) {
        const QString idNum = claims.at(c, 0).toText();
        const bool outPatient = claims.at(c, 1).toBool();
        const bool first = claims.at(c, 2).toBool();
        int& taken = sampled[{outPatient, first}];
        if (taken == 3) continue;
        ++taken;
        SCOPED_TRACE(idNum.toStdString());
        const auto shares = outPatient ? (first ? recomputed<computation::frmMedComputationOP>(idNum, 3)
                                                : recomputed<computation::frmMedComputationOPNew>(idNum, 3))
                                       : (first ? recomputed<computation::frmMedComputation>(idNum, 4)
                                                : recomputed<computation::frmMedComputationNew>(idNum, 4));
        ASSERT_EQ(shares.size(), 4u);
        for (int k = outPatient ? 1 : 0; k < 4; ++k) {
            EXPECT_NEAR(shares[k].first, claims.at(c, 3 + 2 * k).toDouble(), 0.005)
                << "insurer, category " << k + 1;
            EXPECT_NEAR(shares[k].second, claims.at(c, 4 + 2 * k).toDouble(), 0.005)
                << "patient, category " << k + 1;
        }
    }
    // A sample of every generation and kind.
    for (const bool outPatient : {false, true})
        for (const bool first : {false, true})
            EXPECT_GT((sampled[{outPatient, first}]), 0)
                << (outPatient ? "out-patient" : "in-patient") << ", " << (first ? "first" : "second")
                << " generation";
}

namespace {

// Goes on at every notice, but keeps the stored amounts where the window offers to compute the
// claim again (a recompute is a change).
class KeepingStored : public ui::Responder {
  public:
    ui::Answer message(const ui::MessageRequest& r) override {
        if (r.buttons == ui::Buttons::Ok) return ui::Answer::Ok;
        return r.text.startsWith(QLatin1String("Do you want to compute under ")) ? ui::Answer::No
                                                                                 : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return QDialog::Rejected; }
};

template <class W>
void closeUnsaved(W& w) {
    w.blnCloseWithoutPrompt = true;
    static_cast<QDialog&>(w).reject();
    w.hide();
}

// A clerk opens one claim in an older in-patient window, closes it, opens another as the main
// window does (each coming up runs the window's activation) and saves it untouched.
template <class W>
bool savedUntouchedAfter(const QString& before, const QString& idNum) {
    KeepingStored clerk;
    const ui::ResponderScope answering(clerk);
    W& w = W::instance();
    w.setIdNum(before);
    if (w.Open()) {
        w.show();
        QApplication::processEvents();
    }
    closeUnsaved(w);
    w.setIdNum(idNum);
    if (!w.Open()) return false;
    w.show();
    QApplication::processEvents();
    if (!w.cmdSave->isEnabled()) {
        closeUnsaved(w);
        return false;
    }
    w.cmdSave->click();
    QApplication::processEvents();
    if (w.isVisible()) closeUnsaved(w);
    return w.SavedEntry();
}

}  // namespace

// The older in-patient windows give a surgeon or an anaesthetist whose fee is below the amount of
// the claim's units his whole fee, each time they come up. The demo stores its older claims'
// doctors so, and a clerk who opens such a claim (one still open to changes: not endorsed) after
// another one and saves it untouched stores the same fees again.
TEST_F(DemoRoad, AnOlderClaimsCappedDoctorsFeesStayThroughAnUntouchedSaveAfterAnotherClaim) {
    const db::Recordset claims = db().query(
        "SELECT A.IDNum, P.AdmDate < '2009-04-05' FROM Medicare.tbMedActual A JOIN Patient_Data.tbPatient P "
        "ON P.IDNum = A.IDNum WHERE A.UserID = 'CLERK1' AND (trim(ifnull(P.InvoiceNumber, '')) = '' OR "
        "ifnull(P.isAdjust, 0) <> 0) AND P.AdmDate < (SELECT ACRFormsImplementationDate "
        "FROM Medicare.tbMedHospital) AND EXISTS (SELECT 1 FROM Medicare.tbMedDoctors D WHERE D.IDNum = "
        "A.IDNum AND (D.DocType LIKE 'S%' OR D.DocType LIKE 'A%')) ORDER BY A.IDNum");
    std::map<bool, QString> before;  // generation -> the claim its window showed last
    int wholeFees = 0, saved = 0;
    for (int c = 0; c < claims.recordCount(); ++c) {
        const QString idNum = claims.at(c, 0).toText();
        const bool first = claims.at(c, 1).toBool();
        const auto units = computation::store::automaticRuv(idNum);
        QString& shownBefore = before[first];
        const QString previous = shownBefore.isEmpty() ? idNum : shownBefore;
        shownBefore = idNum;
        if (!units) continue;
        SCOPED_TRACE(idNum.toStdString());
        const QString doctorsSql = QStringLiteral(
            "SELECT DocCode, DocType, ifnull(ActualPF, 0), ifnull(MedicarePF, 0) FROM Medicare.tbMedDoctors "
            "WHERE IDNum = ? ORDER BY rowid");
        const db::Recordset stored = db().query(doctorsSql, {idNum});
        // The units' amount the caps take: the earlier fee of a unit in the first generation.
        const double amount =
            computation::store::ruvFee(units->second, first ? computation::store::RvuFees::FirstGeneration
                                                            : computation::store::RvuFees::Current)
                .value_or(0.0);
        // The first capped row in the grid's order draws on the whole surgeons' pool.
        for (int d = 0; d < stored.recordCount(); ++d) {
            const QString type = stored.at(d, 1).toText();
            if (!type.startsWith(QLatin1Char('S')) && !type.startsWith(QLatin1Char('A'))) continue;
            const double fee = stored.at(d, 2).toDouble();
            if (type.startsWith(QLatin1Char('S')) && fee > 0 && fee < amount && fee <= 16000) {
                EXPECT_NEAR(stored.at(d, 3).toDouble(), fee, 0.005)
                    << "a surgeon's fee below the units' amount " << amount;
                ++wholeFees;
            }
            break;
        }
        const bool ok = first ? savedUntouchedAfter<computation::frmMedComputation>(previous, idNum)
                              : savedUntouchedAfter<computation::frmMedComputationNew>(previous, idNum);
        ASSERT_TRUE(ok) << "saved untouched after " << previous.toStdString();
        ++saved;
        const db::Recordset after = db().query(doctorsSql, {idNum});
        ASSERT_EQ(after.recordCount(), stored.recordCount());
        for (int d = 0; d < stored.recordCount(); ++d)
            EXPECT_NEAR(after.at(d, 3).toDouble(), stored.at(d, 3).toDouble(), 0.005)
                << "doctor " << stored.at(d, 0).toText().toStdString() << " "
                << stored.at(d, 1).toText().toStdString();
    }
    EXPECT_GT(saved, 0);
    EXPECT_GT(wholeFees, 0);
}

namespace {

using computation_tests::SiteDemo;

// Opens an older claim in its own window, works it out again as its clerk would (a package chosen
// again is spread again; without one the case type's rates against the eligible amounts), slashes
// it where the hospital slashes (the items as they stand), and answers the insurer's and the
// patient's share of room and board, drugs, others and the O.R. (an out-patient has no room and
// board); nothing when the window does not open.
template <class W>
std::vector<std::pair<double, double>> reopenedAndRecomputed(const QString& idNum, bool slashing) {
    GoingOn notices;  // the opening's own notices are not looked at here
    const ui::ResponderScope answering(notices);
    auto& w = W::instance();
    w.setIdNum(idNum);
    std::vector<std::pair<double, double>> shares;
    if (!w.Open()) return shares;
    w.show();
    QApplication::processEvents();
    constexpr bool outPatient = std::is_base_of_v<computation::OutPatientComputationFrame, W>;
    const int rows = outPatient ? 3 : 4;
    if (w.cmbPackageID[0]->currentText() != QLatin1String("1")) {
        // The clerk picks the claim's package in the list again.
        QComboBox* list = nullptr;
        if constexpr (outPatient)
            list = w.cmbPackage[0];
        else
            list = w.cmbpackage[0];
        const int at = list->findText(list->currentText());
        if (at < 0) return shares;
        list->setCurrentIndex(at);
        if constexpr (outPatient)
            w.cmbPackage_Click(0);
        else
            w.cmbpackage_Click(0);
    } else {
        w.LoadTempAmounts(false);
        computation::window::fillPatientShares(w.geCompute, rows);
        w.geCompute_ValueChanged();
    }
    if (slashing) {
        // The clerk's slashing confirmed as it stands, in the slashing window the program opens.
        const slashing_clerk::SlashingWindowOpens opens;
        w.cmdSlashing->setEnabled(true);
        notices.hands.tag(w.cmdSlashing, -1);
    }
    if (outPatient) shares.emplace_back(0.0, 0.0);
    for (int r = 1; r <= rows; ++r)
        shares.emplace_back(computation::cellAmount(w.geCompute->TextMatrix(r, 2)),
                            computation::cellAmount(w.geCompute->TextMatrix(r, 3)));
    static_cast<QDialog&>(w).reject();
    return shares;
}

}  // namespace

// Every older claim of the demo (a package or not), at every site the demo is made for here, opened
// and worked out again in its own window by the clerk who saved it, his slashing confirmed as it
// stands where the hospital slashes, gives the shares the demo stored: the demo computed them by the
// windows' rules, under clerks who use the program, over the items their slashings allow.
TEST(DemoOlderClaims, EachOlderClaimReopenedAndRecomputedGivesItsStoredShares) {
    for (const char* site : {"", "ZQ", "GWA", "ZURB"}) {
        SCOPED_TRACE(std::string("site ") + (*site ? site : "DEMO"));
        SiteDemo demo(QString::fromLatin1(site));
        const db::Recordset claims = demo.db().query(
            "SELECT A.IDNum, P.IDNum IS NULL, coalesce(P.AdmDate, O.AdmDate) < '2009-04-05', A.MedRoomBoard, "
            "A.PatRoomBoard, A.MedDrug, A.PatDrug, A.MedOthers, A.PatOthers, A.MedOR, A.PatOR, A.UserID, "
            "ifnull(A.PackageID, 1) FROM Medicare.tbMedActual A "
            "LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum "
            "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum "
            "WHERE substr(A.IDNum, -1) <> 'D' AND coalesce(P.AdmDate, O.AdmDate) < (SELECT "
            "ACRFormsImplementationDate FROM Medicare.tbMedHospital) ORDER BY A.UserID, A.rowid");
        ASSERT_GT(claims.recordCount(), 20);
        int packaged = 0;
        QString signedIn;
        for (int c = 0; c < claims.recordCount(); ++c) {
            const QString idNum = claims.at(c, 0).toText();
            const QString clerk = claims.at(c, 11).toText();
            SCOPED_TRACE(idNum.toStdString() + " saved by " + clerk.toStdString());
            if (clerk != signedIn) {
                ASSERT_TRUE(demo.signIn(clerk));  // the demo saves under clerks who use the program
                signedIn = clerk;
            }
            if (claims.at(c, 12).toInt() > 1) ++packaged;
            const bool slashing = demo.context().settings.isAllowSlashing;
            const bool outPatient = claims.at(c, 1).toBool();
            const bool first = claims.at(c, 2).toBool();
            const auto shares =
                outPatient
                    ? (first ? reopenedAndRecomputed<computation::frmMedComputationOP>(idNum, slashing)
                             : reopenedAndRecomputed<computation::frmMedComputationOPNew>(idNum, slashing))
                    : (first ? reopenedAndRecomputed<computation::frmMedComputation>(idNum, slashing)
                             : reopenedAndRecomputed<computation::frmMedComputationNew>(idNum, slashing));
            ASSERT_EQ(shares.size(), 4u);
            for (int k = outPatient ? 1 : 0; k < 4; ++k) {
                EXPECT_NEAR(shares[k].first, claims.at(c, 3 + 2 * k).toDouble(), 0.005)
                    << "insurer, category " << k + 1;
                EXPECT_NEAR(shares[k].second, claims.at(c, 4 + 2 * k).toDouble(), 0.005)
                    << "patient, category " << k + 1;
            }
        }
        EXPECT_GE(packaged, 2);  // the in-patient and the out-patient package claims
    }
}

namespace {

// A slashing of the signed-in clerk's items of a claim: each eligible amount scaled (0.5 a slashing
// down, 2 the same items back), the slashing window saving it.
void slashScaled(QPushButton* slashing, db::Connection& conn, const QString& idNum, double scale) {
    computation::openings().slashing = [&](const computation::SlashingRequest& request, bool& viewingOnly) {
        computation_test::writeAsTheSlashingWindow(request, [&] {
            conn.execute(
                "UPDATE Medicare.Medic_Compensable SET Amount = Amount * ? WHERE IDNum = ? AND UserID = ?",
                {scale, idNum, shared::app().userSession().EmployeeCode()});
        });
        viewingOnly = false;
        return true;
    };
    slashing->setEnabled(true);
    slashing->click();
    computation::openings().slashing = nullptr;
}

// The insurer's and the patient's share of each category row of the window's grid, room and board
// first (0 for an out-patient registration, which has none).
template <class W>
std::vector<std::pair<double, double>> gridShares(W& w) {
    constexpr bool outPatient = std::is_base_of_v<computation::OutPatientComputationFrame, W>;
    std::vector<std::pair<double, double>> shares;
    if (outPatient) shares.emplace_back(0.0, 0.0);
    for (int r = 1; r <= (outPatient ? 3 : 4); ++r)
        shares.emplace_back(computation::cellAmount(w.geCompute->TextMatrix(r, 2)),
                            computation::cellAmount(w.geCompute->TextMatrix(r, 3)));
    return shares;
}

// Opens a claim in its own window, slashes it down and back, saves it and opens it again: the shares
// shown then, nothing when the window does not open or the save stored nothing.
template <class W>
std::vector<std::pair<double, double>> slashedDownAndBackThenSaved(db::Connection& conn,
                                                                   const QString& idNum) {
    GoingOn notices;  // the windows' own notices are not looked at here
    const ui::ResponderScope answering(notices);
    auto& w = W::instance();
    w.setIdNum(idNum);
    if (!w.Open()) return {};
    w.show();
    QApplication::processEvents();
    slashScaled(w.cmdSlashing, conn, idNum, 0.5);
    slashScaled(w.cmdSlashing, conn, idNum, 2.0);
    const auto logged = [&] {
        return conn.query("SELECT count(*) FROM Medicare.tbMedComputedLog WHERE IDNum = ?", {idNum})
            .at(0, 0)
            .toInt();
    };
    const int before = logged();
    w.cmdSave->setEnabled(true);
    w.cmdSave->click();
    if (w.isVisible()) static_cast<QDialog&>(w).reject();
    if (logged() == before) return {};
    w.setIdNum(idNum);
    if (!w.Open()) return {};
    w.show();
    QApplication::processEvents();
    // The shares as the reopened window shows them, no slashing between: the saved ones.
    const auto shares = gridShares(w);
    static_cast<QDialog&>(w).reject();
    return shares;
}

}  // namespace

// Every older claim of the demo (a package or not) at every site the demo is made for here, opened
// by the clerk who saved it, slashed down and back again, saved and opened again, gives back the
// shares the demo stored: a slashing never lowers what a later one gives back.
TEST(DemoOlderClaims, EachOlderClaimSlashedDownAndBackThenSavedGivesBackItsStoredShares) {
    for (const char* site : {"", "ZQ", "GWA", "ZURB"}) {
        SCOPED_TRACE(std::string("site ") + (*site ? site : "DEMO"));
        SiteDemo demo(QString::fromLatin1(site));
        ASSERT_TRUE(demo.db().query("SELECT isAllowSlashing FROM Medicare.tbMedHospital").at(0, 0).toBool());
        const db::Recordset claims = demo.db().query(
            "SELECT A.IDNum, P.IDNum IS NULL, coalesce(P.AdmDate, O.AdmDate) < '2009-04-05', A.MedRoomBoard, "
            "A.PatRoomBoard, A.MedDrug, A.PatDrug, A.MedOthers, A.PatOthers, A.MedOR, A.PatOR, A.UserID "
            "FROM Medicare.tbMedActual A "
            "LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum "
            "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum "
            "WHERE substr(A.IDNum, -1) <> 'D' AND coalesce(P.AdmDate, O.AdmDate) < (SELECT "
            "ACRFormsImplementationDate FROM Medicare.tbMedHospital) ORDER BY A.UserID, A.rowid");
        ASSERT_GT(claims.recordCount(), 20);
        QString signedIn;
        int saved = 0;
        for (int c = 0; c < claims.recordCount(); ++c) {
            const QString idNum = claims.at(c, 0).toText();
            const QString clerk = claims.at(c, 11).toText();
            SCOPED_TRACE(idNum.toStdString() + " saved by " + clerk.toStdString());
            if (clerk != signedIn) {
                ASSERT_TRUE(demo.signIn(clerk));
                signedIn = clerk;
            }
            const bool outPatient = claims.at(c, 1).toBool();
            const bool first = claims.at(c, 2).toBool();
            db::Connection& conn = demo.db();
            const auto shares =
                outPatient
                    ? (first ? slashedDownAndBackThenSaved<computation::frmMedComputationOP>(conn, idNum)
                             : slashedDownAndBackThenSaved<computation::frmMedComputationOPNew>(conn, idNum))
                    : (first ? slashedDownAndBackThenSaved<computation::frmMedComputation>(conn, idNum)
                             : slashedDownAndBackThenSaved<computation::frmMedComputationNew>(conn, idNum));
            if (shares.empty()) continue;
            ++saved;
            const db::Recordset now = demo.db().query(
                "SELECT MedRoomBoard, PatRoomBoard, MedDrug, PatDrug, MedOthers, PatOthers, MedOR, PatOR "
                "FROM "
                "Medicare.tbMedActual WHERE IDNum = ?",
                {idNum});
            for (int k = outPatient ? 1 : 0; k < 4; ++k) {
                EXPECT_NEAR(now.at(0, 2 * k).toDouble(), claims.at(c, 3 + 2 * k).toDouble(), 0.005)
                    << "stored insurer, category " << k + 1;
                EXPECT_NEAR(now.at(0, 2 * k + 1).toDouble(), claims.at(c, 4 + 2 * k).toDouble(), 0.005)
                    << "stored patient, category " << k + 1;
                EXPECT_NEAR(shares[k].first, claims.at(c, 3 + 2 * k).toDouble(), 0.005)
                    << "shown insurer, category " << k + 1;
                EXPECT_NEAR(shares[k].second, claims.at(c, 4 + 2 * k).toDouble(), 0.005)
                    << "shown patient, category " << k + 1;
            }
        }
        EXPECT_GT(saved, claims.recordCount() / 2);  // the saves stored, not refused
    }
}

// Every computed claim of the demo obeys the rules its computation does: no category gives the
// insurer more than it billed, the patient pays the rest, and a claim with a single case rate
// asks no more than that case rate's hospital share for the hospital, nor more than its
// professional-fee share for the doctors.
TEST_F(DemoRoad, EveryComputedClaimKeepsWithinItsBillAndItsCaseRate) {
    const db::Recordset wrong = db().query(
        "SELECT A.IDNum FROM Medicare.tbMedActual A LEFT JOIN Medicare.tbMedPackage K ON K.PackageID = "
        "A.PackageID "
        "WHERE A.MedRoomBoard > A.HBRoomBoard + 0.005 OR A.MedDrug > A.HBDrug + 0.005 OR "
        "A.MedOthers > A.HBOthers + 0.005 OR A.MedOR > A.HBOR + 0.005 OR "
        "abs(A.HBDrug - A.MedDrug - A.PatDrug) > 0.005 OR abs(A.HBOthers - A.MedOthers - A.PatOthers) > "
        "0.005 OR "
        "(A.PackageID > 1 AND K.isACR = 1 AND ifnull(A.PackageIDSecondary, 1) = 1 AND "
        " (A.MedRoomBoard + A.MedDrug + A.MedOthers + A.MedOR > (K.Amount - K.PF) * A.FirstMultiplier + "
        "0.005 "
        "  OR (SELECT sum(D.MedicarePF) FROM Medicare.tbMedDoctors D WHERE D.IDNum = A.IDNum) > "
        "     K.PF * A.FirstMultiplier + 0.005))");
    EXPECT_EQ(wrong.recordCount(), 0)
        << (wrong.isEmpty() ? std::string() : wrong.at(0, 0).toText().toStdString());
    EXPECT_GT(db().query("SELECT count(*) FROM Medicare.tbMedActual WHERE PackageID > 1").at(0, 0).toInt(),
              50);
}

// A claim the demo distributed opens ready to save, and its save is not refused: every category
// holds its share, every item at most its bill.
TEST_F(DemoRoad, ADistributedClaimSavesAsItStands) {
    const QStringList claims =
        ids("SELECT DISTINCT IDNum FROM Medicare.Medic_Compensable WHERE isDistribute = 1 ORDER BY IDNum "
            "LIMIT 3");
    ASSERT_FALSE(claims.isEmpty());
    for (const QString& idNum : claims) {
        ScriptedResponder script;
        auto& w = adjustments::frmPHICAmountNew::instance();
        w.setIdNum(idNum);
        w.Form_Load();
        w.show();
        EXPECT_FALSE(w.cmdDistribute->isEnabled());
        // Untouched: nothing is stored, and the clerk is told so.
        script.expectMessage("No amount was changed: nothing was saved.", ui::Answer::Yes);
        w.cmdSave->click();
        EXPECT_TRUE(script.allAnswered()) << idNum.toStdString();
        EXPECT_FALSE(w.isVisible());
    }
}

// The distribution's road on a demo claim: distribute, move an amount from one drug line to
// another, save, open it again, save again and print Parts III and IV.
TEST_F(DemoRoad, ADistributionTypedSavedReopenedSavedAndPrinted) {
    const QString idNum =
        ids("SELECT A.IDNum FROM Medicare.tbMedActual A WHERE A.PackageID > 1 AND A.MedDrug > 0 AND "
            "A.IDNum NOT IN (SELECT IDNum FROM Medicare.Medic_Compensable WHERE isDistribute = 1) AND "
            "(SELECT count(*) FROM Medicare.Medic_Compensable C WHERE C.IDNum = A.IDNum AND C.Position = '2' "
            " AND C.IsCompensable = 0) >= 2 ORDER BY A.rowid LIMIT 1")
            .value(0);
    ASSERT_FALSE(idNum.isEmpty());
    QTemporaryDir program;
    QDir().mkpath(program.filePath("Reports"));
    for (const QString& name : QDir(MEDICARE_REPORTS_DIR).entryList({"*.rpt"}, QDir::Files))
        QFile::copy(QDir(MEDICARE_REPORTS_DIR).filePath(name), program.filePath("Reports/" + name));
    scope_.context().programFolder = program.path();
    auto& w = adjustments::frmPHICAmountNew::instance();
    QTableWidget* g = w.grdPHICAmount;
    const auto number = [&](int r, int c) { return g->item(r, c)->text().toDouble(); };
    w.setIdNum(idNum);
    w.Form_Load();
    w.show();
    w.cmdDistribute->click();
    // A drug line with something to give and another with room to take it.
    int from = -1, to = -1;
    for (int r = 0; r < g->rowCount(); ++r) {
        if (g->item(r, 9)->text() != "DRUGS") continue;
        if (from < 0 && number(r, 8) > 0)
            from = r;
        else if (to < 0 && number(r, 8) < number(r, 5))
            to = r;
    }
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    const double moved = std::min({number(from, 8), number(to, 5) - number(to, 8), 10.0});
    const QString fromAmount = computation::gridAmount(number(from, 8) - moved);
    const QString toAmount = computation::gridAmount(number(to, 8) + moved);
    for (const auto& [row, text] : {std::pair{from, fromAmount}, std::pair{to, toAmount}}) {
        g->setCurrentCell(row, 8);
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    ScriptedResponder script;
    script.expectMessage("Successfully saved!", ui::Answer::No);
    w.cmdSave->click();
    w.Form_Load();  // opened again
    EXPECT_FALSE(w.cmdDistribute->isEnabled());
    EXPECT_EQ(g->item(from, 8)->text(), fromAmount);
    EXPECT_EQ(g->item(to, 8)->text(), toAmount);
    script.expectMessage("No amount was changed: nothing was saved.", ui::Answer::No);
    w.cmdSave->click();
    int printed = 0;
    script.expectMessage("No amount was changed: nothing was saved.", ui::Answer::Yes);
    script.expectModal("frmView", [&](QDialog& d) {
        report::Report* shown = static_cast<reportviewer::frmView&>(d).CRViewer1->ReportSource();
        ASSERT_NE(shown, nullptr);
        printed = 1;
        const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        if (!folder.isEmpty()) shown->writePdf(QDir(folder).filePath("demo-distribution-part34.pdf"));
    });
    w.cmdPart34->click();
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(script.allAnswered());
    const db::Recordset stored = db().query(
        "SELECT sum(PHICAmount), (SELECT MedDrug FROM Medicare.tbMedActual WHERE IDNum = ?1) FROM "
        "Medicare.Medic_Compensable WHERE IDNum = ?1 AND Position = '2' AND isDistribute = 1",
        {idNum});
    EXPECT_NEAR(stored.at(0, 0).toDouble(), stored.at(0, 1).toDouble(), 0.001);
}

// The demo hospital lets the slashing window update charges, so the over-medication window is
// reached from its "Update Charges".
TEST_F(DemoRoad, TheSlashingWindowOffersUpdateCharges) {
    EXPECT_TRUE(scope_.context().settings.isAllowUpdateSlashingCharges);
    EXPECT_EQ(scope_.context().settings.SlashingForm, "1");
    const QString idNum =
        ids("SELECT A.IDNum FROM Medicare.tbMedActual A JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum "
            "ORDER BY A.rowid LIMIT 1")
            .value(0);
    ASSERT_FALSE(idNum.isEmpty());
    ScriptedResponder script;
    script.expectModal("frmSlashing", [](QDialog&) {
        auto& w = adjustments::frmSlashing::instance();
        w.cmdActivate->click();
        EXPECT_TRUE(w.cmdUpdate->isVisible());
        w.cmdExit->click();
    });
    auto& w = adjustments::frmSlashing::instance();
    w.setIdNum(idNum);
    w.setCaseType("O");
    w.setMedType("1");
    w.setPatientType("INPATIENT");
    w.setNewCircularPatient(true);
    w.Show();
    EXPECT_TRUE(script.allAnswered());
}

}  // namespace

// The demo's older claims at their days' limits warn as the clerk opens them, and only those.
TEST_F(DemoRoad, TheOlderWindowsWarnThePatientsAtTheirYearsLimits) {
    struct Case {
        const char* idNum;
        const char* warning;  // empty: none
    };
    for (const Case& k :
         {Case{"8000009", ""}, Case{"8000010", "maximum of 45 days in a year for DodaRuzude."},
          Case{"8100013B", ""}, Case{"8100014B", "maximum of 90 days in a year for DodaRuzude."},
          Case{"8100015B", "maximum of 45 days in a year for OWWA."}}) {
        SCOPED_TRACE(k.idNum);
        GoingOn notices;
        const ui::ResponderScope answering(notices);
        const QString idNum = QString::fromLatin1(k.idNum);
        const bool outPatient = idNum.endsWith(QLatin1Char('B'));
        QDialog& w = outPatient ? static_cast<QDialog&>(computation::frmMedComputationOPNew::instance())
                                : computation::frmMedComputation::instance();
        if (outPatient) {
            auto& op = computation::frmMedComputationOPNew::instance();
            op.setIdNum(idNum);
            ASSERT_TRUE(op.Open());
        } else {
            auto& in = computation::frmMedComputation::instance();
            in.setIdNum(idNum);
            ASSERT_TRUE(in.Open());
        }
        w.show();
        QApplication::processEvents();
        const QStringList warnings = notices.told.filter(QStringLiteral("maximum of"));
        if (*k.warning) {
            ASSERT_EQ(warnings.size(), 1) << notices.told.join(" | ").toStdString();
            EXPECT_TRUE(warnings[0].contains(QString::fromLatin1(k.warning))) << warnings[0].toStdString();
        } else {
            EXPECT_TRUE(warnings.isEmpty()) << warnings.join(" | ").toStdString();
        }
        w.hide();
    }
}

// Every credit memo of the demo made at ZURB (the one site whose computation windows make them),
// on a claim of the older second-generation windows or of the case-rate windows, stands as its
// confirmed memo's save stores it: the memo records the shares credited, the insurer keeps none
// of them nor of the doctors' fees, the patient carries each category's whole bill, and nothing is
// posted to the bill. The fees the memo took are recorded beside it, each of a doctor of the claim
// and within what he billed.
TEST(DemoCreditMemos, EveryCreditMemoStandsBesideSharesOfNothing) {
    SiteDemo demo(QStringLiteral("ZURB"));
    const db::Recordset claims = demo.db().query(
        "SELECT A.IDNum, ifnull(A.MedRoomBoard, 0), ifnull(A.MedDrug, 0), ifnull(A.MedOthers, 0), "
        "ifnull(A.MedOR, 0), ifnull(A.HBRoomBoard, 0) - ifnull(A.PatRoomBoard, 0), ifnull(A.HBDrug, 0) - "
        "ifnull(A.PatDrug, 0), ifnull(A.HBOthers, 0) - ifnull(A.PatOthers, 0), ifnull(A.HBOR, 0) - "
        "ifnull(A.PatOR, 0), ifnull(M.RoomBoard, 0) + ifnull(M.Drug, 0) + ifnull(M.Others, 0) + "
        "ifnull(M.OR_, 0), (SELECT count(*) FROM Billing.tbBillDailyBill B WHERE B.IDNum = A.IDNum AND "
        "B.RevenueID = 'SS') + (SELECT count(*) FROM Billing.tbBillOPDailyOut B WHERE B.IDNum = A.IDNum "
        "AND B.RevenueID = 'SS'), coalesce(P.AdmDate, O.AdmDate), (SELECT ifnull(sum(abs(D.MedicarePF)), 0) "
        "FROM Medicare.tbMedDoctors D WHERE D.IDNum = A.IDNum), (SELECT count(*) FROM Medicare.tbMedDoctors D "
        "WHERE D.IDNum = A.IDNum AND trim(ifnull(D.DocCode, '')) <> ''), (SELECT count(*) FROM "
        "Medicare.tbMedCMDoctor F WHERE F.IdNum = A.IDNum AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedDoctors "
        "D WHERE D.IDNum = A.IDNum AND D.DocCode = F.DoctorID AND ifnull(D.DocType, '') = ifnull(F.DocType, "
        "'') AND (ifnull(D.ActualPF, 0) = 0 OR F.MedicarePF <= D.ActualPF + 0.005))), (SELECT count(*) FROM "
        "Medicare.tbMedCMDoctor F WHERE F.IdNum = A.IDNum AND F.MedicarePF > 0) FROM Medicare.tbMedCM M JOIN "
        "Medicare.tbMedActual A ON A.IDNum = M.IdNum "
        "LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum "
        "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum "
        "WHERE trim(ifnull(M.CMNumber, '')) <> '' AND coalesce(P.AdmDate, O.AdmDate) >= '2009-04-05' "
        "ORDER BY A.IDNum");
    const QString caseRatesFrom =
        demo.db()
            .query("SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital")
            .at(0, 0)
            .toText();
    QStringList memos;
    int underCaseRates = 0;
    int withDoctors = 0;
    int withRecordedFees = 0;
    for (int c = 0; c < claims.recordCount(); ++c) {
        const QString idNum = claims.at(c, 0).toText();
        memos << idNum;
        SCOPED_TRACE(idNum.toStdString());
        for (int k = 1; k <= 8; ++k) EXPECT_NEAR(claims.at(c, k).toDouble(), 0, 0.005) << "column " << k;
        EXPECT_EQ(claims.at(c, 10).toInt(), 0) << "a share posted to the bill";
        EXPECT_NEAR(claims.at(c, 12).toDouble(), 0, 0.005) << "a doctor's fee asked of the insurer";
        withDoctors += claims.at(c, 13).toInt() > 0 ? 1 : 0;
        EXPECT_EQ(claims.at(c, 14).toInt(), 0) << "a recorded fee of no doctor of the claim, or above his bill";
        withRecordedFees += claims.at(c, 15).toInt() > 0 ? 1 : 0;
        underCaseRates += claims.at(c, 11).toText() >= caseRatesFrom ? 1 : 0;
        if (idNum == QLatin1String("8100011B")) {
            EXPECT_GT(claims.at(c, 9).toDouble(), 0) << "what the memo credited";
        }
    }
    EXPECT_TRUE(memos.contains(QStringLiteral("8100011B"))) << memos.join(' ').toStdString();
    EXPECT_GT(underCaseRates, 0) << memos.join(' ').toStdString();
    EXPECT_GT(withDoctors, 0) << memos.join(' ').toStdString();
    EXPECT_GT(withRecordedFees, 0) << memos.join(' ').toStdString();
    // The memo took each claim's doctors' fees, a case-rate claim's among them: none is lost.
    EXPECT_EQ(withRecordedFees, withDoctors) << memos.join(' ').toStdString();
}
