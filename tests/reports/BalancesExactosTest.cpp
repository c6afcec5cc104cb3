// Sumas exactas al centavo en los balances: libros escritos por el motor del diario con una
// apertura enorme y miles de centavos dan, en cada nivel y en cada ventana de fechas, las
// cifras hechas a mano en centavos enteros; la exportación las escribe como se ven.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BalancesFixture.h"
#include "app/DataModule.h"
#include "ledger/motor/DocumentoManual.h"
#include "ledger/motor/DuenoDiario.h"
#include "platform/core/Cents.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/Numeros.h"
#include "support/Puestos.h"

namespace balances_test {
namespace {

using tv::motor::DocumentoManual;
using tv::motor::LineaDiario;

constexpr std::int64_t kApertura = 99999999999999;  // 999.999.999.999,99
constexpr int kLineasPorDocumento = 250;

class BalancesExactos : public Balances {
 protected:
  void SetUp() override {
    Balances::SetUp();
    Ejecutar(libros, "DELETE FROM MVT");
    Cuenta("111010", "BANCO DOS");
    // La apertura en 111005; luego 2.250 débitos de un centavo, repartidos entre 111005 y
    // 111010: seis documentos en mayo y tres en junio, cada uno cuadrado contra 417005.
    Grabar("CE", "1", "2026-01-02", {Linea("111005", kApertura, 0), Linea("310505", 0, kApertura)});
    for (int d = 0; d < 9; ++d) {
      std::vector<LineaDiario> lineas;
      for (int k = 0; k < kLineasPorDocumento; ++k) lineas.push_back(Linea(k % 5 ? "111005" : "111010", 1, 0));
      lineas.push_back(Linea("417005", 0, kLineasPorDocumento));
      Grabar("CI", std::to_string(100 + d), d < 6 ? "2026-05-1" + std::to_string(d) : "2026-06-1" + std::to_string(d),
             lineas);
    }
    DM->TblMovimiento->Refresh();
  }
  static LineaDiario Linea(const char* cuenta, std::int64_t debito, std::int64_t credito) {
    LineaDiario l;
    l.cuenta = cuenta;
    l.debito = debito;
    l.credito = credito;
    return l;
  }
  void Grabar(const char* tipo, const std::string& numero, const std::string& fecha, std::vector<LineaDiario> lineas) {
    DocumentoManual d;
    d.tipo = tipo;
    d.numeroTraido = d.numero = numero;
    d.fecha = fecha;
    d.usuario = "admin";
    d.nuevoTraido = true;
    d.versionTraida = tv::motor::VersionDiario(*tv::db::ConnectionFor(libros.c_str()), tipo, numero);
    d.lineas = std::move(lineas);
    auto r = tv::motor::GrabarDocumentoManual(libros, d);
    ASSERT_TRUE(r.Grabado()) << tipo << " " << numero << ": " << r.Texto();
  }
  TFrmBalances* Junio(int llamado) {
    TFrmBalances* f = Ventana(llamado);
    f->EdFechaInicio->Text = "01/06/2026";
    f->EdFechaFinal->Text = "30/06/2026";
    f->RBTodo->Checked = true;
    Procesar(f);
    return f;
  }
  static std::int64_t C(double v) { return AmountToCents(v); }
};

// Cada fila en centavos: lo de antes de junio, lo de junio y el nuevo saldo.
TEST_F(BalancesExactos, BalanceDePruebaExactoEnCadaNivelYVentana) {
  const std::int64_t mayo111005 = 6 * 200, mayo111010 = 6 * 50, junio111005 = 3 * 200, junio111010 = 3 * 50;
  struct Esperado {
    const char* cuenta;
    std::int64_t antes, junio;  // débitos; estas cuentas no tienen créditos
  };
  const std::int64_t antes1110 = kApertura + mayo111005 + mayo111010, junio1110 = junio111005 + junio111010;
  Junio(2);
  std::vector<Fila> filas = Filas();
  for (Esperado e : {Esperado{"111005", kApertura + mayo111005, junio111005}, Esperado{"111010", mayo111010, junio111010},
                     Esperado{"1110", antes1110, junio1110}, Esperado{"11", antes1110, junio1110},
                     Esperado{"1", antes1110, junio1110}}) {
    SCOPED_TRACE(e.cuenta);
    const Fila* f = Buscar(filas, e.cuenta);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(C(f->saldoDebito), e.antes);
    EXPECT_EQ(C(f->saldoCredito), 0);
    EXPECT_EQ(C(f->debito), e.junio);
    EXPECT_EQ(C(f->nuevoDebito), e.antes + e.junio);
    EXPECT_EQ(C(f->nuevoSaldo), e.antes + e.junio);
  }
  // Lo que se ve: 1.000.000.000.011,99 antes de junio en 111005.
  EXPECT_EQ(Punto(Buscar(filas, "111005")->saldoDebito, 2), Punto(1000000000011.99, 2));
  // Ingresos: los créditos de mayo y junio, sin nada antes.
  const Fila* ingresos = Buscar(filas, "417005");
  ASSERT_NE(ingresos, nullptr);
  EXPECT_EQ(C(ingresos->saldoCredito), 6 * kLineasPorDocumento);
  EXPECT_EQ(C(ingresos->credito), 3 * kLineasPorDocumento);
}

// El balance general del año: el saldo de cada nivel y la ecuación contable al centavo.
TEST_F(BalancesExactos, BalanceGeneralYEcuacionAlCentavo) {
  const std::int64_t activo = kApertura + 9 * kLineasPorDocumento;
  TFrmBalances* f = Ventana(1);
  f->EdFechaInicio->Text = "01/01/2026";
  f->EdFechaFinal->Text = "31/12/2026";
  f->RBTodo->Checked = true;
  Procesar(f);
  std::vector<Fila> filas = Filas();
  for (const char* c : {"1110", "11", "1"}) {
    SCOPED_TRACE(c);
    ASSERT_NE(Buscar(filas, c), nullptr);
    EXPECT_EQ(C(Buscar(filas, c)->nuevoSaldo), activo);
  }
  EXPECT_EQ(f->LblActivo->Caption, AnsiString(Punto(CentsToAmount(activo), 2)));
}

// encentavos() de la base redondea lo guardado como el programa, en los dos motores: mitad
// lejos de cero sobre el valor decimal, enteros tal cual, nulos nulos.
TEST_F(BalancesExactos, EnCentavosRedondeaLoGuardadoComoElPrograma) {
  struct Caso {
    const char* guardado;
    const char* centavos;
  } casos[] = {{"1.005", "101"},        {"2.675", "268"},     {"-0.005", "-1"},   {"0.014", "1"},
               {"636.945", "63695"},     {"7", "700"},         {"NULL", "<null>"},
               {"9999999999999.99", "999999999999999"}};
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.guardado);
    std::string numero = "X" + std::to_string(++n);
    Ejecutar(libros, std::string("INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito) VALUES ('510505', 'ZZ', '") +
                         numero + "', '2026-07-01', " + c.guardado + ")");
    EXPECT_EQ(Valor(libros, "SELECT encentavos(debito) FROM MVT WHERE descdocu='ZZ' AND numedocu='" + numero + "'"),
              c.centavos);
  }
  // La suma de 2.250 centavos sobre el billón, exacta en la base.
  EXPECT_EQ(Valor(libros, "SELECT sum(encentavos(debito)) FROM MVT WHERE numecuen LIKE '111%'"),
            std::to_string(kApertura + 9 * 250));
}

// La exportación escribe la suma como se ve: la cifra exacta, no la del doble.
TEST_F(BalancesExactos, ExportaLaSumaExacta) {
  TFrmBalances* f = Junio(2);
  std::string ruta = dir + "/exacto.csv";
  ui->answerDialog(ruta.c_str());
  f->btnExportarClick(f);
  std::string texto = prueba::LeerTexto(ruta);
  const std::string d(1, DecimalSeparator);
  for (const std::string& fila : {"111005;BANCO UNO;1000000000011" + d + "99;0;6;0;1000000000017" + d + "99;0",
                                  "1;ACTIVO;1000000000014" + d + "99;0;7" + d + "5;0;1000000000022" + d + "49;0"})
    EXPECT_NE(texto.find(fila), std::string::npos) << fila << "\n" << texto;
}

}  // namespace
}  // namespace balances_test
