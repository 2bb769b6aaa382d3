/*
 * Reads, checks and stores how charge items are classified, and writes and reads the log of the
 * changes. The tab number selects the catalogue, the procedure for a non-Medicare item and the
 * log's department. A row can be rebuilt from the marks on screen or read from the database, both
 * from one description of table, key and columns. refuseIfClassificationChanged judges a screen
 * row against the database and throws on a difference, so it has to run before the new value is
 * stored.
 */
#include "classification_store.h"

#include "platform/db/Connection.h"
#include "platform/db/ShownRows.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"

using shared::conn;

namespace reference {

namespace {

// Some tabs share a catalogue: 9 and 11 use Others, 1 and 12 use Drugs. The default also catches a
// number out of range, but the arrays below have no such fallback and need a tab from 0 to
// kClassificationTabs - 1.
hospital::BuildFileCatalog::Category catalogueOf(int tab) {
    const hospital::BuildFileCatalog& c = shared::BuildFileCatalog();
    switch (tab) {
        case 0:
            return c.CTScan();
        case 1:
            return c.Drugs();
        case 2:
            return c.HeartStation();
        case 3:
            return c.Laboratory();
        case 4:
            return c.NuclearMed();
        case 5:
            return c.PhysicalTherapy();
        case 6:
            return c.Respiratory();
        case 7:
            return c.Xray();
        case 8:
            return c.Ultrasound();
        case 9:
            return c.Others();
        case 10:
            return c.RevenueCenters();
        case 11:
            return c.Others();  // the operating room's items are other revenue items
        default:
            return c.Drugs();  // the supplies are kept with the drugs
    }
}

// Indexed by tab in the order of catalogueOf, so a new tab needs its entry at the same position in
// both arrays and in the switch.
const char* const kNonMedicare[kClassificationTabs] = {
    "MedicUpdate_CTScanNonMed",       "MedicUpdate_DrugsSuppliesNonMed",  "MedicUpdate_HeartStationNonMed",
    "MedicUpdate_LaboratoryNonMed",   "MedicUpdate_NuclearNOnMed",        "MedicUpdate_PTNonMed",
    "MedicUpdate_RespiratoryNonMed",  "MedicUpdate_XrayNonMed",           "MedicUpdate_UltrasoundNonMed",
    "MedicUpdate_OthersNonMed",       "MedicUpdate_RevenueCentersNonMed", "MedicUpdate_OthersNonMed",
    "MedicUpdate_DrugsSuppliesNonMed"};

const char* const kLogDepartment[kClassificationTabs] = {"CT", "INV", "HS", "LB", "NU", "PT", "PA",
                                                         "XR", "US",  "",   "",   "OR", "INV"};

}  // namespace

namespace {

db::ShownRow classificationRow(int tab, const QString& itemCode, bool older) {
    db::ShownRow row;
    row.what = QStringLiteral("The classification of item %1").arg(itemCode.trimmed());
    row.table = QStringLiteral("Build_File.tbcoChargeItem");
    row.keyColumns = {QStringLiteral("Department"), QStringLiteral("ItemCode")};
    row.key = {catalogueOf(tab).department(), itemCode.trimmed()};
    row.columns = {QStringLiteral("Medicare"), QStringLiteral("MedicareType")};
    // The older window's last column is not the fourth category: it cannot show one.
    if (!older) row.columns << QStringLiteral("MedicareCategory");
    return row;
}

}  // namespace

db::ShownRow shownClassification(int tab, const QString& itemCode, const QStringList& shownMarks,
                                 bool older) {
    // shownMarks starts at M, without the code and description cells that applyMarkClick's row
    // has. So M and NM are 0 and 1, the types 2 to 5 and the categories 6 to 9; an X at 3 picks
    // the second of "1234", "2". A group with no X, or a list too short, gives an empty string.
    auto marked = [&](int from, const char* codes) {
        for (int i = 0; codes[i]; ++i)
            if (shownMarks.value(from + i) == QLatin1String("X")) return QString(QLatin1Char(codes[i]));
        return QString();
    };
    db::ShownRow row = classificationRow(tab, itemCode, older);
    row.shown = {marked(0, "MN"), marked(2, "1234")};
    if (!older) row.shown.push_back(marked(6, "ABCD"));
    row.wanted = row.shown;
    return row;
}

db::ShownRow storedClassification(int tab, const QString& itemCode, bool older) {
    const db::ShownRow row = classificationRow(tab, itemCode, older);
    return db::showRow(conn(), row.what, row.table, row.keyColumns, row.key, row.columns);
}

namespace {

db::ShownRow ncMarkRow(const QString& itemCode) {
    db::ShownRow row;
    row.what = QStringLiteral("The NC mark of item %1").arg(itemCode.trimmed());
    row.table = QStringLiteral("Build_File.tbcoOtherRevenue");
    row.keyColumns = {QStringLiteral("OtherRevenueID")};
    row.key = {itemCode};
    row.columns = {QStringLiteral("NM_Compensable")};
    // An item with no other revenue row shows an empty mark, as the list reads it.
    row.absent = db::Params{db::Value(QString())};
    return row;
}

}  // namespace

db::ShownRow shownNcMark(const QString& itemCode, const QString& shownMark) {
    db::ShownRow row = ncMarkRow(itemCode);
    row.shown = {db::Value(shownMark)};
    row.wanted = row.shown;
    return row;
}

db::ShownRow storedNcMark(const QString& itemCode) {
    const db::ShownRow row = ncMarkRow(itemCode);
    return db::showRow(conn(), row.what, row.table, row.keyColumns, row.key, row.columns, row.absent);
}

void refuseIfClassificationChanged(const db::ShownRow& shown) {
    // A click stores whatever it changed: the item must still be classified as the list showed it.
    if (db::judgeShownRows(conn(), {shown}).front() != db::RowOutcome::Unchanged)
        throw db::RowChangedError(shown.what, false);
}

db::Recordset classificationList(int tab, const QString& search) {
    // Tabs 11 and 12 have list procedures of their own, though their Medicare items are classified
    // through the catalogues of Others and Drugs.
    if (tab == 11) return conn().call(QStringLiteral("Medicare..MedicBuild_OR"), {search});
    if (tab == 12) return conn().call(QStringLiteral("Medicare..MedicBuild_Supplies"), {search});
    return catalogueOf(tab).List(search);
}

void storeClassification(int tab, const QString& itemCode, const QString& classCode, bool medicare) {
    // A Medicare item goes through its catalogue, a non-Medicare one through the tab's own
    // procedure; both take the same class code.
    if (medicare)
        catalogueOf(tab).Classify(itemCode, classCode);
    else
        conn().call(QString::fromLatin1(kNonMedicare[tab]), {itemCode, classCode});
}

QString logDepartment(int tab, const QString& itemCode) {
    // An other-revenue item is logged under its section and a revenue center under its own code,
    // so both are settled before the table, whose entries 9 and 10 are empty.
    if (tab == kOthersTab) return GetOtherRevenueSection(itemCode);
    if (tab == kRevenueCentersTab) return itemCode;
    return QString::fromLatin1(kLogDepartment[tab]);
}

void insertClassificationLog(const QString& itemCode, const QString& department, const QString& employee,
                             const QString& message) {
    conn().call(QStringLiteral("Medicare..Medic_InsertBuildFileLog"),
                {itemCode, department, employee, message});
}

QString GetOtherRevenueSection(const QString& itemCode) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT SectionID FROM Build_File.tbcoOtherRevenue WHERE OtherRevenueID = ?"),
        {itemCode}, QStringLiteral("GetOtherRevenueSection"));
    return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
}

