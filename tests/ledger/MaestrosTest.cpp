/*
 * UI tests for the browser of small master tables (document types, supports, cost centres and
 * third parties), which is shown through TFrmTablas. Each test first queues a script with
 * ui->onModal for every modal form it expects. It then calls Abrir, and each script runs when its
 * form opens. Assertions run afterwards against stored rows (read with Sql), values captured
 * inside the scripts, and the recorded messages. A script queued for a child form, such as the
 * new-row or modify dialog, is used when a click in the browser's script opens that form.
 */
#include <filesystem>

#include "Maestros.h"
#include "app/DataModule.h"
#include "app/schema/Schema.h"
#include "ledger/FrmTablas.h"
#include "platform/db/Catalog.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/report/QuickRpt.h"

using maestros::Linea;

namespace {

class MaestrosTest : public maestros::Maestros {
 protected:
  // The table kind is set before the form is shown. The form is deleted once ShowModal returns,
  // which is why every queued browser script ends with a closing click.
  void Abrir(TipoTabla t) {
    auto* f = new TFrmTablas(nullptr);
    f->Tabla = t;
    f->ShowModal();
    delete f;
  }
  // Paso de guion que deja la tabla en la fila del código.
  static std::function<void(TForm&)> En(TTable* t, const char* campo, const char* valor) {
    return [=](TForm&) { ASSERT_TRUE(t->Locate(campo, Variant(AnsiString(valor)))) << valor; };
  }
};

// One new row per table through the shared new-row dialog. The expected values show three
// behaviours: the document code "ZQXW" is stored cut to "ZQX", the quote in "S'1" is kept (the
// query doubles it), and a leading zero in the cost-centre code survives because the code is
// stored as text.
TEST_F(MaestrosTest, FilaNuevaDeLasTresTablasPequenas) {
  struct Caso {
    TipoTabla tabla;
    const char* titulo;
    const char* codigo;
    const char* guardado;
    const char* sql;
  };
  for (Caso c : {Caso{Documentos, "Nuevo comprobante", "ZQXW", "ZQX", "SELECT NombDocu FROM DG WHERE CodiDocu='ZQX'"},
                 Caso{Soportes, "Nuevo soporte", "S'1", "S'1", "SELECT NombComp FROM CP WHERE CodiComp='S''1'"},
                 Caso{CentCost, "Nuevo Centro de Costos", "0123456789", "0123456789",
                      "SELECT NombCent FROM CC WHERE CodiCent='0123456789'"}}) {
    std::string titulo;
    // Nuevo opens the new-row dialog, which consumes its own queued script. The browser's script
    // then continues with the close.
    ui->onModal("TFrmTablas").click("Nuevo").click("&Cerrar");
    ui->onModal("TFrmNuevoCCostos_Docu_Sop")
        .run([&](TForm& f) { titulo = f.Caption.str(); })
        .set("EdCodigo", c.codigo)
        .set("EdNombre", "Nombre nuevo")
        .click("Aceptar");
    Abrir(c.tabla);
    EXPECT_EQ(titulo, c.titulo);
    EXPECT_EQ(Sql(c.sql), "Nombre nuevo") << c.codigo;
  }
  // A new document type leaves both flag columns null. Each coalesce turns a null into "-", so
  // "--" means neither flag was set.
  EXPECT_EQ(Sql("SELECT coalesce(ExigeMvtPptal, '-') || coalesce(esIngreso, '-') FROM DG WHERE CodiDocu='ZQX'"),
            "--");
  EXPECT_TRUE(ui->messages().empty()) << ui->messageTexts().c_str();
}

// Both rejected cases must leave CC with only the seeded ADM row.
TEST_F(MaestrosTest, FilaNuevaRechazaCodigoVacioRepetidoYNombreVacio) {
  Ejecutar(libros, "INSERT INTO CC (CodiCent, NombCent) VALUES ('ADM', 'Administración')");
  Refrescar();
  struct Caso {
    const char* codigo;
    const char* nombre;
    const char* mensaje;
  };
  // In the second case both faults appear in one message, after a single "Debe Corregir" line: the
  // repeated code and the empty name.
  for (Caso c : {Caso{"", "X", "Debe Corregir: \nDebe Colocar un Codigo \n"},
                 Caso{"ADM", "", "Debe Corregir: \nCodigo Ya Existe \nDebe Colocar un Nombre \n"}}) {
    // Messages from the previous case are cleared, so lastMessage belongs to this case.
    ui->takeMessages();
    ui->onModal("TFrmTablas").click("Nuevo").click("&Cerrar");
    ui->onModal("TFrmNuevoCCostos_Docu_Sop").set("EdCodigo", c.codigo).set("EdNombre", c.nombre).click("Aceptar");
    Abrir(CentCost);
    EXPECT_EQ(ui->lastMessage(), c.mensaje);
    EXPECT_EQ(Sql("SELECT count(*) FROM CC"), "1");
  }
}

// The modify dialog shows the code as a fixed label with the stored name prefilled. It saves a new
// name and refuses an empty one.
TEST_F(MaestrosTest, CambioDeNombreDeSoporteYCentro) {
  Ejecutar(libros, "INSERT INTO CC (CodiCent, NombCent) VALUES ('ADM', 'Administración')");
  Ejecutar(libros, "INSERT INTO CP (CodiComp, NombComp) VALUES ('QQ', 'Viejo')");
  Refrescar();
  AnsiString codigo, nombre;
  // The table is positioned on QQ before Modificar, so the dialog opens on that row and not on
  // whichever row is current.
  ui->onModal("TFrmTablas").run(En(DM->TblSoportes, "CodiComp", "QQ")).click("Modificar").click("&Cerrar");
  ui->onModal("TFrmModifCCostos_Docu_Sop")
      .run([&](TForm& f) {
        auto& m = static_cast<TFrmModifCCostos_Docu_Sop&>(f);
        codigo = m.LblCodigo->Caption;
        nombre = m.EdNombre->Text;
      })
      .set("EdNombre", "Nuevo")
      .click("Aceptar");
  Abrir(Soportes);
  EXPECT_EQ(codigo, "QQ");
  EXPECT_EQ(nombre, "Viejo");
  EXPECT_EQ(Sql("SELECT CodiComp || NombComp FROM CP WHERE CodiComp='QQ'"), "QQNuevo");

  ui->onModal("TFrmTablas").run(En(DM->TblCCostos, "CodiCent", "ADM")).click("Modificar").click("&Cerrar");
  ui->onModal("TFrmModifCCostos_Docu_Sop").set("EdNombre", "").click("Aceptar");
  Abrir(CentCost);
  EXPECT_EQ(ui->lastMessage(), "Debe Corregir: \nDebe Colocar un Nombre \n");
  // The refused empty name leaves the stored name unchanged.
  EXPECT_EQ(Sql("SELECT NombCent FROM CC"), "Administración");
}

// A stored ExigeMvtPptal of 'S' shows as the first choice (index 0). The null esIngreso shows as
// the second (index 1). Accepting without touching anything writes 'S' and 'N', so the null flag
// is saved as 'N'.
TEST_F(MaestrosTest, TipoDeDocumentoConsusMarcas) {
  Ejecutar(libros, "INSERT INTO DG (CodiDocu, NombDocu, ExigeMvtPptal) VALUES ('ZZ', 'Egreso', 'S')");
  Refrescar();
  int exige = -1, ingreso = -1;
  ui->onModal("TFrmTablas").run(En(DM->TblDocumentos, "CodiDocu", "ZZ")).click("Modificar").click("&Cerrar");
  ui->onModal("TfrmModiDocu")
      .run([&](TForm& f) {
        auto& m = static_cast<TfrmModiDocu&>(f);
        exige = m.RadioGroup1->ItemIndex;
        ingreso = m.RadioGroup2->ItemIndex;
      })
      .click("Aceptar");
  Abrir(Documentos);
  EXPECT_EQ(exige, 0);
  EXPECT_EQ(ingreso, 1);
  EXPECT_EQ(Sql("SELECT NombDocu || ExigeMvtPptal || esIngreso FROM DG WHERE CodiDocu='ZZ'"), "EgresoSN");
}

// Each table gets one code used by an accounting line (through Agregar) and one that is free. Only
// the free one may be deleted.
TEST_F(MaestrosTest, BorrarSoloSinMovimiento) {
  Ejecutar(libros, "INSERT INTO CC (CodiCent, NombCent) VALUES ('USO', 'Usado'), ('LIB', 'Libre')");
  Ejecutar(libros, "INSERT INTO DG (CodiDocu, NombDocu) VALUES ('ZU', 'Usado'), ('ZL', 'Libre')");
  Ejecutar(libros, "INSERT INTO CP (CodiComp, NombComp) VALUES ('PU', 'Usado'), ('PL', 'Libre')");
  Tercero("T'U", "USADO");
  Tercero("TP", "SOLO PRESUPUESTO");
  // TP is referenced only by a budget register row. It is the "free" third party below and ends up
  // deleted, so this reference does not block deletion.
  Ejecutar(libros, "INSERT INTO mvtRegPptal (irp, itercero) VALUES (1, 'TP')");
  Agregar({.cuenta = "110505", .fecha = "2026-02-01", .debito = 1, .centcost = "USO", .tercero = "T'U",
           .docu = "ZU", .numero = "77", .comp = "PU"});
  Refrescar();
  struct Caso {
    TipoTabla tabla;
    TTable* t;
    const char* campo;
    const char* usado;
    const char* libre;
    const char* sql;
  };
  for (Caso c : {Caso{CentCost, DM->TblCCostos, "CodiCent", "USO", "LIB", "SELECT group_concat(CodiCent) FROM CC"},
                 Caso{Documentos, DM->TblDocumentos, "CodiDocu", "ZU", "ZL",
                      "SELECT group_concat(CodiDocu) FROM DG WHERE CodiDocu LIKE 'Z%'"},
                 Caso{Soportes, DM->TblSoportes, "CodiComp", "PU", "PL",
                      "SELECT group_concat(CodiComp) FROM CP WHERE CodiComp IN ('PU', 'PL')"},
                 Caso{Terceros, DM->TblTerceros, "CedulaNIT", "T'U", "TP",
                      "SELECT group_concat(CedulaNIT) FROM TC WHERE CedulaNIT IS NOT NULL"}}) {
    ui->takeMessages();
    // Both deletes run in one browser session. The used code is tried first and the free code
    // second.
    ui->onModal("TFrmTablas")
        .run(En(c.t, c.campo, c.usado))
        .click("&Borrar")
        .run(En(c.t, c.campo, c.libre))
        .click("&Borrar")
        .click("&Cerrar");
    Abrir(c.tabla);
    // Exactly one message means only the used code was refused. The free code was deleted without
    // any further notice.
    ASSERT_EQ(ui->messages().size(), 1u) << c.usado;
    EXPECT_EQ(ui->messages()[0].Text, "Existe movimiento contable relacionado");
    EXPECT_EQ(ui->messages()[0].Caption, "No se puede borrar sin antes borrar ese movimiento");
    // group_concat leaves only the used code, which shows the free one is gone.
    EXPECT_EQ(Sql(c.sql), c.usado);
  }
}

// First must land on the row with a null CedulaNIT. Deleting it is refused with the movement
// message, and the row remains.
TEST_F(MaestrosTest, SinTerceroNuncaSeBorra) {
  ui->onModal("TFrmTablas")
      .run([](TForm&) { DM->TblTerceros->First(); })
      .click("&Borrar")
      .click("&Cerrar");
  Abrir(Terceros);
  EXPECT_EQ(ui->lastMessage(), "Existe movimiento contable relacionado");
  EXPECT_EQ(Sql("SELECT count(*) FROM TC WHERE CedulaNIT IS NULL"), "1");
}

// The search form is accepted with "200", but the browser's table stays on 100 afterwards.
TEST_F(MaestrosTest, BuscarNoMueveLaFila) {
  Tercero("100", "ALFA");
  Tercero("200", "BETA");
  ui->onModal("TFrmTablas").run(En(DM->TblTerceros, "CedulaNIT", "100")).click("Buscar").click("&Cerrar");
  ui->onModal("TFrmBuscTabla").set("EdBusqueda", "200").click("&Aceptar");
  Abrir(Terceros);
  EXPECT_EQ(AnsiString(DM->TblTerceros->FieldByName("CedulaNIT")->AsString), "100");
}

// The BtnOrden caption names the order in effect. After "Cambiar orden" it reads "Por nombre" and
// the grid lists 200 (ALFA) before 100 (BETA); the next toggle reads "Por NIT". The trailing empty
// entry is a row whose first column is blank.
TEST_F(MaestrosTest, OrdenPorNombreYVueltaAlCerrar) {
  Tercero("100", "BETA");
  Tercero("200", "ALFA");
  std::vector<std::string> porNombre, botones;
  bool visibles = false;
  ui->onModal("TFrmTablas")
      .run([&](TForm& f) {
        auto& t = static_cast<TFrmTablas&>(f);
        visibles = t.BtnOrden->Visible && t.BtnPrint->Visible && t.btnExportar->Visible;
      })
      .click("Cambiar orden")
      .run([&](TForm& f) {
        auto* g = static_cast<TFrmTablas&>(f).DS;
        botones.push_back(static_cast<TFrmTablas&>(f).BtnOrden->Caption.str());
        for (int r = 0; r < g->DisplayRowCount(); ++r) porNombre.push_back(g->DisplayText(0, r).str());
      })
      .click("BtnOrden")
      .run([&](TForm& f) { botones.push_back(static_cast<TFrmTablas&>(f).BtnOrden->Caption.str()); })
      .click("BtnOrden")
      .click("&Cerrar");
  Abrir(Terceros);
  EXPECT_TRUE(visibles);
  EXPECT_EQ(porNombre, (std::vector<std::string>{"200", "100", ""}));
  EXPECT_EQ(botones, (std::vector<std::string>{"Por nombre", "Por NIT"}));
  // The script toggles a third time before closing, which leaves the name order on. An empty index
  // name therefore shows that closing restores the default order.
  EXPECT_EQ(AnsiString(DM->TblTerceros->IndexName), "");

  // Las otras tablas no ofrecen orden, impresión ni exportación.
  ui->onModal("TFrmTablas")
      .run([&](TForm& f) { visibles = static_cast<TFrmTablas&>(f).BtnOrden->Visible; })
      .click("&Cerrar");
  Abrir(Soportes);
  EXPECT_FALSE(visibles);
}


// "Por nombre" ordena como en español: mayúsculas y tildes no cuentan y la "Ñ" va después de
// la "N"; el orden se pide al consultar, sin guardarlo en el índice de nombres.
TEST_F(MaestrosTest, PorNombreEnOrdenEspanolConSuIndice) {
  // Each name gets id 100 plus its position in this list, so peña is 100 and ÁLVARO is 107. The
  // expected list below is written in these ids.
  const char* const nombres[] = {"peña", "Óscar", "oso", "Ñandú", "nube", "Beto", "ana", "ÁLVARO"};
  int id = 100;
  for (const char* n : nombres) Tercero(std::to_string(id++), n);
  std::vector<std::string> porNombre;
  ui->onModal("TFrmTablas")
      .click("Cambiar orden")
      .run([&](TForm& f) {
        auto* g = static_cast<TFrmTablas&>(f).DS;
        for (int r = 0; r < g->DisplayRowCount(); ++r) porNombre.push_back(g->DisplayText(0, r).str());
      })
      .click("&Cerrar");
  Abrir(Terceros);
  // ÁLVARO, ana, Beto, nube, Ñandú, Óscar, oso, peña
  EXPECT_EQ(porNombre, (std::vector<std::string>{"107", "106", "105", "104", "103", "101", "102", "100", ""}));
  // El orden se pide al consultar: el índice guardado queda simple, también el de un libro
  // que lo tenía con el orden español.
  auto simple = [&] {
    // A missing IdxNombre counts as not simple, as does one that is not plain.
    auto ix = tv::db::Catalog(*tv::db::ConnectionFor(libros.c_str())).Index("IdxNombre");
    return ix && ix->plain;
  };
  EXPECT_TRUE(simple());
  Ejecutar(libros, "DROP INDEX IdxNombre");
  // The index is rebuilt with the ES collation, as a book carrying the old index would have it.
  // UpgradeBooks must then make it plain again.
  Ejecutar(libros, "CREATE INDEX IdxNombre ON TC (nombre COLLATE ES)");
  EXPECT_FALSE(simple());
  tv::schema::UpgradeBooks(libros);
  EXPECT_TRUE(simple());
}
// The save dialog is answered with a path in the test directory. The export must create that file
// and leave the working directory as it was, and neither printing nor exporting may raise a
// message.
TEST_F(MaestrosTest, ImprimirYExportarTerceros) {
  Tercero("100", "ZETA");
  std::string libro = dir + "/terceros.xlsx";
  ui->answerDialog(libro.c_str());
  auto antes = std::filesystem::current_path();
  ui->onModal("TFrmTablas").click("Imprimir").click("Exportar a Excel").click("&Cerrar");
  Abrir(Terceros);
  EXPECT_TRUE(std::filesystem::exists(libro));
  EXPECT_EQ(std::filesystem::current_path(), antes);
  EXPECT_TRUE(ui->messages().empty()) << ui->messageTexts().c_str();
}

// Nuevo and Modificar run in one browser session. The two TFrmNuevoTercero scripts are used in the
// order the forms open: the first creates 300 and the second edits 100. The stored name joins the
// surname field and the first-name field with one space, so "A" and "B" give "A B".
TEST_F(MaestrosTest, NuevoYModificarTerceroDesdeElExplorador) {
  Tercero("100", "ZETA");
  ui->onModal("TFrmTablas").click("Nuevo").run(En(DM->TblTerceros, "CedulaNIT", "100")).click("Modificar").click("&Cerrar");
  ui->onModal("TFrmNuevoTercero").set("EdCedula", "300").set("edApellido1", "A").set("edNombre1", "B").click("&Aceptar");
  ui->onModal("TFrmNuevoTercero").set("edApellido1", "C").set("edNombre1", "D").click("&Aceptar");
  Abrir(Terceros);
  EXPECT_EQ(Sql("SELECT nombre FROM TC WHERE CedulaNIT='300'"), "A B");
  EXPECT_EQ(Sql("SELECT nombre FROM TC WHERE CedulaNIT='100'"), "C D");
}

}  // namespace
