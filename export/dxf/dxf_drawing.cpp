#include "export/dxf/dxf_drawing.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "export/dxf/dxf_document_frame.h"
#include "export/dxf/dxf_group_writer.h"
#include "export/dxf/dxf_text_codes.h"

namespace gridwright::dxf {
namespace {

// Longest piece of a text in one group, as AutoCAD writes MTEXT.
constexpr std::size_t kTextChunk = 250;

// Symbol-table names compare without regard to the case of ASCII letters.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// The spelling the table holds for `name`, adding it when it is new.
const std::string& InternLayer(std::vector<std::string>& layers, std::string name) {
  for (const auto& layer : layers)
    if (SameName(layer, name)) return layer;
  layers.push_back(std::move(name));
  return layers.back();
}

// A text style defined again under the same name takes its latest font, as a second
// "-style" redefines it.
void DefineStyle(std::vector<DxfTextStyle>& styles, DxfTextStyle style) {
  for (auto& existing : styles)
    if (SameName(existing.name, style.name)) {
      existing.font = std::move(style.font);
      return;
    }
  styles.push_back(std::move(style));
}

std::string ReasonText(int error) { return std::system_category().message(error); }

}  // namespace

struct DxfDrawing::State {
  std::filesystem::path path;
  std::filesystem::path partPath;
  std::FILE* file = nullptr;
  bool begun = false;
  DxfGroupWriter writer;
  DxfFrame frame;
  std::string entities;
  std::string layer = "0";       // current layer, as the file spells it
  std::string lastStyle;         // the last style asked for (UTF-8) ...
  std::string lastStyleEncoded;  // ... and its name in the file
  bool anyEntity = false;
  bool failed = false;

  void Include(double x, double y) {
    if (!anyEntity) {
      frame.minX = frame.maxX = x;
      frame.minY = frame.maxY = y;
      anyEntity = true;
    }
    frame.minX = std::min(frame.minX, x);
    frame.maxX = std::max(frame.maxX, x);
    frame.minY = std::min(frame.minY, y);
    frame.maxY = std::max(frame.maxY, y);
  }

  const std::string& StyleName(const std::string& style) {
    if (style != lastStyle || lastStyleEncoded.empty()) {
      lastStyle = style;
      lastStyleEncoded = EncodeGroupName(style);
      // A style the preamble did not define still needs its table entry.
      bool known = false;
      for (const auto& s : frame.styles) known = known || SameName(s.name, lastStyleEncoded);
      if (!known) frame.styles.push_back({lastStyleEncoded, "txt"});
    }
    return lastStyleEncoded;
  }

  void EntityStart(const char* type, const char* subclass) {
    writer.entity(type);
    writer.dxfString(100, "AcDbEntity");
    writer.dxfString(8, layer);
    writer.dxfString(100, subclass);
  }

