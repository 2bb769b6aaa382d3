-- The case types of the sites that transmit by case type stand in the order the transmittal
-- windows read them: first the claims without an operation, then those with one, then the
-- member-type 5 claims with an operation and no package. A database that still holds the four
-- types first installed gets the three in that order; a hospital's own list is left as it is.
CREATE TEMP TABLE FirstCaseTypes AS
SELECT (SELECT group_concat(Code || '=' || ifnull(Name, ''), '|') FROM
          (SELECT Code, Name FROM Medicare.tbCaseType ORDER BY rowid)) =
       '1=With Operation|2=With Operation (Non-Member)|3=Medical|4=Medical (Non-Member)' AS Found;

UPDATE Medicare.tbCaseType
   SET Name = CASE Code WHEN '1' THEN 'Medical' WHEN '2' THEN 'Surgical'
                        ELSE 'Surgical (Member Type 5, No Package)' END
 WHERE Code IN ('1', '2', '3') AND (SELECT Found FROM temp.FirstCaseTypes) = 1;

DELETE FROM Medicare.tbCaseType WHERE Code = '4' AND (SELECT Found FROM temp.FirstCaseTypes) = 1;

DROP TABLE temp.FirstCaseTypes;
