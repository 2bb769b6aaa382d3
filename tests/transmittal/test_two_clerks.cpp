// Two clerks on one folder: a transmittal window writes a tag, a number or a take-back only over
// what its list showed, and refuses, naming the claim, where another clerk changed it since.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "TransmittalFixture.h"
#include "reportviewer/frmView.h"
#include "support/ScriptedResponder.h"
#include "transmittal/frmForTransmittal.h"
#include "transmittal/frmTransmittalByBatch.h"
#include "transmittal/frmTransmittalReport.h"
#include "transmittal/frmTransmittalTBDots.h"
#include "transmittal/transmittal_store.h"
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace transmittal;

namespace {

QString cellAt(const QTableWidget& grid, int row, int column) {
    const auto* item = grid.item(row, column);
    return item ? item->text() : QString();
}

class TwoClerksTransmittal : public ::testing::Test, public transmittal_test::TransmittalFixture {
  protected:
    TwoClerksTransmittal() : other_(db::Connection::open(folder())) {
        useReports();
        db().execute("UPDATE Medicare.tbMedPatient SET MemberNumber = 'M-' || IDNum");
        registerTransmittalProcedures(other_->procedures());
        other_->setClock(testing_support::fixedNow);
    }
    // Clerk B, at another workstation, generates a new transmittal of the claims.
    QString otherClerkTransmits(const QStringList& ids) {
        GenerationRequest r;
        r.date = QDate(2014, 3, 5);
        r.employeeCode = "CLERK2";
        r.idNums = ids;
        r.newBatch = true;
        return generate(*other_, r).numberDrawn;
    }
    int letterRows(const QString& id, const QString& user) {
        return db()
            .query("SELECT count(*) FROM Medicare.tbMedTransmittalLetter WHERE IDNum = ? AND UserID = ?",
                   {id, user})
            .at(0, 0)
            .toInt();
    }
    // What B's transmittal left on the claim, which none of A's windows may undo.
    void expectOtherClerksTransmittal(const QString& id, const QString& number) {
        EXPECT_EQ(claimValue(id, "TagTransmittal"), "1");
        EXPECT_EQ(claimValue(id, "TransmittalNum"), number);
        EXPECT_EQ(letterRows(id, "CLERK2"), 1);
        EXPECT_FALSE(isWaiting(id));
    }

    std::unique_ptr<db::Connection> other_;
    testing_support::ScriptedResponder responder_;
};

class TwoClerksTransmittalWindow : public TwoClerksTransmittal {
  protected:
    void type(const QString& number) {
        w.txtAdmNum->setText(number);
        w.cmdAdd->click();
    }
    frmTransmittalReport& w = frmTransmittalReport::instance();
};

}  // namespace

TEST_F(TwoClerksTransmittalWindow,
       TheTentativeTakeBackLeavesAClaimAnotherClerkTransmittedWhileTheLetterWasShown) {
    context().settings.isAllowTentativeTransmittal = true;
    w.Form_Load();
    type("1001");
    QString number;
    responder_.expectModal("frmView", [&](QDialog&) { number = otherClerkTransmits({"1001"}); });
    responder_.expectMessage("Another clerk transmitted or changed claim 1001");
    w.cmdGenerateNew->click();
    ASSERT_FALSE(number.isEmpty());
    expectOtherClerksTransmittal("1001", number);
    EXPECT_EQ(claimValue("1001", "TransDate"), "2014-03-05 13:20:00");
}

TEST_F(TwoClerksTransmittalWindow, DeletingARowLeavesAClaimAnotherClerkTransmittedSinceTheListShowedIt) {
    context().settings.IsAllowDeleteTransmittal = true;
    w.Form_Load();
    type("1001");
    ASSERT_EQ(cellAt(*w.flexMSHEntry, 0, 1), "1001");
    const QString number = otherClerkTransmits({"1001"});
    w.flexMSHEntry->setCurrentCell(0, 1);
    ASSERT_TRUE(w.cmdDelete->isEnabled());
    responder_.expectMessage("Are you sure to delete?", ui::Answer::Yes);
    responder_.expectMessage("Claim 1001 was transmitted under number " + number + " by another clerk");
    w.cmdDelete->click();
    expectOtherClerksTransmittal("1001", number);
    EXPECT_EQ(cellAt(*w.flexMSHEntry, 0, 1), "1001");
}

