#pragma once

#include "DemoHospital.h"

namespace demo {

// The reference data over the claims already written: case-rate codes and further packages,
// the RVS tree, signatories, the departments' charge items and their classification, and what
// medical records coded for the admissions (DemoReference.cpp).
void writeDemoReference(db::Connection& conn, const DemoOptions& options);

}  // namespace demo
