#pragma once

#include <QDateTime>
#include <QString>

namespace shared {

// The hospital's settings as the program holds them: codes, names, the options row and the
// switches. Every window reads them here; only the loaders and the reader below write them. The
// codes and names stand for the session; the options row, the PCF and the phase switches follow
// what is stored (ReadHospitalOptions).
struct HospitalSettings {
    QString HospitalCode;
    double PCF = 0.0;
    QDateTime ServerDate;
    QString HospitalName;
    QString HospitalAddress;
    QString SiteCode;
    bool isUserVerified = false;
    bool isAllowUserVerification = false;
    bool ActivatePhase1 = false;
    bool ActivatePhase1_2 = false;
    bool ActivatePhase2 = false;
    bool isAllowShowReportDescription = false;

    // The options row, in the order the hospital's options procedure returns it.
    QString Administrator;
    QString AdminTitle;
    bool isAllowCashMeds = false;
    bool isAllowOperationDate = false;
    bool isAllowUpdateSlashingCharges = false;
    bool isAllowDistributeSlashing = false;
    bool isAllowPrintOutDiagnosis = false;
    short AllowedPrintOutDiagnosis = 0;
    bool isAllowTentativeTransmittal = false;
    bool isAllowShowElapsedClaims = false;
    bool isAllowShowRTHClaims = false;
    bool isAllowMaximize = false;
    bool isAllowPrintPartV = false;
    bool isAllowUpdateDoctorPF = false;
    bool isAllowLateSubmission = false;
    bool isAllowTransmittalRefiled = false;
    QString SlashingForm;
    bool isAllowSlashing = false;
    bool isAllowSignatoryUserAccount = false;
    bool isAllowPatientAutomaticCompute = false;
    bool isAllowEntryAutomaticCompute = false;
    bool isAllowBuildFileNew = false;
    bool IsAllowIndexNumber = false;
    bool isAllowDirectAutomaticCompute = false;
    bool IsAllowDeleteTransmittal = false;
    bool IsAllowShowPerformedDate = false;
    bool IsAllowLockedFormsPrinting = false;
    QDateTime FormsImplementationDate;
    QDateTime ACRFormsImplementationDate;
    bool IsAllowSeparatePart45 = false;
    bool IsAllowEditPatientDays = false;
    bool IsAllowPart23Signatory = false;
    QString AccountNum;
    QDateTime BenefitsImplementationDate;
    bool isPart34onEntry = false;
    QDateTime isPBEFImplementationDate;
    bool EnablePBEF = false;
    bool isAllowCaseRateTerms = false;
    QDateTime AllowCaseRateTermsImplementationDate;
    bool isAllowFieldsCF2 = false;
    bool EnablePFPHICValidCF1 = false;
    bool isValidate90daysCaserate = false;
    bool isAllowShowAdmittedPHICPx = false;
    QDateTime isAllowShowAdmittedPHICPx_ImplementationDate;
    bool PBEFTransmittal = false;
    QDateTime PBEFTransmittalImplementationDate;
    bool AutoComputePFSharing = false;
    bool EnablePrePrintCF2 = false;
    bool EnablePrompt90DaysCF1 = false;
    bool isTransmittalCaseType = false;
    bool isallowSplitCaserate = false;
};

// The start-up loaders, run in this order after the log-in. Each reads one statement; a loader
// whose statement returns no row leaves its settings as they were. A database error or a value
// that cannot be read is thrown, and the settings of that loader stay as they were.
void LoadHospitalCode();
void LoadHospitalOptions();
void LoadServerDate();
void LoadHospitalInfo();
void LoadBuildFileSetting();
void LoadPhaseSettings();

// The settings another workstation can change while this program runs (the options row, the PCF,
// the phase and report-description switches), read as stored now: every column stored otherwise
// than this program last read it is taken, so a correction made at another workstation is seen
// without a restart. The start-up loaders are the first reading; before it this reads nothing. A
// window that uses these settings calls this when it opens (one read per opening, never per row),
// and works with what it read. No row leaves the settings as they were.
void ReadHospitalOptions();

// Reads the hospital's PCF amount, held to two decimals; no row leaves it as it was.
void LoadPCF();

// One-value settings read when needed.
bool GetSwitch(const QString& key);
QString GetDaysToPromptPFExpiry();
QString GetAuthorizedBeds();
QString GetMSSD();

// The names of the options row's columns, in order.
const QStringList& hospitalOptionColumns();

}  // namespace shared
