/*
 * Provides a scratch folder where writes run out of room, through a 256 KiB tmpfs or a lowered
 * file-size limit. The constructor prepares the folder and any mount, Fill then leaves the
 * requested room, and the destructor undoes what mounted_ and limited_ record. The size limit and
 * the ignored signal apply to the whole process while the object lives, not just to this folder.
 */
#include "support/full_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace fs = std::filesystem;

namespace fixture {

const char* KindName(FullDisk::Kind kind) { return kind == FullDisk::Kind::kTmpfs ? "Tmpfs" : "SizeLimit"; }

FullDisk::FullDisk(Kind kind, const std::string& name) : kind_(kind) {
  dir_ = fs::temp_directory_path() / ("vorlan_full_" + std::to_string(::getpid()) + "_" + name);
  std::error_code ec;
  fs::remove_all(dir_, ec);
  fs::create_directories(dir_);
  if (kind_ == Kind::kTmpfs) {
    if (::geteuid() != 0) {
      why_ = "mounting a tmpfs needs root";
      return;
    }
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=256k") != 0) {
      why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ready_ = true;
}

FullDisk::~FullDisk() {
  if (limited_) {
    rlimit lim;
    ::getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = oldLimit_;
    ::setrlimit(RLIMIT_FSIZE, &lim);
    std::signal(SIGXFSZ, oldHandler_);
  }
  // Unmounting comes first because a mount point cannot be removed; MNT_DETACH works even if a
  // file in it is still open.
  if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void FullDisk::Fill(off_t room) {
  if (kind_ == Kind::kTmpfs) {
    const std::string filler = Path(".filler");
    // O_TRUNC gives back the space of an earlier filler, so a repeated Fill measures afresh.
    int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    std::vector<char> page(4096, 'f');
    off_t size = 0;
    for (;;) {
      ssize_t n = ::write(fd, page.data(), page.size());
      if (n <= 0) break;
      size += n;
    }
    // Rounds up to whole pages: room 5000 gives 2 pages, so 8192 bytes are cut from the filler.
    const off_t pages = (room + 4095) / 4096;
    if (::ftruncate(fd, std::max<off_t>(0, size - pages * 4096)) != 0) size = 0;
    ::close(fd);
    return;
  }
  off_t largest = 0;
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.is_regular_file()) largest = std::max<off_t>(largest, static_cast<off_t>(e.file_size()));
  rlimit lim;
  ::getrlimit(RLIMIT_FSIZE, &lim);
  // Saved only the first time; a second Fill would otherwise record its own lowered limit as the
  // one to restore.
  if (!limited_) {
    oldLimit_ = lim.rlim_cur;
    // SIGXFSZ ends the process by default; when ignored, the write fails with EFBIG instead.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    limited_ = true;
  }
  lim.rlim_cur = static_cast<rlim_t>(largest + room);
  ::setrlimit(RLIMIT_FSIZE, &lim);
}

}  // namespace fixture
