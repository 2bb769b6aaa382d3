#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

// The inputs a claim's computation is worked out from, as a window other than the computation
// would store them: the case rates, the case type, who files the claim, the member type and the
// hospital claim of the four benefit categories. What was bought outside the hospital is none of
// them: the computation has no field for it, so the entry keeps it as typed. Once a claim has a
// saved computation its shares, its bill and its Form II follow these inputs, so a window that
// shows one of them may not store another value behind the computation's back: the change is
// refused before anything is stored, and the clerk is sent to the computation, which works the
// shares and the bill out again in its own save.
namespace hospital {

struct ClaimComputationInputs {
    // The first and second case rate (package ids as the package lists show them); "", "0" and
    // "1" all say none. Empty optional: the window has no such list.
    std::optional<QString> caseRates[2];
    std::optional<QString> caseType;  // "O" or "A", "I" or "B", "C", "D"; "" none
    std::optional<bool> memberFiles;  // "PTB" Yes: the member files the claim, not the hospital
    std::optional<int> memberType;    // 1-based position in the member-type list
    // Room and board, drugs, others, operating room.
    std::optional<std::array<double, 4>> hospitalClaim;
    // The doctors' insurer ("Medicare") fees by doctor code, a doctor on several rows once with
    // their sum. A case-rate computation works them out from its case rates' fee part, so on a
    // claim whose saved computation carries a case rate they are its inputs too. Empty optional:
    // the window has no doctors' grid.
    std::optional<std::vector<std::pair<QString, double>>> doctorFees;
    // The stored doctors the window has no row for: its save keeps them as they are.
    QStringList doctorsKeptAsStored;
};

// The case as its option shows it: "A" to "D" (the codes "O" and "I" are A and B, in any case and
// with blanks); "" for none or a code no option stands for.
QString caseLetter(const QString& code);

// The doctors' fees of a window's rows by code, in their order: rows with the same code summed,
// rows without a code left out.
std::vector<std::pair<QString, double>> feesByDoctor(const std::vector<std::pair<QString, double>>& rows);

// The inputs of the claim's saved computation, or no value when the claim has none. A computation
// saved with no member type computed under the claim's own; one with no answer to who files is
// the hospital's claim, as every reader of it counts it; an input recorded nowhere (no member
// type, no case type) is left empty.
std::optional<ClaimComputationInputs> savedComputationInputs(db::Connection& c, const QString& idNum);

// What the clerk is told when the proposed inputs differ from those of the claim's saved
// computation: each changed input as the entry windows caption it ("Case Rate" where the window
// has one list, "1st Case Rate" and "2nd Case Rate" where it has two), packages and member types
// by their names, with its computed value, and where to change it (the caller adds that nothing
// was saved). Empty when the claim has no saved computation or nothing the computation reads
// would change.
QString computedInputsRefusal(db::Connection& c, const QString& idNum,
                              const ClaimComputationInputs& proposed);

}  // namespace hospital
