#!/usr/bin/env python3
"""Checks that every service the program calls is there when it runs.

A service (src/foundation/service.h) is a `TService<...>` slot reached through
an accessor function `Service...()`. A lower layer calls it; the program
installs the real function at start-up (`ServiceX().Installer(...)`, most
often inside an `Installer...()` function that start-up calls); a test
installs its own with `TGardeService`. A service that has no default, or a
default that does nothing, and that only tests install, is a dead end: the
tests pass, and the program's own command does nothing. This check finds
them.

How it decides, for every accessor defined in src/ (a function returning
`TService<...>&`):

1. The default is what the accessor's `static TService<...>` is built with
   (or the one of the helper template it returns). None when it is built
   without one. A default "does nothing" when its body (a lambda's, or the
   named function's: same file first, else every function of that name in
   src/) is empty, or is only `return X;` with X a constant without side
   effects: nullptr, true, false, a number, a character or string literal,
   `{}`, or a default-built value of a type (`QString()`, `TFoo{}`,
   `std::...()`: a type is named T, Q, I or E and a capital, or std::).
   A call of a function without arguments is work, not a constant. Any other
   body counts as a default that works, and the service passes.
2. Otherwise the service needs an installation by the program: a call
   `ServiceX().Installer(f)` (also through a reference bound to
   `ServiceX()`), or a `TGardeService` built on `ServiceX()`, anywhere in
   src/, with an `f` that is not empty (`nullptr`, `{}`: those put the
   default back). It counts only when the function holding it is reached
   from the program's `main()`.
3. Reached: `main` is; a function is when its name is used in a function
   that is reached (a call, an address taken for a signal, a
   `make_unique<Class>` for a constructor), or, outside any function, in an
   initialiser (a command table's handlers) or with its address taken
   (`&TChild::Menu...`); a destructor when its constructor is; Qt's virtual
   handlers (`...Event`, `eventFilter`, `event`) and every override of a
   function that no class of src/ declares virtual (Qt calls them) always.
   Names are matched without their class, so two methods of one name count
   as one: the check may take an installation for reached that is not,
   never the other way round.

A service that fails is named with where it is defined, what its default
is, where the program calls it, and which tests install it.

Platform limits: a service listed in LIMITES_PLATEFORME below is one that
the platform does not let the program fill; it is named and does not fail.

Usage: check-services.py [root] [--lister | --non-atteintes]
  root             the checkout (default: the folder above this script)
  --lister         every service with its verdict, then the findings
  --non-atteintes  the functions of src/ that tests call and the program
                   never reaches (by the rules above), for a reading by hand
"""

import importlib.util
import re
import sys
from bisect import bisect_right
from pathlib import Path

ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
RACINE = Path(ARGS[0]).resolve() if ARGS else Path(__file__).resolve().parent.parent

# Services that the platform does not let the program fill, with the reason.
LIMITES_PLATEFORME = {
    "ServiceChercheurProgramme": "a desktop does not let one program list the windows of another: "
    "no running program of the family is ever found",
}


def _charger_sans_commentaires():
    """The globals check's stripper: comments, literals and directives out,
    line breaks kept."""
    sys.dont_write_bytecode = True  # nothing left in scripts/
    chemin = Path(__file__).resolve().parent / "check-globals.py"
    spec = importlib.util.spec_from_file_location("check_globals", chemin)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.sans_commentaires


sans_commentaires = _charger_sans_commentaires()

