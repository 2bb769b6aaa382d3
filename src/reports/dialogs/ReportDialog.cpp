/*
 * Builds, fills and runs the dialogs that ask for a report's parameters. window() creates the
 * window on first use, has buildUi place the controls and then loads their starting values;
 * setRequest can adjust that window before Show runs it modally and deletes it. The add functions
 * keep the controls they create in members, and the functions that load or read them test for
 * null, because a dialog has only the parts it added. The last functions turn the choices into the
 * text a report is asked with.
 */
#include "ReportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <stdexcept>

#include "DialogRules.h"
#include "ReportRequest.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/ReportWindow.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/HospitalComponents.h"
#include "shared/PickWidgets.h"

namespace reports {

namespace {

// A twip is 1/1440 inch, which makes 15 to a pixel at 96 pixels per inch.
constexpr int kTwipsPerPixel = 15;

// Discards every key typed into a list, so that a member type can only be chosen from it.
class ChooseOnlyTyping : public QObject {
  public:
    using QObject::QObject;
    // Returning true swallows the event. Arrow keys carry no text and Enter no printable one, so
    // they still reach the list.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        return !key->text().isEmpty() && key->text().at(0).isPrint();
    }
};

}  // namespace

ReportDialogWindow::ReportDialogWindow(const QString& name, bool escCloses) : escCloses_(escCloses) {
    setObjectName(name);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void ReportDialogWindow::keyPressEvent(QKeyEvent* event) {
    // QDialog closes on Escape, so the key must not reach the base class when escCloses_ is false.
    if (event->key() == Qt::Key_Escape && !escCloses_) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

ReportDialog::ReportDialog(const DialogShape& shape) : shape_(shape) {}

// Covers a window that was built, by setRequest for instance, but not shown. After Show the
// pointer is null, and deleting null does nothing.
ReportDialog::~ReportDialog() { delete window_.data(); }

// Takes no key of its own, so setRequest throws for a name it doesn't know itself.
bool ReportDialog::setOwnRequest(const QString&, const QVariant&) { return false; }

// Handles ReportType here and passes other keys on to ownRequest; the result tells setRequest
// whether the key was taken.
bool NumberedReportDialog::setOwnRequest(const QString& key, const QVariant& value) {
    if (key != QLatin1String("ReportType")) return ownRequest(key, value);
    setReportType(value.toInt());
    return true;
}

void ReportDialog::setRequest(const QString& key, const QVariant& value) {
    if (key == QLatin1String("DescriptionType")) {
        setDescriptionType(value.toInt());
        return;
    }
    if (key == QLatin1String("Caption")) {
        window().setWindowTitle(value.toString());
        return;
    }
    // A dotted key names a control by its object name and then a property: "chkViewAll.Enabled"
    // finds the child chkViewAll and enables or disables it. An unknown control or property falls
    // through to the exception, without a try at setOwnRequest.
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        auto* control = window().findChild<QWidget*>(key.left(dot));
        const QString what = key.mid(dot + 1);
        if (control && what == QLatin1String("Enabled")) return control->setEnabled(value.toBool());
        if (control && what == QLatin1String("Visible")) return control->setVisible(value.toBool());
    } else if (setOwnRequest(key, value)) {
        return;
    }
    throw std::invalid_argument(
        QStringLiteral("%1 has no %2").arg(QLatin1String(shape_.name), key).toStdString());
}

QDialog& ReportDialog::window() {
    // Repeated calls must reach the same controls, or the settings made by setRequest would be
    // lost. Once Show has deleted the window, the next call builds a new one.
    if (window_) return *window_;
    // window_ has to be set before buildUi runs, because the add functions use it as the parent of
    // what they create.
    window_ = new ReportDialogWindow(QLatin1String(shape_.name), shape_.escCloses);
    window_->setWindowTitle(QLatin1String(shape_.caption));
    auto* layout = new QVBoxLayout(window_);
    buildUi(*window_, *layout);
    if (frmDescription) layout->addWidget(frmDescription, 1);
    // Without the description the controls keep to the top of the shorter window.
    if (!frmDescription || !showsDescription()) layout->addStretch(1);
    // The loading steps need the controls that buildUi created. load() comes last, so what it sets
    // is not overwritten by the common starting values.
    loadDescription();
    loadMemberTypes();
    loadPeriod();
    load();
    return *window_;
}

int ReportDialog::Show() {
    QDialog& w = window();
    const int result = ui::showModal(w);
    // The controls go with the window, so choices have to be read while it is open: afterwards
    // startDate(), for one, returns an empty text.
    delete window_.data();
    return result;
}

// Runs the body under a wait cursor. A database error ends the body early and is shown here, so
// the caller isn't told of it; other exceptions pass through.
void ReportDialog::generating(const std::function<void()>& body) {
    shared::WaitCursor hourglass;
    try {
        body();
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

bool ReportDialog::showsDescription() { return shared::app().settings.isAllowShowReportDescription; }

QGroupBox* ReportDialog::addDescriptionFrame(QVBoxLayout&) {
    // Placed last in the window, under everything else, when the window is built.
    frmDescription = new QGroupBox(QStringLiteral("Report Name"), window_);
    frmDescription->setObjectName(QStringLiteral("frmDescription"));
    txtDescription = new QPlainTextEdit(frmDescription);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setReadOnly(true);
    txtDescription->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* l = new QVBoxLayout(frmDescription);
    l->addWidget(txtDescription);
    return frmDescription;
}

// With `both` false only dpStart is made, labelled "Date". dpEnd then stays null, loadPeriod skips
// it and endDate() gives an empty text.
QGroupBox* ReportDialog::addPeriodFrame(QVBoxLayout& layout, const QString& caption, bool both) {
    Period = new QGroupBox(caption, window_);
    Period->setObjectName(QStringLiteral("Period"));
    auto* row = new QHBoxLayout(Period);
    auto makePicker = [&](const QString& name, const QString& label) {
        auto* picker = new QDateEdit(Period);
        picker->setObjectName(name);
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        row->addWidget(new QLabel(label, Period));
        row->addWidget(picker, 1);
        return picker;
    };
    dpStart = makePicker(QStringLiteral("dpStart"), both ? QStringLiteral("From") : QStringLiteral("Date"));
    if (both) dpEnd = makePicker(QStringLiteral("dpEnd"), QStringLiteral("To"));
    layout.addWidget(Period);
    return Period;
}

QGroupBox* ReportDialog::addMemberTypeFrame(QVBoxLayout& layout, const QString& frameName,
                                            const QString& caption, bool discardTyping) {
    auto* frame = new QGroupBox(caption, window_);
    frame->setObjectName(frameName);
    cmbType = new QComboBox(frame);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbType->setEditable(!discardTyping);
    // Even a list that can't be edited jumps to an entry when a letter is typed; the filter stops
    // that. The combo box is the filter's parent and deletes it.
    if (discardTyping) cmbType->installEventFilter(new ChooseOnlyTyping(cmbType));
    auto* l = new QVBoxLayout(frame);
    l->addWidget(cmbType);
    layout.addWidget(frame);
    return frame;
}

void ReportDialog::addMemberTypesAndPeriod(QVBoxLayout& layout, bool bothDates) {
    // The frame is made first because the View All box needs it as the part to switch off.
    QGroupBox* type = addMemberTypeFrame(layout, QStringLiteral("Frame1"), QStringLiteral("Type"), true);
    addViewAll(layout, type, QStringLiteral("View All Member Type"));
    addPeriodFrame(layout, QStringLiteral("Period"), bothDates);
    addButtons(layout, QStringLiteral("&Generate Report"));
}

QComboBox* ReportDialog::addPatientTypeFrame(QVBoxLayout& layout) {
    auto* patients = new QGroupBox(QStringLiteral("Patient Type"), window_);
    patients->setObjectName(QStringLiteral("frmPatientType"));
    // No member keeps this list, so the caller must hold the returned pointer to read the choice.
    // Qt selects the first entry added to an empty list, here BOTH.
    auto* list = new QComboBox(patients);
    list->setObjectName(QStringLiteral("cmbPatientType"));
    list->addItems({QStringLiteral("BOTH"), QStringLiteral("INPATIENT"), QStringLiteral("OUTPATIENT"),
                    QStringLiteral("DOS PATIENT")});
    (new QVBoxLayout(patients))->addWidget(list);
    layout.addWidget(patients);
    return list;
}

QCheckBox* ReportDialog::addViewAll(QVBoxLayout& layout, QGroupBox* typeFrame, const QString& caption) {
    chkViewAll = new QCheckBox(caption, window_);
    chkViewAll->setObjectName(QStringLiteral("chkViewAll"));
    // A ticked box disables the member types; a clear or greyed one enables them.
    QWidget* governed = typeFrame ? static_cast<QWidget*>(typeFrame) : static_cast<QWidget*>(cmbType.data());
    QObject::connect(chkViewAll, &QCheckBox::stateChanged, governed,
                     [governed](int state) { governed->setEnabled(state != Qt::Checked); });
    layout.addWidget(chkViewAll);
    return chkViewAll;
}

QGroupBox* ReportDialog::addStartingNumber(QVBoxLayout& layout) {
    auto* frame = new QGroupBox(QStringLiteral("&Starting Number"), window_);
    frame->setObjectName(QStringLiteral("frmNumber"));
    // The pattern also accepts an empty box, a case for which startingNumber() gives "1".
    txtNumber = new QLineEdit(frame);
    txtNumber->setObjectName(QStringLiteral("txtNumber"));
    // Digits only: no sign, no decimal point, no blank.
    txtNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtNumber));
    auto* l = new QVBoxLayout(frame);
    l->addWidget(txtNumber);
    layout.addWidget(frame);
    return frame;
}

QDateEdit* ReportDialog::addDateWithOptions(QVBoxLayout& layout, const QString& label,
                                            const QString& pickerName) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, window_));
    auto* picker = new QDateEdit(window_);
    picker->setObjectName(pickerName);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    row->addWidget(picker, 1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), window_);
    cmdOK->setObjectName(QStringLiteral("cmdOptions_0"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), window_);
    cmdCancel->setObjectName(QStringLiteral("cmdOptions_1"));
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    layout.addLayout(row);
    // Both buttons share one handler, told apart by the number that also ends their object names:
    // 0 for OK, 1 for Cancel. With the window as context, the connections end when it is deleted.
    QObject::connect(cmdOK, &QPushButton::clicked, window_.data(), [this] { cmdOptions_Click(0); });
    QObject::connect(cmdCancel, &QPushButton::clicked, window_.data(), [this] { cmdOptions_Click(1); });
    return picker;
}

