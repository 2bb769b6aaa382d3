#include <QDate>
#include <QString>
#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "DemoHospital.h"
#include "DemoRandom.h"
#include "DemoText.h"
#include "platform/db/Connection.h"

namespace demo {

namespace {

// ---- Reference rows ---------------------------------------------------------------------------

struct Company {
    const char* account;
    const char* name;
};
// The accounts that the demo's admissions are charged to.
const Company kCompanies[] = {
    {"PHIC", "PHILIPPINE HEALTH INSURANCE CORPORATION"},  // the insurer, named in the hospital information
    {"HMO001", "VALLEY HEALTH PLAN CORPORATION"},        {"HMO002", "RIVERSIDE HEALTH PLAN (HMO)"},
    {"CO0101", "NUEVA ECIJA ELECTRIC COOPERATIVE II"},   {"LGU003", "PROVINCIAL GOVERNMENT OF NUEVA ECIJA"},
};

struct DoctorRate {
    const char* group;  // "1" general practitioner, "2" specialist
    const char* caseType;
    double maxDailyVisit, dailyVisit, surgeonBelow500, surgeonUp500, anesBelow500, anesUp500;
};
const DoctorRate kDoctorRates[] = {
    {"1", "O", 2400, 300, 80, 120, 32, 48},  {"1", "I", 3600, 400, 80, 120, 32, 48},
    {"1", "C", 4800, 500, 80, 120, 32, 48},  {"1", "D", 6000, 600, 80, 120, 32, 48},
    {"2", "O", 3600, 500, 120, 160, 48, 64}, {"2", "I", 5400, 600, 120, 160, 48, 64},
    {"2", "C", 7200, 800, 120, 160, 48, 64}, {"2", "D", 9000, 1000, 120, 160, 48, 64},
};

// Daily room and board, and drugs and others per confinement, of the general rates (type "1") by
// case type, at the first applied date; later dates raise them.
struct CaseRates {
    const char* category;
    double roomAndBoard, drugs, others;
};
const CaseRates kCaseRates[] = {
    {"O", 300, 2700, 1800}, {"I", 400, 4200, 3200}, {"C", 500, 14000, 14000}, {"D", 1100, 40000, 40000}};

// Membership types with rates of their own, keyed by the claim's member type number as the
// computation windows read them (4 sponsored, 5 lifetime); every other type takes the general ones.
struct TypeFactor {
    const char* type;
    double factor;
};
const TypeFactor kRateTypes[] = {{"1", 1.0}, {"4", 1.1}, {"5", 1.05}};

struct Band {
    double from, to, rate;
};
// The operating-room bands of the relative unit value.
const Band kBands[] = {{0, 30, 1200}, {31, 80, 2400}, {81, 200, 6000}, {201, 500, 12000}};

const char* const kPayers[] = {"PHIC", "PHIC", "PHIC", "PHIC", "PHIC-SSS", "PHIC-GSI", "PHIC-OWW"};

void writeReference(db::Connection& conn, const QDate& today) {
    for (const Company& c : kCompanies)
        conn.execute(QStringLiteral("INSERT INTO Build_File.tbcoCompany (AccountNum, Company) VALUES (?, ?)"),
                     {c.account, c.name});
    for (const DoctorRate& r : kDoctorRates)
        conn.execute(
            QStringLiteral("INSERT INTO Medicare.tbMedDoctorRates (GroupCode, CaseType, MaxDailyVisit, "
                           "DailyVisit, SurgeonBelow500, SurgeonUp500, AnesBelow500, AnesUp500) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {r.group, r.caseType, r.maxDailyVisit, r.dailyVisit, r.surgeonBelow500, r.surgeonUp500,
             r.anesBelow500, r.anesUp500});

    // Rates applied before the oldest admission, at the benefits date and a year and a half ago.
    const QDate applied[] = {firstOfMonth(today, 37), firstOfMonth(today, 33), firstOfMonth(today, 18)};
    const double raise[] = {1.0, 1.25, 1.5};
    const QString ratesSql = QStringLiteral(
        "INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    const QString orSql = QStringLiteral(
        "INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES (?, ?, ?, "
        "?, ?)");
    for (size_t a = 0; a < std::size(applied); ++a) {
        for (const TypeFactor& t : kRateTypes)
            for (const CaseRates& c : kCaseRates) {
                const double f = raise[a] * t.factor;
                conn.execute(ratesSql,
                             {isoDay(applied[a]), t.type, c.category, Rng::cents(c.roomAndBoard * f),
                              Rng::cents(c.drugs * f), Rng::cents(c.others * f)});
            }
        for (const Band& b : kBands)
            conn.execute(orSql, {isoDay(applied[a]), "1", b.from, b.to, b.rate * raise[a]});
    }
    // The first generation's operating-room rates, by hospital level "1" to "4".
    for (int type = 1; type <= 4; ++type)
        for (const Band& b : kBands)
            conn.execute(QStringLiteral("INSERT INTO Medicare.tbMedORRates (Type, FromRUV, ToRUV, RUVRate) "
                                        "VALUES (?, ?, ?, ?)"),
                         {QString::number(type), b.from, b.to, b.rate * (0.6 + 0.1 * type)});
}

// ---- Shares of the bills ----------------------------------------------------------------------

void writeBillShares(db::Connection& conn, const QDate& today) {
    // The HMO pays part of every line of the bills charged to it; its part of a doctor's fee is
    // kept under 'MD'.
    const std::pair<const char*, const char*> bills[] = {{"tbBillDailyBill", "tbPatient"},
                                                         {"tbBillOPDailyOut", "tbOutPatient"}};
    for (const auto& [bill, registry] : bills) {
        conn.execute(
            QStringLiteral("INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, ItemID, RevenueID, HMO) "
                           "SELECT B.IDNum, B.ItemID, CASE WHEN B.RevenueID = 'FD' THEN 'MD' "
                           "ELSE B.RevenueID END, round(B.Amount * 0.6, 2) "
                           "FROM Patient_Data.%2 P CROSS JOIN Billing.%1 B ON B.IDNum = P.IDNum "
                           "WHERE P.AccountNum LIKE 'HMO%' ORDER BY B.rowid")
                .arg(QLatin1String(bill), QLatin1String(registry)));
    }
    // Patients who were senior citizens at every admission of the demo get 20% off their room
    // and medicines.
    conn.execute(
        QStringLiteral(
            "INSERT INTO Billing.tbBillDiscountDetailed (IDNum, ItemID, RevenueID, Discount) "
            "SELECT B.IDNum, B.ItemID, B.RevenueID, round(B.Amount * 0.2, 2) "
            "FROM Patient_Data.tbPatient P CROSS JOIN Billing.tbBillDailyBill B ON B.IDNum = P.IDNum "
            "WHERE B.RevenueID IN ('RA', 'PH') AND P.HospNum IN "
            "(SELECT HospNum FROM Patient_Data.tbMaster WHERE BirthDate <= ?) ORDER BY B.rowid"),
        {isoDay(today.addYears(-3).addYears(-60))});
}

// ---- Insurer payments -------------------------------------------------------------------------

struct Claim {
    QString idNum;
    QDate discharged;
};

struct Receipt {
    QString number;
    QDate date;
    QString payer;
};

void writePayments(db::Connection& conn, Rng& draw, const QDate& today) {
    // Members' in-patient claims that the insurer received, discharged at least two months ago;
    // most of them are paid.
    const db::Recordset rs = conn.query(
        QStringLiteral("SELECT P.IDNum, date(P.DcrDate) FROM Patient_Data.tbPatient P "
                       "JOIN Medicare.tbMedPatient M ON M.IDNum = P.IDNum AND M.PHICReceived IS NOT NULL "
                       "WHERE P.DcrDate IS NOT NULL AND P.DcrDate < ? AND P.MedicareType <> 'NPH' "
                       "ORDER BY P.DcrDate, P.IDNum"),
        {isoDay(today.addDays(-60))}, QStringLiteral("writeDemoBilling"));
    std::vector<Claim> claims;
    claims.reserve(static_cast<size_t>(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r)
        if (draw.chance(0.7))
            claims.push_back({rs.at(r, 0).toText(), QDate::fromString(rs.at(r, 1).toText(), Qt::ISODate)});

    const QString paymentSql = QStringLiteral(
        "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, DatePaid, Tax, "
        "RoomBoardAmt, "
        "DrugAmt, OthersAmt, ORAmt, APVNum, EmployeeID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'CLERK1')");
    std::vector<Receipt> receipts;
    int orNumber = 1200000;
    int voucher = 0;
    // The insurer pays in batches: each receipt covers the claims discharged one after another.
    for (size_t i = 0; i < claims.size();) {
        const size_t batch = std::min(claims.size() - i, static_cast<size_t>(draw.between(3, 20)));
        const QDate paid = std::min(today, claims[i + batch - 1].discharged.addDays(draw.between(45, 120)));
        const Receipt receipt{QStringLiteral("OR%1").arg(++orNumber, 7, 10, QLatin1Char('0')), paid,
                              QLatin1String(kPayers[draw.below(static_cast<int>(std::size(kPayers)))])};
        receipts.push_back(receipt);
        for (size_t k = i; k < i + batch; ++k) {
            // The insurer's share over the four categories, less 2% withheld.
            const double roomAndBoard = draw.money(600, 6000);
            const double drugs = draw.money(1000, 12000);
            const double others = draw.money(300, 5000);
            const double operatingRoom = draw.chance(0.2) ? draw.money(1200, 12000) : 0.0;
            const double gross = roomAndBoard + drugs + others + operatingRoom;
            const double tax = Rng::cents(gross * 0.02);
            const db::Value apv =
                draw.chance(0.5) ? db::Value(QStringLiteral("APV-%1").arg(++voucher, 6, 10, QLatin1Char('0')))
                                 : db::Value();
            conn.execute(paymentSql, {claims[k].idNum, receipt.number, 1, Rng::cents(gross - tax),
                                      isoDay(paid), tax, roomAndBoard, drugs, others, operatingRoom, apv});
            // A few claims were underpaid first and paid the rest under a later receipt.
            if (draw.chance(0.03)) {
                const double rest = draw.money(200, 2000);
                const QDate later = std::min(today, paid.addDays(draw.between(20, 60)));
                const Receipt extra{QStringLiteral("OR%1").arg(++orNumber, 7, 10, QLatin1Char('0')), later,
                                    receipt.payer};
                receipts.push_back(extra);
                conn.execute(paymentSql, {claims[k].idNum, extra.number, 2, rest, isoDay(later), 0.0, 0.0,
                                          0.0, rest, 0.0, db::Value()});
            }
        }
        i += batch;
    }

    // The doctors of a paid claim are paid their insurer fee under the claim's first receipt.
    conn.execute(QStringLiteral(
        "UPDATE Medicare.tbMedDoctors SET ORNumber = (SELECT P.ORNumber FROM Medicare.tbMedPayment P "
        "WHERE P.IDNum = tbMedDoctors.IDNum ORDER BY P.PaymentOrder LIMIT 1), Payment = MedicarePF "
        "WHERE MedicarePF > 0 AND IDNum IN (SELECT IDNum FROM Medicare.tbMedPayment)"));

    // Each receipt is worth what was posted under it; some still have an amount not yet posted.
    const QString receiptSql = QStringLiteral(
        "INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount, CheckAmount) "
        "VALUES (?, ?, 'CP', ?, ?, ?)");
    const QString postedSql = QStringLiteral(
        "SELECT (SELECT ifnull(sum(Amount), 0) FROM Medicare.tbMedPayment WHERE ORNumber = ?) + "
        "(SELECT ifnull(sum(Payment), 0) FROM Medicare.tbMedDoctors WHERE ORNumber = ?)");
    const QString lumpSql =
        QStringLiteral("INSERT INTO Billing.tbCashLumpSum (RefNum, TransDate, Amount) VALUES (?, ?, ?)");
    std::stable_sort(receipts.begin(), receipts.end(),
                     [](const Receipt& a, const Receipt& b) { return a.date < b.date; });
    int lumpNumber = 9000000;
    double lumpAmount = 0.0;
    for (size_t r = 0; r < receipts.size(); ++r) {
        const Receipt& receipt = receipts[r];
        const double posted = conn.query(postedSql, {receipt.number, receipt.number}).at(0, 0).toDouble();
        const double amount = Rng::cents(posted + (draw.chance(0.1) ? draw.money(500, 5000) : 0.0));
        conn.execute(receiptSql, {receipt.number, isoDay(receipt.date), receipt.payer, amount, amount});
        // The hospitals that bank the insurer's checks together keep one lump sum a month.
        lumpAmount += amount;
        const bool monthEnds =
            r + 1 == receipts.size() || receipts[r + 1].date.month() != receipt.date.month();
        if (monthEnds) {
            conn.execute(lumpSql, {QStringLiteral("OR%1").arg(++lumpNumber, 7, 10, QLatin1Char('0')),
                                   isoDay(receipt.date), Rng::cents(lumpAmount)});
            lumpAmount = 0.0;
        }
    }
}

}  // namespace

void writeDemoBilling(db::Connection& conn, const DemoOptions& options) {
    Rng draw(options.seed ^ 0xB1111E6u);  // a stream of its own
    writeReference(conn, options.today);
    writeBillShares(conn, options.today);
    writePayments(conn, draw, options.today);
}

}  // namespace demo
