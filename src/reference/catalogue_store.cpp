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
    const QString caseType =
        kind == CodeKind::ICD ? QStringLiteral("ifnull(CaseType, '')") : QStringLiteral("''");
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT ifnull(Description, '') AS Description, %1 AS CaseType, "
                                    "ifnull(PackageID, '') AS PackageID FROM %2 WHERE %3 = ?")
                         .arg(caseType, codeTable(kind), codeColumn(kind)),
                     {code}, QStringLiteral("LoadCodeInfo"));
    if (rs.isEmpty()) return std::nullopt;
    return CodeRow{rs[QStringLiteral("Description")].toText(), rs[QStringLiteral("CaseType")].toText(),
                   rs[QStringLiteral("PackageID")].toText()};
}

std::optional<PackageView> loadPackageView(const QString& packageId) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT Amount, MedRoomBoard, PF, CaseRatePercentage, HCIPercentage, PFPercentage, "
                       "isAllowSecondCR, Status, CanMultiple FROM Medicare.tbMedPackage WHERE PackageID = ?"),
        {packageId}, QStringLiteral("LoadPackageInfo"));
    if (rs.isEmpty()) return std::nullopt;
    PackageView v;
    v.amount = rs[QStringLiteral("Amount")].toText();
    v.hci = rs[QStringLiteral("MedRoomBoard")].toText();
    v.pf = rs[QStringLiteral("PF")].toText();
    v.caseRatePercent = rs[QStringLiteral("CaseRatePercentage")].toText();
    v.hciPercent = rs[QStringLiteral("HCIPercentage")].toText();
    v.pfPercent = rs[QStringLiteral("PFPercentage")].toText();
    v.allowSecond = rs[QStringLiteral("isAllowSecondCR")].toInt() != 0;
    v.active = rs[QStringLiteral("Status")].toInt() != 0;
    v.canMultiple = rs[QStringLiteral("CanMultiple")].toInt() != 0;
    return v;
}

int NextPackageID() {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT ifnull(max(CAST(PackageID AS INTEGER)), 0) AS PackageID FROM Medicare.tbMedPackage"),
        {}, QStringLiteral("NextPackageID"));
    return static_cast<int>(rs[QStringLiteral("PackageID")].toInt64()) + 1;
}

namespace {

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

void insertCode(CodeKind kind, const QString& code, const QString& description, const QString& caseType,
                int packageId, const PackageValues* newPackage) {
    db::Transaction t(conn());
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
    if (newPackage)
        insertPackage(packageId, *newPackage,
                      kind == CodeKind::ICD ? QStringLiteral("1") : QStringLiteral("2"));
    t.commit();
}

void updateCode(CodeKind kind, const QString& code, const QString& description, const QString& caseType,
                const QString& packageId, const PackageValues& p) {
    db::Transaction t(conn());
    if (kind == CodeKind::ICD)
        conn().execute(
            QStringLiteral("UPDATE Medicare.tbMed_MedicalCaseRates SET Description = ?, CaseType = ? "
                           "WHERE ICDCode = ?"),
            {description, caseType, code}, QStringLiteral("frmBuildICD.Save"));
    else
        conn().execute(
            QStringLiteral("UPDATE Medicare.tbMed_Procedures SET Description = ? WHERE RVSCode = ?"),
            {description, code}, QStringLiteral("frmBuildICD.Save"));
    conn().execute(
        QStringLiteral("UPDATE Medicare.tbMedPackage SET Package = ?, Amount = ?, MedRoomBoard = ?, PF = ?, "
                       "CaseRatePercentage = ?, HCIPercentage = ?, PFPercentage = ?, isAllowSecondCR = ?, "
                       "Status = ?, CanMultiple = ? WHERE PackageID = ?"),
        {p.name, p.amount, p.hci, p.pf, p.caseRatePercent, p.hciPercent, p.pfPercent, p.allowSecond, p.active,
         p.canMultiple, packageId},
        QStringLiteral("frmBuildICD.Save"));
    t.commit();
}

db::Recordset listMedicalPackages(const std::optional<QString>& prefix) {
    const QString columns = QStringLiteral(
        "SELECT PackageID, Package, Amount, PF, MedRoomBoard AS HCI, Status, CaseRatePercentage, "
        "HCIPercentage, "
        "PFPercentage, isACR, canMultiple, CaseType, isAllowSecondCR FROM Medicare.tbMedPackage "
        "WHERE CaseType = '1'");
    if (!prefix) return conn().query(columns, {}, QStringLiteral("LoadCaseRateTypes"));
    return conn().query(columns + QStringLiteral(" AND substr(upper(Package), 1, length(?1)) = upper(?1)"),
                        {prefix->trimmed()}, QStringLiteral("LoadCaseRateTypes"));
}

db::Recordset listEditorPackages() {
    return conn().query(QStringLiteral("SELECT PackageID, Package, (Amount - PF) AS Hospital, PF FROM "
                                       "Medicare.tbMedPackage WHERE PackageID > 30 ORDER BY PackageID"),
                        {}, QStringLiteral("LoadCaseRateList"));
}

db::Recordset searchEditorPackages(const QString& prefix) {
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

void updateEditorPackage(const QString& packageId, const EditorPackage& p) {
    conn().execute(
        QStringLiteral("UPDATE Medicare.tbMedPackage SET Package = ?, PF = ?, MedRoomBoard = ?, Amount = ?, "
                       "Status = ?, Type = ?, IsAllowSlashing = ?, isZBenefit = ?, isAllowSecondCR = ? "
                       "WHERE PackageID = ?"),
        {p.name, p.pf, p.hospital, p.hospital + p.pf, p.active, p.surgical ? "S" : "M", p.allowSlashing,
         p.zBenefit, p.allowSecond, packageId},
        QStringLiteral("frmBuildCaseRate.cmdAdd_Click"));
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
