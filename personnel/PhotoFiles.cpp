#include "PhotoFiles.h"

#include "platform/Database.h"
#include "platform/FileNames.h"
#include "platform/StagedFiles.h"
#include "platform/ProgramDir.h"
#include "platform/Texts.h"
#include "PersonnelDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace halvern {

using namespace platform;

QString PhotographFile(const QString& programDir, const QString& stored) {
    if (stored.isEmpty()) return {};
    const QString folder = QDir::cleanPath(ProgramPathIn(programDir, QStringLiteral("pic")));
    const QString file = QDir::cleanPath(ProgramPathIn(programDir, stored));
    if (!file.startsWith(folder + QLatin1Char('/'))) return {};
    return file;
}

QString PictureField(const QString& numberAsTyped, const QString& picturePath, int variant) {
    const QString number = variant > 1 ? QStringLiteral("%1 (%2)").arg(numberAsTyped).arg(variant) : numberAsTyped;
    // The number as typed names the file, but only as one name inside pic, and its own.
    return QStringLiteral("\\pic\\") + SafeFileName(number + picturePath.right(4));
}

namespace {

// "%" and "_" are wildcards of like; "!" escapes them.
QString likeAnywhere(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('!'), QLatin1String("!!"));
    escaped.replace(QLatin1Char('%'), QLatin1String("!%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("!_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

}  // namespace

bool PhotographOwned(Connection& conn, const QString& programDir, const QString& file, qint64 exceptEmployeeRow) {
    if (file.isEmpty()) return false;
    // Only rows whose 图片 holds the file's name can name it; the index on 图片
    // answers that without reading the rows. Each candidate is then read as a path.
    const QVariantList pattern{likeAnywhere(QFileInfo(file).fileName())};
    const auto names = [&](const QString& stored) {
        return PhotographFile(programDir, TrimBlanks(stored)).compare(file, Qt::CaseInsensitive) == 0;
    };
    Statement employees(conn, QStringLiteral("select rowid, 图片 from 员工信息 where 图片 like ? escape '!'"), pattern);
    while (employees.next())
        if (employees.value(0).toLongLong() != exceptEmployeeRow && names(employees.value(1).toString())) return true;
    Statement leavers(conn, QStringLiteral("select 图片 from 员工离职 where 图片 like ? escape '!'"), pattern);
    while (leavers.next())
        if (names(leavers.value(0).toString())) return true;
    return false;
}

QString FreePictureField(Connection& conn, const QString& programDir, const QString& numberAsTyped,
                         const QString& picturePath, qint64 ownEmployeeRow) {
    for (int variant = 1; variant < 10000; ++variant) {
        const QString field = PictureField(numberAsTyped, picturePath, variant);
        if (!PhotographOwned(conn, programDir, PhotographFile(programDir, field), ownEmployeeRow)) return field;
    }
    throw DbError(QStringLiteral("照片文件 %1 的各个名字都已被其他员工占用。").arg(PictureField(numberAsTyped, picturePath)));
}

namespace {

// What the 员工信息 row and the 覆历 rows of an employee hold, as one digest:
// the same digest before and after a commit means the commit changed nothing of them.
QString employeeDigest(Connection& conn, const QString& number) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& sql : {QStringLiteral("select * from 员工信息 where 员工编号=?"),
                               QStringLiteral("select * from 覆历 where 员工编号=? order by rowid")}) {
        Statement st(conn, sql, {number});
        int rows = 0;
        while (st.next()) {
            ++rows;
            for (int i = 0; i < st.columnCount(); ++i) {
                const QVariant v = st.value(i);
                const QByteArray bytes = v.isNull() ? QByteArray() : v.toString().toUtf8();
                const char kind = v.isNull() ? 'N' : v.typeId() == QMetaType::QString ? 'T' : 'V';
                hash.addData(QByteArray(1, kind) + QByteArray::number(bytes.size()) + ':' + bytes);
            }
        }
        hash.addData("rows:" + QByteArray::number(rows) + ';');
    }
    return QString::fromLatin1(hash.result().toHex());
}

const QString kNumberKey = QStringLiteral("员工编号");
const QString kDigestKey = QStringLiteral("digest");

}  // namespace

void PhotoInstall::Prepare(Connection& conn, const QString& source, const QString& target, const QString& number) {
    const QFileInfo info(target);
    if (const auto why = FailureOf([&] {
            CreateFolder(info.absolutePath());
            staged_.AddFile(source, target);
        }))
        throw DbError(QStringLiteral("无法复制照片文件 %1：%2").arg(source, *why), kFileFailure);
    const QJsonObject note{{kNumberKey, number}, {kDigestKey, employeeDigest(conn, number)}};
    if (const auto why = FailureOf([&] {
            staged_.Record(JournalPath(info.absolutePath(), info.fileName()),
                           QString::fromUtf8(QJsonDocument(note).toJson(QJsonDocument::Compact)));
        }))
        throw DbError(QStringLiteral("无法复制照片文件 %1：%2").arg(source, *why), kFileFailure);
}

