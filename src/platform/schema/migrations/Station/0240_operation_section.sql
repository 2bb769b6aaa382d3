-- The operating-room section (Build_File.tbCoSection) an operation was done in; the monthly
-- operations report is asked for one section. Older rows have none.
ALTER TABLE Station.tbORMasterFile ADD COLUMN SectionID TEXT COLLATE RTRIM;
