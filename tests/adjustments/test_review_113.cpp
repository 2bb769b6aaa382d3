// Where each user keeps a copy, a billing clerk allowed a pharmacy line in part (over-medication:
// the line kept, its quantity and amount capped). The pharmacy's cut of the line and its give-back
// must leave him the allowance he set, not the whole bill of the line.
#include <QCheckBox>
#include <QPushButton>

#include "AdjustmentsFixture.h"
#include "adjustments/frmSlashingInfo.h"
#include "adjustments/frmSlashingNew.h"
#include "computation/computation_store.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include <gtest/gtest.h>

namespace adjustments_test {
namespace review113 {

using adjustments::frmSlashingNew;

// Stands in for the user while the pharmacy entry runs. An OK-only box gets OK, any other question
// gets No, and an input box is cancelled.
class Hands : public ui::Responder {
  public:
    QStringList lines;
    ui::Answer message(const ui::MessageRequest& r) override {
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::No;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    // Works only the slashing window and turns every other dialog away. Activation is clicked only
    // when offered, so a window without it goes straight to tagging. isVisibleTo is used because
    // this responder never shows the window itself.
    int showModal(QDialog& d) override {
        if (d.objectName() != QLatin1String("frmSlashingNew")) return QDialog::Rejected;
        auto& w = frmSlashingNew::instance();
        if (w.cmdActivate->isVisibleTo(&w) && w.cmdActivate->isEnabled()) w.cmdActivate->click();
        for (const QString& line : lines) tagRow(w, line);
        return QDialog::Rejected;
    }
};

struct PartAllowance : ::testing::Test, AdjustmentsFixture {
    PartAllowance() {
        context().settings.SlashingForm = QStringLiteral("1");
        context().settings.isAllowUserVerification = false;
        shared::PatientRecords().OpenConnection(db().connectionString());
    }
    // One visit of the pharmacy. Tagging is a toggle: the first call with PH-1 cuts it, the second
    // gives it back. hands is declared before scope so that it outlives the scope pointing to it.
    void pharmacyTags(const QStringList& lines) {
        Hands hands;
        hands.lines = lines;
        const ui::ResponderScope scope(hands);
        auto& entry = adjustments::frmSlashingInfo::instance();
        entry.setIdNum(QStringLiteral("1001"));
        entry.Form_Load();
        entry.ChkRecompute->setChecked(false);
        entry.cmdSlashing->click();
    }
    // Reads one line of a user's copy as flag/quantity/amount, for instance "0/1.00/500.00". The
    // outer SELECT yields one row even when the copy lacks the line, so at(0, 0) has a row to
    // read.
    std::string line(const char* user, const char* refNum) {
        const db::Recordset rs = db().query(
            "SELECT (SELECT isCompensable || '/' || printf('%.2f/%.2f', QtyAllowed, AmountAllowed) FROM "
            "Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND UserID = ?1 AND RefNum = ?2)",
            {QString::fromLatin1(user), QString::fromLatin1(refNum)});
        return rs.at(0, 0).toText().toStdString();
    }
};

TEST_F(PartAllowance, ThePharmacysCutAndGiveBackKeepAClerksPartAllowance) {
    activate(QStringLiteral("HEAD1"));
    // HEAD1 allowed PH-1 (3 units, 1,500.00) for 1 unit, 500.00, as over-medication stores it.
    db().execute(
        "UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = 1, AmountAllowed = 500 WHERE IDNum = "
        "'1001' AND UserID = 'HEAD1' AND RefNum = 'PH-1'");
    // The baseline is read after this recompute, so the assertion below also proves that
    // recomputing keeps the part allowance.
    db().call(QStringLiteral("Medicare..Medic_AutoComputeCompensable"), {"1001", "HEAD1"});
    const std::string before = line("HEAD1", "PH-1");
    ASSERT_EQ(before, "0/1.00/500.00");
    pharmacyTags({QStringLiteral("PH-1")});
    // Flag 1 marks the line as cut, and nothing of it stays allowed.
    ASSERT_EQ(line("HEAD1", "PH-1"), "1/0.00/0.00") << "the pharmacy's cut reached his copy";
    pharmacyTags({QStringLiteral("PH-1")});
    // Giving back the whole bill would read "0/3.00/1500.00" here.
    EXPECT_EQ(line("HEAD1", "PH-1"), before) << "the give-back restores what he allowed, not the whole bill";
    const auto eligible = computation::store::eligibleAfterSlashing(
        db(), QStringLiteral("1001"), QStringLiteral("2"), QStringLiteral("HEAD1"));
    ASSERT_TRUE(eligible.has_value());
    // With PH-1 back at its full 1,500.00 the sum would be 2,250.00.
    EXPECT_NEAR(*eligible, 1250.0, 0.005) << "drugs eligible for HEAD1: 500.00 of PH-1, 250.00 and 500.00";
}

}  // namespace review113
}  // namespace adjustments_test
