// Two clerks on one claim, each at his own workstation on the one data folder: a save never puts
// back what the other stored since its window opened, nor brings back a claim the other removed;
// it refuses with words and stores nothing. A save nobody raced goes through.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <array>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include <QtTest/QTest>

#include "EntryFixture.h"
#include "adjustments/ItemGrid.h"
#include "adjustments/frmSlashing.h"
#include "adjustments/frmSlashingInfo.h"
#include "adjustments/procedures.h"
#include "claimprint/ReprintWindow.h"
#include "claimprint/frmMedSOAFooter.h"
#include "claimprint/procedures.h"
#include "computation/ComputationOpenings.h"
#include "computation/frmLookUp.h"
#include "computation/frmManualComputation.h"
#include "computation/frmManualComputationRules.h"
#include "computation/frmMedComputationACR.h"
#include "computation/procedures.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "directfiling/form1_rules.h"
#include "directfiling/frmDirect.h"
#include "directfiling/frmForm1Entry.h"
#include "directfiling/procedures.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/procedures.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "payments/frmDeferredClaims.h"
#include "payments/frmDenied.h"
#include "payments/frmDoctorListPatient.h"
#include "payments/frmDoctorServices.h"
#include "payments/frmPHICReceived.h"
#include "payments/frmPayment.h"
#include "payments/frmPaymentBatchEntry.h"
#include "payments/frmPaymentList.h"
#include "payments/frmPettyCash.h"
#include "payments/frmReason.h"
#include "payments/procedures.h"
#include "platform/db/ClaimReceipt.h"
#include "platform/db/ClaimStamp.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/LetterTextEditor.h"
#include "reference/frmDeleteMember.h"
#include "reference/frmDoctorType.h"
#include "reference/procedures.h"
#include "reference/purge_store.h"
#include "shared/CompensableRows.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shell/Links.h"
#include "shell/frmMedicare.h"
#include "rights/UserSetting.h"
#include "shell/ListModel.h"
#include "support/ClerkSteps.h"
#include "support/Property.h"
#include "support/StepFailures.h"
#include "transmittal/procedures.h"
#include <rapidcheck/state.h>

