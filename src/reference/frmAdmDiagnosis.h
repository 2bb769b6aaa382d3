#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace reference {

// Shows the admission diagnosis of an admission as the hospital system keeps it.
class frmAdmDiagnosis : public QDialog {
    Q_OBJECT
  public:
    explicit frmAdmDiagnosis(QWidget* parent = nullptr);
    static frmAdmDiagnosis& instance();

    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }
    int Show();
    void Form_Load();

    QPlainTextEdit* txtAdmDx = nullptr;

  private:
    QString idNum_;
};

}  // namespace reference
