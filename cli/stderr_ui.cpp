#include "cli/stderr_ui.h"

#include <unistd.h>

namespace gridwright::cli {
namespace {

// Message texts break lines with CR LF or a lone CR; a terminal wants LF.
std::string WithNewlines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

StderrUi::StderrUi(std::ostream& err) : StderrUi(err, isatty(STDERR_FILENO) == 1) {}

StderrUi::StderrUi(std::ostream& err, bool showProgress) : err_(err), showProgress_(showProgress) {}

StderrUi::~StderrUi() { FinishProgressLine(); }

void StderrUi::ShowMessage(std::string_view text, std::string_view title, engine::MessageIcon) {
  FinishProgressLine();
  err_ << title << ": " << WithNewlines(text) << '\n';
  err_.flush();
}

// Called after every loop step, mostly with an unchanged value: only a change is drawn.
void StderrUi::ShowProgress(int barValue, std::string_view labelText) {
  if (!showProgress_ || barValue == shownValue_) return;
  shownValue_ = barValue;
  err_ << "\rgridwright: " << labelText << "  ";
  err_.flush();
  lineOpen_ = true;
}

void StderrUi::SetCountLabel(engine::CountLabel label, std::string_view text) { labels_[label] = std::string(text); }

void StderrUi::FinishProgressLine() {
  if (!lineOpen_) return;
  err_ << '\n';
  err_.flush();
  lineOpen_ = false;
  shownValue_ = -1;
}

std::string StderrUi::LabelText(engine::CountLabel label) const {
  const auto found = labels_.find(label);
  return found != labels_.end() ? found->second : std::string();
}

}  // namespace gridwright::cli
