-- Direct filers' claims are numbered by the program: the last number given out, one row. A new
-- claim takes the next number above both this and every direct filer's claim already on file.
CREATE TABLE Medicare.tbMedDirectCounter (
    LastNumber INTEGER NOT NULL
);
INSERT INTO Medicare.tbMedDirectCounter (LastNumber) VALUES (0);
