#!/usr/bin/env bash
# Builds everything (benchmarks included) and runs every test, beside a throwaway PostgreSQL
# cluster for the tests that keep their books on a server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --server
bash scripts/build.sh
cd build
bash ../scripts/with-pg.sh ctest --no-tests=error --output-on-failure --timeout 600 -j "$(nproc)"
