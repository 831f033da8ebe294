#include "engine/script_writer.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/script_number_text.h"
#include "platform/cp932.h"

namespace gridwright::engine {
namespace {

using platform::Unrepresentable;

// Code page 932 writes the yen sign as byte 0x5C, which AutoCAD reads as a backslash: inside a
// multiline text's content it would open a format code. Written as the escaped backslash it
// shows as the same glyph.
constexpr std::string_view kYenSign = "\xc2\xa5";
constexpr std::string_view kEscapedBackslash = "\\\\";

void AppendMultilineContent(std::string_view utf8, std::string& out) {
  for (std::size_t yen = utf8.find(kYenSign); yen != std::string_view::npos; yen = utf8.find(kYenSign)) {
    platform::AppendCp932(utf8.substr(0, yen), Unrepresentable::UnicodeEscape, out);
    out.append(kEscapedBackslash);
    utf8.remove_prefix(yen + kYenSign.size());
  }
  platform::AppendCp932(utf8, Unrepresentable::UnicodeEscape, out);
}

}  // namespace

ScriptWriteError::ScriptWriteError(const std::filesystem::path& path, const std::string& reason)
    : std::runtime_error("スクリプトファイルを書き込めません: " + path.string() + " (" + reason + ")"), path_(path) {}

ScriptWriter::ScriptWriter(std::filesystem::path path, const platform::OutputFileOptions& options, ScriptForm form)
    : path_(std::move(path)), form_(form) {
  // The script is written beside its target and replaces it only when complete: a run that
  // fails (an error value, a full disk) leaves the previous script as it was.
  try {
    output_ = std::make_unique<platform::AtomicOutputFile>(path_, options);
  } catch (const platform::OutputFileError& error) {
    throw ScriptWriteError(path_, error.reason());
  }
  file_ = output_->stream();
  line_.reserve(256);
}

ScriptWriter::~ScriptWriter() = default;

void ScriptWriter::Fail(int error) {
  file_ = nullptr;
  output_->Discard();
  throw ScriptWriteError(path_, error != 0 ? std::strerror(error) : "write error");
}

void ScriptWriter::WriteLine() {
  if (file_ == nullptr) throw ScriptWriteError(path_, "the script is already closed");
  line_ += "\r\n";
  errno = 0;
  // The stream is this writer's alone: a line needs none of the locking fwrite does.
  if (fwrite_unlocked(line_.data(), 1, line_.size(), file_) != line_.size()) Fail(errno);
  line_.clear();
}

void ScriptWriter::WritePlain(std::string_view ascii) {
  line_.assign(ascii);
  WriteLine();
}

void ScriptWriter::AppendName(std::string_view utf8) { platform::AppendCp932(utf8, Unrepresentable::QuestionMark, line_); }

void ScriptWriter::AppendNumber(float value) { AppendScriptNumberText(value, line_); }

void ScriptWriter::AppendPoint(float x, float y) {
  AppendNumber(x);
  line_ += ",-";
  AppendNumber(y);
}

void ScriptWriter::Begin(const DrawingPreamble& preamble) {
  if (form_ == ScriptForm::Release2015) WritePlain("TEXTEVAL 0");
  WritePlain("OSNAPCOORD 1");
  line_ = "-layer n ";
  AppendName(preamble.textLayer);
  line_ += " n ";
  AppendName(preamble.lineLayer);
  line_ += ' ';
  WriteLine();

  const auto style = [&](const std::string& name, std::string_view fontPrefix) {
    WritePlain("-style");
    AppendName(name);
    WriteLine();
    line_ = '"';
    line_ += fontPrefix;
    AppendName(preamble.font);
    line_ += '"';
    WriteLine();
    for (int i = 0; i < 5; ++i) WritePlain("");
  };
  style(preamble.horizontalTextStyle, "");
  style(preamble.verticalTextStyle, "@");

  line_ = "ZOOM W 0,0 ";
  AppendPoint(preamble.width, preamble.height);
  WriteLine();
}

void ScriptWriter::Fill(const CellFill& fill) {
  if (!fillsOpen_) {
    // Make (or take) the fill layer and make it current.
    line_ = "-LAYER M ";
    AppendName(fillLayer_);
    line_ += '\r';
    WriteLine();
    fillsOpen_ = true;
  }
  if (fill.color != fillColour_) {
    fillColour_ = fill.color;
    line_ = "CECOLOR RGB:";
    line_ += std::to_string(fill.color & 0xFF);
    line_ += ',';
    line_ += std::to_string((fill.color >> 8) & 0xFF);
    line_ += ',';
    line_ += std::to_string((fill.color >> 16) & 0xFF);
    WriteLine();
  }
  // SOLID takes the corners in the order top left, top right, bottom left, bottom right.
  line_ = "SOLID ";
  AppendPoint(fill.left, fill.top);
  line_ += ' ';
  AppendPoint(fill.right, fill.top);
  line_ += ' ';
  AppendPoint(fill.left, fill.bottom);
  line_ += ' ';
  AppendPoint(fill.right, fill.bottom);
  line_ += '\r';
  WriteLine();
}

void ScriptWriter::EndFills() {
  if (!fillsOpen_) return;
  fillsOpen_ = false;
  WritePlain("CECOLOR BYLAYER");
}

void ScriptWriter::SwitchLayer(std::string_view layer) {
  EndFills();
  line_ = "-LAYER S ";
  AppendName(layer);
  line_ += '\r';
  WriteLine();
}

void ScriptWriter::Line(float x1, float y1, float x2, float y2) {
  EndFills();
  line_ = "LINE ";
  AppendPoint(x1, y1);
  line_ += ' ';
  AppendPoint(x2, y2);
  line_ += '\r';
  WriteLine();
}

void ScriptWriter::Text(const MultilineText& text) {
  line_ = "-MTEXT ";
  AppendPoint(text.x, text.y);
  line_ += " J ";
  AppendName(text.justification);
  line_ += " R ";
  line_ += std::to_string(text.angle);
  line_ += " S ";
  AppendName(text.style);
  line_ += " H ";
  AppendNumber(text.height);
  line_ += " L A ";
  AppendName(text.lineSpacingFactor);
  line_ += " W ";
  AppendNumber(text.width);
  line_ += ' ';
  AppendMultilineContent(text.text, line_);
  line_ += '\r';
  WriteLine();
}

void ScriptWriter::Text(const SingleLineText& text) {
  line_ = "TEXT S ";
  AppendName(text.style);
  if (text.justification != "既定値") {
    line_ += " J ";
    AppendName(text.justification);
  } else if (form_ == ScriptForm::Release2015) {
    line_ += " J Left";
  }
  line_ += ' ';
  AppendPoint(text.x, text.y);
  line_ += ' ';
  AppendNumber(text.height);
  line_ += ' ';
  line_ += std::to_string(text.angle);
  line_ += ' ';
  platform::AppendCp932(text.text, Unrepresentable::UnicodeEscape, line_);
  WriteLine();
}

void ScriptWriter::End() {
  EndFills();
  WritePlain("_ZOOM E");
  file_ = nullptr;
  try {
    output_->Commit();
  } catch (const platform::OutputFileError& error) {
    throw ScriptWriteError(path_, error.reason());
  }
}

}  // namespace gridwright::engine
