#include "SecondGenerationRules.h"

namespace computation::second {

ConfinementLayout confinementLayout(bool earlier, bool other, int daysDiffer) {
    const bool ninety = earlier && daysDiffer <= 90;
    if (!ninety && !other) return {};
    // The case-rate window's table holds the three layouts with notices.
    if (!ninety) return computation::confinementLayout(false, true, 0);
    return computation::confinementLayout(true, other, daysDiffer);
}

bool flagIsSet(const QString& text) {
    const QString t = text.trimmed();
    return !t.isEmpty() && t != QLatin1String("0") &&
           t.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
}

}  // namespace computation::second
