/*
 * Translates between the option positions of the entry windows' button groups and the codes kept
 * in claim records. For relationship and case, a code's position in its list is its option number,
 * so reordering a list changes what each button stores.
 */
#include "entry/common/OptionCodes.h"

#include <QStringList>

namespace entry::codes {

namespace {
const QStringList& relationshipCodes() {
    static const QStringList codes{QString(), QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("P")};
    return codes;
}
const QStringList& caseCodes() {
    static const QStringList codes{QStringLiteral("O"), QStringLiteral("I"), QStringLiteral("C"),
                                   QStringLiteral("D")};
    return codes;
}
}  // namespace

QString relationshipCode(int option) {
    return option >= 0 && option < relationshipCodes().size() ? relationshipCodes().at(option) : QString();
}

// Matches exactly, without trimming or changing case, unlike caseOption; an unknown code gives -1.
int relationshipOption(const QString& code) {
    if (code.isEmpty()) return 0;
    return static_cast<int>(relationshipCodes().indexOf(code));
}

// The names run parallel to relationshipCodes. Self (0) and unknown codes (-1) both fail the test
// for a positive option and give an empty name.
QString relationshipName(const QString& code) {
    const int option = code.isEmpty() ? -1 : relationshipOption(code);
    static const QStringList names{QString(), QStringLiteral("Spouse"), QStringLiteral("Child"),
                                   QStringLiteral("Parent")};
    return option > 0 ? names.at(option) : QString();
}

int conditionOption(const QString& code) {
    const QString c = code.trimmed();
    if (c.isEmpty()) return -1;
    return c == QLatin1String("D") ? 0 : 1;
}

QString caseCode(int option) {
    return option >= 0 && option < caseCodes().size() ? caseCodes().at(option) : QString();
}

// For example " i " is trimmed and raised to "I", option 1; "B" also gives 1, and "X" gives -1.
int caseOption(const QString& code) {
    const QString c = code.trimmed().toUpper();
    const int option = static_cast<int>(caseCodes().indexOf(c));
    if (option >= 0) return option;
    // The computation keeps the case as its letter: "A" and "B" stand for the codes "O" and "I"
    // ("C" and "D" are both).
    return c == QLatin1String("A") ? 0 : c == QLatin1String("B") ? 1 : -1;
}

// Going through the option lets codes and letters both work: "I" and "B" are each option 1, and
// 'A' + 1 is "B".
QString caseLetter(const QString& code) {
    const int option = caseOption(code);
    return option >= 0 ? QString(QChar(u'A' + option)) : QString();
}

}  // namespace entry::codes
