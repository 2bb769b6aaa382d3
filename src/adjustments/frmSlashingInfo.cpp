/*
 * Takes the pharmacy from a claim to its slashing window. Opening stamps the claim, then shows its
 * patient, member type and case type for the clerk to confirm or change. Slashing stores the case
 * type against that stamp, passes the choices to frmSlashingNew and shows it. The stamp is shared
 * with that window while it is open, so work stored there does not block a second Slashing. The
 * claim number has to be set before Show(), as every lookup starts from it.
 */
#include "frmSlashingInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "PatientHeader.h"
#include "SlashingReach.h"
#include "SlashingRules.h"
#include "compensable_store.h"
#include "frmSlashingNew.h"
#include "platform/db/DbError.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/ui/Dialogs.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"
#include "shared/MemberLookups.h"

namespace adjustments {

frmSlashingInfo::frmSlashingInfo(QWidget* parent) : QDialog(parent) { buildUi(); }

frmSlashingInfo& frmSlashingInfo::instance() { return shared::app().state.instances.get<frmSlashingInfo>(); }

void frmSlashingInfo::buildUi() {
    setObjectName(QStringLiteral("frmSlashingInfo"));
    setWindowTitle(QStringLiteral("Pharmacy's Slashing "));
    auto* main = new QVBoxLayout(this);

    Frame1 = new QGroupBox(QStringLiteral("&Patient Information"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* info = new QGridLayout(Frame1);
    // Rows in the order they stand: caption index, value index, caption.
    struct Line {
        int caption;
        int value;
        const char* text;
    };
    // The caption and value indexes differ: "Adm. Date" is caption 2 but value 1. loadPatient()
    // fills by value index, so 0 is the name, 1 the admission date, 2 the discharge date, 3 the
    // number and 4 the account. Each index from 0 to 4 occurs once on both sides.
    const Line lines[] = {
        {0, 0, "Name"}, {2, 1, "Adm. Date"}, {1, 2, "Disch. Date"}, {3, 3, "Adm. #"}, {4, 4, "Account #"}};
    int row = 0;
    for (const Line& l : lines) {
        Label1[l.caption] = new QLabel(QString::fromLatin1(l.text), Frame1);
        Label1[l.caption]->setObjectName(QStringLiteral("Label1_%1").arg(l.caption));
        lblPatInfo[l.value] = new QLabel(Frame1);
        lblPatInfo[l.value]->setObjectName(QStringLiteral("lblPatInfo_%1").arg(l.value));
        lblPatInfo[l.value]->setFrameShape(QFrame::Panel);
        lblPatInfo[l.value]->setFrameShadow(QFrame::Sunken);
        lblPatInfo[l.value]->setMinimumWidth(320);
        info->addWidget(Label1[l.caption], row, 0);
        info->addWidget(lblPatInfo[l.value], row, 1);
        ++row;
    }
    main->addWidget(Frame1);

    auto* choices = new QHBoxLayout;
    fraCompute[0] = new QGroupBox(QStringLiteral("Case Type"), this);
    fraCompute[0]->setObjectName(QStringLiteral("fraCompute_0"));
    auto* cases = new QHBoxLayout(fraCompute[0]);
    // The pointer is taken by reference so that the member itself is set. All four buttons share
    // one parent, which makes Qt keep them mutually exclusive; caseLetter() relies on that.
    auto option = [&](QRadioButton*& o, const char* name, const QString& caption) {
        o = new QRadioButton(caption, fraCompute[0]);
        o->setObjectName(QString::fromLatin1(name));
        cases->addWidget(o);
    };
    option(optOrdinary, "optOrdinary", QStringLiteral("A"));
    option(optIntensive, "optIntensive", QStringLiteral("B"));
    option(optCatastrophic, "optCatastrophic", QStringLiteral("C"));
    option(optD, "optD", QStringLiteral("D"));
    choices->addWidget(fraCompute[0]);
    fraCompute[2] = new QGroupBox(QStringLiteral("Ty&pe"), this);
    fraCompute[2]->setObjectName(QStringLiteral("fraCompute_2"));
    auto* type = new QHBoxLayout(fraCompute[2]);
    cmbType = new QComboBox(fraCompute[2]);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbType->setMinimumWidth(180);
    // Stands only until Form_Load() clears the list and fills it from the member types.
    cmbType->addItem(QStringLiteral("SSS"));
    type->addWidget(cmbType);
    choices->addWidget(fraCompute[2], 1);
    main->addLayout(choices);

    auto* bottom = new QHBoxLayout;
    ChkRecompute = new QCheckBox(QStringLiteral("&Refresh Slashed Item"), this);
    ChkRecompute->setObjectName(QStringLiteral("ChkRecompute"));
    bottom->addWidget(ChkRecompute);
    bottom->addStretch(1);
    cmdSlashing = new QPushButton(QStringLiteral("SLASHING"), this);
    cmdSlashing->setObjectName(QStringLiteral("cmdSlashing"));
    cmdExit = new QPushButton(QStringLiteral("EXIT"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {cmdSlashing, cmdExit}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of them.
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        bottom->addWidget(b);
    }
    main->addLayout(bottom);

    connect(cmdSlashing, &QPushButton::clicked, this, [this] { cmdSlashing_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { reject(); });
}

// The form is loaded on every showing, because the same window object serves one claim after
// another.
int frmSlashingInfo::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmSlashingInfo::loadPatient() {
    // Cleared first, so that a record that cannot be opened leaves blanks and not the previous
    // patient.
    for (QLabel* l : lblPatInfo) l->clear();
    auto& records = shared::PatientRecords();
    // A numeric claim number is looked up as an admission, any other as an outpatient visit.
    if (hospital::isNumericIdNum(idNum_)) {
        if (!records.OpenAdmission(idNum_)) return;
        const auto& a = records.clsAdmission;
        lblPatInfo[0]->setText(QStringLiteral(" ") + patientName(a.Patient));
        if (a.AdmissionDate.isValid())
            lblPatInfo[1]->setText(QLatin1Char(' ') + shared::stayDate(a.AdmissionDate));
        // The discharge date is looked up for the claim and not taken from the admission record;
        // with none found the label stays blank.
        const QString discharge = shared::GetClaimDischargeDate(idNum_);
        if (!discharge.isEmpty()) lblPatInfo[2]->setText(QLatin1Char(' ') + stayDateOf(discharge));
        // The leading space is for display only. Form_Load() and cmdSlashing_Click() read the
        // number back from this label and trim it.
        lblPatInfo[3]->setText(QLatin1Char(' ') + a.IDNumber);
        lblPatInfo[4]->setText(QLatin1Char(' ') + a.Account);
    } else {
        if (!records.OpenOutPatient(idNum_)) return;
        const auto& v = records.clsOutPatient;
        lblPatInfo[0]->setText(QStringLiteral(" ") + patientName(v.Patient));
        lblPatInfo[4]->setText(records.AccountCompany(v.Account));
        lblPatInfo[3]->setText(v.IDNumber);
        // An outpatient visit has a single date, which serves as both admission and discharge; an
        // invalid one leaves both blank.
        const QString date = v.AdmissionDate.isValid() ? shared::stayDate(v.AdmissionDate) : QString();
        lblPatInfo[1]->setText(date);
        lblPatInfo[2]->setText(date);
    }
}

void frmSlashingInfo::Form_Load() {
    ChkRecompute->setChecked(false);
    // Taken before anything of the claim is read.
    try {
        // A change another clerk makes while the rest is loading is then newer than the stamp and
        // is noticed on storing. Taken after the reads, the stamp would cover a change the clerk
        // never saw. A failure is reported and loading goes on.
        db::takeOpeningStamp(loadedStamp_, shared::conn(), idNum_);
    } catch (const db::DbError& e) {
        reportFailure(e);
    }
    // Must come before the member type lookup below, which reads the number from a label filled
    // here.
    loadPatient();
    cmbType->clear();
    const auto& types = shared::MemberTypeTable().Types();
    // The types count from 1 and the list entries from 0, so a stored type 3 becomes index 2, and
    // cmdSlashing_Click() adds the 1 back.
    for (int i = 1; i <= types.Count(); ++i) cmbType->addItem(types.Item(i).TypeName);
    // A stored type outside the list names no entry: the first one is taken.
    const int stored = shared::GetClaimMemberType(lblPatInfo[3]->text().trimmed()) - 1;
    // A stored type of 0 gives -1 and so falls to the first entry; with no types at all nothing is
    // selected.
    cmbType->setCurrentIndex(stored >= 0 && stored < cmbType->count() ? stored
                                                                      : (cmbType->count() > 0 ? 0 : -1));
    const QString caseType = store::caseType(idNum_);
    // Any code other than I, C or D, an empty one included, shows as ordinary.
    QRadioButton* chosen = optOrdinary;
    if (caseType == QLatin1String("I"))
        chosen = optIntensive;
    else if (caseType == QLatin1String("C"))
        chosen = optCatastrophic;
    else if (caseType == QLatin1String("D"))
        chosen = optD;
    chosen->setChecked(true);
}

// The reverse of the choice made in Form_Load(). The letters are not the captions: button A gives
// "O" and button B gives "I", while C and D match. A claim whose stored code was not recognised
// therefore goes out as "O" unless the clerk picks another.
QString frmSlashingInfo::caseLetter() const {
    if (optIntensive->isChecked()) return QStringLiteral("I");
    if (optCatastrophic->isChecked()) return QStringLiteral("C");
    if (optD->isChecked()) return QStringLiteral("D");
    return QStringLiteral("O");
}

// The case type is stored before the slashing window is touched, so a refusal or a database error
// there means the window does not open. The handlers also cover what is thrown while that window
// is being set up and shown.
void frmSlashingInfo::cmdSlashing_Click() {
    const QString letter = caseLetter();
    const QString number = lblPatInfo[3]->text().trimmed();
    try {
        store::storeCaseTypeAndRefresh(idNum_, letter, ChkRecompute->isChecked(), number, loadedStamp_,
                                       employeeCode(),
                                       shared::app().settings.SlashingForm == QLatin1String("2"));
        auto& w = frmSlashingNew::instance();
        w.setIdNum(number);
        w.setCaseType(letter);
        // The selected index becomes a type number again, with a space in front: index 2 is passed
        // as " 3".
        w.setMedType(QStringLiteral(" %1").arg(cmbType->currentIndex() + 1));
        w.setPatientType(hospital::isNumericIdNum(idNum_) ? QStringLiteral("INPATIENT")
                                                          : QStringLiteral("OUTPATIENT"));
        w.setDepartment(QStringLiteral("PHARMA"));
        w.setRefreshed(ChkRecompute->isChecked());
        w.setOpener(nullptr);  // the pharmacy writes back into no computation window
        // What the slashing window stores moves this entry's stamp on, so a second Slashing from
        // this opening is not refused as another clerk's change; another clerk's still is.
        const db::ClaimStampHanded hand(w.handedStamp(), &loadedStamp_);
        // The stamp stays handed over through the named local above, which lives until this call
        // has returned; a temporary would be gone before the window opened.
        w.Show();
    } catch (const SlashingRefused& e) {
        showRefusal(e);
    } catch (const db::ClaimChangedError& e) {
        // The stamp is not taken again here; Form_Load() does that when the window is next opened.
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    } catch (const db::DbError& e) {
        reportFailure(e);
    }
}

}  // namespace adjustments
