// La grabación de cada documento del presupuesto por su motor (certificado, registro, orden de
// servicio y de suministro, traslado) sobre una copia de los libros compartidos, con la revisión de los
// límites al confirmar (Arg 1) y sin ella (Arg 0, tv::db::SuspendCommitChecks): la revisión no
// debe llevar la grabación más allá de 1,5 veces.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "budget/motor/CertificadoMotor.h"
#include "budget/motor/LimitesLibros.h"
#include "budget/motor/MovimientoMotor.h"
#include "budget/motor/OrdenesMotor.h"
#include "budget/motor/RegistroMotor.h"
#include "app/Sesion.h"
#include "app/schema/Versiones.h"
#include "common/LibrosBench.h"
#include "platform/db/Engine.h"

namespace {

using namespace tv::motor;

// Una copia propia de los libros, borrada al salir: las grabaciones no tocan los compartidos.
struct Copia {
  // Empty until the first call of Abrir fills it, so a copy that was never made leaves the
  // destructor with nothing to remove.
  std::string carpeta;
  // The only instance is the function-local static in Abrir, so this runs at process exit; the
  // error_code overload keeps a failed removal from throwing during static destruction.
  ~Copia() {
    std::error_code e;
    if (!carpeta.empty()) std::filesystem::remove_all(carpeta, e);
  }
};

// Every benchmark calls this on entry: the books are copied and opened only on the first call, and
// each later call reuses that outcome; a false return means the benchmark is already marked
// skipped.
bool Abrir(benchmark::State& state) {
  static Copia copia;
  // The lambda runs once per process, so a failed open leaves abiertos false and every later
  // benchmark skips with the same message.
  static bool abiertos = [] {
    const char* tmp = std::getenv("TMPDIR");
    // The process id keeps simultaneous runs apart, and an unset or empty TMPDIR falls back to
    // /tmp; with TMPDIR unset and pid 4321 the folder is /tmp/tallivar-bench-docpptal-4321.
    copia.carpeta = std::string(tmp && *tmp ? tmp : "/tmp") + "/tallivar-bench-docpptal-" +
                    std::to_string(static_cast<long>(::getpid()));
    return tv::bench::AbrirComoElPrograma(tv::bench::CopiarLibros(copia.carpeta), false);
  }();
  if (!abiertos) state.SkipWithError("no se abrieron los libros");
  // Called on every entry, not only the first, so each benchmark starts with the limits installed.
  InstalarLimitesLibros();
  return abiertos;
}

// A NULL cell gives an empty string, a text cell is returned as is, and any other kind goes
// through Number() and std::to_string.
std::string Texto(Libros& l, const std::string& sql) {
  tv::db::Cell c = l.Valor(sql);
  return c.IsNull() ? std::string() : c.kind == tv::db::Cell::Text ? c.s : std::to_string(c.Number());
}

// Corre `grabar` (que devuelve el resultado y deja lista la versión siguiente) con o sin la revisión.
template <class F>
void Medir(benchmark::State& state, F grabar) {
  // Only Arg 1 keeps the commit checks; Arg 0 suspends them.
  bool conRevision = state.range(0) == 1;
  for (auto _ : state) {
    // Declared inside the loop so the suspension covers exactly one save and ends with the
    // iteration; with checks on it stays empty.
    std::optional<tv::db::SuspendCommitChecks> sin;
    if (!conRevision) sin.emplace();
    Resultado res = grabar();
    // A failed save ends the benchmark at once with the result's text, and the label below is then
    // never set.
    if (!res.Grabado()) {
      state.SkipWithError(res.Texto().c_str());
      return;
    }
  }
  state.SetLabel(conRevision ? "con revisión" : "sin revisión");
}

void BM_GrabarRegistro(benchmark::State& state) {
  if (!Abrir(state)) return;
  Libros l;
  // The same register is saved over and over, so every field is read from its current row in the
  // copy.
  const std::int64_t irp = 100;
  RegistroPptal r;
  r.irp = irp;
  r.icd = static_cast<std::int64_t>(l.Valor("select ICD from mvtRegPptal where irp=100").Number());
  r.fechaExped = r.fechaVenc = Texto(l, "select FechaExped from mvtRegPptal where irp=100");
  r.tercero = Texto(l, "select itercero from mvtRegPptal where irp=100");
  r.valor = r.func = l.Centavos("select valor from mvtRegPptal where irp=100");
  r.vigFiscal = "2026";
  r.objetoGasto = "Registro 100";
  // The version is read before timing; each save returns the next one and the lambda stores it, so
  // the following iteration presents the version the books now hold.
  RegistroTraido t{false, LeerVersionRegistro(irp).version, TipoOrden::Descrito, 0};
  Medir(state, [&] {
    Resultado res = GrabarRegistro(r, t);
    t.version = res.version;
    return res;
  });
}
// Each document runs twice, Arg 0 without and Arg 1 with the checks, so the two timings can be
// compared.
BENCHMARK(BM_GrabarRegistro)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GrabarCertificado(benchmark::State& state) {
  if (!Abrir(state)) return;
  Libros l;
  const std::int64_t icd = 11;  // con sus filas de rubros
  Certificado c;
  c.icd = icd;
  c.fechaExped = c.fechaVenc = Texto(l, "select FechaExped from mvtCertDisp where icd=11");
  c.objetoGasto = "Objeto del certificado 11";
  c.valor = c.func = l.Centavos("select valor from mvtCertDisp where icd=11");
  c.vigFiscal = "2026";
  // Rows come in the order the query returns them, each value converted to cents.
  tv::db::Stmt filas = l.Conexion().Prepare("select rubroPptal, valor from certDispRubros where icd=11");
  while (filas.Step()) c.rubros.push_back({filas.Column(0).s, CentavosDe(filas.Column(1).Number())});
  // The whole value goes into the first slot of pac.
  c.pac[0] = c.valor;
  CertificadoTraido t{false, VersionCertificado(icd)};
  Medir(state, [&] {
    Resultado res = GrabarCertificado(c, t);
    t.version = res.version;
    return res;
  });
}
BENCHMARK(BM_GrabarCertificado)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// El mismo certificado bajando y subiendo un centavo de su primer rubro: cada grabación
// reescribe sus filas y la revisión mide los rubros.
void BM_GrabarCertificadoCambiaRubro(benchmark::State& state) {
  if (!Abrir(state)) return;
  Libros l;
  Certificado c;
  c.icd = 21;
  c.fechaExped = c.fechaVenc = Texto(l, "select FechaExped from mvtCertDisp where icd=21");
  c.objetoGasto = "Objeto del certificado 21";
  c.valor = c.func = l.Centavos("select valor from mvtCertDisp where icd=21");
  c.vigFiscal = "2026";
  tv::db::Stmt filas = l.Conexion().Prepare("select rubroPptal, valor from certDispRubros where icd=21");
  while (filas.Step()) c.rubros.push_back({filas.Column(0).s, CentavosDe(filas.Column(1).Number())});
  CertificadoTraido t{false, VersionCertificado(c.icd)};
  // Requires certificate 21 to have at least one item row, since the first is changed on every
  // save.
  int paso = -1;
  Medir(state, [&] {
    // The first save lowers the first item, valor and func by one cent and the next raises them
    // back, so a 500-cent item goes 499, 500, 499; totals stay consistent while each save rewrites
    // the rows.
    c.rubros[0].valor += paso;
    c.valor += paso;
    c.func += paso;
    c.pac[0] = c.valor;
    paso = -paso;
    Resultado res = GrabarCertificado(c, t);
    t.version = res.version;
    return res;
  });
}
BENCHMARK(BM_GrabarCertificadoCambiaRubro)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GrabarOrdenServicio(benchmark::State& state) {
  if (!Abrir(state)) return;
  Libros l;
  // Positional initializer: number, date, third party, detail, irp and value, in that order.
  OrdenServicio o{5,
                  Texto(l, "select Fecha from mvtOrdenServicio where iOrdenServicio=5"),
                  Texto(l, "select itercero from mvtOrdenServicio where iOrdenServicio=5"),
                  "Servicio 5",
                  static_cast<std::int64_t>(l.Valor("select irp from mvtOrdenServicio where iOrdenServicio=5").Number()),
                  l.Centavos("select valor from mvtOrdenServicio where iOrdenServicio=5")};
  // The order's version is looked up under the "OS" kind and number 5; the suministro benchmark
  // uses "SU".
  OrdenTraida t{false, 5, VersionOrden("OS", 5), o.irp};
  Medir(state, [&] {
    Resultado res = GrabarOrdenServicio(o, t);
    t.version = res.version;
    return res;
  });
}
BENCHMARK(BM_GrabarOrdenServicio)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GrabarOrdenSuministro(benchmark::State& state) {
  if (!Abrir(state)) return;
  Libros l;
  OrdenSuministro o;
  o.numero = 7;
  o.fecha = Texto(l, "select Fecha from mvtOrdenSumiMaestro where iOrdenSuministro=7");
  o.tercero = Texto(l, "select itercero from mvtOrdenSumiMaestro where iOrdenSuministro=7");
  o.detalle = "Suministro 7";
  o.irp = static_cast<std::int64_t>(l.Valor("select irp from mvtOrdenSumiMaestro where iOrdenSuministro=7").Number());
  tv::db::Stmt filas =
      l.Conexion().Prepare("select iArticulo, cantidad, valorUnit from mvtOrdenSuministro where iOrdenSuministro=7");
  while (filas.Step())
    o.renglones.push_back({filas.Column(0).s, filas.Column(1).Number(), CentavosDe(filas.Column(2).Number())});
  OrdenTraida t{false, 7, VersionOrden("SU", 7), o.irp};
  Medir(state, [&] {
    Resultado res = GrabarOrdenSuministro(o, t);
    t.version = res.version;
    return res;
  });
}
BENCHMARK(BM_GrabarOrdenSuministro)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Un traslado entre dos rubros grabado de nuevo: sale y entra completo, y la revisión mide los
// dos rubros.
void BM_GrabarTraslado(benchmark::State& state) {
  if (!Abrir(state)) return;
  Libros l;
  MovimientoPptal m;
  m.numero = "2";
  m.tipo = "TRA";
  m.fecha = Texto(l, "select fecha from MvtPptalMaestro where iMvtPptal='2' and tipoMvtPptal='TRA'");
  m.detalle = "TRA 2";
  m.usuario = "gestordelibro";
  m.anio = anioGlobal;
  tv::db::Stmt filas = l.Conexion().Prepare(
      "select icuenta, tipoCuenta, ingreso, egreso from mvtPptal where iMvtPptal='2' and tipoMvtPptal='TRA'");
  while (filas.Step())
    m.renglones.push_back({filas.Column(0).s, filas.Column(1).s, CentavosDe(filas.Column(2).Number()),
                           CentavosDe(filas.Column(3).Number()), "", ""});
  // Movements are versioned under kind "MP" with the key "numero|tipo", here "2|TRA".
  long long version = tv::schema::VersionDoc(l.Conexion(), "MP", "2|TRA");
  Medir(state, [&] {
    // Unlike the other documents, the movement takes its version directly rather than inside a
    // loaded-document struct.
    Resultado res = GrabarMovimiento(m, version);
    version = res.version;
    return res;
  });
}
BENCHMARK(BM_GrabarTraslado)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
