#pragma once

namespace db {
class ProcedureRegistry;
}

namespace rights {

// The stored procedures of the rights editor: Medic_GetUserMenu and Medic_SaveUserRights.
void registerRightsProcedures(db::ProcedureRegistry& registry);

}  // namespace rights
