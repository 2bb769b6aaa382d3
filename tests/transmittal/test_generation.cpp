/*
 * Runs generate() and the functions around it against the fixture's database, then reads back
 * claim columns, counters and the letter's rows. A request says whether a new number is drawn, the
 * list's own number is used, or the claims are only tagged and left for allocateBatchNumber() to
 * number. Tests start from newBatch() and change the flags they are about. Where a run is refused
 * or fails, they check that claims and counters stand as they did before it. Unless a test sets
 * them, the counters TransNum and RefiledNum start at 1.
 */
#include <thread>

#include "TransmittalFixture.h"
#include "transmittal/batch_store.h"
#include "transmittal/transmittal_store.h"
#include <gtest/gtest.h>

using namespace transmittal;
using transmittal_test::TransmittalFixture;

namespace {

// The base request of these tests: a new batch for 5 March 2014, with the other fields at their
// defaults. A test that wants the list's number or a tag without one must turn newBatch off
// itself.
GenerationRequest newBatch(const QStringList& ids) {
    GenerationRequest r;
    r.date = QDate(2014, 3, 5);
    r.employeeCode = "CLERK1";
    r.idNums = ids;
    r.newBatch = true;
    return r;
}

}  // namespace

class Generation : public ::testing::Test, public TransmittalFixture {};

TEST_F(Generation, ANewBatchIsTaggedNumberedIndexedAndListedForTheLetter) {
    db().execute("UPDATE Medicare.tbMedIndexNumber SET TransNum = '125'");
    // One id is padded and one is blank. The padded one must still find its claim and the blank
    // one must be dropped, which is why two letter rows are expected below and not three.
    GenerationRequest r = newBatch({"1001", " 1002 ", ""});
    r.allowIndexNumber = true;
    const GenerationResult result = generate(db(), r);
    EXPECT_EQ(result.numberDrawn, "125");
    EXPECT_EQ(result.letterNumber, "125");
    EXPECT_EQ(result.indexNumber, "1");
    EXPECT_FALSE(result.several);
    // The counter holds the next number to give: 125 is drawn as it stands and 126 is left behind.
    EXPECT_EQ(counter("TransNum"), "126");
    for (const char* id : {"1001", "1002"}) {
        EXPECT_EQ(claimValue(id, "TransmittalNum"), "125");
        EXPECT_EQ(claimValue(id, "TagTransmittal"), "1");
        // The request carries only a date, so the time of day in the stored value comes from the
        // connection's clock, which the fixture holds still.
        EXPECT_EQ(claimValue(id, "TransDate"), "2014-03-05 13:20:00");
        EXPECT_EQ(claimValue(id, "TransBatch"), "1");
        EXPECT_EQ(claimValue(id, "BatchType"), "O");
        EXPECT_EQ(claimValue(id, "IndexNumber"), "1");
    }
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedTransmittalLetter WHERE UserID = 'CLERK1'")
                  .at(0, 0)
                  .toInt(),
              2);
    // The date's next transmittal gets the next index.
    EXPECT_EQ(db().call("Medic_GetIndexNumber", {QDate(2014, 3, 5)}).at(0, 0).toText(), "2");
}

TEST_F(Generation, RefiledNumbersGoToTheRefiledColumns) {
    GenerationRequest r = newBatch({"1001"});
    // This one flag moves the tag, the number column and the counter together. RefiledNum goes
    // from 1 to 2 while TransNum stays at 1 and the claim's TransmittalNum stays empty.
    r.kind.refiled = true;
    generate(db(), r);
    EXPECT_EQ(claimValue("1001", "RefiledNum"), "1");
    EXPECT_EQ(claimValue("1001", "TransmittalNum"), "");
    EXPECT_EQ(claimValue("1001", "TagRefiled"), "1");
    EXPECT_EQ(counter("RefiledNum"), "2");
    EXPECT_EQ(counter("TransNum"), "1");
}

