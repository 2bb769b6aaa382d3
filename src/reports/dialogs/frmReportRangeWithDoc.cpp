/*
 * Runs two doctor reports from one dialog, both for report type 1. With IsReceivable set, it asks
 * for report 5 by patient type and member type, and the doctor may be left blank; otherwise it
 * asks for report 31, which needs a doctor code. The code can be typed or picked from a roster,
 * and cmdDoctor_Click checks it and shows the name beside it. Small event filters make Enter in
 * the doctor and start date boxes act as a shortcut.
 */
#include "frmReportRangeWithDoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ReportRequest.h"
#include "reportviewer/frmView.h"
#include "shared/HospitalComponents.h"

namespace reports {

namespace {

// Runs an action when Enter is pressed in a box.
class EnterKeyAction : public QObject {
  public:
    // The parent owns the filter, so it lives as long as the box it is installed on and needs no
    // deleting.
    EnterKeyAction(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}
    // Takes both the main Enter key and the one on the keypad. Returning true stops the key there,
    // so it does not travel on to the dialog, where Enter can press the default button; other
    // events pass through untouched.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        action_();
        return true;
    }

  private:
    std::function<void()> action_;
};

}  // namespace

frmReportRangeWithDoc::frmReportRangeWithDoc()
    : NumberedReportDialog({"frmReportRangeWithDoc", "Medicare ", 6000, 4080, 2790}) {}

bool frmReportRangeWithDoc::ownRequest(const QString& key, const QVariant& value) {
    if (key == QLatin1String("IsReceivable"))
        setIsReceivable(value.toBool());
    else
        return false;
    return true;
}

void frmReportRangeWithDoc::buildUi(QDialog& w, QVBoxLayout& layout) {
    addPeriodFrame(layout, QStringLiteral("&Report Period"));
    auto* doctor = new QGroupBox(QStringLiteral("Doctor"), &w);
    doctor->setObjectName(QStringLiteral("Frame1"));
    auto* row = new QHBoxLayout(doctor);
    chkPerDoctor = new QCheckBox(QStringLiteral("Per Doctor"), doctor);
    chkPerDoctor->setObjectName(QStringLiteral("chkPerDoctor"));
    chkPerDoctor->hide();
    txtDoctorID = new QLineEdit(doctor);
    txtDoctorID->setObjectName(QStringLiteral("txtDoctorID"));
    txtDoctorID->setMaximumWidth(90);
    cmdDoctor = new QPushButton(QStringLiteral("..."), doctor);
    cmdDoctor->setObjectName(QStringLiteral("cmdDoctor"));
    cmdDoctor->setMaximumWidth(30);
    txtDoctor = new QLineEdit(doctor);
    txtDoctor->setObjectName(QStringLiteral("txtDoctor"));
    txtDoctor->setReadOnly(true);
    row->addWidget(chkPerDoctor);
    row->addWidget(txtDoctorID);
    row->addWidget(cmdDoctor);
    row->addWidget(txtDoctor, 1);
    layout.addWidget(doctor);
    // The clicked signal answers the user's click and is not sent by setChecked, so code that
    // ticks the box has to enable these two itself.
    QObject::connect(chkPerDoctor, &QCheckBox::clicked, &w, [this](bool on) {
        txtDoctorID->setEnabled(on);
        cmdDoctor->setEnabled(on);
    });
    QObject::connect(cmdDoctor, &QPushButton::clicked, &w, [this] { cmdDoctor_Click(); });
    txtDoctorID->installEventFilter(new EnterKeyAction(txtDoctorID, [this] { cmdDoctor_Click(); }));

    auto* patients = new QGroupBox(QStringLiteral("Patient Type"), &w);
    patients->setObjectName(QStringLiteral("frmPatientType"));
    auto* options = new QHBoxLayout(patients);
    optInPatient = new QRadioButton(QStringLiteral("In-Patient"), patients);
    optInPatient->setObjectName(QStringLiteral("optPatient_0"));
    optOutPatient = new QRadioButton(QStringLiteral("Out-Patient"), patients);
    optOutPatient->setObjectName(QStringLiteral("optPatient_1"));
    optBoth = new QRadioButton(QStringLiteral("Both"), patients);
    optBoth->setObjectName(QStringLiteral("optPatient_2"));
    // With this option checked from the start, the patient type is sent empty until another one is
    // picked.
    optBoth->setChecked(true);
    options->addWidget(optInPatient);
    options->addWidget(optOutPatient);
    options->addWidget(optBoth);
    patients->hide();
    layout.addWidget(patients);

    auto* members = new QGroupBox(QStringLiteral("Member Type"), &w);
    members->setObjectName(QStringLiteral("frmMemberType"));
    auto* memberRow = new QHBoxLayout(members);
    chkViewAll = new QCheckBox(QStringLiteral("ALL"), members);
    chkViewAll->setObjectName(QStringLiteral("chkViewAll"));
    // The types can only be chosen from the list, so a type is always chosen.
    cmbType = new QComboBox(members);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    memberRow->addWidget(chkViewAll);
    memberRow->addWidget(cmbType, 1);
    // The list has no use while all types are asked for, so it is disabled as long as the box is
    // ticked.
    QObject::connect(chkViewAll, &QCheckBox::clicked, &w, [this](bool on) { cmbType->setEnabled(!on); });
    members->hide();
    layout.addWidget(members);

    addButtons(layout, QStringLiteral("Generate Report"));
    QObject::connect(cmdGenerate, &QPushButton::clicked, &w, [this] { cmdGenerate_Click(); });
    // Comes after the period frame and the buttons have been added, because it uses the start date
    // box and the Generate button.
    dpStart->installEventFilter(new EnterKeyAction(dpStart, [this] { cmdGenerate->setFocus(); }));
    addDescriptionFrame(layout);
}

