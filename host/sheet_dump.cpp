#include "host/sheet_dump.h"

#include <array>
#include <bit>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>

#include "host/model/model_worksheet.h"
#include "platform/cp932.h"

namespace gridwright::host {
namespace {

// A JSON text built piece by piece. The dump of a large sheet runs to hundreds of megabytes:
// the pieces are copied inline with their length known, and numbers are written by
// std::to_chars (the digits of printf, without its locale and multi-precision machinery).
class Json {
 public:
  Json() = default;
  Json(const Json&) = delete;  // at_ and end_ point into storage_
  Json& operator=(const Json&) = delete;

  std::string_view view() const { return {storage_.data(), static_cast<std::size_t>(at_ - storage_.data())}; }
  void clear() { at_ = storage_.data(); }

  template <std::size_t N>
  void Put(const char (&literal)[N]) {
    Put(std::string_view(literal, N - 1));
  }
  void Put(std::string_view text) {
    Room(text.size());
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  void Bool(bool value) { value ? Put("true") : Put("false"); }
  void Put(std::int32_t value) {
    Room(12);
    at_ = std::to_chars(at_, at_ + 12, value).ptr;
  }
  // printf's "%.{precision}g".
  void Put(double value, int precision) {
    Room(40);
    at_ = std::to_chars(at_, at_ + 40, value, std::chars_format::general, precision).ptr;
  }

  void String(std::string_view utf8) {
    Put("\"");
    std::size_t plain = 0;  // the first character not yet written
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      const auto ch = static_cast<unsigned char>(utf8[i]);
      if (ch >= 0x20 && ch != '"' && ch != '\\') continue;
      Put(utf8.substr(plain, i - plain));
      plain = i + 1;
      switch (ch) {
        case '"': Put("\\\""); break;
        case '\\': Put("\\\\"); break;
        case '\n': Put("\\n"); break;
        case '\r': Put("\\r"); break;
        case '\t': Put("\\t"); break;
        default: {
          static constexpr char kHex[] = "0123456789abcdef";
          const char escape[] = {'\\', 'u', '0', '0', kHex[ch >> 4], kHex[ch & 0xF]};
          Put(std::string_view(escape, sizeof escape));
        }
      }
    }
    Put(utf8.substr(plain));
    Put("\"");
  }

  // UTF-16 text as a JSON string; a short ASCII one (every number's text, most codes)
  // without a conversion.
  void String(std::u16string_view utf16) {
    char ascii[48];
    if (utf16.size() <= sizeof ascii && std::all_of(utf16.begin(), utf16.end(), [](char16_t c) { return c < 0x80; })) {
      std::transform(utf16.begin(), utf16.end(), ascii, [](char16_t c) { return static_cast<char>(c); });
      String(std::string_view(ascii, utf16.size()));
    } else {
      utf8_.clear();
      platform::AppendUtf8(utf16, utf8_);
      String(utf8_);
    }
  }

  // The whole value of a double (a row height, a column width): 15 significant digits.
  void Number(double value) { Put(value, 15); }
  // A single-precision answer (a font size) with the digits a single holds, so 12.35 stays 12.35.
  void Number(float value) { Put(static_cast<double>(value), 7); }

 private:
  // Makes room for `size` more bytes at at_.
  void Room(std::size_t size) {
    if (static_cast<std::size_t>(end_ - at_) < size) Grow(size);
  }
  [[gnu::noinline]] void Grow(std::size_t size) {
    const auto used = static_cast<std::size_t>(at_ - storage_.data());
    storage_.resize(std::max(2 * storage_.size(), used + size + 4096));
    at_ = storage_.data() + used;
    end_ = storage_.data() + storage_.size();
  }

