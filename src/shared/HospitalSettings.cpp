/*
 * Fills the application's settings from the database and later merges in what has changed there.
 * Tables pairing a column name with a pointer to member drive most of the reading. Two copies are
 * kept: app().settings, which the program works with, and settingsAsRead, which remembers what the
 * database last returned. The table-driven loaders and LoadPCF write both; ReadHospitalOptions
 * compares a new reading with the second copy and moves the differences into the first, so it
 * needs one of those loaders to have succeeded before it. The other loaders write app().settings
 * alone.
 */
#include "HospitalSettings.h"

#include <QStringList>
#include <variant>

#include "AppContext.h"
#include "Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Overloaded.h"

namespace shared {

namespace {

using Field = std::variant<QString HospitalSettings::*, bool HospitalSettings::*, short HospitalSettings::*,
                           QDateTime HospitalSettings::*>;

// Ties a result column to the member it fills. The alternative held by the variant is the member's
// type, and that type selects the conversion in readOptions, so a new option needs a table entry
// here and no reading code.
struct OptionColumn {
    const char* name;
    Field field;
};

// The options row, column by column, in the order the procedure returns it.
const OptionColumn kOptions[] = {
    {"Administrator", &HospitalSettings::Administrator},
    {"AdminTitle", &HospitalSettings::AdminTitle},
    {"isAllowCashMeds", &HospitalSettings::isAllowCashMeds},
    {"isAllowOperationDate", &HospitalSettings::isAllowOperationDate},
    {"isAllowUpdateSlashingCharges", &HospitalSettings::isAllowUpdateSlashingCharges},
    {"isAllowDistributeSlashing", &HospitalSettings::isAllowDistributeSlashing},
    {"isAllowPrintOutDiagnosis", &HospitalSettings::isAllowPrintOutDiagnosis},
    {"AllowedPrintOutDiagnosis", &HospitalSettings::AllowedPrintOutDiagnosis},
    {"isAllowTentativeTransmittal", &HospitalSettings::isAllowTentativeTransmittal},
    {"isAllowShowElapsedClaims", &HospitalSettings::isAllowShowElapsedClaims},
    {"isAllowShowRTHClaims", &HospitalSettings::isAllowShowRTHClaims},
    {"isAllowMaximize", &HospitalSettings::isAllowMaximize},
    {"isAllowPrintPartV", &HospitalSettings::isAllowPrintPartV},
    {"isAllowUpdateDoctorPF", &HospitalSettings::isAllowUpdateDoctorPF},
    {"isAllowLateSubmission", &HospitalSettings::isAllowLateSubmission},
    {"isAllowTransmittalRefiled", &HospitalSettings::isAllowTransmittalRefiled},
    {"SlashingForm", &HospitalSettings::SlashingForm},
    {"isAllowSlashing", &HospitalSettings::isAllowSlashing},
    {"isAllowSignatoryUserAccount", &HospitalSettings::isAllowSignatoryUserAccount},
    {"isAllowPatientAutomaticCompute", &HospitalSettings::isAllowPatientAutomaticCompute},
    {"isAllowEntryAutomaticCompute", &HospitalSettings::isAllowEntryAutomaticCompute},
    {"isAllowBuildFileNew", &HospitalSettings::isAllowBuildFileNew},
    {"IsAllowIndexNumber", &HospitalSettings::IsAllowIndexNumber},
    {"isAllowDirectAutomaticCompute", &HospitalSettings::isAllowDirectAutomaticCompute},
    {"IsAllowDeleteTransmittal", &HospitalSettings::IsAllowDeleteTransmittal},
    {"IsAllowShowPerformedDate", &HospitalSettings::IsAllowShowPerformedDate},
    {"IsAllowLockedFormsPrinting", &HospitalSettings::IsAllowLockedFormsPrinting},
    {"FormsImplementationDate", &HospitalSettings::FormsImplementationDate},
    {"ACRFormsImplementationDate", &HospitalSettings::ACRFormsImplementationDate},
    {"IsAllowSeparatePart45", &HospitalSettings::IsAllowSeparatePart45},
    {"IsAllowEditPatientDays", &HospitalSettings::IsAllowEditPatientDays},
    {"IsAllowPart23Signatory", &HospitalSettings::IsAllowPart23Signatory},
    {"AccountNum", &HospitalSettings::AccountNum},
    {"BenefitsImplementationDate", &HospitalSettings::BenefitsImplementationDate},
    {"isPart34onEntry", &HospitalSettings::isPart34onEntry},
    {"isPBEFImplementationDate", &HospitalSettings::isPBEFImplementationDate},
    {"EnablePBEF", &HospitalSettings::EnablePBEF},
    {"isAllowCaseRateTerms", &HospitalSettings::isAllowCaseRateTerms},
    {"AllowCaseRateTermsImplementationDate", &HospitalSettings::AllowCaseRateTermsImplementationDate},
    {"isAllowFieldsCF2", &HospitalSettings::isAllowFieldsCF2},
    {"EnablePFPHICValidCF1", &HospitalSettings::EnablePFPHICValidCF1},
    {"isValidate90daysCaserate", &HospitalSettings::isValidate90daysCaserate},
    {"isAllowShowAdmittedPHICPx", &HospitalSettings::isAllowShowAdmittedPHICPx},
    {"isAllowShowAdmittedPHICPx_ImplementationDate",
     &HospitalSettings::isAllowShowAdmittedPHICPx_ImplementationDate},
    {"PBEFTransmittal", &HospitalSettings::PBEFTransmittal},
    {"PBEFTransmittalImplementationDate", &HospitalSettings::PBEFTransmittalImplementationDate},
    {"AutoComputePFSharing", &HospitalSettings::AutoComputePFSharing},
    {"EnablePrePrintCF2", &HospitalSettings::EnablePrePrintCF2},
    {"EnablePrompt90DaysCF1", &HospitalSettings::EnablePrompt90DaysCF1},
    {"isTransmittalCaseType", &HospitalSettings::isTransmittalCaseType},
    {"isallowSplitCaserate", &HospitalSettings::isallowSplitCaserate},
};

}  // namespace

// Builds the list from kOptions on the first call and keeps it for the life of the program, so the
// returned reference stays good and the names cannot drift from the columns readOptions asks for.
const QStringList& hospitalOptionColumns() {
    static const QStringList names = [] {
        QStringList list;
        for (const auto& c : kOptions) list << QLatin1String(c.name);
        return list;
    }();
    return names;
}

// Without a row the code already held stays. The value is not recorded in settingsAsRead, because
// ReadHospitalOptions does not compare it.
void LoadHospitalCode() {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(HospitalCode, '') AS HospitalCode FROM Medicare.tbMedHospital LIMIT 1"),
        {}, QStringLiteral("LoadHospitalCode"));
    if (rs.isEmpty()) return;
    app().settings.HospitalCode = rs[QStringLiteral("HospitalCode")].toText();
}

