-- The date the billing section closed the patient's bill; null while it is open.
ALTER TABLE Patient_Data.tbPatient ADD COLUMN BillingDate TEXT;
ALTER TABLE Patient_Data.tbOutPatient ADD COLUMN BillingDate TEXT;
