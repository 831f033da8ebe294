#include "host/sheet_dump.h"

#include <cstdio>
#include <string>

#include "host/model/model_worksheet.h"
#include "platform/cp932.h"

namespace gridwright::host {
namespace {

void JsonString(std::string_view utf8, std::string& out) {
  out.push_back('"');
  for (unsigned char ch : utf8) {
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (ch < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", ch);
          out += buffer;
        } else {
          out.push_back(static_cast<char>(ch));
        }
    }
  }
  out.push_back('"');
}

void JsonNumber(double value, std::string& out) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  out += buffer;
}

// A single-precision answer (a font size) with the digits a single holds, so 12.35 stays 12.35.
void JsonNumber(float value, std::string& out) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  out += buffer;
}

const char* KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Empty: return "empty";
    case ValueKind::Number: return "number";
    case ValueKind::Date: return "date";
    case ValueKind::Text: return "text";
    case ValueKind::Boolean: return "boolean";
    case ValueKind::Error: return "error";
  }
  return "empty";
}

const char* ErrorName(std::uint8_t code) {
  switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    default: return "#ERROR";
  }
}

bool SameFont(const CharacterFont& a, const CharacterFont& b) {
  return a.size == b.size && a.color == b.color && a.superscript == b.superscript && a.subscript == b.subscript &&
         a.underline == b.underline;
}

// Appends the pieces one after the other (GCC 12 warns wrongly on chains of string +).
template <typename... Pieces>
void Append(std::string& out, const Pieces&... pieces) {
  (out.append(pieces), ...);
}

void FontRun(const CharacterFont& font, std::int32_t from, std::int32_t to, std::string& out) {
  Append(out, "{\"from\":", std::to_string(from), ",\"to\":", std::to_string(to), ",\"size\":");
  JsonNumber(font.size, out);
  Append(out, ",\"color\":", std::to_string(font.color));
  out += font.superscript ? ",\"superscript\":true" : ",\"superscript\":false";
  out += font.subscript ? ",\"subscript\":true" : ",\"subscript\":false";
  Append(out, ",\"underline\":", std::to_string(font.underline), "}");
}

void DumpCell(const Worksheet& sheet, std::int32_t row, std::int32_t column, std::string& out) {
  static constexpr struct {
    const char* name;
    std::int32_t index;
  } kEdges[] = {{"diagonalDown", kDiagonalDown}, {"diagonalUp", kDiagonalUp}, {"left", kEdgeLeft},
                {"top", kEdgeTop},               {"bottom", kEdgeBottom},   {"right", kEdgeRight}};
  const CellValue value = sheet.Value(row, column);
  Append(out, "{\"row\":", std::to_string(row), ",\"column\":", std::to_string(column), ",\"kind\":\"",
         KindName(value.kind), "\",\"value\":");
  std::u16string text;
  if (value.kind == ValueKind::Error) {
    JsonString(ErrorName(value.errorCode), out);
    Append(out, ",\"errorCode\":", std::to_string(value.errorCode));
  } else {
    text = sheet.ValueText(row, column);
    JsonString(platform::ToUtf8(text), out);
  }
  out += ",\"merged\":";
  out += sheet.MergeCells(row, column) ? "true" : "false";
  out += ",\"mergeArea\":";
  JsonString(sheet.MergeAreaAddress(row, column).view(), out);
  Append(out, ",\"horizontal\":", std::to_string(sheet.HorizontalAlignment(row, column)));
  Append(out, ",\"vertical\":", std::to_string(sheet.VerticalAlignment(row, column)));
  Append(out, ",\"orientation\":", std::to_string(sheet.Orientation(row, column)));
  out += ",\"borders\":{";
  bool first = true;
  for (const auto& edge : kEdges) {
    if (!first) out += ",";
    first = false;
    Append(out, "\"", edge.name, "\":[", std::to_string(sheet.BorderLineStyle(row, column, edge.index)), ",",
           std::to_string(sheet.BorderWeight(row, column, edge.index)), "]");
  }
  out += "},\"numberFormat\":";
  JsonString(sheet.NumberFormatLocal(row, column), out);
  out += ",\"fonts\":[";
  // Consecutive characters with the same font make one run; a cell without text still has
  // the font of its first character.
  const std::int32_t length = std::max<std::int32_t>(1, static_cast<std::int32_t>(text.size()));
  CharacterFont current = sheet.CharacterFontAt(row, column, 1);
  std::int32_t from = 1;
  bool firstRun = true;
  for (std::int32_t k = 2; k <= length + 1; ++k) {
    const bool end = k > length;
    const CharacterFont next = end ? current : sheet.CharacterFontAt(row, column, k);
    if (end || !SameFont(next, current)) {
      if (!firstRun) out += ",";
      firstRun = false;
      FontRun(current, from, k - 1, out);
      current = next;
      from = k;
    }
  }
  out += "],\"interior\":";
  const CellInterior interior = sheet.Interior(row, column);
  out += interior.filled ? std::to_string(interior.color) : "null";
  out += "}\n";
}

}  // namespace

CellArea UsedArea(const Worksheet& sheet) {
  if (const auto* model = dynamic_cast<const ModelWorksheet*>(&sheet)) return model->UsedArea();
  return {1, 1, 1, 1};
}

void DumpSheet(const Worksheet& sheet, const CellArea& area, bool prepared, std::ostream& out) {
  std::string line = "{\"sheet\":";
  JsonString(sheet.Name(), line);
  line += ",\"prepared\":";
  line += prepared ? "true" : "false";
  line += ",\"range\":";
  JsonString(R1C1Address(area).view(), line);
  line += "}\n";
  out << line;
  for (std::int32_t row = area.firstRow; row <= area.lastRow; ++row) {
    for (std::int32_t column = area.firstColumn; column <= area.lastColumn; ++column) {
      line.clear();
      DumpCell(sheet, row, column, line);
      out << line;
    }
  }
  line.clear();
  Append(line, "{\"rowHeights\":{\"from\":", std::to_string(area.firstRow), ",\"values\":[");
  for (std::int32_t row = area.firstRow; row <= area.lastRow; ++row) {
    if (row != area.firstRow) line += ",";
    JsonNumber(sheet.RowHeight(row), line);
  }
  Append(line, "]}}\n{\"columnWidths\":{\"from\":", std::to_string(area.firstColumn), ",\"values\":[");
  for (std::int32_t column = area.firstColumn; column <= area.lastColumn; ++column) {
    if (column != area.firstColumn) line += ",";
    JsonNumber(sheet.ColumnWidth(column), line);
  }
  line += "]}}\n";
  out << line;
}

}  // namespace gridwright::host
