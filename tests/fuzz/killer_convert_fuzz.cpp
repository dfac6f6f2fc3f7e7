// The killer converter: what it writes reads back as one killer record per
// converted puzzle under the title written, with one answer each, and every record that loads is
// written again as the same board.
#include <vector>

#include "files/killer_convert.h"
#include "files/reader.h"
#include "fuzz_support.h"
#include "platform/textio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Reset();
  const std::string text = textio::NormalizeText(std::string_view(reinterpret_cast<const char*>(data), size));
  KillerConversion conv;
  std::string error;
  if (!ConvertOutsideKillerText(text, &conv, &error) || conv.converted == 0) return 0;
  ParsedCollection pc;
  const bool parsed = ParseCollectionText(textio::NormalizeText(conv.problems), false, &pc, &error);
  fuzz::Check(parsed,
              "the converted problems do not read back: " + error + "\n" + conv.problems);
  const size_t expected = static_cast<size_t>(std::min(conv.converted, MONDAINZ));
  fuzz::Check(pc.records.size() == expected, "the converted problems read back as " +
                                                  std::to_string(pc.records.size()) + " records, not " +
                                                  std::to_string(expected) + "\n" + conv.problems);
  // Every header line written comes back as its record's title.
  size_t r = 0;
  for (const std::string& line : textio::SplitLines(conv.problems)) {
    if (line.rfind("su", 0) != 0 || r >= pc.records.size()) continue;
    std::string title = pc.records[r].title;  // kept with its line end
    if (!title.empty() && title.back() == '\n') title.pop_back();
    fuzz::Check(title == line, "title written as\n" + line + "\nreads back as\n" + title);
    ++r;
  }
  std::vector<std::vector<int>> answers;
  const bool answered = ParseAnswerText(textio::NormalizeText(conv.answers), false, &answers, &error);
  fuzz::Check(answered,
              "the converted answers do not read back: " + error);
  fuzz::Check(answers.size() == expected, "the converted answers read back as another count");
  fuzz::RoundTripCollection(textio::NormalizeText(conv.problems), false);
  return 0;
}
