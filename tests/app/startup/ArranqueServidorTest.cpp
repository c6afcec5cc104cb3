// El selector del arranque con contabilidades en un servidor.
#include <filesystem>

#include "Entorno.h"
#include "app/FrmSelContab.h"
#include "app/FrmServidor.h"
#include "app/Servidores.h"
#include "app/Sesion.h"
#include "main/Arranque.h"
#include "platform/db/DB.h"
#include "platform/db/Server.h"
#include "platform/forms/DBGrids.h"
#include "support/OficinaDePrueba.h"

namespace {

class ArranqueServidor : public arranque::Entorno {
 protected:
  void SetUp() override {
    if (prueba::ServidorDePrueba().empty()) GTEST_SKIP() << "TALLIVAR_TEST_PG no indica un servidor";
    Entorno::SetUp();
    oficina = std::make_unique<prueba::OficinaDePrueba>();
  }
  void TearDown() override {
    if (!oficina) return;
    TerminarPrograma();
    oficina.reset();
    Entorno::TearDown();
  }
  std::unique_ptr<prueba::OficinaDePrueba> oficina;
};

}  // namespace

// La primera vez el selector agrega los libros del servidor con su clave; la siguiente corrida los
// abre sin pedirla (solo la entrada de sus usuarios), y un servidor que no responde se dice.
TEST_F(ArranqueServidor, LaSegundaCorridaAbreLosLibrosDelServidorSinPedirLaClave) {
  std::string colegio = oficina->Libros("colegio_2027", "Colegio", "Colegio Santa Ana", "2027-03-01");
  Presentacion();
  ui->onModal("TFrmSelContab")
      .click("BtnServidor")
      .run([](TForm& f) {
        auto* g = static_cast<TFrmSelContab&>(f).DBGrid1;
        ASSERT_EQ(g->DisplayRowCount(), 2);
        EXPECT_EQ(g->CurrentDisplayRow(), 1);
      })
      .click("BtnAbrir");
  ui->onModal("TFrmServidor")
      .set("EdServidor", oficina->servidor.c_str())
      .set("EdPuerto", oficina->puerto.c_str())
      .set("EdBaseDatos", oficina->base.c_str())
      .set("EdUsuario", oficina->usuario.c_str())
      .set("EdClave", oficina->clave.c_str())
      .click("BtnProbar")
      .click("BtnAgregar");
  Entrar("otro", "clave");
  ui->onModal("TFrmMain").run([&](TForm&) { EXPECT_EQ(PathCont, colegio.c_str()); }).close();
  ASSERT_TRUE(IniciarPrograma());
  Application->Run();
  EXPECT_TRUE(ui->messages().empty()) << ui->messageTexts();
  EXPECT_EQ(ui->unused(), "");

  // Otra corrida, como un proceso nuevo: nada recuerda el archivo de claves sino los ajustes.
  NuevaCorrida();
  tv::db::SetPasswordFile("");
  Presentacion();
  Escoger(1);
  Entrar("otro", "clave");
  ui->onModal("TFrmMain")
      .run([&](TForm&) {
        EXPECT_EQ(PathCont, colegio.c_str());
        EXPECT_EQ(NContabilidad, "Colegio");
        EXPECT_EQ(anioGlobal, 2027);
      })
      .close();
  ASSERT_TRUE(IniciarPrograma());
  Application->Run();
  EXPECT_EQ(ui->formsShown(), (std::vector<AnsiString>{"TFrmPresentacion", "TFrmSelContab", "TFrmClave", "TFrmMain"}));
  EXPECT_TRUE(ui->messages().empty()) << ui->messageTexts();
  EXPECT_EQ(ui->unused(), "");

  // Sin la clave guardada el servidor no acepta: se dice qué hacer y el selector sigue abierto.
  NuevaCorrida();
  std::filesystem::remove(ArchivoClavesServidores().str());
  Presentacion();
  ui->onModal("TFrmSelContab")
      .row("DBGrid1", 1)
      .click("BtnAbrir")
      .run([&](TForm&) { EXPECT_EQ(ui->lastMessage(), DBIErrorText(DBIERR_SERVERLOGIN)); })
      .click("BitBtn2");
  EXPECT_TRUE(Correr(false));
  EXPECT_TRUE(abortar);
  EXPECT_EQ(ui->unused(), "");
}

// Un usuario del servidor que solo puede leer los libros los abre para consultar, y se le dice
// una vez por qué no puede grabar.
TEST_F(ArranqueServidor, UnUsuarioQueSoloPuedeLeerAbreLosLibrosParaConsultar) {
  oficina->Libros("colegio_2027", "Colegio", "Colegio Santa Ana", "2027-03-01");
  std::string lector = "tv_lector_" + std::to_string(::getpid());
  auto enLaOficina = [&](const std::string& sql) {
    PGconn* c = PQconnectdb(oficina->ComoAdministrador().c_str());
    PGresult* r = PQexec(c, sql.c_str());
    EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
  };
  oficina->Admin("drop role if exists " + lector);
  oficina->Admin("create role " + lector + " login password 'lee'");
  enLaOficina("grant usage on schema colegio_2027 to " + lector + "; grant select on all tables in schema colegio_2027 to " +
              lector);
  Presentacion();
  ui->onModal("TFrmSelContab").click("BtnServidor").click("BtnAbrir");
  ui->onModal("TFrmServidor")
      .set("EdServidor", oficina->servidor.c_str())
      .set("EdPuerto", oficina->puerto.c_str())
      .set("EdBaseDatos", oficina->base.c_str())
      .set("EdUsuario", lector.c_str())
      .set("EdClave", "lee")
      .click("BtnProbar")
      .click("BtnAgregar");
  Entrar("otro", "clave");
  ui->onModal("TFrmMain").run([&](TForm&) { EXPECT_TRUE(tv::schema::BooksReadOnly(PathCont.str())); }).close();
  ASSERT_TRUE(IniciarPrograma());
  Application->Run();
  EXPECT_EQ(ui->messages().size(), 1u) << ui->messageTexts();
  EXPECT_EQ(ui->lastMessage(), tv::db::kServerReadOnlyText);
  EXPECT_EQ(ui->unused(), "");
  TerminarPrograma();
  enLaOficina("drop owned by " + lector);
  oficina->Admin("drop role if exists " + lector);
}