IDENT = re.compile(r"[A-Za-z_]\w*")
SPECIFICATEUR_ACCES = re.compile(
    r"\b(?:public|private|protected)(?:\s+(?:slots|Q_SLOTS))?\s*:(?!:)|\b(?:signals|Q_SIGNALS)\s*:(?!:)"
)
MACRO_QT = re.compile(r"\bQ_[A-Z_]+\b(?:\s*\([^()]*\))?")
CONTENEUR = re.compile(r"^(?:template\s*<.*?>\s*)?(?:class|struct|union|enum|namespace)\b|^namespace$|^extern\s*\"\"")
SUITE_FONCTION = re.compile(
    r"^(?:\s*(?:const|noexcept(?:\s*\([^()]*\))?|override|final|mutable|volatile|&&|&|->\s*[^:{]+?))*\s*(?::.*)?$",
    re.S,
)
CONSTANTE = re.compile(
    r"^(?:nullptr|NULL|true|false|[-+]?[\d.]+[uUlLfF]*|0x[0-9a-fA-F]+[uUlL]*|\"\"|''|\{\s*\}|"
    r"(?:[TQIE][A-Z]\w*|std::\w+)(?:\s*<[^;{}()]*>)?\s*(?:\(\s*\)|\{\s*\}))$"
)
HANDLER_QT = re.compile(r"^(?:\w+Event|eventFilter|event)$")


def fermante(texte: str, i: int) -> int:
    """The index of the bracket closing the one at i ((, [, {, <), or -1."""
    ouvre = texte[i]
    ferme = {"(": ")", "[": "]", "{": "}", "<": ">"}[ouvre]
    profondeur = 0
    j = i
    while j < len(texte):
        c = texte[j]
        if ouvre == "<" and c == "-" and texte.startswith("->", j):
            j += 2
            continue
        if c == ouvre:
            profondeur += 1
        elif c == ferme:
            profondeur -= 1
            if profondeur == 0:
                return j
        elif ouvre == "<" and c in ";{}":
            return -1
        j += 1
    return -1


def premiere_parenthese(tete: str) -> int:
    """The first "(" of a head outside template brackets, or -1."""
    angle = 0
    i = 0
    while i < len(tete):
        c = tete[i]
        if tete.startswith("operator", i):
            return -1
        if c == "<":
            angle += 1
        elif c == ">" and angle > 0 and not tete.startswith("->", i - 1):
            angle -= 1
        elif c == "(" and angle == 0:
            return i
        i += 1
    return -1


class Fonction:
    """A function defined in src/: its names and where its text lies (head
    and body)."""

    def __init__(self, fichier, nom, debut, ouverture, fin, ligne):
        self.fichier = fichier
        self.nom = nom  # as written: "TMDI::FormCreate", "~TMDI", "Installer"
        base = nom.split("::")[-1]
        self.destructeur = base.startswith("~")
        self.cle = base.lstrip("~")  # the name callers use; a class's for constructors
        self.debut = debut
        self.ouverture = ouverture
        self.fin = fin
        self.ligne = ligne

    def corps(self, texte):
        return texte[self.ouverture + 1 : self.fin]

    def __repr__(self):
        return f"{self.fichier}:{self.ligne}: {self.nom}"


