#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <type_traits>

#include "SiteDemo.h"
#include "adjustments/AllocationProcedures.h"
#include "adjustments/procedures.h"
#include "computation/ComputationRules.h"
#include "computation/ComputationSave.h"
#include "computation/computation_store.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "computation/procedures.h"
#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/hospital/ClaimChargeSummary.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/CaseRateAmounts.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/DistributedItems.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

// Named, so that the helpers do not meet those of the other test files compiled in one batch.
namespace case_rate_sweep {
namespace {

// Answers every question Yes and every notice Ok, and keeps what the clerk was told.
class Clerk : public ui::Responder {
  public:
    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        if (!lookUp) return QDialog::Rejected;
        d.setResult(QDialog::Rejected);
        d.show();
        QApplication::processEvents();
        lookUp(d);
        if (d.isVisible()) d.hide();
        return d.result();
    }
    QStringList told;
    std::function<void(QDialog&)> lookUp;
};

// Takes a slot's case rate again through its look-up, found by its package's name, with its
// repetitions typed: a pick in the list starts from one.
template <class W>
void pickByLookUp(W& w, Clerk& clerk, int slot, const QString& packageId, int times) {
    clerk.lookUp = [&](QDialog& d) {
        auto& look = static_cast<computation::frmLookUp&>(d);
        look.optSearchType[3]->setChecked(true);
        look.txtSearch->setText(computation::store::packageName(packageId));
        for (int r = 0; r < look.flxPackage->rowCount(); ++r)
            if (look.flxPackage->item(r, 0) && look.flxPackage->item(r, 0)->text().trimmed() == packageId) {
                look.flxPackage->setCurrentCell(r, 2);
                look.flxPackage_Click();
                look.txtRepitition->setText(QString::number(times));
                look.cmdOptions[1]->click();
                return;
            }
        look.cmdOptions[0]->click();
    };
    w.cmdLookPackage[slot]->click();
    clerk.lookUp = nullptr;
}

using computation_tests::SiteDemo;

// What a claim's case rates are stored as: packages, repetitions, codes, the amounts the eClaims
// file reads (through its one reading function), the hospital's Medicare rows and the doctors' fees.
QString caseRateRecord(db::Connection& c, const QString& idNum, bool withFees = true);
QString caseRateRecord(db::Connection& c, const QString& idNum, bool withFees) {
    return c
        .query(QStringLiteral(
                   "SELECT A.PackageID || '/' || ifnull(A.PackageIDSecondary, 1) || ' x' || "
                   // A repetition stored as none or 0 counts once, as every reader takes it.
                   "max(ifnull(A.FirstMultiplier, 0), 1) || '/' || max(ifnull(A.SecondMultiplier, 0), 1) || "
                   "' codes ' || "
                   "ifnull(A.FirstICDRVS, '') || '/' || ifnull(A.SecondICDRVS, '') || ' kept ' || "
                   "ifnull(A.FirstICDRVSAmount, 'null') || '/' || ifnull(A.SecondICDRVSAmount, 'null') || "
                   "' sent ' || %1 || '/' || %2 || ' rows ' || ifnull(A.MedRoomBoard, 0) || '/' || "
                   "ifnull(A.MedDrug, 0) || '/' || ifnull(A.MedOthers, 0) || '/' || ifnull(A.MedOR, 0) || "
                   "CASE WHEN ? THEN ' fees ' || ifnull((SELECT group_concat(D.DocCode || ':' || D.MedicarePF, "
                   "' ') FROM Medicare.tbMedDoctors D WHERE D.IDNum = A.IDNum), '') ELSE '' END FROM "
                   "Medicare.tbMedActual A WHERE A.IDNum = ?")
                   .arg(shared::caseRateAmountSql(QStringLiteral("A"), 0),
                        shared::caseRateAmountSql(QStringLiteral("A"), 1)),
               {withFees ? 1 : 0, idNum})
        .at(0, 0)
        .toText();
}

// Picks a package in a slot's list by its id, as the clerk's click does: the in-patient list
// answers the click, the out-patient one the change of its entry (the list moved once).
template <class W>
void pickInList(W& w, QComboBox* names, int slot, const QString& packageId) {
    const int at = w.cmbPackageID[slot]->findText(packageId);
    ASSERT_GE(at, 0) << "package " << packageId.toStdString();
    names->setCurrentIndex(at);
    if constexpr (std::is_same_v<W, computation::frmMedComputationACR>) w.cmbpackage_Click(slot);
}

template <class W>
QComboBox* names(W& w, int slot) {
    if constexpr (std::is_same_v<W, computation::frmMedComputationACR>)
        return w.cmbpackage[slot];
    else
        return w.cmbPackage[slot];
}

// The codes, the hospital's Medicare rows and the doctors' Medicare fees a window shows.
template <class W>
QString shownCaseRates(W& w) {
    QStringList parts{w.FirstICDRVS() + "/" + w.SecondICDRVS()};
    constexpr int rows = std::is_same_v<W, computation::frmMedComputationACR> ? 4 : 3;
    for (int r = 1; r <= rows; ++r) parts << QString::number(computation::cellAmount(w.geCompute->TextMatrix(r, 2)), 'f', 2);
    QStringList fees;
    for (int r = 1; r < w.geDoctor->Rows(); ++r)
        if (!w.geDoctor->TextMatrix(r, 0).trimmed().isEmpty())
            fees << w.geDoctor->TextMatrix(r, 0).trimmed() + ":" +
                        QString::number(computation::cellAmount(w.geDoctor->TextMatrix(r, 3)), 'f', 2);
    fees.sort();
    return (parts + fees).join(' ');
}

// The same as stored.
QString storedCaseRates(db::Connection& c, const QString& idNum, int rows) {
    const db::Recordset a = c.query(
        "SELECT ifnull(FirstICDRVS, '') || '/' || ifnull(SecondICDRVS, ''), ifnull(MedRoomBoard, 0), "
        "ifnull(MedDrug, 0), ifnull(MedOthers, 0), ifnull(MedOR, 0) FROM Medicare.tbMedActual WHERE IDNum = ?",
        {idNum});
    QStringList parts{a.at(0, 0).toText()};
    for (int k = 5 - rows; k <= 4; ++k) parts << QString::number(a.at(0, k).toDouble(), 'f', 2);
    const db::Recordset d = c.query(
        "SELECT trim(DocCode), ifnull(MedicarePF, 0) FROM Medicare.tbMedDoctors WHERE IDNum = ? ORDER BY rowid",
        {idNum});
    QStringList fees;
    for (int r = 0; r < d.recordCount(); ++r)
        fees << d.at(r, 0).toText() + ":" + QString::number(d.at(r, 1).toDouble(), 'f', 2);
    fees.sort();
    return (parts + fees).join(' ');
}

// Opens the claim in its case-rate window, makes the clerk's changes (none when untouched) and
// saves; answers what the clerk was told when the save did not go through.
template <class W>
QString openChangeAndSave(const QString& idNum, bool change, const std::array<int, 2>& times) {
    Clerk clerk;
    const ui::ResponderScope answering(clerk);
    constexpr int rows = std::is_same_v<W, computation::frmMedComputationACR> ? 4 : 3;
    auto& w = W::instance();
    w.setIdNum(idNum);
    if (!w.Open()) return QStringLiteral("did not open: ") + clerk.told.join(" | ");
    w.show();
    QApplication::processEvents();
    if (change) {
        std::array<QString, 2> ids{w.cmbPackageID[0]->currentText(), w.cmbPackageID[1]->currentText()};
        for (QString& id : ids)
            if (id.trimmed().isEmpty()) id = QStringLiteral("1");
        // Another case rate picked in the first list, then the claim's own again.
        for (int k = 0; k < w.cmbPackageID[0]->count(); ++k) {
            const QString other = w.cmbPackageID[0]->itemText(k);
            if (other == ids[0] || other == QLatin1String("1")) continue;
            pickInList(w, names(w, 0), 0, other);
            break;
        }
        pickInList(w, names(w, 0), 0, ids[0]);
        // Picked back it stands with its repetitions; the look-up gives them where it does not.
        if (times[0] > 1 && w.FirstProcMultiplier() != times[0]) pickByLookUp(w, clerk, 0, ids[0], times[0]);
        // The second case rate taken off, then picked again.
        if (ids[1] != QLatin1String("1") && w.cmbPackageID[1]->findText(ids[1]) >= 0 &&
            w.cmbPackageID[1]->findText(QStringLiteral("1")) >= 0) {
            pickInList(w, names(w, 1), 1, QStringLiteral("1"));
            pickInList(w, names(w, 1), 1, ids[1]);
            if (times[1] > 1 && w.SecondProcMultiplier() != times[1]) pickByLookUp(w, clerk, 1, ids[1], times[1]);
        }
    }
    // A case rate that is slashed waits for its slashing before the save: what the window shows
    // is held then.
    if (!w.cmdSave->isEnabled()) {
        const QString shown = shownCaseRates(w);
        static_cast<QDialog&>(w).reject();
        return shown == storedCaseRates(shared::app().db(), idNum, rows)
                   ? QString()
                   : QStringLiteral("shows ") + shown + QStringLiteral(", stored ") +
                         storedCaseRates(shared::app().db(), idNum, rows);
    }
    w.cmdSave->click();
    const bool saved = w.SavedEntry();
    if (w.isVisible()) static_cast<QDialog&>(w).reject();
    return saved ? QString() : QStringLiteral("not saved: ") + clerk.told.join(" | ");
}

}  // namespace

