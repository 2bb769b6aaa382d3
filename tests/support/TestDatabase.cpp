#include "TestDatabase.h"

namespace testing_support {

TestDatabase::TestDatabase(const db::SchemaSet& schema) {
    connection_ = db::Connection::create(dir_.path(), schema);
    connection_->setClock(fixedNow);
}

QDateTime fixedNow() { return QDateTime(QDate(2014, 3, 5), QTime(13, 20, 0, 450)); }

}  // namespace testing_support
