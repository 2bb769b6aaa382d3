#pragma once

#include <QString>
#include <array>
#include <optional>

#include "platform/db/Recordset.h"
#include "platform/db/ShownRows.h"

namespace reference {

// The case-rate catalogue as the catalogue window, its picker and the package editor read and
// write it.

enum class CodeKind { ICD, RVS };

struct CodeRow {
    QString description;
    QString caseType;  // empty for an RVS code
    QString packageId;
    db::ShownRow shown;  // the code's row as shown, for the save's check
};

// The package boxes as the catalogue window shows them: the columns' texts and flags.
struct PackageView {
    QString amount, hci, pf;
    QString caseRatePercent, hciPercent, pfPercent;
    bool allowSecond = false, active = false, canMultiple = false;
    db::ShownRow shown;  // the package's row as shown, its name among its columns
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

// Adds a code pointing at a package. With newPackage, the package is inserted too under the next
// number, taken in the save's transaction (the case type "1" for an ICD code, "2" for an RVS code);
// both rows or neither are stored. Answers the package number; throws db::DbError when the code
// was stored meanwhile.
int insertCode(CodeKind kind, const QString& code, const QString& description, const QString& caseType,
               int packageId, const PackageValues* newPackage);
// Changes what the clerk changed of a code (its description, an ICD code's case type) and of its
// package as the window showed them (`package`: none when the code's package was not found):
// both rows or neither are stored, and neither where another user changed one since it was shown
// (db::RowChangedError). The package's name is written only when `renamed`.
void updateCode(const CodeRow& shown, const std::optional<PackageView>& package, const QString& description,
                const QString& caseType, const PackageValues& values, bool renamed);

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
// The package editor's columns of a package as `loaded` (loadPackage) read them, for its save's check.
db::ShownRow showEditorPackage(const QString& packageId, const db::Recordset& loaded);

struct EditorPackage {
    QString name;
    double hospital = 0, pf = 0;
    bool active = false, surgical = false, allowSlashing = false, zBenefit = false, allowSecond = false;
};
// What the clerk changed of a package the editor showed: the fees (when `feesChanged`) and the
// name and choices that differ from `shownChoices` (the package as the editor showed it: its
// name, active, surgical, allow-slashing, Z-benefit and second-case-rate choices, an unchosen
// one as none). Refused where another user changed or removed the package since
// (db::RowChangedError).
struct EditorChoices {
    QString name;
    std::array<int, 5> choices{};  // the chosen button of each pair, -1 for none
};
void updateEditorPackage(const db::ShownRow& shown, const EditorChoices& shownChoices,
                         const EditorChoices& choices, const EditorPackage& p, bool feesChanged);
// Inserts a new package under the next number and answers it.
int insertEditorPackage(const EditorPackage& p);

}  // namespace reference
