// A picture file as a clerk picks one for a photograph: one colour, written
// with its folder; false (and a test failure) when it cannot be written.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace halvern::test {

inline bool WritePicture(const QString& file, Qt::GlobalColor colour, const char* format = "JPG",
                         QSize size = QSize(8, 8)) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const bool written = image.save(file, format);
    EXPECT_TRUE(written) << file.toStdString();
    return written;
}

}  // namespace halvern::test
