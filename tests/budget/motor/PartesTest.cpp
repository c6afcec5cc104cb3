// Las partes de un documento en sus rubros contra partes hechas a mano (y con el decimal de
// Python): centavos enteros que suman el documento, los mismos en la carpeta y en el servidor, en
// el motor de las cifras, en las ventanas de un rubro y en las cifras de todos los rubros.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "budget/CalculosPptal.h"
#include "budget/Presupuesto.h"
#include "budget/motor/CifrasRubro.h"
#include "budget/motor/Partes.h"
#include "platform/db/Engine.h"
#include "shared/motor/Centavos.h"

namespace presupuesto {
namespace {

using tv::motor::Repartir;
using V = std::vector<std::int64_t>;

TEST(Repartir, CentavosIncomodos) {
  struct Caso {
    const char* que;
    std::int64_t total;
    V pesos, partes;
  };
  const Caso casos[] = {
      // 500.000,005 y 2.500.000,025: el centavo que falta va al primero (mismo resto).
      {"registro de 3.000.000,03 sobre 1 y 5 millones", 300000003, {100000000, 500000000}, {50000001, 250000002}},
      {"el mismo, negativo", -300000003, {100000000, 500000000}, {-50000001, -250000002}},
      {"100 en tres partes iguales", 10000, {1, 1, 1}, {3334, 3333, 3333}},
      {"medio peso en tres", 50, {1, 1, 1}, {17, 17, 16}},
      {"un centavo en dos", 1, {1, 1}, {1, 0}},
      {"el resto mayor gana", 99, {333, 333, 334}, {33, 33, 33}},
      {"pesos que suman 0: partes iguales", 10, {0, 0, 0}, {4, 3, 3}},
      {"documento en 0", 0, {5, 3}, {0, 0}},
      {"un peso negativo", 1000, {3, -1}, {1500, -500}},
      {"montos enormes sin desbordar", 922337203685477580, {3, 7}, {276701161105643274, 645636042579834306}},
      {"orden de 1.500.000,01", 150000001, {100000000, 500000000}, {25000000, 125000001}},
      {"orden de 1.500.000,02", 150000002, {100000000, 500000000}, {25000000, 125000002}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    V p = Repartir(c.total, c.pesos);
    EXPECT_EQ(p, c.partes);
    std::int64_t suma = 0;
    for (auto x : p) suma += x;
    EXPECT_EQ(suma, c.total);
  }
  EXPECT_TRUE(Repartir(5, {}).empty());
}

class Partes : public Presupuesto {
 protected:
  void SetUp() override {
    Presupuesto::SetUp();
    for (const char* r : {"2.9.1", "2.9.2", "2.9.3"}) Rubro("E", r);
    Movimiento("1", "APR", "2026-01-02",
               {{"2.9.1", "E", 0, 9000000}, {"2.9.2", "E", 0, 9000000}, {"2.9.3", "E", 0, 9000000}});
  }
  tv::motor::CifrasRubro Cifras(const std::string& rubro) {
    auto conn = tv::db::ConnectionFor(libros.c_str());
    return tv::motor::LeerCifrasRubro(*conn, rubro, "E");
  }
  static std::int64_t C(double pesos) { return tv::motor::CentavosDe(pesos); }
};

// Un registro de 3.000.000,03 sobre filas de 1.000.000 y 5.000.000, pagado por dos órdenes que
// paga un solo comprobante: registrado y pagado por rubro, en el motor, en la ventana de un rubro y
// en las cifras de todos, suman el documento al centavo.
TEST_F(Partes, RegistroYComprobanteConMediosCentavos) {
  Certificado(1, "2026-02-01", 6000000, "", {{"2.9.1", 1000000}, {"2.9.2", 5000000}});
  Registro(10, 1, "2026-02-02", 3000000.03);
  OrdenPago(20, 10, "2026-02-03", 1500000.01);
  OrdenPago(21, 10, "2026-02-03", 1500000.02);
  Comprobante("1", "2026-02-04", 3000000.03, {20, 21});

  struct Esperado {
    const char* rubro;
    std::int64_t registrado, porOrdenes, porComprobante;
  };
  // Las órdenes se reparten cada una: 250.000,00 + 1.250.000,01 y 250.000,00 + 1.250.000,02. El
  // comprobante se reparte una vez, como el registro de su mismo valor.
  const Esperado esperado[] = {{"2.9.1", 50000001, 50000000, 50000001}, {"2.9.2", 250000002, 250000003, 250000002}};
  TDateTime desde = EncodeDate(2026, 1, 1), hasta = EncodeDate(2026, 12, 31);
  CadenaPorRubro rp = getComprometidoRubros("01/01/1900", "31/12/2025", "01/01/2026", "31/12/2026");
  CadenaPorRubro op = getSumaOPRubros(TDateTime(0.0), EncodeDate(2025, 12, 31), desde, hasta);
  CadenaPorRubro cp = getSumaCPRubros(TDateTime(0.0), EncodeDate(2025, 12, 31), desde, hasta);
  std::int64_t totalCp = 0, totalOp = 0;
  for (const Esperado& e : esperado) {
    SCOPED_TRACE(e.rubro);
    tv::motor::CifrasRubro f = Cifras(e.rubro);
    EXPECT_EQ(f.registrado, e.registrado);
    EXPECT_EQ(f.pagado, e.porOrdenes);
    EXPECT_EQ(C(getComprometidoRubro(e.rubro, "01/01/2026", "31/12/2026")), e.registrado);
    EXPECT_EQ(C(getSumaOPRubro(e.rubro, desde, hasta)), e.porOrdenes);
    EXPECT_EQ(C(getSumaOPRubro(e.rubro)), e.porOrdenes);
    EXPECT_EQ(C(getSumaCPRubro(e.rubro, desde, hasta)), e.porComprobante);
    EXPECT_EQ(C(rp[e.rubro].periodo), e.registrado);
    EXPECT_EQ(C(op[e.rubro].periodo), e.porOrdenes);
    EXPECT_EQ(C(cp[e.rubro].periodo), e.porComprobante);
    EXPECT_EQ(C(cp[e.rubro].antes), 0);
    double pagado = 0;
    getDisponibilidadRubro(e.rubro, "E", &pagado);
    EXPECT_EQ(C(pagado), e.porOrdenes);
    totalCp += C(getSumaCPRubro(e.rubro, desde, hasta));
    totalOp += f.pagado;
  }
  EXPECT_EQ(totalCp, 300000003);
  EXPECT_EQ(totalOp, 300000003);
}

// Un comprobante que paga órdenes de dos certificados se reparte entre ellos por sus órdenes y lo
// de cada uno por sus rubros; una orden nombrada dos veces cuenta una, y una que no existe, nada.
TEST_F(Partes, ComprobanteDeDosCertificados) {
  Certificado(1, "2026-02-01", 300, "", {{"2.9.1", 100}, {"2.9.2", 100}, {"2.9.3", 100}});
  Certificado(2, "2026-02-01", 50, "2.9.3");
  Registro(10, 1, "2026-02-02", 300);
  Registro(11, 2, "2026-02-02", 50);
  OrdenPago(20, 10, "2026-02-03", 200);
  OrdenPago(21, 11, "2026-02-03", 100);
  // 100,00 entre 200 y 100: 66,67 al primer certificado (22,23 / 22,22 / 22,22) y 33,33 al segundo.
  Comprobante("1", "2026-02-04", 100, {20, 21, 20, 77});
  TDateTime desde = EncodeDate(2026, 1, 1), hasta = EncodeDate(2026, 12, 31);
  CadenaPorRubro cp = getSumaCPRubros(TDateTime(0.0), EncodeDate(2025, 12, 31), desde, hasta);
  const std::pair<const char*, std::int64_t> esperado[] = {{"2.9.1", 2223}, {"2.9.2", 2222}, {"2.9.3", 2222 + 3333}};
  for (const auto& [rubro, centavos] : esperado) {
    EXPECT_EQ(C(getSumaCPRubro(rubro, desde, hasta)), centavos) << rubro;
    EXPECT_EQ(C(cp[rubro].periodo), centavos) << rubro;
  }
}

}  // namespace
}  // namespace presupuesto
