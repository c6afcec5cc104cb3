#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/DataModule.h"
#include "app/schema/Versiones.h"
#include "budget/CalculosPptal.h"
#include "budget/Presupuesto.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "shared/general/SqlUtil.h"
#include "shared/motor/Numeracion.h"
#include "support/SoloLectura.h"

using presupuesto::Presupuesto;
using tv::motor::Numerado;

namespace {

class Numeracion : public Presupuesto {};

TEST_F(Numeracion, TablasVaciasProponenUno) {
  for (auto d : {Numerado::Certificado, Numerado::Registro, Numerado::OrdenPago})
    EXPECT_EQ(tv::motor::SiguienteLibre(d), 1);
}

TEST_F(Numeracion, NumerosMasAltosYPendientes) {
  Certificado(3, "2026-01-10", 100, "A");
  Certificado(7.5, "2026-01-11", 500, "A");
  Certificado(1000000, "2026-01-12", 900, "A");
  Registro(2.4, 7.5, "2026-01-20", 200);
  Registro(1000000, 1000000, "2026-01-21", 650);
  Registro(9.6, 7.5, "2026-01-22", 100);
  OrdenPago(4, 1000000, "2026-02-01", 50);
  OrdenPago(6.6, 2.4, "2026-02-02", 20);

  EXPECT_EQ(tv::motor::SiguienteLibre(Numerado::Certificado), 1000001);
  EXPECT_EQ(tv::motor::SiguienteLibre(Numerado::Registro), 1000001);
  EXPECT_EQ(tv::motor::SiguienteLibre(Numerado::OrdenPago), 7);  // la parte entera de 6,6, más 1
  // Números enteros y pendientes en centavos.
  struct Caso {
    std::int64_t numero;
    std::int64_t pendienteCert, pendienteReg;
  };
  for (Caso c : {Caso{3, 10000, 0}, Caso{1000000, 25000, 60000}, Caso{42, 0, 0}}) {
    EXPECT_EQ(getCompromisoPendiente(c.numero, false), c.pendienteCert) << c.numero;
    EXPECT_EQ(getPagoPendienteRP(c.numero, false), c.pendienteReg) << c.numero;
  }
  Sql("DELETE FROM mvtCertDisp WHERE icd=3");
  Registro(11, 3, "2026-01-23", 30);
  EXPECT_EQ(getCompromisoPendiente(3, false), -3000);  // certificado inexistente

  // Ubicado: el documento es la fila actual del módulo de datos, con su número como está
  // guardado; los números con fracción de libros anteriores se siguen leyendo.
  DM->tblMvtCertDisp->Refresh();
  ASSERT_TRUE(DM->tblMvtCertDisp->Locate("icd", Variant(7.5)));
  EXPECT_EQ(getCompromisoPendiente(0, true), 20000);
  DM->tblMvtRegPptal->Refresh();
  for (auto [irp, pendiente] : {std::pair{1000000.0, 60000}, std::pair{2.4, 18000}, std::pair{9.6, 10000}}) {
    ASSERT_TRUE(DM->tblMvtRegPptal->Locate("irp", Variant(irp)));
    EXPECT_EQ(getPagoPendienteRP(0, true), pendiente) << irp;
  }
}

TEST_F(Numeracion, OrdenDeUnRegistro) {
  OrdenServicio(5, 10, "2026-03-04");
  OrdenSuministro(6, 10, "2026-03-05");
  OrdenSuministro(7, 11, "2026-03-06");
  OrdenServicio(8, 12);
  OrdenServicio(9, 12);
  OrdenSuministro(10, 13);
  OrdenSuministro(11, 13);
  struct Caso {
    std::int64_t irp;
    std::int64_t orden;
    int tipo;
    const char* fecha;
    const char* mensaje;
  };
  for (Caso c : {Caso{10, 5, 0, "04/03/2026", ""}, Caso{11, 7, 1, "06/03/2026", ""}, Caso{14, 0, 2, "sin", ""},
                 Caso{12, -1, 0, "sin", "Existen varias órdenes de servicio asociadas a este registro presupuestal"},
                 Caso{13, -2, 1, "sin", "Existen varias órdenes de suministro asociadas a este registro presupuestal"}}) {
    AnsiString fecha = "sin";
    int tipo = -9;
    EXPECT_EQ(getOrden(c.irp, fecha, tipo), c.orden) << c.irp;
    EXPECT_EQ(tipo, c.tipo) << c.irp;
    EXPECT_EQ(fecha, c.fecha) << c.irp;
    // El cálculo no habla con el usuario: el aviso queda para quien lo llama.
    EXPECT_EQ(ui->messageTexts(), "") << c.irp;
    EXPECT_EQ(MensajeVariasOrdenes(c.orden), c.mensaje) << c.irp;
  }
  // Un registro con fracción de libros anteriores halla su propia orden, no la del entero.
  Registro(7.5, 1, "2026-03-01", 10);
  Registro(7, 1, "2026-03-01", 10);
  OrdenServicio(21, 7.5, "2026-03-07");
  OrdenServicio(22, 7, "2026-03-08");
  DM->tblMvtRegPptal->Refresh();
  ASSERT_TRUE(DM->tblMvtRegPptal->Locate("irp", Variant(7.5)));
  AnsiString fecha;
  int tipo = -9;
  EXPECT_EQ(getOrden(DM->tblMvtRegPptal->FieldByName("irp"), fecha, tipo), 21);
  EXPECT_EQ(fecha, "07/03/2026");
}

TEST_F(Numeracion, ComprobanteContraSusOrdenes) {
  OrdenPago(1, 1, "2026-02-01", 100);
  OrdenPago(2, 1, "2026-02-01", 30);
  OrdenPago(3, 1, "2026-02-01", 1);
  Comprobante("10", "2026-03-01", 100, {1, 2});     // 130 = 1.3 veces: pasa
  Comprobante("11", "2026-03-01", 100, {1, 2, 3});  // 131: no
  Comprobante("12", "2026-03-01", 140, {1, 2});     // menor que el comprobante: no
  Comprobante("13", "2026-03-01", 0, {});           // sin órdenes: pasa
  Comprobante("14", "2026-03-01", 100, {1, 1, 0, 0, 77});  // la misma orden una vez; 77 no existe
  Comprobante("10", "2026-03-01", 999, {3}, "XX");  // otro tipo con el mismo número
  // La orden 3 tiene por documento propio CP 12: no cuenta para ese comprobante.
  Sql("UPDATE mvtOrdenPago SET descdocu='CP', numeDocu='12' WHERE iop=3");
  struct Caso {
    const char* cp;
    bool ok;
  };
  for (Caso c : {Caso{"10", true}, Caso{"11", false}, Caso{"12", false}, Caso{"13", true}, Caso{"14", true},
                 Caso{"99", true}, Caso{"1' or '1'='1", true}})
    EXPECT_EQ(validaCP_OP(c.cp), c.ok) << c.cp;
}

TEST(PrimeraPalabra, BlancosYTabuladoresAntes) {
  EXPECT_TRUE(EsSentenciaDeAccion(" insert into x values (1)"));
  EXPECT_TRUE(EsSentenciaDeAccion("\t\t delete  from asientoPptal"));
  EXPECT_TRUE(EsSentenciaDeAccion(" \tupdate mvtpptal set ingreso=0"));
  EXPECT_FALSE(EsSentenciaDeAccion(" \t select icuenta from asientoPptal"));
}

// Rubros A y B de egreso, C sin nada, 1.1 de ingreso; certificados de un rubro por el campo
// propio y de varios por sus filas, registros y órdenes repartidos por participación.
class Saldos : public Presupuesto {
 protected:
  void SetUp() override {
    Presupuesto::SetUp();
    Rubro("E", "A");
    Rubro("E", "B");
    Rubro("E", "C");
    Rubro("I", "1.9");
    Movimiento("1", "APR", "2026-01-02", {{"A", "E", 0, 1000}, {"B", "E", 0, 500}, {"1.9", "I", 5000, 0}});
    Certificado(1, "2026-02-10", 300, "A");
    Certificado(2, "2026-02-28", 200, "", {{"A", 200}});
    Certificado(3, "2026-03-01", 400, "", {{"A", 300}, {"B", 100}});
    Certificado(4, "2026-03-02", 80, "A", {{"B", 80}});  // solo cuentan sus filas
    Reintegro("A", 50);
    Registro(10, 1, "2026-02-20", 300);
    Registro(11, 3, "2026-03-31", 400);
    Registro(12, 4, "2026-04-01", 80);
    OrdenPago(1, 10, "2026-03-05", 120);
    OrdenPago(2, 11, "2026-04-10", 200);
    OrdenPago(3, 11, "2026-04-11", 200);
    // Orden 2 repetida y 99 inexistente: cada orden una vez, 99 sin peso.
    Comprobante("1", "2026-04-15", 400, {2, 3, 2, 99});
    Comprobante("2", "2026-03-06", 120, {1});
    LineaDiario("1.9", "2026-05-01", 0, 1200);
    LineaDiario("1.9", "2026-05-02", 200, 0);
  }
};

TEST_F(Saldos, DisponibleYPagado) {
  struct Caso {
    const char* rubro;
    const char* tipo;
    double disponible, pagado;
  };
  for (Caso c : {Caso{"A", "E", 1000 - 300 - 200 - 300 + 50, 120 + 150 + 150}, Caso{"B", "E", 500 - 100 - 80, 50 + 50},
                 Caso{"C", "E", 0, 0}, Caso{"1.9", "I", 4000, -1}, Caso{"1.9", "x", 4000, -1}}) {
    double pagado = -1;
    EXPECT_DOUBLE_EQ(getDisponibilidadRubro(c.rubro, c.tipo, &pagado), c.disponible) << c.rubro;
    EXPECT_DOUBLE_EQ(pagado, c.pagado) << c.rubro;
  }
  EXPECT_DOUBLE_EQ(getDisponibilidadRubro("A", "E", nullptr), 250);
}

// En libros de solo lectura el disponible se calcula sin escribir, con los nulos como cero.
TEST_F(Saldos, DisponibleEnLibrosDeSoloLectura) {
  Sql("INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) "
      "VALUES ('2', 'ADI', 'A', 'E', null, 40), ('2', 'ADI', '1.9', 'I', 60, null)");
  prueba::LibrosDeSoloLectura solo(libros);
  if (!solo.Posible()) GTEST_SKIP() << "aquí no se puede montar";
  ASSERT_TRUE(DM->SoloLectura());
  ui->takeMessages();
  EXPECT_DOUBLE_EQ(getDisponibilidadRubro("A", "E", nullptr), 250 + 40);
  EXPECT_DOUBLE_EQ(getDisponibilidadRubro("1.9", "I", nullptr), 4000 + 60);
  EXPECT_TRUE(ui->messages().empty()) << ui->messageTexts().c_str();
}

TEST_F(Saldos, CifrasPorVentana) {
  const char* anio[2] = {"01/01/2026", "31/12/2026"};
  EXPECT_DOUBLE_EQ(getSeparadoRubro("A", anio[0], anio[1]), 800);  // dos sumas iguales de 300 no se juntan
  EXPECT_DOUBLE_EQ(getSeparadoRubro("B", anio[0], anio[1]), 180);
  EXPECT_DOUBLE_EQ(getSeparadoRubro("A", "01/01/2026", "28/02/2026"), 500);  // el último día cuenta
  EXPECT_DOUBLE_EQ(getSeparadoRubro("A", "01/01/2026", "27/02/2026"), 300);
  EXPECT_DOUBLE_EQ(getApropiadoRubro("A", "E", anio[0], anio[1]), 800);
  EXPECT_DOUBLE_EQ(getApropiadoRubro("A", "I", anio[0], anio[1]), 0);
  EXPECT_DOUBLE_EQ(getPresupuestadoRubro("A", "E", anio[0], anio[1]), 1000);
  EXPECT_DOUBLE_EQ(getPresupuestadoRubro("1.9", "I", anio[0], anio[1]), 5000);
  EXPECT_DOUBLE_EQ(getPresupuestadoRubro("A", "E", "03/01/2026", anio[1]), 0);

  // Registro de 400 sobre A 300 y B 100: 300 y 100, no 400 cada uno.
  EXPECT_DOUBLE_EQ(getComprometidoRubro("A", anio[0], anio[1]), 600);
  EXPECT_DOUBLE_EQ(getComprometidoRubro("B", anio[0], anio[1]), 180);
  EXPECT_DOUBLE_EQ(getComprometidoRubro("A", "01/01/2026", "31/03/2026"), 600);
  EXPECT_DOUBLE_EQ(getComprometidoRubro("A", "01/01/2026", "30/03/2026"), 300);
  EXPECT_DOUBLE_EQ(getComprometidoRubro("A", "E", anio[0], anio[1]), 600);
  EXPECT_DOUBLE_EQ(getComprometidoRubro("1.9", "I", anio[0], anio[1]), 1000);
  EXPECT_DOUBLE_EQ(getComprometidoRubro("1.9", "I", "02/05/2026", anio[1]), -200);

  TDateTime abril1 = EncodeDate(2026, 4, 1), abril30 = EncodeDate(2026, 4, 30);
  EXPECT_DOUBLE_EQ(getSumaOPRubro("A"), 420);
  EXPECT_DOUBLE_EQ(getSumaOPRubro("A", abril1, abril30), 300);
  EXPECT_DOUBLE_EQ(getSumaOPRubro("B", abril1, EncodeDate(2026, 4, 10)), 50);
  // El comprobante de 400 sobre dos órdenes de A y B cuenta una vez, repartido.
  EXPECT_DOUBLE_EQ(getSumaCPRubro("A", abril1, abril30), 300);
  EXPECT_DOUBLE_EQ(getSumaCPRubro("B", abril1, abril30), 100);
  EXPECT_DOUBLE_EQ(getSumaCPRubro("A", EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 6)), 120);
  EXPECT_DOUBLE_EQ(getSumaCPRubro("A", EncodeDate(2026, 3, 7), EncodeDate(2026, 4, 14)), 0);
  EXPECT_DOUBLE_EQ(getSumaReintegrosRubro("A"), 50);
  EXPECT_DOUBLE_EQ(getSumaReintegrosRubro("C"), 0);
}

