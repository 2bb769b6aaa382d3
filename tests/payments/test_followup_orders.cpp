// The follow-up windows driven in generated orders of a clerk's steps: the insurer's receipt and
// return of one claim, the petty cash voucher of its refund, its doctors' service dates, the
// patient's benefit list and account, and the purge of the patient's other paid claim. After every
// step the stored dates keep the order the insurer had the claim in (transmitted, received,
// returned), a window opened again shows what is stored, no voucher is printed for more than the
// refund recorded, no service date after today or before the admission is stored, Form II reads the
// first and last of the dates stored, and the year's days read alike wherever they are shown.

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>

#include <QtTest/QTest>

#include "PaymentsFixture.h"
#include "ReceiptClerk.h"
#include "computation/procedures.h"
#include "payments/frmBenefitList.h"
#include "payments/frmDeferredClaims.h"
#include "payments/frmDoctorServices.h"
#include "payments/frmMemberAccount.h"
#include "payments/frmPHICReceived.h"
#include "payments/frmPatientAccount.h"
#include "payments/frmPettyCash.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "shared/MemberLookups.h"
#include "support/ClerkReach.h"
#include "support/GoingOnClerk.h"
#include "support/Property.h"
#include <gtest/gtest.h>
#include <rapidcheck/state.h>

// Named: the test program is built as one unit, beside other files' Sut and Step.
namespace followup_orders {

using payments::followup::frmBenefitList;
using payments::followup::frmDeferredClaims;
using payments::followup::frmDoctorServices;
using payments::followup::frmMemberAccount;
using payments::followup::frmPatientAccount;
using payments::followup::frmPettyCash;
using payments::followup::frmPHICReceived;
using testsupport::pick;

const QDateTime kToday(QDate(2024, 12, 30), QTime(13, 20));
// The day the claim was transmitted, where it was.
const QDate kSent(2024, 3, 6);
// The day claim 1001's stay began.
const QDate kAdmitted(2024, 3, 1);

// The patient's year besides claim 1001 (4 days): 1005, 10 days, paid in full, and 1004, 3 days
// under OWWA, whose days count against OWWA's allowance, not the insurer's own.
const char* const kOtherStays = R"(
    INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
      ('1004', 'H1', '2024-05-01 08:00:00', '2024-05-04 08:00:00'),
      ('1005', 'H1', '2024-04-01 08:00:00', '2024-04-11 08:00:00');
    INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, AdmDate, DcrDate, MemberNumber,
                                       MemberType) VALUES
      ('1004', 'H1', 'O''BRIEN', 'ANA', 'REYES', '2024-05-01 08:00:00', '2024-05-04 08:00:00', '12-345', '3'),
      ('1005', 'H1', 'O''BRIEN', 'ANA', 'REYES', '2024-04-01 08:00:00', '2024-04-11 08:00:00', '12-345', '1');
    INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) VALUES ('1005', 200, 300, 0, 0);
    INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RevenueID, Amount) VALUES
      ('1005', '2024-04-11 07:00:00', 'SS', 500);
    INSERT INTO Medicare.tbMedPayment (IDNum, Amount, ORNumber) VALUES ('1005', 2400, 'OR9');
)";
// The insurer's own days of the year before claim 1001: 1005's, kept when it is purged.
const int kConsumedBefore1001 = 10;

