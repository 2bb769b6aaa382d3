/*
 * Drives a dialog that looks up, adds and edits one ICD or RVS code with the package behind it.
 * The mode buttons set mode_, which decides whether typing in the code box triggers a lookup and
 * which path a save takes. A lookup fills the boxes and keeps the rows it read in shownCode_ and
 * shownPackage_, and an edit is saved against those rows. An add instead looks at
 * currentPackageId_: a filled one attaches the code to that package, an empty one creates a
 * package from the typed values. Form_Load must run before each showing, because the window object
 * is reused.
 */
#include "frmBuildICD.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "WindowHelpers.h"
#include "frmCaseRateTypes.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/Format.h"

namespace reference {

namespace {

const QString kTitle = QStringLiteral("MESSAGE");

void say(const QString& text) { ui::msgBox(text, ui::Buttons::Ok, kTitle, ui::Icon::Exclamation); }

// The id serves twice: as the number the button group reports on a click, and as the suffix of the
// object name, so id 2 with "optKey" gives "optKey_2".
QRadioButton* option(QWidget* parent, QButtonGroup* group, int id, const QString& caption,
                     const QString& name) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(QStringLiteral("%1_%2").arg(name).arg(id));
    group->addButton(b, id);
    return b;
}

QGroupBox* boxFrame(QWidget* parent, const QString& caption, QWidget* content) {
    auto* frame = new QGroupBox(caption, parent);
    auto* l = new QVBoxLayout(frame);
    l->setContentsMargins(6, 2, 6, 4);
    l->addWidget(content);
    return frame;
}

// Both buttons arrive as children of fraComputation; adding them to this layout makes the new
// frame their parent. Their button group is separate from the parent, so the pair still works as
// one choice after the move.
QGroupBox* pairFrame(QWidget* parent, const QString& caption, QRadioButton* a, QRadioButton* b) {
    auto* frame = new QGroupBox(caption, parent);
    auto* l = new QHBoxLayout(frame);
    l->setContentsMargins(6, 2, 6, 4);
    l->addWidget(a);
    l->addWidget(b);
    l->addStretch(1);
    return frame;
}

}  // namespace

frmBuildICD::frmBuildICD(QWidget* parent) : QDialog(parent) { buildUi(); }

frmBuildICD& frmBuildICD::instance() { return shared::app().state.instances.get<frmBuildICD>(); }

