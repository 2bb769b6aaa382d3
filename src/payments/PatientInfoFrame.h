#pragma once

#include <QGroupBox>
#include <vector>

class QLabel;

namespace hospital {
class ClaimRecord;
}

namespace payments {

// The " Patient Information" block of the payment windows: the claim's patient, admission or
// hospital number, confinement, member and claim date, each value shown after one blank. The
// payment list adds the admission's account number.
class PatientInfoFrame : public QGroupBox {
    Q_OBJECT
  public:
    enum class Kind { PaymentList, PaymentEntry, Letter };
    PatientInfoFrame(Kind kind, QWidget* parent);

    // Fills the values from a claim record that has just loaded; the account number only in the
    // payment list.
    void fill(const hospital::ClaimRecord& claim, const QString& accountNumber = {});
    void clear();
    // Hides the claim date and its caption (site ZQ).
    void hideClaimDate();

    // The value labels, lblPatInfo(0) ... in the order of the captions.
    std::vector<QLabel*> lblPatInfo;

  private:
    Kind kind_;
    std::vector<QLabel*> captions_;
};

}  // namespace payments
