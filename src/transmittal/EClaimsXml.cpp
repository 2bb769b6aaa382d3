/*
 * Turns claim rows into two kinds of XML document, the eClaims file and the fuller Patient XML
 * file. Static tables pair attribute names with columns, and a ClaimWriter bound to one claim row
 * looks the columns up, checks each value and writes it to the element opened last. Rows that
 * repeat within a claim, such as doctors or drugs, come from the caller's subList by claim id and
 * list number. The small functions in between derive name suffixes, totals and yes/no choices.
 * Elements are opened and closed by hand, so the order of the calls is the structure of the
 * document.
 */
#include "EClaimsXml.h"

#include <QXmlStreamWriter>
#include <cmath>

#include "shared/Format.h"

namespace transmittal {

// One fixed address, written as the SOA document of each claim in the eClaims file; the Patient
// XML file has no DOCUMENTS element.
const char* const kEClaimsDocumentUrl = "https://eclaims.dodaruzude.example/soa";

namespace {

// One attribute: its name and the claim column (or computed value) it carries.
struct Attribute {
    // Written to the file as it stands, so a change here changes the document's format. In
    // kSessions it names an element instead of an attribute.
    const char* name;
    // Looked up by name in the row. It must not be a null pointer, since attributes() reads its
    // first character to tell a column from a computed entry.
    const char* column;
};

// The element tables of the document, attribute order as the insurer reads them.
const Attribute kEClaims[] = {{"pUserName", "UserName"},
                              {"pUserPassword", "UserPassword"},
                              {"pHospitalCode", "HospitalCode"},
                              {"pHospitalEmail", "HospitalEmail"}};
const Attribute kClaim[] = {{"pClaimNumber", "ClaimNumber"},
                            {"pTrackingNumber", "TrackingNumber"},
                            {"pDodaruzudeClaimType", "DodaruzudeClaimType"},
                            {"pPatientType", "PatientType"},
                            {"pIsEmergency", "IsEmergency"}};
// "" marks the computed suffixes.
const Attribute kCF1[] = {{"pMemberPin", "MemberNumber"},
                          {"pMemberLastName", "MemberLastName"},
                          {"pMemberFirstName", "MemberFirstName"},
                          {"pMemberSuffix", ""},
                          {"pMemberMiddleName", "MemberMiddleName"},
                          {"pMemberBirthDate", "MemberBirthDate"},
                          {"pMemberShipType", "MembershipType"},
                          {"pMailingAddress", "MailingAddress"},
                          {"pZipCode", "ZipCode"},
                          {"pMemberSex", "MemberSex"},
                          {"pLandlineNo", "LandlineNo"},
                          {"pMobileNo", "MobileNo"},
                          {"pEmailAddress", "EmailAddress"},
                          {"pPatientIs", "PatientIs"},
                          {"pPatientPIN", "PatientPIN"},
                          {"pPatientLastName", "PatientLastName"},
                          {"pPatientFirstName", "PatientFirstName"},
                          {"pPatientSuffix", ""},
                          {"pPatientMiddleName", "PatientMiddleName"},
                          {"pPatientBirthDate", "PatientBirthDate"},
                          {"pPatientSex", "PatientSex"},
                          {"pPEN", "PEN"},
                          {"pEmployerName", "EmployerName"}};
// These attributes belong to the CF2 start tag itself, so they have to be written before Diagnosis
// or any other child is opened.
const Attribute kCF2[] = {
    {"pPatientReferred", "PatientReferred"}, {"pReferredIHCPAccreCode", "ReferredIHCPAccreCode"},
    {"pAdmissionDate", "AdmissionDate"},     {"pAdmissionTime", "AdmissionTime"},
    {"pDischargeDate", "DischargeDate"},     {"pDischargeTime", "DischargeTime"},
    {"pDisposition", "Disposition"},         {"pExpiredDate", "ExpiredDate"},
    {"pExpiredTime", "ExpiredTime"},         {"pReferralIHCPAccreCode", "ReferralIHCPAccreCode"},
    {"pReferralReasons", "ReferralReasons"}, {"pAccommodationType", "AccommodationType"}};
const Attribute kRVSCodes[] = {{"pRelatedProcedure", "RelatedProcedure"},
                               {"pRVSCode", "RVSCode"},
                               {"pProcedureDate", "ProcedureDate"},
                               {"pLaterality", "Laterality"}};
// The single "" entry takes the doctor's suffix, so each call must pass one computed value. The
// last name's column is spelled "Doctorlastname" here and again where the suffix is worked out;
// keep the two the same.
const Attribute kProfessionals[] = {{"pDoctorAccreCode", "DoctorAccreCode"},
                                    {"pDoctorLastName", "Doctorlastname"},
                                    {"pDoctorFirstName", "DoctorFirstName"},
                                    {"pDoctorMiddleName", "DoctorMiddleName"},
                                    {"pDoctorSuffix", ""},
                                    {"pWithCoPay", "WithCoPay"},
                                    {"pDoctorCoPay", "DoctorCoPay"},
                                    {"pDoctorSignDate", "DoctorSignDate"}};
const Attribute kBenefits[] = {
    {"pTotalHCIFees", "TotalHCIFees"}, {"pTotalProfFees", "TotalProfFees"}, {"pGrandTotal", "GrandTotal"}};
const Attribute kPurchases[] = {{"pDrugsMedicinesSupplies", "DrugsMedicinesSupplies"},
                                {"pDMSTotalAmount", "DMSTotalAmount"},
                                {"pExaminations", "Examinations"},
                                {"pExamTotalAmount", "ExamTotalAmount"}};
// The quantity column has its own prefix, as do those of kExaminations and kReceiptItem:
// DRGQuantity, XLOQuantity and ITEMQuantity each become pQuantity in their own element.
const Attribute kDrugs[] = {{"pPurchaseDate", "PurchaseDate"}, {"pDrugCode", "DrugCode"},
                            {"pPNDFCode", "PNDFCode"},         {"pGenericName", "GenericName"},
                            {"pBrandName", "BrandName"},       {"pPreparation", "Preparation"},
                            {"pQuantity", "DRGQuantity"}};

// The case rates of both files; then the tables only the Patient XML file has.
const Attribute kCaseRate1[] = {{"pCaseRateCode", "ACRCaseRateCode1"},
                                {"pICDCode", "ACRICDCode1"},
                                {"pRVSCode", "ACRRVSCode1"},
                                {"pCaseRateAmount", "ACRCaseRateAmount1"}};
// Same attribute names as kCaseRate1, but taken from the columns ending in 2. One row of list 4
// can therefore yield two CASERATE elements.
const Attribute kCaseRate2[] = {{"pCaseRateCode", "ACRCaseRateCode2"},
                                {"pICDCode", "ACRICDCode2"},
                                {"pRVSCode", "ACRRVSCode2"},
                                {"pCaseRateAmount", "ACRCaseRateAmount2"}};
// Here the first text is the name of an element and the second the column of its session date. The
// Patient XML loop walks this table directly and doesn't pass it to attributes().
const Attribute kSessions[] = {{"HEMODIALYSIS", "HEMOSessionDate"},
                               {"CHEMOTHERAPY", "CHEMOSessionDate"},
                               {"PeritonealDialysis", "PeritonealSessionDate"},
                               {"Radiotheraphy-LINAC", "RadioLINACSessionDate"},
                               {"Radiotheraphy-COBALT", "RadioCOBALTSessionDate"},
                               {"BloodTransfusion", "BloodSessionDate"},
                               {"Brachytherapy", "BrachySessionDate"},
                               {"SimpleDebridement", "SDebrimentSessionDate"}};
const Attribute kMCP[] = {{"pCheckUpDate1", "MCPCheckUpDate1"},
                          {"pCheckUpDate2", "MCPCheckUpDate2"},
                          {"pCheckUpDate3", "MCPCheckUpDate3"},
                          {"pCheckUpDate4", "MCPCheckUpDate4"}};
const Attribute kTBDots[] = {{"pTBType", "TBType"}, {"pNTPCardNo", "NTPCardNo"}};
const Attribute kABP[] = {{"pDay0ARV", "Day0ARV"},     {"pDay3ARV", "Day3ARV"},
                          {"pDay7ARV", "Day7ARV"},     {"pRIG", "RIG"},
                          {"pABPOthers", "ABPOthers"}, {"pABPSpecify", "ABPSpecify"}};
const Attribute kNCP[] = {{"pEssentialNewbornCare", "EssentialNewbornCare"},
                          {"pNewbornHearingScreeningTest", "NewbornHearingScreeningTest"},
                          {"pNewbornScreeningTest", "NewbornScreeningTest"},
                          {"pFilterCardNo", "FilterCardNo"}};
const Attribute kEssential[] = {{"pDrying", "Drying"},
                                {"pSkinToSkin", "SkinToSkin"},
                                {"pCordClamping", "CordClamping"},
                                {"pProphylaxis", "Prophylaxis"},
                                {"pWeighing", "Weighing"},
                                {"pVitaminK", "VitaminK"},
                                {"pBCG", "BCG"},
                                {"pNonSeparation", "NonSeparation"},
                                {"pHepatitisB", "HepatitisB"}};
// The columns are listed without their prefix, so this table only works through prefixed():
// "Discount" is read as HCIDiscount for one element and as PFDiscount for the other.
const Attribute kFees[] = {{"pTotalActualCharges", "TotalActualCharges"},
                           {"pDiscount", "Discount"},
                           {"pDodaruzudeBenefit", "DodaruzudeBenefit"},
                           {"pTotalAmount", "TotalAmount"},
                           {"pMemberPatient", "MemberPatient"},
                           {"pHMO", "HMO"},
                           {"pOthers", "Others"}};
const Attribute kZBenefit[] = {{"pZBenefitCode", "ZBenefitCode"}, {"pPreAuthDate", "PreAuthDate"}};
const Attribute kCF3Old[] = {{"pChiefComplaint", "ChiefComplaint"},
                             {"pBriefHistory", "BriefHistory"},
                             {"pCourseWard", "CourseWard"},
                             {"pPertinentFindings", "PertinentFindings"}};
const Attribute kPhysicalExam[] = {{"pBP", "BP"},
                                   {"pCR", "CR"},
                                   {"pRR", "RR"},
                                   {"pTemp", "Temp"},
                                   {"pHEENT", "HEENT"},
                                   {"pChestLungs", "ChestLungs"},
                                   {"pCVS", "CVS"},
                                   {"pAbdomen", "Abdomen"},
                                   {"pGUIE", "GUIE"},
                                   {"SkinExtremities", "SkinExtremities"},
                                   {"pNeuroExam", "NeuroExam"}};
const Attribute kPrenatal[] = {{"pPrenatalConsultation", "PrenatalConsultation"},
                               {"pMCPOrientation", "MCPOrientation"},
                               {"pExpectedDeliveryDate", "ExpectedDeliveryDate"}};
// pObstetricP and pObstetric_P are two different attributes with two different columns; the
// underscore is all that separates them.
const Attribute kClinicalHistory[] = {{"pVitalSigns", "VitalSigns"},
                                      {"pPregnancyLowRisk", "PregnancyLowRisk"},
                                      {"pLMP", "LMP"},
                                      {"pMenarcheAge", "MenarcheAge"},
                                      {"pObstetricG", "ObstetricG"},
                                      {"pObstetricP", "ObstetricP"},
                                      {"pObstetric_T", "Obstetric_T"},
                                      {"pObstetric_P", "Obstetric_P"},
                                      {"pObstetric_A", "Obstetric_A"},
                                      {"pObstetric_L", "Obstetric_L"}};
const Attribute kObstetric[] = {{"pMultiplePregnancy", "MultiplePregnancy"},
                                {"pOvarianCyst", "OvarianCyst"},
                                {"pMyomaUteri", "MyomaUteri"},
                                {"pPlacentaPrevia", "PlacentaPrevia"},
                                {"pMiscarriages", "Miscarriages"},
                                {"pStillBirth", "StillBirth"},
                                {"pPreEclampsia", "PreEclampsia"},
                                {"pEclampsia", "Eclampsia"},
                                {"pPrematureContraction", "PrematureContraction"}};
const Attribute kMediSurg[] = {{"pHypertension", "Hypertension"},
                               {"pHeartDisease", "HeartDisease"},
                               {"pDiabetes", "Diabetes"},
                               {"pThyroidDisaster", "ThyroidDisaster"},
                               {"pObesity", "Obesity"},
                               {"pAsthma", "Asthma"},
                               {"pEpilepsy", "Epilepsy"},
                               {"pRenalDisease", "RenalDisease"},
                               {"pBleedingDisorders", "BleedingDisorders"},
                               {"pPreviousCS", "PreviousCS"},
                               {"pUterineMyomectomy", "UterineMyomectomy"}};
// Read from the rows of list 5, one element for each visit, unlike the other maternity tables,
// which read the claim's own row.
const Attribute kConsultation[] = {{"pVisitDate", "VisitDate"},
                                   {"pAOGWeeks", "AOGWeeks"},
                                   {"pWeight", "Weight"},
                                   {"pCardiacRate", "CardiacRate"},
                                   {"pRespiratoryRate", "RespiratoryRate"},
                                   {"pBloodPressure", "BloodPressure"},
                                   {"pTemperature", "Temperature"}};
const Attribute kExaminations[] = {{"pDiagnosticDate", "DiagnosticDate"},
                                   {"pDiagnosticType", "DiagnosticType"},
                                   {"pDiagnosticName", "DiagnosticName"},
                                   {"pQuantity", "XLOQuantity"}};
const Attribute kReceipt[] = {{"pCompanyName", "CompanyName"},
                              {"pCompanyTIN", "CompanyTIN"},
                              {"pBIRPermitNumber", "BIRPermitNumber"},
                              {"pReceiptNumber", "ReceiptNumber"},
                              {"pReceiptDate", "ReceiptDate"},
                              {"pVATExemptSale", "VATExemptSale"},
                              {"pVAT", "VAT"},
                              {"pTotal", "Total"}};
// Filled from the claim's row, so a receipt carries exactly one item.
const Attribute kReceiptItem[] = {{"pQuantity", "ITEMQuantity"},
                                  {"pUnitPrice", "ITEMUnitPrice"},
                                  {"pDescription", "ITEMDescription"},
                                  {"pAmount", "ITEMAmount"}};

// Accepts the characters XML 1.0 allows: tab, line feed and carriage return pass, other codes
// below 0x20 fail, and so do 0xFFFE and 0xFFFF. Empty text passes. Characters such as & and < are
// fine here, as the stream writer escapes them.
bool xmlCanCarry(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A character above 0xFFFF is stored as two units, high then low. For D83D DE00 the first
        // unit finds its partner, the index moves over it and the loop goes on behind the pair. A
        // high unit at the end of the text or before anything else is half a character and fails.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode())) return false;
            ++i;
            continue;
        }
        // Low units of whole pairs were stepped over above, so one met here stands alone.
        if (QChar::isLowSurrogate(c)) return false;
        if (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) return false;
        if (c == 0xFFFE || c == 0xFFFF) return false;
    }
    return true;
}

