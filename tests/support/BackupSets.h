// What the tests of backup sets share: a program directory with photographs
// and an employee, a folder the user picks for the set, and snapshots of
// folder trees to compare before and after a copy.
#pragma once

#include "KillAtRename.h"
#include "TestDatabase.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace halvern::test {

// The regular files directly in dir, by name.
QStringList FilesIn(const QString& dir);
// Every file of a folder tree (hidden ones included) with its bytes.
QMap<QString, QByteArray> Snapshot(const QString& root);
// Puts a folder back to the files of a snapshot (hidden ones included).
void PutBack(const QString& root, const QMap<QString, QByteArray>& files);
// The files of a set as they would lie in the program folder.
QMap<QString, QByteArray> AsProgramFiles(const QMap<QString, QByteArray>& set, QMap<QString, QByteArray> program);

// Lets this process write files of at most `bytes` bytes, as a disk that fills up
// would; writes beyond fail with the system's "File too large".
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    static QString reason();

private:
    rlimit saved_{};
    void (*savedSignal_)(int) = nullptr;
};

// A call made to fail while a set is copied into a folder.
struct FailureCase {
    Call call;
    const char* file;  // inside the folder that receives the set
    int error;
    bool newSetAfter;  // the failure left a journal from which the new set is finished
};

// The program directory of Base (DatabaseTest or one derived from it) with two
// photographs and an employee, and the folder the user picks for the set.
template <class Base>
class BackupSetTest : public Base {
protected:
    QTemporaryDir store;  // the folder the user picks
    void SetUp() override {
        Base::SetUp();
        ASSERT_TRUE(store.isValid());
        WriteFile(this->path("pic/A001.jpg"), QByteArray("\xFF\xD8 photo of A001", 16));
        WriteFile(this->path("pic/B002.gif"), "GIF89a photo of B002");
        this->addEmployee("A001", "张三");
    }
    QString set(const QString& rel) const { return store.path() + QLatin1Char('/') + rel; }
    // Work done since a backup: a new employee, a changed password, a changed and a new photograph.
    void changeSinceTheBackup() {
        this->addEmployee("C003", "王五");
        this->userDb()->execute(QStringLiteral("update cuser set cpwd='changed'"));
        WriteFile(this->path("pic/A001.jpg"), "a newer photo");
        WriteFile(this->path("pic/C003.jpg"), "C003's photo");
    }
    static void expectSameSet(const QString& a, const QString& b) {
        for (const char* f : {"db2.mdb", "cuser.mdb"})
            EXPECT_EQ(FileBytes(a + "/" + f), FileBytes(b + "/" + f)) << f;
        EXPECT_EQ(FilesIn(a + "/pic"), FilesIn(b + "/pic"));
        for (const QString& f : FilesIn(a + "/pic"))
            EXPECT_EQ(FileBytes(a + "/pic/" + f), FileBytes(b + "/pic/" + f)) << f.toStdString();
    }
};

}  // namespace halvern::test
