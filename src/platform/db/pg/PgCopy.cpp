// A new set of books made from another on the same server database: a new schema with the
// same tables, identities, indexes and triggers, built inside the caller's open transaction so
// it exists whole at the commit or not at all.
#include <string>
#include <vector>

#include "platform/db/Catalog.h"
#include "platform/db/Engine.h"
#include "platform/db/pg/PgInternal.h"
#include "platform/db/pg/PgLink.h"

namespace tv::db::pg {

namespace {

std::vector<std::vector<std::string>> Read(Connection& c, const std::string& sql, const std::vector<std::string>& params) {
  Stmt st = c.PrepareNative(sql);
  for (size_t i = 0; i < params.size(); ++i) st.Bind(static_cast<int>(i + 1), Cell::String(params[i]));
  std::vector<std::vector<std::string>> rows;
  while (st.Step()) {
    std::vector<std::string> row;
    for (int i = 0; i < st.ColumnCount(); ++i) row.push_back(st.Column(i).IsNull() ? "" : st.Column(i).s);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

bool SchemaExists(Connection& any, const std::string& schema) {
  return !Read(any, "select 1 from pg_namespace where nspname = $1", {schema}).empty();
}

void CopyBooksToSchema(Connection& src, const std::string& schema,
                       const std::function<bool(const std::string& table)>& keepRows,
                       const std::function<void(Connection& dest)>& fill) {
  if (!src.InTransaction()) ThrowEngine(DBIERR_NOTSUPPORTED, "CopyBooksToSchema outside a transaction");
  const std::string from = ParseServerLocation(src.Folder()).schema;
  const std::string o = QuoteIdent(from), n = QuoteIdent(schema);
  // the same schema a first connection makes (see Session::CreateSchema)
  src.ExecNative("create schema " + n);
  src.ExecNative("create collation " + n + ".es (provider = icu, locale = 'es-u-kf-upper')");
  src.ExecNative("create collation " + n + ".tv_bytes (provider = libc, locale = 'C.UTF-8')");
  src.ExecNative("create function " + n + ".tv_fold(text) returns text language sql immutable strict parallel safe "
                 "as $f$ select translate($1, " + FoldFrom() + ", " + FoldTo() + ") $f$");
  // the layer's own tv_ tables belong to the books they watch
  auto tables = Read(src,
                     "select c.relname from pg_class c where c.relnamespace = $1::regnamespace and c.relkind = 'r' "
                     "and c.relname not like 'tv^_%' escape '^' order by c.oid",
                     {o});
  std::vector<CatalogTrigger> triggers;
  for (auto& t : Catalog(src).Triggers())
    if (t.definition.find("pg_temp.") == std::string::npos) triggers.push_back(t);
  for (const auto& row : tables) {
    const std::string t = QuoteIdent(row[0]);
    src.ExecNative("create table " + n + "." + t + " (like " + o + "." + t + " including all)");
    // The copy's columns take the new schema's collations (its indexes follow): with the old
    // ones, dropping the books copied from would drop these columns with them.
    std::string collations;
    for (const auto& col : Read(src,
                                "select a.attname, format_type(a.atttypid, a.atttypmod), l.collname from pg_attribute a "
                                "join pg_collation l on l.oid = a.attcollation where a.attrelid = $1::regclass and "
                                "a.attnum > 0 and not a.attisdropped and l.collnamespace = $2::regnamespace",
                                {n + "." + t, o}))
      collations += std::string(collations.empty() ? "" : ", ") + "alter column " + QuoteIdent(col[0]) + " type " +
                    col[1] + " collate " + n + "." + QuoteIdent(col[2]);
    if (!collations.empty()) src.ExecNative("alter table " + n + "." + t + " " + collations);
    // The copied indexes take names of their own: they get back the ones the books know.
    const std::string idx =
        "select c.relname, pg_get_indexdef(i.indexrelid) from pg_index i join pg_class c on c.oid = i.indexrelid "
        "where i.indrelid = $1::regclass order by i.indexrelid";
    auto shape = [](const std::string& def) {
      size_t using_ = def.find(" USING ");
      return std::string(def.rfind("CREATE UNIQUE", 0) == 0 ? "u" : "") +
             (using_ == std::string::npos ? def : def.substr(using_));
    };
    auto before = Read(src, idx, {o + "." + t}), after = Read(src, idx, {n + "." + t});
    std::vector<std::pair<std::string, std::string>> names;  // copy's name, books' name
    std::vector<bool> taken(after.size(), false);
    for (const auto& b : before)
      for (size_t k = 0; k < after.size(); ++k)
        if (!taken[k] && shape(after[k][1]) == shape(b[1])) {
          taken[k] = true;
          if (after[k][0] != b[0]) names.emplace_back(after[k][0], b[0]);
          break;
        }
    for (size_t k = 0; k < names.size(); ++k)
      src.ExecNative("alter index " + n + "." + QuoteIdent(names[k].first) + " rename to tv_ix_" + std::to_string(k));
    for (size_t k = 0; k < names.size(); ++k)
      src.ExecNative("alter index " + n + ".tv_ix_" + std::to_string(k) + " rename to " + QuoteIdent(names[k].second));
    // The change of collation made the indexes on those columns again, in column order, and an
    // index's own collation stays the old schema's: made once more in the books' order (the
    // table is still empty), with their names read in the new schema, the copy lists them alike
    // and depends on nothing of the books it came from.
    if (!collations.empty() ||
        !Read(src,
              "select 1 from pg_index i cross join unnest(i.indcollation) k(coll) join pg_collation l on l.oid = "
              "k.coll where i.indrelid = $1::regclass and l.collnamespace = $2::regnamespace limit 1",
              {n + "." + t, o})
             .empty()) {
      // read while the old schema is the path: its names come unqualified
      auto mine = Read(src,
                       "select c.relname, pg_get_indexdef(i.indexrelid) from pg_index i join pg_class c on c.oid = "
                       "i.indexrelid where i.indrelid = $1::regclass and not exists (select 1 from pg_constraint k "
                       "where k.conindid = i.indexrelid)",
                       {n + "." + t});
      src.ExecNative("set local search_path to " + n);
      try {
        for (const auto& b : before)
          for (const auto& m : mine)
            if (m[0] == b[0]) {
              src.ExecNative("drop index " + n + "." + QuoteIdent(m[0]));
              src.ExecNative(m[1]);
            }
      } catch (...) {
        try {
          src.ExecNative("set local search_path to " + o);
        } catch (...) {
        }
        throw;
      }
      src.ExecNative("set local search_path to " + o);
    }
    // rows before the triggers: copying them is no write of a document
    if (keepRows(row[0]))
      src.ExecNative("insert into " + n + "." + t + " overriding system value select * from " + o + "." + t);
    // identities go on where they were, as the file's counters do
    for (const auto& col : Read(src,
                                "select a.attname from pg_attribute a where a.attrelid = $1::regclass and "
                                "a.attidentity <> '' and not a.attisdropped",
                                {o + "." + t})) {
      auto seq = Read(src, "select pg_get_serial_sequence($1, $2)", {o + "." + t, col[0]});
      auto fresh = Read(src, "select pg_get_serial_sequence($1, $2)", {n + "." + t, col[0]});
      if (seq.empty() || fresh.empty() || seq[0][0].empty() || fresh[0][0].empty()) continue;
      src.ExecNative("select setval('" + fresh[0][0] + "', last_value, is_called) from " + seq[0][0]);
    }
  }
  // Triggers and the caller's rows see the new schema's tables by their bare names.
  src.ExecNative("set local search_path to " + n);
  try {
    Catalog cat(src);
    for (const auto& t : triggers) cat.RestoreTrigger(t);
    src.SchemaChanged();
    fill(src);
  } catch (...) {
    try {
      src.ExecNative("set local search_path to " + o);
    } catch (...) {
    }
    src.SchemaChanged();
    throw;
  }
  src.ExecNative("set local search_path to " + o);
  src.SchemaChanged();
}

}  // namespace tv::db::pg