namespace {

using testing_support::typeIntoCell;
using testing_support::typeOver;

const QString kClaim = QStringLiteral("1001");

// Answers every box Yes (a close question) and keeps what was said.
class SaidResponder : public ui::Responder {
  public:
    QStringList said;
    ui::Answer message(const ui::MessageRequest& request) override {
        said << request.text;
        return request.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return QDialog::Rejected; }
};

// Runs a script inside the first modal window shown, rejects any window it opens (a report),
// answers every box Yes and keeps what was said.
class InsideResponder : public SaidResponder {
  public:
    std::function<void(QDialog&)> inside;
    int showModal(QDialog& d) override {
        if (!inside) return QDialog::Rejected;
        const auto script = std::move(inside);
        inside = nullptr;
        d.setResult(QDialog::Rejected);
        d.show();
        QApplication::processEvents();
        script(d);
        if (d.isVisible()) d.hide();
        return d.result();
    }
    bool saidAny(const QString& words) const {
        return std::any_of(said.begin(), said.end(), [&](const QString& s) { return s.contains(words); });
    }
};

// Types into a box and presses Enter, as the clerk does.
void typeEnter(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// The payment entry asked for a new payment of the claim, as the payment list opens it.
payments::frmPayment& paymentEntryOnTheClaim() {
    auto& w = payments::frmPayment::instance();
    w.setEntryMode(1);
    w.setIdNum(kClaim);
    w.setPayment(0);
    w.setORNumber(QString());
    w.setDatePaid(QDate(2024, 4, 1));
    w.setPaymentOrder(QString());
    return w;
}

class TwoClerks : public EntryFixture {
  public:
    TwoClerks()
        : second_(context(), folder(), QStringLiteral("CLERK2"),
                  [](db::ProcedureRegistry& r) { registerClerksProcedures(r); }) {
        registerClerksProcedures(db().procedures(), false);
        // Both workstations as start-up leaves them with the supervisor's sign-off off (it has
        // tests of its own): the purging window's tag and delete go through.
        const auto signOffOff = [] {
            shared::app().settings.isAllowUserVerification = false;
            shared::app().settings.isUserVerified = true;
        };
        signOffOff();
        second_.at(signOffOff);
        // The insurer's receipt the payment windows post under.
        db().execute(QStringLiteral(
            "INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount) VALUES "
            "('OR100', '2024-04-01 10:00:00', 'CP', 'PHIC', 1000000)"));
    }
    // What both workstations run besides the entry: the computation and the payment windows'
    // procedures (the fixture registered the entry's own for the first).
    static void registerClerksProcedures(db::ProcedureRegistry& r, bool entryToo = true) {
        if (entryToo) {
            reportviewer::registerProcedures(r);
            entry::registerEntryProcedures(r);
            reference::registerReferenceProcedures(r);
        }
        computation::registerProcedures(r);
        adjustments::registerAdjustmentProcedures(r);
        payments::registerPaymentProcedures(r);
        transmittal::registerTransmittalProcedures(r);
    }

    // Runs a step at a clerk's workstation: 0 the fixture's, 1 the second one.
    template <class Step>
    decltype(auto) at(int clerk, Step&& step) {
        if (clerk == 0) {
            shared::UseContext use(context());
            return step();
        }
        return second_.at(std::forward<Step>(step));
    }
    db::ClaimStamp stored() { return db::takeClaimStamp(db(), kClaim); }
    QString payments() { return one("SELECT count(*) FROM Medicare.tbMedPayment WHERE IDNum = '1001'"); }
    // A clerk posts a payment of the claim in the payment entry, as the payment list opens it: types
    // the receipt and a room and board share and saves.
    void pay(int clerk) {
        InsideResponder r;
        at(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = paymentEntryOnTheClaim();
            r.inside = [&](QDialog&) {
                typeEnter(w.txtPayment, QStringLiteral("OR100"));
                typeEnter(w.txtRoomBoard, QStringLiteral("100.00"));
                if (w.cmdSave->isEnabled()) w.cmdSave->click();
            };
            ui::showModal(w);
        });
    }
    // The claim paid, then purged by the second clerk in the purging window.
    void purgedByTheSecondClerk() {
        if (payments() == QLatin1String("0")) pay(1);
        second_.at([] {
            SaidResponder quiet;
            ui::ResponderScope scope(quiet);
            ASSERT_TRUE(testing_support::purgeInPurgingWindow(kClaim));
        });
    }
    // Claim 1001 entered by the first clerk, as the window starts it.
    void entered() {
        auto w = open(kClaim);
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }

    testing_support::SecondWorkstation second_;
};

// A step's choice, every value as likely at every length of sequence: RapidCheck scales a range
// by the sequence's size, so that below half its nominal size the second clerk would never act.
template <class T>
T pick(const rc::Gen<T>& g) {
    return *rc::gen::resize(rc::kNominalSize, g);
}

// Whether a claim is stored as a stamp says.
bool same(const db::ClaimStamp& a, const db::ClaimStamp& b) {
    return a.onFile == b.onFile && a.digest == b.digest;
}

// ---- Named cases

// The first clerk saves his typing; the second, whose window opened before and who typed
// nothing, presses Save: refused, and the first clerk's footer, admitting diagnosis and
// diagnosis stay. In every generation of the entry.
TEST_F(TwoClerks, AStaleWindowOfEveryGenerationIsRefusedAndStoresNothing) {
    entered();
    using Opener = std::function<std::unique_ptr<entry::EntryWindow>()>;
    const std::vector<std::pair<const char*, Opener>> generations = {
        {"case rate", [this] { return std::unique_ptr<entry::EntryWindow>(open(kClaim)); }},
        {"second", [this] { return std::unique_ptr<entry::EntryWindow>(openSecond(kClaim)); }},
        {"first", [this] { return std::unique_ptr<entry::EntryWindow>(openFirst(kClaim)); }}};
    for (const auto& [name, opener] : generations) {
        SCOPED_TRACE(name);
        auto first = opener();
        auto stale = second_.at(opener);
        typeOver(*first->txtFooter, QStringLiteral("CLAIM FILED LATE: %1").arg(QLatin1String(name)));
        typeOver(*first->txtAdmDx, QStringLiteral("DENGUE"));
        typeIntoCell(*first->geDx, 3, 1, QStringLiteral("ANEMIA"));
        first->cmdSave_Click();
        ASSERT_TRUE(first->blnEntrySaved);
        const db::ClaimStamp before = stored();

        SaidResponder r;
        ui::ResponderScope scope(r);
        second_.at([&] { stale->cmdSave_Click(); });
        ASSERT_EQ(r.said.size(), 1);
        EXPECT_EQ(r.said[0], db::claimChangedWords());
        EXPECT_FALSE(stale->blnEntrySaved);
        EXPECT_TRUE(same(stored(), before));
        EXPECT_EQ(one("SELECT FooterRemarks FROM Medicare.tbMedFooterRemarks WHERE IDNum = '1001'"),
                  QStringLiteral("CLAIM FILED LATE: %1").arg(QLatin1String(name)));
        EXPECT_EQ(one("SELECT AdmittingDiagnosis FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "DENGUE");
        EXPECT_EQ(one("SELECT Diagnosis FROM Medicare.tbMedDiagnosis WHERE IDNum = '1001' AND DiagID = '3'"),
                  "ANEMIA");

        // Reopened, the second clerk sees the change and saves his own.
        auto fresh = second_.at(opener);
        EXPECT_EQ(fresh->txtAdmDx->text(), "DENGUE");
        typeOver(*fresh->txtAdmDx, QStringLiteral("FEVER"));
        second_.at([&] { fresh->cmdSave_Click(); });
        EXPECT_TRUE(fresh->blnEntrySaved);
        EXPECT_EQ(one("SELECT AdmittingDiagnosis FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "FEVER");
    }
}

// A claim another clerk purged while the window was open: the save refuses and brings nothing
// of the claim back; its print neither stores nor prints.
TEST_F(TwoClerks, AClaimPurgedWhileTheWindowIsOpenIsNotSavedBack) {
    entered();
    auto w = open(kClaim);
    purgedByTheSecondClerk();
    ASSERT_FALSE(stored().onFile);
    SaidResponder r;
    ui::ResponderScope scope(r);
    w->cmdSave_Click();
    w->cmdPrint_Click();
    ASSERT_EQ(r.said.size(), 2);
    EXPECT_EQ(r.said[0], db::claimRemovedWords());
    EXPECT_EQ(r.said[1], db::claimRemovedWords() + QStringLiteral(" Form II was not printed."));
    EXPECT_FALSE(stored().onFile);
    EXPECT_TRUE(printed.empty());
}

// A claim another clerk paid and purged, then opened from a list read before the purge: every
// window that opens a claim says it was removed and stores nothing, so the claim is not filed
// again beside its kept debit. As the program opens it (shown: it closes at once) and as a window
// left on the screen would save it.
TEST_F(TwoClerks, AClaimPaidAndPurgedIsNotOpenedAndNotFiledAgain) {
    shell::installLinks();
    entered();
    purgedByTheSecondClerk();
    const db::ClaimStamp purged = stored();
    ASSERT_FALSE(purged.onFile);
    const QString kept =
        QStringLiteral("SELECT count(*) FROM Medicare.tbMedPurgedClaim WHERE IDNum = '1001'");
    ASSERT_EQ(one(kept), "1");
    const QString notOpened = db::claimRemovedWords(QStringLiteral("it was not opened."));
    using Opener = std::function<std::unique_ptr<entry::EntryWindow>()>;
    using Shower = std::function<int()>;
    const std::vector<std::tuple<const char*, Opener, Shower>> generations = {
        {"case rate", [this] { return std::unique_ptr<entry::EntryWindow>(open(kClaim)); },
         [] { return entry::frmEntryACR::showFor(kClaim); }},
        {"second", [this] { return std::unique_ptr<entry::EntryWindow>(openSecond(kClaim)); },
         [] { return entry::frmEntry::showFor(kClaim); }},
        {"first", [this] { return std::unique_ptr<entry::EntryWindow>(openFirst(kClaim)); },
         [] { return entry::frmOldEntry::showFor(kClaim); }}};
    for (const auto& [name, opener, shower] : generations) {
        SCOPED_TRACE(name);
        InsideResponder r;
        ui::ResponderScope scope(r);
        bool closed = false;
        r.inside = [&](QDialog& d) { closed = !d.isVisible(); };
        EXPECT_EQ(shower(), QDialog::Rejected);
        EXPECT_TRUE(closed);
        EXPECT_EQ(r.said, QStringList{notOpened});

        r.said.clear();
        auto w = opener();
        w->cmdSave->click();
        EXPECT_EQ(r.said, (QStringList{notOpened, db::claimRemovedWords()}));
        EXPECT_FALSE(w->blnEntrySaved);
        EXPECT_TRUE(same(stored(), purged));
        EXPECT_EQ(one(kept), "1");
    }
    // The computation's manual allocation, opened from a computation window left open.
    SaidResponder r;
    ui::ResponderScope scope(r);
    computation::openings().manualAllocation(
        {QStringLiteral("PNEUMONIA I"), {}, 32000, QStringLiteral("PNEUMONIA I"), kClaim});
    EXPECT_EQ(r.said, QStringList{db::claimRemovedWords(QStringLiteral("its allocation was not opened."))});
    EXPECT_TRUE(same(stored(), purged));
}

// Found by the generated orders: the entry window open while the claim is computed (a case rate
// picked there) and then saved untouched is refused, stores nothing, and says why.
TEST_F(TwoClerks, AnEntryOpenedBeforeTheClaimWasComputedIsNotSavedOverTheComputation) {
    entered();
    auto w = open(kClaim);
    // The other clerk computes the claim at his own workstation.
    second_.at([] {
        SaidResponder quiet;
        ui::ResponderScope scope(quiet);
        auto& computing = computation::frmMedComputationACR::instance();
        computing.setIdNum(kClaim);
        ASSERT_TRUE(computing.Open());
        computing.show();
        QComboBox* list = computing.cmbpackage[0];
        const int at = list->findText(QStringLiteral("PNEUMONIA I"));
        ASSERT_GE(at, 0);
        list->setCurrentIndex(at);
        emit list->activated(at);
        ASSERT_TRUE(computing.cmdSave->isEnabled());
        computing.cmdSave->click();
    });
    const db::ClaimStamp computed = stored();
    ASSERT_EQ(one("SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = '1001'"), "1");
    SaidResponder r;
    ui::ResponderScope scope(r);
    w->cmdSave->click();
    EXPECT_FALSE(w->blnEntrySaved);
    EXPECT_TRUE(same(stored(), computed));
    EXPECT_EQ(r.said, QStringList{db::claimChangedWords()});
}

// The other clerk saves the claim's computation again, untouched, a second later: it stamps the
// doctors' fees with the time of its save, which is no change of the claim. The entry window open
// meanwhile saves.
TEST_F(TwoClerks, AnotherClerksUntouchedComputationSaveRefusesNoWindow) {
    entered();
    const auto computeAt = [this](bool pick) {
        second_.at([pick] {
            SaidResponder quiet;
            ui::ResponderScope scope(quiet);
            auto& computing = computation::frmMedComputationACR::instance();
            computing.setIdNum(kClaim);
            ASSERT_TRUE(computing.Open());
            computing.show();
            QComboBox* list = computing.cmbpackage[0];
            if (pick) {
                const int at = list->findText(QStringLiteral("PNEUMONIA I"));
                ASSERT_GE(at, 0);
                list->setCurrentIndex(at);
                emit list->activated(at);
            }
            ASSERT_TRUE(computing.cmdSave->isEnabled());
            computing.cmdSave->click();
            ASSERT_TRUE(computing.SavedEntry()) << quiet.said.join(" | ").toStdString();
            computing.blnCloseWithoutPrompt = true;
            computing.close();
        });
    };
    computeAt(true);
    const QString fees = QStringLiteral(
        "SELECT group_concat(SavedDate, ' ') FROM Medicare.tbMedActualDoctor WHERE IDNum = '1001'");
    const QString savedAt = one(fees);
    auto w = open(kClaim);
    QTest::qWait(1100);
    computeAt(false);
    EXPECT_NE(one(fees), savedAt) << "the untouched save stamps the doctors' fees anew";
    SaidResponder r;
    ui::ResponderScope scope(r);
    typeOver(*w->txtFooter, QStringLiteral("MINE"));
    w->cmdSave->click();
    EXPECT_TRUE(w->blnEntrySaved) << r.said.join(" | ").toStdString();
    EXPECT_EQ(one("SELECT FooterRemarks FROM Medicare.tbMedFooterRemarks WHERE IDNum = '1001'"), "MINE");
}

// A claim never names a member or an employer another clerk removed. The first clerk looks up a
// member nothing names yet (or picks an employer nobody names) in the entry window or the Form 1
// window; the second clerk deletes him in the delete window at his own workstation; the first
// clerk's save is refused with words and stores nothing, and his next save enters him anew as the
// boxes show him. The other order: the save goes through as before and the delete is refused, the
// member kept. The delete and the save never both succeed.
TEST_F(TwoClerks, AClaimNeverNamesAMemberOrEmployerAnotherClerkRemoved) {
    directfiling::registerForm1Procedures(db().procedures());
    const QString member = QStringLiteral("797979797979");
    const QString employer = QStringLiteral("E-79");
    // The second clerk deletes the member (or the employer) as the delete window shows him;
    // whether he was deleted.
    const auto deletedBySecondClerk = [&](bool members, const QString& key) {
        return second_.at([&] {
            SaidResponder r;
            ui::ResponderScope scope(r);
            auto& w = reference::frmDeleteMember::instance();
            w.setDeleteType(members);
            w.Form_Load();
            w.txtSearch->clear();
            QTest::keyClicks(w.txtSearch, key);
            for (int row = 0; row < w.flexMSHList->rowCount(); ++row)
                if (w.flexMSHList->item(row, 0) && w.flexMSHList->item(row, 0)->text() == key)
                    w.flexMSHList->setCurrentCell(row, 0);
            w.cmdDelete->click();
            return shared::app()
                .db()
                .query(members ? QStringLiteral("SELECT 1 FROM Medicare.tbMedMember WHERE MemberNumber = ?")
                               : QStringLiteral("SELECT 1 FROM Medicare.tbMedEmployer WHERE EmployerNum = ?"),
                       {key})
                .isEmpty();
        });
    };
    struct Window {
        const char* name;
        // Opens the window on the claim and looks up the member (and the employer, `pickEmployer`).
        std::function<std::shared_ptr<void>(bool pickEmployer)> open;
        // Presses what saves (Form 1: "Save/Check MDR").
        std::function<void(const std::shared_ptr<void>&)> save;
        const char* claimMemberSql;  // what the claim names, member/employer
    };
    const std::vector<Window> windows = {
        {"entry",
         [&](bool pickEmployer) {
             std::shared_ptr<entry::frmEntryACR> w = open(kClaim);
             typeEnter(w->txtMemNumber, member);
             if (pickEmployer) typeEnter(w->txtEmplrNumber, employer);
             return std::static_pointer_cast<void>(w);
         },
         [](const std::shared_ptr<void>& w) { static_cast<entry::frmEntryACR*>(w.get())->cmdSave->click(); },
         "SELECT MemberNumber || '/' || ifnull(EmployerNum, '') FROM Medicare.tbMedPatient WHERE IDNum = "
         "'1001'"},
        {"Form 1",
         [&](bool pickEmployer) {
             shared::app().state.Form1HospNum = kClaim;
             shared::app().state.Form1IdNum = kClaim;
             auto w = std::make_shared<directfiling::frmForm1Entry>();
             w->setAttribute(Qt::WA_DeleteOnClose, false);
             w->Form_Load();
             w->show();
             typeEnter(w->txtMemNumber, member);
             if (pickEmployer) typeEnter(w->txtEmplrNumber, employer);
             return std::static_pointer_cast<void>(w);
         },
         [](const std::shared_ptr<void>& w) {
             static_cast<directfiling::frmForm1Entry*>(w.get())->cmdCheckMDR->click();
         },
         "SELECT F.MemberNumber || '/' || ifnull(M.EmployerNum, '') FROM Medicare.tbMedForm1 F LEFT JOIN "
         "Medicare.tbMedMember M ON M.MemberNumber = F.MemberNumber WHERE F.IDNum = '1001'"},
    };
    enum class Removed { Nobody, Member, Employer };
    for (const Window& window : windows) {
        for (Removed removed : {Removed::Nobody, Removed::Member, Removed::Employer}) {
            SCOPED_TRACE(std::string(window.name) + " / removed " +
                         std::to_string(static_cast<int>(removed)));
            db().executeScript(
                "DELETE FROM Medicare.tbMedPatient; DELETE FROM Medicare.tbMedRelationship; "
                "DELETE FROM Medicare.tbMedForm1; DELETE FROM Medicare.tbMedMember WHERE MemberNumber = "
                "'797979797979'; DELETE FROM Medicare.tbMedEmployer WHERE EmployerNum = 'E-79';"
                "INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, BirthDate) "
                "VALUES ('797979797979', 1, 'REYES', 'ANA', '1970-02-03 00:00:00');"
                "INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) VALUES "
                "('E-79', 'ACME FOODS', 'CALAMBA');");
            SaidResponder r;
            ui::ResponderScope scope(r);
            const bool pickEmployer = removed != Removed::Member;
            const std::shared_ptr<void> w = window.open(pickEmployer);
            const QString named = member + (pickEmployer ? "/" + employer : QString());
            if (removed == Removed::Nobody) {
                window.save(w);
                EXPECT_TRUE(one(window.claimMemberSql).startsWith(named))
                    << one(window.claimMemberSql).toStdString() << r.said.join(" | ").toStdString();
                // The claim names him: his delete is refused, he stays.
                EXPECT_FALSE(deletedBySecondClerk(true, member));
                EXPECT_FALSE(deletedBySecondClerk(false, employer));
                continue;
            }
            ASSERT_TRUE(deletedBySecondClerk(removed == Removed::Member,
                                             removed == Removed::Member ? member : employer));
            window.save(w);
            const QString words =
                removed == Removed::Member
                    ? "Member 797979797979 was removed by another clerk since this window showed him"
                    : "Employer E-79 was removed by another clerk since this window showed it";
            EXPECT_TRUE(std::any_of(r.said.begin(), r.said.end(), [&](const QString& s) {
                return s.contains(words);
            })) << r.said.join(" | ").toStdString();
            EXPECT_FALSE(one(window.claimMemberSql).startsWith(member));
            EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedMember WHERE MemberNumber = '797979797979'"),
                      removed == Removed::Member ? "0" : "1");
            // Told, the clerk saves again: the one removed is entered anew as the boxes show him.
            window.save(w);
            EXPECT_TRUE(one(window.claimMemberSql).startsWith(named))
                << one(window.claimMemberSql).toStdString();
            EXPECT_EQ(
                one("SELECT LastName || '/' || FirstName FROM Medicare.tbMedMember WHERE MemberNumber = "
                    "'797979797979'"),
                "REYES/ANA");
            if (pickEmployer) {
                EXPECT_EQ(one("SELECT EmployerName FROM Medicare.tbMedEmployer WHERE EmployerNum = 'E-79'"),
                          "ACME FOODS");
            }
        }
    }
}

// ---- Generated orders of two clerks' steps

// What the claim holds, as the test reads it itself: whether it is on file, and the rows the
// clerks' saves write, without who stored them and when, the print marks and the flags a window
// stores the moment they are ticked. Whether another clerk stored a change after a window opened is
// judged on this, never by asking the program's own check.
struct Held {
    bool onFile = false;
    QString values;
};

bool same(const Held& a, const Held& b) { return a.onFile == b.onFile && a.values == b.values; }

// The rows of `after` that `before` holds otherwise, for a failure's message.
std::string movedRows(const Held& before, const Held& after) {
    const QStringList was = before.values.split(u'\n');
    std::string moved;
    for (const QString& line : after.values.split(u'\n'))
        if (!was.contains(line)) moved += "\n  now " + line.toStdString();
    for (const QString& line : was)
        if (!after.values.split(u'\n').contains(line)) moved += "\n  was " + line.toStdString();
    return moved;
}

// The property's access to the fixture (the commands run outside the test's body).
class TwoClerksOrders : public TwoClerks {
  public:
    // `withAllocation`: the claim's manual allocation too (its rows with no bill line), from which a
    // computation spreads its shares; the allocation window checks each of its items by itself.
    Held stampNow(bool withAllocation = true) { return stampOf(kClaim, withAllocation); }
    // The same of another claim of the hospital.
    Held stampOf(const QString& idNum, bool withAllocation = false) {
        static const QStringList tables = {"tbMedPatient",
                                           "tbMedActual",
                                           "tbMedActual_Package",
                                           "tbMedActualDoctor",
                                           "tbMedDoctors",
                                           "tbMedDiagnosis",
                                           "tbMedFooterRemarks",
                                           "tbMedClaim",
                                           "tbMedClaimEntry",
                                           "tbMedConfinementInfo",
                                           "tbMedCM",
                                           "tbMedPayment",
                                           "tbMedDoctorPFPayment",
                                           "tbMedDenied",
                                           "tbMedForm1",
                                           "tbMedPettyCash",
                                           "tbMedRelationship",
                                           "tbMedLateSubmission",
                                           "tbMedPatientCase",
                                           "tbMedicOutDischarges",
                                           "Medic_Compensable"};
        static const QStringList whoAndWhen = {
            "userid",        "datesaved",       "updateuserid",       "computeddate",   "updatedate",
            "countprinting", "isfiled",         "trackingnumber",     "isform2printed", "form2printed",
            "forpurging",    "isletterprinted", "isletterprintedrth", "saveddate",      "cmdate"};
        Held held;
        held.onFile = one("SELECT (SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = ?) + "
                          "(SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = ?)",
                          {idNum, idNum}) != "0";
        for (const QString& table : tables) {
            if (db().query(QStringLiteral("SELECT 1 FROM Medicare.sqlite_schema WHERE type = 'table' AND "
                                          "name = ? COLLATE NOCASE"),
                           {table})
                    .isEmpty())
                continue;
            const db::Recordset rs =
                db().query(QStringLiteral("SELECT * FROM Medicare.%1 WHERE IDNum = ?").arg(table), {idNum});
            QStringList rows;
            for (int r = 0; r < rs.recordCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < rs.columnCount(); ++c)
                    if (!whoAndWhen.contains(rs.columns().at(c).toLower()))
                        cells << rs.columns().at(c) + u'=' +
                                     (rs.at(r, c).isNull() ? QStringLiteral("~") : rs.at(r, c).toText());
                rows << cells.join(u'|');
            }
            rows.sort();
            held.values += table + u':' + rows.join(u';') + u'\n';
        }
        if (withAllocation)
            held.values +=
                QStringLiteral("allocation:") +
                one("SELECT group_concat(Code || '/' || RevenueID || '/' || ifnull(LocationID, '') || "
                    "'=' || Amount, ';') FROM (SELECT * FROM Medicare.Medic_DumpCompensable WHERE "
                    "IDNum = '1001' AND RefNum IS NULL AND SlashedDate IS NULL ORDER BY Code, "
                    "RevenueID, LocationID, Amount)");
        return held;
    }
    // The entry window of a generation (0 the case-rate one, 1 the second, 2 the first) opened at a
    // clerk's workstation.
    std::unique_ptr<entry::EntryWindow> openAt(int clerk, int generation = 0) {
        return at(clerk, [&]() -> std::unique_ptr<entry::EntryWindow> {
            if (generation == 1) return openSecond(kClaim);
            if (generation == 2) return openFirst(kClaim);
            return open(kClaim);
        });
    }
    template <class Step>
    void atClerk(int clerk, Step&& step) {
        at(clerk, std::forward<Step>(step));
    }
    QString footerStored() {
        const QString f = one("SELECT FooterRemarks FROM Medicare.tbMedFooterRemarks WHERE IDNum = '1001'");
        return f == QLatin1String("<none>") ? QString() : f;
    }
    // Both clerks may enter and compute claims ("Data Entry", "DodaRuzude Data Entry", "Automatic
    // Computation") and tag a claim's receipt
    // on their own ("Individual Tagging"), each shown and granted, their main windows signed in with
    // those rights.
    void mainWindows() {
        for (const int menu : {1, 3, 4, 9}) {
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMenu (MenuID, Status) SELECT ?, 1 WHERE NOT "
                                        "EXISTS (SELECT 1 FROM Medicare.tbMedMenu WHERE MenuID = ?)"),
                         {menu, menu});
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) "
                                        "VALUES ('CLERK1', ?, 1), ('CLERK2', ?, 1)"),
                         {menu, menu});
        }
        for (int clerk : {0, 1})
            at(clerk, [] {
                shell::frmMedicare::connectRights();
                rights::Setting().runSequence();
                shell::frmMedicare::instance().show();
            });
    }
    // The clerk opens the receipt window on the claim from his main window: the transmitted tab,
    // the claim's number searched, its row picked, "Individual Tagging" pressed. Whether the list
    // showed the claim and the menu was there to press (the window comes up through the clerk's
    // responder).
    bool receiptFromTheMenu(int clerk) {
        return at(clerk, [] {
            shell::frmMedicare& w = shell::frmMedicare::instance();
            w.ssTabMed->setCurrentIndex(4);
            if (!w.optPT[0]->isChecked()) w.optPT[0]->click();
            typeOver(*w.txtSearch[4], kClaim);
            QTest::keyClick(w.txtSearch[4], Qt::Key_Return);
            const shell::ListModel& list = w.listModel(4);
            int row = -1;
            for (int r = 0; r < list.resultRows() && row < 0; ++r)
                if (list.text(r, 4).trimmed() == kClaim) row = r;
            if (row < 0) return false;
            w.flexMSHList[4]->setCurrentIndex(list.index(row, 0));
            w.flexMSHList_Click(4);
            QAction* tagging = w.action(QStringLiteral("mnuPHICReceived"));
            if (!tagging || !tagging->isVisible() || !tagging->isEnabled()) return false;
            tagging->trigger();
            return true;
        });
    }
    // The clerk opens a claim from his main window's posted list: its kind of patient (0 in-patient,
    // 1 out-patient, 2 direct filer), its number searched, its row picked, "DodaRuzude Data Entry"
    // pressed (the window comes up through the clerk's responder). Whether the list showed the claim.
    bool dataEntryFromTheList(int clerk, const QString& idNum, int kind) {
        return at(clerk, [&] {
            shell::frmMedicare& w = shell::frmMedicare::instance();
            w.ssTabMed->setCurrentIndex(4);
            if (!w.optPT[kind]->isChecked()) w.optPT[kind]->click();
            typeOver(*w.txtSearch[4], idNum);
            QTest::keyClick(w.txtSearch[4], Qt::Key_Return);
            const shell::ListModel& list = w.listModel(4);
            int row = -1;
            for (int r = 0; r < list.resultRows() && row < 0; ++r)
                if (list.text(r, 4).trimmed() == idNum) row = r;
            if (row < 0) return false;
            w.flexMSHList[4]->setCurrentIndex(list.index(row, 0));
            w.flexMSHList_Click(4);
            QAction* dataEntry = w.action(QStringLiteral("mnuMedicareDataEntry"));
            if (!dataEntry || !dataEntry->isEnabled()) return false;
            dataEntry->trigger();
            return true;
        });
    }
    // The clerk computes an out-patient visit from his main window: the out-patient tab, the
    // visit's number typed in the search box with Enter, its row picked, "Automatic Computation"
    // pressed (the window comes up through the clerk's responder). Whether the list showed it.
    bool computationFromTheList(int clerk, const QString& idNum) {
        return at(clerk, [&] {
            shell::frmMedicare& w = shell::frmMedicare::instance();
            w.ssTabMed->setCurrentIndex(1);
            // The visits registered before today.
            if (!w.optPast->isChecked()) w.optPast->click();
            QString number = idNum;
            number.chop(1);  // the list finds a visit by its number, without its letter
            typeOver(*w.txtSearch[1], number);
            QTest::keyClick(w.txtSearch[1], Qt::Key_Return);
            const shell::ListModel& list = w.listModel(1);
            int row = -1;
            for (int r = 0; r < list.resultRows() && row < 0; ++r)
                if (list.text(r, 1).trimmed() == idNum) row = r;
            if (row < 0) return false;
            w.flexMSHList[1]->setCurrentIndex(list.index(row, 0));
            w.flexMSHList_Click(1);
            QAction* compute = w.action(QStringLiteral("mnuAutomaticComputation"));
            if (!compute || !compute->isEnabled()) return false;
            compute->trigger();
            return true;
        });
    }
    QString admittingStored() {
        return one("SELECT ifnull(AdmittingDiagnosis, '') FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
    }
    // The claim's two operating-room items (billed 2,000.00 and 1,500.00) among the charge lines
    // the hospital prepared for its package, the Form 1 filed for its member earlier, and the
    // member's two confinements in other hospitals; the case rate's illness the look-up finds.
    void prepareAllocationAndForm1() {
        for (int clerk : {0, 1})
            at(clerk, [] { directfiling::registerForm1Procedures(shared::app().db().procedures()); });
        db().executeScript(QStringLiteral(
            "INSERT OR IGNORE INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, LGRP) VALUES ('OR', "
            "'Operating Room', 'O');"
            "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount, Quantity) VALUES "
            "('1001', 'OR', 'O1', 2000, 1), ('1001', 'OR', 'O2', 1500, 1);"
            "INSERT INTO Medicare.medic_dumptable (IDNum, RevenueID, Code, Position) VALUES "
            "('1001', 'OR', 'O1', '4'), ('1001', 'OR', 'O2', '4');"
            "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Form1User, Form1date) VALUES "
            "('1001', '01-0512345678', 'CLERK1', '2024-03-02 10:00:00');"
            "INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, ConfinementPeriod, "
            "HospitalName, RoomAndBoard, Drugs, Others, ORFee) VALUES "
            "('01-0512345678', 1, '01/02/2023-01/05/2023', 'H-ONE', 100, 0, 0, 0), "
            "('01-0512345678', 2, '02/02/2023-02/05/2023', 'H-TWO', 200, 0, 0, 0);"
            // The case rate's illness, which the computation's look-up finds.
            "INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) VALUES "
            "('J18.9', 'PNEUMONIA, UNSPECIFIED ORGANISM', 12);"));
    }
    // The claim's allocations by item code, in centavos (an item without one is left out): the
    // allocation's own rows, not a slashing copy of the same items.
    std::map<QString, long long> allocations() {
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT Code, CAST(round(sum(Amount) * 100) AS INTEGER) FROM "
                           "Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND RevenueID = 'OR' AND %1 "
                           "GROUP BY Code")
                .arg(shared::allocationRows()));
        std::map<QString, long long> amounts;
        for (int r = 0; r < rs.recordCount(); ++r)
            if (const long long cents = rs.at(r, 1).toInt(); cents != 0)
                amounts[rs.at(r, 0).toText()] = cents;
        return amounts;
    }
    // The hospital's other claims the clerks reach: direct filer "9000001D" (its member, two
    // diagnoses, amounts and doctors), entered in the direct window; out-patient visit "2001B" with
    // its pharmacy and laboratory bill, computed in the out-patient computation window.
    void prepareSideClaims() {
        db().executeScript(QStringLiteral(
            "INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, MiddleName, Sex, AdmDate, DcrDate, "
            "MemberNumber, MemberType, Condition, CaseType, IsPTB, Age, Street, Barangay, ZipCode, "
            "isTBDotsPatient, AdmittingDiagnosis, EmployerNum) VALUES "
            "('9000001D', 'SANTOS', 'MARIA', 'LIM', 'F', '2024-03-01 08:30:00', '2024-03-05 14:00:00', "
            "'01-0512345678', '1', 'D', 'I', 0, '43', '12 RIZAL ST', 'SAN ROQUE', '4027', 1, 'FEVER', 'E-9');"
            "INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) VALUES "
            "('9000001D', '1', 'PNEUMONIA', 'J18.9'), ('9000001D', '2', 'HYPERTENSION', 'I10');"
            "INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, HospitalClaimRoomBoard, "
            "HospitalClaimDrug, PatientClaimDrug) VALUES ('9000001D', 3000, 4500.5, 0, 12.5, 4488);"
            "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF, PatientPF, "
            "DoctorName) VALUES ('9000001D', 'D1', 'P', 3000, 12.5, 0, 'REYES, JOSE'), "
            "('9000001D', 'D2', 'S', 1500, 1200, 300, 'CRUZ, ANA');"
            "INSERT OR IGNORE INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, LGRP) VALUES "
            "('PH', 'Pharmacy', 'D'), ('LB', 'Laboratory', 'L');"
            "INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES "
            "('2001B', 'PH', 'D1', 2000), ('2001B', 'LB', 'L1', 1000);"
            "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('2001B', 'H2', '1');"
            "INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES "
            "('2009-01-01 00:00:00', '1', 'O', 800, 2500, 1500), ('2009-01-01 00:00:00', '1', 'I', 1000, 4000, "
            "2000);"));
        for (int clerk : {0, 1})
            at(clerk, [] { directfiling::registerAllDirectFilingProcedures(shared::app().db().procedures()); });
        // The filer as the direct window stores it.
        SaidResponder quiet;
        ui::ResponderScope scope(quiet);
        directfiling::frmDirect w;
        w.setIdNum(QStringLiteral("9000001D"));
        w.Form_Load();
        w.cmdSave_Click();
        EXPECT_TRUE(w.isSaved) << quiet.said.join(" | ").toStdString();
    }
    // The member's confinements in other hospitals by order number: "name:room and board".
    std::map<int, QString> confinements() {
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT OrderNum, HospitalName || ':' || printf('%.2f', RoomAndBoard) FROM "
                           "Medicare.tbPHICOtherHospital WHERE MemberNumber = '01-0512345678'"));
        std::map<int, QString> rows;
        for (int r = 0; r < rs.recordCount(); ++r) rows[rs.at(r, 0).toInt()] = rs.at(r, 1).toText();
        return rows;
    }
    void TestBody() override {}
};