class Source:
    def __init__(self, chemin: Path):
        self.chemin = chemin
        self.rel = chemin.relative_to(RACINE).as_posix()
        self.texte = sans_commentaires(chemin.read_text(encoding="utf-8", errors="replace"))
        self.debuts_lignes = [0] + [m.end() for m in re.finditer("\n", self.texte)]
        self.fonctions = []
        self.initialiseurs = []  # (start, end) of brace initialisers outside functions
        self._analyser()
        self.debuts = [f.debut for f in self.fonctions]

    def ligne(self, position: int) -> int:
        return bisect_right(self.debuts_lignes, position)

    def _analyser(self):
        t = self.texte
        n = len(t)
        pile = []  # "c" container (namespace, class), "x" other
        debut_tete = 0
        i = 0
        while i < n:
            c = t[i]
            if c == "{":
                tete = t[debut_tete:i]
                # The head starts after the last access specifier.
                m = None
                for m in SPECIFICATEUR_ACCES.finditer(tete):
                    pass
                decale = m.end() if m else 0
                tete_utile = MACRO_QT.sub(lambda x: " " * len(x.group(0)), tete[decale:])
                resume = " ".join(tete_utile.split())
                if CONTENEUR.match(resume):
                    pile.append("c")
                    debut_tete = i + 1
                elif tete_utile.count("(") > tete_utile.count(")") or re.search(
                    r"\)\s*:[^;]*[\w>]\s*$", tete_utile
                ):
                    # Inside an expression of the head (a lambda handed to a
                    # member's initialiser), or a member's brace initialiser
                    # ": a{1}": part of the head.
                    fin = fermante(t, i)
                    i = (fin if fin >= 0 else n - 1) + 1
                    continue
                else:
                    p = premiere_parenthese(tete_utile)
                    nom = None
                    if p >= 0:
                        mn = re.search(r"((?:[A-Za-z_]\w*\s*::\s*)*~?[A-Za-z_]\w*)\s*$", tete_utile[:p])
                        q = fermante(tete_utile, p)
                        if mn and q >= 0 and SUITE_FONCTION.match(tete_utile[q + 1 :]):
                            nom = re.sub(r"\s+", "", mn.group(1))
                    if nom and not re.match(r"^(?:if|for|while|switch|return|catch|sizeof|decltype)$", nom):
                        fin = fermante(t, i)
                        if fin < 0:
                            fin = n - 1
                        debut = debut_tete + decale + (len(tete_utile) - len(tete_utile.lstrip()))
                        self.fonctions.append(Fonction(self.rel, nom, debut, i, fin, self.ligne(debut + p)))
                        i = fin + 1
                        debut_tete = i
                        continue
                    # A brace initialiser, a lambda or anything else at this
                    # scope: skipped whole, part of its statement.
                    fin = fermante(t, i)
                    fin = fin if fin >= 0 else n - 1
                    self.initialiseurs.append((i, fin))
                    i = fin + 1
                    continue
            elif c == "}":
                if pile:
                    pile.pop()
                debut_tete = i + 1
            elif c == ";":
                debut_tete = i + 1
            i += 1
        self.debuts_init = [d for d, _ in self.initialiseurs]

    def dans_initialiseur(self, position: int) -> bool:
        k = bisect_right(self.debuts_init, position) - 1
        return k >= 0 and self.initialiseurs[k][0] <= position <= self.initialiseurs[k][1]

    def fonction_a(self, position: int):
        """The function whose head or body holds the position, or None."""
        k = bisect_right(self.debuts, position) - 1
        if k >= 0 and self.fonctions[k].debut <= position <= self.fonctions[k].fin:
            return self.fonctions[k]
        return None


# --- the program's functions and who uses them ---


