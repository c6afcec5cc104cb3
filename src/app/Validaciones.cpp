/*
 * Helpers shared by the forms. They build SQL literals with TextoSQL and NumeroSQL for queries run
 * through HagaSQL on the "Contabilidad" alias, and they validate report parameters. validarFechas
 * and ValidarInformes write the accepted period into the global FechasInf from Sesion.h, and
 * FechaRecordada reads it back. getInfCuentaTerc and Tercero::getNtercero work on the current rows
 * of DM tables, so they depend on where those cursors are and can move them.
 * getConsecutivoFromStrings also moves the cursor of the dataset it is given.
 */
#include "app/Validaciones.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "app/DataModule.h"
#include "app/Sesion.h"
#include "app/schema/Schema.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Mask.h"
#include "shared/general/SqlUtil.h"
#include "shared/general/Utiles.h"
#include "platform/db/sql/Translator.h"
#include "shared/motor/Cuentas.h"
#include "shared/motor/Numeracion.h"

namespace {

// This alias is used for both ConnectionFor and HagaSQL, so the lookups here run against the open
// books.
const char* const kAlias = "Contabilidad";

// Cuenta sin nada escrito: vacía o solo con la máscara (blancos y puntos).
bool CuentaVacia(const AnsiString& cuenta) {
  // For example, kCuentaVacia and "" count as empty, while "11    .  " does not.
  for (char c : cuenta.str())
    if (c != ' ' && c != '.') return false;
  return true;
}

}  // namespace

// Doubling each quote keeps the value a single literal. For example, O'Brien becomes 'O''Brien',
// and an empty value becomes ''.
AnsiString TextoSQL(const AnsiString& aValor) {
  std::string r = "'";
  for (char c : aValor.str()) {
    if (c == '\'') r += '\'';
    r += c;
  }
  return AnsiString(r + "'");
}

AnsiString NumeroSQL(double aValor) {
  // NaN and infinities have no SQL form, so they are written as 0.
  if (!std::isfinite(aValor)) return "0";
  if (aValor == 0) return "0";  // también -0
  char buf[400];
  // The shortest fixed form that reads back to the same double is used. For example, 0.1 gives
  // "0.1" and 1e20 gives twenty-one digits with no exponent. The 400-byte buffer is large enough
  // for any finite double, including the roughly 330 characters needed for the smallest subnormal.
  auto res = std::to_chars(buf, buf + sizeof buf, aValor, std::chars_format::fixed);
  return AnsiString(std::string(buf, res.ptr));
}

AnsiString FechaRecordada(bool aInicial) {
  AnsiString f = aInicial ? FechasInf.GFechaInicial : FechasInf.GFechaFinal;
  // "STR" is the value data.ini holds when no period has been saved.
  if (f == "STR") return AnsiString();
  // Un periodo recordado de otros libros (otro año) no se propone en estos.
  TDateTime d;
  unsigned short anio = 0, mes = 0, dia = 0;
  // A text that does not parse leaves anio at 0, so it is dropped in the same way as a date from
  // another year.
  if (TryStrToDate(f, d)) DecodeDate(d, anio, mes, dia);
  return anio == anioGlobal ? f : AnsiString();
}

bool validarFechas(AnsiString aFechaInicial, AnsiString aFechaFinal, AnsiString& msg) {
  AnsiString motivo;
  // The final date is checked only if the initial date passes, so at most one reason is appended.
  // FechasInf changes only when both dates are valid.
  bool ok = ValidarFecha(aFechaInicial, motivo);
  if (ok) ok = ValidarFecha(aFechaFinal, motivo);
  if (ok) {
    FechasInf.GFechaInicial = aFechaInicial;
    FechasInf.GFechaFinal = aFechaFinal;
  } else {
    msg += motivo;
  }
  return ok;
}

bool validarFechas(AnsiString aFechaInicial, AnsiString aFechaFinal) {
  AnsiString motivo;
  return validarFechas(std::move(aFechaInicial), std::move(aFechaFinal), motivo);
}

bool ValidarInformes(AnsiString aFechaInicial, AnsiString aFechaFinal, AnsiString aCuenta1,
                     AnsiString aCuenta2, AnsiString aITercero, bool aBCuenta1, bool aBCuenta2,
                     bool aBITercero) {
  AnsiString errores;
  bool ok = validarFechas(aFechaInicial, aFechaFinal, errores);
  if (aBCuenta1 && CuentaVacia(aCuenta1)) {
    errores += "Falta Colocar Cuenta \n";
    ok = false;
  }
  if (aBCuenta2 && CuentaVacia(aCuenta2)) {
    errores += "Falta Colocar Cuenta \n";
    ok = false;
  }
  if (aBITercero && aITercero.IsEmpty()) {
    errores += "Falta Colocar Tercero \n";
    ok = false;
  }
  // The message appears only when some text was collected. The result still comes from ok.
  if (!errores.IsEmpty()) ShowMessage("Debe Corregir \n" + errores);
  return ok;
}

bool EsAuxiliar(AnsiString aNumeCuen) {
  return tv::motor::EsAuxiliar(*tv::db::ConnectionFor(kAlias), aNumeCuen.str());
}

int getInfCuentaTerc() {
  TField* f = DM->TblPlan->FieldByName("exigterc");
  if (f->IsNull) return 0;
  AnsiString v = f->AsString;
  if (v == "S") return 1;
  if (v == "N") return 2;
  return 0;  // otro valor: libre, como lo trata su único llamador
}

