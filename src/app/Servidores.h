#pragma once
// Libros en un servidor: la clave de cada servidor (solo en los ajustes del usuario, nunca en
// los libros ni en la carpeta del programa), la forma legible de una ubicación y las
// contabilidades que guarda una base de datos.
#include <vector>

#include "platform/core/AnsiString.h"

// Archivo de claves de los servidores, junto a los ajustes del usuario: "servidores.pgpass".
AnsiString ArchivoClavesServidores();
// Toda conexión a un servidor lee sus claves de ese archivo (se llama al arrancar y antes de
// usar un servidor; cambia con la carpeta de ajustes).
void UsarClavesServidores();
// Guarda la clave del servidor, puerto, base de datos y usuario de una ubicación
// ("pg:<conexión>|<esquema>") o de una cadena de conexión. Lanza EDBEngineError si el archivo
// no se puede escribir.
void GuardarClaveServidor(const AnsiString& ubicacion, const AnsiString& clave);
// Cadena de conexión (sin clave) para un servidor, su puerto, su base de datos y su usuario.
AnsiString ConexionServidor(const AnsiString& servidor, const AnsiString& puerto, const AnsiString& baseDatos,
                            const AnsiString& usuario);
// Quita del archivo de claves la clave con que entra la ubicación, salvo que alguna de `otras`
// (ubicaciones que siguen en la lista) entre al mismo servidor y base de datos con el mismo
// usuario.
void OlvidarClaveServidor(const AnsiString& ubicacion, const std::vector<AnsiString>& otras);
// El usuario con que entra una ubicación del servidor ("" cuando no lo dice).
AnsiString UsuarioDelServidor(const AnsiString& ubicacion);
// Lo que muestran las listas: "servidor equipo:puerto/base · esquema" para unos libros del
// servidor (nunca la clave), la ruta tal cual para una carpeta.
AnsiString UbicacionLegible(const AnsiString& ruta);
// Los mismos libros del servidor: el mismo servidor, puerto, base de datos y esquema (el usuario
// o el orden de la cadena no cuentan). Falso si alguna no es del servidor.
bool MismosLibrosDelServidor(const AnsiString& a, const AnsiString& b);

// Unos libros hallados en una base de datos del servidor.
struct LibrosEnServidor {
  AnsiString esquema;
  AnsiString ubicacion;  // "pg:<conexión>|<esquema>", sin clave
  AnsiString nombre;     // NContabilidad de su ConfigContab
  AnsiString entidad;    // IEmpresa
  int anio = 0;          // año de sus documentos (0 cuando no se sabe)
};
// Las contabilidades de la base de datos de `conexion` (esquemas con las tablas de unos libros),
// por nombre de esquema. Con una clave que sirve, la guarda (GuardarClaveServidor). Lanza
// EDBEngineError cuando no se puede conectar; DBIUserText dice qué hacer.
std::vector<LibrosEnServidor> LibrosDelServidor(const AnsiString& conexion, const AnsiString& clave);
// Los libros de una ubicación del servidor están en su base de datos (sin crear nada). Lanza
// EDBEngineError cuando no se puede conectar.
bool HayLibrosEnServidor(const AnsiString& ubicacion);
