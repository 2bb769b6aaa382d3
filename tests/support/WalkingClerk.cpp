/*
 * Answers message boxes by fixed rules and walks through modal windows, noting errors and window
 * names on the way. Every window is reported as rejected.
 */
#include "WalkingClerk.h"

#include <QDialog>
#include <QPushButton>

namespace testing_support {

ui::Answer WalkingClerk::message(const ui::MessageRequest& r) {
    if (r.title == QLatin1String("ERROR") || r.icon == ui::Icon::Critical) errors << r.text;
    if (r.text.startsWith(QLatin1String("Do you want to print Individual Medicare Payment")))
        return ui::Answer::Yes;
    return r.buttons == ui::Buttons::YesNo ? ui::Answer::No : ui::Answer::Ok;
}

int WalkingClerk::showModal(QDialog& d) {
    if (takes && takes(d)) return QDialog::Rejected;
    windows << d.objectName();
    d.show();
    if (depth_ == 0 && opened) opened(d);
    // Only the outermost window has a button pressed, the first enabled one of these names.
    // Windows opened by that click find the depth at 1 and are just shown and closed.
    if (depth_++ == 0)
        for (const char* name : {"cmdGenerate", "cmdGenerate_0", "cmdOptions_0"})
            if (auto* b = d.findChild<QPushButton*>(name); b && b->isEnabled()) {
                b->click();
                break;
            }
    --depth_;
    d.hide();
    return QDialog::Rejected;
}

}  // namespace testing_support
