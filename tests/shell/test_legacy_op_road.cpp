// The clerk's road through the older out-patient computations on the demo hospital: Automatic
// Computation opens the window of the registration's generation; compute, save, open again, save
// again, print.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "MainWindowFixture.h"
#include "computation/outpatient_first/frmMedComputationOP.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "shell/TaskWindows.h"
#include "support/Screenshot.h"

using testing_support::ScriptedResponder;

namespace {

// A registration of the demo in the generation's years, with a claim and no computation yet.
QString demoRegistration(const char* condition) {
    const db::Recordset rs = shared::app().db().query(
        QStringLiteral(
            "SELECT P.IDNum FROM Patient_Data.tbOutPatient P JOIN Medicare.tbMedPatient M ON M.IDNum = "
            "P.IDNum WHERE %1 AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = "
            "P.IDNum) ORDER BY P.rowid LIMIT 1")
            .arg(QLatin1String(condition)));
    return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
}

// Opened by the main window's task, computed under case A and saved; opened and saved again; printed.
template <class W>
void walk(const QString& idNum, const QString& name, ScriptedResponder& r,
          std::optional<bool> (*task)(const QString&), bool closedBill) {
    r.expectModal(name, [&](QDialog& d) {
        auto& w = static_cast<W&>(d);
        EXPECT_EQ(w.IdNum(), idNum);
        EXPECT_FALSE(w.lblPatInfo[0]->text().trimmed().isEmpty());
        w.optOrdinary->setChecked(true);
        testing_support::saveScreenshot(w, QStringLiteral("demo-") + name);
        EXPECT_GT(w.geCompute->TextMatrix(4, 1).toDouble(), 0);  // the bill
        EXPECT_GT(w.geCompute->TextMatrix(4, 2).toDouble(), 0);  // the insurer's share
        ASSERT_TRUE(w.cmdSave->isEnabled());
        w.cmdSave->click();
    });
    // Registrations of those years were billed long ago: the first showing says so.
    if (closedBill) r.expectMessage("Patient's bill was closed last");
    EXPECT_EQ(task(idNum), std::optional<bool>(true)) << idNum.toStdString();
    auto& w = W::instance();
    w.setIdNum(idNum);
    ASSERT_TRUE(w.Open());
    w.show();
    EXPECT_GT(w.geCompute->TextMatrix(4, 2).toDouble(), 0);  // the saved share
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    w.setIdNum(idNum);
    ASSERT_TRUE(w.Open());
    w.show();
    r.expectModal("frmView",
                  [](QDialog& d) { EXPECT_EQ(static_cast<reportviewer::frmView&>(d).WhatReport(), 2); });
    w.cmdPrint34->click();
    w.SkipExitPrompt = true;
    w.close();
}

}  // namespace

TEST_F(MainWindowTest, TheOlderOutPatientComputationsOnTheDemoHospital) {
    shared::app().settings.isAllowSlashing = false;
    shared::app().settings.isAllowUserVerification = false;
    ScriptedResponder r;
    const QString first = demoRegistration("P.AdmDate < '2009-04-05'");
    ASSERT_FALSE(first.isEmpty());
    walk<computation::frmMedComputationOP>(first, "frmMedComputationOP", r,
                                           shell::windows::showMedComputationOP, true);
    const QString second = demoRegistration(
        "P.AdmDate >= '2009-04-05' AND P.AdmDate < (SELECT ACRFormsImplementationDate FROM "
        "Medicare.tbMedHospital)");
    ASSERT_FALSE(second.isEmpty());
    walk<computation::frmMedComputationOPNew>(second, "frmMedComputationOPNew", r,
                                              shell::windows::showMedComputationOPNew, true);
    const auto logs = shared::app().db().query(
        "SELECT Remarks FROM Medicare.tbMedComputedLog WHERE IDNum = ? ORDER BY rowid", {first});
    ASSERT_EQ(logs.recordCount(), 3);  // two saves and the one before the print
    EXPECT_EQ(logs.at(0, 0).toText(), "Computed!");
    EXPECT_TRUE(r.allAnswered()) << r.messages().size();
}
