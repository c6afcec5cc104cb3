#include "ledger/motor/DocumentoManual.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "ledger/motor/DuenoDiario.h"
#include "ledger/motor/MaestrosDiario.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "shared/motor/Montos.h"
#include "shared/motor/Celdas.h"
#include "shared/motor/Cuentas.h"
#include "shared/motor/PorLotes.h"
#include "shared/motor/Rehusado.h"

namespace tv::motor {

namespace {

using tv::db::Cell;

// Lo más que se suma al centavo con exactitud (2^53 - 1 centavos).
constexpr std::int64_t kCentavosMaximos = 9007199254740991;

bool EsFecha(const std::string& f) {
  if (f.size() != 10 || f[4] != '-' || f[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (f[i] < '0' || f[i] > '9') return false;
  int a = std::atoi(f.substr(0, 4).c_str()), m = std::atoi(f.substr(5, 2).c_str()),
      d = std::atoi(f.substr(8, 2).c_str());
  if (a < 1 || m < 1 || m > 12 || d < 1) return false;
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool bisiesto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
  return d <= dias[m - 1] + (m == 2 && bisiesto ? 1 : 0);
}

std::string Mayusculas(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

struct CuentaPlan {
  bool existe = false, subcuentas = false, exigeCentro = false;
  int tercero = 0;  // 1 exigido, 2 prohibido
};

struct TerceroGuardado {
  bool existe = false, retIva = false, retFuente = false;
};

// Lo que el plan y los maestros dicen de los códigos del documento, leído de una vez antes de
// revisar las líneas: una lectura por tabla, no una por línea.
class Maestros {
 public:
  Maestros(tv::db::Connection& conn, const DocumentoManual& d) {
    std::set<std::string> cuentas, terceros, centros, soportes;
    for (const LineaDiario& l : d.lineas) {
      cuentas.insert(l.cuenta);
      terceros.insert(l.tercero);
      centros.insert(l.centroCosto);
      soportes.insert(Mayusculas(l.descComp));
    }
    // Lo que quien llama leyó sigue valiendo si nada cambió el plan ni los terceros desde
    // entonces: solo se lee lo que no leyó.
    if (d.maestros && d.maestros->Vigente(conn)) {
      TomarLeidos(d.maestros->cuentas, cuentas, [this](const std::string& c, const CuentaDiario& l) { Cuenta(c, l); });
      TomarLeidos(d.maestros->terceros, terceros,
                  [this](const std::string& id, const TerceroDiario& l) { Tercero(id, l); });
    }
    for (const auto& [codigo, leida] : CuentasDeCodigos(conn, cuentas)) Cuenta(codigo, leida);
    for (const auto& [id, leido] : TercerosDeCodigos(conn, terceros)) Tercero(id, leido);
    centros_ = CodigosGuardados(conn, "CC", "codicent", centros);
    soportes_ = CodigosGuardados(conn, "CP", "codiComp", soportes);
  }

  // Los códigos de `codigos` que `leidos` tiene pasan por `tomar` y salen de `codigos`.
  template <class Leido, class Tomar>
  static void TomarLeidos(const std::map<std::string, Leido>& leidos, std::set<std::string>& codigos, Tomar tomar) {
    for (auto it = codigos.begin(); it != codigos.end();) {
      auto l = leidos.find(*it);
      if (l == leidos.end()) {
        ++it;
        continue;
      }
      tomar(*it, l->second);
      it = codigos.erase(it);
    }
  }
  void Cuenta(const std::string& codigo, const CuentaDiario& leida) {
    CuentaPlan& c = cuentas_[codigo];
    c.existe = true;
    c.subcuentas = leida.subcuentas;
    c.exigeCentro = leida.centcost == "S";
    c.tercero = leida.exigterc == "S" ? 1 : leida.exigterc == "N" ? 2 : 0;
  }
  void Tercero(const std::string& id, const TerceroDiario& leido) {
    TerceroGuardado& t = terceros_[id];
    t.existe = true;
    t.retIva = Logico(leido.retIva);
    t.retFuente = Logico(leido.retFuente);
  }

  CuentaPlan Cuenta(const std::string& codigo) const {
    auto it = cuentas_.find(codigo);
    return it == cuentas_.end() ? CuentaPlan() : it->second;
  }
  TerceroGuardado Tercero(const std::string& id) const {
    auto it = terceros_.find(id);
    return it == terceros_.end() ? TerceroGuardado() : it->second;
  }
  bool CentroExiste(const std::string& codigo) const { return centros_.count(codigo) > 0; }
  bool SoporteExiste(const std::string& codigo) const { return soportes_.count(Mayusculas(codigo)) > 0; }

 private:
  static bool Logico(const Cell& c) {
    if (c.kind == Cell::Text) return c.s == "1" || c.s == "T" || c.s == "t" || c.s == "S" || c.s == "true";
    return !c.IsNull() && c.Number() != 0;
  }
  std::map<std::string, CuentaPlan> cuentas_;
  std::map<std::string, TerceroGuardado> terceros_;
  std::set<std::string> centros_, soportes_;
};

// Las reglas de cada línea y del documento entero sobre lo guardado, en la transacción. Los
// errores de línea llevan las líneas que fallan, como el resumen del editor.
void RevisarReglas(tv::db::Connection& conn, const DocumentoManual& d, Resultado& r) {
  Maestros m(conn, d);
  std::string listas[4];
  int n = 0;
  for (const LineaDiario& l : d.lineas) {
    std::string linea = ", " + std::to_string(++n);
    CuentaPlan c = m.Cuenta(l.cuenta);
    bool cuentaValida =
        FaltaDe(ReglaCuenta::Diario, l.cuenta, c.existe, c.subcuentas) == FaltaCuenta::Ninguna;
    if (!cuentaValida) listas[0] += linea;
    int exige = cuentaValida ? c.tercero : 0;
    bool terceroValido = true;
    if (l.tercero.empty()) {
      terceroValido = exige != 1;
    } else if (d.estricto && exige == 2) {
      terceroValido = false;
    } else {
      TerceroGuardado t = m.Tercero(l.tercero);
      terceroValido = t.existe && !(d.estricto && cuentaValida && !d.cuentaRetIva.empty() &&
                                    l.cuenta == d.cuentaRetIva && t.retIva) &&
                      !(d.estricto && cuentaValida && !d.cuentaRetFuente.empty() && l.cuenta == d.cuentaRetFuente &&
                        t.retFuente);
    }
    if (!terceroValido) listas[1] += linea;
    if ((cuentaValida && c.exigeCentro && l.centroCosto.empty()) ||
        (!l.centroCosto.empty() && !m.CentroExiste(l.centroCosto)))
      listas[2] += linea;
    if (!l.descComp.empty() && !m.SoporteExiste(l.descComp))
      listas[3] += linea;
  }
  const char* campos[4] = {"cuenta", "tercero", "centroCosto", "soporte"};
  const char* titulos[4] = {"Cuenta Invalida en la(s) linea(s)    : ", "Tercero Invalido en la(s) linea(s)   : ",
                            "C. Costos Invalido en la(s) linea(s) : ", "Soporte Invalido en la(s) linea(s)   : "};
  for (int i = 0; i < 4; ++i)
    if (!listas[i].empty()) r.Error(campos[i], titulos[i] + listas[i]);
}


// Las líneas van en tandas de varias filas por sentencia: en el servidor cada sentencia es una
// ida y vuelta, y sus disparadores corren una vez por sentencia cuando pueden.
void EscribirLineas(tv::db::Connection& conn, const DocumentoManual& d) {
  InsercionMultiple lineas(conn,
                           "INSERT INTO mvt (numecuen, cedulanit, detalle, centcost, desccomp, numecomp, debito, "
                           "credito, Cantidad, rubro, descdocu, numedocu, fecha) VALUES ",
                           13);
  for (const LineaDiario& l : d.lineas)
    lineas.Fila({TextoONulo(l.cuenta), TextoONulo(l.tercero), TextoONulo(l.detalle), TextoONulo(l.centroCosto),
                 TextoONulo(Mayusculas(l.descComp)), TextoONulo(l.numeComp), Cell::Float(MontoDe(l.debito)),
                 Cell::Float(MontoDe(l.credito)), Cell::Float(l.cantidad), TextoONulo(l.rubro), Cell::String(d.tipo),
                 Cell::String(d.numero), Cell::String(d.fecha)});
  lineas.Enviar();
}

// El encabezado traído se reescribe (con el número nuevo si se renumera); las órdenes vacías
// dejan las guardadas, y la marca de plantilla y el detalle quedan como estaban.
void EscribirEncabezado(tv::db::Connection& conn, const DocumentoManual& d, std::int64_t valor) {
  tv::db::Stmt& hay = conn.CachedStatement("SELECT 1 FROM mvtMaestro WHERE descdocu=?1 AND numedocu=?2");
  hay.Bind(1, Cell::String(d.tipo));
  hay.Bind(2, Cell::String(d.numeroTraido));
  bool existe = hay.Step();
  hay.Reset();
  if (!existe && d.numero == d.numeroTraido) {
    // Un encabezado nuevo en su número se escribe entero de una vez. Las escrituras se preparan
    // cada vez: así la conexión sabe qué tablas cambiaron.
    std::string columnas = "descdocu, numedocu, fecha, valor, QItems, Descuadre, iusuario", valores;
    for (int i = 0; i < 5; ++i)
      if (d.ordenes[i] != 0) {
        columnas += ", op" + std::to_string(i + 1);
        valores += ", " + std::to_string(d.ordenes[i]);
      }
    tv::db::Stmt ins =
        conn.Prepare("INSERT INTO mvtMaestro (" + columnas + ") VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6" + valores + ")");
    ins.Bind(1, Cell::String(d.tipo));
    ins.Bind(2, Cell::String(d.numero));
    ins.Bind(3, Cell::String(d.fecha));
    ins.Bind(4, Cell::Float(MontoDe(valor)));
    ins.Bind(5, Cell::Integer(static_cast<std::int64_t>(d.lineas.size())));
    ins.Bind(6, TextoONulo(d.usuario));
    ins.Step();
    return;
  }
  if (!existe) {
    tv::db::Stmt ins = conn.Prepare("INSERT INTO mvtMaestro (descdocu, numedocu) VALUES (?1, ?2)");
    ins.Bind(1, Cell::String(d.tipo));
    ins.Bind(2, Cell::String(d.numeroTraido));
    ins.Step();
  }
  std::string sql = "UPDATE mvtMaestro SET numedocu=?3, fecha=?4, valor=?5, QItems=?6, Descuadre=0, iusuario=?7";
  for (int i = 0; i < 5; ++i)
    if (d.ordenes[i] != 0) sql += ", op" + std::to_string(i + 1) + "=" + std::to_string(d.ordenes[i]);
  tv::db::Stmt up = conn.Prepare(sql + " WHERE descdocu=?1 AND numedocu=?2");
  up.Bind(1, Cell::String(d.tipo));
  up.Bind(2, Cell::String(d.numeroTraido));
  up.Bind(3, Cell::String(d.numero));
  up.Bind(4, Cell::String(d.fecha));
  up.Bind(5, Cell::Float(MontoDe(valor)));
  up.Bind(6, Cell::Integer(static_cast<std::int64_t>(d.lineas.size())));
  up.Bind(7, TextoONulo(d.usuario));
  up.Step();
}

}  // namespace

Resultado GrabarDocumentoManual(const std::string& baseDatos, const DocumentoManual& d) {
  Resultado r;
  // Sumas que no desbordan: cada línea se acota antes de sumarla.
  std::int64_t debitos = 0, creditos = 0;
  bool fueraDeRango = false;
  for (const LineaDiario& l : d.lineas) {
    if (std::llabs(l.debito) > kCentavosMaximos || std::llabs(l.credito) > kCentavosMaximos ||
        std::llabs(debitos + l.debito) > kCentavosMaximos || std::llabs(creditos + l.credito) > kCentavosMaximos) {
      fueraDeRango = true;
      break;
    }
    debitos += l.debito;
    creditos += l.credito;
  }
  if (d.lineas.empty() || (!fueraDeRango && debitos == 0 && creditos == 0)) {
    r.errores.push_back({"lineas", "No hay información para grabar."});
    return r;
  }
  if (!EsFecha(d.fecha)) {
    r.Error("fecha", "Fecha inválida.");
    return r;
  }
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  try {
    tv::db::Transaction tx(baseDatos.c_str());
    // Otro número no puede caer sobre un documento que ya existe, sea de quien sea.
    if (d.numero != d.numeroTraido && DocumentoExiste(*conn, d.tipo, d.numero)) {
      r.errores.push_back({"numero", "Ya existe un documento con ese tipo y número."});
      r.numeroLibre = SiguienteNumeroLibre(*conn, d.tipo, d.numero);
      return r;
    }
    // Traído nuevo y grabado por otro entretanto: ese número ya no es de este documento, y
    // sus líneas pueden ir al siguiente libre sin tocar lo del otro.
    // Bajo el bloqueo de escritura la versión no cambia: se lee una vez.
    const long long version = VersionDiario(*conn, d.tipo, d.numeroTraido);
    if (d.nuevoTraido && version != d.versionTraida &&
        DocumentoExiste(*conn, d.tipo, d.numeroTraido)) {
      r.numeroLibre = d.numero != d.numeroTraido && !DocumentoExiste(*conn, d.tipo, d.numero)
                          ? d.numero
                          : SiguienteNumeroLibre(*conn, d.tipo, d.numero);
      if (!r.numeroLibre.empty()) {
        r.errores.push_back({"numero", "Otro usuario grabó el documento " + d.tipo + " " + d.numeroTraido +
                                           " mientras se digitaba este. Grabe de nuevo para guardar estas líneas "
                                           "con el número " + r.numeroLibre + "."});
        return r;
      }
    }
    // Sin permiso de modificar, un documento guardado (líneas o solo encabezado) nunca se
    // reescribe; el encabezado que el diálogo de detalle escribió tras traerlo no cuenta.
    if (!d.puedeModificar) {
      tv::db::Stmt lin = conn->Prepare("SELECT 1 FROM mvt WHERE descdocu=?1 AND numedocu=?2 LIMIT 1");
      lin.Bind(1, Cell::String(d.tipo));
      lin.Bind(2, Cell::String(d.numeroTraido));
      if (lin.Step() || d.encabezadoTraido) {
        r.errores.push_back({"permiso", "No tiene permisos para modificar asientos."});
        return r;
      }
    }
    // Cualquier escritura de sus líneas o de su encabezado desde que se trajo, de otro puesto,
    // de una orden de pago, de un comprobante programado o de otro programa.
    if (version != d.versionTraida) {
      bool borrado = !d.nuevoTraido && !DocumentoExiste(*conn, d.tipo, d.numeroTraido);
      r.errores.push_back({"", borrado ? kDocumentoBorrado : kDocumentoModificado});
      return r;
    }
    // Las reglas del documento, sobre el plan y los maestros como están ahora: una cuenta
    // borrada después de revisarla en la ventana no se escribe.
    RevisarReglas(*conn, d, r);
    if (fueraDeRango) {
      r.Error("lineas", "Los totales del documento superan el máximo que el programa puede sumar.");
    } else if (debitos != creditos) {
      r.Error("lineas", "Saldos desiguales " + TextoMonto(debitos) + " vs " + TextoMonto(creditos) +
                            "\n Para grabar debe añadir un asiento ficticio que cuadre el documento.");
    }
    if (!r.errores.empty()) return r;
    DeclararEscritor(*conn, {ClaseDueno::Manual});
    // El editor graba tal como lo trajo, en su número y con su marca, el documento de una
    // orden o de un comprobante programado: escribe en nombre de su dueño. Con otro número
    // la revisión al confirmar lo rehúsa nombrando al dueño.
    if (d.numero == d.numeroTraido) {
      DuenoDiario guardado = DuenoDe(*conn, d.tipo, d.numeroTraido);
      if (guardado.clase == ClaseDueno::OrdenPago || guardado.clase == ClaseDueno::Programado)
        DeclararEscritor(*conn, guardado);
    }
    // Todo se revisó antes de escribir: una falla desde aquí deshace la grabación entera.
    tv::db::WritesTogether juntas(*conn);
    {
      tv::db::Stmt del = conn->Prepare("DELETE FROM mvt WHERE descdocu=?1 AND numedocu=?2");
      del.Bind(1, Cell::String(d.tipo));
      del.Bind(2, Cell::String(d.numeroTraido));
      del.Step();
    }
    EscribirLineas(*conn, d);
    EscribirEncabezado(*conn, d, debitos);
    tx.Commit();
  } catch (const EDBEngineError& e) {
    return Rehusado(e, r);
  }
  return r;
}

}  // namespace tv::motor
