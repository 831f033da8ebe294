#include "host/password.h"

#include <cstring>

namespace gridwright::host {

void WipeSecret(void* data, std::size_t size) {
  if (data != nullptr && size > 0) explicit_bzero(data, size);
}

Password::Password(std::string_view utf8) : bytes_(utf8.begin(), utf8.end()) {}

Password::Password(Password&& other) noexcept : bytes_(std::move(other.bytes_)) { other.bytes_.clear(); }

Password& Password::operator=(Password&& other) noexcept {
  if (this != &other) {
    WipeSecret(bytes_.data(), bytes_.size());
    bytes_ = std::move(other.bytes_);
    other.bytes_.clear();
  }
  return *this;
}

Password::~Password() { WipeSecret(bytes_.data(), bytes_.size()); }

}  // namespace gridwright::host
