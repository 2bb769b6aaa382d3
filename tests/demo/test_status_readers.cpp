// Every paid case-rate claim of the default demo hospital, and of the same demo at site ZEK, reads
// one payment status wherever a clerk meets it: the payment list and the reason window of the
// claim (the reason window's balance or refund to the centavo), the batch list of each receipt that
// paid it, the paid-claim lists, the refundable lists, the payment-status lists, the deductions and
// payment list and the purge's categories. Each of these readers is one row of a table; a further
// reader is one more row. Over the same demo, every claim is listed under the status the one rule
// gives it in each list that sorts claims by status (each member type and every one at once), and
// each search box finds every name with an "ñ".

#include <QDate>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "claimprint/procedures.h"
#include "demo/DemoHospital.h"
#include "payments/frmPaymentList.h"
#include "payments/frmReason.h"
#include "payments/payment_store.h"
#include "payments/procedures.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "reference/PurgeCategories.h"
#include "reference/procedures.h"
#include "reportviewer/procedures.h"
#include "rights/user_store.h"
#include "shared/AppContext.h"
#include "shared/ClaimDates.h"
#include "shared/HospitalSettings.h"
#include "shared/Money.h"
#include "shared/procedures.h"
#include "support/DemoSignedIn.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace {

// What a reader says of a claim. A list that shows only the over-paid claims says of a claim it
// leaves out only that it is not over-paid; a window with no status chosen says nothing.
enum class Read { Under, Full, Over, NotOver, Nothing };

const char* word(Read r) {
    switch (r) {
        case Read::Under:
            return "Under Paid";
        case Read::Full:
            return "Fully Paid";
        case Read::Over:
            return "Over Paid";
        case Read::NotOver:
            return "not Over Paid";
        case Read::Nothing:
            break;
    }
    return "no status";
}

bool agree(Read a, Read b) {
    if (a == Read::Nothing || b == Read::Nothing) return false;
    if (a == b) return true;
    if (a == Read::NotOver) return b != Read::Over;
    if (b == Read::NotOver) return a != Read::Over;
    return false;
}

Read byBalance(double balance) {
    return balance > 0.004 ? Read::Under : balance < -0.004 ? Read::Over : Read::Full;
}

Read byWord(const QString& status) {
    if (status.startsWith(QLatin1String("Under"))) return Read::Under;
    if (status.startsWith(QLatin1String("Over"))) return Read::Over;
    return Read::Full;
}

// A demo hospital opened as the program opens it, its billing clerk signed in, with what the
// payment lists and reports read loaded.
class StatusDemo : public testing_support::DemoSignedIn {
  public:
    explicit StatusDemo(const QString& site) : DemoSignedIn(site) {
        db::Connection& c = db();
        payments::registerPaymentProcedures(c.procedures());
        reference::registerMaintenanceProcedures(c.procedures());
        claimprint::registerClaimPrintProcedures(c.procedures());
    }
};

// Every period argument takes in the whole demo.
const QString kFrom = QStringLiteral("01/01/2000");
QString until(const StatusDemo& d) { return d.today.addYears(1).toString(QStringLiteral("MM/dd/yyyy")); }

// Every reading a reader gives: a claim a list shows twice (paid under two receipts) is read twice.
using Verdicts = std::vector<std::pair<QString, Read>>;
struct Reader {
    const char* name;
    std::function<Verdicts(StatusDemo&, const QStringList& claims)> read;
    // A reader of the claim's balance column counts a refund given back as the payment list's
    // balance does, so an over-payment refunded whole reads settled there, not over paid.
    bool readsTheBalance = false;
};

Read optionsRead(const QRadioButton* under, const QRadioButton* full, const QRadioButton* over) {
    return under->isChecked()  ? Read::Under
           : over->isChecked() ? Read::Over
           : full->isChecked() ? Read::Full
                               : Read::Nothing;
}

