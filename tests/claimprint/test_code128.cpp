#include <QHash>

#include "claimprint/Code128.h"
#include <gtest/gtest.h>
#include <zint.h>

using namespace claimprint;

namespace {

// The 11 modules of the symbol that starts at a module of zint's first row.
QString modules(const zint_symbol* s, int start) {
    QString bits;
    for (int x = start; x < start + 11; ++x)
        bits += ((s->encoded_data[0][x >> 3] >> (x & 7)) & 1) ? QLatin1Char('1') : QLatin1Char('0');
    return bits;
}

// Encodes a text in code set B with zint; empty row when it refuses.
zint_symbol* encode(const QByteArray& text) {
    zint_symbol* s = ZBarcode_Create();
    s->symbology = BARCODE_CODE128B;
    if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(text.constData()), int(text.size())) >=
        ZINT_ERROR) {
        ZBarcode_Delete(s);
        return nullptr;
    }
    return s;
}

}  // namespace

TEST(Code128, CheckCharacterMatchesZintForTrackingNumbers) {
    // The pattern of each symbol value 0 to 94, read from zint's encoding of that one character.
    QHash<QString, int> valueOf;
    for (int v = 0; v <= 94; ++v) {
        zint_symbol* s = encode(QByteArray(1, char(v + 32)));
        ASSERT_NE(s, nullptr);
        valueOf.insert(modules(s, 11), v);
        ZBarcode_Delete(s);
    }
    const char* numbers[] = {"1",
                             "7",
                             "42",
                             "120314000123",
                             "130514009876",
                             "0000000000",
                             "99999999999",
                             "201512345678",
                             "3141592653589793",
                             "12345678901234567890123456789012345678901234567890"};
    int compared = 0;
    for (const char* n : numbers) {
        zint_symbol* s = encode(QByteArray(n));
        ASSERT_NE(s, nullptr) << n;
        // The check symbol stands before the 13-module stop.
        const QString check = modules(s, s->width - 13 - 11);
        ZBarcode_Delete(s);
        const int ours = Code128CharToValue(windows1252Code(Code128CheckChar(QString::fromLatin1(n)).at(0)));
        if (!valueOf.contains(check)) continue;  // a check value above 94 has no set-B character of its own
        EXPECT_EQ(valueOf.value(check), ours) << n;
        ++compared;
    }
    EXPECT_GE(compared, 8);
}

TEST(Code128, EdgeCases) {
    struct Case {
        QString text;
        int code;
    };
    const Case cases[] = {
        {QString(), 33},               // sum 104: check 1, "!"
        {QStringLiteral("A"), 66},     // 104 + 33 = 137: check 34, "B"
        {QStringLiteral(" "), 33},     // a blank counts 0
        {QString(QChar(0x20AC)), 33},  // the euro sign (code 128) counts 0 as well
    };
    for (const Case& c : cases)
        EXPECT_EQ(windows1252Code(Code128CheckChar(c.text).at(0)), c.code) << c.text.toStdString();
    // Check value 7 is one apostrophe: (104 + 6) % 103 = 7 for "&" (value 6).
    EXPECT_EQ(Code128CheckChar(QStringLiteral("&")), QStringLiteral("'"));
    // Check value 0 gives code 128, 95 gives 145.
    // "˜" (code 152, value 102): 104 + 102 = 206, check 0.
    EXPECT_EQ(windows1252Code(Code128CheckChar(QString(QChar(char16_t(0x02DC)))).at(0)), 128);
    EXPECT_EQ(Code128ValueToChar(95), 145);
    EXPECT_EQ(Code128ValueToChar(-1), 0);
    EXPECT_EQ(Code128CharToValue(127), 77);
    // Long texts get their check character: 26 tildes pass the old 16-bit limit.
    EXPECT_EQ(Code128CheckChar(QString(26, QLatin1Char('~'))).size(), 1);
    EXPECT_EQ(trackingBarcodeText(QStringLiteral("A")), QString(QChar(0x0161)) + "AB" + QChar(0x0153));
}