class Programme:
    def __init__(self, sources):
        self.sources = sources
        self.par_cle = {}
        for s in sources:
            for f in s.fonctions:
                self.par_cle.setdefault(f.cle, []).append((s, f))
        self._par_fichier = {s.rel: s for s in sources}
        self._appelants = None
        self._atteintes = None

    def source(self, rel):
        return self._par_fichier[rel]

    def appelants(self):
        """For each name of a function: the functions that use it, and
        whether a use outside any function counts."""
        if self._appelants is not None:
            return self._appelants
        appelants = {}
        valeurs = set()
        noms = set(self.par_cle)
        for s in self.sources:
            t = s.texte
            for m in IDENT.finditer(t):
                nom = m.group(0)
                if nom not in noms:
                    continue
                # A class's name before "::" qualifies, it calls nothing.
                if re.match(r"\s*::", t[m.end() : m.end() + 4]):
                    continue
                f = s.fonction_a(m.start())
                if f is None:
                    # Outside functions: in the initialiser of a table (its
                    # handlers), or a value, not a declaration "void F(...);".
                    if s.dans_initialiseur(m.start()) or re.search(
                        r"&\s*(?:[A-Za-z_]\w*\s*::\s*)*$", t[max(0, m.start() - 80) : m.start()]
                    ):
                        valeurs.add(nom)
                    continue
                if f.cle == nom and f.debut <= m.start() < f.ouverture:
                    continue  # its own head
                appelants.setdefault(nom, set()).add((f.fichier, f.debut))
        self._appelants = (appelants, valeurs)
        return self._appelants

    def atteintes(self):
        """The (file, start) of every function reached from main()."""
        if self._atteintes is not None:
            return self._atteintes
        appelants, valeurs = self.appelants()
        # Callees of each function, from the callers' table.
        appels = {}
        for nom, qui in appelants.items():
            for a in qui:
                appels.setdefault(a, set()).add(nom)
        atteintes = set()
        noms_atteints = set()
        a_voir = []

        def atteindre_nom(nom):
            if nom in noms_atteints:
                return
            noms_atteints.add(nom)
            for s, f in self.par_cle.get(nom, []):
                cle = (f.fichier, f.debut)
                if cle not in atteintes:
                    atteintes.add(cle)
                    a_voir.append(cle)

        # Overrides of a function that src/ does not declare virtual are
        # Qt's to call.
        virtuelles, surcharges = set(), set()
        for s in self.sources:
            virtuelles.update(re.findall(r"\bvirtual\b[^;{}]*?\b(\w+)\s*\(", s.texte))
            surcharges.update(re.findall(r"\b(\w+)\s*\([^;{}]*\)[^;{}()]*\boverride\b", s.texte))
        qt = surcharges - virtuelles
        for s in self.sources:
            for f in s.fonctions:
                if (f.nom == "main" and s.rel.startswith("src/app/")) or HANDLER_QT.match(f.cle) or f.cle in qt:
                    atteintes.add((f.fichier, f.debut))
                    a_voir.append((f.fichier, f.debut))
        for nom in valeurs:
            atteindre_nom(nom)
        while a_voir:
            cle = a_voir.pop()
            for nom in appels.get(cle, ()):
                atteindre_nom(nom)
        self._atteintes = atteintes
        return atteintes

    def atteinte(self, f) -> bool:
        return (f.fichier, f.debut) in self.atteintes()


# --- services ---


class Service:
    def __init__(self, nom, source, fonction):
        self.nom = nom  # "ServiceX" or "TMaColorDialog::ServiceExecuteur"
        self.court = nom.split("::")[-1]
        self.source = source
        self.fonction = fonction
        self.defaut = None  # "aucun", "vide", "reel", "inconnu"
        self.defaut_texte = ""
        self.installations = []  # (file, line, function, reached)
        self.appels = []  # (file, line, function)
        self.essais = []  # (file, line)

    @property
    def ou(self):
        return f"{self.source.rel}:{self.fonction.ligne}"


def corps_ne_fait_rien(corps: str) -> bool:
    s = " ".join(corps.split())
    if not s:
        return True
    m = re.fullmatch(r"return\s*(.*?)\s*;", s)
    return bool(m and CONSTANTE.match(m.group(1)))


def juger_defaut(expr: str, source: Source, programme: Programme):
    """("vide" | "reel" | "inconnu", description) of a default expression."""
    e = expr.strip()
    if e.startswith("["):
        fin_capture = fermante(e, 0)
        accolade = e.find("{", fin_capture)
        fin = fermante(e, accolade) if accolade >= 0 else -1
        if accolade < 0 or fin < 0:
            return "inconnu", "a lambda the check cannot read"
        corps = e[accolade + 1 : fin]
        if corps_ne_fait_rien(corps):
            resume = " ".join(corps.split())
            return "vide", "a lambda that does nothing: {" + (f" {resume} " if resume else " ") + "}"
        return "reel", "a lambda"
    m = re.fullmatch(r"&?\s*([A-Za-z_][\w:]*)", e)
    if m:
        nom = m.group(1).split("::")[-1]
        candidats = [f for f in source.fonctions if f.cle == nom] or [
            f for s, f in programme.par_cle.get(nom, []) if s is not source
        ]
        if not candidats:
            return "inconnu", f"{e}, a function the check does not find"
        textes = {f.fichier: programme.source(f.fichier).texte for f in candidats}
        if all(corps_ne_fait_rien(f.corps(textes[f.fichier])) for f in candidats):
            return "vide", f"{e}, which does nothing ({candidats[0]!r})"
        return "reel", e
    return "inconnu", "an expression the check cannot read: " + " ".join(e.split())[:80]


