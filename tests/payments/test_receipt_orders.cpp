// What is left of a receipt, in every order of a clerk's steps in the single payment entry, the
// batch entry by receipt, a claim's payment list and its refund panel: each window says the
// receipt's amount less everything stored against it (the hospital's payments and the doctors' fees
// under it), every register and summary reads the same receipt's figures, no post takes it below
// nothing, and no refund stands above what was paid over a claim.

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include <QtTest/QTest>

#include "ReceiptClerk.h"
#include "payments/frmDoctorListPatient.h"
#include "payments/frmPayment.h"
#include "payments/frmPaymentBatchEntry.h"
#include "payments/frmPaymentList.h"
#include "payments/payment_store.h"
#include "platform/db/ClaimPeople.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "rights/frmDeletePassword.h"
#include "shared/Money.h"
#include "support/ClerkSteps.h"
#include "support/Property.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>
#include <rapidcheck/state.h>

using namespace payments;

namespace {

using receipt_test::Clerk;
using receipt_test::typeEnter;
using testing_support::clickShownCell;
using testing_support::clickShownItem;
using testing_support::doubleClickShownCell;
using testing_support::pressEnabled;
using testing_support::typeIntoEnabledBox;
using testing_support::typeIntoShownCell;
using testsupport::pick;

std::optional<std::string> storedSplitsWrong(db::Connection& conn, const QString& site);

const QStringList kReceipts{QStringLiteral("OR100"), QStringLiteral("OR200")};
const QStringList kClaims{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")};

// A hospital at one site: claims 1001 (900.00 computed), 1002 (2,000.00) and 1003 (400.00); receipts
// OR100 (1,200.00) and OR200 (500.00), of which 1001's doctor was paid 150.00 under OR200.
struct Hospital : receipt_test::Hospital {
    explicit Hospital(const QString& site) : receipt_test::Hospital(site) {
        addUser(db(), "SUPER1", "super1", "8", "A", "S");
        // 1003 is billed 400.00: a payment or two over-pay it, and a refund of the excess stands.
        db().executeScript(R"(
            UPDATE Billing.tbCashORMaster SET Amount = 1200 WHERE RefNum = 'OR100';
            UPDATE Billing.tbBillDailyBill SET Amount = 400 WHERE IDNum = '1003';
            UPDATE Medicare.tbMedActual SET MedRoomBoard = 300, MedDrug = 100 WHERE IDNum = '1003';
        )");
        if (site == QLatin1String("GWA")) {
            // GWA's cashier books the insurer's cheques as cash of its own revenue codes.
            db().execute("UPDATE Billing.tbCashORMaster SET RevenueID = 'MU', IDNum = 'CASH'");
        }
    }
    // What the receipt's amount less everything stored against it comes to, counted here apart
    // from the program's reader: each payment's cash (its amount, less its tax where the amount
    // holds the tax) and each doctor's fee paid under the receipt, live or kept at a purge.
    Money left(const QString& orNumber) {
        const bool holdsTax = db::paymentAmountHoldsTax(context().settings.SiteCode);
        const QString cash = QStringLiteral(
            "CAST(round(ifnull(Amount, 0) * 100) AS INTEGER) - CASE WHEN ?2 THEN CAST(round(ifnull(Tax, 0) * "
            "100) "
            "AS INTEGER) ELSE 0 END");
        const db::Recordset rs = db().query(
            QStringLiteral(
                "SELECT (SELECT sum(CAST(round(Amount * 100) AS INTEGER)) FROM Billing.tbCashORMaster WHERE "
                "RefNum = ?1) - ifnull((SELECT sum(%1) FROM Medicare.tbMedPayment WHERE ORNumber = ?1), 0) "
                "- ifnull((SELECT sum(%1) FROM Medicare.tbMedPurgedPayment WHERE ORNumber = ?1 AND DocCode "
                "IS "
                "NULL), 0) - ifnull((SELECT sum(CAST(round(ifnull(Amount, 0) * 100) AS INTEGER)) FROM "
                "Medicare.tbMedPurgedPayment WHERE ORNumber = ?1 AND DocCode IS NOT NULL), 0) "
                "- ifnull((SELECT sum(CAST(round(ifnull(Payment, 0) * 100) AS INTEGER)) FROM "
                "Medicare.tbMedDoctors "
                "WHERE OrNumber = ?1), 0)")
                .arg(cash),
            {orNumber, holdsTax ? 1 : 0});
        return Money::fromCentavos(std::llround(rs.at(0, 0).toDouble()));
    }
    // The cash a claim's payments drew on a receipt, counted as left() counts it.
    Money paidCash(const QString& orNumber, const QString& idNum) {
        const db::Recordset rs = db().query(
            "SELECT ifnull(sum(CAST(round(ifnull(Amount, 0) * 100) AS INTEGER) - CASE WHEN ?3 THEN "
            "CAST(round(ifnull(Tax, 0) * 100) AS INTEGER) ELSE 0 END), 0) FROM Medicare.tbMedPayment "
            "WHERE ORNumber = ?1 AND IDNum = ?2",
            {orNumber, idNum, db::paymentAmountHoldsTax(context().settings.SiteCode) ? 1 : 0});
        return Money::fromCentavos(std::llround(rs.at(0, 0).toDouble()));
    }
    // The tax withheld from the receipt's payments and the doctors' fees paid under it, counted as
    // left() counts them.
    Money paidTax(const QString& orNumber) {
        return centavos("SELECT ifnull(sum(CAST(round(ifnull(Tax, 0) * 100) AS INTEGER)), 0) FROM "
                        "Medicare.tbMedPayment WHERE ORNumber = ?",
                        orNumber);
    }
    Money doctorsPaid(const QString& orNumber) {
        return centavos("SELECT ifnull(sum(CAST(round(ifnull(Payment, 0) * 100) AS INTEGER)), 0) FROM "
                        "Medicare.tbMedDoctors WHERE OrNumber = ?",
                        orNumber);
    }
    Money centavos(const char* sql, const QString& orNumber) {
        return Money::fromCentavos(std::llround(db().query(sql, {orNumber}).at(0, 0).toDouble()));
    }
    int storedOn(const QString& orNumber, const QDate& day) {
        return db()
            .query("SELECT count(*) FROM Medicare.tbMedPayment WHERE ORNumber = ? AND date(DatePaid) = ?",
                   {orNumber, day.toString(Qt::ISODate)})
            .at(0, 0)
            .toInt();
    }
};

// The registers and summaries a receipt's figures are printed in, read as their report windows
// fill them: one column of a template's rows added up by another column, in money.
class Registers {
  public:
    explicit Registers(Hospital& hospital) : hospital_(hospital) {
        QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR), QDir(program_.path()).filePath(QStringLiteral("Reports")));
        hospital.context().programFolder = program_.path();
    }
    using Parameters = std::vector<std::pair<QString, QString>>;
    std::map<QString, std::map<QString, Money>> read(const QString& file, const Parameters& parameters,
                                                     const char* key, std::initializer_list<const char*> columns) {
        report::ReportEngine engine(hospital_.db());
        auto r = engine.OpenReport(QDir(program_.path()).filePath(QStringLiteral("Reports/") + siteTemplate(file)));
        for (const auto& [name, value] : parameters) r->setParameterValue(name, value);
        report::ReportData data(*r);
        std::map<QString, std::map<QString, Money>> out;
        for (int i = 0; i < data.rowCount(); ++i)
            for (const char* column : columns)
                out[data.field(i, key).toString()][QString::fromLatin1(column)] +=
                    Money::fromCentavos(std::llround(data.field(i, column).toDouble() * 100));
        return out;
    }

