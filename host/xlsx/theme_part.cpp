/*
 * Overlays the colours of a theme part on the default scheme. While the parser streams the part,
 * opening a slot element inside `clrScheme` selects an array index, and the colour element nested
 * in it fills that index and releases it. Anything outside the scheme, or with an unusable value,
 * leaves the default in place.
 */
#include "host/xlsx/theme_part.h"

#include <charconv>
#include <string>

namespace gridwright::host::xlsx {
namespace {

// Scheme element names in theme-index order.
constexpr std::string_view kSlots[] = {"lt1", "dk1", "lt2", "dk2", "accent1", "accent2",
                                       "accent3", "accent4", "accent5", "accent6", "hlink", "folHlink"};

class ThemeHandler final : public XmlHandler {
 public:
  explicit ThemeHandler(ThemeColors& colors) : colors_(colors) {}

  void Start(const XmlElement& e) override {
    if (e.ns() != Ns::Drawing) return;
    if (e.local() == "clrScheme") {
      ++inScheme_;
      return;
    }
    if (inScheme_ == 0) return;
    // Slots are found by name, so their order in the part does not matter: `lt2` selects index 2
    // wherever it stands.
    for (int i = 0; i < 12; ++i) {
      if (e.local() == kSlots[i]) {
        slot_ = i;
        return;
      }
    }
    if (slot_ < 0) return;
    std::string value;
    if (e.local() == "srgbClr") value = e.Attribute("val");
    else if (e.local() == "sysClr") value = e.Attribute("lastClr");
    else return;
    std::uint32_t rgb = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), rgb, 16);
    // Needs exactly six hex digits: "1F497D" is stored as 0x1F497D, while "FFF" keeps the default.
    if (error == std::errc() && end == value.data() + value.size() && value.size() == 6)
      colors_[static_cast<std::size_t>(slot_)] = rgb;
    slot_ = -1;  // the first colour of a slot counts
  }

  void End(std::string_view local, Ns ns) override {
    if (ns != Ns::Drawing) return;
    if (local == "clrScheme" && inScheme_ > 0) --inScheme_;
    // A slot that closes without a usable colour element must not catch a later one.
    for (const std::string_view slot : kSlots)
      if (local == slot) slot_ = -1;
  }

 private:
  ThemeColors& colors_;
  int inScheme_ = 0;
  int slot_ = -1;
};

}  // namespace

ThemeColors ReadTheme(const Package& package, std::string_view partName) {
  ThemeColors colors = DefaultThemeColors();
  ThemeHandler handler(colors);
  ParseXmlPart(package, partName, handler);
  return colors;
}

}  // namespace gridwright::host::xlsx
