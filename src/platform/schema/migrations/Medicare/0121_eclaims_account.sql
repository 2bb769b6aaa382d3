-- The hospital's account with the insurer's electronic claims system, sent in every eClaims file.
ALTER TABLE Medicare.tbMedHospital ADD COLUMN eClaimsUserName TEXT;
ALTER TABLE Medicare.tbMedHospital ADD COLUMN eClaimsPassword TEXT;
ALTER TABLE Medicare.tbMedHospital ADD COLUMN HospitalEmail TEXT;
