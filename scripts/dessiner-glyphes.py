#!/usr/bin/env python3
"""Draws the glyphs of the main window's menu and toolbar items
(resources/glyphes/*.svg) and the resource file that compiles them in
(src/shell/glyphes.qrc).

One SVG per item, named after the item (the action's objectName). Every glyph
is drawn on a 16 x 16 grid: one-pixel dark outlines on pixel edges, flat fills
from a small palette, and the 3 x 5 pixel letters of the program's cursors
where a glyph names a format or a field. The same drawing serves the small
(16 px) and the large (32 px) glyph and stays sharp at any screen scale.

The editor's objects keep one colour each wherever they appear: wires green,
buses blue, errors and deletions red, notes and highlights yellow.

Usage: scripts/dessiner-glyphes.py [glyph folder [resource file]]
"""
import os
import sys

ICI = os.path.dirname(os.path.abspath(__file__))

ENCRE = "#1e1e1e"
PAPIER = "#ffffff"
GRIS = "#8a8a8a"
GRIS_CLAIR = "#d6d6d6"
FIL = "#138a3c"
BUS = "#1d4fb8"
ROUGE = "#d02424"
JAUNE = "#f5c518"
ORANGE = "#f08a12"
BLEU = "#3c7ad6"
BLEU_CLAIR = "#cfe0fa"
VERT = "#1f9d3a"
CARTE = "#2f7d32"
CUIVRE = "#e0a030"

# The cursors' 3 x 5 letters (one string of 15 cells per character, row by
# row), with the few signs the glyphs add.
def _police_des_curseurs():
    import importlib.util
    chemin = os.path.join(os.path.dirname(os.path.abspath(__file__)), "dessiner-curseurs.py")
    spec = importlib.util.spec_from_file_location("dessiner_curseurs", chemin)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return dict(module.POLICE)


POLICE = _police_des_curseurs()
POLICE.update({"?": "110001010000010", "#": "101111101111101", "+": "000010111010000", "-": "000000111000000"})


# ---- primitives (grid units: a pixel of the 16 px glyph) ----

def rect(x, y, l, h, c):
    """Filled pixels from (x, y), l wide and h high."""
    return f'<rect x="{x}" y="{y}" width="{l}" height="{h}" fill="{c}"/>'


def hl(x0, x1, y, c=ENCRE):
    return rect(x0, y, x1 - x0 + 1, 1, c)


def vl(x, y0, y1, c=ENCRE):
    return rect(x, y0, 1, y1 - y0 + 1, c)


def cadre(x0, y0, x1, y1, trait=ENCRE, fond=PAPIER, rayon=0):
    """A one-pixel outline on pixels x0..x1, y0..y1, filled inside."""
    r = f' rx="{rayon}"' if rayon else ""
    f = fond if fond else "none"
    return (f'<rect x="{x0 + .5}" y="{y0 + .5}" width="{x1 - x0}" height="{y1 - y0}"{r} '
            f'fill="{f}" stroke="{trait}" stroke-width="1"/>')


def pointille(x0, y0, x1, y1, c=ENCRE):
    """A dashed frame, as the block tools draw their rubber band."""
    return (f'<rect x="{x0 + .5}" y="{y0 + .5}" width="{x1 - x0}" height="{y1 - y0}" fill="none" '
            f'stroke="{c}" stroke-width="1" stroke-dasharray="2 1"/>')


def ligne(points, c=ENCRE, l=1, fond="none", ferme=False, bout="round"):
    """A polyline through pixel centres."""
    d = "M" + " L".join(f"{x + .5} {y + .5}" for x, y in points) + (" Z" if ferme else "")
    return (f'<path d="{d}" fill="{fond}" stroke="{c}" stroke-width="{l}" stroke-linecap="{bout}" '
            f'stroke-linejoin="round"/>')


def chemin(d, c=ENCRE, l=1, fond="none"):
    return f'<path d="{d}" fill="{fond}" stroke="{c}" stroke-width="{l}" stroke-linecap="round" stroke-linejoin="round"/>'


def plein(d, c):
    return f'<path d="{d}" fill="{c}"/>'


def rond(cx, cy, r, fond=PAPIER, trait=ENCRE, l=1):
    t = f'stroke="{trait}" stroke-width="{l}"' if trait else 'stroke="none"'
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fond}" {t}/>'


