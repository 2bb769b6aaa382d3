// The OR list with its registers, and the under-, fully and over-paid claim lists.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <functional>
#include <tuple>

#include <QtTest/QTest>

#include "PaymentsFixture.h"
#include "payments/frmMedPaymentByPatient.h"
#include "payments/frmORList.h"
#include "payments/payment_store.h"
#include "platform/db/ClaimPeople.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView3.h"
#include "shared/HospitalComponents.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace payments;
using payments_test::PaymentsFixture;
using testing_support::ScriptedResponder;

namespace {

// Drives the OR list, the paid claim lists and the report viewer against a small set of stored
// claims and checks what they show, print and return. Construction adds claims and payments on top
// of the base fixture, and the expected rows, sums and reference dumps below are worked out from
// those figures. Tests of windows script the answers first, then show the window modally; the
// scripted lambdas run while it is open and press its buttons. Tests of the store call it or the
// Medicare procedures directly. The windows are shared instances, so a test sets the properties it
// depends on before showing one.
class PaymentLists : public PaymentsFixture, public testing::Test {
  protected:
    // A member rather than a local, so the folder outlives the constructor and stays in place for
    // the whole test. Its destructor deletes the folder and the link inside it, not the reports
    // the link leads to.
    QTemporaryDir program;
    PaymentLists() {
        // The link puts the real report folder under a throwaway program folder, so nothing has to
        // be copied. It must exist before a test opens a report window.
        QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR),
                    QDir(program.path()).filePath(QStringLiteral("Reports")));
        context().programFolder = program.path();
        // 1001 (900.00 claimed) is paid 882.00 + 18.00 tax under OR100: fully paid. 1002 (500.00)
        // is paid 100.00 under OR100 and OR200: under paid. 1003, a company's patient (300.00), is
        // paid 400.00: over paid. 1004 is of member type 2.
        db().executeScript(R"(
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, AdmDate, DcrDate, MemberType) VALUES
              ('1002', 'H2', 'SANTOS', 'LEA', '2024-03-02 08:00:00', '2024-03-04 10:00:00', '1'),
              ('1003', 'H3', 'LIM', 'AL', '2024-03-03 08:00:00', '2024-03-06 10:00:00', '1'),
              ('1004', 'H4', 'UY', 'BEN', '2024-03-03 08:00:00', '2024-03-06 10:00:00', '2');
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) VALUES
              ('1002', 'H2', '2024-03-02 08:00:00', '2024-03-04 10:00:00', ''),
              ('1003', 'H3', '2024-03-03 08:00:00', '2024-03-06 10:00:00', 'CO1');
            INSERT INTO Build_File.tbcoCompany (AccountNum, Company) VALUES ('CO1', 'ACME');
            INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) VALUES ('1002', 'SS', 500), ('1003', 'SS', 300), ('1004', 'SS', 80);
        )");
        // Paid against claimed decides the list a claim lands on: 882 + 18 = 900 is full, 60 + 40
        // = 100 of 500 is under, 400 of 300 is over, and 1004's 80 of 80 is full. Changing one
        // amount here moves claims between lists and alters sums and reference dumps in several
        // tests.
        storedPayment("1001", "OR100", 1, 882, 18);
        storedPayment("1002", "OR100", 1, 60, 0);
        // The second receipt gives the OR list two rows. OR200 is listed above OR100, which is why
        // tests that want OR100 select row 1.
        storedPayment("1002", "OR200", 1, 40, 0, "2024-04-02 00:00:00");
        storedPayment("1003", "OR100", 1, 400, 0);
        storedPayment("1004", "OR100", 1, 80, 0);
    }
    // Each cell of the column must hold an item: item() returns null for a cell that was never
    // filled, and the result is used unchecked. A grid without rows gives an empty list.
    static QStringList column(QTableWidget* grid, int c) {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, c)->text();
        return out;
    }
    // Shows a report window and compares what it drew with the reference dump.
    void expectReport(reportviewer::ReportWindow& view, const QString& name) {
        report::Report* shown = view.CRViewer1->ReportSource();
        // A failed ASSERT leaves only this helper; the lambda that called it carries on, with the
        // failure recorded.
        ASSERT_NE(shown, nullptr);
        const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        // The PDF is written before the comparison, so a report that differs from its reference
        // can still be looked at.
        if (!folder.isEmpty()) shown->writePdf(QDir(folder).filePath(name + ".pdf"));
        // The dump is joined with line feeds and ends in one, so the reference is an ordinary text
        // file. The same text is written in update mode and compared otherwise.
        const QString text = shown->dumpText().join('\n') + '\n';
        QFile file(QDir(PAYMENTS_GOLDEN_DIR).filePath(name + ".txt"));
        // With this variable set, even to an empty value, the reference is overwritten and nothing
        // is compared. Such a run passes whatever the report drew, so the changed files have to be
        // read before they are kept.
        if (qEnvironmentVariableIsSet("MEDICARE_UPDATE_GOLDEN")) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
            file.write(text.toUtf8());
            return;
        }
        // A report without a reference fails here under its name, rather than counting as equal to
        // nothing.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << name.toStdString();
        EXPECT_EQ(text.toStdString(), QString::fromUtf8(file.readAll()).toStdString());
    }
};

