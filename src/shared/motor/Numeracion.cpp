/*
 * NumeracionDe holds one fixed description per numbered document: its table and number column,
 * plus the tables that also carry that number. Mayor and Hay run cached single-row queries and
 * reset them afterwards. SiguienteLibre takes the highest number across all those tables, and
 * NumeroGuardado and NombradoPorOtros test one number against them. RevisarNumeroNuevo combines
 * both tests and, on a conflict, fills Resultado with an error and the proposed number, while
 * SiguienteNumeroTexto works only on text and reads nothing.
 */
#include "shared/motor/Numeracion.h"

#include <algorithm>
#include <cmath>

namespace tv::motor {

namespace {

using tv::db::Cell;

std::int64_t Entero(const Cell& c) {
  // Non-integer values are floored, so 12.7 gives 12 and -0.5 gives -1.
  return c.kind == Cell::Int ? c.i : static_cast<std::int64_t>(std::floor(c.Number()));
}

std::string Numero(std::int64_t n) {
  return std::to_string(n);
}

// Un número de documento como lo guardan las columnas numéricas: entero.
Cell Celda(std::int64_t n) {
  return Cell::Integer(n);
}

bool Hay(tv::db::Connection& conn, const char* tabla, const char* campo, std::int64_t numero) {
  // Each table and column pair produces its own statement text, and the Reset afterwards leaves no
  // read open.
  tv::db::Stmt& st = conn.CachedStatement(std::string("SELECT 1 FROM ") + tabla + " WHERE " +
                                          campo + "=?1 LIMIT 1");
  // The number is bound as an integer, matching the numeric number columns.
  st.Bind(1, Celda(numero));
  bool hay = st.Step();
  st.Reset();
  return hay;
}

std::int64_t Mayor(tv::db::Connection& conn, const char* tabla, const char* campo) {
  tv::db::Stmt& st = conn.CachedStatement(std::string("SELECT max(") + campo + ") FROM " + tabla);
  std::int64_t n = 0;
  // An empty table or a null maximum gives 0.
  if (st.Step() && !st.Column(0).IsNull()) n = Entero(st.Column(0));
  st.Reset();
  return n;
}

}  // namespace

const Numeracion& NumeracionDe(Numerado d) {
  // Function-local statics are built on the first call and returned by reference, so callers can
  // keep the reference.
  static const Numeracion certificado{"mvtCertDisp",
                                      "icd",
                                      "CD",
                                      "certificado de disponibilidad",
                                      false,
                                      {{"pac", "icd", "un PAC"},
                                       {"mvtRegPptal", "icd", "registros presupuestales"},
                                       {"certDispRubros", "icd", "rubros"}},
                                      "El primer número es 1. Imposible disminuir.",
                                      "El anterior CD debe tener un número no consecutivo."};
  static const Numeracion registro{"mvtRegPptal",
                                   "irp",
                                   "RP",
                                   "registro presupuestal",
                                   false,
                                   {{"mvtOrdenPago", "irp", "órdenes de pago"},
                                    {"mvtOrdenServicio", "irp", "órdenes de servicio"},
                                    {"mvtOrdenSumiMaestro", "irp", "órdenes de suministro"}},
                                   "El anterior Reg. Pptal. debe tener un número no consecutivo.",
                                   "El anterior Reg. Pptal. debe tener un número no consecutivo."};
  static const Numeracion servicio{"mvtOrdenServicio",
                                   "iOrdenServicio",
                                   "OS",
                                   "orden de servicio",
                                   true,
                                   {},
                                   "Inicio de la numeración.",
                                   "La orden anterior debe tener un número no consecutivo."};
  static const Numeracion suministro{"mvtOrdenSumiMaestro",
                                     "iOrdenSuministro",
                                     "SU",
                                     "orden de suministro",
                                     true,
                                     {{"mvtOrdenSuministro", "iOrdenSuministro", "renglones"}},
                                     "Inicio de la numeración.",
                                     "La orden anterior debe tener un número no consecutivo."};
  static const Numeracion pago{"mvtOrdenPago",
                               "iop",
                               "OP",
                               "orden de pago",
                               true,
                               {{"mvtOrdenServicio", "iop", "órdenes de servicio"}},
                               "",
                               ""};
  static const Numeracion plantilla{
      "asientosProgCfg",
      "iAstoProg",
      "AP",
      "asiento programado",
      false,
      {{"asientosprog", "iAstoProg", "cuentas"}, {"mvtOrdenPago", "iAstoProg", "órdenes de pago"}},
      "",
      ""};
  switch (d) {
    case Numerado::Certificado:
      return certificado;
    case Numerado::Registro:
      return registro;
    case Numerado::OrdenServicio:
      return servicio;
    case Numerado::OrdenSuministro:
      return suministro;
    case Numerado::OrdenPago:
      return pago;
    // Plantilla, and any value not named above, returns the plantilla description.
    default:
      return plantilla;
  }
}

std::int64_t SiguienteLibre(tv::db::Connection& conn, Numerado documento) {
  const Numeracion& d = NumeracionDe(documento);
  // A negative maximum is clamped to 0, so the first proposal is at least 1. An own maximum of 41
  // and 45 in a following table give 46.
  std::int64_t alto = std::max<std::int64_t>(0, Mayor(conn, d.tabla, d.campo));
  for (const Nombrador& n : d.siguen) alto = std::max(alto, Mayor(conn, n.tabla, n.campo));
  return alto + 1;
}

std::int64_t SiguienteLibre(Numerado documento) {
  // Each call looks up the connection by the name "Contabilidad".
  return SiguienteLibre(*tv::db::ConnectionFor("Contabilidad"), documento);
}

bool NumeroGuardado(tv::db::Connection& conn, Numerado documento, std::int64_t numero) {
  const Numeracion& d = NumeracionDe(documento);
  return Hay(conn, d.tabla, d.campo, numero);
}

std::string NombradoPorOtros(tv::db::Connection& conn, Numerado documento, std::int64_t numero) {
  const Numeracion& d = NumeracionDe(documento);
  // When the document itself holds the number, nothing is reported here; that case belongs to
  // NumeroGuardado.
  if (Hay(conn, d.tabla, d.campo, numero)) return "";
  std::vector<std::string> quienes;
  for (const Nombrador& n : d.siguen)
    if (Hay(conn, n.tabla, n.campo, numero)) quienes.push_back(n.que);
  std::string t;
  for (std::size_t i = 0; i < quienes.size(); ++i)
    t += (i == 0 ? "" : i + 1 == quienes.size() ? " y " : ", ") + quienes[i];
  return t;
}

bool NumeroLibre(Numerado documento, std::int64_t numero) {
  auto conn = tv::db::ConnectionFor("Contabilidad");
  // When the number is already saved, the following tables are not queried.
  return !NumeroGuardado(*conn, documento, numero) &&
         NombradoPorOtros(*conn, documento, numero).empty();
}

bool RevisarNumeroNuevo(tv::db::Connection& conn, Numerado documento, std::int64_t numero,
                        Resultado& res, const std::string& campo) {
  const Numeracion& d = NumeracionDe(documento);
  // The article and word endings follow femenino, as in "La orden de servicio 12 ya fue grabada".
  std::string articulo = d.femenino ? "La " : "El ";
  // The saved check comes first, so a saved number gets the "ya fue grabado" message even when
  // other tables also name it.
  if (NumeroGuardado(conn, documento, numero)) {
    res.siguiente = SiguienteLibre(conn, documento);
    res.numeroLibre = Numero(res.siguiente);
    res.Error(campo, articulo + d.nombre + " " + Numero(numero) + " ya fue " +
                         (d.femenino ? "grabada" : "grabado") +
                         " por otro usuario. Se propone el número " + Numero(res.siguiente) + ".");
    return false;
  }
  std::string quienes = NombradoPorOtros(conn, documento, numero);
  if (quienes.empty()) return true;
  // Both failure paths compute the proposal on the same connection, so inside the saving
  // transaction it reflects what is stored at that moment.
  res.siguiente = SiguienteLibre(conn, documento);
  res.numeroLibre = Numero(res.siguiente);
  res.Error(campo, "El número " + Numero(numero) + " sigue nombrado por " + quienes + " de " +
                       (d.femenino ? "una " : "un ") + d.nombre +
                       (d.femenino ? " borrada" : " borrado") + ": no puede ser el de " +
                       (d.femenino ? "una nueva" : "uno nuevo") + ". Se propone el número " +
                       Numero(res.siguiente) + ".");
  return false;
}

std::string SiguienteNumeroTexto(const std::string& texto) {
  std::size_t i = 0;
  // Only ASCII letters form the prefix; any other character ends it, and the rest must then be all
  // digits.
  while (i < texto.size() &&
         ((texto[i] >= 'A' && texto[i] <= 'Z') || (texto[i] >= 'a' && texto[i] <= 'z')))
    ++i;
  std::string prefijo = texto.substr(0, i);
  std::string digitos = texto.substr(i);
  // Empty text, or text made only of letters, gives "".
  if (digitos.empty()) return "";
  // Solo dígitos: un signo o un blanco no forman número ("X-5" no propone nada).
  for (char c : digitos)
    if (c < '0' || c > '9') return "";
  // Suma decimal sobre el texto: conserva los ceros y no se desborda con números largos.
  int k = static_cast<int>(digitos.size()) - 1;
  while (k >= 0 && digitos[k] == '9') digitos[k--] = '0';
  // For "CE0099", the two trailing 9s become 0 and the 0 at index 1 becomes 1, giving "CE0100".
  // For "999", every digit becomes 0 and a leading 1 is inserted, giving "1000".
  if (k >= 0)
    ++digitos[k];
  else
    digitos.insert(digitos.begin(), '1');
  return prefijo + digitos;
}

}  // namespace tv::motor
