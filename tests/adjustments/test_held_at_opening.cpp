// The Medicare file held by another program past the wait while an adjustments window opens on
// claim 1001, let go once the window has said so. The window could not read the claim as it opened,
// so it cannot tell what another clerk changed since: whatever the clerk then does in it is refused
// with words and stores nothing. One row a window.

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "AdjustmentsFixture.h"
#include "FakeOpener.h"
#include "adjustments/AllocationProcedures.h"
#include "adjustments/frmOverMedicationNew.h"
#include "adjustments/frmPHICAmountNew.h"
#include "adjustments/frmSlashingNew.h"
#include "platform/db/ClaimStamp.h"
#include "shared/HospitalComponents.h"
#include "support/HeldFile.h"
#include <gtest/gtest.h>

namespace adjustments_test {
namespace {

using namespace adjustments;

// Keeps what was said, answers every box Ok or Yes, lets the file go as the first box is said, and
// runs a script inside the first window shown modally.
class HeldAtOpening : public ui::Responder {
  public:
    explicit HeldAtOpening(testing_support::HeldFile& held) : held_(held) {}
    QStringList said;
    std::function<void(QDialog&)> inside;
    ui::Answer message(const ui::MessageRequest& request) override {
        said << request.text;
        held_.letGo();
        return request.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        if (!inside) return QDialog::Rejected;
        const auto script = std::exchange(inside, nullptr);
        d.setResult(QDialog::Rejected);
        d.show();
        QApplication::processEvents();
        script(d);
        if (d.isVisible()) d.hide();
        return d.result();
    }
    bool saidAny(const QString& words) const {
        return std::any_of(said.begin(), said.end(), [&](const QString& s) { return s.contains(words); });
    }

  private:
    testing_support::HeldFile& held_;
};

class HeldFixture : public ::testing::Test, public AdjustmentsFixture {
  public:
    HeldFixture() { computedClaimForItsWindows(); }
    // What the adjustments windows write of the claim: its items' insurer amounts and its slashing copy.
    QString stored() {
        return db()
            .query(QStringLiteral("SELECT (SELECT group_concat(RefNum || ':' || ifnull(PHICAmount, '') || "
                                  "':' || ifnull(isDistribute, 0), "
                                  "' ') FROM (SELECT * FROM Medicare.Medic_Compensable WHERE IDNum = '1001' "
                                  "ORDER BY RefNum)) || ' | ' || "
                                  "(SELECT group_concat(RefNum || ':' || ifnull(isCompensable, 0) || ':' || "
                                  "ifnull(QtyAllowed, '') || ':' || "
                                  "ifnull(AmountAllowed, ''), ' ') FROM (SELECT * FROM "
                                  "Medicare.Medic_DumpCompensable WHERE IDNum = '1001' "
                                  "ORDER BY RefNum))"))
            .at(0, 0)
            .toText();
    }
    FakeOpener opener;
};

struct Window {
    const char* name;
    // Opens the window on the claim (the file held while it does) and does what the clerk does.
    std::function<void(HeldFixture&, HeldAtOpening&)> work;
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

const std::vector<Window>& windows() {
    static const std::vector<Window> all = {
        {"Distribution",
         [](HeldFixture&, HeldAtOpening&) {
             auto& w = frmPHICAmountNew::instance();
             w.setIdNum(QStringLiteral("1001"));
             w.Form_Load();
             w.show();
             ASSERT_TRUE(w.cmdDistribute->isEnabled());
             w.cmdDistribute->click();
             w.cmdSave->click();
             w.hide();
         }},
        {"OverMedication",
         [](HeldFixture&, HeldAtOpening&) {
             allowInOverMedication(QStringLiteral("PH-1"), QStringLiteral("1"));
             frmOverMedicationNew::instance().hide();
         }},
        {"Slashing",
         [](HeldFixture& f, HeldAtOpening& r) {
             auto& w = frmSlashingNew::instance();
             requestClaim(w, &f.opener);
             w.setDepartment(QStringLiteral("BILLING"));
             w.setRefreshed(false);
             // The clerk activates the claim's items where the window asks it, then cuts a line.
             r.inside = [&](QDialog&) {
                 if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled()) w.cmdActivate->click();
                 if (w.fraCompensable->isEnabled() && rowOf(*w.grdCompensable, QStringLiteral("LB-1")) > 0)
                     tagRow(w, QStringLiteral("LB-1"));
                 if (w.cmdExit->isEnabled()) w.cmdExit->click();
             };
             w.Show();
         }},
    };
    return all;
}

class WindowHeldAtOpening : public HeldFixture, public ::testing::WithParamInterface<Window> {};

TEST_P(WindowHeldAtOpening, SaysTheClaimCouldNotBeReadAndStoresNothing) {
    const QString before = stored();
    testing_support::HeldFile held;
    ASSERT_TRUE(held.take(folder(), db()));
    HeldAtOpening r(held);
    {
        ui::ResponderScope scope(r);
        GetParam().work(*this, r);
    }
    held.letGo();
    ASSERT_FALSE(r.said.isEmpty());
    EXPECT_TRUE(r.said.front().contains(QStringLiteral("in use by another program")))
        << r.said.front().toStdString();
    EXPECT_TRUE(r.saidAny(db::claimUnreadWords())) << r.said.join(" | ").toStdString();
    EXPECT_EQ(stored(), before);
}

INSTANTIATE_TEST_SUITE_P(AdjustmentsWindows, WindowHeldAtOpening, ::testing::ValuesIn(windows()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace adjustments_test
