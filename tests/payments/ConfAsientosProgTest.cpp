// Editor de plantillas de asientos programados.
#include <memory>

#include "payments/FrmConfAsientosProg.h"
#include "platform/db/Engine.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/StdCtrls.h"
#include "support/Instalacion.h"

namespace admin {
namespace {

// Each test queues scripted answers for the modal windows on `ui` before `Abrir` shows the form,
// and the answers are used in the order the form opens those windows; afterwards the stored rows
// are read back with `Valor`.
class ConfAsientosProg : public Instalacion {
 protected:
  // This cast holds only because every `onModal` handler in this fixture that uses it is
  // registered for `TfrmConfAsientosProg`, so the `TForm` handed to `run` is always that form.
  TfrmConfAsientosProg& F(TForm& f) { return static_cast<TfrmConfAsientosProg&>(f); }
  void Abrir() {
    // The instance is also stored in the global `frmConfAsientosProg`, so code that reaches the
    // form through that global sees this instance; `ShowModal` blocks until a scripted step closes
    // it, and then the `unique_ptr` deletes it.
    std::unique_ptr<TfrmConfAsientosProg> f(new TfrmConfAsientosProg(nullptr));
    frmConfAsientosProg = f.get();
    f->ShowModal();
  }
  // This queues one answer for the next `TFrmBuscTabla` window: it types the text into the search
  // box and accepts, so successive calls answer successive searches in order.
  void Escoger(const char* texto) { ui->onModal("TFrmBuscTabla").type("EdBusqueda", texto).click("&Aceptar"); }
  // Columnas de las grillas: la de arriba (plantillas) y la de abajo (líneas).
  static constexpr int kNombre = 1, kReqTercero = 3, kDetalle = 4, kNaturaleza = 1;
  // Otro puesto: su propia conexión a los mismos libros.
  void OtroPuesto(const std::string& sql) {
    // The location is used unchanged when `IsServerLocation` accepts it and gets a trailing "/"
    // otherwise; a separate connection changes the books outside the form's data module, as
    // another workstation would.
    tv::db::Connection otro(tv::db::IsServerLocation(libros) ? libros : libros + "/");
    otro.Exec(sql);
  }
};

TEST_F(ConfAsientosProg, PlantillasNumeradasConSusCuentas) {
  // These four answers are used in this order: the first template takes document type CE, its two
  // lines take accounts 110501 and 2, and the second template takes document type IN.
  Escoger("CE");
  Escoger("110501");
  Escoger("2");  // primera cuenta que empieza por 2
  Escoger("IN");
  ui->onModal("TfrmConfAsientosProg")
      .click("btnAgregarComp")
      .run([this](TForm& f) {
        // The new template is numbered 1 and no lines are visible for it yet.
        EXPECT_EQ(F(f).iAstoProg, 1);
        EXPECT_EQ(F(f).descDocu, "CE");
        EXPECT_EQ(DM->tblAsientosProg->RecordCount, 0);
      })
      .click("btnAddCta")
      .editCell("DBGrid1", kNaturaleza, 0, "d")
      .run([this](TForm& f) { EXPECT_NE(F(f).Label2->Caption.str(), std::string("Cuenta inexistente.")); })
      .click("btnAddCta")
      .editCell("DBGrid1", kNaturaleza, 1, "C")
      .click("btnAgregarComp")
      .run([this](TForm& f) {
        // The second template is numbered 2, and the lines table is filtered to it, so template
        // 1's two lines are hidden and the count is 0.
        EXPECT_EQ(F(f).iAstoProg, 2);
        EXPECT_EQ(F(f).filtro, "iAstoProg='2'");
        EXPECT_EQ(DM->tblAsientosProg->RecordCount, 0);
      })
      .click("btnGrabar");
  Abrir();
  // "110501D" shows that the lowercase "d" typed in the grid was stored uppercased, and "2C" is
  // the account chosen by typing "2".
  EXPECT_EQ(Valor(libros, "select group_concat(iAstoProg || descDocu, ',') from asientosProgCfg"), "1CE,2IN");
  EXPECT_EQ(Valor(libros, "select group_concat(numeCuen || naturaleza, ',') from asientosProg where iAstoProg=1"),
            "110501D,2C");
  // Once the form has closed, the lines table is no longer left filtered to the last template.
  EXPECT_FALSE(DM->tblAsientosProg->Filtered);
  // An empty result means every queued answer was used, so none of the scripted searches was
  // skipped.
  EXPECT_EQ(ui->unused(), "");
}

// Con la lista de tipos de documento o el plan vacíos no se agrega plantilla ni línea.
TEST_F(ConfAsientosProg, ListasVaciasNoAgreganNada) {
  // With the document-type and plan tables emptied, the two searches below have nothing to choose
  // from.
  Ejecutar(libros, "DELETE FROM DG");
  Ejecutar(libros, "DELETE FROM PL");
  Ejecutar(libros, "INSERT INTO asientosProgCfg (iAstoProg, descDocu) VALUES (1, 'CE')");
  // A refresh is needed so the data module's cached tables see the deletions and the seeded row
  // before the form opens.
  for (TTable* t : {DM->TblDocumentos, DM->TblPlan, DM->tblAsientosProgCfg}) t->Refresh();
  ui->onModal("TFrmBuscTabla").click("&Aceptar");
  ui->onModal("TFrmBuscTabla").click("&Aceptar");
  ui->onModal("TfrmConfAsientosProg").click("btnAgregarComp").click("btnAddCta").click("btnGrabar");
  Abrir();
  // `coalesce` would show an added template with no type as "2:", so getting only "1:CE" proves
  // nothing was inserted.
  EXPECT_EQ(Valor(libros, "select group_concat(iAstoProg || ':' || coalesce(descDocu, ''), ',') from asientosProgCfg"),
            "1:CE");
  EXPECT_EQ(Valor(libros, "select count(*) from asientosProg"), "0");
}

TEST_F(ConfAsientosProg, ValidacionAlCerrar) {
  // The value 'x' is neither S, N nor empty, and the line's 'x' is neither D nor C, so both rules
  // fail on opening.
  Ejecutar(libros, "insert into asientosProgCfg (iAstoProg, descDocu, requiereTercero) values (1, 'CE', 'x')");
  Ejecutar(libros, "insert into asientosProg (iAstoProg, numeCuen, naturaleza) values (1, '110505', 'x'), "
                   "(1, '250505', 'C')");
  DM->tblAsientosProgCfg->Refresh();
  DM->tblAsientosProgCfg->First();
  // Both `btnGrabar` and the close attempt leave the form showing; it closes through `BitBtn1`
  // only after both cells are fixed.
  ui->onModal("TfrmConfAsientosProg")
      .click("btnGrabar")
      .run([](TForm& f) { EXPECT_TRUE(f.Showing()); })
      .close()
      .run([](TForm& f) { EXPECT_TRUE(f.Showing()); })
      .editCell("DBGrid2", kReqTercero, 0, "s")
      .editCell("DBGrid1", kNaturaleza, 0, "d")
      .click("BitBtn1");
  Abrir();
  std::string esperado =
      "En requiere tercero debe colocar S o N o dejarlo vacio\nEn la 110505 debe especificar D o C  (débito o "
      "crédito)\n";
  // One message comes from saving and one from the refused close, and each one lists both errors
  // together.
  auto msgs = ui->takeMessages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].Text, esperado);
  EXPECT_EQ(msgs[1].Text, esperado);
  // There is a single template row, so the join gives one row: "s" is kept lowercase while the
  // nature "d" is uppercased.
  EXPECT_EQ(Valor(libros, "select requiereTercero || naturaleza from asientosProgCfg, asientosProg where numeCuen='110505'"),
            "sD");
}

