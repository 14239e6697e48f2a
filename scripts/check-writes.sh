#!/usr/bin/env bash
# Finds writes to files that go around the program's checked write
# (src/foundation/fichieratomique.h: EcrireFichierAtomique, TFichierNeuf):
# there, every write, flush, sync and rename is checked and the old file stays
# whole on failure. Anything else that writes a file is listed below with the
# reason it may; a new one fails this check.
set -u
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2

# Writers that may: "file|what the line holds (extended regex)", each with why.
autorises=(
  # The checked write itself.
  "src/foundation/fichieratomique.cpp|."
  # The file operations' copy: its own copy beside the target, each write,
  # the fsync and the close checked, then a rename (mkostemp, O_NOFOLLOW).
  "src/foundation/shfileop.cpp|::write\\(|mkostemp"
  # The downloaded archive: each piece written unbuffered and checked as it
  # comes; the archive is checked whole (entries, CRC) before use.
  "src/shell/miseajour.cpp|f\\.open\\(QIODevice::WriteOnly \\| QIODevice::Truncate \\| QIODevice::Unbuffered\\)"
  # Archives: libzip writes a temporary file and renames it at zip_close,
  # whose failure is checked.
  "src/shell/archivezip.cpp|zip_open\\("
  # The document locks: a lock file of the program's own in the user's
  # private folder, opened to hold its lock (O_NOFOLLOW); the holder's pid
  # and the document's name written in it only inform.
  "src/foundation/verroudocument.cpp|O_RDWR \\| O_CREAT \\| O_NOFOLLOW"
  # The journal's print: the name only tells the print dialog which PDF file
  # to propose; the PDF is made in memory and written by the checked write.
  "src/dialogs/impressionjournal.cpp|APrinter\\.setOutputFileName\\("
)

autorise() {
  local fichier="$1" ligne="$2" entree
  for entree in "${autorises[@]}"; do
    [ "$fichier" = "${entree%%|*}" ] || continue
    [[ "$ligne" =~ ${entree#*|} ]] && return 0
  done
  return 1
}

# A device opened for writing in memory (a QBuffer) writes no file.
tampon() {
  local fichier="$1" variable="$2" entete="${1%.cpp}.h"
  grep -qE "QBuffer[[:space:]]+$variable\\b" "$fichier" 2>/dev/null && return 0
  [ -f "$entete" ] && grep -qE "QBuffer[[:space:]]+$variable\\b" "$entete" && return 0
  return 1
}

motif='QSaveFile|\.open\([^)]*(WriteOnly|ReadWrite|Append)|std::ofstream|std::fstream|fopen\(|::write\(|O_WRONLY|O_RDWR|O_CREAT|mkostemp|QFile::copy|QTextDocumentWriter|QPdfWriter>?\(([^&)]|$)|QPdfWriter [A-Za-z_]+\(([^&)]|$)|setOutputFileName|QSettings|zip_open\([^)]*ZIP_CREATE|\.save\([^,)]*(ichier|Nom|nom|path|Path|chemin|Chemin)[^,)]*[,)]'
vues=0
trouves=""
while IFS= read -r trouve; do
  fichier="${trouve%%:*}"
  reste="${trouve#*:}"
  numero="${reste%%:*}"
  ligne="${reste#*:}"
  vues=$((vues + 1))
  # Comments speak of writes without making any.
  [[ "$ligne" =~ ^[[:space:]]*// ]] && continue
  autorise "$fichier" "$ligne" && continue
  if [[ "$ligne" =~ ([A-Za-z_][A-Za-z_0-9]*)(\.|->)open\( ]] && tampon "$fichier" "${BASH_REMATCH[1]}"; then
    continue
  fi
  trouves+="$fichier:$numero:$ligne"$'\n'
done < <(grep -rnE --include='*.h' --include='*.cpp' "$motif" src)

# The patterns must still find the checked write itself: a wrong root or a
# broken pattern must not pass.
if [ "$vues" -eq 0 ]; then
  echo "writes: no write found under $(pwd)/src"
  exit 2
fi
if [ -n "$trouves" ]; then
  echo "Files written around the checked write (foundation/fichieratomique.h):"
  printf '%s' "$trouves"
  echo "writes: failed"
  exit 1
fi
echo "writes: passed"
