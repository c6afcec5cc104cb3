/*
 * Builds, once per process, a deterministic set of shared books for the benchmarks. It creates a
 * fresh installation and fills its database with a chart of accounts, third parties, balanced
 * journal documents and a full year of budget records, all from fixed random seeds, and then
 * writes a completion mark after the commit. LibrosBench decides where the books live and
 * generates them only when that mark is missing, so later runs reuse them; RubrosGasto and
 * RubrosIngreso then rebuild the leaf lists from the database. CuentaAuxiliar, Tercero,
 * TipoDocumento and NumeroDocumento turn an index into the same codes the generator writes, so
 * callers can name rows without querying. AbrirComoElPrograma prepares settings, globals and the
 * data module the way the program does on start; CopiarLibros clones the tree, DiarioLedger
 * exports the movement as a ledger journal, and MemoriaPrivadaMB with PicoPrivado sample anonymous
 * resident memory.
 */
#include "common/LibrosBench.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/DataModule.h"
#include "app/Permisos.h"
#include "app/Sesion.h"
#include "app/schema/Schema.h"
#include "app/schema/Versiones.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/sqlite/Handle.h"
#include "platform/db/Storage.h"
#include "platform/forms/Headless.h"
#include "platform/os/Process.h"
#include "platform/os/Regional.h"

namespace fs = std::filesystem;