  void CloseFile() {
    if (file != nullptr) std::fclose(file);
    file = nullptr;
  }
};

DxfDrawing::DxfDrawing(std::filesystem::path path) : state_(std::make_unique<State>()) {
  state_->path = std::move(path);
  state_->partPath = state_->path;
  state_->partPath += ".part";
}

DxfDrawing::~DxfDrawing() {
  // An unfinished file must not stay behind.
  if (state_->file != nullptr) {
    state_->CloseFile();
    std::error_code ignored;
    std::filesystem::remove(state_->partPath, ignored);
  }
}

void DxfDrawing::Begin(const engine::DrawingPreamble& preamble) {
  State& s = *state_;
  // Open now, so that a folder that cannot take the file stops the run before its long part.
  s.file = std::fopen(s.partPath.c_str(), "wb");
  if (s.file == nullptr) {
    s.failed = true;
    throw DxfWriteError("DXF ファイルを作成できません: " + s.path.string() + " (" + ReasonText(errno) + ")");
  }
  s.begun = true;
  s.entities.clear();
  s.writer.SetTarget(&s.entities);

  s.frame = DxfFrame{};
  s.frame.layers.push_back("0");
  s.frame.currentLayer = InternLayer(s.frame.layers, EncodeGroupName(preamble.textLayer));
  InternLayer(s.frame.layers, EncodeGroupName(preamble.lineLayer));
  DefineStyle(s.frame.styles, {EncodeGroupName(preamble.horizontalTextStyle),
                               EncodeGroupName(preamble.font)});
  DefineStyle(s.frame.styles, {EncodeGroupName(preamble.verticalTextStyle),
                               EncodeGroupName("@" + preamble.font)});
  s.frame.currentTextStyle = s.frame.styles.front().name;
  bool hasStandard = false;
  for (const auto& style : s.frame.styles) hasStandard = hasStandard || SameName(style.name, "Standard");
  if (!hasStandard) s.frame.styles.push_back({"Standard", "txt"});

  s.frame.sheetWidth = preamble.width;
  s.frame.sheetHeight = preamble.height;
  s.anyEntity = false;
  s.Include(0, 0);
  s.Include(preamble.width, -static_cast<double>(preamble.height));
  s.layer.assign(1, '0');  // not = "0": GCC 12 warns falsely of overlapping copies there
  s.lastStyle.clear();
  s.lastStyleEncoded.clear();
}

void DxfDrawing::SwitchLayer(std::string_view layer) {
  // An empty answer to "-LAYER S" leaves the current layer as it was.
  if (layer.empty()) return;
  state_->layer = InternLayer(state_->frame.layers, EncodeGroupName(layer));
}

void DxfDrawing::Line(float x1, float y1, float x2, float y2) {
  State& s = *state_;
  s.EntityStart("LINE", "AcDbLine");
  s.writer.coord(10, x1, -y1);
  s.writer.coord(11, x2, -y2);
  s.Include(x1, -y1);
  s.Include(x2, -y2);
}

void DxfDrawing::Text(const engine::MultilineText& text) {
  State& s = *state_;
  const std::string& style = s.StyleName(text.style);
  s.EntityStart("MTEXT", "AcDbMText");
  s.writer.coord(10, text.x, -text.y);
  s.writer.dxfReal(40, text.height);
  s.writer.dxfReal(41, text.width);
  s.writer.dxfInt(71, MTextAttachmentPoint(text.justification));
  s.writer.dxfInt(72, 1);  // left to right
  const std::string content = EncodeGroupText(text.text, true);
  const auto chunks = SplitIntoChunks(content, kTextChunk);
  for (std::size_t i = 0; i + 1 < chunks.size(); ++i) s.writer.Text(3, chunks[i]);
  s.writer.Text(1, chunks.back());
  s.writer.dxfString(7, style);
  s.writer.dxfReal(50, static_cast<double>(text.angle));
  s.writer.dxfInt(73, 1);  // "at least"
  s.writer.dxfReal(44, LineSpacingFactor(text.lineSpacingFactor));
  s.Include(text.x, -text.y);
}

void DxfDrawing::Text(const engine::SingleLineText& text) {
  State& s = *state_;
  const std::string& style = s.StyleName(text.style);
  const TextAlignment alignment = TextAlignmentFor(text.justification);
  s.EntityStart("TEXT", "AcDbText");
  // With a justification the second alignment point places the text; the first is the one
  // CAD programs work out again from it.
  s.writer.coord(10, text.x, -text.y);
  s.writer.dxfReal(40, text.height);
  s.writer.dxfString(1, EncodeGroupText(text.text, false));
  s.writer.dxfReal(50, static_cast<double>(text.angle));
  s.writer.dxfString(7, style);
  if (alignment.horizontal != 0) s.writer.dxfInt(72, alignment.horizontal);
  if (!alignment.IsDefault()) s.writer.coord(11, text.x, -text.y);
  s.writer.dxfString(100, "AcDbText");
  if (alignment.vertical != 0) s.writer.dxfInt(73, alignment.vertical);
  s.Include(text.x, -text.y);
}

void DxfDrawing::End() {
  State& s = *state_;
  if (!s.begun || s.file == nullptr) return;
  s.frame.currentLayer = s.layer;
  const std::string tail = FrameTail(s.writer);
  const std::string head = FrameHead(s.writer, s.frame);
  bool written = true;
  const std::string* parts[] = {&head, &s.entities, &tail};
  for (const std::string* part : parts)
    written = written && std::fwrite(part->data(), 1, part->size(), s.file) == part->size();
  int error = errno;
  if (std::fclose(s.file) != 0 && written) {
    written = false;
    error = errno;
  }
  s.file = nullptr;
  s.entities = std::string();
  std::error_code renameError;
  if (written) std::filesystem::rename(s.partPath, s.path, renameError);
  if (!written || renameError) {
    std::error_code ignored;
    std::filesystem::remove(s.partPath, ignored);
    s.failed = true;
    throw DxfWriteError("DXF ファイルを書き込めません: " + s.path.string() + " (" +
                        (renameError ? renameError.message() : ReasonText(error)) + ")");
  }
}

bool DxfDrawing::failed() const { return state_->failed; }

}  // namespace gridwright::dxf
