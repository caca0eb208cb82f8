#pragma once

#include <QString>
#include <string>

class TCodePage;

// The code page that letters and words are shown in: the current dictionary's
// (Windows-1252 until a dictionary says otherwise). True when it changed.
bool SetLettersCodePage(const TCodePage& page);
const TCodePage& LettersCodePage();

// A program text as the window system shows it: UTF-8 where the bytes are valid UTF-8
// (paths, our own messages), otherwise letters in the letters' code page (words).
QString DisplayText(const std::string& text);
// Letter bytes (a word) in the letters' code page.
QString LettersText(const std::string& letters);
// A board or stock letter as a one-character text, in the letters' code page.
QString LetterText(char letter);
// Back to the program's bytes, for texts the user typed.
std::string ProgramText(const QString& text);
