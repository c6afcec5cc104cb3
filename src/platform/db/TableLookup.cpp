#include "platform/db/TableLookup.h"

#include "platform/db/Engine.h"

namespace tv::db {

bool TableExistsNow(Connection& conn, const std::string& table) {
  // SQLite's own catalogue; names compare without case, as the engine resolves them.
  Stmt st = conn.Prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND lower(name)=lower(?1)");
  st.Bind(1, Cell::String(table));
  return st.Step();
}

}  // namespace tv::db
