// El motor del movimiento presupuestal: la versión traída, los traslados que sacan de varios
// rubros (cada uno medido) y las reducciones que dejarían un rubro certificado sin disponible.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/Sesion.h"
#include "app/schema/Versiones.h"
#include "budget/Presupuesto.h"
#include "budget/motor/MovimientoMotor.h"
#include "platform/db/Engine.h"
#include "support/Separadores.h"

namespace presupuesto {
namespace {

using tv::motor::GrabarMovimiento;
using tv::motor::MovimientoPptal;
using tv::motor::RenglonMovimiento;
using tv::motor::Resultado;

class MovimientoMotor : public Presupuesto {
 protected:
  void SetUp() override {
    Presupuesto::SetUp();
    // Adds the two expense rubros that the appropriation below and the cases draw on; 2.3.2 and
    // 1.2.05 are not created here.
    Rubro("E", "2.3.3");
    Rubro("E", "2.3.4");
    // The appropriation balances: 3000 of income against 1000 on each of the three expense rubros,
    // so every expense rubro starts with 1000.
    Movimiento("1", "APR", "2026-01-02",
               {{"1.2.05", "I", 3000, 0}, {"2.3.2", "E", 0, 1000}, {"2.3.3", "E", 0, 1000}, {"2.3.4", "E", 0, 1000}});
    // Certifying 900 of the 1000 on 2.3.3 leaves it only 100 available. That is what makes the 200
    // transfer and the 200 reduction on 2.3.3 fail, while 2.3.2 keeps its whole 1000.
    Certificado(1, "2026-02-01", 900, "", {{"2.3.3", 900}});
  }
  // Every movement built here is dated 2026-03-01, inside the year the date rule checks; only the
  // "fuera del año" case overrides the date.
  static MovimientoPptal Mov(const std::string& numero, const std::string& tipo, std::vector<RenglonMovimiento> r) {
    return {numero, tipo, "2026-03-01", "detalle", "admin", 0, std::move(r), anioGlobal};
  }
  // The key is "numero|tipo", as the calls build it with c.m.numero + "|" + c.m.tipo.
  static long long Version(const std::string& clave) { return tv::schema::VersionDoc("MP", clave); }
};

// Every case must fail with exactly one error on the expected field and leave mvtPptal untouched.
// The new documents T1 and R1 pass version 0, while the stale case passes one less than the stored
// version of 1|APR.
TEST_F(MovimientoMotor, CaminosYLimites) {
  struct Caso {
    const char* que;
    MovimientoPptal m;
    long long version;
    const char* campo;
    std::string texto;
  } casos[] = {
      // Del 2.3.2 sale lo que tiene; del 2.3.3 (900 certificados) no caben 200.
      {"traslado de dos rubros", Mov("T1", "TRA", {{"2.3.2", "E", std::nullopt, -50000, "", ""},
                                                  {"2.3.3", "E", std::nullopt, -20000, "", ""},
                                                  {"2.3.4", "E", std::nullopt, 70000, "", ""}}),
       0, "traslado", ""},
      {"reducción de un rubro certificado", Mov("R1", "RED", {{"1.2.05", "I", std::nullopt, 20000, "", ""},
                                                             {"2.3.3", "E", 20000, std::nullopt, "", ""}}),
       0, "limite", ""},
      {"versión vieja", Mov("1", "APR", {{"1.2.05", "I", 300000, 0, "", ""}, {"2.3.2", "E", 0, 300000, "", ""}}),
       Version("1|APR") - 1, "version", tv::motor::kDocumentoModificado},
  };
  // Row count and income total joined into one string, so a later mismatch reveals an inserted row
  // or a changed ingreso.
  std::string antes = Leer("SELECT count(*) || '/' || sum(coalesce(ingreso,0)) FROM mvtPptal");
  for (const Caso& c : casos) {
    Resultado res = GrabarMovimiento(c.m, c.version);
    // ASSERT, because errores[0] below would be out of range if no error came back.
    ASSERT_EQ(res.errores.size(), 1u) << c.que << ": " << res.Texto();
    EXPECT_EQ(res.errores[0].campo, c.campo) << c.que << ": " << res.Texto();
    // Only the stale-version case sets texto; the others are identified by their field alone.
    if (!c.texto.empty()) EXPECT_EQ(res.Texto(), c.texto) << c.que;
    EXPECT_EQ(Leer("SELECT count(*) || '/' || sum(coalesce(ingreso,0)) FROM mvtPptal"), antes) << c.que;
  }
  // Replaying the first case fails again because nothing was written. The message must name 2.3.3,
  // whose 100 available cannot cover 200, and not 2.3.2, whose 500 fits.
  EXPECT_NE(GrabarMovimiento(casos[0].m, 0).Texto().find("(2.3.3)"), std::string::npos);
}

// Las reglas del documento las revisa el motor sobre lo guardado, con las frases del editor y en
// su orden; nada se escribe cuando alguna falla.
TEST_F(MovimientoMotor, ReglasDelDocumento) {
  using R = RenglonMovimiento;
  // ing and egr stay optional, so nullopt (stored as NULL) is distinct from an explicit 0.
  auto L = [](const char* rubro, const char* tipo, std::optional<std::int64_t> ing, std::optional<std::int64_t> egr) {
    return R{rubro, tipo, ing, egr, "", ""};
  };
  // The amounts are in centavos and the editor shows them divided by 100. For example, 10000
  // against 10001 appears as "100.00 vs 100.01", and the income total is printed first.
  struct Caso {
    const char* que;
    MovimientoPptal m;
    std::string campos;  // los campos de los errores, en orden
    std::string texto;   // el texto que muestra el editor
  } casos[] = {
      {"un renglón", Mov("A1", "ADD", {L("1.2.05", "I", 10000, std::nullopt)}), "renglones saldos",
       "              Siempre deben ser dos rubros:\n"
       "              En adición: se aumenta en un ingreso y también en un egreso.\n"
       "              En Reducción: se disminuye en un ingreso y también en un egreso.\n"
       "              Traslado: Se quita de un egreso para aumentarlo en otro.\n"
       "\n Saldos desiguales " + prueba::Mostrado("100.00 vs 0.00")},
      {"saldos desiguales", Mov("A2", "ADD", {L("1.2.05", "I", 10000, 0), L("2.3.2", "E", 0, 10001)}), "saldos",
       "\n Saldos desiguales " + prueba::Mostrado("100.00 vs 100.01")},
      {"repetido", Mov("A3", "ADD", {L("1.2.05", "I", 10000, 0), L("1.2.05", "i", 0, 5000), L("2.3.2", "E", 0, 5000)}),
       "repetido", "1.2.05I se encuentra repetida.\n"},
      {"inexistente", Mov("A4", "ADD", {L("1.2.05", "I", 10000, 0), L("9.9", "E", 0, 10000)}), "rubro",
       "Rubro 9.9 tipo de rubro: E es inexistente.\n"},
      {"no auxiliar", Mov("A5", "ADD", {L("1.2.05", "I", 10000, 0), L("2.1.1", "E", 0, 10000)}), "rubro",
       "El rubro 2.1.1 no es auxiliar.\n"},
      {"de otro tipo", Mov("A6", "ADD", {L("1.2.05", "I", 10000, 0), L("2.3.2", "I", 0, 10000)}), "rubro",
       "Rubro 2.3.2 tipo de rubro: I es inexistente.\n"},
      {"renglón en cero", Mov("A7", "ADD", {L("1.2.05", "I", 10000, 0), L("2.3.2", "E", 0, 10000),
                                            L("2.3.4", "E", std::nullopt, 0)}),
       "cero", "Los ingresos y egresos en el renglón3 son cero.\n"},
      {"traslado con un ingreso", Mov("T3", "TRA", {L("2.3.2", "E", std::nullopt, -50000), L("1.2.05", "I", 50000, 0)}),
       "tipo saldos", "Solo puede hacer traslado entre rubros de egreso.\n\n Saldos desiguales " +
                          prueba::Mostrado("500.00 vs -500.00")},
      {"traslado sin origen", Mov("T4", "TRA", {L("2.3.2", "E", 0, 10000), L("2.3.4", "E", -10000, 0)}), "origen saldos",
       "No se ha podido detectar correctamente de cual rubro se esta sacando el dinero.\n\n Saldos desiguales " +
           prueba::Mostrado("-100.00 vs 100.00")},
      {"fuera del año", [&] {
         // Built inside a lambda so the array element can take a Mov with a date in 2025, outside
         // the 2026 year.
         MovimientoPptal m = Mov("A8", "ADD", {L("1.2.05", "I", 10000, 0), L("2.3.2", "E", 0, 10000)});
         m.fecha = "2025-12-15";
         return m;
       }(),
       "fecha", "La fecha debe estar en el año 2026.\n"},
  };
  std::string antes = Leer("SELECT count(*) || '/' || sum(coalesce(ingreso,0)) FROM mvtPptal");
  for (const Caso& c : casos) {
    // The stored version for numero|tipo is passed, so no case fails on the version check and only
    // rule errors appear.
    Resultado res = GrabarMovimiento(c.m, Version(c.m.numero + "|" + c.m.tipo));
    std::string campos;
    // Field names joined by single spaces in error order, e.g. "tipo saldos" for a transfer that
    // also fails to balance.
    for (const auto& e : res.errores) campos += (campos.empty() ? "" : " ") + e.campo;
    EXPECT_EQ(campos, c.campos) << c.que << ": " << res.Texto();
    // The editor text is compared in full, including the leading spaces and blank lines that
    // separate the balance line.
    EXPECT_EQ(tv::motor::TextoReglasMovimiento(res), c.texto) << c.que;
    EXPECT_EQ(Leer("SELECT count(*) || '/' || sum(coalesce(ingreso,0)) FROM mvtPptal"), antes) << c.que;
    // No header row may exist either, not just no detail rows.
    EXPECT_EQ(Leer("SELECT count(*) FROM MvtPptalMaestro WHERE iMvtPptal=" + Q(c.m.numero)), "0") << c.que;
  }
}

// Un documento guardado que ahora no cumple (su rubro dejó de ser auxiliar) no se reescribe: el
// viejo queda como estaba.
TEST_F(MovimientoMotor, ElDocumentoViejoQuedaSiElNuevoNoCumple) {
  // A9 is saved directly with 100 of income and 100 of expense on 2.3.4.
  Movimiento("A9", "ADD", "2026-02-01", {{"1.2.05", "I", 100, 0}, {"2.3.4", "E", 0, 100}});
  Rubro("E", "2.3.4.01");
  Resultado res = GrabarMovimiento(
      Mov("A9", "ADD", {{"1.2.05", "I", 20000, 0, "", ""}, {"2.3.4", "E", 0, 20000, "", ""}}), Version("A9|ADD"));
  EXPECT_EQ(tv::motor::TextoReglasMovimiento(res), "El rubro 2.3.4 no es auxiliar.\n");
  // Still 100, not 200: the failed save left the old lines in place.
  EXPECT_EQ(Leer("SELECT sum(egreso) FROM mvtPptal WHERE iMvtPptal='A9'"), "100");
}

// Grabado: renglones con sus nulos, encabezado con su contador, y la versión que deja sirve para
// la grabación siguiente; un traslado que cabe pasa.
TEST_F(MovimientoMotor, GrabaElDocumentoCompleto) {
  // A 300 transfer out of 2.3.2, which has no certificates and 1000 available, so it fits.
  MovimientoPptal m = Mov("T2", "TRA", {{"2.3.2", "E", std::nullopt, -30000, "", ""},
                                        {"2.3.4", "E", std::nullopt, 30000, "", ""}});
  Resultado res = GrabarMovimiento(m, Version("T2|TRA"));
  ASSERT_TRUE(res.Grabado()) << res.Texto();
  // A nullopt ingreso is stored as NULL and shown as "nulo". The egreso of -30000 centavos is
  // stored as -300.
  EXPECT_EQ(Leer("SELECT group_concat(icuenta || ':' || coalesce(ingreso, 'nulo') || '/' || egreso, ';') FROM mvtPptal "
                 "WHERE iMvtPptal='T2'"),
            "2.3.2:nulo/-300;2.3.4:nulo/300");
  m.contadorEncabezado = 1;
  m.renglones[0].egreso = -40000;
  m.renglones[1].egreso = 40000;
  // Uses the version the previous save returned; an older one would be rejected as modified.
  res = GrabarMovimiento(m, res.version);
  ASSERT_TRUE(res.Grabado()) << res.Texto();
  // Version 2 with a single header row: the second save replaced the header instead of adding one.
  EXPECT_EQ(Leer("SELECT version || '|' || count(*) FROM MvtPptalMaestro WHERE iMvtPptal='T2'"), "2|1");
  // 400, not 700: the 300 lines of the first save were replaced.
  EXPECT_EQ(Leer("SELECT sum(egreso) FROM mvtPptal WHERE iMvtPptal='T2' AND icuenta='2.3.4'"), "400");
}

// Una apropiación de todo el presupuesto: sus rubros se revisan en el plan de una vez y sus
// renglones van de a muchos por sentencia, así las idas y vueltas al servidor no crecen con los
// renglones (en la carpeta no hay ninguna). Las reglas de cada rubro siguen con su frase.
TEST_F(MovimientoMotor, LasIdasYVueltasNoCrecenConLosRenglones) {
  // Income of 1000 times rubros against one line of 1000 per rubro, so the document always
  // balances; for 3 rubros that is 3000 against 3×1000.
  auto apropiacion = [&](const std::string& numero, int rubros) {
    std::vector<RenglonMovimiento> r = {{"1.2.05", "I", 1000 * rubros, std::nullopt, "", ""}};
    for (int i = 0; i < rubros; ++i) r.push_back({"2.7." + std::to_string(10 + i), "E", std::nullopt, 1000, "", ""});
    return Mov(numero, "ADI", r);
  };
  // Creates rubros 2.7.10 through 2.7.159, one for each expense line of the largest document.
  for (int i = 0; i < 150; ++i) Rubro("E", "2.7." + std::to_string(10 + i));
  auto conn = tv::db::ConnectionFor(libros.c_str());
  // Counts the round trips on the libros connection that a single GrabarMovimiento adds.
  auto idas = [&](const MovimientoPptal& m) {
    std::uint64_t antes = conn->RoundTrips();
    Resultado r = GrabarMovimiento(m, 0);
    EXPECT_TRUE(r.Grabado()) << m.numero << ": " << r.Texto();
    return conn->RoundTrips() - antes;
  };
  // The counts from A1 and A2 are discarded; only the A3 and A4 pair is compared.
  idas(apropiacion("A1", 3));
  idas(apropiacion("A2", 150));
  std::uint64_t corto = idas(apropiacion("A3", 3)), largo = idas(apropiacion("A4", 150));
  // Fifty times the lines may cost at most 4 more round trips.
  EXPECT_LE(largo, corto + 4);
  // 151 rows: one income line plus 150 expense lines.
  EXPECT_EQ(Leer("SELECT count(*) FROM mvtPptal WHERE iMvtPptal='A4'"), "151");
  // The highest rowid holds the last line, so the batched inserts keep the document's order.
  EXPECT_EQ(Leer("SELECT icuenta FROM mvtPptal WHERE iMvtPptal='A4' ORDER BY rowid DESC LIMIT 1"), "2.7.159");

  Rubro("E", "2.7.10.1");
  MovimientoPptal m = apropiacion("A5", 150);
  m.renglones.push_back({"2.7.99'9", "E", std::nullopt, 0, "", ""});
  m.renglones[0].ingreso = 1000 * 150;
  Resultado res = GrabarMovimiento(m, 0);
  // One sentence per rule, in line order and separated by newlines. Res.Texto() carries no
  // trailing newline after the last one.
  EXPECT_EQ(res.Texto(), "El rubro 2.7.10 no es auxiliar.\nRubro 2.7.99'9 tipo de rubro: E es inexistente.\n"
                         "Los ingresos y egresos en el renglón152 son cero.")
      << res.Texto();
}

}  // namespace
}  // namespace presupuesto
