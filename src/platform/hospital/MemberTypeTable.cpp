#include "MemberTypeTable.h"

namespace hospital {

MemberTypeTable::MemberTypeTable() {
    // The insurer's membership types, coded as the claims store them.
    types_.add({QStringLiteral("SSS"), 1});
    types_.add({QStringLiteral("GSIS"), 2});
    types_.add({QStringLiteral("OWWA"), 3});
    types_.add({QStringLiteral("INDIGENT"), 4});
    types_.add({QStringLiteral("LIFETIME"), 5});
}

}  // namespace hospital