TEST_F(PaymentLists, TheORListShowsTheORsOfAMemberTypeAndPrintsTheirRegisters) {
    frmORList& w = frmORList::instance();
    // Both properties are set before the window is shown. The instance is shared, so values from
    // an earlier test could otherwise decide the caption and the report.
    w.setDescriptionType(29);
    w.setReportType(2);
    // Answers are registered before the step that opens their window: this one before showModal,
    // the nested one before the click on cmdGenerate. The lambdas capture locals by reference,
    // which holds because they run inside showModal, before the test returns.
    ScriptedResponder r;
    r.expectModal("frmORList", [&](QDialog&) {
        EXPECT_EQ(w.windowTitle(), "Payment Register");
        ASSERT_GT(w.cmbType->count(), 1);
        EXPECT_EQ(column(w.flexMSHORList, 0), QStringList({"OR200", "OR100"}));
        // Real key strokes are sent so that the upper-casing of typed text is exercised as well.
        // "OR1" matches OR100 but not OR200, which leaves one row.
        QTest::keyClicks(w.txtSearch, "or1");
        EXPECT_EQ(w.txtSearch->text(), "OR1");
        ASSERT_EQ(w.flexMSHORList->rowCount(), 1);
        EXPECT_EQ(w.fraOrDetails->title(), "O.R. # OR100 Details");
        // OR100 also carries a payment for 1004, but that claim is of member type 2 and so is
        // missing from the breakdown of type 1.
        EXPECT_EQ(column(w.flexMSHORDetails, 0), QStringList({"1003", "1001", "1002"}));
        testing_support::saveScreenshot(w, "frmORList");
        r.expectModal("frmView", [&](QDialog& d) {
            auto& view = static_cast<reportviewer::frmView&>(d);
            // The window is told which report to draw, and for which OR and member type, through
            // its properties. Checking them first separates a wrong request from a wrong drawing,
            // which the reference dump catches.
            EXPECT_EQ(view.WhatReport(), 24);
            EXPECT_EQ(view.ORNumber(), "OR100");
            EXPECT_EQ(view.MedicType(), "1");
            EXPECT_FALSE(view.PaymentRegisterByDate());
            expectReport(view, "payment-register-OR100");
        });
        w.cmdGenerate->click();
        // No OR matches this text. The list empties and the button is disabled, so a register
        // cannot be asked for without a selected OR.
        w.txtSearch->setText("OR9");
        EXPECT_EQ(w.flexMSHORList->rowCount(), 0);
        EXPECT_FALSE(w.cmdGenerate->isEnabled());
    });
    ui::showModal(w);
    // The checks inside the lambdas count only if the lambdas ran. This fails the test when an
    // expected window never opened.
    EXPECT_TRUE(r.allAnswered());
}

// One cheque reads alike in the OR list and the OR's breakdown at every site: what each payment
// drew on the receipt (882.00 of 1001's 900.00 split, 18.00 withheld), though site ZEK keeps the
// tax inside the stored amount.
TEST_F(PaymentLists, AnORsListsCountWhatItsPaymentsDrewOnItAtEverySite) {
    // The stored amounts differ by the tax: DEMO holds 882.00 and ZEK holds 882.00 + 18.00 =
    // 900.00. The expectations in the loop are the same for both, which is the point of the test.
    for (const auto& [site, stored] : {std::pair{"DEMO", 882.0}, std::pair{"ZEK", 900.0}}) {
        SCOPED_TRACE(site);
        atSite(site);
        // The fixture's payment is rewritten to the form the site would have stored; switching the
        // site alone would leave DEMO's figure in the table.
        db().execute("UPDATE Medicare.tbMedPayment SET Amount = ? WHERE IDNum = '1001'", {stored});
        // The member type comes first here and the OR number second, while orBreakDown below takes
        // them the other way round. Both are strings, so a swap would still compile.
        const db::Recordset ors = store::orList("1", "OR100");
        ASSERT_EQ(ors.recordCount(), 1);
        // 1004's 80.00 under the same OR is left out because the list is of member type 1; with it
        // the sum would be 1422.00.
        EXPECT_EQ(ors.at(0, "Amount").toText(), "1342.00");  // 882.00 + 60.00 + 400.00
        const db::Recordset claims = store::orBreakDown("OR100", "1");
        QStringList amounts;
        for (int r = 0; r < claims.recordCount(); ++r)
            amounts << claims.at(r, "Adm. #").toText() + ' ' + claims.at(r, "Amount").toText();
        EXPECT_EQ(amounts.join(" | ").toStdString(), "1003 400.00 | 1001 882.00 | 1002 60.00");
    }
}

