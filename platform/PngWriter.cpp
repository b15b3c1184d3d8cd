#include "platform/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <latch>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr int kMostThreads = 8;
// Raw bytes a band holds at least: below this a thread costs more than it saves.
constexpr std::size_t kSmallestBand = 128 * 1024;
// Deflate's window: each band starts with the bytes before it as its dictionary, so that
// splitting the stream costs next to nothing in size.
constexpr std::size_t kWindow = 32 * 1024;

struct Layout {
    int channels;    // 3 or 4 in the file
    std::size_t row; // bytes of a row in the file, filter byte included
};

Layout LayoutOf(const PngPicture& picture) {
    const int channels = picture.pixels == PngPixels::Argb32 ? 4 : 3;
    return {channels, 1 + static_cast<std::size_t>(picture.width) * channels};
}

// Row y as the file's bytes (RGB or RGBA, without the filter byte).
void ConvertRow(const PngPicture& picture, int y, std::uint8_t* out) {
    const std::uint8_t* in = picture.rows + picture.stride * static_cast<std::size_t>(y);
    const auto width = static_cast<std::size_t>(picture.width);
    if (picture.pixels == PngPixels::Rgb) {
        std::memcpy(out, in, width * 3);
        return;
    }
    const bool alpha = picture.pixels == PngPixels::Argb32;
    for (std::size_t x = 0; x < width; ++x) {
        std::uint32_t word;
        std::memcpy(&word, in + x * 4, 4);
        *out++ = static_cast<std::uint8_t>(word >> 16);
        *out++ = static_cast<std::uint8_t>(word >> 8);
        *out++ = static_cast<std::uint8_t>(word);
        if (alpha)
            *out++ = static_cast<std::uint8_t>(word >> 24);
    }
}

// Rows [first, last) of the picture as the file's rows into out, each after its filter
// byte. Every row is left unfiltered: the pictures written are windows, mostly flat colour,
// which deflate packs smaller unfiltered than with the usual per-row choice among the five
// filters (that choice also costs more time than deflate itself).
void ConvertBand(const PngPicture& picture, Layout layout, int first, int last, std::uint8_t* out) {
    for (int y = first; y < last; ++y, out += layout.row) {
        out[0] = 0;
        ConvertRow(picture, y, out + 1);
    }
}

// Raw deflate of one band, with the bytes before it (up to the window) as its dictionary;
// the last band ends the stream, the others end on a byte boundary for the next to follow.
bool DeflateBand(const std::uint8_t* begin, const std::uint8_t* band, std::size_t size, bool last,
                 std::string& out) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return false;
    bool ok = true;
    const std::size_t history =
        std::min<std::size_t>(kWindow, static_cast<std::size_t>(band - begin));
    if (history > 0)
        ok = deflateSetDictionary(&stream, band - history, static_cast<uInt>(history)) == Z_OK;
    out.resize(deflateBound(&stream, static_cast<uLong>(size)) + 16);
    stream.next_in = const_cast<Bytef*>(band);
    stream.avail_in = static_cast<uInt>(size);
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    std::size_t written = 0;
    while (ok) {
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + written);
        stream.avail_out = static_cast<uInt>(out.size() - written);
        const int status = deflate(&stream, flush);
        written = out.size() - stream.avail_out;
        if (status == Z_STREAM_END || (!last && status == Z_OK && stream.avail_out > 0))
            break;
        ok = status == Z_OK || status == Z_BUF_ERROR;
        out.resize(out.size() * 2);
    }
    deflateEnd(&stream);
    out.resize(written);
    return ok;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(value >> shift));
}

// A chunk: its length, type, data and the CRC-32 of type and data; the data may come in
// pieces (the IDAT's zlib header and trailer around a band).
void PutChunk(std::string& out, const char* type, std::initializer_list<std::string_view> data) {
    std::size_t length = 0;
    for (std::string_view piece : data)
        length += piece.size();
    PutBigEndian(out, static_cast<std::uint32_t>(length));
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    out.append(type, 4);
    for (std::string_view piece : data) {
        if (piece.empty())
            continue; // crc32 of no buffer starts over
        crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.data()),
                    static_cast<uInt>(piece.size()));
        out.append(piece);
    }
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

int ThreadsFor(std::size_t rawBytes, int height, int threads) {
    if (threads <= 0) {
        const auto processors = static_cast<int>(std::thread::hardware_concurrency());
        threads = std::clamp(processors, 1, kMostThreads);
        threads =
            std::min<std::size_t>(threads, std::max<std::size_t>(1, rawBytes / kSmallestBand));
    }
    return std::clamp(threads, 1, height);
}

} // namespace

std::string EncodePng(const PngPicture& picture, int threads) {
    if (picture.width <= 0 || picture.height <= 0 || picture.rows == nullptr)
        return {};
    const Layout layout = LayoutOf(picture);
    const std::size_t total = layout.row * static_cast<std::size_t>(picture.height);
    const int bands = ThreadsFor(total, picture.height, threads);
    std::vector<std::uint8_t> rows(total);
    std::vector<std::string> deflated(bands);
    std::vector<uLong> adlers(bands);
    std::vector<char> ok(bands, 0);
    const auto firstRow = [&](int band) {
        return static_cast<int>(static_cast<long long>(picture.height) * band / bands);
    };

    // Every band is converted before any is deflated, since a band's dictionary is the end of
    // the one before it.
    std::latch convertedAll(bands);
    const auto work = [&](int band) {
        const int first = firstRow(band), last = firstRow(band + 1);
        std::uint8_t* start = rows.data() + layout.row * static_cast<std::size_t>(first);
        const std::size_t size = layout.row * static_cast<std::size_t>(last - first);
        ConvertBand(picture, layout, first, last, start);
        convertedAll.arrive_and_wait();
        adlers[band] = adler32(1, start, static_cast<uInt>(size));
        ok[band] = DeflateBand(rows.data(), start, size, band == bands - 1, deflated[band]);
    };
    {
        std::vector<std::jthread> helpers;
        for (int band = 1; band < bands; ++band)
            helpers.emplace_back(work, band);
        work(0);
    }
    if (std::find(ok.begin(), ok.end(), 0) != ok.end())
        return {};

    uLong adler = adlers[0];
    for (int band = 1; band < bands; ++band) {
        const auto size = static_cast<z_off_t>(layout.row) * (firstRow(band + 1) - firstRow(band));
        adler = adler32_combine(adler, adlers[band], size);
    }

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(picture.width));
    PutBigEndian(header, static_cast<std::uint32_t>(picture.height));
    // 8 bits a sample, colour type 2 (RGB) or 6 (RGBA), deflate, filter method 0, no
    // interlace.
    header += {8, static_cast<char>(layout.channels == 4 ? 6 : 2), 0, 0, 0};
    PutChunk(png, "IHDR", {header});
    std::string trailer;
    PutBigEndian(trailer, static_cast<std::uint32_t>(adler));
    // The zlib header: deflate with a 32 KiB window, the default level, no dictionary.
    const std::string_view zlibHeader("\x78\x9c", 2);
    for (int band = 0; band < bands; ++band)
        PutChunk(png, "IDAT",
                 {band == 0 ? zlibHeader : std::string_view(), deflated[band],
                  band == bands - 1 ? std::string_view(trailer) : std::string_view()});
    PutChunk(png, "IEND", {});
    return png;
}