  std::string storage_;  // the text runs from its start to at_
  std::string utf8_;     // a text being converted
  char* at_ = storage_.data();
  char* end_ = at_;
};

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

// The names of Borders(5) ... Borders(10).
constexpr std::string_view kEdgeNames[] = {"diagonalDown", "diagonalUp", "left", "top", "bottom", "right"};

// A sheet has few distinct sets of answers from "horizontal" to "numberFormat", and few
// distinct fonts: each one's text is made once and copied after. Keys are compared in full,
// so a slot only ever gives the text of exactly the answers it was made from.
template <typename Key, std::size_t Slots>
class TextCache {
 public:
  template <typename Format>
  std::string_view TextOf(const Key& key, Format format) {
    Slot& slot = slots_[key.Hash() % Slots];
    if (!slot.used || !(slot.key == key)) {
      slot.used = true;
      slot.key = key;
      slot.key.Own();
      slot.text.clear();
      format(slot.key, slot.text);
    }
    return slot.text.view();
  }

 private:
  struct Slot {
    bool used = false;
    Key key;
    Json text;
  };
  std::array<Slot, Slots> slots_;
};

std::uint64_t Mix(std::uint64_t hash, std::uint32_t value) { return (hash ^ value) * 0x100000001b3u; }

struct LayoutKey {
  // horizontal, vertical, orientation, (style, weight) per edge, wrap, indent, shrink
  std::array<std::int32_t, 18> numbers{};
  std::string_view numberFormat;           // the model's text, or `ownFormat` once kept
  std::string ownFormat;

  bool operator==(const LayoutKey& other) const { return numbers == other.numbers && numberFormat == other.numberFormat; }
  void Own() {
    ownFormat.assign(numberFormat);
    numberFormat = ownFormat;
  }
  // Where the text is kept: the numbers weighed independently (one multiplication chain per
  // cell would cost as much as the rest of the line) and the format by where the model holds it.
  std::uint64_t Hash() const {
    static constexpr std::array<std::uint64_t, 18> kWeights{
        0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u, 0xD6E8FEB86659FD93u, 0xFF51AFD7ED558CCDu,
        0xC4CEB9FE1A85EC53u, 0x94D049BB133111EBu, 0xBF58476D1CE4E5B9u, 0x2545F4914F6CDD1Du, 0x9FB21C651E98DF25u,
        0xD1B54A32D192ED03u, 0xAEF17502108EF2D9u, 0xDB4F0B9175AE2165u, 0x8CB92BA72F3D8DD7u, 0xB492B66FBE98F273u,
        0x9E6C63D0676A9A99u, 0xE7037ED1A0B428DBu, 0x8EBC6AF09C88C6E3u};
    std::uint64_t hash = reinterpret_cast<std::uintptr_t>(numberFormat.data()) * 0xF1357AEA2E62A9C5u;
    for (std::size_t i = 0; i < numbers.size(); ++i) hash += static_cast<std::uint32_t>(numbers[i]) * kWeights[i];
    return hash ^ (hash >> 29);
  }
};

struct FontKey {
  CharacterFont font;
  bool operator==(const FontKey& other) const { return font.SameAs(other.font); }
  void Own() {}
  std::uint64_t Hash() const {
    std::uint64_t hash = Mix(0xcbf29ce484222325u, std::bit_cast<std::uint32_t>(font.size));
    hash = Mix(hash, static_cast<std::uint32_t>(font.color));
    hash = Mix(hash, static_cast<std::uint32_t>(font.underline));
    hash = Mix(hash, (font.superscript ? 1u : 0u) | (font.subscript ? 2u : 0u) | (font.bold ? 4u : 0u) |
                         (font.italic ? 8u : 0u));
    hash = Mix(hash, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(font.name.data())));
    return hash ^ (hash >> 31);
  }
};

class CellDumper {
 public:
  explicit CellDumper(const Worksheet& sheet) : sheet_(sheet) {}

