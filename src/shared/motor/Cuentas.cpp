#include "shared/motor/Cuentas.h"

namespace tv::motor {

namespace {
// El tope del rango de los códigos que empiezan con uno dado: el último carácter de Unicode.
constexpr const char* kTope = "\xF4\x8F\xBF\xBF";
}  // namespace

FaltaCuenta FaltaDe(ReglaCuenta regla, const std::string& codigo, bool existe, bool subcuentas) {
  if (!existe) return FaltaCuenta::Inexistente;
  if (regla == ReglaCuenta::Auxiliar && codigo.size() <= kLargoMayor) return FaltaCuenta::Corta;
  return subcuentas ? FaltaCuenta::Subcuentas : FaltaCuenta::Ninguna;
}

std::string FraseFalta(FaltaCuenta falta, const std::string& codigo) {
  switch (falta) {
    case FaltaCuenta::Inexistente:
      return "La cuenta " + codigo + " no existe en el plan de cuentas.";
    case FaltaCuenta::Corta:
      return "La cuenta " + codigo + " no es auxiliar: tiene cuatro caracteres o menos.";
    case FaltaCuenta::Subcuentas:
      return "La cuenta " + codigo + " no es auxiliar: tiene subcuentas.";
    default:
      return "";
  }
}

std::string SubcuentasDeFila(const std::string& a) {
  // El rango deja usar el índice de numecuen; substr descarta lo que el orden del texto mete en él.
  return "(SELECT 1 FROM PL h WHERE h.numecuen>" + a + ".numecuen AND h.numecuen<" + a +
         ".numecuen || '" + kTope + "' AND substr(h.numecuen, 1, length(" + a + ".numecuen))=" + a +
         ".numecuen LIMIT 1)";
}

bool TieneSubcuentas(tv::db::Connection& conn, const std::string& codigo) {
  if (codigo.empty()) return true;
  tv::db::Stmt& st = conn.CachedStatement(
      "SELECT 1 FROM PL WHERE numecuen>?1 AND numecuen<?2 AND substr(numecuen, 1, ?3)=?1 LIMIT 1");
  st.Bind(1, tv::db::Cell::String(codigo));
  st.Bind(2, tv::db::Cell::String(codigo + kTope));
  st.Bind(3, tv::db::Cell::Integer(static_cast<std::int64_t>(codigo.size())));
  bool hay = st.Step();
  st.Reset();
  return hay;
}

bool EsAuxiliar(tv::db::Connection& conn, const std::string& codigo) {
  return codigo.size() > kLargoMayor && !TieneSubcuentas(conn, codigo);
}

}  // namespace tv::motor
