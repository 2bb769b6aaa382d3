#pragma once

#include <QString>
#include <vector>

#include "Component.h"

namespace hospital {

// One membership type of the insurer: its name as the lists show it and its whole-number code.
struct MemberType {
    QString TypeName;
    int TypeCode = 0;
};

// The membership types in the order the claims number them: a claim's member type is the
// position of its type plus one.
class MemberTypeList {
  public:
    int Count() const { return static_cast<int>(types_.size()); }
    // Type k, 1 to Count; throws std::out_of_range outside.
    const MemberType& Item(int position) const { return types_.at(static_cast<std::size_t>(position - 1)); }
    void add(MemberType type) { types_.push_back(std::move(type)); }

  private:
    std::vector<MemberType> types_;
};

// The hospital system's table of the insurer's membership types.
class MemberTypeTable : public Component {
  public:
    MemberTypeTable();
    const MemberTypeList& Types() const { return types_; }

    // Selects the type of a member-type number ("1", "2", ...) whose office and name are read
    // next; an unknown number selects nothing (empty texts).
    void Select(const QString& typeNumber);
    // The two address lines of the selected type's insurer office.
    const QString& OfficeAddress1() const { return office1_; }
    const QString& OfficeAddress2() const { return office2_; }
    const QString& SelectedTypeName() const { return selectedName_; }

  private:
    MemberTypeList types_;
    QString office1_;
    QString office2_;
    QString selectedName_;
};

}  // namespace hospital
