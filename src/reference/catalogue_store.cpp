/*
 * Reads and writes the case-rate catalogue: ICD and RVS codes, and the packages they point to.
 * Editing goes in two steps: a load or show function keeps the row as the window showed it in a
 * db::ShownRow, and the matching update sets the wanted values on a copy and passes it to
 * db::writeShownRows, which stores it only if the row is still as shown. Inserts instead open a
 * transaction, take any new package number inside it and commit at the end.
 */
#include "catalogue_store.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shared/AppContext.h"

using shared::conn;

namespace reference {

namespace {

QString codeTable(CodeKind kind) {
    return kind == CodeKind::ICD ? QStringLiteral("Medicare.tbMed_MedicalCaseRates")
                                 : QStringLiteral("Medicare.tbMed_Procedures");
}
QString codeColumn(CodeKind kind) {
    return kind == CodeKind::ICD ? QStringLiteral("ICDCode") : QStringLiteral("RVSCode");
}

}  // namespace

bool CodeExists(CodeKind kind, const QString& code) {
    return !conn()
                .query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(codeTable(kind), codeColumn(kind)),
                       {code}, QStringLiteral("CodeExists"))
                .isEmpty();
}

std::optional<CodeRow> loadCode(CodeKind kind, const QString& code) {
    QStringList columns{QStringLiteral("Description")};
    if (kind == CodeKind::ICD) columns << QStringLiteral("CaseType");
    CodeRow row;
    try {
        // PackageID is asked for last, after CaseType where there is one, so that it can be taken
        // off the end below whichever kind of code was read.
        row.shown = db::showRow(
            conn(),
            (kind == CodeKind::ICD ? QStringLiteral("The ICD code ") : QStringLiteral("The RVS code ")) +
                code,
            codeTable(kind), {codeColumn(kind)}, {code}, columns << QStringLiteral("PackageID"));
    } catch (const db::RowChangedError&) {
        return std::nullopt;  // no such code
    }
    // The package a code points to is not the clerk's to change here.
    row.shown.columns.removeLast();
    // Columns and values run in parallel, so PackageID leaves both lists. What remains is
    // Description at 0 and, for an ICD code, CaseType at 1; updateCode thus has no package number
    // to write.
    const db::Value packageId = row.shown.shown.back();
    row.shown.shown.pop_back();
    row.shown.wanted = row.shown.shown;
    row.description = row.shown.shown[0].toText();
    row.caseType = kind == CodeKind::ICD ? row.shown.shown[1].toText() : QString();
    row.packageId = packageId.toText();
    return row;
}

std::optional<PackageView> loadPackageView(const QString& packageId) {
    PackageView v;
    try {
        v.shown = db::showRow(
            conn(), QStringLiteral("Package ") + packageId.trimmed(), QStringLiteral("Medicare.tbMedPackage"),
            {QStringLiteral("PackageID")}, {packageId},
            {QStringLiteral("Package"), QStringLiteral("Amount"), QStringLiteral("MedRoomBoard"),
             QStringLiteral("PF"), QStringLiteral("CaseRatePercentage"), QStringLiteral("HCIPercentage"),
             QStringLiteral("PFPercentage"), QStringLiteral("isAllowSecondCR"), QStringLiteral("Status"),
             QStringLiteral("CanMultiple")});
    } catch (const db::RowChangedError&) {
        return std::nullopt;  // no such package
    }
    // The indexes follow the column list above. Index 0, the name, stays only in v.shown, where
    // updateCode finds it for a rename.
    const db::Params& r = v.shown.shown;
    v.amount = r[1].toText();
    v.hci = r[2].toText();
    v.pf = r[3].toText();
    v.caseRatePercent = r[4].toText();
    v.hciPercent = r[5].toText();
    v.pfPercent = r[6].toText();
    v.allowSecond = r[7].toInt() != 0;
    v.active = r[8].toInt() != 0;
    v.canMultiple = r[9].toInt() != 0;
    return v;
}

// Asking reserves nothing: two callers could get the same number, so the inserts ask within their
// own transaction.
int NextPackageID() {
    // The cast makes the maximum numeric: compared as text, "9" would beat "10". An empty table's
    // null maximum becomes 0 before the 1 is added.
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT ifnull(max(CAST(PackageID AS INTEGER)), 0) AS PackageID FROM Medicare.tbMedPackage"),
        {}, QStringLiteral("NextPackageID"));
    return static_cast<int>(rs[QStringLiteral("PackageID")].toInt64()) + 1;
}

