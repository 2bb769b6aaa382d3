/*
 * Joins the dump into newline-ended text, then writes it as the reference or compares it with the
 * stored one.
 */
#include "Golden.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace testing_support {

void expectGolden(const QStringList& dump, const QString& dir, const QString& name) {
    const QString text = dump.join('\n') + '\n';
    const QString path = QDir(dir).filePath(name);
    // Only the variable's presence counts: even a value of 0 rewrites the reference, and nothing
    // is compared.
    if (qEnvironmentVariableIsSet("MEDICARE_UPDATE_GOLDEN")) {
        QDir().mkpath(dir);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        out.write(text.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text)) << "no reference " << path.toStdString();
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(in.readAll()).toStdString());
}

}  // namespace testing_support
