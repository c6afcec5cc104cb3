// Los libros compartidos en el servidor frente a los mismos en su carpeta, en la misma corrida:
// abrirlos como el programa, grabar un comprobante de 50 líneas, el balance de prueba del año,
// grabar un certificado y el disponible de todos los rubros; abrir cuesta lo mismo con diez mil que con un millón de líneas; y lo
// que tarda copiar los libros al servidor.
//
// El servidor lo nombra TALLIVAR_BENCH_PG (cadena de conexión de libpq). Los libros se copian
// una vez al esquema "tv_librosbench" (y los de diez mil líneas a "tv_librosbench_10k") y se
// reutilizan en las corridas siguientes. Arg 0: la carpeta; Arg 1: el servidor.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "app/DataModule.h"
#include "app/Permisos.h"
#include "app/Sesion.h"
#include "app/schema/Schema.h"
#include "budget/motor/CertificadoMotor.h"
#include "budget/motor/LimitesLibros.h"
#include "common/LibrosBench.h"
#include "ledger/FrmAsientos.h"
#include "payments/FrmSaldosRubros.h"
#include "platform/db/Catalog.h"
#include "platform/db/Checkpoint.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/Storage.h"
#include "platform/db/Upload.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Headless.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "reports/FrmBalances.h"

namespace fs = std::filesystem;

namespace {

enum Motor { kCarpeta = 0, kServidor = 1 };
constexpr int kLineasPequenos = 10000;

std::string Servidor() {
  const char* pg = std::getenv("TALLIVAR_BENCH_PG");
  return pg ? pg : "";
}

// Libros con las mismas tablas que los compartidos pero solo las primeras diez mil líneas del
// diario, junto a ellos; hechos una vez.
std::string CarpetaPequenos() {
  static std::string carpeta = [] {
    const auto& l = tv::bench::LibrosBench();
    std::string base = fs::path(l.programa).parent_path().string() + "/pequenos";
    std::string libros = base + "/Ejemplo2026/";
    if (fs::exists(base + "/.completa")) return libros;
    fs::remove_all(base);
    fs::create_directories(libros);
    std::string origen = l.libros + "/" + tv::db::kDatabaseFileName;
    std::string destino = libros + tv::db::kDatabaseFileName;
    sqlite3* db = nullptr;
    sqlite3_open(origen.c_str(), &db);
    std::string sql = "VACUUM INTO '" + destino + "'";
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) std::fprintf(stderr, "%s\n", err);
    sqlite3_close(db);
    sqlite3_open(destino.c_str(), &db);
    sql = "PRAGMA journal_mode=WAL; DELETE FROM MVT WHERE rowid > " + std::to_string(kLineasPequenos) + "; VACUUM";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) std::fprintf(stderr, "%s\n", err);
    sqlite3_close(db);
    std::FILE* f = std::fopen((base + "/.completa").c_str(), "w");
    if (f) std::fclose(f);
    return libros;
  }();
  return carpeta;
}

// Los libros de la carpeta en el esquema del servidor, copiados si aún no están.
std::string EnServidor(const std::string& carpeta, const std::string& esquema) {
  std::string lugar = tv::db::ServerLocationText(Servidor(), esquema);
  bool estan = false;
  {
    tv::db::Connection c(lugar);
    estan = tv::db::Catalog(c).TableExists("MVT");
  }
  if (!estan) {
    std::fprintf(stderr, "Copiando %s al servidor (%s)...\n", carpeta.c_str(), esquema.c_str());
    auto t0 = std::chrono::steady_clock::now();
    tv::db::CopyBooksToServer(carpeta, lugar);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::fprintf(stderr, "Copiados en %.1f s\n", s);
  }
  return lugar;
}

std::string Lugar(int motor, bool pequenos = false) {
  const auto& l = tv::bench::LibrosBench();
  std::string carpeta = pequenos ? CarpetaPequenos() : l.libros;
  if (motor == kCarpeta) return carpeta;
  return EnServidor(carpeta, pequenos ? "tv_librosbench_10k" : "tv_librosbench");
}

std::string abiertos;  // el lugar de los libros que tiene abiertos el módulo de datos