// Lo escrito en cada celda de las grillas se graba solo si nadie escribió la plantilla después de
// traerla: si otro puesto la cambió, se rehúsa, se ve lo de él, y lo escrito de nuevo se graba.
TEST_F(ConfAsientosProg, CeldaSobrePlantillaQueOtroCambioSeRehusaYLuegoSeGraba) {
  // Each case names a grid and column, the value to type into row 0, and the SQL that reads the
  // stored value of that same cell.
  struct Caso {
    const char* grilla;
    int columna;
    const char* valor;
    const char* guardado;  // SQL de lo guardado en la fila editada
  };
  const Caso casos[] = {
      {"DBGrid2", kNombre, "Mio", "select nAstoProg from asientosProgCfg where iAstoProg=1"},
      {"DBGrid2", kReqTercero, "S", "select requiereTercero from asientosProgCfg where iAstoProg=1"},
      {"DBGrid2", kDetalle, "Mio", "select Detalle from asientosProgCfg where iAstoProg=1"},
      {"DBGrid1", kNaturaleza, "C", "select naturaleza from asientosProg where numeCuen='110505'"},
  };
  // Every case reseeds both tables and refreshes, so a case never sees what an earlier case saved.
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.grilla) + " " + c.valor);
    Ejecutar(libros, "delete from asientosProgCfg");
    Ejecutar(libros, "delete from asientosProg");
    Ejecutar(libros, "insert into asientosProgCfg (iAstoProg, nAstoProg, descDocu, requiereTercero, Detalle) values "
                     "(1, 'Base', 'CE', 'N', 'Base'), (2, 'Otra', 'IN', 'N', 'Otra')");
    Ejecutar(libros, "insert into asientosProg (iAstoProg, numeCuen, naturaleza) values (1, '110505', 'D'), "
                     "(1, '250505', 'C')");
    DM->tblAsientosProgCfg->Refresh();
    DM->tblAsientosProgCfg->First();
    std::string antes;
    ui->takeMessages();
    ui->onModal("TfrmConfAsientosProg")
        .run([&](TForm&) {
          // The stored value is taken first, then another workstation changes the other line
          // (250505) of template 1, which makes the loaded template stale.
          antes = Valor(libros, c.guardado);
          OtroPuesto("update asientosProg set rubro='9' where numeCuen='250505'");
        })
        .editCell(c.grilla, c.columna, 0, c.valor)
        .row(c.grilla, 1)
        .run([&](TForm&) {
          // Moving to row 1 posts the edit, and the post is refused with `kDocumentoModificado`
          // while the stored value stays as it was.
          EXPECT_EQ(ui->messageTexts(), AnsiString(tv::motor::kDocumentoModificado) + "\n");
          EXPECT_EQ(Valor(libros, c.guardado), antes);
        })
        .editCell(c.grilla, c.columna, 0, c.valor)
        .row(c.grilla, 1)
        .click("btnGrabar");
    Abrir();
    EXPECT_EQ(Valor(libros, c.guardado), c.valor);
    // Lo del otro puesto sigue: solo se escribió lo de la celda.
    EXPECT_EQ(Valor(libros, "select rubro from asientosProg where numeCuen='250505'"), "9");
    // The text is still the single refusal collected since `takeMessages`, so the second post
    // added no message.
    EXPECT_EQ(ui->messageTexts(), AnsiString(tv::motor::kDocumentoModificado) + "\n");
  }
}

