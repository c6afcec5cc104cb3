/*
 * Tests the books configuration dialog and the special accounts dialog through a headless UI. Each
 * test first scripts the modal form with ui->onModal: the values to set, the buttons to click and
 * the checks to run while it is open. It then opens the form through the fixture's Abrir and reads
 * back what was written to the books database, the program folder's database and data.ini. An
 * empty ui->unused() shows that every scripted step was consumed.
 */
#include <filesystem>
#include <fstream>

#include "support/Instalacion.h"
#include "support/Servidor.h"
#include "app/Claves.h"
#include "app/Configuracion.h"
#include "app/Sesion.h"
#include "app/schema/Schema.h"
#include "platform/core/IniFiles.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

using admin::Instalacion;

namespace {

// Abrir builds the form in the global the application uses, shows it modally so the queued script
// runs, then deletes it. Config reads one column of ConfigContab in the books. Ini reads the
// ACTION section of data.ini and gives "?" when the key is absent.
class Configuracion : public Instalacion {
 protected:
  void Abrir() {
    frmConfigContab = new TfrmConfigContab(nullptr);
    frmConfigContab->ShowModal();
    delete frmConfigContab;
  }
  std::string Config(const std::string& campo) {
    return Valor(libros, "SELECT " + campo + " FROM ConfigContab");
  }
  AnsiString Ini(const char* clave) { return TIniFile((dir + "/data.ini").c_str()).ReadString("ACTION", clave, "?"); }
};

}  // namespace

TEST_F(Configuracion, AbrirMuestraDatosYAceptarSinCambiosSoloGrabaClaveYTitulos) {
  Ejecutar(libros, "UPDATE ConfigContab SET rector='Rectora Uno'");
  // Refreshed so the form loads the rector written directly in SQL.
  DM->TblConfigContab->Refresh();
  ui->onModal("TfrmConfigContab")
      .run([](TForm& f) {
        auto& c = static_cast<TfrmConfigContab&>(f);
        EXPECT_EQ(AnsiString(c.lblUsuario->Caption), "El usuario actual es: gestordelibro");
        EXPECT_EQ(AnsiString(c.EdEmpresa->Text), "ENTIDAD PÚBLICA DE EJEMPLO");
        EXPECT_EQ(AnsiString(c.edRector->Text), "Rectora Uno");
        EXPECT_EQ(AnsiString(c.edTitulo2->Text), "NIT 800000000-1");
        EXPECT_FALSE(c.edRutaEscudo->Enabled);
        EXPECT_FALSE(c.Image1->Picture->Empty());
      })
      .run([this](TForm&) {
        // Otro proceso cambia la empresa: el formulario no la toca si no se editó.
        Ejecutar(libros, "UPDATE ConfigContab SET IEmpresa='CAMBIO AJENO'");
        DM->TblConfigContab->Refresh();
      })
      .set("edTitulo3", "Tercer título")
      .click("Aceptar")
      .click("Salir");
  Abrir();
  EXPECT_EQ(ui->messageTexts(), "Información grabada.\n");
  // The company was not edited, so the outside change survives Aceptar instead of being
  // overwritten with the value shown when the form opened.
  EXPECT_EQ(Config("IEmpresa"), "CAMBIO AJENO");
  EXPECT_EQ(Ini("titulo3"), "Tercer título");
  // titulo1 takes the company name the form showed, not the later outside change.
  EXPECT_EQ(Ini("titulo1"), "ENTIDAD PÚBLICA DE EJEMPLO");
  // La clave vacía del administrador queda grabada como resumen de la clave vacía.
  std::string clave = Valor(libros, "SELECT PASSWORD FROM permisos WHERE LOGIN='gestordelibro'");
  EXPECT_TRUE(ClaveCoincide("", clave.c_str()));
  EXPECT_EQ(ui->unused(), "");
}

