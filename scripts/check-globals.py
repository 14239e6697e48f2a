#!/usr/bin/env python3
"""Checks that the tests know every piece of program-wide state.

A mutable variable at namespace scope (an `extern` one of a header, or one
local to its file) lives for the whole run: a test that changes it changes
every later test. The test fixture (tests/support/etatprogramme.h) resets
and restores each of them; this check finds them all in src/ and fails when
one is missing from the fixture's list, or when the list names one that is
gone.

The fixture's list is the block between the lines
    // etat-programme: debut
    // etat-programme: fin
of tests/support/etatprogramme.h, one entry a line:
    // <file under src/>: <variable> - <how the fixture handles it>

Usage: check-globals.py [root] (default: the folder above this script).
"""

import re
import sys
from pathlib import Path

ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
RACINE = Path(ARGS[0]) if ARGS else Path(__file__).resolve().parent.parent
FIXTURE = RACINE / "tests" / "support" / "etatprogramme.h"

# Words that start a namespace-scope statement that declares no variable.
NON_VARIABLE = re.compile(
    r"^(?:template\b|typedef\b|using\b|friend\b|static_assert\b|namespace\b|class\b|struct\b|union\b|enum\b|"
    r"Q_DECLARE|Q_[A-Z_]+\b|extern\s+\"C\"|return\b)"
)


def sans_commentaires(texte: str) -> str:
    """The text without comments, string and character literals (each kept
    as an empty literal) and preprocessor lines; line breaks are kept."""
    sortie = []
    i, n = 0, len(texte)
    debut_ligne = True
    while i < n:
        c = texte[i]
        if debut_ligne and c in " \t":
            sortie.append(c)
            i += 1
            continue
        if debut_ligne and c == "#":
            # A directive, with its continuation lines.
            while i < n and texte[i] != "\n":
                if texte[i] == "\\" and i + 1 < n and texte[i + 1] == "\n":
                    i += 2
                    sortie.append("\n")
                    continue
                i += 1
            continue
        debut_ligne = False
        if texte.startswith("//", i):
            while i < n and texte[i] != "\n":
                i += 1
            continue
        if texte.startswith("/*", i):
            fin = texte.find("*/", i + 2)
            fin = n if fin < 0 else fin + 2
            sortie.append("\n" * texte.count("\n", i, fin))
            i = fin
            continue
        m = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', texte[i:i + 40])
        if m:
            fin = texte.find(")" + m.group(1) + '"', i + m.end())
            fin = n if fin < 0 else fin + len(m.group(1)) + 2
            sortie.append('""' + "\n" * texte.count("\n", i, fin))
            i = fin
            continue
        if c in "\"'":
            j = i + 1
            while j < n and texte[j] != c and texte[j] != "\n":
                j += 2 if texte[j] == "\\" else 1
            sortie.append(c + c)
            i = j + 1
            continue
        if c == "\n":
            debut_ligne = True
        sortie.append(c)
        i += 1
    return "".join(sortie)


def nom_declare(instruction: str):
    """The variable an instruction at namespace scope defines, or None for
    anything else (functions, types, constants, declarations only)."""
    s = " ".join(instruction.split())
    if not s or NON_VARIABLE.match(s):
        return None
    # The declarator ends where its initialiser starts.
    s = re.split(r"\s*=\s*|\s*\{", s, maxsplit=1)[0].strip()
    mots = s.split()
    if re.search(r"\b(?:const|constexpr|constinit\s+const)\b", s) and not re.search(r"\*\s*const\b", s):
        # A constant; "T* const p" is a constant pointer, also not mutable.
        return None
    if re.search(r"\b(?:const|constexpr)\b", s):
        return None
    if "(" in s:
        # A function declaration, or an object built with parentheses: only
        # the latter when the parentheses hold no type-like parameter list.
        tete, _, args = s.partition("(")
        if not re.fullmatch(r"[\w:<>,\s*&\[\]]+\s+[\w]+", tete.strip()):
            return None
        liste = args.rsplit(")", 1)[0]
        morceaux = [m.strip() for m in liste.split(",")]
        type_seul = re.compile(
            r"^(?:void|bool|char|short|int|long|unsigned|signed|float|double|size_t|u?int\d+_t|q(?:u)?int\d+|"
            r"[TQI][A-Z]\w*(?:<.*>)?|.*[*&])$"
        )
        if not liste.strip() or any(re.search(r"[\w>][\s*&]+\w+$", m) or type_seul.match(m) for m in morceaux):
            return None
        s = tete
    if "operator" in s or len(mots) < 2:
        return None
    m = re.search(r"([A-Za-z_]\w*)\s*(?:\[[^\]]*\])*\s*$", s)
    if not m:
        return None
    if mots[0] == "extern" and "(" in instruction:
        return None
    return m.group(1)


