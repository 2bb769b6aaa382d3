#pragma once

#include <QDialog>

namespace db {
class Connection;
}

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace hospital {

// The window of the examination results viewer: the patient and admission at the top, the
// examinations billed on the admission below with the result of each, read only. Close and Esc
// close it.
class ExamResultsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ExamResultsDialog(QWidget* parent = nullptr);

    // Shows the admission of that number and its examinations; an unknown number says so.
    void load(db::Connection& c, const QString& idNum);

    // The result column's text for an examination without a result.
    static QString noResultText() { return QStringLiteral("no result on file"); }

    QLineEdit* txtPatient = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtAdmitted = nullptr;
    QLineEdit* txtDischarged = nullptr;
    QTableWidget* grdExams = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* cmdClose = nullptr;

  private:
    QLabel* lblIdNum_ = nullptr;
    QLabel* lblAdmitted_ = nullptr;
    QLabel* lblDischarged_ = nullptr;
};

}  // namespace hospital
