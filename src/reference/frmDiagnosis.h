#pragma once

#include <QDialog>
#include <array>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace reference {

// Shows what medical records hold about a claim's diagnoses and leaves the first five ICD codes,
// their descriptions and the first five final diagnoses of the admission history for the
// caller. The caller sets IdNum, calls Show() and reads the results after it closes; they stay
// until the next showing. A database error while loading is thrown to the caller.
class frmDiagnosis : public QDialog {
    Q_OBJECT
  public:
    explicit frmDiagnosis(QWidget* parent = nullptr);
    static frmDiagnosis& instance();

    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }
    int Show();
    void Form_Load();

    // n is 1 to 5.
    QString ICD(int n) const { return icd_.at(n - 1); }
    QString ICDDesc(int n) const { return icdDesc_.at(n - 1); }
    QString Diag(int n) const { return diag_.at(n - 1); }
    QString ICD1() const { return ICD(1); }
    QString ICD2() const { return ICD(2); }
    QString ICD3() const { return ICD(3); }
    QString ICD4() const { return ICD(4); }
    QString ICD5() const { return ICD(5); }
    QString ICDDesc1() const { return ICDDesc(1); }
    QString ICDDesc2() const { return ICDDesc(2); }
    QString ICDDesc3() const { return ICDDesc(3); }
    QString ICDDesc4() const { return ICDDesc(4); }
    QString ICDDesc5() const { return ICDDesc(5); }
    QString Diag1() const { return Diag(1); }
    QString Diag2() const { return Diag(2); }
    QString Diag3() const { return Diag(3); }
    QString Diag4() const { return Diag(4); }
    QString Diag5() const { return Diag(5); }

    QPlainTextEdit* txtAdmDx = nullptr;
    QPlainTextEdit* txtDiagnosis = nullptr;
    QPlainTextEdit* txtICD = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QPushButton* cdmClose = nullptr;

  private:
    void buildUi();

    QString idNum_;
    std::array<QString, 5> icd_;
    std::array<QString, 5> icdDesc_;
    std::array<QString, 5> diag_;
};

// A read-only or editable multi-line box in a frame with its caption, both scroll bars on.
QGroupBox* textFrame(QWidget* parent, const QString& caption, QPlainTextEdit*& box, const QString& name,
                     bool readOnly);

}  // namespace reference
