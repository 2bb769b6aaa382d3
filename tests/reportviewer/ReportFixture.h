#pragma once

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <string>

#include "platform/report/CRViewer.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace report {
class Report;
}

namespace reportviewer {
class ReportWindow;
}

// A signed-in user at a small hospital with one in-patient claim (admission "1001") and one
// out-patient visit ("2001B"), a program folder holding the repository's report templates, and
// printing sent to a folder of PDFs.
class ReportFixture : public ::testing::Test {
  public:
    ReportFixture();
    ~ReportFixture() override;

    db::Connection& db() { return signedIn_.db(); }
    shared::AppContext& context() { return signedIn_.context(); }
    QString programFolder() const { return program_.path(); }
    QString printFolder() const;
    // The PDFs printed so far, by file name.
    QStringList printed() const;

    // Writes a small template of our own into the program's Reports folder: the parameters it
    // declares (name -> type) in this order, and one line that prints their values.
    void writeTemplate(const QString& relativePath, const QStringList& parameters);
    // Writes a file as given (a malformed template).
    void writeFile(const QString& relativePath, const QByteArray& contents);

    // Shows a report window the way a requester does; script runs while it is shown.
    void request(reportviewer::ReportWindow& window, const std::function<void(QDialog&)>& script = {});
    // The report the window's viewer holds after its load; nullptr when none.
    static report::Report* shown(reportviewer::ReportWindow& window);
    // Each declared parameter of a report with the value it will print.
    static QMap<QString, QVariant> parameterValues(report::Report& report);
    // A table case's name as a test name: its letters and digits, "_" for the rest.
    static std::string caseName(const char* name);

    testing_support::ScriptedResponder responder_;

  private:
    testing_support::SignedIn signedIn_;
    QTemporaryDir program_;
};
