/*
 * Produces the parts of a DXF file that surround its entities. FrameHead returns the header,
 * tables and blocks and leaves the ENTITIES section open; FrameTail closes that section and adds
 * the objects and the end mark. The header holds a placeholder for the handle seed, whose place is
 * reported to the caller, and HandleSeedText gives the fixed-width text that fits there once the
 * next free handle is known. Both frame functions aim the writer at a string of their own, so the
 * caller must set its own target before it writes entities.
 */
#include "export/dxf/dxf_document_frame.h"

#include <dl_dxf.h>

#include <algorithm>

namespace gridwright::dxf {
namespace {

// Handles dxflib gives its fixed records; the model and paper space records are ours.
constexpr int kBlockRecordTable = 0x1;
// Written as they stand instead of being drawn with handle(), so they must not collide with
// handles given out elsewhere in the file.
constexpr int kModelSpaceRecord = 0x1F;
constexpr int kPaperSpaceRecord = 0x1B;
constexpr int kRootDictionary = 0xC;
constexpr int kGroupDictionary = 0xD;

// The sheet hangs below the origin, from y 0 down to minus its height, which is why the view's
// centre has a negative y.
void WriteViewport(DxfGroupWriter& w, const DxfFrame& frame) {
  w.table("VPORT", 1, 8);
  w.dxfString(0, "VPORT");
  w.handle();
  w.dxfString(100, "AcDbSymbolTableRecord");
  w.dxfString(100, "AcDbViewportTableRecord");
  w.dxfString(2, "*Active");
  w.dxfInt(70, 0);
  w.dxfReal(10, 0.0); w.dxfReal(20, 0.0);
  w.dxfReal(11, 1.0); w.dxfReal(21, 1.0);
  // Opens on the sheet, like the script's zoom window.
  const double width = std::max(frame.sheetWidth, 1.0);
  // The lower limit of 1 keeps the view's height above zero for an empty sheet.
  const double height = std::max(frame.sheetHeight, 1.0);
  w.dxfReal(12, frame.sheetWidth / 2); w.dxfReal(22, -frame.sheetHeight / 2);
  w.dxfReal(13, 0.0); w.dxfReal(23, 0.0);
  w.dxfReal(14, 10.0); w.dxfReal(24, 10.0);
  w.dxfReal(15, 10.0); w.dxfReal(25, 10.0);
  w.dxfReal(16, 0.0); w.dxfReal(26, 0.0); w.dxfReal(36, 1.0);
  w.dxfReal(17, 0.0); w.dxfReal(27, 0.0); w.dxfReal(37, 0.0);
  // The view's height, for a window 1.5 times as wide as high, with a margin of 5 %. A sheet of
  // 300 by 100 gives max(100, 200) * 1.05 = 210, and so a view 315 wide.
  w.dxfReal(40, std::max(height, width / 1.5) * 1.05);
  w.dxfReal(41, 1.5);
  w.dxfReal(42, 50.0);
  w.dxfReal(43, 0.0); w.dxfReal(44, 0.0);
  w.dxfReal(50, 0.0); w.dxfReal(51, 0.0);
  w.dxfInt(71, 0); w.dxfInt(72, 100); w.dxfInt(73, 1); w.dxfInt(74, 3);
  w.dxfInt(75, 0); w.dxfInt(76, 0); w.dxfInt(77, 0); w.dxfInt(78, 0);
  w.tableEnd();
}

// The groups every symbol-table record of ours starts with.
void RecordStart(DxfGroupWriter& w, const char* type, const char* subclass, const std::string& name) {
  w.dxfString(0, type);
  w.handle();
  w.dxfString(100, "AcDbSymbolTableRecord");
  w.dxfString(100, subclass);
  w.dxfString(2, name);
  w.dxfInt(70, 0);
}

void WriteStyles(DxfGroupWriter& w, const DxfFrame& frame) {
  w.tableStyle(static_cast<int>(frame.styles.size()));
  for (const auto& style : frame.styles) {
    RecordStart(w, "STYLE", "AcDbTextStyleTableRecord", style.name);
    // A height of zero leaves the style without a fixed height, so each text brings its own.
    w.dxfReal(40, 0.0);
    w.dxfReal(41, 1.0);
    w.dxfReal(50, 0.0);
    w.dxfInt(71, 0);
    w.dxfReal(42, 2.5);
    // A TrueType font: its file in the style, its family (which AutoCAD looks up first) and
    // character set in the ACAD extended data.
    w.dxfString(3, style.font);
    w.dxfString(4, "");
    if (!style.family.empty()) {
      // Extended data must come last in the record and open with its application name, which
      // FrameHead registers in the APPID table. A style without a family is found by its font file
      // alone.
      w.dxfString(1001, "ACAD");
      w.dxfString(1000, style.family);
      w.dxfInt(1071, style.pitchAndFamily);
    }
  }
  w.tableEnd();
}

void WriteBlockRecords(DxfGroupWriter& w) {
  w.table("BLOCK_RECORD", 2, kBlockRecordTable);
  for (const auto& [handle, name] : {std::pair{kModelSpaceRecord, "*Model_Space"},
                                     std::pair{kPaperSpaceRecord, "*Paper_Space"}}) {
    w.dxfString(0, "BLOCK_RECORD");
    w.dxfHex(5, handle);
    // Each record names the table as its owner, so this must be the same handle the table itself
    // was opened with.
    w.dxfHex(330, kBlockRecordTable);
    w.dxfString(100, "AcDbSymbolTableRecord");
    w.dxfString(100, "AcDbBlockTableRecord");
    w.dxfString(2, name);
  }
  w.tableEnd();
}

void WriteLinetype(DxfGroupWriter& w, const DxfLinetype& type) {
  RecordStart(w, "LTYPE", "AcDbLinetypeTableRecord", type.name);
  w.dxfString(3, type.description);
  w.dxfInt(72, 65);
  w.dxfInt(73, static_cast<int>(type.elements.size()));
  double total = 0;
  // The pattern's length counts dashes and gaps alike: 9, -3, 3, -3 add up to 18. The elements
  // themselves keep their sign, which tells a gap from a dash.
  for (double e : type.elements) total += e < 0 ? -e : e;
  w.dxfReal(40, total);
  for (double e : type.elements) {
    w.dxfReal(49, e);
    w.dxfInt(74, 0);
  }
}

// The writer must already be aimed at `out`, because the seed is appended to that string directly,
// between groups that go through the writer.
void WriteHeader(DxfGroupWriter& w, const DxfFrame& frame, std::string& out, std::size_t& handleSeedAt) {
  w.comment("Gridwright");
  w.sectionHeader();
  w.dxfString(9, "$ACADVER");
  w.dxfString(1, "AC1015");
  w.dxfString(9, "$DWGCODEPAGE");
  // Names the encoding in which a file of this format version holds its strings, so text written
  // anywhere in the file has to match it.
  w.dxfString(3, "ANSI_932");
  w.dxfString(9, "$HANDSEED");
  out += "  5\n";
  // The offset of the first digit. The text put there later must be as long as the placeholder, or
  // everything behind it would shift.
  handleSeedAt = out.size();
  out += kHandleSeedPlaceholder;
  out += "\n";
  w.dxfString(9, "$INSBASE");
  w.coord(10, 0, 0);
  w.dxfString(9, "$EXTMIN");
  // The lower left corner of the sheet is (0, -height) and the upper right one (width, 0), the
  // same area the viewport opens on.
  w.coord(10, 0, -frame.sheetHeight);
  w.dxfString(9, "$EXTMAX");
  w.coord(10, frame.sheetWidth, 0);
  w.dxfString(9, "$LIMMIN");
  w.dxfReal(10, 0.0);
  w.dxfReal(20, -frame.sheetHeight);
  w.dxfString(9, "$LIMMAX");
  w.dxfReal(10, frame.sheetWidth);
  w.dxfReal(20, 0.0);
  w.dxfString(9, "$CLAYER");
  // The current layer and text style are given by name, so each needs its record in the tables
  // below.
  w.dxfString(8, frame.currentLayer);
  w.dxfString(9, "$TEXTSTYLE");
  w.dxfString(7, frame.currentTextStyle);
  w.dxfString(9, "$LTSCALE");
  w.dxfReal(40, 1.0);
  // Line weights shown on screen, not only in print.
  w.dxfString(9, "$LWDISPLAY");
  w.dxfInt(290, 1);
  w.sectionEnd();
}

}  // namespace

std::string HandleSeedText(unsigned long nextHandle) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text(kHandleSeedDigits, '0');
  // Fills the digits from the right, four bits at a time: 0x2F sets the last to F and the one
  // before to 2, and the rest stay 0. Digits beyond the fixed width are dropped.
  for (std::size_t i = kHandleSeedDigits; i-- > 0 && nextHandle != 0; nextHandle >>= 4) text[i] = kHex[nextHandle & 0xF];
  return text;
}

