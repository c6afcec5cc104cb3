#pragma once
// Lo que las ventanas y los informes leen de la cadena presupuestal: números siguientes, saldos
// pendientes de certificados y registros, órdenes de un registro y saldos de rubros. Las cifras
// de un rubro son las de budget/motor/CifrasRubro (sumas en centavos), en pesos para mostrar; no
// guardan estado: cada llamada lee las tablas.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/AnsiString.h"
#include "platform/core/DateTime.h"
#include "platform/core/SysUtils.h"

class TField;

// ---- Numeración y pendientes --------------------------------------------------------------
// Los números de documento son enteros de 64 bits y los montos, centavos.
// Valor del certificado menos sus registros, en centavos (ubicado: el certificado es la fila
// actual de DM->tblMvtCertDisp, con su número como está guardado, aunque tenga fracción).
std::int64_t getCompromisoPendiente(std::int64_t aICD, bool ubicado);
// Valor del registro menos sus órdenes de pago, en centavos (ubicado: fila actual de
// DM->tblMvtRegPptal).
std::int64_t getPagoPendienteRP(std::int64_t aIRP, bool ubicado);
// Lo que el registro aIRP tiene sin pagar más lo que la orden guardada aIOP ya le paga (nada
// cuando la orden no es de ese registro), en centavos: hasta dónde puede llegar esa orden.
std::int64_t getPendienteParaOrden(std::int64_t aIRP, std::int64_t aIOP);
// Orden que cuelga del registro: número (0 ninguna, -1 varias de servicio, -2 varias de
// suministro), fecha como texto cuando se halla una y tipo (0 servicio, 1 suministro,
// 2 ninguna). No muestra nada: quien la llama muestra MensajeVariasOrdenes.
std::int64_t getOrden(std::int64_t airp, AnsiString& aFecha, int& atipoOrden);
// Lo mismo para el registro de un campo guardado, con su número como está (un 7,5 de libros
// anteriores busca las órdenes del 7,5).
std::int64_t getOrden(TField* airp, AnsiString& aFecha, int& atipoOrden);
// El aviso de un resultado -1 o -2 de getOrden; vacío para los demás.
AnsiString MensajeVariasOrdenes(std::int64_t aOrden);
// El valor del comprobante de pago está entre la suma de sus órdenes y 1.3 veces esa suma.
bool validaCP_OP(const AnsiString& aCP);
// La misma regla sobre cifras ya leídas, en centavos.
bool CPCuadraConOP(std::int64_t valorCP, std::int64_t sumaOP);

// ---- Rubros de un certificado -------------------------------------------------------------
struct RubroCertificado {
  AnsiString rubro;
  double valor = 0;          // monto del rubro en el certificado
  double participacion = 0;  // fracción del certificado que le toca al rubro
};
// Los rubros de un certificado: sus filas de certDispRubros cuando tiene alguna; si no, su
// propio rubroPptal con el valor del certificado (cuando no está vacío); si no, ninguno.
std::vector<RubroCertificado> RubrosDeCertificado(std::int64_t aICD);

// ---- Saldos de rubros ---------------------------------------------------------------------
// Fechas en texto día/mes/año; las ventanas incluyen ambos extremos.
double getDisponibilidadRubro(const AnsiString& aRubro, const AnsiString& aTipo, double* aPagado);
double getApropiadoRubro(const AnsiString& aRubro, const AnsiString& aTipo,
                         const AnsiString& aFechaInicial, const AnsiString& aFechaFinal);
double getPresupuestadoRubro(const AnsiString& aRubro, const AnsiString& aTipo,
                             const AnsiString& aFechaInicial, const AnsiString& aFechaFinal);
double getComprometidoRubro(const AnsiString& aRubro, const AnsiString& aTipo,
                            const AnsiString& aFechaInicial, const AnsiString& aFechaFinal);
double getComprometidoRubro(const AnsiString& aRubro, const AnsiString& aFechaInicial,
                            const AnsiString& aFechaFinal);
double getSeparadoRubro(const AnsiString& aRubro, const AnsiString& aFechaInicial,
                        const AnsiString& aFechaFinal);
double getSumaOPRubro(const AnsiString& aRubro);
double getSumaOPRubro(const AnsiString& aRubro, TDateTime aFecha1, TDateTime aFecha2);
double getSumaCPRubro(const AnsiString& aRubro, TDateTime aFecha1, TDateTime aFecha2);
double getSumaReintegrosRubro(const AnsiString& aRubro);

// ---- Saldos de todos los rubros ------------------------------------------------------------
// Las cifras de getSeparadoRubro, getComprometidoRubro (código y dos fechas), getSumaOPRubro y
// getSumaCPRubro de cada rubro en dos ventanas a la vez (antes del periodo y el periodo), con
// consultas agrupadas en lugar de una por rubro. Un rubro ausente vale 0 en ambas.
struct MontoVentanas {
  double antes = 0, periodo = 0;
};
using CadenaPorRubro = std::map<std::string, MontoVentanas>;
CadenaPorRubro getSeparadoRubros(const AnsiString& aAntesDesde, const AnsiString& aAntesHasta,
                                 const AnsiString& aDesde, const AnsiString& aHasta);
CadenaPorRubro getComprometidoRubros(const AnsiString& aAntesDesde, const AnsiString& aAntesHasta,
                                     const AnsiString& aDesde, const AnsiString& aHasta);
CadenaPorRubro getSumaOPRubros(TDateTime aAntesDesde, TDateTime aAntesHasta, TDateTime aDesde, TDateTime aHasta);
CadenaPorRubro getSumaCPRubros(TDateTime aAntesDesde, TDateTime aAntesHasta, TDateTime aDesde, TDateTime aHasta);

// Las cifras de getDisponibilidadRubro, getPresupuestadoRubro y getComprometidoRubro de ingreso
// de muchos rubros con unas pocas consultas agrupadas, no una por rubro: de los rubros dados o
// de todos los del plan del tipo. Un rubro sin cifras vale 0 (los dados siempre están).
using CifraPorRubro = std::map<std::string, double>;
CifraPorRubro getDisponibilidadRubros(const AnsiString& aTipo, const std::vector<std::string>& aRubros);
CifraPorRubro getDisponibilidadRubros(const AnsiString& aTipo);
CifraPorRubro getPresupuestadoRubros(const AnsiString& aTipo, const AnsiString& aFechaInicial,
                                     const AnsiString& aFechaFinal);
CifraPorRubro getEjecutadoIngresoRubros(const AnsiString& aFechaInicial, const AnsiString& aFechaFinal);
// La cifra de un rubro; 0 cuando no está.
double CifraDe(const CifraPorRubro& aCifras, const AnsiString& aRubro);

// ---- Plan de rubros -----------------------------------------------------------------------
// Un rubro es hoja cuando ningún otro de su tipo queda debajo: con punto, ningún código del
// tipo empieza por el código seguido de "."; sin punto, ningún otro código del tipo empieza
// por él.
bool EsRubroHoja(const AnsiString& aCuenta, const AnsiString& aTipoCuenta);

// Monto que un certificado pide en un rubro.
struct MontoRubro {
  AnsiString rubro;
  double valor = 0;
};
