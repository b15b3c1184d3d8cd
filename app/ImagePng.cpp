#include "app/ImagePng.h"

#include "platform/PngWriter.h"

#include <QImage>

#include <algorithm>

namespace {

// Whether a 0xAARRGGBB image has a pixel that is not opaque.
bool HasTranslucentPixel(const QImage& words) {
    for (int y = 0; y < words.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(words.constScanLine(y));
        if (std::any_of(row, row + words.width(), [](QRgb pixel) { return qAlpha(pixel) != 255; }))
            return true;
    }
    return false;
}

} // namespace

std::string ImagePng(const QImage& image) {
    // A grabbed window is already 0xffRRGGBB words: then nothing is converted here. An image
    // with an alpha channel keeps it in the file only when some pixel is not opaque.
    const QImage words = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                       : QImage::Format_RGB32);
    const bool alpha = image.hasAlphaChannel() && HasTranslucentPixel(words);
    PngPicture picture;
    picture.width = words.width();
    picture.height = words.height();
    picture.stride = static_cast<std::size_t>(words.bytesPerLine());
    picture.pixels = alpha ? PngPixels::Argb32 : PngPixels::Xrgb32;
    picture.rows = words.constBits();
    return EncodePng(picture);
}