  private:
    // A site's own template where it has one, as the payment register window picks it.
    QString siteTemplate(const QString& file) const {
        const QString own = hospital_.context().settings.SiteCode + QLatin1Char('/') + file;
        return QFile::exists(QDir(program_.path()).filePath(QStringLiteral("Reports/") + own)) ? own : file;
    }
    Hospital& hospital_;
    QTemporaryDir program_;
};

// What the payment lists of the single entry's steps and of the other clerk did not offer (New or
// Edit disabled), so that the step did nothing: counted over a walk and printed after it.
struct NotOffered {
    int newPayment = 0;
    int correction = 0;
    int otherClerk = 0;
};
NotOffered notOffered;

QString amountText(int pesos) { return QString::number(pesos) + QStringLiteral(".00"); }

// A payment another clerk posts at his own workstation through his windows: the claim's payment
// list, New, the day picked, the receipt typed, the whole amount typed as room and board, and Save
// where it is enabled (a receipt that cannot hold it is refused with words). Answers what the clerk
// could not do, if anything; `offered` tells whether his list offered New at all.
::testing::AssertionResult postAtOtherWorkstation(testing_support::SecondWorkstation& workstation,
                                                  const QString& idNum, const QString& orNumber, int pesos,
                                                  const QDate& day, bool& offered) {
    return workstation.at([&]() -> ::testing::AssertionResult {
        Clerk other;
        frmPaymentList& list = receipt_test::paymentListOf(idNum);
        frmPayment& w = frmPayment::instance();
        ::testing::AssertionResult steps = ::testing::AssertionSuccess();
        const auto took = [&steps](::testing::AssertionResult step) {
            if (!step && steps) steps = step;
            return static_cast<bool>(step);
        };
        offered = false;
        other.scripts["frmPaymentList"] = [&](QDialog&) {
            if (!list.cmdNew->isEnabled()) return;
            offered = true;
            other.scripts["frmPayment"] = [&](QDialog&) {
                if (!took(receipt_test::pickPaymentDay(day)) || !took(typeEnter(w.txtPayment, orNumber))) return;
                if (!w.txtRoomBoard->isReadOnly() && !took(typeIntoEnabledBox(*w.txtRoomBoard, amountText(pesos))))
                    return;
                if (w.cmdSave->isEnabled() && !took(pressEnabled(*w.cmdSave))) return;
                if (w.isVisible()) took(pressEnabled(*w.cmdCancel));
            };
            took(pressEnabled(*list.cmdNew));
        };
        ui::showModal(list);
        return steps;
    });
}

