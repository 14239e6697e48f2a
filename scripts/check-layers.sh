#!/usr/bin/env bash
# Fails when a core source file (foundation outside ui/, model, schematic)
# includes a widget or printing header.
set -u
root="${1:-$(dirname "$0")/..}"
cd "$root/src" || exit 2
hits=$( { find foundation -path foundation/ui -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print; \
          find model schematic -type f \( -name '*.h' -o -name '*.cpp' \); } \
        | xargs -r grep -n -E '#\s*include\s*[<"](QtWidgets|QtPrintSupport|QWidget|QPrinter|QPrintDialog|QApplication|QMessageBox|QDialog)' )
if [ -n "$hits" ]; then
  echo "Core layers must not include widget or printing headers:"
  echo "$hits"
  exit 1
fi
echo "layers: 1 passed, 0 failed"
exit 0
