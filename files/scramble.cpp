/*
 * Applies the exclusive-or to bytes in memory and moves whole files through it, so reading a
 * scrambled file and writing a scrambled copy share ScrambleBytes.
 */
#include "files/scramble.h"

#include "platform/safe_file.h"

std::string ScrambleBytes(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ kScrambleByte);
  return out;
}

bool IsScrambledName(const std::string& path) {
  auto dot = path.find_last_of('.');
  auto slash = path.find_last_of('/');
  // A dot before the last slash belongs to a folder name, so "set.pzl/one" has no extension here
  // and counts as plain.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string ext = path.substr(dot + 1);
  return ext == "pzl" || ext == "PZL";
}

bool ReadPuzzleBytes(const std::string& path, bool scrambled, std::string* out) {
  std::string raw;
  if (!safefile::ReadAll(path, &raw)) return false;
  *out = scrambled ? ScrambleBytes(raw) : std::move(raw);
  return true;
}

bool WriteScrambledCopy(const std::string& path, std::string* failed) {
  std::string raw;
  if (!safefile::ReadAll(path, &raw)) {
    if (failed) *failed = path;
    return false;
  }
  if (safefile::WriteAtomically(path + "x", ScrambleBytes(raw))) return true;
  if (failed) *failed = path + "x";
  return false;
}
