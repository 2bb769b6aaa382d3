// Two workstations on one data folder: a supervisor's window outside a claim is open at the first
// while a second supervisor saves through the same window at the second. The first's save then
// stores what its user changed and nothing over what the second stored: refused with words where
// they changed the same row, merged where they changed different ones. An untouched save stores
// nothing.
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <iostream>
#include <utility>

#include "ReferenceFixture.h"
#include "directfiling/frmForm1Entry.h"
#include "directfiling/procedures.h"
#include "reference/BuildFilesWindow.h"
#include "reference/frmBuildCaseRate.h"
#include "reference/frmBuildFiles.h"
#include "reference/frmBuildFilesNew.h"
#include "reference/frmBuildICD.h"
#include "reference/frmDeleteMember.h"
#include "reference/frmDoctorType.h"
#include "reference/frmEntrySignatory.h"
#include "reference/frmHospInfo.h"
#include "reference/frmPurging.h"
#include "reference/frmSignatory.h"
#include "rights/MenuSwitches.h"
#include "rights/UserSetting.h"
#include "rights/frmUserSetting.h"
#include "rights/procedures.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "support/ClerkReach.h"
#include "support/Property.h"
#include "support/TestDatabase.h"
#include <rapidcheck/state.h>

using namespace reference;
using reference_test::ReferenceFixture;
using testing_support::ScriptedResponder;

