/*
 * Replaces files in one step, appends blocks to open streams, and reads and looks up files. A
 * replacement resolves symbolic links, checks write permission, sweeps old temporary files, then
 * fills a temporary file beside the target and renames it over the target. The permission check
 * comes before anything is created or deleted, since a rename asks only for rights to the folder.
 * The functions share no data but errno: error texts are built from it, so it must still hold the
 * failing call's value at that point.
 */
#include "platform/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <vector>

namespace safefile {

namespace {
std::string DirOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SetError(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
}

void Fail(std::string* error, const std::string& what, int err) {
  errno = err;
  SetError(error, what);
}

// Whether the caller may write the existing file st. root passes every
// permission check, so for root the file's write bits decide as they would
// for its owner, group or others.
bool MayWrite(const std::string& path, const struct stat& st) {
  if (::geteuid() != 0) return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
  // One class decides, as in the kernel's own check: a root-owned file of mode 0466 is refused to
  // root, though its group and others may write it.
  if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
  if (st.st_gid == ::getegid()) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

// The file a chain of symbolic links ends at (which may not exist yet).
bool FollowLinks(const std::string& path, std::string* target) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    // A missing name ends the walk too, so a dangling link yields the file it would create.
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = p;
      return true;
    }
    std::vector<char> buf(PATH_MAX + 1);
    ssize_t n = ::readlink(p.c_str(), buf.data(), PATH_MAX);
    if (n < 0) return false;
    std::string to(buf.data(), static_cast<size_t>(n));
    // A relative link counts from the link's own folder: /x/a pointing to b/c leads to /x/b/c.
    p = (to.empty() || to[0] == '/') ? to : DirOf(p) + "/" + to;
  }
  errno = ELOOP;
  return false;
}

