-- The operating room's record of operations: an admission listed here had an operation.
CREATE TABLE Station.tbORMasterFile (
    IdNum TEXT COLLATE RTRIM NOT NULL,
    OperationDate TEXT,
    Operation TEXT
);
CREATE INDEX Station.ixORMasterFileIdNum ON tbORMasterFile (IdNum);
