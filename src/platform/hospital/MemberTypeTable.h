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

// The benefit rates of one case type of a member type, for the claims admitted before the
// insurer's rate tables by date: room and board a day, drugs and X-ray, laboratory and others
// a confinement.
struct MemberTypeRates {
    double RoomRate = 0;
    double DrugsCeiling = 0;
    double LabCeiling = 0;
};

// The operating-room fees of a member type, item k for the case type numbered k.
struct ORFeeItem {
    double Amount = 0;
};
class ORFeeList {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    // Item k, 1 to Count; throws std::out_of_range outside.
    const ORFeeItem& Item(int k) const { return items_.at(static_cast<std::size_t>(k - 1)); }
    void clear() { items_.clear(); }
    void add(ORFeeItem item) { items_.push_back(item); }

  private:
    std::vector<ORFeeItem> items_;
};

// The hospital system's table of the insurer's membership types and their first rates.
class MemberTypeTable : public Component {
  public:
    MemberTypeTable();
    const MemberTypeList& Types() const { return types_; }

    // Selects a member type by its code ("1", "2", ...; blanks ignored): its name and the two
    // address lines of its insurer office, and its rates. False when the type has no rates: the
    // rates selected before stay. A rate the table leaves empty is 0. An unknown type leaves the
    // name and office lines empty.
    bool Select(const QString& code);
    const MemberTypeRates& OrdinaryRates() const { return ordinary_; }
    const MemberTypeRates& IntensiveRates() const { return intensive_; }
    const MemberTypeRates& CatastrophicRates() const { return catastrophic_; }
    const ORFeeList& ORFeeBands() const { return orFees_; }
    const QString& OfficeAddress1() const { return office1_; }
    const QString& OfficeAddress2() const { return office2_; }
    const QString& SelectedTypeName() const { return selectedName_; }

  private:
    void selectOffice(const QString& code);

    MemberTypeList types_;
    MemberTypeRates ordinary_, intensive_, catastrophic_;
    ORFeeList orFees_;
    QString office1_;
    QString office2_;
    QString selectedName_;
};

}  // namespace hospital
