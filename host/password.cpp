/*
 * Keeps password bytes, as UTF-8 or as UTF-16 with the low byte first, and overwrites them before
 * their memory is released.
 */
#include "host/password.h"

#include <cstring>
#include <string>

#include "platform/cp932.h"

namespace gridwright::host {

void WipeSecret(void* data, std::size_t size) {
  // Unlike memset, explicit_bzero is not optimised away when the memory is freed right afterwards.
  if (data != nullptr && size > 0) explicit_bzero(data, size);
}

Password::Password(std::string_view utf8) : bytes_(utf8.begin(), utf8.end()) {}

Password::Password(Password&& other) noexcept : bytes_(std::move(other.bytes_)) { other.bytes_.clear(); }

Password& Password::operator=(Password&& other) noexcept {
  if (this != &other) {
    // Must come before the move, which may release the old buffer.
    WipeSecret(bytes_.data(), bytes_.size());
    bytes_ = std::move(other.bytes_);
    other.bytes_.clear();
  }
  return *this;
}

Password::~Password() { WipeSecret(bytes_.data(), bytes_.size()); }

Utf16Password::Utf16Password(std::string_view utf8) {
  std::u16string text = platform::ToUtf16(utf8);
  // Reserved in full, so that push_back never reallocates and leaves a partial copy behind.
  bytes_.reserve(text.size() * 2);
  for (char16_t c : text) {
    bytes_.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  WipeSecret(text.data(), text.capacity() * sizeof(char16_t));
}

Utf16Password::~Utf16Password() { WipeSecret(bytes_.data(), bytes_.size()); }

}  // namespace gridwright::host
