#pragma once

#include <string>

// The system's list of installed programs. Here that is one small INI file per key name in
// $XDG_DATA_HOME/installed-programs/ (default ~/.local/share/installed-programs/), named
// after the key name reduced to a file name plus ".ini", holding "DisplayName" and
// "UninstallString" in the group "[Uninstall]". Both operations are quiet: a failure stays
// recorded in Err, the error flag is false afterwards, and the caller learns nothing.

// Enters the program, replacing an entry of the same key name. The uninstall command is
// stored with the string escapes of a Desktop Entry value, so that a line break or a
// backslash in it reads back as it was; a value that still cannot be stored (a NUL byte, a
// line break in the display name) raises "Failed to set data for value." with the value's
// name and the value, which stays recorded in Err.
void SetUninstallRegistry(const std::string& keyName, const std::string& displayName,
                          const std::string& uninstallCommand);
// The uninstall command for the program file and one argument, quoted as a Desktop Entry's
// Exec value: the program always in double quotes (with '"', '`', '$' and '\' backslashed
// inside and '%' doubled), the argument quoted only when it must be. Read back by undoing
// the string escapes and then ParseExecValue (DesktopEntry.h), it gives the program and the
// argument exactly.
std::string UninstallCommand(const std::string& programFile, const std::string& argument);

// Takes the entry out; an unknown key name does nothing.
void DeleteUninstallerRegistry(const std::string& keyName);

// The entry's file for a key name; empty when the name reduces to no file name.
std::string UninstallEntryPath(const std::string& keyName);
