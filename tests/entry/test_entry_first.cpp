#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <array>
#include <stdexcept>

#include "EntryFixture.h"
#include "entry/common/DiagnosisSplitter.h"
#include "entry/common/DoctorPlacement.h"
#include "entry/common/EntryLinks.h"
#include "entry/common/EntryRules.h"
#include "entry/first/frmOldEntry.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "support/Screenshot.h"

using entry::frmOldEntry;
using namespace entry;

namespace {

QList<int> placeAll(const QStringList& types, Placement (*place)(const QString&, DoctorCounters&)) {
    DoctorCounters counters;
    QList<int> rows;
    for (const QString& t : types) rows << place(t, counters).row;
    return rows;
}

Placement newInPatient(const QString& t, DoctorCounters& c) {
    return placeThreeKindNewClaimDoctor(t, c, false);
}
Placement newOutPatient(const QString& t, DoctorCounters& c) {
    return placeThreeKindNewClaimDoctor(t, c, true);
}

// Fifteen rows of three kinds; a doctor past the rows of its kind gets none rather than another's.
TEST(ThreeKindDoctorGrid, PlacementsOfTheNewClaimAndTheOrderedList) {
    const struct {
        Placement (*place)(const QString&, DoctorCounters&);
        QStringList types;
        QList<int> rows;
    } cases[] = {
        {newInPatient, {"P", "S", "A", "P2", "S2", "A2"}, {1, 2, 3, 4, 5, 6}},
        {newInPatient, {"S", "S", "S", "S"}, {2, 0, 0, 11}},
        {newInPatient, {"P", "P", "P", "P", "P", "P"}, {1, 4, 7, 10, 13, 0}},
        {newInPatient, {"P", "P2", "P3", "P4", "P5", "S5", "A5"}, {1, 4, 7, 10, 13, 0, 0}},
        {newInPatient, {"S", "S2", "S3", "S4", "S5"}, {2, 5, 8, 11, 14}},
        {newInPatient, {"A", "A2", "A3", "A4", "A5"}, {3, 6, 9, 12, 15}},
        {newInPatient, {"s", "S"}, {1, 2}},  // codes compare exactly: "s" is a physician
        {newOutPatient, {"S", "S", "S", "S", "S"}, {2, 5, 8, 11, 0}},
        {newOutPatient, {"S2", "A", "P", "P", "P", "P"}, {1, 3, 4, 7, 10, 0}},
        {placeThreeKindListedDoctor,
         {"P", "S", "A", "P2", "S2", "A2", "P3", "S3", "A3"},
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {placeThreeKindListedDoctor, {"P", "P", "P", "X", "Y"}, {1, 4, 7, 10, 0}},
        {placeThreeKindListedDoctor, {"S4", "A4", "P4"}, {1, 4, 7}},
        {placeThreeKindListedDoctor, {"S2"}, {0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeAll(c.types, c.place), c.rows) << c.types.join(',').toStdString();
    EXPECT_EQ(rowOfKind(DoctorKind::Anesthesiologist, 5, kThreeKindGrid), 15);
    EXPECT_EQ(rowOfKind(DoctorKind::Physician, 4, kThreeKindGrid), 10);
    EXPECT_EQ(kindOfRow(14, kThreeKindGrid), DoctorKind::Surgeon);
    EXPECT_EQ(kindOfRow(9, kThreeKindGrid), DoctorKind::Anesthesiologist);
}

// A diagnosis grid without a window.
struct GridRows : DiagnosisRows {
    std::vector<std::array<QString, 3>> cells;
    explicit GridRows(int count) : cells(static_cast<std::size_t>(count)) {}
    int rowCount() const override { return static_cast<int>(cells.size()); }
    void setRowCount(int n) override { cells.resize(static_cast<std::size_t>(n)); }
    void setCell(int r, int c, const QString& t) override { cells[static_cast<std::size_t>(r)][c] = t; }
    void setCurrentRow(int) override {}
    QString cell(int r, int c) const override { return cells[static_cast<std::size_t>(r)][c]; }
    QString at(int r, int c) const { return cell(r, c); }
};

TEST(ThreeKindDoctorGrid, SplittersGiveEveryPieceItsRow) {
    QStringList pieces;
    for (int k = 1; k <= 25; ++k) pieces << QStringLiteral("DX%1 (C%1)").arg(k);
    GridRows plain(6);
    SplitDiagnosisText(pieces.join(QStringLiteral("; ")), plain);
    EXPECT_EQ(plain.rowCount(), 26);
    EXPECT_EQ(plain.at(25, 1), "DX25 (C25)");
    GridRows coded(6);
    EXPECT_TRUE(SplitDiagnosisWithCodes(pieces.join(QStringLiteral("; ")), coded, false));
    EXPECT_EQ(coded.rowCount(), 26);
    EXPECT_EQ(coded.at(24, 1), "DX24");
    EXPECT_EQ(coded.at(25, 2), "C25");
    // A last piece whose only ")" stands before its "(": the code runs to the end of the piece.
    GridRows reversed(6);
    SplitDiagnosisWithCodes(QStringLiteral("FEVER; COUGH) X (J18"), reversed, false);
    EXPECT_EQ(reversed.at(2, 2), "J18");
}

// The medical records' codes: each on its own row, or joining the row before where its own row
// has no diagnosis; a list longer than the grid adds rows.
TEST(ThreeKindDoctorGrid, RecordsCodesTakeTheirRows) {
    const struct {
        QStringList texts;  // column 1 of rows 1.. before
        QStringList codes;
        bool join;
        QStringList after;  // column 2 of rows 1..
    } cases[] = {
        {{"A", "B", "C"}, {"X", "Y"}, true, {"X", "Y", ""}},
        {{"A", "", "C"}, {"X", "Y", "Z"}, true, {"X Y", "", "Z"}},
        {{"", "B"}, {"X", "Y"}, true, {" X", "Y"}},
        {{"A", ""}, {"X", "Y"}, false, {"X", "Y"}},
        {{"A", "B"}, {"X", "Y", "Z", "W"}, false, {"X", "Y", "Z", "W"}},
    };
    for (const auto& c : cases) {
        GridRows rows(static_cast<int>(c.texts.size()) + 1);
        for (int r = 1; r <= c.texts.size(); ++r) rows.setCell(r, 1, c.texts[r - 1]);
        placeRecordsCodes(c.codes, rows, c.join);
        ASSERT_GE(rows.rowCount(), static_cast<int>(c.after.size()) + 1);
        for (int r = 1; r <= c.after.size(); ++r)
            EXPECT_EQ(rows.at(r, 2), c.after[r - 1]) << c.codes.join(',').toStdString() << " row " << r;
    }
}

// The Date Performed a save takes from the grid's cell.
TEST(ThreeKindDoctorGrid, DatesTransferredFromTheCells) {
    using K = DoctorKind;
    const QDateTime none(QDate(1900, 1, 1), QTime(0, 0));
    const QDateTime march(QDate(2024, 3, 2), QTime(0, 0));
    const struct {
        K kind;
        bool stored;
        const char* cell;
        bool marksNone;
        std::optional<QDateTime> date;
    } cases[] = {
        {K::Physician, false, "", false, QDateTime()},
        {K::Physician, false, "", true, none},
        {K::Surgeon, false, "", true, QDateTime()},
        {K::Anesthesiologist, false, "", false, QDateTime()},
        {K::Physician, false, "03/02/2024", false, march},
        {K::Physician, true, "", false, std::nullopt},
        {K::Physician, true, "n/a", true, std::nullopt},
        {K::Physician, true, "03/02/2024", false, march},
        {K::Surgeon, true, "", true, std::nullopt},
        {K::Surgeon, true, "03/02/2024", false, march},
        {K::Anesthesiologist, true, "", false, std::nullopt},
        {K::Anesthesiologist, true, "", true, none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(doctorDateFromCell(c.kind, c.stored, QLatin1String(c.cell), c.marksNone), c.date)
            << static_cast<int>(c.kind) << c.stored << c.cell << c.marksNone;
}

class FirstEntryTest : public EntryFixture {
  protected:
    FirstEntryTest() {
        db().execute(
            "INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES "
            "('D5', 'GO', 'ELI'), ('D6', 'YU', 'ANN'), ('D7', 'DY', 'BEN'), ('D8', 'SY', 'CAL'), "
            "('D9', 'UY', 'DEL'), ('D10', 'TY', 'EVA'), ('D11', 'KO', 'FAY'), ('D12', 'LO', 'GIL'), "
            "('D13', 'MO', 'HAL'), ('D14', 'NO', 'IAN'), ('D15', 'PO', 'JAY'), ('D16', 'QO', 'KIM')");
    }
};

TEST_F(FirstEntryTest, OpensAsTheOlderWindowWithItsOwnLayout) {
    auto w = openFirst("1001");
    EXPECT_EQ(w->objectName(), "frmOldEntry");
    EXPECT_EQ(w->windowTitle(), "Medicare Data Entry");
    EXPECT_EQ(w->stMed->count(), 4);
    EXPECT_EQ(w->cmbpackage[0], nullptr);
    // Twenty rows at first; the two diagnoses of the history leave the six a split keeps.
    EXPECT_EQ(w->geDx->Rows(), 6);
    EXPECT_EQ(w->geDx->TextMatrix(2, 1), "HYPERTENSION");
    // Rows a long split adds carry no number either.
    db().execute(
        "UPDATE Patient_Data.tbPatientHistory SET FinalDiagnosis = "
        "'A;B;C;D;E;F;G;H;I;J;K;L;M;N;O;P;Q;R;S;T;U;V' "
        "WHERE IDNum = '1001'");
    auto longer = openFirst("1001");
    EXPECT_EQ(longer->geDx->Rows(), 23);
    EXPECT_EQ(longer->geDx->TextMatrix(22, 1), "V");
    EXPECT_EQ(longer->geDx->TextMatrix(21, 0), "");
    EXPECT_EQ(w->geDx->TextMatrix(5, 0), "5");
    EXPECT_EQ(w->geDx->TextMatrix(6, 0), "");
    EXPECT_EQ(w->geDoctors->Rows(), 16);
    EXPECT_EQ(w->geDoctors->TextMatrix(2, 0), "Surgeon 1 ");
    EXPECT_EQ(w->geDoctors->TextMatrix(3, 0), "Anesthesiologist 1");
    EXPECT_EQ(w->geDoctors->TextMatrix(12, 0), "Anesthesiologist 4");
    EXPECT_EQ(w->geDoctors->TextMatrix(13, 0), "");
    EXPECT_EQ(w->optRel[0]->text(), "None");
    EXPECT_FALSE(w->chkMaternity->isHidden());
    auto* caption = w->findChild<QLabel*>("lblMember(0)");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), w->cmbType->currentText() + " #");
    // The fee cells keep what is typed: no case cap here.
    w->geDoctors->setRow(1);
    w->geDoctors->setCol(3);
    w->geDoctors->setTextMatrix(1, 3, "9999.00");
    w->geDoctors->setTextMatrix(1, 4, "");
    int enter = 13;
    emit w->geDoctors->KeyPressed(enter);
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 4), "");
    // Enter in the sex options stays there.
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->optPatMale->setFocus();
    QTest::keyClick(w->optPatMale, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->optPatMale);
    w->txtPatInfo[2]->setFocus();
    QTest::keyClick(w->txtPatInfo[2], Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), w->txtPatInfo[2]);  // a text box moves on
    // Closing unsaved asks its own question.
    responder_.expectMessage("Are you sure to exit?", ui::Answer::No);
    w->cmdCancel_Click();
    EXPECT_TRUE(responder_.allAnswered());
}

// Every doctor row, the fifth of each kind included, is saved and comes back where it was; Print
// stores again and prints the form type of its options.
TEST_F(FirstEntryTest, FifteenDoctorsAreSavedReopenedAndPrinted) {
    {
        auto w = openFirst("1001");
        for (int r = 1; r <= 15; ++r) {
            w->geDoctors->setTextMatrix(r, 1, QStringLiteral("D%1").arg(r));
            w->geDoctors->setTextMatrix(r, 3, QString::number(r) + QStringLiteral(",000.50"));
            w->geDoctors->setTextMatrix(r, 6, QStringLiteral("SERVICE'S %1").arg(r));
        }
        w->txtPatInfo[2]->setText("O'BRIEN");
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    const QString types =
        one("SELECT group_concat(DocCode || '=' || DocType, ' ') FROM (SELECT DocCode, DocType FROM "
            "Medicare.tbMedDoctors WHERE IDNum = '1001' ORDER BY CAST(substr(DocCode, 2) AS INTEGER))");
    EXPECT_EQ(types,
              "D1=P D2=S D3=A D4=P2 D5=S2 D6=A2 D7=P3 D8=S3 D9=A3 D10=P4 D11=S4 D12=A4 D13=P5 D14=S5 D15=A5");
    EXPECT_EQ(one("SELECT ActualPF FROM Medicare.tbMedDoctors WHERE DocCode = 'D10'"), "10000.5");
    EXPECT_EQ(one("SELECT ActualPF FROM Medicare.tbMedDoctors WHERE DocCode = 'D14'"), "14000.5");
    EXPECT_EQ(one("SELECT ServicePerformed FROM Medicare.tbMedDoctors WHERE DocCode = 'D7'"), "SERVICE'S 7");
    // Physicians 3 and 4 without a date are stored without one.
    EXPECT_EQ(one("SELECT ifnull(DatePerformed, 'none') FROM Medicare.tbMedDoctors WHERE DocCode = 'D10'"),
              "none");

    auto w = openFirst("1001");
    EXPECT_EQ(w->txtPatInfo[2]->text(), "O'BRIEN");
    for (int r = 1; r <= 15; ++r) {
        EXPECT_EQ(w->geDoctors->TextMatrix(r, 1), QStringLiteral("D%1").arg(r)) << r;
        EXPECT_EQ(w->geDoctors->TextMatrix(r, 7), "") << r;  // saved without a date, shown without one
    }
    EXPECT_TRUE(w->unplacedDoctors.isEmpty());
    expectEveryTabShownWhole(*w, QStringLiteral("frmOldEntry"));
    w->cmdPrintClaim_Click();
    EXPECT_FALSE(w->fraPrint->isHidden());
    testing_support::saveScreenshot(*w, QStringLiteral("frmOldEntry-print-option"));
    w->OptPrint[0]->setChecked(true);
    w->chkMaternity->setChecked(true);
    w->cmdPrint_Click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].formType, 6);
    EXPECT_TRUE(shared::app().state.form2.isPreprinted);
    EXPECT_TRUE(shared::app().state.form2.isMaternityForm2);
    EXPECT_FALSE(printed[0].hideDoctor);
    EXPECT_TRUE(w->blnEntrySaved);
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedDoctors WHERE IDNum = '1001'"), "15");

