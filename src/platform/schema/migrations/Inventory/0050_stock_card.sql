-- The inventory stock card: every issue of an item to a patient's account.
CREATE TABLE Inventory.TBINVSTOCKCARD (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    TransDate TEXT,
    RefNum TEXT COLLATE RTRIM,
    RevenueID TEXT COLLATE RTRIM,
    LocationID TEXT COLLATE RTRIM,
    ItemID TEXT COLLATE RTRIM,
    Quantity REAL,
    PackageID TEXT COLLATE RTRIM,
    Status TEXT
);
CREATE INDEX Inventory.ixStockCardIDNum ON TBINVSTOCKCARD (IDNum);
