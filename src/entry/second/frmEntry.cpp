#include "frmEntry.h"


namespace entry {

namespace {

EntryProfile formsProfile() {
    EntryProfile p;
    p.objectName = QStringLiteral("frmEntry");
    p.diagnosisColumns = 3;
    p.packages = 1;
    p.caseRatePackagesOnly = false;
    p.lastTabCaption = QStringLiteral("Package Details");
    p.rvsCaption = QStringLiteral("Relative Values Scale");
    p.medicalRecordsTakeAdmittingDiagnosis = false;
    p.outPatientDischargeTimeAtMoreSites = true;
    p.newClaimRanks = kFormsRanks;
    p.listedRanks = kFormsRanks;
    return p;
}

}  // namespace

frmEntry::frmEntry(QWidget* parent) : EntryWindow(formsProfile(), parent) { buildUi(); }

frmEntry::~frmEntry() = default;

int frmEntry::showFor(const QString& idNum, QWidget* parent) {
    return showWindowFor<frmEntry>(idNum, parent);
}

}  // namespace entry
