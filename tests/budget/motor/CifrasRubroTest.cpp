// Las cifras de un rubro contra cifras hechas a mano: montos nulos, muchos centavos sobre una
// apropiación enorme, partes de un certificado; y la ventana, la lista de muchos rubros y la
// revisión al confirmar dicen lo mismo.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "budget/CalculosPptal.h"
#include "budget/Presupuesto.h"
#include "budget/motor/CifrasRubro.h"
#include "budget/motor/LimitesLibros.h"
#include "platform/db/Engine.h"
#include "shared/motor/Centavos.h"
#include "shared/motor/Montos.h"
#include "support/Separadores.h"

namespace presupuesto {
namespace {

using tv::motor::CifrasRubro;

class CifrasRubroTest : public Presupuesto {
 public:
  using Presupuesto::Certificado;
  using Presupuesto::LineaDiario;
  using Presupuesto::OrdenPago;
  using Presupuesto::Registro;
  using Presupuesto::Sql;

 protected:
  tv::db::Connection& Conn() {
    conn_ = tv::db::ConnectionFor(libros.c_str());
    return *conn_;
  }
  std::shared_ptr<tv::db::Connection> conn_;
};

struct Caso {
  const char* que;
  const char* rubro;
  const char* tipo;
  std::function<void(CifrasRubroTest&)> libros;
  // Cifras a mano, en centavos.
  std::int64_t definitivo, certificado, registrado, pagado, reintegrado, recaudado, disponible;
};

// Renglones de movimiento con sus montos tal cual (NULL cuando se pide).
void Renglones(CifrasRubroTest& p, const std::string& tipoMvt, const std::string& rubro, const std::string& tipo,
               const std::vector<std::pair<std::string, std::string>>& ingresoEgreso) {
  static int n = 100;
  std::string sql = "INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) VALUES ";
  for (size_t i = 0; i < ingresoEgreso.size(); ++i)
    sql += std::string(i ? ", " : "") + "('" + std::to_string(++n) + "', '" + tipoMvt + "', '" + rubro + "', '" +
           tipo + "', " + ingresoEgreso[i].first + ", " + ingresoEgreso[i].second + ")";
  p.Sql(sql);
}

TEST_F(CifrasRubroTest, CifrasHechasAMano) {
  const std::vector<Caso> casos = {
      {"montos nulos cuentan cero", "2.9.1", "E",
       [](CifrasRubroTest& p) {
         Renglones(p, "APR", "2.9.1", "E", {{"NULL", "1000"}, {"NULL", "NULL"}, {"200", "NULL"}});
         p.Certificado(1, "2026-02-01", 100, "2.9.1");
         p.Certificado(2, "2026-02-01", 0, "", {{"2.9.1", 0}});
         p.Sql("UPDATE certDispRubros SET valor=NULL WHERE icd=2");
         p.Registro(10, 1, "2026-02-02", 60);
         p.OrdenPago(20, 10, "2026-02-03", 25);
         p.Sql("INSERT INTO reintegros (rubro, valor, fecha) VALUES ('2.9.1', 50, '2026-01-01'), "
               "('2.9.1', NULL, '2026-01-01')");
       },
       80000, 10000, 6000, 2500, 5000, 0, 80000 + 5000 - 10000},
      {"muchos centavos sobre una apropiación enorme", "2.9.2", "E",
       [](CifrasRubroTest& p) {
         Renglones(p, "APR", "2.9.2", "E", {{"NULL", "999999999999.99"}});
         std::vector<std::pair<std::string, std::string>> centavos(2250, {"NULL", "0.01"});
         Renglones(p, "ADD", "2.9.2", "E", centavos);
         p.Certificado(3, "2026-02-01", 0.07, "", {{"2.9.2", 0.07}});
       },
       100000000002249, 7, 0, 0, 0, 0, 100000000002242},
      // Un registro de 100 sobre tres filas iguales: 33,34 al primer rubro y 33,33 a los otros (las
      // partes suman el registro); las órdenes de 10 y 0,50, 3,34 y 0,17 al primero.
      {"partes de un certificado", "2.9.3", "E",
       [](CifrasRubroTest& p) {
         Renglones(p, "APR", "2.9.3", "E", {{"0", "500"}});
         p.Certificado(4, "2026-02-01", 300, "", {{"2.9.3", 100}, {"2.9.4", 100}, {"2.9.5", 100}});
         p.Registro(11, 4, "2026-02-02", 100);
         p.OrdenPago(21, 11, "2026-02-03", 10);
         p.OrdenPago(22, 11, "2026-02-03", 0.5);
       },
       50000, 10000, 3334, 334 + 17, 0, 0, 40000},
      {"certificado por encima del definitivo", "2.9.6", "E",
       [](CifrasRubroTest& p) {
         Renglones(p, "APR", "2.9.6", "E", {{"0", "1000"}});
         p.Certificado(5, "2026-02-01", 1200.01, "2.9.6");
       },
       100000, 120001, 0, 0, 0, 0, -20001},
      {"ingreso con nulos y recaudo", "1.9.1", "I",
       [](CifrasRubroTest& p) {
         Renglones(p, "APR", "1.9.1", "I", {{"5000", "NULL"}, {"NULL", "0.10"}});
         p.LineaDiario("1.9.1", "2026-05-01", 0, 1200);
         p.LineaDiario("1.9.1", "2026-05-02", 200.005, 0);
         p.Sql("INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito, credito, rubro) VALUES "
               "('41050501', 'RC', '2', '2026-05-03', NULL, NULL, '1.9.1')");
       },
       499990, 0, 0, 0, 0, 100000 - 1, 499990 - 99999},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Rubro(c.tipo, c.rubro);
    c.libros(*this);
    CifrasRubro f = tv::motor::LeerCifrasRubro(Conn(), c.rubro, c.tipo);
    EXPECT_EQ(f.definitivo, c.definitivo);
    EXPECT_EQ(f.certificado, c.certificado);
    EXPECT_EQ(f.registrado, c.registrado);
    EXPECT_EQ(f.pagado, c.pagado);
    EXPECT_EQ(f.reintegrado, c.reintegrado);
    EXPECT_EQ(f.recaudado, c.recaudado);
    EXPECT_EQ(f.Disponible(), c.disponible);

    // La lista de muchos rubros, la del plan y la ventana dicen lo mismo.
    std::vector<std::string> uno = {c.rubro, "sin cifras"};
    tv::motor::DisponiblePorRubro lista = tv::motor::DisponiblesRubros(Conn(), c.tipo, &uno);
    EXPECT_EQ(lista[c.rubro], c.disponible);
    EXPECT_EQ(lista["sin cifras"], 0);
    EXPECT_EQ(tv::motor::DisponiblesRubros(Conn(), c.tipo, nullptr)[c.rubro], c.disponible);
    EXPECT_EQ(tv::motor::CentavosDe(getDisponibilidadRubro(c.rubro, c.tipo, nullptr)), c.disponible);
    EXPECT_EQ(tv::motor::CentavosDe(CifraDe(getDisponibilidadRubros(c.tipo, {c.rubro}), c.rubro)), c.disponible);

    // La revisión al confirmar mide el mismo disponible: solo lo que falta es exceso.
    if (std::string(c.tipo) == "E") {
      auto excesos = tv::motor::ExcesosDeClave(Conn(), {"rubro", c.rubro});
      ASSERT_FALSE(excesos.empty());
      EXPECT_EQ(excesos[0].exceso, c.disponible < 0 ? -c.disponible : 0);
    }
  }
}

// El texto de un monto sale de sus centavos: ninguno se pierde, tampoco en los extremos.
TEST(TextoMonto, DesdeLosCentavos) {
  prueba::SeparadoresDePrueba();
  struct {
    std::int64_t centavos;
    const char* texto;  // con decimal "." y miles ","
  } casos[] = {{0, "0.00"},
               {5, "0.05"},
               {-5, "-0.05"},
               {123456, "1,234.56"},
               {99999999999999, "999,999,999,999.99"},
               {100000000002249, "1,000,000,000,022.49"},
               {std::numeric_limits<std::int64_t>::min(), "-92,233,720,368,547,758.08"}};
  for (const auto& c : casos) EXPECT_EQ(tv::motor::TextoMonto(c.centavos), prueba::Mostrado(c.texto)) << c.centavos;
}

}  // namespace
}  // namespace presupuesto
