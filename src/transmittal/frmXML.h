#pragma once

#include <QDate>
#include <QDialog>

#include "transmittal_store.h"

class QPushButton;
class QTableWidget;

namespace transmittal {

// "XML": the case-rate transmittals of a date for a member type (a case type at the case-type
// sites), the patients of the one picked, and the eClaims file of that transmittal.
class frmXML : public QDialog {
    Q_OBJECT
  public:
    explicit frmXML(QWidget* parent = nullptr);
    static frmXML& instance();

    const QString& TransmittalNum() const { return transmittalNum_; }
    const QString& XMLNum() const { return xmlNum_; }
    // The member type's position in the transmittal window's list, from 0.
    int MedicType() const { return medicType_; }
    void setMedicType(int value) { medicType_ = value; }
    const QDate& TransDate() const { return transDate_; }
    void setTransDate(const QDate& value) { transDate_ = value; }

    int Show();
    void Form_Load();
    void LoadTransmittalPatients();

    QTableWidget* grdBatch = nullptr;
    QTableWidget* grdPatient = nullptr;
    QPushButton* cmdGenerateXML = nullptr;
    QPushButton* Command1 = nullptr;

  public slots:
    void grdBatch_Click(int row);
    void cmdGenerateXML_Click();

  private:
    // The transmittal picked: its number on the window's date, of the window's type.
    TransmittalPick picked() const;

    QString transmittalNum_;
    QString xmlNum_;
    int medicType_ = 0;
    QDate transDate_;
};

}  // namespace transmittal
