/*
 * Turns SIGTERM and SIGHUP into bytes in a pipe, so a waiting loop can poll for them;
 * ClearEndRequests empties it again.
 */
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "EndRequests.h"

namespace {

int Pipe[2] = {-1, -1};

// Only what is safe inside a signal handler: one write to a non-blocking pipe.
void NoteEndRequest(int) {
  // The interrupted code may be about to read errno, which write can change.
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(Pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

int EndRequestDescriptor() {
  if (Pipe[0] >= 0) return Pipe[0];
  if (pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    Pipe[0] = Pipe[1] = -1;
    return -1;
  }
  // Handlers come after the pipe they write to.
  struct sigaction action {};
  action.sa_handler = NoteEndRequest;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  return Pipe[0];
}

void ClearEndRequests() {
  if (Pipe[0] < 0) return;
  char buffer[64];
  // Ends once the non-blocking pipe is empty.
  while (read(Pipe[0], buffer, sizeof buffer) > 0) {
  }
}
