// A claim the insurer received (or returned) keeps the transmittal it was received under: taken out
// of that transmittal, it would count as received while every transmittal list says it was not
// sent. Refused with words before anything is written; a claim the insurer has no word of still
// comes out: the window's Delete and its tentative letter put back. (Slashing again is held beside the
// computation's saves, a stale number dropped as the claim is added beside the window's additions.)

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "TransmittalFixture.h"
#include "platform/db/ClaimReceipt.h"
#include "shared/AppContext.h"
#include "support/ClerkReach.h"
#include "support/ScriptedResponder.h"
#include "transmittal/frmTransmittalReport.h"
#include "transmittal/transmittal_store.h"
#include <gtest/gtest.h>

using testing_support::clickShownCell;
using testing_support::pressEnabled;
using testing_support::typeIntoEnabledBox;
using transmittal::frmTransmittalReport;

namespace {

class ReceivedTakeOutFixture : public ::testing::Test, public transmittal_test::TransmittalFixture {
  protected:
    ReceivedTakeOutFixture() {
        useReports();
        db().execute("UPDATE Medicare.tbMedPatient SET MemberNumber = 'M-' || IDNum");
        w.Form_Load();
    }
    int rowOf(const QString& idNum) {
        for (int r = 0; r < w.flexMSHEntry->rowCount(); ++r)
            if (const auto* item = w.flexMSHEntry->item(r, 1); item && item->text().trimmed() == idNum) return r;
        return -1;
    }
    testing_support::ScriptedResponder responder_;
    frmTransmittalReport& w = frmTransmittalReport::instance();
};


enum class OnFile { Nothing, Receipt, Return, ReturnWithoutDay };

struct TakeOutCase {
    const char* name;
    OnFile onFile;
};

class ReceivedTakeOut : public ReceivedTakeOutFixture, public ::testing::WithParamInterface<TakeOutCase> {
  protected:
    // The claim transmitted on 03/01, then what the insurer had of it, as its windows store it.
    void transmitAndRecord() {
        w.dpTransDate->setDate(QDate(2014, 3, 1));
        ASSERT_TRUE(typeIntoEnabledBox(*w.txtAdmNum, "1002"));
        ASSERT_TRUE(pressEnabled(*w.cmdAdd));
        responder_.expectModal("frmView", [](QDialog&) {});
        w.cmdGenerate->click();
        ASSERT_EQ(claimValue("1002", "TagTransmittal"), "1");
        record();
    }
    // What the insurer had of the claim, as its windows store it (another clerk's, on his
    // workstation).
    void record() {
        switch (GetParam().onFile) {
            case OnFile::Nothing: break;
            case OnFile::Receipt:
                db::storeReceivedDate(db(), "1002", false, QDateTime(QDate(2014, 3, 4), QTime(0, 0)), nullptr, true,
                                      "frmPHICReceived", std::nullopt, false);
                break;
            case OnFile::Return:
                db::storeReturnTag(db(), "1002", QDate(2014, 3, 6), "incomplete", nullptr, "frmRTH", false);
                break;
            case OnFile::ReturnWithoutDay:
                db::storeReturnTag(db(), "1002", std::nullopt, "incomplete", nullptr, "frmRTH", false);
                break;
        }
    }
    bool kept() const { return GetParam().onFile != OnFile::Nothing; }
};

}  // namespace

TEST_P(ReceivedTakeOut, TheTransmittalWindowsDeleteKeepsAClaimTheInsurerHad) {
    context().settings.IsAllowDeleteTransmittal = true;
    transmitAndRecord();
    const QString received = claimValue("1002", "PHICReceived");
    w.dpTransDate->setDate(QDate(2014, 3, 1));
    int row = -1;
    for (int k = 0; k < 3 && row < 0; ++k) {
        w.OptCaseType[k]->click();
        row = rowOf("1002");
    }
    ASSERT_GE(row, 0);
    ASSERT_TRUE(clickShownCell(*w.flexMSHEntry, row, 1));
    responder_.expectMessage("Are you sure to delete?", ui::Answer::Yes);
    if (kept()) responder_.expectMessage("it was not taken out of the transmittal", ui::Answer::Ok);
    pressEnabled(*w.cmdDelete);
    EXPECT_EQ(!claimValue("1002", "TransDate").isEmpty(), kept());
    EXPECT_EQ(claimValue("1002", "TagTransmittal") == "1", kept());
    EXPECT_EQ(claimValue("1002", "PHICReceived"), received);
}

// The tentative letter tags the listed claims while it is shown and puts them back once it closes:
// a receipt or return another clerk recorded meanwhile keeps the claim in that transmittal.
TEST_P(ReceivedTakeOut, TheTentativeLetterKeepsAClaimTheInsurerHadWhileItWasShown) {
    context().settings.isAllowTentativeTransmittal = true;
    w.Form_Load();
    w.dpTransDate->setDate(QDate(2014, 3, 1));
    ASSERT_TRUE(typeIntoEnabledBox(*w.txtAdmNum, "1002"));
    ASSERT_TRUE(pressEnabled(*w.cmdAdd));
    responder_.expectModal("frmView", [&](QDialog&) { record(); });
    if (kept()) responder_.expectMessage("Another clerk transmitted or changed claim 1002", ui::Answer::Ok);
    ASSERT_TRUE(pressEnabled(*w.cmdGenerateNew));
    EXPECT_EQ(claimValue("1002", "TagTransmittal") == "1", kept());
    EXPECT_EQ(!claimValue("1002", "TransDate").isEmpty(), kept());
    EXPECT_TRUE(responder_.allAnswered());
}

INSTANTIATE_TEST_SUITE_P(OnFile, ReceivedTakeOut,
                         ::testing::Values(TakeOutCase{"NothingOnFile", OnFile::Nothing},
                                           TakeOutCase{"Receipt", OnFile::Receipt},
                                           TakeOutCase{"ReturnDated", OnFile::Return},
                                           TakeOutCase{"ReturnWithoutDay", OnFile::ReturnWithoutDay}),
                         [](const auto& info) { return std::string(info.param.name); });