void frmBuildICD::buildUi() {
    setObjectName(QStringLiteral("frmBuildICD"));
    setWindowTitle(QStringLiteral("BUILD ICD/RVS"));

    // The ids given here are the indexes optKey_Click uses for its letter and caption tables, so
    // buttons and tables must keep the same order.
    keyGroup_ = new QButtonGroup(this);
    optKey[0] = option(this, keyGroup_, 0, QStringLiteral("View"), QStringLiteral("optKey"));
    optKey[1] = option(this, keyGroup_, 1, QStringLiteral("Add"), QStringLiteral("optKey"));
    optKey[2] = option(this, keyGroup_, 2, QStringLiteral("Edit"), QStringLiteral("optKey"));
    auto* modes = new QHBoxLayout;
    for (QRadioButton* b : optKey) modes->addWidget(b);
    modes->addStretch(1);

    frmSearch = new QGroupBox(QStringLiteral("View"), this);
    frmSearch->setObjectName(QStringLiteral("frmSearch"));
    searchGroup_ = new QButtonGroup(this);
    optSearch[0] = option(frmSearch, searchGroup_, 0, QStringLiteral("ICD"), QStringLiteral("optSearch"));
    optSearch[1] = option(frmSearch, searchGroup_, 1, QStringLiteral("RVS"), QStringLiteral("optSearch"));
    auto* kinds = new QVBoxLayout(frmSearch);
    kinds->addWidget(optSearch[0]);
    kinds->addWidget(optSearch[1]);

    fraCode = new QGroupBox(QStringLiteral("ICD"), this);
    fraCode->setObjectName(QStringLiteral("fraCode"));
    txtCode = new QLineEdit(fraCode);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtDescription = new QLineEdit(fraCode);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtCaseType = new QLineEdit(fraCode);
    txtCaseType->setObjectName(QStringLiteral("txtCaseType"));
    cmdCaseType = new QPushButton(QStringLiteral("S&earch"), fraCode);
    cmdCaseType->setObjectName(QStringLiteral("cmdCaseType"));
    chkNewCaseType = new QCheckBox(QStringLiteral("New"), fraCode);
    chkNewCaseType->setObjectName(QStringLiteral("chkNewCaseType"));
    auto* codeGrid = new QGridLayout(fraCode);
    codeGrid->addWidget(new QLabel(QStringLiteral("CODE : "), fraCode), 0, 0);
    codeGrid->addWidget(txtCode, 0, 1);
    codeGrid->addWidget(new QLabel(QStringLiteral("DESCRIPTION : "), fraCode), 1, 0);
    codeGrid->addWidget(txtDescription, 1, 1, 1, 3);
    codeGrid->addWidget(new QLabel(QStringLiteral("CASETYPE : "), fraCode), 2, 0);
    codeGrid->addWidget(txtCaseType, 2, 1);
    codeGrid->addWidget(cmdCaseType, 2, 2);
    codeGrid->addWidget(chkNewCaseType, 2, 3);
    codeGrid->setColumnStretch(1, 1);

    fraComputation = new QGroupBox(QStringLiteral("COMPUTATION"), this);
    fraComputation->setObjectName(QStringLiteral("fraComputation"));
    // Takes the member pointer by reference, so one call both sets the member (txtCR, for example)
    // and returns the new box for boxFrame to wrap.
    auto box = [&](QLineEdit*& edit, const char* name) {
        edit = new QLineEdit(fraComputation);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    // Radio buttons under one parent exclude each other by default, and these six all start under
    // fraComputation. A group per pair keeps a choice of status from undoing the choice made in
    // another pair. In each pair id 0 is the yes or active side, which the loading and saving code
    // relies on.
    secondGroup_ = new QButtonGroup(this);
    activeGroup_ = new QButtonGroup(this);
    multipleGroup_ = new QButtonGroup(this);
    optAllowSecondCR[0] =
        option(fraComputation, secondGroup_, 0, QStringLiteral("Yes"), QStringLiteral("optAllowSecondCR"));
    optAllowSecondCR[1] =
        option(fraComputation, secondGroup_, 1, QStringLiteral("No"), QStringLiteral("optAllowSecondCR"));
    optActive[0] =
        option(fraComputation, activeGroup_, 0, QStringLiteral("Active"), QStringLiteral("optActive"));
    optActive[1] =
        option(fraComputation, activeGroup_, 1, QStringLiteral("Inactive"), QStringLiteral("optActive"));
    optCanMultiple[0] =
        option(fraComputation, multipleGroup_, 0, QStringLiteral("Yes"), QStringLiteral("optCanMultiple"));
    optCanMultiple[1] =
        option(fraComputation, multipleGroup_, 1, QStringLiteral("No"), QStringLiteral("optCanMultiple"));
    auto* comp = new QGridLayout(fraComputation);
    comp->addWidget(boxFrame(fraComputation, QStringLiteral("CaseRate"), box(txtCR, "txtCR")), 0, 0);
    comp->addWidget(
        boxFrame(fraComputation, QStringLiteral("Hospital Care Institution Fee"), box(txtHCI, "txtHCI")), 0,
        1);
    comp->addWidget(boxFrame(fraComputation, QStringLiteral("Professional Fee"), box(txtPF, "txtPF")), 0, 2);
    comp->addWidget(
        boxFrame(fraComputation, QStringLiteral("CaseRate (%)"), box(txtCRPercentage, "txtCRPercentage")), 1,
        0);
    comp->addWidget(boxFrame(fraComputation, QStringLiteral("Hospital Care Institution F. (%)"),
                             box(txtHCIPercentage, "txtHCIPercentage")),
                    1, 1);
    comp->addWidget(boxFrame(fraComputation, QStringLiteral("Professional Fee  (%)"),
                             box(txtPFPercentage, "txtPFPercentage")),
                    1, 2);
    comp->addWidget(pairFrame(fraComputation, QStringLiteral("Allow as Second Case Rate"),
                              optAllowSecondCR[0], optAllowSecondCR[1]),
                    2, 0);
    comp->addWidget(pairFrame(fraComputation, QStringLiteral("Status"), optActive[0], optActive[1]), 2, 1);
    comp->addWidget(
        pairFrame(fraComputation, QStringLiteral("Can Multiple"), optCanMultiple[0], optCanMultiple[1]), 2,
        2);

    const char* todo[] = {"&SAVE", "&CLEAR", "CL&OSE"};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        cmdTodo[i] = new QPushButton(QString::fromLatin1(todo[i]), this);
        cmdTodo[i]->setObjectName(QStringLiteral("cmdTodo_%1").arg(i));
        // Push buttons in a QDialog are auto-default, so Enter in a text box could press SAVE;
        // switching that off means a save takes a deliberate press.
        cmdTodo[i]->setAutoDefault(false);
        buttons->addWidget(cmdTodo[i]);
        // The lambda copies i, since the loop variable is gone by the time of a click. Index 0
        // saves, 1 clears and 2 closes.
        connect(cmdTodo[i], &QPushButton::clicked, this, [this, i] { cmdTodo_Click(i); });
    }
    cmdCaseType->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(frmSearch);
    top->addWidget(fraCode, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(modes);
    layout->addLayout(top);
    layout->addWidget(fraComputation);
    layout->addLayout(buttons);
    resize(760, 400);

    // idClicked comes only from a user's click, not from setChecked. Code that selects a mode or
    // kind itself must therefore also call the handler or set the titles, as Form_Load does.
    connect(keyGroup_, &QButtonGroup::idClicked, this, &frmBuildICD::optKey_Click);
    connect(searchGroup_, &QButtonGroup::idClicked, this, &frmBuildICD::optSearch_Click);
    // textChanged, unlike the click signals, also fires when code changes the box. Clearing
    // txtCode therefore runs txtCode_Change whenever the box held something.
    connect(txtCode, &QLineEdit::textChanged, this, &frmBuildICD::txtCode_Change);
    connect(cmdCaseType, &QPushButton::clicked, this, &frmBuildICD::cmdCaseType_Click);
    connect(chkNewCaseType, &QCheckBox::clicked, this, &frmBuildICD::chkNewCaseType_Click);
    new UpperCaseWindowKeys(*this);
}

int frmBuildICD::Show() {
    Form_Load();
    return ui::showModal(*this);
}

// Resets what an earlier showing left behind. The title is set by hand because checking the ICD
// button from code raises no click. clearForm may still run txtCode_Change under the old mode, so
// optKey_Click(0) comes last and settles the buttons and read-only states for viewing.
void frmBuildICD::Form_Load() {
    currentPackageId_.clear();
    chkNewCaseType->setChecked(false);
    optSearch[0]->setChecked(true);
    fraCode->setTitle(QStringLiteral("ICD"));
    clearForm();
    optKey[0]->setChecked(true);
    optKey_Click(0);
}

// ICD is the fallback: it is the answer whenever the RVS button is not checked.
CodeKind frmBuildICD::kind() const { return optSearch[1]->isChecked() ? CodeKind::RVS : CodeKind::ICD; }

// Switches the mode; index must be 0 to 2, as it indexes both tables unchecked. Index 2, for
// example, gives mode "E" and the caption "Edit", enables SAVE and CLEAR and makes the case type
// writable.
void frmBuildICD::optKey_Click(int index) {
    static const char* const letters[] = {"V", "A", "E"};
    static const char* const captions[] = {"View", "Add", "Edit"};
    // The mode has to change before clearForm runs below. Clearing the code box triggers
    // txtCode_Change, which returns at once in mode "A"; under the old mode "V" it would disable
    // SAVE and CLEAR again.
    mode_ = QString::fromLatin1(letters[index]);
    frmSearch->setTitle(QString::fromLatin1(captions[index]));
    const bool writing = index != 0;
    cmdTodo[0]->setEnabled(writing);
    cmdTodo[1]->setEnabled(writing);
    txtDescription->setReadOnly(!writing);
    txtCaseType->setReadOnly(index != 2);
    cmdCaseType->setEnabled(index == 1 && !chkNewCaseType->isChecked());
    chkNewCaseType->setEnabled(index == 1);
    fraComputation->setEnabled(writing);
    if (index == 1) {
        clearForm();
        currentPackageId_.clear();
        // The general rule above leaves the case type read-only while adding, because it normally
        // comes from the picker. With New ticked it is typed, so the box is opened again.
        if (chkNewCaseType->isChecked()) txtCaseType->setReadOnly(false);
    } else {
        // Coming to view or edit, the code already in the box is looked up again, so the form
        // shows stored values and shownCode_ matches them.
        txtCode_Change();
    }
}

void frmBuildICD::optSearch_Click(int index) {
    // The radio button has already switched when this slot runs, so kind() gives the new table and
    // the same code text is looked up there. While adding, the call returns at once and only the
    // title changes.
    txtCode_Change();
    fraCode->setTitle(index == 1 ? QStringLiteral("RVS") : QStringLiteral("ICD"));
}

// Looks the code up at every change of the text: typing A01 queries A, then A0, then A01. Adding
// skips this, since a lookup would overwrite the values being entered for the new code.
void frmBuildICD::txtCode_Change() {
    if (mode_ == QLatin1String("A")) return;
    const bool edit = mode_ == QLatin1String("E");
    cmdTodo[0]->setEnabled(edit);
    cmdTodo[1]->setEnabled(edit);
    txtDescription->setReadOnly(!edit);
    txtCaseType->setReadOnly(!edit);
    const QString code = txtCode->text().trimmed();
    if (code.isEmpty()) {
        txtDescription->clear();
        return;
    }
    LoadCodeInfo(code);
}

// Fills the form from the stored code and remembers the row for a later save. txtCode itself is
// not touched, so the lookup cannot trigger itself through textChanged.
void frmBuildICD::LoadCodeInfo(const QString& code) {
    const std::optional<CodeRow> row = loadCode(kind(), code);
    shownCode_ = row;
    // Dropped first because LoadPackageInfo, which sets it, is not reached for an unknown code;
    // otherwise the package of the previous code would stay remembered.
    shownPackage_.reset();
    if (!row) {
        txtDescription->clear();
        txtCaseType->clear();
        currentPackageId_.clear();
        clearPackage();
        return;
    }
    txtDescription->setText(row->description);
    txtCaseType->setText(row->caseType);
    currentPackageId_ = row->packageId;
    LoadPackageInfo(row->packageId);
}

void frmBuildICD::LoadPackageInfo(const QString& packageId) {
    const std::optional<PackageView> p = loadPackageView(packageId);
    shownPackage_ = p;
    // Clearing comes before the check, so a code whose package is not found shows blank boxes
    // rather than the previous code's amounts.
    clearPackage();
    if (!p) return;
    txtCR->setText(p->amount);
    txtHCI->setText(p->hci);
    txtPF->setText(p->pf);
    txtCRPercentage->setText(p->caseRatePercent);
    txtHCIPercentage->setText(p->hciPercent);
    txtPFPercentage->setText(p->pfPercent);
    // True picks button 0 (Yes or Active) and false picks button 1, the ids given in buildUi.
    optAllowSecondCR[p->allowSecond ? 0 : 1]->setChecked(true);
    optActive[p->active ? 0 : 1]->setChecked(true);
    optCanMultiple[p->canMultiple ? 0 : 1]->setChecked(true);
}

void frmBuildICD::clearPackage() {
    for (QLineEdit* e : {txtCR, txtHCI, txtPF, txtCRPercentage, txtHCIPercentage, txtPFPercentage})
        e->clear();
    // An exclusive group refuses setChecked(false) on its checked button, so the choices are
    // cleared through the group instead of button by button.
    clearChoice(*secondGroup_);
    clearChoice(*activeGroup_);
    clearChoice(*multipleGroup_);
}

void frmBuildICD::clearForm() {
    txtCode->clear();
    txtDescription->clear();
    txtCaseType->clear();
    clearPackage();
}

// Lets the clerk choose an existing package for a new code. The button's enabled state already
// follows the mode and the New box; the test here keeps the rule for direct calls too.
void frmBuildICD::cmdCaseType_Click() {
    if (mode_ != QLatin1String("A") || chkNewCaseType->isChecked()) return;
    frmCaseRateTypes& picker = frmCaseRateTypes::instance();
    picker.Show();
    // Closing the picker without a choice leaves the boxes as they were.
    if (!picker.Picked()) return;
    // A filled id is what later makes save() attach the code to this package instead of creating
    // one. The boxes below are filled to show the clerk what was picked.
    currentPackageId_ = picker.PackageID();
    txtCaseType->setText(picker.Package());
    txtCR->setText(shared::plainNumber(picker.Amount()));
    txtPF->setText(shared::plainNumber(picker.PF()));
    txtHCI->setText(shared::plainNumber(picker.HCI()));
    txtCRPercentage->setText(QString::number(picker.CaseRatePercentage()));
    txtHCIPercentage->setText(QString::number(picker.HCIPercentage()));
    txtPFPercentage->setText(QString::number(picker.PFPercentage()));
    optAllowSecondCR[picker.IsAllowSecondCR() ? 0 : 1]->setChecked(true);
    optActive[picker.Status() ? 0 : 1]->setChecked(true);
    optCanMultiple[picker.CanMultiple() ? 0 : 1]->setChecked(true);
    cmdTodo[0]->setFocus();
}

// Switches the case type between typed and picked. Ticking New closes the picker button and opens
// the box for typing; unticking does the reverse. Either way the old case type is cleared, as it
// came from the other source.
void frmBuildICD::chkNewCaseType_Click() {
    if (chkNewCaseType->isChecked()) {
        cmdCaseType->setEnabled(false);
        txtCaseType->clear();
        clearPackage();
        txtCaseType->setReadOnly(false);
    } else {
        cmdCaseType->setEnabled(true);
        txtCaseType->clear();
        txtCaseType->setReadOnly(true);
    }
}

void frmBuildICD::cmdTodo_Click(int index) {
    if (index == 0) {
        save();
    } else if (index == 1) {
        clearForm();
    } else {
        close();
    }
}

// Reads the six package boxes; a box that holds no number is named to the clerk.
bool frmBuildICD::readPackage(PackageValues& v, const QString& name) {
    // This list and targets below run in parallel: the box at position i fills the value at
    // position i, so both must be changed together.
    const std::pair<QLineEdit*, const char*> boxes[] = {
        {txtCR, "CaseRate"},
        {txtHCI, "Hospital Care Institution Fee"},
        {txtPF, "Professional Fee"},
        {txtCRPercentage, "CaseRate (%)"},
        {txtHCIPercentage, "Hospital Care Institution F. (%)"},
        {txtPFPercentage, "Professional Fee (%)"}};
    double* targets[] = {&v.amount, &v.hci, &v.pf, &v.caseRatePercent, &v.hciPercent, &v.pfPercent};
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        const QString text = boxes[i].first->text().trimmed();
        *targets[i] = shared::parseAmount(text, &ok);
        // Blank, unreadable and negative entries are refused, while zero passes. The first bad box
        // ends the loop with the values only partly filled, so a caller must not use them after
        // false.
        if (text.isEmpty() || !ok || *targets[i] < 0) {
            say(QStringLiteral("%1 should be a number...").arg(QLatin1String(boxes[i].second)));
            boxes[i].first->setFocus();
            return false;
        }
    }
    v.name = name;
    // Only button 0 of each pair is asked. A pair with nothing chosen therefore counts as No or
    // Inactive.
    v.allowSecond = optAllowSecondCR[0]->isChecked();
    v.active = optActive[0]->isChecked();
    v.canMultiple = optCanMultiple[0]->isChecked();
    return true;
}

