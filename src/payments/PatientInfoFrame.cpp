/*
 * Builds a group box of caption and value labels for a claim and writes the claim's data into
 * them. The constructor picks the captions by kind and creates one value label for each. fill()
 * and hideClaimDate() then find the labels by position alone, so caption order, value order and
 * the index used for hiding must change together.
 */
#include "PatientInfoFrame.h"

#include <QGridLayout>
#include <QLabel>

#include "platform/hospital/ClaimRecord.h"
#include "shared/ClaimDates.h"
#include "shared/Format.h"

namespace payments {

PatientInfoFrame::PatientInfoFrame(Kind kind, QWidget* parent)
    : QGroupBox(QStringLiteral(" Patient Information"), parent), kind_(kind) {
    setObjectName(QStringLiteral("fraPatientInfo"));
    const QStringList captions =
        kind == Kind::PaymentList
            ? QStringList{"Name", "Adm. #", "Confinement", "Member", "Number", "Date of Claim", "Acc. #"}
        : kind == Kind::Letter
            ? QStringList{"Name", "Adm. #", "Confinement", "Member", "Number", "Date of Claim"}
            : QStringList{"Name", "Hospital #", "Confinement", "Member", "Number", "Date of Claim"};
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < captions.size(); ++i) {
        auto* caption = new QLabel(captions[i], this);
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("lblPatInfo_%1").arg(i));
        value->setFrameShape(QFrame::StyledPanel);
        value->setMinimumWidth(180);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Two columns of captions and values: the name, numbers and dates on the left, the member on the
        // right.
        const int row = i % 4, column = (i / 4) * 2;
        grid->addWidget(caption, row, column);
        grid->addWidget(value, row, column + 1);
        captions_.push_back(caption);
        lblPatInfo.push_back(value);
    }
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
}

void PatientInfoFrame::fill(const hospital::ClaimRecord& claim, const QString& accountNumber) {
    const QString day = QStringLiteral("MM/dd/yyyy");
    const QStringList values{
        claim.PatientName,
        kind_ == Kind::PaymentEntry ? claim.HospNum : claim.IdNum,
        shared::confinementText(claim.AdmissionDate, db::parseDateTime(claim.DischargeDate)),
        claim.Member.MemberName(),
        claim.Member.MemberNumber,
        shared::formatDate(claim.ClaimDate, day),
        accountNumber,
    };
    // The labels set the bound, not the seven values: a kind with six captions never reaches the
    // account number. A caption added without a value would read past the list.
    for (std::size_t i = 0; i < lblPatInfo.size(); ++i) lblPatInfo[i]->setText(u' ' + values[int(i)]);
}

void PatientInfoFrame::clear() {
    for (QLabel* label : lblPatInfo) label->clear();
}

void PatientInfoFrame::hideClaimDate() {
    // Index 5 is "Date of Claim" in all three caption lists.
    captions_[5]->hide();
    lblPatInfo[5]->hide();
}

}  // namespace payments
