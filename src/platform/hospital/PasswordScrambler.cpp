#include "PasswordScrambler.h"

namespace hospital {

const QString ScramblerKey = QStringLiteral("QORVANTIRMEDK");

namespace {

// The first field of every scrambled text.
constexpr int kStartValue = 0xA3;

QString hexField(int value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char(' ')).toUpper(); }

// One byte per character, the same on every workstation whatever its locale. Code 0 cannot be
// held: it would scramble as code 255 does.
bool holdable(QChar ch) { return ch.unicode() >= 1 && ch.unicode() <= 255; }
QByteArray toSingleBytes(const QString& text) { return text.toLatin1(); }
QString fromSingleBytes(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

}  // namespace

QString EncryptDecrypt(const QString& mode, const QString& key, const QString& data) {
    const bool encrypt = mode == QLatin1String("E");
    if (!encrypt && mode != QLatin1String("D")) return {};
    // An empty key has no character to mix in; such a call is a programming error, and answering
    // empty text keeps it from ever matching a stored password.
    if (key.isEmpty() || !CanScramble(key)) return {};
    // Text the stored form cannot hold is not made to look like some other password.
    if (encrypt && !CanScramble(data)) return {};
    const QByteArray keyBytes = toSingleBytes(key);
    const int keyLength = static_cast<int>(keyBytes.size());
    int keyPos = 0;
    auto nextKey = [&]() {
        keyPos = keyPos < keyLength ? keyPos + 1 : 1;
        return static_cast<unsigned char>(keyBytes[keyPos - 1]);
    };

    if (encrypt) {
        int previous = kStartValue;
        QString out = hexField(kStartValue);
        for (const char ch : toSingleBytes(data)) {
            int value = (static_cast<unsigned char>(ch) + previous) % 255;
            value ^= nextKey();
            out += hexField(value);
            previous = value;
        }
        return out;
    }

    if (data.size() < 2) return {};
    bool ok = false;
    int previous = data.left(2).trimmed().toInt(&ok, 16);
    if (!ok) return {};
    QByteArray plain;
    for (int pos = 2; pos < data.size(); pos += 2) {
        QString field = data.mid(pos, 2);
        field.remove(QLatin1Char(' '));
        const int current = field.toInt(&ok, 16);
        if (!ok) return {};  // not a scrambled text: it matches nothing
        const int x = nextKey() ^ current;
        const int code = x <= previous ? x + 255 - previous : x - previous;
        plain.append(static_cast<char>(code));
        previous = current;
    }
    return fromSingleBytes(plain);
}

bool CanScramble(const QString& password) {
    for (const QChar ch : password)
        if (!holdable(ch)) return false;
    return true;
}

QString PasswordProblem(const QString& password) {
    for (qsizetype i = 0; i < password.size(); ++i) {
        if (holdable(password[i])) continue;
        // A character outside the first plane is two code units; name it whole.
        const QString ch = password[i].isHighSurrogate() && i + 1 < password.size() ? password.mid(i, 2)
                                                                                    : password.mid(i, 1);
        return QStringLiteral(
                   "The password cannot hold the character \"%1\" (character %2). Use letters, "
                   "digits and signs of Western European keyboards only.")
            .arg(ch)
            .arg(i + 1);
    }
    return {};
}

}  // namespace hospital