TEST_F(Generation, AFailedRunLeavesTheCounterAndEveryClaimAsFound) {
    // The trigger fires only for 1002, the second claim listed, so the run can fail with work
    // already done. In SQLite RAISE(ABORT) undoes just the failing statement; earlier writes go
    // back only if the whole run is one transaction.
    db().executeScript(
        "CREATE TRIGGER Medicare.trFailNumbering BEFORE UPDATE OF TransmittalNum ON tbMedPatient "
        "WHEN NEW.IDNum = '1002' BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    // A database failure comes out as DbError, apart from TransmittalRefused, which the other
    // tests expect when a rule forbids the run.
    EXPECT_THROW(generate(db(), newBatch({"1001", "1002"})), db::DbError);
    EXPECT_EQ(counter("TransNum"), "1");
    EXPECT_EQ(claimValue("1001", "TransmittalNum"), "");
    EXPECT_EQ(claimValue("1001", "TagTransmittal"), "");
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedTransmittalLetter").at(0, 0).toInt(), 0);
}

TEST_F(Generation, AMissingOrUnusableCounterIsRefusedWithNothingWritten) {
    // The row is there but its counter is Null; further down the row itself is gone. Both must be
    // refused, not taken as a number such as 0.
    db().execute("UPDATE Medicare.tbMedIndexNumber SET TransNum = NULL");
    try {
        generate(db(), newBatch({"1001"}));
        FAIL() << "a Null counter gave a number";
    } catch (const TransmittalRefused& e) {
        // The message must name the table and column, so that whoever reads it knows which counter
        // to set.
        EXPECT_TRUE(e.message().contains("tbMedIndexNumber.TransNum"));
    }
    db().execute("DELETE FROM Medicare.tbMedIndexNumber");
    EXPECT_THROW(generate(db(), newBatch({"1001"})), TransmittalRefused);
    EXPECT_EQ(claimValue("1001", "TagTransmittal"), "");
}

TEST_F(Generation, TwoClerksGeneratingAtOnceGetTwoNumbers) {
    // A second clerk is a second connection on the same folder. Procedures and clock belong to a
    // connection, so both are set on this one before it generates.
    auto second = db::Connection::open(folder());
    registerTransmittalProcedures(second->procedures());
    second->setClock(testing_support::fixedNow);
    GenerationResult a, b;
    // Each thread has its own connection, claim and result variable, so the database is where the
    // two runs meet. The results are read only after both joins.
    std::thread one([&] { a = generate(db(), newBatch({"1001"})); });
    std::thread two([&] { b = generate(*second, newBatch({"1002"})); });
    one.join();
    two.join();
    EXPECT_NE(a.numberDrawn, b.numberDrawn);
    // Either thread may draw first, so the two numbers are compared as a set. The counter at 3
    // then shows that both draws were counted.
    EXPECT_EQ(QSet<QString>({a.numberDrawn, b.numberDrawn}), QSet<QString>({"1", "2"}));
    EXPECT_EQ(counter("TransNum"), "3");
}

TEST_F(Generation, ADateWithSeveralNumbersOnlyTagsAnUnnumberedList) {
    // On 5 March, 1003 carries 50 and 1004 and 1005 share 51. 1006 has 52 but another member type,
    // and 1007 has 49 on the day before, so the count below is 2.
    db().executeScript(R"(
        UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-05 09:00:00', TransmittalNum = '50',
          MemberType = '1' WHERE IDNum = '1003';
        INSERT INTO Medicare.tbMedPatient (IDNum, MemberType, TagTransmittal, TransDate, TransmittalNum) VALUES
          ('1004', '1', 1, '2014-03-05 10:00:00', '51'), ('1005', '1', 1, '2014-03-05 11:00:00', '51'),
          ('1006', '2', 1, '2014-03-05 11:00:00', '52'), ('1007', '1', 1, '2014-03-04 11:00:00', '49');
    )");
    TransmittalKind kind;
    EXPECT_EQ(countTransmittals(db(), kind, QDate(2014, 3, 5)), 2);
    GenerationRequest r = newBatch({"1001"});
    // With no new batch asked for and two numbers on the date, the run can't tell which one the
    // list belongs to. It tags the claim, reports several, and leaves both the number and the
    // counter alone.
    r.newBatch = false;
    const GenerationResult result = generate(db(), r);
    EXPECT_TRUE(result.several);
    EXPECT_EQ(claimValue("1001", "TagTransmittal"), "1");
    EXPECT_EQ(claimValue("1001", "TransmittalNum"), "");
    EXPECT_EQ(counter("TransNum"), "1");
    // The batch window records the claims of the letter it prints; nothing is recorded here.
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedTransmittalLetter").at(0, 0).toInt(), 0);
    // At HOBEX the same list is numbered by what the clerk agreed to.
    r.kind.site = "HOBEX";
    // The claim is already tagged by the run above but has no number, so it isn't refused as sent;
    // it draws 1 from the counter that run left untouched.
    r.agreedToNumber = true;
    generate(db(), r);
    EXPECT_EQ(claimValue("1001", "TransmittalNum"), "1");
}

TEST_F(Generation, RefiledCountsLookAtRefiledNumbers) {
    // 1004 and 1005 share one TransmittalNum but have two refiled numbers, and 1006 is tagged with
    // no refiled number. Counting distinct refiled numbers gives 2.
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedPatient (IDNum, MemberType, TagRefiled, RefiledDate, RefiledNum, TransmittalNum) VALUES
          ('1004', '1', 1, '2014-03-05 10:00:00', 'R1', '10'), ('1005', '1', 1, '2014-03-05 11:00:00', 'R2', '10'),
          ('1006', '1', 1, '2014-03-05 11:00:00', NULL, '11');
    )");
    TransmittalKind kind;
    kind.refiled = true;
    EXPECT_EQ(countTransmittals(db(), kind, QDate(2014, 3, 5)), 2);
}

