// The older out-patient windows walked at every site that changes them: open, compute, save,
// reopen and print, with what each site does differently; the two forms of the specialization
// panel; and the prints of both generations against their reference dumps.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>

#include "ComputationFixture.h"
#include "computation/ComputationOpenings.h"
#include "computation/frmManualComputation.h"
#include "computation/outpatient_first/frmMedComputationOP.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "platform/db/ClaimStamp.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "shared/HospitalComponents.h"
#include "support/Golden.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace computation;
using computation_test::ComputationFixture;
using computation_test::gridCell;
using testing_support::ScriptedResponder;

namespace {

// Two registrations of patient H1: "6001B" of June 2010 (second generation) and "7001B" of
// December 2008 (first), each billed drugs 2000, laboratory 1000 and operating room 4000 with a
// doctor and the other billing lines KELV removes; the rates of both generations and two
// packages, one asking for slashing.
class OpSitesFixture : public ComputationFixture {
  public:
    QTemporaryDir program;
    OpSitesFixture() {
        useReportsIn(program);
        db().setClock([] { return QDateTime(QDate(2010, 6, 2), QTime(9, 0)); });
        db().executeScript(R"(
            INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, AccountNum, BillingDate) VALUES
              ('6001B', 'H1', '2010-06-01 08:30:00', 'OPD-77', '2010-06-05 00:00:00'),
              ('7001B', 'H1', '2008-12-10 08:30:00', 'OPD-78', '2010-06-05 00:00:00');
            UPDATE Patient_Data.tbOutPatient SET DcrDate = datetime(AdmDate, '+3 hours');
            INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount)
              SELECT K.IDNum, B.RevenueID, B.ItemID, B.Amount FROM (SELECT '6001B' AS IDNum UNION ALL SELECT '7001B') K,
              (SELECT 'PH' AS RevenueID, 'D1' AS ItemID, 2000 AS Amount UNION ALL SELECT 'LB', 'L1', 1000
               UNION ALL SELECT 'OR', 'O1', 4000 UNION ALL SELECT 'MF', 'F1', 10 UNION ALL SELECT 'MD', 'F2', 20) B;
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('6001B', 'H1', '1'), ('7001B', 'H1', '1');
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID)
              SELECT K.IDNum, B.RevenueID, B.Code, B.Position, 0, B.Amount, 'CLERK1'
              FROM (SELECT '6001B' AS IDNum UNION ALL SELECT '7001B') K,
              (SELECT 'PH' AS RevenueID, 'D1' AS Code, '2' AS Position, 2000 AS Amount UNION ALL
               SELECT 'LB', 'L1', '3', 800 UNION ALL SELECT 'OR', 'O1', '4', 4000) B;
            INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES
              ('6001B', 'D1', '', 500, 0), ('7001B', 'D1', 'P', 500, 300);
            INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
              ('2009-01-01 00:00:00', '1', 'O', 800, 2500, 1500);
            INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES
              ('2009-01-01 00:00:00', '1', 0, 30, 1500);
            INSERT INTO Medicare.tbMedMemberTypeRates (MemberType, CaseType, RoomRate, DrugsCeiling, LabCeiling) VALUES
              (1, 'O', 300, 1500, 1600), (1, 'I', 400, 2500, 2600);
            INSERT INTO Medicare.tbMedMemberTypeORFees (MemberType, Item, Amount) VALUES (1, 1, 1000);
            INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, MedDrugs, MedOthers, MedOR,
              Status, isACR, IsAllowSlashing, isZBenefit) VALUES
              (20, 'CIRCUMCISION', 4000, 1000, 0, 1000, 500, 1500, 1, 0, 0, 0),
              (21, 'DENGUE', 6000, 1000, NULL, NULL, NULL, NULL, 1, 0, 1, 0);
            UPDATE Build_File.tbcoDoctor SET PMCC = 'IM-0451' WHERE DoctorID = 'D1';
        )");
        for (hospital::Component* c : std::initializer_list<hospital::Component*>{&shared::MemberTypeTable(),
                                                                                  &shared::RvsCodeFinder()})
            c->Connect(db().connectionString());
    }
    int count(const QString& sql) { return db().query(sql).at(0, 0).toInt(); }
};

