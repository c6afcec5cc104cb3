/*
 * Turns engine result codes into one-sentence Spanish messages for the user, and throws engine
 * errors that carry the code split into category and subcode plus a native error number.
 * ThrowEngine first stores the error in one shared static record, then throws, so DbiGetErrorInfo
 * called after the catch returns the same message: its first line, then up to four more lines as
 * context. DBIUserText passes some engine messages through as they are, names a missing table or
 * field, and otherwise falls back on DBIErrorText. RequireFiniteValue rejects NaN or infinite real
 * parameters and names their column by reading the tokenized SQL.
 */
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/FiniteValue.h"
#include "platform/db/ServerErrors.h"
#include "platform/db/sql/Lexer.h"
#include "platform/db/sqlite/ResultCodes.h"

// What the user reads: what happened and what to do, in one sentence.
AnsiString DBIErrorText(DBIResult code) {
  // Any code not listed here gets the generic "vuelva a intentarlo" message.
  switch (code) {
    case DBIERR_NONE: return "Operación terminada.";
    case DBIERR_BOF: return "Ya está en el primer registro.";
    case DBIERR_EOF: return "Ya está en el último registro.";
    case DBIERR_RECNOTFOUND: return "No se encontró el registro: vuelva a buscarlo.";
    case DBIERR_READERR:
      return "No se pudo leer el archivo de los libros (falla del disco o de la red): revise el medio y vuelva a "
             "intentarlo.";
    case DBIERR_WRITEERR:
      return "No se pudo escribir en el archivo de los libros (falla del disco o de la red): revise el medio y "
             "vuelva a intentarlo.";
    case DBIERR_NODISKSPACE: return "El disco está lleno: libere espacio y vuelva a grabar.";
    case DBIERR_NOTADB:
      return "El archivo de los libros no es una base de datos: restaure la copia de seguridad de la contabilidad.";
    case DBIERR_PHYSICALCORRUPT:
      return "El archivo de los libros está dañado: salga del programa y vuelva a entrar para repararlo, o "
             "restaure la copia de seguridad.";
    case DBIERR_OPENFAILED:
      return "No se pueden abrir los libros: revise que la carpeta exista y que se pueda leer.";
    case DBIERR_SERVERLOST:
      return "Se perdió la conexión con el servidor de los libros: lo que se estaba grabando no quedó guardado. "
             "Vuelva a intentarlo.";
    case DBIERR_READLOST:
      return "Se perdió la conexión con el servidor de los libros: revise la red y que el servidor esté en marcha, y "
             "vuelva a intentarlo.";
    case DBIERR_COMMITUNKNOWN:
      return "Se perdió la conexión con el servidor justo al grabar y no se sabe si quedó guardado: busque el "
             "documento en los libros antes de volver a grabarlo.";
    case DBIERR_COMMITFOUND:
      return "La grabación que se interrumpió al perderse la conexión sí quedó guardada, y esta no se hizo: busque "
             "el documento en los libros antes de volver a grabarlo.";
    case DBIERR_WORKLOST:
      return "Las tablas de trabajo de este puesto ya no estaban en el servidor y quedaron vacías: lo que está en "
             "pantalla no se ha grabado; revíselo y grábelo de nuevo.";
    case DBIERR_NOSERVER:
      return "El servidor no responde: revise el nombre del servidor y el puerto, y que el servidor esté encendido.";
    case DBIERR_SERVERLOGIN:
      return "El servidor no aceptó el usuario o la clave: escríbalos de nuevo o pídalos a quien administra el "
             "servidor.";
    case DBIERR_NODATABASE:
      return "El servidor no tiene una base de datos con ese nombre: revise el nombre o pida a quien administra el "
             "servidor que la cree.";
    case DBIERR_KEYVIOL: return "Ya existe un registro con esa clave: cambie la clave y vuelva a grabar.";
    case DBIERR_REQDERR: return "Falta un dato obligatorio: complételo y vuelva a grabar.";
    case DBIERR_RECCHANGED: return "Otro usuario modificó o borró el registro; vuelva a leerlo.";
    case DBIERR_RULEVIOL: return "Los libros no permiten esta grabación.";
    case DBIERR_INVALIDFIELDNAME: return "Los libros no tienen un campo que se pidió: repare las tablas.";
    case DBIERR_NOSUCHTABLE: return "Los libros no tienen una tabla que se pidió: repare las tablas.";
    case DBIERR_TABLEEXISTS: return "La tabla ya existe.";
    case DBIERR_INVALIDHNDL: return "La tabla no está abierta: ciérrela y vuelva a abrirla.";
    case DBIERR_LOCKED:
      return "Otro puesto está grabando en estos libros: espere un momento y vuelva a intentarlo.";
    case DBIERR_DIRLOCKED:
      return "Otro computador tiene abiertos estos libros: en una carpeta de red solo un computador a la vez puede "
             "grabar.";
    case DBIERR_NOACTIVETRAN: return "No hay una grabación en curso.";
    case DBIERR_ACTIVETRAN: return "Ya hay una grabación en curso: termínela antes de empezar otra.";
    case DBIERR_TYPEMISMATCH: return "Un dato no es del tipo que se esperaba: revise lo escrito.";
    case DBIERR_QRYSYNTERR: return "La consulta no se pudo hacer: revise los datos que escribió.";
    case DBIERR_READONLY: return "Estos datos son de solo lectura: no se pueden cambiar.";
    case DBIERR_NOTSUPPORTED: return "Esta operación no se puede hacer aquí.";
    default: return "Falló la operación con los libros: vuelva a intentarlo.";
  }
}

