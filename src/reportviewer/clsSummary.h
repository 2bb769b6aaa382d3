#pragma once

#include <QString>

namespace reportviewer {

// The month's summary of activities as the summary window hands it to the report (code 35): plain
// texts, stored as given. One shared record for the run of the program.
class clsSummary {
  public:
#define SUMMARY_TEXT(Name)                                    \
    QString Name() const { return Name##_; }                  \
    void set##Name(const QString& value) { Name##_ = value; } \
                                                              \
  private:                                                    \
    QString Name##_;                                          \
                                                              \
  public:
    SUMMARY_TEXT(TotalDischarges)
    SUMMARY_TEXT(NHIP)
    SUMMARY_TEXT(Director)
    SUMMARY_TEXT(Remaining)
    SUMMARY_TEXT(Discharged)
    SUMMARY_TEXT(PRD)
    SUMMARY_TEXT(PRM)
    SUMMARY_TEXT(IM)
    SUMMARY_TEXT(ID)
    SUMMARY_TEXT(OT)
    SUMMARY_TEXT(OWD)
    SUMMARY_TEXT(OWM)
    SUMMARY_TEXT(OFD)
    SUMMARY_TEXT(OFM)
    SUMMARY_TEXT(SD)
    SUMMARY_TEXT(SM)
    SUMMARY_TEXT(PD)
    SUMMARY_TEXT(PM)
    SUMMARY_TEXT(GD)
    SUMMARY_TEXT(GM)
    SUMMARY_TEXT(Admitted)
    SUMMARY_TEXT(PrevMonth)
    SUMMARY_TEXT(Month)
#undef SUMMARY_TEXT
};

// The program's one summary record, made on first use.
clsSummary& Summary();

}  // namespace reportviewer
