-- The user whose slashing a claim's stored computation stands on where it is not its saver's: the
-- posted slashing of another user the save read where the saver's own copy was older than that post.
-- Every reader of the claim's slashing reads that user's copy. Empty: the saver's (UserID).
ALTER TABLE Medicare.tbMedActual ADD COLUMN SlashingUserID TEXT COLLATE RTRIM;
