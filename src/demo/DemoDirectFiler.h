#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>
#include <array>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace demo {

// What the clerk types into the direct-filing window for one direct filer, and the window's choices.
struct TypedDirectFiler {
    QString lastName, firstName, middleName, sex, memberNumber, relationship, clerk;
    QString street, barangay, zipCode, admittingDiagnosis;  // the admitting one: the first final one when empty
    int memberType = 1;  // the position in the member-type list, from 1
    QDateTime admitted;
    QDateTime discharged;  // invalid: a stay not yet ended, stored without a discharge
    QString condition;     // "D", "E" or none chosen
    bool tbDots = false;
    int category = -1;  // the transmittal category option chosen (0 to 2), -1 none
    std::vector<std::pair<QString, QString>> diagnoses;  // text and code, the grid's five rows at most
    std::array<double, 5> actual{}, hospitalClaim{}, patientClaim{};
    struct Doctor {
        QString code, services;
        double actual = 0, insurer = 0, patient = 0;
    };
    std::vector<std::pair<QChar, Doctor>> doctors;  // by the grid's kinds: 'P', 'S', 'A', in row order
};

// The direct-filing window's save of a new direct filer as the clerk typed it, with the rules the
// window holds its entries to; the program's context must stand over the connection
// (StoresOnTheDemo) with the doctor search connected. Answers the number filed. Throws
// db::DbError where the window would refuse the entries (DemoDirectFiling.cpp).
QString saveDemoDirectFiler(db::Connection& conn, const TypedDirectFiler& t);

}  // namespace demo
