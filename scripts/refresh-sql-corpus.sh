#!/usr/bin/env bash
# Rewrites the corpus of statements (tests/platform/db/sql/engine_statements.sql and
# local_statements.sql) from what the application tests on the file recorded in build/sql-corpus/
# while they last ran: the forms they ran that it lacks are added, the forms none of them ran are
# dropped, the rest is left as it is. It needs a complete run of both legs on the file, e.g.
#   (cd build && ctest -R '^(coma|punto)\.' -j "$(nproc)")
#   bash scripts/refresh-sql-corpus.sh
# With --partial it only adds what a partial run recorded.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TALLIVAR_BUILD:-build}
if [ ! -x "$build/tests/tv_sql_corpus" ]; then
  echo "refresh-sql-corpus: falta $build/tests/tv_sql_corpus (bash scripts/build.sh)" >&2
  exit 2
fi
exec "$build/tests/tv_sql_corpus" write "$build/sql-corpus" tests/platform/db/sql "$build/tests/sql_corpus_tests.txt" "$@"