void closeOpWindow(OutPatientComputationFrame& w) {
    w.SkipExitPrompt = true;
    w.close();
}

// Chooses the Doctors menu's item of a tag on a row, as the clerk's right click does.
void tagDoctorRow(OutPatientComputationFrame& w, int row, const QString& tag) {
    w.popupMenu = [tag](QMenu& menu, const QPoint&) {
        for (QAction* a : menu.actions())
            if (a->data().toString() == tag) a->trigger();
    };
    w.geDoctor->setRow(row);
    emit w.geDoctor->MouseClick(2, row, 1);
}

// What a site does to the walk: its controls at opening, what the clerk must do there before
// Save, and what the save leaves stored.
struct OpSiteWalk {
    const char* site;
    bool creditMemoShown = false;
    bool manualShown = false;
    bool caseChosenAtOpening = true;
    std::function<void(OpSitesFixture&, OutPatientComputationFrame&)> beforeSave;
    std::function<void(OpSitesFixture&, const QString& idNum)> afterSave;
};

std::vector<OpSiteWalk> opSiteWalks(bool secondGeneration) {
    std::vector<OpSiteWalk> walks;
    walks.push_back({"ZURB", secondGeneration, false, true, {}, {}});
    OpSiteWalk qel{"QEL", false, true, true, {}, {}};
    if (secondGeneration)
        // Save waits for the manual allocation of a package that asks for no slashing.
        qel.beforeSave = [](OpSitesFixture& f, OutPatientComputationFrame& w) {
            EXPECT_FALSE(w.cmdSave->isEnabled());
            w.cmbPackage[0]->setCurrentIndex(w.cmbPackage[0]->findText(QStringLiteral("CIRCUMCISION")));
            openings().manualAllocation = [&f](const AllocationRequest& request) {
                EXPECT_EQ(request.PackageID, "20");
                EXPECT_EQ(request.Package, "CIRCUMCISION");  // the package the clerk chose
                // The clerk allocates part of it to the drugs, as the allocation window stores it
                // (the computation that opened it goes on from its write).
                db::ClaimStamp own = db::takeClaimStamp(f.db(), request.IdNum,
                                                        computation::frmManualComputation::instance().handedStamp());
                db::writeKeepingClaimStamp(f.db(), own, [&] {
                    f.db().execute(
                        "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, "
                        "Quantity, UserID) VALUES (?, 'PH', 'D1', '', 500, 0, 'CLERK1')",
                        {request.IdNum});
                });
                return true;
            };
            ASSERT_TRUE(w.cmdManual->isEnabled());
            w.cmdManual->click();
            EXPECT_TRUE(w.cmdSave->isEnabled());
        };
    walks.push_back(qel);
    OpSiteWalk zq{"ZQ", false, false, true, {}, {}};
    if (secondGeneration)
        zq.beforeSave = [](OpSitesFixture&, OutPatientComputationFrame& w) {
            EXPECT_FALSE(w.txtHidePackage[0]->isVisible());  // no package, no masks
            w.cmbPackage[0]->setCurrentIndex(w.cmbPackage[0]->findText(QStringLiteral("CIRCUMCISION")));
            EXPECT_TRUE(w.txtHidePackage[0]->isVisible());
            EXPECT_EQ(gridCell(w, 1, 2), "1000.00");  // the package's own amounts per category
            EXPECT_EQ(gridCell(w, 2, 2), "500.00");
            EXPECT_EQ(gridCell(w, 3, 2), "1500.00");
        };
    walks.push_back(zq);
    walks.push_back(
        {"KELV", false, false, true, {}, [secondGeneration](OpSitesFixture& f, const QString& id) {
             // The second generation clears the registration's 'MD' lines, the first its 'MF'.
             const QString gone = secondGeneration ? "MD" : "MF";
             const QString kept = secondGeneration ? "MF" : "MD";
             const QString sql = QStringLiteral(
                 "SELECT count(*) FROM Billing.tbBillOPDailyOut WHERE IDNum = '%1' AND RevenueID = '%2'");
             EXPECT_EQ(f.count(sql.arg(id, gone)), 0);
             EXPECT_EQ(f.count(sql.arg(id, kept)), 1);
         }});
    walks.push_back({"QOR", false, false, false, {}, [](OpSitesFixture& f, const QString& id) {
                         EXPECT_EQ(
                             f.count(QStringLiteral("SELECT count(*) FROM Medicare.tbMedQualityObjective "
                                                    "WHERE IDNum = '%1' AND Stage = '2'")
                                         .arg(id)),
                             1);
                     }});
    // GWA's second generation clears the registration's doctors before it stores the grid's, so a
    // doctor the clerk emptied from the grid is gone; the first generation keeps him.
    walks.push_back({"GWA", false, false, true,
                     [](OpSitesFixture&, OutPatientComputationFrame& w) {
                         for (int c = 0; c < w.geDoctor->Cols(); ++c)
                             w.geDoctor->setTextMatrix(1, c, QString());
                     },
                     [secondGeneration](OpSitesFixture& f, const QString& id) {
                         EXPECT_EQ(f.count(QStringLiteral("SELECT count(*) FROM Medicare.tbMedDoctors WHERE "
                                                          "IDNum = '%1'")
                                               .arg(id)),
                                   secondGeneration ? 0 : 1);
                     }});
    // FENQAT's physician fee is fixed.
    walks.push_back({"FENQAT", false, false, true,
                     [](OpSitesFixture&, OutPatientComputationFrame& w) {
                         tagDoctorRow(w, 1, QStringLiteral("S"));
                         tagDoctorRow(w, 1, QStringLiteral("P"));
                         EXPECT_EQ(w.geDoctor->TextMatrix(1, 4), "P");
                         EXPECT_EQ(w.geDoctor->TextMatrix(1, 3), "250.00");
                     },
                     [](OpSitesFixture& f, const QString& id) {
                         EXPECT_DOUBLE_EQ(
                             f.db()
                                 .query("SELECT MedicarePF FROM Medicare.tbMedDoctors WHERE IDNum = ?", {id})
                                 .at(0, 0)
                                 .toDouble(),
                             250);
                     }});
    return walks;
}

