-- The admission module's packages (a newborn package, a maternity package ...), which the
-- hospital's settings name by code.
CREATE TABLE Patient_Data.tbAdmPackage (
    PackageID TEXT COLLATE NOCASE PRIMARY KEY,
    Description TEXT COLLATE NOCASE
);
