#!/usr/bin/env python3
"""The two commands of the README, run as a user runs them, with the tools
they call replaced by small stand-ins on PATH:
- run.sh hands the program the document the user named, whatever folder the
  command was typed in;
- scripts/install-deps.sh waits while another package tool holds apt's lock
  (a fresh machine updating itself at its first boot), and stops on any other
  failure.

Usage: test_commandes.py [checkout] (default: two folders up).
"""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import textwrap
from pathlib import Path

RACINE = Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]

echecs = []


def verifier(condition, message):
    if not condition:
        echecs.append(message)
        print("ÉCHEC:", message)


def executable(chemin, texte):
    chemin.parent.mkdir(parents=True, exist_ok=True)
    chemin.write_text("#!/usr/bin/env bash\n" + textwrap.dedent(texte))
    chemin.chmod(chemin.stat().st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)


def environnement(outils):
    env = dict(os.environ)
    env["PATH"] = f"{outils}:{env['PATH']}"
    return env


def run_sh():
    """run.sh, called by a path from another folder, with a relative document."""
    with tempfile.TemporaryDirectory() as dossier:
        d = Path(dossier)
        depot = d / "depot"
        depot.mkdir()
        shutil.copy(RACINE / "run.sh", depot / "run.sh")
        executable(depot / "scripts" / "install-deps.sh", "exit 0\n")
        # The built program says what it was given and where it runs.
        executable(depot / "build" / "release" / "src" / "app" / "dravolin",
                   'printf "%s\\n" "$PWD" "$@" > "$RAPPORT"\n')
        outils = d / "outils"
        executable(outils / "cmake", "exit 0\n")
        plans = d / "plans"
        plans.mkdir()
        (plans / "x.dv5").write_text("<< Schéma Dravolin >>\r\n")
        travail = d / "travail"
        travail.mkdir()
        rapport = d / "rapport"
        for arguments, attendu in [
            (["../plans/x.dv5"], [str(travail / "../plans/x.dv5")]),
            ([str(plans / "x.dv5")], [str(plans / "x.dv5")]),
            (["-ostrune", "../plans/x.dv5"], ["-ostrune", str(travail / "../plans/x.dv5")]),
            (["../plans/x.dv5", "-ostrune", "-n", "5"], [str(travail / "../plans/x.dv5"), "-ostrune", "-n", "5"]),
            ([], []),
        ]:
            env = environnement(outils)
            env["RAPPORT"] = str(rapport)
            r = subprocess.run(["../depot/run.sh", *arguments], cwd=travail, env=env,
                               capture_output=True, text=True)
            verifier(r.returncode == 0, f"run.sh {arguments}: exit {r.returncode}: {r.stderr}")
            lignes = rapport.read_text().splitlines() if rapport.exists() else []
            verifier(lignes[1:] == attendu, f"run.sh {arguments}: the program got {lignes[1:]}, not {attendu}")
            for a in lignes[1:]:
                if a.endswith(".dv5"):
                    verifier(Path(a).resolve() == (plans / "x.dv5").resolve(),
                             f"run.sh {arguments}: {a} is not the document the user named")


def install_deps():
    """install-deps.sh with one package missing and apt's lock held for a while."""
    with tempfile.TemporaryDirectory() as dossier:
        d = Path(dossier)
        outils = d / "outils"
        # Every package installed but ngspice.
        executable(outils / "dpkg-query", """
            for a in "$@"; do p="$a"; done
            [ "$p" = ngspice ] && exit 1
            printf "install ok installed"
        """)
        executable(outils / "sudo", 'exec "$@"\n')
        # apt-get: each call is noted; while the file $VERROU holds a number
        # above 0, the call fails as apt does when another tool holds its lock,
        # and the number goes down by one.
        executable(outils / "apt-get", """
            echo "$*" >> "$APPELS"
            n=$(cat "$VERROU" 2>/dev/null || echo 0)
            if [ "$n" = autre ]; then
              echo "E: Unable to locate package ngspice" >&2; exit 100
            fi
            if [ "$n" -gt 0 ]; then
              echo $((n - 1)) > "$VERROU"
              echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
              echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
              exit 100
            fi
            exit 0
        """)
        for cas, verrou, attente, code_attendu, appels_attendus in [
            ("the lock let go after two tries", "2", "600", 0, 4),
            ("the lock held past the wait", "1000", "1", 100, None),
            ("another failure", "autre", "600", 100, 1),
        ]:
            appels = d / "appels"
            appels.unlink(missing_ok=True)
            (d / "verrou").write_text(verrou)
            env = environnement(outils)
            env.update(APPELS=str(appels), VERROU=str(d / "verrou"), ATTENTE_VERROU=attente)
            r = subprocess.run([str(RACINE / "scripts" / "install-deps.sh")], env=env, capture_output=True,
                               text=True, timeout=300)
            faits = appels.read_text().splitlines() if appels.exists() else []
            verifier(r.returncode == code_attendu,
                     f"install-deps.sh, {cas}: exit {r.returncode}, not {code_attendu}: {r.stdout}{r.stderr}")
            if appels_attendus is not None:
                verifier(len(faits) == appels_attendus, f"install-deps.sh, {cas}: apt-get called {faits}")
            verifier(all("DPkg::Lock::Timeout" in f for f in faits),
                     f"install-deps.sh, {cas}: apt-get not told to wait for dpkg's lock: {faits}")
            if code_attendu == 0:
                verifier(faits and "install" in faits[-1] and "ngspice" in faits[-1],
                         f"install-deps.sh, {cas}: the missing package was not installed: {faits}")


run_sh()
install_deps()
sys.exit(1 if echecs else 0)
