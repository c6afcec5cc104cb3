// Unos libros que se abren solo para consultar (una copia de seguridad, unos libros en una
// carpeta o un medio que no se puede escribir) sacan todos los informes: sus tablas de trabajo
// son del puesto y los libros quedan como estaban.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BalancesFixture.h"
#include "app/DataModule.h"
#include "app/Sesion.h"
#include "payments/FrmInfPpto.h"
#include "payments/FrmSaldosRubros.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/forms/StdCtrls.h"
#include "reports/FrmExogena.h"
#include "support/SelfProcess.h"
#include "support/Servidor.h"
#include "support/SoloLectura.h"
#include "support/Puestos.h"

namespace balances_test {
namespace {

class InformesSoloLectura : public Balances {
 protected:
  void SetUp() override {
    Balances::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Ejecutar(libros, "INSERT INTO PlPpto (iCuenta, nCuenta, tipoCuenta) VALUES ('2.7.1', 'Rubro de consulta', 'E')");
    Ejecutar(libros, "INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) VALUES "
                     "('1', 'APR', '2.7.1', 'E', 0, 700)");
    Ejecutar(libros, "INSERT INTO mvtCertDisp (icd, FechaExped, valor, rubroPptal) VALUES (1, '2026-01-05', 250, "
                     "'2.7.1')");
    Ejecutar(libros, "UPDATE MVT SET CedulaNit='800' WHERE numecuen='510505'");
  }

  // Cada informe, en el orden del menú, con lo que su archivo debe decir. Devuelve lo que falló.
  std::string CorrerInformes(const std::string& salida) {
    std::string fallas;
    auto revisar = [&](const char* informe, const std::string& texto, const std::string& debe) {
      if (texto.find(debe) == std::string::npos) fallas += std::string(informe) + ": [" + texto + "]\n";
    };
    ui->takeMessages();
    {
      TFrmBalances* f = Ventana(2);
      f->RBTodo->Checked = true;
      Procesar(f);
      std::string codigos;
      for (const auto& c : Codigos()) codigos += c + ";";
      revisar("balance de prueba", codigos, "110505;");
      delete ventana_;
      FrmBalances = ventana_ = nullptr;
    }
    {
      std::string csv = salida + "/saldos.csv";
      auto f = std::make_unique<TfrmSaldosRubros>(nullptr);
      f->Show();
      ui->answerDialog(csv.c_str());
      ui->now(f.get()).click("BtnAceptar");
      revisar("saldo rubros", prueba::LeerTexto(csv), "2.7.1");
    }
    {
      std::string csv = salida + "/presupuesto.csv";
      frmInfPpto = new TfrmInfPpto(nullptr);
      std::unique_ptr<TfrmInfPpto> f(frmInfPpto);
      f->Show();
      ui->answerDialog(csv.c_str());
      ui->now(f.get()).set("edFechaInicial", "01/01/2026").set("edFechaFinal", "31/12/2026").click("btnExportar");
      revisar("presupuesto", prueba::LeerTexto(csv), "2.7.1");
      frmInfPpto = nullptr;
    }
    {
      std::string csv = salida + "/exogena.csv";
      frmExogena = new TfrmExogena(nullptr);
      std::unique_ptr<TfrmExogena> f(frmExogena);
      f->Show();
      ui->answerDialog(csv.c_str());
      ui->now(f.get()).set("edFechaInicial", "01/01/2026").set("edFechaFinal", "31/01/2026").set("Memo1", "5")
          .click("btnAgrupado");
      revisar("exógena", prueba::LeerTexto(csv), "510505");
      frmExogena = nullptr;
    }
    for (const auto& m : ui->messages())
      if (m.Text.Pos("solo lectura") > 0 || m.Text.Pos("No puedo") > 0) fallas += "aviso: " + m.Text.str() + "\n";
    return fallas;
  }

