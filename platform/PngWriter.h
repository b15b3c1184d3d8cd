// Encodes a picture as a PNG file: 8-bit RGB, or RGBA when the picture has alpha. The rows
// are deflated in bands on several threads, the bands joined into one zlib
// stream, so that a large picture is written in a fraction of the time one thread takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// How the pixels of a row lie in memory.
enum class PngPixels {
    Rgb,    // three bytes a pixel: red, green, blue
    Xrgb32, // a 32-bit word a pixel in the machine's byte order, 0xXXRRGGBB (X is ignored)
    Argb32, // the same with alpha, 0xAARRGGBB, not premultiplied
};

struct PngPicture {
    int width = 0;
    int height = 0;
    std::size_t stride = 0; // bytes from one row to the next
    PngPixels pixels = PngPixels::Rgb;
    const std::uint8_t* rows = nullptr;
};

// The PNG file's bytes; threads 0 picks the number from the processors (at most 8, one for
// a small picture). Empty for a picture without pixels.
std::string EncodePng(const PngPicture& picture, int threads = 0);
