-- What each category's insurer share was worked out against when the computation was saved: what
-- the saving clerk's slashing left eligible of the category (its bill where it was not slashed).
-- The computation window works a share out again at its next opening where that slashing has
-- changed since (an item given back after the save), as it does on a return from the slashing
-- window, so that the claim never keeps a share cut by a slashing no longer standing. NULL where the
-- clerk chose the share himself (it stays as he typed it), and on every computation saved before
-- this step: those are shown as stored.
ALTER TABLE Medicare.tbMedActual ADD COLUMN ShareBasisRoomBoard REAL;
ALTER TABLE Medicare.tbMedActual ADD COLUMN ShareBasisDrug REAL;
ALTER TABLE Medicare.tbMedActual ADD COLUMN ShareBasisOthers REAL;
ALTER TABLE Medicare.tbMedActual ADD COLUMN ShareBasisOR REAL;
