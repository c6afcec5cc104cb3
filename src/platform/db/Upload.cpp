// Books in a folder copied onto the server: the file's structure through the catalogue, the
// rows read once from a private read-only handle and sent as COPY text, each value checked
// first against what the server's column takes, and the totals compared before the commit.
#include "platform/db/Upload.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>

#include "platform/db/Catalog.h"
#include "platform/db/Engine.h"
#include "platform/db/Server.h"
#include "platform/db/Storage.h"
#include "platform/db/pg/PgUpload.h"
#include "platform/db/sqlite/FileReader.h"

namespace tv::db {

namespace {

constexpr size_t kListed = 1000;      // values kept in the list; the rest are only counted
constexpr size_t kChunk = 1 << 20;    // bytes handed to the server at a time
constexpr std::int64_t kProgressEvery = 65536;

// These kinds share the numeric parsing in AppendValue, and each one's values are summed for the
// check against the server.
bool IsNumeric(ColumnKind k) { return k == ColumnKind::Number || k == ColumnKind::Integer || k == ColumnKind::Logical; }

// Length in characters of valid UTF-8 without NUL; -1 when it is not.
long Utf8Length(const unsigned char* s, size_t n) {
  long chars = 0;
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    // The lead byte fixes the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, 11110xxx
    // four. Any other lead, a NUL, a truncated sequence or a following byte not of the form
    // 10xxxxxx gives -1.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || c == 0 || i + len > n) return -1;
    for (size_t k = 1; k < len; ++k)
      if ((s[i + k] & 0xC0) != 0x80) return -1;
    if (len == 2 && c < 0xC2) return -1;  // overlong
    i += len;
    ++chars;
  }
  // Characters, not bytes: "añ" is 3 bytes but 2 characters, which is what the text width is
  // checked against.
  return chars;
}

bool Digits(const char* s, size_t n) {
  if (n == 0) return false;
  for (size_t i = 0; i < n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

int Num(const char* s, size_t n) { return std::atoi(std::string(s, n).c_str()); }

// "YYYY-MM-DD", a day of the calendar.
bool IsoDate(const char* s, size_t n) {
  // The shape is checked before any number is read, so Num only ever converts digits.
  if (n != 10 || s[4] != '-' || s[7] != '-' || !Digits(s, 4) || !Digits(s + 5, 2) || !Digits(s + 8, 2)) return false;
  int y = Num(s, 4), m = Num(s + 5, 2), d = Num(s + 8, 2);
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1 || m < 1 || m > 12 || d < 1) return false;
  // February gains a day in leap years: 2000-02-29 passes, and 1900-02-29 fails because 1900 is
  // divisible by 100 but not by 400.
  int most = days[m - 1] + (m == 2 && (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 1 : 0);
  return d <= most;
}

// "YYYY-MM-DD" with an optional " HH:MM[:SS[.fff]]" (or 'T' between).
bool IsoDateTime(const char* s, size_t n) {
  if (n < 10 || !IsoDate(s, 10)) return false;
  if (n == 10) return true;
  // After the date comes a space or 'T' and at least HH:MM; hours above 23 or minutes above 59
  // fail.
  if ((s[10] != ' ' && s[10] != 'T') || n < 16 || s[13] != ':' || !Digits(s + 11, 2) || !Digits(s + 14, 2))
    return false;
  if (Num(s + 11, 2) > 23 || Num(s + 14, 2) > 59) return false;
  if (n == 16) return true;
  if (n < 19 || s[16] != ':' || !Digits(s + 17, 2) || Num(s + 17, 2) > 59) return false;
  if (n == 19) return true;
  // The fraction needs at least one digit: a text ending in a bare '.' fails because Digits
  // refuses an empty run.
  return s[19] == '.' && Digits(s + 20, n - 20);
}

// [+-]digits[.digits][e[+-]digits], or [+-]digits only when `integer`.
bool NumberText(const char* s, size_t n, bool integer) {
  size_t i = 0;
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  size_t d0 = i;
  while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
  bool intPart = i > d0;
  // Integers allow only a sign and digits: "+12" passes, while "12.0" and "-" fail.
  if (integer) return intPart && i == n;
  bool frac = false;
  if (i < n && s[i] == '.') {
    size_t f0 = ++i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    frac = i > f0;
  }
  // At least one digit on either side of the point: ".5" and "5." pass, "." fails.
  if (!intPart && !frac) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t e0 = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    // An exponent needs digits: "1e5" passes, "1e" and "1e+" fail.
    if (i == e0) return false;
  }
  // Any trailing character, such as a space, rejects the text.
  return i == n;
}

// Escapes the characters that have meaning in COPY text. A value then cannot split its field or
// its line. For example, a tab becomes backslash-t and a backslash is doubled.
void AppendEscaped(std::string& out, const char* s, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    char c = s[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
}

void AppendDouble(std::string& out, double v) {
  char buf[40];
  // to_chars without a precision writes the shortest text that reads back to the same double, so
  // the server gets the exact stored value.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Compensated sum (Neumaier) and the magnitudes that bound its error.
struct Sum {
  // s is the running sum and c the low-order parts lost from it. abs is the sum of magnitudes and
  // most the largest magnitude; these two size the tolerance in Compare.
  double s = 0, c = 0, abs = 0, most = 0;
  void Add(double v) {
    double t = s + v;
    // The branch takes the larger operand in magnitude as the base, so the rounding error of s + v
    // is recovered exactly into c.
    c += std::fabs(s) >= std::fabs(v) ? (s - t) + v : (v - t) + s;
    s = t;
    abs += std::fabs(v);
    most = std::max(most, std::fabs(v));
  }
  // The correction is added once, at the end.
  double Value() const { return s + c; }
};

std::string Shown(const sqlite::FileRows& row, int i) {
  std::string v(row.Text(i));
  // Values kept for the refusal message are cut to 80 bytes followed by "...".
  if (v.size() > 80) v = v.substr(0, 80) + "...";
  return v;
}

// Appends the value of column `i` as the server's column takes it; false when it would refuse
// it. `number` gets the value of a numeric column.
bool AppendValue(std::string& out, const sqlite::FileRows& row, int i, const ColumnSpec& c, double& number) {
  using sqlite::ValueType;
  ValueType type = row.Type(i);
  if (type == ValueType::Null) {
    // \N is COPY's null marker; a null passes whatever the column kind.
    out += "\\N";
    return true;
  }
  switch (c.kind) {
    case ColumnKind::Number:
    case ColumnKind::Integer:
    case ColumnKind::Logical: {
      if (type == ValueType::Integer) {
        std::int64_t v = row.Int64(i);
        // Logical values outside -32768..32767 are refused rather than truncated.
        if (c.kind == ColumnKind::Logical && (v < -32768 || v > 32767)) return false;
        out += std::to_string(v);
        number = static_cast<double>(v);
        return true;
      }
      if (type == ValueType::Float) {
        double v = row.Double(i);
        if (!std::isfinite(v)) return false;
        if (c.kind != ColumnKind::Number) {
          // Integer and Logical columns take a float only when it is whole and within range: 3.0
          // goes as 3, 3.5 is refused. The 9.0e18 bound keeps the cast to a 64-bit integer in
          // range.
          if (v != std::floor(v) || std::fabs(v) > (c.kind == ColumnKind::Logical ? 32767.0 : 9.0e18)) return false;
          out += std::to_string(static_cast<std::int64_t>(v));
        } else {
          AppendDouble(out, v);
        }
        number = v;
        return true;
      }
      std::string_view text = row.Text(i);
      const char* s = text.data();
      size_t n = text.size();
      if (!s || !NumberText(s, n, c.kind != ColumnKind::Number)) return false;
      // Text in a numeric column is sent as written once NumberText accepts its shape. strtod
      // gives the number for the totals, and a text such as "1e999" that overflows to infinity is
      // refused.
      number = std::strtod(std::string(s, n).c_str(), nullptr);
      if (!std::isfinite(number) || (c.kind == ColumnKind::Logical && std::fabs(number) > 32767)) return false;
      out.append(s, n);
      return true;
    }
    case ColumnKind::Date:
    case ColumnKind::DateTime: {
      // A date must be stored as text; a number in a date or timestamp column is refused.
      if (type != ValueType::Text) return false;
      std::string_view text = row.Text(i);
      const char* s = text.data();
      size_t n = text.size();
      if (!IsoDateTime(s, n)) return false;
      // a date column keeps the day only
      out.append(s, c.kind == ColumnKind::Date ? 10 : n);
      return true;
    }
    case ColumnKind::Text:
    case ColumnKind::Memo: {
      // Blobs in text columns are checked the same way as text: they must be valid UTF-8 without
      // NUL.
      std::string_view bytes = type == ValueType::Blob ? row.Bytes(i) : row.Text(i);
      const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
      size_t n = bytes.size();
      long chars = Utf8Length(s, n);
      // The width counts characters, and 255 applies when the column has no size, matching
      // DeclaredType. Memo columns have no limit.
      if (chars < 0 || (c.kind == ColumnKind::Text && chars > (c.size > 0 ? c.size : 255))) return false;
      AppendEscaped(out, reinterpret_cast<const char*>(s), n);
      return true;
    }
  }
  return false;
}

// A table's totals as read from the file, compared with the server's own figures after the copy.
struct Totals {
  std::int64_t rows = 0;
  // The sum of row ids is kept in 128 bits, so many large 64-bit ids cannot overflow it.
  __int128 ids = 0;
  std::vector<Sum> sums;  // per numeric column, in the order of the table's columns
};

std::string Text128(__int128 v) {
  if (v == 0) return "0";
  bool neg = v < 0;
  // Negating as -(v+1)+1 in unsigned arithmetic keeps the most negative value from overflowing.
  unsigned __int128 u = neg ? static_cast<unsigned __int128>(-(v + 1)) + 1 : static_cast<unsigned __int128>(v);
  std::string s;
  while (u) {
    s += static_cast<char>('0' + static_cast<int>(u % 10));
    u /= 10;
  }
  if (neg) s += '-';
  // Digits come out least significant first: -120 builds "021-", and the reversal returns "-120".
  return {s.rbegin(), s.rend()};
}

[[noreturn]] void Mismatch(const std::string& table, const std::string& what, const std::string& source,
                           const std::string& server) {
  // Throws an engine error naming the table, the quantity and both values. Compare raises it
  // before CopyUp reaches the commit.
  ThrowEngine(DBIERR_UNKNOWNERR, DBIErrorText(DBIERR_UNKNOWNERR).str() + "\nLa copia de la tabla " + table +
                                     " no coincide con los libros (" + what + ": " + source + " en la carpeta, " +
                                     server + " en el servidor); no se copió nada.");
}

void Compare(pg::SchemaUpload& up, const TableSpec& t, const Totals& mine, std::int64_t counted) {
  // One query returns the row count, the sum of row ids and the sum of each numeric column, in the
  // same order as Totals.sums.
  std::string sql = "select count(*), sum(rowid)";
  for (const auto& c : t.columns)
    if (IsNumeric(c.kind)) sql += ", sum(" + QuoteIdent(Lower(c.name)) + ")";
  sql += " from " + QuoteIdent(Lower(t.name));
  auto row = up.Row(sql);
  std::string count = row.at(0).value_or("0");
  // Three counts must agree: the server's count, the file's own count(*) and the rows read for the
  // copy.
  if (std::to_string(counted) != count || mine.rows != counted)
    Mismatch(t.name, "filas", std::to_string(counted), count);
  std::string ids = row.at(1).value_or("0");
  if (Text128(mine.ids) != ids) Mismatch(t.name, "suma de los números de fila", Text128(mine.ids), ids);
  size_t k = 0;
  for (const auto& c : t.columns) {
    if (!IsNumeric(c.kind)) continue;
    const Sum& s = mine.sums[k];
    // A sum that comes back null, as over a table with no rows, reads as 0, as does a missing
    // count.
    long double server = std::strtold(row.at(2 + k).value_or("0").c_str(), nullptr);
    ++k;
    // the server adds the decimals exactly; the bound covers the rounding of this side's sum
    long double tolerance = 1e-6L + 4.5e-16L * (s.abs + static_cast<long double>(mine.rows) * s.most);
    // The allowed difference is a fixed 1e-6 plus a term that grows with the sum of magnitudes and
    // with rows times the largest value.
    if (std::fabs(static_cast<long double>(s.Value()) - server) > tolerance) {
      char a[64], b[64];
      std::snprintf(a, sizeof a, "%.6f", s.Value());
      std::snprintf(b, sizeof b, "%.6Lf", server);
      Mismatch(t.name, "suma de " + c.name, a, b);
    }
  }
}

}  // namespace

namespace {
// The copy itself; `beforeCommit` runs once everything is on the server and checked, before
// its commit: what it throws undoes the copy.
void CopyUp(const std::string& folder, const std::string& location, std::vector<RefusedValue>* refusedOut,
            const std::function<void(const std::string& table, std::int64_t rows)>& progress,
            const std::function<void()>& beforeCommit) {
  // The list of tables and their structure come through an ordinary connection, closed before the
  // rows are read through the separate FileReader.
  ServerLocation where = ParseServerLocation(location);
  std::vector<TableSpec> tables;
  {
    auto conn = ConnectionFor(folder.c_str());
    Catalog cat(*conn);
    for (const auto& name : cat.Tables())
      if (Lower(name) != kMovedMarkTable)  // the folder's own mark stays in the folder
        if (const TableMeta* m = conn->Table(name)) tables.push_back(sqlite::FileTableSpec(*m));
  }
  sqlite::FileReader source(folder);
  // Nothing reaches a committed state on the server until up.Commit at the end of this function.
  pg::SchemaUpload up(where);
  std::vector<RefusedValue> refused;
  size_t refusedCount = 0;
  std::string buf;
  // The extra room over kChunk is there because a whole line is appended before the size is
  // checked.
  buf.reserve(kChunk + 4096);
  for (const auto& t : tables) {
    // after a refusal the rest of the books is only checked: the server gets nothing more
    const bool sending = refusedCount == 0;
    if (sending) up.CreateTable(t);
    std::vector<std::string> names;
    std::string sql = "SELECT rowid";
    for (const auto& c : t.columns) {
      names.push_back(c.name);
      sql += ", " + QuoteIdent(c.name);
    }
    sql += " FROM " + QuoteIdent(t.name) + " ORDER BY rowid";
    Totals totals;
    for (const auto& c : t.columns)
      if (IsNumeric(c.kind)) totals.sums.emplace_back();
    // Filled only while sending, so that a line number reported by the server maps back to its row
    // id.
    std::vector<std::int64_t> ids;  // line of the copy → row id
    if (sending) up.BeginCopy(t.name, names);
    {
      sqlite::FileRows st = source.Rows(sql);
      while (st.Next()) {
        std::int64_t id = st.Int64(0);
        // Each line is built in place in buf; lineStart lets a refused line be cut back out.
        size_t lineStart = buf.size();
        buf += std::to_string(id);
        bool good = true;
        size_t k = 0;
        for (size_t i = 0; i < t.columns.size(); ++i) {
          const ColumnSpec& c = t.columns[i];
          buf += '\t';
          double number = 0;
          // Every column is still checked after a refusal in the same row, so every refused value
          // is counted and, up to kListed, named.
          if (!AppendValue(buf, st, static_cast<int>(i + 1), c, number)) {
            good = false;
            if (refused.size() < kListed) refused.push_back({t.name, id, c.name, Shown(st, static_cast<int>(i + 1))});
            ++refusedCount;
          }
          // The sum index advances for every numeric column, refused or not, so it stays aligned
          // with the order of the sums in Totals.
          if (IsNumeric(c.kind)) totals.sums[k++].Add(number);
        }
        buf += '\n';
        ++totals.rows;
        totals.ids += id;
        if (sending) ids.push_back(id);
        // once a value is refused nothing more goes to the server: the rest is only checked
        if (!good || refusedCount) buf.resize(lineStart);
        // Tables after a refusal are read only to be checked: their lines are discarded at once.
        if (!sending) buf.clear();
        // buf is handed over in pieces of about kChunk bytes.
        if (buf.size() >= kChunk) {
          up.Put(buf);
          buf.clear();
        }
        // Progress is reported every kProgressEvery rows and once more when the table is done.
        if (progress && totals.rows % kProgressEvery == 0) progress(t.name, totals.rows);
      }
    }
    if (!sending) continue;
    up.Put(buf);
    buf.clear();
    auto copyRefused = up.EndCopy();
    // A refusal reported by the server is recorded only when the local checks found none.
    if (copyRefused && !refusedCount) {
      // a value the checks above let through: the server names its line
      std::int64_t line = copyRefused->line;
      // Server line numbers count from 1; a number outside the lines sent gives row id 0.
      std::int64_t id = line >= 1 && line <= static_cast<std::int64_t>(ids.size()) ? ids[static_cast<size_t>(line - 1)] : 0;
      refused.push_back({t.name, id, copyRefused->column, copyRefused->value});
      ++refusedCount;
    }
    // After any refusal this table gets no indexes and no check, and the loop goes on checking the
    // remaining tables.
    if (refusedCount) continue;
    // Indexes are built after the rows are loaded, and the count for the check is taken again from
    // the file.
    up.CreateIndexes(t);
    up.KeepIdentityAhead(t.name);
    sqlite::FileRows count = source.Rows("SELECT count(*) FROM " + QuoteIdent(t.name));
    if (!count.Next()) count.Fail();
    Compare(up, t, totals, count.Int64(0));
    if (progress) progress(t.name, totals.rows);
  }
  // Up to kListed refused values are named in the message and the rest only counted. The named
  // list also goes to refusedOut before the throw.
  if (refusedCount) {
    std::string msg = DBIErrorText(DBIERR_TYPEMISMATCH).str() +
                      "\nEl servidor no acepta estos valores de los libros; no se copió nada:";
    for (const auto& r : refused)
      msg += "\n" + r.table + ", fila " + std::to_string(r.rowId) + ", " + r.column + ": \"" + r.value + "\"";
    if (refusedCount > refused.size()) msg += "\n... y " + std::to_string(refusedCount - refused.size()) + " más";
    if (refusedOut) *refusedOut = refused;
    ThrowEngine(DBIERR_TYPEMISMATCH, msg);
  }
  // Runs only after every table passed its check; whatever it throws skips the commit.
  if (beforeCommit) beforeCommit();
  up.Commit();
}
}  // namespace

void CopyBooksToServer(const std::string& folder, const std::string& location, std::vector<RefusedValue>* refusedOut,
                       const std::function<void(const std::string& table, std::int64_t rows)>& progress) {
  // A plain copy, with nothing to run before the commit.
  CopyUp(folder, location, refusedOut, progress, {});
}

// ---- the mark of moved books and backups -------------------------------------------------------

namespace {

std::string Today() {
  // The date is local, written as YYYY-MM-DD.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
  return buf;
}

std::string WithSlash(std::string folder) {
  // An empty folder becomes "/", and a path already ending in '/' is kept.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

void WriteMark(Connection& conn, bool backup, const std::string& location) {
  conn.ExecNative(std::string("CREATE TABLE IF NOT EXISTS ") + kMovedMarkTable +
                  " (kind TEXT NOT NULL, location TEXT NOT NULL, date TEXT NOT NULL)");
  // Any earlier mark is deleted, so the table holds only the row written next.
  conn.ExecNative(std::string("DELETE FROM ") + kMovedMarkTable);
  Stmt st = conn.PrepareNative(std::string("INSERT INTO ") + kMovedMarkTable + " (kind, location, date) VALUES (?, ?, ?)");
  st.Bind(1, Cell::String(backup ? "backup" : "moved"));
  // The location is stored without its password.
  st.Bind(2, Cell::String(LocationWithoutPassword(location)));
  st.Bind(3, Cell::String(Today()));
  st.Step();
}

}  // namespace

std::optional<MovedMark> MovedMarkOf(const std::string& folder) {
  // Only a folder can carry a mark: an empty or server location has none.
  if (folder.empty() || IsServerLocation(folder)) return std::nullopt;
  auto row = sqlite::FirstRowOfFile(WithSlash(folder) + kDatabaseFileName, kMovedMarkTable, {"kind", "location", "date"});
  if (!row) return std::nullopt;
  MovedMark m;
  // Any kind other than "backup" reads as a move.
  m.backup = (*row)[0] == "backup";
  m.location = (*row)[1];
  m.date = (*row)[2];
  return m;
}

std::string LocationWithoutPassword(const std::string& location) {
  // A folder path comes back unchanged; a server location is rebuilt with its conninfo stripped of
  // the password and its schema kept.
  if (!IsServerLocation(location)) return location;
  ServerLocation where = ParseServerLocation(location);
  return ServerLocationText(ConninfoWithoutPassword(where.conninfo), where.schema);
}

bool MoveBooksToServer(const std::string& folder, const std::string& location, std::vector<RefusedValue>* refused,
                       const std::function<void(const std::string& table, std::int64_t rows)>& progress) {
  auto conn = ConnectionFor(folder.c_str());
  // A folder already marked, or open read-only, is only copied and not marked, and false tells the
  // caller that no move was recorded.
  if (MovedMarkOf(folder) || conn->ReadOnly()) {
    CopyUp(folder, location, refused, progress, {});
    return false;
  }
  // The folder's write lock from before the rows are read: nothing saved meanwhile is missed.
  conn->Begin();
  // Becomes true once CopyUp returns, by which time the server has committed; a failure after that
  // point is the folder's own commit.
  bool serverCommitted = false;
  try {
    // The mark is written inside the folder's transaction just before the server commits, so it
    // stays only if the folder's commit also succeeds.
    CopyUp(folder, location, refused, progress, [&] { WriteMark(*conn, false, location); });
    serverCommitted = true;
    conn->Commit();
  } catch (const EDBEngineError& e) {
    if (conn->InTransaction()) conn->Rollback();
    if (!serverCommitted) throw;
    // The server already holds the books: the error keeps its code and adds that the folder was
    // not marked.
    ThrowEngine(e.ErrorCode(), e.Message.str() +
                                   "\nLos libros quedaron en el servidor, pero no se pudieron marcar como trasladados en la carpeta.");
  } catch (...) {
    // Any other exception rolls the folder back and propagates unchanged.
    if (conn->InTransaction()) conn->Rollback();
    throw;
  }
  return true;
}

// ---- backup of server books -------------------------------------------------------------------

namespace {

// A server table as the catalogue describes it, made again on the file: the key the table has
// of its own (a first unique index standing for it stays an index), its named indexes.
TableSpec SpecOfServerTable(const TableMeta& m) {
  TableSpec t;
  t.name = m.name;
  for (const auto& c : m.columns) t.columns.push_back({c.name, c.kind, c.size});
  // When a unique index has exactly the key's columns, the key is left to that index and not
  // declared again as a key.
  bool keyIsIndex = false;
  for (const auto& ix : m.indexes)
    if (ix.unique && ix.columns == m.keyColumns) keyIsIndex = true;
  if (!keyIsIndex) t.key = m.keyColumns;
  for (const auto& ix : m.indexes) {
    if (ix.columns.size() == 1 && Lower(ix.columns[0]) == "rowid") continue;  // the hidden identity's
    t.indexes.push_back({ix.name, ix.columns, ix.unique});
  }
  return t;
}

Cell CellFromServerText(const char* v, ColumnKind kind) {
  // A null pointer from the server is SQL NULL. Integer and Logical parse as 64-bit integers,
  // Number as a double, and every other kind stays text.
  if (!v) return Cell{};
  switch (kind) {
    case ColumnKind::Integer:
    case ColumnKind::Logical: return Cell::Integer(std::strtoll(v, nullptr, 10));
    case ColumnKind::Number: return Cell::Float(std::strtod(v, nullptr));
    default: return Cell::String(v);
  }
}

}  // namespace

std::int64_t CopyBooksFromServer(const std::string& location, const std::string& folder,
                                 const std::function<void(const std::string& table, std::int64_t rows)>& progress) {
  namespace fs = std::filesystem;
  ServerLocation where = ParseServerLocation(location);
  std::string dir = WithSlash(folder);
  std::string path = dir + kDatabaseFileName;
  std::error_code ec;
  // The copy is refused when the folder already has a database file, so an existing file is not
  // written over.
  if (fs::exists(path, ec))
    ThrowEngine(DBIERR_TABLEEXISTS, DBIErrorText(DBIERR_TABLEEXISTS).str() + "\nLa carpeta " + folder +
                                        " ya tiene unos libros: la copia se hace en una carpeta sin libros.");

  // The moment of the server every row is read from, opened first: the structure read next
  // is the one the rows have (tables are made only by the program's own upgrades).
  pg::SchemaSnapshot snapshot(where);
  std::vector<TableSpec> tables;
  std::vector<std::string> names = snapshot.Tables();
  if (names.empty())
    ThrowEngine(DBIERR_OPENFAILED, "El esquema \"" + where.schema + "\" del servidor no tiene libros que copiar.");
  {
    // The structure is read through an ordinary server connection, closed before any writing
    // starts.
    Connection server(location);
    for (const auto& name : names)
      if (Lower(name) != kMovedMarkTable)
        if (const TableMeta* m = server.Table(name)) tables.push_back(SpecOfServerTable(*m));
  }
  fs::create_directories(dir, ec);
  // create_directories reports failure through ec; a folder that already exists is not an error.
  if (ec) ThrowEngine(DBIERR_OPENFAILED, "No se puede crear la carpeta " + folder + ": " + ec.message());
  std::int64_t total = 0;
  try {
    Connection dest(dir);
    Catalog cat(dest);
    // All tables, their rows and the backup mark go into one transaction on the new file.
    dest.Begin();
    try {
      for (const auto& t : tables) {
        cat.CreateTable(t);
        // rowid is copied explicitly, so the file keeps the server's row ids.
        std::string select = "select rowid", insert = "INSERT INTO " + QuoteIdent(t.name) + " (rowid", marks = "?";
        for (const auto& c : t.columns) {
          select += ", " + QuoteIdent(Lower(c.name));
          insert += ", " + QuoteIdent(c.name);
          marks += ", ?";
        }
        select += " from " + QuoteIdent(where.schema) + "." + QuoteIdent(Lower(t.name)) + " order by rowid";
        insert += ") VALUES (" + marks + ")";
        Stmt ins = dest.PrepareNative(insert);
        std::int64_t rows = 0;
        snapshot.Rows(select, [&](int columns, const char* const* v) {
          // Field 0 is the row id; the rest map to t.columns by position.
          ins.Bind(1, Cell::Integer(std::strtoll(v[0], nullptr, 10)));
          for (int i = 1; i < columns; ++i) ins.Bind(i + 1, CellFromServerText(v[i], t.columns[static_cast<size_t>(i - 1)].kind));
          ins.Step();
          ins.Reset();
          if (++rows % kProgressEvery == 0 && progress) progress(t.name, rows);
        });
        total += rows;
        if (progress) progress(t.name, rows);
      }
      // The new folder is marked as a backup of the server location, without its password.
      WriteMark(dest, true, location);
      dest.Commit();
    } catch (...) {
      if (dest.InTransaction()) dest.Rollback();
      throw;
    }
  } catch (...) {
    // On any failure the new database file and its companion files are removed, so the folder
    // again has no books.
    for (const char* end : {"", "-wal", "-shm", "-journal", "-computador"}) fs::remove(path + end, ec);
    throw;
  }
  // The total is the number of rows copied across all tables.
  return total;
}

}  // namespace tv::db