const Reader kReaders[] = {
    {"payment list",
     [](StatusDemo&, const QStringList& claims) {
         Verdicts out;
         payments::frmPaymentList& w = payments::frmPaymentList::instance();
         for (const QString& id : claims) {
             w.setIdNum(id);
             w.show();  // the window reads the claim as it opens
             out.emplace_back(id, optionsRead(w.optUnder, w.optFull, w.optOver));
             w.hide();
         }
         return out;
     }},
    {"reason window",
     [](StatusDemo&, const QStringList& claims) {
         Verdicts out;
         payments::followup::frmReason& w = payments::followup::frmReason::instance();
         for (const QString& id : claims) {
             w.setIdNum(id);
             w.show();
             out.emplace_back(id, optionsRead(w.optUnderPaid, w.optFullyPaid, w.optOverPaid));
             w.hide();
         }
         return out;
     }},
    // The reason window's third figure is the payment list's balance: what is owed, or for an
    // over-paid claim the refund still owed, as a positive amount. A figure off the one rule reads as
    // no status, so that it is named.
    {"reason window's balance or refund",
     [](StatusDemo&, const QStringList& claims) {
         Verdicts out;
         payments::followup::frmReason& w = payments::followup::frmReason::instance();
         for (const QString& id : claims) {
             w.setIdNum(id);
             w.show();
             const payments::store::ClaimFigures f = payments::store::claimFigures(id);
             const qint64 balance =
                 db::claimBalanceCentavos(f.amount.centavos(), f.paid.centavos(), f.refunded.centavos());
             const qint64 shown = shared::Money::parse(w.lblBalance->text())
                                      .value_or(shared::Money::fromPesos(-1e9))
                                      .centavos();
             const qint64 signedShown = w.optOverPaid->isChecked() ? -shown : shown;
             out.emplace_back(id, signedShown == balance ? byBalance(static_cast<double>(balance) / 100.0)
                                                         : Read::Nothing);
             w.hide();
         }
         return out;
     },
     true},
    {"batch list of each receipt",
     [](StatusDemo& d, const QStringList& claims) {
         Verdicts out;
         const db::Recordset days = d.db().query(QStringLiteral(
             "SELECT DISTINCT ORNumber, strftime('%m/%d/%Y', DatePaid) FROM Medicare.tbMedPayment"));
         for (int r = 0; r < days.recordCount(); ++r) {
             const db::Recordset rows = d.db().call(QStringLiteral("Medicare..Medic_LoadListORPayment"),
                                                    {days.at(r, 0).toText(), days.at(r, 1).toText()});
             for (int k = 0; k < rows.recordCount(); ++k) {
                 const QString id = rows.at(k, "Adm #").toText();
                 if (!claims.contains(id)) continue;
                 out.emplace_back(id, byWord(rows.at(k, "Status").toText()));
             }
         }
         return out;
     }},
    {"paid-claim lists",
     [](StatusDemo& d, const QStringList& claims) {
         Verdicts out;
         const std::pair<const char*, Read> lists[] = {{"MedicRep_GetPaymentUnderPaid", Read::Under},
                                                       {"MedicRep_GetPaymentFullyPaid", Read::Full},
                                                       {"MedicRep_GetPaymentOverPaid", Read::Over}};
         const QDate from = QDate(2000, 1, 1), to = d.today.addYears(1);
         for (const auto& [list, read] : lists)
             for (const char* patients : {"1", "4"}) {
                 // Every member type at once.
                 const db::Recordset rows =
                     payments::store::paidList(QLatin1String(list) + QStringLiteral("All"), from, to,
                                               QString(), QLatin1String(patients), QStringLiteral("CLERK1"));
                 for (int k = 0; k < rows.recordCount(); ++k) {
                     const QString id = rows.at(k, "IDnum").toText();
                     if (claims.contains(id)) out.emplace_back(id, read);
                 }
             }
         return out;
     }},
    {"refundable lists",
     [](StatusDemo& d, const QStringList& claims) {
         Verdicts out;
         const db::Recordset rows = d.db().call(
             QStringLiteral("Medicare..MedicRep_FinancialRefunds"),
             {QStringLiteral("2000-01-01"), d.today.addYears(1).toString(Qt::ISODate), QString()});
         QStringList listed;
         for (int k = 0; k < rows.recordCount(); ++k) listed << rows.at(k, "IDNum").toText();
         for (const QString& id : claims)
             out.emplace_back(id, listed.contains(id) ? Read::Over : Read::NotOver);
         return out;
     }},
    {"payment-status lists",
     [](StatusDemo& d, const QStringList& claims) {
         Verdicts out;
         const db::Recordset rows =
             d.db().call(QStringLiteral("Medicare..MedicRep_ClaimBalances"),
                         {kFrom, until(d), QStringLiteral("0"), QStringLiteral("NUFO")});
         for (int k = 0; k < rows.recordCount(); ++k) {
             const QString id = rows.at(k, "IDNum").toText();
             if (!claims.contains(id)) continue;
             const QString s = rows.at(k, "Status").toText();
             out.emplace_back(id, s == QLatin1String("O")   ? Read::Over
                                  : s == QLatin1String("F") ? Read::Full
                                                            : Read::Under);
         }
         return out;
     }},
    {"deductions and payment list (report code 3)",
     [](StatusDemo& d, const QStringList& claims) {
         Verdicts out;
         const db::Recordset rows =
             d.db().call(QStringLiteral("Medicare..MedicRep_DeductionsAndPayments"), {kFrom, until(d)});
         for (int k = 0; k < rows.recordCount(); ++k) {
             const QString id = rows.at(k, "IDNum").toText();
             if (claims.contains(id)) out.emplace_back(id, byBalance(rows.at(k, "Balance").toDouble()));
         }
         return out;
     },
     true},
    {"purge categories",
     [](StatusDemo& d, const QStringList& claims) {
         using reference::PurgeCategory;
         Verdicts out;
         const db::Recordset rows = d.db().query(reference::purgeCategoriesSql());
         for (int k = 0; k < rows.recordCount(); ++k) {
             const QString id = rows.at(k, "IDNum").toText();
             if (!claims.contains(id)) continue;
             const auto category = static_cast<PurgeCategory>(rows.at(k, "Category").toInt());
             out.emplace_back(id, category == PurgeCategory::FullyPaid    ? Read::Full
                                  : category == PurgeCategory::Refundable ? Read::Over
                                  : category == PurgeCategory::UnderPaid  ? Read::Under
                                                                          : Read::Nothing);
         }
         return out;
     }},
};