// Answers every box as its default, keeps what was said, and works the slashing window when it
// is shown: activates the claim's items and cuts or restores the first of them, then closes it.
class SlashingClerk : public SaidResponder {
  public:
    int showModal(QDialog& d) override {
        auto* slashing = dynamic_cast<adjustments::frmSlashing*>(&d);
        if (!slashing) return QDialog::Rejected;
        d.setResult(QDialog::Rejected);
        d.show();
        QApplication::processEvents();
        for (int press = 0;
             press < 2 && slashing->cmdActivate->isVisible() && slashing->cmdActivate->isEnabled(); ++press)
            slashing->cmdActivate->click();
        if (slashing->grdCompensable->Rows() > 1 && slashing->fraCompensable->isEnabled()) {
            slashing->grdCompensable->setFocus();
            slashing->grdCompensable->setRow(1);
            QTest::keyClick(slashing->grdCompensable, Qt::Key_Space);
        }
        if (slashing->cmdExit->isEnabled()) slashing->cmdExit->click();
        if (d.isVisible()) d.hide();
        return d.result();
    }
    bool saidChanged() const {
        return std::any_of(said.begin(), said.end(),
                           [](const QString& s) { return s.contains(db::claimChangedWords()); });
    }
};

class TwoClerksSlashing : public TwoClerksOrders {
  public:
    TwoClerksSlashing() {
        for (int clerk : {0, 1})
            at(clerk, [] {
                shell::installLinks();
                shared::app().settings.isAllowSlashing = true;
                shared::app().settings.SlashingForm = QStringLiteral("1");
            });
        db().executeScript(QStringLiteral(
            "INSERT OR IGNORE INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, LGRP) VALUES "
            "('PH', 'Pharmacy', 'D');"
            "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount, Quantity, RefNum) VALUES "
            "('1001', 'PH', 'D1', 1500, 1, 'R-1'), ('1001', 'PH', 'D2', 500, 1, 'R-2');"));
    }
    // The claim's slashing as it is stored: each item, cut or not.
    QString slashing() {
        return one(
            "SELECT ifnull(group_concat(Code || ':' || IsCompensable, ' '), '') FROM (SELECT Code, "
            "IsCompensable FROM Medicare.Medic_Compensable WHERE IDNum = '1001' ORDER BY Code, "
            "IsCompensable)");
    }
    QString computed() { return one("SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = '1001'"); }
    // The computation window at a clerk's workstation, opened on the claim.
    computation::frmMedComputationACR& openComputation(int clerk) {
        return at(clerk, []() -> computation::frmMedComputationACR& {
            SaidResponder quiet;
            ui::ResponderScope scope(quiet);
            auto& w = computation::frmMedComputationACR::instance();
            w.setIdNum(kClaim);
            EXPECT_TRUE(w.Open());
            w.show();
            return w;
        });
    }
    // A clerk slashes in the computation window he holds and saves it, where Save is enabled.
    SlashingClerk slashAndSave(int clerk, computation::frmMedComputationACR& w, bool save) {
        SlashingClerk r;
        at(clerk, [&] {
            ui::ResponderScope scope(r);
            EXPECT_TRUE(w.cmdSlashing->isVisible() && w.cmdSlashing->isEnabled());
            w.cmdSlashing->click();
            if (save && w.cmdSave->isEnabled()) w.cmdSave->click();
            if (w.isVisible()) {
                w.blnCloseWithoutPrompt = true;
                w.close();
            }
        });
        return r;
    }
    void TestBody() override {}
};

// A computation window opened before another clerk slashed the claim neither slashes over his
// slashing nor saves figures worked out before it: both are refused with words and his slashing
// stays. Opened afresh, the window slashes and saves: its own slashing does not refuse its save.
TEST(TwoClerksWindows, AComputationOpenedBeforeAnotherClerksSlashingNeitherSlashesNorSavesOverIt) {
    TwoClerksSlashing f;
    f.entered();
    auto& stale = f.openComputation(0);
    // The second clerk's window is his own program's: he cuts the first item and leaves it unsaved.
    auto& other = f.openComputation(1);
    const SlashingClerk second = f.slashAndSave(1, other, false);
    EXPECT_FALSE(second.saidChanged()) << second.said.join(" | ").toStdString();
    const QString hisSlashing = f.slashing();
    ASSERT_TRUE(hisSlashing.contains(QStringLiteral(":1")))
        << hisSlashing.toStdString() << " / " << second.said.join(" | ").toStdString() << " / "
        << f.one(
                "SELECT group_concat(Code || ':' || ifnull(isCompensable, '-') || ':' || UserID, ' ') FROM "
                "Medicare.Medic_DumpCompensable WHERE IDNum = '1001'")
               .toStdString();
    const Held before = f.stampNow();

    const SlashingClerk first = f.slashAndSave(0, stale, true);
    EXPECT_TRUE(first.saidChanged()) << first.said.join(" | ").toStdString();
    EXPECT_EQ(f.slashing(), hisSlashing);
    EXPECT_EQ(f.computed(), "0");
    EXPECT_TRUE(same(f.stampNow(), before));

    auto& fresh = f.openComputation(0);
    const SlashingClerk again = f.slashAndSave(0, fresh, true);
    EXPECT_FALSE(again.saidChanged()) << again.said.join(" | ").toStdString();
    EXPECT_EQ(f.computed(), "1") << again.said.join(" | ").toStdString();
}

// A window that saves rows of a claim from what it loaded, as a clerk works it: opens it, types,
// lets `meanwhile` happen and presses what saves; and what of its own it stores.
struct ClaimWindowCase {
    const char* name;
    std::function<void(InsideResponder&, const std::function<void()>& meanwhile)> work;
    const char* storedSql;
    const char* typed;  // what it stores when nobody raced it
};

// What the second clerk did meanwhile.
enum class Race { None, Changed, Removed };

const std::vector<ClaimWindowCase>& claimWindowCases() {
    static const std::vector<ClaimWindowCase> cases = {
        {"denial details",
         [](InsideResponder& r, const std::function<void()>& meanwhile) {
             auto& w = payments::frmDenied::instance();
             w.setIdNum(kClaim);
             w.setPatientName(QStringLiteral("SANTOS"));
             r.inside = [&](QDialog&) {
                 typeOver(*w.dtDenied, QStringLiteral("02/01/2024"));
                 typeOver(*w.txtReasonForDenial, QStringLiteral("LATE FILING"));
                 meanwhile();
                 w.cmdSave->click();
             };
             ui::showModal(w);
         },
         "SELECT ReasonDenied FROM Medicare.tbMedDenied WHERE IDNum = '1001'", "LATE FILING"},
        {"payment list's denied tick",
         [](InsideResponder& r, const std::function<void()>& meanwhile) {
             auto& w = payments::frmPaymentList::instance();
             w.setIdNum(kClaim);
             r.inside = [&](QDialog&) {
                 meanwhile();
                 w.chkDenied->click();
             };
             ui::showModal(w);
         },
         "SELECT isDenied FROM Medicare.tbMedPatient WHERE IDNum = '1001'", "1"},
        {"doctors' payments",
         [](InsideResponder& r, const std::function<void()>& meanwhile) {
             auto& w = payments::frmDoctorListPatient::instance();
             w.setIDNumber(kClaim);
             w.setORNumber(QStringLiteral("OR100"));
             w.setDatePaid(QDate(2024, 4, 1));
             r.inside = [&](QDialog&) {
                 w.cmdAddPayment->click();
                 ASSERT_GT(w.gridDoctors->rowCount(), 0);
                 typeIntoCell(*w.gridDoctors, 0, payments::frmDoctorListPatient::cPayment,
                              QStringLiteral("250"));
                 meanwhile();
                 w.cmdSave->click();
             };
             ui::showModal(w);
         },
         "SELECT CAST(round(Payment * 100) AS INTEGER) FROM Medicare.tbMedDoctors WHERE IDNum = '1001' "
         "AND Payment <> 0",
         "25000"},
        {"letter of underpayment",
         [](InsideResponder& r, const std::function<void()>& meanwhile) {
             auto& w = payments::followup::frmReason::instance();
             w.setIdNum(kClaim);
             r.inside = [&](QDialog&) {
                 QTest::keyClicks(w.txtLetter, QStringLiteral("PAID SHORT OF THE CLAIM"));
                 meanwhile();
                 w.cmdPrintSave->click();
             };
             ui::showModal(w);
         },
         "SELECT Document FROM Medicare.tbMedLetterOfUnderpaid WHERE IDNum = '1001'",
         "PAID SHORT OF THE CLAIM"},
        {"batch payment entry",
         [](InsideResponder& r, const std::function<void()>& meanwhile) {
             auto& w = payments::frmPaymentBatchEntry::instance();
             r.inside = [&](QDialog&) {
                 typeEnter(w.txtPayment, QStringLiteral("OR100"));
                 typeEnter(w.txtSearch, kClaim);
                 typeOver(*w.txtRoomBoard, QStringLiteral("100.00"));
                 typeEnter(w.txtTax, QString());
                 meanwhile();
                 w.cmdSave->click();
             };
             ui::showModal(w);
         },
         "SELECT printf('%.2f', Amount) FROM Medicare.tbMedPayment WHERE IDNum = '1001' ORDER BY rowid DESC "
         "LIMIT 1",
         "100.00"},
        {"doctors' order",
         [](InsideResponder& r, const std::function<void()>& meanwhile) {
             auto& w = reference::frmDoctorType::instance();
             w.setIdNum(kClaim);
             r.inside = [&](QDialog&) {
                 ASSERT_GT(w.grdOrder->rowCount(), 0);
                 w.grdOrder->setCurrentCell(0, 5);
                 w.grdOrder_EnterCell();
                 typeEnter(w.txtEntry, QStringLiteral("3"));
                 meanwhile();
                 w.cmdUpdate->click();
             };
             w.Show();
         },
         "SELECT DocType FROM Medicare.tbMedDoctors WHERE IDNum = '1001' ORDER BY rowid LIMIT 1", "A"},
        {"pharmacy's case type",
         [](InsideResponder& r, const std::function<void()>& meanwhile) {
             auto& w = adjustments::frmSlashingInfo::instance();
             w.setIdNum(kClaim);
             r.inside = [&](QDialog&) {
                 w.optIntensive->click();
                 meanwhile();
                 w.cmdSlashing->click();
             };
             w.Show();
         },
         "SELECT CaseType FROM Medicare.tbMedPatientCase WHERE IDNum = '1001'", "I"},
        {"statement's footnote",
         [](InsideResponder& r, const std::function<void()>& meanwhile) {
             auto& w = claimprint::frmMedSOAFooter::instance();
             w.setIdNum(kClaim);
             r.inside = [&](QDialog&) {
                 w.txtFootNotes->setFocus();
                 QTest::keyClicks(w.txtFootNotes, QStringLiteral("PAY AT THE CASHIER"));
                 meanwhile();
                 w.cmdOK->click();
             };
             ui::showModal(w);
         },
         "SELECT SOAFooter FROM Medicare.tbMedPatient WHERE IDNum = '1001'", "PAY AT THE CASHIER"},
        // The claim returned and tagged so earlier; its return is opened again and updated.
        {"return's update",
         [](InsideResponder& r, const std::function<void()>& meanwhile) {
             auto& w = payments::followup::frmDeferredClaims::instance();
             w.setIdNum(kClaim);
             r.inside = [&](QDialog&) {
                 QTest::keyClicks(w.txtRemarks, QStringLiteral("NO SIGNATURE"));
                 w.cmdSave->click();
             };
             ui::showModal(w);
             r.inside = [&](QDialog&) {
                 if (w.cmdSave->text() != QLatin1String("&Update")) return;
                 typeOver(*w.txtRemarks, QStringLiteral("SIGNED BY THE MEMBER"));
                 meanwhile();
                 w.cmdSave->click();
             };
             ui::showModal(w);
         },
         "SELECT RTHRemarks FROM Medicare.tbMedPatient WHERE IDNum = '1001'", "SIGNED BY THE MEMBER"},
        {"petty cash voucher",
         [](InsideResponder& r, const std::function<void()>& meanwhile) {
             auto& w = payments::followup::frmPettyCash::instance();
             r.inside = [&](QDialog&) {
                 typeEnter(w.txtSearch, kClaim);
                 typeOver(*w.txtOR, QStringLiteral("OR77"));
                 w.txtDateofPayment->setFocus();
                 QTest::keyClick(w.txtDateofPayment, Qt::Key_Home);
                 QTest::keyClicks(w.txtDateofPayment, QStringLiteral("03062014"));
                 typeOver(*w.txtPaymentFor, QStringLiteral("REFUND OF DRUGS"));
                 meanwhile();
                 w.cmdSave->click();
             };
             ui::showModal(w);
         },
         "SELECT ORNumber FROM Medicare.tbMedPettyCash WHERE IDNum = '1001'", "OR77"},
    };
    return cases;
}

// The entry window's Order and Services windows store the clerk's own work on the claim the
// entry has open: the entry's next save goes through after either; a change another clerk stored
// meanwhile is still refused, storing nothing.
TEST_F(TwoClerks, TheEntrysOrderAndServicesSavesLeaveItsNextSaveToGoThrough) {
    shell::installLinks();
    entered();
    enum class Sub { Order, Services };
    for (const Sub sub : {Sub::Order, Sub::Services}) {
        for (const bool raced : {false, true}) {
            SCOPED_TRACE(std::string(sub == Sub::Order ? "order" : "services") + (raced ? ", raced" : ""));
            auto w = open(kClaim);
            InsideResponder r;
            ui::ResponderScope scope(r);
            const db::ClaimStamp before = stored();
            if (sub == Sub::Order) {
                r.inside = [&](QDialog& d) {
                    auto& order = static_cast<reference::frmDoctorType&>(d);
                    ASSERT_GT(order.grdOrder->rowCount(), 0);
                    order.grdOrder->setCurrentCell(0, 5);
                    order.grdOrder_EnterCell();
                    typeEnter(order.txtEntry, raced ? QStringLiteral("2") : QStringLiteral("3"));
                    order.cmdUpdate->click();
                };
                ASSERT_TRUE(w->cmdOrder->isEnabled());
                w->cmdOrder->click();
            } else {
                r.inside = [&](QDialog& d) {
                    auto& services = static_cast<payments::followup::frmDoctorServices&>(d);
                    services.grdDoctor[0]->setCurrentCell(0, 1);
                    ASSERT_TRUE(services.txtDate[0]->isVisible());
                    services.txtDate[0]->selectAll();
                    QTest::keyClicks(services.txtDate[0],
                                     raced ? QStringLiteral("03/03/2024") : QStringLiteral("03/02/2024"));
                    services.cmdSave->click();
                };
                ASSERT_TRUE(w->cmdServicesEntry->isEnabled());
                w->cmdServicesEntry->click();
            }
            ASSERT_FALSE(same(stored(), before)) << "the window stored nothing of the claim";
            if (raced) {
                auto other = second_.at([this] { return open(kClaim); });
                typeOver(*other->txtFooter, QStringLiteral("THE OTHER CLERK'S"));
                second_.at([&] { other->cmdSave_Click(); });
                ASSERT_TRUE(other->blnEntrySaved);
            }
            const db::ClaimStamp beforeSave = stored();
            r.said.clear();
            typeOver(*w->txtFooter, QStringLiteral("MINE"));
            w->cmdSave_Click();
            EXPECT_EQ(w->blnEntrySaved, !raced) << r.said.join(" | ").toStdString();
            if (raced) {
                EXPECT_TRUE(r.saidAny(db::claimChangedWords()));
                EXPECT_TRUE(same(stored(), beforeSave));
            } else {
                EXPECT_EQ(one("SELECT FooterRemarks FROM Medicare.tbMedFooterRemarks WHERE IDNum = '1001'"),
                          "MINE");
            }
        }
    }
}

// How many of the steps took effect over all the sequences of a run (the figures of a run).
struct Figures {
    int sequences = 0, computed = 0, paid = 0, purged = 0, refiled = 0, refused = 0, saved = 0, receipts = 0,
        receiptsHeldThrough = 0, receiptsRefused = 0;
    int postsRefused = 0, postsThrough = 0, openingsRefused = 0, computationsHeldRefused = 0,
        computationsHeldThrough = 0;
    int allocationsOpened = 0, allocationsThrough = 0, allocationsRefused = 0, allocationsOverPackage = 0,
        form1Through = 0, form1Refused = 0, confinementsDeleted = 0, confinementDeletesRefused = 0;
    int returnsThrough = 0, returnsRefused = 0, vouchers = 0, vouchersRefused = 0, refunds = 0,
        refundsRefused = 0, slashingsThrough = 0, slashingsRefused = 0;
    int directOpened = 0, directThrough = 0, directRefused = 0, directUntouched = 0, outPatientOpened = 0,
        outPatientThrough = 0, outPatientRefused = 0;
    // How many times each kind of step ran.
    std::map<std::string, int> steps;
};
Figures figures;

struct Model {
    std::array<bool, 2> open{};
    std::array<bool, 2> computing{};  // the clerk holds the computation window open on the claim
    int paying = -1;  // the clerk with the payment entry open, if any (one window per program)
    std::array<bool, 2> allocating{};  // the clerk holds the manual allocation open
    std::array<bool, 2> form1{};       // the clerk holds the claim's Form 1 open
    std::array<bool, 2> receiving{};   // the clerk holds the receipt window open on the claim
    std::array<bool, 2> direct{};      // the clerk holds the direct filer open in the direct window
    std::array<bool, 2> outPatient{};  // the clerk holds the visit's out-patient computation open
    // At QEL the computation's look-up opens its "Manual" allocation; the allocation windows open
    // (each modal in its clerk's program) close in the opposite order.
    bool qel = false;
    bool slashing = false;  // the hospital slashes its bills: the computation offers "Slashing"
    std::vector<int> allocationOrder;
    // A race drawn whole: the steps still to come, each with its clerk (one clerk opens a window,
    // the other changes the claim, the first saves). It shapes only what is drawn next.
    std::vector<std::pair<int, int>> plan;
    // Each window a clerk opens from the main window is modal: while one is open he works in it
    // alone (the allocation he opens from his computation is the one window over another).
    bool free(int clerk) const {
        return !open[clerk] && !computing[clerk] && paying != clerk && !allocating[clerk] && !form1[clerk] &&
               !receiving[clerk] && !direct[clerk] && !outPatient[clerk];
    }
};

// How many changes the steps had stored by a moment: of the claim, and of its manual allocation
// (which the allocation window checks item by item).
struct Mark {
    int claim = 0, allocation = 0;
    bool operator==(const Mark&) const = default;
};

// What the claim holds, as the steps that went through stored it. The test never asks the tables
// whether a window was raced: a step that stored a change (a value typed over the one its window
// showed and saved, a payment posted, a computation saved first, a refiling, a receipt, a purge)
// counts it here, and a window opened before it is raced.
struct Values {
    bool onFile = true;
    QString footer, admitting, diagnosis3;
    int payments = 0;
    bool computed = false;
    std::map<QString, long long> allocation;
    std::map<int, QString> confinements;
    bool operator==(const Values&) const = default;
};

