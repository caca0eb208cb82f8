#pragma once

// The window's size and place on a screen whose work area has the given size: 95 % of its
// width (at least 760) and 90 % of its height (at least 540), centred on the work area
// measured from the screen's origin.
struct TWindowRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TWindowRect&, const TWindowRect&) = default;
};

TWindowRect FitWindowRect(int workAreaWidth, int workAreaHeight);

// One board cell's size in a paint box of the given size, and the board font's size in
// points (half the cell height).
struct TCellSize {
  int CellWidth = 0;
  int CellHeight = 0;
  int FontPoints = 0;
  friend bool operator==(const TCellSize&, const TCellSize&) = default;
};

TCellSize CellSizeFor(int paintBoxWidth, int paintBoxHeight, int columns, int rows);
