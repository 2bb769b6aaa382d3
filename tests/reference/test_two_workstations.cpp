// Two workstations on one data folder: a supervisor's window outside a claim is open at the first
// while a second supervisor saves through the same window at the second. The first's save then
// stores what its user changed and nothing over what the second stored: refused with words where
// they changed the same row, merged where they changed different ones. An untouched save stores
// nothing.
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "ReferenceFixture.h"
#include "reference/BuildFilesWindow.h"
#include "reference/frmBuildCaseRate.h"
#include "reference/frmBuildFilesNew.h"
#include "reference/frmBuildICD.h"
#include "reference/frmEntrySignatory.h"
#include "reference/frmHospInfo.h"
#include "reference/frmSignatory.h"
#include "rights/MenuSwitches.h"
#include "rights/UserSetting.h"
#include "rights/frmUserSetting.h"
#include "rights/procedures.h"
#include "shared/HospitalComponents.h"
#include "support/TestDatabase.h"

using namespace reference;
using reference_test::ReferenceFixture;
using testing_support::ScriptedResponder;

namespace {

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
    "('CT001', 'CT SCAN, HEAD', 'CT', 'M', '3');";

// The two workstations: the fixture's program and a second one on its folder.
struct TwoWorkstations : ReferenceFixture {
    testing_support::SecondWorkstation second{fixture.context(), fixture.folder(), QStringLiteral("SUPER2"),
                                              [](db::ProcedureRegistry& r) {
                                                  reference::registerReferenceProcedures(r);
                                                  rights::registerRightsProcedures(r);
                                              }};
    rights::MenuStateTable menus{{}, {}};
    TwoWorkstations() {
        rights::registerRightsProcedures(c.procedures());
        // The rights editor's save reloads the signed-in supervisor's menus at each workstation.
        rights::Setting().mainWindow = [this]() -> rights::MenuSwitches& { return menus; };
        second.at(
            [this] { rights::Setting().mainWindow = [this]() -> rights::MenuSwitches& { return menus; }; });
        c.executeScript(QString::fromUtf8(kSetup));
    }
    std::unique_ptr<rights::frmUserSetting> rightsAt[2];
    // What the stored rows hold, for a case's expectation.
    QString stored(const char* sql) { return one(QString::fromUtf8(sql)); }
};

// The catalogue window in edit mode on a code.
void editCode(frmBuildICD& w, const QString& code) {
    w.Form_Load();
    w.optKey[2]->click();
    w.txtCode->setText(code);
}

void pickRightsOf(rights::frmUserSetting& w, const QString& code) {
    w.LoadEmployees();
    for (int r = 0; r < w.grdUsers->rowCount(); ++r)
        if (reference_test::cell(*w.grdUsers, r, 1).trimmed() == code) w.grdUsers->setCurrentCell(r, 1);
    w.grdUsers_DblClick();
}

// Turns a right over as a click on its tick does.
void clickRight(rights::frmUserSetting& w, const QString& menuId) {
    const QList<QTableWidget*> grids = {w.grdMenu,    w.gridFile,    w.grdReports,
                                        w.grdOptions, w.grdLogbooks, w.grdSpecialButtons};
    for (int g = 0; g < grids.size(); ++g)
        for (int r = 0; r < grids[g]->rowCount(); ++r)
            if (reference_test::cell(*grids[g], r, 1).trimmed() == menuId) {
                w.rightsGrid_Click(g, r, 0);
                return;
            }
    ADD_FAILURE() << "no right " << menuId.toStdString();
}

// One window at two workstations: what the first opens, what the second saves meanwhile through the
// same window, what the first then changes and saves, and what must be stored afterwards.
struct Race {
    const char* name;
    std::function<void()> firstOpens;
    std::function<void()> secondSaves;  // run at the second workstation
    std::function<void()> firstSaves;
    const char* refusal;  // part of the words the first is told, or empty when its save is stored
    const char* query;
    const char* afterwards;
};

class WindowsAtTwoWorkstations : public TwoWorkstations, public ::testing::WithParamInterface<int> {};

std::vector<Race> races(TwoWorkstations& t) {
    auto hosp = [] { return &frmHospInfo::instance(); };
    auto icd = [] { return &frmBuildICD::instance(); };
    auto editor = [] { return &frmBuildCaseRate::instance(); };
    auto signatories = [] { return &frmSignatory::instance(); };
    // The rights editor is a fresh window at each opening: one at each workstation.
    auto rightsEditor = [&t] {
        auto& w = t.rightsAt[&shared::app() == &t.second.context() ? 1 : 0];
        if (!w) {
            w = std::make_unique<rights::frmUserSetting>();
            w->Form_Load();
        }
        return w.get();
    };
    auto openPackage = [editor](const QString& id) {
        frmBuildCaseRate& w = *editor();
        w.LoadCaseRateList();
        for (int r = 0; r < w.flxPackage->rowCount(); ++r)
            if (reference_test::cell(*w.flxPackage, r, 0).trimmed() == id) w.flxPackage->setCurrentCell(r, 0);
        w.flxPackage_DblClick();
    };
    auto signatoryRow = [signatories](int row) {
        frmSignatory& w = *signatories();
        w.LoadList();
        w.flexMSHList->setCurrentCell(row, 0);
    };
    auto editSignatory = [signatories](std::function<void(QDialog&)> typing) {
        ScriptedResponder r;
        r.expectModal("frmEntrySignatory", typing);
        signatories()->cdmEdit->click();
    };
    return {
        {"HospitalSettingsSameRow", [hosp] { hosp()->Form_Load(); },
         [hosp] {
             hosp()->Form_Load();
             hosp()->txtHospInfo[5]->setText("900.00");
             hosp()->cmdSave->click();
         },
         [hosp] {
             hosp()->txtHospInfo[10]->setText("ANDRES BONIFACIO");
             hosp()->cmdSave->click();
         },
         "The hospital's settings record was changed by another user",
         "SELECT PCF || '|' || Administrator FROM Medicare.tbMedHospital", "900.0|JOSE RIZAL"},
        {"HospitalParticularsAndSettingsMerged", [hosp] { hosp()->Form_Load(); },
         [hosp] {
             hosp()->Form_Load();
             hosp()->txtHospInfo[2]->setText("H94094094");
             hosp()->cmdSave->click();
         },
         [hosp] {
             hosp()->txtHospInfo[5]->setText("800.00");
             hosp()->cmdSave->click();
         },
         "",
         "SELECT (SELECT AccreditationNumber FROM Medicare.tbMedHospitalProfile) || '|' || PCF FROM "
         "Medicare.tbMedHospital",
         "H94094094|800.0"},
        {"CatalogueDescriptionBesideAnotherClerksPackage", [icd] { editCode(*icd(), "J18.9"); },
         [icd] {
             editCode(*icd(), "J15.9");
             icd()->txtCR->setText("16000");
             icd()->txtHCI->setText("11200");
             icd()->txtPF->setText("4800");
             ScriptedResponder r;
             r.expectMessage("has been successfully updated...");
             icd()->cmdTodo[0]->click();
         },
         [icd] {
             icd()->txtDescription->setText("PNEUMONIA, ORGANISM UNSPECIFIED");
             ScriptedResponder r;
             r.expectMessage("has been successfully updated...");
             icd()->cmdTodo[0]->click();
         },
         "",
         "SELECT (SELECT Description FROM Medicare.tbMed_MedicalCaseRates WHERE ICDCode = 'J18.9') || '|' || "
         "Amount || '|' || MedRoomBoard || '|' || PF FROM Medicare.tbMedPackage WHERE PackageID = 32",
         "PNEUMONIA, ORGANISM UNSPECIFIED|16000.0|11200.0|4800.0"},
        {"CataloguePackageBothChanged", [icd] { editCode(*icd(), "J18.9"); },
         [icd] {
             editCode(*icd(), "J15.9");
             icd()->txtCR->setText("16000");
             ScriptedResponder r;
             r.expectMessage("has been successfully updated...");
             icd()->cmdTodo[0]->click();
         },
         [icd] {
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
                 t.second.at([&] {
                     signatoryRow(1);
                     editSignatory([](QDialog& other) {
                         other.findChild<QLineEdit*>("txtSignatory_1")->setText("CHIEF, BILLING AND CLAIMS");
                         other.findChild<QPushButton*>("cmdSave")->click();
                     });
                 });
                 d.findChild<QLineEdit*>("txtSignatory_0")->setText("ROBERTO DELA PAZ, CPA");
                 ScriptedResponder r;
                 r.expectMessage("The signatory ROBERTO DELA PAZ was changed by another user");
                 d.findChild<QPushButton*>("cmdSave")->click();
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
             r.expectMessage("Are you sure to delete?", ui::Answer::Yes);
             r.expectMessage("The signatory ROBERTO DELA PAZ was changed by another user");
             signatories()->cmdDelete->click();
         },
         "", "SELECT count(*) FROM Medicare.tbMedSignatory WHERE Code = 2", "1"},
        {"SignatoryMarkedActiveOverAnothersMark", [signatoryRow] { signatoryRow(1); },
         [signatoryRow, signatories] {
             signatoryRow(1);
             emit signatories()->flexMSHList->cellDoubleClicked(1, 2);
         },
         [signatories] {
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
             clickRight(*rightsEditor(), "9");
             rightsEditor()->cmdSave->click();
         },
         [rightsEditor] {
             clickRight(*rightsEditor(), "130");
             ScriptedResponder r;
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
             w.flexMSHList_Click(0, 3);  // NM
         },
         [] {
             ScriptedResponder r;
             r.expectMessage("The classification of item CT001 was changed by another user");
             frmBuildFilesNew::instance().flexMSHList_Click(0, 7);  // OR
         },
         "", "SELECT Medicare || '|' || MedicareType FROM Build_File.tbcoChargeItem WHERE ItemCode = 'CT001'",
         "N|3"},
    };
}

std::string raceName(const ::testing::TestParamInfo<int>& param);

TEST_P(WindowsAtTwoWorkstations, NothingTheSecondStoredIsLost) {
    const Race race = races(*this).at(static_cast<std::size_t>(GetParam()));
    ASSERT_EQ(race.name, raceName(::testing::TestParamInfo<int>(GetParam(), 0)));
    race.firstOpens();
    second.at(race.secondSaves);
    if (*race.refusal) {
        ScriptedResponder r;
        r.expectMessage(QString::fromUtf8(race.refusal));
        race.firstSaves();
        EXPECT_TRUE(r.allAnswered());
        ASSERT_FALSE(r.messages().empty());
        EXPECT_TRUE(r.messages().back().text.contains("Close the window and open it again"));
    } else {
        race.firstSaves();
    }
    EXPECT_EQ(stored(race.query), race.afterwards);
}

std::string raceName(const ::testing::TestParamInfo<int>& param) {
    static const char* const names[] = {"HospitalSettingsSameRow",
                                        "HospitalParticularsAndSettingsMerged",
                                        "CatalogueDescriptionBesideAnotherClerksPackage",
                                        "CataloguePackageBothChanged",
                                        "PackageEditorSameRow",
                                        "SignatoryEditStartsFromTheRowAsStored",
                                        "SignatoryChangedWhileTheEditIsOpen",
                                        "SignatoryDeletedAfterAnotherChangedIt",
                                        "SignatoryMarkedActiveOverAnothersMark",
                                        "RightsOfDifferentMenusMerged",
                                        "ClassificationClickOverAnothersClick"};
    return names[param.param];
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowsAtTwoWorkstations, ::testing::Range(0, 11), raceName);

// A window opened after another workstation corrected the hospital's particulars shows them, and
// so does everything that prints them: nothing keeps the particulars read at the program's start.
TEST_F(TwoWorkstations, TheParticularsAreReadAsStoredNow) {
    EXPECT_EQ(shared::ClaimRecord().Hospital().AccreditationNumber, "H10021543");
    second.at([] {
        frmHospInfo& w = frmHospInfo::instance();
        w.Form_Load();
        w.txtHospInfo[2]->setText("H94094094");
        w.cmdSave->click();
    });
    EXPECT_EQ(shared::ClaimRecord().Hospital().AccreditationNumber, "H94094094");
    frmHospInfo::instance().Form_Load();
    EXPECT_EQ(frmHospInfo::instance().txtHospInfo[2]->text(), "H94094094");
}

// An untouched save of each window stores nothing: no default over an empty column (the
// implementation dates stay empty), no row written again.
TEST_F(TwoWorkstations, UntouchedSavesStoreNothing) {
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
        r.expectMessage("has been successfully updated...");
        icd.cmdTodo[0]->click();
    }
    frmBuildCaseRate& editor = frmBuildCaseRate::instance();
    editor.LoadCaseRateList();
    editor.flxPackage->setCurrentCell(0, 0);
    editor.flxPackage_DblClick();
    editor.optSurgical[1]->setChecked(true);  // a Type stored empty shows Medical
    editor.optAllowSlashing[1]->setChecked(true);
    editor.cmdAdd->click();
    frmSignatory& s = frmSignatory::instance();
    s.LoadList();
    s.flexMSHList->setCurrentCell(1, 0);
    {
        ScriptedResponder r;
        r.expectModal("frmEntrySignatory", [](QDialog& d) { d.findChild<QPushButton*>("cmdSave")->click(); });
        s.cdmEdit->click();
    }
    EXPECT_EQ(testing_support::folderDigest(fixture.folder()), before);
}

}  // namespace
