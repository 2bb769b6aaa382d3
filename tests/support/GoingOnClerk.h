#pragma once

#include <QApplication>
#include <QDialog>
#include <functional>
#include <map>

#include "platform/ui/Dialogs.h"

namespace testing_support {

// A clerk who goes on: Yes to every question but the one that would move the day's other payments
// to the receipt; a modal window is driven by the script given for its name, else closed.
class GoingOnClerk : public ui::Responder {
  public:
    GoingOnClerk() : scope_(*this) {}
    std::map<QString, std::function<void(QDialog&)>> scripts;
    QStringList said;
    ui::Answer message(const ui::MessageRequest& request) override {
        said << request.text;
        return request.text.contains(QLatin1String("update all payments with date")) ? ui::Answer::No
                                                                                     : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& dialog) override {
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        QApplication::processEvents();
        const auto script = scripts.find(dialog.objectName());
        if (script != scripts.end() && script->second) script->second(dialog);
        if (dialog.isVisible()) dialog.hide();
        return dialog.result();
    }
    bool heard(const char* part) const {
        for (const QString& s : said)
            if (s.contains(QLatin1String(part))) return true;
        return false;
    }

  private:
    ui::ResponderScope scope_;
};

}  // namespace testing_support
