// A folder that runs out of room: a small tmpfs mounted over it (root only),
// or a file-size limit on the process (any user). Writes past the room fail
// part way, with ENOSPC or EFBIG, as on a full disk.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace fixture {

class FullDisk {
 public:
  enum class Kind { kTmpfs, kSizeLimit };

  FullDisk(Kind kind, const std::string& name);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // False (with the reason) when this kind cannot be made here.
  bool ready() const { return ready_; }
  const std::string& why() const { return why_; }
  std::string Path(const std::string& file) const { return (dir_ / file).string(); }

  // From now on about room more bytes fit: on tmpfs the free space is filled
  // up to room (rounded to pages); under the size limit no file may grow past
  // its largest present size plus room.
  void Fill(off_t room);

 private:
  Kind kind_;
  std::filesystem::path dir_;
  bool ready_ = false;
  bool mounted_ = false;
  bool limited_ = false;
  std::string why_;
  unsigned long long oldLimit_ = 0;
  void (*oldHandler_)(int) = nullptr;
};

const char* KindName(FullDisk::Kind kind);

}  // namespace fixture
