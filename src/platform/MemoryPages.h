#pragma once

#include <cstddef>

// Asks the system to take in now, beside the caller, the pages under the bytes, ready for
// writing, rather than one at a time at their first write (which on some machines costs
// several microseconds a page). The bytes keep their contents. Returns at once; the pages
// come in on a few threads of their own, which touch nothing else. A later call first waits
// for the pages of the one before.
void PreparePagesForWriting(const void* start, std::size_t bytes);

// Waits until the pages last asked for are in, or the system has refused to take them in.
void WaitForPreparedPages();
