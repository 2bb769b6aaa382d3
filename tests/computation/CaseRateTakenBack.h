#pragma once

// What the case-rate windows' take-back tests share: the claim as stored, and the commands and
// case-rate lists of either window as the clerk finds them.

#include <QComboBox>
#include <QPushButton>
#include <string>
#include <type_traits>

#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "platform/db/Connection.h"

namespace case_rate_taken_back_record {

// The computation, case rates, codes and cataract flag, the doctors' fees, those kept beside the
// case rate, and the items, as stored.
inline std::string storedClaimRecord(db::Connection& c, const QString& idNum) {
    const auto one = [&](const char* sql) {
        const db::Recordset rs = c.query(QString::fromLatin1(sql), {idNum});
        return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
    };
    return (one("SELECT printf('%.2f/%.2f/%.2f/%.2f', ifnull(MedRoomBoard, 0), ifnull(MedDrug, 0), "
                "ifnull(MedOthers, 0), ifnull(MedOR, 0)) || ' packages ' || ifnull(PackageID, '') || '/' || "
                "ifnull(PackageIDSecondary, '') || ' x' || ifnull(FirstMultiplier, '') || '/' || "
                "ifnull(SecondMultiplier, '') || ' codes ' || trim(ifnull(FirstICDRVS, '')) || '/' || "
                "trim(ifnull(SecondICDRVS, '')) || printf(' %.2f/%.2f', ifnull(FirstICDRVSAmount, 0), "
                "ifnull(SecondICDRVSAmount, 0)) || ' cataract ' || ifnull(isCataract, 0) FROM "
                "Medicare.tbMedActual WHERE IDNum = ?") +
            " fees " +
            one("SELECT group_concat(f, ' ') FROM (SELECT DocCode || ':' || printf('%.2f/%.2f', "
                "ifnull(ActualPF, 0), ifnull(MedicarePF, 0)) AS f FROM Medicare.tbMedDoctors WHERE IDNum = ? "
                "ORDER BY 1)") +
            " kept " +
            one("SELECT group_concat(f, ' ') FROM (SELECT DoctorID || ':' || printf('%.2f', "
                "ifnull(MedicarePF, 0)) AS f FROM Medicare.tbMedCaseRateDoctor WHERE IdNum = ? ORDER BY 1)") +
            " items " +
            one("SELECT group_concat(f, ' ') FROM (SELECT UserID || '-' || Code || ':' || printf('%.2f', "
                "ifnull(PHICAmount, 0)) AS f FROM Medicare.Medic_Compensable WHERE IDNum = ? ORDER BY 1)"))
        .toStdString();
}

// Slashing, Part 3 and 4 and Save as the clerk finds them: enabled ("1") or not ("0").
template <class W>
std::string commandsShown(W& w) {
    std::string out;
    for (const QPushButton* b : {w.cmdSlashing, w.cmdPrint34, w.cmdSave}) out += b->isEnabled() ? '1' : '0';
    return out;
}

// The list of a case-rate slot's names, in either window.
template <class W>
QComboBox* packageNames(W& w, int slot) {
    if constexpr (std::is_same_v<W, computation::frmMedComputationACR>)
        return w.cmbpackage[slot];
    else
        return w.cmbPackage[slot];
}

}  // namespace case_rate_taken_back_record
