/*
 * Reads a claim's doctors of one kind through a stored procedure and keeps them in slots numbered
 * from 1. A derived class supplies the kind and the name that errors carry, and calls load() after
 * the claim is set. The getters go through slot(), which checks the index against the slots and
 * not against count().
 */
#include "DoctorFeeList.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "AppContext.h"
#include "Money.h"
#include "platform/db/Connection.h"

namespace shared {

DoctorFeeList::DoctorFeeList(QString kind, QString source)
    : kind_(std::move(kind)), source_(std::move(source)) {}

const DoctorFeeList::Row& DoctorFeeList::slot(int index) const {
    // An index past count() but within the slots reads as an empty row: with two doctors, slot 5
    // is empty and slot 6 throws.
    if (index < 0 || index >= static_cast<int>(slots_.size()))
        throw std::out_of_range(QStringLiteral("%1: row %2 is out of range (0 to %3)")
                                    .arg(source_)
                                    .arg(index)
                                    .arg(slots_.size() - 1)
                                    .toStdString());
    return slots_[static_cast<size_t>(index)];
}

bool DoctorFeeList::load() {
    try {
        const db::Recordset rs =
            app().db().call(QStringLiteral("Medicare..Medic_DoctorInfo"), {idNum_, kind_});
        // The new list is built apart and put in place whole, so that a row that cannot be read
        // leaves the previous list intact instead of a mix of two claims.
        std::vector<Row> rows(static_cast<size_t>(std::max(kMinSlots, rs.recordCount() + 1)));
        // Record r goes to slot r + 1, hence the extra slot in the size: three doctors still get
        // six slots, eight get nine.
        for (int r = 0; r < rs.recordCount(); ++r) {
            Row& row = rows[static_cast<size_t>(r + 1)];
            row.docCode = rs.at(r, QStringLiteral("DocCode")).toText();
            row.docName = rs.at(r, QStringLiteral("DoctorName")).toText();
            row.servicePerformed = rs.at(r, QStringLiteral("ServicePerformed")).toText();
            row.datePerformed = rs.at(r, QStringLiteral("DatePerformed")).toDateTime();
            row.actualPF = roundMoney(rs.at(r, QStringLiteral("ActualPF")).toDouble(), 4);
            row.medicarePF = roundMoney(rs.at(r, QStringLiteral("MedicarePF")).toDouble(), 4);
            row.patientPF = roundMoney(rs.at(r, QStringLiteral("PatientPF")).toDouble(), 4);
            row.tinNumber = rs.at(r, QStringLiteral("TinNumber")).toText();
            row.phicNumber = rs.at(r, QStringLiteral("PHICNumber")).toText();
        }
        // Nothing before this point touches the members, so list and count change together.
        slots_ = std::move(rows);
        count_ = rs.recordCount();
        return count_ > 0;
    } catch (const db::ConversionError& e) {
        // Caught apart from DbError so that the error keeps its own type when it is raised again
        // under this list's name.
        throw db::ConversionError(e.message(), e.statement(), source_);
    } catch (const db::DbError& e) {
        throw db::DbError(e.message(), e.statement(), source_);
    }
}

}  // namespace shared
