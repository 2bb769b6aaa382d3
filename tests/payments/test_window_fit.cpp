// Every window of the payments and the claims' follow-up, as it opens on a 1366x768 screen: all of
// it in sight, every column of its lists and the texts they hold whole.

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <functional>

#include "PaymentsFixture.h"
#include "computation/procedures.h"
#include "payments/frmBatchUpdateDeniedClaims.h"
#include "payments/frmBenefitList.h"
#include "payments/frmDeferredClaims.h"
#include "payments/frmDenied.h"
#include "payments/frmDoctorListPatient.h"
#include "payments/frmDoctorServices.h"
#include "payments/frmMedPaymentByPatient.h"
#include "payments/frmMemberAccount.h"
#include "payments/frmNearlyElapsedClaims.h"
#include "payments/frmORList.h"
#include "payments/frmPHICReceived.h"
#include "payments/frmPatientAccount.h"
#include "payments/frmPayment.h"
#include "payments/frmPaymentBatchEntry.h"
#include "payments/frmPaymentList.h"
#include "payments/frmPettyCash.h"
#include "payments/frmRTHList.h"
#include "payments/frmReason.h"
#include "payments/frmSearchOR.h"
#include "platform/ui/EntryGrid.h"
#include "support/ScriptedResponder.h"
#include "support/WindowFit.h"
#include <gtest/gtest.h>

using namespace payments;
using namespace payments::followup;
using payments_test::PaymentsFixture;
using testing_support::ScriptedResponder;

namespace {

// Claims with long names, big amounts and long admission numbers, so that a column too narrow
// for what the hospital really holds shows here.
class WindowFit : public PaymentsFixture, public testing::Test {
  protected:
    // A member, so the folder that programFolder is pointed at exists until the fixture is
    // destroyed, after the last window of the test has closed.
    QTemporaryDir program;
    // The grid handed by address to frmDoctorServices. It belongs to the fixture because the
    // window takes a pointer, which must still be good after the opening lambda has returned.
    ui::EntryGrid caller;
    // The body runs after the PaymentsFixture base and both members are built, so the database,
    // the context, the temporary folder and the grid can all be used here. All of it must be in
    // place before a window opens.
    WindowFit() {
        QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR),
                    QDir(program.path()).filePath(QStringLiteral("Reports")));
        context().programFolder = program.path();
        // One claim carried through every table by the same two keys, IDNum 500001234 and HospNum
        // H2000001; the cases below open their windows on these, so a changed key must change
        // there too. The amounts are wide on purpose: a bill of 1,234,567.89, and a payment of
        // 987,654.32 with 19,753.09 tax, which is 2% rounded to the centavo.
        db().executeScript(R"(
            INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName)
              VALUES ('H2000001', 'DELA CRUZ', 'MARIA CONCEPCION', 'B.');
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum)
              VALUES ('500001234', 'H2000001', '2024-03-01 08:00:00', '2024-03-30 10:00:00', '55501');
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, AdmDate, DcrDate,
                MemberNumber, MemberType, DateSaved, isTagRTH, RTHDate)
              VALUES ('500001234', 'H2000001', 'DELA CRUZ', 'MARIA CONCEPCION', 'B.',
                '2024-03-01 08:00:00', '2024-03-30 10:00:00', '12-345', '1', '2024-03-31 09:00:00', 1,
                '2024-04-15 00:00:00');
            INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RevenueID, Amount)
              VALUES ('500001234', '2024-03-30 09:00:00', 'SS', 1234567.89);
            INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid)
              VALUES ('500001234', 'OR100', 1, 987654.32, 19753.09, '2024-04-01 00:00:00');
        )");
        computation::registerProcedures(db().procedures());
        // The lists of claims needing attention, as the hospital's longest values fill them.
        const auto attention = [](db::Connection&, const db::Params&) {
            // The answer ignores the connection and the parameters, so a window gets this one row
            // whatever period or limit it asks for. Claims is text with its commas already in,
            // while Days is a number.
            return db::Recordset(
                {"IDNum", "PatientName", "MemberNumber", "ConfinementDate", "Claims", "Days"},
                {{QStringLiteral("500001234"), QStringLiteral("DELA CRUZ, MARIA CONCEPCION B."),
                  QStringLiteral("12-345678901-2"), QStringLiteral("03/01/2024-03/30/2024"),
                  QStringLiteral("1,234,567.89"), 45}});
        };
        // Both names answer with the same row, so the two attention lists are measured on the same
        // long values.
        db().procedures().add("Medicare.Medic_CheckNearlyElapsedClaims", attention);
        db().procedures().add("Medicare.Medic_CheckRTHClaims", attention);
        // Only the cell at row 1, column 1 is given a text; the remaining cells stay as setRows
        // and setCols leave them.
        caller.setCols(8);
        caller.setRows(17);
        caller.setTextMatrix(1, 1, QStringLiteral("D1"));
    }
};

