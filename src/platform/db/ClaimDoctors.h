#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "Recordset.h"

// The one rule by which every save takes a doctor off a claim (the computation's save of every
// generation, the claim record's save of claim entry and direct filing, the entry's extra
// physicians and cardiologists): a doctor's row on the claim (Medicare.tbMedDoctors) also holds
// what was paid him, and the receipt's use is read from it. So a doctor with a recorded payment (an
// OR number or an amount) stays on the claim, whoever takes him off; any other goes.
namespace db {

class Connection;

// A doctor a save was asked to take off but kept, for the clerk to be told.
struct PaidDoctorKept {
    QString code;
    QString name;  // "LAST, FIRST" from the doctors' file; empty when he is not on file
    QString orNumber;
    double payment = 0;
};

// Takes the doctor with code `docCode` off claim `idNum`, unless a payment is recorded on his row:
// then the row stays as it is and he is added to `kept`. A doctor taken off takes his out-patient
// service dates on the claim (Medicare.tbMedicOutDischarges) with him; a kept one keeps them.
// Answers whether the row went (false too when the claim has no such doctor). Runs on the
// caller's connection, in its transaction.
bool takeDoctorOffClaim(Connection& c, const QString& idNum, const QString& docCode,
                        std::vector<PaidDoctorKept>& kept, const QString& where);

// A place on a claim holds one doctor: a type such as "S", "P2" or "C3", and who a save puts
// there (empty: nobody).
struct DoctorPlace {
    QString type;
    QString code;
};

// A doctor kept for his payment keeps his place too: refuses (throws DbError, naming him, his
// amount and OR) a save that puts doctor `code` in place `type` of claim `idNum` while a paid
// doctor other than him stands there and is not among `stillPlaced` (the doctors the same save
// puts elsewhere on the claim, who are on their way out of that place). Call it after the save
// has taken off the doctors it takes off.
void refuseTakingAPaidDoctorsPlace(Connection& c, const QString& idNum, const QString& type,
                                   const QString& code, const QStringList& stillPlaced, const QString& where);

// The same rule asked before a save, so that a window can refuse it before anything is stored or
// a supervisor signs it off: what the clerk is told when a save that puts the doctors `places` on
// claim `idNum` would put one in the place of a paid doctor, `stillOnClaim` being every doctor the
// save leaves on the claim (those it places and those it keeps where they stand); empty when none
// would.
QString paidPlaceTakenRefusal(Connection& c, const QString& idNum, const std::vector<DoctorPlace>& places,
                              const QStringList& stillOnClaim, const QString& where);

// A doctor's insurer accreditation number on a claim, as SQL over his claim row aliased `claimDoctor`
// (Medicare.tbMedDoctors) and his doctors' file row aliased `doctorFile` (Build_File.tbcoDoctor):
// the number his claim keeps, else his file's, else empty text. A blank kept on the claim is no
// number: an untouched save of a doctor without one stores a blank, and the number entered in his
// file afterwards is the one to send. Form II prints it, the eClaims file
// sends it and the windows show it: every reader of it reads this one rule.
QString doctorAccreditationSql(const QString& claimDoctor, const QString& doctorFile);

// The kept doctors as the procedures that take doctors off answer them (DocCode, DoctorName,
// OrNumber, Payment), and back.
Recordset paidDoctorsKeptRows(const std::vector<PaidDoctorKept>& kept);
std::vector<PaidDoctorKept> paidDoctorsKeptFrom(const Recordset& rows);

}  // namespace db
