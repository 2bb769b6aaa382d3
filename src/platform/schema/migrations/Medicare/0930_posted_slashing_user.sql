-- The user whose slashing a claim's stored computation stands on: the saver's own, or the
-- posted slashing of another user his save read where his own copy was older than that post.
-- Every reader of the claim's slashing reads that user's copy. A row saved before it reads its
-- saver (UserID).
ALTER TABLE Medicare.tbMedActual ADD COLUMN SlashingUserID TEXT COLLATE RTRIM;
