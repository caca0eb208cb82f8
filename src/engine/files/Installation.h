#pragma once

#include <string>

#include "base/Err.h"

// Installing the folder the program runs from into a parent folder, and removing an
// installed program: the file work of the installer's window, which asks the player and
// shows the failures. The steps raise through Err and undo nothing; a folder whose name
// cannot be found is raised at the site given (the window's, whose name the report carries).

// What an installation makes, worked out before the player is asked.
struct TInstallation {
  std::string ProgramName;
  // The folder the program runs from, and the folder it is copied to.
  std::string Source;
  std::string Destination;
  // The name the installed folder takes (the menu folder's is MenuFolderName).
  std::string FolderName;
};

TInstallation PlanInstallation(const std::string& programName, const std::string& parentFolder,
                               const TSite& site);
std::string InstallQuestion(const TInstallation& installation);
// Copies the folder (files that the copy does not hold, settings and saved games, stay),
// names the program after it, writes the desktop and menu entries, registers the
// uninstaller, gives up the single-instance lock and starts the installed program.
void InstallProgram(const TInstallation& installation);

// What a removal deletes: the installed program's folder (the one typed in the window), its
// desktop entry, its menu folder and its registration.
struct TUninstallation {
  std::string ProgramName;
  std::string ProgramFile;
  std::string Folder;
};

// Raises at the site given, before anything is asked, for a folder no removal may start on:
// the root ("Can not find directory.", as for the install), the home folder or a folder
// that holds it ("Can not delete directory.").
TUninstallation PlanUninstallation(const std::string& programName, const std::string& folder,
                                   const TSite& site);
std::string UninstallQuestion(const TUninstallation& uninstallation);
// Deletes what it can (what is in use stays). Of the menu folder (MenuFolderName) only the
// two entries the installation wrote go, and the folder itself when it is left empty; a
// missing menu folder is raised at the site given, after the program's folder and desktop
// entry are gone.
void UninstallProgram(const TUninstallation& uninstallation, const TSite& site);
// The message after a removal.
std::string UninstalledText();
