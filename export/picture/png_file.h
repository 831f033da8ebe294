// Writes an image as a PNG file, made for drawings: rows unfiltered and deflated at a light
// level, the image cut into bands that are compressed side by side and joined into one
// stream. A large sheet's picture is written several times faster than by a general encoder,
// at a similar size (mostly white rows compress well).
#pragma once

#include <optional>
#include <string>

class QImage;

namespace gridwright::picture {

// The PNG file's bytes; none when the image cannot be encoded.
std::optional<std::string> EncodePng(const QImage& image);

}  // namespace gridwright::picture
