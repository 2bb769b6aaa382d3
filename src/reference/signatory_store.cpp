#include "signatory_store.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"

using shared::conn;

namespace reference {

db::Recordset signatoryList() { return conn().call(QStringLiteral("Medic_SignatoryList")); }

void addSignatory(const QString& name, const QString& capacity) {
    conn().call(QStringLiteral("Medic_SignatoryAdd"), {name, capacity});
}

void editSignatory(const QString& name, const QString& capacity, int code) {
    conn().call(QStringLiteral("Medic_SignatoryEdit"), {name, capacity, code});
}

void activateSignatory(const QString& code) { conn().call(QStringLiteral("Medic_SignatoryUpdate"), {code}); }

void deleteSignatory(const QString& code) { conn().call(QStringLiteral("Medic_SignatoryDelete"), {code}); }

}  // namespace reference
