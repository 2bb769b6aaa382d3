#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>
#include <optional>

#include "AdjustmentsFixture.h"
#include "adjustments/SlashingRules.h"
#include "adjustments/frmNewSlashing.h"
#include "adjustments/frmSlashing.h"
#include "adjustments/frmSlashingNew.h"
#include "platform/ui/Dialogs.h"

namespace adjustments_test {

// Every question answered No, every notice OK; what the program said is kept in `told`.
class AnswersNo : public ui::Responder {
  public:
    QStringList told;
    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::No;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
};

// Every question answered No, every notice OK. A slashing window shown is activated where ACTIVATE
// is offered, what it shows of `watched` is noted, and `lines` are tagged in turn.
class SlashingHands : public AnswersNo {
  public:
    QStringList lines;
    QString watched;
    std::optional<bool> shownCut;  // the watched line as the list showed it after ACTIVATE
    int showModal(QDialog& d) override {
        adjustments::SlashingDialog* w = nullptr;
        if (d.objectName() == QLatin1String("frmSlashingNew")) w = &adjustments::frmSlashingNew::instance();
        if (d.objectName() == QLatin1String("frmSlashing")) w = &adjustments::frmSlashing::instance();
        if (d.objectName() == QLatin1String("frmNewSlashing")) w = &adjustments::frmNewSlashing::instance();
        if (!w) return QDialog::Rejected;
        if (w->cmdActivate->isVisibleTo(w) && w->cmdActivate->isEnabled()) w->cmdActivate->click();
        if (!watched.isEmpty()) {
            const int r = rowOf(*w->grdCompensable, watched);
            if (r > 0 && !w->grdCompensable->isItemRowHidden(r))
                shownCut = adjustments::cellNumber(w->grdCompensable->TextMatrix(r, cTag)) != 0;
        }
        for (const QString& line : lines) tagRow(*w, line);
        // The third design stores its tags with its Save.
        if (d.objectName() == QLatin1String("frmNewSlashing") && w->fraCompensable->isEnabled()) {
            auto& n = adjustments::frmNewSlashing::instance();
            if (n.cmdSave->isEnabled()) n.cmdSave->click();
        }
        return QDialog::Rejected;
    }
};

}  // namespace adjustments_test
