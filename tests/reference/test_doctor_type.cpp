/*
 * Checks the window that puts a claim's doctors in order, where each order number stands for a
 * stored doctor type. The fixture gives one claim three doctors and loads the window; the tests
 * type orders into the grid through its floating entry box and then press Update. Nothing typed
 * reaches the database before Update, and a refused supervisor stops it there.
 */
#include <QLineEdit>
#include <QPushButton>

#include "ReferenceFixture.h"
#include "reference/WindowHelpers.h"
#include "reference/doctor_store.h"
#include "reference/frmDoctorType.h"

using namespace reference;
using reference_test::cell;
using reference_test::ReferenceFixture;

namespace {
// Sets the claim number before Form_Load, which lists that claim's doctors as rows 0 to 2 for D1
// to D3.
struct DoctorType : ReferenceFixture {
    frmDoctorType& w = frmDoctorType::instance();
    void SetUp() override {
        c.executeScript(
            "INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'SANTOS', "
            "'ANA'), "
            "('D2', 'REYES', 'JOSE'), ('D3', 'CRUZ', 'PEDRO');"
            "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES "
            "('1000001', 'D1', 'P', 5000, 3000), ('1000001', 'D2', 'S', 12000, 8000), ('1000001', 'D3', "
            "'A2', "
            "4000, 2500);");
        w.setIdNum("1000001");
        w.Form_Load();
    }
    // Enters an order as a clerk would: column 5 is the editable one, entering it shows the box,
    // and Return commits the text. The ASSERT ends this helper alone, not the test that called it.
    void typeOrder(int row, const QString& order) {
        w.grdOrder->setCurrentCell(row, 5);
        w.grdOrder_EnterCell();
        ASSERT_FALSE(w.txtEntry->isHidden());
        w.txtEntry->setText(order);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
};
}  // namespace

// The types run P, S, A and repeat with the suffixes 2 to 4, so order 4 is P2 and order 12 is A4.
// The text must match exactly: a leading space or a number past 12 gives no type.
TEST(DoctorTypeCodes, EveryOrderHasItsSlot) {
    const char* codes[] = {"P", "S", "A", "P2", "S2", "A2", "P3", "S3", "A3", "P4", "S4", "A4"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(doctorTypeOfOrder(QString::number(i + 1)), codes[i]);
    EXPECT_EQ(doctorTypeOfOrder("13"), "");
    EXPECT_EQ(doctorTypeOfOrder(" 1"), "");
}

TEST_F(DoctorType, ListsTheDoctorsWithTheirOrder) {
    ASSERT_EQ(w.grdOrder->rowCount(), 3);
    EXPECT_EQ(cell(*w.grdOrder, 0, 0), "1");
    EXPECT_EQ(cell(*w.grdOrder, 1, 1), "D2");
    EXPECT_EQ(cell(*w.grdOrder, 1, 3), "12,000.00");
    // D3 is stored as A2, which is the sixth slot.
    EXPECT_EQ(cell(*w.grdOrder, 2, 5), "6");
    w.grdOrder->setCurrentCell(0, 2);  // a locked column takes no editor
    w.grdOrder_EnterCell();
    EXPECT_TRUE(w.txtEntry->isHidden());
    reference_test::saveScreenshot(w, "frmDoctorType");
}

TEST_F(DoctorType, UpdateStoresEveryOrderAsItsType) {
    typeOrder(0, "4");
    EXPECT_EQ(w.grdOrder->currentColumn(), 6);  // Enter moves along the same row
    EXPECT_EQ(w.grdOrder->currentRow(), 0);
    typeOrder(1, "99");  // no slot: the doctor keeps his type
    // Typed and left with an arrow key: the old order stays.
    w.grdOrder->setCurrentCell(2, 5);
    w.grdOrder_EnterCell();
    w.txtEntry->setText("1");
    QTest::keyClick(w.txtEntry, Qt::Key_Up);
    EXPECT_EQ(cell(*w.grdOrder, 2, 5), "6");
    w.cmdUpdate->click();
    // The inner query sorts by doctor so that the joined types come in the order D1, D2, D3: P
    // became P2 through order 4, while S and A2 were kept.
    EXPECT_EQ(
        one("SELECT group_concat(DocType, ',') FROM (SELECT DocType FROM Medicare.tbMedDoctors ORDER BY "
            "DocCode)"),
        "P2,S,A2");
}

TEST_F(DoctorType, ARefusedSupervisorStoresNothing) {
    typeOrder(0, "2");
    fixture.context().settings.isAllowUserVerification = true;
    // Answers the request for approval with a refusal by leaving isUserVerified false. The handler
    // captures this fixture, so it is removed right after the click, before the fixture is gone.
    setSupervisorValidation([this](const QString&) { fixture.context().settings.isUserVerified = false; });
    w.cmdUpdate->click();
    setSupervisorValidation({});
    EXPECT_EQ(one("SELECT DocType FROM Medicare.tbMedDoctors WHERE DocCode = 'D1'"), "P");
    // The grid keeps the typed order after the refusal, so the clerk does not have to enter it
    // again.
    EXPECT_EQ(cell(*w.grdOrder, 0, 5), "2");
}
