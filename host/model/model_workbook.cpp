/*
 * Hands out the sheets of a stored workbook by name, building each worksheet object at its first
 * request and returning that same object afterwards.
 */
#include "host/model/model_workbook.h"

namespace gridwright::host {

ModelWorkbook::ModelWorkbook(std::unique_ptr<model::Workbook> book) : book_(std::move(book)) {
  // Empty slots, one per stored sheet, so that index i means the same sheet in both vectors.
  sheets_.resize(book_->sheets.size());
}

std::vector<std::string> ModelWorkbook::SheetNames() const {
  std::vector<std::string> names;
  names.reserve(book_->sheets.size());
  for (const model::Sheet& sheet : book_->sheets) names.push_back(sheet.nameUtf8);
  return names;
}

Worksheet& ModelWorkbook::Worksheets(std::string_view name) {
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    if (book_->sheets[i].nameUtf8 != name) continue;
    if (!sheets_[i]) sheets_[i] = std::make_unique<ModelWorksheet>(*book_, book_->sheets[i]);
    return *sheets_[i];
  }
  throw UnknownSheet(std::string(name));
}

}  // namespace gridwright::host
