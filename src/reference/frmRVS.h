#pragma once

#include <QDialog>
#include <QHash>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace reference {

// Picks a relative value scale code from the scale's tree of sections and codes, or through a
// search, and hands back the code, its section, description and points. The caller calls
// Show() and reads the results; they change only when the clerk confirms a code with OK
// (TheresSelection true), so a close without a choice leaves the last choice's values.
class frmRVS : public QDialog {
    Q_OBJECT
  public:
    explicit frmRVS(QWidget* parent = nullptr);
    static frmRVS& instance();

    double RVSPoints() const { return rvsPoints_; }
    void setRVSPoints(double value) { rvsPoints_ = value; }
    bool TheresSelection() const { return theresSelection_; }
    void setTheresSelection(bool value) { theresSelection_ = value; }
    void LoadRVS();
    const QString& RVSCode() const { return rvsCode_; }
    void setRVSCode(const QString& value) { rvsCode_ = value; }
    const QString& RVSClassification() const { return rvsClassification_; }
    void setRVSClassification(const QString& value) { rvsClassification_ = value; }
    const QString& RVSDescription() const { return rvsDescription_; }
    void setRVSDescription(const QString& value) { rvsDescription_ = value; }
    // The points of a code: its revised units when present, else its units; nothing when the
    // scale has no row or no points for it.
    std::optional<double> GetRVSPoints(const QString& code) const;

    int Show();
    void Form_Load();

    QLabel* lblRVSCode = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QLabel* lblRUV = nullptr;
    QTreeWidget* tvRVS = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdExit = nullptr;

    // The node of a key, or nullptr.
    QTreeWidgetItem* node(const QString& key) const { return nodes_.value(key); }

  public slots:
    void cmdOK_Click();
    void cmdSearch_Click();
    void showNode();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    QTreeWidgetItem* addNode(const QString& key, const QString& parentKey, const QString& text);
    static QString keyOf(const QTreeWidgetItem* item);
    static QString codeOf(const QString& key);

    QTreeWidgetItem* root_ = nullptr;
    QHash<QString, QTreeWidgetItem*> nodes_;
    std::vector<QTreeWidgetItem*> order_;
    double rvsPoints_ = 0;
    bool theresSelection_ = false;
    QString rvsCode_;
    QString rvsClassification_;
    QString rvsDescription_;
};

}  // namespace reference
