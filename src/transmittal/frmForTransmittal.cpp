/*
 * Shows a modal list of claims from which the clerk picks those that go into the transmittal
 * window's grid. Show() resets the form and loads the rows; load() fills the grid, lays it out and
 * then marks each claim by comparing it with the transmittal grid. A click adds or removes a claim
 * there at once, and closing passes the picked claims on once more through AddPatientToGrid. The
 * member type, case type, refiled flag and transmittal_ are read along this path, so they must be
 * set before Show().
 */
#include "frmForTransmittal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "TransmittalSite.h"
#include "TransmittalWidgets.h"
#include "frmTransmittalReport.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/PickWidgets.h"
#include "transmittal_store.h"

namespace transmittal {

namespace {

// This hidden column holds the row's state as the text "0", "1" or "2". The code decides by this
// text; the icon in column 0 only displays it, so the two are changed together in setStatus().
constexpr int kStatusColumn = 5;

// The marker of a status: grey "not for transmittal", green "for transmittal", blue "already ready".
QIcon statusMarker(const QString& status) {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Any text other than "1" and "2", an empty one included, gets the grey marker.
    const QColor colour = status == QLatin1String("1")   ? QColor(0, 150, 0)
                          : status == QLatin1String("2") ? QColor(0, 70, 200)
                                                         : QColor(170, 170, 170);
    p.setBrush(colour);
    p.setPen(colour.darker(130));
    p.drawEllipse(1, 1, 10, 10);
    return QIcon(pixmap);
}

// The legend draws its icons with statusMarker() too, so its colours stay the same as those in the
// grid.
QWidget* legendEntry(const QString& status, const QString& caption, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(box);
    icon->setPixmap(statusMarker(status).pixmap(12, 12));
    row->addWidget(icon);
    row->addWidget(new QLabel(caption, box));
    return box;
}

}  // namespace

frmForTransmittal::frmForTransmittal(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmForTransmittal"));
    setWindowTitle(QStringLiteral("List of Patient For Transmittal"));
    buildUi();
}

frmForTransmittal& frmForTransmittal::instance() {
    return shared::app().state.instances.get<frmForTransmittal>();
}

void frmForTransmittal::buildUi() {
    lblMemberType = new QLabel(this);
    lblMemberType->setObjectName(QStringLiteral("lblMemberType"));
    QFont bold = lblMemberType->font();
    bold.setBold(true);
    lblMemberType->setFont(bold);
    cmbSearch = new QComboBox(this);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Adm #"), QStringLiteral("Dcr. Date")});
    cmbSearch->setToolTip(QStringLiteral("Search By"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    new shared::UpperCaseTyping(*txtSearch);
    dtpStartDate = new QDateEdit(this);
    dtpStartDate->setObjectName(QStringLiteral("dtpStartDate"));
    dtpEndDate = new QDateEdit(this);
    dtpEndDate->setObjectName(QStringLiteral("dtpEndDate"));
    for (QDateEdit* d : {dtpStartDate, dtpEndDate}) {
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
        // The period is checked when the focus leaves a date box, through eventFilter(), and not
        // at each change: a date still being typed neither raises a message nor reloads the list.
        d->installEventFilter(this);
    }
    auto* strip = new QHBoxLayout;
    strip->addWidget(lblMemberType);
    strip->addSpacing(12);
    strip->addWidget(cmbSearch);
    strip->addWidget(txtSearch, 1);
    strip->addWidget(new QLabel(QStringLiteral("From"), this));
    strip->addWidget(dtpStartDate);
    strip->addWidget(new QLabel(QStringLiteral("to"), this));
    strip->addWidget(dtpEndDate);

    fraSubType = new QGroupBox(QStringLiteral("SSS-Type"), this);
    fraSubType->setObjectName(QStringLiteral("fraSubType"));
    auto* subTypes = new QHBoxLayout(fraSubType);
    const char* captions[] = {"Employed", "Pensioner", "Self Employed"};
    // The position in optOptions matters: Form_Load() checks the buttons by index and gives the
    // third one another caption for GSIS.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QLatin1String(captions[i]), fraSubType);
        b->setObjectName(QStringLiteral("optOptions_%1").arg(i));
        optOptions[static_cast<std::size_t>(i)] = b;
        subTypes->addWidget(b);
    }
    fraSubType->hide();

    grdForTransmittal = newListGrid("grdForTransmittal", this);
    grdForTransmittal->setColumnCount(6);
    connect(grdForTransmittal, &QTableWidget::cellClicked, this,
            [this](int row) { grdForTransmittal_Click(row); });

    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // In a dialog, Enter presses an auto-default button. Without this line, Enter in the search
    // box could close the window and hand over the picks.
    cmdExit->setAutoDefault(false);
    connect(cmdExit, &QPushButton::clicked, this, &frmForTransmittal::cmdExit_Click);
    connect(txtSearch, &QLineEdit::textChanged, this, &frmForTransmittal::search);
    // Position 2 is the search by date, which uses the two date boxes, so the text box is hidden
    // for it.
    connect(cmbSearch, &QComboBox::currentIndexChanged, this,
            [this](int index) { txtSearch->setVisible(index != 2); });

    auto* legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("Click to select patient ready for transmittal"), this));
    legend->addSpacing(16);
    legend->addWidget(legendEntry(QStringLiteral("0"), QStringLiteral("Not for Transmittal"), this));
    legend->addWidget(legendEntry(QStringLiteral("1"), QStringLiteral("For Transmittal"), this));
    legend->addWidget(legendEntry(QStringLiteral("2"), QStringLiteral("Already Ready"), this));
    legend->addStretch(1);
    legend->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(strip);
    layout->addWidget(fraSubType);
    layout->addWidget(grdForTransmittal, 1);
    layout->addLayout(legend);
    resize(820, 480);
    layOut();
}