def variables(chemin: Path):
    """(name, line, is_extern_declaration) of the mutable namespace-scope
    variables of a source file."""
    texte = sans_commentaires(chemin.read_text(encoding="utf-8", errors="replace"))
    trouves = []
    pile = []  # kinds of the open braces: "ns", "autre"
    instruction = []
    debut = 1
    ligne = 1
    i, n = 0, len(texte)
    while i < n:
        c = texte[i]
        if c == "\n":
            ligne += 1
        if c == "{":
            tete = " ".join("".join(instruction).split())
            if all(k == "ns" for k in pile) and re.search(r"(?:^|\s)namespace(?:\s+[\w:]+)?$|^extern\s+\"\"$", tete):
                pile.append("ns")
                instruction = []
                debut = ligne
            elif all(k == "ns" for k in pile) and re.search(r"(?:=|[\w>\]])$", tete) and not re.search(
                r"\)\s*(?:const|noexcept|override|final|mutable|->\s*[\w:<>*&\s]+)*$", tete
            ) and not re.match(r"^(?:class|struct|union|enum)\b", tete) and not re.search(
                r"\)\s*:\s*", tete
            ):
                # A brace initialiser: skip to its end, it stays part of the
                # instruction.
                profondeur = 0
                while i < n:
                    if texte[i] == "{":
                        profondeur += 1
                    elif texte[i] == "}":
                        profondeur -= 1
                        if profondeur == 0:
                            break
                    elif texte[i] == "\n":
                        ligne += 1
                    i += 1
                instruction.append("{}")
            else:
                if all(k == "ns" for k in pile):
                    instruction = []
                pile.append("autre")
        elif c == "}":
            if pile:
                pile.pop()
            if all(k == "ns" for k in pile):
                instruction = []
                debut = ligne
        elif c == ";":
            if all(k == "ns" for k in pile):
                texte_instr = "".join(instruction)
                nom = nom_declare(texte_instr)
                if nom:
                    extern = bool(re.match(r"^\s*extern\b", texte_instr))
                    trouves.append((nom, debut, extern))
                instruction = []
                debut = ligne
        elif all(k == "ns" for k in pile):
            if not c.isspace() and not "".join(instruction).strip():
                debut = ligne
            instruction.append(c)
        i += 1
    return trouves


def liste_fixture():
    """(file, name) pairs of the fixture's list, and the list's errors."""
    if not FIXTURE.is_file():
        return None, [f"{FIXTURE} not found"]
    lignes = FIXTURE.read_text(encoding="utf-8").splitlines()
    dedans = False
    entrees, erreurs = set(), []
    for numero, l in enumerate(lignes, 1):
        s = l.strip()
        if s == "// etat-programme: debut":
            dedans = True
            continue
        if s == "// etat-programme: fin":
            dedans = False
            continue
        if not dedans or not s.startswith("//"):
            continue
        m = re.match(r"^//\s+(src/\S+):\s+(\w+)\s+-\s+\S", s)
        if m:
            entrees.add((m.group(1), m.group(2)))
        elif re.match(r"^//\s+src/", s):
            erreurs.append(f"{FIXTURE}:{numero}: an entry reads '// <file>: <variable> - <how it is handled>'")
    if not entrees:
        erreurs.append(f"{FIXTURE}: no list between '// etat-programme: debut' and '// etat-programme: fin'")
    return entrees, erreurs


def main() -> int:
    src = RACINE / "src"
    fichiers = sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp"))
    if not fichiers:
        print(f"globals: no source file under {src}")
        return 2
    trouves = {}
    for f in fichiers:
        rel = f.relative_to(RACINE).as_posix()
        for nom, ligne, extern in variables(f):
            if extern:
                # The definition is in the .cpp; the entry names the header
                # that declares it, where a reader looks it up.
                trouves[(rel, nom)] = ligne
            else:
                entete = f.with_suffix(".h")
                declare_ailleurs = entete.is_file() and (entete.relative_to(RACINE).as_posix(), nom) in trouves
                if not declare_ailleurs and not any(k[1] == nom and k[0].endswith(".h") for k in trouves):
                    trouves[(rel, nom)] = ligne
    # Definitions of variables declared `extern` in some header are that
    # header's entry.
    externes = {nom for (rel, nom) in trouves if rel.endswith(".h")}
    trouves = {k: v for k, v in trouves.items() if k[0].endswith(".h") or k[1] not in externes}

    if "--lister" in sys.argv:
        for (rel, nom), ligne in sorted(trouves.items()):
            print(f"{rel}:{ligne}: {nom}")
        return 0
    entrees, erreurs = liste_fixture()
    if entrees is None:
        print("\n".join(erreurs))
        return 2
    manquants = sorted(set(trouves) - entrees)
    disparus = sorted(entrees - set(trouves))
    for rel, nom in manquants:
        erreurs.append(
            f"{rel}:{trouves[(rel, nom)]}: '{nom}' is program-wide state the test fixture does not know.\n"
            f"  Reset it in TEtatProgramme ({FIXTURE.relative_to(RACINE)}; for a value, a TGardeValeur member\n"
            f"  with its start-up value) and add this line to the list between '// etat-programme: debut'\n"
            f"  and '// etat-programme: fin' there:\n"
            f"  // {rel}: {nom} - <how the fixture resets it>"
        )
    for rel, nom in disparus:
        erreurs.append(
            f"{FIXTURE.relative_to(RACINE)}: the list names '{nom}' of {rel}, which is no longer a mutable\n"
            f"  global there: remove its line (and what resets it)."
        )
    if erreurs:
        print("\n".join(erreurs))
        print(f"globals: {len(trouves)} found, {len(manquants)} not in the fixture, {len(disparus)} listed but gone")
        return 1
    print(f"globals: {len(trouves)} program-wide variables, each in the fixture's list")
    return 0


if __name__ == "__main__":
    sys.exit(main())
