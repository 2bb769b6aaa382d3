-- A list searched by a patient's name finds him whatever the case his name is stored in
-- ("McARTHUR" by "MCARTHUR"): the claim's name, in the form the lists show it, indexed without
-- regard to case. The expression must stay exactly the one the list statements use.
CREATE INDEX Medicare.ixMedPatientClaimNameNoCase ON tbMedPatient ((trim(ifnull(LastName, '')) || CASE WHEN trim(ifnull(LastName, '')) = '' OR trim(trim(ifnull(FirstName, '')) || ' ' || trim(ifnull(MiddleName, ''))) = '' THEN '' ELSE ', ' END || trim(trim(ifnull(FirstName, '')) || ' ' || trim(ifnull(MiddleName, '')))) COLLATE NOCASE);

-- The computations that no claim header names (saved before the claim's entry, or under a header
-- that names nobody) take their patient's name from the patient file. The computed list reads
-- them apart, and only when there are any: they are kept here, by the triggers below, so that
-- the list knows that at once instead of looking through every computation at each load.
CREATE TABLE Medicare.tbMedActualUnnamed (IDNum TEXT COLLATE RTRIM PRIMARY KEY);
INSERT INTO Medicare.tbMedActualUnnamed (IDNum)
    SELECT a.IDNum FROM Medicare.tbMedActual a WHERE NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient c
        WHERE c.IDNum = a.IDNum AND trim(ifnull(c.LastName, '') || ifnull(c.FirstName, '')) <> '');
-- A computation or a header added, renumbered, renamed or removed: its number is looked at again.
-- A later step that rebuilds either table must lay these triggers again.
CREATE TRIGGER Medicare.trMedActualUnnamedInsert AFTER INSERT ON tbMedActual BEGIN
    DELETE FROM tbMedActualUnnamed WHERE IDNum = NEW.IDNum;
    INSERT INTO tbMedActualUnnamed (IDNum) SELECT a.IDNum FROM tbMedActual a WHERE a.IDNum = NEW.IDNum
        AND NOT EXISTS (SELECT 1 FROM tbMedPatient c WHERE c.IDNum = a.IDNum
            AND trim(ifnull(c.LastName, '') || ifnull(c.FirstName, '')) <> '');
END;
CREATE TRIGGER Medicare.trMedActualUnnamedUpdate AFTER UPDATE OF IDNum ON tbMedActual BEGIN
    DELETE FROM tbMedActualUnnamed WHERE IDNum = OLD.IDNum;
    INSERT INTO tbMedActualUnnamed (IDNum) SELECT a.IDNum FROM tbMedActual a WHERE a.IDNum = OLD.IDNum
        AND NOT EXISTS (SELECT 1 FROM tbMedPatient c WHERE c.IDNum = a.IDNum
            AND trim(ifnull(c.LastName, '') || ifnull(c.FirstName, '')) <> '');
    DELETE FROM tbMedActualUnnamed WHERE IDNum = NEW.IDNum;
    INSERT INTO tbMedActualUnnamed (IDNum) SELECT a.IDNum FROM tbMedActual a WHERE a.IDNum = NEW.IDNum
        AND NOT EXISTS (SELECT 1 FROM tbMedPatient c WHERE c.IDNum = a.IDNum
            AND trim(ifnull(c.LastName, '') || ifnull(c.FirstName, '')) <> '');
END;
CREATE TRIGGER Medicare.trMedActualUnnamedDelete AFTER DELETE ON tbMedActual BEGIN
    DELETE FROM tbMedActualUnnamed WHERE IDNum = OLD.IDNum;
    INSERT INTO tbMedActualUnnamed (IDNum) SELECT a.IDNum FROM tbMedActual a WHERE a.IDNum = OLD.IDNum
        AND NOT EXISTS (SELECT 1 FROM tbMedPatient c WHERE c.IDNum = a.IDNum
            AND trim(ifnull(c.LastName, '') || ifnull(c.FirstName, '')) <> '');
END;
CREATE TRIGGER Medicare.trMedPatientUnnamedInsert AFTER INSERT ON tbMedPatient BEGIN
    DELETE FROM tbMedActualUnnamed WHERE IDNum = NEW.IDNum;
    INSERT INTO tbMedActualUnnamed (IDNum) SELECT a.IDNum FROM tbMedActual a WHERE a.IDNum = NEW.IDNum
        AND NOT EXISTS (SELECT 1 FROM tbMedPatient c WHERE c.IDNum = a.IDNum
            AND trim(ifnull(c.LastName, '') || ifnull(c.FirstName, '')) <> '');
END;
CREATE TRIGGER Medicare.trMedPatientUnnamedUpdate AFTER UPDATE OF IDNum, LastName, FirstName ON tbMedPatient BEGIN
    DELETE FROM tbMedActualUnnamed WHERE IDNum = OLD.IDNum;
    INSERT INTO tbMedActualUnnamed (IDNum) SELECT a.IDNum FROM tbMedActual a WHERE a.IDNum = OLD.IDNum
        AND NOT EXISTS (SELECT 1 FROM tbMedPatient c WHERE c.IDNum = a.IDNum
            AND trim(ifnull(c.LastName, '') || ifnull(c.FirstName, '')) <> '');
    DELETE FROM tbMedActualUnnamed WHERE IDNum = NEW.IDNum;
    INSERT INTO tbMedActualUnnamed (IDNum) SELECT a.IDNum FROM tbMedActual a WHERE a.IDNum = NEW.IDNum
        AND NOT EXISTS (SELECT 1 FROM tbMedPatient c WHERE c.IDNum = a.IDNum
            AND trim(ifnull(c.LastName, '') || ifnull(c.FirstName, '')) <> '');
END;
CREATE TRIGGER Medicare.trMedPatientUnnamedDelete AFTER DELETE ON tbMedPatient BEGIN
    DELETE FROM tbMedActualUnnamed WHERE IDNum = OLD.IDNum;
    INSERT INTO tbMedActualUnnamed (IDNum) SELECT a.IDNum FROM tbMedActual a WHERE a.IDNum = OLD.IDNum
        AND NOT EXISTS (SELECT 1 FROM tbMedPatient c WHERE c.IDNum = a.IDNum
            AND trim(ifnull(c.LastName, '') || ifnull(c.FirstName, '')) <> '');
END;
