"""The folding of tools/make-dictionaries.py, language by language, and its reproducibility."""

import importlib.util
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "make-dictionaries.py"
spec = importlib.util.spec_from_file_location("make_dictionaries", SCRIPT)
make_dictionaries = importlib.util.module_from_spec(spec)
spec.loader.exec_module(make_dictionaries)

# Five source entries of each language of a word list, with what they become (None: left
# out); the language's own letters stay, other accents go.
FOLDED = {
    "English": [("color", "COLOR"), ("Boston", None), ("can't", None), ("café", None),
                ("a", None), ("adj", None), ("intrans", None), ("etc", None)],
    "British": [("colour", "COLOUR"), ("London", None), ("o'clock", None), ("naïve", None),
                ("zed", "ZED"), ("abbr", None)],
    "Canadian": [("colour", "COLOUR"), ("Toronto", None), ("eh", "EH"), ("NATO", None),
                 ("re-enter", None)],
    "French": [("œuvre", "OEUVRE"), ("été", "ETE"), ("garçon", "GARCON"),
               ("aujourd'hui", None), ("Paris", None)],
    "German": [("Straße", "STRASSE"), ("Mädchen", "MÄDCHEN"), ("über", "ÜBER"),
               ("USA", None), ("z.B.", None), ("usw", None), ("bzw", None)],
    "Swiss": [("Strasse", "STRASSE"), ("Ärger", "ÄRGER"), ("müssen", "MÜSSEN"),
              ("BMW", None), ("Öl", "ÖL")],
    "Spanish": [("año", "AÑO"), ("pingüino", "PINGUINO"), ("corazón", "CORAZON"),
                ("Madrid", None), ("sí", "SI")],
    "Italian": [("città", "CITTA"), ("perché", "PERCHE"), ("dell'", None), ("Roma", None),
                ("però", "PERO")],
    "Dutch": [("ĳs", "IJS"), ("café", "CAFE"), ("één", "EEN"), ("A4", None),
              ("Amsterdam", None)],
    "Portuguese": [("coração", "CORAÇAO"), ("você", "VOCE"), ("Lisboa", None),
                   ("guarda-chuva", None), ("pé", "PE")],
    "Brazilian": [("ação", "AÇAO"), ("pôr", "POR"), ("Brasília", None), ("sabiá", "SABIA"),
                  ("pé-de-moleque", None)],
    "Swedish": [("smörgåsbord", "SMÖRGÅSBORD"), ("äpple", "ÄPPLE"), ("Stockholm", None),
                ("år", "ÅR"), ("t.ex.", None)],
    "Danish": [("blåbær", "BLÅBÆR"), ("øl", "ØL"), ("København", None), ("æble", "ÆBLE"),
               ("o.s.v.", None)],
    "Norwegian": [("blåbær", "BLÅBÆR"), ("søster", "SØSTER"), ("Oslo", None),
                  ("kafé", "KAFE"), ("på", "PÅ")],
    "Nynorsk": [("blåbær", "BLÅBÆR"), ("kjærleik", "KJÆRLEIK"), ("Bergen", None),
                ("ørn", "ØRN"), ("t.d.", None)],
    "Faroese": [("góðan", "GÓÐAN"), ("ørindi", "ØRINDI"), ("Tórshavn", None),
                ("bæði", "BÆÐI"), ("ár", "ÁR")],
    "Polish": [("żółw", "ŻÓŁW"), ("łódź", "ŁÓDŹ"), ("źdźbło", "ŹDŹBŁO"), ("Kraków", None),
               ("się", "SIĘ"), ("np", None), ("itd", None), ("tzw", None), ("wg", None)],
    "Catalan": [("col·legi", "COLLEGI"), ("català", "CATALA"), ("això", "AIXO"),
                ("Barcelona", None), ("l'home", None), ("força", "FORÇA")],
    "Galician": [("galego", "GALEGO"), ("viño", "VIÑO"), ("Galicia", None),
                 ("cantaría", "CANTARIA"), ("ó", None)],
    "Esperanto": [("ĉevalo", "ĈEVALO"), ("ŝipo", "ŜIPO"), ("ĵaŭdo", "ĴAŬDO"), ("ĝis", "ĜIS"),
                  ("Eŭropo", None)],
    "Irish": [("ábhairín", "ABHAIRIN"), ("Éire", None), ("b'fhéidir", None),
              ("fáilte", "FAILTE"), ("tAcht", None)],
    "Gaelic": [("fàilte", "FAILTE"), ("òran", "ORAN"), ("Alba", None),
               ("cèilidh", "CEILIDH"), ("Dùn-Èideann", None)],
    "Manx": [("çhengey", "CHENGEY"), ("Mannin", None), ("bôyrd", "BOYRD"), ("gys", "GYS"),
             ("y-chooid", None)],
}

