#pragma once

#include <QIcon>

// The small two-state pictures of the buttons (normal and disabled), drawn into the program
// as pixel art, so that no icon theme is looked up and no image file is decoded for them.
enum class TButtonPicture {
  NewStockLetters,
  PutWord,
  PutFlippedWord,
  Okay,
  OkayNoErrors,
  Cancel,
  Terminate,
  Log,
  Help,
};

QIcon ButtonPicture(TButtonPicture picture);
