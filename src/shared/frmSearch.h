#pragma once

#include "PickDialog.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace shared {

// The Form 1 patient search: admissions and out-patient registrations by one of three search
// fields and a kind of patient. A double click on a row leaves the patient's hospital number and
// admission number in the program state's Form1HospNum and Form1IdNum and closes the dialog;
// closing it any other way leaves them as they were. One instance, which keeps Search.
class frmSearch : public PickDialog {
    Q_OBJECT
  public:
    explicit frmSearch(QWidget* parent = nullptr);
    static frmSearch& instance();

    // The text put in the search box when the dialog opens.
    void setSearch(const QString& value) { search_ = value; }

    // Show() opens the dialog with its first search and shows it modal. A search that fails at
    // the opening throws db::DbError before anything is shown; later searches say so in a message.
    void Form_Load() override;
    // Searches with the chosen field, the box's text and the chosen kind of patient; with no
    // field chosen, runs the last search again.
    void RunSearch();

    QComboBox* cmbSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLabel* lblPatientType = nullptr;
    QRadioButton* optInpatient = nullptr;
    QRadioButton* optBoth = nullptr;
    QRadioButton* optOutpatient = nullptr;

  protected:
    void listChosen() override;
    bool searchBoxKey(int key) override;
    bool listKey(int key) override;

  private:
    void buildUi();
    void formatGrid();
    void search();

    QString search_;
    // The last search run: its text and number.
    QString lastText_;
    int lastNumber_ = 0;
};

}  // namespace shared
