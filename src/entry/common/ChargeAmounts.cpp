/*
 * Copies a claim's amounts into the charges grid by way of small tables, one line per grid column,
 * so that the order of the entries alone decides which cell an amount lands in.
 */
#include "entry/common/ChargeAmounts.h"

#include "entry/common/EntryHelpers.h"
#include "platform/hospital/ClaimRecord.h"
#include "platform/ui/EntryGrid.h"

namespace entry {

void showClaimAmounts(ui::EntryGrid& grid, const hospital::ClaimAmountSet& a) {
    const double amounts[3][5] = {
        {a.ActualRoomAndBoard, a.ActualDrugs, a.ActualOthers, a.ActualOperatingRoom, a.ActualOutside},
        {a.HospitalClaimRoomAndBoard, a.HospitalClaimDrugs, a.HospitalClaimOthers,
         a.HospitalClaimOperatingRoom, a.HospitalClaimOutside},
        {a.PatientClaimRoomAndBoard, a.PatientClaimDrugs, a.PatientClaimOthers, a.PatientClaimOperatingRoom,
         a.PatientClaimOutside}};
    // The added 1 skips the heading row and column: amounts[1][2], the hospital claim for others,
    // goes to row 3, column 2.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 5; ++r) grid.setTextMatrix(r + 1, c + 1, helpers::money9(amounts[c][r]));
}

void showSavedComputation(ui::EntryGrid& grid, const hospital::ClaimCategoryAmounts& a,
                          QString (*format)(double)) {
    const double amounts[3][4] = {
        {a.ActualRoomAndBoard, a.ActualDrugs, a.ActualOthers, a.ActualOperatingRoom},
        {a.HospitalClaimRoomAndBoard, a.HospitalClaimDrugs, a.HospitalClaimOthers,
         a.HospitalClaimOperatingRoom},
        {a.PatientClaimRoomAndBoard, a.PatientClaimDrugs, a.PatientClaimOthers, a.PatientClaimOperatingRoom}};
    // Only rows 1 to 4 are written; row 5, the outside purchases, keeps what it held.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 4; ++r) grid.setTextMatrix(r + 1, c + 1, format(amounts[c][r]));
}

}  // namespace entry