TEST_F(PaymentLists, TheScheduleOfUnderpaymentAndTheRegisterOfAPeriodAtZek) {
    context().settings.SiteCode = "ZEK";
    frmORList& w = frmORList::instance();
    w.setDescriptionType(30);
    w.setReportType(3);
    ScriptedResponder r;
    r.expectModal("frmORList", [&](QDialog&) {
        // isVisibleTo asks whether the button would show if its window did, so the answer doesn't
        // depend on the window being on screen.
        EXPECT_TRUE(w.OptByDate->isVisibleTo(&w));
        r.expectModal("frmView", [&](QDialog& d) {
            expectReport(static_cast<reportviewer::frmView&>(d), "underpayment-OR100");
        });
        // Row 0 is OR200; the reference dump is of OR100, in row 1.
        w.flexMSHORList->setCurrentCell(1, 0);
        w.cmdGenerate->click();
        w.OptByDate->setChecked(true);
        EXPECT_TRUE(w.dpStart->isVisibleTo(&w));
        // The report type is switched while the window is open, so the next click must follow the
        // new type and the period instead of the selected OR.
        w.setReportType(2);
        w.dpStart->setDate(QDate(2024, 4, 1));
        w.dpEnd->setDate(QDate(2024, 4, 30));
        // Registered only after the first viewer has been answered, because both windows go by the
        // same name and need different checks.
        r.expectModal("frmView", [&](QDialog& d) {
            auto& view = static_cast<reportviewer::frmView&>(d);
            EXPECT_TRUE(view.PaymentRegisterByDate());
            // The viewer takes its dates as month/day/year text, so the picker's 1 April arrives
            // as 04/01/2024.
            EXPECT_EQ(view.StartDate(), "04/01/2024");
            expectReport(view, "payment-register-by-date-ZEK");
        });
        w.cmdGenerate->click();
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
}

TEST_F(PaymentLists, AtZurbTheORListGivesTheSummaryOfTheOR) {
    // The site is set before the window is shown, since it decides that cmdGenerate opens the
    // summary in frmView3 rather than a register in frmView.
    context().settings.SiteCode = "ZURB";
    // ZURB's receipt numbers end in "N".
    db().executeScript(
        "UPDATE Billing.tbCashORMaster SET CheckAmount = Amount, RefNum = RefNum || 'N'; "
        "UPDATE Medicare.tbMedPayment SET ORNumber = ORNumber || 'N';");
    frmORList& w = frmORList::instance();
    ScriptedResponder r;
    r.expectModal("frmORList", [&](QDialog&) {
        w.flexMSHORList->setCurrentCell(1, 0);
        r.expectModal("frmView3", [&](QDialog& d) {
            // The cast is unchecked and relies on the name given to expectModal: here the window
            // is a frmView3, a different class from the frmView of the other tests.
            auto& view = static_cast<reportviewer::frmView3&>(d);
            EXPECT_EQ(view.WhatReport(), 16);
            // This is the amount of the receipt on the cashier's file, not the sum of its
            // postings; the four payments stored under OR100 come to only 1,422.00 before tax.
            EXPECT_DOUBLE_EQ(view.TotalORAmount(), 10000);
            EXPECT_EQ(view.StartDate(), "04/01/2024");
            EXPECT_EQ(view.ORNumber(), "OR100N");
            // The heading names the member type as the list does, never by its code.
            EXPECT_EQ(view.MemberType(), w.cmbType->currentText());
            EXPECT_FALSE(view.MemberType().isEmpty());
            expectReport(view, "summary-OR100");
        });
        w.cmdGenerate->click();
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
}

// A receipt the cashier has no record of has no amount to set its postings against: the window
// names it and asks for no summary, rather than print everything posted under it as beyond a 0.00
// receipt.
TEST_F(PaymentLists, AtZurbAReceiptTheCashierHasNoRecordOfIsNamedAndNotSummed) {
    context().settings.SiteCode = "ZURB";
    // The delete comes last because it looks for the renamed number. Only the cashier's record
    // goes: the payments still carry OR100N, so the OR list goes on showing it.
    db().executeScript(
        "UPDATE Billing.tbCashORMaster SET CheckAmount = Amount, RefNum = RefNum || 'N'; "
        "UPDATE Medicare.tbMedPayment SET ORNumber = ORNumber || 'N'; "
        "DELETE FROM Billing.tbCashORMaster WHERE RefNum = 'OR100N';");
    frmORList& w = frmORList::instance();
    ScriptedResponder r;
    r.expectModal("frmORList", [&](QDialog&) {
        w.flexMSHORList->setCurrentCell(1, 0);
        // Confirms that the selected row really is the receipt without a record; otherwise the
        // message below would be tested against the wrong OR.
        ASSERT_EQ(w.flexMSHORList->item(1, 0)->text(), "OR100N");
        // The whole text is given, OR number included, so the message has to name the receipt the
        // clerk selected.
        r.expectMessage("OR OR100N is not on the cashier's file: its amount is unknown");
        w.cmdGenerate->click();
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
}

TEST_F(PaymentLists, EachPaidListRunsItsProcedureForTheClerksOwnRows) {
    struct Case {
        const char* type;
        bool all;
        const char* procedure;
    };
    // The name is built from the kind of list and the "All" flag, with "All" placed before any
    // "ByCompany": type 7 with all set gives UnderPaidAllByCompany, not UnderPaidByCompanyAll.
    for (const Case& k :
         {Case{"1", false, "MedicRep_GetPaymentUnderPaid"}, Case{"2", true, "MedicRep_GetPaymentOverPaidAll"},
          Case{"6", false, "MedicRep_GetPaymentFullyPaidByIndividual"},
          Case{"7", true, "MedicRep_GetPaymentUnderPaidAllByCompany"}})
        EXPECT_EQ(frmMedPaymentByPatient::procedureFor(k.type, k.all), k.procedure);

    // The period is one of discharges, not of payments: the payments of the claims found below are
    // not in it, as 1002's of 2 April shows, while the claims' discharges are.
    const QDate from(2024, 3, 1), to(2024, 3, 31);
    const auto ids = [](const db::Recordset& rs) {
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) out << rs.at(r, 0).toText();
        return out;
    };
    // Another clerk's rows stay his.
    store::paidList("MedicRep_GetPaymentOverPaidAll", from, to, {}, "1", "OTHER");
    // The rows are kept under the clerk's name given last. 1002 is under paid with 100.00 of
    // 500.00.
    EXPECT_EQ(ids(store::paidList("MedicRep_GetPaymentUnderPaid", from, to, "1", "1", "CLERK1")),
              QStringList({"1002"}));
    // No member type is passed to an "All" list, so 1004 of type 2 stands beside 1001. The next
    // call names type 2 and gets 1004 alone.
    EXPECT_EQ(ids(store::paidList("MedicRep_GetPaymentFullyPaidAll", from, to, {}, "1", "CLERK1")),
              QStringList({"1001", "1004"}));
    EXPECT_EQ(ids(store::paidList("MedicRep_GetPaymentFullyPaid", from, to, "2", "2", "CLERK1")),
              QStringList({"1004"}));
    // 1003 is the over-paid claim whose admission has a company account, CO1. It is therefore
    // found by company, and the same request by individual comes back empty.
    EXPECT_EQ(ids(store::paidList("MedicRep_GetPaymentOverPaidByCompany", from, to, "1", "1", "CLERK1")),
              QStringList({"1003"}));
    EXPECT_TRUE(
        store::paidList("MedicRep_GetPaymentOverPaidByIndividual", from, to, "1", "1", "CLERK1").isEmpty());
    EXPECT_TRUE(store::paidList("MedicRep_GetPaymentUnderPaid", from, to, "1", "4", "CLERK1").isEmpty());
    // Reads the stored rows without running a procedure. CLERK1's runs in between, several with
    // other results, must not have replaced what OTHER's run left.
    EXPECT_EQ(ids(store::paidListRows("OTHER")), QStringList({"1003"}));
    const db::Recordset over = store::paidList("MedicRep_GetPaymentOverPaid", from, to, "1", "2", "CLERK1");
    // The balance is claimed less paid, 300.00 - 400.00, so an over-payment shows as a negative
    // figure.
    EXPECT_EQ(over.at(0, "Balance").toText(), "-100.00");
    EXPECT_EQ(over.at(0, "Admitted").toText(), "03/03/2024");
    EXPECT_EQ(over.at(0, "Discharged").toText(), "03/06/2024");
}

// Most claims keep no discharge of their own: the admission or the out-patient visit holds it.
// Each list that picks claims by their discharge finds them there.
TEST_F(PaymentLists, ListsFindAClaimByTheDischargeOfItsAdmissionOrVisit) {
    // The claim rows leave out both dates, so a list that read only the claim's own discharge
    // would miss them. 1005 takes it from the admission, 1006B from the out-patient visit. 1007's
    // discharge in 2010 keeps it out of the March lists but makes it an old claim. The denial and
    // the unpaid doctor's fee let 1005 serve the denied and doctors' lists too.
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MemberType) VALUES
          ('1005', 'H5', 'DIAZ', 'ROY', '1'), ('1006B', 'H6', 'GO', 'IVY', '1'), ('1007', 'H7', 'TAN', 'EVE', '1');
        INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) VALUES
          ('1005', 'H5', '2024-03-08 08:00:00', '2024-03-10 09:00:00', ''),
          ('1007', 'H7', '2010-05-01 08:00:00', '2010-05-03 09:00:00', '');
        INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) VALUES
          ('1006B', 'H6', '2024-03-12 08:00:00', '2024-03-12 11:00:00', '');
        INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) VALUES ('1005', 'SS', 700), ('1007', 'SS', 200);
        INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, Amount) VALUES ('1006B', 'SS', 90);
        UPDATE Medicare.tbMedPatient SET isDenied = 1 WHERE IDNum = '1005';
        INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF, Payment) VALUES ('1005', 'D9', 300, 0);
    )");
    // Both stay under paid: 200 of 700 and 30 of 90.
    storedPayment("1005", "OR300", 1, 200, 0);
    storedPayment("1006B", "OR300", 1, 30, 0);
    // Each row as its key and the column shown.
    const auto rows = [](const db::Recordset& rs, const char* key, const char* column) {
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.at(r, key).toText() + ' ' + rs.at(r, column).toText();
        return out.join(" | ").toStdString();
    };
    const QDate from(2024, 3, 1), to(2024, 3, 31);
    // The member type is passed with spaces around it, and the expected rows are still those of
    // type 1. An empty time in QDateTime means midnight, so the period ends at the start of 31
    // March.
    const auto report = [&](const char* procedure) {
        return db().call(
            QStringLiteral("Medicare..") + procedure,
            {QDateTime(from, {}), QDateTime(to, {}), QStringLiteral(" 1 "), QString(), QString()});
    };
    // The call is held as a function, so each list runs inside the loop under its own trace. The
    // key and column names pick what is compared, since the lists share no common layout.
    struct Case {
        const char* list;
        std::function<db::Recordset()> run;
        const char* key;
        const char* column;
        const char* expected;
    };
    // Ages run from discharge to the end of the period: 4 March to 31 March is 27 days, 10 March
    // gives 21 and 12 March gives 19. 1001 and 1003 don't age because nothing is owed on them. The
    // count of 5 is 1001, 1002, 1003, 1005 and 1006B; 1004 is of another member type and 1007 is
    // of 2010.
    const Case cases[] = {
        {"underpaid list",
         [&] { return store::paidList("MedicRep_GetPaymentUnderPaid", from, to, "1", "1", "CLERK1"); },
         "IDNum", "Discharged", "1005 03/10/2024 | 1006B 03/12/2024 | 1002 03/04/2024"},
        {"aging of a range", [&] { return report("MedicRep_AgingReportByRange"); }, "IDNum", "Age",
         "1002 27 | 1005 21 | 1006B 19"},
        {"denied claims", [&] { return report("MedicRep_DeniedClaimsOfPeriod"); }, "IDNum", "Discharged",
         "1005 2024-03-10 09:00:00"},
        {"receivable totals", [&] { return report("MedicRep_ReceivableTotals"); }, "Month", "Claims",
         "2024-03 5"},
        {"doctors' receivable", [&] { return report("MedicRep_DoctorsReceivable"); }, "IDNum", "Balance",
         "1001 1000 | 1001 500 | 1005 300"},
        {"general ledger", [&] { return report("MedicRep_GeneralLedger"); }, "Day", "Entry",
         "2024-03-04 Claim 1002 | 2024-03-05 Claim 1001 | 2024-03-06 Claim 1003 | 2024-03-10 Claim 1005 | "
         "2024-03-12 Claim 1006B"},
        {"monthly summary", [&] { return report("MedicRep_MonthlySummaryOfPeriod"); }, "Month", "Claims",
         "2024-03 5"},
        {"an OR's claims of a member type",
         [&] {
             return db().call("Medicare..Medic_ORBreakDownList",
                              {QStringLiteral("OR300"), QStringLiteral("1")});
         },
         "Adm. #", "Confinement", "1005 03/08/2024 - 03/10/2024 | 1006B 03/12/2024 - 03/12/2024"},
        {"old claims nothing was paid on",
         [&] { return db().call("Medicare..MedicRep_GetListofDeniedClaims", {QStringLiteral("1")}); },
         "IDNum", "Discharged", "1007 05/03/2010"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.list);
        EXPECT_EQ(rows(k.run(), k.key, k.column), k.expected);
    }
    // Row 0 is 1005, first in the order expected above. The claim has no admission date either, so
    // 03/08/2024 must come from the admission.
    EXPECT_EQ(store::paidList("MedicRep_GetPaymentUnderPaid", from, to, "1", "1", "CLERK1")
                  .at(0, "Admitted")
                  .toText(),
              "03/08/2024");
}

