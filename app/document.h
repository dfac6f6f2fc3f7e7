// The document: the grid of givens (files/document.h) and its title, stored
// in ".sdk" files: NN x NN 32-bit little-endian integers of sban row by row
// (y outer, x inner), then as many of aa2, at the side loaded at the time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CVorlanDoc {
 public:
  CVorlanDoc();  // clears the title

  // File New: the board is not cleared.
  bool OnNewDocument() { return true; }

  const std::string& GetTitle() const;
  void SetTitle(const std::string& title);

  // Writes the board; false (after a message) when the board cannot be held
  // whole by the format or the file cannot be written.
  bool StoreSdk(const std::string& path);
  // Reads a board; on any fault a message is shown and nothing changes.
  bool LoadSdk(const std::string& path);

  // The bytes of the current board in the format above.
  static std::vector<std::uint8_t> SdkBytes();
  // Checks and applies bytes; an empty result on success, else the reason.
  static std::string ApplySdkBytes(const std::string& bytes);
};

extern CVorlanDoc* pDoc;
