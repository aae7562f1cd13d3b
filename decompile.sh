#!/usr/bin/env bash
# Usage: ./decompile.sh BASE a/b/C.class
# Installs what is missing, builds the library and prints the decompiled class.
set -euo pipefail
cd "$(dirname "$0")"
if [ $# -ne 2 ]; then
  echo "usage: $0 BASE a/b/C.class" >&2
  exit 2
fi
./scripts/setup.sh
echo "decompile.sh: decompiling is not available yet: the library has no JNI entry so far." >&2
exit 1
