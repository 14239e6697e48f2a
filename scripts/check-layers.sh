#!/usr/bin/env bash
# Checks the layering of our libraries (DESIGN.md, "Layers and folders"):
#  1. an include goes only down, never up or sideways: a file of a library
#     (src/<library>, or its tests under tests/<library>) includes headers of
#     that library and of the libraries it may use, nothing else of ours;
#  2. the core (foundation outside ui/, model, schematic) includes no widget
#     or printing header, so documents load, nets trace and files are written
#     without a window.
# An include is resolved as the compiler does: a quoted name first beside the
# including file, then against the include folders src/ and tests/.
set -u
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2

# What each library may include, itself counted.
declare -A permis=(
  [foundation]="foundation"
  [foundation/ui]="foundation foundation/ui"
  [model]="foundation model"
  [schematic]="foundation model schematic"
  [editor]="foundation foundation/ui model schematic editor"
  [dialogs]="foundation foundation/ui model schematic editor dialogs"
  [shell]="foundation foundation/ui model schematic editor dialogs shell"
  [app]="foundation foundation/ui model schematic editor dialogs shell app"
)

# Sets LIB to the library of a path relative to the root; empty for anything
# else (Qt, the test support, generated files). No subshells: the check walks
# every include of the tree.
bibliotheque() {
  LIB=""
  case "$1" in
    src/foundation/ui/*|tests/foundation_ui/*) LIB="foundation/ui" ;;
    src/*/*|tests/*/*)
      local reste="${1#*/}"
      reste="${reste%%/*}"
      [ -n "${permis[$reste]+x}" ] && LIB="$reste" ;;
  esac
}

# Sets CHEMIN to the path without "." and ".." segments.
normaliser() {
  local IFS=/ segment
  local -a pile=()
  for segment in $1; do
    case "$segment" in
      ''|.) ;;
      ..) [ ${#pile[@]} -gt 0 ] && unset 'pile[-1]' ;;
      *) pile+=("$segment") ;;
    esac
  done
  CHEMIN="${pile[*]}"
}

# Sets CIBLE to the file an include of `fichier` names, relative to the root,
# or to nothing when it is not one of our files. A missing header whose name
# starts with one of our folders still counts as that folder's.
resoudre() {
  local fichier="$1" nom="$2" guillemets="$3" c
  CIBLE=""
  local -a candidats=()
  [ "$guillemets" = '"' ] && candidats+=("${fichier%/*}/$nom")
  candidats+=("src/$nom" "tests/$nom")
  for c in "${candidats[@]}"; do
    if [ -f "$c" ]; then
      normaliser "$c"
      CIBLE="$CHEMIN"
      return
    fi
  done
  bibliotheque "src/$nom"
  [ -n "$LIB" ] && CIBLE="src/$nom"
}

motif_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
remontees=""
vues=0
while IFS= read -r ligne; do
  fichier="${ligne%%:*}"
  reste="${ligne#*:}"
  numero="${reste%%:*}"
  directive="${reste#*:}"
  [[ "$directive" =~ $motif_include ]] || continue
  delim="${BASH_REMATCH[1]}"
  nom="${BASH_REMATCH[2]}"
  bibliotheque "$fichier"
  source_lib="$LIB"
  [ -n "$source_lib" ] || continue
  vues=$((vues + 1))
  resoudre "$fichier" "$nom" "$delim"
  [ -n "$CIBLE" ] || continue
  bibliotheque "$CIBLE"
  cible_lib="$LIB"
  [ -n "$cible_lib" ] || continue
  case " ${permis[$source_lib]} " in
    *" $cible_lib "*) ;;
    *) remontees+="$fichier:$numero: includes $nom ($source_lib may not use $cible_lib)"$'\n' ;;
  esac
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' src tests)

# A walk that saw nothing checked nothing: a wrong root must not pass.
if [ "$vues" -eq 0 ]; then
  echo "layers: no include found under $(pwd)/src and tests"
  exit 2
fi

echecs=0
if [ -n "$remontees" ]; then
  echo "An include goes up or sideways between our libraries:"
  printf '%s' "$remontees"
  echecs=$((echecs + 1))
fi

widgets=$( { find src/foundation -path src/foundation/ui -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print; \
             find src/model src/schematic -type f \( -name '*.h' -o -name '*.cpp' \); } \
           | xargs -r grep -n -E '#\s*include\s*[<"](QtWidgets|QtPrintSupport|QWidget|QPrinter|QPrintDialog|QApplication|QMessageBox|QDialog)' )
if [ -n "$widgets" ]; then
  echo "Core layers must not include widget or printing headers:"
  echo "$widgets"
  echecs=$((echecs + 1))
fi

echo "layers: $((2 - echecs)) passed, $echecs failed"
[ "$echecs" -eq 0 ]
