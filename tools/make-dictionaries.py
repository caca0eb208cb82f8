#!/usr/bin/env python3
"""Remakes the shipped dictionaries from Debian's SCOWL word lists (size 70).

    English.gld + English.txt   from wamerican-large (/usr/share/dict/american-english-large)
    British.gld + British.txt   from wbritish-large  (/usr/share/dict/british-english-large)
    WordLists-Copyright.txt     the two packages' copyright files

Install the sources with: apt-get install wamerican-large wbritish-large
Usage: tools/make-dictionaries.py [OUTPUT_FOLDER]   (default data/GridloreDictionaries)

The output depends only on the word lists, so running it twice gives the same bytes.
"""

import math
import pathlib
import re
import subprocess
import sys

SOURCES = [
    # (dictionary name, Debian package, word list)
    ("English", "wamerican-large", "/usr/share/dict/american-english-large"),
    ("British", "wbritish-large", "/usr/share/dict/british-english-large"),
]

LETTERS = [chr(code) for code in range(ord("A"), ord("Z") + 1)]

# Only words of the letters a to z: no capitalised names, no apostrophes, no accents.
WORD = re.compile(r"[a-z]{2,}")

# A letter's points grow as a power of how much rarer it is than the most common letter:
# round((most common count / its count) ** 0.6), kept within 1 to 10.
SCORE_EXPONENT = 0.6
MIN_SCORE = 1
MAX_SCORE = 10

# Bonus for a move that lays n letters: 1 + 2 + ... + (n - 1), so each further letter adds
# one point more than the one before, and a flat 50 for laying the whole hand of seven.
LENGTH_SCORES = [n * (n - 1) // 2 for n in range(1, 7)] + [50]

CRLF = "\r\n"


def read_words(path):
    text = pathlib.Path(path).read_text(encoding="utf-8")
    return sorted({line.upper() for line in text.splitlines() if WORD.fullmatch(line)})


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


def main():
    output = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                          pathlib.Path(__file__).resolve().parent.parent / "data" / "GridloreDictionaries")
    missing = [path for _, _, path in SOURCES if not pathlib.Path(path).is_file()]
    if missing:
        sys.exit("Missing " + ", ".join(missing) +
                 ": install them with apt-get install wamerican-large wbritish-large")
    output.mkdir(parents=True, exist_ok=True)

    notice = ["The words lists of these dictionaries are made from the Debian packages named",
              "below by tools/make-dictionaries.py: only words of the letters a to z, of two",
              "letters or more, in upper case. The packages' copyright files follow.", ""]
    for name, package, path in SOURCES:
        words = read_words(path)
        counts = letter_counts(words)
        probabilities = letter_probabilities(counts)
        scores = letter_scores(counts)
        write_bytes(output / (name + ".txt"), "".join(word + CRLF for word in words))
        write_bytes(output / (name + ".gld"), dictionary_text(name, probabilities, scores))
        print(f"{name}: {len(words)} words, {sum(counts.values())} letters, from {package}")

        copyright_file = pathlib.Path("/usr/share/doc") / package / "copyright"
        notice += ["=" * 78, f"{name}.txt: {package} {package_version(package)}", "=" * 78, ""]
        notice += copyright_file.read_text(encoding="utf-8").splitlines() + [""]
    (output / "WordLists-Copyright.txt").write_bytes(CRLF.join(notice).encode("utf-8"))


if __name__ == "__main__":
    main()
