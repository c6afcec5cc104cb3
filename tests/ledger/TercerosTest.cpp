/*
 * Tests for the dialog that creates and edits a third party (a TFrmNuevoTercero). Each test first
 * queues a script on ui->onModal: fields to set, items to pick, buttons to click, code to run.
 * Abrir then shows the dialog modally, the script plays against it, and Abrir returns what the
 * dialog left in iTercero and Aceptado. The test then checks the messages the dialog raised and
 * the rows written to TC and the tables that refer to a third party. Tests that open with modif 1
 * first place DM->TblTerceros on the row to edit with Ubicar.
 */
#include <memory>

#include "Maestros.h"
#include "app/DataModule.h"
#include "ledger/FrmNuevoTercero.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"

using maestros::Linea;

namespace {

class TercerosTest : public maestros::Maestros {
 protected:
  // Abre el diálogo como lo hacen sus llamadores; devuelve iTercero.
  std::string Abrir(int modif, const std::string& cedula = "") {
    // The dialog has no owner, so Abrir deletes it itself, and only after it has read iTercero and
    // Aceptado.
    auto* f = new TFrmNuevoTercero(nullptr);
    f->Modif = modif;
    // The document is filled in only when one is given; CancelarNoDevuelveDocumento is the test
    // that uses this.
    if (!cedula.empty()) f->EdCedula->Text = cedula.c_str();
    f->ShowModal();
    // Every test that is cancelled or rejected expects an empty string here.
    std::string id = AnsiString(f->iTercero).str();
    aceptado = f->Aceptado;
    delete f;
    return id;
  }
  // Returns false when no row has that CedulaNIT, so callers wrap it in ASSERT_TRUE before opening
  // the dialog to edit.
  bool Ubicar(const std::string& id) {
    return DM->TblTerceros->Locate("CedulaNIT", Variant(AnsiString(id.c_str())));
  }
  // Keeps the Aceptado of the most recent Abrir.
  bool aceptado = false;
};

// The first Aceptar fails validation and the dialog stays open, so the queued Cancelar is what
// closes it. Exactly one message is expected, listing every missing field.
TEST_F(TercerosTest, PersonaSinNombresSeRechazaYElDialogoSigueAbierto) {
  ui->onModal("TFrmNuevoTercero").set("EdCedula", "123").click("&Aceptar").click("&Cancelar");
  EXPECT_EQ(Abrir(0), "");
  EXPECT_FALSE(aceptado);
  ASSERT_EQ(ui->messages().size(), 1u);
  EXPECT_EQ(ui->messages()[0].Text,
            "Debe Corregir \nDigite el primer apellido \nDigite el primer nombre \n");
  EXPECT_EQ(Sql("SELECT count(*) FROM TC WHERE CedulaNIT='123'"), "0");
}

TEST_F(TercerosTest, DocumentoVacioSeRechaza) {
  ui->onModal("TFrmNuevoTercero")
      .set("edApellido1", "PEREZ")
      .set("edNombre1", "ANA")
      .click("&Aceptar")
      .click("&Cancelar");
  EXPECT_EQ(Abrir(0), "");
  EXPECT_EQ(ui->lastMessage(), "Debe Corregir \nDigite el documento de identidad \n");
  EXPECT_EQ(Sql("SELECT count(*) FROM TC"), "1");  // solo "sin tercero"
}

// Second surname, second name and grado are left empty. Picking "Sí" in RGIVA should set
// autoretiva only.
TEST_F(TercerosTest, PersonaNuevaComponeNombreYLlenaVacios) {
  ui->onModal("TFrmNuevoTercero")
      .set("EdCedula", "79111")
      .set("edApellido1", "PEÑA")
      .set("edNombre1", "ANA")
      .set("edIGrado", "")
      .pick("cbDpto", "11,BOGOTA")
      .pick("RGIVA", "Sí")
      .click("&Aceptar");
  EXPECT_EQ(Abrir(0), "79111");
  EXPECT_TRUE(aceptado);
  // Sin segundo apellido ni segundo nombre, un blanco entre las partes y ninguno al final.
  EXPECT_EQ(Sql("SELECT nombre FROM TC WHERE CedulaNIT='79111'"), "PEÑA ANA");
  // The expected value is six columns joined together; the trailing "1" and "11" are tipoDocumento
  // and dpto.
  EXPECT_EQ(Sql("SELECT direccion || telefono || grado || grupo || tipoDocumento || dpto FROM TC "
                "WHERE CedulaNIT='79111'"),
            "nonono0" "1" "11");
  EXPECT_EQ(Sql("SELECT autoretiva FROM TC WHERE CedulaNIT='79111'"), "1");
  EXPECT_EQ(Sql("SELECT autoretret FROM TC WHERE CedulaNIT='79111'"), "0");
  // La tabla queda en la fila nueva.
  EXPECT_EQ(AnsiString(DM->TblTerceros->FieldByName("CedulaNIT")->AsString), "79111");
}

TEST_F(TercerosTest, OrganizacionUsaLaRazonSocial) {
  ui->onModal("TFrmNuevoTercero")
      .set("EdCedula", "900")
      .pick("cbTipoDoc", "10:NIT")
      .set("edRazonSocial", "ACME S.A.")
      .click("&Aceptar");
  // With document type 10, nombre is taken from the razón social, not from the name parts.
  EXPECT_EQ(Abrir(0), "900");
  EXPECT_EQ(Sql("SELECT nombre || '|' || tipoDocumento FROM TC WHERE CedulaNIT='900'"), "ACME S.A.|10");
}

// Un NIT guardado con blancos de más se muestra y se graba sin ellos; la razón social de un NIT
// sin nombres no se llena de blancos al entrar en ella.
TEST_F(TercerosTest, NombresSinBlancosDeMas) {
  // The row is inserted straight into the table, with a double blank inside and blanks at the end.
  // Refrescar is needed so that Ubicar can find it.
  Ejecutar(libros,
           "INSERT INTO TC (CedulaNIT, tipoDocumento, razonSocial, nombre, autoretiva, autoretret) "
           "VALUES ('901', '10', 'COOPERATIVA  DEL VALLE LTDA   ', 'COOPERATIVA  DEL VALLE LTDA   ', 0, 0)");
  Refrescar();
  ASSERT_TRUE(Ubicar("901"));
  std::string mostrada;
  ui->onModal("TFrmNuevoTercero")
      .run([&](TForm& f) { mostrada = AnsiString(static_cast<TFrmNuevoTercero&>(f).edRazonSocial->Text).str(); })
      .click("&Aceptar");
  EXPECT_EQ(Abrir(1), "901");
  EXPECT_EQ(mostrada, "COOPERATIVA  DEL VALLE LTDA");
  EXPECT_EQ(Sql("SELECT razonSocial || '|' || nombre FROM TC WHERE CedulaNIT='901'"),
            "COOPERATIVA DEL VALLE LTDA|COOPERATIVA DEL VALLE LTDA");

  std::string llena;
  // A new NIT with no names: merely moving focus into razón social must leave it empty.
  ui->onModal("TFrmNuevoTercero")
      .set("EdCedula", "902")
      .pick("cbTipoDoc", "10:NIT")
      .focus("edRazonSocial")
      .run([&](TForm& f) { llena = AnsiString(static_cast<TFrmNuevoTercero&>(f).edRazonSocial->Text).str(); })
      .click("&Cancelar");
  Abrir(0);
  EXPECT_EQ(llena, "");
}

TEST_F(TercerosTest, DocumentoExistenteAvisaAlSalirYSeRechazaAlGrabar) {
  // The Tercero helper makes 800 exist already. The first message is the notice when focus leaves
  // the document field; the second is the rejection on save.
  Tercero("800", "UNO");
  ui->onModal("TFrmNuevoTercero")
      .set("EdCedula", "800")
      .set("edApellido1", "X")
      .set("edNombre1", "Y")
      .click("&Aceptar")
      .click("&Cancelar");
  EXPECT_EQ(Abrir(0), "");
  ASSERT_EQ(ui->messages().size(), 2u);
  EXPECT_EQ(ui->messages()[0].Text, "Nota: Tercero ya Existe.");
  EXPECT_EQ(ui->messages()[1].Text, "Debe Corregir \nDocumento de identidad ya Existe\n");
  EXPECT_EQ(Sql("SELECT nombre FROM TC WHERE CedulaNIT='800'"), "UNO");
}

TEST_F(TercerosTest, ModificarSinTocarConservaLoGuardado) {
  Ejecutar(libros,
           "INSERT INTO TC (CedulaNIT, tipoDocumento, razonSocial, nombre, dpto, ciudad, "
           "autoretiva, autoretret) VALUES ('900', '10', 'ACME', 'ACME', '11', '001', 1, 1)");
  Agregar({.cuenta = "110505", .fecha = "2026-01-10", .debito = 5, .tercero = "900"});
  Refrescar();
  ASSERT_TRUE(Ubicar("900"));
  // Aceptar is clicked without changing anything. formsShown having size 1 confirms that no other
  // form was opened along the way.
  ui->onModal("TFrmNuevoTercero").click("&Aceptar");
  EXPECT_EQ(Abrir(1), "900");
  EXPECT_EQ(ui->formsShown().size(), 1u);
  // The expected value reads as tipo 10, dpto 11, ciudad 001, autoretiva 1, autoretret 1 and
  // nombre ACME.
  EXPECT_EQ(Sql("SELECT tipoDocumento || dpto || ciudad || autoretiva || autoretret || nombre FROM TC "
                "WHERE CedulaNIT='900'"),
            "1011001" "11ACME");
  EXPECT_EQ(Sql("SELECT count(*) FROM MVT WHERE cedulanit='900'"), "1");
}

TEST_F(TercerosTest, CambioAUnDocumentoLibreMueveMovimientoYPresupuesto) {
  // The apostrophe in the document checks quoting; the SQL doubles it as 'O''1'.
  Tercero("O'1", "VIEJO");
  Agregar({.cuenta = "110505", .fecha = "2026-01-10", .debito = 5, .tercero = "O'1"});
  Ejecutar(libros, "INSERT INTO mvtRegPptal (irp, itercero) VALUES (1, 'O''1')");
  Ejecutar(libros, "INSERT INTO mvtOrdenPago (iop, itercero) VALUES (1, 'O''1')");
  ASSERT_TRUE(Ubicar("O'1"));
  ui->onModal("TFrmNuevoTercero")
      .set("EdCedula", "NUEVO")
      .set("edApellido1", "A")
      .set("edNombre1", "B")
      .click("&Aceptar");
  // Renaming to an unused document moves the rows in MVT, mvtRegPptal and mvtOrdenPago to it and
  // leaves a single TC row.
  EXPECT_EQ(Abrir(1), "NUEVO");
  EXPECT_EQ(Sql("SELECT count(*) FROM TC WHERE CedulaNIT IN ('O''1', 'NUEVO')"), "1");
  EXPECT_EQ(Sql("SELECT cedulanit FROM MVT"), "NUEVO");
  EXPECT_EQ(Sql("SELECT itercero FROM mvtRegPptal"), "NUEVO");
  EXPECT_EQ(Sql("SELECT itercero FROM mvtOrdenPago"), "NUEVO");
}

TEST_F(TercerosTest, UnionPreguntaYConNoNoEscribeNada) {
  Tercero("A1", "PRIMERO");
  Tercero("B2", "SEGUNDO");
  Agregar({.cuenta = "110505", .fecha = "2026-01-10", .debito = 5, .tercero = "A1"});
  Agregar({.cuenta = "110505", .fecha = "2026-01-11", .debito = 7, .tercero = "B2"});
  Ejecutar(libros, "INSERT INTO mvtOrdenServicio (iOrdenServicio, itercero) VALUES (3, 'A1')");
  ASSERT_TRUE(Ubicar("A1"));
  // There are two Aceptar clicks and two queued answers. The first IDNO declines the merge and the
  // dialog stays open. The second Aceptar gets IDYES and merges A1 into B2, so both movements and
  // the service order end up on B2.
  ui->onModal("TFrmNuevoTercero")
      .set("EdCedula", "B2")
      .set("edApellido1", "UNIDO")
      .set("edNombre1", "N")
      .click("&Aceptar")
      .click("&Aceptar");
  ui->answer("¿Desea unir los dos terceros?", IDNO);
  ui->answer("¿Desea unir los dos terceros?", IDYES);
  EXPECT_EQ(Abrir(1), "B2");
  ASSERT_GE(ui->messages().size(), 2u);
  EXPECT_EQ(ui->messages()[0].Text,
            "Ya existe un tercero con el documento B2. ¿Desea unir los dos terceros?");
  EXPECT_EQ(ui->messages()[0].Caption, "Advertencia");
  EXPECT_EQ(Sql("SELECT count(*) FROM TC WHERE CedulaNIT IN ('A1', 'B2')"), "1");
  EXPECT_EQ(Sql("SELECT nombre FROM TC WHERE CedulaNIT='B2'"), "UNIDO N");
  EXPECT_EQ(Sql("SELECT count(*) FROM MVT WHERE cedulanit='B2'"), "2");
  EXPECT_EQ(Sql("SELECT itercero FROM mvtOrdenServicio"), "B2");
}

TEST_F(TercerosTest, UnionRechazadaDejaTodoIgual) {
  Tercero("A1", "PRIMERO");
  Tercero("B2", "SEGUNDO");
  ASSERT_TRUE(Ubicar("A1"));
  ui->onModal("TFrmNuevoTercero")
      .set("EdCedula", "B2")
      .set("edApellido1", "UNIDO")
      .set("edNombre1", "N")
      .click("&Aceptar")
      .click("&Cancelar");
  // The answer is keyed by only part of the question text.
  ui->answer("¿Desea unir", IDNO);
  // Declining the merge and then cancelling returns nothing and leaves both rows as they were.
  EXPECT_EQ(Abrir(1), "");
  EXPECT_FALSE(aceptado);
  EXPECT_EQ(Sql("SELECT nombre FROM TC WHERE CedulaNIT='A1'"), "PRIMERO");
  EXPECT_EQ(Sql("SELECT nombre FROM TC WHERE CedulaNIT='B2'"), "SEGUNDO");
}

TEST_F(TercerosTest, SinTerceroConservaSuDocumentoVacio) {
  // This row is found by nombre because its document is empty; the dialog must show that document
  // read-only.
  ASSERT_TRUE(DM->TblTerceros->Locate("nombre", Variant(AnsiString("sin tercero"))));
  bool soloLectura = false;
  ui->onModal("TFrmNuevoTercero")
      .run([&](TForm& f) { soloLectura = static_cast<TFrmNuevoTercero&>(f).EdCedula->ReadOnly; })
      .click("&Cancelar");
  EXPECT_EQ(Abrir(1), "");
  EXPECT_TRUE(soloLectura);
}

TEST_F(TercerosTest, CancelarNoDevuelveDocumento) {
  ui->onModal("TFrmNuevoTercero")
      .set("EdCedula", "55")
      .set("edApellido1", "A")
      .set("edNombre1", "B")
      .click("&Cancelar");
  // The document is preset through Abrir's parameter. Cancelling returns empty even though the
  // fields are valid.
  EXPECT_EQ(Abrir(0, "55"), "");
  EXPECT_EQ(Sql("SELECT count(*) FROM TC WHERE CedulaNIT='55'"), "0");
}

// El departamento se escoge por su código tecleado ("05", no el siguiente que empiece por 5);
// al cambiarlo, la ciudad escogida o guardada no pasa al departamento nuevo.
TEST_F(TercerosTest, DepartamentoPorSuCodigoYCiudadDelDepartamento) {
  AnsiString dpto1, ciudades;
  int ciudadTrasCambio = 0;
  ui->onModal("TFrmNuevoTercero")
      .set("EdCedula", "700")
      .set("edApellido1", "RUIZ")
      .set("edNombre1", "LUZ")
      .type("cbDpto", "05")
      .run([&](TForm& f) { dpto1 = static_cast<TFrmNuevoTercero&>(f).cbDpto->Text; })
      .focus("cbCiudad")
      .pick("cbCiudad", 0)
      .type("cbDpto", "50")
      .run([&](TForm& f) {
        // Read after typing "50": the city picked under 05 must be cleared, and the list must hold
        // only the cities of the new department.
        auto& t = static_cast<TFrmNuevoTercero&>(f);
        ciudadTrasCambio = t.cbCiudad->ItemIndex;
        ciudades = t.cbCiudad->Items->Text();
      })
      .click("&Aceptar");
  EXPECT_EQ(Abrir(0), "700");
  EXPECT_EQ(dpto1, "05,ANTIOQUIA");
  EXPECT_EQ(ciudadTrasCambio, -1);
  EXPECT_TRUE(ciudades.Pos("VILLAVICENCIO") > 0) << ciudades.str();
  EXPECT_EQ(ciudades.Pos("MEDELL"), 0) << ciudades.str();
  // The saved ciudad is empty because the city was cleared when the department changed.
  EXPECT_EQ(Sql("SELECT dpto || '|' || coalesce(ciudad, '') FROM TC WHERE CedulaNIT='700'"), "50|");

  // Al modificar: el departamento guardado era 11 con su ciudad 001.
  Ejecutar(libros,
           "INSERT INTO TC (CedulaNIT, tipoDocumento, apellido1, nombre1, nombre, dpto, ciudad) "
           "VALUES ('701', '1', 'GIL', 'EVA', 'GIL  EVA ', '11', '001')");
  Refrescar();
  ASSERT_TRUE(Ubicar("701"));
  // In edit mode, typing 05 over the saved department 11 drops the saved city 001.
  ui->onModal("TFrmNuevoTercero").type("cbDpto", "05").click("&Aceptar");
  EXPECT_EQ(Abrir(1), "701");
  EXPECT_EQ(Sql("SELECT dpto || '|' || coalesce(ciudad, '') FROM TC WHERE CedulaNIT='701'"), "05|");
}

}  // namespace
