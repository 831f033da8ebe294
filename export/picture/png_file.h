// Writes an image as a PNG file, made for drawings: rows unfiltered and deflated at a light
// level, the image cut into bands that are compressed side by side and joined into one
// stream. A large sheet's picture is written several times faster than by a general encoder,
// at a similar size (mostly white rows compress well).
#pragma once

#include <filesystem>

class QImage;

namespace gridwright::picture {

// Returns false when the file cannot be written.
bool WritePngFile(const QImage& image, const std::filesystem::path& path);

}  // namespace gridwright::picture
