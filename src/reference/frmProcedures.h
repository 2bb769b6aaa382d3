#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace reference {

// Shows the procedures of an admission as medical records wrote and coded them. A database
// error while loading is thrown to the caller.
class frmProcedures : public QDialog {
    Q_OBJECT
  public:
    explicit frmProcedures(QWidget* parent = nullptr);
    static frmProcedures& instance();

    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }
    int Show();
    void Form_Load();

    QPlainTextEdit* txtWrittenProc = nullptr;
    QPlainTextEdit* txtICDProc = nullptr;
    QPushButton* cdmClose = nullptr;

  private:
    QString idNum_;
};

}  // namespace reference
