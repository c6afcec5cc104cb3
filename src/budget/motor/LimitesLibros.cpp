#include "budget/motor/LimitesLibros.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "budget/motor/CifrasRubro.h"
#include "ledger/motor/DuenoDiario.h"
#include "platform/db/Engine.h"
#include "shared/motor/Centavos.h"
#include "shared/motor/Montos.h"
#include "shared/motor/PorLotes.h"

namespace tv::motor {

namespace {

using tv::db::Cell;
using tv::db::WatchKey;

// Qué claves anota cada tabla: tipo de clave, columnas de la clave y columnas cuyo cambio puede
// mover un límite (vacío: cualquiera, como en el diario, donde todo cambio es del dueño).
const std::vector<tv::db::KeyWatch>& Vigias() {
  static const std::vector<tv::db::KeyWatch> v = {
      {"rubro", "mvtPptal", {"iCuenta"}, {"tipoCuenta", "ingreso", "egreso"}},
      {"rubro", "reintegros", {"rubro"}, {"valor"}},
      {"rubro", "certDispRubros", {"rubroPptal"}, {"icd", "valor"}},
      {"certificado", "certDispRubros", {"icd"}, {"rubroPptal", "valor"}},
      {"rubro", "mvtCertDisp", {"rubroPptal"}, {"icd", "valor"}},
      {"certificado", "mvtCertDisp", {"icd"}, {"rubroPptal", "valor"}},
      {"certificado", "mvtRegPptal", {"ICD"}, {"irp", "valor"}},
      {"registro", "mvtRegPptal", {"irp"}, {"ICD", "valor"}},
      {"registro", "mvtOrdenPago", {"IRP"}, {"valor"}},
      {"registro", "mvtOrdenServicio", {"irp"}, {"valor"}},
      {"registro", "mvtOrdenSumiMaestro", {"irp"}, {"valorTotal"}},
      {"documento", "mvt", {"descdocu", "numedocu"}, {}},
      {"documento", "mvtMaestro", {"descdocu", "numedocu"}, {}},
      // Encabezados que se fueron o cambiaron de plantilla: solo ahí el dueño de antes puede
      // ser otro que el de ahora.
      {"encabezado", "mvtMaestro", {"descdocu", "numedocu"}, {"tipoAsiento"}, true},
  };
  return v;
}

using Filas = std::vector<std::vector<Cell>>;
using PorClave = std::map<WatchKey, Filas, tv::db::WatchKeyLess>;

// Donde se leen las cifras: la transacción en curso o lo último confirmado. Las sentencias se
// preparan una vez por conexión; cada lectura se lee entera y se cierra.
class Base {
 public:
  virtual ~Base() = default;
  // Lo leído de una vez para muchas claves (por tipo de consulta): las filas que daría la
  // consulta de cada clave sola.
  std::map<std::string, PorClave> precargadas;
  virtual tv::db::Stmt& Sentencia(const std::string& sql) = 0;
  // Libros de versiones anteriores a los que les falta una tabla: lo que falta suma cero.
  bool HayTabla(const std::string& tabla) {
    auto it = tablas_.find(tabla);
    if (it != tablas_.end()) return it->second;
    return tablas_[tabla] = Existe(tabla);
  }

 protected:
  virtual bool Existe(const std::string& tabla) = 0;

 private:
  std::map<std::string, bool> tablas_;
};

class BaseAhora : public Base {
 public:
  explicit BaseAhora(tv::db::Connection& c) : c_(c) {}
  tv::db::Stmt& Sentencia(const std::string& sql) override { return c_.CachedStatement(sql); }

 protected:
  bool Existe(const std::string& tabla) override { return c_.ResolveTable(tabla).has_value(); }

 public:
  // Una tabla con esas columnas: un archivo que tiene una tabla MVT sin montos no es un diario.
  bool Columnas(const std::string& tabla, const std::vector<std::string>& columnas) {
    const tv::db::TableMeta* t = c_.Table(tabla);
    if (!t) return false;
    for (const auto& c : columnas)
      if (std::none_of(t->columns.begin(), t->columns.end(),
                       [&](const tv::db::ColumnMeta& m) { return tv::db::Lower(m.name) == tv::db::Lower(c); }))
        return false;
    return true;
  }

