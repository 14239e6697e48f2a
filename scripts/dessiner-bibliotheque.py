#!/usr/bin/env python3
"""Draws the starter symbol library and the templates the program installs.

Writes, in the program's own text formats (Windows-1252, CRLF, fields ended
by the middle dot, sections between currency signs):
  resources/bibliotheque/symboles/<folder>/<name>.xsy   one symbol per file
  resources/bibliotheque/modeles/<name>.dm5             page templates
  src/shell/bibliotheque.qrc                            the resource list

Lengths are hundredths of a millimetre, Y growing downwards. Every symbol has
its origin at a pin end and every pin end on the 4 mm grid (2 mm at worst),
so that symbols snapped to the grid meet wires drawn on it; the CMOS supply,
which joins its net by its name alone, has no pin. One style: body
lines 0.25 mm in navy, pins 4 mm long, names and values in Arial 2.5 mm.

Symbols meant for simulation carry a simulation chain that completes the
netlist's element line (name and nodes come first) into a line ngspice
reads; those that name a model or a subcircuit say in their comment which
".model" or ".subckt" line to add as a directive text ("|" first).

Usage: scripts/dessiner-bibliotheque.py (from anywhere; writes into the tree)
"""
import os

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.dirname(ICI)
SORTIE_SYM = os.path.join(RACINE, "resources", "bibliotheque", "symboles")
SORTIE_MOD = os.path.join(RACINE, "resources", "bibliotheque", "modeles")
QRC = os.path.join(RACINE, "src", "shell", "bibliotheque.qrc")

P = "\u00b7"  # field end


def sec(nom):
    return "\u00a4" + nom + "\u00a4"


def champs(*valeurs):
    return "".join(str(v) + P for v in valeurs)


NAVY = 0x800000
NOIR = 0
EP = 25  # body line width
POLICE = ("Arial", 250, 0, NOIR, 0)
POLICE_BR = ("Arial", 200, 0, NOIR, 0)

# Pin sides (TSens) and kinds.
HAUT, BAS, DROITE, GAUCHE = 0, 1, 2, 3
SIMPLE, NEGATION, ALIM = 0, 1, 4
ENTREE, SORTIE, NEUTRE = 0, 1, 2
ANA, DIG, HORS_SIM = 1, 2, 5
CMOS = 1


