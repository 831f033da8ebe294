// The AutoCAD command script: the Drawing written as script lines in code page 932.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/drawing.h"
#include "engine/script_form.h"
#include "platform/atomic_output_file.h"

namespace gridwright::engine {

// The script file could not be created or written; the message names the file and the reason.
class ScriptWriteError : public std::runtime_error {
 public:
  ScriptWriteError(const std::filesystem::path& path, const std::string& reason);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Every line ends CR LF (a line whose text carries its own CR ends CR CR LF). Names (layers,
// styles, fonts) write a character code page 932 lacks as "?", text contents as "\U+XXXX".
class ScriptWriter final : public Drawing {
 public:
  // Starts a new file beside `path`; End puts it in place, complete. A writer destroyed before
  // End leaves the file at `path` as it was. Throws ScriptWriteError (also when `path` is one of
  // options.inputs).
  explicit ScriptWriter(std::filesystem::path path, const platform::OutputFileOptions& options = {},
                        ScriptForm form = ScriptForm::Classic);
  ~ScriptWriter() override;
  ScriptWriter(const ScriptWriter&) = delete;
  ScriptWriter& operator=(const ScriptWriter&) = delete;

  // The sheet look: the cells' fills as SOLID commands on `layer`, each in its true colour
  // (CECOLOR), before the first line; the colour goes back to ByLayer after the last fill.
  // Without this call the script draws no fills (the classic drawing).
  void DrawFillsOn(std::string layer) { fillLayer_ = std::move(layer); }

  void Begin(const DrawingPreamble& preamble) override;
  void SwitchLayer(std::string_view layer) override;
  void Line(float x1, float y1, float x2, float y2) override;
  bool WantsFills() const override { return !fillLayer_.empty(); }
  void Fill(const CellFill& fill) override;
  void Text(const MultilineText& text) override;
  void Text(const SingleLineText& text) override;
  // "_ZOOM E", then completes the file and puts it in place. Throws ScriptWriteError when the
  // file cannot be completed.
  void End() override;

  const std::filesystem::path& path() const { return path_; }

 private:
  void AppendName(std::string_view utf8);
  void AppendNumber(float value);
  void AppendPoint(float x, float y);
  void WriteLine();  // line_ + CR LF; clears line_
  void WritePlain(std::string_view ascii);
  void Fail(int error);
  void EndFills();  // the colour back to ByLayer after the fills, before anything else


  std::filesystem::path path_;
  ScriptForm form_;
  std::unique_ptr<platform::AtomicOutputFile> output_;
  std::FILE* file_ = nullptr;  // output_'s stream until End
  std::string line_;  // the line being built, code page 932; reused so lines cost no allocation
  std::string fillLayer_;             // empty: no fills
  std::int32_t fillColour_ = -1;      // the current colour the fills set, -1 none yet
  bool fillsOpen_ = false;            // a fill was drawn and the colour is not yet ByLayer
};

}  // namespace gridwright::engine
