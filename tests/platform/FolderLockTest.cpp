/*
 * Checks that FolderLock gives a folder to one holder at a time. A second Acquire fails and leaves
 * Folder empty until the first holder releases. Acquiring a missing folder fails with a cause
 * naming its path. Holding the lock leaves no entry inside the folder.
 */
#include "FailureCause.h"

#include "platform/FolderLock.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(FolderLocks, AFolderIsHeldByOneHolderAtATime) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString absent = dir.path() + QStringLiteral("/absent");
    FolderLock first;
    FolderLock second;
    EXPECT_TRUE(first.Acquire(dir.path()));
    EXPECT_EQ(first.Folder(), dir.path());
    EXPECT_FALSE(second.Acquire(dir.path()));
    EXPECT_TRUE(second.Folder().isEmpty());
    first.Release();
    EXPECT_TRUE(second.Acquire(dir.path()));
    const QString why = halvern::test::CauseOf([&] { first.Acquire(absent); });
    EXPECT_TRUE(why.contains(absent)) << why.toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

}  // namespace
