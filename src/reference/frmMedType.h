#pragma once

#include <QDialog>

#include "platform/db/Recordset.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace reference {

// Picks an insurer member type. The caller calls Show() and reads PHICCode and
// PHICDescription afterwards: both are empty after a cancel.
class frmMedType : public QDialog {
    Q_OBJECT
  public:
    explicit frmMedType(QWidget* parent = nullptr);
    static frmMedType& instance();

    const QString& PHICDescription() const { return description_; }
    void setPHICDescription(const QString& value) { description_ = value; }
    const QString& PHICCode() const { return code_; }
    void setPHICCode(const QString& value) { code_ = value; }
    // The member types whose description begins with the text (all for an empty text).
    db::Recordset LoadMedicareType(const QString& search);

    int Show();
    void Form_Load();

    QLineEdit* txtSearch = nullptr;
    QTableWidget* GridMedType = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

  public slots:
    void cmdSelect_Click();
    void cmdCancel_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void refill();

    QString description_;
    QString code_;
};

}  // namespace reference
