/*
 * Builds a small dialog with a grid and a Print button, and prints the transmittal letter for the
 * member type and date held in MedType and TransDate. The caller sets both and fills the grid
 * before the click; the click handler uses the grid only for its row count. InsertTransmittal
 * stands apart from the printing and hands one claim to a stored procedure.
 */
#include "frmTransmittalList.h"

#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "TransmittalLetter.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"

namespace transmittal {

frmTransmittalList::frmTransmittalList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTransmittalList"));
    setWindowTitle(QStringLiteral("Form1"));
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setFont(QFont(QStringLiteral("Arial Black")));
    grdTransmittal = new QTableWidget(this);
    grdTransmittal->setObjectName(QStringLiteral("grdTransmittal"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdTransmittal, 1);
    layout->addWidget(cmdPrint, 0, Qt::AlignRight);
    connect(cmdPrint, &QPushButton::clicked, this, &frmTransmittalList::cmdPrint_Click);
}

frmTransmittalList& frmTransmittalList::instance() {
    return shared::app().state.instances.get<frmTransmittalList>();
}

// The values carry no parameter names, so their order has to match what Medic_InsertTransmittal
// expects.
void frmTransmittalList::InsertTransmittal(const QString& idNum, const QString& userId, const QDate& date,
                                           bool refiled, int batch) {
    shared::conn().call(QStringLiteral("Medic_InsertTransmittal"), {idNum, userId, date, refiled, batch});
}

void frmTransmittalList::cmdPrint_Click() {
    if (grdTransmittal->rowCount() == 0) return;
    const QString employee = shared::app().userSession().EmployeeCode();
    try {
        shared::MemberTypeTable().Select(MedType.trimmed());
        // The same call is made again after the letter. A DbError thrown in between goes to the
        // message box and skips that second call.
        shared::ClaimRecord().PrepareTransmittal(employee, TransDate);
        LetterRequest r;
        r.date = TransDate;
        r.withUserName = true;
        r.tentative = true;  // the list sets no number, refiled mark or patient type
        r.withCaption = false;
        showTransmittalLetter(r);
        shared::ClaimRecord().PrepareTransmittal(employee, TransDate);
    } catch (const db::DbError& e) {
        ui::msgBox(e.describe(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    }
}

}  // namespace transmittal
