/*
 * Removes a sheet's last column and row before inserting zero-size first ones, while Limits still
 * names the original edges.
 */
#include "host/conversion_reshape.h"

namespace gridwright::host {

void ReshapeForConversion(Worksheet& sheet) {
  const SheetLimits limits = sheet.Limits();
  sheet.DeleteColumns(limits.columns, limits.columns);
  sheet.DeleteRows(limits.rows, limits.rows);
  sheet.InsertRows(1, 1);
  sheet.SetRowHeight(1, 0);
  sheet.InsertColumns(1, 1);
  sheet.SetColumnWidth(1, 0);
}

}  // namespace gridwright::host
