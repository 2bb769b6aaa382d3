/*
 * Drives the cancellation list window over a seeded database, checking both what the list shows
 * and what the tables hold afterwards. A double-click on a live Form 1 opens the panel for the
 * reason, and OK stores the cancellation; on a cancelled one the double-click alone takes it back.
 * Either action also adds a history row, so the tests count or read tbMedForm1Cancellation to
 * prove that something was, or was not, stored. Two windows opened on the same database stand for
 * two clerks, the first one's list going stale when the second acts.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "DirectFixture.h"
#include "directfiling/RecordsetTableModel.h"
#include "directfiling/cancellation_store.h"
#include "directfiling/frmCancellation.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "support/ClerkSteps.h"
#include "support/Screenshot.h"

using directfiling::frmCancellation;

namespace {

class Cancellation : public DirectFixture {
  protected:
    // The three Form 1s cover the states of Cancelled: '0' for 1001, NULL for 1002 and '1' for
    // 1003. Only 1001 gets a quality objective row here, the one whose Remarks and CancelForm1
    // must follow the cancellation.
    Cancellation() {
        db().executeScript(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H1', "
            "'SANTOS', "
            "'MARIA', 'LIM'), ('H2', 'REYES', 'PEDRO', 'CRUZ'), ('H3', 'O''BRIEN', 'ANNE', '');"
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES ('1001', 'H1', "
            "'2024-03-01'), "
            "('1002', 'H2', '2024-03-02'), ('1003', 'H3', '2024-03-03');"
            "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Form1date, Cancelled, CancelledRemarks, "
            "CancelledBy, CancelledDate) VALUES ('1001', 'M1', '2024-03-03 00:00:00', '0', NULL, NULL, "
            "NULL), "
            "('1002', 'M2', '2024-03-02 00:00:00', NULL, NULL, NULL, NULL), "
            "('1003', 'M3', '2024-03-01 00:00:00', '1', 'DUPLICATE', 'SUPER1', '2024-03-05 00:00:00');"
            "INSERT INTO Medicare.tbMedQualityObjective (IDNum, Stage) VALUES ('1001', '1');");
    }
    // Form_Load is called by hand and the window is never shown, so the tests ask
    // isVisibleTo(window) about the reason panel; isVisible would be false whatever the panel's
    // state.
    std::unique_ptr<frmCancellation> openList() {
        auto w = std::make_unique<frmCancellation>();
        w->Form_Load();
        return w;
    }
    // A row double-clicked, as the clerk marks or takes back a Form 1.
    static void doubleClick(frmCancellation& w, int row) {
        // Emitting the view's own signal needs no mouse position, so it also reaches a row that is
        // hidden, as when a cancellation is taken back.
        emit w.grdCancel->doubleClicked(w.grdCancel->model()->index(row, 0));
    }
    // Looks only through the rows read so far, and gives -1 when the number is not among them.
    // Tests find rows this way because the list is ordered by date, not by number.
    int rowOf(frmCancellation& w, const QString& idNum) {
        for (int r = 0; r < w.list->rowCount(); ++r)
            if (w.list->text(r, frmCancellation::AdmNum) == idNum) return r;
        return -1;
    }
};

}  // namespace

TEST_F(Cancellation, ListsEveryForm1AndHidesTheCancelledUntilAsked) {
    auto w = openList();
    ASSERT_EQ(w->list->rowCount(), 3);
    EXPECT_EQ(w->list->text(rowOf(*w, "1003"), frmCancellation::PatientName), "O'BRIEN, ANNE");
    // Hiding is done in the grid alone: the model still counts three rows, and 1003 keeps its
    // index.
    EXPECT_TRUE(w->grdCancel->isRowHidden(rowOf(*w, "1003")));
    w->ChkHideShow->click();
    EXPECT_FALSE(w->grdCancel->isRowHidden(rowOf(*w, "1003")));
    w->resize(1100, 400);
    testing_support::saveScreenshot(*w, "frmCancellation");
}

TEST_F(Cancellation, EachRowNamesTheClaimsPatientByItsHeaderElseItsAdmissionsPatientFile) {
    // Claim 1004 has a header with NULL names and a hospital number, H9, without a patient file,
    // so neither source can name it.
    db().executeScript(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName) VALUES "
        "('1001', 'H1', '', '', ''), ('1002', 'H2', 'REYES', 'PEDRO JR', NULL), ('1004', 'H9', NULL, NULL, "
        "NULL);"
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES ('1004', 'H9', '2024-03-04');"
        "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Form1date) VALUES ('1004', 'M4', "
        "'2024-03-04 00:00:00');");
    const struct {
        const char* idNum;
        const char* name;
    } cases[] = {{"1001", "SANTOS, MARIA LIM"},  // a header with blank names
                 {"1002", "REYES, PEDRO JR"},    // the header's own name
                 {"1003", "O'BRIEN, ANNE"},      // no header yet
                 {"1004", "(no name on file)"}};
    auto w = openList();
    for (const auto& c : cases) {
        const int row = rowOf(*w, c.idNum);
        // Stops before a row of -1 is used to read the list.
        ASSERT_GE(row, 0) << c.idNum;
        EXPECT_EQ(w->list->text(row, frmCancellation::PatientName), c.name) << c.idNum;
    }
}

TEST_F(Cancellation, OkCancelsTheMarkedRowWithItsReasonAndKeepsTheHistory) {
    context().settings.SiteCode = "QOR";
    auto w = openList();
    const int marked = rowOf(*w, "1001");
    doubleClick(*w, marked);
    EXPECT_TRUE(w->pc1->isVisibleTo(w.get()));
    // The clerk clicks another row before OK: the double-clicked one is cancelled.
    w->grdCancel->selectRow(rowOf(*w, "1002"));
    // The spaces around the reason must be gone when it is stored, while the apostrophe must come
    // through whole.
    testing_support::typeOver(*w->txtRemarks, " WRONG MEMBER'S NUMBER ");
    w->cmdOK->click();
    // Joining with || gives NULL if any part is NULL, so this match also proves that all three
    // columns were filled.
    EXPECT_EQ(one("SELECT Cancelled || '/' || CancelledRemarks || '/' || CancelledBy FROM "
                  "Medicare.tbMedForm1 WHERE "
                  "IDNum = '1001'"),
              "1/WRONG MEMBER'S NUMBER/CLERK1");
    // Still NULL, not '0': the row that was merely selected was not written at all.
    EXPECT_EQ(one("SELECT ifnull(Cancelled, 'null') FROM Medicare.tbMedForm1 WHERE IDNum = '1002'"), "null");
    EXPECT_EQ(
        one("SELECT Remarks || '/' || CancelForm1 FROM Medicare.tbMedQualityObjective WHERE IDNum = '1001'"),
        "WRONG MEMBER'S NUMBER/1");
    EXPECT_TRUE(w->grdCancel->isRowHidden(marked));

    // Taking it back empties the reason; the history keeps both.
    doubleClick(*w, marked);
    // Read in order: Cancelled 0, an empty reason, then CLERK1 as the one who took it back and
    // CLERK1 still kept as the one who cancelled.
    EXPECT_EQ(
        one("SELECT Cancelled || '/' || CancelledRemarks || '/' || UncancelledBy || '/' || CancelledBy FROM "
            "Medicare.tbMedForm1 WHERE IDNum = '1001'"),
        "0//CLERK1/CLERK1");
    // The inner ORDER BY rowid hands the history to group_concat in the order it was stored: the
    // cancellation, then the taking back with its empty reason.
    EXPECT_EQ(one("SELECT group_concat(Cancelled || ':' || Remarks, ',') FROM (SELECT * FROM "
                  "Medicare.tbMedForm1Cancellation WHERE IDNum = '1001' ORDER BY rowid)"),
              "1:WRONG MEMBER'S NUMBER,0:");
}

// Two clerks with the list open: a Form 1 the other cancelled, or whose cancellation he took
// back, since this list was read is not stored over; the clerk is told and the list read again.
TEST_F(Cancellation, AForm1AnotherClerkCancelledOrTookBackSinceTheListOpenedIsNotStoredOver) {
    struct Case {
        const char* idNum;
        const char* stored;  // after the other clerk's action
    };
    // The first case starts live and is cancelled by the other clerk; the second starts cancelled
    // and is taken back, which leaves "0/" with no reason.
    for (const Case& c : {Case{"1001", "1/DUPLICATE FORM"}, Case{"1003", "0/"}}) {
        SCOPED_TRACE(c.idNum);
        // Must be opened before the other clerk acts, or it would already show the new state and
        // there would be nothing to refuse.
        auto mine = openList();
        auto other = openList();
        const int row = rowOf(*other, c.idNum);
        doubleClick(*other, row);
        // True for 1001, which needs a reason; 1003 is taken back by the double-click itself.
        if (other->pc1->isVisibleTo(other.get())) {
            testing_support::typeOver(*other->txtRemarks, "DUPLICATE FORM");
            other->cmdOK->click();
        }
        const auto state = [&] {
            return one(
                QStringLiteral("SELECT ifnull(Cancelled, '0') || '/' || ifnull(CancelledRemarks, '') FROM "
                               "Medicare.tbMedForm1 WHERE IDNum = '%1'")
                    .arg(QLatin1String(c.idNum)));
        };
        ASSERT_EQ(state(), c.stored);
        // Counted after the other clerk's action, so a refused one must leave the number as it is.
        const QString history = one("SELECT count(*) FROM Medicare.tbMedForm1Cancellation");

        // Expected before the double-click, because the refusal may come there or only at OK.
        responder_.expectMessage(db::claimChangedWords());
        doubleClick(*mine, rowOf(*mine, c.idNum));
        if (mine->pc1->isVisibleTo(mine.get())) {
            testing_support::typeOver(*mine->txtRemarks, "WRONG MEMBER");
            mine->cmdOK->click();
        }
        EXPECT_TRUE(responder_.allAnswered());
        EXPECT_EQ(state(), c.stored);
        EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedForm1Cancellation"), history);
        // The list read again must agree with the table: cancelled for 1001, live for 1003.
        EXPECT_EQ(mine->list->text(rowOf(*mine, c.idNum), frmCancellation::Cancelled).toInt() != 0,
                  QString::fromLatin1(c.stored).startsWith('1'));
    }
}

// A Form 1 removed under the list while its admission's claim is not: the clerk is told that the
// Form 1 is gone, not that the claim was removed.
TEST_F(Cancellation, AForm1RemovedUnderTheListIsSaidToBeGone) {
    auto mine = openList();
    db().execute("DELETE FROM Medicare.tbMedForm1 WHERE IDNum = '1001'");  // another clerk's removal
    responder_.expectMessage(directfiling::cancelstore::form1GoneWords());
    doubleClick(*mine, rowOf(*mine, "1001"));
    if (mine->pc1->isVisibleTo(mine.get())) {
        testing_support::typeOver(*mine->txtRemarks, "WRONG MEMBER");
        mine->cmdOK->click();
    }
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedForm1Cancellation"), "0");
}

TEST_F(Cancellation, EscapeTakesBackTheMarking) {
    auto w = openList();
    const int row = rowOf(*w, "1002");
    doubleClick(*w, row);
    w->cancelMarking();
    // The list shows "0" though the table holds NULL; the marking lived in the window only, so
    // taking it back stores nothing.
    EXPECT_EQ(w->list->text(row, frmCancellation::Cancelled), "0");
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedForm1Cancellation"), "0");
    EXPECT_EQ(one("SELECT ifnull(Cancelled, 'null') FROM Medicare.tbMedForm1 WHERE IDNum = '1002'"), "null");
}

TEST_F(Cancellation, SearchFindsTheFirstRowByTheChosenColumn) {
    auto w = openList();
    testing_support::typeOver(*w->txtSearch, "REY");
    EXPECT_EQ(w->grdCancel->currentIndex().row(), rowOf(*w, "1002"));
    // Index 2 searches the member number. M3 belongs to the cancelled 1003, so a search also lands
    // on a hidden row.
    w->cmbSearch->setCurrentIndex(2);
    testing_support::typeOver(*w->txtSearch, "M3");
    EXPECT_EQ(w->grdCancel->currentIndex().row(), rowOf(*w, "1003"));
}

// Thousands of Form 1s: the first rows show at once and the rest are read while the clerk looks;
// the rows read later are hidden like the first when cancelled, and a search looks through all.
TEST_F(Cancellation, ALongListShowsItsFirstRowsAtOnceAndReadsTheRestLater) {
    // Twice the first batch, so rows surely remain to be read after the window opens.
    const int more = 2 * directfiling::RecordsetTableModel::kFirstRows;
    db::Transaction t(db());
    // Numbers run from 700000 with odd ones cancelled. As the count is even, the last (more - 1)
    // is cancelled and the one before it is live.
    for (int i = 0; i < more; ++i)
        db().execute(
            "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Form1date, Cancelled) VALUES (?, ?, "
            "'2020-01-01 00:00:00', ?)",
            {QStringLiteral("7%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("MX%1").arg(i),
             i % 2 ? "1" : "0"});
    t.commit();
    auto w = openList();
    EXPECT_EQ(w->list->rowCount(), directfiling::RecordsetTableModel::kFirstRows);
    EXPECT_TRUE(w->list->reading());
    // Newest first, as before.
    EXPECT_EQ(w->list->text(0, frmCancellation::AdmNum), "1001");
    while (w->list->reading()) QCoreApplication::processEvents();
    ASSERT_EQ(w->list->rowCount(), more + 3);
    // The three seeded rows come first by date; the rest share one date and follow by number, so
    // number i stands at row i + 3 and the last at more + 2.
    EXPECT_EQ(w->list->text(more + 2, frmCancellation::AdmNum),
              "7" + QString::number(more - 1).rightJustified(5, '0'));
    const int lastCancelled = rowOf(*w, "7" + QString::number(more - 1).rightJustified(5, '0'));
    EXPECT_TRUE(w->grdCancel->isRowHidden(lastCancelled));

    // A search finds a Form 1 that was not read yet.
    auto again = openList();
    ASSERT_TRUE(again->list->reading());
    again->cmbSearch->setCurrentIndex(1);
    testing_support::typeOver(*again->txtSearch, "7" + QString::number(more - 2).rightJustified(5, '0'));
    // The test waits for nothing here: once the typing returns, the search has had the whole list
    // read, and more - 2 is found at row more + 1.
    EXPECT_FALSE(again->list->reading());
    EXPECT_EQ(again->grdCancel->currentIndex().row(), more + 1);
}
