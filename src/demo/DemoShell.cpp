// The demo hospital's menus and menu rights, its particulars for the claim forms, and a few
// claims the insurer returned to the hospital.

#include <QDate>

#include "DemoHospital.h"
#include "DemoRandom.h"
#include "platform/db/ClaimReceipt.h"
#include "platform/db/Connection.h"

namespace demo {

namespace {

// The menus a hospital can offer, by number.
QList<int> menuIds() {
    QList<int> ids;
    for (int id = 1; id <= 225; ++id)
        if (id != 173 && id != 174 && id != 211 && id != 223) ids << id;
    return ids;
}

// What the billing clerk may not do: payments, reasons for underpayment, purging, and the
// hospital's build files, information and signatories.
bool clerkWithheld(int id) {
    return id == 12 || id == 13 || id == 19 || id == 167 || (id >= 124 && id <= 128);
}

}  // namespace

void writeDemoShell(db::Connection& conn, const DemoOptions& options) {
    Rng rng(options.seed + 9001);
    const QString menuSql = QStringLiteral("INSERT INTO Medicare.tbMedMenu (MenuID, Status) VALUES (?, 1)");
    const QString rightSql = QStringLiteral(
        "INSERT OR REPLACE INTO Medicare.tbMedUserSetting (EmployeeID, menuid, status) VALUES (?, ?, ?)");
    for (int id : menuIds()) {
        conn.execute(menuSql, {QString::number(id)});
        conn.execute(rightSql, {QStringLiteral("SUPER1"), QString::number(id), 1});
        conn.execute(rightSql, {QStringLiteral("CLERK1"), QString::number(id), clerkWithheld(id) ? 0 : 1});
    }

    // The claim forms' hospital is the letterhead's: one name and one address.
    conn.execute(QStringLiteral(
        "INSERT INTO Medicare.tbMedHospitalProfile (HospitalName, Address, AccreditationNumber, "
        "Beds, Category, Street, Barangay, Municipality, Province, ZipCode) "
        "SELECT Company, Address1, 'H10021543', '150', '2', 'MAHARLIKA HWY.', 'BRGY. SAN ISIDRO', "
        "'CABANATUAN CITY', 'NUEVA ECIJA', '3100' FROM Patient_Data.tbHospitalInfo LIMIT 1"));

    // A few transmitted claims came back from the insurer and wait to be filed again.
    const db::Recordset transmitted = conn.query(QStringLiteral(
        "SELECT IDNum FROM Medicare.tbMedPatient WHERE TransDate IS NOT NULL AND RefiledDate IS NULL "
        "ORDER BY IDNum"));
    const int returned = std::min(3, transmitted.recordCount());
    for (int i = 0; i < returned; ++i) {
        const QString idNum = transmitted.at(rng.below(transmitted.recordCount()), 0).toText();
        // Tagged as the return window tags a claim: the day it came back and a remark.
        db::storeReturnTag(conn, idNum, options.today.addDays(-rng.between(1, 20)),
                           QStringLiteral("Incomplete attachments"), nullptr, QStringLiteral("demo shell"), false);
    }
}

}  // namespace demo
