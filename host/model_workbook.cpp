/*
 * Presents a finalized model as a host workbook, with one worksheet object per model sheet,
 * created up front in sheet order and looked up by name.
 */
#include "host/model_workbook.h"

namespace gridwright::host {

ModelWorkbook::ModelWorkbook(std::unique_ptr<model::Workbook> book) : book_(std::move(book)) {
  sheets_.reserve(book_->sheets.size());
  for (const model::Sheet& sheet : book_->sheets) sheets_.push_back(std::make_unique<ModelWorksheet>(*book_, sheet));
}

std::vector<std::string> ModelWorkbook::SheetNames() const {
  std::vector<std::string> names;
  names.reserve(book_->sheets.size());
  for (const model::Sheet& sheet : book_->sheets) names.push_back(sheet.nameUtf8);
  return names;
}

Worksheet& ModelWorkbook::Worksheets(std::string_view name) {
  // The first match wins; an unknown name throws, so callers never get a null.
  for (auto& sheet : sheets_)
    if (sheet->Name() == name) return *sheet;
  throw UnknownSheet(std::string(name));
}

}  // namespace gridwright::host