// A case-rate claim is owed its share and its doctors' case-rate fees only while the hospital
// files it; filed by the member ("Hosp Claim" No) it is owed nothing, doctors included, and a
// direct filer keeps its doctors' fees whatever its computation says.
TEST_F(PaymentLists, AMembersCaseRateClaimIsNotOwedItsDoctorsFees) {
    // Both claims have a package. 1008 has its dates on an admission, while 9008D has no admission
    // row and gets them on the claim itself. 9008D is marked 'N' from the start, to show that the
    // mark doesn't cost a direct filer its doctors' fees.
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MemberType) VALUES
          ('1008', 'H8', 'CRUZ', 'ROSA', '1'), ('9008D', 'H9', 'REYES', 'LINO', '1');
        INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) VALUES
          ('1008', 'H8', '2024-03-08 08:00:00', '2024-03-10 09:00:00', '');
        UPDATE Medicare.tbMedPatient SET AdmDate = '2024-03-08 08:00:00', DcrDate = '2024-03-10 09:00:00'
         WHERE IDNum = '9008D';
        INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, PackageID, isPTB) VALUES
          ('1008', 1000, 1500, 1200, 500, 'P1', 'Y'), ('9008D', 0, 0, 0, 0, 'P1', 'N');
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, HospitalClaimRoomBoard, HospitalClaimDrug)
            VALUES ('9008D', 1000, 500, 800, 375);
        INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF, Payment) VALUES
          ('1008', 'D7', 1500, 0), ('9008D', 'D8', 700, 0);
    )");
    // Both claims were discharged at 09:00 on 10 March, after the midnight passed as the end, so
    // the last day has to count in full. The period also shuts out 1002, 1003 and 1004, discharged
    // earlier.
    const QDate from(2024, 3, 8), to(2024, 3, 10);
    // Puts three views of the same debt into one string: the aging balance of each claim, the
    // balance of each doctor and the claim amount from the shared SQL expression. A rule changed
    // in one of them only then shows as a mismatch.
    const auto owed = [&] {
        QStringList out;
        const auto report = [&](const char* procedure) {
            return db().call(
                QStringLiteral("Medicare..") + procedure,
                {QDateTime(from, {}), QDateTime(to, {}), QStringLiteral("1"), QString(), QString()});
        };
        // What each claim is owed, as the aging of the period counts it.
        const db::Recordset owing = report("MedicRep_AgingReportByRange");
        for (int r = 0; r < owing.recordCount(); ++r)
            out << owing.at(r, "IDNum").toText() + ' ' + owing.at(r, "Balance").toText();
        const db::Recordset doctors = report("MedicRep_DoctorsReceivable");
        for (int r = 0; r < doctors.recordCount(); ++r)
            out << doctors.at(r, "DoctorID").toText() + ' ' + doctors.at(r, "Balance").toText();
        // The expression refers to the claim by the alias it is given, so H must match the alias
        // in the FROM clause. It counts in centavos: 5,700.00 reads 570000. Claims are picked by
        // key here, so one that is owed nothing still appears, with 0.
        const db::Recordset figures =
            db().query(QStringLiteral("SELECT IDNum, %1 AS C FROM Medicare.tbMedPatient H "
                                      "WHERE IDNum IN ('1008', '9008D') ORDER BY IDNum")
                           .arg(db::claimAmountCentavosSql(QStringLiteral("H"))));
        for (int r = 0; r < figures.recordCount(); ++r)
            out << figures.at(r, "IDNum").toText() + '=' + figures.at(r, "C").toText();
        return out.join(" | ").toStdString();
    };
    // Filed by the hospital: the share on the bill (4,200.00) and the doctor's 1,500.00.
    db().executeScript(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) VALUES ('1008', 'SS', 4200);");
    // The direct filer asks its hospital-claim lines (1,175.00), not its charges, and its doctor's fee.
    EXPECT_EQ(owed(), "1008 5700 | 9008D 1875 | D7 1500 | D8 700 | 1008=570000 | 9008D=187500");
    // Filed by the member: the save takes the share off the bill; the doctors are the member's too.
    db().executeScript(R"(
        UPDATE Medicare.tbMedActual SET isPTB = 'N' WHERE IDNum = '1008';
        DELETE FROM Billing.tbBillDailyBill WHERE IDNum = '1008' AND RevenueID = 'SS';
    )");
    // 1008 leaves the aging and D7 leaves the doctors' list, and its figure falls to 0 instead of
    // staying at the 1,500.00 fee. Nothing changes for 9008D.
    EXPECT_EQ(owed(), "9008D 1875 | D8 700 | 1008=0 | 9008D=187500");
}