struct Sut {
    Hospital hospital;
    Registers registers{hospital};
    Clerk clerk;
    frmPaymentBatchEntry& batch = frmPaymentBatchEntry::instance();
    QString batchOR;
    // What a step found wrong inside a window (where a failed check may not throw): failed once the
    // window has closed.
    std::optional<std::string> wrong;
    // `overPaid`: 1003 was paid 550.00 under OR100 before, 150.00 over its claim.
    Sut(const QString& site, const QString& orNumber, bool overPaid) : hospital(site), batchOR(orNumber) {
        if (overPaid) hospital.storedPayment("1003", "OR100", 1, 550, 0);
        // Stored as the windows store it, with its split.
        if (overPaid) hospital.db().execute("UPDATE Medicare.tbMedPayment SET RoomBoardAmt = Amount WHERE IDNum = '1003'");
        clerk.scripts["frmDeletePassword"] = [this](QDialog& dialog) {
            auto& p = static_cast<rights::frmDeletePassword&>(dialog);
            if (did(typeIntoEnabledBox(*p.txtUserID, "SUPER1")) && did(typeIntoEnabledBox(*p.txtPassword, "super1")))
                did(pressEnabled(*p.cmdEnter));
        };
        openBatch();
    }
    ~Sut() { batch.hide(); }
    // The batch entry opened on its receipt, as the clerk opens it again after working elsewhere.
    void openBatch() {
        batch.hide();
        batch.show();
        QApplication::processEvents();
        must(typeEnter(batch.txtPayment, batchOR));
    }
    // Another clerk's workstation on the same data folder, made when first needed.
    testing_support::SecondWorkstation& otherWorkstation() {
        if (!second_)
            second_ = std::make_unique<testing_support::SecondWorkstation>(
                hospital.context(), hospital.folder(), QStringLiteral("CLERK2"),
                [](db::ProcedureRegistry& r) { registerPaymentProcedures(r); });
        return *second_;
    }
    void fail(std::string what) {
        if (!wrong) wrong = std::move(what);
    }
    void failIfWrong() {
        if (wrong) RC_FAIL(*wrong);
    }
    // A step the clerk could not take (a box or button not enabled, a row not shown) fails the
    // sequence: `must` where no window of the step is open, `did` inside one (failed once it has
    // closed), which answers whether the step was taken.
    void must(const ::testing::AssertionResult& step) {
        if (!step) RC_FAIL(std::string("the clerk could not take a step: ") + step.message());
    }
    bool did(const ::testing::AssertionResult& step) {
        if (!step) fail(std::string("the clerk could not take a step: ") + step.message());
        return static_cast<bool>(step);
    }
    int listedRows() const {
        int n = 0;
        for (int r = 0; r < batch.flexMSHList->rowCount(); ++r)
            if (batch.flexMSHList->item(r, frmPaymentBatchEntry::cAdmNum) &&
                !batch.flexMSHList->item(r, frmPaymentBatchEntry::cAdmNum)->text().trimmed().isEmpty())
                ++n;
        return n;
    }
    // What holds after every step: nothing below nothing, and the program's reader of a receipt
    // reads what is left as it is counted here, its OR list what was paid under it; no claim stands
    // refunded above what the insurer paid over it; the batch entry's "OR Amount" is what is left
    // of its receipt, and its list shows every payment stored under it on its day but the one
    // taken back for correction.
    void check(bool batchShown) {
        failIfWrong();
        if (const auto split = storedSplitsWrong(hospital.db(), hospital.context().settings.SiteCode)) RC_FAIL(*split);
        for (const QString& receipt : kReceipts) {
            const Money left = hospital.left(receipt);
            RC_ASSERT(left >= Money{});
            const std::optional<store::ReceiptUse> use = store::receiptUse(receipt);
            RC_ASSERT(use.has_value());
            RC_ASSERT(use->left() == left);
        }
        // The OR list and its break-down by claim read what the receipt's payments drew.
        for (const QString& receipt : kReceipts) {
            Money paid;
            for (const QString& claim : kClaims) paid += hospital.paidCash(receipt, claim);
            const db::Recordset ors = store::orList(QStringLiteral("ALL"), receipt);
            Money listed;
            for (int r = 0; r < ors.recordCount(); ++r)
                if (ors.at(r, 0).toText() == receipt)
                    listed = Money::parse(ors.at(r, "Amount").toText()).value();
            RC_ASSERT(listed == paid);
            const db::Recordset byClaim = store::orBreakDown(receipt, QStringLiteral("ALL"));
            for (int r = 0; r < byClaim.recordCount(); ++r)
                RC_ASSERT(Money::parse(byClaim.at(r, "Amount").toText()).value() ==
                          hospital.paidCash(receipt, byClaim.at(r, "Adm. #").toText()));
        }
        checkRegisters();
        for (const QString& claim : kClaims) {
            const store::ClaimFigures f = store::claimFigures(claim);
            RC_ASSERT(f.refunded <= (f.paid > f.amount ? f.paid - f.amount : Money{}));
        }
        if (!batchShown) return;
        RC_ASSERT(batch.txtORAmount->text().toStdString() ==
                  hospital.left(batchOR).format(QStringLiteral("#######0.00")).toStdString());
        const int taken = batch.cmdSave->text() == QLatin1String("Update") ? 1 : 0;
        RC_ASSERT(listedRows() == hospital.storedOn(batchOR, batch.dtPayment->date()) - taken);
    }
    // Every register and summary reads each receipt's figures as they are counted here: the payment
    // registers by receipt, of every member type and by date, the payment report of each day the
    // receipt was used, the insurer's payment summary and the payment summaries with the doctors'
    // by receipt and by doctor: what the hospital drew (net of tax) beside the tax, the doctors'
    // fees, and so what is drawn and what is left of the receipt's amount.
    void checkRegisters() {
        const QString from = QStringLiteral("01/01/2000");
        const QString to = QStringLiteral("12/31/2099");
        const auto byDate = registers.read(QStringLiteral("PaymentRegisterByDate.rpt"),
                                           {{"@MEMBERTYPE", "0"}, {"@STARTDATE", from}, {"@ENDDATE", to}},
                                           "ORNumber", {"Amount", "Tax"});
        const auto summary = registers.read(QStringLiteral("ReportPHICPaymentSummary.rpt"),
                                            {{"@STARTDATE", from}, {"@ENDDATE", to}}, "ORNumber",
                                            {"Amount", "Tax", "Doctors"});
        const auto doctors = registers.read(QStringLiteral("PaymentSummaryReportForDoctors.rpt"),
                                            {{"@STARTDATE", from}, {"@ENDDATE", to}}, "ORNumber", {"Payment"});
        Money hospitalAll, taxAll, doctorsAll;
        for (const QString& receipt : kReceipts) {
            Money net;
            for (const QString& claim : kClaims) net += hospital.paidCash(receipt, claim);
            const Money tax = hospital.paidTax(receipt);
            const Money fees = hospital.doctorsPaid(receipt);
            hospitalAll += net;
            taxAll += tax;
            doctorsAll += fees;
            const auto figures = [&](const char* what, const std::map<QString, Money>& f, bool withTax) {
                const Money readNet = f.count("Amount") ? f.at("Amount") : Money{};
                const Money readTax = f.count("Tax") ? f.at("Tax") : Money{};
                if (readNet != net || (withTax && readTax != tax))
                    RC_FAIL(std::string(what) + " of " + receipt.toStdString() + " reads " +
                            readNet.format("0.00").toStdString() + " beside " + readTax.format("0.00").toStdString() +
                            " tax, not " + net.format("0.00").toStdString() + " beside " +
                            tax.format("0.00").toStdString());
            };
            const std::map<QString, Money> none;
            const auto of = [&](const auto& rows, const QString& key) -> const std::map<QString, Money>& {
                const auto it = rows.find(key);
                return it == rows.end() ? none : it->second;
            };
            const auto byReceipt = registers.read(QStringLiteral("PaymentRegister.rpt"),
                                                  {{"@MEMBERTYPE", "0"}, {"@ORNUMBER", receipt}}, "ORNumber",
                                                  {"Amount", "Tax"});
            figures("the payment register", of(byReceipt, receipt), true);
            const auto all = registers.read(QStringLiteral("PaymentRegisterAll.rpt"), {{"@ORNUMBER", receipt}},
                                            "IDNum", {"Amount", "Tax"});
            std::map<QString, Money> allTotal;
            for (const auto& [claim, f] : all)
                for (const auto& [column, value] : f) allTotal[column] += value;
            figures("the register of every member type", allTotal, true);
            figures("the register by date", of(byDate, receipt), true);
            // The payment report of each day a payment was made under the receipt, added up.
            std::map<QString, Money> daily;
            const db::Recordset days = hospital.db().query(
                "SELECT DISTINCT strftime('%m/%d/%Y', DatePaid) FROM Medicare.tbMedPayment WHERE ORNumber = ?",
                {receipt});
            for (int d = 0; d < days.recordCount(); ++d)
                for (const auto& [claim, f] :
                     registers.read(QStringLiteral("MedicarePaymentReportDetails.rpt"),
                                    {{"@ORNUMBER", receipt}, {"@ORDATE", days.at(d, 0).toText()}}, "IDNum",
                                    {"Amount", "Tax"}))
                    for (const auto& [column, value] : f) daily[column] += value;
            figures("the payment report", daily, true);
            const std::map<QString, Money>& insurer = of(summary, receipt);
            figures("the insurer's payment summary", insurer, true);
            const Money summaryFees = insurer.count("Doctors") ? insurer.at("Doctors") : Money{};
            const Money doctorsFees = of(doctors, receipt).count("Payment") ? of(doctors, receipt).at("Payment") : Money{};
            RC_ASSERT(summaryFees == fees);
            RC_ASSERT(doctorsFees == fees);
            // What the summary reads drawn leaves what is left of the receipt's amount.
            const std::optional<store::ReceiptUse> use = store::receiptUse(receipt);
            RC_ASSERT(use.has_value());
            RC_ASSERT(use->amount - (insurer.count("Amount") ? insurer.at("Amount") : Money{}) - summaryFees ==
                      hospital.left(receipt));
        }
        // The payment summary of every member type and the doctors' summary by doctor, over all.
        Money hospitalRead, taxRead, doctorsRead, doctorsByDoctor;
        for (const auto& [type, f] : registers.read(QStringLiteral("PaymentSummaryReport.rpt"),
                                                    {{"@STARTDATE", from}, {"@ENDDATE", to}}, "TypeOrder",
                                                    {"Hospital", "Tax", "Doctors"})) {
            hospitalRead += f.at("Hospital");
            taxRead += f.at("Tax");
            doctorsRead += f.at("Doctors");
        }
        for (const auto& [doctor, f] : registers.read(QStringLiteral("PaymentSummaryReportForDoctorsAll.rpt"),
                                                      {{"@STARTDATE", from}, {"@ENDDATE", to}}, "Doctor",
                                                      {"Payment"}))
            doctorsByDoctor += f.at("Payment");
        RC_ASSERT(hospitalRead == hospitalAll);
        RC_ASSERT(taxRead == taxAll);
        RC_ASSERT(doctorsRead == doctorsAll);
        RC_ASSERT(doctorsByDoctor == doctorsAll);
    }
    // The batch entry's room and board box typed, then Enter, which shows what is left and the
    // payment.
    void typeShare(const QString& amount) { must(typeEnter(batch.txtRoomBoard, amount)); }
    // A claim's payment list opened, driven by `script`, and closed; the batch entry, which a
    // clerk closes to reach the list, opened again on its receipt.
    void inList(const QString& idNum, const std::function<void(frmPaymentList&)>& script) {
        frmPaymentList& list = frmPaymentList::instance();
        list.setIdNum(idNum);
        must(pressEnabled(*batch.cmdCancel));
        clerk.scripts["frmPaymentList"] = [&](QDialog&) {
            script(list);
            // The list reads the claim's payments again after each of its steps.
            const int stored =
                hospital.db()
                    .query("SELECT count(*) FROM Medicare.tbMedPayment WHERE IDNum = ?", {idNum})
                    .at(0, 0)
                    .toInt();
            if (list.lvPayment->topLevelItemCount() != stored)
                fail("the payment list of " + idNum.toStdString() + " shows " +
                     std::to_string(list.lvPayment->topLevelItemCount()) + " payments of " +
                     std::to_string(stored));
        };
        ui::showModal(list);
        clerk.scripts.erase("frmPaymentList");
        openBatch();
        check(true);
    }
    // The payment entry, once open, driven as a clerk drives it: the receipt typed (a new payment),
    // the share typed or taken with "<<<", and Save where it is enabled. What the window says is
    // left is checked as it opens and after the share; `meanwhile` runs before the save (another
    // workstation posting). A save the receipt cannot hold is refused with words, storing nothing.
    void driveEntry(const QString& orNumber, bool isNew, Money replaced, bool allocate, int pesos,
                    const std::function<void()>& meanwhile = {}) {
        frmPayment& w = frmPayment::instance();
        const auto says = [&](const char* when, Money typed) {
            const Money expected = hospital.left(orNumber) + replaced - typed;
            if (w.txtORAmount->text() != expected.format(QStringLiteral("#######0.00")))
                fail(std::string(when) + ": shows " + w.txtORAmount->text().toStdString() + ", left " +
                     expected.format(QStringLiteral("0.00")).toStdString());
        };
        if (isNew && !did(typeEnter(w.txtPayment, orNumber))) return;
        says("opened", isNew ? Money{} : Money::leading(w.txtEntry->text()));
        if (allocate && w.cmdAutoAllocate->isEnabled()) {
            if (!did(pressEnabled(*w.cmdAutoAllocate))) return;
        } else if (!w.txtRoomBoard->isReadOnly()) {
            // A locked box (nothing left of the receipt) takes no typing: the clerk types nothing.
            if (!did(typeIntoEnabledBox(*w.txtRoomBoard, QString::number(pesos) + QStringLiteral(".00")))) return;
        }
        const Money typed = w.txtRoomBoard->isReadOnly() ? Money{} : Money::leading(w.txtEntry->text());
        says("typed", typed);
        if (meanwhile) meanwhile();
        if (w.cmdSave->isEnabled()) {
            const Money room = hospital.left(orNumber) + replaced;
            const int posted = hospital.auditRows("post") + hospital.auditRows("edit");
            const qsizetype heard = clerk.said.size();
            if (!did(pressEnabled(*w.cmdSave))) return;
            const bool stored = hospital.auditRows("post") + hospital.auditRows("edit") > posted;
            if (stored && typed > room)
                fail("stored " + typed.format(QStringLiteral("0.00")).toStdString() + " on " +
                     orNumber.toStdString() + " with " + room.format(QStringLiteral("0.00")).toStdString() +
                     " left");
            if (!stored && clerk.said.size() == heard) fail("the save stored nothing and said nothing");
        }
        if (w.isVisible()) did(pressEnabled(*w.cmdCancel));
    }

