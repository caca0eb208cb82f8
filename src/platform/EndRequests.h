#pragma once

// Requests from outside that the program end as its window would close: the end of the
// desktop session or of the terminal, and the system's polite stop (SIGTERM, SIGHUP here).

// A descriptor that turns readable when such a request arrives; -1 when none can be had.
// The first call installs the handlers; later calls give the same descriptor.
int EndRequestDescriptor();
// Reads the pending requests away, so that the descriptor waits for the next one.
void ClearEndRequests();