TEST_F(PaymentLists, TheUnderpaidListTicksRowsAndPrintsEachOnesPayments) {
    frmMedPaymentByPatient& w = frmMedPaymentByPatient::instance();
    w.setReportType("1");
    w.setFromReport(false);
    ScriptedResponder r;
    r.expectModal("frmMedPaymentByPatient", [&](QDialog&) {
        EXPECT_EQ(w.windowTitle(), "Underpaid Claims");
        // Opening the window runs no search; the list fills only on cmdSearch.
        EXPECT_EQ(w.grdMedPayment->rowCount(), 0);
        w.dpStart->setDate(QDate(2024, 3, 1));
        w.chkViewAll->setChecked(true);
        w.cmdSearch->click();
        ASSERT_EQ(w.grdMedPayment->rowCount(), 1);
        // 500.00 claimed less the 60.00 and 40.00 paid under two receipts.
        EXPECT_EQ(w.grdMedPayment->item(0, frmMedPaymentByPatient::cBalance)->text(), "400.00");
        // Clicking the same row three times must end as one click does, with the row ticked,
        // because the print below works from the ticked rows.
        w.grdMedPayment_Click(0);
        w.grdMedPayment_Click(0);
        w.grdMedPayment_Click(0);
        testing_support::saveScreenshot(w, "frmMedPaymentByPatient");
        r.expectModal("frmView", [&](QDialog& d) {
            auto& view = static_cast<reportviewer::frmView&>(d);
            EXPECT_EQ(view.WhatReport(), 55);
            EXPECT_EQ(view.IdNum(), "1002");
        });
        w.cmdPrint->click();
        // A period without such claims empties the list.
        w.dpStart->setDate(QDate(2024, 3, 5));
        // 1002 was discharged on 4 March, one day before the new start. The row found earlier must
        // go, not stay beside an empty result.
        w.cmdSearch->click();
        EXPECT_EQ(w.grdMedPayment->rowCount(), 0);
    });
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
}

