#!/usr/bin/env python3
"""Writes src/base/CodePageTables.cpp: for each code page the game reads, the Unicode
character of every byte and the byte's upper and lower case within the code page.

Case follows Unicode's simple mappings, kept only where both letters are in the code page;
Windows-1254 is Turkish, so its i and I pair with the dotted capital and the dotless small i.
The base letter table gives, for each Latin letter with a diacritic, its letter without it.

Usage: tools/make-code-page-tables.py [OUTPUT]   (the output is the same bytes every run)
"""

import pathlib
import sys
import unicodedata

PAGES = [("Windows1250", "cp1250"), ("Windows1252", "cp1252"), ("Windows1254", "cp1254"),
         ("Windows1257", "cp1257"), ("Iso8859_3", "iso8859_3")]


def characters(codec):
    table = []
    for byte in range(256):
        try:
            table.append(bytes([byte]).decode(codec))
        except UnicodeDecodeError:
            table.append(None)
    return table


def case_tables(codec, turkish):
    chars = characters(codec)
    index = {c: b for b, c in enumerate(chars) if c is not None}
    upper, lower = list(range(256)), list(range(256))
    for byte, c in enumerate(chars):
        if c is None:
            continue
        up, low = c.upper(), c.lower()
        if turkish:
            up = {"i": "\u0130", "\u0131": "I"}.get(c, up)
            low = {"I": "\u0131", "\u0130": "i"}.get(c, low)
        if len(up) == 1 and up in index:
            upper[byte] = index[up]
        if len(low) == 1 and low in index:
            lower[byte] = index[low]
    return chars, upper, lower


def base_letters():
    pairs = []
    for code in list(range(0xC0, 0x250)) + list(range(0x1E00, 0x1F00)):
        c = chr(code)
        if not c.isalpha():
            continue
        base = "".join(x for x in unicodedata.normalize("NFD", c) if not unicodedata.combining(x))
        if len(base) == 1 and base != c and base.isascii():
            pairs.append((code, ord(base)))
    # Letters that no decomposition takes apart.
    extra = {0xD8: "O", 0xF8: "o", 0x110: "D", 0x111: "d", 0x141: "L", 0x142: "l",
             0x126: "H", 0x127: "h", 0x131: "i", 0x166: "T", 0x167: "t", 0xD0: "D", 0xF0: "d"}
    pairs += [(code, ord(base)) for code, base in extra.items()]
    return sorted(set(pairs))


def row(values, width, fmt):
    lines = []
    for start in range(0, len(values), width):
        lines.append("      " + ", ".join(fmt(v) for v in values[start:start + width]) + ",")
    return lines


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    output = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "src/base/CodePageTables.cpp"
    out = ["// Made by tools/make-code-page-tables.py from Python's codecs; do not edit.",
           '#include "CodePageTables.h"', "", "namespace CodePageTables {", ""]
    for name, codec in PAGES:
        chars, upper, lower = case_tables(codec, codec == "cp1254")
        out.append(f"constinit const TPageTables {name} = {{")
        out.append("    {")
        out += row([ord(c) if c is not None else 0 for c in chars], 8, lambda v: f"0x{v:04X}")
        out.append("    },")
        out.append("    {")
        out += row(upper, 16, lambda v: f"0x{v:02X}")
        out.append("    },")
        out.append("    {")
        out += row(lower, 16, lambda v: f"0x{v:02X}")
        out.append("    },")
        out.append("};")
        out.append("")
    pairs = base_letters()
    out.append("constinit const TBaseLetter BaseLetters[] = {")
    out += row(pairs, 6, lambda p: f"{{0x{p[0]:04X}, '{chr(p[1])}'}}")
    out.append("};")
    out.append(f"constinit const std::size_t BaseLettersCount = {len(pairs)};")
    out += ["", "}  // namespace CodePageTables", ""]
    output.write_text("\n".join(out), encoding="ascii")
    print(f"{output}: {len(PAGES)} code pages, {len(pairs)} base letters")


if __name__ == "__main__":
    main()