// Only Close gets its action here, ending the dialog as rejected; cmdGenerate is kept and returned
// without one.
QPushButton* ReportDialog::addButtons(QVBoxLayout& layout, const QString& generateCaption) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    cmdGenerate = new QPushButton(generateCaption, window_);
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), window_);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    QObject::connect(cmdClose, &QPushButton::clicked, window_.data(), &QDialog::reject);
    row->addWidget(cmdGenerate);
    row->addWidget(cmdClose);
    layout.addLayout(row);
    return cmdGenerate;
}

void ReportDialog::loadDescription() {
    // The setting decides the height even for a dialog that has no description frame.
    const bool tall = showsDescription();
    if (frmDescription) {
        frmDescription->setVisible(tall);
        if (tall) {
            const ReportDescriptionParts parts =
                splitReportDescription(shared::GetReportDescription(QString::number(DescriptionType_)));
            // A text without a dash gives no name, and the frame then keeps its general title.
            frmDescription->setTitle(parts.name.isEmpty() ? QStringLiteral("Report Name") : parts.name);
            txtDescription->setPlainText(parts.description);
        }
    }
    // Sizes are given in twips: a shape 6000 wide and 7500 tall becomes 400 by 500 pixels. Integer
    // division drops any remainder.
    const int height = (tall ? shape_.tallTwips : shape_.shortTwips) / kTwipsPerPixel;
    window_->resize(shape_.widthTwips / kTwipsPerPixel, height);
}

