// "Subir al servidor" y "Copia de seguridad" desde el menú "Contabilidad": valores que el
// servidor no acepta, una subida buena que deja la carpeta marcada y de solo consulta, la copia
// de seguridad de unos libros del servidor y su vuelta al servidor con otro nombre.
#include <ctime>
#include <filesystem>

#include "app/Contabilidades.h"
#include "app/DataModule.h"
#include "app/Servidores.h"
#include "app/Sesion.h"
#include "main/FrmMain.h"
#include "main/FrmMainMenu.h"
#include "main/FrmSubirServidor.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/Upload.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "support/Instalacion.h"
#include "support/Puestos.h"
#include "support/Servidor.h"

using admin::Instalacion;

namespace {

// Gives the local date as two-digit day, two-digit month and four-digit year separated by slashes.
// The expected messages embed this text, and the backup name is built from characters 0-1 and 3-4,
// which are the day and month digits.
std::string Hoy() {
  std::time_t ahora = std::time(nullptr);
  std::tm t{};
  // localtime_r fills `t` from the caller's own buffer rather than shared static storage.
  localtime_r(&ahora, &t);
  char dia[16];
  std::strftime(dia, sizeof dia, "%d/%m/%Y", &t);
  return dia;
}

// Si el esquema de `lugar` existe en el servidor, preguntado desde otro esquema.
bool EsquemaEnServidor(const std::string& lugar) {
  // Splits `lugar` into its connection text and its schema name.
  auto where = tv::db::ParseServerLocation(lugar);
  // The probe connects to a separate schema, `<schema>_sonda`, so the target schema is only looked
  // up in pg_namespace and is never opened itself.
  std::string sonda = tv::db::ServerLocationText(where.conninfo, where.schema + "_sonda");
  bool hay = false;
  {
    tv::db::Connection c(sonda);
    tv::db::Stmt st = c.PrepareNative("select count(*) from pg_namespace where nspname = '" + where.schema + "'");
    // `hay` is true only when the query returns a row and its count is above zero.
    hay = st.Step() && st.Column(0).i > 0;
    c.ExecNative("drop schema \"" + where.schema + "_sonda\" cascade");
  }
  return hay;
}

// This fixture starts from an installation, opens the selected books through the startup dialogs,
// and builds the main form so tests can reach its menu items. It skips when no test server is
// configured.
class SubirServidorTest : public Instalacion {
 protected:
  void SetUp() override {
    Instalacion::SetUp();
    // If the base setup failed fatally, nothing else is attempted.
    if (HasFatalFailure()) return;
    if (prueba::ServidorDePrueba().empty()) GTEST_SKIP() << "TALLIVAR_TEST_PG no indica un servidor";
    // Queues scripted answers for the presentation and selection modals. They must be registered
    // before anything shows those windows.
    ui->onModal("TFrmPresentacion").timers();
    ui->onModal("TFrmSelContab").click("BtnAbrir");
    FrmMain = new TFrmMain(nullptr);
    DM->InitTablas(PathCont);
    ASSERT_TRUE(DM->TablasAbiertas());
    // Drops the startup messages so each test sees only the messages its own steps produce.
    ui->takeMessages();
  }
  void TearDown() override {
    delete FrmMain;
    FrmMain = nullptr;
    // Every location handed out by NuevoLugar has its books removed from the server, even when the
    // test failed partway through.
    for (const auto& l : lugares_) prueba::BorrarLibrosDelServidor(l);
    Instalacion::TearDown();
  }
  // Records each new server location so that TearDown can clean it up.
  std::string NuevoLugar() {
    lugares_.push_back(prueba::LugarNuevoEnServidor());
    return lugares_.back();
  }
  // Returns null when the component is missing or is not a menu item.
  TMenuItem* Item(const char* nombre) { return dynamic_cast<TMenuItem*>(FrmMain->FindComponent(nombre)); }
  // Lo que la ventana "Subir al servidor" muestra al terminar sin cerrarse.
  struct Vista {
    std::string avance, resultado;
  };
  // Sube los libros abiertos a `lugar` desde el menú; con `vista`, la subida falla y la ventana
  // queda abierta con lo que muestra.
  void Subir(const std::string& lugar, Vista* vista = nullptr,
             std::function<void(TFrmSubirServidor&)> antes = {}) {
    // `where` and `antes` are copied into the callback because it runs later, when the modal
    // appears during the menu click.
    auto where = tv::db::ParseServerLocation(lugar);
    // The callback first checks the suggested schema, then points the window at the test server's
    // connection, and only after that gives the caller's hook its turn.
    auto& s = ui->onModal("TFrmSubirServidor").run([&, where, antes](TForm& f) {
      auto& v = static_cast<TFrmSubirServidor&>(f);
      EXPECT_EQ(v.EdEsquema->Text, EsquemaSugerido(NContabilidad, anioGlobal));
      v.UsarConexion(where.conninfo);
      if (antes) antes(v);
    });
    // The schema name comes from the location, so the upload lands exactly where TearDown will
    // look to clean up.
    s.set("EdEsquema", where.schema).click("BtnSubir");
    // With `vista`, the window is expected to stay open after a failed upload. Its progress memo
    // and result label are read before BtnCerrar closes it. Without `vista`, no close step is
    // scripted.
    if (vista)
      s.run([vista](TForm& f) {
         auto& v = static_cast<TFrmSubirServidor&>(f);
         vista->avance = v.MemoAvance->Lines->Text().str();
         vista->resultado = v.LblResultado->Caption.str();
       }).click("BtnCerrar");
    // Clicking the menu item shows the modal, and the script queued above then drives it.
    Item("Subiralservidor1")->UserClick();
  }
  std::vector<std::string> lugares_;
};

TEST_F(SubirServidorTest, ValoresQueElServidorNoAceptaSeListanYNadaQuedaEnElServidor) {
  SOLO_EN_CARPETA();
  // A date of February 30 and text in the numeric `valor` column are two values the server
  // rejects.
  Ejecutar(libros, "insert into mvtMaestro (descdocu, numedocu, fecha, valor) values ('CE', '77', '2026-02-30', 5)");
  Ejecutar(libros, "insert into mvtMaestro (descdocu, numedocu, fecha, valor) values ('CE', '78', '2026-03-01', 'doce')");
  // The rowids are read back so the report lines can be matched row by row.
  std::string fila77 = Valor(libros, "select rowid from mvtMaestro where numedocu = '77'");
  std::string fila78 = Valor(libros, "select rowid from mvtMaestro where numedocu = '78'");
  // The list size is recorded so the test can show a failed upload adds no entry.
  std::string listas = Valor(dir, "select count(*) from contabs");
  EXPECT_TRUE(Item("Subiralservidor1")->Enabled);
  EXPECT_FALSE(Item("Copiadeseguridad1")->Enabled);
  std::string lugar = NuevoLugar();
  Vista vista;
  Subir(lugar, &vista);
  EXPECT_NE(vista.avance.find("mvtMaestro, fila " + fila77 + ", fecha: \"2026-02-30\""), std::string::npos) << vista.avance;
  EXPECT_NE(vista.avance.find("mvtMaestro, fila " + fila78 + ", valor: \"doce\""), std::string::npos) << vista.avance;
  EXPECT_NE(vista.avance.find("No se copió nada al servidor."), std::string::npos) << vista.avance;
  EXPECT_EQ(vista.resultado,
            "El servidor no acepta valores de estos libros: no se copió nada al servidor. Corríjalos y vuelva a subirlos.");
  // A rejected upload must leave no schema behind on the server.
  EXPECT_FALSE(EsquemaEnServidor(lugar));
  EXPECT_FALSE(tv::db::MovedMarkOf(libros));
  EXPECT_FALSE(DM->SoloLectura());
  EXPECT_EQ(Valor(dir, "select count(*) from contabs"), listas);
  EXPECT_EQ(ui->unused(), "");
}

TEST_F(SubirServidorTest, SubidaBuenaCuentaLasFilasAgregaLaListaYDejaLaCarpetaDeSoloConsulta) {
  SOLO_EN_CARPETA();
  Ejecutar(libros, "insert into MVT (numecuen, debito, credito, fecha, descdocu, numedocu) values "
                   "('1105', 1234.56, 0, '2026-01-31', 'CE', '1'), ('2205', 0, 1234.56, '2026-01-31', 'CE', '1')");
  std::string lugar = NuevoLugar();
  auto where = tv::db::ParseServerLocation(lugar);
  // con contraseña en la ventana: ni la lista ni la marca la guardan
  std::string avance;
  // The password typed in the window must reach neither the list nor the moved mark. This is
  // checked in the steps below.
  Subir(lugar, nullptr, [&avance](TFrmSubirServidor& v) {
    v.EdClave->Text = "no se usa";
    // Each progress step overwrites `avance`, so it ends up holding the memo as it stood at the
    // last step.
    v.OnAvance = [&avance, &v](const std::string&, std::int64_t) { avance = v.MemoAvance->Lines->Text().str(); };
  });
  // Cada tabla con su cuenta de filas, en singular la de una sola.
  EXPECT_NE(avance.find("MVT: 2 filas"), std::string::npos) << avance;
  // The trailing newline pins the singular form to the end of a line, while the next check rules
  // out "1 filas".
  EXPECT_NE(avance.find(": 1 fila\n"), std::string::npos) << avance;
  EXPECT_EQ(avance.find(": 1 filas"), std::string::npos) << avance;
  auto mensajes = ui->takeMessages();
  // Two messages are expected: the upload summary first, then the read-only notice for the moved
  // books.
  ASSERT_EQ(mensajes.size(), 2u) << ui->messageTexts().c_str();
  EXPECT_NE(mensajes[0].Text.str().find("Se copiaron al servidor "), std::string::npos) << mensajes[0].Text.c_str();
  EXPECT_NE(mensajes[0].Text.str().find("Los libros de la carpeta quedan marcados como trasladados al servidor: desde "
                                        "ahora se abren solo para consultar."),
            std::string::npos);
  EXPECT_EQ(mensajes[1].Text, "Estos libros se trasladaron al servidor el " + Hoy() + " (" + UbicacionLegible(lugar) +
                                  ") y se abren solo para consultar: los cambios se graban en la contabilidad del "
                                  "servidor.");
  EXPECT_TRUE(DM->SoloLectura());
  auto marca = tv::db::MovedMarkOf(libros);
  ASSERT_TRUE(marca);
  EXPECT_EQ(marca->location.find("password"), std::string::npos);
  // The new list entry is stored as a `pg:` location ending in `|` and the schema name.
  EXPECT_EQ(Valor(dir, "select count(*) from contabs where rutaContabilidad like 'pg:%|" + where.schema + "'"), "1");
  EXPECT_EQ(Valor(dir, "select rutaContabilidad from contabs where rutaContabilidad like 'pg:%'").find("password"),
            std::string::npos);
  // The server copy must match the folder for each of these counts and sums.
  for (const char* q : {"select count(*) from MVT", "select sum(debito) from MVT", "select count(*) from PL",
                        "select count(*) from TC", "select count(*) from ConfigContab"})
    EXPECT_EQ(Valor(lugar, q), Valor(libros, q)) << q;
  // Once the folder books are marked as moved, writing to them throws.
  EXPECT_ANY_THROW(Ejecutar(libros, "insert into PL (numecuen, nombcuen) values ('99', 'no')"));
  EXPECT_TRUE(Item("Subiralservidor1")->Enabled);
  EXPECT_FALSE(Item("Copiadeseguridad1")->Enabled);
  EXPECT_EQ(ui->unused(), "");
}

TEST_F(SubirServidorTest, CopiaDeSeguridadSeAbreDeSoloConsultaYVuelveAlServidorConOtroNombre) {
  std::string servidor = libros;
  // When the books are in a folder, they are first copied to a fresh server location so the test
  // always starts from server books.
  if (!prueba::EnServidor()) {
    servidor = NuevoLugar();
    tv::db::CopyBooksToServer(libros, servidor);
  }
  Ejecutar(servidor, "insert into MVT (numecuen, debito, credito, fecha, descdocu, numedocu) values "
                     "('1105', 10.25, 0, '2026-01-31', 'CE', '9'), ('2205', 0, 10.25, '2026-01-31', 'CE', '9')");
  ASSERT_TRUE(AbrirContabilidad(FrmMain, servidor.c_str(), NContabilidad, anioGlobal, false)) << ui->messageTexts().c_str();
  MenuPrincipal->ActualizarContabilidad();
  // For server books, the upload item is disabled and the backup item is enabled.
  EXPECT_FALSE(Item("Subiralservidor1")->Enabled);
  EXPECT_TRUE(Item("Copiadeseguridad1")->Enabled);
  ui->takeMessages();

  std::string copia = dir + "/copias/una";
  // Supplies the destination path that the backup prompt asks for.
  ui->answerInput(copia);
  Item("Copiadeseguridad1")->UserClick();
  EXPECT_EQ(ui->lastMessage().str().rfind("La copia de seguridad quedó en " + copia + " con ", 0), 0u)
      << ui->lastMessage().c_str();
  // The list stores the backup path relative to `dir`, under a name built from the day and month.
  EXPECT_EQ(Valor(dir, "select NContabilidad from contabs where rutaContabilidad = 'copias/una'"),
            "Copia " + Hoy().substr(0, 2) + Hoy().substr(3, 2));

  ui->takeMessages();
  ASSERT_TRUE(AbrirContabilidad(FrmMain, copia.c_str(), NContabilidad, anioGlobal, false)) << ui->messageTexts().c_str();
  EXPECT_EQ(ui->lastMessage(), "Estos libros son una copia de seguridad de los libros del servidor (" +
                                   UbicacionLegible(servidor) + ") del " + Hoy() +
                                   " y se abren solo para consultar: para trabajar con ellos, súbalos al servidor con "
                                   "otro nombre.");
  EXPECT_TRUE(DM->SoloLectura());
  MenuPrincipal->ActualizarContabilidad();
  // A backup opened from a folder can be uploaded again.
  EXPECT_TRUE(Item("Subiralservidor1")->Enabled);

  std::string restaurada = NuevoLugar();
  ui->takeMessages();
  Subir(restaurada);
  EXPECT_NE(ui->messageTexts().str().find("Los libros de la carpeta quedan como estaban."), std::string::npos)
      << ui->messageTexts().c_str();
  // The backup mark stays on the copy after it has been restored to the server.
  EXPECT_TRUE(tv::db::MovedMarkOf(copia)->backup);
  // Comparing max(rowid) shows that row ids are kept by the round trip.
  for (const char* q : {"select count(*) from MVT", "select sum(debito) from MVT", "select sum(credito) from MVT",
                        "select count(*) from PL", "select count(*) from TC", "select count(*) from mvtMaestro",
                        "select max(rowid) from MVT"})
    EXPECT_EQ(Valor(restaurada, q), Valor(servidor, q)) << q;
  // los libros restaurados se graban
  Ejecutar(restaurada, "insert into PL (numecuen, nombcuen) values ('99', 'nueva')");
  EXPECT_EQ(ui->unused(), "");
}

// El otro puesto abre la lista de contabilidades y los libros mientras este sube la carpeta.
TEST(OtroPuesto, AbreLaListaMientrasSeSube) {
  // This test runs only as a second workstation started by another test. Otherwise it skips.
  auto p = prueba::EstePuesto();
  if (!p) GTEST_SKIP() << "solo como puesto de otra prueba";
  auto ui = std::make_unique<tv::forms::HeadlessDriver>();
  // Waits until the uploading side signals that the upload is under way.
  ASSERT_TRUE(prueba::Esperar(p->Archivo("subiendo")));
  bool abiertos = p->AbrirLibros();
  // The report carries either "sí" with the row count, or the messages explaining why the books
  // did not open.
  std::string lista = "abiertos=" + std::string(abiertos ? "sí" : ui->messageTexts().str());
  if (abiertos) {
    DM->TblContabs->Refresh();
    lista += " filas=" + std::to_string(DM->TblContabs->RecordCount);
  }
  prueba::Marcar(p->Archivo("lista"), lista);
  // Waits for the signal that the upload has finished before it checks again.
  ASSERT_TRUE(prueba::Esperar(p->Archivo("subida")));
  std::string despues;
  if (abiertos) {
    DM->TblContabs->Refresh();
    despues = "filas=" + std::to_string(DM->TblContabs->RecordCount);
    try {
      // Starting a transaction on the folder books is expected to fail once they are marked as
      // moved. The error text is reported.
      tv::db::ConnectionFor(p->libros.c_str())->Begin();
      despues += " grabó";
    } catch (const EDBEngineError& e) {
      despues += " " + e.Message.str();
    }
  }
  prueba::Marcar(p->Archivo("despues"), despues);
  admin::CerrarContabilidad();
}

TEST_F(SubirServidorTest, OtroPuestoAbreLaListaMientrasSeSubeYLuegoNoGrabaEnLaCarpeta) {
  SOLO_EN_CARPETA();
  std::string cita = dir + "/cita";
  std::filesystem::create_directories(cita);
  // Counts the active list entries before the other workstation starts, for comparison later.
  std::string filas = Valor(dir, "select count(*) from contabs where activa = 'S'");
  pid_t otro = prueba::ArrancarPuesto("OtroPuesto.AbreLaListaMientrasSeSube", {dir, libros, cita});
  ASSERT_GT(otro, 0);
  std::string lugar = NuevoLugar();
  std::string lista;
  Subir(lugar, nullptr, [&](TFrmSubirServidor& v) {
    // Only the first progress step runs this hand-off. After that, `lista` is no longer empty and
    // later steps return at once.
    v.OnAvance = [&](const std::string&, std::int64_t) {
      if (!lista.empty()) return;
      // la carpeta está tomada para escribir mientras se sube: el otro puesto entra igual
      prueba::Marcar(cita + "/subiendo");
      EXPECT_TRUE(prueba::Esperar(cita + "/lista"));
      lista = prueba::LeerTexto(cita + "/lista");
    };
  });
  EXPECT_EQ(lista, "abiertos=sí filas=" + filas);
  prueba::Marcar(cita + "/subida");
  ASSERT_TRUE(prueba::Esperar(cita + "/despues"));
  // After the upload, the other workstation sees one more list row, and its write attempt fails
  // with the moved-books text.
  EXPECT_EQ(prueba::LeerTexto(cita + "/despues"),
            "filas=" + std::to_string(std::stoi(filas) + 1) + " " + tv::db::kMovedBooksText);
  // The other workstation's process must also finish successfully.
  EXPECT_TRUE(prueba::TerminaBien(otro));
}

}  // namespace
