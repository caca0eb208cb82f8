/*
 * Computes the window's rectangle and the board's cell size in whole pixels.
 */
#include "WindowGeometry.h"

#include <algorithm>

TWindowRect FitWindowRect(int workAreaWidth, int workAreaHeight) {
  TWindowRect rect;
  rect.Width = std::max(static_cast<int>(0.95 * workAreaWidth), 760);
  rect.Height = std::max(static_cast<int>(0.9 * workAreaHeight), 540);
  // Negative when the minimum exceeds the work area: a width of 640 gives (640 - 760) / 2 = -60.
  rect.Left = (workAreaWidth - rect.Width) / 2;
  rect.Top = (workAreaHeight - rect.Height) / 2;
  return rect;
}

TCellSize CellSizeFor(int paintBoxWidth, int paintBoxHeight, int columns, int rows) {
  TCellSize size;
  // Division rounds down: 500 pixels over 15 columns give 33, leaving 5 over.
  size.CellWidth = columns > 0 ? paintBoxWidth / columns : 0;
  size.CellHeight = rows > 0 ? paintBoxHeight / rows : 0;
  size.FontPoints = size.CellHeight / 2;
  return size;
}
