// Explorador de órdenes de suministro: renglones que siguen a la orden, borrado, corrimiento
// de encabezados y renglones, y la orden impresa con todos sus renglones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/DataModule.h"
#include "budget/FrmExplOrdSum.h"
#include "budget/Presupuesto.h"
#include "platform/db/DBTables.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/report/Render.h"
#include "platform/report/ReportUi.h"
#include "support/Separadores.h"

using presupuesto::Presupuesto;
using namespace presupuesto::ayuda;

namespace {

// Seeds supplier 800, article P01 and orders 2, 3 and 4. Order 3 has two lines, and one of them
// uses article X99, which is not in articulos.
class ExplOrdSum : public Presupuesto {
 protected:
  void SetUp() override {
    Presupuesto::SetUp();
    Sql("INSERT INTO TC (cedulaNit, nombre) VALUES ('800', 'Papelería Sur')");
    Sql("INSERT INTO articulos (iArticulo, nArticulo) VALUES ('P01', 'Papel')");
    for (int n : {2, 3, 4})
      Sql("INSERT INTO mvtOrdenSumiMaestro (iOrdenSuministro, Fecha, itercero, detalle, qItems, valorTotal, irp) "
          "VALUES (" + std::to_string(n) + ", '2026-03-01', '800', 'Orden', 2, 50, 7)");
    Sql("INSERT INTO mvtOrdenSuministro (iOrdenSuministro, iArticulo, cantidad, valorUnit) VALUES "
        "(2, 'P01', 1, 1), (3, 'P01', 2, 10), (3, 'X99', 1, 30), (4, 'P01', 4, 4)");
    // The rows were inserted with SQL, so the table is refreshed before the window opens.
    DM->tblMvtOrdenSumiMaestro->Refresh();
    // The report list is cleared so that Last() only returns reports from this test.
    tv::report::HeadlessUi().Clear();
    f = std::make_unique<TfrmExplOrdSum>(nullptr);
    f->Show();
  }
  void TearDown() override {
    // The window is destroyed before the base teardown.
    f.reset();
    Presupuesto::TearDown();
  }
  // The order number is passed as a double Variant. A failed ASSERT only leaves this helper.
  void Ir(int n) { ASSERT_TRUE(DM->tblMvtOrdenSumiMaestro->Locate("iOrdenSuministro", Variant(static_cast<double>(n)))); }
  // Line tables repeat an order number once per line, for example "2,3,3,4".
  std::string Numeros(const char* tabla) {
    return Leer(std::string("SELECT group_concat(iOrdenSuministro, ',') FROM (SELECT iOrdenSuministro FROM ") + tabla +
                " ORDER BY 1)");
  }
  std::unique_ptr<TfrmExplOrdSum> f;
};

TEST_F(ExplOrdSum, RenglonesSiguenALaOrdenEImpresoConTodos) {
  Ir(3);
  EXPECT_EQ(f->DBGrid2->DisplayRowCount(), 2);  // el artículo inexistente también
  Ir(4);
  EXPECT_EQ(f->DBGrid2->DisplayRowCount(), 1);
  Ir(3);
  ui->now(f.get()).click("btnImprimir");
  auto* r = tv::report::HeadlessUi().Last();
  ASSERT_NE(r, nullptr);
  Pdf(r->report, "orden");
  std::string t = tv::report::DumpText(r->report);
  // Order 3 prints 2 × 10 = 20.00 and 1 × 30 = 30.00, for a total of 50.00.
  for (std::string s : std::initializer_list<std::string>{"ORDEN DE SUMINISTRO: 3", "TERCERO: 800 Papelería Sur", "Papel", prueba::Mostrado("20.00"), prueba::Mostrado("30.00"),
                        "TOTAL:", prueba::Mostrado("50.00"), "PROVEEDOR:"})
    EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
}

TEST_F(ExplOrdSum, BorrarPreguntaYQuitaEncabezadoYRenglones) {
  Ir(3);
  // The answer is tied to the exact prompt text, and the first answer, No, keeps all three orders.
  ui->answer("Está seguro de borrar la órden de suministro 3?", IDNO);
  ui->now(f.get()).click("btnBorrar");
  EXPECT_EQ(Numeros("mvtOrdenSumiMaestro"), "2,3,4");
  Ir(3);
  ui->answer("Está seguro de borrar la órden de suministro 3?", IDYES);
  ui->now(f.get()).click("btnBorrar");
  EXPECT_EQ(Numeros("mvtOrdenSumiMaestro"), "2,4");
  EXPECT_EQ(Numeros("mvtOrdenSuministro"), "2,4");
  // An empty result means every prepared answer was used.
  EXPECT_EQ(ui->unused(), "");
}

// Números con prefijo de año (más de 16.777.216) y alrededor de 1.000.000: renglones, impreso,
// borrado y corrimientos obran sobre la orden elegida y no sobre su vecina.
TEST_F(ExplOrdSum, NumerosGrandesExactosEnCadaAccion) {
  Sql("DELETE FROM mvtOrdenSumiMaestro");
  Sql("DELETE FROM mvtOrdenSuministro");
  // The fixture's orders are replaced. 20260000 gets two lines and 20260001 gets one line of 7 × 3
  // = 21.
  for (const char* n : {"1000000", "1000001", "20260000", "20260001"})
    Sql(std::string("INSERT INTO mvtOrdenSumiMaestro (iOrdenSuministro, Fecha, itercero, detalle, qItems, valorTotal, "
                    "irp) VALUES (") + n + ", '2026-03-01', '800', 'Orden', 1, 4, 7)");
  Sql("INSERT INTO mvtOrdenSuministro (iOrdenSuministro, iArticulo, cantidad, valorUnit) VALUES "
      "(1000000, 'P01', 1, 1), (1000001, 'P01', 1, 1), (20260000, 'P01', 1, 1), (20260000, 'X99', 1, 1), "
      "(20260001, 'P01', 7, 3)");
  DM->tblMvtOrdenSumiMaestro->Refresh();
  Ir(20260001);
  EXPECT_EQ(f->DBGrid2->DisplayRowCount(), 1);
  ui->now(f.get()).click("btnImprimir");
  std::string t = tv::report::DumpText(tv::report::HeadlessUi().Last()->report);
  for (std::string s : {std::string("ORDEN DE SUMINISTRO: 20260001"), prueba::Mostrado("21.00")})
    EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
  Ir(20260001);
  ui->answer("Está seguro de borrar la órden de suministro 20260001?", IDYES);
  ui->now(f.get()).click("btnBorrar");
  EXPECT_EQ(Numeros("mvtOrdenSumiMaestro"), "1000000,1000001,20260000");
  // The two lines of 20260000 remain after 20260001 is deleted.
  EXPECT_EQ(Numeros("mvtOrdenSuministro"), "1000000,1000001,20260000,20260000");
  Ir(20260000);
  // 20260000 and both its lines move up into the number freed by the deletion.
  ui->now(f.get()).click("btnInsNuevo");
  EXPECT_EQ(Numeros("mvtOrdenSumiMaestro"), "1000000,1000001,20260001");
  EXPECT_EQ(Numeros("mvtOrdenSuministro"), "1000000,1000001,20260001,20260001");
  Ir(1000001);
  // 1000000 is taken, so 1000001 cannot move down.
  ui->now(f.get()).click("btnElimVacio");
  EXPECT_EQ(ui->lastMessage(), "La orden anterior debe tener un número no consecutivo.");
  Ir(20260001);
  ui->now(f.get()).click("btnElimVacio");
  EXPECT_EQ(Numeros("mvtOrdenSumiMaestro"), "1000000,1000001,20260000");
}

TEST_F(ExplOrdSum, ConsecutivosMuevenEncabezadosYRenglones) {
  Ir(3);
  // Inserting at 3 moves 3 to 4 and 4 to 5, so their lines follow and 3 becomes free.
  ui->now(f.get()).click("btnInsNuevo");
  EXPECT_EQ(Numeros("mvtOrdenSumiMaestro"), "2,4,5");
  EXPECT_EQ(Numeros("mvtOrdenSuministro"), "2,4,4,5");
  Ir(4);
  // Removing the gap before 4 moves 4 to 3 and 5 to 4.
  ui->now(f.get()).click("btnElimVacio");
  EXPECT_EQ(Numeros("mvtOrdenSumiMaestro"), "2,3,4");
  EXPECT_EQ(Numeros("mvtOrdenSuministro"), "2,3,3,4");
  Ir(3);
  // 2 is taken, so 3 cannot move down, and nothing changes.
  ui->now(f.get()).click("btnElimVacio");
  EXPECT_EQ(ui->lastMessage(), "La orden anterior debe tener un número no consecutivo.");
  EXPECT_EQ(Numeros("mvtOrdenSumiMaestro"), "2,3,4");
  Sql("DELETE FROM mvtOrdenSumiMaestro");
  DM->tblMvtOrdenSumiMaestro->Refresh();
  // With no headers left there is no selected order. The orphan lines stay as they are.
  ui->now(f.get()).click("btnInsNuevo");
  EXPECT_EQ(ui->lastMessage(), "Primero seleccione una orden.");
  EXPECT_EQ(Numeros("mvtOrdenSuministro"), "2,3,3,4");
}

// El impreso redondea cada subtotal como el motor y la ventana: 0,57 × 3,50 es 2,00.
TEST_F(ExplOrdSum, ImpresoConElSubtotalDelMotor) {
  Sql("INSERT INTO mvtOrdenSumiMaestro (iOrdenSuministro, Fecha, itercero, detalle, qItems, valorTotal, irp) "
      "VALUES (9, '2026-03-01', '800', 'Orden', 1, 2, 7)");
  // The exact product 1.995 sits on the rounding edge, so the test requires 2.00 and rejects 1.99.
  Sql("INSERT INTO mvtOrdenSuministro (iOrdenSuministro, iArticulo, cantidad, valorUnit) VALUES (9, 'P01', 0.57, 3.5)");
  DM->tblMvtOrdenSumiMaestro->Refresh();
  Ir(9);
  ui->now(f.get()).click("btnImprimir");
  auto* r = tv::report::HeadlessUi().Last();
  ASSERT_NE(r, nullptr);
  std::string t = tv::report::DumpText(r->report);
  EXPECT_NE(t.find(prueba::Mostrado("2.00")), std::string::npos) << t;
  EXPECT_EQ(t.find(prueba::Mostrado("1.99")), std::string::npos) << t;
}

}  // namespace