TEST_F(Generation, ATentativeLetterLeavesEveryClaimAsFound) {
    // 1002 starts with an older tag, date, batch and type, while 1001 starts with none. Restoring
    // must therefore bring back old values for one and blanks for the other.
    db().executeScript(R"(
        UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-01 09:00:00', TransBatch = 2,
          BatchType = 'H', TransmittalNum = '40' WHERE IDNum = '1002';
        INSERT INTO Medicare.Medic_DumpTransmittal (IdNum, PatientName, PackageID, isRefiled, MemberType) VALUES
          ('1001', 'SANTOS, MARIA REYES', '2', '0', '1');
    )");
    // The ifnull calls matter: in SQL, joining text to a Null gives Null, and group_concat skips
    // Nulls, so an untagged claim would drop out of the comparison.
    const QString before =
        db().query(
                "SELECT group_concat(ifnull(TagTransmittal,'') || ifnull(TransDate,'') || "
                "ifnull(TransBatch,'') || ifnull(BatchType,''), '|') FROM Medicare.tbMedPatient")
            .at(0, 0)
            .toText();
    GenerationRequest r = newBatch({"1001", "1002"});
    {
        // The snapshot must be taken before tagClaims() runs, or it would hold the new tags as the
        // state to go back to.
        TransmittalSnapshot snapshot(db(), r.idNums);
        const auto tagged = tagClaims(db(), r);
        // Shows that the tags really were written; without it the comparison below would also pass
        // if tagging did nothing.
        EXPECT_EQ(claimValue("1001", "TagTransmittal"), "1");
        // restore() is given what tagClaims() returned. Nothing else touched the claims in
        // between, so it must have nothing to report.
        EXPECT_TRUE(snapshot.restore(tagged).isEmpty());
    }
    EXPECT_EQ(db().query("SELECT group_concat(ifnull(TagTransmittal,'') || ifnull(TransDate,'') || "
                         "ifnull(TransBatch,'') || ifnull(BatchType,''), '|') FROM Medicare.tbMedPatient")
                  .at(0, 0)
                  .toText(),
              before);
    EXPECT_EQ(claimValue("1002", "TransmittalNum"), "40");
    EXPECT_EQ(counter("TransNum"), "1");
    EXPECT_TRUE(isWaiting("1001"));
}

