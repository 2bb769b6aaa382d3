#include <QGroupBox>
#include <QPushButton>

#include <QtTest/QTest>

#include "ReferenceFixture.h"
#include "reference/frmDeleteMember.h"
#include "reference/member_store.h"

using namespace reference;
using reference_test::cell;
using reference_test::ReferenceFixture;
using testing_support::ScriptedResponder;

namespace {
struct DeleteMember : ReferenceFixture {
    frmDeleteMember& w = frmDeleteMember::instance();
    void SetUp() override {
        c.executeScript(
            "INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName) VALUES ('190000001', "
            "'DELOS "
            "SANTOS', 'ANA'), ('190000002', 'DE''LEON', 'JOSE'), ('290000003', 'REYES', 'DENNIS');");
    }
};
}  // namespace

TEST_F(DeleteMember, SearchesAsTypedInCapitalsAndDeletesExactlyThePickedMember) {
    w.setDeleteType(true);
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), "Delete Member");
    EXPECT_EQ(w.flexMSHList->rowCount(), 0);
    reference_test::type(w.txtSearch, "de");
    EXPECT_EQ(w.txtSearch->text(), "DE");
    ASSERT_EQ(w.flexMSHList->rowCount(), 3);  // last names DE'LEON, DELOS SANTOS and first name DENNIS
    EXPECT_EQ(w.flexMSHList->horizontalHeaderItem(1)->text(), "Name of Member");
    reference_test::type(w.txtSearch, "'");
    ASSERT_EQ(w.flexMSHList->rowCount(), 1);
    EXPECT_EQ(cell(*w.flexMSHList, 0, 1), "DE'LEON, JOSE");

    ScriptedResponder r;
    r.expectMessage("Are you sure you want to delete this DodaRuzude member?", ui::Answer::No, "WARNING");
    w.cmdDelete->click();
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedMember"), 3);
    r.expectMessage("Are you sure you want to delete this DodaRuzude member?", ui::Answer::Yes, "WARNING");
    w.cmdDelete->click();
    EXPECT_EQ(one("SELECT group_concat(MemberNumber) FROM Medicare.tbMedMember"), "190000001,290000003");
    EXPECT_EQ(w.flexMSHList->rowCount(), 0);
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    reference_test::type(w.txtSearch, "\b\b\b");
    EXPECT_TRUE(w.cmdDelete->isEnabled());
    reference_test::saveScreenshot(w, "frmDeleteMember");
}

TEST_F(DeleteMember, EmployersWithoutTheirFileListNothing) {
    w.setDeleteType(false);
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), "Delete Employer");
    EXPECT_EQ(w.fraList->title(), "2. Select the employer you want to delete then click delete.");
    reference_test::type(w.txtSearch, "a");
    EXPECT_EQ(w.flexMSHList->rowCount(), 0);
    EXPECT_FALSE(w.cmdDelete->isEnabled());
}