TEST_F(Configuracion, CambiosDeCamposClaveYNombre) {
  ui->onModal("TfrmConfigContab")
      .set("EdEmpresa", "")
      .set("EdNContabilidad", "Nuevo")
      .set("Edit1", "nueva")
      .set("Edit2", "otra")
      .click("Aceptar")
      .run([this](TForm&) {
        // With mismatched passwords nothing is saved: the name still holds the starter books name
        // until the second Aceptar.
        EXPECT_EQ(ui->lastMessage(), "La Clave y la Clave reescrita no coinciden");
        EXPECT_EQ(Config("NContabilidad"), tv::schema::kStarterBooksName);
      })
      .set("Edit2", "nueva")
      .click("Aceptar")
      .click("Salir");
  Abrir();
  EXPECT_EQ(ui->lastMessage(), "Información grabada.");
  // An emptied company field is stored as NULL, which Valor reports as "<null>".
  EXPECT_EQ(Config("IEmpresa"), "<null>");
  EXPECT_EQ(Config("NContabilidad"), "Nuevo");
  // The session global follows the new name as well.
  EXPECT_EQ(NContabilidad, "Nuevo");
  EXPECT_TRUE(ClaveCoincide("nueva", Valor(libros, "SELECT PASSWORD FROM permisos WHERE LOGIN='gestordelibro'").c_str()));
  // La lista de contabilidades conserva el nombre anterior.
  EXPECT_EQ(Valor(dir, "SELECT NContabilidad FROM contabs"), tv::schema::kStarterBooksName);
}

TEST_F(Configuracion, UsuarioAusenteYSinDataIni) {
  // The user is missing from permisos and data.ini is removed, so loading and saving each warn;
  // the save still goes through and rewrites data.ini with the title.
  Login = "fantasma";
  std::filesystem::remove(dir + "/data.ini");
  ui->onModal("TfrmConfigContab").set("edTitulo1", "T1").click("Aceptar").click("Salir");
  Abrir();
  EXPECT_EQ(ui->messageTexts(),
            "Recuperando: El usuario fantasma no se encuentra en la tabla de permisos.\n"
            "Debe crear el INI dentro de la carpeta\n"
            "Grabando: El usuario fantasma no se encuentra en la tabla de permisos.\n"
            "Información grabada.\n");
  EXPECT_EQ(Ini("titulo1"), "T1");
}

TEST_F(Configuracion, EscudoSeGrabaAlEscogerloRelativoALaCarpetaDelPrograma) {
  std::string logo = dir + "/images/otro.bmp";
  std::filesystem::copy_file(dir + "/images/logo.bmp", logo);
  // The queued answer is the path the file dialog returns when "Buscar escudo" is clicked.
  ui->answerDialog(logo.c_str());
  ui->onModal("TfrmConfigContab")
      .run([&](TForm& f) {
        // El logo de la instalación se anota relativo y se muestra con su ruta completa.
        auto& c = static_cast<TfrmConfigContab&>(f);
        EXPECT_EQ(Ini("rutaLogo"), "images/logo.bmp");
        EXPECT_EQ(AnsiString(c.edRutaEscudo->Text), (dir + "/images/logo.bmp").c_str());
      })
      .click("Buscar escudo")
      .run([&](TForm& f) {
        auto& c = static_cast<TfrmConfigContab&>(f);
        EXPECT_EQ(AnsiString(c.edRutaEscudo->Text), logo.c_str());
        EXPECT_EQ(AnsiString(c.Image1->Picture->FileName), logo.c_str());
        // Choosing the logo writes rutaLogo to data.ini at once, before Salir, relative to the
        // program folder.
        EXPECT_EQ(Ini("rutaLogo"), "images/otro.bmp");
      })
      .click("Salir");
  Abrir();
  EXPECT_EQ(ui->unused(), "");
}

TEST_F(Configuracion, EscudoQueNoEsImagenDaErrorYConservaElAnterior) {
  // Un archivo de texto, aunque se llame .bmp, no es un logo.
  std::string texto = dir + "/images/nota.bmp";
  { std::ofstream(texto) << "esto no es una imagen\n"; }
  // Fuera de la carpeta del programa la ruta se anota completa.
  std::string fuera = std::filesystem::path(dir).parent_path().string() + "/escudo.bmp";
  std::filesystem::copy_file(dir + "/images/logo.bmp", fuera);
  // Answers are consumed in order: the text file for the first search and the outside copy for the
  // second.
  ui->answerDialog(texto.c_str());
  ui->answerDialog(fuera.c_str());
  ui->onModal("TfrmConfigContab")
      .click("Buscar escudo")
      .run([&](TForm& f) {
        auto& c = static_cast<TfrmConfigContab&>(f);
        ASSERT_EQ(ui->messages().size(), 1u);
        EXPECT_EQ(ui->messages()[0].Kind, MsgKind::Exception);
        EXPECT_NE(ui->messages()[0].Text.Pos("nota.bmp"), 0);
        // After the rejected image, the previous logo stays in data.ini, in the edit box and in
        // the picture.
        EXPECT_EQ(Ini("rutaLogo"), "images/logo.bmp");
        EXPECT_EQ(AnsiString(c.edRutaEscudo->Text), (dir + "/images/logo.bmp").c_str());
        EXPECT_EQ(AnsiString(c.Image1->Picture->FileName), (dir + "/images/logo.bmp").c_str());
      })
      .click("Buscar escudo")
      .run([&](TForm&) { EXPECT_EQ(Ini("rutaLogo"), fuera.c_str()); })
      .click("Salir");
  Abrir();
  EXPECT_EQ(ui->unused(), "");
}