// Writes the document's elements for one claim at a time, checking every value first.
class ClaimWriter {
  public:
    // Keeps references to the writer and the rows, so both must outlive this object. The document
    // functions make a new one for each claim row inside their loops.
    ClaimWriter(QXmlStreamWriter& xml, const db::Recordset& rows, int row)
        : xml_(xml), rows_(rows), row_(row) {}

    // Every attribute value of both documents passes through here. The writer puts it on the start
    // tag that is still open, so the call must come after the element is opened and before its
    // first child. The exception leaves the document unfinished on the device, so a caller has to
    // discard what was written up to then.
    void attribute(const char* name, const QString& value) {
        if (!xmlCanCarry(value))
            throw EClaimsError(QStringLiteral("Claim %1: the value of %2 holds a character the eClaims file "
                                              "cannot carry; no file was written.")
                                   .arg(claimKey(), QLatin1String(name)));
        xml_.writeAttribute(QLatin1String(name), value);
    }
    // A column the rows don't have gives an empty text and no error, so the attribute still
    // appears, only blank. A misspelt column name therefore shows only in the output.
    QString text(const db::Recordset& rs, int row, const char* column) const {
        return rs.hasColumn(QLatin1String(column)) ? rs.at(row, QLatin1String(column)).toText() : QString();
    }
    QString main(const char* column) const { return text(rows_, row_, column); }
    // Gives the value itself where null matters, as in enoughBenefits and xmlTotalAmount, since
    // main() returns only text. The fallback is static because a reference to it is returned and
    // must stay valid after the call.
    const db::Value& mainValue(const char* column) const {
        static const db::Value none;
        return rows_.hasColumn(QLatin1String(column)) ? rows_.at(row_, QLatin1String(column)) : none;
    }
    // The attributes of a table from a row; computed values fill the entries without a column.
    template <std::size_t N>
    void attributes(const Attribute (&table)[N], const db::Recordset& rs, int row,
                    const QStringList& computed = {}) {
        // Counts the "" entries only, so computed values are matched by their order among those
        // and not by table position. For kCF1 the first goes to pMemberSuffix and the second to
        // pPatientSuffix. If too few are passed, value() gives an empty text and the attribute is
        // written blank.
        int next = 0;
        for (const Attribute& a : table)
            attribute(a.name, *a.column ? text(rs, row, a.column) : computed.value(next++));
    }
    // The attributes of a table whose columns carry a prefix ("HCI" + "Discount").
    template <std::size_t N>
    void prefixed(const Attribute (&table)[N], const char* prefix) {
        // The joined name is a temporary that lasts to the end of the whole statement, which is
        // long enough for main() to look it up. Don't keep its constData() in a variable.
        for (const Attribute& a : table) attribute(a.name, main((QByteArray(prefix) + a.column).constData()));
    }
    // Names the claim in error messages: its claim number, or PxID when that is empty or the
    // column is absent.
    QString claimKey() const { return main("ClaimNumber").isEmpty() ? main("PxID") : main("ClaimNumber"); }

