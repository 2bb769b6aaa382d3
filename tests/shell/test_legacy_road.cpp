// The clerk's road through the older in-patient computations on the demo hospital: open, compute,
// save, open again, save again, print.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "MainWindowFixture.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "support/Screenshot.h"

using testing_support::ScriptedResponder;

namespace {

// A claim of the demo admitted in the generation's years, computed or not.
QString demoClaim(const char* condition) {
    const db::Recordset rs = shared::app().db().query(
        QStringLiteral(
            "SELECT P.IDNum FROM Patient_Data.tbPatient P JOIN Medicare.tbMedPatient M ON M.IDNum = P.IDNum "
            "WHERE P.DcrDate IS NOT NULL AND %1 ORDER BY P.rowid LIMIT 1")
            .arg(QLatin1String(condition)));
    return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
}

template <class W>
void walk(const QString& idNum, const QString& screenshot, ScriptedResponder& r, bool closedBill) {
    auto& w = W::instance();
    w.setIdNum(idNum);
    ASSERT_TRUE(w.Open()) << idNum.toStdString();
    if (closedBill) r.expectMessage("Patient's bill was closed last");  // closed long ago
    w.show();
    QApplication::processEvents();
    testing_support::saveScreenshot(w, screenshot);
    EXPECT_FALSE(w.lblPatInfo[0]->text().trimmed().isEmpty());
    EXPECT_GT(w.geCompute->TextMatrix(5, 1).toDouble(), 0);  // the bill
    EXPECT_GT(w.geCompute->TextMatrix(5, 2).toDouble(), 0);  // the insurer's share
    ASSERT_TRUE(w.cmdSave->isEnabled());
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    // Again: the saved computation, saved once more, then printed.
    w.setIdNum(idNum);
    ASSERT_TRUE(w.Open());
    w.show();
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    w.setIdNum(idNum);
    ASSERT_TRUE(w.Open());
    w.show();
    r.expectModal("frmView",
                  [](QDialog& d) { EXPECT_EQ(static_cast<reportviewer::frmView&>(d).WhatReport(), 2); });
    w.cmdPrint34->click();
    w.blnCloseWithoutPrompt = true;
    w.close();
}

}  // namespace

TEST_F(MainWindowTest, TheOlderInPatientComputationsOnTheDemoHospital) {
    // Straight to Save, as at a site without slashing or supervisor validation.
    shared::app().settings.isAllowSlashing = false;
    shared::app().settings.isAllowUserVerification = false;
    ScriptedResponder r;
    const QString first = demoClaim(
        "P.AdmDate < '2009-04-05' AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual A "
        "WHERE A.IDNum = P.IDNum)");
    ASSERT_FALSE(first.isEmpty());
    walk<computation::frmMedComputation>(first, "demo-frmMedComputation", r, true);
    const QString second = demoClaim(
        "P.AdmDate >= '2009-04-05' AND P.AdmDate < (SELECT ACRFormsImplementationDate FROM "
        "Medicare.tbMedHospital) "
        "AND EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = P.IDNum)");
    ASSERT_FALSE(second.isEmpty());
    walk<computation::frmMedComputationNew>(second, "demo-frmMedComputationNew", r, false);
    const auto logs = shared::app().db().query(
        "SELECT Remarks FROM Medicare.tbMedComputedLog WHERE IDNum = ? ORDER BY rowid", {first});
    ASSERT_EQ(logs.recordCount(), 3);  // two saves and the one before the print
    EXPECT_EQ(logs.at(0, 0).toText(), "Computed!");
    EXPECT_EQ(logs.at(2, 0).toText(), "Recompute without refreshing the Slashed Items!");
    EXPECT_TRUE(r.allAnswered()) << r.messages().size();
}