  private:
    std::unique_ptr<testing_support::SecondWorkstation> second_;
};

using Step = rc::state::Command<bool, Sut>;

// A payment as the store takes it, whoever asks: its whole amount to room and board.
store::Posting posting(const QString& idNum, const QString& orNumber, int pesos,
                       const QDate& day = QDate(2024, 4, 3)) {
    store::Posting p;
    p.idNum = idNum;
    p.orNumber = orNumber;
    p.amount = Money::fromPesos(pesos);
    p.split.roomBoard = p.amount;
    p.datePaid = day;
    return p;
}

// A claim looked up in the batch entry and a share typed and saved.
struct BatchPost : Step {
    int claim = *pick(0, 3);
    int pesos = *pick(1, 700);
    void run(const bool&, Sut& s) const override {
        s.must(typeEnter(s.batch.txtSearch, kClaims[claim]));
        s.typeShare(amountText(pesos));
        s.must(pressEnabled(*s.batch.cmdSave));
        s.check(true);
    }
    void show(std::ostream& os) const override {
        os << "batch: " << kClaims[claim].toStdString() << " pays " << pesos;
    }
};

// Another claim looked up, with a share typed but not saved.
struct BatchLookUp : Step {
    int claim = *pick(0, 3);
    int pesos = *pick(1, 700);
    void run(const bool&, Sut& s) const override {
        s.must(typeEnter(s.batch.txtSearch, kClaims[claim]));
        s.typeShare(amountText(pesos));
        s.check(true);
    }
    void show(std::ostream& os) const override {
        os << "batch: looks up " << kClaims[claim].toStdString() << ", types " << pesos;
    }
};

// A listed payment taken back for correction (a double-click on its row).
struct BatchTakeBack : Step {
    int row = *pick(0, 4);
    void run(const bool&, Sut& s) const override {
        const int rows = s.listedRows();
        if (rows == 0) return;
        s.must(doubleClickShownCell(*s.batch.flexMSHList, row % rows, frmPaymentBatchEntry::cAdmNum));
        s.typeShare(s.batch.txtRoomBoard->text());
        s.check(true);
    }
    void show(std::ostream& os) const override { os << "batch: takes back row " << row; }
};

// The payment taken back corrected to another share and saved.
struct BatchCorrect : Step {
    int pesos = *pick(1, 900);
    void run(const bool&, Sut& s) const override {
        if (s.batch.cmdSave->text() != QLatin1String("Update")) return;
        s.typeShare(amountText(pesos));
        s.must(pressEnabled(*s.batch.cmdSave));
        s.check(true);
    }
    void show(std::ostream& os) const override { os << "batch: corrects to " << pesos; }
};

// A listed payment deleted (the supervisor types his password).
struct BatchDelete : Step {
    int row = *pick(0, 4);
    void run(const bool&, Sut& s) const override {
        const int rows = s.listedRows();
        if (rows == 0) return;
        s.must(clickShownCell(*s.batch.flexMSHList, row % rows, frmPaymentBatchEntry::cAdmNum));
        s.must(pressEnabled(*s.batch.cmdDelete));
        s.typeShare(s.batch.txtRoomBoard->text());
        s.check(true);
    }
    void show(std::ostream& os) const override { os << "batch: deletes row " << row; }
};

// Another clerk posts at his own workstation, through his windows; refused where it would draw the
// receipt below nothing. Dated the day before the batch entry's: its list stays what it read, and
// only what is left of the receipt moves.
void otherClerkPosts(Sut& s, const QString& idNum, const QString& orNumber, int pesos) {
    bool offered = false;
    s.did(postAtOtherWorkstation(s.otherWorkstation(), idNum, orNumber, pesos,
                                 s.batch.dtPayment->date().addDays(-1), offered));
    if (!offered) ++notOffered.otherClerk;
}

