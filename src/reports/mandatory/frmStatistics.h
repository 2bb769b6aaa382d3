#pragma once

#include <QDialog>
#include <QHash>

class QCheckBox;
class QDateTimeEdit;
class QPushButton;

namespace ui {
class EntryGrid;
}

namespace reports {

// "Mandatory Report ": the older four-section form of the mandatory report (deliveries, ceasarian
// cases, adverse drug reactions, referrals), loaded from the period's saved record whenever a date
// changes and saved as it before each print. Nothing in the program opens it.
class frmStatistics : public QDialog {
    Q_OBJECT
  public:
    explicit frmStatistics(QWidget* parent = nullptr);

    QDateTimeEdit* dpStart = nullptr;
    QDateTimeEdit* dpEndDate = nullptr;
    QCheckBox* chkNewFormat = nullptr;
    QPushButton* cmdFront = nullptr;
    QPushButton* cmdBack = nullptr;
    ui::EntryGrid* grid(const QString& name) const { return grids_.value(name); }

    bool periodValid();
    bool LoadMandatoryData();
    bool SaveStatisticsReport();

  public slots:
    void Form_Load();
    void cmdFront_Click();
    void cmdBack_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    void setUpGrids();
    QString periodStart() const;
    QString periodEnd() const;
    void print(int code, const QString& remarks);

    QHash<QString, ui::EntryGrid*> grids_;
    bool loaded_ = false;
};

}  // namespace reports
