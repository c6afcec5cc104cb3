// A table copied inside its own books keeps every row, its row ids and its indexes.
#include <algorithm>
#include <string>
#include <vector>

#include "DbFixture.h"

namespace {
constexpr int kCopiedRows = 3000;

// The table's key and its other indexes, by columns and uniqueness (names aside).
std::vector<std::string> IndexShape(const char* table) {
  auto conn = tv::db::ConnectionFor("Contabilidad");
  auto stored = conn->ResolveTable(table);
  if (!stored) return {"no table"};
  const tv::db::TableMeta* m = conn->Table(*stored);
  auto cols = [](const std::vector<std::string>& c) {
    std::string r;
    for (const auto& n : c) r += tv::db::Lower(n) + ",";
    return r;
  };
  std::vector<std::string> shape{"key " + cols(m->keyColumns)};
  for (const auto& ix : m->indexes)
    if (!(ix.unique && ix.columns == m->keyColumns)) shape.push_back((ix.unique ? "unique " : "") + cols(ix.columns));
  std::sort(shape.begin(), shape.end());
  return shape;
}
}  // namespace

TEST_F(DbTest, CopyInTheSameFileKeepsRowsIdsAndIndexes) {
  Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
      "INSERT INTO TC (cedulanit, nombre) SELECT CAST(10000 + i AS TEXT), 'n' || i FROM n;"
      "DELETE FROM TC WHERE cedulanit = '10007';");
  auto r = tv::db::BackupTable("Contabilidad", "TC", "Contabilidad", "TC_copia");
  EXPECT_EQ(r.copied, kCopiedRows - 1);
  EXPECT_EQ(r.unreadable, 0);
  EXPECT_EQ(Scalar("SELECT count(*) FROM TC_copia a JOIN TC b ON a.rowid = b.rowid AND a.nombre = b.nombre"),
            kCopiedRows - 1);
  EXPECT_EQ(IndexShape("TC_copia"), IndexShape("TC"));
  EXPECT_EQ(IndexShape("TC").size(), 2u);
  // the copy takes new rows after its highest row id, its key still holds
  Sql("INSERT INTO TC_copia (cedulanit, nombre) VALUES ('nueva', 'n')");
  EXPECT_EQ(Scalar("SELECT rowid FROM TC_copia WHERE cedulanit = 'nueva'"), kCopiedRows + 1);
  EXPECT_THROW(tv::db::ConnectionFor("Contabilidad")->Exec("INSERT INTO TC_copia (cedulanit) VALUES ('10001')"),
               EDBEngineError);
}

TEST_F(DbTest, WorkingCopyWithoutIndexesKeepsRows) {
  Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
      "INSERT INTO TC (cedulanit, nombre) SELECT CAST(10000 + i AS TEXT), 'n' || i FROM n;");
  tv::db::CopyTable("Contabilidad", "TC", "Contabilidad", "TC_trabajo", false);
  EXPECT_EQ(Scalar("SELECT count(*) FROM TC_trabajo a JOIN TC b ON a.rowid = b.rowid AND a.nombre = b.nombre"),
            kCopiedRows);
  // only the key that comes with the table's definition
  EXPECT_EQ(IndexShape("TC_trabajo"), std::vector<std::string>{"key cedulanit,"});
}
