/*
 * Prints Form II for a claim, and blank forms, from report templates shown in modal viewers. A
 * claim print loads the claim record, refuses an impossible stay, picks a template by form type
 * and dates, fills and shows each copy, and then runs the follow-up reports. The filling code
 * reads the loaded record and the shared application state, so loading has to come first. One
 * shared slot holds the open template: opening fills it and closing the viewer empties it. The two
 * public entry points turn exceptions into message boxes, while the run functions let them
 * through.
 */
#include "Form2Print.h"

#include <QDir>
#include <QSettings>
#include <algorithm>

#include "Code128.h"
#include "Form2Claim.h"
#include "Form2Fill.h"
#include "Form2Lookups.h"
#include "frmForm2.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Value.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/report/Report.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmViewForm2.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"

namespace claimprint {

namespace {

// A setting without a valid date gives false, so an unset implementation date never makes a date
// count as earlier.
bool before(const QDate& d, const QDateTime& setting) { return setting.isValid() && d < setting.date(); }

void showError(const QString& text) { ui::msgBox(text, ui::Buttons::Ok, {}, ui::Icon::Critical); }

// PrintError derives from std::runtime_error, so it has to be caught ahead of std::exception for
// its own QString message to be used. The last handler decodes what() as UTF-8.
template <typename F>
void reporting(F&& f) {
    try {
        f();
    } catch (const PrintError& e) {
        showError(e.message());
    } catch (const report::ReportError& e) {
        showError(e.message());
    } catch (const db::DbError& e) {
        showError(e.describe());
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    }
}

void showView(reportviewer::frmView& view) { ui::showModal(view); }

// Parts III and IV in the case-rate format for a claim: its deduction and fee totals, then
// report 73 of the report window.
void defaultCaseRateParts(const QString& IdNum) {
    auto& view = reportviewer::frmView::instance();
    const db::Recordset rs =
        shared::app().db().call(QStringLiteral("Medic_GetDeductionAndPF"), {IdNum.trimmed()});
    // A zero total becomes empty text, the same as a missing row, so the report gets no "0.00".
    const auto amount = [&](const char* column) {
        if (rs.isEmpty()) return QString();
        const double v = rs[QLatin1String(column)].toDouble();
        return v == 0 ? QString() : shared::formatNumber(v, QStringLiteral("###,###,##0.00"));
    };
    view.setIdNum(IdNum);
    view.setUserID(shared::GetComputationUserID(IdNum));
    view.setPatientName(shared::GetPatientFullName(IdNum));
    view.setTotalDeduction(amount("TotalMedicare"));
    view.setTotalPF(amount("TotalPF"));
    view.setWhatReport(73);
    showView(view);
}

// The preprinted setting wins over everything else. The clerk is asked only when the number is not
// an admission number: Yes gives "4", while No gives the same "2" as an admission.
QString partVType(const QString& IdNum) {
    if (shared::app().state.form2.isPreprinted) return QStringLiteral("1");
    if (hospital::isAdmissionNumber(IdNum)) return QStringLiteral("2");
    return ui::msgBox(QStringLiteral("Do you want Preprinted Part 5?"), ui::Buttons::YesNo, {},
                      ui::Icon::Question) == ui::Answer::Yes
               ? QStringLiteral("4")
               : QStringLiteral("2");
}

// Fills one copy, going from general to specific. The physician row runs first because it clears
// Form2ServicesAttached, which runFollowUps reads later. The positions set after LoadForm2Fields
// come last so that their values stand if the same position was already filled.
void fillCopy(report::Report& r, const QString& IdNum, const QDate& admission, int formType, bool newFormat,
              bool hideDoctor, int page) {
    FillForm2PhysicianRow(r, 1);
    FillForm2SurgeonRow(r, 1);
    FillForm2AnesthesiologistRow(r, 1);
    // The case-rate test comes first, so an admission that meets both tests gets the confinement
    // information and neither the cardiologist row nor the tracking number.
    if (isFromCaseRateDate(admission)) {
        LoadForm2ConfinementInfo(r, IdNum);
    } else if (isFromFormsDate(admission)) {
        FillForm2CardiologistRow(r, 1, IdNum);
        applyTrackingNumber(r, IdNum);
    }
    LoadForm2Fields(r, newFormat, hideDoctor);
    if (formType == 5 || formType == 6) setPosition(r, 84, QString());
    if (formType == 3 || formType == 4) fillHospitalClaim(r, IdNum);
    if (!shared::atSite("QOR") && !shared::atSite("KELV") && !shared::atSite("QEL"))
        setPosition(r, 94, QStringLiteral("1"));
    // For these older forms at this site, 108 and 109 both get "1" here; the extra diagnosis form
    // in runFollowUps sets the same positions to its page and "2".
    if (shared::atSite("KELV") && !isFromFormsDate(admission)) {
        setPosition(r, 108, QStringLiteral("1"));
        setPosition(r, 109, QStringLiteral("1"));
    }
    // Set for case-rate forms only, since setPosition throws on a template with fewer parameters.
    if (isFromCaseRateDate(admission)) setPosition(r, 196, QString::number(page));
}

}  // namespace

// Returns the one shared object by reference, so a caller can replace either link for later
// prints. By default closing the entry window does nothing. runFollowUps calls closeEntryWindow
// without testing it, so it must stay callable; printCaseRateParts may be left empty.
Form2Links& form2Links() {
    static Form2Links links{[] {}, defaultCaseRateParts};
    return links;
}

// Two dates decide. While today is before the forms date, types 3 to 6 keep their first template
// whatever the admission. After that the admission chooses: type 3 gives NewClaimForm2ACR.rpt for
// a case-rate admission, NewClaimForm2.rpt for a forms-date one and NewClaimWithICD.rpt for an
// older one. The other types have a fixed template.
QString form2TemplateFor(int FormType, const QDate& today, const QDate& admission) {
    const auto& s = shared::app().settings;
    const bool todayBeforeForms = before(today, s.FormsImplementationDate);
    // Tested ahead of the forms date in printed(), because an admission that meets both must get
    // the case-rate template.
    const bool acr = isFromCaseRateDate(admission);
    const bool forms = isFromFormsDate(admission);
    const auto printed = [&](const char* first) {
        if (todayBeforeForms) return QString::fromLatin1(first);
        if (acr) return QStringLiteral("NewClaimForm2ACR.rpt");
        if (forms) return QStringLiteral("NewClaimForm2.rpt");
        return QString::fromLatin1(first);
    };
    const auto preprinted = [&](const char* first) {
        if (todayBeforeForms || !forms) return QString::fromLatin1(first);
        return QStringLiteral("NewClaimForm2_Preprinted.rpt");
    };
    switch (FormType) {
        case 1:
            return QStringLiteral("NewClaim.rpt");
        case 2:
            return QStringLiteral("NewClaim_Old.rpt");
        case 3:
            return printed("NewClaimWithICD.rpt");
        case 4:
            return preprinted("NewClaimWithICD_PrePrinted.rpt");
        case 5:
            return printed("NewClaimMaternity.rpt");
        case 6:
            return preprinted("NewClaimMaternity_Preprinted.rpt");
        case 7:
            return QStringLiteral("NewClaimTBDots.rpt");
        case 8:
            return QStringLiteral("NewClaimTBDotsPreprinted.rpt");
        case 9:
            return QStringLiteral("NewClaimForm2_Preprinted_2.rpt");
        case 10:
            return QStringLiteral("NewClaimForm2_2.rpt");
        case 11:
            return QStringLiteral("NewClaimForm2_Preprinted_3.rpt");
        case 12:
            return QStringLiteral("NewClaimForm2_3.rpt");
        default:
            throw PrintError(
                QStringLiteral("Form II has no form type %1; the form types are 1 to 12.").arg(FormType));
    }
}

QString blankFormTemplate(int which) {
    switch (which) {
        case 1:
            return QStringLiteral("BlankForm2.rpt");
        case 2:
            return QStringLiteral("NewClaimWithICDBlank.rpt");
        case 3:
            return QStringLiteral("BlankForm4.rpt");
        case 4:
            return QStringLiteral("Part4And5.rpt");
        case 5:
            return QStringLiteral("ClaimNewPart4.rpt");
        default:
            throw PrintError(
                QStringLiteral("There is no blank form %1; the blank forms are 1 to 5.").arg(which));
    }
}

// The shared slot owns the report, and the reference returned here is only borrowed. Opening
// another template replaces the slot's report and showForm2Viewer empties it, so the reference
// must not be used after either.
report::Report& openForm2Template(const QString& fileName) {
    const QString path =
        QDir(QDir(shared::app().programFolder).filePath(QStringLiteral("Reports"))).filePath(fileName);
    report::ReportEngine engine(shared::app().db());
    std::shared_ptr<report::Report> opened(engine.OpenReport(path).release());
    reportviewer::Form2Report() = opened;
    return *opened;
}

bool printTrackingNumberSetting() {
    // Where the entry windows keep the clerk's "w/ Tracking Number" choice.
    QSettings settings(QStringLiteral("VANTIR"), QStringLiteral("VANTIR"));
    const QString value =
        settings.value(QStringLiteral("MEDICARE/printTrackingNumberForm2")).toString().trimmed();
    // The choice is stored as a number in text: "1" and "-1" both mean on, while blank, "0" or
    // text that is not a number means off.
    return !value.isEmpty() && value.toDouble() != 0;
}

// The barcode is set whether or not the clerk wants it; the choice reaches the template only
// through the {@Options} formula.
void applyTrackingNumber(report::Report& r, const QString& IdNum) {
    const QString number = shared::GetTrackingNumber(IdNum);
    setPosition(r, 109, trackingBarcodeText(number));
    r.setFormulaText(QStringLiteral("{@Options}"),
                     printTrackingNumberSetting() ? QStringLiteral("true") : QStringLiteral("false"));
}

// When the claim's flag is set the clerk is asked, and the answer is kept in the application
// state, where the Part V step of runFollowUps picks it up as the title. Otherwise the stored
// value is printed, with anything but "Y" becoming "N", and the state is left unchanged.
void fillHospitalClaim(report::Report& r, const QString& IdNum) {
    auto& state = shared::app().state;
    if (shared::LoadHospitalClaimFlag(IdNum)) {
        state.isHospitalClaim = ui::msgBox(QStringLiteral("Is it Hospital Claim?"), ui::Buttons::YesNo, {},
                                           ui::Icon::Question) == ui::Answer::Yes
                                    ? QStringLiteral("Y")
                                    : QStringLiteral("N");
        setPosition(r, 85, state.isHospitalClaim);
    } else {
        setPosition(r, 85,
                    state.isHospitalClaim == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
    }
}

void showForm2Viewer(int whatReport, const QString& IdNum, const QString& index) {
    auto& viewer = reportviewer::frmViewForm2::instance();
    viewer.setWhatReport(whatReport);
    // Null and empty text differ here: a null argument leaves the viewer's current value alone,
    // while an empty one would replace it.
    if (!IdNum.isNull()) viewer.setIdNum(IdNum);
    if (!index.isNull()) viewer.setIndex(index);
    ui::showModal(viewer);
    // Runs once the modal window is closed and gives up the slot's hold on the report, so callers
    // must be done with their reference by then.
    reportviewer::Form2Report().reset();
}

// Shows the extra reports one after another, each modal, so the next begins when the clerk closes
// the last. They share one view object whose values persist between steps, so each step sets what
// it needs before showing. The out-discharge and services steps test the claim itself and not a
// flag in FollowUps.
void runFollowUps(const FollowUps& f) {
    auto& s = shared::app().settings;
    auto& state = shared::app().state;
    auto& view = reportviewer::frmView::instance();
    if (f.caseRateParts) {
        // The entry window is closed before the case-rate parts are shown, through a link so that
        // this code need not know the window.
        form2Links().closeEntryWindow();
        if (form2Links().printCaseRateParts) form2Links().printCaseRateParts(f.IdNum);
    }
    if (f.blankPart4) runPrintBlankForm(5);
    if (f.partV) {
        view.setMedicType(partVType(f.IdNum));
        view.setTitle(state.isHospitalClaim);
        view.setIdNum(f.IdNum);
        view.setTotalPF(shared::plainNumber(state.Form2TotalPF));
        view.setTotalDeduction(shared::plainNumber(state.form2.Form2PatientClaimTotal));
        view.setWhatReport(37);
        showView(view);
    }
    if (f.diagnosisPage) {
        view.setIdNum(f.IdNum);
        view.setWhatReport(45);
        showView(view);
    }
    if (shared::HasOutDischarges(f.IdNum)) {
        view.setIdNum(f.IdNum);
        view.setStartDate(shared::GetFirstOutDischargeDate(f.IdNum));
        view.setEndDate(shared::GetLastOutDischargeDate(f.IdNum));
        view.setWhatReport(48);
        showView(view);
    }
    // The flag reflects the most recent fill, as FillForm2PhysicianRow clears it at the start of
    // each.
    if (shared::atSite("QOR") && state.form2.Form2ServicesAttached) {
        view.setIdNum(f.IdNum);
        view.setWhatReport(56);
        showView(view);
    }
    if (!shared::atSite("KELV")) return;
    // An extra copy of the older form for claims with more diagnoses than the setting allows. It
    // is filled by hand instead of through fillCopy, because it needs position 84 blank and its
    // own page values in 108 and 109.
    if (before(f.admission, s.FormsImplementationDate) &&
        state.form2.Form2DiagnosisCount > s.AllowedPrintOutDiagnosis) {
        report::Report& r = openForm2Template(QStringLiteral("NewClaimWithICD.rpt"));
        FillForm2PhysicianRow(r, 1);
        FillForm2SurgeonRow(r, 1);
        FillForm2AnesthesiologistRow(r, 1);
        LoadForm2Fields(r, true, f.hideDoctor);
        setPosition(r, 84, QString());
        fillHospitalClaim(r, f.IdNum);
        setPosition(r, 108, QString::number(f.page));
        setPosition(r, 109, QStringLiteral("2"));
        showForm2Viewer(1, QString(), QString());
    }
    const QString id = f.IdNum.trimmed();
    const QString user = shared::GetComputationUserID(f.IdNum).trimmed();
    {
        // The work tables and the print count are stored together or not at all.
        db::Connection& c = shared::app().db();
        db::Transaction t(c);
        c.call(QStringLiteral("Medicare..Medic_CreateTempTable"), {id, user});
        c.call(hospital::isAdmissionNumber(id) ? QStringLiteral("Medicare..Medic_AutoComputeCharges")
                                               : QStringLiteral("Medicare..Medic_AutoComputeChargesOP"),
               {id, user});
        // A null count is taken as 0, so a first print stores 1 and a third stores 3. Without
        // incrementCount the count starts again at 1.
        c.execute(f.incrementCount
                      ? QStringLiteral(
                            "UPDATE Medicare.tbMedActual SET CountPrinting = ifnull(CountPrinting, 0) + 1 "
                            "WHERE IDNum = ?")
                      : QStringLiteral("UPDATE Medicare.tbMedActual SET CountPrinting = 1 WHERE IDNum = ?"),
                  {id}, QStringLiteral("Form II print count"));
        // Committed before the view below opens, so no transaction stays open while the clerk
        // looks at the report.
        t.commit();
    }
    view.setPatientName(shared::GetPatientFullName(f.IdNum));
    // Both totals are blanked because the Part V step may have left its own amounts in this same
    // view.
    view.setTotalDeduction(QString());
    view.setTotalPF(QString());
    view.setUserID(user);
    view.setIdNum(f.IdNum);
    if (shared::GetPackageID(f.IdNum) == 4) {
        view.setWhatReport(2);
        view.setReportType(1);
    } else {
        view.setWhatReport(61);
    }
    showView(view);
}

void runPrintClaimForm2(const QString& IdNum, int FormType, int HideDoctor) {
    auto& s = shared::app().settings;
    auto& state = shared::app().state;
    // Called only for its exception: a type outside 1 to 12 reaches the default case whatever the
    // dates, so empty ones will do. This happens before the claim is loaded.
    if (FormType < 1 || FormType > 12) form2TemplateFor(FormType, {}, {});  // tells the clerk
    // A claim that does not load ends the print quietly, with no message from here and no
    // follow-ups.
    if (!loadClaimRecord(IdNum)) return;
    const Form2Claim& claim = claimRecord();
    // A stay that ends before it begins is refused, as its save refuses it: nothing is printed,
    // shown or counted as printed. The dates are compared: a claim's stored times may be the
    // hospital's own, which its entry window does not let the clerk correct.
    const QString refusal =
        shared::stayOrderRefusal(QDateTime(claim.AdmissionDate.date(), QTime(0, 0)),
                                 QDateTime(db::parseDateTime(claim.DischargeDate).date(), QTime(0, 0)));
    if (!refusal.isEmpty())
        throw PrintError(refusal +
                         QStringLiteral(" Correct the stay in the claim's entry; Form II was not printed."));
    state.CurrentIdNum = claim.IdNum;
    const QDate admission = form2AdmissionDate(IdNum);
    const bool caseRate = isFromCaseRateDate(admission);
    // The longest of the three doctor lists decides: 1 physician, 3 surgeons and 2
    // anaesthesiologists make 3 rows. Case-rate claims use 0 so that they skip the chooser and go
    // by the diagnosis count instead.
    const int rows = caseRate ? 0
                              : static_cast<int>(std::max({claim.Physicians.size(), claim.Surgeons.size(),
                                                           claim.Anesthesiologists.size()}));
    const int copies = caseRate ? GetForm2CopyCount(IdNum).toInt() : 1;
    // With two or more rows the clerk picks the form in the chooser, and this function prints
    // nothing and runs no follow-ups itself.
    if (rows >= 2) {
        auto& chooser = frmForm2::instance();
        chooser.setPreprinted(FormType == 6);
        chooser.setHideDoctor(HideDoctor == -1);
        chooser.setFormCount(rows);
        ui::showModal(chooser);
        return;
    }
    const QDate today = shared::app().db().now().date();
    const bool newFormat = FormType >= 3 && FormType <= 8;
    for (int page = 1; page <= copies; ++page) {
        // The template is opened again for each copy, because showForm2Viewer releases the report
        // and a case-rate copy carries its own page number.
        report::Report& r = openForm2Template(form2TemplateFor(FormType, today, admission));
        // HideDoctor counts as true only when it is -1; any other value, 1 included, leaves the
        // doctors shown.
        fillCopy(r, IdNum, admission, FormType, newFormat, HideDoctor == -1, page);
        showForm2Viewer(1, IdNum, QString::number(page));
    }
    FollowUps f;
    f.IdNum = IdNum;
    f.admission = admission;
    f.caseRateParts = s.isPart34onEntry && caseRate;
    f.blankPart4 = !caseRate && s.IsAllowSeparatePart45;
    // Part V goes by the admission date and not by today's, so an old stay printed late still gets
    // it.
    f.partV = before(admission, s.FormsImplementationDate) && s.isAllowPrintPartV && !shared::atSite("DORQA");
    f.diagnosisPage = !caseRate && s.isAllowPrintOutDiagnosis &&
                      state.form2.Form2DiagnosisCount > s.AllowedPrintOutDiagnosis;
    f.hideDoctor = HideDoctor == -1;
    f.incrementCount = true;
    runFollowUps(f);
}

// The template name is looked up first, so an unknown number throws before a report is opened or
// the hospital's details are loaded. The claim record is read only after loadHospitalOnly has run.
void runPrintBlankForm(int which) {
    const QString file = blankFormTemplate(which);
    report::Report& r = openForm2Template(file);
    loadHospitalOnly();
    const Form2Claim& c = claimRecord();
    if (which == 4 || which == 5) {
        setPosition(r, 1, c.Signatory.SignatoryName);
        setPosition(r, 2, c.Signatory.SignatoryPosition);
    } else {
        const QString header[] = {c.Hospital.AccreditationNumber,
                                  c.Hospital.Category,
                                  c.Hospital.HospitalName,
                                  c.Hospital.Street,
                                  c.Hospital.Barangay,
                                  c.Hospital.Municipality,
                                  c.Hospital.Province,
                                  c.Hospital.ZipCode};
        // Positions count from 1 and the array from 0: the accreditation number goes to position 1
        // and the zip code to position 8, so the array's order must match the templates.
        for (int i = 0; i < 8; ++i) setPosition(r, i + 1, header[i]);
    }
    reportviewer::frmViewForm2::instance().setForm2Type(2);
    showForm2Viewer(2, QString(), QString());
}

void PrintClaimForm2(const QString& IdNum, int FormType, int HideDoctor) {
    reporting([&] { runPrintClaimForm2(IdNum, FormType, HideDoctor); });
}

void PrintBlankForm(int which) {
    reporting([&] { runPrintBlankForm(which); });
}

}  // namespace claimprint
