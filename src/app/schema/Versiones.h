#pragma once
// Versión de cada documento contable: una fila por tipo y número que avanza con toda escritura
// de sus líneas (MVT) o de su encabezado (mvtMaestro), la haga este programa u otro cliente de
// SQLite. Los disparadores usan solo SQL estándar de SQLite: cualquier cliente escribe los libros.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Catalog.h"

namespace tv::db {
class Connection;
class Stmt;
}  // namespace tv::db

namespace tv::schema {

inline constexpr const char* kTablaVersiones = "mvtVersion";
// Versión de los demás documentos (presupuesto y pagos), por clase y clave: la fila queda tras
// borrar el documento, así que su versión nunca vuelve a empezar.
inline constexpr const char* kTablaVersionesDoc = "docVersion";

// Una fila aquí, solo dentro de la transacción de una escritura masiva, pausa todos los
// disparadores de versión de esa transacción (EscrituraMasiva).
inline constexpr const char* kTablaPausa = "versionPausa";

// Crea lo que falte y rehace los disparadores que no son los de ahora, dentro de la transacción
// de quien llama. Lanza EDBEngineError.
void CreateDocumentVersions(tv::db::Connection& conn);

// Al abrir unos libros: crea lo que falte cuando se pueden escribir y el bloqueo de escritura
// está libre en el acto; si no, queda para otra apertura. Nunca lanza. Verdadero cuando creó.
bool KeepDocumentVersions(tv::db::Connection& conn);

// Versión guardada del documento de la clase ("MP" movimiento presupuestal, clave número + "|" +
// tipo; "CD" certificado; "RP" registro; "OS" orden de servicio; "SU" orden de suministro; "OP"
// orden de pago; "AP" plantilla de asiento programado; "PL" cuenta del plan, clave su código; "RI"
// un reintegro, clave su fila; las demás claves, el número entero en texto).
// 0 cuando nada lo ha escrito. Lee la contabilidad abierta ("Contabilidad").
long long VersionDoc(const std::string& clase, const std::string& clave);
long long VersionDoc(tv::db::Connection& conn, const std::string& clase, const std::string& clave);
// Versión de una tabla entera en kTablaVersionesDoc (clase kClaseTabla, clave el nombre de la
// tabla): avanza con toda escritura de la tabla, sin pausa y sin que una escritura masiva la
// quite. Para saber sin releerla que nada cambió en ella desde una lectura. Sin fila (libros que
// aún no la tienen), lo leído no se puede dar por vigente. La llevan el plan de cuentas (PL) y
// los terceros (TC).
inline constexpr const char* kClaseTabla = "TB";
// La clave de un documento numerado: "20260001".
std::string ClaveDoc(long long numero);

// Una escritura de muchas filas (cambio masivo, saldos iniciales, libros generados) o de un
// documento entero (renumerar): dentro de la transacción de quien llama los disparadores de
// versión no escriben una versión por fila; cada documento tocado avanza una vez con
// Avanzar...(), y Terminar() los deja como estaban antes de confirmar. Sin Terminar() (una
// falla) el destructor los deja como estaban y quien llama deshace su transacción. Lanza
// std::runtime_error.
class EscrituraMasiva {
 public:
  // Diario y Todas quitan los disparadores (del diario; de todos los documentos) hasta
  // Terminar(): un cambio de esquema que solo paga en miles de filas. Pocas los pausa con una
  // fila en kTablaPausa, que cuesta una prueba por fila escrita.
  enum class Filas { Diario, Todas, Pocas };
  explicit EscrituraMasiva(tv::db::Connection& conn, Filas filas = Filas::Diario);
  ~EscrituraMasiva();
  EscrituraMasiva(const EscrituraMasiva&) = delete;
  EscrituraMasiva& operator=(const EscrituraMasiva&) = delete;

  // Los documentos del diario con líneas de MVT que cumplen `dondeMvt` (SQL de los libros). Las
  // claves que la escritura cambia avanzan antes y después de cambiarlas.
  void AvanzarDiario(const std::string& dondeMvt);
  // Un documento del diario, tenga o no líneas.
  void AvanzarDocumento(const std::string& tipo, const std::string& numero);
  // Todos los documentos de los libros, del diario y (salvo con Filas::Diario) de los demás.
  void AvanzarTodos();
  void Terminar();

 private:
  tv::db::Connection& conn_;
  bool todos_;
  bool pausada_ = false;
  std::vector<tv::db::CatalogTrigger> disparadores_;  // los que se quitaron, como estaban
  std::unique_ptr<tv::db::Stmt> avance_;              // AvanzarDocumento, preparado una vez
};

}  // namespace tv::schema
