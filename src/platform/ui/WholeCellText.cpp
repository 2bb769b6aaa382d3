#include "WholeCellText.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace ui {

namespace {

// The view's own delegate, but for the selection of an edit box's text.
class WholeTextDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto* box = qobject_cast<QLineEdit*>(editor)) {
            box->selectAll();
            box->setProperty(kOpening, true);
        }
    }

  protected:
    // The view makes the delegate the filter of each edit box it opens.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box) {
            const QEvent::Type type = event->type();
            // The click that opened the box reaches it too (the view hands it on): it would place
            // the caret and drop the selection, so that the amount typed next is appended to the
            // old one ("0.00" and "1000" giving "0.001000"). That click keeps the whole text
            // selected; the clerk's next click places the caret as usual.
            const bool opening = box->property(kOpening).toBool();
            if (type == QEvent::MouseButtonDblClick || (opening && type == QEvent::MouseButtonPress)) {
                box->selectAll();
                return true;
            }
            if (opening && type == QEvent::MouseButtonRelease) {
                box->setProperty(kOpening, false);
                box->selectAll();
                return true;
            }
            if (type == QEvent::KeyPress) box->setProperty(kOpening, false);
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

  private:
    static constexpr const char* kOpening = "wholeTextOpening";
};

}  // namespace

void selectWholeCellText(QAbstractItemView& view) { view.setItemDelegate(new WholeTextDelegate(&view)); }

}  // namespace ui
