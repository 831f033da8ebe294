/*
 * Turns ZIP bytes into a workbook model by following relationships instead of fixed part names:
 * the package's own lead to the workbook part, whose relationships lead to the theme, styles,
 * shared strings and worksheets. The order of reading matters: styles resolve colours against the
 * theme, shared strings append their run fonts behind the style sheet's, and worksheets are handed
 * both results. A missing theme, style sheet or string table falls back to defaults, while a
 * missing workbook part ends the read with an error.
 */
#include "host/xlsx/package_reader.h"

#include <cstring>
#include <set>
#include <strings.h>

#include "host/workbook.h"
#include "host/xlsx/package.h"
#include "host/xlsx/relationships.h"
#include "host/xlsx/shared_strings_part.h"
#include "host/xlsx/styles_part.h"
#include "host/xlsx/theme_part.h"
#include "host/xlsx/workbook_part.h"
#include "host/xlsx/worksheet_part.h"
#include "host/xlsx/xml_part.h"
#include "platform/cp932.h"

namespace gridwright::host {
namespace {

// The length test comes first: without it, the offset into a text shorter than the suffix would
// wrap around.
bool EndsWithNoCase(const std::string& text, const char* suffix) {
  const std::size_t length = std::strlen(suffix);
  return text.size() >= length && strcasecmp(text.c_str() + text.size() - length, suffix) == 0;
}

[[noreturn]] void NotAWorkbook(const std::string& why) {
  throw WorkbookReadError(ReadErrorKind::NoWorkbookStream, "the ZIP file is not an Excel workbook: " + why);
}

}  // namespace

bool IsZipFile(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  return size >= 4 && bytes[0] == 'P' && bytes[1] == 'K' &&
         ((bytes[2] == 3 && bytes[3] == 4) || (bytes[2] == 5 && bytes[3] == 6));
}

std::unique_ptr<model::Workbook> ReadPackageWorkbook(const void* data, std::size_t size, bool namesOnly) {
  using namespace xlsx;
  const Package package(data, size);
  const std::vector<Relationship> packageRelationships = ReadRelationships(package, "");
  const Relationship* main = FindRelationship(packageRelationships, "officeDocument");
  if (main == nullptr) NotAWorkbook("it names no main document (_rels/.rels)");
  const std::string workbookPart = main->target;
  if (EndsWithNoCase(workbookPart, ".bin"))
    throw WorkbookReadError(ReadErrorKind::BinaryWorkbook,
                            "the workbook is an Excel binary workbook (.xlsb); save it as an Excel workbook (.xlsx)");
  if (!package.Has(workbookPart)) FailPart(workbookPart, "is missing");
  const WorkbookPart workbook = ReadWorkbookPart(package, workbookPart);
  if (!workbook.isWorkbook) NotAWorkbook("its main document " + workbookPart + " is not a workbook (a Word or PowerPoint file?)");

  auto book = std::make_unique<model::Workbook>();
  book->limits = kPackageSheetLimits;
  book->biffFontNumbering = false;
  book->defaultXf = 0;
  book->date1904 = workbook.date1904;
  const std::vector<Relationship> relationships = ReadRelationships(package, workbookPart);

  ThemeColors theme = DefaultThemeColors();
  SharedStrings strings;
  // Holds references to the book and the theme, not copies, so run fonts are resolved against the
  // theme assigned below, and both objects must outlive it.
  RunFonts fonts(*book, theme);
  if (!namesOnly) {
    if (const Relationship* r = FindRelationship(relationships, "theme"); r != nullptr && package.Has(r->target))
      theme = ReadTheme(package, r->target);
    // Has to run before any run font is added: a cell format's fontId is used as a position in
    // book->fonts, so the style sheet's font 0 must land at 0.
    if (const Relationship* r = FindRelationship(relationships, "styles"); r != nullptr && package.Has(r->target))
      ReadStyles(package, r->target, theme, *book);
    else
      DefaultStyles(*book);
    if (const Relationship* r = FindRelationship(relationships, "sharedStrings"); r != nullptr && package.Has(r->target))
      strings = ReadSharedStrings(package, r->target, fonts, *book);
  }

  std::set<std::string> names;
  for (const SheetEntry& entry : workbook.sheets) {
    // External targets were dropped when the relationships were read, so a sheet that points
    // outside the package fails here as well.
    const Relationship* r = FindRelationshipById(relationships, entry.relationshipId);
    if (r == nullptr)
      FailPart(workbookPart, "names a sheet \"" + entry.name + "\" without a relationship (" + entry.relationshipId + ")");
    if (r->type != "worksheet") continue;  // chart, dialog and macro sheets are not worksheets
    // The first worksheet of a name wins. Names are compared byte by byte, so "Data" and "data"
    // both stay, and a chart sheet skipped above does not use up its name.
    if (!names.insert(entry.name).second) continue;  // each name once
    model::Sheet sheet;
    sheet.nameUtf8 = entry.name;
    sheet.name = platform::ToUtf16(entry.name);
    if (!namesOnly) ReadWorksheet(package, r->target, strings, fonts, *book, sheet);
    book->sheets.push_back(std::move(sheet));
  }
  return book;
}

}  // namespace gridwright::host