// Every case-rate claim of the demo, at each site the demo is made for here, opened in its window
// after another claim and saved untouched, then opened again with its first case rate changed in
// the list and picked back and its second taken off and picked back, and saved: it keeps its
// codes, kept amounts, shares and fees, and these are what its case rates give afresh: each code
// finds its case rate in the catalogue, the eClaims file's amount of each case rate is its hospital
// share with its repetitions, the hospital asks no more than the case rates' hospital part and the
// doctors no more than their fee part.
TEST(DemoCaseRateClaims, EachOpenedSavedChangedAndTakenBackKeepsItsCaseRatesWhole) {
    for (const char* site : {"", "ZEK", "GWA", "ZQ", "ZURB"}) {
        SCOPED_TRACE(std::string("site ") + (*site ? site : "DEMO"));
        SiteDemo demo(QString::fromLatin1(site));
        const db::Recordset claims = demo.db().query(
            "SELECT A.IDNum, P.IDNum IS NULL, A.UserID, ifnull(CAST(A.PackageID AS TEXT), '1'), "
            "ifnull(CAST(A.PackageIDSecondary AS TEXT), '1'), ifnull(A.FirstMultiplier, 1), "
            "ifnull(A.SecondMultiplier, 1), ifnull(A.FirstICDRVS, ''), ifnull(A.SecondICDRVS, ''), "
            "A.MedRoomBoard + A.MedDrug + A.MedOthers + A.MedOR, "
            "ifnull((SELECT sum(D.MedicarePF) FROM Medicare.tbMedDoctors D WHERE D.IDNum = A.IDNum), 0), "
            "EXISTS (SELECT 1 FROM Medicare.tbMedCM M WHERE M.IdNum = A.IDNum AND "
            "trim(ifnull(M.CMNumber, '')) <> '') "
            "FROM Medicare.tbMedActual A JOIN Medicare.tbMedPackage K ON K.PackageID = A.PackageID AND "
            "K.isACR = 1 AND K.Status = 1 "
            "LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum "
            "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum "
            "WHERE A.PackageID > 1 AND substr(A.IDNum, -1) <> 'D' AND coalesce(P.AdmDate, O.AdmDate) >= "
            "(SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital) ORDER BY A.UserID, A.rowid");
        ASSERT_GT(claims.recordCount(), 20);
        QString signedIn;
        int outPatients = 0, seconds = 0;
        for (int c = 0; c < claims.recordCount(); ++c) {
            const QString idNum = claims.at(c, 0).toText();
            const QString clerk = claims.at(c, 2).toText();
            SCOPED_TRACE(idNum.toStdString() + " saved by " + clerk.toStdString());
            // The clerk who saved it, or the demo's billing clerk where he no longer signs in.
            if (clerk != signedIn) {
                if (!demo.signIn(clerk)) {
                    ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
                }
                signedIn = clerk;
            }
            const bool outPatient = claims.at(c, 1).toBool();
            outPatients += outPatient ? 1 : 0;
            const auto idOf = [](const QString& id) {
                return id.trimmed().isEmpty() || id.trimmed() == QLatin1String("0") ? QStringLiteral("1") : id;
            };
            const std::array<QString, 2> ids{idOf(claims.at(c, 3).toText()), idOf(claims.at(c, 4).toText())};
            const std::array<int, 2> times{std::max(claims.at(c, 5).toInt(), 1),
                                           std::max(claims.at(c, 6).toInt(), 1)};
            if (ids[1] != QLatin1String("1")) ++seconds;
            // What the case rates give afresh.
            for (int k = 0; k < 2; ++k) {
                if (ids[k] == QLatin1String("1") || !computation::store::packageHasCodes(ids[k]) ||
                    claims.at(c, 7 + k).toText().trimmed().isEmpty())
                    continue;
                EXPECT_TRUE(computation::store::codeNamesPackage(claims.at(c, 7 + k).toText(), ids[k]))
                    << "case rate " << k + 1 << " code " << claims.at(c, 7 + k).toText().toStdString();
            }
            EXPECT_LE(claims.at(c, 9).toDouble(),
                      *computation::store::caseRateHospitalPart(ids, times) + 0.005);
            EXPECT_LE(claims.at(c, 10).toDouble(), *computation::store::caseRateFeePart(ids, times) + 0.005);
            const db::Recordset sent = demo.db().query(
                QStringLiteral("SELECT %1, %2 FROM Medicare.tbMedActual A WHERE A.IDNum = ?")
                    .arg(shared::caseRateAmountSql(QStringLiteral("A"), 0),
                         shared::caseRateAmountSql(QStringLiteral("A"), 1)),
                {idNum});
            // A credited claim's file asks nothing of its case rates, as its Form II does.
            const bool creditMemoOnFile = claims.at(c, 11).toBool();
            for (int k = 0; k < 2; ++k)
                EXPECT_NEAR(sent.at(0, k).toDouble(),
                            creditMemoOnFile ? 0.0 : computation::store::caseRateSlotAmount(k, ids[k], times[k]), 0.005)
                    << "eClaims amount of case rate " << k + 1;

            // A claim the demo wrote with no bill has nothing the window can spread its share over:
            // its rows are held within the hospital part above, the rest of it whole.
            hospital::ClaimChargeSummary bill([&demo]() -> db::Connection& { return demo.db(); });
            const bool billed = bill.Load(idNum, clerk, outPatient ? 2 : 1) &&
                                bill.RoomAndBoard + bill.Drugs + bill.Others + bill.OperatingRoom != 0;
            const auto held = [billed](const QString& record) {
                return billed ? record : record.left(record.indexOf(QLatin1String(" rows ")));
            };
            // The doctors' fees stored may ask less than the case rates' fee part spread over their
            // actual fees (a clerk's lower fee, a hemodialysis session's share), within the fee part
            // as held above; the untouched save keeps them.
            const QString before = held(caseRateRecord(demo.db(), idNum));
            const QString beforeWithoutFees = caseRateRecord(demo.db(), idNum, false);
            for (bool change : {false, true}) {
                const QString refused =
                    outPatient ? openChangeAndSave<computation::frmMedComputationOPACR>(idNum, change, times)
                               : openChangeAndSave<computation::frmMedComputationACR>(idNum, change, times);
                // An endorsed account is closed to adjustments: its save is refused and stores nothing.
                if (!refused.contains(computation::endorsedMessage())) {
                    EXPECT_EQ(refused.toStdString(), std::string()) << (change ? "changed and taken back" : "untouched");
                }
                if (!change) {
                    EXPECT_EQ(held(caseRateRecord(demo.db(), idNum)).toStdString(), before.toStdString()) << "untouched";
                    continue;
                }
                // Taken back, the doctors' fees are those the claim held before the change, as its
                // untouched save keeps them.
                EXPECT_EQ(held(caseRateRecord(demo.db(), idNum, false)).toStdString(), held(beforeWithoutFees).toStdString())
                    << "changed and taken back";
                EXPECT_EQ(held(caseRateRecord(demo.db(), idNum)).toStdString(), before.toStdString())
                    << "changed and taken back";
            }
        }
        EXPECT_GT(outPatients, 0);
        EXPECT_GT(seconds, 0);
        // After every recompute, the items the shares were spread over stay within them.
        const QStringList over = testing_support::itemsAboveTheirShares(demo.db());
        EXPECT_TRUE(over.isEmpty()) << over.join('\n').toStdString();
    }
}