struct Desk;
using Cmd = rc::state::Command<Model, Desk>;

struct Desk {
    TwoClerksOrders* fixture = nullptr;
    // The sequence, run in order: a modal window (the allocation) runs the steps that come while
    // it is open from inside, as the clerk's program waits in it.
    const rc::state::Commands<Cmd>* commands = nullptr;
    size_t next = 0;
    Model model;
    // A step that failed inside a modal window, passed on once the window has closed.
    std::exception_ptr failed;
    void runUntil(const std::function<bool()>& done);
    Values values;
    Mark changes;
    // The receipts the steps recorded, the first filing's and the refiling's, and whether the
    // claim was refiled.
    std::optional<QDate> firstReceipt, refiledReceipt;
    bool refiled = false;
    std::array<std::unique_ptr<entry::EntryWindow>, 2> window;
    std::array<Mark, 2> openedAt;
    std::array<bool, 2> openedRemoved{};  // opened on a claim another clerk had removed
    Mark payOpenedAt;
    bool payOpenedRemoved = false;
    std::array<Mark, 2> computationOpenedAt;
    std::array<bool, 2> computationOpened{};
    // The manual allocation: whether it opened, the claim's changes when it last opened or stored,
    // and each item's allocation as it last read or stored it (in centavos).
    std::array<bool, 2> allocationOpened{};
    std::array<bool, 2> allocationClosed{};
    std::array<long long, 2> allocatable{};  // the package amount the computation handed it, in centavos
    std::array<int, 2> allocationStamp{};
    std::array<std::map<QString, long long>, 2> allocationRead;
    // Form 1: the window, the changes when it opened, the member's confinements as it loaded them.
    std::array<std::unique_ptr<directfiling::frmForm1Entry>, 2> form1;
    std::array<Mark, 2> form1Stamp;
    std::array<std::map<int, QString>, 2> form1Read;
    // The receipt window: the changes when it opened, whether the claim was removed then, whether
    // it shows the refiling's box, and the day picked.
    std::array<Mark, 2> receiptOpenedAt;
    std::array<bool, 2> receiptOpenedRemoved{};
    std::array<bool, 2> receiptOpened{};
    std::array<bool, 2> receiptRefiledBox{};
    std::array<QDate, 2> receiptPicked;
    // Whether a clerk's purge took the claim off the file (the steps bring it back no more).
    bool purged = false;
    // Whether a clerk tagged the claim returned to the hospital (the purging window lists a claim
    // returned and not paid).
    bool returned = false;
    bool removed() const { return purged; }
    void changed() {
        ++changes.claim;
        claimAt.push_back(heldNow());
    }
    // The claim's rows (its allocation apart) after each change the steps stored, from the start.
    std::vector<QString> claimAt;
    QString heldNow() const {
        const Held h = fixture->stampNow(false);
        return QString::number(h.onFile) + h.values;
    }
    // How the claim stands for a window opened at `m`: unchanged, or changed since. A claim changed
    // and put back (a slashing cut and restored, a voucher's receipt typed over and back) holds
    // again just what the window loaded, and the window's save writes back nothing of another
    // clerk's: it is unchanged for that window, and its save goes through.
    enum class Since { Unchanged, Changed };
    Since since(const Mark& m) const {
        if (m == changes) return Since::Unchanged;
        if (m.allocation != changes.allocation) return Since::Changed;
        return claimAt.at(static_cast<size_t>(m.claim)) == claimAt.at(static_cast<size_t>(changes.claim))
                   ? Since::Unchanged
                   : Since::Changed;
    }

    // Another claim of the hospital a window holds open: what it holds as the steps that went
    // through stored it, how many changes they stored, and each clerk's window on it.
    struct Side {
        QString id;
        Held held;
        int changes = 0;
        std::array<int, 2> openedAt{};
        std::array<bool, 2> opened{};
        // What the clerk typed in this opening, and the entries the claim holds as stored.
        std::array<bool, 2> typed{};
        QString admitting, diagnosis3;
        bool computed = false;
    };
    Side direct, outPatient;
    // The direct windows open, each by its opening: a window opened from the main window is modal
    // and runs the steps that follow inside it until it is closed.
    std::array<directfiling::frmDirect*, 2> directWindow{};
    std::array<int, 2> directOpening{};
    std::set<int> directClosed;
    int openings = 0;
};

// What the claim holds now, read from its tables.
Values storedValues(TwoClerksOrders& f) {
    Values v;
    v.onFile = f.one(
                   "SELECT (SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1001') + "
                   "(SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = '1001')") != "0";
    v.confinements = f.confinements();
    if (!v.onFile) return v;
    v.footer = f.footerStored();
    v.admitting = f.admittingStored();
    v.diagnosis3 = f.one(
        "SELECT ifnull(max(Diagnosis), '') FROM Medicare.tbMedDiagnosis WHERE IDNum = '1001' "
        "AND DiagID = '3'");
    v.payments = f.payments().toInt();
    v.computed = f.one("SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = '1001'") != "0";
    v.allocation = f.allocations();
    return v;
}

std::string describe(const Values& v) {
    std::ostringstream os;
    os << "onFile " << v.onFile << ", footer '" << v.footer.toStdString() << "', admitting '"
       << v.admitting.toStdString() << "', row 3 '" << v.diagnosis3.toStdString() << "', payments "
       << v.payments << ", computed " << v.computed << ", allocation";
    for (const auto& [code, cents] : v.allocation) os << ' ' << code.toStdString() << '=' << cents;
    os << ", confinements";
    for (const auto& [n, text] : v.confinements) os << ' ' << n << '=' << text.toStdString();
    return os.str();
}

// After every step: the claim holds what the steps that went through stored, so no save put back
// a value another clerk stored. A removed claim holds nothing the steps look at.
void holdsWhatWasStored(Desk& d) {
    Values now = storedValues(*d.fixture);
    Values expected = d.values;
    if (!expected.onFile) expected = Values{false, {}, {}, {}, 0, false, {}, expected.confinements};
    if (!(now == expected)) {
        RC_FAIL("the claim holds " + describe(now) + "; the steps stored " + describe(expected));
    }
}

bool saidChangedOrRemoved(const QStringList& said);

// The slashing window told the clerk it opens for viewing only.
bool saidViewingOnly(const QStringList& said) {
    return std::any_of(said.begin(), said.end(),
                       [](const QString& s) { return s.contains(QStringLiteral("This is a Viewing Only!")); });
}

void sideClaimsHold(Desk& d);

void Desk::runUntil(const std::function<bool()>& done) {
    while (!failed && !done() && commands && next < commands->size()) {
        const std::shared_ptr<const Cmd>& step = (*commands)[next++];
        const Model before = model;
        step->checkPreconditions(before);
        step->apply(model);
        std::ostringstream name;
        step->show(name);
        ++figures.steps[name.str().substr(0, name.str().find('('))];
        try {
            step->run(before, *this);
            if (!failed) sideClaimsHold(*this);
        } catch (...) {
            failed = std::current_exception();
        }
    }
}

struct Open : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int generation = pick(rc::gen::inRange(0, 3));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model& m) const override { m.open[clerk] = true; }
    void run(const Model&, Desk& d) const override {
        d.openedAt[clerk] = d.changes;
        d.openedRemoved[clerk] = d.removed();
        SaidResponder r;
        {
            ui::ResponderScope scope(r);
            d.window[clerk] = d.fixture->openAt(clerk, generation);
        }
        // A claim removed before the window opened is said to be removed, not taken as new.
        if (d.openedRemoved[clerk]) {
            RC_ASSERT(r.said == QStringList{db::claimRemovedWords(QStringLiteral("it was not opened."))});
            ++figures.openingsRefused;
        } else {
            RC_ASSERT(r.said.isEmpty());
            // It shows what the steps stored.
            const entry::EntryWindow& w = *d.window[clerk];
            RC_ASSERT(w.txtFooter->text().trimmed() == d.values.footer);
            RC_ASSERT(w.txtAdmDx->text().trimmed() == d.values.admitting);
            RC_ASSERT(w.geDx->TextMatrix(3, 1).trimmed() == d.values.diagnosis3);
        }
    }
    void show(std::ostream& os) const override {
        os << "Open(clerk " << clerk << ", generation " << generation << ")";
    }
};

// Typing into a box the window shows: the footer, the admitting diagnosis or a diagnosis row.
struct Type : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int box = pick(rc::gen::inRange(0, 3));
    int word = pick(rc::gen::inRange(0, 4));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open[clerk]); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        static const std::array<const char*, 4> words = {"", "DENGUE", "O'NEIL'S NOTE", "ANEMIA"};
        // The admitting diagnosis is retyped, not cleared: what a cleared one shows again is the
        // entry's own rule, held by its own tests.
        const QString text =
            box == 1 && word == 0 ? QStringLiteral("FEVER") : QLatin1String(words[static_cast<size_t>(word)]);
        entry::EntryWindow& w = *d.window[clerk];
        if (box == 0)
            typeOver(*w.txtFooter, text);
        else if (box == 1)
            typeOver(*w.txtAdmDx, text);
        else
            typeIntoCell(*w.geDx, 3, 1, text);
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override {
        os << "Type(clerk " << clerk << ", box " << box << ", word " << word << ")";
    }
};

struct Save : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open[clerk]); }
    void apply(Model& m) const override { m.open[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        const bool removedAtOpening = d.openedRemoved[clerk];
        const Desk::Since since = d.since(d.openedAt[clerk]);
        const bool raced = since == Desk::Since::Changed || removedAtOpening;
        entry::EntryWindow& w = *d.window[clerk];
        const QString footer = w.txtFooter->text().trimmed();
        const QString admitting = w.txtAdmDx->text().trimmed();
        const QString diagnosis3 = w.geDx->TextMatrix(3, 1).trimmed();
        SaidResponder r;
        {
            ui::ResponderScope scope(r);
            d.fixture->atClerk(clerk, [&] {
                RC_ASSERT(w.cmdSave->isEnabled());
                w.cmdSave->click();
            });
        }
        const Held after = d.fixture->stampNow();
        if (raced) {
            // Refused with words, nothing stored; the clerk closes the window.
            RC_ASSERT(!w.blnEntrySaved);
            RC_ASSERT(r.said.size() == 1);
            RC_ASSERT(r.said[0] == (d.removed() ? db::claimRemovedWords() : db::claimChangedWords()));
            RC_ASSERT(same(after, before));
            ++figures.refused;
        } else {
            // Nobody raced it: stored as the window holds it, a change where it holds other values.
            RC_ASSERT(r.said.isEmpty());
            RC_ASSERT(w.blnEntrySaved);
            Values& v = d.values;
            if (v.footer != footer || v.admitting != admitting || v.diagnosis3 != diagnosis3) d.changed();
            v.footer = footer;
            v.admitting = admitting;
            v.diagnosis3 = diagnosis3;
            ++figures.saved;
        }
        d.window[clerk].reset();
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Save(clerk " << clerk << ")"; }
};

// Closing without saving stores nothing.
struct Close : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open[clerk]); }
    void apply(Model& m) const override { m.open[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        d.window[clerk].reset();
        RC_ASSERT(same(d.fixture->stampNow(), before));
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Close(clerk " << clerk << ")"; }
};

// An unraced receipt save: the first filing's receipt (in April, before today) is stored, a change
// where the claim held another day or none; a refiling's is refused with words, since the claim
// was refiled today, after the day picked. Whether it was stored.
bool receiptStored(Desk& d, bool refiledBox, const QDate& picked, const QStringList& said) {
    if (refiledBox) {
        RC_ASSERT(said.size() == 1 && said[0].contains(QStringLiteral("is before the claim was refiled")));
        return false;
    }
    RC_ASSERT(said.isEmpty());
    if (d.firstReceipt != picked) d.changed();
    d.firstReceipt = picked;
    return true;
}

// A clerk records the day the insurer received the claim, in its own window opened and saved at
// once: a change of the claim the entry windows do not show.
struct TagReceipt : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int day = pick(rc::gen::inRange(1, 28));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        const QDate picked(2024, 4, day);
        const Held before = d.fixture->stampNow();
        bool refiledBox = false;
        InsideResponder r;
        r.inside = [&](QDialog&) {
            auto& w = payments::followup::frmPHICReceived::instance();
            // A refiled claim's receipt is the refiling's, in its own box.
            refiledBox = w.dtRefiledReceived->isVisible();
            testing_support::pickDate(*(refiledBox ? w.dtRefiledReceived : w.dtReceived), picked);
            w.cmdSave->click();
            w.close();
        };
        bool listed = false;
        {
            ui::ResponderScope scope(r);
            listed = d.fixture->receiptFromTheMenu(clerk);
        }
        // The list shows a claim on file, and no other.
        RC_ASSERT(listed == !d.removed());
        if (!listed) {
            RC_ASSERT(same(d.fixture->stampNow(), before));
            holdsWhatWasStored(d);
            return;
        }
        RC_ASSERT(refiledBox == d.refiled);
        if (receiptStored(d, refiledBox, picked, r.said)) ++figures.receipts;
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override {
        os << "TagReceipt(clerk " << clerk << ", day " << day << ")";
    }
};

// The receipt window as a raced window: a clerk opens it on the claim and picks the day in the box
// it shows; other steps may come before he saves.
struct OpenReceipt : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int day = pick(rc::gen::inRange(1, 28));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model& m) const override { m.receiving[clerk] = true; }
    void run(const Model&, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        d.receiptOpenedAt[clerk] = d.changes;
        d.receiptOpenedRemoved[clerk] = d.removed();
        d.receiptPicked[clerk] = QDate(2024, 4, day);
        // The window stays up when the menu returns, as the clerk's program waits in it (nothing
        // of the menu's runs after it): the steps that follow come while it is open.
        class HoldsItOpen : public SaidResponder {
          public:
            int showModal(QDialog& dialog) override {
                dialog.setResult(QDialog::Rejected);
                dialog.show();
                QApplication::processEvents();
                return QDialog::Rejected;
            }
        } r;
        {
            ui::ResponderScope scope(r);
            d.receiptOpened[clerk] = d.fixture->receiptFromTheMenu(clerk);
        }
        RC_ASSERT(d.receiptOpened[clerk] == !d.receiptOpenedRemoved[clerk]);
        if (d.receiptOpened[clerk])
            d.fixture->atClerk(clerk, [&] {
                auto& w = payments::followup::frmPHICReceived::instance();
                RC_ASSERT(w.isVisible());
                d.receiptRefiledBox[clerk] = w.dtRefiledReceived->isVisible();
                testing_support::pickDate(*(d.receiptRefiledBox[clerk] ? w.dtRefiledReceived : w.dtReceived),
                                          d.receiptPicked[clerk]);
            });
        RC_ASSERT(r.said.isEmpty());
        RC_ASSERT(same(d.fixture->stampNow(), before));
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override {
        os << "OpenReceipt(clerk " << clerk << ", day " << day << ")";
    }
};

// The clerk with the receipt window open presses Save and closes it: refused with words, storing
// nothing, where the claim was changed or removed since the window opened; stored otherwise.
struct SaveReceipt : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.receiving[clerk]); }
    void apply(Model& m) const override { m.receiving[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        if (!d.receiptOpened[clerk]) return;
        const Held before = d.fixture->stampNow();
        const Desk::Since since = d.since(d.receiptOpenedAt[clerk]);
        const bool raced = since == Desk::Since::Changed || d.receiptOpenedRemoved[clerk];
        SaidResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = payments::followup::frmPHICReceived::instance();
            w.cmdSave->click();
            w.close();
        });
        if (raced) {
            // A refiling since it opened is named as such.
            RC_ASSERT(saidChangedOrRemoved(r.said) || r.said.contains(db::refiledSinceShownWords()));
            RC_ASSERT(same(d.fixture->stampNow(), before));
            ++figures.receiptsRefused;
        } else if (receiptStored(d, d.receiptRefiledBox[clerk], d.receiptPicked[clerk], r.said)) {
            ++figures.receiptsHeldThrough;
        } else {
            RC_ASSERT(same(d.fixture->stampNow(), before));
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "SaveReceipt(clerk " << clerk << ")"; }
};

// A clerk tags the claim returned to the hospital in the return window, or updates its return:
// types the remark over and presses "&Save" ("&Update" once it is returned). Opened and saved at
// once, nobody raced it: stored as typed. A claim another clerk removed takes no tag.
struct Return : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int word = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        static const std::array<const char*, 2> words = {"NO SIGNATURE", "MISSING O'NEIL'S MDR"};
        const QString typed = QLatin1String(words[static_cast<size_t>(word)]);
        const Held before = d.fixture->stampNow();
        InsideResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = payments::followup::frmDeferredClaims::instance();
            w.setIdNum(kClaim);
            r.inside = [&](QDialog&) {
                RC_ASSERT(w.cmdSave->text() ==
                          QLatin1String(d.returned && !d.removed() ? "&Update" : "&Save"));
                typeOver(*w.txtRemarks, typed);
                w.cmdSave->click();
            };
            ui::showModal(w);
        });
        const Held after = d.fixture->stampNow();
        if (d.removed()) {
            RC_ASSERT(saidChangedOrRemoved(r.said));
            RC_ASSERT(same(after, before));
            ++figures.returnsRefused;
        } else {
            RC_ASSERT(r.said.isEmpty());
            RC_ASSERT(d.fixture->one("SELECT RTHRemarks FROM Medicare.tbMedPatient WHERE IDNum = '1001'") ==
                      typed);
            d.returned = true;
            if (!same(after, before)) d.changed();
            ++figures.returnsThrough;
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Return(clerk " << clerk << ", word " << word << ")"; }
};

// A clerk records a refund of the claim in the payment list's refund panel: activates it, ticks
// "Refunded", types the voucher and the amount and saves. Opened and saved at once, nobody raced
// it: stored as typed, or refused with words for what the clerk typed (a refund above what the
// insurer paid over the claim), never as a change by another clerk; refused, nothing is stored.
struct Refund : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int amount = pick(rc::gen::element(1, 50));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.paying < 0 && m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        const QString typed = QString::number(amount) + QStringLiteral(".00");
        const Held before = d.fixture->stampNow();
        InsideResponder r;
        bool pressed = false;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = payments::frmPaymentList::instance();
            w.setIdNum(kClaim);
            r.inside = [&](QDialog&) {
                if (!w.cmdActivate->isEnabled()) return;
                w.cmdActivate->click();
                if (!w.chkRefund->isChecked()) w.chkRefund->click();
                if (!w.txtRefund->isEnabled()) return;
                typeOver(*w.txtVoucherNum, QStringLiteral("PCV-1"));
                typeOver(*w.txtRefund, typed);
                pressed = w.cmdSaveRefunded->isEnabled();
                if (pressed) w.cmdSaveRefunded->click();
            };
            ui::showModal(w);
        });
        const Held after = d.fixture->stampNow();
        if (d.removed()) {
            RC_ASSERT(same(after, before));
        } else {
            RC_ASSERT(!saidChangedOrRemoved(r.said));
            if (!pressed || !r.said.isEmpty()) {
                RC_ASSERT(same(after, before));
                ++figures.refundsRefused;
            } else {
                RC_ASSERT(
                    d.fixture->one("SELECT printf('%.2f', TotalRefunded) FROM Medicare.tbMedPatient WHERE "
                                   "IDNum = '1001'") == typed);
                if (!same(after, before)) d.changed();
                ++figures.refunds;
            }
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Refund(clerk " << clerk << ", " << amount << ")"; }
};

