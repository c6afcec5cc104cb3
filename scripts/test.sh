#!/usr/bin/env bash
# Builds everything (benchmarks included) and runs every test, beside a throwaway PostgreSQL
# cluster for the tests that keep their books on a server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --server
bash scripts/build.sh
cd build
# With no run of its own yet, CTest starts from the times kept in the repository, so the longest
# tests start first instead of last.
mkdir -p Testing/Temporary
[ -s Testing/Temporary/CTestCostData.txt ] || cp ../tests/tiempos-ctest.txt Testing/Temporary/CTestCostData.txt
# One test a core: the killed-closing sweeps compute all the time, and more jobs than cores
# stretch them towards the timeout.
rc=0
bash ../scripts/with-pg.sh ctest --no-tests=error --output-on-failure --timeout 900 -j "$(nproc)" || rc=$?
bash ../scripts/tiempos.sh 15 build || true
exit $rc
