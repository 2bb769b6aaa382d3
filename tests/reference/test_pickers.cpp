/*
 * Checks the picker and viewer windows against rows seeded into a test database. A test sets the
 * patient number, loads the form, then reads its widgets and the getters a caller would use. The
 * forms are shared single instances, so what one load leaves behind can show up in the next, and
 * several steps reload to prove it does not. For a modal window the handler is queued before the
 * call that opens it, because it runs while that call is still waiting.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "ReferenceFixture.h"
#include "reference/frmAdmDiagnosis.h"
#include "reference/frmDiagnosis.h"
#include "reference/frmListOtherHospital.h"
#include "reference/frmMedType.h"
#include "reference/frmProcedures.h"
#include "reference/frmRVS.h"
#include "reference/frmRVSSearch.h"

using namespace reference;
using reference_test::cell;
using reference_test::ReferenceFixture;
using testing_support::ScriptedResponder;

namespace {
struct Pickers : ReferenceFixture {};
}  // namespace

TEST_F(Pickers, DiagnosisPickerKeepsTheFirstFiveOfEach) {
    c.executeScript(
        "INSERT INTO Patient_Data.tbPatientHistory VALUES ('1000001', 'FEVER', 'PNEUMONIA'), ('1000001', "
        "NULL, "
        "NULL), ('1000002', 'COUGH', 'ASTHMA');"
        "INSERT INTO Patient_Data.tbPatientICD VALUES ('1000001', 1, 'J18.9', ' PNEUMONIA '), ('1000001', 2, "
        "'I10', "
        "'HYPERTENSION'), ('1000001', 3, '', 'NO CODE'), ('1000001', 4, 'E11.9', 'DIABETES'), ('1000001', 5, "
        "'N39.0', 'UTI'), ('1000001', 6, 'D64.9', 'ANEMIA'), ('1000001', 7, 'E87.6', 'HYPOKALEMIA');");
    frmDiagnosis& w = frmDiagnosis::instance();
    // The padding is deliberate: the number must still match the rows stored under 1000001.
    w.setIdNum(" 1000001 ");
    ScriptedResponder r;
    r.expectModal("frmDiagnosis", [](QDialog& d) { reference_test::saveScreenshot(d, "frmDiagnosis"); });
    w.Show();
    EXPECT_EQ(w.windowTitle(), "Final Diagnosis from Medical Records");
    EXPECT_EQ(w.txtAdmDx->toPlainText(), "FEVER");
    // All seven rows are listed in order, and the third, which has no code, keeps its place as a
    // blank line. The numbered getters follow the same positions, so ICD3 is empty and ICD5 is
    // N39.0 rather than the codes closing up.
    EXPECT_EQ(w.txtICD->toPlainText(), "J18.9\nI10\n\nE11.9\nN39.0\nD64.9\nE87.6\n");
    EXPECT_EQ(w.ICD1(), "J18.9");
    EXPECT_EQ(w.ICDDesc1(), "PNEUMONIA");
    EXPECT_EQ(w.ICD3(), "");
    EXPECT_EQ(w.ICD5(), "N39.0");
    EXPECT_EQ(w.Diag1(), "PNEUMONIA");
    // The patient's second history row holds NULLs, which must read as an empty string.
    EXPECT_EQ(w.Diag2(), "");

    frmAdmDiagnosis& adm = frmAdmDiagnosis::instance();
    adm.setIdNum("1000002");
    adm.Form_Load();
    EXPECT_EQ(adm.txtAdmDx->toPlainText(), "COUGH");

    // A second claim with history only: nothing of the first stays.
    w.setIdNum("1000002");
    w.Form_Load();
    EXPECT_EQ(w.ICD1(), "");
    // This patient has no ICD rows, so ASTHMA can only come from the history table; the coded list
    // and the written diagnosis are filled independently.
    EXPECT_EQ(w.Diag1(), "ASTHMA");
    EXPECT_EQ(w.txtAdmDx->toPlainText(), "COUGH");
    w.setIdNum("9999999");
    w.Form_Load();
    EXPECT_EQ(w.Diag1(), "");
    EXPECT_TRUE(w.txtICD->toPlainText().isEmpty());
}

TEST_F(Pickers, ProcedureAndConfinementViewers) {
    c.executeScript(
        "INSERT INTO Patient_Data.tbPatientWrittenProcedure VALUES ('1000001', 'APPENDECTOMY');"
        "INSERT INTO Patient_Data.tbPatientProcedure VALUES ('1000001', 1, '44970', '  APPENDECTOMY  '), "
        "('1000001', 2, '', '   '), ('1000001', 3, '47562', 'CHOLECYSTECTOMY');");
    frmProcedures& p = frmProcedures::instance();
    p.setIdNum("1000001");
    p.Form_Load();
    EXPECT_EQ(p.txtWrittenProc->toPlainText(), "APPENDECTOMY");
    // Unlike the ICD list, a row whose description is only spaces is dropped without leaving a
    // blank line, and the others are trimmed.
    EXPECT_EQ(p.txtICDProc->toPlainText(), "APPENDECTOMY\nCHOLECYSTECTOMY\n");

    frmListOtherHospital& o = frmListOtherHospital::instance();
    o.setIdNum("1000001");
    // No claim row gives this patient a member number yet, so the grid has its seven headings and
    // no rows. Confinements are stored by member number, not patient number, which is why the
    // insert below needs both tables.
    o.Form_Load();
    EXPECT_EQ(o.grdOtherHospital->columnCount(), 7);
    EXPECT_EQ(o.grdOtherHospital->rowCount(), 0);
    EXPECT_EQ(o.grdOtherHospital->horizontalHeaderItem(6)->text(), "OR Fee");
    c.executeScript(
        "INSERT INTO Medicare.tbMedPatient (IDNum, MemberNumber) VALUES ('1000001', '190000001');"
        "INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, ConfinementPeriod, HospitalName, "
        "RoomAndBoard, Drugs, Others, ORFee) VALUES ('190000001', 1, '01/02/2014-01/05/2014', 'ST. LUKE''S', "
        "1500, "
        "2250.5, 0, 0);");
    o.Form_Load();
    ASSERT_EQ(o.grdOtherHospital->rowCount(), 1);
    EXPECT_EQ(cell(*o.grdOtherHospital, 0, 0), "190000001");
    EXPECT_EQ(cell(*o.grdOtherHospital, 0, 2), "ST. LUKE'S");
    EXPECT_EQ(cell(*o.grdOtherHospital, 0, 4), "2,250.50");
    EXPECT_EQ(o.grdOtherHospital->item(0, 4)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST_F(Pickers, MemberTypePickerNarrowsByTheBeginningOfTheDescription) {
    c.executeScript(
        "INSERT INTO Medicare.tbAdmPHICTable VALUES ('EPM', 'EMPLOYED PRIVATE - MEMBER', '1', 2, 1), ('EGM', "
        "'EMPLOYED GOVERNMENT - MEMBER', '1', 1, 1), ('IPM', 'INDIVIDUALLY PAYING', '1', 3, 1), ('OLD', "
        "'EMPLOYED OLD CODE', '0', 4, 0), ('NUL', NULL, '1', 5, 0);");
    frmMedType& w = frmMedType::instance();
    ScriptedResponder r;
    r.expectModal("frmMedType", [](QDialog& d) {
        auto* grid = d.findChild<QTableWidget*>("GridMedType");
        // Five rows were inserted; OLD, whose third column is '0', is left out, while the one with
        // a NULL description is still listed.
        EXPECT_EQ(grid->rowCount(), 4);
        // Typing alone narrows the grid. EGM (sequence 1) then comes before EPM (sequence 2),
        // though it was inserted after it.
        reference_test::type(d.findChild<QLineEdit*>("txtSearch"), "EMPLOYED ");
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(cell(*grid, 0, 0), "EGM");  // by sequence
        reference_test::saveScreenshot(d, "frmMedType");
        d.findChild<QPushButton*>("cmdSelect")->click();
    });
    w.Show();
    EXPECT_EQ(w.PHICCode(), "EGM");
    EXPECT_EQ(w.PHICDescription(), "EMPLOYED GOVERNMENT - MEMBER");

    r.expectModal("frmMedType", [](QDialog& d) { d.findChild<QPushButton*>("cmdCancel")->click(); });
    w.Show();
    EXPECT_EQ(w.PHICCode(), "");  // a cancel returns nothing, not the earlier pick

    r.expectModal("frmMedType", [](QDialog& d) {
        reference_test::type(d.findChild<QLineEdit*>("txtSearch"), "ZZ");
        // Nothing begins with ZZ, so Return is pressed on an empty grid and must yield no code.
        QTest::keyClick(d.findChild<QTableWidget*>("GridMedType"), Qt::Key_Return);
    });
    w.Show();
    EXPECT_EQ(w.PHICCode(), "");
}

namespace {
// Seeds a small tree: sections have keys such as _4, and codes have keys such as |90935_8, the
// code followed by its section. 90935 sits under both _8 and _4, so the section part is what tells
// its two nodes apart.
struct RvsPicker : ReferenceFixture {
    frmRVS& w = frmRVS::instance();
    void SetUp() override {
        c.executeScript(
            "INSERT INTO Medicare.tbMedRVS VALUES ('_S', '_0', 'SURGERY', 1, NULL, NULL, 1), ('_4', '_S', "
            "'DIGESTIVE "
            "SYSTEM', 1, NULL, NULL, 2), ('_8', '_0', 'MEDICINE', 1, NULL, NULL, 3), ('44970', '_4', "
            "'Appendectomy', "
            "2, 150, NULL, 4), ('90935', '_8', 'HEMODIALYSIS', 2, 10, 7.5, 5), ('90935', '_4', "
            "'HEMODIALYSIS', 2, 10, "
            "7.5, 6), ('96408', '_8', 'CHEMOTHERAPY', 2, 0, NULL, 7);");
    }
    void pick(const QString& key) {
        QTreeWidgetItem* item = w.node(key);
        // A failed assertion here leaves only this helper, not the calling handler, which carries
        // on with its next step.
        ASSERT_NE(item, nullptr) << key.toStdString();
        w.tvRVS->setCurrentItem(item);
    }
};
}  // namespace

TEST_F(RvsPicker, ConfirmingACodeHandsBackItsPointsAndSection) {
    ScriptedResponder r;
    r.expectModal("frmRVS", [this](QDialog& d) {
        EXPECT_FALSE(w.cmdOK->isEnabled());
        EXPECT_TRUE(w.lblRVSCode->text().isEmpty());
        // A section can be selected but not confirmed: its code reads n/a and OK stays off.
        pick("_4");
        EXPECT_EQ(w.lblRVSCode->text(), "n/a");
        EXPECT_FALSE(w.cmdOK->isEnabled());
        pick("|90935_8");
        // The row holds 10 and 7.5; the second figure is used and shown rounded, 7.5 as 8. 44970
        // has 150 and NULL, so it falls back to 150.
        EXPECT_EQ(w.lblRUV->text(), "8");
        EXPECT_EQ(w.txtDescription->toPlainText(), "HEMODIALYSIS");
        pick("|44970_4");
        EXPECT_EQ(w.txtDescription->toPlainText(), "APPENDECTOMY");
        reference_test::saveScreenshot(d, "frmRVS");
        w.cmdOK->click();
    });
    w.Show();
    EXPECT_TRUE(w.TheresSelection());
    EXPECT_EQ(w.RVSCode(), "44970");
    EXPECT_EQ(w.RVSClassification(), "_4");
    EXPECT_DOUBLE_EQ(w.RVSPoints(), 150);

    // Looking at another code and closing leaves the confirmed choice whole, points included.
    r.expectModal("frmRVS", [this](QDialog&) {
        pick("|96408_8");
        // This code's points are 0 with no second figure, and the label is left blank instead of
        // showing 0.
        EXPECT_TRUE(w.lblRUV->text().isEmpty());
        w.cmdExit->click();
    });
    w.Show();
    // The flag speaks for the latest showing only, while the getters keep the earlier choice, so a
    // caller must test it before reading them.
    EXPECT_FALSE(w.TheresSelection());
    EXPECT_EQ(w.RVSCode(), "44970");
    EXPECT_DOUBLE_EQ(w.RVSPoints(), 150);
}

TEST_F(RvsPicker, SearchSelectsTheFirstNodeOfThePickedCode) {
    ScriptedResponder r;
    r.expectModal("frmRVS", [&r, this](QDialog&) {
        reference_test::type(w.txtSearch, " hemod ");
        // Queued from inside the outer handler, since the click on cmdSearch does not return until
        // the nested search window has closed.
        r.expectModal("frmRVSSearch", [](QDialog& s) {
            auto* grid = s.findChild<QTableWidget*>("flexMSH");
            // Lower case and padding still match, and the two rows of 90935 are listed as one.
            ASSERT_EQ(grid->rowCount(), 1);
            reference_test::saveScreenshot(s, "frmRVSSearch");
            QTest::keyClick(grid, Qt::Key_Return);
        });
        w.cmdSearch->click();
        EXPECT_EQ(w.tvRVS->currentItem(), w.node("|90935_8"));  // the row that came first
        EXPECT_TRUE(w.txtSearch->text().isEmpty());
        EXPECT_TRUE(w.cmdOK->isEnabled());

        // A section found by its description: selected, "n/a", OK off.
        w.txtSearch->setText("MEDICINE");
        r.expectModal("frmRVSSearch", [](QDialog& s) { s.findChild<QPushButton*>("cmdOK")->click(); });
        w.cmdSearch->click();
        EXPECT_EQ(w.tvRVS->currentItem(), w.node("_8"));
        EXPECT_EQ(w.lblRVSCode->text(), "n/a");
        EXPECT_FALSE(w.cmdOK->isEnabled());

        // Closing the search picks nothing and changes nothing.
        w.txtSearch->setText("APP");
        r.expectModal("frmRVSSearch", [](QDialog& s) { s.findChild<QPushButton*>("cmdClose")->click(); });
        w.cmdSearch->click();
        // The typed text is cleared only after a pick; closing keeps it, and the search's own
        // result is empty rather than the earlier pick.
        EXPECT_EQ(w.txtSearch->text(), "APP");
        EXPECT_EQ(frmRVSSearch::instance().RVS(), "");
    });
    w.Show();
}
