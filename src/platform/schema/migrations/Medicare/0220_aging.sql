-- The aging reports find the direct filers' claims of a period by their discharge.
CREATE INDEX Medicare.ixMedPatientAgingDcrDate ON tbMedPatient (DcrDate);
