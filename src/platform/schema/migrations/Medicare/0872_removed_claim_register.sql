-- Every claim taken off the file (purged, or a direct filer deleted), under its number: a window
-- still open on it, or a list read before, asks here whether it was removed, by the claim's own
-- row, not by a search of the action log. A claim entered again under the number is on file again
-- and counts as removed no longer; removed again, its row is written anew.
CREATE TABLE Medicare.tbMedRemovedClaim (
    IDNum TEXT COLLATE NOCASE PRIMARY KEY,
    Removal TEXT,
    RemovedBy TEXT COLLATE NOCASE,
    RemovedOn TEXT
);

-- The claims removed before this step, from the action log rows their removal wrote.
INSERT OR REPLACE INTO Medicare.tbMedRemovedClaim (IDNum, Removal, RemovedBy, RemovedOn)
SELECT trim(substr(rtrim(Action), 14)), 'Purged', EmployeeID, LogDate FROM Medicare.tbMedLogs
WHERE rtrim(Action) LIKE 'Purged claim _%' ORDER BY rowid;
INSERT OR REPLACE INTO Medicare.tbMedRemovedClaim (IDNum, Removal, RemovedBy, RemovedOn)
SELECT trim(substr(rtrim(Action), 15)), 'Deleted', EmployeeID, LogDate FROM Medicare.tbMedLogs
WHERE rtrim(Action) LIKE 'Deleted claim _%' ORDER BY rowid;
