#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace hospital {

// The claim's relationship row (the member it is filed under and the patient's relationship to
// him): added whole when the claim has none; else only the member number or relationship the clerk
// changed from what his window showed (`shownNumber`; `shownRelationship`, none where the window
// showed none) is written over what is on file. Every claim save writes the row through it.
void saveRelationshipChanges(db::Connection& c, const QString& idNum, const QString& memberNumber,
                             const QString& relationship, const QString& shownNumber,
                             const std::optional<QString>& shownRelationship, const QString& where);

}  // namespace hospital
