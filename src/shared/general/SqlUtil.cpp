/*
 * Routes SQL text to a TQuery through HagaSQL. The char* and AnsiString overloads convert the text
 * and forward it to the std::string overload, where EsSentenciaDeAccion decides between ExecSQL
 * and Open from the first word. ActualizarPorClave builds batched CASE updates and sends each one
 * through HagaSQL, while InsercionPorLotes gathers row tuples and passes each full INSERT to its
 * own callback. VacearTabla, FillCBFromTbl and the date helpers work on tables, combos and date
 * text for SQL, and the table helpers show engine errors with ShowMessage instead of letting them
 * propagate.
 */
#include "shared/general/SqlUtil.h"

#include <cctype>

#include "platform/core/SysUtils.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/StdCtrls.h"

bool EsSentenciaDeAccion(const std::string& aSQL) {
  size_t i = 0;
  // Leading blanks and opening parentheses are skipped, so "( update t set ..." still yields
  // UPDATE.
  while (i < aSQL.size() && (std::isspace(static_cast<unsigned char>(aSQL[i])) || aSQL[i] == '('))
    ++i;
  std::string palabra;
  // Only letters are collected, each uppercased, so "Insert into" and "INSERT INTO" give the same
  // word.
  while (i < aSQL.size() && std::isalpha(static_cast<unsigned char>(aSQL[i])))
    palabra += static_cast<char>(std::toupper(static_cast<unsigned char>(aSQL[i++])));
  return palabra == "INSERT" || palabra == "UPDATE" || palabra == "DELETE" ||
         palabra == "CREATE" || palabra == "ALTER" || palabra == "DROP";
}

void HagaSQL(const AnsiString& aAlias, TQuery* aQuery, const std::string& aSQL, bool UsaGrid,
             const AnsiString& /*aLogFile*/, const AnsiString& /*aMsg*/) {
  // The query is closed and its text replaced before the alias is set and Prepare runs, which lets
  // one query object be reused across calls.
  aQuery->Close();
  aQuery->SQL->Clear();
  aQuery->SQL->Add(AnsiString(aSQL));
  aQuery->DatabaseName = aAlias;
  aQuery->Prepare();
  // La clase de sentencia se decide por su primera palabra: un texto de búsqueda con
  // "delete " dentro de un LIKE sigue siendo una consulta que lista filas.
  if (EsSentenciaDeAccion(aSQL)) {
    aQuery->ExecSQL();
    // Setting Active on an executed statement also opens the same text as a dataset.
    if (UsaGrid) aQuery->Active = true;
  } else {
    aQuery->Open();
  }
}

void HagaSQL(const AnsiString& aAlias, TQuery* aQuery, const char* aSQL, bool UsaGrid,
             const AnsiString& aLogFile, const AnsiString& aMsg) {
  // A null pointer becomes empty text; its first word is empty, so it goes to Open as a non-action
  // statement.
  HagaSQL(aAlias, aQuery, std::string(aSQL ? aSQL : ""), UsaGrid, aLogFile, aMsg);
}

void HagaSQL(const AnsiString& aAlias, TQuery* aQuery, const AnsiString& aSQL, bool UsaGrid,
             const AnsiString& aLogFile, const AnsiString& aMsg) {
  HagaSQL(aAlias, aQuery, aSQL.str(), UsaGrid, aLogFile, aMsg);
}

namespace {
// Devuelve la tabla a su estado de exclusividad y actividad al salir, haya o no error.
class RestaurarTabla {
 public:
  // Active and Exclusive are captured at construction, and the destructor compares the table
  // against these two values.
  explicit RestaurarTabla(TTable* t) : t_(t), activa_(t->Active), exclusiva_(t->Exclusive) {}
  ~RestaurarTabla() {
    try {
      // The table is closed before Exclusive is switched back, and Active is then set to its saved
      // value, which reopens the table if it was open.
      if (t_->Exclusive != exclusiva_) {
        if (t_->Active) t_->Close();
        t_->Exclusive = exclusiva_;
      }
      if (static_cast<bool>(t_->Active) != activa_) t_->Active = activa_;
    } catch (EDBEngineError& e) {
      ShowMessage(DBIUserText(e));
    } catch (...) {
    }
  }

 private:
  TTable* t_;
  bool activa_;
  bool exclusiva_;
};
}  // namespace

void VacearTabla(TTable* aTabla, bool PorCiclo) {
  // It is declared before the try, so the original state comes back after the bulk path, the
  // row-by-row path, or a shown error.
  RestaurarTabla restaurar(aTabla);
  try {
    if (!PorCiclo) {
      // EmptyTable runs with the table exclusive; a table that is not already exclusive is closed
      // and switched first.
      if (!aTabla->Exclusive) {
        aTabla->Close();
        aTabla->Exclusive = true;
      }
      aTabla->EmptyTable();
    } else {
      aTabla->First();
      // The count is read once, and Delete is called that many times starting from the first row,
      // each call removing the current row.
      int n = aTabla->RecordCount;
      for (int i = 0; i < n; ++i) aTabla->Delete();
    }
  } catch (EDBEngineError& e) {
    ShowMessage(DBIUserText(e));
  }
}