int frmForTransmittal::Show() {
    Form_Load();
    return ui::showModal(*this);
}

// Runs at every Show(), unlike the constructor, and so puts back what an earlier showing of the
// same window may have left: the sub-type, the search choice, the period and the rows.
void frmForTransmittal::Form_Load() {
    const QString site = shared::app().settings.SiteCode;
    QString typeName;
    if (!isCaseTypeSite(site)) {
        const auto& types = shared::MemberTypeTable().Types();
        // The types count from 1. Text that is not a number becomes 0 and fails the range check,
        // which leaves the type's name empty.
        const int n = memberType_.trimmed().toInt();
        if (n >= 1 && n <= types.Count()) typeName = types.Item(n).TypeName;
    }
    fraSubType->hide();
    if (site == QLatin1String("QEL") &&
        (typeName == QLatin1String("SSS") || typeName == QLatin1String("GSIS"))) {
        const bool gsis = typeName == QLatin1String("GSIS");
        fraSubType->setTitle(gsis ? QStringLiteral("GSIS-Type") : QStringLiteral("SSS-Type"));
        optOptions[2]->setText(gsis ? QStringLiteral("Indigent") : QStringLiteral("Self Employed"));
        // Qt does not let the checked button of an exclusive group be unchecked by itself, so
        // exclusivity is lifted while each button is cleared and then restored.
        for (QRadioButton* b : optOptions)
            b->setAutoExclusive(false), b->setChecked(false), b->setAutoExclusive(true);
        const QString sub = memberSubType_.trimmed();
        if (sub == QLatin1String("E")) optOptions[0]->setChecked(true);
        if (sub == QLatin1String("P")) optOptions[1]->setChecked(true);
        // "S" and "I" share the third button, whose caption was set just above. A sub-type with
        // none of these letters leaves all three unchecked.
        if (sub == QLatin1String("S") || sub == QLatin1String("I")) optOptions[2]->setChecked(true);
        fraSubType->show();
    }
    cmbSearch->setCurrentIndex(0);
    txtSearch->setVisible(true);
    lblMemberType->setText(isCaseTypeSite(site) ? caseTypeName_ : typeName);
    // The same server date is the upper limit in both date checks, so the starting period passes
    // them.
    const QDate today = serverToday();
    dtpStartDate->setDate(today);
    dtpEndDate->setDate(today);
    // load() leaves the rows alone when the query finds nothing, so the old ones must be removed
    // first or they would stay on show as if they were the result.
    grdForTransmittal->setRowCount(0);
    load(false);
}