std::string FrameHead(DxfGroupWriter& w, const DxfFrame& frame, std::size_t& handleSeedAt) {
  DL_Dxf dxf;
  std::string tables;
  // The tables are collected in a string of their own, to be joined on behind the header.
  w.SetTarget(&tables);
  w.sectionTables();
  WriteViewport(w, frame);

  // The three standard line types are counted along with the frame's own.
  w.tableLinetypes(3 + static_cast<int>(frame.linetypes.size()));
  dxf.writeLinetype(w, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(w, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(w, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  for (const DxfLinetype& type : frame.linetypes) WriteLinetype(w, type);
  w.tableEnd();

  // Layers as "-layer n" makes them: white, continuous.
  w.tableLayers(static_cast<int>(frame.layers.size()));
  for (const auto& layer : frame.layers)
    dxf.writeLayer(w, DL_LayerData(layer, 0), DL_Attributes("", 7, -1, -1, "CONTINUOUS"));
  w.tableEnd();

  WriteStyles(w, frame);
  dxf.writeView(w);
  dxf.writeUcs(w);
  w.tableAppid(1);
  // The name that the extended data of the text styles refers to.
  dxf.writeAppid(w, "ACAD");
  w.tableEnd();
  dxf.writeDimStyle(w, 2.5, 0.625, 0.625, 0.625, 2.5);
  WriteBlockRecords(w);
  w.sectionEnd();

  w.sectionBlocks();
  // Both blocks stay empty; the drawing's content goes into the ENTITIES section opened below.
  dxf.writeBlock(w, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(w, "*Model_Space");
  dxf.writeBlock(w, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(w, "*Paper_Space");
  w.sectionEnd();
  w.sectionEntities();

  std::string head;
  w.SetTarget(&head);
  WriteHeader(w, frame, head, handleSeedAt);
  // The header stays at the front, so handleSeedAt holds for the joined text as well.
  head += tables;
  return head;
}

std::string FrameTail(DxfGroupWriter& w) {
  std::string tail;
  w.SetTarget(&tail);
  // Ends the ENTITIES section that FrameHead left open.
  w.sectionEnd();
  w.section("OBJECTS");
  w.dxfString(0, "DICTIONARY");
  w.dxfHex(5, kRootDictionary);
  // The root dictionary has no owner, hence 0; the group dictionary below names the root as its
  // owner. Both use fixed handles, so the tail takes none from the running count.
  w.dxfHex(330, 0);
  w.dxfString(100, "AcDbDictionary");
  w.dxfInt(281, 1);
  w.dxfString(3, "ACAD_GROUP");
  w.dxfHex(350, kGroupDictionary);
  w.dxfString(0, "DICTIONARY");
  w.dxfHex(5, kGroupDictionary);
  w.dxfHex(330, kRootDictionary);
  w.dxfString(100, "AcDbDictionary");
  w.dxfInt(281, 1);
  w.sectionEnd();
  w.dxfEOF();
  return tail;
}

}  // namespace gridwright::dxf
