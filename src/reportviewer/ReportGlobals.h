#pragma once

#include <memory>

namespace report {
class Report;
}

namespace reportviewer {

// The report a caller leaves for the bare viewer windows to show; they release it when they close.
std::shared_ptr<report::Report>& ViewerReport();

// The claim Form II report the Form II print prepared; every report window releases it when it
// closes, whichever report it showed.
std::shared_ptr<report::Report>& Form2Report();

}  // namespace reportviewer