// A clerk issues the claim's petty cash voucher: chooses the claim by its number, types the OR and
// the day of payment and saves. A claim another clerk removed is not found, and nothing is stored.
struct PettyCash : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int receipt = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        const QString typed = receipt == 0 ? QStringLiteral("OR77") : QStringLiteral("OR78");
        const QString voucher = QStringLiteral(
            "SELECT ifnull(group_concat(ORNumber, ' '), '') FROM Medicare.tbMedPettyCash WHERE IDNum = "
            "'1001'");
        const QString voucherBefore = d.fixture->one(voucher);
        const Held before = d.fixture->stampNow();
        InsideResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = payments::followup::frmPettyCash::instance();
            r.inside = [&](QDialog&) {
                typeEnter(w.txtSearch, kClaim);
                typeOver(*w.txtOR, typed);
                w.txtDateofPayment->setFocus();
                QTest::keyClick(w.txtDateofPayment, Qt::Key_Home);
                QTest::keyClicks(w.txtDateofPayment, QStringLiteral("05022024"));
                w.cmdSave->click();
                w.cmdClose->click();
            };
            ui::showModal(w);
        });
        const Held after = d.fixture->stampNow();
        if (d.removed()) {
            RC_ASSERT(same(after, before));
            RC_ASSERT(d.fixture->one(voucher) == voucherBefore);
            ++figures.vouchersRefused;
        } else {
            RC_ASSERT(r.said.isEmpty());
            RC_ASSERT(d.fixture->one(voucher) == typed);
            // The voucher is the claim's: a new one is a change under every other window open on it.
            if (!same(after, before)) d.changed();
            ++figures.vouchers;
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override {
        os << "PettyCash(clerk " << clerk << ", receipt " << receipt << ")";
    }
};

// Picks the case rate the computation's list shows, where it is not picked and the list is enabled.
void pickTheCaseRate(computation::frmMedComputationACR& w) {
    QComboBox* list = w.cmbpackage[0];
    const int at = list->findText(QStringLiteral("PNEUMONIA I"));
    if (at >= 0 && list->isEnabled() && list->currentIndex() != at) {
        list->setCurrentIndex(at);
        emit list->activated(at);
    }
}

// Picks the case rate with the look-up, as the clerk does: searches it and selects the first row.
class LookUpClerk : public SaidResponder {
  public:
    int showModal(QDialog& d) override {
        auto* look = dynamic_cast<computation::frmLookUp*>(&d);
        if (!look) return QDialog::Rejected;
        d.setResult(QDialog::Rejected);
        look->show();
        QTest::keyClicks(look->txtSearch, QStringLiteral("PNEU"));
        if (look->flxPackage->rowCount() >= 1) {
            look->flxPackage->setCurrentCell(0, 2);
            look->cmdOptions[1]->click();
        }
        if (d.isVisible()) d.hide();
        return d.result();
    }
};

// Whether a window said its claim was changed or removed by another clerk.
bool saidChangedOrRemoved(const QStringList& said) {
    return std::any_of(said.begin(), said.end(), [](const QString& s) {
        return s.contains(QStringLiteral("changed by another clerk")) ||
               s.contains(QStringLiteral("removed by another clerk"));
    });
}

// A clerk computes the claim in its computation window: picks the case rate its list shows and
// saves. A claim another clerk purged (his list, read before, still shows the admission) is not
// opened and nothing is stored.
struct Compute : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    bool byLookUp = *rc::gen::arbitrary<bool>();
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        bool pressed = false, saved = false;
        LookUpClerk r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationACR::instance();
            w.setIdNum(kClaim);
            if (!w.Open()) return;
            w.show();
            if (byLookUp && w.cmdLookPackage[0]->isEnabled())
                w.cmdLookPackage[0]->click();
            else
                pickTheCaseRate(w);
            pressed = w.cmdSave->isEnabled();
            if (pressed) w.cmdSave->click();
            saved = pressed && w.SavedEntry();
            if (w.isVisible()) {
                w.blnCloseWithoutPrompt = true;
                w.close();
            }
        });
        if (d.removed()) RC_ASSERT(!pressed && same(d.fixture->stampNow(), before));
        // Opened and saved at once: nobody raced it. Its first save computes the claim; a later one
        // stores a change only where it stored other figures (a window may show a figure it did
        // not show at its opening and store what was stored).
        if (!d.removed()) RC_ASSERT(!saidChangedOrRemoved(r.said));
        if (saved) {
            const bool storedNew = !same(d.fixture->stampNow(), before);
            RC_ASSERT(d.values.computed || storedNew);
            d.values.computed = true;
            if (storedNew) {
                d.changed();
                ++figures.computed;
            }
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override {
        os << "Compute(clerk " << clerk << (byLookUp ? ", by the look-up)" : ")");
    }
};

// The computation window as a raced window: a clerk opens it on the claim and picks the case rate
// its list shows; other steps may come before he saves. A claim another clerk removed is not
// opened.
struct OpenComputation : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    bool byLookUp = *rc::gen::arbitrary<bool>();
    // Where the hospital slashes, the clerk may slash first: the case rate is picked later.
    bool slashFirst = *rc::gen::arbitrary<bool>();
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model& m) const override { m.computing[clerk] = true; }
    void run(const Model& m, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        d.computationOpenedAt[clerk] = d.changes;
        const bool removed = d.removed();
        LookUpClerk r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationACR::instance();
            w.setIdNum(kClaim);
            d.computationOpened[clerk] = w.Open();
            if (!d.computationOpened[clerk]) return;
            w.show();
            if (m.slashing && slashFirst) return;
            if (byLookUp && w.cmdLookPackage[0]->isEnabled())
                w.cmdLookPackage[0]->click();
            else
                pickTheCaseRate(w);
        });
        // Opening stores nothing; a removed claim is said to be removed and not opened.
        RC_ASSERT(same(d.fixture->stampNow(), before));
        RC_ASSERT(d.computationOpened[clerk] == !removed);
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override {
        os << "OpenComputation(clerk " << clerk << (byLookUp ? ", by the look-up" : "")
           << (slashFirst ? ", slashing first)" : ")");
    }
};

// The clerk with the computation open saves it, where Save is enabled, and closes it: refused with
// words, storing nothing, when the claim was changed or removed since the window opened; nothing
// said otherwise.
struct SaveComputation : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    // The allocation it opened is modal: the computation waits for it.
    void checkPreconditions(const Model& m) const override {
        RC_PRE(m.computing[clerk] && !m.allocating[clerk]);
    }
    void apply(Model& m) const override { m.computing[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        const Desk::Since since = d.since(d.computationOpenedAt[clerk]);
        const bool raced = since == Desk::Since::Changed;
        SaidResponder r;
        bool pressed = false, saved = false;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationACR::instance();
            if (!d.computationOpened[clerk]) return;
            pressed = w.cmdSave->isEnabled();
            if (pressed) w.cmdSave->click();
            saved = pressed && w.SavedEntry();
            if (w.isVisible()) {
                w.blnCloseWithoutPrompt = true;
                w.close();
            }
        });
        const bool refusedWithWords = saidChangedOrRemoved(r.said);
        if (!pressed) {
            RC_ASSERT(same(d.fixture->stampNow(), before));
        } else if (raced) {
            RC_ASSERT(refusedWithWords);
            RC_ASSERT(same(d.fixture->stampNow(), before));
            ++figures.computationsHeldRefused;
        } else {
            RC_ASSERT(!refusedWithWords);
            if (saved) {
                const bool storedNew = !same(d.fixture->stampNow(), before);
                RC_ASSERT(d.values.computed || storedNew);
                d.values.computed = true;
                if (storedNew) d.changed();
            }
            ++figures.computationsHeldThrough;
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "SaveComputation(clerk " << clerk << ")"; }
};

// The clerk with the computation open presses "Slashing", cuts or restores the claim's first item in
// the slashing window and confirms it. Refused with words, storing nothing, where the claim was
// changed or removed since the computation opened; stored otherwise, and the computation goes on
// from its own slashing.
struct Slash : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override {
        RC_PRE(m.slashing && m.computing[clerk] && !m.allocating[clerk]);
    }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        if (!d.computationOpened[clerk]) return;
        const Held before = d.fixture->stampNow();
        const Desk::Since since = d.since(d.computationOpenedAt[clerk]);
        const bool raced = since == Desk::Since::Changed;
        SlashingClerk r;
        bool pressed = false;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationACR::instance();
            pressed = w.cmdSlashing->isVisible() && w.cmdSlashing->isEnabled();
            if (pressed) w.cmdSlashing->click();
        });
        const Held after = d.fixture->stampNow();
        if (!pressed) {
            RC_ASSERT(same(after, before));
        } else if (raced) {
            // Refused with words: the claim changed, or its items were posted by the other clerk
            // since and the slashing window opens for viewing only.
            RC_ASSERT(saidChangedOrRemoved(r.said) || saidViewingOnly(r.said));
            RC_ASSERT(same(after, before));
            ++figures.slashingsRefused;
        } else {
            RC_ASSERT(!saidChangedOrRemoved(r.said));
            if (!same(after, before)) {
                d.changed();
                d.computationOpenedAt[clerk] = d.changes;
            }
            ++figures.slashingsThrough;
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Slash(clerk " << clerk << ")"; }
};

// A clerk posts a payment of the claim in the payment entry, as the payment list opens it: types
// the receipt and a room and board share and saves. A claim not on file takes no payment.
struct Pay : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.paying < 0 && m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        d.fixture->pay(clerk);
        // Posted at once, a change of the claim; a claim not on file takes none.
        if (!d.removed()) {
            ++d.values.payments;
            d.changed();
            ++figures.paid;
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Pay(clerk " << clerk << ")"; }
};

// The payment entry as a raced window: a clerk opens it on the claim, as the payment list opens
// it, and types the receipt; other steps may come before he types a share and posts.
struct OpenPayment : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.paying < 0 && m.free(clerk)); }
    void apply(Model& m) const override { m.paying = clerk; }
    void run(const Model&, Desk& d) const override {
        d.payOpenedAt = d.changes;
        d.payOpenedRemoved = d.removed();
        d.fixture->atClerk(clerk, [&] {
            SaidResponder r;
            ui::ResponderScope scope(r);
            payments::frmPayment::instance().hide();
            auto& w = paymentEntryOnTheClaim();
            w.show();
            typeEnter(w.txtPayment, QStringLiteral("OR100"));
        });
    }
    void show(std::ostream& os) const override { os << "OpenPayment(clerk " << clerk << ")"; }
};

// The clerk with the payment entry open types a room and board share and posts: refused with
// words, storing nothing, when the claim was changed or removed since the window opened; posted
// otherwise.
struct PostPayment : Cmd {
    void checkPreconditions(const Model& m) const override { RC_PRE(m.paying >= 0); }
    void apply(Model& m) const override { m.paying = -1; }
    void run(const Model& m, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        const QString postedBefore = d.fixture->payments();
        SaidResponder r;
        d.fixture->atClerk(m.paying, [&] {
            ui::ResponderScope scope(r);
            auto& w = payments::frmPayment::instance();
            typeEnter(w.txtRoomBoard, QStringLiteral("100.00"));
            if (w.cmdSave->isEnabled()) w.cmdSave->click();
            w.hide();
        });
        const bool refusedWithWords = saidChangedOrRemoved(r.said);
        if (d.payOpenedRemoved) {
            // Opened on a claim not on file: nothing to post onto.
            RC_ASSERT(d.fixture->payments() == postedBefore);
        } else if (d.since(d.payOpenedAt) == Desk::Since::Changed) {
            RC_ASSERT(refusedWithWords);
            RC_ASSERT(d.fixture->payments() == postedBefore);
            RC_ASSERT(same(d.fixture->stampNow(), before));
            ++figures.postsRefused;
        } else {
            RC_ASSERT(!refusedWithWords);
            ++d.values.payments;
            d.changed();
            ++figures.postsThrough;
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "PostPayment"; }
};

// A clerk purges the claim from the purging window: finds it in the list of a category (a claim
// paid, or returned unpaid), marks it and deletes it. A claim no list shows is left as it is.
struct Purge : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        bool deleted = false;
        d.fixture->atClerk(clerk, [&] {
            SaidResponder r;
            ui::ResponderScope scope(r);
            deleted = testing_support::purgeInPurgingWindow(kClaim);
        });
        // The purging window lists a claim paid, or returned unpaid.
        if (deleted) RC_ASSERT(!d.removed() && (d.values.payments > 0 || d.returned));
        if (deleted) {
            d.purged = true;
            d.values.onFile = false;
            // The purge takes the claim's allocation with it.
            d.values.allocation.clear();
            d.changed();
            ++figures.purged;
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Purge(clerk " << clerk << ")"; }
};

// A clerk tags the claim's refiling in the transmittal window. A claim not on file is not added.
struct Refile : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        bool refiled = false;
        d.fixture->atClerk(clerk, [&] {
            SaidResponder r;
            ui::ResponderScope scope(r);
            refiled = testing_support::refileInTransmittalWindow(kClaim);
        });
        if (d.removed()) RC_ASSERT(!refiled);
        if (refiled) {
            // A new refiling: a receipt recorded before it was an earlier filing's.
            d.refiled = true;
            d.refiledReceipt.reset();
            d.changed();
            ++figures.refiled;
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Refile(clerk " << clerk << ")"; }
};

// A clerk reprints the claim's Parts III and IV from the continuous printing window: finds it by
// its number, clicks its row and prints. The reprint's mark is no entry of any window: the claim
// holds what it held, and a window open on it saves on after it.
struct Reprint : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        SaidResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& procedures = shared::app().db().procedures();
            if (!procedures.contains(QStringLiteral("Medicare.Medic_GetComputedClaims")))
                claimprint::registerClaimPrintProcedures(procedures);
            auto& w = claimprint::frmContinuousPrint::instance();
            w.show();
            typeOver(*w.txtSearch, kClaim);
            w.cmdSearch->click();
            for (int row = 0; row < w.grdPrint->rowCount(); ++row) {
                if (!w.grdPrint->item(row, 1) || w.grdPrint->item(row, 1)->text().trimmed() != kClaim)
                    continue;
                const QRect cell = w.grdPrint->visualRect(w.grdPrint->model()->index(row, 1));
                QTest::mouseClick(w.grdPrint->viewport(), Qt::LeftButton, {}, cell.center());
            }
            w.cmdPrint->click();
            w.hide();
        });
        RC_ASSERT(!saidChangedOrRemoved(r.said));
        RC_ASSERT(same(d.fixture->stampNow(), before));
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Reprint(clerk " << clerk << ")"; }
};

// ---- The manual allocation, held open

const std::array<const char*, 2> kItems = {"O1", "O2"};

// The allocation window at a clerk's workstation.
computation::frmManualComputation& allocationAt(Desk& d, int clerk) {
    return d.fixture->at(clerk, []() -> computation::frmManualComputation& {
        return computation::frmManualComputation::instance();
    });
}

// The item amounts the window shows, in centavos (an item at nothing is left out).
std::map<QString, long long> allocationShown(computation::frmManualComputation& w) {
    std::map<QString, long long> shown;
    for (int r = 0; r < w.grdManualAllocation->rowCount(); ++r) {
        const long long cents =
            std::llround(computation::allocation::amountOf(w.grdManualAllocation->item(r, 3)->text()) * 100);
        if (cents != 0) shown[w.grdManualAllocation->item(r, 1)->text()] = cents;
    }
    return shown;
}

long long sum(const std::map<QString, long long>& amounts) {
    long long total = 0;
    for (const auto& [code, cents] : amounts) total += cents;
    return total;
}

long long centsOf(const std::map<QString, long long>& amounts, const QString& code) {
    const auto it = amounts.find(code);
    return it == amounts.end() ? 0 : it->second;
}

// The clerk with the computation open presses its "Manual" (at QEL, once the look-up picked the
// case rate): the allocation window lists the claim's operating-room items. It is modal: the steps
// that come while it is open run inside it, and when it closes the computation spreads the
// allocation over its shares where it changed. A claim another clerk removed is not opened.
struct OpenAllocation : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override {
        RC_PRE(m.qel && m.computing[clerk] && !m.allocating[clerk]);
    }
    void apply(Model& m) const override {
        m.allocating[clerk] = true;
        m.allocationOrder.push_back(clerk);
    }
    void run(const Model&, Desk& d) const override {
        d.allocationOpened[clerk] = false;
        d.allocationClosed[clerk] = false;
        if (!d.computationOpened[clerk]) return;
        const bool removed = d.removed();
        // Runs the steps that come while the window is open inside it.
        class AllocationClerk : public SaidResponder {
          public:
            AllocationClerk(Desk& desk, int clerk) : d_(desk), clerk_(clerk) {}
            int showModal(QDialog& dialog) override {
                auto* w = dynamic_cast<computation::frmManualComputation*>(&dialog);
                if (!w) return QDialog::Rejected;
                dialog.setResult(QDialog::Rejected);
                dialog.show();
                QApplication::processEvents();
                opened = true;
                d_.allocationOpened[clerk_] = true;
                d_.allocationStamp[clerk_] = d_.changes.claim;
                d_.allocationRead[clerk_] = d_.values.allocation;
                d_.allocatable[clerk_] = std::llround(w->PackageAmount() * 100);
                shownAtOpening = allocationShown(*w);
                readAtOpening = d_.values.allocation;
                d_.runUntil([this] { return d_.allocationClosed[clerk_]; });
                if (dialog.isVisible()) dialog.hide();
                return dialog.result();
            }
            std::map<QString, long long> shownAtOpening, readAtOpening;
            // Whether the window came up; the steps run inside it may close it before it returns.
            bool opened = false;

          private:
            Desk& d_;
            int clerk_;
        } r(d, clerk);
        bool pressed = false;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationACR::instance();
            pressed = w.cmdManual->isVisible() && w.cmdManual->isEnabled();
            if (pressed) w.cmdManual->click();
        });
        if (d.failed) std::rethrow_exception(std::exchange(d.failed, nullptr));
        if (!pressed) return;
        ++figures.allocationsOpened;
        // A removed claim's allocation is not opened; one opened shows what the claim held.
        RC_ASSERT(r.opened == !removed);
        if (r.opened) RC_ASSERT(r.shownAtOpening == r.readAtOpening);
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "OpenAllocation(clerk " << clerk << ")"; }
};