 private:
  tv::db::Connection& c_;
};

class BaseAntes : public Base {
 public:
  explicit BaseAntes(tv::db::CommittedReader& r) : r_(r) {}
  tv::db::Stmt& Sentencia(const std::string& sql) override { return r_.CachedStatement(sql); }

 protected:
  bool Existe(const std::string& tabla) override { return r_.HasTable(tabla); }

 private:
  tv::db::CommittedReader& r_;
};

// Todas las filas de la consulta con los argumentos ?1, ?2...; un error sube.
Filas Leer(Base& b, const std::string& sql, const std::vector<Cell>& args) {
  tv::db::Stmt& st = b.Sentencia(sql);
  Filas r;
  try {
    for (size_t i = 0; i < args.size(); ++i)
      if (!args[i].IsNull()) st.Bind(static_cast<int>(i) + 1, args[i]);
    while (st.Step()) {
      std::vector<Cell> fila;
      for (int c = 0; c < st.ColumnCount(); ++c) fila.push_back(st.Column(c));
      r.push_back(std::move(fila));
    }
  } catch (...) {
    st.Reset();
    throw;
  }
  st.Reset();
  return r;
}

// Las filas de la consulta de una clave: las precargadas cuando las hay; si no, la consulta.
Filas LeerClave(Base& b, const std::string& que, const std::string& sql, const WatchKey& k) {
  auto tipo = b.precargadas.find(que);
  if (tipo != b.precargadas.end()) {
    auto it = tipo->second.find(k);
    if (it != tipo->second.end()) return it->second;
  }
  return Leer(b, sql, k);
}

// Muchas claves en una sentencia: la consulta de una clave se repite para cada fila de la lista
// de claves (ListaDeClaves); cada fila del resultado empieza por c.n.
void Precargar(Base& b, const std::string& que, const std::vector<WatchKey>& claves, size_t partes,
               const std::function<std::string(const std::string&)>& consulta) {
  PorClave& destino = b.precargadas[que];
  std::vector<FilaCeldas> filas(claves.begin(), claves.end());
  for (size_t desde = 0; desde < claves.size();) {
    size_t medida = MedidaDeLista(claves.size() - desde), cuantas = std::min(medida, claves.size() - desde);
    Filas leidas = Leer(b, consulta(ListaDeClaves(medida, partes)), ParametrosDeLista(filas, desde, medida));
    for (auto& f : leidas) {
      std::int64_t n = f[0].kind == Cell::Int ? f[0].i : static_cast<std::int64_t>(std::llround(f[0].Number()));
      if (n < 0 || static_cast<size_t>(n) >= cuantas) continue;
      f.erase(f.begin());
      destino[claves[desde + static_cast<size_t>(n)]].push_back(std::move(f));
    }
    // Una clave sin filas no tiene filas: no se vuelve a preguntar.
    for (size_t i = 0; i < cuantas; ++i) destino[claves[desde + i]];
    desde += cuantas;
  }
}

// La condición de una columna igual a la clave ?n; una clave NULL se busca como NULL.
std::string Igual(const std::string& columna, const Cell& c, int n) {
  return c.IsNull() ? columna + " IS NULL" : columna + "=?" + std::to_string(n);
}

// Una clave vacía: NULL, texto vacío o cero.
bool Vacia(const Cell& c) {
  switch (c.kind) {
    case Cell::Null: return true;
    case Cell::Int: return c.i == 0;
    case Cell::Real: return c.d == 0;
    case Cell::Text: {
      size_t a = c.s.find_first_not_of(' ');
      return a == std::string::npos || c.s.substr(a, c.s.find_last_not_of(' ') - a + 1) == "0";
    }
  }
  return true;
}

std::int64_t Centavos(const Cell& c) { return CentavosDe(c.Number()); }
// Una suma de SumaCentavosSql.
std::int64_t Suma(const Cell& c) { return CentavosDeSuma(c); }

// El número de un documento como lo lee el usuario: entero cuando lo es.
std::string TextoClave(const Cell& v) {
  if (v.kind == Cell::Int) return std::to_string(v.i);
  if (v.kind == Cell::Real) {
    if (std::nearbyint(v.d) == v.d && std::fabs(v.d) < 9e15) return std::to_string(static_cast<long long>(v.d));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v.d);
    return buf;
  }
  if (v.kind == Cell::Null) return "(sin número)";
  return v.s;
}

std::string Monto(std::int64_t centavos) { return TextoMonto(centavos); }

// Una suma sobre una tabla que puede faltar: "(SELECT ...)" o "0".
std::string Parte(Base& b, const std::string& tabla, const std::string& sql) {
  return b.HayTabla(tabla) ? "(" + sql + ")" : "0";
}

// Las filas que hacen un límite fila por fila (las negativas de un certificado): lo que había
// antes cubre a lo de ahora cuando es del mismo rubro y al menos igual de negativo.
struct FilaLimite {
  std::string rubro;
  std::int64_t valor = 0;
  std::string mensaje;
};

struct Exceso {
  std::int64_t exceso = 0;
  std::string mensaje;
  bool porFilas = false;
  std::vector<FilaLimite> filas;
};
using Excesos = std::vector<Exceso>;

Exceso Simple(std::int64_t exceso, std::string mensaje) {
  Exceso e;
  e.exceso = exceso > 0 ? exceso : 0;
  if (e.exceso > 0) e.mensaje = std::move(mensaje);
  return e;
}

// ---- rubros, certificados, registros ------------------------------------------------------

// Las sumas del disponible de un rubro, con su clave en `k` (?1, o c.k1 en una lista de claves).
std::string SumasRubro(Base& b, const std::string& k) {
  return SqlSumasDisponible(k, [&](const std::string& t) { return b.HayTabla(t); });
}

Excesos ExcesosRubro(Base& b, const Cell& rubro) {
  // Las filas sin rubro son del certificado que las tiene.
  if (Vacia(rubro)) return {};
  Filas f = LeerClave(b, "rubro", "SELECT " + SumasRubro(b, "?1"), {rubro});
  CifrasRubro cifras = CifrasDeSumas(f[0], 0);
  std::int64_t definitivo = cifras.definitivo, certificado = cifras.certificado, reintegros = cifras.reintegrado;
  std::int64_t disponible = cifras.Disponible();
  // Sin exceso el mensaje no se arma: escribir los montos cuesta más que las sumas.
  if (disponible >= 0) return {Exceso{}};
  return {Simple(-disponible, "El rubro " + TextoClave(rubro) + " quedaría con disponible " + Monto(disponible) +
                                  " (definitivo " + Monto(definitivo) +
                                  (reintegros != 0 ? "; reintegros " + Monto(reintegros) : std::string()) +
                                  "; certificado " + Monto(certificado) + ")")};
}

Excesos ExcesosCertificado(Base& b, const Cell& icd) {
  std::string n = TextoClave(icd);
  bool hayFilas = b.HayTabla("certDispRubros"), hayEnc = b.HayTabla("mvtCertDisp");
  std::vector<Cell> arg = {icd};
  Filas enc, filas;
  if (hayEnc) enc = Leer(b, "SELECT valor, rubroPptal FROM mvtCertDisp WHERE " + Igual("icd", icd, 1), arg);
  if (hayFilas) filas = Leer(b, "SELECT rubroPptal, valor FROM certDispRubros WHERE " + Igual("icd", icd, 1), arg);
  std::int64_t registros = 0;
  if (b.HayTabla("mvtRegPptal"))
    registros = Suma(Leer(b, "SELECT " + SumaCentavosSql("valor") + " FROM mvtRegPptal WHERE " + Igual("ICD", icd, 1), arg)[0][0]);
  bool cabecera = !enc.empty();
  std::int64_t valor = cabecera ? Centavos(enc[0][0]) : 0;

  // Cada fila con rubro y valor: lo que no está en un rubro no sale de ninguna apropiación.
  std::int64_t sinRubro = 0;
  std::string frase;
  auto faltante = [&](const std::string& que) {
    if (sinRubro++ == 0) frase = "El certificado " + n + " tendría " + que;
  };
  Exceso negativas;
  negativas.porFilas = true;
  std::int64_t suma = 0;
  for (const auto& f : filas) {
    if (f[1].IsNull()) faltante("una fila sin valor (rubro " + TextoClave(f[0]) + ")");
    else if (Vacia(f[0])) faltante("una fila sin rubro (" + Monto(Centavos(f[1])) + ")");
    std::int64_t v = Centavos(f[1]);
    suma += v;
    if (v < 0)
      negativas.filas.push_back({TextoClave(f[0]), v,
                                 "El certificado " + n + " tendría el rubro " + TextoClave(f[0]) +
                                     " con valor negativo (" + Monto(v) + ")"});
  }
  if (cabecera && filas.empty()) {
    if (enc[0][0].IsNull()) faltante("su valor vacío");
    else if (Vacia(enc[0][1]) && valor != 0) faltante(Monto(valor) + " sin rubro");
  }
  if (Vacia(icd) && (cabecera || !filas.empty())) faltante("filas sin número de certificado");
  std::sort(negativas.filas.begin(), negativas.filas.end(),
            [](const FilaLimite& x, const FilaLimite& y) { return x.valor < y.valor; });
  negativas.exceso = static_cast<std::int64_t>(negativas.filas.size());

  Exceso cuadre, comprometido;
  if (cabecera && !filas.empty() && suma != valor)
    cuadre = Simple(suma > valor ? suma - valor : valor - suma,
                    "Los rubros del certificado " + n + " sumarían " + Monto(suma) + " y su valor es " + Monto(valor));
  // Borrar un certificado con registros se permite: la auditoría lista los registros que quedan.
  if (cabecera)
    comprometido = Simple(registros - valor, "El certificado " + n + " quedaría con registros por " + Monto(registros) +
                                                 " sobre un valor de " + Monto(valor));
  return {Simple(sinRubro, frase), negativas, cuadre, comprometido};
}

Excesos ExcesosRegistro(Base& b, const Cell& irp) {
  // Las órdenes sin registro son de la auditoría; un registro sin número, del certificado.
  if (Vacia(irp)) return {};
  std::string n = TextoClave(irp);
  if (!b.HayTabla("mvtRegPptal")) return {};
  Filas f = Leer(b,
                 "SELECT count(*), " + SumaCentavosSql("valor") +
                     ", sum(CASE WHEN ICD IS NULL OR ICD=0 OR CAST(ICD AS TEXT)='' THEN 1 ELSE 0 END), " +
                     Parte(b, "mvtOrdenPago", "SELECT " + SumaCentavosSql("valor") + " FROM mvtOrdenPago WHERE IRP=?1") + ", " +
                     Parte(b, "mvtOrdenServicio", "SELECT " + SumaCentavosSql("valor") + " FROM mvtOrdenServicio WHERE irp=?1") + ", " +
                     Parte(b, "mvtOrdenSumiMaestro",
                           "SELECT " + SumaCentavosSql("valorTotal") + " FROM mvtOrdenSumiMaestro WHERE irp=?1") +
                     " FROM mvtRegPptal WHERE irp=?1",
                 {irp});
  bool cabecera = f[0][0].i > 0;
  if (!cabecera) return {};
  std::int64_t valor = Suma(f[0][1]), sinCertificado = f[0][2].IsNull() ? 0 : f[0][2].i,
               pagos = Suma(f[0][3]), ordenes = Suma(f[0][4]) + Suma(f[0][5]);
  auto exceso = [&](std::int64_t tomado, const std::string& que) {
    return Simple(tomado - valor, "El registro presupuestal " + n + " quedaría con " + que + " por " + Monto(tomado) +
                                      " sobre un valor de " + Monto(valor));
  };
  return {Simple(sinCertificado, "El registro presupuestal " + n + " quedaría sin certificado"),
          exceso(pagos, "órdenes de pago"), exceso(ordenes, "órdenes")};
}

// ---- documentos del diario ----------------------------------------------------------------

const char* const kMasiva = "MASIVA";

std::string NombreDocumento(const WatchKey& k) {
  return (k[0].IsNull() ? std::string() : TextoClave(k[0])) + " " + TextoClave(k[1]);
}

std::string DondeDocumento(const WatchKey& k) {
  return Igual("descdocu", k[0], 1) + " AND " + Igual("numedocu", k[1], 2);
}

Excesos ExcesosDocumento(Base& b, const WatchKey& k) {
  if (!b.HayTabla("mvt")) return {};
  Filas f = LeerClave(b, "documento",
                      "SELECT " + SumaCentavosSql("debito") + ", " + SumaCentavosSql("credito") + " FROM mvt WHERE " +
                          DondeDocumento(k),
                      k);
  std::int64_t debito = Suma(f[0][0]), credito = Suma(f[0][1]);
  std::int64_t descuadre = debito > credito ? debito - credito : credito - debito;
  return {Simple(descuadre, "El documento " + NombreDocumento(k) + " quedaría descuadrado: débitos " + Monto(debito) +
                                ", créditos " + Monto(credito))};
}

// La orden más baja que nombra el asiento, con su clave en k1 y k2 (sin nulos).
std::string OrdenDelAsiento(const std::string& k1, const std::string& k2) {
  return "SELECT iop FROM mvtOrdenPago WHERE numeDocu=" + k2 + " AND coalesce(descdocu, " + k1 + ")=" + k1 +
         " ORDER BY iop LIMIT 1";
}

// El dueño que no es del editor: "OP:n" (asiento de la orden n) o "CE" (comprobante
// programado); "" para el resto. Igual que DuenoDe, sobre la base dada.
std::string DuenoAjeno(Base& b, const WatchKey& k) {
  if (!b.HayTabla("mvtMaestro")) return "";
  auto pre = b.precargadas.find("dueno");
  if (pre != b.precargadas.end() && pre->second.count(k)) {
    // Precargado: cuántos encabezados de plantilla y la orden más baja.
    const std::vector<Cell>& f = pre->second[k].at(0);
    if (f[0].Number() == 0) return "";
    if (!b.HayTabla("mvtOrdenPago") || f[1].IsNull()) return "CE";
    return "OP:" + std::to_string(f[1].kind == Cell::Int ? f[1].i : static_cast<std::int64_t>(std::llround(f[1].Number())));
  }
  Filas f = Leer(b, "SELECT 1 FROM mvtMaestro WHERE " + DondeDocumento(k) + " AND tipoAsiento='P'", k);
  if (f.empty()) return "";
  if (!b.HayTabla("mvtOrdenPago") || k[1].IsNull()) return "CE";
  // Las órdenes viejas pueden no tener guardado su tipo de documento: es el del asiento.
  Filas op = Leer(b,
                  k[0].IsNull() ? "SELECT iop FROM mvtOrdenPago WHERE numeDocu=?2 AND descdocu IS NULL ORDER BY iop LIMIT 1"
                                : OrdenDelAsiento("?1", "?2"),
                  k);
  if (op.empty()) return "CE";
  const Cell& c = op[0][0];
  return "OP:" + std::to_string(c.kind == Cell::Int ? c.i : static_cast<std::int64_t>(std::llround(c.Number())));
}

std::string FraseDueno(const WatchKey& k, const std::string& dueno) {
  if (dueno == "CE")
    return "El documento " + NombreDocumento(k) +
           " es un comprobante programado: solo se cambia desde el comprobante programado";
  return "El documento " + NombreDocumento(k) + " es el asiento de la orden de pago " + dueno.substr(3) +
         ": solo se cambia desde esa orden de pago";
}

// ---- la revisión ----------------------------------------------------------------------------

Excesos ExcesosDe(Base& b, const std::string& tipo, const WatchKey& k) {
  if (tipo == "rubro") return ExcesosRubro(b, k[0]);
  if (tipo == "certificado") return ExcesosCertificado(b, k[0]);
  if (tipo == "registro") return ExcesosRegistro(b, k[0]);
  if (tipo == "documento") return ExcesosDocumento(b, k);
  return {};
}

// De dónde vienen las filas de cada clave que una actualización movió (renumeraciones, también
// en dos pasos): las claves originales de cada movimiento, y la clave misma si no se fue toda.
// Los rubros no se renumeran: una fila que cambia de rubro sale de uno y entra en otro.
using Claves = std::set<WatchKey, tv::db::WatchKeyLess>;
struct Procedencia {
  std::map<WatchKey, Claves, tv::db::WatchKeyLess> origen;
  Claves salieron;
  Claves Fuentes(const WatchKey& k) const {
    auto it = origen.find(k);
    if (it == origen.end()) return {k};
    Claves r = it->second;
    if (!salieron.count(k)) r.insert(k);
    return r;
  }
};
Procedencia Origenes(const tv::db::TouchedKeys& t, const std::string& tipo) {
  Procedencia p;
  if (tipo == "rubro") return p;
  for (const auto& m : t.moves) {
    if (m.kind != tipo) continue;
    auto it = p.origen.find(m.from);
    Claves desde = it != p.origen.end() ? it->second : Claves{m.from};
    p.origen[m.to].insert(desde.begin(), desde.end());
    p.salieron.insert(m.from);
  }
  return p;
}

// Lo que la escritura empeoró en la clave, comparando con lo que tenía antes (o lo que tenían
// las claves de donde vinieron sus filas).
void Comparar(const Excesos& ahora, const std::vector<Excesos>& antes, std::vector<std::string>& mensajes) {
  for (size_t i = 0; i < ahora.size(); ++i) {
    const Exceso& e = ahora[i];
    if (e.exceso <= 0) continue;
    if (e.porFilas) {
      std::vector<FilaLimite> previas;
      for (const auto& a : antes)
        if (i < a.size()) previas.insert(previas.end(), a[i].filas.begin(), a[i].filas.end());
      std::vector<bool> usada(previas.size(), false);
      for (const auto& f : e.filas) {
        bool cubierta = false;
        for (size_t p = 0; p < previas.size() && !cubierta; ++p)
          if (!usada[p] && previas[p].rubro == f.rubro && previas[p].valor <= f.valor) cubierta = usada[p] = true;
        if (!cubierta) mensajes.push_back(f.mensaje);
      }
      continue;
    }
    std::int64_t previo = 0;
    for (const auto& a : antes)
      if (i < a.size()) previo += a[i].exceso;
    if (e.exceso > previo) mensajes.push_back(e.mensaje);
  }
}

// Las claves de muchos rubros o documentos se leen de a muchas por sentencia, no una ida y
// vuelta por clave; las demás (y las claves con un nulo) se leen una a una.
void PrecargarClaves(BaseAhora& b, const std::string& tipo, const Claves& claves, bool duenos) {
  std::vector<WatchKey> lista;
  if (tipo == "rubro") {
    for (const auto& k : claves)
      if (!Vacia(k[0])) lista.push_back(k);
    if (lista.size() > 1)
      Precargar(b, "rubro", lista, 1, [&](const std::string& c) { return "SELECT c.n, " + SumasRubro(b, "c.k1") + " FROM " + c; });
    return;
  }
  if (tipo != "documento" || !b.HayTabla("mvt")) return;
  for (const auto& k : claves)
    if (k.size() == 2 && !k[0].IsNull() && !k[1].IsNull()) lista.push_back(k);
  if (lista.size() < 2) return;
  Precargar(b, "documento", lista, 2, [](const std::string& c) {
    return "SELECT c.n, " + SumaCentavosSql("m.debito") + ", " + SumaCentavosSql("m.credito") + " FROM " + c +
           " LEFT JOIN mvt AS m ON m.descdocu=c.k1 AND m.numedocu=c.k2 GROUP BY c.n";
  });
  if (!duenos || !b.HayTabla("mvtMaestro")) return;
  std::string orden = b.HayTabla("mvtOrdenPago") ? "(" + OrdenDelAsiento("c.k1", "c.k2") + ")" : "NULL";
  Precargar(b, "dueno", lista, 2, [&](const std::string& c) {
    return "SELECT c.n, (SELECT count(*) FROM mvtMaestro AS e WHERE e.descdocu=c.k1 AND e.numedocu=c.k2 AND "
           "e.tipoAsiento='P'), " + orden + " FROM " + c;
  });
}

std::vector<std::string> Revisar(tv::db::Connection& conn, const tv::db::TouchedKeys& t) {
  std::vector<std::string> mensajes;
  BaseAhora ahora(conn);
  // Lo último confirmado se lee solo cuando hace falta: una clave fuera de su límite o un
  // encabezado que cambió.
  std::unique_ptr<tv::db::CommittedReader> lector;
  std::unique_ptr<BaseAntes> antes;
  auto base = [&]() -> Base& {
    if (!antes) {
      lector = std::make_unique<tv::db::CommittedReader>(conn);
      antes = std::make_unique<BaseAntes>(*lector);
    }
    return *antes;
  };
  auto enc = t.keys.find("encabezado");
  std::vector<std::string> declarados = EscritoresDeclarados(conn);
  bool masiva = std::find(declarados.begin(), declarados.end(), kMasiva) != declarados.end();
  std::set<std::string> ajenos;  // cada dueño se nombra una vez
  bool deUnaOrden = std::any_of(declarados.begin(), declarados.end(),
                                [](const std::string& d) { return d.rfind("OP:", 0) == 0; });
  for (const char* tipo : {"certificado", "registro", "rubro", "documento"}) {
    auto it = t.keys.find(tipo);
    if (it == t.keys.end()) continue;
    auto origen = Origenes(t, tipo);
    bool diario = std::string(tipo) == "documento";
    if (diario && !ahora.Columnas("mvt", {"descdocu", "numedocu", "debito", "credito"})) continue;
    if (it->second.size() > 1) PrecargarClaves(ahora, tipo, it->second, diario && !masiva);
    for (const WatchKey& k : it->second) {
      Claves fuentes = origen.Fuentes(k);
      if (diario && !masiva) {
        // El dueño de antes (también el de la clave de donde vino) y el de ahora.
        std::set<std::string> duenos = {DuenoAjeno(ahora, k)};
        for (const auto& f : fuentes)
          if (enc != t.keys.end() && enc->second.count(f)) duenos.insert(DuenoAjeno(base(), f));
        for (const auto& d : duenos) {
          if (d.empty() || std::find(declarados.begin(), declarados.end(), d) != declarados.end()) continue;
          // Un asiento de plantilla que ninguna orden nombra es también el de una orden que ya no
          // está: una orden lo puede tomar (y su fila puede llegar después en la transacción).
          if (d == "CE" && deUnaOrden) continue;
          if (ajenos.insert(d).second) mensajes.push_back(FraseDueno(k, d));
        }
      }
      Excesos nuevos = ExcesosDe(ahora, tipo, k);
      bool alguno = std::any_of(nuevos.begin(), nuevos.end(), [](const Exceso& e) { return e.exceso > 0; });
      if (!alguno) continue;
      // Los del cierre (comprobante de cierre y saldos iniciales) pueden quedar descuadrados.
      if (diario && masiva && k[0].kind == Cell::Text && (k[0].s == "CCA" || k[0].s == "CSI")) continue;
      std::vector<Excesos> previos;
      for (const auto& f : fuentes) previos.push_back(ExcesosDe(base(), tipo, f));
      Comparar(nuevos, previos, mensajes);
    }
  }
  return mensajes;
}

void RevisarAlConfirmar(tv::db::Connection& conn, const tv::db::TouchedKeys& t) {
  if (t.Empty()) return;
  std::vector<std::string> mensajes;
  try {
    mensajes = Revisar(conn, t);
  } catch (const EDBEngineError& e) {
    // Lo que no se pudo revisar no se graba.
    tv::db::ThrowEngine(e.ErrorCode(), "No se pudieron revisar los límites de los libros: " + e.Message.str());
  }
  if (mensajes.empty()) return;
  std::string texto;
  for (const auto& m : mensajes) texto += (texto.empty() ? "" : "\n") + m + ".";
  tv::db::ThrowEngine(DBIERR_RULEVIOL, texto);
}

}  // namespace

std::vector<ExcesoLimite> ExcesosDeClave(tv::db::Connection& conn, const ClaveTocada& clave) {
  BaseAhora b(conn);
  std::vector<ExcesoLimite> r;
  for (const Exceso& e : ExcesosDe(b, clave.tipo, {Cell::String(clave.clave)})) r.push_back({e.exceso, e.mensaje});
  return r;
}

void InstalarLimitesLibros() {
  static const bool instalada = [] {
    tv::db::CommitCheck c;
    c.check = RevisarAlConfirmar;
    c.keyWatches = Vigias();
    tv::db::AddCommitCheck("limitesLibros", std::move(c));
    return true;
  }();
  (void)instalada;
}

}  // namespace tv::motor
