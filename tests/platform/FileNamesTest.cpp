/*
 * Checks that SafeFileName turns any text into one name that stays inside its folder. Characters
 * that could step out of the folder, or clash with other names, become percent codes. The first
 * test walks every text of one to four characters over a small alphabet and requires each text to
 * get a name that no other text got. The second test pins the exact hidden forms of the staging,
 * deleting and journal names. It also checks that IsLeftoverName accepts those forms and nothing
 * that merely resembles them.
 */
#include "platform/FileNames.h"

#include <QFileInfo>
#include <QHash>

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(FileNames, FileNamesStayOneNameInsideTheirFolderAndNoTwoTextsShareOne) {
    // What a file name holds as it stands keeps its name.
    for (const char* plain : {"E01.jpg", "E01 .jpg", "A_B.jpg", ".._varno.jpg", ".hidden.jpg", "张三.jpg", "K01.part"})
        EXPECT_EQ(SafeFileName(QString::fromUtf8(plain)), QString::fromUtf8(plain));
    EXPECT_EQ(SafeFileName(QStringLiteral("..\\varno.jpg")), QStringLiteral("..%5Cvarno.jpg"));
    EXPECT_EQ(SafeFileName(QStringLiteral("A/B.jpg")), QStringLiteral("A%2FB.jpg"));
    // The percent sign is escaped as well (%2F becomes %252F). Otherwise "A%2FB.jpg" and "A/B.jpg"
    // would both be named A%2FB.jpg.
    EXPECT_EQ(SafeFileName(QStringLiteral("A%2FB.jpg")), QStringLiteral("A%252FB.jpg"));
    EXPECT_EQ(SafeFileName(QStringLiteral("N1\nN2\t.jpg")), QStringLiteral("N1%0AN2%09.jpg"));
    // A name made only of dots is escaped whole. A leading dot is escaped in .K01.part, which
    // would otherwise look like a staging leftover, but not in .hidden.jpg.
    EXPECT_EQ(SafeFileName(QStringLiteral("..")), QStringLiteral("%2E%2E"));
    EXPECT_EQ(SafeFileName(QStringLiteral(".K01.part")), QStringLiteral("%2EK01.part"));
    // An unpaired high surrogate is written as %u and four hex digits, so the name is valid text
    // again.
    EXPECT_EQ(SafeFileName(QString(QChar(0xD800)) + QStringLiteral(".jpg")), QStringLiteral("%uD800.jpg"));

    // Every short text over the characters that need care: one name each, and a name of its own.
    const QList<QChar> alphabet{QLatin1Char('%'), QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char('.'),
                                QLatin1Char('_'), QLatin1Char('2'), QLatin1Char('F'),  QChar(0x01), QChar(0xDC00)};
    // Maps each name produced to the text that first got it, so that two texts sharing a name are
    // caught.
    QHash<QString, QString> owner;
    QStringList texts{QString()};
    // Builds the texts layer by layer, and each round extends only the texts one character
    // shorter. With nine characters this gives 9 + 81 + 729 + 6561 = 7380 non-empty texts besides
    // the empty one.
    for (int length = 1; length <= 4; ++length) {
        QStringList longer;
        for (const QString& t : std::as_const(texts))
            if (t.size() == length - 1)
                for (QChar c : alphabet) longer << t + c;
        texts << longer;
    }
    for (const QString& text : std::as_const(texts)) {
        // The empty text is skipped; its name is not part of this check.
        if (text.isEmpty()) continue;
        const QString name = SafeFileName(text);
        // No name may contain a slash, be "." or "..", or be taken for a leftover of a pending
        // write or delete.
        EXPECT_FALSE(name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String("..") ||
                     IsLeftoverName(name))
            << name.toStdString();
        const auto taken = owner.constFind(name);
        EXPECT_TRUE(taken == owner.cend()) << name.toStdString() << " for two texts";
        owner.insert(name, text);
    }
    // Duplicates would already have failed above, so this count guards against the loop building
    // far fewer texts than the 7380 it should.
    EXPECT_GT(owner.size(), 7000);
}

TEST(FileNames, PassingNamesAreKnownAsLeftoversAndNothingElseIs) {
    // Each passing name is the file's own name with a leading dot and a suffix, in the same folder
    // as the file.
    EXPECT_EQ(QFileInfo(StagingPath(QStringLiteral("/set/pic/K01.jpg"))).fileName(), QStringLiteral(".K01.jpg.part"));
    EXPECT_EQ(QFileInfo(DeletingPath(QStringLiteral("/set/pic/D01.jpg"))).fileName(), QStringLiteral(".D01.jpg.deleting"));
    EXPECT_EQ(QFileInfo(JournalPath(QStringLiteral("/set/pic"), QStringLiteral("K01.jpg"))).fileName(),
              QStringLiteral(".K01.jpg.journal"));
    for (const char* name : {".K01.jpg.part", ".D01.jpg.deleting", ".K01.jpg.journal"})
        EXPECT_TRUE(IsLeftoverName(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(IsJournalName(QStringLiteral(".K01.jpg.journal")));
    EXPECT_FALSE(IsJournalName(QStringLiteral(".K01.jpg.part")));
    // Without the leading dot, or with nothing between the dot and the suffix, a name is not a
    // leftover; such files stay ordinary names.
    for (const char* name : {"K01.jpg.part", ".part", "..part", ".hidden.jpg", "D01.jpg.deleting", ".deleting", ".journal"})
        EXPECT_FALSE(IsLeftoverName(QString::fromLatin1(name))) << name;
    // DeletedFileName recovers the name only from a deleting name and gives an empty string for
    // any other leftover.
    EXPECT_EQ(DeletedFileName(QStringLiteral(".D01.jpg.deleting")), QStringLiteral("D01.jpg"));
    EXPECT_EQ(DeletedFileName(QStringLiteral(".K01.jpg.part")), QString());
}

}  // namespace