  void Dump(std::int32_t row, std::int32_t column, Json& out) {
    const CellValue value = sheet_.Value(row, column);
    out.Put("{\"row\":");
    out.Put(row);
    out.Put(",\"column\":");
    out.Put(column);
    out.Put(",\"kind\":\"");
    out.Put(std::string_view(KindName(value.kind)));
    out.Put("\",\"value\":");
    // The value's text: a text cell's own, else the host's text of the value.
    std::u16string_view text;
    std::u16string valueText;
    if (value.kind == ValueKind::Error) {
      out.String(ErrorName(value.errorCode));
      out.Put(",\"errorCode\":");
      out.Put(std::int32_t{value.errorCode});
    } else {
      if (value.kind == ValueKind::Text) {
        text = value.text;
      } else if (value.kind != ValueKind::Empty) {
        valueText = sheet_.ValueText(row, column);
        text = valueText;
      }
      out.String(text);
    }
    out.Put(",\"merged\":");
    out.Bool(sheet_.MergeCells(row, column));
    out.Put(",\"mergeArea\":\"");
    out.Put(sheet_.MergeAreaAddress(row, column).view());
    out.Put("\"");
    out.Put(LayoutText(row, column));
    out.Put(",\"fonts\":[");
    // Consecutive characters with the same font make one run; a cell without text still has
    // the font of its first character. Only a text has fonts of its own: every other value has
    // one font throughout.
    const std::int32_t length = std::max<std::int32_t>(1, static_cast<std::int32_t>(text.size()));
    CharacterFont current = sheet_.CharacterFontAt(row, column, 1);
    std::int32_t from = 1;
    std::int32_t to = value.kind == ValueKind::Text ? sheet_.SameFontUntil(row, column, 1, length) : length;
    while (to < length) {
      const CharacterFont next = sheet_.CharacterFontAt(row, column, to + 1);
      if (!next.SameAs(current)) {
        FontRun(current, from, to, out);
        current = next;
        from = to + 1;
      }
      to = sheet_.SameFontUntil(row, column, to + 1, length);
    }
    FontRun(current, from, to, out);
    out.Put("],\"interior\":");
    const CellInterior interior = sheet_.Interior(row, column);
    if (interior.filled) {
      out.Put(interior.color);
    } else {
      out.Put("null");
    }
    out.Put("}\n");
  }

 private:
  std::string_view LayoutText(std::int32_t row, std::int32_t column) {
    LayoutKey& key = layoutKey_;
    key.numbers[0] = sheet_.HorizontalAlignment(row, column);
    key.numbers[1] = sheet_.VerticalAlignment(row, column);
    key.numbers[2] = sheet_.Orientation(row, column);
    const Worksheet::BorderAnswers borders = sheet_.Borders(row, column);
    for (std::size_t k = 0; k < borders.size(); ++k) {
      key.numbers[3 + 2 * k] = borders[k].lineStyle;
      key.numbers[4 + 2 * k] = borders[k].weight;
    }
    key.numbers[15] = sheet_.WrapText(row, column) ? 1 : 0;
    key.numbers[16] = sheet_.IndentLevel(row, column);
    key.numbers[17] = sheet_.ShrinkToFit(row, column) ? 1 : 0;
    key.numberFormat = sheet_.NumberFormatLocal(row, column);
    return layouts_.TextOf(key, [](const LayoutKey& k, Json& out) {
      out.Put(",\"horizontal\":");
      out.Put(k.numbers[0]);
      out.Put(",\"vertical\":");
      out.Put(k.numbers[1]);
      out.Put(",\"orientation\":");
      out.Put(k.numbers[2]);
      out.Put(",\"borders\":{");
      for (std::size_t e = 0; e < std::size(kEdgeNames); ++e) {
        if (e != 0) out.Put(",");
        out.Put("\"");
        out.Put(kEdgeNames[e]);
        out.Put("\":[");
        out.Put(k.numbers[3 + 2 * e]);
        out.Put(",");
        out.Put(k.numbers[4 + 2 * e]);
        out.Put("]");
      }
      out.Put("},\"numberFormat\":");
      out.String(k.numberFormat);
      out.Put(",\"wrap\":");
      out.Bool(k.numbers[15] != 0);
      out.Put(",\"indent\":");
      out.Put(k.numbers[16]);
      out.Put(",\"shrink\":");
      out.Bool(k.numbers[17] != 0);
    });
  }

