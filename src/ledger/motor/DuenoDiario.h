#pragma once
// El dueño de un documento del diario: lo escribe solo quien lo hizo. Un documento es del editor
// de asientos (manual), del asiento de una orden de pago (`_OP n`, la orden que lo nombra) o de
// un comprobante programado (`CE n`, encabezado hecho con plantilla que ninguna orden nombra).
// Todo se lee en la conexión dada: dentro de la transacción de escritura es lo último guardado.
#include <cstdint>
#include <string>
#include <vector>
#include "shared/motor/Centavos.h"
#include "shared/motor/Resultado.h"

namespace tv::db {
class Connection;
}

namespace tv::motor {

enum class ClaseDueno { Libre, Manual, OrdenPago, Programado };

struct DuenoDiario {
  ClaseDueno clase = ClaseDueno::Libre;
  std::int64_t orden = 0;  // número de la orden de pago cuando clase es OrdenPago
};

// Quién es dueño de (tipo, numero): Libre cuando no hay líneas ni encabezado.
DuenoDiario DuenoDe(tv::db::Connection& conn, const std::string& tipo, const std::string& numero);

// La frase con que se rehúsa cambiar o borrar desde el diario un documento de una orden de pago
// o de un comprobante programado, que nombra a su dueño; "" cuando es manual o no existe.
std::string DuenoAjeno(tv::db::Connection& conn, const std::string& tipo, const std::string& numero);

// Un documento guardado que el editor puede renumerar, renombrar o borrar: existe, no es de una
// orden ni de un comprobante programado, y nadie lo cambió desde `versionLeida` (< 0: no se
// mira). Falso con el error puesto en `r`; el de un documento que no existe va en `campo` con
// `textoNoExiste`.
bool DocumentoDelEditor(tv::db::Connection& conn, const std::string& tipo, const std::string& numero,
                        long long versionLeida, const char* campo, const char* textoNoExiste, Resultado& r);

// Quién escribe documentos del diario en la transacción abierta de `conn`: la revisión al
// confirmar rehúsa cambios en un documento de otro dueño. Se declara dentro de la transacción.
void DeclararEscritor(tv::db::Connection& conn, const DuenoDiario& quien);
// Escrituras masivas (cierre, cambio masivo, cambio de código, fusión de terceros) que cambian
// cuentas, terceros o números de documentos de cualquier dueño sin cambiar sus montos.
void DeclararEscrituraMasiva(tv::db::Connection& conn);
// Lo declarado en la transacción abierta, como "M", "OP:5", "CE", "MASIVA" ("": nada).
std::vector<std::string> EscritoresDeclarados(tv::db::Connection& conn);

// Verdadero cuando el documento tiene líneas o encabezado.
bool DocumentoExiste(tv::db::Connection& conn, const std::string& tipo, const std::string& numero);

// El primer número después de `numero` (la numeración del editor: prefijo de letras y dígitos)
// sin líneas ni encabezado; "" cuando el número no da siguiente.
std::string SiguienteNumeroLibre(tv::db::Connection& conn, const std::string& tipo, const std::string& numero);

// Borra líneas y encabezado del documento (en la transacción del llamador).
void BorrarDocumento(tv::db::Connection& conn, const std::string& tipo, const std::string& numero);

// Versión guardada del documento (0 mientras nada lo cambió).
long long VersionDiario(tv::db::Connection& conn, const std::string& tipo, const std::string& numero);

// Un monto en centavos como el número que se guarda.
double MontoDe(std::int64_t centavos);
// Un número de documento escrito (dígitos, con blancos alrededor) como entero exacto de 64 bits;
// falso si no lo es o no cabe.
bool NumeroDocumento(const std::string& texto, std::int64_t& numero);

}  // namespace tv::motor