// Una línea escrita y dejada al pasar a otra plantilla se graba en la suya, sin rehusarse.
TEST_F(ConfAsientosProg, LineaEnEdicionSeGrabaAlPasarAOtraPlantilla) {
  Ejecutar(libros, "insert into asientosProgCfg (iAstoProg, descDocu) values (1, 'CE'), (2, 'IN')");
  Ejecutar(libros, "insert into asientosProg (iAstoProg, numeCuen, naturaleza) values (1, '110505', 'D'), "
                   "(2, '250505', 'C')");
  DM->tblAsientosProgCfg->Refresh();
  DM->tblAsientosProgCfg->First();
  // The line edit is still pending when DBGrid2 moves to template 2; it must be written to
  // template 1 and not to the newly selected template.
  ui->onModal("TfrmConfAsientosProg")
      .editCell("DBGrid1", kNaturaleza, 0, "C")
      .row("DBGrid2", 1)
      .run([this](TForm& f) { EXPECT_EQ(F(f).iAstoProg, 2); })
      .click("btnGrabar");
  Abrir();
  EXPECT_EQ(ui->messageTexts(), "");
  EXPECT_EQ(Valor(libros, "select group_concat(l, ',') from (select iAstoProg || numeCuen || naturaleza as l from "
                          "asientosProg order by iAstoProg) t"),
            "1110505C,2250505C");
}

