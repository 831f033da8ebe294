#include "host/conversion_reshape.h"

namespace gridwright::host {

void ReshapeForConversion(Worksheet& sheet) {
  sheet.DeleteColumns(kMaxColumns, kMaxColumns);
  sheet.DeleteRows(kMaxRows, kMaxRows);
  sheet.InsertRows(1, 1);
  sheet.SetRowHeight(1, 0);
  sheet.InsertColumns(1, 1);
  sheet.SetColumnWidth(1, 0);
}

}  // namespace gridwright::host