namespace {

// A package made along with a code gets isACR = 1, which searchEditorPackages requires, and starts
// with IsAllowSlashing = 0. No transaction is opened here; insertCode's covers it.
void insertPackage(int id, const PackageValues& p, const QString& caseType) {
    conn().execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, MedRoomBoard, PF, "
            "CaseRatePercentage, HCIPercentage, PFPercentage, isAllowSecondCR, Status, CaseType, "
            "canMultiple, isACR, IsAllowSlashing) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0)"),
        {id, p.name, p.amount, p.hci, p.pf, p.caseRatePercent, p.hciPercent, p.pfPercent, p.allowSecond,
         p.active, caseType, p.canMultiple},
        QStringLiteral("frmBuildICD.Save"));
}

}  // namespace

int insertCode(CodeKind kind, const QString& code, const QString& description, const QString& caseType,
               int packageId, const PackageValues* newPackage) {
    db::Transaction t(conn());
    // Judged again inside the save: another clerk may have stored the code, or taken the next
    // package number, since the window looked.
    if (CodeExists(kind, code))
        throw db::DbError(
            (kind == CodeKind::ICD ? QStringLiteral("ICDCode :") : QStringLiteral("RVSCode :")) + code +
            QStringLiteral(" is already exist in the database..."));
    if (newPackage) {
        // The caller's packageId counts only for an existing package; here it is replaced, and the
        // code row and the package row both use the new number.
        packageId = NextPackageID();
        if (packageId > kMaxPackageID)
            throw db::DbError(
                QStringLiteral("No package number is left: the catalogue's numbers end at %1...")
                    .arg(kMaxPackageID));
    }
    if (kind == CodeKind::ICD)
        conn().execute(
            QStringLiteral("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, CaseType, "
                           "PackageID) VALUES (?, ?, ?, ?)"),
            {code, description, caseType, packageId}, QStringLiteral("frmBuildICD.Save"));
    else
        conn().execute(
            QStringLiteral("INSERT INTO Medicare.tbMed_Procedures (RVSCode, Description, PackageID) "
                           "VALUES (?, ?, ?)"),
            {code, description, packageId}, QStringLiteral("frmBuildICD.Save"));
    // The package's case type comes from the kind of code, not from the caseType argument, which
    // belongs to the ICD row alone. listMedicalPackages selects on the "1" written here.
    if (newPackage)
        insertPackage(packageId, *newPackage,
                      kind == CodeKind::ICD ? QStringLiteral("1") : QStringLiteral("2"));
    t.commit();
    return packageId;
}

void updateCode(const CodeRow& shown, const std::optional<PackageView>& package, const QString& description,
                const QString& caseType, const PackageValues& p, bool renamed) {
    std::vector<db::ShownRow> rows{shown.shown};
    rows[0].want(QStringLiteral("Description"), description);
    // loadCode reads CaseType only for an ICD code, so for an RVS code the argument is ignored.
    if (rows[0].columns.contains(QStringLiteral("CaseType")))
        rows[0].want(QStringLiteral("CaseType"), caseType);
    if (package) {
        db::ShownRow row = package->shown;
        if (renamed) row.want(QStringLiteral("Package"), p.name);
        row.want(QStringLiteral("Amount"), p.amount);
        row.want(QStringLiteral("MedRoomBoard"), p.hci);
        row.want(QStringLiteral("PF"), p.pf);
        row.want(QStringLiteral("CaseRatePercentage"), p.caseRatePercent);
        row.want(QStringLiteral("HCIPercentage"), p.hciPercent);
        row.want(QStringLiteral("PFPercentage"), p.pfPercent);
        row.want(QStringLiteral("isAllowSecondCR"), p.allowSecond ? 1 : 0);
        row.want(QStringLiteral("Status"), p.active ? 1 : 0);
        row.want(QStringLiteral("CanMultiple"), p.canMultiple ? 1 : 0);
        rows.push_back(row);
    }
    // Both rows go in one call so that a change by another user to either one stops the whole
    // save.
    db::writeShownRows(conn(), rows);
}

db::Recordset listMedicalPackages(const std::optional<QString>& prefix) {
    const QString columns = QStringLiteral(
        "SELECT PackageID, Package, Amount, PF, MedRoomBoard AS HCI, Status, CaseRatePercentage, "
        "HCIPercentage, "
        "PFPercentage, isACR, canMultiple, CaseType, isAllowSecondCR FROM Medicare.tbMedPackage "
        "WHERE CaseType = '1'");
    if (!prefix) return conn().query(columns, {}, QStringLiteral("LoadCaseRateTypes"));
    // Comparing the leading characters rather than using LIKE keeps a typed % or _ literal. Both
    // sides are upper-cased: "app" takes 3 characters of "Appendectomy" and compares "APP" with
    // "APP". An empty prefix matches each medical package that has a name.
    return conn().query(columns + QStringLiteral(" AND substr(upper(Package), 1, length(?1)) = upper(?1)"),
                        {prefix->trimmed()}, QStringLiteral("LoadCaseRateTypes"));
}