template <class W>
void walkOpSites(const QString& idNum, bool secondGeneration) {
    for (const OpSiteWalk& walk : opSiteWalks(secondGeneration)) {
        SCOPED_TRACE(walk.site);
        OpSitesFixture f;
        f.context().settings.SiteCode = QString::fromLatin1(walk.site);
        ScriptedResponder r;
        auto& w = f.openWindow<W>(idNum);
        EXPECT_EQ(w.chkCM->isVisibleTo(&w), walk.creditMemoShown);
        EXPECT_EQ(w.cmdManual->isVisibleTo(&w), walk.manualShown);
        // The first generation chooses case A only for a registration whose bill did not load.
        EXPECT_EQ(w.optOrdinary->isChecked(), walk.caseChosenAtOpening && secondGeneration);
        if (!w.optOrdinary->isChecked()) w.optOrdinary->setChecked(true);
        if (walk.beforeSave) walk.beforeSave(f, w);
        ASSERT_TRUE(w.cmdSave->isEnabled());
        w.cmdSave->click();
        EXPECT_TRUE(w.SavedEntry());
        EXPECT_EQ(
            f.count(
                QStringLiteral("SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = '%1'").arg(idNum)),
            1);
        if (walk.afterSave) walk.afterSave(f, idNum);

        // Reopened, saved again through Part 3 and 4, which prints.
        auto& again = f.openWindow<W>(idNum);
        EXPECT_TRUE(again.optOrdinary->isChecked());  // the stored case type
        if (again.cmdPrint34->isEnabled()) {
            r.expectModal("frmView", [](QDialog& d) {
                EXPECT_EQ(static_cast<reportviewer::frmView&>(d).WhatReport(), 2);
            });
            // GWA offers to export what it prints.
            if (f.context().settings.SiteCode == QLatin1String("GWA"))
                r.expectMessage("Do you wish to export the report?", ui::Answer::No, "Export Report to Disk");
            again.cmdPrint34->click();
        }
        EXPECT_TRUE(r.allAnswered());
        EXPECT_EQ(f.count(QStringLiteral("SELECT count(*) FROM Medicare.tbMedComputedLog WHERE IDNum = '%1'")
                              .arg(idNum)),
                  again.SavedEntry() ? 2 : 1);
        closeOpWindow(again);
    }
}

