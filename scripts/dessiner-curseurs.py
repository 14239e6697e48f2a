#!/usr/bin/env python3
"""Draws the editor's cursors (resources/curseurs/*.png).

Each cursor is a 32 x 32 picture: a black cross with a white outline whose
centre (7, 7) is the hot spot, and under it a short label of the cursor's name
in a 3 x 5 pixel font, so the user sees which tool is active. The pictures are
crisp pixels, written as 8-bit RGBA PNG files with the PNG writer of the
journal icons' script.

Usage: scripts/dessiner-curseurs.py [output folder]
"""
import importlib.util
import os
import sys

ICI = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("icones", os.path.join(ICI, "dessiner-icones-journal.py"))
_icones = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_icones)
ecrire_png = _icones.ecrire_png

TAILLE = 32
POINT_CHAUD = (7, 7)

# The cursors by index, as the main window loads them (4 to 66).
NOMS = [
    "OK", "BROCHE", "JONCTION", "CADRE", "ZOOM", "LABEL", "ENTREBUS", "FIL", "FIL_ANGLE", "BUS",
    "BUS_ANGLE", "ENTREBUS_A", "SYMBOLE", "CHAMP", "TEXTE", "MAIN", "DAT_U_TE", "DAT_U_AN", "DAT_U",
    "DAT_I_TE", "DAT_I", "DAT_FCT_TE", "DAT_FCT_LI", "DAT_FCT_AN", "DAT_FCT", "BROCHE_NUM", "BROCHE_NOM",
    "DST_RA_LI", "DST_RA_AN", "DST_RA", "DST_RE", "DST_RE_AN", "DST_RE_LI", "DST_LI_AN", "DST_LI", "IMAGE",
    "IMAGE_COTE", "IMAGE_ANGLE", "ZONETEXTE", "ZONENOTE", "DST_CE", "DST_CAR_RA_LI", "DST_CAR_RA_AN",
    "DST_CAR_RA", "DST_CAR_RE", "DST_CAR_RE_AN", "DST_CAR_RE_LI", "DST_CAR_LI_AN", "DST_CAR_LI", "CAR_TEXTE",
    "CAR_LOGO_COTE", "CAR_LOGO_ANGLE", "CAR_LOGO", "DST_CAR_CE", "DEPLACER", "MODIFIER", "SUPRIMER",
    "COPIERMEF0", "COPIERMEF1", "FIL_SCINDER", "BEZIER_CBE", "BEZIER_EXT", "BEZIER_PTC",
]

# 3 x 5 glyphs, one string of 15 cells per character, row by row.
POLICE = {
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "J": "001001001101010", "K": "101110100110101", "L": "100100100100111",
    "M": "101111111101101", "N": "110101101101101", "O": "010101101101010", "P": "110101110100100",
    "Q": "010101101110011", "R": "110101110110101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "V": "101101101101010", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111", "0": "111101101101111", "1": "010110010010111",
    "2": "110001010100111", "3": "110001010001110", "4": "101101111001001", "5": "111100110001110",
    "6": "011100111101111", "7": "111001010010010", "8": "111101111101111", "9": "111101111001110",
}


def etiquette(nom):
    """The first part's first three letters, then the first letter of each other part."""
    parties = nom.split("_")
    return (parties[0][:3] + "".join(p[0] for p in parties[1:]))[:6]


def dessiner(nom):
    noir = (0, 0, 0, 255)
    blanc = (255, 255, 255, 255)
    grille = [[(0, 0, 0, 0)] * TAILLE for _ in range(TAILLE)]

    def poser(x, y, c):
        if 0 <= x < TAILLE and 0 <= y < TAILLE:
            grille[y][x] = c

    # The cross: a white outline first, then the black lines over it.
    cx, cy = POINT_CHAUD
    encre = []
    for d in range(-7, 8):
        if abs(d) >= 2:  # a gap around the hot spot keeps the point visible
            encre += [(cx + d, cy), (cx, cy + d)]
    encre.append((cx, cy))
    for x, y in encre:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                poser(x + dx, y + dy, blanc)
    for x, y in encre:
        poser(x, y, noir)

    # The label, four pixels a character, with a white halo.
    texte = etiquette(nom)
    x0 = max(0, TAILLE - 1 - 4 * len(texte))
    y0 = 20
    points = []
    for i, ch in enumerate(texte):
        motif = POLICE.get(ch)
        if not motif:
            continue
        for k, cellule in enumerate(motif):
            if cellule == "1":
                points.append((x0 + 4 * i + k % 3, y0 + k // 3))
    for x, y in points:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if grille[y + dy][x + dx][3] == 0 if 0 <= y + dy < TAILLE and 0 <= x + dx < TAILLE else False:
                    poser(x + dx, y + dy, blanc)
    for x, y in points:
        poser(x, y, noir)
    return grille


def main():
    dossier = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ICI, "..", "resources", "curseurs")
    os.makedirs(dossier, exist_ok=True)
    for nom in NOMS:
        ecrire_png(os.path.join(dossier, nom + ".png"), TAILLE, TAILLE, dessiner(nom))


if __name__ == "__main__":
    main()