namespace {

using Column = std::variant<QString HospitalSettings::*, bool HospitalSettings::*, short HospitalSettings::*,
                            QDateTime HospitalSettings::*, double HospitalSettings::*>;

// The switches read with the PCF, beside the options row.
const OptionColumn kPhaseSwitches[] = {
    {"ActivatePhase1", &HospitalSettings::ActivatePhase1},
    {"ActivatePhase1_2", &HospitalSettings::ActivatePhase1_2},
    {"ActivatePhase2", &HospitalSettings::ActivatePhase2},
    {"isAllowShowReportDescription", &HospitalSettings::isAllowShowReportDescription},
};

// Every changeable setting, for taking what changed.
template <class Visit>
void forEachChangeable(Visit&& visit) {
    // The pointer is unwrapped from Field and wrapped again as Column, because PCF is a double and
    // Field has no alternative for that. The visitor then gets one type for everything it is
    // handed.
    for (const OptionColumn& c : kOptions) std::visit([&](auto m) { visit(Column(m)); }, c.field);
    for (const OptionColumn& c : kPhaseSwitches) std::visit([&](auto m) { visit(Column(m)); }, c.field);
    visit(Column(&HospitalSettings::PCF));
}

// The options row into `into`: false (and `into` as it was) when there is no row. A null reads as
// False, empty or no date; a value that cannot be read is thrown before anything is set.
bool readOptions(HospitalSettings& into) {
    // The procedure has to return every column named in kOptions, as each one is looked up by name
    // below.
    const db::Recordset rs = conn().call(QStringLiteral("Medicare..Medic_ValidateHospitalInfo"));
    if (rs.isEmpty()) return false;
    // Conversions go into a copy, so an exception halfway through the columns leaves `into`
    // untouched. Starting from `into` also carries over the members that are not in the table.
    HospitalSettings loaded = into;
    for (const OptionColumn& column : kOptions) {
        const db::Value& v = rs[QLatin1String(column.name)];
        // The pointer type picks the conversion: a `short` member such as AllowedPrintOutDiagnosis
        // goes through toShort, a `bool` such as EnablePBEF through toBool. A member type added to
        // Field without a lambda here does not compile.
        std::visit(db::Overloaded{[&](QString HospitalSettings::*m) { loaded.*m = v.toText(); },
                                  [&](bool HospitalSettings::*m) { loaded.*m = v.toBool(); },
                                  [&](short HospitalSettings::*m) { loaded.*m = v.toShort(); },
                                  [&](QDateTime HospitalSettings::*m) { loaded.*m = v.toDateTime(); }},
                   column.field);
    }
    into = loaded;
    return true;
}

// The phase and report-description switches (and, with `pcf`, the PCF) into `into`: false when there
// is no row.
bool readPhaseAndPcf(HospitalSettings& into, bool pcf) {
    // One statement serves both callers: PCF is selected either way, and `pcf` decides below
    // whether it is kept.
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(PCF, 0) AS PCF, isAllowShowReportDescription, ActivatePhase1, "
                       "ActivatePhase2, ActivatePhase1_2 FROM Medicare.tbMedHospital LIMIT 1"),
        {}, QStringLiteral("LoadPhaseSettings"));
    if (rs.isEmpty()) return false;
    HospitalSettings loaded = into;
    // std::get throws if the entry is not a bool member, so kPhaseSwitches may hold bool settings
    // only.
    for (const OptionColumn& column : kPhaseSwitches)
        loaded.*std::get<bool HospitalSettings::*>(column.field) = rs[QLatin1String(column.name)].toBool();
    // Rounded exactly as LoadPCF rounds it. Otherwise the same stored amount could differ between
    // two readings, and ReadHospitalOptions would take it for a change.
    if (pcf) loaded.PCF = roundMoney(rs[QStringLiteral("PCF")].toDouble(), 2);
    into = loaded;
    return true;
}

