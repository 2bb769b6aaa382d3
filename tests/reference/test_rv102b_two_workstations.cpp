// Two workstations on one data folder, windows outside a claim: what the second stored while the
// first's window was open is still stored after the first's save, or that save is refused with
// words.
#include <QTableWidget>

#include "ReferenceFixture.h"
#include "reference/classification_store.h"
#include "reference/frmBuildFiles.h"
#include "rights/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "support/SignedIn.h"

namespace nc_mark_at_two_stations {

using reference_test::ReferenceFixture;

// Answers every box (Yes to a question, OK to the rest) and keeps what was said.
struct Answers : ui::Responder {
    QStringList said;
    ui::ResponderScope scope{*this};
    ui::Answer message(const ui::MessageRequest& request) override {
        said << request.text;
        return request.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& dialog) override { return dialog.result(); }
};

struct ReferenceAtTwoStations : ReferenceFixture {
    testing_support::SecondWorkstation second{fixture.context(), fixture.folder(), QStringLiteral("SUPER2"),
                                              [](db::ProcedureRegistry& r) {
                                                  reference::registerReferenceProcedures(r);
                                                  rights::registerRightsProcedures(r);
                                              }};
    ReferenceAtTwoStations() {
        c.executeScript(
            "INSERT INTO Build_File.tbcoChargeItem (Department, ItemCode, Description, ItemKind, Medicare, "
            "MedicareType, MedicareCategory) VALUES ('OT', 'EQ001', 'CARDIAC MONITOR', '', NULL, NULL, NULL);"
            "INSERT INTO Build_File.tbcoOtherRevenue VALUES ('EQ001', 'CARDIAC MONITOR', 'ER', 'EQ', NULL);");
        fixture.context().settings.SiteCode = "QOR";
        second.context().settings.SiteCode = "QOR";
        shared::BuildFileCatalog().Connect(c.connectionString());
        second.at([] { shared::BuildFileCatalog().Connect(shared::conn().connectionString()); });
    }
    std::string nc() {
        return one("SELECT ifnull(NM_Compensable, '') FROM Build_File.tbcoOtherRevenue WHERE OtherRevenueID = "
                   "'EQ001'")
            .toStdString();
    }
};

reference::frmBuildFiles& othersTab() {
    reference::frmBuildFiles& w = reference::frmBuildFiles::instance();
    w.Form_Load();
    w.sstabBF->setCurrentIndex(reference::kOthersTab);
    return w;
}
int rowOf(QTableWidget* g, const QString& code) {
    for (int r = 0; r < g->rowCount(); ++r)
        if (reference_test::cell(*g, r, 0) == code) return r;
    return -1;
}

// The older classification window writes an equipment item's NC mark from its list after every
// click on the item, and judges only the item's classification: the NC mark another supervisor
// set since goes back to the one the list shows.
TEST_F(ReferenceAtTwoStations, OlderClassificationKeepsTheNcMarkAnotherSupervisorSet) {
    Answers answers;
    reference::frmBuildFiles& w = othersTab();
    QTableWidget* g = w.flexMSHList[reference::kOthersTab];
    const int eq = rowOf(g, "EQ001");
    ASSERT_GE(eq, 0);
    w.flexMSHList_Click(eq, 11);  // NC: Y
    ASSERT_EQ(nc(), "Y");
    second.at([] {
        reference::frmBuildFiles& other = othersTab();
        QTableWidget* og = other.flexMSHList[reference::kOthersTab];
        other.flexMSHList_Click(rowOf(og, "EQ001"), 11);  // NC: back to N
    });
    ASSERT_EQ(nc(), "N");
    w.flexMSHList_Click(eq, 3);  // NM on the same item, its NC cell left as the list shows it
    EXPECT_EQ(nc(), "N") << answers.said.join(" | ").toStdString();
}

}  // namespace nc_mark_at_two_stations
