#pragma once

#include <QDate>
#include <QString>

namespace transmittal {

// What a transmittal letter (report code 3) is requested with, from the transmittal window or the
// batch window. The member type of the letter is selected in the member-type table first.
struct LetterRequest {
    int count = 0;
    bool caseTypeSite = false;
    QString caseTypeName;
    bool hemo = false;
    bool voluntary = false;
    bool hemoOption = false;   // the batch kind "Hemo" is chosen
    bool chemoOption = false;  // the batch kind "Chemo" is chosen
    bool outright = false;
    QString firstIdNum;
    QDate date;
    bool direct = false;
    bool tentative = false;  // a preview: no number, refiled mark, patient type or tracking flag
    bool refiled = false;
    QString transmittalNum;
    int patientType = 1;
    bool eClaims = false;
    bool withUserName = false;
    int reportOption = -1;
    bool withCaption = true;  // the list print leaves the caption as the viewer holds it
};

// Fills the first report window's letter request and shows it modal.
void showTransmittalLetter(const LetterRequest& request);

}  // namespace transmittal