  private:
    QXmlStreamWriter& xml_;
    const db::Recordset& rows_;
    int row_;
};

}  // namespace

// Joins a fixed prefix, the date as eight digits and the number padded to four: 7 becomes "0007".
// Padding never cuts, so 12345 keeps its five digits and makes the result one longer. An invalid
// date adds no digits at all.
QString xmlFileNumber(const QDate& date, int xmlNum) {
    return QStringLiteral("417382") + date.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(xmlNum, 4, 10, QLatin1Char('0'));
}

QString xmlNameSuffix(const QString& name) {
    // " III" must be tried before " II", which it contains; the other way round "JUAN III" would
    // give "II". The leading blank keeps letters inside a word from matching, and suffix + 1 drops
    // it from the result. The comparison is case-sensitive, so only capitals are found.
    for (const char* suffix : {" JR", " SR", " III", " II"})
        if (name.contains(QLatin1String(suffix))) return QLatin1String(suffix + 1);
    return {};
}

// The first name is searched first and the last name only if that finds nothing: "JUAN JR" with
// "CRUZ SR" gives "JR". With no suffix in either, the result is empty and the attribute is written
// blank.
QString xmlPersonSuffix(const QString& firstName, const QString& lastName) {
    const QString first = xmlNameSuffix(firstName.trimmed());
    return first.isEmpty() ? xmlNameSuffix(lastName.trimmed()) : first;
}