// Without byPeriod the request carries no period at all, and the dates shown in the boxes play no
// part; this is how the first list is read. After a date box is left, the list is read with both
// dates.
void frmForTransmittal::load(bool byPeriod) {
    PickerRequest r;
    r.site = shared::app().settings.SiteCode;
    r.refiled = refiled_;
    r.memberType = memberType_;
    r.caseType = caseType_;
    r.memberSubType = memberSubType_;
    r.patientType = patientType_;
    if (byPeriod) r.period = std::make_pair(dtpStartDate->date(), dtpEndDate->date());
    const db::Recordset rows = claimsForTransmittal(r);
    // Painting is held back until the markers are in place, so the clerk does not see rows without
    // a state.
    grdForTransmittal->setUpdatesEnabled(false);
    if (!rows.isEmpty()) {
        grdForTransmittal->setEnabled(true);
        grdForTransmittal->setRowCount(rows.recordCount());
        shared::bindGrid(*grdForTransmittal, rows);
    }
    // The layout comes before the markers because it makes sure that the grid has six columns:
    // setStatus() writes into the last of them, and a table widget does not take an item outside
    // its columns.
    layOut();
    buildMarkers();
    grdForTransmittal->setUpdatesEnabled(true);
}

void frmForTransmittal::layOut() {
    grdForTransmittal->setColumnCount(6);
    grdForTransmittal->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Adm #"), QStringLiteral("Patient Name"),
         QStringLiteral("Confinement Date"), QStringLiteral("Member Number"), QString()});
    // The widths are in twips, 1440 to the inch: 1200 twips are 80 pixels at 96 dots per inch. The
    // sixth column needs no width because it is hidden.
    const int widths[] = {250, 1200, 2500, 2500, 1500};
    for (int c = 0; c < 5; ++c)
        grdForTransmittal->setColumnWidth(c, shared::twipsToPixels(*grdForTransmittal, widths[c]));
    grdForTransmittal->setColumnHidden(kStatusColumn, true);
    for (int c : {3, 4})
        grdForTransmittal->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    for (int c : {1, 2})
        grdForTransmittal->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Alignment belongs to each cell's item in a table widget, so it is set again for the rows of
    // every load; a cell without an item is passed over.
    for (int r = 0; r < grdForTransmittal->rowCount(); ++r)
        for (int c : {3, 4})
            if (auto* item = grdForTransmittal->item(r, c))
                item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

QString frmForTransmittal::status(int row) const {
    return shared::cellText(*grdForTransmittal, row, kStatusColumn);
}

// The grid owns the items it is given and deletes those they replace, so nothing has to be freed
// here.
void frmForTransmittal::setStatus(int row, const QString& value) {
    grdForTransmittal->setItem(row, kStatusColumn, new QTableWidgetItem(value));
    auto* marker = new QTableWidgetItem;
    marker->setIcon(statusMarker(value));
    grdForTransmittal->setItem(row, 0, marker);
}

// A claim already in the transmittal grid starts as "2", any other as "0"; "1" comes only from a
// click. Numbers are compared trimmed, so "123 " matches "123". With no transmittal window
// attached, every claim starts as "0". A row without an admission number gets no state, and a
// click on it does nothing.
void frmForTransmittal::buildMarkers() {
    const QTableWidget* transmittalGrid = transmittal_ ? transmittal_->flexMSHEntry : nullptr;
    for (int r = 0; r < grdForTransmittal->rowCount(); ++r) {
        const QString idNum = shared::cellText(*grdForTransmittal, r, 1).trimmed();
        bool ready = false;
        for (int t = 0; transmittalGrid && t < transmittalGrid->rowCount(); ++t) {
            const QString listed = shared::cellText(*transmittalGrid, t, 1).trimmed();
            if (!listed.isEmpty() && listed == idNum) ready = true;
        }
        if (!idNum.isEmpty()) setStatus(r, ready ? QStringLiteral("2") : QStringLiteral("0"));
    }
}

