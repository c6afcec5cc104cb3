// La numeración de los documentos nuevos: el número de un certificado o de un registro borrado
// que otros documentos nombran todavía no se propone ni se acepta; el documento nuevo nunca
// hereda los registros o las órdenes del borrado.
#include <gtest/gtest.h>

#include <string>

#include "budget/Presupuesto.h"
#include "budget/motor/CertificadoMotor.h"
#include "budget/motor/Guardados.h"
#include "budget/motor/RegistroMotor.h"
#include "shared/motor/Numeracion.h"

namespace presupuesto {
namespace {

using tv::motor::Numerado;

class NumeroNombrado : public Presupuesto {
 protected:
  void SetUp() override {
    Presupuesto::SetUp();
    Sql("INSERT INTO TC (cedulaNit, nombre) VALUES ('900', 'Papelería Sur')");
    Movimiento("AP1", "APR", "2026-01-02", {{"2.3.2", "E", 0, 5000000}});
    Certificado(1, "2026-02-01", 1000000, "", {{"2.3.2", 1000000}});
    Certificado(2, "2026-02-01", 800000, "", {{"2.3.2", 800000}});
    Registro(1, 1, "2026-02-02", 100000);
    Registro(2, 2, "2026-02-02", 800000);
    OrdenPago(5, 1, "2026-02-03", 50000);
  }
  static tv::motor::Certificado Cert(std::int64_t icd, std::int64_t centavos) {
    tv::motor::Certificado c;
    c.icd = icd;
    c.fechaExped = "2026-02-01";
    c.fechaVenc = "2026-12-31";
    c.objetoGasto = "Otro";
    c.valor = c.func = centavos;
    c.vigFiscal = "2026";
    c.rubros = {{"2.3.2", centavos}};
    return c;
  }
  static tv::motor::RegistroPptal Reg(std::int64_t irp) {
    tv::motor::RegistroPptal r;
    r.irp = irp;
    r.icd = 1;
    r.fechaExped = "2026-02-05";
    r.fechaVenc = "2026-12-31";
    r.tercero = "900";
    r.valor = r.func = 10000;
    r.vigFiscal = "2026";
    return r;
  }
};

TEST_F(NumeroNombrado, UnNumeroQueOtrosNombranNoSeProponeNiSeAcepta) {
  EXPECT_EQ(tv::motor::SiguienteLibre(Numerado::Certificado), 3);
  EXPECT_EQ(tv::motor::SiguienteLibre(Numerado::Registro), 3);
  // El certificado 2 se borra con su registro 2 (el explorador lo permite); el registro 1, con
  // su orden de pago 5.
  ASSERT_TRUE(tv::motor::BorrarCertificado(2, tv::motor::VersionGuardada("CD", "2")).Grabado());
  ASSERT_TRUE(tv::motor::BorrarRegistro(1, tv::motor::VersionGuardada("RP", "1")).Grabado());
  EXPECT_EQ(tv::motor::SiguienteLibre(Numerado::Certificado), 3);
  EXPECT_EQ(tv::motor::SiguienteLibre(Numerado::Registro), 3);
  EXPECT_FALSE(tv::motor::NumeroLibre(Numerado::Certificado, 2));
  EXPECT_FALSE(tv::motor::NumeroLibre(Numerado::Registro, 1));
  EXPECT_TRUE(tv::motor::NumeroLibre(Numerado::Certificado, 3));

  // Un certificado nuevo de 800.000 con el número 2 se quedaría con el registro 2.
  tv::motor::Resultado r = tv::motor::GrabarCertificado(Cert(2, 90000000), {});
  ASSERT_TRUE(r.Tiene("numero")) << r.Texto();
  EXPECT_EQ(r.Texto(),
            "El número 2 sigue nombrado por registros presupuestales de un certificado de disponibilidad borrado: no "
            "puede ser el de uno nuevo. Se propone el número 3.");
  EXPECT_EQ(r.siguiente, 3);
  EXPECT_EQ(Leer("SELECT count(*) FROM mvtCertDisp WHERE icd=2"), "0");
  // Un registro nuevo con el número 1 se quedaría con la orden de pago 5.
  r = tv::motor::GrabarRegistro(Reg(1), {});
  EXPECT_EQ(r.Texto(),
            "El número 1 sigue nombrado por órdenes de pago de un registro presupuestal borrado: no puede ser el de "
            "uno nuevo. Se propone el número 3.");
  EXPECT_EQ(Leer("SELECT count(*) FROM mvtRegPptal WHERE irp=1"), "0");
  // Con el número propuesto, sí.
  EXPECT_TRUE(tv::motor::GrabarCertificado(Cert(3, 100000), {}).Grabado());
  EXPECT_TRUE(tv::motor::GrabarRegistro(Reg(3), {}).Grabado());
  EXPECT_EQ(Leer("SELECT group_concat(irp || '>' || ICD) FROM mvtRegPptal"), "2>2,3>1");
  EXPECT_EQ(Leer("SELECT IRP FROM mvtOrdenPago WHERE iop=5"), "1");

  // Bajar la numeración tampoco la junta con lo que nombraba a un borrado.
  Sql("DELETE FROM mvtCertDisp WHERE icd=1");
  Sql("DELETE FROM certDispRubros WHERE icd=1");
  Sql("UPDATE mvtRegPptal SET ICD=5 WHERE irp=3");
  r = tv::motor::CorrerNumeracion(Numerado::Certificado, 3, -1, tv::motor::VersionGuardada("CD", "3"));
  EXPECT_EQ(r.Texto(), "El anterior CD debe tener un número no consecutivo.");
  EXPECT_EQ(Leer("SELECT group_concat(icd) FROM mvtCertDisp"), "3");
}

}  // namespace
}  // namespace presupuesto
