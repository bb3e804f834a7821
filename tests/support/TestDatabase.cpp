/*
 * Gives each data test its own program directory in a temporary folder, filled from staged
 * databases and pictures, and points the program directory and TMPDIR at it; TearDown restores
 * both. The file helpers read, write and overwrite database files page by page, taking the page
 * size from the file's header. db, userDb, addEmployee and count open a new connection to the
 * copied database on each call.
 */
#include "TestDatabase.h"

#include "platform/ProgramDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace halvern::test {

using namespace platform;

namespace {

int pageSize(QFile& f) {
    f.seek(16);
    const QByteArray b = f.read(2);
    // The page size is the big-endian 16-bit value at byte 16: the bytes 0x10 0x00 give 4096. The
    // value 1 stands for 65536, which does not fit in 16 bits.
    const int size = (static_cast<unsigned char>(b[0]) << 8) | static_cast<unsigned char>(b[1]);
    return size == 1 ? 65536 : size;
}

}  // namespace

void DamagePages(const QString& file, int first, int count) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << file.toStdString();
    const int size = pageSize(f);
    for (int page = first; page < first + count; ++page) {
        // Page 1 starts at offset 0, so with 4096-byte pages, page 3 starts at 8192.
        f.seek(static_cast<qint64>(page - 1) * size);
        // Each page is filled with a byte that depends on its number, so neighbouring damaged
        // pages differ from each other.
        f.write(QByteArray(size, static_cast<char>(0x5A + page)));
    }
}

QByteArray FileBytes(const QString& file) {
    QFile f(file);
    // A missing file compares as this marker text, so two missing files compare equal.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& file, const QByteArray& bytes) {
    // The folder is made first, since opening the file for writing does not create it.
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
    // A short write fails the test.
    ASSERT_EQ(f.write(bytes), bytes.size()) << file.toStdString();
}

int PageCount(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // Only whole pages are counted; a file that cannot be opened counts as zero pages.
    return static_cast<int>(f.size() / pageSize(f));
}

void DatabaseTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    const QDir staged(QStringLiteral(HALVERN_STAGED_DIR));
    for (const QString& f : {QStringLiteral("db2.mdb"), QStringLiteral("cuser.mdb"), QStringLiteral("varno.jpg"),
                             QStringLiteral("testcaptionbar.gif"), QStringLiteral("testborders.gif")})
        ASSERT_TRUE(QFile::copy(staged.filePath(f), path(f))) << f.toStdString();
    SetProgramDir(dir_.path());
    // Files the program writes to the temporary folder (spreadsheets) go with the test's folder.
    savedTmp_ = qgetenv("TMPDIR");
    QDir(dir_.path()).mkdir(QStringLiteral("tmp"));
    qputenv("TMPDIR", path(QStringLiteral("tmp")).toLocal8Bit());
}

void DatabaseTest::TearDown() {
    // The program directory is cleared before the temporary folder is removed along with the test
    // object.
    SetProgramDir(QString());
    if (savedTmp_.isNull()) qunsetenv("TMPDIR"); else qputenv("TMPDIR", savedTmp_);
}

ConnectionPtr DatabaseTest::db() const { return Connection::open(QStringLiteral("Data Source=") + path(QStringLiteral("db2.mdb"))); }

ConnectionPtr DatabaseTest::userDb() const {
    return Connection::open(QStringLiteral("Data Source=") + path(QStringLiteral("cuser.mdb")) +
                            QStringLiteral(";Jet OLEDB:Database Password=wgm;"));
}

void DatabaseTest::addEmployee(const QString& no, const QString& name, const QVariantMap& more) const {
    QStringList cols{QStringLiteral("\"员工编号\""), QStringLiteral("\"姓名\"")};
    QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
    QVariantList values{no, name};
    for (auto it = more.begin(); it != more.end(); ++it) {
        // Extra column names are quoted like the fixed ones, and their values are bound in map
        // order, which is key order.
        cols << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marks << QStringLiteral("?");
        values << it.value();
    }
    db()->execute(QStringLiteral("insert into 员工信息 (%1) values (%2)").arg(cols.join(','), marks.join(',')), values);
}

int DatabaseTest::count(const QString& table, const QString& where, const QVariantList& params) const {
    QString sql = QStringLiteral("select count(*) from \"%1\"").arg(table);
    // where is pasted into the SQL as written; values must go through params.
    if (!where.isEmpty()) sql += QStringLiteral(" where ") + where;
    return db()->scalar(sql, params).toInt();
}

}  // namespace halvern::test
