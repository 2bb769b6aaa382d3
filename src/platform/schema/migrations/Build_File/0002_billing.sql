-- The companies, HMOs and government offices whose accounts the hospital charges bills to
-- (Patient_Data.tbPatient.AccountNum). A patient who pays alone has no account here.
CREATE TABLE Build_File.tbcoCompany (
    AccountNum TEXT COLLATE NOCASE PRIMARY KEY,
    Company TEXT
);