bool PhotoInstall::Install() {
    // The commit ended with the removal of the database's rollback journal; on
    // disk it must precede the photograph, or a power cut could undo the rows and keep it.
    // Should that flush fail, the photograph still goes in place: the rows are committed.
    FailureOf([&] { SyncFolder(programDir_); });
    // Once renamed the photograph is in place; a journal left beside it is settled at the next start.
    return !FailureOf([&] { staged_.Install(); }) || staged_.Replaced();
}

bool PhotographRemoval::Prepare() {
    const QFileInfo fi(file_);
    if (file_.isEmpty() || (!fi.exists() && !fi.isSymLink()) || fi.isDir()) return true;  // nothing to delete
    const QString aside = DeletingPath(file_);
    if (FailureOf([&] { RenameReplacing(file_, aside); })) return false;
    aside_ = aside;
    // Aside on disk before the rows go, or a power cut could bring it back without them.
    return !FailureOf([&] { SyncFolder(fi.absolutePath()); });
}

void PhotographRemoval::Finish() {
    // The rows' removal (the rollback journal gone) reaches the disk before the photograph's.
    if (!aside_.isEmpty() && !FailureOf([&] { SyncFolder(programDir_); }) && QFile::remove(aside_))
        FailureOf([&] { SyncFolder(QFileInfo(aside_).absolutePath()); });
    aside_.clear();
}

PhotographRemoval::~PhotographRemoval() {
    if (!aside_.isEmpty()) FailureOf([&] { RenameReplacing(aside_, file_); });
}

namespace {

// Every photograph file that a row of 员工信息 or 员工离职 names; throws DbError
// when the database cannot be read.
QSet<QString> photographsOnFile(const QString& programDir) {
    QSet<QString> files;
    auto conn = OpenPersonnel(programDir);
    for (const QString& sql : {QStringLiteral("select 图片 from 员工信息 where 图片 is not null"),
                               QStringLiteral("select 图片 from 员工离职 where 图片 is not null")}) {
        Statement st(*conn, sql);
        while (st.next()) {
            const QString file = PhotographFile(programDir, TrimBlanks(st.value(0).toString()));
            if (!file.isEmpty()) files.insert(file);
        }
    }
    return files;
}

// Removes the passing files of a folder, unless a journal there still waits
// for its set to be settled.
void removeStagedFiles(const QString& folder) {
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    if (std::any_of(files.cbegin(), files.cend(), [](const QFileInfo& fi) { return IsJournalName(fi.fileName()); }))
        return;
    for (const QFileInfo& fi : files)
        if (IsLeftoverName(fi.fileName()) && DeletedFileName(fi.fileName()).isEmpty()) QFile::remove(fi.filePath());
}

// A saved photograph goes in place when its rows hold what the save wrote,
// and away otherwise. While the database cannot be read, the journals wait.
void settlePhotoJournals(const QString& programDir, const QString& pic) {
    const QFileInfoList journals =
        QDir(pic).entryInfoList({QStringLiteral(".*.journal")}, QDir::Files | QDir::Hidden | QDir::System);
    if (journals.isEmpty()) return;
    ConnectionPtr conn;
    try {
        conn = OpenPersonnel(programDir);
    } catch (const DbError&) {
        return;
    }
    for (const QFileInfo& fi : journals) {
        try {
            const QJsonObject note =
                QJsonDocument::fromJson(JournalNote(fi.filePath()).value_or(QString()).toUtf8()).object();
            const QString digest = note.value(kDigestKey).toString();
            if (!digest.isEmpty() && employeeDigest(*conn, note.value(kNumberKey).toString()) == digest)
                FailureOf([&] { FinishStagedSet(fi.filePath()); });
            else
                DropStagedSet(fi.filePath());
        } catch (const DbError&) {
            // read again at the next start
        } catch (const Failure&) {
            // a journal that cannot be read or removed now waits for the next start
        }
    }
}

}  // namespace

void SettlePhotoLeftovers(const QString& programDir) {
    const QString pic = ProgramPathIn(programDir, QStringLiteral("pic"));
    settlePhotoJournals(programDir, pic);
    removeStagedFiles(programDir);
    removeStagedFiles(pic);

    const QFileInfoList aside =
        QDir(pic).entryInfoList({QStringLiteral(".*.deleting")}, QDir::Files | QDir::Hidden | QDir::System);
    if (aside.isEmpty()) return;
    QSet<QString> onFile;
    try {
        onFile = photographsOnFile(programDir);
    } catch (const DbError&) {
        return;  // whose they are cannot be told now; the next start tries again
    }
    for (const QFileInfo& fi : aside) {
        const QString original = QDir::cleanPath(QDir(pic).filePath(DeletedFileName(fi.fileName())));
        if (onFile.contains(original) && !QFileInfo::exists(original))
            FailureOf([&] { RenameReplacing(fi.filePath(), original); });
        else
            QFile::remove(fi.filePath());
    }
}

}  // namespace halvern
