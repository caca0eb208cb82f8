#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Program.h"
#include "ProgramSystem.h"
#include "base/PathText.h"

namespace {
int InstanceLock = -1;

// A folder, not a link to one, owned by this user, that nobody else may enter (0700).
bool IsPrivateDirectory(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}
}  // namespace

std::string SystemProgramFilePath() {
  std::string buffer(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  buffer.resize(static_cast<std::size_t>(length));
  return buffer;
}

std::vector<std::string> SystemCommandLine() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> items;
  std::string item;
  for (const char c : all) {
    if (c == '\0') {
      items.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  if (!item.empty()) items.push_back(item);
  return items;
}

std::string ProgramInstanceLockDirectory() {
  // Only the user's own private runtime folder: in anybody else's, or behind a link,
  // another user could hold or remove the lock.
  const char* value = std::getenv("XDG_RUNTIME_DIR");
  std::string runtime = value != nullptr ? value : "";
  // Without the trailing delimiter, so that a link to a folder is seen as the link.
  while (runtime.size() > 1 && runtime.back() == '/') runtime.pop_back();
  if (!runtime.empty() && runtime[0] == '/' && IsPrivateDirectory(runtime)) {
    return AddPathDelimiter(runtime);
  }
  const std::string fallback = "/tmp/gridlore-" + std::to_string(geteuid());
  if (mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) return {};
  // Somebody else's folder, or a link planted in its place, is not ours to lock in.
  if (!IsPrivateDirectory(fallback)) return {};
  return AddPathDelimiter(fallback);
}

bool IsProgramInstanceRunning(const std::string& name) {
  errno = 0;
  const std::string directory = ProgramInstanceLockDirectory();
  if (directory.empty()) return false;
  const std::string path = directory + ProgramInstanceLockName(name);
  const int handle = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (handle < 0) return false;
  if (flock(handle, LOCK_EX | LOCK_NB) != 0) {
    const bool heldElsewhere = errno == EWOULDBLOCK;
    close(handle);
    return heldElsewhere;
  }
  ReleaseProgramInstance();
  InstanceLock = handle;
  return false;
}

void ReleaseProgramInstance() {
  if (InstanceLock >= 0) {
    close(InstanceLock);
    InstanceLock = -1;
  }
}

bool SignalProgramInstance(const std::string& path, const std::string& request) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof(address.sun_path)) return false;
  path.copy(address.sun_path, path.size());
  // Non-blocking: a copy that does not take the request (its queue full) is not waited for.
  const int handle = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (handle < 0) return false;
  bool sent = connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  if (sent) {
    const std::string line = request + "\n";
    sent = send(handle, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
  }
  close(handle);
  return sent;
}

int ListenForProgramInstances(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof(address.sun_path)) return -1;
  path.copy(address.sun_path, path.size());
  const int handle = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (handle < 0) return -1;
  const auto* name = reinterpret_cast<const sockaddr*>(&address);
  bool bound = bind(handle, name, sizeof(address)) == 0;
  if (!bound && errno == EADDRINUSE) {
    // The lock is ours, so whatever socket is there was left by a copy that is gone.
    unlink(path.c_str());
    bound = bind(handle, name, sizeof(address)) == 0;
  }
  // Only this user may connect, whatever the folder allows.
  if (!bound || chmod(path.c_str(), 0600) != 0 || listen(handle, 4) != 0) {
    if (bound) unlink(path.c_str());
    close(handle);
    return -1;
  }
  return handle;
}

int AcceptProgramInstance(int listener) {
  for (;;) {
    const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection < 0) return -1;
    // Only a copy run by this same user is heard, whatever the socket's mode became.
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
        size == sizeof(peer) && peer.uid == geteuid()) {
      return connection;
    }
    close(connection);
  }
}

TInstanceRead ReadProgramInstance(int connection, std::string& into, std::size_t limit) {
  char buffer[256];
  const ssize_t count = recv(connection, buffer, std::min(limit, sizeof(buffer)), 0);
  if (count > 0) {
    into.append(buffer, static_cast<std::size_t>(count));
    return TInstanceRead::Bytes;
  }
  if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
    return TInstanceRead::Nothing;
  }
  return TInstanceRead::Ended;
}

void CloseProgramInstanceHandle(int handle, const std::string& path) {
  if (handle < 0) return;
  if (!path.empty()) unlink(path.c_str());
  close(handle);
}

void TerminateProgram() { _exit(1); }

std::string ExecutableSuffix() { return {}; }
