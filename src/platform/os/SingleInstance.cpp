#include "platform/os/SingleInstance.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace {
std::mutex g_mutex;
struct Held {
  int fd;
  pid_t owner;  // a forked child inherits the table but must not count as the holder
};
std::map<std::string, Held> g_held;  // lock path -> descriptor kept open

std::string SafeName(const std::string& name) {
  std::string out = name.empty() ? std::string("tallivar") : name;
  for (char& c : out)
    if (c == '/' || c == '\\') c = '_';
  return out;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// The desktop session the windows go to: the display (":0.0" and "unix:0" are ":0"), or the
// login session when there is no display; empty when neither is known.
std::string DesktopSession() {
  std::string wayland = Env("WAYLAND_DISPLAY");
  if (!wayland.empty()) return wayland;
  std::string x = Env("DISPLAY");
  if (!x.empty()) {
    size_t colon = x.rfind(':');
    if (colon != std::string::npos) {
      if (x.compare(0, colon, "unix") == 0) x.erase(0, colon), colon = 0;
      size_t dot = x.find('.', colon);
      if (dot != std::string::npos) x.erase(dot);
    }
    return x;
  }
  std::string session = Env("XDG_SESSION_ID");
  return session.empty() ? std::string() : "session" + session;
}
}  // namespace

namespace tv::os {

AnsiString SingleInstanceLockPath(const AnsiString& name) {
  // One copy per desktop session: another display (a remote desktop, a second seat) of the
  // same user runs its own.
  std::string session = DesktopSession();
  std::string file = SafeName(session.empty() ? name.str() : name.str() + "@" + session);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st;
  if (runtime && *runtime && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode))
    return AnsiString(std::string(runtime) + "/" + file + ".lock");
  // /tmp is shared by every user: the uid keeps one user's lock from blocking another.
  return AnsiString("/tmp/" + file + "-" + std::to_string(getuid()) + ".lock");
}

bool AcquireSingleInstance(const AnsiString& name) {
  std::string path = SingleInstanceLockPath(name).str();
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_held.find(path);
  if (it != g_held.end()) {
    if (it->second.owner == getpid()) return true;
    g_held.erase(it);  // inherited through fork: the parent holds it, not us
  }
  // Close-on-exec, so programs we launch do not keep the lock after we end.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    close(fd);
    return err != EWOULDBLOCK;
  }
  g_held[path] = Held{fd, getpid()};
  return true;
}

void ReleaseSingleInstance(const AnsiString& name) {
  std::string path = SingleInstanceLockPath(name).str();
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_held.find(path);
  if (it == g_held.end()) return;
  if (it->second.owner == getpid()) close(it->second.fd);  // closing the descriptor drops the flock
  g_held.erase(it);
}

}  // namespace tv::os
