#pragma once

#include <QString>

namespace testing_support {

// Makes every SQLite connection opened from now on in this process kill the process (SIGKILL) at
// the moment a transaction that wrote `databaseFile` commits: its pages are in the file and its
// journal (and, over several files, the super-journal) is still there, about to be deleted. What
// is left is what a power cut or a killed program leaves at the worst moment. Meant for a child
// process of a death test.
void killAtCommitOf(const QString& databaseFile);

}  // namespace testing_support
