#!/usr/bin/env python3
"""Makes the dictionaries of the game from Debian's word-list and spelling packages.

Every dictionary is a NAME.gld with its words list NAME.txt and, beside them, the licence
notice of the package it comes from: WordLists-Copyright.txt for English and British,
NAME-Copyright.txt for every other language.

Each language keeps the letters its word-game players have tiles for (LANGUAGES below, and
the help file): those are letters of their own, written in the dictionary's code page; every
other letter with a diacritic loses it (é to E), and a few letters become two (ß to SS,
œ to OE). An entry is kept only when every character becomes a letter of the language and
the result has two letters or more. Left out are names (entries that begin with a capital,
except in German, whose nouns do), abbreviations (a full stop, capitals after the first
letter, the package's own abbreviations and the known ones listed below) and an entry that
folds like another. Words are written in upper case, sorted by their bytes in the code page.
A list with letters beyond A to Z is stored in UTF-8 (the dictionary says so), any other in
ASCII.

Word lists from /usr/share/dict are read as they are. Spelling dictionaries
(/usr/share/hunspell) are expanded: by hunspell's unmunch where it works, or by this
script's own expansion of the .aff rules (every prefix and suffix of a stem, prefixes and
suffixes combined where the rules allow, and for some languages a second suffix). Where a
language's forms would be more than its bound, the shortest forms are kept: the longer a
form, the more endings it stacks, and the rarer it is.

Usage:
  tools/make-dictionaries.py [--stored | --built] [OUTPUT_FOLDER]
    --stored  the dictionaries kept in data/GridloreDictionaries (the default; the folder
              defaults to it)
    --built   the larger ones, which the build makes into the program folder
    --only NAME  that dictionary alone (of the stored or built ones)
  tools/make-dictionaries.py --packages | --names | --paths [--stored | --built]
    prints the Debian packages the chosen dictionaries are made from, their names, or the
    files they are read from (names and files in the same order)
  tools/make-dictionaries.py --help-table
    prints the help file's table of languages from the made dictionaries (in the program
    folder given as OUTPUT_FOLDER)

The output depends only on the packages' files, so running it twice gives the same bytes.
"""

import collections
import math
import pathlib
import re
import subprocess
import sys
import unicodedata

DICT_FOLDER = pathlib.Path("/usr/share/dict")
HUNSPELL_FOLDER = pathlib.Path("/usr/share/hunspell")

# Letters that become two, unless the language has them as letters of their own.
TWO_LETTERS = {"ß": "ss", "æ": "ae", "œ": "oe", "ĳ": "ij"}
# Letters that no Unicode decomposition takes apart, and their base letters.
BASE_LETTERS = {"ø": "o", "ł": "l", "đ": "d", "ð": "d", "ħ": "h", "ı": "i", "ŧ": "t",
                "ŀ": "l", "þ": "th"}

# Entries that are abbreviations although written like words, by language. The German
# ones come from hunspell-de-de (its entries with a full stop), the others are listed here.
KNOWN_ABBREVIATIONS = {
    "english": {"abbr", "adj", "adv", "approx", "assoc", "cpl", "dept", "esp", "etc", "exp",
                "intrans", "pron", "prep", "conj", "interj", "pl", "pp", "vol", "vols",
                "govt", "misc", "incl", "mfg", "mgr", "natl", "pkg", "hr", "hrs", "ft", "lb",
                "lbs", "oz", "mph", "cf", "ibid", "cit"},
    "german": {"usw", "bzw", "ca", "evtl", "ggf", "usf", "vgl", "zb", "dh", "bzgl", "inkl",
               "exkl", "sog", "zzt", "zt", "geb", "gest", "verh", "bspw", "etc"},
    "polish": {"np", "itd", "itp", "tzw", "wg", "tj", "ww", "jw", "cdn", "pt", "ok", "zob",
               "godz", "tzn", "br", "ub", "mgr", "inż", "prof", "dr", "zł", "gr"},
}
ABBREVIATION_SOURCES = {"german": "de_DE"}

