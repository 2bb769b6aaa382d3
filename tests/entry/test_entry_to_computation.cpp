#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "EntryFixture.h"
#include "computation/ComputationSave.h"
#include "computation/OutPatientSave.h"
#include "computation/frmMedComputationACR.h"
#include "computation/procedures.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/procedures.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/hospital/OnlineMemberCheck.h"
#include "platform/ui/EntryGrid.h"
#include "reference/procedures.h"
#include "reportviewer/procedures.h"
#include "shared/HospitalComponents.h"
#include "shared/MemberLookups.h"
#include "support/ClaimSnapshot.h"
#include "support/SignedIn.h"

namespace {

// The claim entry's choices for a claim that was never computed are what its computation opens
// with, and its first computation keeps them where every later save and entry reads them.
class EnteredThenComputed : public EntryFixture {
  protected:
    EnteredThenComputed() { computation::registerProcedures(db().procedures()); }
    void enter() {
        auto w = open("1001");
        w->cmbpackage[0]->setCurrentIndex(1);  // PNEUMONIA I, package 12
        w->cmbpackage_Click(0);
        w->optCase[1]->setChecked(true);
        w->optPaidBy[0]->setChecked(true);
        w->optDocPaidBy[1]->setChecked(true);
        w->txtTotalDrugs->setText("1,250.50");
        w->txtTotalLab->setText("300");
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    computation::frmMedComputationACR& compute() {
        auto& w = computation::frmMedComputationACR::instance();
        w.setIdNum(QStringLiteral("1001"));
        EXPECT_TRUE(w.Open());
        return w;
    }
    // Claim 1001 computed without a case rate: 1,600.00 of a bill of 4,000.00.
    static computation::SaveInput computed1001() {
        computation::SaveInput in;
        in.idNum = in.admissionNumber = in.recordIdNumber = "1001";
        in.recordHospitalNumber = "H1";
        for (auto& row : in.cells) row = {"1000.00", "400.00", "600.00"};
        in.totalMedicare = "1600.00";
        in.caseRates = false;
        in.caseLetter = "O";
        return in;
    }
    QString entryRow() {
        return one(
            "SELECT PackageID || '/' || CaseType || '/' || PaidBy || '/' || DocPaidBy || '/' || "
            "DrugsOutside || '/' || LabOutside FROM Medicare.tbMedClaimEntry WHERE IDNum = '1001'");
    }
};

}  // namespace

TEST_F(EnteredThenComputed, TheFirstSavedComputationTakesOverTheEntrysChoices) {
    enter();
    ASSERT_EQ(entryRow(), "12/I/MBC/AHC/1250.5/300.0");
    auto& w = compute();
    EXPECT_EQ(w.cmbPackageID[0]->currentText(), "12");
    EXPECT_EQ(w.lblCaseRates[0]->text(), "PNEUMONIA I");
    EXPECT_TRUE(w.optIntensive->isChecked());
    ASSERT_TRUE(w.cmdSave->isEnabled());

    // A save that fails after the computed row was made stores none of it: the entry's row stays.
    db().executeScript(
        "CREATE TRIGGER Patient_Data.failAdjust BEFORE UPDATE OF isAdjust ON tbPatient BEGIN SELECT "
        "RAISE(ABORT, 'disk full'); END;");
    responder_.expectMessage("was not saved");
    w.cmdSave->click();
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedActual"), "0");
    EXPECT_EQ(entryRow(), "12/I/MBC/AHC/1250.5/300.0");

    db().executeScript("DROP TRIGGER Patient_Data.failAdjust;");
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_EQ(one("SELECT PackageID || '/' || CaseType || '/' || PaidBy || '/' || DocPaidBy || '/' || "
                  "DrugsOutside || '/' || LabOutside FROM Medicare.tbMedActual WHERE IDNum = '1001'"),
              "12/I/MBC/AHC/1250.5/300.0");
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedClaimEntry"), "0");

    // The entry shows them again from the computed claim.
    auto again = open("1001");
    EXPECT_EQ(again->cmbPackageID[0]->currentText(), "12");
    EXPECT_TRUE(again->optPaidBy[0]->isChecked());
    EXPECT_TRUE(again->optDocPaidBy[1]->isChecked());
    EXPECT_EQ(again->txtTotalLab->text(), "300");
}

// A claim computed before it is entered keeps the member type it was computed under: the entry
// opens on it and stores it, and a recompute under another type changes the entered claim's type
// with its shares.
TEST_F(EnteredThenComputed, TheMemberTypeComputedUnderIsTheClaims) {
    computation::SaveInput in = computed1001();
    in.memberTypeIndex = 1;
    ASSERT_EQ(computation::saveComputation(in).outcome, computation::SaveOutcome::Saved);
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient"), "0");  // not entered yet
    EXPECT_EQ(shared::GetClaimMemberType("1001"), 2);
    {
        auto w = open("1001");
        EXPECT_EQ(w->cmbType->currentIndex(), 1);
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    EXPECT_EQ(one("SELECT MemberType FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "2");

    in.memberTypeIndex = 0;
    ASSERT_EQ(computation::saveComputation(in).outcome, computation::SaveOutcome::Saved);
    EXPECT_EQ(one("SELECT MemberType FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "1");
    EXPECT_EQ(shared::GetClaimMemberType("1001"), 1);
    EXPECT_EQ(open("1001")->cmbType->currentIndex(), 0);
}

// Who files the claim is its computation's "Hosp Claim": the entry's PTB option shows it ("Yes",
// the member's claim, for "Hosp Claim" No) whenever the claim is recomputed the other way after
// it was entered, as it shows it for a claim not yet entered.
TEST_F(EnteredThenComputed, TheEntryShowsWhoFilesTheClaimAsItsComputationSays) {
    computation::SaveInput in = computed1001();
    in.packageTicked = true;  // the member's claim is saved over the unpaid bill
    for (bool hospital : {true, false, true}) {
        in.hospitalClaim = hospital;
        ASSERT_EQ(computation::saveComputation(in).outcome, computation::SaveOutcome::Saved);
        auto w = open("1001");
        EXPECT_EQ(w->optPTBYes->isChecked(), !hospital) << hospital;
        EXPECT_EQ(w->optPTBNo->isChecked(), hospital) << hospital;
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(one("SELECT IsPTB FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), hospital ? "0" : "1");
    }
}

// The case is the computation's once the claim is computed: a recompute under another case than
// the entry stored is stored on the claim with it and shows in every generation's entry, an
// untouched save keeps it, and the other case chosen there is refused.
TEST_F(EnteredThenComputed, TheEntryShowsTheCaseTheClaimWasComputedUnder) {
    const std::function<std::unique_ptr<entry::EntryWindow>()> windows[] = {
        [this] { return std::unique_ptr<entry::EntryWindow>(open("1001")); },
        [this] { return std::unique_ptr<entry::EntryWindow>(openSecond("1001")); },
        [this] { return std::unique_ptr<entry::EntryWindow>(openFirst("1001")); }};
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g + 1);
        computation::SaveInput in = computed1001();  // case A
        ASSERT_EQ(computation::saveComputation(in).outcome, computation::SaveOutcome::Saved);
        {
            auto w = windows[g]();
            w->cmdSave_Click();
            ASSERT_TRUE(w->blnEntrySaved);
        }
        EXPECT_EQ(one("SELECT CaseType FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "O");
        in.caseLetter = "I";
        ASSERT_EQ(computation::saveComputation(in).outcome, computation::SaveOutcome::Saved);
        EXPECT_EQ(one("SELECT CaseType FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "I");
        {
            auto w = windows[g]();
            EXPECT_TRUE(w->optCase[1]->isChecked());
            w->cmdSave_Click();
            ASSERT_TRUE(w->blnEntrySaved);
        }
        EXPECT_EQ(one("SELECT CaseType FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "I");
        // A case stored in lower case or with blanks is the same case to the window as to its check.
        for (const char* stored : {"c", " b "}) {
            db().execute("UPDATE Medicare.tbMedActual SET CaseType = ? WHERE IDNum = '1001'",
                         {QString::fromLatin1(stored)});
            auto w = windows[g]();
            EXPECT_TRUE(
                w->optCase[QLatin1String(stored).trimmed() == QLatin1String("c") ? 2 : 1]->isChecked())
                << stored;
            w->cmdSave_Click();
            EXPECT_TRUE(w->blnEntrySaved) << stored;
        }
        auto w = windows[g]();
        w->optCase[0]->setChecked(true);
        responder_.expectMessage("the Case (A in place of the computed B)");
        w->cmdSave_Click();
        EXPECT_FALSE(w->blnEntrySaved);
        EXPECT_TRUE(responder_.allAnswered());
        EXPECT_EQ(one("SELECT CaseType FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "I");
    }
}

// A clerk recomputes an entered claim under another case in the computation window: the claim
// takes that case with its shares, so the entry opened afterwards shows it, its untouched save
// stores nothing new, and a colleague at another workstation, whose entry window was open on the
// claim since the recompute, saves his untouched window too (one open before it is refused). A claim entered
// without a case keeps none (the computation's reads through), and one entered under the same case in the
// older letter keeps its letter.
TEST_F(EnteredThenComputed, AClaimRecomputedUnderAnotherCaseTakesItSoAnUntouchedEntrySaveStoresNothing) {
    testing_support::SecondWorkstation colleagues(context(), folder(), QStringLiteral("CLERK2"),
                                                  [](db::ProcedureRegistry& r) {
                                                      reportviewer::registerProcedures(r);
                                                      entry::registerEntryProcedures(r);
                                                      reference::registerReferenceProcedures(r);
                                                      computation::registerProcedures(r);
                                                  });
    testing_support::ClaimSnapshots snapshots(db());
    for (const char* column : {"tbMedPatient.UserID", "tbMedPatient.UpdateUserID", "tbMedPatient.DateSaved",
                               "tbMedFooterRemarks.UpdateDate"})
        snapshots.ignore(QLatin1String(column), QStringLiteral("who saved the claim and when"));
    snapshots.ignore(QStringLiteral("tbMedChargesWork.*"),
                     QStringLiteral("the user's work rows of the charges"));
    const std::function<std::unique_ptr<entry::EntryWindow>()> windows[] = {
        [this] { return std::unique_ptr<entry::EntryWindow>(open("1001")); },
        [this] { return std::unique_ptr<entry::EntryWindow>(openSecond("1001")); },
        [this] { return std::unique_ptr<entry::EntryWindow>(openFirst("1001")); }};
    const struct {
        const char* entered;  // the case an older release left on the claim, if any
        const char* stored;   // the claim's case after the recompute under B
    } cases[] = {{nullptr, "I"}, {"D", "I"}, {"", ""}, {"B", "B"}};
    for (int g = 0; g < 3; ++g)
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("generation %1, entered as '%2'")
                             .arg(g + 1)
                             .arg(QLatin1String(c.entered ? c.entered : "A, by the window"))
                             .toStdString());
            for (const char* table : {"tbMedPatient", "tbMedActual", "tbMedClaim", "tbMedClaimEntry"})
                db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
            // Computed under A (the window asks a slashing or a case rate before a first save).
            ASSERT_EQ(computation::saveComputation(computed1001()).outcome, computation::SaveOutcome::Saved);
            {
                auto w = windows[g]();
                EXPECT_TRUE(w->optCase[0]->isChecked());
                w->cmdSave->click();
                ASSERT_TRUE(w->blnEntrySaved);
            }
            if (c.entered)
                db().execute("UPDATE Medicare.tbMedPatient SET CaseType = ? WHERE IDNum = '1001'",
                             {QString::fromLatin1(c.entered)});

            // A colleague's window open on the claim before the recompute.
            auto early = colleagues.at(windows[g]);
            auto& computed = compute();
            computed.optIntensive->click();
            ASSERT_TRUE(computed.cmdSave->isEnabled());
            computed.cmdSave->click();
            ASSERT_TRUE(computed.SavedEntry());
            EXPECT_EQ(one("SELECT CaseType FROM Medicare.tbMedActual WHERE IDNum = '1001'"), "I");
            EXPECT_EQ(one("SELECT ifnull(CaseType, '') FROM Medicare.tbMedPatient WHERE IDNum = '1001'"),
                      QLatin1String(c.stored));

            // The claim changed under the colleague's earlier window: its save is refused with words.
            responder_.expectMessage(db::claimChangedWords());
            colleagues.at([&] { early->cmdSave->click(); });
            EXPECT_FALSE(early->blnEntrySaved);

            auto colleague = colleagues.at(windows[g]);
            const testing_support::ClaimSnapshot before = snapshots.take("1001");
            {
                auto w = windows[g]();
                EXPECT_TRUE(w->optCase[1]->isChecked());
                w->cmdSave->click();
                ASSERT_TRUE(w->blnEntrySaved);
            }
            EXPECT_EQ(snapshots.differences(before, snapshots.take("1001")), QStringList());
            colleagues.at([&] { colleague->cmdSave->click(); });
            EXPECT_TRUE(colleague->blnEntrySaved);
            EXPECT_TRUE(responder_.allAnswered());
        }
}

namespace {

// Every row of the tables a save writes, as one text, to show that a refused save stored nothing.
QString storedClaim(db::Connection& c) {
    QString all;
    for (const char* table :
         {"Medicare.tbMedPatient", "Medicare.tbMedActual", "Medicare.tbMedClaim", "Medicare.tbMedClaimEntry",
          "Medicare.tbMedDoctors", "Medicare.tbMedDiagnosis", "Medicare.tbMedMember"}) {
        const db::Recordset rs = c.query(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
        all += QLatin1String(table) + QLatin1Char('\n');
        for (int r = 0; r < rs.recordCount(); ++r) {
            for (int k = 0; k < rs.columnCount(); ++k) all += rs.at(r, k).toText() + QLatin1Char('|');
            all += QLatin1Char('\n');
        }
    }
    return all;
}

}  // namespace

// Once the claim is computed, what its computation is worked out from (case rate, case, who files
// it, member type, the hospital claim of a category) is not changed behind it by the entry: the save
// and the print are refused before anything is stored or a supervisor is asked, and the clerk is
// sent to the computation. The same save with the computed inputs goes through. So at the sites
// whose computation differs, for an admission and an out-patient visit, with a case rate and
// without, and for a computation another clerk saved, in the case-rate entry and the generation
// before it.
TEST_F(EnteredThenComputed, AComputedClaimsInputsAreRefusedInTheEntryAndNamedInTheComputation) {
    struct Claim {
        const char* idNum;
        const char* caseRate;  // the package it is computed under, "1" for none
    };
    const Claim claims[] = {{"1001", "1"}, {"1001", "12"}, {"2001B", "1"}, {"2001B", "13"}};
    auto compute = [&](const Claim& claim) {
        computation::ComputationChoices choices;
        choices.idNum = choices.admissionNumber = choices.recordIdNumber = claim.idNum;
        choices.recordHospitalNumber = QString(claim.idNum) == "1001" ? "H1" : "H2";
        choices.memberTypeIndex = 0;
        choices.packageId[0] = claim.caseRate;
        if (QString(claim.idNum) == "1001") {
            computation::SaveInput in = computed1001();
            static_cast<computation::ComputationChoices&>(in) = choices;
            return computation::saveComputation(in).outcome;
        }
        computation::OutPatientSaveInput in;
        static_cast<computation::ComputationChoices&>(in) = choices;
        for (auto& row : in.cells) row = {"1000.00", "400.00", "600.00"};
        return computation::saveOutPatientComputation(in).outcome;
    };
    struct Change {
        const char* name;
        std::function<void(entry::EntryWindow&, const Claim&)> change;
        std::function<QString(const Claim&)> named;
    };
    const Change changes[] = {
        {"case rate",
         [](entry::EntryWindow& w, const Claim& c) {
             // Another package than the computed one: PNEUMONIA I (12), else HEMODIALYSIS (13).
             w.cmbpackage[0]->setCurrentIndex(QString(c.caseRate) == "12" ? 2 : 1);
             w.cmbpackage_Click(0);
         },
         [](const Claim& c) {
             const auto name = [](const QString& id) {
                 return id == "12"   ? QStringLiteral("PNEUMONIA I")
                        : id == "13" ? QStringLiteral("HEMODIALYSIS")
                                     : QStringLiteral("none");
             };
             return QStringLiteral("Case Rate (%1 in place of the computed %2)")
                 .arg(name(QString(c.caseRate) == "12" ? "13" : "12"), name(c.caseRate));
         }},
        {"case", [](entry::EntryWindow& w, const Claim&) { w.optCase[3]->setChecked(true); },
         [](const Claim&) { return QStringLiteral("the Case (D in place of the computed "); }},
        {"who files", [](entry::EntryWindow& w, const Claim&) { w.optPTBYes->setChecked(true); },
         [](const Claim&) { return QStringLiteral("who files the claim"); }},
        {"member type", [](entry::EntryWindow& w, const Claim&) { w.cmbType->setCurrentIndex(1); },
         [](const Claim&) { return QStringLiteral("member Type (GSIS in place of the computed SSS)"); }},
        {"hospital claim",
         [](entry::EntryWindow& w, const Claim&) { w.geCharges->setTextMatrix(2, 2, "900.00"); },
         [](const Claim&) {
             return QStringLiteral(
                 "Hospital Claim of b. Drugs & Medicines (900.00 in place of the computed 400.00)");
         }},
    };
    // What the clerk fills in before any save: a visit's days, and at ZQ the admitting member type.
    auto ready = [](std::unique_ptr<entry::EntryWindow> w) {
        if (w->txtDays->text().trimmed().isEmpty()) w->txtDays->setText("0");
        if (w->txtMedCode->text().isEmpty()) w->txtMedCode->setText("01");
        if (w->txtMedDescription->text().isEmpty()) w->txtMedDescription->setText("EMPLOYED");
        return w;
    };
    const struct {
        const char* name;
        std::function<std::unique_ptr<entry::EntryWindow>(const QString&)> open;
    } windows[] = {
        {"case-rate entry",
         [&](const QString& id) { return ready(std::unique_ptr<entry::EntryWindow>(open(id))); }},
        {"second generation",
         [&](const QString& id) { return ready(std::unique_ptr<entry::EntryWindow>(openSecond(id))); }},
    };
    const char* sites[] = {"", "ZURB", "GWA", "ZQ"};
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 4; ++k)
            for (const auto& window : windows) {
                const char* site = sites[s];
                const Claim& claim = claims[k];
                // Every site and every claim has computations of this clerk and of another.
                const bool otherClerk = (s + k) % 2 == 1;
                SCOPED_TRACE(QStringLiteral("%1 %2 case rate %3%4 %5")
                                 .arg(QLatin1String(site), claim.idNum, claim.caseRate,
                                      otherClerk ? " another clerk's" : "", window.name)
                                 .toStdString());
                context().settings.SiteCode = QLatin1String(site);
                for (const char* table : {"tbMedPatient", "tbMedActual", "tbMedClaim", "tbMedDoctors"})
                    db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
                ASSERT_EQ(compute(claim), computation::SaveOutcome::Saved);
                if (otherClerk)
                    db().execute("UPDATE Medicare.tbMedActual SET UserID = 'CLERK2' WHERE IDNum = ?",
                                 {QString(claim.idNum)});
                {
                    auto w = window.open(claim.idNum);  // entered once as computed
                    w->cmdSave_Click();
                    ASSERT_TRUE(w->blnEntrySaved);
                }
                const QString before = storedClaim(db());
                for (const Change& c : changes) {
                    SCOPED_TRACE(c.name);
                    auto w = window.open(claim.idNum);
                    c.change(*w, claim);
                    responder_.expectMessage(c.named(claim)).expectMessage(c.named(claim));
                    w->cmdSave_Click();
                    EXPECT_FALSE(w->blnEntrySaved);
                    w->cmdPrint_Click();
                    EXPECT_EQ(storedClaim(db()), before);
                    EXPECT_TRUE(printed.empty());
                    EXPECT_TRUE(responder_.allAnswered());
                }
                auto w = window.open(claim.idNum);
                w->cmdSave_Click();
                EXPECT_TRUE(w->blnEntrySaved);
            }
    EXPECT_EQ(responder_.messages().back().text.count("Nothing was saved"), 1);
}

// A case-rate computation worked its doctors' Medicare fees out from its case rates' fee part: a
// fee changed in any entry window is refused before anything is stored, named with its computed
// value, as is the doctor taken off, and the same save with the computed fee goes through. A claim
// computed without a case rate keeps the fee the entry stores, as before.
TEST_F(EnteredThenComputed, ADoctorsComputedCaseRateFeeIsRefusedInEveryEntryWindow) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<entry::EntryWindow>()> open;
    } windows[] = {
        {"case-rate entry", [&] { return std::unique_ptr<entry::EntryWindow>(open("1001")); }},
        {"second generation", [&] { return std::unique_ptr<entry::EntryWindow>(openSecond("1001")); }},
        {"first generation", [&] { return std::unique_ptr<entry::EntryWindow>(openFirst("1001")); }},
    };
    const auto rowOf = [](entry::EntryWindow& w, const QString& code) {
        for (int r = 1; r < w.geDoctors->Rows(); ++r)
            if (w.geDoctors->TextMatrix(r, 1).trimmed() == code) return r;
        return -1;
    };
    const auto fee = [&] {
        return one("SELECT MedicarePF FROM Medicare.tbMedDoctors WHERE IDNum = '1001' AND DocCode = 'D1'")
            .toDouble();
    };
    for (const auto& window : windows)
        // (A second case rate without a first is refused by the computation's save itself.)
        for (const auto& [caseRate, second] : {std::pair{"12", "1"}, {"1", "1"}}) {
            SCOPED_TRACE(QStringLiteral("%1, packages %2 and %3")
                             .arg(QLatin1String(window.name), QLatin1String(caseRate), QLatin1String(second))
                             .toStdString());
            for (const char* table : {"tbMedPatient", "tbMedActual", "tbMedClaim", "tbMedDoctors"})
                db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
            computation::SaveInput in = computed1001();
            in.caseRates = true;
            in.packageId[0] = caseRate;
            in.packageId[1] = second;
            in.doctors = {{"D1", "3000.00", "1500.00", "P"}};
            ASSERT_EQ(computation::saveComputation(in).outcome, computation::SaveOutcome::Saved);
            {
                auto w = window.open();
                w->cmdSave_Click();
                ASSERT_TRUE(w->blnEntrySaved);
            }
            ASSERT_DOUBLE_EQ(fee(), 1500);
            const QString before = storedClaim(db());
            auto w = window.open();
            const int row = rowOf(*w, "D1");
            ASSERT_GT(row, 0);
            // (Within his bill of 3,000.00: a fee above it is held to it, or refused.)
            w->geDoctors->setTextMatrix(row, 4, "2000.00");
            if (QString(caseRate) == "12") {
                responder_.expectMessage(
                    "the Medicare fee of doctor D1 (2,000.00 in place of the computed 1,500.00)");
                w->cmdSave_Click();
                EXPECT_FALSE(w->blnEntrySaved);
                EXPECT_EQ(storedClaim(db()), before);
                EXPECT_TRUE(responder_.allAnswered());
                // Nor may the computed doctor be taken off by clearing his code.
                w->geDoctors->setTextMatrix(row, 4, "1500.00");
                w->geDoctors->setTextMatrix(row, 1, "");
                responder_.expectMessage("doctor D1 (taken off, in place of the computed Medicare fee 1,500.00)");
                w->cmdSave_Click();
                EXPECT_FALSE(w->blnEntrySaved);
                EXPECT_EQ(storedClaim(db()), before);
                EXPECT_TRUE(responder_.allAnswered());
            } else {
                w->cmdSave_Click();
                EXPECT_TRUE(w->blnEntrySaved);
                EXPECT_DOUBLE_EQ(fee(), 2000);
            }
        }
}

namespace {

class ComputedNotEntered : public EnteredThenComputed {};

}  // namespace

// A claim computed with more doctors than the entry's grid shows, and never entered: the doctors
// the grid has no row for (a physician past its rows, a reader when the physicians' rows are full)
// are named at opening and stay stored as they are, fees and places, through a print and a save,
// and every doctor keeps his fees through the saves of the entered claim after it. So in every
// generation, the case-rate one included.
TEST_F(ComputedNotEntered, TheComputationsDoctorsPastTheGridStayStored) {
    db().execute(
        "INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES ('X5', 'FIFTH', 'P'), "
        "('X7', 'READER', 'R'), ('X8', 'CUT', 'S')");
    computation::SaveInput in = computed1001();
    in.doctors = {{"D1", "1000.00", "400.00", "P"}, {"D2", "900.00", "300.00", "P2"},
                  {"D3", "800.00", "200.00", "P3"}, {"D4", "700.00", "100.00", "P4"},
                  {"X5", "600.00", "250.00", "P5"}, {"X8", "1500.00", "700.00", "S"},
                  {"X7", "300.00", "120.00", "RT"}};
    const char* fees =
        "D1:1000.0/400.0 D2:900.0/300.0 D3:800.0/200.0 D4:700.0/100.0 X5:600.0/250.0 X7:300.0/120.0 "
        "X8:1500.0/700.0";
    auto doctors = [&] {
        return one(
            "SELECT group_concat(DocCode || ':' || ActualPF || '/' || MedicarePF, ' ') FROM "
            "(SELECT * FROM Medicare.tbMedDoctors WHERE IDNum = '1001' ORDER BY DocCode)");
    };
    auto types = [&](const QStringList& codes) {
        QStringList t;
        for (const QString& code : codes)
            t << code + ':' +
                     one("SELECT DocType FROM Medicare.tbMedDoctors WHERE IDNum = '1001' AND DocCode = ?",
                         {code});
        return t.join(' ');
    };
    const struct {
        const char* name;
        std::function<std::unique_ptr<entry::EntryWindow>()> open;
        QStringList notShown;     // the computation's doctors the grid has no row for
        const char* pastTheRows;  // the doctor the entered claim's grid has no row for
    } windows[] = {
        // The case-rate entry's new claim gives a fourth physician a row only as the third.
        {"case-rate entry",
         [&] { return std::unique_ptr<entry::EntryWindow>(open("1001")); },
         {"D4", "X7"},
         "X5"},
        {"second generation",
         [&] { return std::unique_ptr<entry::EntryWindow>(openSecond("1001")); },
         {"X5", "X7"},
         "X5"},
        {"first generation",
         [&] { return std::unique_ptr<entry::EntryWindow>(openFirst("1001")); },
         {"X7"},
         nullptr},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        for (const char* table : {"tbMedDoctors", "tbMedPatient", "tbMedActual", "tbMedClaim"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
        ASSERT_EQ(computation::saveComputation(in).outcome, computation::SaveOutcome::Saved);
        ASSERT_EQ(doctors(), fees);
        const QString computedTypes = types(w.notShown);
        {
            responder_.expectMessage(w.notShown.first());
            auto window = w.open();
            for (const QString& code : w.notShown)
                EXPECT_TRUE(responder_.messages().back().text.contains(code));
            EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient"), "0");
            EXPECT_EQ(window->geDoctors->TextMatrix(1, 1), "D1");  // the reader takes no physician's row
            window->cmdPrint_Click();  // stores the claim, then reads it back for the print
            ASSERT_TRUE(window->blnEntrySaved);
            EXPECT_EQ(doctors(), fees);
            EXPECT_EQ(types(w.notShown), computedTypes);
            window->cmdSave_Click();
            EXPECT_EQ(doctors(), fees);
            EXPECT_EQ(types(w.notShown), computedTypes);
        }
        for (int save = 0; save < 2; ++save) {
            if (w.pastTheRows) responder_.expectMessage(w.pastTheRows);
            auto window = w.open();
            window->cmdSave_Click();
            ASSERT_TRUE(window->blnEntrySaved);
            EXPECT_EQ(doctors(), fees) << save;
        }
        EXPECT_TRUE(responder_.allAnswered());
    }
}

// The E-Claims button asks for a tracking number with the window's figures only once they pass the
// checks a save makes first: a computed claim's hospital claim changed in the grid is refused as
// the save refuses it, and nothing is sent.
TEST_F(EnteredThenComputed, ATrackingNumberIsAskedForOnlyWithFiguresASaveWouldStore) {
    context().settings.ActivatePhase1_2 = true;
    ASSERT_EQ(computation::saveComputation(computed1001()).outcome, computation::SaveOutcome::Saved);
    auto w = open("1001");
    w->geCharges->setTextMatrix(2, 2, "900.00");
    hospital::OnlineMemberCheck& check = shared::OnlineMemberCheck();
    check.setUnreachable(true);  // a request sent would be told as unreachable
    responder_.expectMessage(
        "Hospital Claim of b. Drugs & Medicines (900.00 in place of the computed 400.00)");
    w->cmdChkMDR_Click();
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_TRUE(responder_.messages().back().text.endsWith("No tracking number was asked for."));
    EXPECT_FALSE(w->cmdChkMDR->isHidden());
    // Each check speaks of the request it stopped, not of a save.
    w->geCharges->setTextMatrix(2, 2, "400.00");
    context().settings.IsAllowEditPatientDays = true;
    const struct {
        const char* what;
        std::function<void(entry::EntryWindow&)> change;
        const char* told;
    } checks[] = {
        {"days", [](entry::EntryWindow& e) { e.txtDays->setText("2.5"); }, "(Confinement Days)"},
        {"a doctor's date", [](entry::EntryWindow& e) { e.geDoctors->setTextMatrix(1, 7, "13/45/2024"); },
         "is not a date"},
        {"no claim", [](entry::EntryWindow& e) { e.txtPatInfo[0]->setText("9999"); }, "No admission"},
    };
    for (const auto& c : checks) {
        auto e = open("1001");
        c.change(*e);
        responder_.expectMessage(c.told);
        e->cmdChkMDR_Click();
        EXPECT_TRUE(responder_.allAnswered()) << c.what;
        const QString told = responder_.messages().back().text;
        EXPECT_TRUE(told.endsWith("No tracking number was asked for.")) << told.toStdString();
        EXPECT_FALSE(told.contains("save", Qt::CaseInsensitive)) << told.toStdString();
    }
    check.setUnreachable(false);
}

// Who files a computed claim is read one way by the window and by the check that guards its save:
// an answer stored empty (before the choice was kept), null, in lower case or with blanks shows
// as the check reads it, so the untouched window saves and prints in every generation, the claim
// entered before or not yet; and the answer the clerk changes is still refused.
TEST_F(EnteredThenComputed, WhoFilesReadsAsItsCheckReadsItInEveryGeneration) {
    const struct {
        const char* stored;  // the computation's "Hosp Claim"; nullptr is null
        bool memberFiles;    // PTB "Yes"
    } answers[] = {{"", false},  {nullptr, false}, {"n", true}, {" N ", true},
                   {"Y", false}, {"y", false},     {"N", true}};
    const struct {
        const char* name;
        std::function<std::unique_ptr<entry::EntryWindow>()> open;
    } windows[] = {
        {"case-rate entry", [&] { return std::unique_ptr<entry::EntryWindow>(open("1001")); }},
        {"second generation", [&] { return std::unique_ptr<entry::EntryWindow>(openSecond("1001")); }},
        {"first generation", [&] { return std::unique_ptr<entry::EntryWindow>(openFirst("1001")); }},
    };
    for (int generation = 0; generation < 3; ++generation)
        for (const bool entered : {false, true})
            for (const auto& a : answers) {
                const auto& window = windows[generation];
                SCOPED_TRACE(QStringLiteral("%1, %2, isPTB %3")
                                 .arg(QLatin1String(window.name), entered ? "entered" : "not entered",
                                      a.stored ? QStringLiteral("'%1'").arg(a.stored) : "null")
                                 .toStdString());
                for (const char* table : {"tbMedPatient", "tbMedActual", "tbMedClaim", "tbMedDoctors"})
                    db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
                ASSERT_EQ(computation::saveComputation(computed1001()).outcome,
                          computation::SaveOutcome::Saved);
                if (entered) {
                    auto w = window.open();
                    w->cmdSave_Click();
                    ASSERT_TRUE(w->blnEntrySaved);
                    // The header says the other answer: the computation's holds.
                    db().execute("UPDATE Medicare.tbMedPatient SET IsPTB = ? WHERE IDNum = '1001'",
                                 {a.memberFiles ? 0 : 1});
                }
                db().execute("UPDATE Medicare.tbMedActual SET isPTB = ? WHERE IDNum = '1001'",
                             {a.stored ? db::Value(QString::fromLatin1(a.stored)) : db::Value()});
                if (generation == 0) {
                    // The computation shows the same answer: its "Hosp Claim" No is PTB "Yes".
                    auto& computed = compute();
                    EXPECT_EQ(computed.optPTB[0]->isChecked(), a.memberFiles);
                    computed.hide();
                }
                {
                    auto w = window.open();
                    EXPECT_EQ(w->optPTBYes->isChecked(), a.memberFiles);
                    EXPECT_EQ(w->optPTBNo->isChecked(), !a.memberFiles);
                    w->cmdPrint_Click();
                    EXPECT_TRUE(w->blnEntrySaved);
                    EXPECT_EQ(printed.size(), 1u);
                    printed.clear();
                }
                {
                    auto w = window.open();
                    w->cmdSave_Click();
                    EXPECT_TRUE(w->blnEntrySaved);
                    EXPECT_EQ(one("SELECT IsPTB FROM Medicare.tbMedPatient WHERE IDNum = '1001'"),
                              a.memberFiles ? "1" : "0");
                }
                auto w = window.open();
                (a.memberFiles ? w->optPTBNo : w->optPTBYes)->setChecked(true);
                responder_.expectMessage("who files the claim");
                w->cmdSave_Click();
                EXPECT_FALSE(w->blnEntrySaved);
                EXPECT_TRUE(responder_.allAnswered());
            }
}

// The case-rate record's boxes and who pays are the opened claim's alone: a claim opened after
// one with boxes ticked shows none of them, its untouched save stores none of them, and the claim
// opened again after it keeps who pays as stored (the Member box alone stays "MBC", never "MHC").
TEST_F(EnteredThenComputed, TheCaseRateRecordOpensFromTheOpenedClaimAlone) {
    enter();
    addAttendedAdmission();
    const QString record =
        "SELECT isHemoProcedure || '/' || HemoProcedureDates || '/' || ifnull(TBDotsPackge, '') || '/' || "
        "NewbornCarePackge FROM Medicare.tbMedConfinementInfo WHERE IDNum = ?";
    auto w = open("1001");
    w->chkProcedure[0]->setChecked(true);
    w->txtProcedures[0]->setText("05-01-2024");
    w->optTBDots[0]->setChecked(true);
    w->chkNewbornCP[1]->setChecked(true);
    w->cmdSave_Click();
    ASSERT_TRUE(w->blnEntrySaved);
    ASSERT_EQ(one(record, {"1001"}), "1/05-01-2024/I/ANC");

    w->setIdNum("1002");
    w->Form_Load();
    for (QCheckBox* box : w->optPaidBy) EXPECT_FALSE(box->isChecked());
    for (QCheckBox* box : w->optDocPaidBy) EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(w->chkProcedure[0]->isChecked());
    EXPECT_EQ(w->txtProcedures[0]->text(), "");
    EXPECT_FALSE(w->optTBDots[0]->isChecked() || w->optTBDots[1]->isChecked());
    EXPECT_EQ(w->txtTotalDrugs->text(), "");
    w->cmdSave_Click();
    ASSERT_TRUE(w->blnEntrySaved);
    EXPECT_EQ(one(record, {"1002"}), "0///ABC");
    EXPECT_EQ(one("SELECT PaidBy || '/' || DocPaidBy FROM Medicare.tbMedClaimEntry WHERE IDNum = '1002'"),
              "ABC/ABC");

    w->setIdNum("1001");
    w->Form_Load();
    w->cmdSave_Click();
    ASSERT_TRUE(w->blnEntrySaved);
    EXPECT_EQ(entryRow(), "12/I/MBC/AHC/1250.5/300.0");
    EXPECT_EQ(one(record, {"1001"}), "1/05-01-2024/I/ANC");
}
