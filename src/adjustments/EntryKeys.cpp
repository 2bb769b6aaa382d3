#include "EntryKeys.h"

#include <QKeyEvent>

namespace adjustments {

bool takeEntryKey(const QKeyEvent& key, const std::function<void()>& commit,
                  const std::function<void(int rowStep, int columnStep)>& moveBy) {
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commit();
            return true;
        case Qt::Key_Up:
            moveBy(-1, 0);
            return true;
        case Qt::Key_Down:
            moveBy(1, 0);
            return true;
        case Qt::Key_Left:
            moveBy(0, -1);
            return true;
        case Qt::Key_Right:
            moveBy(0, 1);
            return true;
        default:
            return false;
    }
}

}  // namespace adjustments
