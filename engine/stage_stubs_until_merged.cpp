// A stand-in for the text stage while it is being written; it still finishes the script.
#include "engine/stages.h"

namespace gridwright::engine {

[[gnu::weak]] void WriteCellTexts(RunContext& run) {
  run.state.scriptFileNumber->End();
  run.state.scriptFileNumber = nullptr;
  run.state.openOutputs.reset();
}

}  // namespace gridwright::engine
