// The ZIP container of an Office Open XML package, read from bytes in memory with libgsf.
//
// Parts are found by name (case-insensitively, as the packaging rules compare them) and read
// in pieces, never whole: a part's declared size is checked against the package before any
// of it is inflated, so a zip bomb is refused before it costs memory or time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace gridwright::host::xlsx {

// One part being read, front to back.
class PartInput {
 public:
  virtual ~PartInput() = default;
  // Up to `capacity` further bytes into `buffer`; 0 at the end. Throws WorkbookReadError
  // (Corrupt, naming the part) for a damaged or truncated entry.
  virtual std::size_t Read(std::uint8_t* buffer, std::size_t capacity) = 0;
  virtual const std::string& name() const = 0;
};

class Package {
 public:
  // The data must outlive the package. Throws WorkbookReadError (Corrupt) for a damaged ZIP.
  Package(const void* data, std::size_t size);
  ~Package();
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  // A part name without its leading "/" ("xl/workbook.xml").
  bool Has(std::string_view partName) const;
  // Throws WorkbookReadError: Corrupt naming the part when it is missing, or when its declared
  // size is absurd for the package (a zip bomb).
  std::unique_ptr<PartInput> Open(std::string_view partName) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The largest a part may claim to be: beyond either bound the entry is taken for a zip bomb.
inline constexpr std::uint64_t kMaxPartBytes = std::uint64_t{2} << 30;
inline constexpr std::uint64_t kMaxPartRatio = 200;             // declared size / package size
inline constexpr std::uint64_t kPartBytesAlwaysAllowed = 16u << 20;

}  // namespace gridwright::host::xlsx