// A claim whose shares were spread over its items, recomputed so that a category's share moves (its
// second case rate taken off; its case rate replaced by a smaller one, found by its code): the save
// spreads that category's items again within the new share, as Distribute spreads them, and the
// statement of account ("Medicare Items") is rebuilt from them; a category whose share stayed keeps
// what the clerk distributed.
TEST(DemoCaseRateClaims, ItemsDistributedOverTheSharesFollowTheSharesASaveMoves) {
    SiteDemo demo{QString()};
    ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
    db::Connection& c = demo.db();
    // In-patient case-rate claims of the demo, their shares distributed over their items as the
    // distribution window's Distribute and Save store them: one with two case rates, one with one
    // dearer than acute gastroenteritis (package 3, found by A09).
    const auto distributed = [&c](const char* which) {
        const db::Recordset rs = c.query(
            QStringLiteral(
                "SELECT A.IDNum FROM Medicare.tbMedActual A JOIN Medicare.tbMedPackage K ON K.PackageID = "
                "A.PackageID AND K.isACR = 1 AND K.Status = 1 JOIN Patient_Data.tbPatient P ON P.IDNum = "
                "A.IDNum WHERE NOT EXISTS (SELECT 1 FROM Medicare.tbMedCM M WHERE M.IdNum = A.IDNum) AND "
                "P.InvoiceNumber IS NULL AND (SELECT count(*) FROM Medicare.Medic_Compensable C WHERE "
                "C.IDNum = "
                "A.IDNum AND ifnull(C.IsCompensable, 0) = 0 AND C.Position IN ('2', '3')) > 1 AND "
                "ifnull(A.MedDrug, 0) + ifnull(A.MedOthers, 0) > 0 AND %1 ORDER BY A.rowid LIMIT 1")
                .arg(QString::fromLatin1(which)));
        if (rs.isEmpty()) return QString();
        demo::distributeDemoShares(c, {rs.at(0, 0).toText()});
        return rs.at(0, 0).toText();
    };
    const struct {
        const char* name;
        QString idNum;
        int slot;
        const char* package;  // picked in the slot's list ("1" takes it off)
        const char* code;     // found by in the look-up instead, where given
    } cases[] = {
        {"second case rate taken off", distributed("ifnull(A.PackageIDSecondary, 1) > 1"), 1, "1", nullptr},
        {"case rate replaced by a smaller one",
         distributed("ifnull(A.PackageIDSecondary, 1) <= 1 AND A.PackageID <> 3 AND K.Amount > 6000"), 0, "3",
         "A09"},
    };
    const auto shares = [&c](const QString& id) {
        const db::Recordset rs = c.query(
            "SELECT ifnull(MedDrug, 0), ifnull(MedOthers, 0), ifnull(MedOR, 0) FROM Medicare.tbMedActual "
            "WHERE "
            "IDNum = ?",
            {id});
        return std::array<double, 3>{rs.at(0, 0).toDouble(), rs.at(0, 1).toDouble(), rs.at(0, 2).toDouble()};
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.name) + " " + k.idNum.toStdString());
        const QString id = k.idNum;
        ASSERT_FALSE(id.isEmpty()) << "the demo has no such claim";
        ASSERT_FALSE(
            c.query("SELECT 1 FROM Medicare.Medic_Compensable WHERE IDNum = ? AND isDistribute = 1", {id})
                .isEmpty());
        const std::array<double, 3> before = shares(id);
        const QString soaBefore =
            c.query("SELECT group_concat(PhicAmount) FROM Medicare.tbMedSOA WHERE IDNum = ?", {id})
                .at(0, 0)
                .toText();
        {
            Clerk clerk;
            const ui::ResponderScope answering(clerk);
            auto& w = computation::frmMedComputationACR::instance();
            w.setIdNum(id);
            ASSERT_TRUE(w.Open());
            w.show();
            QApplication::processEvents();
            if (k.code) {
                clerk.lookUp = [&](QDialog& d) {
                    auto& look = static_cast<computation::frmLookUp&>(d);
                    look.optSearchType[1]->setChecked(true);
                    look.txtSearch->setText(QString::fromLatin1(k.code));
                    look.flxPackage->setCurrentCell(0, 1);
                    look.flxPackage_Click();
                    look.cmdOptions[1]->click();
                };
                w.cmdLookPackage[k.slot]->click();
                clerk.lookUp = nullptr;
            } else {
                pickInList(w, names(w, k.slot), k.slot, QString::fromLatin1(k.package));
            }
            ASSERT_TRUE(w.cmdSave->isEnabled());
            w.cmdSave->click();
            EXPECT_TRUE(w.SavedEntry()) << clerk.told.join(" | ").toStdString();
            static_cast<QDialog&>(w).reject();
        }
        const std::array<double, 3> after = shares(id);
        ASSERT_NE(after, before) << "the save moved no share";
        EXPECT_TRUE(testing_support::itemsAboveTheirShares(c, id).isEmpty())
            << testing_support::itemsAboveTheirShares(c, id).join('\n').toStdString();
        // Each moved category's items take its share in full where their bills reach it, as
        // Distribute pays them.
        for (int cat = 0; cat < 3; ++cat) {
            const db::Recordset items = c.query(
                "SELECT round(sum(ifnull(PHICAmount, 0)), 2), round(sum(max(ifnull(Amount, 0), 0)), 2) FROM "
                "Medicare.Medic_Compensable WHERE IDNum = ? AND ifnull(IsCompensable, 0) = 0 AND Position = "
                "?",
                {id, QString::number(cat + 2)});
            if (items.at(0, 1).isNull()) continue;
            EXPECT_NEAR(items.at(0, 0).toDouble(), std::min(after[cat], items.at(0, 1).toDouble()), 0.005)
                << "category " << cat + 2;
        }
        // The statement of account the reports print is rebuilt from the items as they now stand.
        const db::Recordset soa = c.query(
            "SELECT (SELECT round(sum(PhicAmount), 2) FROM Medicare.tbMedSOA WHERE IDNum = ?1), "
            "(SELECT round(sum(CASE WHEN ifnull(isDistribute, 0) <> 0 THEN ifnull(PHICAmount, 0) ELSE Amount "
            "END), 2) "
            "FROM Medicare.Medic_Compensable WHERE IDNum = ?1 AND ifnull(IsCompensable, 0) = 0)",
            {id});
        if (!soaBefore.isEmpty()) {
            EXPECT_NEAR(soa.at(0, 0).toDouble(), soa.at(0, 1).toDouble(), 0.005);
        }
    }
}

