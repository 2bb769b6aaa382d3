#pragma once

// The look-ups asked of a key no row holds: each gives its no-row value, and a key shaped to break
// a statement that spliced it in breaks none.

#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

namespace shared_test {

// A key no row holds, which would match every row were it spliced into a statement.
inline const QString kUnknownKey = QStringLiteral("X' OR '1'='1");

// A look-up's name and its call on the unknown key.
using NamedLookUp = std::pair<const char*, std::function<QString()>>;

// Each look-up gives the empty text, named where it does not.
inline void eachGivesNothing(std::initializer_list<NamedLookUp> lookUps) {
    for (const auto& [name, lookUp] : lookUps) EXPECT_EQ(lookUp(), "") << name;
}

}  // namespace shared_test
