#pragma once

#include <QtGlobal>

namespace db {

class Connection;

// What tells the outermost transaction open on `c` from every other transaction of the program, on
// any connection; 0 when none is open. It answers anew once a savepoint inside the transaction is
// rolled back. A figure read inside a transaction (begun IMMEDIATE, so that no other program writes
// until it ends) holds while this answers the same and the connection itself wrote nothing more.
quint64 transactionId(const Connection& c);

// How many rows `c` has written (inserted, changed or deleted) since it opened, rolled back or not:
// while it answers the same, the connection wrote nothing.
qint64 rowsWritten(const Connection& c);

}  // namespace db
