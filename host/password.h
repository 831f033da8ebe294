// A password typed by the user to open an encrypted workbook, and the callback that asks for
// one. A password is held only while the open needs it: its bytes are wiped when it goes, it
// is never copied into settings, logs, dumps or messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace gridwright::host {

class Password {
 public:
  Password() = default;
  explicit Password(std::string_view utf8);
  Password(Password&& other) noexcept;
  Password& operator=(Password&& other) noexcept;
  Password(const Password&) = delete;
  Password& operator=(const Password&) = delete;
  ~Password();

  std::string_view utf8() const { return {bytes_.data(), bytes_.size()}; }

 private:
  std::vector<char> bytes_;  // moved by pointer, never left behind in a small-string buffer
};

// A password as the UTF-16LE bytes the key derivations hash, wiped when it goes.
class Utf16Password {
 public:
  explicit Utf16Password(std::string_view utf8);
  Utf16Password(const Utf16Password&) = delete;
  Utf16Password& operator=(const Utf16Password&) = delete;
  ~Utf16Password();
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Overwrites memory that held a secret, in a way the compiler keeps.
void WipeSecret(void* data, std::size_t size);

// Asked when a workbook is encrypted with a password other than Excel's default one.
// `previousWasWrong` is true when the last answer did not open it. Returns the password, or
// nothing when the user gives up.
using PasswordSource = std::function<std::optional<Password>(bool previousWasWrong)>;

}  // namespace gridwright::host