TEST_F(Generation, AClaimSentUnderANumberIsNeverRenumbered) {
    db().execute(
        "UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-04 09:00:00', "
        "TransmittalNum = '40' WHERE IDNum = '1002'");
    // Tries both ways to a number: a new batch, and a clerk's agreement without one.
    for (bool agreed : {false, true}) {
        // The sent claim comes second and with a leading blank. It must still be recognised, and
        // 1001 before it must not be tagged by the time the run is refused.
        GenerationRequest r = newBatch({"1001", " 1002"});
        r.newBatch = !agreed;
        r.agreedToNumber = agreed;
        try {
            generate(db(), r);
            ADD_FAILURE() << "renumbered";
        } catch (const TransmittalRefused& e) {
            EXPECT_TRUE(
                e.message().startsWith("Claim 1002 was already transmitted under number 40 on 03/04/2014"))
                << e.message().toStdString();
        }
        EXPECT_EQ(claimValue("1002", "TransmittalNum"), "40");
        EXPECT_EQ(claimValue("1002", "TransDate"), "2014-03-04 09:00:00");
        EXPECT_EQ(claimValue("1001", "TagTransmittal"), "");
        EXPECT_EQ(counter("TransNum"), "1");
    }
    // Its refiling is numbered apart, the first number kept.
    GenerationRequest refiling = newBatch({"1002"});
    // A number under TransmittalNum doesn't block a refiling, which writes RefiledNum and leaves
    // 40 in place.
    refiling.kind.refiled = true;
    generate(db(), refiling);
    EXPECT_EQ(claimValue("1002", "RefiledNum"), "1");
    EXPECT_EQ(claimValue("1002", "TransmittalNum"), "40");
    // A second refiling while the first stands is refused; returned by the insurer since, the
    // claim's next refiling gives it a number of its own, and only its generation does.
    refiling.date = QDate(2014, 4, 10);
    EXPECT_THROW(generate(db(), refiling), TransmittalRefused);
    // The return is dated 25 March, after the refiling of 5 March and before the new one of 10
    // April.
    db().execute("UPDATE Medicare.tbMedPatient SET isTagRTH = 1, RTHDate = '2014-03-25' WHERE IDNum = '1002'");
    // The claim still carries refiled number 1, and this call may not replace it even after the
    // return. The generate() below may, and takes 2, the next on the counter.
    EXPECT_THROW(allocateBatchNumber("R9", {shownTransmittal(db(), "1002")}, true), TransmittalRefused);
    EXPECT_EQ(claimValue("1002", "RefiledNum"), "1");
    generate(db(), refiling);
    EXPECT_EQ(claimValue("1002", "RefiledNum"), "2");
    EXPECT_EQ(claimValue("1002", "TransmittalNum"), "40");
}

