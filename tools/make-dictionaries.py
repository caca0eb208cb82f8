#!/usr/bin/env python3
"""Makes the dictionaries of the game from Debian's word-list packages.

Every dictionary is a NAME.gld with its words list NAME.txt and, beside them, the licence
notice of the package it comes from: WordLists-Copyright.txt for English and British,
NAME-Copyright.txt for every other language.

The game's letters are A to Z, so each language has its folding (see FOLDINGS below and the
help file): the letters its crossword players write for the language's own letters. An
entry is kept only when every character folds to a to z and the result has two letters or
more; names (entries that begin with a capital, except in German, whose nouns do) and
abbreviations (capitals after the first letter, full stops) are left out, and an entry that
folds like another is kept once. Words are written in upper case, sorted.

Usage:
  tools/make-dictionaries.py [--stored | --built] [OUTPUT_FOLDER]
    --stored  the dictionaries kept in data/GridloreDictionaries (the default; the folder
              defaults to it)
    --built   the larger ones, which the build makes into the program folder
    --only NAME  that dictionary alone (of the stored or built ones)
  tools/make-dictionaries.py --packages | --names | --paths [--stored | --built]
    prints the Debian packages the chosen dictionaries are made from, their names, or the
    word lists they are read from (names and word lists in the same order)

The output depends only on the packages' files, so running it twice gives the same bytes.
"""

import math
import pathlib
import re
import subprocess
import sys
import unicodedata

# Folding of the language's own letters; any other letter with a diacritic loses it
# (e to E, c cedilla to C, n tilde to N), and a character that neither rule turns into a
# to z drops the entry.
FOLDINGS = {
    # English lists: only entries of the letters a to z; nothing is folded.
    "english": None,
    "accents": {},
    "french": {"œ": "oe", "æ": "ae"},
    "german": {"ä": "ae", "ö": "oe", "ü": "ue", "ß": "ss"},
    "dutch": {"ĳ": "ij"},
    "nordic": {"æ": "ae", "ø": "oe", "å": "aa"},
    "faroese": {"æ": "ae", "ø": "oe", "ð": "d"},
    "polish": {"ł": "l"},
    # The point of the Catalan l·l is dropped: COL·LEGI is written COLLEGI.
    "catalan": {"·": ""},
}

# (dictionary name, Debian package, word list, encoding, folding, capitalised nouns,
#  stored in data/)
SOURCES = [
    ("English", "wamerican-large", "american-english-large", "utf-8", "english", False, True),
    ("British", "wbritish-large", "british-english-large", "utf-8", "english", False, True),
    ("Canadian", "wcanadian-large", "canadian-english-large", "utf-8", "english", False, False),
    ("French", "wfrench", "french", "utf-8", "french", False, True),
    ("German", "wngerman", "ngerman", "utf-8", "german", True, False),
    ("Swiss", "wswiss", "swiss", "utf-8", "german", True, False),
    ("Spanish", "wspanish", "spanish", "utf-8", "accents", False, True),
    ("Italian", "witalian", "italian", "utf-8", "accents", False, True),
    ("Dutch", "wdutch", "dutch", "utf-8", "dutch", False, False),
    ("Portuguese", "wportuguese", "portuguese", "utf-8", "accents", False, False),
    ("Brazilian", "wbrazilian", "brazilian", "utf-8", "accents", False, True),
    ("Swedish", "wswedish", "swedish", "latin-1", "accents", False, True),
    ("Danish", "wdanish", "danish", "utf-8", "nordic", False, False),
    ("Irish", "wirish", "irish", "utf-8", "accents", False, True),
    ("Gaelic", "wgaelic", "gaelic", "utf-8", "accents", False, True),
    ("Manx", "wmanx", "manx", "latin-1", "accents", False, True),
    ("Faroese", "wfaroese", "faroese", "utf-8", "faroese", False, False),
    ("Catalan", "wcatalan", "catalan", "utf-8", "catalan", False, False),
    ("Galician", "wgalician-minimos", "galician-minimos", "utf-8", "accents", False, False),
    ("Norwegian", "wnorwegian", "bokmaal", "latin-1", "nordic", False, False),
    ("Nynorsk", "wnorwegian", "nynorsk", "latin-1", "nordic", False, False),
    ("Esperanto", "wesperanto", "esperanto", "utf-8", "accents", False, False),
    ("Polish", "wpolish", "polish", "utf-8", "polish", False, False),
]

DICT_FOLDER = pathlib.Path("/usr/share/dict")

LETTERS = [chr(code) for code in range(ord("A"), ord("Z") + 1)]

ENGLISH_WORD = re.compile(r"[a-z]{2,}")
FOLDED_WORD = re.compile(r"[a-z]{2,}")

# A letter's points grow as a power of how much rarer it is than the most common letter:
# round((most common count / its count) ** 0.6), kept within 1 to 10.
SCORE_EXPONENT = 0.6
MIN_SCORE = 1
MAX_SCORE = 10

