-- Build_File: the hospital system's reference files.

CREATE TABLE Build_File.tbcoBuildFileSetting (
    isAllowUserVerification INTEGER
);
