// Report codes of the first report window that print pages going with one claim: Claim Form 3
// (38), the partial Parts III and IV (44), the claim's attachments (45, 46, 48, 56, 60, 66) and the
// newer Parts of the claim form (61).
#include <QDate>
#include <stdexcept>

#include "SharedLookups.h"
#include "frmView.h"
#include "platform/db/Value.h"
#include "platform/report/Report.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"

namespace reportviewer {

void frmView::loadClaimForm3Old() {
    setWindowTitle(QStringLiteral("FORM 3"));
    report::Report& main = openTemplate(QStringLiteral("NewClaimForm3.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@IDNUM"), IdNum()}});
}

// Fills the partial Parts III and IV for one claim. Six values go in at every site; ZQ and QEL add
// six more about the stay and the account.
void frmView::loadPartialParts() {
    const QString site = shared::app().settings.SiteCode;
    const bool zq = site == QLatin1String("ZQ"), qel = site == QLatin1String("QEL");
    ConfinementInfo info;
    // The stay is read just for the two sites that print it; elsewhere info keeps its default
    // values. The condition must stay the same as the one around the extra values below, or those
    // defaults would be printed.
    if (zq || qel) info = readConfinementInfo();
    setWindowTitle(QStringLiteral("Form 3 and 4"));
    report::Report& main = openTemplate(QStringLiteral("PartialPart3And4.rpt"));
    setHeader(main);
    // The claim number goes in twice, as @STRIDNUM and as IDNUM, because values are matched to the
    // template by name.
    Values values{{QStringLiteral("@STRIDNUM"), IdNum()},
                  {QStringLiteral("@STRUSERID"), UserID()},
                  {QStringLiteral("PATIENTNAME"), PatientName()},
                  {QStringLiteral("IDNUM"), IdNum()},
                  {QStringLiteral("TOTALDEDUCTION"), TotalDeduction()},
                  {QStringLiteral("TOTALPF"), TotalPF()}};
    if (zq || qel) {
        values.emplace_back(QStringLiteral("HOSPNUMBER"), HospNum());
        values.emplace_back(QStringLiteral("ROOMID"), RoomID());
        values.emplace_back(QStringLiteral("ADMDATE"), info.admitted);
        values.emplace_back(QStringLiteral("DCRDATE"), info.discharged);
        values.emplace_back(QStringLiteral("CONFINEMENT"), info.confinement);
        // The template prints ACCOUNTNUM after "Account", at ZQ as at QEL and as the claim parts
        // of Form II pass it: the account the bill is charged to, never the confinement again.
        values.emplace_back(QStringLiteral("ACCOUNTNUM"), info.company);
    }
    fillByName(main, values);
}

// The code first selects caption, file and whether the hospital header is set, then the extra
// parameters. Codes 45, 56 and 60 need the claim number alone.
void frmView::loadClaimAttachment(int code) {
    struct Attachment {
        const char* caption;
        const char* file;
        bool header;
    };
    Attachment a{};
    switch (code) {
        case 45:
            a = {"Final Diagnosis", "NewClaimDiagnosis.rpt", true};
            break;
        case 46:
            a = {"Final Diagnosis", "NewClaimServices.rpt", true};
            break;
        case 48:
            a = {"Final Diagnosis", "NewClaimDischarges.rpt", true};
            break;
        case 56:
            a = {"Doctors Services Performed", "NewClaimServicePerformed.rpt", true};
            break;
        case 60:
            a = {"PHARMACY CHARGES", "CompensableDrugsbyPatient.rpt", true};
            break;
        default:
            // Meant for code 66. Any other code would open this template too, but without the user
            // and patient values, which are tied to 66 below.
            a = {"Medicare Items", "MedicareItemsDetailed.rpt", false};
            break;
    }
    setWindowTitle(QString::fromLatin1(a.caption));
    report::Report& main = openTemplate(QString::fromLatin1(a.file));
    if (a.header) setHeader(main);
    Values values{{QStringLiteral("@IDNUM"), IdNum()}};
    // The doctor for code 46 comes from the CompanyID property, while code 48 takes it from
    // DoctorID and names the parameter @DOCID. The caller has to fill the property that belongs to
    // the code.
    if (code == 46) values.emplace_back(QStringLiteral("@DOCTORID"), CompanyID());
    if (code == 48) {
        // These two names carry no @, unlike the period parameters of other reports; the spelling
        // has to match the template.
        values.emplace_back(QStringLiteral("STARTDATE"), StartDate());
        values.emplace_back(QStringLiteral("ENDDATE"), EndDate());
        values.emplace_back(QStringLiteral("@DOCID"), DoctorID());
    }
    if (code == 66) {
        values.emplace_back(QStringLiteral("@USERID"), UserID());
        values.emplace_back(QStringLiteral("PATIENTNAME"), PatientName());
        values.emplace_back(QStringLiteral("IDNUM"), IdNum());
    }
    fillByName(main, values);
}

// Chooses between the older and newer layouts by the claim's admission date, which is looked up
// here and not taken from the request.
void frmView::loadNewerClaimParts() {
    const QString admText = shared::GetAdmissionDate(IdNum()).trimmed();
    const QDate admitted = db::parseDateTime(admText).date();
    // Without a date the layout cannot be chosen, so the load stops here, before the caption or a
    // template is touched.
    if (!admitted.isValid())
        throw std::runtime_error(
            QStringLiteral("The admission date of claim %1 cannot be found.").arg(IdNum()).toStdString());
    const auto& settings = shared::app().settings;
    // The comparison is strict: with an implementation date of 1 January, a patient admitted on 31
    // December gets Part3And4New.rpt and one admitted on 1 January gets the newer parts. If no
    // valid date is set, every claim takes the newer branch.
    const bool beforeForms =
        settings.FormsImplementationDate.isValid() && admitted < settings.FormsImplementationDate.date();
    // Only KELV distinguishes claims by package. In the choice below the || binds tighter than the
    // ?:, so other sites get Part2And3.rpt without a package lookup, and a KELV claim without a
    // package gets Part2And3_OLD.rpt.
    const bool kelv = settings.SiteCode == QLatin1String("KELV");
    QString file;
    if (beforeForms) {
        setWindowTitle(QStringLiteral("Form 3 and 4"));
        file = QStringLiteral("Part3And4New.rpt");
    } else {
        setWindowTitle(QStringLiteral("Form 2 and 3"));
        // The layout follows the package of the claim requested.
        file = !kelv || shared::HasPackage(IdNum()) ? QStringLiteral("Part2And3.rpt")
                                                    : QStringLiteral("Part2And3_OLD.rpt");
    }
    report::Report& main = openTemplate(file);
    setHeader(main);
    Values values{{QStringLiteral("@STRIDNUM"), IdNum()},
                  {QStringLiteral("@STRUSERID"), UserID()},
                  {QStringLiteral("PATIENTNAME"), PatientName()},
                  {QStringLiteral("IDNUM"), IdNum()},
                  {QStringLiteral("TOTALDEDUCTION"), TotalDeduction()},
                  {QStringLiteral("TOTALPF"), TotalPF()}};
    // The signatory's name and position go to both newer layouts at KELV, with or without a
    // package; other sites and the older form get the six values above.
    if (kelv && !beforeForms) {
        values.emplace_back(QStringLiteral("SIGNATORY"), lookups::SignatoryName());
        values.emplace_back(QStringLiteral("CAPACITY"), lookups::SignatoryPosition());
    }
    fillByName(main, values);
}

}  // namespace reportviewer
