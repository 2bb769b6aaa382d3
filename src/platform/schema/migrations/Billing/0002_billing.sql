-- The share of a charge line that the hospital gave as a discount (senior citizen, employee,
-- charity), kept beside the line as the HMO shares are.
CREATE TABLE Billing.tbBillDiscountDetailed (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    ItemID TEXT COLLATE NOCASE,
    RevenueID TEXT COLLATE NOCASE,
    Discount REAL
);
CREATE INDEX Billing.ixDiscountDetailedIDNum ON tbBillDiscountDetailed (IDNum, ItemID);
