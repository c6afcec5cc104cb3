/*
 * UI tests for the chart-of-accounts form TFrmPlan and its new-account and modify-account dialogs,
 * run on the short plan that the Maestros fixture installs. Grid rows are addressed by fixed
 * zero-based indices that follow that plan's code order. Each test queues scripts with ui->onModal
 * and opens the form with AbrirPlan, or a dialog with a direct ShowModal. It then checks PL and
 * MVT through Cuenta and Sql, along with the recorded messages and leftover answers.
 */
#include <filesystem>

#include "Maestros.h"
#include "app/DataModule.h"
#include "ledger/FrmModifCuenta.h"
#include "ledger/FrmNuevaCuenta.h"
#include "ledger/FrmPlan.h"
#include "ledger/motor/PlanCuentas.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"

using maestros::Linea;

namespace {

// Filas del plan corto en la rejilla (orden por código).
constexpr int k110505 = 3;
// An account added by a test that sorts before one of these codes would shift its row. The "4_"
// row in the deletion test is reached with Locate instead.
constexpr int k1105 = 2;
constexpr int k1110 = 5;
constexpr int k4105 = 9;

class PlanTest : public maestros::Maestros {
 protected:
  void AbrirPlan() {
    auto* f = new TFrmPlan(nullptr);
    f->ShowModal();
    delete f;
  }
  // c is pasted between quotes, so a quote in it must be doubled. campo can be any expression,
  // such as count(*). A null result comes back as "<null>".
  std::string Cuenta(const std::string& c, const std::string& campo) {
    return Sql("SELECT " + campo + " FROM PL WHERE numecuen='" + c + "'");
  }
  // Reads the data module's current plan row, which is where the grid was left.
  std::string Actual() { return AnsiString(DM->TblPlan->FieldByName("numecuen")->AsString).str(); }
};

// Columns 2, 4, 5 and 8 hold Cantidad, centcost, exigterc and naturaleza. Lowercase input is
// stored uppercase. Invalid input is stored as null, with a message for every column except
// naturaleza, where "X" is nulled silently.
TEST_F(PlanTest, BanderasEnLaRejilla) {
  struct Caso {
    int col;
    const char* texto;
    const char* campo;
    const char* guardado;
    const char* mensaje;
  };
  const char* kTercero =
      "En requiere tercero:\nEscriba S: para hacerlo obligatorio, \nN: para obligarlo a vacio,\n"
      "Vacio: queda libre de digitar o no ";
  for (Caso c : {Caso{2, "s", "Cantidad", "S", ""},
                 Caso{2, "x", "Cantidad", "<null>", "En cantidad debe digitar S o N"},
                 // El campo es de un carácter: lo demás se corta al escribir.
                 Caso{2, "sN", "Cantidad", "S", ""},
                 Caso{4, "n", "centcost", "N", ""},
                 Caso{4, "1", "centcost", "<null>", "En centro de costo debe digitar S o N"},
                 Caso{5, "q", "exigterc", "<null>", kTercero},
                 Caso{8, "d", "naturaleza", "D", ""},
                 Caso{8, "X", "naturaleza", "<null>", ""}}) {
    ui->takeMessages();
    ui->onModal("TFrmPlan")
        .editCell("DBGrid1", c.col, k110505, c.texto)
        .row("DBGrid1", 0)
        .click("&Cerrar");
    AbrirPlan();
    EXPECT_EQ(Cuenta("110505", c.campo), c.guardado) << c.col << " " << c.texto;
    // The expected text is the case's message plus a newline, or empty when the case has none.
    EXPECT_EQ(ui->messageTexts(), *c.mensaje ? AnsiString(c.mensaje) + "\n" : AnsiString())
        << c.col << " " << c.texto;
    EXPECT_EQ(ui->unused(), "");
  }
}

// Cada celda de la rejilla se graba solo si nadie escribió la cuenta después de traerla: si otro
// puesto la cambió, se rehúsa y se ve lo de él; escrita de nuevo, se graba sin borrar lo del otro.
TEST_F(PlanTest, CeldaSobreCuentaQueOtroCambioSeRehusaYLuegoSeGraba) {
  struct Caso {
    int col;
    const char* texto;
    const char* campo;
    const char* guardado;
  };
  for (Caso c : {Caso{1, "Caja mía", "nombcuen", "Caja mía"}, Caso{2, "s", "Cantidad", "S"},
                 Caso{3, "kg", "unidades", "kg"}, Caso{4, "N", "centcost", "N"},
                 Caso{5, "S", "exigterc", "S"}, Caso{8, "c", "naturaleza", "C"}}) {
    SCOPED_TRACE(c.campo);
    // codiveri is cleared before each case, so the other station's write to 'otro' is always a
    // change.
    Ejecutar(libros, "UPDATE PL SET codiveri=NULL WHERE numecuen='110505'");
    Refrescar();
    std::string antes = Cuenta("110505", c.campo);
    ui->takeMessages();
    ui->onModal("TFrmPlan")
        .row("DBGrid1", k110505)
        .run([&](TForm&) {
          // Otro puesto, con su propia conexión.
          tv::db::Connection otro(tv::db::IsServerLocation(libros) ? libros : libros + "/");
          otro.Exec("UPDATE PL SET codiveri='otro' WHERE numecuen='110505'");
        })
        .editCell("DBGrid1", c.col, k110505, c.texto)
        .row("DBGrid1", 0)
        .run([&](TForm&) {
          // The first post is refused with kDocumentoModificado, and the column keeps its earlier
          // value.
          EXPECT_EQ(ui->messageTexts(), AnsiString(tv::motor::kDocumentoModificado) + "\n");
          EXPECT_EQ(Cuenta("110505", c.campo), antes);
        })
        .editCell("DBGrid1", c.col, k110505, c.texto)
        .row("DBGrid1", 0)
        .click("&Cerrar");
    AbrirPlan();
    EXPECT_EQ(Cuenta("110505", c.campo), c.guardado);
    // The retried post saves the cell without writing over codiveri, which keeps the other
    // station's value.
    EXPECT_EQ(Cuenta("110505", "codiveri"), "otro");
    // Only the first refusal is recorded. The retried post raises no message.
    EXPECT_EQ(ui->messageTexts(), AnsiString(tv::motor::kDocumentoModificado) + "\n");
  }
}

// The hint shows only on column 5, the third-party flag. Application's hint hide pause is 10000
// ms.
TEST_F(PlanTest, PistaSoloEnLaColumnaDelTercero) {
  bool enTercero = false, enOtra = true;
  ui->onModal("TFrmPlan")
      .cell("DBGrid1", 5, 0)
      .run([&](TForm& f) { enTercero = static_cast<TFrmPlan&>(f).DBGrid1->ShowHint; })
      .cell("DBGrid1", 1, 0)
      .run([&](TForm& f) { enOtra = static_cast<TFrmPlan&>(f).DBGrid1->ShowHint; })
      .click("&Cerrar");
  AbrirPlan();
  EXPECT_TRUE(enTercero);
  EXPECT_FALSE(enOtra);
  EXPECT_EQ(Application->HintHidePause, 10000);
}

TEST_F(PlanTest, BorrarRevisaElMovimientoDeLaCuentaYSusSubcuentas) {
  // A movement on 110505 must block deletion of its parent 1105.
  Agregar({.cuenta = "110505", .fecha = "2026-01-10", .debito = 5});
  // Un guion bajo en el código no es comodín.
  Ejecutar(libros, "INSERT INTO PL (numecuen, nombcuen) VALUES ('4_', 'Rara')");
  // Movement on "4x05" must not block "4_". The underscore is matched literally, so "4_" is
  // deleted.
  Agregar({.cuenta = "4x05", .fecha = "2026-01-10", .debito = 5});
  Refrescar();
  ui->onModal("TFrmPlan")
      .row("DBGrid1", k1105)
      .click("&Borrar")
      .row("DBGrid1", k1110)
      .click("&Borrar")
      .run([](TForm&) { DM->TblPlan->Locate("numecuen", Variant(AnsiString("4_"))); })
      .click("&Borrar")
      .click("&Cerrar");
  AbrirPlan();
  // A single message means 1110 and "4_" were deleted without notice, and only 1105 was refused.
  ASSERT_EQ(ui->messages().size(), 1u);
  EXPECT_EQ(ui->messages()[0].Text,
            "Existe movimiento contable relacionado con 1105 o alguna de sus subcuentas\n"
            "No se puede borrar sin antes borrar ese movimiento");
  EXPECT_EQ(ui->messages()[0].Caption, "Información");
  EXPECT_EQ(ui->messages()[0].Icon, MsgIcon::Warning);
  EXPECT_EQ(Cuenta("1105", "count(*)"), "1");
  EXPECT_EQ(Cuenta("1110", "count(*)"), "0");
  EXPECT_EQ(Cuenta("111005", "count(*)"), "1");  // la subcuenta queda
  EXPECT_EQ(Cuenta("4_", "count(*)"), "0");
}

// Ctrl+Supr en la rejilla no borra: el borrado pasa por "Borrar" y sus revisiones.
TEST_F(PlanTest, CtrlSuprDeLaRejillaNoBorraUnaCuentaConMovimiento) {
  Agregar({.cuenta = "110505", .fecha = "2026-01-10", .debito = 5});
  Refrescar();
  // This queued confirmation would be used if the grid asked to delete. It stays unused.
  ui->answer("Borrar", mrOk);
  ui->onModal("TFrmPlan").row("DBGrid1", k1105).key("DBGrid1", VK_DELETE, TShiftState{ssCtrl}).click("&Cerrar");
  AbrirPlan();
  EXPECT_EQ(Cuenta("1105", "count(*)"), "1");
  EXPECT_NE(ui->unused(), "");  // la rejilla no preguntó
}

// 1105 and 4105 are refused as soon as "Cambiar código" is pressed. For 110505, confirming without
// an edit gives no message, an existing code is refused, and blanks count as an empty code.
TEST_F(PlanTest, CambioDeCodigoRechazos) {
  struct Caso {
    int fila;
    const char* nuevo;  // nullptr: sin editar
    const char* mensaje;
  };
  for (Caso c : {Caso{k1105, nullptr, "La cuenta que quiere recodificar no es una cuenta auxiliar"},
                 Caso{k4105, nullptr, "La cuenta que quiere recodificar no es una cuenta auxiliar"},
                 Caso{k110505, nullptr, ""},
                 Caso{k110505, "110510", "Ya existe una cuenta con ese código"},
                 Caso{k110505, "  ", "Debe digitar el código nuevo"}}) {
    ui->takeMessages();
    auto& s = ui->onModal("TFrmPlan").row("DBGrid1", c.fila).click("Cambiar código");
    if (c.nuevo) s.set("EdNuevCodi", c.nuevo);
    // Only the auxiliary account gets past "Cambiar código" to a Confirm button, so the other rows
    // skip this click.
    if (c.fila == k110505) s.click("&Confirmar");
    bool navegando = false;
    s.run([&](TForm& f) {
       auto& p = static_cast<TFrmPlan&>(f);
       // After each case the form must be back in browsing mode: the change button shown, and the
       // confirm button and code box hidden.
       navegando = p.BtnCambCodi->Visible && !p.BtnConfirmar->Visible && !p.EdNuevCodi->Visible;
     }).click("&Cerrar");
    AbrirPlan();
    EXPECT_TRUE(navegando) << c.fila;
    EXPECT_EQ(ui->messageTexts(), *c.mensaje ? AnsiString(c.mensaje) + "\n" : AnsiString()) << c.fila;
    if (*c.mensaje) {
      EXPECT_EQ(ui->messages()[0].Caption, "Error");
      EXPECT_EQ(ui->messages()[0].Icon, MsgIcon::Error);
    }
    // 110505 must still exist after every case, because none of them changes its code.
    EXPECT_EQ(Cuenta("110505", "count(*)"), "1");
  }
}

// The new code is trimmed and keeps its quote. Only lines whose code equals 110505 exactly move:
// the two on 110505 go to 11050'9, while 1105051 keeps its line.
TEST_F(PlanTest, CambioDeCodigoMueveLasLineas) {
  Agregar({.cuenta = "110505", .fecha = "2026-01-10", .debito = 5});
  Agregar({.cuenta = "110505", .fecha = "2026-01-11", .credito = 5});
  Agregar({.cuenta = "1105051", .fecha = "2026-01-11", .credito = 5});
  ui->onModal("TFrmPlan")
      .row("DBGrid1", k110505)
      .click("Cambiar código")
      .set("EdNuevCodi", " 11050'9 ")
      .key("EdNuevCodi", VK_RETURN)  // Enter en el código nuevo confirma
      .click("&Cerrar");
  AbrirPlan();
  EXPECT_EQ(ui->messageTexts(), "");
  EXPECT_EQ(Cuenta("110505", "count(*)"), "0");
  EXPECT_EQ(Sql("SELECT count(*) FROM PL WHERE numecuen='11050''9'"), "1");
  EXPECT_EQ(Sql("SELECT count(*) FROM MVT WHERE numecuen='11050''9'"), "2");
  EXPECT_EQ(Sql("SELECT count(*) FROM MVT WHERE numecuen='1105051'"), "1");
  EXPECT_EQ(Actual(), "11050'9");
}

TEST_F(PlanTest, RubroAsociadoSeFijaYSeQuita) {
  // The search form is accepted without moving, so the expected rubro and type are read from the
  // budget table's first row.
  ASSERT_FALSE(DM->tblPlanPpto->IsEmpty());
  DM->tblPlanPpto->First();
  std::string rubro = AnsiString(DM->tblPlanPpto->FieldByName("icuenta")->AsString).str();
  std::string tipo = AnsiString(DM->tblPlanPpto->FieldByName("tipoCuenta")->AsString).str();
  auto boton = [](TForm& f) { static_cast<TFrmPlan&>(f).DBGrid1EditButtonClick(nullptr); };
  ui->onModal("TFrmPlan").row("DBGrid1", k110505).run(boton).click("&Cerrar");
  ui->onModal("TFrmBuscTabla").click("&Aceptar");
  AbrirPlan();
  EXPECT_EQ(Cuenta("110505", "rubro"), rubro);
  EXPECT_EQ(Cuenta("110505", "tipoRubro"), tipo);

  ui->onModal("TFrmPlan").row("DBGrid1", k110505).run(boton).click("&Cerrar");
  // Leaving the search with Salir clears both rubro and tipoRubro to null.
  ui->onModal("TFrmBuscTabla").click("&Salir");
  AbrirPlan();
  EXPECT_EQ(Cuenta("110505", "rubro"), "<null>");
  EXPECT_EQ(Cuenta("110505", "tipoRubro"), "<null>");
}

// The search for 4105 leaves the plan table, and the grid, on that account.
TEST_F(PlanTest, BuscarDejaLaRejillaEnLaCuenta) {
  ui->onModal("TFrmPlan").click("Buscar").click("&Cerrar");
  ui->onModal("TFrmBuscTabla").set("EdBusqueda", "4105").click("&Aceptar");
  AbrirPlan();
  EXPECT_EQ(Actual(), "4105");
}

// The save dialog is answered with a path in the test directory. Export writes the file, records
// one launch and restores the working directory.
TEST_F(PlanTest, ExportarEscribeElLibroYVuelveALaCarpeta) {
  auto antes = std::filesystem::current_path();
  std::string libro = dir + "/plan.xlsx";
  ui->answerDialog(libro.c_str());
  ui->onModal("TFrmPlan").click("Exportar a Excel").click("&Cerrar");
  AbrirPlan();
  EXPECT_TRUE(std::filesystem::exists(libro));
  ASSERT_EQ(ui->launches().size(), 1u);
  EXPECT_EQ(std::filesystem::current_path(), antes);
}

// ---- cuenta nueva y modificar cuenta ---------------------------------------------------

TEST_F(PlanTest, NuevaDesdeElPlanPartiendoDelPadre) {
  // The code box starts with the current account, 110505. The typed code is trimmed and the
  // verification code "abc" is stored as "ABC". centcost and naturaleza stay null.
  AnsiString prellenado;
  ui->onModal("TFrmPlan").row("DBGrid1", k110505).click("Nuevo").click("&Cerrar");
  ui->onModal("TFrmNuevaCuenta")
      .run([&](TForm& f) { prellenado = static_cast<TFrmNuevaCuenta&>(f).EdICuenta->Text; })
      .set("EdICuenta", " 11050501 ")
      .set("EdNombre", "Caja menor")
      .pick("RadioGroup1", "Sí")
      .pick("RadioGroup2", "Sí")
      .set("EdCodigo", "abc")
      .pick("RadioGroup3", "Sí")
      .set("EdUnidad", "kg")
      .click("Aceptar");
  AbrirPlan();
  EXPECT_EQ(prellenado, "110505");
  EXPECT_EQ(Sql("SELECT nombcuen || exigterc || codiveri || Cantidad || unidades || "
                "coalesce(centcost, '-') || coalesce(naturaleza, '-') FROM PL WHERE numecuen='11050501'"),
            "Caja menorSABCSkg--");
}

// The short plan's row count of 11 must not change for any rejected case.
TEST_F(PlanTest, NuevaCuentaReglas) {
  struct Caso {
    const char* codigo;
    bool codigoVerif;
    bool kardex;
    const char* mensaje;
  };
  for (Caso c : {Caso{"  ", false, false, "Debe Digitar Codigo de Cuenta"},
                 Caso{"110505", false, false, "Codigo de Cuenta Ya Existe"},
                 Caso{"7", true, false, "Debe Ingresar Un Codigo de Verificación"},
                 Caso{"7", false, true, "Debe Ingresar Una Descripcion de Cantidad"}}) {
    ui->takeMessages();
    auto& s = ui->onModal("TFrmNuevaCuenta").set("EdICuenta", c.codigo).set("EdNombre", "X");
    // Choosing a verification code or a quantity unit without filling in its box triggers the
    // matching message.
    if (c.codigoVerif) s.pick("RadioGroup2", "Sí");
    if (c.kardex) s.pick("RadioGroup3", "Sí");
    s.click("Aceptar");  // cierra también tras el mensaje
    auto* f = new TFrmNuevaCuenta(nullptr);
    f->ShowModal();
    delete f;
    EXPECT_EQ(ui->messageTexts(), AnsiString(c.mensaje) + "\n") << c.codigo;
    EXPECT_EQ(Sql("SELECT count(*) FROM PL"), "11") << c.codigo;
  }
}

// The radio groups open on the stored flags: 'N' shows as index 1, and a present codiveri shows as
// index 0. Changing only the name keeps every other field as stored, including unidades while
// Cantidad is 'N'.
TEST_F(PlanTest, ModificarConservaLoQueNoSeToca) {
  Ejecutar(libros,
           "UPDATE PL SET exigterc='N', Cantidad='N', unidades='u', centcost='N', codiveri='K1' "
           "WHERE numecuen='110505'");
  Refrescar();
  ASSERT_TRUE(DM->TblPlan->Locate("numecuen", Variant(AnsiString("110505"))));
  int tercero = -1, kardex = -1, centro = -1, codigo = -1;
  ui->onModal("TFrmModifCuenta")
      .run([&](TForm& f) {
        auto& m = static_cast<TFrmModifCuenta&>(f);
        tercero = m.RadioGroup1->ItemIndex;
        codigo = m.RadioGroup2->ItemIndex;
        kardex = m.RadioGroup3->ItemIndex;
        centro = m.RadioGroup4->ItemIndex;
      })
      .set("EdNombre", "Caja general")
      .click("Aceptar");
  auto* f = new TFrmModifCuenta(nullptr);
  f->ShowModal();
  delete f;
  EXPECT_EQ(tercero, 1);
  EXPECT_EQ(codigo, 0);
  EXPECT_EQ(kardex, 1);
  EXPECT_EQ(centro, 1);
  EXPECT_EQ(Sql("SELECT nombcuen || exigterc || Cantidad || unidades || centcost || codiveri FROM PL "
                "WHERE numecuen='110505'"),
            "Caja generalNNuNK1");
}

// Each touched group is written: exigterc and centcost become 'S' and the verification code "zz"
// is stored as "ZZ". Choosing No for quantity nulls both Cantidad and unidades, which gives
// "S--SZZ".
TEST_F(PlanTest, ModificarGruposTocados) {
  Ejecutar(libros, "UPDATE PL SET exigterc='N', Cantidad='S', unidades='u' WHERE numecuen='110505'");
  Refrescar();
  ASSERT_TRUE(DM->TblPlan->Locate("numecuen", Variant(AnsiString("110505"))));
  ui->onModal("TFrmModifCuenta")
      .pick("RadioGroup1", "Sí")
      .pick("RadioGroup2", "Sí")
      .set("EdCodigo", "zz")
      .pick("RadioGroup3", "No")
      .pick("RadioGroup4", "Sí")
      .click("Aceptar");
  auto* f = new TFrmModifCuenta(nullptr);
  f->ShowModal();
  delete f;
  EXPECT_EQ(Sql("SELECT exigterc || coalesce(Cantidad, '-') || coalesce(unidades, '-') || centcost || "
                "codiveri FROM PL WHERE numecuen='110505'"),
            "S--SZZ");
}

}  // namespace
