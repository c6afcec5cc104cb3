#pragma once
// A record of the statement texts a process prepares, for the test suite's corpus of statements
// (TALLIVAR_SQL_CORPUS names the folder; without it nothing is recorded and each call costs one
// branch). Each process writes its own file there: a first record naming the process's
// arguments, then each distinct statement once, whitespace normalised, parameters as written.
#include <string>
#include <string_view>
#include <vector>

namespace tv::db::statement_log {

bool On();

// Local SQL as the application wrote it, with the statements it became on SQLite (those are
// not engine SQL when they reach the connection afterwards).
void RecordLocal(std::string_view localSql, const std::vector<std::string>& translated);
// A statement prepared on a connection as written in SQLite's dialect.
void RecordEngine(std::string_view sql);

inline void Local(std::string_view localSql, const std::vector<std::string>& translated) {
  if (On()) RecordLocal(localSql, translated);
}
inline void Engine(std::string_view sql) {
  if (On()) RecordEngine(sql);
}

// The text on one line: runs of whitespace and "--" comments outside quotes become one space,
// none at either end.
std::string Normalized(std::string_view sql);
// What two runs of the same statement share: Normalized, lower case outside quotes, every
// string and number literal masked (dates, keys and work-file names vary from run to run), and
// repeated items of a list (rows of a VALUES, members of an IN) once.
std::string Shape(std::string_view sql);

}  // namespace tv::db::statement_log