TEST_F(ConfAsientosProg, BorrarPlantillaLimpiaLineasSinCuentaYPlantillasSinTipo) {
  // Template 3 has no document type, and one line of template 2 has no account.
  Ejecutar(libros, "insert into asientosProgCfg (iAstoProg, descDocu) values (1, 'CE'), (2, 'IN'), (3, NULL)");
  Ejecutar(libros, "insert into asientosProg (iAstoProg, numeCuen, naturaleza) values (1, '110505', 'D'), "
                   "(2, NULL, 'D'), (2, '250505', 'C')");
  DM->tblAsientosProgCfg->Refresh();
  DM->tblAsientosProgCfg->First();
  // `btnBorrar` acts on the first template, number 1, which is current after `First()`.
  ui->onModal("TfrmConfAsientosProg").click("btnBorrar").click("BitBtn1");
  Abrir();
  // Template 1 is gone with its line, and template 3 is also removed because it has no type.
  EXPECT_EQ(Valor(libros, "select group_concat(iAstoProg, ',') from asientosProgCfg"), "2");
  EXPECT_EQ(Valor(libros, "select group_concat(iAstoProg || numeCuen, ',') from asientosProg"), "2250505");
}

TEST_F(ConfAsientosProg, RubroCanceladoQuedaVacioYTeclasDeLaRejilla) {
  Ejecutar(libros, "insert into asientosProgCfg (iAstoProg, descDocu) values (1, 'IN')");
  Ejecutar(libros, "insert into asientosProg (iAstoProg, numeCuen, naturaleza, rubro) values (1, '110505', 'D', '1')");
  DM->tblAsientosProgCfg->Refresh();
  DM->tblAsientosProgCfg->First();
  // This cancelled search is the one opened by `DBGrid1EditButtonClick` below, and it leaves the
  // line's rubro empty.
  ui->onModal("TFrmBuscTabla").click("&Salir");
  ui->onModal("TfrmConfAsientosProg")
      .run([this](TForm& f) {
        F(f).DBGrid1EditButtonClick(nullptr);
        Word k = VK_DOWN;
        F(f).GridKeyDown(F(f).DBGrid1, k, {});
        // The key is consumed on the last line, so no blank line is appended.
        EXPECT_EQ(k, 0);  // última fila: no se agrega una en blanco
        k = VK_DELETE;
        F(f).GridKeyDown(F(f).DBGrid2, k, TShiftState{ssCtrl});
        // Ctrl+Delete in the template grid is also swallowed, and the count of 1 below shows the
        // line survives.
        EXPECT_EQ(k, 0);
      })
      .click("BitBtn1");
  Abrir();
  // The rubro that was '1' is stored as NULL after the cancelled search.
  EXPECT_EQ(Valor(libros, "select rubro from asientosProg"), "<null>");
  EXPECT_EQ(Valor(libros, "select count(*) from asientosProg"), "1");
}

}  // namespace
}  // namespace admin