namespace {

// Both J18.9 and J15.9 point at package 32, so a package edited through one code is the package
// the other code shows. The signatories are inserted without a Code, and the cases look the second
// one up as Code 2, so their order matters. Claim 1000001 has its doctors stored as P, S and A2 in
// DocCode order. The hospital row names no implementation dates, which leaves them empty for the
// tests that check they stay so.
const char* const kSetup =
    "INSERT INTO Medicare.tbMedHospital (PCF, AccountNum, Administrator, AdminTitle, MSSD) VALUES "
    "(750, '', 'JOSE RIZAL', 'DIRECTOR', '');"
    "INSERT INTO Medicare.tbMedHospitalProfile (HospitalName, AccreditationNumber, Beds, Category) VALUES "
    "('SAN ROQUE GENERAL HOSPITAL', 'H10021543', '50', '2');"
    "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, MedRoomBoard, PF, CaseRatePercentage, "
    "HCIPercentage, PFPercentage, isAllowSecondCR, Status, CaseType, canMultiple, isACR, IsAllowSlashing, "
    "Type) "
    "VALUES (1, 'NONE', 0, 0, 0, 0, 0, 0, 0, 1, '1', 0, 0, 0, NULL),"
    " (32, 'PNEUMONIA', 15000, 10500, 4500, 100, 50, 50, 1, 1, '1', 0, 1, 0, NULL);"
    "INSERT INTO Medicare.tbMed_MedicalCaseRates VALUES ('J18.9', 'PNEUMONIA, UNSPECIFIED', 'PNEUMONIA', 32),"
    " ('J15.9', 'BACTERIAL PNEUMONIA', 'PNEUMONIA', 32);"
    "INSERT INTO Medicare.tbMedSignatory (SignatoryName, Position, isActive) VALUES ('MARIA SANTOS, MD', "
    "'MEDICAL DIRECTOR', 1), ('ROBERTO DELA PAZ', 'CHIEF, BILLING', 0);"
    "INSERT INTO Build_File.tbcoChargeItem (ItemCode, Description, Department, Medicare, MedicareType) "
    "VALUES "
    "('CT001', 'CT SCAN, HEAD', 'CT', 'M', '3');"
    "INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'SANTOS', 'ANA'), "
    "('D2', 'REYES', 'JOSE'), ('D3', 'CRUZ', 'PEDRO');"
    "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES "
    "('1000001', 'D1', 'P', 5000, 3000), ('1000001', 'D2', 'S', 12000, 8000), "
    "('1000001', 'D3', 'A2', 4000, 2500);";

// The two workstations: the fixture's program and a second one on its folder.
struct TwoWorkstations : ReferenceFixture {
    // Built on the fixture's own context and folder, so both workstations read and write the same
    // stored rows. The callback puts the reference and rights procedures into the registry it is
    // handed.
    testing_support::SecondWorkstation second{fixture.context(), fixture.folder(), QStringLiteral("SUPER2"),
                                              [](db::ProcedureRegistry& r) {
                                                  reference::registerReferenceProcedures(r);
                                                  rights::registerRightsProcedures(r);
                                              }};
    // One empty menu table serves both workstations; it stands in for the main window's menus when
    // a rights save reloads them.
    rights::MenuStateTable menus{{}, {}};
    TwoWorkstations() {
        rights::registerRightsProcedures(c.procedures());
        // The rights editor's save reloads the signed-in supervisor's menus at each workstation.
        rights::Setting().mainWindow = [this]() -> rights::MenuSwitches& { return menus; };
        // Set a second time under second.at, so that the rights setting seen while the second
        // workstation's steps run has the hook as well.
        second.at(
            [this] { rights::Setting().mainWindow = [this]() -> rights::MenuSwitches& { return menus; }; });
        c.executeScript(QString::fromUtf8(kSetup));
    }
    // Index 0 is the first workstation's rights editor and index 1 the second's. They are kept
    // here so that an editor outlives the step that opened it and can be saved in a later one.
    std::unique_ptr<rights::frmUserSetting> rightsAt[2];
    // What the stored rows hold, for a case's expectation.
    QString stored(const char* sql) { return one(QString::fromUtf8(sql)); }
};

// The catalogue window in edit mode on a code.
void editCode(frmBuildICD& w, const QString& code) {
    // The edit option is clicked before the code is set. Callers type straight over the boxes
    // afterwards, so setting the code has to be what brings its row into them.
    w.Form_Load();
    w.optKey[2]->click();
    w.txtCode->setText(code);
}

// The catalogue's Add, a new code with a package of its own typed in.
void addCode(frmBuildICD& w, const QString& code, const QString& description) {
    // Leaves the form filled but not saved: the caller clicks the save button, which lets two
    // workstations hold the same new code before either one stores it.
    w.Form_Load();
    w.optKey[1]->click();
    w.chkNewCaseType->click();
    // The lower case matters: the stored rows are looked up as A91 and DENGUE, so the capitals
    // have to come from the window or its save and not from what was typed.
    reference_test::type(w.txtCode, code);
    reference_test::type(w.txtDescription, description);
    reference_test::type(w.txtCaseType, "dengue");
    // The two parts add up to the rate, 11200 + 4800 = 16000, so the new package is consistent in
    // itself.
    w.txtCR->setText("16000");
    w.txtHCI->setText("11200");
    w.txtPF->setText("4800");
    w.txtCRPercentage->setText("100");
    w.txtHCIPercentage->setText("50");
    w.txtPFPercentage->setText("50");
    w.optAllowSecondCR[0]->setChecked(true);
    w.optActive[0]->setChecked(true);
}

// The double-click handler takes no row, so the employee's row is made current first. The code is
// compared trimmed, and the loop runs on after a match, so a repeated code would pick its last
// row.
void pickRightsOf(rights::frmUserSetting& w, const QString& code) {
    w.LoadEmployees();
    for (int r = 0; r < w.grdUsers->rowCount(); ++r)
        if (reference_test::cell(*w.grdUsers, r, 1).trimmed() == code) w.grdUsers->setCurrentCell(r, 1);
    w.grdUsers_DblClick();
}

// Turns a right over as a click on its tick does.
void clickRight(rights::frmUserSetting& w, const QString& menuId) {
    // The position in this list is the grid number handed to the click handler, so the order has
    // to stay the editor's own numbering of its grids.
    const QList<QTableWidget*> grids = {w.grdMenu,    w.gridFile,    w.grdReports,
                                        w.grdOptions, w.grdLogbooks, w.grdSpecialButtons};
    for (int g = 0; g < grids.size(); ++g)
        for (int r = 0; r < grids[g]->rowCount(); ++r)
            if (reference_test::cell(*grids[g], r, 1).trimmed() == menuId) {
                // Column 0 holds the tick. The function returns after the first match, so one call
                // turns one right over exactly once.
                w.rightsGrid_Click(g, r, 0);
                return;
            }
    // Without this an unknown menu id would change nothing and a later check of the stored rights
    // would fail far from the cause.
    ADD_FAILURE() << "no right " << menuId.toStdString();
}

// The doctors' order window on the claim's doctors, and an order typed into a doctor's row.
frmDoctorType& openDoctorTypes() {
    // The claim number is set before the load, because Form_Load takes no argument and fills the
    // grid from the claim the window was given.
    frmDoctorType& w = frmDoctorType::instance();
    w.setIdNum("1000001");
    w.Form_Load();
    return w;
}
// The row is clicked first so that the entry box is enabled for that cell, and Return then commits
// the text. A failed ASSERT here returns from this helper alone; the calling step carries on,
// though the test is already marked as failed.
void typeOrder(frmDoctorType& w, int row, const QString& order) {
    ASSERT_TRUE(testing_support::clickShownCell(*w.grdOrder, row, 5));
    ASSERT_TRUE(testing_support::typeIntoEnabledBox(*w.txtEntry, order));
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
}

// Three discharged claims marked for purging, paid in full and posted to their bills.
void markedClaims(db::Connection& c) {
    // Each payment equals the claim's MedRoomBoard amount (1000, 1200 and 800), which is what
    // makes the claims paid in full. The discharge dates are 5, 6 and 7 January 2014, inside the
    // range that listMarked searches.
    c.executeScript(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, AdmDate, DcrDate, "
        "ForPurging) "
        "VALUES ('1000011', 'H11', 'LUNA', 'ANA', '2014-01-02 08:00:00', '2014-01-05 10:00:00', '1'), "
        "('1000012', 'H12', 'MALVAR', 'JOSE', '2014-01-03 08:00:00', '2014-01-06 10:00:00', '1'), "
        "('1000013', 'H13', 'NOLASCO', 'PIA', '2014-01-03 08:00:00', '2014-01-07 10:00:00', '1');"
        "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard) VALUES ('1000011', 1000), ('1000012', 1200), "
        "('1000013', 800);"
        "INSERT INTO Medicare.tbMedPayment (IDNum, Amount) VALUES ('1000011', 1000), ('1000012', 1200), "
        "('1000013', 800);");
    // Posting comes after the inserts because it is given just the connection and the claim
    // number, and has to find the payment rows already stored.
    for (const char* id : {"1000011", "1000012", "1000013"}) shared::PostInsurerShareToBill(c, id);
}

// The purging window's list of every claim marked for purging discharged in January 2014.
frmPurging& listMarked() {
    // The maximum dates are set before the dates themselves: a QDateEdit holds its date within its
    // limits, so a lower maximum left by the load would move the range. The search is clicked
    // last, once range and choice are both in place.
    frmPurging& w = frmPurging::instance();
    w.Form_Load();
    w.DTstart->setMaximumDate(QDate(2014, 12, 31));
    w.DTend->setMaximumDate(QDate(2014, 12, 31));
    w.DTstart->setDate(QDate(2014, 1, 1));
    w.DTend->setDate(QDate(2014, 1, 31));
    w.cmbPurging->setCurrentIndex(0);
    w.cmdSearch->click();
    return w;
}

// Takes the purge mark off a listed claim, as a clerk does with Tag.
void unmarkInList(frmPurging& w, const QString& idNum) {
    // Works on the list of the workstation that is running. The second workstation's cases build
    // that list inside their own step, so the window tagged here is the second's and the first's
    // list keeps showing the claim as marked.
    for (int r = 0; r < w.gridPurging->rowCount(); ++r)
        if (reference_test::cell(*w.gridPurging, r, 1).trimmed() == idNum)
            w.gridPurging->setCurrentCell(r, 0);
    // Tag turns the mark over, so a claim stored as 1 becomes 0, the value the purge cases look
    // for afterwards.
    ScriptedResponder r;
    r.expectMessage("Tag/Untaged", ui::Answer::Yes);
    w.cmdTag->click();
}

// The member or employer delete window listing what the text finds.
frmDeleteMember& listToDelete(bool members, const QString& text) {
    // The kind of record, true for members and false for employers, is set before the load. No
    // search button is pressed, so the typing itself has to fill the list. Callers delete without
    // picking a row, and therefore pass a whole number such as 797979797979 that finds one record.
    frmDeleteMember& w = frmDeleteMember::instance();
    w.setDeleteType(members);
    w.Form_Load();
    reference_test::type(w.txtSearch, text);
    return w;
}

// An equipment item of the Others tab, at a site whose older classification window shows its NC
// mark, at both workstations.
void equipmentItemShownWithItsNcMark(TwoWorkstations& t) {
    // The revenue row starts with no NC mark. The first click in column 11 stores Y and the next
    // one N, so two workstations clicking in turn leave the second's N against a list that still
    // shows Y.
    t.c.executeScript(
        "INSERT INTO Build_File.tbcoChargeItem (Department, ItemCode, Description, ItemKind, Medicare, "
        "MedicareType, MedicareCategory) VALUES ('OT', 'EQ001', 'CARDIAC MONITOR', '', NULL, NULL, NULL);"
        "INSERT INTO Build_File.tbcoOtherRevenue VALUES ('EQ001', 'CARDIAC MONITOR', 'ER', 'EQ', NULL);");
    t.fixture.context().settings.SiteCode = "QOR";
    t.second.context().settings.SiteCode = "QOR";
    shared::BuildFileCatalog().Connect(t.c.connectionString());
    // The catalogue is connected once for each workstation. Inside second.at, shared::conn() is
    // the second workstation's connection, so its string is the one used there.
    t.second.at([] { shared::BuildFileCatalog().Connect(shared::conn().connectionString()); });
}

// A click on the equipment item in the older window's Others tab (11: its NC mark; 3: NM).
void clickEquipmentItem(int column, bool reopen) {
    // With reopen false the window keeps the list it loaded earlier, mark included. That older
    // list is what the case needs: loading again would show the other workstation's mark and there
    // would be nothing to refuse.
    frmBuildFiles& w = frmBuildFiles::instance();
    if (reopen) {
        w.Form_Load();
        w.sstabBF->setCurrentIndex(kOthersTab);
    }
    QTableWidget* g = w.flexMSHList[kOthersTab];
    for (int r = 0; r < g->rowCount(); ++r)
        if (reference_test::cell(*g, r, 0) == "EQ001") return w.flexMSHList_Click(r, column);
    ADD_FAILURE() << "EQ001 is not listed";
}

// A member named by two admissions' Form 1, with his employer, and Form 1 at each workstation.
void memberOfTwoAdmissions(TwoWorkstations& t) {
    // Both Form 1 rows carry member 797979797979, whose employer is E-1004. Form 1 on either
    // admission therefore edits the same member row and the same employer row, which is how two
    // clerks on different claims meet.
    t.c.executeScript(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex, SSSGSIS) VALUES ('H1', "
        "'REYES', "
        "'ANA', 'F', '797979797979');"
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('1000227', 'H1', "
        "'2024-03-01 08:30:00', '2024-03-05 14:00:00'), ('1000359', 'H1', '2024-06-01 08:30:00', "
        "'2024-06-04 10:00:00');"
        "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Form1User, Form1date) VALUES ('1000227', "
        "'797979797979', 'CLERK1', '2024-03-02 10:00:00'), ('1000359', '797979797979', 'CLERK1', "
        "'2024-06-02 10:00:00');"
        "INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) VALUES ('E-1004', "
        "'TARLAC SUGAR MILLS', 'TARLAC CITY 2300');"
        "INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, Street, "
        "EmployerNum, "
        "BirthDate) VALUES ('797979797979', 1, 'SANTOS', 'ANA', '12 RIZAL ST', 'E-1004', '1970-02-03 "
        "00:00:00');");
    // "Save/Check MDR" saves and closes, as at a hospital without the online check.
    for (shared::AppContext* c : {&t.fixture.context(), &t.second.context()})
        c->settings.ActivatePhase1 = false;
    // Form 1 needs the direct filing procedures, and each workstation has its own connection with
    // its own registry, so they are registered once on each.
    directfiling::registerAllDirectFilingProcedures(t.c.procedures());
    t.second.at([] { directfiling::registerAllDirectFilingProcedures(shared::conn().procedures()); });
}

// Form 1 on an admission, as the main window opens it.
std::shared_ptr<directfiling::frmForm1Entry> form1On(const QString& idNum) {
    // The admission is passed through the running workstation's state, so it is set before the
    // window is made and loaded. Called under second.at, this writes the second's state and leaves
    // the first's alone.
    shared::app().state.Form1HospNum = QStringLiteral("H1");
    shared::app().state.Form1IdNum = idNum;
    auto w = std::make_shared<directfiling::frmForm1Entry>();
    // The shared pointer owns the window. With Qt's delete-on-close left on, the close that
    // follows a save would delete it once and the pointer would delete it again.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->Form_Load();
    w->show();
    return w;
}

// Types over a box of Form 1's member or employer (11 street, 12 last name, 13 the employer's address,
// 14 his name), enabled, as the clerk does.
void typeMember(directfiling::frmForm1Entry& w, int box, const QString& text) {
    // Selecting everything first makes the typing replace the old text instead of adding to it. As
    // in typeOrder, a failed ASSERT leaves this helper and not the test.
    QLineEdit* b = w.txtMember[box];
    ASSERT_TRUE(b->isEnabled());
    b->setFocus();
    b->selectAll();
    reference_test::type(b, text);
}

// The second clerk's Form 1 on the member's other admission: a box typed over and "Save/Check MDR".
void memberSavedFromTheOtherAdmission(int box, const QString& text) {
    // Uses the second admission, 1000359, while the first workstation has 1000227 open. The window
    // belongs to this call and is gone once its save has run.
    auto w = form1On(QStringLiteral("1000359"));
    typeMember(*w, box, text);
    w->cmdCheckMDR->click();
}

// One window at two workstations: what the first opens, what the second saves meanwhile through the
// same window, what the first then changes and saves, and what must be stored afterwards.
struct Race {
    // Must be the name that raceName gives for the same position; the test compares the two before
    // it runs the case.
    const char* name;
    // Also stores any extra rows the case needs, before the window is opened on them.
    std::function<void()> firstOpens;
    std::function<void()> secondSaves;  // run at the second workstation
    // Works in the window as firstOpens left it, without loading it again, so it saves from what
    // the first workstation saw before the second's save.
    std::function<void()> firstSaves;
    // Also empty where firstSaves scripts the refusal itself, as
    // SignatoryMarkedActiveOverAnothersMark does. The test then puts up no responder of its own,
    // and the stored rows and the case's own script carry the check.
    const char* refusal;  // part of the words the first is told, or empty when its save is stored
    // The answer is compared as text. A whole amount joined with || reads as 900.0, which is why
    // these cases expect 900.0 where a later test reading the bare PCF column expects 900.
    const char* query;
    const char* afterwards;
    // The refusal also says nothing was saved; a window refusing in its own long-standing words
    // (a code already in the catalogue) stores nothing all the same.
    bool saysNothingWasSaved = true;
};

// The parameter is an index and not a Race, because the cases capture the running fixture and none
// exists yet when the tests are registered.
class WindowsAtTwoWorkstations : public TwoWorkstations, public ::testing::WithParamInterface<int> {};

// Builds the whole list for one fixture. The order has to match the names in raceName, since the
// index alone ties a name to its case.
std::vector<Race> races(TwoWorkstations& t) {
    // The window is looked up when a step runs and not when the list is built, so the same lambda
    // reaches the window of whichever workstation is running it.
    auto hosp = [] { return &frmHospInfo::instance(); };
    auto icd = [] { return &frmBuildICD::instance(); };
    auto editor = [] { return &frmBuildCaseRate::instance(); };
    auto signatories = [] { return &frmSignatory::instance(); };
    // The rights editor is a fresh window at each opening: one at each workstation.
    auto rightsEditor = [&t] {
        // The running workstation is told by the address of its context: the second's gives index
        // 1, anything else index 0.
        auto& w = t.rightsAt[&shared::app() == &t.second.context() ? 1 : 0];
        // Made on first use and then kept, so the first workstation saves from the editor it
        // opened before the second's save. Making a fresh one here would load the second's rights
        // and hide the race.
        if (!w) {
            w = std::make_unique<rights::frmUserSetting>();
            w->Form_Load();
        }
        return w.get();
    };
    // The list is loaded again on each opening, so the editor starts from the rows as stored at
    // that moment; the double click then opens whichever row is current.
    auto openPackage = [editor](const QString& id) {
        frmBuildCaseRate& w = *editor();
        w.LoadCaseRateList();
        for (int r = 0; r < w.flxPackage->rowCount(); ++r)
            if (reference_test::cell(*w.flxPackage, r, 0).trimmed() == id) w.flxPackage->setCurrentCell(r, 0);
        w.flxPackage_DblClick();
    };
    // Rows count from 0, so row 1 is the signatory the queries look up as Code 2.
    auto signatoryRow = [signatories](int row) {
        frmSignatory& w = *signatories();
        w.LoadList();
        w.flexMSHList->setCurrentCell(row, 0);
    };
    // A box of the hospital's window typed and saved; the second workstation reads the record
    // afresh first.
    auto saveHospitalBox = [hosp](int box, const char* text, bool reload) {
        // The second workstation passes reload as true and the first passes false, so the first
        // saves over the record it read before the second's save. Box 2 is the accreditation
        // number, 5 the PCF and 10 the administrator. The text pointer is captured as it is, which
        // holds because the callers pass string literals.
        return [hosp, box, text, reload] {
            if (reload) hosp()->Form_Load();
            hosp()->txtHospInfo[box]->setText(QString::fromUtf8(text));
            hosp()->cmdSave->click();
        };
    };
    // The first workstation's Form 1, kept from its opening to its save, over a member of two
    // admissions; the second saves a box of the member's from the other admission.
    auto first = std::make_shared<std::shared_ptr<directfiling::frmForm1Entry>>();
    // The window lives in a slot that the lambdas own together. When the case is built the slot is
    // empty; this step fills it and the saving step reads it later. A plain local would be gone by
    // then, because races has already returned.
    auto form1Opens = [&t, first] {
        memberOfTwoAdmissions(t);
        *first = form1On("1000227");
    };
    // Runs under second.at, so the Form 1 it opens and saves is the second workstation's.
    auto otherAdmissionSaves = [](int box, const char* text) {
        return [box, text] { memberSavedFromTheOtherAdmission(box, QString::fromUtf8(text)); };
    };
    // Member and employer rows are judged box by box. Street against street (11 and 11) is
    // refused, with the stored street quoted. Street against last name (11 and 12) keeps both, so
    // the row ends with 3 LUNA ST beside the newly typed name. Boxes 13 and 14 do the same for the
    // employer.
    auto form1Saves = [first](int box, const char* text) {
        return [first, box, text] {
            typeMember(**first, box, QString::fromUtf8(text));
            (*first)->cmdCheckMDR->click();
        };
    };
    // The typing runs inside the click on Edit, while the entry window is up, so the responder has
    // to last no longer than this call.
    auto editSignatory = [signatories](std::function<void(QDialog&)> typing) {
        ScriptedResponder r;
        r.expectModal("frmEntrySignatory", typing);
        signatories()->cdmEdit->click();
    };
    // In the first case the PCF goes from 750 to 900 at the second workstation and the first then
    // types an administrator. The two touch different columns of one row, yet the save is refused
    // and 900.0 stays beside the old administrator. The second case touches two tables, so both
    // changes are kept.
    return {
        {"HospitalSettingsSameRow", [hosp] { hosp()->Form_Load(); }, saveHospitalBox(5, "900.00", true),
         saveHospitalBox(10, "ANDRES BONIFACIO", false),
         "The hospital's settings record was changed by another user",
         "SELECT PCF || '|' || Administrator FROM Medicare.tbMedHospital", "900.0|JOSE RIZAL"},
        {"HospitalParticularsAndSettingsMerged", [hosp] { hosp()->Form_Load(); },
         saveHospitalBox(2, "H94094094", true), saveHospitalBox(5, "800.00", false), "",
         "SELECT (SELECT AccreditationNumber FROM Medicare.tbMedHospitalProfile) || '|' || PCF FROM "
         "Medicare.tbMedHospital",
         "H94094094|800.0"},
        {"CatalogueDescriptionBesideAnotherClerksPackage", [icd] { editCode(*icd(), "J18.9"); },
         [icd] {
             // The second clerk works on J15.9, but the amounts belong to package 32, which J18.9
             // shares. This save changes what the first clerk's window shows without touching his
             // code.
             editCode(*icd(), "J15.9");
             icd()->txtCR->setText("16000");
             icd()->txtHCI->setText("11200");
             icd()->txtPF->setText("4800");
             ScriptedResponder r;
             r.expectMessage("has been successfully updated...");
             icd()->cmdTodo[0]->click();
         },
         [icd] {
             // Only the description is typed, so this window still shows the package as 15000,
             // 10500 and 4500. The save must leave those three alone, and the row has to end as
             // 16000.0, 11200.0 and 4800.0.
             icd()->txtDescription->setText("PNEUMONIA, ORGANISM UNSPECIFIED");
             ScriptedResponder r;
             r.expectMessage("has been successfully updated...");
             icd()->cmdTodo[0]->click();
         },
         "",
         "SELECT (SELECT Description FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = 'J18.9') || '|' || "
         "Amount || '|' || MedRoomBoard || '|' || PF FROM Medicare.tbMedPackage WHERE PackageID = 32",
         "PNEUMONIA, ORGANISM UNSPECIFIED|16000.0|11200.0|4800.0"},
        {"CatalogueAddOfACodeAnotherAddedMeanwhile", [icd] { addCode(*icd(), "a91", "dengue fever"); },
         [icd] {
             // Both workstations hold a91 typed but unsaved, and this one stores it first. The
             // first's save must then be refused without leaving its package behind, so the count
             // of DENGUE packages stays at 1.
             addCode(*icd(), "a91", "dengue hemorrhagic fever");
             ScriptedResponder r;
             r.expectMessage("has been successfully inserted...");
             icd()->cmdTodo[0]->click();
         },
         [icd] { icd()->cmdTodo[0]->click(); }, "is already exist in the database",
         "SELECT Description || '|' || (SELECT count(*) FROM Medicare.tbMedPackage WHERE Package = 'DENGUE') "
         "FROM "
         "Medicare.tbMed_MedicalCaseRates WHERE ICDCode = 'A91'",
         "DENGUE HEMORRHAGIC FEVER|1", false},
        {"CataloguePackageBothChanged", [icd] { editCode(*icd(), "J18.9"); },
         [icd] {
             // Changes the rate of package 32 alone, from 15000 to 16000, through the other code.
             editCode(*icd(), "J15.9");
             icd()->txtCR->setText("16000");
             ScriptedResponder r;
             r.expectMessage("has been successfully updated...");
             icd()->cmdTodo[0]->click();
         },
         [icd] {
             // A different column of the same package, and refused all the same: a package is
             // judged as a whole row, because its amounts belong together. The row ends as 16000.0
             // with the old 4500.0.
             icd()->txtPF->setText("5000");
             icd()->cmdTodo[0]->click();
         },
         "Package 32 was changed by another user",
         "SELECT Amount || '|' || PF FROM Medicare.tbMedPackage WHERE PackageID = 32", "16000.0|4500.0"},
        {"PackageEditorSameRow", [openPackage] { openPackage("32"); },
         [openPackage, editor] {
             openPackage("32");
             editor()->txtPF->setText("4800");
             editor()->cmdAdd->click();
         },
         [editor] {
             // The name is changed here and the PF at the second workstation, again two columns of
             // row 32, so the save is refused and 4800.0 stays under the old name. The query also
             // shows that neither save filled the empty Type.
             editor()->txtCaseRate->setText("PNEUMONIA, MODERATE RISK");
             editor()->cmdAdd->click();
         },
         "Package 32 was changed by another user",
         "SELECT Package || '|' || PF || '|' || ifnull(Type, 'none') FROM Medicare.tbMedPackage WHERE "
         "PackageID = 32",
         "PNEUMONIA|4800.0|none"},
        {"SignatoryEditStartsFromTheRowAsStored", [signatoryRow] { signatoryRow(1); },
         [signatoryRow, editSignatory] {
             signatoryRow(1);
             editSignatory([](QDialog& d) {
                 d.findChild<QLineEdit*>("txtSignatory_1")->setText("CHIEF, BILLING AND CLAIMS");
                 d.findChild<QPushButton*>("cmdSave")->click();
             });
         },
         [editSignatory] {
             editSignatory([](QDialog& d) {
                 // The list was loaded before the second's save. Finding the new position here
                 // shows that Edit reads the row again instead of copying it from the list, which
                 // is why the save that follows keeps both changes.
                 EXPECT_EQ(d.findChild<QLineEdit*>("txtSignatory_1")->text(), "CHIEF, BILLING AND CLAIMS");
                 d.findChild<QLineEdit*>("txtSignatory_0")->setText("ROBERTO DELA PAZ, CPA");
                 d.findChild<QPushButton*>("cmdSave")->click();
             });
         },
         "", "SELECT SignatoryName || '|' || Position FROM Medicare.tbMedSignatory WHERE Code = 2",
         "ROBERTO DELA PAZ, CPA|CHIEF, BILLING AND CLAIMS"},
        {"SignatoryChangedWhileTheEditIsOpen", [signatoryRow] { signatoryRow(1); }, [] {},
         [editSignatory, signatoryRow, &t] {
             editSignatory([&](QDialog& d) {
                 // The second's save runs inside the first's open entry window, after that window
                 // has read its row. This is the gap that reading afresh on Edit cannot close, so
                 // the save has to compare again. The case's secondSaves step is empty for that
                 // reason.
                 t.second.at([&] {
                     signatoryRow(1);
                     editSignatory([](QDialog& other) {
                         other.findChild<QLineEdit*>("txtSignatory_1")->setText("CHIEF, BILLING AND CLAIMS");
                         other.findChild<QPushButton*>("cmdSave")->click();
                     });
                 });
                 d.findChild<QLineEdit*>("txtSignatory_0")->setText("ROBERTO DELA PAZ, CPA");
                 // A responder of its own for the refusal, placed inside the handler of the outer
                 // one, which is still busy with the modal.
                 ScriptedResponder r;
                 r.expectMessage("The signatory ROBERTO DELA PAZ was changed by another user");
                 d.findChild<QPushButton*>("cmdSave")->click();
                 // The refused save leaves the entry window open, so it takes a Close to end the
                 // modal. The name typed into it is not stored.
                 d.findChild<QPushButton*>("cmdClose")->click();
             });
         },
         "", "SELECT SignatoryName || '|' || Position FROM Medicare.tbMedSignatory WHERE Code = 2",
         "ROBERTO DELA PAZ|CHIEF, BILLING AND CLAIMS"},
        {"SignatoryDeletedAfterAnotherChangedIt", [signatoryRow] { signatoryRow(1); },
         [signatoryRow, editSignatory] {
             signatoryRow(1);
             editSignatory([](QDialog& d) {
                 d.findChild<QLineEdit*>("txtSignatory_1")->setText("CHIEF, BILLING AND CLAIMS");
                 d.findChild<QPushButton*>("cmdSave")->click();
             });
         },
         [signatories] {
             ScriptedResponder r;
             // The question comes before the comparison: the user says Yes and is then told that
             // the row changed. The row stays, so the count is 1.
             r.expectMessage("Are you sure to delete?", ui::Answer::Yes);
             r.expectMessage("The signatory ROBERTO DELA PAZ was changed by another user");
             signatories()->cmdDelete->click();
         },
         "", "SELECT count(*) FROM Medicare.tbMedSignatory WHERE Code = 2", "1"},
        {"SignatoryMarkedActiveOverAnothersMark", [signatoryRow] { signatoryRow(1); },
         [signatoryRow, signatories] {
             // A double click in column 2 moves the active mark to this row, so the stored marks
             // go from 10 to 01.
             signatoryRow(1);
             emit signatories()->flexMSHList->cellDoubleClicked(1, 2);
         },
         [signatories] {
             // This list still shows the first row as active. The double click would put the mark
             // back there over the second's choice, so it is refused and the marks stay 01.
             signatories()->flexMSHList->setCurrentCell(0, 0);
             ScriptedResponder r;
             r.expectMessage("The active mark of the signatories was changed by another user");
             emit signatories()->flexMSHList->cellDoubleClicked(0, 2);
         },
         "",
         "SELECT group_concat(isActive, '') FROM (SELECT isActive FROM Medicare.tbMedSignatory ORDER BY "
         "Code)",
         "01"},
        {"RightsOfDifferentMenusMerged", [rightsEditor] { pickRightsOf(*rightsEditor(), "CLERK1"); },
         [rightsEditor] {
             pickRightsOf(*rightsEditor(), "CLERK1");
             // Right 9 is turned on here and right 130 at the first workstation. Rights are
             // separate rows, so neither save has to be refused.
             clickRight(*rightsEditor(), "9");
             rightsEditor()->cmdSave->click();
         },
         [rightsEditor] {
             clickRight(*rightsEditor(), "130");
             ScriptedResponder r;
             // The first's editor still shows right 9 as off although it is now stored as on. The
             // save leaves that right alone and says so. In the query menuid sorts as text, so 130
             // comes before 9.
             r.expectMessage("kept as that supervisor stored them");
             rightsEditor()->cmdSave->click();
         },
         "",
         "SELECT group_concat(menuid || '=' || status, ',') FROM (SELECT menuid, status FROM "
         "Medicare.tbMedUserSetting WHERE EmployeeID = 'CLERK1' AND menuid IN ('9', '130') ORDER BY menuid)",
         "130=1,9=1"},
        {"ClassificationClickOverAnothersClick", [] { frmBuildFilesNew::instance().Form_Load(); },
         [] {
             frmBuildFilesNew& w = frmBuildFilesNew::instance();
             w.Form_Load();
             // Column 3 turns the item's mark from M to N and leaves its type at 3.
             w.flexMSHList_Click(0, 3);  // NM
         },
         [] {
             // The first's list still shows M. A click stores at once with no save button, so the
             // comparison has to happen on the click itself; the refused click leaves N and 3.
             ScriptedResponder r;
             r.expectMessage("The classification of item CT001 was changed by another user");
             frmBuildFilesNew::instance().flexMSHList_Click(0, 7);  // OR
         },
         "", "SELECT Medicare || '|' || MedicareType FROM Build_File.tbcoChargeItem WHERE ItemCode = 'CT001'",
         "N|3"},
        {"OlderClassificationNcMarkOverAnothersMark",
         [&t] {
             // The first's click stores Y, and its list shows Y from then on. The second opens its
             // list on that Y and clicks it back to N, which the first's later click must not
             // undo.
             equipmentItemShownWithItsNcMark(t);
             clickEquipmentItem(11, true);  // NC: Y
         },
         [] { clickEquipmentItem(11, true); },  // NC: back to N
         // NM on the same item: the click writes the NC mark its list shows along with it.
         [] { clickEquipmentItem(3, false); }, "The NC mark of item EQ001 was changed by another user",
         "SELECT ifnull(R.NM_Compensable, '') || '|' || ifnull(I.Medicare, '') FROM "
         "Build_File.tbcoOtherRevenue R "
         "JOIN Build_File.tbcoChargeItem I ON I.ItemCode = R.OtherRevenueID WHERE R.OtherRevenueID = 'EQ001'",
         "N|N"},
        {"DoctorsOrderOverAnotherClerksOrder", [] { openDoctorTypes(); },
         [] {
             frmDoctorType& w = openDoctorTypes();
             // Order 3 in the third row takes that doctor from A2 to A.
             typeOrder(w, 2, "3");
             w.cmdUpdate->click();
         },
         [] {
             frmDoctorType& w = frmDoctorType::instance();
             // Another doctor of the same claim, and still refused: the claim's orders are judged
             // together. The first row stays P, so the types end as P, S, A.
             typeOrder(w, 0, "4");
             w.cmdUpdate->click();
         },
         "This claim was changed by another clerk",
         "SELECT group_concat(DocType, ',') FROM (SELECT DocType FROM Medicare.tbMedDoctors ORDER BY "
         "DocCode)",
         "P,S,A"},
        {"PurgeDeleteOfAClaimAnotherUnmarked",
         [&t] {
             markedClaims(t.c);
             listMarked();
         },
         [] { unmarkInList(listMarked(), "1000012"); },
         [] {
             // The window is taken as it stands, without another search, so its list still offers
             // the claim the second workstation has just unmarked.
             frmPurging& w = frmPurging::instance();
             w.gridPurging->setCurrentCell(1, 0);  // MALVAR, as the list showed him marked
             ScriptedResponder r;
             r.expectMessage("Permanently delete this record?", ui::Answer::Yes);
             r.expectMessage("MALVAR, JOSE was not deleted: it is no longer marked for purging");
             w.cmdDelete->click();
         },
         "",
         "SELECT group_concat(IDNum || '=' || ForPurging, ',') FROM (SELECT IDNum, ForPurging FROM "
         "Medicare.tbMedPatient ORDER BY IDNum)",
         "1000011=1,1000012=0,1000013=1"},
        {"PurgeDeleteAllBesideAClaimAnotherUnmarked",
         [&t] {
             markedClaims(t.c);
             listMarked();
         },
         [] { unmarkInList(listMarked(), "1000011"); },
         [] {
             // Three claims were listed and one has since lost its mark, so two are deleted and
             // the third is named as left. The last box comes because no marked claim remains to
             // list. One patient row and one tbMedActual row are left, which gives 1000011=0|1.
             ScriptedResponder r;
             r.expectMessage("Permanently delete this all marked record?", ui::Answer::Yes);
             r.expectMessage(
                 "2  Record Deleted!\nLUNA, ANA (1000011) was not deleted: it is no longer marked");
             r.expectMessage("No record found.");
             frmPurging::instance().cmdDeleteAll->click();
         },
         "",
         "SELECT group_concat(IDNum || '=' || ForPurging, ',') || '|' || (SELECT count(*) FROM "
         "Medicare.tbMedActual) FROM Medicare.tbMedPatient",
         "1000011=0|1"},
        {"MemberDeleteOfAMemberAnotherClaimNamedSince",
         [&t] {
             t.c.execute(
                 "INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, EmployerNum) VALUES "
                 "('797979797979', 'DIMAGIBA', 'LUZ', 'E-77')");
             // The list is filled while no claim names the member, so at this point nothing stands
             // in the way of deleting him.
             listToDelete(true, "797979797979");
         },
         [] {
             // The claim the other clerk saved names him, as a claim window stores it.
             shared::conn().execute(
                 "INSERT INTO Medicare.tbMedPatient (IDNum, MemberNumber, EmployerNum) VALUES ('1000025', "
                 "'797979797979', 'E-77')");
         },
         [] {
             // The delete has to look for claims when the button is clicked, not when the list was
             // filled. The words name the claim that holds the member, and his row stays.
             ScriptedResponder r;
             r.expectMessage("Member 797979797979 cannot be deleted: it is named by claim 1000025");
             frmDeleteMember::instance().cmdDelete->click();
         },
         "",
         "SELECT LastName || '|' || EmployerNum FROM Medicare.tbMedMember WHERE MemberNumber = "
         "'797979797979'",
         "DIMAGIBA|E-77"},
        {"EmployerDeleteOfAnEmployerAnotherMemberNamedSince",
         [&t] {
             t.c.execute(
                 "INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName) VALUES ('E-77', 'TALA "
                 "FOODS')");
             listToDelete(false, "E-77");
         },
         [] {
             // The step runs under second.at, so shared::conn() is the second workstation's
             // connection and the row arrives as another user's would.
             shared::conn().execute(
                 "INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, EmployerNum) VALUES "
                 "('797979797979', "
                 "'DIMAGIBA', 'E-77')");
         },
         [] {
             // The same rule one level up: an employer stays as long as a member names it, here
             // one stored after the list was filled.
             ScriptedResponder r;
             r.expectMessage("Employer E-77 cannot be deleted: it is named by member 797979797979");
             frmDeleteMember::instance().cmdDelete->click();
         },
         "", "SELECT EmployerName FROM Medicare.tbMedEmployer WHERE EmployerNum = 'E-77'", "TALA FOODS"},
        {"MemberStreetBothChanged", form1Opens, otherAdmissionSaves(11, "3 LUNA ST"),
         form1Saves(11, "7 BONIFACIO ST"), "member 797979797979's street (now \"3 LUNA ST\")",
         "SELECT Street || '|' || LastName FROM Medicare.tbMedMember WHERE MemberNumber = '797979797979'",
         "3 LUNA ST|SANTOS"},
        {"MemberFieldsApartMerged", form1Opens, otherAdmissionSaves(11, "3 LUNA ST"),
         form1Saves(12, "DELOS SANTOS"), "",
         "SELECT Street || '|' || LastName FROM Medicare.tbMedMember WHERE MemberNumber = '797979797979'",
         "3 LUNA ST|DELOS SANTOS"},
        {"EmployerAddressBothChanged", form1Opens, otherAdmissionSaves(13, "CONCEPCION, TARLAC 2316"),
         form1Saves(13, "CAPAS, TARLAC 2315"), "employer E-1004's address (now \"CONCEPCION, TARLAC 2316\")",
         "SELECT EmployerName || '|' || EmployerAddress FROM Medicare.tbMedEmployer WHERE EmployerNum = "
         "'E-1004'",
         "TARLAC SUGAR MILLS|CONCEPCION, TARLAC 2316"},
        {"EmployerFieldsApartMerged", form1Opens, otherAdmissionSaves(13, "CONCEPCION, TARLAC 2316"),
         form1Saves(14, "TARLAC AGRI CORP."), "",
         "SELECT EmployerName || '|' || EmployerAddress FROM Medicare.tbMedEmployer WHERE EmployerNum = "
         "'E-1004'",
         "TARLAC AGRI CORP.|CONCEPCION, TARLAC 2316"},
    };
}

// Declared ahead because the test below compares names with it, while its list stands after the
// test.
std::string raceName(const ::testing::TestParamInfo<int>& param);

// Plays one case in a fixed order: the first opens, the second saves, the first saves. The stored
// rows are then compared whether or not a refusal was expected, so a refusal that stored something
// anyway fails as well.
TEST_P(WindowsAtTwoWorkstations, NothingTheSecondStoredIsLost) {
    // Copied out of the list, which is a temporary. The copied functions keep their captures,
    // among them the slot that holds Form 1. An index past the end throws from at().
    const Race race = races(*this).at(static_cast<std::size_t>(GetParam()));
    // Catches a case added or moved in one list and not in the other, which would otherwise run
    // under a wrong name.
    ASSERT_EQ(race.name, raceName(::testing::TestParamInfo<int>(GetParam(), 0)));
    race.firstOpens();
    second.at(race.secondSaves);
    // Tests the first character, so an empty string means that the case answers its own boxes or
    // expects none.
    if (*race.refusal) {
        ScriptedResponder r;
        r.expectMessage(QString::fromUtf8(race.refusal));
        race.firstSaves();
        EXPECT_TRUE(r.allAnswered());
        // An ASSERT and not an EXPECT, because back() on an empty list is undefined.
        ASSERT_FALSE(r.messages().empty());
        if (race.saysNothingWasSaved) {
            EXPECT_TRUE(r.messages().back().text.contains("nothing was saved"));
        }
    } else {
        race.firstSaves();
    }
    EXPECT_EQ(stored(race.query), race.afterwards);
}

// The names are kept apart from the cases because gtest asks for them while registering the tests,
// when there is no fixture to build the cases with.
std::string raceName(const ::testing::TestParamInfo<int>& param) {
    static const char* const names[] = {"HospitalSettingsSameRow",
                                        "HospitalParticularsAndSettingsMerged",
                                        "CatalogueDescriptionBesideAnotherClerksPackage",
                                        "CatalogueAddOfACodeAnotherAddedMeanwhile",
                                        "CataloguePackageBothChanged",
                                        "PackageEditorSameRow",
                                        "SignatoryEditStartsFromTheRowAsStored",
                                        "SignatoryChangedWhileTheEditIsOpen",
                                        "SignatoryDeletedAfterAnotherChangedIt",
                                        "SignatoryMarkedActiveOverAnothersMark",
                                        "RightsOfDifferentMenusMerged",
                                        "ClassificationClickOverAnothersClick",
                                        "OlderClassificationNcMarkOverAnothersMark",
                                        "DoctorsOrderOverAnotherClerksOrder",
                                        "PurgeDeleteOfAClaimAnotherUnmarked",
                                        "PurgeDeleteAllBesideAClaimAnotherUnmarked",
                                        "MemberDeleteOfAMemberAnotherClaimNamedSince",
                                        "EmployerDeleteOfAnEmployerAnotherMemberNamedSince",
                                        "MemberStreetBothChanged",
                                        "MemberFieldsApartMerged",
                                        "EmployerAddressBothChanged",
                                        "EmployerFieldsApartMerged"};
    return names[param.param];
}

// Range leaves its end out, so this runs 0 to 21, the 22 cases. A new case needs three changes:
// the list in races, the name in raceName and this number.
INSTANTIATE_TEST_SUITE_P(Windows, WindowsAtTwoWorkstations, ::testing::Range(0, 22), raceName);

// A window opened after another workstation corrected the hospital's particulars shows them, and
// so does everything that prints them: nothing keeps the particulars read at the program's start.
TEST_F(TwoWorkstations, TheParticularsAreReadAsStoredNow) {
    // Read once before the change, so that a copy kept from this first reading would show up in
    // the second one below.
    EXPECT_EQ(shared::ClaimRecord().Hospital().AccreditationNumber, "H10021543");
    second.at([] {
        frmHospInfo& w = frmHospInfo::instance();
        w.Form_Load();
        w.txtHospInfo[2]->setText("H94094094");
        w.cmdSave->click();
    });
    // The first workstation reloads nothing in between, so the new number has to come from the
    // stored row.
    EXPECT_EQ(shared::ClaimRecord().Hospital().AccreditationNumber, "H94094094");
    frmHospInfo::instance().Form_Load();
    EXPECT_EQ(frmHospInfo::instance().txtHospInfo[2]->text(), "H94094094");
}

// A save that leaves another supervisor's PCF standing (this one changed nothing of it) leaves the
// program using the PCF as stored, not the one its window showed.
TEST_F(TwoWorkstations, ASaveKeepingAnothersPcfLeavesTheProgramOnTheStoredPcf) {
    // Start-up's reading, so the program already holds the PCF of 750 before the second
    // workstation changes it.
    shared::LoadHospitalOptions();
    shared::LoadPCF();
    frmHospInfo& h = frmHospInfo::instance();
    h.Form_Load();
    second.at([] {
        frmHospInfo& w = frmHospInfo::instance();
        w.Form_Load();
        w.txtHospInfo[5]->setText("900.00");
        w.cmdSave->click();
    });
    // The window still shows 750 and nothing was typed in it, so the save has no change to store
    // and the 900 stays.
    h.cmdSave->click();
    EXPECT_EQ(stored("SELECT PCF FROM Medicare.tbMedHospital"), "900");
    // Checked before anything is read again: the save itself has to take up the stored 900. Taking
    // the PCF from the window's box would leave the program on 750 beside a stored 900.
    EXPECT_EQ(shared::app().settings.PCF, 900);
    shared::ReadHospitalOptions();
    EXPECT_EQ(shared::app().settings.PCF, 900);
}

// An untouched save of each window stores nothing: no default over an empty column (the
// implementation dates stay empty), no row written again.
TEST_F(TwoWorkstations, UntouchedSavesStoreNothing) {
    // One right stored as on, one stored as off, and the rest without a row. The last two look
    // alike in the editor, so the digest is what would show a row written for a right that never
    // had one.
    c.execute(
        "INSERT INTO Medicare.tbMedUserSetting (EmployeeID, menuid, status) VALUES ('CLERK1', '9', 1), "
        "('CLERK1', '130', 0)");
    // Taken after the setup rows and before any window saves, then compared once at the end, so
    // one digest of the folder covers every save in between.
    const QByteArray before = testing_support::folderDigest(fixture.folder());
    frmHospInfo& h = frmHospInfo::instance();
    h.Form_Load();
    h.cmdSave->click();
    EXPECT_EQ(
        one("SELECT ifnull(FormsImplementationDate, 'empty') || ifnull(BenefitsImplementationDate, 'empty') "
            "FROM Medicare.tbMedHospital"),
        "emptyempty");
    frmBuildICD& icd = frmBuildICD::instance();
    editCode(icd, "J18.9");
    {
        ScriptedResponder r;
        // The catalogue says it updated even when nothing differed, so the message alone does not
        // prove a write; the digest does that.
        r.expectMessage("has been successfully updated...");
        icd.cmdTodo[0]->click();
    }
    frmBuildCaseRate& editor = frmBuildCaseRate::instance();
    editor.LoadCaseRateList();
    editor.flxPackage->setCurrentCell(0, 0);
    editor.flxPackage_DblClick();
    editor.optSurgical[1]->setChecked(true);  // a Type stored empty shows Medical
    // The options set here stand for what the row already holds, so the save finds nothing
    // changed.
    editor.optAllowSlashing[1]->setChecked(true);
    editor.cmdAdd->click();
    frmSignatory& s = frmSignatory::instance();
    s.LoadList();
    s.flexMSHList->setCurrentCell(1, 0);
    {
        ScriptedResponder r;
        // The entry window is saved exactly as it opened, with no box touched.
        r.expectModal("frmEntrySignatory", [](QDialog& d) { d.findChild<QPushButton*>("cmdSave")->click(); });
        s.cdmEdit->click();
    }
    // Every shown right is sent, and none moves: those never stored stay unstored.
    rights::frmUserSetting rightsEditor;
    rightsEditor.Form_Load();
    pickRightsOf(rightsEditor, "CLERK1");
    rightsEditor.cmdSave->click();
    // The doctors' order window over orders left as shown.
    frmDoctorType& doctors = openDoctorTypes();
    doctors.cmdUpdate->click();
    EXPECT_EQ(testing_support::folderDigest(fixture.folder()), before);
}

// Two clerks add a code with a new package at once: the code is judged again and the package
// number drawn inside the save, so one code is stored once (the later save refused with words) and
// two codes take two numbers.
TEST_F(TwoWorkstations, TwoClerksAddingCodesWithNewPackagesTakeOneNumberEach) {
    // Fills the form at whichever workstation runs it and leaves it unsaved, so that both forms
    // are ready before the first save.
    const auto fill = [](const char* code) {
        frmBuildICD& w = frmBuildICD::instance();
        addCode(w, code, "dengue fever");
        w.optCanMultiple[1]->setChecked(true);
    };
    // The rows run in order on the same data, and the second builds on what the first stored. The
    // highest package is 32, so A91 takes 33. In the second row the second workstation saves
    // first: A93 takes 34 and A92 then takes 35.
    const struct {
        const char* first;
        const char* second;
        const char* firstTold;
        const char* stored;
        const char* packages;
    } cases[] = {
        {"A91", "A91", "ICDCode :A91 is already exist in the database...", "A91=33", "33"},
        {"A92", "A93", "ICDCode :A92 has been successfully inserted...", "A91=33,A92=35,A93=34", "33,34,35"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.first);
        // Typed before the second workstation saves, so a check for the code made during typing
        // could not have seen the other's row. The save has to check again.
        fill(k.first);
        second.at([&] {
            fill(k.second);
            ScriptedResponder r;
            r.expectMessage("has been successfully inserted...", ui::Answer::Ok, "MESSAGE");
            frmBuildICD::instance().cmdTodo[0]->click();
        });
        ScriptedResponder r;
        // For A91 this is the refusal, and for A92 the usual word of success. The refused save
        // must not use up a number either, which is why the package list stays at 33.
        r.expectMessage(k.firstTold, ui::Answer::Ok, "MESSAGE");
        frmBuildICD::instance().cmdTodo[0]->click();
        EXPECT_TRUE(r.allAnswered());
        EXPECT_EQ(
            stored(
                "SELECT group_concat(ICDCode || '=' || PackageID, ',') FROM (SELECT ICDCode, "
                "PackageID FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode LIKE 'A9%' ORDER BY ICDCode)"),
            k.stored);
        // A package for every code stored, none for the refused save.
        EXPECT_EQ(
            stored("SELECT group_concat(PackageID, ',') FROM (SELECT PackageID FROM Medicare.tbMedPackage "
                   "WHERE PackageID > 32 ORDER BY PackageID)"),
            k.packages);
    }
}

// ---- Generated orders: the settings, catalogue and rights windows at two workstations --------

namespace orders {

// Answers every box as a supervisor would (OK, Yes), keeping what was said.
struct Answers : ui::Responder {
    // Grows with each box shown. The save steps clear it before their click, so what they read
    // afterwards belongs to that save.
    QStringList said;
    ui::Answer message(const ui::MessageRequest& request) override {
        said << request.text;
        return request.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    // The dialog is not run; its present result is handed straight back, so a modal cannot hold up
    // a generated sequence.
    int showModal(QDialog& dialog) override { return dialog.result(); }
};

// Few values each, so that two supervisors often pick the same one. The first entry of the PCF,
// administrator and amount lists is what the setup stores, so typing can also bring a box back to
// the value it showed.
const double kPcf[] = {750, 800, 900};
const char* const kAdministrators[] = {"JOSE RIZAL", "ANDRES BONIFACIO", "APOLINARIO MABINI"};
const char* const kCodes[] = {"J18.9", "J15.9"};
const char* const kDescriptions[] = {"PNEUMONIA, UNSPECIFIED", "PNEUMONIA, OTHER", "LOBAR PNEUMONIA"};
const double kAmounts[] = {15000, 16000, 17000};
const char* const kRights[] = {"9", "130"};

// Both workstations' windows and what the stored rows must hold after each step: the model.
struct Sut {
    TwoWorkstations& t;
    Answers answers;
    // Stored, as the model has it.
    double pcf = 0;
    QString administrator;
    // One description for each entry of kCodes but a single amount below, because both codes share
    // package 32.
    QString description[2];
    double amount = 0;
    bool right[2] = {false, false};
    // shown is what the window loaded and typed is what its boxes hold now. A save counts as a
    // change where the two differ, and as a clash where the stored value has left shown.
    struct Hospital {
        bool open = false;
        double shownPcf = 0, typedPcf = 0;
        QString shownAdministrator, typedAdministrator;
    } hospital[2];
    struct Catalogue {
        bool open = false;
        int code = 0;
        QString shownDescription, typedDescription;
        double shownAmount = 0, typedAmount = 0;
    } catalogue[2];
    struct Rights {
        bool open = false;
        bool shown[2] = {false, false}, typed[2] = {false, false};
    } rights[2];
    // Totals over all sequences, printed at the end of a test so that a run in which the two
    // supervisors hardly ever met can be noticed.
    int refusals = 0, merges = 0, saves = 0, changedSaves = 0, steps = 0;
    // The forms implementation date each workstation read at start-up: no save moves it.
    QDateTime formsDateRead[2];

    explicit Sut(TwoWorkstations& fixture) : t(fixture) {}

    // Each workstation reads the hospital's settings again before every step, as the main window
    // does at each command, and its copy is held to what is stored after every step.
    bool rereading = false;

    // Runs a step as station 0 or 1. The responder covers the whole step, and the settings are
    // read inside the command, so each workstation refreshes its own copy and not the other's.
    template <class Step>
    void at(int station, Step step) {
        const ui::ResponderScope answering(answers);
        const auto command = [&] {
            if (rereading) shared::ReadHospitalOptions();
            step();
        };
        if (station == 0)
            command();
        else
            t.second.at(command);
    }
    QString storedText(const char* sql) { return t.one(QString::fromUtf8(sql)); }
    // The rows are not reset between sequences, so the model starts from what is stored and not
    // from the setup's values. Windows left from the sequence before count as closed, and their
    // steps do nothing until they are opened again.
    void readStored() {
        pcf = storedText("SELECT PCF FROM Medicare.tbMedHospital").toDouble();
        administrator = storedText("SELECT Administrator FROM Medicare.tbMedHospital");
        for (int k = 0; k < 2; ++k)
            description[k] =
                t.one("SELECT Description FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = ?",
                      {QString::fromLatin1(kCodes[k])});
        amount = storedText("SELECT Amount FROM Medicare.tbMedPackage WHERE PackageID = 32").toDouble();
        // A right with no row gives NULL from max() and so 0, which makes never stored and stored
        // as off the same to the model.
        for (int j = 0; j < 2; ++j)
            right[j] = t.one(
                           "SELECT ifnull(max(status), 0) FROM Medicare.tbMedUserSetting WHERE EmployeeID = "
                           "'CLERK1' AND menuid = ?",
                           {QString::fromLatin1(kRights[j])}) == QLatin1String("1");
        for (int s = 0; s < 2; ++s) hospital[s].open = catalogue[s].open = rights[s].open = false;
    }
    // What is stored equals the model: nothing another workstation stored was lost, nothing a
    // refused save changed was stored.
    void check() {
        ++steps;
        // Exact comparison holds because the values are the whole numbers of the tables above.
        RC_ASSERT(storedText("SELECT PCF FROM Medicare.tbMedHospital").toDouble() == pcf);
        RC_ASSERT(storedText("SELECT Administrator FROM Medicare.tbMedHospital") == administrator);
        for (int k = 0; k < 2; ++k)
            RC_ASSERT(t.one("SELECT Description FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = ?",
                            {QString::fromLatin1(kCodes[k])}) == description[k]);
        RC_ASSERT(storedText("SELECT Amount FROM Medicare.tbMedPackage WHERE PackageID = 32").toDouble() ==
                  amount);
        for (int j = 0; j < 2; ++j)
            RC_ASSERT(
                (t.one("SELECT ifnull(max(status), 0) FROM Medicare.tbMedUserSetting WHERE EmployeeID = "
                       "'CLERK1' AND menuid = ?",
                       {QString::fromLatin1(kRights[j])}) == QLatin1String("1")) == right[j]);
        // What each workstation reads at its next command is what is stored.
        if (rereading)
            for (int station = 0; station < 2; ++station) {
                // Reads again and takes the values in one go, so that under second.at both happen
                // in the second workstation's context before control comes back.
                const auto settings = [] {
                    shared::ReadHospitalOptions();
                    return std::pair(shared::app().settings.PCF,
                                     shared::app().settings.FormsImplementationDate);
                };
                const auto [readPcf, formsDate] = station == 0 ? settings() : t.second.at(settings);
                RC_ASSERT(readPcf == pcf);
                // Held to this workstation's own start-up reading and not to a fixed date, since
                // the stored column is empty and the program's value is whatever it read then.
                RC_ASSERT(formsDate == formsDateRead[station]);
            }
        // The hospital's implementation dates, empty in the fixture, stay empty whatever is saved.
        RC_ASSERT(
            storedText("SELECT ifnull(FormsImplementationDate, '') || ifnull(BenefitsImplementationDate, '') "
                       "FROM Medicare.tbMedHospital")
                .isEmpty());
    }
    // Looks at the last box alone, so it means something only when the list was cleared before the
    // save being judged.
    bool refusedLast() {
        return !answers.said.isEmpty() &&
               answers.said.last().contains(QLatin1String("was changed by another user"));
    }
    // A save's verdict: refused with words, its window left open; or stored without them, and its
    // window closes.
    void judge(bool refused, bool& open) {
        // Holds in both directions: a refusal the model did not foresee fails, and so does a save
        // that went through where the model wanted a refusal.
        RC_ASSERT(refusedLast() == refused);
        if (refused) {
            ++refusals;
        } else {
            // Closed in the model, so that typing and saving are skipped until the window is
            // opened again.
            open = false;
            ++saves;
        }
    }
};

using Step = rc::state::Command<bool, Sut>;

// The bool that rapidcheck carries as a model is not used. What must be stored lives in Sut and is
// brought up to date by run, so apply does nothing, here and in the steps below.
struct OpenHospital : Step {
    // The upper end is left out, so this gives 0 or 1. It is drawn when the step is made, and the
    // tests overwrite it where they open a window at a chosen station.
    int station = *testsupport::pick(0, 2);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        s.at(station, [] { frmHospInfo::instance().Form_Load(); });
        Sut::Hospital& w = s.hospital[station];
        // Opening drops whatever was typed: shown and typed both start from the stored values.
        w = {true, s.pcf, s.pcf, s.administrator, s.administrator};
        s.check();
    }
    void show(std::ostream& os) const override { os << "OpenHospital(" << station << ")"; }
};

struct TypeHospital : Step {
    int station = *testsupport::pick(0, 2);
    bool pcfBox = *rc::gen::arbitrary<bool>();
    int value = *testsupport::pick(0, 3);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        Sut::Hospital& w = s.hospital[station];
        // A step on a closed window does nothing rather than being ruled out, so generated
        // sequences need no preconditions.
        if (!w.open) return;
        const bool pcf = pcfBox;
        const int v = value;
        s.at(station, [pcf, v] {
            frmHospInfo& h = frmHospInfo::instance();
            if (pcf)
                h.txtHospInfo[5]->setText(QString::number(kPcf[v], 'f', 2));
            else
                h.txtHospInfo[10]->setText(QString::fromLatin1(kAdministrators[v]));
        });
        // Only the typed side moves. Nothing is stored by typing, so there is nothing to check
        // yet.
        if (pcf)
            w.typedPcf = kPcf[v];
        else
            w.typedAdministrator = QString::fromLatin1(kAdministrators[v]);
    }
    void show(std::ostream& os) const override {
        os << "TypeHospital(" << station << ", " << (pcfBox ? "PCF" : "Administrator") << ", " << value
           << ")";
    }
};

struct SaveHospital : Step {
    int station = *testsupport::pick(0, 2);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        Sut::Hospital& w = s.hospital[station];
        if (!w.open) return;
        // A refusal left from an earlier save would otherwise be read as this one's.
        s.answers.said.clear();
        s.at(station, [] { frmHospInfo::instance().cmdSave->click(); });
        // PCF and administrator share one row, so a change to either puts the whole row up for
        // comparison.
        const bool changed = w.typedPcf != w.shownPcf || w.typedAdministrator != w.shownAdministrator;
        if (changed) ++s.changedSaves;
        const bool asShown = s.pcf == w.shownPcf && s.administrator == w.shownAdministrator;
        const bool asWanted = s.pcf == w.typedPcf && s.administrator == w.typedAdministrator;
        // With both windows opened at 750, the second stores 900. If the first typed only an
        // administrator, the row is neither as shown nor as wanted, and the save is refused. Had
        // the first typed 900 and nothing else, the row would already be as wanted and the save
        // passes. An untouched save is not refused either way.
        const bool refused = changed && !asShown && !asWanted;
        s.judge(refused, w.open);
        // An untouched save leaves the model alone, so another supervisor's values stay even
        // though this window still showed the older ones.
        if (!refused && changed) {
            s.pcf = w.typedPcf;
            s.administrator = w.typedAdministrator;
        }
        s.check();
    }
    void show(std::ostream& os) const override { os << "SaveHospital(" << station << ")"; }
};

struct OpenCatalogue : Step {
    int station = *testsupport::pick(0, 2);
    int code = *testsupport::pick(0, 2);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        const int k = code;
        s.at(station, [k] { editCode(frmBuildICD::instance(), QString::fromLatin1(kCodes[k])); });
        // The amount comes from the shared package whichever code is opened, so windows on
        // different codes can still clash over it.
        s.catalogue[station] = {true, k, s.description[k], s.description[k], s.amount, s.amount};
    }
    void show(std::ostream& os) const override { os << "OpenCatalogue(" << station << ", " << code << ")"; }
};

