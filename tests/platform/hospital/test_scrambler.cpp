/*
 * Pins down the stored form of a password that EncryptDecrypt makes in mode "E" and reads back in
 * mode "D": a start field, then one two-character hex field per character, each depending on the
 * one before it. The tests fix the layout, one hand-worked value, the round trip over the codes 1
 * to 255, and the refusal of texts the form cannot hold, which CanScramble and PasswordProblem
 * report.
 */
#include <random>

#include "platform/hospital/PasswordScrambler.h"
#include <gtest/gtest.h>

using hospital::EncryptDecrypt;
using hospital::ScramblerKey;

TEST(PasswordScrambler, EmptyDataGivesOnlyTheStartField) {
    const QString start = EncryptDecrypt("E", ScramblerKey, "");
    // Even an empty text has its start field, so its stored form differs from the empty result
    // that a refused text gives.
    EXPECT_EQ(start.size(), 2);
    EXPECT_EQ(EncryptDecrypt("D", ScramblerKey, start), "");
}

TEST(PasswordScrambler, FieldsAreTwoWideUpperCaseHexWithBlankPadding) {
    const QString plain = "clerk1 O'BRIEN";
    const QString scrambled = EncryptDecrypt("E", ScramblerKey, plain);
    ASSERT_EQ(scrambled.size(), 2 + 2 * plain.size());
    // Every one-character text: a field below 16 is a blank and one digit, never a leading zero.
    bool sawBlank = false;
    for (int code = 1; code <= 255; ++code) {
        const QString one = EncryptDecrypt("E", ScramblerKey, QString::fromLatin1(QByteArray(1, char(code))));
        ASSERT_EQ(one.size(), 4);
        // Index 2 is the first character of the text's own field, after the start field at 0 and
        // 1. Code 172 shows the padding: (172+163)%255=80, ^ 81 = 1, written as a blank and 1.
        EXPECT_NE(one[2], QChar('0')) << code;
        sawBlank = sawBlank || one[2] == QChar(' ');
    }
    // Without one padded field in the loop, the check for a leading zero would prove nothing.
    EXPECT_TRUE(sawBlank);
    EXPECT_TRUE(scrambled.startsWith(EncryptDecrypt("E", ScramblerKey, "")));
    for (int i = 0; i < scrambled.size(); i += 2) {
        const QString field = scrambled.mid(i, 2);
        EXPECT_TRUE(field[1].isDigit() || (field[1] >= 'A' && field[1] <= 'F')) << field.toStdString();
        EXPECT_TRUE(field[0] == ' ' || field[0].isDigit() || (field[0] >= 'A' && field[0] <= 'F'));
    }
}

// A round trip would still pass if both directions changed alike; a fixed value catches that.
TEST(PasswordScrambler, KnownValueKeepsStoredPasswordsValid) {
    // Hand-worked: start A3; 'A' (65): (65+163)%255=228 ^ 'Q'(81)=181 (B5); 'b' (98):
    // (98+181)%255=24 ^ 'O'(79)=87 (57).
    EXPECT_EQ(EncryptDecrypt("E", ScramblerKey, "Ab"), "A3B557");
}

// 255 and 0 leave the same remainder modulo 255, so only one of them can be read back: 0 is
// refused and 255 is kept.
TEST(PasswordScrambler, UnscramblingGivesBackEveryCodeFrom1To255) {
    std::mt19937 random(7);
    for (const QString& key : {ScramblerKey, QString("K"), QString("ZZZZZZZZZZZZZZZZZZZZZZZZ")}) {
        QString all;
        for (int code = 1; code <= 255; ++code) all += QChar(code);
        const QString scrambled = EncryptDecrypt("E", key, all);
        EXPECT_EQ(scrambled.size(), 2 + 2 * 255);
        EXPECT_EQ(EncryptDecrypt("D", key, scrambled), all);
        for (int i = 0; i < 50; ++i) {
            QString text;
            const int n = static_cast<int>(random() % 20);
            for (int j = 0; j < n; ++j) text += QChar(u'a' + char16_t(random() % 26));
            EXPECT_EQ(EncryptDecrypt("D", key, EncryptDecrypt("E", key, text)), text);
        }
    }
}

TEST(PasswordScrambler, OtherModesAndAnEmptyKeyGiveEmptyText) {
    for (const char* mode : {"e", "d", "", "X", "ED"})
        EXPECT_EQ(EncryptDecrypt(mode, ScramblerKey, "secret"), "") << mode;
    EXPECT_EQ(EncryptDecrypt("E", "", "secret"), "");
}

TEST(PasswordScrambler, DifferentPasswordsNeverShareAStoredForm) {
    // Characters the stored form cannot hold give no stored form at all, so they match nothing.
    const QString russian = QString::fromUtf8("пароль");
    const QString cyrillic = QString::fromUtf8("ЖЖЖЖЖЖ");
    const QString emoji = QString::fromUtf8("pass\U0001F600");
    for (const QString& p : {russian, cyrillic, emoji, QString(QChar(0)) + "x"}) {
        EXPECT_FALSE(hospital::CanScramble(p));
        EXPECT_EQ(EncryptDecrypt("E", ScramblerKey, p), "") << p.toStdString();
    }
    // Both Cyrillic texts have six letters, so a conversion that puts "?" for each letter would
    // make them equal to this real password.
    const QString asked = EncryptDecrypt("E", ScramblerKey, "??????");
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_EQ(EncryptDecrypt("D", ScramblerKey, asked), "??????");
    // Latin-1 letters keep their stored form (and are told apart from each other).
    const QString latin = QString::fromUtf8("contraseña ÿ");
    EXPECT_TRUE(hospital::CanScramble(latin));
    EXPECT_EQ(EncryptDecrypt("D", ScramblerKey, EncryptDecrypt("E", ScramblerKey, latin)), latin);
}

TEST(PasswordScrambler, ANewPasswordItCannotHoldIsRefusedNamingTheCharacter) {
    EXPECT_EQ(hospital::PasswordProblem("clerk1 O'BRIEN ñ"), "");
    const QString problem = hospital::PasswordProblem(QString::fromUtf8("abЖc"));
    EXPECT_TRUE(problem.contains(QString::fromUtf8("\"Ж\" (character 3)"))) << problem.toStdString();
    // The emoji is two UTF-16 units, and the message must quote the pair whole.
    EXPECT_TRUE(hospital::PasswordProblem(QString::fromUtf8("\U0001F600"))
                    .contains(QString::fromUtf8("\"\U0001F600\"")));
}
