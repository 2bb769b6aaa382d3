/*
 * Drives the transmittal windows under different site codes against a test database and checks
 * what each site shows, counts, numbers and refuses. A test seeds rows, opens the window for a
 * site, scripts the answers to the dialogs it expects, then types claims and clicks as a clerk
 * would. Results are read back from the claim rows, the counters and the letter window. The
 * windows are single instances shared by the tests, so a site takes effect only by setting its
 * code and loading the form again. An expected dialog must be scripted before the click that
 * raises it, because the click returns after the dialog has closed.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "TransmittalFixture.h"
#include "reportviewer/frmView.h"
#include "support/ScriptedResponder.h"
#include "transmittal/frmForTransmittal.h"
#include "transmittal/frmTransmittalByBatch.h"
#include "transmittal/frmTransmittalNumEntry.h"
#include "transmittal/frmTransmittalReport.h"
#include "transmittal/transmittal_store.h"
#include <gtest/gtest.h>

using namespace transmittal;

// The transmittal window at the sites that work differently.
class TransmittalSites : public ::testing::Test, public transmittal_test::TransmittalFixture {
  protected:
    // Gives each claim a member number of its own, so 1001 gets M-1001. A test that needs a real
    // member row overwrites it.
    TransmittalSites() {
        useReports();
        db().execute("UPDATE Medicare.tbMedPatient SET MemberNumber = 'M-' || IDNum");
    }
    // The site code must be set before the form loads, as the load lays out the window for the
    // site it finds.
    frmTransmittalReport& open(const char* site) {
        context().settings.SiteCode = site;
        w.Form_Load();
        return w;
    }
    // The click runs the whole addition before it returns, dialogs included, so a message expected
    // from it has to be scripted first.
    void type(const QString& number) {
        w.txtAdmNum->setText(number);
        w.cmdAdd->click();
    }
    testing_support::ScriptedResponder responder_;
    // A reference to the shared window: lists and choices left by one step are still there for the
    // next until the form is loaded again.
    frmTransmittalReport& w = frmTransmittalReport::instance();
};

TEST_F(TransmittalSites, TheWindowOpensAsEachSiteHasIt) {
    db().execute("INSERT INTO Medicare.tbCaseType (Code, Name) VALUES ('5', 'Surgical')");
    struct Case {
        const char* site;
        const char* typeFrame;
        const char* typeText;
        bool allBatchKinds;
        bool pickerShown;
        const char* lastHeader;
    } cases[] = {{"", "&4. Medicare Type", "SSS", false, true, ""},
                 {"ZURB", "&4. Case Type", "Medical", false, true, ""},
                 {"YEV", "&4. Case Type", "Medical", false, true, ""},
                 {"QOR", "&4. Medicare Type", "SSS", true, true, ""},
                 {"NEPT", "&4. Medicare Type", "SSS", false, false, ""},
                 {"YARC", "&4. Medicare Type", "SSS", false, true, " Claims"}};
    // The same window is loaded for one site after another, so each row also proves that the load
    // undoes the previous layout. NEPT, for instance, must hide again the batch kinds that QOR
    // showed.
    for (const Case& c : cases) {
        open(c.site);
        EXPECT_EQ(w.fraType->title(), c.typeFrame) << c.site;
        EXPECT_EQ(w.cmbType->currentText(), c.typeText) << c.site;
        // The window itself is never shown here, so its children would not count as visible;
        // isHidden tells whether a control was hidden explicitly.
        EXPECT_EQ(!w.OptCancer[4]->isHidden(), c.allBatchKinds) << c.site;
        EXPECT_EQ(!w.cmdForTransmittal->isHidden(), c.pickerShown) << c.site;
        EXPECT_EQ(w.flexMSHEntry->horizontalHeaderItem(6)->text(), c.lastHeader) << c.site;
    }
    // ZQ may date a transmittal ahead of today.
    open("ZQ");
    // The day compared against is the fixture's today, so the limit must lie beyond it at this
    // site.
    EXPECT_GT(w.dpTransDate->maximumDate(), QDate(2014, 3, 5));
}

TEST_F(TransmittalSites, QelSplitsSssAndGsisByMemberSubType) {
    open("QEL");
    EXPECT_FALSE(w.fraSubType->isHidden());
    EXPECT_EQ(w.fraSubType->title(), "SSS-Type");
    w.cmbType->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user. The signal is sent by hand so that the window relabels its options.
    emit w.cmbType->activated(1);
    EXPECT_EQ(w.optOptions[2]->text(), "Indigent");
    // The two claims share a day but differ in category and number, so a count that ignores the
    // category finds 2 and one that respects it finds 1.
    db().executeScript(R"(
        UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-05 09:00:00', TransmittalNum = '7',
          TransMemberType = 'E' WHERE IDNum = '1001';
        UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-05 09:00:00', TransmittalNum = '8',
          TransMemberType = 'P' WHERE IDNum = '1002';
    )");
    TransmittalKind kind;
    kind.site = "QEL";
    kind.typeText = "SSS";
    // Option 0 under SSS is category E, which leaves 1001 and drops 1002.
    kind.subTypeOption = 0;
    EXPECT_EQ(countTransmittals(db(), kind, QDate(2014, 3, 5)), 1);
    // Without the site there are no categories, and the option still set in the kind must have no
    // effect.
    kind.site.clear();
    EXPECT_EQ(countTransmittals(db(), kind, QDate(2014, 3, 5)), 2);

    // A GSIS claim stored without a category is an Employed one, as its window shows it; a claim of
    // a type that takes no category is counted with its type whatever letter it holds.
    db().executeScript(R"(
        UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-05 09:00:00', TransmittalNum = '9'
          WHERE IDNum = '1003';
        UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-05 09:00:00', TransmittalNum = '10',
          MemberType = '3', TransMemberType = 'E' WHERE IDNum = '2001B';
    )");
    kind.site = "QEL";
    // The type index starts at 0 while the stored member types start at 1, so index 2 stands for
    // the claim stored with type 3.
    const struct {
        int type;
        const char* text;
        int option;
        int count;
    } cases[] = {{1, "GSIS", 0, 1}, {1, "GSIS", 2, 0}, {2, "OWWA", 0, 1}};
    for (const auto& c : cases) {
        kind.typeIndex = c.type;
        kind.typeText = c.text;
        kind.subTypeOption = c.option;
        EXPECT_EQ(countTransmittals(db(), kind, QDate(2014, 3, 5)), c.count) << c.text << " " << c.option;
    }
}

TEST_F(TransmittalSites, ZurbAndYevCountByOperationGroup) {
    // 1001 has an operating-room record but no amount, 1003 has an amount of 500 and 1002 has
    // neither. Each claim is numbered with its own ID, so no two of them fall together in the
    // count.
    db().executeScript(R"(
        INSERT INTO Station.tbORMasterFile (IdNum) VALUES ('1001');
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualOR) VALUES ('1001', 0), ('1002', 0), ('1003', 500);
        UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-05 09:00:00', TransmittalNum = IDNum
          WHERE IDNum IN ('1001', '1002', '1003');
    )");
    TransmittalKind kind;
    kind.site = "ZURB";
    // Position 0, without an operation, counts 1002 alone. Position 1 counts 1001 and 1003, so
    // either a record or an amount is enough to make a claim an operated one.
    const struct {
        int caseType;
        int count;
    } cases[] = {{0, 1}, {1, 2}, {2, 0}, {3, 1}};
    for (const auto& c : cases) {
        kind.typeIndex = c.caseType;
        EXPECT_EQ(countTransmittals(db(), kind, QDate(2014, 3, 5)), c.count) << c.caseType;
    }
    // The group is passed here as a code starting at 1, not as the list position starting at 0
    // that the kind above carries.
    EXPECT_TRUE(inOperationGroup("1", "1002"));
    EXPECT_FALSE(inOperationGroup("1", "1003"));
    EXPECT_TRUE(inOperationGroup("2", "1003"));
    EXPECT_FALSE(inOperationGroup("1", "2001B"));  // no claim row: never without an operation
}

TEST_F(TransmittalSites, DorqaNumbersByYearKelvTypesTheLetterNumberHobexNeverHandsOver) {
    // The stored year is one behind the fixture's, so this draw has to write the year back too:
    // sequence 14 becomes 2014-15 and the year becomes 2014.
    db().execute("UPDATE Medicare.tbMedIndexNumber SET Sequence = '14', YearNow = '2013'");
    open("DORQA");
    type("1001");
    w.OptCaseType[3]->click();
    responder_.expectModal("frmView", [](QDialog&) {});
    w.cmdGenerate->click();
    EXPECT_EQ(claimValue("1001", "TransmittalNum"), "2014-15");
    EXPECT_EQ(counter("YearNow"), "2014");

    open("KELV");
    responder_.expectMessage("Do you want to create another batch?", ui::Answer::Yes);  // today holds 1001's
    type("1002");
    w.OptCaseType[3]->click();
    QString letterNumber;
    // The typed number is given to a dialog that opens before the letter. The cast relies on the
    // name in the expectation, which picks out this window.
    responder_.expectModal("frmTransmittalNumEntry", [](QDialog& d) {
        auto& entry = static_cast<frmTransmittalNumEntry&>(d);
        entry.txtTransmittalNum->setText("KV-9");
        entry.btnOK->click();
    });
    // The number is read while the letter window is up, because that window is a single instance
    // and a later letter would overwrite it.
    responder_.expectModal("frmView", [&](QDialog& d) {
        letterNumber = static_cast<reportviewer::frmView&>(d).TransmittalNum();
    });
    w.cmdGenerate->click();
    EXPECT_EQ(letterNumber, "KV-9");
    EXPECT_EQ(claimValue("1002", "TransmittalNum"), "1");  // the claim keeps the drawn number

    // A date that holds two numbers of the kind: HOBEX numbers the listed claims and prints.
    db().execute(
        "UPDATE Medicare.tbMedPatient SET TransDate = '2014-03-05 08:00:00' WHERE IDNum IN ('1001', '1002')");
    // Untagged, 1003 stays out of the list, which must hold the two transmitted claims and nothing
    // else.
    db().execute(
        "UPDATE Medicare.tbMedPatient SET MemberType = '1', TagTransmittal = NULL WHERE IDNum = '1003'");
    open("HOBEX");
    // Two claims and the empty row that the grid keeps at its end.
    ASSERT_EQ(w.flexMSHEntry->rowCount(), 3);
    responder_.expectModal("frmView", [](QDialog&) {});
    w.cmdGenerate->click();
    EXPECT_TRUE(responder_.allAnswered());
}

// At VOQT-Revised a claim of the case-rate forms is numbered from the case-rate counter; a list no
// counter applies to is refused with nothing drawn, tagged or printed.
TEST_F(TransmittalSites, VoqtRevisedNumbersCaseRateFormClaimsFromTheCaseRateCounter) {
    // The admission date decides which forms a claim belongs to: 1002 is moved back to 2013,
    // before the case-rate forms, while 2001B keeps its own date. Both are tagged for the same day
    // without a number, so they are listed together.
    db().executeScript(R"(
        UPDATE Medicare.tbMedIndexNumber SET TransNumFFS = '30', TransNumCaseRate = '50';
        UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-05 08:00:00'
          WHERE IDNum IN ('1002', '2001B');
        UPDATE Patient_Data.tbPatient SET AdmDate = '2013-06-02 08:00:00' WHERE IDNum = '1002';
        INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1002', 1);
    )");
    open("VOQT-Revised");
    // Tagged without a number: 1002, a fee-for-service claim of before the case-rate forms, and
    // 2001B, of the case-rate forms; no one counter numbers both.
    ASSERT_EQ(w.flexMSHEntry->rowCount(), 3);
    // The answer is yes, so the refusal that follows comes from the missing counter and not from
    // the clerk.
    responder_.expectMessage("Do you want to create Transmittal Number?", ui::Answer::Yes);
    responder_.expectMessage("No transmittal counter applies");
    w.cmdGenerate->click();
    // The old time of day is still there, which shows that the refused generation did not stamp
    // the claim again.
    EXPECT_EQ(claimValue("1002", "TransDate"), "2014-03-05 08:00:00");
    EXPECT_EQ(claimValue("1002", "TransmittalNum"), "");
    EXPECT_EQ(claimValue("2001B", "TransmittalNum"), "");
    EXPECT_EQ(counter("TransNumCaseRate"), "50");
    EXPECT_EQ(counter("TransNumFFS"), "30");

    // The day already holds tagged claims, so the first addition raises this question; without the
    // scripted answer the claim would not be added as planned.
    responder_.expectMessage("Do you want to create another batch?", ui::Answer::Yes);
    type("1001");  // admitted in 2024, on the case-rate forms
    EXPECT_TRUE(w.OptCaseType[0]->isChecked());
    QString letterNumber;
    responder_.expectModal("frmView", [&](QDialog& d) {
        letterNumber = static_cast<reportviewer::frmView&>(d).TransmittalNum();
    });
    w.cmdGenerate->click();
    EXPECT_EQ(letterNumber, "50");
    EXPECT_EQ(claimValue("1001", "TransmittalNum"), "50");
    // The drawn 50 moves its own counter to 51, while the fee-for-service counter keeps its 30.
    EXPECT_EQ(counter("TransNumCaseRate"), "51");
    EXPECT_EQ(counter("TransNumFFS"), "30");
    EXPECT_TRUE(responder_.allAnswered());
}

// A claim left tagged under no number cannot be typed again; listed with the day's claims it is
// numbered from the counter that adding it would have chosen.
TEST_F(TransmittalSites, VoqtRevisedNumbersAListedClaimFromTheCounterOfItsKind) {
    // Each row names the number drawn and where both counters must stand afterwards. The first
    // draws 50 and leaves 51 and 30; the second draws 30 and leaves 50 and 31. The counter that
    // was not used is checked as well, since advancing both would otherwise go unseen.
    const struct {
        const char* admitted;
        const char* number;
        const char* caseRate;
        const char* feeForService;
    } cases[] = {
        {"2024-03-02 08:00:00", "50", "51", "30"},  // of the case-rate forms
        {"2013-06-02 08:00:00", "30", "50", "31"},  // before them, with no package
    };
    // Inserted once, outside the loop, because both rounds use the same computation and differ in
    // the admission date alone.
    db().execute("INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1002', 1)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.admitted);
        db().execute("UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = '1002'", {c.admitted});
        // The round before has numbered the claim and moved a counter. Both are put back, or the
        // second round would find no unnumbered claim to list.
        db().executeScript(R"(
            UPDATE Medicare.tbMedIndexNumber SET TransNumFFS = '30', TransNumCaseRate = '50';
            UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-05 08:00:00',
              TransmittalNum = NULL WHERE IDNum = '1002';
        )");
        open("VOQT-Revised");
        // The tagged claim and the empty last row: the claim is listed without having been typed.
        ASSERT_EQ(w.flexMSHEntry->rowCount(), 2);
        responder_.expectMessage("Do you want to create Transmittal Number?", ui::Answer::Yes);
        QString letterNumber;
        responder_.expectModal("frmView", [&](QDialog& d) {
            letterNumber = static_cast<reportviewer::frmView&>(d).TransmittalNum();
        });
        w.cmdGenerate->click();
        EXPECT_EQ(letterNumber, c.number);
        EXPECT_EQ(claimValue("1002", "TransmittalNum"), c.number);
        EXPECT_EQ(counter("TransNumCaseRate"), c.caseRate);
        EXPECT_EQ(counter("TransNumFFS"), c.feeForService);
        EXPECT_TRUE(responder_.allAnswered());
    }
}

// At VOQT-Revised the fee-for-service and case-rate counters may stand at one number: a number a
// claim already carries is passed over, so that the day's case-rate transmittal and its eClaims
// file carry its own claim alone.
TEST_F(TransmittalSites, VoqtRevisedNeverGivesTwoTransmittalsOneNumber) {
    // The case-rate counter stands at 40, which 1002 carries, and the next number, 41, is carried
    // by 2001B. The draw therefore passes both and gives 42, leaving the counter at 43. The two
    // claims are dated a month earlier, so numbers are compared beyond the day being generated.
    db().executeScript(R"(
        UPDATE Medicare.tbMedIndexNumber SET TransNumFFS = '41', TransNumCaseRate = '40';
        UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-02-05 08:00:00',
          TransmittalNum = '40' WHERE IDNum = '1002';
        UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-02-05 08:00:00',
          TransmittalNum = '41' WHERE IDNum = '2001B';
    )");
    open("VOQT-Revised");
    type("1001");
    QString letterNumber;
    responder_.expectModal("frmView", [&](QDialog& d) {
        letterNumber = static_cast<reportviewer::frmView&>(d).TransmittalNum();
    });
    w.cmdGenerate->click();
    EXPECT_EQ(letterNumber, "42");
    EXPECT_EQ(claimValue("1001", "TransmittalNum"), "42");
    EXPECT_EQ(counter("TransNumCaseRate"), "43");
    // Passing over 41 must not move the other counter, although it stands at that very number.
    EXPECT_EQ(counter("TransNumFFS"), "41");
    EXPECT_TRUE(responder_.allAnswered());
}

TEST_F(TransmittalSites, YarcPickedRowsCarryMemberConfinementAndAmount) {
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, MiddleName) VALUES ('M1', 1, 'SANTOS', 'PEDRO', 'CRUZ');
        UPDATE Medicare.tbMedPatient SET MemberNumber = 'M1' WHERE IDNum = '1001';
        INSERT INTO Medicare.tbMedClaimEntry (IDNum) VALUES ('1001');
    )");
    open("YARC");
    w.txtAdmNum->setText("1001");
    // Called directly, as a claim handed over from the picking window and not added with the
    // button. It takes the claim number from the text box, so the box is filled first.
    w.AddForTransmittal();
    EXPECT_TRUE(w.blnAddForTransmittal);
    EXPECT_EQ(w.flexMSHEntry->item(0, 3)->text(), "SANTOS, PEDRO CRUZ");
    // The text starts with the admission date, followed by a dash; the rest of the period is not
    // compared.
    EXPECT_TRUE(w.flexMSHEntry->item(0, 5)->text().startsWith("03/01/2024 - "));
    EXPECT_EQ(w.flexMSHEntry->rowCount(), 2);
}

TEST_F(TransmittalSites, ASecondAddOfAWaitingClaimIsRefusedByItsKey) {
    WaitingClaim claim;
    claim.idNum = "1002";
    // The apostrophe matters: a name pasted into the statement as text would end the string early
    // and break the insertion.
    claim.patientName = "O'BRIEN, ANA";
    claim.typeNumber = "1";
    registerWaiting(claim, "CLERK1");
    try {
        // A different user tries the same claim, which shows that the key does not let a claim
        // wait once for each clerk.
        registerWaiting(claim, "CLERK2");
        FAIL() << "the claim waited twice";
    } catch (const TransmittalRefused& e) {
        EXPECT_EQ(e.message(), "Patient is already added.");
    }
    // Counted after the refusal, so that neither a second row nor the loss of the first goes
    // unnoticed.
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.Medic_DumpTransmittal").at(0, 0).toInt(), 1);
}

TEST_F(TransmittalSites, ThePickersPeriodIsChecked) {
    auto& p = frmForTransmittal::instance();
    p.setMemberType("1");
    p.Form_Load();
    // Moves the start one day past the end. The validation is called by hand because no focus
    // change takes place in the test.
    p.dtpStartDate->setDate(QDate(2014, 3, 6));
    responder_.expectMessage("Invalid Date, Start period must be lower or equal the end period.",
                             ui::Answer::Ok, "NOTIFICATION");
    p.dtpStartDate_Validate();
    // A refused date is replaced, not left standing: the start returns to the day of the end.
    EXPECT_EQ(p.dtpStartDate->date(), QDate(2014, 3, 5));
    // The start is back on 03/05 by now, so 03/01 is too early as an end date and goes back to
    // 03/05 as well.
    p.dtpEndDate->setDate(QDate(2014, 3, 1));
    responder_.expectMessage("Invalid Date! End period must be higher or equal the start period.",
                             ui::Answer::Ok, "NOTIFICATION");
    p.dtpEndDate_Validate();
    EXPECT_EQ(p.dtpEndDate->date(), QDate(2014, 3, 5));
}

TEST_F(TransmittalSites, CaseTypeSitesOpenOnTheMedicalGroupAndKeepItThrough) {
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualOR) VALUES ('1001', 0), ('1002', 0), ('1003', 500);
        INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1002', 1);
    )");
    for (const char* site : {"ZURB", "YEV"}) {
        SCOPED_TRACE(site);
        // 1002 waits after the first site's round, and a second addition of a waiting claim is
        // refused, so the list is emptied for each site.
        db().execute("DELETE FROM Medicare.Medic_DumpTransmittal");
        open(site);
        EXPECT_EQ(caseTypeNames(),
                  (QStringList{"Medical", "Surgical", "Surgical (Member Type 5, No Package)"}));
        EXPECT_EQ(w.cmbType->currentIndex(), 0);
        EXPECT_EQ(w.cmbType->currentText(), "Medical");
        type("1002");  // no operation: the medical group
        EXPECT_TRUE(isWaiting("1002"));
        // Scripted after 1002 went in without a word, so the message can only belong to 1003,
        // whose amount of 500 puts it in the other group.
        responder_.expectMessage("Record does not belong in this group");
        type("1003");  // operated on
        EXPECT_FALSE(isWaiting("1003"));
        EXPECT_TRUE(responder_.allAnswered());
    }
    // The batch window reads the list's text as the same position.
    auto& batch = frmTransmittalByBatch::instance();
    // The position starts at 0, so 1 selects the second name, Surgical. It is set before the
    // window opens because the window takes its first selection from it.
    batch.CaseType = 1;
    batch.TransDate = QDate(2014, 3, 5);
    responder_.expectModal("frmTransmittalByBatch", [&](QDialog&) {
        EXPECT_EQ(batch.cmbType->currentText(), "Surgical");
        batch.cmbType->setCurrentIndex(0);
        // Choosing in the list must write the new position back to the field, which is what the
        // caller reads.
        emit batch.cmbType->activated(0);
        EXPECT_EQ(batch.CaseType, 0);
    });
    batch.Show();
}

TEST_F(TransmittalSites, ZurbsNoPackageListIsNoCaseRateBatch) {
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualOR) VALUES ('1002', 0);
        INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1002', 1);
    )");
    open("ZURB");
    // Left selected on purpose: the addition has to clear it, or the claim would go out under the
    // wrong batch.
    w.optAll[3]->click();  // "&Case Rate" left selected by the clerk
    type("1002");          // no package: the procedural list, which drops "&Case Rate"
    // Package 1 counts as no package, which leads to mode 1 just as in the rule for the list after
    // an addition.
    EXPECT_EQ(w.TransmittalListMode, 1);
    EXPECT_FALSE(w.optAll[3]->isChecked());
    // The claim must be found in the new list before generating, as the generation works on what
    // is listed.
    ASSERT_EQ(w.SearchFromList("1002"), 1);
    responder_.expectModal("frmView", [](QDialog&) {});
    w.cmdGenerate->click();
    EXPECT_EQ(claimValue("1002", "TransBatch"), "1");
    EXPECT_EQ(claimValue("1002", "TagTransmittal"), "1");
}

// ZURB's work lists leave out the claims waiting marked hemodialysis, as the add marks a claim whose
// out-patient record carries a hemodialysis number: such a claim is refused at the add with words
// and waits nowhere unseen; without the number the same claim waits and is listed.
TEST_F(TransmittalSites, AtZurbAClaimNoListWouldShowForItsHemodialysisNumberIsRefusedAtTheAdd) {
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualOR) VALUES ('2001B', 0);
        UPDATE Patient_Data.tbOutPatient SET HemoNum = 'HD-1', IsHemodialysis = 1 WHERE IDNum = '2001B';
    )");
    open("ZURB");
    responder_.expectMessage("Claim 2001B carries a hemodialysis number");
    type("2001B");
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_FALSE(isWaiting("2001B"));
    // The hemodialysis flag stays set and the number alone is cleared, so the number is what
    // decides the refusal.
    db().execute("UPDATE Patient_Data.tbOutPatient SET HemoNum = NULL WHERE IDNum = '2001B'");
    type("2001B");
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_TRUE(isWaiting("2001B"));
    // A result above zero means that the claim was found in the list, so it waits where the clerk
    // can see it.
    EXPECT_GT(w.SearchFromList("2001B"), 0);
}

TEST(CaseTypeSeed, AnUpgradeReordersOnlyTheFirstInstalledList) {
    // Collects the schema steps below version 330, which gives a database as it stood before the
    // step that reorders the list.
    db::SchemaSet before;
    for (const QString& database : db::SchemaSet::databases())
        for (const db::SchemaStep& step : db::SchemaSet::program().steps(database))
            if (step.version < 330) before.add(database, step);
    // Creates the older database, applies the change a user might have made, and opens it again
    // under the full schema, which runs the remaining steps. An empty change is skipped and stands
    // for a list left as installed.
    const auto namesAfterUpgrade = [&](const char* change) {
        testing_support::TestDatabase t(before);
        if (*change) t.db().execute(change);
        // The connection is taken out and closed before the folder is opened again, while the test
        // database object stays alive to keep that folder.
        t.take().reset();
        auto c = db::Connection::open(t.folder(), db::SchemaSet::program());
        // Read in row order because the windows use a name's position in this list as its meaning.
        const db::Recordset rs = c->query("SELECT Name FROM Medicare.tbCaseType ORDER BY rowid");
        QStringList names;
        for (int r = 0; r < rs.recordCount(); ++r) names << rs.at(r, 0).toText();
        return names;
    };
    EXPECT_EQ(namesAfterUpgrade(""),
              (QStringList{"Medical", "Surgical", "Surgical (Member Type 5, No Package)"}));
    // One renamed entry is enough to keep the whole list: all four names stay in their old places,
    // with the change at the third. An emptied list likewise stays empty and is not filled again.
    EXPECT_EQ(namesAfterUpgrade("UPDATE Medicare.tbCaseType SET Name = 'Medical Cases' WHERE Code = '3'"),
              (QStringList{"With Operation", "With Operation (Non-Member)", "Medical Cases",
                           "Medical (Non-Member)"}));
    EXPECT_EQ(namesAfterUpgrade("DELETE FROM Medicare.tbCaseType"), QStringList{});
}
