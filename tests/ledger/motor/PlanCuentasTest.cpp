// El plan de cuentas por su motor: código tomado, versión traída y movimiento de la cuenta o de
// sus subcuentas; nada cambia cuando se rehúsa.
#include <gtest/gtest.h>

#include <string>

#include "ledger/motor/PlanCuentas.h"
#include "support/Instalacion.h"

namespace {

using namespace tv::motor;

class PlanMotor : public admin::Instalacion {
 protected:
  void Sql(const std::string& s) { Ejecutar(libros, s); }
  std::string Leer(const std::string& s) { return Valor(libros, s); }
  std::string Fila(const std::string& codigo) {
    return Leer(
        "SELECT coalesce(nombcuen, '') || '|' || coalesce(exigterc, '') || '|' || "
        "coalesce(codiveri, '') || "
        "'|' || coalesce(unidades, '') || '|' || coalesce(rubro, '') FROM PL WHERE numecuen='" +
        codigo + "'");
  }
};

TEST_F(PlanMotor, CrearCambiarYBorrarSobreLoGuardado) {
  CuentaNueva nueva{"97_5", "COMODIN", true, "ab", true, "kilos", false};
  Resultado r = CrearCuenta(libros, nueva);
  ASSERT_TRUE(r.Grabado()) << r.Texto();
  EXPECT_EQ(Fila("97_5"), "COMODIN|S|ab|kilos|");
  EXPECT_EQ(r.version, VersionCuenta(libros, "97_5"));
  EXPECT_EQ(CrearCuenta(libros, nueva).Texto(), "Codigo de Cuenta Ya Existe");

  // Traída, otro la cambia, y el cambio de este puesto se rehúsa.
  long long traida = VersionCuenta(libros, "97_5");
  Sql("UPDATE PL SET nombcuen='OTRO PUESTO' WHERE numecuen='97_5'");
  CambioCuenta c;
  c.codigo = "97_5";
  c.versionTraida = traida;
  c.nombre = "ESTE PUESTO";
  EXPECT_EQ(CambiarCuenta(libros, c).Texto(), kDocumentoModificado);
  EXPECT_EQ(Fila("97_5"), "OTRO PUESTO|S|ab|kilos|");
  // Al día: solo lo que viene cambia; un texto vacío queda nulo.
  c.versionTraida = VersionCuenta(libros, "97_5");
  c.codiveri = "";
  c.rubro = "2.3.2";
  r = CambiarCuenta(libros, c);
  ASSERT_TRUE(r.Grabado()) << r.Texto();
  EXPECT_EQ(Fila("97_5"), "ESTE PUESTO|S||kilos|2.3.2");
  EXPECT_EQ(Leer("SELECT count(*) FROM PL WHERE numecuen='97_5' AND codiveri IS NULL"), "1");

  // Borrar: el movimiento de una subcuenta lo impide; el de una que el comodín de LIKE tomaría, no.
  Sql("INSERT INTO PL (numecuen, nombcuen) VALUES ('97_501', 'HIJA')");
  Sql("INSERT INTO MVT (numecuen, debito, credito, descdocu, numedocu, fecha) VALUES "
      "('97_501', 1, 0, 'CE', '1', '2026-03-02'), ('971501', 1, 0, 'CE', '1', '2026-03-02')");
  r = BorrarCuenta(libros, "97_5", r.version);
  EXPECT_TRUE(r.Tiene("movimiento"));
  EXPECT_EQ(r.Texto(),
            "Existe movimiento contable relacionado con 97_5 o alguna de sus subcuentas\n"
            "No se puede borrar sin antes borrar ese movimiento");
  Sql("DELETE FROM MVT WHERE numecuen='97_501'");
  EXPECT_EQ(BorrarCuenta(libros, "97_5", traida).Texto(), kDocumentoModificado);
  r = BorrarCuenta(libros, "97_5", VersionCuenta(libros, "97_5"));
  ASSERT_TRUE(r.Grabado()) << r.Texto();
  EXPECT_EQ(Leer("SELECT count(*) FROM PL WHERE numecuen='97_5'"), "0");
  EXPECT_EQ(BorrarCuenta(libros, "97_5", 0).Texto(), kDocumentoModificado);
}

}  // namespace
