#pragma once

#include <string>

#include "base/PathText.h"

// The longest full path the platform accepts, terminator included.
inline constexpr std::size_t MaxPathLength = 4096;

// Special folders, with the identifiers of the Windows folder service.
inline constexpr int FolderPrograms = 0x0002;
inline constexpr int FolderDesktopDirectory = 0x0010;
inline constexpr int FolderProgramFiles = 0x0026;

// The full path: relative paths against the current folder, "." and ".." folded, a trailing
// delimiter kept; a bare drive stands for its root. Empty when the path cannot be resolved
// (empty, or longer than the platform allows). In the Windows style, a relative path is
// taken against windowsCurrentDirectory.
std::string ExpandPath(const std::string& path, TPathStyle style = NativePathStyle,
                       const std::string& windowsCurrentDirectory = "C:\\");
// As ExpandPath; this platform has no mapped network drives to rewrite.
std::string ExpandUNCPath(const std::string& path, TPathStyle style = NativePathStyle,
                          const std::string& windowsCurrentDirectory = "C:\\");
// False at once when either path holds one of < > | " * ?; otherwise the expanded forms
// compared with ASCII case folding.
bool IsSamePath(const std::string& path1, const std::string& path2,
                TPathStyle style = NativePathStyle,
                const std::string& windowsCurrentDirectory = "C:\\");
// A file or folder exists at the path.
bool PathExists(const std::string& path);
// The extension names a link: ".lnk" or ".pif" in the Windows style, ".desktop" here.
bool IsLinkFile(const std::string& path, TPathStyle style = NativePathStyle);
// Gives the owner write permission back when it was missing; true when that succeeded.
bool ClearReadOnly(const std::string& path);

// The special folder in folder form, created when missing; empty when it cannot be had.
std::string GetSystemDirectoryPath(int folder);
std::string GetDesktopDirectoryPath();
std::string GetProgramsDirectoryPath();
std::string GetProgramFilesDirectoryPath();