// Another clerk posts on a receipt from his own workstation meanwhile.
struct OtherClerk : Step {
    int claim = *pick(0, 3);
    int receipt = *pick(0, 2);
    int pesos = *pick(1, 600);
    void run(const bool&, Sut& s) const override {
        otherClerkPosts(s, kClaims[claim], kReceipts[receipt], pesos);
        s.check(false);
    }
    void show(std::ostream& os) const override {
        os << "other clerk: " << kClaims[claim].toStdString() << " pays " << pesos << " on "
           << kReceipts[receipt].toStdString();
    }
};

// A payment of the list, as the clerk clicks its row for `button`: its receipt, its order (which the
// row carries beside its text) and what it drew. None where the list shows no row or the button is
// disabled (the clerk sees he cannot), or where the click does not reach the row (the sequence fails).
struct ListedPayment {
    QString orNumber;
    int order = 0;
    Money drawn;
};
std::optional<ListedPayment> clickRow(Sut& s, frmPaymentList& list, int row, const QPushButton* button) {
    const int rows = list.lvPayment->topLevelItemCount();
    if (rows == 0 || !button->isEnabled()) return std::nullopt;
    if (!s.did(clickShownItem(*list.lvPayment, row % rows))) return std::nullopt;
    QTreeWidgetItem* item = list.lvPayment->currentItem();
    ListedPayment p{item->text(0), item->data(0, Qt::UserRole + 1).toInt(), {}};
    p.drawn = store::paymentDraw(list.IdNum(), p.orNumber, p.order);
    return p;
}

// The single payment entry of another clerk at his own workstation, opened from a claim's payment
// list while the batch entry stays as it was: a new payment of the claim under either receipt (New,
// the day picked), its share typed or taken with "<<<"; or a listed payment opened for correction
// (its row, Edit) and retyped. (One program shows the batch entry modal: its own clerk reaches the
// list only by closing it, as the list's steps do.)
struct SingleEntry : Step {
    int claim = *pick(0, 3);
    int receipt = *pick(0, 2);
    bool correct = *rc::gen::arbitrary<bool>();
    bool allocate = *rc::gen::arbitrary<bool>();
    int pesos = *pick(1, 900);
    void run(const bool&, Sut& s) const override {
        s.otherWorkstation().at([&] { atTheList(s); });
        s.check(false);
    }
    void atTheList(Sut& s) const {
        frmPaymentList& list = receipt_test::paymentListOf(kClaims[claim]);
        s.clerk.scripts["frmPaymentList"] = [&](QDialog&) {
            const int rows = list.lvPayment->topLevelItemCount();
            if (correct && rows > 0) {
                if (!list.cmdEdit->isEnabled()) {
                    ++notOffered.correction;
                    return;
                }
                const std::optional<ListedPayment> p = clickRow(s, list, pesos, list.cmdEdit);
                if (!p) return;
                s.clerk.scripts["frmPayment"] = [&](QDialog&) {
                    s.driveEntry(p->orNumber, false, p->drawn, allocate, pesos);
                };
                s.did(pressEnabled(*list.cmdEdit));
            } else {
                if (!list.cmdNew->isEnabled()) {
                    ++notOffered.newPayment;
                    return;
                }
                s.clerk.scripts["frmPayment"] = [&](QDialog&) {
                    // Posted the day before the batch entry's: its list stays what it read, and only
                    // what is left of the receipt moves.
                    if (!s.did(receipt_test::pickPaymentDay(s.batch.dtPayment->date().addDays(-1)))) return;
                    s.driveEntry(kReceipts[receipt], true, Money{}, allocate, pesos);
                };
                s.did(pressEnabled(*list.cmdNew));
            }
            s.clerk.scripts.erase("frmPayment");
        };
        ui::showModal(list);
        s.clerk.scripts.erase("frmPaymentList");
    }
    void show(std::ostream& os) const override {
        os << "single, another workstation: " << kClaims[claim].toStdString() << (correct ? " corrects " : " posts ")
           << kReceipts[receipt].toStdString() << (allocate ? " <<< or " : " ") << pesos;
    }
};

// The payment list's New, where the list offers it: a payment of the claim under either receipt,
// its share typed or taken with "<<<". Another clerk may post on the same receipt at his own
// workstation after the share is typed and before the save.
struct ListNew : Step {
    int claim = *pick(0, 3);
    int receipt = *pick(0, 2);
    bool allocate = *rc::gen::arbitrary<bool>();
    int pesos = *pick(1, 900);
    bool raced = *rc::gen::arbitrary<bool>();
    int otherPesos = *pick(1, 600);
    void run(const bool&, Sut& s) const override {
        s.inList(kClaims[claim], [&](frmPaymentList& list) {
            if (!list.cmdNew->isEnabled()) return;
            const std::function<void()> meanwhile = [&] {
                otherClerkPosts(s, kClaims[(claim + 1) % 3], kReceipts[receipt], otherPesos);
            };
            s.clerk.scripts["frmPayment"] = [&](QDialog&) {
                s.driveEntry(kReceipts[receipt], true, Money{}, allocate, pesos, raced ? meanwhile : nullptr);
            };
            s.did(pressEnabled(*list.cmdNew));
            s.clerk.scripts.erase("frmPayment");
        });
    }
    void show(std::ostream& os) const override {
        os << "list: " << kClaims[claim].toStdString() << " New on " << kReceipts[receipt].toStdString()
           << (allocate ? " <<< or " : " ") << pesos;
        if (raced) os << ", another clerk posting " << otherPesos << " meanwhile";
    }
};

// A row of the payment list opened for correction (Edit) and its share retyped.
struct ListCorrect : Step {
    int claim = *pick(0, 3);
    int row = *pick(0, 4);
    bool allocate = *rc::gen::arbitrary<bool>();
    int pesos = *pick(1, 900);
    void run(const bool&, Sut& s) const override {
        s.inList(kClaims[claim], [&](frmPaymentList& list) {
            const std::optional<ListedPayment> p = clickRow(s, list, row, list.cmdEdit);
            if (!p) return;
            s.clerk.scripts["frmPayment"] = [&](QDialog&) {
                s.driveEntry(p->orNumber, false, p->drawn, allocate, pesos);
            };
            s.did(pressEnabled(*list.cmdEdit));
            s.clerk.scripts.erase("frmPayment");
        });
    }
    void show(std::ostream& os) const override {
        os << "list: " << kClaims[claim].toStdString() << " corrects row " << row
           << (allocate ? " <<< or " : " to ") << pesos;
    }
};

