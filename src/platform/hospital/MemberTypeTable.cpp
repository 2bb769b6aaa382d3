#include "MemberTypeTable.h"

namespace hospital {

// ---- Used by the main window.

QStringList MemberTypeTable::Types() {
    // The hospital keeps no table of member types yet.
    return {};
}

}  // namespace hospital
