// El motor del certificado de disponibilidad: cada regla con el error de su campo, los caminos
// que antes dejaban los libros fuera de sus límites (bajar bajo sus registros, filas negativas)
// y la versión traída.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "budget/Presupuesto.h"
#include "budget/motor/CertificadoMotor.h"
#include "platform/db/Engine.h"
#include "support/Separadores.h"

namespace presupuesto {
namespace {

using Cert = tv::motor::Certificado;
using tv::motor::CertificadoTraido;
using tv::motor::GrabarCertificado;
using tv::motor::Resultado;

// SetUp adds rubro 2.3.3 and appropriates 1000 to each of 2.3.2 and 2.3.3, so each case starts
// from the same available balances.
class CertificadoMotor : public Presupuesto {
 protected:
  void SetUp() override {
    Presupuesto::SetUp();
    Rubro("E", "2.3.3");
    Movimiento("AP1", "APR", "2026-01-02", {{"2.3.2", "E", 0, 1000}, {"2.3.3", "E", 0, 1000}});
  }
  // Builds a certificate whose value is the sum of its rubros, all as functioning spending with
  // the whole amount in plan slot 1. Amounts are given in centavos: a rubro of 50000 is stored as
  // 500.
  static Cert Nuevo(std::int64_t icd, std::vector<tv::motor::RubroCertificadoMonto> rubros) {
    Cert c;
    c.icd = icd;
    c.fechaExped = "2026-02-01";
    c.fechaVenc = "2026-12-31";
    c.objetoGasto = "Papel";
    for (const auto& r : rubros) c.valor += r.valor;
    c.func = c.valor;
    c.vigFiscal = "2026";
    c.rubros = rubros;
    c.pac[1] = c.valor;
    return c;
  }
  // Stands for the certificate as it was fetched before editing, carrying the version it had then.
  static CertificadoTraido Traido(long long version) { return {false, version}; }
};

TEST_F(CertificadoMotor, CaminosYLimites) {
  // The base certificate is 500.00 on 2.3.2 with a registro of 400 against it; every case below
  // must leave exactly this stored.
  ASSERT_TRUE(GrabarCertificado(Nuevo(20260001, {{"2.3.2", 50000}}), {}).Grabado());
  Registro(1, 20260001, "2026-02-02", 400);
  // Reads the version the stored certificate has now, so each case can present either the current
  // version or an older one.
  auto v = [](std::int64_t icd) { return tv::motor::VersionCertificado(icd); };
  struct Caso {
    const char* que;
    Cert c;
    CertificadoTraido t;
    const char* campo;
    std::string texto;  // "" = basta con el campo
  };
  // The value (200) does not match the single rubro row (100).
  Cert sinSuma = Nuevo(5, {{"2.3.2", 100}});
  sinSuma.valor = 200;
  sinSuma.func = 200;
  Cert sinPartes = Nuevo(6, {{"2.3.2", 100}});
  // Functioning is 50 on a value of 100, so investment plus functioning no longer equals the
  // value.
  sinPartes.func = 50;
  Caso casos[] = {
      {"número tomado", Nuevo(20260001, {{"2.3.2", 100}}), {}, "numero",
       "El certificado de disponibilidad 20260001 ya fue grabado por otro usuario. Se propone el número 20260002."},
      {"rubros que no suman", sinSuma, {}, "rubros",
       "El valor del CDP no coincide con la suma de separado para cada rubro."},
      {"partes que no suman", sinPartes, {}, "valor",
       "La suma de inversión mas funcionamiento es diferente del valor solicitado."},
      {"más que el disponible", Nuevo(7, {{"2.3.3", 100001}}), {}, "rubros",
       "No hay disponible en el rubro 2.3.3: se piden " + prueba::Mostrado("1,000.01") + " y hay " +
           prueba::Mostrado("1,000.00") + " disponibles."},
      // Lo que ya tenía no cuenta dos veces: 500 + 501 no caben en 1.000.
      {"subir de más", Nuevo(20260001, {{"2.3.2", 100100}}), Traido(v(20260001)), "rubros",
       "No hay disponible en el rubro 2.3.2: el aumento es " + prueba::Mostrado("501.00") + " y hay " +
           prueba::Mostrado("500.00") + " disponibles."},
      {"bajar por debajo de sus registros", Nuevo(20260001, {{"2.3.2", 10000}}), Traido(v(20260001)), "limite", ""},
      {"fila negativa", Nuevo(8, {{"2.3.2", -50000}, {"2.3.3", 60000}}), {}, "limite", ""},
      {"versión vieja", Nuevo(20260001, {{"2.3.2", 45000}}), Traido(v(20260001) - 1), "version",
       tv::motor::kDocumentoModificado},
  };
  // Each case must be refused with exactly one error, on the expected field and with the expected
  // text when one is given; afterwards the stored certificate and its rubro row must still be the
  // base 500 on 2.3.2.
  for (const Caso& c : casos) {
    Resultado res = GrabarCertificado(c.c, c.t);
    ASSERT_EQ(res.errores.size(), 1u) << c.que << ": " << res.Texto();
    EXPECT_EQ(res.errores[0].campo, c.campo) << c.que << ": " << res.Texto();
    if (!c.texto.empty()) EXPECT_EQ(res.Texto(), c.texto) << c.que;
    EXPECT_EQ(Leer("SELECT group_concat(icd || '=' || valor) FROM mvtCertDisp"), "20260001=500") << c.que;
    EXPECT_EQ(Leer("SELECT group_concat(icd || ':' || rubroPptal || '=' || valor) FROM certDispRubros"),
              "20260001:2.3.2=500")
        << c.que;
  }
}

// Grabado y modificado: certificado, plan y rubros juntos; la versión que deja su propia
// grabación sirve para la siguiente.
TEST_F(CertificadoMotor, GrabaJuntoYSigueConSuVersion) {
  // 30001 + 20000 = 50001 centavos, stored as 500.01.
  Resultado res = GrabarCertificado(Nuevo(20260001, {{"2.3.2", 30001}, {"2.3.3", 20000}}), {});
  ASSERT_TRUE(res.Grabado()) << res.Texto();
  // The header and its plan row are written together: the plan holds all 500.01 in m2 and 0 in m1.
  EXPECT_EQ(Leer("SELECT icd || '|' || valor || '|' || m2 || '|' || coalesce(m1, 'nulo') FROM mvtCertDisp JOIN pac "
                 "USING (icd)"),
            "20260001|500.01|500.01|0");
  // Each save returns the new version, and passing it as the fetched version lets the next
  // modification through without reading it again.
  res = GrabarCertificado(Nuevo(20260001, {{"2.3.3", 90000}}), Traido(res.version));
  ASSERT_TRUE(res.Grabado()) << res.Texto();
  res = GrabarCertificado(Nuevo(20260001, {{"2.3.3", 80000}}), Traido(res.version));
  ASSERT_TRUE(res.Grabado()) << res.Texto();
  // After the two modifications only 2.3.3 remains, with the last value of 80000 centavos; the
  // 2.3.2 row is gone.
  EXPECT_EQ(Leer("SELECT group_concat(rubroPptal || '=' || valor) FROM certDispRubros"), "2.3.3=800");
  // Modifying the certificate twice still leaves a single plan row.
  EXPECT_EQ(Leer("SELECT count(*) FROM pac"), "1");
}

// Un certificado de muchos rubros: sus disponibles se leen juntos y sus filas van en pocas
// sentencias, así las idas y vueltas al servidor no crecen con los rubros (en la carpeta, ninguna).
TEST_F(CertificadoMotor, LasIdasYVueltasNoCrecenConLosRubros) {
  std::vector<tv::motor::RubroCertificadoMonto> pocos, muchos;
  std::vector<Renglon> apropiacion;
  // Creates rubros 2.4.10 to 2.4.49, each with 100 appropriated; 10, 11 and 12 go to the short
  // list and the other 37 to the long one, each asking for 1000 + i centavos, which fits within
  // its 100.
  for (int i = 10; i < 50; ++i) {
    std::string r = "2.4." + std::to_string(i);
    Rubro("E", r);
    apropiacion.push_back({r, "E", 0, 100});
    (i < 13 ? pocos : muchos).push_back({r, 1000 + i});
  }
  Movimiento("AP2", "ADI", "2026-01-03", apropiacion);
  auto conn = tv::db::ConnectionFor(libros.c_str());
  auto idas = [&](std::int64_t icd, const std::vector<tv::motor::RubroCertificadoMonto>& rubros) {
    // Counts the server round trips made by a single save on the shared connection.
    std::uint64_t antes = conn->RoundTrips();
    Resultado r = GrabarCertificado(Nuevo(icd, rubros), {});
    EXPECT_TRUE(r.Grabado()) << icd << ": " << r.Texto();
    return conn->RoundTrips() - antes;
  };
  // The first save is not measured, so preparation done once per connection does not weigh on
  // either count.
  idas(30, pocos);
  std::uint64_t corto = idas(31, {pocos[0], pocos[1]}), largo = idas(32, muchos);
  // Thirty-seven rubros may cost at most two more round trips than two rubros.
  EXPECT_LE(largo, corto + 2);
  EXPECT_EQ(Leer("SELECT count(*) FROM certDispRubros WHERE icd=32"), "37");
  // The rows are stored in the order given, so the last inserted row is the last rubro, 2.4.49.
  EXPECT_EQ(Leer("SELECT rubroPptal FROM certDispRubros WHERE icd=32 ORDER BY rowid DESC LIMIT 1"), "2.4.49");
}

}  // namespace
}  // namespace presupuesto