# Dictionary name -> its description. Fields:
#   language: the language's name in itself and in English, for the "Language" key
#   english: the language's name in English (the help table)
#   package: the Debian package; source: a word list of /usr/share/dict ("list", file,
#   encoding) or a spelling dictionary ("unmunch" or "expand", base name)
#   code_page: of the letters; own: the letters of the language's own, upper case
#   nouns: capitalised entries kept; stored: kept in data/; bound: most entries kept
#   depth: suffixes stacked by the own expansion; cross: prefixes and suffixes combined by
#   it; turkish: Turkish dotted and dotless i
#   abbreviations: the KNOWN_ABBREVIATIONS entry that applies
LANGUAGES = {}


def language(name, english, native, package, source, code_page="1252", own="", nouns=False,
             stored=False, bound=None, depth=1, abbreviations=None, special=None,
             spelling=None, cross=True):
    LANGUAGES[name] = dict(
        name=name, english=english, language=native if native == english else
        f"{native} ({english})", package=package, source=source, code_page=code_page,
        own=own, nouns=nouns, stored=stored, bound=bound, depth=depth,
        turkish=code_page == "1254", cross=cross, abbreviations=abbreviations, special=special or {},
        spelling=spelling or english)


# Lists of /usr/share/dict.
language("English", "English", "English", "wamerican-large",
         ("list", "american-english-large", "utf-8"), stored=True, abbreviations="english",
         spelling="English, American spelling")
language("British", "English", "English", "wbritish-large",
         ("list", "british-english-large", "utf-8"), stored=True, abbreviations="english",
         spelling="English, British spelling")
language("Canadian", "English", "English", "wcanadian-large",
         ("list", "canadian-english-large", "utf-8"), abbreviations="english",
         spelling="English, Canadian spelling")
language("French", "French", "Français", "wfrench", ("list", "french", "utf-8"), stored=True)
language("German", "German", "Deutsch", "wngerman", ("list", "ngerman", "utf-8"), own="ÄÖÜ",
         nouns=True, abbreviations="german")
language("Swiss", "German", "Deutsch", "wswiss", ("list", "swiss", "utf-8"), own="ÄÖÜ",
         nouns=True, abbreviations="german", spelling="German of Switzerland")
language("Spanish", "Spanish", "Español", "wspanish", ("list", "spanish", "utf-8"), own="Ñ",
         stored=True)
language("Italian", "Italian", "Italiano", "witalian", ("list", "italian", "utf-8"),
         stored=True)
language("Dutch", "Dutch", "Nederlands", "wdutch", ("list", "dutch", "utf-8"))
language("Portuguese", "Portuguese", "Português", "wportuguese",
         ("list", "portuguese", "utf-8"), own="Ç", spelling="Portuguese of Portugal")
language("Brazilian", "Portuguese", "Português", "wbrazilian", ("list", "brazilian", "utf-8"),
         own="Ç", stored=True, spelling="Portuguese of Brazil")
language("Swedish", "Swedish", "Svenska", "wswedish", ("list", "swedish", "latin-1"),
         own="ÅÄÖ", stored=True)
language("Danish", "Danish", "Dansk", "wdanish", ("list", "danish", "utf-8"), own="ÆØÅ")
language("Irish", "Irish", "Gaeilge", "wirish", ("list", "irish", "utf-8"), stored=True)
language("Gaelic", "Scottish Gaelic", "Gàidhlig", "wgaelic", ("list", "gaelic", "utf-8"),
         stored=True)
language("Manx", "Manx", "Gaelg", "wmanx", ("list", "manx", "latin-1"), stored=True)
language("Faroese", "Faroese", "Føroyskt", "wfaroese", ("list", "faroese", "utf-8"),
         own="ÁÐÍÓÚÝÆØ")
language("Catalan", "Catalan", "Català", "wcatalan", ("list", "catalan", "utf-8"), own="Ç",
         special={"·": ""})
language("Galician", "Galician", "Galego", "wgalician-minimos",
         ("list", "galician-minimos", "utf-8"), own="Ñ")
language("Norwegian", "Norwegian Bokmål", "Norsk bokmål", "wnorwegian",
         ("list", "bokmaal", "latin-1"), own="ÆØÅ")
