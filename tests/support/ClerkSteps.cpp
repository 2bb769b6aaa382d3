#include "ClerkSteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "platform/db/ClaimStamp.h"
#include "reference/frmPurging.h"
#include "shared/AppContext.h"
#include "shared/PickWidgets.h"
#include "transmittal/frmTransmittalReport.h"
#include "transmittal/transmittal_store.h"

namespace testing_support {

bool purgeInPurgingWindow(const QString& idNum) {
    reference::frmPurging& w = reference::frmPurging::instance();
    w.Form_Load();
    w.DTstart->setDate(QDate(1990, 1, 1));
    for (int category = 1; category < w.cmbPurging->count(); ++category) {
        w.cmbPurging->setCurrentIndex(category);
        w.txtName->clear();
        w.cmdSearch->click();
        for (int r = 0; r < w.gridPurging->rowCount(); ++r) {
            if (shared::cellText(*w.gridPurging, r, 1).trimmed() != idNum) continue;
            w.gridPurging->setCurrentCell(r, 0);
            if (shared::cellText(*w.gridPurging, r, 0) != QLatin1String("*")) w.cmdTag->click();
            w.cmdDelete->click();
            return !db::claimOnFile(shared::app().db(), idNum);
        }
    }
    return false;
}

bool refileInTransmittalWindow(const QString& idNum) {
    transmittal::frmTransmittalReport& w = transmittal::frmTransmittalReport::instance();
    w.Form_Load();
    if (!w.chkRefiled->isChecked()) w.chkRefiled->click();
    const db::Recordset type = shared::app().db().query(
        QStringLiteral("SELECT CAST(ifnull(MemberType, '1') AS INTEGER) FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {idNum});
    if (!type.isEmpty() && type.at(0, 0).toInt() >= 1 && type.at(0, 0).toInt() <= w.cmbType->count()) {
        // Picked from the list, as the clerk picks it.
        w.cmbType->setCurrentIndex(type.at(0, 0).toInt() - 1);
        emit w.cmbType->activated(type.at(0, 0).toInt() - 1);
    }
    w.txtAdmNum->setText(idNum);
    w.cmdAdd->click();
    const bool added = transmittal::isWaiting(idNum);
    if (added) w.cmdGenerate->click();
    w.hide();
    return added;
}

}  // namespace testing_support