// Claim 1001 of the payments' hospital at a site, transmitted or not, with a refund of 100.00
// recorded or none.
struct Sut : payments_test::PaymentsFixture {
    QTemporaryDir program;
    testing_support::GoingOnClerk clerk;
    bool transmitted;
    bool refunded;
    bool printed = false;
    // Whether a voucher was ever printed: only then is one stored.
    bool voucherPrinted = false;
    // The entry window's doctors grid the services window is opened with: D1 and D2.
    ui::EntryGrid doctors;
    Sut(const QString& site, bool sent, bool refund) : transmitted(sent), refunded(refund) {
        atSite(site);
        computation::registerProcedures(db().procedures());
        db().executeScript(kOtherStays);
        doctors.setCols(8);
        doctors.setRows(17);
        doctors.setTextMatrix(1, 1, QStringLiteral("D1"));
        doctors.setTextMatrix(2, 1, QStringLiteral("D2"));
        db().setClock([] { return kToday; });
        QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR), QDir(program.path()).filePath(QStringLiteral("Reports")));
        context().programFolder = program.path();
        db().execute("UPDATE Medicare.tbMedPatient SET TransDate = ?, isRefunded = ?, TotalRefunded = ? "
                     "WHERE IDNum = '1001'",
                     {sent ? db::Value(kSent.startOfDay().addSecs(9 * 3600)) : db::Value(), refund ? 1 : 0,
                      refund ? db::Value(100.0) : db::Value()});
        clerk.scripts["frmView2"] = [this](QDialog&) { printed = true; };
    }
    QDate stored(const char* column) {
        return db::dateTimeOrInvalid(
                   db().query(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = '1001'")
                                  .arg(QLatin1String(column)))
                       .at(0, 0))
            .date();
    }
    // What holds after every step.
    void holds() {
        const QDate sent = stored("TransDate");
        const QDate received = stored("PHICReceived");
        const QDate returned = stored("RTHDate");
        if (received.isValid()) {
            RC_ASSERT(sent.isValid());
            RC_ASSERT(received >= sent);
        }
        if (returned.isValid()) {
            RC_ASSERT(sent.isValid());
            RC_ASSERT(returned >= sent);
            RC_ASSERT(!received.isValid() || returned >= received);
        }
        // No service date after today or before the admission, and Form II reads the first and last
        // of the dates stored.
        RC_ASSERT(db().query("SELECT count(*) FROM Medicare.tbMedicOutDischarges WHERE date(DateDischarges) > ? "
                             "OR date(DateDischarges) < ?",
                             {kToday.date().toString(Qt::ISODate), kAdmitted.toString(Qt::ISODate)})
                      .at(0, 0)
                      .toInt() == 0);
        const db::Recordset span = db().query(
            "SELECT min(date(DateDischarges)), max(date(DateDischarges)) FROM Medicare.tbMedicOutDischarges WHERE "
            "IDNum = '1001'");
        const auto formTwo = [](const QString& text) {
            return QDate::fromString(text.section(' ', 0, 0), "M/d/yyyy");
        };
        RC_ASSERT(formTwo(shared::GetFirstOutDischargeDate("1001")) ==
                  QDate::fromString(span.at(0, 0).toText(), Qt::ISODate));
        RC_ASSERT(formTwo(shared::GetLastOutDischargeDate("1001")) ==
                  QDate::fromString(span.at(0, 1).toText(), Qt::ISODate));
        // A voucher is stored only once one was printed within the refund recorded.
        RC_ASSERT(db().query("SELECT count(*) FROM Medicare.tbMedPettyCash WHERE IDNum = '1001'").at(0, 0).toInt() ==
                  (voucherPrinted ? 1 : 0));
        // The year's days before claim 1001 as the case-rate window shows them and as the
        // computations check their limits, and the patient's whole year as his account counts it.
        RC_ASSERT(shared::GetConsumedDays("H1", shared::IsPHICMemberPatient("1001"), "1001") ==
                  QString::number(kConsumedBefore1001));
        RC_ASSERT(shared::GetConfinementDaysUsed("H1", QString(), false, "1001") == kConsumedBefore1001);
        RC_ASSERT(shared::GetConfinementDaysUsed("H1", QString(), true, "1001") == 3);
        RC_ASSERT(shared::GetConfinementDaysUsed("H1", QString(), false) == kConsumedBefore1001 + 4);
    }
    // A doctor's service dates as stored, "MM/dd/yyyy" in their order.
    QStringList serviceDates(const QString& doctor) {
        const db::Recordset rs = db().query(
            "SELECT strftime('%m/%d/%Y', DateDischarges) FROM Medicare.tbMedicOutDischarges WHERE IDNum = "
            "'1001' "
            "AND DocID = ? ORDER BY OrderNum",
            {doctor});
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) out << rs.at(r, 0).toText();
        return out;
    }
    frmDoctorServices& openServices() {
        auto& w = frmDoctorServices::instance();
        w.setIdNum(QStringLiteral("1001"));
        w.setGrdDoctors(&doctors);
        w.show();
        return w;
    }
};

