#include "DesktopLinkSetting.h"

#include "platform/Program.h"

void PutDesktopLink(bool put) {
  // Waits for the desktop links of the platform layer.
  (void)put;
}
