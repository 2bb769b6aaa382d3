#pragma once

#include <QString>

#include "Component.h"
#include "platform/db/Recordset.h"

namespace hospital {

// The hospital system's charge-item catalogue.
class BuildFileCatalog : public Component {
  public:
    // ---- The departments' items and their insurer classification.

    // One department's items.
    class Category {
      public:
        // The items whose code or description begins with the search text, by description:
        // Code, Description and the ten marks M, NM, RB, PH, OT, OR, A, B, C, D ("X" or empty).
        db::Recordset List(const QString& searchText) const;
        // Records an item as an insurer item of a class code: a type ("1" room and board, "2"
        // drugs, "3" others, "4" operating room) or a category ("A" to "D"); an empty code
        // changes only the mark.
        void Classify(const QString& itemCode, const QString& classCode) const;

        const QString& department() const { return department_; }

      private:
        friend class BuildFileCatalog;
        Category(const BuildFileCatalog& owner, QString department, QString kind)
            : owner_(&owner), department_(std::move(department)), kind_(std::move(kind)) {}
        const BuildFileCatalog* owner_;
        QString department_;
        QString kind_;  // drugs are listed apart from the supplies of the same department
    };

    Category CTScan() const { return {*this, QStringLiteral("CT"), {}}; }
    Category Drugs() const { return {*this, QStringLiteral("INV"), QStringLiteral("D")}; }
    Category HeartStation() const { return {*this, QStringLiteral("HS"), {}}; }
    Category Laboratory() const { return {*this, QStringLiteral("LB"), {}}; }
    Category NuclearMed() const { return {*this, QStringLiteral("NU"), {}}; }
    Category PhysicalTherapy() const { return {*this, QStringLiteral("PT"), {}}; }
    Category Respiratory() const { return {*this, QStringLiteral("PA"), {}}; }
    Category Xray() const { return {*this, QStringLiteral("XR"), {}}; }
    Category Ultrasound() const { return {*this, QStringLiteral("US"), {}}; }
    Category Others() const { return {*this, QStringLiteral("OT"), {}}; }
    Category RevenueCenters() const { return {*this, QStringLiteral("RC"), {}}; }
};

}  // namespace hospital