// A claim the insurer returned after its refiling (R9001) is refiled anew, never under R9001 again:
// handed to the batch window it is left unnumbered, and that window gives it the number it picks;
// joining a numbered list it takes the list's number, and lends R9001 to no other claim.
TEST_F(Generation, AReturnedRefilingIsFiledAnewNeverUnderItsOldNumber) {
    // 1002 was refiled on 10 February and returned on the 20th. R20 and R21 give 5 March two
    // refiled numbers, so a run without a new batch must report several.
    db().executeScript(R"(
        UPDATE Medicare.tbMedPatient SET TagRefiled = 1, RefiledDate = '2014-02-10 09:00:00', RefiledBatch = 1,
          RefiledNum = 'R9001', isTagRTH = 1, RTHDate = '2014-02-20 00:00:00' WHERE IDNum = '1002';
        INSERT INTO Medicare.tbMedPatient (IDNum, MemberType, TagRefiled, RefiledDate, RefiledBatch, RefiledNum) VALUES
          ('1004', '1', 1, '2014-03-05 10:00:00', 1, 'R20'), ('1005', '1', 1, '2014-03-05 11:00:00', 1, 'R21');
    )");
    // The first half ends with 1002 under R21. Running this again puts the old refiling and R9001
    // back for the second half.
    const QString returned = "UPDATE Medicare.tbMedPatient SET TagRefiled = 1, RefiledDate = '2014-02-10 09:00:00', "
                             "RefiledNum = 'R9001' WHERE IDNum = '1002'";
    GenerationRequest handedOver = newBatch({"1002"});
    handedOver.kind.refiled = true;
    handedOver.newBatch = false;
    // Asserted, because the steps after it depend on the claim having been tagged and left for a
    // number to be picked.
    ASSERT_TRUE(generate(db(), handedOver).several);
    EXPECT_EQ(claimValue("1002", "TagRefiled"), "1");
    EXPECT_EQ(claimValue("1002", "RefiledDate"), "2014-03-05 13:20:00");
    // R9001 must be cleared and not just left standing: a claim still holding a refiled number is
    // refused by allocateBatchNumber(), as the test before this one shows.
    EXPECT_EQ(claimValue("1002", "RefiledNum"), "");
    allocateBatchNumber("R21", {shownTransmittal(db(), "1002")}, true);
    EXPECT_EQ(claimValue("1002", "RefiledNum"), "R21");

    // Listed first on a day holding one refiled number.
    db().execute(returned);
    // Without 1005 the day holds R20 alone, so the list has one number to join.
    db().execute("DELETE FROM Medicare.tbMedPatient WHERE IDNum = '1005'");
    // 1002 comes first on purpose. Taking the number of the first claim that has one would give
    // R9001 to both; the expected number is R20, from the second.
    GenerationRequest joining = newBatch({"1002", "1004"});
    joining.kind.refiled = true;
    joining.newBatch = false;
    joining.listNumbered = true;
    const GenerationResult result = generate(db(), joining);
    EXPECT_FALSE(result.several);
    EXPECT_EQ(result.letterNumber, "R20");
    EXPECT_EQ(claimValue("1002", "RefiledNum"), "R20");
    EXPECT_EQ(claimValue("1004", "RefiledNum"), "R20");
    // The number came from the list, so nothing was drawn and the counter stays at 1.
    EXPECT_EQ(counter("RefiledNum"), "1");
}

TEST_F(Generation, ARefiledListGoesByItsRefiledNumbers) {
    // 1001 carries both R7 and 40, so the result shows which column a refiled list reads: the
    // letter and 1002 get R7, and 40 is passed on to neither.
    db().execute(
        "UPDATE Medicare.tbMedPatient SET TagRefiled = 1, RefiledDate = '2014-03-05 09:00:00', "
        "RefiledNum = 'R7', TransmittalNum = '40' WHERE IDNum = '1001'");
    GenerationRequest r = newBatch({"1001", "1002"});
    r.newBatch = false;
    r.listNumbered = true;
    r.kind.refiled = true;
    const GenerationResult result = generate(db(), r);
    EXPECT_EQ(result.letterNumber, "R7");
    EXPECT_EQ(claimValue("1002", "RefiledNum"), "R7");
    EXPECT_EQ(claimValue("1002", "TransmittalNum"), "");
}

// No claim is tagged under no number: a list no counter applies to, or one the clerk would not
// have numbered, is refused with nothing written; a listed claim without a number joins the
// number the list carries, not one looked up for another list.
TEST_F(Generation, NoClaimIsTaggedWithoutANumber) {
    // The first row asks for a new batch where no counter fits the request. The other two ask for
    // no new batch and give no agreement, so no number could come of them.
    const struct {
        const char* site;
        bool newBatch;
        const char* refusal;
    } refused[] = {{"VOQT-Revised", true, "No transmittal counter applies"},
                   {"", false, "No transmittal number was created"},
                   {"DORQA", false, "No transmittal number was created"}};
    // Reads the whole counter row as text, so a change in any column shows, not only in the
    // counter a case might be expected to use.
    const auto countersNow = [&] {
        const db::Recordset rs = db().query("SELECT * FROM Medicare.tbMedIndexNumber");
        QStringList values;
        for (const db::Value& v : rs.row(0)) values << v.toText();
        return values;
    };
    const auto counters = countersNow();
    for (const auto& c : refused) {
        GenerationRequest r = newBatch({"1001"});
        r.kind.site = c.site;
        r.newBatch = c.newBatch;
        try {
            generate(db(), r);
            ADD_FAILURE() << "tagged without a number at " << c.site;
        } catch (const TransmittalRefused& e) {
            EXPECT_TRUE(e.message().startsWith(c.refusal)) << e.message().toStdString();
        }
        EXPECT_EQ(claimValue("1001", "TagTransmittal"), "") << c.site;
        EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedTransmittalLetter").at(0, 0).toInt(), 0);
    }
    EXPECT_EQ(countersNow(), counters);

    // At VOQT-Revised the case-rate switch draws from the case-rate counter.
    GenerationRequest caseRate = newBatch({"1003"});
    caseRate.kind.site = "VOQT-Revised";
    // The first refused case had this site too, but left transType at its default. With 2 the run
    // finds TransNumCaseRate, gives 70 and leaves 71.
    caseRate.kind.transType = 2;
    db().execute("UPDATE Medicare.tbMedIndexNumber SET TransNumCaseRate = '70'");
    EXPECT_EQ(generate(db(), caseRate).letterNumber, "70");
    EXPECT_EQ(claimValue("1003", "TransmittalNum"), "70");
    EXPECT_EQ(counter("TransNumCaseRate"), "71");

    // The first listed claim has no number: it joins the list's, not the window's last one.
    db().execute(
        "UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-05 09:00:00', "
        "TransmittalNum = '40' WHERE IDNum = '1002'");
    GenerationRequest listed = newBatch({"1001", "1002"});
    listed.newBatch = false;
    listed.listNumbered = true;
    // 39 is there to be ignored. The list's own number is 40, carried by its second claim, and
    // 1001 must join that one.
    listed.lastTransmittalNum = "39";
    EXPECT_EQ(generate(db(), listed).letterNumber, "40");
    EXPECT_EQ(claimValue("1001", "TransmittalNum"), "40");
}

