#pragma once

#include <QString>
#include <optional>

#include "platform/db/Recordset.h"

namespace reference {

// The case-rate catalogue as the catalogue window, its picker and the package editor read and
// write it.

enum class CodeKind { ICD, RVS };

struct CodeRow {
    QString description;
    QString caseType;  // empty for an RVS code
    QString packageId;
};

// The package boxes as the catalogue window shows them: the columns' texts and flags.
struct PackageView {
    QString amount, hci, pf;
    QString caseRatePercent, hciPercent, pfPercent;
    bool allowSecond = false, active = false, canMultiple = false;
};

// A package's values as the catalogue window saves them.
struct PackageValues {
    QString name;
    double amount = 0, hci = 0, pf = 0;
    double caseRatePercent = 0, hciPercent = 0, pfPercent = 0;
    bool allowSecond = false, active = false, canMultiple = false;
};

// The largest package number the windows give or attach.
inline constexpr int kMaxPackageID = 32767;

bool CodeExists(CodeKind kind, const QString& code);
std::optional<CodeRow> loadCode(CodeKind kind, const QString& code);
std::optional<PackageView> loadPackageView(const QString& packageId);
// The number for a new package: the largest plus one, 1 for an empty table.
int NextPackageID();

// Adds a code pointing at a package. With newPackage, the package is inserted too (the case
// type "1" for an ICD code, "2" for an RVS code); both rows or neither are stored.
void insertCode(CodeKind kind, const QString& code, const QString& description, const QString& caseType,
                int packageId, const PackageValues* newPackage);
// Changes a code's description (and an ICD code's case type) and its package; both rows or
// neither are stored.
void updateCode(CodeKind kind, const QString& code, const QString& description, const QString& caseType,
                const QString& packageId, const PackageValues& package);

// The medical packages (case type "1") for the case-rate type picker, all or those whose name
// begins with the prefix. Columns: PackageID, Package, Amount, PF, HCI, Status,
// CaseRatePercentage, HCIPercentage, PFPercentage, isACR, canMultiple, CaseType, isAllowSecondCR.
db::Recordset listMedicalPackages(const std::optional<QString>& prefix);

// ---- The package editor ----

// Packages numbered above 30: PackageID, Package, Hospital (amount less PF), PF.
db::Recordset listEditorPackages();
// Active case-rate packages whose name begins with the text: PackageID, Package, Hospital, PF,
// canMultiple.
db::Recordset searchEditorPackages(const QString& prefix);
db::Recordset loadPackage(const QString& packageId);

struct EditorPackage {
    QString name;
    double hospital = 0, pf = 0;
    bool active = false, surgical = false, allowSlashing = false, zBenefit = false, allowSecond = false;
};
void updateEditorPackage(const QString& packageId, const EditorPackage& p);
// Inserts a new package under the next number and answers it.
int insertEditorPackage(const EditorPackage& p);

}  // namespace reference
