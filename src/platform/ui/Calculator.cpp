/*
 * Starts a desktop calculator detached from this process, through the set starter alone if there
 * is one, else the first listed program that starts.
 */
#include "platform/ui/Calculator.h"

#include <QProcess>
#include <QString>

namespace ui {

namespace {
std::function<bool()>& starter() {
    static std::function<bool()> f;
    return f;
}
}  // namespace

bool startCalculator() {
    if (starter()) return starter()();
    for (const char* program : {"gnome-calculator", "kcalc", "galculator", "xcalc"})
        if (QProcess::startDetached(QString::fromLatin1(program), {})) return true;
    return false;
}

// An empty function brings the program list back into use.
void setCalculatorStarter(std::function<bool()> f) { starter() = std::move(f); }

}  // namespace ui