TEST_F(TwoClerksTransmittalWindow, TheGenerationRefusesAClaimAnotherClerkRemovedAndDrawsNoNumber) {
    db().execute("UPDATE Medicare.tbMedIndexNumber SET TransNum = '125'");
    w.Form_Load();
    type("1001");
    w.OptCaseType[3]->click();
    type("1002");
    ASSERT_EQ(cellAt(*w.flexMSHEntry, 1, 1), "1002");
    // Clerk B removes claim 1002 (a purge takes its header and its computation).
    other_->execute("DELETE FROM Medicare.tbMedPatient WHERE IDNum = '1002'");
    other_->execute("DELETE FROM Medicare.tbMedActual WHERE IDNum = '1002'");
    responder_.expectMessage("Claim 1002 was removed by another clerk");
    w.cmdGenerate->click();  // no letter is shown: the responder fails on an unexpected window
    EXPECT_EQ(counter("TransNum"), "125");
    EXPECT_EQ(claimValue("1001", "TagTransmittal"), "");
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedTransmittalLetter").at(0, 0).toInt(), 0);
}

TEST_F(TwoClerksTransmittal, TheBatchWindowLeavesAClaimAnotherClerkNumberedSinceItWasListed) {
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, MemberType, TagTransmittal, TransDate, TransmittalNum) VALUES
          ('1004', 'CRUZ', 'PEDRO', '1', 1, '2014-03-05 08:00:00', '50'),
          ('1005', 'REYES', 'LUZ', '1', 1, '2014-03-05 09:00:00', '51');
        INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1004', 2), ('1005', 2);
        UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-05 10:00:00' WHERE IDNum = '1001';
    )");
    auto& w = frmTransmittalReport::instance();
    w.Form_Load();
    responder_.expectModal("frmTransmittalByBatch", [&](QDialog& d) {
        auto& b = static_cast<frmTransmittalByBatch&>(d);
        ASSERT_EQ(cellAt(*b.grdTransmittalList2, 0, 1), "1001");
        // Clerk B's batch window gives the claim number 50 meanwhile, as its Update stores it.
        other_->execute("UPDATE Medicare.tbMedPatient SET TransmittalNum = '50' WHERE IDNum = '1001'");
        b.grdTransmittalList2_Click(0);
        b.grdBatch2_Click(1);
        ASSERT_EQ(cellAt(*b.grdBatch2, 1, 1), "51");
        responder_.expectMessage("Claim 1001 was already transmitted under number 50");
        b.cmdUpdate->click();
        EXPECT_EQ(claimValue("1001", "TransmittalNum"), "50");
        b.cmdClose->click();
    });
    w.cmdGenerate->click();
}

class TwoClerksTBDots : public TwoClerksTransmittal {
  protected:
    TwoClerksTBDots() {
        db().execute("UPDATE Medicare.tbMedPatient SET isTBDotsPatient = 1 WHERE IDNum = '1002'");
        w.Form_Load();
        w.txtAdmNum->setText("1002");
        w.cmdAdd->click();
    }
    frmTransmittalTBDots& w = frmTransmittalTBDots::instance();
};

TEST_F(TwoClerksTBDots, NeitherTheDeleteNorTheLetterUndoesAnotherClerksTransmittal) {
    ASSERT_EQ(cellAt(*w.flexMSHEntry, 0, 1), "1002");
    const QString number = otherClerkTransmits({"1002"});
    w.flexMSHEntry->setCurrentCell(0, 1);
    responder_.expectMessage("Are you sure to delete?", ui::Answer::Yes);
    responder_.expectMessage("Claim 1002 was transmitted under number " + number + " by another clerk");
    w.cmdDelete->click();
    expectOtherClerksTransmittal("1002", number);
    const QString tagged = claimValue("1002", "TransDate");
    responder_.expectMessage("Claim 1002 was transmitted under number " + number + " by another clerk");
    w.cmdGenerate->click();  // no letter is shown
    expectOtherClerksTransmittal("1002", number);
    EXPECT_EQ(claimValue("1002", "TransDate"), tagged);
    EXPECT_EQ(letterRows("1002", "CLERK1"), 0);
}

// A list and the states it notes of its claims are one read: a number another clerk gives a listed
// claim the moment the list's rows are read waits for the read to end, and the list's delete is
// then refused, naming the number, rather than taking it as what the list showed.
TEST_F(TwoClerksTransmittal, AListAndTheStatesItNotesOfItsClaimsAreOneRead) {
    db().execute(
        "UPDATE Medicare.tbMedPatient SET isTBDotsPatient = 1, TagTransmittal = 1, "
        "TransDate = '2014-03-05 09:00:00' WHERE IDNum = '1002'");
    const QString numbering = "UPDATE Medicare.tbMedPatient SET TransmittalNum = '50' WHERE IDNum = '1002'";
    other_->setCommandTimeout(0);
    struct Race {
        db::Connection* other;
        QString numbering;
        bool numbered = false;
    } race{other_.get(), numbering};
    sqlite3_trace_v2(
        db().handle(), SQLITE_TRACE_PROFILE,
        [](unsigned, void* context, void* statement, void*) -> int {
            auto& held = *static_cast<Race*>(context);
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
            if (held.numbered || !sql || !QByteArray(sql).contains("isTBDotsPatient")) return 0;
            try {
                held.other->execute(held.numbering);
                held.numbered = true;
            } catch (const db::DbError&) {
                // The other clerk's save waits for the list's read.
            }
            return 0;
        },
        &race);
    auto& w = frmTransmittalTBDots::instance();
    w.Form_Load();
    sqlite3_trace_v2(db().handle(), 0, nullptr, nullptr);
    if (!race.numbered) other_->execute(numbering);
    ASSERT_EQ(cellAt(*w.flexMSHEntry, 0, 1), "1002");
    w.flexMSHEntry->setCurrentCell(0, 1);
    responder_.expectMessage("Are you sure to delete?", ui::Answer::Yes);
    responder_.expectMessage("Claim 1002 was transmitted under number 50 by another clerk");
    w.cmdDelete->click();
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_EQ(claimValue("1002", "TagTransmittal"), "1");
    EXPECT_EQ(claimValue("1002", "TransmittalNum"), "50");
}

