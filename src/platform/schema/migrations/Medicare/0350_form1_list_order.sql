-- The cancellation window lists every Form 1 newest first: in the order of this index its first
-- rows are read at once, without sorting every Form 1 on file.
CREATE INDEX Medicare.ixMedForm1Date ON tbMedForm1 (Form1date DESC, IDNum);
