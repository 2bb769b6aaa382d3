/*
 * Looks up a patient's texts by number and builds the labels and search options the dialogs show
 * them in. patientHeader picks the admission or the out-patient record by the form of the number
 * and turns it into plain strings. buildPatientBox makes the value labels and stores them in the
 * caller's PatientLabels, so it has to run before showPatientHeader, which writes through those
 * pointers.
 */
#include "PatientHeader.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <cstddef>

#include "platform/db/Value.h"
#include "platform/hospital/AdmissionNumber.h"
#include "shared/AdmissionLookups.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"

namespace adjustments {

QString stayDateOf(const QString& text) {
    const QDateTime moment = db::parseDateTime(text);
    return moment.isValid() ? shared::stayDate(moment) : text;
}

// The blank before the middle name is added even when there is none, so the result is then "LAST,
// FIRST " with a trailing blank.
QString patientName(const hospital::PatientInfo& p) {
    return p.LastName.trimmed() + QStringLiteral(", ") + p.FirstName.trimmed() + QStringLiteral(" ") +
           p.MiddleName.trimmed();
}

PatientHeader patientHeader(const QString& idNum) {
    PatientHeader h;
    hospital::PatientRecords& records = shared::PatientRecords();
    if (hospital::isNumericIdNum(idNum)) {
        hospital::AdmissionRecord& a = records.clsAdmission;
        // The shared record is opened in place, so Found and the fields below speak of this number
        // only after the call.
        a.OpenAdmission(idNum);
        if (!a.Found) return h;
        h.name = QStringLiteral(" ") + patientName(a.Patient);
        if (a.AdmissionDate.isValid())
            h.admissionDate = QStringLiteral(" ") + shared::stayDate(a.AdmissionDate);
        const QString discharged = shared::GetClaimDischargeDate(idNum);
        // Without a discharge date on the claim the text stays fully empty, with no leading blank
        // either.
        if (!discharged.isEmpty()) h.dischargeDate = QStringLiteral(" ") + stayDateOf(discharged);
        h.idNum = QStringLiteral(" ") + a.IDNumber;
        return h;
    }
    hospital::OutPatientRecord& o = records.clsOutPatient;
    if (!o.OpenOutPatient(idNum)) return h;
    h.name = QStringLiteral(" ") + patientName(o.Patient);
    h.idNum = o.IDNumber;
    h.admissionDate = shared::stayDate(o.AdmissionDate);
    h.dischargeDate = h.admissionDate;
    return h;
}

QLabel* caption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(200);
    l->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    return l;
}

void addSearchOptions(QBoxLayout* row, QWidget* parent, std::span<QRadioButton*> options,
                      std::initializer_list<const char*> captions, const QString& name, QObject* context,
                      const std::function<void()>& clicked) {
    // The caller gives at least one slot per caption; slots beyond the captions are left
    // untouched.
    Q_ASSERT(captions.size() <= options.size());
    std::size_t i = 0;
    for (const char* text : captions) {
        // A reference to the caller's slot, so the assignment below fills the dialog's own
        // pointer.
        QRadioButton*& option = options[i];
        option = new QRadioButton(QString::fromLatin1(text), parent);
        option->setObjectName(name + QString::number(i));
        row->addWidget(option);
        // clicked, unlike toggled, is not sent by setChecked, so choosing an option from code does
        // not run the callback.
        QObject::connect(option, &QRadioButton::clicked, context, clicked);
        ++i;
    }
}

QGroupBox* buildPatientBox(PatientLabels& p, QWidget* parent, bool nameFirst) {
    auto* box = new QGroupBox(parent);
    auto* grid = new QGridLayout(box);
    const auto make = [&](const char* name) { return valueLabel(box, name); };
    if (nameFirst) {
        p.lblName = make("lblName");
        p.lblIDNum = make("lblIDNum");
    } else {
        p.lblIDNum = make("lblIDNum");
        p.lblName = make("lblName");
    }
    p.lblAdmDate = make("lblAdmDate");
    p.lblDcrDate = make("lblDcrDate");
    // The number takes the row the name leaves free: with nameFirst the name is in row 0 and the
    // number in row 1 - 0 = 1, otherwise the other way round.
    const int nameRow = nameFirst ? 0 : 1;
    grid->addWidget(caption(box, QStringLiteral("Admission #   :")), 1 - nameRow, 0);
    grid->addWidget(p.lblIDNum, 1 - nameRow, 1);
    grid->addWidget(caption(box, QStringLiteral("Patient Name:")), nameRow, 0);
    grid->addWidget(p.lblName, nameRow, 1);
    grid->addWidget(caption(box, QStringLiteral("Adm. Date   :")), 0, 2);
    grid->addWidget(p.lblAdmDate, 0, 3);
    grid->addWidget(caption(box, QStringLiteral("Dcr. Date     :")), 1, 2);
    grid->addWidget(p.lblDcrDate, 1, 3);
    // The two value columns share the spare width equally and the captions keep their natural
    // width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return box;
}

// An empty header, as patientHeader returns for an unknown number, clears the labels of the
// previous patient.
void showPatientHeader(const PatientLabels& labels, const PatientHeader& header) {
    labels.lblName->setText(header.name);
    labels.lblIDNum->setText(header.idNum);
    labels.lblAdmDate->setText(header.admissionDate);
    labels.lblDcrDate->setText(header.dischargeDate);
}

}  // namespace adjustments
