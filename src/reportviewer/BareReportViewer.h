#pragma once

#include <QDialog>
#include <memory>

namespace report {
class CRViewer;
class Report;
}  // namespace report

namespace reportviewer {

// A plain report window: it shows (or prints) the report a caller left in ViewerReport, with no
// report codes, templates or parameters of its own, and lets go of that report when it closes.
class BareReportViewer : public QDialog {
    Q_OBJECT
  public:
    ~BareReportViewer() override;

    void setShowGroupTree(bool show) { showGroupTree_ = show; }
    // Print the report instead of showing it.
    void setDirectPrint(bool print) { directPrint_ = print; }

    report::CRViewer* CRViewer1 = nullptr;

  protected:
    BareReportViewer(const QString& objectName, QWidget* parent);
    void setVisible(bool visible) override;

  private:
    void Form_Load();
    void fitPageWidth();

    // The report shown, held until the window closes.
    std::shared_ptr<report::Report> shown_;
    bool showGroupTree_ = false;
    bool directPrint_ = false;
    bool loaded_ = false;
};

}  // namespace reportviewer
