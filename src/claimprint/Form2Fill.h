#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace report {
class Report;
}

namespace claimprint {

// A print that cannot go on, with the message the clerk is shown.
class PrintError : public std::runtime_error {
  public:
    explicit PrintError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

  private:
    QString message_;
};

// Gives the parameter at a 1-based position of a Form II template its value; a template with
// fewer parameters throws report::ReportError naming the file.
void setPosition(report::Report& report, int position, const QVariant& value);

// The claim's admission date, read for the claim in hand; a claim without a readable one throws
// PrintError ("The admission date of claim <number> cannot be found.").
QDate form2AdmissionDate(const QString& IdNum);
// The claim's generation by its admission date against the hospital's implementation dates.
bool isFromFormsDate(const QDate& admission);
bool isFromCaseRateDate(const QDate& admission);

// The doctor rows of a copy: the index-th physician, surgeon and anaesthesiologist of the claim
// record (index from 1), "n/a" where there is none. Run in this order; the physician row first
// clears Form2ServicesAttached.
void FillForm2PhysicianRow(report::Report& report, int index);
void FillForm2SurgeonRow(report::Report& report, int index);
void FillForm2AnesthesiologistRow(report::Report& report, int index);
// The index-th cardiologist of the claim into positions 101 to 107 (second-generation forms).
void FillForm2CardiologistRow(report::Report& report, int index, const QString& IdNum);
// The claim's confinement information into positions 110 to 153 (case-rate forms); no row sets
// nothing.
void LoadForm2ConfinementInfo(report::Report& report, const QString& IdNum);

// Every other position of the form from the loaded claim: 1 to 51, and with newFormat the
// diagnosis table, case-rate codes, membership and the generation's and site's extras.
void LoadForm2Fields(report::Report& report, bool newFormat, bool hideDoctor);

// A date box of the form, "MM/dd/yyyy": empty for none, and for 01/01/1900 or earlier, which the
// older tools wrote for none.
QString formDateText(const QDateTime& date);
// The date a doctor's service prints with: "n/a" for none or one on or before 01/01/1900.
QString doctorDateText(const QDateTime& date);
// A diagnosis's date of operation, typed as free text: a text that reads as a date prints as
// "MM/dd/yyyy" whatever form it was stored in (empty for the blank date); any other text as typed.
QString operationDateText(const QString& stored);

}  // namespace claimprint