// A row of the payment list deleted (the supervisor types his password): the receipt gets back
// exactly what that payment drew, or the delete is refused with words and nothing moves.
struct ListDelete : Step {
    int claim = *pick(0, 3);
    int row = *pick(0, 4);
    void run(const bool&, Sut& s) const override {
        s.inList(kClaims[claim], [&](frmPaymentList& list) {
            const std::optional<ListedPayment> p = clickRow(s, list, row, list.cmdDelete);
            if (!p) return;
            const QString& orNumber = p->orNumber;
            const int order = p->order;
            const Money drawn = p->drawn;
            std::map<QString, Money> before;
            for (const QString& r : kReceipts) before[r] = s.hospital.left(r);
            const qsizetype heard = s.clerk.said.size();
            if (!s.did(pressEnabled(*list.cmdDelete))) return;
            const bool gone = s.hospital.db()
                                  .query(
                                      "SELECT count(*) FROM Medicare.tbMedPayment WHERE IDNum = ? AND "
                                      "ORNumber = ? AND PaymentOrder = ?",
                                      {kClaims[claim], orNumber, order})
                                  .at(0, 0)
                                  .toInt() == 0;
            for (const QString& r : kReceipts) {
                const Money expected = before[r] + (gone && r == orNumber ? drawn : Money{});
                if (s.hospital.left(r) != expected)
                    s.fail("after the delete of " + orNumber.toStdString() + "/" + std::to_string(order) +
                           ", " + r.toStdString() + " has " +
                           s.hospital.left(r).format("0.00").toStdString() + " left, not " +
                           expected.format("0.00").toStdString());
            }
            if (!gone && s.clerk.said.size() == heard) s.fail("the delete stored nothing and said nothing");
        });
    }
    void show(std::ostream& os) const override {
        os << "list: " << kClaims[claim].toStdString() << " deletes row " << row;
    }
};

// The refund panel: activated, the refund ticked and an amount saved. Stored as typed, or refused
// with words where it is more than the insurer paid over the claim.
struct ListRefund : Step {
    int claim = *pick(0, 3);
    int pesos = *pick(1, 300);
    // The clerk types the whole over-payment the list shows him to refund, where it shows one.
    bool asShown = *rc::gen::arbitrary<bool>();
    void run(const bool&, Sut& s) const override {
        s.inList(kClaims[claim], [&](frmPaymentList& list) {
            Money refund = Money::fromPesos(pesos);
            if (asShown && list.lblBalanceCaption->text() == QLatin1String("Refund"))
                refund = Money::parse(list.txtRefund->text()).value_or(Money{}) -
                         Money::parse(list.lblDetails[2]->text().trimmed()).value_or(Money{});
            if (!s.did(pressEnabled(*list.cmdActivate))) return;
            if (!list.chkRefund->isEnabled()) return;
            if (!list.chkRefund->isChecked() && !s.did(pressEnabled(*list.chkRefund))) return;
            if (!list.cmdSaveRefunded->isEnabled()) return;
            if (!s.did(typeIntoEnabledBox(*list.txtVoucherNum, QStringLiteral("PCV-1"))) ||
                !s.did(typeIntoEnabledBox(*list.txtRefund, refund.format(QStringLiteral("0.00")))))
                return;
            const qsizetype heard = s.clerk.said.size();
            if (!s.did(pressEnabled(*list.cmdSaveRefunded))) return;
            const Money stored = store::claimFigures(kClaims[claim]).refunded;
            if (stored != refund && s.clerk.said.size() == heard)
                s.fail("the refund stored " + stored.format("0.00").toStdString() + " and said nothing");
        });
    }
    void show(std::ostream& os) const override {
        os << "list: " << kClaims[claim].toStdString() << " refunds " << pesos
           << (asShown ? " or as shown" : "");
    }
};

// The payment taken back saved untouched after its claim is looked up again (Enter in "Adm. #"):
// it keeps its own split, tax and amount.
struct BatchSaveUntouched : Step {
    void run(const bool&, Sut& s) const override {
        if (s.batch.cmdSave->text() != QLatin1String("Update")) return;
        const QString claim = s.batch.txtSearch->text().trimmed();
        // The payment taken back: the claim's payment of the listed day that the list no longer shows.
        std::set<int> listed;
        for (int r = 0; r < s.batch.flexMSHList->rowCount(); ++r) {
            const QTableWidgetItem* id = s.batch.flexMSHList->item(r, frmPaymentBatchEntry::cAdmNum);
            const QTableWidgetItem* order = s.batch.flexMSHList->item(r, frmPaymentBatchEntry::cOrder);
            if (id && order && id->text().trimmed() == claim) listed.insert(order->text().toInt());
        }
        const auto stored = [&] {
            const db::Recordset rs = s.hospital.db().query(
                "SELECT ifnull(PaymentOrder, 0), printf('%.2f tax %.2f split %.2f/%.2f/%.2f/%.2f', Amount, "
                "ifnull(Tax, 0), ifnull(RoomBoardAmt, 0), ifnull(DrugAmt, 0), ifnull(OthersAmt, 0), "
                "ifnull(ORAmt, 0)) FROM Medicare.tbMedPayment WHERE IDNum = ? AND ORNumber = ? AND "
                "date(DatePaid) = ?",
                {claim, s.batchOR, s.batch.dtPayment->date().toString(Qt::ISODate)});
            std::map<int, std::string> out;
            for (int r = 0; r < rs.recordCount(); ++r)
                if (!listed.count(rs.at(r, 0).toInt())) out[rs.at(r, 0).toInt()] = rs.at(r, 1).toText().toStdString();
            return out;
        };
        const std::map<int, std::string> before = stored();
        if (before.size() != 1) return;
        s.must(typeEnter(s.batch.txtSearch, claim));
        s.must(pressEnabled(*s.batch.cmdSave));
        const std::map<int, std::string> after = stored();
        const auto kept = after.find(before.begin()->first);
        if (kept != after.end() && kept->second != before.begin()->second)
            RC_FAIL(claim.toStdString() + " order " + std::to_string(before.begin()->first) + ": " +
                    before.begin()->second + " saved untouched as " + kept->second);
        s.check(true);
    }
    void show(std::ostream& os) const override { os << "batch: looks the correction up again, saves untouched"; }
};

void walk(const QString& site) {
    notOffered = {};
    testsupport::checkProperty(6, 14, [site] {
        Sut s(site, kReceipts[*pick(0, 2)], *rc::gen::arbitrary<bool>());
        rc::state::check(true, s,
                         rc::state::gen::execOneOfWithArgs<BatchPost, BatchLookUp, BatchTakeBack,
                                                           BatchCorrect, BatchDelete, SingleEntry, OtherClerk,
                                                           ListNew, ListCorrect, ListDelete, ListRefund,
                                                           BatchSaveUntouched>());
    });
    std::cout << "[ property ] the single entry's steps found New not offered " << notOffered.newPayment
              << " times and Edit " << notOffered.correction << " times; the other clerk's list offered no New "
              << notOffered.otherClerk << " times" << std::endl;
}

TEST(ReceiptOrders, WhatIsLeftReadsOneWayInEveryOrderAtDemo) { walk(QStringLiteral("DEMO")); }
TEST(ReceiptOrders, WhatIsLeftReadsOneWayInEveryOrderAtZek) { walk(QStringLiteral("ZEK")); }
TEST(ReceiptOrders, WhatIsLeftReadsOneWayInEveryOrderAtQel) { walk(QStringLiteral("QEL")); }
TEST(ReceiptOrders, WhatIsLeftReadsOneWayInEveryOrderAtGwa) { walk(QStringLiteral("GWA")); }

// ---- A receipt's bad input, shown in both windows: each case stores the receipt's postings, then
// the batch entry on it says what is left and refuses a payment of 100.00 for 1003, and the single
// entry opened for 1001 says the same and locks its boxes where nothing is left.
struct ReceiptCase {
    const char* name;
    const char* site;
    const char* stored;   // statements run over the hospital of Hospital
    const char* purge;    // a claim purged afterwards, or nullptr
    const char* left;     // what is left of OR200, as both windows show it
    const char* refusal;  // the batch entry's words for 100.00 more, or nullptr when it posts
};

