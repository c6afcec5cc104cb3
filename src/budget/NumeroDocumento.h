#pragma once
// Números de los documentos de la cadena presupuestal (certificado, registro, órdenes de
// servicio y de suministro, orden de pago) y las reglas de lo que el usuario escribe en sus
// formularios. Un número de documento es un entero exacto de 64 bits y se escribe sin exponente
// ni decimales.
#include <cstdint>

#include "platform/core/AnsiString.h"
#include "platform/core/SysUtils.h"

// Las cifras de un número de documento: como máximo estas.
constexpr int kCifrasNumeroDoc = 15;

// Texto exacto de un número de documento ("20260001", nunca "2.026e+07").
AnsiString TextoNumeroDoc(std::int64_t aNumero);

// Cada regla devuelve "" cuando el texto sirve, o su mensaje terminado en salto de línea, con
// el nombre del campo.
// Número de documento: entero, mayor que 0 y de hasta 15 cifras.
AnsiString ErrorNumeroDoc(const AnsiString& aCampo, const AnsiString& aTexto, std::int64_t& aNumero);
// El número de documento tecleado en un campo, exacto: falso cuando el texto no es un número de
// documento (vacío, con fracción, negativo o de más de 15 cifras).
bool NumeroDocTecleado(const AnsiString& aTexto, std::int64_t& aNumero);
// Monto o cantidad que el documento exige mayor que 0.
AnsiString ErrorMayorQueCero(const AnsiString& aCampo, const AnsiString& aTexto, double& aValor);
// Fecha del documento: debe caer en el año abierto (anioGlobal). Una fecha que no se lee no
// es asunto de esta regla.
AnsiString ErrorFechaFueraDelAnio(const AnsiString& aCampo, const AnsiString& aFecha);

// Tabla y campo de la numeración de un documento, y cómo se le nombra en los mensajes.
struct NumeracionDoc {
  const char* tabla;
  const char* campo;
  const char* articulo;  // "El" o "La"
  const char* nombre;    // "orden de servicio"
  const char* grabado;   // "grabado" o "grabada"
};
extern const NumeracionDoc kNumCertificado;
extern const NumeracionDoc kNumRegistro;
extern const NumeracionDoc kNumOrdenServicio;
extern const NumeracionDoc kNumOrdenSuministro;
extern const NumeracionDoc kNumOrdenPago;

// Mensaje de un número que ya existe cuando el formulario lo sabía antes de grabar.
AnsiString MensajeNumeroExistente(const NumeracionDoc& aDoc, std::int64_t aNumero, const AnsiString& aSiguiente);
