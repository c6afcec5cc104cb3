#pragma once
// Las partes de un documento presupuestal en sus rubros, en centavos enteros: una sola regla para
// los motores, las ventanas y los informes. Se cuenta aquí, con enteros, y no en SQL: los dos
// motores de libros dan los mismos centavos.
//
// Un documento se reparte una sola vez: cada parte recibe el piso de documento × peso ÷ suma de
// los pesos, y los centavos que faltan van de a uno a las partes de mayor resto (a igual resto, a
// la primera en el orden dado). Las partes suman siempre el documento. Un documento negativo se
// reparte como el positivo, con el signo cambiado; pesos que suman 0 dan partes iguales.
//
// Los pesos de un certificado son sus filas de certDispRubros juntas por rubro (sus centavos; las
// filas, cuando los centavos suman 0), en orden de código; un certificado sin filas lo lleva todo
// a su campo propio. Un registro y una orden de pago se reparten por su certificado. Un
// comprobante se reparte entre los certificados de las órdenes que paga (cada uno pesa sus
// órdenes; las órdenes, cuando suman 0) y lo de cada certificado, por sus rubros: cuando todas
// sus órdenes son de un certificado, las partes son las de un registro de ese valor.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tv::motor {

// Las partes de `total` por `pesos`, en el mismo orden; suman `total`.
std::vector<std::int64_t> Repartir(std::int64_t total, const std::vector<std::int64_t>& pesos);

// Una orden que paga un comprobante: su certificado (si su registro existe) y sus centavos.
struct OrdenPagada {
  double iop = 0;
  bool conRegistro = false;
  double icd = 0;
  std::int64_t centavos = 0;
};

// Los certificados leídos y el reparto de sus documentos. Un rubro nulo o vacío no recibe nada
// (su parte cuenta para el reparto).
class PartesCertificados {
 public:
  using Destino = std::function<void(const std::string& rubro, std::int64_t centavos)>;
  void Fila(double icd, const std::string& rubro, std::int64_t centavos);
  void CampoPropio(double icd, const std::string& rubro);
  // Reparte el documento de `centavos` del certificado icd entre sus rubros.
  void Documento(double icd, std::int64_t centavos, const Destino& a) const;
  // La parte de `rubro` (también la del rubro vacío) en ese mismo reparto; 0 cuando el
  // certificado no le da nada.
  std::int64_t Parte(double icd, std::int64_t centavos, const std::string& rubro) const;
  // Lo que las filas del certificado icd piden para `rubro`, en centavos; falso cuando el
  // certificado no tiene filas leídas.
  bool PedidoDelRubro(double icd, const std::string& rubro, std::int64_t& centavos) const;
  // Reparte un comprobante de `centavos` que paga `ordenes` (cada orden una vez).
  void Comprobante(std::int64_t centavos, const std::vector<OrdenPagada>& ordenes, const Destino& a) const;

 private:
  struct Peso {
    std::int64_t centavos = 0, filas = 0;
  };
  struct Certificado {
    std::map<std::string, Peso> rubros;  // en orden de código
    std::string propio;
    bool conFilas = false;
  };
  std::map<double, Certificado> certificados_;
  // El reparto del documento a cada rubro del certificado, también al vacío.
  void Cada(double icd, std::int64_t centavos, const Destino& a) const;
};

// ---- Lo que se lee para repartir ------------------------------------------------------------
// Sentencias de filas (t, a, b, r, c): t dice qué es la fila, a y b son números de documento, r un
// rubro y c centavos enteros. `k` es el rubro ya escrito para SQL ("?1" o un literal).
enum TipoFila { kFilaCertificado = 0, kCampoPropio = 1, kDocumento = 2 };
// Los certificados (icd) que llegan al rubro k: por una fila suya o por su campo propio sin filas.
std::string CertificadosDelRubroSql(const std::string& k);
// Las filas y campos propios de los certificados cuyo icd está en `certificados` (una subconsulta
// de icd; vacía, todos).
std::string FilasCertificadosSql(const std::string& certificados);
// Lee una fila kFilaCertificado o kCampoPropio; falso para otro tipo.
bool LeerFilaCertificado(PartesCertificados& p, int t, double icd, const std::string& rubro, std::int64_t centavos);

// Un comprobante leído con las órdenes de sus cinco campos: la sentencia da, tras las columnas
// que pide quien llama, `valor` (centavos) y por campo j: iop<j>, icd<j> (nulo sin registro) y
// c<j> (centavos de la orden; nulo cuando no existe).
std::string ComprobantesSql(const std::string& columnas, const std::string& desde, const std::string& donde);
// Las órdenes distintas de un comprobante leído por ComprobantesSql; `columna(nombre)` da la
// columna de la fila: (es nula, número).
std::vector<OrdenPagada> OrdenesDelComprobante(
    const std::function<std::pair<bool, double>(const std::string&)>& columna);

}  // namespace tv::motor
