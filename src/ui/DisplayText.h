#pragma once

#include <QString>
#include <string>

// A program text as the window system shows it: UTF-8 where the bytes are valid UTF-8
// (paths, our own messages), otherwise Windows-1252 (words and letters).
QString DisplayText(const std::string& text);
// A board or stock letter (Windows-1252) as a one-character text.
QString LetterText(char letter);
// Back to the program's bytes, for texts the user typed.
std::string ProgramText(const QString& text);
