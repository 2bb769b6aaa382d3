-- A claim taken out of its transmittal by an older release kept the transmittal's number without
-- its tag, and lists printed it under that number as "Not transmitted". Taken out, a claim is in no
-- transmittal: the number it kept goes, once, as taking a claim out now takes it.
UPDATE Medicare.tbMedPatient
   SET TransmittalNum = NULL
 WHERE ifnull(TagTransmittal, 0) <> 1
   AND TransmittalNum IS NOT NULL;
