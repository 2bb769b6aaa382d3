#pragma once

#include <QString>
#include <QStringList>

namespace testing_support {

// Compares a report's dump (what was drawn, line by line) with the reference file name in dir;
// MEDICARE_UPDATE_GOLDEN=1 rewrites the reference instead.
void expectGolden(const QStringList& dump, const QString& dir, const QString& name);

}  // namespace testing_support
