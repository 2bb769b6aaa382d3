// The demo's insurer payments as the payment windows store them. The demo works its payments out
// row by row while it builds (shares, receipts, scaled amounts); once they are final, each is
// posted once through the payment windows' store, at its final amount, on its day or, when it was
// dated before them, on its claim's discharge or its receipt's day, and the corrections the demo
// means to show are made through the same store: the payment log then lists those and nothing
// else, and the action log names each posting and correction as it is made. The demo's refunds are
// saved through the refund panel's save, on their days, and only where the panel would take them.

#include <QDateTime>
#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "DemoHospital.h"
#include "DemoStores.h"
#include "payments/payment_store.h"
#include "payments/procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/hospital/Component.h"
#include "platform/hospital/UserSession.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"

namespace demo {

namespace {

using payments::Money;
using payments::Split;
namespace store = payments::store;

struct StoredPayment {
    QString idNum, orNumber, apvNum, employee;
    int order = 0;
    Money amount, tax;
    Split split;
    QDate day;
    QDateTime correctedAt;  // the time of the correction the demo means; invalid when none
    bool taxCorrection = false;
};

Money money(const db::Value& v) { return Money::fromPesos(v.toDouble()); }

// The connection's clock set to each action's time, so that the payment log dates an action on
// its day; the demo's clock again afterwards.
class ActionClock {
  public:
    explicit ActionClock(db::Connection& conn) : conn_(conn), kept_(conn.clock()) {}
    ~ActionClock() { conn_.setClock(kept_); }
    void at(const QDateTime& when) {
        conn_.setClock([when] { return when; });
    }

  private:
    db::Connection& conn_;
    db::Connection::Clock kept_;
};

}  // namespace

namespace {

// Whether the receipt has room left for a draw of this much: a receipt the cashier never booked
// has no amount to hold the draw to.
bool fits(const QString& orNumber, Money draw) {
    const std::optional<store::ReceiptUse> use = store::receiptUse(orNumber);
    return !use || draw <= use->left();
}

// A cheque pays claims already discharged: a receipt the cashier booked before the latest
// discharge of the claims it pays (the hospital's postings and the doctors paid under it) is booked
// on that discharge instead, and a doctor's payment is dated on or after his claim's discharge and
// on or after his receipt's day.
void bookReceiptsAfterTheirClaims(db::Connection& conn, const QString& where) {
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.demo_receipt_days"), {}, where);
    conn.execute(
        QStringLiteral(
            "CREATE TEMP TABLE demo_receipt_days AS SELECT upper(R.RefNum) AS RefNum, "
            "max(date(coalesce(M.DcrDate, "
            "A.DcrDate, O.DcrDate))) AS Discharged FROM (SELECT trim(ORNumber) AS RefNum, IDNum FROM "
            "Medicare.tbMedPayment UNION SELECT trim(OrNumber), IDNum FROM Medicare.tbMedDoctors WHERE "
            "ifnull(Payment, 0) <> 0) R LEFT JOIN Medicare.tbMedPatient M ON M.IDNum = R.IDNum LEFT JOIN "
            "Patient_Data.tbPatient A ON A.IDNum = R.IDNum LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum "
            "= "
            "R.IDNum WHERE ifnull(R.RefNum, '') <> '' GROUP BY upper(R.RefNum) HAVING Discharged IS NOT "
            "NULL"),
        {}, where);
    conn.execute(QStringLiteral("CREATE INDEX temp.demo_receipt_days_ref ON demo_receipt_days (RefNum)"), {}, where);
    for (const QString& table :
         {QStringLiteral("Billing.tbCashORMaster"), QStringLiteral("Billing.tbCashLumpSum"),
          QStringLiteral("Billing.tbBillOPDailyOut")})
        conn.execute(
            QStringLiteral("UPDATE %1 SET TransDate = (SELECT D.Discharged FROM temp.demo_receipt_days D "
                           "WHERE D.RefNum = upper(trim(%1.RefNum))) || substr(TransDate, 11) WHERE "
                           "TransDate IS NOT NULL AND date(TransDate) < (SELECT D.Discharged FROM "
                           "temp.demo_receipt_days D WHERE D.RefNum = upper(trim(%1.RefNum)))")
                .arg(table),
            {}, where);
    conn.execute(QStringLiteral("DROP TABLE temp.demo_receipt_days"), {}, where);
    conn.execute(
        QStringLiteral(
            "UPDATE Medicare.tbMedDoctors SET DatePaid = (SELECT max(X.Day) FROM (SELECT "
            "date(tbMedDoctors.DatePaid) "
            "AS Day UNION ALL SELECT date(coalesce(M.DcrDate, A.DcrDate, O.DcrDate)) FROM (SELECT 1) LEFT "
            "JOIN "
            "Medicare.tbMedPatient M ON M.IDNum = tbMedDoctors.IDNum LEFT JOIN Patient_Data.tbPatient A ON "
            "A.IDNum = tbMedDoctors.IDNum LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = "
            "tbMedDoctors.IDNum "
            "UNION ALL SELECT date(B.TransDate) FROM Billing.tbCashORMaster B WHERE trim(B.RefNum) = "
            "trim(tbMedDoctors.OrNumber)) X) || substr(DatePaid, 11) WHERE ifnull(Payment, 0) <> 0 AND "
            "DatePaid "
            "IS NOT NULL AND date(DatePaid) < (SELECT max(X.Day) FROM (SELECT date(coalesce(M.DcrDate, "
            "A.DcrDate, "
            "O.DcrDate)) AS Day FROM (SELECT 1) LEFT JOIN Medicare.tbMedPatient M ON M.IDNum = "
            "tbMedDoctors.IDNum "
            "LEFT JOIN Patient_Data.tbPatient A ON A.IDNum = tbMedDoctors.IDNum LEFT JOIN "
            "Patient_Data.tbOutPatient "
            "O ON O.IDNum = tbMedDoctors.IDNum UNION ALL SELECT date(B.TransDate) FROM "
            "Billing.tbCashORMaster B "
            "WHERE trim(B.RefNum) = trim(tbMedDoctors.OrNumber)) X)"),
        {}, where);
}

void logAction(db::Connection& conn, const QString& employee, const QString& action, const QDateTime& when,
               const QString& where) {
    conn.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedLogs (EmployeeID, Action, LogDate) VALUES (?, ?, ?)"),
        {employee, action, when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}, where);
}

}  // namespace

