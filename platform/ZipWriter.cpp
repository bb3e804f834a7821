/*
 * Writes a zip file as a stream. Each entry's local header goes out first with its checksum and
 * sizes zeroed. Its text is then deflated into out_, which goes to the file once it holds 1 MiB.
 * end() then fills the header in place or, past 4 GiB, adds a data descriptor after the data.
 * Finished entries stay in entries_ so close() can write the central directory, using zip64 forms
 * only for values that do not fit 32 bits. position() is written_ plus out_'s size, the offset the
 * next byte will have. The calls go begin, text through buffer() with flushIfFull, end, for each
 * entry, then close once.
 */
#include "ZipWriter.h"

#include "Failure.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>

namespace platform {

namespace {

// Zip fields are little-endian, low byte first, so the signature 0x04034b50 is written as 50 4b 03
// 04.
void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint64_t v) {
    Put16(out, static_cast<std::uint32_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint32_t>((v >> 16) & 0xFFFF));
}
void Put64(std::string& out, std::uint64_t v) {
    Put32(out, v & 0xFFFFFFFFu);
    Put32(out, v >> 32);
}

// Sizes and offsets from here on need the zip64 forms.
constexpr std::uint64_t kZip32Limit = 0xFFFFFFFFu;

[[noreturn]] void WriteFailed(const QString& file, const QString& why) {
    throw Failure(QStringLiteral("无法写入电子表格文件“%1”：%2").arg(QDir::toNativeSeparators(file), why));
}

}  // namespace

ZipWriter::ZipWriter(const QString& name) : file_(name) {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) WriteFailed(name, QStringLiteral("无法建立文件。"));
    // Negative window bits give raw deflate with no zlib header or trailer, as zip entries hold;
    // the CRC-32 is computed apart in flush().
    if (deflateInit2(&z_, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        WriteFailed(name, QStringLiteral("内存不足。"));
    // Set only after init succeeds, so the destructor calls deflateEnd only on a stream that was
    // set up.
    deflating_ = true;
    // Every entry carries the time of the export as a DOS date and time,
    // which count years from 1980 to 2107 and seconds in steps of two.
    QDateTime now = QDateTime::currentDateTime();
    if (now.date().year() < 1980) now = QDateTime(QDate(1980, 1, 1), QTime(0, 0));
    if (now.date().year() > 2107) now = QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58));
    const QDate d = now.date();
    const QTime t = now.time();
    // Example: 2024-03-15 14:30:45 gives date (44<<9)|(3<<5)|15 = 22639 and time
    // (14<<11)|(30<<5)|22 = 29654, the seconds halved.
    dosDate_ = static_cast<std::uint16_t>((d.year() - 1980) << 9 | d.month() << 5 | d.day());
    dosTime_ = static_cast<std::uint16_t>(t.hour() << 11 | t.minute() << 5 | t.second() / 2);
}

ZipWriter::~ZipWriter() {
    if (deflating_) deflateEnd(&z_);
}

void ZipWriter::part(const char* name, const char* text) {
    begin(name);
    buffer_ = text;
    end();
}

void ZipWriter::begin(const char* name) {
    // offset is this header's own position, used by end() to patch it and by close() for the
    // central directory. The flags start as sizes-follow because the checksum and sizes are
    // unknown until end().
    entry_ = Entry{name, kSizesFollow, 0, 0, 0, position()};
    Put32(out_, 0x04034b50);
    Put16(out_, 20);  // version needed: deflate
    Put16(out_, entry_.flags);
    Put16(out_, Z_DEFLATED);
    Put16(out_, dosTime_);
    Put16(out_, dosDate_);
    // Checksum, compressed size and size, left zero until end().
    Put32(out_, 0);
    Put32(out_, 0);
    Put32(out_, 0);
    Put16(out_, static_cast<std::uint32_t>(entry_.name.size()));
    Put16(out_, 0);
    out_ += entry_.name;
}

void ZipWriter::end() {
    flush();
    // Z_FINISH drains what deflate still holds; deflateReset readies the same stream for the next
    // entry without a new init.
    deflateOut(Z_FINISH);
    deflateReset(&z_);
    if (entry_.compressed >= kZip32Limit || entry_.size >= kZip32Limit) {
        Put32(out_, 0x08074b50);
        Put32(out_, entry_.crc);
        // Here the flag stays set and the header keeps its zeros; the descriptor after the data
        // carries 8-byte sizes.
        Put64(out_, entry_.compressed);
        Put64(out_, entry_.size);
    } else {
        // The header's fields from the flags to the sizes, now that they are known.
        entry_.flags = 0;
        std::string header;
        Put16(header, entry_.flags);
        Put16(header, Z_DEFLATED);
        Put16(header, dosTime_);
        Put16(header, dosDate_);
        Put32(header, entry_.crc);
        Put32(header, entry_.compressed);
        Put32(header, entry_.size);
        // offset + 6 skips the 4-byte signature and 2-byte version, so these 18 bytes land on the
        // flags through the size. begin() appends the header in one piece and writeOut sends all
        // of out_, so it is never split between file and buffer. entries_ keeps flags 0 to match.
        overwrite(entry_.offset + 6, header);
    }
    entries_.push_back(std::move(entry_));
}

