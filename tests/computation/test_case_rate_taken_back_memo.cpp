// A credit memo ticked at ZURB (the site that offers it) with a case rate changed beneath it and
// the claim's own picked back gives back, once the memo is unticked, the doctors' fees the claim
// had before the memo: those the clerk typed and saved, or those the claim was stored with, not the
// case rate's fee part spread afresh. In either order of taking back (the memo unticked last, or
// the case rate picked back last), in either slot, by list or look-up, in both windows.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <functional>
#include <iostream>
#include <type_traits>

#include "CaseRateTakenBack.h"
#include "CaseRateWindowFixture.h"
#include "SiteDemo.h"
#include "computation/CaseRateLists.h"
#include "computation/ComputationOpenings.h"
#include "computation/ComputationRules.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/BillingLookups.h"
#include "support/ClerkReach.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

namespace case_rate_taken_back_memo {
namespace {

using computation::frmLookUp;
using computation::frmMedComputationACR;
using computation::frmMedComputationOPACR;
using computation_tests::SiteDemo;
using testing_support::clickShownCell;
using testing_support::pressEnabled;
using testing_support::reachable;
using testing_support::typeIntoEditableCell;
using testing_support::typeIntoEnabledBox;

// Answers Yes to each question and Ok to each notice, but declines the print offered after a save
// and the question on items another clerk posted; a look-up is worked by `lookUp`.
class Clerk : public ui::Responder {
  public:
    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        if (r.buttons == ui::Buttons::Ok) return ui::Answer::Ok;
        if (r.text.startsWith(QLatin1String("Items already been post by")) ||
            r.text.startsWith(QLatin1String("Successfully saved")) ||
            r.text.startsWith(QLatin1String("No amount was changed")))
            return ui::Answer::No;
        return ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        if (d.objectName() != QLatin1String("frmLookUp") || !lookUp) return QDialog::Rejected;
        d.setResult(QDialog::Rejected);
        d.show();
        QApplication::processEvents();
        lookUp(static_cast<frmLookUp&>(d));
        if (d.isVisible()) d.hide();
        return d.result();
    }
    QStringList told;
    std::function<void(frmLookUp&)> lookUp;
};

// The case rate a slot holds: its package id ("1" for none), repetitions and the code it was found by.
struct Held {
    QString id;
    int times = 1;
    QString code{};
};

using case_rate_taken_back_record::packageNames;

template <class W>
Held held(W& w, int slot) {
    return {w.cmbPackageID[slot]->currentText().trimmed(),
            slot == 0 ? w.FirstProcMultiplier() : w.SecondProcMultiplier(),
            (slot == 0 ? w.FirstICDRVS() : w.SecondICDRVS()).trimmed()};
}

// Picks a package in a slot as the clerk does: its entry in the list, or its row in the look-up
// (the row of `code` where the look-up shows one, "NONE" its first row; `times` typed where the
// row repeats), then Select.
template <class W>
::testing::AssertionResult pick(Clerk& clerk, W& w, int slot, const Held& to, bool byLookUp) {
    if (!byLookUp) {
        const int at = w.cmbPackageID[slot]->findText(to.id);
        QComboBox* list = packageNames(w, slot);
        if (at < 0 || at >= list->count())
            return ::testing::AssertionFailure() << "package " << to.id.toStdString() << " is not listed";
        if (auto reach = reachable(*list); !reach) return reach;
        list->setCurrentIndex(at);
        emit list->activated(at);
        QApplication::processEvents();
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult out = ::testing::AssertionFailure() << "the look-up was not shown";
    clerk.lookUp = [&](frmLookUp& look) {
        int row = -1;
        for (int r = 0; r < look.flxPackage->rowCount() && to.id != QLatin1String("1"); ++r) {
            const QTableWidgetItem* p = look.flxPackage->item(r, 0);
            const QTableWidgetItem* c = look.flxPackage->item(r, 1);
            if (!p || p->text().trimmed() != to.id) continue;
            if (row < 0 || (c && !to.code.isEmpty() && c->text().trimmed() == to.code)) row = r;
        }
        if (to.id == QLatin1String("1")) row = 0;
        if (out = clickShownCell(*look.flxPackage, row, 2); !out) return;
        if (look.txtRepitition->isEnabled() && to.times > 1)
            if (out = typeIntoEnabledBox(*look.txtRepitition, QString::number(to.times)); !out) return;
        out = pressEnabled(*look.cmdOptions[1]);
    };
    if (auto pressed = pressEnabled(*w.cmdLookPackage[slot]); !pressed) out = pressed;
    clerk.lookUp = nullptr;
    QApplication::processEvents();
    return out;
}

// What the claim stores of its computation and doctors: shares, case rates, repetitions, codes,
// each doctor's actual and insurer fees.
std::string stored(db::Connection& c, const QString& idNum) {
    const auto one = [&](const char* sql) {
        const db::Recordset rs = c.query(QString::fromLatin1(sql), {idNum});
        return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
    };
    return (one("SELECT printf('%.2f/%.2f/%.2f/%.2f', ifnull(MedRoomBoard, 0), ifnull(MedDrug, 0), "
                "ifnull(MedOthers, 0), ifnull(MedOR, 0)) || ' packages ' || ifnull(PackageID, 1) || '/' || "
                "ifnull(PackageIDSecondary, 1) || ' x' || max(ifnull(FirstMultiplier, 0), 1) || '/' || "
                "max(ifnull(SecondMultiplier, 0), 1) || ' codes ' || trim(ifnull(FirstICDRVS, '')) || '/' || "
                "trim(ifnull(SecondICDRVS, '')) FROM Medicare.tbMedActual WHERE IDNum = ?") +
            " fees " +
            one("SELECT group_concat(f, ' ') FROM (SELECT trim(DocCode) || ':' || printf('%.2f/%.2f', "
                "ifnull(ActualPF, 0), ifnull(MedicarePF, 0)) AS f FROM Medicare.tbMedDoctors WHERE IDNum = ? "
                "ORDER BY 1)"))
        .toStdString();
}

struct MemoCase {
    const char* idNum;
    int slot;
    bool byLookUp;
    bool toNone;        // the slot's case rate set to "NONE", else to another package
    bool feeTyped;      // half the first doctor's insurer fee typed and saved first
    bool memoLast;      // the memo unticked after the case rate is picked back, else before it
    bool twice = false;
    bool savedUnderMemo = false;  // saved with the memo standing, unticked at the next opening
};

std::string label(const MemoCase& k) {
    return std::string(k.idNum) + " slot " + std::to_string(k.slot + 1) + (k.toNone ? " NONE" : " another") +
           (k.byLookUp ? " by look-up" : " in the list") + (k.feeTyped ? ", a fee typed and saved" : "") +
           (k.memoLast ? ", memo unticked last" : ", memo unticked before the pick back") + (k.twice ? ", twice" : "") +
           (k.savedUnderMemo ? ", saved under the memo and unticked at the next opening" : "");
}

void PrintTo(const MemoCase& k, std::ostream* os) { *os << label(k); }

template <class W>
W& opened(Clerk& clerk, const QString& idNum) {
    clerk.told.clear();
    auto& w = W::instance();
    w.setIdNum(idNum);
    EXPECT_TRUE(w.Open()) << clerk.told.join(u'|').toStdString();
    w.show();
    QApplication::processEvents();
    return w;
}

template <class W>
QWidget* outside(W& w) {
    if constexpr (std::is_same_v<W, frmMedComputationACR>)
        return w.cmdCalculator;
    else
        return w.cmdCharges;
}

template <class W>
void saveAndClose(Clerk& clerk, W& w) {
    ASSERT_TRUE(pressEnabled(*w.cmdSave));
    QApplication::processEvents();
    EXPECT_TRUE(w.SavedEntry()) << clerk.told.join(u'|').toStdString();
    if (w.isVisible()) static_cast<QDialog&>(w).reject();
}

template <class W>
void walk(const MemoCase& k, SiteDemo& demo, Clerk& clerk) {
    const QString idNum = QString::fromLatin1(k.idNum);
    if (k.feeTyped) {
        auto& w = opened<W>(clerk, idNum);
        const double fee = computation::cellAmount(w.geDoctor->TextMatrix(1, 3));
        ASSERT_GE(fee, 2);
        ASSERT_TRUE(typeIntoEditableCell(*w.geDoctor, 1, 3, QString::number(std::floor(fee / 2))));
        outside(w)->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(computation::cellAmount(w.geDoctor->TextMatrix(1, 3)), std::floor(fee / 2));
        ASSERT_NO_FATAL_FAILURE(saveAndClose(clerk, w));
    } else {
        ASSERT_NO_FATAL_FAILURE(saveAndClose(clerk, opened<W>(clerk, idNum)));
    }
    const std::string before = stored(demo.db(), idNum);
    auto& w = opened<W>(clerk, idNum);
    const Held mine = held(w, k.slot);
    ASSERT_TRUE(computation::caserates::holdsCaseRate(mine.id)) << "slot " << k.slot + 1 << " holds no case rate";
    Held to{QStringLiteral("1")};
    for (int i = 0; i < w.cmbPackageID[k.slot]->count() && !k.toNone && to.id == QLatin1String("1"); ++i) {
        const QString id = w.cmbPackageID[k.slot]->itemText(i).trimmed();
        if (computation::caserates::holdsCaseRate(id) && id != mine.id &&
            id != w.cmbPackageID[1 - k.slot]->currentText().trimmed())
            to.id = id;
    }
    ASSERT_TRUE(k.toNone || to.id != QLatin1String("1"));
    for (int round = 0; round < (k.twice ? 2 : 1); ++round) {
        ASSERT_FALSE(w.chkCM->isChecked());
        ASSERT_TRUE(pressEnabled(*w.chkCM));
        ASSERT_TRUE(w.chkCM->isChecked());
        ASSERT_TRUE(pick(clerk, w, k.slot, to, k.byLookUp));
        if (!k.memoLast) {
            ASSERT_TRUE(pressEnabled(*w.chkCM));
        }
        ASSERT_TRUE(pick(clerk, w, k.slot, mine, k.byLookUp));
        if (k.savedUnderMemo) {
            ASSERT_TRUE(typeIntoEnabledBox(*w.txtCM, QStringLiteral("CM-0001")));
            ASSERT_NO_FATAL_FAILURE(saveAndClose(clerk, w));
            opened<W>(clerk, idNum);
            ASSERT_TRUE(w.chkCM->isChecked());
        }
        if (k.memoLast) {
            ASSERT_TRUE(pressEnabled(*w.chkCM));
        }
        ASSERT_FALSE(w.chkCM->isChecked());
    }
    const Held back = held(w, k.slot);
    ASSERT_EQ(back.id, mine.id);
    ASSERT_EQ(back.times, mine.times);
    ASSERT_NO_FATAL_FAILURE(saveAndClose(clerk, w));
    EXPECT_EQ(stored(demo.db(), idNum), before);
}

class UnderACreditMemo : public testing::TestWithParam<MemoCase> {};

TEST_P(UnderACreditMemo, TakenBackGivesBackTheDoctorsFeesOfBefore) {
    const MemoCase k = GetParam();
    SCOPED_TRACE(label(k));
    SiteDemo demo(QStringLiteral("ZURB"));
    const QString idNum = QString::fromLatin1(k.idNum);
    const db::Recordset a =
        demo.db().query("SELECT ifnull(UserID, '') FROM Medicare.tbMedActual WHERE IDNum = ?", {idNum});
    ASSERT_FALSE(a.isEmpty());
    if (a.at(0, 0).toText().isEmpty() || !demo.signIn(a.at(0, 0).toText())) {
        ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
    }
    Clerk clerk;
    const ui::ResponderScope answering(clerk);
    if (idNum.endsWith(u'B'))
        walk<frmMedComputationOPACR>(k, demo, clerk);
    else
        walk<frmMedComputationACR>(k, demo, clerk);
}

// The in-patient 1000073 (its doctor's fee typed at half of 5,544.00) and 1000200 (two case rates),
// the out-patient 5000189B (two sessions, ten doctors stored at 46.12 each under a fee part of 2,000.00).
INSTANTIATE_TEST_SUITE_P(
    ZURB, UnderACreditMemo,
    testing::Values(MemoCase{"1000073", 0, false, false, true, true}, MemoCase{"1000073", 0, false, true, true, true},
                    MemoCase{"1000073", 0, true, false, true, false}, MemoCase{"1000073", 0, false, true, true, false},
                    MemoCase{"1000200", 1, false, false, true, true}, MemoCase{"1000200", 1, true, true, true, true},
                    MemoCase{"1000200", 1, false, false, true, false},
                    MemoCase{"5000189B", 0, true, false, false, true, true},
                    MemoCase{"5000189B", 0, true, true, false, true, true},
                    MemoCase{"5000189B", 0, false, false, true, false},
                    MemoCase{"1000073", 0, false, false, true, true, false, true},
                    MemoCase{"5000189B", 0, true, true, false, true, false, true}),
    [](const testing::TestParamInfo<MemoCase>& i) {
        const MemoCase& k = i.param;
        return std::string(k.idNum) + "_Slot" + std::to_string(k.slot + 1) + (k.toNone ? "_None" : "_Another") +
               (k.byLookUp ? "_LookUp" : "_List") + (k.feeTyped ? "_FeeTyped" : "") +
               (k.memoLast ? "_MemoLast" : "_MemoFirst") + (k.twice ? "_Twice" : "") +
               (k.savedUnderMemo ? "_SavedUnderTheMemo" : "");
    });

}  // namespace
}  // namespace case_rate_taken_back_memo
