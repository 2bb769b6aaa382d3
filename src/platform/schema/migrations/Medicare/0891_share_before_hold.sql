-- What a category's insurer share stood at before the save's slashing held it to what it left
-- eligible: kept beside the mark of what the share was worked out against, so that an item given
-- back at a later opening gives the share back (held to what is then eligible) where the window
-- cannot work the share out again from the rates. NULL where the share was not held, where the
-- clerk chose it and on every computation saved before this step: those are shown as stored.
ALTER TABLE Medicare.tbMedActual ADD COLUMN ShareBeforeHoldRoomBoard REAL;
ALTER TABLE Medicare.tbMedActual ADD COLUMN ShareBeforeHoldDrug REAL;
ALTER TABLE Medicare.tbMedActual ADD COLUMN ShareBeforeHoldOthers REAL;
ALTER TABLE Medicare.tbMedActual ADD COLUMN ShareBeforeHoldOR REAL;