// The report the viewer was asked for, checked against its reference.
ScriptedResponder::ModalScript opPrintedAs(int code, const QString& room, const QString& golden) {
    return [code, room, golden](QDialog& d) {
        auto& v = static_cast<reportviewer::frmView&>(d);
        EXPECT_EQ(v.WhatReport(), code);
        EXPECT_EQ(v.RoomID(), room);
        ASSERT_NE(v.CRViewer1->ReportSource(), nullptr);
        testing_support::expectGolden(v.CRViewer1->ReportSource()->dumpText(), COMPUTATION_GOLDEN_DIR,
                                      golden);
    };
}

}  // namespace

TEST(LegacyOutPatientSites, SecondGenerationAtEverySiteThatChangesIt) {
    walkOpSites<frmMedComputationOPNew>(QStringLiteral("6001B"), true);
}

TEST(LegacyOutPatientSites, FirstGenerationAtEverySiteThatChangesIt) {
    walkOpSites<frmMedComputationOP>(QStringLiteral("7001B"), false);
}

// The second generation names the code on its panel; the first shows the code alone. Without a
// code both say so in the smaller type.
TEST(LegacyOutPatientSites, TheSpecializationPanelOfEachGeneration) {
    struct Case {
        const char* idNum;
        const char* withCode;
    };
    for (const Case& k : {Case{"6001B", "Specialization Code: IM-0451"}, Case{"7001B", "IM-0451"}}) {
        SCOPED_TRACE(k.idNum);
        OpSitesFixture f;
        ScriptedResponder r;
        OutPatientComputationFrame& w =
            QString::fromLatin1(k.idNum) == QLatin1String("6001B")
                ? static_cast<OutPatientComputationFrame&>(f.openWindow<frmMedComputationOPNew>(k.idNum))
                : f.openWindow<frmMedComputationOP>(k.idNum);
        w.geDoctor->setRow(1);
        w.geDoctor->setCol(0);
        w.geDoctor_CellChanged();
        EXPECT_TRUE(w.fraDocSpec->isVisible());
        EXPECT_EQ(w.lblDocSpec->text(), k.withCode);
        EXPECT_EQ(w.lblDocSpec->font().pointSize(), 12);
        testing_support::saveScreenshot(w, QStringLiteral("%1_specialization").arg(w.objectName()));

        f.db().execute("UPDATE Build_File.tbcoDoctor SET PMCC = NULL WHERE DoctorID = 'D1'");
        w.geDoctor_CellChanged();
        EXPECT_EQ(w.lblDocSpec->text(), "No Doctor's Specialization! Contact EDP for more assistance!");
        EXPECT_EQ(w.lblDocSpec->font().pointSize(), 9);
        w.geDoctor->setCol(1);
        w.geDoctor_CellChanged();
        EXPECT_FALSE(w.fraDocSpec->isVisible());
        closeOpWindow(w);
    }
}

// The tentative parts at ZQ, which prints the registration's room; then Parts II and III.
TEST(LegacyOutPatientSites, PrintsOfAFirstGenerationRegistration) {
    OpSitesFixture f;
    f.context().settings.SiteCode = "ZQ";
    ScriptedResponder r;
    auto& w = f.openWindow<frmMedComputationOP>(QStringLiteral("7001B"));
    w.optOrdinary->setChecked(true);
    r.expectModal("frmView",
                  opPrintedAs(44, QStringLiteral("OPD"), "claim-parts-tentative-op-first-7001B.txt"));
    w.cmdTentative->click();
    EXPECT_FALSE(w.SavedEntry());
    r.expectModal("frmView", opPrintedAs(2, QStringLiteral("OPD"), "claim-parts-op-first-7001B.txt"));
    w.cmdPrint34->click();
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_TRUE(r.allAnswered());
    closeOpWindow(w);
}
