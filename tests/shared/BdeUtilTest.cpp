/*
 * Tests how engine and table utility error codes become warning messages, and how a utility
 * session verifies and rebuilds a table. Each test builds the PL table through the shared fixture
 * and uses a headless driver that captures messages and beeps. Messages list the code with its
 * category and subcode in hex, then the error text, then the source file and line passed in.
 */
#include "BaseDatos.h"
#include "platform/forms/Headless.h"
#include "shared/general/BdeUtil.h"

using prueba::BaseDatos;

namespace {
class RevisionMotor : public BaseDatos {};
}  // namespace

TEST_F(RevisionMotor, CeroNoMuestraNada) {
  tv::forms::HeadlessDriver ui;
  // Code zero returns zero and shows no message.
  EXPECT_EQ(CheckDbiError(0, "x.cpp", 10), 0);
  EXPECT_EQ(CheckTUError(0, "x.cpp", 10), 0);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RevisionMotor, ViolacionDeLlaveConContextoYArchivo) {
  tv::forms::HeadlessDriver ui;
  Cuentas();
  DBIResult codigo = 0;
  try {
    // Cuentas already inserted 1105, so this insert breaks the primary key.
    Exec("INSERT INTO PL (numecuen) VALUES ('1105')");
  } catch (EDBEngineError& e) {
    codigo = e.ErrorCode();
  }
  ASSERT_EQ(codigo, DBIERR_KEYVIOL);
  EXPECT_EQ(CheckDbiError(codigo, "asientos.cpp", 321), DBIERR_KEYVIOL);
  ASSERT_EQ(ui.messages().size(), 1u);
  const auto& m = ui.messages()[0];
  EXPECT_EQ(m.Caption, "TUtility -- BDE Error");
  EXPECT_EQ(m.Icon, MsgIcon::Warning);
  // rfind at position 0 checks a prefix. 9729 is 0x2601, shown as category 26h and code 1h.
  EXPECT_EQ(m.Text.str().rfind("  ERROR 9729 - Cat:Code = [26h:1h]\r\n    ", 0), 0u) << m.Text;
  EXPECT_NE(m.Text.str().find("\r\n    FileName: 'asientos.cpp'  Line Number: 321"), std::string::npos);
  // The warning comes with exactly one beep.
  EXPECT_EQ(ui.beeps(), 1);
}

TEST_F(RevisionMotor, CodigoSinInformacionUsaElTextoDelCodigo) {
  tv::forms::HeadlessDriver ui;
  CheckDbiError(DBIERR_LOCKED, "a.cpp", 7);
  char texto[256] = {};
  DbiGetErrorString(DBIERR_LOCKED, texto);
  ASSERT_EQ(ui.messages().size(), 1u);
  // With no extra detail, the engine's own text for the code fills the middle line. 10241 is
  // 0x2801.
  EXPECT_EQ(ui.messages()[0].Text, AnsiString("  ERROR 10241 - Cat:Code = [28h:1h]\r\n    ") + texto +
                                       "\r\n    FileName: 'a.cpp'  Line Number: 7");
  CheckTUError(DBIERR_NOSUCHTABLE, "b.cpp", 9);
  ASSERT_EQ(ui.messages().size(), 2u);
  // Table utility errors use their own caption but the same layout.
  EXPECT_EQ(ui.messages()[1].Caption, "TUtility -- TU Error");
  EXPECT_NE(ui.messages()[1].Text.str().find("\r\n    FileName: 'b.cpp'  Line Number: 9"),
            std::string::npos);
}

TEST_F(RevisionMotor, SesionVerificaYReconstruyeConRespaldo) {
  SOLO_EN_CARPETA();  // verifica y reconstruye el archivo
  tv::forms::HeadlessDriver ui;
  Cuentas();
  TBDEUtil util;
  EXPECT_NE(util.vhTSes, 0);
  EXPECT_TRUE(util.RegisterCallBack());
  int nivel = -1;
  // A healthy table verifies with result 0 and level 0.
  EXPECT_EQ(util.VerificarTabla(carpeta, "PL", nivel), 0);
  EXPECT_EQ(nivel, 0);
  std::string respaldo = carpeta + "resp";
  std::filesystem::create_directory(respaldo);
  // The rebuild keeps all three rows and leaves a copy of PL in the backup folder.
  EXPECT_EQ(util.ReconstruirTabla(carpeta, "PL", respaldo, "PL"), 0);
  EXPECT_EQ(Escalar("SELECT count(*) FROM PL"), 3);
  EXPECT_TRUE(tv::db::TableExists(respaldo, "PL"));
  EXPECT_NE(util.VerificarTabla(carpeta, "NoExiste", nivel), 0);
  EXPECT_TRUE(util.UnRegisterCallBack());
  // The progress callback defers to the default handling.
  EXPECT_EQ(GenProgressCallBack(cbGENPROGRESS, 0, nullptr), cbrUSEDEF);
  EXPECT_TRUE(ui.messages().empty());
  // Releases the backup folder's database, which the rebuild opened.
  tv::db::ReleaseDatabase(respaldo);
}