# Bonus for a move that lays n letters: 1 + 2 + ... + (n - 1), so each further letter adds
# one point more than the one before, and a flat 50 for laying the whole hand of seven.
LENGTH_SCORES = [n * (n - 1) // 2 for n in range(1, 7)] + [50]

CRLF = "\r\n"


def fold_word(line, folding, nouns):
    """The entry as the game writes it (upper case), or None when it is left out."""
    if folding == "english":
        return line.upper() if ENGLISH_WORD.fullmatch(line) else None
    if not line or line[1:] != line[1:].lower():
        return None  # abbreviations, capitals inside
    if not nouns and line[0] != line[0].lower():
        return None  # names
    special = FOLDINGS[folding]
    folded = []
    for character in line.lower():
        if character in special:
            folded.append(special[character])
            continue
        base = "".join(c for c in unicodedata.normalize("NFD", character)
                       if not unicodedata.combining(c))
        folded.append(base)
    word = "".join(folded)
    return word.upper() if FOLDED_WORD.fullmatch(word) else None


def read_words(path, encoding, folding, nouns):
    text = pathlib.Path(path).read_text(encoding=encoding)
    words = {fold_word(line, folding, nouns) for line in text.splitlines()}
    words.discard(None)
    return sorted(words)


def letter_counts(words):
    counts = dict.fromkeys(LETTERS, 0)
    for word in words:
        for letter in word:
            counts[letter] += 1
    return counts


def letter_probabilities(counts):
    # Parts per thousand, truncated, as the words list analysis reports them.
    total = sum(counts.values())
    return {letter: 1000 * counts[letter] // total for letter in LETTERS}


def letter_scores(counts):
    most = max(counts.values())
    scores = {}
    for letter in LETTERS:
        if counts[letter] == 0:
            scores[letter] = MAX_SCORE
            continue
        raw = (most / counts[letter]) ** SCORE_EXPONENT
        scores[letter] = min(MAX_SCORE, max(MIN_SCORE, math.floor(raw + 0.5)))
    return scores


def dictionary_text(name, probabilities, scores):
    lines = ["[Main]", "WordsListName=" + name, ""]
    lines += ["[LetterProbabilities]"] + [f"{l}={probabilities[l]}" for l in LETTERS] + [""]
    lines += ["[LetterScores]"] + [f"{l}={scores[l]}" for l in LETTERS] + [""]
    lines += ["[LengthScores]"] + [f"{n}={s}" for n, s in enumerate(LENGTH_SCORES, 1)] + [""]
    return CRLF.join(lines) + CRLF


def package_version(package):
    try:
        result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                                capture_output=True, text=True, check=True)
        return result.stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "unknown version"


def write_bytes(path, text):
    path.write_bytes(text.encode("ascii"))


def copyright_lines(name, package):
    copyright_file = pathlib.Path("/usr/share/doc") / package / "copyright"
    lines = ["=" * 78, f"{name}.txt: {package} {package_version(package)}", "=" * 78, ""]
    return lines + copyright_file.read_text(encoding="utf-8").splitlines() + [""]


def folding_line(folding, nouns):
    if folding == "english":
        return "only words of the letters a to z"
    special = FOLDINGS[folding]
    rules = [f"{letter} to {value.upper() or 'nothing'}" for letter, value in special.items()]
    text = "letters folded to A to Z: " + ", ".join(rules + ["other accents dropped"])
    if nouns:
        text += "; capitalised nouns kept"
    return text


def write_notice(output, name, package, folding, nouns):
    notice = [f"The words list {name}.txt is made from the Debian package named below by",
              f"tools/make-dictionaries.py: {folding_line(folding, nouns)}, of two letters",
              "or more, in upper case; names, abbreviations and entries with other",
              "characters left out. The package's copyright file follows.", ""]
    notice += copyright_lines(name, package)
    (output / f"{name}-Copyright.txt").write_bytes(CRLF.join(notice).encode("utf-8"))


def write_english_notice(output, sources):
    notice = ["The words lists of these dictionaries are made from the Debian packages named",
              "below by tools/make-dictionaries.py: only words of the letters a to z, of two",
              "letters or more, in upper case. The packages' copyright files follow.", ""]
    for name, package in sources:
        notice += copyright_lines(name, package)
    (output / "WordLists-Copyright.txt").write_bytes(CRLF.join(notice).encode("utf-8"))


def main():
    arguments = sys.argv[1:]
    stored = "--built" not in arguments
    chosen = [source for source in SOURCES if source[6] == stored]
    if "--only" in arguments:
        at = arguments.index("--only")
        only = arguments[at + 1] if at + 1 < len(arguments) else ""
        del arguments[at:at + 2]
        chosen = [source for source in chosen if source[0] == only]
        if not chosen:
            sys.exit(f"No such dictionary: {only}")
    if "--packages" in arguments:
        print(" ".join(sorted({source[1] for source in chosen})))
        return
    if "--names" in arguments:
        print(";".join(source[0] for source in chosen))
        return
    if "--paths" in arguments:
        print(";".join(str(DICT_FOLDER / source[2]) for source in chosen))
        return
    folders = [argument for argument in arguments if not argument.startswith("--")]
    default = pathlib.Path(__file__).resolve().parent.parent / "data" / "GridloreDictionaries"
    output = pathlib.Path(folders[0] if folders else default)
    missing = sorted({package for _, package, path, *_ in chosen
                      if not (DICT_FOLDER / path).is_file()})
    if missing:
        sys.exit("Missing word lists: install them with apt-get install " + " ".join(missing))
    output.mkdir(parents=True, exist_ok=True)

    english = []
    for name, package, path, encoding, folding, nouns, _ in chosen:
        words = read_words(DICT_FOLDER / path, encoding, folding, nouns)
        counts = letter_counts(words)
        probabilities = letter_probabilities(counts)
        scores = letter_scores(counts)
        write_bytes(output / (name + ".txt"), "".join(word + CRLF for word in words))
        write_bytes(output / (name + ".gld"), dictionary_text(name, probabilities, scores))
        print(f"{name}: {len(words)} words, {sum(counts.values())} letters, from {package}")
        if name in ("English", "British"):
            english.append((name, package))
        else:
            write_notice(output, name, package, folding, nouns)
    if english:
        write_english_notice(output, english)


if __name__ == "__main__":
    main()