// One claim's payments, printed from the underpaid list, show each payment's amount as the
// receipt's breakdown does (what the cheque brought, the tax beside it) at every site, though site ZEK keeps the
// tax inside the stored amount: 1002's 60.00 with 10.00 withheld, split 70.00 on room and board.
TEST_F(PaymentLists, OneClaimsPaymentsPrintTheAmountThePaymentListShowsAtEverySite) {
    // The amount each site stores: 1002's payment, and 1001's (882.00 with 18.00 withheld) kept paid.
    for (const auto& [site, stored, paidInFull] :
         {std::tuple{"DEMO", 60.0, 882.0}, std::tuple{"ZEK", 70.0, 900.0}}) {
        SCOPED_TRACE(site);
        atSite(site);
        // DEMO stores 60.00 with the tax beside it, ZEK 60.00 + 10.00 = 70.00. The split of 70.00
        // is the same at both, since it covers the tax as well.
        db().execute("UPDATE Medicare.tbMedPayment SET Amount = ?, Tax = 10, RoomBoardAmt = 70 "
                     "WHERE IDNum = '1002' AND ORNumber = 'OR100'",
                     {stored});
        // At ZEK the 18.00 of tax has to be inside 1001's amount. Left at 882.00 of 900.00, the
        // claim would count as under paid and the list would have two rows instead of one.
        db().execute("UPDATE Medicare.tbMedPayment SET Amount = ? WHERE IDNum = '1001'", {paidInFull});
        frmMedPaymentByPatient& w = frmMedPaymentByPatient::instance();
        w.setReportType("1");
        w.setFromReport(false);
        // Filled while the viewer is open and checked after it has closed. If the report is
        // missing the list stays empty, and the check for exactly one line fails.
        QStringList printed;
        ScriptedResponder r;
        r.expectModal("frmMedPaymentByPatient", [&](QDialog&) {
            w.dpStart->setDate(QDate(2024, 3, 1));
            w.chkViewAll->setChecked(true);
            w.cmdSearch->click();
            ASSERT_EQ(w.grdMedPayment->rowCount(), 1);
            w.grdMedPayment_Click(0);
            r.expectModal("frmView", [&](QDialog& d) {
                report::Report* shown = static_cast<reportviewer::frmView&>(d).CRViewer1->ReportSource();
                ASSERT_NE(shown, nullptr);
                printed = shown->dumpText();
            });
            w.cmdPrint->click();
        });
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
        // 1002 also has a payment under OR200, so the lines are narrowed to the receipt whose
        // amounts were changed.
        QStringList line;
        for (const QString& l : printed)
            if (l.contains("OR100")) line << l;
        ASSERT_EQ(line.size(), 1) << printed.join('\n').toStdString();
        // Room/Board, Drugs, X-ray/Lab, Oper. Room, Tax, Amount.
        EXPECT_TRUE(line.front().contains("70.00 | 0.00 | 0.00 | 0.00 | 10.00 | 60.00")) << line.front().toStdString();
        // The receipt's breakdown lists the same payment for the same amount.
        const db::Recordset claims = store::orBreakDown("OR100", "1");
        // Stays empty if the breakdown doesn't list 1002, so a missing claim fails the comparison
        // too.
        QString listed;
        for (int i = 0; i < claims.recordCount(); ++i)
            if (claims.at(i, "Adm. #").toText() == "1002") listed = claims.at(i, "Amount").toText();
        EXPECT_EQ(listed, "60.00");
    }
}

}  // namespace

