#pragma once

#include <QString>

namespace hospital {

class UserSession;

// The hospital system's examination results viewer: made anew for each request, told the
// admission, the signed-in session and the patient's hospital number, then shown. It reads the
// session's databases and writes nothing.
class ExamResultsViewer {
  public:
    QString mvarIDNum;
    UserSession* user = nullptr;
    // The patient's hospital number as the caller looked it up; the admission's own record
    // names the patient the window shows.
    QString mvarHospNum;

    // Shows the viewer's window modal for mvarIDNum. Throws db::DbError when there is no
    // signed-in session to read from or its databases cannot be read.
    void ShowForm();
};

}  // namespace hospital
