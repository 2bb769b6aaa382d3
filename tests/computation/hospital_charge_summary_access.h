#pragma once

#include "shared/HospitalComponents.h"

namespace computation_test {

// The claim record's charge summary, its component connected to the test's hospital.
inline hospital::ClaimChargeSummary& chargeSummary() {
    auto& record = shared::ClaimRecord();
    if (!record.isConnected()) record.Connect(shared::app().db().connectionString());
    return record.ChargeSummary;
}

}  // namespace computation_test
