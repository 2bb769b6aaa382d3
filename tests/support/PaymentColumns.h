#pragma once

// Which columns hold a payment, and how who files a claim is read, for the tests that watch what
// statements read.

#include <QRegularExpression>
#include <QString>
#include <map>
#include <vector>

#include "platform/db/ClaimPeople.h"

namespace testing_support {

// Whether a column is a payment's: an insurer posting's, kept or live, or a doctor's fee paid.
inline bool paymentColumn(const QString& table, const QString& column) {
    if (table.compare(QLatin1String("tbMedPayment"), Qt::CaseInsensitive) == 0 ||
        table.compare(QLatin1String("tbMedPurgedPayment"), Qt::CaseInsensitive) == 0)
        return true;
    if (table.compare(QLatin1String("tbMedDoctors"), Qt::CaseInsensitive) != 0) return false;
    for (const char* c : {"Payment", "WTax", "Net", "DatePaid"})
        if (column.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Whether a statement's text reads who files a claim ("Hosp Claim", the computation's isPTB) other
// than by a rule that gives a direct filer its own: the claim the hospital collects
// (db::hospitalCollectsClaimSql) or the share on its bill (db::claimShareOnBillSql), over whatever
// rows. It names the column once every occurrence of those readings is taken out of it, so that
// the computation's choice read alone (a direct filer's claim dropped where its computation says
// No) is caught too.
inline bool readsWhoFilesOwnWay(const QString& statement) {
    if (!statement.contains(QLatin1String("isPTB"), Qt::CaseInsensitive)) return false;
    static const std::vector<QRegularExpression> rules = [] {
        const QString marker = QStringLiteral("ROWALIAS"), other = QStringLiteral("ROWOTHER");
        std::vector<QRegularExpression> made;
        for (const QString& sql : {db::hospitalCollectsClaimSql(marker), db::claimShareOnBillSql(marker, other)}) {
            QString pattern = QRegularExpression::escape(sql);
            pattern.replace(marker, QStringLiteral(R"(\w+)")).replace(other, QStringLiteral(R"(\w+)"));
            made.emplace_back(pattern, QRegularExpression::CaseInsensitiveOption);
        }
        return made;
    }();
    QString rest = statement;
    for (const QRegularExpression& rule : rules) rest.remove(rule);
    return rest.contains(QLatin1String("isPTB"), Qt::CaseInsensitive);
}

// Whether a statement's or a template's text works a claim's amount out itself: it adds the
// insurer's shares of the computation (MedRoomBoard, MedDrug, ...) into one figure, where the one
// reader of what a claim asks gives it (temp.ClaimFigures, db::claimAmountCentavosSql): a case-rate
// claim's doctors' fees and who files the claim are then left out, or read another way.
inline bool worksClaimAmountOwnWay(const QString& text) {
    static const QRegularExpression added(QStringLiteral(R"(MedRoomBoard[^+;<>]{0,40}\+[^+;<>]{0,40}MedDrug)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return added.match(text).hasMatch();
}

// Whether a statement's, a template's or a source file's text works a claim's balance out itself: it
// takes what was paid from what the claim asks (a template from its printed figures, or its printed
// balance less the refund), where the one rule gives it (db::claimBalanceCentavos, as the payment
// list reads it): a claim over-paid and then refunded reads its whole over-payment there.
inline bool worksClaimBalanceOwnWay(const QString& text) {
    static const QRegularExpression own(
        QStringLiteral(
            R"(\w*Claim\w*\s*\)?\s*\}?\s*-\s*(?:sum\s*\()?\s*\{?(?:\w+\.)?(?:Paid|Payments|Credited)\w*)"
            R"(|\{Balance\}\s*-\s*\{TotalRefunded\})"),
        QRegularExpression::CaseInsensitiveOption);
    return own.match(text).hasMatch();
}

// The readers that work a claim's balance out themselves, by file (a template's name, or a source
// file's path under src/), each with why what it prints is not a claim's balance as its payment
// list reads it.
inline const std::map<QString, const char*>& readersWorkingBalanceThemselves() {
    static const std::map<QString, const char*> listed = {
        {QStringLiteral("platform/db/ClaimPeople.cpp"), "the one rule itself"},
        {QStringLiteral("reportviewer/AgingBuckets.cpp"),
         "spreads over the aging buckets what a claim paid short still owes, where no refund counts"},
    };
    return listed;
}

// The templates that add a claim's shares up themselves, by file name, each with why what it prints
// is not what the claim asks.
inline const std::map<QString, const char*>& templatesAddingSharesThemselves() {
    static const std::map<QString, const char*> listed = {
        {QStringLiteral("UnpaidCharges.rpt"),
         "the hospital's possible charges: what the patient would owe were the claim never paid, the "
         "hospital's shares and every doctor's fee shown apart, whatever the claim asks the insurer"},
        {QStringLiteral("ReportPHICPatientsWithClaims.rpt"),
         "the patients with insurer claims discharged by day: the insurer's whole benefit for each patient, its "
         "share of the hospital charges and of every doctor's fee, whoever files them (the member, the doctors "
         "or the hospital), not what the hospital's claim asks"},
        {QStringLiteral("ReportPHICPatientsWithClaims_Formated.rpt"),
         "the same list of patients with insurer claims in its formatted layout: the insurer's whole benefit "
         "for each patient, whoever files it"},
        {QStringLiteral("MedicareYearlyClassification.rpt"),
         "the DOH report: the insurer claims of the patients discharged, by month and membership, with the "
         "insurer's benefit in hospital charges and in professional fees, whoever files them"},
    };
    return listed;
}

}  // namespace testing_support