namespace {

// The receivables, refund and payment summaries as they print over the fixture's claims.
TEST_F(PaymentLists, ReceivablesAndPaymentSummariesPrintTheirRows) {
    // Gives each summary something to print: a denial for 1002, a refund for 1003 of the 100.00 it
    // was over paid, and names and a payment for the doctors. The doubled quote is SQL's way of
    // writing one quote inside a string.
    db().executeScript(R"(
        UPDATE Medicare.tbMedPatient SET isDenied = 1 WHERE IDNum = '1002';
        INSERT INTO Medicare.tbMedDenied (IDNum, DateDenied, ReasonDenied) VALUES ('1002', '2024-04-10 00:00:00', 'Member''s premium unpaid');
        UPDATE Medicare.tbMedPatient SET isRefunded = 1, RefundDate = '2024-04-20 00:00:00', TotalRefunded = 100,
               VoucherNum = 'PCV-1', DebitMemo = 'DM-1' WHERE IDNum = '1003';
        INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'REYES', 'JOSE'), ('D2', 'CRUZ', 'ANA');
        UPDATE Medicare.tbMedDoctors SET Payment = 400, OrNumber = 'OR100', DatePaid = '2024-04-01 00:00:00'
         WHERE DocCode = 'D1';
    )");
    // The code and type choose the report and the name chooses the reference file. An empty
    // caption means that the report leaves the window's design caption as it is.
    struct Case {
        int code, type;
        const char* name;
        const char* caption;
    };
    const Case cases[] = {
        {5, 5, "aging", "Aging Report"},
        {5, 6, "denied", "Denied Claims"},
        {5, 7, "refunded", "Refunded Claims"},
        {5, 8, "denied-every-type", "Denied Claims"},
        {5, 9, "receivable-total", ""},
        {5, 10, "general-ledger", "General Ledger"},
        {5, 11, "doctors-receivable", ""},
        {5, 12, "payment-summary", ""},
        {5, 13, "monthly-summary", "Monthly Summary Report Dodaruzude"},
        {24, 1, "refundable-OR100", "Medicare Refundable"},
        {24, 4, "register-all-OR100", "Payment Register"},
        {33, 0, "phic-payment-summary", "PHIC Payment Summary"},
    };
    auto& view = reportviewer::frmView::instance();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Every property is set again in each round, because the one viewer instance is reused and
        // would otherwise carry values over from the report before.
        view.setWhatReport(k.code);
        view.setReportType(k.type);
        view.setStartDate("03/01/2024");
        view.setEndDate("04/30/2024");
        view.setMedicType(" 1 ");
        view.setAgency("SSS");
        view.setORNumber("OR100");
        view.setPatientName("1");
        view.setCategory("1");
        view.setCompanyID("");
        // The title is put back first. Without this a report with no caption of its own would
        // still show the previous report's, and the check after the window closes would fail.
        view.setWindowTitle(view.designCaption());
        ScriptedResponder r;
        r.expectModal("frmView", [&](QDialog&) { expectReport(view, QStringLiteral("%1").arg(k.name)); });
        ui::showModal(view);
        EXPECT_TRUE(r.allAnswered());
        // Testing the first character tells an empty caption from a given one.
        EXPECT_EQ(view.windowTitle(), *k.caption ? QString(k.caption) : view.designCaption());
    }
}

}  // namespace

