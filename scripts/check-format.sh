#!/usr/bin/env bash
# Checks that the C++ sources (src/, tests/, bench/, fuzz/) are laid out as
# .clang-format says: clang-format --dry-run names every line it would
# change. Mend with: clang-format -i <file>.
set -u
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2

formateur="${CLANG_FORMAT:-clang-format}"
if ! command -v "$formateur" >/dev/null; then
  echo "format: $formateur not found (scripts/install-deps.sh installs clang-format)"
  exit 2
fi

mapfile -d '' fichiers < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ "${#fichiers[@]}" -eq 0 ]; then
  echo "format: no source file under $(pwd)"
  exit 2
fi

sortie=$(printf '%s\0' "${fichiers[@]}" | xargs -0 -n 40 -P 4 "$formateur" --dry-run --style=file 2>&1)
ecarts=$(printf '%s\n' "$sortie" | grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error):' | cut -d: -f1 | sort -u)
if [ -n "$ecarts" ]; then
  printf '%s\n' "$sortie"
  echo "format: these files differ from .clang-format (mend with clang-format -i):"
  printf '  %s\n' $ecarts
  exit 1
fi
echo "format: ${#fichiers[@]} files as .clang-format says"
