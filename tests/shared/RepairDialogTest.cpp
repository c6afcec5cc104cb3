/*
 * Tests the folder repair done by TRepairDialog on the database "Contabilidad". The fixture adds
 * an index on PL, a Config table, an Excluida table listed under [EXCEPCIONES] in TUtil32.ini and
 * a _qsq123 table, and it derives the name of the day's backup database. Each test either runs the
 * dialog modally while a headless driver clicks its buttons, or calls BtnReconstruirCarpetaClick
 * after Show. Afterwards the tests check integrity, row counts, which tables reach the backup,
 * messages and whether the application was terminated.
 */
#include <sqlite3.h>

#include "BaseDatos.h"
#include "platform/forms/Headless.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "platform/db/sqlite/Handle.h"
#include "EsquemaDePrueba.h"
#include "shared/dialogs/RepairDialog.h"

using prueba::BaseDatos;

namespace {

class Reparacion : public BaseDatos {
 protected:
  void SetUp() override {
    BaseDatos::SetUp();
    SOLO_EN_CARPETA();  // se rehace el archivo de una carpeta
    Cuentas();
    Exec("CREATE INDEX PL_Nombre ON PL (nombcuen)");
    Exec("CREATE TABLE Config (clave VARCHAR(10))");
    Exec("INSERT INTO Config VALUES ('a')");
    Exec("CREATE TABLE Excluida (x INTEGER)");
    Exec("CREATE TABLE _qsq123 (x INTEGER)");
    // Excluida is listed as an exception. It is still repaired, but it never reaches the backup.
    prueba::EscribirBytes(dir / "TUtil32.ini", "[EXCEPCIONES]\r\nexcluida.db=1\r\n");
    // The backup name carries only the date, so two repairs on the same day share one backup
    // database.
    respaldo = carpeta + "BackupReparacion" + FormatDateTime("yyyy_mm_dd", Date()).str();
  }
  void TearDown() override {
    // Releases the backup database that the repairs opened, before the base teardown runs.
    tv::db::ReleaseDatabase(respaldo.c_str());
    BaseDatos::TearDown();
  }

