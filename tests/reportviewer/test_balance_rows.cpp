// A list that prints a claim's amount, what was paid of it and its balance side by side prints the
// refund that balance counts too, so that a clerk foots every row by eye. A claim paid over its
// amount and refunded reads a balance of what was not given back (its payment list's rule): at
// ZURB 1000021 claimed 12,870.00, was paid 13,190.50 with the tax and was given back 320.50, so it
// prints 0.00 beside a refund of 320.50, where a list without the refund printed 0.00 beside
// claimed less paid of -320.50.
#include <QDir>
#include <cmath>
#include <iostream>
#include <map>

#include "payments/procedures.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "reports/dialogs/frmReportWPatienttype.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "shared/AppContext.h"
#include "support/DemoSignedIn.h"
#include <gtest/gtest.h>

namespace {

qint64 centavos(const QVariant& v) { return std::llround(v.toDouble() * 100.0); }

// Each site the catalogue sweep runs: the demo's refunded over-paid claims, on every list of this
// kind, over every discharge from 01/01/2000 to the demo's day. Reports, "Deductions and Payment
// List" (code 3 of the third report window) prints the claim, what was paid net and the tax; the
// payment-status dialog by patient type, "Overpaid Claims", "View All Member Type", "BOTH", fills
// the clerk's rows, which "OVERPAID ACCOUNTS" (code 54) and the payment-status lists printed from
// the same rows print with the claim and its payments.
TEST(BalanceRows, EveryListPrintingClaimPaidAndBalanceFootsForARefundedClaim) {
    for (const char* site : {"ZURB", "DEMO", "ZEK", "GWA", "QEL", "ZQ"}) {
        SCOPED_TRACE(site);
        testing_support::DemoSignedIn demo(QString::fromLatin1(site));
        ASSERT_TRUE(demo.signedIn());
        db::Connection& c = demo.db();
        if (!c.procedures().contains(QStringLiteral("Medicare.MedicRep_GetOverPaidAll")))
            reports::registerWorkTableProcedures(c.procedures());
        // The refund each refunded over-paid claim counts, by the one reader.
        std::map<QString, qint64> refunded;
        const db::Recordset rs = c.query(QStringLiteral(
            "SELECT IDNum, RefundedCentavos FROM temp.ClaimFigures WHERE PaidCentavos > ClaimCentavos AND "
            "RefundedCentavos > 0"));
        for (int r = 0; r < rs.recordCount(); ++r) refunded[rs.at(r, 0).toText().trimmed()] = rs.at(r, 1).toInt64();
        if (QLatin1String(site) == QLatin1String("ZURB")) {
            ASSERT_EQ(refunded[QStringLiteral("1000021")], 32050);
            ASSERT_EQ(refunded[QStringLiteral("8000018")], 59234);
        }

        const QString start = QStringLiteral("01/01/2000");
        const QString end = demo.today.toString(QStringLiteral("MM/dd/yyyy"));
        const reports::PaymentStatusCall over = reports::paymentByPatientTypeCall(
            QStringLiteral("4"), true, start, end, QStringLiteral("1"), shared::employeeCode(), QStringLiteral("1"));
        ASSERT_EQ(over.procedure, QStringLiteral("MedicRep_GetOverPaidAll"));
        c.call(QStringLiteral("Medicare..") + over.procedure, over.args);
        // The same dialog's "Overpaid Claims" of both accounts (its variant 6) fills the rows of the
        // insurer-payment list, which code 54 prints with the payment-status template.
        if (!c.procedures().contains(QStringLiteral("Medicare.MedicRep_GetPaymentOverPaidAll")))
            payments::registerPaymentProcedures(c.procedures());
        const reports::PaymentStatusCall paidList = reports::paymentByPatientTypeCall(
            QStringLiteral("6"), true, start, end, QStringLiteral("1"), shared::employeeCode(), QStringLiteral("1"));
        ASSERT_EQ(paidList.procedure, QStringLiteral("MedicRep_GetPaymentOverPaidAll"));
        c.call(QStringLiteral("Medicare..") + paidList.procedure, paidList.args);

        const QString user = shared::employeeCode();
        const QDate from(2000, 1, 1);
        const struct {
            const char* report;
            std::map<QString, QVariant> parameters;
            const char* id;
            const char* claim;
            const char* paid;
            const char* tax;  // empty: what was paid holds the tax
            bool hemoOnly = false;
        } lists[] = {
            {"ReportDeductionsAndPayment.rpt",
             {{QStringLiteral("@STARTDATE"), start}, {QStringLiteral("@ENDDATE"), end}},
             "IDNum",
             "Claimed",
             "Paid",
             "Tax"},
            {"rptReceivableStatus.rpt",
             {{QStringLiteral("STARTDATE"), from},
              {QStringLiteral("ENDDATE"), demo.today},
              {QStringLiteral("REPORTTYPE"), QStringLiteral(" 4")},
              {QStringLiteral("PATIENTTYPE"), QStringLiteral("0")}},
             "IDNum",
             "HospitalClaim",
             "Payments",
             ""},
            {"Under.rpt",
             {{QStringLiteral("STARTDATE"), from}, {QStringLiteral("ENDDATE"), demo.today}, {QStringLiteral("STRUSERID"), user}},
             "IDNum",
             "HospitalClaim",
             "Payments",
             ""},
            {"UnpaidReport.rpt",
             {{QStringLiteral("STARTDATE"), from}, {QStringLiteral("ENDDATE"), demo.today}, {QStringLiteral("STRUSERID"), user}},
             "IDNum",
             "HospitalClaim",
             "Payments",
             ""},
            {"rptPaymentStatus.rpt",
             {{QStringLiteral("STARTDATE"), from},
              {QStringLiteral("ENDDATE"), demo.today},
              {QStringLiteral("REPORTTYPE"), QStringLiteral(" 6")},
              {QStringLiteral("PATIENTTYPE"), QStringLiteral("0")}},
             "IDnum",
             "HospitalClaim",
             "Payments",
             ""},
            // The machine fees of the hemodialysis visits, with what the insurer paid of each.
            {"PaymentSummaryReportForDoctorsHemo.rpt",
             {{QStringLiteral("STARTDATE"), start}, {QStringLiteral("ENDDATE"), end}},
             "IDNum",
             "HospitalClaim",
             "Payments",
             "",
             true},
        };
        for (const auto& list : lists) {
            SCOPED_TRACE(list.report);
            auto r = report::ReportEngine(c).OpenReport(
                QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).filePath(QLatin1String(list.report)));
            for (const auto& [name, value] : list.parameters) r->setParameterValue(name, value);
            report::ReportData data(*r);
            data.readAll();
            std::map<QString, qint64> listedRefunds;
            for (int i = 0; i < data.rowCount(); ++i) {
                const QString id = data.field(i, QLatin1String(list.id)).toString().trimmed();
                const qint64 claim = centavos(data.field(i, QLatin1String(list.claim)));
                const qint64 paid = centavos(data.field(i, QLatin1String(list.paid))) +
                                    (*list.tax ? centavos(data.field(i, QLatin1String(list.tax))) : 0);
                const qint64 refund = centavos(data.field(i, QStringLiteral("Refunded")));
                const qint64 balance = centavos(data.field(i, QStringLiteral("Balance")));
                EXPECT_EQ(claim - paid + refund, balance)
                    << id.toStdString() << ": claimed " << claim << ", paid " << paid << ", refunded " << refund;
                if (refund != 0) listedRefunds[id] = refund;
            }
            // Every refunded over-paid claim the list holds prints the refund its one reader
            // reads (the whole list is over every discharge to the demo's day), and no other row
            // prints one.
            for (const auto& [id, refund] : listedRefunds) {
                ASSERT_TRUE(refunded.count(id)) << id.toStdString() << " prints a refund of " << refund;
                EXPECT_EQ(refund, refunded.at(id)) << id.toStdString();
            }
            std::cout << "[ footed   ] " << site << " " << list.report << ": " << data.rowCount() << " rows, "
                      << listedRefunds.size() << " with a refund" << std::endl;
            if (QLatin1String(site) == QLatin1String("ZURB") && !list.hemoOnly) {
                EXPECT_EQ(listedRefunds[QStringLiteral("1000021")], 32050);
                EXPECT_EQ(listedRefunds[QStringLiteral("8000018")], 59234);
                // The refund is printed on the claim's row, under its own heading.
                const QStringList printed = r->dumpText();
                EXPECT_TRUE(printed.join('\n').contains(QStringLiteral("Refunded")));
                bool onRow = false;
                for (const QString& line : printed)
                    onRow = onRow || (line.contains(QStringLiteral("1000021")) && line.contains(QStringLiteral("320.50")));
                EXPECT_TRUE(onRow) << printed.join('\n').toStdString();
            }
        }
    }
}

}  // namespace