// Every claim of the demo under the status the one rule gives it (db::claimStatusSql of its one
// amount and paid figure: N, U, F, O, or none for a claim that owes and was paid nothing), in every
// list that shows a status, for each member type and with "View All Member Type" ticked.
void everyClaimUnderItsStatus(StatusDemo& d) {
    db::Connection& c = d.db();
    const db::Recordset all = c.query(
        QStringLiteral(
            "SELECT H.IDNum, ifnull(%1, '') AS Status, trim(ifnull(H.MemberType, '1')) AS Type, "
            "ifnull(H.isDenied, 0) AS Denied, %2 IS NOT NULL AS Discharged FROM Medicare.tbMedPatient H")
            .arg(db::claimStatusSql(db::claimAmountCentavosSql(QStringLiteral("H")),
                                    db::claimPaidCentavosSql(QStringLiteral("H"))),
                 shared::claimDischargeSql(QStringLiteral("H"))));
    std::map<QString, QString> statusOf, typeOf;
    std::map<QString, bool> denied, discharged;
    for (int r = 0; r < all.recordCount(); ++r) {
        const QString id = all.at(r, "IDNum").toText();
        statusOf[id] = all.at(r, "Status").toText();
        typeOf[id] = all.at(r, "Type").toText();
        denied[id] = all.at(r, "Denied").toInt() != 0;
        discharged[id] = all.at(r, "Discharged").toInt() != 0;
    }
    QStringList types;
    for (const auto& [id, type] : typeOf)
        if (!types.contains(type)) types << type;
    ASSERT_GT(types.size(), 1);
    // The demo holds case-rate claims whose doctors alone were paid: under-paid with no hospital
    // payment on file.
    EXPECT_GT(
        c.query(QStringLiteral("SELECT count(*) FROM Medicare.tbMedPatient H WHERE %1 AND NOT EXISTS "
                               "(SELECT 1 FROM Medicare.tbMedPayment P WHERE P.IDNum = H.IDNum) AND %2 > 0")
                    .arg(db::caseRateClaimSql(QStringLiteral("H")),
                         db::claimPaidCentavosSql(QStringLiteral("H"))))
            .at(0, 0)
            .toInt(),
        0);
    const auto check = [&](const QString& list, const QSet<QString>& listed, const QString& status,
                           const QString& type, bool everyOne) {
        QStringList wrong, missing;
        for (const QString& id : listed)
            if (statusOf.count(id) && statusOf[id] != status) wrong << id + " (" + statusOf[id] + ")";
        if (everyOne)
            for (const auto& [id, s] : statusOf)
                if (s == status && discharged[id] && (type.isEmpty() || typeOf[id] == type) &&
                    !listed.contains(id))
                    missing << id;
        EXPECT_TRUE(wrong.isEmpty()) << list.toStdString()
                                     << " lists claims of another status: " << wrong.join(", ").toStdString();
        EXPECT_TRUE(missing.isEmpty())
            << list.toStdString() << " leaves out: " << missing.join(", ").toStdString();
    };
    const QDate from(2000, 1, 1), to = d.today.addYears(1);
    // The paid-claim lists: in- and out-patients and direct filers, one member type at a time and
    // every member type at once; the types' lists add up to the list of all.
    const std::pair<const char*, const char*> paidLists[] = {{"MedicRep_GetPaymentUnderPaid", "U"},
                                                             {"MedicRep_GetPaymentFullyPaid", "F"},
                                                             {"MedicRep_GetPaymentOverPaid", "O"}};
    for (const auto& [list, status] : paidLists) {
        const auto run = [&](const QString& type) {
            QSet<QString> listed;
            for (const char* patients : {"1", "4"}) {
                const db::Recordset rows = payments::store::paidList(
                    QLatin1String(list) + (type.isEmpty() ? QStringLiteral("All") : QString()), from, to,
                    type, QLatin1String(patients), QStringLiteral("CLERK1"));
                for (int k = 0; k < rows.recordCount(); ++k) listed << rows.at(k, "IDnum").toText();
            }
            return listed;
        };
        const QSet<QString> ofAll = run(QString());
        check(QLatin1String(list) + " (all types)", ofAll, QLatin1String(status), QString(), true);
        QSet<QString> ofEach;
        for (const QString& type : types) {
            const QSet<QString> listed = run(type);
            check(QLatin1String(list) + " (type " + type + ")", listed, QLatin1String(status), type, true);
            ofEach += listed;
        }
        EXPECT_EQ(ofEach, ofAll) << list;
    }
    // The totals of the receivables of the period (total receivable, "View All Member Type"
    // ticked: no member type; not ticked: each type's).
    int claimsOfAll = 0, claimsOfEach = 0;
    for (const QString& type : QStringList{QString()} + types) {
        const db::Recordset totals =
            c.call(QStringLiteral("Medicare..MedicRep_ReceivableTotals"), {kFrom, until(d), type});
        int claims = 0;
        for (int k = 0; k < totals.recordCount(); ++k) claims += totals.at(k, "Claims").toInt();
        (type.isEmpty() ? claimsOfAll : claimsOfEach) += claims;
    }
    EXPECT_GT(claimsOfAll, 0);
    EXPECT_EQ(claimsOfAll, claimsOfEach);
    // Claims in progress: the unpaid claims waiting on the insurer.
    {
        const db::Recordset rows =
            c.call(QStringLiteral("Medicare..MedicRep_ClaimsInProgress"), {kFrom, until(d), QString()});
        QSet<QString> listed;
        for (int k = 0; k < rows.recordCount(); ++k) listed << rows.at(k, "IDNum").toText();
        check("claims in progress", listed, "N", QString(), false);
    }
    // The denial window, its clock three years on so that every claim is old enough: unpaid, and
    // underpaid with and without a break down; every unpaid or underpaid claim not denied is in one.
    c.setClock([when = QDateTime(d.today.addYears(3), QTime(9, 0))] { return when; });
    QSet<QString> underOfKinds;
    for (const char* kind : {"1", "2", "0"}) {
        const db::Recordset rows =
            c.call(QStringLiteral("Medicare..MedicRep_GetListofDeniedClaims"), {QString::fromLatin1(kind)});
        QSet<QString> listed;
        for (int k = 0; k < rows.recordCount(); ++k) {
            const QString id = rows.at(k, "IDNum").toText();
            EXPECT_FALSE(listed.contains(id)) << id.toStdString();
            listed << id;
        }
        if (QLatin1String(kind) == QLatin1String("1")) {
            for (const QString& id : listed) EXPECT_FALSE(denied[id]) << id.toStdString();
            check("denial window, unpaid", listed, "N", QString(), false);
            for (const auto& [id, s] : statusOf) {
                if (s == QLatin1String("N") && discharged[id] && !denied[id]) {
                    EXPECT_TRUE(listed.contains(id))
                        << "unpaid " << id.toStdString() << " not in the denial window";
                }
            }
        } else {
            check(QStringLiteral("denial window, underpaid kind ") + QLatin1String(kind), listed, "U",
                  QString(), false);
            EXPECT_TRUE((underOfKinds & listed).isEmpty());
            underOfKinds += listed;
        }
    }
    c.setClock({});
    for (const auto& [id, s] : statusOf) {
        if (s == QLatin1String("U") && discharged[id] && !denied[id]) {
            EXPECT_TRUE(underOfKinds.contains(id))
                << "underpaid " << id.toStdString() << " not in the denial window";
        }
    }
}

