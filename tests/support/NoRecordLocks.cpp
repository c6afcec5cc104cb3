// Preloaded (LD_PRELOAD) into a test's child process: record locks on a computer marker
// ("...-computador") fail with ENOLCK, as on a mount without a lock service. With
// TV_NO_LOCKS=all every lock fails; with TV_NO_LOCKS=try only the non-waiting ones do.
// Every other file, the database's own included, locks as usual.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

using FcntlFn = int (*)(int, int, ...);

bool OnMarker(int fd) {
  char link[64], path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = '\0';
  const char* end = "-computador";
  size_t k = strlen(end);
  return static_cast<size_t>(n) >= k && strcmp(path + n - k, end) == 0;
}

bool Fails(int fd, int cmd, void* arg) {
  const char* mode = getenv("TV_NO_LOCKS");
  if (!mode || (cmd != F_SETLK && cmd != F_SETLKW)) return false;
  if (strcmp(mode, "try") == 0 && cmd != F_SETLK) return false;
  const auto* l = static_cast<const struct flock*>(arg);
  return l && l->l_type != F_UNLCK && OnMarker(fd);
}

int Call(const char* name, int fd, int cmd, void* arg) {
  auto real = reinterpret_cast<FcntlFn>(dlsym(RTLD_NEXT, name));
  if (Fails(fd, cmd, arg)) {
    errno = ENOLCK;
    return -1;
  }
  return real(fd, cmd, arg);
}

}  // namespace

extern "C" int fcntl(int fd, int cmd, ...) {
  va_list ap;
  va_start(ap, cmd);
  void* arg = va_arg(ap, void*);
  va_end(ap);
  return Call("fcntl", fd, cmd, arg);
}

extern "C" int fcntl64(int fd, int cmd, ...) {
  va_list ap;
  va_start(ap, cmd);
  void* arg = va_arg(ap, void*);
  va_end(ap);
  return Call("fcntl64", fd, cmd, arg);
}