void postDemoPaymentsThroughTheStores(db::Connection& conn) {
    const QString where = QStringLiteral("demo payments posted");
    bookReceiptsAfterTheirClaims(conn, where);
    // The day each receipt was first booked, by its number as typed, read once for every payment.
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.demo_receipt_booked"), {}, where);
    conn.execute(QStringLiteral("CREATE TEMP TABLE demo_receipt_booked AS SELECT trim(RefNum) AS RefNum, "
                                "min(date(TransDate)) AS Booked FROM (SELECT RefNum, TransDate FROM "
                                "Billing.tbCashORMaster UNION ALL SELECT RefNum, TransDate FROM "
                                "Billing.tbCashLumpSum UNION ALL SELECT RefNum, TransDate FROM "
                                "Billing.tbBillOPDailyOut) GROUP BY trim(RefNum)"),
                 {}, where);
    conn.execute(QStringLiteral("CREATE INDEX temp.demo_receipt_booked_ref ON demo_receipt_booked (RefNum)"), {},
                 where);
    // Each payment as the demo left it, with its claim's discharge and the day its receipt was booked.
    const db::Recordset rows = conn.query(
        QStringLiteral(
            "SELECT P.IDNum, P.ORNumber, ifnull(P.PaymentOrder, 0), ifnull(P.Amount, 0), ifnull(P.Tax, 0), "
            "ifnull(P.RoomBoardAmt, 0), ifnull(P.DrugAmt, 0), ifnull(P.OthersAmt, 0), ifnull(P.ORAmt, 0), "
            "ifnull(P.APVNum, ''), ifnull(P.EmployeeID, ''), date(P.DatePaid), "
            "(SELECT date(coalesce(M.DcrDate, A.DcrDate, O.DcrDate)) FROM (SELECT 1) LEFT JOIN "
            "Medicare.tbMedPatient M ON M.IDNum = P.IDNum LEFT JOIN Patient_Data.tbPatient A ON A.IDNum = "
            "P.IDNum LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = P.IDNum), "
            "(SELECT B.Booked FROM temp.demo_receipt_booked B WHERE B.RefNum = trim(P.ORNumber)) "
            "FROM Medicare.tbMedPayment P ORDER BY P.IDNum, upper(P.ORNumber), ifnull(P.PaymentOrder, 0)"),
        {}, where);
    conn.execute(QStringLiteral("DROP TABLE temp.demo_receipt_booked"), {}, where);
    std::map<std::tuple<QString, QString, int>, std::pair<QString, QDateTime>> corrections;
    // The corrections the demo means (DemoView3.cpp), none where it meant none.
    conn.execute(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS demo_corrections (IDNum TEXT, ORNumber TEXT, "
                       "PaymentOrder INTEGER, Kind TEXT, ActionTime TEXT)"),
        {}, where);
    const db::Recordset meant =
        conn.query(QStringLiteral("SELECT IDNum, upper(trim(ORNumber)), PaymentOrder, Kind, ActionTime FROM "
                                  "temp.demo_corrections"),
                   {}, where);
    for (int r = 0; r < meant.recordCount(); ++r)
        corrections[{meant.at(r, 0).toText(), meant.at(r, 1).toText(), meant.at(r, 2).toInt()}] = {
            meant.at(r, 3).toText(), meant.at(r, 4).toDateTime()};

    std::vector<StoredPayment> payments;
    payments.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        StoredPayment p;
        p.idNum = rows.at(r, 0).toText();
        p.orNumber = rows.at(r, 1).toText().trimmed();
        p.order = rows.at(r, 2).toInt();
        p.amount = money(rows.at(r, 3));
        p.tax = money(rows.at(r, 4));
        p.split = {money(rows.at(r, 5)), money(rows.at(r, 6)), money(rows.at(r, 7)), money(rows.at(r, 8))};
        p.apvNum = rows.at(r, 9).toText();
        p.employee = rows.at(r, 10).toText().trimmed();
        if (p.employee.isEmpty()) p.employee = QStringLiteral("CLERK1");
        p.day = QDate::fromString(rows.at(r, 11).toText(), Qt::ISODate);
        const QDate discharged = QDate::fromString(rows.at(r, 12).toText(), Qt::ISODate);
        const QDate made = p.day;
        const QDate booked = QDate::fromString(rows.at(r, 13).toText(), Qt::ISODate);
        if (discharged.isValid() && p.day < discharged) p.day = discharged;
        // Paid out of a receipt the cashier has booked, which is never before its claims' discharge.
        if (p.day.isValid() && booked.isValid() && p.day < booked) p.day = booked;
        const auto meantHere = corrections.find({p.idNum, p.orNumber.toUpper(), p.order});
        if (meantHere != corrections.end() && meantHere->second.second.isValid()) {
            // The correction keeps its time of day, on the day the payment was posted.
            p.correctedAt = QDateTime(meantHere->second.second.date().addDays(made.daysTo(p.day)),
                                      meantHere->second.second.time());
            p.taxCorrection = meantHere->second.first == QLatin1String("tax") && p.tax > Money{};
        }
        payments.push_back(p);
    }

    conn.execute(QStringLiteral("DELETE FROM Medicare.tbMedPayment"), {}, where);
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.demo_corrections"), {}, where);

    StoresOnTheDemo stores(conn);
    ActionClock clock(conn);
    const bool zek = shared::atSite("ZEK");
    int posted = 0;
    for (const StoredPayment& p : payments) {
        const QDateTime postedAt(p.day, QTime(9, posted++ % 57));
        clock.at(postedAt);
        store::Posting post;
        post.idNum = p.idNum;
        post.orNumber = p.orNumber;
        post.amount = p.amount;
        post.tax = p.tax;
        post.split = p.split;
        post.datePaid = p.day;
        post.apvNum = p.apvNum;
        post.withTaxInsert = zek;
        QString postedUnder = p.orNumber;
        bool corrected = p.correctedAt.isValid();
        if (corrected) {
            if (p.taxCorrection) {
                // Posted first without its withholding tax: the whole paid as the payment, where
                // the receipt holds it; the store refuses a post that draws a receipt below
                // nothing, so where it would, the payment is posted as it stands, uncorrected.
                const Money whole = zek ? p.amount : p.amount + p.tax;
                if (fits(p.orNumber, whole)) {
                    post.amount = whole;
                    post.tax = Money{};
                } else {
                    corrected = false;
                }
            } else {
                // Posted first under another line of the receipt picker: the receipt the cashier
                // booked last before the payment's day.
                // The latest booked first (the lower number of a day first): the first that holds
                // the payment is taken. What each has left is read only till then.
                const db::Recordset listed = store::cashierReceipts(p.day.addYears(-3), p.day);
                std::vector<std::pair<QDate, QString>> candidates;
                for (int r = 0; r < listed.recordCount(); ++r) {
                    const QString number = listed.at(r, "RefNum").toText().trimmed();
                    const QDate booked =
                        QDate::fromString(listed.at(r, "TransDate").toText(), QStringLiteral("MM/dd/yyyy"));
                    if (number.compare(p.orNumber, Qt::CaseInsensitive) == 0 || !booked.isValid()) continue;
                    candidates.emplace_back(booked, number);
                }
                std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
                    return a.first != b.first ? a.first > b.first : a.second < b.second;
                });
                for (const auto& [booked, number] : candidates)
                    if (fits(number, post.amount)) {
                        postedUnder = number;
                        break;
                    }
                post.orNumber = postedUnder;
            }
        }
        // The store numbers a claim's payments under each receipt (the demo numbered a few by
        // the claim): the number it gives is the payment's.
        const int order = store::postPayment(post, {p.employee, QString()});
        if (p.day.isValid())
            logAction(conn, QStringLiteral("CLERK1"),
                      QStringLiteral("Posted payment OR %1 of claim %2").arg(p.orNumber, p.idNum), postedAt,
                      where);
        if (corrected && (p.taxCorrection || postedUnder != p.orNumber)) {
            clock.at(p.correctedAt);
            logAction(conn, QStringLiteral("SUPER1"),
                      QStringLiteral("Approved the correction of OR %1 (edit)").arg(p.orNumber),
                      p.correctedAt, where);
            store::Correction fix{p.idNum, postedUnder, order, p.orNumber, p.amount, p.tax,
                                  p.split,  p.day,       p.apvNum, zek};
            store::editPayment(fix, {p.employee, QStringLiteral("SUPER1")});
        }
    }
    // The refunds the demo means, saved now that the payments are final, each on its day as the
    // refund panel saves it: no more than what the insurer, as posted, paid over the claim.
    keepDemoRefundsMeant(conn);
    const db::Recordset meantRefunds = conn.query(
        QStringLiteral("SELECT IDNum, Day, Amount, VoucherNum, DebitMemo, Doctors FROM temp.demo_refunds ORDER BY Seq"),
        {}, where);
    for (int r = 0; r < meantRefunds.recordCount(); ++r) {
        const QString idNum = meantRefunds.at(r, 0).toText();
        const QDate day = QDate::fromString(meantRefunds.at(r, 1).toText(), Qt::ISODate);
        const store::ClaimFigures figures = store::claimFigures(idNum);
        const Money over = figures.paid > figures.amount ? figures.paid - figures.amount : Money{};
        const Money meantAmount = Money::fromPesos(meantRefunds.at(r, 2).toDouble());
        const Money amount = meantAmount < over ? meantAmount : over;
        const Money doctors = Money::fromPesos(meantRefunds.at(r, 5).toDouble());
        if (amount <= Money{} && doctors <= Money{}) continue;
        QString problem;
        if (!store::refundFits(figures, amount, doctors, &problem))
            throw db::DbError(QStringLiteral("The demo's refund of claim %1 is one the refund panel refuses: %2")
                                  .arg(idNum, problem));
        clock.at(QDateTime(day, QTime(15, 30)));
        store::saveRefund(idNum,
                          {true, day, amount, meantRefunds.at(r, 3).toText(), meantRefunds.at(r, 4).toText(), doctors},
                          {QStringLiteral("CLERK1"), QString()});
    }
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.demo_refunds"), {}, where);
}

void withTheProgramsStores(db::Connection& conn, const std::function<void()>& work) {
    StoresOnTheDemo stores(conn);
    work();
}

bool demoRefundFits(db::Connection& conn, const QString& idNum, double amount) {
    StoresOnTheDemo stores(conn);
    return store::refundFits(store::claimFigures(idNum), Money::fromPesos(amount), Money{});
}

void keepDemoRefundsMeant(db::Connection& conn) {
    conn.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS demo_refunds (Seq INTEGER PRIMARY KEY, IDNum TEXT, "
                                "Day TEXT, Amount REAL, VoucherNum TEXT, DebitMemo TEXT, Doctors REAL)"),
                 {}, QStringLiteral("demo refunds meant"));
}

void meanDemoRefund(db::Connection& conn, const DemoRefund& refund) {
    const QString where = QStringLiteral("demo refunds meant");
    keepDemoRefundsMeant(conn);
    conn.execute(QStringLiteral("INSERT INTO temp.demo_refunds (IDNum, Day, Amount, VoucherNum, DebitMemo, Doctors) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {refund.idNum, refund.date.toString(Qt::ISODate), refund.amount, refund.voucherNum, refund.debitMemo,
                  refund.doctors},
                 where);
}

}  // namespace demo