// The dates a tab of the services window shows.
QStringList shownDates(const frmDoctorServices& w, int tab) {
    QStringList out;
    const QTableWidget* g = w.grdDoctor[tab];
    for (int r = 0; r < g->rowCount(); ++r)
        if (const QTableWidgetItem* item = g->item(r, 1); item && !item->text().trimmed().isEmpty())
            out << item->text().trimmed();
    return out;
}

struct Model {};
using Step = rc::state::Command<Model, Sut>;

// The receipt window: a day picked and saved; opened again, it shows the receipt stored.
struct Receive : Step {
    int offset = *pick(-10, 40);
    void run(const Model&, Sut& s) const override {
        auto& w = frmPHICReceived::instance();
        w.setIdNum(QStringLiteral("1001"));
        w.show();
        RC_ASSERT(testing_support::pickDayInEnabledPicker(*w.dtReceived, kSent.addDays(offset)));
        RC_ASSERT(testing_support::pressEnabled(*w.cmdSave));
        w.close();
        s.holds();
        w.show();
        const QDate received = s.stored("PHICReceived");
        RC_ASSERT(w.dtReceived->date() == (received.isValid() ? received : kToday.date()));
        w.close();
    }
    void show(std::ostream& os) const override { os << "receipt picked " << offset << " days after the transmittal"; }
};

// The return window: a day picked and saved (or refused, then closed).
struct Return : Step {
    int offset = *pick(-10, 40);
    void run(const Model&, Sut& s) const override {
        auto& w = frmDeferredClaims::instance();
        w.setIdNum(QStringLiteral("1001"));
        bool steps = false;
        s.clerk.scripts["frmDeferredClaims"] = [&](QDialog&) {
            steps = testing_support::pickDayInEnabledPicker(*w.dtReturned, kSent.addDays(offset)) &&
                    testing_support::pressEnabled(*w.cmdSave);
            if (w.isVisible()) testing_support::pressEnabled(*w.cmdClose);
        };
        ui::showModal(w);
        RC_ASSERT(steps);
        s.holds();
        // Opened again, the window shows the return stored, or today's date where none is.
        const QDate returned = s.stored("RTHDate");
        bool shows = false;
        s.clerk.scripts["frmDeferredClaims"] = [&](QDialog&) {
            shows = w.dtReturned->date() == (returned.isValid() ? returned : kToday.date()) &&
                    w.cmdSave->text() == (returned.isValid() ? QStringLiteral("&Update") : QStringLiteral("&Save"));
            testing_support::pressEnabled(*w.cmdClose);
        };
        ui::showModal(w);
        RC_ASSERT(shows);
    }
    void show(std::ostream& os) const override { os << "return picked " << offset << " days after the transmittal"; }
};

// The petty cash voucher of the claim: an amount typed, Save & Print pressed.
struct Voucher : Step {
    int choice = *pick(0, 4);
    QString amount() const {
        static const char* const amounts[] = {"0", "100.00", "100.01", "5000"};
        return QString::fromLatin1(amounts[choice]);
    }
    void run(const Model&, Sut& s) const override {
        auto& w = frmPettyCash::instance();
        w.show();
        RC_ASSERT(testing_support::typeEnterIntoEnabledBox(*w.txtSearch, QStringLiteral("1001")));
        RC_ASSERT(testing_support::typeIntoEnabledBox(*w.txtDateofPayment, QStringLiteral("05/02/2024")));
        RC_ASSERT(testing_support::typeIntoEnabledBox(*w.txtRefund, amount()));
        s.printed = false;
        RC_ASSERT(testing_support::pressEnabled(*w.cmdSavePrint));
        w.close();
        // Printed only within the refund recorded, and then stored.
        const double asked = amount().toDouble();
        RC_ASSERT(s.printed == (s.refunded && asked <= 100.0));
        if (s.printed) RC_ASSERT(w.Amount() <= 100.0);
        s.voucherPrinted = s.voucherPrinted || s.printed;
        s.holds();
        // Opened again on the claim, the window shows the voucher stored and the refund recorded.
        w.show();
        RC_ASSERT(testing_support::typeEnterIntoEnabledBox(*w.txtSearch, QStringLiteral("1001")));
        // The date box's mask shows "//" when it holds no date.
        QString paid = w.txtDateofPayment->text();
        const bool shownAsStored =
            s.voucherPrinted ? paid == QStringLiteral("05/02/2024") : paid.remove(u'/').trimmed().isEmpty();
        RC_ASSERT(shownAsStored);
        if (s.refunded) RC_ASSERT(w.txtRefund->text() == QStringLiteral("100.00"));
        w.close();
    }
    void show(std::ostream& os) const override { os << "voucher of " << amount().toStdString(); }
};

