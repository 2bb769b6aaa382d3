#pragma once

#include "Component.h"

namespace hospital {

// The ICD-10 code the last validation found.
struct ICDCodeInfo {
    QString ICDCode;
    QString Description;
};

// The hospital system's ICD-10 code search over the case-rate catalogue.
class DiagnosisCodeFinder : public Component {
  public:
    // With a code: true when the catalogue knows it. With an empty code: shows the catalogue to
    // pick from; true when a code was picked. clsICD then holds the code and its description.
    // `kind` names what is searched ("Diagnosis").
    bool ValidateICDCode(db::Connection& connection, const QString& kind, const QString& code);
    ICDCodeInfo clsICD;
};

}  // namespace hospital
