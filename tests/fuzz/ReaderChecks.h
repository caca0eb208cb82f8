#pragma once

#include <string>

// Properties that the readers of outside files keep for any bytes at all. Each check feeds
// the bytes to one reader and gives an empty text when the reader kept its properties, or
// what went wrong. Shared by the fuzz target and the randomized test.

// The INI contents: what they write reads back to the same text, every line ends with
// CR LF, and no NUL gets through.
std::string CheckIniReader(const std::string& bytes);

// The words list: entries hold no line break or NUL, and writing and reading again gives
// the same entries.
std::string CheckWordsListReader(const std::string& bytes);

// The words list file: the bytes as the words list of a good dictionary. The load succeeds
// and gives the entries that reading the bytes in memory gives.
std::string CheckWordsListFile(const std::string& bytes);

// The dictionary: the bytes as a dictionary file (and as its words list) in the
// dictionaries folder of the program's command line. Every table stays within 0 to 1000, a
// failed load leaves nothing behind, and no exception but TRaisedErr leaves LoadDictionary.
std::string CheckDictionaryReader(const std::string& bytes);

// The game file: the bytes as a game file in the games folder of the program's command
// line. The board size, the score and the loose letters stay within their rules, no
// loose letter lies outside the list, and what the records write reads back the same.
std::string CheckGameReader(const std::string& bytes);