namespace {

// When another clerk transmits a claim the picker put in line: never, before the picker's Close
// hands it over, or after it and before Generate.
enum class OtherClerk { Never, BeforeClose, AfterClose };

class PickedThroughTheList : public TwoClerksTransmittalWindow,
                             public ::testing::WithParamInterface<OtherClerk> {};

}  // namespace

// One clerk picks every row of "Patient For Transmittal" and closes it: the claims the window put
// in line are what it shows, and Generate numbers them. Where another clerk transmitted one of them
// after the pick, whether before the Close or after it, the window stores nothing over his
// transmittal and says so; the claim he left alone waits still.
TEST_P(PickedThroughTheList, ThePicksCloseHandsOverAreGeneratedAndAnotherClerksTransmittalIsRefused) {
    db().executeScript(
        "INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1002', 1);"
        "UPDATE Medicare.tbMedIndexNumber SET TransNum = '125';");
    w.Form_Load();
    w.OptCaseType[3]->click();
    ASSERT_TRUE(w.cmdForTransmittal->isEnabled());
    QString number;
    responder_.expectModal("frmForTransmittal", [&](QDialog& d) {
        auto& p = static_cast<frmForTransmittal&>(d);
        ASSERT_EQ(p.grdForTransmittal->rowCount(), 2);
        for (int r = 0; r < p.grdForTransmittal->rowCount(); ++r) p.grdForTransmittal_Click(r);
        if (GetParam() == OtherClerk::BeforeClose) {
            number = otherClerkTransmits({"1001"});
            responder_.expectMessage(
                "Claim 1001 was transmitted under number " + number +
                " by another clerk since the list showed it: it was not put in the batch.");
        }
        p.cmdExit->click();
    });
    w.cmdForTransmittal->click();
    EXPECT_TRUE(responder_.allAnswered());
    if (GetParam() == OtherClerk::Never) {
        ASSERT_TRUE(isWaiting("1001"));
        ASSERT_TRUE(isWaiting("1002"));
        responder_.expectModal("frmView", [](QDialog&) {});
        w.cmdGenerate->click();
        EXPECT_TRUE(responder_.allAnswered());
        for (const char* id : {"1001", "1002"}) {
            EXPECT_EQ(claimValue(id, "TransmittalNum"), "125") << id;
            EXPECT_EQ(claimValue(id, "TagTransmittal"), "1") << id;
            EXPECT_FALSE(isWaiting(id)) << id;
        }
        return;
    }
    if (GetParam() == OtherClerk::AfterClose) {
        ASSERT_TRUE(isWaiting("1001"));
        number = otherClerkTransmits({"1001"});
    }
    const QString drawn = counter("TransNum");
    responder_.expectMessage("Claim 1001 was transmitted under number " + number + " by another clerk");
    w.cmdGenerate->click();
    EXPECT_TRUE(responder_.allAnswered());
    expectOtherClerksTransmittal("1001", number);
    EXPECT_EQ(counter("TransNum"), drawn);  // no number drawn
    EXPECT_EQ(claimValue("1002", "TagTransmittal"), "");
    EXPECT_TRUE(isWaiting("1002"));
}

std::string otherClerkName(const ::testing::TestParamInfo<OtherClerk>& param) {
    switch (param.param) {
        case OtherClerk::Never:
            return "AloneOnTheFolder";
        case OtherClerk::BeforeClose:
            return "AnotherClerkBeforeTheClose";
        case OtherClerk::AfterClose:
            break;
    }
    return "AnotherClerkAfterTheClose";
}

INSTANTIATE_TEST_SUITE_P(TwoClerks, PickedThroughTheList,
                         ::testing::Values(OtherClerk::Never, OtherClerk::BeforeClose,
                                           OtherClerk::AfterClose),
                         otherClerkName);
