#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/ui/Dialogs.h"

namespace testing_support {

// Answers message boxes, input boxes and modal shows as a test scripts them, in order, and fails
// the test on one it did not expect or on a scripted one that never came.
class ScriptedResponder : public ui::Responder {
  public:
    using ModalScript = std::function<void(QDialog&)>;

    ScriptedResponder();
    ~ScriptedResponder() override;

    // The next message box: its text must contain textPart (and the title match, when given).
    ScriptedResponder& expectMessage(const QString& textPart, ui::Answer answer = ui::Answer::Ok,
                                     const QString& title = {});
    ScriptedResponder& expectInput(const QString& promptPart, std::optional<QString> answer);
    // The next modal show: the dialog must have this objectName; script drives it while it is shown.
    ScriptedResponder& expectModal(const QString& objectName, ModalScript script);

    const std::vector<ui::MessageRequest>& messages() const { return messages_; }
    bool allAnswered() const { return script_.empty(); }

    ui::Answer message(const ui::MessageRequest& request) override;
    std::optional<QString> input(const ui::InputRequest& request) override;
    int showModal(QDialog& dialog) override;

  private:
    struct Step {
        enum Kind { Message, Input, Modal } kind;
        QString match;
        QString title;
        ui::Answer answer = ui::Answer::Ok;
        std::optional<QString> inputAnswer;
        ModalScript script;
    };
    static const char* kindName(Step::Kind kind);
    std::deque<Step> script_;
    std::vector<ui::MessageRequest> messages_;
    ui::ResponderScope scope_;
};

// A scripted responder that lets the program's events run while a message is up, as a real
// message box does, and calls onMessage as each message is said: what the window is at that moment.
class WatchingResponder : public ScriptedResponder {
  public:
    std::function<void()> onMessage;
    ui::Answer message(const ui::MessageRequest& request) override;
};

}  // namespace testing_support