def lire_defaut(service: Service, programme: Programme):
    s = service.source
    corps = service.fonction.corps(s.texte)
    m = re.search(r"\bstatic\s+TService\s*<", corps)
    texte, decalage = corps, 0
    if not m:
        # The static of a helper the accessor returns (a template).
        r = re.search(r"\breturn\s+([A-Za-z_]\w*)\s*(?:<|\()", corps)
        aides = [f for f in s.fonctions if r and f.cle == r.group(1)]
        if not aides:
            service.defaut, service.defaut_texte = "inconnu", "no static TService the check can find"
            return
        texte = aides[0].corps(s.texte)
        m = re.search(r"\bstatic\s+(?:TService\s*<[^;]*?>|[A-Za-z_]\w*)\s+[A-Za-z_]\w*\s*(?=[;({])", texte)
        if not m:
            service.defaut, service.defaut_texte = "inconnu", "no static TService the check can find"
            return
        fin_type = m.end()
    else:
        fin_type = fermante(texte, m.end() - 1) + 1
        mv = re.match(r"\s*[A-Za-z_]\w*\s*", texte[fin_type:])
        fin_type += mv.end() if mv else 0
    suite = texte[fin_type:].lstrip()
    if suite.startswith(";"):
        service.defaut, service.defaut_texte = "aucun", "no default"
        return
    if suite[:1] in "({":
        debut = texte.index(suite[0], fin_type)
        fin = fermante(texte, debut)
        expr = texte[debut + 1 : fin]
        service.defaut, service.defaut_texte = juger_defaut(expr, s, programme)
        return
    service.defaut, service.defaut_texte = "inconnu", "a static the check cannot read"


def arguments(texte: str, ouverture: int):
    fin = fermante(texte, ouverture)
    return texte[ouverture + 1 : fin] if fin >= 0 else ""


def fonction_vide(arg: str) -> bool:
    return " ".join(arg.split()) in ("", "nullptr", "{}", "NULL", "TFonction()", "TFonction{}")


def trouver_services(programme: Programme):
    services = {}
    for s in programme.sources:
        for f in s.fonctions:
            tete = s.texte[f.debut : f.ouverture]
            base = f.nom.split("::")[-1]
            if base.startswith("Service") and re.match(r"^\s*(?:static\s+)?TService\s*<", tete):
                service = Service(f.nom if "::" in f.nom else base, s, f)
                services[service.court] = service
    for service in services.values():
        lire_defaut(service, programme)
    return services


