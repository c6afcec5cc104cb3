// Recorridos del arranque y del cierre con la instalación nueva.
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <fstream>

#include "Entorno.h"
#include "main/Arranque.h"
#include "app/Claves.h"
#include "app/DataModule.h"
#include "app/Configuracion.h"
#include "app/FrmClave.h"
#include "main/FrmMain.h"
#include "app/FrmPresentacion.h"
#include "app/FrmSelContab.h"
#include "app/Permisos.h"
#include "app/Servidores.h"
#include "app/Sesion.h"
#include "platform/core/IniFiles.h"
#include "platform/db/DBTables.h"
#include "platform/db/Storage.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/os/Regional.h"
#include "platform/os/SingleInstance.h"
#include "support/SelfProcess.h"
#include "support/Servidor.h"

namespace arranque {
namespace {

using tv::forms::ShownMessage;

// Converts each shown message to a plain std::string so a whole sequence of messages, in the order
// shown, can be compared with one EXPECT_EQ against a vector of literals.
std::vector<std::string> Textos(const std::vector<ShownMessage>& ms) {
  std::vector<std::string> r;
  for (const auto& m : ms) r.push_back(m.Text.str());
  return r;
}

// Today's date in the format DateToStr gives, which is what the closing writes under the "Date"
// key of data.ini (checked after the first run).
std::string Hoy() { return DateToStr(Date()).str(); }

// El texto de estado de los libros abiertos: los del servidor dicen dónde están.
std::string Estado(const std::string& nombreYAnio) {
  // Reads the global PathCont when called, so it has to run after the books are open. For folder
  // books "Ejemplo, año: 2026" gives just "Contabilidad actual: Ejemplo, año: 2026"; only server
  // books get ", en el " and their readable location appended.
  std::string t = "Contabilidad actual: " + nombreYAnio;
  if (RutaEnServidor(PathCont)) t += ", en el " + UbicacionLegible(PathCont).str();
  return t;
}

// Adds nothing to Entorno. The subclass gives these tests the "Arranque" prefix, and the last test
// starts a child by the name "Arranque.SoloLecturaAjenaHijo".
class Arranque : public Entorno {};

// Full first run. The installed administrator has no password, so after the empty login the
// program asks for a new one. Closing the main window then writes the session keys and removes the
// marker.
TEST_F(Arranque, PrimerArranqueEscogeClaveDelAdministradorYElCierreGuardaLaSesion) {
  // timers() fires the splash timer, so the splash closes by itself instead of waiting for a
  // click.
  ui->onModal("TFrmPresentacion")
      .run([](TForm& f) {
        // La presentación del arranque dura 1,5 s: el intervalo se toma al activarse.
        auto& p = static_cast<TFrmPresentacion&>(f);
        EXPECT_EQ(p.Duracion, 1500);
        EXPECT_EQ(p.Timer1->Interval.get(), 1500u);
        EXPECT_TRUE(p.Timer1->Enabled.get());
        EXPECT_EQ(p.Label1->Caption.str().rfind("Tallivar-P - Versión ", 0), 0u);
      })
      .timers();
  // A new installation lists exactly one set of books, and row 0 is selected explicitly before
  // opening.
  ui->onModal("TFrmSelContab")
      .run([](TForm& f) {
        auto* g = static_cast<TFrmSelContab&>(f).DBGrid1;
        ASSERT_EQ(g->DisplayRowCount(), 1);
        EXPECT_EQ(g->DisplayText(0, 0), "Ejemplo");
        EXPECT_EQ(g->DisplayText(1, 0), "2026");
      })
      .row("DBGrid1", 0)
      .click("BtnAbrir");
  // An empty password is accepted only because the administrator has none yet; that is what leads
  // to TFrmNuevaClave.
  Entrar("gestordelibro", "");
  // The first confirmation differs from the password only in case. It is rejected with "Las claves
  // no coinciden." and the form stays open for the corrected second try, so the comparison is
  // case-sensitive.
  ui->onModal("TFrmNuevaClave")
      .set("EdClave", "Secreta 1")
      .set("EdConfirmar", "secreta 1")
      .click("BtnAceptar")
      .set("EdConfirmar", "Secreta 1")
      .click("BtnAceptar");
  // While the main window is open, the marker file in the program folder holds the open books'
  // path plus a newline. TerminarPrograma deletes it.
  fs::path marca = prog / "marca";
  ui->onModal("TFrmMain")
      .run([&](TForm& f) {
        auto& m = static_cast<TFrmMain&>(f);
        EXPECT_EQ(PathCont, AnsiString(libros.string()));
        EXPECT_EQ(PathOrigen, AnsiString(prog.string()));
        EXPECT_EQ(NContabilidad, "Ejemplo");
        EXPECT_EQ(anioGlobal, 2026);
        EXPECT_EQ(Login, "gestordelibro");
        EXPECT_TRUE(Permisos.GetPermisoGrabar() && Permisos.GetPermisoModificar() && Permisos.GetPermisoBorrar());
        EXPECT_TRUE(EsClaveCifrada(Permisos.GetClaveAdmin()));
        EXPECT_TRUE(DM->TblMovimiento->Active && DM->tblReintegros->Active && DM->TblContabs->Active);
        // Not every table is opened at startup: the budget imputation table stays closed.
        EXPECT_FALSE(DM->tblImputPptalCD->Active);
        EXPECT_EQ(DM->TblContabs->DatabaseName, AnsiString(prog.string()));
        EXPECT_EQ(m.archivoIni, AnsiString((prog / "data.ini").string()));
        EXPECT_EQ(FechasInf.GFechaInicial, "STR");
        EXPECT_EQ(Ini(prog / "data.ini", "User"), "gestordelibro");
        // "Exit" is "0" while the program runs and becomes "1" after an orderly close. A killed
        // run therefore leaves "0" behind, as the kill tests check.
        EXPECT_EQ(Ini(prog / "data.ini", "Exit"), "0");
        EXPECT_EQ(Leer(marca), libros.string() + "\n");
        EXPECT_EQ(fs::current_path(), prog);
        EXPECT_EQ(m.StatusBar1->SimpleText, Estado("Ejemplo, año: 2026"));
      })
      .close();
  // Every onModal script must be queued before IniciarPrograma. Application->Run then consumes
  // them in the order the forms appear.
  ASSERT_TRUE(IniciarPrograma());
  Application->Run();

  // The exact form sequence shows that TFrmNuevaClave appears only on this first run.
  EXPECT_EQ(ui->formsShown(), (std::vector<AnsiString>{"TFrmPresentacion", "TFrmSelContab", "TFrmClave",
                                                         "TFrmNuevaClave", "TFrmMain"}));
  EXPECT_EQ(Textos(ui->messages()), std::vector<std::string>{"Las claves no coinciden."});
  EXPECT_EQ(ui->unused(), "");
  // La clave no queda escrita: solo su resumen.
  std::string guardada = Valor(libros, "select PASSWORD from permisos where LOGIN='gestordelibro'").value_or("");
  // The stored value starts with "$argon2", i.e. an Argon2 hash string, never the typed text.
  EXPECT_EQ(guardada.rfind("$argon2", 0), 0u);
  // Claves del cierre.
  fs::path ini = prog / "data.ini";
  // The closing keys are checked only after Run returns, because they are written when the main
  // window closes.
  EXPECT_EQ(Ini(ini, "Exit"), "1");
  EXPECT_EQ(Ini(ini, "Date"), Hoy());
  EXPECT_EQ(Ini(ini, "LastCont"), Estado("Ejemplo, año: 2026"));
  EXPECT_EQ(Ini(ini, "FechaInicio"), "STR");
  EXPECT_EQ(Ini(ini, "FechaFinal"), "STR");
  EXPECT_NE(Ini(ini, "Time"), "");
  EXPECT_TRUE(fs::exists(marca));
  // The marker survives Application->Run and is removed only by TerminarPrograma.
  TerminarPrograma();
  EXPECT_FALSE(fs::exists(marca));

  // Siguiente corrida: la clave escogida vale y no se vuelve a pedir; el periodo guardado
  // se lee.
  {
    // The block ends the TIniFile before the next run reads the file, so the program sees the new
    // FechaInicio.
    TIniFile f(ini.string());
    f.WriteString("ACTION", "FechaInicio", "01/02/2026");
  }
  // NuevaCorrida resets the state as if a new process started. The second login uses the chosen
  // password, and no TFrmNuevaClave is queued.
  NuevaCorrida();
  Presentacion();
  Escoger();
  Entrar("gestordelibro", "Secreta 1");
  ui->onModal("TFrmMain").run([](TForm&) { EXPECT_EQ(FechasInf.GFechaInicial, "01/02/2026"); }).close();
  ASSERT_TRUE(IniciarPrograma());
  Application->Run();
  EXPECT_EQ(ui->messages().size(), 0u) << ui->messageTexts();
  EXPECT_EQ(ui->unused(), "");
  // The changed period is written back unchanged on close.
  EXPECT_EQ(Ini(ini, "FechaInicio"), "01/02/2026");
}

// The second copy is simulated by a forked child that takes the single-instance lock named
// "tallivar-p.exe".
TEST_F(Arranque, UnaSegundaCopiaSeRechaza) {
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    // The child reports 'S' or 'N' through the pipe, then pause() keeps it and its lock alive
    // until the parent kills it.
    char c = tv::os::AcquireSingleInstance("tallivar-p.exe") ? 'S' : 'N';
    if (write(tubo[1], &c, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char c = 0;
  // Waiting for the byte guarantees the lock is held before IniciarPrograma tries to take it.
  ASSERT_EQ(read(tubo[0], &c, 1), 1);
  ASSERT_EQ(c, 'S');
  EXPECT_FALSE(IniciarPrograma());
  // Killing and reaping the child releases the lock, so later tests are not blocked.
  kill(hijo, SIGKILL);
  waitpid(hijo, nullptr, 0);
  close(tubo[0]);
  close(tubo[1]);
  EXPECT_EQ(Textos(ui->messages()),
            std::vector<std::string>{"Ya se está ejecutando el programa. Observe en la barra de tareas."});
  // The rejection happens before any form, component or DM is created, and the application ends up
  // terminated.
  EXPECT_TRUE(ui->formsShown().empty());
  EXPECT_EQ(FrmMain, nullptr);
  EXPECT_EQ(Application->ComponentCount(), 0);
  EXPECT_TRUE(Application->Terminated());
}

// Dos puestos sobre la misma instalación: la marca del que está abierto no es una salida no
// limpia; el segundo no repara los libros del primero, y la marca queda hasta que sale el último.
TEST_F(Arranque, LaMarcaDeOtroPuestoAbiertoNoSeRepara) {
  // Two processes run on one installation. The child opens first and holds its main window open,
  // so its marker is present when the parent starts.
  SOLO_EN_CARPETA();  // la reparación de la carpeta de los libros
  CrearUsuario("ana", "Clave");
  // listo tells the parent that the child's main window is open; salir tells the child it may
  // close it.
  int listo[2], salir[2];
  ASSERT_EQ(pipe(listo), 0);
  ASSERT_EQ(pipe(salir), 0);
  pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    // El otro puesto: otro usuario del sistema, con su propio candado de una sola copia.
    fs::create_directories(dir / "run-otro");
    // A separate XDG_RUNTIME_DIR gives the child its own single-instance lock, so it does not make
    // the parent's start fail.
    setenv("XDG_RUNTIME_DIR", (dir / "run-otro").c_str(), 1);
    Presentacion();
    Escoger();
    Entrar("ana", "Clave");
    ui->onModal("TFrmMain")
        .run([&](TForm&) {
          // The child blocks inside its main window until the parent writes to salir, which keeps
          // the window (and its marker) open during the parent's whole run.
          char c = 'S';
          if (write(listo[1], &c, 1) != 1) _exit(4);
          if (read(salir[0], &c, 1) != 1) _exit(5);
        })
        .close();
    // Exit codes: 6 if the child saw a repair dialog, 4 or 5 if the pipes failed, 0 otherwise. The
    // parent expects 0.
    bool reparo = false;
    if (IniciarPrograma()) Application->Run();
    for (const auto& f : ui->formsShown()) reparo |= f == "TRepairDialog";
    TerminarPrograma();
    _exit(reparo ? 6 : 0);
  }
  char c = 0;
  ASSERT_EQ(read(listo[0], &c, 1), 1);
  // The marker already exists when the parent starts, yet the parent must neither repair nor make
  // a BackupReparacion copy.
  ASSERT_TRUE(fs::exists(prog / "marca"));

  Presentacion();
  Escoger();
  Entrar("ana", "Clave");
  ui->onModal("TFrmMain").run([](TForm&) { EXPECT_TRUE(DM->TblMovimiento->Active); }).close();
  EXPECT_TRUE(Correr(false));
  auto vistos = ui->formsShown();
  EXPECT_EQ(std::find(vistos.begin(), vistos.end(), AnsiString("TRepairDialog")), vistos.end());
  EXPECT_TRUE(ui->messages().empty()) << ui->messageTexts();
  bool respaldo = false;
  for (const auto& e : fs::directory_iterator(libros))
    respaldo |= e.path().filename().string().rfind("BackupReparacion", 0) == 0;
  EXPECT_FALSE(respaldo);
  TerminarPrograma();
  // El otro puesto sigue abierto: su marca queda.
  EXPECT_TRUE(fs::exists(prog / "marca"));

  c = 'S';
  ASSERT_EQ(write(salir[1], &c, 1), 1);
  int estado = 0;
  waitpid(hijo, &estado, 0);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
  // Only when the last open copy exits is the marker removed.
  EXPECT_FALSE(fs::exists(prog / "marca"));
  for (int fd : {listo[0], listo[1], salir[0], salir[1]}) close(fd);
}

TEST_F(Arranque, SalirDelSelectorTerminaSinClaveNiTablasYRestauraElFormatoDeFecha) {
  // The user format "d/M/yyyy" is set first. While the selector is open the program uses
  // "dd/MM/yyyy", and leaving must restore the user's own format.
  ASSERT_TRUE(tv::os::SetUserShortDateFormat("d/M/yyyy"));
  // Una marca de una salida anterior no se olvida por salir del selector.
  ASSERT_TRUE((std::ofstream(prog / "marca") << libros.string() << "\n").good());
  Presentacion();
  ui->onModal("TFrmSelContab")
      .run([](TForm&) { EXPECT_EQ(tv::os::GetUserShortDateFormat(), "dd/MM/yyyy"); })
      .click("Salir");
  EXPECT_TRUE(Correr(false));
  // Leaving from the selector sets abortar. No tables open, archivoIni stays empty, and no "Date"
  // is written.
  EXPECT_TRUE(abortar);
  EXPECT_EQ(ui->formsShown(), (std::vector<AnsiString>{"TFrmPresentacion", "TFrmSelContab"}));
  EXPECT_TRUE(ui->messages().empty()) << ui->messageTexts();
  EXPECT_EQ(ui->unused(), "");
  ASSERT_NE(DM, nullptr);
  EXPECT_FALSE(DM->TblMovimiento->Active);
  EXPECT_FALSE(DM->TblPermisos->Active);
  EXPECT_TRUE(FrmMain->archivoIni.IsEmpty());
  EXPECT_EQ(tv::os::GetUserShortDateFormat(), "d/M/yyyy");
  EXPECT_EQ(Ini(prog / "data.ini", "Date"), "");
  TerminarPrograma();
  EXPECT_TRUE(fs::exists(prog / "marca"));
}

TEST_F(Arranque, CarpetaFaltanteEnElSelectorAvisaYAbreElEditorDeLaLista) {
  // One active row points to a missing folder, and a second row is inactive ('N'). The grid shows
  // 2 rows: the installed books plus 'Perdida' in row 1. The inactive row is hidden.
  Sql(prog, "insert into contabs (NContabilidad, rutaContabilidad, anio, Activa) values "
            "('Perdida', '" + (dir / "no-existe").string() + "', 2025, 'S'), "
            "('Borrada', '" + libros.string() + "', 2024, 'N')");
  int editor = 0;
  // The hook is a captureless lambda, so it reaches the local counter through this static pointer.
  // The pointer is set before the lambda can run.
  static int* contador = nullptr;
  contador = &editor;
  AbrirEditorContabs = [](TComponent* owner) {
    EXPECT_NE(dynamic_cast<TFrmSelContab*>(owner), nullptr);
    ++*contador;
  };
  Presentacion();
  // Each attempt on the missing folder shows the warning and calls the list editor once, so two
  // attempts count 2. BitBtn2 then leaves the selector.
  ui->onModal("TFrmSelContab")
      .run([](TForm& f) { EXPECT_EQ(static_cast<TFrmSelContab&>(f).DBGrid1->DisplayRowCount(), 2); })
      .row("DBGrid1", 1)
      .click("BtnAbrir")
      .row("DBGrid1", 1)
      .click("BtnAbrir")
      .click("BitBtn2");
  EXPECT_TRUE(Correr(false));
  EXPECT_EQ(editor, 2);
  EXPECT_EQ(Textos(ui->messages()),
            (std::vector<std::string>{"Hay un problema con la ruta de las tablas. Por favor corrijalas.",
                                      "Hay un problema con la ruta de las tablas. Por favor corrijalas."}));
  EXPECT_EQ(ui->unused(), "");
  EXPECT_TRUE(abortar);
}

// En una carpeta sin la instalación del programa se dice qué falta y con qué orden se hace;
// no se crean tablas en ella.
TEST_F(Arranque, SinLaInstalacionDiceComoHacerla) {
  fs::path vacia = dir / "vacia";
  fs::create_directories(vacia);
  // The empty folder is used as the program folder only for this run. The real folder is restored
  // right away, so the fixture's later steps use prog again.
  tv::os::SetProgramDirForTests(vacia.string());
  EjecutarPrograma();
  tv::os::SetProgramDirForTests(prog.string());
  std::string v = vacia.string();
  EXPECT_EQ(Textos(ui->messages()),
            (std::vector<std::string>{"La carpeta " + v +
                                      " no tiene la instalación del programa. Hágala con la orden: tallivar-instalar " +
                                      v}));
  // The message names the folder and the install command twice, and no database file is created in
  // it.
  EXPECT_FALSE(fs::exists(vacia / tv::db::kDatabaseFileName));
}

// Three failed logins end the program. Esc is ignored at the startup login.
TEST_F(Arranque, TresFallosDeClaveTerminanSinAbrirTablas) {
  CrearUsuario("ana", "Clave");
  Presentacion();
  Escoger();
  ui->onModal("TFrmClave")
      .run([](TForm& f) {
        // Los usuarios se comparan exactos: "Ana" no es "ana".
        static_cast<TFrmClave&>(f).CBLogin->Items->Add("Ana:intrusa");
      })
      .keys("Esc")  // la entrada del arranque no tiene salida
      .pick("CBLogin", "Ana:intrusa")
      .set("EdPassword", "Clave")
      .click("BtnAceptar")
      .pick("CBLogin", "ana:")
      .set("EdPassword", "clave")
      .click("BtnAceptar")
      .set("EdPassword", "Clave ")
      .click("BtnAceptar");
  // data.ini is deleted after the script is queued but before the run. That is why "Debe crear el
  // INI dentro de la carpeta" comes first among the messages.
  ASSERT_TRUE(fs::remove(prog / "data.ini"));
  EXPECT_TRUE(Correr(false));
  // The wrong case ("clave") and a trailing space ("Clave ") each count as a wrong password. The
  // third failure ends the run with no permissions, no open permissions table, no marker and no
  // main window.
  EXPECT_EQ(Textos(ui->messages()),
            (std::vector<std::string>{"Debe crear el INI dentro de la carpeta", "Usuario no autorizado",
                                      "Password Incorrecto", "Password Incorrecto"}));
  EXPECT_EQ(ui->unused(), "");
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(DM->TblPermisos->Active);
  EXPECT_FALSE(Permisos.GetPermisoGrabar());
  EXPECT_FALSE(fs::exists(prog / "marca"));
  EXPECT_EQ(std::count(ui->formsShown().begin(), ui->formsShown().end(), AnsiString("TFrmMain")), 0);
}

TEST_F(Arranque, UsuarioConDerechosLimitadosYClaveAntiguaQueSeCifraAlEntrar) {
  // A legacy row holds a plain-text password. The values 0, 1, 0 grant only saving, not modifying
  // or deleting.
  Sql(libros, "insert into permisos (LOGIN, NUSUARIO, PASSWORD, BModificar, BGrabar, BBorrar) "
              "values ('luis', 'Luis', 'vieja', 0, 1, 0)");
  Presentacion();
  Escoger();
  Entrar("luis", "vieja");
  ui->onModal("TFrmMain")
      .run([](TForm&) {
        EXPECT_FALSE(Permisos.GetPermisoModificar());
        EXPECT_TRUE(Permisos.GetPermisoGrabar());
        EXPECT_FALSE(Permisos.GetPermisoBorrar());
        EXPECT_EQ(Permisos.GetClaveAdmin(), "");  // el administrador instalado no tiene clave
      })
      .close();
  ASSERT_TRUE(IniciarPrograma());
  Application->Run();
  EXPECT_EQ(ui->unused(), "");
  // After the login the stored value is no longer the plain text, but it still matches "vieja",
  // and a match is case-sensitive.
  std::string guardada = Valor(libros, "select PASSWORD from permisos where LOGIN='luis'").value_or("");
  EXPECT_NE(guardada, "vieja");
  EXPECT_TRUE(ClaveCoincide("vieja", AnsiString(guardada)));
  EXPECT_FALSE(ClaveCoincide("Vieja", AnsiString(guardada)));
}

TEST_F(Arranque, ConUsoPropioFalsoDataIniVaEnLaCarpetaDeLaContabilidad) {
  // Unos libros del servidor guardan el suyo entre los ajustes del usuario.
  fs::path ajustes = CarpetaDeAjustesLibros(libros.string()).str();
  // With usoPropio=0 the program uses the settings folder's data.ini instead of the one in the
  // program folder.
  Sql(prog, "update cfgOV set usoPropio=0");
  CrearUsuario("ana", "Clave");
  Presentacion();
  Escoger();
  Entrar("ana", "Clave");
  ui->onModal("TFrmMain")
      .run([&](TForm& f) {
        EXPECT_EQ(static_cast<TFrmMain&>(f).archivoIni, AnsiString((ajustes / "data.ini").string()));
        EXPECT_EQ(FechasInf.GFechaInicial, "");  // no había archivo: el periodo queda vacío
      })
      .close();
  EXPECT_TRUE(Correr(false));
  // Faltaba el archivo: se avisa al arrancar, la entrada lo crea y el cierre lo completa.
  EXPECT_EQ(Textos(ui->messages()), std::vector<std::string>{"Debe crear el INI dentro de la carpeta"});
  fs::path ini = ajustes / "data.ini";
  EXPECT_EQ(Ini(ini, "User"), "ana");
  EXPECT_EQ(Ini(ini, "Exit"), "1");
  EXPECT_EQ(Ini(ini, "LastCont"), Estado("Ejemplo, año: 2026"));
  EXPECT_EQ(Ini(prog / "data.ini", "User"), "");
  EXPECT_EQ(Ini(prog / "data.ini", "Date"), "");
}

// The child kills itself with SIGKILL inside the main window, so no closing code runs. The marker
// keeps naming the books, and "Exit" stays "0".
TEST_F(Arranque, MatarElProgramaDejaLaMarcaYLaSiguienteCorridaReparaLaCarpeta) {
  SOLO_EN_CARPETA();  // la reparación de la carpeta al arrancar
  CrearUsuario("ana", "Clave");
  pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    // La corrida que se mata con la ventana principal abierta.
    Presentacion();
    Escoger();
    Entrar("ana", "Clave");
    ui->onModal("TFrmMain").run([](TForm&) { raise(SIGKILL); });
    IniciarPrograma();
    Application->Run();
    // This is reached only if the kill did not happen; the parent asserts that the child died from
    // SIGKILL.
    _exit(3);
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL);
  ASSERT_TRUE(fs::exists(prog / "marca"));
  EXPECT_EQ(Leer(prog / "marca"), libros.string() + "\n");
  EXPECT_EQ(Ini(prog / "data.ini", "Exit"), "0");

  // The next run finds the marker, shows TRepairDialog, leaves a BackupReparacion copy in the
  // books folder and reports once that the repair is finished. The main window still opens last.
  Presentacion();
  Escoger();
  Entrar("ana", "Clave");
  ui->onModal("TFrmMain")
      .run([](TForm&) { EXPECT_TRUE(DM->TblMovimiento->Active && DM->TblPermisos->Active); })
      .close();
  EXPECT_TRUE(Correr(false));
  EXPECT_EQ(ui->unused(), "");
  auto vistos = ui->formsShown();
  EXPECT_NE(std::find(vistos.begin(), vistos.end(), AnsiString("TRepairDialog")), vistos.end());
  EXPECT_EQ(vistos.back(), "TFrmMain");
  EXPECT_EQ(Textos(ui->messages()), std::vector<std::string>{"Reparación de tablas finalizada."});
  bool respaldo = false;
  for (const auto& e : fs::directory_iterator(libros))
    respaldo |= e.path().filename().string().rfind("BackupReparacion", 0) == 0;
  EXPECT_TRUE(respaldo);
  // The marker is present again while this run is open, and it goes away on TerminarPrograma.
  EXPECT_TRUE(fs::exists(prog / "marca"));
  TerminarPrograma();
  EXPECT_FALSE(fs::exists(prog / "marca"));
}

// Unos libros del servidor no se reparan tras una salida sin cierre: el servidor ya deshizo lo
// que quedó a medias. La marca los nombra, y la corrida siguiente los abre sin más.
TEST_F(Arranque, MatarElProgramaConLibrosDelServidorNoReparaYLosAbre) {
  if (!prueba::EnServidor()) GTEST_SKIP() << "trata de los libros en el servidor";
  CrearUsuario("ana", "Clave");
  // El hijo no hereda una conexión abierta al servidor.
  tv::db::ReleaseDatabase(libros.string());
  pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    Presentacion();
    Escoger();
    Entrar("ana", "Clave");
    ui->onModal("TFrmMain").run([](TForm&) { raise(SIGKILL); });
    IniciarPrograma();
    Application->Run();
    _exit(3);
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL);
  ASSERT_EQ(Leer(prog / "marca"), libros.string() + "\n");
  EXPECT_EQ(Ini(prog / "data.ini", "Exit"), "0");

