#include "platform/os/ComputerClaim.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace {
std::mutex g_mutex;
struct Held {
  int fd;
  pid_t owner;  // record locks do not pass to a forked child
  int count;
  std::string me;  // the name this process wrote or found there
  // Without working record locks the name alone holds the folder; `copies` is this
  // computer's own lock file, held shared by each of its copies on the folder, so the last
  // one to end cleanly knows it may clear the name.
  bool lockless;
  int copies;
};
// One descriptor per marker: closing any descriptor of a file drops the process's locks on it.
std::map<std::string, Held> g_held;

// Byte 0: held shared by every running copy that writes. Byte 1: taken exclusively for the
// moment a copy reads and writes the name, so two computers never both find the folder free.
constexpr off_t kUse = 0;
constexpr off_t kDoor = 1;

// 0 on success, else errno.
int Lock(int fd, short type, off_t at, bool wait) {
  struct flock l {};
  l.l_type = type;
  l.l_whence = SEEK_SET;
  l.l_start = at;
  l.l_len = 1;
  for (;;) {
    if (fcntl(fd, wait ? F_SETLKW : F_SETLK, &l) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

bool HeldByOther(int err) { return err == EAGAIN || err == EACCES; }

std::string ReadName(int fd) {
  std::string s;
  char buf[256];
  off_t at = 0;
  ssize_t n;
  while ((n = pread(fd, buf, sizeof buf, at)) > 0 && s.size() < 4096) {
    s.append(buf, static_cast<size_t>(n));
    at += n;
  }
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

void WriteName(int fd, const std::string& name) {
  std::string line = name + "\n";
  if (ftruncate(fd, 0) == 0 && pwrite(fd, line.data(), line.size(), 0) == static_cast<ssize_t>(line.size()))
    fsync(fd);
}

// This computer's lock file for one marker, on a local disk where record locks work: each of
// its copies on the folder holds it shared. -1 when it cannot be made.
int JoinLocalCopies(const std::string& markerPath, const std::string& me) {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = dir && *dir ? dir : "/tmp";
  std::error_code ec;
  std::string key = std::filesystem::weakly_canonical(markerPath, ec).string();
  if (ec) key = markerPath;
  std::string path = folder + "/tallivar-copias-" +
                     std::to_string(std::hash<std::string>{}(me + "\n" + key)) + ".lock";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  fchmod(fd, 0666);
  if (Lock(fd, F_RDLCK, 0, true) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// The name decides: granted when the marker names nobody or this computer (then it names it).
tv::os::ComputerClaim ByName(int fd, const std::string& me) {
  std::string holder = ReadName(fd);
  if (!holder.empty() && holder != me) return tv::os::ComputerClaim{false, holder, true};
  if (holder.empty()) WriteName(fd, me);
  return tv::os::ComputerClaim{true, "", true};
}
}  // namespace

namespace tv::os {

std::string ComputerName() {
  const char* forced = std::getenv("TALLIVAR_COMPUTER_NAME");
  if (forced && *forced) return forced;
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0 || !host[0]) return "?";
  return host;
}

ComputerClaim ClaimForComputer(const std::string& markerPath) {
  std::lock_guard<std::mutex> guard(g_mutex);
  ComputerClaim r;
  r.granted = true;
  auto it = g_held.find(markerPath);
  if (it != g_held.end()) {
    if (it->second.owner == getpid()) {
      ++it->second.count;
      return r;
    }
    g_held.erase(it);
  }
  int fd = open(markerPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return r;
  // Every user of a shared folder must be able to take the marker, whatever the umask.
  fchmod(fd, 0666);
  std::string me = ComputerName();
  // A lock that fails for any reason but another holder (no lock service, an error of the
  // mount) proves nothing: the folder is then held by the name alone, as without locks.
  bool lockless = Lock(fd, F_WRLCK, kDoor, true) != 0;
  if (!lockless) {
    int free = Lock(fd, F_WRLCK, kUse, false);
    std::string holder = ReadName(fd);
    int shared = 0;
    if (free == 0) {
      // Nobody running holds it: a name left there is of a copy that ended (or crashed).
      if (holder != me) WriteName(fd, me);
      shared = Lock(fd, F_RDLCK, kUse, false);  // atomic: no other copy gets in between
    } else if (HeldByOther(free) && !holder.empty() && holder != me) {
      close(fd);  // also lets the door go
      return ComputerClaim{false, holder, false};
    } else if (HeldByOther(free)) {
      shared = Lock(fd, F_RDLCK, kUse, false);
    } else {
      shared = free;
    }
    if (shared != 0 && HeldByOther(shared)) {
      close(fd);
      return ComputerClaim{false, holder.empty() ? std::string("?") : holder, false};
    }
    lockless = shared != 0;
    Lock(fd, F_UNLCK, kDoor, false);
  }
  int copies = -1;
  if (lockless) {
    ComputerClaim byName = ByName(fd, me);
    if (!byName.granted) {
      close(fd);
      return byName;
    }
    copies = JoinLocalCopies(markerPath, me);
  }
  g_held[markerPath] = Held{fd, getpid(), 1, me, lockless, copies};
  return r;
}

void ReleaseComputerClaim(const std::string& markerPath) {
  std::lock_guard<std::mutex> guard(g_mutex);
  auto it = g_held.find(markerPath);
  if (it == g_held.end() || it->second.owner != getpid()) return;
  if (--it->second.count > 0) return;
  Held& h = it->second;
  // Without record locks nothing ends with the process but the name stays: the last copy of
  // this computer to end cleanly clears it, so the next computer gets in.
  if (h.lockless && h.copies >= 0) {
    if (Lock(h.copies, F_WRLCK, 0, false) == 0 && ReadName(h.fd) == h.me && ftruncate(h.fd, 0) == 0) fsync(h.fd);
    close(h.copies);
  }
  close(h.fd);
  g_held.erase(it);
}

}  // namespace tv::os