// Temporary files "<name>.tmpXXXXXX" left beside path by a write that was killed.
void RemoveLeftovers(const std::string& path) {
  const std::string dir = DirOf(path), stem = BaseOf(path) + ".tmp";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    // For "save.dat" the stem is "save.dat.tmp", 12 characters, so only names of 18 pass: mkstemp
    // fills in six.
    if (name.size() != stem.size() + 6 || name.compare(0, stem.size(), stem) != 0) continue;
    if (!std::all_of(name.begin() + static_cast<long>(stem.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
      continue;
    // Names are gathered first and deleted after the listing is closed, so the folder does not
    // change under readdir.
    stale.push_back(dir + "/" + name);
  }
  ::closedir(d);
  for (const std::string& s : stale) {
    struct stat st;
    if (::lstat(s.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(s.c_str());
  }
}


// Refuses an existing file the caller may not write, as open(O_WRONLY) would.
bool CheckWritable(const std::string& path, std::string* error) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !MayWrite(path, st)) {
    Fail(error, "cannot open " + path + " for writing", EACCES);
    return false;
  }
  return true;
}
}  // namespace

bool WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write that returns 0 sets no errno and would be repeated for ever, so it is reported as a
    // full disk.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool WriteAtomically(const std::string& path, std::string_view data, std::string* error) {
  std::string target;
  if (!FollowLinks(path, &target)) {
    SetError(error, "cannot follow " + path);
    return false;
  }
  if (!CheckWritable(target, error)) return false;
  RemoveLeftovers(target);

  // The temporary file lies in the target's folder because rename cannot cross file systems.
  // mkstemp puts the real name into tmpl, which the messages and unlink calls below use.
  std::string tmpl = target + ".tmpXXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    SetError(error, "cannot create a temporary file in " + DirOf(target));
    return false;
  }
  // Keep the permissions of the file being replaced.
  struct stat st;
  // mkstemp creates the file with mode 0600, so the mode is set here; 07777 drops the file type
  // bits. fchmod ignores the umask, so a new file gets exactly 0644.
  if (::stat(target.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  else ::fchmod(fd, 0644);

  if (!WriteAll(fd, data)) {
    SetError(error, "cannot write " + tmpl);
    ::close(fd);
    ::unlink(tmpl.c_str());
    return false;
  }
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (::fsync(fd) != 0) {
    SetError(error, "cannot flush " + tmpl);
    ::close(fd);
    ::unlink(tmpl.c_str());
    return false;
  }
  // close can still report a delayed write error; the target is untouched at this point.
  if (::close(fd) != 0) {
    SetError(error, "cannot close " + tmpl);
    ::unlink(tmpl.c_str());
    return false;
  }
  if (::rename(tmpl.c_str(), target.c_str()) != 0) {
    SetError(error, "cannot replace " + target);
    ::unlink(tmpl.c_str());
    return false;
  }
  return true;
}

bool AppendWhole(std::FILE* stream, std::string_view data, std::string* error) {
  if (!stream) {
    Fail(error, "no file to append to", EBADF);
    return false;
  }
  // The block goes straight to the descriptor, so text still buffered in the stream has to go out
  // first to keep its place.
  if (std::fflush(stream) != 0) {
    SetError(error, "cannot write");
    return false;
  }
  const int fd = ::fileno(stream);
  if (fd < 0) {
    // A stream with no file of its own (a size-held log) is written through
    // stdio; it has no length to cut back to.
    const bool ok = std::fwrite(data.data(), 1, data.size(), stream) == data.size() && std::fflush(stream) == 0;
    if (!ok) SetError(error, "cannot write");
    return ok;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    SetError(error, "cannot append");
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // In append mode the kernel writes at the end wherever the position stands, so the size is the
  // start. Otherwise the position counts, and a stream that cannot seek is refused.
  const off_t start = (flags >= 0 && (flags & O_APPEND)) ? st.st_size : ::lseek(fd, 0, SEEK_CUR);
  if (start < 0) {
    SetError(error, "cannot append");
    return false;
  }
  const bool ok = WriteAll(fd, data);
  // The calls below may overwrite errno. If 30 of 50 bytes reached a file of 100, it is cut back
  // to 100; a write that began before the old end is not cut, as that would drop older data.
  const int err = errno;
  // Whatever reached the file of a failed write is cut off again.
  if (!ok && start >= st.st_size && ::ftruncate(fd, start) == 0) ::lseek(fd, start, SEEK_SET);
  // The stream goes on from where the file now ends.
  const off_t now = ::lseek(fd, 0, SEEK_CUR);
  if (now >= 0) ::fseeko(stream, now, SEEK_SET);
  if (!ok) {
    Fail(error, "cannot write", err);
    return false;
  }
  return true;
}

bool MayWrite(const std::string& path, std::string* error) {
  std::string target;
  if (!FollowLinks(path, &target)) {
    SetError(error, "cannot follow " + path);
    return false;
  }
  struct stat st;
  // CheckWritable refuses only regular files, so a folder is caught here.
  if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    Fail(error, "cannot open " + target + " for writing", EISDIR);
    return false;
  }
  return CheckWritable(target, error);
}

std::FILE* OpenForAppend(const std::string& path, std::string* error) {
  if (!MayWrite(path, error)) return nullptr;
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) SetError(error, "cannot open " + path + " for appending");
  return f;
}

bool ReadAll(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // A folder opens but cannot be read: the stream buffer throws.
  try {
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    out->clear();
    return false;
  }
  return !in.bad();
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::string FindIgnoringCase(const std::string& path) {
  if (path.empty() || Exists(path)) return path;
  auto slash = path.find_last_of('/');
  const std::string prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string want = BaseOf(path);
  // Only ASCII letters are folded, whatever the locale; the bytes of other characters must match
  // exactly.
  auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  DIR* d = ::opendir(DirOf(path).c_str());
  if (!d) return path;
  std::vector<std::string> found;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() == want.size() &&
        std::equal(name.begin(), name.end(), want.begin(), [&](char a, char b) { return fold(a) == fold(b); }))
      found.push_back(name);
  }
  ::closedir(d);
  // readdir gives no fixed order, so sorting makes the choice repeatable: "DATA.TXT" wins over
  // "data.txt", as capitals sort first.
  std::sort(found.begin(), found.end());
  for (const std::string& name : found) {
    struct stat st;
    if (::stat((prefix + name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return prefix + name;
  }
  return path;
}

}  // namespace safefile