// The services window: a date typed below a doctor's dates, Save pressed. A day after today or
// before the admission is refused with words and stores nothing; opened again, the window shows
// what is stored.
struct Services : Step {
    int tab = *pick(0, 2);
    int day = *pick(0, 8);
    QDate date() const {
        // Days of the year up to today and after it, and the days around the admission.
        static const int offsets[] = {-200, -30, -1, 0, 1, 3};
        if (day == 6) return kAdmitted.addDays(-1);
        if (day == 7) return kAdmitted;
        return kToday.date().addDays(offsets[day]);
    }
    void run(const Model&, Sut& s) const override {
        const QString doctor = tab == 0 ? QStringLiteral("D1") : QStringLiteral("D2");
        const QStringList before = s.serviceDates(doctor);
        auto& w = s.openServices();
        RC_ASSERT(w.tabDoctor(tab) == doctor);
        w.SSTab->setCurrentIndex(tab);
        QTableWidget* g = w.grdDoctor[tab];
        g->setCurrentCell(g->rowCount() - 1, 1);
        RC_ASSERT(w.txtDate[tab]->isVisible());
        if (!w.txtDate[tab]->text().trimmed().isEmpty()) QTest::keyClick(w.txtDate[tab], Qt::Key_Return);
        RC_ASSERT(testing_support::typeIntoEnabledBox(*w.txtDate[tab],
                                                      date().toString(QStringLiteral("MM/dd/yyyy"))));
        s.clerk.said.clear();
        RC_ASSERT(testing_support::pressEnabled(*w.cmdSave));
        const bool refused = date() > kToday.date() || date() < kAdmitted;
        RC_ASSERT(w.isVisible() == refused);
        RC_ASSERT(s.clerk.heard("is after today") == (date() > kToday.date()));
        RC_ASSERT(s.clerk.heard("is before the admission") == (date() < kAdmitted));
        if (w.isVisible()) w.close();
        RC_ASSERT(s.serviceDates(doctor) ==
                  (refused ? before : before + QStringList{date().toString("MM/dd/yyyy")}));
        s.holds();
        // Opened again, every tab shows what is stored (Form II reads the same dates: holds()).
        s.openServices();
        for (int k = 0; k < 2; ++k) RC_ASSERT(shownDates(w, k) == s.serviceDates(w.tabDoctor(k)));
        w.close();
    }
    void show(std::ostream& os) const override {
        os << "service date " << date().toString(Qt::ISODate).toStdString() << " for doctor " << tab + 1;
    }
};

// The benefit list of claim 1001: it lists the insurer's own stays of the year besides the claim,
// and its Consumed is what the case-rate window shows.
struct Benefits : Step {
    void run(const Model&, Sut& s) const override {
        auto& w = frmBenefitList::instance();
        w.setIdNum(QStringLiteral("1001"));
        w.setHospNum(QStringLiteral("H1"));
        w.setMemberNum(QStringLiteral("12-345"));
        w.show();
        QStringList listed;
        for (int r = 0; r < w.grdBenefits->rowCount(); ++r)
            if (const QTableWidgetItem* item = w.grdBenefits->item(r, 1); item && !item->text().isEmpty())
                listed << item->text();
        RC_ASSERT(listed == QStringList{QStringLiteral("1005")});
        RC_ASSERT(w.txtConsumed->text() == QString::number(kConsumedBefore1001));
        RC_ASSERT(testing_support::pressEnabled(*w.cmdClose));
        s.holds();
    }
    void show(std::ostream& os) const override { os << "benefit list of 1001"; }
};

