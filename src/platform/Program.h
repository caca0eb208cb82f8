#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The program's own file and command line. Item 0 is the program's file as a full path.
void SetCommandLine(int argc, char** argv);
// Replaces the command line; item 0 should be a full path. For tests and tools.
void SetCommandLine(std::vector<std::string> items);

// The index-th item of the command line; empty past the last one.
std::string GetParameter(int index);
std::string GetProgramFileName();
// The program's folder, ending with the path delimiter.
std::string GetProgramDirectory();
// The program's file name without folder.
std::string GetProgramName();

// True when another copy holds the lock named after the program; otherwise this copy
// holds it until ReleaseProgramInstance (or the end of the process). A lock that cannot be
// made counts as no other copy.
bool IsProgramInstanceRunning(const std::string& name);
void ReleaseProgramInstance();

// Ends the process at once with exit code 1, without any clean-up.
[[noreturn]] void TerminateProgram();
// The runtime's terminate handler: reports, then TerminateProgram.
[[noreturn]] void OnAbortIntercepted();

// The file name of the single-instance lock for a program name.
std::string ProgramInstanceLockName(const std::string& name);
// The folder that holds the lock: $XDG_RUNTIME_DIR when it is the user's own private
// folder (owned, mode 0700, no link), else a private folder of the user's under /tmp.
// Empty when neither can be had.
std::string ProgramInstanceLockDirectory();

// Where a running copy listens for the requests of a second copy: a local socket beside the
// lock, in the same private folder. Empty when there is no lock folder.
std::string ProgramInstanceBeaconPath(const std::string& name);
// Hands one request (a short line of text) to the copy that listens at the path; false when
// nobody listens there or the request could not be handed over. Never waits on the other
// copy beyond the hand-over.
bool SignalProgramInstance(const std::string& path, const std::string& request);

// The running copy's end of it: a local socket listening at the path, which only this user
// may reach, with its handle non-blocking and not inherited by started programs. A socket
// left at the path by a copy that ended without clean-up is replaced, which only the holder
// of the lock may do. -1 when nothing can listen there.
int ListenForProgramInstances(const std::string& path);
// A second copy's connection waiting at the listening handle (non-blocking), or -1 when
// none waits; a connection from a process of another user is closed unheard.
int AcceptProgramInstance(int listener);
// What a read of a connection found: bytes (appended), the sender's end, or nothing yet.
enum class TInstanceRead { Bytes, Ended, Nothing };
// Appends what arrived on the connection, at most `limit` bytes.
TInstanceRead ReadProgramInstance(int connection, std::string& into, std::size_t limit);
// Closes a connection or a listening handle; a listening socket's file at `path` is removed.
void CloseProgramInstanceHandle(int handle, const std::string& path = {});

// The executable's name suffix on this platform ("" here, ".exe" on Windows).
std::string ExecutableSuffix();
