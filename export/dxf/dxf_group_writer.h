// dxflib's group writer, writing into memory instead of its own file stream, with numbers in
// their shortest exact form.
#pragma once

#include <dl_writer_ascii.h>

#include <string>
#include <string_view>

namespace gridwright::dxf {

class DxfGroupWriter final : public DL_WriterA {
 public:
  DxfGroupWriter();

  // Where the following groups go; the handle counter runs on across targets.
  void SetTarget(std::string* out) { out_ = out; }
  unsigned long NextHandle() const { return m_handle; }

  void dxfReal(int gc, double value) const override;
  void dxfInt(int gc, int value) const override;
  void dxfHex(int gc, int value) const override;
  void dxfString(int gc, const char* value) const override;
  void dxfString(int gc, const std::string& value) const override;
  // A string group without a copy into a std::string first.
  void Text(int gc, std::string_view value) const;

 private:
  void GroupCode(int gc) const;
  std::string* out_ = nullptr;
};

}  // namespace gridwright::dxf