# Forms of the languages made from spelling dictionaries.
FOLDED_SPELLING = {
    "Turkish": [("kitap", "KİTAP"), ("kız", "KIZ"), ("çiçek", "ÇİÇEK"), ("Ankara", None),
                ("değil", "DEĞİL")],
    "Czech": [("přítel", "PŘÍTEL"), ("kůň", "KŮŇ"), ("Praha", None), ("ä", None)],
    "Slovak": [("kôň", "KÔŇ"), ("ľad", "ĽAD"), ("mäso", "MÄSO")],
    "Hungarian": [("őrült", "ŐRÜLT"), ("szép", "SZÉP"), ("Budapest", None)],
    "Romanian": [("școală", "SCOALA"), ("țară", "TARA"), ("înger", "INGER")],
    "Lithuanian": [("žąsis", "ŽĄSIS"), ("ėjo", "ĖJO"), ("ō", None)],
    "Latvian": [("ābols", "ĀBOLS"), ("ķēķis", "ĶĒĶIS")],
    "Estonian": [("õun", "ÕUN"), ("šokk", "ŠOKK"), ("ülikool", "ÜLIKOOL")],
    "Croatian": [("đak", "ĐAK"), ("čaj", "ČAJ"), ("ćup", "ĆUP")],
    "Icelandic": [("þú", "ÞÚ"), ("maður", "MAÐUR"), ("ö", None)],
    "Afrikaans": [("môre", "MORE"), ("ê", None), ("wêreld", "WERELD")],
    "Albanian": [("çelës", "ÇELËS")],
    "Kurmanji": [("şêr", "ŞÊR")],
}


def source(name):
    return make_dictionaries.LANGUAGES[name]


class FoldingTest(unittest.TestCase):
    # Catches a language whose own letters are folded otherwise than its help text says,
    # names or abbreviations that slip in, and entries with other characters kept.
    def test_each_language_folds_as_documented(self):
        self.assertEqual(sorted(FOLDED), sorted(name for name, lang in
                                                make_dictionaries.LANGUAGES.items()
                                                if lang["source"][0] == "list"))
        for name, cases in list(FOLDED.items()) + list(FOLDED_SPELLING.items()):
            lang = dict(source(name))
            lang["abbreviation_set"] = make_dictionaries.abbreviation_set(lang)
            for entry, expected in cases:
                with self.subTest(language=name, entry=entry):
                    self.assertEqual(make_dictionaries.fold_word(entry, lang), expected)
                    folded = make_dictionaries.fold_entries([entry], lang)
                    self.assertEqual(folded, {expected} if expected else set())

    # Catches own letters that the dictionary's code page cannot hold, that are not upper
    # case, or that are more than the game's tables have room for.
    def test_own_letters_fit_the_code_page(self):
        for name, lang in make_dictionaries.LANGUAGES.items():
            with self.subTest(language=name):
                codec = make_dictionaries.CODECS[lang["code_page"]]
                own = lang["own"]
                self.assertEqual(len(set(own)), len(own))
                self.assertLessEqual(26 + len(own), 64)
                for letter in own:
                    self.assertEqual(make_dictionaries.upper(letter, lang["turkish"]), letter)
                    self.assertGreaterEqual(letter.encode(codec)[0], 0x80)

    # Catches an expansion that loses a stem, applies a suffix whose condition fails, or
    # joins a prefix and a suffix that do not cross.
    def test_own_expansion_follows_the_affix_rules(self):
        aff = ("SET UTF-8\nPFX P Y 1\nPFX P 0 ne .\nSFX S Y 2\nSFX S 0 s [^s]\n"
               "SFX S 0 es s\nSFX T N 1\nSFX T y ies [^aeiou]y\n")
        affixes = make_dictionaries.Affixes(aff)
        self.assertEqual(sorted(f for f, _, _ in affixes.apply("bus", "S", "SFX")), ["buses"])
        self.assertEqual(sorted(f for f, _, _ in affixes.apply("cat", "S", "SFX")), ["cats"])
        self.assertEqual(sorted(f for f, _, _ in affixes.apply("fly", "T", "SFX")), ["flies"])
        self.assertEqual(sorted(f for f, _, _ in affixes.apply("day", "T", "SFX")), [])
        self.assertEqual(sorted(f for f, _, _ in affixes.apply("cat", "P", "PFX")), ["necat"])
        with tempfile.TemporaryDirectory() as folder:
            old = make_dictionaries.HUNSPELL_FOLDER
            make_dictionaries.HUNSPELL_FOLDER = pathlib.Path(folder)
            try:
                (pathlib.Path(folder) / "t.aff").write_text(aff, encoding="utf-8")
                (pathlib.Path(folder) / "t.dic").write_text("2\ncat/PS\nfly/PT\n",
                                                           encoding="utf-8")
                forms = make_dictionaries.expand("t", 1, True)
            finally:
                make_dictionaries.HUNSPELL_FOLDER = old
        self.assertEqual(sorted(forms), ["cat", "cats", "flies", "fly", "necat", "necats",
                                         "nefly"])

    # Catches a stored dictionary and a built one that share a name, or a built dictionary
    # whose package tools/install-deps.sh does not install.
    def test_built_packages_are_installed_by_the_set_up(self):
        install = (SCRIPT.parent / "install-deps.sh").read_text(encoding="utf-8")
        for lang in make_dictionaries.LANGUAGES.values():
            if not lang["stored"]:
                with self.subTest(package=lang["package"]):
                    self.assertIn(" " + lang["package"], install.replace("\n", " "))
        self.assertIn(" hunspell-tools", install.replace("\n", " "))


