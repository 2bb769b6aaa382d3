/*
 * Shows a prepared claim form page in a viewer and takes over its printing. The caller sets the
 * claim, the page index and the kind of request, puts the report into Form2Report() and shows the
 * dialog. Showing hands that report to the viewer; hiding detaches and drops it, so it has to be
 * prepared anew before each showing. The print button leads to a handler that checks for an
 * earlier print, prints, stores the page's mark and closes the dialog.
 */
#include "frmViewForm2.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QVBoxLayout>

#include "ReportGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/report/CRViewer.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"

namespace reportviewer {

frmViewForm2::frmViewForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmViewForm2"));
    buildUi();
}

frmViewForm2& frmViewForm2::instance() {
    static QPointer<frmViewForm2> window;
    if (!window) {
        window = new frmViewForm2();
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window.data(),
                         [] { delete window.data(); });
    }
    return *window;
}

// Returns a reference to the stored function, so the program can assign its own check to it. The
// default answers false. Whatever is assigned must be callable, since an empty std::function
// throws when it is run.
std::function<bool()>& frmViewForm2::billingHeadPass() {
    static std::function<bool()> pass = [] { return false; };
    return pass;
}

void frmViewForm2::buildUi() {
    setWindowTitle(QStringLiteral("Form II Printing"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CRViewer1 = new report::CRViewer(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    layout->addWidget(CRViewer1);
    // A failure on a later page reads as one on the first.
    CRViewer1->setFailureTeller(
        [](const QString& description) { ui::msgBox(description, ui::Buttons::Ok, {}, ui::Icon::Critical); });
    connect(CRViewer1, &report::CRViewer::PrintButtonClicked, this,
            &frmViewForm2::CRViewer1_PrintButtonClicked);
    resize(960, 720);
}

// Showing and hiding a QDialog both pass through here, and loaded_ pairs one load with one unload:
// a repeated show does not reload, and hiding a window that was never shown unloads nothing. The
// flag changes before the call, so a nested call from a message box cannot load twice. Loading
// precedes the base call so that the page is there when the window appears.
void frmViewForm2::setVisible(bool visible) {
    if (visible && !loaded_) {
        loaded_ = true;
        Form_Load();
    }
    QDialog::setVisible(visible);
    if (!visible && loaded_) {
        loaded_ = false;
        Form_Unload();
    }
}

void frmViewForm2::Form_Load() {
    switch (Form2Type_) {
        case 1:
            setWindowTitle(QStringLiteral("PHIC Form 2 ( Old )"));
            break;
        case 2:
            setWindowTitle(QStringLiteral("Blank PHIC Form 2 ( Old )"));
            break;
        case 3:
            setWindowTitle(QStringLiteral("PHIC Form 2 ( New )"));
            break;
        case 4:
            setWindowTitle(QStringLiteral("Blank PHIC Form 2 ( New )"));
            break;
        default:
            // The window is reused, so the title of an earlier showing has to be put back.
            setWindowTitle(QStringLiteral("Form II Printing"));
            break;
    }
    // Override cursors need a GUI application; under a plain QCoreApplication both this call and
    // the matching restore are skipped.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The error text is kept until after the cursor is restored, because a message box opened
    // inside the handler would wait for its answer under the wait cursor.
    QString failure;
    try {
        // With no report prepared this passes null, which clears the viewer's source, and the view
        // is not started.
        CRViewer1->setReportSource(Form2Report().get());
        if (Form2Report()) CRViewer1->ViewReport();
    } catch (const std::exception& e) {
        failure = report::describeFailure(e);
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) ui::msgBox(failure, ui::Buttons::Ok, {}, ui::Icon::Critical);
}

void frmViewForm2::Form_Unload() {
    // The viewer lets go of the report first; the other order would leave it pointing at a report
    // that may already be destroyed.
    CRViewer1->setReportSource(nullptr);
    Form2Report().reset();
}

bool frmViewForm2::WithForm2Printed() {
    const db::Recordset rs = shared::app().db().query(
        QStringLiteral(
            "SELECT ifnull(Form2Printed, '') AS Form2Printed FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {IdNum_}, QStringLiteral("frmViewForm2.WithForm2Printed"));
    // A claim without a row counts as not printed. The marks are joined without a separator and
    // searched as a substring: with "AB" stored, A and B are printed and C is not. Page indexes
    // must therefore not occur inside one another.
    return !rs.isEmpty() && rs[QStringLiteral("Form2Printed")].toText().contains(Index_);
}

void frmViewForm2::CRViewer1_PrintButtonClicked(bool* UseDefault) {
    // The window prints itself, so that a page counts as printed only once its print went out.
    *UseDefault = false;
    report::Report* report = Form2Report().get();
    if (!report) return;
    try {
        bool record = false;
        // For a blank form, or with the setting off, the whole check is skipped and record stays
        // false, so the page prints without a question and without a mark.
        if (WhatReport_ == 1 && shared::app().settings.IsAllowLockedFormsPrinting) {
            const bool inText = WithForm2Printed();
            const bool printed = shared::IsForm2Printed(IdNum_);
            // Both the page's mark and the claim's flag are required, because the flag alone says
            // nothing about which page went out. With "A" stored and the flag set, page B is still
            // a first print.
            if (inText && printed) {
                if (ui::msgBox(
                        QStringLiteral("You have already printed this form! \nAre you sure do you want to "
                                       "print another copy?"),
                        ui::Buttons::YesNo, QStringLiteral("MESSAGES"),
                        ui::Icon::Question) != ui::Answer::Yes)
                    return;
                ui::msgBox(
                    QStringLiteral("Please ask assistance to Billing head for the security pass. Thank you."),
                    ui::Buttons::Ok, QStringLiteral("MESSAGES"), ui::Icon::Information);
                // The first pair of parentheses fetches the stored function, the second runs it. A
                // reprint that passes leaves record false, since its mark is already stored.
                if (!billingHeadPass()()) {
                    ui::msgBox(QStringLiteral("Access Denied"), ui::Buttons::Ok, QStringLiteral("Message"),
                               ui::Icon::Information);
                    return;
                }
            } else {
                // A first print asks for the update below: "A" becomes "AB" after page B, while a
                // text that already holds B stays unchanged.
                record = true;
            }
        }
        if (!report::printReportIfConfirmed(*report, this)) return;  // the print dialog was cancelled
        // The part joins the marks as stored now: a part another clerk printed while this print
        // dialog was up keeps its mark.
        if (record)
            shared::app().db().execute(
                QStringLiteral("UPDATE Medicare.tbMedPatient SET isForm2Printed = 1, Form2Printed = CASE "
                               "WHEN instr(ifnull(Form2Printed, ''), ?1) > 0 THEN Form2Printed "
                               "ELSE ifnull(Form2Printed, '') || ?1 END WHERE IDNum = ?2"),
                {Index_, IdNum_}, QStringLiteral("frmViewForm2.Print"));
        // Closing hides the dialog, which runs Form_Unload and resets Form2Report(), so report
        // must not be used after this. A cancelled print or an error skips this line and leaves
        // the window open.
        close();
    } catch (const report::ReportError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, {}, ui::Icon::Critical);
    } catch (const db::DbError& e) {
        ui::msgBox(e.describe(), ui::Buttons::Ok, {}, ui::Icon::Critical);
    }
}

}  // namespace reportviewer
