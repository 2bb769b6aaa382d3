#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace testing_support {

TestDatabase::TestDatabase(const db::SchemaSet& schema) {
    connection_ = db::Connection::create(dir_.path(), schema);
    connection_->setClock(fixedNow);
}

QDateTime fixedNow() { return QDateTime(QDate(2014, 3, 5), QTime(13, 20, 0, 450)); }

QByteArray folderDigest(const QString& folder) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        hash.addData(name.toUtf8());
        hash.addData(f.readAll());
    }
    return hash.result();
}

}  // namespace testing_support