AnsiString DBIUserText(const EDBEngineError& e) {
  // Only the first error entry decides the text shown.
  const TDBError* info = e.Errors(0);
  // The books' limits already say, in Spanish, which key and with what figures; a folder held
  // by another computer names it.
  if (info->ErrorCode == DBIERR_RULEVIOL || info->ErrorCode == DBIERR_DIRLOCKED) return info->Message;
  // The server's own read-only number is checked before the sqlite read-only codes, so it keeps
  // its own wording.
  if (info->ErrorCode == DBIERR_READONLY && info->NativeError == tv::db::kServerReadOnlyNative)
    return tv::db::kServerReadOnlyText;
  if (info->ErrorCode == DBIERR_READONLY && tv::db::sqlite::IsReadOnlyCode(info->NativeError))
    return tv::db::kReadOnlyBooksText;
  // A missing table or field is named, so whoever repairs the books knows which one.
  for (auto [code, marker, before] :
       {std::tuple{DBIERR_NOSUCHTABLE, "no such table: ", "Los libros no tienen la tabla "},
        std::tuple{DBIERR_NOSUCHTABLE, "\nTable: ", "Los libros no tienen la tabla "},
        std::tuple{DBIERR_INVALIDFIELDNAME, "no such column: ", "Los libros no tienen el campo "}}) {
    // Both NOSUCHTABLE markers are tried in order; if the first is absent from the message, the
    // second one gets its turn.
    if (info->ErrorCode != code) continue;
    std::string m = info->Message.str();
    size_t at = m.find(marker);
    if (at == std::string::npos) continue;
    at += std::strlen(marker);
    // The name runs up to the next newline, or to the end when there is none. "no such table:
    // ventas\n…" gives "Los libros no tienen la tabla ventas: repare las tablas."
    std::string name = m.substr(at, m.find('\n', at) - at);
    return AnsiString(before) + name.c_str() + ": repare las tablas.";
  }
  // Used when no special case above applied, including when no marker was found in the message.
  return DBIErrorText(info->ErrorCode);
}

EDBEngineError::EDBEngineError(DBIResult code, const AnsiString& msg, int nativeError) : EDatabaseError(msg) {
  error_.ErrorCode = code;
  // The high byte becomes Category and the low byte SubCode: 0x0A05 gives Category 0x0A and
  // SubCode 0x05.
  error_.Category = static_cast<unsigned char>(code >> 8);
  error_.SubCode = static_cast<unsigned char>(code & 0xff);
  error_.NativeError = nativeError;
  error_.Message = msg;
}

