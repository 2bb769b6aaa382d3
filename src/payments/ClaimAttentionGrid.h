#pragma once

#include <QTableWidget>

#include "platform/db/Recordset.h"

namespace payments::followup {

// The list of the nearly elapsed and the returned claims: "#", admission number, patient name,
// member number, confinement, claims and the days (kept out of sight), one claim a row.
class ClaimAttentionGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit ClaimAttentionGrid(QWidget* parent = nullptr);
    // Shows the claims of a list result (six columns, admission number first), numbered from 1. An
    // empty result empties the list: a list never shows claims that no longer qualify.
    void showClaims(const db::Recordset& rows);
    // The admission number of the current row; empty when the list has none.
    QString currentIdNum() const;
};

}  // namespace payments::followup