language("Nynorsk", "Norwegian Nynorsk", "Norsk nynorsk", "wnorwegian",
         ("list", "nynorsk", "latin-1"), own="ÆØÅ")
language("Esperanto", "Esperanto", "Esperanto", "wesperanto", ("list", "esperanto", "utf-8"),
         code_page="ISO-8859-3", own="ĈĜĤĴŜŬ")
language("Polish", "Polish", "Polski", "wpolish", ("list", "polish", "utf-8"),
         code_page="1250", own="ĄĆĘŁŃÓŚŹŻ", abbreviations="polish")

# Spelling dictionaries of /usr/share/hunspell.
language("Afrikaans", "Afrikaans", "Afrikaans", "hunspell-af", ("unmunch", "af_ZA"))
language("Albanian", "Albanian", "Shqip", "myspell-sq", ("unmunch", "sq_AL"),
         code_page="1250", own="ÇË")
language("Aragonese", "Aragonese", "Aragonés", "hunspell-an", ("unmunch", "an_ES"))
language("Basque", "Basque", "Euskara", "hunspell-eu", ("expand", "eu"), own="Ñ",
         bound=1500000)
language("Bosnian", "Bosnian", "Bosanski", "hunspell-bs", ("unmunch", "bs_BA"),
         code_page="1250", own="ČĆĐŠŽ")
language("Breton", "Breton", "Brezhoneg", "hunspell-br", ("expand", "br_FR"), own="Ñ",
         bound=1500000)
language("Croatian", "Croatian", "Hrvatski", "hunspell-hr", ("unmunch", "hr_HR"),
         code_page="1250", own="ČĆĐŠŽ")
language("Czech", "Czech", "Čeština", "hunspell-cs", ("unmunch", "cs_CZ"), code_page="1250",
         own="ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", bound=2000000)
language("Estonian", "Estonian", "Eesti", "myspell-et", ("unmunch", "et_EE"),
         code_page="1257", own="ÕÄÖÜŠŽ", bound=1500000, cross=False)
language("Guarani", "Guarani", "Avañeʼẽ", "hunspell-gug", ("unmunch", "gug_PY"), own="Ñ")
language("Hungarian", "Hungarian", "Magyar", "hunspell-hu", ("unmunch", "hu_HU"),
         code_page="1250", own="ÁÉÍÓÖŐÚÜŰ")
language("Icelandic", "Icelandic", "Íslenska", "hunspell-is", ("unmunch", "is_IS"),
         own="ÁÐÉÍÓÚÝÞÆÖ")
language("Indonesian", "Indonesian", "Bahasa Indonesia", "hunspell-id", ("expand", "id_ID"),
         bound=1500000)
language("Kurmanji", "Kurmanji Kurdish", "Kurmancî", "hunspell-kmr", ("unmunch", "kmr_Latn"),
         code_page="ISO-8859-3", own="ÇÊÎŞÛ")
language("Latvian", "Latvian", "Latviešu", "hunspell-lv", ("unmunch", "lv_LV"),
         code_page="1257", own="ĀČĒĢĪĶĻŅŠŪŽ", bound=2000000)
language("Lithuanian", "Lithuanian", "Lietuvių", "hunspell-lt", ("expand", "lt_LT"),
         code_page="1257", own="ĄČĘĖĮŠŲŪŽ", bound=1500000, cross=False)
language("Occitan", "Occitan", "Occitan", "hunspell-oc", ("unmunch", "oc_FR"), bound=2000000)
language("Romanian", "Romanian", "Română", "hunspell-ro", ("unmunch", "ro_RO"),
         bound=2000000)
language("Slovak", "Slovak", "Slovenčina", "hunspell-sk", ("unmunch", "sk_SK"),
         code_page="1250", own="ÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ", bound=2000000)
language("Slovene", "Slovene", "Slovenščina", "hunspell-sl", ("unmunch", "sl_SI"),
         code_page="1250", own="ČŠŽ")
