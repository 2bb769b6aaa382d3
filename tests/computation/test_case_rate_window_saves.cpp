// The saves of the case-rate windows: what a save stores, when it is refused and stores nothing
// (another clerk's change, a removed claim, an endorsed bill), and the prints that save first.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <functional>
#include <vector>

#include "CaseRateWindows.h"
#include "ComputationFixture.h"
#include "OtherClerk.h"
#include "computation/ComputationOpenings.h"
#include "computation/ComputationRules.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/WindowFit.h"
#include <gtest/gtest.h>

using namespace case_rate_windows;

TEST(OutPatientWindow, SaveStoresTheComputationInOneGoAndCloses) {
    OutPatientCaseRateFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    w.cmdSave->setEnabled(true);
    w.txtCM->setText("CM-1");  // the credit memo is not ticked: the claim keeps none
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_FALSE(w.isVisible());
    const auto a = f.db().query(
        "SELECT MedDrug, MedOthers, PatOR, PatientType, UserID, CaseType, isPTB, PackageID, "
        "HospNum FROM Medicare.tbMedActual WHERE IDNum = '5001B'");
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_DOUBLE_EQ(a.at(0, 0).toDouble(), 2000);
    EXPECT_DOUBLE_EQ(a.at(0, 1).toDouble(), 800);
    EXPECT_DOUBLE_EQ(a.at(0, 2).toDouble(), 4000);
    EXPECT_EQ(a.at(0, 3).toText(), "2");
    EXPECT_EQ(a.at(0, 4).toText(), "CLERK1");
    EXPECT_EQ(a.at(0, 5).toText(), "O");
    EXPECT_EQ(a.at(0, 6).toText(), "Y");
    EXPECT_EQ(a.at(0, 7).toText(), "1");
    EXPECT_EQ(a.at(0, 8).toText(), "H1");
    EXPECT_EQ(
        f.count(
            "SELECT count(*) FROM Medicare.tbMedComputedLog WHERE IDNum = '5001B' AND Remarks = 'Computed!'"),
        1);
    EXPECT_EQ(
        f.count("SELECT count(*) FROM Medicare.tbMedActualDoctor WHERE IdNum = '5001B' AND DoctorID = 'D1'"),
        1);
    EXPECT_EQ(
        f.count(
            "SELECT count(*) FROM Medicare.tbMedLogs WHERE Action = 'Adm#: 5001B - Click Save Computation'"),
        1);

    // The same clerk again, with Recompute ticked: the log says the slashed items were refreshed.
    auto& again = f.open();
    again.chkRecompute->setChecked(true);
    again.chkRecompute->setChecked(false);
    EXPECT_TRUE(again.RecomputeRequested);
    again.cmdSave->setEnabled(true);
    again.cmdSave->click();
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedComputedLog WHERE Remarks = "
                      "'Recompute with refreshing the Slashed Items!'"),
              1);
    // Billing's stand-in posted the computed insurer share to the out-patient bill, once, however
    // often the computation was saved.
    const auto posted = f.db().query(
        "SELECT count(*), sum(Amount) FROM Billing.tbBillOPDailyOut WHERE IDNum = '5001B' AND RevenueID = "
        "'SS'");
    const auto share = f.db().query(
        "SELECT MedRoomBoard + MedDrug + MedOthers + MedOR FROM Medicare.tbMedActual WHERE IDNum = '5001B'");
    EXPECT_EQ(posted.at(0, 0).toInt(), 1);
    EXPECT_DOUBLE_EQ(posted.at(0, 1).toDouble(), share.at(0, 0).toDouble());
    EXPECT_GT(posted.at(0, 1).toDouble(), 0);
    EXPECT_TRUE(r.allAnswered());
}