namespace tv::db {
namespace {
// A function-local static, so there is a single record for every caller, and each RecordError
// overwrites it.
DBIErrInfo& Last() {
  static DBIErrInfo info;
  return info;
}
// Copies at most 255 characters and writes the terminator at index 255, so dst must hold 256
// bytes. Longer text is cut off.
void CopyText(char* dst, const std::string& s) {
  std::strncpy(dst, s.c_str(), 255);
  dst[255] = 0;
}
}  // namespace

void RecordError(DBIResult code, const std::string& message, const std::string& context) {
  DBIErrInfo& e = Last();
  // Reset first so that context lines from an earlier error do not stay behind.
  e = DBIErrInfo();
  e.iError = code;
  // first line = message; following lines become context entries
  size_t nl = message.find('\n');
  // With no newline, nl is npos and the whole message becomes szErrCode.
  CopyText(e.szErrCode, message.substr(0, nl));
  int k = 0;
  // At most four following lines are kept, and later ones are dropped. "A\nB\nC" gives szErrCode
  // "A", szContext[0] "B" and szContext[1] "C".
  while (nl != std::string::npos && k < 4) {
    size_t next = message.find('\n', nl + 1);
    CopyText(e.szContext[k++], message.substr(nl + 1, next == std::string::npos ? std::string::npos : next - nl - 1));
    nl = next;
  }
  // The extra context takes the next free slot, and only when fewer than four lines were used.
  if (!context.empty() && k < 4) CopyText(e.szContext[k], context);
}

namespace {

// The column parameter i goes to: "col = ?" (any comparison) or the place of "?" in
// INSERT INTO t (a, b) VALUES (?, ?); empty when the statement does not say.
std::string ColumnOfParameter(const std::string& text, int i) {
  std::vector<sql::Token> t;
  try {
    // When the text cannot be tokenized, the name comes back empty and the caller names the
    // parameter by its number instead.
    t = sql::Tokenize(text, sql::kEngineSql);
  } catch (const std::exception&) {
    return {};
  }
  // Parameters are matched by their token text, which has the form "$1", "$2" and so on.
  const std::string want = "$" + std::to_string(i);
  auto name = [](const sql::Token& x) { return x.k == sql::Tk::Word || x.k == sql::Tk::Ident; };
  for (size_t k = 0; k < t.size(); ++k) {
    if (t[k].k != sql::Tk::Param || t[k].text != want) continue;
    // A name followed by an operator right before the parameter gives the column: "precio > $2"
    // gives "precio".
    if (k >= 2 && t[k - 1].k == sql::Tk::Op && name(t[k - 2])) return t[k - 2].text;
    // the list it sits in, and its place there
    size_t commas = 0;
    int level = 0;
    size_t open = k;
    bool found = false;
    // Walks left, counting commas at depth zero, until the unmatched opening parenthesis. For $3
    // in "VALUES ($1, $2, $3)", commas ends at 2.
    while (open-- > 0) {
      if (t[open].k == sql::Tk::RParen) ++level;
      else if (t[open].k == sql::Tk::LParen && level-- == 0) {
        found = true;
        break;
      } else if (t[open].k == sql::Tk::Comma && level == 0) ++commas;
    }
    // Only a list that follows VALUES right away counts. Otherwise the search moves on to any
    // later occurrence of the same parameter.
    if (!found || open == 0 || !sql::SameWord(t[open - 1].text, "VALUES")) continue;
    for (size_t j = 0; j + 2 < open; ++j) {
      if (!sql::SameWord(t[j].text, "INTO")) continue;
      // j+1 is the table name. Each Dot at p skips a dot-and-name pair, so "INTO s.t (a, b)" lands
      // p on the opening parenthesis.
      size_t p = j + 2;
      while (p < open && t[p].k == sql::Tk::Dot) p += 2;  // a qualified table name
      if (p >= open || t[p].k != sql::Tk::LParen) break;
      size_t place = 0;
      // Counts commas in the column list and returns the name at the same position. With commas 1
      // in "(a, b)" that is "b". Only the first INTO is examined.
      for (size_t q = p + 1; q < open && t[q].k != sql::Tk::RParen; ++q) {
        if (t[q].k == sql::Tk::Comma) ++place;
        else if (place == commas && name(t[q])) return t[q].text;
      }
      break;
    }
  }
  return {};
}

}  // namespace

void RequireFiniteValue(const std::string& sql, int i, const Cell& c) {
  // Only Real cells holding NaN or an infinity are rejected; every other kind of cell passes.
  if (c.kind != Cell::Real || std::isfinite(c.d)) return;
  std::string column = ColumnOfParameter(sql, i);
  std::string what = std::isnan(c.d) ? "no es un número (NaN)" : "es infinito";
  // The first line is the generic type-mismatch text and the second line gives the detail, which
  // RecordError keeps as context. For example: "El valor de la columna precio es infinito: no se
  // guarda en los libros."
  ThrowEngine(DBIERR_TYPEMISMATCH, DBIErrorText(DBIERR_TYPEMISMATCH).str() + "\nEl valor " +
                                       (column.empty() ? "del parámetro " + std::to_string(i)
                                                       : "de la columna " + column) +
                                       " " + what + ": no se guarda en los libros.");
}

void ThrowEngine(DBIResult code, const std::string& message, int native) {
  // Recording before the throw is what lets DbiGetErrorInfo report this error after it is caught.
  RecordError(code, message);
  throw EDBEngineError(code, message, native);
}

}  // namespace tv::db

// The bool is ignored. It returns a copy of the last recorded error and always reports
// DBIERR_NONE.
DBIResult DbiGetErrorInfo(bool, DBIErrInfo& info) {
  info = tv::db::Last();
  return DBIERR_NONE;
}

DBIResult DbiGetErrorString(DBIResult code, char* buf) {
  // A null buf is skipped. Otherwise buf must hold 256 bytes, as CopyText writes up to index 255.
  if (buf) tv::db::CopyText(buf, DBIErrorText(code).str());
  return DBIERR_NONE;
}