struct TypeCatalogue : Step {
    int station = *testsupport::pick(0, 2);
    bool descriptionBox = *rc::gen::arbitrary<bool>();
    int value = *testsupport::pick(0, 3);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        // As in the hospital step, only the typed side of the model moves.
        Sut::Catalogue& w = s.catalogue[station];
        if (!w.open) return;
        const bool description = descriptionBox;
        const int v = value;
        s.at(station, [description, v] {
            frmBuildICD& c = frmBuildICD::instance();
            if (description)
                c.txtDescription->setText(QString::fromLatin1(kDescriptions[v]));
            else
                c.txtCR->setText(QString::number(kAmounts[v], 'f', 0));
        });
        if (description)
            w.typedDescription = QString::fromLatin1(kDescriptions[v]);
        else
            w.typedAmount = kAmounts[v];
    }
    void show(std::ostream& os) const override {
        os << "TypeCatalogue(" << station << ", " << (descriptionBox ? "Description" : "CaseRate") << ", "
           << value << ")";
    }
};

struct SaveCatalogue : Step {
    int station = *testsupport::pick(0, 2);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        Sut::Catalogue& w = s.catalogue[station];
        if (!w.open) return;
        s.answers.said.clear();
        s.at(station, [] { frmBuildICD::instance().cmdTodo[0]->click(); });
        // A reference into the model, so the assignment further down updates the expected
        // description of this window's code.
        QString& stored = s.description[w.code];
        const bool codeChanged = w.typedDescription != w.shownDescription;
        const bool packageChanged = w.typedAmount != w.shownAmount;
        // Code and package are judged apart, each against its own shown value. If the other
        // workstation stored 16000 and this one typed only a description, the package is unchanged
        // here and the save goes through, leaving the 16000.
        const bool codeRefused = codeChanged && stored != w.shownDescription && stored != w.typedDescription;
        const bool packageRefused = packageChanged && s.amount != w.shownAmount && s.amount != w.typedAmount;
        // The form is cleared after a save.
        s.judge(codeRefused || packageRefused, w.open);
        // Unlike the hospital window, this one loads the code again after a refusal. Shown and
        // typed both become the stored values, so a second save straight away has no change left
        // and is not refused.
        if (codeRefused || packageRefused) {
            // The window shows the code as stored now.
            w = {true, w.code, stored, stored, s.amount, s.amount};
        } else {
            if (codeChanged) stored = w.typedDescription;
            if (packageChanged) s.amount = w.typedAmount;
            // Counts the saves that changed the package and not the code.
            if (!codeChanged && packageChanged) ++s.merges;
        }
        s.check();
    }
    void show(std::ostream& os) const override { os << "SaveCatalogue(" << station << ")"; }
};