void ReportDialog::loadMemberTypes() {
    if (!cmbType) return;
    const hospital::MemberTypeList& types = shared::MemberTypeTable().Types();
    // The types count from 1 and the list from 0, so type k lands at index k - 1. Adding them in
    // table order matters, because memberTypePosition() sends the position, not the name.
    for (int k = 1; k <= types.Count(); ++k) cmbType->addItem(types.Item(k).TypeName);
    if (cmbType->count() > 0) cmbType->setCurrentIndex(0);
}

void ReportDialog::loadPeriod() {
    const QDate today = shared::workstationDate();
    // Pickers the dialog didn't add are null and are skipped.
    for (QDateEdit* picker : {dpStart.data(), dpEnd.data()}) {
        if (!picker) continue;
        picker->setDate(today);
        // Today is both the starting value and the latest date that can be picked.
        picker->setMaximumDate(today);
    }
    if (txtNumber) txtNumber->setText(QStringLiteral("1"));
}

QString ReportDialog::memberTypePosition() const {
    // The third entry has index 2 and gives "3". With nothing selected the index is -1 and the
    // result "0"; a dialog without the list gives an empty text.
    return cmbType ? QString::number(cmbType->currentIndex() + 1) : QString();
}

QString ReportDialog::memberTypeName() const {
    return cmbType ? cmbType->itemText(cmbType->currentIndex()) : QString();
}

// Shows the message itself, so a caller only has to stop on false. A dialog that has no member
// type list gets false as well.
bool ReportDialog::haveMemberType() const {
    if (cmbType && cmbType->count() > 0) return true;
    ui::msgBox(QStringLiteral("There are no member types to choose from."), ui::Buttons::Ok,
               QStringLiteral("Message"), ui::Icon::Exclamation);
    return false;
}

// A dialog without the box counts as not asking for every type.
bool ReportDialog::everyMemberType() const { return chkViewAll && chkViewAll->isChecked(); }

// Gives one text for either choice: the code for every type when the box is ticked, otherwise the
// position in the list.
QString ReportDialog::memberTypeSent() const {
    return everyMemberType() ? everyMemberTypeCode() : memberTypePosition();
}

void ReportDialog::requestMemberType(reportviewer::ReportWindow& view) const {
    // Every type is set up by setEveryMemberType alone; the list's selection must not follow it,
    // since a disabled list still has one.
    if (everyMemberType()) {
        setEveryMemberType(view);
        return;
    }
    // A single type goes to the report window twice, as its position and as its name; both come
    // from the same selection and so agree.
    view.setMedicType(memberTypePosition());
    view.setAgency(memberTypeName());
}

// Gives the date as "MM/dd/yyyy", or an empty text when the dialog has no such picker.
QString ReportDialog::startDate() const { return dpStart ? reportDateText(dpStart->date()) : QString(); }

QString ReportDialog::endDate() const { return dpEnd ? reportDateText(dpEnd->date()) : QString(); }

}  // namespace reports
