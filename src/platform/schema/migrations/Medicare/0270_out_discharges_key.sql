-- One stored date per position of a doctor's list: a save replaces the date at a position rather
-- than adding a second one. Older saves could leave two rows at one position; the later one is
-- what the clerk saved last and is kept.
DELETE FROM Medicare.tbMedicOutDischarges WHERE DocID IS NOT NULL AND rowid NOT IN (
    SELECT max(rowid) FROM Medicare.tbMedicOutDischarges GROUP BY IDNum, DocID, OrderNum);
DROP INDEX Medicare.ixMedicOutDischargesIDNum;
CREATE UNIQUE INDEX Medicare.uxMedicOutDischarges ON tbMedicOutDischarges (IDNum, DocID, OrderNum);
