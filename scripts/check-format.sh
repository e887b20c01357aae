#!/bin/sh
# Fails, naming each file and line, where a source differs from what clang-format makes of it.
# Usage: check-format.sh [CLANG_FORMAT]   (run from anywhere; `make format` mends the tree)
set -e
cd "$(dirname "$0")/.."
CLANG_FORMAT=${1:-clang-format-14}
dirs=""
for d in platform engine backends sandbox level play frame menus services app tools tests bench; do
    [ -d "$d" ] && dirs="$dirs $d"
done
find $dirs \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 "$CLANG_FORMAT" --dry-run -Werror