    // A print that fails after the store keeps the stored claim and says what failed.
    entry::links::setForm2Printer(
        [](const QString&, int, bool) { throw std::runtime_error("printer offline"); });
    w->txtFooter->setText("AFTER");
    responder_.expectMessage("printer offline");
    w->cmdPrintClaim_Click();
    w->cmdPrint_Click();
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_EQ(one("SELECT FooterRemarks FROM Medicare.tbMedFooterRemarks WHERE IDNum = '1001'"), "AFTER");
    EXPECT_FALSE(w->fraPrint->isHidden());

    // Print Charges shows the statement of accounts over the clerk's work rows.
    EXPECT_GT(chargesRowsWhileShown(*w, QStringLiteral("frmOldEntry-charges")), 0);
}

// The pickers follow the claim's kind; the stored days, an age in months and an emptied date cell
// of a stored doctor are not taken over by the window's own rules.
TEST_F(FirstEntryTest, PickersDaysAgeAndDatesAsTheOlderWindowKeepsThem) {
    context().settings.IsAllowEditPatientDays = true;
    context().settings.IsAllowShowPerformedDate = true;
    {
        auto w = openFirst("1001");
        w->txtPatInfo[7]->setText("3 M");
        w->geDoctors->setTextMatrix(2, 1, "ZZ'9");  // a code the hospital does not know
        w->geDoctors->setTextMatrix(3, 1, "D3");
        w->geDoctors->setTextMatrix(3, 7, "03/02/2024");
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    EXPECT_EQ(one("SELECT Age FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "3 M");
    EXPECT_EQ(one("SELECT DoctorName || '|' || IdentityText1 || '|' || IdentityText2 || '|' || DocType FROM "
                  "Medicare.tbMedDoctors WHERE DocCode = 'ZZ''9'"),
              "|||S");
    db().execute("UPDATE Medicare.tbMedPatient SET PatientDays = 9 WHERE IDNum = '1001'");
    for (const char* site : {"QOR", "GWA"}) {
        context().settings.SiteCode = site;
        auto w = openFirst("1001");
        EXPECT_EQ(w->txtDays->text(), "4") << site;  // from the pickers, never the stored days
        EXPECT_FALSE(w->dtpAdm->isEnabled());
        EXPECT_FALSE(w->dtpDcr->isEnabled());
        EXPECT_EQ(w->dpDcrTime->isEnabled(), QString(site) == "GWA");
    }
    // A stored discharge after the hospital's stands at ZQ and JALP; elsewhere the hospital's does.
    db().execute("UPDATE Medicare.tbMedPatient SET DcrDate = '2024-03-07 10:00:00' WHERE IDNum = '1001'");
    for (const char* site : {"ZQ", "JALP", "QEL"}) {
        context().settings.SiteCode = site;
        EXPECT_EQ(openFirst("1001")->dtpDcr->date(), QDate(2024, 3, QString(site) == "QEL" ? 5 : 7)) << site;
    }
    auto w = openFirst("1001");
    EXPECT_EQ(w->geDoctors->TextMatrix(3, 7), "03/02/2024");
    w->geDoctors->setTextMatrix(3, 7, "");
    w->cmdSave_Click();
    EXPECT_EQ(one("SELECT date(DatePerformed) FROM Medicare.tbMedDoctors WHERE DocCode = 'D3'"),
              "2024-03-02");
    context().settings.SiteCode = "QOR";
    // A new visit takes the member's last name, address and employer, not the number or names.
    db().execute("UPDATE Patient_Data.tbMaster SET SSSGSIS = '01-0512345678' WHERE HospNum = 'H2'");
    auto visit = openFirst("2001B");
    EXPECT_EQ(visit->txtMember[0]->text(), "SANTOS");
    EXPECT_EQ(visit->txtMember[5]->text(), "DOCTOR'S SUPPLY INC.");
    EXPECT_EQ(visit->txtMemNumber->text(), "");
    EXPECT_EQ(visit->txtMember[7]->text(), "");
    EXPECT_TRUE(visit->dtpAdm->isEnabled());
    EXPECT_FALSE(visit->dpDcrTime->isEnabled());
    EXPECT_EQ(visit->geDx->TextMatrix(1, 1), "");  // no hemodialysis diagnosis here
}

// At GWA the first window lets the clerk set the discharge time but not its date: a claim filed with
// 03/03 04:30 PM whose discharge the hospital then corrected to 03/05 opens at 03/05 04:30 PM (the
// hospital's date, the clerk's time), as its stay is counted, and an untouched save stores it; a
// time the clerk sets is kept, and a date the hospital corrects again reaches the claim with it.
TEST_F(FirstEntryTest, AtGWAAHospitalsCorrectedDischargeDateReachesTheClaimAtTheTimeTheClerkSet) {
    context().settings.SiteCode = "GWA";
    const auto storedDischarge = [&] {
        return one("SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
    };
    db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = '2024-03-03 16:30:00' WHERE IDNum = '1001'");
    {
        auto w = openFirst("1001");
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    ASSERT_EQ(storedDischarge(), "2024-03-03 16:30:00");
    db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = '2024-03-05 14:00:00' WHERE IDNum = '1001'");
    {
        auto w = openFirst("1001");
        EXPECT_FALSE(w->dtpDcr->isEnabled());
        EXPECT_EQ(w->dtpDcr->date(), QDate(2024, 3, 5));
        EXPECT_EQ(w->dpDcrTime->time(), QTime(16, 30));
        EXPECT_EQ(w->txtDays->text(), "4");
        EXPECT_EQ(shared::GetClaimDischargeDate("1001"), "3/5/2024 4:30:00 PM");
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    EXPECT_EQ(storedDischarge(), "2024-03-05 16:30:00");
    {
        auto w = openFirst("1001");
        ASSERT_TRUE(w->dpDcrTime->isEnabled());
        w->dpDcrTime->setTime(QTime(11, 15));
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    EXPECT_EQ(storedDischarge(), "2024-03-05 11:15:00");
    db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = '2024-03-06 09:00:00' WHERE IDNum = '1001'");
    auto w = openFirst("1001");
    EXPECT_EQ(w->dtpDcr->date(), QDate(2024, 3, 6));
    EXPECT_EQ(w->dpDcrTime->time(), QTime(11, 15));
    EXPECT_EQ(shared::GetClaimDischargeDate("1001"), "3/6/2024 11:15:00 AM");
    // A time the hospital's day would put before the admission is no discharge: the hospital's stands.
    db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = '2024-03-01 10:00:00' WHERE IDNum = '1001'");
    db().execute("UPDATE Medicare.tbMedPatient SET DcrDate = '2024-03-03 07:00:00' WHERE IDNum = '1001'");
    auto before = openFirst("1001");
    EXPECT_EQ(before->dtpDcr->date(), QDate(2024, 3, 1));
    EXPECT_EQ(before->dpDcrTime->time(), QTime(10, 0));
    EXPECT_EQ(shared::GetClaimDischargeDate("1001"), "3/1/2024 10:00:00 AM");
}

// Cancel in the print options stores nothing; a print refused before storing keeps asking on
// closing; an admission number without an admission stores nothing.
TEST_F(FirstEntryTest, PrintOptionsCancelAndRefusalsStoreNothing) {
    auto w = openFirst("1001");
    w->cmdPrintClaim_Click();
    w->Command3_Click();
    EXPECT_TRUE(w->fraPrint->isHidden());
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient"), "0");
    w->geDoctors->setTextMatrix(2, 1, "D2");
    w->geDoctors->setTextMatrix(2, 7, "SOON");
    responder_.expectMessage("Surgeon 1");
    w->cmdPrint_Click();
    EXPECT_TRUE(printed.empty());
    EXPECT_FALSE(w->blnEntrySaved);
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient"), "0");
    // A new physician's text that is no date is refused too, and a captionless row is named by number.
    w->geDoctors->setTextMatrix(2, 7, "");
    w->geDoctors->setTextMatrix(13, 1, "D4");
    w->geDoctors->setTextMatrix(13, 7, "n/a");
    responder_.expectMessage("row 13");
    w->cmdSave_Click();
    EXPECT_FALSE(w->blnEntrySaved);
    responder_.expectMessage("Are you sure to exit?", ui::Answer::No);
    w->cmdCancel_Click();

    responder_.expectMessage("No admission");
    auto none = openFirst("9999");
    responder_.expectMessage("Nothing was saved");
    none->cmdSave_Click();
    EXPECT_FALSE(none->blnEntrySaved);
    EXPECT_TRUE(responder_.allAnswered());
}

// The attending doctor of an admission without listed doctors takes row 1 with its fee and
// services; a claim stored without a condition opens and saves without one.
TEST_F(FirstEntryTest, AttendingDoctorAndAStoredEmptyCondition) {
    addAttendedAdmission();
    {
        auto w = openFirst("1002");
        EXPECT_EQ(w->geDoctors->TextMatrix(1, 1), "D2");
        EXPECT_EQ(w->geDoctors->TextMatrix(1, 3), "0.00");
        EXPECT_EQ(w->geDoctors->TextMatrix(1, 6), "Daily Visit");
        for (int r = 2; r <= 15; ++r) EXPECT_EQ(w->geDoctors->TextMatrix(r, 1), "") << r;
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    db().execute("UPDATE Medicare.tbMedPatient SET Condition = '' WHERE IDNum = '1002'");
    auto w = openFirst("1002");
    EXPECT_FALSE(w->optCondition[0]->isChecked());
    EXPECT_FALSE(w->optCondition[1]->isChecked());
    w->cmdSave_Click();
    EXPECT_EQ(one("SELECT Condition FROM Medicare.tbMedPatient WHERE IDNum = '1002'"), "");
    EXPECT_EQ(one("SELECT DocType FROM Medicare.tbMedDoctors WHERE IDNum = '1002'"), "P");
}

// A claim the computation stored with its case letter shows that case; a claim without a member
// shows no birth date and stores none.
TEST_F(FirstEntryTest, TheStoredCaseLetterAndNoMembersBirthDate) {
    addAttendedAdmission();
    {
        auto w = openFirst("1002");
        EXPECT_EQ(w->dtpBday->text().trimmed(), "");
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    for (const char* letter : {"A", "B", "C", "D"}) {
        db().execute("UPDATE Medicare.tbMedPatient SET CaseType = ? WHERE IDNum = '1002'", {letter});
        auto w = openFirst("1002");
        const int option = QString("ABCD").indexOf(QLatin1String(letter));
        for (int k = 0; k < 4; ++k) EXPECT_EQ(w->optCase[k]->isChecked(), k == option) << letter << k;
        EXPECT_EQ(w->txtMemNumber->text(), "");
        EXPECT_EQ(w->dtpBday->text().trimmed(), "") << letter;
    }
}

// Each site's own steps: the claim opens, saves, opens again and prints.
TEST_F(FirstEntryTest, TheRoadAtEverySite) {
    for (const char* site : {"QEL", "QOR", "ZQ", "JALP", "GWA", "YUB", "DORQA", "FENQAT"}) {
        context().settings.SiteCode = site;
        printed.clear();
        {
            auto w = openFirst("1001");
            w->cmdSave_Click();
            EXPECT_TRUE(w->blnEntrySaved) << site;
        }
        auto w = openFirst("1001");
        EXPECT_EQ(w->txtPatInfo[2]->text(), "SANTOS") << site;
        EXPECT_EQ(w->fraTrans->isHidden(), QString(site) != "QEL") << site;
        if (QString(site) == "QOR") responder_.expectMessage("Unprinted List", ui::Answer::No);
        w->cmdPrintClaim_Click();
        w->cmdPrint_Click();
        EXPECT_EQ(printed.size(), 1u) << site;
        EXPECT_TRUE(responder_.allAnswered()) << site;
    }
}

}  // namespace
