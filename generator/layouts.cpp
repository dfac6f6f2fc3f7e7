#include "generator/layouts.h"


#include <cstdio>

const char kTemplateLetters[] = " tgrmkjvw1q2";

// Seed of the killer cage layout.
unsigned kCageSeed = 7;

namespace {

constexpr int kSide = 9;

// Jigsaw blocks: the boxes with a few cells traded between neighbours.
const std::vector<std::string> kBlocks = {
    "111122333", "111222333", "112222333", "444555566", "444555666",
    "447556666", "477888999", "777888999", "777888999",
};

// Straight cages of two and three cells in both directions (a cage in one
// row or column never repeats a value of a grid), from a fixed sequence.
std::vector<std::string> Cages() {
  std::vector<std::string> map(kSide, std::string(kSide, '.'));
  const char ids[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*+,-/:;<=>?@[]^_{|}~";
  unsigned seed = kCageSeed;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  int id = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      if (map[y][x] != '.') continue;
      const char c = ids[id++ % (sizeof ids - 1)];
      const int len = 2 + static_cast<int>(next() % 2);
      const bool across = next() % 2 == 0;
      map[y][x] = c;
      for (int k = 1; k < len; ++k) {
        int ax = across ? x + k : x, ay = across ? y : y + k;
        if (ax >= kSide || ay >= kSide || map[ay][ax] != '.') break;
        map[ay][ax] = c;
      }
    }
  return map;
}

// Colours 1..5: the same cell of every box.
std::vector<std::string> Colours() {
  std::vector<std::string> map(kSide, std::string(kSide, '0'));
  const int at[5][2] = {{1, 1}, {0, 0}, {2, 2}, {0, 2}, {2, 0}};
  for (int c = 0; c < 5; ++c)
    for (int by = 0; by < 3; ++by)
      for (int bx = 0; bx < 3; ++bx) map[by * 3 + at[c][1]][bx * 3 + at[c][0]] = static_cast<char>('1' + c);
  return map;
}

void Append(std::string* s, const char* fmt, int a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, a);
  *s += buf;
}

void Grid(std::string* s, int w, int h, int value) {
  for (int y = 1; y <= h; ++y)
    for (int x = 1; x <= w; ++x) Append(s, x < w ? "%2d " : "%2d\n", value);
}

// Walls between cells of different regions: first the walls below, then
// the walls to the right; the board's edge counts as a wall.
void Walls(std::string* s, const std::vector<std::string>& map) {
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) Append(s, "%2d ", y + 1 == kSide || map[y][x] != map[y + 1][x]);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) Append(s, "%2d ", x + 1 == kSide || map[y][x] != map[y][x + 1]);
    *s += "\n";
  }
}

}  // namespace

std::vector<std::string> TemplateMap(char letter) {
  if (letter == 'm') return kBlocks;
  if (letter == 'k') return Cages();
  if (letter == 'r') return Colours();
  return {};
}

std::string TemplateRecord(char letter, int no) {
  std::string s = "sudoku";
  if (letter != ' ') s += letter;
  Append(&s, " %03d\n", no);
  switch (letter) {
    case ' ':
    case 't':
      s += "9 9\n";
      Grid(&s, kSide, kSide, 0);
      break;
    case 'g':
      s += "9 9\n";
      Grid(&s, kSide, kSide, 0);
      Grid(&s, kSide, kSide, 0);
      break;
    case 'r': {
      s += "9 9\n";
      Grid(&s, kSide, kSide, 0);
      for (const std::string& row : Colours())
        for (int x = 0; x < kSide; ++x) Append(&s, x + 1 < kSide ? "%2d " : "%2d\n", row[x] - '0');
      break;
    }
    case 'm':
    case 'k': {
      s += "9 9\n";
      std::vector<std::string> map = TemplateMap(letter);
      if (letter == 'm') {
        Grid(&s, kSide, kSide, 0);
      } else {
        // A placeholder total at each cage's first cell; the generator
        // replaces them with the totals of its grid.
        for (int y = 0; y < kSide; ++y)
          for (int x = 0; x < kSide; ++x) {
            bool first = true;
            for (int yy = 0; yy <= y && first; ++yy)
              for (int xx = 0; xx < kSide && first; ++xx) {
                if (yy == y && xx == x) break;
                if (map[yy][xx] == map[y][x]) first = false;
              }
            Append(&s, x + 1 < kSide ? "%2d " : "%2d\n", first ? 3 : 0);
          }
      }
      Walls(&s, map);
      break;
    }
    case 'w':
    case '1':
      s += "9 9\n";
      Grid(&s, kSide, kSide, 0);
      for (int g = 0; g < 2; ++g)
        for (int y = 1; y <= kSide; ++y) {
          for (int x = 1; x <= kSide; ++x) Append(&s, "%2d ", letter == 'w' && ((g == 0 && x < kSide) || (g == 1 && y < kSide)) ? 1 : 0);
          s += "\n";
        }
      break;
    case 'j':
    case 'v':
    case 'q':
    case '2':
      s += "17 17\n";
      Grid(&s, 2 * kSide - 1, 2 * kSide - 1, 0);
      break;
    default:
      return std::string();
  }
  return s;
}

std::string TemplateCollection() {
  std::string text;
  for (const char* p = kTemplateLetters; *p; ++p) text += TemplateRecord(*p, TemplateNumber(*p));
  return text;
}

int TemplateNumber(char letter) {
  const std::string letters = kTemplateLetters;
  const size_t at = letters.find(letter);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}
