// Report code 14 of the third report window: the waivers of a direct filer's claim.

#include "frmView3.h"

namespace reportviewer {

// The report type, 1 to 4, selects the row at type - 1: type 3 takes kinds[2], the CAPD caption
// and WaiverCAPD.rpt.
void frmView3::loadWaiver() {
    struct Kind {
        const char* caption;
        const char* file;
    };
    static const Kind kinds[4] = {{"CONFINEMENT WAIVER", "WaiverConfinement.rpt"},
                                  {"CHEMOTHERAPY WAIVER", "WaiverCHEMO.rpt"},
                                  {"CAPD WAIVER", "WaiverCAPD.rpt"},
                                  {"OPD WAIVER", "WaiverOPD.rpt"}};
    const int type = ReportType();
    // Keeps the index inside the table. It stands before the caption and the template, so an
    // unknown type leaves both as they were.
    if (type < 1 || type > 4) return;
    const Kind& kind = kinds[type - 1];
    setWindowTitle(QLatin1String(kind.caption));
    report::Report& report = openTemplate(QLatin1String(kind.file));
    setHeader(report);
    Values values{{QStringLiteral("DATEHEADING"), dateHeading()},
                  {QStringLiteral("@STRIDNUM"), IdNum()},
                  {QStringLiteral("@WAIVERTYPE"), WaiverType()},
                  {QStringLiteral("@ISSINGLEOR"), isSingleOR()},
                  {QStringLiteral("AMOUNTVARIOUSOR"), AmountVariousOR()},
                  {QStringLiteral("REFNUM"), RefNum()},
                  {QStringLiteral("TRANSDATE"), TransDate()}};
    // The session goes in for CAPD alone and the examination name for OPD alone; the seven values
    // above go to all four waivers. A new row in the table also needs the range check widened.
    if (type == 3) values.push_back({QStringLiteral("SESSION"), Session()});
    if (type == 4) values.push_back({QStringLiteral("EXAMNAMEVARIOUS"), ExamNameVarious()});
    fillByName(report, values);
}

}  // namespace reportviewer
