// The reader on small hand-made streams: strings across CONTINUE records, the number
// encodings, formula results, and the errors that tell one bad file from another.
#include <gtest/gtest.h>

#include <cmath>

#include "host/workbook.h"
#include "tests/host_model/biff_writer.h"

namespace gridwright::host {
namespace {

using namespace test;

// Builds small BIFF8 streams by hand, wraps them in a compound file and checks what the reader
// makes of them. Most tests open the stream and question the worksheet; the bad files go through
// KindOf, which turns the thrown error into its kind. Sheet bodies belong to the BoundSheet
// entries in order, so both must be written in the same sequence. Records count rows and columns
// from 0 and the worksheet from 1: Cell(2, 0, 15) is read back at (3, 1).
constexpr unsigned kSst = 0x00FC, kContinue = 0x003C, kLabelSst = 0x00FD, kRk = 0x027E, kMulRk = 0x00BD,
                   kNumber = 0x0203, kBoolErr = 0x0205, kFormula = 0x0006, kFormulaOldId = 0x0406, kString = 0x0207, kShrFmla = 0x04BC,
                   kMulBlank = 0x00BE, kLabel = 0x0204, kFont = 0x0031, kFilePass = 0x002F, kMergedCells = 0x00E5,
                   kWsBool = 0x0081;

// The file's bytes die when this returns, so the workbook must not keep pointers into them.
std::unique_ptr<Workbook> Open(const BiffStream& stream) {
  const Bytes file = CompoundFile(stream.bytes());
  return OpenWorkbookFromMemory(file.data(), file.size());
}

// When the file opens, the failure is recorded and FileNotFound serves as a filler. No in-memory
// case expects that kind, so the comparison fails as well and names the case.
ReadErrorKind KindOf(const Bytes& file) {
  try {
    OpenWorkbookFromMemory(file.data(), file.size());
  } catch (const WorkbookReadError& error) {
    return error.kind();
  }
  ADD_FAILURE() << "the workbook opened";
  return ReadErrorKind::FileNotFound;
}

Bytes Rk(std::uint32_t rk) {
  Bytes b;
  Put32(b, rk);
  return b;
}

// The two 0xFF bytes that end the eight-byte result mark it as no number. Byte 0 then gives the
// type (0 text from a later STRING, 1 Boolean, 2 error, 3 empty text) and byte 2 the value.
Bytes FormulaResult(std::uint8_t type, std::uint8_t value) {
  Bytes b{type, 0, value, 0, 0, 0, 0xFF, 0xFF};
  Put16(b, 0);     // flags
  Put32(b, 0);     // chn
  Put16(b, 0);     // empty expression
  return b;
}

TEST(ReaderStrings, SharedStringsCrossContinueRecordsAndRestateTheirFlags) {
  // String 0: "abc" + "日本" split after "ab": the CONTINUE switches to two-byte characters.
  // String 1: rich "xyz" whose runs lie in the next CONTINUE, after an empty CONTINUE.
  Bytes sst;
  Put32(sst, 2);
  Put32(sst, 2);
  // The count covers the whole string: two characters here and three after the break.
  Put16(sst, 5);
  sst.push_back(0x00);
  PutChars(sst, u"ab", true);
  // A break inside the characters makes the CONTINUE open with a fresh flag byte, which must not
  // be read as a character.
  Bytes continued{0x01};
  PutChars(continued, u"c日本", false);
  Put16(continued, 3);
  continued.push_back(0x08);
  Put16(continued, 2);
  PutChars(continued, u"xyz", true);
  // This break comes after the characters, so no flag byte is restated: the record opens with the
  // first run (character 1, font 5), then the second (character 2, font 0).
  Bytes runs;
  Put16(runs, 1);
  Put16(runs, 5);
  Put16(runs, 2);
  Put16(runs, 0);
  BiffStream s;
  s.Globals();
  Bytes big;
  Put16(big, 400);
  Put16(big, 0);
  Put16(big, 10);
  Put16(big, 400);
  Put16(big, 1);
  big.insert(big.end(), {0, 0, 0, 0, 0, 0});
  // Font 0 comes from Globals. BIFF skips index 4, so font 5 is the fourth record here; a reader
  // that counted straight on would end at 4 and not find it.
  for (int i = 0; i < 4; ++i) s.Record(kFont, big);  // BIFF font indexes 1, 2, 3, 5
  s.BoundSheet(u"S").Record(kSst, sst).Record(kContinue, continued).Record(kContinue, {}).Record(kContinue, runs).Eof();
  s.Sheet({{kLabelSst, Cell(0, 0, 15) + Rk(0)}, {kLabelSst, Cell(0, 1, 15) + Rk(1)}});
  auto book = Open(s);
  const Worksheet& sheet = book->Worksheets("S");
  EXPECT_EQ(sheet.ValueText(1, 1), u"abc日本");
  EXPECT_EQ(sheet.ValueText(1, 2), u"xyz");
  // Runs count characters from 0, CharacterFontAt from 1: the run at 1 begins with "y", the second
  // character. "x" keeps the cell's font, and the run at 2 returns to font 0. The stored height
  // 400 reads as 20 points.
  EXPECT_EQ(sheet.CharacterFontAt(1, 2, 1).size, 10);
  EXPECT_EQ(sheet.CharacterFontAt(1, 2, 2).size, 20);
  EXPECT_TRUE(sheet.CharacterFontAt(1, 2, 2).superscript);
  EXPECT_EQ(sheet.CharacterFontAt(1, 2, 2).color, 255);
  EXPECT_EQ(sheet.CharacterFontAt(1, 2, 3).size, 10);
}

// The two low bits of an RK value are flags. Bit 1 makes the upper 30 bits a signed integer,
// otherwise they are the top of a double; bit 0 divides the result by 100.
TEST(ReaderNumbers, RkMulrkNumberAndBoolerrEncodings) {
  const double nan = std::nan("");
  Bytes mulrk = Cell(1, 0, 15);
  // In MULRK each value brings its own format index, so the one that Cell appended is cut off.
  mulrk.resize(4);  // row, first column
  // The first is the integer 7. The second has both flags set, -250 / 100 = -2.5, and needs the
  // reader to restore the sign when it shifts the flags out.
  for (std::uint32_t rk : {(7u << 2) | 2u, (static_cast<std::uint32_t>(-250) << 2) | 3u}) {
    Put16(mulrk, 15);
    Put32(mulrk, rk);
  }
  Put16(mulrk, 1);
  Bytes number = Cell(2, 0, 15);
  PutDouble(number, 0.1);
  Bytes notANumber = Cell(2, 1, 15);
  PutDouble(notANumber, nan);
  BiffStream s;
  s.Globals().BoundSheet(u"S").Eof();
  s.Sheet({{kRk, Cell(0, 0, 15) + Rk(0x3FF00000)},       // 1.0 as the top of a double
           {kRk, Cell(0, 1, 15) + Rk(0x3FF00001)},       // 0.01
           {kRk, Cell(0, 2, 15) + Rk((12345u << 2) | 3)}, // 123.45
           {kMulRk, mulrk},
           {kNumber, number},
           {kNumber, notANumber},
           {kBoolErr, Cell(3, 0, 15) + Bytes{1, 0}},
           {kBoolErr, Cell(3, 1, 15) + Bytes{0x2A, 1}},
           {kRk, Cell(0, 300, 15) + Rk(2)}});  // beyond column IV: passed over
  auto book = Open(s);
  const Worksheet& sheet = book->Worksheets("S");
  EXPECT_EQ(sheet.ValueText(1, 1), u"1");
  EXPECT_EQ(sheet.ValueText(1, 2), u"0.01");
  EXPECT_EQ(sheet.ValueText(1, 3), u"123.45");
  EXPECT_EQ(sheet.ValueText(2, 1), u"7");
  EXPECT_EQ(sheet.ValueText(2, 2), u"-2.5");
  EXPECT_EQ(sheet.ValueText(3, 1), u"0.1");
  EXPECT_EQ(sheet.Value(3, 2).kind, ValueKind::Error);  // a stored NaN is no number
  EXPECT_EQ(sheet.ValueText(4, 1), u"True");
  EXPECT_EQ(sheet.Value(4, 2).errorCode, 0x2A);
}

TEST(ReaderFormulas, CachedResultsAndTheStringRecordAfterShrfmla) {
  Bytes numeric = Cell(0, 0, 15);
  PutDouble(numeric, 42);
  numeric.resize(numeric.size() + 8);
  // Type 0 only promises text, so the reader has to remember this cell past the SHRFMLA until the
  // STRING arrives.
  Bytes textFormula = Cell(1, 0, 15) + FormulaResult(0, 0);
  BiffStream s;
  s.Globals().BoundSheet(u"S").Eof();
  s.Sheet({{kFormula, numeric},
           {kFormula, textFormula},
           {kShrFmla, Bytes(10, 0)},
           {kString, String16(u"結果", false)},
           {kFormula, Cell(2, 0, 15) + FormulaResult(1, 1)},
           {kFormula, Cell(3, 0, 15) + FormulaResult(2, 0x07)},
           {kFormula, Cell(4, 0, 15) + FormulaResult(3, 0)},
           {kFormula, Cell(5, 0, 15) + FormulaResult(0, 0)},  // its STRING never comes
           {kMulBlank, Cell(5, 1, 15) + Bytes{15, 0, 7, 0}}});
  auto book = Open(s);
  const Worksheet& sheet = book->Worksheets("S");
  EXPECT_EQ(sheet.ValueText(1, 1), u"42");
  EXPECT_EQ(sheet.ValueText(2, 1), u"結果");
  EXPECT_EQ(sheet.ValueText(3, 1), u"True");
  EXPECT_THROW(sheet.ValueText(4, 1), ErrorValueComparison);
  EXPECT_TRUE(ValueEqualsEmptyText(sheet.Value(5, 1)));
  EXPECT_EQ(sheet.EndUp(100, 1), 6);  // a formula giving "" is content
  EXPECT_TRUE(ValueEqualsEmptyText(sheet.Value(6, 1)));
  EXPECT_EQ(sheet.EndToLeft(6, 256), 1);  // blanks are not
}

// Some writers still give FORMULA the record number of the older formats; Excel reads those
// cells, so their results must not vanish from the sheet.
TEST(ReaderFormulas, TheOlderFormulaRecordNumberIsReadToo) {
  Bytes numeric = Cell(0, 0, 15);
  PutDouble(numeric, 3);
  numeric.resize(numeric.size() + 8);
  BiffStream s;
  s.Globals().BoundSheet(u"S").Eof();
  // Both ways a result arrives are tried: a number inside the record and a text in the STRING
  // after it.
  s.Sheet({{kFormulaOldId, numeric},
           {kFormulaOldId, Cell(1, 0, 15) + FormulaResult(0, 0)},
           {kString, String16(u"text", false)}});
  auto book = Open(s);
  const Worksheet& sheet = book->Worksheets("S");
  EXPECT_EQ(sheet.ValueText(1, 1), u"3");
  EXPECT_EQ(sheet.ValueText(2, 1), u"text");
}

// Five entries leave two names. The chart is dropped by its type in BOUNDSHEET, the dialog is
// bound like a worksheet and differs only by the WSBOOL in its body, and a repeated name yields to
// its first sheet.
TEST(ReaderSheets, OnlyWorksheetsEachOnceInOrder) {
  BiffStream s;
  s.Globals()
      .BoundSheet(u"一枚目")
      .BoundSheet(u"Chart", 2)
      .BoundSheet(u"Dialog")
      .BoundSheet(u"二 枚目")
      .BoundSheet(u"一枚目")
      .Eof();
  s.Sheet({});
  s.SheetStarts().Bof(0x0020).Eof();
  s.Sheet({{kWsBool, Bytes{0x11, 0x04}}});
  s.Sheet({});
  s.Sheet({{kLabel, Cell(0, 0, 15) + String16(u"second")}});
  auto book = Open(s);
  EXPECT_EQ(book->SheetNames(), (std::vector<std::string>{"一枚目", "二 枚目"}));
  // The label "second" lies in the later sheet of this name, so an empty cell shows that the first
  // one answers.
  EXPECT_EQ(book->Worksheets("一枚目").Value(1, 1).kind, ValueKind::Empty);
}

TEST(ReaderErrors, EachKindOfBadFileHasItsOwnError) {
  BiffStream encrypted;
  encrypted.Bof(0x0005).Record(kFilePass, Bytes(54, 0)).Eof();
  BiffStream unknownCipher;
  unknownCipher.Bof(0x0005).Record(kFilePass, Bytes{1, 0, 9, 0, 9, 0}).Eof();
  BiffStream truncatedRecord;
  truncatedRecord.Globals().BoundSheet(u"S").Eof();
  truncatedRecord.Sheet({{kMergedCells, Bytes{5, 0, 0, 0}}});  // five areas stated, none there
  BiffStream badSharedString;
  badSharedString.Globals().BoundSheet(u"S").Eof();
  // No SST was written, so even index 0 is out of range.
  badSharedString.Sheet({{kLabelSst, Cell(0, 0, 15) + Rk(0)}});
  BiffStream noEnd;
  noEnd.Globals().BoundSheet(u"S").Eof();
  noEnd.SheetStarts().Bof(0x0010);
  BiffStream sheetOutside;
  sheetOutside.Globals().BoundSheet(u"S").Eof().SheetStarts();
  BiffStream sheetAtGlobals;
  sheetAtGlobals.Globals().BoundSheet(u"S").Eof();  // offset 0: the globals' own BOF
  // Used whole for the missing end and cut to 600 bytes for the damaged container: the 512-byte
  // header survives, so the file is still recognised as a compound file.
  Bytes cutStream = CompoundFile(noEnd.bytes());

  const Bytes bareBiff4{0x09, 0x04, 0x06, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00};
  const Bytes text{'h', 'e', 'l', 'l', 'o', '\n'};
  const struct {
    const char* what;
    Bytes file;
    ReadErrorKind kind;
  } cases[] = {
      {"a text file", text, ReadErrorKind::NotCompoundFile},
      {"an empty file", {}, ReadErrorKind::NotCompoundFile},
      {"an Excel 4.0 file cut after its BOF", bareBiff4, ReadErrorKind::Corrupt},
      {"a damaged container", Bytes(cutStream.begin(), cutStream.begin() + 600), ReadErrorKind::Corrupt},
      {"a container without a workbook", CompoundFile(truncatedRecord.bytes(), "WordDocument"),
       ReadErrorKind::NoWorkbookStream},
      {"FILEPASS, no password given", CompoundFile(encrypted.bytes()), ReadErrorKind::PasswordRequired},
      {"FILEPASS of an unknown method", CompoundFile(unknownCipher.bytes()), ReadErrorKind::Encrypted},
      {"a record shorter than its contents", CompoundFile(truncatedRecord.bytes()), ReadErrorKind::Corrupt},
      {"a shared string that does not exist", CompoundFile(badSharedString.bytes()), ReadErrorKind::Corrupt},
      {"a sheet without its end", cutStream, ReadErrorKind::Corrupt},
      {"a sheet beyond the stream", CompoundFile(sheetOutside.bytes()), ReadErrorKind::Corrupt},
      {"a sheet that is the globals", CompoundFile(sheetAtGlobals.bytes()), ReadErrorKind::Corrupt},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOf(c.file), c.kind) << c.what;
}

// "/" exists but is a directory, which must be told apart from a missing path.
TEST(ReaderErrors, FilesOnDisk) {
  try {
    OpenWorkbook("/nonexistent/book.xls");
    FAIL();
  } catch (const WorkbookReadError& error) {
    EXPECT_EQ(error.kind(), ReadErrorKind::FileNotFound);
  }
  try {
    ListSheets("/");
    FAIL();
  } catch (const WorkbookReadError& error) {
    EXPECT_EQ(error.kind(), ReadErrorKind::Unreadable);
  }
}

}  // namespace
}  // namespace gridwright::host
