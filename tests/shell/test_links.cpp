// The windows of the program's parts reached from the main window and from one another.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "MainWindowFixture.h"
#include "claimprint/frmClaimForm3.h"
#include "claimprint/frmMedSOAFooter.h"
#include "computation/ComputationOpenings.h"
#include "computation/frmMedComputationACR.h"
#include "entry/acr/frmEntryACR.h"
#include "payments/frmBenefitList.h"
#include "payments/frmDoctorServices.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reference/frmDeleteMember.h"
#include "reference/frmDiagnosis.h"
#include "reference/frmDoctorType.h"
#include "reference/frmListOtherHospital.h"
#include "reference/frmMedType.h"
#include "reference/frmProcedures.h"
#include "reference/frmRVS.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmViewForm2.h"
#include "shared/AdmissionLookups.h"
#include "shared/ClaimLookups.h"
#include "shell/DispatchRules.h"

using testing_support::ScriptedResponder;

namespace {

// Drives the main window's menu handlers and the windows they open, and checks which window
// appears, what it was given and what it leaves behind in the window, on the status bar or in the
// database. An expected window is laid on a ScriptedResponder before the call that opens it, and
// its handler then works on that window's own fields and buttons. Such a handler can lay further
// expectations on the same responder, which is how a window opened from another is reached. State
// passes between steps through the database and shared::app().settings, so a setting has to be
// changed before the call that reads it.
int count(db::Connection& c, const QString& sql, const db::Params& params) {
    return c.query(sql, params).at(0, 0).toInt();
}

}  // namespace

