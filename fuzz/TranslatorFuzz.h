#pragma once
// The schema the translator fuzz target and its corpus replay translate against.
#include <strings.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/sql/Translator.h"

namespace tv::db::fuzz {

class FuzzSchema : public SchemaLookup {
 public:
  FuzzSchema() {
    using K = ColumnKind;
    tables_["MVT"] = {{"descdocu", K::Text}, {"numedocu", K::Text}, {"numecuen", K::Text},
                      {"cedulanit", K::Text}, {"debito", K::Number}, {"credito", K::Number},
                      {"fecha", K::Date}, {"detalle", K::Text}, {"item", K::Integer}};
    tables_["PL"] = {{"numecuen", K::Text}, {"nombcuen", K::Text}, {"naturaleza", K::Text},
                     {"nivel", K::Integer}, {"activa", K::Logical}};
    tables_["pac"] = {{"icd", K::Number}, {"m1", K::Number}};
  }
  std::optional<std::string> ResolveTable(std::string_view written) const override {
    std::string name = StoredTableName(written);
    for (const auto& [k, v] : tables_)
      if (strcasecmp(k.c_str(), name.c_str()) == 0) return k;
    return std::nullopt;
  }
  std::vector<ColumnInfo> Columns(std::string_view t) const override {
    auto it = tables_.find(std::string(t));
    return it == tables_.end() ? std::vector<ColumnInfo>{} : it->second;
  }

 private:
  std::map<std::string, std::vector<ColumnInfo>> tables_;
};

// One input: translated for both engines, or refused with std::invalid_argument by both;
// anything else escapes, and so does a text only one of them refuses. The same text through
// the rewriter of statements prepared directly: rewritten or refused.
inline void TranslateOne(std::string_view text) {
  static const FuzzSchema schema;
  bool sqlite = true, server = true;
  try {
    TranslateLocalSql(text, schema);
  } catch (const std::invalid_argument&) {
    sqlite = false;
  }
  try {
    TranslateLocalSql(text, schema, SqlFlavor::Postgres);
  } catch (const std::invalid_argument&) {
    server = false;
  }
  if (sqlite != server) throw std::logic_error("one engine refuses what the other translates");
  // the rewriter of the engines' own SQL reads the same text as if prepared directly
  try {
    EngineSql(text, schema, SqlFlavor::Postgres);
  } catch (const std::invalid_argument&) {
  }
}

}  // namespace tv::db::fuzz
