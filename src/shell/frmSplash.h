#pragma once

#include <QDialog>
#include <QString>

class QFontMetrics;
class QLabel;
class QProgressBar;
class QPushButton;

namespace shell {

// The splash that shows the hospital-system components connecting at start-up (with its EXIT
// button when one cannot), and the lock screen over the main window that only a new log-in
// lifts.
class frmSplash : public QDialog {
    Q_OBJECT
  public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Empty at start-up, "StandBy" for the lock screen; read by the load step.
    const QString& FormType() const { return FormType_; }
    void setFormType(const QString& type) { FormType_ = type; }
    // The data folder a new log-in at UNLOCK opens.
    void setDataFolder(const QString& folder) { dataFolder_ = folder; }

    void Form_Load();
    // Before the log-in, while another program holds a hospital database file: the label names
    // the file and the bar runs without an end, so that the wait is not taken for a hang. Given
    // how long the wait may last, the bar fills up as it goes on instead: it moves without the
    // event loop, whose turns a bar without an end needs.
    void showWaitingFor(const QString& file, qint64 waitedMs = 0, qint64 timeoutMs = 0);
    // What the label says while the file is waited for, for a label `width` pixels wide: a path wider than a
    // line, which breaks nowhere, keeps its start and its file's name and loses the middle of its folders
    // ("...") rather than being cut at the label's edge.
    static QString waitingText(const QString& file, const QFontMetrics& metrics, int width);
    // The width the label's text is laid out in.
    int textWidth() const;
    // The wait is over: the label and the bar are as they were before it.
    void showWaitOver();
    // While the hospital's files are brought up to this release: the label says so.
    void showUpgrading();

    QProgressBar* pb = nullptr;
    QLabel* lblLoad = nullptr;
    QPushButton* cmdExit = nullptr;

  public slots:
    void cmdExit_Click();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

  private:
    QString FormType_;
    QString dataFolder_;
    QPixmap picture_;
    // The label and the bar before a wait was shown; a maximum of 0 when none is shown.
    QString textBeforeWait_;
    int maximumBeforeWait_ = 0;
    int valueBeforeWait_ = 0;
};

}  // namespace shell
