#pragma once

// What the tests of two clerks on one claim share: each clerk at his own workstation on the one
// data folder (TwoClerks, TwoClerksOrders), the clerk's answers (SaidResponder, InsideResponder,
// LookUpClerk, SlashingClerk), the claim as the test reads it itself (Held), and the other
// clerk's steps the tests race a window with: computing the claim, issuing its voucher, opening
// the computation by the look-up at QEL.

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

#include "../EntryFixture.h"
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

namespace two_clerks {

using testing_support::typeIntoCell;
using testing_support::typeOver;

inline const QString kClaim = QStringLiteral("1001");

// Answers every box Yes (a close question) and keeps what was said.
class SaidResponder : public ui::Responder {
  public:
    QStringList said;
    // Called once, as the next box is said (another program letting go of a file it held).
    std::function<void()> onSaid;
    ui::Answer message(const ui::MessageRequest& request) override {
        said << request.text;
        if (onSaid) std::exchange(onSaid, nullptr)();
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
inline void typeEnter(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// The payment entry asked for a new payment of the claim, as the payment list opens it.
inline payments::frmPayment& paymentEntryOnTheClaim() {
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
inline bool same(const db::ClaimStamp& a, const db::ClaimStamp& b) {
    return a.onFile == b.onFile && a.digest == b.digest;
}

// What the claim holds, as the test reads it itself: whether it is on file, and the rows the
// clerks' saves write, without who stored them and when, the print marks and the flags a window
// stores the moment they are ticked. Whether another clerk stored a change after a window opened is
// judged on this, never by asking the program's own check.
struct Held {
    bool onFile = false;
    QString values;
};

inline bool same(const Held& a, const Held& b) { return a.onFile == b.onFile && a.values == b.values; }

// The rows of `after` that `before` holds otherwise, for a failure's message.
inline std::string movedRows(const Held& before, const Held& after) {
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
            return pressOnListed(w, 4, kClaim, kClaim, QStringLiteral("mnuPHICReceived"), true);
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
            return pressOnListed(w, 4, idNum, idNum, QStringLiteral("mnuMedicareDataEntry"), false);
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
            return pressOnListed(w, 1, number, idNum, QStringLiteral("mnuAutomaticComputation"), false);
        });
    }
    // In the main window's list on tab `tab`: types `searched` in its search box with Enter, picks
    // the row showing `idNum` and presses the menu `action` where it is enabled (and shown, where
    // `shown`). Whether the list showed the row and the menu was there to press.
    static bool pressOnListed(shell::frmMedicare& w, int tab, const QString& searched, const QString& idNum,
                              const QString& action, bool shown) {
        typeOver(*w.txtSearch[tab], searched);
        QTest::keyClick(w.txtSearch[tab], Qt::Key_Return);
        const shell::ListModel& list = w.listModel(tab);
        const int column = tab == 1 ? 1 : 4;  // where each list shows the claim's number
        int row = -1;
        for (int r = 0; r < list.resultRows() && row < 0; ++r)
            if (list.text(r, column).trimmed() == idNum) row = r;
        if (row < 0) return false;
        w.flexMSHList[tab]->setCurrentIndex(list.index(row, 0));
        w.flexMSHList_Click(tab);
        QAction* menu = w.action(action);
        if (!menu || (shown && !menu->isVisible()) || !menu->isEnabled()) return false;
        menu->trigger();
        return true;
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
    // Every allocation row of the claim as stored, who stored it included: what a window that showed
    // them all may delete.
    QString allocationRows() {
        return one(QStringLiteral(
            "SELECT ifnull(group_concat(R, ' '), '') FROM (SELECT RevenueID || ':' || Code || ':' || "
            "ifnull(LocationID, '') || ':' || printf('%.2f', ifnull(Amount, 0)) || ':' || "
            "ifnull(UserID, '') AS R FROM Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND "
            "RefNum IS NULL AND SlashedDate IS NULL ORDER BY R)"));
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
    // The claim's two pharmacy lines, each under its own bill's reference.
    void billPharmacy() {
        db().executeScript(QStringLiteral(
            "INSERT OR IGNORE INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, LGRP) VALUES "
            "('PH', 'Pharmacy', 'D');"
            "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount, Quantity, RefNum) VALUES "
            "('1001', 'PH', 'D1', 1500, 1, 'R-1'), ('1001', 'PH', 'D2', 500, 1, 'R-2');"));
    }
    // The hospital slashes its bills (in the first slashing window), as the workstation it runs at
    // is set up.
    static void slashesItsBills() {
        shared::app().settings.isAllowSlashing = true;
        shared::app().settings.SlashingForm = QStringLiteral("1");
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
                slashesItsBills();
            });
        billPharmacy();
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

// The slashing window told the clerk it opens for viewing only.
inline bool saidViewingOnly(const QStringList& said) {
    return std::any_of(said.begin(), said.end(),
                       [](const QString& s) { return s.contains(QStringLiteral("This is a Viewing Only!")); });
}

// Picks the case rate the computation's list shows, where it is not picked and the list is enabled.
inline void pickTheCaseRate(computation::frmMedComputationACR& w) {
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

// Takes the case rate as the clerk does: with the look-up where he means to and it is enabled,
// otherwise from the list.
inline void takeTheCaseRate(computation::frmMedComputationACR& w, bool byLookUp) {
    if (byLookUp && w.cmdLookPackage[0]->isEnabled())
        w.cmdLookPackage[0]->click();
    else
        pickTheCaseRate(w);
}

// Presses the computation's Save where it is enabled and leaves the window without its question:
// whether Save was pressed, and whether the window saved.
inline std::pair<bool, bool> saveAndLeave(computation::frmMedComputationACR& w) {
    const bool pressed = w.cmdSave->isEnabled();
    if (pressed) w.cmdSave->click();
    const bool saved = pressed && w.SavedEntry();
    if (w.isVisible()) {
        w.blnCloseWithoutPrompt = true;
        w.close();
    }
    return {pressed, saved};
}

// Whether a window said its claim was changed or removed by another clerk.
inline bool saidChangedOrRemoved(const QStringList& said) {
    return std::any_of(said.begin(), said.end(), [](const QString& s) {
        return s.contains(QStringLiteral("changed by another clerk")) ||
               s.contains(QStringLiteral("removed by another clerk"));
    });
}


// How the clerk takes the case rate in the computation: picks it in its list (where it is not
// picked already), finds it with the look-up, or saves the computation as it opens.
enum class CaseRate { FromTheList, ByTheLookUp, AsOpened };

// A clerk computes claim 1001 at his workstation: opens its computation, takes the case rate as
// `how` says, saves and closes the window.
inline void computeAt(TwoClerks& f, int clerk, CaseRate how) {
    f.at(clerk, [how] {
        LookUpClerk r;
        ui::ResponderScope scope(r);
        auto& w = computation::frmMedComputationACR::instance();
        w.setIdNum(kClaim);
        ASSERT_TRUE(w.Open());
        w.show();
        if (how == CaseRate::ByTheLookUp) {
            ASSERT_TRUE(w.cmdLookPackage[0]->isEnabled());
            w.cmdLookPackage[0]->click();
        } else if (how == CaseRate::FromTheList) {
            ASSERT_GE(w.cmbpackage[0]->findText(QStringLiteral("PNEUMONIA I")), 0);
            pickTheCaseRate(w);
        }
        ASSERT_TRUE(w.cmdSave->isEnabled());
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry()) << r.said.join(" | ").toStdString();
        w.blnCloseWithoutPrompt = true;
        w.close();
    });
}

// At QEL the first clerk opens the claim's computation and finds its case rate with the look-up,
// which offers the manual allocation ("Manual"); the window is left open, nothing said.
inline void lookedUpAtQel(TwoClerks& f) {
    f.at(0, [] {
        shell::installLinks();
        shared::app().settings.SiteCode = QStringLiteral("QEL");
        LookUpClerk r;
        ui::ResponderScope scope(r);
        auto& w = computation::frmMedComputationACR::instance();
        w.setIdNum(kClaim);
        ASSERT_TRUE(w.Open());
        w.show();
        ASSERT_TRUE(w.cmdLookPackage[0]->isEnabled());
        w.cmdLookPackage[0]->click();
        EXPECT_TRUE(r.said.isEmpty()) << r.said.join(" | ").toStdString();
    });
}

// Types claim 1001's voucher in the petty cash window: the claim chosen by its number, the receipt
// and the day of payment (as the box takes it, month, day and year).
inline void typeVoucher(payments::followup::frmPettyCash& w, const QString& receipt, const QString& day) {
    typeEnter(w.txtSearch, kClaim);
    typeOver(*w.txtOR, receipt);
    w.txtDateofPayment->setFocus();
    QTest::keyClick(w.txtDateofPayment, Qt::Key_Home);
    QTest::keyClicks(w.txtDateofPayment, day);
}


}  // namespace two_clerks
