/*
 * Answers the message boxes, input boxes and modal windows a test brings up from a queue of steps
 * laid down beforehand. The expect calls append steps in the order the boxes must come; each
 * arriving box is held against the front step only and consumes it when the kind agrees. A box of
 * another kind fails the test, gets a dismissing answer and leaves the queue untouched.
 */
#include "ScriptedResponder.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace testing_support {

ScriptedResponder::ScriptedResponder() : scope_(*this) {}

ScriptedResponder::~ScriptedResponder() {
    // Non-fatal failures let the loop report each step left over, not just the first.
    for (const Step& s : script_)
        ADD_FAILURE() << "A scripted " << kindName(s.kind) << " never came: " << s.match.toStdString();
}

const char* ScriptedResponder::kindName(Step::Kind kind) {
    switch (kind) {
        case Step::Message:
            return "message box";
        case Step::Input:
            return "input box";
        case Step::Modal:
            return "modal window";
    }
    return "?";
}

ScriptedResponder& ScriptedResponder::expectMessage(const QString& textPart, ui::Answer answer,
                                                    const QString& title) {
    script_.push_back({Step::Message, textPart, title, answer, std::nullopt, {}});
    return *this;
}

ScriptedResponder& ScriptedResponder::expectInput(const QString& promptPart, std::optional<QString> answer) {
    script_.push_back({Step::Input, promptPart, {}, ui::Answer::Ok, std::move(answer), {}});
    return *this;
}

ScriptedResponder& ScriptedResponder::expectModal(const QString& objectName, ModalScript script) {
    script_.push_back({Step::Modal, objectName, {}, ui::Answer::Ok, std::nullopt, std::move(script)});
    return *this;
}

ui::Answer ScriptedResponder::message(const ui::MessageRequest& request) {
    messages_.push_back(request);
    if (script_.empty() || script_.front().kind != Step::Message) {
        ADD_FAILURE() << "Unexpected message box \"" << request.title.toStdString()
                      << "\": " << request.text.toStdString()
                      << (script_.empty()
                              ? ""
                              : std::string(" (expected a ") + kindName(script_.front().kind) + ")");
        // A box offering only OK cannot be cancelled, so it gets Ok; other button sets get Cancel.
        return request.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Cancel;
    }
    // Copied, since pop_front destroys the queued step. A wrong text fails the test but still uses
    // up the step and returns its answer.
    const Step step = script_.front();
    script_.pop_front();
    EXPECT_TRUE(request.text.contains(step.match)) << "Message box text \"" << request.text.toStdString()
                                                   << "\" lacks \"" << step.match.toStdString() << "\"";
    // An empty title in the step leaves the box's title unchecked.
    if (!step.title.isEmpty()) {
        EXPECT_EQ(request.title.toStdString(), step.title.toStdString());
    }
    return step.answer;
}

std::optional<QString> ScriptedResponder::input(const ui::InputRequest& request) {
    if (script_.empty() || script_.front().kind != Step::Input) {
        ADD_FAILURE() << "Unexpected input box: " << request.prompt.toStdString();
        return std::nullopt;
    }
    const Step step = script_.front();
    script_.pop_front();
    EXPECT_TRUE(request.prompt.contains(step.match)) << "Input box prompt: " << request.prompt.toStdString();
    return step.inputAnswer;
}

int ScriptedResponder::showModal(QDialog& dialog) {
    if (script_.empty() || script_.front().kind != Step::Modal) {
        ADD_FAILURE() << "Unexpected modal window " << dialog.objectName().toStdString();
        return QDialog::Rejected;
    }
    // Taken off the queue before the script runs, so that a box the script itself opens meets the
    // next step.
    const Step step = script_.front();
    script_.pop_front();
    EXPECT_EQ(dialog.objectName().toStdString(), step.match.toStdString());
    // Shown for real on the offscreen screen, so that what happens on showing happens here too.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    QApplication::processEvents();
    if (step.script) step.script(dialog);
    // Accepting or rejecting the dialog already hides it; a script that does neither leaves the
    // result at Rejected.
    if (dialog.isVisible()) dialog.hide();
    return dialog.result();
}

ui::Answer WatchingResponder::message(const ui::MessageRequest& request) {
    QApplication::processEvents();
    // Runs before the step is consumed, so the hook acts while the box is still unanswered.
    if (onMessage) onMessage();
    return ScriptedResponder::message(request);
}

}  // namespace testing_support
