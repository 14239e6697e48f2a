#!/usr/bin/env python3
"""Makes the program's symbol fonts, "Arial ferolane" and "Arial ferolane
indice", from Liberation Sans (Debian's fonts-liberation2), which has Arial's
metrics.

The symbol texts of the documents and libraries write the Ohm, Sigma and Phi
signs as the characters U+00A3, U+00A7 and U+2021 (the symbol dialog's buttons
insert them); the symbol font draws them with the glyphs of the Greek capitals
U+03A9, U+03A3 and U+03A6, which keep their own code points too. Nothing else
changes: every other character, the metrics, the hinting and the kerning are
Liberation Sans's, so a text measures as in Arial.

"Arial ferolane indice" is the font of the symbols' first field (their name):
the same glyphs under a family name of its own, so that a document that names
it is drawn as written.

Each family has the four styles of Liberation Sans (Regular, Bold, Italic,
Bold Italic), made from its four files: bold and italic texts are drawn with
real bold and italic glyphs.

Liberation Sans is under the SIL Open Font License 1.1, with the Reserved Font
Names "Liberation" (Red Hat) and "Arimo" (Google). The fonts made here are
Modified Versions: they take a name of their own (no reserved name in any name
the user is shown), keep the copyright, licence and credit records of the name
table, and say in their description that they were modified and from what.
The licence text (resources/polices/OFL.txt) goes beside them.

The output does not depend on when it is made (the fonts keep the source's
dates), so a build that remakes it changes nothing.

Usage: scripts/faire-polices.py SOURCE_FOLDER OUTPUT_FOLDER
  SOURCE_FOLDER holds LiberationSans-{Regular,Bold,Italic,BoldItalic}.ttf
  (usually /usr/share/fonts/truetype/liberation2).
"""
import os
import sys

try:
    from fontTools.ttLib import TTFont
except ImportError:
    sys.exit("faire-polices.py: fontTools is missing (Debian package python3-fonttools)")

# The character the documents hold -> the Greek capital whose glyph draws it.
SIGNES = {
    0x00A3: 0x03A9,  # Ohm
    0x00A7: 0x03A3,  # Sigma
    0x2021: 0x03A6,  # Phi
}
# The same three characters in the Mac Roman table that some programs still
# read: pound 0xA3, section 0xA4, double dagger 0xE0.
SIGNES_MAC = {0xA3: 0x03A9, 0xA4: 0x03A3, 0xE0: 0x03A6}

# Source style -> (style name, suffix of the PostScript name).
STYLES = {
    "Regular": ("Regular", ""),
    "Bold": ("Bold", "-Bold"),
    "Italic": ("Italic", "-Italic"),
    "BoldItalic": ("Bold Italic", "-BoldItalic"),
}

# Family name -> PostScript family name.
FAMILLES = {
    "Arial ferolane": "ArialFerolane",
    "Arial ferolane indice": "ArialFerolaneIndice",
}

PROGRAMME = "Dravolin"


def nom_fichier(famille_ps, style):
    return famille_ps + "-" + style + ".ttf"


def fichiers_sortie():
    """The names of the files made, in a fixed order."""
    return [nom_fichier(ps, style) for ps in FAMILLES.values() for style in STYLES]


def remplacer_signes(police):
    unicode = police.getBestCmap()
    glyphes = {}
    for grec in set(SIGNES.values()) | set(SIGNES_MAC.values()):
        if grec not in unicode:
            sys.exit("faire-polices.py: the source font has no glyph for U+%04X" % grec)
        glyphes[grec] = unicode[grec]
    for table in police["cmap"].tables:
        if table.isUnicode():
            correspondance = SIGNES
        elif table.platformID == 1 and table.platEncID == 0:
            correspondance = SIGNES_MAC
        else:
            continue
        for code, grec in correspondance.items():
            table.cmap[code] = glyphes[grec]


def renommer(police, famille, famille_ps, style, suffixe):
    nom = police["name"]
    source_version = nom.getDebugName(5) or ""
    source_complet = nom.getDebugName(4) or ""
    description = nom.getDebugName(10) or ""
    complet = famille if style == "Regular" else famille + " " + style
    postscript = famille_ps + suffixe
    version = source_version.replace("Version ", "")
    modifie = (
        "Modified Version of %s %s for %s, under the SIL Open Font License 1.1: "
        "renamed, and the Ohm, Sigma and Phi signs drawn at U+00A3, U+00A7 and U+2021 "
        "(the glyphs of U+03A9, U+03A3 and U+03A6)." % (source_complet, version, PROGRAMME)
    )
    nouveaux = {
        1: famille,
        2: style,
        3: "%s: %s: %s" % (PROGRAMME, complet, version),
        4: complet,
        6: postscript,
        10: modifie + (" " + description if description else ""),
    }
    plateformes = {(r.platformID, r.platEncID, r.langID) for r in nom.names}
    for (plateforme, encodage, langue) in plateformes:
        for ident, texte in nouveaux.items():
            nom.setName(texte, ident, plateforme, encodage, langue)
    # Names the source may carry that would still show its own.
    for ident in (16, 17, 18, 21, 22, 25):
        nom.removeNames(nameID=ident)


def faire(source, sortie):
    os.makedirs(sortie, exist_ok=True)
    for style_source, (style, suffixe) in STYLES.items():
        chemin = os.path.join(source, "LiberationSans-%s.ttf" % style_source)
        for famille, famille_ps in FAMILLES.items():
            police = TTFont(chemin)
            # The source's dates: the same source always gives the same file.
            police.recalcTimestamp = False
            remplacer_signes(police)
            renommer(police, famille, famille_ps, style, suffixe)
            cible = os.path.join(sortie, nom_fichier(famille_ps, style_source))
            temporaire = cible + ".tmp"
            police.save(temporaire)
            os.replace(temporaire, cible)


def main(arguments):
    if len(arguments) != 2:
        sys.exit(__doc__)
    faire(arguments[0], arguments[1])


if __name__ == "__main__":
    main(sys.argv[1:])