void ZipWriter::close() {
    const std::uint64_t start = position();
    for (const Entry& e : entries_) {
        std::string big;  // the zip64 extra field's values, in the format's order
        // Only overflowing values go in, in this order; each one's 32-bit field below then holds
        // 0xFFFFFFFF, telling readers to look here.
        if (e.size >= kZip32Limit) Put64(big, e.size);
        if (e.compressed >= kZip32Limit) Put64(big, e.compressed);
        if (e.offset >= kZip32Limit) Put64(big, e.offset);
        const std::uint32_t version = big.empty() ? 20 : 45;
        Put32(out_, 0x02014b50);
        Put16(out_, version);  // made by, on MS-DOS
        Put16(out_, version);  // needed
        Put16(out_, e.flags);
        Put16(out_, Z_DEFLATED);
        Put16(out_, dosTime_);
        Put16(out_, dosDate_);
        Put32(out_, e.crc);
        Put32(out_, std::min(e.compressed, kZip32Limit));
        Put32(out_, std::min(e.size, kZip32Limit));
        Put16(out_, static_cast<std::uint32_t>(e.name.size()));
        // The extra field's length counts its 2-byte id and 2-byte size besides the values, hence
        // + 4.
        Put16(out_, big.empty() ? 0 : static_cast<std::uint32_t>(big.size() + 4));
        Put16(out_, 0);  // comment
        Put16(out_, 0);  // disk
        Put16(out_, 0);  // internal attributes
        Put32(out_, 0);  // external attributes
        Put32(out_, std::min(e.offset, kZip32Limit));
        out_ += e.name;
        if (!big.empty()) {
            Put16(out_, 0x0001);
            Put16(out_, static_cast<std::uint32_t>(big.size()));
            out_ += big;
        }
    }
    const std::uint64_t size = position() - start;
    // The zip64 end record and its locator come only when the directory starts or runs past 4 GiB.
    if (start >= kZip32Limit || size >= kZip32Limit) {
        const std::uint64_t record = position();
        Put32(out_, 0x06064b50);
        // 2+2+4+4+8+8+8+8 bytes of fixed fields follow it.
        Put64(out_, 44);  // the record's size after this field
        Put16(out_, 45);
        Put16(out_, 45);
        Put32(out_, 0);
        Put32(out_, 0);
        Put64(out_, entries_.size());
        Put64(out_, entries_.size());
        Put64(out_, size);
        Put64(out_, start);
        Put32(out_, 0x07064b50);
        Put32(out_, 0);
        // The locator gives the record's offset and a total of one disk.
        Put64(out_, record);
        Put32(out_, 1);
    }
    Put32(out_, 0x06054b50);
    Put16(out_, 0);
    Put16(out_, 0);
    Put16(out_, static_cast<std::uint32_t>(entries_.size()));
    Put16(out_, static_cast<std::uint32_t>(entries_.size()));
    Put32(out_, std::min(size, kZip32Limit));
    Put32(out_, std::min(start, kZip32Limit));
    Put16(out_, 0);
    writeOut();
    // Everything is handed to the file before the flush, so a full disk shows up here as well as
    // in writeOut.
    if (!file_.flush()) WriteFailed(file_.fileName(), QStringLiteral("磁盘已满或无法写入。"));
    file_.close();
}

void ZipWriter::flush() {
    // crc starts at 0 for each entry, which is zlib's initial CRC value.
    if (buffer_.empty()) return;
    const auto* data = reinterpret_cast<const Bytef*>(buffer_.data());
    entry_.crc = static_cast<std::uint32_t>(crc32_z(entry_.crc, data, buffer_.size()));
    entry_.size += buffer_.size();
    z_.next_in = const_cast<Bytef*>(data);
    z_.avail_in = static_cast<uInt>(buffer_.size());
    // With Z_NO_FLUSH deflate may keep some input back; end() gets it out with Z_FINISH.
    deflateOut(Z_NO_FLUSH);
    buffer_.clear();
}

void ZipWriter::deflateOut(int mode) {
    for (;;) {
        const std::size_t at = out_.size();
        // The output grows by kOutStep and deflate writes into the new tail, which is then cut
        // back to what it produced.
        out_.resize(at + kOutStep);
        z_.next_out = reinterpret_cast<Bytef*>(out_.data() + at);
        z_.avail_out = kOutStep;
        const int rc = deflate(&z_, mode);
        if (rc == Z_STREAM_ERROR) WriteFailed(file_.fileName(), QStringLiteral("无法压缩表格的内容。"));
        const std::size_t produced = kOutStep - z_.avail_out;
        out_.resize(at + produced);
        entry_.compressed += produced;
        if (out_.size() >= kChunk) writeOut();
        // Z_NO_FLUSH stops once a pass leaves room unused, meaning deflate had no more to give. A
        // full 256 KiB pass goes round again. Z_FINISH loops until Z_STREAM_END.
        if (mode == Z_FINISH ? rc == Z_STREAM_END : z_.avail_out != 0) break;
    }
}

void ZipWriter::overwrite(std::uint64_t at, const std::string& bytes) {
    // Bytes at or past written_ are still in out_ and are replaced there. Earlier ones are
    // rewritten in the file, whose position then goes back to its end.
    if (at >= written_) {
        out_.replace(static_cast<std::size_t>(at - written_), bytes.size(), bytes);
        return;
    }
    if (!file_.seek(static_cast<qint64>(at)) ||
        file_.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file_.seek(static_cast<qint64>(written_)))
        WriteFailed(file_.fileName(), QStringLiteral("磁盘已满或无法写入。"));
}

void ZipWriter::writeOut() {
    if (file_.write(out_.data(), static_cast<qint64>(out_.size())) != static_cast<qint64>(out_.size()))
        WriteFailed(file_.fileName(), QStringLiteral("磁盘已满或无法写入。"));
    // written_ plus the now empty out_ keeps position() equal to the file's length.
    written_ += out_.size();
    out_.clear();
}

}  // namespace platform