db::Recordset listEditorPackages() {
    return conn().query(QStringLiteral("SELECT PackageID, Package, (Amount - PF) AS Hospital, PF FROM "
                                       "Medicare.tbMedPackage WHERE PackageID > 30 ORDER BY PackageID"),
                        {}, QStringLiteral("LoadCaseRateList"));
}

db::Recordset searchEditorPackages(const QString& prefix) {
    // The text is used untrimmed here, unlike the picker's prefix, so a leading space counts. A
    // missing amount or fee shows as 0, where listEditorPackages leaves it null.
    return conn().query(
        QStringLiteral("SELECT PackageID, Package, ifnull(Amount - PF, 0) AS Hospital, "
                       "ifnull(PF, 0) AS PF, canMultiple FROM Medicare.tbMedPackage WHERE Status = 1 "
                       "AND isACR = 1 AND substr(upper(Package), 1, length(?1)) = upper(?1) "
                       "ORDER BY PackageID"),
        {prefix}, QStringLiteral("txtSearch_Change"));
}

db::Recordset loadPackage(const QString& packageId) {
    return conn().query(QStringLiteral("SELECT * FROM Medicare.tbMedPackage WHERE PackageID = ?"),
                        {packageId}, QStringLiteral("LoadPackageInfo"));
}

namespace {
// The order matters: entries 1 to 5 line up with the choices array and with the values in
// updateEditorPackage, which picks a column by index + 1.
const QStringList kEditorColumns = {QStringLiteral("Package"),    QStringLiteral("Status"),
                                    QStringLiteral("Type"),       QStringLiteral("IsAllowSlashing"),
                                    QStringLiteral("isZBenefit"), QStringLiteral("isAllowSecondCR"),
                                    QStringLiteral("PF"),         QStringLiteral("MedRoomBoard"),
                                    QStringLiteral("Amount")};
}  // namespace

db::ShownRow showEditorPackage(const QString& packageId, const db::Recordset& loaded) {
    db::ShownRow row;
    row.what = QStringLiteral("Package ") + packageId.trimmed();
    row.table = QStringLiteral("Medicare.tbMedPackage");
    row.keyColumns = {QStringLiteral("PackageID")};
    row.key = {packageId};
    row.columns = kEditorColumns;
    // The values come from the earlier read, not a new one, so the save's check compares with what
    // the editor showed.
    for (const QString& column : kEditorColumns) row.shown.push_back(loaded[column]);
    row.wanted = row.shown;
    return row;
}

void updateEditorPackage(const db::ShownRow& shown, const EditorChoices& shownChoices,
                         const EditorChoices& choices, const EditorPackage& p, bool feesChanged) {
    db::ShownRow row = shown;
    if (choices.name != shownChoices.name) row.want(QStringLiteral("Package"), p.name);
    const db::Value values[] = {p.active ? 1 : 0, p.surgical ? "S" : "M", p.allowSlashing ? 1 : 0,
                                p.zBenefit ? 1 : 0, p.allowSecond ? 1 : 0};
    // Choices are compared with the shown choices, not with stored values, so a pair the editor
    // showed unchosen is written only once the clerk picks one. If only choices[1] differs, column
    // 2, Type, gets "S" or "M".
    for (int i = 0; i < 5; ++i)
        if (choices.choices[static_cast<std::size_t>(i)] != shownChoices.choices[static_cast<std::size_t>(i)])
            row.want(kEditorColumns.at(i + 1), values[i]);
    // Amount is the sum of the two fees, so the three are written together: hospital 3000 and PF
    // 2000 store 5000, from which the lists get 3000 back as Amount - PF.
    if (feesChanged) {
        row.want(QStringLiteral("PF"), p.pf);
        row.want(QStringLiteral("MedRoomBoard"), p.hospital);
        row.want(QStringLiteral("Amount"), p.hospital + p.pf);
    }
    db::writeShownRows(conn(), {row});
}

int insertEditorPackage(const EditorPackage& p) {
    db::Transaction t(conn());
    const int id = NextPackageID();
    if (id > kMaxPackageID)
        throw db::DbError(QStringLiteral("No package number is left: the catalogue's numbers end at %1.")
                              .arg(kMaxPackageID));
    conn().execute(
        QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, MedRoomBoard, PF, Amount, "
                       "Status, Type, IsAllowSlashing, isZBenefit, isAllowSecondCR) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {id, p.name, p.hospital, p.pf, p.hospital + p.pf, p.active, p.surgical ? "S" : "M", p.allowSlashing,
         p.zBenefit, p.allowSecond},
        QStringLiteral("frmBuildCaseRate.cmdAdd_Click"));
    t.commit();
    return id;
}

}  // namespace reference