TEST(OutPatientWindow, ARefusedOrFailedSaveStoresNothingAndKeepsTheWindow) {
    struct Case {
        const char* name;
        const char* setup;
        const char* message;
    };
    const Case cases[] = {
        {"endorsed", "UPDATE Patient_Data.tbOutPatient SET InvoiceNumber = 'INV''9', isAdjust = 0",
         "already been endorsed"},
        {"failing", "DROP TABLE Medicare.tbMedActualDoctor", "was not saved; nothing of it was stored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutPatientCaseRateFixture f;
        ScriptedResponder r;
        auto& w = f.open();
        f.db().execute(QString::fromLatin1(c.setup));
        r.expectMessage(QString::fromLatin1(c.message));
        w.cmdSave->setEnabled(true);
        w.cmdSave->click();
        EXPECT_FALSE(w.SavedEntry());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedComputedLog"), 0);
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedActual"), 0);
        EXPECT_TRUE(r.allAnswered());
        closeQuietly(w);
    }
}

TEST(OutPatientWindow, AnUnfoundRegistrationIsNeverSaved) {
    OutPatientCaseRateFixture f;
    ScriptedResponder r;
    auto& w = f.open("9999B");
    EXPECT_EQ(w.lblPatInfo[2]->text(), "");
    EXPECT_EQ(w.cmbType->currentIndex(), 0);  // member type 1 when no claim answers
    r.expectMessage("registration 9999B was not found");
    w.cmdSave->setEnabled(true);
    w.cmdSave->click();
    EXPECT_FALSE(w.SavedEntry());
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedActual"), 0);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(ComputationWindow, GuardedActionsAskForValidationWhenTheHospitalDoes) {
    CaseRateWindowFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    f.context().settings.isAllowUserVerification = true;
    w.cmdSave->setEnabled(true);
    w.cmdSave->click();  // no validation window is wired: refused, nothing stored
    EXPECT_FALSE(w.SavedEntry());
    EXPECT_EQ(f.db().query("SELECT count(*) FROM Medicare.tbMedActual").at(0, 0).toInt(), 0);
    QString asked;
    openings().supervisorValidation = [&](const QString& remarks) {
        asked = remarks;
        return true;
    };
    r.expectMessage("Patient Recompute Slashing Successfully Done..!");
    r.expectMessage("Are you sure to exit this window?", ui::Answer::Yes);
    w.cmdRecompute->setEnabled(true);
    w.cmdRecompute->click();
    EXPECT_EQ(asked, "Computation - Recompute");
    EXPECT_TRUE(r.allAnswered());
}

namespace case_rate_window_saves {

using computation_test::WindowCase;

// A stored computation without a case rate opens ready to be saved again as it stands where the
// signed-in clerk's slashing is kept, where the bill holds nothing to slash or where the hospital
// does not slash; an untouched save stores it as it was. A claim never computed, or slashed only by
// another clerk, waits for the clerk's slashing as ever.
struct Untouched {
    const char* what;
    const char* slashedBy;  // the clerk whose copy of the slashing is kept, or none
    bool billToSlash;
    bool slashing;
    bool saveOn;
};

struct UntouchedColumns {
    const char* storedFigures;  // the stored computation's columns, as one text
    bool firstSlashingCutsD2;   // the first slashing leaves 300.00 of D2, else it only turns Save on
    const char* billAway;       // moves the bill off the claim, where a case has nothing billed to slash
    const char* billBack;
    bool showsNoCaseRate;  // the case-rate label says "NONE"
    std::vector<Untouched> cases;
};
using UntouchedCase = WindowCase<UntouchedColumns>;

template <class K>
void aStoredComputationIsSavedAgainUntouched(const UntouchedColumns& c) {
    typename K::Fixture f;
    auto& s = f.context().settings;
    s.isAllowSlashing = true;
    s.SlashingForm = "1";
    ScriptedResponder r;
    auto& first = f.open();
    EXPECT_FALSE(first.cmdSave->isEnabled());  // never computed: it waits for the slashing
    if (c.firstSlashingCutsD2) {
        computation_test::slashItemD2To300(f.db(), first);
    } else {
        openings().slashing = [&](const SlashingRequest& request, bool&) {
            request.opener->setSaveEnabled(true);
            return true;
        };
        first.cmdSlashing->click();
        openings().slashing = nullptr;
    }
    ASSERT_TRUE(first.cmdSave->isEnabled());
    first.cmdSave->click();
    ASSERT_TRUE(first.SavedEntry());
    const auto stored = [&] {
        return f.db()
            .query(QStringLiteral("SELECT %1 FROM Medicare.tbMedActual WHERE IDNum = ?")
                       .arg(QLatin1String(c.storedFigures)),
                   {QString::fromLatin1(K::claim)})
            .at(0, 0)
            .toText();
    };
    const QString computed = stored();
    ASSERT_FALSE(computed.isEmpty());

    for (const Untouched& u : c.cases) {
        SCOPED_TRACE(u.what);
        f.db().execute("DELETE FROM Medicare.Medic_DumpCompensable");
        if (u.slashedBy) {
            f.db().execute(
                "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, "
                "UserID, RefNum) VALUES (?, 'PH', 'D1', '20', 1500, ?, 'R-1')",
                {QString::fromLatin1(K::claim), QString::fromLatin1(u.slashedBy)});
        }
        if (const char* move = u.billToSlash ? c.billBack : c.billAway)
            f.db().execute(QString::fromLatin1(move));
        s.isAllowSlashing = u.slashing;
        auto& w = f.open();
        if (c.showsNoCaseRate) {
            EXPECT_EQ(w.lblCaseRates[0]->text(), "NONE");
        }
        EXPECT_EQ(w.cmdSave->isEnabled(), u.saveOn);
        if (!u.saveOn || !u.billToSlash) {
            closeQuietly(w);
            continue;
        }
        w.cmdSave->click();  // untouched
        EXPECT_TRUE(w.SavedEntry());
        EXPECT_EQ(stored(), computed);
    }
    EXPECT_TRUE(r.allAnswered());
}

class StoredComputation : public testing::TestWithParam<UntouchedCase> {};

TEST_P(StoredComputation, WithoutACaseRateIsSavedAgainUntouched) { GetParam().run(GetParam().columns); }

INSTANTIATE_TEST_SUITE_P(
    CaseRateWindows, StoredComputation,
    testing::Values(
        UntouchedCase{
            "InPatient",
            &aStoredComputationIsSavedAgainUntouched<computation_test::InPatientCaseRate>,
            {"MedRoomBoard || ' ' || MedDrug || ' ' || MedOthers || ' ' || MedOR || ' ' || PatDrug || ' ' || "
             "PackageID || ' ' || CaseType || ' ' || isPTB || ' ' || LateSubmission",
             true,
             "UPDATE Billing.tbBillDailyBill SET IDNum = 'X1001' WHERE RevenueID <> 'FD'",
             "UPDATE Billing.tbBillDailyBill SET IDNum = '1001' WHERE IDNum = 'X1001'",
             true,
             {{"the clerk's own slashing kept", "CLERK1", true, true, true},
              {"only another clerk's slashing", "CLERK2", true, true, false},
              {"nothing billed to slash", nullptr, false, true, true},
              {"a hospital that does not slash", nullptr, true, false, true}}}},
        UntouchedCase{
            "OutPatient",
            &aStoredComputationIsSavedAgainUntouched<computation_test::OutPatientCaseRate>,
            {"MedDrug || ' ' || MedOthers || ' ' || MedOR || ' ' || PatOthers || ' ' || PackageID || ' ' || "
             "CaseType || ' ' || isPTB || ' ' || LateSubmission",
             false,
             nullptr,
             nullptr,
             false,
             {{"the clerk's own slashing kept", "CLERK1", true, true, true},
              {"only another clerk's slashing", "CLERK2", true, true, false},
              {"a hospital that does not slash", nullptr, true, false, true}}}}),
    computation_test::rowName<UntouchedCase>);

}  // namespace case_rate_window_saves

namespace case_rate_window_saves {

// Another clerk changes the claim (its receipt day) or removes it (a purge) after the window opened:
// the save of a case rate picked is refused with words, stores nothing and leaves the window open;
// nobody racing it, the same save goes through. The out-patient window's Part III/IV saves first:
// refused the same, it prints nothing of what is stored.
struct RaceColumns {
    const char* caseRateCode;    // the look-up's code of the case rate, where the fixture has none
    bool purgedInPurgingWindow;  // the purging window lists the claim (a paid admission)
    bool printRefusedToo;
};
using RaceRow = WindowCase<RaceColumns>;

template <class K>
void aSaveOverAnotherClerksChangeOrARemovedClaimIsRefused(const RaceColumns& c) {
    using namespace computation_test;
    const QString claim = QString::fromLatin1(K::claim);
    for (const RaceCase& race : raceCases()) {
        SCOPED_TRACE(race.words.toStdString());
        typename K::Fixture f;
        if (c.caseRateCode) f.db().execute(QString::fromLatin1(c.caseRateCode));
        ScriptedResponder r;
        auto& w = f.open();
        expectCaseRatePicked(r, "PNEU");
        w.cmdLookPackage[0]->click();
        ASSERT_TRUE(w.cmdSave->isEnabled());
        otherClerk(f, claim, race.step, c.purgedInPurgingWindow);
        const db::ClaimStamp before = db::takeClaimStamp(f.db(), claim);
        if (!race.words.isEmpty()) r.expectMessage(race.words);
        w.cmdSave->click();
        EXPECT_TRUE(r.allAnswered());
        const QString stored =
            f.db()
                .query("SELECT ifnull(max(PackageID), '') FROM Medicare.tbMedActual WHERE IDNum = ?", {claim})
                .at(0, 0)
                .toText();
        if (race.words.isEmpty()) {
            EXPECT_TRUE(w.SavedEntry());
            EXPECT_EQ(stored, "2");
            continue;
        }
        EXPECT_FALSE(w.SavedEntry());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(stored, "");
        EXPECT_EQ(db::takeClaimStamp(f.db(), claim).digest, before.digest);
        if (c.printRefusedToo) {
            ASSERT_TRUE(w.cmdPrint34->isEnabled());
            r.expectMessage(race.words);
            w.cmdPrint34->click();
            EXPECT_TRUE(r.allAnswered());  // no print view was shown
        }
        closeQuietly(w);
    }
}

class SaveOverAnotherClerk : public testing::TestWithParam<RaceRow> {};

TEST_P(SaveOverAnotherClerk, ChangeOrARemovedClaimIsRefused) { GetParam().run(GetParam().columns); }

INSTANTIATE_TEST_SUITE_P(
    CaseRateWindows, SaveOverAnotherClerk,
    testing::Values(
        RaceRow{"InPatient",
                &aSaveOverAnotherClerksChangeOrARemovedClaimIsRefused<computation_test::InPatientCaseRate>,
                {nullptr, true, false}},
        RaceRow{"OutPatient",
                &aSaveOverAnotherClerksChangeOrARemovedClaimIsRefused<computation_test::OutPatientCaseRate>,
                {"INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) VALUES "
                 "('J18.9', 'PNEUMONIA, UNSPECIFIED ORGANISM', 2)",
                 false, true}}),
    computation_test::rowName<RaceRow>);

}  // namespace case_rate_window_saves

TEST(ComputationWindow, PartThreeAndFourSavesThenRequestsTheClaimPartsUnlessTheSaveFailed) {
    CaseRateWindowFixture f;
    QTemporaryDir program;
    f.useReportsIn(program);
    ScriptedResponder r;
    auto& w = f.open();
    w.ComputePackage(0, "1");   // the package with id 2: more than the bills, so each category its bill
    w.setFirstICDRVS("J18.9");  // the code the look-up found it by
    r.expectModal("frmView", [](QDialog& d) {
        auto& v = static_cast<reportviewer::frmView&>(d);
        EXPECT_EQ(v.WhatReport(), 2);
        EXPECT_EQ(v.PatientName(), " SANTOS, MARIA REYES");
        EXPECT_EQ(v.TotalDeduction(), "10,000.00");
        EXPECT_EQ(v.TotalPF(), "");  // no doctor's fee: empty, not 0.00
        EXPECT_EQ(v.HospNum(), "H1");
        EXPECT_EQ(v.RoomID(), "R201");
        EXPECT_EQ(v.IdNum(), "1001");
    });
    w.cmdPrint34->click();
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_TRUE(w.isVisible());  // the print keeps the window open

    // A save that fails stores nothing, says so and prints nothing.
    f.db().executeScript(
        "CREATE TRIGGER Medicare.failLog BEFORE INSERT ON tbMedComputedLog BEGIN SELECT RAISE(ABORT, 'disk "
        "full'); END;");
    r.expectMessage("was not saved");
    w.cmdPrint34->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_TRUE(w.isVisible());
    closeQuietly(w);
}

TEST(OutPatientWindow, TentativePartsAndChargesPrintWhatTheScreenShows) {
    OutPatientCaseRateFixture f;
    QTemporaryDir program;
    f.useReportsIn(program);
    ScriptedResponder r;
    auto& w = f.open();
    // Keeps the printed pages beside the screenshots, for a developer to look at.
    auto keep = [](QDialog& d, const QString& name) {
        auto& v = static_cast<reportviewer::frmView&>(d);
        const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        if (!folder.isEmpty() && v.CRViewer1->ReportSource())
            v.CRViewer1->ReportSource()->writePdf(QDir(folder).filePath(name + ".pdf"));
    };
    r.expectModal("frmView", [&](QDialog& d) {
        auto& v = static_cast<reportviewer::frmView&>(d);
        EXPECT_EQ(v.WhatReport(), 44);
        EXPECT_EQ(v.HospNum(), "H1");
        EXPECT_EQ(v.RoomID(), "OPD");
        EXPECT_EQ(v.PatientName(), " SANTOS, MARIA REYES");
        // What is printed is the screen's computation, before any save.
        ASSERT_NE(v.CRViewer1->ReportSource(), nullptr);
        const QString printed = v.CRViewer1->ReportSource()->dumpText().join('\n');
        EXPECT_TRUE(printed.contains("2,000.00")) << printed.toStdString();
        EXPECT_TRUE(printed.contains("800.00"));
        keep(d, "opwin_tentative_part34");
    });
    w.cmdTentative->click();
    const auto dump = f.db().query(
        "SELECT HBRoomBoard, HBDrug, MedOthers, PatOR, CaseType FROM Medicare.Medic_DumpActual "
        "WHERE IDNum = '5001B' AND UserID = 'CLERK1'");
    ASSERT_EQ(dump.recordCount(), 1);
    EXPECT_DOUBLE_EQ(dump.at(0, 0).toDouble(), 0);  // no room and board here
    EXPECT_DOUBLE_EQ(dump.at(0, 1).toDouble(), 2000);
    EXPECT_DOUBLE_EQ(dump.at(0, 2).toDouble(), 800);
    EXPECT_DOUBLE_EQ(dump.at(0, 3).toDouble(), 4000);
    EXPECT_EQ(dump.at(0, 4).toText(), "O");
    EXPECT_FALSE(w.CloseAfterSave);  // the next save keeps the window open

    r.expectModal("frmView", [&](QDialog& d) {
        EXPECT_EQ(static_cast<reportviewer::frmView&>(d).WhatReport(), 1);
        keep(d, "opwin_charges");
    });
    w.cmdCharges->click();
    EXPECT_GT(f.count("SELECT count(*) FROM Medicare.tbMedChargesWork WHERE IDNum = '5001B'"), 0);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}
