#pragma once

#include <QString>

// A claim's transmittal category (Employed, Pensioner, Self Employed for an SSS member or
// Indigent for a GSIS one), read one way by the claim windows that show and store it and by every
// transmittal, list and count that selects claims by it.
namespace db {

// The option a claim window shows for the stored letter: 0 Employed, 1 Pensioner, 2 the third
// (Self Employed / Indigent). A claim stored without a category, or with a letter the windows do
// not know, shows Employed, as a window opened on it does.
int transmittalCategoryOption(const QString& stored);

// The letter a claim window stores for the chosen option (0, 1, 2, or -1 for none) and the member
// type's name: "E" for Employed, "P" for Pensioner, else "S" for an SSS member, "I" for a GSIS one,
// empty for any other type.
QString transmittalCategoryCode(int option, const QString& memberTypeName);

// The category a claim is in, from its member type's name and its stored letter: for an SSS or
// GSIS member the letter of the option its window shows ("E" where none is stored); empty for any
// other member type, whose transmittals take no category.
QString transmittalCategory(const QString& memberTypeName, const QString& stored);

// The name the windows' member-type list gives a claim's member-type code (hospital::MemberTypeTable
// lists SSS as 1 and GSIS as 2); empty for a type that takes no category.
QString categoryMemberTypeName(const QString& code);

// The same in SQL for the claim header aliased `alias` (Medicare.tbMedPatient), by its member-type
// code as every list reads it, through the connection's function transmittalCategory(code, stored),
// which every statement that selects by category calls.
QString transmittalCategorySql(const QString& alias);

}  // namespace db
