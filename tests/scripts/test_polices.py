#!/usr/bin/env python3
"""The fonts scripts/faire-polices.py made for the build, read back with
fontTools against the Liberation Sans files they were made from: the three
signs drawn with the Greek glyphs, the Greek capitals kept, nothing else of
the font changed, the names of their own and the licence records kept; and
the script, run again, makes the same files.

Usage: test_polices.py FONT_FOLDER LIBERATION_FOLDER
"""

import filecmp
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from fontTools.ttLib import TTFont

RACINE = Path(__file__).resolve().parents[2]
SCRIPT = RACINE / "scripts" / "faire-polices.py"
POLICES = Path(sys.argv[1]) if len(sys.argv) > 1 else None
LIBERATION = Path(sys.argv[2]) if len(sys.argv) > 2 else Path("/usr/share/fonts/truetype/liberation2")

SIGNES = {0x00A3: 0x03A9, 0x00A7: 0x03A3, 0x2021: 0x03A6}
SIGNES_MAC = {0xA3: 0x03A9, 0xA4: 0x03A3, 0xE0: 0x03A6}
# Made file -> (source style, family, style name, full name, PostScript name).
POLICES_FAITES = {
    "ArialFerolane-Regular.ttf": ("Regular", "Arial ferolane", "Regular", "Arial ferolane", "ArialFerolane"),
    "ArialFerolane-Bold.ttf": ("Bold", "Arial ferolane", "Bold", "Arial ferolane Bold", "ArialFerolane-Bold"),
    "ArialFerolane-Italic.ttf": ("Italic", "Arial ferolane", "Italic", "Arial ferolane Italic",
                                 "ArialFerolane-Italic"),
    "ArialFerolane-BoldItalic.ttf": ("BoldItalic", "Arial ferolane", "Bold Italic", "Arial ferolane Bold Italic",
                                     "ArialFerolane-BoldItalic"),
    "ArialFerolaneIndice-Regular.ttf": ("Regular", "Arial ferolane indice", "Regular", "Arial ferolane indice",
                                        "ArialFerolaneIndice"),
    "ArialFerolaneIndice-Bold.ttf": ("Bold", "Arial ferolane indice", "Bold", "Arial ferolane indice Bold",
                                     "ArialFerolaneIndice-Bold"),
    "ArialFerolaneIndice-Italic.ttf": ("Italic", "Arial ferolane indice", "Italic", "Arial ferolane indice Italic",
                                       "ArialFerolaneIndice-Italic"),
    "ArialFerolaneIndice-BoldItalic.ttf": ("BoldItalic", "Arial ferolane indice", "Bold Italic",
                                           "Arial ferolane indice Bold Italic", "ArialFerolaneIndice-BoldItalic"),
}
# The names a user is shown as the font's own, where the reserved font names
# of the source may not appear.
NOMS_PRESENTES = (1, 2, 3, 4, 6, 16, 17, 18, 21, 22, 25)
# Copyright, trademark, maker, designer, their addresses, licence and its
# address: kept as the source has them.
NOMS_GARDES = (0, 7, 8, 9, 11, 12, 13, 14)


def noms(police, ident):
    return {(r.platformID, r.platEncID, r.langID): r.toUnicode() for r in police["name"].names if r.nameID == ident}