// The clerk clicks an item's amount and types over it, without Enter.
struct TypeAllocation : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int item = pick(rc::gen::inRange(0, 2));
    int amount = pick(rc::gen::element(0, 500, 1000, 1500));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.allocating[clerk]); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        if (!d.allocationOpened[clerk]) return;
        d.fixture->atClerk(clerk, [&] {
            auto& w = computation::frmManualComputation::instance();
            QTableWidget& grid = *w.grdManualAllocation;
            RC_ASSERT(grid.rowCount() == 2);
            const QRect cell = grid.visualRect(grid.model()->index(item, 3));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
            RC_ASSERT(w.txtPHICAmount->isVisible());
            QTest::keyClicks(w.txtPHICAmount, QString::number(amount));
        });
    }
    void show(std::ostream& os) const override {
        os << "TypeAllocation(clerk " << clerk << ", " << kItems[static_cast<size_t>(item)] << ", " << amount
           << ")";
    }
};

// The clerk presses Save. It writes only the items he changed from what his window read, each
// only over what it read, and never takes the claim above the package; refused otherwise, with
// words, storing nothing. A save nobody raced that fits goes through; an untouched one stores
// nothing.
struct SaveAllocation : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.allocating[clerk]); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        if (!d.allocationOpened[clerk]) return;
        const Held before = d.fixture->stampNow(false);
        const std::map<QString, long long> stored = d.values.allocation;
        const std::map<QString, long long> shown = allocationShown(allocationAt(d, clerk));
        const std::map<QString, long long>& read = d.allocationRead[clerk];
        bool rowRaced = false;
        std::map<QString, long long> expected = stored;
        for (const char* item : kItems) {
            const QString code = QLatin1String(item);
            if (centsOf(shown, code) == centsOf(read, code)) continue;
            rowRaced = rowRaced || centsOf(stored, code) != centsOf(read, code);
            expected.erase(code);
            if (centsOf(shown, code) != 0) expected[code] = centsOf(shown, code);
        }
        // The claim changed since the allocation opened (and was not put back as it was).
        const bool claimRaced = d.claimAt.at(static_cast<size_t>(d.allocationStamp[clerk])) != d.claimAt.back();
        SaidResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            allocationAt(d, clerk).cmdSave->click();
        });
        const std::map<QString, long long> after = d.fixture->allocations();
        const bool overPackage = r.said.contains(QStringLiteral("Insufficient allocatable amount!"));
        RC_ASSERT(sum(after) <= d.allocatable[clerk]);
        if (overPackage || saidChangedOrRemoved(r.said)) {
            // Refused: nothing stored. Over the package is said only where the save would take
            // the claim above it.
            RC_ASSERT(after == stored);
            RC_ASSERT(same(d.fixture->stampNow(false), before));
            if (overPackage) {
                RC_ASSERT(std::max(sum(shown), sum(expected)) > d.allocatable[clerk]);
                ++figures.allocationsOverPackage;
            } else {
                RC_ASSERT(claimRaced || rowRaced);
                ++figures.allocationsRefused;
            }
            holdsWhatWasStored(d);
            return;
        }
        // Went through: nobody raced what it wrote, and it wrote only what the clerk changed.
        RC_ASSERT(r.said.isEmpty());
        RC_ASSERT(!claimRaced && !rowRaced);
        RC_ASSERT(after == expected);
        // The computation that opened it goes on from it where it still held the claim as loaded.
        const bool handedOn = d.computationOpenedAt[clerk] == d.changes;
        if (expected != d.values.allocation) ++d.changes.allocation;
        if (handedOn) d.computationOpenedAt[clerk] = d.changes;
        d.values.allocation = expected;
        d.allocationRead[clerk] = shown;
        ++figures.allocationsThrough;
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "SaveAllocation(clerk " << clerk << ")"; }
};

// The clerk closes the allocation by its close box: nothing is stored.
struct CloseAllocation : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override {
        // The last opened closes first (RC_PRE evaluates every operand of its expression).
        const bool last = !m.allocationOrder.empty() && m.allocationOrder.back() == clerk;
        RC_PRE(last);
    }
    void apply(Model& m) const override {
        m.allocating[clerk] = false;
        m.allocationOrder.pop_back();
    }
    void run(const Model&, Desk& d) const override {
        const std::map<QString, long long> stored = d.fixture->allocations();
        if (d.allocationOpened[clerk])
            d.fixture->atClerk(clerk, [] { computation::frmManualComputation::instance().reject(); });
        d.allocationOpened[clerk] = false;
        d.allocationClosed[clerk] = true;
        RC_ASSERT(d.fixture->allocations() == stored);
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "CloseAllocation(clerk " << clerk << ")"; }
};

// ---- Form 1, held open

// The member's confinements a Form 1 window shows, by order number: "name:room and board".
std::map<int, QString> confinementsShown(directfiling::frmForm1Entry& w) {
    std::map<int, QString> rows;
    for (int r = 1; r < w.geList->Rows(); ++r)
        if (!w.geList->TextMatrix(r, 2).trimmed().isEmpty())
            rows[w.geList->TextMatrix(r, 11).trimmed().toInt()] =
                w.geList->TextMatrix(r, 2).trimmed() + u':' +
                directfiling::amountCell(w.geList->TextMatrix(r, 3));
    return rows;
}

// A clerk opens the claim's Form 1, as the main window opens it.
struct OpenForm1 : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model& m) const override { m.form1[clerk] = true; }
    void run(const Model&, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        d.form1Stamp[clerk] = d.changes;
        d.fixture->atClerk(clerk, [&] {
            SaidResponder r;
            ui::ResponderScope scope(r);
            shared::app().state.Form1HospNum = kClaim;
            shared::app().state.Form1IdNum = kClaim;
            d.form1[clerk] = std::make_unique<directfiling::frmForm1Entry>();
            d.form1[clerk]->setAttribute(Qt::WA_DeleteOnClose, false);
            d.form1[clerk]->Form_Load();
            d.form1[clerk]->show();
        });
        d.form1Read[clerk] = d.values.confinements;
        RC_ASSERT(same(d.fixture->stampNow(), before));
        // The claim's Form 1 names its member and lists his rows; a claim another clerk removed
        // keeps no Form 1, and the window names no member.
        RC_ASSERT(d.form1[clerk]->txtMemNumber->text().trimmed().isEmpty() == !before.onFile);
        if (before.onFile) RC_ASSERT(confinementsShown(*d.form1[clerk]) == d.form1Read[clerk]);
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "OpenForm1(clerk " << clerk << ")"; }
};

// The clerk types a room and board over a confinement's row.
struct TypeConfinement : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int row = pick(rc::gen::inRange(1, 3));
    int amount = pick(rc::gen::element(100, 150, 999));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.form1[clerk]); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        directfiling::frmForm1Entry& w = *d.form1[clerk];
        if (row >= w.geList->Rows() || w.geList->TextMatrix(row, 2).trimmed().isEmpty()) return;
        d.fixture->atClerk(clerk, [&] { typeIntoCell(*w.geList, row, 3, QString::number(amount)); });
    }
    void show(std::ostream& os) const override {
        os << "TypeConfinement(clerk " << clerk << ", row " << row << ", " << amount << ")";
    }
};

// The clerk picks a confinement's row and presses Delete: the row he picked goes at once, or,
// where another clerk changed or moved it since his window showed it, nothing does.
struct DeleteConfinement : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int row = pick(rc::gen::inRange(1, 3));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.form1[clerk]); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        directfiling::frmForm1Entry& w = *d.form1[clerk];
        if (row >= w.geList->Rows() || w.geList->TextMatrix(row, 10).trimmed().isEmpty()) return;
        const int order = w.geList->TextMatrix(row, 11).trimmed().toInt();
        std::map<int, QString>& read = d.form1Read[clerk];
        if (!read.contains(order)) return;
        const std::map<int, QString> before = d.values.confinements;
        const bool raced = !before.contains(order) || before.at(order) != read.at(order);
        SaidResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            w.geList->setRow(row);
            w.cmdDelete->click();
        });
        const std::map<int, QString> after = d.fixture->confinements();
        if (raced) {
            RC_ASSERT(r.said == QStringList{db::claimChangedWords()});
            RC_ASSERT(after == before);
            ++figures.confinementDeletesRefused;
            holdsWhatWasStored(d);
            return;
        }
        RC_ASSERT(r.said.isEmpty());
        // The picked row is gone and those after it moved up.
        const auto renumbered = [order](const std::map<int, QString>& rows) {
            std::map<int, QString> left;
            for (const auto& [n, text] : rows)
                if (n != order) left[n > order ? n - 1 : n] = text;
            return left;
        };
        RC_ASSERT(after == renumbered(before));
        d.values.confinements = after;
        read = renumbered(read);
        ++figures.confinementsDeleted;
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override {
        os << "DeleteConfinement(clerk " << clerk << ", row " << row << ")";
    }
};

// The clerk presses "Save/Check MDR" and closes the window. Of the member's confinements it writes
// only the rows he changed, each only over the row as his window showed it; refused with words,
// storing nothing, where another clerk changed one of those rows or the claim since.
struct SaveForm1 : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.form1[clerk]); }
    void apply(Model& m) const override { m.form1[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        directfiling::frmForm1Entry& w = *d.form1[clerk];
        const Held before = d.fixture->stampNow();
        const std::map<int, QString> stored = d.values.confinements;
        const std::map<int, QString> shown = confinementsShown(w);
        const std::map<int, QString>& read = d.form1Read[clerk];
        bool rowRaced = false;
        std::map<int, QString> expected = stored;
        for (const auto& [order, text] : shown) {
            if (read.contains(order) && read.at(order) == text) continue;
            rowRaced = rowRaced || !stored.contains(order) || !read.contains(order) ||
                       stored.at(order) != read.at(order);
            expected[order] = text;
        }
        const Desk::Since since = d.since(d.form1Stamp[clerk]);
        const bool raced = since == Desk::Since::Changed || rowRaced;
        const bool named = !w.txtMemNumber->text().trimmed().isEmpty();
        SaidResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            w.cmdCheckMDR->click();
            w.close();
        });
        d.form1[clerk].reset();
        const std::map<int, QString> after = d.fixture->confinements();
        if (!named || raced) {
            // A removed claim's Form 1 names no member; a raced one is refused with words.
            if (named) RC_ASSERT(saidChangedOrRemoved(r.said));
            RC_ASSERT(after == stored);
            RC_ASSERT(same(d.fixture->stampNow(), before));
            ++figures.form1Refused;
            holdsWhatWasStored(d);
            return;
        }
        RC_ASSERT(r.said.isEmpty());
        RC_ASSERT(after == expected);
        d.values.confinements = expected;
        ++figures.form1Through;
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "SaveForm1(clerk " << clerk << ")"; }
};

// ---- The direct window, held open

// Whether the direct filer holds what the steps that went through stored: no step but a save of
// its own moves it.
void sideClaimsHold(Desk& d) {
    for (Desk::Side* side : {&d.direct, &d.outPatient}) {
        const Held now = d.fixture->stampOf(side->id);
        if (!same(now, side->held))
            RC_FAIL(side->id.toStdString() + " moved under a step not its own: " + now.values.toStdString() +
                    "\nwhere the steps stored: " + side->held.values.toStdString());
    }
}

// The direct filer's admitting diagnosis and third diagnosis as a direct window shows them.
std::pair<QString, QString> directShown(directfiling::frmDirect& w) {
    return {w.txtAdmDx->text().trimmed(), w.geDx->TextMatrix(3, 1).trimmed()};
}

// A clerk opens the direct filer from his main window's posted list ("Direct Filer"). The window is
// modal: the steps that come while it is open run inside it, as his program waits in it. It shows
// what the steps stored.
struct OpenDirect : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model& m) const override { m.direct[clerk] = true; }
    void run(const Model&, Desk& d) const override {
        const int opening = ++d.openings;
        class DirectClerk : public SaidResponder {
          public:
            DirectClerk(Desk& desk, int clerk, int opening) : d_(desk), clerk_(clerk), opening_(opening) {}
            int showModal(QDialog& dialog) override {
                auto* w = qobject_cast<directfiling::frmDirect*>(&dialog);
                if (!w) return QDialog::Rejected;
                dialog.setResult(QDialog::Rejected);
                dialog.show();
                QApplication::processEvents();
                opened = true;
                shown = directShown(*w);
                stored = {d_.direct.admitting, d_.direct.diagnosis3};
                d_.directWindow[clerk_] = w;
                d_.directOpening[clerk_] = opening_;
                d_.direct.openedAt[clerk_] = d_.direct.changes;
                d_.direct.typed[clerk_] = false;
                d_.runUntil([this] { return d_.directClosed.contains(opening_); });
                // The opening's window goes with its frame; a later opening of the clerk's keeps his.
                if (d_.directOpening[clerk_] == opening_) d_.directWindow[clerk_] = nullptr;
                if (dialog.isVisible()) dialog.hide();
                return dialog.result();
            }
            bool opened = false;
            // What the window showed and what the filer held as it opened.
            std::pair<QString, QString> shown, stored;

          private:
            Desk& d_;
            int clerk_, opening_;
        } r(d, clerk, opening);
        bool listed = false;
        {
            ui::ResponderScope scope(r);
            listed = d.fixture->dataEntryFromTheList(clerk, d.direct.id, 2);
        }
        if (d.failed) std::rethrow_exception(std::exchange(d.failed, nullptr));
        RC_ASSERT(listed);
        RC_ASSERT(r.opened);
        ++figures.directOpened;
        // Opened, it showed what was stored, and nothing was stored by opening it.
        RC_ASSERT(r.shown == r.stored);
    }
    void show(std::ostream& os) const override { os << "OpenDirect(clerk " << clerk << ")"; }
};

// The clerk types over the admitting diagnosis or the third diagnosis row of his direct window.
struct TypeDirect : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int box = pick(rc::gen::inRange(0, 2));
    int word = pick(rc::gen::inRange(0, 3));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.direct[clerk]); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        static const std::array<const char*, 3> words = {"DENGUE", "O'NEIL'S NOTE", "ANEMIA"};
        directfiling::frmDirect* w = d.directWindow[clerk];
        RC_ASSERT(w != nullptr);
        const QString text = QLatin1String(words[static_cast<size_t>(word)]);
        d.fixture->atClerk(clerk, [&] {
            // The diagnoses' tab clicked first: only the tab shown takes entries.
            QTabBar* tabs = w->stMed->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            RC_ASSERT(w->txtAdmDx->isEnabled());
            if (box == 0)
                typeOver(*w->txtAdmDx, text);
            else
                typeIntoCell(*w->geDx, 3, 1, text);
        });
        d.direct.typed[clerk] = true;
    }
    void show(std::ostream& os) const override {
        os << "TypeDirect(clerk " << clerk << ", box " << box << ", word " << word << ")";
    }
};

// The clerk presses Save in his direct window: refused with words, storing nothing, where another
// clerk stored a change of the filer since it opened (the clerk then leaves the window by Cancel);
// stored otherwise, and the window closes. Saved with the entries as stored, it stores nothing new.
struct SaveDirect : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.direct[clerk]); }
    void apply(Model& m) const override { m.direct[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        directfiling::frmDirect* w = d.directWindow[clerk];
        RC_ASSERT(w != nullptr);
        Desk::Side& side = d.direct;
        const Held before = d.fixture->stampOf(side.id);
        const bool raced = side.openedAt[clerk] != side.changes;
        const auto shown = directShown(*w);
        SaidResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            RC_ASSERT(w->cmdSave->isEnabled());
            w->cmdSave->click();
        });
        const Held after = d.fixture->stampOf(side.id);
        if (raced) {
            RC_ASSERT(!w->isSaved);
            RC_ASSERT(r.said == QStringList{db::claimChangedWords()});
            RC_ASSERT(same(after, before));
            d.fixture->atClerk(clerk, [&] {
                ui::ResponderScope scope(r);
                w->cmdCancel->click();
            });
            RC_ASSERT(same(d.fixture->stampOf(side.id), before));
            ++figures.directRefused;
        } else {
            RC_ASSERT(r.said.isEmpty());
            RC_ASSERT(w->isSaved);
            if (shown == std::make_pair(side.admitting, side.diagnosis3)) {
                // Saved as stored: nothing new.
                if (!same(after, before)) RC_FAIL("an untouched save stored:" + movedRows(before, after));
                ++figures.directUntouched;
            }
            if (!same(after, before)) ++side.changes;
            side.held = after;
            side.admitting = shown.first;
            side.diagnosis3 = shown.second;
            ++figures.directThrough;
        }
        d.directClosed.insert(d.directOpening[clerk]);
    }
    void show(std::ostream& os) const override { os << "SaveDirect(clerk " << clerk << ")"; }
};

// The clerk leaves his direct window by Cancel (Yes to leaving what he typed): nothing is stored.
struct CloseDirect : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.direct[clerk]); }
    void apply(Model& m) const override { m.direct[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        directfiling::frmDirect* w = d.directWindow[clerk];
        RC_ASSERT(w != nullptr);
        SaidResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            w->cmdCancel->click();
        });
        RC_ASSERT(!w->isVisible());
        d.directClosed.insert(d.directOpening[clerk]);
    }
    void show(std::ostream& os) const override { os << "CloseDirect(clerk " << clerk << ")"; }
};

// ---- The out-patient computation, held open

// A clerk opens the visit's out-patient computation (second generation) from his main window's
// out-patient list and answers whether it is a cataract case (which lets him save): "Yes", or "No" (clicked after
// "Yes" where the window showed "No"). Other steps may come before he saves.
struct OpenOutPatient : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    bool cataract = *rc::gen::arbitrary<bool>();
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model& m) const override { m.outPatient[clerk] = true; }
    void run(const Model&, Desk& d) const override {
        Desk::Side& side = d.outPatient;
        side.openedAt[clerk] = side.changes;
        side.typed[clerk] = false;
        // The window stays up when the menu returns, as the clerk's program waits in it.
        class HoldsItOpen : public SaidResponder {
          public:
            int showModal(QDialog& dialog) override {
                shown = qobject_cast<computation::frmMedComputationOPNew*>(&dialog) != nullptr;
                dialog.setResult(QDialog::Rejected);
                dialog.show();
                QApplication::processEvents();
                return QDialog::Rejected;
            }
            bool shown = false;
        } r;
        {
            ui::ResponderScope scope(r);
            RC_ASSERT(d.fixture->computationFromTheList(clerk, side.id));
        }
        side.opened[clerk] = r.shown;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationOPNew::instance();
            if (!side.opened[clerk]) return;
            const bool shown = w.optCataract[0]->isChecked();
            if (cataract) {
                w.optCataract[0]->click();
            } else {
                if (!shown) w.optCataract[0]->click();
                w.optCataract[1]->click();
            }
            side.typed[clerk] = shown != cataract;
        });
        RC_ASSERT(side.opened[clerk]);
        RC_ASSERT(!saidChangedOrRemoved(r.said));
        ++figures.outPatientOpened;
    }
    void show(std::ostream& os) const override {
        os << "OpenOutPatient(clerk " << clerk << (cataract ? ", cataract)" : ")");
    }
};

