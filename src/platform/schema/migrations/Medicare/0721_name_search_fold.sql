-- A list searched by a patient's name finds him by the letters of Filipino and Spanish names that
-- the search box upper-cases, whatever the case they are stored in ("Muñoz", "dela Peña" by
-- "MUÑOZ", "DELA PEÑA"): SQLite's NOCASE folds only A to Z, so a search text with one of these
-- letters compares the name with its small ñ, á, é, í, ó, ú, ü, à, è, ì, ò and ù turned to
-- capitals by replace(), indexed here in that very form. Only SQLite's own functions: any SQLite
-- client keeps these indexes. The expression must stay exactly the one the list statements use
-- (db::nameSearchFoldSql).
CREATE INDEX Medicare.ixMedPatientClaimNameFolded ON tbMedPatient ((replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(trim(ifnull(LastName, '')) || CASE WHEN trim(ifnull(LastName, '')) = '' OR trim(trim(ifnull(FirstName, '')) || ' ' || trim(ifnull(MiddleName, ''))) = '' THEN '' ELSE ', ' END || trim(trim(ifnull(FirstName, '')) || ' ' || trim(ifnull(MiddleName, ''))), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü'), 'à', 'À'), 'è', 'È'), 'ì', 'Ì'), 'ò', 'Ò'), 'ù', 'Ù')) COLLATE NOCASE);
