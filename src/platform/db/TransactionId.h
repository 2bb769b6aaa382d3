#pragma once

#include <QtGlobal>

namespace db {

class Connection;

// What tells the outermost transaction open on `c` from every other transaction of the program, on
// any connection; 0 when none is open. A figure read inside a transaction (begun IMMEDIATE, so that
// no other program writes until it ends) holds while this answers the same and the connection
// itself wrote nothing more.
quint64 transactionId(const Connection& c);

}  // namespace db
