-- Every cancellation of a member's Form 1 and every taking back of one, with its reason, who
-- did it and when by the server's clock; rows are only ever added.
CREATE TABLE Medicare.tbMedForm1Cancellation (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    Cancelled TEXT NOT NULL,            -- "1" cancelled, "0" taken back
    Remarks TEXT,
    EmployeeCode TEXT COLLATE RTRIM,
    ActionDate TEXT NOT NULL
);
CREATE INDEX Medicare.ixMedForm1CancellationIDNum ON tbMedForm1Cancellation (IDNum, ActionDate);

-- The quality-objective record keeps a Form 1's cancellation: its reason and "1" or "0".
ALTER TABLE Medicare.tbMedQualityObjective ADD COLUMN Remarks TEXT;
ALTER TABLE Medicare.tbMedQualityObjective ADD COLUMN CancelForm1 TEXT;
