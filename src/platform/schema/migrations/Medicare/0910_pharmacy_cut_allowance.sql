-- A copy row the pharmacy cut keeps the allowance it held just before the cut: a billing clerk may
-- have allowed the line in part (over-medication), and the pharmacy's give-back puts back what he
-- allowed, not the whole bill of the line. NULL where the row held no allowance of its own (a row
-- made cut, or cut before this column was kept): the give-back then allows the bill.
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN QtyAllowedBeforeCut REAL;
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN AmountAllowedBeforeCut REAL;
