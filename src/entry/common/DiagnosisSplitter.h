#pragma once

#include <QString>

namespace entry {

// The rows of a diagnosis grid as the splitters see them: row 0 is the header, column 1 the
// diagnosis text, column 2 its ICD-10 code.
class DiagnosisRows {
  public:
    virtual ~DiagnosisRows() = default;
    virtual int rowCount() const = 0;
    // Rows gained are empty but for their number in column 0; rows lost go with their cells.
    virtual void setRowCount(int rows) = 0;
    virtual void setCell(int row, int column, const QString& text) = 0;
    virtual QString cell(int row, int column) const = 0;
    virtual void setCurrentRow(int row) = 0;
};

// The number of diagnoses in a final-diagnosis text that separates them with ";": "A; B;" holds 2,
// "A;;B" 3 (the second empty), an empty text none.
int diagnosisSegmentCount(const QString& text);

// Writes the diagnoses of the text into column 1 of rows 1, 2, ...; keeps at least five diagnosis
// rows and drops the rows past the last diagnosis when there are two or more.
void SplitDiagnosisText(const QString& text, DiagnosisRows& rows);

// The same for a text whose diagnoses end with their code in parentheses, "Pneumonia (J18.9)":
// the code goes to column 2. Answers whether the codes came with the text (the window's
// isCodedDiagnosis), starting from `coded`.
bool SplitDiagnosisWithCodes(const QString& text, DiagnosisRows& rows, bool coded);

// Puts the medical records' ICD codes, in their order, into column 2 of rows 1, 2, ..., giving the
// grid one row more where a code finds none. With joinRowBefore, a code whose row holds no
// diagnosis text joins the code of the row before (row 1 for the first code) after a blank.
void placeRecordsCodes(const QStringList& codes, DiagnosisRows& rows, bool joinRowBefore);

}  // namespace entry
