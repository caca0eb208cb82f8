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

# Five source entries of each language, with what they become (None: left out).
FOLDED = {
    "English": [("color", "COLOR"), ("Boston", None), ("can't", None), ("café", None),
                ("a", None)],
    "British": [("colour", "COLOUR"), ("London", None), ("o'clock", None), ("naïve", None),
                ("zed", "ZED")],
    "Canadian": [("colour", "COLOUR"), ("Toronto", None), ("eh", "EH"), ("NATO", None),
                 ("re-enter", None)],
    "French": [("œuvre", "OEUVRE"), ("été", "ETE"), ("garçon", "GARCON"),
               ("aujourd'hui", None), ("Paris", None)],
    "German": [("Straße", "STRASSE"), ("Mädchen", "MAEDCHEN"), ("über", "UEBER"),
               ("USA", None), ("z.B.", None)],
    "Swiss": [("Strasse", "STRASSE"), ("Ärger", "AERGER"), ("müssen", "MUESSEN"),
              ("BMW", None), ("Öl", "OEL")],
    "Spanish": [("año", "ANO"), ("pingüino", "PINGUINO"), ("corazón", "CORAZON"),
                ("Madrid", None), ("sí", "SI")],
    "Italian": [("città", "CITTA"), ("perché", "PERCHE"), ("dell'", None), ("Roma", None),
                ("però", "PERO")],
    "Dutch": [("ĳs", "IJS"), ("café", "CAFE"), ("één", "EEN"), ("A4", None),
              ("Amsterdam", None)],
    "Portuguese": [("coração", "CORACAO"), ("você", "VOCE"), ("Lisboa", None),
                   ("guarda-chuva", None), ("pé", "PE")],
    "Brazilian": [("ação", "ACAO"), ("pôr", "POR"), ("Brasília", None), ("sabiá", "SABIA"),
                  ("pé-de-moleque", None)],
    "Swedish": [("smörgåsbord", "SMORGASBORD"), ("äpple", "APPLE"), ("Stockholm", None),
                ("år", "AR"), ("t.ex.", None)],
    "Danish": [("blåbær", "BLAABAER"), ("øl", "OEL"), ("København", None), ("æble", "AEBLE"),
               ("o.s.v.", None)],
    "Norwegian": [("blåbær", "BLAABAER"), ("søster", "SOESTER"), ("Oslo", None),
                  ("kafé", "KAFE"), ("på", "PAA")],
    "Nynorsk": [("blåbær", "BLAABAER"), ("kjærleik", "KJAERLEIK"), ("Bergen", None),
                ("ørn", "OERN"), ("t.d.", None)],
    "Faroese": [("góðan", "GODAN"), ("ørindi", "OERINDI"), ("Tórshavn", None),
                ("bæði", "BAEDI"), ("ár", "AR")],
    "Polish": [("żółw", "ZOLW"), ("łódź", "LODZ"), ("źdźbło", "ZDZBLO"), ("Kraków", None),
               ("się", "SIE")],
    "Catalan": [("col·legi", "COLLEGI"), ("català", "CATALA"), ("això", "AIXO"),
                ("Barcelona", None), ("l'home", None)],
    "Galician": [("galego", "GALEGO"), ("viño", "VINO"), ("Galicia", None),
                 ("cantaría", "CANTARIA"), ("ó", None)],
    "Esperanto": [("ĉevalo", "CEVALO"), ("ŝipo", "SIPO"), ("ĵaŭdo", "JAUDO"), ("ĝis", "GIS"),
                  ("Eŭropo", None)],
    "Irish": [("ábhairín", "ABHAIRIN"), ("Éire", None), ("b'fhéidir", None),
              ("fáilte", "FAILTE"), ("tAcht", None)],
    "Gaelic": [("fàilte", "FAILTE"), ("òran", "ORAN"), ("Alba", None),
               ("cèilidh", "CEILIDH"), ("Dùn-Èideann", None)],
    "Manx": [("çhengey", "CHENGEY"), ("Mannin", None), ("bôyrd", "BOYRD"), ("gys", "GYS"),
             ("y-chooid", None)],
}


def source(name):
    return next(entry for entry in make_dictionaries.SOURCES if entry[0] == name)


class FoldingTest(unittest.TestCase):
    # Catches a language whose own letters are folded otherwise than its help text says,
    # names or abbreviations that slip in, and entries with other characters kept.
    def test_each_language_folds_as_documented(self):
        self.assertEqual(sorted(FOLDED), sorted(entry[0] for entry in make_dictionaries.SOURCES))
        for name, cases in FOLDED.items():
            _, _, _, _, folding, nouns, _ = source(name)
            for entry, expected in cases:
                with self.subTest(language=name, entry=entry):
                    self.assertEqual(make_dictionaries.fold_word(entry, folding, nouns), expected)

    # Catches a stored dictionary and a built one that share a name, or a built dictionary
    # whose package tools/install-deps.sh does not install.
    def test_built_packages_are_installed_by_the_set_up(self):
        names = [entry[0] for entry in make_dictionaries.SOURCES]
        self.assertEqual(len(names), len(set(names)))
        install = (SCRIPT.parent / "install-deps.sh").read_text(encoding="utf-8")
        for entry in make_dictionaries.SOURCES:
            if not entry[6]:
                with self.subTest(package=entry[1]):
                    self.assertIn(" " + entry[1], install.replace("\n", " "))


class ReproducibleTest(unittest.TestCase):
    # Catches output that depends on anything but the word list (set order, dates, the
    # folder): two runs give the same bytes, and the same as the build made.
    def test_two_runs_give_the_same_bytes(self):
        if not (make_dictionaries.DICT_FOLDER / source("Canadian")[2]).is_file():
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
        for name, _, path, *_ in make_dictionaries.SOURCES:
            if not source(name)[6] or not (make_dictionaries.DICT_FOLDER / path).is_file():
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
