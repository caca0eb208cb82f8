/*
 * Applies the desktop link setting to the program's own file.
 */
#include "DesktopLinkSetting.h"

#include "platform/Program.h"
#include "platform/TLinkFile.h"

void PutDesktopLink(bool put) { UpdateDesktopLink(GetProgramFileName(), put); }
