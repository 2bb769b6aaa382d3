#pragma once

#include <QDate>
#include <QDialog>

class QPushButton;
class QTableWidget;

namespace transmittal {

// Prints the transmittal letter of one member type and date for a caller that fills its grid.
class frmTransmittalList : public QDialog {
    Q_OBJECT
  public:
    explicit frmTransmittalList(QWidget* parent = nullptr);
    static frmTransmittalList& instance();

    QString MedType;  // the member-type number ("1", "2", ...)
    QDate TransDate;
    QString TransBatch;
    QString BatchType;

    // Records a claim on the user's letter list.
    void InsertTransmittal(const QString& idNum, const QString& userId, const QDate& date, bool refiled,
                           int batch);

    QPushButton* cmdPrint = nullptr;
    QTableWidget* grdTransmittal = nullptr;

  public slots:
    void cmdPrint_Click();
};

}  // namespace transmittal