// What a loader read is also what the program last read stored: `columns` are the ones it reads.
template <class Read, std::size_t N>
void load(Read&& read, const OptionColumn (&columns)[N]) {
    AppContext& c = app();
    HospitalSettings loaded = c.settings;
    if (!read(loaded)) return;
    // The first loader to succeed finds no earlier reading and starts from the settings in memory;
    // later ones build on the copy that is there.
    HospitalSettings asRead = c.settingsAsRead.value_or(c.settings);
    // Just the columns this loader read are copied. `loaded` began as the program's own settings,
    // so copying it whole would record values as read that the database never returned.
    for (const OptionColumn& column : columns)
        std::visit([&](auto m) { asRead.*m = loaded.*m; }, column.field);
    // Both copies are replaced after the reading has succeeded, so a missing row or an exception
    // changes neither of them.
    c.settings = loaded;
    c.settingsAsRead = asRead;
}

}  // namespace

void LoadHospitalOptions() {
    // Read into a copy first: a value that cannot be read leaves every option as it was, so the
    // program never runs on a half-loaded options row.
    load([](HospitalSettings& s) { return readOptions(s); }, kOptions);
}

// Does for the one amount what load() does for a table of columns; PCF is a double and so cannot
// stand in an OptionColumn.
void LoadPCF() {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT ifnull(PCF, 0) AS PCF FROM Medicare.tbMedHospital LIMIT 1"), {},
                     QStringLiteral("LoadPCF"));
    if (rs.isEmpty()) return;
    const double pcf = roundMoney(rs[QStringLiteral("PCF")].toDouble(), 2);
    AppContext& c = app();
    HospitalSettings asRead = c.settingsAsRead.value_or(c.settings);
    // The same rounded value goes into both copies, so the next ReadHospitalOptions sees a
    // difference only if the stored amount has changed since.
    asRead.PCF = c.settings.PCF = pcf;
    c.settingsAsRead = asRead;
}