// One of the two is enough. A value counts when it is not null and its text is not "ABC": null
// with "500" gives true, null with "ABC" gives false. An empty text that is not null counts too.
bool enoughBenefits(const db::Value& hci, const db::Value& pf) {
    const auto enough = [](const db::Value& v) { return !v.isNull() && v.toText() != QLatin1String("ABC"); };
    return enough(hci) || enough(pf);
}

// Null and the text "1" both mean that the row has no second case rate; any other code, even an
// empty text, is written as one.
bool hasSecondCaseRate(const db::Value& secondCode) {
    return !secondCode.isNull() && secondCode.toText() != QLatin1String("1");
}

// A null among the three leaves the total empty, so an unknown amount is not counted as zero.
// Nothing stops the result at zero: 100 less 20 less 90 gives -10.
QString xmlTotalAmount(const db::Value& actual, const db::Value& discount, const db::Value& benefit) {
    if (actual.isNull() || discount.isNull() || benefit.isNull()) return {};
    // Each amount is rounded to whole cents before subtracting, so binary fractions can't add up
    // to a stray cent. 1000.10 less 200.05 less 300 is 100010 - 20005 - 30000 = 50005, which is
    // 500.05.
    const auto cents = [](const db::Value& v) { return std::llround(v.toDouble() * 100.0); };
    const qint64 total = cents(actual) - cents(discount) - cents(benefit);
    return shared::plainNumber(static_cast<double>(total) / 100.0);
}