// A member or employer that a claim, a Form 1 or a member names is not deleted: the clerk is told
// what names it, before any approval is asked; what nothing names goes.
TEST_F(DeleteMember, WhatAClaimOrFormOneNamesIsRefusedAndNamed) {
    c.executeScript(
        "UPDATE Medicare.tbMedMember SET EmployerNum = 'E-1' WHERE MemberNumber = '290000003';"
        "UPDATE Medicare.tbMedMember SET EmployerNum = 'E-3' WHERE MemberNumber = '190000002';"
        "INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName) VALUES ('E-1', 'DELTA CORP'), "
        "('E-2', 'DENTAL SUPPLY'), ('E-3', 'DELFIN INC');"
        "INSERT INTO Medicare.tbMedPatient (IDNum, MemberNumber, EmployerNum) VALUES "
        "('1000024', '190000001', 'E-2');"
        "INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber) VALUES ('1000398', '190000001');"
        "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES ('5000197B', '190000002');"
        "INSERT INTO Medicare.tbMedMember (MemberNumber, LastName) VALUES ('190000004', 'BAUTISTA');"
        "INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) VALUES "
        "('190000004', 1, 'ST. JUDE'), ('190000004', 2, 'MAKATI MED');");
    struct Case {
        bool members;
        const char* key;
        const char* namedBy;  // empty: nothing names it, and it is deleted
    };
    const Case cases[] = {
        {true, "190000001", "claim 1000024, claim 1000398"},
        {true, "190000002", "Form 1 of 5000197B"},
        {true, "290000003", ""},
        {true, "190000004", "Form 1 other-hospital confinements"},  // Form 1's rows of other hospitals
        {false, "E-1", ""},                                         // its only member went first
        {false, "E-2", "claim 1000024"},
        {false, "E-3", "member 190000002"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        const QString namedBy = QString::fromLatin1(k.namedBy);
        EXPECT_EQ(deletionRefusal(k.members, k.key),
                  namedBy.isEmpty() ? QString()
                                    : QStringLiteral("%1 %2 cannot be deleted: it is named by %3. Correct or "
                                                     "delete those first.")
                                          .arg(k.members ? "Member" : "Employer", k.key, namedBy));
        EXPECT_EQ(deleteMemberOrEmployer(k.members, k.key), namedBy.isEmpty() ? 1 : 0);
    }
    EXPECT_EQ(one("SELECT group_concat(MemberNumber) FROM Medicare.tbMedMember"),
              "190000001,190000002,190000004");
    EXPECT_EQ(one("SELECT group_concat(EmployerNum) FROM Medicare.tbMedEmployer"), "E-2,E-3");

    // Through the window: refused with the names, before the approval and the confirmation.
    fixture.context().settings.isAllowUserVerification = true;  // a supervisor is never asked
    w.setDeleteType(true);
    w.Form_Load();
    reference_test::type(w.txtSearch, "190000001");
    ASSERT_EQ(w.flexMSHList->rowCount(), 1);
    ScriptedResponder r;
    r.expectMessage("named by claim 1000024, claim 1000398", ui::Answer::Ok, "WARNING");
    w.cmdDelete->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(r.messages().size(), 1u);
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedMember WHERE MemberNumber = '190000001'"), 1);
}

// A name with an "ñ" or an accented vowel is found however the clerk types it: the box shows it in
// capitals, and the list compares the stored name folded the same way.
TEST_F(DeleteMember, AnAccentedNameIsFoundHoweverItIsStoredOrTyped) {
    c.executeScript(
        "INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName) VALUES "
        "('390000004', 'Muñoz', 'José'), ('390000005', 'PEÑA', 'INÉS');"
        "INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName) VALUES ('E-9001', 'Compañía "
        "Ilocana');");
    struct Case {
        bool members;
        const char* typed;
        const char* listed;
    } cases[] = {
        {true, "muñoz", "Muñoz, José"},
        {true, "MUÑOZ", "Muñoz, José"},
        {true, "josé", "Muñoz, José"},
        {true, "peña", "PEÑA, INÉS"},
        {true, "Inés", "PEÑA, INÉS"},
        {false, "compañ", "Compañía Ilocana"},
        {false, "COMPAÑÍA", "Compañía Ilocana"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        w.setDeleteType(k.members);
        w.Form_Load();
        // Typed key by key, as the keyboard sends letters beyond A to Z.
        for (const QChar ch : QString::fromUtf8(k.typed))
            QTest::sendKeyEvent(QTest::Click, w.txtSearch, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        ASSERT_EQ(w.flexMSHList->rowCount(), 1);
        EXPECT_TRUE(cell(*w.flexMSHList, 0, 1).startsWith(QString::fromUtf8(k.listed)));
        w.close();
    }
}

// The delete writes the members' file only by taking away a member nothing names, checked in the
// same statement: a member a claim names after the list showed him is kept with his stored
// employer and type, nothing emptied.
TEST_F(DeleteMember, AMemberNamedAfterTheListShowedHimKeepsHisEmployerAndType) {
    c.executeScript(
        "UPDATE Medicare.tbMedMember SET EmployerNum = 'E-10', MemberType = '2' WHERE MemberNumber = '290000003';");
    w.setDeleteType(true);
    w.Form_Load();
    reference_test::type(w.txtSearch, "290000003");
    ASSERT_EQ(w.flexMSHList->rowCount(), 1);
    // Another clerk's claim names the member while the list shows him.
    c.executeScript("INSERT INTO Medicare.tbMedPatient (IDNum, MemberNumber, EmployerNum) VALUES "
                    "('1000025', '290000003', 'E-9');");
    ScriptedResponder r;
    r.expectMessage("named by claim 1000025", ui::Answer::Ok, "WARNING");
    w.cmdDelete->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(one("SELECT EmployerNum || '/' || MemberType FROM Medicare.tbMedMember WHERE MemberNumber = "
                  "'290000003'"),
              "E-10/2");
}
