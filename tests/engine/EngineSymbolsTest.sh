#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The engine calls no logarithm, exponential, sine, cosine or power from the
# maths library: those round differently by CPU and C library, and the
# engine takes every such value from its correctly rounded tables. Lists the
# undefined symbols of the engine's static library and fails on any of them.
# usage: EngineSymbolsTest.sh LIBRARY NM
set -euo pipefail
library=$1
nm=$2

undefined=$("$nm" --undefined-only --format=posix "$library" | awk '{ print $1 }' | sort -u)
if [[ -z $undefined ]]; then
    echo "no undefined symbols read from $library: the check would prove nothing"
    exit 1
fi
# Plain, float and long double forms, glibc's versioned and finite-math
# names, and the combined sincos.
forbidden='^(__)?(log|log2|log10|log1p|exp|exp2|exp10|expm1|pow|sin|cos|tan|sincos)(f|l)?(_finite)?(@.*)?$'
if found=$(grep -E "$forbidden" <<<"$undefined"); then
    echo "the engine calls the maths library's transcendental functions:"
    echo "$found"
    exit 1
fi
echo "$(wc -l <<<"$undefined") undefined symbols, none of them a transcendental function"
