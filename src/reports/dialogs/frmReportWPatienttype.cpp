/*
 * Runs a payment-status report for a chosen patient type, member type and period. The report type,
 * a number kept as text, picks the stored procedure and decides whether a second dialog is
 * offered. Generating calls the procedure before it requests the report view, then hands the same
 * choices to the individual payments if the user wants them.
 */
#include "frmReportWPatienttype.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ReportRequest.h"
#include "payments/frmMedPaymentByPatient.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"

namespace reports {

// Builds the procedure name from the number in variant: 1 to 4 index the status lists directly, 5
// to 13 split into a paid kind and an account group. The arguments are positional, so their order
// must match what the procedure reads.
PaymentStatusCall paymentByPatientTypeCall(const QString& variant, bool allMemberTypes, const QString& start,
                                           const QString& end, const QString& memberTypeCode,
                                           const QString& user, const QString& patientTypeCode) {
    // Text that is no number becomes 0, which fails both ranges and gives an empty procedure.
    const int n = variant.toInt();
    const QString all = allMemberTypes ? QStringLiteral("All") : QString();
    if (n >= 1 && n <= 4) {
        static const char* const lists[] = {"UnPaid", "UnderPaid", "FullyPaid", "OverPaid"};
        return {QStringLiteral("MedicRep_Get") + QLatin1String(lists[n - 1]) + all,
                {start, end, memberTypeCode, user}};
    }
    if (n < 5 || n > 13) return {};
    static const char* const kinds[] = {"UnderPaid", "OverPaid", "FullyPaid"};
    static const char* const accounts[] = {"", "ByIndividual", "ByCompany"};
    // The remainder picks the kind and the quotient the account group: variant 9 leaves 4, so 4 %
    // 3 = 1 is OverPaid and 4 / 3 = 1 is ByIndividual.
    const QString name = QStringLiteral("MedicRep_GetPayment") + QLatin1String(kinds[(n - 5) % 3]) + all +
                         QLatin1String(accounts[(n - 5) / 3]);
    if (allMemberTypes) return {name, {start, end, patientTypeCode, user}};
    return {name, {start, end, memberTypeCode, user, patientTypeCode}};
}

frmReportWPatienttype::frmReportWPatienttype()
    : ReportDialog({"frmReportWPatienttype", "Form1", 5400, 6945, 4695}) {}

bool frmReportWPatienttype::setOwnRequest(const QString& key, const QVariant& value) {
    if (key == QLatin1String("ReportType"))
        setReportType(value.toString());
    else if (key == QLatin1String("isUpdated"))
        setisUpdated(value.toBool());
    else
        return false;
    return true;
}

void frmReportWPatienttype::buildUi(QDialog& w, QVBoxLayout& layout) {
    cmbPatientType = addPatientTypeFrame(layout);
    addMemberTypesAndPeriod(layout, true);
    QObject::connect(cmdGenerate, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
    addDescriptionFrame(layout);
}

void frmReportWPatienttype::load() {
    cmbPatientType->setCurrentIndex(0);
    static const char* const captions[] = {"UnPaid Report",   "UnderPaid Report", "FullyPaid Report",
                                           "OverPaid Report", "UnderPaid Report", "OverPaid Report",
                                           "FullyPaid Report"};
    const int n = ReportType_.toInt();
    // Types 8 to 13 have no caption and keep the title the window already has.
    if (n >= 1 && n <= 7) window_->setWindowTitle(QLatin1String(captions[n - 1]));
}

void frmReportWPatienttype::cmdGenerate_Click() {
    const bool all = chkViewAll->isChecked();
    if (!all && !haveMemberType()) return;
    const int n = ReportType_.toInt();
    const QString start = startDate();
    const QString end = endDate();
    const int patientIndex = cmbPatientType->currentIndex();
    // The procedure gets the patient type counted from 1, while the view and the individual
    // payments get the combo's index from 0.
    const PaymentStatusCall call =
        paymentByPatientTypeCall(ReportType_, all, start, end, memberTypePosition(), shared::employeeCode(),
                                 QString::number(patientIndex + 1));
    if (call.procedure.isEmpty()) return;
    // Set as the last step of the work, so the question below is asked only once the report was
    // requested.
    bool shown = false;
    generating([&] {
        shared::conn().call(QStringLiteral("Medicare..") + call.procedure, call.args);
        auto& view = reportviewer::frmView::instance();
        view.setWhatReport(54);
        view.setReportType(n);
        view.setStartDate(start);
        view.setEndDate(end);
        view.setTitle(QString::number(patientIndex));
        // The heading names only what the list covers: every member type when all were asked for.
        view.setMedicType(all ? QString() : memberTypeName().trimmed());
        requestReport(view);
        shown = true;
    });
    // Types 1 to 4 end here; only 5 and above lead on to individual payments.
    if (!shown || n < 5) return;
    if (ui::msgBox(QStringLiteral("Do you want to print Individual Medicare Payment on this category?"),
                   ui::Buttons::YesNo, QString(), ui::Icon::None) != ui::Answer::Yes)
        return;
    // The individual payments open on the rows the procedure has just written for this user.
    auto& individual = payments::frmMedPaymentByPatient::instance();
    // Types 5 to 13 become 1 to 9 here, so 9 is passed as 5.
    individual.setReportType(QString::number(n - 4));
    individual.setFromReport(true);
    individual.setPatientType(QString::number(patientIndex));
    individual.setMedType(QString::number(cmbType->currentIndex()));
    individual.setStartDate(dpStart->date());
    individual.setEndDate(dpEnd->date());
    individual.setViewAll(all);
    ui::showModal(individual);
    window_->accept();
}

}  // namespace reports
