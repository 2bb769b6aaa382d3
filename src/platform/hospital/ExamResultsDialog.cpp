/*
 * Builds a read-only window and fills it from the database in two steps. The constructor lays out
 * empty fields, an empty grid and a note line; load() then looks up the admission and, when it is
 * found, passes that record on to read its examinations. An unknown number ends the load early
 * with only the note to explain it. The note line reports the outcome in every case, in bold when
 * there is nothing to list.
 */
#include "ExamResultsDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "exam_results_store.h"

namespace hospital {

namespace {

// The parent owns the field, so no one deletes it by hand. Read-only rather than disabled, it
// still lets its text be selected and copied.
QLineEdit* examResultsField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    return field;
}

}  // namespace

ExamResultsDialog::ExamResultsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ExamResultsDialog"));
    setWindowTitle(QStringLiteral("Examination Results"));
    resize(820, 480);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    txtPatient = examResultsField(QStringLiteral("txtPatient"), this);
    txtHospNum = examResultsField(QStringLiteral("txtHospNum"), this);
    txtIdNum = examResultsField(QStringLiteral("txtIdNum"), this);
    txtAdmitted = examResultsField(QStringLiteral("txtAdmitted"), this);
    txtDischarged = examResultsField(QStringLiteral("txtDischarged"), this);
    // These labels are kept as members because load() rewords them for an out-patient.
    lblIdNum_ = new QLabel(QStringLiteral("Admission No.:"), this);
    lblAdmitted_ = new QLabel(QStringLiteral("Admitted:"), this);
    lblDischarged_ = new QLabel(QStringLiteral("Discharged:"), this);
    left->addRow(QStringLiteral("Patient:"), txtPatient);
    left->addRow(QStringLiteral("Hospital No.:"), txtHospNum);
    right->addRow(lblIdNum_, txtIdNum);
    right->addRow(lblAdmitted_, txtAdmitted);
    right->addRow(lblDischarged_, txtDischarged);
    top->addLayout(left, 3);
    top->addSpacing(16);
    top->addLayout(right, 2);
    layout->addLayout(top);

    grdExams = new QTableWidget(0, 4, this);
    grdExams->setObjectName(QStringLiteral("grdExams"));
    grdExams->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Examination"),
                                         QStringLiteral("Department"), QStringLiteral("Result")});
    grdExams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdExams->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdExams->setSelectionMode(QAbstractItemView::SingleSelection);
    grdExams->setAlternatingRowColors(true);
    grdExams->verticalHeader()->hide();
    grdExams->horizontalHeader()->setStretchLastSection(true);
    grdExams->setColumnWidth(0, 90);
    grdExams->setColumnWidth(1, 240);
    grdExams->setColumnWidth(2, 140);
    layout->addWidget(grdExams, 1);

    auto* bottom = new QHBoxLayout;
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    bottom->addWidget(lblNote, 1);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);
    // Close ends through reject(), the path QDialog also takes for Esc, so both leave the same
    // result.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // The list is what the clerk came for; the fields above only name the patient.
    setTabOrder(grdExams, cmdClose);
    grdExams->setFocus();
}

void ExamResultsDialog::load(db::Connection& c, const QString& idNum) {
    // Emptied before the lookup, so that rows of an earlier admission cannot stand beside a note
    // about this one.
    grdExams->setRowCount(0);
    // A line that says why the list is empty stands out.
    QFont noteFont = lblNote->font();
    // Bold is set ahead of the lookup for the early return below; once the examinations are
    // counted it is decided again.
    noteFont.setBold(true);
    lblNote->setFont(noteFont);
    const std::optional<exam_results::Admission> admission = exam_results::admission(c, idNum);
    if (!admission) {
        for (QLineEdit* field : {txtPatient, txtHospNum, txtAdmitted, txtDischarged}) field->clear();
        // The number asked for stays in view although nothing was found, without its outer blanks.
        txtIdNum->setText(idNum.trimmed());
        lblNote->setText(idNum.trimmed().isEmpty()
                             ? QStringLiteral("No admission was chosen.")
                             : QStringLiteral("Admission %1 is not on file.").arg(idNum.trimmed()));
        return;
    }
    if (admission->outPatient) {
        lblIdNum_->setText(QStringLiteral("Registration No.:"));
        lblAdmitted_->setText(QStringLiteral("Registered:"));
        lblDischarged_->setText(QStringLiteral("Left:"));
    }
    txtPatient->setText(admission->patientName);
    txtHospNum->setText(admission->hospNum);
    txtIdNum->setText(admission->idNum);
    txtAdmitted->setText(admission->admitted);
    // An empty discharge date reads as still confined only for an in-patient; an out-patient's
    // field is left blank.
    txtDischarged->setText(admission->discharged.isEmpty() && !admission->outPatient
                               ? QStringLiteral("still confined")
                               : admission->discharged);

    const std::vector<exam_results::Examination> exams = exam_results::examinations(c, *admission);
    // The rows must exist before setItem() can fill them, and the loop below takes its bound from
    // this count.
    grdExams->setRowCount(static_cast<int>(exams.size()));
    for (int row = 0; row < grdExams->rowCount(); ++row) {
        const exam_results::Examination& e = exams[static_cast<size_t>(row)];
        // The order here must match the column headers set in the constructor.
        const QString texts[] = {e.date, e.examination, e.department,
                                 e.result.isEmpty() ? noResultText() : e.result};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setToolTip(texts[column]);
            if (column == 3 && e.result.isEmpty())
                item->setForeground(palette().color(QPalette::PlaceholderText));
            // The grid takes ownership of the item and deletes it when its row is removed.
            grdExams->setItem(row, column, item);
        }
    }
    // Columns as wide as what they hold; an empty list keeps the widths it opened with.
    if (!exams.empty()) grdExams->resizeColumnsToContents();
    const QString on =
        admission->outPatient ? QStringLiteral("this registration") : QStringLiteral("this admission");
    noteFont.setBold(exams.empty());
    lblNote->setFont(noteFont);
    // One examination reads "1 examination billed on this admission."; three on an out-patient
    // visit read "3 examinations billed on this registration."
    if (exams.empty())
        lblNote->setText(QStringLiteral("No examinations are billed on %1.").arg(on));
    else
        lblNote->setText(QStringLiteral("%1 examination%2 billed on %3.")
                             .arg(exams.size())
                             .arg(exams.size() == 1 ? QString() : QStringLiteral("s"), on));
    // Makes the first row current, so the arrow keys move through the list at once.
    if (!exams.empty()) grdExams->setCurrentCell(0, 0);
}

}  // namespace hospital
