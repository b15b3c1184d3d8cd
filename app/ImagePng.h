// A Qt image as the bytes of a PNG file, through the tool's own threaded PNG writer.
#pragma once

#include <string>

class QImage;

// RGB, or RGBA when some pixel of the image is not opaque; empty for an empty image.
std::string ImagePng(const QImage& image);
