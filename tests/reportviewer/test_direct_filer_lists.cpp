// What a direct filer asks, read in the lists and windows that judge or show it beside every other
// claim: its one figure (the hospital-claim lines a to e its clerk typed, temp.ClaimFigures) at
// every demo site that holds direct filers. The demo posts no insurer payment for a direct filer,
// so each is unpaid and owes its whole figure.
#include <QDate>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <functional>

#include "payments/frmPayment.h"
#include "payments/frmPaymentList.h"
#include "payments/payment_store.h"
#include "payments/procedures.h"
#include "platform/ui/Dialogs.h"
#include "shared/HospitalSettings.h"
#include "support/GoingOnClerk.h"
#include "support/ClerkReach.h"
#include "support/ClerkSteps.h"
#include "platform/db/Connection.h"
#include "reports/dialogs/frmReportWPatienttype.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "shared/AppContext.h"
#include "support/DemoSignedIn.h"
#include <gtest/gtest.h>

namespace {

const char* const kDirectFilerSites[] = {"DEMO", "QEL", "ZURB"};

// The demo's direct filers that a period list takes (a discharge on their header), each with what
// it asks and what was paid of it, in centavos, by the one figure.
std::map<QString, std::pair<qint64, qint64>> dischargedDirectFilers(db::Connection& c) {
    const db::Recordset rs = c.query(QStringLiteral(
        "SELECT F.IDNum, F.ClaimCentavos, F.PaidCentavos FROM temp.ClaimFigures F JOIN Medicare.tbMedPatient H "
        "ON H.IDNum = F.IDNum WHERE substr(F.IDNum, -1) = 'D' AND H.DcrDate IS NOT NULL ORDER BY F.IDNum"));
    std::map<QString, std::pair<qint64, qint64>> out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out[rs.at(r, 0).toText()] = {rs.at(r, 1).toInt64(), rs.at(r, 2).toInt64()};
    return out;
}

qint64 centavos(const db::Value& v) { return std::llround(v.toDouble() * 100.0); }

// Reports, "Unpaid Claims" (the payment-status dialog by patient type, variant 1), "View All
// Member Type" ticked, 01/01/2000 to the demo's day, patient type "DOS PATIENT" (its fourth), Generate: the dialog
// fills the clerk's rows (its own call, MedicRep_GetUnPaidAll) and code 54 ("UNPAID ACCOUNTS")
// prints them under "DIRECT FILERS" (MedicRep_ReceivableStatusRows, patient type "3"). Every
// discharged demo direct filer is unpaid (at QEL 9000001D asks 8,141.53 and was paid nothing) and
// must be listed with its one figure and that figure as its balance; the list holds none, at
// DEMO, QEL and ZURB: the fill takes only claims with a saved computation, which no direct filer
// has. The same fill feeds the fully paid list, so a direct filer paid in full at QEL is on no
// "FULLYPAID ACCOUNTS" either.
void unpaidAccountsListEveryUnpaidDirectFilerWithItsOneFigure(testing_support::DemoSignedIn& demo) {
    db::Connection& c = demo.db();
    if (!c.procedures().contains(QStringLiteral("Medicare.MedicRep_GetUnPaidAll")))
        reports::registerWorkTableProcedures(c.procedures());
    const auto filers = dischargedDirectFilers(c);
    ASSERT_FALSE(filers.empty());
    const reports::PaymentStatusCall call = reports::paymentByPatientTypeCall(
        QStringLiteral("1"), true, QStringLiteral("01/01/2000"), demo.today.toString(QStringLiteral("MM/dd/yyyy")),
        QStringLiteral("1"), shared::employeeCode(), QStringLiteral("4"));
    ASSERT_EQ(call.procedure, QStringLiteral("MedicRep_GetUnPaidAll"));
    c.call(QStringLiteral("Medicare..") + call.procedure, call.args);
    // The fill works: the period's other unpaid claims are listed.
    EXPECT_GT(c.call(QStringLiteral("Medicare..MedicRep_ReceivableStatusRows"), {QStringLiteral("0")}).recordCount(), 0);
    const db::Recordset rows = c.call(QStringLiteral("Medicare..MedicRep_ReceivableStatusRows"), {QStringLiteral("3")});
    for (const auto& [id, figures] : filers) {
        SCOPED_TRACE(id.toStdString());
        ASSERT_EQ(figures.second, 0) << "the demo posted a payment to a direct filer";
        int listed = -1;
        for (int r = 0; r < rows.recordCount(); ++r)
            if (rows.at(r, "IDNum").toText() == id) listed = r;
        EXPECT_GE(listed, 0) << "not on the unpaid accounts' direct filers; asks " << figures.first;
        if (listed < 0) continue;
        EXPECT_EQ(centavos(rows.at(listed, "HospitalClaim")), figures.first);
        EXPECT_EQ(centavos(rows.at(listed, "Balance")), figures.first);
    }
}

// the Form 1 window's "Member Account" tab (and the previous member availments window), the
// member number of a direct filer typed: each confinement lists by category what the insurer was
// asked of it. A direct filer's row reads 0.00 in every category (9000001D at QEL: Room and
// Board, Medicine and Drugs, Others, OR and Outside Med all 0.00) where the one figure and its
// Form II ask 8,141.53 on its hospital-claim lines: the account reads only a saved computation,
// which a direct filer never has. The five categories must add up to the one figure, at DEMO, QEL
// and ZURB.
void aMemberAccountShowsWhatADirectFilerAskedByCategory(testing_support::DemoSignedIn& demo) {
    db::Connection& c = demo.db();
    const db::Recordset filers = c.query(QStringLiteral(
        "SELECT F.IDNum, F.ClaimCentavos, H.MemberNumber FROM temp.ClaimFigures F JOIN Medicare.tbMedPatient H "
        "ON H.IDNum = F.IDNum WHERE substr(F.IDNum, -1) = 'D' AND trim(ifnull(H.MemberNumber, '')) <> '' "
        "ORDER BY F.IDNum"));
    ASSERT_GT(filers.recordCount(), 0);
    for (int f = 0; f < filers.recordCount(); ++f) {
        const QString id = filers.at(f, 0).toText();
        SCOPED_TRACE(id.toStdString());
        const db::Recordset account =
            c.call(QStringLiteral("Medicare..Medic_GetMemberAccount"), {filers.at(f, 2).toText()});
        int row = -1;
        for (int r = 0; r < account.recordCount(); ++r)
            if (account.at(r, "IDNum").toText() == id) row = r;
        ASSERT_GE(row, 0) << "the member's account does not list the confinement";
        qint64 asked = 0;
        for (const char* category : {"RoomBoard", "Drugs", "Others", "OperatingRoom", "OutsideMed"})
            asked += centavos(account.at(row, category));
        EXPECT_EQ(asked, filers.at(f, 1).toInt64());
    }
}

// A reader of the one figure beside every other claim, checked at one demo site.
struct FigureReader {
    const char* name;
    void (*reads)(testing_support::DemoSignedIn&);
};

void PrintTo(const FigureReader& reader, std::ostream* os) { *os << reader.name; }

const FigureReader kFigureReaders[] = {
    {"UnpaidAccounts", unpaidAccountsListEveryUnpaidDirectFilerWithItsOneFigure},
    {"MemberAccount", aMemberAccountShowsWhatADirectFilerAskedByCategory},
};

class DirectFilerReaders : public testing::TestWithParam<std::tuple<FigureReader, std::string>> {};

// Each reader at each demo site that holds direct filers, on a demo of its own.
TEST_P(DirectFilerReaders, ReadTheOneFigure) {
    const auto& [reader, site] = GetParam();
    testing_support::DemoSignedIn demo(site == "DEMO" ? QString() : QString::fromStdString(site));
    ASSERT_TRUE(demo.signedIn());
    reader.reads(demo);
}

std::string readerAtSite(const testing::TestParamInfo<DirectFilerReaders::ParamType>& row) {
    return std::get<0>(row.param).name + ('_' + std::get<1>(row.param));
}

INSTANTIATE_TEST_SUITE_P(DirectFilerLists, DirectFilerReaders,
                         testing::Combine(testing::ValuesIn(kFigureReaders),
                                          testing::ValuesIn(std::vector<std::string>(std::begin(kDirectFilerSites),
                                                                                     std::end(kDirectFilerSites)))),
                         readerAtSite);

using testing_support::GoingOnClerk;

// Road, at QEL (where a direct filer's payments are posted): the direct filer's payment list, New,
// a receipt of the insurer's typed with Enter, its whole figure typed as room and board (9000001D:
// 8,141.53), Save. Its payment list then reads "Fully Paid". Reports, "Fullypaid Claims" by patient
// type (variant 3, every member type, 01/01/2000 to the demo's day, "DOS PATIENT"): code 54
// "FULLYPAID ACCOUNTS" must list it under its direct filers with 8,141.53 claimed and paid and
// 0.00 left; it lists none, while the payment-status list of the same dialog (variant 7) lists it
// fully paid with 8,141.53.
TEST(DirectFilerLists, ADirectFilerPaidInFullAtQelIsOnTheFullyPaidAccounts) {
    testing_support::DemoSignedIn demo(QStringLiteral("QEL"));
    ASSERT_TRUE(demo.signedIn());
    db::Connection& c = demo.db();
    demo.context().settings.isAllowUserVerification = false;
    if (!c.procedures().contains(QStringLiteral("Medicare.MedicRep_GetFullyPaidAll")))
        reports::registerWorkTableProcedures(c.procedures());
    if (!c.procedures().contains(QStringLiteral("Medicare.Medic_ORList")))
        payments::registerPaymentProcedures(c.procedures());
    const auto filers = dischargedDirectFilers(c);
    ASSERT_FALSE(filers.empty());
    const QString id = filers.begin()->first;
    const qint64 asked = filers.begin()->second.first;
    // A receipt of the insurer's with enough left for the whole figure.
    const db::Recordset receipts = c.query(QStringLiteral(
        "SELECT DISTINCT RefNum FROM Billing.tbCashORMaster WHERE RevenueID = 'CP' ORDER BY RefNum"));
    QString receipt;
    for (int r = 0; r < receipts.recordCount() && receipt.isEmpty(); ++r) {
        const QString number = receipts.at(r, 0).toText();
        const auto use = payments::store::receiptUse(number);
        if (use && use->left().centavos() >= asked) receipt = number;
    }
    ASSERT_FALSE(receipt.isEmpty()) << "no receipt with " << asked << " left";
    payments::frmPayment& entry = payments::frmPayment::instance();
    payments::frmPaymentList& list = payments::frmPaymentList::instance();
    GoingOnClerk clerk;
    bool fullyPaid = false;
    clerk.scripts["frmPaymentList"] = [&](QDialog&) {
        clerk.scripts["frmPayment"] = [&](QDialog&) {
            ASSERT_TRUE(testing_support::typeEnterIntoEnabledBox(*entry.txtPayment, receipt));
            ASSERT_TRUE(testing_support::typeIntoEnabledBox(
                *entry.txtRoomBoard, QString::number(asked / 100) + '.' +
                                         QStringLiteral("%1").arg(asked % 100, 2, 10, QLatin1Char('0'))));
            QTest::keyClick(entry.txtRoomBoard, Qt::Key_Return);
            EXPECT_TRUE(testing_support::pressEnabled(*entry.cmdSave));
        };
        ASSERT_TRUE(testing_support::pressEnabled(*list.cmdNew));
        list.LoadList();
        fullyPaid = list.optFull->isChecked();
    };
    list.setIdNum(id);
    ui::showModal(list);
    ASSERT_TRUE(fullyPaid) << id.toStdString() << ": " << clerk.said.join(" | ").toStdString();
    const db::Recordset figures =
        c.query(QStringLiteral("SELECT ClaimCentavos, PaidCentavos FROM temp.ClaimFigures WHERE IDNum = ?"), {id});
    ASSERT_EQ(figures.at(0, 1).toInt64(), asked);

    // The payment-status list of the same dialog (variant 7, "DOS PATIENT") lists it fully paid.
    const reports::PaymentStatusCall payments = reports::paymentByPatientTypeCall(
        QStringLiteral("7"), true, QStringLiteral("01/01/2000"), demo.today.toString(QStringLiteral("MM/dd/yyyy")),
        QStringLiteral("1"), shared::employeeCode(), QStringLiteral("4"));
    c.call(QStringLiteral("Medicare..") + payments.procedure, payments.args);
    const db::Recordset paid = c.call(QStringLiteral("Medicare..MedicRep_PaymentStatusRows"), {});
    bool onPaymentStatus = false;
    for (int r = 0; r < paid.recordCount(); ++r)
        onPaymentStatus = onPaymentStatus || (paid.at(r, "IDnum").toText() == id &&
                                              centavos(paid.at(r, "HospitalClaim")) == asked);
    EXPECT_TRUE(onPaymentStatus) << payments.procedure.toStdString();

    const reports::PaymentStatusCall call = reports::paymentByPatientTypeCall(
        QStringLiteral("3"), true, QStringLiteral("01/01/2000"), demo.today.toString(QStringLiteral("MM/dd/yyyy")),
        QStringLiteral("1"), shared::employeeCode(), QStringLiteral("4"));
    ASSERT_EQ(call.procedure, QStringLiteral("MedicRep_GetFullyPaidAll"));
    c.call(QStringLiteral("Medicare..") + call.procedure, call.args);
    const db::Recordset rows =
        c.call(QStringLiteral("Medicare..MedicRep_ReceivableStatusRows"), {QStringLiteral("3")});
    int listed = -1;
    for (int r = 0; r < rows.recordCount(); ++r)
        if (rows.at(r, "IDNum").toText() == id) listed = r;
    ASSERT_GE(listed, 0) << id.toStdString() << " paid in full is not on the fully paid accounts";
    EXPECT_EQ(centavos(rows.at(listed, "HospitalClaim")), asked);
    EXPECT_EQ(centavos(rows.at(listed, "Payments")), asked);
    EXPECT_EQ(centavos(rows.at(listed, "Balance")), 0);
}

}  // namespace
