#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the program need,
# and only those that are missing.
set -euo pipefail

PAQUETS=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev qt6-translations-l10n
  libxlsxwriter-dev  # spreadsheet exports
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fontconfig xvfb xauth
  libxcb1-dev  # the journal made transient for another window in place; the tests read the window manager's records
  libxcb-xtest0-dev  # the window tests press and click as the X server gets it from a mouse and a keyboard (XTEST)
  openbox  # the tests' window manager
  icewm  # the second window manager the window tests run under (DRAVOLIN_WM=icewm)
  x11-utils  # xmessage: another program on the tests' display
  python3-fonttools  # the build makes the symbol fonts from Liberation Sans (scripts/faire-polices.py)
  python3 python3-openpyxl  # the tests read the exported spreadsheets back
  ngspice
  xdg-utils  # the desktop's tools the program starts: xdg-open, xdg-mime, xdg-desktop-menu, xdg-email
  libcurl4-openssl-dev libzip-dev qtkeychain-qt6-dev
  python3-aiosmtpd openssl
  libcups2-dev  # the printer's device URI
  libqpdf-dev  # PDF files: document information and encryption
  poppler-utils  # the printing tests read the PDF jobs back (pdfinfo, pdftotext, pdftoppm)
  clang-format  # the layout check of the sources (scripts/check-format.sh)
  acl  # setfacl: the tests give files access lists that a save must keep
)

manquants=()
for p in "${PAQUETS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$p")
  fi
done

if [ ${#manquants[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

# A fresh machine often updates itself at its first boot: while another
# package tool holds apt's or dpkg's lock, apt-get waits for it (up to
# ATTENTE_VERROU seconds in all, 30 minutes unless set) instead of failing.
ATTENTE_VERROU="${ATTENTE_VERROU:-1800}"
fin_attente=$((SECONDS + ATTENTE_VERROU))
apt_get() {
  local sortie statut
  sortie="$(mktemp)"
  while true; do
    set +e
    $SUDO env LANGUAGE= LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=60 "$@" 2>&1 | tee "$sortie"
    statut=${PIPESTATUS[0]}
    set -e
    if [ "$statut" -eq 0 ]; then
      rm -f "$sortie"
      return 0
    fi
    if ! grep -qE "Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock (the )?(administration )?directory" "$sortie" \
      || [ "$SECONDS" -ge "$fin_attente" ]; then
      rm -f "$sortie"
      return "$statut"
    fi
    echo "Un autre outil de paquets tient le verrou d'apt: nouvel essai dans 5 s."
    sleep 5
  done
}

echo "Installation des paquets manquants: ${manquants[*]}"
apt_get update
apt_get install -y --no-install-recommends "${manquants[@]}"
