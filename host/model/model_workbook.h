// A workbook answered from its model: the sheets as ModelWorksheet, each made once, so that
// a sheet reshaped through Worksheets(name) stays reshaped.
#pragma once

#include <memory>
#include <vector>

#include "host/model/model_worksheet.h"
#include "host/workbook.h"
#include "host/model/workbook_model.h"

namespace gridwright::host {

class ModelWorkbook final : public Workbook {
 public:
  // `book` must be finalized.
  explicit ModelWorkbook(std::unique_ptr<model::Workbook> book);

  std::vector<std::string> SheetNames() const override;
  Worksheet& Worksheets(std::string_view name) override;
  int DateSystem() const override { return book_->date1904 ? 1904 : 1900; }

 private:
  std::unique_ptr<model::Workbook> book_;
  // Made on first use: each holds a row index of the whole sheet height.
  std::vector<std::unique_ptr<ModelWorksheet>> sheets_;
};

}  // namespace gridwright::host