void frmForTransmittal::grdForTransmittal_Click(int row) {
    if (row < 0 || row >= grdForTransmittal->rowCount() || !transmittal_) return;
    const QString idNum = shared::cellText(*grdForTransmittal, row, 1);
    if (idNum.isEmpty()) return;
    // The insurer matches a claim to its member by his number: a claim without it is not taken,
    // and the clerk is told which.
    if (shared::cellText(*grdForTransmittal, row, 4).trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Claim %1 has no member's number (PIN) and was not taken. Enter the "
                                  "member's data of the claim first.")
                       .arg(idNum.trimmed()));
        return;
    }
    const QString current = status(row);
    if (current == QLatin1String("0")) {
        // AddForTransmittal() takes no argument, so the number is put into the window's entry box
        // first. The row turns green only if blnAddForTransmittal is set afterwards; otherwise it
        // stays "0" and can be clicked again.
        transmittal_->txtAdmNum->setText(idNum.trimmed());
        transmittal_->AddForTransmittal();
        if (transmittal_->blnAddForTransmittal) setStatus(row, QStringLiteral("1"));
    } else if (current == QLatin1String("1")) {
        setStatus(row, QStringLiteral("0"));
        // GetRow() counts from 1 and removeRow() from 0: an answer of 3 removes row 2, and 0
        // removes nothing. RowNumber() comes last because the rows below the removed one have
        // moved up.
        if (const int r = transmittal_->GetRow(idNum); r > 0) transmittal_->flexMSHEntry->removeRow(r - 1);
        transmittal_->RowNumber();
    } else if (current == QLatin1String("2")) {
        ui::msgBox(QStringLiteral("Patient already selected!"));
    }
}

// Jumps to the first row whose name or admission number begins with the text, matching upper and
// lower case exactly. Every name begins with an empty text, so clearing the box goes to the first
// row; with no match the current row stays.
void frmForTransmittal::search(const QString& text) {
    if (cmbSearch->currentIndex() == 2) return;
    const int column = cmbSearch->currentIndex() == 0 ? 2 : 1;
    for (int r = 0; r < grdForTransmittal->rowCount(); ++r)
        if (shared::cellText(*grdForTransmittal, r, column).startsWith(text)) {
            grdForTransmittal->setCurrentCell(r, column);
            grdForTransmittal->scrollToItem(grdForTransmittal->item(r, column),
                                            QAbstractItemView::PositionAtTop);
            return;
        }
}

// A start after the end or after the server's today is refused: the box goes back to today and the
// list is not read again. A valid start reloads the claims for the whole period.
void frmForTransmittal::dtpStartDate_Validate() {
    const QDate today = serverToday();
    if (dtpStartDate->date() > dtpEndDate->date() || dtpStartDate->date() > today) {
        ui::msgBox(QStringLiteral("Invalid Date, Start period must be lower or equal the end period."),
                   ui::Buttons::Ok, QStringLiteral("NOTIFICATION"), ui::Icon::Critical);
        dtpStartDate->setDate(today);
        return;
    }
    grdForTransmittal->setRowCount(0);
    load(true);
}

// The end may be today but not later: if today is 10 March, 11 March is refused and set back to 10
// March. An end equal to the start is valid and means one day.
void frmForTransmittal::dtpEndDate_Validate() {
    const QDate today = serverToday();
    if (dtpEndDate->date() < dtpStartDate->date() || dtpEndDate->date() > today) {
        ui::msgBox(QStringLiteral("Invalid Date! End period must be higher or equal the start period."),
                   ui::Buttons::Ok, QStringLiteral("NOTIFICATION"), ui::Icon::Critical);
        dtpEndDate->setDate(today);
        return;
    }
    if (grdForTransmittal->currentRow() == 0) return;
    grdForTransmittal->setRowCount(0);
    load(true);
}

bool frmForTransmittal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == dtpStartDate) dtpStartDate_Validate();
        if (watched == dtpEndDate) dtpEndDate_Validate();
    }
    // The event is passed on after the check, so the date box still does its own work on losing
    // the focus.
    return QDialog::eventFilter(watched, event);
}

void frmForTransmittal::cmdExit_Click() {
    // While the claims are handed over, this flag makes reject() do nothing, so a second request
    // to close cannot start the handing over again. It is cleared before the dialog closes, ready
    // for the next Show().
    closing_ = true;
    if (transmittal_)
        for (int r = 0; r < grdForTransmittal->rowCount(); ++r)
            if (status(r) == QLatin1String("1"))
                transmittal_->AddPatientToGrid(shared::cellText(*grdForTransmittal, r, 1));
    closing_ = false;
    // Named with its class, this call goes straight to Qt's closing; a plain reject() would come
    // back to the override below and call this method again.
    QDialog::reject();
}

// Esc and the window's close box hand the picked claims over as "&Close" does, so that no claim
// is left in the transmittal grid without its place in the batch.
void frmForTransmittal::reject() {
    if (!closing_) cmdExit_Click();
}

}  // namespace transmittal
