// Where each user keeps a copy of a claim's items, a cut the pharmacy makes of one of its lines in
// its slashing entry is the claim's: every copy that holds the line takes it, and each user's
// compensable items (what his computation reads as eligible) follow. The pharmacy's give-back
// restores only the cuts it made; a cut a billing clerk made himself stays his.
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
namespace {

using adjustments::frmSlashingNew;

// Every question answered No, every notice OK; the pharmacy's slashing window, once shown, is
// activated and the lines in `lines` tagged in turn.
class PharmacyHands : public ui::Responder {
  public:
    QStringList lines;
    QStringList told;
    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::No;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        if (d.objectName() != QLatin1String("frmSlashingNew")) return QDialog::Rejected;
        auto& w = frmSlashingNew::instance();
        if (w.cmdActivate->isVisibleTo(&w) && w.cmdActivate->isEnabled()) w.cmdActivate->click();
        for (const QString& line : lines) tagRow(w, line);
        return QDialog::Rejected;
    }
};

struct PharmacyCut : ::testing::Test, AdjustmentsFixture {
    PharmacyCut() {
        context().settings.SlashingForm = QStringLiteral("1");
        context().settings.isAllowUserVerification = false;
        shared::PatientRecords().OpenConnection(db().connectionString());
    }
    // The pharmacy's entry on the claim: SLASHING, then `lines` tagged in its slashing window.
    void pharmacyTags(const QStringList& lines) {
        PharmacyHands hands;
        hands.lines = lines;
        const ui::ResponderScope scope(hands);
        auto& entry = adjustments::frmSlashingInfo::instance();
        entry.setIdNum(QStringLiteral("1001"));
        entry.Form_Load();
        entry.ChkRecompute->setChecked(false);
        entry.cmdSlashing->click();
    }
    // A user's copy row of a line (cut mark, allowed amount) and his compensable item of it.
    std::string line(const char* user, const char* refNum) {
        const db::Recordset rs = db().query(
            "SELECT (SELECT isCompensable || '/' || printf('%.2f', AmountAllowed) FROM "
            "Medicare.Medic_DumpCompensable WHERE IDNum = '1001' AND UserID = ?1 AND RefNum = ?2), (SELECT "
            "IsCompensable || '/' || printf('%.2f', Amount) FROM Medicare.Medic_Compensable WHERE IDNum = '1001' "
            "AND UserID = ?1 AND RefNum = ?2)",
            {QString::fromLatin1(user), QString::fromLatin1(refNum)});
        return (rs.at(0, 0).toText() + u' ' + rs.at(0, 1).toText()).toStdString();
    }
    std::string drugsEligibleFor(const char* user) {
        const auto total = computation::store::eligibleAfterSlashing(db(), QStringLiteral("1001"),
                                                                     QStringLiteral("2"), QString::fromLatin1(user));
        return total ? QString::number(*total, 'f', 2).toStdString() : std::string("none");
    }
    // A billing clerk's own copy, made and rebuilt as his slashing window's ACTIVATE does.
    void copyOf(const char* user) {
        activate(QString::fromLatin1(user));
        db().call(QStringLiteral("Medicare..Medic_AutoComputeCompensable"), {"1001", user});
    }
};

TEST_F(PharmacyCut, ACutReachesEveryCopyAndTheGiveBackOnlyThePharmacysCuts) {
    copyOf("SUPER2");
    copyOf("HEAD1");
    // SUPER2 cut the second drug line himself.
    db().execute("UPDATE Medicare.Medic_DumpCompensable SET isCompensable = 1, QtyAllowed = 0, AmountAllowed = 0 "
                 "WHERE IDNum = '1001' AND UserID = 'SUPER2' AND RefNum = 'PH-2'");
    db().call(QStringLiteral("Medicare..Medic_AutoComputeCompensable"), {"1001", "SUPER2"});

    // The pharmacy cuts both drug lines: every copy holds them cut, and what each clerk's
    // computation reads as eligible of the drugs is the syrup alone.
    pharmacyTags({QStringLiteral("PH-1"), QStringLiteral("PH-2")});
    for (const char* user : {"SUPER2", "HEAD1"}) {
        SCOPED_TRACE(user);
        EXPECT_EQ(line(user, "PH-1"), "1/0.00 1/1500.00");
        EXPECT_EQ(line(user, "PH-2"), "1/0.00 1/250.00");
        EXPECT_EQ(drugsEligibleFor(user), "500.00");
    }
    // A clerk who makes his copy after the cut takes it as the pharmacy left it.
    copyOf("ADMIN");
    EXPECT_EQ(line("ADMIN", "PH-1"), "1/0.00 1/1500.00");
    EXPECT_EQ(drugsEligibleFor("ADMIN"), "500.00");

    // The pharmacy gives both lines back: its own cuts go, SUPER2's own cut of PH-2 stays.
    pharmacyTags({QStringLiteral("PH-1"), QStringLiteral("PH-2")});
    EXPECT_EQ(line("HEAD1", "PH-1"), "0/1500.00 0/1500.00");
    EXPECT_EQ(line("HEAD1", "PH-2"), "0/250.00 0/250.00");
    EXPECT_EQ(line("ADMIN", "PH-1"), "0/1500.00 0/1500.00");
    EXPECT_EQ(line("SUPER2", "PH-1"), "0/1500.00 0/1500.00");
    EXPECT_EQ(line("SUPER2", "PH-2"), "1/0.00 1/250.00");
    EXPECT_EQ(drugsEligibleFor("SUPER2"), "2000.00");
}

}  // namespace
}  // namespace adjustments_test
