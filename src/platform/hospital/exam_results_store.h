#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

// What the examination results viewer reads: the admission with its patient, and the
// examinations billed on it with the result reported for each.
namespace hospital::exam_results {

struct Admission {
    QString idNum;
    QString hospNum;
    QString patientName;  // "LAST, FIRST MIDDLE"
    QString admitted;     // MM/dd/yyyy hh:mm AP, or empty
    QString discharged;   // the same; empty while the patient is still confined
    bool outPatient = false;
};

struct Examination {
    QString date;         // MM/dd/yyyy of the charge line
    QString examination;  // the listing's description, else the item code
    QString department;   // the revenue centre's name, else its code
    QString result;       // empty when no result is on file
};

// The in-patient admission or out-patient registration of that number (blanks around it do not
// count); none when neither is on file.
std::optional<Admission> admission(db::Connection& c, const QString& idNum);

// The charge lines of the admission's bill whose item the billing department lists as an
// examination, by date and name; a credit line is not an examination. The result is the latest
// one reported for the line.
std::vector<Examination> examinations(db::Connection& c, const Admission& admission);

}  // namespace hospital::exam_results
