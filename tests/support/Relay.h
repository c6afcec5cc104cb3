#pragma once
// A relay between a seat and the test server, on a unix socket of its own (the test cluster
// listens on one only): it passes every byte and, on the test's word, fails as a network does.
// It can drop the session when the seat sends COMMIT (after the server's answer, or before the
// server sees it), cut every session at once (a server stopped), refuse sessions (a server not
// back yet), or go half-open: the seat's side is closed, as its system does once it finds the
// peer gone, while the server's side stays open and unanswered, as a server that never heard
// of the drop keeps it (and its session, with its locks) for hours.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/Server.h"

namespace tv::test {

class Relay {
 public:
  // What happens to the session at the seat's next COMMIT.
  enum class Commit {
    Pass,
    DropAnswer,       // the server commits; the seat never hears it
    DropCommand,      // the server never sees it
    HalfOpenAnswer,   // as DropAnswer, the server's side kept open
    HalfOpenCommand,  // as DropCommand, the server's side kept open
  };
  // With `tcp`, the seat reaches the relay over loopback TCP (the server behind it is still
  // reached on its socket).
  explicit Relay(const std::string& serverConninfo, bool tcp = false) {
    tv::db::ServerAddress a = tv::db::ServerAddressOf(serverConninfo);
    target_ = a.host + "/.s.PGSQL." + (a.port.empty() ? "5432" : a.port);
    char tmpl[] = "/tmp/tvrelayXXXXXX";
    dir_ = mkdtemp(tmpl);
    if (tcp) {
      listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in in{};
      in.sin_family = AF_INET;
      in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      socklen_t len = sizeof in;
      if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&in), sizeof in) != 0 ||
          ::listen(listen_, 64) != 0 || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&in), &len) != 0)
        std::abort();
      a.host = "127.0.0.1";
      a.port = std::to_string(ntohs(in.sin_port));
    } else {
      a.host = dir_;
      listen_ = Listen(dir_ + "/.s.PGSQL." + (a.port.empty() ? "5432" : a.port));
    }
    conninfo_ = tv::db::ServerConninfo(a);
    if (::pipe(stop_) != 0) std::abort();
    accepter_ = std::thread([this] { Accept(); });
  }
  ~Relay() {
    stopping_ = true;
    if (::write(stop_[1], "x", 1) < 0) {
    }
    accepter_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& t : pumps_) t.join();
    ::close(listen_);
    ::close(stop_[0]);
    ::close(stop_[1]);
    std::filesystem::remove_all(dir_);
  }
  const std::string& Conninfo() const { return conninfo_; }
  void OnCommit(Commit what) { commit_ = what; }
  void Refuse(bool on) { refuse_ = on; }
  // Returns once every session of the moment is closed on both sides.
  void CutAll() {
    ++cut_;
    WaitSeatSidesClosed();
  }
  // Returns once the seat's side of every session of the moment is closed; the server's sides
  // stay open, unanswered, until the server ends them or the relay ends.
  void HalfOpenAll() {
    ++half_;
    WaitSeatSidesClosed();
  }
  int Dropped() const { return dropped_; }
  // Over TCP: the seat's own port of the last session it opened.
  int SeatPort() const { return seatPort_; }
  // Sessions whose server side is still open while the seat's is closed.
  int HalfOpen() const { return halfOpen_; }

 private:
  std::string target_, dir_, conninfo_;
  int listen_ = -1, stop_[2] = {-1, -1};
  std::atomic<bool> stopping_{false}, refuse_{false};
  std::atomic<Commit> commit_{Commit::Pass};
  std::atomic<int> dropped_{0}, cut_{0}, half_{0}, live_{0}, halfOpen_{0}, seatPort_{0};
  std::thread accepter_;
  std::mutex mutex_;
  std::vector<std::thread> pumps_;

  void WaitSeatSidesClosed() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (live_ > 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  static sockaddr_un Address(const std::string& path) {
    sockaddr_un u{};
    u.sun_family = AF_UNIX;
    std::strncpy(u.sun_path, path.c_str(), sizeof u.sun_path - 1);
    return u;
  }
  static int Listen(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un u = Address(path);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&u), sizeof u) != 0 || ::listen(fd, 64) != 0) std::abort();
    return fd;
  }
  void Accept() {
    while (!stopping_) {
      pollfd p[2] = {{listen_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (::poll(p, 2, -1) <= 0 || (p[1].revents & POLLIN)) continue;
      sockaddr_storage peer{};
      socklen_t peerLen = sizeof peer;
      int client = ::accept(listen_, reinterpret_cast<sockaddr*>(&peer), &peerLen);
      if (client < 0) continue;
      if (peer.ss_family == AF_INET) seatPort_ = ntohs(reinterpret_cast<sockaddr_in*>(&peer)->sin_port);
      if (refuse_) {
        ::close(client);
        continue;
      }
      int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un u = Address(target_);
      if (::connect(server, reinterpret_cast<sockaddr*>(&u), sizeof u) != 0) {
        ::close(client);
        ::close(server);
        continue;
      }
      ++live_;
      std::lock_guard<std::mutex> lock(mutex_);
      pumps_.emplace_back([this, client, server] { Pump(client, server); });
    }
  }
  // The seat's side is gone; the server's is held, unread, until the server closes it.
  void HoldServerSide(int server) {
    char buf[4096];
    while (!stopping_) {
      pollfd p[2] = {{server, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (::poll(p, 2, 20) < 0) break;
      // (what the server says now goes nowhere; its end of the session is what is watched)
      if ((p[0].revents & (POLLIN | POLLHUP | POLLERR)) && ::read(server, buf, sizeof buf) <= 0) break;
    }
    --halfOpen_;
  }
  void Pump(int client, int server) {
    int cutAt = cut_, halfAt = half_;
    bool commitSent = false, holdAtAnswer = false, hold = false;
    char buf[65536];
    while (!stopping_ && cut_ == cutAt) {
      if (half_ != halfAt) {
        hold = true;
        break;
      }
      pollfd p[3] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (::poll(p, 3, 20) < 0) break;
      if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        ssize_t n = ::read(client, buf, sizeof buf);
        if (n <= 0) break;
        if (commit_ != Commit::Pass && memmem(buf, static_cast<size_t>(n), "commit", 6)) {
          Commit what = commit_.exchange(Commit::Pass);
          if (what == Commit::DropCommand || what == Commit::HalfOpenCommand) {
            ++dropped_;
            hold = what == Commit::HalfOpenCommand;
            break;
          }
          commitSent = true;
          holdAtAnswer = what == Commit::HalfOpenAnswer;
        }
        // a side that went away must end the relay, not the test (no SIGPIPE)
        if (::send(server, buf, static_cast<size_t>(n), MSG_NOSIGNAL) != n) break;
      }
      if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
        ssize_t n = ::read(server, buf, sizeof buf);
        if (n <= 0) break;
        if (commitSent) {
          // the server has answered COMMIT: the seat never hears it
          ++dropped_;
          hold = holdAtAnswer;
          break;
        }
        if (::send(client, buf, static_cast<size_t>(n), MSG_NOSIGNAL) != n) break;
      }
    }
    if (hold) ++halfOpen_;
    ::close(client);
    --live_;
    if (hold) HoldServerSide(server);
    ::close(server);
  }
};

// The books at `location` reached through the relay.
inline std::string ThroughRelay(const std::string& location, const Relay& relay) {
  return tv::db::ServerLocationText(relay.Conninfo(), tv::db::ParseServerLocation(location).schema);
}

}  // namespace tv::test
