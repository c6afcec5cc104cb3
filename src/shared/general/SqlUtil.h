#pragma once
// Punto único de entrada de SQL y ayudas sobre tablas, combos y fechas para SQL.
#include <functional>
#include <map>
#include <string>

#include "platform/core/AnsiString.h"
#include "platform/core/DateTime.h"

class TQuery;
class TTable;
class TDataSet;
class TComboBox;

// Carga el texto en la consulta, la apunta al alias y la ejecuta (INSERT, UPDATE, DELETE,
// CREATE, ALTER o DROP como primera palabra) o la abre (cualquier otra). Con UsaGrid, una
// sentencia ejecutada deja además la consulta activa. aLogFile y aMsg no se usan.
void HagaSQL(const AnsiString& aAlias, TQuery* aQuery, const char* aSQL, bool UsaGrid = false,
             const AnsiString& aLogFile = AnsiString(), const AnsiString& aMsg = AnsiString());
void HagaSQL(const AnsiString& aAlias, TQuery* aQuery, const std::string& aSQL,
             bool UsaGrid = false, const AnsiString& aLogFile = AnsiString(),
             const AnsiString& aMsg = AnsiString());
void HagaSQL(const AnsiString& aAlias, TQuery* aQuery, const AnsiString& aSQL,
             bool UsaGrid = false, const AnsiString& aLogFile = AnsiString(),
             const AnsiString& aMsg = AnsiString());
// true cuando la primera palabra del texto es de una sentencia que cambia datos o estructura.
bool EsSentenciaDeAccion(const std::string& aSQL);

// Un INSERT de muchas filas: las filas ("(a, b, c)") se juntan y van de a muchas por
// sentencia, no una ida y vuelta por fila; `ejecutar` recibe cada sentencia completa.
class InsercionPorLotes {
 public:
  InsercionPorLotes(std::string cabecera, std::function<void(const std::string&)> ejecutar)
      : cabecera_(std::move(cabecera)), ejecutar_(std::move(ejecutar)) {}
  void Fila(const std::string& fila);
  // Envía lo que quede.
  void Enviar();

 private:
  std::string cabecera_, filas_;
  std::function<void(const std::string&)> ejecutar_;
};

// El UPDATE de muchas filas, cada una por su clave, en pocas sentencias: cada tanda de claves va
// en una "update t set c = case k when ... then ... else c end, ... where k in (...)". `filas`
// da, por clave ya escrita para SQL, cada columna con su expresión SQL; la derecha lee la fila
// como estaba antes de la sentencia, igual que en el update de una fila.
using ColumnasPorClave = std::map<std::string, std::map<std::string, std::string>>;
void ActualizarPorClave(const AnsiString& aAlias, TQuery* aQuery, const std::string& aTabla, const std::string& aClave,
                        const ColumnasPorClave& aFilas);

// Borra todas las filas: en bloque (PorCiclo false) o fila por fila.
void VacearTabla(TTable* aTabla, bool PorCiclo);
// Agrega al combo los valores distintos de aField1 (":" aField2 cuando se da).
void FillCBFromTbl(TComboBox* aCB, TDataSet* aTbl, const char* aField1, const char* aField2);

// Fecha como "mm/dd/yyyy", la forma de las fechas dentro de los textos SQL.
AnsiString MesDiaAnio(const AnsiString& aFecha);
AnsiString MesDiaAnio(TDateTime aFecha);
bool ValidarFecha(const AnsiString& aFecha, AnsiString& aMsg);
bool ValidarFecha(int aAnio, int aMes, int aDia, AnsiString& aMsg);
