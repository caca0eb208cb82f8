#pragma once

#include <string>

inline constexpr const char* ApplicationName = "Gridlore";
inline constexpr const char* VersionNumber = "2.10.10";
inline constexpr const char* VersionText = "Version 2.10.10";
inline constexpr const char* HelpFileName = "Gridlore.hlp";
inline constexpr const char* SettingsFileName = "Gridlore.ini";
inline constexpr const char* InstallerProgramBaseName = "Install";
inline constexpr const char* UninstallSwitch = "/Uninstall";
// The help topics of the installer's window and of its licence terms.
inline constexpr int InstallerHelpTopic = 200;
inline constexpr int LicenseTermsHelpTopic = 300;

// The menu folder an installation puts its entries in, named after the program and its
// version ("Gridlore-2.10.10"), so that the removal finds it by the same name wherever the
// installed folder lies and whatever it is called.
std::string MenuFolderName(const std::string& programName);

// The program file name that makes the program its own installer ("Install" here,
// "Install.exe" on Windows).
std::string InstallerProgramName();

// True when the program's file is named like the installer, or its first parameter is the
// uninstall switch; both compared ignoring the case of "A" to "Z" only.
bool IsInstallerMode();

// The program's folder followed by "GridloreGames" and a delimiter.
std::string GetGamesDirectory();
// The program's folder followed by "GridloreDictionaries" and a delimiter.
std::string GetDictionariesDirectory();
