/*
 * Looks up the hospital's particulars and the person who signs its claims, and returns each by
 * value without changing the record. Both lookups try a dedicated table first and turn to more
 * general settings only when it yields no row. The test is on the row, not its contents: a row
 * with blank fields still wins and is returned as it is. When the fallback finds nothing either,
 * the result keeps its initial values and no error is raised by this code.
 */
#include "ClaimRecord.h"

namespace hospital {

ClaimHospital ClaimRecord::Hospital() {
    ClaimHospital h;
    const db::Recordset rs = db().query(
        QStringLiteral("SELECT HospitalName, Address, AccreditationNumber, Beds, Category, Street, Barangay, "
                       "Municipality, Province, ZipCode FROM Medicare.tbMedHospitalProfile LIMIT 1"),
        {}, QStringLiteral("ClaimRecord.Hospital"));
    if (!rs.isEmpty()) {
        // Columns are read by name but assigned by position, so this order must match the order of
        // the fields in ClaimHospital.
        h = {rs[QStringLiteral("HospitalName")].toText(),
             rs[QStringLiteral("Address")].toText(),
             rs[QStringLiteral("AccreditationNumber")].toText(),
             rs[QStringLiteral("Beds")].toText(),
             rs[QStringLiteral("Category")].toText(),
             rs[QStringLiteral("Street")].toText(),
             rs[QStringLiteral("Barangay")].toText(),
             rs[QStringLiteral("Municipality")].toText(),
             rs[QStringLiteral("Province")].toText(),
             rs[QStringLiteral("ZipCode")].toText()};
    } else {
        // Without particulars of its own the hospital is known by the name and address of its
        // settings and the accreditation number of its claims settings.
        const db::Recordset info = db().query(
            QStringLiteral("SELECT Company, Address1, Address2 FROM Patient_Data.tbHospitalInfo LIMIT 1"), {},
            QStringLiteral("ClaimRecord.Hospital"));
        if (!info.isEmpty()) {
            h.HospitalName = info[QStringLiteral("Company")].toText();
            h.Address = info[QStringLiteral("Address1")].toText();
            // The first address line serves as both Address and Street, and the second as
            // Municipality; Beds, Category, Barangay, Province and ZipCode are not filled on this
            // path.
            h.Street = h.Address;
            h.Municipality = info[QStringLiteral("Address2")].toText();
        }
        // Read whether or not the settings gave a row, so the number can be present without a
        // name.
        const db::Recordset code =
            db().query(QStringLiteral("SELECT HospitalCode FROM Medicare.tbMedHospital LIMIT 1"), {},
                       QStringLiteral("ClaimRecord.Hospital"));
        if (!code.isEmpty()) h.AccreditationNumber = code[QStringLiteral("HospitalCode")].toText();
    }
    return h;
}

ClaimSignatory ClaimRecord::Signatory() {
    ClaimSignatory s;
    const db::Recordset rs = db().query(
        QStringLiteral("SELECT SignatoryName, Position FROM Medicare.tbMedSignatory WHERE isActive = 1 "
                       "ORDER BY Code LIMIT 1"),
        {}, QStringLiteral("ClaimRecord.Signatory"));
    if (!rs.isEmpty()) {
        // The name comes before the position here and in the fallback, as the fields are filled by
        // position.
        s = {rs[QStringLiteral("SignatoryName")].toText().trimmed(),
             rs[QStringLiteral("Position")].toText().trimmed()};
    } else {
        // With no active signatory the hospital's administrator signs.
        const db::Recordset admin =
            db().query(QStringLiteral("SELECT Administrator, AdminTitle FROM Medicare.tbMedHospital LIMIT 1"),
                       {}, QStringLiteral("ClaimRecord.Signatory"));
        if (!admin.isEmpty())
            s = {admin[QStringLiteral("Administrator")].toText().trimmed(),
                 admin[QStringLiteral("AdminTitle")].toText().trimmed()};
    }
    return s;
}

}  // namespace hospital