AnsiString IncNumeDocu(AnsiString aNumDocu) {
  return AnsiString(tv::motor::SiguienteNumeroTexto(aNumDocu.str()));
}

void ajustarMaskEdit(TMaskEdit* aMaskEdit) {
  AnsiString texto = aMaskEdit->Text;
  int punto = texto.Pos(".");
  int n = punto > 0 ? punto - 1 : texto.Length();
  static const char* const mascaras[] = {
      "999;0; ",         "999;0; ",         "999;0; ",         "999;0; ",
      "9,999;0; ",       "99,999;0; ",      "999,999;0; ",     "9,999,999;0; ",
      "99,999,999;0; ",  "999,999,999;0; ", "9,999,999,999;0; ", "99,999,999,999;0; "};
  // n is the number of digits before the first dot. For example, "12345.67" has the dot at
  // position 6, so n is 5 and the mask is "99,999;0; ". A value with 0 digits or more than 11 gets
  // the widest mask. Index 0 is never used.
  std::string mascara = (n >= 1 && n <= 11) ? mascaras[n] : "999,999,999,999;0; ";
  // Los miles se separan como los separa el usuario.
  for (char& c : mascara)
    if (c == ',') c = getSystemSeparatorDigits();
  aMaskEdit->EditMask = mascara.c_str();
}

// The loop leaves the dataset at Eof. Because mayor starts at 0, negative numbers and zero never
// raise the result. For example, rows "0007", "12" and "CE0099" give 12 + 1 = 13.
int getConsecutivoFromStrings(TDataSet* aDataSet, AnsiString aField) {
  double mayor = 0;
  aDataSet->First();
  while (!aDataSet->Eof) {
    // Los números con letras ("CE0099") no cuentan: no son de esta numeración.
    double v = 0;
    try {
      v = std::trunc(aDataSet->FieldByName(aField)->AsFloat);
    } catch (const EConvertError&) {
      v = 0;
    }
    if (v > mayor) mayor = v;
    aDataSet->Next();
  }
  // Un número que no cabe daría un consecutivo falso y un documento repetido.
  if (mayor >= 2147483647.0)
    throw EConvertError("Consecutivo fuera de rango: " + FloatToStr(mayor));
  return static_cast<int>(mayor) + 1;
}

AnsiString getNcuenta(AnsiString aNumeCuen) {
  auto q = std::make_unique<TQuery>(nullptr);
  HagaSQL(kAlias, q.get(), "select nombcuen from pl where numeCuen=" + TextoSQL(aNumeCuen));
  // A missing account and a code that appears twice both give "Cuenta inexistente.".
  if (q->RecordCount == 1) return q->FieldByName("nombCuen")->AsString;
  return "Cuenta inexistente.";
}

AnsiString getNrubro(AnsiString aRubro, AnsiString aTipo) {
  auto q = std::make_unique<TQuery>(nullptr);
  HagaSQL(kAlias, q.get(),
          "select ncuenta from plppto where icuenta=" + TextoSQL(aRubro) +
              " and tipoCuenta=" + TextoSQL(aTipo));
  if (q->RecordCount == 1) return q->FieldByName("nCuenta")->AsString;
  return "";
}

std::map<std::string, AnsiString> getNrubros(const std::vector<std::string>& aRubros, const AnsiString& aTipo) {
  std::map<std::string, AnsiString> nombres;
  if (aRubros.empty()) return nombres;
  std::string lista;
  for (const auto& r : aRubros) {
    // Every requested code is placed in the result with "" first, so codes without a match still
    // appear. Repeated input codes end up as a single map entry.
    lista += (lista.empty() ? "" : ",") + TextoSQL(r.c_str()).str();
    nombres[r] = "";
  }
  auto q = std::make_unique<TQuery>(nullptr);
  HagaSQL(kAlias, q.get(), "select icuenta, ncuenta from plppto where tipoCuenta=" + TextoSQL(aTipo).str() +
                               " and icuenta in (" + lista + ")");
  // Un código repetido en el plan no tiene nombre, como en getNrubro.
  std::map<std::string, int> veces;
  for (q->First(); !q->Eof; q->Next()) {
    std::string r = q->FieldByName("icuenta")->AsString.str();
    // A second row with the same code clears the name. For example, two rows for "2101" give "".
    if (++veces[r] == 1) nombres[r] = q->FieldByName("ncuenta")->AsString;
    else nombres[r] = "";
  }
  return nombres;
}

Tercero::Tercero(AnsiString aItercero) : itercero(std::move(aItercero)) {}

AnsiString Tercero::getNtercero() {
  TTable* t = DM->TblTerceros;
  // Locate leaves DM->TblTerceros on the matching row, which callers can then read.
  if (t->Locate("cedulanit", Variant(itercero))) return t->FieldByName("Nombre")->AsString;
  return "";
}

int AnchoCampo(const AnsiString& tabla, const AnsiString& campo) {
  const tv::schema::TableDef* t = tv::schema::FindTable(tabla.str());
  if (!t) return 0;
  // Field names are compared without regard to case. FindTable accepts the table name with or
  // without ".db".
  for (const auto& f : t->fields)
    if (AnsiString(f.name).LowerCase() == campo.LowerCase())
      return f.kind == tv::schema::ColumnKind::Text ? f.size : 0;
  return 0;
}
