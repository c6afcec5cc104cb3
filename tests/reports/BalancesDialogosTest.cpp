// Diálogo de firmantes, papel, ayuda y fechas de la ventana de balances.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "BalancesFixture.h"
#include "app/DataModule.h"
#include "app/Sesion.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "reports/ConsultasComun.h"
#include "reports/FrmDatosInforme.h"

namespace balances_test {
namespace {

// The LSC labels show the three stored signer titles as Tallivar|Revisor Fiscal|Gerente, while the
// Edit2, Edit4 and Edit6 fields list the same titles in reverse order.
TEST_F(Balances, FirmantesVistaPreviaYGuardadoAlSalirDelCampo) {
  auto d = std::make_unique<TFrmDatosInforme>(nullptr);
  // The global FrmDatosInforme points at the form only while the test runs and is set back to
  // nullptr at the end, because the unique_ptr destroys the form when the test returns.
  FrmDatosInforme = d.get();
  d->Show();
  EXPECT_EQ(d->LSC1->Caption + "|" + d->LSC2->Caption + "|" + d->LSC3->Caption, "Tallivar|Revisor Fiscal|Gerente");
  EXPECT_EQ(d->Edit2->Text.get() + "|" + d->Edit4->Text.get() + "|" + d->Edit6->Text.get(),
            "Gerente|Revisor Fiscal|Tallivar");
  // Typing alone does not save anything: moving focus to Edit3 is what updates the LC1 preview and
  // writes NCargo1 to ConfigContab.
  ui->now(d.get()).type("Edit1", "Ana").focus("Edit3");
  EXPECT_EQ(d->LC1->Caption, "Ana");
  EXPECT_EQ(Valor(libros, "SELECT NCargo1 FROM ConfigContab"), "Ana");
  // Edit2 is paired with LSC1 and ICargo1, so leaving it updates both the preview label and the
  // stored title.
  ui->now(d.get()).set("Edit2", "Rectora").focus("Edit1");
  EXPECT_EQ(d->LSC1->Caption, "Rectora");
  EXPECT_EQ(Valor(libros, "SELECT ICargo1 FROM ConfigContab"), "Rectora");
  // Un campo vaciado no borra lo guardado.
  ui->now(d.get()).set("Edit1", "").focus("Edit5");
  EXPECT_EQ(Valor(libros, "SELECT NCargo1 FROM ConfigContab"), "Ana");
  d->Hide();
  FrmDatosInforme = nullptr;
}

// The handlers are queued before ShowModal runs. Clicking Balance and then P y G opens
// TFrmBalances twice, and each opening is matched in order against a queued handler that closes it
// with Salir. An empty ui->unused() confirms that every queued handler was used.
TEST_F(Balances, FirmantesAbrenBalanceYResultados) {
  ui->onModal("TFrmBalances")
      .run([](TForm& f) {
        auto& b = static_cast<TFrmBalances&>(f);
        EXPECT_EQ(b.Caption, "Balance General");
        // With Llamado 1 the closing checkbox ChBCierre is shown and Panel1 is hidden. With
        // Llamado 3 ChBCierre is hidden.
        EXPECT_EQ(b.Llamado, 1);
        EXPECT_TRUE(b.ChBCierre->Visible);
        EXPECT_FALSE(b.Panel1->Visible);
      })
      .click("Salir");
  ui->onModal("TFrmBalances")
      .run([](TForm& f) {
        auto& b = static_cast<TFrmBalances&>(f);
        EXPECT_EQ(b.Caption, "Estado de Perdidas y Ganancias");
        EXPECT_EQ(b.Llamado, 3);
        EXPECT_FALSE(b.ChBCierre->Visible);
      })
      .click("Salir");
  ui->onModal("TFrmDatosInforme").click("Balance").click("P y G").click("Cancelar");
  auto d = std::make_unique<TFrmDatosInforme>(nullptr);
  d->ShowModal();
  EXPECT_EQ(ui->unused(), "");
}

TEST_F(Balances, VentanaAbreConElUltimoPeriodoYAyudaPorInforme) {
  FechasInf = GFechas{"01/03/2026", "31/03/2026"};
  struct Caso {
    int llamado;
    const char* pagina;
  };
  // The help pages are created under dir/help first, so pressing F1 can launch a real file whose
  // path contains each report's page name.
  std::filesystem::create_directories(dir + "/help");
  for (const char* p : {"inf_balgeneral.html", "inf_balprueba.html", "inf_pyg.html", "inf_cajadiario.html",
                        "inf_maybalance.html"})
    std::ofstream(dir + "/help/" + p) << "<html></html>";
  for (Caso c : {Caso{1, "inf_balgeneral.html"}, Caso{2, "inf_balprueba.html"}, Caso{3, "inf_pyg.html"},
                 Caso{4, "inf_cajadiario.html"}, Caso{5, "inf_maybalance.html"}}) {
    auto f = std::make_unique<TFrmBalances>(nullptr);
    f->Llamado = c.llamado;
    EXPECT_EQ(f->EdFechaInicio->Text, "01/03/2026");
    EXPECT_EQ(f->EdFechaFinal->Text, "31/03/2026");
    // FormKeyDown takes the key by reference, so it needs a named Word variable rather than a
    // literal.
    Word f1 = VK_F1;
    f->FormKeyDown(f.get(), f1, {});
    ASSERT_FALSE(ui->launches().empty());
    // Pos returns a position starting at 1, so a value greater than 0 means the page name appears
    // in the launched target.
    EXPECT_GT(ui->launches().back().target.Pos(c.pagina), 0) << c.pagina;
  }
}

// Tras pasar a los libros de otro año, el periodo recordado de aquellos no se propone.
TEST_F(Balances, ElPeriodoDeOtroAnioNoSePropone) {
  // anioGlobal is shared state, so it is saved here and restored at the end. With the year set to
  // 2026 and remembered dates in 2027, nothing is proposed and the masks stay blank. Once the
  // remembered dates fall in 2026, they are proposed again.
  unsigned short antes = anioGlobal;
  anioGlobal = 2026;
  FechasInf = GFechas{"01/03/2027", "31/03/2027"};
  EXPECT_EQ(FechaRecordada(true), "");
  EXPECT_EQ(FechaRecordada(false), "");
  // Los balances tampoco proponen el periodo de aquellos libros.
  auto f = std::make_unique<TFrmBalances>(nullptr);
  EXPECT_EQ(f->EdFechaInicio->Text, "  /  /    ");
  EXPECT_EQ(f->EdFechaFinal->Text, "  /  /    ");
  FechasInf = GFechas{"01/03/2026", "31/03/2026"};
  EXPECT_EQ(FechaRecordada(true), "01/03/2026");
  EXPECT_EQ(FechaRecordada(false), "31/03/2026");
  anioGlobal = antes;
}

TEST_F(Balances, PeriodoRechazadoNoCorreElMotor) {
  TFrmBalances* f = Ventana(2);
  // Month 13 makes the period invalid. The check is that a message mentioning Fecha appears,
  // printing stays disabled and baltempestados has no rows, which shows the engine never ran.
  f->EdFechaFinal->Text = "31/13/2026";
  Procesar(f);
  EXPECT_GT(ui->lastMessage().Pos("Fecha"), 0);
  EXPECT_FALSE(f->btnImprimir->Enabled);
  EXPECT_EQ(Valor(libros, "SELECT count(*) FROM baltempestados"), "0");
}

// Tras una corrida buena, una rechazada no deja imprimir ni exportar las cifras de la anterior
// bajo otras fechas.
TEST_F(Balances, CorridaRechazadaNoDejaNadaQueImprimir) {
  TFrmBalances* f = Ventana(5);
  Procesar(f);
  ASSERT_TRUE(f->btnImprimir->Enabled);
  ASSERT_GT(f->DBGrid1->DisplayRowCount(), 0);
  ASSERT_TRUE(f->btnExportar->Enabled);
  // The blank masks make the second run fail. The grid must drop its DataSource so the first run's
  // rows disappear, and the third, valid run reattaches DataSource1.
  f->EdFechaInicio->Text = "  /  /    ";
  f->EdFechaFinal->Text = "  /  /    ";
  Procesar(f);
  EXPECT_FALSE(f->btnImprimir->Enabled);
  EXPECT_FALSE(f->btnExportar->Enabled);
  // Las filas de la anterior tampoco quedan a la vista.
  EXPECT_EQ(f->DBGrid1->DataSource.get(), nullptr);
  EXPECT_EQ(f->DBGrid1->DisplayRowCount(), 0);
  f->EdFechaInicio->Text = "01/03/2026";
  f->EdFechaFinal->Text = "31/03/2026";
  Procesar(f);
  EXPECT_TRUE(f->btnImprimir->Enabled);
  EXPECT_TRUE(f->btnExportar->Enabled);
  EXPECT_EQ(f->DBGrid1->DataSource.get(), f->DataSource1);
}

}  // namespace
}  // namespace balances_test

namespace balances_test {
namespace {

TEST_F(Balances, LetraEscogidaParaElBalanceDePrueba) {
  TFrmBalances* f = Ventana(2);
  EXPECT_TRUE(f->btnFuente->Visible);
  // The queued font answer turns letraPersonalizada on and sets the label to the font name
  // followed by its size. A cancelled dialog then turns the custom font off instead of keeping the
  // previous choice.
  ui->answerFont("Tahoma", 10, {}, clBlack);
  f->btnFuente->Click();
  EXPECT_TRUE(f->letraPersonalizada);
  EXPECT_EQ(f->lblTipoLetra->Caption, "Tahoma 10");
  ui->cancelDialog();
  f->btnFuente->Click();
  EXPECT_FALSE(f->letraPersonalizada);
}

}  // namespace
}  // namespace balances_test
