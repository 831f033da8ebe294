/*
 * Widens half-width characters by range arithmetic and a katakana table, and folds a half-width
 * sound mark into the kana written just before it. A fold changes the last output character
 * instead of adding one, so the result can be shorter than the input. The folding relies on
 * Unicode order, where the voiced form directly follows its base and the semi-voiced form comes
 * after that.
 */
#include "engine/text/full_width_text.h"

#include <array>

namespace gridwright::engine {
namespace {

// U+FF61 ... U+FF9F in order.
constexpr std::array<char16_t, 63> kHalfWidthKatakana = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ', u'ョ', u'ッ', u'ー',
    u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ',
    u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ', u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ',
    u'ム', u'メ', u'モ', u'ヤ', u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜'};

constexpr char32_t kHalfWidthVoicedMark = 0xFF9E;
constexpr char32_t kHalfWidthSemiVoicedMark = 0xFF9F;

// From カ to ヂ bases and voiced forms alternate, so even offsets are bases: キ is at 2, ガ at 1. The
// small ッ breaks the pairs, so ツ, テ and ト are named singly; the ハ row runs in threes.
bool TakesVoicedMark(char32_t kana) {
  return (kana >= U'カ' && kana <= U'ヂ' && (kana - U'カ') % 2 == 0) || kana == U'ツ' || kana == U'テ' ||
         kana == U'ト' || (kana >= U'ハ' && kana <= U'ホ' && (kana - U'ハ') % 3 == 0);
}

bool TakesSemiVoicedMark(char32_t kana) { return kana >= U'ハ' && kana <= U'ホ' && (kana - U'ハ') % 3 == 0; }

char32_t FullWidthOf(char32_t code) {
  if (code == U' ') return 0x3000;
  if (code >= U'!' && code <= U'~') return code - U'!' + 0xFF01;
  if (code >= 0xFF61 && code <= 0xFF9F) return kHalfWidthKatakana[code - 0xFF61];
  return code;
}

}  // namespace

CellCharacters ToFullWidth(const CellCharacters& characters) {
  CellCharacters out;
  ToFullWidth(characters, out);
  return out;
}

void ToFullWidth(const CellCharacters& characters, CellCharacters& out) {
  out.clear();
  out.reserve(characters.size());
  for (const CellCharacter& character : characters) {
    // A mark with nothing before it, or one its neighbour cannot take, falls through and becomes a
    // full-width mark of its own.
    if (!out.empty() && (character.code == kHalfWidthVoicedMark || character.code == kHalfWidthSemiVoicedMark)) {
      char32_t& previous = out.back().code;
      if (character.code == kHalfWidthVoicedMark && previous == U'ウ') {
        // ヴ does not directly follow ウ, so adding 1 would give the wrong kana.
        previous = U'ヴ';
        continue;
      }
      if (character.code == kHalfWidthVoicedMark && TakesVoicedMark(previous)) {
        previous += 1;
        continue;
      }
      if (character.code == kHalfWidthSemiVoicedMark && TakesSemiVoicedMark(previous)) {
        previous += 2;
        continue;
      }
    }
    out.push_back({FullWidthOf(character.code), character.position});
  }
}

}  // namespace gridwright::engine