const ReceiptCase kReceiptCases[] = {
    {"UsedUpExactly", "DEMO",
     "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid) VALUES "
     "('1002', 'OR200', 1, 350, 7, '2024-04-02')",
     nullptr, "0.00", "You have already reached the maximum OR Amount!"},
    {"OverdrawnByOlderData", "ZEK",
     "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid) VALUES "
     "('1002', 'OR200', 1, 500, 10, '2024-04-02')",
     nullptr, "-140.00", "You have already reached the maximum OR Amount!"},
    {"PaidOnlyToDoctors", "QEL",
     "UPDATE Medicare.tbMedDoctors SET Payment = 500, OrNumber = 'OR200' WHERE IDNum = '1001' AND DocCode = "
     "'D1'",
     nullptr, "0.00", "You have already reached the maximum OR Amount!"},
    {"PurgedClaimKeepsItsDraw", "GWA",
     "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid) VALUES "
     "('1002', 'OR200', 1, 300, 6, '2024-04-02')",
     "1002", "50.00", "The payment is more than what is left of OR # OR200 (50.00)"},
    {"RoomLeft", "DEMO", "SELECT 1", nullptr, "350.00", nullptr},
};

class ReceiptBadInput : public testing::TestWithParam<ReceiptCase> {};

TEST_P(ReceiptBadInput, BothWindowsSayWhatIsLeftAndPostNoMoreThanThat) {
    const ReceiptCase& k = GetParam();
    Hospital h{QString::fromLatin1(k.site)};
    h.db().executeScript(QString::fromLatin1(k.stored));
    if (k.purge) {
        ASSERT_TRUE(receipt_test::purgeInWindow(QString::fromLatin1(k.purge)));
    }
    const Money before = h.left("OR200");
    testing_support::ScriptedResponder r;
    frmPaymentBatchEntry& b = frmPaymentBatchEntry::instance();
    r.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
        r.expectMessage("Pls make sure that the ORNumber", ui::Answer::Yes);
        ASSERT_TRUE(typeEnter(b.txtPayment, "OR200"));
        EXPECT_EQ(b.txtORAmount->text(), k.left);
        ASSERT_TRUE(typeEnter(b.txtSearch, "1003"));
        ASSERT_TRUE(typeEnter(b.txtRoomBoard, "100"));
        if (k.refusal)
            r.expectMessage(k.refusal);
        else
            r.expectMessage("Are you sure?", ui::Answer::Yes);
        ASSERT_TRUE(pressEnabled(*b.cmdSave));
    });
    ui::showModal(b);
    frmPayment& w = frmPayment::instance();
    r.expectModal("frmPaymentList", receipt_test::newFromList());
    r.expectModal("frmPayment", [&](QDialog&) {
        ASSERT_TRUE(receipt_test::pickPaymentDay(QDate(2024, 4, 5)));
        ASSERT_TRUE(typeEnter(w.txtPayment, "OR200"));
        EXPECT_EQ(w.txtORAmount->text(), h.left("OR200").format(QStringLiteral("#######0.00")));
        EXPECT_EQ(w.txtRoomBoard->isReadOnly(), h.left("OR200") <= Money{});
        EXPECT_EQ(w.cmdAutoAllocate->isEnabled(), h.left("OR200") > Money{});
    });
    ui::showModal(receipt_test::paymentListOf("1001"));
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(h.left("OR200"), k.refusal ? before : before - Money::fromPesos(100));
}

INSTANTIATE_TEST_SUITE_P(Receipts, ReceiptBadInput, testing::ValuesIn(kReceiptCases),
                         [](const auto& c) { return std::string(c.param.name); });

// A payment taken back for correction and left (another claim looked up, or another row taken
// back) stays drawn and listed: OR200, used up by 1002's 350.00 and 1001's doctor's 150.00, takes
// nothing for 1001; the correction taken back again and put back at less gives the difference back.
TEST(ReceiptTakeBack, ALeftCorrectionStaysDrawnUntilItIsStored) {
    Hospital h{QStringLiteral("DEMO")};
    h.storedPayment("1002", "OR200", 1, 350, 0, QDate::currentDate().toString(Qt::ISODate) + " 00:00:00");
    h.storedPayment("1003", "OR100", 1, 100, 2, QDate::currentDate().toString(Qt::ISODate) + " 00:00:00");
    testing_support::ScriptedResponder r;
    frmPaymentBatchEntry& b = frmPaymentBatchEntry::instance();
    r.expectModal("frmPaymentBatchEntry", [&](QDialog&) {
        r.expectMessage("Pls make sure that the ORNumber", ui::Answer::Yes);
        ASSERT_TRUE(typeEnter(b.txtPayment, "OR200"));
        ASSERT_EQ(b.flexMSHList->rowCount(), 1);
        r.expectMessage("Do you want to update this patient?", ui::Answer::Yes);
        ASSERT_TRUE(doubleClickShownCell(*b.flexMSHList, 0, frmPaymentBatchEntry::cAdmNum));
        EXPECT_EQ(b.cmdSave->text(), "Update");
        EXPECT_EQ(b.txtORAmount->text(), "0.00");
        ASSERT_TRUE(typeEnter(b.txtSearch, "1001"));  // another claim: the correction is left
        EXPECT_EQ(b.cmdSave->text(), "&Save");
        EXPECT_EQ(b.flexMSHList->rowCount(), 1);
        ASSERT_TRUE(typeEnter(b.txtRoomBoard, "100"));
        EXPECT_EQ(b.txtORAmount->text(), "0.00");
        r.expectMessage("You have already reached the maximum OR Amount!");
        ASSERT_TRUE(pressEnabled(*b.cmdSave));
        // Taken back again and put back at 300.00: 50.00 comes back to the receipt.
        r.expectMessage("Do you want to update this patient?", ui::Answer::Yes);
        ASSERT_TRUE(doubleClickShownCell(*b.flexMSHList, 0, frmPaymentBatchEntry::cAdmNum));
        ASSERT_TRUE(typeEnter(b.txtRoomBoard, "400"));
        r.expectMessage("The payment is more than what is left of OR # OR200 (350.00)");
        ASSERT_TRUE(pressEnabled(*b.cmdSave));
        ASSERT_TRUE(typeEnter(b.txtRoomBoard, "300"));
        r.expectMessage("Are you sure?", ui::Answer::Yes);
        ASSERT_TRUE(pressEnabled(*b.cmdSave));
        EXPECT_EQ(b.txtORAmount->text(), "50.00");
    });
    ui::showModal(b);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(h.left("OR200"), Money::fromPesos(50));
}

