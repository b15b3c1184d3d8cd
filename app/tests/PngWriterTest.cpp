// The tool's PNG writer: what Qt's reader reads back is the picture written, whatever the
// size, pixel layout and number of bands, and the file's checksums are right.
#include "platform/PngWriter.h"
#include "app/ImagePng.h"
#include "app/ToolDlg.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Checks the file as zlib sees it: every chunk's CRC-32, and one zlib stream across the
// IDAT chunks that inflates to the end, Adler-32 included, with nothing after it. The
// inflated rows come back in rows.
::testing::AssertionResult ChecksumsHold(const std::string& png, std::string& rows) {
    std::string stream;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = BigEndian(png, at);
        if (at + 12 + length > png.size())
            return ::testing::AssertionFailure() << "chunk at " << at << " runs past the end";
        const auto* typed = reinterpret_cast<const Bytef*>(png.data() + at + 4);
        if (crc32(0, typed, 4 + length) != BigEndian(png, at + 8 + length))
            return ::testing::AssertionFailure() << "bad CRC of the chunk at " << at;
        if (png.compare(at + 4, 4, "IDAT") == 0)
            stream.append(png, at + 8, length);
        at += 12 + length;
    }
    if (at != png.size())
        return ::testing::AssertionFailure() << "bytes after the last chunk";
    z_stream inflater{};
    inflateInit(&inflater);
    // Room for the rows the header announces at four bytes a pixel, and one byte more.
    const std::size_t room =
        std::size_t{BigEndian(png, 20)} * (1 + 4 * std::size_t{BigEndian(png, 16)}) + 1;
    rows.assign(room, '\0');
    inflater.next_in = reinterpret_cast<Bytef*>(stream.data());
    inflater.avail_in = static_cast<uInt>(stream.size());
    inflater.next_out = reinterpret_cast<Bytef*>(rows.data());
    inflater.avail_out = static_cast<uInt>(rows.size());
    const int status = inflate(&inflater, Z_FINISH);
    rows.resize(inflater.total_out);
    const uInt left = inflater.avail_in;
    inflateEnd(&inflater);
    if (status != Z_STREAM_END)
        return ::testing::AssertionFailure() << "the zlib stream does not inflate: " << status;
    if (left != 0)
        return ::testing::AssertionFailure() << left << " bytes after the zlib stream";
    return ::testing::AssertionSuccess();
}

struct Layout {
    PngPixels pixels;
    int bytes; // a pixel's bytes in memory
    QImage::Format format;
};
constexpr Layout kRgb{PngPixels::Rgb, 3, QImage::Format_RGB888};
constexpr Layout kXrgb{PngPixels::Xrgb32, 4, QImage::Format_RGB32};
constexpr Layout kArgb{PngPixels::Argb32, 4, QImage::Format_ARGB32};

std::mt19937 random(7);
std::uint8_t Noise(int, int, int) {
    return static_cast<std::uint8_t>(random());
}
std::uint8_t Flat(int, int, int channel) {
    return static_cast<std::uint8_t>(40 + channel * 70);
}
// Smooth slopes, where the filters that predict from neighbours win.
std::uint8_t Slope(int x, int y, int channel) {
    return static_cast<std::uint8_t>(x * (channel + 1) + y * 3);
}

struct Case {
    const char* name;
    int width, height;
    Layout layout;
    std::uint8_t (*pixel)(int x, int y, int channel);
};

// A picture in memory with the layout's rows padded to a stride longer than they need.
struct Picture {
    std::vector<std::uint8_t> memory;
    PngPicture picture;
    QImage expected;

    explicit Picture(const Case& c) : expected(c.width, c.height, c.layout.format) {
        const std::size_t stride = static_cast<std::size_t>(c.width) * c.layout.bytes + 5;
        memory.assign(stride * c.height, 0xee);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                std::uint8_t* at =
                    memory.data() + stride * y + static_cast<std::size_t>(x) * c.layout.bytes;
                const int r = c.pixel(x, y, 0), g = c.pixel(x, y, 1), b = c.pixel(x, y, 2);
                // An opaque layout's fourth byte is not the file's: it must be ignored.
                const int a = c.layout.pixels == PngPixels::Argb32 ? c.pixel(x, y, 3) : 0x13;
                if (c.layout.pixels == PngPixels::Rgb) {
                    at[0] = static_cast<std::uint8_t>(r);
                    at[1] = static_cast<std::uint8_t>(g);
                    at[2] = static_cast<std::uint8_t>(b);
                } else {
                    const std::uint32_t word =
                        static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
                        static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
                    std::memcpy(at, &word, 4);
                }
                expected.setPixel(
                    x, y, c.layout.pixels == PngPixels::Argb32 ? qRgba(r, g, b, a) : qRgb(r, g, b));
            }
        }
        picture = {c.width, c.height, stride, c.layout.pixels, memory.data()};
    }
};