// Each case goes through the same steps: open sets the window's keys, the loop shows it, then does
// what a clerk would do next, and only after that is the window measured and closed. A new window
// needs one entry in the table, and a second one if a panel or list can appear later and change
// what must fit.
TEST_F(WindowFit, EveryWindowShowsAllOfItselfOnTheSmallestScreen) {
    struct Case {
        const char* name;
        std::function<QDialog&()> open;
        std::function<void()> then = {};  // what the clerk does once it is open
    };
    // A follow-up step calls instance() again instead of receiving the window, so it relies on
    // getting the very window that open returned.
    const Case cases[] = {
        {"frmPayment",
         []() -> QDialog& {
             // The setters run before the loop calls show(), so the window already has its mode,
             // claim and date when it appears.
             auto& w = frmPayment::instance();
             w.setEntryMode(1);
             w.setIdNum("500001234");
             w.setDatePaid(QDate(2024, 4, 1));
             return w;
         }},
        {"frmSearchOR", []() -> QDialog& { return frmSearchOR::instance(); }},
        {"frmPaymentList",
         []() -> QDialog& {
             auto& w = frmPaymentList::instance();
             w.setIdNum("500001234");
             return w;
         }},
        // The refund panel shown below the list makes the window taller.
        {"frmPaymentList-refund",
         []() -> QDialog& {
             auto& w = frmPaymentList::instance();
             w.setIdNum("500001234");
             return w;
         },
         [] { frmPaymentList::instance().picRefunded->show(); }},
        {"frmDenied",
         []() -> QDialog& {
             auto& w = frmDenied::instance();
             w.setIdNum("500001234");
             w.setPatientName("DELA CRUZ, MARIA CONCEPCION B.");
             return w;
         }},
        {"frmPaymentBatchEntry", []() -> QDialog& { return frmPaymentBatchEntry::instance(); }},
        {"frmORList",
         []() -> QDialog& {
             auto& w = frmORList::instance();
             w.setReportType(2);
             return w;
         }},
        {"frmMedPaymentByPatient",
         []() -> QDialog& {
             auto& w = frmMedPaymentByPatient::instance();
             w.setReportType("1");
             w.setFromReport(false);
             return w;
         }},
        {"frmDoctorListPatient",
         []() -> QDialog& {
             // Opened on claim 1001, not 500001234, for which the constructor stores no doctors.
             auto& w = frmDoctorListPatient::instance();
             w.setIDNumber("1001");
             w.setORNumber("OR100");
             w.setDatePaid(QDate(2024, 4, 1));
             return w;
         }},
        {"frmDoctorServices",
         [this]() -> QDialog& {
             // The one case that captures the fixture, because it needs the address of the caller
             // grid.
             auto& w = frmDoctorServices::instance();
             w.setIdNum("1001");
             w.setGrdDoctors(&caller);
             return w;
         }},
        {"frmReason",
         []() -> QDialog& {
             auto& w = frmReason::instance();
             w.setIdNum("500001234");
             return w;
         }},
        {"frmPHICReceived",
         []() -> QDialog& {
             auto& w = frmPHICReceived::instance();
             w.setIdNum("500001234");
             return w;
         }},
        {"frmDeferredClaims",
         []() -> QDialog& {
             auto& w = frmDeferredClaims::instance();
             w.setIdNum("500001234");
             return w;
         }},
        {"frmNearlyElapsedClaims", []() -> QDialog& { return frmNearlyElapsedClaims::instance(); }},
        {"frmRTHList", []() -> QDialog& { return frmRTHList::instance(); }},
        {"frmBatchUpdateDeniedClaims", []() -> QDialog& { return frmBatchUpdateDeniedClaims::instance(); }},
        // The totals below the list, shown once a search has run.
        {"frmBatchUpdateDeniedClaims-totals",
         []() -> QDialog& { return frmBatchUpdateDeniedClaims::instance(); },
         [] { frmBatchUpdateDeniedClaims::instance().fraTotals->show(); }},
        {"frmPettyCash", []() -> QDialog& { return frmPettyCash::instance(); }},
        {"frmMemberAccount", []() -> QDialog& { return frmMemberAccount::instance(); },
         [] {
             // The text matches the MemberNumber stored for claim 500001234. The search runs after
             // show() and before the measuring, so the lists are judged with what it found.
             auto& w = frmMemberAccount::instance();
             w.cmbSearch->setCurrentIndex(2);
             w.txtSearch->setText("12-345");
             w.cmdSearch->click();
         }},
        // The list of names a search found, shown over the window for the clerk to pick one.
        {"frmMemberAccount-names", []() -> QDialog& { return frmMemberAccount::instance(); },
         [] { frmMemberAccount::instance().grdSearch->show(); }},
        {"frmPatientAccount",
         []() -> QDialog& {
             auto& w = frmPatientAccount::instance();
             w.setHospNum("H2000001");
             return w;
         },
         [] {
             // The claim's admission of March 1, 2024 and its payment of April 1 both fall after
             // this start date.
             auto& w = frmPatientAccount::instance();
             w.dtpStartDate->setDate(QDate(2024, 1, 1));
             w.cmdSearch->click();
         }},
        {"frmBenefitList",
         []() -> QDialog& {
             // All three keys belong to the same stored claim.
             auto& w = frmBenefitList::instance();
             w.setIdNum("500001234");
             w.setHospNum("H2000001");
             w.setMemberNum("12-345");
             return w;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built before the window opens and destroyed after it closes, so each case has its own
        // responder and nothing scripted carries over to the next.
        ScriptedResponder r;
        QDialog& w = c.open();
        w.show();
        // Most cases leave this empty, and calling an empty std::function would throw.
        if (c.then) c.then();
        // The label comes from the case and not the window, so two states of one window stay
        // apart: fit-frmPaymentList and fit-frmPaymentList-refund.
        testing_support::expectShownWhole(w, QStringLiteral("fit-%1").arg(QLatin1String(c.name)));
        // Some windows come up again in a later case, and show() does nothing on one that is still
        // visible.
        w.close();
    }
}

}  // namespace
