/*
 * Passes the command line to RunGridlore and returns its result as exit code.
 */
#include "EntryPoint.h"

int main(int argc, char** argv) { return RunGridlore(argc, argv); }
