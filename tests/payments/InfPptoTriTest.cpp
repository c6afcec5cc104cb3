// Informe presupuestal por trimestre: ejecución de gastos e ingresos, reintegros, saldo y archivo.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>

#include "budget/Presupuesto.h"
#include "payments/FrmInfPpto.h"
#include "payments/FrmInfPptoTri.h"
#include "platform/db/Engine.h"

using presupuesto::Presupuesto;
using namespace presupuesto::ayuda;

namespace {

// One expected figure: a rubro, a column of `infPpto` and its value.
struct Caso {
  const char* rubro;
  const char* col;
  double esperado;
};

class InfPptoTri : public Presupuesto {
 protected:
  // Worked figures: G has 1000 appropriated, 200 certified before April and 300 within; its
  // refunds count 50+25=75 in the period, while the 40 on 03-31 falls before it; the saldo is
  // 1000-500+75=575. R has 5000 with credits 1200 before and 800 within, so its saldo is 3000, and
  // the 100 debit does not count. S has 700 and no collections.
  void SetUp() override {
    Presupuesto::SetUp();
    Rubro("E", "G", "Gasto");
    Rubro("I", "R", "Renta");
    Rubro("I", "S", "Sin recaudo");
    Movimiento("1", "APR", "2026-01-02", {{"G", "E", 0, 1000}, {"R", "I", 5000, 0}, {"S", "I", 700, 0}});
    Certificado(1, "2026-02-10", 200, "G");
    Certificado(2, "2026-04-15", 300, "G");
    Sql("INSERT INTO reintegros (rubro, valor, fecha) VALUES ('G', 50, '2026-04-20'), ('G', 25, '2026-06-30'), "
        "('G', 40, '2026-03-31')");
    LineaDiario("R", "2026-02-01", 0, 1200);
    LineaDiario("R", "2026-04-01", 0, 800);  // en la fecha inicial: del periodo
    LineaDiario("R", "2026-05-01", 100, 0);  // los débitos no restan
  }
  void Correr(TfrmInfPpto* f, const std::string& csv) {
    // The save-dialog answer is queued before the click: an empty path cancels the file, so only
    // the table is built.
    if (csv.empty())
      ui->cancelDialog();
    else
      ui->answerDialog(csv.c_str());
    // Every run uses the second quarter, 01/04 to 30/06.
    ui->now(f).set("edFechaInicial", "01/04/2026").set("edFechaFinal", "30/06/2026").click("btnExportar");
  }
  // This reads the table built by whichever report ran last.
  double Col(const std::string& rubro, const std::string& col) {
    return Numero("SELECT " + col + " FROM infPpto WHERE rubro=" + Q(rubro));
  }
};

TEST_F(InfPptoTri, EjecucionReintegrosYSaldoPorRubro) {
  std::string csv = dir + "/tri.csv";
  auto f = std::make_unique<TfrmInfPptoTri>(nullptr);
  EXPECT_EQ(f->Caption, AnsiString("Informe Presupuestal"));
  f->Show();
  Correr(f.get(), csv);
  EXPECT_TRUE(ui->messages().empty()) << ui->messageTexts().c_str();
  const Caso casos[] = {
      {"G", "cdpAntes", 200}, {"G", "cdpMvt", 300}, {"G", "cdpHastaFecha", 500},
      {"G", "reintegros", 75}, {"G", "disponibleCDP", 575},
      {"R", "cdpAntes", 1200}, {"R", "cdpMvt", 800}, {"R", "cdpHastaFecha", 2000},
      {"R", "disponibleCDP", 3000},
      {"S", "cdpHastaFecha", 0}, {"S", "disponibleCDP", 700},
  };
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(Col(c.rubro, c.col), c.esperado) << c.rubro << " " << c.col;

  std::string texto = LeerArchivo(csv);
  // The CSV header is checked byte for byte, including its escaped non-ASCII bytes.
  EXPECT_NE(texto.find("Cuenta;Concepto;Presupuesto Inicial;Adici\xF3n;Reducci\xF3n;Traslados cr\xE9" "ditos;"
                       "Traslados contracr\xE9" "ditos;Presupuesto definitivo;Ejecuci\xF3n trimestres anteriores;"
                       "Ejecuci\xF3n Trimestre Actual;Total Ejecutado;Reintegros;Saldo por ejecutar"),
            std::string::npos)
      << texto;
  // In order: initial 1000, no changes, definitive 1000, executed 200 before and 300 now, total
  // 500, refunds 75, and saldo 575.
  EXPECT_NE(texto.find("G;Gasto;1000;0;0;0;0;1000;200;300;500;75;575"), std::string::npos) << texto;
  // Writing the file also produces at least one launch.
  ASSERT_FALSE(ui->launches().empty());
}

// Both forms write `infPpto`: the full report has 21 columns and the quarterly one 13, and each
// run replaces the other's table.
TEST_F(InfPptoTri, CadaInformeReemplazaLaTablaDelOtro) {
  auto columnas = [&] { return std::to_string(Columnas("infPpto")); };
  auto completo = std::make_unique<TfrmInfPpto>(nullptr);
  completo->Show();
  Correr(completo.get(), "");
  EXPECT_EQ(columnas(), "21");
  auto tri = std::make_unique<TfrmInfPptoTri>(nullptr);
  tri->Show();
  Correr(tri.get(), "");
  EXPECT_EQ(columnas(), "13");
  auto otra = std::make_unique<TfrmInfPpto>(nullptr);
  otra->Show();
  Correr(otra.get(), "");
  EXPECT_EQ(columnas(), "21");
  // The three rows are G, R and S.
  EXPECT_EQ(Leer("SELECT count(*) FROM infPpto"), "3");
  EXPECT_TRUE(ui->messages().empty()) << ui->messageTexts().c_str();
}

TEST_F(InfPptoTri, UnaFallaDejaLaTablaAnteriorYNoEscribeArchivo) {
  auto completo = std::make_unique<TfrmInfPpto>(nullptr);
  completo->Show();
  Correr(completo.get(), "");
  // Dropping `reintegros` makes the quarterly build fail partway through.
  Sql("DROP TABLE reintegros");  // el trimestre falla a mitad de la construcción
  std::string csv = dir + "/fallo.csv";
  auto tri = std::make_unique<TfrmInfPptoTri>(nullptr);
  tri->Show();
  Correr(tri.get(), csv);
  EXPECT_FALSE(ui->messages().empty());
  // The full report's 21-column, 3-row table is kept, and no file is written or launched.
  EXPECT_EQ(Columnas("infPpto"), 21u);
  EXPECT_EQ(Leer("SELECT count(*) FROM infPpto"), "3");
  EXPECT_FALSE(std::ifstream(csv).good());
  EXPECT_TRUE(ui->launches().empty());
}

// Un rubro con créditos negativos (una corrección) tiene su saldo sin tocar el de los demás, y
// 120 rubros más no agregan una ida y vuelta al servidor por rubro: las filas van de a cien por
// sentencia, así son unas pocas sentencias más (en la carpeta no hay ninguna).
TEST_F(InfPptoTri, CreditosNegativosYMuchosRubros) {
  Rubro("I", "T", "Corregido");
  Movimiento("2", "APR", "2026-01-03", {{"T", "I", 100, 0}});
  // A negative credit gives T a collected amount of -300, so its saldo is 100-(-300)=400.
  LineaDiario("T", "2026-02-02", 0, -300);
  auto conn = tv::db::ConnectionFor(libros.c_str());
  // This counts the server round trips made by one run on the shared connection.
  auto idas = [&](TfrmInfPpto* f) {
    std::uint64_t antes = conn->RoundTrips();
    Correr(f, "");
    return conn->RoundTrips() - antes;
  };
  auto tri = std::make_unique<TfrmInfPptoTri>(nullptr);
  tri->Show();
  auto completo = std::make_unique<TfrmInfPpto>(nullptr);
  completo->Show();
  // The first run of each form is not measured; only the second run is counted.
  idas(tri.get());
  std::uint64_t pocosTri = idas(tri.get());
  for (const Caso& c : {Caso{"T", "cdpHastaFecha", -300}, Caso{"T", "disponibleCDP", 400}, Caso{"G", "cdpHastaFecha", 500},
                        Caso{"G", "disponibleCDP", 575}, Caso{"R", "disponibleCDP", 3000}})
    EXPECT_DOUBLE_EQ(Col(c.rubro, c.col), c.esperado) << c.rubro << " " << c.col;
  idas(completo.get());
  std::uint64_t pocos = idas(completo.get());

  // `i` runs from 10 to 69, adding 60 expense and 60 income rubros, 120 in all.
  for (int i = 10; i < 70; ++i) {
    std::string e = "G" + std::to_string(i), r = "R" + std::to_string(i);
    Rubro("E", e, "Gasto " + e);
    Rubro("I", r, "Renta " + r);
    Movimiento("M" + std::to_string(i), "ADD", "2026-04-02", {{e, "E", 0, 10.0 * i}, {r, "I", 10.0 * i, 0}});
    Certificado(100 + i, "2026-04-10", i, e);
    Sql("INSERT INTO reintegros (rubro, valor, fecha) VALUES ('" + e + "', 1, '2026-04-20')");
    LineaDiario(r, "2026-05-01", 0, i);
  }
  idas(tri.get());
  // With rows sent a hundred per statement, 120 more rubros may add only a few statements, and 12
  // is the allowed margin.
  EXPECT_LE(idas(tri.get()), pocosTri + 12);
  // G69 has 690 added, 69 certified and a refund of 1, so 690-69+1=622.
  EXPECT_DOUBLE_EQ(Col("G69", "disponibleCDP"), 690 - 69 + 1);
  // R69 has 690 added and 69 collected, with no refunds, so 621.
  EXPECT_DOUBLE_EQ(Col("R69", "disponibleCDP"), 690 - 69);
  idas(completo.get());
  EXPECT_LE(idas(completo.get()), pocos + 12);
  EXPECT_DOUBLE_EQ(Col("G69", "cdpHastaFecha"), 69);
  EXPECT_TRUE(ui->messages().empty()) << ui->messageTexts().c_str();
}

}  // namespace
