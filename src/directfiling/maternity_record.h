#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

// The maternity care package checklist of a claim and the 31 texts it is stored as.
namespace directfiling {

struct MaternityChecklist {
    QDate prenatalDate;  // an invalid date stands for none
    bool vitalSigns = false;
    bool ascertain = false;
    QDate lmpDate;
    QString menarcheAge;
    std::array<QString, 6> obstetricHist;  // G, P, then T, P, A, L
    std::array<bool, 9> obstetricRisk{};
    std::array<bool, 11> medSurgRisk{};
    QString admDiagnosis;
    bool benefitsAvailment = false;  // "Yes" chosen
    QDate expectedDeliveryDate;
    // Follow-up consultations 2 to 12. A visit date is kept as typed through its "##/##/##" mask,
    // empty for a blank one.
    std::array<QString, 11> visitDate, aog, weight, cr, rr, bp, temperature;
    QDateTime delivery;
    QString obstetricIndex, aogByLmp, deliveryManner, presentation, fetalOutcome, sex, birthWeight,
        apgarScore;
    QDate postpartumDate;
    QDateTime discharge;
    std::array<bool, 7> postpartumCare{};
    std::array<QString, 7> postpartumRemarks;
};

// The stored columns, in the order the save takes them after the claim number.
const QStringList& maternityColumns();

// The texts of the list boxes that hold ";", which would split their value when it is read back
// ("Weight 3"); empty when there is none.
QStringList maternityListProblems(const MaternityChecklist& m);

// The 31 texts of a checklist, in column order. Texts are trimmed; lists joined with ";".
QStringList packMaternity(const MaternityChecklist& m);

// A checklist from its 31 stored texts (a null text read as empty). Every value that reads back
// is taken; a value that does not (a date that is no date) leaves its control as it was in
// `into` and is named in the answer.
QStringList unpackMaternity(const QStringList& values, MaternityChecklist* into);

}  // namespace directfiling
