#pragma once

#include "ComputationFixture.h"
#include "computation/frmMedComputationACR.h"

namespace computation_test {

// The fixture's hospital with benefit rates, case-rate codes and a claim whose bill is closed in
// time.
class CaseRateWindowFixture : public ComputationFixture {
  public:
    CaseRateWindowFixture() {
        db().executeScript(R"(
            INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
              ('2020-01-01 00:00:00', '1', 'O', 800, 2500, 1500), ('2020-01-01 00:00:00', '1', 'I', 1000, 4000, 2000),
              ('2020-01-01 00:00:00', '1', 'C', 1200, 6000, 3000), ('2020-01-01 00:00:00', '1', 'D', 1500, 8000, 4000);
            INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES
              ('2020-01-01 00:00:00', '1', 0, 30, 1500), ('2020-01-01 00:00:00', '1', 31, 80, 3000),
              ('2020-01-01 00:00:00', '1', 81, 200, 6000), ('2020-01-01 00:00:00', '1', 201, 500, 10000);
            INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) VALUES
              ('J18.9', 'PNEUMONIA, UNSPECIFIED ORGANISM', 2), ('O82', 'CAESAREAN DELIVERY', 10);
            INSERT INTO Medicare.tbMed_Procedures (RVSCode, Description, PackageID) VALUES ('59514', 'CESAREAN DELIVERY ONLY', 10);
            INSERT INTO Medicare.tbMedRVURates (FromRUV, ToRUV, AmountPerUnit) VALUES (0, 9999, 100);
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
              ('1001', 'RB', 'R1', '1', 0, 3000, 'CLERK1'), ('1001', 'PH', 'D1', '2', 0, 1500, 'CLERK1'),
              ('1001', 'PH', 'D2', '2', 0, 500, 'CLERK1'), ('1001', 'LB', 'L1', '3', 0, 1000, 'CLERK1'),
              ('1001', 'OR', 'O1', '4', 0, 4000, 'CLERK1');
        )");
    }

    // Opens the claim's window and shows it, as the main window's command does.
    computation::frmMedComputationACR& open(const QString& idNum = QStringLiteral("1001")) {
        return openWindow<computation::frmMedComputationACR>(idNum);
    }
};

}  // namespace computation_test
