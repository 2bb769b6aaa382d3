#pragma once

#include <QString>

namespace testing_support {

// Makes every SQLite connection opened from now on in this process kill the process (SIGKILL) at
// the moment a transaction that wrote `databaseFile` commits: its pages are in the file and its
// journal (and, over several files, the super-journal) is still there, about to be deleted. What
// is left is what a power cut or a killed program leaves at the worst moment. Meant for a child
// process of a death test.
void killAtCommitOf(const QString& databaseFile);

// The same at the moment the process first writes a page into `databaseFile` itself (not its
// journal). A save over several files writes them one after the other at its commit, the
// super-journal already there: killed at the second file's first write, the first file holds the
// save and the second does not, and only their journals can make them whole again.
void killAtWritingOf(const QString& databaseFile);

// The same at the moment the process deletes `file` (a journal, say, once the super-journal of a
// save over several files is gone and the save is stored).
void killAtDeletingOf(const QString& file);

}  // namespace testing_support