// What Qt reads of the file, in the format of the expected picture.
QImage ReadBack(const std::string& png, QImage::Format format) {
    QImage read = QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                   static_cast<int>(png.size()), "PNG");
    return read.isNull() ? read : read.convertToFormat(format);
}

} // namespace

TEST(PngWriterTest, QtReadsBackEveryPictureAsWritten) {
    const Case cases[] = {
        {"one pixel", 1, 1, kRgb, Noise},
        {"odd width", 7, 5, kXrgb, Noise},
        {"row not a multiple of 4 bytes", 333, 41, kRgb, Slope},
        {"tall and thin", 2, 1500, kXrgb, Noise},
        {"flat colour", 640, 480, kXrgb, Flat},
        {"noise, large", 1000, 700, kXrgb, Noise},
        {"slopes", 517, 300, kXrgb, Slope},
        {"alpha", 129, 77, kArgb, Noise},
    };
    for (const Case& c : cases) {
        const Picture picture(c);
        // 0: as many bands as the writer picks; then forced bands, more than a small
        // picture would get, and more than it has rows.
        for (int threads : {0, 1, 3, 8}) {
            SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
            const std::string png = EncodePng(picture.picture, threads);
            std::string rows;
            ASSERT_TRUE(ChecksumsHold(png, rows));
            const int channels = c.layout.pixels == PngPixels::Argb32 ? 4 : 3;
            EXPECT_EQ(rows.size(), static_cast<std::size_t>(c.height) * (1 + c.width * channels));
            const QImage read = ReadBack(png, c.layout.format);
            ASSERT_FALSE(read.isNull());
            EXPECT_EQ(read.hasAlphaChannel(), c.layout.pixels == PngPixels::Argb32);
            EXPECT_EQ(read, picture.expected);
        }
    }
}

TEST(PngWriterTest, AGrabbedWindowReadsBackAsGrabbed) {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CToolDlg window(profile, prompt);
    const QImage grabbed = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::string png = ImagePng(grabbed);
    std::string rows;
    ASSERT_TRUE(ChecksumsHold(png, rows));
    // Opaque: written as RGB, colour type 2.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[25], 2);
    EXPECT_EQ(ReadBack(png, QImage::Format_RGB32), grabbed);
}

TEST(PngWriterTest, AnImageKeepsItsAlphaOnlyWhenSomePixelIsNotOpaque) {
    const struct {
        QImage::Format format;
        QRgb corner; // the top left pixel; the others are opaque
        char colourType;
    } cases[] = {
        {QImage::Format_RGB32, qRgb(1, 2, 3), 2},
        {QImage::Format_ARGB32, qRgba(1, 2, 3, 255), 2},
        {QImage::Format_ARGB32, qRgba(1, 2, 3, 254), 6},
        {QImage::Format_ARGB32_Premultiplied, qRgba(0, 0, 0, 0), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        QImage image(5, 3, QImage::Format_ARGB32);
        image.fill(qRgb(200, 100, 50));
        image.setPixel(0, 0, c.corner);
        image = image.convertToFormat(c.format);
        const std::string png = ImagePng(image);
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(png[25], c.colourType);
        EXPECT_EQ(ReadBack(png, QImage::Format_ARGB32),
                  image.convertToFormat(QImage::Format_ARGB32));
    }
}

TEST(PngWriterTest, QtRefusesOrMisreadsACorruptedFile) {
    // Large enough for several bands: a byte of each part of the file changed.
    const Picture picture({"noise", 800, 600, kXrgb, Noise});
    const std::string png = EncodePng(picture.picture, 4);
    const std::size_t idat = 33; // after the signature and IHDR
    const struct {
        const char* part;
        std::size_t at;
    } corruptions[] = {
        {"the IHDR's width", 8 + 8 + 2},
        {"the IHDR's CRC", 8 + 8 + 13 + 1},
        {"the first IDAT's zlib header", idat + 8},
        {"deflated rows", idat + 8 + 1000},
        {"the first IDAT's CRC", idat + 8 + BigEndian(png, idat) + 2},
        {"the Adler-32", png.size() - 12 - 4 - 2},
    };
    for (const auto& corruption : corruptions) {
        SCOPED_TRACE(corruption.part);
        std::string corrupted = png;
        corrupted[corruption.at] = static_cast<char>(corrupted[corruption.at] ^ 0x21);
        std::string rows;
        EXPECT_FALSE(ChecksumsHold(corrupted, rows));
        const QImage read = ReadBack(corrupted, QImage::Format_RGB32);
        EXPECT_TRUE(read.isNull() || read != picture.expected);
    }
}