  // Lo que guardan los libros, para ver que ningún informe los cambió.
  std::string Huella() {
    return Valor(libros, "SELECT (SELECT count(*) FROM MVT) || '/' || (SELECT count(*) FROM baltempestados) || '/' || "
                         "(SELECT count(*) FROM mvtCertDisp)");
  }
};

TEST_F(InformesSoloLectura, CopiaDeSeguridadYCarpetaDeSoloLecturaSacanTodosLosInformes) {
  SOLO_EN_CARPETA();  // las copias y las carpetas son libros en una carpeta
  std::string salida = dir + "/salida";
  std::filesystem::create_directories(salida);
  ASSERT_EQ(CorrerInformes(salida), "");
  std::string huella = Huella();

  {
    SCOPED_TRACE("carpeta de solo lectura");
    prueba::LibrosDeSoloLectura solo(libros);
    if (solo.Posible()) {
      ASSERT_TRUE(DM->SoloLectura());
      EXPECT_EQ(CorrerInformes(salida), "");
    }
  }
  EXPECT_EQ(Huella(), huella);

  SCOPED_TRACE("copia de seguridad");
  Ejecutar(libros, "CREATE TABLE tv_moved (kind TEXT NOT NULL, location TEXT NOT NULL, date TEXT NOT NULL)");
  Ejecutar(libros, "INSERT INTO tv_moved VALUES ('backup', 'pg:dbname=oficina|libros_2026', '2026-02-01')");
  DM->CloseTablas();
  tv::db::ReleaseDatabase(libros.c_str());
  DM->InitTablas(libros.c_str());
  ASSERT_TRUE(DM->SoloLectura());
  EXPECT_EQ(CorrerInformes(salida), "");
  EXPECT_EQ(Huella(), huella);
}

// Un usuario sin permiso de escribir la carpeta de los libros (otro que su dueño) saca los
// informes igual.
TEST_F(InformesSoloLectura, UsuarioQueNoPuedeEscribirLaCarpetaSacaLosInformes) {
  SOLO_EN_CARPETA();
  if (!tv::testing::CanRunUnprivileged()) GTEST_SKIP() << "no hay setpriv para correr sin privilegios";
  DM->CloseTablas();
  tv::db::ReleaseDatabase(libros.c_str());
  tv::db::ReleaseDatabase(dir.c_str());
  std::string huella = Huella();
  tv::db::ReleaseDatabase(libros.c_str());
  // La instalación se puede leer, no escribir; la salida sí se escribe.
  namespace fs = std::filesystem;
  fs::path base = fs::path(dir).parent_path();  // el programa y sus ajustes
  chmod(base.c_str(), 0755);
  for (const auto& e : fs::recursive_directory_iterator(base))
    chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644);
  // (el programa guarda en su carpeta la lista de cuentas de la exógena: esa sí se escribe)
  chmod(dir.c_str(), 0777);
  ASSERT_NE(fs::canonical(libros), fs::canonical(dir));
  std::string salida = fs::temp_directory_path() / ("tv_salida_" + std::to_string(::getpid()));
  fs::create_directories(salida);
  chmod(salida.c_str(), 0777);
  int rc = tv::testing::WaitExit(tv::testing::StartSelfUnprivileged(
      "InformesSoloLecturaHijo.UsuarioQueNoPuedeEscribirLaCarpetaHijo",
      {"TV_SL_DIR=" + dir, "TV_SL_LIBROS=" + libros, "TV_SL_SALIDA=" + salida}));
  std::string fallas = prueba::LeerTexto(salida + "/fallas");
  fs::remove_all(salida);
  EXPECT_EQ(rc, 0) << fallas;
  EXPECT_EQ(fallas, "listo");
  EXPECT_EQ(Huella(), huella);
}

// Un usuario del servidor que solo puede consultar los libros saca los informes con sus propias
// tablas de trabajo (temporales: no puede crear nada en la base de datos).
TEST_F(InformesSoloLectura, UsuarioDelServidorQueSoloConsultaSacaLosInformes) {
  if (!prueba::EnServidor()) GTEST_SKIP() << "trata de los usuarios del servidor";
  std::string salida = dir + "/salida";
  std::filesystem::create_directories(salida);
  auto donde = tv::db::ParseServerLocation(libros);
  std::string rol = "tv_consulta_" + std::to_string(::getpid());
  std::string esquema = tv::db::QuoteIdent(donde.schema);
  for (const std::string& orden :
       {"create role " + rol + " login password 'clave'", "grant usage on schema " + esquema + " to " + rol,
        "grant select on all tables in schema " + esquema + " to " + rol})
    tv::db::ConnectionFor(libros.c_str())->ExecNative(orden);
  std::string huella = Huella();
  std::string comoConsulta =
      tv::db::ServerLocationText(donde.conninfo + " user=" + rol + " password=clave", donde.schema);
  DM->CloseTablas();
  PathCont = comoConsulta.c_str();
  DM->InitTablas(comoConsulta.c_str());
  bool soloLectura = DM->SoloLectura();
  std::string fallas = soloLectura ? CorrerInformes(salida) : "";
  DM->CloseTablas();
  tv::db::ReleaseDatabase(comoConsulta.c_str());
  PathCont = libros.c_str();
  DM->InitTablas(libros.c_str());
  for (const std::string& orden : {"drop owned by " + rol, "drop role " + rol})
    tv::db::ConnectionFor(libros.c_str())->ExecNative(orden);
  EXPECT_TRUE(soloLectura) << "la conexión debe decir que este usuario solo consulta";
  EXPECT_EQ(fallas, "");
  EXPECT_EQ(Huella(), huella);
}

// El lado del usuario sin permisos: abre la instalación de la otra prueba y saca los informes.
class InformesSoloLecturaHijo : public InformesSoloLectura {
 protected:
  void SetUp() override {
    if (!std::getenv("TV_SL_DIR")) GTEST_SKIP() << "solo la corre otra prueba";
    ui = std::make_unique<tv::forms::HeadlessDriver>();
    dir = std::getenv("TV_SL_DIR");
    libros = std::getenv("TV_SL_LIBROS");
    ASSERT_TRUE(admin::AbrirContabilidad(dir, libros));
  }
  void TearDown() override {
    delete ventana_;
    ventana_ = nullptr;
    FrmBalances = nullptr;
    admin::CerrarContabilidad();
  }
};

TEST_F(InformesSoloLecturaHijo, UsuarioQueNoPuedeEscribirLaCarpetaHijo) {
  std::string salida = std::getenv("TV_SL_SALIDA");
  std::string fallas = DM->SoloLectura() ? CorrerInformes(salida) : "se abrieron para escribir\n";
  std::ofstream(salida + "/fallas") << (fallas.empty() ? "listo" : fallas);
}

}  // namespace
}  // namespace balances_test
