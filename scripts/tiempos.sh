#!/usr/bin/env bash
# Lo que cuesta la suite: los segundos de la última corrida de cada prueba (lo que CTest anota en
# build/Testing/Temporary/CTestCostData.txt), sumados por tramo, y las más pesadas.
#   bash scripts/tiempos.sh [cuántas pesadas, 25 por omisión] [carpeta de compilación]
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-25}
build=${2:-build}
costes="$build/Testing/Temporary/CTestCostData.txt"
if [ ! -s "$costes" ]; then
  echo "tiempos: no hay $costes: corra antes las pruebas (bash scripts/test.sh)" >&2
  exit 1
fi
# Una línea por prueba, "nombre corridas segundos", hasta la raya de las que fallaron.
awk '/^---/ {exit} NF == 3 {print $1, $3}' "$costes" >"${TMPDIR:-/tmp}/tv_tiempos.$$"
trap 'rm -f "${TMPDIR:-/tmp}/tv_tiempos.$$"' EXIT
echo "Por tramo:            pruebas   segundos"
awk '{
  split($1, p, ".");
  tramo = p[1];
  if (tramo == "test_gui") tramo = "escritorio-" p[2];
  n[tramo]++; s[tramo] += $2
} END { for (t in s) printf "  %-20s %8d %10.1f\n", t, n[t], s[t] }' "${TMPDIR:-/tmp}/tv_tiempos.$$" | sort -k3 -rn
awk '{ s += $2 } END { printf "  %-20s %8d %10.1f\n", "total", NR, s }' "${TMPDIR:-/tmp}/tv_tiempos.$$"
echo
echo "Las $n más pesadas (segundos):"
sort -k2 -rn "${TMPDIR:-/tmp}/tv_tiempos.$$" | head -n "$n" | awk '{printf "  %8.1f  %s\n", $2, $1}'
