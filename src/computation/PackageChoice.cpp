/*
 * Colours two labels as a pair from one flag: the kind that applies turns bold red, the other
 * plain. Both are set on every call, so no earlier colour lingers.
 */
#include "PackageChoice.h"

#include <QLabel>

#include "inpatient_second/SecondGenerationRules.h"

namespace computation::package {

void colourKind(QLabel* caseRate, QLabel* zBenefit, const QString& zBenefitFlag) {
    const bool z = second::flagIsSet(zBenefitFlag);
    const QString red =
        QStringLiteral("QLabel { background: white; color: rgb(192, 0, 0); font-weight: bold; }");
    const QString plain = QStringLiteral("QLabel { background: white; color: palette(highlight); }");
    caseRate->setStyleSheet(z ? plain : red);
    zBenefit->setStyleSheet(z ? red : plain);
}

}  // namespace computation::package