struct OpenRights : Step {
    int station = *testsupport::pick(0, 2);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        const int st = station;
        s.at(st, [&s, st] {
            // A new editor for each opening, replacing the one held before. It is done inside the
            // step so that the old window is destroyed and the new one made while that workstation
            // is running.
            s.t.rightsAt[st] = std::make_unique<rights::frmUserSetting>();
            s.t.rightsAt[st]->Form_Load();
            pickRightsOf(*s.t.rightsAt[st], QStringLiteral("CLERK1"));
        });
        Sut::Rights& w = s.rights[st];
        w.open = true;
        for (int j = 0; j < 2; ++j) w.shown[j] = w.typed[j] = s.right[j];
    }
    void show(std::ostream& os) const override { os << "OpenRights(" << station << ")"; }
};

struct ClickRight : Step {
    int station = *testsupport::pick(0, 2);
    int which = *testsupport::pick(0, 2);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        Sut::Rights& w = s.rights[station];
        if (!w.open) return;
        const int st = station, j = which;
        s.at(st, [&s, st, j] { clickRight(*s.t.rightsAt[st], QString::fromLatin1(kRights[j])); });
        // A click turns the right over, so two clicks bring it back to what was shown and the save
        // treats it as untouched.
        w.typed[j] = !w.typed[j];
    }
    void show(std::ostream& os) const override { os << "ClickRight(" << station << ", " << which << ")"; }
};

