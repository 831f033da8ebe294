// Texts of a package's parts as the model holds them.
#pragma once

#include <string>
#include <string_view>

namespace gridwright::host::xlsx {

// UTF-8 (as libxml2 hands it out: valid) to UTF-16, with the _xHHHH_ escapes that packages use
// for characters XML cannot hold decoded (_x005F_ escapes an underscore).
void AppendPackageText(std::string_view utf8, std::u16string& out);
std::u16string PackageText(std::string_view utf8);

}  // namespace gridwright::host::xlsx
