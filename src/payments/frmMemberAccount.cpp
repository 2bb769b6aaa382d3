/*
 * Supplies the shared account window with what a member search needs: captions, search choices,
 * grid columns and the names of the two database calls. AccountWindow does the searching and
 * loading. The start date is set once, on construction, while each showing puts the search choice
 * back to the first.
 */
#include "frmMemberAccount.h"

#include <QComboBox>
#include <QDateEdit>

#include "shared/AppContext.h"

namespace payments::followup {

// Captions and widths are two lists of eleven in the same order, so a column goes into both.
frmMemberAccount::frmMemberAccount(QWidget* parent)
    : AccountWindow(
          {QStringLiteral("Member Account"),
           {QStringLiteral("Last Name"), QStringLiteral("Adm. #"), QStringLiteral("Member #")},
           {"^Adm. No. ", "<Hospital No. ", "<Patient Name ", "^Adm. Date ", "^Dcr. Date ", "^PERIOD   ",
            ">Room and Board ", ">Medicine and Drugs ", ">Others ", ">OR ", ">Outside Med"},
           {1000, 1000, 3000, 1200, 1200, 800, 1500, 1500, 1500, 1500, 1500},
           QStringLiteral("Medicare..Medic_SearchMemberAccount"),
           QStringLiteral("Medicare..Medic_GetMemberAccount"),
           true,
           3},
          parent) {
    setObjectName(QStringLiteral("frmMemberAccount"));
    // The counted period starts where the window was left; first the date it was designed with.
    dtpStartDate->setDate(QDate(2012, 9, 26));
}

frmMemberAccount& frmMemberAccount::instance() {
    return shared::app().state.instances.get<frmMemberAccount>();
}

void frmMemberAccount::showEvent(QShowEvent* event) {
    AccountWindow::showEvent(event);
    // Comes after the base class's own showing, so that Last Name is the choice that stands.
    cmbSearch->setCurrentIndex(0);
}

}  // namespace payments::followup