// The clerk types the insurer's share of a charge of the visit (drugs, or laboratory and others).
struct TypeOutPatient : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int row = pick(rc::gen::inRange(2, 4));
    int amount = pick(rc::gen::element(100, 250, 800));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.outPatient[clerk]); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        if (!d.outPatient.opened[clerk]) return;
        d.fixture->atClerk(clerk, [&] {
            SaidResponder r;
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationOPNew::instance();
            typeIntoCell(*w.geCompute, row, 2, QString::number(amount));
        });
        d.outPatient.typed[clerk] = true;
    }
    void show(std::ostream& os) const override {
        os << "TypeOutPatient(clerk " << clerk << ", row " << row << ", " << amount << ")";
    }
};

// The clerk presses Save, where it is enabled, and leaves the window: refused with words, storing
// nothing, where another clerk stored a change of the visit since it opened; stored otherwise. The
// visit's first save computes it; an untouched save of a computed visit stores nothing new.
struct SaveOutPatient : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.outPatient[clerk]); }
    void apply(Model& m) const override { m.outPatient[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        Desk::Side& side = d.outPatient;
        if (!side.opened[clerk]) return;
        const Held before = d.fixture->stampOf(side.id);
        const bool raced = side.openedAt[clerk] != side.changes;
        SaidResponder r;
        bool pressed = false, saved = false;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationOPNew::instance();
            pressed = w.cmdSave->isEnabled();
            if (pressed) w.cmdSave->click();
            saved = pressed && w.SavedEntry();
            if (w.isVisible()) {
                w.SkipExitPrompt = true;
                w.close();
            }
        });
        const Held after = d.fixture->stampOf(side.id);
        if (!pressed) {
            RC_ASSERT(same(after, before));
        } else if (raced) {
            RC_ASSERT(saidChangedOrRemoved(r.said));
            RC_ASSERT(!saved);
            RC_ASSERT(same(after, before));
            ++figures.outPatientRefused;
        } else {
            RC_ASSERT(!saidChangedOrRemoved(r.said));
            if (saved) {
                const bool storedNew = !same(after, before);
                RC_ASSERT(side.computed || storedNew);
                if (side.computed && !side.typed[clerk] && storedNew)
                    RC_FAIL("an untouched save stored:" + movedRows(before, after));
                if (storedNew) ++side.changes;
                side.computed = true;
                side.held = after;
                ++figures.outPatientThrough;
            } else {
                RC_ASSERT(same(after, before));
            }
        }
    }
    void show(std::ostream& os) const override { os << "SaveOutPatient(clerk " << clerk << ")"; }
};

// ---- A race drawn whole

// The steps a race is made of, by kind.
enum Kind {
    kOpen, kType, kSave, kTagReceipt, kOpenReceipt, kSaveReceipt, kReturn, kRefund, kPettyCash, kCompute,
    kOpenComputation, kSaveComputation, kSlash, kPay, kOpenPayment, kPostPayment, kPurge, kRefile,
    kOpenAllocation, kTypeAllocation, kSaveAllocation, kCloseAllocation, kOpenForm1, kTypeConfinement,
    kSaveForm1, kOpenDirect, kTypeDirect, kSaveDirect, kOpenOutPatient, kTypeOutPatient, kSaveOutPatient
};
using Plan = std::vector<std::pair<int, int>>;

// A step of a race: the step itself, by the clerk the race gave it; the steps left to draw follow.
template <class T>
struct Planned : T {
    explicit Planned(const Plan& p) : rest(p.begin() + 1, p.end()) {
        if constexpr (requires(T& t) { t.clerk; }) this->clerk = p.front().second;
    }
    Plan rest;
    void apply(Model& m) const override {
        T::apply(m);
        m.plan = rest;
    }
};

using CmdGen = rc::Gen<std::shared_ptr<const Cmd>>;

// The first step of a plan, drawn as its kind.
CmdGen stepOf(const Plan& p) {
    using rc::state::gen::execOneOfWithArgs;
    switch (p.front().first) {
        case kOpen: return execOneOfWithArgs<Planned<Open>>()(p);
        case kType: return execOneOfWithArgs<Planned<Type>>()(p);
        case kSave: return execOneOfWithArgs<Planned<Save>>()(p);
        case kTagReceipt: return execOneOfWithArgs<Planned<TagReceipt>>()(p);
        case kOpenReceipt: return execOneOfWithArgs<Planned<OpenReceipt>>()(p);
        case kSaveReceipt: return execOneOfWithArgs<Planned<SaveReceipt>>()(p);
        case kReturn: return execOneOfWithArgs<Planned<Return>>()(p);
        case kRefund: return execOneOfWithArgs<Planned<Refund>>()(p);
        case kPettyCash: return execOneOfWithArgs<Planned<PettyCash>>()(p);
        case kCompute: return execOneOfWithArgs<Planned<Compute>>()(p);
        case kOpenComputation: return execOneOfWithArgs<Planned<OpenComputation>>()(p);
        case kSaveComputation: return execOneOfWithArgs<Planned<SaveComputation>>()(p);
        case kSlash: return execOneOfWithArgs<Planned<Slash>>()(p);
        case kPay: return execOneOfWithArgs<Planned<Pay>>()(p);
        case kOpenPayment: return execOneOfWithArgs<Planned<OpenPayment>>()(p);
        case kPostPayment: return execOneOfWithArgs<Planned<PostPayment>>()(p);
        case kPurge: return execOneOfWithArgs<Planned<Purge>>()(p);
        case kRefile: return execOneOfWithArgs<Planned<Refile>>()(p);
        case kOpenAllocation: return execOneOfWithArgs<Planned<OpenAllocation>>()(p);
        case kTypeAllocation: return execOneOfWithArgs<Planned<TypeAllocation>>()(p);
        case kSaveAllocation: return execOneOfWithArgs<Planned<SaveAllocation>>()(p);
        case kCloseAllocation: return execOneOfWithArgs<Planned<CloseAllocation>>()(p);
        case kOpenForm1: return execOneOfWithArgs<Planned<OpenForm1>>()(p);
        case kTypeConfinement: return execOneOfWithArgs<Planned<TypeConfinement>>()(p);
        case kSaveForm1: return execOneOfWithArgs<Planned<SaveForm1>>()(p);
        case kOpenDirect: return execOneOfWithArgs<Planned<OpenDirect>>()(p);
        case kTypeDirect: return execOneOfWithArgs<Planned<TypeDirect>>()(p);
        case kSaveDirect: return execOneOfWithArgs<Planned<SaveDirect>>()(p);
        case kOpenOutPatient: return execOneOfWithArgs<Planned<OpenOutPatient>>()(p);
        case kTypeOutPatient: return execOneOfWithArgs<Planned<TypeOutPatient>>()(p);
        default: return execOneOfWithArgs<Planned<SaveOutPatient>>()(p);
    }
}

// A race, drawn with both clerks at their main windows: one clerk opens a window on a claim (and
// may type), the other clerk changes the claim meanwhile as the program lets him (his save in the
// same window, a computation, a payment, a refiling, a receipt, a return, a voucher, a refund, a
// Form 1 save, a purge), then the first saves. The windows on another claim (the direct filer, the
// visit) meet the other clerk's save in the same window.
rc::Gen<Plan> racePlan(const Model& m) {
    return rc::gen::exec([m] {
        enum Window { Entry, Payment, Receipt, Computation, Slashing, Allocation, Form1, Direct, OutPatient };
        std::vector<int> windows = {Entry, Entry, Entry, Payment, Receipt, Computation, Form1, Direct, Direct,
                                    OutPatient, OutPatient};
        windows.insert(windows.end(), 2, m.qel ? Allocation : Slashing);
        const int w = *rc::gen::elementOf(windows);
        const int c = *rc::gen::inRange(0, 2);
        const int o = 1 - c;
        const bool typed = *rc::gen::arbitrary<bool>();
        Plan p;
        const auto by = [&](int kind, int clerk) { p.emplace_back(kind, clerk); };
        // The other clerk's change of the claim 1001.
        const auto racer = [&] {
            enum Other { EntrySave = 100, Form1Save, ComputationSave, PaymentPost };
            // Weighed toward the steps that change the claim each time (a payment, a receipt's day,
            // a footer typed and saved): a racer that stores nothing new races nothing.
            std::vector<int> kinds = {kCompute,  kRefile,    kTagReceipt, kTagReceipt, kReturn,
                                      kPettyCash, kPurge,    EntrySave,   EntrySave,   Form1Save,
                                      ComputationSave};
            // One payment entry among the programs: while the first clerk holds it, nobody pays.
            if (w != Payment) kinds.insert(kinds.end(), {kPay, kPay, kPay, kRefund, PaymentPost});
            switch (const int k = *rc::gen::elementOf(kinds)) {
                case EntrySave: by(kOpen, o), by(kType, o), by(kSave, o); break;
                case Form1Save: by(kOpenForm1, o), by(kTypeConfinement, o), by(kSaveForm1, o); break;
                case ComputationSave: by(kOpenComputation, o), by(kSaveComputation, o); break;
                case PaymentPost: by(kOpenPayment, o), by(kPostPayment, o); break;
                default: by(k, o);
            }
        };
        switch (w) {
            case Entry:
                by(kOpen, c);
                if (typed) by(kType, c);
                racer();
                by(kSave, c);
                break;
            case Payment:
                by(kOpenPayment, c);
                racer();
                by(kPostPayment, c);
                break;
            case Receipt:
                by(kOpenReceipt, c);
                racer();
                by(kSaveReceipt, c);
                break;
            case Computation:
                by(kOpenComputation, c);
                racer();
                by(kSaveComputation, c);
                break;
            case Slashing:
                by(kOpenComputation, c);
                racer();
                by(kSlash, c);
                by(kSaveComputation, c);
                break;
            case Allocation:
                by(kOpenComputation, c);
                by(kOpenAllocation, c);
                if (typed) by(kTypeAllocation, c);
                racer();
                by(kSaveAllocation, c);
                by(kCloseAllocation, c);
                by(kSaveComputation, c);
                break;
            case Form1:
                by(kOpenForm1, c);
                if (typed) by(kTypeConfinement, c);
                racer();
                by(kSaveForm1, c);
                break;
            case Direct:
                by(kOpenDirect, c);
                by(kTypeDirect, c);
                by(kOpenDirect, o), by(kTypeDirect, o), by(kSaveDirect, o);
                by(kSaveDirect, c);
                break;
            default:
                by(kOpenOutPatient, c);
                if (typed) by(kTypeOutPatient, c);
                by(kOpenOutPatient, o), by(kTypeOutPatient, o), by(kSaveOutPatient, o);
                by(kSaveOutPatient, c);
        }
        return p;
    });
}

}  // namespace

// Every window that saves a claim's rows from what it loaded: with the claim changed or removed by
// the second clerk after it opened, its save is refused with words and stores nothing; nobody
// racing it, it stores what was typed.
TEST(TwoClerksWindows, EveryWindowRefusesAChangedOrRemovedClaimAndSavesAnUnracedOne) {
    for (const ClaimWindowCase& c : claimWindowCases()) {
        for (const Race race : {Race::Changed, Race::Removed, Race::None}) {
            SCOPED_TRACE(std::string(c.name) + (race == Race::Changed   ? ", changed"
                                                : race == Race::Removed ? ", removed"
                                                                        : ", unraced"));
            TwoClerksOrders f;
            f.entered();
            Held beforeSave;
            QString storedBefore;
            InsideResponder r;
            {
                ui::ResponderScope scope(r);
                c.work(r, [&] {
                    if (race == Race::Changed) {
                        auto other = f.openAt(1);
                        typeOver(*other->txtFooter, QStringLiteral("THE OTHER CLERK'S"));
                        f.atClerk(1, [&] { other->cmdSave_Click(); });
                        ASSERT_TRUE(other->blnEntrySaved);
                    } else if (race == Race::Removed) {
                        f.purgedByTheSecondClerk();
                    }
                    beforeSave = f.stampNow();
                    storedBefore = f.one(c.storedSql);
                });
            }
            if (race == Race::None) {
                EXPECT_EQ(f.one(c.storedSql), QLatin1String(c.typed)) << r.said.join(" | ").toStdString();
                continue;
            }
            EXPECT_TRUE(r.saidAny(race == Race::Changed ? db::claimChangedWords() : db::claimRemovedWords()))
                << r.said.join(" | ").toStdString();
            EXPECT_TRUE(same(f.stampNow(), beforeSave));
            EXPECT_EQ(f.one(c.storedSql), storedBefore);
        }
    }
}

// A claim another clerk purged after the clerk's list showed it is not opened in the computation
// as a new claim: he is told it was removed and nothing is stored. An admission never entered
// still opens.
TEST(TwoClerksWindows, TheComputationDoesNotOpenAClaimAnotherClerkRemoved) {
    TwoClerksOrders f;
    f.entered();
    f.addAttendedAdmission();
    f.purgedByTheSecondClerk();
    auto& w = computation::frmMedComputationACR::instance();
    SaidResponder r;
    ui::ResponderScope scope(r);
    w.setIdNum(kClaim);
    EXPECT_FALSE(w.Open());
    EXPECT_EQ(r.said, QStringList{db::claimRemovedWords(QStringLiteral("its computation was not opened."))});
    EXPECT_FALSE(db::claimOnFile(f.db(), kClaim));

    r.said.clear();
    w.setIdNum(QStringLiteral("1002"));
    EXPECT_TRUE(w.Open()) << r.said.join(" | ").toStdString();
}

// At QEL a case rate picked through the look-up offers the manual allocation: pressing it opens the
// allocation on the claim's items, and closing it by its close box stores nothing.
TEST(TwoClerksWindows, AtQelTheManualAllocationOpensOverACaseRatePickedThroughTheLookUp) {
    TwoClerksOrders f;
    f.entered();
    f.prepareAllocationAndForm1();
    f.atClerk(0, [&] {
        shell::installLinks();
        shared::app().settings.SiteCode = QStringLiteral("QEL");
    });
    const std::map<QString, long long> stored = f.allocations();
    f.atClerk(0, [&] {
        auto& w = computation::frmMedComputationACR::instance();
        {
            LookUpClerk r;
            ui::ResponderScope scope(r);
            w.setIdNum(kClaim);
            ASSERT_TRUE(w.Open());
            w.show();
            ASSERT_TRUE(w.cmdLookPackage[0]->isEnabled());
            w.cmdLookPackage[0]->click();
            EXPECT_TRUE(r.said.isEmpty()) << r.said.join(" | ").toStdString();
        }
        ASSERT_TRUE(w.cmdManual->isVisible());
        ASSERT_TRUE(w.cmdManual->isEnabled());
        class ClosesAtOnce : public SaidResponder {
          public:
            int showModal(QDialog& dialog) override {
                auto* a = dynamic_cast<computation::frmManualComputation*>(&dialog);
                if (!a) return QDialog::Rejected;
                dialog.show();
                QApplication::processEvents();
                opened = true;
                rows = a->grdManualAllocation->rowCount();
                a->reject();
                if (dialog.isVisible()) dialog.hide();
                return QDialog::Rejected;
            }
            bool opened = false;
            int rows = 0;
        } r;
        {
            ui::ResponderScope scope(r);
            w.cmdManual->click();
        }
        EXPECT_TRUE(r.opened);
        EXPECT_GT(r.rows, 0);
        EXPECT_TRUE(r.said.isEmpty()) << r.said.join(" | ").toStdString();
        w.blnCloseWithoutPrompt = true;
        w.close();
    });
    EXPECT_EQ(f.allocations(), stored);
}

// Found by the generated orders: the other clerk computes the claim through the look-up, then
// computes it again picking the same case rate from the list. The second computation shows the
// operating room's bill where it opened blank but stores no new figure: the entry window opened
// between the two saves goes through, and the computation stays as stored.
TEST(TwoClerksWindows, AComputationSavedAgainWithTheSameFiguresRefusesNoWindow) {
    TwoClerksOrders f;
    f.entered();
    f.prepareAllocationAndForm1();
    const auto computeAt = [&f](bool byLookUp) {
        f.atClerk(1, [byLookUp] {
            LookUpClerk r;
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationACR::instance();
            w.setIdNum(kClaim);
            ASSERT_TRUE(w.Open());
            w.show();
            if (byLookUp && w.cmdLookPackage[0]->isEnabled())
                w.cmdLookPackage[0]->click();
            else
                pickTheCaseRate(w);
            ASSERT_TRUE(w.cmdSave->isEnabled());
            w.cmdSave->click();
            EXPECT_TRUE(w.SavedEntry()) << r.said.join(" | ").toStdString();
            w.blnCloseWithoutPrompt = true;
            w.close();
        });
    };
    computeAt(true);
    auto entry = f.openAt(0);
    const Held computed = f.stampNow();
    computeAt(false);
    ASSERT_TRUE(same(f.stampNow(), computed)) << "the second computation stored a new figure";
    SaidResponder r;
    ui::ResponderScope scope(r);
    typeOver(*entry->txtFooter, QStringLiteral("MINE"));
    entry->cmdSave->click();
    EXPECT_TRUE(entry->blnEntrySaved) << r.said.join(" | ").toStdString();
    EXPECT_EQ(f.footerStored(), "MINE");
    EXPECT_EQ(f.one("SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = '1001'"), "1");
}

// Found by the generated orders: the petty cash voucher is the claim's, so a voucher another clerk
// issues while the entry is open changes the claim under it: the entry's save is refused with
// words and stores nothing; opened again, it saves.
TEST(TwoClerksWindows, AVoucherIssuedMeanwhileIsAChangeOfTheClaimUnderTheEntry) {
    TwoClerksOrders f;
    f.entered();
    auto w = f.openAt(0);
    f.atClerk(1, [] {
        InsideResponder r;
        ui::ResponderScope scope(r);
        auto& voucher = payments::followup::frmPettyCash::instance();
        r.inside = [&](QDialog&) {
            typeEnter(voucher.txtSearch, kClaim);
            typeOver(*voucher.txtOR, QStringLiteral("OR77"));
            voucher.txtDateofPayment->setFocus();
            QTest::keyClick(voucher.txtDateofPayment, Qt::Key_Home);
            QTest::keyClicks(voucher.txtDateofPayment, QStringLiteral("03052014"));
            voucher.cmdSave->click();
        };
        ui::showModal(voucher);
        EXPECT_TRUE(r.said.isEmpty()) << r.said.join(" | ").toStdString();
    });
    ASSERT_EQ(f.one("SELECT ORNumber FROM Medicare.tbMedPettyCash WHERE IDNum = '1001'"), "OR77");
    const Held before = f.stampNow();
    SaidResponder r;
    ui::ResponderScope scope(r);
    typeOver(*w->txtFooter, QStringLiteral("MINE"));
    w->cmdSave->click();
    EXPECT_FALSE(w->blnEntrySaved);
    EXPECT_EQ(r.said, QStringList{db::claimChangedWords()});
    EXPECT_TRUE(same(f.stampNow(), before));
    auto again = f.openAt(0);
    typeOver(*again->txtFooter, QStringLiteral("MINE"));
    again->cmdSave->click();
    EXPECT_TRUE(again->blnEntrySaved);
    EXPECT_EQ(f.footerStored(), "MINE");
}

