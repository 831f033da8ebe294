// Painting text needs a Qt application object; the command line has none of its own.
#pragma once

namespace gridwright::picture {

// Creates an offscreen QGuiApplication when the program has no Qt application yet.
void EnsureGuiApplication();

}  // namespace gridwright::picture
