#include "ledger/motor/CambioMasivoCuenta.h"

#include "app/schema/Versiones.h"
#include "ledger/motor/DuenoDiario.h"
#include "platform/db/DB.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/sql/Translator.h"
#include "shared/motor/Rehusado.h"

namespace tv::motor {

namespace {

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

bool SoloDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!EsDigito(c)) return false;
  return true;
}

// Ancho declarado de la cuenta en el movimiento (18 si la tabla no lo dice).
int AnchoCuenta(tv::db::Connection& conn) {
  if (const tv::db::TableMeta* t = conn.Table("mvt"))
    for (const auto& c : t->columns)
      if (tv::db::Lower(c.name) == "numecuen" && c.size > 0) return c.size;
  return 18;
}

void Validar(const CambioMasivoCuenta& c, int ancho, Resultado& r) {
  const std::string& p = c.patron;
  if (p.empty()) r.Error("patron", "La cuenta(s) que desea cambiar está vacío.");
  if (c.nuevo.empty()) r.Error("nuevo", "El código de cuenta nuevo está vacío.");
  if (!SoloDigitos(c.nuevo)) r.Error("nuevo", "El código de cuenta nuevo debe tener solo dígitos.");
  if (static_cast<int>(c.nuevo.size()) > ancho)
    r.Error("nuevo", "El código de cuenta nuevo no puede tener más de " + std::to_string(ancho) + " dígitos.");
  for (size_t i = 0; i + 1 < p.size(); ++i)
    if (!EsDigito(p[i])) r.Error("patron", "El patrón de cuenta a cambiar debe ser XXXX... o XXXX...%");
  if (!p.empty() && !EsDigito(p.back()) && p.back() != '%')
    r.Error("patron", "El comodín % en el patrón de cuenta a cambiar debe ir al final");
  // "%" solo cambiaría todas las cuentas.
  if (p == "%") r.Error("patron", "El patrón de cuenta a cambiar debe ser XXXX... o XXXX...%");
}

}  // namespace

Resultado CambiarCuentaMasivo(const std::string& baseDatos, const CambioMasivoCuenta& c) {
  Resultado r;
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  int ancho = AnchoCuenta(*conn);
  Validar(c, ancho, r);
  if (!r.errores.empty()) return r;

  bool comodin = c.patron.find('%') != std::string::npos;
  std::string prefijo = c.patron.substr(0, c.patron.find('%'));
  // Con comodín cada código conserva sus caracteres desde la posición del código nuevo en
  // adelante; sin él queda igual al nuevo. Valores ya validados: dígitos y un tipo citado.
  std::string valor = tv::db::QuoteSqlValue(c.nuevo);
  if (comodin)
    valor += " || substr(numecuen, " + std::to_string(c.nuevo.size() + 1) + ", " +
             std::to_string(ancho - static_cast<int>(c.nuevo.size())) + ")";
  std::string donde = comodin ? "substr(numecuen, 1, " + std::to_string(prefijo.size()) +
                                    ") = " + tv::db::QuoteSqlValue(prefijo)
                              : "numecuen = " + tv::db::QuoteSqlValue(prefijo);
  if (!c.tipo.empty()) donde += " AND descdocu = " + tv::db::QuoteSqlValue(c.tipo);

  try {
    tv::db::Transaction tx(baseDatos.c_str());
    if (c.vistaPrevia) {
      // La copia solo se muestra y se recorre una vez: sin índices.
      tv::db::CopyTable(baseDatos.c_str(), "mvt", baseDatos.c_str(), kCopiaMovimiento, false);
      conn->Exec(std::string("UPDATE ") + kCopiaMovimiento + " SET numecuen = " + valor + " WHERE " + donde);
    } else {
      DeclararEscrituraMasiva(*conn);
      // Una versión por documento cambiado, no una por línea.
      tv::schema::EscrituraMasiva masiva(*conn);
      masiva.AvanzarDiario(donde);
      conn->Exec("UPDATE mvt SET numecuen = " + valor + " WHERE " + donde);
      masiva.Terminar();
    }
    tx.Commit();
  } catch (const EDBEngineError& e) {
    return Rehusado(e, r);
  }
  return r;
}

}  // namespace tv::motor
