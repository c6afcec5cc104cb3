// Resumen presupuestal: movimientos y ejecuciones por rubro, rubros de certificados por sus
// partes, filas iguales que no se pierden, rangos, ingresos y exportación.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "budget/CalculosPptal.h"
#include "budget/FrmInformePptal.h"
#include "budget/Presupuesto.h"
#include "budget/motor/CifrasRubro.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

using presupuesto::Presupuesto;

namespace {

class InformePptal : public Presupuesto {
 protected:
  void SetUp() override {
    Presupuesto::SetUp();
    Movimiento("1", "APR", "2026-01-05",
               {{"2.1.1.01", "E", 0, 1000}, {"2.1.2.01", "E", 0, 900}, {"2.1.3.01", "E", 0, 800}, {"1.2.05", "I", 5000, 0}},
               "Apropiacion");
    Sql("UPDATE mvtPptal SET ingreso=NULL WHERE icuenta='2.1.3.01'");
    // Certificado de tres rubros pagado por un comprobante del periodo.
    Certificado(1, "2026-02-01", 600, "", {{"2.1.1.01", 300}, {"2.1.2.01", 200}, {"2.1.3.01", 100}});
    Registro(1, 1, "2026-02-02", 600);
    OrdenPago(1, 1, "2026-03-01", 300);
    Comprobante("10", "2026-03-05", 300, {1});
    // Certificado de un rubro: dos órdenes iguales en un comprobante son dos filas.
    Certificado(2, "2026-02-03", 100, "2.1.1.01");
    Registro(2, 2, "2026-02-04", 100);
    OrdenPago(2, 2, "2026-03-08", 80);
    OrdenPago(3, 2, "2026-03-08", 80);
    Comprobante("11", "2026-03-10", 160, {2, 3});
    // Sin comprobante, o con uno fuera del periodo: sin fila.
    OrdenPago(4, 2, "2026-03-09", 5);
    OrdenPago(5, 2, "2026-03-09", 6);
    Comprobante("12", "2027-01-10", 6, {5});
    LineaDiario("1.2.05", "2026-02-01", 0, 700);
    frmInformePptal = new TfrmInformePptal(nullptr);
    f.reset(frmInformePptal);
    f->Show();
  }
  void TearDown() override {
    f.reset();
    frmInformePptal = nullptr;
    Presupuesto::TearDown();
  }
  void Correr(const char* tipo, const char* r1 = "", const char* r2 = "", const char* desde = "01/01/2026",
              const char* hasta = "31/12/2026") {
    ui->now(f.get()).pick("rgTipoCuentas", tipo).set("EdFechaInicio", desde).set("EdFechaFinal", hasta)
        .set("edRubroInicial", r1).set("edRubroFinal", r2).click("BtnAceptar");
  }
  // Filas: rubro aprobado/comprometido/ejecutado.
  std::string Filas() {
    std::string s;
    TQuery* q = f->Query1;
    if (!q->Active) return "<cerrada>";
    for (q->First(); !q->Eof; q->Next()) {
      char b[160];
      std::snprintf(b, sizeof b, "%s %g/%g/%g", q->FieldByName("rubroPptal")->AsString.str().c_str(),
                    static_cast<double>(q->FieldByName("Aprobado")->AsFloat),
                    static_cast<double>(q->FieldByName("Comprometido")->AsFloat),
                    static_cast<double>(q->FieldByName("ejecutado")->AsFloat));
      s += (s.empty() ? "" : "|") + std::string(b);
    }
    return s;
  }
  std::unique_ptr<TfrmInformePptal> f;
};

TEST_F(InformePptal, PartesDelGastoYDelIngresoConRangos) {
  struct Caso {
    const char *tipo, *r1, *r2, *desde, *filas;
  } casos[] = {
      {"Egreso", "", "", "01/01/2026",
       "2.1.1.01 1000/0/0|2.1.1.01 0/300/150|2.1.1.01 0/100/80|2.1.1.01 0/100/80|2.1.2.01 900/0/0|"
       "2.1.2.01 0/200/100|2.1.3.01 800/0/0|2.1.3.01 0/100/50"},
      {"Egreso", "2.1.2", "2.1.3.01", "01/01/2026", "2.1.2.01 900/0/0|2.1.2.01 0/200/100|2.1.3.01 800/0/0|2.1.3.01 0/100/50"},
      // Solo el final: desde abajo entra todo.
      {"Egreso", "", "2.1.1.99", "01/01/2026", "2.1.1.01 1000/0/0|2.1.1.01 0/300/150|2.1.1.01 0/100/80|2.1.1.01 0/100/80"},
      {"Egreso", "", "", "01/03/2026", "2.1.1.01 0/300/150|2.1.1.01 0/100/80|2.1.1.01 0/100/80|2.1.2.01 0/200/100|2.1.3.01 0/100/50"},
      {"Ingreso", "", "", "01/01/2026", "1.2.05 5000/0/0|1.2.05 0/0/700"},
      {"Ingreso", "1.3", "1.9", "01/01/2026", ""},
      // Comillas y palabras de acción en el rango siguen siendo texto.
      {"Egreso", "x' or 1=1 --", "DELETE FROM mvtPptal", "01/01/2026", ""},
  };
  const std::string vacios = Leer("SELECT count(*) FROM mvtPptal WHERE ingreso IS NULL OR egreso IS NULL");
  for (const auto& c : casos) {
    Correr(c.tipo, c.r1, c.r2, c.desde);
    EXPECT_EQ(Filas(), c.filas) << c.tipo << " " << c.r1 << "-" << c.r2 << " " << c.desde;
  }
  EXPECT_TRUE(ui->messages().empty()) << ui->messageTexts().c_str();
  EXPECT_EQ(Leer("SELECT count(*) FROM mvtPptal"), "4");
  // El informe cuenta los montos vacíos como cero sin escribir los libros.
  EXPECT_NE(vacios, "0");
  EXPECT_EQ(Leer("SELECT count(*) FROM mvtPptal WHERE ingreso IS NULL OR egreso IS NULL"), vacios);
  EXPECT_EQ(f->tipoCuentas, "E");
}

// Lo ejecutado de cada fila es la parte del rubro en la orden, en centavos enteros: las partes de
// una orden suman la orden y las de cada rubro dan lo pagado de "Saldo rubros" y de la ejecución
// del presupuesto, en los dos motores. Partes hechas a mano (resto mayor; a igual resto, el rubro
// de código menor).
TEST_F(InformePptal, LoEjecutadoEsLaParteDelRubroEnCentavos) {
  // 3.000.000,03 por 1.000.000 / 5.000.000: 500.000,005 y 2.500.000,025 exactos.
  Certificado(20, "2026-04-01", 6000000, "", {{"2.4.1", 1000000}, {"2.4.2", 5000000}});
  Registro(20, 20, "2026-04-02", 3000000.03);
  OrdenPago(20, 20, "2026-04-03", 3000000.03);
  Comprobante("30", "2026-04-04", 3000000.03, {20});
  // Un comprobante de dos órdenes del mismo certificado.
  Registro(21, 20, "2026-04-05", 3000000.03);
  OrdenPago(21, 21, "2026-04-06", 1000000.01);
  OrdenPago(22, 21, "2026-04-06", 2000000.02);
  Comprobante("31", "2026-04-07", 3000000.03, {21, 22});
  // Medio centavo en cada rubro de cada orden (antes, cada uno redondeado hacia arriba: dos
  // centavos de más); el certificado lleva un rubro en dos filas.
  Certificado(21, "2026-04-08", 0.2, "", {{"2.4.4", 0.05}, {"2.4.3", 0.1}, {"2.4.4", 0.05}, {"2.4.5", 0}});
  Registro(22, 21, "2026-04-09", 0.1);
  OrdenPago(23, 22, "2026-04-10", 0.05);
  OrdenPago(24, 22, "2026-04-10", 0.05);
  Comprobante("32", "2026-04-11", 0.1, {23, 24});
  Correr("Egreso", "2.4", "2.4.9", "01/04/2026", "30/04/2026");
  std::map<std::string, std::vector<std::int64_t>> porRubro;
  std::map<std::string, std::int64_t> pedido;  // lo comprometido: todas las filas del rubro
  TQuery* q = f->Query1;
  for (q->First(); !q->Eof; q->Next()) {
    std::string rubro = q->FieldByName("rubroPptal")->AsString.str();
    porRubro[rubro].push_back(std::llround(q->FieldByName("ejecutado")->AsFloat * 100));
    pedido[rubro] = std::llround(q->FieldByName("Comprometido")->AsFloat * 100);
  }
  EXPECT_EQ(pedido, (std::map<std::string, std::int64_t>{
                        {"2.4.1", 100000000}, {"2.4.2", 500000000}, {"2.4.3", 10}, {"2.4.4", 10}, {"2.4.5", 0}}));
  for (auto& [rubro, v] : porRubro) std::sort(v.begin(), v.end());
  using V = std::vector<std::int64_t>;
  EXPECT_EQ(porRubro["2.4.1"], (V{16666667, 33333334, 50000001}));
  EXPECT_EQ(porRubro["2.4.2"], (V{83333334, 166666668, 250000002}));
  EXPECT_EQ(porRubro["2.4.3"], (V{3, 3}));
  EXPECT_EQ(porRubro["2.4.4"], (V{2, 2}));
  EXPECT_EQ(porRubro["2.4.5"], (V{0, 0}));
  EXPECT_EQ(porRubro.size(), 5u);
  std::int64_t total = 0;
  auto conn = tv::db::ConnectionFor("Contabilidad");
  CadenaPorRubro ejecucion = getSumaOPRubros(TDateTime(2026, 1, 1), TDateTime(2026, 3, 31), TDateTime(2026, 4, 1),
                                             TDateTime(2026, 4, 30));
  for (const auto& [rubro, v] : porRubro) {
    std::int64_t suma = 0;
    for (std::int64_t c : v) suma += c;
    total += suma;
    EXPECT_EQ(tv::motor::LeerCifrasRubro(*conn, rubro, "E").pagado, suma) << rubro;
    EXPECT_EQ(std::llround(ejecucion[rubro].periodo * 100), suma) << rubro;
  }
  EXPECT_EQ(total, 300000003 + 300000003 + 10);
  EXPECT_TRUE(ui->messages().empty()) << ui->messageTexts().c_str();
}

TEST_F(InformePptal, ColumnasYFilasDeMovimiento) {
  Correr("Egreso", "2.1.2.01", "2.1.2.01");
  TQuery* q = f->Query1;
  std::string nombres;
  for (int i = 0; i < q->FieldCount; ++i) nombres += q->Fields[i]->FieldName.str() + ",";
  EXPECT_EQ(nombres,
            "fecha,descdocu,numero,rubroPptal,tipoCuenta,objetoGasto,icd,irp,fechaExped,itercero,nombre,Aprobado,"
            "Comprometido,ejecutado,");
  q->First();
  EXPECT_EQ(q->FieldByName("descdocu")->AsString, "APR");
  EXPECT_EQ(q->FieldByName("fechaExped")->AsString, "01/01/2008");
  EXPECT_EQ(q->FieldByName("itercero")->AsString, AnsiString(std::string(18, ' ').c_str()));
  q->Next();
  EXPECT_EQ(q->FieldByName("descdocu")->AsString, "CP");
  EXPECT_EQ(q->FieldByName("numero")->AsString, "10");
  EXPECT_TRUE(f->BtnInforme->Enabled);
  EXPECT_TRUE(std::filesystem::exists("basura.txt"));
}

TEST_F(InformePptal, FechaMalaNoCorreYExportaSusCampos) {
  ui->now(f.get()).click("btnExportar");
  EXPECT_EQ(ui->lastMessage(),
            "No hay información para exportar. \nPrimero genere el informe pulsando el botón aceptar.");
  Correr("Egreso", "", "", "31/02/2026");
  EXPECT_FALSE(f->Query1->Active);
  EXPECT_FALSE(f->BtnInforme->Enabled);
  Correr("Ingreso");
  std::string csv = dir + "/resumen.csv";
  ui->answerDialog(csv.c_str());
  ui->now(f.get()).click("btnExportar");
  EXPECT_EQ(ui->lastMessage(), "Exportación terminada.");
  std::ifstream in(csv, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(ss.str().find("fecha;descDocu;numero;objetoGasto;rubroPptal;irp;fechaExped;itercero;nombre;aprobado;"
                          "ejecutado;"),
            std::string::npos)
      << ss.str();
  EXPECT_NE(ss.str().find(";700"), std::string::npos) << ss.str();
}

}  // namespace
