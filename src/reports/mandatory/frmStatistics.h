#pragma once

#include <QString>
#include <array>
#include <vector>

#include "MandatoryWindow.h"

namespace reports {

// "Mandatory Report ": the older four-section form of the mandatory report (deliveries, ceasarian
// cases, adverse drug reactions, referrals), loaded from the period's saved record whenever a date
// changes and saved as it before each print. Nothing in the program opens it.
class frmStatistics : public MandatoryWindow {
    Q_OBJECT
  public:
    explicit frmStatistics(QWidget* parent = nullptr);

    bool LoadMandatoryData();
    bool SaveStatisticsReport();

  public slots:
    void Form_Load();
    void cmdFront_Click() override;
    void cmdBack_Click() override;

  private:
    void setUpGrids();
    void print(int code, const QString& remarks);

    bool loaded_ = false;
    // The texts each row of the record showed when the period was loaded (description and counts),
    // in the order of shown_'s rows: a print saves the cells its clerk changed from them.
    std::vector<std::array<QString, 3>> loadedTexts_;
};

}  // namespace reports
