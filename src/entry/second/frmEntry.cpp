/*
 * Sets up one variant of the shared entry window. The profile names only the object, so every
 * other setting keeps the default EntryProfile gives it.
 */
#include "frmEntry.h"

#include <QCheckBox>

namespace entry {

frmEntry::frmEntry(QWidget* parent) : EntryWindow({.objectName = QStringLiteral("frmEntry")}, parent) {
    buildUi();
    showMaternityBox();
    // A filed claim stands out.
    chkFiled->setStyleSheet(QStringLiteral("QCheckBox { color: red; }"));
}

frmEntry::~frmEntry() = default;

int frmEntry::showFor(const QString& idNum, QWidget* parent) {
    return showWindowFor<frmEntry>(idNum, parent);
}

}  // namespace entry