struct SaveRights : Step {
    int station = *testsupport::pick(0, 2);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        Sut::Rights& w = s.rights[station];
        if (!w.open) return;
        s.answers.said.clear();
        const int st = station;
        s.at(st, [&s, st] { s.t.rightsAt[st]->cmdSave->click(); });
        bool kept = false;
        // With both rights shown as off, say the second has stored 9 as on and this editor turned
        // 130 on. The save stores 130, keeps 9 as on and says so. A right has two values, so if
        // both supervisors moved the same one they moved it to the same value, and no clash is
        // possible.
        for (int j = 0; j < 2; ++j) {
            if (w.typed[j] != w.shown[j])
                s.right[j] = w.typed[j];
            else if (s.right[j] != w.shown[j])
                kept = true;
        }
        // For that reason a rights save is not refused, and its window closes.
        s.judge(false, w.open);
        // The words about kept rights must appear when something was kept and must be absent when
        // nothing was.
        RC_ASSERT(kept ==
                  (!s.answers.said.isEmpty() && s.answers.said.last().contains(QLatin1String("kept as"))));
        if (kept) ++s.merges;
        s.check();
    }
    void show(std::ostream& os) const override { os << "SaveRights(" << station << ")"; }
};

}  // namespace orders

// Two supervisors' steps in every order over the hospital information, the catalogue and the
// rights editor: after each step the stored rows are what the model says, so no save ever stores
// over what the other workstation stored since its window showed it, a refused save stores nothing,
// and the implementation dates left empty stay empty.
TEST_F(TwoWorkstations, SettingsCatalogueAndRightsHoldInEveryOrder) {
    // Made outside the property, so that the counters add up over all sequences and the data
    // carries on from one to the next.
    orders::Sut s(*this);
    testsupport::checkProperty(100, 40, [&] {
        s.readStored();
        // Each sequence starts with both supervisors' windows open on the same rows, so that their
        // steps interleave from the first.
        const int code = *testsupport::pick(0, 2);
        for (int station = 0; station < 2; ++station) {
            // The steps are run directly, with their drawn stations overwritten, so that both
            // windows stand open on the model's values before any generated step.
            orders::OpenHospital h;
            h.station = station;
            h.run(false, s);
            orders::OpenCatalogue catalogue;
            catalogue.station = station;
            catalogue.code = code;
            catalogue.run(false, s);
            orders::OpenRights r;
            r.station = station;
            r.run(false, s);
        }
        // One window's steps alone, so that the two supervisors meet often on its rows, or all of them;
        // typing weighs more than opening and saving, as it does for a clerk.
        using namespace orders;
        // Gives 0 to 3: hospital, catalogue or rights alone, and the default mixes all nine steps.
        switch (*testsupport::pick(0, 4)) {
            case 0:
                // The typing step is listed three times, which gives it three draws in five.
                rc::state::check(false, s,
                                 rc::state::gen::execOneOfWithArgs<OpenHospital, TypeHospital, TypeHospital,
                                                                   TypeHospital, SaveHospital>());
                break;
            case 1:
                rc::state::check(
                    false, s,
                    rc::state::gen::execOneOfWithArgs<OpenCatalogue, TypeCatalogue, TypeCatalogue,
                                                      TypeCatalogue, SaveCatalogue>());
                break;
            case 2:
                rc::state::check(false, s,
                                 rc::state::gen::execOneOfWithArgs<OpenRights, ClickRight, ClickRight,
                                                                   ClickRight, SaveRights>());
                break;
            default:
                rc::state::check(
                    false, s,
                    rc::state::gen::execOneOfWithArgs<OpenHospital, TypeHospital, SaveHospital, OpenCatalogue,
                                                      TypeCatalogue, SaveCatalogue, OpenRights, ClickRight,
                                                      SaveRights>());
        }
    });
    std::cout << "[ property ] checks " << s.steps << ", hospital saves with a change " << s.changedSaves
              << std::endl;
    std::cout << "[ property ] saves stored " << s.saves << ", refused " << s.refusals << ", merged "
              << s.merges << std::endl;
}