// Checks and stores the form according to the mode. Each refusal returns with a message and leaves
// the form open, and the form is cleared only after the store call has come back without an
// exception.
void frmBuildICD::save() {
    if (mode_ == QLatin1String("V")) return;
    const QString code = txtCode->text().trimmed();
    if (code.isEmpty()) {
        say(QStringLiteral("Code Should be filled out..."));
        return;
    }
    const CodeKind k = kind();
    const QString prefix = k == CodeKind::ICD ? QStringLiteral("ICDCode :") : QStringLiteral("RVSCode :");
    const QString description = txtDescription->text().trimmed();
    const QString caseType = txtCaseType->text().trimmed();
    // A package takes its name from the case type for an ICD code but from the description for an
    // RVS code; the rename test further down compares the same field.
    const QString packageName = k == CodeKind::ICD ? caseType : description;
    try {
        const bool exists = CodeExists(k, code);
        if (mode_ == QLatin1String("A")) {
            if (exists) {
                say(prefix + code + QStringLiteral(" is already exist in the database..."));
                return;
            }
            // No package id means the code brings its own package: the boxes are read and passed
            // along with id 0. In the other branch the id alone is passed with a null pointer, and
            // the six boxes are not read.
            if (currentPackageId_.isEmpty()) {
                PackageValues v;
                if (!readPackage(v, packageName)) return;
                insertCode(k, code, description, caseType, 0, &v);
            } else {
                // toInt gives 0 for text that is no number, so the lower bound rejects that case
                // as well as zero and negative ids.
                const int id = currentPackageId_.trimmed().toInt();
                if (id < 1 || id > kMaxPackageID) {
                    say(QStringLiteral("The package number %1 cannot be attached...").arg(currentPackageId_));
                    return;
                }
                insertCode(k, code, description, caseType, id, nullptr);
            }
            say(prefix + code + QStringLiteral(" has been successfully inserted..."));
            clearForm();
        } else {
            if (!exists) {
                say(prefix + code + QStringLiteral(" does not exist in the database..."));
                return;
            }
            // The save changes the code as the window showed it; a code it did not show (stored
            // by another clerk since it was looked up) is not its to change.
            if (!shownCode_ || shownCode_->shown.key.front().toText() != code) {
                say(db::shownRowChangedWords(prefix + code, false));
                // The reload replaces the typed values with the stored ones and refreshes
                // shownCode_, so the clerk sees the current state before saving again.
                LoadCodeInfo(code);
                return;
            }
            PackageValues v;
            if (!readPackage(v, packageName)) return;
            // Both sides are compared trimmed, so a stored "FEVER " against a typed "FEVER" is no
            // rename.
            const bool renamed = k == CodeKind::ICD ? caseType != shownCode_->caseType.trimmed()
                                                    : description != shownCode_->description.trimmed();
            // The rows as they were shown go along with the new values, so the store can tell
            // whether they changed in between; RowChangedError is handled below.
            updateCode(*shownCode_, shownPackage_, description, caseType, v, renamed);
            say(prefix + code + QStringLiteral(" has been successfully updated..."));
            clearForm();
        }
    } catch (const db::RowChangedError& e) {
        shared::showDbError(e);
        LoadCodeInfo(code);  // what is stored now
    } catch (const db::DbError& e) {
        // Nothing is reloaded here, so after a failed insert or update the typed values stay on
        // screen for another try.
        shared::showDbError(e);
    }
}

}  // namespace reference