class Polices(unittest.TestCase):
    def police(self, fichier):
        chemin = POLICES / fichier
        self.assertTrue(chemin.is_file(), chemin)
        return TTFont(chemin)

    def source(self, style):
        return TTFont(LIBERATION / ("LiberationSans-%s.ttf" % style))

    def test_les_signes_prennent_les_glyphes_grecs_et_rien_d_autre_ne_change(self):
        for fichier, (style, *_rest) in POLICES_FAITES.items():
            with self.subTest(fichier):
                faite, source = self.police(fichier), self.source(style)
                tables = {(t.platformID, t.platEncID): t.cmap for t in faite["cmap"].tables}
                tables_source = {(t.platformID, t.platEncID): t.cmap for t in source["cmap"].tables}
                self.assertEqual(tables.keys(), tables_source.keys())
                unicode_source = source.getBestCmap()
                for cle, table in tables.items():
                    signes = SIGNES_MAC if cle == (1, 0) else SIGNES
                    attendu = dict(tables_source[cle])
                    for code, grec in signes.items():
                        attendu[code] = unicode_source[grec]
                    # The Greek capitals keep their code points.
                    self.assertEqual(table, attendu, cle)
                    if cle != (1, 0):
                        for grec in SIGNES.values():
                            self.assertEqual(table[grec], unicode_source[grec])
                # The glyphs, their metrics, hinting and kerning are the
                # source's: Arial's metrics.
                for tag in ("glyf", "hmtx", "hhea", "OS/2", "post", "kern", "GPOS", "GSUB", "fpgm", "prep", "cvt "):
                    self.assertEqual(faite.getTableData(tag), source.getTableData(tag), tag)

    def test_noms_propres_et_licence_gardee(self):
        for fichier, (style, famille, nom_style, complet, postscript) in POLICES_FAITES.items():
            with self.subTest(fichier):
                faite, source = self.police(fichier), self.source(style)
                plateformes = {(r.platformID, r.platEncID, r.langID) for r in source["name"].names}
                for plateforme in plateformes:
                    self.assertEqual(noms(faite, 1)[plateforme], famille)
                    self.assertEqual(noms(faite, 2)[plateforme], nom_style)
                    self.assertEqual(noms(faite, 4)[plateforme], complet)
                    self.assertEqual(noms(faite, 6)[plateforme], postscript)
                    # Said modified, and from what.
                    self.assertTrue(noms(faite, 10)[plateforme].startswith("Modified Version of Liberation Sans"))
                for ident in NOMS_PRESENTES:
                    for texte in noms(faite, ident).values():
                        for reserve in ("Liberation", "Arimo", "Tinos", "Cousine"):
                            self.assertNotIn(reserve, texte, ident)
                for ident in NOMS_GARDES:
                    self.assertEqual(noms(faite, ident), noms(source, ident), ident)
                self.assertIn("SIL Open Font License", noms(faite, 13)[(3, 1, 0x409)])
                self.assertIn("Reserved Font Name Liberation", (RACINE / "resources/polices/OFL.txt").read_text())
                # Bold and italic faces as their sources are.
                self.assertEqual(faite["OS/2"].usWeightClass, source["OS/2"].usWeightClass)
                self.assertEqual(faite["head"].macStyle, source["head"].macStyle)

    def test_licence_a_cote_des_polices(self):
        licence = (POLICES / "OFL.txt").read_text(encoding="utf-8")
        self.assertEqual(licence, (RACINE / "resources/polices/OFL.txt").read_text(encoding="utf-8"))
        for ligne in ("Copyright (c) 2012 Red Hat, Inc. with Reserved Font Name Liberation.",
                      "Digitized data copyright (c) 2010 Google Corporation with Reserved Font Arimo",
                      "SIL OPEN FONT LICENSE", "Version 1.1 - 26 February 2007"):
            self.assertIn(ligne, licence)

    def test_le_script_refait_les_memes_fichiers(self):
        with tempfile.TemporaryDirectory() as dossier:
            subprocess.run([sys.executable, str(SCRIPT), str(LIBERATION), dossier], check=True)
            faits = sorted(p.name for p in Path(dossier).iterdir())
            self.assertEqual(faits, sorted(POLICES_FAITES))
            for fichier in faits:
                self.assertTrue(filecmp.cmp(Path(dossier) / fichier, POLICES / fichier, shallow=False), fichier)


if __name__ == "__main__":
    if POLICES is None:
        sys.exit(__doc__)
    unittest.main(argv=sys.argv[:1])
