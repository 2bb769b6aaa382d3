#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace report {
class CRViewer;
class Report;
class ReportEngine;
}  // namespace report

namespace reportviewer {

// A request property: stored as written, handed back unchanged.
#define REPORT_REQUEST_PROPERTY(Type, Name)         \
  public:                                           \
    Type Name() const { return Name##_; }           \
    void set##Name(Type value) { Name##_ = value; } \
                                                    \
  private:                                          \
    Type Name##_{};

// The frame every report window shares. A requester writes the request properties and shows
// the window modal; all the work happens as the window is about to become visible: the
// window's branch for WhatReport opens its template and fills it, the frame logs the tables on,
// hands the report to the viewer, offers the export where the window's rule says so, and shows
// (or prints) it. A failure ends the load with a message and leaves the window open and usable.
class ReportWindow : public QDialog {
    Q_OBJECT
  public:
    ~ReportWindow() override;

    // Request properties every report window has.
    REPORT_REQUEST_PROPERTY(int, WhatReport)
    REPORT_REQUEST_PROPERTY(int, ReportType)
    REPORT_REQUEST_PROPERTY(QString, ReportDate)
    REPORT_REQUEST_PROPERTY(QString, StartDate)
    REPORT_REQUEST_PROPERTY(QString, EndDate)
    REPORT_REQUEST_PROPERTY(QString, IdNum)
    REPORT_REQUEST_PROPERTY(QString, UserID)
    REPORT_REQUEST_PROPERTY(QString, Address1)
    REPORT_REQUEST_PROPERTY(QString, Address2)
    REPORT_REQUEST_PROPERTY(QString, MedicType)
    REPORT_REQUEST_PROPERTY(QString, Title)
    REPORT_REQUEST_PROPERTY(QString, UserName)
    REPORT_REQUEST_PROPERTY(QString, Signatory)
    REPORT_REQUEST_PROPERTY(QString, OffCap)
    REPORT_REQUEST_PROPERTY(QString, DateSigned)
    REPORT_REQUEST_PROPERTY(QString, Agency)
    REPORT_REQUEST_PROPERTY(QString, StartCount)
    REPORT_REQUEST_PROPERTY(QString, PatientName)
    REPORT_REQUEST_PROPERTY(QString, TotalDeduction)
    REPORT_REQUEST_PROPERTY(QString, TotalPF)
    REPORT_REQUEST_PROPERTY(int, YearNumber)
    REPORT_REQUEST_PROPERTY(QString, Month)
    REPORT_REQUEST_PROPERTY(QString, PrepareBy)
    REPORT_REQUEST_PROPERTY(QString, CheckedBy)
    REPORT_REQUEST_PROPERTY(QString, CompanyID)
    REPORT_REQUEST_PROPERTY(QString, Company)
    REPORT_REQUEST_PROPERTY(QString, ORNumber)
    REPORT_REQUEST_PROPERTY(int, PreviousMonth)
    REPORT_REQUEST_PROPERTY(QString, PatientType)
    REPORT_REQUEST_PROPERTY(QString, DoctorID)
    REPORT_REQUEST_PROPERTY(QString, HospNum)
    REPORT_REQUEST_PROPERTY(QString, RoomID)
    REPORT_REQUEST_PROPERTY(QString, Category)
    REPORT_REQUEST_PROPERTY(QString, PageCount)
    REPORT_REQUEST_PROPERTY(QString, RevenueID)
    REPORT_REQUEST_PROPERTY(QString, TransmittalNum)
    REPORT_REQUEST_PROPERTY(double, BenefitDrug)
    REPORT_REQUEST_PROPERTY(double, BenefitOthers)

  public:
    // A whole number kept as its text; 0 while never written.
    int ReportOption() const { return ReportOption_.toInt(); }
    void setReportOption(int value) { ReportOption_ = QString::number(value); }
    // Any value kept as its text. A value without a text form throws std::invalid_argument and
    // leaves the property as it was.
    QString CaptionName() const { return CaptionName_; }
    void setCaptionName(const QVariant& value);
    // Any value kept as a Boolean (0 and "False" are false, "True" and non-zero numbers true).
    // A value that is no Boolean throws std::invalid_argument and leaves the property as it was.
    bool Refiled() const { return Refiled_; }
    void setRefiled(const QVariant& value);
    // Print at once. It holds for the request that set it only: the window forgets it once that
    // request has been shown, so a later request shows its report unless it asks again.
    bool Direct() const { return blnDirect; }
    void setDirect(bool value) { blnDirect = value; }

    report::CRViewer* CRViewer1 = nullptr;

    // Releases the engine objects of a load. The viewer keeps the report it shows.
    void Set_Nothing();

    // Runs the load now (what showing the window does). Public so that a requester that only
    // prints, and the tests, can drive it.
    void Form_Load();

    // The caption the window has before a report code sets its own.
    const QString& designCaption() const { return designCaption_; }

    // The member type a request asks for, as every report reads it: the code the dialog sent, or
    // an empty text for every type. A dialog's "View All Member Type" sends the agency "ALL" with
    // the code "0"; either of them alone still means every type.
    QString askedMemberType() const;

  protected:
    ReportWindow(const QString& objectName, const QString& designCaption, QWidget* parent);

    void setVisible(bool visible) override;

    // The window's branch for WhatReport: caption, template, parameters, sub-reports.
    virtual void runBranch() = 0;
    // The window's export rule (each rule that holds makes its own offer).
    virtual void offerExports() = 0;
    // The window's error box, given what failed.
    virtual void showLoadError(const QString& description) = 0;
    // Where the export file goes: a folder, or empty text for the current working folder.
    virtual QString exportFolder() const;

    // For the branches.
    // Opens a template of the "Reports" folder of the program folder (or of its per-site
    // sub-folder) into Report.
    report::Report& openTemplate(const QString& fileName);
    report::Report& openSiteTemplate(const QString& fileName);
    // The report's heading: the hospital's name and address.
    static void setHeader(report::Report& report);
    // Opens a sub-report of Report into the next free of subReport .. subReport7.
    report::Report& openSubreport(const QString& name);

    // Fills parameters by name: each field whose trimmed, upper-cased declared name equals one of
    // the names (written in upper case) gets that value, once.
    using Values = std::vector<std::pair<QString, QVariant>>;
    static void fillByName(report::Report& report, const Values& values);
    // The key a declared parameter name is compared by.
    static QString parameterKey(const QString& declaredName);

    // Asks whether to export the open report and writes it as an Excel workbook named after the
    // stem and today's date. Always leaves the flag false.
    void OfferReportExport(bool& offer, const QString& stem);

    // The database the tables are logged on to; a branch may change it for its load.
    QString logOnDatabase_;
    std::shared_ptr<report::Report> Report;
    std::array<report::Report*, 7> subReports_{};

  private:
    void buildUi();
    // The load itself: what failed, or nothing when the report is shown.
    std::optional<QString> buildAndShow();
    void widenToShowWholePage();
    void logOnTables(report::Report& report, const QString& user);
    void Form_Unload();

    std::unique_ptr<report::ReportEngine> crxApplication;
    // The viewer's own hold on the report it shows, which outlives the load's objects.
    std::shared_ptr<report::Report> shownReport_;
    QString designCaption_;
    QString ReportOption_;
    QString CaptionName_;
    bool Refiled_ = false;
    bool blnDirect = false;
    bool loaded_ = false;
};

// Puts the program's number and date texts into every report the engine draws.
void installReportFormatting();

}  // namespace reportviewer
