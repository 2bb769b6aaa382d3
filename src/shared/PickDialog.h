#pragma once

#include <QDialog>
#include <QStyle>
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace shared {

// What the pick dialogs share: a search box that types in capitals, a framed list grid whose rows
// are picked whole and never edited, picture buttons, the keys of the box and the list, and the
// modal showing. Each dialog lays these out among its own controls and says what its keys and a
// chosen row do.
class PickDialog : public QDialog {
    Q_OBJECT
  public:
    // Fills the dialog for a showing, then shows it modal; answers how it was closed.
    int Show();
    virtual void Form_Load() = 0;

    QLineEdit* txtSearch = nullptr;
    QGroupBox* fraList = nullptr;
    QTableWidget* grdList = nullptr;

  protected:
    PickDialog(const QString& name, QWidget* parent);

    // Makes txtSearch: what is typed comes in capitals, the characters of dropped are swallowed,
    // and getting the focus selects the whole text.
    void makeSearchBox(const QString& dropped = {});
    // Makes grdList in the frame fraList, which carries the caption. The last column takes the
    // width the others leave.
    void makeList(const QString& caption);

    enum class Caption { Tip, Shown };
    // A button with a picture; the caption is its tool tip and accessible name, or its flat text.
    QPushButton* makePictureButton(QStyle::StandardPixmap picture, const QString& name,
                                   const QString& caption, Caption how = Caption::Tip);

    // A list heading and the alignment of its text.
    void setHeading(int column, const QString& text, Qt::Alignment align = Qt::AlignLeft);
    // A narrow row-header column in front of the list, empty on every row.
    void setBlankRowHeaders(int twips);

    // Runs a reload of the list once the dialog is showing: a database error is told to the user,
    // and the dialog stays open.
    void showingErrors(const std::function<void()>& load);

    // A double click on a row; Enter in the list does the same unless listKey says otherwise.
    virtual void listChosen() = 0;
    // A key pressed in the search box or in the list: true when the dialog took it.
    virtual bool searchBoxKey(int key);
    virtual bool listKey(int key);
    static bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace shared
