#pragma once

#include <QString>

namespace db {
struct ClaimStamp;
}

namespace shared {

// A claim another clerk removed (purged, or a direct filer deleted) after the clerk's list showed
// it is not opened as a new one, in any window that opens a claim: saving it would file it again
// beside what its removal kept, and the ledger would debit it twice. The clerk is told that the
// claim was removed and `notDone`, and true comes back. `loaded` is the stamp the opening took.
bool refusedAsRemoved(const db::ClaimStamp& loaded,
                      const QString& notDone = QStringLiteral("it was not opened."));

}  // namespace shared