// One order of two clerks' steps, from a new hospital and two programs started afresh on it:
// claim 1001 entered (paid first where `paid`), at QEL or at a hospital that slashes its bills,
// the steps `order` gives run in turn, and every window left open closed at its end.
void runOrder(bool paid, bool qel, const std::function<rc::state::Commands<Cmd>(const Model&)>& order) {
        ++figures.sequences;
        TwoClerksOrders fixture;
        fixture.entered();
        fixture.prepareAllocationAndForm1();
        fixture.prepareSideClaims();
        Desk desk;
        desk.fixture = &fixture;
        desk.values = storedValues(fixture);
        desk.direct.id = QStringLiteral("9000001D");
        desk.direct.held = fixture.stampOf(desk.direct.id);
        desk.direct.admitting = QStringLiteral("FEVER");
        desk.outPatient.id = QStringLiteral("2001B");
        desk.outPatient.held = fixture.stampOf(desk.outPatient.id);
        desk.claimAt = {desk.heldNow()};
        // Half the claims start paid, as the purging window's lists show them.
        if (paid) Pay{}.run(Model{}, desk);
        // Half the sequences at QEL, whose computation opens the manual allocation.
        Model initial;
        initial.qel = qel;
        // The others at a hospital that slashes its bills, with the claim's pharmacy lines.
        initial.slashing = !initial.qel;
        if (initial.slashing)
            fixture.db().executeScript(QStringLiteral(
                "INSERT OR IGNORE INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, LGRP) VALUES "
                "('PH', 'Pharmacy', 'D');"
                "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount, Quantity, RefNum) "
                "VALUES "
                "('1001', 'PH', 'D1', 1500, 1, 'R-1'), ('1001', 'PH', 'D2', 500, 1, 'R-2');"));
        // Both workstations on one clock, after the stay and the receipts the clerks record, a
        // second on at every reading: a save that stamps a row with its time stamps it anew.
        const auto tick = std::make_shared<QDateTime>(QDate(2024, 5, 2), QTime(9, 0));
        const db::Connection::Clock clock = [tick] {
            *tick = tick->addSecs(1);
            return *tick;
        };
        fixture.mainWindows();
        for (int clerk : {0, 1})
            fixture.atClerk(clerk, [&] {
                shared::app().db().setClock(clock);
                // The program's windows open one another as it links them.
                shell::installLinks();
                if (initial.qel) shared::app().settings.SiteCode = QStringLiteral("QEL");
                if (initial.slashing) {
                    shared::app().settings.isAllowSlashing = true;
                    shared::app().settings.SlashingForm = QStringLiteral("1");
                }
            });
        const rc::state::Commands<Cmd> steps = order(initial);
        desk.commands = &steps;
        desk.model = initial;
        desk.runUntil([] { return false; });
        if (desk.failed) std::rethrow_exception(std::exchange(desk.failed, nullptr));
        payments::frmPayment::instance().hide();
        for (int clerk : {0, 1})
            fixture.atClerk(clerk, [&] {
                auto& w = computation::frmMedComputationACR::instance();
                w.blnCloseWithoutPrompt = true;
                w.close();
                computation::frmManualComputation::instance().reject();
                desk.form1[clerk].reset();
                payments::followup::frmPHICReceived::instance().hide();
                auto& visit = computation::frmMedComputationOPNew::instance();
                visit.SkipExitPrompt = true;
                visit.close();
            });
}

// Runs named steps as one order (inside a property of one run, where steps are made).
void runNamedOrder(bool paid, bool qel, const std::function<rc::state::Commands<Cmd>()>& order) {
    testsupport::checkProperty(1, 1, [&] {
        testsupport::failingOnGoogleTestChecks([&] { runOrder(paid, qel, [&](const Model&) { return order(); }); });
    });
}

// Two clerks' steps in generated orders, free steps beside races drawn whole (one clerk opens a
// window, the other changes the claim, the first saves): every window's save meets the other
// clerk's change in a run. Where the steps reach it:
// - The entry (three generations), the payment entry, the receipt window, the computation, its
//   slashing, the manual allocation and Form 1 are held open over claim 1001 while the other clerk
//   types and saves the entry, computes, pays, posts in the payment entry, refiles, tags the receipt
//   or the return, issues the voucher or the refund, saves Form 1, or purges the claim.
// - The direct window and the visit's out-patient computation are held open over their own claims
//   while the other clerk saves the same claim in the same window: the other steps act on 1001 only.
// - The return window, the refund panel and the petty cash voucher are opened and saved in one step
//   here, so nothing comes between; their refusal of a claim changed while open is held by named
//   cases (the window table's return and voucher rows, the payment list's refund cases). The computation, the payment entry and the receipt window also come in one
//   step (Compute, Pay, TagReceipt) beside their held steps above.
TEST(TwoClerksInEveryOrder, NoSaveWritesBackWhatTheOtherStoredAndAnUnracedSaveGoesThrough) {
    testsupport::checkProperty(40, 25, [] { testsupport::failingOnGoogleTestChecks([] {
        // Half the claims start paid, as the purging window's lists show them; half the orders at QEL.
        const bool paid = *rc::gen::arbitrary<bool>();
        const bool qel = *rc::gen::arbitrary<bool>();
        runOrder(paid, qel, [](const Model& initial) {
            return *rc::state::gen::commands(
            initial, [](const Model& m) {
                // The raced windows' steps twice: their saves and posts meet the other clerk's steps,
                // raced and not, as often as those come.
                const auto any = rc::state::gen::execOneOfWithArgs<
                    Open, Open, Open, Open, Type, Type, Save, Save, Save, Save, Close, TagReceipt, OpenReceipt, SaveReceipt,
                    SaveReceipt, Compute, Pay, OpenPayment, OpenPayment, PostPayment, PostPayment, Purge, Refile,
                    OpenComputation, OpenComputation, OpenComputation, SaveComputation, SaveComputation,
                    OpenAllocation, OpenAllocation, OpenAllocation, TypeAllocation, TypeAllocation,
                    SaveAllocation, SaveAllocation, CloseAllocation, CloseAllocation, OpenForm1, OpenForm1,
                    TypeConfinement, DeleteConfinement, DeleteConfinement, SaveForm1, SaveForm1, Reprint, Return,
                    PettyCash, Refund, Slash, Slash, OpenDirect, OpenDirect, TypeDirect, TypeDirect, SaveDirect,
                    SaveDirect, CloseDirect, OpenOutPatient, OpenOutPatient, TypeOutPatient, SaveOutPatient,
                    SaveOutPatient>()(m);
                // A race drawn whole plays out step by step; with both clerks at their main windows,
                // a race comes twice as often as a free step.
                if (!m.plan.empty()) return stepOf(m.plan);
                if (!(m.free(0) && m.free(1) && m.paying < 0 && m.allocationOrder.empty())) return any;
                return rc::gen::weightedOneOf<std::shared_ptr<const Cmd>>(
                    {{1, any}, {2, rc::gen::mapcat(racePlan(m), stepOf)}});
            });
        });
    }); });
    std::cout << "[ figures  ] sequences " << figures.sequences << ", saves " << figures.saved
              << " through and " << figures.refused << " refused, computations " << figures.computed
              << ", payments " << figures.paid << ", purges " << figures.purged << ", refilings "
              << figures.refiled << ", payment entry posts " << figures.postsThrough << " through and "
              << figures.postsRefused << " refused, receipts " << figures.receipts << " at once and held "
              << figures.receiptsHeldThrough << " through and " << figures.receiptsRefused
              << " refused, openings of a removed claim refused " << figures.openingsRefused
              << ", held computations " << figures.computationsHeldThrough << " through and "
              << figures.computationsHeldRefused << " refused, allocations opened "
              << figures.allocationsOpened << ", allocation saves " << figures.allocationsThrough
              << " through, " << figures.allocationsRefused << " refused and "
              << figures.allocationsOverPackage << " over the package, Form 1 saves " << figures.form1Through
              << " through and " << figures.form1Refused << " refused, confinements deleted "
              << figures.confinementsDeleted << " and deletes refused " << figures.confinementDeletesRefused
              << ", returns " << figures.returnsThrough << " through and " << figures.returnsRefused
              << " refused, vouchers " << figures.vouchers << " through and " << figures.vouchersRefused
              << " not found, refunds " << figures.refunds << " stored and " << figures.refundsRefused
              << " not, slashings " << figures.slashingsThrough << " through and " << figures.slashingsRefused
              << " refused, direct windows opened " << figures.directOpened << ", their saves "
              << figures.directThrough << " through (" << figures.directUntouched << " untouched) and "
              << figures.directRefused << " refused, out-patient computations opened " << figures.outPatientOpened
              << ", their saves " << figures.outPatientThrough << " through and " << figures.outPatientRefused
              << " refused" << std::endl;
    // The windows whose save met no change of another clerk's in this run.
    std::cout << "[ unraced  ]";
    for (const auto& [name, refused] : std::vector<std::pair<const char*, int>>{
             {"entry", figures.refused},
             {"payment entry", figures.postsRefused},
             {"receipt window", figures.receiptsRefused},
             {"computation", figures.computationsHeldRefused},
             {"slashing", figures.slashingsRefused},
             {"allocation", figures.allocationsRefused},
             {"Form 1", figures.form1Refused},
             {"direct window", figures.directRefused},
             {"out-patient computation", figures.outPatientRefused}})
        if (refused == 0) std::cout << " [" << name << ']';
    std::cout << std::endl;
    std::cout << "[ steps    ]";
    for (const auto& [name, count] : figures.steps) std::cout << ' ' << name << ' ' << count;
    std::cout << std::endl;
}

// Found by the generated orders: where the hospital slashes, a clerk opens the computation and
// slashes before he picks the case rate. His slashing copies the claim's operating-room items,
// cut or not, into his slashing copy (each dated): none of them is a manual allocation of the
// claim, and the claim's allocation stays as it was.
TEST(TwoClerksWindows, ASlashingBeforeTheCaseRateLeavesNoManualAllocation) {
    TwoClerksSlashing f;
    f.entered();
    f.prepareAllocationAndForm1();
    const std::map<QString, long long> allocated = f.allocations();
    auto& w = f.openComputation(1);
    const SlashingClerk r = f.slashAndSave(1, w, false);
    EXPECT_FALSE(r.saidChanged()) << r.said.join(" | ").toStdString();
    EXPECT_EQ(f.one("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND "
                    "RevenueID = 'OR' AND " +
                    shared::slashingCopyRows()),
              "2");
    EXPECT_EQ(f.one("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND " +
                    shared::allocationRows()),
              "0");
    EXPECT_EQ(f.allocations(), allocated);
}


// Found by the generated orders: a clerk allocates 500.00 to the first operating-room item and
// saves; another clerk purges the paid claim, and its allocation goes with it. The first clerk
// saves again from his open allocation: refused with words, and nothing comes back.
TEST(TwoClerksWindows, AnAllocationSavedAgainAfterAnotherClerkPurgedTheClaimPutsNothingBack) {
    TwoClerksOrders f;
    f.entered();
    f.prepareAllocationAndForm1();
    f.atClerk(0, [&] {
        shell::installLinks();
        shared::app().settings.SiteCode = QStringLiteral("QEL");
    });
    f.atClerk(0, [&] {
        auto& w = computation::frmMedComputationACR::instance();
        {
            LookUpClerk r;
            ui::ResponderScope scope(r);
            w.setIdNum(kClaim);
            ASSERT_TRUE(w.Open());
            w.show();
            ASSERT_TRUE(w.cmdLookPackage[0]->isEnabled());
            w.cmdLookPackage[0]->click();
        }
        ASSERT_TRUE(w.cmdManual->isEnabled());
        QStringList firstSave, secondSave;
        std::map<QString, long long> allocatedFirst, allocatedAfterPurge;
        InsideResponder r;
        r.inside = [&](QDialog& dialog) {
            auto& a = dynamic_cast<computation::frmManualComputation&>(dialog);
            QTableWidget& grid = *a.grdManualAllocation;
            ASSERT_EQ(grid.rowCount(), 2);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                              grid.visualRect(grid.model()->index(0, 3)).center());
            QTest::keyClicks(a.txtPHICAmount, QStringLiteral("500"));
            a.cmdSave->click();
            firstSave = std::exchange(r.said, {});
            allocatedFirst = f.allocations();
            f.purgedByTheSecondClerk();
            allocatedAfterPurge = f.allocations();
            a.cmdSave->click();
            secondSave = std::exchange(r.said, {});
            a.reject();
        };
        {
            ui::ResponderScope scope(r);
            w.cmdManual->click();
        }
        EXPECT_TRUE(firstSave.isEmpty()) << firstSave.join(" | ").toStdString();
        EXPECT_EQ(allocatedFirst, (std::map<QString, long long>{{QStringLiteral("O1"), 50000}}));
        EXPECT_TRUE(allocatedAfterPurge.empty());
        EXPECT_TRUE(saidChangedOrRemoved(secondSave)) << secondSave.join(" | ").toStdString();
        w.blnCloseWithoutPrompt = true;
        w.close();
    });
    EXPECT_TRUE(f.allocations().empty());
    EXPECT_FALSE(db::claimOnFile(f.db(), kClaim));
}

// Found by the generated orders: a clerk opens the computation and, before he picks the case rate,
// another clerk computes the claim through the look-up and saves, posting its items. The first
// clerk's slashing in his window opened before that save stores nothing: he is told the items
// are another's and his slashing window is for viewing only.
TEST(TwoClerksWindows, ASlashingInAComputationOpenedBeforeAnotherClerksComputationStoresNothing) {
    TwoClerksSlashing f;
    f.entered();
    f.prepareAllocationAndForm1();
    auto& stale = f.openComputation(0);
    f.atClerk(1, [] {
        LookUpClerk r;
        ui::ResponderScope scope(r);
        auto& w = computation::frmMedComputationACR::instance();
        w.setIdNum(kClaim);
        ASSERT_TRUE(w.Open());
        w.show();
        ASSERT_TRUE(w.cmdLookPackage[0]->isEnabled());
        w.cmdLookPackage[0]->click();
        ASSERT_TRUE(w.cmdSave->isEnabled());
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry()) << r.said.join(" | ").toStdString();
        w.blnCloseWithoutPrompt = true;
        w.close();
    });
    ASSERT_EQ(f.computed(), "1");
    const Held before = f.stampNow();
    const SlashingClerk r = f.slashAndSave(0, stale, false);
    EXPECT_TRUE(saidChangedOrRemoved(r.said) || saidViewingOnly(r.said)) << r.said.join(" | ").toStdString();
    EXPECT_TRUE(same(f.stampNow(), before));
}

namespace {

// A step of a named order, its choices set.
template <class Step>
std::shared_ptr<const Cmd> step(const std::function<void(Step&)>& choose) {
    auto s = std::make_shared<Step>();
    choose(*s);
    return s;
}

}  // namespace

// Each clerk opens the direct filer from his main window's list; the second types a new admitting
// diagnosis and saves. The first clerk's save is refused with words and puts nothing back; his
// own save of the filer reopened goes through.
TEST(TwoClerksWindows, ADirectWindowOpenedBeforeAnotherClerksSaveOfTheFilerIsRefused) {
    const Figures before = figures;
    runNamedOrder(false, true, [] {
        return rc::state::Commands<Cmd>{
            step<OpenDirect>([](OpenDirect& s) { s.clerk = 0; }),
            step<OpenDirect>([](OpenDirect& s) { s.clerk = 1; }),
            step<TypeDirect>([](TypeDirect& s) { s.clerk = 1, s.box = 0, s.word = 0; }),
            step<SaveDirect>([](SaveDirect& s) { s.clerk = 1; }),
            step<SaveDirect>([](SaveDirect& s) { s.clerk = 0; }),
            step<OpenDirect>([](OpenDirect& s) { s.clerk = 0; }),
            step<TypeDirect>([](TypeDirect& s) { s.clerk = 0, s.box = 1, s.word = 2; }),
            step<SaveDirect>([](SaveDirect& s) { s.clerk = 0; })};
    });
    EXPECT_EQ(figures.directRefused - before.directRefused, 1);
    EXPECT_EQ(figures.directThrough - before.directThrough, 2);
    EXPECT_EQ(figures.directUntouched - before.directUntouched, 0);
}

// The same in the visit's out-patient computation: the second clerk computes the visit while the
// first holds it open; the first clerk's save is refused with words and stores nothing.
TEST(TwoClerksWindows, AnOutPatientComputationOpenedBeforeAnotherClerksSaveIsRefused) {
    const Figures before = figures;
    runNamedOrder(false, false, [] {
        return rc::state::Commands<Cmd>{
            step<OpenOutPatient>([](OpenOutPatient& s) { s.clerk = 0, s.cataract = true; }),
            step<OpenOutPatient>([](OpenOutPatient& s) { s.clerk = 1, s.cataract = true; }),
            step<TypeOutPatient>([](TypeOutPatient& s) { s.clerk = 1, s.row = 2, s.amount = 250; }),
            step<SaveOutPatient>([](SaveOutPatient& s) { s.clerk = 1; }),
            step<SaveOutPatient>([](SaveOutPatient& s) { s.clerk = 0; })};
    });
    EXPECT_EQ(figures.outPatientRefused - before.outPatientRefused, 1);
    EXPECT_EQ(figures.outPatientThrough - before.outPatientThrough, 1);
}

// Found by the generated orders: while a clerk holds the claim's Form 1 open, another clerk in his
// computation restores the item he had cut and cuts it again. The claim holds again just what the
// Form 1 loaded, so its save writes back nothing of his: it goes through.
TEST(TwoClerksWindows, AFormOneSaveAfterASlashingRestoredAndCutAgainWritesNothingBack) {
    runNamedOrder(false, false, [] {
        return rc::state::Commands<Cmd>{
            step<OpenComputation>([](OpenComputation& s) { s.clerk = 1, s.byLookUp = false, s.slashFirst = true; }),
            step<Slash>([](Slash& s) { s.clerk = 1; }),
            step<OpenForm1>([](OpenForm1& s) { s.clerk = 0; }),
            step<Slash>([](Slash& s) { s.clerk = 1; }),
            step<Slash>([](Slash& s) { s.clerk = 1; }),
            step<SaveForm1>([](SaveForm1& s) { s.clerk = 0; })};
    });
}

// Found by the generated orders: while a clerk holds the claim's Form 1 open, another clerk issues
// the claim's petty cash voucher under another receipt and then under the first again. The claim
// holds again just what the Form 1 loaded: its save writes back nothing of his and goes through.
TEST(TwoClerksWindows, AFormOneSaveAfterAVoucherTypedOverAndBackWritesNothingBack) {
    runNamedOrder(false, false, [] {
        return rc::state::Commands<Cmd>{step<PettyCash>([](PettyCash& s) { s.clerk = 0, s.receipt = 0; }),
                                        step<OpenForm1>([](OpenForm1& s) { s.clerk = 0; }),
                                        step<PettyCash>([](PettyCash& s) { s.clerk = 1, s.receipt = 1; }),
                                        step<PettyCash>([](PettyCash& s) { s.clerk = 1, s.receipt = 0; }),
                                        step<SaveForm1>([](SaveForm1& s) { s.clerk = 0; })};
    });
}
