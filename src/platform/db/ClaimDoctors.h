#pragma once

#include <QString>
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
// then the row stays as it is and he is added to `kept`. Answers whether the row went (false too
// when the claim has no such doctor). Runs on the caller's connection, in its transaction.
bool takeDoctorOffClaim(Connection& c, const QString& idNum, const QString& docCode,
                        std::vector<PaidDoctorKept>& kept, const QString& where);

// The kept doctors as the procedures that take doctors off answer them (DocCode, DoctorName,
// OrNumber, Payment), and back.
Recordset paidDoctorsKeptRows(const std::vector<PaidDoctorKept>& kept);
std::vector<PaidDoctorKept> paidDoctorsKeptFrom(const Recordset& rows);

}  // namespace db