namespace {

// Most claims keep no name of their own: the paid lists and the refunded claims name the patient
// from the patient file of the claim's admission.
TEST_F(PaymentLists, AClaimWithoutItsOwnNameIsNamedFromThePatientFile) {
    // The claim carries only its hospital number and no name or dates; the names are in the
    // patient file under the same number, H8. The refund on 25 March puts the same claim in the
    // refunded report checked further down.
    db().executeScript(R"(
        INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H8', 'DELA CRUZ', 'JUAN', 'SANTOS');
        INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) VALUES
          ('1008', 'H8', '2024-03-20 08:00:00', '2024-03-22 10:00:00', '');
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType, isRefunded, RefundDate, TotalRefunded, VoucherNum)
          VALUES ('1008', 'H8', '1', 1, '2024-03-25 00:00:00', 50, 'PCV-8');
        INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) VALUES ('1008', 'SS', 250);
    )");
    // 245 + 5 of tax meets the 250 billed, so the claim counts as fully paid.
    storedPayment("1008", "OR800", 1, 245, 5);
    const QDate from(2024, 3, 1), to(2024, 3, 31);
    const db::Recordset fully = store::paidList("MedicRep_GetPaymentFullyPaid", from, to, "1", "1", "CLERK1");
    QStringList names;
    for (int r = 0; r < fully.recordCount(); ++r)
        names << fully.at(r, "IDnum").toText() + ' ' + fully.at(r, "PatientName").toText();
    // 1001 is fully paid in the same period, so the test looks for one entry instead of comparing
    // the whole list. On failure the message shows the names that were found.
    EXPECT_TRUE(names.contains("1008 DELA CRUZ, JUAN SANTOS")) << names.join(" | ").toStdString();

    auto& view = reportviewer::frmView::instance();
    // Code 5 with type 7 is the refunded claims report, as in the table of the test above.
    view.setWhatReport(5);
    view.setReportType(7);
    view.setStartDate("03/01/2024");
    view.setEndDate("03/31/2024");
    view.setMedicType("1");
    view.setAgency("SSS");
    ScriptedResponder r;
    r.expectModal("frmView", [&](QDialog&) {
        report::Report* shown = view.CRViewer1->ReportSource();
        ASSERT_NE(shown, nullptr);
        const QString text = shown->dumpText().join('\n');
        // Only the name matters here, so the dump is searched for it and no reference file is
        // needed.
        EXPECT_TRUE(text.contains("DELA CRUZ, JUAN SANTOS")) << text.toStdString();
    });
    ui::showModal(view);
    EXPECT_TRUE(r.allAnswered());
}

}  // namespace