def relever_usages(programme: Programme, services):
    noms = "|".join(sorted(map(re.escape, services), key=len, reverse=True))
    acces = re.compile(r"(?<![\w])(?:[A-Za-z_]\w*\s*::\s*)*(" + noms + r")\s*\(\s*\)")
    # Members and variables of TGardeService type, for the initialisers.
    gardes = set()
    for s in programme.sources:
        for m in re.finditer(r"\bTGardeService\s*<[^;]*?>\s+([A-Za-z_]\w*)\s*[;({]", s.texte):
            gardes.add(m.group(1))
    for s in programme.sources:
        t = s.texte
        if s.rel == "src/foundation/service.h":
            continue
        for m in acces.finditer(t):
            service = services[m.group(1)]
            f = s.fonction_a(m.start())
            if f is None or f is service.fonction:
                continue
            suite = t[m.end() :]
            installe = None
            mi = re.match(r"\s*\.\s*Installer\s*\(", suite)
            if mi:
                installe = arguments(t, m.end() + mi.end() - 1)
            else:
                avant = t[max(f.debut, m.start() - 200) : m.start()]
                mg = re.search(
                    r"(?:\bTGardeService\b(?:\s*<[^;]*?>)?\s*[A-Za-z_]\w*|\b(?:"
                    + "|".join(map(re.escape, gardes or {"_"}))
                    + r"))\s*[({]\s*$",
                    avant,
                )
                mv = re.match(r"\s*,", suite)
                if mg and mv:
                    ouverture = m.start() - len(avant) + mg.end() - 1
                    installe = arguments(t, ouverture)[len(avant) - mg.end() + 1 :]
                    installe = installe.split(",", 1)[1] if "," in installe else ""
                else:
                    # A reference bound to the accessor, then its Installer.
                    mr = re.search(r"&\s*([A-Za-z_]\w*)\s*=\s*$", t[max(f.debut, m.start() - 80) : m.start()])
                    if mr:
                        corps = t[m.end() : f.fin]
                        for mu in re.finditer(r"\b" + mr.group(1) + r"\s*\.\s*Installer\s*\(", corps):
                            arg = arguments(t, m.end() + mu.end() - 1)
                            if not fonction_vide(arg):
                                service.installations.append(
                                    (s.rel, s.ligne(m.end() + mu.start()), f, programme.atteinte(f))
                                )
                        continue
            if installe is not None:
                if not fonction_vide(installe):
                    service.installations.append((s.rel, s.ligne(m.start()), f, programme.atteinte(f)))
            else:
                service.appels.append((s.rel, s.ligne(m.start()), f))


def relever_essais(services):
    """Where the tests install each service: directly, or through a function
    of src/ that installs it."""
    dossier = RACINE / "tests"
    if not dossier.is_dir():
        return
    noms = "|".join(sorted(map(re.escape, services), key=len, reverse=True))
    motif = re.compile(
        r"(?:\bTGardeService\b[^;]*?[({]\s*(?:[A-Za-z_]\w*\s*::\s*)*(" + noms + r")\s*\(\s*\)\s*,"
        r"|(?:[A-Za-z_]\w*\s*::\s*)*(" + noms + r")\s*\(\s*\)\s*\.\s*Installer\s*\()"
    )
    aides = {}
    for service in services.values():
        for _, _, f, _ in service.installations:
            if "::" not in f.nom:
                aides.setdefault(f.nom, []).append(service)
    appel_aide = re.compile(r"\b(" + "|".join(map(re.escape, aides or {"_"})) + r")\s*\(")
    for chemin in sorted(dossier.rglob("*")):
        if chemin.suffix not in (".h", ".cpp"):
            continue
        brut = chemin.read_text(encoding="utf-8", errors="replace")
        if "Installer" not in brut and "TGardeService" not in brut and not appel_aide.search(brut):
            continue
        texte = sans_commentaires(brut)
        rel = chemin.relative_to(RACINE).as_posix()
        for m in motif.finditer(texte):
            nom = m.group(1) or m.group(2)
            services[nom].essais.append((rel, texte.count("\n", 0, m.start()) + 1))
        for m in appel_aide.finditer(texte):
            for service in aides[m.group(1)]:
                service.essais.append((rel, texte.count("\n", 0, m.start()) + 1))


def verdict(service: Service):
    """("ok" | "limite" | "echec", why)."""
    if service.defaut == "reel":
        return "ok", f"default: {service.defaut_texte}"
    atteintes = [i for i in service.installations if i[3]]
    if atteintes:
        fichier, ligne, f, _ = atteintes[0]
        return "ok", f"installed by the program at {fichier}:{ligne} ({f.nom})"
    if service.court in LIMITES_PLATEFORME:
        return "limite", LIMITES_PLATEFORME[service.court]
    return "echec", ""


