#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

#include "ReferenceFixture.h"
#include "reference/frmPurging.h"

using namespace reference;
using reference_test::cell;
using reference_test::ReferenceFixture;
using testing_support::ScriptedResponder;

namespace {
struct Purging : ReferenceFixture {
    frmPurging& w = frmPurging::instance();
    void SetUp() override {
        c.executeScript(
            "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, AdmDate, DcrDate, "
            "ForPurging) "
            "VALUES ('1000001', 'H1', 'O''BRIEN', 'ANA', '2014-01-02 08:00:00', '2014-01-05 10:00:00', '0'), "
            "('1000002', 'H2', 'SANTOS', 'JOSE', '2014-01-03 08:00:00', '2014-01-06 10:00:00', NULL), "
            "('1000003', 'H3', 'REYES', 'PIA', '2014-01-03 08:00:00', '2014-01-07 10:00:00', '1');"
            "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) VALUES "
            "('1000001', 1000, 500, 0, 0), ('1000002', 1000, 0, 0, 0), ('1000003', 800, 0, 0, 0);"
            "INSERT INTO Medicare.tbMedPayment (IDNum, Amount) VALUES ('1000001', 1500), ('1000002', 1200), "
            "('1000003', 800);"
            "INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis) VALUES ('1000001', '1', "
            "'PNEUMONIA');");
        w.Form_Load();
        w.DTstart->setMaximumDate(QDate(2014, 12, 31));
        w.DTend->setMaximumDate(QDate(2014, 12, 31));
        w.DTstart->setDate(QDate(2014, 1, 1));
        w.DTend->setDate(QDate(2014, 1, 31));
    }
    void search(int position, const QString& name = {}) {
        w.cmbPurging->setCurrentIndex(position);
        w.txtName->setText(name);
        w.cmdSearch->click();
    }
};
}  // namespace

TEST_F(Purging, CategoriesListTheirClaims) {
    EXPECT_TRUE(w.cmdReport->isHidden());  // for the one employee only
    search(1);
    EXPECT_EQ(w.PurgeType(), 1);
    ASSERT_EQ(w.gridPurging->rowCount(), 2);
    EXPECT_EQ(cell(*w.gridPurging, 0, 1), "1000001");
    EXPECT_EQ(cell(*w.gridPurging, 0, 3), "O'BRIEN, ANA");
    EXPECT_EQ(cell(*w.gridPurging, 1, 0), "*");
    search(2);
    ASSERT_EQ(w.gridPurging->rowCount(), 1);
    EXPECT_EQ(cell(*w.gridPurging, 0, 1), "1000002");
    search(1, "O'B");
    EXPECT_EQ(w.gridPurging->rowCount(), 1);
    ScriptedResponder r;
    r.expectMessage("No record found.", ui::Answer::Ok, "Message");
    search(3);
    EXPECT_EQ(w.gridPurging->rowCount(), 0);
    reference_test::saveScreenshot(w, "frmPurging");
}

TEST_F(Purging, TaggingTogglesTheMark) {
    search(1);
    ScriptedResponder r;
    r.expectMessage("Are sure you want to Tag/Untaged this record for purging?", ui::Answer::No, "QUESTION");
    r.expectMessage("Cancelled");
    w.cmdTag->click();
    EXPECT_EQ(one("SELECT ForPurging FROM Medicare.tbMedPatient WHERE IDNum = '1000001'"), "0");
    r.expectMessage("Tag/Untaged", ui::Answer::Yes);
    w.cmdTag->click();
    EXPECT_EQ(cell(*w.gridPurging, 0, 0), "*");
    EXPECT_EQ(
        one("SELECT ForPurging || '|' || UpdateUserID FROM Medicare.tbMedPatient WHERE IDNum = '1000001'"),
        "1|CLERK1");
    r.expectMessage("Tag/Untaged", ui::Answer::Yes);
    QTest::keyClick(w.gridPurging, Qt::Key_Return);
    EXPECT_EQ(cell(*w.gridPurging, 0, 0), "");
    EXPECT_EQ(one("SELECT ForPurging FROM Medicare.tbMedPatient WHERE IDNum = '1000001'"), "0");
}

TEST_F(Purging, DeletingRemovesMarkedClaimsWhole) {
    search(1);
    w.gridPurging->setCurrentCell(0, 0);  // unmarked: nothing happens, nothing is asked
    ScriptedResponder r;
    w.cmdDelete->click();
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedPatient"), 3);

    w.gridPurging->setCurrentCell(1, 0);
    r.expectMessage("Permanently delete this record?", ui::Answer::Yes, "Message");
    r.expectMessage("REYES, PIA was successfully deleted");
    w.cmdDelete->click();
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1000003'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = '1000003'"), 0);
    EXPECT_EQ(w.gridPurging->rowCount(), 1);

    r.expectMessage("Permanently delete this all marked record?", ui::Answer::Yes);
    r.expectMessage("0  Record Deleted!", ui::Answer::Ok, "Message");
    w.cmdDeleteAll->click();
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedPatient"), 2);
}

TEST_F(Purging, AClaimWhoseHeaderKeepsNoNameOrStayIsListedAndFoundByItsPatient) {
    c.executeScript(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H4', 'CRUZ', 'LEA');"
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('1000004', 'H4', "
        "'2014-01-08 08:00:00', '2014-01-09 10:00:00');"
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1000004', 'H4');"
        "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard) VALUES ('1000004', 900);"
        "INSERT INTO Medicare.tbMedPayment (IDNum, Amount) VALUES ('1000004', 900);");
    search(1, "CRU");
    ASSERT_EQ(w.gridPurging->rowCount(), 1);
    EXPECT_EQ(cell(*w.gridPurging, 0, 1), "1000004");
    EXPECT_EQ(cell(*w.gridPurging, 0, 3), "CRUZ, LEA");
    EXPECT_EQ(cell(*w.gridPurging, 0, 4), "2014-01-08 - 2014-01-09");
}