// Found in review: an out-patient visit whose share was distributed over its items kept them when a
// save moved the share (6,300.00 carried against 4,300.00). Its case rate taken off in its list and
// saved, each category whose share moved is spread again within it, as Distribute spreads it.
TEST(DemoCaseRateClaims, AVisitsDistributedItemsFollowTheSharesASaveMoves) {
    SiteDemo demo{QString()};
    ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
    db::Connection& c = demo.db();
    const db::Recordset visit = c.query(
        "SELECT A.IDNum FROM Medicare.tbMedActual A JOIN Medicare.tbMedPackage K ON K.PackageID = A.PackageID "
        "AND K.isACR = 1 AND K.Status = 1 JOIN Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum WHERE NOT "
        "EXISTS (SELECT 1 FROM Medicare.tbMedCM M WHERE M.IdNum = A.IDNum) AND O.InvoiceNumber IS NULL AND "
        "(SELECT count(*) FROM Medicare.Medic_Compensable C WHERE C.IDNum = A.IDNum AND ifnull(C.IsCompensable, "
        "0) = 0 AND C.Position IN ('2', '3')) > 1 AND ifnull(A.MedDrug, 0) + ifnull(A.MedOthers, 0) > 0 "
        "ORDER BY A.rowid LIMIT 1");
    ASSERT_FALSE(visit.isEmpty()) << "the demo has no distributed case-rate visit";
    const QString id = visit.at(0, 0).toText();
    SCOPED_TRACE(id.toStdString());
    demo::distributeDemoShares(c, {id});
    ASSERT_FALSE(
        c.query("SELECT 1 FROM Medicare.Medic_Compensable WHERE IDNum = ? AND isDistribute = 1", {id}).isEmpty());
    const auto shares = [&c, &id] {
        const db::Recordset rs =
            c.query("SELECT ifnull(MedDrug, 0), ifnull(MedOthers, 0), ifnull(MedOR, 0) FROM Medicare.tbMedActual "
                    "WHERE IDNum = ?",
                    {id});
        return std::array<double, 3>{rs.at(0, 0).toDouble(), rs.at(0, 1).toDouble(), rs.at(0, 2).toDouble()};
    };
    const std::array<double, 3> before = shares();
    {
        Clerk clerk;
        const ui::ResponderScope answering(clerk);
        auto& w = computation::frmMedComputationOPACR::instance();
        w.setIdNum(id);
        ASSERT_TRUE(w.Open());
        w.show();
        QApplication::processEvents();
        pickInList(w, names(w, 0), 0, QStringLiteral("1"));
        ASSERT_TRUE(w.cmdSave->isEnabled());
        w.cmdSave->click();
        EXPECT_TRUE(w.SavedEntry()) << clerk.told.join(" | ").toStdString();
        static_cast<QDialog&>(w).reject();
    }
    const std::array<double, 3> after = shares();
    ASSERT_NE(after, before) << "the save moved no share";
    EXPECT_TRUE(testing_support::itemsAboveTheirShares(c, id).isEmpty())
        << testing_support::itemsAboveTheirShares(c, id).join('\n').toStdString();
    for (int cat = 0; cat < 3; ++cat) {
        if (after[cat] == before[cat]) continue;
        const db::Recordset items = c.query(
            "SELECT round(sum(ifnull(PHICAmount, 0)), 2), round(sum(max(ifnull(Amount, 0), 0)), 2) FROM "
            "Medicare.Medic_Compensable WHERE IDNum = ? AND ifnull(IsCompensable, 0) = 0 AND Position = ?",
            {id, QString::number(cat + 2)});
        if (items.at(0, 1).isNull()) continue;
        EXPECT_NEAR(items.at(0, 0).toDouble(), std::min(after[cat], items.at(0, 1).toDouble()), 0.005)
            << "category " << cat + 2;
    }
}

}  // namespace case_rate_sweep
