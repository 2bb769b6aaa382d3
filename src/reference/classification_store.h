#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/db/Recordset.h"
#include "platform/db/ShownRows.h"

namespace reference {

// The departments of the classification windows, by tab.
inline constexpr int kClassificationTabs = 13;
inline constexpr int kOthersTab = 9;
inline constexpr int kRevenueCentersTab = 10;

// The items of a tab for a search text: the twelve grid columns.
db::Recordset classificationList(int tab, const QString& search);
// Stores a click: as an insurer item through the catalogue when medicare, else through the
// tab's non-insurer procedure.
void storeClassification(int tab, const QString& itemCode, const QString& classCode, bool medicare);
// An item's classification (its mark, type and category) as a tab's list shows it: from the row's
// marks M, NM, RB, PH, OT, OR, A, B, C, D (the older window shows no fourth category), or as
// stored now, after a click's own store.
db::ShownRow shownClassification(int tab, const QString& itemCode, const QStringList& shownMarks, bool older);
db::ShownRow storedClassification(int tab, const QString& itemCode, bool older);
// An equipment item's NC mark as the older window's list shows it, or as stored now, after a
// click's own store.
db::ShownRow shownNcMark(const QString& itemCode, const QString& shownMark);
db::ShownRow storedNcMark(const QString& itemCode);
// Refuses (db::RowChangedError) a click on an item whose classification (or NC mark) another user
// changed since the list showed it. Called in the click's transaction, before its store.
void refuseIfClassificationChanged(const db::ShownRow& shown);
// The log's department code of an item of a tab.
QString logDepartment(int tab, const QString& itemCode);
void insertClassificationLog(const QString& itemCode, const QString& department, const QString& employee,
                             const QString& message);

// The other revenue items' section, empty without a row.
QString GetOtherRevenueSection(const QString& itemCode);
// Whether an other revenue item is an equipment item ("EQ").
bool isEquipmentItem(const QString& itemCode);
void setNMCompensable(const QString& itemCode, const QString& mark);
// The NC marks of the other revenue items, by code.
QHash<QString, QString> nmCompensableMarks();

// The classification log and the compensable medicines (the log and medicine views).
db::Recordset classificationLog(const QString& value, const QString& department, const QString& kind);
db::Recordset compensableMedicines();

}  // namespace reference