void frmReportRangeWithDoc::load() {
    if (ReportType_ == 1) window_->setWindowTitle(QStringLiteral("Doctors Report"));
}

// Looks up the typed code first and opens the roster only when that fails. The second Find then
// decides for both routes: on success the boxes take the code and name from the search, and focus
// moves to the end date. If nothing valid was picked, both boxes are cleared so that no earlier
// name stays beside an unknown code.
void frmReportRangeWithDoc::cmdDoctor_Click() {
    generating([this] {
        hospital::DoctorSearch& search = shared::DoctorSearch();
        QString code = txtDoctorID->text();
        if (!search.Find(code)) code = shared::PhysicianRoster().Pick(QString());
        if (search.Find(code)) {
            txtDoctorID->setText(search.DoctorCode);
            txtDoctor->setText(search.DoctorName);
            dpEnd->setFocus();
        } else {
            txtDoctorID->clear();
            txtDoctor->clear();
            txtDoctorID->setFocus();
        }
    });
}

void frmReportRangeWithDoc::cmdGenerate_Click() {
    // Gives "I" or "O", and an empty text for both.
    const QString patientType = optInPatient->isChecked()    ? QStringLiteral("I")
                                : optOutPatient->isChecked() ? QStringLiteral("O")
                                                             : QString();
    const bool all = everyMemberType();
    if (ReportType_ != 1) return;
    auto& view = reportviewer::frmView::instance();
    if (IsReceivable_) {
        // Without the box for all types, one member type has to be chosen.
        if (!all && !haveMemberType()) return;
        view.setWhatReport(5);
        view.setReportType(11);
        // The patient type travels in the patient name field, and the doctor code below in the
        // company field.
        view.setPatientName(patientType);
        view.setStartDate(startDate());
        view.setCategory(QStringLiteral("2"));
        view.setEndDate(endDate());
        requestMemberType(view);
        // An empty code is let through here, unlike in the other report.
        view.setCompanyID(txtDoctorID->text());
        requestReport(view);
        return;
    }
    // This report covers a single doctor, so nothing is requested without a code. The text is sent
    // as it stands in the box, whether or not it was looked up.
    if (txtDoctorID->text().isEmpty()) return;
    generating([&] {
        view.setWhatReport(31);
        view.setCompanyID(txtDoctorID->text());
        view.setStartDate(startDate());
        view.setEndDate(endDate());
        requestReport(view);
    });
}

}  // namespace reports
