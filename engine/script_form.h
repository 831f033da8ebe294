// Which AutoCAD the script is written for.
#pragma once

namespace gridwright::engine {

enum class ScriptForm {
  // The form every AutoCAD up to 2014 reads: a TEXT of the default justification names none.
  Classic,
  // AutoCAD 2015 and later remember the last TEXT justification (TEXTJUSTIFY) and use it when a
  // TEXT names none, so every TEXT names its own ("Left" for the default). The script first
  // sets TEXTEVAL to 0, so that no text beginning with "(" or "!" is evaluated as a program.
  Release2015,
};

}  // namespace gridwright::engine
