#!/usr/bin/env python3
"""The rules of scripts/check-services.py, each on a small source tree of its
own: what counts as a default that does nothing, what counts as the
program installing a service, and what only a test does.

Usage: test_check_services.py [checkout] (default: two folders up).
"""

import subprocess
import sys
import tempfile
import textwrap
from pathlib import Path

RACINE = Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
SCRIPT = RACINE / "scripts" / "check-services.py"

MAIN = """
int LancerApplication();
int main() { return LancerApplication(); }
"""

# One service of each kind; a case adds how (and whether) it is installed.
SERVICE = """
#include "foundation/service.h"
TService<bool()>& ServiceEssai()
{{
    static TService<bool()> service{defaut};
    return service;
}}
bool Essayer() {{ return ServiceEssai().Appeler(); }}
"""


def lancer(fichiers):
    with tempfile.TemporaryDirectory() as dossier:
        racine = Path(dossier)
        for chemin, texte in {"src/app/main.cpp": MAIN, **fichiers}.items():
            f = racine / chemin
            f.parent.mkdir(parents=True, exist_ok=True)
            f.write_text(textwrap.dedent(texte), encoding="utf-8")
        r = subprocess.run([sys.executable, str(SCRIPT), str(racine)], capture_output=True, text=True)
        return r.returncode, r.stdout + r.stderr


def service(defaut=""):
    return SERVICE.format(defaut=f"({defaut})" if defaut else "")


def demarrage(corps, autres=""):
    return f"""
{autres}
int LancerApplication()
{{
    {corps}
    return 0;
}}
"""


INSTALLER = """
void InstallerEssai() { ServiceEssai().Installer([] { return true; }); }
"""

# (name, files, expected exit code)
CAS = [
    ("no default, installed at start-up through a helper",
     {"src/a/s.cpp": service() + INSTALLER, "src/shell/app.cpp": demarrage("InstallerEssai();")}, 0),
    ("no default, the helper called by tests only",
     {"src/a/s.cpp": service() + INSTALLER, "src/shell/app.cpp": demarrage(""),
      "tests/t.cpp": "void T() { InstallerEssai(); }"}, 1),
    ("no default, installed by a test only",
     {"src/a/s.cpp": service(), "src/shell/app.cpp": demarrage(""),
      "tests/t.cpp": "void T() { TGardeService g(ServiceEssai(), [] { return true; }); }"}, 1),
    ("an empty lambda", {"src/a/s.cpp": service("[] {}"), "src/shell/app.cpp": demarrage("")}, 1),
    ("a lambda returning a constant",
     {"src/a/s.cpp": service("[]() -> bool { return false; }"), "src/shell/app.cpp": demarrage("")}, 1),
    ("a lambda returning a default-built value",
     {"src/a/s.cpp": service("[] { return QString(); }"), "src/shell/app.cpp": demarrage("")}, 1),
    ("a lambda calling a function", {"src/a/s.cpp": service("[] { return QDateTime::currentDateTime(); }"),
                                     "src/shell/app.cpp": demarrage("")}, 0),
    ("a named function that does nothing",
     {"src/a/s.cpp": "namespace { bool Rien() { return false; } }\n" + service("Rien"),
      "src/shell/app.cpp": demarrage("")}, 1),
    ("a named function that works",
     {"src/a/s.cpp": "namespace { bool Oui() { return Demander(); } }\n" + service("Oui"),
      "src/shell/app.cpp": demarrage("")}, 0),
    ("putting the default back is no installation",
     {"src/a/s.cpp": service() + "void Oublier() { ServiceEssai().Installer(nullptr); }",
      "src/shell/app.cpp": demarrage("Oublier();")}, 1),
    ("installed by the constructor of a window the start-up makes",
     {"src/a/s.cpp": service(),
      "src/shell/mdi.h": "class TMDI { public: TMDI(); ~TMDI(); };",
      "src/shell/mdi.cpp": """
          TMDI::TMDI() { ServiceEssai().Installer([this] { return Ouvert(); }); }
          TMDI::~TMDI() { ServiceEssai().Installer(nullptr); }
      """,
      "src/shell/app.cpp": demarrage("auto m = std::make_unique<TMDI>();")}, 0),
    ("installed by a constructor nobody calls but tests (a guard of src/)",
     {"src/a/s.cpp": service(),
      "src/a/garde.h": """
          class TGardeEssai
          {
          public:
              TGardeEssai();
              TGardeEssai(const TGardeEssai&) = delete;
          private:
              TGardeService<bool()> FGarde;
          };
      """,
      "src/a/garde.cpp": "TGardeEssai::TGardeEssai() : FGarde(ServiceEssai(), [] { return true; }) {}",
      "src/shell/app.cpp": demarrage(""),
      "tests/t.cpp": "void T() { TGardeEssai g; }"}, 1),
    ("installed through a reference to the service",
     {"src/a/s.cpp": service(),
      "src/shell/app.cpp": demarrage("auto& s = ServiceEssai();\n    s.Installer([] { return true; });")}, 0),
    ("installed from a handler of a command table",
     {"src/a/s.cpp": service() + INSTALLER,
      "src/shell/commandes.cpp": """
          namespace {
          const TCommande Lignes[] = {
              {u"Essai", [](TMDI& m) { InstallerEssai(); }},
          };
          }
          const TCommande* Commandes() { return Lignes; }
      """,
      "src/shell/app.cpp": demarrage("Commandes();")}, 0),
]


def main() -> int:
    echecs = 0
    for nom, fichiers, attendu in CAS:
        code, sortie = lancer(fichiers)
        ok = code == attendu and (attendu == 0 or "ServiceEssai" in sortie)
        print(("ok    " if ok else "ECHEC ") + nom)
        if not ok:
            echecs += 1
            print(f"  exit {code}, expected {attendu}:\n" + textwrap.indent(sortie, "  "))
    # The platform's limit is named, and does not fail.
    code, sortie = lancer({
        "src/a/s.cpp": """
            TService<quintptr(const QString&)>& ServiceChercheurProgramme()
            {
                static TService<quintptr(const QString&)> service([](const QString&) -> quintptr { return 0; });
                return service;
            }
        """,
        "src/shell/app.cpp": demarrage(""),
    })
    ok = code == 0 and "ServiceChercheurProgramme: a platform limit" in sortie
    print(("ok    " if ok else "ECHEC ") + "the finder of running programs, a platform limit")
    if not ok:
        echecs += 1
        print(textwrap.indent(sortie, "  "))
    print(f"{len(CAS) + 1 - echecs} of {len(CAS) + 1} cases as expected")
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
