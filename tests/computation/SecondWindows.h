#pragma once

// The two computation windows of the generation before the case rates, in- and out-patient, over
// the fixture's admission "1001" and a registration "6001B" of 2010 with the packages of that
// generation.

#include <QComboBox>
#include <QString>

#include "ComputationFixture.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"

namespace computation_test {

// The fixture's hospital with the benefit rates and the packages of the generation before the
// case rates: one spread by the bill, one that asks for slashing, one no longer active.
class SecondWindowFixture : public ComputationFixture {
  public:
    SecondWindowFixture() {
        db().executeScript(R"(
            INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
              ('2020-01-01 00:00:00', '1', 'O', 800, 2500, 1500), ('2020-01-01 00:00:00', '1', 'I', 1000, 4000, 2000);
            INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES
              ('2020-01-01 00:00:00', '1', 0, 30, 1500);
            INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, MedDrugs, MedOthers, MedOR,
              Status, isACR, IsAllowSlashing, isZBenefit) VALUES
              (20, 'APPENDECTOMY', 8000, 2000, 1500, 1250.5, 750, 2500, 1, 0, 0, 0),
              (21, 'DENGUE', 6000, 1000, NULL, NULL, NULL, NULL, 1, 0, 1, 0),
              (22, 'OLD PACKAGE', 5000, 0, 0, 0, 0, 0, 0, 0, 0, 0),
              (23, 'Z CATARACT', 16000, 0, 0, 0, 0, 0, 1, NULL, 0, 1);
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
              ('1001', 'RB', 'R1', '1', 0, 3000, 'CLERK1'), ('1001', 'PH', 'D1', '2', 0, 2000, 'CLERK1'),
              ('1001', 'LB', 'L1', '3', 0, 1000, 'CLERK1'), ('1001', 'OR', 'O1', '4', 0, 4000, 'CLERK1');
        )");
    }
    computation::frmMedComputationNew& open() {
        return openWindow<computation::frmMedComputationNew>(QStringLiteral("1001"));
    }
    int packagePosition(computation::frmMedComputationNew& w, const QString& name) {
        return w.cmbpackage[0]->findText(name);
    }
    void choose(computation::frmMedComputationNew& w, const QString& name) {
        w.cmbpackage[0]->setCurrentIndex(packagePosition(w, name));
        w.cmbpackage_Click(0);
    }
};

// An out-patient registration "6001B" of 2010, before the case rates: drugs 2000, laboratory
// 1000 (800 eligible) and operating room 4000, the rates of two member types, the packages of the
// catalogue (a case rate among them, one inactive) and one doctor.
class SecondOutPatientFixture : public ComputationFixture {
  public:
    SecondOutPatientFixture() {
        db().setClock([] { return QDateTime(QDate(2010, 6, 2), QTime(9, 0)); });
        db().executeScript(R"(
            INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, AccountNum, BillingDate)
              VALUES ('6001B', 'H1', '2010-06-01 08:30:00', 'OPD-77', '2010-06-05 00:00:00');
            INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES
              ('6001B', 'PH', 'D1', 1500), ('6001B', 'PH', 'D2', 500), ('6001B', 'LB', 'L1', 1000),
              ('6001B', 'OR', 'O1', 4000);
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('6001B', 'H1', '1');
            INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
              ('2009-01-01 00:00:00', '1', 'O', 800, 2500, 1500), ('2009-01-01 00:00:00', '2', 'O', 800, 1000, 500);
            INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES
              ('2009-01-01 00:00:00', '1', 0, 30, 1500), ('2009-01-01 00:00:00', '2', 0, 30, 1500);
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
              ('6001B', 'PH', 'D1', '2', 0, 1500, 'CLERK1'), ('6001B', 'PH', 'D2', '2', 0, 500, 'CLERK1'),
              ('6001B', 'LB', 'L1', '3', 0, 800, 'CLERK1'), ('6001B', 'OR', 'O1', '4', 0, 4000, 'CLERK1');
            INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES ('6001B', 'D1', 'P', 500, 300);
            INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, MedDrugs, MedOthers, MedOR,
              Status, isACR, IsAllowSlashing, isZBenefit) VALUES
              (20, 'CIRCUMCISION', 4000, 1000, 0, 1000, 500, 1500, 1, 0, 0, 0),
              (21, 'DENGUE', 6000, 1000, NULL, NULL, NULL, NULL, 1, 0, 1, 0),
              (22, 'OLD PACKAGE', 5000, 0, 0, 0, 0, 0, 0, 0, 0, 0),
              (30, 'CASE RATE CATARACT', 16000, 0, 0, 0, 0, 0, 1, 1, 0, 1);
        )");
    }
    computation::frmMedComputationOPNew& open() {
        return openWindow<computation::frmMedComputationOPNew>(QStringLiteral("6001B"));
    }
    void choose(computation::frmMedComputationOPNew& w, const QString& name) {
        w.cmbPackage[0]->setCurrentIndex(w.cmbPackage[0]->findText(name));
    }
    int count(const char* sql) { return db().query(QString::fromLatin1(sql)).at(0, 0).toInt(); }
};

}  // namespace computation_test
