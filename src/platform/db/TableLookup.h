#pragma once
// Whether a table exists right now, read from the database itself rather than from the
// connection's cached names (another connection may have created it since).
#include <string>

namespace tv::db {

class Connection;

bool TableExistsNow(Connection& conn, const std::string& table);

}  // namespace tv::db
