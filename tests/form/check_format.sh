#!/usr/bin/env bash
# Fails when a C++ file of the tree drifts from .clang-format, naming the lines.
set -euo pipefail
cd "$1"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' 2>/dev/null || find src tests bench fuzz -name '*.cpp' -o -name '*.h')
clang-format --dry-run --Werror "${files[@]}"
