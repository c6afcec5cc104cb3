#pragma once
// Reaching a books' server before any books are open: the password file every server
// connection reads, the parts of a connection string, trying a server and listing the
// schemas of its database. libpq stays inside pg/*.cpp.
#include <string>
#include <vector>

namespace tv::db {

// libpq's password file (pgpass format: host:port:database:user:password) that every server
// connection reads, unless its connection string names one itself. Only a file that exists is
// named, so a user's own ~/.pgpass keeps working until the program writes one. "" for none.
void SetPasswordFile(const std::string& path);
std::string PasswordFile();

// Keeps `password` in the password file for the server, port, database and user of `conninfo`
// (a libpq connection string; what it leaves out takes libpq's defaults). The file is made
// readable by its owner alone (0600), written aside and renamed over the old one; an entry for
// the same server, port, database and user is replaced. Throws EDBEngineError
// (DBIERR_WRITEERR) when the file cannot be written, DBIERR_OPENFAILED when no file is set.
void StoreServerPassword(const std::string& conninfo, const std::string& password);
// Takes out of the password file the entry for what `conninfo` names (nothing when it has none).
void ForgetServerPassword(const std::string& conninfo);
// Whether two connection strings enter the same server, port and database as the same user
// (one entry of the password file serves both).
bool SameServerLogin(const std::string& a, const std::string& b);

// The program's user, in the name every server session gives itself ("tallivar <computer>
// <user>"), so a technician can tell which seat holds a lock. Open sessions take it before
// their next statement outside a transaction.
void SetProgramUser(const std::string& user);

// What a connection string names, as written ("" for what it leaves to libpq's defaults).
struct ServerAddress {
  std::string host, port, dbname, user;
};
// Throws EDBEngineError (DBIERR_OPENFAILED) when libpq cannot read the text.
ServerAddress ServerAddressOf(const std::string& conninfo);
// A connection string for those parts (quoted as libpq reads them); none is left out, the port
// "5432" when none is given.
std::string ServerConninfo(const ServerAddress& a);
// The same connection string without its password (handed to `password` when it had one).
std::string ConninfoWithoutPassword(const std::string& conninfo, std::string* password = nullptr);

// Connects to the database of `conninfo` with `password` ("" for the password file's), and
// returns the schemas that hold every one of `tables` (lower case), in name order. A failed
// connection raises EDBEngineError whose code says why: DBIERR_NOSERVER (no answer, refused,
// unknown host), DBIERR_SERVERLOGIN (user or password refused), DBIERR_NODATABASE.
std::vector<std::string> ServerSchemasWith(const std::string& conninfo, const std::string& password,
                                           const std::vector<std::string>& tables);

}  // namespace tv::db
