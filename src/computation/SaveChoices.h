#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "CaseRateLists.h"
#include "ComputationSave.h"
#include "DoctorGrid.h"

namespace computation {

// The choices a save stores, read from a computation window's controls of the same names.
template <class W>
void readChoices(const W& w, ComputationChoices& in) {
    in.idNum = w.IdNum();
    in.hospitalClaim = w.optPTB[1]->isChecked();
    in.maximize = w.chkMaximize->isChecked();
    in.cataract = w.optCataract[0]->isChecked();
    in.lateTicked = w.chkLate->isChecked();
    in.memberTypeIndex = w.cmbType->currentIndex();
    in.caseLetter = w.GetCase();
    in.ruvLabel = w.lblRUV->text();
    in.rvsLabel = w.lblRVS->text();
    in.creditMemo = w.chkCM->isChecked();
    in.creditMemoNumber = w.txtCM->text();
    for (int i = 0; i < 2; ++i) {
        in.packageId[i] = w.cmbPackageID[i]->currentText();
        in.packageAmount[i] = w.txtTotalPackageAmount[i]->currentText();
    }
    in.multiplier = {w.FirstProcMultiplier(), w.SecondProcMultiplier()};
    in.icdRvs = {w.FirstICDRVS(), w.SecondICDRVS()};
    // A second case rate kept while the first is none is not the claim's: none is stored.
    if (!caserates::holdsCaseRate(in.packageId[0])) {
        in.packageId[1] = QStringLiteral("1");
        in.packageAmount[1] = QStringLiteral("0");
        in.multiplier[1] = 1;
        in.icdRvs[1].clear();
    }
    in.doctors = doctors::saveRows(*w.geDoctor);
}

}  // namespace computation