TEST_F(Saldos, RubrosDeCadaCertificado) {
  Certificado(5, "2026-03-03", 10, "");
  Certificado(6, "2026-03-03", 0, "", {{"A", 0}, {"B", 0}});
  auto texto = [](double icd) {
    std::string s;
    for (const auto& r : RubrosDeCertificado(icd))
      s += r.rubro.str() + "=" + std::to_string(r.valor).substr(0, 5) + "/" + std::to_string(r.participacion).substr(0, 4) + " ";
    return s;
  };
  EXPECT_EQ(texto(1), "A=300.0/1.00 ");
  EXPECT_EQ(texto(3), "A=300.0/0.75 B=100.0/0.25 ");
  EXPECT_EQ(texto(4), "B=80.00/1.00 ");
  EXPECT_EQ(texto(5), "");
  EXPECT_EQ(texto(6), "A=0.000/0.50 B=0.000/0.50 ");
  EXPECT_EQ(texto(77), "");
}

// Un monto nulo cuenta como 0 y la lectura no lo escribe.
TEST_F(Saldos, NulosDelMovimientoCuentanComoCeroSinEscribir) {
  Sql("INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) "
      "VALUES ('2', 'ADD', 'A', 'E', NULL, 10), ('2', 'ADD', '1.1', 'I', 10, NULL)");
  long long version = tv::schema::VersionDoc("MP", "2|ADD");
  EXPECT_DOUBLE_EQ(getDisponibilidadRubro("A", "E", nullptr), 260);
  getDisponibilidadRubro("1.1", "I", nullptr);
  EXPECT_EQ(Leer("SELECT count(*) FROM mvtPptal WHERE ingreso IS NULL OR egreso IS NULL"), "2");
  EXPECT_EQ(tv::schema::VersionDoc("MP", "2|ADD"), version);
}

