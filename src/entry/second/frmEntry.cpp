#include "frmEntry.h"

namespace entry {

frmEntry::frmEntry(QWidget* parent) : EntryWindow({.objectName = QStringLiteral("frmEntry")}, parent) {
    buildUi();
}

frmEntry::~frmEntry() = default;

int frmEntry::showFor(const QString& idNum, QWidget* parent) {
    return showWindowFor<frmEntry>(idNum, parent);
}

}  // namespace entry
