#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <stdexcept>

#include "platform/db/Recordset.h"

class QIODevice;

namespace transmittal {

// A value the eClaims file cannot carry, or a file that cannot be written: nothing was written.
class EClaimsError : public std::runtime_error {
  public:
    explicit EClaimsError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The 18-character eClaims transmittal number: the facility code, the date as yyyyMMdd and the
// file's running number zero-padded to four digits.
QString xmlFileNumber(const QDate& date, int xmlNum);

// The name suffix the eClaims file reports: the first of " JR", " SR", " III" and " II" found in
// the name (as written), without the blank; empty when none. The name itself is sent whole.
QString xmlNameSuffix(const QString& name);
// The suffix of a person: from the first name, else from the last name.
QString xmlPersonSuffix(const QString& firstName, const QString& lastName);

// The consumption block: "Y" (benefits enough) when either mark holds a value other than "ABC".
bool enoughBenefits(const db::Value& hci, const db::Value& pf);
// A case-rate row gives a second CASERATE line unless its second code is "1" or Null.
bool hasSecondCaseRate(const db::Value& secondCode);
// Actual charges less discount less the insurer's benefit, to the centavo, as plain decimal text
// without trailing zeros ("400", "12.5"); empty when any of the three is Null.
QString xmlTotalAmount(const db::Value& actual, const db::Value& discount, const db::Value& benefit);

// The sub-list of a claim: 1 diagnosis codes, 2 procedures, 3 professionals, 4 case rates, 6 drugs.
using SubListReader = std::function<db::Recordset(const QString& pxId, int listCode)>;

// Writes the whole eClaims document of a transmittal (one row per claim) to the device, UTF-8.
// Throws EClaimsError naming the claim and the attribute of a value XML cannot carry.
void writeEClaimsDocument(QIODevice& device, const QString& xmlNumber, const db::Recordset& claims,
                          const SubListReader& subList);

// Writes the Patient XML document of a transmittal's claims (one row per claim, with its eClaims
// account, transmittal number and the clinical, maternity and receipt columns), UTF-8. Lists 1 to 7
// of each claim give its codes, procedures, professionals, case rates, consultations, drugs and
// examinations. Throws EClaimsError as writeEClaimsDocument does.
void writePatientXmlDocument(QIODevice& device, const db::Recordset& claims, const SubListReader& subList);

// The insurer's address of the statement of account attached to every claim.
extern const char* const kEClaimsDocumentUrl;

}  // namespace transmittal
