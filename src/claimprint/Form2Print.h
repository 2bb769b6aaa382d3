#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace report {
class Report;
}

namespace claimprint {

// Prints the claim Form II of a claim: FormType 1 to 12 (the template by type and the
// implementation dates), HideDoctor -1 to hide the doctors or 0. Each copy is shown in the
// Form II viewer, then the prints that follow Form II run in order. A claim the record cannot
// load prints nothing. A failure is shown to the clerk and ends the run.
void PrintClaimForm2(const QString& IdNum, int FormType, int HideDoctor);
// Prints a blank claim form, 1 to 5. A failure is shown to the clerk.
void PrintBlankForm(int which);

// The same, throwing what fails (PrintError, report::ReportError, db::DbError) to the caller.
void runPrintClaimForm2(const QString& IdNum, int FormType, int HideDoctor);
void runPrintBlankForm(int which);

// The template of a form type for a claim admitted on a date, today being the server date;
// a type outside 1 to 12 throws PrintError.
QString form2TemplateFor(int FormType, const QDate& today, const QDate& admission);
QString blankFormTemplate(int which);

// Opens a template of the program's Reports folder as the Form II report.
report::Report& openForm2Template(const QString& fileName);
// The tracking number as barcode text at position 109, and the template's Options formula from
// the clerk's "print tracking number" setting.
void applyTrackingNumber(report::Report& report, const QString& IdNum);
// Whether the clerk asked to print the tracking number (registry value "printTrackingNumberForm2").
bool printTrackingNumberSetting();
// Position 85 and isHospitalClaim: from the saved computation, or asked.
void fillHospitalClaim(report::Report& report, const QString& IdNum);
// Shows the prepared report in the Form II viewer.
void showForm2Viewer(int whatReport, const QString& IdNum, const QString& index);

// Where the print reaches into other windows; each is one function the program wires at start.
struct Form2Links {
    // Closes the case-rate claim-entry window (its "&Close" button).
    std::function<void()> closeEntryWindow = [] {};
    // Prints Parts III and IV of a claim in the case-rate format.
    std::function<void(const QString& IdNum)> printCaseRateParts;
};
Form2Links& form2Links();

// The follow-up prints of a page, shared by the print run and the page chooser.
struct FollowUps {
    QString IdNum;
    QDate admission;
    bool caseRateParts = false;  // Parts III and IV in the case-rate format
    bool blankPart4 = false;     // the blank Part IV sheet
    bool partV = false;          // Part V
    bool diagnosisPage = false;  // the final diagnoses that do not fit on Form II
    int page = 1;                // the page printed (site KELV's second diagnosis sheet)
    bool hideDoctor = false;
    bool incrementCount = true;  // site KELV: add 1 to the print count (the run) or set it to 1
};
void runFollowUps(const FollowUps& f);

}  // namespace claimprint