// A number some claim already carries is never given again: the counter passes over it (the two
// counters of VOQT-Revised standing at one number, a counter set back by hand).
TEST_F(Generation, ACounterPassesOverTheNumbersClaimsCarry) {
    // In the first three cases the counter stands at 70 while 1002 carries 70 and 1003 carries 71,
    // so 72 is given and 73 stored. DORQA's Sequence holds the last number given, not the next: 14
    // gives 2014-15 and 15 is stored. Its numbers have the year in front, so 70 and 71 don't get
    // in the way.
    const struct {
        const char* site;
        int transType;
        bool refiled;
        const char* carried;  // the number column and the numbers other claims carry
        const char* counters;
        const char* number;
        const char* counter;
        const char* advancedTo;
    } cases[] = {
        {"VOQT-Revised", 2, false, "TransmittalNum", "TransNumCaseRate = '70', TransNumFFS = '70'", "72",
         "TransNumCaseRate", "73"},
        {"VOQT-Revised", 1, true, "RefiledNum", "RefiledNumFFS = '70', RefiledNumCaseRate = '70'", "72",
         "RefiledNumFFS", "73"},
        {"", 0, false, "TransmittalNum", "TransNum = '70'", "72", "TransNum", "73"},
        // Numbers of another form are no obstacle.
        {"DORQA", 0, false, "TransmittalNum", "Sequence = '14', YearNow = '2014'", "2014-15", "Sequence",
         "15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.counter);
        // The cases share one database. Without this, 1001 would still carry the number from the
        // case before, and old numbers would mix with those set below.
        db().execute(
            "UPDATE Medicare.tbMedPatient SET TagTransmittal = NULL, TransmittalNum = NULL, TagRefiled = "
            "NULL, RefiledNum = NULL");
        // Gives 70 to 1002 and 71 to 1003 in the column under test. 1001 is left without a number
        // so that it can be generated.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 = CASE IDNum WHEN '1002' THEN '70' "
                                    "WHEN '1003' THEN '71' END WHERE IDNum IN ('1002', '1003')")
                         .arg(c.carried));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedIndexNumber SET %1").arg(c.counters));
        GenerationRequest r = newBatch({"1001"});
        r.kind.site = c.site;
        r.kind.transType = c.transType;
        r.kind.refiled = c.refiled;
        EXPECT_EQ(generate(db(), r).letterNumber, c.number);
        EXPECT_EQ(claimValue("1001", c.carried), c.number);
        // The counter must move past the skipped numbers as well, so that the next run doesn't
        // have to step over them again.
        EXPECT_EQ(counter(c.counter), c.advancedTo);
    }
}