language("Swahili", "Swahili", "Kiswahili", "hunspell-sw", ("unmunch", "sw_TZ"))
language("Tagalog", "Tagalog", "Tagalog", "myspell-tl", ("unmunch", "tl"))
language("Turkish", "Turkish", "Türkçe", "hunspell-tr", ("expand", "tr_TR"),
         code_page="1254", own="ÇĞİÖŞÜ", bound=1500000)

# Bytes of each code page, as Python names them.
CODECS = {"1252": "cp1252", "1250": "cp1250", "1254": "cp1254", "1257": "cp1257",
          "ISO-8859-3": "iso8859_3"}

LETTERS = [chr(code) for code in range(ord("A"), ord("Z") + 1)]

ENGLISH_WORD = re.compile(r"[a-z]{2,}")

# A letter's points grow as a power of how much rarer it is than the most common letter:
# round((most common count / its count) ** 0.6), kept within 1 to 10.
SCORE_EXPONENT = 0.6
MIN_SCORE = 1
MAX_SCORE = 10

# Bonus for a move that lays n letters: 1 + 2 + ... + (n - 1), so each further letter adds
# one point more than the one before, and a flat 50 for laying the whole hand of seven.
LENGTH_SCORES = [n * (n - 1) // 2 for n in range(1, 7)] + [50]

CRLF = "\r\n"


def upper(text, turkish):
    if turkish:
        text = text.replace("i", "İ").replace("ı", "I")
    return text.upper()


def lower(text, turkish):
    if turkish:
        text = text.replace("I", "ı").replace("İ", "i")
    return text.lower()


def fold_character(character, lang):
    """What a lower-case character becomes in the language (upper case), or None."""
    turkish = lang["turkish"]
    own = lang["own"]
    capital = upper(character, turkish)
    if capital in own:
        return capital
    if character in lang["special"]:
        return lang["special"][character].upper()
    if character in TWO_LETTERS:
        return TWO_LETTERS[character].upper()
    if character in BASE_LETTERS:
        return BASE_LETTERS[character].upper()
    base = "".join(c for c in unicodedata.normalize("NFD", character)
                   if not unicodedata.combining(c))
    result = upper(base, turkish)
    return result if result and all("A" <= c <= "Z" or c in own for c in result) else None


def folding_table(lang, characters):
    """The language's folding of the characters, for str.translate: a character that is no
    letter of the language becomes a NUL, which leaves its entry out."""
    table = lang.setdefault("folding_table", {})
    for character in characters:
        if ord(character) not in table:
            folded = fold_character(character, lang)
            table[ord(character)] = "\0" if folded is None else folded
    return table


def fold_word(line, lang):
    """The entry as the game writes it (upper case, Unicode), or None when it is left out."""
    if lang["abbreviations"] == "english" and not ENGLISH_WORD.fullmatch(line):
        return None
    turkish = lang["turkish"]
    if len(line) < 2 or "." in line:
        return None  # abbreviations
    if line[1:] != lower(line[1:], turkish):
        return None  # abbreviations, capitals inside
    if not lang["nouns"] and line[0] != lower(line[0], turkish):
        return None  # names
    word = lower(line, turkish)
    abbreviations = lang.get("abbreviation_set")
    if abbreviations and word in abbreviations:
        return None
    table = lang.get("fold_all") or folding_table(lang, word)
    result = word.translate(table)
    if len(result) < 2 or "\0" in result:
        return None
    return result


# The expansion of spelling dictionaries.

def aff_encoding(aff_bytes):
    match = re.search(rb"^SET\s+(\S+)", aff_bytes, re.MULTILINE)
    name = match.group(1).decode("ascii").lower() if match else "iso8859-1"
    return {"utf-8": "utf-8", "iso8859-1": "latin-1", "iso8859-2": "iso8859_2",
            "iso8859-13": "iso8859_13", "iso8859-15": "iso8859_15",
            "microsoft-cp1251": "cp1251"}.get(name, name)


def unmunch(base, longest=None, most=None):
    """The forms unmunch gives; with longest, only those of at most that many letters, each
    once, and of them the `most` shortest (by bytes, then in byte order)."""
    dic, aff = HUNSPELL_FOLDER / (base + ".dic"), HUNSPELL_FOLDER / (base + ".aff")
    encoding = aff_encoding(aff.read_bytes())
    if longest is None:
        result = subprocess.run(["unmunch", str(dic), str(aff)], capture_output=True, check=True)
        # unmunch may leave a form's continuation flags after a slash.
        return [line.split("/")[0]
                for line in result.stdout.decode(encoding, errors="replace").splitlines()]
    # awk and sort keep the long and repeated forms out of memory.
    most_bytes = longest * (4 if encoding == "utf-8" else 1)
    pipeline = (f"unmunch '{dic}' '{aff}' | "
                f"LC_ALL=C awk '{{ sub(\"/.*\", \"\") }} length($0) <= {most_bytes} "
                f"{{ print length($0) \"\\t\" $0 }}' | "
                f"LC_ALL=C sort -u | LC_ALL=C sort -s -n -k1,1 | LC_ALL=C awk 'NR <= {most}' | "
                "cut -f2-")
    result = subprocess.run(["bash", "-o", "pipefail", "-c", pipeline],
                            capture_output=True, check=True)
    forms = result.stdout.decode(encoding, errors="replace").splitlines()
    return [form for form in forms if len(form.strip()) <= longest]


class Affixes:
    """The prefix and suffix rules of an .aff file, as far as the expansion uses them."""

    def __init__(self, text):
        self.flag_type = "char"
        self.aliases = []
        self.rules = {}  # flag -> (kind, cross, [(strip, add, continuation, condition)])
        self.need_affix = self.only_in_compound = self.forbidden = None
        lines = text.splitlines()
        i = 0
        while i < len(lines):
            fields = lines[i].split()
            i += 1
            if not fields:
                continue
            key = fields[0]
            if key == "FLAG" and len(fields) > 1:
                self.flag_type = fields[1].lower()
            elif key == "AF" and len(fields) > 1 and not fields[1].isdigit():
                self.aliases.append(self.flags(fields[1]))
            elif key in ("NEEDAFFIX", "ONLYINCOMPOUND", "FORBIDDENWORD") and len(fields) > 1:
                setattr(self, {"NEEDAFFIX": "need_affix", "ONLYINCOMPOUND": "only_in_compound",
                               "FORBIDDENWORD": "forbidden"}[key], fields[1])
            elif key in ("PFX", "SFX") and len(fields) >= 4 and fields[3].isdigit() and \
                    fields[2] in ("Y", "N"):
                flag, count = fields[1], int(fields[3])
                entries = []
                for _ in range(count):
                    if i >= len(lines):
                        break
                    parts = lines[i].split()
                    i += 1
                    if len(parts) < 4 or parts[0] != key:
                        continue
                    strip = "" if parts[2] == "0" else parts[2]
                    add, _, continuation = parts[3].partition("/")
                    add = "" if add == "0" else add
                    if continuation and self.aliases and continuation.isdigit():
                        index = int(continuation)
                        cont = self.aliases[index - 1] if 0 < index <= len(self.aliases) else []
                    else:
                        cont = self.flags(continuation) if continuation else []
                    condition = parts[4] if len(parts) > 4 else "."
                    pattern = (condition + "$") if key == "SFX" else ("^" + condition)
                    try:
                        compiled = None if condition == "." else re.compile(pattern)
                    except re.error:
                        continue
                    entries.append((strip, add, cont, compiled))
                self.rules[flag] = (key, fields[2] == "Y", entries)

    def flags(self, text):
        if self.flag_type == "long":
            return [text[k:k + 2] for k in range(0, len(text), 2)]
        if self.flag_type == "num":
            return [flag for flag in text.split(",") if flag]
        return list(text)

    def stem_flags(self, text):
        if self.aliases and text.isdigit():
            index = int(text)
            return self.aliases[index - 1] if 0 < index <= len(self.aliases) else []
        return self.flags(text)

    def apply(self, word, flag, kind):
        rule = self.rules.get(flag)
        if rule is None or rule[0] != kind:
            return
        for strip, add, cont, condition in rule[2]:
            if kind == "SFX":
                if strip and not word.endswith(strip):
                    continue
                if condition is not None and not condition.search(word):
                    continue
                yield word[:len(word) - len(strip)] + add, cont, rule[1]
            else:
                if strip and not word.startswith(strip):
                    continue
                if condition is not None and not condition.search(word):
                    continue
                yield add + word[len(strip):], cont, rule[1]


# A language with a bound keeps no form longer than the width of the default board.
LONGEST_FORM = 15


def expand(base, depth, cross_products):
    dic, aff = HUNSPELL_FOLDER / (base + ".dic"), HUNSPELL_FOLDER / (base + ".aff")
    aff_bytes = aff.read_bytes()
    encoding = aff_encoding(aff_bytes)
    affixes = Affixes(aff_bytes.decode(encoding, errors="replace"))
    lines = dic.read_bytes().decode(encoding, errors="replace").splitlines()[1:]
    skip = {flag for flag in (affixes.only_in_compound, affixes.forbidden) if flag}
    forms = set()
    add = forms.add

    def keep(form):
        if len(form) <= LONGEST_FORM:
            add(form)

    for line in lines:
        line = line.split("\t")[0].strip()
        if not line or line.startswith("#"):
            continue
        stem, slash, flag_text = line.partition("/")
        stem = stem.replace("\\/", "/")
        flag_text = flag_text.split()[0] if flag_text.split() else ""
        flags = affixes.stem_flags(flag_text) if slash else []
        if skip.intersection(flags):
            continue
        if affixes.need_affix not in flags:
            keep(stem)
        suffixed = []
        for flag in flags:
            for form, cont, cross in affixes.apply(stem, flag, "SFX"):
                if affixes.need_affix not in cont:
                    keep(form)
                if cross_products:
                    suffixed.append((form, cross))
                if depth > 1:
                    for more in cont:
                        for second, _, _ in affixes.apply(form, more, "SFX"):
                            keep(second)
        for flag in flags:
            for form, _, cross in affixes.apply(stem, flag, "PFX"):
                keep(form)
                if cross:
                    for suffixed_form, suffix_cross in suffixed:
                        if suffix_cross:
                            for both, _, _ in affixes.apply(suffixed_form, flag, "PFX"):
                                keep(both)
    return forms


def source_path(lang):
    kind = lang["source"][0]
    if kind == "list":
        return DICT_FOLDER / lang["source"][1]
    return HUNSPELL_FOLDER / (lang["source"][1] + ".dic")


def source_entries(lang):
    kind = lang["source"][0]
    if kind == "list":
        return pathlib.Path(source_path(lang)).read_text(encoding=lang["source"][2]).splitlines()
    if kind == "unmunch":
        bound = lang["bound"]
        # Twice the bound of the shortest forms, as folding merges and drops some.
        return unmunch(lang["source"][1], LONGEST_FORM if bound else None, 2 * (bound or 0))
    return expand(lang["source"][1], lang["depth"], lang["cross"])


def abbreviation_set(lang):
    name = lang["abbreviations"]
    if not name:
        return set()
    found = set(KNOWN_ABBREVIATIONS.get(name, ()))
    base = ABBREVIATION_SOURCES.get(name)
    dic = HUNSPELL_FOLDER / f"{base}.dic" if base else None
    if dic and dic.is_file():
        aff = dic.with_suffix(".aff")
        encoding = aff_encoding(aff.read_bytes()) if aff.is_file() else "utf-8"
        entries = [line.split("/")[0].strip()
                   for line in dic.read_bytes().decode(encoding, errors="replace").splitlines()]
        plain = {entry.lower() for entry in entries if not entry.endswith(".")}
        found |= {entry[:-1].lower() for entry in entries
                  if entry.endswith(".") and "." not in entry[:-1] and
                  entry[:-1].lower() not in plain}
    return found


def fold_entries(entries, lang):
    """The set of fold_word of every entry, without the ones left out; fast for lists of
    millions of entries."""
    turkish = lang["turkish"]
    low = (lambda text: lower(text, True)) if turkish else str.lower
    text = "\n".join(entries)
    table = folding_table(lang, set(text) | set(low(text)))
    nouns = lang["nouns"]
    abbreviations = lang.get("abbreviation_set") or ()
    # English lists: only entries of the letters a to z; nothing is folded.
    plain = ENGLISH_WORD.fullmatch if lang["abbreviations"] == "english" else None
    words = set()
    for line in entries:
        line = line.strip()
        if len(line) < 2 or "." in line or (plain and not plain(line)):
            continue
        rest = line[1:]
        if rest != low(rest) or (not nouns and line[0] != low(line[0])):
            continue
        word = low(line)
        if word in abbreviations:
            continue
        folded = word.translate(table)
        if len(folded) >= 2 and "\0" not in folded:
            words.add(folded)
    return words


def read_words(lang):
    """The dictionary's words, each as its bytes in the code page, sorted."""
    lang["abbreviation_set"] = abbreviation_set(lang)
    codec = CODECS[lang["code_page"]]
    words = sorted(word.encode(codec) for word in fold_entries(source_entries(lang), lang))
    bound = lang["bound"]
    if bound and len(words) > bound:
        words = sorted(sorted(words, key=len)[:bound])
    return words


def alphabet(lang):
    return LETTERS + list(lang["own"])


def letter_counts(words, lang):
    counts = collections.Counter(b"".join(words))
    codec = CODECS[lang["code_page"]]
    return {letter: counts.get(letter.encode(codec)[0], 0) for letter in alphabet(lang)}


def letter_probabilities(counts):
    # Parts per thousand, truncated, as the words list analysis reports them.
    total = sum(counts.values())
    return {letter: 1000 * count // total for letter, count in counts.items()}


def letter_scores(counts):
    most = max(counts.values())
    scores = {}
    for letter, count in counts.items():
        if count == 0:
            scores[letter] = MAX_SCORE
            continue
        raw = (most / count) ** SCORE_EXPONENT
        scores[letter] = min(MAX_SCORE, max(MIN_SCORE, math.floor(raw + 0.5)))
    return scores


def in_utf8(lang):
    return bool(lang["own"])


def dictionary_text(lang, probabilities, scores):
    letters = alphabet(lang)
    main = ["[Main]", "WordsListName=" + lang["name"], "Language=" + lang["language"]]
    if lang["code_page"] != "1252" or lang["own"]:
        main.append("CodePage=" + lang["code_page"])
    if lang["own"]:
        main.append("Letters=" + lang["own"])
    if in_utf8(lang):
        main.append("WordsListEncoding=UTF-8")
    lines = main + [""]
    lines += ["[LetterProbabilities]"] + [f"{l}={probabilities[l]}" for l in letters] + [""]
    lines += ["[LetterScores]"] + [f"{l}={scores[l]}" for l in letters] + [""]
    lines += ["[LengthScores]"] + [f"{n}={s}" for n, s in enumerate(LENGTH_SCORES, 1)] + [""]
    return CRLF.join(lines) + CRLF


def package_version(package):
    try:
        result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                                capture_output=True, text=True, check=True)
        return result.stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "unknown version"


def copyright_lines(name, package):
    copyright_file = pathlib.Path("/usr/share/doc") / package / "copyright"
    lines = ["=" * 78, f"{name}.txt: {package} {package_version(package)}", "=" * 78, ""]
    return lines + copyright_file.read_text(encoding="utf-8", errors="replace").splitlines() + [""]


def letters_line(lang):
    if lang["own"]:
        return ("letters A to Z and " + " ".join(lang["own"]) +
                ", other accents dropped")
    if lang["source"][0] == "list" and lang["abbreviations"] == "english":
        return "only words of the letters a to z"
    return "letters A to Z, accents dropped"


def how_made(lang):
    kind = lang["source"][0]
    if kind == "list":
        return f"the word list /usr/share/dict/{lang['source'][1]}"
    how = {"unmunch": "expanded by hunspell's unmunch",
           "expand": "expanded by the script's own reading of its affix rules"}[kind]
    text = f"the spelling dictionary {lang['source'][1]}.dic {how}"
    if lang["bound"]:
        text += f", the shortest {lang['bound']} forms at most"
    return text


def write_notice(output, lang):
    name = lang["name"]
    notice = [f"The words list {name}.txt is made from the Debian package named below by",
              f"tools/make-dictionaries.py from {how_made(lang)}: {letters_line(lang)},",
              "of two letters or more, in upper case; names, abbreviations and entries with",
              "other characters left out. The package's copyright file follows.", ""]
    notice += copyright_lines(name, lang["package"])
    (output / f"{name}-Copyright.txt").write_bytes(CRLF.join(notice).encode("utf-8"))


def write_english_notice(output, chosen):
    notice = ["The words lists of these dictionaries are made from the Debian packages named",
              "below by tools/make-dictionaries.py: only words of the letters a to z, of two",
              "letters or more, in upper case; abbreviations left out. The packages'",
              "copyright files follow.", ""]
    for lang in chosen:
        notice += copyright_lines(lang["name"], lang["package"])
    (output / "WordLists-Copyright.txt").write_bytes(CRLF.join(notice).encode("utf-8"))


def make(output, lang):
    words = read_words(lang)
    counts = letter_counts(words, lang)
    probabilities = letter_probabilities(counts)
    scores = letter_scores(counts)
    text = b"".join(word + b"\r\n" for word in words)
    if in_utf8(lang):
        text = text.decode(CODECS[lang["code_page"]]).encode("utf-8")
    name = lang["name"]
    (output / (name + ".txt")).write_bytes(text)
    (output / (name + ".gld")).write_bytes(
        dictionary_text(lang, probabilities, scores).encode("utf-8"))
    print(f"{name}: {len(words)} words, {sum(counts.values())} letters, from {lang['package']}")
    if name not in ("English", "British"):
        write_notice(output, lang)


def help_table(folder):
    rows = ["<tr><th>Dictionary</th><th>Language</th><th>Words</th><th>Letters</th>"
            "<th>Made from</th></tr>"]
    for name, lang in sorted(LANGUAGES.items(), key=lambda item: (item[1]["english"], item[0])):
        path = folder / (name + ".txt")
        if not path.is_file():
            continue
        with path.open("rb") as file:
            count = sum(1 for _ in file)
        rows.append(f"<tr><td>{name}</td><td>{lang['spelling']}</td><td>{count}</td>"
                    f"<td>{letters_line(lang)}</td><td>{lang['package']}: {how_made(lang)}"
                    "</td></tr>")
    print("\n".join(rows))


def main():
    arguments = sys.argv[1:]
    if "--help-table" in arguments:
        folders = [argument for argument in arguments if not argument.startswith("--")]
        help_table(pathlib.Path(folders[0]))
        return
    stored = "--built" not in arguments
    chosen = [lang for lang in LANGUAGES.values() if lang["stored"] == stored]
    if "--only" in arguments:
        at = arguments.index("--only")
        only = arguments[at + 1] if at + 1 < len(arguments) else ""
        del arguments[at:at + 2]
        chosen = [lang for lang in chosen if lang["name"] == only]
        if not chosen:
            sys.exit(f"No such dictionary: {only}")
    if "--packages" in arguments:
        print(" ".join(sorted({lang["package"] for lang in chosen})))
        return
    if "--names" in arguments:
        print(";".join(lang["name"] for lang in chosen))
        return
    if "--paths" in arguments:
        print(";".join(str(source_path(lang)) for lang in chosen))
        return
    folders = [argument for argument in arguments if not argument.startswith("--")]
    default = pathlib.Path(__file__).resolve().parent.parent / "data" / "GridloreDictionaries"
    output = pathlib.Path(folders[0] if folders else default)
    missing = sorted({lang["package"] for lang in chosen if not source_path(lang).is_file()})
    if missing:
        sys.exit("Missing word lists: install them with apt-get install " + " ".join(missing))
    output.mkdir(parents=True, exist_ok=True)
    for lang in chosen:
        make(output, lang)
    english = [lang for lang in chosen if lang["name"] in ("English", "British")]
    if english:
        write_english_notice(output, english)


if __name__ == "__main__":
    main()
