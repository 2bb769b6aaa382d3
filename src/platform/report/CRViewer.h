#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QComboBox;
class QScrollArea;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QAction;
class QTimer;
class QShowEvent;
class QHideEvent;

namespace report {

class Report;
class PageView;

// The report viewer control: shows a report page by page with a toolbar (first, previous,
// next, last page, page number, zoom, print, group tree), the group-tree panel and a status bar.
// Pages are laid out as they are shown, so the first one appears at once; the rest of the data is
// read and the later pages laid out in short pieces while the viewer is idle, the page count
// showing "n+" until it is known. Going to a page not laid out yet lays out up to it there and
// then, under the busy pointer, the status bar counting the pages. A failure while laying out
// later pages is told once; the pages before it can still be read. Hiding the viewer (closing its
// window) stops that work and lets go of an unfinished layout.
//
// The two switches addressed by dispatch id:
//   257 (DispatchToolbar)   shows the toolbar;
//   365 (DispatchStatusBar) shows the status bar (page number, page count, zoom).
// Both are on by default.
class CRViewer : public QWidget {
    Q_OBJECT
  public:
    static constexpr int DispatchToolbar = 257;
    static constexpr int DispatchStatusBar = 365;

    explicit CRViewer(QWidget* parent = nullptr);
    ~CRViewer() override;

    // The viewer does not own the report; the caller keeps it alive while it is shown.
    void setReportSource(Report* report);
    Report* ReportSource() const { return report_; }

    void setShowGroupTree(bool show);
    bool ShowGroupTree() const { return showGroupTree_; }
    void setDisplaySwitch(int dispatchId, bool on);
    bool displaySwitch(int dispatchId) const;

    // Renders the report and shows its first page. Throws ReportError.
    void ViewReport();
    // Prints the report (headless: to the print folder). Throws ReportError.
    void PrintReport();

    // Paging and zoom, as the toolbar does them.
    int currentPage() const { return page_; }  // 0-based
    void showPage(int index);                  // clamped to the pages there are
    void showFirstPage();
    void showPreviousPage();
    void showNextPage();
    void showLastPage();
    int zoom() const { return zoom_; }  // percent
    void setZoom(int percent);          // 25 .. 400
    // The print button: raises PrintButtonClicked; prints unless a handler cleared UseDefault.
    void clickPrintButton();
    QString statusText() const;
    // The width that shows a whole page across at the current zoom, scroll bar and group tree
    // included: a window as wide shows every column of its report without scrolling sideways.
    int wholePageWidth() const;

    // How a failure the viewer meets is told: a report window tells it as it tells a load that
    // failed, so that a statement failing on a later row reads as one failing on the first. Without
    // one, the viewer's own box ("Report", critical icon).
    using FailureTeller = std::function<void(const QString& description)>;
    void setFailureTeller(FailureTeller teller) { teller_ = std::move(teller); }

  signals:
    void PrintButtonClicked(bool* UseDefault);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void buildUi();
    void updateStatus();
    void fillGroupTree();
    void showError(const std::exception& error);
    void layOutWhileIdle();
    // Lays out the pages up to index (all of them for -1), telling the user while it takes long.
    void layOutUpTo(int index);
    // A failure of the layout, told only the first time.
    void layoutFailed(const std::exception& error);
    bool laidOutWhole() const;
    void repaintIfLaidOutAfresh();

    Report* report_ = nullptr;
    int page_ = 0;
    int zoom_ = 100;
    bool showGroupTree_ = false;
    bool treeFilled_ = false;
    bool viewing_ = false;  // ViewReport has shown the report
    bool failureTold_ = false;
    FailureTeller teller_;
    int restartsSeen_ = 0;
    QToolBar* toolbar_ = nullptr;
    QLineEdit* pageBox_ = nullptr;
    QLabel* pageCountLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* treeAction_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QTreeWidget* groupTree_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* idle_ = nullptr;  // lays out the pages after the first while nothing else happens
};

}  // namespace report
