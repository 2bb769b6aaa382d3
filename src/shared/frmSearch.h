#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace shared {

// The Form 1 patient search: admissions and out-patient registrations by one of three search
// fields and a kind of patient. A double click on a row leaves the patient's hospital number and
// admission number in the program state's Form1HospNum and Form1IdNum and closes the dialog;
// closing it any other way leaves them as they were. One instance, which keeps Search.
class frmSearch : public QDialog {
    Q_OBJECT
  public:
    explicit frmSearch(QWidget* parent = nullptr);
    static frmSearch& instance();

    // The text put in the search box when the dialog opens.
    void setSearch(const QString& value) { search_ = value; }

    // Opens the dialog with its first search and shows it modal. A search that fails at the
    // opening throws db::DbError before anything is shown; later searches say so in a message.
    int Show();
    void Form_Load();
    // Searches with the chosen field, the box's text and the chosen kind of patient; with no
    // field chosen, runs the last search again.
    void RunSearch();

    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QGroupBox* fraList = nullptr;
    QTableWidget* grdList = nullptr;
    QLabel* lblPatientType = nullptr;
    QRadioButton* optInpatient = nullptr;
    QRadioButton* optBoth = nullptr;
    QRadioButton* optOutpatient = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    void formatGrid();
    void search();
    void choose(int row);

    QString search_;
    // The last search run: its text and number.
    QString lastText_;
    int lastNumber_ = 0;
};

}  // namespace shared
