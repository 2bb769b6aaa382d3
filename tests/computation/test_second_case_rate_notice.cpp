// A case-rate computation saved with the first case rate "NONE" stores no second: where the window
// showed one beside it (kept while the first is none, or given back when the first went back to
// none), the clerk is told which was not saved; where it showed none, nothing is said.

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "SiteDemo.h"
#include "computation/CaseRateLists.h"
#include "computation/frmMedComputationACR.h"
#include "platform/ui/Dialogs.h"
#include "shared/ClaimCaseRates.h"
#include <gtest/gtest.h>

namespace {

namespace caserates = computation::caserates;

// Yes to every question, Ok to a notice; what he was told, kept.
class Clerk : public ui::Responder {
  public:
    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return QDialog::Rejected; }
    QStringList told;
};

// A package chosen in a slot's list as the clerk's click chooses it; false where the list has none.
bool choose(computation::frmMedComputationACR& w, int slot, const QString& name) {
    QComboBox* list = w.cmbpackage[slot];
    const int at = list->findText(name);
    if (at < 0 || !list->isEnabled()) return false;
    list->setCurrentIndex(at);
    emit list->activated(at);
    return true;
}

QString stored(db::Connection& c, const QString& id) {
    return c
        .query(
            "SELECT ifnull(PackageID, 1) || '/' || ifnull(PackageIDSecondary, 1) FROM Medicare.tbMedActual "
            "WHERE IDNum = ?",
            {id})
        .at(0, 0)
        .toText();
}

// 1000200 holds a first and a second case rate. The clerk puts the first to NONE (the second stays
// shown, out of reach), or puts it to NONE, gives it the second's package (the second set aside)
// and puts it back to NONE (the second shown again); saved, the claim keeps no second and the clerk is
// told its name. A save with both none says nothing.
TEST(SecondCaseRateNotice, ASaveWithTheFirstNoneNamesTheSecondItDidNotStore) {
    const QString id = QStringLiteral("1000200");
    for (const bool setAside : {false, true}) {
        SCOPED_TRACE(setAside ? "set aside and given back" : "kept beside NONE");
        computation_tests::SiteDemo demo(QString{});
        ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
        Clerk clerk;
        const ui::ResponderScope answering(clerk);
        auto& w = computation::frmMedComputationACR::instance();
        w.setIdNum(id);
        ASSERT_TRUE(w.Open());
        w.show();
        QApplication::processEvents();
        const QString second = w.cmbpackage[1]->currentText();
        const QString secondId = w.cmbPackageID[1]->currentText().trimmed();
        ASSERT_TRUE(caserates::holdsCaseRate(w.cmbPackageID[0]->currentText()));
        ASSERT_TRUE(caserates::holdsCaseRate(secondId));
        if (setAside) {
            // The first to NONE, then to the second's package: the second gives way, set aside.
            ASSERT_TRUE(choose(w, 0, QStringLiteral("NONE")));
            ASSERT_TRUE(choose(w, 0, second));
            ASSERT_FALSE(caserates::holdsCaseRate(w.cmbPackageID[1]->currentText()));
        }
        ASSERT_TRUE(choose(w, 0, QStringLiteral("NONE")));
        ASSERT_EQ(w.cmbPackageID[1]->currentText().trimmed(), secondId);  // shown
        clerk.told.clear();
        ASSERT_TRUE(w.cmdSave->isEnabled());
        w.cmdSave->click();
        QApplication::processEvents();
        ASSERT_TRUE(w.SavedEntry()) << clerk.told.join(u'|').toStdString();
        EXPECT_EQ(stored(demo.db(), id), "1/1");
        EXPECT_TRUE(clerk.told.contains(
            caserates::secondNotSavedWords(shared::caseRatePackageName(demo.db(), secondId))))
            << clerk.told.join(u'|').toStdString();
        if (w.isVisible()) w.hide();

        // Both none now: opened and saved again, nothing is said of a second.
        w.setIdNum(id);
        ASSERT_TRUE(w.Open());
        w.show();
        QApplication::processEvents();
        ASSERT_FALSE(caserates::holdsCaseRate(w.cmbPackageID[1]->currentText()));
        clerk.told.clear();
        if (w.cmdSave->isEnabled()) {
            w.cmdSave->click();
            QApplication::processEvents();
        }
        for (const QString& line : clerk.told)
            EXPECT_FALSE(line.contains(QLatin1String("2nd Case Rate"))) << line.toStdString();
        if (w.isVisible()) w.hide();
    }
}

}  // namespace