// Writes one eClaims element per claim row, each with its own eTransmittal around it. Without
// claims the result is a valid document with an empty data element. Throws EClaimsError when a
// value can't be carried or the device fails.
void writeEClaimsDocument(QIODevice& device, const QString& xmlNumber, const db::Recordset& claims,
                          const SubListReader& subList) {
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("data"));
    for (int r = 0; r < claims.recordCount(); ++r) {
        ClaimWriter w(xml, claims, r);
        // The key for every subList call of this claim. This document asks for lists 1 (ICD
        // codes), 2 (procedures), 3 (doctors), 4 (case rates) and 6 (drugs).
        const QString pxId = w.main("PxID");
        xml.writeStartElement(QStringLiteral("eClaims"));
        w.attributes(kEClaims, claims, r);
        xml.writeStartElement(QStringLiteral("eTransmittal"));
        // The number passed in is repeated for every claim, whereas the Patient XML file takes it
        // from the TransmittalNum column of each row.
        w.attribute("pHospitalTransmittalNo", xmlNumber);
        w.attribute("pTotalClaims", w.main("TotalClaims"));
        xml.writeStartElement(QStringLiteral("CLAIM"));
        w.attributes(kClaim, claims, r);
        // An element begun with writeEmptyElement takes attributes but closes itself, so it must
        // not get a writeEndElement. An extra one would close the parent and shift everything
        // after it.
        xml.writeEmptyElement(QStringLiteral("CF1"));
        // The computed suffixes must stand in the order of the "" entries of kCF1, member before
        // patient.
        w.attributes(kCF1, claims, r,
                     {xmlPersonSuffix(w.main("MemberFirstName"), w.main("MemberLastName")),
                      xmlPersonSuffix(w.main("PatientFirstName"), w.main("PatientLastName"))});
        xml.writeStartElement(QStringLiteral("CF2"));
        w.attributes(kCF2, claims, r);
        xml.writeStartElement(QStringLiteral("Diagnosis"));
        w.attribute("pAdmissionDiagnosis", w.main("AdmissionDiagnosis"));
        xml.writeStartElement(QStringLiteral("DISCHARGE"));
        w.attribute("pDischargeDiagnosis", w.main("FirstDischargeDiagnosis"));
        const db::Recordset icd = subList(pxId, 1);
        for (int i = 0; i < icd.recordCount(); ++i) {
            xml.writeEmptyElement(QStringLiteral("ICDCODE"));
            w.attribute("pICDCode", w.text(icd, i, "ICDCode"));
        }
        const db::Recordset rvs = subList(pxId, 2);
        for (int i = 0; i < rvs.recordCount(); ++i) {
            xml.writeEmptyElement(QStringLiteral("RVSCODES"));
            w.attributes(kRVSCodes, rvs, i);
        }
        xml.writeEndElement();  // DISCHARGE
        // A second DISCHARGE always follows, with the second diagnosis only; the ICD and procedure
        // codes of the claim all sit in the first.
        xml.writeStartElement(QStringLiteral("DISCHARGE"));
        w.attribute("pDischargeDiagnosis", w.main("SecondDischargeDiagnosis"));
        xml.writeEndElement();
        xml.writeEndElement();  // Diagnosis
        xml.writeEmptyElement(QStringLiteral("SPECIAL"));
        const db::Recordset doctors = subList(pxId, 3);
        for (int i = 0; i < doctors.recordCount(); ++i) {
            xml.writeEmptyElement(QStringLiteral("PROFESSIONALS"));
            w.attributes(kProfessionals, doctors, i,
                         {xmlPersonSuffix(w.text(doctors, i, "DoctorFirstName"),
                                          w.text(doctors, i, "Doctorlastname"))});
        }
        xml.writeStartElement(QStringLiteral("CONSUMPTION"));
        // With enough benefits only the totals are written; otherwise the two fee elements and the
        // purchases are. pEnoughBenefits comes first in either branch because it belongs to the
        // CONSUMPTION tag, which the first child closes.
        if (enoughBenefits(w.mainValue("EnoughBenefitsHCI"), w.mainValue("EnoughBenefitsPF"))) {
            w.attribute("pEnoughBenefits", QStringLiteral("Y"));
            xml.writeEmptyElement(QStringLiteral("BENEFITS"));
            w.attributes(kBenefits, claims, r);
        } else {
            w.attribute("pEnoughBenefits", QStringLiteral("N"));
            for (const char* prefix : {"HCI", "PF"}) {
                // Builds a column name from the current prefix, so "HCI" and "Discount" read
                // HCIDiscount. The constData() pointers below are used up within their own
                // statement, before the temporary goes away.
                const auto col = [&](const char* name) { return QByteArray(prefix) + name; };
                xml.writeEmptyElement(QLatin1String(*prefix == 'H' ? "HCIFEES" : "PROFFEES"));
                w.attribute("pTotalActualCharges", w.main(col("TotalActualCharges").constData()));
                w.attribute("pDiscount", w.main(col("Discount").constData()));
                w.attribute("pDodaruzudeBenefit", w.main(col("DodaruzudeBenefit").constData()));
                // Worked out from the three amounts above, whereas the Patient XML file reads its
                // total from a column. That is why this loop writes the fees one by one and
                // doesn't use kFees.
                w.attribute("pTotalAmount",
                            xmlTotalAmount(w.mainValue(col("TotalActualCharges").constData()),
                                           w.mainValue(col("Discount").constData()),
                                           w.mainValue(col("DodaruzudeBenefit").constData())));
                w.attribute("pMemberPatient", w.main(col("MemberPatient").constData()));
                w.attribute("pHMO", w.main(col("HMO").constData()));
                w.attribute("pOthers", w.main(col("Others").constData()));
            }
            xml.writeEmptyElement(QStringLiteral("PURCHASES"));
            w.attributes(kPurchases, claims, r);
        }
        xml.writeEndElement();  // CONSUMPTION
        xml.writeEndElement();  // CF2
        xml.writeStartElement(QStringLiteral("ALLCASERATE"));
        const db::Recordset rates = subList(pxId, 4);
        for (int i = 0; i < rates.recordCount(); ++i) {
            xml.writeEmptyElement(QStringLiteral("CASERATE"));
            w.attributes(kCaseRate1, rates, i);
            // The column is checked before at() is called, since a result without it has no second
            // rate to read.
            const db::Value second = rates.hasColumn(QStringLiteral("ACRCaseRateCode2"))
                                         ? rates.at(i, QStringLiteral("ACRCaseRateCode2"))
                                         : db::Value();
            if (hasSecondCaseRate(second)) {
                xml.writeEmptyElement(QStringLiteral("CASERATE"));
                w.attributes(kCaseRate2, rates, i);
            }
        }
        // The element is left out altogether when there is no pre-authorization. It is a child of
        // ALLCASERATE and so has to come before that is closed.
        if (!w.main("CataractPreAuth").isEmpty()) {
            xml.writeEmptyElement(QStringLiteral("CATARACT"));
            w.attribute("pCataractPreAuth", w.main("CataractPreAuth"));
        }
        xml.writeEndElement();  // ALLCASERATE
        // CF3 stays empty here; its history, examination and maternity parts are written only by
        // writePatientXmlDocument.
        xml.writeEmptyElement(QStringLiteral("CF3"));
        xml.writeStartElement(QStringLiteral("PARTICULARS"));
        const db::Recordset drugs = subList(pxId, 6);
        for (int i = 0; i < drugs.recordCount(); ++i) {
            xml.writeEmptyElement(QStringLiteral("DRGMED"));
            w.attributes(kDrugs, drugs, i);
        }
        xml.writeEndElement();  // PARTICULARS
        xml.writeStartElement(QStringLiteral("DOCUMENTS"));
        xml.writeEmptyElement(QStringLiteral("DOCUMENT"));
        w.attribute("pDocumentType", QStringLiteral("SOA"));
        w.attribute("pDocumentURL", QLatin1String(kEClaimsDocumentUrl));
        xml.writeEndElement();  // DOCUMENTS
        xml.writeEndElement();  // CLAIM
        xml.writeEndElement();  // eTransmittal
        xml.writeEndElement();  // eClaims
    }
    xml.writeEndElement();  // data
    xml.writeEndDocument();
    // Write failures don't stop the calls above; the writer remembers them, so one check at the
    // end covers the whole document. It must stay after writeEndDocument, which still writes to
    // the device.
    if (xml.hasError())
        throw EClaimsError(QStringLiteral("The eClaims file could not be written: ") + device.errorString());
}

