#pragma once

// What the sweeps of a computation window over the demo's own claims share: the clerk who works
// it (and his hands in the slashing window), the claims the main window opens in each window, and
// closing a window left unsaved.

#include <QString>
#include <type_traits>

#include "SiteDemo.h"
#include "SlashingClerk.h"
#include "computation/OutPatientComputationFrame.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"

namespace demo_window_sweep {

// A clerk who goes on (Yes, Ok) but keeps the stored amounts where the window offers to compute
// the claim again; his hands work the slashing window.
class Clerk : public ui::Responder {
  public:
    QStringList told;
    slashing_clerk::SlashingHands hands;
    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        if (r.buttons == ui::Buttons::Ok) return ui::Answer::Ok;
        if (r.text.startsWith(QLatin1String("Do you want to compute under "))) return ui::Answer::No;
        return ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        if (const auto shown = hands.showModal(d)) return *shown;
        return QDialog::Rejected;
    }
};

template <class W>
constexpr bool outPatient() {
    return std::is_base_of_v<computation::OutPatientComputationFrame, W>;
}

// The computed claims the main window opens in one window (in- or out-patient, admitted from
// `from` to before `before`, SQL over the hospital row H), with the clerk who saved each, by clerk.
inline db::Recordset claimsOfWindow(computation_tests::SiteDemo& demo, bool outPatient, const char* from,
                                    const char* before) {
    return demo.db().query(
        QStringLiteral("SELECT A.IDNum, A.UserID FROM Medicare.tbMedActual A "
                       "LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum "
                       "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum, Medicare.tbMedHospital H "
                       "WHERE substr(A.IDNum, -1) <> 'D' AND (O.IDNum IS NOT NULL AND P.IDNum IS NULL) = ? "
                       "AND coalesce(P.AdmDate, O.AdmDate) >= %1 AND coalesce(P.AdmDate, O.AdmDate) < %2 "
                       "ORDER BY A.UserID, A.IDNum")
            .arg(QLatin1String(from), QLatin1String(before)),
        {outPatient ? 1 : 0});
}

// The window closed without its save, its exit question answered.
template <class W>
void closeUnsaved() {
    W& w = W::instance();
    QPushButton* close = nullptr;
    if constexpr (outPatient<W>())
        close = w.cmdCancel;
    else
        close = w.cmdClose;
    if (w.isVisible() && close->isEnabled()) close->click();
    QApplication::processEvents();
    if (!w.isVisible()) return;
    if constexpr (outPatient<W>())
        w.SkipExitPrompt = true;
    else
        w.blnCloseWithoutPrompt = true;
    w.hide();
}

}  // namespace demo_window_sweep
