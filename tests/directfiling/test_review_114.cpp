// Form 1's confinements in other hospitals: a row the save cannot store (no hospital named) is
// refused with words, never dropped while the window says it saved; a loaded row cleared of its
// hospital is not left on file unsaid.

#include <QDialog>
#include <QPushButton>

#include "DirectFixture.h"
#include "directfiling/frmForm1Entry.h"
#include "platform/ui/EntryGrid.h"
#include "support/ClerkSteps.h"
#include "support/ScriptedResponder.h"

using directfiling::frmForm1Entry;

namespace {

// Answers every question Yes (or Ok) and keeps what was said.
class Said : public ui::Responder {
  public:
    QStringList said;
    ui::Answer message(const ui::MessageRequest& r) override {
        said << r.text;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return QDialog::Rejected; }
};

class Form1RowsWithoutHospital : public DirectFixture {
  protected:
    Form1RowsWithoutHospital() {
        db().executeScript(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, HouseStreet, "
            "Barangay, ZipCode, Province, BirthDate, SSSGSIS) VALUES ('H1', 'SANTOS', 'MARIA', 'LIM', 'F', "
            "'12 RIZAL ST', 'SAN ROQUE', '4027', 'LAGUNA', '1980-06-15 00:00:00', '01-0512345678');"
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, MedicareType) "
            "VALUES ('1001', 'H1', '2024-03-01 08:30:00', '2024-03-05 14:00:00', '301A', '');"
            "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Form1User, Form1date) VALUES ('1001', "
            "'01-0512345678', 'CLERK1', '2024-03-02 10:00:00');"
            "INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) VALUES ('1001', "
            "'01-0512345678', '');"
            "INSERT INTO Medicare.tbPHICOtherHospital (OrderNum, HospitalName, RoomAndBoard, MemberNumber, "
            "ConfinementPeriod, Drugs, Others, ORFee) VALUES (1, 'ST. LUKE''S', 100, '01-0512345678', "
            "'01/02/2023-01/05/2023', 0, 0, 0);");
    }
    std::unique_ptr<frmForm1Entry> openForm1() {
        context().state.Form1HospNum = QStringLiteral("1001");
        context().state.Form1IdNum = QStringLiteral("1001");
        auto w = std::make_unique<frmForm1Entry>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(1000, 700);
        w->Form_Load();
        w->show();
        return w;
    }
    QString rows() {
        return one(
            "SELECT ifnull(group_concat(ifnull(OrderNum, '-') || ':' || HospitalName || ':' || RoomAndBoard, "
            "', '), '') FROM (SELECT * FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = "
            "'01-0512345678' ORDER BY OrderNum, rowid)");
    }
};

}  // namespace

// A row typed below the loaded one with amounts but no hospital: the save cannot store it.
TEST_F(Form1RowsWithoutHospital, AmountsTypedOnARowWithoutAHospitalAreNotDroppedUnsaid) {
    Said r;
    ui::ResponderScope scope(r);
    auto w = openForm1();
    ASSERT_EQ(w->geList->TextMatrix(1, 2), QStringLiteral("ST. LUKE'S"));
    // Enter through the loaded row's last fee opens a row below it, as the clerk gets one.
    const int typed = w->geList->Rows();
    testing_support::typeIntoCell(*w->geList, 1, 9, QStringLiteral("0"));
    ASSERT_EQ(w->geList->Rows(), typed + 1);
    testing_support::typeIntoCell(*w->geList, typed, 3, QStringLiteral("900"));
    ASSERT_EQ(w->geList->TextMatrix(typed, 3).trimmed().isEmpty(), false);
    w->cmdCheckMDR->click();
    EXPECT_FALSE(w->isVisible());
    // The window closed as saved; the 900.00 is in no stored row.
    EXPECT_FALSE(r.said.isEmpty()) << "closed as saved; stored: " << rows().toStdString();
}

// A loaded row whose hospital the clerk clears, its room and board typed 150: saved as what?
TEST_F(Form1RowsWithoutHospital, ALoadedRowClearedOfItsHospitalIsNotLeftOnFileUnsaid) {
    Said r;
    ui::ResponderScope scope(r);
    auto w = openForm1();
    testing_support::typeIntoCell(*w->geList, 1, 3, QStringLiteral("150"));
    testing_support::typeIntoCell(*w->geList, 1, 2, QString());
    ASSERT_TRUE(w->geList->TextMatrix(1, 2).trimmed().isEmpty());
    w->cmdCheckMDR->click();
    EXPECT_FALSE(r.said.isEmpty() && rows() == QStringLiteral("1:ST. LUKE'S:100.0"))
        << "saved without a word; stored: " << rows().toStdString();
}
