#include "PaymentEntries.h"

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>

#include "frmDoctorListPatient.h"
#include "payment_store.h"
#include "platform/db/ClaimStamp.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimLookups.h"

namespace payments {

EntryBoxes makeEntryBoxes(QWidget* parent) {
    const auto box = [parent](const char* name, int maxLength, bool amount = true) {
        auto* b = new QLineEdit(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setMaxLength(maxLength);
        if (amount) b->setAlignment(Qt::AlignRight);
        return b;
    };
    EntryBoxes boxes{};
    boxes.roomBoard = box("txtRoomBoard", 10);
    boxes.drugs = box("txtDrugs", 10);
    boxes.others = box("txtOthers", 10);
    boxes.operatingRoom = box("txtORAmt", 10);
    boxes.tax = box("txtTax", 10);
    boxes.payment = box("txtEntry", 10);
    boxes.apvNum = box("txtAPVNum", 100, false);
    boxes.receiptLeft = box("txtORAmount", 32767);
    boxes.receiptLeft->setReadOnly(true);
    return boxes;
}

Money entryHospitalClaim(const QString& idNum, const QDateTime& admitted) {
    const auto& s = shared::app().settings;
    const QString id = idNum.trimmed();
    const bool zek = s.SiteCode == QLatin1String("ZEK");
    const bool packageSite = zek || s.SiteCode == QLatin1String("QEL") || s.SiteCode == QLatin1String("DORQA");
    // A claim the member files asks the hospital nothing, its case rates or not: its figure is the
    // lists' one, not the package's.
    if (packageSite && s.BenefitsImplementationDate.isValid() && admitted > s.BenefitsImplementationDate &&
        shared::HasPackage(id) && store::hospitalCollectsClaim(id)) {
        if (zek) {
            // Each package as often as the claim asks for it (a package that may not repeat once,
            // whatever repetition was stored beside it); nothing once a credit memo took them.
            const store::ClaimedPackages claimed = store::claimedPackages(id);
            if (claimed.credited) return {};
            const std::optional<store::PackageRates> first = store::packageRates(shared::GetPackageID(id));
            const std::optional<store::PackageRates> second =
                store::packageRates(shared::GetSecondaryPackageID(id));
            return zekTotalHospitalClaim(first ? first->amount : Money{}, first ? first->pf : Money{},
                                         claimed.firstTimes, second ? second->hospitalClaim : Money{},
                                         claimed.secondTimes);
        }
        // The packages the claim asks for, as Form II totals them (both case rates with their
        // repetitions), not one package's list price.
        return Money::fromPesos(shared::GetClaimedPackageAmount(id));
    }
    // Its insurer share posted to the bill, a direct filer's hospital-claim lines a to e.
    return store::hospitalClaimTotal(id);
}

ReceiptFit tellReceiptFit(const QString& orNumber, Money left, Money replaced, Money draw) {
    const ReceiptFit fit = receiptFit(left, replaced, draw);
    switch (fit) {
        case ReceiptFit::Fits:
            break;
        case ReceiptFit::NothingLeft:
            ui::msgBox(receiptUsedUpWords(), ui::Buttons::Ok);
            break;
        case ReceiptFit::TooMuch:
            ui::msgBox(receiptTooSmallWords(orNumber, left + replaced), ui::Buttons::Ok, QString(),
                       ui::Icon::Exclamation);
            break;
    }
    return fit;
}

std::optional<KeyVerdict> amountBoxKey(const QLineEdit& box, const QKeyEvent& key, bool payment) {
    if (key.text().isEmpty() || key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return std::nullopt;
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    const QChar typed = enter ? QChar(13) : key.key() == Qt::Key_Backspace ? QChar(8) : key.text().at(0);
    if (!amountFilterJudges(typed)) return std::nullopt;
    return payment ? paymentAmountKey(box.text(), box.cursorPosition(), typed, 10, box.selectionStart(),
                                      box.selectionLength())
                   : categoryAmountKey(box.text(), typed, box.selectionStart(), box.selectionLength());
}

void showDoctorsPayments(const QString& idNum, const QDate& datePaid, const QString& orNumber,
                         db::ClaimStamp* loaded) {
    frmDoctorListPatient& doctors = frmDoctorListPatient::instance();
    doctors.setIDNumber(idNum);
    doctors.setDatePaid(datePaid);
    doctors.setORNumber(orNumber);
    const db::ClaimStampHanded handed(doctors.handedStamp(), loaded);
    ui::showModal(doctors);
}

}  // namespace payments
