-- The hospital's charge items by department and their insurer classification.

-- One billable item of a department. Department is the classification's department code:
-- "CT" CT-scan, "INV" drugs and supplies (ItemKind "D" drug, "S" supply), "HS" heart station,
-- "LB" laboratory, "NU" nuclear medicine, "PT" physical therapy, "PA" respiratory, "XR" x-ray,
-- "US" ultrasound, "OT" other revenue items (their section in tbcoOtherRevenue), "RC" revenue
-- centres (ItemCode is the RevenueID). RevenueID and ItemCode are what a bill line names
-- (Billing tbBillDailyBill.RevenueID, ItemID).
-- The classification: Medicare "M" (an insurer item), "N" (not), null (never classified);
-- MedicareType "1" room and board, "2" drugs, "3" others, "4" operating room;
-- MedicareCategory "A" x-ray/laboratory, "B" supplies, "C" miscellaneous, "D" the fourth.
CREATE TABLE Build_File.tbcoChargeItem (
    Department TEXT COLLATE RTRIM NOT NULL,
    ItemCode TEXT COLLATE RTRIM NOT NULL,
    Description TEXT,
    RevenueID TEXT COLLATE RTRIM,
    ItemKind TEXT,
    GenericName TEXT,
    Medicare TEXT,
    MedicareType TEXT,
    MedicareCategory TEXT,
    PRIMARY KEY (Department, ItemCode)
);
CREATE INDEX Build_File.ixChargeItemRevenue ON tbcoChargeItem (RevenueID, ItemCode);

-- The other revenue items' sections: SectionID is the billing section ("OR" operating room,
-- "ER", "HD" ...), OtherSectionID "EQ" marks an equipment item. NM_Compensable "Y"/"N" marks an
-- equipment item that is compensable though not an insurer item.
CREATE TABLE Build_File.tbcoOtherRevenue (
    OtherRevenueID TEXT COLLATE RTRIM NOT NULL PRIMARY KEY,
    Description TEXT,
    SectionID TEXT COLLATE RTRIM,
    OtherSectionID TEXT COLLATE RTRIM,
    NM_Compensable TEXT
);
