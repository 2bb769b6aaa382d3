#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace reference {

// Types one signatory: a new one (Mode 1) or an existing one (Mode 2, with its code). Updated
// tells the caller whether the dialog saved.
class frmEntrySignatory : public QDialog {
    Q_OBJECT
  public:
    explicit frmEntrySignatory(QWidget* parent = nullptr);
    static frmEntrySignatory& instance();

    int Mode() const { return mode_; }
    void setMode(int value) { mode_ = value; }
    const QString& SignatoryName() const { return name_; }
    void setSignatoryName(const QString& value) { name_ = value; }
    const QString& OfficialCapacity() const { return capacity_; }
    void setOfficialCapacity(const QString& value) { capacity_ = value; }
    int code() const { return code_; }
    void setcode(int value) { code_ = value; }
    bool Updated() const { return updated_; }

    int Show();
    void Form_Load();

    std::array<QLineEdit*, 2> txtSignatory{};
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

  public slots:
    void cmdSave_Click();

  private:
    int mode_ = 1;
    QString name_;
    QString capacity_;
    int code_ = 0;
    bool updated_ = false;
};

}  // namespace reference
