/*
 * Streams the shared-string part into the workbook's strings, one string for each si element. The
 * handler passes everything inside an item to a single reused RichTextReader, and the item's end
 * tag makes that reader store its text.
 */
#include "host/xlsx/shared_strings_part.h"

namespace gridwright::host::xlsx {
namespace {

class SharedStringsHandler final : public XmlHandler {
 public:
  SharedStringsHandler(RunFonts& fonts, model::Workbook& book) : text_(fonts), book_(book) {}

  void Start(const XmlElement& e) override {
    if (inItem_) {
      text_.Start(e);
    } else if (e.Is(Ns::Main, "si")) {
      inItem_ = true;
    }
  }
  void End(std::string_view local, Ns ns) override {
    if (!inItem_) return;
    if (ns == Ns::Main && local == "si") {
      // An item without text is stored and counted too; skipping it would shift the number of each
      // later string.
      text_.Finish(book_);
      ++count_;
      inItem_ = false;
    } else {
      text_.End(local, ns);
    }
  }
  void Text(std::string_view text) override {
    if (inItem_) text_.Text(text);
  }
  std::uint32_t count() const { return count_; }

 private:
  RichTextReader text_;
  model::Workbook& book_;
  bool inItem_ = false;
  std::uint32_t count_ = 0;
};

}  // namespace

SharedStrings ReadSharedStrings(const Package& package, std::string_view partName, RunFonts& fonts,
                                model::Workbook& book) {
  SharedStrings table;
  // Taken before parsing adds strings, so that cells can find item n at first + n.
  table.first = static_cast<std::uint32_t>(book.strings.size());
  SharedStringsHandler handler(fonts, book);
  ParseXmlPart(package, partName, handler);
  table.count = handler.count();
  return table;
}

}  // namespace gridwright::host::xlsx