// The first letters of a name as typed: the whole last name, in capitals or in small letters.
QStringList typings(const QString& lastName) { return {lastName.toUpper(), lastName.toLower()}; }

bool accented(const QString& name) {
    for (const QChar ch : name)
        if (ch.unicode() >= 0x80) return true;
    return false;
}

// Each search box finds every demo name with an "ñ" or an accented vowel, typed in either case:
// the patient list by discharges, the Form 1 patient search, the patient and member account
// searches, Delete Member, the batch reprint search, the purge window's last name and the rights
// editor's employee search.
void everySearchBoxFindsEveryAccentedName(StatusDemo& d) {
    db::Connection& c = d.db();
    const auto lastNameOf = [](const QString& listed) {
        return listed.section(QLatin1Char(','), 0, 0).trimmed();
    };
    const auto finds = [](const db::Recordset& rows, const char* column, const QString& name) {
        for (int k = 0; k < rows.recordCount(); ++k)
            if (rows.at(k, column).toText().startsWith(name + QLatin1Char(','), Qt::CaseInsensitive) ||
                rows.at(k, column).toText().compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    int names = 0;
    // The patient list by discharges: every name it lists for the whole demo.
    const QString start = kFrom, end = until(d);
    QSet<QString> listedNames;
    const db::Recordset byDischarges =
        c.call(QStringLiteral("Medicare..Medic_ListPatients_ByDischarges"), {QString(), start, end, 1});
    for (int k = 0; k < byDischarges.recordCount(); ++k)
        if (accented(byDischarges.at(k, "Name").toText()))
            listedNames << lastNameOf(byDischarges.at(k, "Name").toText());
    for (const QString& name : listedNames)
        for (const QString& typed : typings(name)) {
            ++names;
            EXPECT_TRUE(finds(
                c.call(QStringLiteral("Medicare..Medic_ListPatients_ByDischarges"), {typed, start, end, 1}),
                "Name", name))
                << "patient list by discharges, " << typed.toStdString();
        }
    EXPECT_FALSE(listedNames.isEmpty());
    // The Form 1 patient search by last name (in- and out-patients) and by any field.
    const db::Recordset masters =
        c.query(QStringLiteral("SELECT DISTINCT M.LastName FROM Patient_Data.tbMaster M WHERE EXISTS (SELECT "
                               "1 FROM Patient_Data.tbPatient A "
                               "WHERE A.HospNum = M.HospNum) OR EXISTS (SELECT 1 FROM "
                               "Patient_Data.tbOutPatient O WHERE O.HospNum = M.HospNum)"));
    QStringList patients;
    for (int k = 0; k < masters.recordCount(); ++k)
        if (accented(masters.at(k, 0).toText())) patients << masters.at(k, 0).toText().trimmed();
    EXPECT_FALSE(patients.isEmpty());
    for (const QString& name : patients)
        for (const QString& typed : typings(name))
            for (const char* search : {"7", "1"}) {
                ++names;
                EXPECT_TRUE(finds(c.call(QStringLiteral("Medicare..Medic_GetPatientList"),
                                         {typed, QString::fromLatin1(search)}),
                                  "PatientName", name))
                    << "Form 1 patient search " << search << ", " << typed.toStdString();
            }
    // The patient account search by last name.
    for (const QString& name : patients)
        for (const QString& typed : typings(name)) {
            ++names;
            EXPECT_TRUE(finds(c.call(QStringLiteral("Medicare..Medic_SearchPatientAccount"), {typed, "1"}),
                              "Shown", name))
                << "patient account search, " << typed.toStdString();
        }
    // The members: Delete Member's list and the member account search.
    const db::Recordset members =
        c.query(QStringLiteral("SELECT DISTINCT trim(LastName) FROM Medicare.tbMedMember"));
    QStringList memberNames;
    for (int k = 0; k < members.recordCount(); ++k)
        if (accented(members.at(k, 0).toText())) memberNames << members.at(k, 0).toText();
    EXPECT_FALSE(memberNames.isEmpty());
    for (const QString& name : memberNames)
        for (const QString& typed : typings(name)) {
            names += 2;
            EXPECT_TRUE(
                finds(c.call(QStringLiteral("Medicare..Medic_MembersList"), {typed}), "MemberName", name))
                << "Delete Member, " << typed.toStdString();
            EXPECT_TRUE(finds(c.call(QStringLiteral("Medicare..Medic_SearchMemberAccount"), {typed, "1"}),
                              "Shown", name))
                << "member account search, " << typed.toStdString();
        }
    // The batch reprint search: the computed claims, by the patient's last name.
    const db::Recordset computed = c.query(QStringLiteral(
        "SELECT DISTINCT trim(M.LastName) FROM Patient_Data.tbMaster M JOIN Medicare.tbMedPatient P ON "
        "P.HospNum = M.HospNum JOIN Medicare.tbMedActual A ON A.IDNum = P.IDNum"));
    int reprinted = 0;
    for (int k = 0; k < computed.recordCount(); ++k) {
        const QString name = computed.at(k, 0).toText();
        if (!accented(name)) continue;
        ++reprinted;
        for (const QString& typed : typings(name)) {
            ++names;
            EXPECT_TRUE(finds(c.call(QStringLiteral("Medicare..Medic_GetComputedClaims"), {typed, "1"}),
                              "PatientName", name))
                << "batch reprint search, " << typed.toStdString();
        }
    }
    EXPECT_GT(reprinted, 0);
    // The purge window: every category's claims, found by the last name.
    for (const char* category : {"1", "2", "3", "4"}) {
        const QString from = QStringLiteral("01/01/2000"),
                      to = d.today.addYears(1).toString(QStringLiteral("MM/dd/yyyy"));
        const db::Recordset rows = c.call(QStringLiteral("Medicare..Medic_PatientLoadForPurging"),
                                          {from, to, QString::fromLatin1(category), QString()});
        QSet<QString> purgeNames;
        for (int k = 0; k < rows.recordCount(); ++k)
            if (accented(rows.at(k, "Full Name").toText()))
                purgeNames << lastNameOf(rows.at(k, "Full Name").toText());
        for (const QString& name : purgeNames)
            for (const QString& typed : typings(name)) {
                ++names;
                EXPECT_TRUE(finds(c.call(QStringLiteral("Medicare..Medic_PatientLoadForPurging"),
                                         {from, to, QString::fromLatin1(category), typed}),
                                  "Full Name", name))
                    << "purge window, category " << category << ", " << typed.toStdString();
            }
    }
    // The rights editor: its names in capitals, each found by its last name.
    const db::Recordset employees = rights::store::employees(QString());
    for (int k = 0; k < employees.recordCount(); ++k) {
        const QString listed = employees.at(k, 1).toText();
        EXPECT_EQ(listed, listed.toUpper());
        if (!accented(listed)) continue;
        for (const QString& typed : typings(lastNameOf(listed))) {
            ++names;
            EXPECT_TRUE(finds(rights::store::employees(typed), "Employee Name", lastNameOf(listed)))
                << typed.toStdString();
        }
    }
    EXPECT_GT(names, 0);
}

class StatusReaders : public testing::TestWithParam<const char*> {};

TEST_P(StatusReaders, EveryPaidCaseRateClaimReadsOneStatusEverywhere) {
    StatusDemo demo{QString::fromLatin1(GetParam())};
    ASSERT_TRUE(demo.signedIn());
    db::Connection& c = demo.db();
    // The paid case-rate claims and what their one amount says of each.
    const db::Recordset paid = c.query(
        QStringLiteral(
            "SELECT H.IDNum, %1 AS Amount, %2 AS Paid, %4 AS Refunded FROM Medicare.tbMedPatient H "
            "WHERE %3 AND EXISTS (SELECT 1 FROM Medicare.tbMedPayment P WHERE P.IDNum = H.IDNum) "
            "ORDER BY H.IDNum")
            .arg(db::claimAmountCentavosSql(QStringLiteral("H")),
                 db::claimPaidCentavosSql(QStringLiteral("H")), db::caseRateClaimSql(QStringLiteral("H")),
                 db::claimRefundedCentavosSql(QStringLiteral("H"))));
    QStringList claims;
    std::map<QString, Read> expected;
    std::map<QString, Read> expectedBalance;
    for (int r = 0; r < paid.recordCount(); ++r) {
        const QString id = paid.at(r, 0).toText();
        claims << id;
        const qint64 amount = std::llround(paid.at(r, 1).toDouble());
        const qint64 paidCentavos = std::llround(paid.at(r, 2).toDouble());
        const qint64 refunded = std::llround(paid.at(r, 3).toDouble());
        expected[id] = byBalance(static_cast<double>(amount - paidCentavos) / 100.0);
        expectedBalance[id] =
            byBalance(static_cast<double>(db::claimBalanceCentavos(amount, paidCentavos, refunded)) / 100.0);
    }
    ASSERT_GT(claims.size(), 50);
    // The demo has paid case-rate claims of every status, and ones whose hospital share alone is
    // paid in full while their doctors' case-rate fees are still owed.
    for (Read r : {Read::Under, Read::Full, Read::Over})
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [r](const auto& e) {
            return e.second == r;
        })) << word(r);
    EXPECT_GT(c.query(QStringLiteral("SELECT count(*) FROM Medicare.tbMedPatient H WHERE %1 AND %2 = "
                                     "%3 AND %4 > %5")
                          .arg(db::caseRateClaimSql(QStringLiteral("H")),
                               db::hospitalClaimCentavosSql(QStringLiteral("H")),
                               db::paidCentavosSql(QStringLiteral("H")),
                               db::claimAmountCentavosSql(QStringLiteral("H")),
                               db::claimPaidCentavosSql(QStringLiteral("H"))))
                  .at(0, 0)
                  .toInt(),
              0);

    ASSERT_EQ(shared::app().settings.SiteCode, QLatin1String(*GetParam() ? GetParam() : "DEMO"));
    // No reader asks the clerk anything: a question or an error shown fails the test.
    testing_support::ScriptedResponder quiet;
    for (const Reader& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        const Verdicts said = reader.read(demo, claims);
        QStringList differ;
        QSet<QString> judged;
        for (const auto& [id, read] : said) {
            judged << id;
            const Read should = reader.readsTheBalance ? expectedBalance.at(id) : expected.at(id);
            if (!agree(read, should))
                differ << QStringLiteral("%1 reads %2, its one amount says %3")
                              .arg(id, QLatin1String(word(read)), QLatin1String(word(should)));
        }
        EXPECT_TRUE(differ.isEmpty()) << differ.join('\n').toStdString();
        // Each reader judges most of the claims (a list keeps those of its own period and kind).
        EXPECT_GT(judged.size(), claims.size() / 2) << judged.size() << " of " << claims.size();
    }
    {
        SCOPED_TRACE("every claim under its status");
        everyClaimUnderItsStatus(demo);
    }
    {
        SCOPED_TRACE("search boxes");
        everySearchBoxFindsEveryAccentedName(demo);
    }
}

INSTANTIATE_TEST_SUITE_P(DemoSites, StatusReaders, testing::Values("", "ZEK"),
                         [](const testing::TestParamInfo<const char*>& p) {
                             return std::string(*p.param ? p.param : "Default");
                         });

}  // namespace