void ReadHospitalOptions() {
    AppContext& c = app();
    // A reading goes from the last one, start-up's the first: a program that has read nothing yet
    // holds no copy to bring up to date.
    if (!c.settingsAsRead) return;
    // The baseline of the comparison is what the database returned last time, not what the program
    // holds now, as the two may differ.
    const HospitalSettings before = *c.settingsAsRead;
    HospitalSettings stored = before;
    // Both readings must find a row before anything is taken. If the second finds none, the
    // options read by the first are dropped with the local copy, and the baseline stays as it was.
    if (!readOptions(stored) || !readPhaseAndPcf(stored, true)) return;
    // What was stored since the last reading is taken; a column nobody changed is left as the
    // program holds it.
    HospitalSettings now = c.settings;
    forEachChangeable([&](Column column) {
        std::visit(
            [&](auto m) {
                // With a switch last read as true, a stored false is taken and the program's value
                // becomes false. If the stored value is still true while the program holds false,
                // nothing changed in the database and the program keeps false. The exact
                // comparison works for PCF because both sides were rounded alike.
                if (!(stored.*m == before.*m)) now.*m = stored.*m;
            },
            column);
    });
    c.settings = now;
    // The new reading becomes the baseline even for columns that did not differ, so each stored
    // change is taken once and a later value set in the program is not overwritten by it again.
    c.settingsAsRead = stored;
}

// Takes the time from the database rather than the workstation's clock. The value is a snapshot:
// it does not advance until this is called again.
void LoadServerDate() {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT getdate() AS ServerDate"), {}, QStringLiteral("LoadServerDate"));
    if (rs.isEmpty()) return;
    QDateTime dt = rs[QStringLiteral("ServerDate")].toDateTime();
    // Whole seconds only: the program compares it with stored times that have none.
    dt.setTime(QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
    app().settings.ServerDate = dt;
}

// The three values come from a single row and are set together; without a row all three keep what
// they held.
void LoadHospitalInfo() {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT Company, Address1, ClientName FROM Patient_Data.tbHospitalInfo LIMIT 1"), {},
        QStringLiteral("LoadHospitalInfo"));
    if (rs.isEmpty()) return;
    auto& s = app().settings;
    s.HospitalName = rs[QStringLiteral("Company")].toText();
    s.HospitalAddress = rs[QStringLiteral("Address1")].toText();
    // Trimmed once here; everywhere else the code is compared as it stands.
    s.SiteCode = rs[QStringLiteral("ClientName")].toText().trimmed();
}

// The verified flag is set before the query, so it is true even when the table has no row or the
// query throws. The switch read afterwards keeps its earlier value in those cases.
void LoadBuildFileSetting() {
    // Every guarded action counts as authorised until the first supervisor validation runs.
    app().settings.isUserVerified = true;
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT isAllowUserVerification FROM Build_File.tbcoBuildFileSetting LIMIT 1"), {},
        QStringLiteral("LoadBuildFileSetting"));
    if (rs.isEmpty()) return;
    app().settings.isAllowUserVerification = rs[QStringLiteral("isAllowUserVerification")].toBool();
}

// Passes false for `pcf`, so the amount is neither stored in the settings nor marked as read;
// kPhaseSwitches likewise names only the switches for the baseline.
void LoadPhaseSettings() {
    load([](HospitalSettings& s) { return readPhaseAndPcf(s, false); }, kPhaseSwitches);
}

// A key without a row and a key with a null value both answer false, so a caller cannot tell a
// missing switch from one that is off. The table is queried on each call; nothing is cached.
bool GetSwitch(const QString& key) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(KeyValue, 0) AS KeyValue FROM Medicare.tbMedSwitch WHERE IDKey = ?"),
        {key}, QStringLiteral("GetSwitch"));
    return !rs.isEmpty() && rs[QStringLiteral("KeyValue")].toBool();
}

namespace {
// A column name cannot be a bound parameter, so it is put into the statement text, where both %1
// marks receive it; pass fixed names only. `whenNull` is bound and replaces a null, not an empty
// text, and a table without a row gives an empty string instead of `whenNull`.
QString hospitalText(const char* column, const char* whenNull, const char* where) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT ifnull(%1, ?) AS %1 FROM Medicare.tbMedHospital LIMIT 1")
                         .arg(QLatin1String(column)),
                     {QString::fromLatin1(whenNull)}, QLatin1String(where));
    return rs.isEmpty() ? QString() : rs[QLatin1String(column)].toText();
}
}  // namespace

// A null column reads as "30", but a missing row gives empty text, so a caller that converts the
// answer to a number must expect both.
QString GetDaysToPromptPFExpiry() {
    return hospitalText("DaysToPromptPFExpiry", "30", "GetDaysToPromptPFExpiry");
}
// Follows the same rule: "300" stands in for a null, empty text for a missing row.
QString GetAuthorizedBeds() { return hospitalText("AuthorizedBeds", "300", "GetAuthorizedBeds"); }
// Here a null and a missing row both come back as empty text.
QString GetMSSD() { return hospitalText("MSSD", "", "GetMSSD"); }

}  // namespace shared