def decrire_echec(service: Service) -> str:
    lignes = [f"{service.ou}: {service.nom}"]
    if service.defaut == "aucun":
        lignes.append("  has no default,")
    elif service.defaut == "vide":
        lignes.append(f"  has a default that does nothing ({service.defaut_texte}),")
    else:
        lignes.append(f"  has a default the check cannot judge ({service.defaut_texte}),")
    hors = [i for i in service.installations if not i[3]]
    if hors:
        for fichier, ligne, f, _ in hors:
            lignes.append(f"  is installed at {fichier}:{ligne} in {f.nom}, which the program never reaches,")
    else:
        lignes.append("  and no code under src/ installs it;")
    if service.essais:
        lignes.append("  only tests install it: " + ", ".join(f"{a}:{b}" for a, b in service.essais[:4])
                      + (" ..." if len(service.essais) > 4 else ""))
    else:
        lignes.append("  no test installs it either.")
    if service.appels:
        lignes.append("  The program calls it at: " + ", ".join(f"{a}:{b} ({f.nom})" for a, b, f in service.appels[:4])
                      + (" ..." if len(service.appels) > 4 else ""))
    lignes.append("  Install the real function at start-up (an Installer... function that LancerApplication or")
    lignes.append("  the window that needs it calls), or give the service a default that does the work.")
    return "\n".join(lignes)


def lister_non_atteintes(programme: Programme):
    """The functions of src/ that the program never reaches and the tests
    call: what only a test does."""
    dans_essais = set()
    for chemin in sorted((RACINE / "tests").rglob("*")):
        if chemin.suffix in (".h", ".cpp"):
            dans_essais.update(IDENT.findall(sans_commentaires(chemin.read_text(encoding="utf-8", errors="replace"))))
    for s in programme.sources:
        for f in s.fonctions:
            if not programme.atteinte(f) and f.cle in dans_essais:
                print(f"{f.fichier}:{f.ligne}: {f.nom}")


def main() -> int:
    src = RACINE / "src"
    fichiers = sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp"))
    if not fichiers:
        print(f"services: no source file under {src}")
        return 2
    programme = Programme([Source(p) for p in fichiers])
    if not any(f.nom == "main" for s in programme.sources for f in s.fonctions if s.rel.startswith("src/app/")):
        print("services: no main() under src/app/, nothing is reached")
        return 2
    services = trouver_services(programme)
    if not services:
        print("services: no TService accessor found under src/")
        return 2
    relever_usages(programme, services)
    relever_essais(services)

    if "--non-atteintes" in sys.argv:
        lister_non_atteintes(programme)
        return 0
    verdicts = {nom: verdict(s) for nom, s in services.items()}
    if "--lister" in sys.argv:
        for nom in sorted(services, key=lambda n: (services[n].source.rel, services[n].fonction.ligne)):
            v, pourquoi = verdicts[nom]
            print(f"{services[nom].ou}: {services[nom].nom}: {v}" + (f" - {pourquoi}" if pourquoi else ""))
        print()
    echecs = sorted((n for n, (v, _) in verdicts.items() if v == "echec"),
                    key=lambda n: (services[n].source.rel, services[n].fonction.ligne))
    limites = sorted(n for n, (v, _) in verdicts.items() if v == "limite")
    for n in echecs:
        print(decrire_echec(services[n]))
        print()
    for n in limites:
        print(f"{services[n].ou}: {services[n].nom}: a platform limit, left without a real function: "
              f"{verdicts[n][1]}.")
    total = len(services)
    if echecs:
        print(f"services: {total} found, {len(echecs)} reached only by tests: " + ", ".join(echecs))
        return 1
    print(f"services: {total} found; each has a default that works or is installed by the program"
          + (f" ({len(limites)} platform limit)" if limites else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
