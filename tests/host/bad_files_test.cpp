// Files the reader must refuse, each with its own error kind and message, never a crash.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "fixture_books.h"

namespace gridwright::host::testing {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The kind of the error OpenWorkbook throws, with its message; fails when it opens.
std::pair<ReadErrorKind, std::string> OpenError(const std::filesystem::path& path) {
  try {
    OpenWorkbook(path);
  } catch (const WorkbookReadError& e) {
    return {e.kind(), e.what()};
  }
  ADD_FAILURE() << path << " opened";
  return {ReadErrorKind::Corrupt, ""};
}

std::string KindName(ReadErrorKind kind) {
  switch (kind) {
    case ReadErrorKind::FileNotFound: return "FileNotFound";
    case ReadErrorKind::Unreadable: return "Unreadable";
    case ReadErrorKind::NotCompoundFile: return "NotCompoundFile";
    case ReadErrorKind::NoWorkbookStream: return "NoWorkbookStream";
    case ReadErrorKind::Encrypted: return "Encrypted";
    case ReadErrorKind::PasswordRequired: return "PasswordRequired";
    case ReadErrorKind::WrongPassword: return "WrongPassword";
    case ReadErrorKind::Corrupt: return "Corrupt";
    case ReadErrorKind::BinaryWorkbook: return "BinaryWorkbook";
  }
  return "?";
}

TEST(BadFiles, EachCaseHasItsKindAndAMessageOfItsOwn) {
  const std::filesystem::path bad = FixturePath("bad");
  struct Case {
    std::filesystem::path path;
    ReadErrorKind kind;
  };
  const Case cases[] = {
      {bad / "no_such_file.xls", ReadErrorKind::FileNotFound},
      {bad, ReadErrorKind::Unreadable},  // a folder, not a file
      {bad / "text.xls", ReadErrorKind::NotCompoundFile},
      {bad / "no_workbook_stream.xls", ReadErrorKind::NoWorkbookStream},
      {bad / "encrypted.xls", ReadErrorKind::PasswordRequired},  // no password given
      {bad / "truncated.xls", ReadErrorKind::Corrupt},
      {bad / "bad_sheet_offset.xls", ReadErrorKind::Corrupt},
      {bad / "overlong_record.xls", ReadErrorKind::Corrupt},
  };
  std::map<ReadErrorKind, std::set<std::string>> messages;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.filename().string());
    const auto [kind, message] = OpenError(c.path);
    EXPECT_EQ(KindName(kind), KindName(c.kind));
    EXPECT_FALSE(message.empty());
    messages[kind].insert(message);
    // The sheet listing refuses the file the same way.
    try {
      ListSheets(c.path);
      ADD_FAILURE() << "listed";
    } catch (const WorkbookReadError& e) {
      EXPECT_EQ(KindName(e.kind()), KindName(c.kind));
    }
  }
  // A message says which case it is: no two kinds share one.
  for (const auto& [kind, texts] : messages) {
    for (const std::string& text : texts) {
      for (const auto& [otherKind, otherTexts] : messages) {
        if (otherKind != kind) {
          EXPECT_EQ(otherTexts.count(text), 0u) << KindName(kind) << ": " << text;
        }
      }
    }
  }
}

TEST(BadFiles, FromMemory) {
  EXPECT_THROW(OpenWorkbookFromMemory(nullptr, 0), WorkbookReadError);
  const std::string text = "not a workbook";
  try {
    OpenWorkbookFromMemory(text.data(), text.size());
    ADD_FAILURE() << "opened";
  } catch (const WorkbookReadError& e) {
    EXPECT_EQ(KindName(e.kind()), "NotCompoundFile");
  }
  const std::string good = ReadAll(FixturePath("values.xls"));
  EXPECT_EQ(OpenWorkbookFromMemory(good.data(), good.size())->SheetNames(), std::vector<std::string>{"Values"});
}

// The texts of the top-left corner of every sheet, to compare a cut file with the whole one.
std::vector<std::u16string> Corner(Workbook& book) {
  std::vector<std::u16string> texts;
  for (const std::string& name : book.SheetNames()) {
    const Worksheet& sheet = book.Worksheets(name);
    for (std::int32_t r = 1; r <= 30; ++r) {
      for (std::int32_t c = 1; c <= 12; ++c) {
        try {
          texts.push_back(sheet.ValueText(r, c));
        } catch (const ErrorValueComparison&) {
          texts.push_back(u"#error");
        }
      }
    }
  }
  return texts;
}

TEST(BadFiles, EveryTruncationIsRefusedAsCorruptOrLosesNothing) {
  for (const char* name : {"values.xls", "long_strings.xls", "lo_form.xls"}) {
    const std::string data = ReadAll(FixturePath(name));
    ASSERT_GT(data.size(), 1024u);
    auto whole = OpenWorkbookFromMemory(data.data(), data.size());
    const std::vector<std::u16string> expected = Corner(*whole);
    for (std::size_t length = 8; length < data.size(); length += (length < 1024 ? 8 : 248)) {
      try {
        // A cut that only takes unused container space (LibreOffice's last directory sector
        // holds nothing but the summary streams' entries) may open; then nothing may be lost.
        auto cut = OpenWorkbookFromMemory(data.data(), length);
        EXPECT_EQ(cut->SheetNames(), whole->SheetNames()) << name << " cut to " << length;
        EXPECT_TRUE(Corner(*cut) == expected) << name << " cut to " << length << " lost cell values";
      } catch (const WorkbookReadError& e) {
        // Only a cut inside the 512-byte header may leave something that is not a compound file.
        if (length >= 512) {
          EXPECT_EQ(KindName(e.kind()), "Corrupt") << name << " cut to " << length;
        }
      }
    }
  }
}

}  // namespace
}  // namespace gridwright::host::testing
