#pragma once

// Removes what saves of this program that were cut short (a crash, a kill) left behind: the
// temporary files of the settings, options, records and error log in the program's folder,
// of the words lists in the dictionaries folder, of the games in the games folder and of the
// installed-programs entry. Only regular files named exactly as the safe replace names them
// go; nothing else is touched. Run at start, once this copy holds the single-instance lock.
void RemoveLeftoverSaveFiles();
