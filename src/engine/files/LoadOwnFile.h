#pragma once

#include "engine/files/TStoredTextList.h"

// Loads a file of the program's own features (records, options). A path that exists but is
// no regular file (a folder, a FIFO, a link to a device) is reported the way the list
// reports a file it cannot read ("Failed to load file.") without opening it, and the list is
// left without contents. True when the list was loaded; on false the caller must not write
// the file, so that what is there is never written over.
bool LoadOwnFile(TStoredTextList& list);