// Follows the layout of writeEClaimsDocument but writes the claim's fixed elements whether or not
// their columns hold anything, so blanks appear as empty attributes. Only the elements taken from
// lists vary in number; an empty list writes none. A change to a shared part, such as CF1 or the
// diagnoses, has to be made in both functions.
void writePatientXmlDocument(QIODevice& device, const db::Recordset& claims, const SubListReader& subList) {
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("data"));
    // empty() closes itself, while each start() needs its own writeEndElement further down.
    const auto empty = [&](const char* name) { xml.writeEmptyElement(QLatin1String(name)); };
    const auto start = [&](const char* name) { xml.writeStartElement(QLatin1String(name)); };
    for (int r = 0; r < claims.recordCount(); ++r) {
        ClaimWriter w(xml, claims, r);
        const QString pxId = w.main("PxID");
        // Writes one self-closing element per row of a list. The table must be taken by reference:
        // by value it would decay to a pointer and attributes() could no longer deduce its size.
        // It passes no computed values, so doctors, who need a suffix, have their own loop below.
        const auto eachRow = [&](int list, const char* element, const auto& table) {
            const db::Recordset rows = subList(pxId, list);
            for (int i = 0; i < rows.recordCount(); ++i) {
                empty(element);
                w.attributes(table, rows, i);
            }
        };
        start("eClaims");
        w.attributes(kEClaims, claims, r);
        start("eTransmittal");
        w.attribute("pHospitalTransmittalNo", w.main("TransmittalNum"));
        w.attribute("pTotalClaims", w.main("TotalClaims"));
        start("CLAIM");
        w.attributes(kClaim, claims, r);
        empty("CF1");
        w.attributes(kCF1, claims, r,
                     {xmlPersonSuffix(w.main("MemberFirstName"), w.main("MemberLastName")),
                      xmlPersonSuffix(w.main("PatientFirstName"), w.main("PatientLastName"))});
        start("CF2");
        w.attributes(kCF2, claims, r);
        start("Diagnosis");
        w.attribute("pAdmissionDiagnosis", w.main("AdmissionDiagnosis"));
        start("DISCHARGE");
        w.attribute("pDischargeDiagnosis", w.main("FirstDischargeDiagnosis"));
        const db::Recordset icd = subList(pxId, 1);
        for (int i = 0; i < icd.recordCount(); ++i) {
            empty("ICDCODE");
            w.attribute("pICDCode", w.text(icd, i, "ICDCode"));
        }
        eachRow(2, "RVSCODES", kRVSCodes);
        xml.writeEndElement();  // DISCHARGE
        start("DISCHARGE");
        w.attribute("pDischargeDiagnosis", w.main("SecondDischargeDiagnosis"));
        xml.writeEndElement();
        xml.writeEndElement();  // Diagnosis
        start("SPECIAL");
        start("PROCEDURES");
        // Each kind of treatment gets its element with a single SESSIONS child, even without a
        // date. The column's text is written whole as pSessionDate and is not split into several
        // sessions.
        for (const Attribute& session : kSessions) {
            start(session.name);
            empty("SESSIONS");
            w.attribute("pSessionDate", w.main(session.column));
            xml.writeEndElement();
        }
        xml.writeEndElement();  // PROCEDURES
        empty("MCP");
        w.attributes(kMCP, claims, r);
        empty("TBDots");
        w.attributes(kTBDots, claims, r);
        empty("ABP");
        w.attributes(kABP, claims, r);
        // NCP is started, not written as empty, because ESSENTIAL lies inside it. Its own
        // attributes must be written before that child.
        start("NCP");
        w.attributes(kNCP, claims, r);
        empty("ESSENTIAL");
        w.attributes(kEssential, claims, r);
        xml.writeEndElement();  // NCP
        xml.writeEndElement();  // SPECIAL
        const db::Recordset doctors = subList(pxId, 3);
        for (int i = 0; i < doctors.recordCount(); ++i) {
            empty("PROFESSIONALS");
            w.attributes(kProfessionals, doctors, i,
                         {xmlPersonSuffix(w.text(doctors, i, "DoctorFirstName"),
                                          w.text(doctors, i, "Doctorlastname"))});
        }
        start("CONSUMPTION");
        // Copied from the claim's column and not worked out by enoughBenefits. Nothing branches on
        // it: the totals, both fee elements and the purchases are all written.
        w.attribute("pEnoughBenefits", w.main("EnoughBenefits"));
        empty("BENEFITS");
        w.attributes(kBenefits, claims, r);
        empty("HCIFEES");
        // The whole fee table is read by prefix, so pTotalAmount comes from HCITotalAmount here
        // and from PFTotalAmount below, without any calculation.
        w.prefixed(kFees, "HCI");
        empty("PROFFEES");
        w.prefixed(kFees, "PF");
        empty("PURCHASES");
        w.attributes(kPurchases, claims, r);
        xml.writeEndElement();  // CONSUMPTION
        xml.writeEndElement();  // CF2
        start("ALLCASERATE");
        const db::Recordset rates = subList(pxId, 4);
        for (int i = 0; i < rates.recordCount(); ++i) {
            empty("CASERATE");
            w.attributes(kCaseRate1, rates, i);
            // The second rate is written without asking hasSecondCaseRate, so each row of list 4
            // gives two CASERATE elements and an absent second rate shows whatever its columns
            // hold.
            empty("CASERATE");
            w.attributes(kCaseRate2, rates, i);
        }
        xml.writeEndElement();  // ALLCASERATE
        start("ZBENEFIT");
        w.attributes(kZBenefit, claims, r);
        xml.writeEndElement();
        start("CF3");
        start("CF3_OLD");
        w.attributes(kCF3Old, claims, r);
        empty("PHEX");
        w.attributes(kPhysicalExam, claims, r);
        start("MATERNITY");
        // PRENATAL carries attributes of its own and then holds the history, the risk tables and
        // the consultations. The kPrenatal values must therefore come before CLINICALHIST is
        // opened.
        start("PRENATAL");
        w.attributes(kPrenatal, claims, r);
        empty("CLINICALHIST");
        w.attributes(kClinicalHistory, claims, r);
        empty("OBSTETRIC");
        w.attributes(kObstetric, claims, r);
        empty("MEDISURG");
        w.attributes(kMediSurg, claims, r);
        // The visits of list 5 belong inside PRENATAL, so this stays ahead of the next closing
        // call.
        eachRow(5, "CONSULTATION", kConsultation);
        xml.writeEndElement();  // PRENATAL
        xml.writeEndElement();  // MATERNITY
        xml.writeEndElement();  // CF3_OLD
        xml.writeEndElement();  // CF3
        start("PARTICULARS");
        // Drugs and examinations share the PARTICULARS element, drugs first. List 7 is asked for
        // only in this document.
        eachRow(6, "DRGMED", kDrugs);
        eachRow(7, "XLSO", kExaminations);
        xml.writeEndElement();  // PARTICULARS
        // One receipt per claim, filled from the claim's own row; RECEIPT stays open for its ITEM
        // child, so both levels need a closing call.
        start("RECEIPTS");
        start("RECEIPT");
        w.attributes(kReceipt, claims, r);
        empty("ITEM");
        w.attributes(kReceiptItem, claims, r);
        xml.writeEndElement();  // RECEIPT
        xml.writeEndElement();  // RECEIPTS
        xml.writeEndElement();  // CLAIM
        xml.writeEndElement();  // eTransmittal
        xml.writeEndElement();  // eClaims
    }
    xml.writeEndElement();  // data
    xml.writeEndDocument();
    // Tells of device failures met anywhere in the document. Unlike a value that can't be carried,
    // which throws at once, these surface only here, after every claim has been gone through.
    if (xml.hasError())
        throw EClaimsError(QStringLiteral("The Patient XML file could not be written: ") +
                           device.errorString());
}

}  // namespace transmittal
