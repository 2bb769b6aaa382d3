#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

#include "shared/AppContext.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace reportviewer {
class ReportWindow;
}

namespace reports {

class ReportDialog;

// The window of a report dialog, built anew at each opening. Esc closes it where the dialog
// has generate and close buttons.
class ReportDialogWindow : public QDialog {
    Q_OBJECT
  public:
    ReportDialogWindow(const QString& name, bool escCloses);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool escCloses_;
};

// The shape of a dialog's window: its design caption, width and its two heights (twips), with
// the description shown and without.
struct DialogShape {
    const char* name;
    const char* caption;
    int widthTwips;
    int tallTwips;
    int shortTwips;
    bool escCloses = true;
};

// A report parameter dialog: one object for the program's run that keeps its request
// properties from one opening to the next, and a window built from its design at each opening.
// The window is built, and its load step run, by the first touch of the window or by showing it;
// setting a request property builds nothing.
class ReportDialog {
  public:
    virtual ~ReportDialog();
    ReportDialog(const ReportDialog&) = delete;
    ReportDialog& operator=(const ReportDialog&) = delete;

    const DialogShape& shape() const { return shape_; }

    int DescriptionType() const { return DescriptionType_; }
    void setDescriptionType(int value) { DescriptionType_ = value; }

    // A request value by name, as the report window's entries give them: a request property,
    // "Caption", or a control's "Enabled" or "Visible" ("chkViewAll.Enabled"). Touching the
    // caption or a control builds the window. Throws std::invalid_argument for a name the dialog
    // does not have.
    void setRequest(const QString& key, const QVariant& value);

    // The window, built and loaded when it is not.
    QDialog& window();
    bool isBuilt() const { return !window_.isNull(); }
    // Shows the window modal; closing it destroys the window, not the request properties.
    int Show();

  protected:
    explicit ReportDialog(const DialogShape& shape);

    // Builds the dialog's own controls into the window.
    virtual void buildUi(QDialog& w, QVBoxLayout& layout) = 0;
    // The dialog's load step after the shared parts.
    virtual void load() {}
    // Sets a request property of the dialog's own; false for a name it does not have.
    virtual bool setOwnRequest(const QString& key, const QVariant& value);

    // Parts of the shared frame, for buildUi.
    QGroupBox* addDescriptionFrame(QVBoxLayout& layout);
    // A period frame with dpStart (and dpEnd when both).
    QGroupBox* addPeriodFrame(QVBoxLayout& layout, const QString& caption, bool both = true);
    // The member-type list in its frame; typing into it is discarded when asked.
    QGroupBox* addMemberTypeFrame(QVBoxLayout& layout, const QString& frameName, const QString& caption,
                                  bool discardTyping);
    // The member types (chosen from the list only) with "View All Member Type", the period
    // "Period" and "&Generate Report" with "&Close".
    void addMemberTypesAndPeriod(QVBoxLayout& layout, bool bothDates);
    // The patient types "BOTH", "INPATIENT", "OUTPATIENT", "DOS PATIENT" in their frame.
    QComboBox* addPatientTypeFrame(QVBoxLayout& layout);
    QCheckBox* addViewAll(QVBoxLayout& layout, QGroupBox* typeFrame, const QString& caption);
    QGroupBox* addStartingNumber(QVBoxLayout& layout);
    // A labelled date picker with "&OK" and "&Cancel" beside it (cmdOptions_0 and _1), which run
    // cmdOptions_Click with their index.
    QDateEdit* addDateWithOptions(QVBoxLayout& layout, const QString& label, const QString& pickerName);
    virtual void cmdOptions_Click(int) {}
    // Generate and Close in one row; more buttons may be added to the row after.
    QPushButton* addButtons(QVBoxLayout& layout, const QString& generateCaption);

    // A generate step: the hourglass while it runs and until the report window it shows closes,
    // restored on every path; a database failure is told to the clerk and the dialog stays open.
    static void generating(const std::function<void()>& body);

    // Load parts.
    void loadDescription();
    void loadMemberTypes();
    void loadPeriod();
    // The hospital's option that shows the report descriptions.
    static bool showsDescription();

    // The chosen member type as the reports take it: its position counted from 1, as text.
    QString memberTypePosition() const;
    QString memberTypeName() const;
    // False, after telling the clerk, when the member-type list is empty and a type is needed.
    bool haveMemberType() const;
    // Whether "View All Member Type" asks for every member type.
    bool everyMemberType() const;
    // The member type the dialog sends its procedures: the chosen type's position, or with "View
    // All Member Type" ticked the code of every type (everyMemberTypeCode).
    QString memberTypeSent() const;
    // Sets a report request's member type: as sent above, with the agency its heading names
    // ("ALL" for every type, else the chosen type's name).
    void requestMemberType(reportviewer::ReportWindow& view) const;
    QString startDate() const;
    QString endDate() const;

    QPointer<ReportDialogWindow> window_;
    QPointer<QGroupBox> frmDescription;
    QPointer<QPlainTextEdit> txtDescription;
    QPointer<QGroupBox> Period;
    QPointer<QDateEdit> dpStart;
    QPointer<QDateEdit> dpEnd;
    QPointer<QComboBox> cmbType;
    QPointer<QCheckBox> chkViewAll;
    QPointer<QLineEdit> txtNumber;
    QPointer<QPushButton> cmdGenerate;
    QPointer<QPushButton> cmdClose;
    QPointer<QPushButton> cmdOK;
    QPointer<QPushButton> cmdCancel;

  private:
    DialogShape shape_;
    int DescriptionType_ = 0;
};

// A report dialog whose variant is a number (most of them).
class NumberedReportDialog : public ReportDialog {
  public:
    int ReportType() const { return ReportType_; }
    void setReportType(int value) { ReportType_ = value; }

  protected:
    using ReportDialog::ReportDialog;
    // "ReportType", then the dialog's own (ownRequest).
    bool setOwnRequest(const QString& key, const QVariant& value) override;
    virtual bool ownRequest(const QString&, const QVariant&) { return false; }

    int ReportType_ = 0;
};

// The program's one object of a dialog class, made on first use.
template <class T>
T& dialogInstance() {
    return shared::app().state.instances.get<T>();
}

}  // namespace reports