class ReproducibleTest(unittest.TestCase):
    # Catches output that depends on anything but the word list (set order, dates, the
    # folder): two runs give the same bytes, and the same as the build made.
    def test_two_runs_give_the_same_bytes(self):
        if not make_dictionaries.source_path(source("Canadian")).is_file():
            self.skipTest("wcanadian-large is not installed")
        outputs = []
        for _ in range(2):
            with tempfile.TemporaryDirectory(prefix="gridlore-dictionaries-") as folder:
                subprocess.run([sys.executable, str(SCRIPT), "--built", "--only", "Canadian",
                                folder], check=True, capture_output=True)
                outputs.append({path.name: path.read_bytes()
                                for path in sorted(pathlib.Path(folder).iterdir())})
        self.assertEqual(sorted(outputs[0]),
                         ["Canadian-Copyright.txt", "Canadian.gld", "Canadian.txt"])
        self.assertEqual(outputs[0], outputs[1])
        built = os.environ.get("GRIDLORE_DICTIONARIES_DIR")
        if built:
            for name, data in outputs[0].items():
                with self.subTest(file=name):
                    self.assertEqual((pathlib.Path(built) / name).read_bytes(), data)

    # Catches a list kept in data/ that the script no longer makes as it is (checked for the
    # word lists installed here; CI installs only those the build needs).
    def test_stored_lists_are_what_the_script_makes(self):
        stored = SCRIPT.parent.parent / "data" / "GridloreDictionaries"
        checked = 0
        for name, lang in make_dictionaries.LANGUAGES.items():
            if not lang["stored"] or not make_dictionaries.source_path(lang).is_file():
                continue
            with self.subTest(dictionary=name), \
                    tempfile.TemporaryDirectory(prefix="gridlore-dictionaries-") as folder:
                subprocess.run([sys.executable, str(SCRIPT), "--only", name, folder],
                               check=True, capture_output=True)
                files = [name + ".txt", name + ".gld"]
                if name not in ("English", "British"):
                    files.append(name + "-Copyright.txt")
                for file in files:
                    self.assertEqual((pathlib.Path(folder) / file).read_bytes(),
                                     (stored / file).read_bytes(), file)
                checked += 1
        if checked == 0:
            self.skipTest("none of the word lists kept in data/ is installed")


if __name__ == "__main__":
    unittest.main()
