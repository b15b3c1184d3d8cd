#include "app/ImagePng.h"

#include "platform/PngWriter.h"

#include <QImage>

std::string ImagePng(const QImage& image) {
    const bool alpha = image.hasAlphaChannel();
    // A grabbed window is already 0xffRRGGBB words: then nothing is converted here.
    const QImage words =
        image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    PngPicture picture;
    picture.width = words.width();
    picture.height = words.height();
    picture.stride = static_cast<std::size_t>(words.bytesPerLine());
    picture.pixels = alpha ? PngPixels::Argb32 : PngPixels::Xrgb32;
    picture.rows = words.constBits();
    return EncodePng(picture);
}