// El módulo de datos abierto como el programa sobre los libros del motor pedido.
bool Abrir(benchmark::State& state, int motor, bool pequenos = false) {
  if (motor == kServidor && Servidor().empty()) {
    state.SkipWithError("sin servidor: TALLIVAR_BENCH_PG no lo nombra");
    return false;
  }
  std::string lugar;
  try {
    lugar = Lugar(motor, pequenos);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return false;
  }
  if (DM && abiertos == lugar) return DM->TablasAbiertas();
  if (DM) {
    delete DM;
    DM = nullptr;
  }
  tv::bench::Libros l = tv::bench::LibrosBench();
  l.libros = lugar;
  abiertos = lugar;
  if (!tv::bench::AbrirComoElPrograma(l, false)) {
    state.SkipWithError(("no se abrieron los libros: " + tv::bench::Pantalla().messageTexts().str()).c_str());
    return false;
  }
  tv::motor::InstalarLimitesLibros();
  state.SetLabel(motor == kServidor ? "servidor" : "carpeta");
  return true;
}

// Abrir las tablas del módulo de datos, como al entrar a la contabilidad (el esquema ya al día).
void AbrirTablas(benchmark::State& state, int motor, bool pequenos) {
  if (!Abrir(state, motor, pequenos)) return;
  for (auto _ : state) {
    state.PauseTiming();
    DM->CloseTablas();
    state.ResumeTiming();
    DM->InitTablas(PathCont);
    if (!DM->TablasAbiertas()) {
      state.SkipWithError("no se abrieron las tablas");
      break;
    }
  }
}

void BM_AbrirLibros(benchmark::State& state) { AbrirTablas(state, static_cast<int>(state.range(0)), false); }
BENCHMARK(BM_AbrirLibros)->Arg(kCarpeta)->Arg(kServidor)->Unit(benchmark::kMillisecond);

