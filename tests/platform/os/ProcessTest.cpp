/*
 * Checks the single-instance guard and the other process helpers: command-line access, the program
 * directory, the beep hook and the build version. Lock contention needs a second process, so
 * LockHolder forks a child that takes the lock, reports the result over a pipe and keeps the lock
 * until its parent lets it go. Env saves and restores the variables that decide where the lock
 * file lives and what it is keyed on. SingleInstanceTest points XDG_RUNTIME_DIR at a scratch
 * directory and clears the display variables in SetUp, and releases the fixture's lock in
 * TearDown.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/os/BuildVersion.h"
#include "platform/os/Launch.h"
#include "platform/os/OsTestUtil.h"
#include "platform/os/Process.h"
#include "platform/os/SingleInstance.h"

using namespace tv::os;
using tv::os::testing::ScratchDir;

namespace {

// Runs AcquireSingleInstance(name) in a child process that keeps whatever it got until
// Release() is called.
class LockHolder {
 public:
  // Uses two pipes: the child sends one byte ('1' or '0') on toParent with its result, then blocks
  // on toChild. If either pipe cannot be made, no child runs and acquired() stays false.
  explicit LockHolder(const std::string& name) {
    int toParent[2], toChild[2];
    if (pipe(toParent) != 0 || pipe(toChild) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(toParent[0]);
      close(toChild[1]);
      // Runs in the child, so this process holds the lock and the test process does not.
      char got = AcquireSingleInstance(AnsiString(name)) ? '1' : '0';
      (void)!write(toParent[1], &got, 1);
      char c;
      (void)!read(toChild[0], &c, 1);  // returns when the parent closes its end
      // _exit skips atexit handlers and stdio flushing, so the child does not run the test
      // framework's shutdown code as well.
      _exit(0);
    }
    // Each side closes the ends it does not use, so the child's read on toChild sees end-of-file
    // once the parent closes release_.
    close(toParent[1]);
    close(toChild[0]);
    release_ = toChild[1];
    char got = '?';
    (void)!read(toParent[0], &got, 1);
    close(toParent[0]);
    // If the child dies before writing, got stays '?' and this reads as not acquired.
    acquired_ = got == '1';
  }
  ~LockHolder() { Release(); }
  bool acquired() const { return acquired_; }
  // Closing the write end wakes the child, which exits, and waitpid reaps it. The tests rely on
  // the lock being free again after this returns. pid_ is set to -1 so a second call, such as the
  // one from the destructor, does nothing.
  void Release() {
    if (pid_ <= 0) return;
    close(release_);
    int status;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool acquired_ = false;
};

// Sets environment variables for one test and puts them back afterwards.
class Env {
 public:
  void Set(const char* name, const char* value) {
    // Only the first Set of a name records the value to restore, so several Sets in one test still
    // restore the value from before the test. nullopt records that the variable was not set.
    if (!saved_.count(name)) {
      const char* old = getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~Env() {
    for (auto& [name, old] : saved_)
      if (old)
        setenv(name.c_str(), old->c_str(), 1);
      else
        unsetenv(name.c_str());
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Putting the lock directory in the scratch folder keeps the test away from the user's real
    // runtime directory.
    env_.Set("XDG_RUNTIME_DIR", dir_.path().c_str());
    // With no display or session variables set, the lock path is the bare name plus ".lock", which
    // the first test checks.
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_ID"}) env_.Set(v, nullptr);
    name_ = "tallivar-p.exe";
  }
  void TearDown() override {
    ReleaseSingleInstance(AnsiString(name_));
  }
  Env env_;
  ScratchDir dir_;
  std::string name_;
};

}  // namespace

TEST_F(SingleInstanceTest, SecondProcessIsRefusedUntilTheFirstEnds) {
  EXPECT_EQ(SingleInstanceLockPath(AnsiString(name_)).str(), dir_ / "tallivar-p.exe.lock");
  {
    LockHolder other(name_);
    ASSERT_TRUE(other.acquired());
    // The child holds the lock, so this process is refused. The child is released when `other`
    // leaves the block.
    EXPECT_FALSE(AcquireSingleInstance(AnsiString(name_)));
    // another name is another lock
    EXPECT_TRUE(AcquireSingleInstance(AnsiString("otro")));
    ReleaseSingleInstance(AnsiString("otro"));
  }
  EXPECT_TRUE(AcquireSingleInstance(AnsiString(name_)));
  // Acquiring again in the process that already holds the lock succeeds. The child started next is
  // then refused.
  EXPECT_TRUE(AcquireSingleInstance(AnsiString(name_))) << "taking it again in the same process";
  LockHolder late(name_);
  EXPECT_FALSE(late.acquired());
}

// The guard is the desktop session's: the same user on another display (a remote desktop, a
// second seat) starts the program; the same display, however written, does not.
TEST_F(SingleInstanceTest, OneCopyPerDisplayOfTheSameUser) {
  // These are the session and display of the first holder. Each case below changes only the
  // display variables and forks a fresh child, which is refused exactly when it keys to the same
  // display.
  env_.Set("XDG_SESSION_ID", "3");
  env_.Set("DISPLAY", ":1");
  LockHolder first(name_);
  ASSERT_TRUE(first.acquired());
  struct Caso {
    const char* wayland;
    const char* display;
    bool runs;
  };
  // ":1", ":1.0" and "unix:1.0" count as the same display as ":1". ":2" and a remote
  // "localhost:10.0" count as different ones. A WAYLAND_DISPLAY makes the key differ even with
  // DISPLAY ":1".
  const Caso casos[] = {
      {nullptr, ":1", false},       {nullptr, ":1.0", false}, {nullptr, "unix:1.0", false},
      {nullptr, ":2", true},        {nullptr, "localhost:10.0", true},
      {"wayland-0", ":1", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.wayland ? c.wayland : "") + " " + c.display);
    env_.Set("WAYLAND_DISPLAY", c.wayland);
    env_.Set("DISPLAY", c.display);
    LockHolder other(name_);
    EXPECT_EQ(other.acquired(), c.runs);
  }
  // Without a display, the login session keys it.
  env_.Set("WAYLAND_DISPLAY", nullptr);
  env_.Set("DISPLAY", nullptr);
  // With no display, the key comes from XDG_SESSION_ID, still "3" here. The first holder's display
  // key no longer matches, so this child gets the lock and mismaSesion is refused.
  LockHolder sinPantalla(name_);
  ASSERT_TRUE(sinPantalla.acquired());
  LockHolder mismaSesion(name_);
  EXPECT_FALSE(mismaSesion.acquired());
  env_.Set("XDG_SESSION_ID", "4");
  LockHolder otraSesion(name_);
  EXPECT_TRUE(otraSesion.acquired());
}

TEST_F(SingleInstanceTest, ProgramsWeLaunchDoNotKeepTheLock) {
  ASSERT_TRUE(AcquireSingleInstance(AnsiString(name_)));
  // The launched sleep outlives the release below by up to a second, so a child can only acquire
  // next if the launched program did not inherit the lock.
  ASSERT_TRUE(LaunchProgram("sleep", {AnsiString("1")}));
  ReleaseSingleInstance(AnsiString(name_));
  LockHolder next(name_);
  EXPECT_TRUE(next.acquired()) << "the launched program inherited the lock";
}

TEST(SingleInstanceFallback, UsesTmpWithTheUserIdWithoutRuntimeDir) {
  Env env;
  for (const char* v : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_ID"}) env.Set(v, nullptr);
  // Without XDG_RUNTIME_DIR the file goes to /tmp, and the user id goes into the name to keep
  // users apart. DISPLAY ":7.0" shortens to "@:7", dropping the screen number.
  EXPECT_EQ(SingleInstanceLockPath("tallivar-p.exe").str(),
            "/tmp/tallivar-p.exe-" + std::to_string(getuid()) + ".lock");
  env.Set("DISPLAY", ":7.0");
  EXPECT_EQ(SingleInstanceLockPath("tallivar-p.exe").str(),
            "/tmp/tallivar-p.exe@:7-" + std::to_string(getuid()) + ".lock");
}

TEST(ProgramDir, IsTheFolderOfTheExecutableAndCanBeOverridden) {
  std::string exe = std::filesystem::canonical("/proc/self/exe").string();
  // rfind('/') + 1 keeps the trailing slash, which GetExeDir also returns.
  std::string dir = exe.substr(0, exe.rfind('/') + 1);
  EXPECT_EQ(GetExeDir().str(), dir);
  EXPECT_EQ(ParamStr(0).str(), exe);

  SetProgramDirForTests("/srv/instalacion");
  EXPECT_EQ(GetExeDir().str(), "/srv/instalacion/");
  // An empty override brings back the executable's real directory.
  SetProgramDirForTests("");
  EXPECT_EQ(GetExeDir().str(), dir);
}

TEST(CommandLine, ParamStrAndParamCount) {
  char a0[] = "tallivar", a1[] = "reparar", a2[] = "ruta con espacio";
  char* argv[] = {a0, a1, a2};
  InitCommandLine(3, argv);
  // ParamCount leaves out argv[0], so three entries give 2. Indexes past the end or below zero
  // give an empty string rather than failing.
  EXPECT_EQ(ParamCount(), 2);
  EXPECT_EQ(ParamStr(1).str(), "reparar");
  EXPECT_EQ(ParamStr(2).str(), "ruta con espacio");
  EXPECT_EQ(ParamStr(3).str(), "");
  EXPECT_EQ(ParamStr(-1).str(), "");
  InitCommandLine(1, argv);
  EXPECT_EQ(ParamCount(), 0);
}

TEST(Beep, GoesThroughTheHookWhenOneIsSet) {
  MessageBeep(0x30);  // no hook: nothing happens
  int beeps = 0;
  SetBeepHook([&] { ++beeps; });
  MessageBeep(0x30);
  MessageBeep();
  SetBeepHook(nullptr);
  MessageBeep();
  // Only the two calls made while the hook was set reach it. The calls before setting it and after
  // clearing it to nullptr do not count.
  EXPECT_EQ(beeps, 2);
}

TEST(BuildVersion, IsTheProjectVersion) {
  // FullMatch anchors both ends, so the version must be exactly three dot-separated numbers with
  // nothing around them.
  EXPECT_TRUE(
      ::testing::internal::RE::FullMatch(GetBuildVersion().str(), "[0-9]+\\.[0-9]+\\.[0-9]+"))
      << GetBuildVersion().str();
}