  // Deja el índice PL_Nombre sin la fila que se agrega: la revisión de integridad lo nota.
  void DaniarIndice() {
    // The application's connection is released so that raw SQLite can write the file.
    tv::db::ReleaseDatabase("Contabilidad");
    std::string archivo = carpeta + tv::db::kDatabaseFileName;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(archivo.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage, sql FROM sqlite_master WHERE name = 'PL_Nombre'", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    int raiz = sqlite3_column_int(st, 0);
    std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    sqlite3_finalize(st);
    // Once its catalogue row is gone, the index is no longer known to SQLite. The connection is
    // reopened so the change in the schema takes effect.
    sqlite3_exec(db, "PRAGMA writable_schema = ON; DELETE FROM sqlite_master WHERE name = 'PL_Nombre';",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    sqlite3_open(archivo.c_str(), &db);
    // This insert reaches the table but not the index b-tree.
    sqlite3_exec(db, "INSERT INTO PL (numecuen, nombcuen) VALUES ('9999', 'Sin indice')", nullptr, nullptr,
                 nullptr);
    std::string restaurar = "PRAGMA writable_schema = ON; INSERT INTO sqlite_master VALUES ('index', "
                            "'PL_Nombre', 'PL', " + std::to_string(raiz) + ", '" + sql + "');";
    // Puts the catalogue row back with its old root page, so the index now lacks the 'Sin indice'
    // row.
    ASSERT_EQ(sqlite3_exec(db, restaurar.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }

  // Un número del catálogo del archivo de `base`.
  static long long DelArchivo(const std::string& base, const std::string& sql) {
    tv::db::Stmt st = tv::db::sqlite::FileStatement(*tv::db::ConnectionFor(base.c_str()), sql);
    // Returns -1 when the query yields no row.
    return st.Step() ? st.Column(0).i : -1;
  }

  bool Sana() {
    auto informe = tv::db::IntegrityCheck("Contabilidad");
    // The database counts as healthy only when the check returns exactly one line, "ok".
    return informe.size() == 1 && informe[0] == "ok";
  }

  std::string respaldo;
};

}  // namespace

TEST_F(Reparacion, ReparaUnaTablaDaniadaConRespaldoYExcepciones) {
  tv::forms::HeadlessDriver ui;
  DaniarIndice();
  ASSERT_FALSE(Sana());
  RepairDialog = new TRepairDialog(nullptr, carpeta.c_str(), EsquemaDePrueba());
  EXPECT_EQ(RepairDialog->Caption, "Reparación de la información");
  EXPECT_EQ(RepairDialog->Label2->Caption, carpeta);
  ASSERT_EQ(RepairDialog->Excepciones->Count(), 1);
  // The click is queued before ShowModal, which consumes it.
  ui.onModal("TRepairDialog").click("Iniciar reparación");
  RepairDialog->ShowModal();
  EXPECT_TRUE(RepairDialog->LblFin->Visible);
  EXPECT_EQ(RepairDialog->ProgressBar1->Position, RepairDialog->ProgressBar1->Max);
  // Only PL and Excluida are counted. Config is never counted.
  EXPECT_EQ(RepairDialog->ProgressBar1->Max, 2);  // PL y Excluida; Config nunca
  EXPECT_EQ(ui.lastMessage(), "Reparación de tablas finalizada.");
  // The repair leaves the working directory at the parent of the folder.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(carpeta).parent_path());
  delete RepairDialog;
  EXPECT_TRUE(Sana());
  // Three accounts plus 'Sin indice': the row that the damaged index lacked is kept.
  EXPECT_EQ(Escalar("SELECT count(*) FROM PL"), 4);
  EXPECT_EQ(Escalar("SELECT count(*) FROM PL WHERE nombcuen = 'Sin indice'"), 1);
  EXPECT_EQ(Escalar("SELECT count(*) FROM Config"), 1);
  // The _qsq123 table is removed.
  EXPECT_FALSE(tv::db::TableExists("Contabilidad", "_qsq123"));
  EXPECT_TRUE(tv::db::TableExists(respaldo.c_str(), "PL"));
  EXPECT_FALSE(tv::db::TableExists(respaldo.c_str(), "Config"));
  EXPECT_FALSE(tv::db::TableExists(respaldo.c_str(), "Excluida"));
  EXPECT_FALSE(Application->Terminated());
  // An empty string means every scripted UI step was used.
  EXPECT_EQ(ui.unused(), "");
}

TEST_F(Reparacion, SegundaReparacionDelDiaNoPisaElRespaldo) {
  tv::forms::HeadlessDriver ui;
  auto reparar = [&] {
    RepairDialog = new TRepairDialog(nullptr, carpeta.c_str(), EsquemaDePrueba());
    RepairDialog->Show();
    RepairDialog->BtnReconstruirCarpetaClick(RepairDialog);
    delete RepairDialog;
  };
  reparar();
  Exec("DELETE FROM PL WHERE numecuen = '1105'");
  // This is the same day and the same backup, so the second copy of PL goes to PL_2: 3 rows from
  // the first repair and 2 after the delete.
  reparar();
  TTable primero(nullptr), segundo(nullptr);
  primero.DatabaseName = respaldo.c_str();
  primero.TableName = "PL";
  primero.Open();
  EXPECT_EQ(primero.RecordCount, 3);
  segundo.DatabaseName = respaldo.c_str();
  segundo.TableName = "PL_2";
  segundo.Open();
  EXPECT_EQ(segundo.RecordCount, 2);
  EXPECT_EQ(Escalar("SELECT count(*) FROM PL"), 2);  // una reparación no cambia datos sanos
}

// Una tabla que la verificación da por sana no se reconstruye (sus páginas son las mismas),
// pero igual queda en el respaldo, con sus filas y sus índices.
TEST_F(Reparacion, UnaTablaSanaQuedaComoEstaYSeRespalda) {
  tv::forms::HeadlessDriver ui;
  long long raiz = DelArchivo("Contabilidad", "SELECT rootpage FROM sqlite_master WHERE name = 'PL'");
  long long raizIndice = DelArchivo("Contabilidad", "SELECT rootpage FROM sqlite_master WHERE name = 'PL_Nombre'");
  RepairDialog = new TRepairDialog(nullptr, carpeta.c_str(), EsquemaDePrueba());
  RepairDialog->Show();
  RepairDialog->BtnReconstruirCarpetaClick(RepairDialog);
  delete RepairDialog;
  EXPECT_EQ(ui.lastMessage(), "Reparación de tablas finalizada.");
  // Unchanged root pages show that neither PL nor its index was rebuilt.
  EXPECT_EQ(DelArchivo("Contabilidad", "SELECT rootpage FROM sqlite_master WHERE name = 'PL'"), raiz);
  EXPECT_EQ(DelArchivo("Contabilidad", "SELECT rootpage FROM sqlite_master WHERE name = 'PL_Nombre'"), raizIndice);
  TTable copia(nullptr);
  copia.DatabaseName = respaldo.c_str();
  copia.TableName = "PL";
  copia.Open();
  EXPECT_EQ(copia.RecordCount, Escalar("SELECT count(*) FROM PL"));
  copia.Close();
  // The backup keeps the index PL_Nombre together with the table.
  EXPECT_EQ(DelArchivo(respaldo, "SELECT count(*) FROM sqlite_master WHERE name = 'PL_Nombre'"), 1);
  EXPECT_FALSE(tv::db::TableExists(respaldo.c_str(), "Config"));
  EXPECT_FALSE(tv::db::TableExists(respaldo.c_str(), "Excluida"));
}

TEST_F(Reparacion, CarpetaVaciaOInalcanzable) {
  tv::forms::HeadlessDriver ui;
  std::filesystem::create_directory(dir / "vacia");
  // A folder holding only a _QSQ1.DB file counts as having no tables, and that file is deleted.
  prueba::EscribirBytes(dir / "vacia/_QSQ1.DB", "x");
  TRepairDialog vacia(nullptr, (dir / "vacia").c_str());
  vacia.BtnReconstruirCarpetaClick(&vacia);
  EXPECT_EQ(ui.lastMessage(), "No hay tablas en el directorio especificado.");
  EXPECT_FALSE(std::filesystem::exists(dir / "vacia/_QSQ1.DB"));
  EXPECT_FALSE(vacia.LblFin->Visible);
  // A folder that does not exist is reported with the path appended.
  TRepairDialog falta(nullptr, (dir / "no-existe").c_str());
  falta.BtnReconstruirCarpetaClick(&falta);
  EXPECT_EQ(ui.lastMessage(), AnsiString("No se cambio al directorio: ") + (dir / "no-existe").c_str());
}

TEST_F(Reparacion, NoRepararAhoraYParametrosTerminanElPrograma) {
  {
    tv::forms::HeadlessDriver ui;
    RepairDialog = new TRepairDialog(nullptr, carpeta.c_str(), EsquemaDePrueba());
    // Declining the repair terminates the application.
    ui.onModal("TRepairDialog").click("No reparar ahora");
    RepairDialog->ShowModal();
    EXPECT_TRUE(Application->Terminated());
    delete RepairDialog;
  }
  {
    tv::forms::HeadlessDriver ui;
    char programa[] = "tallivar", parametro[] = "/reparar";
    char* argv[] = {programa, parametro};
    // With the "/reparar" parameter, finishing the repair also terminates the application.
    tv::os::InitCommandLine(2, argv);
    TRepairDialog d(nullptr, carpeta.c_str(), EsquemaDePrueba());
    d.Show();
    d.BtnReconstruirCarpetaClick(&d);
    EXPECT_TRUE(Application->Terminated());
    // Restores a command line with no parameters, so later tests run without "/reparar".
    tv::os::InitCommandLine(1, argv);
  }
}