// The same steps with each workstation reading the hospital's settings again at every command, as
// the main window does: a save never writes back a setting the workstation read before another
// stored it, and each reads what is stored at its next command.
TEST_F(TwoWorkstations, SettingsReadAtEveryCommandHoldInEveryOrder) {
    orders::Sut s(*this);
    // Set before any step runs, because it changes both what each step does first and what check
    // compares.
    s.rereading = true;
    // Start-up's reading at each workstation.
    for (int station = 0; station < 2; ++station) {
        // Runs at each workstation in its own context. The date it returns is stored before the
        // first check, which compares against it after every step.
        const auto startUp = [] {
            shared::LoadHospitalOptions();
            shared::LoadPCF();
            return shared::app().settings.FormsImplementationDate;
        };
        s.formsDateRead[station] = station == 0 ? startUp() : second.at(startUp);
    }
    testsupport::checkProperty(40, 30, [&] {
        // The model is read from the stored rows again here, since this property too runs many
        // sequences over the same data.
        s.readStored();
        for (int station = 0; station < 2; ++station) {
            // Only the hospital windows are opened beforehand. In the mixed sequences the
            // catalogue and rights steps do nothing until their own opening step is drawn.
            orders::OpenHospital h;
            h.station = station;
            h.run(false, s);
        }
        // The hospital window's steps alone, so that the two meet often on the settings, or all of them.
        using namespace orders;
        // An even choice between the hospital window alone and all the windows. The mixed list
        // checks that saving a description or a right does not disturb the settings each
        // workstation reads.
        if (*rc::gen::arbitrary<bool>())
            rc::state::check(false, s,
                             rc::state::gen::execOneOfWithArgs<OpenHospital, TypeHospital, TypeHospital,
                                                               TypeHospital, SaveHospital>());
        else
            rc::state::check(
                false, s,
                rc::state::gen::execOneOfWithArgs<OpenHospital, TypeHospital, TypeHospital, SaveHospital,
                                                  OpenCatalogue, TypeCatalogue, SaveCatalogue, OpenRights,
                                                  ClickRight, SaveRights>());
    });
    // In this test the changed saves are the ones that could write back an older setting, so a
    // count near zero would mean the property had little to judge.
    std::cout << "[ property ] checks " << s.steps << ", hospital saves with a change " << s.changedSaves
              << std::endl;
    std::cout << "[ property ] saves stored " << s.saves << ", refused " << s.refusals << ", merged "
              << s.merges << std::endl;
}

}  // namespace