// Arg 0: motor; Arg 1: líneas del diario.
void BM_AbrirLibrosSegunLineas(benchmark::State& state) {
  AbrirTablas(state, static_cast<int>(state.range(0)), state.range(1) == kLineasPequenos);
  state.counters["lineas"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_AbrirLibrosSegunLineas)
    ->Args({kCarpeta, kLineasPequenos})
    ->Args({kCarpeta, tv::bench::kLineas})
    ->Args({kServidor, kLineasPequenos})
    ->Args({kServidor, tv::bench::kLineas})
    ->Unit(benchmark::kMillisecond);

// ---- grabar un comprobante de 50 líneas (como asientos_bench) ------------------------------
int siguiente = 0;
std::string Numero(const char* prefijo) {
  static const std::string corrida = std::to_string(std::time(nullptr) % 1000000);
  return prefijo + corrida + "-" + std::to_string(++siguiente);
}

std::unique_ptr<TFrmAsientos> Editor(const std::string& numero) {
  Permisos.BGrabar = Permisos.BModificar = true;
  auto e = std::make_unique<TFrmAsientos>(nullptr);
  FrmAsientos = e.get();
  e->CBMes->ItemIndex = 5;
  e->Anio->Text = "2026";
  e->FormActivate(e.get());
  e->chbEstricto->Checked = false;
  e->CBDocumentos->Text = "CE";
  e->EdNumDoc->Text = numero.c_str();
  e->EdDia->Text = "10";
  e->BtnTraerCrearClick(e.get());
  return e;
}

void Lineas(int n, const std::string& numero) {
  std::string sql =
      "INSERT INTO asientos (NUMECUEN, CEDULANIT, DETALLE, DEBITO, CREDITO, DESCDOCU, NUMEDOCU, \"Check\", "
      "CheckTercero) VALUES ";
  for (int i = 0; i < n; ++i) {
    bool debito = i % 2 == 0;
    sql += (i ? ", ('" : "('") + tv::bench::CuentaAuxiliar((i * 37) % tv::bench::kCuentasAuxiliares) + "', '" +
           tv::bench::Tercero((i * 7919) % tv::bench::kTerceros) + "', 'Línea " + std::to_string(i) + "', " +
           (debito ? "1234.56, 0" : "0, 1234.56") + ", 'CE', '" + numero + "', 1, 1)";
  }
  tv::db::ConnectionFor(PathCont)->Exec(sql);
}

void BM_Grabar50(benchmark::State& state) {
  if (!Abrir(state, static_cast<int>(state.range(0)))) return;
  tv::forms::HeadlessDriver ui(false);
  tv::forms::UiDriver* anterior = tv::forms::SetUiDriver(&ui);
  for (auto _ : state) {
    state.PauseTiming();
    std::string numero = Numero("S");
    auto e = Editor(numero);
    Lineas(50, numero);
    e->TblAsiento->Refresh();
    ui.takeMessages();
    state.ResumeTiming();
    e->BtnGrabarClick(e.get());
    state.PauseTiming();
    bool grabado = ui.lastMessage() == "Asiento Registrado";
    if (!grabado) state.SkipWithError(("no se grabó: " + ui.messageTexts().str()).c_str());
    e.reset();
    tv::db::CheckpointWhenIdle();
    if (!grabado) break;
    state.ResumeTiming();
  }
  tv::forms::SetUiDriver(anterior);
}
BENCHMARK(BM_Grabar50)->Arg(kCarpeta)->Arg(kServidor)->Unit(benchmark::kMillisecond);

// ---- balance de prueba del año (como balances_bench) ---------------------------------------
void BM_TrialBalanceYear(benchmark::State& state) {
  if (!Abrir(state, static_cast<int>(state.range(0)))) return;
  auto f = std::make_unique<TFrmBalances>(nullptr);
  FrmBalances = f.get();
  f->Llamado = 2;
  f->EdFechaInicio->Text = "01/01/2026";
  f->EdFechaFinal->Text = "31/12/2026";
  f->FormActivate(f.get());
  f->RBTodo->Checked = true;
  for (auto _ : state) f->BtnInformeClick(f.get());
  state.counters["filas"] = DM->TblBal->GetRecordCount();
}
BENCHMARK(BM_TrialBalanceYear)->Arg(kCarpeta)->Arg(kServidor)->Unit(benchmark::kMillisecond);

// ---- grabar un certificado (como documentos_pptal_bench, con la revisión de los límites) ----
std::string Texto(tv::motor::Libros& l, const std::string& sql) {
  tv::db::Cell c = l.Valor(sql);
  return c.IsNull() ? std::string() : c.kind == tv::db::Cell::Text ? c.s : std::to_string(c.Number());
}

void BM_GrabarCertificado(benchmark::State& state) {
  if (!Abrir(state, static_cast<int>(state.range(0)))) return;
  using namespace tv::motor;
  Libros l;
  const std::int64_t icd = 11;
  Certificado c;
  c.icd = icd;
  c.fechaExped = c.fechaVenc = Texto(l, "select FechaExped from mvtCertDisp where icd=11");
  c.objetoGasto = "Objeto del certificado 11";
  c.valor = c.func = l.Centavos("select valor from mvtCertDisp where icd=11");
  c.vigFiscal = "2026";
  tv::db::Stmt filas = l.Conexion().Prepare("select rubroPptal, valor from certDispRubros where icd=11");
  while (filas.Step()) c.rubros.push_back({filas.Column(0).s, CentavosDe(filas.Column(1).Number())});
  c.pac[0] = c.valor;
  CertificadoTraido t{false, VersionCertificado(icd)};
  for (auto _ : state) {
    Resultado res = GrabarCertificado(c, t);
    if (!res.Grabado()) {
      state.SkipWithError(res.Texto().c_str());
      return;
    }
    t.version = res.version;
  }
}
BENCHMARK(BM_GrabarCertificado)->Arg(kCarpeta)->Arg(kServidor)->Unit(benchmark::kMillisecond);

// ---- el disponible de todos los rubros de gasto (la ventana de saldos de rubros) ------------
void BM_SaldoRubros(benchmark::State& state) {
  if (!Abrir(state, static_cast<int>(state.range(0)))) return;
  for (auto _ : state) {
    auto f = std::make_unique<TfrmSaldosRubros>(nullptr);
    benchmark::DoNotOptimize(f.get());
  }
}
BENCHMARK(BM_SaldoRubros)->Arg(kCarpeta)->Arg(kServidor)->Unit(benchmark::kMillisecond);

// ---- copiar los libros al servidor ----------------------------------------------------------
// Cada vuelta los copia a un esquema nuevo, que se quita después.
void BM_CopiarLibrosAlServidor(benchmark::State& state) {
  if (Servidor().empty()) {
    state.SkipWithError("sin servidor: TALLIVAR_BENCH_PG no lo nombra");
    return;
  }
  bool pequenos = state.range(0) == kLineasPequenos;
  std::string carpeta = pequenos ? CarpetaPequenos() : tv::bench::LibrosBench().libros;
  std::string lugar = tv::db::ServerLocationText(Servidor(), "tv_librosbench_copia");
  auto quitar = [&] {
    tv::db::Connection c(lugar);
    c.ExecNative("drop schema if exists tv_librosbench_copia cascade");
  };
  for (auto _ : state) {
    state.PauseTiming();
    quitar();
    state.ResumeTiming();
    tv::db::CopyBooksToServer(carpeta, lugar);
  }
  quitar();
  state.counters["lineas"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CopiarLibrosAlServidor)->Arg(kLineasPequenos)->Arg(tv::bench::kLineas)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
