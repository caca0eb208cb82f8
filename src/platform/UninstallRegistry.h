#pragma once

#include <string>

// The system's list of installed programs. Here that is one small INI file per key name in
// $XDG_DATA_HOME/installed-programs/ (default ~/.local/share/installed-programs/), named
// after the key name reduced to a file name plus ".ini", holding "DisplayName" and
// "UninstallString" in the group "[Uninstall]". Both operations are quiet: a failure stays
// recorded in Err, the error flag is false afterwards, and the caller learns nothing.

// Enters the program, replacing an entry of the same key name.
void SetUninstallRegistry(const std::string& keyName, const std::string& displayName,
                          const std::string& uninstallCommand);
// Takes the entry out; an unknown key name does nothing.
void DeleteUninstallerRegistry(const std::string& keyName);

// The entry's file for a key name; empty when the name reduces to no file name.
std::string UninstallEntryPath(const std::string& keyName);
