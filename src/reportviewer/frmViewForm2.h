#pragma once

#include <QDialog>
#include <QString>
#include <functional>

namespace report {
class CRViewer;
}

namespace reportviewer {

// Shows the claim Form II page the print prepared in Form2Report and prints it from the viewer's
// print button. While the hospital locks printed forms, it records which pages of a claim went
// out and asks for the billing head's pass before a page is printed again. One window for the
// whole run; its properties keep their values from one showing to the next.
class frmViewForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit frmViewForm2(QWidget* parent = nullptr);
    static frmViewForm2& instance();

    // 0 keeps "Form II Printing"; 1 "PHIC Form 2 ( Old )", 2 "Blank PHIC Form 2 ( Old )",
    // 3 "PHIC Form 2 ( New )", 4 "Blank PHIC Form 2 ( New )".
    int Form2Type() const { return Form2Type_; }
    void setForm2Type(int value) { Form2Type_ = value; }
    QString IdNum() const { return IdNum_; }
    void setIdNum(const QString& value) { IdNum_ = value; }
    void setIndex(const QString& value) { Index_ = value; }
    QString Index() const { return Index_; }
    // 1: a filled Form II page, whose reprints are guarded; 2: a blank form.
    int WhatReport() const { return WhatReport_; }
    void setWhatReport(int value) { WhatReport_ = value; }

    // Whether the page (Index) occurs in the claim's printed-pages text, which it reads.
    bool WithForm2Printed();

    report::CRViewer* CRViewer1 = nullptr;

    // The billing head's pass for a reprint: shows the password dialog and answers whether it
    // accepted the pass. Until that dialog is part of the program, every reprint is refused.
    static std::function<bool()>& billingHeadPass();

  public slots:
    // The viewer's print button.
    void CRViewer1_PrintButtonClicked(bool* UseDefault);

  protected:
    void setVisible(bool visible) override;

  private:
    void buildUi();
    void Form_Load();
    void Form_Unload();

    int Form2Type_ = 0;
    QString IdNum_;
    QString Index_;
    int WhatReport_ = 0;
    bool loaded_ = false;
};

}  // namespace reportviewer
