#!/usr/bin/env bash
# Runs one benchmark binary once over small generated books: every case must finish without an
# error. The figures are not looked at; the benchmarks measure them at full size, by hand.
#   benchmark_humo.sh <binary> [xvfb wrapper]
set -euo pipefail
bin=$1
wrapper=${2:-}
dir=$(mktemp -d /tmp/tv_bench_humo.XXXXXX)
trap 'rm -rf "$dir"' EXIT
export TALLIVAR_BENCH_ESCALA=100 TALLIVAR_BENCH_BOOKS="$dir/libros" TMPDIR="$dir"
# The server cases run on the test command's throwaway server, when there is one.
if [ -n "${TALLIVAR_TEST_PG:-}" ]; then export TALLIVAR_BENCH_PG="$TALLIVAR_TEST_PG"; fi
out="$dir/salida.txt"
rc=0
$wrapper "$bin" --benchmark_min_time=0.000001 --benchmark_color=false >"$out" 2>&1 || rc=$?
cat "$out"
if [ $rc -ne 0 ]; then echo "benchmark_humo: $bin exited with $rc" >&2; exit 1; fi
if grep -q "ERROR OCCURRED" "$out"; then echo "benchmark_humo: a case of $bin failed" >&2; exit 1; fi
