/*
 * Collects the date system and the sheet list of a workbook part in one pass. The root element
 * comes first and decides whether anything after it is recorded, so a part with another root
 * yields no sheets and raises no error.
 */
#include "host/xlsx/workbook_part.h"

#include "host/xlsx/xml_part.h"

namespace gridwright::host::xlsx {
namespace {

class WorkbookHandler final : public XmlHandler {
 public:
  explicit WorkbookHandler(WorkbookPart& out) : out_(out) {}
  void Start(const XmlElement& e) override {
    ++depth_;
    if (depth_ == 1) out_.isWorkbook = e.Is(Ns::Main, "workbook");
    if (!out_.isWorkbook || e.ns() != Ns::Main) return;
    if (e.local() == "workbookPr") {
      const std::string value = e.Attribute("date1904");
      out_.date1904 = value == "1" || value == "true";
    } else if (e.local() == "sheet" && depth_ == 3) {
      // Depth 3 is workbook, sheets, sheet. The relationship id is looked up in its own namespace,
      // apart from a plain `id`.
      out_.sheets.push_back({e.Attribute("name"), e.Attribute("id", "", Ns::Relationships), e.Attribute("state", "visible")});
    }
  }
  void End(std::string_view, Ns) override { --depth_; }

 private:
  WorkbookPart& out_;
  int depth_ = 0;
};

}  // namespace

WorkbookPart ReadWorkbookPart(const Package& package, std::string_view partName) {
  WorkbookPart part;
  WorkbookHandler handler(part);
  ParseXmlPart(package, partName, handler);
  return part;
}

}  // namespace gridwright::host::xlsx
