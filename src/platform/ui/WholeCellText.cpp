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
        if (auto* box = qobject_cast<QLineEdit*>(editor)) box->selectAll();
    }

  protected:
    // The view makes the delegate the filter of each edit box it opens.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && event->type() == QEvent::MouseButtonDblClick) {
            box->selectAll();
            return true;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }
};

}  // namespace

void selectWholeCellText(QAbstractItemView& view) { view.setItemDelegate(new WholeTextDelegate(&view)); }

}  // namespace ui