// The patient's account from the first of the year: its total is the year's count of the insurer's
// own days, and its list shows every stay that total counts (the OWWA claim listed beside them).
struct Account : Step {
    void run(const Model&, Sut& s) const override {
        auto& w = frmPatientAccount::instance();
        w.setHospNum(QString());
        w.show();
        RC_ASSERT(testing_support::pickDayInEnabledPicker(*w.dtpStartDate, QDate(2024, 1, 1)));
        RC_ASSERT(testing_support::typeIntoEnabledBox(*w.txtSearch, QStringLiteral("H1")));
        RC_ASSERT(testing_support::pressEnabled(*w.cmdSearch));
        QStringList listed;
        int ownDays = 0;
        for (int r = 0; r < w.grdAccountList->rowCount(); ++r) {
            const QString id = w.grdAccountList->item(r, 0)->text();
            listed << id;
            if (id != QLatin1String("1004")) ownDays += w.grdAccountList->item(r, 4)->text().toInt();
        }
        RC_ASSERT(listed == (QStringList{"1001", "1005", "1004"}));
        RC_ASSERT(w.lblTotal->text() == QString::number(kConsumedBefore1001 + 4));
        RC_ASSERT(ownDays == kConsumedBefore1001 + 4);
        RC_ASSERT(testing_support::pressEnabled(*w.cmdExit));
        s.holds();
    }
    void show(std::ostream& os) const override { os << "patient account of H1"; }
};

// The member's account from the first of the year, found by his number: it lists the family's
// stays as the patient's account does and its total counts the insurer's own days of them.
struct MemberAccount : Step {
    void run(const Model&, Sut& s) const override {
        auto& w = frmMemberAccount::instance();
        w.show();
        RC_ASSERT(testing_support::pickDayInEnabledPicker(*w.dtpStartDate, QDate(2024, 1, 1)));
        w.cmbSearch->setCurrentIndex(2);
        RC_ASSERT(testing_support::typeIntoEnabledBox(*w.txtSearch, QStringLiteral("12-345")));
        RC_ASSERT(testing_support::pressEnabled(*w.cmdSearch));
        RC_ASSERT(w.currentKey() == QStringLiteral("12-345"));
        QStringList listed;
        for (int r = 0; r < w.grdAccountList->rowCount(); ++r) listed << w.grdAccountList->item(r, 0)->text();
        listed.sort();
        RC_ASSERT(listed == (QStringList{"1001", "1004", "1005"}));
        RC_ASSERT(w.lblTotal->text() == QString::number(kConsumedBefore1001 + 4));
        w.close();
        s.holds();
    }
    void show(std::ostream& os) const override { os << "member account of 12-345"; }
};

// The patient's other claim, paid in full, purged in the purging window: its days stay used.
struct Purge : Step {
    void run(const Model&, Sut& s) const override {
        if (s.db()
                .query("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1005'")
                .at(0, 0)
                .toInt() == 0)
            return;
        RC_ASSERT(receipt_test::purgeInWindow(QStringLiteral("1005")));
        s.holds();
    }
    void show(std::ostream& os) const override { os << "purge of 1005"; }
};

void walk(const QString& site) {
    testsupport::checkProperty(15, 12, [site] {
        Sut s(site, *rc::gen::arbitrary<bool>(), *rc::gen::arbitrary<bool>());
        rc::state::check(Model{}, s,
                         rc::state::gen::execOneOfWithArgs<Receive, Return, Voucher, Services, Benefits,
                                                           Account, MemberAccount, Purge>());
    });
}

}  // namespace followup_orders

TEST(FollowupOrders, TheFollowupWindowsKeepTheirRulesAndTheYearsDaysInEveryOrderAtDemo) {
    followup_orders::walk(QStringLiteral("DEMO"));
}
TEST(FollowupOrders, TheFollowupWindowsKeepTheirRulesAndTheYearsDaysInEveryOrderAtZek) {
    followup_orders::walk(QStringLiteral("ZEK"));
}
TEST(FollowupOrders, TheFollowupWindowsKeepTheirRulesAndTheYearsDaysInEveryOrderAtGwa) {
    followup_orders::walk(QStringLiteral("GWA"));
}
