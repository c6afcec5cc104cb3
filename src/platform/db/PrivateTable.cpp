#include "platform/db/PrivateTable.h"

#include "platform/db/Engine.h"

namespace tv::db {

bool UsePrivateTable(const AnsiString& databaseName, const std::string& table) {
  auto conn = ConnectionFor(databaseName);
  std::string bare = BareTableName(table);
  std::string lower = Lower(bare);
  EngineLink& link = conn->Link();
  if (link.HasPrivateTable(lower)) {
    conn->NotePrivateTable(lower);
    return true;
  }
  if (!link.HasTable(lower) || !link.MakePrivateTable(lower)) return false;
  conn->NotePrivateTable(lower);
  // The seat's table now answers for the name: cursors and cached layouts start again.
  conn->SchemaChanged();
  conn->TouchAll();
  return true;
}

}  // namespace tv::db
