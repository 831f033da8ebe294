/*
 * Checks how a release is read from an installation path and how newer releases are found at the
 * standard places. The first test runs one table of paths through three functions, so year, name
 * and text justification must agree row by row. The second passes the finder a predicate over a
 * fixed set of paths, so neither test needs an installation on the machine.
 */
#include "settings/newer_autocad.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace gridwright::settings {
namespace {

// Letter case and slash direction do not matter, and the name comes back in its usual capitals. A
// letter after the year is dropped: "AutoCAD LT 2000i" gives 2000 and "AutoCAD LT 2000".
TEST(NewerAutocad, ReleaseYearAndNameComeFromTheInstallationFolder) {
  const struct {
    const char* path;
    int year;
    const char* name;
    bool remembers;
  } cases[] = {
      {"C:\\Program Files\\Autodesk\\AutoCAD 2015\\acad.exe", 2015, "AutoCAD 2015", true},
      {"C:\\Program Files\\Autodesk\\AutoCAD LT 2024\\acadlt.exe", 2024, "AutoCAD LT 2024", true},
      {"c:/program files/autocad lt 2014/acadlt.exe", 2014, "AutoCAD LT 2014", false},
      {"C:\\Program Files\\AutoCAD LT 2000i\\aclt.exe", 2000, "AutoCAD LT 2000", false},
      {"C:\\Program Files\\AutoCAD LT 2002\\aclt.exe", 2002, "AutoCAD LT 2002", false},
      {"C:\\Program Files\\Autodesk\\Acadm 2006\\acad.exe", 0, "", false},
      {"/opt/cad/MyAutoCAD 2020/acad", 0, "", false},  // not a folder of that name
      {"/usr/local/bin/acad", 0, "", false},
      {"", 0, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(AutocadReleaseYear(c.path), c.year);
    EXPECT_EQ(AutocadReleaseName(c.path), c.name);
    EXPECT_EQ(RemembersTextJustification(c.path), c.remembers);
  }
}

TEST(NewerAutocad, FoundAtEitherStandardPlaceNewestFirst) {
  const std::set<std::string> installed = {
      "C:\\Program Files\\AutoCAD 2008\\acad.exe",
      "C:\\Program Files\\Autodesk\\AutoCAD LT 2021\\acadlt.exe",
      "C:\\Program Files\\Autodesk\\AutoCAD 2027\\acad.exe",
      "C:\\Program Files\\Autodesk\\AutoCAD 2028\\acad.exe",  // after the last release looked for
      "C:\\Program Files\\AutoCAD 2006\\acad.exe",            // one of the ten: not a newer one
  };
  const auto found = FindNewerAutocads([&](std::string_view path) { return installed.count(std::string(path)) != 0; });
  // Of the five paths, 2028 and 2006 drop out. The order follows the year, not the parent folder.
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].name, "AutoCAD 2027");
  EXPECT_EQ(found[1].name, "AutoCAD LT 2021");
  EXPECT_EQ(found[1].standardPath, "C:\\Program Files\\Autodesk\\AutoCAD LT 2021\\acadlt.exe");
  EXPECT_EQ(found[2].standardPath, "C:\\Program Files\\AutoCAD 2008\\acad.exe");
}

}  // namespace
}  // namespace gridwright::settings