TEST_F(MainWindowTest, OptionsAndMaintenanceItemsOpenTheirWindows) {
    using Handler = void (shell::frmMedicare::*)();
    // Makes the check for the two delete items, which share one window and differ only in
    // DeleteType(). The returned lambda copies the flag because it is run after deleteType has
    // returned.
    const auto deleteType = [](bool expected) {
        return [expected](QDialog& d) {
            EXPECT_EQ(static_cast<reference::frmDeleteMember&>(d).DeleteType(), expected);
        };
    };
    struct Case {
        const char* item;
        Handler handler;
        const char* window;
        // Left empty where the test asks only that the window opens.
        std::function<void(QDialog&)> check;
    };
    // Handlers are kept as member pointers, so that one loop can call them on the fixture's
    // window. Two names occur twice: frmBuildICD is opened by two build items and frmDeleteMember
    // by both delete items, and only the latter pair is told apart, by its check.
    const Case cases[] = {
        {"Build File Case Rates", &shell::frmMedicare::mnuBuildCaseRates_Click, "frmBuildICD", {}},
        {"Build ICD/RVS", &shell::frmMedicare::mnuBuildICDRVS_Click, "frmBuildICD", {}},
        {"Build Files Classification",
         &shell::frmMedicare::mnuBuildFilesClassification_Click,
         "frmBuildFilesNew",
         {}},
        {"Build File Logs", &shell::frmMedicare::mnuBuildFileLogs_Click, "frmBuildFileLogs", {}},
        {"Compensable Medicine", &shell::frmMedicare::mnuCompenseMed_Click, "frmVwCompenseMed", {}},
        {"Hospital Information", &shell::frmMedicare::mnuHospitalInfo_Click, "frmHospInfo", {}},
        {"Signatories", &shell::frmMedicare::mnuSignatories_Click, "frmSignatory", {}},
        {"Purging", &shell::frmMedicare::mnuPurging_Click, "frmPurging", {}},
        {"Delete Member", &shell::frmMedicare::mnuDeleteMember_Click, "frmDeleteMember", deleteType(true)},
        {"Delete Employer", &shell::frmMedicare::mnuDeleteEmployer_Click, "frmDeleteMember",
         deleteType(false)},
        {"Computed Claims Only", &shell::frmMedicare::mnuBatchPrinting_Click, "frmContinuousPrint", {}},
        {"With Form 2", &shell::frmMedicare::mnuReprintP34_Click, "frmFiledClaimsPrint", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // A new responder for each item, so that allAnswered() speaks for that item alone and a
        // window left unopened is reported under the item's trace.
        ScriptedResponder r;
        r.expectModal(c.window, c.check);
        (w().*c.handler)();
        EXPECT_TRUE(r.allAnswered());
    }
    // The classification of the earlier design, where the hospital has not moved on.
    shared::app().settings.isAllowBuildFileNew = false;
    // The setting is turned off only after the loop, because the loop expects frmBuildFilesNew
    // from this same handler.
    ScriptedResponder r;
    r.expectModal("frmBuildFiles", {});
    w().mnuBuildFilesClassification_Click();
}

TEST_F(MainWindowTest, TheEntryWindowReachesThePickersAndPrintsFormIIAndItsCaseRateParts) {
    auto& s = shared::app().settings;
    s.isAllowUserVerification = false;
    s.isPart34onEntry = true;
    search(4, "");
    // The second argument is the list's column of claim numbers: 4 on the posted list, 1 on the
    // computed list. It has to agree with the column read by text() below. A negative row means no
    // such claim, and the assertion stops the test before pick() is given it.
    const int row = firstCaseRateInPatient(4, 4);
    ASSERT_GE(row, 0);
    pick(4, row);
    // Blanks around the number are dropped here, so a window whose number may carry them is
    // trimmed as well before it is compared.
    const QString idNum = text(4, row, 4).trimmed();
    // Filled by the picker's handler and compared after cmdHelp_Click has returned, so it must
    // outlive both.
    QString pickedCode;

    ScriptedResponder r;
    // The expectations laid inside this handler exist only once the entry window has opened.
    // Should it not open, the outer expectation stays unanswered and the final allAnswered() still
    // fails.
    r.expectModal("frmEntryACR", [&](QDialog& d) {
        auto& entry = static_cast<entry::frmEntryACR&>(d);
        EXPECT_EQ(entry.IdNum().trimmed(), idNum);

        // The admitting membership type: the picked one updates the admission at once.
        r.expectModal("frmMedType", [&](QDialog&) {
            auto& picker = reference::frmMedType::instance();
            // Within a lambda a failed ASSERT leaves only the lambda. The test goes on, with
            // pickedCode still empty.
            ASSERT_GT(picker.GridMedType->rowCount(), 0);
            picker.GridMedType->setCurrentCell(0, 0);
            // Read before cmdSelect_Click, while the picker still stands on the chosen row.
            pickedCode = picker.GridMedType->item(0, 0)->text().trimmed();
            picker.cmdSelect_Click();
        });
        r.expectMessage("Membership updated.", ui::Answer::Ok, "MESSAGE");
        entry.cmdHelp_Click();
        EXPECT_EQ(entry.txtMedCode->text(), pickedCode);

        // Medical records' diagnoses come back into the entry.
        r.expectModal("frmDiagnosis", [&](QDialog& v) {
            auto& view = static_cast<reference::frmDiagnosis&>(v);
            EXPECT_EQ(view.IdNum(), idNum);
            // No button is pressed after this: leaving the window is enough for the text to come
            // back, unlike the footnotes dialog further down, which needs its OK.
            view.txtAdmDx->setPlainText("ADMITTED FOR OBSERVATION");
        });
        entry.cmdMedDiag_Click();
        EXPECT_EQ(entry.txtAdmDx->text(), "ADMITTED FOR OBSERVATION");

        r.expectModal("frmProcedures", [&](QDialog& v) {
            EXPECT_EQ(static_cast<reference::frmProcedures&>(v).IdNum(), idNum);
        });
        entry.Command1_Click();
        // The doctors' service dates, kept from the entry's own doctors grid.
        EXPECT_TRUE(entry.cmdServicesEntry->isEnabled());
        r.expectModal("frmDoctorServices", [&](QDialog& v) {
            auto& services = static_cast<payments::followup::frmDoctorServices&>(v);
            EXPECT_EQ(services.IdNum().trimmed(), idNum);
            // Compares the grid's address: the window must work on the entry's own grid and not on
            // a copy, or dates set there would not reach the entry.
            EXPECT_EQ(services.GrdDoctors(), entry.geDoctors);
        });
        entry.cmdServicesEntry_Click();
        r.expectModal("frmDoctorType", [&](QDialog& v) {
            EXPECT_EQ(static_cast<reference::frmDoctorType&>(v).IdNum(), idNum);
        });
        entry.cmdOrder_Click();

        // Print saves, prints Form II, closes the entry and prints Parts III and IV of this claim
        // (the main window shows the posted list, where its own "ACR Format" has no claim).
        r.expectModal("frmViewForm2", [&](QDialog& v) {
            EXPECT_EQ(static_cast<reportviewer::frmViewForm2&>(v).IdNum(), idNum);
            EXPECT_FALSE(entry.isHidden());
        });
        r.expectModal("frmView", [&](QDialog& v) {
            auto& view = static_cast<reportviewer::frmView&>(v);
            EXPECT_EQ(view.WhatReport(), 73);
            EXPECT_EQ(view.IdNum(), idNum);
            EXPECT_EQ(view.DocCount(), "1");
            EXPECT_NE(view.CRViewer1->ReportSource(), nullptr);  // the case-rate parts are shown
            EXPECT_TRUE(entry.isHidden());
        });
        entry.cmdPrint_Click();
        EXPECT_TRUE(entry.blnEntrySaved);
    });
    w().mnuMedicareDataEntry_Click();
    EXPECT_TRUE(r.allAnswered());
    // Exactly one row: saving must neither lose the claim's header nor add a second one.
    EXPECT_EQ(count(db(), "SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = ?", {idNum}), 1);
}

TEST_F(MainWindowTest, TheComputationWindowReachesTheViewsPickersAndStatusBar) {
    search(3, "");
    const int row = firstCaseRateInPatient(3, 1);
    ASSERT_GE(row, 0);
    pick(3, row);
    const QString idNum = text(3, row, 1);
    // Taken before the computation opens, to be compared with the list after it closes.
    const int rows = w().listModel(3).resultRows();

    ScriptedResponder r;
    r.expectModal("frmMedComputationACR", [&](QDialog& d) {
        auto& computation = static_cast<computation::frmMedComputationACR&>(d);
        EXPECT_EQ(computation.IdNum(), idNum);
        // Expects a view and checks that it was given this claim's number. The null pointer only
        // carries the window's class for the cast and is not dereferenced.
        const auto viewOf = [&](const char* window, auto* type) {
            r.expectModal(window, [&, type](QDialog& v) {
                EXPECT_EQ(static_cast<std::remove_pointer_t<decltype(type)>&>(v).IdNum(), idNum);
            });
        };
        viewOf("frmDiagnosis", static_cast<reference::frmDiagnosis*>(nullptr));
        computation.cmdDx_Click();
        viewOf("frmProcedures", static_cast<reference::frmProcedures*>(nullptr));
        computation.cmdOP_Click();
        viewOf("frmListOtherHospital", static_cast<reference::frmListOtherHospital*>(nullptr));
        computation.cmdlist_Click();
        // Confinement History: the benefit list of this claim's patient.
        EXPECT_TRUE(computation.cmdDetails->isEnabled());
        viewOf("frmBenefitList", static_cast<payments::followup::frmBenefitList*>(nullptr));
        computation.cmdDetails_Click();

        // A confirmed RVS code comes back with its points; a close without one leaves none.
        QString code;
        r.expectModal("frmRVS", [&](QDialog&) {
            auto& picker = reference::frmRVS::instance();
            // Tries the tree's nodes in turn until one enables OK; a node that leaves OK disabled
            // is passed over. The loop also ends at the last node, and then the assertion leaves
            // the handler before OK is clicked.
            for (QTreeWidgetItemIterator it(picker.tvRVS); *it && code.isEmpty(); ++it) {
                picker.tvRVS->setCurrentItem(*it);
                if (picker.cmdOK->isEnabled()) code = picker.lblRVSCode->text().trimmed();
            }
            ASSERT_FALSE(code.isEmpty());
            picker.cmdOK->click();
        });
        computation.cmdRUV_Click();
        EXPECT_EQ(computation.lblRVS->text().trimmed(), code);
        // Opened a second time and closed with nothing confirmed, so the code from the first round
        // must be gone from the label.
        r.expectModal("frmRVS", {});
        computation.cmdRUV_Click();
        EXPECT_TRUE(computation.lblRVS->text().trimmed().isEmpty());

        // The doctor list of the hospital system; closing it picks no one.
        r.expectModal("PhysicianRoster", {});
        EXPECT_EQ(computation::pickDoctor("SANTOS"), "");

        // The text is set through the computation part but read on the main window's own panel,
        // which shows that the two are connected. It is emptied again afterwards.
        computation::setMainStatusText("Computing Actual Charges...");
        EXPECT_EQ(w().panel(1)->text(), "Computing Actual Charges...");
        computation::setMainStatusText(QString());
    });
    w().mnuAutomaticComputation_Click();
    EXPECT_TRUE(r.allAnswered());
    // Closed without a save: the claim stays on the list.
    EXPECT_EQ(w().listModel(3).resultRows(), rows);
}

TEST_F(MainWindowTest, ClaimPartsRebuildTheWorkTablesAndNeedABill) {
    search(3, "");
    const int row = firstCaseRateInPatient(3, 1);
    ASSERT_GE(row, 0);
    pick(3, row);
    const QString idNum = text(3, row, 1);
    // Counts afresh at every call, so the same lambda serves before the print and while the report
    // is open.
    const auto workRows = [&] {
        return count(db(), "SELECT count(*) FROM Medicare.tbMedChargesWork WHERE IDNum = ?", {idNum});
    };
    // With no work rows beforehand, the rows found while the view is open must come from this
    // print.
    ASSERT_EQ(workRows(), 0);
    ScriptedResponder r;
    r.expectModal("frmView", [&](QDialog& d) {
        EXPECT_EQ(static_cast<reportviewer::frmView&>(d).WhatReport(), 2);
        EXPECT_GT(workRows(), 0);
    });
    w().mnuNewFormat_Click();
    EXPECT_TRUE(r.allAnswered());

    // Without a line of the hospital bill the charge summary has nothing: no report.
    db().execute("DELETE FROM Billing.tbBillDailyBill WHERE IDNum = ?", {idNum});
    // The same call opened a report a moment ago, and only the claim's bill lines have gone since.
    // No window is expected from any of the three formats, and no status text may remain.
    w().mnuNewFormat_Click();
    w().mnuOldFormat_Click();
    w().mnuACRFormat_Click();
    EXPECT_TRUE(w().panel(1)->text().isEmpty());
}

TEST_F(MainWindowTest, ClaimForm3AndTheBlankPartVBeforeTheNewForms) {
    // The member types of the posted list's filter, in the order of their codes.
    EXPECT_EQ(w().cmbType->count(), 6);
    EXPECT_EQ(w().cmbType->itemText(0), "ALL");
    EXPECT_EQ(w().cmbType->itemText(1), "SSS");
    EXPECT_EQ(w().cmbType->itemText(5), "LIFETIME");

    auto& s = shared::app().settings;
    search(3, "");
    pick(3, 0);
    const QString idNum = text(3, 0, 1).trimmed();
    // Before the forms date Claim Form 3 is printed from its own dialog.
    s.FormsImplementationDate = QDateTime(s.ServerDate.date().addDays(1), QTime());
    ScriptedResponder r;
    r.expectModal("frmClaimForm3", [&](QDialog& d) {
        auto& form = static_cast<claimprint::frmClaimForm3&>(d);
        EXPECT_EQ(form.IdNum(), idNum);
        EXPECT_EQ(form.PatientName(), text(3, 0, 0).trimmed());
        EXPECT_EQ(form.DCRDate(), text(3, 0, 3).trimmed());
    });
    w().mnuCF3NonMCP_Click();
    EXPECT_FALSE(w().mnuCF3NonMCP->isEnabled());

    // Part V of a claim of the new forms is the blank form, printed as a Form II page.
    s.FormsImplementationDate = QDateTime(QDate(2011, 5, 1), QTime());
    // The status text is read while the page is open, because the panel must be empty again once
    // the handler returns.
    r.expectModal("frmViewForm2",
                  [&](QDialog&) { EXPECT_EQ(w().panel(1)->text(), "Generating Blank Part 4 And 5..."); });
    w().mnuPartVStandard_Click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_TRUE(w().panel(1)->text().isEmpty());
}

TEST_F(MainWindowTest, ThePatientLedgerPrintsTheFootnotesConfirmedForTheClaim) {
    // The join takes a patient who also has a claim header; without one the update below would
    // change no row and there would be no footnotes to read.
    const QString idNum =
        db().query(
                "SELECT p.IDNum FROM Patient_Data.tbPatient p "
                "JOIN Medicare.tbMedPatient m ON m.IDNum = p.IDNum ORDER BY p.IDNum LIMIT 1")
            .at(0, 0)
            .toText();
    ASSERT_FALSE(idNum.isEmpty());
    db().execute("UPDATE Medicare.tbMedPatient SET SOAFooter = 'Stored note.' WHERE IDNum = ?", {idNum});
    const auto footer = [&] {
        return db()
            .query("SELECT SOAFooter FROM Medicare.tbMedPatient WHERE IDNum = ?", {idNum})
            .at(0, 0)
            .toText();
    };
    // Gives an empty text when the view holds no report. A check that some text is absent would
    // then pass by itself, so it is paired with one for text that must be present.
    const auto printedText = [](QDialog& v) {
        report::Report* r = static_cast<reportviewer::frmView&>(v).CRViewer1->ReportSource();
        return r ? r->dumpText().join('\n') : QString();
    };
    auto& view = reportviewer::frmView::instance();

    // OK stores what was typed and the statement prints it.
    {
        ScriptedResponder r;
        // This check can hold only if the footnotes dialog has been answered by the time it runs,
        // since the text it looks for is typed and stored there.
        r.expectModal("frmView", [&](QDialog& v) {
            EXPECT_TRUE(printedText(v).contains("Please settle at the cashier."))
                << printedText(v).toStdString();
            EXPECT_FALSE(printedText(v).contains("Stored note."));
        });
        r.expectModal("frmMedSOAFooter", [&](QDialog& d) {
            auto& dialog = static_cast<claimprint::frmMedSOAFooter&>(d);
            EXPECT_EQ(dialog.IdNum(), idNum);
            EXPECT_EQ(dialog.txtFootNotes->toPlainText(), "Stored note.");
            dialog.txtFootNotes->setPlainText("Please settle at the cashier.");
            dialog.cmdOK_Click();
        });
        // The report number, claim and report type are set before the view is shown. The second
        // round uses this same instance and sets only the first two.
        view.setWhatReport(21);
        view.setIdNum(idNum);
        view.setReportType(2);
        ui::showModal(view);
        EXPECT_TRUE(r.allAnswered());
    }
    EXPECT_EQ(footer(), "Please settle at the cashier.");

    // Closed without OK: nothing is stored and the stored footnotes print.
    db().execute("UPDATE Medicare.tbMedPatient SET SOAFooter = 'Stored note.' WHERE IDNum = ?", {idNum});
    ScriptedResponder again;
    again.expectModal("frmView", [&](QDialog& v) {
        EXPECT_TRUE(printedText(v).contains("Stored note.")) << printedText(v).toStdString();
    });
    // Types a text but does not call cmdOK_Click, which is the only difference from the first
    // round's handling of the dialog.
    again.expectModal("frmMedSOAFooter", [&](QDialog& d) {
        static_cast<claimprint::frmMedSOAFooter&>(d).txtFootNotes->setPlainText("Typed but not confirmed.");
    });
    view.setWhatReport(21);
    view.setIdNum(idNum);
    ui::showModal(view);
    EXPECT_TRUE(again.allAnswered());
    EXPECT_EQ(footer(), "Stored note.");
}