TEST_F(Saldos, CodigosConComillas) {
  Rubro("E", "2'1");
  Movimiento("9", "APR", "2026-01-02", {{"2'1", "E", 0, 70}});
  Certificado(20, "2026-01-05", 20, "", {{"2'1", 20}});
  EXPECT_DOUBLE_EQ(getDisponibilidadRubro("2'1", "E", nullptr), 50);
  EXPECT_DOUBLE_EQ(getSeparadoRubro("2'1", "01/01/2026", "31/12/2026"), 20);
}

}  // namespace

// Las cifras de muchos rubros a la vez son las de cada rubro por separado (también un rubro con
// comillas, uno fuera del plan y montos nulos), y pedirlas no cuesta una consulta por rubro.
TEST_F(Saldos, CifrasDeMuchosRubrosSonLasDeCadaUno) {
  Rubro("E", "2'1");
  Rubro("I", "1.8");
  Sql("INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) "
      "VALUES ('2', 'ADI', 'A', 'E', null, 40), ('2', 'ADI', '1.8', 'I', 60, null), ('2', 'ADI', '2''1', 'E', 5, 70)");
  Movimiento("3", "ADD", "2026-03-15", {{"B", "E", 0, 25}, {"1.9", "I", 30, 0}});
  Certificado(20, "2026-01-05", 20, "", {{"2'1", 20}});
  Reintegro("Z", 7);  // rubro fuera del plan
  LineaDiario("1.8", "2026-02-01", 0, 90);
  std::vector<std::string> egresos = {"A", "B", "C", "2'1", "Z"}, ingresos = {"1.9", "1.8", "Z"};
  for (const auto& [tipo, rubros] : {std::pair{std::string("E"), egresos}, std::pair{std::string("I"), ingresos}}) {
    CifraPorRubro dados = getDisponibilidadRubros(tipo.c_str(), rubros), plan = getDisponibilidadRubros(tipo.c_str());
    EXPECT_EQ(dados.size(), rubros.size());
    for (const auto& r : rubros) {
      double uno = getDisponibilidadRubro(r.c_str(), tipo.c_str(), nullptr);
      EXPECT_NEAR(CifraDe(dados, r.c_str()), uno, 1e-6) << tipo << " " << r;
      if (r != "Z") EXPECT_NEAR(CifraDe(plan, r.c_str()), uno, 1e-6) << tipo << " " << r;
    }
    EXPECT_EQ(plan.count("Z"), 0u) << tipo;
  }
  EXPECT_TRUE(getDisponibilidadRubros("E", std::vector<std::string>{}).empty());

  const char* ventanas[][2] = {{"01/01/1900", "31/12/2026"}, {"01/01/2026", "14/03/2026"}, {"15/03/2026", "15/03/2026"},
                               {"02/05/2026", "31/12/2026"}};
  for (const auto& v : ventanas) {
    for (const char* tipo : {"E", "I"}) {
      CifraPorRubro p = getPresupuestadoRubros(tipo, v[0], v[1]);
      for (const auto& r : std::string(tipo) == "E" ? egresos : ingresos)
        if (r != "Z")
          EXPECT_NEAR(CifraDe(p, r.c_str()), getPresupuestadoRubro(r.c_str(), tipo, v[0], v[1]), 1e-6)
              << tipo << " " << r << " " << v[0];
    }
    CifraPorRubro e = getEjecutadoIngresoRubros(v[0], v[1]);
    for (const char* r : {"1.9", "1.8"})
      EXPECT_NEAR(CifraDe(e, r), getComprometidoRubro(r, "I", v[0], v[1]), 1e-6) << r << " " << v[0];
  }
  EXPECT_DOUBLE_EQ(CifraDe(getDisponibilidadRubros("E"), "2'1"), 70 - 5 - 20);

  // Diez veces más rubros, las mismas idas y vueltas al servidor (en la carpeta, ninguna).
  auto conn = tv::db::ConnectionFor(libros.c_str());
  auto idas = [&](const std::vector<std::string>& rubros) {
    std::uint64_t antes = conn->RoundTrips();
    getDisponibilidadRubros("E", rubros);
    getDisponibilidadRubros("I", rubros);
    return conn->RoundTrips() - antes;
  };
  std::vector<std::string> muchos;
  for (int i = 0; i < 50; ++i) muchos.push_back("R" + std::to_string(i));
  idas(egresos);
  idas(muchos);
  EXPECT_EQ(idas(muchos), idas(egresos));
}