bool isEquipmentItem(const QString& itemCode) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT OtherSectionID FROM Build_File.tbcoOtherRevenue WHERE OtherRevenueID = ?"),
        {itemCode}, QStringLiteral("CheckRevenueID"));
    return !rs.isEmpty() && rs.at(0, 0).toText() == QLatin1String("EQ");
}

void setNMCompensable(const QString& itemCode, const QString& mark) {
    // An update only: for an item with no other revenue row it changes nothing and adds none.
    conn().execute(
        QStringLiteral("UPDATE Build_File.tbcoOtherRevenue SET NM_Compensable = ? WHERE OtherRevenueID = ?"),
        {mark, itemCode}, QStringLiteral("frmBuildFiles.NC"));
}

// Fetches all marks in one query, so a list can look each item up without a query of its own. A
// null mark becomes empty, the same as value() gives for an item not in the hash.
QHash<QString, QString> nmCompensableMarks() {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT OtherRevenueID, ifnull(NM_Compensable, '') FROM Build_File.tbcoOtherRevenue"),
        {}, QStringLiteral("frmBuildFiles.NC"));
    QHash<QString, QString> marks;
    for (int r = 0; r < rs.recordCount(); ++r) marks.insert(rs.at(r, 0).toText(), rs.at(r, 1).toText());
    return marks;
}

db::Recordset classificationLog(const QString& value, const QString& department, const QString& kind) {
    return conn().call(QStringLiteral("Medicare..Medic_GetBuildFileLog"), {value, department, kind});
}

db::Recordset compensableMedicines() {
    return conn().call(QStringLiteral("Medicare..Medic_ViewCompensableMed"));
}

}  // namespace reference