def lettres(texte, x, y, c=ENCRE):
    """The cursors' letters, top-left at (x, y), four pixels a character."""
    out = []
    for i, ch in enumerate(texte):
        motif = POLICE[ch]
        for k, cellule in enumerate(motif):
            if cellule == "1":
                out.append(rect(x + 4 * i + k % 3, y + k // 3, 1, 1, c))
    return "".join(out)


def fleche(points, c=ENCRE, l=1):
    """A line ending in an open arrowhead at its last point."""
    (x1, y1), (x2, y2) = points[-2], points[-1]
    dx, dy = x2 - x1, y2 - y1
    n = max(abs(dx), abs(dy)) or 1
    ux, uy = dx / n, dy / n
    # the two barbs, three pixels back and three aside
    a = (x2 - 3 * ux - 3 * uy, y2 - 3 * uy + 3 * ux)
    b = (x2 - 3 * ux + 3 * uy, y2 - 3 * uy - 3 * ux)
    return ligne(points, c, l) + ligne([a, (x2, y2), b], c, l)


# ---- recurring pictures ----

def page(x0=2, y0=1, x1=12, y1=14, pli=3, fond=PAPIER):
    """A sheet of paper with its top-right corner folded."""
    d = (f"M{x0 + .5} {y0 + .5} L{x1 - pli + .5} {y0 + .5} L{x1 + .5} {y0 + pli + .5} "
         f"L{x1 + .5} {y1 + .5} L{x0 + .5} {y1 + .5} Z")
    coin = f"M{x1 - pli + .5} {y0 + .5} L{x1 - pli + .5} {y0 + pli + .5} L{x1 + .5} {y0 + pli + .5}"
    return chemin(d, ENCRE, 1, fond) + chemin(coin)


def lignes_texte(x0, x1, y0, n, pas=2, c=GRIS):
    return "".join(hl(x0, x1 - (2 if i % 2 else 0), y0 + i * pas, c) for i in range(n))


def dossier(x0=0, y0=3, x1=15, y1=13):
    onglet = chemin(f"M{x0 + .5} {y0 + 1.5} L{x0 + .5} {y0 + .5} L{x0 + 5.5} {y0 + .5} L{x0 + 6.5} {y0 + 1.5}",
                    ENCRE, 1, JAUNE)
    corps = cadre(x0, y0 + 1, x1, y1, ENCRE, JAUNE)
    devant = plein(f"M{x0 + 1} {y1} L{x0 + 3} {y0 + 4} L{x1} {y0 + 4} L{x1} {y1} Z", "#ffe27a")
    return onglet + corps + devant + ligne([(x0 + 1, y1), (x0 + 3, y0 + 4), (x1, y0 + 4)])


def disquette(x0=1, y0=1, t=14, c=BLEU):
    x1, y1 = x0 + t - 1, y0 + t - 1
    corps = chemin(f"M{x0 + .5} {y0 + .5} L{x1 - 1.5} {y0 + .5} L{x1 + .5} {y0 + 2.5} L{x1 + .5} {y1 + .5} "
                   f"L{x0 + .5} {y1 + .5} Z", ENCRE, 1, c)
    volet = rect(x0 + 3, y0 + 1, t - 7, max(2, t // 3), GRIS_CLAIR) + rect(x0 + t - 6, y0 + 2, 1, max(1, t // 3 - 1), ENCRE)
    etiquette = cadre(x0 + 2, y0 + t // 2 + 1, x1 - 2, y1, ENCRE, PAPIER)
    return corps + volet + etiquette


def croix_rouge(x0, y0, t=5, l=2):
    return ligne([(x0, y0), (x0 + t - 1, y0 + t - 1)], ROUGE, l) + ligne([(x0 + t - 1, y0), (x0, y0 + t - 1)], ROUGE, l)


def plus_vert(cx, cy, r=2):
    return rect(cx - r, cy - 1, 2 * r + 1, 3, PAPIER) + rect(cx - 1, cy - r, 3, 2 * r + 1, PAPIER) + \
        hl(cx - r + 0, cx + r, cy, VERT) + vl(cx, cy - r, cy + r, VERT)


def crayon(x=9, y=6):
    """A pencil from the top right down to its point at bottom left (x, y + 9)."""
    corps = plein(f"M{x + 4} {y} L{x + 6} {y + 2} L{x + 1} {y + 7} L{x - 1} {y + 5} Z", ORANGE)
    pointe = plein(f"M{x - 1} {y + 5} L{x + 1} {y + 7} L{x - 2} {y + 8} Z", "#f3d9a4")
    contour = chemin(f"M{x + 4} {y} L{x + 6} {y + 2} L{x + 1} {y + 7} L{x - 2} {y + 8} L{x - 1} {y + 5} Z", ENCRE, 1)
    return corps + pointe + contour


def loupe(cx=6, cy=6, r=4, fond=PAPIER, manche=ENCRE):
    return (ligne([(cx + r - 1, cy + r - 1), (cx + r + 3, cy + r + 3)], manche, 2.5, bout="round")
            + rond(cx + .5, cy + .5, r, fond, ENCRE, 1.2))


def oeil(x0=6, y0=10, barre=False):
    """An eye 9 x 5 at (x0, y0); crossed out when barre."""
    d = (f"M{x0 + .5} {y0 + 2.5} Q{x0 + 4.5} {y0 - 1.5} {x0 + 8.5} {y0 + 2.5} "
         f"Q{x0 + 4.5} {y0 + 6.5} {x0 + .5} {y0 + 2.5} Z")
    out = chemin(d, ENCRE, 1, PAPIER) + rond(x0 + 4.5, y0 + 2.5, 1.6, ENCRE, None)
    if barre:
        out += ligne([(x0, y0 + 5), (x0 + 8, y0 - 1)], PAPIER, 3) + ligne([(x0, y0 + 5), (x0 + 8, y0 - 1)], ROUGE, 1.4)
    return out


def police_a(x0=9, y0=8):
    """A serif capital A: the fonts."""
    return (ligne([(x0, y0 + 6), (x0 + 3, y0), (x0 + 6, y0 + 6)], BLEU, 1.4)
            + hl(x0 + 2, x0 + 4, y0 + 4, BLEU) + hl(x0 - 1, x0 + 1, y0 + 6, BLEU) + hl(x0 + 5, x0 + 7, y0 + 6, BLEU))


def engrenage(cx=8, cy=8, r=5, fond=GRIS_CLAIR):
    dents = "".join(
        f'<rect x="{cx - 1.2}" y="{cy - r - 1.6}" width="2.4" height="3" fill="{ENCRE}" '
        f'transform="rotate({a} {cx} {cy})"/>' for a in range(0, 360, 45))
    return dents + rond(cx, cy, r - .3, fond, ENCRE, 1.2) + rond(cx, cy, 1.6, PAPIER, ENCRE, 1)


def fenetre(x0, y0, x1, y1, titre=BLEU, fond=PAPIER):
    return cadre(x0, y0, x1, y1, ENCRE, fond) + rect(x0 + 1, y0 + 1, x1 - x0 - 1, 2, titre)


def resistance(x0=3, y0=6, l=10):
    """A component body with its two leads: a symbol."""
    return (hl(x0 - 3, x0, y0 + 2) + cadre(x0, y0, x0 + l - 4, y0 + 4, ENCRE, PAPIER) + hl(x0 + l - 4, x0 + l, y0 + 2))


def fleche_courbe(sens=-1, c=BLEU):
    """Undo: an arrow turning back to the left."""
    return (chemin("M4.5 6.5 L10.5 6.5 Q14.5 6.5 14.5 10 Q14.5 13.5 10.5 13.5 L7.5 13.5", c, 2)
            + plein("M1 6.5 L6 2 L6 11 Z", c))


def ciseaux(x=0, y=0):
    return (ligne([(x + 3, y + 1), (x + 10, y + 10)], ENCRE, 1.4) + ligne([(x + 12, y + 1), (x + 5, y + 10)], ENCRE, 1.4)
            + rond(x + 4, y + 12.5, 2.2, PAPIER, ROUGE, 1.4) + rond(x + 11, y + 12.5, 2.2, PAPIER, ROUGE, 1.4))


def presse_papier():
    return (cadre(2, 2, 13, 15, ENCRE, "#c89858") + cadre(5, 1, 10, 3, ENCRE, GRIS_CLAIR)
            + cadre(4, 5, 11, 13, GRIS, PAPIER))


def imprimante(x0=1, y0=1):
    return (cadre(x0 + 3, y0, x0 + 10, y0 + 5, ENCRE, PAPIER) + cadre(x0, y0 + 5, x0 + 13, y0 + 11, ENCRE, GRIS_CLAIR)
            + cadre(x0 + 3, y0 + 9, x0 + 10, y0 + 13, ENCRE, PAPIER) + rect(x0 + 11, y0 + 7, 1, 1, VERT)
            + hl(x0 + 5, x0 + 8, y0 + 11, GRIS))


def enveloppe(x0=0, y0=3, x1=15, y1=12):
    return cadre(x0, y0, x1, y1, ENCRE, PAPIER) + ligne([(x0, y0), ((x0 + x1) / 2, y0 + 5), (x1, y0)])


def carte_circuit(x0=2, y0=3, x1=15, y1=14):
    return (cadre(x0, y0, x1, y1, ENCRE, CARTE) + ligne([(x0 + 2, y0 + 3), (x0 + 6, y0 + 3), (x0 + 9, y0 + 6)], CUIVRE)
            + rond(x0 + 10.5, y0 + 7.5, 1.3, CUIVRE, None) + rond(x0 + 3.5, y1 - 2.5, 1.3, CUIVRE, None))


def selection_symbole(x0, y0):
    """A small symbol: a box with two leads."""
    return hl(x0, x0 + 1, y0 + 2) + cadre(x0 + 2, y0, x0 + 6, y0 + 4) + hl(x0 + 7, x0 + 8, y0 + 2)


def feuille(x0=0, y0=2, x1=13, y1=12):
    """A sheet of the schematic: landscape, its title block at the bottom right."""
    return cadre(x0, y0, x1, y1, ENCRE, PAPIER) + cadre(x1 - 5, y1 - 3, x1, y1, ENCRE, BLEU_CLAIR)


def gomme(x0, y0):
    """An eraser lying from bottom left to top right."""
    d = f"M{x0} {y0 + 5} L{x0 + 5} {y0} L{x0 + 8} {y0 + 3} L{x0 + 3} {y0 + 8} Z"
    return (plein(d, "#f4a0b8") + plein(f"M{x0} {y0 + 5} L{x0 + 2} {y0 + 3} L{x0 + 5} {y0 + 6} L{x0 + 3} {y0 + 8} Z",
                                        PAPIER) + chemin(d))


def feuille_bas_droite(fond=PAPIER):
    """A sheet with its title block."""
    return cadre(1, 1, 14, 14, ENCRE, fond) + cadre(7, 10, 14, 14, ENCRE, BLEU_CLAIR) + hl(7, 14, 12)


def barre_outils(x0, y0, x1, boutons=3, c=GRIS_CLAIR):
    out = cadre(x0, y0, x1, y0 + 4, ENCRE, c)
    for i in range(boutons):
        out += rect(x0 + 2 + 3 * i, y0 + 2, 2, 1, BLEU)
    return out


def regle(x0=0, y0=9, x1=15):
    out = cadre(x0, y0, x1, y0 + 5, ENCRE, "#f2e3a0")
    for x in range(x0 + 2, x1, 2):
        out += vl(x, y0 + 1, y0 + (3 if (x - x0) % 4 == 0 else 2))
    return out


def fleches_4(cx=8, cy=8, r=6, c=ENCRE):
    return (fleche([(cx, cy), (cx + r, cy)], c) + fleche([(cx, cy), (cx - r, cy)], c)
            + fleche([(cx, cy), (cx, cy + r)], c) + fleche([(cx, cy), (cx, cy - r)], c))


def pastille_nombre(n, x0, y0):
    return rect(x0 - 1, y0 - 1, 5, 7, PAPIER) + lettres(str(n), x0, y0, ROUGE)


def etiquette_fil(x0, y0, c=FIL):
    """A wire ending in a label's flag."""
    return hl(0, x0, y0 + 2, c) + ligne([(x0, y0), (x0 + 9, y0), (x0 + 11, y0 + 2), (x0 + 9, y0 + 4), (x0, y0 + 4)],
                                        ENCRE, 1, "#fff7c0", True)


def fil_angle(c=FIL, l=1):
    return ligne([(1, 3), (9, 3), (9, 12), (14, 12)], c, l) + rond(1.5, 3.5, 1.5, c, None) + rond(14.5, 12.5, 1.5, c, None)


def liste(x0, y0, x1, n, c=GRIS):
    out = ""
    for i in range(n):
        out += rect(x0, y0 + 3 * i, 2, 2, c) + hl(x0 + 3, x1, y0 + 3 * i + 1 - 0, ENCRE)
    return out


# ---- the glyphs, by item name ----

def g(*parties):
    return "".join(parties)


GLYPHES = {
    # File menu
    "ComFichierNouveau": g(page(), plein("M12 0 L13.2 3 L16 3.3 L13.8 5.2 L14.5 8 L12 6.5 L9.5 8 L10.2 5.2 L8 3.3 "
                                        "L10.8 3 Z", JAUNE), chemin("M12 0 L13.2 3 L16 3.3 L13.8 5.2 L14.5 8 L12 6.5 "
                                                                   "L9.5 8 L10.2 5.2 L8 3.3 L10.8 3 Z", ENCRE, .7)),
    "ComFichierNouveauD": g(page(), plus_vert(11, 11, 3)),
    "ComFichierOuvrir": dossier(),
    "ComFichierSauver": disquette(),
    "M04": g(disquette(0, 0, 12), crayon(9, 6)),
    "M05": g(disquette(4, 4, 12), disquette(0, 0, 12)),
    "ComEnvoyer": g(enveloppe(0, 4, 13, 14), fleche([(10, 2), (15, 2)], VERT, 1.4)),
    "M06": g(page(), croix_rouge(9, 9, 6)),
    "M07": g(page(4, 0, 14, 11), page(1, 3, 11, 15), croix_rouge(9, 9, 6)),
    "M09": g(croix_rouge(2, 2, 12, 3)),
    "M10": g(page(), pointille(4, 4, 10, 12, BLEU)),
    "M11": g(imprimante(0, 0), engrenage(11.5, 11.5, 4)),
    "M12": imprimante(),
    "ComFichierQuitter": g(cadre(2, 1, 10, 14, ENCRE, "#b07a48"), rect(8, 7, 1, 2, ENCRE),
                           fleche([(7, 8), (15, 8)], ROUGE, 1.6)),
    "MenuF1": g(page(), pastille_nombre(1, 9, 8)),
    "MenuF2": g(page(), pastille_nombre(2, 9, 8)),
    "MenuF3": g(page(), pastille_nombre(3, 9, 8)),
    "dxBarSubItem2": feuille_bas_droite(),
    "M9_1": g(cadre(1, 1, 14, 14, ENCRE, PAPIER), cadre(3, 3, 12, 12, ENCRE, PAPIER),
              *[vl(x, 1, 3) for x in (5, 8, 11)], *[hl(1, 3, y) for y in (5, 8, 11)],
              lettres("1", 4, 6, BLEU), lettres("A", 8, 6, BLEU)),
    "M08_3": g(feuille_bas_droite(), crayon(9, 3)),
    "M08_2": g(feuille_bas_droite(), lettres("A", 3, 3, ENCRE), ligne([(3, 11), (5, 9)], BUS),
               fleche([(7, 5), (10, 11)], VERT, 1.4)),
    "M08_1": g(feuille_bas_droite(), croix_rouge(3, 3, 6)),
    # Edit menu
    "MAnnuler": fleche_courbe(),
    "M63": ciseaux(),
    "M61": g(page(5, 0, 14, 11, 2), page(1, 4, 10, 15, 2)),
    "M62": g(presse_papier(), page(6, 6, 15, 15, 2)),
    "M64": g(presse_papier(), cadre(5, 6, 10, 12, ENCRE, PAPIER), ligne([(6, 8), (8, 8), (8, 11)], FIL)),
    # Sheet menu
    "dxBB510": g(feuille(), plus_vert(12, 12, 3)),
    "dxBB511": g(feuille(), cadre(2, 7, 13, 13, ENCRE, PAPIER), lettres("AB", 4, 8, BLEU), vl(12, 6, 14, ENCRE)),
    "dxBB512": g(feuille(), gomme(7, 7)),
    "dxBB513": g(feuille(), croix_rouge(9, 9, 6)),
    "dxBB514": g(feuille(2, 0, 15, 9), feuille(0, 4, 12, 14), plus_vert(12, 12, 2)),
    "dxBB515": g(feuille(0, 6, 6, 13), feuille(9, 6, 15, 13), fleche([(7.5, 0), (7.5, 10)], VERT, 1.4)),
    "dxBB516": g(feuille(0, 0, 9, 6), feuille(0, 8, 9, 14), lettres("2", 2, 1), lettres("1", 2, 9),
                 fleche([(13, 14), (13, 1)], BLEU, 1.2), fleche([(13, 1), (13, 14)], BLEU, 1.2)),
    # Optimisation menu: the field (names "R1", values "10K", footprints pads),
    # then what is done to it
    "M310": g(lettres("R1", 4, 1), resistance(4, 9, 10)),
    "M311": g(lettres("R1", 1, 1), oeil(6, 10)),
    "M312": g(lettres("R1", 1, 1), oeil(6, 10, True)),
    "M314": g(lettres("R1", 1, 1), police_a(9, 8)),
    "M313": g(lettres("R1", 1, 1), lettres("R2", 8, 10, BLEU), fleche([(3, 8), (3, 12), (6, 12)], BLEU)),
    "M315": g(resistance(3, 8, 11), lettres("R1", 2, 1), fleche([(11, 6), (11, 1)], BLEU), fleche([(11, 1), (11, 6)], BLEU)),
    "M320": g(lettres("10K", 2, 1), resistance(4, 9, 10)),
    "M321": g(lettres("10K", 1, 1), oeil(6, 10)),
    "M322": g(lettres("10K", 1, 1), oeil(6, 10, True)),
    "M323": g(lettres("10K", 1, 1), police_a(9, 8)),
    "M330": g(*[cadre(x, 4, x + 2, 10, ENCRE, CUIVRE) for x in (2, 7, 12)]),
    "M331": g(*[cadre(x, 1, x + 2, 5, ENCRE, CUIVRE) for x in (1, 5)], oeil(6, 10)),
    "M332": g(*[cadre(x, 1, x + 2, 5, ENCRE, CUIVRE) for x in (1, 5)], oeil(6, 10, True)),
    "M333": g(*[cadre(x, 1, x + 2, 5, ENCRE, CUIVRE) for x in (1, 5)], police_a(9, 8)),
    "dxBarSubItem4": g(cadre(8, 2, 14, 13), hl(1, 7, 5), hl(1, 7, 10), lettres("1", 2, 0, BLEU), lettres("2", 2, 11, BLEU)),
    "M334": g(cadre(9, 0, 14, 8), hl(3, 8, 4), lettres("1", 3, 0, BLEU), oeil(0, 10)),
    "M335": g(cadre(9, 0, 14, 8), hl(3, 8, 4), lettres("1", 3, 0, BLEU), oeil(0, 10, True)),
    "M350": g(cadre(0, 1, 15, 14, ENCRE, PAPIER), rect(1, 2, 14, 3, BLEU_CLAIR), hl(0, 15, 5), hl(0, 15, 9),
              vl(5, 1, 14), vl(10, 1, 14)),
    "M344": g(page(), ligne([(4, 5), (6, 5), (6, 10), (8, 10)], FIL), rond(4.5, 5.5, 1, FIL, None), crayon(9, 6)),
    "M341": g(cadre(1, 0, 14, 15, ENCRE, PAPIER), liste(3, 2, 12, 4)),
    "dxBB345": g(etiquette_fil(3, 2), lettres("#", 5, 9, BLEU), lettres("1", 10, 9, BLEU)),
    "M342": g(cadre(0, 5, 7, 10, ENCRE, None, 2.5), cadre(8, 5, 15, 10, ENCRE, None, 2.5), hl(4, 11, 7, BLEU),
              hl(4, 11, 8, BLEU)),
    # Window menu
    "M46": g(cadre(2, 0, 13, 15, ENCRE, "#7b4a2a"), cadre(4, 1, 13, 14, ENCRE, PAPIER), lignes_texte(6, 12, 3, 5)),
    "M41": g(fenetre(0, 0, 9, 7), fenetre(3, 4, 12, 11), fenetre(6, 8, 15, 15)),
    "M42": g(fenetre(0, 1, 7, 14), fenetre(8, 1, 15, 14)),
    "M43": g(fenetre(1, 0, 14, 7), fenetre(1, 8, 14, 15)),
    "M44": g(cadre(0, 0, 15, 15, ENCRE, GRIS_CLAIR), *[cadre(x, 12, x + 3, 14, ENCRE, BLEU) for x in (1, 6, 11)],
             *[cadre(x, 9, x + 3, 11, ENCRE, BLEU) for x in (1,)]),
    "M45": g(fenetre(2, 0, 13, 8), fleche([(7.5, 9), (7.5, 13)], BLEU, 1.4), rect(1, 14, 14, 2, BLEU)),
    "M48": g(fenetre(0, 0, 15, 15), feuille(2, 5, 8, 9), hl(10, 13, 7), feuille(2, 10, 8, 14), hl(10, 13, 12)),
    "M47": g(fenetre(0, 0, 15, 15), selection_symbole(2, 5), selection_symbole(2, 10)),
    "dxBarSubItem3": g(fenetre(0, 0, 15, 15, GRIS), barre_outils(2, 5, 13)),
    # Transfer menu
    "M410": g(engrenage(6, 6, 5), ligne([(8, 12), (10, 14), (15, 8)], VERT, 2)),
    "M411": g(page(), lettres("O", 4, 4, BUS), fleche([(4, 11), (10, 11)], BUS)),
    "M420": g(ligne([(0, 4), (9, 4)], FIL), ligne([(4, 4), (4, 13)], FIL), rond(4.5, 4.5, 1.5, FIL, None),
              ligne([(6, 11), (9, 14), (15, 6)], VERT, 2.2)),
    "M430": g(plein("M7.5 1 L15 14 L0 14 Z", JAUNE), chemin("M7.5 1.5 L14.5 14.5 L0.5 14.5 Z"),
              vl(7, 5, 10, ENCRE), rect(7, 12, 1, 1, ENCRE), croix_rouge(10, 0, 5, 1.6)),
    "M450": g(page(1, 0, 14, 15), lettres("TRA", 3, 5, BUS), lignes_texte(3, 11, 12, 2)),
    "dxBB455": g(page(1, 0, 14, 15), lettres("CAL", 3, 5, BUS), lignes_texte(3, 11, 12, 2)),
    "M460": g(page(1, 0, 14, 15), lettres("CIR", 3, 5, BUS),
              chemin("M3.5 12.5 Q5.5 9.5 7.5 12.5 Q9.5 15.5 11.5 12.5", ROUGE, 1)),
    "M440": g(page(0, 0, 6, 8, 2), carte_circuit(5, 6, 15, 15), fleche([(3, 10), (3, 13), (7, 13)], BLEU, 1.2)),
    "M470": g(page(0, 0, 6, 8, 2), cadre(6, 6, 15, 15, ENCRE, BLEU_CLAIR), lettres("O", 9, 8, BUS),
              fleche([(3, 10), (3, 13), (7, 13)], BLEU, 1.2)),
    # View menu
    "M89": g(regle(0, 0, 15), cadre(0, 0, 5, 15, ENCRE, "#f2e3a0"), *[hl(1, 2 if y % 4 else 3, y) for y in (7, 9, 11, 13)]),
    "M93": g(ligne([(0, 6), (7, 6), (7, 13)], JAUNE, 4, bout="butt"), ligne([(0, 6), (7, 6), (7, 13)], FIL),
             croix_rouge(10, 1, 5, 1.6)),
    "M90": g(barre_outils(0, 1, 15, 4), barre_outils(0, 7, 11, 3), oeil(7, 11)),
    "M91": g(barre_outils(0, 1, 15, 4), barre_outils(0, 7, 9, 2),
             chemin("M14.5 9.5 A3 3 0 1 1 11.5 6.8", VERT, 1.4), plein("M10 5 L13.5 6.5 L11 9 Z", VERT)),
    "M92": g(barre_outils(0, 1, 15, 4), crayon(9, 6), cadre(0, 7, 6, 11, ENCRE, BLEU_CLAIR)),
    # Tools menu
    "ComOption": engrenage(),
    "ComFichierAide": g(rond(8, 8, 7, BLEU, ENCRE), chemin("M5.5 6 Q5.5 3.5 8 3.5 Q10.5 3.5 10.5 6 Q10.5 7.5 8 8.5 L8 9.5",
                                                        PAPIER, 1.8), rect(7, 11, 2, 2, PAPIER)),
    "ComAPropos": g(rond(8, 8, 7, BLEU, ENCRE), rect(7, 4, 2, 2, PAPIER), rect(7, 7, 2, 5, PAPIER)),
    "ComInternet": g(rond(8, 8, 7, BLEU_CLAIR, ENCRE), chemin("M8 1 Q3 8 8 15 Q13 8 8 1", BLEU), hl(1, 14, 7, BLEU),
                     chemin("M2 4.5 L14 4.5 M2 11.5 L14 11.5", BLEU, .8)),
    "ComMAJ": g(*[cadre(x, 3, x + 2, 15, ENCRE, c) for x, c in ((0, ROUGE), (3, BLEU), (6, VERT))],
                fleche([(12, 0), (12, 9)], VERT, 1.6), hl(9, 15, 14)),
    "M54_1": g(fenetre(0, 0, 15, 15), lettres("B", 2, 6, BUS), carte_circuit(7, 5, 13, 13)),
    "M54_2": g(fenetre(0, 0, 15, 15), lignes_texte(2, 8, 5, 4), oeil(6, 9)),
    "M54_3": g(fenetre(0, 0, 15, 15), lettres("G", 2, 6, BUS), ligne([(7, 13), (9, 7), (11, 11), (13, 5)], ROUGE)),
    "M54_4": g(fenetre(0, 0, 15, 15), *[cadre(x, y, x + 2, y + 2, ENCRE, CUIVRE) for x in (3, 10) for y in (6, 11)]),
    # Screen palette
    "dxBB200": g(chemin("M13 6 A5.5 5.5 0 1 0 13.5 10", BLEU, 1.8), plein("M15 1 L15 7.5 L8.5 7.5 Z", BLEU)),
    "dxBB201": g(pointille(0, 0, 10, 9, BLEU), loupe(7, 7, 4)),
    "dxBB202": g(loupe(8, 8, 4), fleche([(6, 3), (1, 3)], BLEU, 1.4)),
    "dxBB205": g(fleches_4(8, 8, 7, ENCRE), rond(8, 8, 2, BLEU, ENCRE)),
    "dxBB203": g(page(4, 1, 9, 8, 1), page(8, 5, 13, 12, 1), ligne([(0, 3), (0, 0), (3, 0)], BLEU, 1.4),
                 ligne([(12, 0), (15, 0), (15, 3)], BLEU, 1.4), ligne([(0, 12), (0, 15), (3, 15)], BLEU, 1.4),
                 ligne([(12, 15), (15, 15), (15, 12)], BLEU, 1.4)),
    "dxBB206": g(feuille(2, 3, 13, 12), ligne([(0, 3), (0, 0), (3, 0)], BLEU, 1.4),
                 ligne([(12, 0), (15, 0), (15, 3)], BLEU, 1.4), ligne([(0, 12), (0, 15), (3, 15)], BLEU, 1.4),
                 ligne([(12, 15), (15, 15), (15, 12)], BLEU, 1.4)),
    # Block palette: the dashed rubber band of a block, and what is done to it
    "dxBB700": g(pointille(0, 0, 9, 9), pointille(5, 5, 15, 15, BLEU), plus_vert(12, 12, 2)),
    "dxBB701": g(pointille(0, 0, 9, 9), fleche([(4, 4), (14, 14)], BLEU, 1.4)),
    "dxBB702": g(pointille(0, 0, 11, 11), croix_rouge(8, 8, 7, 2)),
    "dxBB703": g(pointille(0, 0, 11, 11), disquette(6, 6, 10)),
    "dxBB704": g(pointille(4, 0, 15, 11), dossier(0, 6, 10, 15)),
    # Action palette
    "dxBB600": g(selection_symbole(0, 1), fleches_4(10, 10, 5, BLEU)),
    "dxBB603": g(selection_symbole(0, 1), crayon(9, 6)),
    "dxBB601": g(selection_symbole(0, 1), croix_rouge(7, 7, 8, 2.2)),
    "MCopierMEF": g(cadre(1, 0, 13, 5, ENCRE, JAUNE, 1), ligne([(13, 3), (15, 3), (15, 7), (7, 7), (7, 9)]),
                    rect(6, 9, 3, 7, "#a05a20")),
    "MScinderC": g(ligne([(0, 12), (15, 12)], FIL, 1.6), ligne([(3, 0), (10, 8)], ENCRE, 1.2), ligne([(10, 0), (3, 8)], ENCRE, 1.2),
                   rond(2.5, 9, 1.8, PAPIER, ROUGE, 1.2), rond(10.5, 9, 1.8, PAPIER, ROUGE, 1.2)),
    # New palette: the objects of the schematic, in their colours
    "dxBB400": fil_angle(),
    "dxBB402": g(ligne([(0, 7), (15, 7)], FIL), ligne([(7, 0), (7, 15)], FIL), rond(7.5, 7.5, 3, FIL, None)),
    "dxBB403": g(hl(0, 4, 7, FIL), ligne([(4, 5), (12, 5), (15, 7.5), (12, 10), (4, 10)], ENCRE, 1, "#fff7c0", True),
                 lettres("A", 7, 5, ENCRE)),
    "dxBB405": g(ligne([(1, 3), (9, 3), (9, 12), (14, 12)], BUS, 3), ),
    "dxBB406": g(vl(2, 0, 15, BUS), vl(3, 0, 15, BUS), vl(1, 0, 15, BUS), ligne([(4, 3), (8, 7), (15, 7)], FIL, 1.2),
                 ligne([(4, 8), (8, 12), (15, 12)], FIL, 1.2)),
    # Drawing palette
    "dxBB901": g(rect(2, 1, 12, 2, ENCRE), rect(7, 1, 2, 14, ENCRE), rect(5, 14, 6, 1, ENCRE), vl(2, 1, 4), vl(13, 1, 4)),
    "dxBB910": g(pointille(0, 0, 15, 15, BLEU), rect(3, 3, 5, 1, ENCRE), vl(5, 3, 6), lignes_texte(3, 12, 8, 3, 2, ENCRE)),
    "dxBB902": g(ligne([(2, 13), (13, 2)], ENCRE, 1.4), rect(1, 12, 3, 3, BLEU), rect(12, 1, 3, 3, BLEU)),
    "dxBB903": cadre(1, 3, 14, 12, ENCRE, "none"),
    "dxBB904": g(cadre(1, 3, 14, 12, ENCRE, "none", 3.5)),
    "dxBarButton1": g(ligne([(1, 13), (4, 3)], GRIS), ligne([(14, 2), (11, 12)], GRIS),
                      chemin("M1.5 13.5 C4.5 3.5 11.5 12.5 14.5 2.5", ENCRE, 1.4), rect(3, 2, 3, 3, BLEU),
                      rect(10, 11, 3, 3, BLEU)),
    "dxBB911": rond(8, 8, 6.5, "none", ENCRE, 1.2),
    "dxBB905": g(cadre(4, 2, 11, 13, ENCRE, BLEU_CLAIR), hl(0, 3, 5), hl(0, 3, 10), hl(12, 15, 7),
                 lettres("F", 6, 5, BUS)),
    "dxBB906": g(hl(0, 7, 1, FIL), hl(0, 7, 14, FIL), rond(7.5, 1.5, 1.3, FIL, None), rond(7.5, 14.5, 1.3, FIL, None),
                 fleche([(4, 13), (4, 3)], ROUGE, 1.2), lettres("U", 10, 6, ROUGE)),
    "dxBB907": g(hl(0, 15, 3, FIL), plein("M12 3.5 L7 0.5 L7 6.5 Z", ROUGE), lettres("I", 6, 9, ROUGE)),
    "dxBB909": g(cadre(0, 2, 15, 13, ENCRE, BLEU_CLAIR), plein("M1 13 L6 6 L10 11 L12 9 L15 13 Z", CARTE),
                 rond(11.5, 5.5, 1.5, JAUNE, None)),
    "dxBB908": g(rect(0, 2, 16, 3, ENCRE), *[rect(x, 8, 3, 2, ENCRE) for x in (0, 5, 10)],
                 *[rect(x, 13, 1, 1, ENCRE) for x in range(0, 16, 2)]),
    "dxBB912": g(plein("M1 1 L15 1 L15 11 L11 15 L1 15 Z", JAUNE), chemin("M1.5 1.5 L14.5 1.5 L14.5 10.5 L10.5 14.5 L1.5 14.5 Z"),
                 chemin("M10.5 14.5 L10.5 10.5 L14.5 10.5"), lignes_texte(3, 12, 4, 3, 2, ORANGE)),
    # Miscellaneous palette
    "dxBB1100": g(selection_symbole(0, 1), rond(11, 11, 4.5, BLEU, ENCRE),
                  chemin("M9.5 9.8 Q9.5 8.5 11 8.5 Q12.5 8.5 12.5 9.8 Q12.5 10.8 11 11.3 L11 11.8", PAPIER, 1.2),
                  rect(10.5, 12.8, 1, 1, PAPIER)),
    "dxBB1101": g(page(), rond(10, 11, 4.5, BLEU, ENCRE), rect(9, 8, 2, 1, PAPIER), rect(9, 10, 2, 4, PAPIER)),
    "dxBB1102": g(fleche([(3, 12), (3, 1)], ENCRE), fleche([(3, 12), (14, 12)], ENCRE), rond(3.5, 12.5, 2.5, ROUGE, None),
                  ligne([(9, 7), (6, 10)], BLEU, 1.2), plein("M4.5 11.5 L5.5 8 L8 10.5 Z", BLEU)),
    "dxBB1103": g(selection_symbole(6, 12), loupe(6, 6, 4, BLEU_CLAIR)),
    # Symbol palette
    "dxBB300": g(hl(0, 3, 4), hl(0, 3, 10), ligne([(3, 1), (3, 13), (12, 7)], ENCRE, 1, "#fff7c0", True), hl(12, 15, 7),
                 plus_vert(12, 12, 2)),
    "dxBB340": g(hl(0, 3, 4), hl(0, 3, 10), ligne([(3, 1), (3, 13), (12, 7)], ENCRE, 1, "#fff7c0", True),
                 loupe(10, 9, 3, BLEU_CLAIR)),
    # Comfort
    "M950": g(page(1, 0, 14, 15), lettres("RTF", 3, 5, ROUGE), lignes_texte(3, 11, 12, 2)),
}


def svg(contenu):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">'
            + contenu + "</svg>\n")


def main():
    dossier = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ICI, "..", "resources", "glyphes")
    qrc = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ICI, "..", "src", "shell", "glyphes.qrc")
    os.makedirs(dossier, exist_ok=True)
    for nom, contenu in GLYPHES.items():
        with open(os.path.join(dossier, nom + ".svg"), "w", newline="\n") as f:
            f.write(svg(contenu))
    chemin_relatif = os.path.relpath(os.path.abspath(dossier), os.path.dirname(os.path.abspath(qrc)))
    with open(qrc, "w", newline="\n") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/glyphes">\n')
        for nom in sorted(GLYPHES):
            f.write(f'    <file alias="{nom}.svg">{chemin_relatif}/{nom}.svg</file>\n')
        f.write("</qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
