// The zip file a workbook is written to. Its parts go in one after the
// other, each deflated as its text comes, so a sheet goes out while its rows
// are still being set. An entry's checksum and sizes are filled into its
// header once its data is out. The zip64 forms are used only for an entry or
// a file past 4 GiB (such an entry's sizes follow its data instead, as the
// header has no room for them): some spreadsheet programs refuse them
// elsewhere. A file that cannot be written throws Failure.
#pragma once

#include <QFile>
#include <QString>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class ZipWriter {
public:
    // Creates (or empties) the file.
    explicit ZipWriter(const QString& name);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // A whole entry at once.
    void part(const char* name, const char* text);
    // An entry whose text comes in pieces through buffer(), up to end().
    void begin(const char* name);
    // The entry's text not yet deflated.
    std::string& buffer() { return buffer_; }
    void flushIfFull() {
        if (buffer_.size() >= kChunk) flush();
    }
    void end();
    // The central directory and its end: the file is complete.
    void close();

private:
    struct Entry {
        std::string name;
        std::uint32_t flags;
        std::uint32_t crc;
        std::uint64_t compressed;
        std::uint64_t size;
        std::uint64_t offset;
    };
    static constexpr std::uint32_t kSizesFollow = 0x0008;  // the general purpose flag for it
    static constexpr std::size_t kChunk = std::size_t(1) << 20;
    static constexpr uInt kOutStep = 256 * 1024;

    std::uint64_t position() const { return written_ + out_.size(); }
    void flush();
    void deflateOut(int mode);
    // Replaces bytes already written, in the file or still on their way.
    void overwrite(std::uint64_t at, const std::string& bytes);
    void writeOut();

    QFile file_;
    z_stream z_{};
    bool deflating_ = false;
    std::uint16_t dosDate_ = 0;
    std::uint16_t dosTime_ = 0;
    Entry entry_{};
    std::vector<Entry> entries_;
    std::string buffer_;
    std::string out_;            // headers and deflated bytes on their way to the file
    std::uint64_t written_ = 0;  // bytes in the file before out_
};

}  // namespace platform
