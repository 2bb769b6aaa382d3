// Rows of a data folder made by an older release that kept a purged claim's debit: the debit of
// each claim it purged in February 2014, without the stay kind, filing and doctors' fees the
// registers count (that release kept none of them).

#pragma once

namespace older_release_rows {

inline const char* const kPurgedDebitsOf2014 = R"(
    INSERT INTO Medicare.tbMedPurgedClaim (IDNum, Discharged, MemberType, PatientName, ClaimCentavos, PurgedBy,
                                           PurgedOn) VALUES
        ('1002', '2014-02-20 10:00:00', '1', 'SANTOS, PEDRO', 240000, 'SUPER1', '2014-06-01 09:00:00'),
        ('2002B', '2014-02-07 15:00:00', '2', 'TAN, JOSE', 50000, 'SUPER1', '2014-06-01 09:00:00'),
        ('3001D', '2014-02-25 00:00:00', '1', 'REYES, ANA', 306000, 'SUPER1', '2014-06-01 09:00:00');
)";

}  // namespace older_release_rows