// Another row deleted while a payment is taken back for correction: the list read again keeps the
// payment taken back out of it (it is in the boxes, and would otherwise be listed twice), and the
// correction goes on. OR200: 1002 paid 100.00 and 1003 50.00 today; 1002 taken back, 1003 deleted,
// 1002 put back at 120.00.
TEST(ReceiptTakeBack, ADeleteOfAnotherRowKeepsThePaymentTakenBackOutOfTheList) {
    Hospital h{QStringLiteral("DEMO")};
    const QString today = QDate::currentDate().toString(Qt::ISODate) + " 00:00:00";
    h.storedPayment("1002", "OR200", 1, 100, 0, today);
    h.storedPayment("1003", "OR200", 1, 50, 0, today);
    Clerk clerk;
    clerk.scripts["frmDeletePassword"] = [](QDialog& dialog) {
        auto& p = static_cast<rights::frmDeletePassword&>(dialog);
        ASSERT_TRUE(typeIntoEnabledBox(*p.txtUserID, "SUPER1"));
        ASSERT_TRUE(typeIntoEnabledBox(*p.txtPassword, "super1"));
        EXPECT_TRUE(pressEnabled(*p.cmdEnter));
    };
    frmPaymentBatchEntry& b = receipt_test::batchOn("OR200");
    ASSERT_EQ(b.flexMSHList->rowCount(), 2);
    const auto rowOf = [&](const char* idNum) {
        for (int r = 0; r < b.flexMSHList->rowCount(); ++r)
            if (b.flexMSHList->item(r, frmPaymentBatchEntry::cAdmNum)->text().trimmed() == idNum) return r;
        return -1;
    };
    ASSERT_TRUE(doubleClickShownCell(*b.flexMSHList, rowOf("1002"), frmPaymentBatchEntry::cAdmNum));
    ASSERT_EQ(b.cmdSave->text(), "Update");
    ASSERT_TRUE(clickShownCell(*b.flexMSHList, rowOf("1003"), frmPaymentBatchEntry::cAdmNum));
    ASSERT_TRUE(pressEnabled(*b.cmdDelete));
    EXPECT_EQ(b.cmdSave->text(), "Update");
    EXPECT_EQ(b.flexMSHList->rowCount(), 0) << "1002's payment, taken back, is listed again";
    EXPECT_EQ(b.txtORAmount->text(), "250.00");  // 500.00 less the doctor's 150.00 and 1002's 100.00
    ASSERT_TRUE(typeEnter(b.txtRoomBoard, "120"));
    ASSERT_TRUE(pressEnabled(*b.cmdSave));
    EXPECT_TRUE(pressEnabled(*b.cmdCancel));
    EXPECT_EQ(h.left("OR200"), Money::fromPesos(230)) << clerk.said.join(" | ").toStdString();
    EXPECT_EQ(
        h.db().query("SELECT count(*) FROM Medicare.tbMedPayment WHERE ORNumber = 'OR200'").at(0, 0).toInt(),
        1);
}

// Two clerks on one receipt: the single entry read 350.00 left of OR200; another clerk posts
// 300.00 on it meanwhile at his own workstation; the 100.00 typed is refused at the save with what is left now, and
// nothing is stored. The doctors' window refuses a receipt the cashier never booked before the
// supervisor is asked.
TEST(ReceiptTwoClerks, TheSaveReadsWhatIsLeftAgainAndTheDoctorsWindowWantsABookedReceipt) {
    Hospital h{QStringLiteral("DEMO")};
    testing_support::SecondWorkstation other(h.context(), h.folder(), QStringLiteral("CLERK2"),
                                             [](db::ProcedureRegistry& r) { registerPaymentProcedures(r); });
    testing_support::ScriptedResponder r;
    frmPayment& w = frmPayment::instance();
    r.expectModal("frmPaymentList", receipt_test::newFromList());
    r.expectModal("frmPayment", [&](QDialog&) {
        ASSERT_TRUE(receipt_test::pickPaymentDay(QDate(2024, 4, 5)));
        ASSERT_TRUE(typeEnter(w.txtPayment, "OR200"));
        EXPECT_EQ(w.txtORAmount->text(), "350.00");
        ASSERT_TRUE(typeIntoEnabledBox(*w.txtRoomBoard, "100"));
        bool offered = false;
        ASSERT_TRUE(postAtOtherWorkstation(other, "1002", "OR200", 300, QDate(2024, 4, 3), offered));
        ASSERT_TRUE(offered);
        ASSERT_EQ(h.left("OR200"), Money::fromPesos(50));
        r.expectMessage("The payment is more than what is left of OR # OR200 (50.00)");
        ASSERT_TRUE(pressEnabled(*w.cmdSave));
        // The store refuses it too, inside its write, whoever asks.
        EXPECT_THROW(store::postPayment(posting("1003", "OR200", 100), {QStringLiteral("CLERK3"), {}}),
                     db::DbError);
    });
    ui::showModal(receipt_test::paymentListOf("1003"));
    EXPECT_EQ(h.left("OR200"), Money::fromPesos(50));

    // The doctors' window from the payment entry, with a receipt typed there and never looked up.
    frmDoctorListPatient& d = frmDoctorListPatient::instance();
    r.expectModal("frmPaymentList", receipt_test::newFromList());
    r.expectModal("frmPayment", [&](QDialog&) {
        ASSERT_TRUE(receipt_test::pickPaymentDay(QDate(2024, 4, 5)));
        ASSERT_TRUE(typeIntoEnabledBox(*w.txtPayment, "OR999"));
        ASSERT_TRUE(pressEnabled(*w.cmdDoctorsPayment));
        EXPECT_TRUE(pressEnabled(*w.cmdCancel));
    });
    r.expectModal("frmDoctorListPatient", [&](QDialog&) {
        ASSERT_TRUE(pressEnabled(*d.cmdAddPayment));
        ASSERT_TRUE(typeIntoShownCell(*d.gridDoctors, 1, frmDoctorListPatient::cPayment, "100"));
        r.expectMessage("OR Number does not exists!");
        ASSERT_TRUE(pressEnabled(*d.cmdSave));
    });
    ui::showModal(receipt_test::paymentListOf("1001"));
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(
        h.db().query("SELECT count(*) FROM Medicare.tbMedDoctors WHERE OrNumber = 'OR999'").at(0, 0).toInt(),
        0);
}

// Every stored payment's split adds up to what it paid: its amount and its tax, where the amount
// leaves the tax out. A correction that stored another payment's split, or a split a window would
// refuse (a part below nothing), shows here.
std::optional<std::string> storedSplitsWrong(db::Connection& conn, const QString& site) {
    const bool holdsTax = db::paymentAmountHoldsTax(site);
    const db::Recordset rs = conn.query(
        "SELECT IDNum, ORNumber, PaymentOrder, ifnull(Amount, 0), ifnull(Tax, 0), ifnull(RoomBoardAmt, 0), "
        "ifnull(DrugAmt, 0), ifnull(OthersAmt, 0), ifnull(ORAmt, 0) FROM Medicare.tbMedPayment");
    for (int r = 0; r < rs.recordCount(); ++r) {
        Money split;
        for (int k = 5; k < 9; ++k) {
            const Money part = Money::fromPesos(rs.at(r, k).toDouble());
            if (part < Money{}) return "a split part below nothing on " + rs.at(r, 0).toText().toStdString();
            split += part;
        }
        const Money paid = Money::fromPesos(rs.at(r, 3).toDouble()) +
                           (holdsTax ? Money{} : Money::fromPesos(rs.at(r, 4).toDouble()));
        if (split != paid)
            return QStringLiteral("%1 %2/%3 paid %4, split %5")
                .arg(rs.at(r, 0).toText(), rs.at(r, 1).toText(), rs.at(r, 2).toText(), paid.format("0.00"),
                     split.format("0.00"))
                .toStdString();
    }
    return std::nullopt;
}

}  // namespace