namespace tv::bench {

// Shrinks a size by the divisor in TALLIVAR_BENCH_ESCALA but never below minimo; with the variable
// set to 10, Escala(1000000) gives 100000.
int Escala(int tamano, int minimo) {
  // Read once per process; a missing, non-numeric, zero or negative value counts as divisor 1.
  static const int divisor = [] {
    const char* e = std::getenv("TALLIVAR_BENCH_ESCALA");
    int d = e ? std::atoi(e) : 1;
    return d > 1 ? d : 1;
  }();
  return tamano / divisor > minimo ? tamano / divisor : minimo;
}

namespace {

const char* const kTipos[] = {"CE", "IN", "NC", "_OP", "CP"};
// Integer division; Movimiento writes lines in debit/credit pairs, so an odd quotient still yields
// an even number of lines per document.
const int kLineasPorDocumento = kLineas / kDocumentos;
constexpr int kAnio = tv::schema::kStarterYear;
// 4 groups × 8 accounts × 9 subaccounts = 288 subaccount indices per class, so indices 0..287 are
// exactly the class 1 subaccounts.
constexpr int kSubcuentasPorClase = 4 * 8 * 9;  // grupos, cuentas y subcuentas

// Any failing statement throws with the engine message and the SQL, which aborts generation before
// the completion mark is written.
void Exec(sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::string m = err ? err : "?";
    sqlite3_free(err);
    throw std::runtime_error(m + " en: " + sql);
  }
}

// Inserción preparada con valores posicionales (texto, número o nulo).
class Ins {
 public:
  // Wraps one prepared statement that is run many times with new bindings; a bad statement throws
  // at construction.
  Ins(sqlite3* db, const std::string& sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " en: " + sql);
  }
  ~Ins() { sqlite3_finalize(st_); }
  // SQLITE_TRANSIENT makes SQLite copy the text, so temporaries passed as v are fine.
  Ins& t(int i, const std::string& v) {
    sqlite3_bind_text(st_, i, v.c_str(), -1, SQLITE_TRANSIENT);
    return *this;
  }
  Ins& n(int i, double v) {
    sqlite3_bind_double(st_, i, v);
    return *this;
  }
  sqlite3_stmt* Stmt() { return st_; }
  // Each Run must finish with SQLITE_DONE, meaning one insert per call. Clearing the bindings
  // afterwards makes any parameter left unbound on the next row go in as NULL, which Movimiento
  // relies on for the tercero.
  void Run() {
    if (sqlite3_step(st_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
};

// Month is day/30 % 12 + 1, and the day cycles through 1..28 by day % 28; for example, day 45
// gives month 2, day 18, and day 29 gives month 1, day 2.
std::string Fecha(int diaDelAnio) {  // 0..359, meses de 30 días acotados a 28
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", kAnio, diaDelAnio / 30 % 12 + 1, diaDelAnio % 28 + 1);
  return b;
}

// Una de cada tres subcuentas pide tercero; las demás no lo admiten.
bool ExigeTercero(int aux) { return aux % 3 == 0; }

// Classes 2, 3 and 4 carry credit nature, and every other class carries debit.
char Naturaleza(char clase) { return (clase == '2' || clase == '3' || clase == '4') ? 'C' : 'D'; }

// Rewrites PL as classes 1..7, groups 1..4, four-digit accounts 05..12 and up to nine subaccounts
// each. Because aux grows in that same nesting order, CuentaAuxiliar(aux) always lands under the
// account being written. Once aux reaches kCuentasAuxiliares, the remaining accounts get no
// subaccounts.
void Plan(sqlite3* db) {
  Exec(db, "DELETE FROM PL");
  Ins ins(db, "INSERT INTO PL (numecuen, nombcuen, Cantidad, centcost, exigterc, naturaleza) VALUES (?,?,'N','N',?,?)");
  int aux = 0;
  for (char clase = '1'; clase <= '7'; ++clase) {
    std::string c(1, clase);
    ins.t(1, c).t(2, "CLASE " + c).t(3, "N").t(4, std::string(1, Naturaleza(clase))).Run();
    for (int g = 1; g <= 4; ++g) {
      std::string grupo = c + std::to_string(g);
      ins.t(1, grupo).t(2, "GRUPO " + grupo).t(3, "N").t(4, std::string(1, Naturaleza(clase))).Run();
      for (int k = 5; k <= 12; ++k) {
        char cuenta[8];
        std::snprintf(cuenta, sizeof cuenta, "%s%02d", grupo.c_str(), k);
        ins.t(1, cuenta).t(2, std::string("CUENTA ") + cuenta).t(3, "N").t(4, std::string(1, Naturaleza(clase))).Run();
        for (int s = 0; s < 9 && aux < kCuentasAuxiliares; ++s, ++aux) {
          std::string sub = CuentaAuxiliar(aux);
          ins.t(1, sub).t(2, "SUBCUENTA " + sub).t(3, ExigeTercero(aux) ? "S" : "N")
              .t(4, std::string(1, Naturaleza(clase))).Run();
        }
      }
    }
  }
  // La cuenta de cierre a la que el cierre lleva la utilidad, con su grupo y su cuenta.
  for (const char* c : {"59", "5905", "590501"})
    ins.t(1, c).t(2, std::string("CIERRE ") + c).t(3, "N").t(4, "D").Run();
}

// One row per index, with CedulaNIT from Tercero(i) so that MVT and the budget tables can point at
// it. Every fourth row gets document type "31" and the rest get "13".
void Terceros(sqlite3* db) {
  Ins ins(db, "INSERT INTO TC (CedulaNIT, tipoDocumento, nombre, razonSocial, direccion, ciudad, dpto, autoretiva, autoretret) "
              "VALUES (?,?,?,?,?,'001','11',0,0)");
  for (int i = 0; i < kTerceros; ++i) {
    std::string nombre = "TERCERO " + std::to_string(i);
    ins.t(1, Tercero(i)).t(2, i % 4 == 0 ? "31" : "13").t(3, nombre).t(4, nombre)
        .t(5, "CALLE " + std::to_string(i % 200)).Run();
  }
}

// Writes kDocumentos balanced documents, each with its mvtMaestro header after its lines. The
// header total is the sum of the debits.
void Movimiento(sqlite3* db) {
  Ins lin(db, "INSERT INTO MVT (numecuen, cedulanit, detalle, centcost, desccomp, numecomp, debito, credito, "
              "Cantidad, descdocu, numedocu, fecha) VALUES (?,?,?,NULL,'CH',?,?,?,0,?,?,?)");
  Ins cab(db, "INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, qitems, descuadre, iusuario, tipoAsiento, detalle) "
              "VALUES (?,?,?,?,?,0,'gestordelibro','M',?)");
  // The fixed seed makes every run produce the same lines, and so the same sums for the closing
  // benchmarks.
  std::mt19937 rng(42);
  for (int d = 0; d < kDocumentos; ++d) {
    std::string tipo = TipoDocumento(d), num = NumeroDocumento(d), fecha = Fecha(d * 360 / kDocumentos);
    double total = 0;
    for (int k = 0; k < kLineasPorDocumento; k += 2) {
      // Values run from 0.00 to 99999.99, and the same value goes to the debit line and to the
      // credit line of the pair.
      double valor = static_cast<double>(rng() % 10000000) / 100.0;
      total += valor;
      for (int lado = 0; lado < 2; ++lado) {
        // The tercero is drawn even when it is not used, which keeps the random sequence, and
        // every later value, independent of which accounts need one.
        int cuenta = static_cast<int>(rng() % kCuentasAuxiliares);
        int tercero = static_cast<int>(rng() % kTerceros);
        // Ni gasto (clase 5) en el crédito ni ingreso (clase 4) en el débito: van a la clase 1.
        char clase = CuentaAuxiliar(cuenta)[0];
        // Remapping keeps the index within class 1. For example, index 1200 is class 5, and on the
        // credit side it becomes 1200 % 288 = 48, which is "111004".
        if ((clase == '5' && lado == 1) || (clase == '4' && lado == 0)) cuenta %= kSubcuentasPorClase;
        lin.t(1, CuentaAuxiliar(cuenta));
        // Tercero solo donde la cuenta lo pide: el documento se puede traer y grabar tal cual.
        if (ExigeTercero(cuenta)) lin.t(2, Tercero(tercero));
        lin.t(3, "Detalle de la línea " + std::to_string(k + lado + 1))
            .t(4, std::to_string(d + 1))
            .n(5, lado == 0 ? valor : 0)
            .n(6, lado == 0 ? 0 : valor)
            .t(7, tipo).t(8, num).t(9, fecha).Run();
      }
    }
    // qitems records kLineasPorDocumento and not a count of the lines actually written.
    cab.t(1, tipo).t(2, num).t(3, fecha).n(4, total).n(5, kLineasPorDocumento)
        .t(6, "Documento " + tipo + " " + num).Run();
  }
}

// Código de la hoja k de un árbol: raíz, grupo, subgrupo y hoja; una de cada diez lleva
// sufijo de fuente "-nn" y otra de cada diez va además sin puntos.
std::string CodigoHoja(const char* raiz, int grupo, int sub, int hoja, int k) {
  char c[32];
  if (k % 10 == 7)
    std::snprintf(c, sizeof c, "%s%d%02d%03d-%02d", raiz, grupo, sub, hoja, 10 + k % 50);
  else if (k % 10 == 3)
    std::snprintf(c, sizeof c, "%s.%d.%02d.%03d-%02d", raiz, grupo, sub, hoja, 10 + k % 50);
  else
    std::snprintf(c, sizeof c, "%s.%d.%02d.%03d", raiz, grupo, sub, hoja);
  return c;
}

// Plan de rubros: por tipo una raíz, grupos, subgrupos de diez hojas cada uno.
void Rubros(sqlite3* db, std::vector<std::string>& gastos, std::vector<std::string>& ingresos) {
  // Expense leaves hang under root "2" and income leaves under "1". Leaves always get a non-empty
  // fuente, while root, group and subgroup rows get an empty one, which is how LeerHojas later
  // tells them apart.
  Exec(db, "DELETE FROM PlPpto");
  Ins ins(db, "INSERT INTO PlPpto (iCuenta, nCuenta, tipoCuenta, fuente) VALUES (?,?,?,?)");
  for (const auto& [tipo, raiz, hojas, destino] :
       {std::tuple<const char*, const char*, int, std::vector<std::string>*>{"E", "2", kRubrosGasto, &gastos},
        std::tuple<const char*, const char*, int, std::vector<std::string>*>{"I", "1", kRubrosIngreso, &ingresos}}) {
    ins.t(1, raiz).t(2, std::string("RUBRO ") + raiz).t(3, tipo).t(4, "").Run();
    // The remainder of hojas / 10 is dropped. Subgroup 25 falls in group 2 as subgroup 6, giving
    // "2.2.06".
    int subgrupos = hojas / 10, porGrupo = 20;
    for (int sg = 0; sg < subgrupos; ++sg) {
      int grupo = sg / porGrupo + 1, sub = sg % porGrupo + 1;
      char cg[16], cs[24];
      std::snprintf(cg, sizeof cg, "%s.%d", raiz, grupo);
      std::snprintf(cs, sizeof cs, "%s.%02d", cg, sub);
      // The group row is written just before its first subgroup, so parents always precede
      // children in rowid order.
      if (sub == 1) ins.t(1, cg).t(2, std::string("RUBRO ") + cg).t(3, tipo).t(4, "").Run();
      ins.t(1, cs).t(2, std::string("RUBRO ") + cs).t(3, tipo).t(4, "").Run();
      for (int h = 1; h <= 10; ++h) {
        // k is the running index within this type's list, so codes and fuente alternate the same
        // way however the tree is split.
        int k = static_cast<int>(destino->size());
        std::string c = CodigoHoja(raiz, grupo, sub, h, k);
        ins.t(1, c).t(2, "RUBRO " + c).t(3, tipo).t(4, k % 2 ? "SGP" : "RECURSOS PROPIOS").Run();
        destino->push_back(c);
      }
    }
  }
}

// Filled by Presupuesto when books are generated and by LeerHojas when they are reused; the public
// accessors return them.
std::vector<std::string>& Gastos() {
  static std::vector<std::string> v;
  return v;
}
std::vector<std::string>& Ingresos() {
  static std::vector<std::string> v;
  return v;
}

// Un año de presupuesto, determinista: movimientos, certificados (la mayoría con sus filas de
// rubros, algunos antiguos solo con su rubro propio), PAC, registros, órdenes de servicio y de
// suministro, órdenes de pago con su comprobante contable, comprobantes de pago y reintegros,
// y unos pocos vínculos rotos para la auditoría.
void Presupuesto(sqlite3* db) {
  // Both lists are cleared and rebuilt before anything is drawn from them. They must end up
  // non-empty, since their sizes are the divisors in gasto() and ingreso().
  auto& gastos = Gastos();
  auto& ingresos = Ingresos();
  gastos.clear();
  ingresos.clear();
  Rubros(db, gastos, ingresos);
  std::mt19937 rng(7);
  auto gasto = [&] { return gastos[rng() % gastos.size()]; };
  auto ingreso = [&] { return ingresos[rng() % ingresos.size()]; };

  Ins cab(db, "INSERT INTO MvtPptalMaestro (iMvtPptal, tipoMvtPptal, fecha, detalle, iUsuario) VALUES (?,?,?,?,'gestordelibro')");
  Ins lin(db, "INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) VALUES (?,?,?,?,?,?)");
  // Movement "1" APR appropriates every expense leaf between 2,000 and 2,999 million and spreads
  // the same total evenly over the income leaves. For example, two expenses of 2,003M and 2,500M
  // give three incomes of 1,501M each.
  cab.t(1, "1").t(2, "APR").t(3, Fecha(0)).t(4, "Apropiación inicial").Run();
  double totalGasto = 0;
  for (const auto& c : gastos) {
    double v = 2000000000.0 + (rng() % 1000) * 1000000.0;
    totalGasto += v;
    lin.t(1, "1").t(2, "APR").t(3, c).t(4, "E").n(5, 0).n(6, v).Run();
  }
  for (size_t i = 0; i < ingresos.size(); ++i)
    lin.t(1, "1").t(2, "APR").t(3, ingresos[i]).t(4, "I").n(5, totalGasto / ingresos.size()).n(6, 0).Run();
  const char* tipos[] = {"ADD", "RED", "TRA"};
  for (int d = 1; d < kMovimientosPptal; ++d) {
    // Types cycle by d % 3, so d = 1, 2, 3 give RED 1, TRA 1 and ADD 2. Numbers stay unique within
    // each type, and ADD starts at 2 because APR took number 1.
    std::string tipo = tipos[d % 3], n = std::to_string(d / 3 + 1);
    cab.t(1, n).t(2, tipo).t(3, Fecha((d * 360 / kMovimientosPptal) % 360)).t(4, tipo + " " + n).Run();
    double v = (rng() % 1000 + 1) * 10000.0;
    // A transfer moves v from one expense leaf to another and nets to zero. ADD and RED change one
    // income by ±v and two expenses by ±v/2 each, so both sides move by the same amount.
    if (tipo == "TRA") {
      lin.t(1, n).t(2, tipo).t(3, gasto()).t(4, "E").n(5, 0).n(6, -v).Run();
      lin.t(1, n).t(2, tipo).t(3, gasto()).t(4, "E").n(5, 0).n(6, v).Run();
    } else {
      double signo = tipo == "ADD" ? 1 : -1;
      lin.t(1, n).t(2, tipo).t(3, ingreso()).t(4, "I").n(5, signo * v).n(6, 0).Run();
      lin.t(1, n).t(2, tipo).t(3, gasto()).t(4, "E").n(5, 0).n(6, signo * v / 2).Run();
      lin.t(1, n).t(2, tipo).t(3, gasto()).t(4, "E").n(5, 0).n(6, signo * v / 2).Run();
    }
  }

  Ins cdp(db, "INSERT INTO mvtCertDisp (icd, FechaExped, fechaVenc, objetoGasto, valor, func, inv, vigFiscal, rubroPptal) "
              "VALUES (?,?,?,?,?,?,0,?,?)");
  Ins cdpSinRubro(db, "INSERT INTO mvtCertDisp (icd, FechaExped, fechaVenc, objetoGasto, valor, func, inv, vigFiscal) "
                      "VALUES (?,?,?,?,?,?,0,?)");
  Ins cdr(db, "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (?,?,?)");
  Ins pac(db, "INSERT INTO pac (icd, m1) VALUES (?,?)");
  // The tables are indexed by certificate number from 1, so slot 0 stays unused.
  std::vector<double> valorCdp(kCertificados + 1);
  std::vector<int> diaCdp(kCertificados + 1);
  for (int i = 1; i <= kCertificados; ++i) {
    int dia = (i - 1) * 360 / kCertificados;
    std::string f = Fecha(dia), objeto = "Objeto del certificado " + std::to_string(i);
    diaCdp[i] = dia;
    // Every tenth certificate stores its single rubro in rubroPptal. The rest leave that column
    // NULL and list one to five rubros in certDispRubros, whose values sum to the header.
    if (i % 10 == 0) {  // antiguo: un rubro, por su campo propio
      double v = (rng() % 500 + 1) * 10000.0;
      valorCdp[i] = v;
      cdp.n(1, i).t(2, f).t(3, f).t(4, objeto).n(5, v).n(6, v).t(7, std::to_string(kAnio)).t(8, gasto()).Run();
    } else {
      int rubros = 1 + static_cast<int>(rng() % 5);
      double total = 0;
      for (int r = 0; r < rubros; ++r) {
        double v = (rng() % 500 + 1) * 10000.0;
        total += v;
        cdr.n(1, i).t(2, gasto()).n(3, v).Run();
      }
      valorCdp[i] = total;
      cdpSinRubro.n(1, i).t(2, f).t(3, f).t(4, objeto).n(5, total).n(6, total).t(7, std::to_string(kAnio)).Run();
    }
    pac.n(1, i).n(2, valorCdp[i]).Run();
  }

  Ins rp(db, "INSERT INTO mvtRegPptal (irp, FechaExped, fechaVenc, itercero, ICD, valor, func, inv, vigFiscal, objetoGasto) "
             "VALUES (?,?,?,?,?,?,?,0,?,?)");
  std::vector<double> valorRp(kRegistros + 1);
  std::vector<int> diaRp(kRegistros + 1);
  for (int i = 1; i <= kRegistros; ++i) {
    // This spreads the registrations evenly over the certificates; with 100 certificates and 50
    // registrations, registration 2 points at certificate 3. Each registration is worth 40% of its
    // certificate and is dated 3 days later, capped at day 359.
    int icd = (i - 1) * kCertificados / kRegistros + 1;
    double v = valorCdp[icd] * 0.4;
    valorRp[i] = v;
    diaRp[i] = std::min(359, diaCdp[icd] + 3);
    std::string f = Fecha(diaRp[i]);
    rp.n(1, i).t(2, f).t(3, f).t(4, Tercero(static_cast<int>(rng() % kTerceros))).n(5, icd).n(6, v).n(7, v)
        .t(8, std::to_string(kAnio)).t(9, "Registro " + std::to_string(i)).Run();
  }

  Ins os(db, "INSERT INTO mvtOrdenServicio (iOrdenServicio, Fecha, itercero, descServicio, irp, valor) VALUES (?,?,?,?,?,?)");
  for (int i = 1; i <= kOrdenesServicio; ++i) {
    // Service orders take the first kOrdenesServicio slots of one spread over the registrations,
    // and supply orders continue from slot kOrdenesServicio, so together they cover the
    // registrations in order.
    int irp = (i - 1) * kRegistros / (kOrdenesServicio + kOrdenesSuministro) + 1;
    os.n(1, i).t(2, Fecha(diaRp[irp])).t(3, Tercero(i)).t(4, "Servicio " + std::to_string(i)).n(5, irp)
        .n(6, valorRp[irp]).Run();
  }
  Ins osm(db, "INSERT INTO mvtOrdenSumiMaestro (iOrdenSuministro, Fecha, itercero, detalle, qItems, valorTotal, irp) "
              "VALUES (?,?,?,?,?,?,?)");
  // Los artículos de las órdenes están en su tabla, como lo exige quien graba una orden.
  for (int k = 1; k <= 3; ++k)
    Exec(db, "INSERT INTO articulos (iArticulo, nArticulo) VALUES ('ART" + std::to_string(k) + "', 'Artículo " +
                 std::to_string(k) + "')");
  Ins osl(db, "INSERT INTO mvtOrdenSuministro (iOrdenSuministro, iArticulo, cantidad, valorUnit) VALUES (?,?,?,?)");
  for (int i = 1; i <= kOrdenesSuministro; ++i) {
    int irp = (kOrdenesServicio + i - 1) * kRegistros / (kOrdenesServicio + kOrdenesSuministro) + 1;
    int items = 1 + static_cast<int>(rng() % 3);
    // Article lines use ART1..ARTitems, which are inserted above, with quantity 1 and a unit value
    // of total/items, so the lines add up to the order value.
    for (int k = 0; k < items; ++k) osl.n(1, i).t(2, "ART" + std::to_string(k + 1)).n(3, 1).n(4, valorRp[irp] / items).Run();
    osm.n(1, i).t(2, Fecha(diaRp[irp])).t(3, Tercero(i)).t(4, "Suministro " + std::to_string(i)).n(5, items)
        .n(6, valorRp[irp]).n(7, irp).Run();
  }

  Ins op(db, "INSERT INTO mvtOrdenPago (iop, FechaExped, fechaVenc, itercero, IRP, valor, numeDocu, descdocu, objetoGasto, "
             "valorCheque, valorEfectivo) VALUES (?,?,?,?,?,?,?,'_OP',?,?,0)");
  Ins jcab(db, "INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, qitems, descuadre, iusuario, tipoAsiento, detalle) "
               "VALUES (?,?,?,?,3,0,'gestordelibro','P',?)");
  Ins jlin(db, "INSERT INTO MVT (numecuen, cedulanit, detalle, debito, credito, Cantidad, descdocu, numedocu, fecha) "
               "VALUES (?,?,?,?,?,0,?,?,?)");
  std::vector<double> valorOp(kOrdenesPago + 1);
  std::vector<int> diaOp(kOrdenesPago + 1);
  for (int i = 1; i <= kOrdenesPago; ++i) {
    // Each payment order is worth 45% of its registration and is dated 6 days later. Its '_OP'
    // voucher has one debit line and one credit line for the same value.
    int irp = (i - 1) * kRegistros / kOrdenesPago + 1;
    double v = valorRp[irp] * 0.45;
    valorOp[i] = v;
    diaOp[i] = std::min(359, diaRp[irp] + 6);
    std::string f = Fecha(diaOp[i]), num = "OP" + std::to_string(i), tercero = Tercero(static_cast<int>(rng() % kTerceros));
    op.n(1, i).t(2, f).t(3, f).t(4, tercero).n(5, irp).n(6, v).t(7, num).t(8, "Orden de pago " + std::to_string(i))
        .n(9, v).Run();
    jcab.t(1, "_OP").t(2, num).t(3, f).n(4, v).t(5, "Orden de pago " + std::to_string(i)).Run();
    // Cuentas que piden tercero: el de la orden.
    jlin.t(1, CuentaAuxiliar(1500 + 3 * (i % 33))).t(2, tercero).t(3, "Causación").n(4, v).n(5, 0).t(6, "_OP").t(7, num)
        .t(8, f).Run();
    // Both indices are multiples of 3, so ExigeTercero holds for them. For i = 5 they are 1515
    // ("620504", class 6) and 315 ("210801", class 2). The plan only contains them when
    // kCuentasAuxiliares exceeds 1596.
    jlin.t(1, CuentaAuxiliar(300 + 3 * (i % 17))).t(2, tercero).t(3, "Por pagar").n(4, 0).n(5, v).t(6, "_OP").t(7, num)
        .t(8, f).Run();
  }

  // Comprobantes de pago: de una a cinco órdenes seguidas; uno de cada veinte no cuadra.
  Ins cp(db, "INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, op1, op2, op3, op4, op5, qitems, descuadre, "
             "iusuario, tipoAsiento, detalle) VALUES ('CP',?,?,?,?,?,?,?,?,3,0,'gestordelibro','P',?)");
  // A running counter over payment orders, wrapping with modulo kOrdenesPago, so consecutive
  // vouchers pay consecutive orders.
  int siguiente = 1;
  for (int j = 1; j <= kComprobantesPago; ++j) {
    int r = static_cast<int>(rng() % 100);
    // The draw of 0..99 gives one order 55% of the time, two 30%, three 8%, four 4% and five 3%; r
    // = 90 gives three.
    int k = r < 55 ? 1 : r < 85 ? 2 : r < 93 ? 3 : r < 97 ? 4 : 5;
    double suma = 0;
    int dia = 0;
    cp.t(1, "P" + std::to_string(j));
    for (int m = 0; m < 5; ++m) {
      if (m < k) {
        int orden = (siguiente - 1) % kOrdenesPago + 1;
        ++siguiente;
        suma += valorOp[orden];
        dia = std::max(dia, diaOp[orden]);
        cp.n(4 + m, orden);
      } else {
        // Slots op(k+1)..op5 are bound to NULL explicitly, because this loop binds positions 4..8
        // itself.
        sqlite3_bind_null(cp.Stmt(), 4 + m);
      }
    }
    // The voucher is dated 2 days after its latest order. Every twentieth voucher, where j % 20 ==
    // 0, records 1.5 times the sum of its orders.
    cp.t(2, Fecha(std::min(359, dia + 2))).n(3, j % 20 == 0 ? suma * 1.5 : suma).t(9, "Pago " + std::to_string(j)).Run();
  }

  Ins re(db, "INSERT INTO reintegros (cdp, rubro, valor, justificacion, fecha, iusuario) VALUES (?,?,?,?,?,'gestordelibro')");
  for (int i = 1; i <= kReintegros; ++i)
    re.n(1, i).t(2, gasto()).n(3, (rng() % 100 + 1) * 1000.0).t(4, "Reintegro " + std::to_string(i))
        .t(5, Fecha(i * 360 / (kReintegros + 1))).Run();

  // Vínculos rotos que la auditoría debe mostrar.
  Exec(db, "INSERT INTO mvtOrdenServicio (iOrdenServicio, Fecha, irp, valor) VALUES (900001, '2026-06-01', 999999, 1)");
  // A supply order with no registration at all, next to the service order above that points at a
  // registration that does not exist.
  Exec(db, "INSERT INTO mvtOrdenSumiMaestro (iOrdenSuministro, Fecha, irp, valorTotal) VALUES (900001, '2026-06-01', NULL, 1)");
  Exec(db, "INSERT INTO mvtRegPptal (irp, FechaExped, ICD, valor) VALUES (900001, '2026-06-01', 999999, 1)");
  Exec(db, "INSERT INTO pac (icd, m1) VALUES (999999, 1)");
  // A payment voucher whose op1 points at an order number that the loop above never creates.
  Exec(db, "INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, op1) VALUES ('CP', 'P999999', '2026-06-01', 1, 999999)");
}

// La marca de unos libros completos dice también su tamaño.
std::string MarcaCompleta(const std::string& libros) {
  // Scaled books get their line count in the mark's name, so a mark left by one size is never
  // taken as proof of another.
  return libros + "/.bench-completa-4" + (Escala(1000000) == 1000000 ? "" : "-" + std::to_string(kLineas));
}

// Both the database file and the mark have to exist. The mark is written last, so an interrupted
// generation is detected as incomplete.
bool Completa(const std::string& libros) {
  std::string db = libros + "/" + tv::db::kDatabaseFileName;
  if (!fs::exists(db) || !fs::exists(MarcaCompleta(libros))) return false;
  return true;
}

void Generar(const Libros& l) {
  // Lays down the program folder and the empty schema that the inserts below fill.
  tv::schema::CreateFreshInstallation(l.programa);
  // Una conexión propia del generador, cerrada al terminar; las filas van como las escribiría
  // otro cliente.
  tv::db::Connection conn(l.libros + "/");
  sqlite3* db = tv::db::sqlite::HandleOf(conn);
  {
    // IMMEDIATE takes the write lock at the start, so the whole generation is one write
    // transaction.
    Exec(db, "BEGIN IMMEDIATE");
    {
      // Una versión por documento generado, no una por fila.
      tv::schema::EscrituraMasiva masiva(conn, tv::schema::EscrituraMasiva::Filas::Todas);
      Exec(db, "DELETE FROM MVT");
      Exec(db, "DELETE FROM mvtMaestro");
      Plan(db);
      Terceros(db);
      Movimiento(db);
      Presupuesto(db);
      // The bulk-write scope closes before COMMIT, so its work is part of the same transaction.
      masiva.AvanzarTodos();
      masiva.Terminar();
    }
    Exec(db, "COMMIT");
    // ANALYZE runs after the commit so the planner statistics reflect the full data. The TRUNCATE
    // checkpoint then folds the WAL into the main file and empties it.
    Exec(db, "ANALYZE");
    Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
  }
  // An empty file is the mark. If it cannot be created, the next run regenerates everything.
  std::FILE* f = std::fopen(MarcaCompleta(l.libros).c_str(), "w");
  if (f) std::fclose(f);
}

}  // namespace

// Inverse of the nesting in Plan. For example, 0 gives "110501", 9 gives "110601" and 72 gives
// "120501"; indices from 2016 up would yield a class digit of 8.
std::string CuentaAuxiliar(int i) {
  // 9 subcuentas por cuenta de cuatro dígitos: clase, grupo 1..4, cuenta 05..12.
  int cuenta = i / 9, sub = i % 9 + 1;
  int clase = cuenta / 32 + 1, grupo = cuenta % 32 / 8 + 1, k = cuenta % 8 + 5;
  char b[16];
  std::snprintf(b, sizeof b, "%d%d%02d%02d", clase, grupo, k, sub);
  return b;
}

// Nine-digit identifiers starting at 800000000, matching the CedulaNIT rows Terceros writes for
// 0..kTerceros-1.
std::string Tercero(int i) { return std::to_string(800000000 + i); }

namespace {
// Las hojas, de los libros ya generados cuando se reutilizan.
void LeerHojas() {
  // This is skipped when the lists are already filled. The database is opened read-only straight
  // through SQLite; if it cannot be opened, the lists stay empty.
  if (!Gastos().empty()) return;
  sqlite3* db = nullptr;
  std::string ruta = LibrosBench().libros + "/" + tv::db::kDatabaseFileName;
  if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return;
  sqlite3_stmt* st = nullptr;
  // fuente<>'' keeps only leaves, and rowid order reproduces insertion order, so the indices match
  // those Rubros produced.
  sqlite3_prepare_v2(db, "SELECT tipoCuenta, iCuenta FROM PlPpto WHERE fuente<>'' ORDER BY rowid", -1, &st, nullptr);
  while (st && sqlite3_step(st) == SQLITE_ROW) {
    std::string tipo = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    (tipo == "E" ? Gastos() : Ingresos()).emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
}
}  // namespace

const std::vector<std::string>& RubrosGasto() {
  LeerHojas();
  return Gastos();
}
const std::vector<std::string>& RubrosIngreso() {
  LeerHojas();
  return Ingresos();
}
// This is the same mapping Movimiento uses. Document 12 is "NC" number "3", so each (type, number)
// pair names one generated document.
std::string TipoDocumento(int d) { return kTipos[d % 5]; }
std::string NumeroDocumento(int d) { return std::to_string(d / 5 + 1); }

// Built once, on first use. With TALLIVAR_BENCH_BOOKS set and non-empty, the books persist and are
// reused across runs. Otherwise mkdtemp creates a new folder under /tmp on every process, so they
// are generated each time.
const Libros& LibrosBench() {
  static Libros l = [] {
    Libros r;
    const char* env = std::getenv("TALLIVAR_BENCH_BOOKS");
    std::string base;
    if (env && *env) {
      base = env;
      fs::create_directories(base);
    } else {
      char tmpl[] = "/tmp/tvlibrosbenchXXXXXX";
      base = mkdtemp(tmpl);
    }
    r.programa = (fs::absolute(base) / "prog").string();
    r.libros = tv::schema::StarterBooksFolder(r.programa);
    if (!Completa(r.libros)) {
      std::error_code ec;
      // Leftovers of a partial generation are deleted first, with errors ignored, so the
      // installation starts from an empty folder.
      fs::remove_all(r.programa, ec);
      std::fprintf(stderr, "Generando los libros de las pruebas de rendimiento en %s...\n", r.programa.c_str());
      Generar(r);
    }
    return r;
  }();
  return l;
}

namespace {
// Cada cuenta por la cadena de sus prefijos, para que ledger acumule la misma jerarquía.
std::string Cadena(const std::string& c) {
  // Builds the colon-joined prefixes of lengths 1, 2, 4, 6 and 8: "110501" gives
  // "1:11:1105:110501" and "59" gives "5:59". Other lengths end with the full code, as in "12345"
  // giving "1:12:1234:12345".
  std::string r;
  for (size_t n : {size_t(1), size_t(2), size_t(4), size_t(6), size_t(8)}) {
    if (n > c.size()) break;
    if (!r.empty()) r += ':';
    r += c.substr(0, n);
    if (n == c.size()) return r;
  }
  if (c.size() > 8 || (c.size() != 1 && c.size() != 2 && c.size() != 4 && c.size() != 6)) r += ":" + c;
  return r;
}

}  // namespace

// The journal is cached next to the database and reused once it exists. "" is returned when the
// database cannot be opened.
std::string DiarioLedger() {
  std::string ruta = LibrosBench().libros + "/ledger.journal";
  if (std::filesystem::exists(ruta)) return ruta;
  sqlite3* db = nullptr;
  std::string base = LibrosBench().libros + "/" + tv::db::kDatabaseFileName;
  if (sqlite3_open_v2(base.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "";
  sqlite3_stmt* st = nullptr;
  // Ordering by document and then rowid keeps each document's lines together and in insertion
  // order. A new document starts whenever the descdocu-numedocu pair changes.
  sqlite3_prepare_v2(db,
                     "SELECT descdocu, numedocu, fecha, numecuen, debito, credito FROM MVT "
                     "ORDER BY descdocu, numedocu, rowid",
                     -1, &st, nullptr);
  // The journal is written to a temporary name and renamed at the end, so an interrupted export
  // never leaves a partial file under the cached name.
  std::ofstream out(ruta + ".tmp");
  std::string docu;
  char buf[64];
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string d = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + " " +
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    if (d != docu) {
      std::string fecha = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
      for (char& c : fecha)
        if (c == '-') c = '/';
      // The header date is taken from the document's first line, with "2026-06-10" written as
      // "2026/06/10".
      out << "\n" << fecha << " " << d << "\n";
      docu = d;
    }
    // One signed amount per line: a debit of 1234.56 prints 1234.56, and a credit prints -1234.56.
    // The two spaces separate the account from the amount in ledger's format.
    double v = sqlite3_column_double(st, 4) - sqlite3_column_double(st, 5);
    std::snprintf(buf, sizeof buf, "%.2f", v);
    out << "    " << Cadena(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) << "  " << buf << "\n";
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  out.close();
  std::filesystem::rename(ruta + ".tmp", ruta);
  return ruta;
}

// Opens the shared books without writing a marker.
bool AbrirComoElPrograma() { return AbrirComoElPrograma(LibrosBench(), false); }

// One headless driver for the whole process, where opening the books and later benchmark steps
// leave their messages.
tv::forms::HeadlessDriver& Pantalla() {
  static tv::forms::HeadlessDriver ui;
  return ui;
}

bool AbrirComoElPrograma(const Libros& l, bool conMarca, std::vector<std::string>* mensajes) {
  tv::forms::HeadlessDriver* ui = &Pantalla();
  // Only the first call in a process configures anything. Once DM exists, later calls, even for
  // other books or with conMarca, just report whether its tables are open.
  if (DM) return DM->TablasAbiertas();
  std::string cfg = l.programa + "/../cfg";
  fs::create_directories(cfg);
  ::setenv("TALLIVAR_CONFIG_DIR", cfg.c_str(), 1);
  // Las pruebas sobre estos libros corren con los separadores de TALLIVAR_TEST_DECIMAL
  // ("," por omisión, el predeterminado del programa, o ".").
  const char* decimal = std::getenv("TALLIVAR_TEST_DECIMAL");
  // Only the exact value "." selects a point as decimal separator, with a comma for thousands;
  // anything else gives the reverse.
  const bool punto = decimal != nullptr && std::string(decimal) == ".";
  tv::os::SetUserDecimalSeparator(punto ? "." : ",");
  tv::os::SetUserThousandSeparator(punto ? "," : ".");
  tv::os::SetUserShortDateFormat("dd/MM/yyyy");
  tv::os::ApplyRegionalSettings();
  // Una corrida anterior de las pruebas nunca cierra como el programa: su marca haría
  // reparar un millón de líneas al abrir.
  std::error_code ec;
  fs::remove(l.programa + "/marca", ec);
  // Paths and globals point at these books before the data module is built, because its
  // constructor opens whatever they name.
  fs::current_path(l.programa);
  tv::os::SetProgramDirForTests(l.programa.c_str());
  PathOrigen = l.programa.c_str();
  PathCont = l.libros.c_str();
  NContabilidad = tv::schema::kStarterBooksName;
  anioGlobal = tv::schema::kStarterYear;
  Login = kLoginAdministrador;
  abortar = false;
  Permisos = TPermisos();
  // With conMarca the marker is written before construction, so opening goes down the path the
  // marker triggers. If writing fails, nothing is built and false is returned.
  if (conMarca && !EscribirMarca(PathCont)) return false;
  // Earlier messages are discarded so that the take after construction returns only what opening
  // produced.
  ui->takeMessages();
  // DM is assigned before the constructor runs, so anything the constructor reaches that reads DM
  // already finds this object.
  void* mem = ::operator new(sizeof(TDM));
  DM = static_cast<TDM*>(mem);
  new (mem) TDM(nullptr);
  // Messages are always drained, and only kept when mensajes is given.
  for (const auto& m : ui->takeMessages())
    if (mensajes) mensajes->push_back(m.Text.str());
  fs::remove(l.programa + "/marca", ec);
  return DM->TablasAbiertas();
}

// Replaces destino with a copy of the shared program tree and returns its paths, laid out the same
// way; it does not open them.
Libros CopiarLibros(const std::string& destino) {
  const Libros& origen = LibrosBench();
  std::error_code ec;
  fs::remove_all(destino, ec);
  Libros copia;
  copia.programa = (fs::absolute(destino) / "prog").lexically_normal().string();
  copia.libros = tv::schema::StarterBooksFolder(copia.programa);
  fs::create_directories(copia.programa);
  // Sin el diario de ledger ni respaldos de reparaciones anteriores.
  for (auto it = fs::recursive_directory_iterator(origen.programa); it != fs::recursive_directory_iterator(); ++it) {
    std::string nombre = it->path().filename().string();
    // Matching by prefix also skips ledger.journal.tmp. Skipped folders are not descended into.
    if (nombre.rfind("BackupReparacion", 0) == 0 || nombre.rfind("ledger.journal", 0) == 0) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    fs::path hacia = fs::path(copia.programa) / fs::relative(it->path(), origen.programa);
    if (it->is_directory())
      fs::create_directories(hacia);
    else
      fs::copy_file(it->path(), hacia, fs::copy_options::overwrite_existing);
  }
  return copia;
}

// Reads the RssAnon line of /proc/self/status, given in kB, and returns MB, so 524288 kB gives
// 512. It returns 0 when the file or the line is missing.
double MemoriaPrivadaMB() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char linea[256];
  double kb = 0;
  while (std::fgets(linea, sizeof linea, f))
    if (std::sscanf(linea, "RssAnon: %lf", &kb) == 1) break;
  std::fclose(f);
  return kb / 1024.0;
}

// State shared with the sampling thread: fin stops it and pico holds the highest sample.
struct PicoPrivado::Estado {
  std::atomic<bool> fin{false};
  std::atomic<double> pico{0};
  std::thread hilo;
};

PicoPrivado::PicoPrivado() : e_(new Estado) {
  e_->pico = MemoriaPrivadaMB();
  // The thread captures the state pointer and samples every 10 ms, keeping the maximum. Peaks
  // shorter than that interval can fall between samples.
  e_->hilo = std::thread([e = e_] {
    while (!e->fin) {
      double m = MemoriaPrivadaMB();
      if (m > e->pico) e->pico = m;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
}

PicoPrivado::~PicoPrivado() {
  e_->fin = true;
  // Join comes before delete, so the thread never touches freed state; it exits within one sleep
  // after fin is set.
  e_->hilo.join();
  delete e_;
}

double PicoPrivado::MB() const {
  double m = MemoriaPrivadaMB();
  // A sample taken now is included, so growth since the last tick counts. The explicit load gives
  // both branches type double.
  return m > e_->pico ? m : e_->pico.load();
}

}  // namespace tv::bench
