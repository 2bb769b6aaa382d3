-- The laboratory exams of the hospital's catalogue; MedicareType "2" marks a blood bag.
CREATE TABLE Build_File.tbCoLabExam (
    LabExamID TEXT COLLATE RTRIM PRIMARY KEY,
    Description TEXT,
    MedicareType TEXT
);
