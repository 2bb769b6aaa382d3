#pragma once

#include <QDialog>
#include <vector>

class QCheckBox;
class QPushButton;
class QGridLayout;

namespace claimprint {

// "Form II Printing": the page chooser of a claim whose doctors run to several pages. A button
// per page prints that page of Form II for the claim in hand (CurrentIdNum) with its follow-up
// prints; the window stays open for the next page.
class frmForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit frmForm2(QWidget* parent = nullptr);
    static frmForm2& instance();

    // The number of pages: a button is enabled for each (four at least are shown).
    int FormCount() const { return FormCount_; }
    void setFormCount(int value) { FormCount_ = value; }
    void setPreprinted(bool value) { Preprinted_ = value; }
    void setHideDoctor(bool value) { HideDoctor_ = value; }

    QCheckBox* chkHideDoctor = nullptr;
    QCheckBox* chkPrePrinted = nullptr;
    std::vector<QPushButton*> cmdPart;  // index 0 is page 1
    QPushButton* cmdClose = nullptr;

  public slots:
    void cmdPart_Click(int index);
    void cmdClose_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildUi();
    void Form_Load();
    // Prints page P (from 1); throws what fails.
    void printPage(int page);

    int FormCount_ = 0;
    bool Preprinted_ = false;
    bool HideDoctor_ = false;
    QGridLayout* pages_ = nullptr;
};

}  // namespace claimprint
