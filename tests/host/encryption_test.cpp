// Password-encrypted workbooks: Excel's default password opens silently, another is asked for
// until it fits or the asking stops, and every method Excel used opens to the right cells
// (LibreOffice's RC4 fixture; the corpus's XOR, RC4 and RC4 CryptoAPI files of Excel).
#include <gtest/gtest.h>

#include <sstream>

#include "fixture_books.h"
#include "host/sheet_dump.h"

namespace gridwright::host::testing {
namespace {

// Answers with `answers` in turn and records each question's flag.
struct Answers {
  std::vector<std::string> answers;
  std::vector<bool> asked;
  PasswordSource source() {
    return [this](bool wrongBefore) -> std::optional<Password> {
      asked.push_back(wrongBefore);
      if (asked.size() > answers.size()) return std::nullopt;
      return Password(answers[asked.size() - 1]);
    };
  }
};

// One answer, or none for a file that must not ask.
Answers Answering(const char* password) {
  Answers answers;
  if (password != nullptr) answers.answers = {password};
  return answers;
}

ReadErrorKind KindOpening(const std::filesystem::path& path, const PasswordSource& passwords) {
  try {
    OpenWorkbook(path, passwords);
  } catch (const WorkbookReadError& e) {
    return e.kind();
  }
  return ReadErrorKind::FileNotFound;  // opened: no kind
}

TEST(Encryption, APasswordIsAskedUntilItFitsAndNeverOtherwise) {
  const std::filesystem::path file = FixturePath("bad/encrypted.xls");  // LibreOffice, RC4, "gridwright"
  EXPECT_EQ(KindOpening(file, {}), ReadErrorKind::PasswordRequired);
  Answers cancelled;
  EXPECT_EQ(KindOpening(file, cancelled.source()), ReadErrorKind::PasswordRequired);
  EXPECT_EQ(cancelled.asked, std::vector<bool>{false});
  Answers wrong{{"Gridwright", "gridwright "}, {}};
  EXPECT_EQ(KindOpening(file, wrong.source()), ReadErrorKind::WrongPassword);
  EXPECT_EQ(wrong.asked, (std::vector<bool>{false, true, true}));
  Answers right{{"wrong", "gridwright"}, {}};
  auto book = OpenWorkbook(file, right.source());
  EXPECT_EQ(right.asked, (std::vector<bool>{false, true}));
  EXPECT_EQ(book->SheetNames(), std::vector<std::string>{"Sheet1"});
  // The listing asks the same way.
  Answers listing{{"gridwright"}, {}};
  EXPECT_EQ(ListSheets(file, listing.source()), std::vector<std::string>{"Sheet1"});
}

// Every answer of every used cell, to compare two files.
std::string Dumped(const std::filesystem::path& path, const PasswordSource& passwords) {
  auto book = OpenWorkbook(path, passwords);
  std::ostringstream out;
  for (const std::string& name : book->SheetNames()) {
    Worksheet& sheet = book->Worksheets(name);
    out << name << '\n';
    DumpSheet(sheet, UsedArea(sheet), false, out);
  }
  return out.str();
}

TEST(Encryption, ExcelsDefaultPasswordOpensWithoutAskingToTheSameCells) {
  Answers never;
  const std::string encrypted = Dumped(FixturePath("default_password.xls"), never.source());
  EXPECT_TRUE(never.asked.empty());
  EXPECT_EQ(encrypted, Dumped(FixturePath("lo_small.xls"), {}));
}

TEST(Encryption, EveryMethodOfTheCorpusOpensToItsCells) {
  const std::filesystem::path corpus = GRIDWRIGHT_CORPUS_DIR;
  if (!std::filesystem::exists(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  const struct {
    const char* file;
    const char* password;  // nullptr: Excel's default one, never asked
    const char* sheet;
    std::int32_t row, column;
    std::u16string text;
  } cases[] = {
      {"poi__test-data__spreadsheet__xor-encryption-abc.xls", "abc", "Sheet1", 0, 0, u""},             // XOR
      {"edr__src__TestData__Test_git_issue_242_xor_pwd_password.xls", "password", "Sheet1", 1, 1,
       u"Password: password"},                                                                          // XOR, Excel 95
      {"parseexcel__t__excel_files__encrypted.xls", "password", "Sheet1", 1, 1, u"Hello"},             // RC4
      {"edr__src__TestData__Test_git_issue_242_std_rc4_pwd_password.xls", "password", "Sheet1", 1, 1,
       u"Password: password"},                                                                          // CryptoAPI
      {"parseexcel__t__excel_files__pers-encrypted-RC4-pass-11.xls", "11", "Лист1", 13, 1, u"Итого"},
      {"sheetjs__password_2002_128_strong.xls", "password", "Sheet1", 0, 0, u""},                      // 128-bit
      {"poi__test-data__spreadsheet__50833.xls", nullptr, nullptr, 0, 0, u""},                         // default
      {"poi__test-data__spreadsheet__60284.xls", nullptr, nullptr, 0, 0, u""},                         // default, Excel 95
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path path = corpus / c.file;
    if (!std::filesystem::exists(path)) continue;
    Answers answers = Answering(c.password);
    std::unique_ptr<Workbook> book;
    ASSERT_NO_THROW(book = OpenWorkbook(path, answers.source()));
    EXPECT_EQ(answers.asked.size(), c.password != nullptr ? 1u : 0u);
    if (c.sheet == nullptr) continue;
    ASSERT_EQ(book->SheetNames().at(0), c.sheet);
    if (c.row > 0) {
      EXPECT_EQ(book->Worksheets(c.sheet).ValueText(c.row, c.column), c.text);
    }
  }
}

// Encrypted .xlsx: ECMA-376 standard and agile encryption, every AES key size and hash Excel
// offers; the ciphers Excel never chose for a password are refused with their name.
TEST(Encryption, EncryptedPackagesOpenWithTheirPassword) {
  const std::filesystem::path corpus = std::filesystem::path(GRIDWRIGHT_CORPUS_DIR).parent_path() / "xlsx-files";
  if (!std::filesystem::exists(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  const struct {
    const char* file;
    const char* password;  // nullptr: Excel's default one, never asked
    ReadErrorKind refused = ReadErrorKind::FileNotFound;  // FileNotFound: it opens
  } cases[] = {
      {"edr__src__TestData__standard_AES128_SHA1_ECB_pwd_password.xlsx", "password"},
      {"edr__src__TestData__standard_AES256_SHA1_ECB_pwd_password.xlsx", "password"},
      {"edr__src__TestData__agile_AES128_SHA1_CBC_pwd_password.xlsx", "password"},
      {"edr__src__TestData__agile_AES128_MD5_CBC_pwd_password.xlsx", "password"},
      {"edr__src__TestData__agile_AES192_SHA512_CBC_pwd_password.xlsx", "password"},
      {"edr__src__TestData__agile_AES256_SHA512_CBC_pwd_password.xlsx", "password"},
      {"edr__src__TestData__TestExcel_2040.xlsx", nullptr},
      {"edr__src__TestData__agile_DES_MD5_CBC_pwd_password.xlsx", "password", ReadErrorKind::Encrypted},
      {"edr__src__TestData__agile_AES256_SHA512_CBC_pwd_password.xlsx", nullptr, ReadErrorKind::PasswordRequired},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path path = corpus / c.file;
    if (!std::filesystem::exists(path)) continue;
    Answers answers = Answering(c.password);
    if (c.refused != ReadErrorKind::FileNotFound) {
      EXPECT_EQ(KindOpening(path, answers.source()), c.refused);
      continue;
    }
    std::unique_ptr<Workbook> book;
    ASSERT_NO_THROW(book = OpenWorkbook(path, answers.source()));
    EXPECT_EQ(answers.asked.size(), c.password != nullptr ? 1u : 0u);
    EXPECT_FALSE(book->SheetNames().empty());
  }
}

}  // namespace
}  // namespace gridwright::host::testing
