#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

#include "EntryFixture.h"
#include "entry/common/EntryLinks.h"
#include "entry/second/frmEntry.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryGrid.h"
#include "support/Screenshot.h"

using entry::frmEntry;

namespace {

class SecondEntryTest : public EntryFixture {
  protected:
    struct Form2Call {
        QString idNum;
        int formType = 0;
        bool hideDoctor = false;
    };
    std::vector<Form2Call> printed;
    void SetUp() override {
        entry::links::setForm2Printer([this](const QString& id, int type, bool hide) {
            printed.push_back({id, type, hide});
        });
    }
    void TearDown() override {
        entry::links::setForm2Printer({});
        entry::links::setSupervisorCheck({});
    }
    QString one(const QString& sql, const db::Params& params = {}) {
        const db::Recordset rs = db().query(sql, params);
        return rs.isEmpty() ? QStringLiteral("<none>") : rs.at(0, 0).toText();
    }
};

TEST_F(SecondEntryTest, ANewClaimIsEnteredSavedReopenedAndPrinted) {
    auto w = openSecond("1001");
    EXPECT_EQ(w->objectName(), "frmEntry");
    EXPECT_EQ(w->windowTitle(), "Medicare Data Entry");
    // Three diagnosis columns, one package, and a last tab that leaves every page disabled.
    EXPECT_EQ(w->geDx->Cols(), 3);
    EXPECT_EQ(w->geDx->Rows(), 6);
    EXPECT_EQ(w->geDx->TextMatrix(1, 1), "PNEUMONIA");
    EXPECT_EQ(w->stMed->count(), 5);
    EXPECT_EQ(w->stMed->tabText(4), "Package Details");
    EXPECT_EQ(w->cmbpackage[1], nullptr);
    EXPECT_EQ(w->cmbpackage[0]->objectName(), "cmbPackage");
    w->stMed->setCurrentIndex(4);
    for (QWidget* page : w->frmMain) EXPECT_FALSE(page->isEnabled());
    w->stMed->setCurrentIndex(0);
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 1), "D1");
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 6), "DAILY VISIT 03/01/2024-03/05/2024");

    w->txtPatInfo[2]->setText("O'BRIEN");
    w->txtFooter->setText("Doctor's note");
    w->txtIllnessCode->setText("J18");
    w->geCharges->setTextMatrix(2, 1, "1,250.00");
    w->geCharges->setTextMatrix(2, 2, "1000");
    w->geDoctors->setTextMatrix(2, 1, "D3");
    w->geDoctors->setTextMatrix(2, 3, "2,500.00");
    w->geDoctors->setTextMatrix(2, 6, "APPENDECTOMY (O'NEIL TECHNIQUE)");
    w->geDoctors->setTextMatrix(9, 1, "D4");
    w->geDoctors->setTextMatrix(9, 3, "1,100.50");
    w->cmbpackage[0]->setCurrentIndex(1);
    w->cmbpackage_Click(0);
    w->cmdSave_Click();
    ASSERT_TRUE(w->blnEntrySaved);

    EXPECT_EQ(one("SELECT LastName FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "O'BRIEN");
    EXPECT_EQ(one("SELECT IllnessCode FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "J18");
    EXPECT_EQ(one("SELECT FooterRemarks FROM Medicare.tbMedFooterRemarks"), "Doctor's note");
    EXPECT_EQ(one("SELECT ActualDrug FROM Medicare.tbMedClaim"), "1250");
    EXPECT_EQ(one("SELECT PackageID FROM Medicare.tbMedClaimEntry"), "12");
    // Amounts typed with thousands separators count in full.
    EXPECT_EQ(one("SELECT ActualPF FROM Medicare.tbMedDoctors WHERE DocCode = 'D3'"), "2500");
    EXPECT_EQ(one("SELECT ServicePerformed FROM Medicare.tbMedDoctors WHERE DocCode = 'D3'"),
              "APPENDECTOMY (O'NEIL TECHNIQUE)");
    EXPECT_EQ(one("SELECT ActualPF FROM Medicare.tbMedDoctors WHERE DocCode = 'D4'"), "1100.5");

    auto again = openSecond("1001");
    EXPECT_EQ(again->txtPatInfo[2]->text(), "O'BRIEN");
    EXPECT_EQ(again->txtFooter->text(), "Doctor's note");
    EXPECT_EQ(again->geCharges->TextMatrix(2, 1), "1250.00");
    EXPECT_EQ(again->cmbPackageID[0]->currentText(), "12");
    EXPECT_EQ(again->geDoctors->TextMatrix(2, 1), "D3");
    EXPECT_EQ(again->geDoctors->TextMatrix(9, 1), "D4");
    for (int tab = 0; tab < 5; ++tab) {
        again->stMed->setCurrentIndex(tab);
        testing_support::saveScreenshot(*again, QStringLiteral("frmEntry-tab%1").arg(tab + 1));
    }
    again->txtDays->clear();
    again->chkMaternity->setChecked(true);
    // Print stores the claim even with blank days, then prints Form II with the doctors hidden.
    again->cmdPrintClaim_Click();
    EXPECT_TRUE(again->blnEntrySaved);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].idNum, "1001");
    EXPECT_EQ(printed[0].formType, 5);
    EXPECT_TRUE(printed[0].hideDoctor);
    EXPECT_TRUE(shared::app().state.TransDates.isEmpty());
}

}  // namespace