TEST_F(Configuracion, CasillasDeClaveVaciasConservanLaClaveYLoEscritoLaReemplaza) {
  // Stores the hash of "vieja" and refreshes so the form's permisos table sees it.
  Ejecutar(libros, "UPDATE permisos SET PASSWORD='" + std::string(CifrarClave("vieja").c_str()) +
                       "' WHERE LOGIN='gestordelibro'");
  DM->TblPermisos->Refresh();
  auto clave = [this] { return Valor(libros, "SELECT PASSWORD FROM permisos WHERE LOGIN='gestordelibro'"); };
  auto vacias = [](TForm& f) {
    auto& c = static_cast<TfrmConfigContab&>(f);
    EXPECT_EQ(AnsiString(c.Edit1->Text), "");
    EXPECT_EQ(AnsiString(c.Edit2->Text), "");
  };
  // With both boxes empty, the first Aceptar keeps "vieja". After the new password is saved the
  // boxes are cleared again, and each Aceptar reports "Información grabada.".
  ui->onModal("TfrmConfigContab")
      .run(vacias)
      .click("Aceptar")
      .run([&](TForm&) { EXPECT_TRUE(ClaveCoincide("vieja", clave().c_str())); })
      .set("Edit1", "nueva")
      .set("Edit2", "nueva")
      .click("Aceptar")
      .run(vacias)
      .click("Salir");
  Abrir();
  EXPECT_TRUE(ClaveCoincide("nueva", clave().c_str()));
  EXPECT_EQ(ui->messageTexts(), "Información grabada.\nInformación grabada.\n");
}

// Escribir en las casillas y vaciarlas no deja al administrador sin clave.
TEST_F(Configuracion, CasillasVaciadasNoDejanClaveVacia) {
  Ejecutar(libros, "UPDATE permisos SET PASSWORD='" + std::string(CifrarClave("vieja").c_str()) +
                       "' WHERE LOGIN='gestordelibro'");
  DM->TblPermisos->Refresh();
  ui->onModal("TfrmConfigContab")
      .set("Edit1", "x")
      .set("Edit2", "x")
      .set("Edit1", "")
      .set("Edit2", "")
      .click("Aceptar")
      .click("Salir");
  Abrir();
  AnsiString guardada = Valor(libros, "SELECT PASSWORD FROM permisos WHERE LOGIN='gestordelibro'").c_str();
  EXPECT_TRUE(ClaveCoincide("vieja", guardada));
  // Boxes typed in and then cleared count as empty, so the old password remains and no empty one
  // is stored.
  EXPECT_FALSE(ClaveCoincide("", guardada));
}

TEST_F(Configuracion, TextosLargosNoSeCortanAlGrabar) {
  struct Caso {
    const char* edit;
    const char* campo;
    int escritos, ancho;
  };
  // escritos is how many characters are typed and ancho is the field's width; for example, 300
  // characters typed into edAcuerdo show and save as 254.
  const Caso casos[] = {{"EdEmpresa", "IEmpresa", 145, 100}, {"EdNIT", "NIT", 34, 20},
                        {"edRector", "rector", 67, 60},      {"edAuxiliar", "auxiliar", 61, 60},
                        {"edTallivar", "tallivar", 61, 60},  {"edAcuerdo", "acuerdo", 300, 254},
                        {"EdNContabilidad", "NContabilidad", 12, 10}};
  auto& guion = ui->onModal("TfrmConfigContab");
  for (const Caso& c : casos) guion.set(c.edit, AnsiString(std::string(c.escritos, 'x')));
  guion.run([&](TForm& f) {
    // El campo muestra solo lo que cabe: lo que se ve es lo que se graba.
    for (const Caso& c : casos)
      EXPECT_EQ(static_cast<TEdit*>(f.FindComponent(c.edit))->Text.get().Length(), c.ancho) << c.edit;
  });
  guion.click("Aceptar").click("Salir");
  Abrir();
  // Each saved value is exactly what the box showed: ancho characters.
  for (const Caso& c : casos) EXPECT_EQ(Config(c.campo), std::string(c.ancho, 'x')) << c.campo;
}