  // One run of the "fonts" list.
  void FontRun(const CharacterFont& font, std::int32_t from, std::int32_t to, Json& out) {
    if (from != 1) out.Put(",");
    out.Put("{\"from\":");
    out.Put(from);
    out.Put(",\"to\":");
    out.Put(to);
    out.Put(FontText(font));
  }

  // A run's text after its "to".
  std::string_view FontText(const CharacterFont& font) {
    return fonts_.TextOf(FontKey{font}, [](const FontKey& k, Json& out) {
      out.Put(",\"size\":");
      out.Number(k.font.size);
      out.Put(",\"color\":");
      out.Put(k.font.color);
      out.Put(",\"superscript\":");
      out.Bool(k.font.superscript);
      out.Put(",\"subscript\":");
      out.Bool(k.font.subscript);
      out.Put(",\"underline\":");
      out.Put(k.font.underline);
      out.Put(",\"bold\":");
      out.Bool(k.font.bold);
      out.Put(",\"italic\":");
      out.Bool(k.font.italic);
      out.Put(",\"name\":");
      out.String(k.font.name);
      out.Put("}");
    });
  }

  const Worksheet& sheet_;
  LayoutKey layoutKey_;
  TextCache<LayoutKey, 256> layouts_;
  TextCache<FontKey, 64> fonts_;
};

}  // namespace

CellArea UsedArea(const Worksheet& sheet) {
  if (const auto* model = dynamic_cast<const ModelWorksheet*>(&sheet)) return model->UsedArea();
  return {1, 1, 1, 1};
}

void DumpSheet(const Worksheet& sheet, const CellArea& area, bool prepared, std::ostream& out) {
  // The lines gather in one buffer that goes to the stream in pieces of this size.
  constexpr std::size_t kPiece = 1 << 18;
  Json json;
  const auto hand = [&] {
    out.write(json.view().data(), static_cast<std::streamsize>(json.view().size()));
    json.clear();
  };
  json.Put("{\"sheet\":");
  json.String(sheet.Name());
  json.Put(",\"prepared\":");
  json.Bool(prepared);
  json.Put(",\"range\":");
  json.String(R1C1Address(area).view());
  json.Put("}\n");
  auto dumper = std::make_unique<CellDumper>(sheet);
  for (std::int32_t row = area.firstRow; row <= area.lastRow; ++row) {
    for (std::int32_t column = area.firstColumn; column <= area.lastColumn; ++column) {
      dumper->Dump(row, column, json);
      if (json.view().size() >= kPiece) hand();
    }
  }
  json.Put("{\"rowHeights\":{\"from\":");
  json.Put(area.firstRow);
  json.Put(",\"values\":[");
  for (std::int32_t row = area.firstRow; row <= area.lastRow; ++row) {
    if (row != area.firstRow) json.Put(",");
    json.Number(sheet.RowHeight(row));
    if (json.view().size() >= kPiece) hand();
  }
  json.Put("]}}\n{\"columnWidths\":{\"from\":");
  json.Put(area.firstColumn);
  json.Put(",\"values\":[");
  for (std::int32_t column = area.firstColumn; column <= area.lastColumn; ++column) {
    if (column != area.firstColumn) json.Put(",");
    json.Number(sheet.ColumnWidth(column));
  }
  json.Put("],\"pixels\":[");
  for (std::int32_t column = area.firstColumn; column <= area.lastColumn; ++column) {
    if (column != area.firstColumn) json.Put(",");
    json.Put(sheet.ColumnPixelWidth(column));
  }
  json.Put("]}}\n");
  hand();
}

}  // namespace gridwright::host