class Symbole:
    def __init__(self, dossier, fichier, designator, valeur, commentaire="", empreinte="", empreinte_cms=""):
        self.dossier = dossier
        self.fichier = fichier
        self.designator = designator
        self.valeur = valeur
        self.commentaire = commentaire
        self.empreintes = (empreinte, empreinte_cms)
        self.contours = []
        self.arcs = []
        self.broches = []
        self.portes = []
        self.chaine = ""
        self.params = []
        self.aff_num = False
        self.aff_nom = False
        self.aff_alim = False
        self.pos1 = (0, -700)
        self.pos2 = (0, 700)
        self.nom = designator
        self.special = 0  # TSpecialDV
        self.mini_textes = []

    def ligne(self, *points):
        for a, b in zip(points, points[1:]):
            self.contours.append((a, b))

    def rect(self, x1, y1, x2, y2):
        self.ligne((x1, y1), (x2, y1), (x2, y2), (x1, y2), (x1, y1))

    def cercle(self, x, y, r, debut=0, fin=360, style=0):
        self.arcs.append((x, y, r, debut, fin, style))

    def broche(self, num, x, y, sens, long=400, nom="", genre=SIMPLE, typef=NEUTRE, typee=ANA, typet=0):
        dx, dy = {HAUT: (0, 1), BAS: (0, -1), DROITE: (-1, 0), GAUCHE: (1, 0)}[sens]
        ix, iy = x + dx * long, y + dy * long
        if sens in (GAUCHE, DROITE):
            pos_num = (x + dx * long // 2 - 60, y - 250)
            pos_nom = (ix + dx * 100 - (200 if sens == DROITE else 0), y - 120)
        else:
            pos_num = (x - 250, y + dy * long // 2 + 60)
            pos_nom = (x - 120, iy + dy * 100)
        self.broches.append((num, (x, y), pos_nom, pos_num, genre, sens, nom, long, typef, typee, typet))

    def lignes(self):
        L = [sec("#Autre"), champs(0, 0)]
        L.append(champs(100, self.dossier, self.fichier, self.commentaire, self.designator, int(self.aff_num),
                        int(self.aff_nom), int(self.aff_alim), 0, 0, 4, self.special, 0, 0))
        textes = [self.nom, self.valeur, self.empreintes[0], self.empreintes[1], "", "", "", ""]
        for k, t in enumerate(textes):
            if k == 0:
                x, y = self.pos1
            elif k == 1:
                x, y = self.pos2
            else:
                x, y = self.pos2[0], self.pos2[1] + 300 * (k - 1)
            visible = 1 if k < 2 and t else 0
            L.append(champs(t, x, y, visible, 0, *POLICE, 0))
        if self.contours:
            L.append(sec("#Contour"))
            for (a, b) in self.contours:
                L.append(champs(a[0], a[1], b[0], b[1], EP, 0, NAVY, 0, 0))
        if self.arcs:
            L.append(sec("#Arc"))
            for (x, y, r, d, f, style) in self.arcs:
                L.append(champs(x, y, r, d, f, EP, style, NAVY, 0, 0))
        if self.broches:
            L.append(sec("#Broche"))
            for (num, pos, pnom, pnum, genre, sens, nom, long, tf, te, tt) in self.broches:
                angle = 90 if sens in (HAUT, BAS) else 0
                pol = ("Arial", 200, angle, NOIR, 0)
                L.append(champs(num, pos[0], pos[1], pnom[0], pnom[1], pnum[0], pnum[1], *pol, *pol, genre, sens,
                                nom, long, tf, te, tt, 0, 0))
        if self.mini_textes:
            L.append(sec("#MDessin"))
            for (x, y, w, h, t) in self.mini_textes:
                L.append(champs(0, x, y, w, h, t, 0, 0, 0))
        if self.portes:
            L.append(sec("#Porte"))
            for p in self.portes:
                L.append(champs(*(list(p) + [-1] * (20 - len(p))), 0))
        if self.chaine or self.params:
            L.append(sec("#Ostrune"))
            L.append(champs(self.chaine))
            for (c, n, v) in self.params:
                L.append(champs(c, n, v, 0))
        L += [sec("#RefCroise"),
              champs(-1, 0, -1, 0, 0, 1200, 400, "NC", "NO", 13, 5, "Arial", 200, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0,
                     0, 0, 0, 0, 0),
              sec("#RefConstructeur"), champs("", "", "", "", 0),
              sec("#LienInternet"), champs("", "", "", "", 0),
              sec("#VueArmoire"), champs("A1", 400, 800, 0, 0, "Arial", 200, 0, 0, 0, 0),
              champs("", "", 1, 1, -1, 0, "", "", "", "", 1, "", 0, 0, 0, 0, 0),
              sec("#RefBaseData"), champs("", "", 0), champs("", "", 0), champs("", "", 0),
              sec("#VersionSymbole"), champs(8, 3, "Bibliothèque de départ", 1, 0),
              sec("#FIN")]
        return L

    def fichier_xsy(self):
        entete = ["<< Symbole Dravolin & Quarvelis>>", sec("#Version"), champs(8, 3), champs("Ferolane-2021", "Faldren"),
                  champs("Version 8.3")]
        return entete + self.lignes()


def deux_broches_h(s, long_total=1600):
    """Pins 1 (left) and 2 (right) at (0, 0) and (long_total, 0)."""
    s.broche("1", 0, 0, GAUCHE)
    s.broche("2", long_total, 0, DROITE)


# ---------------------------------------------------------------- symbols

GEN = "Ostrune - Générique"
SRC = "Ostrune - Sources"
CON = "Connecteur - Point E_S"


def resistance(dossier, fichier, valeur="10k"):
    s = Symbole(dossier, fichier, "R", valeur, "Résistance", "R0207", "0805")
    deux_broches_h(s)
    s.rect(400, -150, 1200, 150)
    s.chaine = "<valeur>"
    s.pos1, s.pos2 = (500, -500), (500, 250)
    return s


def condensateur(polarise=False):
    if polarise:
        s = Symbole(GEN, "C polarisé (Condensateur)", "C", "10u", "Condensateur polarisé: broche 1 = +",
                    "CP_5MM", "CASE_B")
    else:
        s = Symbole(GEN, "C (Condensateur)", "C", "100n", "Condensateur", "C_5MM", "0805")
    s.broche("1", 0, 0, GAUCHE, 700)
    s.broche("2", 1600, 0, DROITE, 700)
    s.ligne((700, -300), (700, 300))
    if polarise:
        s.rect(900, -300, 960, 300)
        s.ligne((900, -300), (900, 300))
        s.ligne((450, -300), (450, -100))
        s.ligne((350, -200), (550, -200))
    else:
        s.ligne((900, -300), (900, 300))
    s.chaine = "<valeur>"
    s.pos1, s.pos2 = (500, -700), (500, 350)
    return s


def inductance():
    s = Symbole(GEN, "L (Inductance)", "L", "10m", "Inductance", "L_10MM", "1210")
    deux_broches_h(s)
    for k in range(4):
        s.cercle(500 + 200 * k, 0, 100, 0, 180)
    s.chaine = "<valeur>"
    s.pos1, s.pos2 = (500, -550), (500, 200)
    return s


def diode(dossier, fichier, valeur, commentaire, empreinte, cms, genre="simple"):
    s = Symbole(dossier, fichier, "D", valeur, commentaire, empreinte, cms)
    deux_broches_h(s)
    s.ligne((600, -250), (600, 250), (1000, 0), (600, -250))
    s.ligne((1000, -250), (1000, 250))
    if genre == "zener":
        s.ligne((1000, -250), (900, -300))
        s.ligne((1000, 250), (1100, 300))
    elif genre == "schottky":
        s.ligne((1000, -250), (1100, -250), (1100, -180))
        s.ligne((1000, 250), (900, 250), (900, 180))
    elif genre == "led":
        for dx in (0, 250):
            s.ligne((750 + dx, -350), (950 + dx, -650))
            s.ligne((950 + dx, -650), (860 + dx, -610))
            s.ligne((950 + dx, -650), (940 + dx, -550))
    s.chaine = "<valeur>"
    s.pos1, s.pos2 = (500, -600 if genre != "led" else -1000), (500, 350)
    return s


def bipolaire(npn):
    nom = "Q NPN (T bipolaire)" if npn else "Q PNP (T bipolaire)"
    valeur = "2N2222" if npn else "2N2907"
    modele = (".model 2N2222 NPN(Is=14.34f Bf=255.9 Vaf=74.03)" if npn
              else ".model 2N2907 PNP(Is=650.6e-18 Bf=231.7 Vaf=115.7)")
    s = Symbole(GEN, nom, "Q", valeur, "Transistor: 1 = C, 2 = B, 3 = E; modèle " + modele, "TO92", "SOT23")
    s.broche("1", 800, -800, HAUT, 400)
    s.broche("2", 0, 0, GAUCHE, 400)
    s.broche("3", 800, 800, BAS, 400)
    s.ligne((400, -300), (400, 300))
    s.ligne((400, -150), (800, -400))
    s.ligne((400, 150), (800, 400))
    if npn:
        s.ligne((800, 400), (620, 380), (700, 260), (800, 400))
    else:
        s.ligne((400, 150), (560, 150), (480, 280), (400, 150))
    s.cercle(600, 0, 500)
    s.chaine = "<valeur>"
    s.pos1, s.pos2 = (1200, -300), (1200, 50)
    return s


def mosfet(canal_n):
    nom = "M canal N (MOSFET)" if canal_n else "M canal P (MOSFET)"
    valeur = "NMOS1" if canal_n else "PMOS1"
    modele = ".model NMOS1 NMOS(Vto=2 Kp=0.5)" if canal_n else ".model PMOS1 PMOS(Vto=-2 Kp=0.5)"
    s = Symbole(GEN, nom, "M", valeur,
                "MOSFET: 1 = D, 2 = G, 3 = S, 4 = substrat (à relier à S); modèle " + modele, "TO220", "SOT23")
    s.broche("1", 800, -800, HAUT, 500)
    s.broche("2", 0, 0, GAUCHE, 400)
    s.broche("3", 800, 800, BAS, 500)
    s.broche("4", 1200, 0, DROITE, 600)
    s.ligne((400, -250), (400, 250))
    for y in (-300, 0, 300):
        s.ligne((500, y - 100), (500, y + 100))
    s.ligne((500, -300), (800, -300))
    s.ligne((500, 300), (800, 300))
    if canal_n:
        s.ligne((500, 0), (650, -80), (650, 80), (500, 0))
    else:
        s.ligne((600, 0), (450 + 300, -80), (450 + 300, 80), (600, 0))
    s.aff_num = True
    s.chaine = "<valeur>"
    s.pos1, s.pos2 = (1000, -700), (1000, 350)
    return s


def aop():
    s = Symbole(GEN, "X AOP (Ampli op)", "X", "AOP_IDEAL",
                "Amplificateur opérationnel: 1 = +, 2 = -, 3 = sortie; sous-circuit "
                ".subckt AOP_IDEAL 1 2 3 / E1 3 0 1 2 100k / .ends", "DIP8", "SO8")
    s.broche("1", 0, 400, GAUCHE, 400, "+")
    s.broche("2", 0, -400, GAUCHE, 400, "-")
    s.broche("3", 2000, 0, DROITE, 400)
    s.ligne((400, -800), (400, 800), (1600, 0), (400, -800))
    s.ligne((500, 400), (700, 400))
    s.ligne((600, 300), (600, 500))
    s.ligne((500, -400), (700, -400))
    s.chaine = "<valeur>"
    s.pos1, s.pos2 = (1100, -900), (1100, 600)
    return s


def source(tension, forme):
    lettre = "V" if tension else "I"
    noms = {"dc": "continue", "ac": "alternative", "sin": "sinus", "pulse": "impulsion"}
    fichier = lettre + " " + noms[forme] + (" (Source de tension)" if tension else " (Source de courant)")
    valeur = {"dc": "5" if tension else "1m", "ac": "1" if tension else "1m", "sin": "1" if tension else "1m",
              "pulse": "5" if tension else "1m"}[forme]
    quoi = "Source de tension" if tension else "Source de courant"
    # On a board a source is where the supply or the signal comes in: the
    # footprint of the two-pin connector, so that the check before a netlist
    # finds one.
    s = Symbole(SRC, fichier, lettre, valeur, quoi + " " + noms[forme] + ": broche 1 = +, 2 = -", "SIL2",
                "SIL2_CMS")
    s.broche("1", 0, -800, HAUT, 300)
    s.broche("2", 0, 800, BAS, 300)
    s.cercle(0, 0, 500)
    if tension:
        s.ligne((-60, -330), (60, -330))
        s.ligne((0, -390), (0, -270))
        s.ligne((-60, 330), (60, 330))
    else:
        s.ligne((0, 300), (0, -300))
        s.ligne((-100, -180), (0, -300), (100, -180))
    if forme == "sin" or forme == "ac":
        s.cercle(-75, 0, 75, 0, 180)
        s.cercle(75, 0, 75, 180, 360)
    elif forme == "pulse":
        s.ligne((-200, 100), (-100, 100), (-100, -100), (100, -100), (100, 100), (200, 100))
    if forme == "dc":
        s.chaine = "DC <valeur>"
    elif forme == "ac":
        s.chaine = "AC <valeur>"
    elif forme == "sin":
        s.chaine = "SIN(%VO <valeur> %FREQ)"
        s.params = [("%VO", "Décalage", "0"), ("%FREQ", "Fréquence", "1k")]
    else:
        s.chaine = "PULSE(%V1 <valeur> %TD %TR %TF %PW %PER)"
        s.params = [("%V1", "Niveau bas", "0"), ("%TD", "Retard", "0"), ("%TR", "Montée", "1u"),
                    ("%TF", "Descente", "1u"), ("%PW", "Durée", "0.5m"), ("%PER", "Période", "1m")]
    s.pos1, s.pos2 = (650, -300), (650, 50)
    return s


def alimentation(nom, valeur):
    s = Symbole(GEN, nom, nom, valeur, "Alimentation " + nom)
    s.aff_alim = True
    if nom == "VGND":
        s.valeur = ""
        s.nom = "GND"
        s.designator = "GND"
        s.commentaire = "Masse (nœud 0)"
        s.broche("1", 0, 0, HAUT, 400, "GND", genre=ALIM)
        s.ligne((-400, 400), (400, 400))
        s.ligne((-250, 520), (250, 520))
        s.ligne((-100, 640), (100, 640))
        s.pos1 = (-250, 700)
        s.pos2 = (0, 1000)
    else:
        s.broche("1", 0, 0, BAS, 400, nom, genre=ALIM)
        if nom == "VEE":
            s.ligne((-300, -400), (300, -400))
            s.ligne((-300, -400), (0, -600), (300, -400))
        else:
            s.ligne((-300, -400), (300, -400))
        s.pos1 = (-250, -1000)
        s.pos2 = (-250, -700)
    return s


def potentiometre():
    s = Symbole("résistance", "potentiomètre", "P", "10k",
                "Potentiomètre: 1 et 2 les extrémités, 3 le curseur (pas de modèle de simulation)", "POT_LIN", "")
    deux_broches_h(s)
    s.broche("3", 800, -800, HAUT, 400, "curseur")
    s.rect(400, -150, 1200, 150)
    s.ligne((800, -400), (800, -150))
    s.ligne((700, -280), (800, -150), (900, -280))
    s.pos1, s.pos2 = (1100, -700), (500, 250)
    s.aff_num = True
    return s


def pastille():
    s = Symbole(CON, "pastille simple", "E", "", "Point d'entrée ou de sortie (pas de modèle de simulation)",
                "PASTILLE_1.5MM", "")
    s.broche("1", 0, 0, HAUT, 250)
    s.cercle(0, 400, 150)
    s.pos1 = (250, 250)
    return s


def connecteur(n):
    s = Symbole(CON, "connecteur %d broches" % n, "J", "CON%d" % n,
                "Connecteur %d broches au pas de 2,54 mm (pas de modèle de simulation)" % n,
                "SIL%d" % n, "SIL%d_CMS" % n)
    for k in range(n):
        s.broche(str(k + 1), 0, 400 * k, GAUCHE, 400)
        s.ligne((400, 400 * k), (600, 400 * k))
        s.cercle(650, 400 * k, 50)
    s.rect(400, -200, 900, 400 * (n - 1) + 200)
    s.aff_num = True
    s.pos1, s.pos2 = (400, -600), (400, 400 * (n - 1) + 300)
    return s


def interrupteur():
    s = Symbole("Divers", "interrupteur", "SW", "", "Interrupteur (pas de modèle de simulation)", "SW_DIP", "")
    deux_broches_h(s)
    s.cercle(450, 0, 50)
    s.cercle(1150, 0, 50)
    s.ligne((500, 0), (1100, -300))
    s.pos1 = (600, -650)
    return s


def quartz():
    s = Symbole("Divers", "quartz", "Y", "16MHz", "Quartz (pas de modèle de simulation)", "HC49", "HC49_CMS")
    s.broche("1", 0, 0, GAUCHE, 500)
    s.broche("2", 1600, 0, DROITE, 500)
    s.ligne((500, -300), (500, 300))
    s.ligne((1100, -300), (1100, 300))
    s.rect(650, -250, 950, 250)
    s.pos1, s.pos2 = (500, -700), (500, 350)
    return s


def fusible():
    s = Symbole("Divers", "fusible", "F", "1A", "Fusible (pas de modèle de simulation)", "FUSE_5X20", "1206")
    deux_broches_h(s)
    s.rect(400, -120, 1200, 120)
    s.ligne((400, 0), (1200, 0))
    s.pos1, s.pos2 = (500, -500), (500, 200)
    return s


def porte_nand():
    # The simulation check stops on a CMOS circuit without a supply of the
    # CMOS kind: the comment says which symbol to add.
    s = Symbole("Logique", "74HC00 (4 portes NAND)", "U", "74HC00",
                "Quatre portes NON-ET à deux entrées, CMOS; alimentation 14 = VCC, 7 = GND (broches cachées); "
                "la VRE de simulation demande une alimentation de type Alim. CI logique CMOS dont la valeur est "
                "la tension: placer le symbole Alim CMOS de ce dossier (VCC, 5)", "DIP14", "SO14")
    s.broche("1", 0, -400, GAUCHE, 400, "A", typef=ENTREE, typee=DIG, typet=CMOS)
    s.broche("2", 0, 400, GAUCHE, 400, "B", typef=ENTREE, typee=DIG, typet=CMOS)
    s.broche("3", 2000, 0, DROITE, 400, "Y", typef=SORTIE, typee=DIG, typet=CMOS)
    # The supply pins are left out of the simulation (the CMOS supply sets
    # the logic levels): shown and wired, they pass the simulation check.
    s.broche("14", 800, -1200, HAUT, 600, "VCC", genre=ALIM, typee=HORS_SIM)
    s.broche("7", 800, 1200, BAS, 600, "GND", genre=ALIM, typee=HORS_SIM)
    s.ligne((800, -600), (400, -600), (400, 600), (800, 600))
    s.cercle(800, 0, 600, 270, 90)
    s.cercle(1500, 0, 100)
    s.portes = [(1, 2, 3), (4, 5, 6), (9, 10, 8), (12, 13, 11)]
    s.aff_num = True
    s.pos1, s.pos2 = (1300, -900), (1300, 650)
    return s


def alim_cmos():
    """The supply of the CMOS circuits (kind sAlimCMOS): its value is their
    voltage. It has no pin: a supply of that kind joins the net of its name
    alone, and the SPICE netlist gives it no line."""
    s = Symbole("Logique", "Alim CMOS", "VCC", "5",
                "Alimentation des CI logiques CMOS (Spécial: Alim. CI logique CMOS), sans broche: sa valeur est la "
                "tension de ces CI, que la VRE de simulation demande dès qu'un CI CMOS est présent; aucune ligne "
                "dans la netlist SPICE")
    s.special = 5
    s.aff_alim = True
    s.rect(-600, -300, 600, 300)
    s.mini_textes = [(-450, -125, 900, 250, "CMOS")]
    s.pos1, s.pos2 = (-600, -950), (-600, -650)
    return s


def symboles():
    liste = [
        resistance(GEN, "R (Résistance)"),
        condensateur(),
        condensateur(True),
        inductance(),
        diode(GEN, "D (Diode)", "1N4148",
              "Diode: 1 = anode, 2 = cathode; modèle .model 1N4148 D(Is=2.52n Rs=0.568 N=1.752 Cjo=4p Tt=20n)",
              "DO35", "SOD80"),
        diode(GEN, "D Zener (Diode)", "BZX5V1",
              "Diode Zener 5,1 V: 1 = anode, 2 = cathode; modèle .model BZX5V1 D(Is=1n Rs=2 Bv=5.1 Ibv=5m)",
              "DO35", "SOD80", "zener"),
        diode(GEN, "D Schottky (Diode)", "1N5819",
              "Diode Schottky: 1 = anode, 2 = cathode; modèle .model 1N5819 D(Is=31.7u Rs=0.051 N=1.373 Cjo=110p)",
              "DO41", "SMA", "schottky"),
        diode("Optique", "led", "LED_ROUGE",
              "Diode électroluminescente: 1 = anode, 2 = cathode; modèle .model LED_ROUGE D(Is=1e-20 N=1.7 Rs=5)",
              "LED_5MM", "0805", "led"),
        bipolaire(True),
        bipolaire(False),
        mosfet(True),
        mosfet(False),
        aop(),
        alimentation("VGND", ""),
        alimentation("VCC", "5"),
        alimentation("VDD", "5"),
        alimentation("VEE", "-5"),
        potentiometre(),
        pastille(),
        interrupteur(),
        quartz(),
        fusible(),
        porte_nand(),
        alim_cmos(),
    ]
    for tension in (True, False):
        for forme in ("dc", "ac", "sin", "pulse"):
            liste.append(source(tension, forme))
    for n in range(2, 11):
        liste.append(connecteur(n))
    return liste


# ---------------------------------------------------------------- templates

def texte(x, y, t0, t1="", haut=250, index=-1, align=0, style=0):
    return champs(x, y, t0, t1, 0, align, "Arial", haut, 0, NOIR, style, index, 0, 0, "", 0, "", 0)


def dessin(x1, y1, x2, y2, ep=35):
    return champs(x1, y1, x2, y2, 2, 0, NOIR, ep, 0, 0, 1, 16777215, 0, 0)


def modele(nom, format_, paysage):
    x, y = {0: (21000, 29700), 1: (29700, 42000)}[format_]
    if paysage:
        x, y = y, x
    # Reference bands on every side (model 2): the drawing area ends 10 mm
    # inside the page; the title block sits in its bottom right corner.
    xd, yb = x + 400 - 1000, y + 400 - 1000
    xg = xd - 12000
    yh = yb - 3200
    L = ["<< Schéma Dravolin >>", sec("#Version"), champs(8, 3), champs("Ferolane-2021", "Lemaroz"),
         champs("Version 8.3"), sec("#Compteur"), "0", sec("#NewCompteur"), champs(0), sec("#Schema"),
         champs(400, 400, 0), sec("#NombreFolio"), champs(1), sec("#Folio" + P + "0"), sec("#Autre"),
         champs(x, y, x, y, 0, 0, 0, 0, 2, 0, "Feuille 1", format_, int(paysage), 500, 500, 500, 500, 1, 0, "01",
                0),
         champs(1, 1, 500, 1300, 0, 1, "Arial", 300, 0, 0, 0, 0, 5, 0, 0, 1, 16777215, 0, 0),
         champs(1, 1, 500, 1300, 0, 0, "Arial", 300, 0, 0, 0, 0, 5, 0, 0, 1, 16777215, 0, 0),
         sec("#CartoucheTexte")]
    lignes_y = [yh, yh + 1200, yh + 2200, yb]
    colonne = xg + 7000
    L += [
        texte(xg + 150, yh + 100, "Titre", haut=180),
        texte(xg + 150, yh + 450, "Feuille 1", "Titre", haut=450, index=6, style=1),
        texte(xg + 150, yh + 1300, "Document", haut=180),
        texte(xg + 150, yh + 1650, "", "Document", haut=300, index=13),
        texte(xg + 150, yh + 2300, "Date", haut=180),
        texte(xg + 150, yh + 2600, "", "Date", haut=300, index=7),
        texte(colonne + 150, yh + 2300, "Feuille", haut=180),
        texte(colonne + 150, yh + 2600, "1", "Feuille", haut=300, index=0),
        texte(colonne + 800, yh + 2600, "/", haut=300),
        texte(colonne + 1100, yh + 2600, "1", "Nombre de feuilles", haut=300, index=3),
        texte(colonne + 2700, yh + 2600, "", "Logiciel", haut=200, index=99),
    ]
    L.append(sec("#CartoucheDessinDst"))
    L.append(dessin(xg, yh, xd, yh))
    L.append(dessin(xg, yh, xg, yb))
    for yy in lignes_y[1:3]:
        L.append(dessin(xg, yy, xd, yy, 25))
    L.append(dessin(colonne, lignes_y[2], colonne, yb, 25))
    L.append(dessin(colonne + 2600, lignes_y[2], colonne + 2600, yb, 25))
    L += [sec("#VueFolio"), champs(0), champs(0, 0, 1), champs(0, 0, 1), champs(0, 0, 1), champs(0, 0, 1),
          sec("#VerrouFolio"), champs(0, 0, 0, 0, 0, 0, 0, 0, 0), sec("#FIN"),
          sec("#Parametre"), champs(1, 0, 0, 0, 0), champs(0), sec("#FIN")]
    return nom, L


MODELES = [modele("normal.dm5", 0, True), modele("A4 portrait.dm5", 0, False), modele("A3 paysage.dm5", 1, True)]


def ecrire(chemin, lignes):
    os.makedirs(os.path.dirname(chemin), exist_ok=True)
    with open(chemin, "wb") as f:
        f.write("".join(l + "\r\n" for l in lignes).encode("cp1252"))


def main():
    entrees = []
    for s in symboles():
        rel = os.path.join(s.dossier, s.fichier + ".xsy")
        ecrire(os.path.join(SORTIE_SYM, rel), s.fichier_xsy())
        entrees.append(("symboles/" + rel.replace(os.sep, "/"), "../../resources/bibliotheque/symboles/" + rel))
    for nom, lignes in MODELES:
        ecrire(os.path.join(SORTIE_MOD, nom), lignes)
        entrees.append(("modeles/" + nom, "../../resources/bibliotheque/modeles/" + nom))
    with open(QRC, "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/bibliotheque\">\n")
        for alias, chemin in sorted(entrees):
            f.write("    <file alias=\"%s\">%s</file>\n" % (alias, chemin))
        f.write("</qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