  Presentacion();
  Escoger();
  Entrar("ana", "Clave");
  ui->onModal("TFrmMain")
      .run([](TForm&) { EXPECT_TRUE(DM->TblMovimiento->Active && DM->TblPermisos->Active && DM->TblContabs->Active); })
      .close();
  EXPECT_TRUE(Correr(false));
  EXPECT_EQ(ui->unused(), "");
  // No repair dialog and no message appear. The marker still names the same books until
  // TerminarPrograma removes it.
  EXPECT_EQ(ui->formsShown(), (std::vector<AnsiString>{"TFrmPresentacion", "TFrmSelContab", "TFrmClave", "TFrmMain"}));
  EXPECT_TRUE(ui->messages().empty()) << ui->messageTexts();
  EXPECT_EQ(Leer(prog / "marca"), libros.string() + "\n");
  TerminarPrograma();
  EXPECT_FALSE(fs::exists(prog / "marca"));
}

// The marker names a copy of the books, not the books being opened. The repair must act on the
// folder the marker names.
TEST_F(Arranque, LaReparacionCorreSobreLaCarpetaQueGuardaLaMarca) {
  SOLO_EN_CARPETA();  // la reparación de la carpeta al arrancar
  fs::path otra = dir / "otra";
  fs::copy(libros, otra, fs::copy_options::recursive);
  ASSERT_TRUE((std::ofstream(prog / "marca") << otra.string() << "\n").good());
  CrearUsuario("ana", "Clave");
  Presentacion();
  Escoger();
  Entrar("ana", "Clave");
  // After the repair the marker is rewritten to name the books opened now.
  EXPECT_TRUE(Correr());
  auto conRespaldo = [](const fs::path& carpeta) {
    for (const auto& e : fs::directory_iterator(carpeta))
      if (e.path().filename().string().rfind("BackupReparacion", 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(conRespaldo(otra));
  EXPECT_FALSE(conRespaldo(libros));
  // La marca pasa a nombrar la contabilidad abierta ahora.
  EXPECT_EQ(Leer(prog / "marca"), libros.string() + "\n");
  // The repair opened the copy, so its database is released before the fixture cleans up.
  tv::db::ReleaseDatabase(otra.string());
}

// Libros que ya no abren tras una salida sin cierre (una página de mvtMaestro en ceros): el
// arranque llega a la reparación, dice lo perdido y abre la ventana principal; una sola vez.
TEST_F(Arranque, LibrosQueNoAbrenSeReparanAlArrancar) {
  // The corruption zeroes the table's root page, so the books no longer open, and the marker makes
  // startup repair them.
  SOLO_EN_CARPETA();  // un archivo dañado
  std::string archivo = (libros / tv::db::kDatabaseFileName).string();
  {
    sqlite3* db = nullptr;
    sqlite3_open(archivo.c_str(), &db);
    // journal_mode=DELETE keeps the rows in the main file, not in a WAL file, so zeroing a page of
    // the main file really damages the table. The 2000 rows give the table more than one page.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                 "i<2000) INSERT INTO mvtMaestro (descdocu, numedocu, detalle) SELECT 'CE', i, "
                 "'Documento de prueba numero ' || i FROM n",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name='mvtMaestro'", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // rootpage is 1-based and the byte offset assumes the 4096-byte page size. For example, root
    // page 5 starts at byte 16384.
    long raiz = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Releasing the program's cached connection before the raw overwrite keeps it from holding or
    // rewriting the old page.
    tv::db::ReleaseDatabase(libros.string().c_str());
    std::fstream f(archivo, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((raiz - 1) * 4096);
    for (int k = 0; k < 4096; ++k) f.put('\0');
  }
  ASSERT_TRUE((std::ofstream(prog / "marca") << libros.string() << "\n").good());
  CrearUsuario("ana", "Clave");
  Presentacion();
  Escoger();
  Entrar("ana", "Clave");
  ui->onModal("TFrmMain").run([](TForm&) { EXPECT_TRUE(DM->tblMvtMaestro->Active); }).close();
  EXPECT_TRUE(Correr(false));
  auto vistos = ui->formsShown();
  // Exactly one repair dialog appears. The first message names mvtMaestro and the backup copy, and
  // afterwards the file no longer counts as damaged.
  EXPECT_EQ(std::count(vistos.begin(), vistos.end(), AnsiString("TRepairDialog")), 1);
  EXPECT_EQ(vistos.back(), "TFrmMain");
  auto textos = Textos(ui->messages());
  ASSERT_FALSE(textos.empty());
  EXPECT_NE(textos[0].find("mvtMaestro"), std::string::npos) << textos[0];
  EXPECT_NE(textos[0].find("BackupReparacion"), std::string::npos) << textos[0];
  EXPECT_FALSE(tv::db::DatabaseDamaged(libros.string().c_str()));
  TerminarPrograma();
}

// Libros que no abren, sin marca de una salida sin cierre: la reparación al abrir muere
// después de poner el archivo nuevo en su lugar. La corrida siguiente dice lo perdido igual.
TEST_F(Arranque, ReparacionAlAbrirMatadaSeDiceEnLaCorridaSiguiente) {
  // Here no marker exists, so the repair comes from the damaged file being opened. The child is
  // made to stop right after the repaired file is put in place.
  SOLO_EN_CARPETA();  // un archivo dañado
  std::string archivo = (libros / tv::db::kDatabaseFileName).string();
  Sql(libros,
      "PRAGMA journal_mode=DELETE; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) "
      "INSERT INTO mvtMaestro (descdocu, numedocu, detalle) SELECT 'CE', i, 'Documento de prueba numero ' || i FROM n");
  long raiz = std::stol(Valor(libros, "SELECT rootpage FROM sqlite_master WHERE name='mvtMaestro'").value_or("0"));
  ASSERT_GT(raiz, 0);
  tv::db::ReleaseDatabase(libros.string().c_str());
  {
    std::fstream f(archivo, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((raiz - 1) * 4096);
    for (int k = 0; k < 4096; ++k) f.put('\0');
  }
  ASSERT_FALSE(fs::exists(prog / "marca"));
  CrearUsuario("ana", "Clave");
  fs::path paso = dir / "paso";
  pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    // TALLIVAR_TEST_REPAIR_STOP="renamed" and TALLIVAR_TEST_REPAIR_MARK ask the repair to create
    // the file paso at that step, which is what the parent waits for.
    setenv("TALLIVAR_TEST_REPAIR_STOP", "renamed", 1);
    setenv("TALLIVAR_TEST_REPAIR_MARK", paso.c_str(), 1);
    Presentacion();
    Escoger();
    Entrar("ana", "Clave");
    IniciarPrograma();
    Application->Run();
    _exit(3);
  }
  // The parent polls every 5 ms for up to 3 minutes. It stops early if the child exits first, and
  // then kills the child without letting it finish.
  bool llego = false;
  for (auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(3);
       !llego && std::chrono::steady_clock::now() < limite;) {
    llego = fs::exists(paso);
    if (!llego && waitpid(hijo, nullptr, WNOHANG) == hijo) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(hijo, SIGKILL);
  waitpid(hijo, nullptr, 0);
  ASSERT_TRUE(llego) << "la reparación no llegó a poner el archivo nuevo";

  // Even though the killed run never reported anything, this run must still report the lost table
  // and the backup, and the file must be sound.
  Presentacion();
  Escoger();
  Entrar("ana", "Clave");
  ui->onModal("TFrmMain").run([](TForm&) { EXPECT_TRUE(DM->tblMvtMaestro->Active); }).close();
  EXPECT_TRUE(Correr(false));
  auto textos = Textos(ui->messages());
  ASSERT_FALSE(textos.empty());
  EXPECT_NE(textos[0].find("mvtMaestro"), std::string::npos) << textos[0];
  EXPECT_NE(textos[0].find("BackupReparacion"), std::string::npos) << textos[0];
  EXPECT_FALSE(tv::db::DatabaseDamaged(libros.string().c_str()));
  TerminarPrograma();
}

TEST_F(Arranque, ElTerceroSinIdentificacionSeCreaUnaSolaVez) {
  // The row without an identification is deleted. Each of two runs must recreate it exactly once,
  // named "sin tercero", with no duplicate on the second run.
  Sql(libros, "delete from TC where CedulaNIT is null");
  CrearUsuario("ana", "Clave");
  for (int corrida = 0; corrida < 2; ++corrida) {
    if (corrida) NuevaCorrida();
    Presentacion();
    Escoger();
    Entrar("ana", "Clave");
    EXPECT_TRUE(Correr());
    EXPECT_EQ(ui->unused(), "");
    TerminarPrograma();
    EXPECT_EQ(Cuenta(libros, "select count(*) from TC where CedulaNIT is null"), 1);
    EXPECT_EQ(Valor(libros, "select nombre from TC where CedulaNIT is null"), "sin tercero");
  }
}

TEST_F(Arranque, AvisaDocumentosFueraDelAnioAlArrancar) {
  // The books' year is 2026. Only FAC 7 dated 2027 is listed, with the date as dd/mm/yyyy. The CSI
  // dated 2025-12-31 and the in-year FAC are not listed.
  Sql(libros, "insert into mvtMaestro (descdocu, numedocu, fecha) values ('CSI', '1', '2025-12-31'), "
              "('FAC', '7', '2027-01-05'), ('FAC', '8', '2026-06-30')");
  CrearUsuario("ana", "Clave");
  Presentacion();
  Escoger();
  Entrar("ana", "Clave");
  EXPECT_TRUE(Correr());
  EXPECT_EQ(Textos(ui->messages()),
            std::vector<std::string>{"Tiene asientos con fechas menores o mayores que el año contable:\nFAC 7 05/01/2027\n"});
}

// One row of the parameterized check. resultado is what verificarIntegridad must return.
struct CasoAnio {
  const char* filas;  // valores de mvtMaestro (descdocu, numedocu, fecha)
  bool resultado;
  const char* aviso;  // "" sin aviso
};

class FueraDelAnio : public Entorno, public ::testing::WithParamInterface<CasoAnio> {};

TEST_P(FueraDelAnio, VerificarIntegridad) {
  CrearUsuario("ana", "Clave");
  Presentacion();
  Escoger();
  Entrar("ana", "Clave");
  ASSERT_TRUE(Correr());
  // Startup messages are discarded, so only the ones from the direct call are compared.
  ui->takeMessages();
  // The rows are inserted after startup, so only the explicit verificarIntegridad call can see
  // them.
  Sql(libros, std::string("insert into mvtMaestro (descdocu, numedocu, fecha) values ") + GetParam().filas);
  EXPECT_EQ(DM->verificarIntegridad(), GetParam().resultado);
  std::vector<std::string> esperado;
  // An empty aviso means no message at all is expected.
  if (*GetParam().aviso) esperado.push_back(GetParam().aviso);
  EXPECT_EQ(Textos(ui->messages()), esperado);
}

// The cases show that a CSI dated 2025-12-31 passes, and that 2026-01-01 and 2026-12-31 are inside
// the year. A CSI dated 2027-01-01 makes the result false but adds no line under the header. Other
// documents are listed as "type number dd/mm/yyyy".
INSTANTIATE_TEST_SUITE_P(
    Casos, FueraDelAnio,
    ::testing::Values(
        CasoAnio{"('CSI', '1', '2025-12-31')", true, ""},
        CasoAnio{"('FAC', '1', '2026-01-01'), ('FAC', '2', '2026-12-31')", true, ""},
        CasoAnio{"('CSI', '1', '2025-12-31'), ('CSI', '2', '2027-01-01')", false,
                 "Tiene asientos con fechas menores o mayores que el año contable:\n"},
        CasoAnio{"('CSI', '1', '2025-12-31'), ('EGR', 'A-3', '2025-11-30')", false,
                 "Tiene asientos con fechas menores o mayores que el año contable:\nEGR A-3 30/11/2025\n"},
        CasoAnio{"('NC', '9', '2027-02-01')", false,
                 "Tiene asientos con fechas menores o mayores que el año contable:\nNC 9 01/02/2027\n"}));

TEST_F(Arranque, CarpetaCopiadaAbreSusPropiosLibrosYSuLogo) {
  SOLO_EN_CARPETA();  // los libros dentro de la carpeta copiada
  fs::path copia = dir / "copia";
  // A recursive copy of the program folder also copies the books inside it, and the program folder
  // is then pointed at the copy.
  fs::copy(prog, copia, fs::copy_options::recursive);
  fs::path librosCopia = copia / libros.filename();
  tv::os::SetProgramDirForTests(copia.string());
  Presentacion();
  Escoger();
  Entrar("gestordelibro", "");
  ui->onModal("TFrmNuevaClave").set("EdClave", "Copia 1").set("EdConfirmar", "Copia 1").click("BtnAceptar");
  ui->onModal("TFrmMain")
      .run([&](TForm&) {
        // PathCont resolves inside the copy, and the configuration form shows and loads the copy's
        // images/logo.bmp.
        EXPECT_EQ(PathCont, AnsiString(librosCopia.string()));
        // El formulario de configuración muestra y carga el logo de la copia.
        std::unique_ptr<TfrmConfigContab> cfg(new TfrmConfigContab(nullptr));
        EXPECT_EQ(AnsiString(cfg->edRutaEscudo->Text), AnsiString((copia / "images/logo.bmp").string()));
        EXPECT_EQ(cfg->Image1->Picture->FileName, AnsiString((copia / "images/logo.bmp").string()));
      })
      .close();
  ASSERT_TRUE(IniciarPrograma());
  Application->Run();
  EXPECT_EQ(ui->unused(), "");
  // La clave escogida quedó en la copia; el original no se tocó.
  EXPECT_EQ(Valor(librosCopia, "select PASSWORD from permisos").value_or("").rfind("$argon2", 0), 0u);
  EXPECT_FALSE(Valor(libros, "select PASSWORD from permisos").has_value());
  EXPECT_EQ(Leer(copia / "marca"), librosCopia.string() + "\n");
  EXPECT_FALSE(fs::exists(prog / "marca"));
  NuevaCorrida();
  // Both of the copy's databases are released so the next run opens the original without cached
  // connections.
  tv::db::ReleaseDatabase(librosCopia.string());
  tv::db::ReleaseDatabase(copia.string());

  // Una fila de una versión anterior, con la ruta completa dentro de su carpeta, sigue sirviendo.
  tv::os::SetProgramDirForTests(prog.string());
  // Stores the full path with a trailing "/" in the row. The books still open, and PathCont comes
  // out without the slash.
  Sql(prog, "update contabs set rutaContabilidad='" + libros.string() + "/'");
  Presentacion();
  Escoger();
  Entrar("gestordelibro", "");
  ui->onModal("TFrmNuevaClave").set("EdClave", "Orig 1").set("EdConfirmar", "Orig 1").click("BtnAceptar");
  ui->onModal("TFrmMain").run([&](TForm&) { EXPECT_EQ(PathCont, AnsiString(libros.string())); }).close();
  ASSERT_TRUE(IniciarPrograma());
  Application->Run();
  EXPECT_EQ(ui->unused(), "");
}

}  // namespace
}  // namespace arranque

namespace arranque {
namespace {

// La carpeta del programa (con "data.ini") de solo lectura, y los libros dentro de ella
// escribibles: se monta encima de sí misma. Posible() es falso donde la prueba no puede montar.
class ProgramaDeSoloLectura {
 public:
  // Bind-mounts prog onto itself and remounts it read-only. If the remount fails, the first mount
  // is undone and Posible stays false.
  ProgramaDeSoloLectura(const fs::path& prog, const fs::path& libros) : prog_(prog), libros_(libros) {
    montada_ = mount(prog_.c_str(), prog_.c_str(), nullptr, MS_BIND, nullptr) == 0;
    if (montada_ && mount(nullptr, prog_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      umount(prog_.c_str());
      montada_ = false;
    }
    // The books folder inside prog is bind-mounted onto itself and remounted without MS_RDONLY, so
    // it stays writable under the read-only parent. This is tried only when the first mount
    // worked.
    librosAparte_ = montada_ && mount(libros_.c_str(), libros_.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                    mount(nullptr, libros_.c_str(), nullptr, MS_REMOUNT | MS_BIND, nullptr) == 0;
  }
  // Unmounts in reverse order, books first, because their mount sits inside the program folder's
  // mount.
  ~ProgramaDeSoloLectura() {
    if (librosAparte_) umount(libros_.c_str());
    if (montada_) umount(prog_.c_str());
  }
  bool Posible() const { return montada_ && librosAparte_; }

 private:
  fs::path prog_, libros_;
  // Each flag records a mount that succeeded, so the destructor undoes only what was really
  // mounted.
  bool montada_ = false, librosAparte_ = false;
};

TEST_F(Arranque, CarpetaDelProgramaDeSoloLecturaAvisaUnaVezQueNoGuardaLosAjustesYSigue) {
  CrearUsuario("ana", "Clave");
  // The file's bytes are captured before mounting, so after the mounts are undone it can be
  // checked that nothing was written.
  std::string antes = Leer(prog / "data.ini");
  {
    // The scope ends the mounts before the final check. A GTEST_SKIP inside it still runs the
    // destructor.
    ProgramaDeSoloLectura soloLectura(prog, libros);
    if (!soloLectura.Posible()) GTEST_SKIP() << "no se puede montar la carpeta de solo lectura";
    Presentacion();
    Escoger();
    Entrar("ana", "Clave");
    ui->onModal("TFrmMain").close();
    EXPECT_TRUE(Correr(false));
    EXPECT_EQ(ui->unused(), "");
    // El aviso de los ajustes, una vez; la marca de salida no limpia tampoco se puede crear.
    std::string aviso = "No se puede escribir el archivo " + (prog / "data.ini").string() +
                        ": el programa sigue, pero sus ajustes (periodo de los informes, títulos, preferencias) no se "
                        "guardarán.";
    // The settings warning appears exactly once. Creating the marker in the read-only folder also
    // fails, yet the main window still opens once.
    EXPECT_EQ(Textos(ui->messages()), (std::vector<std::string>{aviso, "Error creando marca"}));
    EXPECT_EQ(std::count(ui->formsShown().begin(), ui->formsShown().end(), AnsiString("TFrmMain")), 1);
  }
  EXPECT_EQ(Leer(prog / "data.ini"), antes);
}

}  // namespace
}  // namespace arranque

namespace arranque {
namespace {

// Espera (con límite) a que termine el proceso: su estado de salida, o -1 si no terminó bien.
int EsperarHijo(pid_t hijo) {
  // Polls every 20 ms for up to 3 minutes. On timeout it kills and reaps the child. A child that
  // exits normally with status 0 gives 0; one killed by a signal gives -1.
  auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  int estado = 0;
  while (waitpid(hijo, &estado, WNOHANG) != hijo) {
    if (std::chrono::steady_clock::now() > limite) {
      kill(hijo, SIGKILL);
      waitpid(hijo, &estado, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// Lo que corre el usuario sin privilegios sobre la instalación de TV_INSTALACION: el
// administrador de una instalación nueva entra con su clave vacía y llega a la ventana
// principal, sin que se le pida una clave que no se puede guardar.
TEST_F(Arranque, SoloLecturaAjenaHijo) {
  // Skipped unless TV_INSTALACION is set. The test below sets it when it starts this test as a
  // separate unprivileged process.
  if (!std::getenv("TV_INSTALACION")) GTEST_SKIP() << "solo la corre otra prueba";
  Presentacion();
  Escoger();
  Entrar("gestordelibro", "");
  ui->onModal("TFrmMain").close();
  EXPECT_TRUE(Correr(false));
  EXPECT_EQ(ui->unused(), "");
  const auto& formas = ui->formsShown();
  // The administrator with the empty password gets one login and one main window, and is never
  // asked for a new password.
  EXPECT_EQ(std::count(formas.begin(), formas.end(), AnsiString("TFrmNuevaClave")), 0);
  EXPECT_EQ(std::count(formas.begin(), formas.end(), AnsiString("TFrmClave")), 1);
  EXPECT_EQ(std::count(formas.begin(), formas.end(), AnsiString("TFrmMain")), 1);
}

// Una instalación nueva en un medio de solo lectura, abierta por un usuario que no es su dueño.
TEST_F(Arranque, InstalacionNuevaDeSoloLecturaDejaEntrarAlAdministradorSinGuardarClave) {
  SOLO_EN_CARPETA();  // un medio de solo lectura
  // Skipped when the helper for running a process unprivileged is not available.
  if (!tv::testing::CanRunUnprivileged()) GTEST_SKIP() << "no hay setpriv para correr sin privilegios";
  // Both databases are released so this process holds no open connection while the child uses the
  // same files.
  tv::db::ReleaseDatabase(libros.string());
  tv::db::ReleaseDatabase(prog.string());
  // The books file's bytes are captured before the child runs, to prove afterwards that the child
  // wrote nothing.
  std::string antes = Leer(libros / tv::db::kDatabaseFileName);
  // The child must exit with status 0 within the time limit; -1 means it was killed or died from a
  // signal.
  EXPECT_EQ(EsperarHijo(tv::testing::StartSelfUnprivileged("Arranque.SoloLecturaAjenaHijo",
                                                           {"TV_INSTALACION=" + prog.string()})),
            0);
  // Nada se escribió en los libros.
  EXPECT_TRUE(Leer(libros / tv::db::kDatabaseFileName) == antes);
  // No password was stored for the administrator, since the medium could not keep one.
  EXPECT_FALSE(Valor(libros, "select PASSWORD from permisos where LOGIN='gestordelibro'").has_value());
}

}  // namespace
}  // namespace arranque
