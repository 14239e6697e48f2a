#!/usr/bin/env python3
"""Draws the journal's icons (resources/journal/*.png).

The icons are simple shapes drawn here so that they can be redrawn or changed
without an image editor: each is a list of layers (a shape and its colour)
rendered with 4x4 supersampling and written as an 8-bit RGBA PNG with the
standard library only.

Usage: scripts/dessiner-icones-journal.py [output folder]
"""
import math
import os
import struct
import sys
import zlib

SUR = 4  # supersampling per axis


def ecrire_png(chemin, largeur, hauteur, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    brut = bytearray()
    for ligne in pixels:
        brut.append(0)  # no filter
        for r, g, b, a in ligne:
            brut += bytes((r, g, b, a))

    def bloc(genre, donnees):
        return (struct.pack(">I", len(donnees)) + genre + donnees
                + struct.pack(">I", zlib.crc32(genre + donnees) & 0xFFFFFFFF))

    png = b"\x89PNG\r\n\x1a\n"
    png += bloc(b"IHDR", struct.pack(">IIBBBBB", largeur, hauteur, 8, 6, 0, 0, 0))
    png += bloc(b"IDAT", zlib.compress(bytes(brut), 9))
    png += bloc(b"IEND", b"")
    with open(chemin, "wb") as f:
        f.write(png)


# --- shapes: functions of a point (x, y) in pixel units, true when inside ---

def disque(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def trait(x1, y1, x2, y2, epaisseur):
    dx, dy = x2 - x1, y2 - y1
    l2 = dx * dx + dy * dy

    def dedans(x, y):
        t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / l2))
        px, py = x1 + t * dx - x, y1 + t * dy - y
        return px * px + py * py <= (epaisseur / 2) ** 2
    return dedans


def polygone(points):
    def dedans(x, y):
        n, c = len(points), False
        for i in range(n):
            xa, ya = points[i]
            xb, yb = points[(i + 1) % n]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                c = not c
        return c
    return dedans


def rectangle_arrondi(x1, y1, x2, y2, r):
    def dedans(x, y):
        if x < x1 or x > x2 or y < y1 or y > y2:
            return False
        cx = min(max(x, x1 + r), x2 - r)
        cy = min(max(y, y1 + r), y2 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return dedans


def rendre(taille, couches):
    pixels = []
    for py in range(taille):
        ligne = []
        for px in range(taille):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
            for sy in range(SUR):
                for sx in range(SUR):
                    x = px + (sx + 0.5) / SUR
                    y = py + (sy + 0.5) / SUR
                    r = g = b = a = 0.0
                    for forme, (cr, cg, cb) in couches:
                        if forme(x, y):  # opaque layers: the last one wins
                            r, g, b, a = cr, cg, cb, 1.0
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SUR * SUR
            a = acc[3] / n
            if a == 0:
                ligne.append((0, 0, 0, 0))
            else:
                ligne.append(tuple(int(round(c / n / a)) for c in acc[:3]) + (int(round(a * 255)),))
        pixels.append(ligne)
    return pixels


def point_exclamation(cx, haut, bas, couleur, epaisseur):
    return [(trait(cx, haut, cx, bas - epaisseur * 2.3, epaisseur), couleur),
             (disque(cx, bas - epaisseur * 0.5, epaisseur * 0.6), couleur)]


BLANC = (255, 255, 255)

ICONES = {
    # report header: a page with lines of text
    "Journal_Jo.png": (32, [
        (rectangle_arrondi(5, 2, 27, 30, 2), (90, 100, 120)),
        (rectangle_arrondi(6.5, 3.5, 25.5, 28.5, 1), (250, 250, 245)),
        (rectangle_arrondi(9, 7, 23, 9, 0.8), (40, 90, 170)),
        (rectangle_arrondi(9, 12, 23, 13.5, 0.6), (120, 130, 150)),
        (rectangle_arrondi(9, 16, 21, 17.5, 0.6), (120, 130, 150)),
        (rectangle_arrondi(9, 20, 23, 21.5, 0.6), (120, 130, 150)),
        (rectangle_arrondi(9, 24, 17, 25.5, 0.6), (120, 130, 150)),
    ]),
    # fatal error: white cross on a red disc
    "Journal_Fa.png": (24, [
        (disque(12, 12, 11), (200, 20, 20)),
        (trait(7.5, 7.5, 16.5, 16.5, 3), BLANC),
        (trait(16.5, 7.5, 7.5, 16.5, 3), BLANC),
    ]),
    # important error: white exclamation mark on a red-orange octagon
    "Journal_Er.png": (24, [
        (polygone([(12 + 11.5 * math.cos(math.radians(22.5 + 45 * k)),
                    12 + 11.5 * math.sin(math.radians(22.5 + 45 * k))) for k in range(8)]),
         (225, 80, 20)),
    ] + point_exclamation(12, 5.5, 19, BLANC, 3)),
    # warning: dark exclamation mark on an amber triangle
    "Journal_Av.png": (24, [
        (polygone([(12, 1), (23.5, 22.5), (0.5, 22.5)]), (150, 100, 0)),
        (polygone([(12, 3.5), (21.6, 21.3), (2.4, 21.3)]), (250, 190, 30)),
    ] + point_exclamation(12, 8.5, 20, (60, 40, 0), 2.6)),
    # summary header: a bar chart on a blue tile
    "Journal_Bilan.png": (32, [
        (rectangle_arrondi(2, 2, 30, 30, 4), (40, 90, 170)),
        (rectangle_arrondi(7, 17, 11, 25, 0.8), BLANC),
        (rectangle_arrondi(14, 9, 18, 25, 0.8), BLANC),
        (rectangle_arrondi(21, 13, 25, 25, 0.8), BLANC),
        (rectangle_arrondi(6, 25.5, 26, 27, 0.5), (200, 215, 240)),
    ]),
    # success: a green tick
    "Coche_verte.png": (24, [
        (trait(3.5, 13, 9.5, 19, 4), (30, 150, 40)),
        (trait(9.5, 19, 20.5, 5, 4), (30, 150, 40)),
    ]),
}


def main():
    dossier = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resources", "journal")
    os.makedirs(dossier, exist_ok=True)
    for nom, (taille, couches) in ICONES.items():
        ecrire_png(os.path.join(dossier, nom), taille, taille, rendre(taille, couches))


if __name__ == "__main__":
    main()