void FillCBFromTbl(TComboBox* aCB, TDataSet* aTbl, const char* aField1, const char* aField2) {
  // A null or empty second field name means only aField1 is shown.
  bool conSegundo = aField2 && *aField2;
  auto texto = [&]() {
    AnsiString t = aTbl->FieldByName(aField1)->AsString;
    if (conSegundo) t += AnsiString(":") + aTbl->FieldByName(aField2)->AsString();
    return t;
  };
  aTbl->First();
  // An empty dataset leaves the combo untouched, text included.
  if (aTbl->IsEmpty()) return;
  // The combo text is set to the first row's value before any item is added.
  aCB->Text = texto();
  int n = aTbl->RecordCount;
  for (int i = 0; i < n; ++i) {
    AnsiString t = texto();
    bool existe = false;
    // A linear search keeps duplicates out, and items already in the combo before the call count
    // as existing.
    for (int j = 0; j < aCB->Items->Count() && !existe; ++j) existe = aCB->Items->Get(j) == t;
    if (!existe) aCB->Items->Add(t);
    aTbl->Next();
  }
}

AnsiString MesDiaAnio(const AnsiString& aFecha) {
  TDateTime d;
  // On text that does not parse, the function returns a message instead of a mm/dd/yyyy date. For
  // example, "3'1" is returned inside the message as "3''1".
  if (!TryStrToDate(aFecha, d)) {
    // Este texto termina dentro de las comillas de un texto SQL: sus comillas se doblan.
    std::string texto;
    for (char c : aFecha.str()) {
      if (c == '\'') texto += '\'';
      texto += c;
    }
    return "Fecha inválida: " + AnsiString(texto) + "\n";
  }
  // The month/day/year order is fixed and does not follow the user's locale.
  return FormatDateTime("mm/dd/yyyy", d);
}

AnsiString MesDiaAnio(TDateTime aFecha) { return FormatDateTime("mm/dd/yyyy", aFecha); }

bool ValidarFecha(const AnsiString& aFecha, AnsiString& aMsg) {
  // Empty text gets its own message before any parsing.
  if (aFecha.IsEmpty()) {
    aMsg = "Fecha vacía.\n";
    return false;
  }
  try {
    StrToDateTime(aFecha);
  } catch (const EConvertError&) {
    aMsg = "Fecha inválida: " + aFecha + "\n";
    return false;
  }
  return true;
}

bool ValidarFecha(int aAnio, int aMes, int aDia, AnsiString& aMsg) {
  TDateTime d;
  // TryEncodeDate rejects impossible parts, such as month 13 or day 31 in a 30-day month.
  if (!TryEncodeDate(aAnio, aMes, aDia, d)) {
    aMsg = "Fecha inválida.\n";
    return false;
  }
  return true;
}

void InsercionPorLotes::Fila(const std::string& fila) {
  // Rows are joined with ", ". Once the text passes 32768 characters the batch is sent
  // immediately, so a statement can run over that size by the last row added.
  if (!filas_.empty()) filas_ += ", ";
  filas_ += fila;
  if (filas_.size() > 32768) Enviar();
}

void InsercionPorLotes::Enviar() {
  // With no pending rows nothing is sent; callers must call Enviar at the end or the last rows are
  // never sent.
  if (filas_.empty()) return;
  ejecutar_(cabecera_ + filas_);
  filas_.clear();
}

void ActualizarPorClave(const AnsiString& aAlias, TQuery* aQuery, const std::string& aTabla, const std::string& aClave,
                        const ColumnasPorClave& aFilas) {
  // There are at most 100 keys per statement, so 250 keys give three statements of 100, 100 and
  // 50.
  constexpr size_t kClavesPorSentencia = 100;
  for (auto desde = aFilas.begin(); desde != aFilas.end();) {
    auto hasta = desde;
    // std::map keeps columns sorted, so the SET list always comes out in the same order.
    std::map<std::string, std::string> casos;  // columna -> sus "when ... then ..."
    std::string claves;
    for (size_t n = 0; hasta != aFilas.end() && n < kClavesPorSentencia; ++hasta, ++n) {
      claves += (claves.empty() ? "" : ",") + hasta->first;
      for (const auto& [columna, expresion] : hasta->second)
        casos[columna] += " when " + hasta->first + " then " + expresion;
    }
    std::string sets;
    for (const auto& [columna, whens] : casos)
      sets += (sets.empty() ? "" : ", ") + columna + "=case " + aClave + whens + " else " + columna + " end";
    // A batch whose keys carry no columns sends no statement.
    if (!sets.empty())
      HagaSQL(aAlias, aQuery, "update " + aTabla + " set " + sets + " where " + aClave + " in (" + claves + ")");
    desde = hasta;
  }
}
