#!/usr/bin/env python3
"""Remakes the fuzz entries' seed corpus (tests/fuzz/corpus/) from the shipped data.

Each seed is a few KB at most: the shipped dictionaries whole, slices of the shipped words
lists, and the same texts with the line ends and bytes the readers must also take (LF
alone, CR alone, a NUL, Windows-1252 letters, lower-case section names).

Usage: tools/make-fuzz-seeds.py   (from anywhere; writes into the repository)
"""

import pathlib
import shutil

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "data" / "GridloreDictionaries"
CORPUS = ROOT / "tests" / "fuzz" / "corpus"


def lines_slice(text: bytes, start_line: int, count: int) -> bytes:
    lines = text.split(b"\r\n")[:-1]
    if start_line < 0:
        start_line += len(lines)
    return b"\r\n".join(lines[start_line:start_line + count]) + b"\r\n"


def game_file(columns: int, rows: int, words: list, score: int, stock: str, loose_row: int) -> bytes:
    """A game as the game's records write it: the header, the stock, then every cell."""
    cells = {}
    for row, word in enumerate(words):
        for column, letter in enumerate(word):
            cells[row * 2 * columns + column] = (letter, row == loose_row)
    text = (f"[GridloreGame]\r\nColumnsCount={columns}\r\nRowsCount={rows}\r\n"
            f"LastDictionaryName=English.gld\r\nAddToWordsList=TRUE\r\nAllowUnknownWords=FALSE\r\n"
            f"Score={score}\r\n\r\n[StockLetters]\r\n")
    for slot in range(7):
        text += f"{slot + 1}={stock[slot] if slot < len(stock) else ''}\r\n"
    text += "\r\n[Map]\r\n"
    for n in range(columns * rows):
        letter, loose = cells.get(n, ("", False))
        text += f"L{n}={letter}\r\nS{n}={'TRUE' if loose else 'FALSE'}\r\n"
    return (text + "\r\n").encode("ascii")


def main() -> None:
    english = (DATA / "English.gld").read_bytes()
    british = (DATA / "British.gld").read_bytes()
    english_words = (DATA / "English.txt").read_bytes()
    british_words = (DATA / "British.txt").read_bytes()

    seeds = {
        "ini": {
            "english-dictionary.ini": english,
            "british-dictionary-lf.ini": british.replace(b"\r\n", b"\n"),
            "english-dictionary-cr.ini": english.replace(b"\r\n", b"\r"),
            "comments-and-stray-lines.ini": b"stray\r\n; comment\r\n[A]\r\nK = v\r\n=x\r\n[]\r\n[A]\r\nK=2\r\n",
            "nul-ends-the-text.ini": english[:80] + b"\0" + english[80:160],
        },
        "dictionary": {
            "english.gld": english,
            "british.gld": british,
            "lower-case-sections.gld": english.lower().replace(b"wordslistname=english", b"WordsListName=English"),
            "out-of-range.gld": english.replace(b"A=77", b"A=1001").replace(b"Z=7", b"Z=-1"),
            "name-with-folders.gld": english.replace(b"WordsListName=English", b"WordsListName=../../English"),
            "no-main.gld": english[english.index(b"[LetterProbabilities]"):],
        },
        "game": {
            "small.glg": game_file(10, 10, [w.decode() for w in english_words.split(b"\r\n")[1000:1003]
                                            if w.isalpha()], 37, "ESTRAIN", 1),
            "wide.glg": game_file(12, 10, ["QUIZ", "JAZZ"], 2147483647, "QZ", -1),
            "bad-values.glg": game_file(10, 10, ["AB"], 12, "A", 0)
                .replace(b"ColumnsCount=10", b"ColumnsCount=31").replace(b"L0=A", b"L0=AB"),
        },
        "words_list": {
            "english-start.txt": lines_slice(english_words, 0, 300),
            "english-middle.txt": lines_slice(english_words, 60000, 300),
            "british-end-lf.txt": lines_slice(british_words, -300, 300).replace(b"\r\n", b"\n"),
            "mixed-line-ends.txt": b"Apple\r\n\r\nPEAR\nplum\rfig",
            "windows-1252.txt": b"CAF\xc9\r\nNA\xcfVE\r\nSTRA\xdfE\r\n",
            "nul-ends-the-text.txt": b"CAT\r\nDOG\0HIDDEN\r\n",
        },
    }
    if CORPUS.exists():
        shutil.rmtree(CORPUS)
    for entry, files in seeds.items():
        folder = CORPUS / entry
        folder.mkdir(parents=True)
        for name, data in files.items():
            (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
