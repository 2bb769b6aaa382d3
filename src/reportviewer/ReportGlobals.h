#pragma once

#include <QString>
#include <functional>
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

// Asks the user for the footnotes of a claim's statement of account, given the claim's admission
// number, and returns the text to print. The program sets it when it starts (the footnotes dialog
// belongs to the claim printing); left unset, the statement prints the claim's stored footnotes.
std::function<QString(const QString& IdNum)>& SOAFooterPrompt();

// What the operating-room report (code 65) reads of the dialog that requested it: the chosen date
// ("MM/dd/yyyy") and operating-room section. The dialog sets it; unset, both are empty.
struct OperatingRoomChoice {
    QString ReportDate;
    QString SectionID;
};
std::function<OperatingRoomChoice()>& OperatingRoomReadback();

// The text of the general report dialog's Type list, which the unreceived-claims report (code 28
// of the first window) prints. The dialog sets it; unset, the text is empty.
std::function<QString()>& GeneralReportTypeReadback();

}  // namespace reportviewer