class CuentasEspeciales : public Instalacion {
 protected:
  // Same modal pattern as Configuracion::Abrir, for the special accounts form.
  void Abrir() {
    FrmCuentasEsp = new TFrmCuentasEsp(nullptr);
    FrmCuentasEsp->ShowModal();
    delete FrmCuentasEsp;
  }
};

TEST_F(CuentasEspeciales, BuscarYGrabarLasCuatroCuentas) {
  Ejecutar(libros, "INSERT INTO PL (numecuen, nombcuen) VALUES ('000001', 'Primera cuenta')");
  DM->TblPlan->Refresh();
  // Each TFrmBuscTabla script serves one search in order: the first picks row 0, and the second
  // leaves without choosing.
  ui->onModal("TFrmBuscTabla").row("DBGrid1", 0).click("&Aceptar");
  ui->onModal("TFrmBuscTabla").click("&Salir");
  ui->onModal("TFrmCuentasEsp")
      .run([](TForm& f) {
        auto& c = static_cast<TFrmCuentasEsp&>(f);
        // The starter books' defaults before any change.
        EXPECT_EQ(AnsiString(c.EdReteFuente->Text), "243605");
        EXPECT_EQ(AnsiString(c.EdReteIva->Text), "243625");
        EXPECT_EQ(AnsiString(c.EdUtilidad->Text), "311001");
        EXPECT_EQ(AnsiString(c.EdPerdidas->Text), "311002");
      })
      .click("BitBtn4")  // utilidad: se escoge la primera cuenta
      .click("BitBtn1")  // retención: se sale sin escoger
      .run([](TForm& f) {
        auto& c = static_cast<TFrmCuentasEsp&>(f);
        EXPECT_EQ(AnsiString(c.EdUtilidad->Text), "000001");
        EXPECT_EQ(AnsiString(c.LblUtilidad->Caption), "Primera cuenta");
        EXPECT_EQ(AnsiString(c.EdReteFuente->Text), "243605");
      })
      .click("Aceptar")
      .click("Cancelar");
  Abrir();
  // Utilidad and Perdida live in ConfigContab of the books, while ReteFuente and ReteIva live in
  // Config of the program folder, so one Aceptar writes to two databases.
  EXPECT_EQ(Valor(libros, "SELECT Utilidad FROM ConfigContab"), "000001");
  EXPECT_EQ(Valor(libros, "SELECT Perdida FROM ConfigContab"), "311002");
  EXPECT_EQ(Valor(dir, "SELECT ReteFuente FROM Config"), "243605");
  EXPECT_EQ(Valor(dir, "SELECT ReteIva FROM Config"), "243625");
  EXPECT_TRUE(ui->messages().empty()) << ui->messageTexts().c_str();
  EXPECT_EQ(ui->unused(), "");
}

TEST_F(CuentasEspeciales, FalloAlGrabarUnaBaseNoDejaLaOtraAMedias) {
  Ejecutar(libros, "INSERT INTO PL (numecuen, nombcuen) VALUES ('000001', 'Primera cuenta')");
  // The UPDATE of ConfigContab in the books is made to fail with "disco lleno".
  prueba::FallaAlEscribir(libros, "sin_cambios", "UPDATE", "ConfigContab", "", "disco lleno");
  DM->TblPlan->Refresh();
  ui->onModal("TFrmBuscTabla").row("DBGrid1", 0).click("&Aceptar");
  // Retención is picked although the failure hits the other database, to see whether its Config
  // change survives.
  ui->onModal("TFrmCuentasEsp")
      .click("BitBtn1")  // retención en la fuente: la primera cuenta
      .click("Aceptar")
      .click("Cancelar");
  Abrir();
  EXPECT_NE(ui->messageTexts().str().find("disco lleno"), std::string::npos) << ui->messageTexts().c_str();
  // Config in the program folder keeps its old retention both on disk and in the open table, and
  // both tables end in browse state with no pending edit.
  EXPECT_EQ(Valor(dir, "SELECT ReteFuente FROM Config"), "243605");
  EXPECT_EQ(AnsiString(DM->TblConfig->FieldByName("ReteFuente")->AsString), "243605");
  EXPECT_EQ(DM->TblConfig->State, dsBrowse);
  EXPECT_EQ(DM->TblConfigContab->State, dsBrowse);
  EXPECT_EQ(ui->unused(), "");
}
