/*
 * Byte-level helpers for scanning format text; case is folded for ASCII letters alone, so the
 * bytes of multi-byte characters compare as they are.
 */
#include "engine/format/pattern_text.h"

namespace gridwright::engine {

std::size_t CodePointLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // A stray continuation byte (0x80 to 0xBF) counts as one byte, so a scan still advances on
    // malformed text.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (i + length > text.size()) length = text.size() - i;
    return length;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `lowerPrefix` must already be lower case, since only `text` is folded.
bool StartsWithCaseless(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t k = 0; k < lowerPrefix.size(); ++k) {
        if (LowerAscii(text[k]) != lowerPrefix[k]) return false;
    }
    return true;
}

std::size_t LetterRunLength(std::string_view text, std::size_t i) {
    const char letter = LowerAscii(text[i]);
    std::size_t end = i;
    while (end < text.size() && LowerAscii(text[end]) == letter) ++end;
    return end - i;
}

}  // namespace gridwright::engine
